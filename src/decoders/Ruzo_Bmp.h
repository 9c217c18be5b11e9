#pragma once

#include "decoders/Ruzo_Decoder.h"

// Uncompressed Windows bitmaps of 8, 16, 24 and 32 bits per pixel, decoded opaque.
class Ruzo_Bmp : public Ruzo_Decoder
{
public:
    bool Init(Zt_File* file) override;
    unsigned GetWidth() override;
    // The absolute value of the stored height.
    unsigned GetHeight() override;
    unsigned GetColorBits() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;

private:
    // The header of the file last accepted, shared by the class.
    struct Header
    {
        unsigned m_uiDataOffset;
        unsigned m_uiHeaderSize;
        unsigned m_uiWidth;
        int m_iHeight;
        unsigned m_uiPlanes;
        unsigned m_uiBitsPerPixel;
        unsigned m_uiCompression;
    };
    static Header ms_kHeader;
};

#pragma once

#include "decoders/Ruzo_Decoder.h"

// Uncompressed Truevision TGA files of 8, 24 and 32 bits per pixel, decoded opaque, rows bottom-up.
class Ruzo_Tga : public Ruzo_Decoder
{
public:
    bool Init(Zt_File* file) override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    unsigned GetColorBits() override;
    // False for run-length compressed images, which the probe refuses anyway.
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;

private:
    bool Load_Uncompressed(Vorb_Bitmap* bitmap);

    // The header of the file last accepted, shared by the class.
    struct Header
    {
        unsigned m_uiIdLength;
        unsigned m_uiImageType;
        unsigned m_uiColorMapLength;
        unsigned m_uiColorMapEntryBits;
        unsigned m_uiWidth;
        unsigned m_uiHeight;
        unsigned m_uiBitsPerPixel;
        bool m_bCompressed;
    };
    static Header ms_kHeader;
};

#pragma once

#include "decoders/Ruzo_Decoder.h"

// The in-house run-length palette image ("Vorb_RLE"), attached over the file as a bitmap of type 2 or 3.
// It cannot decode: Load fails, and the image is used through the attach instead.
class Ruzo_RLE : public Ruzo_Decoder
{
public:
    bool Init(Zt_File* file) override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    // The sum of the four channel bit counts.
    unsigned GetColorBits() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;
    bool AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap) override;
};

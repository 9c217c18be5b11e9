#pragma once

#include "decoders/Ruzo_Decoder.h"

// The in-house RGB565 image ("BLU") with an optional 8-bit alpha plane.
// It cannot decode: Load fails, and the image is used through the attach instead.
class Ruzo_BLU : public Ruzo_Decoder
{
public:
    bool Init(Zt_File* file) override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    // Always 16.
    unsigned GetColorBits() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;
    bool AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap) override;
};

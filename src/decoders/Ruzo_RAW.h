#pragma once

#include "decoders/Ruzo_Decoder.h"

// The in-house raw plane image ("RAW "): a colour plane and an optional alpha plane in bitmap layouts.
// It cannot decode: Load fails, and the image is used through the attach instead.
class Ruzo_RAW : public Ruzo_Decoder
{
public:
    bool Init(Zt_File* file) override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    // 8 x the signed byte 15 of the header.
    unsigned GetColorBits() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;
    bool AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap) override;
};

#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_InertTarget.h"
#include "graphics/core/Vorb_PixelA5_2_Access.h"

// One byte per pixel holding a two-colour anti-aliased mask (class in bits 1-2, a 5-bit level in bits 3-7).
// Only ever read by the other formats; written directly after Lock. Drawing into it does nothing but Clear.
class Vorb_BitmapA5_2 : public Vorb_InertTarget<Vorb_FormatBitmap<Vorb_PixelA5_2_Access>>
{
public:
    Vorb_BitmapA5_2(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory);

    // Writes the low byte of colour into every pixel, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    // A grey byte, not a class-coded pixel.
    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;
};

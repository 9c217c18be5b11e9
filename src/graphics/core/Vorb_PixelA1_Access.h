#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_OffsetA1.h"

#include <cstdint>

// The one-bit pixel rules: clear is black, set is white; pixels are addressed by Vorb_OffsetA1. The rule set
// the A1 bitmap and every rasteriser with an A1 destination are instantiated with.
struct Vorb_PixelA1_Access
{
    typedef Vorb_OffsetA1 Offset_t;
    static const unsigned kType = VORB_TYPE_A1;
    static const bool kHasAlpha = false;

    // Device colours are 0 and 1: any other low byte than 0 sets the pixel.
    static void Write(Offset_t& p, uint32_t colour) { p.Put((colour & 0xFF) != 0); }
    static uint32_t ReadColor(const Offset_t& p) { return p.IsSet() ? 0x00FFFFFFu : 0; }

    // The threshold of (r + 2·g + b) that a colour must pass to set a pixel.
    static bool IsBright(unsigned r, unsigned g, unsigned b) { return r + 2 * g + b > 511; }
    static bool IsBright(uint32_t c) { return IsBright((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
};

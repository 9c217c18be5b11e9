#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

// The A5_2 rules for the rasterisers that read two-colour masks: the pixel as a level (Vorb_ReadA5_2) and
// the bilinear level of a 2 × 2 block. A5_2 is never a destination.
struct Vorb_PixelA5_2_Access
{
    typedef uint8_t Pixel_t;
    typedef Vorb_PixelLayout<1> Layout;
    static const unsigned kType = VORB_TYPE_A5_2;
    static const unsigned kBytesPerPixel = 1;
    static const bool kHasAlpha = false;

    static Pixel_t Load(const unsigned char* p) { return *p; }
    static unsigned Level(const unsigned char* p) { return Vorb_ReadA5_2::Level(*p); }

    // Levels of p, its right neighbour, the pixel below and the one below right, mixed by the 8-bit
    // fractions as they are.
    static unsigned Blend4(const Vorb_Bitmap* bitmap, const unsigned char* p, unsigned fx, unsigned fy)
    {
        const unsigned pitch = bitmap->GetPitch();
        const int l00 = static_cast<int>(Level(p));
        const int l01 = static_cast<int>(Level(p + 1));
        const int l10 = static_cast<int>(Level(p + pitch));
        const int l11 = static_cast<int>(Level(p + pitch + 1));
        const int x = static_cast<int>(fx);
        const int top = l00 + ((l01 - l00) * x >> 8);
        const int bottom = l10 + ((l11 - l10) * x >> 8);
        return static_cast<unsigned>(top + ((bottom - top) * static_cast<int>(fy) >> 8)) & 0xFF;
    }
};

#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#include <cstddef>
#include <cstdint>

// How the polygon fills write pixels of one destination format: whole runs with the colour, runs and
// single pixels weighted by an alpha or a coverage. Instantiated with the format's pixel access rules; rows
// are addressed by their first byte, columns are never outside the row.

// The weighted mix of one pixel: each format's own rule, floored, so only RGB565 reaches the colour at 255.
template <class Access> struct Vorb_PolyMix
{
    static typename Access::Pixel_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return static_cast<typename Access::Pixel_t>(Access::MixLinear(d, c, w));
    }
};

template <> struct Vorb_PolyMix<Vorb_PixelRGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w) { return Vorb_PixelRGB32_Access::Blend(d, c, w); }
};

// The formats with alpha mix by the colour's own alpha scaled by the weight.
template <> struct Vorb_PolyMix<Vorb_PixelARGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w)
    {
        return Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, c, w);
    }
};

template <> struct Vorb_PolyMix<Vorb_PixelARGB4444_Access>
{
    static uint16_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return Vorb_PixelARGB4444_Access::MixLinearSrcAlpha(d, c, w);
    }
};

template <class Access> struct Vorb_PolyPixels
{
    typedef typename Access::Pixel_t Colour_t;
    // The anti-aliased runs of the formats with alpha blend even at full strength.
    static const bool kRunsBlend = Access::kHasAlpha;

    static unsigned char* Row(const Vorb_Bitmap* bitmap, int row)
    {
        return static_cast<unsigned char*>(bitmap->GetMemory()) +
               static_cast<size_t>(row) * bitmap->GetPitch();
    }

    static void Fill(unsigned char* row, int first, int last, Colour_t colour)
    {
        unsigned char* p = row + static_cast<size_t>(first) * Access::kBytesPerPixel;
        for (int x = first; x <= last; ++x, p += Access::kBytesPerPixel)
        {
            Access::Store(p, colour);
        }
    }

    static void Blend(unsigned char* row, int first, int last, Colour_t colour, unsigned weight)
    {
        unsigned char* p = row + static_cast<size_t>(first) * Access::kBytesPerPixel;
        for (int x = first; x <= last; ++x, p += Access::kBytesPerPixel)
        {
            Access::Store(p, Vorb_PolyMix<Access>::Mix(Access::Load(p), colour, weight));
        }
    }

    // Written also at weight 0, which may still clear bits outside the colour channels.
    static void Edge(unsigned char* row, int x, Colour_t colour, unsigned weight)
    {
        unsigned char* p = row + static_cast<size_t>(x) * Access::kBytesPerPixel;
        Access::Store(p, Vorb_PolyMix<Access>::Mix(Access::Load(p), colour, weight));
    }
};

// One-bit pixels are set or cleared at full strength only: anything weighted leaves them as they are.
template <> struct Vorb_PolyPixels<Vorb_PixelA1_Access>
{
    typedef unsigned char Colour_t;
    static const bool kRunsBlend = false;

    static unsigned char* Row(const Vorb_Bitmap* bitmap, int row)
    {
        return static_cast<unsigned char*>(bitmap->GetMemory()) +
               static_cast<size_t>(row) * bitmap->GetPitch();
    }

    static void Fill(unsigned char* row, int first, int last, Colour_t colour)
    {
        Vorb_OffsetA1 p = Vorb_OffsetA1::At(row, 0, static_cast<unsigned>(first), 0);
        const bool on = colour != 0;
        for (int x = first; x <= last; ++x, p.Next())
        {
            p.Put(on);
        }
    }

    static void Blend(unsigned char*, int, int, Colour_t, unsigned) {}
    static void Edge(unsigned char*, int, Colour_t, unsigned) {}
};

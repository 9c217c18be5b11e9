#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelMix.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_RGB16Rows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// How the polygon fills write pixels of one destination format: whole runs with the colour, runs and
// single pixels weighted by an alpha or a coverage. Instantiated with the format's pixel access rules; rows
// are addressed by their first byte, columns are never outside the row.

// Whole runs through the vector rows where a format has them; false leaves a run to the pixel loop.
template <class Access> struct Vorb_PolyRows
{
    template <class Colour_t> static bool Fill(unsigned char*, unsigned, Colour_t) { return false; }
    template <class Colour_t> static bool Blend(unsigned char*, unsigned, Colour_t, unsigned)
    {
        return false;
    }
};

template <> struct Vorb_PolyRows<Vorb_PixelARGB32_Access>
{
    static bool Fill(unsigned char* p, unsigned count, uint32_t colour)
    {
        Vorb_ARGB32Rows::FillRow(p, count, colour);
        return true;
    }
    static bool Blend(unsigned char* p, unsigned count, uint32_t colour, unsigned weight)
    {
        return Vorb_ARGB32Rows::MixSrcAlphaRow(p, count, colour, weight);
    }
};

// Two 16-bit pixels make one 32-bit word whatever the byte order.
inline void Vorb_PolyFill16(unsigned char* p, unsigned count, uint16_t colour)
{
    Vorb_ARGB32Rows::FillRow(p, count / 2, colour * 0x00010001u);
    if ((count & 1) != 0)
    {
        Vorb_PixelLayout<2>::Store(p + 2 * (count - 1), colour);
    }
}

template <> struct Vorb_PolyRows<Vorb_PixelRGB565_Access>
{
    static bool Fill(unsigned char* p, unsigned count, uint16_t colour)
    {
        Vorb_PolyFill16(p, count, colour);
        return true;
    }
    // MixLinear's even weight: 0 keeps the pixel, 256 writes the colour.
    static bool Blend(unsigned char* p, unsigned count, uint16_t colour, unsigned weight)
    {
        const unsigned w = Vorb_PixelRGB565_Access::EvenWeight(weight);
        if (w == 0)
        {
            return true;
        }
        if (w == 256)
        {
            return Fill(p, count, colour);
        }
        return Vorb_RGB16Rows::MixPlainRow(VORB_TYPE_RGB565, p, count, Vorb_PixelRGB565_Access::Widen(colour),
                                           w);
    }
};

template <> struct Vorb_PolyRows<Vorb_PixelRGB555_Access>
{
    static bool Fill(unsigned char* p, unsigned count, uint16_t colour)
    {
        Vorb_PolyFill16(p, count, colour);
        return true;
    }
    static bool Blend(unsigned char* p, unsigned count, uint16_t colour, unsigned weight)
    {
        return Vorb_RGB16Rows::MixPlainRow(VORB_TYPE_RGB555, p, count, Vorb_PixelRGB555_Access::Widen(colour),
                                           weight);
    }
};

template <class Access> struct Vorb_PolyPixels
{
    typedef typename Access::Pixel_t Colour_t;
    // The anti-aliased runs of the formats with alpha blend even at full strength.
    static const bool kRunsBlend = Access::kHasAlpha;
    // Shorter runs stay in the pixel loop: the call into a row would cost more than it saves.
    static const int kRowMinimum = 8;

    static unsigned char* Row(const Vorb_Bitmap* bitmap, int row)
    {
        return static_cast<unsigned char*>(bitmap->GetMemory()) +
               static_cast<size_t>(row) * bitmap->GetPitch();
    }

    // Runs up to this long are stored in line: most spans of a fill are short, and the call into a row
    // would cost them more than the stores.
    static const int kShortRun = 32;

    static void Fill(unsigned char* row, int first, int last, Colour_t colour)
    {
        unsigned char* p = row + static_cast<size_t>(first) * Access::kBytesPerPixel;
        const int count = last - first + 1;
        if (count <= kShortRun)
        {
            FillShort(p, static_cast<unsigned>(count), colour);
            return;
        }
        if (Vorb_PolyRows<Access>::Fill(p, static_cast<unsigned>(count), colour))
        {
            return;
        }
        for (int x = first; x <= last; ++x, p += Access::kBytesPerPixel)
        {
            Access::Store(p, colour);
        }
    }

    static void Blend(unsigned char* row, int first, int last, Colour_t colour, unsigned weight)
    {
        unsigned char* p = row + static_cast<size_t>(first) * Access::kBytesPerPixel;
        if (last - first + 1 >= kRowMinimum &&
            Vorb_PolyRows<Access>::Blend(p, static_cast<unsigned>(last - first + 1), colour, weight))
        {
            return;
        }
        for (int x = first; x <= last; ++x, p += Access::kBytesPerPixel)
        {
            Access::Store(p, Vorb_PixelMix<Access>::Mix(Access::Load(p), colour, weight));
        }
    }

    // A run of count pixels (at least one) as stores of the colour repeated over 4, 8 or 16 bytes; the pixel
    // size divides each, so the last store may overlap the one before it.
    static void FillShort(unsigned char* p, unsigned count, Colour_t colour)
    {
        static_assert(16 % Access::kBytesPerPixel == 0, "stores would split a pixel");
        const unsigned bytes = count * Access::kBytesPerPixel;
        if (bytes < 4)
        {
            for (unsigned i = 0; i < bytes; i += Access::kBytesPerPixel)
            {
                Access::Store(p + i, colour);
            }
            return;
        }
        unsigned char pattern[16];
        for (unsigned i = 0; i < sizeof pattern; i += Access::kBytesPerPixel)
        {
            Access::Store(pattern + i, colour);
        }
        if (bytes < 8)
        {
            std::memcpy(p, pattern, 4);
            std::memcpy(p + bytes - 4, pattern, 4);
            return;
        }
        if (bytes < 16)
        {
            std::memcpy(p, pattern, 8);
            std::memcpy(p + bytes - 8, pattern, 8);
            return;
        }
        for (unsigned at = 0; at + 16 < bytes; at += 16)
        {
            std::memcpy(p + at, pattern, 16);
        }
        std::memcpy(p + bytes - 16, pattern, 16);
    }

    // Written also at weight 0, which may still clear bits outside the colour channels.
    static void Edge(unsigned char* row, int x, Colour_t colour, unsigned weight)
    {
        unsigned char* p = row + static_cast<size_t>(x) * Access::kBytesPerPixel;
        Access::Store(p, Vorb_PixelMix<Access>::Mix(Access::Load(p), colour, weight));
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

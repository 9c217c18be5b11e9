#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_OffsetA1.h"
#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelMix.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

#include <cstddef>
#include <cstdint>

// How the line and dot rasterisers address and write one pixel of a destination format: the plain write
// (the colour replaces the pixel) and the weighted write (the colour at a weight 0 to 255, mixed by the
// format's own rule, Vorb_PixelMix, on the colour cut to the pixel's width as the plain write cuts it).
// Whole-byte formats: the address is a byte pointer.
template <class Access> struct Vorb_LinePixel
{
    typedef typename Access::Pixel_t Pixel_t;
    typedef unsigned char* Addr_t;
    static const bool kWeighted = true;
    static const bool kHasAlpha = Access::kHasAlpha;

    // The row offset is a 32-bit product, as the pitch is.
    static Addr_t At(Vorb_Bitmap* bitmap, int x, int y)
    {
        const uint32_t row = static_cast<uint32_t>(y) * bitmap->GetPitch();
        return static_cast<unsigned char*>(bitmap->GetMemory()) + row +
               static_cast<size_t>(static_cast<unsigned>(x)) * Access::kBytesPerPixel;
    }
    static void Down(Addr_t& p, unsigned pitch) { p += pitch; }
    static void Right(Addr_t& p) { p += Access::kBytesPerPixel; }

    static void Plain(Addr_t p, uint32_t colour) { Access::Layout::Store(p, static_cast<Pixel_t>(colour)); }
    static void Weighted(Addr_t p, uint32_t colour, unsigned w)
    {
        Access::Layout::Store(
            p, Vorb_PixelMix<Access>::Mix(Access::Layout::Load(p), static_cast<Pixel_t>(colour), w));
    }
    // A fully covered pixel of a soft-edged shape: the formats with alpha blend it so that a translucent
    // colour stays translucent.
    static void Opaque(Addr_t p, uint32_t colour)
    {
        if (kHasAlpha)
        {
            Weighted(p, colour, 255);
        }
        else
        {
            Plain(p, colour);
        }
    }
    // The colour as the format's rasterisers use it.
    static uint32_t DeviceColour(uint32_t colour) { return colour; }
};

// One bit per pixel: plain writes only; weighted writes leave the pixel alone.
template <> struct Vorb_LinePixel<Vorb_PixelA1_Access>
{
    typedef uint8_t Pixel_t;
    typedef Vorb_OffsetA1 Addr_t;
    static const bool kWeighted = false;
    static const bool kHasAlpha = false;

    static Addr_t At(Vorb_Bitmap* bitmap, int x, int y)
    {
        Addr_t p;
        const uint32_t row = static_cast<uint32_t>(y) * bitmap->GetPitch();
        p.byte = static_cast<unsigned char*>(bitmap->GetMemory()) + row + (static_cast<unsigned>(x) >> 3);
        p.mask = 0x80u >> (static_cast<unsigned>(x) & 7);
        return p;
    }
    static void Down(Addr_t& p, unsigned pitch) { p.byte += pitch; }
    static void Right(Addr_t& p) { p.Next(); }

    static void Plain(Addr_t p, uint32_t colour) { Vorb_PixelA1_Access::Write(p, colour); }
    static void Weighted(Addr_t, uint32_t, unsigned) {}
    static void Opaque(Addr_t p, uint32_t colour) { Plain(p, colour); }
    static uint32_t DeviceColour(uint32_t colour) { return colour != 0 ? 1u : 0u; }
};

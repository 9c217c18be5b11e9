#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

// The ARGB4444 pixel rules (0xARGB, straight alpha): the rule set the ARGB4444 bitmap and every rasteriser
// with an ARGB4444 destination are instantiated with, and the bilinear rule of ARGB4444 sources. Mixes run
// the ARGB32 rules on the widened channels and narrow the result by dropping the low four bits.
struct Vorb_PixelARGB4444_Access
{
    typedef uint16_t Pixel_t;
    typedef Vorb_PixelLayout<2> Layout;
    static const unsigned kType = VORB_TYPE_ARGB4444;
    static const unsigned kBytesPerPixel = 2;
    static const bool kHasAlpha = true;

    static Pixel_t Load(const unsigned char* p) { return Layout::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Layout::Store(p, v); }

    static uint32_t Widen(unsigned p) { return Vorb_ReadARGB4444::Widen(p); }
    // The top four bits of each channel of a 32-bit colour.
    static Pixel_t Narrow(uint32_t c)
    {
        return static_cast<Pixel_t>(((c >> 16) & 0xF000u) | ((c >> 12) & 0x0F00u) | ((c >> 8) & 0x00F0u) |
                                    ((c >> 4) & 0x000Fu));
    }

    // The rasterisers' colour argument is a device colour in the low 16 bits.
    static void Write(unsigned char* p, uint32_t colour) { Store(p, static_cast<Pixel_t>(colour)); }
    static uint32_t ReadColor(const unsigned char* p) { return Widen(Load(p)); }

    // c's alpha is not used; the alpha follows from the weight.
    static Pixel_t MixLinear(unsigned d, unsigned c, unsigned w)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixLinear(Widen(d), Widen(c), w));
    }

    static Pixel_t MixLinearSrcAlpha(unsigned d, unsigned c, unsigned a)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixLinearSrcAlpha(Widen(d), Widen(c), a));
    }

    // d taken as opaque and moved towards the 32-bit colour c by w/256; the result is always opaque.
    static Pixel_t OpaqueMix(unsigned d, uint32_t c, unsigned w)
    {
        return static_cast<Pixel_t>(0xF000u | Narrow(Vorb_PixelARGB32_Access::MixRGB8(Widen(d), c, w)));
    }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right. Red and blue of the two horizontal
    // mixes are cut back to four bits before the vertical one; alpha and green are not.
    static Pixel_t MixBilinear(unsigned p00, unsigned p01, unsigned p10, unsigned p11, unsigned fx,
                               unsigned fy)
    {
        const int fx7 = static_cast<int>(fx >> 1);
        const int fy7 = static_cast<int>(fy >> 1);
        const uint32_t w00 = Widen(p00);
        const uint32_t w01 = Widen(p01);
        const uint32_t w10 = Widen(p10);
        const uint32_t w11 = Widen(p11);
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const int a = static_cast<int>((w00 >> shift) & 0xFF);
            const int b = static_cast<int>((w01 >> shift) & 0xFF);
            const int c = static_cast<int>((w10 >> shift) & 0xFF);
            const int e = static_cast<int>((w11 >> shift) & 0xFF);
            int top = a + ((b - a) * fx7 >> 7);
            int bottom = c + ((e - c) * fx7 >> 7);
            if (shift != 8 && shift != 24)
            {
                top = (top >> 4) * 17;
                bottom = (bottom >> 4) * 17;
            }
            const int v = top + ((bottom - top) * fy7 >> 7);
            out |= static_cast<uint32_t>(v) << shift;
        }
        return Narrow(out);
    }
};

#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

#include <cstdint>

// The RGB555 pixel rules (0RRRRRGGGGGBBBBB): the rule set the RGB555 bitmap and every rasteriser with an
// RGB555 destination are instantiated with. The top bit is not part of the colour: reads ignore it, and
// every conversion and mix writes it as 0. Weights are used as they are, so 255 stops one step short.
struct Vorb_PixelRGB555_Access
{
    typedef uint16_t Pixel_t;
    typedef Vorb_PixelLayout<2> Layout;
    static const unsigned kType = VORB_TYPE_RGB555;
    static const unsigned kBytesPerPixel = 2;
    static const bool kHasAlpha = false;

    static Pixel_t Load(const unsigned char* p) { return Layout::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Layout::Store(p, v); }

    static Pixel_t Narrow(uint32_t c)
    {
        return static_cast<Pixel_t>(((c >> 9) & 0x7C00u) | ((c >> 6) & 0x03E0u) | ((c >> 3) & 0x001Fu));
    }
    static Pixel_t FromRGB(unsigned r, unsigned g, unsigned b)
    {
        return static_cast<Pixel_t>(((r & 0xF8u) << 7) | ((g & 0xF8u) << 2) | (b >> 3));
    }
    static Pixel_t Grey(unsigned v) { return static_cast<Pixel_t>((v >> 3) * 0x0421u); }

    // Fields shifted up with the low three bits 0; no grey rule.
    static uint32_t Widen(unsigned s)
    {
        return ((s & 0x7C00u) << 9) | ((s & 0x03E0u) << 6) | ((s & 0x001Fu) << 3);
    }
    static uint32_t WidenForBlend(unsigned s) { return Widen(s); }

    static void Write(unsigned char* p, uint32_t colour) { Store(p, static_cast<Pixel_t>(colour)); }
    static uint32_t ReadColor(const unsigned char* p) { return Widen(Load(p)); }

    static Pixel_t MixLinear(unsigned d, unsigned s, unsigned a)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixRGB8(Widen(d), Widen(s), a));
    }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right; the fractions as they are.
    static Pixel_t MixBilinear(unsigned p00, unsigned p01, unsigned p10, unsigned p11, unsigned fx,
                               unsigned fy)
    {
        const uint32_t top = Vorb_PixelARGB32_Access::MixRGB8(Widen(p00), Widen(p01), fx);
        const uint32_t bottom = Vorb_PixelARGB32_Access::MixRGB8(Widen(p10), Widen(p11), fx);
        return Narrow(Vorb_PixelARGB32_Access::MixRGB8(top, bottom, fy));
    }

    static Pixel_t Blend(unsigned d, uint32_t colour, unsigned w)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixRGB8(WidenForBlend(d), colour, w));
    }
};

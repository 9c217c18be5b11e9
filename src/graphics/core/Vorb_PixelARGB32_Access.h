#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelLayout.h"

#include <cstdint>

// ⌊x·y/255⌉ of two bytes as the library rounds it.
inline unsigned Vorb_MulDiv255(unsigned x, unsigned y)
{
    const unsigned p = x * y;
    return (p + (p >> 8) + 1) >> 8;
}

// The ARGB32 pixel rules (0xAARRGGBB, straight alpha): the rule set the ARGB32 bitmap and every rasteriser
// with an ARGB32 destination are instantiated with. Red and blue mix together in one word under 0x00FF00FF;
// the unsigned wrap and logical shift give exactly the per-channel results rounded towards minus infinity.
struct Vorb_PixelARGB32_Access
{
    typedef uint32_t Pixel_t;
    typedef Vorb_PixelLayout<4> Layout;
    static const unsigned kType = VORB_TYPE_ARGB32;
    static const unsigned kBytesPerPixel = 4;
    static const bool kHasAlpha = true;

    static Pixel_t Load(const unsigned char* p) { return Layout::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Layout::Store(p, v); }

    // The colour word is stored as it is.
    static void Write(unsigned char* p, uint32_t colour) { Layout::Store(p, colour); }
    // The pixel word as it is, alpha included.
    static uint32_t ReadColor(const unsigned char* p) { return Layout::Load(p); }

    // Colour channels of d moved towards c by w7/128 (w7 at most 127), alpha left to the caller.
    static uint32_t MixRGB7(uint32_t d, uint32_t c, unsigned w7)
    {
        const uint32_t dRB = d & 0x00FF00FFu;
        const uint32_t dG = d & 0x0000FF00u;
        const uint32_t rb = (dRB + (((c & 0x00FF00FFu) - dRB) * w7 >> 7)) & 0x00FF00FFu;
        const uint32_t g = (dG + (((c & 0x0000FF00u) - dG) * w7 >> 7)) & 0x0000FF00u;
        return rb | g;
    }

    // The same with an 8-bit weight: channels move by w/256.
    static uint32_t MixRGB8(uint32_t d, uint32_t c, unsigned w)
    {
        const uint32_t dRB = d & 0x00FF00FFu;
        const uint32_t dG = d & 0x0000FF00u;
        const uint32_t rb = (dRB + (((c & 0x00FF00FFu) - dRB) * w >> 8)) & 0x00FF00FFu;
        const uint32_t g = (dG + (((c & 0x0000FF00u) - dG) * w >> 8)) & 0x0000FF00u;
        return rb | g;
    }

    // Alpha of a pixel of alpha dA covered with weight w.
    static uint32_t CoverAlpha(uint32_t d, unsigned w)
    {
        return (w + Vorb_MulDiv255(d >> 24, 255 - w)) << 24;
    }

    // Weight used with 7 bits of precision, so 255 moves a channel 127/128 of the way; c's alpha is ignored.
    static uint32_t MixLinear(uint32_t d, uint32_t c, unsigned w)
    {
        return MixRGB7(d, c, w >> 1) | CoverAlpha(d, w);
    }

    // c's own alpha times the global alpha a; the colour moves by that only when the result is opaque,
    // otherwise by a alone.
    static uint32_t MixLinearSrcAlpha(uint32_t d, uint32_t c, unsigned a)
    {
        const unsigned ea = Vorb_MulDiv255(c >> 24, a);
        const unsigned resultAlpha = ea + Vorb_MulDiv255(d >> 24, 255 - ea);
        const unsigned w7 = resultAlpha == 255 ? ea >> 1 : a >> 1;
        return MixRGB7(d, c, w7) | (resultAlpha << 24);
    }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right; all four channels.
    static uint32_t MixBilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, unsigned fx,
                                unsigned fy)
    {
        const unsigned fx7 = fx >> 1;
        const unsigned fy7 = fy >> 1;
        const uint32_t top = MixRGB7(p00, p01, fx7);
        const uint32_t bottom = MixRGB7(p10, p11, fx7);
        const int a00 = static_cast<int>(p00 >> 24);
        const int a10 = static_cast<int>(p10 >> 24);
        const int topA = a00 + ((static_cast<int>(p01 >> 24) - a00) * static_cast<int>(fx7) >> 7);
        const int bottomA = a10 + ((static_cast<int>(p11 >> 24) - a10) * static_cast<int>(fx7) >> 7);
        const int a = topA + ((bottomA - topA) * static_cast<int>(fy7) >> 7);
        return MixRGB7(top, bottom, fy7) | (static_cast<uint32_t>(a) << 24);
    }
};

// Mix of the unscaled ARGB32 blits with a full 8-bit weight; callers treat w = 0 and w = 255 themselves
// where their rules differ from the formula.
inline uint32_t VorbBlit_MixLinear(uint32_t d, uint32_t c, unsigned w)
{
    return Vorb_PixelARGB32_Access::MixRGB8(d, c, w) | Vorb_PixelARGB32_Access::CoverAlpha(d, w);
}

#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"

#include <cstdint>

// The RGB32 pixel rules (0x00RRGGBB): the rule set the RGB32 bitmap and every rasteriser with an RGB32
// destination are instantiated with. The top byte means nothing to the format; its own mixes leave 0 there.
struct Vorb_PixelRGB32_Access
{
    typedef uint32_t Pixel_t;
    typedef Vorb_PixelLayout<4> Layout;
    static const unsigned kType = VORB_TYPE_RGB32;
    static const unsigned kBytesPerPixel = 4;
    static const bool kHasAlpha = false;

    static Pixel_t Load(const unsigned char* p) { return Layout::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Layout::Store(p, v); }

    static void Write(unsigned char* p, uint32_t colour) { Layout::Store(p, colour); }
    static uint32_t ReadColor(const unsigned char* p) { return Layout::Load(p); }

    // d moved towards c by (w >> 1)/128, top byte 0.
    static uint32_t Blend(uint32_t d, uint32_t c, unsigned w)
    {
        return Vorb_PixelARGB32_Access::MixRGB7(d, c, w >> 1);
    }
    static void BlendPixel(unsigned char* p, uint32_t c, unsigned w) { Store(p, Blend(Load(p), c, w)); }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right; colour channels only, top byte 0.
    static uint32_t MixBilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, unsigned fx,
                                unsigned fy)
    {
        return Vorb_PixelARGB32_Access::MixBilinear(p00, p01, p10, p11, fx, fy) & 0x00FFFFFFu;
    }
};

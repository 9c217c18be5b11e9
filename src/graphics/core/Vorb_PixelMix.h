#pragma once

#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#include <cstdint>

// How the polygon, line and dot rasterisers weigh a colour into one pixel: each format's own rule, floored,
// so only RGB565 reaches the colour at 255.
template <class Access> struct Vorb_PixelMix
{
    static typename Access::Pixel_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return static_cast<typename Access::Pixel_t>(Access::MixLinear(d, c, w));
    }
};

template <> struct Vorb_PixelMix<Vorb_PixelRGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w) { return Vorb_PixelRGB32_Access::Blend(d, c, w); }
};

// The formats with alpha mix by the colour's own alpha scaled by the weight.
template <> struct Vorb_PixelMix<Vorb_PixelARGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w)
    {
        return Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, c, w);
    }
};

template <> struct Vorb_PixelMix<Vorb_PixelARGB4444_Access>
{
    static uint16_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return Vorb_PixelARGB4444_Access::MixLinearSrcAlpha(d, c, w);
    }
};

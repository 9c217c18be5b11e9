#pragma once

// The ARGB32 blending rules written channel by channel, straight from their definitions, as the yardstick
// for the library's packed and vectorised forms.

#include <cstdint>

namespace argbref
{
inline unsigned Round255(unsigned x, unsigned y)
{
    const unsigned p = x * y;
    return (p + (p >> 8) + 1) >> 8;
}

inline int Channel(uint32_t v, int i)
{
    return static_cast<int>((v >> (8 * i)) & 0xFF);
}

// Colour channels of d moved towards c: d + ((c − d)·w >> shift), the shift arithmetic.
inline uint32_t MixChannels(uint32_t d, uint32_t c, int w, int shift)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
    {
        const int dc = Channel(d, i);
        const int v = dc + (((Channel(c, i) - dc) * w) >> shift);
        out |= static_cast<uint32_t>(v) << (8 * i);
    }
    return out;
}

inline uint32_t CoverAlpha(uint32_t d, unsigned w)
{
    return (w + Round255(d >> 24, 255 - w)) << 24;
}

inline uint32_t MixLinear(uint32_t d, uint32_t c, unsigned w)
{
    return MixChannels(d, c, static_cast<int>(w >> 1), 7) | CoverAlpha(d, w);
}

inline uint32_t MixLinearSrcAlpha(uint32_t d, uint32_t c, unsigned a)
{
    const unsigned ea = Round255(c >> 24, a);
    const unsigned alpha = ea + Round255(d >> 24, 255 - ea);
    const unsigned w7 = alpha == 255 ? ea >> 1 : a >> 1;
    return MixChannels(d, c, static_cast<int>(w7), 7) | (alpha << 24);
}

inline uint32_t BlitMix(uint32_t d, uint32_t c, unsigned w)
{
    return MixChannels(d, c, static_cast<int>(w), 8) | CoverAlpha(d, w);
}
} // namespace argbref

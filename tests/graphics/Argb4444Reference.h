#pragma once

// The ARGB4444 rules written field by field from their definitions, as the yardstick for the library's
// packed forms: widen each field by ×17, run the ARGB32 rule, keep the top four bits of each channel.

#include "Argb32Reference.h"

#include <cstdint>

namespace ref4444
{
inline uint32_t Widen(unsigned p)
{
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
    {
        out |= (((p >> (4 * i)) & 0xFu) * 17u) << (8 * i);
    }
    return out;
}

inline unsigned Narrow(uint32_t c)
{
    unsigned out = 0;
    for (int i = 0; i < 4; ++i)
    {
        out |= ((c >> (8 * i + 4)) & 0xFu) << (4 * i);
    }
    return out;
}

inline unsigned MixLinear(unsigned d, unsigned c, unsigned w)
{
    return Narrow(argbref::MixLinear(Widen(d), Widen(c), w));
}

inline unsigned MixLinearSrcAlpha(unsigned d, unsigned c, unsigned a)
{
    return Narrow(argbref::MixLinearSrcAlpha(Widen(d), Widen(c), a));
}

// d as opaque moved towards the 8-bit colour c by w/256; opaque.
inline unsigned OpaqueMix(unsigned d, uint32_t c, unsigned w)
{
    return 0xF000u | Narrow(argbref::MixChannels(Widen(d), c, static_cast<int>(w), 8));
}
} // namespace ref4444

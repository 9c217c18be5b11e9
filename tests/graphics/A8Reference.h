#pragma once

// The A8 grey rules written channel by channel, straight from their definitions, as the yardstick for the
// library's packed forms.

#include "Argb32Reference.h"

#include <cstdint>

namespace a8ref
{
inline unsigned Grey(uint32_t c)
{
    return (argbref::Channel(c, 2) + 2 * argbref::Channel(c, 1) + argbref::Channel(c, 0)) >> 2;
}

// d + ((s − d)·w >> 8), the shift arithmetic.
inline unsigned Mix(unsigned d, unsigned s, unsigned w)
{
    return static_cast<unsigned>(static_cast<int>(d) +
                                 ((static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(w) >> 8));
}

// Each channel of the grey d mixed towards c on its own, then the grey of the three.
inline unsigned GreyMix(unsigned d, uint32_t c, unsigned w)
{
    return Grey(argbref::MixChannels(d * 0x010101u, c, static_cast<int>(w), 8));
}
} // namespace a8ref

#pragma once

// The 16-bit pixel rules written channel by channel, straight from their definitions, as the yardstick for
// the library's packed forms.

#include "Argb32Reference.h"

#include <cstdint>

namespace rgb16ref
{
struct Channels
{
    int r;
    int g;
    int b;
};

inline bool operator==(const Channels& a, const Channels& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline Channels FromColour(uint32_t c)
{
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

// Division by 256 rounded towards minus infinity, written without shifts.
inline int FloorDiv256(int x)
{
    return x >= 0 ? x / 256 : -((-x + 255) / 256);
}

inline Channels Mix(const Channels& d, const Channels& s, int w)
{
    return {d.r + FloorDiv256((s.r - d.r) * w), d.g + FloorDiv256((s.g - d.g) * w),
            d.b + FloorDiv256((s.b - d.b) * w)};
}

inline Channels Widen565(unsigned s)
{
    const int r5 = (s >> 11) & 31;
    const int g6 = (s >> 5) & 63;
    const int b5 = s & 31;
    return {(r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2)};
}

inline Channels WidenGrey565(unsigned s)
{
    Channels c = Widen565(s);
    const int r5 = (s >> 11) & 31;
    const int g6 = (s >> 5) & 63;
    const int b5 = s & 31;
    if (r5 == b5 && r5 == g6 / 2)
    {
        c.r = c.g;
        c.b = c.g;
    }
    return c;
}

inline unsigned Narrow565(const Channels& c)
{
    return unsigned((c.r / 8) * 2048 + (c.g / 4) * 32 + c.b / 8);
}

inline Channels Widen555(unsigned s)
{
    return {int((s >> 10) & 31) * 8, int((s >> 5) & 31) * 8, int(s & 31) * 8};
}

inline unsigned Narrow555(const Channels& c)
{
    return unsigned((c.r / 8) * 1024 + (c.g / 8) * 32 + c.b / 8);
}

inline int Even(unsigned w)
{
    return int((w + 1) & ~1u);
}

inline unsigned MixLinear565(unsigned d, unsigned s, unsigned a)
{
    return Narrow565(Mix(Widen565(d), Widen565(s), Even(a)));
}

inline unsigned MixLinear555(unsigned d, unsigned s, unsigned a)
{
    return Narrow555(Mix(Widen555(d), Widen555(s), int(a)));
}

// The colour blend: a 32-bit colour into the destination pixel by an 8-bit weight as it is.
inline unsigned Blend565(unsigned d, uint32_t colour, unsigned w)
{
    return Narrow565(Mix(WidenGrey565(d), FromColour(colour), int(w)));
}

inline unsigned Blend555(unsigned d, uint32_t colour, unsigned w)
{
    return Narrow555(Mix(Widen555(d), FromColour(colour), int(w)));
}

inline unsigned Narrow565(uint32_t c)
{
    return Narrow565(FromColour(c));
}

inline unsigned Narrow555(uint32_t c)
{
    return Narrow555(FromColour(c));
}

using argbref::Round255;
} // namespace rgb16ref

#pragma once

// The scaled blits' pixel rules written channel by channel from their definitions, and a per-pixel model of
// a whole scaled blit that addresses every sample from its destination position instead of walking: the
// yardstick for the walk and its packed pixel operations.

#include "../A8Reference.h"
#include "../Argb32Reference.h"
#include "../Argb4444Reference.h"
#include "../FormatTestHelpers.h"
#include "../Rgb16Reference.h"

#include "graphics/scaled/Vorb_StretchBlitParam.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace scaledref
{
inline bool Is32(unsigned type)
{
    return type == VORB_TYPE_RGB32 || type == VORB_TYPE_ARGB32;
}

inline bool IsByte(unsigned type)
{
    return type == VORB_TYPE_A8 || type == VORB_TYPE_A5_2;
}

// The destinations that keep the rules of the formats with alpha.
inline bool AlphaFamily(unsigned type)
{
    return type == VORB_TYPE_A8 || type == VORB_TYPE_ARGB32 || type == VORB_TYPE_ARGB4444;
}

inline int Lerp(int a, int b, int w, int shift)
{
    return a + (((b - a) * w) >> shift);
}

inline unsigned Level5_2(unsigned p)
{
    switch ((p >> 1) & 3)
    {
    case 1:
        return (p | (p >> 5)) & 0xFF;
    case 3:
        return 255;
    default:
        return 0;
    }
}

// Channel i (8 bits at 8·i) of four 32-bit values mixed with 7-bit fractions.
inline int Bilinear7(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int i, unsigned fx, unsigned fy)
{
    const int top = Lerp(argbref::Channel(a, i), argbref::Channel(b, i), int(fx >> 1), 7);
    const int bottom = Lerp(argbref::Channel(c, i), argbref::Channel(d, i), int(fx >> 1), 7);
    return Lerp(top, bottom, int(fy >> 1), 7);
}

inline rgb16ref::Channels Bilinear8(const rgb16ref::Channels& a, const rgb16ref::Channels& b,
                                    const rgb16ref::Channels& c, const rgb16ref::Channels& d, int wx, int wy)
{
    using rgb16ref::Mix;
    return Mix(Mix(a, b, wx), Mix(c, d, wx), wy);
}

// The 2 × 2 mix of a source type; p00 top left, p10 top right, p01 bottom left, p11 bottom right. A5_2
// values are levels already.
inline uint32_t Mix(unsigned type, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx,
                    unsigned fy)
{
    switch (type)
    {
    case VORB_TYPE_RGB32:
    case VORB_TYPE_ARGB32:
    {
        uint32_t out = 0;
        for (int i = 0; i < (type == VORB_TYPE_ARGB32 ? 4 : 3); ++i)
        {
            out |= uint32_t(Bilinear7(p00, p10, p01, p11, i, fx, fy)) << (8 * i);
        }
        return out;
    }
    case VORB_TYPE_RGB565:
        return rgb16ref::Narrow565(Bilinear8(rgb16ref::Widen565(p00), rgb16ref::Widen565(p10),
                                             rgb16ref::Widen565(p01), rgb16ref::Widen565(p11),
                                             rgb16ref::Even(fx), rgb16ref::Even(fy)));
    case VORB_TYPE_RGB555:
        return rgb16ref::Narrow555(Bilinear8(rgb16ref::Widen555(p00), rgb16ref::Widen555(p10),
                                             rgb16ref::Widen555(p01), rgb16ref::Widen555(p11), int(fx),
                                             int(fy)));
    case VORB_TYPE_ARGB4444:
    {
        // Red and blue of the two row mixes are cut back to four bits before the column mix.
        const uint32_t w[4] = {ref4444::Widen(p00), ref4444::Widen(p10), ref4444::Widen(p01),
                               ref4444::Widen(p11)};
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i)
        {
            int top = Lerp(argbref::Channel(w[0], i), argbref::Channel(w[1], i), int(fx >> 1), 7);
            int bottom = Lerp(argbref::Channel(w[2], i), argbref::Channel(w[3], i), int(fx >> 1), 7);
            if (i == 0 || i == 2)
            {
                top = (top >> 4) * 17;
                bottom = (bottom >> 4) * 17;
            }
            out |= uint32_t(Lerp(top, bottom, int(fy >> 1), 7)) << (8 * i);
        }
        return ref4444::Narrow(out);
    }
    default:
        return unsigned(Lerp(Lerp(int(p00), int(p10), int(fx), 8), Lerp(int(p01), int(p11), int(fx), 8),
                             int(fy), 8)) &
               0xFF;
    }
}

inline uint32_t KeyValue(unsigned type, uint32_t v)
{
    if (Is32(type))
    {
        return v & 0x00FFFFFF;
    }
    return type == VORB_TYPE_ARGB4444 ? v & 0x0FFF : v;
}

// The key as the blit compares it.
inline uint32_t CutKey(unsigned srcType, unsigned rules, uint32_t key, bool filtered, bool full, bool same)
{
    const uint32_t low = Is32(srcType) ? 0xFFFFFFFFu : IsByte(srcType) ? 0xFFu : 0xFFFFu;
    bool whole;
    if (AlphaFamily(rules))
    {
        whole = !filtered && (full || !same);
    }
    else
    {
        whole = Is32(srcType) || srcType == VORB_TYPE_ARGB4444 || (IsByte(srcType) && !filtered);
    }
    return whole ? key : key & low;
}

// The colour 0xAARRGGBB a sample of a source type stands for.
inline uint32_t Colour(unsigned type, uint32_t v, bool filtered)
{
    switch (type)
    {
    case VORB_TYPE_RGB32:
        return 0xFF000000u | (v & 0xFFFFFF);
    case VORB_TYPE_ARGB32:
        return filtered ? v : 0xFF000000u | (v & 0xFFFFFF);
    case VORB_TYPE_RGB565:
    {
        const rgb16ref::Channels c = rgb16ref::Widen565(v);
        return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
    }
    case VORB_TYPE_ARGB4444:
        return filtered ? ref4444::Widen(v) : 0xFF000000u | (ref4444::Widen(v) & 0xFFFFFF);
    default:
        return (filtered ? v << 24 : 0xFF000000u) | v * 0x010101u;
    }
}

inline uint32_t Encode(unsigned dst, uint32_t c)
{
    switch (dst)
    {
    case VORB_TYPE_A8:
        return a8ref::Grey(c);
    case VORB_TYPE_ARGB4444:
        return ref4444::Narrow(c);
    case VORB_TYPE_RGB32:
        return c & 0xFFFFFF;
    case VORB_TYPE_RGB565:
        return rgb16ref::Narrow565(c);
    case VORB_TYPE_RGB555:
        return rgb16ref::Narrow555(c);
    default:
        return c;
    }
}

inline uint32_t BlendOwn(unsigned dst, uint32_t d, uint32_t v, unsigned a)
{
    switch (dst)
    {
    case VORB_TYPE_A8:
        return a8ref::Mix(d, v, a);
    case VORB_TYPE_ARGB32:
        return argbref::MixLinearSrcAlpha(d, v, a);
    case VORB_TYPE_ARGB4444:
        return ref4444::MixLinearSrcAlpha(d, v, a);
    case VORB_TYPE_RGB32:
        return argbref::MixChannels(d, v, int(a >> 1), 7);
    case VORB_TYPE_RGB565:
        return rgb16ref::MixLinear565(d, v, a);
    default:
        return rgb16ref::MixLinear555(d, v, a);
    }
}

// The plain weighted write of a destination type: the value's own alpha plays no part.
inline uint32_t Weighted(unsigned dst, uint32_t d, uint32_t v, unsigned w)
{
    switch (dst)
    {
    case VORB_TYPE_ARGB32:
        return argbref::MixLinear(d, v, w);
    case VORB_TYPE_ARGB4444:
        return ref4444::MixLinear(d, v, w);
    default:
        return BlendOwn(dst, d, v, w);
    }
}

inline uint32_t BlendColour(unsigned dst, uint32_t d, uint32_t v, unsigned a, bool filtered, bool keyed)
{
    if (dst == VORB_TYPE_ARGB32 && !(filtered && !keyed))
    {
        return argbref::MixLinear(d, v, a);
    }
    if (dst == VORB_TYPE_ARGB4444 && !(filtered && !keyed))
    {
        return ref4444::MixLinear(d, v, a);
    }
    return BlendOwn(dst, d, v, a);
}

// A source pixel as the blits read it: A5_2 as its level.
inline uint32_t Read(const Vorb_Bitmap& src, int x, int y)
{
    const uint32_t v = formattest::Pixel(src, unsigned(x), unsigned(y));
    return src.GetType() == VORB_TYPE_A5_2 ? Level5_2(v) : v;
}

// The weight a mask or coverage pixel gives.
inline unsigned CoverageOf(unsigned type, uint32_t p)
{
    switch (type)
    {
    case VORB_TYPE_A8:
        return p;
    case VORB_TYPE_A5_2:
        return Level5_2(p);
    case VORB_TYPE_ARGB4444:
        return ((p >> 12) & 0xF) * 17;
    case VORB_TYPE_RGB565:
        return 255;
    default:
        return p >> 24;
    }
}

// The filtered weight of a block of mask or coverage pixels: bytes and levels with 8-bit fractions, alpha
// bytes with 7-bit ones, ARGB4444 through the nibble of its mix.
inline unsigned FilteredCoverage(unsigned type, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11,
                                 unsigned fx, unsigned fy)
{
    switch (type)
    {
    case VORB_TYPE_A8:
    case VORB_TYPE_A5_2:
        return Mix(VORB_TYPE_A8, CoverageOf(type, p00), CoverageOf(type, p10), CoverageOf(type, p01),
                   CoverageOf(type, p11), fx, fy);
    case VORB_TYPE_ARGB4444:
        return CoverageOf(type, Mix(type, p00, p10, p01, p11, fx, fy));
    case VORB_TYPE_RGB565:
        return 255;
    default:
    {
        const int top = Lerp(int(p00 >> 24), int(p10 >> 24), int(fx >> 1), 7);
        const int bottom = Lerp(int(p01 >> 24), int(p11 >> 24), int(fx >> 1), 7);
        return unsigned(Lerp(top, bottom, int(fy >> 1), 7)) & 0xFF;
    }
    }
}

struct Blit
{
    unsigned srcW, srcH;
    int srcX, srcY;
    unsigned dstW, dstH;
    int dstX, dstY;
    unsigned flags;
    unsigned alpha;
    uint32_t key;
};

// Every destination pixel of the set-up's rectangle with its sample position: visit(index into the
// destination's pixels, source x, source y, right neighbour x, lower neighbour y, fx8, fy8). The neighbours
// are held inside the source rectangle. Returns the destination's pixels before the blit; nothing is visited
// when the set-up refuses the blit.
template <class Visit>
std::vector<uint32_t> Walk(const Vorb_Bitmap& src, const Vorb_Bitmap* mask, const Vorb_Bitmap& dst,
                           const Blit& b, Visit visit)
{
    std::vector<uint32_t> out;
    for (unsigned y = 0; y < dst.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < dst.GetWidth(); ++x)
        {
            out.push_back(formattest::Pixel(dst, x, y));
        }
    }
    Vorb_StretchSetup s;
    if (!Vorb_StretchBlitParam::CalcParams(&src, mask, &dst, b.srcW, b.srcH, b.srcX, b.srcY, b.dstW, b.dstH,
                                           b.dstX, b.dstY, b.flags, s))
    {
        return out;
    }
    const int lastColumn = b.srcX + int(b.srcW) - 1;
    const int lastRow = b.srcY + int(b.srcH) - 1;
    for (int j = 0; j < s.rows; ++j)
    {
        for (int i = 0; i < s.columns; ++i)
        {
            const long long px = s.srcXStart + (long long)i * s.stepX;
            const long long py = s.srcYStart + (long long)j * s.stepY;
            const int sx = int(px >> 16);
            const int sy = int(py >> 16);
            const size_t at =
                size_t((s.dstYStart >> 16) + j) * dst.GetWidth() + size_t((s.dstXStart >> 16) + i);
            visit(out[at], sx, sy, std::min(sx + 1, lastColumn), std::min(sy + 1, lastRow),
                  unsigned(px >> 8) & 0xFF, unsigned(py >> 8) & 0xFF);
        }
    }
    return out;
}

inline bool Filtered(const Blit& b)
{
    return (b.flags & VORB_FLAG_BILINEAR) != 0 && b.srcW >= 2 && b.srcH >= 2;
}

// A pixel of any whole-byte bitmap as it stands.
inline uint32_t Raw(const Vorb_Bitmap& bitmap, int x, int y)
{
    return formattest::Pixel(bitmap, unsigned(x), unsigned(y));
}

// The destination after a masked blit: same marks the blit of a source in the destination's layout, whose
// weight rounds; the converting one truncates.
inline std::vector<uint32_t> ExpectedMasked(const Vorb_Bitmap& src, const Vorb_Bitmap& mask,
                                            const Vorb_Bitmap& dst, unsigned rules, bool same, const Blit& b)
{
    const bool filtered = Filtered(b);
    const unsigned type = src.GetType();
    const unsigned maskType = mask.GetType();
    return Walk(
        src, &mask, dst, b,
        [&](uint32_t& d, int sx, int sy, int sx1, int sy1, unsigned fx, unsigned fy)
        {
            uint32_t v = Read(src, sx, sy);
            unsigned c = CoverageOf(maskType, Raw(mask, sx, sy));
            if (filtered)
            {
                v = Mix(type, v, Read(src, sx1, sy), Read(src, sx, sy1), Read(src, sx1, sy1), fx, fy);
                c = FilteredCoverage(maskType, Raw(mask, sx, sy), Raw(mask, sx1, sy), Raw(mask, sx, sy1),
                                     Raw(mask, sx1, sy1), fx, fy);
            }
            const unsigned w = b.alpha == 255 ? c : same ? argbref::Round255(c, b.alpha) : (c * b.alpha) >> 8;
            const uint32_t value = same && type == rules ? v : Encode(rules, Colour(type, v, filtered));
            d = Weighted(rules, d, value, w);
        });
}

// The destination after a one-colour blit of a coverage source.
inline std::vector<uint32_t> ExpectedColour(const Vorb_Bitmap& src, const Vorb_Bitmap& dst, unsigned rules,
                                            uint32_t colour, const Blit& b)
{
    const bool filtered = Filtered(b);
    const unsigned type = src.GetType();
    return Walk(src, nullptr, dst, b,
                [&](uint32_t& d, int sx, int sy, int sx1, int sy1, unsigned fx, unsigned fy)
                {
                    const unsigned c = filtered
                                           ? FilteredCoverage(type, Raw(src, sx, sy), Raw(src, sx1, sy),
                                                              Raw(src, sx, sy1), Raw(src, sx1, sy1), fx, fy)
                                           : CoverageOf(type, Raw(src, sx, sy));
                    if (filtered && b.alpha == 255 && rules == VORB_TYPE_ARGB32)
                    {
                        d = argbref::MixLinearSrcAlpha(d, colour, c);
                    }
                    else if (filtered && b.alpha == 255 && rules == VORB_TYPE_ARGB4444)
                    {
                        d = ref4444::MixLinearSrcAlpha(d, colour, c);
                    }
                    else
                    {
                        d = Weighted(rules, d, colour, b.alpha == 255 ? c : argbref::Round255(c, b.alpha));
                    }
                });
}

// The alpha and colour a two-colour byte stands for.
inline unsigned TwoColour(unsigned rules, unsigned byte, uint32_t c1, uint32_t c2, uint32_t& colour)
{
    const unsigned v = (byte | (byte >> 5)) & 0xFF;
    switch ((byte >> 1) & 3)
    {
    case 1:
        colour = Weighted(rules, c1, c2, v);
        return 255;
    case 2:
        colour = c1;
        return v;
    case 3:
        colour = c2;
        return 255;
    default:
        colour = 0;
        return 0;
    }
}

// The destination after a two-colour blit; c1 and c2 are device colours of the destination.
inline std::vector<uint32_t> ExpectedTwoColour(const Vorb_Bitmap& src, const Vorb_Bitmap& dst, unsigned rules,
                                               uint32_t c1, uint32_t c2, const Blit& b)
{
    const bool filtered = Filtered(b);
    return Walk(src, nullptr, dst, b,
                [&](uint32_t& d, int sx, int sy, int sx1, int sy1, unsigned fx, unsigned fy)
                {
                    const uint32_t p[4] = {Raw(src, sx, sy), Raw(src, sx1, sy), Raw(src, sx, sy1),
                                           Raw(src, sx1, sy1)};
                    uint32_t colour;
                    unsigned level;
                    if (!filtered)
                    {
                        if ((p[0] & 0xFE) == 0 || ((p[0] >> 1) & 3) == 0)
                        {
                            return;
                        }
                        level = TwoColour(rules, p[0], c1, c2, colour);
                    }
                    else
                    {
                        if (((p[0] | p[1] | p[2] | p[3]) & 0xFE) == 0)
                        {
                            return;
                        }
                        uint32_t k[4];
                        unsigned a[4];
                        for (int i = 0; i < 4; ++i)
                        {
                            a[i] = TwoColour(rules, p[i], c1, c2, k[i]);
                        }
                        colour = Mix(rules, k[0], k[1], k[2], k[3], fx, fy);
                        level = Mix(VORB_TYPE_A8, a[0], a[1], a[2], a[3], fx, fy);
                    }
                    d = Weighted(rules, d, colour, b.alpha == 255 ? level : (level * b.alpha) >> 8);
                });
}

// The destination pixels after a same-layout (same) or converting blit from src, by the rules of the
// destination type rules.
inline std::vector<uint32_t> Expected(const Vorb_Bitmap& src, const Vorb_Bitmap& dst, unsigned rules,
                                      bool same, const Blit& b)
{
    const unsigned type = src.GetType();
    const bool filtered = Filtered(b);
    const bool keyed = (b.flags & VORB_FLAG_COLORKEY) != 0;
    const bool full = b.alpha == 255;
    const uint32_t k = CutKey(type, rules, b.key, filtered, full, same);
    return Walk(src, nullptr, dst, b,
                [&](uint32_t& d, int sx, int sy, int sx1, int sy1, unsigned fx, unsigned fy)
                {
                    uint32_t v = Read(src, sx, sy);
                    if (filtered)
                    {
                        const uint32_t p10 = Read(src, sx1, sy);
                        const uint32_t p01 = Read(src, sx, sy1);
                        if (keyed &&
                            (KeyValue(type, v) == k || KeyValue(type, p01) == k || KeyValue(type, p10) == k))
                        {
                            return;
                        }
                        const uint32_t p11 = keyed && !AlphaFamily(rules) ? p10 : Read(src, sx1, sy1);
                        v = Mix(type, v, p10, p01, p11, fx, fy);
                    }
                    else if (keyed && KeyValue(type, v) == k)
                    {
                        return;
                    }
                    if (same)
                    {
                        const bool blends = !full || (keyed && filtered && AlphaFamily(rules));
                        d = blends ? BlendOwn(rules, d, v, b.alpha) : v;
                    }
                    else
                    {
                        const uint32_t c = Encode(rules, Colour(type, v, filtered));
                        d = full ? c : BlendColour(rules, d, c, b.alpha, filtered, keyed);
                    }
                });
}
} // namespace scaledref

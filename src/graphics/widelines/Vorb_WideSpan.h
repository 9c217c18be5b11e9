#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/lines/Vorb_LinePixel.h"
#include "graphics/lines/Vorb_Pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Shared pieces of the wide-line rasterisers: 16.16 helpers, the span cursor that keeps every write inside
// an allowed pixel range, the colour sources of the two styles, and the two span shapes (hard-edged and
// two-edge anti-aliased) that all of them draw with.

// The low 32 bits of a wider result, as the 16.16 arithmetic of the wide lines wraps.
inline int32_t Vorb_Wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Float to int truncated toward zero, saturating where the value does not fit; NaN gives 0.
inline int32_t Vorb_SaturateInt(float v)
{
    if (!(v == v))
    {
        return 0;
    }
    if (v >= 2147483648.0f)
    {
        return INT32_MAX;
    }
    if (v <= -2147483648.0f)
    {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// trunc(float(v) × k), the per-span float product of the rasterisers.
inline int32_t Vorb_FixedTimes(int64_t v, float k)
{
    return Vorb_SaturateInt(static_cast<float>(v) * k);
}

inline float Vorb_FixedToFloat(int32_t v)
{
    return static_cast<float>(v) * (1.0f / 65536.0f);
}

// The pixels of one span, at a fixed major index, addressed by minor index. Pixels outside [lo, hi] (and
// every pixel when the major index lies outside the bitmap) are never touched, so a span reaching past
// the bitmap or the clip rectangle writes only what lies inside. Consecutive pixels step the address.
template <bool Vertical, class Access> class Vorb_WideSpanCursor
{
public:
    typedef Vorb_LinePixel<Access> Px;
    typedef typename Px::Addr_t Addr_t;

    // The bitmap's own bounds.
    Vorb_WideSpanCursor(Vorb_Bitmap* bitmap, int major)
        : m_bitmap(bitmap), m_major(major), m_lo(0),
          m_hi(static_cast<int>(Vertical ? bitmap->GetHeight() : bitmap->GetWidth()) - 1), m_have(false)
    {
        const int majorCount = static_cast<int>(Vertical ? bitmap->GetWidth() : bitmap->GetHeight());
        if (major < 0 || major >= majorCount)
        {
            m_hi = -1;
        }
    }

    // The bitmap's bounds narrowed to the inclusive minor range lo..hi.
    Vorb_WideSpanCursor(Vorb_Bitmap* bitmap, int major, int lo, int hi) : Vorb_WideSpanCursor(bitmap, major)
    {
        m_lo = std::max(m_lo, lo);
        m_hi = std::min(m_hi, hi);
    }

    int Lo() const { return m_lo; }
    int Hi() const { return m_hi; }

    // The address of minor pixel q, and the step to the next one, for spans that write every pixel.
    Addr_t At(int q) const { return Vertical ? Px::At(m_bitmap, m_major, q) : Px::At(m_bitmap, q, m_major); }
    void Step(Addr_t& p) const
    {
        if (Vertical)
        {
            Px::Down(p, m_bitmap->GetPitch());
        }
        else
        {
            Px::Right(p);
        }
    }

    void Plain(int q, uint32_t colour) { Px::Plain(Seek(q), colour); }
    void Weighted(int q, uint32_t colour, unsigned w) { Px::Weighted(Seek(q), colour, w); }

private:
    Addr_t& Seek(int q)
    {
        if (m_have && q == m_at + 1)
        {
            if (Vertical)
            {
                Px::Down(m_p, m_bitmap->GetPitch());
            }
            else
            {
                Px::Right(m_p);
            }
        }
        else
        {
            m_p = Vertical ? Px::At(m_bitmap, m_major, q) : Px::At(m_bitmap, q, m_major);
            m_have = true;
        }
        m_at = q;
        return m_p;
    }

    Vorb_Bitmap* m_bitmap;
    int m_major;
    int m_lo;
    int m_hi;
    bool m_have;
    int m_at = 0;
    Addr_t m_p = Addr_t();
};

// The colour of a plain-colour span: the same for every pixel.
struct Vorb_WideSolidColour
{
    uint32_t colour;
    uint32_t At(int32_t) const { return colour; }
};

// The colour of a patterned span: the table entry at the pattern position of the pixel whose distance
// along the line is the span's first one plus k pixels across.
struct Vorb_WidePatternColour
{
    const uint32_t* table;
    int32_t position;
    int32_t acrossStep;

    // The position of the span's first pixel follows from its distance value.
    Vorb_WidePatternColour(const Vorb_Line_patternStyle* style, int32_t firstDistance)
        : table(style->currentTable),
          position(Vorb_Wrap32(int64_t(style->position) +
                               Vorb_FixedTimes(firstDistance, Vorb_FixedToFloat(style->step)))),
          acrossStep(style->acrossStep)
    {
    }
    uint32_t At(int32_t k) const
    {
        const uint32_t p =
            static_cast<uint32_t>(position) + static_cast<uint32_t>(k) * static_cast<uint32_t>(acrossStep);
        return table[(p >> 8) & 255u];
    }
};

// The weight of a distance value v inside the range (0, limit], ramped over one pixel at both ends;
// negative when the pixel lies outside the range.
inline int Vorb_WideEdgeWeight(int32_t v, int32_t limit)
{
    const int64_t rest = int64_t(limit) - v;
    if (v <= 0 || rest < 0)
    {
        return -1;
    }
    if (v <= 0xFFFF)
    {
        return v >> 8;
    }
    return rest >= 0x10000 ? 255 : static_cast<int>(rest >> 8);
}

// A hard-edged span over the minor pixels first..last: a pixel whose distance value v (v0 at first,
// stepping by dv) lies in (0, limit] is written with the plain write.
template <class Cursor, class Colour>
void Vorb_WideHardSpan(Cursor& cursor, int first, int last, int32_t v0, int32_t dv, int32_t limit,
                       const Colour& colour)
{
    const int from = std::max(first, cursor.Lo());
    const int to = std::min(last, cursor.Hi());
    for (int q = from; q <= to; ++q)
    {
        const int32_t k = q - first;
        const int64_t v = int64_t(v0) + int64_t(k) * dv;
        if (v > 0 && v <= limit)
        {
            cursor.Plain(q, colour.At(k));
        }
    }
}

// The two-edge anti-aliased span from spanStart to spanEnd (16.16): v0 is the distance value at the first
// pixel's leading edge, dv its step per pixel. The first pixel is weighted by the share of it that the
// span covers, the last by its fraction (none on a whole boundary); every pixel also by its distance
// weight. A span within one pixel draws nothing.
template <class Cursor, class Colour>
void Vorb_WideTwoEdgeSpan(Cursor& cursor, int32_t spanStart, int32_t spanEnd, int32_t v0, int32_t dv,
                          int32_t limit, const Colour& colour)
{
    const int first = spanStart >> 16;
    const int last = spanEnd >> 16;
    if (last - first <= 0)
    {
        return;
    }
    const int startCover = 255 - ((spanStart >> 8) & 255);
    const int endCover = (spanEnd >> 8) & 255;
    const int from = std::max(first, cursor.Lo());
    const int to = std::min(endCover != 0 ? last : last - 1, cursor.Hi());
    if (from > to)
    {
        return;
    }
    // The address and the colour stay in registers: through the cursor and the reference, which the
    // pixel writes may alias, they were stored and reloaded per pixel.
    typename Cursor::Addr_t p = cursor.At(from);
    const Colour source = colour;
    for (int q = from; q <= to; ++q, cursor.Step(p))
    {
        const int32_t k = q - first;
        const int64_t v = int64_t(v0) + int64_t(k) * dv;
        if (v <= 0 || v > limit)
        {
            continue;
        }
        int w = Vorb_WideEdgeWeight(static_cast<int32_t>(v), limit);
        if (q == first)
        {
            w = std::min(w, startCover);
        }
        else if (q == last)
        {
            w = std::min(w, endCover);
        }
        Cursor::Px::Weighted(p, source.At(k), static_cast<unsigned>(w));
    }
}

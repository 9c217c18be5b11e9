#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/lines/Vorb_Pattern.h"
#include "graphics/widelines/Vorb_WideSpan.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

// One wide line in octant coordinates (16.16): the line runs in the positive major direction; x-major lines
// are drawn as vertical spans, y-major ones as horizontal spans. Filled by the set-up; the walker moves the
// ends in place.
struct octantData
{
    int32_t startMajor;
    int32_t startMinor;
    int32_t deltaMajor;
    int32_t deltaMinor;
    int32_t dirMajor;
    int32_t dirMinor;
    int32_t length;
    int32_t clipMajorMin;
    int32_t clipMajorMax;
    int32_t clipMinorMin;
    int32_t clipMinorMax;
};

// What the walker derives for the rasteriser (16.16): the footprint along the major axis, the zones where
// the end edges cut the spans, the centre line at the first position and the half span with its step.
struct rasterData
{
    int32_t majorBegin;
    int32_t startZoneEnd;
    int32_t endZoneBegin;
    int32_t majorEnd;
    int32_t centreMinor;
    int32_t slope;
    int32_t halfSpan;
    int32_t halfSpanStep;
};

// The wide-line walker and rasterisers of one style (device colour or Vorb_Line_patternStyle*) and span
// renderer. Vorb_Linedraw_Octant exposes them.
template <class Style, class Renderer> struct Vorb_WideLineOctant
{
    typedef void (*Rasteriser)(Vorb_Bitmap*, const Style&, const rasterData&, const octantData&,
                               const unsigned&);

    static const bool kVertical = Renderer::kVertical;
    static const int kQuality = Renderer::kQuality; // 1 plain, 2 anti-aliased, 4 high quality
    static const bool kPattern = std::is_pointer<Style>::value;
    typedef typename Renderer::Access_t Access;
    typedef Vorb_WideSpanCursor<kVertical, Access> Cursor;

    // Lengthens the ends as the flags ask, derives the rasteriser's record and calls the rasteriser once.
    static void WideLineInner(Vorb_Bitmap* bitmap, octantData& octant, int slope, const Style& style,
                              int width, int widthRatio, unsigned flags, Rasteriser rasteriser)
    {
        const int32_t h = width >> 1;
        const float fh = static_cast<float>(h);
        const int32_t hMajor = Vorb_SaturateInt(Vorb_FixedToFloat(octant.dirMajor) * fh);
        const int32_t hMinor = Vorb_SaturateInt(fh * Vorb_FixedToFloat(octant.dirMinor));
        const int32_t F = hMinor < 0 ? Vorb_Wrap32(-int64_t(hMinor)) : hMinor;
        const int32_t halfSpan = Vorb_Wrap32(hMajor + int64_t(hMinor >> 8) * (slope >> 8));

        if ((flags & 0x1000000u) != 0)
        {
            // An eighth of the start width with 0x4000000, else a quarter; the end follows the end width.
            const int s = (flags & 0x4000000u) != 0 ? 1 : 0;
            octant.startMajor = Vorb_Wrap32(int64_t(octant.startMajor) - (hMajor >> (1 + s)));
            octant.startMinor = Vorb_Wrap32(int64_t(octant.startMinor) - (hMinor >> (1 + s)));
            octant.deltaMajor = Vorb_Wrap32(int64_t(octant.deltaMajor) + (hMajor >> s));
            octant.deltaMinor = Vorb_Wrap32(int64_t(octant.deltaMinor) + (hMinor >> s));
            octant.length = Vorb_Wrap32(int64_t(octant.length) + (width >> (1 + s)));
            if (widthRatio != 0)
            {
                octant.deltaMajor =
                    Vorb_Wrap32(octant.deltaMajor + int64_t(hMajor >> (9 + s)) * (widthRatio >> 8));
                octant.length = Vorb_Wrap32(octant.length + int64_t(width >> (10 + s)) * (widthRatio >> 8));
            }
        }
        else
        {
            // The far end one pixel further; the length stays.
            octant.deltaMajor = Vorb_Wrap32(int64_t(octant.deltaMajor) + octant.dirMajor);
            octant.deltaMinor = Vorb_Wrap32(int64_t(octant.deltaMinor) + octant.dirMinor);
        }

        const int64_t end = int64_t(octant.startMajor) + octant.deltaMajor;
        const int64_t reachStart = int64_t(octant.startMajor) - F;
        rasterData raster;
        raster.majorBegin = Vorb_Wrap32((reachStart + 0x7fff) & ~int64_t(0xffff));
        const int32_t offset = Vorb_Wrap32(raster.majorBegin - reachStart);
        raster.startZoneEnd = Vorb_Wrap32(((int64_t(octant.startMajor) + F) & ~int64_t(0xffff)) + 0x10000);
        int32_t endReach = F;
        raster.halfSpanStep = 0;
        if (widthRatio != 0)
        {
            const float ratio = static_cast<float>(widthRatio);
            const int32_t change = Vorb_SaturateInt(Vorb_FixedToFloat(halfSpan) * ratio);
            raster.halfSpanStep =
                Vorb_SaturateInt(static_cast<float>(change) / Vorb_FixedToFloat(octant.deltaMajor));
            endReach = Vorb_Wrap32(int64_t(F) + Vorb_SaturateInt(Vorb_FixedToFloat(F) * ratio));
        }
        raster.endZoneBegin = Vorb_Wrap32((end - endReach) & ~int64_t(0xffff));
        raster.majorEnd = Vorb_Wrap32(end + endReach);
        const bool unbiased = (flags & 0x20000u) != 0 && (flags & 0x40000000u) == 0;
        raster.centreMinor =
            Vorb_Wrap32(int64_t(octant.startMinor) - int64_t(F >> 8) * (slope >> 8) +
                        Vorb_SaturateInt(Vorb_FixedToFloat(offset) * static_cast<float>(slope)) +
                        (unbiased ? 0 : 0x8000));
        raster.slope = slope;
        raster.halfSpan = halfSpan;
        rasteriser(bitmap, style, raster, octant, flags);
    }

    // A solid line longer than wide, caller-clipped: a test-free body between two end zones in which every
    // pixel is tested against the square cut through its end point.
    static void rasterLongV(Vorb_Bitmap* bitmap, const Style& colour, const rasterData& raster,
                            const octantData& octant, const unsigned&)
    {
        if (kPattern)
        {
            return;
        }
        const uint32_t c = SolidOf(colour);
        const float kMaj = Vorb_FixedToFloat(octant.dirMajor);
        const float kMin = Vorb_FixedToFloat(octant.dirMinor);
        const int64_t endMajor = int64_t(octant.startMajor) + octant.deltaMajor;
        const int64_t endMinor = int64_t(octant.startMinor) + octant.deltaMinor;
        const int32_t topStep = Vorb_Wrap32(int64_t(raster.slope) - raster.halfSpanStep);
        const int32_t bottomStep = Vorb_Wrap32(int64_t(raster.slope) + raster.halfSpanStep);
        const int32_t zoneStep = Vorb_Wrap32(int64_t(octant.dirMajor) + Vorb_FixedTimes(topStep, kMin));

        int64_t pos = raster.majorBegin;
        int32_t top = Vorb_Wrap32(int64_t(raster.centreMinor) - raster.halfSpan);
        int32_t bottom = Vorb_Wrap32(int64_t(raster.centreMinor) + raster.halfSpan);
        auto advance = [&]()
        {
            pos += 0x10000;
            top = Vorb_Wrap32(int64_t(top) + topStep);
            bottom = Vorb_Wrap32(int64_t(bottom) + bottomStep);
        };

        // Start zone: distances from the start cut, growing along the span.
        bool started = false;
        int64_t R = 0;
        for (; pos <= raster.startZoneEnd; advance())
        {
            if (!started)
            {
                R = int64_t(Vorb_FixedTimes(pos - octant.startMajor, kMaj)) +
                    Vorb_FixedTimes(int64_t(top) - octant.startMinor, kMin);
                started = true;
            }
            const int32_t E = Vorb_Wrap32(R - Vorb_FixedTimes(top & 0xffff, kMin));
            LongSpan(bitmap, pos, top, bottom, true, E, octant.dirMinor, c);
            R += zoneStep;
        }
        for (; pos < raster.endZoneBegin; advance())
        {
            LongSpan(bitmap, pos, top, bottom, false, 0, 0, c);
        }
        // End zone: distances from the end cut, shrinking along the line.
        started = false;
        for (; pos < raster.majorEnd; advance())
        {
            if (!started)
            {
                R = int64_t(Vorb_FixedTimes(pos - endMajor, -kMaj)) +
                    Vorb_FixedTimes(int64_t(top) - endMinor, -kMin);
                started = true;
            }
            const int32_t E = Vorb_Wrap32(R - Vorb_FixedTimes(top & 0xffff, -kMin));
            LongSpan(bitmap, pos, top, bottom, true, E, Vorb_Wrap32(-int64_t(octant.dirMinor)), c);
            R -= zoneStep;
        }
    }

    // A solid line wider than long, caller-clipped: every pixel measured against both ends.
    static void rasterShort(Vorb_Bitmap* bitmap, const Style& colour, const rasterData& raster,
                            const octantData& octant, const unsigned&)
    {
        if (!kPattern)
        {
            Walk(bitmap, raster, octant, Vorb_WideSolidColour{SolidOf(colour)});
        }
    }

    // A solid line that the line entry clipped: the walk of rasterShort cut at the clip rectangle.
    static void rasterShortClip(Vorb_Bitmap* bitmap, const Style& colour, const rasterData& raster,
                                const octantData& octant, const unsigned& flags)
    {
        if (!kPattern)
        {
            WalkClipped(bitmap, raster, octant, flags, Vorb_WideSolidColour{SolidOf(colour)});
        }
    }

    // A patterned line that needs no clipping.
    static void rasterPatternV(Vorb_Bitmap* bitmap, const Style& style, const rasterData& raster,
                               const octantData& octant, const unsigned&)
    {
        if (kPattern)
        {
            SetUpPattern(PatternOf(style), raster, octant);
            Walk(bitmap, raster, octant, PatternOf(style));
        }
    }

    // A patterned line that the line entry clipped.
    static void rasterPatternClip(Vorb_Bitmap* bitmap, const Style& style, const rasterData& raster,
                                  const octantData& octant, const unsigned& flags)
    {
        if (kPattern)
        {
            SetUpPattern(PatternOf(style), raster, octant);
            WalkClipped(bitmap, raster, octant, flags, PatternOf(style));
        }
    }

private:
    template <class S> static uint32_t SolidOfImpl(const S& s, std::false_type)
    {
        return static_cast<uint32_t>(s);
    }
    template <class S> static uint32_t SolidOfImpl(const S&, std::true_type) { return 0; }
    static uint32_t SolidOf(const Style& s)
    {
        return SolidOfImpl(s, std::integral_constant<bool, kPattern>());
    }

    template <class S> static Vorb_Line_patternStyle* PatternOfImpl(const S& s, std::true_type) { return s; }
    template <class S> static Vorb_Line_patternStyle* PatternOfImpl(const S&, std::false_type)
    {
        return nullptr;
    }
    static Vorb_Line_patternStyle* PatternOf(const Style& s)
    {
        return PatternOfImpl(s, std::integral_constant<bool, kPattern>());
    }

    // The colour of a span's pixels: solid, or read from the pattern at the span's first distance.
    static Vorb_WideSolidColour SpanColour(const Vorb_WideSolidColour& solid, int32_t) { return solid; }
    static Vorb_WidePatternColour SpanColour(Vorb_Line_patternStyle* style, int32_t firstDistance)
    {
        return Vorb_WidePatternColour(style, firstDistance);
    }

    // The working fields of the pattern record: which half of the table, the pattern position at the
    // walker's start and its change per pixel across a span. The phase is anchored at the caller's first
    // end point, so clipping and turning the line do not move the pattern.
    static void SetUpPattern(Vorb_Line_patternStyle* style, const rasterData& raster,
                             const octantData& octant)
    {
        const float stepF = Vorb_FixedToFloat(style->step);
        style->acrossStep = Vorb_SaturateInt(static_cast<float>(octant.dirMinor) * stepF);
        const float anchor = style->start != nullptr ? (kVertical ? style->start->x : style->start->y) : 0.0f;
        const int64_t q =
            (int64_t(octant.startMajor) - Vorb_SaturateInt(65536.0f * anchor)) & ~int64_t(0xffff);
        const int32_t c = Vorb_SaturateInt(stepF * static_cast<float>(DistanceStep(raster, octant)));
        const int32_t P = Vorb_SaturateInt(static_cast<float>(q) * (static_cast<float>(c) / 65536.0f));
        if (style->reverse != 0)
        {
            style->currentTable = style->colours + 256;
            style->position = Vorb_Wrap32(int64_t(P) - style->offset + 16777216);
        }
        else
        {
            style->currentTable = style->colours;
            style->position = Vorb_Wrap32(int64_t(P) + style->offset);
        }
    }

    // Change of the span start's distance value per major pixel.
    static int32_t DistanceStep(const rasterData& raster, const octantData& octant)
    {
        const int32_t topStep = Vorb_Wrap32(int64_t(raster.slope) - raster.halfSpanStep);
        return Vorb_Wrap32(int64_t(octant.dirMajor) +
                           Vorb_FixedTimes(topStep, Vorb_FixedToFloat(octant.dirMinor)));
    }

    // The running values of the column walk shared by the short, clipping and pattern rasterisers: major
    // position, the span's two ends and the distance value at (major, top).
    struct Column
    {
        int64_t pos;
        int32_t top;
        int32_t bottom;
        int64_t dist;
        int32_t topStep;
        int32_t bottomStep;
        int32_t distStep;
        int32_t limit;

        Column(const rasterData& raster, const octantData& octant)
        {
            const float kMaj = Vorb_FixedToFloat(octant.dirMajor);
            const float kMin = Vorb_FixedToFloat(octant.dirMinor);
            pos = raster.majorBegin;
            top = Vorb_Wrap32(int64_t(raster.centreMinor) - raster.halfSpan);
            bottom = Vorb_Wrap32(int64_t(raster.centreMinor) + raster.halfSpan);
            dist = int64_t(Vorb_FixedTimes(pos - octant.startMajor, kMaj)) +
                   Vorb_FixedTimes(int64_t(top) - octant.startMinor, kMin);
            topStep = Vorb_Wrap32(int64_t(raster.slope) - raster.halfSpanStep);
            bottomStep = Vorb_Wrap32(int64_t(raster.slope) + raster.halfSpanStep);
            distStep = DistanceStep(raster, octant);
            limit = Vorb_Wrap32(int64_t(octant.length) + 0x10000);
        }
        void Next()
        {
            pos += 0x10000;
            dist += distStep;
            top = Vorb_Wrap32(int64_t(top) + topStep);
            bottom = Vorb_Wrap32(int64_t(bottom) + bottomStep);
        }
        int Major() const { return static_cast<int>(pos >> 16); }
        int32_t Dist() const { return Vorb_Wrap32(dist); }
    };

    // The unclipped column walk: hard spans for the plain renderers, two-edge spans for the others.
    template <class Source>
    static void Walk(Vorb_Bitmap* bitmap, const rasterData& raster, const octantData& octant,
                     const Source& source)
    {
        const float kMin = Vorb_FixedToFloat(octant.dirMinor);
        for (Column col(raster, octant); col.pos <= raster.majorEnd; col.Next())
        {
            Cursor cursor(bitmap, col.Major());
            if (cursor.Lo() > cursor.Hi())
            {
                continue;
            }
            const int32_t v = Vorb_Wrap32(int64_t(col.Dist()) - Vorb_FixedTimes(col.top & 0xffff, kMin));
            if (kQuality == 1)
            {
                Vorb_WideHardSpan(cursor, col.top >> 16, col.bottom >> 16, v, octant.dirMinor, col.limit,
                                  SpanColour(source, v));
            }
            else
            {
                Vorb_WideTwoEdgeSpan(cursor, col.top, col.bottom, v, octant.dirMinor, col.limit,
                                     SpanColour(source, v));
            }
        }
    }

    // The column walk cut at the clip rectangle of the octant record. Positions before the clip are
    // stepped over, so the values of the first drawn one are those of the unclipped walk. The plain
    // renderers cut each span first; the anti-aliased ones draw the uncut span and leave out the pixels
    // outside the minor clip range, keeping their uncut weights. A patterned line follows the flags: a
    // plain instance under anti-aliasing flags draws nothing, an anti-aliased one without them draws the
    // cut span with its own two edges.
    template <class Source>
    static void WalkClipped(Vorb_Bitmap* bitmap, const rasterData& raster, const octantData& octant,
                            unsigned flags, const Source& source)
    {
        const bool aaFlags = (flags & 0x30000u) != 0;
        if (kPattern && kQuality == 1 && aaFlags)
        {
            return;
        }
        const bool cutSpans = kQuality == 1 || (kPattern && !aaFlags);
        const float kMin = Vorb_FixedToFloat(octant.dirMinor);
        const int64_t last = std::min<int64_t>(raster.majorEnd, octant.clipMajorMax);
        const int64_t minorMin = octant.clipMinorMin;
        const int64_t minorMax = octant.clipMinorMax;
        for (Column col(raster, octant); col.pos <= last; col.Next())
        {
            if (col.pos < octant.clipMajorMin)
            {
                continue;
            }
            if (!cutSpans)
            {
                Cursor cursor(bitmap, col.Major(), octant.clipMinorMin >> 16,
                              (octant.clipMinorMax >> 16) - 1);
                const int32_t v = Vorb_Wrap32(col.Dist() - int64_t(Vorb_FixedTimes(col.top & 0xffff, kMin)));
                Vorb_WideTwoEdgeSpan(cursor, col.top, col.bottom, v, octant.dirMinor, col.limit,
                                     SpanColour(source, v));
                continue;
            }
            if (minorMin > col.bottom || col.top > minorMax + 0x10000)
            {
                continue;
            }
            const int64_t shift = std::min<int64_t>(int64_t(col.top) - minorMin, 0);
            int64_t s = col.top - shift;
            int64_t e = std::min<int64_t>(col.bottom, minorMax);
            if (e < s)
            {
                s = e;
                if (e < minorMin)
                {
                    s = e = minorMin;
                }
            }
            const int32_t v = Vorb_Wrap32(col.Dist() - int64_t(Vorb_FixedTimes((s & 0xffff) + shift, kMin)));
            if (kQuality == 1)
            {
                Cursor cursor(bitmap, col.Major(), octant.clipMinorMin >> 16, octant.clipMinorMax >> 16);
                Vorb_WideHardSpan(cursor, static_cast<int>(s >> 16), static_cast<int>(e >> 16), v,
                                  octant.dirMinor, col.limit, SpanColour(source, v));
            }
            else
            {
                Cursor cursor(bitmap, col.Major());
                Vorb_WideTwoEdgeSpan(cursor, Vorb_Wrap32(s), Vorb_Wrap32(e), v, octant.dirMinor, col.limit,
                                     SpanColour(source, v));
            }
        }
    }

    // One span of rasterLongV at major position pos. In the body (edge false) the inner pixels take the
    // plain write; in the end zones every pixel with a positive edge value E (e stepping by dE) is
    // weighted by its edge weight as well.
    static void LongSpan(Vorb_Bitmap* bitmap, int64_t pos, int32_t top, int32_t bottom, bool edge, int32_t E,
                         int32_t dE, uint32_t c)
    {
        const int a = top >> 16;
        const int b = bottom >> 16;
        int last;
        int wA = 0, wA1 = 0, wB = 0, wB1 = 0;
        if (kQuality == 1)
        {
            if (b < a)
            {
                return;
            }
            last = b;
        }
        else if (kQuality == 2)
        {
            if (b <= a)
            {
                return;
            }
            last = b;
            wA = 255 - ((top & 0xffff) >> 8);
            wB = (bottom & 0xffff) >> 8;
        }
        else
        {
            if (b < a)
            {
                return;
            }
            const int k = (top & 0xffff) >> 11;
            const int j = 31 - ((bottom & 0xffff) >> 11);
            wA = g_Vorb_ubFilter[k + 32];
            wA1 = g_Vorb_ubFilter[k];
            wB = g_Vorb_ubFilter[j];
            wB1 = g_Vorb_ubFilter[j + 32];
            last = b >= a + 2 ? b + 1 : ((edge || b > a) ? a + 1 : a);
        }
        Cursor cursor(bitmap, static_cast<int>(pos >> 16));
        const int from = std::max(a, cursor.Lo());
        const int to = std::min(last, cursor.Hi());
        for (int q = from; q <= to; ++q)
        {
            int w = 256; // the plain write
            if (kQuality == 2)
            {
                w = q == a ? wA : (q == b ? wB : 256);
            }
            else if (kQuality == 4)
            {
                if (q == a)
                {
                    w = wA;
                }
                else if (q == a + 1)
                {
                    w = wA1;
                }
                else if (b >= a + 2 && q == b)
                {
                    w = wB;
                }
                else if (b >= a + 2 && q == b + 1)
                {
                    w = wB1;
                }
            }
            if (edge)
            {
                const int64_t e = int64_t(E) + int64_t(q - a) * dE;
                if (e <= 0)
                {
                    continue;
                }
                if (kQuality != 1)
                {
                    w = std::min(w, e >= 0x10000 ? 255 : static_cast<int>(e >> 8));
                }
            }
            if (w == 256)
            {
                cursor.Plain(q, c);
            }
            else
            {
                cursor.Weighted(q, c, static_cast<unsigned>(w));
            }
        }
    }
};

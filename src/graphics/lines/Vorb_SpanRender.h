#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/lines/Vorb_LinePixel.h"
#include "graphics/widelines/Vorb_WideSpan.h"

#include <cstdint>

// The colour of a cross-section in the colour style: the device colour itself. The pattern style has its
// own overload beside the pattern record.
inline uint32_t Vorb_StyleColour(const uint32_t& colour)
{
    return colour;
}

// The cross-section writers of the line rasterisers. A line is walked one whole pixel along its major axis;
// each step writes the pixels across it at the 16.16 minor position m, from pixel k = m >> 16 on. V
// renderers write down a column (x-major lines), H renderers along a row (y-major lines). Unclipped steps
// test nothing: the caller has kept the line away from the border. Clipped steps take the bounds in the
// order maximum major, maximum minor, minimum major, minimum minor (16.16; integer parts, inclusive).
template <bool Vertical, class Quality, class Style, class Access> struct Vorb_SpanRenderBase
{
    typedef Vorb_LinePixel<Access> Px;
    typedef typename Px::Addr_t Addr_t;
    typedef Access Access_t;
    static const bool kVertical = Vertical;
    static const int kQuality = Quality::kPixels;

    // One span of an anti-aliased wide line at the fixed-axis coordinate position, from spanStart to
    // spanEnd on the running axis (16.16), with two soft ends and the line's end edges given by the
    // distance value (at the unclipped start; startShift <= 0 when the start was moved to a clip edge),
    // its step per pixel and its limit. Pixels outside the bitmap are never written.
    static void RenderSpan2Edge(Vorb_Bitmap* bitmap, int position, int spanStart, int spanEnd, int distance,
                                int distanceStep, int distanceLimit, int startShift, Style colour)
    {
        Vorb_WideSpanCursor<Vertical, Access> cursor(bitmap, position >> 16);
        const int32_t v =
            Vorb_Wrap32(int64_t(distance) - Vorb_FixedTimes(int64_t(spanStart & 0xffff) + startShift,
                                                            Vorb_FixedToFloat(distanceStep)));
        Vorb_WideTwoEdgeSpan(cursor, spanStart, spanEnd, v, distanceStep, distanceLimit,
                             Vorb_WideSolidColour{static_cast<uint32_t>(colour)});
    }

    // The same span in the pattern style: every pixel takes the pattern entry at its own distance.
    static void RenderSpanPattern2Edge(Vorb_Bitmap* bitmap, int major, int first, int last, int distance,
                                       int dirMinor, int limit, int shift, Vorb_Line_patternStyle* style)
    {
        Vorb_WideSpanCursor<Vertical, Access> cursor(bitmap, major >> 16);
        const int32_t v = Vorb_Wrap32(int64_t(distance) - Vorb_FixedTimes(int64_t(first & 0xffff) + shift,
                                                                          Vorb_FixedToFloat(dirMinor)));
        Vorb_WideTwoEdgeSpan(cursor, first, last, v, dirMinor, limit, Vorb_WidePatternColour(style, v));
    }

    static Addr_t At(Vorb_Bitmap* bitmap, int major, int minor)
    {
        return Vertical ? Px::At(bitmap, major, minor) : Px::At(bitmap, minor, major);
    }

    static void Next(Addr_t& p, unsigned pitch)
    {
        if (Vertical)
        {
            Px::Down(p, pitch);
        }
        else
        {
            Px::Right(p);
        }
    }

    static void RenderCrossSection(Vorb_Bitmap* bitmap, int major, int minor, const Style& style)
    {
        const uint32_t colour = Vorb_StyleColour(style);
        Addr_t p = At(bitmap, major, minor >> 16);
        const unsigned pitch = bitmap->GetPitch();
        for (int i = 0; i < Quality::kPixels; ++i)
        {
            if (i != 0)
            {
                Next(p, pitch);
            }
            Quality::template Write<Px>(p, colour, minor, i);
        }
    }

    static void RenderCrossSection(Vorb_Bitmap* bitmap, int major, int minor, const Style& style,
                                   int maxMajor, int maxMinor, int minMajor, int minMinor)
    {
        const int k = minor >> 16;
        const int lowMinor = minMinor >> 16;
        const int highMinor = maxMinor >> 16;
        if (major < (minMajor >> 16) || major > (maxMajor >> 16) || k > highMinor)
        {
            return;
        }
        const uint32_t colour = Vorb_StyleColour(style);
        for (int i = 0; i < Quality::kPixels; ++i)
        {
            const int at = k + i;
            if (at >= lowMinor && at <= highMinor)
            {
                Quality::template Write<Px>(At(bitmap, major, at), colour, minor, i);
            }
        }
    }
};

// One pixel in the colour.
struct Vorb_SpanQualityPlain
{
    static const int kPixels = 1;
    template <class Px> static void Write(typename Px::Addr_t p, uint32_t colour, int, int)
    {
        Px::Plain(p, colour);
    }
};

// Two pixels splitting the coverage by the minor fraction f (1/256 pixel): 255 - f and f.
struct Vorb_SpanQualityAA
{
    static const int kPixels = 2;
    template <class Px> static void Write(typename Px::Addr_t p, uint32_t colour, int minor, int i)
    {
        const unsigned f = static_cast<unsigned>(minor >> 8) & 255u;
        Px::Weighted(p, colour, i == 0 ? 255u - f : f);
    }
};

// Four pixels from the footprint start, weighted by the Gaussian profile sampled at their distances from
// the point one pixel further plus p/32.
struct Vorb_SpanQualityHQ
{
    static const int kPixels = 4;
    template <class Px> static void Write(typename Px::Addr_t p, uint32_t colour, int minor, int i)
    {
        const unsigned f = static_cast<unsigned>(minor >> 11) & 31u;
        static const int kBase[4] = {32, 0, 32, 64};
        static const int kSign[4] = {1, 1, -1, -1};
        Px::Weighted(p, colour, g_Vorb_ubFilter[kBase[i] + kSign[i] * static_cast<int>(f)]);
    }
};

// The six renderers; each takes the pixel value type, the pixel address type, the style and the format's
// pixel access type.
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_VSpanRender : Vorb_SpanRenderBase<true, Vorb_SpanQualityPlain, Style, Access>
{
};
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_HSpanRender : Vorb_SpanRenderBase<false, Vorb_SpanQualityPlain, Style, Access>
{
};
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_VSpanRender_AA : Vorb_SpanRenderBase<true, Vorb_SpanQualityAA, Style, Access>
{
};
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_HSpanRender_AA : Vorb_SpanRenderBase<false, Vorb_SpanQualityAA, Style, Access>
{
};
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_VSpanRender_HQAA : Vorb_SpanRenderBase<true, Vorb_SpanQualityHQ, Style, Access>
{
};
template <class Pixel, class Addr, class Style, class Access>
struct Vorb_HSpanRender_HQAA : Vorb_SpanRenderBase<false, Vorb_SpanQualityHQ, Style, Access>
{
};

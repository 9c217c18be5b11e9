// The solid-colour wide-line rasterisers: long spans with end zones, short spans measured against both
// ends, the two-edge span and the clipping rasteriser, through the set-ups of every drawable format.

#include "WideLineTestHelpers.h"

#include "graphics/widelines/Vorb_WideLineSetUp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <utility>

using linetest::Canvas;
using widetest::Draw;
using widetest::Wide;
typedef linetest::Tables Vorb_WideLineRaster_;

namespace
{
typedef Draw<Vorb_PixelA8_Access> A8;
typedef std::map<std::pair<unsigned, unsigned>, uint32_t> Pixels;

// Every pixel that differs from fill, by (x, y).
Pixels Changed(Canvas& canvas, uint32_t fill)
{
    Pixels out;
    for (unsigned y = 0; y < canvas->GetHeight(); ++y)
    {
        for (unsigned x = 0; x < canvas->GetWidth(); ++x)
        {
            if (canvas.At(x, y) != fill)
            {
                out[{x, y}] = canvas.At(x, y);
            }
        }
    }
    return out;
}

Pixels Column(unsigned x, unsigned y0, std::initializer_list<uint32_t> values)
{
    Pixels out;
    unsigned y = y0;
    for (uint32_t v : values)
    {
        out[{x, y++}] = v;
    }
    return out;
}

Pixels Join(std::initializer_list<Pixels> parts)
{
    Pixels out;
    for (const Pixels& p : parts)
    {
        out.insert(p.begin(), p.end());
    }
    return out;
}

// The records that the walker passes for a line, taken by a recording rasteriser.
struct Records
{
    rasterData raster;
    octantData octant;
};
Records g_records;

template <class Style>
void Keep(Vorb_Bitmap*, const Style&, const rasterData& raster, const octantData& octant, const unsigned&)
{
    g_records.raster = raster;
    g_records.octant = octant;
}

template <class Renderer>
Records Walked(float x1, float y1, float x2, float y2, float width, unsigned flags, bool onEdge,
               Vorb_Bitmap* bitmap)
{
    Vorb_WideLineSetUp line;
    const Vorb_Vector2 a = {x1, y1};
    const Vorb_Vector2 b = {x2, y2};
    EXPECT_TRUE(Vorb_SetUpWideLine(onEdge, bitmap, a, b, width, width, flags, line));
    const uint32_t colour = 0;
    Vorb_Linedraw_Octant<uint32_t, Renderer>::WideLineInner(
        bitmap, line.octant, line.slope, colour, line.width, line.widthRatio, flags, &Keep<uint32_t>);
    return g_records;
}
} // namespace

// The long-span rasteriser on the line (10,10)-(14,13) of width 2: the plain pixel set, and the
// anti-aliased weights of the end zones and the body (A8 colour 255 over 0: weight w gives floor(255w/256),
// a plain write 255).
TEST_F(Vorb_WideLineRaster_, LongSpansWithEndZones)
{
    Canvas plain(VORB_TYPE_A8, 24, 24, 0);
    Wide(&A8::WideLineClipped, plain, 10, 10, 14, 13, 255, 2, 2, 0x100000);
    const Pixels plainPixels = Join({Column(10, 10, {255, 255}), Column(11, 10, {255, 255, 255}),
                                     Column(12, 10, {255, 255, 255, 255}), Column(13, 11, {255, 255, 255}),
                                     Column(14, 12, {255, 255, 255}), Column(15, 13, {255})});
    EXPECT_EQ(Changed(plain, 0), plainPixels);

    Canvas aa(VORB_TYPE_A8, 24, 24, 0);
    Wide(&A8::WideLineClipped, aa, 10, 10, 14, 13, 255, 2, 2, 0x110000);
    const Pixels aaPixels =
        Join({Column(10, 11, {152}), Column(11, 10, {203, 254, 126}), Column(12, 10, {62, 255, 255, 62}),
              Column(13, 11, {126, 255, 254}), Column(14, 12, {190, 254, 101}), Column(15, 13, {50})});
    EXPECT_EQ(Changed(aa, 0), aaPixels);

    // Column 10 row 10 lies in the start zone with an edge weight of 0: it is still written, which RGB32
    // shows by clearing the top byte.
    Canvas rgb32(VORB_TYPE_RGB32, 24, 24, 0xFF000000);
    Wide(&Draw<Vorb_PixelRGB32_Access>::WideLineClipped, rgb32, 10, 10, 14, 13, 0x00FFFFFF, 2, 2, 0x110000);
    EXPECT_EQ(rgb32.At(10, 10), 0u);
    EXPECT_EQ(rgb32.At(10, 9), 0xFF000000u);
}

// One body span from 10.25 to 13.75 in each quality, vertical and horizontal.
TEST_F(Vorb_WideLineRaster_, BodySpanByQuality)
{
    rasterData raster = {};
    raster.majorBegin = 0;
    raster.startZoneEnd = -65536; // no start zone
    raster.endZoneBegin = 65536;  // one body position
    raster.majorEnd = 65536;
    raster.centreMinor = 12 * 65536;
    raster.halfSpan = 7 * 65536 / 4;
    octantData octant = {};
    octant.dirMajor = 65536;
    const unsigned flags = 0;
    const uint32_t colour = 255;
    typedef Vorb_PixelA8_Access A;
    typedef void (*Raster)(Vorb_Bitmap*, const uint32_t&, const rasterData&, const octantData&,
                           const unsigned&);
    struct Case
    {
        Raster vertical;
        Raster horizontal;
        std::initializer_list<uint32_t> values; // rows or columns 10 on
    };
    const Case cases[] = {
        {&Vorb_Linedraw_Octant<uint32_t, Vorb_VSpanRender<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         &Vorb_Linedraw_Octant<uint32_t, Vorb_HSpanRender<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         {255, 255, 255, 255}},
        {&Vorb_Linedraw_Octant<uint32_t, Vorb_VSpanRender_AA<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         &Vorb_Linedraw_Octant<uint32_t, Vorb_HSpanRender_AA<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         {190, 255, 255, 191}},
        {&Vorb_Linedraw_Octant<uint32_t, Vorb_VSpanRender_HQAA<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         &Vorb_Linedraw_Octant<uint32_t, Vorb_HSpanRender_HQAA<uint8_t, uint8_t*, uint32_t, A>>::rasterLongV,
         {52, 238, 255, 242, 56}},
    };
    for (const Case& c : cases)
    {
        Canvas v(VORB_TYPE_A8, 20, 20, 0);
        c.vertical(v.Get(), colour, raster, octant, flags);
        Canvas h(VORB_TYPE_A8, 20, 20, 0);
        c.horizontal(h.Get(), colour, raster, octant, flags);
        Pixels vertical, horizontal;
        unsigned i = 10;
        for (uint32_t value : c.values)
        {
            vertical[{0, i}] = value;
            horizontal[{i, 0}] = value;
            ++i;
        }
        EXPECT_EQ(Changed(v, 0), vertical);
        EXPECT_EQ(Changed(h, 0), horizontal);
    }
}

// The anti-aliased body writes its inner pixels with the plain write: A1 sets exactly those, and a
// translucent ARGB32 colour lands there unblended while every other pixel blends.
TEST_F(Vorb_WideLineRaster_, InnerBodyPixelsArePlainWrites)
{
    const uint32_t translucent = 0x80FF4000;
    for (unsigned quality : {0x10000u, 0x20000u})
    {
        SCOPED_TRACE(quality);
        const float lines[2][4] = {{6, 8, 40, 17}, {9, 5, 14, 40}};
        for (const float* line : lines)
        {
            Canvas a8(VORB_TYPE_A8, 48, 48, 0);
            Wide(&A8::WideLineClipped, a8, line[0], line[1], line[2], line[3], 255, 6, 6, 0x100000 | quality);
            Canvas a1(VORB_TYPE_A1, 48, 48, 0);
            Wide(&Draw<Vorb_PixelA1_Access>::WideLineClipped, a1, line[0], line[1], line[2], line[3], 1, 6, 6,
                 0x100000 | quality);
            Canvas argb(VORB_TYPE_ARGB32, 48, 48, 0xFF0000FF);
            Wide(&Draw<Vorb_PixelARGB32_Access>::WideLineClipped, argb, line[0], line[1], line[2], line[3],
                 translucent, 6, 6, 0x100000 | quality);
            unsigned inner = 0;
            for (unsigned y = 0; y < 48; ++y)
            {
                for (unsigned x = 0; x < 48; ++x)
                {
                    const bool plainWrite = a8.At(x, y) == 255;
                    inner += plainWrite ? 1 : 0;
                    EXPECT_EQ(a1.At(x, y) == 1, plainWrite) << x << "," << y;
                    EXPECT_EQ(argb.At(x, y) == translucent, plainWrite) << x << "," << y;
                    if (a8.At(x, y) == 0)
                    {
                        EXPECT_EQ(argb.At(x, y), 0xFF0000FFu) << x << "," << y;
                    }
                }
            }
            EXPECT_GT(inner, 100u);
        }
    }
}

// The short-span rasteriser (width above length) and the clipping rasteriser on the line (10.5,20.5) to
// (12.5,20.5) of width 4 in A8: the plain span keeps both edge pixels, the anti-aliased span leaves out
// the pixel holding a whole-pixel bottom and ramps over the line's length.
TEST_F(Vorb_WideLineRaster_, ShortAndClippedSpans)
{
    Canvas plain(VORB_TYPE_A8, 48, 48, 0);
    Wide(&A8::WideLineClipped, plain, 10.5f, 20.5f, 12.5f, 20.5f, 255, 4, 4, 0x100000);
    const std::initializer_list<uint32_t> full = {255, 255, 255, 255, 255};
    EXPECT_EQ(Changed(plain, 0), Join({Column(11, 19, full), Column(12, 19, full), Column(13, 19, full)}));

    Canvas aa(VORB_TYPE_A8, 48, 48, 0);
    Wide(&A8::WideLineClipped, aa, 10.5f, 20.5f, 12.5f, 20.5f, 255, 4, 4, 0x110000);
    EXPECT_EQ(Changed(aa, 0),
              Join({Column(11, 19, {127, 127, 127, 127}), Column(12, 19, {254, 254, 254, 254}),
                    Column(13, 19, {127, 127, 127, 127})}));

    // The same line cut by two clip rectangles; WideLineOnEdge loses half a pixel of width, hence 4.5.
    struct Case
    {
        unsigned flags;
        unsigned x1, y1, x2, y2;
        Pixels expected;
    };
    const Case cases[] = {
        {0, 0, 0, 11, 21, Column(11, 19, {255, 255, 255})},
        {0x10000, 0, 0, 11, 21, Column(11, 19, {127, 127, 127})},
        {0, 12, 21, 40, 40, Join({Column(12, 21, {255, 255, 255}), Column(13, 21, {255, 255, 255})})},
        {0x10000, 12, 21, 40, 40, Join({Column(12, 21, {254, 254}), Column(13, 21, {127, 127})})},
        {0x40020000, 12, 21, 40, 40, Join({Column(12, 21, {254, 254}), Column(13, 21, {127, 127})})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Canvas cut(VORB_TYPE_A8, 48, 48, 0);
        cut->SetCliprect(c.x1, c.y1, c.x2, c.y2);
        Wide(&A8::WideLineOnEdge, cut, 10.5f, 20.5f, 12.5f, 20.5f, 255, 4.5f, 4.5f, c.flags);
        EXPECT_EQ(Changed(cut, 0), c.expected);
    }
}

// The two-edge span in RGB565 (white over black): the distance ramp gives the weights 32, 96, 160 and
// 224, the end fraction 64; cut to start at a clip edge with a start shift, it continues the same ramp.
TEST_F(Vorb_WideLineRaster_, TwoEdgeSpanRamp)
{
    typedef Vorb_VSpanRender_AA<uint16_t, uint16_t*, uint16_t, Vorb_PixelRGB565_Access> V;
    typedef Vorb_HSpanRender_AA<uint16_t, uint16_t*, uint16_t, Vorb_PixelRGB565_Access> H;
    const uint32_t ramp[] = {0x18E3, 0x5AEB, 0x9CF3, 0xDEFB, 0x39E7};

    Canvas v(VORB_TYPE_RGB565, 8, 8, 0);
    V::RenderSpan2Edge(v.Get(), 3 << 16, 0, 0x44000, 0x2000, 0x4000, 10 << 16, 0, 0xFFFF);
    Canvas h(VORB_TYPE_RGB565, 8, 8, 0);
    H::RenderSpan2Edge(h.Get(), 3 << 16, 0, 0x44000, 0x2000, 0x4000, 10 << 16, 0, 0xFFFF);
    Canvas cut(VORB_TYPE_RGB565, 8, 8, 0);
    V::RenderSpan2Edge(cut.Get(), 3 << 16, 2 << 16, 0x44000, 0x2000, 0x4000, 10 << 16, -(2 << 16), 0xFFFF);
    Pixels vertical, horizontal, shifted;
    for (unsigned i = 0; i < 5; ++i)
    {
        vertical[{3, i}] = ramp[i];
        horizontal[{i, 3}] = ramp[i];
        if (i >= 2)
        {
            shifted[{3, i}] = ramp[i];
        }
    }
    EXPECT_EQ(Changed(v, 0), vertical);
    EXPECT_EQ(Changed(h, 0), horizontal);
    EXPECT_EQ(Changed(cut, 0), shifted);

    // The example span: 2.25 to 5.5 at distance 0.75 stepping by 0.5 up to 3.0.
    Canvas example(VORB_TYPE_RGB565, 8, 8, 0);
    V::RenderSpan2Edge(example.Get(), 5 << 16, 0x24000, 0x58000, 0xC000, 0x8000, 3 << 16, 0, 0xFFFF);
    const uint32_t row2 = (19u << 11) | (39u << 5) | 19u;
    const uint32_t row5 = (15u << 11) | (31u << 5) | 15u;
    EXPECT_EQ(Changed(example, 0), Column(5, 2, {row2, 0xFFFF, 0xFFFF, row5}));

    // Within one pixel nothing; an end on a whole boundary leaves its pixel; a distance of exactly 0 or
    // above the limit leaves the pixel, exactly the limit mixes at weight 0.
    Canvas none(VORB_TYPE_RGB565, 8, 8, 0);
    V::RenderSpan2Edge(none.Get(), 1 << 16, 0x24000, 0x2F000, 0x8000, 0, 3 << 16, 0, 0xFFFF);
    V::RenderSpan2Edge(none.Get(), 2 << 16, 0x20000, 0x30000, 0, 0, 3 << 16, 0, 0xFFFF);
    V::RenderSpan2Edge(none.Get(), 3 << 16, 0x20000, 0x30000, 0x30001, 0, 3 << 16, 0, 0xFFFF);
    EXPECT_EQ(none.CountChanged(0), 0u);
    Canvas limit(VORB_TYPE_RGB555, 8, 8, 0x8000);
    Vorb_VSpanRender_AA<uint16_t, uint16_t*, uint16_t, Vorb_PixelRGB555_Access>::RenderSpan2Edge(
        limit.Get(), 1 << 16, 0x20000, 0x40000, 3 << 16, 0, 3 << 16, 0, 0x7FFF);
    EXPECT_EQ(Changed(limit, 0x8000), Column(1, 2, {0, 0})) << "weight 0 writes, clearing bit 15";
}

// The high-quality short and clipping rasterisers draw exactly what the anti-aliased ones draw from the
// same records.
TEST_F(Vorb_WideLineRaster_, HighQualityEqualsAntiAliasedOnTheSameRecords)
{
    typedef Vorb_PixelARGB32_Access A;
    typedef Vorb_Linedraw_Octant<uint32_t, Vorb_HSpanRender_AA<uint32_t, uint32_t*, uint32_t, A>> AA;
    typedef Vorb_Linedraw_Octant<uint32_t, Vorb_HSpanRender_HQAA<uint32_t, uint32_t*, uint32_t, A>> HQ;
    Canvas clip(VORB_TYPE_ARGB32, 40, 40, 0);
    clip->SetCliprect(3, 4, 30, 26);
    const Records wide = Walked<Vorb_HSpanRender_AA<uint32_t, uint32_t*, uint32_t, A>>(
        12.3f, 6.2f, 16.1f, 14.7f, 11, 0x10000, true, clip.Get());
    const Records shortLine = Walked<Vorb_HSpanRender_AA<uint32_t, uint32_t*, uint32_t, A>>(
        12.3f, 6.2f, 16.1f, 14.7f, 11, 0x10000, false, clip.Get());
    const uint32_t colour = 0xC0FF8040;
    const unsigned flags = 0x10000;
    Canvas aa(VORB_TYPE_ARGB32, 40, 40, 0x80808080);
    Canvas hq(VORB_TYPE_ARGB32, 40, 40, 0x80808080);
    AA::rasterShortClip(aa.Get(), colour, wide.raster, wide.octant, flags);
    HQ::rasterShortClip(hq.Get(), colour, wide.raster, wide.octant, flags);
    AA::rasterShort(aa.Get(), colour, shortLine.raster, shortLine.octant, flags);
    HQ::rasterShort(hq.Get(), colour, shortLine.raster, shortLine.octant, flags);
    EXPECT_GT(aa.CountChanged(0x80808080), 50u);
    EXPECT_TRUE(widetest::SameIn(aa, hq, 0, 0, 39, 39));
}

// The line (40,10)-(20,30) is drawn the same from either end.
TEST_F(Vorb_WideLineRaster_, EndPointsSwappedDrawTheSame)
{
    for (unsigned flags : {0x100000u, 0x110000u, 0x120000u, 0u, 0x10000u, 0x20000u})
    {
        SCOPED_TRACE(flags);
        const bool onEdge = (flags & 0x100000u) == 0;
        Canvas forward(VORB_TYPE_A8, 48, 48, 0);
        Canvas backward(VORB_TYPE_A8, 48, 48, 0);
        const widetest::WideFn fn = onEdge ? &A8::WideLineOnEdge : &A8::WideLineClipped;
        Wide(fn, forward, 40, 10, 20, 30, 255, 5, 5, flags);
        Wide(fn, backward, 20, 30, 40, 10, 255, 5, 5, flags);
        EXPECT_GT(forward.CountChanged(0), 80u);
        EXPECT_TRUE(widetest::SameIn(forward, backward, 0, 0, 47, 47));
    }
}

// Cut at a clip rectangle, the entry-clipped path draws exactly the uncut line's pixels inside it and
// nothing outside, in every format and quality.
TEST_F(Vorb_WideLineRaster_, ClipRectangleRestrictsTheUncutLine)
{
    struct Line
    {
        float x1, y1, x2, y2, w1, w2;
    };
    const Line lines[] = {
        {2.3f, 4.6f, 37.2f, 21.9f, 7, 7},    {30.4f, 1.7f, 8.2f, 38.1f, 6, 6},
        {5.5f, 20.25f, 35.5f, 20.25f, 9, 9}, {19.6f, 3.1f, 21.4f, 36.8f, 5, 5},
        {4.2f, 35.3f, 36.9f, 6.6f, 3, 11},   {20.2f, 19.8f, 23.1f, 21.3f, 14, 14},
    };
    for (const Line& l : lines)
    {
        SCOPED_TRACE(l.x1);
        widetest::ExpectClipRestricts(
            20, [&](const widetest::Format& format, Canvas& canvas, unsigned flags)
            { Wide(format.onEdge, canvas, l.x1, l.y1, l.x2, l.y2, format.colour, l.w1, l.w2, flags); });
    }
}

// With anti-aliasing an A1 entry-clipped line draws nothing, and so does a plain-colour short line that the
// caller clipped.
TEST_F(Vorb_WideLineRaster_, A1AntiAliasedOnEdgeDrawsNothing)
{
    typedef Draw<Vorb_PixelA1_Access> A1;
    for (unsigned quality : {0x10000u, 0x20000u})
    {
        Canvas edge(VORB_TYPE_A1, 40, 40, 0);
        Wide(&A1::WideLineOnEdge, edge, 5, 5, 35, 20, 1, 8, 8, quality | 0x45000000);
        EXPECT_EQ(edge.CountChanged(0), 0u);
        Canvas wideShort(VORB_TYPE_A1, 40, 40, 0);
        Wide(&A1::WideLineClipped, wideShort, 15, 15, 18, 16, 1, 10, 10, quality | 0x100000);
        EXPECT_EQ(wideShort.CountChanged(0), 0u);
    }
    Canvas plain(VORB_TYPE_A1, 40, 40, 0);
    Wide(&A1::WideLineOnEdge, plain, 5, 5, 35, 20, 1, 8, 8, 0x45000000);
    EXPECT_GT(plain.CountChanged(0), 150u);
}

// A caller whose promise is wrong: lines reaching past every border of the bitmap write only what lies
// inside it, the same pixels as on a larger bitmap that holds the whole line.
TEST_F(Vorb_WideLineRaster_, CallerClippedLinesStayInsideTheBitmap)
{
    struct Line
    {
        float x1, y1, x2, y2, w;
    };
    const Line lines[] = {
        {-6.3f, 5.2f, 30.7f, 12.9f, 7}, {3.1f, -8.4f, 9.6f, 31.2f, 6},  {10.2f, 12.1f, 12.4f, 13.3f, 30},
        {20.5f, 4.5f, 28.5f, 4.5f, 16}, {1.2f, 22.7f, 25.6f, 18.1f, 9},
    };
    const unsigned pad = 16;
    for (unsigned f = 0; f < widetest::kFormatCount; ++f)
    {
        const widetest::Format& format = widetest::Formats()[f];
        SCOPED_TRACE(format.name);
        for (unsigned flags : {0x100000u, 0x110000u, 0x120000u, 0x1100000u})
        {
            SCOPED_TRACE(flags);
            for (const Line& l : lines)
            {
                SCOPED_TRACE(l.x1);
                Canvas small(format.type, 24, 24, format.background);
                Wide(format.clipped, small, l.x1, l.y1, l.x2, l.y2, format.colour, l.w, l.w, flags);
                Canvas large(format.type, 24 + 2 * pad, 24 + 2 * pad, format.background);
                Wide(format.clipped, large, l.x1 + pad, l.y1 + pad, l.x2 + pad, l.y2 + pad, format.colour,
                     l.w, l.w, flags);
                EXPECT_TRUE(small.GuardsIntact());
                EXPECT_TRUE(widetest::SameIn(small, large, 0, 0, 23, 23, pad, pad));
            }
        }
    }
}

// Widths and positions whose 16.16 form cannot be held draw nothing, on both paths.
TEST_F(Vorb_WideLineRaster_, UnrepresentableValuesDrawNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[][6] = {
        {5, 5, 30, 20, nan, 4},   {5, 5, 30, 20, 4, inf},     {5, 5, 30, 20, 1e6f, 1e6f},
        {5, 5, 30, 20, 4, -1e6f}, {-40000, 5, 30, 20, 4, 4},  {5, 5, 30, 33000, 4, 4},
        {5, nan, 30, 20, 4, 4},   {-3e9f, 5, 3e9f, 20, 4, 4},
    };
    for (const float* c : cases)
    {
        for (unsigned flags : {0x100000u, 0x110000u, 0x45020000u})
        {
            Canvas canvas(VORB_TYPE_RGB565, 40, 40, 0);
            const widetest::WideFn fn = (flags & 0x100000u) != 0
                                            ? &Draw<Vorb_PixelRGB565_Access>::WideLineClipped
                                            : &Draw<Vorb_PixelRGB565_Access>::WideLineOnEdge;
            Wide(fn, canvas, c[0], c[1], c[2], c[3], 0xFFFF, c[4], c[5], flags);
            EXPECT_EQ(canvas.CountChanged(0), 0u) << c[0] << " " << c[4] << " " << flags;
        }
    }
}

// The set-ups instantiated with each format's own pixel, pointer and access types draw what the bitmaps'
// line entries draw.
TEST_F(Vorb_WideLineRaster_, InstancesOverTheFormatsOwnTypes)
{
    typedef Vorb_Linedraw<unsigned short, unsigned short*, Vorb_PixelRGB565_Access, false> Rgb565;
    typedef Vorb_Linedraw<unsigned int, unsigned int*, Vorb_PixelARGB32_Access, true> Argb32;
    typedef Vorb_Linedraw<unsigned char, Vorb_OffsetA1, Vorb_PixelA1_Access, false> A1;
    struct Case
    {
        unsigned type;
        widetest::WideFn own;
        widetest::WideFn entry;
        uint32_t colour;
    };
    const Case cases[] = {
        {VORB_TYPE_RGB565, &Rgb565::WideLineOnEdge, &Draw<Vorb_PixelRGB565_Access>::WideLineOnEdge, 0xF81F},
        {VORB_TYPE_ARGB32, &Argb32::WideLineClipped, &Draw<Vorb_PixelARGB32_Access>::WideLineClipped,
         0xC0FF8000},
        {VORB_TYPE_A1, &A1::WideLineClipped, &Draw<Vorb_PixelA1_Access>::WideLineClipped, 1},
    };
    for (const Case& c : cases)
    {
        for (unsigned flags : {0x100000u, 0x110000u})
        {
            Canvas own(c.type, 40, 40, 0);
            Wide(c.own, own, 6.5f, 7.25f, 31.5f, 30.75f, c.colour, 6, 4, flags);
            Canvas entry(c.type, 40, 40, 0);
            Wide(c.entry, entry, 6.5f, 7.25f, 31.5f, 30.75f, c.colour, 6, 4, flags);
            EXPECT_GT(own.CountChanged(0), 60u);
            EXPECT_TRUE(widetest::SameIn(own, entry, 0, 0, 39, 39));
        }
    }
}

// Random lines, sensible or not, on both paths and in every quality: no write outside the bitmap, and on
// the entry-clipped path none outside the clip rectangle.
TEST_F(Vorb_WideLineRaster_, RandomLinesStayInBounds)
{
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi)
    {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const unsigned qualities[] = {0u, 0x10000u, 0x20000u, 0x1000000u, 0x5010000u, 0x40020000u};
    for (unsigned f = 0; f < widetest::kFormatCount; ++f)
    {
        const widetest::Format& format = widetest::Formats()[f];
        SCOPED_TRACE(format.name);
        for (int i = 0; i < 300; ++i)
        {
            const float range = i % 3 == 0 ? 40000.0f : 30.0f;
            const float x1 = next(-range, range), y1 = next(-range, range);
            const float x2 = i % 5 == 0 ? x1 : next(-range, range), y2 = next(-range, range);
            const float w1 = next(-3.0f, i % 7 == 0 ? 2000.0f : 20.0f), w2 = next(-3.0f, 20.0f);
            const unsigned flags = qualities[i % 6];
            Canvas clipped(format.type, 24, 20, format.background);
            Wide(format.clipped, clipped, x1, y1, x2, y2, format.colour, w1, w2, flags | 0x100000);
            EXPECT_TRUE(clipped.GuardsIntact());
            Canvas edge(format.type, 24, 20, format.background);
            edge->SetCliprect(3, 2, 17, 15);
            Wide(format.onEdge, edge, x1, y1, x2, y2, format.colour, w1, w2, flags | 0x45000000);
            EXPECT_TRUE(edge.GuardsIntact());
            EXPECT_TRUE(edge.UnchangedOutside(format.background, 3, 2, 17, 15)) << i;
        }
    }
}

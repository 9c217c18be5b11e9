#include "LineTestHelpers.h"
#include "../TestBitmap.h"

#include "graphics/core/Vorb_RenderState.h"
#include "graphics/lines/Vorb_LineEntry.h"
#include "graphics/lines/Vorb_Pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

using linetest::Canvas;
using linetest::SameIn;
typedef linetest::Tables Vorb_LineEntry_;

namespace
{
template <class Access> using Draw = typename Vorb_LineEntryOf<Access>::Draw;
typedef Draw<Vorb_PixelRGB565_Access> Rgb565;

const unsigned kTypes[] = {VORB_TYPE_A1,    VORB_TYPE_A8,     VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444,
                           VORB_TYPE_RGB32, VORB_TYPE_RGB555, VORB_TYPE_RGB565};

void Line(Canvas& canvas, float x1, float y1, float x2, float y2, uint32_t colour, unsigned flags,
          float width1, float width2)
{
    const Vorb_Vector2 a = {x1, y1};
    const Vorb_Vector2 b = {x2, y2};
    canvas->DrawLine(a, b, colour, flags, width1, width2);
}
} // namespace

// Without 0x10000 widths become x.5; a wider end under 3 pixels gets 0x1000000 and loses its caps; up to 1
// the line is thin unless patterned.
TEST_F(Vorb_LineEntry_, WidthsAndTheThinPath)
{
    struct Case
    {
        unsigned flags;
        float width;
        float normalised;
        bool thin;
        bool narrow;
        bool capsKept;
    };
    const Case cases[] = {
        {0x3, 1.0f, 0.5f, true, true, false},        {0x3, 2.0f, 1.5f, false, true, false},
        {0x3, 2.5f, 1.5f, false, true, false},       {0x3, 3.0f, 2.5f, false, true, false},
        {0x3, 4.0f, 3.5f, false, false, true},       {0x10003, 0.3f, 1.0f, true, true, false},
        {0x10003, 1.0f, 1.0f, true, true, false},    {0x10003, 1.01f, 1.01f, false, true, false},
        {0x10003, 3.0f, 3.0f, false, false, true},   {0x8000003, 1.0f, 0.5f, false, true, false},
        {0x8010003, 0.5f, 1.0f, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.flags);
        unsigned flags = c.flags;
        float w1 = c.width;
        float w2 = c.width;
        float m = 0.0f;
        EXPECT_EQ(Rgb565::NormaliseWidths(flags, w1, w2, m), c.thin);
        // Widths under 1 become 1 for the line code.
        const float expected = c.normalised < 1.0f ? 1.0f : c.normalised;
        EXPECT_FLOAT_EQ(w1, expected);
        EXPECT_FLOAT_EQ(w2, expected);
        EXPECT_FLOAT_EQ(m, expected);
        EXPECT_EQ((flags & 0x1000000u) != 0, c.narrow);
        EXPECT_EQ(flags & 3u, c.capsKept ? 3u : 0u);
        EXPECT_EQ(flags & ~0x1000003u, c.flags & ~3u) << "no other bit changes";
    }
    // Rounding: a half rounds down.
    for (float w : {2.5f, 3.0f, 3.49f})
    {
        unsigned flags = 0;
        float w1 = w, w2 = 6.6f, m = 0.0f;
        Rgb565::NormaliseWidths(flags, w1, w2, m);
        EXPECT_FLOAT_EQ(w1, w < 2.6f ? 1.5f : 2.5f) << w;
        EXPECT_FLOAT_EQ(w2, 6.5f);
        EXPECT_FLOAT_EQ(m, 6.5f);
    }
}

// The graphics wrapper's anti-aliased line of width 1 draws the thin line; the plain line of width 1 too.
TEST_F(Vorb_LineEntry_, ThinLinesThroughTheEntry)
{
    Canvas direct(VORB_TYPE_RGB565, 16, 12, 0);
    const Vorb_Vector2 a = {2.0f, 5.25f};
    const Vorb_Vector2 b = {10.0f, 5.25f};
    Rgb565::ThinLineClipped(direct.Get(), a, b, 0xFFFF, 0x10000, 15.0f, 11.0f, 0.0f, 0.0f, 0);
    for (unsigned flags : {0x10000u, 0x10001u})
    {
        Canvas entry(VORB_TYPE_RGB565, 16, 12, 0);
        Line(entry, 2.0f, 5.25f, 10.0f, 5.25f, 0xFFFF, flags, 1.0f, 0.0f);
        EXPECT_TRUE(SameIn(entry, direct, 0, 0, 15, 11));
    }
    Canvas plain(VORB_TYPE_RGB565, 16, 12, 0);
    Line(plain, 2.0f, 5.25f, 10.0f, 5.25f, 0xFFFF, 0x3, 1.0f, 1.0f);
    EXPECT_EQ(plain.CountChanged(0), 9u) << "no caps on a thin line";
    EXPECT_EQ(plain.At(2, 5), 0xFFFFu);
}

// Caps are dots of half the width at the ends as given, drawn only from a wider end of 3 pixels on.
TEST_F(Vorb_LineEntry_, CapsFromThreePixels)
{
    struct Case
    {
        float width;
        unsigned flags;
        bool cap;
    };
    const Case cases[] = {{4.0f, 0x1, true},  {4.0f, 0x2, false},    {3.0f, 0x3, false},
                          {2.0f, 0x3, false}, {3.0f, 0x10001, true}, {2.9f, 0x10001, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.flags);
        // The pixel one behind the start lies inside the start cap only.
        Canvas canvas(VORB_TYPE_A8, 40, 20, 0);
        Line(canvas, 10.0f, 10.0f, 30.0f, 10.0f, 0xFF, c.flags, c.width, c.width);
        EXPECT_EQ(canvas.At(9, 10) != 0, c.cap);
        Canvas dot(VORB_TYPE_A8, 40, 20, 0);
        dot->DrawDot(10.0f, 10.0f, 0.5f * c.width, 0xFF, c.flags & 0xF0000);
        if (c.cap)
        {
            EXPECT_TRUE(SameIn(canvas, dot, 0, 0, 9, 19));
        }
    }
    // A zero-length capped line draws its dot twice: a translucent colour shows it.
    Canvas twice(VORB_TYPE_ARGB32, 20, 20, 0xFF000000);
    Line(twice, 8.0f, 8.0f, 8.0f, 8.0f, 0x80FF0000, 0x10003, 5.0f, 5.0f);
    Canvas dots(VORB_TYPE_ARGB32, 20, 20, 0xFF000000);
    dots->DrawDot(8.0f, 8.0f, 2.5f, 0x80FF0000, 0x10000);
    EXPECT_NE(twice.At(8, 8), dots.At(8, 8));
    dots->DrawDot(8.0f, 8.0f, 2.5f, 0x80FF0000, 0x10000);
    EXPECT_TRUE(SameIn(twice, dots, 0, 0, 19, 19));

    // A capped line cut by the clip rectangle keeps its cap at the given end.
    Canvas cut(VORB_TYPE_A8, 40, 20, 0);
    cut->SetCliprect(8, 0, 39, 19);
    Line(cut, 10.0f, 10.0f, 60.0f, 10.0f, 0xFF, 0x1, 4.0f, 4.0f);
    EXPECT_NE(cut.At(9, 10), 0u);
}

// Lines of every format and quality crossing the clip rectangle change nothing outside it; caller-clipped
// thin lines along the bitmap's edges stay inside the bitmap.
TEST_F(Vorb_LineEntry_, LinesCrossingTheBorderStayInside)
{
    const float lines[][4] = {{-5.0f, 3.0f, 30.0f, 12.0f}, {10.0f, -4.0f, 11.5f, 40.0f},
                              {2.0f, 2.0f, 18.0f, 18.0f},  {20.7f, 0.2f, 0.1f, 20.9f},
                              {5.0f, 15.0f, 15.0f, 15.0f}, {15.0f, 5.0f, 15.0f, 15.0f},
                              {4.6f, 4.6f, 4.6f, 4.6f}};
    const unsigned qualities[] = {0u, 0x10000u, 0x20000u, 0x30000u};
    for (unsigned type : kTypes)
    {
        SCOPED_TRACE(type);
        for (const float* l : lines)
        {
            SCOPED_TRACE(l[0]);
            SCOPED_TRACE(l[1]);
            for (unsigned quality : qualities)
            {
                for (float width : {1.0f, 5.0f})
                {
                    Canvas inner(type, 21, 21, 0);
                    inner->SetCliprect(5, 5, 15, 15);
                    Line(inner, l[0], l[1], l[2], l[3], 0xFFFFFFFF, quality | 0x3, width, width);
                    EXPECT_TRUE(inner.UnchangedOutside(0, 5, 5, 15, 15)) << quality << " w " << width;
                    EXPECT_TRUE(inner.GuardsIntact());
                }
            }
        }
        const float edges[][4] = {{0.0f, 0.0f, 20.0f, 0.0f},  {0.0f, 20.0f, 20.0f, 20.0f},
                                  {0.0f, 0.0f, 0.0f, 20.0f},  {20.0f, 0.0f, 20.0f, 20.0f},
                                  {0.0f, 0.0f, 20.0f, 20.0f}, {20.0f, 0.0f, 0.0f, 20.0f}};
        for (const float* l : edges)
        {
            for (unsigned quality : qualities)
            {
                Canvas canvas(type, 21, 21, 0);
                Line(canvas, l[0], l[1], l[2], l[3], 0xFFFFFFFF, quality | 0x100000, 1.0f, 1.0f);
                EXPECT_TRUE(canvas.GuardsIntact()) << l[0] << "," << l[1] << " q " << quality;
                if (type != VORB_TYPE_A1 || quality == 0)
                {
                    EXPECT_NE(canvas.CountChanged(0), 0u) << l[0] << "," << l[1] << " q " << quality;
                }
            }
        }
    }
}

// Non-finite widths and end points draw nothing.
TEST_F(Vorb_LineEntry_, NonFiniteInputDrawsNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Canvas canvas(VORB_TYPE_RGB565, 16, 16, 0);
    Line(canvas, 1.0f, 1.0f, 9.0f, 9.0f, 0xFFFF, 0x3, nan, 4.0f);
    Line(canvas, 1.0f, 1.0f, 9.0f, 9.0f, 0xFFFF, 0x10003, 4.0f, inf);
    Line(canvas, nan, 1.0f, 9.0f, 9.0f, 0xFFFF, 0, 1.0f, 1.0f);
    Line(canvas, nan, 1.0f, 9.0f, 9.0f, 0xFFFF, 0x100000, 1.0f, 1.0f);
    Line(canvas, 1.0f, 1.0f, inf, 9.0f, 0xFFFF, 0x100000, 1.0f, 1.0f);
    EXPECT_EQ(canvas.CountChanged(0), 0u);
    EXPECT_TRUE(canvas.GuardsIntact());
}

namespace
{
struct ScreenRelease
{
    void operator()(Vorb_Screen* screen) const { screen->Release(); }
};

// An RGB565 bitmap owned by a screen whose render state carries the pattern settings.
struct PatternedCanvas
{
    PatternedCanvas()
        : screen(new TestScreen(vorb.library, 4, 4)), canvas(VORB_TYPE_RGB565, 40, 40, 0, screen.get())
    {
    }
    Vorb_RenderState& State() { return screen->GetRenderState(); }
    float Offset() { return State().Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f; }

    VorbFixture vorb;
    std::unique_ptr<Vorb_Screen, ScreenRelease> screen;
    Canvas canvas;
};
} // namespace

// A patterned line needs a screen and an installed pattern; without them nothing is drawn, caps included.
TEST_F(Vorb_LineEntry_, PatternedLineWithoutPatternDrawsNothing)
{
    Canvas alone(VORB_TYPE_RGB565, 40, 40, 0);
    Line(alone, 10.0f, 10.0f, 30.0f, 10.0f, 0xFFFF, 0x8000003, 6.0f, 6.0f);
    EXPECT_EQ(alone.CountChanged(0), 0u);

    PatternedCanvas p;
    Line(p.canvas, 10.0f, 10.0f, 30.0f, 10.0f, 0xFFFF, 0x18000003, 6.0f, 6.0f);
    EXPECT_EQ(p.canvas.CountChanged(0), 0u);
    EXPECT_EQ(p.Offset(), 0.0f);

    const uint32_t colours[] = {0xFFFF0000};
    Vorb_Pattern pattern(colours, 1, p.canvas.Get());
    p.State().Set(Vorb_RenderState::RS_LINE_PATTERN, static_cast<void*>(&pattern));
    Line(p.canvas, 10.0f, 10.0f, 30.0f, 10.0f, 0xFFFF, 0x8000001, 6.0f, 6.0f);
    EXPECT_NE(p.canvas.At(8, 10), 0u) << "with a pattern the cap is drawn";
    p.State().Set(Vorb_RenderState::RS_LINE_PATTERN, static_cast<void*>(nullptr));
}

// 0x10000000 moves RS_PATTERN_OFFSET past the line: by its length times the step, or with 0x20000000 by one
// scale's worth whatever the length; a zero-length line leaves it.
TEST_F(Vorb_LineEntry_, PatternOffsetAdvancesPastTheLine)
{
    PatternedCanvas p;
    const uint32_t colours[] = {0xFFFF0000, 0xFF0000FF};
    Vorb_Pattern pattern(colours, 2, p.canvas.Get());
    p.State().Set(Vorb_RenderState::RS_LINE_PATTERN, static_cast<void*>(&pattern));

    Line(p.canvas, 3.0f, 4.0f, 6.0f, 8.0f, 0xFFFF, 0x18000000, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 5.0f * 0.03125f);
    Line(p.canvas, 3.0f, 4.0f, 6.0f, 8.0f, 0xFFFF, 0x8000000, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 5.0f * 0.03125f) << "no advance without 0x10000000";
    Line(p.canvas, 3.0f, 4.0f, 3.0f, 4.0f, 0xFFFF, 0x18000000, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 5.0f * 0.03125f) << "a zero-length line";

    const float scale = 20.0f;
    p.State().Set(Vorb_RenderState::RS_PATTERN_SCALE, scale);
    const float before = p.Offset();
    Line(p.canvas, 3.0f, 4.0f, 6.0f, 8.0f, 0xFFFF, 0x38000000, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), before + 1.0f);
    Line(p.canvas, 0.0f, 0.0f, 33.0f, 21.0f, 0xFFFF, 0x38000000, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), before + 2.0f);

    const float notFinite = std::numeric_limits<float>::infinity();
    p.State().Set(Vorb_RenderState::RS_PATTERN_OFFSET, notFinite);
    for (unsigned y = 0; y < 40; ++y)
    {
        for (unsigned x = 0; x < 40; ++x)
        {
            p.canvas.Set(x, y, 0);
        }
    }
    Line(p.canvas, 3.0f, 4.0f, 6.0f, 8.0f, 0xFFFF, 0x18000003, 6.0f, 6.0f);
    EXPECT_EQ(p.Offset(), notFinite);
    EXPECT_EQ(p.canvas.CountChanged(0), 0u) << "a non-finite offset draws nothing";
    p.State().Set(Vorb_RenderState::RS_LINE_PATTERN, static_cast<void*>(nullptr));
}

// A thin line whose two widths differ (anti-aliased, widths 0.5 and 1) still clips with the overflow margin,
// so its two-pixel cross-section at the last row of the clip rectangle does not spill below it.
TEST_F(Vorb_LineEntry_, ThinLineOfUnequalWidthsAtTheClipEdge)
{
    for (unsigned quality : {0x10000u, 0x30000u})
    {
        SCOPED_TRACE(quality);
        Canvas canvas(VORB_TYPE_A8, 21, 21, 0);
        canvas->SetCliprect(5, 5, 15, 15);
        Line(canvas, 6.0f, 15.9f, 14.0f, 15.6f, 0xFF, quality, 0.5f, 1.0f);
        Line(canvas, 15.8f, 6.0f, 15.8f, 14.0f, 0xFF, quality, 1.0f, 0.5f);
        EXPECT_TRUE(canvas.UnchangedOutside(0, 5, 5, 15, 15));
        EXPECT_NE(canvas.CountChanged(0), 0u);
    }
}

// A clip limits which pixels a soft line writes, never their weight: inside any clip each pixel is the one
// the line writes unclipped, thin or wide, anti-aliased or of high quality.
TEST_F(Vorb_LineEntry_, AClipWritesThePixelsOfTheUnclippedLineWithinIt)
{
    const float lines[][4] = {
        {1.3f, 2.7f, 38.6f, 21.2f}, {3.4f, 22.8f, 17.1f, 0.6f}, {0.5f, 11.3f, 39.2f, 12.9f}};
    const unsigned clips[][4] = {{12, 3, 19, 9}, {20, 0, 20, 23}, {0, 12, 39, 12}, {25, 10, 39, 23}};
    for (const float* l : lines)
    {
        for (const unsigned quality : {0x10000u, 0x20000u})
        {
            for (const float width : {1.0f, 5.0f})
            {
                SCOPED_TRACE(::testing::Message()
                             << l[0] << "," << l[1] << " q " << quality << " w " << width);
                Canvas whole(VORB_TYPE_A8, 40, 24, 0);
                Line(whole, l[0], l[1], l[2], l[3], 0xFF, quality, width, width);
                for (const unsigned* c : clips)
                {
                    SCOPED_TRACE(::testing::Message()
                                 << "clip " << c[0] << "," << c[1] << "-" << c[2] << "," << c[3]);
                    Canvas part(VORB_TYPE_A8, 40, 24, 0);
                    part->SetCliprect(c[0], c[1], c[2], c[3]);
                    Line(part, l[0], l[1], l[2], l[3], 0xFF, quality, width, width);
                    EXPECT_TRUE(SameIn(part, whole, c[0], c[1], c[2], c[3]));
                    EXPECT_TRUE(part.UnchangedOutside(0, c[0], c[1], c[2], c[3]));
                }
            }
        }
    }
}

// Patterned wide lines, with and without clipping: which table entry each pixel takes, where the
// pattern is anchored, and how spans are cut at the clip rectangle.

#include "WideLineTestHelpers.h"

#include "graphics/widelines/Vorb_WideLineSetUp.h"

#include <gtest/gtest.h>

#include <cstdint>

using linetest::Canvas;
using widetest::Draw;
using widetest::Wide;
typedef linetest::Tables Vorb_WideLinePattern_;

namespace
{
typedef Draw<Vorb_PixelARGB32_Access> Argb;

// A table whose forward entry i is the opaque colour i, mirrored in the second half, so that a pixel's
// low byte names its entry.
struct Table
{
    Table()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            colours[i] = 0xFF000000u | i;
            colours[511 - i] = colours[i];
        }
    }
    uint32_t colours[512];
};

Vorb_Line_patternStyle Style(const Table& table, const Vorb_Vector2& start, int32_t step, int32_t offset)
{
    Vorb_Line_patternStyle style = {};
    style.colours = table.colours;
    style.step = step;
    style.offset = offset;
    style.start = &start;
    return style;
}

// Draws a patterned line from a to b with the set-up fn; the style is anchored at a.
void Patterned(widetest::WideFn fn, Canvas& canvas, const Vorb_Vector2& a, const Vorb_Vector2& b, float width,
               unsigned flags, int32_t step, int32_t offset, const Table& table,
               Vorb_Line_patternStyle* out = nullptr)
{
    Vorb_Line_patternStyle style = Style(table, a, step, offset);
    fn(canvas.Get(), a, b, 0, width, width, flags | 0x8000000u, &style);
    if (out != nullptr)
    {
        *out = style;
    }
}

// A caller-clipped plain patterned line on a black 48x40 ARGB32 canvas.
Canvas Clipped(const Vorb_Vector2& a, const Vorb_Vector2& b, float width, int32_t step, int32_t offset,
               const Table& table, Vorb_Line_patternStyle* out = nullptr)
{
    Canvas canvas(VORB_TYPE_ARGB32, 48, 40, 0);
    Patterned(&Argb::WideLineClipped, canvas, a, b, width, 0x100000, step, offset, table, out);
    return canvas;
}

unsigned Entry(Canvas& canvas, unsigned x, unsigned y)
{
    return canvas.At(x, y) & 0xFFu;
}
} // namespace

// The worked example: (10,20)-(40,28), width 5, a period of 32 pixels: 192 pixels, the entries of the
// first and last columns.
TEST_F(Vorb_WideLinePattern_, WorkedExample)
{
    const Table table;
    Canvas canvas(VORB_TYPE_ARGB32, 48, 40, 0);
    const Vorb_Vector2 a = {10, 20};
    const Vorb_Vector2 b = {40, 28};
    Vorb_Line_patternStyle style;
    Patterned(&Argb::WideLineClipped, canvas, a, b, 5, 0x100000, 0x800, 0, table, &style);
    EXPECT_EQ(canvas.CountChanged(0), 192u);
    EXPECT_EQ(style.acrossStep, 527);
    EXPECT_EQ(style.position, 0);
    EXPECT_EQ(style.currentTable, table.colours);
    for (unsigned y = 0; y < 40; ++y)
    {
        EXPECT_EQ(canvas.At(9, y), 0u);
    }
    const unsigned column10[] = {2, 4, 6};
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(canvas.At(10, 21 + i), 0xFF000000u | column10[i]) << i;
    }
    EXPECT_EQ(canvas.At(10, 20), 0u);
    EXPECT_EQ(canvas.At(10, 24), 0u);
    for (unsigned i = 0; i < 6; ++i)
    {
        EXPECT_EQ(canvas.At(11, 18 + i), 0xFF000000u | (3 + 2 * i)) << i;
    }
    const unsigned column41[] = {251, 254, 0};
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(canvas.At(41, 26 + i), 0xFF000000u | column41[i]) << i;
    }
    EXPECT_EQ(canvas.At(41, 25), 0u);
    EXPECT_EQ(canvas.At(41, 29), 0u);
}

// The pattern advances with the distance along the line: 8 entries a pixel at a period of 32, every pixel
// the same entry at one period a pixel; an offset of half a period moves every pixel by 128 entries.
TEST_F(Vorb_WideLinePattern_, StepAndOffset)
{
    const Table table;
    const Vorb_Vector2 a = {5.25f, 10};
    const Vorb_Vector2 b = {30.25f, 10};
    {
        Canvas slow = Clipped(a, b, 3, 0x800, 0, table);
        Canvas fast = Clipped(a, b, 3, 0x10000, 0, table);
        unsigned drawn = 0;
        for (unsigned y = 0; y < 20; ++y)
        {
            for (unsigned x = 6; x < 40; ++x)
            {
                if (slow.At(x, y) != 0)
                {
                    ++drawn;
                    EXPECT_EQ(Entry(slow, x, y), (8 * x - 42) & 255u) << x << "," << y;
                    EXPECT_EQ(Entry(fast, x, y), 192u) << x << "," << y;
                }
            }
        }
        EXPECT_GT(drawn, 50u);
    }

    const Vorb_Vector2 c = {4.7f, 6.2f};
    const Vorb_Vector2 d = {33.1f, 17.9f};
    Canvas zero = Clipped(c, d, 5, 0x1400, 0, table);
    Canvas half = Clipped(c, d, 5, 0x1400, 0x8000, table);
    EXPECT_GT(zero.CountChanged(0), 100u);
    for (unsigned y = 0; y < 30; ++y)
    {
        for (unsigned x = 0; x < 40; ++x)
        {
            EXPECT_EQ(zero.At(x, y) != 0, half.At(x, y) != 0);
            if (zero.At(x, y) != 0)
            {
                EXPECT_EQ(Entry(half, x, y), (Entry(zero, x, y) + 128) & 255u) << x << "," << y;
            }
        }
    }
}

// Drawn against its major direction, the line is walked from the second point in the mirrored half, and
// the pattern still begins at the caller's first point (the mirrored half reads one entry earlier).
TEST_F(Vorb_WideLinePattern_, AgainstTheMajorDirection)
{
    const Table table;
    const Vorb_Vector2 right = {40, 20};
    const Vorb_Vector2 left = {8, 20};
    Canvas forward = Clipped(left, right, 3, 0x800, 0, table);
    Vorb_Line_patternStyle style;
    Canvas backward = Clipped(right, left, 3, 0x800, 0, table, &style);
    EXPECT_EQ(style.reverse, 1);
    EXPECT_EQ(style.currentTable, table.colours + 256);
    unsigned drawn = 0;
    for (unsigned x = 9; x <= 40; ++x)
    {
        for (unsigned y = 18; y <= 22; ++y)
        {
            ASSERT_EQ(forward.At(x, y) != 0, backward.At(x, y) != 0) << x << "," << y;
            if (forward.At(x, y) != 0)
            {
                ++drawn;
                EXPECT_EQ(Entry(forward, x, y), (8 * (x - 8)) & 255u);
                EXPECT_EQ(Entry(backward, x, y), (8 * (40 - x) - 1) & 255u) << x << "," << y;
            }
        }
    }
    EXPECT_GT(drawn, 60u);

    // Turned and too short: marked all the same, nothing drawn.
    const Vorb_Vector2 p = {5, 5.00005f};
    const Vorb_Vector2 q = {5, 5};
    Canvas none = Clipped(p, q, 4, 0x800, 0, table, &style);
    EXPECT_EQ(style.reverse, 1);
    EXPECT_EQ(none.CountChanged(0), 0u);
}

// Cut at a clip rectangle, a patterned line keeps the pattern of the uncut line and writes nothing
// outside; in every format and quality.
TEST_F(Vorb_WideLinePattern_, ClipKeepsThePattern)
{
    Table table;
    for (uint32_t i = 0; i < 512; ++i)
    {
        table.colours[i] = 0x80000000u | (table.colours[i] & 0xFF) * 0x010101u | 0x100u;
    }
    const Vorb_Vector2 lines[][2] = {
        {{2.3f, 4.6f}, {37.2f, 21.9f}}, {{30.4f, 38.1f}, {8.2f, 1.7f}}, {{36.5f, 20.25f}, {3.5f, 20.25f}}};
    for (const auto& l : lines)
    {
        widetest::ExpectClipRestricts(
            50, [&](const widetest::Format& format, Canvas& canvas, unsigned flags)
            { Patterned(format.onEdge, canvas, l[0], l[1], 7, flags, 0x1000, 0x300, table); });
    }
}

// An anti-aliased span cut at the far minor border ends with an inner pixel: written at its length weight,
// without the span's end coverage. Both span paths of the clipping rasteriser (the one the flags choose,
// and the cut two-edge span of an anti-aliased instance under plain flags) agree.
TEST_F(Vorb_WideLinePattern_, SpanCutAtTheFarBorderEndsWithAnInnerPixel)
{
    const Table table;
    typedef Vorb_VSpanRender_AA<uint32_t, uint32_t*, Vorb_Line_patternStyle*, Vorb_PixelARGB32_Access> V;
    typedef Vorb_Linedraw_Octant<Vorb_Line_patternStyle*, V> Octant;
    typedef Vorb_Linedraw_Octant<
        Vorb_Line_patternStyle*,
        Vorb_VSpanRender<uint32_t, uint32_t*, Vorb_Line_patternStyle*, Vorb_PixelARGB32_Access>>
        PlainOctant;

    const Vorb_Vector2 a = {4.5f, 14.3f};
    const Vorb_Vector2 b = {34.5f, 16.3f};
    Canvas uncut(VORB_TYPE_ARGB32, 40, 30, 0);
    Patterned(&Argb::WideLineOnEdge, uncut, a, b, 8.5f, 0x10000, 0x800, 0, table);

    Canvas inPlace(VORB_TYPE_ARGB32, 40, 30, 0);
    inPlace->SetCliprect(0, 0, 39, 15);
    Patterned(&Argb::WideLineOnEdge, inPlace, a, b, 8.5f, 0x10000, 0x800, 0, table);
    EXPECT_TRUE(inPlace.UnchangedOutside(0, 0, 0, 39, 15));
    EXPECT_TRUE(widetest::SameIn(uncut, inPlace, 0, 0, 39, 15));
    // Row 15 lies inside every span: the uncut spans reach below it, and it is drawn opaque there.
    for (unsigned x = 8; x < 30; ++x)
    {
        EXPECT_EQ(inPlace.At(x, 15) >> 24, 0xFFu) << x;
    }

    // The same records through the anti-aliased instance under plain flags: the cut span's last pixel is
    // the one at the border plus one, a whole pixel, which is not drawn.
    Vorb_WideLineSetUp line;
    ASSERT_TRUE(Vorb_SetUpWideLine(true, inPlace.Get(), a, b, 8.5f, 8.5f, 0x10000, line));
    Canvas cutSpans(VORB_TYPE_ARGB32, 40, 30, 0);
    Vorb_Line_patternStyle style = Style(table, a, 0x800, 0);
    Vorb_Line_patternStyle* pointer = &style;
    Octant::WideLineInner(cutSpans.Get(), line.octant, line.slope, pointer, line.width, line.widthRatio,
                          0x40000000, &Octant::rasterPatternClip);
    EXPECT_TRUE(cutSpans.UnchangedOutside(0, 0, 0, 39, 15));
    EXPECT_TRUE(widetest::SameIn(inPlace, cutSpans, 0, 0, 39, 15));

    // A plain instance under anti-aliasing flags draws nothing.
    Canvas plain(VORB_TYPE_ARGB32, 40, 30, 0);
    ASSERT_TRUE(Vorb_SetUpWideLine(true, plain.Get(), a, b, 8.5f, 8.5f, 0, line));
    PlainOctant::WideLineInner(plain.Get(), line.octant, line.slope, pointer, line.width, line.widthRatio,
                               0x40010000, &PlainOctant::rasterPatternClip);
    EXPECT_EQ(plain.CountChanged(0), 0u);
}

// A1 takes the entry's low byte: zero clears a pixel, anything else sets it; its anti-aliased patterned
// lines draw nothing.
TEST_F(Vorb_WideLinePattern_, A1UsesTheLowByte)
{
    Table table;
    for (uint32_t i = 0; i < 512; ++i)
    {
        table.colours[i] = (i / 64) % 2 == 0 ? 0x100u : 0x1u;
    }
    typedef Draw<Vorb_PixelA1_Access> A1;
    const Vorb_Vector2 a = {3, 10};
    const Vorb_Vector2 b = {36, 10};
    Canvas plain(VORB_TYPE_A1, 40, 20, 0);
    Patterned(&A1::WideLineClipped, plain, a, b, 5, 0x100000, 0x800, 0, table);
    Canvas set(VORB_TYPE_A1, 40, 20, 1);
    Patterned(&A1::WideLineClipped, set, a, b, 5, 0x100000, 0x800, 0, table);
    Canvas a8(VORB_TYPE_A8, 40, 20, 0);
    Patterned(&Draw<Vorb_PixelA8_Access>::WideLineClipped, a8, a, b, 5, 0x100000, 0x800, 0, table);
    unsigned cleared = 0;
    for (unsigned y = 0; y < 20; ++y)
    {
        for (unsigned x = 0; x < 40; ++x)
        {
            // A8 stores the same low byte: 0 where A1 clears, 1 where it sets.
            EXPECT_EQ(plain.At(x, y), a8.At(x, y) == 1 ? 1u : 0u) << x << "," << y;
            cleared += set.At(x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(plain.CountChanged(0), 20u);
    EXPECT_GT(cleared, 20u);
    for (unsigned quality : {0x110000u, 0x120000u})
    {
        Canvas soft(VORB_TYPE_A1, 40, 20, 0);
        Patterned(&A1::WideLineClipped, soft, a, b, 5, quality, 0x800, 0, table);
        EXPECT_EQ(soft.CountChanged(0), 0u);
    }
}

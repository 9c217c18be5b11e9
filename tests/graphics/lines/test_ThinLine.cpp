#include "LineTestHelpers.h"

#include "graphics/lines/Vorb_LineEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

using linetest::Canvas;
using linetest::SameIn;
typedef linetest::Tables Vorb_ThinLine;

namespace
{
template <class Access> using Draw = typename Vorb_LineEntryOf<Access>::Draw;
typedef Draw<Vorb_PixelRGB565_Access> Rgb565;
typedef Draw<Vorb_PixelA8_Access> A8;
typedef Draw<Vorb_PixelA1_Access> A1;

const unsigned kClipped = 8;

// A thin line on a width x height canvas of the type, bounded by the whole bitmap.
template <class D>
void Thin(Canvas& canvas, float x1, float y1, float x2, float y2, uint32_t colour, unsigned flags,
          unsigned code = 0)
{
    const Vorb_Vector2 a = {x1, y1};
    const Vorb_Vector2 b = {x2, y2};
    D::ThinLineClipped(canvas.Get(), a, b, colour, flags, float(canvas->GetWidth() - 1),
                       float(canvas->GetHeight() - 1), 0.0f, 0.0f, code);
}

std::set<std::pair<unsigned, unsigned>> Changed(Canvas& canvas, uint32_t fill)
{
    std::set<std::pair<unsigned, unsigned>> out;
    for (unsigned y = 0; y < canvas->GetHeight(); ++y)
    {
        for (unsigned x = 0; x < canvas->GetWidth(); ++x)
        {
            if (canvas.At(x, y) != fill)
            {
                out.insert(std::make_pair(x, y));
            }
        }
    }
    return out;
}

std::set<std::pair<unsigned, unsigned>> Row(unsigned x1, unsigned x2, unsigned y)
{
    std::set<std::pair<unsigned, unsigned>> out;
    for (unsigned x = x1; x <= x2; ++x)
    {
        out.insert(std::make_pair(x, y));
    }
    return out;
}
} // namespace

// The coverage of a line at y = 5.25 splits 191 : 64 between rows 5 and 6, over the columns 2 to 10.
TEST_F(Vorb_ThinLine, Rgb565AntiAliasedLineSplitsCoverageBetweenTwoRows)
{
    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        Canvas canvas(VORB_TYPE_RGB565, 16, 12, 0);
        if (swapped)
        {
            Thin<Rgb565>(canvas, 10.0f, 5.25f, 2.0f, 5.25f, 0xFFFF, 0x10000);
        }
        else
        {
            Thin<Rgb565>(canvas, 2.0f, 5.25f, 10.0f, 5.25f, 0xFFFF, 0x10000);
        }
        const uint32_t row5 = (23u << 11) | (47u << 5) | 23u;
        const uint32_t row6 = (7u << 11) | (15u << 5) | 7u;
        for (unsigned x = 2; x <= 10; ++x)
        {
            EXPECT_EQ(canvas.At(x, 5), row5) << x;
            EXPECT_EQ(canvas.At(x, 6), row6) << x;
        }
        EXPECT_TRUE(canvas.UnchangedOutside(0, 2, 5, 10, 6));
        EXPECT_TRUE(canvas.GuardsIntact());
    }
}

// Plain lines take the nearest row, a half rounding up; the first column is the start rounded with a half
// rounding down; the last is the end floored unclipped and rounded clipped; both orders draw the same.
TEST_F(Vorb_ThinLine, PlainLineEnds)
{
    struct Case
    {
        const char* name;
        float x1, y1, x2, y2;
        unsigned code;
        unsigned first, last, row;
    };
    const Case cases[] = {
        {"y 5.25", 2.0f, 5.25f, 10.0f, 5.25f, 0, 2, 10, 5},
        {"y 5.5 takes the row below", 2.0f, 5.5f, 10.0f, 5.5f, 0, 2, 10, 6},
        {"unclipped end floors", 2.6f, 4.0f, 12.6f, 4.0f, 0, 3, 12, 4},
        {"clipped end rounds", 2.6f, 4.0f, 12.6f, 4.0f, kClipped, 3, 13, 4},
        {"swapped unclipped", 12.6f, 4.0f, 2.6f, 4.0f, 0, 3, 12, 4},
        {"swapped clipped", 12.6f, 4.0f, 2.6f, 4.0f, kClipped, 3, 13, 4},
        {"a start at one half rounds down", 2.5f, 4.0f, 9.0f, 4.0f, 0, 2, 9, 4},
        {"stops at the maximum major bound", 10.3f, 4.0f, 40.0f, 4.0f, 0, 10, 23, 4},
        {"stops at the maximum major bound, clipped", 10.3f, 4.0f, 40.0f, 4.0f, kClipped, 10, 23, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Canvas canvas(VORB_TYPE_A8, 24, 10, 0);
        Thin<A8>(canvas, c.x1, c.y1, c.x2, c.y2, 0xFF, 0, c.code);
        EXPECT_EQ(Changed(canvas, 0), Row(c.first, c.last, c.row));
        EXPECT_EQ(canvas.At(c.first, c.row), 0xFFu);
        EXPECT_TRUE(canvas.GuardsIntact());
    }
}

// A zero-length line is y-major: it draws its one pixel unclipped only when the fraction of y is at most one
// half; clipped it always does.
TEST_F(Vorb_ThinLine, ZeroLengthLines)
{
    struct Case
    {
        float y;
        unsigned code;
        bool drawn;
    };
    const Case cases[] = {{4.25f, 0, true}, {4.5f, 0, true}, {4.75f, 0, false}, {4.75f, kClipped, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        SCOPED_TRACE(c.code);
        Canvas canvas(VORB_TYPE_A8, 10, 10, 0);
        Thin<A8>(canvas, 3.75f, c.y, 3.75f, c.y, 0xFF, 0, c.code);
        EXPECT_EQ(canvas.CountChanged(0), c.drawn ? 1u : 0u);
    }
}

// The exact diagonal is y-major: one pixel per row, rows 0 to 8.
TEST_F(Vorb_ThinLine, ExactDiagonalIsWalkedByRows)
{
    Canvas canvas(VORB_TYPE_A8, 12, 12, 0);
    Thin<A8>(canvas, 0.0f, 0.0f, 8.0f, 8.0f, 0xFF, 0);
    std::set<std::pair<unsigned, unsigned>> expected;
    for (unsigned i = 0; i <= 8; ++i)
    {
        expected.insert(std::make_pair(i, i));
    }
    EXPECT_EQ(Changed(canvas, 0), expected);

    // A steep anti-aliased line splits its coverage along the rows.
    Canvas steep(VORB_TYPE_A8, 12, 12, 0);
    Thin<A8>(steep, 3.5f, 1.0f, 3.5f, 9.0f, 0xFF, 0x10000);
    for (unsigned y = 1; y <= 9; ++y)
    {
        EXPECT_EQ(steep.At(3, y), 255u * 127u / 256u) << y;
        EXPECT_EQ(steep.At(4, y), 255u * 128u / 256u) << y;
    }
    EXPECT_TRUE(steep.UnchangedOutside(0, 3, 1, 4, 9));
}

// High quality at a whole row c: rows c - 1 to c + 2 take the profile 88, 254, 99, 5 (0.05 pixel after the
// line); with 0x10000 as well the profile moves to 0.45 pixel before it.
TEST_F(Vorb_ThinLine, HighQualityProfileAroundAWholeRow)
{
    struct Case
    {
        unsigned flags;
        unsigned weights[4];
        unsigned firstRow;
    };
    // Filter entries: 0x20000 alone p = 1 (F[33], F[1], F[31], F[63]); with 0x10000, m = c - 1.45 gives
    // k = c - 2, p = 17 (F[49], F[17], F[15], F[47]).
    const Case cases[] = {
        {0x20000, {88, 254, 99, 5}, 5},
        {0x30000, {g_Vorb_ubFilter[49], g_Vorb_ubFilter[17], g_Vorb_ubFilter[15], g_Vorb_ubFilter[47]}, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        Canvas canvas(VORB_TYPE_A8, 16, 14, 0);
        Thin<A8>(canvas, 2.0f, 6.0f, 9.0f, 6.0f, 0xFF, c.flags);
        for (unsigned x = 2; x <= 9; ++x)
        {
            for (unsigned i = 0; i < 4; ++i)
            {
                EXPECT_EQ(canvas.At(x, c.firstRow + i), 255u * c.weights[i] / 256u) << x << " row " << i;
            }
        }
        EXPECT_TRUE(canvas.UnchangedOutside(0, 2, c.firstRow, 9, c.firstRow + 3));
    }
    EXPECT_EQ(g_Vorb_ubFilter[33], 88u);
    EXPECT_EQ(g_Vorb_ubFilter[63], 5u);
}

// Near the top border the high-quality footprint starts above the minimum bound and switches to tested
// writes by itself.
TEST_F(Vorb_ThinLine, HighQualityFootprintAboveTheBoundIsClipped)
{
    Canvas canvas(VORB_TYPE_A8, 16, 6, 0);
    Thin<A8>(canvas, 2.0f, 0.0f, 9.0f, 0.0f, 0xFF, 0x20000);
    // Clipped mode rounds the end, so column 9 is the last.
    for (unsigned x = 2; x <= 9; ++x)
    {
        EXPECT_EQ(canvas.At(x, 0), 253u) << x; // F[1] = 254
    }
    EXPECT_TRUE(canvas.UnchangedOutside(0, 2, 0, 9, 2));
    EXPECT_TRUE(canvas.GuardsIntact());
}

// A1 draws plain lines only: set with a non-zero colour, cleared with 0.
TEST_F(Vorb_ThinLine, A1DrawsOnlyPlainLines)
{
    Canvas canvas(VORB_TYPE_A1, 20, 6, 0);
    Thin<A1>(canvas, 1.0f, 2.0f, 17.0f, 2.0f, 0x10000, 0x10000);
    Thin<A1>(canvas, 1.0f, 2.0f, 17.0f, 2.0f, 0xFFFF, 0x20000);
    EXPECT_EQ(canvas.CountChanged(0), 0u);
    Thin<A1>(canvas, 1.0f, 2.0f, 17.0f, 2.0f, 0x100, 0);
    EXPECT_EQ(Changed(canvas, 0), Row(1, 17, 2));
    Thin<A1>(canvas, 3.0f, 2.0f, 9.0f, 2.0f, 0, 0);
    EXPECT_EQ(canvas.CountChanged(0), 17u - 7u);
    EXPECT_TRUE(canvas.GuardsIntact());
}

// Near the border, clipped mode draws the same pixels as unclipped mode where both stay inside, apart from
// the last column.
TEST_F(Vorb_ThinLine, ClippedModeMatchesUnclippedInside)
{
    for (unsigned flags : {0u, 0x10000u, 0x20000u})
    {
        SCOPED_TRACE(flags);
        Canvas a(VORB_TYPE_RGB565, 32, 32, 0);
        Canvas b(VORB_TYPE_RGB565, 32, 32, 0);
        Thin<Rgb565>(a, 3.3f, 7.2f, 24.2f, 16.9f, 0xF81F, flags, 0);
        Thin<Rgb565>(b, 3.3f, 7.2f, 24.2f, 16.9f, 0xF81F, flags, kClipped);
        EXPECT_TRUE(SameIn(a, b, 0, 0, 23, 31));
        EXPECT_NE(a.CountChanged(0), 0u);
    }
}

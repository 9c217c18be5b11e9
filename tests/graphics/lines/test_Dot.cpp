#include "LineTestHelpers.h"

#include "graphics/lines/Vorb_LineEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using linetest::Canvas;
typedef linetest::Tables Vorb_Dot;

namespace
{
// Pixels strictly between untouched and the full colour of an A8 dot of level 255 over 0.
unsigned CountPartial(Canvas& canvas)
{
    unsigned n = 0;
    for (unsigned y = 0; y < canvas->GetHeight(); ++y)
    {
        for (unsigned x = 0; x < canvas->GetWidth(); ++x)
        {
            const uint32_t v = canvas.At(x, y);
            n += v != 0 && v != 0xFF ? 1u : 0u;
        }
    }
    return n;
}
} // namespace

// A plain dot of radius 3 on a pixel centre: R = 3.5, so exactly the pixels with d² <= R² - R = 8.75.
TEST_F(Vorb_Dot, PlainDiscCoversThePixelsWithinTheAdjustedRadius)
{
    Canvas canvas(VORB_TYPE_RGB565, 24, 24, 0);
    canvas->DrawDot(10.0f, 10.0f, 3.0f, 0xFFFF, 0);
    unsigned count = 0;
    for (unsigned y = 0; y < 24; ++y)
    {
        for (unsigned x = 0; x < 24; ++x)
        {
            const int dx = int(x) - 10;
            const int dy = int(y) - 10;
            const bool inside = dx * dx + dy * dy <= 8;
            EXPECT_EQ(canvas.At(x, y), inside ? 0xFFFFu : 0u) << x << "," << y;
            count += inside ? 1u : 0u;
        }
    }
    EXPECT_EQ(count, 25u);
}

// Up to radius 1 a dot is one to four pixels through the gamma ramp; above it is a soft-edged disc.
TEST_F(Vorb_Dot, TinyDotsSplitThroughTheGammaRamp)
{
    struct Case
    {
        float x, y;
        unsigned px[4], py[4], weights[4];
        unsigned count;
    };
    const unsigned char* g = g_Vorb_ubGammaRamp;
    const Case cases[] = {
        {10.5f, 20.0f, {10, 11}, {20, 20}, {g[127], g[128]}, 2},
        {10.0f, 20.25f, {10, 10}, {20, 21}, {g[191], g[64]}, 2},
        {10.5f, 20.5f, {10, 11, 11, 10}, {20, 20, 21, 21}, {g[63], g[63], g[64], g[63]}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.y);
        Canvas canvas(VORB_TYPE_A8, 24, 24, 0);
        canvas->DrawDot(c.x, c.y, 1.0f, 0xFF, 0x10001);
        for (unsigned i = 0; i < c.count; ++i)
        {
            EXPECT_EQ(canvas.At(c.px[i], c.py[i]), 255u * c.weights[i] / 256u) << i;
        }
        EXPECT_EQ(canvas.CountChanged(0), c.count);
    }

    // On the grid: the one pixel, opaque; radius 1.01 already takes the disc with its soft rim.
    Canvas grid(VORB_TYPE_A8, 24, 24, 0);
    grid->DrawDot(10.0f, 10.0f, 1.0f, 0xFF, 0x10000);
    EXPECT_EQ(grid.CountChanged(0), 1u);
    EXPECT_EQ(grid.At(10, 10), 0xFFu);
    Canvas disc(VORB_TYPE_A8, 24, 24, 0);
    disc->DrawDot(10.0f, 10.0f, 1.01f, 0xFF, 0x10000);
    // R = 1.26: even the centre is covered only R / 2 = 0.63 of the way.
    EXPECT_EQ(disc.At(10, 10), 255u * 161u / 256u);
    EXPECT_GT(disc.At(11, 10), 0u);
    EXPECT_LT(disc.At(11, 10), 0xFFu);
}

// The tiny dot stops at the clip rectangle's right and bottom edges.
TEST_F(Vorb_Dot, TinyDotStopsAtTheClipEdges)
{
    Canvas canvas(VORB_TYPE_A8, 24, 24, 0);
    canvas->SetCliprect(0, 0, 10, 20);
    canvas->DrawDot(10.5f, 15.5f, 0.8f, 0xFF, 0x10000);
    EXPECT_EQ(canvas.CountChanged(0), 1u);
    EXPECT_NE(canvas.At(10, 15), 0u);
    canvas->DrawDot(5.5f, 20.5f, 0.8f, 0xFF, 0x10000);
    EXPECT_EQ(canvas.CountChanged(0), 3u);
    EXPECT_NE(canvas.At(6, 20), 0u);
    canvas->DrawDot(11.0f, 5.0f, 0.8f, 0xFF, 0);
    EXPECT_EQ(canvas.CountChanged(0), 3u);
}

// Formats with alpha blend the opaque pixels of anti-aliased dots, so a translucent colour stays so;
// plain dots store it; A1 sets whole pixels only.
TEST_F(Vorb_Dot, OpaquePixelsOfSoftDotsBlendInFormatsWithAlpha)
{
    const uint32_t colour = 0x80FF0000;
    const uint32_t under = 0xFF0000FF;
    Canvas tiny(VORB_TYPE_ARGB32, 24, 24, under);
    tiny->DrawDot(5.0f, 5.0f, 0.5f, colour, 0x10000);
    EXPECT_EQ(tiny.At(5, 5), 0xFF7F007Fu);
    tiny->DrawDot(7.0f, 5.0f, 0.5f, colour, 0);
    EXPECT_EQ(tiny.At(7, 5), colour);

    Canvas large(VORB_TYPE_ARGB32, 24, 24, under);
    large->DrawDot(12.0f, 12.0f, 4.0f, colour, 0x10000);
    EXPECT_EQ(large.At(12, 12), 0xFF7F007Fu);
    Canvas plain(VORB_TYPE_ARGB32, 24, 24, under);
    plain->DrawDot(12.0f, 12.0f, 4.0f, colour, 0);
    EXPECT_EQ(plain.At(12, 12), colour);

    Canvas bits(VORB_TYPE_A1, 24, 24, 0);
    bits->DrawDot(5.5f, 5.0f, 0.5f, 1, 0x10000);
    EXPECT_EQ(bits.CountChanged(0), 0u);
    bits->DrawDot(5.0f, 5.0f, 0.5f, 1, 0x10000);
    EXPECT_EQ(bits.At(5, 5), 1u);
    bits->DrawDot(12.0f, 12.0f, 4.0f, 1, 0x10000);
    EXPECT_EQ(bits.At(12, 12), 1u);
    EXPECT_EQ(bits.At(12, 16), 0u) << "the soft rim leaves A1 alone";
}

// High quality needs a radius of 6: below it the dot is the anti-aliased one (R = r + 0.25); from it the
// rim is twice as wide.
TEST_F(Vorb_Dot, HighQualityFromRadiusSix)
{
    Canvas hq59(VORB_TYPE_A8, 32, 32, 0);
    Canvas aa59(VORB_TYPE_A8, 32, 32, 0);
    hq59->DrawDot(15.3f, 15.6f, 5.9f, 0xFF, 0x30000);
    aa59->DrawDot(15.3f, 15.6f, 5.9f, 0xFF, 0x10000);
    for (unsigned y = 0; y < 32; ++y)
    {
        for (unsigned x = 0; x < 32; ++x)
        {
            EXPECT_EQ(hq59.At(x, y), aa59.At(x, y)) << x << "," << y;
        }
    }
    // The anti-aliased rim at 6.15: the pixel 6 to the right is inside by 0.15, V = 0.15 x 12.3 / 12.3.
    EXPECT_GT(aa59.At(21, 15), 0u);

    Canvas hq6(VORB_TYPE_A8, 32, 32, 0);
    Canvas aa6(VORB_TYPE_A8, 32, 32, 0);
    hq6->DrawDot(15.0f, 15.0f, 6.0f, 0xFF, 0x30000);
    aa6->DrawDot(15.0f, 15.0f, 6.0f, 0xFF, 0x10000);
    EXPECT_GT(CountPartial(hq6), CountPartial(aa6) + 20);
    // R = 6.5: the pixel 6 to the right has V = (42.25 - 36) / 13 / 2 = 0.24 of full cover, weight 61.
    EXPECT_EQ(hq6.At(21, 15), 255u * 61u / 256u);
    EXPECT_EQ(hq6.At(15, 15), 0xFFu);
}

// Clipping the square on the left or top skips its columns and rows exactly: the visible part is the same.
TEST_F(Vorb_Dot, ClippedDiscShowsTheSamePixels)
{
    for (unsigned flags : {0u, 0x10000u, 0x30000u})
    {
        SCOPED_TRACE(flags);
        Canvas whole(VORB_TYPE_RGB565, 40, 40, 0);
        Canvas clipped(VORB_TYPE_RGB565, 40, 40, 0);
        clipped->SetCliprect(14, 12, 30, 25);
        whole->DrawDot(17.4f, 16.7f, 7.3f, 0xFFFF, flags);
        clipped->DrawDot(17.4f, 16.7f, 7.3f, 0xFFFF, flags);
        for (unsigned y = 0; y < 40; ++y)
        {
            for (unsigned x = 0; x < 40; ++x)
            {
                const bool visible = x >= 14 && x <= 30 && y >= 12 && y <= 25;
                EXPECT_EQ(clipped.At(x, y), visible ? whole.At(x, y) : 0u) << x << "," << y;
            }
        }
    }
}

// Dots over every edge of the clip rectangle and of the bitmap write nothing outside it.
TEST_F(Vorb_Dot, DotsAtTheBorderStayInside)
{
    const unsigned types[] = {VORB_TYPE_A1,    VORB_TYPE_A8,     VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444,
                              VORB_TYPE_RGB32, VORB_TYPE_RGB555, VORB_TYPE_RGB565};
    const float spots[][2] = {{0.0f, 0.0f},  {-3.2f, 9.0f}, {1.0f, 10.0f}, {19.9f, 19.9f},
                              {22.0f, 4.0f}, {9.5f, -1.5f}, {10.0f, 20.7f}};
    for (unsigned type : types)
    {
        SCOPED_TRACE(type);
        for (const float* spot : spots)
        {
            for (float r : {0.7f, 1.0f, 2.5f, 6.0f, 30.0f})
            {
                for (unsigned flags : {0u, 0x10000u, 0x30000u})
                {
                    Canvas canvas(type, 21, 21, 0);
                    canvas->DrawDot(spot[0], spot[1], r, 0xFFFFFFFF, flags);
                    EXPECT_TRUE(canvas.GuardsIntact()) << spot[0] << "," << spot[1] << " r " << r;

                    Canvas inner(type, 21, 21, 0);
                    inner->SetCliprect(5, 5, 15, 15);
                    inner->DrawDot(spot[0] + 5, spot[1] + 5, r, 0xFFFFFFFF, flags);
                    EXPECT_TRUE(inner.UnchangedOutside(0, 5, 5, 15, 15))
                        << spot[0] << "," << spot[1] << " r " << r;
                }
            }
        }
    }
}

// Non-finite centres and radii draw nothing.
TEST_F(Vorb_Dot, NonFiniteInputDrawsNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Canvas canvas(VORB_TYPE_RGB565, 16, 16, 0);
    canvas->DrawDot(5.0f, 5.0f, inf, 0xFFFF, 0x10000);
    canvas->DrawDot(5.0f, 5.0f, nan, 0xFFFF, 0);
    canvas->DrawDot(nan, 5.0f, 3.0f, 0xFFFF, 0);
    canvas->DrawDot(5.0f, -inf, 0.5f, 0xFFFF, 0x10000);
    EXPECT_EQ(canvas.CountChanged(0), 0u);
    canvas->DrawDot(5.0f, 5.0f, 1e30f, 0xFFFF, 0);
    EXPECT_TRUE(canvas.GuardsIntact());
}

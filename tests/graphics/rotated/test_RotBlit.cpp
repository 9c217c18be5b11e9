#include "../scaled/ScaledTestSupport.h"

#include "graphics/rotated/Vorb_RotBlit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace formattest;
using namespace scaledtest;

namespace
{
const unsigned F = 0x40000u;
const unsigned K = 1u;

struct Geometry
{
    float dx = 0, dy = 0, angle = 0, sx = 1, sy = 1, px = 0, py = 0;
};

// A uniform 4 × 4 source drawn unturned over a 4 × 4 destination filled with d; the pixel at (1, 1).
template <class Draw> uint32_t Middle(unsigned dstType, uint32_t d, Draw draw)
{
    Target dst(dstType, 4, 4, d);
    draw(*dst.bitmap);
    return Pixel(*dst.bitmap, 1, 1);
}

uint32_t Plain(unsigned srcType, uint32_t s, unsigned dstType, uint32_t d, unsigned alpha = 255,
               unsigned flags = 0, uint32_t key = 0)
{
    PlainPtr src = MakeSource(srcType, s, 4, 4);
    return Middle(dstType, d,
                  [&](Vorb_Bitmap& b) {
                      b.RotBlit(src.get(), 4, 4, 0, 0, 0, 0, 0, flags, 1, 1, 0, 0,
                                static_cast<unsigned char>(alpha), key);
                  });
}

uint32_t WithMask(unsigned srcType, uint32_t s, unsigned maskType, uint32_t m, unsigned dstType, uint32_t d,
                  unsigned alpha = 255)
{
    PlainPtr src = MakeSource(srcType, s, 4, 4);
    PlainPtr mask = MakeSource(maskType, m, 4, 4);
    return Middle(dstType, d,
                  [&](Vorb_Bitmap& b)
                  {
                      b.RotBlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0,
                                     static_cast<unsigned char>(alpha));
                  });
}

uint32_t Coloured(unsigned srcType, uint32_t s, unsigned dstType, uint32_t d, uint32_t colour,
                  unsigned alpha = 255, unsigned flags = 0)
{
    PlainPtr src = MakeSource(srcType, s, 4, 4);
    return Middle(dstType, d,
                  [&](Vorb_Bitmap& b)
                  {
                      b.RotBlitColor(src.get(), 4, 4, 0, 0, 0, 0, colour, 0, flags, 1, 1, 0, 0,
                                     static_cast<unsigned char>(alpha));
                  });
}

uint32_t TwoColoured(unsigned srcType, uint32_t s, unsigned dstType, uint32_t d, uint32_t c1, uint32_t c2,
                     unsigned alpha = 255, unsigned flags = 0)
{
    PlainPtr src = MakeSource(srcType, s, 4, 4);
    return Middle(dstType, d,
                  [&](Vorb_Bitmap& b)
                  {
                      b.RotBlit2Color(src.get(), 4, 4, 0, 0, 0, 0, c1, c2, 0, flags, 1, 1, 0, 0,
                                      static_cast<unsigned char>(alpha));
                  });
}

// A source whose pixels name their own position, so that a destination pixel tells where it was read.
PlainPtr PositionSource(unsigned w, unsigned h)
{
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_RGB32, w, h));
    for (unsigned y = 0; y < h; ++y)
    {
        for (unsigned x = 0; x < w; ++x)
        {
            SetPixel(*src, x, y, 0x00800000u | (y << 10) | x);
        }
    }
    return src;
}

const uint32_t kUntouched = 0xFF000000u;
} // namespace

TEST(RotBlitSetup, UnturnedUnitScaleCopiesTheRectangle)
{
    PlainPtr src = PositionSource(8, 6);
    Target dst(VORB_TYPE_RGB32, 40, 40, kUntouched);
    dst.bitmap->RotBlit(src.get(), 5, 4, 2, 1, 10, 20, 0, 0, 1, 1, 0, 0, 255, 0);
    for (unsigned y = 0; y < 40; ++y)
    {
        for (unsigned x = 0; x < 40; ++x)
        {
            const bool inside = x >= 10 && x < 15 && y >= 20 && y < 24;
            const uint32_t expected = inside ? Pixel(*src, x - 10 + 2, y - 20 + 1) : kUntouched;
            ASSERT_EQ(expected, Pixel(*dst.bitmap, x, y)) << x << "," << y;
        }
    }
}

TEST(RotBlitSetup, ScaleThresholdEmptyRectanglesAndFarPositions)
{
    Vorb_RotBlitEdgeLeft left[3];
    Vorb_RotBlitEdgeRight right[4];
    Target dst(VORB_TYPE_RGB32, 64, 64, 0);
    auto calc = [&](unsigned w, unsigned h, float dx, float sx, float px, unsigned flags)
    {
        int lc = 0, rc = 0, end = 0, vs = 0, us = 0;
        return Vorb_RotBlitParam::RotBlitCalc(dst.bitmap.get(), w, h, 0, 0, dx, 10, 0.3f, flags, sx, sx, px,
                                              0, left, right, lc, rc, end, vs, us);
    };
    // 0.01 is 655 in 16.16, under the threshold; 0.0101 is 661. A big source makes the small scale visible.
    EXPECT_FALSE(calc(3000, 3000, 10, 0.01f, 0, 0));
    EXPECT_TRUE(calc(3000, 3000, 10, 0.0101f, 0, 0));
    EXPECT_FALSE(calc(20, 20, 10, -1, 0, 0));
    EXPECT_FALSE(calc(0, 20, 10, 1, 0, 0));
    EXPECT_FALSE(calc(0, 20, 10, 1, 0, F));
    EXPECT_FALSE(calc(20, 0, 10, 1, 0, F));
    EXPECT_FALSE(calc(20, 20, 40000, 1, 0, 0));
    EXPECT_FALSE(calc(20, 20, 10, 1, 40000, 0));
    EXPECT_FALSE(calc(20000, 20, 10, 2, 0, 0));
    EXPECT_FALSE(calc(20, 20, NAN, 1, 0, 0));
    EXPECT_TRUE(calc(20, 20, 10, 1, 0, 0));
}

TEST(RotBlitSetup, QuarterTurnTakesTheSecondCaseAndTurnsClockwise)
{
    // At exactly 90 degrees the source's x axis runs down the screen and its y axis to the left.
    PlainPtr src = PositionSource(4, 3);
    Target dst(VORB_TYPE_RGB32, 20, 20, kUntouched);
    dst.bitmap->RotBlit(src.get(), 4, 3, 0, 0, 10, 5, static_cast<float>(M_PI / 2), 0, 1, 1, 0, 0, 255, 0);
    int drawn = 0;
    for (unsigned y = 0; y < 20; ++y)
    {
        for (unsigned x = 0; x < 20; ++x)
        {
            const uint32_t p = Pixel(*dst.bitmap, x, y);
            if (p == kUntouched)
            {
                continue;
            }
            ++drawn;
            const int su = static_cast<int>(p & 0x3FF);
            const int sv = static_cast<int>((p >> 10) & 0x3FF);
            // Column x of the destination shows source row 10 - 1 - x; row y shows source column y - 5.
            EXPECT_GE(x, 7u);
            EXPECT_LE(x, 9u);
            EXPECT_EQ(su, static_cast<int>(y) - 5) << x << "," << y;
            EXPECT_NEAR(sv, 9 - static_cast<int>(x), 1) << x << "," << y;
        }
    }
    EXPECT_GE(drawn, 8);
}

TEST(RotBlitSetup, ShapeAcrossTheClipTopStartsAtTheClipRow)
{
    PlainPtr src = PositionSource(10, 10);
    Target full(VORB_TYPE_RGB32, 40, 40, kUntouched);
    Target clipped(VORB_TYPE_RGB32, 40, 40, kUntouched);
    clipped.bitmap->SetCliprect(0, 12, 39, 39);
    const float angle = 0.4f;
    full.bitmap->RotBlit(src.get(), 10, 10, 0, 0, 20, 15, angle, 0, 1.5f, 1.5f, 0.5f, 0.5f, 255, 0);
    clipped.bitmap->RotBlit(src.get(), 10, 10, 0, 0, 20, 15, angle, 0, 1.5f, 1.5f, 0.5f, 0.5f, 255, 0);
    bool aboveDrawn = false;
    for (unsigned y = 0; y < 40; ++y)
    {
        for (unsigned x = 0; x < 40; ++x)
        {
            if (y < 12)
            {
                EXPECT_EQ(kUntouched, Pixel(*clipped.bitmap, x, y));
                aboveDrawn = aboveDrawn || Pixel(*full.bitmap, x, y) != kUntouched;
            }
            else
            {
                // Records started at the clip row by whole steps read what the unclipped walk reads.
                ASSERT_EQ(Pixel(*full.bitmap, x, y), Pixel(*clipped.bitmap, x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(aboveDrawn);
}

// The walk against a model of the mapping: every written pixel lies in the clip rectangle, reads inside the
// source rectangle, and reads the source point that the inverse of the turn and scale gives for it.
TEST(RotBlitSetup, WalkAgreesWithThePerPixelModel)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> unit(0, 1);
    PlainPtr src = PositionSource(40, 30);
    const float axes[] = {0, static_cast<float>(M_PI / 2), static_cast<float>(M_PI),
                          static_cast<float>(-M_PI / 2)};
    for (int run = 0; run < 300; ++run)
    {
        Geometry g;
        if (run % 3 == 0)
        {
            g.angle = axes[run % 4] + (unit(rng) - 0.5f) * 2e-5f;
        }
        else
        {
            g.angle = (unit(rng) - 0.5f) * 7.0f;
        }
        g.sx = 0.3f + unit(rng) * 2.5f;
        g.sy = 0.3f + unit(rng) * 2.5f;
        g.px = unit(rng) * 1.2f - 0.1f;
        g.py = unit(rng) * 1.2f - 0.1f;
        g.dx = unit(rng) * 80 - 10;
        g.dy = unit(rng) * 80 - 10;
        const unsigned rw = 1 + rng() % 20, rh = 1 + rng() % 20, rx = rng() % 20, ry = rng() % 10;
        const unsigned flags = 0;
        Target dst(VORB_TYPE_RGB32, 64, 64, kUntouched);
        const unsigned cx1 = rng() % 20, cy1 = rng() % 20, cx2 = 30 + rng() % 34, cy2 = 30 + rng() % 34;
        dst.bitmap->SetCliprect(cx1, cy1, cx2, cy2);
        dst.bitmap->RotBlit(src.get(), rw, rh, rx, ry, g.dx, g.dy, g.angle, flags, g.sx, g.sy, g.px, g.py,
                            255, 0);
        const double c = std::cos(g.angle), s = std::sin(g.angle);
        const double ox = g.dx - (g.px * rw * g.sx * c - g.py * rh * g.sy * s);
        const double oy = g.dy - (g.px * rw * g.sx * s + g.py * rh * g.sy * c);
        for (unsigned y = 0; y < 64; ++y)
        {
            for (unsigned x = 0; x < 64; ++x)
            {
                const uint32_t p = Pixel(*dst.bitmap, x, y);
                if (p == kUntouched)
                {
                    continue;
                }
                ASSERT_TRUE(x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2) << run;
                const unsigned su = p & 0x3FF;
                const unsigned sv = (p >> 10) & 0x3FF;
                {
                    ASSERT_TRUE(su >= rx && su < rx + rw && sv >= ry && sv < ry + rh)
                        << run << " read " << su << "," << sv;
                }
                // The model: the destination point (x + 0.5, y + 1) mapped back into the source.
                const double ex = x + 0.5 - ox, ey = y + 1.0 - oy;
                const double mu = rx + (ex * c + ey * s) / g.sx;
                const double mv = ry + (-ex * s + ey * c) / g.sy;
                const double tolU = 0.6 / g.sx + 1.1, tolV = 1.1 / g.sy + 1.1;
                {
                    ASSERT_NEAR(mu, su + 0.5, tolU) << run << " at " << x << "," << y;
                    ASSERT_NEAR(mv, sv + 0.5, tolV) << run << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(RotBlitSetup, BilinearReadsStayInTheRectangle)
{
    // The rectangle holds one value and everything around it another: any read outside would mix it in.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int run = 0; run < 200; ++run)
    {
        const unsigned rw = 1 + rng() % 12, rh = 1 + rng() % 12, rx = rng() % 6, ry = rng() % 6;
        PlainPtr src = MakeSource(VORB_TYPE_RGB32, 0x00FFFFFF, 20, 20);
        for (unsigned y = ry; y < ry + rh; ++y)
        {
            for (unsigned x = rx; x < rx + rw; ++x)
            {
                SetPixel(*src, x, y, 0x00405060);
            }
        }
        Target dst(VORB_TYPE_RGB32, 48, 48, kUntouched);
        const float angle = run % 4 == 0 ? static_cast<float>(M_PI / 2) * (run % 3) : (unit(rng) - 0.5f) * 7;
        dst.bitmap->RotBlit(src.get(), rw, rh, rx, ry, 24, 24, angle, F, 0.5f + unit(rng) * 3,
                            0.5f + unit(rng) * 3, 0.5f, 0.5f, 255, 0);
        for (uint32_t p : Pixels(*dst.bitmap))
        {
            if (p != kUntouched)
            {
                ASSERT_EQ(0x00405060u, p) << run;
            }
        }
    }
}

TEST(RotBlitSetup, OnePixelWideBilinearReadsStayInTheRectangle)
{
    // Column 3 of the source holds the only drawn value; its right neighbour is a marker that must not show.
    PlainPtr src = MakeSource(VORB_TYPE_A8, 0, 8, 8);
    for (unsigned y = 0; y < 8; ++y)
    {
        SetPixel(*src, 3, y, 100);
        SetPixel(*src, 4, y, 250);
    }
    for (unsigned x = 0; x < 8; ++x)
    {
        SetPixel(*src, x, 7, 250);
    }
    Target dst(VORB_TYPE_A8, 30, 30, 0);
    dst.bitmap->RotBlit(src.get(), 1, 6, 3, 1, 10, 5, 0.2f, F, 3, 2, 0, 0, 255, 0);
    int drawn = 0;
    for (unsigned y = 0; y < 30; ++y)
    {
        for (unsigned x = 0; x < 30; ++x)
        {
            const uint32_t p = Pixel(*dst.bitmap, x, y);
            if (p != 0)
            {
                ++drawn;
                EXPECT_EQ(100u, p) << x << "," << y;
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST(RotBlitSetup, RectangleOutsideTheSourceDrawsNothing)
{
    PlainPtr src = MakeSource(VORB_TYPE_RGB32, 0x123456, 4, 4);
    PlainPtr mask = MakeSource(VORB_TYPE_A8, 255, 3, 3);
    Target dst(VORB_TYPE_RGB32, 16, 16, kUntouched);
    dst.bitmap->RotBlit(src.get(), 4, 4, 1, 0, 2, 2, 0.3f, 0, 1, 1, 0, 0, 255, 0);
    dst.bitmap->RotBlit(src.get(), 4, 0xFFFFFFFFu, 0, 2, 2, 2, 0.3f, 0, 1, 1, 0, 0, 255, 0);
    // A mask smaller than the rectangle.
    dst.bitmap->RotBlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(std::vector<uint32_t>(256, kUntouched), Pixels(*dst.bitmap));
    dst.bitmap->RotBlitAlpha(src.get(), mask.get(), 3, 3, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_NE(kUntouched, Pixel(*dst.bitmap, 3, 3));
}

TEST(RotBlitPixels, KeysWeightsAndConversions)
{
    // RGB565 keyed: the key colour leaves the destination, other colours and over-wide keys draw.
    EXPECT_EQ(0x1234u, Plain(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_RGB565, 0x1234, 255, K, 0xF800));
    EXPECT_EQ(0xF800u, Plain(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_RGB565, 0x1234, 255, K, 0x1F800));
    EXPECT_EQ(0xF800u, Plain(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_RGB565, 0x1234, 255, 0, 0xF800));
    // RGB32 keyed compares the low 24 bits and writes without the top byte.
    EXPECT_EQ(0x11u, Plain(VORB_TYPE_RGB32, 0xAAFF00FF, VORB_TYPE_RGB32, 0x11, 255, K, 0x00FF00FF));
    EXPECT_EQ(0x00FF00FEu, Plain(VORB_TYPE_RGB32, 0xAAFF00FE, VORB_TYPE_RGB32, 0x11, 255, K, 0x00FF00FF));
    EXPECT_EQ(0xAAFF00FEu, Plain(VORB_TYPE_RGB32, 0xAAFF00FE, VORB_TYPE_RGB32, 0x11, 255, 0, 0));
    // An A8 source into RGB565 is drawn unkeyed even with the key flag.
    EXPECT_EQ(0x0000u, Plain(VORB_TYPE_A8, 0, VORB_TYPE_RGB565, 0x1234, 255, K, 0));
    // Alpha 1: RGB565 weight 2 moves the pixel, RGB32 weight 0 does not.
    EXPECT_EQ(0x0000u, Plain(VORB_TYPE_RGB565, 0, VORB_TYPE_RGB565, 0x0800, 1));
    EXPECT_EQ(0x00808080u, Plain(VORB_TYPE_RGB32, 0, VORB_TYPE_RGB32, 0x00808080, 1));
    // Alpha 254: A8 254/256, RGB555 254/256, RGB32 127/128.
    EXPECT_EQ(253u, Plain(VORB_TYPE_A8, 255, VORB_TYPE_A8, 0, 254));
    EXPECT_EQ(30u * 0x421u, Plain(VORB_TYPE_RGB555, 0x7FFF, VORB_TYPE_RGB555, 0, 254));
    EXPECT_EQ(0x00FDFDFDu, Plain(VORB_TYPE_RGB32, 0xFFFFFF, VORB_TYPE_RGB32, 0, 254));
    // A8 value 200 converted.
    EXPECT_EQ((25u << 11) | (50u << 5) | 25u, Plain(VORB_TYPE_A8, 200, VORB_TYPE_RGB565, 0));
    EXPECT_EQ((25u << 10) | (25u << 5) | 25u, Plain(VORB_TYPE_A8, 200, VORB_TYPE_RGB555, 0));
    EXPECT_EQ(0x00C8C8C8u, Plain(VORB_TYPE_A8, 200, VORB_TYPE_RGB32, 0));
    EXPECT_EQ(0xC8C8C8C8u, Plain(VORB_TYPE_A8, 200, VORB_TYPE_ARGB32, 0x12345678));
    // ARGB32 and ARGB4444 conversions, alpha dropped or kept.
    EXPECT_EQ((31u << 11) | (32u << 5) | 8u, Plain(VORB_TYPE_ARGB32, 0x80FF8040, VORB_TYPE_RGB565, 0));
    EXPECT_EQ(0x00FF0000u, Plain(VORB_TYPE_ARGB32, 0x00FF0000, VORB_TYPE_ARGB32, 0xFFFFFFFF));
    EXPECT_EQ((17u << 11) | (51u << 5) | 8u, Plain(VORB_TYPE_ARGB4444, 0xF8C4, VORB_TYPE_RGB565, 0));
    EXPECT_EQ(0xFF88CC44u, Plain(VORB_TYPE_ARGB4444, 0xF8C4, VORB_TYPE_ARGB32, 0));
    EXPECT_EQ(0xFF88CC44u, Plain(VORB_TYPE_ARGB4444, 0xF8C4, VORB_TYPE_RGB32, 0));
    // A5_2 coverage.
    EXPECT_EQ(0x000A0A0Au, Plain(VORB_TYPE_A5_2, 0x0A, VORB_TYPE_RGB32, 0x77));
    EXPECT_EQ(0x00FFFFFFu, Plain(VORB_TYPE_A5_2, 0x5E, VORB_TYPE_RGB32, 0x77));
    EXPECT_EQ(0u, Plain(VORB_TYPE_A5_2, 0x5C, VORB_TYPE_RGB32, 0x77));
    // RGB32 into A8.
    EXPECT_EQ(63u, Plain(VORB_TYPE_RGB32, 0xFF0000, VORB_TYPE_A8, 0));
    EXPECT_EQ(127u, Plain(VORB_TYPE_RGB32, 0x00FF00, VORB_TYPE_A8, 0));
}

TEST(RotBlitPixels, OneBitDestinationThreshold)
{
    auto bit = [](uint32_t colour, unsigned alpha, uint32_t fill)
    {
        PlainPtr src = MakeSource(VORB_TYPE_RGB32, colour, 4, 4);
        Target dst(VORB_TYPE_A1, 8, 4, fill);
        dst.bitmap->RotBlit(src.get(), 4, 4, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, static_cast<unsigned char>(alpha),
                            0);
        return std::make_pair(Pixel(*dst.bitmap, 2, 1), Pixel(*dst.bitmap, 6, 1));
    };
    EXPECT_EQ(0u, bit(0x7F8080, 255, 1).first);
    EXPECT_EQ(1u, bit(0x7F8080, 255, 1).second);
    EXPECT_EQ(1u, bit(0x808080, 255, 0).first);
    EXPECT_EQ(0u, bit(0x808080, 255, 0).second);
    EXPECT_EQ(0u, bit(0x808080, 254, 0).first);
}

TEST(RotBlitPixels, BilinearA8ReachesTwoFiftyFourAtTheLastFraction)
{
    // 256 columns shorten the step to 255/256 of a pixel, so the second pixel samples fu = 255.
    PlainPtr src = MakeSource(VORB_TYPE_A8, 0, 256, 2);
    SetPixel(*src, 1, 0, 255);
    SetPixel(*src, 1, 1, 255);
    Target dst(VORB_TYPE_A8, 8, 4, 9);
    dst.bitmap->RotBlit(src.get(), 256, 2, 0, 0, 0, 0, 0, F, 1, 1, 0, 0, 255, 0);
    EXPECT_EQ(0u, Pixel(*dst.bitmap, 0, 0));
    EXPECT_EQ(254u, Pixel(*dst.bitmap, 1, 0));

    // ARGB32 weighs the same fraction 127/128 in every channel, alpha included.
    PlainPtr argb = MakeSource(VORB_TYPE_ARGB32, 0, 256, 2);
    SetPixel(*argb, 1, 0, 0xFFFFFFFFu);
    SetPixel(*argb, 1, 1, 0xFFFFFFFFu);
    Target wide(VORB_TYPE_ARGB32, 8, 4, 0x12345678u);
    wide.bitmap->RotBlit(argb.get(), 256, 2, 0, 0, 0, 0, 0, F, 1, 1, 0, 0, 255, 0);
    EXPECT_EQ(0u, Pixel(*wide.bitmap, 0, 0));
    EXPECT_EQ(0xFDFDFDFDu, Pixel(*wide.bitmap, 1, 0));
}

TEST(RotBlitPixels, MaskedWeights)
{
    // Global alpha 128 under mask 255 gives weight 128, under mask 128 weight 64 (A8 destination, 0 → 255).
    EXPECT_EQ(127u, WithMask(VORB_TYPE_A8, 255, VORB_TYPE_A8, 255, VORB_TYPE_A8, 0, 128));
    EXPECT_EQ(63u, WithMask(VORB_TYPE_A8, 255, VORB_TYPE_A8, 128, VORB_TYPE_A8, 0, 128));
    // An ARGB4444 mask 0x8000 counts 136: white over black in RGB565 at weight 136.
    const uint32_t half =
        WithMask(VORB_TYPE_ARGB4444, 0xFFFF, VORB_TYPE_ARGB4444, 0x8FFF, VORB_TYPE_RGB565, 0);
    EXPECT_EQ((16u << 11) | (33u << 5) | 16u, half);
    // RGB565 red into ARGB32 at weight 255 over black.
    EXPECT_EQ(0xFFFD0000u, WithMask(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_A8, 255, VORB_TYPE_ARGB32, 0));
    // Mask 255, alpha 255, white over black: RGB555 30 per field, RGB32 253, A8 254, RGB565 exact.
    EXPECT_EQ(30u * 0x421u, WithMask(VORB_TYPE_A8, 255, VORB_TYPE_A8, 255, VORB_TYPE_RGB555, 0));
    EXPECT_EQ(0x00FDFDFDu, WithMask(VORB_TYPE_A8, 255, VORB_TYPE_A8, 255, VORB_TYPE_RGB32, 0xAA000000u));
    EXPECT_EQ(0xFFFFu, WithMask(VORB_TYPE_A8, 255, VORB_TYPE_A8, 255, VORB_TYPE_RGB565, 0));
    // A5_2 mask byte 0x02 counts 2; weight 0 still writes the RGB32 top byte 0.
    EXPECT_EQ(0x00010101u, WithMask(VORB_TYPE_RGB32, 0xFFFFFF, VORB_TYPE_A5_2, 0x02, VORB_TYPE_RGB32, 0));
    EXPECT_EQ(0x00123456u,
              WithMask(VORB_TYPE_RGB32, 0xFFFFFF, VORB_TYPE_A8, 0, VORB_TYPE_RGB32, 0xFF123456u));
    // Without a mask: an ARGB32 source masks itself in RGB565; RGB32 into RGB565 draws nothing.
    PlainPtr argb = MakeSource(VORB_TYPE_ARGB32, 0x00FFFFFF, 4, 4);
    EXPECT_EQ(0x1234u,
              Middle(VORB_TYPE_RGB565, 0x1234,
                     [&](Vorb_Bitmap& b)
                     { b.RotBlitAlpha(argb.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255); }));
    PlainPtr rgb = MakeSource(VORB_TYPE_RGB32, 0xFFFFFF, 4, 4);
    EXPECT_EQ(0x1234u, Middle(VORB_TYPE_RGB565, 0x1234,
                              [&](Vorb_Bitmap& b) {
                                  b.RotBlitAlpha(rgb.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
                              }));
    // An A8 source into ARGB32 is its own coverage: 0x80 grey at weight 0x80 over opaque black.
    PlainPtr grey = MakeSource(VORB_TYPE_A8, 0x80, 4, 4);
    EXPECT_EQ(0xFF404040u,
              Middle(VORB_TYPE_ARGB32, 0xFF000000u,
                     [&](Vorb_Bitmap& b)
                     { b.RotBlitAlpha(grey.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255); }));
}

TEST(RotBlitPixels, OneColour)
{
    // A5_2 classes 0 and 2 draw nothing; 0x0A (class 1) covers 10.
    EXPECT_EQ(0x55u, Coloured(VORB_TYPE_A5_2, 0xF8, VORB_TYPE_A8, 0x55, 0xFF));
    EXPECT_EQ(0xFF123456u, Coloured(VORB_TYPE_A5_2, 0xFC, VORB_TYPE_RGB32, 0xFF123456u, 0xFFFFFF));
    EXPECT_EQ(0x00090909u, Coloured(VORB_TYPE_A5_2, 0x0A, VORB_TYPE_RGB32, 0, 0xFFFFFF));
    // ARGB32 destination: alpha 255 wherever the weight is 255.
    EXPECT_EQ(0xFFFD0000u, Coloured(VORB_TYPE_A8, 255, VORB_TYPE_ARGB32, 0x00000000, 0x00FF0000));
    // Alpha 0 leaves the colour; A8 at full weight gives 254.
    EXPECT_EQ(0x1234u, Coloured(VORB_TYPE_A8, 255, VORB_TYPE_RGB565, 0x1234, 0xFFFF, 0));
    EXPECT_EQ(254u, Coloured(VORB_TYPE_A8, 255, VORB_TYPE_A8, 0, 0xFF));
    // An ARGB32 source covers by its alpha; into RGB565 nothing is drawn.
    EXPECT_EQ(30u * 0x421u, Coloured(VORB_TYPE_ARGB32, 0xFF000000u, VORB_TYPE_RGB555, 0, 0x7FFF));
    EXPECT_EQ(0x1234u, Coloured(VORB_TYPE_ARGB32, 0xFF000000u, VORB_TYPE_RGB565, 0x1234, 0xFFFF));
}

TEST(RotBlitPixels, TwoColours)
{
    const uint32_t red = 0xF800, blue = 0x001F;
    EXPECT_EQ(0x1234u, TwoColoured(VORB_TYPE_A8, 0x01, VORB_TYPE_RGB565, 0x1234, red, blue));
    EXPECT_EQ(0x1234u, TwoColoured(VORB_TYPE_A8, 0x80, VORB_TYPE_RGB565, 0x1234, red, blue));
    EXPECT_EQ(blue, TwoColoured(VORB_TYPE_A8, 0xFF, VORB_TYPE_RGB565, 0x1234, red, blue));
    // Class 3 at alpha 254 blends with weight 253 (A8: 0 towards 255 gives 252).
    EXPECT_EQ(252u, TwoColoured(VORB_TYPE_A8, 0xFE, VORB_TYPE_A8, 0, 0, 255, 254));
    // Class 1 with v = 255 is colour 2 itself in RGB565.
    EXPECT_EQ(blue, TwoColoured(VORB_TYPE_A5_2, 0xFA, VORB_TYPE_RGB565, 0, red, blue));
    // Class 2 draws colour 1 with its alpha: 0x84 over black in A8.
    EXPECT_EQ((255u * 0x84u) >> 8, TwoColoured(VORB_TYPE_A8, 0x84, VORB_TYPE_A8, 0, 255, 0));
    // An all-empty bilinear block leaves the RGB32 top byte; a class-0 block is written.
    EXPECT_EQ(0xAA123456u,
              TwoColoured(VORB_TYPE_A8, 0x01, VORB_TYPE_RGB32, 0xAA123456u, 0xFF, 0xFF00, 255, F));
    EXPECT_EQ(0x00123456u,
              TwoColoured(VORB_TYPE_A8, 0xF8, VORB_TYPE_RGB32, 0xAA123456u, 0xFF, 0xFF00, 255, F));
    // RGB32 sources draw nothing.
    EXPECT_EQ(0x1234u, TwoColoured(VORB_TYPE_RGB32, 0xFFFFFF, VORB_TYPE_RGB565, 0x1234, red, blue));
}

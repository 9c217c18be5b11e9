#include "../FormatTestHelpers.h"

#include "graphics/scaled/Vorb_StretchBlitParam.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace formattest;

namespace
{
// The set-up of a blit between plain bitmaps of the given sizes; the destination clip is the whole bitmap
// unless set.
struct Planned
{
    bool ok;
    Vorb_StretchSetup s;
};

Planned Calc(const Vorb_Bitmap& src, const Vorb_Bitmap& dst, unsigned srcW, unsigned srcH, int srcX, int srcY,
             unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
             const Vorb_Bitmap* mask = nullptr)
{
    Planned r;
    r.ok = Vorb_StretchBlitParam::CalcParams(&src, mask, &dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY,
                                             flags, r.s);
    return r;
}

const unsigned F = VORB_FLAG_BILINEAR;
} // namespace

TEST(Vorb_StretchBlitParam, StepsAndStartOffsets)
{
    struct Case
    {
        unsigned srcW, srcH, dstW, dstH, flags;
        int stepX, startX, stepY, startY;
    } cases[] = {
        {7, 1, 2, 1, 0, 229376, 0, 65536, 0},        // nearest shrink, exact
        {6, 2, 3, 1, F, 131072, 32768, 0, 0},        // filtered shrink; one destination row: step 0
        {4, 2, 2, 2, F, 0x20000, 0x8000, 0xFFFF, 0}, // filtered 4 -> 2
        {2, 2, 4, 2, F, 0x5554, 0, 0xFFFF, 0},       // filtered enlargement
        {5, 5, 5, 5, F, 0xFFFF, 0, 0xFFFF, 0},       // equal size, filtered: one short of a pixel
        {100, 1, 300, 1, 0, 21845, 100, 65536, 0},   // nearest enlargement: the remainder is the start
        {1, 1, 3, 3, 0, 0x5555, 1, 0x5555, 1},       // one pixel drawn three wide
        {3, 1, 2, 1, 0, 98304, 0, 65536, 0},         // one and a half pixels a step
        {1, 4, 3, 2, F, 0x5555, 1, 0x20000, 0},      // a source one pixel wide samples nearest
    };
    for (const Case& c : cases)
    {
        PlainPtr src(new TestPlainBitmap(VORB_TYPE_A8, 400, 8));
        PlainPtr dst(new TestPlainBitmap(VORB_TYPE_A8, 400, 8));
        const Planned r = Calc(*src, *dst, c.srcW, c.srcH, 0, 0, c.dstW, c.dstH, 0, 0, c.flags);
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x" << c.dstH);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.s.stepX, c.stepX);
        EXPECT_EQ(r.s.srcXStart, c.startX);
        EXPECT_EQ(r.s.stepY, c.stepY);
        EXPECT_EQ(r.s.srcYStart, c.startY);
        EXPECT_EQ(r.s.columns, int(c.dstW));
        EXPECT_EQ(r.s.rows, int(c.dstH));
        EXPECT_EQ(r.s.srcXEnd, int(c.srcW - 1) << 16);
        EXPECT_EQ(r.s.dstXEnd, int(c.dstW - 1) << 16);
    }
}

TEST(Vorb_StretchBlitParam, NearestStepIsExact)
{
    // Nearest: the last sample lies at ((srcX + srcW) << 16) - stepX, never past the rectangle, even where
    // the single-precision quotient comes out one too large.
    for (unsigned srcW : {1u, 2u, 5u, 64u, 358u, 369u, 374u, 399u})
    {
        for (unsigned dstW : {1u, 3u, 7u, 11u, 13u, 333u, 32000u})
        {
            PlainPtr src(new TestPlainBitmap(VORB_TYPE_A8, srcW + 3, 1));
            PlainPtr dst(new TestPlainBitmap(VORB_TYPE_A8, 4, 1));
            const Planned r = Calc(*src, *dst, srcW, 1, 3, 0, dstW, 1, 0, 0, 0);
            ASSERT_TRUE(r.ok);
            const long long exact = ((long long)srcW << 16) / dstW;
            EXPECT_EQ(r.s.stepX, exact) << srcW << " -> " << dstW;
            EXPECT_EQ(r.s.srcXStart, (3 << 16) + ((long long)srcW << 16) - exact * dstW);
        }
    }
}

TEST(Vorb_StretchBlitParam, ClippingMovesTheSourceStart)
{
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, 10, 10));
    PlainPtr dst(new TestPlainBitmap(VORB_TYPE_ARGB32, 20, 20));
    dst->SetCliprect(3, 2, 12, 15);
    // 3 columns drawn 7 wide at x 0: three columns and two rows are cut off the left and top.
    const Planned r = Calc(*src, *dst, 3, 4, 2, 1, 7, 10, 0, 0, 0);
    ASSERT_TRUE(r.ok);
    const int stepX = (3 << 16) / 7;
    const int stepY = (4 << 16) / 10;
    EXPECT_EQ(r.s.stepX, stepX);
    EXPECT_EQ(r.s.srcXStart, ((3 << 16) - stepX * 7) + (2 << 16) + int(std::trunc(3.0f * float(stepX))));
    EXPECT_EQ(r.s.srcYStart, ((4 << 16) - stepY * 10) + (1 << 16) + int(std::trunc(2.0f * float(stepY))));
    EXPECT_EQ(r.s.dstXStart, 3 << 16);
    EXPECT_EQ(r.s.dstYStart, 2 << 16);
    EXPECT_EQ(r.s.columns, 4);
    EXPECT_EQ(r.s.rows, 8);
    // Right and bottom: the end moves in, the start stays.
    const Planned e = Calc(*src, *dst, 3, 4, 2, 1, 7, 20, 10, 5, 0);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.s.columns, 3);
    EXPECT_EQ(e.s.rows, 11);
    EXPECT_EQ(e.s.dstXEnd, 12 << 16);
    EXPECT_EQ(e.s.srcXEnd, (4 << 16) - int(std::trunc(4.0f * float(e.s.stepX))));
}

TEST(Vorb_StretchBlitParam, Rejections)
{
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_A8, 8, 6));
    PlainPtr dst(new TestPlainBitmap(VORB_TYPE_A8, 10, 10));
    PlainPtr mask(new TestPlainBitmap(VORB_TYPE_A8, 7, 6));
    dst->SetCliprect(2, 2, 7, 7);
    EXPECT_TRUE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, 0, 0, 0).ok);
    EXPECT_TRUE(Calc(*src, *dst, 4, 6, 4, 0, 5, 5, 0, 0, F).ok) << "ending on the last column is accepted";
    EXPECT_FALSE(Calc(*src, *dst, 5, 6, 4, 0, 5, 5, 0, 0, 0).ok) << "one column past the bitmap";
    EXPECT_FALSE(Calc(*src, *dst, 8, 7, 0, 0, 5, 5, 0, 0, 0).ok) << "one row past the bitmap";
    EXPECT_FALSE(Calc(*src, *dst, 2, 2, -1, 0, 5, 5, 0, 0, 0).ok) << "left of the bitmap";
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, 0, 0, 0, mask.get()).ok) << "mask one column short";
    EXPECT_TRUE(Calc(*src, *dst, 7, 6, 0, 0, 5, 5, 0, 0, 0, mask.get()).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 2, 5, 0, 0, 0).ok) << "ends left of the clip";
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 2, 5, 8, 0, 0).ok) << "starts right of the clip";
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 2, 0, 0, 0).ok) << "ends above the clip";
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, 0, 8, 0).ok) << "starts below the clip";
    // Empty rectangles are refused before any division.
    EXPECT_FALSE(Calc(*src, *dst, 0, 6, 0, 0, 5, 5, 0, 0, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 0, 0, 0, 5, 5, 0, 0, F).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 0, 5, 0, 0, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 0, 0, 0, F).ok);
    // Sizes and positions whose 16.16 form would not fit draw nothing.
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 40000, 5, 0, 0, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, -40000, 0, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, 32764, 0, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, 5, 5, 0, -32768, 0).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, 0, 0, UINT_MAX, UINT_MAX, INT_MIN, INT_MAX, F).ok);
    EXPECT_FALSE(Calc(*src, *dst, 8, 6, INT_MAX, INT_MIN, 5, 5, 0, 0, 0).ok);
}

TEST(Vorb_StretchBlitParam, RectanglesReachingTheLimitStillDraw)
{
    // A destination rectangle whose last column is 32767 fits 16.16; one that starts at -32767 too.
    PlainPtr src = MakeSource(VORB_TYPE_A8, 0, 2, 2);
    PlainPtr dst(new TestPlainBitmap(VORB_TYPE_A8, 4, 4));
    const Planned wide = Calc(*src, *dst, 2, 2, 0, 0, 32767, 2, 1, 0, F);
    ASSERT_TRUE(wide.ok);
    EXPECT_EQ(wide.s.columns, 3);
    EXPECT_EQ(wide.s.dstXEnd, 3 << 16);
    // Columns -32764 to 2, of which 0 to 2 are drawn.
    const Planned left = Calc(*src, *dst, 2, 2, 0, 0, 32767, 2, -32764, 0, 0);
    ASSERT_TRUE(left.ok);
    EXPECT_EQ(left.s.columns, 3);
    EXPECT_EQ(left.s.srcXStart >> 16, 1);
}

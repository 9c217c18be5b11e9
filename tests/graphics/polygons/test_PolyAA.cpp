/*
 * Pins down the soft polygon fill, through DrawPolygon with kAA and by direct calls of
 * Vorb_Polydraw_AA where a global alpha is needed. The tests draw, read pixels back and, except
 * for the format test, ask RowHeadsClear whether the shared table of row lists is empty again. On
 * A8 bitmaps CoverageOf turns a stored byte back into a coverage, so ExpectCoverage can compare a
 * whole neighbourhood with a hand-written grid. Other tests cover dropped outlines, self-crossing
 * shapes, one-bit pixels and clipping.
 */
#include "PolygonTestHelpers.h"

#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"
#include "graphics/polygons/Vorb_Polydraw_AA.h"

using namespace polytest;

namespace
{
class VorbAAFill : public ::testing::Test
{
protected:
    // Brings the library up before each test body and down after it, so the shared buffers start
    // afresh for each test.
    VorbFixture library;

    // All row heads of the bitmap's height + 2 rows are null.
    static bool RowHeadsClear(const Vorb_Bitmap& bitmap)
    {
        // A request of 0 returns the present buffer without growing it, so the check sees just
        // what the fill left behind.
        Vorb_AAEdgeBucket** rows = Vorb_PolyGetScanBuffer(0);
        const unsigned count = bitmap.GetHeight() + 2;
        // The capacity is tested before the loop, which would otherwise read past the end of a
        // table shorter than the bitmap's height + 2.
        if (rows == nullptr || Vorb_PolyGetScanBufferCapacity() < count)
        {
            return false;
        }
        for (unsigned i = 0; i < count; ++i)
        {
            if (rows[i] != nullptr)
            {
                return false;
            }
        }
        return true;
    }
};

// One more than the highest edge coverage of 255, so a grid can tell a run, stored as 255, from a
// full edge pixel, stored as 254.
const int R = 256; // a run pixel
const int U = -1;  // untouched

// Coverage written into an A8 bitmap of 0 by the colour 255: an edge pixel of coverage c holds
// floor(255 c / 256), a run 255.
int CoverageOf(uint32_t a8)
{
    // For c from 1 to 256, floor(255 c / 256) is c - 1, so adding 1 undoes it: coverage 239 is
    // stored as 238 and read back as 239. Coverage 1 is stored as 0 and reads back as 0.
    if (a8 == 255)
    {
        return R;
    }
    return a8 == 0 ? 0 : static_cast<int>(a8) + 1;
}

void ExpectCoverage(const Vorb_Bitmap& bitmap, const std::vector<std::vector<int>>& expected, int x0, int y0)
{
    for (size_t r = 0; r < expected.size(); ++r)
    {
        for (size_t c = 0; c < expected[r].size(); ++c)
        {
            // On a background of 0, a pixel written with coverage 0 looks like an untouched one,
            // so both are compared with 0. The RGB555 part of FormatsWeighCoverageByTheirOwnRules
            // tells the two apart.
            const int want = expected[r][c] == U ? 0 : expected[r][c];
            EXPECT_EQ(CoverageOf(Pixel(bitmap, x0 + c, y0 + r)), want) << "pixel " << x0 + c << "," << y0 + r;
        }
    }
}
} // namespace

// Column 6 and row 7 are touched by the outline although the square ends exactly at their near
// border, so they are edge pixels, most of them with coverage 0. In the top corners the coverage
// fits the count lookup: 238 is 28 samples, and 17 is the 2 samples that lie left of the pixel.
TEST_F(VorbAAFill, SquareOnWholePixels)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
    Draw(*bitmap, Rect(2, 3, 6, 7), 0xFF, kAA);
    // Columns 1 to 7 of rows 2 to 8. The samples sit left of centre: 239 in column 2, 17 in column 6.
    ExpectCoverage(*bitmap,
                   {{U, U, U, U, U, U, U},
                    {U, 238, 255, 255, 255, 17, U},
                    {U, 239, R, R, R, 0, U},
                    {U, 239, R, R, R, 0, U},
                    {U, 239, R, R, R, 0, U},
                    {U, 0, 0, 0, 0, 0, U},
                    {U, U, U, U, U, U, U}},
                   1, 2);
    EXPECT_TRUE(RowHeadsClear(*bitmap));
}

// The corners fit floor(255 n / 30) for 7, 8, 6 and 9 samples, which add up to 30, one whole pixel
// from four quarters. The sides hold 111, which no sample count gives (13 samples are 110, 14 are
// 119) but which the area table lists for vertical edges.
TEST_F(VorbAAFill, SquareOnHalfPixels)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
    Draw(*bitmap, Rect(2.5f, 3.5f, 6.5f, 7.5f), 0xFF, kAA);
    ExpectCoverage(*bitmap,
                   {{59, 127, 127, 127, 68},
                    {111, R, R, R, 111},
                    {111, R, R, R, 111},
                    {111, R, R, R, 111},
                    {51, 127, 127, 127, 76}},
                   2, 3);
    EXPECT_TRUE(RowHeadsClear(*bitmap));
}

TEST_F(VorbAAFill, FormatsWeighCoverageByTheirOwnRules)
{
    BitmapPtr rgb565 = MakeFormat(VORB_TYPE_RGB565, 10, 10, 0);
    Draw(*rgb565, Rect(2, 3, 6, 7), 0xFFFF, kAA);
    EXPECT_EQ(Pixel(*rgb565, 4, 5), 0xFFFFu);
    // Coverage 239 must give 29 and 59 here, one more than the plain floors of 31 * 239 / 256 =
    // 28.9 and 63 * 239 / 256 = 58.8, so the A8 rule cannot be reused for this format.
    EXPECT_EQ(Pixel(*rgb565, 2, 5), (29u << 11) | (59u << 5) | 29u);

    // The formats with alpha blend their runs too: white over black falls short of 255.
    BitmapPtr argb32 = MakeFormat(VORB_TYPE_ARGB32, 10, 10, 0xFF000000);
    Draw(*argb32, Rect(2, 3, 6, 7), 0xFFFFFFFF, kAA);
    EXPECT_EQ(Pixel(*argb32, 4, 5), 0xFFFDFDFDu);

    // Pixels of coverage 0 are written: RGB555 loses its free bit there and only there.
    BitmapPtr rgb555 = MakeFormat(VORB_TYPE_RGB555, 10, 10, 0x8000);
    Draw(*rgb555, Rect(2, 3, 6, 7), 0x7FFF, kAA);
    // Column 6 and row 7 are the edge pixels of coverage 0 from SquareOnWholePixels; column 7 and
    // row 8 lie just beyond them and must keep bit 15 of the background.
    EXPECT_EQ(Pixel(*rgb555, 6, 5), 0x0000u);
    EXPECT_EQ(Pixel(*rgb555, 4, 7), 0x0000u);
    EXPECT_EQ(Pixel(*rgb555, 7, 5), 0x8000u);
    EXPECT_EQ(Pixel(*rgb555, 4, 8), 0x8000u);
    EXPECT_EQ(Pixel(*rgb555, 4, 5), 0x7FFFu);
}

TEST_F(VorbAAFill, GlobalAlphaHalvesCoverageAndRuns)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
    const std::vector<Vorb_Coord2D> square = Rect(2, 3, 6, 7);
    // Called directly because Draw has no alpha argument. The 4 is the vertex count and the 8 the
    // byte distance from one vertex to the next.
    Vorb_Polydraw_AA<Vorb_PixelA8_Access>::Polygon(bitmap.get(), square.data(), 4, 8, 0xFF, 128);
    EXPECT_EQ(Pixel(*bitmap, 4, 5), 127u);
    // The alpha scales the coverage first, and each step rounds down: 239 becomes 119, then 118.
    // For the corner below, 17 becomes 8, then 7; a single division at the end would give 8
    // instead.
    EXPECT_EQ(Pixel(*bitmap, 2, 5), (255u * ((239u * 128u) >> 8)) >> 8);
    EXPECT_EQ(Pixel(*bitmap, 6, 3), (255u * ((17u * 128u) >> 8)) >> 8);
    EXPECT_TRUE(RowHeadsClear(*bitmap));
}

// One vertex outside 0..12 drops the whole outline; it is not cut to fit. The bounds themselves
// are allowed, so 12 draws and 12.01 does not. Outlines with no extent or with two points draw
// nothing either.
TEST_F(VorbAAFill, VerticesBeyondTheLimitsDropThePolygon)
{
    struct Case
    {
        const char* name;
        std::vector<Vorb_Coord2D> outline;
        bool drawn;
    };
    // A 12 x 12 bitmap: limits 12 in both directions. The clip rectangle (0, 0)-(9, 9) only bounds what
    // is written.
    const Case cases[] = {
        {"beyond the clip", {{2, 2}, {11, 2}, {11, 11}, {2, 11}}, true},
        {"at the bitmap's width", {{2, 2}, {12, 2}, {12, 6}, {2, 6}}, true},
        {"beyond the bitmap's width", {{2, 2}, {12.01f, 2}, {12.01f, 6}, {2, 6}}, false},
        {"at the bitmap's height", {{2, 2}, {6, 2}, {6, 12}, {2, 12}}, true},
        {"beyond the bitmap's height", {{2, 2}, {6, 2}, {6, 12.01f}, {2, 12.01f}}, false},
        {"left of 0", {{-0.01f, 2}, {6, 2}, {6, 6}, {2, 6}}, false},
        {"above 0", {{2, 2}, {6, -0.5f}, {6, 6}, {2, 6}}, false},
        {"all one point", {{3, 3}, {3, 3}, {3, 3}}, false},
        {"two points", {{3, 3}, {7, 7}}, false},
    };
    for (const Case& c : cases)
    {
        BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 12, 12, 0);
        bitmap->SetCliprect(0, 0, 9, 9);
        // With kClipped the caller vouches for the clipping, so vertices beyond the clip rectangle
        // reach the fill as they stand.
        Draw(*bitmap, c.outline, 0xFF, kAA | kClipped);
        // RectMap with last column and row -1 marks no pixel, so the comparison asks whether
        // anything was drawn at all.
        EXPECT_EQ(Map(*bitmap, 0) != RectMap(12, 12, 0, 0, -1, -1), c.drawn) << c.name;
        EXPECT_TRUE(RowHeadsClear(*bitmap)) << c.name;
        for (unsigned y = 0; y < 12; ++y)
        {
            // The clip ends at 9, so columns 10 and 11 and row 10 must stay 0 even for outlines
            // that reach them; y serves as the column in the third check.
            EXPECT_EQ(Pixel(*bitmap, 10, y), 0u) << c.name;
            EXPECT_EQ(Pixel(*bitmap, 11, y), 0u) << c.name;
            EXPECT_EQ(Pixel(*bitmap, y, 10), 0u) << c.name;
        }
    }
    // At clipX2 + 1 the edge is drawn as if at clipX2 + 0.99: column 9 is nearly full.
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 12, 12, 0);
    bitmap->SetCliprect(0, 0, 9, 9);
    Draw(*bitmap, {{2, 2}, {10, 2}, {10, 6}, {2, 6}}, 0xFF, kAA | kClipped);
    EXPECT_GT(Pixel(*bitmap, 9, 4), 200u);
}

// The star's tip is at y = 2 and the pentagon in its middle starts near y = 14.4, so (20, 8) lies
// in the top arm. The background 0x55 shows that the centre is skipped, not written with 0.
TEST_F(VorbAAFill, SelfCrossingOutlinesLeaveTheCentreUnwritten)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 40, 40, 0x55);
    Draw(*bitmap, Star(5, 2, 20, 20, 18), 0xFF, kAA);
    EXPECT_EQ(Pixel(*bitmap, 20, 20), 0x55u);
    EXPECT_EQ(Pixel(*bitmap, 20, 8), 0xFFu);
    EXPECT_TRUE(RowHeadsClear(*bitmap));
}

TEST_F(VorbAAFill, OneBitPixelsChangeOnlyAwayFromTheOutline)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A1, 10, 10, 0);
    bitmap->Clear(0);
    Draw(*bitmap, Rect(2, 3, 6, 7), 1, kAA);
    for (unsigned y = 0; y < 10; ++y)
    {
        for (unsigned x = 0; x < 10; ++x)
        {
            // These nine pixels are the runs of the same square in SquareOnWholePixels. Edge
            // pixels stay unset even where their coverage is 255.
            EXPECT_EQ(A1Bit(*bitmap, x, y), x >= 3 && x <= 5 && y >= 4 && y <= 6) << x << "," << y;
        }
    }
    const std::vector<uint32_t> before = Pixels(*bitmap);
    const std::vector<Vorb_Coord2D> square = Rect(0, 0, 10, 10);
    // Colour 1 over the whole bitmap would set the inner pixels at full alpha; at 200 not even the
    // runs may change.
    Vorb_Polydraw_AA<Vorb_PixelA1_Access>::Polygon(bitmap.get(), square.data(), 4, 8, 1, 200);
    EXPECT_EQ(Pixels(*bitmap), before);
    EXPECT_TRUE(RowHeadsClear(*bitmap));
}

// A clip limits which pixels a soft fill writes, never their weight: inside any clip each pixel is the one
// the fill writes unclipped, and outside it nothing is written.
TEST_F(VorbAAFill, AClipWritesThePixelsOfTheUnclippedFillWithinIt)
{
    const struct
    {
        const char* name;
        std::vector<Vorb_Coord2D> outline;
    } shapes[] = {
        {"triangle", {{1.3f, 2.6f}, {28.7f, 6.2f}, {11.4f, 22.9f}}},
        {"star", Star(7, 3, 15.2f, 12.4f, 11.1f)},
    };
    // Bounds are inclusive. The second clip is a single column and the third a single row; the
    // last one reaches the right and bottom borders of the 30 x 24 bitmap.
    const Vorb_Cliprect clips[] = {{5, 4, 12, 9}, {14, 0, 14, 23}, {0, 11, 29, 11}, {20, 3, 29, 23}};
    for (const auto& shape : shapes)
    {
        BitmapPtr whole = MakeFormat(VORB_TYPE_A8, 30, 24, 0);
        Draw(*whole, shape.outline, 0xFF, kAA);
        for (const Vorb_Cliprect& clip : clips)
        {
            BitmapPtr part = MakeFormat(VORB_TYPE_A8, 30, 24, 0);
            part->SetCliprect(clip.x1, clip.y1, clip.x2, clip.y2);
            Draw(*part, shape.outline, 0xFF, kAA);
            // Collecting the coordinates gives one message per shape and clip instead of up to 720
            // separate failures.
            std::string differing;
            for (unsigned y = 0; y < 24; ++y)
            {
                for (unsigned x = 0; x < 30; ++x)
                {
                    const bool inside = x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2;
                    if (Pixel(*part, x, y) != (inside ? Pixel(*whole, x, y) : 0u))
                    {
                        differing += " " + std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
            EXPECT_EQ("", differing) << shape.name << " in " << clip.x1 << "," << clip.y1 << "-" << clip.x2
                                     << "," << clip.y2;
            EXPECT_TRUE(RowHeadsClear(*part));
        }
    }
}

/*
 * Pins down the plain polygon fill: which rows and columns an outline covers, how each pixel
 * format stores or blends the colour, and which input draws nothing. Tests of shape go through
 * DrawPolygon without kAA; tests that need an alpha or one certain pixel access class use Fill,
 * picked by FillerOf from the bitmap type. Results are compared as text maps, as full pixel lists
 * or at single chosen pixels.
 */
#include "PolygonTestHelpers.h"

#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/polygons/Vorb_Polydraw_NoAA.h"

#include <limits>

using namespace polytest;

namespace
{
class VorbPlainFill : public ::testing::Test
{
protected:
    VorbFixture library;
};

// The plain fill of one format over a whole bitmap of that format.
template <class Access>
void Fill(Vorb_Bitmap& bitmap, const std::vector<Vorb_Coord2D>& outline, uint32_t colour, unsigned char alpha)
{
    // Goes past DrawPolygon and its flags. Access must match the bitmap's type, and the colour is
    // narrowed to that format's own colour type.
    Vorb_Polydraw_NoAA<Access>::Polygon(
        &bitmap, outline.data(), static_cast<unsigned>(outline.size()), sizeof(Vorb_Coord2D),
        static_cast<typename Vorb_PolyPixels<Access>::Colour_t>(colour), alpha);
}

typedef void (*FillFn)(Vorb_Bitmap&, const std::vector<Vorb_Coord2D>&, uint32_t, unsigned char);

// Types without a case of their own get the RGB565 fill, so a format added to the case tables
// below needs a case here first.
FillFn FillerOf(unsigned type)
{
    switch (type)
    {
    case VORB_TYPE_A1:
        return Fill<Vorb_PixelA1_Access>;
    case VORB_TYPE_A8:
        return Fill<Vorb_PixelA8_Access>;
    case VORB_TYPE_ARGB32:
        return Fill<Vorb_PixelARGB32_Access>;
    case VORB_TYPE_ARGB4444:
        return Fill<Vorb_PixelARGB4444_Access>;
    case VORB_TYPE_RGB32:
        return Fill<Vorb_PixelRGB32_Access>;
    case VORB_TYPE_RGB555:
        return Fill<Vorb_PixelRGB555_Access>;
    default:
        return Fill<Vorb_PixelRGB565_Access>;
    }
}
} // namespace

TEST_F(VorbPlainFill, RowsAreSampledAtTheirCentres)
{
    struct Case
    {
        const char* name;
        std::vector<Vorb_Coord2D> outline;
        // First and last column and row, both inclusive.
        int c0, r0, c1, r1;
    };
    const Case cases[] = {
        {"whole pixels", Rect(0, 0, 10, 10), 0, 0, 9, 9},
        // Row 0's centre lies on the top edge and is out; row 10's lies on the bottom edge and is in.
        {"half pixels", Rect(0.5f, 0.5f, 10.5f, 10.5f), 0, 1, 10, 10},
        {"left edge at 3.85", Rect(3.85f, 2, 9, 7), 3, 2, 8, 6},
        {"left edge at 3.95", Rect(3.95f, 2, 9, 7), 4, 2, 8, 6},
        {"right edge at 7.45", Rect(1, 2, 7.45f, 7), 1, 2, 7, 6},
        {"right edge at 7.35", Rect(1, 2, 7.35f, 7), 1, 2, 6, 6},
    };
    for (const Case& c : cases)
    {
        BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 12, 12, 0);
        Draw(*bitmap, c.outline, 0xFF, 0);
        EXPECT_EQ(Map(*bitmap, 0), RectMap(12, 12, c.c0, c.r0, c.c1, c.r1)) << c.name;
    }
}

// Short runs are stored in overlapping words: every length from every start fills exactly its columns with
// the colour, in every pixel size, and longer runs go on the same way.
TEST_F(VorbPlainFill, RunsOfEveryLengthFillExactlyTheirColumns)
{
    struct Case
    {
        unsigned type;
        uint32_t colour;
        uint32_t background;
    };
    // In the 16-bit and 32-bit formats the bytes of each colour differ from one another, so a
    // store that is off by one byte shows up.
    const Case cases[] = {
        {VORB_TYPE_A8, 0xC3, 0x11},
        {VORB_TYPE_RGB565, 0xA55A, 0x1111},
        {VORB_TYPE_RGB555, 0x5AA5, 0x1111},
        {VORB_TYPE_ARGB4444, 0xC35A, 0x1111},
        {VORB_TYPE_RGB32, 0x00C35AA5, 0x11111111},
        {VORB_TYPE_ARGB32, 0xC35AA51E, 0x11111111},
    };
    const unsigned width = 48;
    for (const Case& c : cases)
    {
        for (unsigned start = 0; start < 5; ++start)
        {
            // start + length stays below the width, so at least one background column remains to
            // the right and an overrun becomes visible. The starts 0 to 4 vary the alignment of
            // the first pixel.
            for (unsigned length = 1; start + length < width; ++length)
            {
                BitmapPtr bitmap = MakeFormat(c.type, width, 3, c.background);
                // From y = 1 to 2 only the centre of row 1 lies inside; rows 0 and 2 stay as
                // guards above and below.
                FillerOf(c.type)(*bitmap, Rect(float(start), 1, float(start + length), 2), c.colour, 255);
                std::vector<uint32_t> expected(3 * width, c.background);
                for (unsigned x = start; x < start + length; ++x)
                {
                    expected[width + x] = c.colour;
                }
                // An assertion, not an expectation: the first mismatch ends the test instead of
                // printing up to 1350 lists of 144 pixels.
                ASSERT_EQ(Pixels(*bitmap), expected)
                    << "type " << c.type << ", " << length << " from " << start;
            }
        }
    }
}

// The row band case spans y = 3.1 to 3.45 and so misses the centre of row 3 at 3.5. In the flat
// case no edge is higher than 0.01, which leaves no edge to bound a row.
TEST_F(VorbPlainFill, DegenerateOutlinesDrawNothing)
{
    struct Case
    {
        const char* name;
        std::vector<Vorb_Coord2D> outline;
        unsigned flags;
    };
    // Comparisons with NaN are false, so a range check that only looks for values outside the
    // limits lets it through. It is therefore tried with and without kClipped.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"narrower than half a pixel", Rect(5.0f, 1, 5.45f, 9), 0},
        {"inside one row band", Rect(1, 3.1f, 9, 3.45f), 0},
        {"two vertices, caller-clipped", {{1, 1}, {8, 8}}, kClipped},
        {"flat edges only", {{1, 2}, {8, 2.005f}, {4, 2.01f}}, kClipped},
        {"not a number", {{1, 1}, {8, 1}, {nan, 8}}, 0},
        {"not a number, caller-clipped", {{1, 1}, {8, 1}, {8, nan}, {1, 8}}, kClipped},
        {"infinite, caller-clipped", {{1, 1}, {std::numeric_limits<float>::infinity(), 1}, {1, 8}}, kClipped},
    };
    for (const Case& c : cases)
    {
        BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
        Draw(*bitmap, c.outline, 0xFF, c.flags);
        EXPECT_EQ(Map(*bitmap, 0), RectMap(10, 10, 0, 0, -1, -1)) << c.name;
    }
}

TEST_F(VorbPlainFill, FlatEdgesLeaveTheRowsToTheirNeighbours)
{
    // A horizontal edge and one of height 0.005 in the outline change nothing.
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 12, 12, 0);
    Draw(*bitmap, {{1, 2}, {5, 2}, {9, 2.005f}, {9, 7}, {1, 7}}, 0xFF, 0);
    // The result equals that of Rect(1, 2, 9, 7): the right edge starts at 2.005, still above the
    // centre of row 2 at 2.5, so that row is filled to its full width.
    EXPECT_EQ(Map(*bitmap, 0), RectMap(12, 12, 1, 2, 8, 6));
}

// The outline winds twice round the centre, so a line from there to the outside crosses it an even
// number of times and the centre stays empty; a non-zero winding rule would fill it. The arms are
// wound once and are filled.
TEST_F(VorbPlainFill, SelfCrossingOutlinesFillEvenOdd)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 40, 40, 0);
    Draw(*bitmap, Star(5, 2, 20, 20, 18), 0xFF, 0);
    EXPECT_EQ(Pixel(*bitmap, 20, 20), 0u);
    EXPECT_EQ(Pixel(*bitmap, 20, 6), 0xFFu);  // top arm
    EXPECT_EQ(Pixel(*bitmap, 30, 16), 0xFFu); // right arm
    EXPECT_EQ(Pixel(*bitmap, 20, 1), 0u);     // above the tip
}

// Halving rounds down in each channel: at alpha 128, 255 becomes 127, 31 becomes 15 and 63 becomes
// 31. Alpha 0 is not the same as drawing nothing, since RGB555 still loses bit 15 and RGB32 its
// top byte. Alpha 255 stores the colour as it is, its alpha bits included.
TEST_F(VorbPlainFill, AlphaBlendsByEachFormatsRule)
{
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t destination;
        uint32_t colour;
        unsigned char alpha;
        uint32_t expected;
        // Bits left out of the mask are not compared: 0x0FFF ignores the alpha nibble of the
        // half-transparent ARGB4444 case.
        uint32_t checked; // the bits the rule pins down
    };
    const Case cases[] = {
        {"A8 alpha 0", VORB_TYPE_A8, 0x40, 0xFF, 0, 0x40, 0xFFFFFFFF},
        {"A8 alpha 128", VORB_TYPE_A8, 0x00, 0xFF, 128, 0x7F, 0xFFFFFFFF},
        {"RGB565 alpha 0", VORB_TYPE_RGB565, 0x1234, 0xFFFF, 0, 0x1234, 0xFFFFFFFF},
        {"RGB565 alpha 128", VORB_TYPE_RGB565, 0x0000, 0xFFFF, 128, (15u << 11) | (31u << 5) | 15u,
         0xFFFFFFFF},
        {"RGB565 alpha 255", VORB_TYPE_RGB565, 0x0000, 0xFFFF, 255, 0xFFFF, 0xFFFFFFFF},
        {"RGB555 alpha 0 clears bit 15", VORB_TYPE_RGB555, 0x9234, 0x7FFF, 0, 0x1234, 0xFFFFFFFF},
        {"RGB555 alpha 128", VORB_TYPE_RGB555, 0x0000, 0x7FFF, 128, 0x3DEF, 0xFFFFFFFF},
        {"RGB32 alpha 0 clears the top byte", VORB_TYPE_RGB32, 0xAB112233, 0xFFFFFF, 0, 0x00112233,
         0xFFFFFFFF},
        {"RGB32 alpha 128", VORB_TYPE_RGB32, 0x00000000, 0xFFFFFF, 128, 0x007F7F7F, 0xFFFFFFFF},
        {"ARGB32 alpha 0", VORB_TYPE_ARGB32, 0x80112233, 0xFFFFFFFF, 0, 0x80112233, 0xFFFFFFFF},
        {"ARGB32 alpha 128 keeps opaque", VORB_TYPE_ARGB32, 0xFF000000, 0xFFFFFFFF, 128, 0xFF7F7F7F,
         0xFFFFFFFF},
        {"ARGB32 alpha 255 stores", VORB_TYPE_ARGB32, 0xFF000000, 0x40FFFFFF, 255, 0x40FFFFFF, 0xFFFFFFFF},
        {"ARGB4444 alpha 0", VORB_TYPE_ARGB4444, 0x8123, 0xFFFF, 0, 0x8123, 0xFFFFFFFF},
        {"ARGB4444 same colour", VORB_TYPE_ARGB4444, 0x8ABC, 0x8ABC, 100, 0x0ABC, 0x0FFF},
        {"ARGB4444 opaque same colour", VORB_TYPE_ARGB4444, 0xFABC, 0xFABC, 77, 0xFABC, 0xFFFFFFFF},
        {"ARGB4444 alpha 255 stores", VORB_TYPE_ARGB4444, 0xF000, 0x4FFF, 255, 0x4FFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
    {
        BitmapPtr bitmap = MakeFormat(c.type, 6, 6, c.destination);
        FillerOf(c.type)(*bitmap, Rect(1, 1, 5, 5), c.colour, c.alpha);
        EXPECT_EQ(Pixel(*bitmap, 2, 2) & c.checked, c.expected & c.checked) << c.name;
        // The square covers columns and rows 1 to 4, so these two corners lie just outside and
        // must keep the destination value.
        EXPECT_EQ(Pixel(*bitmap, 0, 0), c.destination) << c.name;
        EXPECT_EQ(Pixel(*bitmap, 5, 5), c.destination) << c.name;
    }
}

TEST_F(VorbPlainFill, OneBitPixelsAreSetOrClearedAtFullAlphaOnly)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A1, 16, 4, 0);
    bitmap->Clear(0);
    Draw(*bitmap, Rect(2, 1, 13, 3), 0x123, 0);
    for (unsigned x = 0; x < 16; ++x)
    {
        EXPECT_EQ(A1Bit(*bitmap, x, 1), x >= 2 && x <= 12) << x;
        EXPECT_FALSE(A1Bit(*bitmap, x, 0)) << x;
    }
    // Colour 0 clears the bits of columns 4 to 8, which leaves 2 to 3 and 9 to 12 of the first
    // fill.
    Draw(*bitmap, Rect(4, 0, 9, 4), 0, 0);
    for (unsigned x = 0; x < 16; ++x)
    {
        EXPECT_EQ(A1Bit(*bitmap, x, 1), (x >= 2 && x <= 3) || (x >= 9 && x <= 12)) << x;
    }
    const std::vector<uint32_t> before = Pixels(*bitmap);
    // Alpha 254 is one short of full and must leave each bit as it was, although the outline
    // covers the whole bitmap.
    Fill<Vorb_PixelA1_Access>(*bitmap, Rect(0, 0, 16, 4), 1, 254);
    EXPECT_EQ(Pixels(*bitmap), before);
}

// kClipped passes the outline on uncut, so the fill itself has to limit its spans to columns 0 to
// 8 and rows 0 to 6. The second outline repeats this with coordinates up to 1e9.
TEST_F(VorbPlainFill, CallerClippedOutlinesStayInsideTheBitmap)
{
    for (unsigned type : {VORB_TYPE_A1, VORB_TYPE_A8, VORB_TYPE_RGB565, VORB_TYPE_ARGB32})
    {
        BitmapPtr bitmap = MakeFormat(type, 9, 7, 0);
        bitmap->Clear(0);
        Draw(*bitmap, Rect(-5, -5, 30, 30), 1, kClipped);
        Draw(*bitmap, Rect(-1e9f, -3, 1e9f, 1e6f), 1, kClipped);
        for (unsigned y = 0; y < 7; ++y)
        {
            for (unsigned x = 0; x < 9; ++x)
            {
                EXPECT_NE(type == VORB_TYPE_A1 ? A1Bit(*bitmap, x, y) : Pixel(*bitmap, x, y), 0u) << type;
            }
        }
    }
}

// The outline is small and lies inside the bitmap, so the refusal rests on the bitmap's size
// alone: a width of 32768 is one more than a signed 16-bit value can hold. Both the plain and the
// soft fill must decline.
TEST_F(VorbPlainFill, OversizedBitmapsGetNoPolygon)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 32768, 2, 0);
    Draw(*bitmap, Rect(0, 0, 20, 2), 0xFF, 0);
    Draw(*bitmap, Rect(0, 0, 20, 2), 0xFF, kAA);
    EXPECT_EQ(Pixel(*bitmap, 5, 1), 0u);
}

/*
 * Checks the polygon helpers for winding, point containment and extrusion on outlines whose
 * answers can be worked out by hand. The same square is given in both vertex orders, which shows
 * what depends on the winding and what does not. Extrusion edits vertices in place through a byte
 * pointer and a stride, so Extruded works on a copy and ExpectOutline compares the copy with a
 * small tolerance.
 */
#include "graphics/polygons/Vorb_Polytool.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const Vorb_Vector2 kSquare[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Vorb_Vector2 kReversed[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};

// A size mismatch returns from here before the loop can index past the shorter list.
void ExpectOutline(const std::vector<Vorb_Vector2>& got, const std::vector<Vorb_Vector2>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-4f) << "vertex " << i;
    }
}

std::vector<Vorb_Vector2> Extruded(const Vorb_Vector2* outline, unsigned count, unsigned mode)
{
    // The copy keeps the shared constant outlines unchanged for the calls that follow.
    std::vector<Vorb_Vector2> v(outline, outline + count);
    Vorb_Extrude_Polygon(reinterpret_cast<unsigned char*>(v.data()), sizeof(Vorb_Vector2), count, mode);
    return v;
}
} // namespace

TEST(VorbPolytool, OrientationOnTruncatedCoordinates)
{
    EXPECT_FALSE(Vorb_Orientation2D_Polygon(4, kSquare));
    EXPECT_TRUE(Vorb_Orientation2D_Polygon(4, kReversed));
    // Two vertices enclose nothing, so the answer is false even though kReversed as a whole gives
    // true.
    EXPECT_FALSE(Vorb_Orientation2D_Polygon(2, kReversed));
    const Vorb_Vector2 tiny[3] = {{0.9f, 0.2f}, {0.1f, 0.9f}, {0.5f, 0.5f}};
    // Truncation turns all six coordinates into 0, so the triangle has no area, and that counts as
    // false.
    EXPECT_FALSE(Vorb_Orientation2D_Polygon(3, tiny));
    const Vorb_Vector3 reversed3[4] = {{0, 10, 5}, {10, 10, 5}, {10, 0, 5}, {0, 0, 5}};
    EXPECT_TRUE(Vorb_Orientation2D_Polygon(4, reversed3));
    // Products of large coordinates do not fit 32 bits.
    const Vorb_Vector2 large[4] = {{0, 100000}, {100000, 100000}, {100000, 0}, {0, 0}};
    // 100000 * 100000 is 10,000,000,000, more than twice what 32 bits can hold; the vertex order
    // is that of kReversed.
    EXPECT_TRUE(Vorb_Orientation2D_Polygon(4, large));
}

TEST(VorbPolytool, PointInSquareIsHalfOpen)
{
    const Vorb_Vector3 square3[4] = {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}};
    struct Case
    {
        Vorb_Vector2 point;
        bool inside;
    };
    // The left and top edges belong to the square, the right and bottom edges do not, so squares
    // laid side by side would share no point.
    const Case cases[] = {{{5, 5}, true},   {{0, 5}, true},   {{5, 0}, true},    {{0, 0}, true},
                          {{10, 5}, false}, {{5, 10}, false}, {{10, 10}, false}, {{10, 0}, false},
                          {{0, 10}, false}, {{-1, 5}, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vorb_PointIn2D_Polygon(4, kSquare, c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Vorb_PointIn2D_Polygon(4, kReversed, c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Vorb_PointIn2D_Polygon(4, square3, c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // With no vertices there is no inside, whatever the point.
    EXPECT_FALSE(Vorb_PointIn2D_Polygon(0, kSquare, Vorb_Vector2(5, 5)));
}

TEST(VorbPolytool, ExtrusionMovesAlongTheBisector)
{
    // Each corner moves one unit along the diagonal between its two edge normals, which is 1 /
    // sqrt(2) on each axis.
    const float a = 0.70710678f;
    const std::vector<Vorb_Vector2> grown = {{-a, -a}, {10 + a, -a}, {10 + a, 10 + a}, {-a, 10 + a}};
    const std::vector<Vorb_Vector2> shrunk = {{a, a}, {10 - a, a}, {10 - a, 10 - a}, {a, 10 - a}};
    ExpectOutline(Extruded(kSquare, 4, 0), grown);
    ExpectOutline(Extruded(kSquare, 4, 0x100), shrunk);
    ExpectOutline(Extruded(kSquare, 4, 0x200), grown);
    ExpectOutline(Extruded(kSquare, 4, 0x300), shrunk);

    const std::vector<Vorb_Vector2> grownReversed = {{-a, 10 + a}, {10 + a, 10 + a}, {10 + a, -a}, {-a, -a}};
    const std::vector<Vorb_Vector2> shrunkReversed = {{a, 10 - a}, {10 - a, 10 - a}, {10 - a, a}, {a, a}};
    // For this winding 0x100 changes nothing and 0x200 turns growing into shrinking. For kSquare
    // above it is the other way round, so each bit acts on one winding.
    ExpectOutline(Extruded(kReversed, 4, 0), grownReversed);
    ExpectOutline(Extruded(kReversed, 4, 0x100), grownReversed);
    ExpectOutline(Extruded(kReversed, 4, 0x200), shrunkReversed);
}

TEST(VorbPolytool, ExtrusionKeepsTheRestOfEachRecord)
{
    Vorb_Vector3 square3[4] = {{0, 0, 7}, {10, 0, 7}, {10, 10, 7}, {0, 10, 7}};
    // The stride is the size of the three-part vector, so x and y move while z must stay exactly
    // 7.
    Vorb_Extrude_Polygon(reinterpret_cast<unsigned char*>(square3), sizeof(Vorb_Vector3), 4, 0);
    EXPECT_NEAR(square3[0].x, -0.70710678f, 1e-4f);
    EXPECT_NEAR(square3[2].y, 10.70710678f, 1e-4f);
    for (const Vorb_Vector3& v : square3)
    {
        EXPECT_EQ(v.z, 7.0f);
    }
    // A zero-length edge counts as running along x: its normal points up.
    Vorb_Vector2 doubled[3] = {{5, 5}, {5, 5}, {5, 5}};
    Vorb_Extrude_Polygon(reinterpret_cast<unsigned char*>(doubled), sizeof(Vorb_Vector2), 3, 0x200);
    EXPECT_NEAR(doubled[1].x, 5.0f, 1e-5f);
    EXPECT_NEAR(doubled[1].y, 4.0f, 1e-5f);
    // A count of 0 leaves the array alone: y stays at the 4 that the previous call produced.
    Vorb_Extrude_Polygon(reinterpret_cast<unsigned char*>(doubled), sizeof(Vorb_Vector2), 0, 0);
    EXPECT_NEAR(doubled[1].y, 4.0f, 1e-5f);
}

#include "graphics/core/Vorb_Clipper.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
const float kEps = 0.0001f;
// Line region 10..(109 + 1 - eps) x 20..(79 + 1 - eps); polygon rectangle 10..109 x 20..79.
void SetUpRegion()
{
    Vorb_Clipper::InitRegionV(10.0f, 20.0f, 109.0f, 79.0f, kEps);
}
const float kL = 10.0f;
const float kT = 20.0f;
const float kR = 109.0f + 1.0f - kEps;
const float kB = 79.0f + 1.0f - kEps;

std::vector<Vorb_Vector2> Vertices(const void* clipped, unsigned count)
{
    std::vector<Vorb_Vector2> out(count);
    std::memcpy(out.data(), clipped, count * sizeof(Vorb_Vector2));
    return out;
}
} // namespace

TEST(Vorb_Clipper, RegionAndClassification)
{
    SetUpRegion();
    EXPECT_EQ(Vorb_Clipper::m_akRegion[0], Vorb_Vector2(kL, kB));
    EXPECT_EQ(Vorb_Clipper::m_akRegion[1], Vorb_Vector2(kR, kB));
    EXPECT_EQ(Vorb_Clipper::m_akRegion[2], Vorb_Vector2(kL, kT));
    EXPECT_EQ(Vorb_Clipper::m_akRegion[3], Vorb_Vector2(kR, kT));
    EXPECT_EQ(Vorb_Clipper::m_vXMax, 109.0f);
    EXPECT_EQ(Vorb_Clipper::m_vYMax, 79.0f);

    struct Case
    {
        Vorb_Vector2 p;
        unsigned code;
    };
    const Case cases[] = {
        {{50, 50}, 0},     {{kL, kT}, 0},       {{kR, kB}, 0},       {{200, 50}, 0x1}, {{50, 0}, 0x2},
        {{0, 50}, 0x4},    {{50, 100}, 0x8},    {{200, 0}, 0x103},   {{0, 0}, 0x106},  {{200, 100}, 0x109},
        {{0, 100}, 0x10C}, {{9.999f, 50}, 0x4}, {{110.0f, 50}, 0x1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vorb_Clipper::ClassifyPoint(c.p), c.code) << c.p.x << "," << c.p.y;
    }
}

TEST(Vorb_Clipper, ClipLine)
{
    SetUpRegion();
    struct Case
    {
        Vorb_Vector2 p0, p1;
        unsigned result;
        Vorb_Vector2 e0, e1;
    };
    const Case cases[] = {
        // Both ends beyond the same border: nothing, points untouched.
        {{0, 30}, {5, 60}, 0, {0, 30}, {5, 60}},
        // Inside: untouched.
        {{20, 30}, {60, 70}, 1, {20, 30}, {60, 70}},
        // Across the whole region: ends exactly on the borders.
        {{0, 50}, {200, 50}, 3, {kL, 50}, {kR, 50}},
        {{200, 50}, {0, 50}, 3, {kR, 50}, {kL, 50}},
        {{50, 0}, {50, 100}, 3, {50, kT}, {50, kB}},
        {{50, 100}, {50, 0}, 3, {50, kB}, {50, kT}},
        // From a corner area to the opposite one (the codes share no border).
        {{0, 10}, {120, 90}, 3, {15.0f, kT}, {0, 0}},
        // Passing a corner outside the region.
        {{0, 25}, {15, 0}, 0, {0, 25}, {15, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p0.x << "," << c.p0.y << " -> " << c.p1.x << "," << c.p1.y);
        Vorb_Vector2 p0 = c.p0;
        Vorb_Vector2 p1 = c.p1;
        EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, false, 0, 0, 0, 0), c.result);
        // The parametric step may land a rounding step inside the border; it never lands outside.
        EXPECT_FLOAT_EQ(p0.x, c.e0.x);
        EXPECT_FLOAT_EQ(p0.y, c.e0.y);
        if (c.result != 0)
        {
            EXPECT_EQ(Vorb_Clipper::ClassifyPoint(p0), 0u);
        }
        if (c.e1 != Vorb_Vector2(0, 0))
        {
            EXPECT_FLOAT_EQ(p1.x, c.e1.x);
            EXPECT_FLOAT_EQ(p1.y, c.e1.y);
        }
        else
        {
            EXPECT_EQ(Vorb_Clipper::ClassifyPoint(p1), 0u);
            EXPECT_NEAR(p1.y, kB, 1e-3f);
        }
    }
}

TEST(Vorb_Clipper, ClippedEndPointsNeverLeaveTheRegion)
{
    SetUpRegion();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-300.0f, 400.0f);
    unsigned visible = 0;
    for (unsigned i = 0; i < 2000; ++i)
    {
        Vorb_Vector2 p0(coordinate(random), coordinate(random));
        Vorb_Vector2 p1(coordinate(random), coordinate(random));
        if (Vorb_Clipper::ClipLine(p0, p1, false, 0, 0, 0, 0) != 0)
        {
            ++visible;
            EXPECT_EQ(Vorb_Clipper::ClassifyPoint(p0), 0u);
            EXPECT_EQ(Vorb_Clipper::ClassifyPoint(p1), 0u);
        }
    }
    EXPECT_GT(visible, 50u);
}

TEST(Vorb_Clipper, ClipLineParaReportsTheKeptPart)
{
    SetUpRegion();
    Vorb_Vector2 p0(0, 50);
    Vorb_Vector2 p1(200, 50);
    float t0 = -1.0f;
    float t1 = -1.0f;
    EXPECT_EQ(Vorb_Clipper::ClipLinePara(p0, p1, t0, t1), 3u);
    EXPECT_FLOAT_EQ(t0, kL / 200.0f);
    EXPECT_FLOAT_EQ(t1, kR / 200.0f);

    p0 = Vorb_Vector2(20, 30);
    p1 = Vorb_Vector2(30, 40);
    EXPECT_EQ(Vorb_Clipper::ClipLinePara(p0, p1, t0, t1), 1u);
    EXPECT_EQ(t0, 0.0f);
    EXPECT_EQ(t1, 1.0f);

    // A line that only touches borders it already satisfies still reports a cut.
    p0 = Vorb_Vector2(50, 30);
    p1 = Vorb_Vector2(200, 40);
    EXPECT_EQ(Vorb_Clipper::ClipLinePara(p0, p1, t0, t1), 3u);
    EXPECT_EQ(p0, Vorb_Vector2(50, 30));
    EXPECT_EQ(p1.x, kR);

    Vorb_Vector2 a(0, 30);
    Vorb_Vector2 b(200, 30);
    EXPECT_TRUE(Vorb_Clipper::IsLineVisible(a, b));
    EXPECT_EQ(a, Vorb_Vector2(0, 30));
    b = Vorb_Vector2(5, 30);
    EXPECT_FALSE(Vorb_Clipper::IsLineVisible(a, b));
}

TEST(Vorb_Clipper, WidenedClipFlagsLinesNearTheBorder)
{
    SetUpRegion();
    Vorb_Clipper::SetOverFlowMargin(1.0f);
    Vorb_Vector2 saved[4];
    std::memcpy(saved, Vorb_Clipper::m_akRegion, sizeof(saved));

    // 0.5 pixel inside the left border.
    Vorb_Vector2 p0(10.5f, 30);
    Vorb_Vector2 p1(50, 30);
    EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, true, -2, -2, 2, 2), 0x9u);
    EXPECT_EQ(std::memcmp(saved, Vorb_Clipper::m_akRegion, sizeof(saved)), 0);

    // Well inside: no flag.
    p0 = Vorb_Vector2(20, 30);
    p1 = Vorb_Vector2(50, 40);
    EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, true, -2, -2, 2, 2), 0x1u);

    // Overhanging by 1.5: survives the widened clip, flagged, cut at the widened border.
    p0 = Vorb_Vector2(8.5f, 30);
    p1 = Vorb_Vector2(50, 30);
    EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, true, -2, -2, 2, 2), 0x9u);
    EXPECT_EQ(p0, Vorb_Vector2(8.5f, 30));
    p0 = Vorb_Vector2(0, 30);
    EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, true, -2, -2, 2, 2), 0xBu);
    EXPECT_EQ(p0, Vorb_Vector2(8.0f, 30));
    EXPECT_EQ(std::memcmp(saved, Vorb_Clipper::m_akRegion, sizeof(saved)), 0);

    // Without widening the same line is cut at the border itself.
    p0 = Vorb_Vector2(8.5f, 30);
    EXPECT_EQ(Vorb_Clipper::ClipLine(p0, p1, false, -2, -2, 2, 2), 0x3u);
    EXPECT_EQ(p0, Vorb_Vector2(kL, 30));
}

TEST(Vorb_Clipper, ClipPolygon)
{
    SetUpRegion();
    unsigned count = 99;

    const float inside[] = {20, 30, 60, 30, 40, 70};
    const void* clipped = Vorb_Clipper::ClipPolygon(inside, 3, 8, count);
    ASSERT_NE(clipped, nullptr);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(std::memcmp(clipped, inside, sizeof(inside)), 0);

    count = 99;
    const float outside[] = {200, 30, 260, 30, 240, 70};
    EXPECT_EQ(Vorb_Clipper::ClipPolygon(outside, 3, 8, count), nullptr);
    EXPECT_EQ(count, 99u); // not written when a pass empties the polygon

    EXPECT_EQ(Vorb_Clipper::ClipPolygon(inside, 2, 8, count), nullptr);
    EXPECT_EQ(count, 0u);

    // Larger than the rectangle: its four corners come back.
    const float square[] = {0, 0, 200, 0, 200, 200, 0, 200};
    clipped = Vorb_Clipper::ClipPolygon(square, 4, 8, count);
    ASSERT_NE(clipped, nullptr);
    ASSERT_EQ(count, 4u);
    std::vector<Vorb_Vector2> corners = Vertices(clipped, count);
    for (const Vorb_Vector2& corner :
         {Vorb_Vector2(10, 20), Vorb_Vector2(109, 20), Vorb_Vector2(109, 79), Vorb_Vector2(10, 79)})
    {
        bool found = false;
        for (const Vorb_Vector2& v : corners)
        {
            found = found || v == corner;
        }
        EXPECT_TRUE(found) << corner.x << "," << corner.y;
    }

    // 3D records, one border crossed: the intersection keeps the border exactly.
    const float triangle3d[] = {50, 0, 1, 70, 40, 2, 30, 40, 3};
    clipped = Vorb_Clipper::ClipPolygon(triangle3d, 3, 12, count);
    ASSERT_NE(clipped, nullptr);
    ASSERT_EQ(count, 4u);
    const std::vector<Vorb_Vector2> cut = Vertices(clipped, count);
    // Starting with the edge from the last vertex: it leaves across the top border.
    const std::vector<Vorb_Vector2> expected = {Vorb_Vector2(40, 20), Vorb_Vector2(60, 20),
                                                Vorb_Vector2(70, 40), Vorb_Vector2(30, 40)};
    EXPECT_EQ(cut, expected);

    // A point exactly on a border is inside.
    const float onBorder[] = {10, 20, 109, 20, 109, 79};
    clipped = Vorb_Clipper::ClipPolygon(onBorder, 3, 8, count);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(count, 3u);
}

TEST(Vorb_Clipper, ClipPolygonMakesRoomWhenAnOutlineGrows)
{
    SetUpRegion();
    // Four vertices whose edges cross the borders so often that the outline ends with eleven: more than the
    // twice-the-input room asked for at first (ASan catches a write past it).
    Vorb_ExitPolyDraw();
    const float crossing[] = {-42, -29, 41, 92, -34, -78, 173, 134};
    unsigned count = 0;
    const void* clipped = Vorb_Clipper::ClipPolygon(crossing, 4, 8, count);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(count, 11u);
    EXPECT_GE(Vorb_PolyGetClippedBuffer2Capacity(), count);
    for (const Vorb_Vector2& v : Vertices(clipped, count))
    {
        EXPECT_GE(v.x, 10.0f);
        EXPECT_LE(v.x, 109.0f);
        EXPECT_GE(v.y, 20.0f);
        EXPECT_LE(v.y, 79.0f);
    }
    Vorb_ExitPolyDraw();
}

TEST(Vorb_Clipper, ZClipLine)
{
    Vorb_Clipper::InitRangeV(2.0f, 100.0f, kEps);
    const float zmin = 2.0f + kEps;
    const float zmax = 100.0f - kEps;
    EXPECT_EQ(Vorb_Clipper::m_vRangeMin, zmin);
    EXPECT_EQ(Vorb_Clipper::m_vRangeMax, zmax);

    struct Case
    {
        Vorb_Vector3 p0, p1;
        unsigned result;
        float z0, z1;
    };
    const Case cases[] = {
        {{0, 0, zmin}, {0, 0, 50}, 1, zmin, 50}, // exactly at zmin is kept
        {{0, 0, 10}, {0, 0, 50}, 1, 10, 50},     // inside
        {{0, 0, 1}, {0, 0, 1.5f}, 0, 1, 1.5f},   // both too near
        {{0, 0, 200}, {0, 0, 300}, 0, 200, 300}, // both too far
        {{0, 0, 200}, {0, 0, 50}, 3, zmax, 50},  // far end cut
        {{0, 0, 200}, {0, 0, 0}, 3, zmax, zmin}, // both cut
        {{0, 0, 50}, {0, 0, 0}, 3, 50, zmin},    // near end cut
        {{0, 0, 50}, {0, 0, 150}, 3, 50, zmax},  // far end cut from inside
        {{0, 0, 0}, {0, 0, 150}, 3, zmin, zmax}, // both cut, from near
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p0.z << " -> " << c.p1.z);
        Vorb_Vector3 p0 = c.p0;
        Vorb_Vector3 p1 = c.p1;
        EXPECT_EQ(Vorb_Clipper::ZClipLine(p0, p1), c.result);
        EXPECT_EQ(p0.z, c.z0);
        EXPECT_EQ(p1.z, c.z1);
    }

    // x and y move along the line by the same fraction; the parametric form reports the cut fractions.
    Vorb_Vector3 p0(0, 10, 0);
    Vorb_Vector3 p1(200, 210, 200);
    float t0 = -1.0f;
    float t1 = -1.0f;
    EXPECT_EQ(Vorb_Clipper::ZClipLinePara(p0, p1, t0, t1), 3u);
    EXPECT_FLOAT_EQ(p0.x, zmin);
    EXPECT_FLOAT_EQ(p0.y, 10 + zmin);
    EXPECT_FLOAT_EQ(p1.x, zmax);
    EXPECT_FLOAT_EQ(t0, zmin / 200.0f);
    EXPECT_FLOAT_EQ(t1, (200.0f - zmax) / 200.0f);

    p0 = Vorb_Vector3(0, 0, 10);
    p1 = Vorb_Vector3(0, 0, 20);
    EXPECT_EQ(Vorb_Clipper::ZClipLinePara(p0, p1, t0, t1), 1u);
    EXPECT_EQ(t0, 0.0f);
    EXPECT_EQ(t1, 0.0f);
}

TEST(Vorb_Clipper, ZClipPolyline)
{
    Vorb_Clipper::InitRangeV(2.0f, 100.0f, 0.0f);
    Vorb_Vector3 out[16];

    // Open: a point exactly at zmin counts as outside and is replaced by intersections around it.
    const Vorb_Vector3 open[3] = {Vorb_Vector3(0, 0, 10), Vorb_Vector3(8, 0, 2), Vorb_Vector3(16, 0, 10)};
    unsigned short count = 3;
    EXPECT_EQ(Vorb_Clipper::ZClipPolyline(open, out, count, false), 3u);
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(out[0], open[0]);
    EXPECT_EQ(out[1], Vorb_Vector3(8, 0, 2));
    EXPECT_EQ(out[2], Vorb_Vector3(8, 0, 2));
    EXPECT_EQ(out[3], open[2]);

    // Inside throughout.
    const Vorb_Vector3 inside[3] = {Vorb_Vector3(0, 0, 10), Vorb_Vector3(1, 0, 20), Vorb_Vector3(2, 0, 100)};
    count = 3;
    EXPECT_EQ(Vorb_Clipper::ZClipPolyline(inside, out, count, true), 1u);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(out[2], inside[2]);

    // Closed, crossing from too near to too far in one edge: two intersections, near side first.
    const Vorb_Vector3 jump[3] = {Vorb_Vector3(0, 0, 50), Vorb_Vector3(0, 0, 0), Vorb_Vector3(0, 20, 200)};
    count = 3;
    EXPECT_EQ(Vorb_Clipper::ZClipPolyline(jump, out, count, true), 3u);
    // The walk starts with the edge from the last point.
    ASSERT_EQ(count, 5u);
    EXPECT_FLOAT_EQ(out[0].y, 20.0f / 3.0f);
    EXPECT_EQ(out[0].z, 100.0f);
    EXPECT_EQ(out[1], Vorb_Vector3(0, 0, 50));
    EXPECT_EQ(out[2], Vorb_Vector3(0, 0, 2));
    EXPECT_FLOAT_EQ(out[3].y, 0.2f);
    EXPECT_EQ(out[3].z, 2.0f);
    EXPECT_FLOAT_EQ(out[4].y, 10.0f);
    EXPECT_EQ(out[4].z, 100.0f);

    const Vorb_Vector3 gone[2] = {Vorb_Vector3(0, 0, 0), Vorb_Vector3(0, 0, 1)};
    count = 2;
    EXPECT_EQ(Vorb_Clipper::ZClipPolyline(gone, out, count, false), 0u);
    EXPECT_EQ(count, 0u);
    count = 1;
    EXPECT_EQ(Vorb_Clipper::ZClipPolyline(inside, out, count, false), 1u);
    EXPECT_EQ(count, 1u);
}

/*
 * Checks the vertex lists that Vorb_Grobi builds for ellipses, rings, boxes, triangles and
 * cuboids. Flat shapes with known points go through ExpectVertices, which compares them with a
 * list worked out by hand. Coordinates are screen coordinates with y growing downwards, and angles
 * are in degrees, counted counter-clockwise as seen on the screen. The last argument of the flat
 * calls is a primitive to reuse, or null to get a new one.
 */
#include "graphics/ScreenTest.h"

#include "graphics/core/Vorb_Grobi.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// Adds nothing to ScreenTest; it gives these tests their own suite name and passes on the
// inherited screen.
class GrobiTest : public ScreenTest
{
};

typedef std::vector<Vorb_Vector2> Points;

// The ASSERT lines return from this helper only, so the calling test goes on after a failure here.
// Null and the vertex count are checked first because the loop reads expected.size() vertices
// straight from the buffer.
void ExpectVertices(Vorb_Primitive* p, const Points& expected)
{
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetVertexCount(), expected.size());
    // Two floats of 4 bytes, which is what lets the buffer be read as Vorb_Vector2 below.
    EXPECT_EQ(p->GetElementSize(0), 8u);
    EXPECT_EQ(p->GetState() & 0x1Fu, 0x01u) << "written between Lock and Unlock";
    EXPECT_EQ(p->GetLockCount(), 0);
    const Vorb_Vector2* v = static_cast<const Vorb_Vector2*>(p->GetBuffer(0));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-4f) << i;
    }
}
} // namespace

// With centre (5, 10) and radii 5 and 10, angle a lies at (5 + 5 cos a, 10 - 10 sin a). Four
// segments give five arc points. For the quarter turn, kind 2 repeats the first point at the end
// (6 vertices), kind 1 puts the centre before and after the arc (7 vertices), and kind 0 keeps the
// bare arc.
TEST_F(GrobiTest, EllipseKindsAndAngles)
{
    const Vorb_GROBI_RECT rect = {0, 0, 10, 20};
    const float s = 0.70710678f;
    // The points at 0, 45 and 90 degrees; the table takes only the middle one, about (8.54, 2.93).
    const Points quarter = {{10, 10}, {5 + 5 * s, 10 - 10 * s}, {5, 0}};
    struct Case
    {
        unsigned kind;
        float start;
        float end;
        Points expected;
    };
    // A quarter turn in four segments steps by 22.5 degrees, hence the factors 0.9239 (cosine) and
    // 0.3827 (sine). An empty sweep still yields five points, all at the start. From 90 to 0 gives
    // the same order as from 0 to 90, and 180 to 540 is a full turn that begins at the left.
    const Case cases[] = {
        {2, 0, 360, {{10, 10}, {5, 0}, {0, 10}, {5, 20}, {10, 10}}},
        {1, 0, 360, {{10, 10}, {5, 0}, {0, 10}, {5, 20}, {10, 10}}},
        {2, 0, 0, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}},
        {2,
         0,
         90,
         {{10, 10},
          {5 + 5 * 0.92387953f, 10 - 10 * 0.38268343f},
          quarter[1],
          {5 + 5 * 0.38268343f, 10 - 10 * 0.92387953f},
          {5, 0},
          {10, 10}}},
        {1,
         0,
         90,
         {{5, 10},
          {10, 10},
          {5 + 5 * 0.92387953f, 10 - 10 * 0.38268343f},
          quarter[1],
          {5 + 5 * 0.38268343f, 10 - 10 * 0.92387953f},
          {5, 0},
          {5, 10}}},
        {0,
         0,
         90,
         {{10, 10},
          {5 + 5 * 0.92387953f, 10 - 10 * 0.38268343f},
          quarter[1],
          {5 + 5 * 0.38268343f, 10 - 10 * 0.92387953f},
          {5, 0}}},
        {0,
         90,
         0,
         {{10, 10},
          {5 + 5 * 0.92387953f, 10 - 10 * 0.38268343f},
          quarter[1],
          {5 + 5 * 0.38268343f, 10 - 10 * 0.92387953f},
          {5, 0}}},
        {7, 180, 540, {{0, 10}, {5, 20}, {10, 10}, {5, 0}, {0, 10}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.start << ".." << c.end);
        PrimitivePtr p(Vorb_Grobi::CreateEllipse(screen, rect, c.kind, 4, c.start, c.end, 0, nullptr));
        ExpectVertices(p.get(), c.expected);
    }
    // The corners may come in any order.
    const Vorb_GROBI_RECT swapped = {10, 20, 0, 0};
    PrimitivePtr p(Vorb_Grobi::CreateEllipse(screen, swapped, 2, 4, 0, 360, 0, nullptr));
    ExpectVertices(p.get(), cases[0].expected);
}

// The rotation is taken off the angle: with 90, angle 0 is drawn at -90, so y = 5 - 5 sin(-90) =
// 10.
TEST_F(GrobiTest, RotationTurnsTheStartingPoint)
{
    const Vorb_GROBI_RECT circle = {0, 0, 10, 10};
    PrimitivePtr p(Vorb_Grobi::CreateEllipse(screen, circle, 0, 2, 0, 180, 90, nullptr));
    // Angle 0 now lies at the bottom, angle 90 at the right.
    ExpectVertices(p.get(), {{5, 10}, {10, 5}, {5, 0}});
    // The width of 2 leaves an inner radius of 5 - 2 = 3, and the rotation moves both arcs alike.
    PrimitivePtr ring(Vorb_Grobi::CreateRing(screen, circle, 0, 2, 2, 0, 180, 90, nullptr));
    ExpectVertices(ring.get(), {{5, 10}, {10, 5}, {5, 0}, {5, 2}, {8, 5}, {5, 8}, {5, 10}});
}

// A ring of n segments has n + 1 outer points, n + 1 inner points in the opposite direction and a
// copy of the first point to close it: 3 + 3 + 1 = 7 here.
TEST_F(GrobiTest, RingRunsOutwardsThenBack)
{
    const Vorb_GROBI_RECT rect = {0, 0, 10, 10};
    const Points expected = {{10, 5}, {5, 0}, {0, 5}, {2, 5}, {5, 2}, {8, 5}, {10, 5}};
    PrimitivePtr p(Vorb_Grobi::CreateRing(screen, rect, 0, 2, 2, 0, 180, 0, nullptr));
    ExpectVertices(p.get(), expected);
    // Swapped angles give the same list, and so does 5 in place of 0 as the third argument.
    PrimitivePtr reversed(Vorb_Grobi::CreateRing(screen, rect, 5, 2, 2, 180, 0, 0, nullptr));
    ExpectVertices(reversed.get(), expected);
    // A full ring: the inner circle starts where the outer one ended, a seam of no width.
    PrimitivePtr full(Vorb_Grobi::CreateRing(screen, rect, 0, 2, 2, 0, 360, 0, nullptr));
    ExpectVertices(full.get(), {{10, 5}, {0, 5}, {10, 5}, {8, 5}, {2, 5}, {8, 5}, {10, 5}});
}

TEST_F(GrobiTest, BoxTriangleAndReuse)
{
    const Vorb_GROBI_RECT rect = {1, 2, 9, 6};
    PrimitivePtr reuse(screen->CreatePrimitive(1, 10, 0));
    const void* memory = reuse->GetBuffer(0);
    // The result is the reuse primitive itself, so it stays a raw pointer; a second PrimitivePtr
    // would claim the same object twice.
    Vorb_Primitive* box = Vorb_Grobi::CreateBox(screen, rect, reuse.get());
    EXPECT_EQ(box, reuse.get());
    ExpectVertices(box, {{1, 2}, {9, 2}, {9, 6}, {1, 6}, {1, 2}});
    EXPECT_EQ(reuse->GetBuffer(0), memory) << "a smaller shape keeps the memory";

    // The apex sits in the middle of the top edge, x = (1 + 9) / 2 = 5.
    PrimitivePtr triangle(Vorb_Grobi::CreateTriangle(screen, rect, nullptr));
    ExpectVertices(triangle.get(), {{5, 2}, {9, 6}, {1, 6}, {5, 2}});

    // Reuse grows the primitive when the new shape needs more vertices.
    Vorb_Primitive* ellipse = Vorb_Grobi::CreateEllipse(screen, rect, 2, 32, 0, 360, 0, reuse.get());
    // The object stays the same although it was created with 10 vertices and 32 segments need 33.
    EXPECT_EQ(ellipse, reuse.get());
    EXPECT_EQ(reuse->GetVertexCount(), 33u);
}

TEST_F(GrobiTest, RefusedShapes)
{
    const Vorb_GROBI_RECT rect = {0, 0, 10, 10};
    EXPECT_EQ(Vorb_Grobi::CreateEllipse(screen, rect, 2, 0, 0, 360, 0, nullptr), nullptr);
    EXPECT_EQ(Vorb_Grobi::CreateRing(screen, rect, 0, 0, 2, 0, 360, 0, nullptr), nullptr);
    // Vertex counts beyond 16 bits.
    EXPECT_EQ(Vorb_Grobi::CreateRing(screen, rect, 0, 40000, 2, 0, 360, 0, nullptr), nullptr);
    // A partial ellipse of kind 1 takes segments + 3 vertices: 65535 segments would need 65538,
    // while 65532 land exactly on the limit of 65535. The ring above would need 2 * 40001 + 1 =
    // 80003.
    EXPECT_EQ(Vorb_Grobi::CreateEllipse(screen, rect, 1, 65535, 0, 90, 0, nullptr), nullptr);
    PrimitivePtr largest(Vorb_Grobi::CreateEllipse(screen, rect, 1, 65532, 0, 90, 0, nullptr));
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->GetVertexCount(), 65535u);
    EXPECT_EQ(Vorb_Grobi::CreateBox(nullptr, rect, nullptr), nullptr);
    PrimitivePtr reuse(screen->CreatePrimitive(1, 3, 0));
    EXPECT_EQ(Vorb_Grobi::CreateRing(screen, rect, 0, 40000, 2, 0, 360, 0, reuse.get()), nullptr);
    EXPECT_EQ(reuse->GetVertexCount(), 3u) << "a refused shape leaves the reuse primitive alone";
}

TEST_F(GrobiTest, CuboidFaces)
{
    // The first three values are one corner, the last three the opposite one.
    const Vorb_GROBI_RECT_3D box = {1, 2, 3, 4, 5, 6};
    Vorb_GROBI_PRIMITIVE_LIST* list = Vorb_Grobi::CreateCuboid(screen, box);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 6u);
    EXPECT_EQ(list->primitives[6], nullptr);
    EXPECT_EQ(list->primitives[99], nullptr);
    // The faces come in the order z = 3, z = 6, x = 4, x = 1, y = 2, y = 5, with four corners each
    // and no repeated first corner.
    const Vorb_Vector3 expected[6][4] = {
        {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3}}, {{1, 2, 6}, {4, 2, 6}, {4, 5, 6}, {1, 5, 6}},
        {{4, 2, 3}, {4, 2, 6}, {4, 5, 6}, {4, 5, 3}}, {{1, 2, 3}, {1, 2, 6}, {1, 5, 6}, {1, 5, 3}},
        {{1, 2, 3}, {4, 2, 3}, {4, 2, 6}, {1, 2, 6}}, {{1, 5, 3}, {4, 5, 3}, {4, 5, 6}, {1, 5, 6}},
    };
    for (unsigned f = 0; f < 6; ++f)
    {
        Vorb_Primitive* face = list->primitives[f];
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->Is3D());
        EXPECT_EQ(face->GetVertexCount(), 4u);
        EXPECT_EQ(face->GetState() & 0x1Fu, 0x01u);
        const Vorb_Vector3* v = static_cast<const Vorb_Vector3*>(face->GetBuffer(0));
        for (unsigned i = 0; i < 4; ++i)
        {
            EXPECT_EQ(v[i], expected[f][i]) << f << "/" << i;
        }
        // The faces are released one by one while the list still holds their pointers; the list
        // itself goes last.
        face->Release();
    }
    delete list;
}

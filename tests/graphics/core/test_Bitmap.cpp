/*
 * Checks what the base bitmap class gives its formats, using a 32-bit test format that records the
 * calls reaching its own entries. Rectangles are cut to the inclusive clip rectangle, and for
 * blits to the source first. The view settings build a projection matrix that ProjectPoint and
 * BackprojectPoint use in opposite directions, so one is tested against the other. Debug text is
 * drawn into a list of glyph positions, which then serves to check the measuring function. Text
 * tests need DebugFont_Init before drawing and shut the font down again at their end.
 */
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_Memory.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
struct BitmapDeleter
{
    // Bitmaps are given up through Release, so unique_ptr must call that in place of its default
    // delete.
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<TestBitmap32, BitmapDeleter> BitmapPtr;

BitmapPtr MakeBitmap(unsigned width, unsigned height)
{
    // With the external flag false and no memory passed in, the bitmap gets pixel memory of its
    // own.
    return BitmapPtr(new TestBitmap32(nullptr, width, height, false, nullptr));
}
} // namespace

TEST(Vorb_Bitmap, SetCliprectKeepsTheRectangleInsideAndNeverEmpty)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(100, 50);
    struct Case
    {
        unsigned x1, y1, x2, y2;
        Vorb_Cliprect expected;
    };
    // The far corner is limited to the last pixel first, then the near corner is pulled back to
    // it; corners are not swapped. For 80,60 to 10,10 both near values drop to 10, which leaves a
    // single pixel, and 200 to 300 ends up as column 99 alone.
    const Case cases[] = {
        {5, 5, 1000, 1000, {5, 5, 99, 49}}, {80, 60, 10, 10, {10, 10, 10, 10}},
        {0, 0, 99, 49, {0, 0, 99, 49}},     {7, 8, 7, 8, {7, 8, 7, 8}},
        {200, 3, 300, 4, {99, 3, 99, 4}},
    };
    for (const Case& c : cases)
    {
        bitmap->SetCliprect(c.x1, c.y1, c.x2, c.y2);
        const Vorb_Cliprect& clip = bitmap->GetCliprect();
        EXPECT_EQ(clip.x1, c.expected.x1);
        EXPECT_EQ(clip.y1, c.expected.y1);
        EXPECT_EQ(clip.x2, c.expected.x2);
        EXPECT_EQ(clip.y2, c.expected.y2);
    }
}

TEST(Vorb_Bitmap, ClipFillrect)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(100, 50);
    bitmap->SetCliprect(10, 10, 59, 39);
    struct Case
    {
        unsigned w, h;
        int x, y;
        bool visible;
        unsigned ew, eh;
        int ex, ey;
    };
    // The clip rectangle spans columns 10 to 59 and rows 10 to 39, so 50 by 30 pixels. A rectangle
    // of 20 by 11 at 0,0 covers rows 0 to 10 and keeps only row 10, giving height 1 at y = 10. A
    // rejected rectangle comes back with its four values unchanged.
    const Case cases[] = {
        {20, 10, 20, 20, true, 20, 10, 20, 20},   // inside
        {20, 11, 0, 0, true, 10, 1, 10, 10},      // reaches one row into the clip
        {20, 20, 0, 0, true, 10, 10, 10, 10},     // top left overhang
        {100, 100, -5, -5, true, 50, 30, 10, 10}, // covers everything
        {20, 10, 55, 35, true, 5, 5, 55, 35},     // bottom right overhang
        {5, 5, 60, 20, false, 5, 5, 60, 20},      // right of x2
        {5, 5, 20, 40, false, 5, 5, 20, 40},      // below y2
        {10, 5, 0, 20, false, 10, 5, 0, 20},      // ends at x1 - 1
        {5, 10, 20, 0, false, 5, 10, 20, 0},      // ends at y1 - 1
        {11, 5, 0, 20, true, 1, 5, 10, 20},       // ends on x1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
        // The call changes its arguments in place, so it works on copies and the table entry stays
        // constant.
        unsigned w = c.w;
        unsigned h = c.h;
        int x = c.x;
        int y = c.y;
        EXPECT_EQ(bitmap->ClipFillrect(w, h, x, y), c.visible);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
    }
}

// The order of the two cuts matters: the size is limited to what the source holds before the clip
// rectangle is applied. Moving the destination start to the clip edge has to move the source start
// by the same amount, or the picture would shift.
TEST(Vorb_Bitmap, ClipBlitrect)
{
    VorbFixture vorb;
    BitmapPtr destination = MakeBitmap(100, 50);
    destination->SetCliprect(10, 10, 59, 39);
    BitmapPtr source = MakeBitmap(30, 20);
    struct Case
    {
        unsigned w, h, sx, sy;
        int dx, dy;
        bool visible;
        unsigned ew, eh, esx, esy;
        int edx, edy;
    };
    // For 30 by 20 pixels at 5,3, five columns and seven rows lie outside, so the source starts at
    // 5,7 and 25 by 13 remain. A rectangle that just touches the clip edge passes with a width or
    // height of 0, so true does not promise any pixels. A rejected one returns 0 for both sizes
    // but leaves the positions alone. The huge width is cut to 30 before it can overflow when
    // added to the destination x.
    const Case cases[] = {
        {10, 10, 0, 0, 20, 20, true, 10, 10, 0, 0, 20, 20},    // inside
        {30, 20, 0, 0, 5, 3, true, 25, 13, 5, 7, 10, 10},      // cut at x1, y1: source moves along
        {30, 20, 0, 0, 45, 30, true, 15, 10, 0, 0, 45, 30},    // cut at x2, y2
        {50, 50, 20, 15, 20, 20, true, 10, 5, 20, 15, 20, 20}, // cut to the source before the clip
        {50, 50, 20, 15, 55, 20, true, 5, 5, 20, 15, 55, 20},  // cut to the source, then to the clip
        {10, 10, 0, 0, 60, 20, true, 0, 10, 0, 0, 60, 20},     // touches x2 + 1: passes with width 0
        {10, 10, 0, 0, 20, 40, true, 10, 0, 0, 0, 20, 40},     // touches y2 + 1
        {10, 10, 0, 0, 0, 20, true, 0, 10, 10, 0, 10, 20},     // touches x1 from the left
        {10, 10, 0, 0, 61, 20, false, 0, 0, 0, 0, 61, 20},     // beyond x2 + 1
        {10, 10, 0, 0, 20, 41, false, 0, 0, 0, 0, 20, 41},     // beyond y2 + 1
        {10, 10, 0, 0, -1, 20, false, 0, 0, 0, 0, -1, 20},     // ends left of x1
        {10, 10, 30, 0, 20, 20, false, 0, 0, 30, 0, 20, 20},   // source x at the source width
        {10, 10, 0, 20, 20, 20, false, 0, 0, 0, 20, 20, 20},   // source y at the source height
        {10, 10, 0x80000000u, 0, 20, 20, false, 0, 0, 0x80000000u, 0, 20, 20}, // would be negative if signed
        {0xFFFFFFFFu, 4, 0, 0, 20, 20, true, 30, 4, 0, 0, 20, 20},             // huge width cut to the source
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " from " << c.sx << "," << c.sy << " to "
                                        << c.dx << "," << c.dy);
        unsigned w = c.w;
        unsigned h = c.h;
        unsigned sx = c.sx;
        unsigned sy = c.sy;
        int dx = c.dx;
        int dy = c.dy;
        EXPECT_EQ(destination->ClipBlitrect(source.get(), w, h, sx, sy, dx, dy), c.visible);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
        EXPECT_EQ(sx, c.esx);
        EXPECT_EQ(sy, c.esy);
        EXPECT_EQ(dx, c.edx);
        EXPECT_EQ(dy, c.edy);
    }
}

TEST(Vorb_Bitmap, ClippingIntoAnEmptyBitmapDrawsNothing)
{
    VorbFixture vorb;
    // Its clip rectangle wraps to the full unsigned range, which must not let anything through.
    BitmapPtr empty = MakeBitmap(0, 0);
    // The source has pixels to offer, so the refusal has to come from the empty destination.
    BitmapPtr source = MakeBitmap(4, 4);
    unsigned w = 4;
    unsigned h = 4;
    unsigned sx = 0;
    unsigned sy = 0;
    int dx = 100;
    int dy = 100;
    EXPECT_FALSE(empty->ClipBlitrect(source.get(), w, h, sx, sy, dx, dy));
    // The blit clipping above may have set the size to 0, and a rectangle with no size would say
    // nothing about the fill.
    w = 4;
    h = 4;
    EXPECT_FALSE(empty->ClipFillrect(w, h, dx, dy));
}

TEST(Vorb_Bitmap, FormatBitmapOwnsOrBorrowsItsMemory)
{
    VorbFixture vorb;
    // Taken before the first bitmap exists; the count has to return to exactly this value once
    // each bitmap is gone, or memory was leaked.
    const unsigned long long before = Zt_GetUsedMemory();
    {
        BitmapPtr owned = MakeBitmap(8, 4);
        ASSERT_NE(owned->GetMemory(), nullptr);
        EXPECT_EQ(owned->GetType(), 4u);
        // Eight pixels of four bytes each, with no padding at the end of a row.
        EXPECT_EQ(owned->GetPitch(), 32u);
        EXPECT_GT(Zt_GetUsedMemory(), before);
    }
    EXPECT_EQ(Zt_GetUsedMemory(), before);

    // Caller memory with the external flag stays the caller's; ASan flags a free of the stack array.
    uint32_t pixels[8 * 4] = {};
    BitmapPtr borrowed(new TestBitmap32(nullptr, 8, 4, true, pixels));
    EXPECT_EQ(borrowed->GetMemory(), pixels);
    borrowed->SetPixel(3, 2, 0x12345678u);
    // Rows follow each other without a gap, so pixel 3,2 is entry 2 * 8 + 3 = 19 of the caller's
    // array.
    EXPECT_EQ(pixels[2 * 8 + 3], 0x12345678u);
    // A negative coordinate gives the start of the memory, whatever the other coordinate is. Row 2
    // does not count here, and no address before the buffer is formed.
    EXPECT_EQ(borrowed->PixelAddress(-1, 2), reinterpret_cast<unsigned char*>(pixels));
    EXPECT_EQ(borrowed->PixelAddress(3, -2), reinterpret_cast<unsigned char*>(pixels));
    EXPECT_EQ(borrowed->Lock(), pixels);
    EXPECT_TRUE(borrowed->IsLocked());
    borrowed->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(borrowed->IsLocked());
    // Ends the borrowed bitmap while the array is still in scope, so the count can be checked
    // after its release.
    borrowed.reset();
    EXPECT_EQ(Zt_GetUsedMemory(), before);
}

TEST(Vorb_Bitmap, FormatBitmapSendsLinesPolygonsAndScaledWorkToItsEntries)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(8, 8);
    TestEntryLog& log = TestEntryLog::Get();
    // The log is shared by whoever calls Get, so entries from earlier drawing would upset the
    // exact counts below.
    log = TestEntryLog();

    // A second width of 0 means the line keeps its first width, so the entry receives 3 for both
    // ends. The next call shows that even 0.001 is passed on unchanged.
    bitmap->DrawLine(Vorb_Vector2(0, 0), Vorb_Vector2(5, 5), 1, 0, 3.0f, 0.0f);
    EXPECT_EQ(log.lineCalls, 1u);
    EXPECT_EQ(log.width2, 3.0f);
    bitmap->DrawLine(Vorb_Vector2(0, 0), Vorb_Vector2(5, 5), 1, 0, 3.0f, 0.001f);
    EXPECT_EQ(log.width2, 0.001f);

    const Vorb_Coord2D triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
    bitmap->DrawPolygon(triangle, 3, 0xABCDu, 0x10000u);
    EXPECT_EQ(log.polygonCalls, 1u);
    // Compares addresses, so the caller's vertices must reach the entry without being copied. The
    // stride of 8 is the distance in bytes from one vertex to the next.
    EXPECT_EQ(log.polygonVertices, triangle);
    EXPECT_EQ(log.polygonCount, 3u);
    EXPECT_EQ(log.polygonStride, 8u);
    EXPECT_EQ(log.polygonFlags, 0x10000u);
    EXPECT_EQ(log.polygonColour, 0xABCDu);

    // Only the routing is tested from here on: the four stretched variants add to one counter and
    // the four rotated ones to another, so each must arrive exactly once whatever its arguments
    // are.
    bitmap->DrawDot(1, 1, 1, 0, 0);
    bitmap->StretchBlit(bitmap.get(), 1, 1, 0, 0, 2, 2, 0, 0, 0, 255, 0);
    bitmap->StretchBlitAlpha(bitmap.get(), nullptr, 1, 1, 0, 0, 2, 2, 0, 0, 0, 255);
    bitmap->StretchBlitColor(bitmap.get(), 1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 255);
    bitmap->StretchBlit2Color(bitmap.get(), 1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 0, 255);
    bitmap->RotBlit(bitmap.get(), 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255, 0);
    bitmap->RotBlitAlpha(bitmap.get(), nullptr, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    bitmap->RotBlitColor(bitmap.get(), 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    bitmap->RotBlit2Color(bitmap.get(), 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(log.dotCalls, 1u);
    EXPECT_EQ(log.stretchCalls, 4u);
    EXPECT_EQ(log.rotCalls, 4u);
}

TEST(Vorb_Bitmap, ColourConversionsOfTheBase)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(4, 4);
    // Each channel is scaled by alpha over 255, so 255 at alpha 128 becomes 128. Alpha 255 leaves
    // the channels exact and alpha 0 gives an all-zero word.
    EXPECT_EQ(bitmap->PremulColorFromARGB(128, 255, 255, 255), 0x80808080u);
    EXPECT_EQ(bitmap->PremulColorFromARGB(255, 10, 20, 30), 0xFF0A141Eu);
    EXPECT_EQ(bitmap->PremulColorFromARGB(0, 10, 20, 30), 0u);
    EXPECT_FALSE(bitmap->HasAlpha());
    unsigned char r = 1;
    unsigned char g = 2;
    unsigned char b = 3;
    // The refusal must leave the outputs alone, so r still holds the 1 it started with.
    EXPECT_FALSE(bitmap->ColorToRGB(0xFFFFFFFFu, r, g, b));
    EXPECT_EQ(r, 1);
    // In contrast to the conversion above, the palette query does write its outputs and reports
    // black.
    bitmap->GetPalette(5, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(bitmap->GetState(Vorb_RenderState::RS_COLOR), nullptr);
}

namespace
{
// Pi divided by 180.
const float kDegreesToRadians = 0.017453292f;
}

TEST(Vorb_Bitmap, DefaultViewAndSetView)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(200, 100);
    // Default view: near 1.0 is raised to 2.0.
    EXPECT_EQ(bitmap->GetNear(), 2.0f);
    EXPECT_EQ(bitmap->GetFar(), 5000.0f);
    EXPECT_EQ(bitmap->GetFieldOfView(), 90.0f);
    // This element is 1 / near, so it also confirms that the raised distance went into the matrix
    // and not just into the getter.
    EXPECT_EQ(bitmap->GetProjectionMatrix()(2, 2), 0.5f);
    EXPECT_EQ(bitmap->GetCentre(), Vorb_Vector2(100.0f, 50.0f));

    // The arguments are aspect, scale, offset from the middle, near, far and field of view in
    // degrees.
    bitmap->SetView(1.5f, Vorb_Vector2(2.0f, 3.0f), Vorb_Vector2(10.0f, -4.0f), 4.0f, 800.0f, 60.0f);
    const float t = tanf(60.0f * 0.5f * kDegreesToRadians);
    const Vorb_Matrix3& e = bitmap->GetProjectionMatrix();
    // Half the width over near times the tangent of half the angle, times the x scale: 100 / (4 *
    // 0.577) * 2 is about 86.6. The height line below does the same with 50 and also multiplies by
    // the aspect, 3 * 1.5 = 4.5, for about 97.4.
    EXPECT_FLOAT_EQ(e(0, 0), 200.0f * 0.5f * (1.0f / (4.0f * t)) * 2.0f);
    EXPECT_FLOAT_EQ(e(1, 1), (3.0f * 1.5f) * (100.0f * 0.5f * (1.0f / (4.0f * t))));
    EXPECT_EQ(e(2, 2), 0.25f);
    for (unsigned i : {1u, 2u, 3u, 5u, 6u, 7u})
    {
        // Indices 0, 4 and 8 are the diagonal and the six tested here the rest of the 3 by 3
        // matrix; leftovers in them would skew the projection.
        EXPECT_EQ(e.m[i], 0.0f);
    }
    // The middle 100,50 moved by the offset 10,-4.
    EXPECT_EQ(bitmap->GetCentre(), Vorb_Vector2(110.0f, 46.0f));
    EXPECT_EQ(bitmap->GetNear(), 4.0f);
    EXPECT_EQ(bitmap->GetAspect(), 1.5f);

    // The lower limit of 2 applies to an explicit near distance as well, not just to the default.
    bitmap->SetView(1.0f, Vorb_Vector2(1.0f, 1.0f), Vorb_Vector2(0.0f, 0.0f), 1.0f, 800.0f, 90.0f);
    EXPECT_EQ(bitmap->GetNear(), 2.0f);
    EXPECT_EQ(bitmap->GetProjectionMatrix()(2, 2), 0.5f);

    // World rectangle -10..30 x 0..20 onto 200 x 100: scale (5, 5), offset (50, 0).
    bitmap->SetView(-10.0f, 0.0f, 30.0f, 20.0f);
    // 200 pixels over 40 units and 100 pixels over 20 units both give 5. The offset is minus the
    // left edge times the scale, 10 * 5 = 50, and minus 0 for y.
    EXPECT_EQ(bitmap->GetScale(), Vorb_Vector2(5.0f, 5.0f));
    EXPECT_EQ(bitmap->GetOffset(), Vorb_Vector2(50.0f, -0.0f));
    // This form takes no depth range or aspect, so the values of the earlier call must be replaced
    // by its own fixed ones.
    EXPECT_EQ(bitmap->GetFar(), 1000.0f);
    EXPECT_EQ(bitmap->GetAspect(), 1.0f);
}

TEST(Vorb_Bitmap, ProjectAndBackproject)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(200, 100);
    bitmap->SetView(1.0f, Vorb_Vector2(1.0f, 1.0f), Vorb_Vector2(0.0f, 0.0f), 4.0f, 100.0f, 90.0f);
    const Vorb_Matrix3& e = bitmap->GetProjectionMatrix();

    Vorb_Vector2 out(-1.0f, -1.0f);
    float w = -1.0f;
    // A refused point still sets w, to 1 in front of the near distance and to 0 beyond the far
    // one, while the screen position keeps the -1,-1 it had.
    EXPECT_FALSE(bitmap->ProjectPoint(Vorb_Vector3(1, 1, 3.99f), out, &w));
    EXPECT_EQ(w, 1.0f);
    EXPECT_FALSE(bitmap->ProjectPoint(Vorb_Vector3(1, 1, 100.01f), out, &w));
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(out, Vorb_Vector2(-1.0f, -1.0f));

    // Exactly at the near distance projects.
    ASSERT_TRUE(bitmap->ProjectPoint(Vorb_Vector3(2.0f, -3.0f, 4.0f), out, &w));
    // With near 4, a 90 degree view and 200 by 100 pixels the diagonal is about 25, 12.5 and 0.25.
    // At depth 4 the divisor q is 1, so the point 2,-3 lands at 100 + 50 = 150 and 50 - 37.5 =
    // 12.5.
    const float q = 4.0f * e(2, 2);
    EXPECT_FLOAT_EQ(w, 1.0f / q);
    EXPECT_FLOAT_EQ(out.x, 2.0f * (e(0, 0) / q) + 100.0f);
    EXPECT_FLOAT_EQ(out.y, 50.0f + (e(1, 1) / q) * -3.0f);
    // The output for w is optional and may be null.
    EXPECT_TRUE(bitmap->ProjectPoint(Vorb_Vector3(2.0f, -3.0f, 40.0f), out, nullptr));

    // A screen point backprojects onto the near and far planes and projects back onto itself.
    Vorb_Vector3 nearPoint;
    Vorb_Vector3 farPoint;
    bitmap->BackprojectPoint(Vorb_Vector2(150.0f, 20.0f), nearPoint, farPoint);
    EXPECT_EQ(nearPoint.z, 4.0f);
    EXPECT_EQ(farPoint.z, 100.0f);
    // Inverts the projection: the screen point lies 50,-30 from the centre, so on the near plane x
    // is 50 / 25 * 1 = 2. On the far plane q is 25, and y is -30 / 12.5 * 25 = -60.
    EXPECT_FLOAT_EQ(nearPoint.x, (1.0f / e(0, 0)) * (4.0f * e(2, 2)) * 50.0f);
    EXPECT_FLOAT_EQ(farPoint.y, (1.0f / e(1, 1)) * (100.0f * e(2, 2)) * -30.0f);
    // The point lies exactly at the far distance, which still counts as visible, just as the near
    // distance does.
    ASSERT_TRUE(bitmap->ProjectPoint(farPoint, out, &w));
    EXPECT_NEAR(out.x, 150.0f, 1e-3f);
    EXPECT_NEAR(out.y, 20.0f, 1e-3f);

    bitmap->SetCliprect(10, 20, 109, 79);
    Vorb_Vector3 corners[8];
    // The second argument widens the clip rectangle on each side before its corners are projected
    // back: 10 - 2 = 8 and 109 + 2 = 111 across, 18 and 81 down.
    bitmap->GetViewFrustum(corners, 2.0f);
    const Vorb_Vector2 expected[4] = {Vorb_Vector2(8, 18), Vorb_Vector2(111, 18), Vorb_Vector2(111, 81),
                                      Vorb_Vector2(8, 81)};
    for (unsigned i = 0; i < 4; ++i)
    {
        bitmap->BackprojectPoint(expected[i], nearPoint, farPoint);
        EXPECT_EQ(corners[i], nearPoint);
        // The near plane takes the first four places and the far plane the last four, both going
        // round the rectangle in the same order.
        EXPECT_EQ(corners[i + 4], farPoint);
    }
}

TEST(Vorb_Bitmap, RecalculatePrescaleMatrixResizesTheView)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeBitmap(200, 100);
    // Aspect, scale and offset are set to unusual values because the resize below does not receive
    // them and has to carry them over.
    bitmap->SetView(2.0f, Vorb_Vector2(1.5f, 0.5f), Vorb_Vector2(4.0f, 6.0f), 10.0f, 100.0f, 90.0f);
    bitmap->SetCliprect(5, 5, 20, 20);
    bitmap->RecalculatePrescaleMatrix(64, 32, 1.0f, 300.0f, 60.0f, 45.0f);
    EXPECT_EQ(bitmap->GetWidth(), 64u);
    EXPECT_EQ(bitmap->GetHeight(), 32u);
    // The small clip rectangle set before must not survive, since it belonged to the old size; the
    // new one covers the whole bitmap.
    EXPECT_EQ(bitmap->GetCliprect().x2, 63u);
    EXPECT_EQ(bitmap->GetCliprect().y2, 31u);
    EXPECT_EQ(bitmap->GetNear(), 2.0f);
    EXPECT_EQ(bitmap->GetFar(), 300.0f);
    EXPECT_EQ(bitmap->GetFieldOfView(), 60.0f);
    // Half of the new size plus the kept offset: 32 + 4 and 16 + 6.
    EXPECT_EQ(bitmap->GetCentre(), Vorb_Vector2(36.0f, 22.0f));
    const Vorb_Matrix3& e = bitmap->GetProjectionMatrix();
    // Unlike SetView, this takes one angle for each axis: 60 degrees with the x scale here, and 45
    // degrees with the y scale and the aspect below. The field of view reported above is the
    // horizontal one.
    EXPECT_FLOAT_EQ(e(0, 0), 64.0f * 0.5f * (1.0f / (tanf(30.0f * kDegreesToRadians) * 2.0f)) * 1.5f);
    EXPECT_FLOAT_EQ(e(1, 1), 32.0f * 0.5f * (1.0f / (2.0f * tanf(22.5f * kDegreesToRadians))) * 0.5f * 2.0f);
    EXPECT_EQ(e(2, 2), 0.5f);
}

TEST(Vorb_Bitmap, DebugTextPlacesGlyphsWithAbsoluteTabStops)
{
    VorbFixture vorb;
    DebugFont_Init();
    BitmapPtr bitmap = MakeBitmap(300, 100);
    // 'A' is 7 wide, '!' 2; space advances 4; an unknown character advances 1.
    bitmap->DebugText("A \x01!\r\tA\nA", 33, 5, 0x00102030u);
    ASSERT_EQ(bitmap->glyphs.size(), 5u);
    struct Expected
    {
        unsigned char character;
        int x;
        int y;
    };
    const Expected expected[] = {{'A', 33, 5}, {0x01, 45, 5}, {'!', 46, 5}, {'A', 64, 5}, {'A', 33, 15}};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(bitmap->glyphs[i].character, expected[i].character);
        EXPECT_EQ(bitmap->glyphs[i].x, expected[i].x);
        EXPECT_EQ(bitmap->glyphs[i].y, expected[i].y);
        // The colour was passed with 0 on top, so the text call has to make it opaque itself.
        EXPECT_EQ(bitmap->glyphs[i].colour, 0xFF102030u);
    }

    struct TabCase
    {
        int penX;
        int stop;
    };
    // Stops are multiples of 64 counted from the bitmap's left edge, not from where the text
    // begins. A pen that already stands on a stop moves on to the next one, so 64 goes to 128.
    for (const TabCase& c : {TabCase{40, 64}, TabCase{63, 64}, TabCase{64, 128}, TabCase{0, 64}})
    {
        bitmap->glyphs.clear();
        bitmap->DebugText("\tA", c.penX, 0, 0);
        ASSERT_EQ(bitmap->glyphs.size(), 1u);
        EXPECT_EQ(bitmap->glyphs[0].x, c.stop) << c.penX;
    }
    DebugFont_Shutdown();
}

TEST(Vorb_Bitmap, DebugTextMeasureCoversWhatDebugTextDraws)
{
    VorbFixture vorb;
    DebugFont_Init();
    BitmapPtr bitmap = MakeBitmap(400, 200);
    // Every line ends in a glyph, so the drawn glyphs show where each line's pen stops.
    const char* const texts[] = {"A", "A!A", "A A\tA", "\tA\n!\r!", "AA\n\tA A\n\t\t!", "! \t \tA\nA\tA"};
    for (const char* text : texts)
    {
        // Absolute tab stops make the width depend on the start. "A A\tA" ends at pen position 72
        // when it starts at 0 and is 72 wide; from 100 the tab stops at 128, the pen ends at 136
        // and the width is 36.
        for (int x : {0, 5, 63, 64, 100})
        {
            bitmap->glyphs.clear();
            bitmap->DebugText(text, x, 7, 0);
            ASSERT_FALSE(bitmap->glyphs.empty());
            int drawnWidth = 0;
            int lastTop = 7;
            for (const auto& glyph : bitmap->glyphs)
            {
                void* bits = nullptr;
                long glyphWidth = 0;
                long glyphHeight = 0;
                ASSERT_TRUE(DebugFont_GetChar(glyph.character, &bits, glyphWidth, glyphHeight));
                // Rebuilds the pen position behind each glyph, its width plus the gap of 1, and
                // keeps the furthest one relative to the start.
                drawnWidth = std::max(drawnWidth, glyph.x + static_cast<int>(glyphWidth) + 1 - x);
                // Glyphs are logged in drawing order, so after the loop this is the top of the
                // bottom line.
                lastTop = glyph.y;
            }
            int width = -1;
            int height = -1;
            bitmap->DebugTextMeasure(text, x, 7, width, height);
            EXPECT_EQ(width, drawnWidth) << text << " at " << x;
            EXPECT_EQ(height, lastTop - 7 + static_cast<int>(DebugFont_GetHeight()) + 1)
                << text << " at " << x;
        }
    }
    DebugFont_Shutdown();
}

TEST(Vorb_Bitmap, DebugTextMeasure)
{
    VorbFixture vorb;
    DebugFont_Init();
    BitmapPtr bitmap = MakeBitmap(300, 100);
    int width = -1;
    int height = -1;
    bitmap->DebugTextMeasure("", 10, 0, width, height);
    EXPECT_EQ(width, 0);
    // Empty text still takes up one line, the font height of 8 plus 1.
    EXPECT_EQ(height, 9);

    // Unknown characters advance nothing here; the widest line counts, the last included.
    bitmap->DebugTextMeasure("AA\x01\nA A\n!", 0, 0, width, height);
    // The middle line wins with a glyph, a space and a glyph, 20 in all, against 16 for the first
    // line and 3 for the last. The height is two line steps of 10 plus the 9 of the final line.
    EXPECT_EQ(width, 8 + 4 + 8);
    EXPECT_EQ(height, 29);

    bitmap->DebugTextMeasure("A\tA", 40, 0, width, height);
    // From 40 the first glyph brings the pen to 48, the tab to 64 and the second glyph to 72, so
    // 32 columns are covered.
    EXPECT_EQ(width, 64 + 8 - 40);
    // Has to come before the last measurement, which depends on the font being gone.
    DebugFont_Shutdown();

    // Without the font no character has a glyph.
    bitmap->DebugTextMeasure("AAA", 0, 0, width, height);
    EXPECT_EQ(width, 0);
}

/*
 * These tests follow DrawPrimitive from render states, flags and matrices down to the line, dot
 * and polygon calls it issues. A bitmap that overrides those entry points records the calls
 * instead of drawing, so indexing, transformation, clipping, culling and colour choice can be
 * checked exactly. The fixture owns the screen whose render states feed the pipeline and sets
 * known values for colour, line width and dot size before each test. Only the last test rasterises
 * for real and inspects pixels.
 */
#include "graphics/ScreenTest.h"

#include "graphics/core/Vorb_Grobi.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
struct LineCall
{
    Vorb_Vector2 from;
    Vorb_Vector2 to;
    unsigned colour;
    unsigned flags;
    float width1;
    float width2;
    // The scale is captured at call time because DrawPrimitive changes this state per segment and
    // restores it before returning.
    float patternScale;
};

struct DotCall
{
    float x;
    float y;
    float size;
    unsigned colour;
    unsigned flags;
};

struct PolyCall
{
    std::vector<Vorb_Vector3> vertices; // z is 0 for 8-byte records
    // Kept only for comparing with a buffer's address. Clipped and indexed polygons can come from
    // a local array, so this pointer must not be read after the draw call; the vertices are copied
    // for that.
    const void* address;
    unsigned stride;
    unsigned flags;
    unsigned colour;
};

// Records what the pipeline hands to the rasteriser entry points.
class SpyBitmap : public Vorb_Bitmap
{
public:
    SpyBitmap(Vorb_Screen* screen, unsigned width, unsigned height) : Vorb_Bitmap(width, height, false)
    {
        m_pkScreen = screen;
        // With a 100 by 100 bitmap, this view puts the centre at (50, 50), the near plane at depth
        // 2 and the far plane at 100. The tests rely on the resulting scale: a point at depth z
        // lands at x * 50 / z + 50, so x = 2 at depth 4 gives 75.
        SetView(1.0f, Vorb_Vector2(1, 1), Vorb_Vector2(0, 0), 2.0f, 100.0f, 90.0f);
    }

    // The overrides without a body keep the base class away from pixel memory, as this bitmap
    // never provides any.
    void* Lock() override { return nullptr; }
    void Unlock(unsigned, unsigned, unsigned, unsigned) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void Clear(unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}

    void DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                  float width1, float width2) override
    {
        const Zt_MixedType* scale = GetState(Vorb_RenderState::RS_PATTERN_SCALE_VALUE);
        lines.push_back({from, to, colour, flags, width1, width2, scale != nullptr ? scale->m_f : 0.0f});
    }
    void DrawDot(float x, float y, float size, unsigned colour, unsigned flags) override
    {
        dots.push_back({x, y, size, colour, flags});
    }
    void RenderPrimitivePoly(const void* vertices, unsigned count, unsigned stride, unsigned flags,
                             unsigned colour) override
    {
        PolyCall call{{}, vertices, stride, flags, colour};
        const unsigned char* p = static_cast<const unsigned char*>(vertices);
        for (unsigned i = 0; i < count; ++i)
        {
            float v[3] = {0, 0, 0};
            // Copying by stride handles both record sizes: 12 bytes or more carry a depth value,
            // and shorter records leave z at 0.
            std::memcpy(v, p + size_t(i) * stride, stride >= 12 ? 12 : 8);
            call.vertices.push_back(Vorb_Vector3(v[0], v[1], v[2]));
        }
        polygons.push_back(call);
    }

    // Cuts the link to the screen, through which the render states are found.
    void Detach() { m_pkScreen = nullptr; }
    bool Empty() const { return lines.empty() && dots.empty() && polygons.empty(); }

    std::vector<LineCall> lines;
    std::vector<DotCall> dots;
    std::vector<PolyCall> polygons;
};

class PrimitiveDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 100u, 100u, 1u, 0u);
        ASSERT_NE(screen, nullptr);
        spy.reset(new SpyBitmap(screen, 100, 100));
        states().Set(Vorb_RenderState::RS_COLOR, int(0xFF112233));
        states().Set(Vorb_RenderState::RS_LINE_WIDTH, 3.0f);
        states().Set(Vorb_RenderState::RS_DOT_SIZE, 5.0f);
    }
    void TearDown() override
    {
        // The spy holds a pointer to the screen, so it goes first. The null check covers a SetUp
        // that stopped at its assertion, after which TearDown still runs.
        spy.reset();
        if (screen != nullptr)
        {
            screen->Release();
        }
    }

    Vorb_RenderState& states() { return screen->GetRenderState(); }

    // A 2D (kind 1) or 3D (kind 3) primitive over the given coordinates.
    PrimitivePtr Make(unsigned kind, const std::vector<float>& coords)
    {
        // Three floats per vertex need both low bits. The coordinate list must be a multiple of
        // this number, since the division would otherwise drop a vertex and the copy below would
        // overrun the buffer.
        const unsigned perVertex = (kind & 3) == 3 ? 3 : 2;
        PrimitivePtr p(
            screen->CreatePrimitive(kind, static_cast<unsigned short>(coords.size() / perVertex), 0));
        std::memcpy(p->Lock(0, 0), coords.data(), coords.size() * sizeof(float));
        p->Unlock(0);
        return p;
    }

    void SetIndices(Vorb_Primitive& p, unsigned kind, unsigned short count,
                    const std::vector<uint16_t>& indices)
    {
        // The count is in elements, so the list must hold no more than three indices per element
        // for kind 32, two for 64 and count + 2 for 128. The assertion leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(p.AddBuffer(4, count, kind));
        std::memcpy(p.GetBuffer(4), indices.data(), indices.size() * 2);
    }

    VorbFixture vorb;
    Vorb_Screen* screen = nullptr;
    std::unique_ptr<SpyBitmap> spy;
};

const unsigned kColour = 0xFF112233u;

bool Same(const Vorb_Vector2& a, float x, float y)
{
    return std::fabs(a.x - x) < 1e-3f && std::fabs(a.y - y) < 1e-3f;
}
} // namespace

TEST_F(PrimitiveDrawTest, EllipseAsOutlineAndAsFill)
{
    const Vorb_GROBI_RECT rect = {10, 10, 60, 40};
    PrimitivePtr ellipse(Vorb_Grobi::CreateEllipse(screen, rect, 2, 64, 0, 360, 0, nullptr));
    ASSERT_NE(ellipse, nullptr);
    // 64 segments need 65 points, the last of which ends the final segment. That is why the loop
    // below may read v[i + 1] up to index 64.
    ASSERT_EQ(ellipse->GetVertexCount(), 65u);
    const Vorb_Vector2* v = static_cast<const Vorb_Vector2*>(ellipse->GetBuffer(0));

    spy->DrawPrimitive(ellipse.get(), VORB_DRAW_OUTLINE_SEQUENTIAL);
    ASSERT_EQ(spy->lines.size(), 64u);
    for (unsigned i = 0; i < 64; ++i)
    {
        const LineCall& line = spy->lines[i];
        EXPECT_TRUE(Same(line.from, v[i].x, v[i].y)) << i;
        EXPECT_TRUE(Same(line.to, v[i + 1].x, v[i + 1].y)) << i;
        EXPECT_EQ(line.flags, 0x10000u);
        EXPECT_EQ(line.colour, kColour);
        EXPECT_EQ(line.width1, 3.0f);
        EXPECT_EQ(line.width2, 3.0f);
    }

    spy->lines.clear();
    spy->DrawPrimitive(ellipse.get(), VORB_DRAW_FILL_SEQUENTIAL);
    EXPECT_TRUE(spy->lines.empty());
    ASSERT_EQ(spy->polygons.size(), 1u);
    const PolyCall& fill = spy->polygons[0];
    EXPECT_EQ(fill.vertices.size(), 65u);
    EXPECT_EQ(fill.stride, 8u);
    EXPECT_EQ(fill.flags, 0x10001u);
    EXPECT_EQ(fill.colour, kColour);
    // Comparing addresses shows that the plain 2D path passes the primitive's own memory on,
    // without an intermediate array.
    EXPECT_EQ(fill.address, ellipse->GetBuffer(0)) << "sequential data goes out uncopied";

    // Without indices the sequential bit changes nothing.
    spy->polygons.clear();
    spy->DrawPrimitive(ellipse.get(), VORB_DRAW_FILL);
    ASSERT_EQ(spy->polygons.size(), 1u);
    EXPECT_EQ(spy->polygons[0].vertices.size(), 65u);
}

TEST_F(PrimitiveDrawTest, PolylineSegmentsAndCaps)
{
    struct Segment
    {
        unsigned from;
        unsigned to;
        unsigned caps;
    };
    struct Case
    {
        unsigned flags;
        unsigned vertices;
        bool primitiveMode;
        std::vector<Segment> segments;
    };
    // Flag 0x8 closes the line, and the closing segment comes first. 0x800 puts cap 1 on the first
    // drawn segment and 0x1000 cap 2 on the last, so a single segment gets 1 + 2 = 3. 0x10 puts
    // cap 2 on each segment except the end of an open line. In primitive mode these caps give way
    // to 0x8000000. One vertex makes no segment.
    const Case cases[] = {
        {0x2 | 0x8 | 0x10, 4, false, {{3, 0, 2}, {0, 1, 2}, {1, 2, 2}, {2, 3, 2}}},
        {0x2 | 0x800 | 0x1000, 3, false, {{0, 1, 1}, {1, 2, 2}}},
        {0x2 | 0x10, 4, false, {{0, 1, 2}, {1, 2, 2}, {2, 3, 0}}},
        {0x2 | 0x8 | 0x800, 3, false, {{2, 0, 1}, {0, 1, 0}, {1, 2, 0}}},
        {0x2 | 0x10 | 0x800 | 0x1000, 2, false, {{0, 1, 3}}},
        {0x2 | 0x10 | 0x800 | 0x1000, 3, true, {{0, 1, 0x8000000}, {1, 2, 0x8000000}}},
        {0x2, 1, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " n=" << c.vertices);
        states().Set(Vorb_RenderState::RS_PRIMITIVE_MODE, c.primitiveMode);
        std::vector<float> coords;
        for (unsigned i = 0; i < c.vertices; ++i)
        {
            // Vertex i sits at (i, 10 * i), so the coordinates of a recorded line identify which
            // vertices it joined.
            coords.push_back(float(i));
            coords.push_back(float(10 * i));
        }
        PrimitivePtr p = Make(1, coords);
        spy->lines.clear();
        spy->DrawPrimitive(p.get(), c.flags);
        ASSERT_EQ(spy->lines.size(), c.segments.size());
        for (size_t s = 0; s < c.segments.size(); ++s)
        {
            const LineCall& line = spy->lines[s];
            EXPECT_TRUE(Same(line.from, float(c.segments[s].from), float(10 * c.segments[s].from))) << s;
            EXPECT_TRUE(Same(line.to, float(c.segments[s].to), float(10 * c.segments[s].to))) << s;
            EXPECT_EQ(line.flags, c.segments[s].caps) << s;
        }
    }
}

TEST_F(PrimitiveDrawTest, CasesThatDrawNothing)
{
    PrimitivePtr flat = Make(1, {0, 0, 10, 0, 10, 10});
    PrimitivePtr solid = Make(3, {0, 0, 4, 1, 0, 4, 0, 1, 4});
    PrimitivePtr lineList = Make(1, {0, 0, 10, 0, 10, 10});
    SetIndices(*lineList, 64, 1, {0, 1});
    PrimitivePtr orphan(screen->CreatePrimitive(1, 3, 0));
    {
        // The lender dies at the end of this block and takes its memory back, leaving a primitive
        // that still counts three vertices but has no coordinates.
        PrimitivePtr lender = Make(1, {0, 0, 1, 1, 2, 2});
        orphan->ShareBufferFrom(lender.get(), 0);
    }
    ASSERT_EQ(orphan->GetBuffer(0), nullptr);

    // The first two calls carry none of the bits 0x1, 0x2 and 0x4, and modifiers alone request no
    // drawing. The next two ask for a fill from a line list and for a 2D matrix on 3D coordinates,
    // neither of which has a result.
    spy->DrawPrimitive(flat.get(), 0);
    spy->DrawPrimitive(flat.get(), 0x8 | 0x10 | 0x800);
    spy->DrawPrimitive(lineList.get(), 0x4);
    spy->DrawPrimitive(solid.get(), Vorb_Matrix2::IDENTITY, Vorb_Vector2(0, 0), 0x4);
    spy->DrawPrimitive(orphan.get(), 0x5);
    spy->DrawPrimitive(nullptr, 0x5);
    spy->DrawPrimitive(flat.get(), 0x2); // no transformed buffer: plain 2D, draws
    // Three vertices give two lines, so a total of two also proves that none of the calls above
    // drew a line.
    EXPECT_EQ(spy->lines.size(), 2u);
    spy->lines.clear();
    EXPECT_TRUE(spy->Empty());

    // A bitmap without a screen has no render states.
    spy->Detach();
    spy->DrawPrimitive(flat.get(), 0x5);
    spy->DrawPrimitive(flat.get(), 0x2);
    EXPECT_TRUE(spy->Empty());
}

TEST_F(PrimitiveDrawTest, IndexedElementsIn2D)
{
    PrimitivePtr mesh = Make(1, {0, 0, 10, 0, 10, 10, 0, 10});
    // The third triangle is there to be rejected: index 9 is out of range for four vertices. It
    // also has no entry in the two-element face colour buffer.
    SetIndices(*mesh, 32, 3, {0, 1, 2, 0, 2, 3, 0, 9, 2});
    ASSERT_TRUE(mesh->AddBuffer(5, 2, 0));
    static_cast<uint32_t*>(mesh->GetBuffer(5))[0] = 0xA;
    static_cast<uint32_t*>(mesh->GetBuffer(5))[1] = 0xB;

    spy->DrawPrimitive(mesh.get(), 0x2 | 0x800);
    // Element 2 names vertex 9 and is skipped; each triangle is drawn c->a, a->b, b->c.
    ASSERT_EQ(spy->lines.size(), 6u);
    const unsigned order[6][2] = {{2, 0}, {0, 1}, {1, 2}, {3, 0}, {0, 2}, {2, 3}};
    const float xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(Same(spy->lines[i].from, xy[order[i][0]][0], xy[order[i][0]][1])) << i;
        EXPECT_TRUE(Same(spy->lines[i].to, xy[order[i][1]][0], xy[order[i][1]][1])) << i;
        // In an indexed mesh the cap from 0x800 goes on every edge, not just on the first one as
        // in a polyline.
        EXPECT_EQ(spy->lines[i].flags, 1u);
        EXPECT_EQ(spy->lines[i].colour, i < 3 ? 0xAu : 0xBu);
    }

    spy->DrawPrimitive(mesh.get(), 0x4 | 0x10000 | 0x80);
    ASSERT_EQ(spy->polygons.size(), 2u);
    EXPECT_EQ(spy->polygons[0].stride, 8u);
    // The fill bit 0x4 is consumed by the pipeline, which passes on 0x10000 and 0x80 and adds 1.
    EXPECT_EQ(spy->polygons[0].flags, 0x10081u);
    EXPECT_EQ(spy->polygons[1].colour, 0xBu);
    EXPECT_EQ(spy->polygons[1].vertices[1], Vorb_Vector3(10, 10, 0));

    // The sequential bit ignores the indices.
    spy->polygons.clear();
    spy->DrawPrimitive(mesh.get(), 0x5);
    ASSERT_EQ(spy->polygons.size(), 1u);
    EXPECT_EQ(spy->polygons[0].vertices.size(), 4u);
    // Face colours belong to indexed elements, so a sequential draw falls back to the render
    // state's colour.
    EXPECT_EQ(spy->polygons[0].colour, kColour);

    // Per-vertex colours reach only as far as the attribute buffer: the coordinates grew past it.
    PrimitivePtr coloured(screen->CreatePrimitive(0x05, 2, 0));
    uint32_t* attributes = static_cast<uint32_t*>(coloured->GetBuffer(1, 4));
    attributes[0] = 0xC0;
    attributes[1] = 0xC1;
    ASSERT_TRUE(coloured->ResizeCoordBuffer(6));
    // Zeroed because the enlarged buffer's new vertices have no values of their own yet. Only the
    // colours matter in this part.
    std::memset(coloured->GetBuffer(0), 0, 6 * 8);
    SetIndices(*coloured, 64, 3, {0, 1, 2, 3, 4, 5});
    spy->lines.clear();
    spy->DrawPrimitive(coloured.get(), 0x2);
    ASSERT_EQ(spy->lines.size(), 3u);
    EXPECT_EQ(spy->lines[0].colour, 0xC0u);
    EXPECT_EQ(spy->lines[1].colour, 0xC1u);
    EXPECT_EQ(spy->lines[2].colour, kColour);
}

TEST_F(PrimitiveDrawTest, MatricesChooseThePath)
{
    PrimitivePtr segment = Make(1, {1, 2, 3, 4});
    // Scaling by 2 and adding (10, 0) takes (1, 2) to (12, 4) and (3, 4) to (16, 8). The result
    // goes directly to the line call.
    spy->DrawPrimitive(segment.get(), Vorb_Matrix2(2, 0, 0, 2), Vorb_Vector2(10, 0), 0x2);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_TRUE(Same(spy->lines[0].from, 12, 4));
    EXPECT_TRUE(Same(spy->lines[0].to, 16, 8));
    EXPECT_EQ(segment->GetBuffer(3), nullptr) << "the matrix forms leave the primitive alone";

    // A 2D primitive with a 3x3 matrix is seen through the view: z = 4 gives q = 2, e00 = 25.
    spy->lines.clear();
    spy->DrawPrimitive(segment.get(), Vorb_Matrix3::IDENTITY, Vorb_Vector3(0, 0, 4), 0x2);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_TRUE(Same(spy->lines[0].from, 1 * 12.5f + 50, 2 * 12.5f + 50));
    // This bit marks a line that came through the perspective path; the plain 2D polylines arrive
    // without it.
    EXPECT_EQ(spy->lines[0].flags, 0x20000000u);

    // Buffer 3 takes over once it holds transformed coordinates.
    spy->lines.clear();
    // From here on the draw without a matrix must use buffer 3, so (1, 2) appears moved by (5, 5)
    // at (6, 7).
    segment->Transform2d(Vorb_Matrix2::IDENTITY, Vorb_Vector2(5, 5), 2);
    spy->DrawPrimitive(segment.get(), 0x2);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_TRUE(Same(spy->lines[0].from, 6, 7));
}

TEST_F(PrimitiveDrawTest, DepthClipOfFilledTriangles)
{
    // z = 1 is nearer than the near plane (2): the clip makes a quadrilateral.
    PrimitivePtr cut = Make(3, {0, 0, 1, 10, 0, 8, 0, 10, 8});
    spy->DrawPrimitive(cut.get(), 0x4);
    ASSERT_EQ(spy->polygons.size(), 1u);
    // Cutting off one corner replaces it with two points on the near plane, so three vertices
    // become four.
    EXPECT_EQ(spy->polygons[0].vertices.size(), 4u);
    EXPECT_EQ(spy->polygons[0].stride, 12u);
    EXPECT_EQ(spy->polygons[0].flags, 1u);
    for (const Vorb_Vector3& v : spy->polygons[0].vertices)
    {
        EXPECT_GT(v.z, 0.0f) << "every vertex carries its 1/depth";
        // The stored value is 1 / q with q = z / 2, so a point on the near plane reaches exactly 1
        // and the vertices at depth 8 give 0.25.
        EXPECT_LE(v.z, 1.0f);
    }

    spy->polygons.clear();
    PrimitivePtr beyond = Make(3, {0, 0, 200, 10, 0, 200, 0, 10, 300});
    // All depths are past the far plane at 100, so the clip leaves no polygon. The draw is
    // repeated with indices because that path gathers its vertices separately.
    spy->DrawPrimitive(beyond.get(), 0x4);
    SetIndices(*beyond, 32, 1, {0, 1, 2});
    spy->DrawPrimitive(beyond.get(), 0x4);
    EXPECT_TRUE(spy->polygons.empty());

    // Indexed triangles use a local array and the same clip.
    SetIndices(*cut, 32, 1, {0, 1, 2});
    spy->DrawPrimitive(cut.get(), 0x4);
    ASSERT_EQ(spy->polygons.size(), 1u);
    EXPECT_EQ(spy->polygons[0].vertices.size(), 4u);
}

TEST_F(PrimitiveDrawTest, StripCullingKeepsOrDropsTheWholeStrip)
{
    // Four vertices zig-zag: consecutive triangles wind alternately, as strips do.
    PrimitivePtr strip = Make(3, {0, 0, 4, 0, 10, 4, 10, 0, 4, 10, 10, 4});
    // Two triangles in a strip need 2 + 2 = 4 indices.
    SetIndices(*strip, 128, 2, {0, 1, 2, 3});
    unsigned drawn[3];
    for (int mode = 0; mode < 3; ++mode)
    {
        states().Set(Vorb_RenderState::RS_CULL_MODE, mode);
        spy->polygons.clear();
        spy->DrawPrimitive(strip.get(), 0x4);
        drawn[mode] = unsigned(spy->polygons.size());
    }
    EXPECT_EQ(drawn[0], 2u);
    // Testing each triangle by its own winding would keep one of the two in both modes. The strip
    // has to stand or fall as a whole, and which mode keeps it is deliberately left open here.
    EXPECT_TRUE((drawn[1] == 2 && drawn[2] == 0) || (drawn[1] == 0 && drawn[2] == 2))
        << drawn[1] << " " << drawn[2];
    states().Set(Vorb_RenderState::RS_CULL_MODE, 3);
    spy->polygons.clear();
    spy->DrawPrimitive(strip.get(), 0x4);
    EXPECT_TRUE(spy->polygons.empty());

    // A sequential polygon is culled by its orientation.
    PrimitivePtr quad = Make(3, {0, 0, 4, 10, 0, 4, 10, 10, 4, 0, 10, 4});
    unsigned sequential[2];
    for (int mode = 1; mode < 3; ++mode)
    {
        states().Set(Vorb_RenderState::RS_CULL_MODE, mode);
        spy->polygons.clear();
        spy->DrawPrimitive(quad.get(), 0x4);
        sequential[mode - 1] = unsigned(spy->polygons.size());
    }
    // Modes 1 and 2 cull opposite orientations, so exactly one of them draws the quad.
    EXPECT_EQ(sequential[0] + sequential[1], 1u);
}

TEST_F(PrimitiveDrawTest, DepthScaledWidthsAndDots)
{
    // The ends lie at depths 2 and 4, so with 0x800000 the near end is twice as wide: 25 * 3 / 2 =
    // 37.5 against 18.75. Without that flag both ends keep the plain width of 3.
    PrimitivePtr line = Make(3, {0, 0, 2, 0, 0, 4});
    spy->DrawPrimitive(line.get(), 0x2 | 0x800000);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_NEAR(spy->lines[0].width1 / spy->lines[0].width2, 2.0f, 1e-3f);
    // view scale x width / depth: 25 x 3 / 4.
    EXPECT_NEAR(spy->lines[0].width2, 18.75f, 1e-3f);

    spy->lines.clear();
    spy->DrawPrimitive(line.get(), 0x2);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_EQ(spy->lines[0].width1, 3.0f);
    EXPECT_EQ(spy->lines[0].width2, 3.0f);

    // The second and third points, at depths 1 and 150, fall outside the range from 2 to 100. The
    // survivors are recorded in order, so dots[1] is the fourth point at depth 8, with size 25 * 5
    // / 8 = 15.625.
    PrimitivePtr points = Make(3, {2, 0, 4, 0, 0, 1, 0, 0, 150, 0, 2, 8});
    spy->DrawPrimitive(points.get(), 0x1 | 0x800000 | 0x20000);
    ASSERT_EQ(spy->dots.size(), 2u) << "dots outside the depth range draw nothing";
    EXPECT_NEAR(spy->dots[0].x, 2 * 12.5f + 50, 1e-3f);
    EXPECT_NEAR(spy->dots[0].size, 25.0f * 5 / 4, 1e-3f);
    EXPECT_NEAR(spy->dots[1].size, 25.0f * 5 / 8, 1e-3f);
    // The scaling flag is used up by the pipeline and does not reach the dot call, whereas 0x20000
    // is passed through.
    EXPECT_EQ(spy->dots[1].flags, 0x20000u);
    EXPECT_EQ(spy->dots[1].colour, kColour);
}

TEST_F(PrimitiveDrawTest, PatternContinuesAlong3DPolylines)
{
    // Reference lengths 1, 2, 3, 4; the second segment leaves the far plane, the third lies beyond it.
    PrimitivePtr line(screen->CreatePrimitive(0x43, 4, 0));
    const float coords[12] = {0, 0, 4, 1, 0, 4, 1, 1, 200, 2, 2, 300};
    std::memcpy(line->GetBuffer(0), coords, sizeof(coords));
    float* lengths = static_cast<float*>(line->GetBuffer(1, 64));
    for (unsigned i = 0; i < 4; ++i)
    {
        // Lengths belong to the segment starting at each vertex. The fourth would describe a
        // closing segment, which this open line does not draw.
        lengths[i] = float(i + 1);
    }
    states().Set(Vorb_RenderState::RS_PATTERN_STEP, 0.5f);
    states().Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, 7.0f);
    states().Set(Vorb_RenderState::RS_PATTERN_OFFSET, 0.25f);
    spy->DrawPrimitive(line.get(), 0x2 | 0x8000000);

    // The cut-off share of the second segment, about 0.51: it runs from depth 4 to 200, a span of
    // 196, and is clipped 0.0001 before the far plane at 100.
    const float t1 = (200.0f - (100.0f - 1e-4f)) / 196.0f;
    ASSERT_EQ(spy->lines.size(), 2u);
    EXPECT_EQ(spy->lines[0].flags, 0x28000000u);
    EXPECT_FLOAT_EQ(spy->lines[0].patternScale, 1.0f);
    // The scale is the length still visible, 2 * (1 - t1), or about 0.98. Using the full length 2
    // would squeeze the pattern of the shortened line.
    EXPECT_NEAR(spy->lines[1].patternScale, 2.0f * (1 - t1), 1e-4f);
    // The offset advances by step times length for whatever never reaches DrawLine: the clipped
    // part of segment two and the whole of segment three. That keeps the pattern in phase along
    // the line, here about 0.25 + 0.51 + 1.5 = 2.26. The drawn lengths are not part of this sum.
    EXPECT_NEAR(states().Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f, 0.25f + 0.5f * 2 * t1 + 3 * 0.5f,
                1e-4f);
    EXPECT_EQ(states().Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f, 7.0f) << "restored";
}

TEST_F(PrimitiveDrawTest, AntiAliasedShapesStayInTheirBox)
{
    struct ScreenDeleter
    {
        void operator()(Vorb_Screen* s) const { s->Release(); }
    };
    // A separate screen is needed because the spy produces no pixels. The deleter releases it even
    // when an assertion leaves the test early, and each shape is destroyed before it, at the end
    // of its loop pass.
    std::unique_ptr<Vorb_Screen, ScreenDeleter> owner(
        vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 64u, 64u, 1u, 0u));
    ASSERT_NE(owner, nullptr);
    Vorb_Screen* argb = owner.get();
    argb->GetRenderState().Set(Vorb_RenderState::RS_COLOR, int(0xFFFFFFFF));
    argb->GetRenderState().Set(Vorb_RenderState::RS_LINE_WIDTH, 1.0f);
    const Vorb_GROBI_RECT rect = {10, 12, 50, 40};
    struct Shape
    {
        bool ring;
        unsigned flags;
    };
    const Shape shapes[] = {{false, VORB_DRAW_FILL_SEQUENTIAL},
                            {false, VORB_DRAW_OUTLINE_SEQUENTIAL},
                            {true, VORB_DRAW_FILL},
                            {true, VORB_DRAW_OUTLINE}};
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.flags);
        // Starting from zero means that any non-zero pixel found later was written by the current
        // shape.
        argb->Clear(0);
        PrimitivePtr p(shape.ring ? Vorb_Grobi::CreateRing(argb, rect, 0, 32, 6, 0, 360, 0, nullptr)
                                  : Vorb_Grobi::CreateEllipse(argb, rect, 2, 64, 0, 360, 0, nullptr));
        ASSERT_NE(p, nullptr);
        argb->Lock();
        argb->DrawPrimitive(p.get(), shape.flags);
        argb->Unlock(0, 0, 0, 0);
        Vorb_Bitmap* buffer = argb->GetBuffer(0);
        const unsigned char* pixels = static_cast<const unsigned char*>(buffer->GetMemory());
        unsigned inside = 0;
        // A 1-pixel outline reaches half a pixel beyond the box, and the anti-aliased fill may leave a faint
        // trace in the pixel right of a vertex that lies exactly on the box's edge.
        const int margin = 1;
        for (int y = 0; y < 64; ++y)
        {
            for (int x = 0; x < 64; ++x)
            {
                uint32_t pixel;
                // Rows are addressed through the pitch, which may exceed 64 * 4 bytes, and the
                // copy avoids reading the byte buffer through a pointer of another type.
                std::memcpy(&pixel, pixels + size_t(y) * buffer->GetPitch() + size_t(x) * 4, 4);
                const bool inBox = x >= 10 - margin && x < 50 + margin && y >= 12 - margin && y < 40 + margin;
                if (!inBox)
                {
                    ASSERT_EQ(pixel, 0u) << x << "," << y;
                }
                else if (pixel != 0)
                {
                    ++inside;
                }
            }
        }
        // Without a minimum, a shape that drew nothing at all would pass the box check.
        EXPECT_GT(inside, 50u);
    }
}

/*
 * Draws a mesh into a bitmap as dots, lines or filled polygons. The public overloads turn the
 * primitive's kind and an optional matrix into mode bits, and the last overload runs the stages in
 * a fixed order: value lists, vertices, elements, style, since each of the later ones reads what
 * the earlier ones left in a shared record. Screen-space vertices are then drawn directly, while
 * view-space ones are cut at the near and far planes and projected first. Colour, sizes, culling
 * and line pattern come from the screen's render states, and the patterned polyline also writes to
 * them while it runs.
 */
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Clipper.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/polygons/Vorb_Polytool.h"

#include <cstdint>
#include <cstring>

namespace
{
// What the flags pass on to the line calls that are no draw flags of their own.
enum LineFlags : unsigned
{
    // Both bits lie inside VORB_DRAW_PASS_LINES, so a caller's own flags can carry them to the
    // line calls as well.
    LINE_PATTERNED = 0x8000000,
    LINE_STRETCH_PATTERN = 0x20000000
};

// The low byte names one vertex source and is compared for equality, so exactly one of its bits
// may be set. The higher bits are independent: MODE_FLAT skips clipping and projection, and the
// matrix bits tell which types the untyped matrix and offset pointers have. A 2D matrix draw, for
// example, is 0x400 | 0x100 | 0x1 = 0x501, whose source is 0x1.
enum PipelineMode : unsigned
{
    MODE_COORD_2D = 0x1,
    MODE_TRANSFORMED = 0x2,
    MODE_COORD_3D = 0x4,
    MODE_TRANSFORMED_3D = 0x8,
    MODE_FLAT = 0x100,
    MODE_MATRIX3 = 0x200,
    MODE_MATRIX2 = 0x400
};

// LAYOUT_SEQUENTIAL has no index walk: Elements::Get refuses it, so drawing code must branch on
// Sequential() before it uses ForEachElement or ForEachEdge.
enum Layout
{
    LAYOUT_SEQUENTIAL,
    LAYOUT_TRIANGLES,
    LAYOUT_LINES,
    LAYOUT_FAN,
    LAYOUT_STRIP
};

// A per-element (or per-vertex) 32-bit value list with a bound; elements beyond it fall back.
struct ValueSource
{
    // A null base means that the list is absent, and every lookup then gives the fallback. The
    // stride is in bytes, so values can sit inside larger attribute records: with stride 20,
    // element 3 is read 60 bytes past base.
    const unsigned char* base = nullptr;
    unsigned stride = 0;
    unsigned count = 0;

    bool Has(unsigned k) const { return base != nullptr && k < count; }
    uint32_t Colour(unsigned k, uint32_t fallback) const { return At(k, fallback); }
    float Float(unsigned k, float fallback) const { return At(k, fallback); }
    template <class T> T At(unsigned k, T fallback) const
    {
        if (!Has(k))
        {
            return fallback;
        }
        // Copying the bytes lets the same list be read as a colour or a float without alignment or
        // aliasing demands on the buffer.
        T value;
        std::memcpy(&value, base + size_t(k) * stride, sizeof(T));
        return value;
    }
};

// The vertices of element k, false when the element reads past the index buffer or names a vertex that
// does not exist.
struct Elements
{
    // The count is in elements, while indexCapacity is in 16-bit indices. They differ by layout: a
    // strip of 3 triangles reads positions 0 to 4, which is 5 indices.
    Layout layout = LAYOUT_SEQUENTIAL;
    unsigned count = 0;
    const uint16_t* indices = nullptr;
    unsigned indexCapacity = 0;
    unsigned vertices = 0;

    unsigned Corners() const { return layout == LAYOUT_LINES ? 2 : 3; }

    bool Get(unsigned k, unsigned out[3]) const
    {
        unsigned positions[3];
        switch (layout)
        {
        case LAYOUT_TRIANGLES:
            positions[0] = 3 * k;
            positions[1] = 3 * k + 1;
            positions[2] = 3 * k + 2;
            break;
        case LAYOUT_LINES:
            // The second position is repeated so that the check below can treat a line like a
            // triangle. Element 2 gives positions 4, 5, 5.
            positions[0] = 2 * k;
            positions[1] = 2 * k + 1;
            positions[2] = 2 * k + 1;
            break;
        case LAYOUT_FAN:
            // Each fan triangle shares the first index: element 2 gives positions 0, 3, 4.
            positions[0] = 0;
            positions[1] = k + 1;
            positions[2] = k + 2;
            break;
        case LAYOUT_STRIP:
            positions[0] = k;
            positions[1] = k + 1;
            positions[2] = k + 2;
            break;
        default:
            return false;
        }
        for (unsigned c = 0; c < 3; ++c)
        {
            // The position must be tested first, because the second test already reads the index
            // buffer at that position. An element with one bad corner is refused as a whole.
            if (positions[c] >= indexCapacity || indices[positions[c]] >= vertices)
            {
                return false;
            }
            out[c] = indices[positions[c]];
        }
        return true;
    }
};

// Reads vertices out of a byte buffer with a given spacing. There is no bounds check here, so
// callers keep i below the gathered vertex count. At3 also needs 12 bytes per vertex, which the 3D
// path checks before it starts.
struct Coordinates
{
    const unsigned char* base = nullptr;
    unsigned stride = 0;

    Vorb_Vector2 At2(unsigned i) const
    {
        float v[2];
        std::memcpy(v, base + size_t(i) * stride, sizeof(v));
        return Vorb_Vector2(v[0], v[1]);
    }
    Vorb_Vector3 At3(unsigned i) const
    {
        float v[3];
        std::memcpy(v, base + size_t(i) * stride, sizeof(v));
        return Vorb_Vector3(v[0], v[1], v[2]);
    }
};

// Cap bits of segment `index` of `segments` of a polyline.
unsigned PolylineCaps(unsigned flags, bool closed, unsigned index, unsigned segments)
{
    // Bit 1 stands for the start of the segment and bit 2 for its end. A joint is put on the end
    // only, so two neighbouring segments do not both cap their common vertex. For an open line of
    // 3 segments with joints and both caps, the results are 3, 2 and 2.
    unsigned caps = 0;
    if (closed && (flags & VORB_DRAW_JOINTS) != 0)
    {
        // On a closed line with joints each vertex is the end of exactly one segment, so the end
        // bit alone covers them all and the cap flags play no part.
        return 2;
    }
    if (index == 0 && (flags & VORB_DRAW_START_CAP) != 0)
    {
        caps |= 1;
    }
    if (index + 1 == segments && (flags & VORB_DRAW_END_CAP) != 0)
    {
        caps |= 2;
    }
    if (index + 1 < segments && (flags & VORB_DRAW_JOINTS) != 0)
    {
        caps |= 2;
    }
    return caps;
}

// The edges of an element in drawing order: a line, or a triangle's c->a, a->b, b->c.
unsigned ElementEdges(Layout layout, const unsigned corners[3], unsigned edges[3][2])
{
    if (layout == LAYOUT_LINES)
    {
        edges[0][0] = corners[0];
        edges[0][1] = corners[1];
        return 1;
    }
    // With corners 5, 6, 7 the edges are 7-5, 5-6 and 6-7, the same order a closed polyline over
    // three vertices uses.
    edges[0][0] = corners[2];
    edges[0][1] = corners[0];
    edges[1][0] = corners[0];
    edges[1][1] = corners[1];
    edges[2][0] = corners[1];
    edges[2][1] = corners[2];
    return 3;
}

// The index walk every element-wise drawing shares: fn(k, corners) for each element whose vertices exist.
template <class Fn> void ForEachElement(const Elements& elements, Fn fn)
{
    for (unsigned k = 0; k < elements.count; ++k)
    {
        unsigned corners[3];
        if (elements.Get(k, corners))
        {
            fn(k, corners);
        }
    }
}

// fn(k, from, to) for each edge of each element, in drawing order.
template <class Fn> void ForEachEdge(const Elements& elements, Fn fn)
{
    // Edges are not compared between elements, so an edge shared by two triangles of a strip or
    // fan is passed on twice, each time with its own element number.
    ForEachElement(elements,
                   [&](unsigned k, const unsigned corners[3])
                   {
                       unsigned edges[3][2];
                       const unsigned n = ElementEdges(elements.layout, corners, edges);
                       for (unsigned e = 0; e < n; ++e)
                       {
                           fn(k, edges[e][0], edges[e][1]);
                       }
                   });
}

// What a primitive hands the drawing: per-element colours, reference lengths, the vertices to draw (its
// own, its transformed ones or the shared buffer a matrix filled) and how they form elements.
struct Gathered
{
    // Colours are looked up by the number k handed to the drawing callback, but reference lengths
    // by the vertex a segment starts from.
    ValueSource colours;
    ValueSource refLengths;
    Coordinates coords;
    unsigned vertexCount = 0;
    Elements elements;

    bool Sequential() const { return elements.layout == LAYOUT_SEQUENTIAL; }
};

// Fills the two optional lists and leaves them empty when the primitive has no matching buffer, so
// the drawing code needs no separate case for missing data.
void GatherValues(Vorb_Primitive* primitive, Gathered& g)
{
    const bool hasIndices = primitive->CheckBuffer(Vorb_Primitive::BUFFER_INDEX, 0, 0);
    const bool hasAttributes = primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, 0) != nullptr;
    const unsigned attributeStride = primitive->GetElementSize(Vorb_Primitive::BUFFER_ATTRIB);
    const unsigned attributeCount = primitive->GetCount(Vorb_Primitive::BUFFER_ATTRIB);
    // Face colours win over attribute colours, but count only together with an index buffer,
    // because they are stored per indexed element.
    if (hasIndices &&
        primitive->CheckBuffer(Vorb_Primitive::BUFFER_FACE_COLOR, 0, Vorb_Primitive::STATE_FACE_COLORS))
    {
        g.colours.base =
            static_cast<const unsigned char*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_FACE_COLOR));
        g.colours.stride = 4;
        g.colours.count = primitive->GetCount(Vorb_Primitive::BUFFER_FACE_COLOR);
    }
    else if (hasAttributes)
    {
        g.colours.base = static_cast<const unsigned char*>(
            primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_COLOR));
        g.colours.stride = attributeStride;
        g.colours.count = attributeCount;
    }
    if (hasAttributes)
    {
        g.refLengths.base = static_cast<const unsigned char*>(
            primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_REFLENGTH));
        g.refLengths.stride = attributeStride;
        g.refLengths.count = attributeCount;
    }
}

// The vertices by mode: the transformed buffer, or the coordinates, run through the matrix into the shared
// buffer when one is given. False when there is nothing to draw.
bool TransformCoordinates(Vorb_Primitive* primitive, const void* matrix, const void* offset, unsigned mode,
                          Gathered& g)
{
    Coordinates& coords = g.coords;
    // A transformed source is used as it stands, and a matrix has an effect only with a coordinate
    // source.
    const unsigned source = mode & 0xFF;
    if (source == MODE_TRANSFORMED || source == MODE_TRANSFORMED_3D)
    {
        if (!primitive->CheckBuffer(Vorb_Primitive::BUFFER_TRANSFORMED, 0, 0))
        {
            return false;
        }
        coords.base =
            static_cast<const unsigned char*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_TRANSFORMED));
        // Transformed vertices are read 12 bytes apart for 2D primitives too; the flat path then
        // takes just the first two floats of each.
        coords.stride = 12;
        const unsigned held = primitive->GetCount(Vorb_Primitive::BUFFER_TRANSFORMED);
        // The smaller of the two counts is used, so a buffer holding fewer vertices than the
        // primitive declares is not read past its end.
        g.vertexCount = primitive->GetVertexCount() < held ? primitive->GetVertexCount() : held;
    }
    else if (source == MODE_COORD_2D || source == MODE_COORD_3D)
    {
        g.vertexCount = primitive->CoordCount();
        if (g.vertexCount == 0)
        {
            return false;
        }
        if (matrix != nullptr && (mode & (MODE_MATRIX2 | MODE_MATRIX3)) != 0)
        {
            // The shared buffer is resized before its pointer is fetched, since resizing may
            // replace the memory. It is static, so the result holds only until another draw or
            // resize reuses it, while the primitive's own coordinates stay unchanged.
            if (!Vorb_Primitive::ResizeGlobalCoordBuffer(g.vertexCount))
            {
                return false;
            }
            unsigned stride;
            void* shared = Vorb_Primitive::GetSharedCoords(stride);
            if ((mode & MODE_MATRIX2) != 0)
            {
                // The casts rely on the public overloads setting the matrix bit that fits the
                // types they pass: Vorb_Vector2 goes with MODE_MATRIX2 and Vorb_Vector3 with
                // MODE_MATRIX3.
                primitive->Transform2d(*static_cast<const Vorb_Matrix2*>(matrix),
                                       *static_cast<const Vorb_Vector2*>(offset), shared, 0);
            }
            else
            {
                primitive->Transform3d(*static_cast<const Vorb_Matrix3*>(matrix),
                                       *static_cast<const Vorb_Vector3*>(offset), shared, 0);
            }
            coords.base = static_cast<const unsigned char*>(shared);
            coords.stride = stride;
        }
        else
        {
            coords.base =
                static_cast<const unsigned char*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_COORD));
            coords.stride = primitive->GetElementSize(Vorb_Primitive::BUFFER_COORD);
        }
    }
    // Eight bytes are the two floats that every vertex read needs at the least.
    return coords.base != nullptr && g.vertexCount != 0 && coords.stride >= 8;
}

// Runs after TransformCoordinates, whose vertex count becomes both the bound for index values and
// the default element count.
void GatherElements(Vorb_Primitive* primitive, unsigned flags, Gathered& g)
{
    Elements& elements = g.elements;
    elements.vertices = g.vertexCount;
    elements.count = g.vertexCount;
    if ((flags & VORB_DRAW_SEQUENTIAL) != 0 || !primitive->CheckBuffer(Vorb_Primitive::BUFFER_INDEX, 0, 0))
    {
        return;
    }
    // The index kind lives in the primitive's state bits. When none of them is set, the layout
    // stays sequential, and the count is capped at the vertex count because the vertices are then
    // read directly.
    const unsigned state = primitive->GetState();
    elements.indices = static_cast<const uint16_t*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_INDEX));
    elements.indexCapacity = primitive->GetIndexCapacity();
    elements.count = primitive->GetCount(Vorb_Primitive::BUFFER_INDEX);
    if ((state & Vorb_Primitive::STATE_TRIANGLES) != 0)
    {
        elements.layout = LAYOUT_TRIANGLES;
    }
    else if ((state & Vorb_Primitive::STATE_LINES) != 0)
    {
        elements.layout = LAYOUT_LINES;
    }
    else if ((state & Vorb_Primitive::STATE_FAN) != 0)
    {
        elements.layout = LAYOUT_FAN;
    }
    else if ((state & Vorb_Primitive::STATE_STRIP) != 0)
    {
        elements.layout = LAYOUT_STRIP;
    }
    else if (elements.count > g.vertexCount)
    {
        elements.count = g.vertexCount;
    }
}

// How the elements are drawn, with the flags and sizes of the dot, line and polygon calls.
struct Style
{
    enum Kind
    {
        DOTS,
        LINES,
        FILLED
    } kind = DOTS;
    // These are the caller's flags after ChooseStyle has removed joints and caps for patterned
    // lines, so later code should test this copy and not the original argument.
    unsigned flags = 0;
    uint32_t colour = 0;
    int cullMode = 0;
    float size = 0.0f;
    bool closed = false;
    unsigned segments = 0;
    unsigned dotFlags = 0;
    unsigned polygonFlags = 0;
    // Polylines take lineFlags and add cap bits per segment; separate indexed edges take
    // elementLineFlags, which already holds the caps for each line.
    unsigned lineFlags = 0;
    unsigned elementLineFlags = 0;

    // The segment ends of a polyline: a closed one starts with the edge from the last vertex.
    template <class Fn> void ForEachSegment(unsigned count, Fn fn) const
    {
        for (unsigned s = 0; s < segments; ++s)
        {
            // With 4 vertices a closed line gives 3-0, 0-1, 1-2, 2-3 and an open one gives 0-1,
            // 1-2, 2-3. The segment count must have been worked out for the same closed setting.
            const unsigned to = closed ? s : s + 1;
            const unsigned from = closed ? (s == 0 ? count - 1 : s - 1) : s;
            fn(s, from, to);
        }
    }
};

// False when the flags ask for no style.
bool ChooseStyle(Vorb_RenderState& states, unsigned flags, const Gathered& g, Style& style)
{
    unsigned lineExtra = 0;
    // The order of the tests is the priority: filled beats lines, and lines beat dots. Dots need
    // the sequential flag without either of the others.
    if ((flags & VORB_DRAW_FILLED) != 0)
    {
        style.kind = Style::FILLED;
        style.cullMode = states.Get(Vorb_RenderState::RS_CULL_MODE).m_i;
    }
    else if ((flags & VORB_DRAW_LINES) != 0)
    {
        style.kind = Style::LINES;
        style.size = states.Get(Vorb_RenderState::RS_LINE_WIDTH).m_f;
        if (states.Get(Vorb_RenderState::RS_PRIMITIVE_MODE).m_b)
        {
            // The local flags are changed before anything is derived from them, so both the
            // polyline caps and the caps of indexed lines vanish for patterned lines.
            flags &= ~unsigned(VORB_DRAW_JOINTS | VORB_DRAW_START_CAP | VORB_DRAW_END_CAP);
            lineExtra = LINE_PATTERNED;
        }
    }
    else if ((flags & VORB_DRAW_SEQUENTIAL) != 0)
    {
        style.kind = Style::DOTS;
        style.size = states.Get(Vorb_RenderState::RS_DOT_SIZE).m_f;
    }
    else
    {
        return false;
    }
    const unsigned count = g.elements.count;
    style.flags = flags;
    style.closed = style.kind == Style::LINES && g.Sequential() && (flags & VORB_DRAW_CLOSED) != 0;
    style.dotFlags = flags & VORB_DRAW_PASS_DOTS;
    style.polygonFlags = (flags & VORB_DRAW_PASS_DOTS) | 1;
    style.lineFlags = (flags & VORB_DRAW_PASS_LINES) | lineExtra;
    // The cap flags 0x800 and 0x1000 are outside VORB_DRAW_PASS_LINES, so they are translated into
    // bits 1 and 2. Flags 0x11802, for example, give lineFlags 0x10000 and elementLineFlags
    // 0x10003.
    style.elementLineFlags = style.lineFlags | ((flags & VORB_DRAW_START_CAP) != 0 ? 1 : 0) |
                             ((flags & VORB_DRAW_END_CAP) != 0 ? 2 : 0);
    // The test for zero keeps the unsigned subtraction from wrapping to a huge segment count when
    // there are no vertices.
    style.segments = g.Sequential() ? (style.closed ? count : (count > 0 ? count - 1 : 0)) : 0;
    return true;
}

// Screen-space vertices: dots, polylines or polygons, and element edges or triangles.
void DrawFlat(Vorb_Bitmap& bitmap, const Gathered& g, const Style& style)
{
    const Coordinates& coords = g.coords;
    switch (style.kind)
    {
    case Style::DOTS:
        for (unsigned i = 0; i < g.vertexCount; ++i)
        {
            const Vorb_Vector2 v = coords.At2(i);
            bitmap.DrawDot(v.x, v.y, style.size, style.colour, style.dotFlags);
        }
        return;
    case Style::LINES:
        if (g.Sequential())
        {
            // A polyline is drawn in the one render-state colour; the per-element list is used for
            // indexed edges below.
            style.ForEachSegment(g.elements.count,
                                 [&](unsigned s, unsigned from, unsigned to)
                                 {
                                     bitmap.DrawLine(coords.At2(from), coords.At2(to), style.colour,
                                                     style.lineFlags | PolylineCaps(style.flags, style.closed,
                                                                                    s, style.segments),
                                                     style.size, style.size);
                                 });
            return;
        }
        ForEachEdge(g.elements,
                    [&](unsigned k, unsigned from, unsigned to)
                    {
                        bitmap.DrawLine(coords.At2(from), coords.At2(to), g.colours.Colour(k, style.colour),
                                        style.elementLineFlags, style.size, style.size);
                    });
        return;
    case Style::FILLED:
        if (g.Sequential())
        {
            // The sequential vertices form one polygon, which is passed from its buffer without a
            // copy, hence the stride of the source.
            bitmap.RenderPrimitivePoly(coords.base, g.elements.count, coords.stride, style.polygonFlags,
                                       style.colour);
            return;
        }
        // A line list encloses no area, so filling it draws nothing.
        if (g.elements.layout == LAYOUT_LINES)
        {
            return;
        }
        ForEachElement(g.elements,
                       [&](unsigned k, const unsigned corners[3])
                       {
                           Vorb_Vector2 three[3] = {coords.At2(corners[0]), coords.At2(corners[1]),
                                                    coords.At2(corners[2])};
                           bitmap.RenderPrimitivePoly(three, 3, 8, style.polygonFlags,
                                                      g.colours.Colour(k, style.colour));
                       });
        return;
    }
}

// View-space vertices (12 bytes apart), cut at the near and far planes and projected; widths follow the
// depth when the flags ask for it.
class Draw3D
{
public:
    Draw3D(Vorb_Bitmap& bitmap, Vorb_Primitive* primitive, Vorb_RenderState& states, const Gathered& g,
           const Style& style, Vorb_Coord3D* projected, float viewScale)
        : m_bitmap(bitmap), m_primitive(primitive), m_states(states), m_g(g), m_style(style),
          m_projected(projected), m_depthScaled((style.flags & VORB_DRAW_DEPTH_SCALED) != 0),
          m_viewScale(viewScale)
    {
        if (m_depthScaled)
        {
            // Folds the factors that stay the same for the whole draw into one. With view scale 1,
            // matrix element 500 and size 2 it becomes 1000, so a w of 0.01 gives width 10 and a w
            // of 0.005 gives 5.
            m_viewScale = m_viewScale * bitmap.GetProjectionMatrix()(2, 2) * style.size;
        }
    }

    void Draw()
    {
        switch (m_style.kind)
        {
        case Style::DOTS:
            Dots();
            return;
        case Style::LINES:
            if (m_g.Sequential())
            {
                Polyline();
                return;
            }
            ForEachEdge(m_g.elements,
                        [&](unsigned k, unsigned from, unsigned to)
                        {
                            ClippedLine(m_g.coords.At3(from), m_g.coords.At3(to),
                                        m_g.colours.Colour(k, m_style.colour), m_style.elementLineFlags);
                        });
            return;
        case Style::FILLED:
            if (m_g.Sequential())
            {
                Polygon();
                return;
            }
            if (m_g.elements.layout != LAYOUT_LINES)
            {
                ForEachElement(m_g.elements,
                               [&](unsigned k, const unsigned corners[3]) { Triangle(k, corners); });
            }
            return;
        }
    }

private:
    float Width(float w) const { return m_depthScaled ? m_viewScale * w : m_style.size; }

    void Project(Vorb_Coord3D* points, unsigned short count) const
    {
        // Input and output are the same array, so the view-space points are overwritten and must
        // not be needed afterwards.
        m_primitive->Project3d(m_bitmap.GetProjectionMatrix(), m_bitmap.GetCentre(), m_bitmap.GetNear(),
                               m_bitmap.GetFar(), points, points, count);
    }

    void Dots()
    {
        for (unsigned k = 0; k < m_g.vertexCount; ++k)
        {
            Vorb_Vector2 screenPoint;
            float w = 0.0f;
            if (m_bitmap.ProjectPoint(m_g.coords.At3(k), screenPoint, &w))
            {
                m_bitmap.DrawDot(screenPoint.x, screenPoint.y, Width(w),
                                 m_g.colours.Colour(k, m_style.colour), m_style.dotFlags);
            }
        }
    }

    void ClippedLine(Vorb_Vector3 p0, Vorb_Vector3 p1, uint32_t colour, unsigned lineFlags)
    {
        // The end points are by-value copies because clipping moves them onto the planes; the
        // vertex buffer has to stay as it is for other edges that use the same vertices.
        if ((Vorb_Clipper::ZClipLine(p0, p1) & Vorb_Clipper::CLIP_VISIBLE) == 0)
        {
            return;
        }
        Vorb_Vector2 s0;
        Vorb_Vector2 s1;
        float w0;
        float w1;
        if (!m_bitmap.ProjectPoint(p0, s0, &w0) || !m_bitmap.ProjectPoint(p1, s1, &w1))
        {
            return;
        }
        m_bitmap.DrawLine(s0, s1, colour, lineFlags, Width(w0), Width(w1));
    }

    // A patterned polyline carries the pattern offset across segments, also across the ones cut away.
    void Polyline()
    {
        const bool patterned = (m_style.lineFlags & LINE_PATTERNED) != 0;
        // Segment overwrites the pattern scale for each visible piece, so the caller's value is
        // kept here and put back after the last one. The pattern offset is not restored and stays
        // where the line left it.
        const float savedScale = PatternState(Vorb_RenderState::RS_PATTERN_SCALE_VALUE);
        m_style.ForEachSegment(m_g.elements.count, [&](unsigned s, unsigned from, unsigned to)
                               { Segment(s, from, to, patterned); });
        if (patterned)
        {
            m_states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, savedScale);
        }
    }

    float PatternState(Vorb_RenderState::RenderStates state) const { return m_states.Get(state).m_f; }

    void AdvancePattern(float by)
    {
        m_states.Set(Vorb_RenderState::RS_PATTERN_OFFSET,
                     PatternState(Vorb_RenderState::RS_PATTERN_OFFSET) + by);
    }

    void Segment(unsigned s, unsigned from, unsigned to, bool patterned)
    {
        Vorb_Vector3 p0 = m_g.coords.At3(from);
        Vorb_Vector3 p1 = m_g.coords.At3(to);
        float t0 = 0.0f;
        float t1 = 0.0f;
        // t0 and t1 are used as the fractions of the segment cut away at its start and end, both 0
        // for an uncut one.
        const unsigned clip = Vorb_Clipper::ZClipLinePara(p0, p1, t0, t1);
        float length = 0.0f;
        float step = 0.0f;
        if (patterned)
        {
            // The length comes from the record of the start vertex, or from the render state when
            // there is none.
            length = m_g.refLengths.Float(from, PatternState(Vorb_RenderState::RS_PATTERN_SCALE_VALUE));
            step = PatternState(Vorb_RenderState::RS_PATTERN_STEP);
        }
        Vorb_Vector2 s0;
        Vorb_Vector2 s1;
        float w0 = 0.0f;
        float w1 = 0.0f;
        // The order matters: a segment the clipper rejected is not projected, and w0 and w1 are
        // used only when both projections succeeded.
        const bool visible = (clip & Vorb_Clipper::CLIP_VISIBLE) != 0 && m_bitmap.ProjectPoint(p0, s0, &w0) &&
                             m_bitmap.ProjectPoint(p1, s1, &w1);
        if (!visible)
        {
            if (patterned)
            {
                // The whole pattern length is still added, so the pattern on the next visible
                // segment starts where it would if this one had been drawn.
                AdvancePattern(length * step);
            }
            return;
        }
        unsigned segmentFlags;
        if (m_style.closed && (m_style.flags & VORB_DRAW_JOINTS) != 0)
        {
            // A cut segment gets both cap bits, an uncut one only the end bit that PolylineCaps
            // would give.
            segmentFlags =
                m_style.lineFlags | LINE_STRETCH_PATTERN | ((clip & Vorb_Clipper::CLIP_CUT) != 0 ? 3 : 2);
        }
        else
        {
            segmentFlags = m_style.lineFlags | LINE_STRETCH_PATTERN |
                           PolylineCaps(m_style.flags, m_style.closed, s, m_style.segments);
        }
        const float k = step * length;
        if (patterned)
        {
            // The states are set before DrawLine so that they describe just the visible piece.
            // With length 10, step 0.5, t0 0.2 and t1 0.1, k is 5: the offset moves by 1, the
            // scale becomes 7, and after the call the offset moves by another 0.5.
            AdvancePattern(k * t0);
            m_states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, length * (1.0f - (t0 + t1)));
        }
        m_bitmap.DrawLine(s0, s1, m_style.colour, segmentFlags, Width(w0), Width(w1));
        if (patterned && t1 != 0.0f)
        {
            AdvancePattern(k * t1);
        }
    }

    void Polygon()
    {
        // The cast loses nothing: a sequential count is never above the vertex count, which itself
        // comes from 16-bit counts. Clipping then replaces it with the number of points left.
        unsigned short count = static_cast<unsigned short>(m_g.elements.count);
        // Treating the buffer as an array of vectors needs tightly packed 12-byte vertices, which
        // DrawPrimitive ensures before it creates this object.
        const Vorb_Vector3* points = reinterpret_cast<const Vorb_Vector3*>(m_g.coords.base);
        if (Vorb_Clipper::ZClipPolyline(points, m_projected, count, true) == 0 || count == 0)
        {
            return;
        }
        Project(m_projected, count);
        // Culling follows projection because the winding is judged on screen. Mode 0 draws
        // everything, mode 1 draws polygons with a true orientation result, and another nonzero
        // mode draws the rest.
        if (m_style.cullMode != 0 &&
            (m_style.cullMode == 1) != Vorb_Orientation2D_Polygon(count, m_projected))
        {
            return;
        }
        m_bitmap.RenderPrimitivePoly(m_projected, count, 12, m_style.polygonFlags, m_style.colour);
    }

    // Clips, projects and culls one indexed triangle on its own, in a local array, so the shared
    // projected buffer is used by Polygon alone.
    void Triangle(unsigned k, const unsigned corners[3])
    {
        const Vorb_Vector3 three[3] = {m_g.coords.At3(corners[0]), m_g.coords.At3(corners[1]),
                                       m_g.coords.At3(corners[2])};
        // A triangle cut by both the near and the far plane has at most five corners, which fits
        // in seven entries.
        Vorb_Coord3D clipped[7];
        unsigned short count = 3;
        if (Vorb_Clipper::ZClipPolyline(three, clipped, count, true) == 0 || count == 0)
        {
            return;
        }
        Project(clipped, count);
        if (m_style.cullMode != 0 && !FacesTheCullSide(k, clipped, count))
        {
            return;
        }
        m_bitmap.RenderPrimitivePoly(clipped, count, 12, m_style.polygonFlags,
                                     m_g.colours.Colour(k, m_style.colour));
    }

    // Odd triangles of a strip wind the other way.
    bool FacesTheCullSide(unsigned k, const Vorb_Coord3D* clipped, unsigned short count) const
    {
        // True means that the triangle is drawn. The sign comes from the first three projected
        // points: (0,0), (256,0), (0,256) give 1 * 1 - 0 * 0 = 1, which mode 1 keeps and mode 2
        // drops. Dividing by 256 scales the numbers without changing the sign. Fewer than three
        // points count as area 0, which only mode 2 keeps.
        float area = 0.0f;
        if (count >= 3)
        {
            area = ((clipped[1].x - clipped[0].x) / 256.0f) * ((clipped[2].y - clipped[0].y) / 256.0f) -
                   ((clipped[1].y - clipped[0].y) / 256.0f) * ((clipped[2].x - clipped[0].x) / 256.0f);
        }
        if (m_g.elements.layout == LAYOUT_STRIP && (k & 1) != 0)
        {
            area = -area;
        }
        return m_style.cullMode == 1 ? area > 0.0f : m_style.cullMode == 2 ? area <= 0.0f : false;
    }

    Vorb_Bitmap& m_bitmap;
    Vorb_Primitive* m_primitive;
    Vorb_RenderState& m_states;
    // The gathered data and the style are held by reference, so they must outlive this object;
    // DrawPrimitive keeps both as locals around the Draw call.
    const Gathered& m_g;
    const Style& m_style;
    Vorb_Coord3D* m_projected;
    const bool m_depthScaled;
    float m_viewScale;
};
} // namespace

// Draws without a matrix and prefers the transformed buffer when the primitive has one. A 2D
// primitive is taken to be in screen space already, while a 3D one goes through clipping and
// projection.
void Vorb_Bitmap::DrawPrimitive(Vorb_Primitive* primitive, unsigned flags)
{
    if (primitive == nullptr)
    {
        return;
    }
    const bool transformed = primitive->CheckBuffer(Vorb_Primitive::BUFFER_TRANSFORMED, 0, 0);
    unsigned mode;
    if (primitive->Is3D())
    {
        mode = transformed ? MODE_TRANSFORMED_3D : MODE_COORD_3D;
    }
    else
    {
        mode = MODE_FLAT | (transformed ? MODE_TRANSFORMED : MODE_COORD_2D);
    }
    DrawPrimitive(primitive, nullptr, nullptr, flags, mode);
}

// Works from the original coordinates even if a transformed buffer exists. A 3D primitive is
// ignored, as the flat path has no projection.
void Vorb_Bitmap::DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix2& matrix,
                                const Vorb_Vector2& translation, unsigned flags)
{
    if (primitive == nullptr || primitive->Is3D())
    {
        return;
    }
    DrawPrimitive(primitive, &matrix, &translation, flags, MODE_MATRIX2 | MODE_FLAT | MODE_COORD_2D);
}

// Leaves out MODE_FLAT for 2D primitives as well, so a flat mesh placed in space by a 3D matrix is
// clipped and projected like a 3D one.
void Vorb_Bitmap::DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix3& matrix,
                                const Vorb_Vector3& translation, unsigned flags)
{
    if (primitive == nullptr)
    {
        return;
    }
    DrawPrimitive(primitive, &matrix, &translation, flags,
                  MODE_MATRIX3 | (primitive->Is3D() ? MODE_COORD_3D : MODE_COORD_2D));
}

void Vorb_Bitmap::DrawPrimitive(Vorb_Primitive* primitive, const void* matrix, const void* offset,
                                unsigned flags, unsigned mode)
{
    if (primitive == nullptr || m_pkScreen == nullptr)
    {
        return;
    }
    Vorb_RenderState& states = m_pkScreen->GetRenderState();
    Gathered gathered;
    GatherValues(primitive, gathered);
    // Has to come before GatherElements and ChooseStyle, which take their vertex bound, element
    // count and segment count from it.
    if (!TransformCoordinates(primitive, matrix, offset, mode, gathered))
    {
        return;
    }
    GatherElements(primitive, flags, gathered);
    Style style;
    if (!ChooseStyle(states, flags, gathered, style))
    {
        return;
    }
    style.colour = static_cast<uint32_t>(states.Get(Vorb_RenderState::RS_COLOR).m_i);
    if ((mode & MODE_FLAT) != 0)
    {
        DrawFlat(*this, gathered, style);
        return;
    }
    // The 3D path reads three packed floats per vertex, so another stride ends the draw here. The
    // buffer gets twice the vertex count because an edge crossing both planes can leave two
    // points: 4 vertices reserve 8.
    if (gathered.coords.stride != 12 ||
        !Vorb_Primitive::ResizeGlobalProjectedBuffer(2u * gathered.vertexCount))
    {
        return;
    }
    unsigned projectedStride;
    Vorb_Coord3D* projected = Vorb_Primitive::GetSharedProjected(projectedStride);
    // The clipper calls in Draw3D take no planes as arguments, so this bitmap's range must be set
    // before any of them runs.
    Vorb_Clipper::InitRangeV(m_fNear, m_fFar, 1e-4f);
    Draw3D(*this, primitive, states, gathered, style, projected,
           states.Get(Vorb_RenderState::RS_VIEW_MATRIX).m_f)
        .Draw();
}

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Clipper.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/polygons/Vorb_Polytool.h"

#include <cstdint>
#include <cstring>

namespace
{
enum DrawFlags : unsigned
{
    DRAW_SEQUENTIAL = 0x1,
    DRAW_LINES = 0x2,
    DRAW_FILLED = 0x4,
    DRAW_CLOSED = 0x8,
    DRAW_JOINTS = 0x10,
    DRAW_START_CAP = 0x800,
    DRAW_END_CAP = 0x1000,
    DRAW_DEPTH_SCALED = 0x800000,
    DRAW_PASS_DOTS = 0x30380,
    DRAW_PASS_LINES = 0x7F030380,
    LINE_PATTERNED = 0x8000000,
    LINE_STRETCH_PATTERN = 0x20000000
};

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
    const unsigned char* base = nullptr;
    unsigned stride = 0;
    unsigned count = 0;

    bool Has(unsigned k) const { return base != nullptr && k < count; }
    uint32_t Colour(unsigned k, uint32_t fallback) const
    {
        if (!Has(k))
        {
            return fallback;
        }
        uint32_t value;
        std::memcpy(&value, base + size_t(k) * stride, 4);
        return value;
    }
    float Float(unsigned k, float fallback) const
    {
        if (!Has(k))
        {
            return fallback;
        }
        float value;
        std::memcpy(&value, base + size_t(k) * stride, 4);
        return value;
    }
};

// The vertices of element k, false when the element reads past the index buffer or names a vertex that
// does not exist.
struct Elements
{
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
            positions[0] = 2 * k;
            positions[1] = 2 * k + 1;
            positions[2] = 2 * k + 1;
            break;
        case LAYOUT_FAN:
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
            if (positions[c] >= indexCapacity || indices[positions[c]] >= vertices)
            {
                return false;
            }
            out[c] = indices[positions[c]];
        }
        return true;
    }
};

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
    unsigned caps = 0;
    if (closed && (flags & DRAW_JOINTS) != 0)
    {
        return 2;
    }
    if (index == 0 && (flags & DRAW_START_CAP) != 0)
    {
        caps |= 1;
    }
    if (index + 1 == segments && (flags & DRAW_END_CAP) != 0)
    {
        caps |= 2;
    }
    if (index + 1 < segments && (flags & DRAW_JOINTS) != 0)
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
    edges[0][0] = corners[2];
    edges[0][1] = corners[0];
    edges[1][0] = corners[0];
    edges[1][1] = corners[1];
    edges[2][0] = corners[1];
    edges[2][1] = corners[2];
    return 3;
}

// What a primitive is drawn from: its per-element colours and reference lengths, its vertices
// (transformed when a matrix is given) and its elements.
struct Gathered
{
    ValueSource colours;
    ValueSource refLengths;
    Coordinates coords;
    unsigned vertexCount = 0;
    Elements elements;
};

void GatherSources(Vorb_Primitive& primitive, bool hasIndices, Gathered& out)
{
    const bool hasAttributes = primitive.GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, 0) != nullptr;
    const unsigned attributeStride = primitive.GetElementSize(Vorb_Primitive::BUFFER_ATTRIB);
    const unsigned attributeCount = primitive.GetCount(Vorb_Primitive::BUFFER_ATTRIB);
    if (hasIndices &&
        primitive.CheckBuffer(Vorb_Primitive::BUFFER_FACE_COLOR, 0, Vorb_Primitive::STATE_FACE_COLORS))
    {
        out.colours.base =
            static_cast<const unsigned char*>(primitive.GetBuffer(Vorb_Primitive::BUFFER_FACE_COLOR));
        out.colours.stride = 4;
        out.colours.count = primitive.GetCount(Vorb_Primitive::BUFFER_FACE_COLOR);
    }
    else if (hasAttributes)
    {
        out.colours.base = static_cast<const unsigned char*>(
            primitive.GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_COLOR));
        out.colours.stride = attributeStride;
        out.colours.count = attributeCount;
    }
    if (hasAttributes)
    {
        out.refLengths.base = static_cast<const unsigned char*>(
            primitive.GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_REFLENGTH));
        out.refLengths.stride = attributeStride;
        out.refLengths.count = attributeCount;
    }
}

// The vertices to draw: the transformed buffer, the coordinates as they are, or the coordinates
// transformed into the shared buffer. False when there is nothing to draw.
bool GatherCoordinates(Vorb_Primitive& primitive, const void* matrix, const void* offset, unsigned mode,
                       Gathered& out)
{
    const unsigned source = mode & 0xFF;
    if (source == MODE_TRANSFORMED || source == MODE_TRANSFORMED_3D)
    {
        if (!primitive.CheckBuffer(Vorb_Primitive::BUFFER_TRANSFORMED, 0, 0))
        {
            return false;
        }
        out.coords.base =
            static_cast<const unsigned char*>(primitive.GetBuffer(Vorb_Primitive::BUFFER_TRANSFORMED));
        out.coords.stride = 12;
        const unsigned held = primitive.GetCount(Vorb_Primitive::BUFFER_TRANSFORMED);
        out.vertexCount = primitive.GetVertexCount() < held ? primitive.GetVertexCount() : held;
    }
    else if (source == MODE_COORD_2D || source == MODE_COORD_3D)
    {
        out.vertexCount = primitive.CoordCount();
        if (out.vertexCount == 0)
        {
            return false;
        }
        if (matrix != nullptr && (mode & (MODE_MATRIX2 | MODE_MATRIX3)) != 0)
        {
            if (!Vorb_Primitive::ResizeGlobalCoordBuffer(out.vertexCount))
            {
                return false;
            }
            unsigned stride;
            void* shared = Vorb_Primitive::GetSharedCoords(stride);
            if ((mode & MODE_MATRIX2) != 0)
            {
                primitive.Transform2d(*static_cast<const Vorb_Matrix2*>(matrix),
                                      *static_cast<const Vorb_Vector2*>(offset), shared, 0);
            }
            else
            {
                primitive.Transform3d(*static_cast<const Vorb_Matrix3*>(matrix),
                                      *static_cast<const Vorb_Vector3*>(offset), shared, 0);
            }
            out.coords.base = static_cast<const unsigned char*>(shared);
            out.coords.stride = stride;
        }
        else
        {
            out.coords.base =
                static_cast<const unsigned char*>(primitive.GetBuffer(Vorb_Primitive::BUFFER_COORD));
            out.coords.stride = primitive.GetElementSize(Vorb_Primitive::BUFFER_COORD);
        }
    }
    return out.coords.base != nullptr && out.vertexCount != 0 && out.coords.stride >= 8;
}

// Sequential unless the call asks for indexed elements and the primitive has an index buffer.
void GatherElements(Vorb_Primitive& primitive, unsigned flags, bool hasIndices, Gathered& out)
{
    Elements& elements = out.elements;
    elements.vertices = out.vertexCount;
    elements.count = out.vertexCount;
    if ((flags & DRAW_SEQUENTIAL) != 0 || !hasIndices)
    {
        return;
    }
    const unsigned state = primitive.GetState();
    elements.indices = static_cast<const uint16_t*>(primitive.GetBuffer(Vorb_Primitive::BUFFER_INDEX));
    elements.indexCapacity = primitive.GetIndexCapacity();
    elements.count = primitive.GetCount(Vorb_Primitive::BUFFER_INDEX);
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
    else if (elements.count > out.vertexCount)
    {
        elements.count = out.vertexCount;
    }
}

// How the primitive is drawn: as dots, lines or filled, with the flags each pass hands on.
struct Style
{
    enum Kind
    {
        DOTS,
        LINES,
        FILLED
    } kind = DOTS;
    unsigned flags = 0;
    int cullMode = 0;
    float size = 0.0f;
    bool sequential = false;
    bool closed = false;
    unsigned dotFlags = 0;
    unsigned polygonFlags = 0;
    unsigned lineFlags = 0;
    unsigned elementLineFlags = 0;
    unsigned segments = 0;
};

bool ResolveStyle(Vorb_RenderState& states, unsigned flags, const Elements& elements, Style& out)
{
    unsigned lineExtra = 0;
    if ((flags & DRAW_FILLED) != 0)
    {
        out.kind = Style::FILLED;
        out.cullMode = states.Get(Vorb_RenderState::RS_CULL_MODE).m_i;
    }
    else if ((flags & DRAW_LINES) != 0)
    {
        out.kind = Style::LINES;
        out.size = states.Get(Vorb_RenderState::RS_LINE_WIDTH).m_f;
        if (states.Get(Vorb_RenderState::RS_PRIMITIVE_MODE).m_b)
        {
            flags &= ~unsigned(DRAW_JOINTS | DRAW_START_CAP | DRAW_END_CAP);
            lineExtra = LINE_PATTERNED;
        }
    }
    else if ((flags & DRAW_SEQUENTIAL) != 0)
    {
        out.kind = Style::DOTS;
        out.size = states.Get(Vorb_RenderState::RS_DOT_SIZE).m_f;
    }
    else
    {
        return false;
    }
    out.flags = flags;
    out.sequential = elements.layout == LAYOUT_SEQUENTIAL;
    out.closed = out.kind == Style::LINES && out.sequential && (flags & DRAW_CLOSED) != 0;
    out.dotFlags = flags & DRAW_PASS_DOTS;
    out.polygonFlags = (flags & DRAW_PASS_DOTS) | 1;
    out.lineFlags = (flags & DRAW_PASS_LINES) | lineExtra;
    out.elementLineFlags =
        out.lineFlags | ((flags & DRAW_START_CAP) != 0 ? 1 : 0) | ((flags & DRAW_END_CAP) != 0 ? 2 : 0);
    out.segments =
        out.sequential ? (out.closed ? elements.count : (elements.count > 0 ? elements.count - 1 : 0)) : 0;
    return true;
}

// The one walk over indexed elements: calls draw(k, corners) for each element whose vertices exist.
template <class Draw_t> void ForEachElement(const Elements& elements, Draw_t draw)
{
    for (unsigned k = 0; k < elements.count; ++k)
    {
        unsigned corners[3];
        if (elements.Get(k, corners))
        {
            draw(k, corners);
        }
    }
}

// Calls draw(k, from, to) for each edge of each element, in drawing order.
template <class Draw_t> void ForEachElementEdge(const Elements& elements, Draw_t draw)
{
    ForEachElement(elements,
                   [&](unsigned k, const unsigned corners[3])
                   {
                       unsigned edges[3][2];
                       const unsigned n = ElementEdges(elements.layout, corners, edges);
                       for (unsigned e = 0; e < n; ++e)
                       {
                           draw(k, edges[e][0], edges[e][1]);
                       }
                   });
}

// The two vertices of polyline segment s; a closed line starts with the closing segment.
void SegmentEnds(const Style& style, const Elements& elements, unsigned s, unsigned& from, unsigned& to)
{
    to = style.closed ? s : s + 1;
    from = style.closed ? (s == 0 ? elements.count - 1 : s - 1) : s;
}

void DrawFlat(Vorb_Bitmap& bitmap, const Gathered& in, const Style& style, uint32_t stateColour)
{
    const Coordinates& coords = in.coords;
    switch (style.kind)
    {
    case Style::DOTS:
        for (unsigned i = 0; i < in.vertexCount; ++i)
        {
            const Vorb_Vector2 v = coords.At2(i);
            bitmap.DrawDot(v.x, v.y, style.size, stateColour, style.dotFlags);
        }
        return;
    case Style::LINES:
        if (style.sequential)
        {
            for (unsigned s = 0; s < style.segments; ++s)
            {
                unsigned from;
                unsigned to;
                SegmentEnds(style, in.elements, s, from, to);
                bitmap.DrawLine(coords.At2(from), coords.At2(to), stateColour,
                                style.lineFlags | PolylineCaps(style.flags, style.closed, s, style.segments),
                                style.size, style.size);
            }
            return;
        }
        ForEachElementEdge(in.elements,
                           [&](unsigned k, unsigned from, unsigned to)
                           {
                               bitmap.DrawLine(coords.At2(from), coords.At2(to),
                                               in.colours.Colour(k, stateColour), style.elementLineFlags,
                                               style.size, style.size);
                           });
        return;
    case Style::FILLED:
        if (style.sequential)
        {
            bitmap.RenderPrimitivePoly(coords.base, in.elements.count, coords.stride, style.polygonFlags,
                                       stateColour);
            return;
        }
        if (in.elements.layout == LAYOUT_LINES)
        {
            return;
        }
        ForEachElement(in.elements,
                       [&](unsigned k, const unsigned corners[3])
                       {
                           Vorb_Vector2 three[3] = {coords.At2(corners[0]), coords.At2(corners[1]),
                                                    coords.At2(corners[2])};
                           bitmap.RenderPrimitivePoly(three, 3, 8, style.polygonFlags,
                                                      in.colours.Colour(k, stateColour));
                       });
        return;
    }
}

// The 3D passes: view-space vertices, clipped against the near and far planes and projected.
struct Projection3D
{
    Vorb_Bitmap& bitmap;
    Vorb_Primitive& primitive;
    Vorb_RenderState& states;
    const Gathered& in;
    const Style& style;
    uint32_t stateColour;
    bool depthScaled;
    float viewScale;
    Vorb_Coord3D* projected;

    float Width(float w) const { return depthScaled ? viewScale * w : style.size; }

    void Dots() const
    {
        uint32_t colour = stateColour;
        for (unsigned k = 0; k < in.vertexCount; ++k)
        {
            if (in.colours.base != nullptr)
            {
                colour = in.colours.Colour(k, stateColour);
            }
            Vorb_Vector2 screenPoint;
            float w = 0.0f;
            if (bitmap.ProjectPoint(in.coords.At3(k), screenPoint, &w))
            {
                bitmap.DrawDot(screenPoint.x, screenPoint.y, Width(w), colour, style.dotFlags);
            }
        }
    }

    // A pattern runs on along the line: a segment that is clipped away still moves its offset.
    void Polyline() const
    {
        const unsigned lineFlags = style.lineFlags;
        const bool patterned = (lineFlags & LINE_PATTERNED) != 0;
        const float savedScale = states.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f;
        for (unsigned s = 0; s < style.segments; ++s)
        {
            unsigned from;
            unsigned to;
            SegmentEnds(style, in.elements, s, from, to);
            Vorb_Vector3 p0 = in.coords.At3(from);
            Vorb_Vector3 p1 = in.coords.At3(to);
            float t0 = 0.0f;
            float t1 = 0.0f;
            const unsigned clip = Vorb_Clipper::ZClipLinePara(p0, p1, t0, t1);
            float length = 0.0f;
            float step = 0.0f;
            if (patterned)
            {
                length = in.refLengths.Float(from, states.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f);
                step = states.Get(Vorb_RenderState::RS_PATTERN_STEP).m_f;
            }
            Vorb_Vector2 s0;
            Vorb_Vector2 s1;
            float w0 = 0.0f;
            float w1 = 0.0f;
            const bool visible = (clip & Vorb_Clipper::CLIP_VISIBLE) != 0 &&
                                 bitmap.ProjectPoint(p0, s0, &w0) && bitmap.ProjectPoint(p1, s1, &w1);
            if (!visible)
            {
                if (patterned)
                {
                    AdvancePattern(length * step);
                }
                continue;
            }
            unsigned segmentFlags;
            if (style.closed && (style.flags & DRAW_JOINTS) != 0)
            {
                segmentFlags =
                    lineFlags | LINE_STRETCH_PATTERN | ((clip & Vorb_Clipper::CLIP_CUT) != 0 ? 3 : 2);
            }
            else
            {
                segmentFlags = lineFlags | LINE_STRETCH_PATTERN |
                               PolylineCaps(style.flags, style.closed, s, style.segments);
            }
            const float k = step * length;
            if (patterned)
            {
                AdvancePattern(k * t0);
                states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, length * (1.0f - (t0 + t1)));
            }
            bitmap.DrawLine(s0, s1, stateColour, segmentFlags, Width(w0), Width(w1));
            if (patterned && t1 != 0.0f)
            {
                AdvancePattern(k * t1);
            }
        }
        if (patterned)
        {
            states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, savedScale);
        }
    }

    void AdvancePattern(float distance) const
    {
        const float offsetValue = states.Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f;
        states.Set(Vorb_RenderState::RS_PATTERN_OFFSET, offsetValue + distance);
    }

    void ElementLines() const
    {
        ForEachElementEdge(in.elements,
                           [&](unsigned k, unsigned from, unsigned to)
                           {
                               Vorb_Vector3 p0 = in.coords.At3(from);
                               Vorb_Vector3 p1 = in.coords.At3(to);
                               if ((Vorb_Clipper::ZClipLine(p0, p1) & Vorb_Clipper::CLIP_VISIBLE) == 0)
                               {
                                   return;
                               }
                               Vorb_Vector2 s0;
                               Vorb_Vector2 s1;
                               float w0;
                               float w1;
                               if (!bitmap.ProjectPoint(p0, s0, &w0) || !bitmap.ProjectPoint(p1, s1, &w1))
                               {
                                   return;
                               }
                               bitmap.DrawLine(s0, s1, in.colours.Colour(k, stateColour),
                                               style.elementLineFlags, Width(w0), Width(w1));
                           });
    }

    void FilledPolygon() const
    {
        unsigned short count = static_cast<unsigned short>(in.elements.count);
        const Vorb_Vector3* points = reinterpret_cast<const Vorb_Vector3*>(in.coords.base);
        if (Vorb_Clipper::ZClipPolyline(points, projected, count, true) == 0 || count == 0)
        {
            return;
        }
        primitive.Project3d(bitmap.GetProjectionMatrix(), bitmap.GetCentre(), bitmap.GetNear(),
                            bitmap.GetFar(), projected, projected, count);
        if (style.cullMode != 0 && (style.cullMode == 1) != Vorb_Orientation2D_Polygon(count, projected))
        {
            return;
        }
        bitmap.RenderPrimitivePoly(projected, count, 12, style.polygonFlags, stateColour);
    }

    // Strips alternate their winding, so every second triangle's area counts the other way.
    void FilledElements() const
    {
        if (in.elements.layout == LAYOUT_LINES)
        {
            return;
        }
        ForEachElement(in.elements,
                       [&](unsigned k, const unsigned corners[3])
                       {
                           const Vorb_Vector3 three[3] = {in.coords.At3(corners[0]),
                                                          in.coords.At3(corners[1]),
                                                          in.coords.At3(corners[2])};
                           Vorb_Coord3D clipped[7];
                           unsigned short count = 3;
                           if (Vorb_Clipper::ZClipPolyline(three, clipped, count, true) == 0 || count == 0)
                           {
                               return;
                           }
                           primitive.Project3d(bitmap.GetProjectionMatrix(), bitmap.GetCentre(),
                                               bitmap.GetNear(), bitmap.GetFar(), clipped, clipped, count);
                           if (style.cullMode != 0)
                           {
                               float area = 0.0f;
                               if (count >= 3)
                               {
                                   area = ((clipped[1].x - clipped[0].x) / 256.0f) *
                                              ((clipped[2].y - clipped[0].y) / 256.0f) -
                                          ((clipped[1].y - clipped[0].y) / 256.0f) *
                                              ((clipped[2].x - clipped[0].x) / 256.0f);
                               }
                               if (in.elements.layout == LAYOUT_STRIP && (k & 1) != 0)
                               {
                                   area = -area;
                               }
                               const bool draw = style.cullMode == 1   ? area > 0.0f
                                                 : style.cullMode == 2 ? area <= 0.0f
                                                                       : false;
                               if (!draw)
                               {
                                   return;
                               }
                           }
                           bitmap.RenderPrimitivePoly(clipped, count, 12, style.polygonFlags,
                                                      in.colours.Colour(k, stateColour));
                       });
    }

    void Draw() const
    {
        switch (style.kind)
        {
        case Style::DOTS:
            Dots();
            return;
        case Style::LINES:
            style.sequential ? Polyline() : ElementLines();
            return;
        case Style::FILLED:
            style.sequential ? FilledPolygon() : FilledElements();
            return;
        }
    }
};
} // namespace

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

void Vorb_Bitmap::DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix2& matrix,
                                const Vorb_Vector2& translation, unsigned flags)
{
    if (primitive == nullptr || primitive->Is3D())
    {
        return;
    }
    DrawPrimitive(primitive, &matrix, &translation, flags, MODE_MATRIX2 | MODE_FLAT | MODE_COORD_2D);
}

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
    const uint32_t stateColour = static_cast<uint32_t>(states.Get(Vorb_RenderState::RS_COLOR).m_i);
    float viewScale = states.Get(Vorb_RenderState::RS_VIEW_MATRIX).m_f;

    Gathered in;
    const bool hasIndices = primitive->CheckBuffer(Vorb_Primitive::BUFFER_INDEX, 0, 0);
    GatherSources(*primitive, hasIndices, in);
    if (!GatherCoordinates(*primitive, matrix, offset, mode, in))
    {
        return;
    }
    GatherElements(*primitive, flags, hasIndices, in);
    Style style;
    if (!ResolveStyle(states, flags, in.elements, style))
    {
        return;
    }

    if ((mode & MODE_FLAT) != 0)
    {
        DrawFlat(*this, in, style, stateColour);
        return;
    }

    // 3D path: view-space vertices, 12 bytes apart.
    if (in.coords.stride != 12)
    {
        return;
    }
    if (!Vorb_Primitive::ResizeGlobalProjectedBuffer(2u * in.vertexCount))
    {
        return;
    }
    unsigned projectedStride;
    Vorb_Coord3D* projected = Vorb_Primitive::GetSharedProjected(projectedStride);
    Vorb_Clipper::InitRangeV(m_fNear, m_fFar, 1e-4f);
    const bool depthScaled = (style.flags & DRAW_DEPTH_SCALED) != 0;
    if (depthScaled)
    {
        viewScale = viewScale * m_kProjection(2, 2) * style.size;
    }
    const Projection3D kPasses{*this,       *primitive,  states,    in,       style,
                               stateColour, depthScaled, viewScale, projected};
    kPasses.Draw();
}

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

    // Colour and reference-length sources.
    const bool hasIndices = primitive->CheckBuffer(Vorb_Primitive::BUFFER_INDEX, 0, 0);
    const bool hasAttributes = primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, 0) != nullptr;
    const unsigned attributeStride = primitive->GetElementSize(Vorb_Primitive::BUFFER_ATTRIB);
    const unsigned attributeCount = primitive->GetCount(Vorb_Primitive::BUFFER_ATTRIB);
    ValueSource colours;
    if (hasIndices &&
        primitive->CheckBuffer(Vorb_Primitive::BUFFER_FACE_COLOR, 0, Vorb_Primitive::STATE_FACE_COLORS))
    {
        colours.base =
            static_cast<const unsigned char*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_FACE_COLOR));
        colours.stride = 4;
        colours.count = primitive->GetCount(Vorb_Primitive::BUFFER_FACE_COLOR);
    }
    else if (hasAttributes)
    {
        colours.base = static_cast<const unsigned char*>(
            primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_COLOR));
        colours.stride = attributeStride;
        colours.count = attributeCount;
    }
    ValueSource refLengths;
    if (hasAttributes)
    {
        refLengths.base = static_cast<const unsigned char*>(
            primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB, Vorb_Primitive::TYPE_REFLENGTH));
        refLengths.stride = attributeStride;
        refLengths.count = attributeCount;
    }

    // Coordinates.
    Coordinates coords;
    unsigned vertexCount = 0;
    const unsigned source = mode & 0xFF;
    if (source == MODE_TRANSFORMED || source == MODE_TRANSFORMED_3D)
    {
        if (!primitive->CheckBuffer(Vorb_Primitive::BUFFER_TRANSFORMED, 0, 0))
        {
            return;
        }
        coords.base =
            static_cast<const unsigned char*>(primitive->GetBuffer(Vorb_Primitive::BUFFER_TRANSFORMED));
        coords.stride = 12;
        const unsigned held = primitive->GetCount(Vorb_Primitive::BUFFER_TRANSFORMED);
        vertexCount = primitive->GetVertexCount() < held ? primitive->GetVertexCount() : held;
    }
    else if (source == MODE_COORD_2D || source == MODE_COORD_3D)
    {
        vertexCount = primitive->CoordCount();
        if (vertexCount == 0)
        {
            return;
        }
        if (matrix != nullptr && (mode & (MODE_MATRIX2 | MODE_MATRIX3)) != 0)
        {
            if (!Vorb_Primitive::ResizeGlobalCoordBuffer(vertexCount))
            {
                return;
            }
            unsigned stride;
            void* shared = Vorb_Primitive::GetSharedCoords(stride);
            if ((mode & MODE_MATRIX2) != 0)
            {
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
    if (coords.base == nullptr || vertexCount == 0 || coords.stride < 8)
    {
        return;
    }

    // Element layout.
    Elements elements;
    elements.vertices = vertexCount;
    elements.count = vertexCount;
    if ((flags & DRAW_SEQUENTIAL) == 0 && hasIndices)
    {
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
        else if (elements.count > vertexCount)
        {
            elements.count = vertexCount;
        }
    }
    const bool sequential = elements.layout == LAYOUT_SEQUENTIAL;

    // Style.
    enum
    {
        STYLE_DOTS,
        STYLE_LINES,
        STYLE_FILLED
    } style;
    int cullMode = 0;
    float size = 0.0f;
    unsigned lineExtra = 0;
    if ((flags & DRAW_FILLED) != 0)
    {
        style = STYLE_FILLED;
        cullMode = states.Get(Vorb_RenderState::RS_CULL_MODE).m_i;
    }
    else if ((flags & DRAW_LINES) != 0)
    {
        style = STYLE_LINES;
        size = states.Get(Vorb_RenderState::RS_LINE_WIDTH).m_f;
        if (states.Get(Vorb_RenderState::RS_PRIMITIVE_MODE).m_b)
        {
            flags &= ~unsigned(DRAW_JOINTS | DRAW_START_CAP | DRAW_END_CAP);
            lineExtra = LINE_PATTERNED;
        }
    }
    else if ((flags & DRAW_SEQUENTIAL) != 0)
    {
        style = STYLE_DOTS;
        size = states.Get(Vorb_RenderState::RS_DOT_SIZE).m_f;
    }
    else
    {
        return;
    }
    const bool closed = style == STYLE_LINES && sequential && (flags & DRAW_CLOSED) != 0;
    const unsigned dotFlags = flags & DRAW_PASS_DOTS;
    const unsigned polygonFlags = (flags & DRAW_PASS_DOTS) | 1;
    const unsigned lineFlags = (flags & DRAW_PASS_LINES) | lineExtra;
    const unsigned elementLineFlags =
        lineFlags | ((flags & DRAW_START_CAP) != 0 ? 1 : 0) | ((flags & DRAW_END_CAP) != 0 ? 2 : 0);
    const unsigned segments =
        sequential ? (closed ? elements.count : (elements.count > 0 ? elements.count - 1 : 0)) : 0;

    if ((mode & MODE_FLAT) != 0)
    {
        switch (style)
        {
        case STYLE_DOTS:
            for (unsigned i = 0; i < vertexCount; ++i)
            {
                const Vorb_Vector2 v = coords.At2(i);
                DrawDot(v.x, v.y, size, stateColour, dotFlags);
            }
            return;
        case STYLE_LINES:
            if (sequential)
            {
                for (unsigned s = 0; s < segments; ++s)
                {
                    const unsigned to = closed ? s : s + 1;
                    const unsigned from = closed ? (s == 0 ? elements.count - 1 : s - 1) : s;
                    DrawLine(coords.At2(from), coords.At2(to), stateColour,
                             lineFlags | PolylineCaps(flags, closed, s, segments), size, size);
                }
                return;
            }
            for (unsigned k = 0; k < elements.count; ++k)
            {
                unsigned corners[3];
                unsigned edges[3][2];
                if (!elements.Get(k, corners))
                {
                    continue;
                }
                const uint32_t colour = colours.Colour(k, stateColour);
                const unsigned n = ElementEdges(elements.layout, corners, edges);
                for (unsigned e = 0; e < n; ++e)
                {
                    DrawLine(coords.At2(edges[e][0]), coords.At2(edges[e][1]), colour, elementLineFlags, size,
                             size);
                }
            }
            return;
        case STYLE_FILLED:
            if (sequential)
            {
                RenderPrimitivePoly(coords.base, elements.count, coords.stride, polygonFlags, stateColour);
                return;
            }
            if (elements.layout == LAYOUT_LINES)
            {
                return;
            }
            for (unsigned k = 0; k < elements.count; ++k)
            {
                unsigned corners[3];
                if (!elements.Get(k, corners))
                {
                    continue;
                }
                Vorb_Vector2 three[3] = {coords.At2(corners[0]), coords.At2(corners[1]),
                                         coords.At2(corners[2])};
                RenderPrimitivePoly(three, 3, 8, polygonFlags, colours.Colour(k, stateColour));
            }
            return;
        }
        return;
    }

    // 3D path: view-space vertices, 12 bytes apart.
    if (coords.stride != 12)
    {
        return;
    }
    if (!Vorb_Primitive::ResizeGlobalProjectedBuffer(2u * vertexCount))
    {
        return;
    }
    unsigned projectedStride;
    Vorb_Coord3D* projected = Vorb_Primitive::GetSharedProjected(projectedStride);
    Vorb_Clipper::InitRangeV(m_fNear, m_fFar, 1e-4f);
    const bool depthScaled = (flags & DRAW_DEPTH_SCALED) != 0;
    if (depthScaled)
    {
        viewScale = viewScale * m_kProjection(2, 2) * size;
    }

    auto drawClippedLine = [&](Vorb_Vector3 p0, Vorb_Vector3 p1, uint32_t colour, unsigned lflags) -> bool
    {
        if ((Vorb_Clipper::ZClipLine(p0, p1) & Vorb_Clipper::CLIP_VISIBLE) == 0)
        {
            return false;
        }
        Vorb_Vector2 s0;
        Vorb_Vector2 s1;
        float w0;
        float w1;
        if (!ProjectPoint(p0, s0, &w0) || !ProjectPoint(p1, s1, &w1))
        {
            return false;
        }
        DrawLine(s0, s1, colour, lflags, depthScaled ? viewScale * w0 : size,
                 depthScaled ? viewScale * w1 : size);
        return true;
    };

    switch (style)
    {
    case STYLE_DOTS:
    {
        uint32_t colour = stateColour;
        for (unsigned k = 0; k < vertexCount; ++k)
        {
            if (colours.base != nullptr)
            {
                colour = colours.Colour(k, stateColour);
            }
            Vorb_Vector2 screenPoint;
            float w = 0.0f;
            if (ProjectPoint(coords.At3(k), screenPoint, &w))
            {
                DrawDot(screenPoint.x, screenPoint.y, depthScaled ? viewScale * w : size, colour, dotFlags);
            }
        }
        return;
    }
    case STYLE_LINES:
        if (sequential)
        {
            const bool patterned = (lineFlags & LINE_PATTERNED) != 0;
            const float savedScale = states.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f;
            for (unsigned s = 0; s < segments; ++s)
            {
                const unsigned to = closed ? s : s + 1;
                const unsigned from = closed ? (s == 0 ? elements.count - 1 : s - 1) : s;
                Vorb_Vector3 p0 = coords.At3(from);
                Vorb_Vector3 p1 = coords.At3(to);
                float t0 = 0.0f;
                float t1 = 0.0f;
                const unsigned clip = Vorb_Clipper::ZClipLinePara(p0, p1, t0, t1);
                float length = 0.0f;
                float step = 0.0f;
                if (patterned)
                {
                    length = refLengths.Float(from, states.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f);
                    step = states.Get(Vorb_RenderState::RS_PATTERN_STEP).m_f;
                }
                Vorb_Vector2 s0;
                Vorb_Vector2 s1;
                float w0 = 0.0f;
                float w1 = 0.0f;
                const bool visible = (clip & Vorb_Clipper::CLIP_VISIBLE) != 0 && ProjectPoint(p0, s0, &w0) &&
                                     ProjectPoint(p1, s1, &w1);
                if (!visible)
                {
                    if (patterned)
                    {
                        const float offsetValue = states.Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f;
                        states.Set(Vorb_RenderState::RS_PATTERN_OFFSET, offsetValue + length * step);
                    }
                    continue;
                }
                unsigned segmentFlags;
                if (closed && (flags & DRAW_JOINTS) != 0)
                {
                    segmentFlags =
                        lineFlags | LINE_STRETCH_PATTERN | ((clip & Vorb_Clipper::CLIP_CUT) != 0 ? 3 : 2);
                }
                else
                {
                    segmentFlags =
                        lineFlags | LINE_STRETCH_PATTERN | PolylineCaps(flags, closed, s, segments);
                }
                const float k = step * length;
                if (patterned)
                {
                    const float offsetValue = states.Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f;
                    states.Set(Vorb_RenderState::RS_PATTERN_OFFSET, offsetValue + k * t0);
                    states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, length * (1.0f - (t0 + t1)));
                }
                DrawLine(s0, s1, stateColour, segmentFlags, depthScaled ? viewScale * w0 : size,
                         depthScaled ? viewScale * w1 : size);
                if (patterned && t1 != 0.0f)
                {
                    const float offsetValue = states.Get(Vorb_RenderState::RS_PATTERN_OFFSET).m_f;
                    states.Set(Vorb_RenderState::RS_PATTERN_OFFSET, offsetValue + k * t1);
                }
            }
            if (patterned)
            {
                states.Set(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, savedScale);
            }
            return;
        }
        for (unsigned k = 0; k < elements.count; ++k)
        {
            unsigned corners[3];
            unsigned edges[3][2];
            if (!elements.Get(k, corners))
            {
                continue;
            }
            const uint32_t colour = colours.Colour(k, stateColour);
            const unsigned n = ElementEdges(elements.layout, corners, edges);
            for (unsigned e = 0; e < n; ++e)
            {
                drawClippedLine(coords.At3(edges[e][0]), coords.At3(edges[e][1]), colour, elementLineFlags);
            }
        }
        return;
    case STYLE_FILLED:
        if (sequential)
        {
            unsigned short count = static_cast<unsigned short>(elements.count);
            const Vorb_Vector3* points = reinterpret_cast<const Vorb_Vector3*>(coords.base);
            if (Vorb_Clipper::ZClipPolyline(points, projected, count, true) == 0 || count == 0)
            {
                return;
            }
            primitive->Project3d(m_kProjection, m_kCentre, m_fNear, m_fFar, projected, projected, count);
            if (cullMode != 0 && (cullMode == 1) != Vorb_Orientation2D_Polygon(count, projected))
            {
                return;
            }
            RenderPrimitivePoly(projected, count, 12, polygonFlags, stateColour);
            return;
        }
        if (elements.layout == LAYOUT_LINES)
        {
            return;
        }
        for (unsigned k = 0; k < elements.count; ++k)
        {
            unsigned corners[3];
            if (!elements.Get(k, corners))
            {
                continue;
            }
            const Vorb_Vector3 three[3] = {coords.At3(corners[0]), coords.At3(corners[1]),
                                           coords.At3(corners[2])};
            Vorb_Coord3D clipped[7];
            unsigned short count = 3;
            if (Vorb_Clipper::ZClipPolyline(three, clipped, count, true) == 0 || count == 0)
            {
                continue;
            }
            primitive->Project3d(m_kProjection, m_kCentre, m_fNear, m_fFar, clipped, clipped, count);
            if (cullMode != 0)
            {
                float area = 0.0f;
                if (count >= 3)
                {
                    area =
                        ((clipped[1].x - clipped[0].x) / 256.0f) * ((clipped[2].y - clipped[0].y) / 256.0f) -
                        ((clipped[1].y - clipped[0].y) / 256.0f) * ((clipped[2].x - clipped[0].x) / 256.0f);
                }
                if (elements.layout == LAYOUT_STRIP && (k & 1) != 0)
                {
                    area = -area;
                }
                const bool draw = cullMode == 1 ? area > 0.0f : cullMode == 2 ? area <= 0.0f : false;
                if (!draw)
                {
                    continue;
                }
            }
            RenderPrimitivePoly(clipped, count, 12, polygonFlags, colours.Colour(k, stateColour));
        }
        return;
    }
}

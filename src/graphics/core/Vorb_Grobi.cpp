/*
 * Builds the outlines of flat shapes and the six faces of a cuboid as vertex lists inside
 * Vorb_Primitive objects. A flat builder works out its vertex count, gets a locked coordinate
 * buffer from Prepare, writes exactly that many points in drawing order and unlocks the buffer
 * before returning the primitive. Curved shapes take their points from an EllipseFrame, which
 * holds centre, radii and rotation for one call. The cuboid takes no reuse primitive and creates
 * one 3D primitive per face instead. No state is kept between calls.
 */
#include "graphics/core/Vorb_Grobi.h"

#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"

#include <cmath>
#include <new>

namespace
{
const float kDegreesToRadians = 0.017453292f;

// The ellipse of a rectangle: centre and radii.
struct EllipseFrame
{
    float cx;
    float cy;
    float rx;
    float ry;
    float rotation;
    float cosRotation;
    float sinRotation;

    // Corner order does not matter: with x1 = 30 and x2 = 10, rx is 10 and cx is 30 - 10 = 20.
    EllipseFrame(const Vorb_GROBI_RECT& rect, float rotationDegrees)
    {
        rx = std::fabs(rect.x1 - rect.x2) * 0.5f;
        ry = std::fabs(rect.y1 - rect.y2) * 0.5f;
        cx = std::fmax(rect.x1, rect.x2) - rx;
        cy = std::fmax(rect.y1, rect.y2) - ry;
        rotation = rotationDegrees * kDegreesToRadians;
        cosRotation = std::cos(rotation);
        sinRotation = std::sin(rotation);
    }

    // The sine term is subtracted in y, so without rotation an angle of 90 degrees lands at (cx,
    // cy - radiusY), above the centre where y grows downwards. The rotation turns the other way:
    // at 90 degrees, angle 0 lands at (cx, cy + radiusX). The radii are parameters so that
    // CreateRing can trace its inner arc with the same centre and rotation.
    Vorb_Vector2 Point(float angle, float radiusX, float radiusY) const
    {
        float s;
        float c;
        if (rotation != 0.0f)
        {
            sincosf(angle, &s, &c);
        }
        else
        {
            c = std::cos(angle);
            s = std::sin(angle);
        }
        return Vorb_Vector2(cx + radiusX * c * cosRotation + radiusY * s * sinRotation,
                            cy + radiusX * c * sinRotation - radiusY * s * cosRotation);
    }
};

// The primitive with n coordinates, locked for writing; null when it cannot be had.
Vorb_Vector2* Prepare(Vorb_Screen* screen, unsigned n, Vorb_Primitive*& primitive)
{
    // The count is cast to unsigned short below, where 65536 would turn into 0, so larger counts
    // are refused before the cast.
    if (n == 0 || n > 0xFFFF)
    {
        primitive = nullptr;
        return nullptr;
    }
    if (primitive != nullptr)
    {
        // When the resize fails, the reuse primitive is not released here; it stays with the
        // caller although the builder returns null.
        if (!primitive->ResizeCoordBuffer(static_cast<unsigned short>(n)))
        {
            return nullptr;
        }
    }
    else
    {
        if (screen == nullptr)
        {
            return nullptr;
        }
        primitive = screen->CreatePrimitive(Vorb_Primitive::TYPE_2D, static_cast<unsigned short>(n), 0);
        if (primitive == nullptr)
        {
            return nullptr;
        }
    }
    return static_cast<Vorb_Vector2*>(primitive->Lock(Vorb_Primitive::BUFFER_COORD, 0));
}
} // namespace

Vorb_Primitive* Vorb_Grobi::CreateEllipse(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, unsigned kind,
                                          unsigned short segments, float start, float end, float rotation,
                                          Vorb_Primitive* reuse)
{
    // Besides having no arc to draw, 0 would be the divisor of step below.
    if (segments == 0)
    {
        return nullptr;
    }
    const float first = std::fmin(start, end);
    const float sweepDegrees = std::fmax(start, end) - first;
    // Whole turns need no closing edge, because the last arc point falls on the first. A sweep of
    // 720 counts as full too, and so does 0, where start equals end.
    const bool full = std::fmod(sweepDegrees, 360.0f) == 0.0f;
    // An arc of k segments has k + 1 points. A closed arc adds its first point again, a pie adds
    // the centre at both ends: 4 segments give 5, 6 or 7 vertices. The sum is unsigned so that
    // 65535 segments reach the range check in Prepare without wrapping. A kind outside the enum is
    // drawn as an open arc.
    unsigned n = unsigned(segments) + 1;
    if (!full && kind == ELLIPSE_CLOSED_ARC)
    {
        n = unsigned(segments) + 2;
    }
    else if (!full && kind == ELLIPSE_PIE)
    {
        n = unsigned(segments) + 3;
    }
    Vorb_Primitive* primitive = reuse;
    Vorb_Vector2* out = Prepare(screen, n, primitive);
    if (out == nullptr)
    {
        return nullptr;
    }
    const EllipseFrame frame(rect, rotation);
    const float a0 = first * kDegreesToRadians;
    // For 0 to 90 degrees in 4 segments the step is 22.5 degrees, with points at 0, 22.5, 45, 67.5
    // and 90.
    const float step = sweepDegrees * kDegreesToRadians / segments;
    unsigned v = 0;
    if (!full && kind == ELLIPSE_PIE)
    {
        out[v++] = Vorb_Vector2(frame.cx, frame.cy);
    }
    const unsigned firstArc = v;
    for (unsigned k = 0; k <= segments; ++k)
    {
        // Each angle is computed from a0 rather than by adding step repeatedly, so rounding errors
        // do not pile up along the arc.
        out[v++] = frame.Point(a0 + float(k) * step, frame.rx, frame.ry);
    }
    if (!full && kind == ELLIPSE_PIE)
    {
        out[v++] = Vorb_Vector2(frame.cx, frame.cy);
    }
    else if (!full && kind == ELLIPSE_CLOSED_ARC)
    {
        // Copying the stored point makes the end match the start exactly, which a recomputed one
        // might not.
        out[v++] = out[firstArc];
    }
    primitive->Unlock(Vorb_Primitive::BUFFER_COORD);
    return primitive;
}

// The unnamed kind parameter has no effect on the shape.
Vorb_Primitive* Vorb_Grobi::CreateRing(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, unsigned,
                                       unsigned short segments, float width, float start, float end,
                                       float rotation, Vorb_Primitive* reuse)
{
    if (segments == 0)
    {
        return nullptr;
    }
    // Two arcs of segments + 1 points and one closing point: 4 segments give 5 + 5 + 1 = 11. The
    // 16-bit limit in Prepare therefore allows at most 32766 segments.
    const unsigned n = 2 * unsigned(segments) + 3;
    Vorb_Primitive* primitive = reuse;
    Vorb_Vector2* out = Prepare(screen, n, primitive);
    if (out == nullptr)
    {
        return nullptr;
    }
    const EllipseFrame frame(rect, rotation);
    const float a0 = std::fmin(start, end) * kDegreesToRadians;
    const float a1 = std::fmax(start, end) * kDegreesToRadians;
    const float step = (a1 - a0) / segments;
    unsigned v = 0;
    for (unsigned k = 0; k <= segments; ++k)
    {
        out[v++] = frame.Point(a0 + float(k) * step, frame.rx, frame.ry);
    }
    // Running back from a1 joins the end of the outer arc to the inner arc by a short edge;
    // running forwards would send that edge across the ring.
    for (unsigned k = 0; k <= segments; ++k)
    {
        out[v++] = frame.Point(a1 - float(k) * step, frame.rx - width, frame.ry - width);
    }
    out[v++] = out[0];
    primitive->Unlock(Vorb_Primitive::BUFFER_COORD);
    return primitive;
}

// The corners are used as given, so swapping x1 and x2 keeps the outline but reverses its
// direction. The fifth vertex repeats the first to close it.
Vorb_Primitive* Vorb_Grobi::CreateBox(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, Vorb_Primitive* reuse)
{
    Vorb_Primitive* primitive = reuse;
    Vorb_Vector2* out = Prepare(screen, 5, primitive);
    if (out == nullptr)
    {
        return nullptr;
    }
    out[0] = Vorb_Vector2(rect.x1, rect.y1);
    out[1] = Vorb_Vector2(rect.x2, rect.y1);
    out[2] = Vorb_Vector2(rect.x2, rect.y2);
    out[3] = Vorb_Vector2(rect.x1, rect.y2);
    out[4] = Vorb_Vector2(rect.x1, rect.y1);
    primitive->Unlock(Vorb_Primitive::BUFFER_COORD);
    return primitive;
}

// The apex is midway along the y1 side and the base lies on y2: x1 = 10 and x2 = 30 put the apex
// at x = 20. The fourth vertex closes the outline.
Vorb_Primitive* Vorb_Grobi::CreateTriangle(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect,
                                           Vorb_Primitive* reuse)
{
    Vorb_Primitive* primitive = reuse;
    Vorb_Vector2* out = Prepare(screen, 4, primitive);
    if (out == nullptr)
    {
        return nullptr;
    }
    const float m = rect.x1 + (rect.x2 - rect.x1) * 0.5f;
    out[0] = Vorb_Vector2(m, rect.y1);
    out[1] = Vorb_Vector2(rect.x2, rect.y2);
    out[2] = Vorb_Vector2(rect.x1, rect.y2);
    out[3] = Vorb_Vector2(m, rect.y1);
    primitive->Unlock(Vorb_Primitive::BUFFER_COORD);
    return primitive;
}

Vorb_GROBI_PRIMITIVE_LIST* Vorb_Grobi::CreateCuboid(Vorb_Screen* screen, const Vorb_GROBI_RECT_3D& r)
{
    if (screen == nullptr)
    {
        return nullptr;
    }
    // The parentheses zero the whole structure, which is what makes the slots after the sixth
    // null.
    Vorb_GROBI_PRIMITIVE_LIST* list = new (std::nothrow) Vorb_GROBI_PRIMITIVE_LIST();
    if (list == nullptr)
    {
        return nullptr;
    }
    // Faces in the order z1, z2, x2, x1, y1, y2. Neighbouring faces share no vertices, so each
    // corner of the cuboid is stored three times.
    const Vorb_Vector3 faces[6][4] = {
        {{r.x1, r.y1, r.z1}, {r.x2, r.y1, r.z1}, {r.x2, r.y2, r.z1}, {r.x1, r.y2, r.z1}},
        {{r.x1, r.y1, r.z2}, {r.x2, r.y1, r.z2}, {r.x2, r.y2, r.z2}, {r.x1, r.y2, r.z2}},
        {{r.x2, r.y1, r.z1}, {r.x2, r.y1, r.z2}, {r.x2, r.y2, r.z2}, {r.x2, r.y2, r.z1}},
        {{r.x1, r.y1, r.z1}, {r.x1, r.y1, r.z2}, {r.x1, r.y2, r.z2}, {r.x1, r.y2, r.z1}},
        {{r.x1, r.y1, r.z1}, {r.x2, r.y1, r.z1}, {r.x2, r.y1, r.z2}, {r.x1, r.y1, r.z2}},
        {{r.x1, r.y2, r.z1}, {r.x2, r.y2, r.z1}, {r.x2, r.y2, r.z2}, {r.x1, r.y2, r.z2}},
    };
    list->count = 6;
    for (unsigned f = 0; f < 6; ++f)
    {
        Vorb_Primitive* face = screen->CreatePrimitive(Vorb_Primitive::TYPE_3D, 4, 0);
        if (face == nullptr)
        {
            // Only slots below f are filled at this point, so exactly those faces are released
            // before the list goes.
            for (unsigned g = 0; g < f; ++g)
            {
                list->primitives[g]->Release();
            }
            delete list;
            return nullptr;
        }
        Vorb_Vector3* out = static_cast<Vorb_Vector3*>(face->Lock(Vorb_Primitive::BUFFER_COORD, 0));
        for (unsigned v = 0; v < 4; ++v)
        {
            out[v] = faces[f][v];
        }
        face->Unlock(Vorb_Primitive::BUFFER_COORD);
        list->primitives[f] = face;
    }
    return list;
}

/*
 * Tells which way a polygon outline runs, whether a point lies inside it, and moves an outline
 * outwards or inwards in place. The public overloads for two- and three-component vertices share
 * one template per question, and those templates read only x and y. Extrusion works on raw records
 * of any stride instead, and works out the orientation itself when the mode forces no side.
 */
#include "graphics/polygons/Vorb_Polytool.h"

#include "graphics/polygons/Vorb_PolyMath.h"

#include <cstdint>
#include <cstring>

namespace
{
// Sums x times (next y minus previous y) around the outline, which is twice its signed area; with
// y downwards a negative sum means counter-clockwise. The square (0,0), (4,0), (4,4), (0,4) gives
// 16 + 16 = 32, so the result is false.
template <class Vertex> bool Orientation(unsigned count, const Vertex* vertices)
{
    if (count < 3 || vertices == nullptr)
    {
        return false;
    }
    // 64 bits: the products of large coordinates overflow 32.
    int64_t sum = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        const Vertex& previous = vertices[i == 0 ? count - 1 : i - 1];
        const Vertex& next = vertices[i + 1 == count ? 0 : i + 1];
        sum += static_cast<int64_t>(Vorb_PolyTruncate(vertices[i].x)) *
               (static_cast<int64_t>(Vorb_PolyTruncate(next.y)) - Vorb_PolyTruncate(previous.y));
    }
    return sum < 0;
}

// Counts the edges that cross the point's row to its right: downward ones add 1, upward ones
// subtract 1. The sign of c tells on which side of the edge the point lies.
template <class Vertex> bool PointIn(unsigned count, const Vertex* vertices, const Vorb_Vector2& point)
{
    if (count == 0 || vertices == nullptr)
    {
        return false;
    }
    const float s = 1.0f / 256.0f;
    int winding = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        const Vertex& p0 = vertices[i == 0 ? count - 1 : i - 1];
        const Vertex& p1 = vertices[i];
        const float c =
            ((p1.x - p0.x) * s) * ((point.y - p0.y) * s) - ((point.x - p0.x) * s) * ((p1.y - p0.y) * s);
        // The lower y is included and the upper one excluded, so a vertex shared by two edges is
        // not counted twice and horizontal edges match neither branch.
        if (p0.y <= point.y && point.y < p1.y)
        {
            if (c > 0.0f)
            {
                ++winding;
            }
        }
        else if (p1.y <= point.y && point.y < p0.y)
        {
            if (c < 0.0f)
            {
                --winding;
            }
        }
    }
    return winding != 0;
}

Vorb_Vector2 ReadVertex(const unsigned char* vertices, unsigned stride, unsigned i)
{
    float xy[2];
    // Copied bytewise, so a record needs no float alignment.
    std::memcpy(xy, vertices + static_cast<size_t>(i) * stride, sizeof xy);
    return Vorb_Vector2(xy[0], xy[1]);
}

void WriteVertex(unsigned char* vertices, unsigned stride, unsigned i, const Vorb_Vector2& v)
{
    const float xy[2] = {v.x, v.y};
    std::memcpy(vertices + static_cast<size_t>(i) * stride, xy, sizeof xy);
}

// Orientation of records of any stride, read as their first two floats.
bool OrientationOfRecords(const unsigned char* vertices, unsigned stride, unsigned count)
{
    if (count < 3)
    {
        return false;
    }
    int64_t sum = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        const Vorb_Vector2 previous = ReadVertex(vertices, stride, i == 0 ? count - 1 : i - 1);
        const Vorb_Vector2 next = ReadVertex(vertices, stride, i + 1 == count ? 0 : i + 1);
        const Vorb_Vector2 v = ReadVertex(vertices, stride, i);
        sum += static_cast<int64_t>(Vorb_PolyTruncate(v.x)) *
               (static_cast<int64_t>(Vorb_PolyTruncate(next.y)) - Vorb_PolyTruncate(previous.y));
    }
    return sum < 0;
}

// Direction (1, 0) gives (0, -1), upwards on the bitmap: the outer side of a clockwise outline.
// Hence sign 1 moves clockwise outlines outwards.
Vorb_Vector2 Normal(const Vorb_Vector2& direction)
{
    return Vorb_Vector2(direction.y, -direction.x);
}
} // namespace

bool Vorb_Orientation2D_Polygon(unsigned count, const Vorb_Vector2* vertices)
{
    return Orientation(count, vertices);
}

bool Vorb_Orientation2D_Polygon(unsigned count, const Vorb_Vector3* vertices)
{
    return Orientation(count, vertices);
}

bool Vorb_PointIn2D_Polygon(unsigned count, const Vorb_Vector2* vertices, const Vorb_Vector2& point)
{
    return PointIn(count, vertices, point);
}

bool Vorb_PointIn2D_Polygon(unsigned count, const Vorb_Vector3* vertices, const Vorb_Vector2& point)
{
    return PointIn(count, vertices, point);
}

void Vorb_Extrude_Polygon(unsigned char* vertices, unsigned stride, unsigned count, unsigned mode)
{
    if (vertices == nullptr || count == 0)
    {
        return;
    }
    float sign;
    if ((mode & 0x300) != 0)
    {
        // With both side bits set, 0x100 wins.
        sign = (mode & 0x100) != 0 ? -1.0f : 1.0f;
    }
    else
    {
        // Read as the first two floats of each record, which is what the 8- and 12-byte records hold; other
        // strides are read the same way.
        sign = OrientationOfRecords(vertices, stride, count) ? -1.0f : 1.0f;
    }
    const float epsilon = 1e-6f;
    // Every vertex moves by the outline as it was: the first and the previous vertex are kept unmoved.
    const Vorb_Vector2 first = ReadVertex(vertices, stride, 0);
    Vorb_Vector2 previous = ReadVertex(vertices, stride, count - 1);
    Vorb_Vector2 current = first;
    for (unsigned i = 0; i < count; ++i)
    {
        const Vorb_Vector2 next = i + 1 == count ? first : ReadVertex(vertices, stride, i + 1);
        const Vorb_Vector2 incoming = (current - previous).Unitize(epsilon);
        const Vorb_Vector2 outgoing = (next - current).Unitize(epsilon);
        // For the corner (0,0) of that clockwise square the normals are (-1, 0) and (0, -1), so it
        // moves to about (-0.71, -0.71).
        const Vorb_Vector2 bisector = (Normal(incoming) + Normal(outgoing)).Unitize(epsilon);
        WriteVertex(vertices, stride, i, current + bisector * sign);
        previous = current;
        current = next;
    }
}

/*
 * Cuts 2D lines and polygon outlines to a rectangle, and 3D lines to a depth range. InitRegionV
 * must set the rectangle and InitRangeV the depth range before the calls that use them. Lines are
 * tested against the corner array, polygons against separate minimum and maximum fields that end
 * slightly earlier on the right and bottom. A line goes from out codes to ClipLineSegment, which
 * rejects it, accepts it whole or moves its ends. A polygon passes through one border at a time,
 * alternating between two scratch buffers, while the depth functions share one step that slides a
 * point along its line.
 */
#include "graphics/core/Vorb_Clipper.h"

#include "graphics/polygons/Vorb_PolyBuffers.h"

#include <climits>
#include <cstring>

Vorb_Vector2 Vorb_Clipper::m_akRegion[4];
float Vorb_Clipper::m_vXMin = 0.0f;
float Vorb_Clipper::m_vYMin = 0.0f;
float Vorb_Clipper::m_vXMax = 0.0f;
float Vorb_Clipper::m_vYMax = 0.0f;
float Vorb_Clipper::m_vRangeMin = 0.0f;
float Vorb_Clipper::m_vRangeMax = 0.0f;
float Vorb_Clipper::m_overFlowProtectionMargin = 0.0f;

namespace
{
// The borders are read from the corners on each call, so a region that ClipLine swaps in for a
// moment applies at once to the out codes, the cutting and the snapping.
inline float Left()
{
    return Vorb_Clipper::m_akRegion[0].x;
}
inline float Right()
{
    return Vorb_Clipper::m_akRegion[1].x;
}
inline float Top()
{
    return Vorb_Clipper::m_akRegion[2].y;
}
inline float Bottom()
{
    return Vorb_Clipper::m_akRegion[0].y;
}
} // namespace

void Vorb_Clipper::SetRegion(float left, float top, float right, float bottom)
{
    m_akRegion[0] = Vorb_Vector2(left, bottom);
    m_akRegion[1] = Vorb_Vector2(right, bottom);
    m_akRegion[2] = Vorb_Vector2(left, top);
    m_akRegion[3] = Vorb_Vector2(right, top);
}

// Lines may reach almost one unit past x2 and y2, polygons only up to them. With x2 = 99 and
// epsilon 0.01 the line region ends at 99.99, so x = 99.5 is inside for a line but is cut back to
// 99 in a polygon.
void Vorb_Clipper::InitRegionV(float x1, float y1, float x2, float y2, float epsilon)
{
    SetRegion(x1, y1, x2 + 1.0f - epsilon, y2 + 1.0f - epsilon);
    m_vXMin = x1;
    m_vYMin = y1;
    m_vXMax = x2;
    m_vYMax = y2;
}

// Both limits move inward: 1 to 100 with epsilon 0.5 leaves 1.5 to 99.5.
void Vorb_Clipper::InitRangeV(float minimum, float maximum, float epsilon)
{
    m_vRangeMin = minimum + epsilon;
    m_vRangeMax = maximum - epsilon;
}

void Vorb_Clipper::SetOverFlowMargin(float margin)
{
    m_overFlowProtectionMargin = margin;
}

// Sets at most one horizontal and one vertical bit. The codes hold only for the region in force,
// so they must be taken again after SetRegion.
unsigned Vorb_Clipper::OutCodeOf(const Vorb_Vector2& p)
{
    unsigned code = 0;
    if (p.x > Right())
    {
        code |= OUT_RIGHT;
    }
    else if (p.x < Left())
    {
        code |= OUT_LEFT;
    }
    if (p.y < Top())
    {
        code |= OUT_TOP;
    }
    else if (p.y > Bottom())
    {
        code |= OUT_BOTTOM;
    }
    return code;
}

unsigned Vorb_Clipper::ClassifyPoint(const Vorb_Vector2& p)
{
    unsigned code = OutCodeOf(p);
    if ((code & (OUT_LEFT | OUT_RIGHT)) != 0 && (code & (OUT_TOP | OUT_BOTTOM)) != 0)
    {
        code |= OUT_CORNER;
    }
    return code;
}

// Removes the rounding error of the parametric step: a clipped end point never lies outside the region.
void Vorb_Clipper::Snap(Vorb_Vector2& p)
{
    const unsigned code = OutCodeOf(p);
    if (code & OUT_LEFT)
    {
        p.x = Left();
    }
    if (code & OUT_RIGHT)
    {
        p.x = Right();
    }
    if (code & OUT_TOP)
    {
        p.y = Top();
    }
    if (code & OUT_BOTTOM)
    {
        p.y = Bottom();
    }
}

// Narrows the parameter interval tmin to tmax of the line p0 + t * d, first by the left and right
// borders, then by top and bottom. The codes must belong to these points and the current region.
// On a result of 0 the points and t0, t1 stay untouched.
unsigned Vorb_Clipper::ClipLineSegment(Vorb_Vector2& p0, Vorb_Vector2& p1, unsigned code0, unsigned code1,
                                       float& t0, float& t1, bool, float, float, float, float,
                                       unsigned extraBits)
{
    // A shared bit means both ends lie beyond the same border, so no part of the line can be
    // inside.
    if ((code0 & code1) != 0)
    {
        return 0;
    }
    if ((code0 | code1) == 0)
    {
        t0 = 0.0f;
        t1 = 1.0f;
        return extraBits | CLIP_VISIBLE;
    }
    const unsigned codes = code0 | code1;
    const Vorb_Vector2 d = p1 - p0;
    float tmin = 0.0f;
    float tmax = 1.0f;

    if (codes & (OUT_LEFT | OUT_RIGHT))
    {
        // d.x cannot be zero here: one end is beyond a vertical border and the other is not beyond
        // that same one. The codes guarantee the same for d.y below.
        const float tL = (Left() - p0.x) / d.x;
        const float tR = (Right() - p0.x) / d.x;
        // Going right, the line enters at the left border and leaves at the right one; going left,
        // the roles swap. With borders 0 and 10 and x from -5 to 15, tL is 5 / 20 = 0.25 and tR is
        // 15 / 20 = 0.75.
        if (d.x >= 0.0f)
        {
            if (tL > 1.0f)
            {
                return 0;
            }
            tmin = tL > 0.0f ? tL : 0.0f;
            if (tmin > tR)
            {
                return 0;
            }
            if (tR < 1.0f)
            {
                tmax = tR;
            }
        }
        else
        {
            if (tL < 0.0f)
            {
                return 0;
            }
            tmax = tL < 1.0f ? tL : 1.0f;
            if (tR > tmax)
            {
                return 0;
            }
            tmin = tR > 0.0f ? tR : 0.0f;
        }
    }

    if (codes & (OUT_TOP | OUT_BOTTOM))
    {
        const float tT = (Top() - p0.y) / d.y;
        const float tB = (Bottom() - p0.y) / d.y;
        if (d.y >= 0.0f)
        {
            if (tT > tmax)
            {
                return 0;
            }
            tmin = tT > tmin ? tT : tmin;
            // Catches lines that pass a corner outside. In a region of 0 to 10 both ways, (-4, 8)
            // to (4, 16) reaches the left border at 0.5 but has already left through the bottom at
            // 0.25.
            if (tmin >= tB)
            {
                return 0;
            }
            tmax = tB < tmax ? tB : tmax;
        }
        else
        {
            if (tmin > tT)
            {
                return 0;
            }
            tmax = tT < tmax ? tT : tmax;
            if (tB > tmax)
            {
                return 0;
            }
            tmin = tB > tmin ? tB : tmin;
        }
    }

    t0 = tmin;
    t1 = tmax;
    // Both new ends are measured from the original p0, so moving one does not shift the other.
    const Vorb_Vector2 start = p0;
    if (tmax < 1.0f)
    {
        p1 = start + d * tmax;
        Snap(p1);
    }
    if (tmin > 0.0f)
    {
        p0 = start + d * tmin;
        Snap(p0);
    }
    return extraBits | CLIP_VISIBLE | CLIP_CUT;
}

// The four offsets are added to the borders, so widening takes negative dLeft and dTop; without
// widen they have no effect.
unsigned Vorb_Clipper::ClipLine(Vorb_Vector2& p0, Vorb_Vector2& p1, bool widen, float dLeft, float dTop,
                                float dRight, float dBottom)
{
    float t0 = 0.0f;
    float t1 = 1.0f;
    if (!widen)
    {
        return ClipLineSegment(p0, p1, OutCodeOf(p0), OutCodeOf(p1), t0, t1, false, dLeft, dTop, dRight,
                               dBottom, 0);
    }

    const float margin = m_overFlowProtectionMargin;
    auto nearBorder = [margin](const Vorb_Vector2& p)
    {
        return p.x < Left() + margin || p.x > Right() - margin || p.y < Top() + margin ||
               p.y > Bottom() - margin;
    };
    // Measured against the region before it is widened. With a margin of 0 only an end outside
    // that region counts. The flag reaches the caller only with a visible line, since a rejected
    // one returns 0.
    const bool protect = nearBorder(p0) || nearBorder(p1);

    Vorb_Vector2 saved[4];
    std::memcpy(saved, m_akRegion, sizeof(saved));
    // The region must be replaced before the out codes are taken in the next call, and put back
    // afterwards, because later calls read the same static corners.
    SetRegion(Left() + dLeft, Top() + dTop, Right() + dRight, Bottom() + dBottom);
    const unsigned result = ClipLineSegment(p0, p1, OutCodeOf(p0), OutCodeOf(p1), t0, t1, true, dLeft, dTop,
                                            dRight, dBottom, protect ? CLIP_OVERFLOW : 0);
    std::memcpy(m_akRegion, saved, sizeof(saved));
    return result;
}

unsigned Vorb_Clipper::ClipLinePara(Vorb_Vector2& p0, Vorb_Vector2& p1, float& t0, float& t1)
{
    return ClipLineSegment(p0, p1, OutCodeOf(p0), OutCodeOf(p1), t0, t1, false, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}

bool Vorb_Clipper::IsLineVisible(Vorb_Vector2& p0, Vorb_Vector2& p1)
{
    // Works on copies, because the clipping would move the caller's end points.
    Vorb_Vector2 a = p0;
    Vorb_Vector2 b = p1;
    float t0 = 0.0f;
    float t1 = 1.0f;
    return ClipLineSegment(a, b, OutCodeOf(a), OutCodeOf(b), t0, t1, false, 0.0f, 0.0f, 0.0f, 0.0f, 0) != 0;
}

namespace
{
enum Border
{
    BORDER_TOP,
    BORDER_BOTTOM,
    BORDER_LEFT,
    BORDER_RIGHT
};

inline bool IsOutside(const Vorb_Vector2& p, Border border)
{
    switch (border)
    {
    case BORDER_TOP:
        return p.y < Vorb_Clipper::m_vYMin;
    case BORDER_BOTTOM:
        return p.y > Vorb_Clipper::m_vYMax;
    case BORDER_LEFT:
        return p.x < Vorb_Clipper::m_vXMin;
    default:
        return p.x > Vorb_Clipper::m_vXMax;
    }
}

// Keeps the border coordinate exact and interpolates the other one from the previous vertex.
inline Vorb_Vector2 Intersect(const Vorb_Vector2& previous, const Vorb_Vector2& current, Border border)
{
    // The divisor is not zero, as the two points lie on different sides of the border. For a top
    // border at 0, (0, -2) to (8, 6) gives 2 / 8 * 8 + 0 = 2, so the new vertex is (2, 0).
    switch (border)
    {
    case BORDER_TOP:
    case BORDER_BOTTOM:
    {
        const float y = border == BORDER_TOP ? Vorb_Clipper::m_vYMin : Vorb_Clipper::m_vYMax;
        return Vorb_Vector2(
            (y - previous.y) / (current.y - previous.y) * (current.x - previous.x) + previous.x, y);
    }
    default:
    {
        const float x = border == BORDER_LEFT ? Vorb_Clipper::m_vXMin : Vorb_Clipper::m_vXMax;
        return Vorb_Vector2(x, (x - previous.x) / (current.x - previous.x) * (current.y - previous.y) +
                                   previous.y);
    }
    }
}

inline Vorb_Vector2 ReadVertex(const unsigned char* vertices, unsigned index, unsigned stride)
{
    // Only the first two floats of a vertex are used. Copying the bytes lets the stride be any
    // value, without an alignment demand.
    float xy[2];
    std::memcpy(xy, vertices + static_cast<size_t>(index) * stride, sizeof(xy));
    return Vorb_Vector2(xy[0], xy[1]);
}

// One Sutherland-Hodgman pass; every edge emits at most two vertices, so out needs room for 2 * count.
unsigned ClipAgainst(const unsigned char* in, unsigned count, unsigned stride, Vorb_Vector2* out,
                     Border border)
{
    unsigned written = 0;
    // Starting from the last vertex includes the closing edge. It also means count must be at
    // least 1.
    Vorb_Vector2 previous = ReadVertex(in, count - 1, stride);
    bool previousOutside = IsOutside(previous, border);
    for (unsigned i = 0; i < count; ++i)
    {
        const Vorb_Vector2 current = ReadVertex(in, i, stride);
        const bool currentOutside = IsOutside(current, border);
        // Entering emits the crossing and the vertex, staying inside the vertex, leaving the
        // crossing alone. A triangle with one vertex outside therefore becomes four vertices.
        if (!currentOutside)
        {
            if (previousOutside)
            {
                out[written++] = Intersect(previous, current, border);
            }
            out[written++] = current;
        }
        else if (!previousOutside)
        {
            out[written++] = Intersect(previous, current, border);
        }
        previous = current;
        previousOutside = currentOutside;
    }
    return written;
}

inline float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

const void* Vorb_Clipper::ClipPolygon(const void* vertices, unsigned count, unsigned stride,
                                      unsigned& outCount)
{
    // The upper bound keeps 2 * count from wrapping around.
    if (count < 3 || vertices == nullptr || count > UINT_MAX / 2)
    {
        outCount = 0;
        return nullptr;
    }
    if (Vorb_PolyGetClippedBuffer1(2 * count) == nullptr || Vorb_PolyGetClippedBuffer2(2 * count) == nullptr)
    {
        outCount = 0;
        return nullptr;
    }

    const Border order[4] = {BORDER_TOP, BORDER_BOTTOM, BORDER_LEFT, BORDER_RIGHT};
    const unsigned char* in = static_cast<const unsigned char*>(vertices);
    unsigned inStride = stride;
    unsigned n = count;
    Vorb_Vector2* out = nullptr;
    for (unsigned pass = 0; pass < 4; ++pass)
    {
        // A pass can double the outline (an outline zigzagging across a border), so each target is made
        // big enough for its own input rather than trusting the first request.
        if (n > UINT_MAX / 2)
        {
            return nullptr;
        }
        // Passes 0 and 2 write the first buffer, 1 and 3 the second, so a pass never asks for the
        // buffer it is reading. The finished outline is in the second.
        out = (pass & 1) == 0 ? Vorb_PolyGetClippedBuffer1(2 * n) : Vorb_PolyGetClippedBuffer2(2 * n);
        if (out == nullptr)
        {
            return nullptr;
        }
        n = ClipAgainst(in, n, inStride, out, order[pass]);
        if (n == 0)
        {
            return nullptr;
        }
        in = reinterpret_cast<const unsigned char*>(out);
        // Only the caller's vertices have the caller's stride; from the second pass on the input
        // is a packed array of points.
        inStride = sizeof(Vorb_Vector2);
    }

    outCount = n;
    if (n < 3)
    {
        outCount = 0;
        return nullptr;
    }
    // Interpolating along one border can round the other coordinate just past a limit that an
    // earlier pass enforced.
    for (unsigned i = 0; i < n; ++i)
    {
        out[i].x = Clamp(out[i].x, m_vXMin, m_vXMax);
        out[i].y = Clamp(out[i].y, m_vYMin, m_vYMax);
    }
    return out;
}

namespace
{
// The point moved along d to the given depth, which it takes exactly.
inline void MoveToDepth(Vorb_Vector3& p, const Vorb_Vector3& d, float depth)
{
    const float s = (depth - p.z) / d.z;
    p.x = p.x + s * d.x;
    p.y = p.y + s * d.y;
    p.z = depth;
}
} // namespace

// Here t0 and t1 are the fractions cut off at the start and at the end, unlike ClipLinePara, where
// t1 is a position on the line. For z from 0 to 10 and a range of 2 to 8 both are 0.2. A depth
// exactly on a limit is inside.
unsigned Vorb_Clipper::ZClipLinePara(Vorb_Vector3& p0, Vorb_Vector3& p1, float& t0, float& t1)
{
    const float zmin = m_vRangeMin;
    const float zmax = m_vRangeMax;
    const Vorb_Vector3 d = p1 - p0;
    t0 = 0.0f;
    t1 = 0.0f;
    if (p0.z > zmax)
    {
        if (p1.z > zmax)
        {
            return 0;
        }
        // The fraction must be taken before MoveToDepth overwrites p0.z.
        t0 = (zmax - p0.z) / d.z;
        MoveToDepth(p0, d, zmax);
        if (p1.z < zmin)
        {
            t1 = (p1.z - zmin) / d.z;
            MoveToDepth(p1, d, zmin);
        }
        return CLIP_VISIBLE | CLIP_CUT;
    }
    if (p0.z >= zmin)
    {
        if (p1.z < zmin)
        {
            t1 = (p1.z - zmin) / d.z;
            MoveToDepth(p1, d, zmin);
            return CLIP_VISIBLE | CLIP_CUT;
        }
        if (p1.z > zmax)
        {
            t1 = (p1.z - zmax) / d.z;
            MoveToDepth(p1, d, zmax);
            return CLIP_VISIBLE | CLIP_CUT;
        }
        return CLIP_VISIBLE;
    }
    if (p1.z < zmin)
    {
        return 0;
    }
    t0 = (zmin - p0.z) / d.z;
    MoveToDepth(p0, d, zmin);
    if (p1.z > zmax)
    {
        t1 = (p1.z - zmax) / d.z;
        MoveToDepth(p1, d, zmax);
    }
    return CLIP_VISIBLE | CLIP_CUT;
}

unsigned Vorb_Clipper::ZClipLine(Vorb_Vector3& p0, Vorb_Vector3& p1)
{
    float t0;
    float t1;
    return ZClipLinePara(p0, p1, t0, t1);
}

// Yields one connected run: a stretch outside the range is replaced by a straight link between its
// exit and its entry. With a lower limit of 2, depths 5, 1, 5 become 5, 2, 2, 5. The output must
// not overlap the input, because writing can run ahead of reading.
unsigned Vorb_Clipper::ZClipPolyline(const Vorb_Vector3* points, Vorb_Vector3* out, unsigned short& count,
                                     bool closed)
{
    const float zmin = m_vRangeMin;
    const float zmax = m_vRangeMax;
    auto depthCode = [zmin, zmax](const Vorb_Vector3& p) -> unsigned
    {
        // A point exactly on the lower limit counts as outside here. Reached from inside, it still
        // comes out as the crossing, but a run lying wholly on that limit vanishes.
        if (p.z <= zmin)
        {
            return 1;
        }
        return p.z > zmax ? 2 : 0;
    };
    auto intersect = [](const Vorb_Vector3& from, const Vorb_Vector3& to, float depth)
    {
        Vorb_Vector3 p = from;
        MoveToDepth(p, to - from, depth);
        return p;
    };

    const unsigned inCount = count;
    unsigned written = 0;
    bool cut = false;
    if (inCount == 0)
    {
        count = 0;
        return 0;
    }

    unsigned first = 0;
    Vorb_Vector3 previous;
    // A closed line begins with the edge from the last point to the first. An open one has no such
    // edge, so its first point is emitted on its own.
    if (closed)
    {
        previous = points[inCount - 1];
    }
    else
    {
        previous = points[0];
        if (depthCode(previous) == 0)
        {
            out[written++] = previous;
        }
        first = 1;
    }
    for (unsigned i = first; i < inCount; ++i)
    {
        const Vorb_Vector3& current = points[i];
        const unsigned codePrevious = depthCode(previous);
        const unsigned codeCurrent = depthCode(current);
        if (codePrevious != codeCurrent)
        {
            cut = true;
            if (codePrevious == 0 || codeCurrent == 0)
            {
                const float border = (codePrevious | codeCurrent) == 1 ? zmin : zmax;
                out[written++] = intersect(previous, current, border);
            }
            else
            {
                // The edge jumps over the whole range, so both crossings are emitted in the
                // direction of travel: from 0 to 10 in a range of 2 to 8, first 2, then 8.
                const float near = codePrevious == 1 ? zmin : zmax;
                const float far = codePrevious == 1 ? zmax : zmin;
                out[written++] = intersect(previous, current, near);
                out[written++] = intersect(previous, current, far);
            }
        }
        if (codeCurrent == 0)
        {
            out[written++] = current;
        }
        previous = current;
    }

    // Up to 65535 input points can double, which the 16-bit count cannot hold, so it stops at
    // 65535 although out has received every point written.
    count = static_cast<unsigned short>(written > 0xFFFF ? 0xFFFF : written);
    if (written == 0)
    {
        return 0;
    }
    return cut ? (CLIP_VISIBLE | CLIP_CUT) : CLIP_VISIBLE;
}

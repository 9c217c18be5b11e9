/*
 * Turns a line given by two end points and two widths into the 16.16 values that a walker steps
 * through. It checks the ranges, picks the major axis, swaps the ends if the major distance would
 * run backwards, and then scales the results to fixed point. Every refusal comes before the octant
 * record is filled.
 */
#include "graphics/widelines/Vorb_WideLineSetUp.h"

#include <cmath>

namespace
{
// Positions and widths whose 16.16 form fits with room for the walker's extensions.
bool InRange(float v)
{
    // A NaN fails both comparisons, so it is refused as well.
    return v >= -32767.0f && v <= 32767.0f;
}

int32_t ClipFixed(unsigned v)
{
    return v > 32767u ? 0x7FFF0000 : static_cast<int32_t>(v << 16);
}
} // namespace

bool Vorb_SetUpWideLine(bool onEdge, const Vorb_Bitmap* bitmap, const Vorb_Vector2& p1,
                        const Vorb_Vector2& p2, float width1, float width2, unsigned flags,
                        Vorb_WideLineSetUp& out)
{
    out = Vorb_WideLineSetUp();
    if (!InRange(p1.x) || !InRange(p1.y) || !InRange(p2.x) || !InRange(p2.y) || !InRange(width1) ||
        !InRange(width2))
    {
        return false;
    }
    if (onEdge)
    {
        width1 -= 0.5f;
        width2 -= 0.5f;
    }
    float dWidth = width2 - width1;
    float dx = p2.x - p1.x;
    float dy = p2.y - p1.y;
    // An exact diagonal, and a line of no length, is y-major.
    out.xMajor = std::fabs(dx) > std::fabs(dy);
    const Vorb_Vector2* start = &p1;
    float startWidth = width1;
    if ((out.xMajor ? dx : dy) < 0.0f)
    {
        // Starting here keeps the major distance from being negative. From (10, 2) to (4, 0) with
        // widths 1 and 3 and no edge, dx is -6, so the walk starts at (4, 0) with width 3, dx 6,
        // dy 2 and dWidth -2; the slope becomes 21845, a third of a pixel.
        start = &p2;
        startWidth = width2;
        dx = -dx;
        dy = -dy;
        dWidth = -dWidth;
        out.turned = true;
    }
    const float dMajor = out.xMajor ? dx : dy;
    const float dMinor = out.xMajor ? dy : dx;
    const float w = startWidth < 1.0f ? 1.0f : startWidth;
    const float widthRatio = dWidth == 0.0f ? 0.0f : dWidth / w;
    const float len = sqrtf(dx * dx + dy * dy);
    // Two points in range can still lie up to 65534 apart on one axis, hence the upper limit. The
    // swap is already done, so turned holds on this refusal too.
    if (!(len > 0.0001f) || len >= 32767.0f)
    {
        return false;
    }
    out.shortLine = w > len;
    const float r = 1.0f / len;
    out.slope = dMajor > 0.1f ? Vorb_SaturateInt(dMinor / dMajor * 65536.0f) : 0;
    out.width = Vorb_SaturateInt(65536.0f * w);
    out.widthRatio = Vorb_SaturateInt(65536.0f * widthRatio);

    octantData& o = out.octant;
    o.startMajor = Vorb_SaturateInt((out.xMajor ? start->x : start->y) * 65536.0f);
    o.startMinor = Vorb_SaturateInt((out.xMajor ? start->y : start->x) * 65536.0f);
    o.deltaMajor = Vorb_SaturateInt(dMajor * 65536.0f);
    o.deltaMinor = Vorb_SaturateInt(dMinor * 65536.0f);
    o.dirMajor = Vorb_SaturateInt(r * dMajor * 65536.0f);
    o.dirMinor = Vorb_SaturateInt(r * dMinor * 65536.0f);
    o.length = Vorb_SaturateInt(len * 65536.0f);
    if (onEdge)
    {
        const Vorb_Cliprect& clip = bitmap->GetCliprect();
        const int32_t x1 = ClipFixed(clip.x1);
        const int32_t y1 = ClipFixed(clip.y1);
        const int32_t x2 = ClipFixed(clip.x2);
        const int32_t y2 = ClipFixed(clip.y2);
        const bool soft = (flags & 0x30000u) != 0;
        o.clipMajorMin = out.xMajor ? x1 : y1;
        o.clipMajorMax = out.xMajor ? x2 : y2;
        o.clipMinorMin = out.xMajor ? y1 : x1;
        o.clipMinorMax = Vorb_Wrap32(int64_t(out.xMajor ? y2 : x2) + (soft ? 0x10000 : 0));
    }
    return true;
}

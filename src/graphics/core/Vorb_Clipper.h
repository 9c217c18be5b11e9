#pragma once

#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

// Float clipper of lines and polygons against the clip region and of 3D lines against the depth range.
// All state is static and set by the caller right before use, so it serves one thread at a time.
class Vorb_Clipper
{
public:
    enum OutCode
    {
        OUT_RIGHT = 0x1,
        OUT_TOP = 0x2,
        OUT_LEFT = 0x4,
        OUT_BOTTOM = 0x8,
        OUT_CORNER = 0x100
    };

    enum Result
    {
        CLIP_VISIBLE = 0x1,
        CLIP_CUT = 0x2,
        CLIP_OVERFLOW = 0x8
    };

    static void InitRegionV(float x1, float y1, float x2, float y2, float epsilon);
    static void InitRangeV(float minimum, float maximum, float epsilon);
    static void SetOverFlowMargin(float margin);

    // Points exactly on a border are inside.
    static unsigned ClassifyPoint(const Vorb_Vector2& p);

    static unsigned ClipLine(Vorb_Vector2& p0, Vorb_Vector2& p1, bool widen, float dLeft, float dTop,
                             float dRight, float dBottom);
    static unsigned ClipLinePara(Vorb_Vector2& p0, Vorb_Vector2& p1, float& t0, float& t1);
    static unsigned ClipLineSegment(Vorb_Vector2& p0, Vorb_Vector2& p1, unsigned code0, unsigned code1,
                                    float& t0, float& t1, bool widen, float dLeft, float dTop, float dRight,
                                    float dBottom, unsigned extraBits);
    static bool IsLineVisible(Vorb_Vector2& p0, Vorb_Vector2& p1);

    // The clipped outline (x, y float pairs, 8 bytes apart) in a polygon scratch buffer, or null.
    static const void* ClipPolygon(const void* vertices, unsigned count, unsigned stride, unsigned& outCount);

    static unsigned ZClipLine(Vorb_Vector3& p0, Vorb_Vector3& p1);
    static unsigned ZClipLinePara(Vorb_Vector3& p0, Vorb_Vector3& p1, float& t0, float& t1);
    // out needs room for twice the input count.
    static unsigned ZClipPolyline(const Vorb_Vector3* points, Vorb_Vector3* out, unsigned short& count,
                                  bool closed);

    // Corners (L, B), (R, B), (L, T), (R, T) of the line region.
    static Vorb_Vector2 m_akRegion[4];
    static float m_vXMin;
    static float m_vYMin;
    static float m_vXMax;
    static float m_vYMax;
    static float m_vRangeMin;
    static float m_vRangeMax;
    static float m_overFlowProtectionMargin;

private:
    static unsigned OutCodeOf(const Vorb_Vector2& p);
    static void Snap(Vorb_Vector2& p);
    static void SetRegion(float left, float top, float right, float bottom);
};

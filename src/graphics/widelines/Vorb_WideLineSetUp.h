#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/widelines/Vorb_WideLineOctant.h"

#include <cstdint>

// A wide line in octant form as the set-up hands it to the walker: the record, the walker's scalar
// arguments, and the choices that select the walker instance and rasteriser.
struct Vorb_WideLineSetUp
{
    octantData octant;
    int32_t slope;
    int32_t width;      // bounded start width, at least 1.0
    int32_t widthRatio; // (end width - start width) / bounded start width
    bool xMajor;        // vertical spans; else horizontal
    bool turned;        // drawn from the second end point
    bool shortLine;     // the bounded start width exceeds the length
};

// Turns the line from p1 to p2 into octant form. onEdge: the widths lose half a pixel and the clip fields
// come from the bitmap's clip rectangle (the minor maximum one pixel further for anti-aliased flags).
// Returns false when nothing is to be drawn: a length of 0.0001 or less, or values whose 16.16 form does
// not fit; turned is valid whenever the line was judged, so a patterned line can still be marked.
bool Vorb_SetUpWideLine(bool onEdge, const Vorb_Bitmap* bitmap, const Vorb_Vector2& p1,
                        const Vorb_Vector2& p2, float width1, float width2, unsigned flags,
                        Vorb_WideLineSetUp& out);

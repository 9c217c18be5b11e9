#pragma once

#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

// True when the outline runs counter-clockwise on the bitmap (y downwards), judged on coordinates truncated
// to integers; false below 3 vertices or without area.
bool Vorb_Orientation2D_Polygon(unsigned count, const Vorb_Vector2* vertices);
bool Vorb_Orientation2D_Polygon(unsigned count, const Vorb_Vector3* vertices);

// Non-zero winding test; a point on an edge is decided by the other edges.
bool Vorb_PointIn2D_Polygon(unsigned count, const Vorb_Vector2* vertices, const Vorb_Vector2& point);
bool Vorb_PointIn2D_Polygon(unsigned count, const Vorb_Vector3* vertices, const Vorb_Vector2& point);

// Moves every vertex one pixel along the bisector of its edges' normals, in place: outwards by the
// outline's orientation, or the side that mode 0x100 (inwards for clockwise outlines) or 0x200 forces. Only
// the first two floats of each record change.
void Vorb_Extrude_Polygon(unsigned char* vertices, unsigned stride, unsigned count, unsigned mode);

#pragma once

#include "graphics/core/Vorb_Vector2.h"

class Vorb_Bitmap;

// Where the lines and dots of a destination format enter the line rasterisers; instantiated per Format by
// Vorb_FormatBitmap. Until the rasterisers are in, lines and dots draw nothing.
template <class Format> struct Vorb_LineEntry
{
    static void DrawLine(Vorb_Bitmap*, const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float,
                         float)
    {
    }
    static void DrawDot(Vorb_Bitmap*, float, float, float, unsigned, unsigned) {}
};

#pragma once

class Vorb_Bitmap;

// Where the polygons of a destination format enter the polygon fills; instantiated per Format by
// Vorb_FormatBitmap. Until the fills are in, polygons draw nothing.
template <class Format> struct Vorb_PolygonEntry
{
    static void RenderPrimitivePoly(Vorb_Bitmap*, const void*, unsigned, unsigned, unsigned, unsigned) {}
};

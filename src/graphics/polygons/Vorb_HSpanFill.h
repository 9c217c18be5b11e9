#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/polygons/Vorb_PolyMath.h"
#include "graphics/polygons/Vorb_PolyPixels.h"

// The plain horizontal span writer of the polygon fill: one row between two float ends, stored at full
// alpha and blended by the format's rule below it.
template <class Access> struct Vorb_HSpanFill
{
    typedef typename Vorb_PolyPixels<Access>::Colour_t Colour_t;

    // Pixels from floor(left) to floor(right) through 16.16 fixed point; rows and columns outside the
    // bitmap are left alone, for callers that promise a clipped outline and break the promise.
    static void Render(const Vorb_Bitmap* bitmap, int row, float left, float right, Colour_t colour,
                       unsigned alpha)
    {
        if (row < 0 || static_cast<unsigned>(row) >= bitmap->GetHeight())
        {
            return;
        }
        int first = Vorb_PolyTruncate(left * 65536.0f) >> 16;
        int last = Vorb_PolyTruncate(right * 65536.0f) >> 16;
        const int lastColumn = static_cast<int>(bitmap->GetWidth()) - 1;
        if (first < 0)
        {
            first = 0;
        }
        if (last > lastColumn)
        {
            last = lastColumn;
        }
        if (first > last)
        {
            return;
        }
        unsigned char* p = Vorb_PolyPixels<Access>::Row(bitmap, row);
        if (alpha == 255)
        {
            Vorb_PolyPixels<Access>::Fill(p, first, last, colour);
        }
        else
        {
            Vorb_PolyPixels<Access>::Blend(p, first, last, colour, alpha);
        }
    }
};

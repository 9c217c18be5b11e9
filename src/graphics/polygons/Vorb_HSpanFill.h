#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/polygons/Vorb_PolyMath.h"
#include "graphics/polygons/Vorb_PolyPixels.h"

// The columns of a span from floor(left) to floor(right) through 16.16 fixed point, cut to columns 0 to
// lastColumn; false when nothing of it is left.
inline bool Vorb_HSpanColumns(int lastColumn, float left, float right, int& first, int& last)
{
    first = Vorb_PolyTruncate(left * 65536.0f) >> 16;
    last = Vorb_PolyTruncate(right * 65536.0f) >> 16;
    if (first < 0)
    {
        first = 0;
    }
    if (last > lastColumn)
    {
        last = lastColumn;
    }
    return first <= last;
}

// The plain horizontal span writer of the polygon fill, a sink of its row walk: the spans of a row between
// two float ends, stored at full alpha and blended by the format's rule below it.
template <class Access> struct Vorb_HSpanFill
{
    typedef typename Vorb_PolyPixels<Access>::Colour_t Colour_t;

    Vorb_HSpanFill(const Vorb_Bitmap* bitmap, Colour_t colour, unsigned alpha)
        : m_pkBitmap(bitmap), m_iLastColumn(static_cast<int>(bitmap->GetWidth()) - 1), m_kColour(colour),
          m_uiAlpha(alpha)
    {
    }

    bool Start(int) { return true; }
    // Rows are inside the bitmap: the walk stops below it and skips those above.
    void Row(int row) { m_pucRow = Vorb_PolyPixels<Access>::Row(m_pkBitmap, row); }
    // Columns outside the bitmap are left alone, for callers that promise a clipped outline and break the
    // promise.
    void Span(float left, float right)
    {
        int first;
        int last;
        if (!Vorb_HSpanColumns(m_iLastColumn, left, right, first, last))
        {
            return;
        }
        if (m_uiAlpha == 255)
        {
            Vorb_PolyPixels<Access>::Fill(m_pucRow, first, last, m_kColour);
        }
        else
        {
            Vorb_PolyPixels<Access>::Blend(m_pucRow, first, last, m_kColour, m_uiAlpha);
        }
    }
    void EndRow() {}

private:
    const Vorb_Bitmap* m_pkBitmap;
    int m_iLastColumn;
    Colour_t m_kColour;
    unsigned m_uiAlpha;
    unsigned char* m_pucRow = nullptr;
};

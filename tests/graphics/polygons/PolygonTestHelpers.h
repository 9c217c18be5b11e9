#pragma once

// Bitmaps, outlines and pixel maps for the polygon fill tests.

#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_OffsetA1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace polytest
{
using formattest::BitmapPtr;
using formattest::MakeFormat;
using formattest::Pixel;
using formattest::SetPixel;

const unsigned kAA = 0x10000;
const unsigned kClipped = 0x100000;

inline std::vector<Vorb_Coord2D> Rect(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A star drawn in one stroke: every point joins the one `skip` points further round.
inline std::vector<Vorb_Coord2D> Star(unsigned points, unsigned skip, float cx, float cy, float radius)
{
    std::vector<Vorb_Coord2D> v;
    for (unsigned i = 0; i < points; ++i)
    {
        const double angle = -M_PI / 2 + 2 * M_PI * ((i * skip) % points) / points;
        v.push_back({static_cast<float>(cx + radius * std::cos(angle)),
                     static_cast<float>(cy + radius * std::sin(angle))});
    }
    return v;
}

inline bool A1Bit(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    return Vorb_OffsetA1::At(bitmap.GetMemory(), bitmap.GetPitch(), x, y).IsSet();
}

// Every pixel of the bitmap, row by row.
inline std::vector<uint32_t> Pixels(const Vorb_Bitmap& bitmap)
{
    std::vector<uint32_t> v;
    for (unsigned y = 0; y < bitmap.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < bitmap.GetWidth(); ++x)
        {
            v.push_back(bitmap.GetType() == VORB_TYPE_A1 ? A1Bit(bitmap, x, y) : Pixel(bitmap, x, y));
        }
    }
    return v;
}

// '#' where the pixel differs from the background, '.' elsewhere; one line per row.
inline std::string Map(const Vorb_Bitmap& bitmap, uint32_t background)
{
    std::string s;
    for (unsigned y = 0; y < bitmap.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < bitmap.GetWidth(); ++x)
        {
            s += Pixel(bitmap, x, y) != background ? '#' : '.';
        }
        s += '\n';
    }
    return s;
}

// The map of a filled rectangle of columns c0..c1 and rows r0..r1.
inline std::string RectMap(unsigned width, unsigned height, int c0, int r0, int c1, int r1)
{
    std::string s;
    for (int y = 0; y < static_cast<int>(height); ++y)
    {
        for (int x = 0; x < static_cast<int>(width); ++x)
        {
            s += x >= c0 && x <= c1 && y >= r0 && y <= r1 ? '#' : '.';
        }
        s += '\n';
    }
    return s;
}

inline void Draw(Vorb_Bitmap& bitmap, std::vector<Vorb_Coord2D> outline, unsigned colour, unsigned flags)
{
    bitmap.DrawPolygon(outline.data(), static_cast<unsigned>(outline.size()), colour, flags);
}
} // namespace polytest

#pragma once

#include <type_traits>

class Vorb_Bitmap;
struct Vorb_PixelA1_Access;

// Polygon flags read by the entry.
enum Vorb_PolygonFlags
{
    VORB_POLY_RENDER_STATES = 0x1,
    VORB_POLY_EXTRUDE = 0x80,
    VORB_POLY_EXTRUDE_SIDE = 0x300,
    VORB_POLY_ANTIALIAS = 0x10000,
    VORB_POLY_CLIPPED = 0x100000
};

// Whether a format's rule set can be drawn into: it has a pixel type, or is the one-bit layout.
template <class Format, class = void> struct Vorb_PolyHasPixels : std::false_type
{
};
template <class Format>
struct Vorb_PolyHasPixels<Format, std::void_t<typename Format::Pixel_t>> : std::true_type
{
};
template <> struct Vorb_PolyHasPixels<Vorb_PixelA1_Access> : std::true_type
{
};

// Where the polygons of a destination format enter the fills; called per Format (the format's pixel
// access rules) by Vorb_FormatBitmap, the fills compiled for the library's formats in Vorb_PolygonEntry.cpp.
// Takes alpha and texturing from the render states on request, extrudes on request, clips unless the caller
// has, and runs exactly one fill. A rule set without pixel rules draws nothing.
template <class Format> struct Vorb_PolygonEntry
{
    static void RenderPrimitivePoly(Vorb_Bitmap* bitmap, const void* vertices, unsigned count,
                                    unsigned stride, unsigned flags, unsigned colour)
    {
        if constexpr (Vorb_PolyHasPixels<Format>::value)
        {
            Render(bitmap, vertices, count, stride, flags, colour);
        }
    }

private:
    static void Render(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                       unsigned flags, unsigned colour);
};

struct Vorb_PixelA5_2_Access;

// A source-only format is never drawn into.
template <> struct Vorb_PolygonEntry<Vorb_PixelA5_2_Access>
{
    static void RenderPrimitivePoly(Vorb_Bitmap*, const void*, unsigned, unsigned, unsigned, unsigned) {}
};

/*
 * Decides at compile time whether a pixel format's lines and dots reach the rasterisers.
 * Vorb_LineEntry inherits from Vorb_LineEntryOf, whose second parameter defaults to the
 * Vorb_IsLineDestination test: listed formats get the specialisation that forwards to
 * Vorb_Linedraw, the others the empty primary template. Both offer the same static signatures, so
 * callers need no check of their own.
 */
#pragma once

#include "graphics/core/Vorb_Vector2.h"
#include "graphics/lines/Vorb_Linedraw.h"

#include <type_traits>

class Vorb_Bitmap;

// Formats that lines and dots can be drawn into; the source-only formats draw nothing.
template <class Format>
struct Vorb_IsLineDestination
    : std::disjunction<
          std::is_same<Format, Vorb_PixelA1_Access>, std::is_same<Format, Vorb_PixelA8_Access>,
          std::is_same<Format, Vorb_PixelARGB32_Access>, std::is_same<Format, Vorb_PixelARGB4444_Access>,
          std::is_same<Format, Vorb_PixelRGB32_Access>, std::is_same<Format, Vorb_PixelRGB555_Access>,
          std::is_same<Format, Vorb_PixelRGB565_Access>>
{
};

template <class Format, bool Drawable = Vorb_IsLineDestination<Format>::value> struct Vorb_LineEntryOf
{
    static void DrawLine(Vorb_Bitmap*, const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float,
                         float)
    {
    }
    static void DrawDot(Vorb_Bitmap*, float, float, float, unsigned, unsigned) {}
};

// The forwarding sits in the specialisation, so this header does not instantiate Vorb_Linedraw for
// a format outside the list.
template <class Format> struct Vorb_LineEntryOf<Format, true>
{
    typedef Vorb_LinePixel<Format> Px;
    // Format itself serves as the access type; pixel and address types come from Vorb_LinePixel.
    typedef Vorb_Linedraw<typename Px::Pixel_t, typename Px::Addr_t, Format, Format::kHasAlpha> Draw;

    static void DrawLine(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2, unsigned colour,
                         unsigned flags, float width1, float width2)
    {
        Draw::DrawLine(bitmap, p1, p2, colour, flags, width1, width2);
    }
    static void DrawDot(Vorb_Bitmap* bitmap, float x, float y, float radius, unsigned colour, unsigned flags)
    {
        Draw::DrawDot(bitmap, x, y, radius, colour, flags);
    }
};

// Where the lines and dots of a destination format enter the line rasterisers; instantiated per Format by
// Vorb_FormatBitmap.
template <class Format> struct Vorb_LineEntry : Vorb_LineEntryOf<Format>
{
};

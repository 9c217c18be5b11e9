#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Clipper.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/polygons/Vorb_PolyPixels.h"
#include "graphics/polygons/Vorb_Polydraw_AA.h"
#include "graphics/polygons/Vorb_Polydraw_NoAA.h"
#include "graphics/polygons/Vorb_Polytool.h"

#include <cstring>
#include <type_traits>

// Polygon flags read by the entry.
enum Vorb_PolygonFlags
{
    VORB_POLY_RENDER_STATES = 0x1,
    VORB_POLY_EXTRUDE = 0x80,
    VORB_POLY_EXTRUDE_SIDE = 0x300,
    VORB_POLY_ANTIALIAS = 0x10000,
    VORB_POLY_CLIPPED = 0x100000
};

// The low byte of a render-state slot of the bitmap's screen, 0 without a screen.
inline unsigned char Vorb_PolyStateByte(Vorb_Bitmap* bitmap, unsigned slot)
{
    const Zt_MixedType* value = bitmap->GetState(slot);
    if (value == nullptr)
    {
        return 0;
    }
    unsigned char low;
    int whole;
    std::memcpy(&whole, value, sizeof whole);
    low = static_cast<unsigned char>(whole & 0xFF);
    return low;
}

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

// Where the polygons of a destination format enter the fills; instantiated per Format (the format's pixel
// access rules) by Vorb_FormatBitmap. Takes alpha and texturing from the render states on request,
// extrudes on request, clips unless the caller has, and runs exactly one fill.
// A rule set without pixel rules draws nothing.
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
                       unsigned flags, unsigned colour)
    {
        typedef typename Vorb_PolyPixels<Format>::Colour_t Colour_t;
        unsigned char alpha = 255;
        bool textured = false;
        if ((flags & VORB_POLY_RENDER_STATES) != 0 && bitmap->GetScreen() != nullptr)
        {
            if (Vorb_PolyStateByte(bitmap, Vorb_RenderState::RS_ALPHA_ENABLE) != 0)
            {
                alpha = Vorb_PolyStateByte(bitmap, Vorb_RenderState::RS_ALPHA);
            }
            textured = Vorb_PolyStateByte(bitmap, Vorb_RenderState::RS_TEXTURE_ENABLE) != 0;
        }
        if ((flags & VORB_POLY_EXTRUDE) != 0 && vertices != nullptr)
        {
            // The caller's records move, and stay moved even when nothing gets drawn.
            Vorb_Extrude_Polygon(static_cast<unsigned char*>(const_cast<void*>(vertices)), stride, count,
                                 flags & VORB_POLY_EXTRUDE_SIDE);
        }
        const void* outline = vertices;
        unsigned n = count;
        unsigned outlineStride = stride;
        if ((flags & VORB_POLY_CLIPPED) == 0)
        {
            if (vertices == nullptr || !Vorb_PolyIsFiniteOutline(vertices, count, stride))
            {
                return;
            }
            const Vorb_Cliprect& clip = bitmap->GetCliprect();
            Vorb_Clipper::InitRegionV(static_cast<float>(clip.x1), static_cast<float>(clip.y1),
                                      static_cast<float>(clip.x2) + 1.0f, static_cast<float>(clip.y2) + 1.0f,
                                      1e-4f);
            unsigned clippedCount = 0;
            outline = Vorb_Clipper::ClipPolygon(vertices, count, stride, clippedCount);
            // The count is only meaningful with an outline.
            if (outline == nullptr || clippedCount == 0)
            {
                return;
            }
            n = clippedCount;
            outlineStride = sizeof(Vorb_Vector2);
        }
        const Colour_t fillColour = static_cast<Colour_t>(colour);
        if (textured)
        {
            // Textured fills have no writer yet: such a polygon draws nothing.
            return;
        }
        if ((flags & VORB_POLY_ANTIALIAS) != 0)
        {
            Vorb_Polydraw_AA<Format>::Polygon(bitmap, outline, n, outlineStride, fillColour, alpha);
        }
        else
        {
            Vorb_Polydraw_NoAA<Format>::Polygon(bitmap, outline, n, outlineStride, fillColour, alpha);
        }
    }
};

struct Vorb_PixelA5_2_Access;

// A source-only format is never drawn into.
template <> struct Vorb_PolygonEntry<Vorb_PixelA5_2_Access>
{
    static void RenderPrimitivePoly(Vorb_Bitmap*, const void*, unsigned, unsigned, unsigned, unsigned) {}
};

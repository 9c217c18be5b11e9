/*
 * Takes one polygon from the caller's flags to the fill that draws it, for each pixel format
 * listed at the end. Render reads alpha and texturing from the render states, extrudes the outline
 * if asked, cuts it to a region, and passes it to the textured, anti-aliased or plain fill. The
 * order matters: extrusion must come before the cut so that moved vertices are clipped too, and
 * the texturing state must be known before the region is chosen.
 */
#include "graphics/polygons/Vorb_PolygonEntry.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Clipper.h"
#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/polygons/Vorb_PolyPixels.h"
#include "graphics/polygons/Vorb_Polydraw.h"
#include "graphics/polygons/Vorb_Polydraw_AA.h"
#include "graphics/polygons/Vorb_Polydraw_NoAA.h"
#include "graphics/polygons/Vorb_Polytool.h"

template <class Format>
void Vorb_PolygonEntry<Format>::Render(Vorb_Bitmap* bitmap, const void* vertices, unsigned count,
                                       unsigned stride, unsigned flags, unsigned colour)
{
    typedef typename Vorb_PolyPixels<Format>::Colour_t Colour_t;
    unsigned char alpha = 255;
    bool textured = false;
    // Without the flag or a screen the polygon is drawn opaque and untextured. A stored alpha
    // counts only while alpha is enabled.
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
    // With this flag the caller's vertices go to the fill uncut, with their own count and stride.
    if ((flags & VORB_POLY_CLIPPED) == 0)
    {
        if (vertices == nullptr || !Vorb_PolyIsFiniteOutline(vertices, count, stride))
        {
            return;
        }
        // A soft fill is cut at the bitmap alone: a cut at the clip would be an edge of its own there.
        const Vorb_Cliprect& clip = bitmap->GetCliprect();
        // Texturing wins over anti-aliasing, here as in the dispatch below, so a textured polygon
        // is cut at the clip rectangle even with the anti-alias flag set.
        if (!textured && (flags & VORB_POLY_ANTIALIAS) != 0)
        {
            Vorb_Clipper::InitRegionV(0.0f, 0.0f, static_cast<float>(bitmap->GetWidth()),
                                      static_cast<float>(bitmap->GetHeight()), 1e-4f);
        }
        else
        {
            // x2 and y2 are the last columns and rows included, hence the added 1: columns 0 to
            // 639 span 0.0 to 640.0.
            Vorb_Clipper::InitRegionV(static_cast<float>(clip.x1), static_cast<float>(clip.y1),
                                      static_cast<float>(clip.x2) + 1.0f, static_cast<float>(clip.y2) + 1.0f,
                                      1e-4f);
        }
        unsigned clippedCount = 0;
        // Uses the region set just above, which is static state of the clipper, so no other region
        // may be set in between.
        outline = Vorb_Clipper::ClipPolygon(vertices, count, stride, clippedCount);
        // The count is only meaningful with an outline.
        if (outline == nullptr || clippedCount == 0)
        {
            return;
        }
        n = clippedCount;
        // The clipped outline is an array of plain vectors, so the caller's stride no longer
        // applies.
        outlineStride = sizeof(Vorb_Vector2);
    }
    const Colour_t fillColour = static_cast<Colour_t>(colour);
    // The textured fill receives neither alpha nor flags.
    if (textured)
    {
        Vorb_Polydraw<Format>::renderTextured(bitmap, outline, n, outlineStride, fillColour);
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

// The formats the library draws into; A5_2 is a source only.
template struct Vorb_PolygonEntry<Vorb_PixelA1_Access>;
// Render's body exists only in this source file, so a further format needs its own line here or
// its callers fail to link.
template struct Vorb_PolygonEntry<Vorb_PixelA8_Access>;
template struct Vorb_PolygonEntry<Vorb_PixelARGB32_Access>;
template struct Vorb_PolygonEntry<Vorb_PixelARGB4444_Access>;
template struct Vorb_PolygonEntry<Vorb_PixelRGB32_Access>;
template struct Vorb_PolygonEntry<Vorb_PixelRGB555_Access>;
template struct Vorb_PolygonEntry<Vorb_PixelRGB565_Access>;

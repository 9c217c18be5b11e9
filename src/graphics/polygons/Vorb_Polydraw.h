/*
 * Starts a textured polygon fill for one destination format, with everything but the vertices
 * taken from the render states of the bitmap's screen. renderTextured first checks the texture and
 * its format, then brings the texture frame up to date, and last picks a write-back class and
 * hands over to Vorb_Polydraw_Tex_NoAA. The frame and its valid flag belong to the screen's state,
 * so what one call derives is reused by the next. A missing object or an unsupported setting ends
 * the call with nothing drawn.
 */
#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/polygons/Vorb_PolyPixels.h"
#include "graphics/polygons/Vorb_PolyTexFrame.h"
#include "graphics/polygons/Vorb_Polydraw_Tex_NoAA.h"

#include <cstdint>
#include <cstring>

// The low byte of a render-state slot of the bitmap's screen, 0 without a screen.
inline unsigned char Vorb_PolyStateByte(Vorb_Bitmap* bitmap, unsigned slot)
{
    const Zt_MixedType* value = bitmap->GetState(slot);
    if (value == nullptr)
    {
        return 0;
    }
    // The first four bytes are copied out as an integer, whatever kind of value the slot holds.
    // Only the low byte counts, so 1 reads as on but 256 reads as 0.
    int whole;
    std::memcpy(&whole, value, sizeof whole);
    return static_cast<unsigned char>(whole & 0xFF);
}

// The polygon fills of one destination format that take their set-up from the screen's render states.
template <class Access> struct Vorb_Polydraw
{
    // Access::Pixel_t for most formats, but unsigned char for one-bit pixels, which have their own
    // Vorb_PolyPixels.
    typedef typename Vorb_PolyPixels<Access>::Colour_t Colour_t;

    // The textured branch of the polygon entry: texture, mapping and write-back from the render states.
    // The mapping's frame is derived once and kept in the screen until a mapping slot or a view changes.
    static void renderTextured(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                               Colour_t)
    {
        // The colour argument is unnamed because it plays no part: TEXWB_COLOR takes its colour
        // from RS_COLOR.
        Vorb_Screen* screen = bitmap != nullptr ? bitmap->GetScreen() : nullptr;
        if (screen == nullptr)
        {
            return;
        }
        Vorb_RenderState& state = screen->GetRenderState();
        Vorb_Texture* texture = static_cast<Vorb_Texture*>(state.Get(Vorb_RenderState::RS_TEXTURE).m_p);
        if (texture == nullptr)
        {
            return;
        }
        const Vorb_Bitmap* level = texture->GetBitmap(0);
        if (level == nullptr || level->GetMemory() == nullptr)
        {
            return;
        }
        // One word carries the write-back's parameter, and its meaning follows the mode: the alpha
        // for TEXWB_DEFAULT with alpha enabled, the colour for TEXWB_COLOR, and 0 otherwise.
        uintptr_t word = 0;
        if (state.Get(Vorb_RenderState::RS_TEXTURE_WRITEBACK).m_i == TEXWB_COLOR)
        {
            // The step through uint32_t prevents sign extension where uintptr_t has 64 bits:
            // 0xFF102030 is a negative int and would otherwise fill the upper half with ones.
            word = static_cast<uint32_t>(state.Get(Vorb_RenderState::RS_COLOR).m_i);
            // Coverage is read a byte per texel: nothing but an 8-bit texture holds that.
            if (level->GetType() != VORB_TYPE_A8)
            {
                return;
            }
        }
        else if (level->GetType() != bitmap->GetType())
        {
            // The other write-backs need texels in the bitmap's own format, as no conversion is
            // set up here.
            return;
        }

        auto* frame =
            static_cast<Vorb_Polygon_TextureFrame*>(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX).m_p);
        if (frame == nullptr)
        {
            return;
        }
        // Read once before the switch, so that deriving the frame and setting the flag below
        // follow the same answer.
        const bool valid = Vorb_PolyStateByte(bitmap, Vorb_RenderState::RS_TEXTURE_MATRIX_VALID) != 0;
        const float width = static_cast<float>(level->GetWidth());
        const float height = static_cast<float>(level->GetHeight());
        bool perspective = false;
        switch (state.Get(Vorb_RenderState::RS_TEXTURE_MAPPING).m_i)
        {
        case TEXMAP_PERSPECTIVE:
            if (!valid)
            {
                Vorb_PolyComputePerspectiveFrame(state, *bitmap, width, height, *frame);
            }
            // Tells the fill which layout the frame has: floats in nine words here, 16.16 integers
            // in six for the other mappings. The wrong value would make it read integer bits as
            // floats or the reverse.
            perspective = true;
            break;
        case TEXMAP_FIXED:
            if (!valid)
            {
                Vorb_PolyComputeFixedFrame(state, *frame);
            }
            break;
        case TEXMAP_AFFINE:
            if (!valid)
            {
                Vorb_PolyComputeAffineFrame(state, width, height, *frame);
            }
            break;
        default:
            // Leaves before the flag is set, so a frame that no mapping has filled is not marked
            // as valid.
            return;
        }
        if (!valid)
        {
            // Set only after the frame is complete, and before the write-back is chosen, so the
            // frame stays usable even if that choice draws nothing.
            state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, true);
        }

        const bool alphaEnabled = Vorb_PolyStateByte(bitmap, Vorb_RenderState::RS_ALPHA_ENABLE) != 0;
        const uint32_t alpha = static_cast<uint32_t>(state.Get(Vorb_RenderState::RS_ALPHA).m_i);
        switch (state.Get(Vorb_RenderState::RS_TEXTURE_WRITEBACK).m_i)
        {
        case TEXWB_DEFAULT:
            if (alphaEnabled)
            {
                word = alpha;
                Fill<Vorb_WritebackTex_Alpha<Access>>(bitmap, vertices, count, stride, texture, *frame,
                                                      perspective, word);
            }
            else
            {
                Fill<Vorb_WritebackTex_Default<Access>>(bitmap, vertices, count, stride, texture, *frame,
                                                        perspective, word);
            }
            break;
        case TEXWB_ADDITIVE:
            // RS_ALPHA_ENABLE has no influence on this mode, and word is still 0.
            Fill<Vorb_WritebackTex_Additive<Access>>(bitmap, vertices, count, stride, texture, *frame,
                                                     perspective, word);
            break;
        case TEXWB_COLOR:
            if (alphaEnabled)
            {
                // The alpha's low byte goes into bits 24 to 31 above the colour: 0x00102030 with
                // alpha 0x80 gives 0x80102030. As alpha is unsigned, the shift into bit 31 is
                // defined and widens without a sign.
                word |= static_cast<uintptr_t>((alpha & 0xFF) << 24);
                Fill<Vorb_WritebackTex_ColorAlpha<Access>>(bitmap, vertices, count, stride, texture, *frame,
                                                           perspective, word);
            }
            else
            {
                Fill<Vorb_WritebackTex_Color<Access>>(bitmap, vertices, count, stride, texture, *frame,
                                                      perspective, word);
            }
            break;
        // An unknown write-back passes the format test above like the default one but draws
        // nothing.
        default:
            break;
        }
    }

private:
    // The write-back is a template argument, so each mode gets its own instance of the polygon
    // code. word is a reference to a local of renderTextured and must not be kept beyond the call.
    template <class Writeback>
    static void Fill(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                     Vorb_Texture* texture, const Vorb_Polygon_TextureFrame& frame, bool perspective,
                     const uintptr_t& word)
    {
        Vorb_Polydraw_Tex_NoAA<Access, Writeback>::Polygon(bitmap, vertices, count, stride, texture, frame,
                                                           perspective, word);
    }
};

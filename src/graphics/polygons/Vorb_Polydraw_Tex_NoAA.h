/*
 * Fills a polygon with texels by acting as the sink of the plain scan-line walk. Start checks the
 * texture and computes the texture coordinates at column 0 of the first row, Span adds the column
 * part and draws, and EndRow moves the coordinates down one row. Affine spans are drawn at once,
 * while perspective spans gather in a batch that Polygon flushes after the walk. The row
 * coordinates are shared by these calls, so they are right only while EndRow runs once for each
 * row visited.
 */
#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/polygons/Vorb_HSpanFill.h"
#include "graphics/polygons/Vorb_HSpanRenderTex.h"
#include "graphics/polygons/Vorb_Polydraw_NoAA.h"
#include "graphics/polygons/Vorb_WritebackTex.h"

#include <cstdint>

// The textured fill: the plain fill's edge walk with every span taken from a texture through the frame,
// in 16.16 steps (perspective false) or exact every eighth pixel (perspective true).
template <class Access, class Writeback> struct Vorb_Polydraw_Tex_NoAA
{
    static void Polygon(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                        Vorb_Texture* texture, const Vorb_Polygon_TextureFrame& frame, bool perspective,
                        const uintptr_t& word)
    {
        if (texture == nullptr)
        {
            return;
        }
        // The branch not taken is never instantiated, so a Writeback that writes nothing needs
        // none of the span renderer.
        if constexpr (Writeback::kWrites)
        {
            Spans spans(bitmap, texture, frame, perspective, word);
            Vorb_Polydraw_NoAA<Access>::Walk(bitmap, vertices, count, stride, spans);
            // Draws the spans left in a batch that never filled up. It has to follow the walk, and
            // the texels must stay in place until then.
            spans.perspectiveSpans.Flush();
        }
        else
        {
            NoSpans spans;
            Vorb_Polydraw_NoAA<Access>::Walk(bitmap, vertices, count, stride, spans);
        }
    }

private:
    typedef Vorb_HSpanRenderTex<Access, Writeback> Render;

    struct NoSpans
    {
        bool Start(int) { return true; }
        void Row(int) {}
        void Span(float, float) {}
        void EndRow() {}
    };

    struct Spans
    {
        // Members are initialised in declaration order, so source must stay declared before
        // perspectiveSpans, whose constructor takes it.
        Spans(Vorb_Bitmap* b, Vorb_Texture* t, const Vorb_Polygon_TextureFrame& f, bool p, uintptr_t w)
            : bitmap(b), texture(t), frame(f), perspective(p), source{nullptr, 0, 0, 0, w},
              perspectiveSpans(f, source)
        {
        }

        // Texels of a power-of-two level whose rows lie back to back; anything else draws nothing.
        bool Start(int firstRow)
        {
            const Vorb_Bitmap* level = texture->GetBitmap(0);
            if (level == nullptr || level->GetMemory() == nullptr)
            {
                return false;
            }
            const unsigned width = level->GetWidth();
            const unsigned height = level->GetHeight();
            const unsigned shift = texture->GetLog2Width();
            // The shift is tested first because shifting a 32-bit value by 32 or more is
            // undefined. The pitch must equal the row size because source is given a shift but no
            // pitch.
            if (width == 0 || height == 0 || shift >= 32 || (1u << shift) != width ||
                (height & (height - 1)) != 0 || level->GetPitch() != width * Render::Texel::kBytesPerPixel)
            {
                return false;
            }
            source.texels = static_cast<const unsigned char*>(level->GetMemory());
            // Masking a 16.16 coordinate with this wraps it and keeps the fraction: at width 64
            // the mask is 0x3FFFFF, and 70.5 (0x468000) becomes 6.5 (0x068000).
            source.columnMask = ((width - 1) << 16) | 0xFFFFu;
            source.rowMask = ((height - 1) << 16) | 0xFFFFu;
            source.rowShift = shift;
            const float y = static_cast<float>(firstRow);
            if (perspective)
            {
                const float* f = frame.m_afValues;
                rowU = f[TEXFRAME_DUDY] * y + f[TEXFRAME_U0];
                rowV = f[TEXFRAME_DVDY] * y + f[TEXFRAME_V0];
                rowW = f[TEXFRAME_DWDY] * y + f[TEXFRAME_W0];
            }
            else
            {
                // Unsigned sums wrap modulo 2^32, where signed overflow would be undefined. Only
                // this start value passes through float; the later row steps are integer additions
                // that add no rounding.
                rowFixedU = static_cast<uint32_t>(Vorb_PolyTruncate(
                                static_cast<float>(Vorb_TexFrameFixed(frame, TEXFRAME_DUDY)) * y)) +
                            static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_U0));
                rowFixedV = static_cast<uint32_t>(Vorb_PolyTruncate(
                                static_cast<float>(Vorb_TexFrameFixed(frame, TEXFRAME_DVDY)) * y)) +
                            static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_V0));
            }
            return true;
        }

        void Row(int row) { p = Vorb_PolyPixels<Access>::Row(bitmap, row); }

        void Span(float left, float right)
        {
            int first;
            int last;
            // The limit is the bitmap's last column and the clip rectangle is not consulted, so
            // the outline must have been cut to it beforehand.
            if (!Vorb_HSpanColumns(static_cast<int>(bitmap->GetWidth()) - 1, left, right, first, last))
            {
                return;
            }
            if (perspective)
            {
                perspectiveSpans.Add(p, first, last, rowU, rowV, rowW);
            }
            else
            {
                // Negative steps work through the same wrap-around: -0.5 is 0xFFFF8000, and four
                // columns of it give 0xFFFE0000, which is -2.0.
                const uint32_t x = static_cast<uint32_t>(first);
                const uint32_t du = static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_DUDX));
                const uint32_t dv = static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_DVDX));
                Render::Affine(p, first, last, rowFixedU + du * x, rowFixedV + dv * x, du, dv, source);
            }
        }

        // Also called for rows above the bitmap, which get no Row or Span: a walk starting at row
        // -3 steps three times before row 0 is drawn.
        void EndRow()
        {
            if (perspective)
            {
                rowU += frame.m_afValues[TEXFRAME_DUDY];
                rowV += frame.m_afValues[TEXFRAME_DVDY];
                rowW += frame.m_afValues[TEXFRAME_DWDY];
            }
            else
            {
                rowFixedU += static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_DUDY));
                rowFixedV += static_cast<uint32_t>(Vorb_TexFrameFixed(frame, TEXFRAME_DVDY));
            }
        }

        const Vorb_Bitmap* bitmap;
        Vorb_Texture* texture;
        const Vorb_Polygon_TextureFrame& frame;
        bool perspective;
        Vorb_TexSource source;
        // Spans are kept here until a batch is full; the texels they read are set by Start.
        typename Render::PerspectiveSpans perspectiveSpans;
        float rowU = 0.0f;
        float rowV = 0.0f;
        float rowW = 0.0f;
        uint32_t rowFixedU = 0;
        uint32_t rowFixedV = 0;
        unsigned char* p = nullptr;
    };
};

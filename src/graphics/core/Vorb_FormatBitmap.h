#pragma once

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/lines/Vorb_LineEntry.h"
#include "graphics/polygons/Vorb_PolygonEntry.h"
#include "graphics/rotated/Vorb_RotBlitEntry.h"
#include "graphics/scaled/Vorb_StretchBlitEntry.h"
#include "zt/Zt_Memory.h"

#include <cstddef>

// Common base of the pixel-format classes. Format is the format's rule set; it gives at least kType (the
// type code) and, for whole-byte layouts, kBytesPerPixel. The base owns or borrows the pixel memory and
// sends every scaled, rotated, line, dot and polygon operation to the rasteriser families, each of which is
// written once and instantiated per Format. A format class adds its pixel rules, clear, fill, the unscaled
// blits and its colour conversions.
template <class Format> class Vorb_FormatBitmap : public Vorb_Bitmap
{
public:
    // Takes memory when given (freed on destruction unless external), otherwise asks the library.
    Vorb_FormatBitmap(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory)
        : Vorb_Bitmap(width, height, externalBuffer)
    {
        m_uiType = Format::kType;
        m_pkScreen = screen;
        if (memory != nullptr)
        {
            m_pvMemory = memory;
        }
        else if (Vorb* library = Library())
        {
            m_pvMemory = library->AllocBitmapBuffer(Format::kType, externalBuffer, width, height);
        }
        m_uiPitch = static_cast<unsigned>(Vorb::GetPitch(Format::kType, width));
    }

    ~Vorb_FormatBitmap() override
    {
        if (Vorb* library = Library())
        {
            library->FreeBitmapBuffer(m_pvMemory, m_bExternalBuffer);
        }
        else if (!m_bExternalBuffer)
        {
            Zt_Free(m_pvMemory);
        }
        m_pvMemory = nullptr;
    }

    void* Lock() override
    {
        m_bLocked = true;
        return m_pvMemory;
    }

    void Unlock(unsigned, unsigned, unsigned, unsigned) override { m_bLocked = false; }

    // Negative coordinates, possible only under the caller-clipped flag, address the start of the memory.
    unsigned char* PixelAddress(int x, int y) const
    {
        unsigned char* memory = static_cast<unsigned char*>(m_pvMemory);
        if (x < 0 || y < 0)
        {
            return memory;
        }
        return memory + static_cast<size_t>(y) * m_uiPitch + static_cast<size_t>(x) * Format::kBytesPerPixel;
    }

    void StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                     unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                     unsigned char alpha, unsigned key) override
    {
        Vorb_StretchBlitEntry<Format>::StretchBlit(this, src, srcWidth, srcHeight, srcX, srcY, dstWidth,
                                                   dstHeight, dstX, dstY, flags, alpha, key);
    }

    void StretchBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                          unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                          int dstY, unsigned flags, unsigned char alpha) override
    {
        Vorb_StretchBlitEntry<Format>::StretchBlitAlpha(this, src, mask, srcWidth, srcHeight, srcX, srcY,
                                                        dstWidth, dstHeight, dstX, dstY, flags, alpha);
    }

    void StretchBlitColor(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                          unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                          unsigned colour, unsigned flags, unsigned char alpha) override
    {
        Vorb_StretchBlitEntry<Format>::StretchBlitColor(this, src, srcWidth, srcHeight, srcX, srcY, dstWidth,
                                                        dstHeight, dstX, dstY, colour, flags, alpha);
    }

    void StretchBlit2Color(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                           unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                           unsigned colour1, unsigned colour2, unsigned flags, unsigned char alpha) override
    {
        Vorb_StretchBlitEntry<Format>::StretchBlit2Color(this, src, srcWidth, srcHeight, srcX, srcY, dstWidth,
                                                         dstHeight, dstX, dstY, colour1, colour2, flags,
                                                         alpha);
    }

    void RotBlit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, float dstX,
                 float dstY, float angle, unsigned flags, float scaleX, float scaleY, float pivotX,
                 float pivotY, unsigned char alpha, unsigned key) override
    {
        Vorb_RotBlitEntry<Format>::RotBlit(this, src, width, height, srcX, srcY, dstX, dstY, angle, flags,
                                           scaleX, scaleY, pivotX, pivotY, alpha, key);
    }

    void RotBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                      unsigned srcY, float dstX, float dstY, float angle, unsigned flags, float scaleX,
                      float scaleY, float pivotX, float pivotY, unsigned char alpha) override
    {
        Vorb_RotBlitEntry<Format>::RotBlitAlpha(this, src, mask, width, height, srcX, srcY, dstX, dstY, angle,
                                                flags, scaleX, scaleY, pivotX, pivotY, alpha);
    }

    void RotBlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                      float dstX, float dstY, unsigned colour, float angle, unsigned flags, float scaleX,
                      float scaleY, float pivotX, float pivotY, unsigned char alpha) override
    {
        Vorb_RotBlitEntry<Format>::RotBlitColor(this, src, width, height, srcX, srcY, dstX, dstY, colour,
                                                angle, flags, scaleX, scaleY, pivotX, pivotY, alpha);
    }

    void RotBlit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                       float dstX, float dstY, unsigned colour1, unsigned colour2, float angle,
                       unsigned flags, float scaleX, float scaleY, float pivotX, float pivotY,
                       unsigned char alpha) override
    {
        Vorb_RotBlitEntry<Format>::RotBlit2Color(this, src, width, height, srcX, srcY, dstX, dstY, colour1,
                                                 colour2, angle, flags, scaleX, scaleY, pivotX, pivotY,
                                                 alpha);
    }

    void DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                  float width1, float width2) override
    {
        // A second width of exactly 0 means a line of constant width; any other value tapers it.
        Vorb_LineEntry<Format>::DrawLine(this, from, to, colour, flags, width1,
                                         width2 == 0.0f ? width1 : width2);
    }

    void DrawDot(float x, float y, float radius, unsigned colour, unsigned flags) override
    {
        Vorb_LineEntry<Format>::DrawDot(this, x, y, radius, colour, flags);
    }

    void DrawPolygon(const Vorb_Coord2D* vertices, unsigned count, unsigned colour, unsigned flags) override
    {
        RenderPrimitivePoly(vertices, count, sizeof(Vorb_Coord2D), flags, colour);
    }

    void RenderPrimitivePoly(const void* vertices, unsigned count, unsigned stride, unsigned flags,
                             unsigned colour) override
    {
        Vorb_PolygonEntry<Format>::RenderPrimitivePoly(this, vertices, count, stride, flags, colour);
    }

protected:
    // One debug-font glyph with its top-left corner at (x, y), drawn only when it lies wholly inside the
    // clip rectangle: store(pixel address) for every set glyph byte. Returns the glyph width, also when
    // nothing was drawn, and 0 for a character without a glyph.
    template <class StoreFn> unsigned DrawDebugGlyph(unsigned char character, int x, int y, StoreFn store)
    {
        return ForDebugGlyphRows(character, x, y,
                                 [this, x, store](const unsigned char* glyph, long width, int py)
                                 {
                                     unsigned char* d = PixelAddress(x, py);
                                     for (long column = 0; column < width;
                                          ++column, d += Format::kBytesPerPixel)
                                     {
                                         if (glyph[column] != 0)
                                         {
                                             store(d);
                                         }
                                     }
                                 });
    }

    // The placement of a debug-font glyph for any pixel layout: row(glyph bytes of the row, glyph width,
    // destination y) for each row, only when the glyph lies wholly inside the clip rectangle. Returns the
    // glyph width, 0 for a character without a glyph.
    template <class RowFn> unsigned ForDebugGlyphRows(unsigned char character, int x, int y, RowFn row)
    {
        void* bits = nullptr;
        long width = 0;
        long height = 0;
        if (!DebugFont_GetChar(character, &bits, width, height))
        {
            return 0;
        }
        const long long left = x;
        const long long top = y;
        if (m_pvMemory != nullptr && left >= m_kClip.x1 && top >= m_kClip.y1 && left + width <= m_kClip.x2 &&
            top + height <= m_kClip.y2)
        {
            const unsigned char* glyph = static_cast<const unsigned char*>(bits);
            for (long r = 0; r < height; ++r, glyph += width)
            {
                row(glyph, width, y + static_cast<int>(r));
            }
        }
        return static_cast<unsigned>(width);
    }

    // True when test(row start) holds for some row of the pixels, stopping at the first; false without
    // memory.
    template <class RowFn> bool AnyRow(RowFn test) const
    {
        const unsigned char* row = static_cast<const unsigned char*>(m_pvMemory);
        if (row == nullptr)
        {
            return false;
        }
        for (unsigned y = 0; y < m_uiHeight; ++y, row += m_uiPitch)
        {
            if (test(row))
            {
                return true;
            }
        }
        return false;
    }

    Vorb* Library() const
    {
        if (m_pkScreen != nullptr && m_pkScreen->GetLibrary() != nullptr)
        {
            return m_pkScreen->GetLibrary();
        }
        return Vorb::GetInstance();
    }
};

#include "graphics/core/Vorb_BitmapA1.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "graphics/polygons/Vorb_PolygonEntry.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef Vorb_PixelA1_Access Px;

Vorb_OffsetA1 OffsetOf(const Vorb_Bitmap* bitmap, unsigned x, unsigned y)
{
    return Vorb_OffsetA1::At(bitmap->GetMemory(), bitmap->GetPitch(), x, y);
}

// op(destination offset, source address) along every row of the rectangle, the source in a whole-byte
// layout of Bytes per pixel.
template <unsigned Bytes, class Op>
void WalkBytes(const Vorb_BitmapA1* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, Op op)
{
    const unsigned char* s =
        Vorb_BlitWalk::Address(src, static_cast<int>(r.srcX), static_cast<int>(r.srcY), Bytes);
    for (unsigned row = 0; row < r.height; ++row, s += src->GetPitch())
    {
        Vorb_OffsetA1 d = dst->PixelOffset(r.dstX, r.dstY + static_cast<int>(row));
        const unsigned char* p = s;
        for (unsigned i = 0; i < r.width; ++i, d.Next(), p += Bytes)
        {
            op(d, p);
        }
    }
}

// op(destination offset, source offset) along every row, the source read as bits with its own pitch.
template <class Op>
void WalkBits(const Vorb_BitmapA1* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, Op op)
{
    for (unsigned row = 0; row < r.height; ++row)
    {
        Vorb_OffsetA1 d = dst->PixelOffset(r.dstX, r.dstY + static_cast<int>(row));
        Vorb_OffsetA1 s = OffsetOf(src, r.srcX, r.srcY + row);
        for (unsigned i = 0; i < r.width; ++i, d.Next(), s.Next())
        {
            op(d, s);
        }
    }
}

// A plain bit copy. A bitmap copied onto itself along the same rows to the right is walked from the right
// end, so that no source pixel is overwritten before it is read.
void CopyBits(const Vorb_BitmapA1* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r)
{
    const bool backwards = src == dst && r.dstY >= 0 && static_cast<unsigned>(r.dstY) == r.srcY &&
                           r.dstX > static_cast<int>(r.srcX);
    if (!backwards)
    {
        WalkBits(dst, src, r, [](Vorb_OffsetA1& d, const Vorb_OffsetA1& s) { d.Put(s.IsSet()); });
        return;
    }
    const unsigned last = r.width - 1;
    for (unsigned row = 0; row < r.height; ++row)
    {
        Vorb_OffsetA1 d = OffsetOf(dst, static_cast<unsigned>(r.dstX) + last, r.srcY + row);
        Vorb_OffsetA1 s = OffsetOf(src, r.srcX + last, r.srcY + row);
        for (unsigned i = 0;; d.Previous(), s.Previous())
        {
            d.Put(s.IsSet());
            // Stops on the first pixel: a step further could lead before the memory.
            if (++i == r.width)
            {
                break;
            }
        }
    }
}

// Sets or clears count pixels from bit position x of a row: only partial bytes at the ends are read and
// merged, the whole ones between are stored.
void FillBits(unsigned char* row, unsigned x, unsigned count, bool on)
{
    if (count == 0)
    {
        return;
    }
    const unsigned end = x + count;
    const unsigned headMask = 0xFFu >> (x & 7);
    const unsigned tailMask = (0xFF00u >> (end & 7)) & 0xFFu;
    auto apply = [on](unsigned char* p, unsigned mask)
    { *p = static_cast<unsigned char>(on ? (*p | mask) : (*p & ~mask)); };
    if ((x >> 3) == (end >> 3))
    {
        apply(row + (x >> 3), headMask & tailMask);
        return;
    }
    const unsigned whole = (x + 7) >> 3;
    if ((x & 7) != 0)
    {
        apply(row + (x >> 3), headMask);
    }
    std::memset(row + whole, on ? 0xFF : 0x00, (end >> 3) - whole);
    if ((end & 7) != 0)
    {
        apply(row + (end >> 3), tailMask);
    }
}

// The source types whose memory holds at least a bit for every pixel at its own pitch.
bool HasBitPerPixel(const Vorb_Bitmap* src)
{
    return Vorb_WholeBytesPerPixel(src->GetType()) != 0 || src->GetType() == VORB_TYPE_A1;
}

typedef Vorb_BlitTable::Call Call;

const Vorb_BitmapA1* Bits(const Call& c)
{
    return static_cast<const Vorb_BitmapA1*>(c.dst);
}

bool Keyed(const Call& c)
{
    return (c.flags & VORB_FLAG_COLORKEY) != 0;
}

// Only the full-strength blits draw.
const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     {
         const bool keyed = Keyed(c);
         const unsigned key = c.key;
         WalkBytes<4>(Bits(c), c.src, c.r,
                      [keyed, key](Vorb_OffsetA1& d, const unsigned char* p)
                      {
                          const uint32_t s = Vorb_PixelLayout<4>::Load(p);
                          if (!keyed || (s & 0x00FFFFFFu) != key)
                          {
                              d.Put(Px::IsBright(s));
                          }
                      });
     }},
    {VORB_TYPE_A1, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     {
         if (!Keyed(c))
         {
             CopyBits(Bits(c), c.src, c.r);
             return;
         }
         // Set source pixels always draw; clear ones draw only under a key other than 0.
         const bool drawClear = c.key != 0;
         WalkBits(Bits(c), c.src, c.r,
                  [drawClear](Vorb_OffsetA1& d, const Vorb_OffsetA1& s)
                  {
                      if (s.IsSet())
                      {
                          d.Set();
                      }
                      else if (drawClear)
                      {
                          d.Clear();
                      }
                  });
     }},
};
} // namespace

Vorb_BitmapA1::Vorb_BitmapA1(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                             void* memory)
    : Vorb_FormatBitmap<Vorb_PixelA1_Access>(screen, width, height, externalBuffer, memory)
{
}

Vorb_OffsetA1 Vorb_BitmapA1::PixelOffset(int x, int y) const
{
    if (x < 0 || y < 0)
    {
        return OffsetOf(this, 0, 0);
    }
    return OffsetOf(this, static_cast<unsigned>(x), static_cast<unsigned>(y));
}

void Vorb_BitmapA1::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                         int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    // Bits have no strength to blend by.
    if (alpha == 255)
    {
        Vorb_BlitTable::ClipAndRun(kBlits, this, src, nullptr, {width, height, srcX, srcY, dstX, dstY}, flags,
                                   alpha, key);
    }
}

void Vorb_BitmapA1::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                              unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                              unsigned char alpha)
{
    if (src == nullptr || mask == nullptr || src->GetType() != VORB_TYPE_RGB32 ||
        mask->GetType() != VORB_TYPE_A1 || alpha != 255)
    {
        return;
    }
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    if (!Vorb_BlitWalk::Clip(this, src, flags, r) || !Vorb_BlitWalk::Covers(mask, r))
    {
        return;
    }
    WalkBits(this, mask, r,
             [](Vorb_OffsetA1& d, const Vorb_OffsetA1& m)
             {
                 if (m.IsSet())
                 {
                     d.Set();
                 }
             });
}

void Vorb_BitmapA1::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                              int dstX, int dstY, unsigned colour, unsigned flags, unsigned char alpha)
{
    if (src == nullptr || !HasBitPerPixel(src))
    {
        return;
    }
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    if (alpha == 255 && colour == 0)
    {
        // Set source bits paint black; elsewhere the blend of weight 0 still sets the pixel.
        WalkBits(this, src, r, [](Vorb_OffsetA1& d, const Vorb_OffsetA1& s) { d.Put(!s.IsSet()); });
        return;
    }
    // Colour or blend: every pixel of the rectangle ends set.
    FillRect(r.width, r.height, r.dstX, r.dstY, 0xFFFFFFFFu, VORB_FLAG_CLIPPED);
}

void Vorb_BitmapA1::Clear(unsigned colour)
{
    if (m_pvMemory != nullptr)
    {
        std::memset(m_pvMemory, colour != 0 ? 0xFF : 0x00, static_cast<size_t>(m_uiPitch) * m_uiHeight);
    }
}

void Vorb_BitmapA1::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags)
{
    if (m_pvMemory == nullptr || ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y)))
    {
        return;
    }
    const unsigned a = colour >> 24;
    const bool opaque = a == 255 || (a == 0 && (flags & VORB_FLAG_REPLACE) != 0);
    // A blended value is never 0, so it sets the pixel.
    const bool on = !opaque || colour != 0;
    const unsigned left = x < 0 || y < 0 ? 0 : static_cast<unsigned>(x);
    const Vorb_OffsetA1 start = PixelOffset(x, y);
    unsigned char* row = start.byte - (left >> 3);
    // Rows of whole bytes that span the pitch lie back to back: one store for all of them.
    if (left == 0 && width == 8 * m_uiPitch)
    {
        std::memset(row, on ? 0xFF : 0x00, static_cast<size_t>(m_uiPitch) * height);
        return;
    }
    for (unsigned i = 0; i < height; ++i, row += m_uiPitch)
    {
        FillBits(row, left, width, on);
    }
}

unsigned Vorb_BitmapA1::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    return Px::IsBright(r, g, b) ? 1 : 0;
}

bool Vorb_BitmapA1::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    const unsigned char v = colour != 0 ? 255 : 0;
    r = v;
    g = v;
    b = v;
    return true;
}

unsigned Vorb_BitmapA1::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    const bool on = colour != 0;
    return ForDebugGlyphRows(character, x, y,
                             [this, x, on](const unsigned char* glyph, long width, int py)
                             {
                                 Vorb_OffsetA1 d = PixelOffset(x, py);
                                 for (long column = 0; column < width; ++column, d.Next())
                                 {
                                     if (glyph[column] != 0)
                                     {
                                         d.Put(on);
                                     }
                                 }
                             });
}

void Vorb_BitmapA1::RenderPrimitivePoly(const void* vertices, unsigned count, unsigned stride, unsigned flags,
                                        unsigned colour)
{
    Vorb_PolygonEntry<Vorb_PixelA1_Access>::RenderPrimitivePoly(this, vertices, count, stride, flags,
                                                                colour != 0 ? 1u : 0u);
}

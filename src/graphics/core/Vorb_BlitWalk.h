#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "zt/Zt_Memory.h"

#include <cstddef>
#include <cstdint>

// The rectangle of an unscaled blit: its size, where it starts in the source (and mask) and where it lands.
struct Vorb_BlitRect
{
    unsigned width;
    unsigned height;
    unsigned srcX;
    unsigned srcY;
    int dstX;
    int dstY;
};

// The walk shared by the unscaled operations of every pixel format: clipping, addressing, and the row by row
// loop over destination, source and mask, each stepping by its own pitch. A format supplies only what
// happens to a row or to a pixel, as a functor the compiler inlines, so no call is made per pixel.
struct Vorb_BlitWalk
{
    // Narrows the rectangle to the destination's clip rectangle and the source unless the caller has
    // clipped; false when nothing is left to draw, there is no source or either bitmap has no memory.
    static bool Clip(const Vorb_Bitmap* dst, const Vorb_Bitmap* src, unsigned flags, Vorb_BlitRect& r)
    {
        if (src == nullptr || dst->GetMemory() == nullptr || src->GetMemory() == nullptr)
        {
            return false;
        }
        if ((flags & VORB_FLAG_CLIPPED) == 0 &&
            !dst->ClipBlitrect(src, r.width, r.height, r.srcX, r.srcY, r.dstX, r.dstY))
        {
            return false;
        }
        return r.width != 0 && r.height != 0;
    }

    // Clip for an operation that reads any source as one byte a pixel along its own rows: only layouts of
    // whole bytes hold a byte for every pixel.
    static bool ClipBytes(const Vorb_Bitmap* dst, const Vorb_Bitmap* src, unsigned flags, Vorb_BlitRect& r)
    {
        return src != nullptr && Vorb_WholeBytesPerPixel(src->GetType()) != 0 && Clip(dst, src, flags, r);
    }

    // Pixel (x, y) of a whole-byte layout; a negative coordinate, possible only when the caller has
    // clipped, addresses the start of the memory.
    static unsigned char* Address(const Vorb_Bitmap* bitmap, int x, int y, unsigned bytesPerPixel)
    {
        unsigned char* memory = static_cast<unsigned char*>(bitmap->GetMemory());
        if (x < 0 || y < 0)
        {
            return memory;
        }
        return memory + static_cast<size_t>(y) * bitmap->GetPitch() + static_cast<size_t>(x) * bytesPerPixel;
    }

    // A mask is read at the source position; it must hold the whole rectangle there.
    static bool Covers(const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
    {
        return mask->GetMemory() != nullptr &&
               static_cast<unsigned long long>(r.srcX) + r.width <= mask->GetWidth() &&
               static_cast<unsigned long long>(r.srcY) + r.height <= mask->GetHeight();
    }

    // op(destination row, source row, width) for every row.
    template <class Dst, class Src, class RowOp>
    static void Rows(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, RowOp&& op)
    {
        unsigned char* d = Address(dst, r.dstX, r.dstY, Dst::kBytes);
        const unsigned char* s =
            Address(src, static_cast<int>(r.srcX), static_cast<int>(r.srcY), Src::kBytes);
        const size_t dstPitch = dst->GetPitch();
        const size_t srcPitch = src->GetPitch();
        for (unsigned row = 0; row < r.height; ++row, d += dstPitch, s += srcPitch)
        {
            op(d, s, r.width);
        }
    }

    // op(destination row, source row, mask row, width) for every row; nothing when the mask falls short.
    template <class Dst, class Src, class Mask, class RowOp>
    static void Rows(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r, RowOp&& op)
    {
        if (!Covers(mask, r))
        {
            return;
        }
        const unsigned char* m =
            Address(mask, static_cast<int>(r.srcX), static_cast<int>(r.srcY), Mask::kBytes);
        const size_t maskPitch = mask->GetPitch();
        Rows<Dst, Src>(dst, src, r,
                       [&](unsigned char* d, const unsigned char* s, unsigned width)
                       {
                           op(d, s, m, width);
                           m += maskPitch;
                       });
    }

    // The rows of an instruction-set kernel, where the running level has one: row(destination row, source
    // row, mask row, width) for every row. False when row is null, to let the caller draw another way.
    template <class Dst, class Src, class Mask, class RowFn>
    static bool KernelRows(RowFn row, Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                           const Vorb_BlitRect& r)
    {
        if (row == nullptr)
        {
            return false;
        }
        Rows<Dst, Src, Mask>(dst, src, mask, r, row);
        return true;
    }

    // As above without a mask, for a kernel that takes one more value: row(destination row, source row,
    // width, value).
    template <class Dst, class Src, class RowFn, class Value>
    static bool KernelRows(RowFn row, Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r,
                           Value value)
    {
        if (row == nullptr)
        {
            return false;
        }
        Rows<Dst, Src>(dst, src, r,
                       [row, value](unsigned char* d, const unsigned char* s, unsigned width)
                       { row(d, s, width, value); });
        return true;
    }

    // op(destination pixel address, source pixel) for every pixel.
    template <class Dst, class Src, class PixelOp>
    static void Pixels(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, PixelOp&& op)
    {
        Rows<Dst, Src>(dst, src, r,
                       [&](unsigned char* d, const unsigned char* s, unsigned width)
                       {
                           for (unsigned i = 0; i < width; ++i, d += Dst::kBytes, s += Src::kBytes)
                           {
                               op(d, Src::Load(s));
                           }
                       });
    }

    // op(destination pixel address, source pixel, mask pixel) for every pixel.
    template <class Dst, class Src, class Mask, class PixelOp>
    static void Pixels(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                       const Vorb_BlitRect& r, PixelOp&& op)
    {
        Rows<Dst, Src, Mask>(
            dst, src, mask, r,
            [&](unsigned char* d, const unsigned char* s, const unsigned char* m, unsigned width)
            {
                for (unsigned i = 0; i < width; ++i, d += Dst::kBytes, s += Src::kBytes, m += Mask::kBytes)
                {
                    op(d, Src::Load(s), Mask::Load(m));
                }
            });
    }

    // Whole rows of a copy within one layout. A bitmap copied onto itself may overlap within a row, where
    // only a move is defined. Rows that follow each other without a gap in both bitmaps are one block: a
    // copy per row would leave the library's large-copy path unused.
    template <class Layout>
    static void CopyRows(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r)
    {
        if (CopyBlock<Layout>(dst, src, r))
        {
            return;
        }
        Rows<Layout, Layout>(dst, src, r,
                             [](unsigned char* d, const unsigned char* s, unsigned width)
                             {
                                 const size_t bytes = static_cast<size_t>(width) * Layout::kBytes;
                                 const uintptr_t dp = reinterpret_cast<uintptr_t>(d);
                                 const uintptr_t sp = reinterpret_cast<uintptr_t>(s);
                                 if (dp < sp + bytes && sp < dp + bytes)
                                 {
                                     Zt_Memmove(d, s, bytes);
                                 }
                                 else
                                 {
                                     Zt_Memcpy(d, s, bytes);
                                 }
                             });
    }

    // CopyRows as one block; false where the rows have gaps, or where a block moved onto itself further on
    // would not read what the walk from the top row down reads (a row overwritten before it is copied).
    template <class Layout>
    static bool CopyBlock(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r)
    {
        const size_t row = static_cast<size_t>(r.width) * Layout::kBytes;
        if (dst->GetPitch() != row || src->GetPitch() != row || r.dstX < 0 || r.dstY < 0)
        {
            return false;
        }
        unsigned char* d = Address(dst, r.dstX, r.dstY, Layout::kBytes);
        const unsigned char* s =
            Address(src, static_cast<int>(r.srcX), static_cast<int>(r.srcY), Layout::kBytes);
        const size_t bytes = row * r.height;
        const uintptr_t dp = reinterpret_cast<uintptr_t>(d);
        const uintptr_t sp = reinterpret_cast<uintptr_t>(s);
        if (dp >= sp + bytes || sp >= dp + bytes)
        {
            Zt_Memcpy(d, s, bytes);
        }
        else if (dp <= sp)
        {
            Zt_Memmove(d, s, bytes);
        }
        else
        {
            return false;
        }
        return true;
    }

    // The plain blit of a format: with the key flag, pixels whose keyOf(s) equals the key are skipped; at
    // full strength full(s) is written, below it blend(d, s). The key and strength branches are taken once
    // per call, not per pixel.
    template <class Dst, class Src, class KeyFn, class FullFn, class BlendFn>
    static void Plain(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
                      unsigned char alpha, unsigned key, KeyFn keyOf, FullFn full, BlendFn blend)
    {
        if ((flags & VORB_FLAG_COLORKEY) != 0)
        {
            alpha == 255 ? PlainPixels<Dst, Src, true, true>(dst, src, r, key, keyOf, full, blend)
                         : PlainPixels<Dst, Src, true, false>(dst, src, r, key, keyOf, full, blend);
        }
        else
        {
            alpha == 255 ? PlainPixels<Dst, Src, false, true>(dst, src, r, key, keyOf, full, blend)
                         : PlainPixels<Dst, Src, false, false>(dst, src, r, key, keyOf, full, blend);
        }
    }

    // op(destination row, width) over a rectangle of the destination alone (fills).
    template <class Dst, class RowOp>
    static void FillRows(Vorb_Bitmap* dst, unsigned width, unsigned height, int x, int y, RowOp&& op)
    {
        if (dst->GetMemory() == nullptr)
        {
            return;
        }
        unsigned char* d = Address(dst, x, y, Dst::kBytes);
        const size_t pitch = dst->GetPitch();
        for (unsigned row = 0; row < height; ++row, d += pitch)
        {
            op(d, width);
        }
    }

    // A fill of one colour: opaque, or alpha 0 under the replace flag, it is written by fill(row, width); any
    // other alpha blends it in by blend(row, width, alpha), alpha 0 too where blendsClear (such a blend still
    // changes the pixels).
    template <class Dst, class FillFn, class BlendFn>
    static void Fill(Vorb_Bitmap* dst, unsigned width, unsigned height, int x, int y, uint32_t colour,
                     unsigned flags, bool blendsClear, FillFn&& fill, BlendFn&& blend)
    {
        const unsigned a = colour >> 24;
        if (a == 255 || (a == 0 && (flags & VORB_FLAG_REPLACE) != 0))
        {
            FillRows<Dst>(dst, width, height, x, y, fill);
        }
        else if (a != 0 || blendsClear)
        {
            FillRows<Dst>(dst, width, height, x, y,
                          [a, &blend](unsigned char* d, unsigned n) { blend(d, n, a); });
        }
    }

private:
    template <class Dst, class Src, bool Keyed, bool Full, class KeyFn, class FullFn, class BlendFn>
    static void PlainPixels(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned key,
                            KeyFn keyOf, FullFn full, BlendFn blend)
    {
        Pixels<Dst, Src>(dst, src, r,
                         [key, keyOf, full, blend](unsigned char* d, typename Src::Pixel_t s)
                         {
                             if (Keyed && keyOf(s) == key)
                             {
                                 return;
                             }
                             Dst::Store(d, Full ? full(s) : blend(Dst::Load(d), s));
                         });
    }
};

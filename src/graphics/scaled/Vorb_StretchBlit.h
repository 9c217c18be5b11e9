#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/scaled/Vorb_SamplePixels.h"
#include "graphics/scaled/Vorb_StretchBlitParam.h"

#include <cstddef>
#include <cstdint>

// The walk shared by every scaled blit: from a finished set-up it visits each destination pixel of the
// clipped rectangle once, row by row, with the source pointer moved by the change of the 16.16 position's
// integer part. A family supplies only what happens at one pixel, as an inlined functor.
struct Vorb_StretchWalk
{
    // Where the walk reads: the source rectangle's last column and row bound the filter's neighbours.
    struct Source
    {
        const Vorb_Bitmap* bitmap;
        unsigned bytes;
        int lastColumn;
        int lastRow;
    };

    // True when every sample of the set-up lies inside the bitmap. The set-up keeps them there; this holds
    // the walk to it whatever single-precision rounding did to a clipped start.
    static bool Inside(const Vorb_Bitmap* bitmap, const Vorb_StretchSetup& s, int lastColumn, int lastRow)
    {
        const int64_t lastX =
            static_cast<int64_t>(s.srcXStart) + static_cast<int64_t>(s.columns - 1) * s.stepX;
        const int64_t lastY = static_cast<int64_t>(s.srcYStart) + static_cast<int64_t>(s.rows - 1) * s.stepY;
        return bitmap != nullptr && bitmap->GetMemory() != nullptr && s.srcXStart >= 0 && s.srcYStart >= 0 &&
               s.stepX >= 0 && s.stepY >= 0 && (lastX >> 16) <= lastColumn && (lastY >> 16) <= lastRow &&
               lastColumn < static_cast<int64_t>(bitmap->GetWidth()) &&
               lastRow < static_cast<int64_t>(bitmap->GetHeight());
    }

    // Columns of a row whose sample lies left of the last column: their right neighbour exists.
    static int ColumnsBeforeLast(const Vorb_StretchSetup& s, int lastColumn)
    {
        const int64_t room = (static_cast<int64_t>(lastColumn) << 16) - s.srcXStart;
        if (room <= 0)
        {
            return 0;
        }
        if (s.stepX == 0)
        {
            return s.columns;
        }
        const int64_t n = (room + s.stepX - 1) / s.stepX;
        return n < s.columns ? static_cast<int>(n) : s.columns;
    }

    // op(destination pixel, source pixel, offset of the right neighbour, offset of the one below, fx8, fy8).
    // Nearest sampling passes no neighbours. Filtered, a sample on the rectangle's last column or row has
    // itself as neighbour there, so no read leaves the rectangle.
    template <unsigned DstBytes, bool Filtered, class PixelOp>
    static void Run(const Source& src, Vorb_Bitmap* dst, const Vorb_StretchSetup& s, PixelOp&& op)
    {
        if (dst->GetMemory() == nullptr || !Inside(src.bitmap, s, src.lastColumn, src.lastRow))
        {
            return;
        }
        const size_t srcPitch = src.bitmap->GetPitch();
        const size_t dstPitch = dst->GetPitch();
        const unsigned char* srcRow = static_cast<const unsigned char*>(src.bitmap->GetMemory()) +
                                      static_cast<size_t>(s.srcYStart >> 16) * srcPitch +
                                      static_cast<size_t>(s.srcXStart >> 16) * src.bytes;
        unsigned char* dstRow = static_cast<unsigned char*>(dst->GetMemory()) +
                                static_cast<size_t>(s.dstYStart >> 16) * dstPitch +
                                static_cast<size_t>(s.dstXStart >> 16) * DstBytes;
        const int inner = Filtered ? ColumnsBeforeLast(s, src.lastColumn) : s.columns;
        int y = s.srcYStart;
        for (int row = 0; row < s.rows; ++row, dstRow += dstPitch)
        {
            const unsigned fy = (static_cast<unsigned>(y) >> 8) & 0xFF;
            const size_t down = Filtered && (y >> 16) < src.lastRow ? srcPitch : 0;
            const unsigned char* p = srcRow;
            unsigned char* d = dstRow;
            int x = s.srcXStart;
            for (int column = 0; column < s.columns; ++column, d += DstBytes)
            {
                const size_t right = column < inner ? src.bytes : 0;
                op(d, p, right, down, (static_cast<unsigned>(x) >> 8) & 0xFF, fy);
                const int next = x + s.stepX;
                p += static_cast<ptrdiff_t>((next >> 16) - (x >> 16)) * src.bytes;
                x = next;
            }
            const int next = y + s.stepY;
            srcRow += static_cast<ptrdiff_t>((next >> 16) - (y >> 16)) * static_cast<ptrdiff_t>(srcPitch);
            y = next;
        }
    }
};

// The scaled blits between two layouts, each given as pixel type, pointer type and pixel access. The
// colour key is the bool template argument of each operation; an unkeyed instance ignores its key.
template <class SrcPixel, class SrcPtr, class SrcAccess, class DstPixel, class DstPtr, class DstAccess>
struct Vorb_StretchBlit
{
    typedef Vorb_SampleSource<SrcAccess> Src;
    typedef Vorb_SampleDest<DstAccess> Dst;

    // Same layout: the sample is written as it is or blended in the layout's own arithmetic.
    template <bool Key>
    static void StretchBlit_Int(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
                                unsigned char alpha, unsigned key)
    {
        Blit<Key, true>(src, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha, key);
    }

    // Another layout: the sample becomes a colour, is encoded for the destination and written or blended.
    template <bool Key>
    static void StretchBlit_RGB(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
                                unsigned char alpha, unsigned key)
    {
        Blit<Key, false>(src, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha, key);
    }

private:
    template <bool Key, bool SameLayout>
    static void Blit(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX, int srcY,
                     unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags, unsigned char alpha,
                     unsigned key)
    {
        Vorb_StretchSetup s;
        if (!Vorb_StretchBlitParam::CalcParams(src, nullptr, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX,
                                               dstY, flags, s))
        {
            return;
        }
        const Vorb_StretchWalk::Source source = {src, Src::kBytes, srcX + static_cast<int>(srcW) - 1,
                                                 srcY + static_cast<int>(srcH) - 1};
        const bool filtered = (flags & VORB_FLAG_BILINEAR) != 0 && srcW >= 2 && srcH >= 2;
        const bool full = alpha == 255;
        const uint32_t k = Vorb_SampleKey<Src, Dst>(key, filtered, full, SameLayout);
        if (filtered)
        {
            full ? Rows<Key, SameLayout, true, true>(source, dst, s, alpha, k)
                 : Rows<Key, SameLayout, true, false>(source, dst, s, alpha, k);
        }
        else
        {
            full ? Rows<Key, SameLayout, false, true>(source, dst, s, alpha, k)
                 : Rows<Key, SameLayout, false, false>(source, dst, s, alpha, k);
        }
    }

    template <bool Key, bool SameLayout, bool Filtered, bool Full>
    static void Rows(const Vorb_StretchWalk::Source& source, Vorb_Bitmap* dst, const Vorb_StretchSetup& s,
                     unsigned alpha, uint32_t k)
    {
        Vorb_StretchWalk::Run<Dst::kBytes, Filtered>(
            source, dst, s,
            [alpha, k](unsigned char* d, const unsigned char* p, size_t right, size_t down, unsigned fx,
                       unsigned fy)
            {
                uint32_t v;
                if (!Sample<Key, Filtered>(p, right, down, fx, fy, k, v))
                {
                    return;
                }
                Write<Key, SameLayout, Filtered, Full>(d, v, alpha);
            });
    }

    // The sample at p; false when the key leaves the pixel alone. Filtered, the key is tested on the top
    // left, bottom left and top right pixels; the bottom right one is then mixed in, or stood in for by the
    // top right one where the destination family says so.
    template <bool Key, bool Filtered>
    static bool Sample(const unsigned char* p, size_t right, size_t down, unsigned fx, unsigned fy,
                       uint32_t k, uint32_t& v)
    {
        const uint32_t p00 = Src::Read(p);
        if (!Filtered)
        {
            v = p00;
            return !Key || Src::KeyValue(p00) != k;
        }
        const uint32_t p01 = Src::Read(p + down);
        const uint32_t p10 = Src::Read(p + right);
        if (Key && (Src::KeyValue(p00) == k || Src::KeyValue(p01) == k || Src::KeyValue(p10) == k))
        {
            return false;
        }
        const uint32_t p11 = Key && !Dst::kAlphaFamily ? p10 : Src::Read(p + down + right);
        v = Src::Mix(p00, p10, p01, p11, fx, fy);
        return true;
    }

    template <bool Key, bool SameLayout, bool Filtered, bool Full>
    static void Write(unsigned char* d, uint32_t v, unsigned alpha)
    {
        if (SameLayout)
        {
            // The alpha family mixes a keyed filtered sample in even at full strength.
            if (Full && !(Key && Filtered && Dst::kAlphaFamily))
            {
                Dst::Store(d, static_cast<typename Dst::Pixel_t>(v));
            }
            else
            {
                Dst::Store(d, Dst::BlendOwn(Dst::Load(d), v, alpha));
            }
            return;
        }
        const typename Dst::Pixel_t c = Dst::Encode(Src::Colour(v, Filtered));
        Dst::Store(d, Full ? c : Dst::BlendColour(Dst::Load(d), c, alpha, Filtered, Key));
    }
};

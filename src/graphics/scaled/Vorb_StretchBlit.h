#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/scaled/Vorb_SamplePixels.h"
#include "graphics/scaled/Vorb_StretchBlitParam.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// The walk shared by every scaled blit: from a finished set-up it visits each destination pixel of the
// clipped rectangle once, row by row, with the source (and mask) pointer moved by the change of the 16.16
// position's integer part. A family supplies only what happens at one pixel, as an inlined functor.
struct Vorb_StretchWalk
{
    // A bitmap the walk reads, source or mask, and the bytes of one of its pixels. The source rectangle's
    // last column and row bound the filter's neighbours in both.
    struct Source
    {
        const Vorb_Bitmap* bitmap;
        unsigned bytes;
    };

    // One pixel being read: its address and the offsets of its right and lower neighbours, 0 where the
    // neighbour would lie outside the source rectangle.
    struct Texel
    {
        const unsigned char* p;
        size_t right;
        size_t down;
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

    // op(destination pixel, source texel, mask texel, fx8, fy8) over the set-up's rectangle; lastColumn and
    // lastRow close the source rectangle. Nearest sampling passes no neighbours; filtered, a sample on the
    // rectangle's last column or row has itself as neighbour there, so no read leaves the rectangle. The
    // mask texel is that of mask at the source position, or unused without a mask.
    template <unsigned DstBytes, unsigned SrcBytes, unsigned MaskBytes, bool Filtered, bool Masked,
              class PixelOp>
    static void Run(const Source& src, const Source& mask, Vorb_Bitmap* dst, const Vorb_StretchSetup& s,
                    int lastColumn, int lastRow, PixelOp&& op)
    {
        // Held in locals: a pixel store could alias the set-up for all the compiler knows.
        const int columns = s.columns;
        const int stepX = s.stepX;
        const int startX = s.srcXStart;
        const int inner = Filtered ? ColumnsBeforeLast(s, lastColumn) : columns;
        EachRow<DstBytes, Masked>(src, mask, dst, s, lastColumn, lastRow,
                                  [&](unsigned char* dstRow, const Texel& srcRow, const Texel& maskRow, int y)
                                  {
                                      const unsigned fy = (static_cast<unsigned>(y) >> 8) & 0xFF;
                                      const bool below = Filtered && (y >> 16) < lastRow;
                                      Texel t = {srcRow.p, 0, below ? srcRow.down : 0};
                                      Texel m = {maskRow.p, 0, below ? maskRow.down : 0};
                                      unsigned char* d = dstRow;
                                      int x = startX;
                                      // Columns up to inner have a right neighbour; the walk takes them
                                      // first, then the rest.
                                      for (int part = 0; part < (Filtered ? 2 : 1); ++part)
                                      {
                                          const int end = part == 0 ? inner : columns;
                                          t.right = part == 0 ? SrcBytes : 0;
                                          m.right = part == 0 ? MaskBytes : 0;
                                          for (int column = part == 0 ? 0 : inner; column < end;
                                               ++column, d += DstBytes)
                                          {
                                              // The pointers move by the change of the integer part since the
                                              // row's first column.
                                              const ptrdiff_t moved = (x >> 16) - (startX >> 16);
                                              t.p = srcRow.p + moved * static_cast<ptrdiff_t>(SrcBytes);
                                              if (Masked)
                                              {
                                                  m.p = maskRow.p + moved * static_cast<ptrdiff_t>(MaskBytes);
                                              }
                                              op(d, t, m, (static_cast<unsigned>(x) >> 8) & 0xFF, fy);
                                              x += stepX;
                                          }
                                      }
                                  });
    }

    // The same rectangle as Run for 4-byte pixels without a mask, a whole destination row at a time through
    // row: the positions of a row are handed over as they stand, row does the pixels.
    static void RunRows(const Source& src, Vorb_Bitmap* dst, const Vorb_StretchSetup& s, int lastColumn,
                        int lastRow, bool filtered, Vorb_ARGB32Rows::StretchRow_t row, unsigned alpha,
                        uint32_t keep)
    {
        // Rows that follow each other sample a source row again while the step down stays below two rows.
        Vorb_ARGB32Rows::StretchRowCache cache;
        Vorb_ARGB32Rows::StretchRowPlace place = {
            static_cast<uint32_t>(s.srcXStart) & 0xFFFFu,
            static_cast<uint32_t>(s.stepX),
            static_cast<unsigned>(filtered ? ColumnsBeforeLast(s, lastColumn) : s.columns),
            0,
            0,
            keep,
            filtered && s.stepY < 0x20000 ? &cache : nullptr};
        const unsigned columns = static_cast<unsigned>(s.columns);
        EachRow<4, false>(src, src, dst, s, lastColumn, lastRow,
                          [&](unsigned char* dstRow, const Texel& srcRow, const Texel&, int y)
                          {
                              place.fy = (static_cast<unsigned>(y) >> 8) & 0xFF;
                              place.down = filtered && (y >> 16) < lastRow ? srcRow.down : 0;
                              row(dstRow, srcRow.p, place, columns, alpha);
                          });
    }

    // The samples of a 1-byte source, nearest or filtered as Run takes them, a whole destination row at a
    // time: each row's samples made into a line of weights with which row mixes colour into the pixels, as
    // an unscaled A8-masked blit.
    static void RunSampledWeights(const Source& src, Vorb_Bitmap* dst, const Vorb_StretchSetup& s,
                                  int lastColumn, int lastRow, bool filtered, Vorb_ARGB32Rows::MixA8Row_t row,
                                  uint32_t colour)
    {
        const unsigned columns = static_cast<unsigned>(s.columns);
        const unsigned inner = static_cast<unsigned>(filtered ? ColumnsBeforeLast(s, lastColumn) : s.columns);
        const uint32_t first = static_cast<uint32_t>(s.srcXStart) & 0xFFFFu;
        const uint32_t step = static_cast<uint32_t>(s.stepX);
        std::vector<unsigned char> samples(columns);
        std::vector<uint32_t> colours(columns, colour);
        const unsigned char* colourRow = reinterpret_cast<const unsigned char*>(colours.data());
        // One walk per sampling, so that neither row loop tests which it is.
        const auto rows = [&](auto sample)
        {
            EachRow<4, false>(src, src, dst, s, lastColumn, lastRow,
                              [&](unsigned char* dstRow, const Texel& srcRow, const Texel&, int y)
                              {
                                  sample(samples.data(), srcRow, y);
                                  row(dstRow, colourRow, samples.data(), columns);
                              });
        };
        if (!filtered)
        {
            rows(
                [&](unsigned char* line, const Texel& srcRow, int)
                {
                    uint32_t x = first;
                    for (unsigned i = 0; i < columns; ++i, x += step)
                    {
                        line[i] = srcRow.p[x >> 16];
                    }
                });
            return;
        }
        rows(
            [&](unsigned char* line, const Texel& srcRow, int y)
            {
                const unsigned fy = (static_cast<unsigned>(y) >> 8) & 0xFF;
                const size_t down = (y >> 16) < lastRow ? srcRow.down : 0;
                uint32_t x = first;
                for (unsigned i = 0; i < columns; ++i, x += step)
                {
                    const unsigned char* t = srcRow.p + (x >> 16);
                    const size_t right = i < inner ? 1 : 0;
                    line[i] = static_cast<unsigned char>(Vorb_PixelA8_Access::MixBilinear(
                        t[0], t[right], t[down], t[down + right], (x >> 8) & 0xFF, fy));
                }
            });
    }

    // The four specialised loops of a blit: make(filtered, full) gives the pixel operation of one, with both
    // as std::integral_constant, so that neither is tested per pixel.
    template <unsigned DstBytes, unsigned SrcBytes, unsigned MaskBytes, bool Masked, class MakeOp>
    static void FourLoops(const Source& src, const Source& mask, Vorb_Bitmap* dst, const Vorb_StretchSetup& s,
                          int lastColumn, int lastRow, bool filtered, bool full, MakeOp&& make)
    {
        typedef std::true_type T;
        typedef std::false_type F;
        if (filtered)
        {
            full ? Run<DstBytes, SrcBytes, MaskBytes, true, Masked>(src, mask, dst, s, lastColumn, lastRow,
                                                                    make(T(), T()))
                 : Run<DstBytes, SrcBytes, MaskBytes, true, Masked>(src, mask, dst, s, lastColumn, lastRow,
                                                                    make(T(), F()));
        }
        else
        {
            full ? Run<DstBytes, SrcBytes, MaskBytes, false, Masked>(src, mask, dst, s, lastColumn, lastRow,
                                                                     make(F(), T()))
                 : Run<DstBytes, SrcBytes, MaskBytes, false, Masked>(src, mask, dst, s, lastColumn, lastRow,
                                                                     make(F(), F()));
        }
    }

private:
    // rowOp(destination row, source row, mask row, y) for each row of the rectangle, the rows' texels at the
    // row's first sample with down holding the pitch; nothing when a sample would leave a bitmap.
    template <unsigned DstBytes, bool Masked, class RowOp>
    static void EachRow(const Source& src, const Source& mask, Vorb_Bitmap* dst, const Vorb_StretchSetup& s,
                        int lastColumn, int lastRow, RowOp&& rowOp)
    {
        if (dst->GetMemory() == nullptr || !Inside(src.bitmap, s, lastColumn, lastRow) ||
            (Masked && !Inside(mask.bitmap, s, lastColumn, lastRow)))
        {
            return;
        }
        const Texel none = {nullptr, 0, 0};
        Texel srcRow = Start(src, s);
        Texel maskRow = Masked ? Start(mask, s) : none;
        const size_t dstPitch = dst->GetPitch();
        unsigned char* dstRow = static_cast<unsigned char*>(dst->GetMemory()) +
                                static_cast<size_t>(s.dstYStart >> 16) * dstPitch +
                                static_cast<size_t>(s.dstXStart >> 16) * DstBytes;
        const int rows = s.rows;
        const int stepY = s.stepY;
        int y = s.srcYStart;
        for (int row = 0; row < rows; ++row, dstRow += dstPitch)
        {
            rowOp(dstRow, static_cast<const Texel&>(srcRow), static_cast<const Texel&>(maskRow), y);
            const int next = y + stepY;
            const ptrdiff_t moved = (next >> 16) - (y >> 16);
            srcRow.p += moved * static_cast<ptrdiff_t>(srcRow.down);
            if (Masked)
            {
                maskRow.p += moved * static_cast<ptrdiff_t>(maskRow.down);
            }
            y = next;
        }
    }

    // The first sample's address; down holds the pitch.
    static Texel Start(const Source& b, const Vorb_StretchSetup& s)
    {
        const size_t pitch = b.bitmap->GetPitch();
        const Texel t = {static_cast<const unsigned char*>(b.bitmap->GetMemory()) +
                             static_cast<size_t>(s.srcYStart >> 16) * pitch +
                             static_cast<size_t>(s.srcXStart >> 16) * b.bytes,
                         0, pitch};
        return t;
    }
};

// What every family does before its walk: the set-up, the filter choice and the source rectangle's bounds.
struct Vorb_StretchFrame
{
    Vorb_StretchSetup setup;
    bool filtered;
    int lastColumn;
    int lastRow;

    bool Begin(const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_Bitmap* dst, unsigned srcW,
               unsigned srcH, int srcX, int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY,
               unsigned flags)
    {
        if (src == nullptr || dst == nullptr ||
            !Vorb_StretchBlitParam::CalcParams(src, mask, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY,
                                               flags, setup))
        {
            return false;
        }
        filtered = (flags & VORB_FLAG_BILINEAR) != 0 && srcW >= 2 && srcH >= 2;
        lastColumn = srcX + static_cast<int>(srcW) - 1;
        lastRow = srcY + static_cast<int>(srcH) - 1;
        return true;
    }
};

// The scaled blits between two layouts, each given as pixel type, pointer type and pixel access. The
// colour key is the bool template argument of the plain operations; an unkeyed instance ignores its key.
template <class SrcPixel, class SrcPtr, class SrcAccess, class DstPixel, class DstPtr, class DstAccess>
struct Vorb_StretchBlit
{
    typedef Vorb_SampleSource<SrcAccess> Src;
    typedef Vorb_SampleDest<DstAccess> Dst;
    typedef typename Dst::Pixel_t Out_t;

    // Same layout: the sample is written as it is or blended in the layout's own arithmetic.
    template <bool Key>
    static void StretchBlit_Int(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
                                unsigned char alpha, unsigned key)
    {
        Plain<Key, true>(src, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha, key);
    }

    // Another layout: the sample becomes a colour, is encoded for the destination and written or blended.
    template <bool Key>
    static void StretchBlit_RGB(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
                                unsigned char alpha, unsigned key)
    {
        Plain<Key, false>(src, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha, key);
    }

    // The source as coverage of one device colour of the destination, scaled by the global alpha with
    // rounding. Every pixel of the rectangle is rewritten, also at coverage 0. Only the filtered blit at
    // full strength into a layout with alpha lets the colour's own alpha scale the coverage.
    static void StretchBlit_IntCol(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                   int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY,
                                   unsigned colour, unsigned flags, unsigned char alpha)
    {
        typedef Vorb_SampleCoverage<SrcAccess> Cov;
        Vorb_StretchFrame f;
        if (!f.Begin(src, nullptr, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags))
        {
            return;
        }
        const Vorb_StretchWalk::Source source = {src, Cov::kBytes};
        const unsigned a = alpha;
        // Only the bits of the destination's own layout belong to a device colour.
        const Out_t c0 = static_cast<Out_t>(colour);
        if (CoverageRows(source, dst, f, static_cast<uint32_t>(c0), a))
        {
            return;
        }
        Vorb_StretchWalk::FourLoops<Dst::kBytes, Cov::kBytes, 1, false>(
            source, source, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, a == 255,
            [c0, a](auto filtered, auto full)
            {
                const Out_t colour = c0;
                return [colour, a](unsigned char* d, const Vorb_StretchWalk::Texel& t,
                                   const Vorb_StretchWalk::Texel&, unsigned fx, unsigned fy)
                {
                    const unsigned c = Cov::Weight(Coverage<Cov, decltype(filtered)::value>(t, fx, fy));
                    if (decltype(filtered)::value && decltype(full)::value)
                    {
                        Dst::Store(d, Dst::WeightedSrcAlpha(Dst::Load(d), colour, c));
                    }
                    else
                    {
                        const unsigned w = decltype(full)::value ? c : Vorb_ScaleRounded(c, a);
                        Dst::Store(d, Dst::Weighted(Dst::Load(d), colour, w));
                    }
                };
            });
    }

    // Every source byte read by the two-colour rule: by its class nothing, the first colour at its own
    // level, the second colour, or the two mixed by the level. Bytes 0 and 1 are never drawn; the weight is
    // scaled by the global alpha without rounding. Only whole-byte sources reach it.
    static void StretchBlit_Int2Col(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH,
                                    int srcX, int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY,
                                    unsigned colour1, unsigned colour2, unsigned flags, unsigned char alpha)
    {
        Vorb_StretchFrame f;
        if (src == nullptr || Vorb_WholeBytesPerPixel(src->GetType()) != 1 ||
            !f.Begin(src, nullptr, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags))
        {
            return;
        }
        const Vorb_StretchWalk::Source source = {src, 1};
        const unsigned a = alpha;
        const Out_t c1 = static_cast<Out_t>(colour1);
        const Out_t c2 = static_cast<Out_t>(colour2);
        const unsigned fullWeight = a == 255 ? 255 : Vorb_ScaleTruncated(255, a);
        Vorb_StretchWalk::FourLoops<Dst::kBytes, 1, 1, false>(
            source, source, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, a == 255,
            [=](auto filtered, auto full)
            {
                return [=](unsigned char* d, const Vorb_StretchWalk::Texel& t, const Vorb_StretchWalk::Texel&,
                           unsigned fx, unsigned fy)
                {
                    const unsigned b00 = t.p[0];
                    uint32_t colour;
                    unsigned weight;
                    if (!decltype(filtered)::value)
                    {
                        if ((b00 & 0xFE) == 0 || ((b00 >> 1) & 3) == 0)
                        {
                            return;
                        }
                        const unsigned level = TwoColour(b00, c1, c2, colour);
                        weight = ((b00 >> 1) & 3) == 2
                                     ? (decltype(full)::value ? level : Vorb_ScaleTruncated(level, a))
                                     : fullWeight;
                    }
                    else
                    {
                        const unsigned b10 = t.p[t.right];
                        const unsigned b01 = t.p[t.down];
                        const unsigned b11 = t.p[t.down + t.right];
                        if (((b00 | b10 | b01 | b11) & 0xFE) == 0)
                        {
                            return;
                        }
                        uint32_t k00, k10, k01, k11;
                        const unsigned a00 = TwoColour(b00, c1, c2, k00);
                        const unsigned a10 = TwoColour(b10, c1, c2, k10);
                        const unsigned a01 = TwoColour(b01, c1, c2, k01);
                        const unsigned a11 = TwoColour(b11, c1, c2, k11);
                        colour = Vorb_SampleSource<DstAccess>::Mix(k00, k10, k01, k11, fx, fy);
                        const unsigned level = Vorb_PixelA8_Access::MixBilinear(a00, a10, a01, a11, fx, fy);
                        weight = decltype(full)::value ? level : Vorb_ScaleTruncated(level, a);
                    }
                    Dst::Store(d, Dst::Weighted(Dst::Load(d), colour, weight));
                };
            });
    }

private:
    // The alpha of a two-colour byte, and its colour in colour.
    static unsigned TwoColour(unsigned b, Out_t c1, Out_t c2, uint32_t& colour)
    {
        const unsigned level = (b | (b >> 5)) & 0xFF;
        switch ((b >> 1) & 3)
        {
        case 1:
            colour = Dst::Weighted(c1, c2, level);
            return 255;
        case 2:
            colour = c1;
            return level;
        case 3:
            colour = c2;
            return 255;
        default:
            colour = 0;
            return 0;
        }
    }

    // The coverage value at a texel, nearest or filtered.
    template <class Cov, bool Filtered>
    static unsigned Coverage(const Vorb_StretchWalk::Texel& t, unsigned fx, unsigned fy)
    {
        if (!Filtered)
        {
            return Cov::Read(t.p);
        }
        return Cov::Mix(Cov::Read(t.p), Cov::Read(t.p + t.right), Cov::Read(t.p + t.down),
                        Cov::Read(t.p + t.down + t.right), fx, fy);
    }

    template <bool Key, bool SameLayout>
    static void Plain(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX, int srcY,
                      unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags, unsigned char alpha,
                      unsigned key)
    {
        Vorb_StretchFrame f;
        if (!f.Begin(src, nullptr, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags))
        {
            return;
        }
        const Vorb_StretchWalk::Source source = {src, Src::kBytes};
        const unsigned a = alpha;
        if (!Key && RunRows<SameLayout>(source, dst, f, a))
        {
            return;
        }
        const uint32_t k = Vorb_SampleKey<Src, Dst>(key, f.filtered, a == 255, SameLayout);
        Vorb_StretchWalk::FourLoops<Dst::kBytes, Src::kBytes, 1, false>(
            source, source, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, a == 255,
            [a, k](auto filtered, auto full)
            {
                return [a, k](unsigned char* d, const Vorb_StretchWalk::Texel& t,
                              const Vorb_StretchWalk::Texel&, unsigned fx, unsigned fy)
                {
                    uint32_t v;
                    if (Sample<Key, decltype(filtered)::value>(t, fx, fy, k, v))
                    {
                        Write<Key, SameLayout, decltype(filtered)::value, decltype(full)::value>(d, v, a);
                    }
                };
            });
    }

    // A8 coverage onto ARGB32 at full strength, nearest, or filtered in an opaque colour: each row's samples
    // made into a line of weights, then the colour mixed in by the A8-masked row, whose MixLinear is the
    // pixel loop's. False where that row does not serve.
    static bool CoverageRows(const Vorb_StretchWalk::Source& source, Vorb_Bitmap* dst,
                             const Vorb_StretchFrame& f, uint32_t colour, unsigned alpha)
    {
        // Filtered at full strength the colour's own alpha scales the coverage; for an opaque colour that
        // mix is the row's.
        if (!std::is_same<SrcAccess, Vorb_PixelA8_Access>::value ||
            !std::is_same<DstAccess, Vorb_PixelARGB32_Access>::value || alpha != 255 ||
            (f.filtered && (colour >> 24) != 0xFF))
        {
            return false;
        }
        const Vorb_ARGB32Rows::MixA8Row_t row = Vorb_ARGB32Rows::MixA8Row();
        if (row == nullptr)
        {
            return false;
        }
        Vorb_StretchWalk::RunSampledWeights(source, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, row,
                                            colour);
        return true;
    }

    // The unkeyed same-layout ARGB32 blits, and RGB32 ones at full strength, through the level's rows; false
    // where no row serves.
    template <bool SameLayout>
    static bool RunRows(const Vorb_StretchWalk::Source& source, Vorb_Bitmap* dst, const Vorb_StretchFrame& f,
                        unsigned alpha)
    {
        const bool argb = std::is_same<SrcAccess, Vorb_PixelARGB32_Access>::value &&
                          std::is_same<DstAccess, Vorb_PixelARGB32_Access>::value;
        const bool rgb = std::is_same<SrcAccess, Vorb_PixelRGB32_Access>::value &&
                         std::is_same<DstAccess, Vorb_PixelRGB32_Access>::value;
        if (!SameLayout || !(argb || (rgb && alpha == 255)))
        {
            return false;
        }
        const Vorb_ARGB32Rows::StretchRow_t row = Vorb_ARGB32Rows::StretchRow(f.filtered, alpha == 255);
        if (row == nullptr)
        {
            return false;
        }
        Vorb_StretchWalk::RunRows(source, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, row, alpha,
                                  argb ? 0xFFFFFFFFu : 0x00FFFFFFu);
        return true;
    }

    // The sample at t; false when the key leaves the pixel alone. Filtered, the key is tested on the top
    // left, bottom left and top right pixels; the bottom right one is then mixed in, or stood in for by the
    // top right one where the destination family says so.
    template <bool Key, bool Filtered>
    static bool Sample(const Vorb_StretchWalk::Texel& t, unsigned fx, unsigned fy, uint32_t k, uint32_t& v)
    {
        const uint32_t p00 = Src::Read(t.p);
        if (!Filtered)
        {
            v = p00;
            return !Key || Src::KeyValue(p00) != k;
        }
        const uint32_t p01 = Src::Read(t.p + t.down);
        const uint32_t p10 = Src::Read(t.p + t.right);
        if (Key && (Src::KeyValue(p00) == k || Src::KeyValue(p01) == k || Src::KeyValue(p10) == k))
        {
            return false;
        }
        const uint32_t p11 = Key && !Dst::kAlphaFamily ? p10 : Src::Read(t.p + t.down + t.right);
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
                Dst::Store(d, static_cast<Out_t>(v));
            }
            else
            {
                Dst::Store(d, Dst::BlendOwn(Dst::Load(d), v, alpha));
            }
            return;
        }
        const Out_t c = Dst::Encode(Src::Colour(v, Filtered));
        Dst::Store(d, Full ? c : Dst::BlendColour(Dst::Load(d), c, alpha, Filtered, Key));
    }
};

// The scaled blits whose weight comes from a mask bitmap, read at the source's own position with its own
// pitch; source, destination and mask each given as pixel type, pointer type and pixel access. Every pixel
// of the rectangle is rewritten, also at weight 0.
template <class SrcPixel, class SrcPtr, class SrcAccess, class DstPixel, class DstPtr, class DstAccess,
          class MaskPixel, class MaskPtr, class MaskAccess>
struct Vorb_StretchBlitAlpha
{
    typedef Vorb_SampleSource<SrcAccess> Src;
    typedef Vorb_SampleDest<DstAccess> Dst;
    typedef Vorb_SampleCoverage<MaskAccess> Mask;

    // The source converted into the destination's layout; the mask times the global alpha truncated.
    static void StretchBlit_RGBAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned srcW,
                                     unsigned srcH, int srcX, int srcY, unsigned dstW, unsigned dstH,
                                     int dstX, int dstY, unsigned flags, unsigned char alpha)
    {
        Masked<false>(src, mask, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha);
    }

    // A source of the destination's layout, unconverted; the mask times the global alpha rounded.
    static void StretchBlit_IntAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned srcW,
                                     unsigned srcH, int srcX, int srcY, unsigned dstW, unsigned dstH,
                                     int dstX, int dstY, unsigned flags, unsigned char alpha)
    {
        Masked<true>(src, mask, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags, alpha);
    }

private:
    template <bool SameKind>
    static void Masked(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned srcW, unsigned srcH,
                       int srcX, int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY, unsigned flags,
                       unsigned char alpha)
    {
        Vorb_StretchFrame f;
        if (mask == nullptr ||
            !f.Begin(src, mask, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags))
        {
            return;
        }
        const Vorb_StretchWalk::Source source = {src, Src::kBytes};
        const Vorb_StretchWalk::Source weights = {mask, Mask::kBytes};
        const unsigned a = alpha;
        Vorb_StretchWalk::FourLoops<Dst::kBytes, Src::kBytes, Mask::kBytes, true>(
            source, weights, dst, f.setup, f.lastColumn, f.lastRow, f.filtered, a == 255,
            [a](auto filtered, auto full)
            {
                return [a](unsigned char* d, const Vorb_StretchWalk::Texel& t,
                           const Vorb_StretchWalk::Texel& m, unsigned fx, unsigned fy)
                {
                    constexpr bool F = decltype(filtered)::value;
                    uint32_t v = Src::Read(t.p);
                    unsigned c = Mask::Read(m.p);
                    if (F)
                    {
                        v = Src::Mix(v, Src::Read(t.p + t.right), Src::Read(t.p + t.down),
                                     Src::Read(t.p + t.down + t.right), fx, fy);
                        c = Mask::Mix(c, Mask::Read(m.p + m.right), Mask::Read(m.p + m.down),
                                      Mask::Read(m.p + m.down + m.right), fx, fy);
                    }
                    c = Mask::Weight(c);
                    const unsigned w = decltype(full)::value ? c
                                       : SameKind            ? Vorb_ScaleRounded(c, a)
                                                             : Vorb_ScaleTruncated(c, a);
                    const uint32_t s =
                        SameKind && Src::kBytes == Dst::kBytes ? v : Dst::Encode(Src::Colour(v, F));
                    Dst::Store(d, Dst::Weighted(Dst::Load(d), s, w));
                };
            });
    }
};

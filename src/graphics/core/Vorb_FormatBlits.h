#pragma once

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "graphics/rle/Vorb_RLEBlitTable.h"

#include <cstddef>
#include <cstdint>

// Pixel loops that several formats share, parameterised by the destination layout and the format's rules as
// inlined functors. The branch on the global alpha is taken once per call.
namespace Vorb_FormatBlits
{
inline bool IsRunLength(unsigned type)
{
    return Vorb_RLEBlitTable::IsRunLength(type);
}

// A run-length source is decoded by the destination's rules Px straight from the header its Lock hands out.
template <class Px>
void RunLength(Vorb_Bitmap* dst, Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned char alpha,
               bool perPixelAlpha)
{
    Vorb_RLEBlitTable::Blit(dst, src, r.width, r.height, r.srcX, r.srcY, r.dstX, r.dstY, alpha, perPixelAlpha,
                            1, 1);
}

// The start of every blit of a format that decodes run-length sources: the clip, then such a source drawn
// whole. True when a source of plain pixels is left for the caller to draw.
template <class Px>
bool ClipPlain(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned flags, unsigned char alpha, bool perPixelAlpha,
               Vorb_BlitRect& r)
{
    if (!Vorb_BlitWalk::Clip(dst, src, flags, r))
    {
        return false;
    }
    if (IsRunLength(src->GetType()))
    {
        RunLength<Px>(dst, src, r, alpha, perPixelAlpha);
        return false;
    }
    return true;
}

// Without a mask the source weighs its own pixels.
inline Vorb_Bitmap* MaskOrSource(Vorb_Bitmap* mask, Vorb_Bitmap* src)
{
    return mask != nullptr ? mask : src;
}

// Only the sources with alpha of their own stand for a missing mask.
inline Vorb_Bitmap* MaskOrOwnAlpha(Vorb_Bitmap* mask, Vorb_Bitmap* src)
{
    if (mask == nullptr && src != nullptr &&
        (src->GetType() == VORB_TYPE_ARGB32 || src->GetType() == VORB_TYPE_ARGB4444))
    {
        return src;
    }
    return mask;
}

// The plain blit of a format that decodes run-length sources: after ClipPlain, the row of the source type.
template <class Px, size_t N>
void RunPlain(const Vorb_BlitTable::Row (&rows)[N], Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_BlitRect r,
              unsigned flags, unsigned char alpha, unsigned key)
{
    if (ClipPlain<Px>(dst, src, flags, alpha, false, r))
    {
        Vorb_BlitTable::Run(rows, {dst, src, nullptr, r, flags, alpha, key});
    }
}

// The masked blit of such a format: a run-length source is drawn by its own alpha, any other by the row of
// its source and mask types; nothing without a mask.
template <class Px, size_t N>
void RunMasked(const Vorb_BlitTable::Row (&rows)[N], Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask,
               Vorb_BlitRect r, unsigned flags, unsigned char alpha)
{
    if (ClipPlain<Px>(dst, src, flags, alpha, true, r) && mask != nullptr)
    {
        Vorb_BlitTable::Run(rows, {dst, src, mask, r, flags, alpha, 0});
    }
}

// A copy of whole rows serves a source of the destination's own layout at full strength without flags.
inline bool IsRowCopy(unsigned flags, unsigned char alpha)
{
    return alpha == 255 && (flags & ~VORB_FLAG_CLIPPED) == 0;
}

// The plain blit of a source read by From: From::Full(s) at full strength, blend(d, s, alpha) below it, and
// with the key flag pixels whose From::Key(s) equals the key skipped.
template <class Dst, class From, class BlendFn>
void Plain(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
           unsigned char alpha, unsigned key, BlendFn blend)
{
    typedef typename From::Layout::Pixel_t S;
    Vorb_BlitWalk::Plain<Dst, typename From::Layout>(
        dst, src, r, flags, alpha, key, [](S s) { return From::Key(s); }, [](S s) { return From::Full(s); },
        [blend, alpha](typename Dst::Pixel_t d, S s) { return blend(d, s, alpha); });
}

// op(destination pixel address, source pixel, mask weight) for every pixel.
template <class Dst, class Src, class Mask, class Op>
void ByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r, Op op)
{
    typedef typename Mask::Layout MaskLayout;
    Vorb_BlitWalk::Pixels<Dst, Src, MaskLayout>(
        dst, src, mask, r,
        [op](unsigned char* d, typename Src::Pixel_t s, typename MaskLayout::Pixel_t m)
        { op(d, s, Mask::Weight(m)); });
}

// Every pixel becomes mix(d, s, w): w the mask weight at full strength, ⌊m·a/255⌉ below it.
template <class Dst, class Src, class Mask, class MixFn>
void Weighted(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
              unsigned alpha, MixFn mix)
{
    typedef typename Src::Pixel_t S;
    if (alpha == 255)
    {
        ByMask<Dst, Src, Mask>(dst, src, mask, r,
                               [mix](unsigned char* d, S s, unsigned m)
                               { Dst::Store(d, mix(Dst::Load(d), s, m)); });
    }
    else
    {
        ByMask<Dst, Src, Mask>(dst, src, mask, r,
                               [mix, alpha](unsigned char* d, S s, unsigned m)
                               { Dst::Store(d, mix(Dst::Load(d), s, Vorb_MulDiv255(m, alpha))); });
    }
}

// Weight 0 skips the pixel. At full strength weight 255 writes full(s) and other weights fullMix(d, s, m);
// below it the weight is (m·a) >> 8 and the mix partMix(d, s, w).
template <class Dst, class Src, class Mask, class FullFn, class FullMixFn, class PartMixFn>
void Stepped(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
             unsigned alpha, FullFn full, FullMixFn fullMix, PartMixFn partMix)
{
    typedef typename Src::Pixel_t S;
    if (alpha == 255)
    {
        ByMask<Dst, Src, Mask>(dst, src, mask, r,
                               [full, fullMix](unsigned char* d, S s, unsigned m)
                               {
                                   if (m == 255)
                                   {
                                       Dst::Store(d, full(s));
                                   }
                                   else if (m != 0)
                                   {
                                       Dst::Store(d, fullMix(Dst::Load(d), s, m));
                                   }
                               });
    }
    else
    {
        ByMask<Dst, Src, Mask>(dst, src, mask, r,
                               [partMix, alpha](unsigned char* d, S s, unsigned m)
                               {
                                   const unsigned w = (m * alpha) >> 8;
                                   if (w != 0)
                                   {
                                       Dst::Store(d, partMix(Dst::Load(d), s, w));
                                   }
                               });
    }
}

// One colour through a coverage source: at full strength coverage 255 writes full, other coverage
// mix(d, m); below it every pixel becomes mix(d, ⌊m·a/255⌉).
template <class Dst, class Src, class CoverageFn, class MixFn>
void Cover(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned alpha,
           typename Dst::Pixel_t full, CoverageFn coverage, MixFn mix)
{
    typedef typename Src::Pixel_t S;
    if (alpha == 255)
    {
        Vorb_BlitWalk::Pixels<Dst, Src>(dst, src, r,
                                        [full, coverage, mix](unsigned char* d, S s)
                                        {
                                            const unsigned m = coverage(s);
                                            Dst::Store(d, m == 255 ? full : mix(Dst::Load(d), m));
                                        });
    }
    else
    {
        Vorb_BlitWalk::Pixels<Dst, Src>(
            dst, src, r,
            [coverage, mix, alpha](unsigned char* d, S s)
            { Dst::Store(d, mix(Dst::Load(d), Vorb_MulDiv255(coverage(s), alpha))); });
    }
}

// The source dispatch of a one-colour blit: an A8 source at full strength goes to the row level fastA8()
// first, which may decline; then an A8, A5_2 or ARGB32 source is drawn by cover(reader) with its mask
// reader. False for any other source, left to the caller.
template <class FastFn, class CoverFn>
bool CoverBySource(const Vorb_Bitmap* src, unsigned alpha, FastFn fastA8, CoverFn cover)
{
    const unsigned type = src->GetType();
    if (type == VORB_TYPE_A8 && alpha == 255 && fastA8())
    {
        return true;
    }
    return Vorb_WithMaskReader(type, cover);
}

// Two colours by the class of each source byte, read as two-colour bytes along the source's own rows.
// write(c) turns a 32-bit colour into a pixel, mix(d, c, w) moves a pixel towards one; the inner edge mixes
// colour 1 towards colour 2 first, with the alpha rule of the ARGB32 blits.
template <class Dst, class WriteFn, class MixFn>
void TwoColour(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour1,
               uint32_t colour2, unsigned alpha, WriteFn write, MixFn mix)
{
    typedef Vorb_ReadA5_2 A5;
    const typename Dst::Pixel_t full1 = write(colour1);
    const typename Dst::Pixel_t full2 = write(colour2);
    if (alpha == 255)
    {
        Vorb_BlitWalk::Pixels<Dst, A5::Layout>(
            dst, src, r,
            [=](unsigned char* d, uint8_t u)
            {
                const unsigned t = A5::Shade(u);
                switch (A5::Class(u))
                {
                case A5::kEdge:
                    Dst::Store(d, t == 255 ? full1 : mix(Dst::Load(d), colour1, t));
                    break;
                case A5::kInner:
                    Dst::Store(d, t == 255 ? full2 : write(VorbBlit_MixLinear(colour1, colour2, t)));
                    break;
                case A5::kFull:
                    Dst::Store(d, full2);
                    break;
                default:
                    break;
                }
            });
    }
    else
    {
        const unsigned inside = (alpha * 255u) >> 8;
        Vorb_BlitWalk::Pixels<Dst, A5::Layout>(
            dst, src, r,
            [=](unsigned char* d, uint8_t u)
            {
                const unsigned t = A5::Shade(u);
                switch (A5::Class(u))
                {
                case A5::kEdge:
                    Dst::Store(d, mix(Dst::Load(d), colour1, (t * alpha) >> 8));
                    break;
                case A5::kInner:
                {
                    const uint32_t c = t == 255 ? colour2 : VorbBlit_MixLinear(colour1, colour2, t);
                    Dst::Store(d, mix(Dst::Load(d), c, inside));
                    break;
                }
                case A5::kFull:
                    Dst::Store(d, mix(Dst::Load(d), colour2, inside));
                    break;
                default:
                    break;
                }
            });
    }
}

// The two-colour blit of a format: any source of whole bytes, after the clip unless the caller has clipped,
// drawn by TwoColour.
template <class Dst, class WriteFn, class MixFn>
void ClippedTwoColour(Vorb_Bitmap* dst, const Vorb_Bitmap* src, Vorb_BlitRect r, unsigned flags,
                      uint32_t colour1, uint32_t colour2, unsigned alpha, WriteFn write, MixFn mix)
{
    if (Vorb_BlitWalk::ClipBytes(dst, src, flags, r))
    {
        TwoColour<Dst>(dst, src, r, colour1, colour2, alpha, write, mix);
    }
}
} // namespace Vorb_FormatBlits

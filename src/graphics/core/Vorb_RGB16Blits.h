#pragma once

#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_RGB16Rows.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>
#include <cstring>

// How the 16-bit formats read the other formats' pixels: the full 8-bit colour (0x00RRGGBB) a blend uses,
// and the value compared with the colour key. The format's own value of a pixel is Px::Narrow(Colour(s)).
struct Vorb_RGB16FromRGB32
{
    typedef Vorb_PixelLayout<4> Layout;
    static uint32_t Colour(uint32_t s) { return s & 0x00FFFFFFu; }
    static unsigned Key(uint32_t s) { return s & 0x00FFFFFFu; }
};

struct Vorb_RGB16FromA8
{
    typedef Vorb_PixelLayout<1> Layout;
    static uint32_t Colour(uint8_t v) { return v * 0x010101u; }
    static unsigned Key(uint8_t v) { return v; }
};

// Grey of the level when inner, white when full, black otherwise. The key is never compared: with the key
// flag, outside and edge pixels are the transparent ones (Key 0 against key 0).
struct Vorb_RGB16FromA5_2
{
    typedef Vorb_PixelLayout<1> Layout;
    static uint32_t Colour(uint8_t u) { return Vorb_ReadA5_2::Level(u) * 0x010101u; }
    static unsigned Key(uint8_t u)
    {
        const unsigned c = Vorb_ReadA5_2::Class(u);
        return c == Vorb_ReadA5_2::kInner || c == Vorb_ReadA5_2::kFull ? 1 : 0;
    }
};

// 0xARGB nibbles; each colour nibble n stands for n·17, the alpha nibble is a weight of its own.
struct Vorb_RGB16FromARGB4444
{
    typedef Vorb_PixelLayout<2> Layout;
    static uint32_t Colour(uint16_t s)
    {
        return (((s >> 8) & 0xFu) * 0x11u << 16) | (((s >> 4) & 0xFu) * 0x11u << 8) | ((s & 0xFu) * 0x11u);
    }
    static unsigned Key(uint16_t s) { return s & 0x0FFFu; }
    static unsigned Alpha(uint16_t s) { return (s >> 12) * 0x11u; }
};

// The unscaled operations the two 16-bit formats share, written once over their pixel rules Px. Each
// format chooses by source type which of these it draws.
template <class Px> struct Vorb_RGB16Blits
{
    typedef typename Px::Layout Dst;
    typedef typename Px::Pixel_t Pixel_t;

    // Source converted by From; blends below full strength are Px::MixLinear with the global alpha.
    template <class From>
    static void Convert(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
                        unsigned char alpha, unsigned key)
    {
        typedef typename From::Layout Src;
        typedef typename Src::Pixel_t S;
        Vorb_BlitWalk::Plain<Dst, Src>(
            dst, src, r, flags, alpha, key, [](S s) { return From::Key(s); },
            [](S s) { return Px::Narrow(From::Colour(s)); },
            [alpha](Pixel_t d, S s) { return Px::MixLinear(d, Px::Narrow(From::Colour(s)), alpha); });
    }

    // A source of this format: whole rows at full strength without flags, else keyed by the pixel.
    static void Same(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
                     unsigned char alpha, unsigned key)
    {
        if (Vorb_FormatBlits::IsRowCopy(flags, alpha))
        {
            Vorb_BlitWalk::CopyRows<Dst>(dst, src, r);
            return;
        }
        Vorb_BlitWalk::Plain<Dst, Dst>(
            dst, src, r, flags, alpha, key & 0xFFFFu, [](Pixel_t s) { return unsigned(s); },
            [](Pixel_t s) { return s; },
            [alpha](Pixel_t d, Pixel_t s) { return Px::MixLinear(d, s, alpha); });
    }

    // Weight 0 leaves the pixel; at full strength 255 writes the narrowed colour and other weights blend the
    // full colour in; below it the weight (m·a) >> 8 mixes the narrowed colour in.
    template <class From, class Mask>
    static void Stepped(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                        const Vorb_BlitRect& r, unsigned alpha)
    {
        typedef typename From::Layout Src;
        typedef typename Src::Pixel_t S;
        Vorb_FormatBlits::Stepped<Dst, Src, Mask>(
            dst, src, mask, r, alpha, [](S s) { return Px::Narrow(From::Colour(s)); },
            [](Pixel_t d, S s, unsigned m) { return Px::Blend(d, From::Colour(s), m); },
            [](Pixel_t d, S s, unsigned w) { return Px::MixLinear(d, Px::Narrow(From::Colour(s)), w); });
    }

    // A source of this format under an 8-bit mask: every pixel mixed, by m at full strength and by ⌊m·a/255⌉
    // below it.
    static void OwnByA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                        const Vorb_BlitRect& r, unsigned alpha)
    {
        typedef Vorb_PixelLayout<1> MaskLayout;
        if (alpha == 255)
        {
            Vorb_BlitWalk::Pixels<Dst, Dst, MaskLayout>(dst, src, mask, r,
                                                        [](unsigned char* d, Pixel_t s, uint8_t m)
                                                        { Px::Store(d, Px::MixLinear(Px::Load(d), s, m)); });
        }
        else
        {
            Vorb_BlitWalk::Pixels<Dst, Dst, MaskLayout>(
                dst, src, mask, r,
                [alpha](unsigned char* d, Pixel_t s, uint8_t m)
                { Px::Store(d, Px::MixLinear(Px::Load(d), s, Vorb_MulDiv255(m, alpha))); });
        }
    }

    // Coverage c of each source pixel paints colour: at full strength 255 writes it narrowed and other
    // coverage blends it in; below it the weight is ⌊c·a/255⌉. Weight 0 leaves the pixel.
    template <class Src, class CoverageFn>
    static void Cover(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour,
                      unsigned alpha, CoverageFn coverage)
    {
        typedef typename Src::Pixel_t S;
        const Pixel_t full = Px::Narrow(colour);
        if (alpha == 255)
        {
            Vorb_BlitWalk::Pixels<Dst, Src>(dst, src, r,
                                            [colour, full, coverage](unsigned char* d, S s)
                                            {
                                                const unsigned c = coverage(s);
                                                if (c == 255)
                                                {
                                                    Px::Store(d, full);
                                                }
                                                else if (c != 0)
                                                {
                                                    Px::Store(d, Px::Blend(Px::Load(d), colour, c));
                                                }
                                            });
        }
        else
        {
            Vorb_BlitWalk::Pixels<Dst, Src>(dst, src, r,
                                            [colour, alpha, coverage](unsigned char* d, S s)
                                            {
                                                const unsigned w = Vorb_MulDiv255(coverage(s), alpha);
                                                if (w != 0)
                                                {
                                                    Px::Store(d, Px::Blend(Px::Load(d), colour, w));
                                                }
                                            });
        }
    }

    // Cover of an A8, A5_2 or ARGB32 source; false for any other.
    static bool CoverBySource(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r,
                              uint32_t colour, unsigned alpha)
    {
        return Vorb_FormatBlits::CoverBySource(
            src, alpha, [&] { return Vorb_RGB16Rows::CoverA8(dst, src, r, colour); },
            [&](auto reader)
            {
                typedef decltype(reader) Mask;
                Cover<typename Mask::Layout>(dst, src, r, colour, alpha, Mask::Weight);
            });
    }

    // A 32-bit source under an A8 mask or the alpha bytes of an ARGB32 one, by the rows of the current level
    // at full strength.
    template <class Mask>
    static void StepWord(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                         const Vorb_BlitRect& r, unsigned alpha)
    {
        const bool a8 = Mask::kType == VORB_TYPE_A8;
        if (alpha != 255 ||
            !(a8 ? Vorb_RGB16Rows::StepA8(dst, src, mask, r) : Vorb_RGB16Rows::StepARGB32(dst, src, mask, r)))
        {
            Stepped<Vorb_RGB16FromRGB32, Mask>(dst, src, mask, r, alpha);
        }
    }

    // The source's bytes as two-colour classes, after the clip: edges blend colour 1 in, inner pixels take
    // the mix of the two colours by their level, full ones colour 2; below full strength these blend in by
    // the alpha.
    static void TwoColour(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
                          uint32_t colour1, uint32_t colour2, unsigned alpha)
    {
        Vorb_FormatBlits::ClippedTwoColour<Dst>(dst, src, r, flags, colour1, colour2, alpha, Px::Narrow,
                                                [](Pixel_t d, uint32_t c, unsigned w)
                                                { return Px::Blend(d, c, w); });
    }

    // The whole bitmap in one colour: its rows lie end to end, so one run covers them.
    static void Clear(Vorb_Bitmap* dst, unsigned colour)
    {
        if (dst->GetMemory() != nullptr)
        {
            FillRow(static_cast<unsigned char*>(dst->GetMemory()), dst->GetWidth() * dst->GetHeight(),
                    static_cast<uint16_t>(colour));
        }
    }

    // A fill, clipped unless the caller has; below full alpha the rows of the current level blend, or the
    // pixel rules one by one.
    static void Fill(Vorb_Bitmap* dst, unsigned width, unsigned height, int x, int y, uint32_t colour,
                     unsigned flags)
    {
        if ((flags & VORB_FLAG_CLIPPED) == 0 && !dst->ClipFillrect(width, height, x, y))
        {
            return;
        }
        Vorb_BlitWalk::Fill<Dst>(dst, width, height, x, y, colour, flags, false, Filler(colour),
                                 [colour](unsigned char* d, unsigned n, unsigned a)
                                 {
                                     if (Vorb_RGB16Rows::BlendRow(Px::kType, d, n, colour, a))
                                     {
                                         return;
                                     }
                                     for (unsigned i = 0; i < n; ++i, d += 2)
                                     {
                                         Px::Store(d, Px::Blend(Px::Load(d), colour, a));
                                     }
                                 });
    }

    // The rows of an opaque fill of colour.
    static auto Filler(uint32_t colour)
    {
        const Pixel_t v = Px::Narrow(colour);
        return [v](unsigned char* d, unsigned n) { FillRow(d, n, v); };
    }

    // Two pixels per 32-bit store, the odd last one alone.
    static void FillRow(unsigned char* d, unsigned n, Pixel_t v)
    {
        const uint32_t pair = v | (uint32_t(v) << 16);
        unsigned i = 0;
        for (; i + 2 <= n; i += 2, d += 4)
        {
            std::memcpy(d, &pair, 4);
        }
        if (i < n)
        {
            Px::Store(d, v);
        }
    }
};

/*
 * Draws into 32-bit pixels whose top byte has no meaning to this format. Plain and masked blits
 * each hand a table to a shared runner, and its rows are matched by source type and, for masked
 * blits, mask type. The row functions mostly supply per-pixel arithmetic: the word stored at full
 * strength, the blend below it and the key value, while shared templates walk the rows.
 * Single-colour, two-colour and fill operations use no table and pass their mixes as callables.
 * Mixes meant to be opaque go through OpaqueMix or its row form, which must agree with each other.
 */
#include "graphics/core/Vorb_BitmapRGB32.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

#if defined(__SSE2__)
#include "graphics/core/Vorb_SimdLanes.h"
#endif

namespace
{
typedef Vorb_PixelRGB32_Access Px;
typedef Vorb_PixelLayout<4> Dst;
typedef Vorb_ReadA5_2 A5;

// Channels of d moved towards c by w/256 over a destination taken as opaque: the result is opaque.
uint32_t OpaqueMix(uint32_t d, uint32_t c, unsigned w)
{
    // The OR makes the top byte 255 whatever the mix left there, so the pixel counts as opaque
    // when a format with alpha later reads it as a source.
    return Vorb_PixelARGB32_Access::MixRGB8(d, c, w) | 0xFF000000u;
}

// OpaqueMix of a row towards one colour. d + ((c − d)·a >> 8) is ⌊(d·(256 − a) + c·a)/256⌋, and that sum
// stays below 65536, so each channel fits a 16-bit lane without a signed difference.
void OpaqueMixRow(unsigned char* row, unsigned n, uint32_t colour, unsigned a)
{
    // Needs a in 0 to 256, or the subtraction wraps. With a = 128 a channel at 100 moving towards
    // 200 becomes (100·128 + 200·128) >> 8 = 150; with a = 0 keep is 256 and the channel comes
    // back unchanged.
    const uint32_t keep = 256 - a;
    unsigned i = 0;
#if defined(__SSE2__)
    typedef Vorb_Sse2Lanes L;
    // The colour's share c·a is the same for the whole row, so it is worked out once per channel.
    // It is at most 255·256 = 65280, so the cast to 16 bits loses nothing.
    const uint64_t cb = static_cast<uint16_t>((colour & 0xFF) * a);
    const uint64_t cg = static_cast<uint16_t>(((colour >> 8) & 0xFF) * a);
    const uint64_t cr = static_cast<uint16_t>(((colour >> 16) & 0xFF) * a);
    const L::V keep16 = L::Set16(keep);
    // From the low end the lanes are blue, green, red and top byte, the order of a little-endian
    // pixel once its bytes are widened. The top lane adds 0 because the OR with opaque overrides
    // its result.
    const L::V add16 = L::Set64((cr << 32) | (cg << 16) | cb);
    const L::V opaque = L::Set32(0xFF000000u);
    const L::V zero = L::Zero();
    // Takes four pixels a step. The up to three left over fall to the scalar loop, which carries
    // on from the same i and row; without SSE2 that loop does the whole row.
    for (; i + 4 <= n; i += 4, row += 16)
    {
        const L::V d = L::Load(row);
        // Interleaving with zero widens two pixels to eight 16-bit lanes. The low half of each
        // product is the whole product, and the shift has to be unsigned because sums can exceed
        // 32767. Shifting only after both shares are added rounds once, as the scalar loop does.
        const L::V lo = L::Srli16<8>(L::Add16(L::Mullo16(L::Unpacklo8(d, zero), keep16), add16));
        const L::V hi = L::Srli16<8>(L::Add16(L::Mullo16(L::Unpackhi8(d, zero), keep16), add16));
        // Every lane is at most 255 after the shift, so the saturating pack alters no value.
        L::Store(row, L::Or(L::Packus16(lo, hi), opaque));
    }
#endif
    // Red and blue share one word: each sum stays below 65536, so blue in bits 0 to 15 cannot
    // carry into red in bits 16 to 31. Green is handled separately because its sum spreads over
    // bits 8 to 23.
    const uint32_t rb = (colour & 0x00FF00FFu) * a;
    const uint32_t g = (colour & 0x0000FF00u) * a;
    for (; i < n; ++i, row += 4)
    {
        const uint32_t d = Px::Load(row);
        // The masks after the shift drop the fraction bits that red leaves above blue and that
        // green leaves below itself.
        Px::Store(row, ((((d & 0x00FF00FFu) * keep + rb) >> 8) & 0x00FF00FFu) |
                           ((((d & 0x0000FF00u) * keep + g) >> 8) & 0x0000FF00u) | 0xFF000000u);
    }
}

uint32_t Grey(uint8_t v)
{
    // The multiplication copies the byte into three channels without carries: 0x80 becomes
    // 0x00808080.
    return v * 0x010101u;
}

// Grey of the level, white or black, top byte 0.
uint32_t ClassColour(uint8_t u)
{
    // Only the inner class takes its grey from the level; whatever is neither inner nor full comes
    // out black.
    switch (A5::Class(u))
    {
    case A5::kInner:
        return Grey(static_cast<uint8_t>(A5::Shade(u)));
    case A5::kFull:
        return 0x00FFFFFFu;
    default:
        return 0;
    }
}

// How the plain blit takes each source type: the word written at full strength, the blend below it and the
// value compared with the colour key.
struct FromWord
{
    typedef Vorb_PixelLayout<4> Layout;
    static uint32_t Full(uint32_t s) { return s; }
    static uint32_t Blend(uint32_t d, uint32_t s, unsigned a) { return Px::Blend(d, s, a); }
    // The top byte is left out, so a source pixel matches the key by colour alone, whatever alpha
    // it carries.
    static unsigned Key(uint32_t s) { return s & 0x00FFFFFFu; }
};

struct FromA8
{
    typedef Vorb_ReadA8::Layout Layout;
    static uint32_t Full(uint8_t v) { return Grey(v); }
    static uint32_t Blend(uint32_t d, uint8_t v, unsigned a) { return Px::Blend(d, Grey(v), a); }
    static unsigned Key(uint8_t v) { return v; }
};

struct FromRGB565
{
    typedef Vorb_ReadRGB565::Layout Layout;
    static uint32_t Full(uint16_t s) { return 0xFF000000u | Vorb_ReadRGB565::Widen(s); }
    static uint32_t Blend(uint32_t d, uint16_t s, unsigned a)
    {
        // The source goes in with a top byte of 255, whereas FromARGB4444 passes on the word just
        // as Widen returns it.
        return Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, Full(s), a);
    }
    // Compared before widening, so the key for such a source is a raw 16-bit pixel, not
    // 0x00RRGGBB.
    static unsigned Key(uint16_t s) { return s; }
};

struct FromA5_2
{
    typedef A5::Layout Layout;
    static uint32_t Full(uint8_t u) { return ClassColour(u); }
    static uint32_t Blend(uint32_t d, uint8_t u, unsigned a) { return Px::Blend(d, ClassColour(u), a); }
    static unsigned Key(uint8_t u) { return A5::Level(u); }
};

struct FromARGB4444
{
    typedef Vorb_ReadARGB4444::Layout Layout;
    static uint32_t Full(uint16_t s) { return 0xFF000000u | Vorb_ReadARGB4444::Widen(s); }
    static uint32_t Blend(uint32_t d, uint16_t s, unsigned a)
    {
        return Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, Vorb_ReadARGB4444::Widen(s), a);
    }
    // The top four bits are ignored: 0xF123 and 0x0123 both match the key 0x123.
    static unsigned Key(uint16_t s) { return s & 0x0FFFu; }
};

template <class From>
void BlitFrom(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
              unsigned char alpha, unsigned key)
{
    Vorb_FormatBlits::Plain<Dst, From>(dst, src, r, flags, alpha, key,
                                       [](uint32_t d, typename From::Layout::Pixel_t s, unsigned a)
                                       { return From::Blend(d, s, a); });
}

// A source coloured by toColour(s) under a mask read as A8 or ARGB4444: skipped at weight 0, written
// opaque at 255, else mixed towards it as over an opaque destination; below full strength blended by
// (m·a) >> 8 with partColour(s).
template <class Src, class Mask, class ColourFn, class PartFn>
void SteppedOpaque(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                   unsigned alpha, ColourFn toColour, PartFn partColour)
{
    typedef typename Src::Pixel_t S;
    // The three callables are, in order, the word stored at full weight, the mix for a partial
    // mask at full strength, and the blend below full strength. In the last case m = 128 with
    // alpha = 128 gives the weight (128·128) >> 8 = 64.
    Vorb_FormatBlits::Stepped<Dst, Src, Mask>(
        dst, src, mask, r, alpha, [toColour](S s) { return 0xFF000000u | toColour(s); },
        [toColour](uint32_t d, S s, unsigned m) { return OpaqueMix(d, toColour(s), m); },
        [partColour](uint32_t d, S s, unsigned w) { return Px::Blend(d, partColour(s), w); });
}

typedef Vorb_BlitTable::Call Call;

template <class From> void BlitOp(const Call& c)
{
    BlitFrom<From>(c.dst, c.src, c.r, c.flags, c.alpha, c.key);
}

void BlitWord(const Call& c)
{
    // When flags and alpha allow it, whole rows are copied, which also carries the source's top
    // byte across. Otherwise each pixel goes through FromWord.
    if (Vorb_FormatBlits::IsRowCopy(c.flags, c.alpha))
    {
        Vorb_BlitWalk::CopyRows<Dst>(c.dst, c.src, c.r);
        return;
    }
    BlitFrom<FromWord>(c.dst, c.src, c.r, c.flags, c.alpha, c.key);
}

// Supporting another source type takes a struct with Layout, Full, Blend and Key like those above,
// and a row here.
const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask, BlitWord},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kAnyMask, BlitWord},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask, BlitOp<FromA8>},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask, BlitOp<FromRGB565>},
    {VORB_TYPE_A5_2, Vorb_BlitTable::kAnyMask, BlitOp<FromA5_2>},
    {VORB_TYPE_ARGB4444, Vorb_BlitTable::kAnyMask, BlitOp<FromARGB4444>},
};

void WordByMask(const Call& c)
{
    // Turns the mask's runtime type into a compile-time reader; the object passed to the lambda
    // serves only to name that type.
    Vorb_WithMaskReader(
        c.mask->GetType(),
        [&c](auto reader)
        {
            typedef decltype(reader) Mask;
            // The fast routine is not given alpha, so it is tried only at 255. When it returns
            // false, the general weighted loop does the drawing instead.
            if (c.alpha != 255 || !Vorb_ARGB32Rows::BlendByMaskFast<Mask>(c.dst, c.src, c.mask, c.r))
            {
                Vorb_FormatBlits::Weighted<Dst, Dst, Mask>(c.dst, c.src, c.mask, c.r, c.alpha,
                                                           [](uint32_t d, uint32_t s, unsigned w)
                                                           { return Px::Blend(d, s, w); });
            }
        });
}

const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_A8, VORB_TYPE_A8,
     [](const Call& c)
     { SteppedOpaque<Vorb_ReadA8::Layout, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha, Grey, Grey); }},
    {VORB_TYPE_RGB565, VORB_TYPE_A8,
     [](const Call& c)
     {
         // The two colour functions differ on purpose of use: WidenGrey feeds the opaque writes
         // and mixes, Widen the blends below full strength. Swapping them would change the output.
         SteppedOpaque<Vorb_ReadRGB565::Layout, Vorb_MaskA8>(
             c.dst, c.src, c.mask, c.r, c.alpha, [](uint16_t s) { return Vorb_ReadRGB565::WidenGrey(s); },
             [](uint16_t s) { return Vorb_ReadRGB565::Widen(s); });
     }},
    {VORB_TYPE_A5_2, VORB_TYPE_A8,
     [](const Call& c) {
         SteppedOpaque<A5::Layout, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha, ClassColour, ClassColour);
     }},
    {VORB_TYPE_ARGB4444, VORB_TYPE_ARGB4444,
     [](const Call& c)
     {
         // Only the colour bytes are passed on; the opaque paths of SteppedOpaque set the top byte
         // themselves.
         const auto widened = [](uint16_t s) { return Vorb_ReadARGB4444::Widen(s) & 0x00FFFFFFu; };
         SteppedOpaque<Vorb_ReadARGB4444::Layout, Vorb_MaskARGB4444>(c.dst, c.src, c.mask, c.r, c.alpha,
                                                                     widened, widened);
     }},
};
} // namespace

Vorb_BitmapRGB32::Vorb_BitmapRGB32(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                                   void* memory)
    : Vorb_FormatBitmap<Vorb_PixelRGB32_Access>(screen, width, height, externalBuffer, memory)
{
}

void Vorb_BitmapRGB32::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                            int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    Vorb_FormatBlits::RunPlain<Px>(kBlits, this, src, {width, height, srcX, srcY, dstX, dstY}, flags, alpha,
                                   key);
}

void Vorb_BitmapRGB32::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                                 unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                                 unsigned char alpha)
{
    // A null mask is resolved before the lookup, because rows are matched on the mask's type as
    // well as the source's.
    Vorb_FormatBlits::RunMasked<Px>(kMaskedBlits, this, src, Vorb_FormatBlits::MaskOrOwnAlpha(mask, src),
                                    {width, height, srcX, srcY, dstX, dstY}, flags, alpha);
}

void Vorb_BitmapRGB32::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                 unsigned srcY, int dstX, int dstY, unsigned colour, unsigned flags,
                                 unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Has to come before the drawing below, whose lambdas capture r by reference and so use the
    // clipped rectangle.
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    const auto opaque = [colour](uint32_t d, unsigned m) { return OpaqueMix(d, colour, m); };
    // The first callable is a dedicated route for A8 sources, the second a general one taking a
    // mask reader. The result tells whether the source type was handled, which decides the
    // ARGB4444 case below.
    const bool drawn = Vorb_FormatBlits::CoverBySource(
        src, alpha, [&] { return Vorb_ARGB32Rows::CoverA8Opaque(this, src, r, colour); },
        [&](auto reader)
        {
            typedef decltype(reader) Mask;
            Vorb_FormatBlits::Cover<Dst, typename Mask::Layout>(this, src, r, alpha, colour, Mask::Weight,
                                                                opaque);
        });
    if (!drawn && src->GetType() == VORB_TYPE_ARGB4444)
    {
        // These keep the pixel's own top byte as its alpha.
        Vorb_FormatBlits::Cover<Dst, Vorb_ReadARGB4444::Layout>(
            this, src, r, alpha, colour, Vorb_MaskARGB4444::Weight,
            [colour](uint32_t d, unsigned m) { return VorbBlit_MixLinear(d, colour, m); });
    }
}

void Vorb_BitmapRGB32::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                  unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                  unsigned flags, unsigned char alpha)
{
    // Both colours are already in this bitmap's pixel form, so the conversion callable returns
    // them untouched.
    Vorb_FormatBlits::ClippedTwoColour<Dst>(
        this, src, {width, height, srcX, srcY, dstX, dstY}, flags, colour1, colour2, alpha,
        [](uint32_t c) { return c; }, OpaqueMix);
}

void Vorb_BitmapRGB32::Clear(unsigned colour)
{
    Vorb_BlitWalk::FillRows<Dst>(this, m_uiWidth, m_uiHeight, 0, 0,
                                 [colour](unsigned char* d, unsigned width)
                                 { Vorb_ARGB32Rows::FillRow(d, width, colour); });
}

void Vorb_BitmapRGB32::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour,
                                unsigned flags)
{
    // With VORB_FLAG_CLIPPED set the rectangle is used as given, so the caller must already have
    // clipped it. Otherwise ClipFillrect adjusts it, and false means nothing is left to fill.
    if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y))
    {
        return;
    }
    // Alpha 0 blends too: the colours stay, the top byte becomes 255.
    Vorb_BlitWalk::Fill<Dst>(
        this, width, height, x, y, colour, flags, true,
        [colour](unsigned char* d, unsigned n) { Vorb_ARGB32Rows::FillRow(d, n, colour); },
        [colour](unsigned char* d, unsigned n, unsigned a) { OpaqueMixRow(d, n, colour, a); });
}

unsigned Vorb_BitmapRGB32::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    // The top byte stays 0: r = 0x12, g = 0x34, b = 0x56 gives 0x00123456.
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

unsigned Vorb_BitmapRGB32::ColorFromARGB(unsigned char, unsigned char r, unsigned char g, unsigned char b)
{
    return ColorFromRGB(r, g, b);
}

bool Vorb_BitmapRGB32::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // The narrowing casts keep the low eight bits, so the top byte of colour is ignored.
    r = static_cast<unsigned char>(colour >> 16);
    g = static_cast<unsigned char>(colour >> 8);
    b = static_cast<unsigned char>(colour);
    return true;
}

unsigned Vorb_BitmapRGB32::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    // DrawDebugGlyph supplies the address of each pixel to set; the lambda only stores the colour
    // in this format.
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

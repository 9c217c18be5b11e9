/*
 * Draws into a 16-bit bitmap with four bits a channel by plugging small source adapters and mixing
 * functions into the shared row templates of Vorb_FormatBlits. Plain and masked blits go through
 * two tables, kBlits and kMaskedBlits, which pick a template instance by source type and, for
 * masked blits, mask type. Tinted blits, two-colour blits and fills clip their rectangle here and
 * then run the rows. Colours passed for tinting and filling are 32-bit and are narrowed on the
 * way, while Clear and the debug glyphs take a value already in the pixel format. The alpha flag
 * is measured in Unlock, not by the drawing methods.
 */
#include "graphics/core/Vorb_BitmapARGB4444.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_RGB16Rows.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "zt/Zt_Memory.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef Vorb_PixelARGB4444_Access Px;
typedef Vorb_PixelLayout<2> Dst;
typedef Vorb_ReadA5_2 A5;

// n·0x111 is the grey of the level's top four bits.
uint16_t OpaqueGrey(unsigned level)
{
    // Level 200 is 0xC8: 12 · 0x111 = 0xCCC, giving 0xFCCC. The largest product is 0xFFF, so the
    // grey cannot carry into the alpha bits.
    return static_cast<uint16_t>(0xF000u | (level >> 4) * 0x111u);
}

// The level as the grey's alpha too.
uint16_t GreyWithAlpha(unsigned level)
{
    // Level 200 gives 0xCCCC. Levels below 16 give 0, a fully transparent pixel.
    return static_cast<uint16_t>((level >> 4) * 0x1111u);
}

// Class colour of a two-colour pixel written opaquely: grey of the level, white, or black.
uint16_t OpaqueClass(uint8_t u)
{
    switch (A5::Class(u))
    {
    case A5::kInner:
        return OpaqueGrey(A5::Shade(u));
    case A5::kFull:
        return 0xFFFFu;
    // The classes other than inner and full are black here but still opaque; a caller that wants
    // them left out must skip them by weight.
    default:
        return 0xF000u;
    }
}

// The same at eight bits a channel, for the opaque mix.
uint32_t ClassColour8(uint8_t u)
{
    switch (A5::Class(u))
    {
    case A5::kInner:
        // Copies the shade into three bytes, so 0x80 becomes 0x808080. The top byte stays 0, as in
        // the other two results.
        return A5::Shade(u) * 0x010101u;
    case A5::kFull:
        return 0x00FFFFFFu;
    default:
        return 0;
    }
}

// How the plain blit takes each source type: the pixel written at full strength, the colour blended below
// it by its own alpha, and the value compared with the colour key.
struct FromWord
{
    typedef Vorb_PixelLayout<4> Layout;
    // The source's own alpha is overridden, so an RGB32 word with 0 in its top byte still lands
    // opaque: 0x00FF8844 is written as 0xFF84.
    static uint16_t Full(uint32_t s) { return static_cast<uint16_t>(0xF000u | Px::Narrow(s)); }
    static uint16_t Colour(uint32_t s) { return Px::Narrow(s); }
    // Only the 24 colour bits take part, so pixels that differ in nothing but alpha match the same
    // key.
    static unsigned Key(uint32_t s) { return s & 0x00FFFFFFu; }
};

// The key is the full eight-bit level although the pixel keeps four bits of it: 0x80 and 0x8F are
// written alike but are different keys.
struct FromA8
{
    typedef Vorb_ReadA8::Layout Layout;
    static uint16_t Full(uint8_t v) { return OpaqueGrey(v); }
    static uint16_t Colour(uint8_t v) { return GreyWithAlpha(v); }
    static unsigned Key(uint8_t v) { return v; }
};

// The source has no alpha, so Colour is the opaque pixel as well and the blend depends on the
// blit's strength alone. The key is the raw RGB565 value, before any bits are cut.
struct FromRGB565
{
    typedef Vorb_ReadRGB565::Layout Layout;
    static uint16_t Full(uint16_t s) { return Vorb_BitmapARGB4444::PixelFromRGB565(s); }
    static uint16_t Colour(uint16_t s) { return Full(s); }
    static unsigned Key(uint16_t s) { return s; }
};

// Full and Colour differ on the edge and outside classes: written at full strength they are opaque
// black, while the blended colour is 0, with no alpha to blend by. The key is compared with Level,
// not with the Shade the greys are made from.
struct FromA5_2
{
    typedef A5::Layout Layout;
    static uint16_t Full(uint8_t u) { return OpaqueClass(u); }
    static uint16_t Colour(uint8_t u)
    {
        switch (A5::Class(u))
        {
        case A5::kInner:
            return GreyWithAlpha(A5::Shade(u));
        case A5::kFull:
            return 0xFFFFu;
        default:
            return 0;
        }
    }
    static unsigned Key(uint8_t u) { return A5::Level(u); }
};

// Full passes the pixel through with its own alpha, where the other adapters force it opaque.
struct FromARGB4444
{
    typedef Vorb_ReadARGB4444::Layout Layout;
    static uint16_t Full(uint16_t s) { return s; }
    static uint16_t Colour(uint16_t s) { return s; }
    static unsigned Key(uint16_t s) { return s & 0x0FFFu; }
};

template <class From>
void BlitFrom(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
              unsigned char alpha, unsigned key)
{
    // From is converted to a destination pixel before the mix, so MixLinearSrcAlpha sees one
    // format whatever the source. A further source type therefore needs just an adapter and a row
    // in kBlits.
    Vorb_FormatBlits::Plain<Dst, From>(dst, src, r, flags, alpha, key,
                                       [](uint16_t d, typename From::Layout::Pixel_t s, unsigned a)
                                       { return Px::MixLinearSrcAlpha(d, From::Colour(s), a); });
}

// MixLinear towards colour(s) by the mask weight; weight 0 gives the pixel back as it was.
template <class Src, class Mask, class ColourFn>
void MixByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
               unsigned alpha, ColourFn colour)
{
    Vorb_FormatBlits::Weighted<Dst, Src, Mask>(dst, src, mask, r, alpha,
                                               [colour](uint16_t d, typename Src::Pixel_t s, unsigned w)
                                               { return Px::MixLinear(d, colour(s), w); });
}

// Skipped at weight 0, full(s) at 255, the opaque mix towards colour8(s) between; below full strength
// MixLinear towards part(s) by (m·a) >> 8.
template <class Src, class Mask, class FullFn, class Colour8Fn, class PartFn>
void SteppedByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                   unsigned alpha, FullFn full, Colour8Fn colour8, PartFn part)
{
    typedef typename Src::Pixel_t S;
    // OpaqueMix takes its colour at eight bits a channel, MixLinear an already narrowed pixel.
    // Exchanging colour8 and part can still compile, but a 16-bit pixel such as 0xFFFF would then
    // be read as 0x0000FFFF, full green and blue without red.
    Vorb_FormatBlits::Stepped<Dst, Src, Mask>(
        dst, src, mask, r, alpha, full,
        [colour8](uint16_t d, S s, unsigned m) { return Px::OpaqueMix(d, colour8(s), m); },
        [part](uint16_t d, S s, unsigned w) { return Px::MixLinear(d, part(s), w); });
}

// The mask weight, cut to four bits, becomes the alpha of the source's colour.
void ReplaceByA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                 unsigned alpha)
{
    Vorb_FormatBlits::ByMask<Dst, Vorb_ReadRGB565::Layout, Vorb_MaskA8>(
        dst, src, mask, r,
        [alpha](unsigned char* d, uint16_t s, unsigned m)
        {
            // At full strength the weight is taken as it is, because (255 · 255) >> 8 would be
            // 254. With m = 200 and alpha = 128 the weight is 100, whose top four bits are 6, so
            // white is stored as 0x6FFF.
            const unsigned w = alpha == 255 ? m : (m * alpha) >> 8;
            // Only a weight of exactly 0 keeps the old pixel. Weights 1 to 15 still replace its
            // colour and store alpha 0. The lambda receives the address rather than the value so
            // that it can leave the pixel unwritten.
            if (w != 0)
            {
                Dst::Store(d, static_cast<uint16_t>(((w >> 4) << 12) |
                                                    (Vorb_BitmapARGB4444::PixelFromRGB565(s) & 0x0FFFu)));
            }
        });
}

} // namespace

namespace Vorb_AlphaBlit
{
// An RGB565 source under a two-colour mask into ARGB4444, on a rectangle already clipped: at full strength
// the colour is taken grey-preserving, below it plainly.
void Blit_RGB(const Vorb_Bitmap* src, const Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned width,
              unsigned height, unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned,
              unsigned char alpha)
{
    const Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    typedef Vorb_ReadRGB565 R;
    // The full and the stepped colour both come from WidenGrey, so mask weight 255 and the weights
    // just below it aim at the same colour. The flags argument is ignored, so VORB_FLAG_REPLACE
    // changes nothing here.
    SteppedByMask<R::Layout, Vorb_MaskA5_2>(
        dst, src, mask, r, alpha,
        [](uint16_t s) { return static_cast<uint16_t>(0xF000u | Px::Narrow(R::WidenGrey(s))); },
        [](uint16_t s) { return R::WidenGrey(s); }, Vorb_BitmapARGB4444::PixelFromRGB565);
}
} // namespace Vorb_AlphaBlit

namespace Vorb_Blit
{
// Two colours through a source read as two-colour bytes into ARGB4444, on a rectangle already clipped.
void Blit_2ColorInt(const Vorb_Bitmap* src, Vorb_Bitmap* dst, void*, unsigned width, unsigned height,
                    unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                    unsigned char alpha)
{
    const Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Narrow and OpaqueMix both expect 32-bit colours, so colour1 and colour2 must not be narrowed
    // beforehand.
    Vorb_FormatBlits::TwoColour<Dst>(dst, src, r, colour1, colour2, alpha, Px::Narrow, Px::OpaqueMix);
}
} // namespace Vorb_Blit

namespace
{
typedef Vorb_BlitTable::Call Call;

// Gives every adapter a function with the one signature that a table row can hold.
template <class From> void BlitOp(const Call& c)
{
    BlitFrom<From>(c.dst, c.src, c.r, c.flags, c.alpha, c.key);
}

const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask, BlitOp<FromWord>},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kAnyMask, BlitOp<FromWord>},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask, BlitOp<FromA8>},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask, BlitOp<FromRGB565>},
    {VORB_TYPE_A5_2, Vorb_BlitTable::kAnyMask, BlitOp<FromA5_2>},
    {VORB_TYPE_ARGB4444, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     {
         // Moving whole rows gives what FromARGB4444::Full would store pixel by pixel, alpha
         // included, so the shortcut needs no conversion.
         if (Vorb_FormatBlits::IsRowCopy(c.flags, c.alpha))
         {
             Vorb_BlitWalk::CopyRows<Dst>(c.dst, c.src, c.r);
             return;
         }
         // The key is compared in the pixel's own 16 bits.
         BlitFrom<FromARGB4444>(c.dst, c.src, c.r, c.flags, c.alpha, c.key & 0xFFFFu);
     }},
};

void WordByMask(const Call& c)
{
    // The reader object is used for its type alone: the mask type is resolved once per blit and
    // the pixel loop is compiled for it.
    Vorb_WithMaskReader(
        c.mask->GetType(),
        [&c](auto reader)
        {
            typedef decltype(reader) Mask;
            // The fast routine takes no strength, so it is tried only at 255. When it returns
            // false the whole rectangle goes through the general mix, so it must not have drawn
            // part of it by then.
            if (c.alpha != 255 || !Vorb_ARGB32Rows::Mix4444ByMaskFast<Mask>(c.dst, c.src, c.mask, c.r))
            {
                MixByMask<Vorb_PixelLayout<4>, Mask>(c.dst, c.src, c.mask, c.r, c.alpha, Px::Narrow);
            }
        });
}

// An A5_2 mask's edge and outside classes weigh 0 and are skipped with it.
void GreyByMask(const Call& c)
{
    Vorb_WithMaskReader(c.mask->GetType(),
                        [&c](auto reader)
                        {
                            // The opaque mix gets the unrounded grey and the other two cases the
                            // narrowed one: level 0x87 is mixed as 0x878787 but written as 0xF888.
                            SteppedByMask<Vorb_ReadA8::Layout, decltype(reader)>(
                                c.dst, c.src, c.mask, c.r, c.alpha, [](uint8_t v) { return OpaqueGrey(v); },
                                [](uint8_t v) { return v * 0x010101u; },
                                [](uint8_t v) { return OpaqueGrey(v); });
                        });
}

void RGB565ByA8(const Call& c)
{
    // Of the operations in kMaskedBlits, only this one tests VORB_FLAG_REPLACE. With it the mask
    // becomes the pixel's alpha; without it the mask decides how far the pixel moves towards the
    // source colour.
    if ((c.flags & VORB_FLAG_REPLACE) != 0)
    {
        ReplaceByA8(c.dst, c.src, c.mask, c.r, c.alpha);
        return;
    }
    MixByMask<Vorb_ReadRGB565::Layout, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha,
                                                    Vorb_BitmapARGB4444::PixelFromRGB565);
}

template <class Mask> void RGB565Mixed(const Call& c)
{
    MixByMask<Vorb_ReadRGB565::Layout, Mask>(c.dst, c.src, c.mask, c.r, c.alpha,
                                             Vorb_BitmapARGB4444::PixelFromRGB565);
}

void RGB565ByARGB32(const Call& c)
{
    // Steps like the A5_2 mask case, but uses the plain conversions at full strength too, without
    // the grey-preserving widening.
    SteppedByMask<Vorb_ReadRGB565::Layout, Vorb_MaskARGB32>(
        c.dst, c.src, c.mask, c.r, c.alpha, Vorb_BitmapARGB4444::PixelFromRGB565,
        [](uint16_t s) { return Vorb_ReadRGB565::Widen(s); }, Vorb_BitmapARGB4444::PixelFromRGB565);
}

void RGB565ByA5_2(const Call& c)
{
    Vorb_AlphaBlit::Blit_RGB(c.src, c.mask, c.dst, c.r.width, c.r.height, c.r.srcX, c.r.srcY, c.r.dstX,
                             c.r.dstY, c.flags, c.alpha);
}

template <class Mask> void ClassMixed(const Call& c)
{
    // The source's edge and outside pixels count as opaque black here. Coverage comes from the
    // separate mask alone, so where its weight is high they darken the destination.
    MixByMask<A5::Layout, Mask>(c.dst, c.src, c.mask, c.r, c.alpha, OpaqueClass);
}

void ClassByA5_2(const Call& c)
{
    // An A5_2 source drawn without a mask arrives here as its own mask. Its edge and outside
    // pixels then weigh 0 and are skipped, so their black is not drawn.
    SteppedByMask<A5::Layout, Vorb_MaskA5_2>(c.dst, c.src, c.mask, c.r, c.alpha, OpaqueClass, ClassColour8,
                                             OpaqueClass);
}

// The RGB565 and A5_2 rows name their exact mask type. Since a null mask is replaced by the
// source, an RGB565 source without a mask asks for an RGB565 mask, a pair that has no row.
const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_A8, Vorb_BlitTable::kWeightMask, GreyByMask},
    {VORB_TYPE_RGB565, VORB_TYPE_A8, RGB565ByA8},
    {VORB_TYPE_RGB565, VORB_TYPE_ARGB4444, RGB565Mixed<Vorb_MaskARGB4444>},
    {VORB_TYPE_RGB565, VORB_TYPE_ARGB32, RGB565ByARGB32},
    {VORB_TYPE_RGB565, VORB_TYPE_A5_2, RGB565ByA5_2},
    {VORB_TYPE_A5_2, VORB_TYPE_A5_2, ClassByA5_2},
    {VORB_TYPE_A5_2, VORB_TYPE_A8, ClassMixed<Vorb_MaskA8>},
    {VORB_TYPE_A5_2, VORB_TYPE_ARGB32, ClassMixed<Vorb_MaskARGB32>},
};
} // namespace

Vorb_BitmapARGB4444::Vorb_BitmapARGB4444(Vorb_Screen* screen, unsigned width, unsigned height,
                                         bool externalBuffer, void* memory)
    : Vorb_FormatBitmap<Vorb_PixelARGB4444_Access>(screen, width, height, externalBuffer, memory),
      m_bHasAlpha(true)
{
}

void Vorb_BitmapARGB4444::Unlock(unsigned, unsigned, unsigned, unsigned)
{
    m_bLocked = false;
    // The arguments are ignored and every row is open to the scan. The first pixel whose alpha is
    // not 15, such as 0xEFFF, ends it with true; a fully opaque bitmap is read to the end.
    m_bHasAlpha = AnyRow(
        [this](const unsigned char* p)
        {
            for (unsigned x = 0; x < m_uiWidth; ++x, p += 2)
            {
                if ((Px::Load(p) & 0xF000u) != 0xF000u)
                {
                    return true;
                }
            }
            return false;
        });
}

bool Vorb_BitmapARGB4444::HasAlpha()
{
    // The answer dates from the last Unlock, so a caller that has drawn since then must unlock
    // before relying on it.
    return m_bHasAlpha;
}

void Vorb_BitmapARGB4444::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                               unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha,
                               unsigned key)
{
    Vorb_FormatBlits::RunPlain<Px>(kBlits, this, src, {width, height, srcX, srcY, dstX, dstY}, flags, alpha,
                                   key);
}

void Vorb_BitmapARGB4444::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                                    unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                                    unsigned char alpha)
{
    // The rectangle is handed over as received. Operations such as Blit_RGB expect it clipped, so
    // that has to happen before the table's function is called.
    Vorb_FormatBlits::RunMasked<Px>(kMaskedBlits, this, src, Vorb_FormatBlits::MaskOrSource(mask, src),
                                    {width, height, srcX, srcY, dstX, dstY}, flags, alpha);
}

void Vorb_BitmapARGB4444::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                    unsigned srcY, int dstX, int dstY, unsigned colour, unsigned flags,
                                    unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Clip works on r, so the code below must use r and not the original parameters.
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    // Fully covered pixels share this one value. Partly covered ones are mixed from the unnarrowed
    // colour, which keeps its lower bits until the result is stored.
    const uint16_t full = Px::Narrow(colour);
    const auto opaque = [colour](uint16_t d, unsigned m) { return Px::OpaqueMix(d, colour, m); };
    // The first lambda is the shortcut for an A8 source and has no strength parameter, so it can
    // stand in only for a full-strength blit. The second reads the source as a mask, with its
    // weights as coverage for the one colour.
    Vorb_FormatBlits::CoverBySource(
        src, alpha, [&] { return Vorb_ARGB32Rows::CoverA8To4444(this, src, r, colour); },
        [&](auto reader)
        {
            typedef decltype(reader) Mask;
            Vorb_FormatBlits::Cover<Dst, typename Mask::Layout>(this, src, r, alpha, full, Mask::Weight,
                                                                opaque);
        });
}

void Vorb_BitmapARGB4444::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                     unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                     unsigned flags, unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // The source is read one byte per pixel whatever its type, hence ClipBytes where BlitColor
    // uses Clip. The flags serve only this step and are not passed on.
    if (!Vorb_BlitWalk::ClipBytes(this, src, flags, r))
    {
        return;
    }
    Vorb_Blit::Blit_2ColorInt(src, this, nullptr, r.width, r.height, r.srcX, r.srcY, r.dstX, r.dstY, colour1,
                              colour2, alpha);
}

void Vorb_BitmapARGB4444::Clear(unsigned colour)
{
    if (m_pvMemory == nullptr)
    {
        return;
    }
    // The rows lie end to end: one run of two pixels a word, the odd one last.
    const size_t count = static_cast<size_t>(m_uiWidth) * m_uiHeight;
    // No conversion happens: colour must already be a pixel of this format, as ColorFromARGB
    // returns it, unlike the 32-bit colour of FillRect.
    const uint16_t pixel = static_cast<uint16_t>(colour);
    // 0xF00F becomes 0xF00FF00F. Both halves are equal, so the machine's byte order does not
    // matter.
    const uint32_t pair = pixel | (static_cast<uint32_t>(pixel) << 16);
    unsigned char* d = static_cast<unsigned char*>(m_pvMemory);
    // Testing i + 1 < count avoids count - 1, which would wrap for an empty bitmap. With five
    // pixels the loop writes at 0 and 2 and leaves d at pixel 4 for the odd store below.
    for (size_t i = 0; i + 1 < count; i += 2, d += 4)
    {
        std::memcpy(d, &pair, 4);
    }
    if ((count & 1) != 0)
    {
        Px::Store(d, pixel);
    }
}

void Vorb_BitmapARGB4444::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour,
                                   unsigned flags)
{
    // VORB_FLAG_CLIPPED is the caller's word that the rectangle already fits; it is then used
    // unchecked. Otherwise ClipFillrect trims it, and false means nothing is left to fill.
    if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y))
    {
        return;
    }
    // Alpha 0 blends too: the colours stay and the pixels turn opaque.
    const uint16_t pixel = Px::Narrow(colour);
    Vorb_BlitWalk::Fill<Dst>(
        this, width, height, x, y, colour, flags, true,
        [pixel](unsigned char* d, unsigned n)
        {
            // Two pixels a word through the 32-bit fill row, the odd last one alone.
            Vorb_ARGB32Rows::FillRow(d, n / 2, pixel | (uint32_t(pixel) << 16));
            if ((n & 1) != 0)
            {
                // The offset is in bytes: for n = 5 the fill row wrote two words, bytes 0 to 7,
                // and the last pixel starts at byte 8.
                Px::Store(d + 2 * (n - 1), pixel);
            }
        },
        [colour](unsigned char* d, unsigned n, unsigned a)
        {
            // A false return must mean that the row is untouched, because the loop below reads the
            // destination again and would blend it a second time.
            if (Vorb_RGB16Rows::BlendRow(VORB_TYPE_ARGB4444, d, n, colour, a))
            {
                return;
            }
            for (unsigned i = 0; i < n; ++i, d += 2)
            {
                Px::Store(d, Px::OpaqueMix(Px::Load(d), colour, a));
            }
        });
}

unsigned Vorb_BitmapARGB4444::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    // The alpha argument of 0 is only a filler; the OR makes the pixel opaque. (255, 136, 68)
    // gives 0xFF84.
    return 0xF000u | ColorFromARGB(0, r, g, b);
}

unsigned Vorb_BitmapARGB4444::ColorFromARGB(unsigned char a, unsigned char r, unsigned char g,
                                            unsigned char b)
{
    // Each channel is cut, not rounded: both 0x80 and 0x8F become 8.
    return ((unsigned(a) >> 4) << 12) | ((unsigned(r) >> 4) << 8) | ((unsigned(g) >> 4) << 4) |
           (unsigned(b) >> 4);
}

bool Vorb_BitmapARGB4444::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // Multiplying by 17 repeats the four bits in both halves of the byte, so 15 becomes 255 and 8
    // becomes 136. Cutting 136 to four bits gives 8 again, so a colour survives the round trip.
    // Alpha is not reported.
    r = static_cast<unsigned char>(((colour >> 8) & 0xF) * 17);
    g = static_cast<unsigned char>(((colour >> 4) & 0xF) * 17);
    b = static_cast<unsigned char>((colour & 0xF) * 17);
    return true;
}

unsigned Vorb_BitmapARGB4444::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

unsigned Vorb_BitmapARGB4444::Premultiply(unsigned colour)
{
    return Vorb_BitmapARGB32::Premultiply(colour);
}

uint16_t Vorb_BitmapARGB4444::PixelFromRGB565(unsigned s)
{
    // Red loses one low bit, green two and blue one: 0x8410 gives 8, 8 and 8, hence 0xF888. Red
    // needs no mask, since bits of s above the sixteenth fall on alpha bits already set or are cut
    // by the cast.
    return static_cast<uint16_t>(0xF000u | ((s >> 12) << 8) | (((s >> 7) & 0xF) << 4) | ((s >> 1) & 0xF));
}

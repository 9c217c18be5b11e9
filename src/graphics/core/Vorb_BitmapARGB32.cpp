/*
 * Draws sources of several formats into 32-bit pixels with an alpha byte, and keeps track of
 * whether the bitmap has any pixel that is not opaque. Blits go through tables that pair source
 * and mask types with a loop; for the common pairs a routine from Vorb_ARGB32Rows is tried first
 * and the general per-pixel walk runs when it declines. The unlock methods decide what becomes of
 * the alpha answer: found at once, declared, put off or kept. HasAlpha reads that answer and makes
 * up a scan that was put off.
 */
#include "graphics/core/Vorb_BitmapARGB32.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "zt/Zt_Memory.h"

#include <cstdint>

namespace
{
typedef Vorb_PixelARGB32_Access Px;
typedef Vorb_PixelLayout<4> Dst;

// How the plain blit takes each source type into ARGB32: the pixel written at full strength, the colour
// blended below it, and the value compared with the colour key.
struct FromRGB32
{
    typedef Vorb_ReadRGB32::Layout Layout;
    // The top byte of an RGB32 pixel is not taken as alpha at full strength, so it is forced to
    // opaque: 0x00123456 is stored as 0xFF123456. Colour hands the word to the blend with its top
    // byte as it stands.
    static uint32_t Full(uint32_t s) { return s | 0xFF000000u; }
    static uint32_t Colour(uint32_t s) { return s; }
    static unsigned Key(uint32_t s) { return s & 0x00FFFFFFu; }
};

struct FromARGB32
{
    typedef Vorb_ReadARGB32::Layout Layout;
    static uint32_t Full(uint32_t s) { return s; }
    static uint32_t Colour(uint32_t s) { return s; }
    // Alpha takes no part in the key, so pixels of one colour match it at any opacity.
    static unsigned Key(uint32_t s) { return s & 0x00FFFFFFu; }
};

struct FromA8
{
    typedef Vorb_ReadA8::Layout Layout;
    // The multiplication repeats the byte in the three colour channels: level 0x80 becomes
    // 0x808080, and the OR makes it opaque.
    static uint32_t Full(uint8_t v) { return 0xFF000000u | (v * 0x010101u); }
    // Here the level fills the alpha byte as well, so 0x80 becomes 0x80808080. A fade thus sees
    // level 0 as fully transparent, whereas Full writes it as opaque black.
    static uint32_t Colour(uint8_t v) { return v * 0x01010101u; }
    static unsigned Key(uint8_t v) { return v; }
};

struct FromRGB565
{
    typedef Vorb_ReadRGB565::Layout Layout;
    static uint32_t Full(uint16_t s) { return 0xFF000000u | Vorb_ReadRGB565::Widen(s); }
    // The format has no alpha of its own, so the blend gets the same opaque word as the plain
    // write.
    static uint32_t Colour(uint16_t s) { return Full(s); }
    static unsigned Key(uint16_t s) { return s; }
};

struct FromA5_2
{
    typedef Vorb_ReadA5_2::Layout Layout;
    // A pixel outside the inner and full classes comes out of Colour as 0 and is therefore written
    // here as opaque black, 0xFF000000.
    static uint32_t Full(uint8_t u) { return 0xFF000000u | ClassColour(u); }
    static uint32_t Colour(uint8_t u)
    {
        // The inner class puts its shade in all four bytes, alpha included, so shade 0x40 gives
        // 0x40404040. The full class gives opaque white, and whatever is left gives transparent
        // black.
        switch (Vorb_ReadA5_2::Class(u))
        {
        case Vorb_ReadA5_2::kInner:
            return Vorb_ReadA5_2::Shade(u) * 0x01010101u;
        case Vorb_ReadA5_2::kFull:
            return 0xFFFFFFFFu;
        default:
            return 0;
        }
    }
    static unsigned Key(uint8_t u) { return Vorb_ReadA5_2::Level(u); }
    // Grey of the level, white or black, without alpha.
    static uint32_t ClassColour(uint8_t u) { return Colour(u) & 0x00FFFFFFu; }
};

template <class From>
void BlitFrom(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
              unsigned char alpha, unsigned key)
{
    // From supplies the layout, the outright pixel and the key value, so a new source type needs
    // just another such struct and a table row. The lambda covers the strengths below full.
    Vorb_FormatBlits::Plain<Dst, From>(dst, src, r, flags, alpha, key,
                                       [](uint32_t d, typename From::Layout::Pixel_t s, unsigned a)
                                       { return Px::MixLinearSrcAlpha(d, From::Colour(s), a); });
}

// Blend by mask weight, m at full strength and ⌊m·a/255⌉ below it.
template <class Src, class Mask, class ColourFn>
void MixByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
               unsigned alpha, ColourFn colour)
{
    // The division rounds, so mask 255 at alpha 128 gives weight 128, where the shift in
    // SteppedByMask gives 127. The weights 0 and 255 have no branch of their own in the lambda and
    // go through the mix.
    Vorb_FormatBlits::Weighted<Dst, Src, Mask>(dst, src, mask, r, alpha,
                                               [colour](uint32_t d, typename Src::Pixel_t s, unsigned w)
                                               { return Px::MixLinear(d, colour(s), w); });
}

// Skip at weight 0, write the full colour at 255, VorbBlit_MixLinear between; below full strength the
// weight is (m·a) >> 8 and the mix MixLinear.
template <class Src, class Mask, class FullFn, class PartFn>
void SteppedByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                   unsigned alpha, FullFn full, PartFn part)
{
    typedef typename Src::Pixel_t S;
    // The full function serves both the outright write and the partial weights at full strength;
    // the part function is used just below full strength. They are separate so that a caller can
    // give the two cases different colours.
    Vorb_FormatBlits::Stepped<Dst, Src, Mask>(
        dst, src, mask, r, alpha, full,
        [full](uint32_t d, S s, unsigned m) { return VorbBlit_MixLinear(d, full(s), m); },
        [part](uint32_t d, S s, unsigned w) { return Px::MixLinear(d, part(s), w); });
}

// The mask weight goes into the alpha byte of the source colour, replacing the pixel.
template <class Src, class Mask, class ColourFn>
void ReplaceByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                   unsigned alpha, ColourFn colour)
{
    Vorb_FormatBlits::ByMask<Dst, Src, Mask>(
        dst, src, mask, r,
        [colour, alpha](unsigned char* d, typename Src::Pixel_t s, unsigned m)
        {
            // Full strength must bypass the shift, which would turn an opaque mask into 65025 >> 8
            // = 254 and leave the result slightly transparent.
            const unsigned w = alpha == 255 ? m : (m * alpha) >> 8;
            if (w != 0)
            {
                // The colour function must leave the top byte clear, or the OR would spoil the
                // weight. Weight 127 and colour 0x00FF0000 store 0x7FFF0000: the channels are not
                // scaled by the weight, and the old pixel does not show through.
                Px::Store(d, (w << 24) | colour(s));
            }
        });
}

// Coverage of each source pixel paints the colour word; VorbBlit_MixLinear at weight 0 gives the pixel back.
template <class Src, class CoverageFn>
void CoverRows(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour,
               unsigned alpha, CoverageFn coverage)
{
    Vorb_FormatBlits::Cover<Dst, Src>(dst, src, r, alpha, colour, coverage,
                                      [colour](uint32_t d, unsigned m)
                                      { return VorbBlit_MixLinear(d, colour, m); });
}

typedef Vorb_BlitTable::Call Call;

// Binds a source description to the one-argument form the table holds. The mask in the call is
// ignored, since plain blits have none.
template <class From> void BlitOp(const Call& c)
{
    BlitFrom<From>(c.dst, c.src, c.r, c.flags, c.alpha, c.key);
}

const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask, BlitOp<FromRGB32>},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     {
         if (Vorb_FormatBlits::IsRowCopy(c.flags, c.alpha))
         {
             Vorb_BlitWalk::CopyRows<Dst>(c.dst, c.src, c.r);
             return;
         }
         // A fade at a global alpha, the planes of a cross-fade among them; at full strength the walk
         // writes the source as it is.
         if (c.alpha != 255 && (c.flags & VORB_FLAG_COLORKEY) == 0 &&
             Vorb_ARGB32Rows::MixBySrcAlpha(c.dst, c.src, c.r, c.alpha))
         {
             return;
         }
         // Reached at full strength when rows cannot simply be copied, with a colour key, or when
         // MixBySrcAlpha returned false. That routine must not have drawn anything when it returns
         // false, or the pixels would be blended twice.
         BlitFrom<FromARGB32>(c.dst, c.src, c.r, c.flags, c.alpha, c.key);
     }},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask, BlitOp<FromA8>},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask, BlitOp<FromRGB565>},
    {VORB_TYPE_A5_2, Vorb_BlitTable::kAnyMask, BlitOp<FromA5_2>},
};

void WordByMask(const Call& c)
{
    // Turns the mask type known at run time into a reader type known at compile time. The reader
    // object itself is not used, just its type, so the per-pixel loop needs no switch on the mask
    // format.
    Vorb_WithMaskReader(
        c.mask->GetType(),
        [&c](auto reader)
        {
            typedef decltype(reader) Mask;
            // The fast routine takes no alpha argument and is therefore not even called below full
            // strength. A false result means the general mix has to do the whole rectangle.
            if (c.alpha != 255 || !Vorb_ARGB32Rows::MixByMaskFast<Mask>(c.dst, c.src, c.mask, c.r))
            {
                MixByMask<Dst, Mask>(c.dst, c.src, c.mask, c.r, c.alpha, [](uint32_t s) { return s; });
            }
        });
}

void GreyByMask(const Call& c)
{
    // Both functions are FromA8::Full, so the grey goes in with alpha 255 at any strength, unlike
    // the plain blit, which fades with the level as alpha.
    Vorb_WithMaskReader(c.mask->GetType(),
                        [&c](auto reader)
                        {
                            SteppedByMask<Vorb_ReadA8::Layout, decltype(reader)>(
                                c.dst, c.src, c.mask, c.r, c.alpha, FromA8::Full, FromA8::Full);
                        });
}

// Unlike FromRGB565::Full this adds no opaque alpha, which ReplaceByMask relies on when it puts
// the weight into the top byte.
uint32_t WidenRGB565(uint16_t s)
{
    return Vorb_ReadRGB565::Widen(s);
}

// Takes the level whatever the class, so a level of 0x40 gives 0x00404040 even where FromA5_2
// would give white or black.
uint32_t GreyOfClass(uint8_t u)
{
    return Vorb_ReadA5_2::Level(u) * 0x010101u;
}

const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kWeightMask, WordByMask},
    {VORB_TYPE_A8, Vorb_BlitTable::kWeightMask, GreyByMask},
    {VORB_TYPE_RGB565, VORB_TYPE_A8,
     [](const Call& c)
     {
         typedef Vorb_ReadRGB565::Layout Src;
         // This is the one row of the table that looks at the flags: with the replace flag the
         // mask becomes the alpha of the stored pixel, without it the mask is a blend weight.
         if ((c.flags & VORB_FLAG_REPLACE) != 0)
         {
             ReplaceByMask<Src, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha, WidenRGB565);
         }
         else
         {
             MixByMask<Src, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha, WidenRGB565);
         }
     }},
    {VORB_TYPE_RGB565, VORB_TYPE_ARGB32,
     [](const Call& c) {
         MixByMask<Vorb_ReadRGB565::Layout, Vorb_MaskARGB32>(c.dst, c.src, c.mask, c.r, c.alpha, WidenRGB565);
     }},
    {VORB_TYPE_RGB565, VORB_TYPE_A5_2,
     [](const Call& c)
     {
         SteppedByMask<Vorb_ReadRGB565::Layout, Vorb_MaskA5_2>(
             c.dst, c.src, c.mask, c.r, c.alpha,
             [](uint16_t s) { return 0xFF000000u | Vorb_ReadRGB565::WidenGrey(s); }, WidenRGB565);
     }},
    {VORB_TYPE_A5_2, VORB_TYPE_A5_2,
     [](const Call& c)
     {
         SteppedByMask<Vorb_ReadA5_2::Layout, Vorb_MaskA5_2>(c.dst, c.src, c.mask, c.r, c.alpha,
                                                             FromA5_2::Full, FromA5_2::Full);
     }},
    {VORB_TYPE_A5_2, VORB_TYPE_A8,
     [](const Call& c)
     { MixByMask<Vorb_ReadA5_2::Layout, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha, GreyOfClass); }},
    {VORB_TYPE_A5_2, VORB_TYPE_ARGB32,
     [](const Call& c)
     { MixByMask<Vorb_ReadA5_2::Layout, Vorb_MaskARGB32>(c.dst, c.src, c.mask, c.r, c.alpha, GreyOfClass); }},
};
} // namespace

// Until an unlock says otherwise the bitmap counts as having alpha, and no scan is pending, so
// HasAlpha answers true without reading the memory.
Vorb_BitmapARGB32::Vorb_BitmapARGB32(Vorb_Screen* screen, unsigned width, unsigned height,
                                     bool externalBuffer, void* memory)
    : Vorb_FormatBitmap<Vorb_PixelARGB32_Access>(screen, width, height, externalBuffer, memory),
      m_bHasAlpha(true), m_bAlphaToFind(false)
{
}

// The rectangle arguments are ignored: the scan covers the whole bitmap, because a pixel outside
// the changed area may also be transparent.
void Vorb_BitmapARGB32::Unlock(unsigned, unsigned, unsigned, unsigned)
{
    m_bLocked = false;
    m_bAlphaToFind = false;
    // One AND over each row: opaque rows, the common case, then cost a pass the compiler vectorises.
    m_bHasAlpha = AnyRow(
        [this](const unsigned char* p)
        {
            uint32_t all = 0xFFFFFFFFu;
            for (unsigned x = 0; x < m_uiWidth; ++x, p += 4)
            {
                // The top byte of the AND stays 255 just when all pixels of the row have alpha
                // 255; a single 0xFE clears a bit for good. A row of width 0 keeps the starting
                // value and counts as opaque.
                all &= Px::Load(p);
            }
            return (all >> 24) != 255;
        });
}

// Takes the caller's word that all pixels are opaque and does not check it. HasAlpha answers false
// from here on until another unlock changes the answer.
void Vorb_BitmapARGB32::UnlockOpaque()
{
    m_bLocked = false;
    m_bHasAlpha = false;
    m_bAlphaToFind = false;
}

// Puts the scan off until HasAlpha asks, so a bitmap that is rewritten often and never asked about
// is not scanned. Until then m_bHasAlpha is stale and must not be read directly.
void Vorb_BitmapARGB32::UnlockUnscanned()
{
    m_bLocked = false;
    m_bAlphaToFind = true;
}

// Keeps both alpha flags, so it suits a lock that changed no alpha value. A scan still pending
// from an earlier unlock stays pending.
void Vorb_BitmapARGB32::UnlockUnchanged()
{
    m_bLocked = false;
}

// Lets a caller that holds just the base pointer use the cheaper unlock; other formats get their
// ordinary Unlock. The pointer must not be null, because a failed cast leads to a call through it.
void Vorb_UnlockUnchanged(Vorb_Bitmap* bitmap)
{
    if (Vorb_BitmapARGB32* argb = dynamic_cast<Vorb_BitmapARGB32*>(bitmap))
    {
        argb->UnlockUnchanged();
    }
    else
    {
        bitmap->Unlock(0, 0, 0, 0);
    }
}

void Vorb_UnlockUnscanned(Vorb_Bitmap* bitmap)
{
    if (Vorb_BitmapARGB32* argb = dynamic_cast<Vorb_BitmapARGB32*>(bitmap))
    {
        argb->UnlockUnscanned();
    }
    else
    {
        bitmap->Unlock(0, 0, 0, 0);
    }
}

bool Vorb_BitmapARGB32::HasAlpha()
{
    if (m_bAlphaToFind)
    {
        // The scan of an unlock, now; the lock as it is stays.
        const bool bLocked = m_bLocked;
        // Unlock also clears the lock flag, hence the copy taken before and put back after, so
        // that asking during a lock does not end it. It clears the pending flag too, and later
        // calls return the stored answer.
        Unlock(0, 0, 0, 0);
        m_bLocked = bLocked;
    }
    return m_bHasAlpha;
}

void Vorb_BitmapARGB32::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                             int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    Vorb_FormatBlits::RunPlain<Px>(kBlits, this, src, {width, height, srcX, srcY, dstX, dstY}, flags, alpha,
                                   key);
}

bool Vorb_BitmapARGB32::BlitFadedPair(Vorb_Bitmap* first, unsigned char firstAlpha, Vorb_Bitmap* second,
                                      unsigned char secondAlpha, unsigned width, unsigned height,
                                      unsigned srcX, unsigned srcY, int dstX, int dstY)
{
    // At full strength a blit copies rather than mixes.
    if (first == nullptr || second == nullptr || first->GetType() != VORB_TYPE_ARGB32 ||
        second->GetType() != VORB_TYPE_ARGB32 || first->GetWidth() != second->GetWidth() ||
        first->GetHeight() != second->GetHeight() || firstAlpha == 255 || secondAlpha == 255)
    {
        // False means that nothing was drawn, and the caller has to blit the two bitmaps one after
        // the other.
        return false;
    }
    // One of them faded out leaves the frame as it is: the other one alone is drawn.
    if (firstAlpha == 0 || secondAlpha == 0)
    {
        // With alphas 0 and 180 the second bitmap is drawn alone at 180. If both are 0 the second
        // is still passed on, at alpha 0.
        Blit(firstAlpha == 0 ? second : first, width, height, srcX, srcY, dstX, dstY, 0,
             firstAlpha == 0 ? secondAlpha : firstAlpha, 0);
        return true;
    }
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Clipping against the first bitmap serves both, since their sizes were found equal above. A
    // false result counts as done just when all three bitmaps have memory.
    if (!Vorb_BlitWalk::Clip(this, first, 0, r))
    {
        // Nothing of either lies in the clip.
        return second->GetMemory() != nullptr && GetMemory() != nullptr && first->GetMemory() != nullptr;
    }
    return Vorb_ARGB32Rows::MixPairBySrcAlpha(this, first, firstAlpha, second, secondAlpha, r);
}

void Vorb_BitmapARGB32::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                                  unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                                  unsigned char alpha)
{
    Vorb_FormatBlits::RunMasked<Px>(kMaskedBlits, this, src, Vorb_FormatBlits::MaskOrSource(mask, src),
                                    {width, height, srcX, srcY, dstX, dstY}, flags, alpha);
}

void Vorb_BitmapARGB32::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                  unsigned srcY, int dstX, int dstY, unsigned colour, unsigned flags,
                                  unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    // CoverA8 is given no alpha and so fits full strength alone; the general walk below takes
    // alpha and reads the coverage through the reader for the source type.
    Vorb_FormatBlits::CoverBySource(
        src, alpha, [&] { return Vorb_ARGB32Rows::CoverA8(this, src, r, colour); },
        [&](auto reader)
        {
            typedef decltype(reader) Mask;
            CoverRows<typename Mask::Layout>(this, src, r, colour, alpha, Mask::Weight);
        });
}

// The colours are already in the pixel format, so a fully covered pixel stores the word unchanged,
// its alpha byte included, and a partly covered one is mixed by VorbBlit_MixLinear.
void Vorb_BitmapARGB32::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                   unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                   unsigned flags, unsigned char alpha)
{
    // Any source of whole bytes is read as two-colour bytes along its own rows.
    Vorb_FormatBlits::ClippedTwoColour<Dst>(
        this, src, {width, height, srcX, srcY, dstX, dstY}, flags, colour1, colour2, alpha,
        [](uint32_t c) { return c; }, VorbBlit_MixLinear);
}

void Vorb_BitmapARGB32::Clear(unsigned colour)
{
    // Covers the full width and height without consulting the clip rectangle, and writes all 32
    // bits, so colour 0 clears to transparent black.
    Vorb_BlitWalk::FillRows<Dst>(this, m_uiWidth, m_uiHeight, 0, 0,
                                 [colour](unsigned char* d, unsigned width)
                                 { Vorb_ARGB32Rows::FillRow(d, width, colour); });
}

void Vorb_BitmapARGB32::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour,
                                 unsigned flags)
{
    // The flag is tested first, so a rectangle marked as clipped is not clipped again and has to
    // lie inside the bitmap already.
    if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y))
    {
        return;
    }
    Vorb_BlitWalk::Fill<Dst>(
        this, width, height, x, y, colour, flags, false,
        [colour](unsigned char* d, unsigned n) { Vorb_ARGB32Rows::FillRow(d, n, colour); },
        [colour](unsigned char* d, unsigned n, unsigned a)
        {
            // One weight holds for the whole row, and the pointer moves four bytes for each pixel.
            for (unsigned i = 0; i < n; ++i, d += 4)
            {
                Px::Store(d, VorbBlit_MixLinear(Px::Load(d), colour, a));
            }
        });
}

unsigned Vorb_BitmapARGB32::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    // The result is opaque: 255, 128, 0 gives 0xFFFF8000. ColorFromARGB is the one to use for
    // another alpha.
    return 0xFF000000u | (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

unsigned Vorb_BitmapARGB32::ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b)
{
    // The channels are packed as given and not scaled by alpha: 128, 255, 0, 0 gives 0x80FF0000,
    // which Premultiply would turn into 0x80800000.
    return (unsigned(a) << 24) | (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

bool Vorb_BitmapARGB32::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // The casts keep the low eight bits of each shifted value, and the alpha byte is dropped.
    r = static_cast<unsigned char>(colour >> 16);
    g = static_cast<unsigned char>(colour >> 8);
    b = static_cast<unsigned char>(colour);
    return true;
}

unsigned Vorb_BitmapARGB32::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

unsigned Vorb_BitmapARGB32::Premultiply(unsigned colour)
{
    // After scaling no channel exceeds the alpha, so the shifted parts cannot overlap. Alpha 255
    // leaves the colour as it is and alpha 0 gives 0. It must be applied once: a second pass would
    // darken 0x80800000 to 0x80400000.
    const unsigned a = colour >> 24;
    const unsigned r = Vorb_MulDiv255((colour >> 16) & 0xFF, a);
    const unsigned g = Vorb_MulDiv255((colour >> 8) & 0xFF, a);
    const unsigned b = Vorb_MulDiv255(colour & 0xFF, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

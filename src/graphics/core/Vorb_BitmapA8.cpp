/*
 * Draws into one-byte grey levels by reducing colours to a grey and mixing it into the
 * destination. Blit and BlitAlpha hand their rectangle to ClipAndRun with a table whose rows pair
 * source and mask types with a loop; those loops share a few templates that differ in how a pixel
 * becomes a level and how its weight is found. BlitColor and FillRect clip for themselves and then
 * walk the rows directly. The masked and coverage paths branch on full strength, because the
 * weight arithmetic differs there.
 */
#include "graphics/core/Vorb_BitmapA8.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef Vorb_PixelA8_Access Px;
typedef Vorb_PixelLayout<1> Dst;
typedef Vorb_PixelLayout<4> Src32;

// Cuts to the low byte and does not clamp: 256 would come out as 0, so callers must hand in a
// value from 0 to 255.
uint8_t Level(unsigned v)
{
    return static_cast<uint8_t>(v);
}

// An RGB32 mask gives its top byte, as an ARGB32 one does.
struct MaskRGB32
{
    typedef Vorb_PixelLayout<4> Layout;
    // A white mask word with an empty top byte, 0x00FFFFFF, has weight 0, so GreyByMask leaves the
    // destination pixel alone there.
    static unsigned Weight(uint32_t m) { return m >> 24; }
};

template <class Src, class KeyFn, class LevelFn>
void BlitLevels(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned flags,
                unsigned char alpha, unsigned key, KeyFn keyOf, LevelFn level)
{
    typedef typename Src::Pixel_t Pixel_t;
    // The key function and the level function both take the raw source pixel, so a key is given in
    // the source's own format and not as a grey. The first lambda sees no destination and must
    // yield the finished byte; the second mixes the same level in by alpha.
    Vorb_BlitWalk::Plain<Dst, Src>(
        dst, src, r, flags, alpha, key, keyOf, [level](Pixel_t s) { return Level(level(s)); },
        [level, alpha](uint8_t d, Pixel_t s) { return Level(Px::Mix(d, level(s), alpha)); });
}

// 32-bit source under a mask: at full strength m = 255 writes the grey, other weights grey-mix the colour
// in; below it the weight (m·a) >> 8 plain-mixes the grey in. Weight 0 skips.
template <class Mask>
void GreyByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                unsigned alpha)
{
    typedef typename Mask::Layout MaskLayout;
    typedef typename MaskLayout::Pixel_t Mask_t;
    if (alpha == 255)
    {
        Vorb_BlitWalk::Pixels<Dst, Src32, MaskLayout>(dst, src, mask, r,
                                                      [](unsigned char* d, uint32_t s, Mask_t mp)
                                                      {
                                                          const unsigned m = Mask::Weight(mp);
                                                          // The outright write at 255 needs nothing from the
                                                          // old pixel, and weight 0 leaves that pixel
                                                          // untouched.
                                                          if (m == 255)
                                                          {
                                                              *d = Level(Px::Grey(s));
                                                          }
                                                          else if (m != 0)
                                                          {
                                                              *d = Level(Px::GreyMix(*d, s, m));
                                                          }
                                                      });
    }
    else
    {
        Vorb_BlitWalk::Pixels<Dst, Src32, MaskLayout>(dst, src, mask, r,
                                                      [alpha](unsigned char* d, uint32_t s, Mask_t mp)
                                                      {
                                                          // The shift rounds down: an opaque mask pixel at
                                                          // alpha 128 gives 32640 >> 8 = 127, and mask 1 at
                                                          // alpha 200 gives 0 and is skipped. The largest
                                                          // weight possible here is 253, from mask 255 at
                                                          // alpha 254, so no outright write is needed.
                                                          const unsigned w = (Mask::Weight(mp) * alpha) >> 8;
                                                          if (w != 0)
                                                          {
                                                              *d = Level(Px::Mix(*d, Px::Grey(s), w));
                                                          }
                                                      });
    }
}

// A8 source under a mask: a plain mix by m at full strength (no skip, no exact write at 255), by ⌊m·a/255⌉
// below it.
template <class Mask>
void LevelByMask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r,
                 unsigned alpha)
{
    typedef typename Mask::Layout MaskLayout;
    typedef typename MaskLayout::Pixel_t Mask_t;
    if (alpha == 255)
    {
        Vorb_BlitWalk::Pixels<Dst, Dst, MaskLayout>(dst, src, mask, r,
                                                    [](unsigned char* d, uint8_t s, Mask_t mp)
                                                    { *d = Level(Px::Mix(*d, s, Mask::Weight(mp))); });
    }
    else
    {
        // The rounded division gives weight 128 for mask 255 at alpha 128, where the shift in
        // GreyByMask gives 127. Swapping one formula for the other would change the drawn levels.
        Vorb_BlitWalk::Pixels<Dst, Dst, MaskLayout>(
            dst, src, mask, r,
            [alpha](unsigned char* d, uint8_t s, Mask_t mp)
            { *d = Level(Px::Mix(*d, s, Vorb_MulDiv255(Mask::Weight(mp), alpha))); });
    }
}

// Every pixel grey-mixed towards colour by weight(d's pixel index); used by fills and coverage.
template <class WeightFn> void GreyMixRow(unsigned char* d, unsigned width, uint32_t colour, WeightFn weight)
{
    for (unsigned i = 0; i < width; ++i, ++d)
    {
        // The callback gets the pixel index so that BlitColor can look up the coverage byte of
        // that pixel, while FillRect ignores the index and returns one weight for the whole row.
        const unsigned w = weight(i);
        if (w != 0)
        {
            *d = Level(Px::GreyMix(*d, colour, w));
        }
    }
}

typedef Vorb_BlitTable::Call Call;

void BlitA8(const Call& c)
{
    // Source and destination bytes are both levels, so when flags and alpha ask for no change
    // whole rows can be copied without converting a pixel.
    if (Vorb_FormatBlits::IsRowCopy(c.flags, c.alpha))
    {
        Vorb_BlitWalk::CopyRows<Dst>(c.dst, c.src, c.r);
        return;
    }
    // The byte is compared with the key's low byte only.
    BlitLevels<Dst>(
        c.dst, c.src, c.r, c.flags, c.alpha, c.key & 0xFF, [](uint8_t s) { return unsigned(s); },
        [](uint8_t s) { return unsigned(s); });
}

void BlitWord(const Call& c)
{
    // The top byte is dropped before the key comparison, so 0x80FF00FF and 0xFFFF00FF both compare
    // as 0x00FF00FF. This lets RGB32 and ARGB32 sources share one loop.
    BlitLevels<Src32>(
        c.dst, c.src, c.r, c.flags, c.alpha, c.key, [](uint32_t s) { return s & 0x00FFFFFFu; }, Px::Grey);
}

const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask, BlitWord},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kAnyMask, BlitWord},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask, BlitA8},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     {
         BlitLevels<Vorb_ReadRGB565::Layout>(
             c.dst, c.src, c.r, c.flags, c.alpha, c.key, [](uint16_t s) { return unsigned(s); },
             [](uint16_t s) { return Px::GreyRGB565(s); });
     }},
};

// Adapts the template to the one-argument form that the table stores. Flags and key are not passed
// on, so the masked loops do no colour keying.
template <class Mask> void GreyOp(const Call& c)
{
    GreyByMask<Mask>(c.dst, c.src, c.mask, c.r, c.alpha);
}

template <class Mask> void LevelOp(const Call& c)
{
    LevelByMask<Mask>(c.dst, c.src, c.mask, c.r, c.alpha);
}

// The RGB565 source is drawn as grey levels whatever the mask.
void GreyRGB565(const Call& c)
{
    typedef Vorb_ReadRGB565::Layout Src;
    if (c.alpha == 255)
    {
        Vorb_BlitWalk::Pixels<Dst, Src>(
            c.dst, c.src, c.r, [](unsigned char* d, uint16_t s) { *d = Level(Px::GreyRGB565Preserving(s)); });
        return;
    }
    // This is the weight GreyByMask would give an opaque mask pixel, worked out once because it is
    // the same for the whole rectangle. Alpha 128 gives 127, and alpha 1 gives 255 >> 8 = 0, in
    // which case the walk is skipped altogether.
    const unsigned w = (c.alpha * 255u) >> 8;
    if (w != 0)
    {
        Vorb_BlitWalk::Pixels<Dst, Src>(c.dst, c.src, c.r,
                                        [w](unsigned char* d, uint16_t s)
                                        { *d = Level(Px::Mix(*d, Px::GreyRGB565(s), w)); });
    }
}

// An RGB32 mask gives its top byte, as an ARGB32 one does.
const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, VORB_TYPE_RGB32, GreyOp<MaskRGB32>},
    {VORB_TYPE_RGB32, VORB_TYPE_A8, GreyOp<Vorb_MaskA8>},
    {VORB_TYPE_RGB32, VORB_TYPE_A5_2, GreyOp<Vorb_MaskA5_2>},
    {VORB_TYPE_RGB32, VORB_TYPE_ARGB32, GreyOp<Vorb_MaskARGB32>},
    {VORB_TYPE_ARGB32, VORB_TYPE_RGB32, GreyOp<MaskRGB32>},
    {VORB_TYPE_ARGB32, VORB_TYPE_A8, GreyOp<Vorb_MaskA8>},
    {VORB_TYPE_ARGB32, VORB_TYPE_A5_2, GreyOp<Vorb_MaskA5_2>},
    {VORB_TYPE_ARGB32, VORB_TYPE_ARGB32, GreyOp<Vorb_MaskARGB32>},
    {VORB_TYPE_A8, VORB_TYPE_RGB32, LevelOp<MaskRGB32>},
    {VORB_TYPE_A8, VORB_TYPE_A8, LevelOp<Vorb_MaskA8>},
    {VORB_TYPE_A8, VORB_TYPE_A5_2, LevelOp<Vorb_MaskA5_2>},
    {VORB_TYPE_A8, VORB_TYPE_ARGB32, LevelOp<Vorb_MaskARGB32>},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask, GreyRGB565},
};
} // namespace

Vorb_BitmapA8::Vorb_BitmapA8(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                             void* memory)
    : Vorb_FormatBitmap<Vorb_PixelA8_Access>(screen, width, height, externalBuffer, memory)
{
}

void Vorb_BitmapA8::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                         int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    // No mask is passed, which is why the rows of kBlits are all marked kAnyMask.
    Vorb_BlitTable::ClipAndRun(kBlits, this, src, nullptr, {width, height, srcX, srcY, dstX, dstY}, flags,
                               alpha, key);
}

void Vorb_BitmapA8::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                              unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                              unsigned char alpha)
{
    // Without a mask the source weights itself: an ARGB32 source by its top byte, an A8 source by
    // its own level, so level 128 is mixed in at weight 128. The key is passed as 0 because the
    // masked loops do not read it.
    Vorb_BlitTable::ClipAndRun(kMaskedBlits, this, src, Vorb_FormatBlits::MaskOrSource(mask, src),
                               {width, height, srcX, srcY, dstX, dstY}, flags, alpha, 0);
}

void Vorb_BitmapA8::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                              int dstX, int dstY, unsigned colour, unsigned flags, unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    if (!Vorb_BlitWalk::ClipBytes(this, src, flags, r))
    {
        return;
    }
    if (alpha == 255)
    {
        // Worked out once for the pixels with coverage 255. Partly covered pixels go back to the
        // unreduced colour, since GreyMix takes the colour word and not a level.
        const uint8_t full = Level(Px::Grey(colour));
        Vorb_BlitWalk::Rows<Dst, Dst>(this, src, r,
                                      [colour, full](unsigned char* d, const unsigned char* s, unsigned n)
                                      {
                                          for (unsigned i = 0; i < n; ++i)
                                          {
                                              if (s[i] == 255)
                                              {
                                                  d[i] = full;
                                              }
                                              else if (s[i] != 0)
                                              {
                                                  d[i] = Level(Px::GreyMix(d[i], colour, s[i]));
                                              }
                                          }
                                      });
    }
    else
    {
        // Coverage 200 at alpha 128 gives weight 100. With alpha at most 254 the weight cannot
        // reach 255, so this branch has no outright write; GreyMixRow passes over the pixels whose
        // weight comes to 0.
        Vorb_BlitWalk::Rows<Dst, Dst>(
            this, src, r,
            [colour, alpha](unsigned char* d, const unsigned char* s, unsigned n)
            { GreyMixRow(d, n, colour, [s, alpha](unsigned i) { return Vorb_MulDiv255(s[i], alpha); }); });
    }
}

void Vorb_BitmapA8::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                               unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                               unsigned flags, unsigned char alpha)
{
    // Just the two conversions belong to this format: a colour written outright becomes its grey,
    // and a partly covered one is grey-mixed by weight. Clipping and reading the two-colour bytes
    // are left to the shared helper.
    Vorb_FormatBlits::ClippedTwoColour<Dst>(
        this, src, {width, height, srcX, srcY, dstX, dstY}, flags, colour1, colour2, alpha,
        [](uint32_t c) { return Level(Px::Grey(c)); },
        [](uint8_t d, uint32_t c, unsigned w) { return Level(Px::GreyMix(d, c, w)); });
}

void Vorb_BitmapA8::Clear(unsigned colour)
{
    // The argument is a level here and not an RGB word as in FillRect: 0x00FF0000 clears to 0, its
    // low byte.
    Vorb_BlitWalk::FillRows<Dst>(this, m_uiWidth, m_uiHeight, 0, 0,
                                 [colour](unsigned char* d, unsigned n)
                                 { std::memset(d, static_cast<int>(colour & 0xFF), n); });
}

void Vorb_BitmapA8::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags)
{
    // With the clipped flag set the rectangle is used as given, so the caller must already have
    // brought it inside the bitmap. Otherwise the clip may change all four values, and a false
    // result ends the fill.
    if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y))
    {
        return;
    }
    // The solid path needs one byte for memset, while the blended path keeps the full colour word
    // for GreyMix.
    const int level = static_cast<int>(Px::Grey(colour));
    Vorb_BlitWalk::Fill<Dst>(
        this, width, height, x, y, colour, flags, false,
        [level](unsigned char* d, unsigned n) { std::memset(d, level, n); },
        [colour](unsigned char* d, unsigned n, unsigned a)
        { GreyMixRow(d, n, colour, [a](unsigned) { return a; }); });
}

unsigned Vorb_BitmapA8::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    // Green counts double and the remainder is dropped: pure green gives 510 >> 2 = 127, pure red
    // 255 >> 2 = 63.
    return (unsigned(r) + 2u * g + b) >> 2;
}

bool Vorb_BitmapA8::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // A grey survives the trip through ColorFromRGB and back exactly, since 4v >> 2 is v; a hue is
    // lost.
    r = g = b = static_cast<unsigned char>(colour);
    return true;
}

unsigned Vorb_BitmapA8::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

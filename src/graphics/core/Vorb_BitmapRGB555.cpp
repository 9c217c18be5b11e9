/*
 * Draws into 16-bit pixels with five bits per channel, leaving nearly all pixel work to the blit
 * templates shared by the 16-bit formats and instantiated here for this layout. Plain and masked
 * blits choose a row by source type from the two tables after clipping, while the colour,
 * two-colour and fill operations call the shared templates directly. Fewer source types are listed
 * than for RGB565: there are no rows for ARGB32, RGB565 or ARGB4444.
 */
#include "graphics/core/Vorb_BitmapRGB555.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_RGB16Blits.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

namespace
{
typedef Vorb_PixelRGB555_Access Px;
typedef Vorb_RGB16Blits<Px> Blits;

typedef Vorb_BlitTable::Call Call;

// Same serves sources already in this format, Convert the others. The A5_2 row passes 0 in place
// of the caller's key, so a key given for such a source has no effect.
const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromRGB32>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromA8>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_RGB555, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Same(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_A5_2, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromA5_2>(c.dst, c.src, c.r, c.flags, c.alpha, 0); }},
};

// Every source under an 8-bit mask.
const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, VORB_TYPE_A8,
     [](const Call& c) { Blits::StepWord<Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_A8, VORB_TYPE_A8,
     [](const Call& c)
     { Blits::Stepped<Vorb_RGB16FromA8, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_RGB555, VORB_TYPE_A8,
     [](const Call& c) { Blits::OwnByA8(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_A5_2, VORB_TYPE_A8,
     [](const Call& c)
     { Blits::Stepped<Vorb_RGB16FromA5_2, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
};
} // namespace

Vorb_BitmapRGB555::Vorb_BitmapRGB555(Vorb_Screen* screen, unsigned width, unsigned height,
                                     bool externalBuffer, void* memory)
    : Vorb_FormatBitmap<Vorb_PixelRGB555_Access>(screen, width, height, externalBuffer, memory)
{
}

void Vorb_BitmapRGB555::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                             int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    // No mask takes part, so null is passed; the rows of kBlits accept any mask type and do not
    // read it.
    Vorb_BlitTable::ClipAndRun(kBlits, this, src, nullptr, {width, height, srcX, srcY, dstX, dstY}, flags,
                               alpha, key);
}

void Vorb_BitmapRGB555::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                                  unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                                  unsigned char alpha)
{
    // No source stands in for its own mask here: a null mask, or one of another type than A8,
    // draws nothing. The test also comes first because the mask's type is read through the
    // pointer.
    if (src == nullptr || mask == nullptr || mask->GetType() != VORB_TYPE_A8)
    {
        return;
    }
    // The key is passed as 0 because none of the masked rows reads it.
    Vorb_BlitTable::ClipAndRun(kMaskedBlits, this, src, mask, {width, height, srcX, srcY, dstX, dstY}, flags,
                               alpha, 0);
}

void Vorb_BitmapRGB555::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                  unsigned srcY, int dstX, int dstY, unsigned colour, unsigned flags,
                                  unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Clipping comes first since CoverBySource receives only the rectangle, without the flags.
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    // Whether the source type was handled is not looked at, as there is no further case to try.
    Blits::CoverBySource(this, src, r, colour, alpha);
}

void Vorb_BitmapRGB555::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                   unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                   unsigned flags, unsigned char alpha)
{
    // Only two-colour sources.
    if (src != nullptr && src->GetType() == VORB_TYPE_A5_2)
    {
        Blits::TwoColour(this, src, {width, height, srcX, srcY, dstX, dstY}, flags, colour1, colour2, alpha);
    }
}

void Vorb_BitmapRGB555::Clear(unsigned colour)
{
    Blits::Clear(this, colour);
}

void Vorb_BitmapRGB555::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour,
                                 unsigned flags)
{
    Blits::Fill(this, width, height, x, y, colour, flags);
}

unsigned Vorb_BitmapRGB555::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    return Px::FromRGB(r, g, b);
}

bool Vorb_BitmapRGB555::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // Colours given back to the caller repeat their top bits, unlike the plain reads of the blends.
    auto widen = [](unsigned x) { return static_cast<unsigned char>((x << 3) | (x >> 2)); };
    // Shifting left by 3 alone would end at 248; adding the top three bits makes 31 come out as
    // 255, and 16 as 128 | 4 = 132. Bit 15 is masked away, so 0x7C00 and 0xFC00 both give pure
    // red.
    r = widen((colour >> 10) & 0x1F);
    g = widen((colour >> 5) & 0x1F);
    b = widen(colour & 0x1F);
    return true;
}

unsigned Vorb_BitmapRGB555::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    // The colour is expected in this bitmap's own pixel form, as ColorFromRGB returns it, since it
    // is written without conversion.
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

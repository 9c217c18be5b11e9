/*
 * Draws into 16-bit pixels with five, six and five bits for red, green and blue, using the blit
 * templates shared with the other 16-bit format. Plain and masked blits go through the format
 * runners with a table whose rows name the source type and the mask type it takes. Colour,
 * two-colour and fill operations go straight to the shared templates; only BlitColor adds a case
 * of its own, for ARGB4444 sources.
 */
#include "graphics/core/Vorb_BitmapRGB565.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_FormatBlits.h"
#include "graphics/core/Vorb_RGB16Blits.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

namespace
{
typedef Vorb_PixelRGB565_Access Px;
typedef Vorb_RGB16Blits<Px> Blits;

typedef Vorb_BlitTable::Call Call;

// RGB32 and ARGB32 share one converter, so a plain blit treats both alike. Same handles pixels
// already in this format. The A5_2 row passes 0 in place of the caller's key, so a key has no
// effect on such sources.
const Vorb_BlitTable::Row kBlits[] = {
    {VORB_TYPE_RGB32, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromRGB32>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_ARGB32, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromRGB32>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_A8, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromA8>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_RGB565, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Same(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
    {VORB_TYPE_A5_2, Vorb_BlitTable::kAnyMask,
     [](const Call& c) { Blits::Convert<Vorb_RGB16FromA5_2>(c.dst, c.src, c.r, c.flags, c.alpha, 0); }},
    {VORB_TYPE_ARGB4444, Vorb_BlitTable::kAnyMask,
     [](const Call& c)
     { Blits::Convert<Vorb_RGB16FromARGB4444>(c.dst, c.src, c.r, c.flags, c.alpha, c.key); }},
};

// Each source under the mask types it takes.
const Vorb_BlitTable::Row kMaskedBlits[] = {
    {VORB_TYPE_RGB32, VORB_TYPE_A8,
     [](const Call& c) { Blits::StepWord<Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_ARGB32, VORB_TYPE_ARGB32,
     [](const Call& c) { Blits::StepWord<Vorb_MaskARGB32>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    // A decoded picture: its colours beside the 8-bit mask of their alpha.
    {VORB_TYPE_ARGB32, VORB_TYPE_A8,
     [](const Call& c) { Blits::StepWord<Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_A8, VORB_TYPE_A8,
     [](const Call& c)
     { Blits::Stepped<Vorb_RGB16FromA8, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_RGB565, VORB_TYPE_A8,
     [](const Call& c) { Blits::OwnByA8(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_A5_2, VORB_TYPE_A8,
     [](const Call& c)
     { Blits::Stepped<Vorb_RGB16FromA5_2, Vorb_MaskA8>(c.dst, c.src, c.mask, c.r, c.alpha); }},
    {VORB_TYPE_ARGB4444, VORB_TYPE_ARGB4444,
     [](const Call& c)
     { Blits::Stepped<Vorb_RGB16FromARGB4444, Vorb_MaskARGB4444>(c.dst, c.src, c.mask, c.r, c.alpha); }},
};
} // namespace

Vorb_BitmapRGB565::Vorb_BitmapRGB565(Vorb_Screen* screen, unsigned width, unsigned height,
                                     bool externalBuffer, void* memory)
    : Vorb_FormatBitmap<Vorb_PixelRGB565_Access>(screen, width, height, externalBuffer, memory)
{
}

void Vorb_BitmapRGB565::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                             int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    // The runner is given Px besides the table, unlike the RGB555 bitmap, which calls the table's
    // own clip-and-run directly.
    Vorb_FormatBlits::RunPlain<Px>(kBlits, this, src, {width, height, srcX, srcY, dstX, dstY}, flags, alpha,
                                   key);
}

void Vorb_BitmapRGB565::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                                  unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                                  unsigned char alpha)
{
    // MaskOrOwnAlpha settles which bitmap acts as mask before the lookup, since the table is
    // matched on both types. ARGB32 has two rows for that reason: one for an ARGB32 mask, which
    // may be the source itself, and one for a separate A8 mask.
    Vorb_FormatBlits::RunMasked<Px>(kMaskedBlits, this, src, Vorb_FormatBlits::MaskOrOwnAlpha(mask, src),
                                    {width, height, srcX, srcY, dstX, dstY}, flags, alpha);
}

void Vorb_BitmapRGB565::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                  unsigned srcY, int dstX, int dstY, unsigned colour, unsigned flags,
                                  unsigned char alpha)
{
    Vorb_BlitRect r = {width, height, srcX, srcY, dstX, dstY};
    // Clipping must precede both draws below, as they take r as it stands and no flags.
    if (!Vorb_BlitWalk::Clip(this, src, flags, r))
    {
        return;
    }
    // CoverBySource returns false for a source type it does not draw, and only then is the type
    // checked for ARGB4444. The order keeps a source from being drawn twice.
    if (!Blits::CoverBySource(this, src, r, colour, alpha) && src->GetType() == VORB_TYPE_ARGB4444)
    {
        // The source is read as two-byte pixels and only its weight is used; the colour drawn is
        // the caller's.
        Blits::Cover<Vorb_PixelLayout<2>>(this, src, r, colour, alpha, Vorb_MaskARGB4444::Weight);
    }
}

void Vorb_BitmapRGB565::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                   unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                   unsigned flags, unsigned char alpha)
{
    // The source type is not checked here, whereas the RGB555 bitmap lets only A5_2 through.
    Blits::TwoColour(this, src, {width, height, srcX, srcY, dstX, dstY}, flags, colour1, colour2, alpha);
}

void Vorb_BitmapRGB565::Clear(unsigned colour)
{
    Blits::Clear(this, colour);
}

void Vorb_BitmapRGB565::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour,
                                 unsigned flags)
{
    // Clipping is not done here; the flags go along so that the shared fill can tell what the
    // caller asked for.
    Blits::Fill(this, width, height, x, y, colour, flags);
}

unsigned Vorb_BitmapRGB565::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    return Px::FromRGB(r, g, b);
}

unsigned Vorb_BitmapRGB565::ColorFromARGB(unsigned char, unsigned char r, unsigned char g, unsigned char b)
{
    // The format has no room for alpha, so the first argument is dropped and the result equals
    // that of ColorFromRGB.
    return Px::FromRGB(r, g, b);
}

bool Vorb_BitmapRGB565::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // The mask keeps bits above the 16-bit pixel out of the widening. The widened word has red in
    // bits 16 to 23, green in 8 to 15 and blue in 0 to 7, which the shifts and narrowing casts
    // below take apart.
    const uint32_t c = Px::Widen(colour & 0xFFFFu);
    r = static_cast<unsigned char>(c >> 16);
    g = static_cast<unsigned char>(c >> 8);
    b = static_cast<unsigned char>(c);
    return true;
}

unsigned Vorb_BitmapRGB565::DebugFontChar(unsigned char character, int x, int y, unsigned colour)
{
    // The colour is stored as given, so it has to be a pixel value of this format already.
    return DrawDebugGlyph(character, x, y, [colour](unsigned char* d) { Px::Write(d, colour); });
}

/*
 * Routes a scaled blit from a destination format, known at compile time, to a drawing routine
 * picked at run time. The template's methods add the format's type code to their arguments and
 * pass everything on to the method of the same name in the plain struct. That struct pairs each
 * kind of blit with a lookup that returns a function pointer. Neither struct holds any data, so a
 * call depends only on its arguments and the bitmaps behind them.
 */
#pragma once

class Vorb_Bitmap;

// The scaled blits of every destination class, chosen by the destination's and the source's type codes
// from one table per destination (Vorb_StretchBlitEntry.cpp). Combinations the table does not list draw
// nothing.
struct Vorb_StretchBlitTable
{
    // The operations the entry points choose between (source, [mask,] destination first); a lookup gives
    // null for a combination the entry point refuses.
    typedef void (*PlainFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, int, int, unsigned, unsigned, int,
                            int, unsigned, unsigned char, unsigned);
    // The entry points take destination, source, mask, so the bitmaps must be reordered for a call
    // through this pointer; all three have the same type, and the compiler cannot report a swap.
    typedef void (*MaskedFn)(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, int, int, unsigned,
                             unsigned, int, int, unsigned, unsigned char);
    // Colour and flags are both plain unsigned, so exchanging them also compiles silently.
    typedef void (*ColourFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, int, int, unsigned, unsigned,
                             int, int, unsigned, unsigned, unsigned char);
    typedef void (*TwoColourFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, int, int, unsigned, unsigned,
                                int, int, unsigned, unsigned, unsigned, unsigned char);

    // The result must be tested before it is called, because a refused combination comes back as
    // null.
    static PlainFn FindPlain(unsigned dstType, unsigned srcType, bool keyed);
    // The mask's type is a third part of the choice, so a mask has to be settled before this
    // lookup.
    static MaskedFn FindMasked(unsigned dstType, unsigned srcType, unsigned maskType);
    static ColourFn FindColour(unsigned dstType, unsigned srcType);
    static TwoColourFn FindTwoColour(unsigned dstType, unsigned srcType);
    // The mask a call without one draws with: the source itself where the destination reads its alpha,
    // otherwise none.
    static Vorb_Bitmap* DefaultMask(unsigned dstType, Vorb_Bitmap* src);

    // The set-up rejects a source rectangle that leaves the bitmap but trims the destination to
    // its clip rectangle. Stretching 4 columns from srcX 0 to 8 at dstX -2, with the clip starting
    // at 0, gives a step of 0x8000; the two clipped pixels move the start to source column 1.
    static void StretchBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                            unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                            unsigned dstHeight, int dstX, int dstY, unsigned flags, unsigned char alpha,
                            unsigned key);
    // A mask must reach as far as the source rectangle: srcX 10 with srcWidth 20 needs one at
    // least 30 wide, otherwise nothing is drawn.
    static void StretchBlitAlpha(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask,
                                 unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                                 unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                                 unsigned char alpha);
    static void StretchBlitColor(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                                 unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                                 unsigned dstHeight, int dstX, int dstY, unsigned colour, unsigned flags,
                                 unsigned char alpha);
    // Flag 0x40000 changes the steps only when the source rectangle is at least 2 × 2. Widening 4
    // columns to 8 then steps by 196608 / 7 - 1 = 28085, so the last sample, 196595, stays just
    // below column 3 (196608).
    static void StretchBlit2Color(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                                  unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                                  unsigned dstHeight, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                  unsigned flags, unsigned char alpha);
};

// Where the scaled blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap.
template <class Format> struct Vorb_StretchBlitEntry
{
    // The type code comes from Format and not from dst, so dst must really be a bitmap of that
    // format.
    static void StretchBlit(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                            unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                            int dstY, unsigned flags, unsigned char alpha, unsigned key)
    {
        Vorb_StretchBlitTable::StretchBlit(Format::kType, dst, src, srcWidth, srcHeight, srcX, srcY, dstWidth,
                                           dstHeight, dstX, dstY, flags, alpha, key);
    }
    static void StretchBlitAlpha(Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth,
                                 unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                                 unsigned dstHeight, int dstX, int dstY, unsigned flags, unsigned char alpha)
    {
        Vorb_StretchBlitTable::StretchBlitAlpha(Format::kType, dst, src, mask, srcWidth, srcHeight, srcX,
                                                srcY, dstWidth, dstHeight, dstX, dstY, flags, alpha);
    }
    static void StretchBlitColor(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                                 unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight,
                                 int dstX, int dstY, unsigned colour, unsigned flags, unsigned char alpha)
    {
        Vorb_StretchBlitTable::StretchBlitColor(Format::kType, dst, src, srcWidth, srcHeight, srcX, srcY,
                                                dstWidth, dstHeight, dstX, dstY, colour, flags, alpha);
    }
    // The two colours and the flags are adjacent unsigned values; their order must match the
    // table's method exactly.
    static void StretchBlit2Color(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                                  unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight,
                                  int dstX, int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                                  unsigned char alpha)
    {
        Vorb_StretchBlitTable::StretchBlit2Color(Format::kType, dst, src, srcWidth, srcHeight, srcX, srcY,
                                                 dstWidth, dstHeight, dstX, dstY, colour1, colour2, flags,
                                                 alpha);
    }
};

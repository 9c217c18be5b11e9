#pragma once

class Vorb_Bitmap;

// The scaled blits of every destination class, chosen by the destination's and the source's type codes
// from one table per destination (Vorb_StretchBlitEntry.cpp). Combinations the table does not list draw
// nothing.
struct Vorb_StretchBlitTable
{
    static void StretchBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                            unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                            unsigned dstHeight, int dstX, int dstY, unsigned flags, unsigned char alpha,
                            unsigned key);
};

// Where the scaled blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap. The masked and colour families draw nothing yet.
template <class Format> struct Vorb_StretchBlitEntry
{
    static void StretchBlit(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                            unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                            int dstY, unsigned flags, unsigned char alpha, unsigned key)
    {
        Vorb_StretchBlitTable::StretchBlit(Format::kType, dst, src, srcWidth, srcHeight, srcX, srcY, dstWidth,
                                           dstHeight, dstX, dstY, flags, alpha, key);
    }
    static void StretchBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned,
                                 unsigned, unsigned, unsigned, int, int, unsigned, unsigned char)
    {
    }
    static void StretchBlitColor(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                                 unsigned, int, int, unsigned, unsigned, unsigned char)
    {
    }
    static void StretchBlit2Color(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                                  unsigned, unsigned, int, int, unsigned, unsigned, unsigned, unsigned char)
    {
    }
};

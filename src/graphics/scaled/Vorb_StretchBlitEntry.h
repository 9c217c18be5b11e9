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
    static void StretchBlitAlpha(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask,
                                 unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                                 unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                                 unsigned char alpha);
    static void StretchBlitColor(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                                 unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                                 unsigned dstHeight, int dstX, int dstY, unsigned colour, unsigned flags,
                                 unsigned char alpha);
    static void StretchBlit2Color(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth,
                                  unsigned srcHeight, unsigned srcX, unsigned srcY, unsigned dstWidth,
                                  unsigned dstHeight, int dstX, int dstY, unsigned colour1, unsigned colour2,
                                  unsigned flags, unsigned char alpha);
};

// Where the scaled blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap.
template <class Format> struct Vorb_StretchBlitEntry
{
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

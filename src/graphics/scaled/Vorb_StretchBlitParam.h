#pragma once

class Vorb_Bitmap;

// What the set-up of a scaled blit hands its walk, in the order the set-up produces them: the 16.16 source
// position of the first drawn destination pixel and the last source column and row of the rectangle (moved
// in by right and bottom clipping), the clipped destination start and end, the 16.16 steps per destination
// column and row, and the numbers of columns and rows to draw.
struct Vorb_StretchSetup
{
    int srcXStart;
    int srcYStart;
    int srcXEnd;
    int srcYEnd;
    int dstXStart;
    int dstYStart;
    int dstXEnd;
    int dstYEnd;
    int stepX;
    int stepY;
    int columns;
    int rows;
};

// The fixed-point set-up shared by every scaled blit.
struct Vorb_StretchBlitParam
{
    // Steps, start offsets and clipping of one scaled blit of the srcW × srcH rectangle at (srcX, srcY) of
    // src onto the dstW × dstH rectangle at (dstX, dstY) of dst; flags 0x40000 asks for the corner-aligned
    // steps of filtering. mask, when given, must cover the source rectangle. False when nothing is to be
    // drawn; the outputs are then partly written.
    static bool CalcParams(const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_Bitmap* dst,
                           unsigned srcW, unsigned srcH, int srcX, int srcY, unsigned dstW, unsigned dstH,
                           int dstX, int dstY, unsigned flags, int& srcXStart, int& srcYStart, int& srcXEnd,
                           int& srcYEnd, int& dstXStart, int& dstYStart, int& dstXEnd, int& dstYEnd,
                           int& stepX, int& stepY, int& columns, int& rows);

    // The same, filling a set-up record.
    static bool CalcParams(const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_Bitmap* dst,
                           unsigned srcW, unsigned srcH, int srcX, int srcY, unsigned dstW, unsigned dstH,
                           int dstX, int dstY, unsigned flags, Vorb_StretchSetup& out)
    {
        return CalcParams(src, mask, dst, srcW, srcH, srcX, srcY, dstW, dstH, dstX, dstY, flags,
                          out.srcXStart, out.srcYStart, out.srcXEnd, out.srcYEnd, out.dstXStart,
                          out.dstYStart, out.dstXEnd, out.dstYEnd, out.stepX, out.stepY, out.columns,
                          out.rows);
    }
};

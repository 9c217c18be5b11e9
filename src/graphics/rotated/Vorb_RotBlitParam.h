#pragma once

class Vorb_Bitmap;

// One straight piece of the rotated shape's left border, valid from iRow until the next piece's iRow.
// Positions and steps are 16.16.
struct Vorb_RotBlitEdgeLeft
{
    int iRow;
    int iXStep;
    int iX;
    int iU;
    int iV;
    int iUStep;
    int iVStep;
};

// One straight piece of the right border.
struct Vorb_RotBlitEdgeRight
{
    int iRow;
    int iXStep;
    int iX;
};

// The set-up shared by every rotated blit.
struct Vorb_RotBlitParam
{
    // Border pieces of the source rectangle scaled, turned by angle about the pivot and placed at
    // (dstX, dstY), clipped to dst's clip rows; the per-pixel u and v steps along x. left and right hold two
    // records each. False when nothing is to be drawn (the outputs are then partly written).
    static bool RotBlitCalc(const Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, unsigned srcX,
                            unsigned srcY, float dstX, float dstY, float angle, unsigned flags, float scaleX,
                            float scaleY, float pivotX, float pivotY, Vorb_RotBlitEdgeLeft* left,
                            Vorb_RotBlitEdgeRight* right, int& leftCount, int& rightCount, int& endRow,
                            int& vStep, int& uStep);
};

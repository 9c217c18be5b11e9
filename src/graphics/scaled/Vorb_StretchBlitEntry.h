#pragma once

class Vorb_Bitmap;

// What the set-up of a scaled blit hands its walk, all in the order the set-up produces them: the 16.16
// source position of the first destination pixel and of the last, the clipped destination start and end,
// the 16.16 steps per destination pixel and per row, and the numbers of columns and rows to draw. The
// source positions are already advanced past clipped-off destination pixels.
struct Vorb_StretchSetup
{
    int srcStartX;
    int srcStartY;
    int srcEndX;
    int srcEndY;
    int dstStartX;
    int dstStartY;
    int dstEndX;
    int dstEndY;
    int stepX;
    int stepY;
    int columns;
    int rows;
};

// The set-up shared by every scaled blit, including the ones a format does in place; mask may be null.
// False when nothing is to be drawn. Until the scaled blits are in, nothing is.
inline bool Vorb_StretchBlitSetup(const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, unsigned,
                                  unsigned, unsigned, unsigned, unsigned, unsigned, int, int, unsigned,
                                  Vorb_StretchSetup&)
{
    return false;
}

// Where the scaled blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap. Until the families are in, scaled blits draw nothing.
template <class Format> struct Vorb_StretchBlitEntry
{
    static void StretchBlit(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                            unsigned, int, int, unsigned, unsigned char, unsigned)
    {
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

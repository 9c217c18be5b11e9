#pragma once

class Vorb_Bitmap;

// Where the rotated blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap. Until the families are in, rotated blits draw nothing.
template <class Format> struct Vorb_RotBlitEntry
{
    static void RotBlit(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                        float, unsigned, float, float, float, float, unsigned char, unsigned)
    {
    }
    static void RotBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                             float, float, float, unsigned, float, float, float, float, unsigned char)
    {
    }
    static void RotBlitColor(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                             unsigned, float, unsigned, float, float, float, float, unsigned char)
    {
    }
    static void RotBlit2Color(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float,
                              float, unsigned, unsigned, float, unsigned, float, float, float, float,
                              unsigned char)
    {
    }
};

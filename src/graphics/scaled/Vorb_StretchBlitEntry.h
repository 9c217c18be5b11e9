#pragma once

class Vorb_Bitmap;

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

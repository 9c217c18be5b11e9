#pragma once

class Vorb_Bitmap;

// The rotated blits of every destination class, chosen by the destination's and the source's (and mask's)
// type codes (Vorb_RotBlitEntry.cpp). Combinations that no instance serves draw nothing.
struct Vorb_RotBlitTable
{
    // The operations the entry points choose between (source, [mask,] destination first); a lookup gives
    // null for a combination the entry point refuses.
    typedef void (*PlainFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                            float, unsigned, float, float, float, float, unsigned char);
    typedef void (*KeyedFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                            float, unsigned, float, float, float, float, unsigned char, unsigned);
    typedef void (*MaskedFn)(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                             float, float, float, unsigned, float, float, float, float, unsigned char);
    typedef void (*ColourFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                             unsigned, float, unsigned, float, float, float, float, unsigned char);
    typedef void (*TwoColourFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float,
                                float, unsigned, unsigned, float, unsigned, float, float, float, float,
                                unsigned char);

    // A pair drawn with the key flag takes its keyed instance, or the plain one drawn unkeyed when it has
    // none.
    static PlainFn FindPlain(unsigned dstType, unsigned srcType);
    static KeyedFn FindKeyed(unsigned dstType, unsigned srcType);
    static MaskedFn FindMasked(unsigned dstType, unsigned srcType, unsigned maskType);
    static ColourFn FindColour(unsigned dstType, unsigned srcType);
    static TwoColourFn FindTwoColour(unsigned dstType, unsigned srcType);
    // The mask a call without one draws with: the source itself where the destination reads its alpha,
    // otherwise none.
    static Vorb_Bitmap* DefaultMask(unsigned dstType, Vorb_Bitmap* src);

    static void RotBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h,
                        unsigned sx, unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                        float scy, float px, float py, unsigned char alpha, unsigned key);
    static void RotBlitAlpha(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask,
                             unsigned w, unsigned h, unsigned sx, unsigned sy, float dx, float dy,
                             float angle, unsigned flags, float scx, float scy, float px, float py,
                             unsigned char alpha);
    static void RotBlitColor(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h,
                             unsigned sx, unsigned sy, float dx, float dy, unsigned colour, float angle,
                             unsigned flags, float scx, float scy, float px, float py, unsigned char alpha);
    static void RotBlit2Color(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h,
                              unsigned sx, unsigned sy, float dx, float dy, unsigned colour1,
                              unsigned colour2, float angle, unsigned flags, float scx, float scy, float px,
                              float py, unsigned char alpha);
};

// Where the rotated blits into a destination format choose their family by source type; instantiated per
// Format by Vorb_FormatBitmap.
template <class Format> struct Vorb_RotBlitEntry
{
    static void RotBlit(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h, unsigned sx, unsigned sy,
                        float dx, float dy, float angle, unsigned flags, float scx, float scy, float px,
                        float py, unsigned char alpha, unsigned key)
    {
        Vorb_RotBlitTable::RotBlit(Format::kType, dst, src, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px,
                                   py, alpha, key);
    }
    static void RotBlitAlpha(Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned w, unsigned h,
                             unsigned sx, unsigned sy, float dx, float dy, float angle, unsigned flags,
                             float scx, float scy, float px, float py, unsigned char alpha)
    {
        Vorb_RotBlitTable::RotBlitAlpha(Format::kType, dst, src, mask, w, h, sx, sy, dx, dy, angle, flags,
                                        scx, scy, px, py, alpha);
    }
    static void RotBlitColor(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h, unsigned sx,
                             unsigned sy, float dx, float dy, unsigned colour, float angle, unsigned flags,
                             float scx, float scy, float px, float py, unsigned char alpha)
    {
        Vorb_RotBlitTable::RotBlitColor(Format::kType, dst, src, w, h, sx, sy, dx, dy, colour, angle, flags,
                                        scx, scy, px, py, alpha);
    }
    static void RotBlit2Color(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h, unsigned sx,
                              unsigned sy, float dx, float dy, unsigned colour1, unsigned colour2,
                              float angle, unsigned flags, float scx, float scy, float px, float py,
                              unsigned char alpha)
    {
        Vorb_RotBlitTable::RotBlit2Color(Format::kType, dst, src, w, h, sx, sy, dx, dy, colour1, colour2,
                                         angle, flags, scx, scy, px, py, alpha);
    }
};

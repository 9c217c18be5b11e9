#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelLayout.h"

#include <cstdint>

// Readers of source and mask pixels by type code: the layout each type is stored in and the values the
// destination formats take from its pixels. A destination reads another format only through these, so a
// source is never read in a layout other than its own.

// Bytes per pixel of the types stored in whole bytes; 0 for A1, the run-length images and no type, whose
// memory cannot be walked pixel by pixel.
inline unsigned Vorb_WholeBytesPerPixel(unsigned type)
{
    switch (type)
    {
    case VORB_TYPE_RGB32:
    case VORB_TYPE_ARGB32:
        return 4;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_RGB555:
    case VORB_TYPE_ARGB4444:
        return 2;
    case VORB_TYPE_A8:
    case VORB_TYPE_A5_2:
        return 1;
    default:
        return 0;
    }
}

struct Vorb_ReadRGB32
{
    static const unsigned kType = VORB_TYPE_RGB32;
    typedef Vorb_PixelLayout<4> Layout;
};

struct Vorb_ReadARGB32
{
    static const unsigned kType = VORB_TYPE_ARGB32;
    typedef Vorb_PixelLayout<4> Layout;
    static unsigned Alpha(uint32_t s) { return s >> 24; }
};

struct Vorb_ReadA8
{
    static const unsigned kType = VORB_TYPE_A8;
    typedef Vorb_PixelLayout<1> Layout;
};

struct Vorb_ReadRGB565
{
    static const unsigned kType = VORB_TYPE_RGB565;
    typedef Vorb_PixelLayout<2> Layout;

    static unsigned Red8(unsigned s) { return ((s >> 8) & 0xF8) | (s >> 13); }
    static unsigned Green8(unsigned s) { return ((s >> 3) & 0xFC) | ((s >> 9) & 3); }
    static unsigned Blue8(unsigned s) { return ((s << 3) & 0xF8) | ((s >> 2) & 7); }

    // Channels widened by repeating their top bits; the top byte is 0.
    static uint32_t Widen(unsigned s) { return (Red8(s) << 16) | (Green8(s) << 8) | Blue8(s); }

    // As Widen, except that a pixel meant as grey (red equal to blue, both agreeing with green in their
    // top five bits) takes green's finer level in all three channels.
    static uint32_t WidenGrey(unsigned s)
    {
        const unsigned r = Red8(s);
        const unsigned g = Green8(s);
        if (r == Blue8(s) && (r >> 3) == (g >> 3))
        {
            return g * 0x010101u;
        }
        return Widen(s);
    }
};

// 0xARGB, four bits a channel; a field n widens to n·17, repeating its digit.
struct Vorb_ReadARGB4444
{
    static const unsigned kType = VORB_TYPE_ARGB4444;
    typedef Vorb_PixelLayout<2> Layout;

    // The 32-bit colour 0xAARRGGBB of the widened fields; each byte stays below 256, so one multiply widens
    // all four.
    static uint32_t Widen(unsigned s)
    {
        const uint32_t spread =
            ((s & 0xF000u) << 12) | ((s & 0x0F00u) << 8) | ((s & 0x00F0u) << 4) | (s & 0x000Fu);
        return spread * 0x11u;
    }
    static unsigned Alpha8(unsigned s) { return ((s >> 12) & 0xF) * 17; }
};

// A two-colour mask: bits 1-2 the class, bits 3-7 a level widened by (u | u >> 5).
struct Vorb_ReadA5_2
{
    static const unsigned kType = VORB_TYPE_A5_2;
    typedef Vorb_PixelLayout<1> Layout;

    static const unsigned kOutside = 0;
    static const unsigned kInner = 2;
    static const unsigned kEdge = 4;
    static const unsigned kFull = 6;

    static unsigned Class(unsigned u) { return u & 6; }
    static unsigned Shade(unsigned u) { return (u | (u >> 5)) & 0xFF; }
    // The pixel read as grey, mask or coverage.
    static unsigned Level(unsigned u)
    {
        switch (u & 6)
        {
        case kInner:
            return Shade(u);
        case kFull:
            return 255;
        default:
            return 0;
        }
    }
};

// Mask readers: the weight 0..255 that one mask pixel gives, read in the mask's own layout.
struct Vorb_MaskA8
{
    static const unsigned kType = VORB_TYPE_A8;
    typedef Vorb_PixelLayout<1> Layout;
    static unsigned Weight(uint8_t m) { return m; }
};

struct Vorb_MaskA5_2
{
    static const unsigned kType = VORB_TYPE_A5_2;
    typedef Vorb_PixelLayout<1> Layout;
    static unsigned Weight(uint8_t m) { return Vorb_ReadA5_2::Level(m); }
};

struct Vorb_MaskARGB32
{
    static const unsigned kType = VORB_TYPE_ARGB32;
    typedef Vorb_PixelLayout<4> Layout;
    static unsigned Weight(uint32_t m) { return m >> 24; }
};

struct Vorb_MaskARGB4444
{
    static const unsigned kType = VORB_TYPE_ARGB4444;
    typedef Vorb_PixelLayout<2> Layout;
    static unsigned Weight(uint16_t m) { return Vorb_ReadARGB4444::Alpha8(m); }
};

// Calls fn with the reader of a mask of this type (A8, A5_2 or ARGB32); false, without calling, for any
// other type, which no operation reads as a mask.
template <class Fn> bool Vorb_WithMaskReader(unsigned type, Fn&& fn)
{
    switch (type)
    {
    case VORB_TYPE_A8:
        fn(Vorb_MaskA8());
        return true;
    case VORB_TYPE_A5_2:
        fn(Vorb_MaskA5_2());
        return true;
    case VORB_TYPE_ARGB32:
        fn(Vorb_MaskARGB32());
        return true;
    default:
        return false;
    }
}

#pragma once

#include <cstdint>

class Vorb_Bitmap;
struct Vorb_PrecompiledImageInfo;
struct Vorb_RLEIndexPlane;

// The run-length blits of every destination format, chosen by destination type, index width and the two
// alpha switches. Destinations without run-length support draw nothing.
struct Vorb_RLEBlitTable
{
    // The instance behind Blit: image header, destination, width, height, source x and y, destination x and
    // y, alpha, zoom x and y, image size, index plane. Null where the destination has no run-length blits.
    typedef void (*Fn)(const Vorb_PrecompiledImageInfo*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                       int, int, unsigned char, uint16_t, uint16_t, unsigned long long,
                       const Vorb_RLEIndexPlane*);

    static bool IsRunLength(unsigned type);
    static Fn Find(unsigned dstType, unsigned srcType, unsigned char alpha, bool perPixelAlpha);

    // The source rectangle drawn at (dstX, dstY) with whole-number zoom factors; the source is locked for
    // the call. perPixelAlpha: the call came from an alpha-mask entry point.
    static void Blit(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                     unsigned srcY, int dstX, int dstY, unsigned char alpha, bool perPixelAlpha,
                     unsigned zoomX, unsigned zoomY);

    // The largest whole multiple of the source size that fits the destination size.
    static void Stretch(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                        unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                        int dstY, unsigned char alpha, bool perPixelAlpha);
};

#pragma once

class Vorb_Bitmap;

// The run-length blits of every destination format, chosen by destination type, index width and the two
// alpha switches. Destinations without run-length support draw nothing.
struct Vorb_RLEBlitTable
{
    static bool IsRunLength(unsigned type);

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

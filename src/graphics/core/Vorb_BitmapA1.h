#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_OffsetA1.h"
#include "graphics/core/Vorb_PixelA1_Access.h"

// One bit per pixel, the most significant bit leftmost, rows padded to whole bytes. Only a few sources
// draw into it; every blend sets the pixel, since a blended colour is never 0.
class Vorb_BitmapA1 : public Vorb_FormatBitmap<Vorb_PixelA1_Access>
{
public:
    Vorb_BitmapA1(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory);

    // RGB32 sources by brightness and A1 sources bit by bit, at full strength only.
    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // Sets the pixels where an A1 mask bit is set; needs an RGB32 source and full strength, and draws nothing
    // without a mask.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    // The source is read as bits whatever its type; run-length sources draw nothing.
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;

    // Every byte, padding included, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;
    // The polygon colour is reduced to the device colours 0 and 1.
    void RenderPrimitivePoly(const void* vertices, unsigned count, unsigned stride, unsigned flags,
                             unsigned colour) override;

    // Pixel (x, y); a negative coordinate, possible only when the caller has clipped, addresses the first.
    Vorb_OffsetA1 PixelOffset(int x, int y) const;
};

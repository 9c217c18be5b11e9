#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"

// 16 bits per pixel, five each of red, green and blue, the top bit free: kept by copies of RGB555 pixels and
// device colours, written as 0 by every conversion and blend. Rows without gaps.
class Vorb_BitmapRGB555 : public Vorb_FormatBitmap<Vorb_PixelRGB555_Access>
{
public:
    Vorb_BitmapRGB555(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                      void* memory);

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // Every source needs an 8-bit mask bitmap covering the rectangle.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    // Only two-colour (A5_2) sources draw.
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Writes the low 16 bits of colour to every pixel, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;
};

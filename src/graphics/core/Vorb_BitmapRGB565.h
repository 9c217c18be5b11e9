#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

// 16 bits per pixel, five of red, six of green, five of blue, no alpha; rows without gaps. Draws its
// unscaled operations itself; the base sends the rest to the rasterisers.
class Vorb_BitmapRGB565 : public Vorb_FormatBitmap<Vorb_PixelRGB565_Access>
{
public:
    Vorb_BitmapRGB565(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                      void* memory);

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // The mask is read in the layout the source implies and only when its type is that layout: 8-bit for
    // RGB32, A8, RGB565 and A5_2 sources (required), the source's own for ARGB32 and ARGB4444 (the source
    // itself when null).
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    // Any source of whole-byte pixels is read as one two-colour byte per pixel along its own rows.
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Writes the low 16 bits of colour to every pixel, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;
};

#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

// 32-bit bitmap without alpha, 0x00RRGGBB per pixel: images and buffers that need no transparency. Copies
// keep the source's top byte, its own mixes write 0 there and fills and opaque blends 255; the byte means
// nothing to this format, only to formats that read it as a source.
class Vorb_BitmapRGB32 : public Vorb_FormatBitmap<Vorb_PixelRGB32_Access>
{
public:
    Vorb_BitmapRGB32(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory);

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // The mask is read in its own layout: A8, A5_2 or ARGB32 for 32-bit sources, A8 for A8, RGB565 and
    // A5_2 sources, ARGB4444 for ARGB4444 sources. Only ARGB32 and ARGB4444 sources stand for their own
    // mask when it is null.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    // Any source of whole-byte pixels is read as one two-colour byte per pixel along its own rows.
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Ignores the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    // The alpha is dropped.
    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;
};

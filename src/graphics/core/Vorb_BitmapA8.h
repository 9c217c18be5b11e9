#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelA8_Access.h"

// One byte per pixel: a level that serves as alpha mask and coverage for the other formats, and as a grey
// bitmap of its own, into which colours are drawn as their grey.
class Vorb_BitmapA8 : public Vorb_FormatBitmap<Vorb_PixelA8_Access>
{
public:
    Vorb_BitmapA8(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory);

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // The mask (the source when null) is read by its own type: A8 its byte, A5_2 its level, ARGB32 and
    // RGB32 their top byte. An RGB565 source does not read it at all.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    // Any source of whole-byte pixels is read as one coverage byte per pixel along its own rows.
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    // Any source of whole-byte pixels is read as one two-colour byte per pixel along its own rows.
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Writes the low byte of colour everywhere, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;
};

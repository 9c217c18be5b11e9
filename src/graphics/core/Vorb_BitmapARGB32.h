#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"

// 32-bit bitmap with straight alpha, 0xAARRGGBB per pixel: the format of the screen, every layer and the
// presented frame. Draws its unscaled operations itself; the base sends the rest to the rasterisers.
class Vorb_BitmapARGB32 : public Vorb_FormatBitmap<Vorb_PixelARGB32_Access>
{
public:
    Vorb_BitmapARGB32(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                      void* memory);

    // Clears the lock and rescans the whole bitmap for a pixel that is not opaque.
    void Unlock(unsigned a, unsigned b, unsigned c, unsigned d) override;
    // Clears the lock after a write that left every pixel opaque, without looking.
    void UnlockOpaque();
    // Clears the lock when nothing was written since an unlock that set the alpha flag: the flag stands.
    void UnlockUnchanged();
    // Clears the lock and leaves the alpha flag to be found when it is asked for: a frame presented
    // every pass need not be scanned whole when nobody asks.
    void UnlockUnscanned();
    // Scans first when an unlock left the flag to be found.
    bool HasAlpha() override;

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // Blit(first, …, firstAlpha) and then Blit(second, …, secondAlpha) at the same place, two ARGB32 sources
    // of one size both below full strength, in one pass over the frame; false, drawing nothing, where they
    // cannot be drawn together, for the caller to draw them one after the other.
    bool BlitFadedPair(Vorb_Bitmap* first, unsigned char firstAlpha, Vorb_Bitmap* second,
                       unsigned char secondAlpha, unsigned width, unsigned height, unsigned srcX,
                       unsigned srcY, int dstX, int dstY);
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Ignores the clip rectangle.
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    // Draws the glyph only when it lies wholly inside the clip rectangle; returns its width either way.
    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;

    static unsigned Premultiply(unsigned colour);

private:
    bool m_bHasAlpha;
    bool m_bAlphaToFind;
};

// Ends a lock under which nothing was written, after an unlock that left the pixels as they are: an ARGB32
// bitmap keeps the alpha flag that unlock found, any other bitmap unlocks as usual.
void Vorb_UnlockUnchanged(Vorb_Bitmap* bitmap);
// Ends a lock: an ARGB32 bitmap finds its alpha flag when it is asked for, any other unlocks as usual.
void Vorb_UnlockUnscanned(Vorb_Bitmap* bitmap);

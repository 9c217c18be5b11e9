#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"

// 16-bit bitmap with four bits each of alpha, red, green and blue (0xARGB, straight alpha): a colour plane
// of in-house image files and a source of every format's scaled blits. Its fills and coverage blits mix as
// over an opaque destination, so they leave the pixels they visit opaque.
class Vorb_BitmapARGB4444 : public Vorb_FormatBitmap<Vorb_PixelARGB4444_Access>
{
public:
    Vorb_BitmapARGB4444(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                        void* memory);

    // Clears the lock and rescans the whole bitmap for a pixel that is not opaque.
    void Unlock(unsigned a, unsigned b, unsigned c, unsigned d) override;
    bool HasAlpha() override;

    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // The mask (the source when null) is read by its own type: A8, A5_2 or ARGB32, and ARGB4444 under an
    // RGB565 source.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    // Any source of whole-byte pixels is read as one two-colour byte per pixel along its own rows.
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;

    // Writes the low 16 bits of colour everywhere, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    // colour is a 32-bit ARGB colour.
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;

    // Writes the low 16 bits of colour.
    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override;

    // Of a 32-bit colour, as the ARGB32 format's.
    static unsigned Premultiply(unsigned colour);

    // The pixel a 16-bit layout stores for the RGB565 value s: the top four bits of each field, opaque.
    static uint16_t PixelFromRGB565(unsigned s);

private:
    bool m_bHasAlpha;
};

namespace Vorb_AlphaBlit
{
// An RGB565 source under an A5_2 mask into an ARGB4444 destination; the rectangle is already clipped and the
// mask must hold it.
void Blit_RGB(const Vorb_Bitmap* src, const Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned width,
              unsigned height, unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
              unsigned char alpha);
} // namespace Vorb_AlphaBlit

namespace Vorb_Blit
{
// Two colours through a source read as A5_2 bytes into an ARGB4444 destination; the rectangle is already
// clipped. The destination-memory argument is not used.
void Blit_2ColorInt(const Vorb_Bitmap* src, Vorb_Bitmap* dst, void* memory, unsigned width, unsigned height,
                    unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned colour1, unsigned colour2,
                    unsigned char alpha);
} // namespace Vorb_Blit

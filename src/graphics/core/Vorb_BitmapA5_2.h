#pragma once

#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_PixelA5_2_Access.h"

// One byte per pixel holding a two-colour anti-aliased mask (class in bits 1-2, a 5-bit level in bits 3-7).
// Only ever read by the other formats; written directly after Lock. Drawing into it does nothing but Clear.
class Vorb_BitmapA5_2 : public Vorb_FormatBitmap<Vorb_PixelA5_2_Access>
{
public:
    Vorb_BitmapA5_2(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer, void* memory);

    void StretchBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                     unsigned, unsigned char, unsigned) override
    {
    }
    void StretchBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                          unsigned, int, int, unsigned, unsigned char) override
    {
    }
    void StretchBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                          unsigned, unsigned, unsigned char) override
    {
    }
    void StretchBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                           unsigned, unsigned, unsigned, unsigned char) override
    {
    }
    void RotBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, float, unsigned, float,
                 float, float, float, unsigned char, unsigned) override
    {
    }
    void RotBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, float,
                      unsigned, float, float, float, float, unsigned char) override
    {
    }
    void RotBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned, float,
                      unsigned, float, float, float, float, unsigned char) override
    {
    }
    void RotBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned, unsigned,
                       float, unsigned, float, float, float, float, unsigned char) override
    {
    }
    void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void DrawDot(float, float, float, unsigned, unsigned) override {}
    void RenderPrimitivePoly(const void*, unsigned, unsigned, unsigned, unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}

    // Writes the low byte of colour into every pixel, ignoring the clip rectangle.
    void Clear(unsigned colour) override;
    // A grey byte, not a class-coded pixel.
    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;
};

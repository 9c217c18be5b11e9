/*
 * Keeps the mask format down to a whole-bitmap clear and a conversion between RGB and a grey byte;
 * the base class takes the remaining drawing calls.
 */
#include "graphics/core/Vorb_BitmapA5_2.h"

#include "graphics/core/Vorb_BlitWalk.h"

#include <cstring>

Vorb_BitmapA5_2::Vorb_BitmapA5_2(Vorb_Screen* screen, unsigned width, unsigned height, bool externalBuffer,
                                 void* memory)
    : Vorb_InertTarget<Vorb_FormatBitmap<Vorb_PixelA5_2_Access>>(screen, width, height, externalBuffer,
                                                                 memory)
{
}

void Vorb_BitmapA5_2::Clear(unsigned colour)
{
    Vorb_BlitWalk::FillRows<Vorb_PixelLayout<1>>(this, m_uiWidth, m_uiHeight, 0, 0,
                                                 [colour](unsigned char* d, unsigned n)
                                                 { std::memset(d, static_cast<int>(colour & 0xFF), n); });
}

unsigned Vorb_BitmapA5_2::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    // The weights 1, 2 and 1 add up to 4, so the shift by two keeps the result within a byte:
    // white gives 1020 >> 2 = 255.
    return (unsigned(r) + 2u * g + b) >> 2;
}

bool Vorb_BitmapA5_2::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    r = g = b = static_cast<unsigned char>(colour);
    return true;
}

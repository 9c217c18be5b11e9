#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

// Channels of d moved towards c by w/256 (w up to 256), each rounded towards minus infinity; both in
// 0x00RRGGBB form, the top byte of the result 0.
inline uint32_t Vorb_MixChannels8(uint32_t d, uint32_t c, unsigned w)
{
    return w >= 256 ? c & 0x00FFFFFFu : Vorb_PixelARGB32_Access::MixRGB8(d, c, w);
}

// The RGB565 pixel rules (RRRRRGGGGGGBBBBB): the rule set the RGB565 bitmap and every rasteriser with an
// RGB565 destination are instantiated with. Mixes work on channels widened to 8 bits and narrow the result
// by truncation.
struct Vorb_PixelRGB565_Access
{
    typedef uint16_t Pixel_t;
    typedef Vorb_PixelLayout<2> Layout;
    static const unsigned kType = VORB_TYPE_RGB565;
    static const unsigned kBytesPerPixel = 2;
    static const bool kHasAlpha = false;

    static Pixel_t Load(const unsigned char* p) { return Layout::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Layout::Store(p, v); }

    // 0x00RRGGBB (the top byte ignored) truncated to 5, 6 and 5 bits.
    static Pixel_t Narrow(uint32_t c)
    {
        return static_cast<Pixel_t>(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x001Fu));
    }
    static Pixel_t FromRGB(unsigned r, unsigned g, unsigned b)
    {
        return static_cast<Pixel_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | (b >> 3));
    }
    static Pixel_t Grey(unsigned v) { return FromRGB(v, v, v); }

    static uint32_t Widen(unsigned s) { return Vorb_ReadRGB565::Widen(s); }
    // The widening a destination pixel gets before a 32-bit colour is blended into it.
    static uint32_t WidenForBlend(unsigned s) { return Vorb_ReadRGB565::WidenGrey(s); }

    // The device colour is the low 16 bits.
    static void Write(unsigned char* p, uint32_t colour) { Store(p, static_cast<Pixel_t>(colour)); }
    static uint32_t ReadColor(const unsigned char* p) { return Widen(Load(p)); }

    // The weight made even, so that 255 reaches the source exactly.
    static unsigned EvenWeight(unsigned w) { return (w + 1) & 0x1FEu; }

    static Pixel_t MixLinear(unsigned d, unsigned s, unsigned a)
    {
        const unsigned w = EvenWeight(a);
        if (w == 0)
        {
            return static_cast<Pixel_t>(d);
        }
        if (w == 256)
        {
            return static_cast<Pixel_t>(s);
        }
        return Narrow(Vorb_MixChannels8(Widen(d), Widen(s), w));
    }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right; 8-bit fractions made even.
    static Pixel_t MixBilinear(unsigned p00, unsigned p01, unsigned p10, unsigned p11, unsigned fx,
                               unsigned fy)
    {
        const unsigned wx = EvenWeight(fx);
        const uint32_t top = Vorb_MixChannels8(Widen(p00), Widen(p01), wx);
        const uint32_t bottom = Vorb_MixChannels8(Widen(p10), Widen(p11), wx);
        return Narrow(Vorb_MixChannels8(top, bottom, EvenWeight(fy)));
    }

    // The pixel at p, its right neighbour and the two below them; the caller guarantees they exist.
    static Pixel_t Blend4(const Vorb_Bitmap* bitmap, const unsigned char* p, unsigned fx, unsigned fy)
    {
        const unsigned char* below = p + bitmap->GetPitch();
        return MixBilinear(Load(p), Load(p + 2), Load(below), Load(below + 2), fx, fy);
    }

    // A 32-bit colour blended into pixel d with an 8-bit weight used as it is; 255 may fall one step
    // short, so callers store Narrow(colour) where the weight is full.
    static Pixel_t Blend(unsigned d, uint32_t colour, unsigned w)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixRGB8(WidenForBlend(d), colour, w));
    }
};

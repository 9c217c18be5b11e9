#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>
#include <cstring>

// The A8 pixel rules: one level 0..255 per byte, read as the grey (v, v, v). The rule set the A8 bitmap and
// every rasteriser with an A8 destination are instantiated with. All mixes round towards minus infinity.
struct Vorb_PixelA8_Access
{
    typedef uint8_t Pixel_t;
    typedef Vorb_PixelLayout<1> Layout;
    static const unsigned kType = VORB_TYPE_A8;
    static const unsigned kBytesPerPixel = 1;
    static const bool kHasAlpha = false;

    static Pixel_t Load(const unsigned char* p) { return *p; }
    static void Store(unsigned char* p, Pixel_t v) { *p = v; }

    // (R + 2·G + B) >> 2 of a 32-bit colour; the alpha byte plays no part.
    static unsigned Grey(uint32_t c)
    {
        return (((c >> 16) & 0xFF) + 2 * ((c >> 8) & 0xFF) + (c & 0xFF)) >> 2;
    }
    // RGB565 channels widened by repeating their top bits, then the grey.
    static unsigned GreyRGB565(unsigned s) { return Grey(Vorb_ReadRGB565::Widen(s)); }
    // The same, except that a pixel meant as grey keeps green's finer level.
    static unsigned GreyRGB565Preserving(unsigned s) { return Grey(Vorb_ReadRGB565::WidenGrey(s)); }

    // d moved towards level s by w/256.
    static unsigned Mix(unsigned d, unsigned s, unsigned w)
    {
        return static_cast<unsigned>(
            static_cast<int>(d) + ((static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(w) >> 8));
    }

    // d moved towards a 32-bit colour channel by channel, then the grey of the three: not the mix of the two
    // greys, since each channel rounds on its own.
    static unsigned GreyMix(unsigned d, uint32_t c, unsigned w)
    {
        return Grey(Vorb_PixelARGB32_Access::MixRGB8(d * 0x010101u, c, w));
    }

    // The colour argument of the rasterisers is a level in its low byte.
    static void Write(unsigned char* p, uint32_t colour) { *p = static_cast<uint8_t>(colour); }
    static uint32_t ReadColor(const unsigned char* p) { return *p * 0x010101u; }
    static unsigned MixLinear(unsigned d, uint32_t colour, unsigned w) { return Mix(d, colour & 0xFF, w); }

    // p00 top left, p01 top right, p10 bottom left, p11 bottom right; 8-bit fractions.
    static unsigned MixBilinear(unsigned p00, unsigned p01, unsigned p10, unsigned p11, unsigned fx,
                                unsigned fy)
    {
        const unsigned top = Mix(p00, p01, fx);
        const unsigned bottom = Mix(p10, p11, fx);
        return Mix(top, bottom, fy) & 0xFF;
    }

    // The plain span writer: the level at full strength, else every pixel moved towards it by the alpha.
    static void Span(unsigned char* p, unsigned count, uint32_t colour, unsigned alpha)
    {
        const unsigned c = colour & 0xFF;
        if (alpha == 255)
        {
            std::memset(p, static_cast<int>(c), count);
            return;
        }
        for (unsigned i = 0; i < count; ++i)
        {
            p[i] = static_cast<uint8_t>(Mix(p[i], c, alpha));
        }
    }
};

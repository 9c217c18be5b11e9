#pragma once

#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

#include <cstdint>
#if defined(__SSE2__)
#include "graphics/core/Vorb_SimdLanes.h"
#endif

// How a texel meets a destination pixel in the textured fills: one write-back per destination format,
// each with the texel format it reads (Texel), whether it writes at all (kWrites) and Write(pixel address,
// texel, write-back word). The word carries the global alpha or the drawing colour.

// Red, green and blue of two 0x..RRGGBB words added, each saturating at 255; the top byte comes out 0.
inline uint32_t Vorb_AddSaturateRGB(uint32_t a, uint32_t b)
{
#if defined(__SSE2__)
    // One saturating byte add: the carry masks below left the additive spans behind a plain reference.
    typedef Vorb_Sse2Lanes L;
    return L::To32(L::AddsU8(L::From32(a & 0x00FFFFFFu), L::From32(b & 0x00FFFFFFu)));
#else
    uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
    const uint32_t rbCarry = rb & 0x01000100u;
    rb = (rb | (rbCarry - (rbCarry >> 8))) & 0x00FF00FFu;
    uint32_t g = (a & 0x0000FF00u) + (b & 0x0000FF00u);
    const uint32_t gCarry = g & 0x00010000u;
    g = (g | (gCarry - (gCarry >> 8))) & 0x0000FF00u;
    return rb | g;
#endif
}

// The mix of d towards c by weight w (0 to 255), and the saturating sum, by each format's own rule.
template <class Access> struct Vorb_TexPixelOps
{
    typedef typename Access::Pixel_t Pixel_t;
    static Pixel_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return static_cast<Pixel_t>(Access::MixLinear(d, c, w));
    }
    static Pixel_t Add(unsigned d, unsigned t)
    {
        return Access::Narrow(Vorb_AddSaturateRGB(Access::Widen(d), Access::Widen(t)));
    }
};

template <> struct Vorb_TexPixelOps<Vorb_PixelA8_Access>
{
    static uint8_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return static_cast<uint8_t>(Vorb_PixelA8_Access::MixLinear(d, c, w));
    }
    static uint8_t Add(unsigned d, unsigned t) { return static_cast<uint8_t>(d + t > 255 ? 255 : d + t); }
};

template <> struct Vorb_TexPixelOps<Vorb_PixelARGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w)
    {
        return Vorb_PixelARGB32_Access::MixLinear(d, c, w);
    }
    static uint32_t Add(uint32_t d, uint32_t t) { return Vorb_AddSaturateRGB(d, t) | 0xFF000000u; }
};

template <> struct Vorb_TexPixelOps<Vorb_PixelRGB32_Access>
{
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned w) { return Vorb_PixelRGB32_Access::Blend(d, c, w); }
    static uint32_t Add(uint32_t d, uint32_t t) { return Vorb_AddSaturateRGB(d, t); }
};

template <> struct Vorb_TexPixelOps<Vorb_PixelARGB4444_Access>
{
    static uint16_t Mix(unsigned d, unsigned c, unsigned w)
    {
        return Vorb_PixelARGB4444_Access::MixLinear(d, c, w);
    }
    static uint16_t Add(unsigned d, unsigned t)
    {
        return Vorb_PixelARGB4444_Access::Narrow(
            Vorb_AddSaturateRGB(Vorb_PixelARGB4444_Access::Widen(d), Vorb_PixelARGB4444_Access::Widen(t)) |
            0xFF000000u);
    }
};

// One-bit destinations take no texel: every write-back runs the walk and leaves the pixels alone.
struct Vorb_WritebackTex_Nothing
{
    typedef Vorb_PixelA8_Access Texel;
    static const bool kWrites = false;
    static void Write(unsigned char*, uint8_t, uintptr_t) {}
};

// The texel replaces the pixel, every bit of it.
template <class Access> struct Vorb_WritebackTex_Default
{
    typedef Access Texel;
    static const bool kWrites = true;
    static void Write(unsigned char* p, typename Access::Pixel_t t, uintptr_t) { Access::Store(p, t); }
};

// The pixel moves towards the texel by the global alpha in the word's low byte.
template <class Access> struct Vorb_WritebackTex_Alpha
{
    typedef Access Texel;
    static const bool kWrites = true;
    static void Write(unsigned char* p, typename Access::Pixel_t t, uintptr_t word)
    {
        Access::Store(p,
                      Vorb_TexPixelOps<Access>::Mix(Access::Load(p), t, static_cast<unsigned>(word & 0xFF)));
    }
};

// Texel and pixel added per channel, saturating; formats with alpha become opaque.
template <class Access> struct Vorb_WritebackTex_Additive
{
    typedef Access Texel;
    static const bool kWrites = true;
    static void Write(unsigned char* p, typename Access::Pixel_t t, uintptr_t)
    {
        Access::Store(p, Vorb_TexPixelOps<Access>::Add(Access::Load(p), t));
    }
};

// An 8-bit coverage texel lays the word's colour over the pixel; coverage 0 leaves the pixel unread.
template <class Access> struct Vorb_WritebackTex_Color
{
    typedef Vorb_PixelA8_Access Texel;
    static const bool kWrites = true;
    static void Write(unsigned char* p, uint8_t t, uintptr_t word)
    {
        if (t != 0)
        {
            Access::Store(p, Vorb_TexPixelOps<Access>::Mix(Access::Load(p),
                                                           static_cast<typename Access::Pixel_t>(word), t));
        }
    }
};

// As Color, the coverage scaled by the factor in bits 24 to 31 of the word.
template <class Access> struct Vorb_WritebackTex_ColorAlpha
{
    typedef Vorb_PixelA8_Access Texel;
    static const bool kWrites = true;
    static void Write(unsigned char* p, uint8_t t, uintptr_t word)
    {
        const unsigned k = (t * static_cast<unsigned>((word >> 24) & 0xFF)) >> 8;
        if (k != 0)
        {
            Access::Store(p, Vorb_TexPixelOps<Access>::Mix(Access::Load(p),
                                                           static_cast<typename Access::Pixel_t>(word), k));
        }
    }
};

template <> struct Vorb_WritebackTex_Default<Vorb_PixelA1_Access> : Vorb_WritebackTex_Nothing
{
};
template <> struct Vorb_WritebackTex_Alpha<Vorb_PixelA1_Access> : Vorb_WritebackTex_Nothing
{
};
template <> struct Vorb_WritebackTex_Additive<Vorb_PixelA1_Access> : Vorb_WritebackTex_Nothing
{
};
template <> struct Vorb_WritebackTex_Color<Vorb_PixelA1_Access> : Vorb_WritebackTex_Nothing
{
};
template <> struct Vorb_WritebackTex_ColorAlpha<Vorb_PixelA1_Access> : Vorb_WritebackTex_Nothing
{
};

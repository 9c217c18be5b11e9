#pragma once

#include "graphics/core/Vorb_PixelA5_2_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

#if defined(__SSE2__)
#include "graphics/core/Vorb_SimdLanes.h"
#endif

// How the sampling blits (scaled and rotated) read a source layout and write a destination layout. A source
// sample is a value of the source's own layout (for A5_2 its level), mixed over a 2 × 2 block in the
// source's arithmetic, compared with a colour key, and turned into a colour 0xAARRGGBB when the formats
// differ. A destination encodes such a colour and blends into itself.

// Which key bits a keyed blit compares: Bits is the width of the compared value when the key is cut.
template <unsigned Bits> struct Vorb_KeyWidth
{
    static const uint32_t kLowKey = Bits >= 32 ? 0xFFFFFFFFu : (1u << Bits) - 1u;
};

template <class Access> struct Vorb_SampleSource;

template <> struct Vorb_SampleSource<Vorb_PixelARGB32_Access> : Vorb_KeyWidth<32>
{
    typedef Vorb_PixelARGB32_Access Access;
    static const unsigned kBytes = 4;
    // The own-layout key takes the whole key against the colour bits, so a key with alpha never matches.
    static const bool kWholeKey = true;
    static uint32_t Read(const unsigned char* p) { return Access::Load(p); }
    static uint32_t KeyValue(uint32_t v) { return v & 0x00FFFFFFu; }
    // Vorb_PixelARGB32_Access::MixBilinear, both rows at once, channel by channel in 16-bit lanes; the
    // arithmetic shifts give the same bits.
    static uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy)
    {
#if defined(__SSE2__)
        typedef Vorb_Sse2Lanes L;
        const L::V zero = L::Zero();
        const L::V left = L::Unpacklo8(L::Unpacklo32(L::From32(p00), L::From32(p01)), zero);
        const L::V right = L::Unpacklo8(L::Unpacklo32(L::From32(p10), L::From32(p11)), zero);
        const L::V wx = L::Set16(fx >> 1);
        const L::V rows = L::Add16(left, L::Srai16<7>(L::Mullo16(L::Sub16(right, left), wx)));
        const L::V bottom = L::ShiftBytesDown<8>(rows);
        const L::V wy = L::Set16(fy >> 1);
        const L::V mixed = L::Add16(rows, L::Srai16<7>(L::Mullo16(L::Sub16(bottom, rows), wy)));
        return L::To32(L::Packus16(mixed, mixed));
#else
        return Access::MixBilinear(p00, p10, p01, p11, fx, fy);
#endif
    }
    // Nearest samples are opaque; a filtered one keeps its mixed alpha.
    static uint32_t Colour(uint32_t v, bool filtered)
    {
        return filtered ? v : v | 0xFF000000u;
    }
};

template <> struct Vorb_SampleSource<Vorb_PixelRGB32_Access> : Vorb_SampleSource<Vorb_PixelARGB32_Access>
{
    typedef Vorb_PixelRGB32_Access Access;
    // Vorb_PixelRGB32_Access::MixBilinear: the ARGB32 mix, its top byte 0.
    static uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy)
    {
        return Vorb_SampleSource<Vorb_PixelARGB32_Access>::Mix(p00, p10, p01, p11, fx, fy) & 0x00FFFFFFu;
    }
    // The top byte is no alpha: every sample, filtered or not, is opaque.
    static uint32_t Colour(uint32_t v, bool) { return v | 0xFF000000u; }
};

// The 16-bit layouts without alpha: opaque colours of their widened channels, keyed on the whole pixel.
template <class A> struct Vorb_SampleSource16 : Vorb_KeyWidth<16>
{
    typedef A Access;
    static const unsigned kBytes = 2;
    static const bool kWholeKey = false;
    static uint32_t Read(const unsigned char* p) { return Access::Load(p); }
    static uint32_t KeyValue(uint32_t v) { return v; }
    static uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy)
    {
        return Access::MixBilinear(p00, p10, p01, p11, fx, fy);
    }
    static uint32_t Colour(uint32_t v, bool) { return Access::Widen(v) | 0xFF000000u; }
};

template <> struct Vorb_SampleSource<Vorb_PixelRGB565_Access> : Vorb_SampleSource16<Vorb_PixelRGB565_Access>
{
};

template <> struct Vorb_SampleSource<Vorb_PixelRGB555_Access> : Vorb_SampleSource16<Vorb_PixelRGB555_Access>
{
};

// Keyed on the colour bits against the whole key; a filtered sample keeps its mixed alpha.
template <>
struct Vorb_SampleSource<Vorb_PixelARGB4444_Access> : Vorb_SampleSource16<Vorb_PixelARGB4444_Access>
{
    static const bool kWholeKey = true;
    static uint32_t KeyValue(uint32_t v) { return v & 0x0FFFu; }
    static uint32_t Colour(uint32_t v, bool filtered)
    {
        const uint32_t c = Access::Widen(v);
        return filtered ? c : c | 0xFF000000u;
    }
};

// A level read as grey; filtered, the mixed level is the alpha too.
template <> struct Vorb_SampleSource<Vorb_PixelA8_Access> : Vorb_KeyWidth<8>
{
    typedef Vorb_PixelA8_Access Access;
    static const unsigned kBytes = 1;
    static const bool kWholeKey = false;
    static uint32_t Read(const unsigned char* p) { return *p; }
    static uint32_t KeyValue(uint32_t v) { return v; }
    static uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy)
    {
        return Access::MixBilinear(p00, p10, p01, p11, fx, fy);
    }
    static uint32_t Colour(uint32_t v, bool filtered)
    {
        return filtered ? v * 0x01010101u : 0xFF000000u | v * 0x010101u;
    }
};

// The A5_2 pixel stands for its level everywhere, the key test included.
template <> struct Vorb_SampleSource<Vorb_PixelA5_2_Access> : Vorb_SampleSource<Vorb_PixelA8_Access>
{
    typedef Vorb_PixelA5_2_Access Access;
    static uint32_t Read(const unsigned char* p) { return Access::Level(p); }
};

// Destinations. kAlphaFamily marks the layouts whose keyed filtering mixes all four pixels of the block and
// whose keyed same-layout filtering mixes in even at full strength; the others let the top-right pixel stand
// for the bottom-right one and write the mix.
template <class Access> struct Vorb_SampleDest;

// The layouts with alpha: a value of the own layout is laid over d by its alpha times a; an encoded colour
// likewise when it is a filtered unkeyed sample, every other by the weight alone, its alpha playing no part.
template <class A> struct Vorb_SampleDestAlpha
{
    typedef A Access;
    typedef typename A::Pixel_t Pixel_t;
    static const unsigned kBytes = A::kBytesPerPixel;
    static const bool kAlphaFamily = true;
    static Pixel_t Load(const unsigned char* p) { return Access::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Access::Store(p, v); }
    static Pixel_t BlendOwn(uint32_t d, uint32_t v, unsigned a) { return Access::MixLinearSrcAlpha(d, v, a); }
    static Pixel_t BlendColour(uint32_t d, uint32_t v, unsigned a, bool filtered, bool keyed)
    {
        return filtered && !keyed ? BlendOwn(d, v, a) : Weighted(d, v, a);
    }
    static Pixel_t Weighted(uint32_t d, uint32_t v, unsigned w) { return Access::MixLinear(d, v, w); }
    static Pixel_t WeightedSrcAlpha(uint32_t d, uint32_t v, unsigned w) { return BlendOwn(d, v, w); }
};

template <> struct Vorb_SampleDest<Vorb_PixelARGB32_Access> : Vorb_SampleDestAlpha<Vorb_PixelARGB32_Access>
{
    static Pixel_t Encode(uint32_t c) { return c; }
};

template <>
struct Vorb_SampleDest<Vorb_PixelARGB4444_Access> : Vorb_SampleDestAlpha<Vorb_PixelARGB4444_Access>
{
    static Pixel_t Encode(uint32_t c) { return Access::Narrow(c); }
};

template <> struct Vorb_SampleDest<Vorb_PixelA8_Access>
{
    typedef Vorb_PixelA8_Access Access;
    typedef uint8_t Pixel_t;
    static const unsigned kBytes = 1;
    static const bool kAlphaFamily = true;
    static Pixel_t Load(const unsigned char* p) { return *p; }
    static void Store(unsigned char* p, Pixel_t v) { *p = v; }
    static Pixel_t Encode(uint32_t c) { return static_cast<Pixel_t>(Access::Grey(c)); }
    static Pixel_t BlendOwn(unsigned d, unsigned v, unsigned a)
    {
        return static_cast<Pixel_t>(Access::Mix(d, v, a));
    }
    static Pixel_t BlendColour(unsigned d, unsigned v, unsigned a, bool, bool) { return BlendOwn(d, v, a); }
    static Pixel_t Weighted(unsigned d, unsigned v, unsigned w) { return BlendOwn(d, v, w); }
    static Pixel_t WeightedSrcAlpha(unsigned d, unsigned v, unsigned w) { return BlendOwn(d, v, w); }
};

// The top byte is written 0 by every blend.
template <> struct Vorb_SampleDest<Vorb_PixelRGB32_Access>
{
    typedef Vorb_PixelRGB32_Access Access;
    typedef uint32_t Pixel_t;
    static const unsigned kBytes = 4;
    static const bool kAlphaFamily = false;
    static Pixel_t Load(const unsigned char* p) { return Access::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Access::Store(p, v); }
    static Pixel_t Encode(uint32_t c) { return c & 0x00FFFFFFu; }
    static Pixel_t BlendOwn(uint32_t d, uint32_t v, unsigned a) { return Access::Blend(d, v, a); }
    static Pixel_t BlendColour(uint32_t d, uint32_t v, unsigned a, bool, bool)
    {
        return Access::Blend(d, v, a);
    }
    static Pixel_t Weighted(uint32_t d, uint32_t v, unsigned w) { return Access::Blend(d, v, w); }
    static Pixel_t WeightedSrcAlpha(uint32_t d, uint32_t v, unsigned w) { return Access::Blend(d, v, w); }
};

// The 16-bit layouts without alpha: every blend is the layout's MixLinear.
template <class A> struct Vorb_SampleDest16
{
    typedef A Access;
    typedef uint16_t Pixel_t;
    static const unsigned kBytes = 2;
    static const bool kAlphaFamily = false;
    static Pixel_t Load(const unsigned char* p) { return Access::Load(p); }
    static void Store(unsigned char* p, Pixel_t v) { Access::Store(p, v); }
    static Pixel_t Encode(uint32_t c) { return Access::Narrow(c); }
    static Pixel_t BlendOwn(unsigned d, unsigned v, unsigned a) { return Access::MixLinear(d, v, a); }
    static Pixel_t BlendColour(unsigned d, unsigned v, unsigned a, bool, bool) { return BlendOwn(d, v, a); }
    static Pixel_t Weighted(unsigned d, unsigned v, unsigned w) { return BlendOwn(d, v, w); }
    static Pixel_t WeightedSrcAlpha(unsigned d, unsigned v, unsigned w) { return BlendOwn(d, v, w); }
};

template <> struct Vorb_SampleDest<Vorb_PixelRGB565_Access> : Vorb_SampleDest16<Vorb_PixelRGB565_Access>
{
};

template <> struct Vorb_SampleDest<Vorb_PixelRGB555_Access> : Vorb_SampleDest16<Vorb_PixelRGB555_Access>
{
};

// The key a keyed blit compares with, cut once per blit. The alpha-family destinations compare the whole key
// in nearest sampling (the same-layout blit only at full strength) and its low bits otherwise; the others
// compare the whole key for 32-bit and ARGB4444 sources, the low 16 bits for RGB565 and RGB555, and for byte
// sources the whole key in nearest sampling and the low byte when filtering.
template <class Src, class Dst>
uint32_t Vorb_SampleKey(uint32_t key, bool filtered, bool full, bool sameLayout)
{
    bool whole;
    if (Dst::kAlphaFamily)
    {
        whole = !filtered && (full || !sameLayout);
    }
    else
    {
        whole = Src::kWholeKey || (Src::kLowKey == 0xFFu && !filtered);
    }
    return whole ? key : key & Src::kLowKey;
}

// Coverage readers of masks and coverage sources: Read takes a pixel's value, Mix the filtered value of a
// 2 × 2 block of them, Weight turns either into a weight 0..255.
template <class Access> struct Vorb_SampleCoverage;

// Bytes and A5_2 levels mix with 8-bit fractions.
template <> struct Vorb_SampleCoverage<Vorb_PixelA8_Access>
{
    static const unsigned kBytes = 1;
    static unsigned Read(const unsigned char* p) { return *p; }
    static unsigned Weight(unsigned v) { return v; }
    static unsigned Mix(unsigned c00, unsigned c10, unsigned c01, unsigned c11, unsigned fx, unsigned fy)
    {
        return Vorb_PixelA8_Access::MixBilinear(c00, c10, c01, c11, fx, fy);
    }
};

template <> struct Vorb_SampleCoverage<Vorb_PixelA5_2_Access> : Vorb_SampleCoverage<Vorb_PixelA8_Access>
{
    static unsigned Read(const unsigned char* p) { return Vorb_PixelA5_2_Access::Level(p); }
};

// The alpha byte, mixed with 7-bit fractions.
template <> struct Vorb_SampleCoverage<Vorb_PixelARGB32_Access>
{
    static const unsigned kBytes = 4;
    static unsigned Read(const unsigned char* p) { return Vorb_PixelARGB32_Access::Load(p) >> 24; }
    static unsigned Weight(unsigned v) { return v; }
    static unsigned Mix(unsigned c00, unsigned c10, unsigned c01, unsigned c11, unsigned fx, unsigned fy)
    {
        const int x = static_cast<int>(fx >> 1);
        const int top = static_cast<int>(c00) + ((static_cast<int>(c10) - static_cast<int>(c00)) * x >> 7);
        const int bottom = static_cast<int>(c01) + ((static_cast<int>(c11) - static_cast<int>(c01)) * x >> 7);
        return static_cast<unsigned>(top + ((bottom - top) * static_cast<int>(fy >> 1) >> 7)) & 0xFF;
    }
};

// The top byte of an RGB32 mask, read as an alpha byte.
template <> struct Vorb_SampleCoverage<Vorb_PixelRGB32_Access> : Vorb_SampleCoverage<Vorb_PixelARGB32_Access>
{
};

// The alpha nibble, widened; filtered, the nibble of the block's ARGB4444 mix. The value read is the whole
// pixel, so that the mix sees all four.
template <> struct Vorb_SampleCoverage<Vorb_PixelARGB4444_Access>
{
    static const unsigned kBytes = 2;
    static unsigned Read(const unsigned char* p) { return Vorb_PixelARGB4444_Access::Load(p); }
    static unsigned Weight(unsigned p) { return (p >> 12) * 17; }
    static unsigned Mix(unsigned c00, unsigned c10, unsigned c01, unsigned c11, unsigned fx, unsigned fy)
    {
        return Vorb_PixelARGB4444_Access::MixBilinear(c00, c10, c01, c11, fx, fy);
    }
};

// An RGB565 mask is never read: every pixel weighs in full.
template <> struct Vorb_SampleCoverage<Vorb_PixelRGB565_Access>
{
    static const unsigned kBytes = 2;
    static unsigned Read(const unsigned char*) { return 255; }
    static unsigned Weight(unsigned) { return 255; }
    static unsigned Mix(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned) { return 255; }
};

// A coverage c under the global alpha a: rounded, so that 255 keeps c, or truncated.
inline unsigned Vorb_ScaleRounded(unsigned c, unsigned a)
{
    return Vorb_MulDiv255(c, a);
}

inline unsigned Vorb_ScaleTruncated(unsigned c, unsigned a)
{
    return (c * a) >> 8;
}

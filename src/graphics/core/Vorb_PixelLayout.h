#pragma once

#include <cstdint>
#include <cstring>

// Loads and stores one pixel of a whole-byte layout. Pixel memory may come from the caller at any
// address, so the access goes through memcpy, which compiles to a single move.
template <unsigned Bytes> struct Vorb_PixelLayout;

// The one rule of every layout, by its pixel's integer type.
template <class Pixel> struct Vorb_PixelLayoutOf
{
    typedef Pixel Pixel_t;
    static const unsigned kBytes = sizeof(Pixel);
    static Pixel_t Load(const unsigned char* p)
    {
        Pixel_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(unsigned char* p, Pixel_t v) { std::memcpy(p, &v, sizeof v); }
};

template <> struct Vorb_PixelLayout<1> : Vorb_PixelLayoutOf<uint8_t>
{
};
template <> struct Vorb_PixelLayout<2> : Vorb_PixelLayoutOf<uint16_t>
{
};
template <> struct Vorb_PixelLayout<4> : Vorb_PixelLayoutOf<uint32_t>
{
};

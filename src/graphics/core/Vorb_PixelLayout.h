#pragma once

#include <cstdint>
#include <cstring>

// Loads and stores one pixel of a whole-byte layout. Pixel memory may come from the caller at any
// address, so the access goes through memcpy, which compiles to a single move.
template <unsigned Bytes> struct Vorb_PixelLayout;

template <> struct Vorb_PixelLayout<1>
{
    typedef uint8_t Pixel_t;
    static const unsigned kBytes = 1;
    static Pixel_t Load(const unsigned char* p) { return *p; }
    static void Store(unsigned char* p, Pixel_t v) { *p = v; }
};

template <> struct Vorb_PixelLayout<2>
{
    typedef uint16_t Pixel_t;
    static const unsigned kBytes = 2;
    static Pixel_t Load(const unsigned char* p)
    {
        Pixel_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(unsigned char* p, Pixel_t v) { std::memcpy(p, &v, sizeof v); }
};

template <> struct Vorb_PixelLayout<4>
{
    typedef uint32_t Pixel_t;
    static const unsigned kBytes = 4;
    static Pixel_t Load(const unsigned char* p)
    {
        Pixel_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(unsigned char* p, Pixel_t v) { std::memcpy(p, &v, sizeof v); }
};

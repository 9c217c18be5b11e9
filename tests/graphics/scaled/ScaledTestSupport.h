#pragma once

// Bitmaps for the scaled-blit tests: destinations of the real pixel formats over memory of exactly their
// size, so that a write past them shows, and sources and pixel lists in any layout.

#include "ScaledReference.h"

#include "../FormatTestHelpers.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace scaledtest
{
struct Target
{
    Target(unsigned type, unsigned width, unsigned height, uint32_t fill)
        : memory(size_t(Vorb::GetBufferSize(type, width, height)))
    {
        bitmap.reset(Vorb_GetBitmapCreator(type)(nullptr, width, height, true, memory.data()));
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                formattest::SetPixel(*bitmap, x, y, fill);
            }
        }
    }
    std::vector<unsigned char> memory;
    formattest::BitmapPtr bitmap;
};

// v cut to the bits a pixel of the type holds.
inline uint32_t Fit(unsigned type, uint32_t v)
{
    switch (type)
    {
    case VORB_TYPE_A8:
    case VORB_TYPE_A5_2:
    case VORB_TYPE_A1:
        return v & 0xFF;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_ARGB4444:
        return v & 0xFFFF;
    case VORB_TYPE_RGB555:
        return v & 0x7FFF;
    default:
        return v;
    }
}

// A source of width × height pixels filled row by row from pixels.
inline formattest::PlainPtr Source(unsigned type, unsigned width, unsigned height,
                                   const std::vector<uint32_t>& pixels)
{
    formattest::PlainPtr src(new TestPlainBitmap(type, width, height));
    for (unsigned i = 0; i < pixels.size(); ++i)
    {
        formattest::SetPixel(*src, i % width, i / width, pixels[i]);
    }
    return src;
}

// Every pixel of the bitmap, row by row.
inline std::vector<uint32_t> Pixels(const Vorb_Bitmap& bitmap)
{
    std::vector<uint32_t> out;
    for (unsigned y = 0; y < bitmap.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < bitmap.GetWidth(); ++x)
        {
            out.push_back(formattest::Pixel(bitmap, x, y));
        }
    }
    return out;
}

// A random blit of a bw × bh source: rectangle, destination place partly off the bitmap, filter, key (when
// keys is set), and an alpha that is often 255 and often one of the edges.
inline scaledref::Blit RandomBlit(std::mt19937& rng, unsigned bw, unsigned bh, bool keys)
{
    scaledref::Blit b;
    b.srcW = 1 + rng() % bw;
    b.srcH = 1 + rng() % bh;
    b.srcX = int(rng() % (bw - b.srcW + 1));
    b.srcY = int(rng() % (bh - b.srcH + 1));
    b.dstW = 1 + rng() % 14;
    b.dstH = 1 + rng() % 10;
    b.dstX = int(rng() % 12) - 4;
    b.dstY = int(rng() % 10) - 3;
    b.flags = (rng() % 2 ? unsigned(VORB_FLAG_BILINEAR) : 0u) |
              (keys && rng() % 2 ? unsigned(VORB_FLAG_COLORKEY) : 0u);
    const unsigned alphas[] = {255, 255, 0, 128, 254, unsigned(rng() % 256)};
    b.alpha = alphas[rng() % 6];
    b.key = 0;
    return b;
}

// A destination of random size and pixels with a random clip rectangle.
inline std::unique_ptr<Target> RandomTarget(std::mt19937& rng, unsigned type)
{
    const unsigned w = 1 + rng() % 12;
    const unsigned h = 1 + rng() % 9;
    std::unique_ptr<Target> t(new Target(type, w, h, 0));
    for (unsigned y = 0; y < h; ++y)
    {
        for (unsigned x = 0; x < w; ++x)
        {
            formattest::SetPixel(*t->bitmap, x, y, Fit(type, rng()));
        }
    }
    const unsigned x1 = rng() % w;
    const unsigned y1 = rng() % h;
    t->bitmap->SetCliprect(x1, y1, x1 + rng() % w, y1 + rng() % h);
    return t;
}
} // namespace scaledtest

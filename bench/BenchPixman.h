#pragma once

#include "BenchBeside.h"
#include "graphics/core/Vorb_Bitmap.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <random>

// Uniformly random bytes, so that neither library finds whole blocks to copy or skip.
inline void FillRandom(void* memory, size_t bytes, std::mt19937& random)
{
    unsigned char* p = static_cast<unsigned char*>(memory);
    for (size_t i = 0; i < bytes; ++i)
    {
        p[i] = static_cast<unsigned char>(random());
    }
}

inline void FillRandom(Vorb_Bitmap* bitmap, std::mt19937& random)
{
    FillRandom(bitmap->GetMemory(), size_t(bitmap->GetPitch()) * bitmap->GetHeight(), random);
}

// A pixman image over a bitmap's own pixels: both libraries read and write the same memory.
inline pixman_image_t* WrapBits(pixman_format_code_t format, Vorb_Bitmap* bitmap)
{
    return pixman_image_create_bits(format, int(bitmap->GetWidth()), int(bitmap->GetHeight()),
                                    static_cast<uint32_t*>(bitmap->GetMemory()), int(bitmap->GetPitch()));
}

// A solid pixman source of a straight 0xAARRGGBB colour; pixman takes it premultiplied.
inline pixman_image_t* SolidFill(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    auto channel = [alpha](uint32_t value)
    { return uint16_t(((value & 0xFFu) * alpha + 127u) / 255u * 0x101u); };
    const pixman_color_t colour = {channel(argb >> 16), channel(argb >> 8), channel(argb),
                                   uint16_t(alpha * 0x101u)};
    return pixman_image_create_solid_fill(&colour);
}

// pixman's composite over the whole destination, from the origin of each image.
inline void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst)
{
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, pixman_image_get_width(dst),
                             pixman_image_get_height(dst));
}

// The one frame a program's benchmarks share, made on first use.
template <class Frame> Frame& SharedFrame()
{
    static Frame frame;
    return frame;
}

// PixelsBeside on a frame whose Reset() clears both libraries' destinations.
template <class Frame, class Ours, class Reference, class Memory = NoStep>
void FrameBeside(benchmark::State& state, Frame& frame, double pixels, Ours ours, Reference reference,
                 Memory memory = NoStep(), const char* memoryName = nullptr)
{
    PixelsBeside(
        state, pixels, [&frame] { frame.Reset(); }, ours, reference, memory, memoryName);
}

// FrameBeside over the whole of Vorb's destination, whose width and height `ours` is given.
template <class Frame, class Ours, class Reference>
void WholeBeside(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, Ours ours, Reference reference)
{
    const unsigned width = dst->GetWidth();
    const unsigned height = dst->GetHeight();
    FrameBeside(
        state, f, double(width) * height, [ours, width, height] { ours(width, height); }, reference);
}

// Operations measured onto more than one destination format, Vorb onto dst beside pixman onto pDst. The
// frame holds the shared sources: `source` (ARGB32) and `pSource`, `coverage` (A8) and `pCoverage`,
// `pSolid` (opaque 0xFF3060C0) and `pHalf` (0x803060C0); its Reset() clears the destinations.
template <class Frame>
void BlitAlphaOwnAlpha(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst,
        [&f, dst](unsigned w, unsigned h) { dst->BlitAlpha(f.source, nullptr, w, h, 0, 0, 0, 0, 0, 255); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pSource, nullptr, pDst); });
}

// Text: one colour through 8-bit coverage.
template <class Frame>
void BlitColorA8(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst,
        [&f, dst](unsigned w, unsigned h)
        { dst->BlitColor(f.coverage, w, h, 0, 0, 0, 0, 0xFF3060C0u, 0, 255); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pSolid, f.pCoverage, pDst); });
}

template <class Frame>
void FillRectAlpha128(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst, [dst](unsigned w, unsigned h) { dst->FillRect(w, h, 0, 0, 0x803060C0u, 0); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pHalf, nullptr, pDst); });
}

// A benchmark at each row level (1 SSE2, 2 AVX2), timed by hand, in milliseconds.
inline void AtRowLevels(benchmark::internal::Benchmark* family)
{
    family->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

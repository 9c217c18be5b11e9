#pragma once

#include "BenchBeside.h"
#include "graphics/core/Vorb_Bitmap.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// A pixman image of its own holding a premultiplied copy of a straight-alpha ARGB32 bitmap, as pixman reads
// a8r8g8b8 premultiplied: both libraries then blend the same colours.
inline pixman_image_t* PremultipliedCopy(Vorb_Bitmap* bitmap)
{
    const int width = int(bitmap->GetWidth());
    const int height = int(bitmap->GetHeight());
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
    uint32_t* to = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(
            static_cast<const unsigned char*>(bitmap->GetMemory()) + size_t(y) * bitmap->GetPitch());
        for (int x = 0; x < width; ++x)
        {
            const uint32_t alpha = from[x] >> 24;
            auto channel = [alpha](uint32_t value) { return ((value & 0xFFu) * alpha + 127u) / 255u; };
            to[size_t(y) * stride + x] =
                alpha << 24 | channel(from[x] >> 16) << 16 | channel(from[x] >> 8) << 8 | channel(from[x]);
        }
    }
    return image;
}

// `to` (ARGB32, of `from`'s size) holds `from`'s pixels made opaque. Vorb filters straight colours and pixman
// premultiplied ones, which part wherever a sample's pixels differ in alpha; on opaque pixels they agree.
inline void OpaqueCopy(const Vorb_Bitmap* from, Vorb_Bitmap* to)
{
    for (unsigned y = 0; y < from->GetHeight(); ++y)
    {
        const unsigned char* a =
            static_cast<const unsigned char*>(from->GetMemory()) + size_t(y) * from->GetPitch();
        unsigned char* b = static_cast<unsigned char*>(to->GetMemory()) + size_t(y) * to->GetPitch();
        for (unsigned x = 0; x < from->GetWidth(); ++x)
        {
            uint32_t pixel = 0;
            std::memcpy(&pixel, a + size_t(x) * 4, 4);
            pixel |= 0xFF000000u;
            std::memcpy(b + size_t(x) * 4, &pixel, 4);
        }
    }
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

// A plain loop of the widest vector stores the processor has, filling whole 32-byte blocks from the first
// aligned one on; glibc's memset leaves the caches for large sizes and may run at half this pace.
__attribute__((target("avx2"))) inline void StoreAVX2(unsigned char* from, unsigned char* to)
{
    const __m256i value = _mm256_set1_epi32(0x5A5A5A5A);
    for (; from + 32 <= to; from += 32)
    {
        _mm256_store_si256(reinterpret_cast<__m256i*>(from), value);
    }
}

inline void StoreSSE2(unsigned char* from, unsigned char* to)
{
    const __m128i value = _mm_set1_epi32(0x5A5A5A5A);
    for (; from + 16 <= to; from += 16)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(from), value);
    }
}

// The memory's pace for a fill of `memory`: the faster of memset and the store loop, over three tries each.
inline std::function<void()> FasterFill(std::vector<unsigned char>& memory)
{
    unsigned char* const begin = memory.data();
    unsigned char* const end = begin + memory.size();
    unsigned char* const aligned = begin + ((32 - reinterpret_cast<uintptr_t>(begin) % 32) % 32);
    const bool avx2 = __builtin_cpu_supports("avx2");
    const std::function<void()> ways[2] = {[begin, end]
                                           {
                                               std::memset(begin, 0x5A, size_t(end - begin));
                                               benchmark::ClobberMemory();
                                           },
                                           [aligned, end, avx2]
                                           {
                                               avx2 ? StoreAVX2(aligned, end) : StoreSSE2(aligned, end);
                                               benchmark::ClobberMemory();
                                           }};
    double best[2] = {1e30, 1e30};
    for (int i = 0; i < 6; ++i)
    {
        std::function<void()> way = ways[i % 2];
        best[i % 2] = std::min(best[i % 2], TimeSteps(way, 1));
    }
    return ways[best[1] < best[0] ? 1 : 0];
}

// The one frame a program's benchmarks share, made on first use.
template <class Frame> Frame& SharedFrame()
{
    static Frame frame;
    return frame;
}

// How Vorb's pixels differ from pixman's, both in pixman's format: channel by channel in the format's own
// units, beyond what the two roundings part by at 8 bits a channel (a blend of straight alpha against
// pixman's premultiplied one: up to 3; `rounding` where more steps round apart), 1 below 8 bits; a format
// below 8 bits a pixel bit by bit. Empty where they agree.
inline std::string Differing(const Vorb_Bitmap* ours, pixman_image_t* theirs, unsigned rounding = 3)
{
    const pixman_format_code_t format = pixman_image_get_format(theirs);
    const int bpp = PIXMAN_FORMAT_BPP(format);
    const int width = pixman_image_get_width(theirs);
    const int height = pixman_image_get_height(theirs);
    const int bits[4] = {PIXMAN_FORMAT_B(format), PIXMAN_FORMAT_G(format), PIXMAN_FORMAT_R(format),
                         PIXMAN_FORMAT_A(format)};
    const unsigned char* a = static_cast<const unsigned char*>(ours->GetMemory());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(pixman_image_get_data(theirs));
    size_t differing = 0;
    uint32_t largest = 0;
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* rowA = a + size_t(y) * ours->GetPitch();
        const unsigned char* rowB = b + size_t(y) * size_t(pixman_image_get_stride(theirs));
        for (int x = 0; x < (bpp < 8 ? (width * bpp + 7) / 8 : width); ++x)
        {
            if (bpp < 8)
            {
                differing += rowA[x] != rowB[x] ? 1 : 0;
                largest = rowA[x] != rowB[x] ? 1 : largest;
                continue;
            }
            uint32_t pa = 0;
            uint32_t pb = 0;
            std::memcpy(&pa, rowA + size_t(x) * size_t(bpp / 8), size_t(bpp / 8));
            std::memcpy(&pb, rowB + size_t(x) * size_t(bpp / 8), size_t(bpp / 8));
            uint32_t most = 0;
            for (int c = 0, shift = 0; c < 4; shift += bits[c++])
            {
                const uint32_t mask = (1u << bits[c]) - 1u;
                const int ca = int((pa >> shift) & mask);
                const int cb = int((pb >> shift) & mask);
                most = std::max(most, uint32_t(std::abs(ca - cb)));
            }
            differing += most > (bits[0] >= 8 ? rounding : 1u) ? 1 : 0;
            largest = std::max(largest, most);
        }
    }
    if (differing == 0)
    {
        return std::string();
    }
    return "pixels differ from pixman's: " + std::to_string(differing) + " of " +
           std::to_string(size_t(width) * size_t(height)) + (bpp < 8 ? " bytes" : " pixels by up to ") +
           (bpp < 8 ? std::string() : std::to_string(largest)) + (bpp < 8 ? "" : " units");
}

// PixelsBeside on a frame whose Reset() clears both libraries' destinations: Vorb's `dst` and pixman's
// `pDst`, compared after one step of each (Differing, with its rounding); a step that leaves Vorb's cleared
// frame as it was fails too.
template <class Frame, class Ours, class Reference, class Memory = NoStep>
void FrameBeside(benchmark::State& state, Frame& frame, double pixels, Vorb_Bitmap* dst, pixman_image_t* pDst,
                 Ours ours, Reference reference, Memory memory = NoStep(), const char* memoryName = nullptr,
                 unsigned rounding = 3)
{
    const size_t bytes = size_t(dst->GetPitch()) * dst->GetHeight();
    PixelsBeside(
        state, pixels, [&frame] { frame.Reset(); }, ours, reference,
        [&frame, dst, pDst, bytes, rounding]
        {
            std::string differing = Differing(dst, pDst, rounding);
            const std::vector<unsigned char> drawn(static_cast<const unsigned char*>(dst->GetMemory()),
                                                   static_cast<const unsigned char*>(dst->GetMemory()) +
                                                       bytes);
            frame.Reset();
            if (differing.empty() && std::memcmp(drawn.data(), dst->GetMemory(), bytes) == 0)
            {
                differing = "Vorb drew nothing";
            }
            return differing;
        },
        memory, memoryName);
}

// FrameBeside over the whole of Vorb's destination, whose width and height `ours` is given.
template <class Frame, class Ours, class Reference>
void WholeBeside(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst, Ours ours,
                 Reference reference)
{
    const unsigned width = dst->GetWidth();
    const unsigned height = dst->GetHeight();
    FrameBeside(
        state, f, double(width) * height, dst, pDst, [ours, width, height] { ours(width, height); },
        reference);
}

// Operations measured onto more than one destination format, Vorb onto dst beside pixman onto pDst. The
// frame holds the shared sources: `source` (ARGB32) and `pSource`, `coverage` (A8) and `pCoverage`,
// `pSolid` (opaque 0xFF3060C0) and `pHalf` (0x803060C0); its Reset() clears the destinations.
template <class Frame>
void BlitAlphaOwnAlpha(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst, pDst,
        [&f, dst](unsigned w, unsigned h) { dst->BlitAlpha(f.source, nullptr, w, h, 0, 0, 0, 0, 0, 255); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pSource, nullptr, pDst); });
}

// Text: one colour through 8-bit coverage.
template <class Frame>
void BlitColorA8(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst, pDst,
        [&f, dst](unsigned w, unsigned h)
        { dst->BlitColor(f.coverage, w, h, 0, 0, 0, 0, 0xFF3060C0u, 0, 255); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pSolid, f.pCoverage, pDst); });
}

template <class Frame>
void FillRectAlpha128(benchmark::State& state, Frame& f, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    WholeBeside(
        state, f, dst, pDst, [dst](unsigned w, unsigned h) { dst->FillRect(w, h, 0, 0, 0x803060C0u, 0); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pHalf, nullptr, pDst); });
}

// A benchmark at each row level (1 SSE2, 2 AVX2), timed by hand, in milliseconds.
inline void AtRowLevels(benchmark::internal::Benchmark* family)
{
    family->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

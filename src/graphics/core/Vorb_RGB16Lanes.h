#pragma once

// The vector operations that the 16-bit row kernels (Vorb_RGB16RowKernels.inc) are written over, once per
// instruction level: kPixels pixels in 16-bit lanes. Only for x86 with SSE2; the AVX2 set is encoded for
// AVX2 and runs only after the processor said it can.

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define VORB_RGB16_X86 1

#include "graphics/core/Vorb_SimdLanes.h"

namespace Vorb_RGB16Rows
{
struct Sse2Ops : Vorb_Sse2Lanes
{
    static const unsigned kPixels = 8;

    // kPixels bytes zero-extended into 16-bit lanes.
    static V Bytes(const unsigned char* p) { return Unpacklo8(Load64(p), Zero()); }
    // Byte N (0 blue .. 3 alpha) of kPixels ARGB32 pixels in 16-bit lanes.
    template <int N> static V Channel(const unsigned char* p)
    {
        const V mask = Set32(0xFF);
        return Packs32(And(Srli32<8 * N>(Load(p)), mask), And(Srli32<8 * N>(Load(p + 16)), mask));
    }
};

VORB_AVX2_BEGIN
struct Avx2Ops : Vorb_Avx2Lanes
{
    static const unsigned kPixels = 16;

    static V Bytes(const unsigned char* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    // The pack works within 128-bit halves; the permute puts the pixels back in order.
    template <int N> static V Channel(const unsigned char* p)
    {
        const V mask = Set32(0xFF);
        return Permute64<0xD8>(
            Packs32(And(Srli32<8 * N>(Load(p)), mask), And(Srli32<8 * N>(Load(p + 32)), mask)));
    }
};
VORB_AVX2_END
} // namespace Vorb_RGB16Rows
#endif

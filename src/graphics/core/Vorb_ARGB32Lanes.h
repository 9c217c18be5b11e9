#pragma once

// The vector operations that the ARGB32 row kernels of core/, scaled/ and polygons/ are written over, once
// per instruction level. Only for x86 with SSE2; the AVX2 set is encoded for AVX2 and runs only after the
// processor said it can.

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define VORB_ROWS_X86 1

#include "graphics/core/Vorb_SimdLanes.h"

#include <cstdint>
#include <cstring>

namespace Vorb_ARGB32Rows
{
struct Sse2Ops : Vorb_Sse2Lanes
{
    typedef uint32_t Bytes_t;
    static const unsigned kPixels = 4;
    // No lane-masked loads and stores: a row's last pixels go one by one.
    static const bool kMasks = false;
    // No variable permute: every gather loads word by word.
    static const unsigned kWindowBytes = 0;

    // kPixels mask bytes zero-extended into 32-bit lanes.
    static V Widen8(const unsigned char* p)
    {
        const V zero = Zero();
        return Unpacklo16(Unpacklo8(Load32(p), zero), zero);
    }
    // kPixels mask bytes, each in both 16-bit halves of its 32-bit lane.
    static V WidenPairs8(const unsigned char* p)
    {
        const V words = Unpacklo8(Load32(p), Zero());
        return Unpacklo16(words, words);
    }
    // kPixels ARGB4444 pixels widened to ARGB32, each field n to n·17.
    static V LoadWiden4444(const unsigned char* p)
    {
        const V x = Load64(p);
        const V nibbles = Set8(0x0F);
        const V y = Unpacklo8(And(x, nibbles), And(Srli16<4>(x), nibbles));
        return Or(y, Slli16<4>(y));
    }
    // kPixels ARGB32 pixels stored as ARGB4444, the top four bits of each channel.
    static void StoreNarrow4444(unsigned char* p, V v)
    {
        const V t = Srli16<4>(And(v, Set8(0xF0)));
        const V bytes = And(Or(t, Srli16<4>(t)), Set16(0x00FF));
        Store64(p, Packus16(bytes, bytes));
    }
    // Bit j set where the four bytes of 32-bit lane j of bytes all equal those of value: of four vectors'
    // alpha bytes packed into one, where vector j's pixels all have that alpha.
    static unsigned VectorsAll(V bytes, V value) { return MoveMask32(CmpEq32(bytes, value)); }
    // Lane j holds first + j·step, wrapping.
    static V Ramp(uint32_t first, uint32_t step)
    {
        return _mm_setr_epi32(int(first), int(first + step), int(first + 2 * step), int(first + 3 * step));
    }
    // kPixels words, put together in registers rather than through memory.
    static V SetWords(const uint32_t* w)
    {
        return _mm_setr_epi32(int(w[0]), int(w[1]), int(w[2]), int(w[3]));
    }
    // The 32-bit words at p + each lane's byte offset.
    static V Gather(const unsigned char* p, V offsets)
    {
        const V lanes = _mm_shuffle_epi32(offsets, 0x39);
        const V upper = _mm_unpackhi_epi64(offsets, offsets);
        const unsigned o0 = static_cast<unsigned>(_mm_cvtsi128_si32(offsets));
        const unsigned o1 = static_cast<unsigned>(_mm_cvtsi128_si32(lanes));
        const unsigned o2 = static_cast<unsigned>(_mm_cvtsi128_si32(upper));
        const unsigned o3 = static_cast<unsigned>(_mm_cvtsi128_si32(_mm_shuffle_epi32(offsets, 0xFF)));
        uint32_t w0, w1, w2, w3;
        std::memcpy(&w0, p + o0, 4);
        std::memcpy(&w1, p + o1, 4);
        std::memcpy(&w2, p + o2, 4);
        std::memcpy(&w3, p + o3, 4);
        return _mm_setr_epi32(int(w0), int(w1), int(w2), int(w3));
    }
    // The words at p + each offset into left and the words after them into right, two at a load.
    static void GatherPairs(const unsigned char* p, V offsets, V& left, V& right)
    {
        const uint32_t o[kPixels] = {
            static_cast<uint32_t>(_mm_cvtsi128_si32(offsets)),
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(offsets, 0x55))),
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(offsets, offsets))),
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(offsets, 0xFF)))};
        PairsAt(p, o, left, right);
    }
    // GatherPairs with the offsets in scalars.
    static void PairsAt(const unsigned char* p, const uint32_t* o, V& left, V& right)
    {
        const V a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[0])),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[1])));
        const V b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[2])),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[3])));
        left = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), 0x88));
        right = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), 0xDD));
    }
};

VORB_AVX2_BEGIN
struct Avx2Ops : Vorb_Avx2Lanes
{
    typedef uint64_t Bytes_t;
    static const unsigned kPixels = 8;
    static const bool kMasks = true;

    static V Widen8(const unsigned char* p)
    {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    static V WidenPairs8(const unsigned char* p)
    {
        const V words = Widen8(p);
        return Or(words, Slli32<16>(words));
    }
    static V LoadWiden4444(const unsigned char* p)
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i nibbles = _mm_set1_epi8(0x0F);
        const __m128i lo = _mm_and_si128(x, nibbles);
        const __m128i hi = _mm_and_si128(_mm_srli_epi16(x, 4), nibbles);
        const V y = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi8(lo, hi)),
                                            _mm_unpackhi_epi8(lo, hi), 1);
        return _mm256_or_si256(y, _mm256_slli_epi16(y, 4));
    }
    static void StoreNarrow4444(unsigned char* p, V v)
    {
        const V t = Srli16<4>(And(v, Set8(0xF0)));
        const V bytes = And(Or(t, Srli16<4>(t)), Set16(0x00FF));
        // The pack works within each half; the first quarter of each half holds its four pixels.
        const V packed = Permute64<0x08>(Packus16(bytes, bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
    }
    // The packs work within each half: vector j's first four pixels in lane j, its last four in lane 4 + j.
    static unsigned VectorsAll(V bytes, V value)
    {
        const unsigned lanes = MoveMask32(CmpEq32(bytes, value));
        return lanes & (lanes >> 4);
    }
    static V Ramp(uint32_t first, uint32_t step)
    {
        return Add32(Set32(first), _mm256_mullo_epi32(Set32(step), Iota32()));
    }
    static V SetWords(const uint32_t* w)
    {
        return _mm256_setr_epi32(int(w[0]), int(w[1]), int(w[2]), int(w[3]), int(w[4]), int(w[5]), int(w[6]),
                                 int(w[7]));
    }
    static V Gather(const unsigned char* p, V offsets)
    {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(p), offsets, 1);
    }
    // Gather for offsets all below kWindowBytes: two loads and two permutes, several times cheaper than
    // a gather on the processors measured.
    static const unsigned kWindowBytes = 64;
    static V GatherWindow(const unsigned char* p, V offsets)
    {
        const V words = Srli32<2>(offsets);
        const V low = _mm256_permutevar8x32_epi32(Load(p), words);
        const V high = _mm256_permutevar8x32_epi32(Load(p + 32), words);
        // Word 8 and on come from the second load: bit 3 of the index, moved to the sign, picks it.
        return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high),
                                                    _mm256_castsi256_ps(Slli32<28>(words))));
    }
    static void GatherPairs(const unsigned char* p, V offsets, V& left, V& right)
    {
        left = Gather(p, offsets);
        right = Gather(p + 4, offsets);
    }
    // Eight pairs loaded one by one: two gathers lose to them on the processors measured.
    static void PairsAt(const unsigned char* p, const uint32_t* o, V& left, V& right)
    {
        __m128i q[4];
        for (unsigned j = 0; j < 4; ++j)
        {
            q[j] = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[2 * j])),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + o[2 * j + 1])));
        }
        // Pixels 0, 1, 4, 5 and 2, 3, 6, 7: each 128-bit half then splits as the SSE2 form does.
        const __m256 a = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(q[0]), q[2], 1));
        const __m256 b = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(q[1]), q[3], 1));
        left = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88));
        right = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD));
    }
};
VORB_AVX2_END
} // namespace Vorb_ARGB32Rows
#endif

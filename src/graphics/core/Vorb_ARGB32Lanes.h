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

    // kPixels mask bytes zero-extended into 32-bit lanes.
    static V Widen8(const unsigned char* p)
    {
        uint32_t bytes;
        std::memcpy(&bytes, p, 4);
        const V zero = _mm_setzero_si128();
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
    }
    // kPixels mask bytes, each in both 16-bit halves of its 32-bit lane.
    static V WidenPairs8(const unsigned char* p)
    {
        uint32_t bytes;
        std::memcpy(&bytes, p, 4);
        const V words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), _mm_setzero_si128());
        return _mm_unpacklo_epi16(words, words);
    }
    // kPixels ARGB4444 pixels widened to ARGB32, each field n to n·17.
    static V LoadWiden4444(const unsigned char* p)
    {
        const V x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        const V nibbles = _mm_set1_epi8(0x0F);
        const V y =
            _mm_unpacklo_epi8(_mm_and_si128(x, nibbles), _mm_and_si128(_mm_srli_epi16(x, 4), nibbles));
        return _mm_or_si128(y, _mm_slli_epi16(y, 4));
    }
    // kPixels ARGB32 pixels stored as ARGB4444, the top four bits of each channel.
    static void StoreNarrow4444(unsigned char* p, V v)
    {
        const V t = _mm_srli_epi16(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xF0))), 4);
        const V bytes = _mm_and_si128(_mm_or_si128(t, _mm_srli_epi16(t, 4)), _mm_set1_epi16(0x00FF));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(bytes, bytes));
    }
    static V Unpackhi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    static V Add8(V a, V b) { return _mm_add_epi8(a, b); }
    static V Sub8(V a, V b) { return _mm_sub_epi8(a, b); }
    static V SubsU8(V a, V b) { return _mm_subs_epu8(a, b); }
    static V MinU8(V a, V b) { return _mm_min_epu8(a, b); }
    template <int N> static V ShuffleLo16(V a) { return _mm_shufflelo_epi16(a, N); }
    template <int N> static V ShuffleHi16(V a) { return _mm_shufflehi_epi16(a, N); }
    static V Mulhi16(V a, V b) { return _mm_mulhi_epi16(a, b); }
    static V MulhiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    template <int N> static V Srli32(V a) { return _mm_srli_epi32(a, N); }
    template <int N> static V Slli32(V a) { return _mm_slli_epi32(a, N); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V CmpGt32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Iota32() { return _mm_setr_epi32(0, 1, 2, 3); }
    // Lane j holds first + j·step, wrapping.
    static V Ramp(uint32_t first, uint32_t step)
    {
        return _mm_setr_epi32(int(first), int(first + step), int(first + 2 * step), int(first + 3 * step));
    }
    static V Srl32(V a, int n) { return _mm_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    // Single-precision lanes beside the 32-bit ones.
    typedef __m128 F;
    static F LoadF(const float* p) { return _mm_loadu_ps(p); }
    static void StoreF(float* p, F a) { _mm_storeu_ps(p, a); }
    static F Set1F(float a) { return _mm_set1_ps(a); }
    static F AddF(F a, F b) { return _mm_add_ps(a, b); }
    static F SubF(F a, F b) { return _mm_sub_ps(a, b); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
    static F DivF(F a, F b) { return _mm_div_ps(a, b); }
    static F AndF(F a, F b) { return _mm_and_ps(a, b); }
    static F OrF(F a, F b) { return _mm_or_ps(a, b); }
    static F AndNotF(F a, F b) { return _mm_andnot_ps(a, b); }
    static F CmpNeqF(F a, F b) { return _mm_cmpneq_ps(a, b); }
    static F CmpEqF(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static F CmpGeF(F a, F b) { return _mm_cmpge_ps(a, b); }
    static V TruncateF(F a) { return _mm_cvttps_epi32(a); }
    static V BitsF(F a) { return _mm_castps_si128(a); }
    template <int N> static V Srai32(V a) { return _mm_srai_epi32(a, N); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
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

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
struct Avx2Ops : Vorb_Avx2Lanes
{
    typedef uint64_t Bytes_t;
    static const unsigned kPixels = 8;
    static const bool kMasks = true;

    // All ones in the first n lanes (n below kPixels). Masked lanes are neither read nor written, so a
    // row's end needs no room after it.
    static V FirstLanes(unsigned n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(int(n)), Iota32()); }
    static V MaskLoad(const unsigned char* p, V lanes)
    {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
    }
    static void MaskStore(unsigned char* p, V lanes, V v)
    {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v);
    }
    static V Widen8(const unsigned char* p)
    {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    static V WidenPairs8(const unsigned char* p)
    {
        const V words = Widen8(p);
        return _mm256_or_si256(words, _mm256_slli_epi32(words, 16));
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
        const V t = _mm256_srli_epi16(_mm256_and_si256(v, _mm256_set1_epi8(static_cast<char>(0xF0))), 4);
        const V bytes =
            _mm256_and_si256(_mm256_or_si256(t, _mm256_srli_epi16(t, 4)), _mm256_set1_epi16(0x00FF));
        // The pack works within each half; the first quarter of each half holds its four pixels.
        const V packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(bytes, bytes), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
    }
    static V Unpackhi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    static V Add8(V a, V b) { return _mm256_add_epi8(a, b); }
    static V Sub8(V a, V b) { return _mm256_sub_epi8(a, b); }
    static V SubsU8(V a, V b) { return _mm256_subs_epu8(a, b); }
    static V MinU8(V a, V b) { return _mm256_min_epu8(a, b); }
    template <int N> static V ShuffleLo16(V a) { return _mm256_shufflelo_epi16(a, N); }
    template <int N> static V ShuffleHi16(V a) { return _mm256_shufflehi_epi16(a, N); }
    static V Mulhi16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
    static V MulhiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    template <int N> static V Srli32(V a) { return _mm256_srli_epi32(a, N); }
    template <int N> static V Slli32(V a) { return _mm256_slli_epi32(a, N); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V CmpGt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Iota32() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    static V Ramp(uint32_t first, uint32_t step)
    {
        return _mm256_add_epi32(_mm256_set1_epi32(int(first)),
                                _mm256_mullo_epi32(_mm256_set1_epi32(int(step)), Iota32()));
    }
    static V Srl32(V a, int n) { return _mm256_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    typedef __m256 F;
    static F LoadF(const float* p) { return _mm256_loadu_ps(p); }
    static void StoreF(float* p, F a) { _mm256_storeu_ps(p, a); }
    static F Set1F(float a) { return _mm256_set1_ps(a); }
    static F AddF(F a, F b) { return _mm256_add_ps(a, b); }
    static F SubF(F a, F b) { return _mm256_sub_ps(a, b); }
    static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
    static F DivF(F a, F b) { return _mm256_div_ps(a, b); }
    static F AndF(F a, F b) { return _mm256_and_ps(a, b); }
    static F OrF(F a, F b) { return _mm256_or_ps(a, b); }
    static F AndNotF(F a, F b) { return _mm256_andnot_ps(a, b); }
    // The predicates of the SSE comparisons, NaN included.
    static F CmpNeqF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
    static F CmpEqF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static F CmpGeF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
    static V TruncateF(F a) { return _mm256_cvttps_epi32(a); }
    static V BitsF(F a) { return _mm256_castps_si256(a); }
    template <int N> static V Srai32(V a) { return _mm256_srai_epi32(a, N); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V SetWords(const uint32_t* w)
    {
        return _mm256_setr_epi32(int(w[0]), int(w[1]), int(w[2]), int(w[3]), int(w[4]), int(w[5]), int(w[6]),
                                 int(w[7]));
    }
    static V Gather(const unsigned char* p, V offsets)
    {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(p), offsets, 1);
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
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
} // namespace Vorb_ARGB32Rows
#endif

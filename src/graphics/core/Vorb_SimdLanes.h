#pragma once

// The lane operations that the row kernels of every pixel format share, once per instruction level; each
// format's own Ops derives from these and adds its pixel count and its own loads and shuffles. Only for
// x86 with SSE2; the AVX2 half is encoded for AVX2 and runs only after the processor said it can.

#include <immintrin.h>

#include <cstdint>

struct Vorb_Sse2Lanes
{
    typedef __m128i V;

    static V Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(unsigned char* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(unsigned v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    template <int N> static V Srli16(V a) { return _mm_srli_epi16(a, N); }
    template <int N> static V Slli16(V a) { return _mm_slli_epi16(a, N); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    // a where mask is set, else b.
    static V Select(V mask, V a, V b)
    {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    }
    static bool IsZero(V a) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF; }
    static V Set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V Unpacklo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V Unpackhi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V Unpacklo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    static V Packus16(V a, V b) { return _mm_packus_epi16(a, b); }
    template <int N> static V Srai16(V a) { return _mm_srai_epi16(a, N); }

    // Single 128-bit lanes: one pixel or one packed word in and out, byte compares and the like.
    static V From32(uint32_t v) { return _mm_cvtsi32_si128(static_cast<int>(v)); }
    static uint32_t To32(V a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(a)); }
    static V Set64(uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
    static V Set8(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
    static V Unpacklo64(V a, V b) { return _mm_unpacklo_epi64(a, b); }
    // The whole register moved N bytes towards its low end.
    template <int N> static V ShiftBytesDown(V a) { return _mm_srli_si128(a, N); }
    static V MaxU8(V a, V b) { return _mm_max_epu8(a, b); }
    static V AddsU8(V a, V b) { return _mm_adds_epu8(a, b); }
    static V CmpEq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    // One bit per byte, the top bit of each.
    static unsigned MoveMask8(V a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); }
};

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
struct Vorb_Avx2Lanes
{
    typedef __m256i V;

    static V Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(unsigned char* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(unsigned v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    template <int N> static V Srli16(V a) { return _mm256_srli_epi16(a, N); }
    template <int N> static V Slli16(V a) { return _mm256_slli_epi16(a, N); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
    static bool IsZero(V a) { return _mm256_testz_si256(a, a) != 0; }
    static V Set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V Unpacklo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V Unpackhi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V Unpacklo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    static V Packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
    template <int N> static V Srai16(V a) { return _mm256_srai_epi16(a, N); }
};
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

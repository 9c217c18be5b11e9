#pragma once

// The lane operations that the row kernels of every pixel format share, once per instruction level; each
// format's own Ops derives from these and adds its pixel count and its own loads and shuffles. Only for
// x86 with SSE2; the AVX2 half is encoded for AVX2 and runs only after the processor said it can.

#include <immintrin.h>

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
};
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

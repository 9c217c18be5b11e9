#pragma once

// The lane operations that the row kernels of every pixel format share, once per instruction level; each
// format's own Ops (Vorb_ARGB32Lanes.h, Vorb_RGB16Lanes.h) derives from these and adds its pixel count and
// its own loads and shuffles. Intrinsics are named only in these *Lanes.h headers: kernels are written over
// the operations. Only for x86 with SSE2; the AVX2 half is encoded for AVX2 and runs only after the
// processor said it can.

#include <immintrin.h>

#include <cstdint>
#include <cstring>

// Everything between the two is encoded for AVX2.
#if defined(__clang__)
#define VORB_AVX2_BEGIN                                                                                      \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define VORB_AVX2_END _Pragma("clang attribute pop")
#else
#define VORB_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define VORB_AVX2_END _Pragma("GCC pop_options")
#endif

// The operations of one instruction at both levels, a row each: the name, then the SSE2 and the AVX2
// instruction. Level picks the column (VORB_SSE2 or VORB_AVX2); each lane type below takes the rows as its
// own members, so that a name means the same at both levels.
#define VORB_SSE2(sse2, avx2) sse2
#define VORB_AVX2(sse2, avx2) avx2
#define VORB_LANE_BINARY(Level, Name, sse2, avx2)                                                            \
    static V Name(V a, V b)                                                                                  \
    {                                                                                                        \
        return Level(sse2, avx2)(a, b);                                                                      \
    }
#define VORB_LANE_IMMEDIATE(Level, Name, sse2, avx2)                                                         \
    template <int N> static V Name(V a)                                                                      \
    {                                                                                                        \
        return Level(sse2, avx2)(a, N);                                                                      \
    }
#define VORB_LANE_FLOAT(Level, Name, sse2, avx2)                                                             \
    static F Name(F a, F b)                                                                                  \
    {                                                                                                        \
        return Level(sse2, avx2)(a, b);                                                                      \
    }
#define VORB_LANE_SET(Level, Name, Value_t, Lane_t, sse2, avx2)                                              \
    static V Name(Value_t v)                                                                                 \
    {                                                                                                        \
        return Level(sse2, avx2)(static_cast<Lane_t>(v));                                                    \
    }
#define VORB_LANE_UNARY(Level, Name, Result_t, Argument_t, sse2, avx2)                                       \
    static Result_t Name(Argument_t a)                                                                       \
    {                                                                                                        \
        return static_cast<Result_t>(Level(sse2, avx2)(a));                                                  \
    }
#define VORB_LANE_OPERATIONS(L)                                                                              \
    VORB_LANE_BINARY(L, And, _mm_and_si128, _mm256_and_si256)                                                \
    VORB_LANE_BINARY(L, Or, _mm_or_si128, _mm256_or_si256)                                                   \
    VORB_LANE_BINARY(L, Xor, _mm_xor_si128, _mm256_xor_si256)                                                \
    /* ~a & b */                                                                                             \
    VORB_LANE_BINARY(L, AndNot, _mm_andnot_si128, _mm256_andnot_si256)                                       \
    VORB_LANE_BINARY(L, Add8, _mm_add_epi8, _mm256_add_epi8)                                                 \
    VORB_LANE_BINARY(L, Sub8, _mm_sub_epi8, _mm256_sub_epi8)                                                 \
    VORB_LANE_BINARY(L, AddsU8, _mm_adds_epu8, _mm256_adds_epu8)                                             \
    VORB_LANE_BINARY(L, SubsU8, _mm_subs_epu8, _mm256_subs_epu8)                                             \
    VORB_LANE_BINARY(L, MinU8, _mm_min_epu8, _mm256_min_epu8)                                                \
    VORB_LANE_BINARY(L, MaxU8, _mm_max_epu8, _mm256_max_epu8)                                                \
    VORB_LANE_BINARY(L, CmpEq8, _mm_cmpeq_epi8, _mm256_cmpeq_epi8)                                           \
    VORB_LANE_BINARY(L, Add16, _mm_add_epi16, _mm256_add_epi16)                                              \
    VORB_LANE_BINARY(L, Sub16, _mm_sub_epi16, _mm256_sub_epi16)                                              \
    VORB_LANE_BINARY(L, Mullo16, _mm_mullo_epi16, _mm256_mullo_epi16)                                        \
    VORB_LANE_BINARY(L, Mulhi16, _mm_mulhi_epi16, _mm256_mulhi_epi16)                                        \
    VORB_LANE_BINARY(L, MulhiU16, _mm_mulhi_epu16, _mm256_mulhi_epu16)                                       \
    VORB_LANE_BINARY(L, CmpEq16, _mm_cmpeq_epi16, _mm256_cmpeq_epi16)                                        \
    VORB_LANE_BINARY(L, Add32, _mm_add_epi32, _mm256_add_epi32)                                              \
    VORB_LANE_BINARY(L, Sub32, _mm_sub_epi32, _mm256_sub_epi32)                                              \
    VORB_LANE_BINARY(L, CmpEq32, _mm_cmpeq_epi32, _mm256_cmpeq_epi32)                                        \
    VORB_LANE_BINARY(L, CmpGt32, _mm_cmpgt_epi32, _mm256_cmpgt_epi32)                                        \
    /* The unpacks and packs work within each 128-bit half. */                                               \
    VORB_LANE_BINARY(L, Unpacklo8, _mm_unpacklo_epi8, _mm256_unpacklo_epi8)                                  \
    VORB_LANE_BINARY(L, Unpackhi8, _mm_unpackhi_epi8, _mm256_unpackhi_epi8)                                  \
    VORB_LANE_BINARY(L, Unpacklo16, _mm_unpacklo_epi16, _mm256_unpacklo_epi16)                               \
    VORB_LANE_BINARY(L, Unpacklo32, _mm_unpacklo_epi32, _mm256_unpacklo_epi32)                               \
    VORB_LANE_BINARY(L, Unpackhi32, _mm_unpackhi_epi32, _mm256_unpackhi_epi32)                               \
    VORB_LANE_BINARY(L, Unpacklo64, _mm_unpacklo_epi64, _mm256_unpacklo_epi64)                               \
    VORB_LANE_BINARY(L, Packus16, _mm_packus_epi16, _mm256_packus_epi16)                                     \
    VORB_LANE_BINARY(L, Packs32, _mm_packs_epi32, _mm256_packs_epi32)                                        \
    VORB_LANE_IMMEDIATE(L, Srli16, _mm_srli_epi16, _mm256_srli_epi16)                                        \
    VORB_LANE_IMMEDIATE(L, Slli16, _mm_slli_epi16, _mm256_slli_epi16)                                        \
    VORB_LANE_IMMEDIATE(L, Srai16, _mm_srai_epi16, _mm256_srai_epi16)                                        \
    VORB_LANE_IMMEDIATE(L, Srli32, _mm_srli_epi32, _mm256_srli_epi32)                                        \
    VORB_LANE_IMMEDIATE(L, Slli32, _mm_slli_epi32, _mm256_slli_epi32)                                        \
    VORB_LANE_IMMEDIATE(L, Srai32, _mm_srai_epi32, _mm256_srai_epi32)                                        \
    VORB_LANE_IMMEDIATE(L, ShuffleLo16, _mm_shufflelo_epi16, _mm256_shufflelo_epi16)                         \
    VORB_LANE_IMMEDIATE(L, ShuffleHi16, _mm_shufflehi_epi16, _mm256_shufflehi_epi16)                         \
    VORB_LANE_SET(L, Set8, uint8_t, char, _mm_set1_epi8, _mm256_set1_epi8)                                   \
    VORB_LANE_SET(L, Set16, unsigned, short, _mm_set1_epi16, _mm256_set1_epi16)                              \
    VORB_LANE_SET(L, Set32, uint32_t, int, _mm_set1_epi32, _mm256_set1_epi32)                                \
    VORB_LANE_SET(L, Set64, uint64_t, long long, _mm_set1_epi64x, _mm256_set1_epi64x)                        \
    /* Single-precision lanes beside the 32-bit ones. */                                                     \
    VORB_LANE_FLOAT(L, AddF, _mm_add_ps, _mm256_add_ps)                                                      \
    VORB_LANE_FLOAT(L, SubF, _mm_sub_ps, _mm256_sub_ps)                                                      \
    VORB_LANE_FLOAT(L, MulF, _mm_mul_ps, _mm256_mul_ps)                                                      \
    VORB_LANE_FLOAT(L, DivF, _mm_div_ps, _mm256_div_ps)                                                      \
    VORB_LANE_FLOAT(L, AndF, _mm_and_ps, _mm256_and_ps)                                                      \
    VORB_LANE_FLOAT(L, OrF, _mm_or_ps, _mm256_or_ps)                                                         \
    VORB_LANE_FLOAT(L, AndNotF, _mm_andnot_ps, _mm256_andnot_ps)                                             \
    VORB_LANE_UNARY(L, Set1F, F, float, _mm_set1_ps, _mm256_set1_ps)                                         \
    VORB_LANE_UNARY(L, TruncateF, V, F, _mm_cvttps_epi32, _mm256_cvttps_epi32)                               \
    VORB_LANE_UNARY(L, BitsF, V, F, _mm_castps_si128, _mm256_castps_si256)                                   \
    VORB_LANE_UNARY(L, BitsI, F, V, _mm_castsi128_ps, _mm256_castsi256_ps)                                   \
    /* One bit per byte or per 32-bit lane, the top bit of each. */                                          \
    VORB_LANE_UNARY(L, MoveMask8, unsigned, V, _mm_movemask_epi8, _mm256_movemask_epi8)                      \
    VORB_LANE_UNARY(L, MoveMaskF, unsigned, F, _mm_movemask_ps, _mm256_movemask_ps)                          \
    static unsigned MoveMask32(V a)                                                                          \
    {                                                                                                        \
        return MoveMaskF(BitsI(a));                                                                          \
    }

struct Vorb_Sse2Lanes
{
    typedef __m128i V;
    typedef __m128 F;

    VORB_LANE_OPERATIONS(VORB_SSE2)

    static V Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(unsigned char* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    // The low 4 or 8 bytes, the rest 0.
    static V Load32(const unsigned char* p)
    {
        uint32_t bytes;
        std::memcpy(&bytes, p, 4);
        return From32(bytes);
    }
    static V Load64(const unsigned char* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    static void Store64(unsigned char* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
    static F LoadF(const float* p) { return _mm_loadu_ps(p); }
    static void StoreF(float* p, F a) { _mm_storeu_ps(p, a); }
    static V Zero() { return _mm_setzero_si128(); }
    // a where mask is set, else b.
    static V Select(V mask, V a, V b) { return Or(And(mask, a), AndNot(mask, b)); }
    static bool IsZero(V a) { return MoveMask8(CmpEq32(a, Zero())) == 0xFFFF; }
    static V Iota32() { return _mm_setr_epi32(0, 1, 2, 3); }
    // Each 32-bit lane moved n bits down.
    static V Srl32(V a, int n) { return _mm_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    static F CmpNeqF(F a, F b) { return _mm_cmpneq_ps(a, b); }
    static F CmpEqF(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static F CmpGeF(F a, F b) { return _mm_cmpge_ps(a, b); }

    // Single 128-bit lanes: one pixel or one packed word in and out, byte compares and the like.
    static V From32(uint32_t v) { return _mm_cvtsi32_si128(static_cast<int>(v)); }
    static uint32_t To32(V a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(a)); }
    // The whole register moved N bytes towards its low end.
    template <int N> static V ShiftBytesDown(V a) { return _mm_srli_si128(a, N); }
    // Each pair of unsigned bytes of a times the pair of signed bytes of b, the two products added with
    // saturation into a 16-bit lane: SSSE3's pmaddubsw, which SSE2 lacks.
    static V MaddU8S8(V a, V b)
    {
        const V even = Mullo16(And(a, Set16(0x00FF)), Srai16<8>(Slli16<8>(b)));
        const V odd = Mullo16(Srli16<8>(a), Srai16<8>(b));
        return _mm_adds_epi16(even, odd);
    }
};

VORB_AVX2_BEGIN
struct Vorb_Avx2Lanes
{
    typedef __m256i V;
    typedef __m256 F;

    VORB_LANE_OPERATIONS(VORB_AVX2)

    static V Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(unsigned char* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static F LoadF(const float* p) { return _mm256_loadu_ps(p); }
    static void StoreF(float* p, F a) { _mm256_storeu_ps(p, a); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
    static bool IsZero(V a) { return _mm256_testz_si256(a, a) != 0; }
    static V Iota32() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    static V Srl32(V a, int n) { return _mm256_srl_epi32(a, _mm_cvtsi32_si128(n)); }
    static V MaddU8S8(V a, V b) { return _mm256_maddubs_epi16(a, b); }
    // The predicates of the SSE comparisons, NaN included.
    static F CmpNeqF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
    static F CmpEqF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static F CmpGeF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }

    // The four 64-bit quarters in the order that N names two bits each, lowest first.
    template <int N> static V Permute64(V a) { return _mm256_permute4x64_epi64(a, N); }
    // All ones in the first n 32-bit lanes (n below 8). Masked lanes are neither read nor written, so a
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
};
VORB_AVX2_END

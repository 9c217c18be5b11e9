/*
 * Paints rows of RGB565 pixels, blending a colour or ARGB32 pixels into them by weights from 0 to
 * 255. With SSE2, each row function takes eight pixels per round: it widens the 5-6-5 fields to 8
 * bits in 16-bit lanes, mixes, and narrows back. The scalar loop after it picks up at the same
 * index and finishes the rest, or does the whole row without SSE2. Both paths must give identical
 * pixels, so a change to the rounding or the widening in one has to be made in the other and in
 * the pixel access class.
 */
#include "graphics/core/Vorb_RGB565Rows.h"

#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define VORB_RGB565_SSE2 1
#include <emmintrin.h>
#endif

namespace
{
typedef Vorb_PixelRGB565_Access Px;
typedef Vorb_PixelLayout<4> Layout32;

// Scalar counterpart of one CoverA8 lane. The caller passes full, the colour already narrowed, so
// that it is worked out once per row.
void CoverPixel(unsigned char* d, unsigned c, uint32_t colour, uint16_t full)
{
    if (c == 255)
    {
        Px::Store(d, full);
    }
    else if (c != 0)
    {
        Px::Store(d, Px::Blend(Px::Load(d), colour, c));
    }
}

// Scalar counterpart of one StepARGB32 lane; s changes with each pixel, so it is narrowed here and
// only when the weight is 255.
void StepPixel(unsigned char* d, uint32_t s, unsigned m)
{
    if (m == 255)
    {
        Px::Store(d, Px::Narrow(s));
    }
    else if (m != 0)
    {
        Px::Store(d, Px::Blend(Px::Load(d), s, m));
    }
}

#if defined(VORB_RGB565_SSE2)
// Eight pixels in 16-bit lanes, each channel widened to 8 bits.
struct Wide
{
    __m128i r;
    __m128i g;
    __m128i b;
};

// Takes a where mask is set and b elsewhere, bit by bit, so mask lanes must be all ones or all
// zeros, as the compare instructions produce them.
inline __m128i Select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// The grey-preserving widening: bits repeated, and a grey takes green's level in all three channels.
inline Wide WidenGrey(__m128i d)
{
    const __m128i r5 = _mm_srli_epi16(d, 11);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(63));
    const __m128i b5 = _mm_and_si128(d, _mm_set1_epi16(31));
    const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    // Grey means equal red and blue fields that match green without its lowest bit. For red 16,
    // green 33, blue 16 the plain widening gives 132, 134, 132; the mask turns that into 134 in
    // all three.
    const __m128i grey = _mm_and_si128(_mm_cmpeq_epi16(r5, b5), _mm_cmpeq_epi16(r5, _mm_srli_epi16(g6, 1)));
    return {Select(grey, g8, r8), g8, Select(grey, g8, b8)};
}

// d + ⌊(s − d)·w/256⌋ as (d·(256 − w) + s·w) >> 8: every term is non-negative and the sum stays below
// 65536, so 16-bit lanes hold it exactly.
inline __m128i Mix(__m128i d, __m128i s, __m128i w, __m128i inverse)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inverse), _mm_mullo_epi16(s, w)), 8);
}

// Channels must lie in 0 to 255, as higher bits would spill into the neighbouring field.
inline __m128i Narrow(__m128i r, __m128i g, __m128i b)
{
    const __m128i red = _mm_slli_epi16(_mm_srli_epi16(r, 3), 11);
    const __m128i green = _mm_slli_epi16(_mm_srli_epi16(g, 2), 5);
    return _mm_or_si128(_mm_or_si128(red, green), _mm_srli_epi16(b, 3));
}

// Blend of colour channels s into the eight pixels d by weights w; lanes of weight 0 come back unchanged,
// since narrowing undoes the widening.
inline __m128i BlendLanes(__m128i d, __m128i sr, __m128i sg, __m128i sb, __m128i w)
{
    const Wide wide = WidenGrey(d);
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return Narrow(Mix(wide.r, sr, w, inverse), Mix(wide.g, sg, w, inverse), Mix(wide.b, sb, w, inverse));
}

// The unaligned load and store let a row start at any address.
inline __m128i Load(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(unsigned char* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight bytes zero-extended into 16-bit lanes.
inline __m128i Bytes8(const unsigned char* p)
{
    // Reads exactly eight bytes, so the last full group does not run past the coverage row.
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// Byte n (0 blue .. 3 alpha) of eight ARGB32 pixels in 16-bit lanes.
template <int N> inline __m128i Channel(__m128i lo, __m128i hi)
{
    const __m128i mask = _mm_set1_epi32(0xFF);
    // The pack saturates as signed 16-bit, which cannot alter values already masked to 255 or
    // less.
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(lo, 8 * N), mask),
                           _mm_and_si128(_mm_srli_epi32(hi, 8 * N), mask));
}
#endif
} // namespace

void Vorb_RGB565Rows::CoverA8(unsigned char* d, const unsigned char* coverage, unsigned width,
                              uint32_t colour)
{
    const uint16_t full = Px::Narrow(colour);
    unsigned i = 0;
#if defined(VORB_RGB565_SSE2)
    const __m128i sr = _mm_set1_epi16(static_cast<short>((colour >> 16) & 0xFF));
    const __m128i sg = _mm_set1_epi16(static_cast<short>((colour >> 8) & 0xFF));
    const __m128i sb = _mm_set1_epi16(static_cast<short>(colour & 0xFF));
    const __m128i fullLanes = _mm_set1_epi16(static_cast<short>(full));
    const __m128i opaque = _mm_set1_epi16(255);
    for (; i + 8 <= width; i += 8, d += 16, coverage += 8)
    {
        const __m128i c = Bytes8(coverage);
        const __m128i zero = _mm_cmpeq_epi16(c, _mm_setzero_si128());
        // A group with no coverage is left unread and unwritten; continue still runs the pointer
        // steps in the loop header.
        if (_mm_movemask_epi8(zero) == 0xFFFF)
        {
            continue;
        }
        const __m128i blended = BlendLanes(Load(d), sr, sg, sb, c);
        // Weight 255 needs its own case because the mix divides by 256: 248 over 0 gives 247,
        // which narrows to 30 instead of 31.
        Store(d, Select(_mm_cmpeq_epi16(c, opaque), fullLanes, blended));
    }
#endif
    for (; i < width; ++i, d += 2, ++coverage)
    {
        CoverPixel(d, *coverage, colour, full);
    }
}

void Vorb_RGB565Rows::StepARGB32(unsigned char* d, const unsigned char* s, const unsigned char* m,
                                 unsigned width)
{
    unsigned i = 0;
#if defined(VORB_RGB565_SSE2)
    const __m128i opaque = _mm_set1_epi16(255);
    for (; i + 8 <= width; i += 8, d += 16, s += 32, m += 32)
    {
        const __m128i m0 = Load(m);
        const __m128i m1 = Load(m + 16);
        const __m128i w = Channel<3>(m0, m1);
        const __m128i s0 = Load(s);
        const __m128i s1 = Load(s + 16);
        const __m128i sr = Channel<2>(s0, s1);
        const __m128i sg = Channel<1>(s0, s1);
        const __m128i sb = Channel<0>(s0, s1);
        const __m128i blended = BlendLanes(Load(d), sr, sg, sb, w);
        // Lanes of weight 0 need no mask here, as the blend hands them back unchanged.
        Store(d, Select(_mm_cmpeq_epi16(w, opaque), Narrow(sr, sg, sb), blended));
    }
#endif
    for (; i < width; ++i, d += 2, s += 4, m += 4)
    {
        StepPixel(d, Layout32::Load(s), Layout32::Load(m) >> 24);
    }
}

void Vorb_RGB565Rows::BlendRow(unsigned char* d, unsigned width, uint32_t colour, unsigned w)
{
    unsigned i = 0;
#if defined(VORB_RGB565_SSE2)
    const __m128i sr = _mm_set1_epi16(static_cast<short>((colour >> 16) & 0xFF));
    const __m128i sg = _mm_set1_epi16(static_cast<short>((colour >> 8) & 0xFF));
    const __m128i sb = _mm_set1_epi16(static_cast<short>(colour & 0xFF));
    // One weight serves the whole row, so there are no per-lane cases for 0 and 255.
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 8 <= width; i += 8, d += 16)
    {
        Store(d, BlendLanes(Load(d), sr, sg, sb, weight));
    }
#endif
    for (; i < width; ++i, d += 2)
    {
        Px::Store(d, Px::Blend(Px::Load(d), colour, w));
    }
}

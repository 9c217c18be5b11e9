#include "graphics/core/Vorb_ARGB32Rows.h"

#include "graphics/core/Vorb_PixelARGB32_Access.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

#if defined(__SSE2__)
namespace
{
typedef Vorb_PixelARGB32_Access Px;

// Four pixels at a time, each channel widened to 16 bits: every product of the rules fits a 16-bit lane
// ((c − d)·w7 within ±32385, dA·(255 − w) at most 65025), so the lane results equal the scalar ones.

__m128i Load4(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void Store4(unsigned char* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Lanes 3 and 7 hold the alpha of the two pixels of a widened half.
__m128i AlphaLanes()
{
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// w + ⌊dA·(255 − w)/255⌉ in every lane; only the alpha lanes are kept.
__m128i CoverAlpha(__m128i d, __m128i w)
{
    const __m128i p = _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), w));
    const __m128i q =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_srli_epi16(p, 8)), _mm_set1_epi16(1)), 8);
    return _mm_add_epi16(w, q);
}

__m128i Select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// MixLinear of one widened half (two pixels) with weights broadcast over each pixel's four lanes.
__m128i MixLinearHalf(__m128i d, __m128i s, __m128i w)
{
    const __m128i w7 = _mm_srli_epi16(w, 1);
    const __m128i colour = _mm_add_epi16(d, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), w7), 7));
    return Select(AlphaLanes(), CoverAlpha(d, w), colour);
}

__m128i MixLinear4(__m128i d, __m128i s, __m128i wlo, __m128i whi)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = MixLinearHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), wlo);
    const __m128i hi = MixLinearHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), whi);
    return _mm_packus_epi16(lo, hi);
}

// Each pixel's alpha byte broadcast over its four 16-bit lanes.
__m128i AlphaWeights(__m128i half)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, 0xFF), 0xFF);
}

// Four mask bytes as 16-bit weights: pixels 0 and 1 in lo, 2 and 3 in hi, each over four lanes.
void ByteWeights(uint32_t bytes, __m128i& lo, __m128i& hi)
{
    const __m128i w16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), _mm_setzero_si128());
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
}

void MixRowARGB32Mask(unsigned char* d, const unsigned char* s, const unsigned char* m, unsigned width)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    unsigned i = 0;
    for (; i + 4 <= width; i += 4, d += 16, s += 16, m += 16)
    {
        const __m128i mask = Load4(m);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(mask, alphaBytes), zero)) == 0xFFFF)
        {
            continue;
        }
        const __m128i wlo = AlphaWeights(_mm_unpacklo_epi8(mask, zero));
        const __m128i whi = AlphaWeights(_mm_unpackhi_epi8(mask, zero));
        Store4(d, MixLinear4(Load4(d), Load4(s), wlo, whi));
    }
    for (; i < width; ++i, d += 4, s += 4, m += 4)
    {
        const unsigned w = Px::Load(m) >> 24;
        if (w != 0)
        {
            Px::Store(d, Px::MixLinear(Px::Load(d), Px::Load(s), w));
        }
    }
}

void MixRowA8Mask(unsigned char* d, const unsigned char* s, const unsigned char* m, unsigned width)
{
    unsigned i = 0;
    for (; i + 4 <= width; i += 4, d += 16, s += 16, m += 4)
    {
        uint32_t bytes;
        std::memcpy(&bytes, m, 4);
        if (bytes == 0)
        {
            continue;
        }
        __m128i wlo;
        __m128i whi;
        ByteWeights(bytes, wlo, whi);
        Store4(d, MixLinear4(Load4(d), Load4(s), wlo, whi));
    }
    for (; i < width; ++i, d += 4, s += 4, ++m)
    {
        if (*m != 0)
        {
            Px::Store(d, Px::MixLinear(Px::Load(d), Px::Load(s), *m));
        }
    }
}

// VorbBlit_MixLinear of one widened half towards a constant colour: (c − d)·w >> 8 as the high half of
// (2(c − d))·(128w), which is exact and fits 16-bit lanes.
__m128i CoverHalf(__m128i d, __m128i colour, __m128i w)
{
    const __m128i diff = _mm_slli_epi16(_mm_sub_epi16(colour, d), 1);
    const __m128i mixed = _mm_add_epi16(d, _mm_mulhi_epi16(diff, _mm_slli_epi16(w, 7)));
    return Select(AlphaLanes(), CoverAlpha(d, w), mixed);
}

void CoverRowA8(unsigned char* d, const unsigned char* s, unsigned width, uint32_t colour)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour4 = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i colour16 = _mm_unpacklo_epi8(colour4, zero);
    const __m128i full = _mm_set1_epi32(255);
    unsigned i = 0;
    for (; i + 4 <= width; i += 4, d += 16, s += 4)
    {
        uint32_t bytes;
        std::memcpy(&bytes, s, 4);
        if (bytes == 0)
        {
            continue;
        }
        if (bytes == 0xFFFFFFFFu)
        {
            Store4(d, colour4);
            continue;
        }
        __m128i wlo;
        __m128i whi;
        ByteWeights(bytes, wlo, whi);
        const __m128i dst = Load4(d);
        const __m128i lo = CoverHalf(_mm_unpacklo_epi8(dst, zero), colour16, wlo);
        const __m128i hi = CoverHalf(_mm_unpackhi_epi8(dst, zero), colour16, whi);
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i w32 =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
        Store4(d, Select(_mm_cmpeq_epi32(w32, full), colour4, mixed));
    }
    for (; i < width; ++i, d += 4, ++s)
    {
        if (*s == 255)
        {
            Px::Store(d, colour);
        }
        else if (*s != 0)
        {
            Px::Store(d, VorbBlit_MixLinear(Px::Load(d), colour, *s));
        }
    }
}
} // namespace

namespace Vorb_ARGB32Rows
{
bool MixByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r)
{
    Vorb_BlitWalk::Rows<Vorb_PixelLayout<4>, Vorb_PixelLayout<4>, Vorb_PixelLayout<4>>(dst, src, mask, r,
                                                                                       MixRowARGB32Mask);
    return true;
}

bool MixByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    Vorb_BlitWalk::Rows<Vorb_PixelLayout<4>, Vorb_PixelLayout<4>, Vorb_PixelLayout<1>>(dst, src, mask, r,
                                                                                       MixRowA8Mask);
    return true;
}

bool CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour)
{
    Vorb_BlitWalk::Rows<Vorb_PixelLayout<4>, Vorb_PixelLayout<1>>(
        dst, src, r,
        [colour](unsigned char* d, const unsigned char* s, unsigned width)
        { CoverRowA8(d, s, width, colour); });
    return true;
}
} // namespace Vorb_ARGB32Rows

#else

namespace Vorb_ARGB32Rows
{
bool MixByARGB32Mask(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&)
{
    return false;
}

bool MixByA8Mask(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&)
{
    return false;
}

bool CoverA8(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&, uint32_t)
{
    return false;
}
} // namespace Vorb_ARGB32Rows

#endif

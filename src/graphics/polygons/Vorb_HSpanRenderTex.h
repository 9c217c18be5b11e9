#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/polygons/Vorb_PolyMath.h"
#include "graphics/polygons/Vorb_PolyTexFrame.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <class Access> struct Vorb_WritebackTex_Default;
template <class Access> struct Vorb_WritebackTex_Alpha;

// Where the texels of one textured fill come from: level-0 texels row after row, a power of two wide and
// high, addressed by 16.16 coordinates that wrap with the texture's period.
struct Vorb_TexSource
{
    const unsigned char* texels;
    uint32_t columnMask;
    uint32_t rowMask;
    unsigned rowShift;
    uintptr_t word;
};

// (to − from) / n toward zero, from signed 16.16 values: the step of a run of n pixels.
inline uint32_t Vorb_TexStep(uint32_t from, uint32_t to, unsigned n)
{
    const int64_t d = static_cast<int64_t>(static_cast<int32_t>(to)) - static_cast<int32_t>(from);
    return static_cast<uint32_t>(static_cast<int32_t>(d / static_cast<int64_t>(n)));
}

// The points of a perspective span a chunk of runs at a time. Point 0 starts the chunk and point k + 1 ends
// run k. In: U, V and W of points 1 to count. Out: their 16.16 coordinates U/W and V/W, truncated and
// saturated as Vorb_PolyTruncate does, all ones in exact where W is not 0 and both quotients are finite
// (0 and coordinates 0 elsewhere); and for each run its steps (Vorb_TexStep over kRun pixels) and all ones in
// whole where both its points are exact.
struct Vorb_TexPoints
{
    static_assert(Vorb_ARGB32Rows::kTexturedRun == 8, "the vector rows take the runs as they are");
    static const unsigned kRuns = 128;
    static const unsigned kRun = 8;
    float U[kRuns + 1];
    float V[kRuns + 1];
    float W[kRuns + 1];
    uint32_t u[kRuns + 1];
    uint32_t v[kRuns + 1];
    uint32_t exact[kRuns + 1];
    uint32_t du[kRuns];
    uint32_t dv[kRuns];
    uint32_t whole[kRuns];

    static bool One(float U, float V, float W, uint32_t& u, uint32_t& v)
    {
        if (W == 0.0f)
        {
            return false;
        }
        const float r = 1.0f / W;
        const float fu = U * r * 65536.0f;
        const float fv = V * r * 65536.0f;
        if (!std::isfinite(fu) || !std::isfinite(fv))
        {
            return false;
        }
        u = static_cast<uint32_t>(Vorb_PolyTruncate(fu));
        v = static_cast<uint32_t>(Vorb_PolyTruncate(fv));
        return true;
    }

    void Convert(unsigned count)
    {
        unsigned k = 0;
#if defined(__SSE2__)
        // Every step is an IEEE single operation, an exact comparison or integer arithmetic, so four lanes
        // give the scalar bits.
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 scale = _mm_set1_ps(65536.0f);
        const __m128 zero = _mm_setzero_ps();
        const __m128 top = _mm_set1_ps(2147483648.0f);
        for (; k + 4 <= count; k += 4)
        {
            const __m128 w = _mm_loadu_ps(W + k + 1);
            const __m128 nonZero = _mm_cmpneq_ps(w, zero);
            // A zero W divides by 1 instead: its point is inexact all the same.
            const __m128 r = _mm_div_ps(one, _mm_or_ps(_mm_and_ps(nonZero, w), _mm_andnot_ps(nonZero, one)));
            const __m128 fu = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(U + k + 1), r), scale);
            const __m128 fv = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(V + k + 1), r), scale);
            // x − x is 0 exactly for finite x, NaN otherwise.
            const __m128 finite =
                _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(fu, fu), zero), _mm_cmpeq_ps(_mm_sub_ps(fv, fv), zero));
            const __m128i keep = _mm_castps_si128(_mm_and_ps(finite, nonZero));
            // The conversion gives 0x80000000 for 2^31 and above; flipping its bits there saturates.
            const __m128i iu = _mm_xor_si128(_mm_cvttps_epi32(fu), _mm_castps_si128(_mm_cmpge_ps(fu, top)));
            const __m128i iv = _mm_xor_si128(_mm_cvttps_epi32(fv), _mm_castps_si128(_mm_cmpge_ps(fv, top)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(u + k + 1), _mm_and_si128(iu, keep));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(v + k + 1), _mm_and_si128(iv, keep));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(exact + k + 1), keep);
        }
#endif
        for (; k < count; ++k)
        {
            u[k + 1] = 0;
            v[k + 1] = 0;
            exact[k + 1] = One(U[k + 1], V[k + 1], W[k + 1], u[k + 1], v[k + 1]) ? ~0u : 0u;
        }
        k = 0;
#if defined(__SSE2__)
        for (; k + 4 <= count; k += 4)
        {
            Steps(u + k, du + k);
            Steps(v + k, dv + k);
            const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(exact + k));
            const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(exact + k + 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(whole + k), _mm_and_si128(from, to));
        }
#endif
        for (; k < count; ++k)
        {
            du[k] = Vorb_TexStep(u[k], u[k + 1], kRun);
            dv[k] = Vorb_TexStep(v[k], v[k + 1], kRun);
            whole[k] = exact[k] & exact[k + 1];
        }
    }

private:
#if defined(__SSE2__)
    // Vorb_TexStep over 8 of four neighbouring pairs in 32-bit lanes: with a = 8·a' + a'' (a'' from 0 to 7),
    // (t − f) / 8 floored is t' − f' less one where t'' < f'', and toward zero one more where t < f and
    // t'' ≠ f''.
    static void Steps(const uint32_t* points, uint32_t* steps)
    {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + 1));
        const __m128i seven = _mm_set1_epi32(7);
        const __m128i fr = _mm_and_si128(f, seven);
        const __m128i tr = _mm_and_si128(t, seven);
        const __m128i floored =
            _mm_add_epi32(_mm_sub_epi32(_mm_srai_epi32(t, 3), _mm_srai_epi32(f, 3)), _mm_cmpgt_epi32(fr, tr));
        const __m128i up = _mm_andnot_si128(_mm_cmpeq_epi32(fr, tr), _mm_cmpgt_epi32(f, t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(steps), _mm_sub_epi32(floored, up));
    }
#endif
};

// The textured span writer: pixels of one row from x0 to x1, each taking the texel under its 16.16
// coordinate through the write-back. Only called for write-backs that write.
template <class Access, class Writeback> struct Vorb_HSpanRenderTex
{
    typedef typename Writeback::Texel Texel;
    typedef typename Texel::Pixel_t Texel_t;

    static Texel_t Fetch(const Vorb_TexSource& s, uint32_t u, uint32_t v)
    {
        uint32_t column = (u & s.columnMask) >> 16;
        const uint32_t row = (v & s.rowMask) >> 16;
        if (std::is_same<Texel, Vorb_PixelRGB32_Access>::value && (column > 20000 || row > 20000))
        {
            column = 0;
        }
        return Texel::Load(s.texels +
                           ((static_cast<size_t>(row) << s.rowShift) + column) * Texel::kBytesPerPixel);
    }

    // n pixels from p on; (u, v) advance by (du, dv) after each, wrapping.
    static void Run(unsigned char* p, unsigned n, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                    const Vorb_TexSource& s)
    {
        for (; n != 0; --n, p += Access::kBytesPerPixel, u += du, v += dv)
        {
            Writeback::Write(p, Fetch(s, u, v), s.word);
        }
    }

    static void Affine(unsigned char* row, int x0, int x1, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                       const Vorb_TexSource& s)
    {
        Run(row + static_cast<size_t>(x0) * Access::kBytesPerPixel, static_cast<unsigned>(x1 - x0 + 1), u, v,
            du, dv, s);
    }

    // Exact at the first pixel and every eighth after it, linear in between: each run heads for the exact
    // value just past its end. A run touching a point where W is 0 or the coordinate is not finite is
    // skipped.
    static void Perspective(unsigned char* row, int x0, int x1, float rowU, float rowV, float rowW,
                            const Vorb_Polygon_TextureFrame& frame, const Vorb_TexSource& s)
    {
        const float* f = frame.m_afValues;
        const float x = static_cast<float>(x0);
        float U = rowU + f[TEXFRAME_DUDX] * x;
        float V = rowV + f[TEXFRAME_DVDX] * x;
        float W = rowW + f[TEXFRAME_DWDX] * x;
        uint32_t u = 0;
        uint32_t v = 0;
        bool exact = Exact(U, V, W, u, v);
        unsigned char* p = row + static_cast<size_t>(x0) * Access::kBytesPerPixel;
        const unsigned n = static_cast<unsigned>(x1 - x0 + 1);
        if (n >= kRun)
        {
            const float stepU = 8.0f * f[TEXFRAME_DUDX];
            const float stepV = 8.0f * f[TEXFRAME_DVDX];
            const float stepW = 8.0f * f[TEXFRAME_DWDX];
            const VectorRuns vector(s);
            // The float steps are added one after the other as ever; the divisions, conversions and run
            // steps of a chunk are worked side by side.
            Vorb_TexPoints points;
            points.u[0] = u;
            points.v[0] = v;
            points.exact[0] = exact ? ~0u : 0u;
            for (unsigned left = n >> 3; left != 0;)
            {
                const unsigned count = left < Vorb_TexPoints::kRuns ? left : Vorb_TexPoints::kRuns;
                for (unsigned k = 1; k <= count; ++k)
                {
                    U += stepU;
                    V += stepV;
                    W += stepW;
                    points.U[k] = U;
                    points.V[k] = V;
                    points.W[k] = W;
                }
                points.Convert(count);
                DrawRuns(p, points, count, vector, s);
                p += count * kRun * Access::kBytesPerPixel;
                points.u[0] = points.u[count];
                points.v[0] = points.v[count];
                points.exact[0] = points.exact[count];
                left -= count;
            }
            u = points.u[0];
            v = points.v[0];
            exact = points.exact[0] != 0;
        }
        const unsigned m = n & 7;
        if (m != 0 && exact)
        {
            const float fm = static_cast<float>(m);
            uint32_t endU = 0;
            uint32_t endV = 0;
            if (Exact(U + f[TEXFRAME_DUDX] * fm, V + f[TEXFRAME_DVDX] * fm, W + f[TEXFRAME_DWDX] * fm, endU,
                      endV))
            {
                Run(p, m, u, v, Step(u, endU, m), Step(v, endV, m), s);
            }
        }
    }

private:
    static const unsigned kRun = Vorb_TexPoints::kRun;

    // ARGB32 texels copied or mixed onto ARGB32 pixels go through the level's vector rows, the adjoining
    // whole runs of a chunk at a time; every other pairing runs pixel by pixel.
    static const bool kMixed =
        std::is_same<Writeback, Vorb_WritebackTex_Alpha<Vorb_PixelARGB32_Access>>::value;
    static const bool kVectorRuns =
        std::is_same<Access, Vorb_PixelARGB32_Access>::value &&
        (kMixed || std::is_same<Writeback, Vorb_WritebackTex_Default<Vorb_PixelARGB32_Access>>::value);

    struct VectorRuns
    {
        explicit VectorRuns(const Vorb_TexSource& s)
            : place{s.texels, s.columnMask, s.rowMask, s.rowShift},
              rows(kVectorRuns ? Vorb_ARGB32Rows::TexturedRuns(kMixed, place) : nullptr)
        {
        }
        Vorb_ARGB32Rows::TexturedPlace place;
        Vorb_ARGB32Rows::TexturedRuns_t rows;
    };

    // The whole runs of a chunk from p on; the others are skipped.
    static void DrawRuns(unsigned char* p, const Vorb_TexPoints& points, unsigned count,
                         const VectorRuns& vector, const Vorb_TexSource& s)
    {
        const size_t runBytes = kRun * Access::kBytesPerPixel;
        for (unsigned k = 0; k < count;)
        {
            if (points.whole[k] == 0)
            {
                ++k;
                continue;
            }
            unsigned end = k + 1;
            while (end < count && points.whole[end] != 0)
            {
                ++end;
            }
            if (vector.rows != nullptr)
            {
                const Vorb_ARGB32Rows::TexturedSteps steps = {points.u + k, points.v + k, points.du + k,
                                                              points.dv + k};
                vector.rows(p + k * runBytes, steps, end - k, vector.place,
                            static_cast<unsigned>(s.word & 0xFF));
            }
            else
            {
                for (unsigned j = k; j < end; ++j)
                {
                    Run(p + j * runBytes, kRun, points.u[j], points.v[j], points.du[j], points.dv[j], s);
                }
            }
            k = end;
        }
    }

    static bool Exact(float U, float V, float W, uint32_t& u, uint32_t& v)
    {
        return Vorb_TexPoints::One(U, V, W, u, v);
    }

    static uint32_t Step(uint32_t from, uint32_t to, unsigned n) { return Vorb_TexStep(from, to, n); }
};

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
#include <vector>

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

// The points of up to four perspective spans side by side, lane j of point k at [4k + j]: point 0 starts
// each span and point k + 1 ends its run k. Compute adds the float steps to each lane in order, from U, V and
// W of point 0 on, keeping every point's U, V and W; and gives each point's 16.16 coordinates U/W and V/W,
// truncated and saturated as Vorb_PolyTruncate does, all ones in exact where W is not 0 and both quotients
// are finite (0 and coordinates 0 elsewhere); and for each run its steps (Vorb_TexStep over kRun pixels)
// and all ones in whole where both its points are exact.
struct Vorb_TexLanes
{
    static_assert(Vorb_ARGB32Rows::kTexturedRun == 8, "the vector rows take the runs as they are");
    static const unsigned kLanes = 4;
    static const unsigned kRun = 8;
    std::vector<float> U;
    std::vector<float> V;
    std::vector<float> W;
    std::vector<uint32_t> u;
    std::vector<uint32_t> v;
    std::vector<uint32_t> exact;
    std::vector<uint32_t> du;
    std::vector<uint32_t> dv;
    std::vector<uint32_t> whole;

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

    // Points 0 to runs from the lanes' U[0..3], V[0..3], W[0..3], which are set already.
    void Compute(unsigned runs, float stepU, float stepV, float stepW)
    {
        const size_t points = (static_cast<size_t>(runs) + 1) * kLanes;
        for (std::vector<float>* f : {&U, &V, &W})
        {
            if (f->size() < points)
            {
                f->resize(points);
            }
        }
        for (std::vector<uint32_t>* w : {&u, &v, &exact, &du, &dv, &whole})
        {
            if (w->size() < points)
            {
                w->resize(points);
            }
        }
#if defined(__SSE2__)
        // Every step is an IEEE single operation, an exact comparison or integer arithmetic, so each lane
        // gives the scalar bits.
        __m128 fu = _mm_loadu_ps(U.data());
        __m128 fv = _mm_loadu_ps(V.data());
        __m128 fw = _mm_loadu_ps(W.data());
        const __m128 su = _mm_set1_ps(stepU);
        const __m128 sv = _mm_set1_ps(stepV);
        const __m128 sw = _mm_set1_ps(stepW);
        __m128i pu;
        __m128i pv;
        __m128i pe;
        Convert(fu, fv, fw, pu, pv, pe);
        Put(u, 0, pu);
        Put(v, 0, pv);
        Put(exact, 0, pe);
        for (unsigned k = 1; k <= runs; ++k)
        {
            fu = _mm_add_ps(fu, su);
            fv = _mm_add_ps(fv, sv);
            fw = _mm_add_ps(fw, sw);
            _mm_storeu_ps(U.data() + k * kLanes, fu);
            _mm_storeu_ps(V.data() + k * kLanes, fv);
            _mm_storeu_ps(W.data() + k * kLanes, fw);
            __m128i cu;
            __m128i cv;
            __m128i ce;
            Convert(fu, fv, fw, cu, cv, ce);
            Put(du, k - 1, Steps(pu, cu));
            Put(dv, k - 1, Steps(pv, cv));
            Put(whole, k - 1, _mm_and_si128(pe, ce));
            Put(u, k, cu);
            Put(v, k, cv);
            Put(exact, k, ce);
            pu = cu;
            pv = cv;
            pe = ce;
        }
#else
        for (unsigned k = 0; k <= runs; ++k)
        {
            for (unsigned j = 0; j < kLanes; ++j)
            {
                const size_t at = k * kLanes + j;
                if (k != 0)
                {
                    U[at] = U[at - kLanes] + stepU;
                    V[at] = V[at - kLanes] + stepV;
                    W[at] = W[at - kLanes] + stepW;
                }
                u[at] = 0;
                v[at] = 0;
                exact[at] = One(U[at], V[at], W[at], u[at], v[at]) ? ~0u : 0u;
                if (k != 0)
                {
                    du[at - kLanes] = Vorb_TexStep(u[at - kLanes], u[at], kRun);
                    dv[at - kLanes] = Vorb_TexStep(v[at - kLanes], v[at], kRun);
                    whole[at - kLanes] = exact[at - kLanes] & exact[at];
                }
            }
        }
#endif
    }

#if defined(__SSE2__)
    // The coordinates of four points and whether each is exact.
    static void Convert(__m128 U, __m128 V, __m128 W, __m128i& u, __m128i& v, __m128i& exact)
    {
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 zero = _mm_setzero_ps();
        const __m128 scale = _mm_set1_ps(65536.0f);
        const __m128 top = _mm_set1_ps(2147483648.0f);
        const __m128 nonZero = _mm_cmpneq_ps(W, zero);
        // A zero W divides by 1 instead: its point is inexact all the same.
        const __m128 r = _mm_div_ps(one, _mm_or_ps(_mm_and_ps(nonZero, W), _mm_andnot_ps(nonZero, one)));
        const __m128 fu = _mm_mul_ps(_mm_mul_ps(U, r), scale);
        const __m128 fv = _mm_mul_ps(_mm_mul_ps(V, r), scale);
        // x − x is 0 exactly for finite x, NaN otherwise.
        const __m128 finite =
            _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(fu, fu), zero), _mm_cmpeq_ps(_mm_sub_ps(fv, fv), zero));
        exact = _mm_castps_si128(_mm_and_ps(finite, nonZero));
        // The conversion gives 0x80000000 for 2^31 and above; flipping its bits there saturates.
        u = _mm_and_si128(_mm_xor_si128(_mm_cvttps_epi32(fu), _mm_castps_si128(_mm_cmpge_ps(fu, top))),
                          exact);
        v = _mm_and_si128(_mm_xor_si128(_mm_cvttps_epi32(fv), _mm_castps_si128(_mm_cmpge_ps(fv, top))),
                          exact);
    }

    // Vorb_TexStep over 8 of four pairs: with a = 8·a' + a'' (a'' from 0 to 7), (t − f) / 8 floored is
    // t' − f' less one where t'' < f'', and toward zero one more where t < f and t'' ≠ f''.
    static __m128i Steps(__m128i f, __m128i t)
    {
        const __m128i seven = _mm_set1_epi32(7);
        const __m128i fr = _mm_and_si128(f, seven);
        const __m128i tr = _mm_and_si128(t, seven);
        const __m128i floored =
            _mm_add_epi32(_mm_sub_epi32(_mm_srai_epi32(t, 3), _mm_srai_epi32(f, 3)), _mm_cmpgt_epi32(fr, tr));
        const __m128i up = _mm_andnot_si128(_mm_cmpeq_epi32(fr, tr), _mm_cmpgt_epi32(f, t));
        return _mm_sub_epi32(floored, up);
    }

private:
    static void Put(std::vector<uint32_t>& to, unsigned k, __m128i lanes)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to.data() + k * kLanes), lanes);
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

    static const unsigned kRun = Vorb_TexLanes::kRun;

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

    // The whole runs of lane j from p on; the others are skipped.
    static void DrawRuns(unsigned char* p, const Vorb_TexLanes& l, unsigned j, unsigned runs,
                         const VectorRuns& vector, const Vorb_TexSource& s)
    {
        const size_t runBytes = kRun * Access::kBytesPerPixel;
        const unsigned lanes = Vorb_TexLanes::kLanes;
        for (unsigned k = 0; k < runs;)
        {
            if (l.whole[k * lanes + j] == 0)
            {
                ++k;
                continue;
            }
            unsigned end = k + 1;
            while (end < runs && l.whole[end * lanes + j] != 0)
            {
                ++end;
            }
            const size_t at = static_cast<size_t>(k) * lanes + j;
            if (vector.rows != nullptr)
            {
                const Vorb_ARGB32Rows::TexturedSteps steps = {l.u.data() + at, l.v.data() + at,
                                                              l.du.data() + at, l.dv.data() + at, lanes};
                vector.rows(p + k * runBytes, steps, end - k, vector.place,
                            static_cast<unsigned>(s.word & 0xFF));
            }
            else
            {
                for (size_t i = at; i < static_cast<size_t>(end) * lanes; i += lanes)
                {
                    Run(p + (i / lanes) * runBytes, kRun, l.u[i], l.v[i], l.du[i], l.dv[i], s);
                }
            }
            k = end;
        }
    }

    // Perspective spans, exact at the first pixel and every eighth after it, linear in between: each run
    // heads for the exact value just past its end; a run touching a point where W is 0 or the coordinate is
    // not finite is skipped. The spans of a fill are taken four at a time, their points worked out side by
    // side, each in the order of its own adds; Flush draws what is left.
    class PerspectiveSpans
    {
    public:
        PerspectiveSpans(const Vorb_Polygon_TextureFrame& frame, const Vorb_TexSource& s)
            : m_rkFrame(frame), m_rkSource(s), m_uiCount(0)
        {
        }

        PerspectiveSpans(const PerspectiveSpans&) = delete;
        PerspectiveSpans& operator=(const PerspectiveSpans&) = delete;

        // Columns x0 to x1 of the row from row on, with U, V and W at its column 0.
        void Add(unsigned char* row, int x0, int x1, float rowU, float rowV, float rowW)
        {
            const float* f = m_rkFrame.m_afValues;
            const float x = static_cast<float>(x0);
            m_apucFirst[m_uiCount] = row + static_cast<size_t>(x0) * Access::kBytesPerPixel;
            m_auiPixels[m_uiCount] = static_cast<unsigned>(x1 - x0 + 1);
            m_afU[m_uiCount] = rowU + f[TEXFRAME_DUDX] * x;
            m_afV[m_uiCount] = rowV + f[TEXFRAME_DVDX] * x;
            m_afW[m_uiCount] = rowW + f[TEXFRAME_DWDX] * x;
            if (++m_uiCount == Vorb_TexLanes::kLanes)
            {
                Flush();
            }
        }

        void Flush()
        {
            if (m_uiCount == 0)
            {
                return;
            }
            unsigned runs = 0;
            for (unsigned j = 0; j < Vorb_TexLanes::kLanes; ++j)
            {
                // Lanes without a span follow a plane that draws nothing.
                const bool used = j < m_uiCount;
                const unsigned spanRuns = used ? m_auiPixels[j] >> 3 : 0;
                runs = spanRuns > runs ? spanRuns : runs;
            }
            if (m_kLanes.U.size() < Vorb_TexLanes::kLanes)
            {
                m_kLanes.U.resize(Vorb_TexLanes::kLanes);
                m_kLanes.V.resize(Vorb_TexLanes::kLanes);
                m_kLanes.W.resize(Vorb_TexLanes::kLanes);
            }
            for (unsigned j = 0; j < Vorb_TexLanes::kLanes; ++j)
            {
                const bool used = j < m_uiCount;
                m_kLanes.U[j] = used ? m_afU[j] : 0.0f;
                m_kLanes.V[j] = used ? m_afV[j] : 0.0f;
                m_kLanes.W[j] = used ? m_afW[j] : 1.0f;
            }
            const float* f = m_rkFrame.m_afValues;
            m_kLanes.Compute(runs, 8.0f * f[TEXFRAME_DUDX], 8.0f * f[TEXFRAME_DVDX], 8.0f * f[TEXFRAME_DWDX]);
            // The texels are known by now.
            const VectorRuns vector(m_rkSource);
            for (unsigned j = 0; j < m_uiCount; ++j)
            {
                Draw(j, vector);
            }
            m_uiCount = 0;
        }

    private:
        void Draw(unsigned j, const VectorRuns& vector)
        {
            const Vorb_TexLanes& l = m_kLanes;
            const unsigned n = m_auiPixels[j];
            const unsigned runs = n >> 3;
            unsigned char* p = m_apucFirst[j];
            DrawRuns(p, l, j, runs, vector, m_rkSource);
            const size_t end = static_cast<size_t>(runs) * Vorb_TexLanes::kLanes + j;
            const unsigned m = n & 7;
            if (m != 0 && l.exact[end] != 0)
            {
                const float* f = m_rkFrame.m_afValues;
                const float fm = static_cast<float>(m);
                uint32_t endU = 0;
                uint32_t endV = 0;
                if (Vorb_TexLanes::One(l.U[end] + f[TEXFRAME_DUDX] * fm, l.V[end] + f[TEXFRAME_DVDX] * fm,
                                       l.W[end] + f[TEXFRAME_DWDX] * fm, endU, endV))
                {
                    Run(p + runs * kRun * Access::kBytesPerPixel, m, l.u[end], l.v[end],
                        Vorb_TexStep(l.u[end], endU, m), Vorb_TexStep(l.v[end], endV, m), m_rkSource);
                }
            }
        }

        const Vorb_Polygon_TextureFrame& m_rkFrame;
        const Vorb_TexSource& m_rkSource;
        Vorb_TexLanes m_kLanes;
        unsigned m_uiCount;
        unsigned char* m_apucFirst[Vorb_TexLanes::kLanes] = {};
        unsigned m_auiPixels[Vorb_TexLanes::kLanes] = {};
        float m_afU[Vorb_TexLanes::kLanes] = {};
        float m_afV[Vorb_TexLanes::kLanes] = {};
        float m_afW[Vorb_TexLanes::kLanes] = {};
    };
};

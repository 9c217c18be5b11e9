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

// The points of up to Vorb_ARGB32Rows::kTexturedLanes perspective spans side by side, lanes of them at a
// time, lane j of point k at [lanes·k + j]: what Vorb_ARGB32Rows::TexturedPoints gives, worked out by the
// level's vector rows or, at the portable level, lane by lane here.
struct Vorb_TexLanes
{
    static const unsigned kRun = Vorb_ARGB32Rows::kTexturedRun;
    unsigned lanes = 4;
    Vorb_ARGB32Rows::TexturedPoints_t points = nullptr;
    std::vector<float> U;
    std::vector<float> V;
    std::vector<float> W;
    std::vector<uint32_t> u;
    std::vector<uint32_t> v;
    std::vector<uint32_t> exact;
    std::vector<uint32_t> du;
    std::vector<uint32_t> dv;
    std::vector<uint32_t> whole;

    // The current level's way of working and its lane count.
    void TakeLevel() { points = Vorb_ARGB32Rows::TexturedPoints(lanes); }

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

    // Room for point 0 of every lane, which the caller sets in U, V and W.
    void Start()
    {
        for (std::vector<float>* f : {&U, &V, &W})
        {
            if (f->size() < lanes)
            {
                f->resize(lanes);
            }
        }
    }

    // Points 0 to runs.
    void Compute(unsigned runs, float stepU, float stepV, float stepW)
    {
        const size_t count = (static_cast<size_t>(runs) + 1) * lanes;
        for (std::vector<float>* f : {&U, &V, &W})
        {
            if (f->size() < count)
            {
                f->resize(count);
            }
        }
        for (std::vector<uint32_t>* w : {&u, &v, &exact, &du, &dv, &whole})
        {
            if (w->size() < count)
            {
                w->resize(count);
            }
        }
        if (points != nullptr)
        {
            const Vorb_ARGB32Rows::TexturedLanes l = {U.data(),  V.data(),  W.data(),
                                                      u.data(),  v.data(),  exact.data(),
                                                      du.data(), dv.data(), whole.data()};
            points(l, runs, stepU, stepV, stepW);
            return;
        }
        for (size_t at = 0; at < count; ++at)
        {
            if (at >= lanes)
            {
                U[at] = U[at - lanes] + stepU;
                V[at] = V[at - lanes] + stepV;
                W[at] = W[at - lanes] + stepW;
            }
            u[at] = 0;
            v[at] = 0;
            exact[at] = One(U[at], V[at], W[at], u[at], v[at]) ? ~0u : 0u;
            if (at >= lanes)
            {
                du[at - lanes] = Vorb_TexStep(u[at - lanes], u[at], kRun);
                dv[at - lanes] = Vorb_TexStep(v[at - lanes], v[at], kRun);
                whole[at - lanes] = exact[at - lanes] & exact[at];
            }
        }
    }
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
        const unsigned lanes = l.lanes;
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
    // not finite is skipped. The spans of a fill are taken as many at a time as the level works side by side,
    // their points worked out together, each in the order of its own adds; Flush draws what is left.
    class PerspectiveSpans
    {
    public:
        PerspectiveSpans(const Vorb_Polygon_TextureFrame& frame, const Vorb_TexSource& s)
            : m_rkFrame(frame), m_rkSource(s), m_uiCount(0)
        {
            m_kLanes.TakeLevel();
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
            if (++m_uiCount == m_kLanes.lanes)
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
            const unsigned lanes = m_kLanes.lanes;
            unsigned runs = 0;
            m_kLanes.Start();
            for (unsigned j = 0; j < lanes; ++j)
            {
                // Lanes without a span follow a plane that draws nothing.
                const bool used = j < m_uiCount;
                const unsigned spanRuns = used ? m_auiPixels[j] >> 3 : 0;
                runs = spanRuns > runs ? spanRuns : runs;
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
            const size_t end = static_cast<size_t>(runs) * l.lanes + j;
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
        unsigned char* m_apucFirst[Vorb_ARGB32Rows::kTexturedLanes] = {};
        unsigned m_auiPixels[Vorb_ARGB32Rows::kTexturedLanes] = {};
        float m_afU[Vorb_ARGB32Rows::kTexturedLanes] = {};
        float m_afV[Vorb_ARGB32Rows::kTexturedLanes] = {};
        float m_afW[Vorb_ARGB32Rows::kTexturedLanes] = {};
    };
};

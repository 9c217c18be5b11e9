#pragma once

#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/polygons/Vorb_PolyMath.h"
#include "graphics/polygons/Vorb_PolyTexFrame.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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
        if (n >= 8)
        {
            const float stepU = 8.0f * f[TEXFRAME_DUDX];
            const float stepV = 8.0f * f[TEXFRAME_DVDX];
            const float stepW = 8.0f * f[TEXFRAME_DWDX];
            for (unsigned runs = n >> 3; runs != 0; --runs)
            {
                U += stepU;
                V += stepV;
                W += stepW;
                uint32_t endU = 0;
                uint32_t endV = 0;
                const bool endExact = Exact(U, V, W, endU, endV);
                if (exact && endExact)
                {
                    Run(p, 8, u, v, Step(u, endU, 8), Step(v, endV, 8), s);
                }
                p += 8 * Access::kBytesPerPixel;
                u = endU;
                v = endV;
                exact = endExact;
            }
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
    static bool Exact(float U, float V, float W, uint32_t& u, uint32_t& v)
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

    // (to - from) / n toward zero, from signed 16.16 values.
    static uint32_t Step(uint32_t from, uint32_t to, unsigned n)
    {
        const int64_t d = static_cast<int64_t>(static_cast<int32_t>(to)) - static_cast<int32_t>(from);
        return static_cast<uint32_t>(static_cast<int32_t>(d / static_cast<int64_t>(n)));
    }
};

#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_OffsetA1.h"
#include "graphics/core/Vorb_PixelA1_Access.h"
#include "graphics/rotated/Vorb_RotBlitParam.h"
#include "graphics/scaled/Vorb_SamplePixels.h"

#include <cstdint>

// The rotated blits: one set-up (Vorb_RotBlitParam), one row walk (Vorb_RotWalk) and, per family, what is
// done with the sample of one destination pixel.

// The geometry of one rotated blit as the set-up hands it to the walk.
struct Vorb_RotBlitSetup
{
    Vorb_RotBlitEdgeLeft left[3];
    Vorb_RotBlitEdgeRight right[4];
    int leftCount = 0;
    int rightCount = 0;
    int endRow = 0;
    int vStep = 0;
    int uStep = 0;
    // First and last source column and row of the rectangle: samples never go past them.
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool bilinear = false;

    bool Calc(const Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned x, unsigned y, float dx, float dy,
              float angle, unsigned flags, float sx, float sy, float px, float py)
    {
        bilinear = (flags & 0x40000u) != 0;
        firstColumn = static_cast<int>(x);
        firstRow = static_cast<int>(y);
        lastColumn = static_cast<int>(x + w) - 1;
        lastRow = static_cast<int>(y + h) - 1;
        return Vorb_RotBlitParam::RotBlitCalc(dst, w, h, x, y, dx, dy, angle, flags, sx, sy, px, py, left,
                                              right, leftCount, rightCount, endRow, vStep, uStep);
    }
};

// True when the rectangle lies inside the bitmap, so that no sample reads outside it.
inline bool Vorb_RotCovers(const Vorb_Bitmap* b, unsigned w, unsigned h, unsigned x, unsigned y)
{
    return b != nullptr && b->GetMemory() != nullptr && uint64_t(x) + w <= b->GetWidth() &&
           uint64_t(y) + h <= b->GetHeight();
}

// The 2 × 2 block (or the one pixel) a sample at (u, v) reads, with its fractions. A negative u or v reads
// pixel (0, 0); positions that rounding carries past the rectangle's borders, and the neighbours of a
// one-pixel-wide rectangle, are held on its border columns and rows.
struct Vorb_RotTap
{
    const unsigned char* p00;
    const unsigned char* p01;
    const unsigned char* p10;
    const unsigned char* p11;
    unsigned fu;
    unsigned fv;

    Vorb_RotTap(const Vorb_Bitmap* b, unsigned bytes, const Vorb_RotBlitSetup& s, int u, int v)
    {
        int x = 0;
        int y = 0;
        if (u >= 0 && v >= 0)
        {
            x = u >> 16;
            y = v >> 16;
        }
        x = x > s.lastColumn ? s.lastColumn : (x < s.firstColumn ? s.firstColumn : x);
        y = y > s.lastRow ? s.lastRow : (y < s.firstRow ? s.firstRow : y);
        const int x1 = x < s.lastColumn ? x + 1 : x;
        const int y1 = y < s.lastRow ? y + 1 : y;
        const unsigned char* base = static_cast<const unsigned char*>(b->GetMemory());
        const size_t pitch = b->GetPitch();
        p00 = base + size_t(y) * pitch + size_t(x) * bytes;
        p01 = base + size_t(y) * pitch + size_t(x1) * bytes;
        p10 = base + size_t(y1) * pitch + size_t(x) * bytes;
        p11 = base + size_t(y1) * pitch + size_t(x1) * bytes;
        fu = (static_cast<unsigned>(u) >> 8) & 0xFF;
        fv = (static_cast<unsigned>(v) >> 8) & 0xFF;
    }
};

// The common row walk, left to right, row by row: op(x, row, u, v, true) for the first drawn pixel of each
// row, then rest(x, end, row, u, v) for the pixels from x to end, u and v those of pixel x, which step by
// uStep and vStep.
template <class Op, class Rest>
void Vorb_RotWalkSpans(const Vorb_RotBlitSetup& s, const Vorb_Bitmap* dst, Op& op, Rest& rest)
{
    const int64_t clipX1 = dst->GetCliprect().x1;
    const int64_t clipX2 = dst->GetCliprect().x2;
    // Wide accumulators: a steep piece may step past the 32-bit range after its last row.
    int64_t lx = 0, lxStep = 0, lu = 0, lv = 0, luStep = 0, lvStep = 0, rx = 0, rxStep = 0;
    int li = 0;
    int ri = 0;
    for (int row = s.right[0].iRow; row < s.endRow; ++row)
    {
        if (ri < s.rightCount && s.right[ri].iRow == row)
        {
            rxStep = s.right[ri].iXStep;
            rx = s.right[ri].iX;
            ++ri;
        }
        if (li < s.leftCount && s.left[li].iRow == row)
        {
            const Vorb_RotBlitEdgeLeft& e = s.left[li];
            lxStep = e.iXStep;
            lx = e.iX;
            lu = e.iU;
            lv = e.iV;
            luStep = e.iUStep;
            lvStep = e.iVStep;
            ++li;
        }
        const int64_t xl = lx >> 16;
        const int64_t xr = rx >> 16;
        if (xl < clipX2 + 1 && xr > clipX1)
        {
            int64_t start = xl;
            int64_t u = lu;
            int64_t v = lv;
            if (xl < clipX1)
            {
                u += (clipX1 - xl) * s.uStep;
                v += (clipX1 - xl) * s.vStep;
                start = clipX1;
            }
            const int64_t end = xr < clipX2 + 1 ? xr : clipX2 + 1;
            op(static_cast<int>(start), row, static_cast<int>(u), static_cast<int>(v), true);
            const float f = static_cast<float>(0x10000 - (lx & 0xFFFF)) * (1.0f / 65536.0f);
            v += static_cast<int64_t>(static_cast<float>(s.vStep) * f);
            u += static_cast<int64_t>(f * static_cast<float>(s.uStep));
            if (start + 1 < end)
            {
                rest(static_cast<int>(start + 1), static_cast<int>(end), row, u, v);
            }
        }
        rx += rxStep;
        lx += lxStep;
        lu += luStep;
        lv += lvStep;
    }
}

// The walk with op(x, row, u, v, first) for every drawn pixel.
template <class Op> void Vorb_RotWalk(const Vorb_RotBlitSetup& s, const Vorb_Bitmap* dst, Op& op)
{
    auto rest = [&s, &op](int x, int end, int row, int64_t u, int64_t v)
    {
        for (; x < end; ++x)
        {
            op(x, row, static_cast<int>(u), static_cast<int>(v), false);
            u += s.uStep;
            v += s.vStep;
        }
    };
    Vorb_RotWalkSpans(s, dst, op, rest);
}

inline unsigned char* Vorb_RotPixel(Vorb_Bitmap* b, unsigned bytes, int x, int row)
{
    return static_cast<unsigned char*>(b->GetMemory()) + size_t(row) * b->GetPitch() + size_t(x) * bytes;
}

// A source layout as the rotated blits read it: the sample of one pixel or of a 2 × 2 block in the
// layout's own arithmetic, and its 0xAARRGGBB colour for converting blits.
template <class Access> struct Vorb_RotSource
{
    static const unsigned kBytes = Access::kBytesPerPixel;
    static uint32_t Read(const unsigned char* p) { return Access::Load(p); }
    static uint32_t Mix(const Vorb_RotTap& t)
    {
        return Access::MixBilinear(Read(t.p00), Read(t.p01), Read(t.p10), Read(t.p11), t.fu, t.fv);
    }
    static uint32_t Colour(uint32_t v) { return Access::Widen(v); }
};

// The 32-bit layouts mix through the scaled blits' block mix (right neighbour second, the row below third),
// which gives the bits of their MixBilinear.
template <class A> struct Vorb_RotSource32
{
    typedef A Access;
    static const unsigned kBytes = 4;
    static uint32_t Read(const unsigned char* p) { return A::Load(p); }
    static uint32_t Mix(const Vorb_RotTap& t)
    {
        return Vorb_SampleSource<A>::Mix(Read(t.p00), Read(t.p01), Read(t.p10), Read(t.p11), t.fu, t.fv);
    }
    static uint32_t Colour(uint32_t v) { return v; }
};

template <> struct Vorb_RotSource<Vorb_PixelRGB32_Access> : Vorb_RotSource32<Vorb_PixelRGB32_Access>
{
};

template <> struct Vorb_RotSource<Vorb_PixelARGB32_Access> : Vorb_RotSource32<Vorb_PixelARGB32_Access>
{
};

template <> struct Vorb_RotSource<Vorb_PixelA8_Access>
{
    static const unsigned kBytes = 1;
    static uint32_t Read(const unsigned char* p) { return *p; }
    static uint32_t Mix(const Vorb_RotTap& t)
    {
        return Vorb_PixelA8_Access::MixBilinear(*t.p00, *t.p01, *t.p10, *t.p11, t.fu, t.fv);
    }
    static uint32_t Colour(uint32_t k) { return k * 0x01010101u; }
};

// An A5_2 pixel stands for its coverage.
template <> struct Vorb_RotSource<Vorb_PixelA5_2_Access> : Vorb_RotSource<Vorb_PixelA8_Access>
{
    static uint32_t Read(const unsigned char* p) { return Vorb_PixelA5_2_Access::Level(p); }
    static uint32_t Mix(const Vorb_RotTap& t)
    {
        return Vorb_PixelA8_Access::MixBilinear(Read(t.p00), Read(t.p01), Read(t.p10), Read(t.p11), t.fu,
                                                t.fv);
    }
};

template <class Access> uint32_t Vorb_RotSample(const Vorb_RotTap& t, bool bilinear)
{
    return bilinear ? Vorb_RotSource<Access>::Mix(t) : Vorb_RotSource<Access>::Read(t.p00);
}

// A destination layout: encoding of a 0xAARRGGBB colour, the global-alpha mix of an unmasked blit, the
// weighted mix of the mask and colour blits, the bilinear mix of two-colour blits, and the bits of a device
// colour (kDevice) and of a stored pixel (kStored).
template <class A, uint32_t kDevice, uint32_t kStored> struct Vorb_RotDestBase
{
    typedef A Access;
    typedef typename A::Pixel_t Pixel_t;
    static const unsigned kBytes = A::kBytesPerPixel;
    static uint32_t Load(const unsigned char* p) { return A::Load(p); }
    static void Store(unsigned char* p, uint32_t v) { A::Store(p, static_cast<Pixel_t>(v & kStored)); }
    static uint32_t Bilinear(const uint32_t* c, unsigned fu, unsigned fv)
    {
        return A::MixBilinear(c[0], c[1], c[2], c[3], fu, fv);
    }
    static uint32_t Device(uint32_t c) { return c & kDevice; }
};

template <class Access> struct Vorb_RotDest;

template <class A, uint32_t kBits> struct Vorb_RotDest16 : Vorb_RotDestBase<A, kBits, kBits>
{
    static uint32_t Encode(uint32_t c) { return A::Narrow(c); }
    static uint32_t Mix(uint32_t d, uint32_t s, unsigned a) { return A::MixLinear(d, s, a); }
    static uint32_t Weighted(uint32_t d, uint32_t s, unsigned w) { return A::MixLinear(d, s, w); }
};

template <> struct Vorb_RotDest<Vorb_PixelRGB565_Access> : Vorb_RotDest16<Vorb_PixelRGB565_Access, 0xFFFFu>
{
};

template <> struct Vorb_RotDest<Vorb_PixelRGB555_Access> : Vorb_RotDest16<Vorb_PixelRGB555_Access, 0x7FFFu>
{
};

// Every mix writes the top byte 0.
template <>
struct Vorb_RotDest<Vorb_PixelRGB32_Access>
    : Vorb_RotDestBase<Vorb_PixelRGB32_Access, 0x00FFFFFFu, 0xFFFFFFFFu>
{
    static uint32_t Encode(uint32_t c) { return c & 0x00FFFFFFu; }
    static uint32_t Mix(uint32_t d, uint32_t s, unsigned a) { return Access::Blend(d, s, a); }
    static uint32_t Weighted(uint32_t d, uint32_t s, unsigned w) { return Access::Blend(d, s, w); }
};

template <>
struct Vorb_RotDest<Vorb_PixelARGB32_Access>
    : Vorb_RotDestBase<Vorb_PixelARGB32_Access, 0x00FFFFFFu, 0xFFFFFFFFu>
{
    static uint32_t Encode(uint32_t c) { return c; }
    static uint32_t Mix(uint32_t d, uint32_t s, unsigned a) { return Access::MixLinearSrcAlpha(d, s, a); }
    static uint32_t Weighted(uint32_t d, uint32_t s, unsigned w) { return Access::MixLinear(d, s, w); }
};

template <> struct Vorb_RotDest<Vorb_PixelA8_Access> : Vorb_RotDestBase<Vorb_PixelA8_Access, 0xFFu, 0xFFu>
{
    static uint32_t Encode(uint32_t c) { return Access::Grey(c); }
    static uint32_t Mix(uint32_t d, uint32_t s, unsigned a) { return Access::Mix(d, s, a) & 0xFF; }
    static uint32_t Weighted(uint32_t d, uint32_t s, unsigned w) { return Mix(d, s, w); }
};

// A source sample in the destination's layout: unchanged within one layout (RGB32 and ARGB32 share theirs),
// otherwise through the sample's colour.
template <class S, class D> struct Vorb_RotConvert
{
    static uint32_t Of(uint32_t v) { return Vorb_RotDest<D>::Encode(Vorb_RotSource<S>::Colour(v)); }
};
template <class A> struct Vorb_RotConvert<A, A>
{
    static uint32_t Of(uint32_t v) { return v; }
};
template <> struct Vorb_RotConvert<Vorb_PixelRGB32_Access, Vorb_PixelARGB32_Access>
{
    static uint32_t Of(uint32_t v) { return v; }
};

// The pairs whose spans the vectorised rows draw: 32-bit sources onto ARGB32, each filtered sample ANDed
// with kKeep (an RGB32 mix has its top byte 0).
template <class S, class D> struct Vorb_RotSpans
{
    static const bool kServed = false;
};
template <> struct Vorb_RotSpans<Vorb_PixelARGB32_Access, Vorb_PixelARGB32_Access>
{
    static const bool kServed = true;
    static const uint32_t kKeep = 0xFFFFFFFFu;
};
template <> struct Vorb_RotSpans<Vorb_PixelRGB32_Access, Vorb_PixelARGB32_Access>
{
    static const bool kServed = true;
    static const uint32_t kKeep = 0x00FFFFFFu;
};

// An 8-bit value under the global alpha, rounded so that 255 keeps it.
inline unsigned Vorb_RotWeight(unsigned m, unsigned alpha)
{
    return alpha == 255 ? m : Vorb_MulDiv255(m, alpha);
}

// An A5_2 byte read by its class: empty, its class and its widened value.
struct Vorb_RotClassByte
{
    static bool Empty(unsigned b) { return (b & 0xFEu) == 0; }
    static unsigned Class(unsigned b) { return (b >> 1) & 3; }
    static unsigned Widened(unsigned b) { return (b | (b >> 5)) & 0xFF; }
};

template <class SP, class SPtr, class S, class DP, class DPtr, class D> struct Vorb_RotBlit
{
    typedef Vorb_RotSource<S> Src;
    typedef Vorb_RotDest<D> Dst;

    // The sample converted, replacing the destination at alpha 255 or mixed towards by the alpha; with a key,
    // samples equal to it are skipped and written without their top byte.
    template <bool Keyed>
    static void Draw(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx, unsigned sy,
                     float dx, float dy, float angle, unsigned flags, float scx, float scy, float px,
                     float py, unsigned char alpha, unsigned key)
    {
        Vorb_RotBlitSetup s;
        if (!Vorb_RotCovers(src, w, h, sx, sy) ||
            !s.Calc(dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py))
        {
            return;
        }
        auto op = [&](int x, int row, int u, int v, bool)
        {
            const Vorb_RotTap t(src, Src::kBytes, s, u, v);
            uint32_t sample = Vorb_RotSample<S>(t, s.bilinear);
            if (Keyed)
            {
                const uint32_t compared = Src::kBytes == 4 ? sample & 0x00FFFFFFu : sample;
                if (compared == key)
                {
                    return;
                }
                sample = compared;
            }
            const uint32_t c = Vorb_RotConvert<S, D>::Of(sample);
            unsigned char* p = Vorb_RotPixel(dst, Dst::kBytes, x, row);
            Dst::Store(p, alpha == 255 ? c : Dst::Mix(Dst::Load(p), c, alpha));
        };
        if constexpr (!Keyed && Vorb_RotSpans<S, D>::kServed)
        {
            if (const Vorb_ARGB32Rows::RotatedRow_t span =
                    Vorb_ARGB32Rows::RotatedRow(s.bilinear, alpha == 255))
            {
                Vorb_ARGB32Rows::RotatedRowPlace place = {static_cast<const unsigned char*>(src->GetMemory()),
                                                          src->GetPitch(),
                                                          0,
                                                          0,
                                                          static_cast<uint32_t>(s.uStep),
                                                          static_cast<uint32_t>(s.vStep),
                                                          s.firstColumn,
                                                          s.firstRow,
                                                          s.lastColumn,
                                                          s.lastRow,
                                                          Vorb_RotSpans<S, D>::kKeep};
                auto rest = [&](int x, int end, int row, int64_t u, int64_t v)
                {
                    place.u = static_cast<uint32_t>(u);
                    place.v = static_cast<uint32_t>(v);
                    span(Vorb_RotPixel(dst, 4, x, row), place, static_cast<unsigned>(end - x), alpha);
                };
                Vorb_RotWalkSpans(s, dst, op, rest);
                return;
            }
        }
        Vorb_RotWalk(s, dst, op);
    }

    static void RotBlit_Int(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                            unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                            float scy, float px, float py, unsigned char alpha)
    {
        Draw<false>(src, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha, 0);
    }

    static void RotBlit_Int_CK(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                               unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                               float scy, float px, float py, unsigned char alpha, unsigned key)
    {
        Draw<true>(src, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha, key);
    }

    static void RotBlit_RGB(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                            unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                            float scy, float px, float py, unsigned char alpha)
    {
        Draw<false>(src, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha, 0);
    }

    // The source's coverage mixes the colour in by itself times the alpha; the first pixel of a span is
    // mixed whenever it is covered (always when filtering), the others when their weight is not 0.
    static void RotBlit_IntCol(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                               unsigned sy, float dx, float dy, unsigned colour, float angle, unsigned flags,
                               float scx, float scy, float px, float py, unsigned char alpha)
    {
        typedef Vorb_SampleCoverage<S> Cover;
        Vorb_RotBlitSetup s;
        if (!Vorb_RotCovers(src, w, h, sx, sy) ||
            !s.Calc(dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py))
        {
            return;
        }
        const uint32_t c = Dst::Device(colour);
        auto op = [&](int x, int row, int u, int v, bool first)
        {
            const Vorb_RotTap t(src, Cover::kBytes, s, u, v);
            const unsigned cover =
                s.bilinear ? Cover::Weight(Cover::Mix(Cover::Read(t.p00), Cover::Read(t.p01),
                                                      Cover::Read(t.p10), Cover::Read(t.p11), t.fu, t.fv))
                           : Cover::Weight(Cover::Read(t.p00));
            const unsigned weight = Vorb_RotWeight(cover, alpha);
            const bool drawn = first ? (s.bilinear || cover != 0) : weight != 0;
            if (drawn)
            {
                unsigned char* p = Vorb_RotPixel(dst, Dst::kBytes, x, row);
                Dst::Store(p, Dst::Weighted(Dst::Load(p), c, weight));
            }
        };
        Vorb_RotWalk(s, dst, op);
    }

    // One source byte by its class: its alpha and its colour between the two colours.
    static void Decode(unsigned b, uint32_t c1, uint32_t c2, unsigned char& alphaOut, uint32_t& colourOut)
    {
        switch (Vorb_RotClassByte::Class(b))
        {
        case 1:
            alphaOut = 255;
            colourOut = Dst::Weighted(c1, c2, Vorb_RotClassByte::Widened(b));
            break;
        case 2:
            alphaOut = static_cast<unsigned char>(Vorb_RotClassByte::Widened(b));
            colourOut = c1;
            break;
        case 3:
            alphaOut = 255;
            colourOut = c2;
            break;
        default:
            alphaOut = 0;
            colourOut = 0;
            break;
        }
    }

    // The 2 × 2 block at p decoded; state 0 when all four bytes are empty (nothing else written), else 2.
    static void decodePixel(unsigned char* alphas, DP* colours, unsigned char* raw, const unsigned char* p,
                            const Vorb_Bitmap* src, DP c1, DP c2, unsigned char& state)
    {
        const size_t pitch = src->GetPitch();
        const unsigned char* block[4] = {p, p + 1, p + pitch, p + pitch + 1};
        DecodeBlock(alphas, colours, raw, block, c1, c2, state);
    }

    static void DecodeBlock(unsigned char* alphas, DP* colours, unsigned char* raw,
                            const unsigned char* const* block, uint32_t c1, uint32_t c2, unsigned char& state)
    {
        bool empty = true;
        for (int i = 0; i < 4; ++i)
        {
            raw[i] = *block[i];
            empty = empty && Vorb_RotClassByte::Empty(raw[i]);
        }
        if (empty)
        {
            state = 0;
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            uint32_t colour;
            Decode(raw[i], c1, c2, alphas[i], colour);
            colours[i] = static_cast<DP>(colour);
        }
        state = 2;
    }

    // Each source byte, read by its class, picks and mixes between the two colours.
    static void RotBlit_Int2Col(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                                unsigned sy, float dx, float dy, unsigned colour1, unsigned colour2,
                                float angle, unsigned flags, float scx, float scy, float px, float py,
                                unsigned char alpha)
    {
        Vorb_RotBlitSetup s;
        if (!Vorb_RotCovers(src, w, h, sx, sy) ||
            !s.Calc(dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py))
        {
            return;
        }
        const uint32_t c1 = Dst::Device(colour1);
        const uint32_t c2 = Dst::Device(colour2);
        auto scaled = [alpha](unsigned x) { return alpha == 255 ? x : (x * alpha) >> 8; };
        auto op = [&](int x, int row, int u, int v, bool)
        {
            const Vorb_RotTap t(src, 1, s, u, v);
            uint32_t colour;
            unsigned weight;
            if (!s.bilinear)
            {
                const unsigned b = *t.p00;
                if (Vorb_RotClassByte::Empty(b) || Vorb_RotClassByte::Class(b) == 0)
                {
                    return;
                }
                unsigned char a;
                Decode(b, c1, c2, a, colour);
                weight = scaled(a);
            }
            else
            {
                unsigned char alphas[4];
                DP colours[4];
                unsigned char raw[4];
                unsigned char state = 0;
                const unsigned char* block[4] = {t.p00, t.p01, t.p10, t.p11};
                DecodeBlock(alphas, colours, raw, block, c1, c2, state);
                if (state == 0)
                {
                    return;
                }
                const uint32_t wide[4] = {colours[0], colours[1], colours[2], colours[3]};
                colour = Dst::Bilinear(wide, t.fu, t.fv);
                weight = scaled(
                    Vorb_PixelA8_Access::MixBilinear(alphas[0], alphas[1], alphas[2], alphas[3], t.fu, t.fv));
            }
            unsigned char* p = Vorb_RotPixel(dst, Dst::kBytes, x, row);
            Dst::Store(p, Dst::Weighted(Dst::Load(p), colour, weight));
        };
        Vorb_RotWalk(s, dst, op);
    }
};

// The A1 destination: an RGB32 source sets the bit of bright samples and clears the others; below alpha 255
// nothing is drawn.
template <class SP, class SPtr, class S>
struct Vorb_RotBlit<SP, SPtr, S, unsigned char, Vorb_OffsetA1, Vorb_PixelA1_Access>
{
    static void RotBlit_RGB(Vorb_Bitmap* src, Vorb_Bitmap* dst, unsigned w, unsigned h, unsigned sx,
                            unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                            float scy, float px, float py, unsigned char alpha)
    {
        Vorb_RotBlitSetup s;
        if (alpha != 255 || !Vorb_RotCovers(src, w, h, sx, sy) ||
            !s.Calc(dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py))
        {
            return;
        }
        auto op = [&](int x, int row, int u, int v, bool)
        {
            const Vorb_RotTap t(src, Vorb_RotSource<S>::kBytes, s, u, v);
            const uint32_t c = Vorb_RotSource<S>::Colour(Vorb_RotSample<S>(t, s.bilinear));
            Vorb_OffsetA1 at =
                Vorb_OffsetA1::At(dst->GetMemory(), dst->GetPitch(), unsigned(x), unsigned(row));
            at.Put(Vorb_PixelA1_Access::IsBright(c));
        };
        Vorb_RotWalk(s, dst, op);
    }
};

template <class SP, class SPtr, class S, class DP, class DPtr, class D, class MP, class MPtr, class M>
struct Vorb_RotBlitAlpha
{
    typedef Vorb_RotSource<S> Src;
    typedef Vorb_RotDest<D> Dst;
    typedef Vorb_SampleCoverage<M> Mask;

    // Every pixel is mixed towards the converted source by the mask value at the same source position times
    // the alpha, also at weight 0.
    static void Draw(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned w, unsigned h,
                     unsigned sx, unsigned sy, float dx, float dy, float angle, unsigned flags, float scx,
                     float scy, float px, float py, unsigned char alpha)
    {
        Vorb_RotBlitSetup s;
        if (!Vorb_RotCovers(src, w, h, sx, sy) || !Vorb_RotCovers(mask, w, h, sx, sy) ||
            !s.Calc(dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py))
        {
            return;
        }
        auto op = [&](int x, int row, int u, int v, bool)
        {
            const Vorb_RotTap t(src, Src::kBytes, s, u, v);
            const Vorb_RotTap m(mask, Mask::kBytes, s, u, v);
            const unsigned cover =
                s.bilinear ? Mask::Weight(Mask::Mix(Mask::Read(m.p00), Mask::Read(m.p01), Mask::Read(m.p10),
                                                    Mask::Read(m.p11), m.fu, m.fv))
                           : Mask::Weight(Mask::Read(m.p00));
            const uint32_t c = Vorb_RotConvert<S, D>::Of(Vorb_RotSample<S>(t, s.bilinear));
            unsigned char* p = Vorb_RotPixel(dst, Dst::kBytes, x, row);
            Dst::Store(p, Dst::Weighted(Dst::Load(p), c, Vorb_RotWeight(cover, alpha)));
        };
        Vorb_RotWalk(s, dst, op);
    }

    static void RotBlit_RGBAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned w,
                                 unsigned h, unsigned sx, unsigned sy, float dx, float dy, float angle,
                                 unsigned flags, float scx, float scy, float px, float py,
                                 unsigned char alpha)
    {
        Draw(src, mask, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha);
    }

    static void RotBlit_IntAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_Bitmap* dst, unsigned w,
                                 unsigned h, unsigned sx, unsigned sy, float dx, float dy, float angle,
                                 unsigned flags, float scx, float scy, float px, float py,
                                 unsigned char alpha)
    {
        Draw(src, mask, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha);
    }
};

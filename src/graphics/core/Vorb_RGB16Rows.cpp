/*
 * Chooses vectorised row code for a 16-bit destination by its pixel type and the current
 * instruction level, and reports false when there is none. Each public function asks Current for a
 * table of function pointers, takes one entry and either hands it to KernelRows, which covers a
 * rectangle, or calls it on a single row. The kernels come from one .inc compiled once per
 * instruction level, each time in a namespace of its own. A null entry means that the format has
 * no such row at that level.
 */
#include "graphics/core/Vorb_RGB16Rows.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelLayout.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_RGB16Lanes.h"

namespace
{
typedef void (*CoverRow_t)(unsigned char*, const unsigned char*, unsigned, uint32_t);
typedef void (*StepRow_t)(unsigned char*, const unsigned char*, const unsigned char*, unsigned);
typedef void (*BlendRow_t)(unsigned char*, unsigned, uint32_t, unsigned);
typedef void (*NarrowRow_t)(unsigned char*, const unsigned char*, unsigned);

// The rows of one format at one level.
struct RowSet
{
    // The tables below are filled by position. The two step entries share a type, as do the two
    // blend entries, so swapping either pair would still compile and draw wrongly.
    CoverRow_t m_pfnCoverA8;
    StepRow_t m_pfnStepARGB32;
    StepRow_t m_pfnStepA8;
    BlendRow_t m_pfnBlend;
    BlendRow_t m_pfnMixPlain;
    NarrowRow_t m_pfnNarrow;
};

// Stands for "no rows at all", so Current can return a reference in every case and callers test
// only the entry they need.
const RowSet s_kNone = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The ARGB4444 fill blend in the shape of the colour blend of the other two: the pixel taken as opaque.
struct Opaque4444 : Vorb_PixelARGB4444_Access
{
    // Declared here, the name hides any Blend of the base, so a template calling Blend on this
    // type gets OpaqueMix.
    static Pixel_t Blend(unsigned d, uint32_t c, unsigned w) { return OpaqueMix(d, c, w); }
};

// The RGB565 mix on the plain widening of the pixel, in the shape of the colour blend.
struct Plain565 : Vorb_PixelRGB565_Access
{
    static Pixel_t Blend(unsigned d, uint32_t c, unsigned w)
    {
        return Narrow(Vorb_PixelARGB32_Access::MixRGB8(Widen(d), c, w));
    }
};
} // namespace

#if defined(VORB_RGB16_X86)
namespace
{
namespace sse2
{
// The included kernels are written over the name Ops, so the typedef has to precede the include.
typedef Vorb_RGB16Rows::Sse2Ops Ops;
#include "graphics/core/Vorb_RGB16RowKernels.inc"
} // namespace sse2

// The 4 and 1 given to StepRow are the bytes per mask pixel, for an ARGB32 and an A8 mask.
const RowSet s_kSse2565 = {
    sse2::CoverRowA8<sse2::Fmt565, Vorb_PixelRGB565_Access>,
    sse2::StepRow<sse2::Fmt565, Vorb_PixelRGB565_Access, 4>,
    sse2::StepRow<sse2::Fmt565, Vorb_PixelRGB565_Access, 1>,
    sse2::BlendRow<sse2::Fmt565, Vorb_PixelRGB565_Access>,
    sse2::BlendRow<sse2::Fmt565Plain, Plain565>,
    sse2::NarrowRow<sse2::Fmt565, Vorb_PixelRGB565_Access>,
};
// Both blend entries are the same row, so BlendRow and MixPlainRow give equal pixels for this
// format; only RGB565 needs two.
const RowSet s_kSse2555 = {
    sse2::CoverRowA8<sse2::Fmt555, Vorb_PixelRGB555_Access>,
    sse2::StepRow<sse2::Fmt555, Vorb_PixelRGB555_Access, 4>,
    sse2::StepRow<sse2::Fmt555, Vorb_PixelRGB555_Access, 1>,
    sse2::BlendRow<sse2::Fmt555, Vorb_PixelRGB555_Access>,
    sse2::BlendRow<sse2::Fmt555, Vorb_PixelRGB555_Access>,
    nullptr,
};
const RowSet s_kSse24444 = {nullptr, nullptr, nullptr, sse2::BlendRow<sse2::Fmt4444, Opaque4444>,
                            nullptr, nullptr};
} // namespace

// Code between this and VORB_AVX2_END may be encoded for AVX2, so anything that also runs at lower
// levels must stay outside. The tables that follow only hold addresses.
VORB_AVX2_BEGIN
namespace
{
namespace avx2
{
typedef Vorb_RGB16Rows::Avx2Ops Ops;
#include "graphics/core/Vorb_RGB16RowKernels.inc"
} // namespace avx2
} // namespace
VORB_AVX2_END

namespace
{
// Has to match the SSE2 table entry for entry, or the result would depend on the processor.
const RowSet s_kAvx2565 = {
    avx2::CoverRowA8<avx2::Fmt565, Vorb_PixelRGB565_Access>,
    avx2::StepRow<avx2::Fmt565, Vorb_PixelRGB565_Access, 4>,
    avx2::StepRow<avx2::Fmt565, Vorb_PixelRGB565_Access, 1>,
    avx2::BlendRow<avx2::Fmt565, Vorb_PixelRGB565_Access>,
    avx2::BlendRow<avx2::Fmt565Plain, Plain565>,
    avx2::NarrowRow<avx2::Fmt565, Vorb_PixelRGB565_Access>,
};
const RowSet s_kAvx2555 = {
    avx2::CoverRowA8<avx2::Fmt555, Vorb_PixelRGB555_Access>,
    avx2::StepRow<avx2::Fmt555, Vorb_PixelRGB555_Access, 4>,
    avx2::StepRow<avx2::Fmt555, Vorb_PixelRGB555_Access, 1>,
    avx2::BlendRow<avx2::Fmt555, Vorb_PixelRGB555_Access>,
    avx2::BlendRow<avx2::Fmt555, Vorb_PixelRGB555_Access>,
    nullptr,
};
const RowSet s_kAvx24444 = {nullptr, nullptr, nullptr, avx2::BlendRow<avx2::Fmt4444, Opaque4444>,
                            nullptr, nullptr};
} // namespace
#endif

namespace
{
// The level is read anew on each call, so a change of level takes effect with the next row or
// rectangle.
const RowSet& Current(unsigned type)
{
#if defined(VORB_RGB16_X86)
    const Vorb_ARGB32Rows::Level level = Vorb_ARGB32Rows::GetLevel();
    // Without this test any other level would count as SSE2 below, because avx2 is a plain yes or
    // no.
    if (level != Vorb_ARGB32Rows::LEVEL_AVX2 && level != Vorb_ARGB32Rows::LEVEL_SSE2)
    {
        return s_kNone;
    }
    const bool avx2 = level == Vorb_ARGB32Rows::LEVEL_AVX2;
    switch (type)
    {
    case VORB_TYPE_RGB565:
        return avx2 ? s_kAvx2565 : s_kSse2565;
    case VORB_TYPE_RGB555:
        return avx2 ? s_kAvx2555 : s_kSse2555;
    case VORB_TYPE_ARGB4444:
        return avx2 ? s_kAvx24444 : s_kSse24444;
    default:
        break;
    }
#else
    (void)type;
#endif
    return s_kNone;
}

typedef Vorb_PixelLayout<4> Layout32;
typedef Vorb_PixelLayout<2> Layout16;
typedef Vorb_PixelLayout<1> Layout8;

} // namespace

bool Vorb_RGB16Rows::CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r,
                             uint32_t colour)
{
    return Vorb_BlitWalk::KernelRows<Layout16, Layout8>(Current(dst->GetType()).m_pfnCoverA8, dst, src, r,
                                                        colour);
}

bool Vorb_RGB16Rows::StepARGB32(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                const Vorb_BlitRect& r)
{
    // The mask layout has to agree with the StepRow stride in the table: Layout32 with 4 here,
    // Layout8 with 1 in StepA8.
    return Vorb_BlitWalk::KernelRows<Layout16, Layout32, Layout32>(Current(dst->GetType()).m_pfnStepARGB32,
                                                                   dst, src, mask, r);
}

bool Vorb_RGB16Rows::StepA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                            const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout16, Layout32, Layout8>(Current(dst->GetType()).m_pfnStepA8, dst,
                                                                  src, mask, r);
}

namespace
{
bool RunRow(BlendRow_t row, unsigned char* d, unsigned width, uint32_t colour, unsigned w)
{
    if (row == nullptr)
    {
        return false;
    }
    row(d, width, colour, w);
    return true;
}
} // namespace

bool Vorb_RGB16Rows::BlendRow(unsigned type, unsigned char* d, unsigned width, uint32_t colour, unsigned w)
{
    return RunRow(Current(type).m_pfnBlend, d, width, colour, w);
}

bool Vorb_RGB16Rows::MixPlainRow(unsigned type, unsigned char* d, unsigned width, uint32_t colour, unsigned w)
{
    return RunRow(Current(type).m_pfnMixPlain, d, width, colour, w);
}

bool Vorb_RGB16Rows::NarrowRow(unsigned type, unsigned char* d, const unsigned char* s, unsigned width)
{
    // For RGB555 the entry is null at both levels, so the call returns false before d is touched
    // and the caller has to convert the pixels itself.
    const NarrowRow_t row = Current(type).m_pfnNarrow;
    if (row == nullptr)
    {
        return false;
    }
    row(d, s, width);
    return true;
}

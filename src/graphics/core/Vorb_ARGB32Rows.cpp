/*
 * Picks, at run time, the vector row functions that suit the processor and runs rectangle blits
 * and single rows through them. One atomic level, shared by the whole process, selects one of up
 * to three constant tables of function pointers. A rectangle operation takes its row from the
 * current table and hands it, with the pixel layouts of its bitmaps, to the row walker; other
 * functions return the pointer itself for the caller to loop over. A null pointer in a table means
 * that the level has no such row, and the caller then works pixel by pixel.
 */
#include "graphics/core/Vorb_ARGB32Rows.h"

#include "graphics/core/Vorb_ARGB32Lanes.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/polygons/Vorb_TexturedRows.h"
#include "graphics/rotated/Vorb_RotatedRows.h"
#include "graphics/scaled/Vorb_ScaledRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
// Destination, source, mask and width in pixels. The type says nothing of pixel sizes, so a row
// paired with the wrong layouts still compiles.
typedef void (*MixRow_t)(unsigned char*, const unsigned char*, const unsigned char*, unsigned);
typedef void (*CoverRow_t)(unsigned char*, const unsigned char*, unsigned, uint32_t);
typedef void (*FillRow_t)(unsigned char*, unsigned, uint32_t);
typedef void (*MixSrcAlphaRow_t)(unsigned char*, unsigned, uint32_t, unsigned);

// The tables below fill this by position. Neighbouring fields often share a type, so a field added
// or moved here has to be moved in each table too, or rows swap places without a compile error.
struct RowSet
{
    MixRow_t m_pfnMixARGB32;
    MixRow_t m_pfnMixA8;
    CoverRow_t m_pfnCoverA8;
    FillRow_t m_pfnFill;
    MixRow_t m_pfnBlendARGB32;
    MixRow_t m_pfnBlendA8;
    CoverRow_t m_pfnCoverA8Opaque;
    MixRow_t m_pfnMix4444ARGB32;
    MixRow_t m_pfnMix4444A8;
    CoverRow_t m_pfnCover4444A8;
    MixSrcAlphaRow_t m_pfnMixSrcAlpha;
    // The scaled and rotated rows and the textured spans at the same level, each compiled in its own folder.
    const Vorb_ScaledRows::Kernels* m_pkScaled;
    const Vorb_TexturedRows::Kernels* m_pkTextured;
    const Vorb_RotatedRows::Kernels* m_pkRotated;
};

void PortableFill(unsigned char* d, unsigned width, uint32_t colour)
{
    for (unsigned i = 0; i < width; ++i, d += 4)
    {
        Vorb_PixelARGB32_Access::Store(d, colour);
    }
}

// Empty sets rather than null set pointers: the lookups can go through m_pkScaled, m_pkTextured
// and m_pkRotated unchecked and simply find a null row.
const Vorb_ScaledRows::Kernels s_kNoScaled = {};
const Vorb_TexturedRows::Kernels s_kNoTextured = {};
const Vorb_RotatedRows::Kernels s_kNoRotated = {};
// Fill is the one row present here, because FillRow has no result with which to decline.
const RowSet s_kPortable = {nullptr, nullptr,      nullptr,        PortableFill, nullptr,
                            nullptr, nullptr,      nullptr,        nullptr,      nullptr,
                            nullptr, &s_kNoScaled, &s_kNoTextured, &s_kNoRotated};
} // namespace

#if defined(VORB_ROWS_X86)
#define VORB_ROW_KERNELS "graphics/core/Vorb_ARGB32RowKernels.inc"
#include "graphics/core/Vorb_ARGB32RowLevels.inc"

namespace
{
const RowSet s_kSse2 = {
    sse2::MixRowARGB32Mask,    sse2::MixRowA8Mask,      sse2::CoverRowA8,       sse2::FillRow,
    sse2::BlendRowARGB32Mask,  sse2::BlendRowA8Mask,    sse2::CoverRowA8Opaque, sse2::MixRow4444ARGB32Mask,
    sse2::MixRow4444A8Mask,    sse2::CoverRow4444A8,    sse2::MixSrcAlphaRow,   &Vorb_ScaledRows::kSse2,
    &Vorb_TexturedRows::kSse2, &Vorb_RotatedRows::kSse2};
// Building this table only takes addresses. No AVX2 instruction runs until the level is AVX2,
// which SetLevel refuses on a processor without it.
const RowSet s_kAvx2 = {
    avx2::MixRowARGB32Mask,    avx2::MixRowA8Mask,      avx2::CoverRowA8,       avx2::FillRow,
    avx2::BlendRowARGB32Mask,  avx2::BlendRowA8Mask,    avx2::CoverRowA8Opaque, avx2::MixRow4444ARGB32Mask,
    avx2::MixRow4444A8Mask,    avx2::CoverRow4444A8,    avx2::MixSrcAlphaRow,   &Vorb_ScaledRows::kAvx2,
    &Vorb_TexturedRows::kAvx2, &Vorb_RotatedRows::kAvx2};
} // namespace
#endif

namespace
{
const RowSet* RowSetFor(Vorb_ARGB32Rows::Level level)
{
#if defined(VORB_ROWS_X86)
    switch (level)
    {
    case Vorb_ARGB32Rows::LEVEL_AVX2:
        return &s_kAvx2;
    case Vorb_ARGB32Rows::LEVEL_SSE2:
        return &s_kSse2;
    default:
        break;
    }
#else
    (void)level;
#endif
    return &s_kPortable;
}

// A local static is set up on first use, once even with several threads, so code running during
// static initialisation can already ask for rows. Relaxed order is enough for the loads and
// stores: the level only selects among constant tables and publishes no other data.
std::atomic<int>& CurrentLevel()
{
    static std::atomic<int> s_kLevel(Vorb_ARGB32Rows::GetWidestLevel());
    return s_kLevel;
}

const RowSet& Current()
{
    return *RowSetFor(static_cast<Vorb_ARGB32Rows::Level>(CurrentLevel().load(std::memory_order_relaxed)));
}

typedef Vorb_PixelLayout<4> Layout32;
typedef Vorb_PixelLayout<2> Layout16;
typedef Vorb_PixelLayout<1> Layout8;
} // namespace

namespace Vorb_ARGB32Rows
{
// An x86 build with these rows already requires SSE2, so only AVX2 has to be asked for. The init
// call lets the query work even before constructors have run.
Level GetWidestLevel()
{
#if defined(VORB_ROWS_X86)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? LEVEL_AVX2 : LEVEL_SSE2;
#else
    return LEVEL_PORTABLE;
#endif
}

bool SetLevel(Level level)
{
    // Relies on the enum values rising with the width of the level.
    if (level > GetWidestLevel())
    {
        return false;
    }
    CurrentLevel().store(level, std::memory_order_relaxed);
    return true;
}

Level GetLevel()
{
    return static_cast<Level>(CurrentLevel().load(std::memory_order_relaxed));
}

bool MixByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout32, Layout32>(Current().m_pfnMixARGB32, dst, src, mask,
                                                                   r);
}

bool MixByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout32, Layout8>(Current().m_pfnMixA8, dst, src, mask, r);
}

bool CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout8>(Current().m_pfnCoverA8, dst, src, r, colour);
}

// The pointer stays bound to the level at the time of the call; a later SetLevel does not change
// it.
MixA8Row_t MixA8Row()
{
    return Current().m_pfnMixA8;
}

TexturedRuns_t TexturedRuns(bool mixed, const TexturedPlace& s)
{
    // Offsets are formed in 32-bit lanes and gathered as signed ones.
    const uint64_t rows = (static_cast<uint64_t>(s.rowMask) >> 16) + 1;
    // The largest byte offset must stay below 2^31 to remain positive as a signed lane. With
    // rowShift 14 a row takes 65536 bytes: 32768 rows give exactly 2^31 and pass, as the last
    // texel starts 4 bytes earlier, while 65536 rows give 2^32 and are declined. That product is
    // why rows has 64 bits.
    if (s.rowShift > 14 || (rows << (s.rowShift + 2)) > 0x80000000ull)
    {
        return nullptr;
    }
    return Current().m_pkTextured->m_pfnRuns[mixed ? 1 : 0];
}

// The lane count is also the spacing of the caller's arrays: point 2 of span 1 lies at index 9
// with 4 lanes and at 17 with 8.
TexturedPoints_t TexturedPoints(unsigned& lanes)
{
#if defined(VORB_ROWS_X86)
    switch (GetLevel())
    {
    case LEVEL_AVX2:
        lanes = Avx2Ops::kPixels;
        break;
    case LEVEL_SSE2:
        lanes = Sse2Ops::kPixels;
        break;
    default:
        break;
    }
#endif
    return Current().m_pkTextured->m_pfnPoints;
}

StretchRow_t StretchRow(bool filtered, bool full)
{
    // Index order is filtered, then full; the kernel tables must be laid out the same way.
    return Current().m_pkScaled->m_pfnStretch[filtered ? 1 : 0][full ? 1 : 0];
}

RotatedRow_t RotatedRow(bool filtered, bool full)
{
    return Current().m_pkRotated->m_pfnRow[filtered ? 1 : 0][full ? 1 : 0];
}

void FillRow(unsigned char* d, unsigned width, uint32_t colour)
{
    Current().m_pfnFill(d, width, colour);
}

bool MixSrcAlphaRow(unsigned char* d, unsigned width, uint32_t colour, unsigned alpha)
{
    const MixSrcAlphaRow_t row = Current().m_pfnMixSrcAlpha;
    if (row == nullptr)
    {
        return false;
    }
    row(d, width, colour, alpha);
    return true;
}

bool MixBySrcAlpha(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned alpha)
{
    const Vorb_ScaledRows::SrcAlphaRow_t row = Current().m_pkScaled->m_pfnSrcAlpha;
    // At alpha 0 the rule gives every pixel back: a faded-out page costs no pass over the frame.
    if (alpha == 0 && row != nullptr)
    {
        return true;
    }
    return Vorb_BlitWalk::KernelRows<Layout32, Layout32>(row, dst, src, r, alpha);
}

bool MixPairBySrcAlpha(Vorb_Bitmap* dst, const Vorb_Bitmap* first, unsigned firstAlpha,
                       const Vorb_Bitmap* second, unsigned secondAlpha, const Vorb_BlitRect& r)
{
    const Vorb_ScaledRows::SrcAlphaPairRow_t row = Current().m_pkScaled->m_pfnSrcAlphaPair;
    // Both refusals come before the first write, so after false the caller can still lay the two
    // sources one after the other.
    if (row == nullptr || !Vorb_BlitWalk::Covers(second, r))
    {
        return false;
    }
    // second takes the place that masked operations give their mask. The lambda is needed because
    // this row wants two strengths after the width.
    Vorb_BlitWalk::Rows<Layout32, Layout32, Layout32>(
        dst, first, second, r,
        [&](unsigned char* d, const unsigned char* s, const unsigned char* t, unsigned width)
        { row(d, s, t, width, firstAlpha, secondAlpha); });
    return true;
}

bool Mix4444ByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                         const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout16, Layout32, Layout32>(Current().m_pfnMix4444ARGB32, dst, src,
                                                                   mask, r);
}

// Each bitmap advances at its own pixel size: column 10 lies 20 bytes into the destination row, 40
// into the source and 10 into the mask.
bool Mix4444ByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout16, Layout32, Layout8>(Current().m_pfnMix4444A8, dst, src, mask,
                                                                  r);
}

bool CoverA8To4444(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour)
{
    return Vorb_BlitWalk::KernelRows<Layout16, Layout8>(Current().m_pfnCover4444A8, dst, src, r, colour);
}

bool BlendByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                       const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout32, Layout32>(Current().m_pfnBlendARGB32, dst, src, mask,
                                                                   r);
}

bool BlendByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout32, Layout8>(Current().m_pfnBlendA8, dst, src, mask, r);
}

bool CoverA8Opaque(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour)
{
    return Vorb_BlitWalk::KernelRows<Layout32, Layout8>(Current().m_pfnCoverA8Opaque, dst, src, r, colour);
}
} // namespace Vorb_ARGB32Rows

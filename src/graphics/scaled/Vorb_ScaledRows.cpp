#include "graphics/scaled/Vorb_ScaledRows.h"

#include "graphics/core/Vorb_ARGB32Lanes.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#include <cstring>

#if defined(VORB_ROWS_X86)
namespace
{
typedef Vorb_ARGB32Rows::StretchRowPlace StretchRowPlace;
typedef Vorb_ARGB32Rows::StretchRowCache StretchRowCache;

namespace sse2
{
typedef Vorb_ARGB32Rows::Sse2Ops Ops;
#include "graphics/core/Vorb_ARGB32RowRules.inc"
#include "graphics/scaled/Vorb_ScaledRowKernels.inc"
} // namespace sse2
} // namespace

// Everything from here to pop_options is encoded for AVX2 and runs only after the processor said it can.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace
{
namespace avx2
{
typedef Vorb_ARGB32Rows::Avx2Ops Ops;
#include "graphics/core/Vorb_ARGB32RowRules.inc"
#include "graphics/scaled/Vorb_ScaledRowKernels.inc"
} // namespace avx2
} // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace Vorb_ScaledRows
{
const Kernels kSse2 = {{{sse2::StretchNearestBlendRow, sse2::StretchNearestRow},
                        {sse2::StretchBilinearBlendRow, sse2::StretchBilinearRow}},
                       sse2::MixSrcAlphaFromRow};
const Kernels kAvx2 = {{{avx2::StretchNearestBlendRow, avx2::StretchNearestRow},
                        {avx2::StretchBilinearBlendRow, avx2::StretchBilinearRow}},
                       avx2::MixSrcAlphaFromRow};
} // namespace Vorb_ScaledRows
#endif

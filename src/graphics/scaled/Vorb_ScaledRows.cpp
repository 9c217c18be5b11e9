/*
 * Gathers the scaled-row functions of namespaces sse2 and avx2 into one constant table each, so
 * that changing level means choosing another table; without VORB_ROWS_X86 neither exists.
 */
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
} // namespace

#define VORB_ROW_KERNELS "graphics/scaled/Vorb_ScaledRowKernels.inc"
#include "graphics/core/Vorb_ARGB32RowLevels.inc"

namespace Vorb_ScaledRows
{
// Initialisers follow the member order of Kernels; m_pfnStretch[0][1] is the nearest row at full
// strength.
const Kernels kSse2 = {{{sse2::StretchNearestBlendRow, sse2::StretchNearestRow},
                        {sse2::StretchBilinearBlendRow, sse2::StretchBilinearRow}},
                       sse2::MixSrcAlphaFromRow,
                       sse2::MixSrcAlphaPairFromRows};
// A namespace-scope const is local to its file by default; the header's extern declaration gives
// both tables external linkage.
const Kernels kAvx2 = {{{avx2::StretchNearestBlendRow, avx2::StretchNearestRow},
                        {avx2::StretchBilinearBlendRow, avx2::StretchBilinearRow}},
                       avx2::MixSrcAlphaFromRow,
                       avx2::MixSrcAlphaPairFromRows};
} // namespace Vorb_ScaledRows
#endif

/*
 * Fills one table of rotated-span function pointers from namespace sse2 and one from avx2, both in
 * the same layout; without VORB_ROWS_X86 it defines neither.
 */
#include "graphics/rotated/Vorb_RotatedRows.h"

#include "graphics/core/Vorb_ARGB32Lanes.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#include <cstring>

#if defined(VORB_ROWS_X86)
namespace
{
typedef Vorb_ARGB32Rows::RotatedRowPlace RotatedRowPlace;
} // namespace

#define VORB_ROW_KERNELS "graphics/rotated/Vorb_RotatedRowKernels.inc"
#include "graphics/core/Vorb_ARGB32RowLevels.inc"

namespace Vorb_RotatedRows
{
// The first index is filtering, the second full strength, so m_pfnRow[1][0] is the bilinear row
// that blends.
const Kernels kSse2 = {{{sse2::RotatedNearestBlendRow, sse2::RotatedNearestRow},
                        {sse2::RotatedBilinearBlendRow, sse2::RotatedBilinearRow}}};
const Kernels kAvx2 = {{{avx2::RotatedNearestBlendRow, avx2::RotatedNearestRow},
                        {avx2::RotatedBilinearBlendRow, avx2::RotatedBilinearRow}}};
} // namespace Vorb_RotatedRows
#endif

/*
 * Instantiates the textured span kernels for SSE2 and AVX2 and gathers each level's functions in
 * one constant table.
 */
#include "graphics/polygons/Vorb_TexturedRows.h"

#include "graphics/core/Vorb_ARGB32Lanes.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#if defined(VORB_ROWS_X86)
namespace
{
typedef Vorb_ARGB32Rows::TexturedSteps TexturedSteps;
typedef Vorb_ARGB32Rows::TexturedPlace TexturedPlace;
typedef Vorb_ARGB32Rows::TexturedLanes TexturedLanes;
using Vorb_ARGB32Rows::kTexturedRun;
} // namespace

#define VORB_ROW_KERNELS "graphics/polygons/Vorb_TexturedRowKernels.inc"
#include "graphics/core/Vorb_ARGB32RowLevels.inc"

namespace Vorb_TexturedRows
{
// Copy must stay at index 0 and mix at index 1: both have the same type, so a swap would still
// compile.
const Kernels kSse2 = {{sse2::TexturedCopyRuns, sse2::TexturedMixRuns}, sse2::TexturedPoints};
const Kernels kAvx2 = {{avx2::TexturedCopyRuns, avx2::TexturedMixRuns}, avx2::TexturedPoints};
} // namespace Vorb_TexturedRows
#endif

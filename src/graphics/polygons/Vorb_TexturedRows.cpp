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

namespace sse2
{
typedef Vorb_ARGB32Rows::Sse2Ops Ops;
#include "graphics/core/Vorb_ARGB32RowRules.inc"
#include "graphics/polygons/Vorb_TexturedRowKernels.inc"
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
#include "graphics/polygons/Vorb_TexturedRowKernels.inc"
} // namespace avx2
} // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace Vorb_TexturedRows
{
const Kernels kSse2 = {{sse2::TexturedCopyRuns, sse2::TexturedMixRuns}, sse2::TexturedPoints};
const Kernels kAvx2 = {{avx2::TexturedCopyRuns, avx2::TexturedMixRuns}, avx2::TexturedPoints};
} // namespace Vorb_TexturedRows
#endif

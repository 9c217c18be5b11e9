#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

// The vectorised textured polygon spans at each instruction level, from which Vorb_ARGB32Rows takes those of
// the level in use. Defined only for x86 with SSE2.
namespace Vorb_TexturedRows
{
struct Kernels
{
    // Copied and mixed.
    Vorb_ARGB32Rows::TexturedRuns_t m_pfnRuns[2];
    Vorb_ARGB32Rows::TexturedPoints_t m_pfnPoints;
};

extern const Kernels kSse2;
extern const Kernels kAvx2;
} // namespace Vorb_TexturedRows

#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

// The vectorised spans of the rotated 32-bit → ARGB32 blits at each instruction level, from which
// Vorb_ARGB32Rows takes those of the level in use. Defined only for x86 with SSE2.
namespace Vorb_RotatedRows
{
struct Kernels
{
    // Nearest and filtered, each below full strength and at it.
    Vorb_ARGB32Rows::RotatedRow_t m_pfnRow[2][2];
};

extern const Kernels kSse2;
extern const Kernels kAvx2;
} // namespace Vorb_RotatedRows

#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

// The vectorised rows of the scaled ARGB32 blits at each instruction level, from which Vorb_ARGB32Rows takes
// those of the level in use. Defined only for x86 with SSE2.
namespace Vorb_ScaledRows
{
// Every pixel of a row becomes Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, s, alpha), s unscaled.
typedef void (*SrcAlphaRow_t)(unsigned char* d, const unsigned char* s, unsigned width, unsigned alpha);
// The same with s by alphaS and then t by alphaT.
typedef void (*SrcAlphaPairRow_t)(unsigned char* d, const unsigned char* s, const unsigned char* t,
                                  unsigned width, unsigned alphaS, unsigned alphaT);

struct Kernels
{
    // Nearest and filtered, each below full strength and at it.
    Vorb_ARGB32Rows::StretchRow_t m_pfnStretch[2][2];
    SrcAlphaRow_t m_pfnSrcAlpha;
    SrcAlphaPairRow_t m_pfnSrcAlphaPair;
};

extern const Kernels kSse2;
extern const Kernels kAvx2;
} // namespace Vorb_ScaledRows

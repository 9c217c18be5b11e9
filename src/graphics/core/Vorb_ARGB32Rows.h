#pragma once

#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstdint>

class Vorb_Bitmap;

// Vectorised rows of the hottest full-strength ARGB32 blits. Each gives exactly the per-pixel rules of
// Vorb_PixelARGB32_Access; false means that no fast row exists here and the caller walks pixel by pixel.
namespace Vorb_ARGB32Rows
{
// MixLinear(d, s, m) of a 32-bit source whose weights come from an ARGB32 mask's alpha bytes.
bool MixByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r);
// The same with the weights from an A8 mask.
bool MixByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r);
// Coverage 255 writes colour, other coverage VorbBlit_MixLinear(d, colour, m).
bool CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour);

template <class Mask>
bool MixByMaskFast(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&)
{
    return false;
}

template <>
inline bool MixByMaskFast<Vorb_MaskARGB32>(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                           const Vorb_BlitRect& r)
{
    return MixByARGB32Mask(dst, src, mask, r);
}

template <>
inline bool MixByMaskFast<Vorb_MaskA8>(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                       const Vorb_BlitRect& r)
{
    return MixByA8Mask(dst, src, mask, r);
}

inline bool CoverA8Fast(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour)
{
    return CoverA8(dst, src, r, colour);
}
} // namespace Vorb_ARGB32Rows

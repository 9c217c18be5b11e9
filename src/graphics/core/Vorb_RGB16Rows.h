#pragma once

#include "graphics/core/Vorb_BlitWalk.h"

#include <cstdint>

// Vectorised rows of the hottest RGB565 and RGB555 operations at full strength and of the ARGB4444 fill, at
// the level that Vorb_ARGB32Rows::SetLevel chose. Each gives exactly the per-pixel rules of the destination's
// pixel access: the destination widened (RGB565 grey-preserving), the colour blend d + ⌊(s − d)·w/256⌋ per
// channel, truncation back to the format. A false result draws nothing: no row runs at the current level, and
// the caller walks pixel by pixel.
namespace Vorb_RGB16Rows
{
// Coverage bytes c of an A8 source paint colour: 255 writes it narrowed, 0 leaves the pixel, others blend by
// c.
bool CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour);
// 32-bit source pixels under the alpha bytes of ARGB32 mask pixels (the mask may be the source): 255 writes
// the source narrowed, 0 leaves the pixel, others blend it in by the alpha.
bool StepARGB32(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r);
// The same with the weights from an A8 mask.
bool StepA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r);
// Every pixel of width pixels at d blended towards colour by w below 255: the colour blend of RGB565 and
// RGB555, the opaque mix of ARGB4444.
bool BlendRow(unsigned type, unsigned char* d, unsigned width, uint32_t colour, unsigned w);
// Every pixel of width pixels at d, widened plainly (no grey kept), moved towards colour (0x00RRGGBB) by
// w/256, w below 256, and truncated back: the MixLinear of RGB565 and RGB555 at their weights.
bool MixPlainRow(unsigned type, unsigned char* d, unsigned width, uint32_t colour, unsigned w);
// width 32-bit pixels at s stored at d in the format, each channel truncated: the format's Narrow. Only
// RGB565 has such a row.
bool NarrowRow(unsigned type, unsigned char* d, const unsigned char* s, unsigned width);
} // namespace Vorb_RGB16Rows

#pragma once

#include <cstdint>

// Vectorised rows of the hottest RGB565 operations at full strength, eight pixels at a time where the
// processor has SSE2 and pixel by pixel elsewhere and in the tails. Each gives exactly the per-pixel rules
// of Vorb_PixelRGB565_Access: the grey-preserving widening of the destination, the colour blend
// d + ⌊(s − d)·w/256⌋ per channel, truncation back to 5-6-5.
namespace Vorb_RGB565Rows
{
// Coverage bytes c paint colour: 255 writes it narrowed, 0 leaves the pixel, others blend by c.
void CoverA8(unsigned char* d, const unsigned char* coverage, unsigned width, uint32_t colour);
// ARGB32 pixels s under the alpha bytes of ARGB32 mask pixels m (m may be s): 255 writes s narrowed, 0 leaves
// the pixel, others blend s in by the alpha.
void StepARGB32(unsigned char* d, const unsigned char* s, const unsigned char* m, unsigned width);
// Every pixel blended towards colour by w (1 to 254).
void BlendRow(unsigned char* d, unsigned width, uint32_t colour, unsigned w);
} // namespace Vorb_RGB565Rows

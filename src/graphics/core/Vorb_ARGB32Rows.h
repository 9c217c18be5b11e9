#pragma once

#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstddef>
#include <cstdint>

class Vorb_Bitmap;

// Vectorised rows of the hottest ARGB32, RGB32 and ARGB4444 operations at full strength. Each gives exactly
// the per-pixel rules of its format's pixel access; a false result means that no fast row
// runs at the current level and the caller walks pixel by pixel. The widest level the processor runs is
// chosen on first use.
namespace Vorb_ARGB32Rows
{
enum Level
{
    LEVEL_PORTABLE = 0,
    LEVEL_SSE2 = 1,
    LEVEL_AVX2 = 2
};

// False, changing nothing, for a level this build or processor cannot run.
bool SetLevel(Level level);
Level GetLevel();
Level GetWidestLevel();

// MixLinear(d, s, m) of a 32-bit source whose weights come from an ARGB32 mask's alpha bytes.
bool MixByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r);
// The same with the weights from an A8 mask.
bool MixByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r);
// Coverage 255 writes colour, other coverage VorbBlit_MixLinear(d, colour, m).
bool CoverA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour);
// Writes colour into width pixels.
void FillRow(unsigned char* d, unsigned width, uint32_t colour);
// Every one of width pixels becomes Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, colour, alpha); false,
// changing nothing, where no fast row runs at the current level.
bool MixSrcAlphaRow(unsigned char* d, unsigned width, uint32_t colour, unsigned alpha);

// Vorb_PixelRGB32_Access::Blend(d, s, w) onto an RGB32 destination, the weights from an ARGB32 mask's alpha
// bytes; every pixel of the rectangle is written, weight 0 included.
bool BlendByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                       const Vorb_BlitRect& r);
// The same with the weights from an A8 mask.
bool BlendByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r);
// Onto an RGB32 destination: coverage 255 writes colour, other coverage (0 included) MixRGB8(d, colour, m)
// with the top byte 255.
bool CoverA8Opaque(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour);

// Vorb_PixelARGB4444_Access::MixLinear(d, Narrow(s), w) of a 32-bit source onto an ARGB4444 destination, the
// weights from an ARGB32 mask's alpha bytes.
bool Mix4444ByARGB32Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                         const Vorb_BlitRect& r);
// The same with the weights from an A8 mask.
bool Mix4444ByA8Mask(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r);
// Onto an ARGB4444 destination: coverage 255 writes Narrow(colour), other coverage (0 included)
// Vorb_PixelARGB4444_Access::OpaqueMix(d, colour, m).
bool CoverA8To4444(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, uint32_t colour);

// Where a row of a scaled blit samples: pixel i at column (x + i·step) >> 16 of the row, with the 8-bit
// fraction of that position across and fy down; its right neighbour 4 bytes on while i < inner, itself
// after; its lower neighbour down bytes on. Filtered samples are ANDed with keep before they are written.
struct StretchRowPlace
{
    uint32_t x;
    uint32_t step;
    unsigned inner;
    size_t down;
    unsigned fy;
    uint32_t keep;
};
typedef void (*StretchRow_t)(unsigned char* d, const unsigned char* s, const StretchRowPlace& r,
                             unsigned columns, unsigned alpha);
// The row of a scaled ARGB32 → ARGB32 blit at the current level, nearest or filtered: at full strength
// the sample is written, below it laid over d as Vorb_PixelARGB32_Access::MixLinearSrcAlpha by alpha.
// nullptr walks pixel by pixel.
StretchRow_t StretchRow(bool filtered, bool full);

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

template <class Mask>
bool BlendByMaskFast(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&)
{
    return false;
}

template <>
inline bool BlendByMaskFast<Vorb_MaskARGB32>(Vorb_Bitmap* dst, const Vorb_Bitmap* src,
                                             const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    return BlendByARGB32Mask(dst, src, mask, r);
}

template <>
inline bool BlendByMaskFast<Vorb_MaskA8>(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                         const Vorb_BlitRect& r)
{
    return BlendByA8Mask(dst, src, mask, r);
}

template <class Mask>
bool Mix4444ByMaskFast(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&)
{
    return false;
}

template <>
inline bool Mix4444ByMaskFast<Vorb_MaskARGB32>(Vorb_Bitmap* dst, const Vorb_Bitmap* src,
                                               const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    return Mix4444ByARGB32Mask(dst, src, mask, r);
}

template <>
inline bool Mix4444ByMaskFast<Vorb_MaskA8>(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                           const Vorb_BlitRect& r)
{
    return Mix4444ByA8Mask(dst, src, mask, r);
}
} // namespace Vorb_ARGB32Rows

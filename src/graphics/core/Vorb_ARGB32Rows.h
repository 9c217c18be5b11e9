#pragma once

#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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
// MixByA8Mask on one row of width pixels at the current level; nullptr where none runs.
typedef void (*MixA8Row_t)(unsigned char* d, const unsigned char* s, const unsigned char* m, unsigned width);
MixA8Row_t MixA8Row();
// Writes colour into width pixels.
void FillRow(unsigned char* d, unsigned width, uint32_t colour);
// Every one of width pixels becomes Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, colour, alpha); false,
// changing nothing, where no fast row runs at the current level.
bool MixSrcAlphaRow(unsigned char* d, unsigned width, uint32_t colour, unsigned alpha);
// Every pixel of a 32-bit source becomes Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, s, alpha) on its
// destination pixel; false, changing nothing, where no fast row runs at the current level.
bool MixBySrcAlpha(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_BlitRect& r, unsigned alpha);
// MixBySrcAlpha(dst, first, r, firstAlpha) and then MixBySrcAlpha(dst, second, r, secondAlpha) in one pass,
// second read at the same place as first; false, changing nothing, where no fast row runs at the current
// level or second does not hold the rectangle.
bool MixPairBySrcAlpha(Vorb_Bitmap* dst, const Vorb_Bitmap* first, unsigned firstAlpha,
                       const Vorb_Bitmap* second, unsigned secondAlpha, const Vorb_BlitRect& r);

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
// Filtered, with a cache, each source row is mixed across once and kept while the rows that follow sample
// it again.
struct StretchRowCache;
struct StretchRowPlace
{
    uint32_t x;
    uint32_t step;
    unsigned inner;
    size_t down;
    unsigned fy;
    uint32_t keep;
    StretchRowCache* cache;
};

// The source rows last mixed across, for the filtered rows of one blit: each row's bytes in its slot and
// the row they came from. Made empty for each blit, filled by the rows as they go.
struct StretchRowCache
{
    std::vector<unsigned char> mixed[2];
    const unsigned char* source[2] = {nullptr, nullptr};
};
typedef void (*StretchRow_t)(unsigned char* d, const unsigned char* s, const StretchRowPlace& r,
                             unsigned columns, unsigned alpha);
// The row of a scaled ARGB32 → ARGB32 blit at the current level, nearest or filtered: at full strength
// the sample is written, below it laid over d as Vorb_PixelARGB32_Access::MixLinearSrcAlpha by alpha.
// nullptr walks pixel by pixel.
StretchRow_t StretchRow(bool filtered, bool full);

// Where a span of a rotated blit samples: pixel i at the 16.16 position (u + i·uStep, v + i·vStep), wrapping
// in 32 bits; a negative u or v reads column and row 0. Column and row are held within the source rectangle
// from (firstColumn, firstRow) to (lastColumn, lastRow), and so are the right and lower neighbours of a
// filtered sample. Filtered samples are ANDed with keep before they are written.
struct RotatedRowPlace
{
    const unsigned char* source;
    size_t pitch;
    uint32_t u;
    uint32_t v;
    uint32_t uStep;
    uint32_t vStep;
    int firstColumn;
    int firstRow;
    int lastColumn;
    int lastRow;
    uint32_t keep;
};
typedef void (*RotatedRow_t)(unsigned char* d, const RotatedRowPlace& r, unsigned count, unsigned alpha);
// The span of a rotated 32-bit → ARGB32 blit at the current level, nearest or filtered: at full strength the
// sample is written, below it laid over d as Vorb_PixelARGB32_Access::MixLinearSrcAlpha by alpha. nullptr
// walks pixel by pixel.
RotatedRow_t RotatedRow(bool filtered, bool full);

// Textured polygon spans with ARGB32 texels and pixels: runs of kTexturedRun pixels; run i starts at the
// 16.16 texel coordinates (u[i·stride], v[i·stride]), which advance by (du[i·stride], dv[i·stride]) per
// pixel and wrap with the texture's period.
const unsigned kTexturedRun = 8;
struct TexturedSteps
{
    const uint32_t* u;
    const uint32_t* v;
    const uint32_t* du;
    const uint32_t* dv;
    unsigned stride;
};
// Level-0 texels row after row, 1 << rowShift wide; the masks keep a coordinate inside the texture.
struct TexturedPlace
{
    const unsigned char* texels;
    uint32_t columnMask;
    uint32_t rowMask;
    unsigned rowShift;
};
typedef void (*TexturedRuns_t)(unsigned char* d, const TexturedSteps& runs, unsigned count,
                               const TexturedPlace& s, unsigned alpha);
// The perspective points of up to kTexturedLanes spans side by side, lane j of point k at [lanes·k + j]:
// point 0 starts each span and point k + 1 ends its run k. From U, V and W of point 0 on, the steps are
// added to each lane in order and every point's U, V and W kept; each point gets its 16.16 coordinates U/W
// and V/W, truncated and saturated as a float-to-int conversion that saturates, and all ones in exact where
// W is not 0 and both quotients are finite (0 and coordinates 0 elsewhere); each run its steps ((end − start)
// / kTexturedRun toward zero, as signed values) and all ones in whole where both its points are exact.
const unsigned kTexturedLanes = 8;
struct TexturedLanes
{
    float* U;
    float* V;
    float* W;
    uint32_t* u;
    uint32_t* v;
    uint32_t* exact;
    uint32_t* du;
    uint32_t* dv;
    uint32_t* whole;
};
typedef void (*TexturedPoints_t)(const TexturedLanes& l, unsigned runs, float stepU, float stepV,
                                 float stepW);
// Points 0 to runs at the current level, and the lanes it works side by side; nullptr (lanes untouched) at
// the portable level.
TexturedPoints_t TexturedPoints(unsigned& lanes);

// The runs of count · kTexturedRun pixels from d on at the current level: the texel stored, or (mixed) laid
// over d as Vorb_PixelARGB32_Access::MixLinear by alpha. nullptr walks pixel by pixel, as for textures too
// big for 32-bit offsets.
TexturedRuns_t TexturedRuns(bool mixed, const TexturedPlace& s);

typedef bool (*MaskedRows_t)(Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_Bitmap*, const Vorb_BlitRect&);

// The masked rows for a mask read by Mask: byARGB32 or byA8, either of which may decline; false for the other
// mask types.
template <class Mask>
bool ByMaskFast(MaskedRows_t byARGB32, MaskedRows_t byA8, Vorb_Bitmap* dst, const Vorb_Bitmap* src,
                const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    switch (Mask::kType)
    {
    case VORB_TYPE_ARGB32:
        return byARGB32(dst, src, mask, r);
    case VORB_TYPE_A8:
        return byA8(dst, src, mask, r);
    default:
        return false;
    }
}

template <class Mask>
bool MixByMaskFast(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask, const Vorb_BlitRect& r)
{
    return ByMaskFast<Mask>(MixByARGB32Mask, MixByA8Mask, dst, src, mask, r);
}

template <class Mask>
bool BlendByMaskFast(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                     const Vorb_BlitRect& r)
{
    return ByMaskFast<Mask>(BlendByARGB32Mask, BlendByA8Mask, dst, src, mask, r);
}

template <class Mask>
bool Mix4444ByMaskFast(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                       const Vorb_BlitRect& r)
{
    return ByMaskFast<Mask>(Mix4444ByARGB32Mask, Mix4444ByA8Mask, dst, src, mask, r);
}
} // namespace Vorb_ARGB32Rows

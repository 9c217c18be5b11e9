#include "graphics/core/Vorb_A8Stretch.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelA8_Access.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstddef>
#include <cstdint>

namespace
{
typedef Vorb_PixelA8_Access Px;

// The set-up comes from another part of the library; a walk that would leave either bitmap draws nothing.
bool Fits(const Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& s)
{
    if (dst->GetMemory() == nullptr || src->GetMemory() == nullptr || s.columns <= 0 || s.rows <= 0 ||
        s.stepX < 0 || s.stepY < 0 || s.srcStartX < 0 || s.srcStartY < 0 || s.dstStartX < 0 ||
        s.dstStartY < 0)
    {
        return false;
    }
    const long long lastX =
        (static_cast<long long>(s.srcStartX) + static_cast<long long>(s.columns - 1) * s.stepX) >> 16;
    const long long lastY =
        (static_cast<long long>(s.srcStartY) + static_cast<long long>(s.rows - 1) * s.stepY) >> 16;
    return lastX < src->GetWidth() && lastY < src->GetHeight() &&
           static_cast<long long>(s.dstStartX) + s.columns <= dst->GetWidth() &&
           static_cast<long long>(s.dstStartY) + s.rows <= dst->GetHeight();
}

// One source sample: the row of the pixel and the row below, the byte offsets of the pixel and its right
// neighbour, and the 16.16 position. At the last row and column the neighbour is the pixel itself, so a
// filter never reads past the bitmap (its fraction is 0 there when the set-up is exact).
struct Sample
{
    const unsigned char* row0;
    const unsigned char* row1;
    size_t x0;
    size_t x1;
    int x;
    int y;
};

// op(destination pixel, sample) for every pixel of the set-up's rectangle, row by row.
template <unsigned SrcBytes, class PixelOp>
void Walk(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& s, PixelOp op)
{
    if (!Fits(dst, src, s))
    {
        return;
    }
    const unsigned char* base = static_cast<const unsigned char*>(src->GetMemory());
    const size_t srcPitch = src->GetPitch();
    const unsigned lastColumn = src->GetWidth() - 1;
    const unsigned lastRow = src->GetHeight() - 1;
    const size_t dstPitch = dst->GetPitch();
    unsigned char* d = static_cast<unsigned char*>(dst->GetMemory()) +
                       static_cast<size_t>(s.dstStartY) * dstPitch + static_cast<size_t>(s.dstStartX);
    Sample sample;
    sample.y = s.srcStartY;
    for (int row = 0; row < s.rows; ++row, d += dstPitch, sample.y += s.stepY)
    {
        const unsigned sy = static_cast<unsigned>(sample.y) >> 16;
        sample.row0 = base + sy * srcPitch;
        sample.row1 = sy < lastRow ? sample.row0 + srcPitch : sample.row0;
        sample.x = s.srcStartX;
        unsigned char* p = d;
        for (int column = 0; column < s.columns; ++column, ++p, sample.x += s.stepX)
        {
            const unsigned sx = static_cast<unsigned>(sample.x) >> 16;
            sample.x0 = static_cast<size_t>(sx) * SrcBytes;
            sample.x1 = static_cast<size_t>(sx < lastColumn ? sx + 1 : sx) * SrcBytes;
            op(p, sample);
        }
    }
}

// The level at a sample of a byte source, filtered with 8-bit fractions.
unsigned BilinearByte(const Sample& s)
{
    return Px::MixBilinear(s.row0[s.x0], s.row0[s.x1], s.row1[s.x0], s.row1[s.x1],
                           (static_cast<unsigned>(s.x) >> 8) & 0xFF,
                           (static_cast<unsigned>(s.y) >> 8) & 0xFF);
}

uint32_t Load32(const unsigned char* p)
{
    return Vorb_PixelLayout<4>::Load(p);
}

// The grey of an ARGB32 sample, each colour channel filtered with 7-bit fractions before the grey is taken.
unsigned BilinearGrey(const Sample& s)
{
    typedef Vorb_PixelARGB32_Access Argb;
    const unsigned fx = (static_cast<unsigned>(s.x) >> 9) & 0x7F;
    const unsigned fy = (static_cast<unsigned>(s.y) >> 9) & 0x7F;
    const uint32_t top = Argb::MixRGB7(Load32(s.row0 + s.x0), Load32(s.row0 + s.x1), fx);
    const uint32_t bottom = Argb::MixRGB7(Load32(s.row1 + s.x0), Load32(s.row1 + s.x1), fx);
    return Px::Grey(Argb::MixRGB7(top, bottom, fy));
}

// Writes level(sample) at full strength, plain-mixes it in by the alpha below it.
template <unsigned SrcBytes, class LevelFn>
void WriteLevels(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup, unsigned alpha,
                 LevelFn level)
{
    if (alpha == 255)
    {
        Walk<SrcBytes>(dst, src, setup,
                       [level](unsigned char* d, const Sample& s) { *d = static_cast<uint8_t>(level(s)); });
    }
    else
    {
        Walk<SrcBytes>(dst, src, setup,
                       [level, alpha](unsigned char* d, const Sample& s)
                       { *d = static_cast<uint8_t>(Px::Mix(*d, level(s), alpha)); });
    }
}
} // namespace

void Vorb_A8Stretch::Color(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup,
                           unsigned colour, bool bilinear, unsigned char alpha)
{
    const unsigned c = colour & 0xFF;
    auto paint = [dst, src, &setup, c, alpha](auto coverage)
    {
        if (alpha == 255)
        {
            Walk<1>(dst, src, setup,
                    [c, coverage](unsigned char* d, const Sample& s)
                    { *d = static_cast<uint8_t>(Px::Mix(*d, c, coverage(s))); });
        }
        else
        {
            Walk<1>(dst, src, setup,
                    [c, coverage, alpha](unsigned char* d, const Sample& s)
                    { *d = static_cast<uint8_t>(Px::Mix(*d, c, Vorb_MulDiv255(coverage(s), alpha))); });
        }
    };
    if (bilinear)
    {
        paint(BilinearByte);
    }
    else
    {
        paint([](const Sample& s) { return unsigned(s.row0[s.x0]); });
    }
}

void Vorb_A8Stretch::FromARGB32(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup,
                                bool bilinear, unsigned char alpha)
{
    if (bilinear)
    {
        WriteLevels<4>(dst, src, setup, alpha, BilinearGrey);
    }
    else
    {
        WriteLevels<4>(dst, src, setup, alpha,
                       [](const Sample& s) { return Px::Grey(Load32(s.row0 + s.x0)); });
    }
}

void Vorb_A8Stretch::FromA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup,
                            bool bilinear, unsigned char alpha, bool keyed, unsigned key)
{
    if (!keyed)
    {
        if (bilinear)
        {
            WriteLevels<1>(dst, src, setup, alpha, BilinearByte);
        }
        else
        {
            WriteLevels<1>(dst, src, setup, alpha, [](const Sample& s) { return unsigned(s.row0[s.x0]); });
        }
        return;
    }
    const unsigned k = key & 0xFF;
    if (bilinear)
    {
        // The bottom-right pixel takes no part in the key test; a full write is a mix by 255, one level
        // short of a brighter source.
        const unsigned w = alpha;
        Walk<1>(dst, src, setup,
                [k, w](unsigned char* d, const Sample& s)
                {
                    if (s.row0[s.x0] != k && s.row1[s.x0] != k && s.row0[s.x1] != k)
                    {
                        *d = static_cast<uint8_t>(Px::Mix(*d, BilinearByte(s), w));
                    }
                });
        return;
    }
    if (alpha == 255)
    {
        // Compared with the whole key: a key above 255 skips nothing.
        Walk<1>(dst, src, setup,
                [key](unsigned char* d, const Sample& s)
                {
                    if (s.row0[s.x0] != key)
                    {
                        *d = s.row0[s.x0];
                    }
                });
    }
    else
    {
        Walk<1>(dst, src, setup,
                [k, alpha](unsigned char* d, const Sample& s)
                {
                    if (s.row0[s.x0] != k)
                    {
                        *d = static_cast<uint8_t>(Px::Mix(*d, s.row0[s.x0], alpha));
                    }
                });
    }
}

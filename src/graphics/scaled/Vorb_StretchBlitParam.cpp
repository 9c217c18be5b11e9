#include "graphics/scaled/Vorb_StretchBlitParam.h"

#include "graphics/core/Vorb_Bitmap.h"

#include <cstdint>

namespace
{
// Every coordinate and size of a scaled blit, and the last column and row of each rectangle, becomes a 16.16
// value in 32 bits.
const int64_t kLimit = 32767;

bool InRange(int64_t v)
{
    return v >= -kLimit && v <= kLimit;
}

// Quotient in single precision, truncated toward zero; the operands stay below 2^31, the quotient too.
int Quotient(int64_t numerator, int64_t divisor)
{
    return static_cast<int>(static_cast<float>(numerator) / static_cast<float>(divisor));
}

// Start offset and step of one axis.
void AxisSteps(bool filtered, int64_t srcSize, int64_t dstSize, int& offset, int& step)
{
    if (filtered)
    {
        if (dstSize < 2)
        {
            offset = 0;
            step = 0;
        }
        else if (srcSize > dstSize)
        {
            offset = 0x10000 - Quotient(dstSize << 16, srcSize);
            step = Quotient(((srcSize - 1) << 16) - 2 * static_cast<int64_t>(offset), dstSize - 1);
        }
        else
        {
            offset = 0;
            step = Quotient((srcSize - 1) << 16, dstSize - 1) - 1;
        }
        return;
    }
    // A quotient rounded up in single precision would put the last sample past the rectangle; the exact
    // integer step below it keeps the remainder non-negative.
    step = Quotient(srcSize << 16, dstSize);
    int64_t rest = (srcSize << 16) - static_cast<int64_t>(step) * dstSize;
    while (rest < 0)
    {
        --step;
        rest += dstSize;
    }
    offset = static_cast<int>(rest);
}

// Source positions skipped by `pixels` clipped destination pixels, the product in single precision.
int Skipped(int64_t pixels, int step)
{
    return static_cast<int>(static_cast<float>(pixels) * static_cast<float>(step));
}
// Cuts one axis's destination span to the clip edges low and high (16.16), moving the source start and end by
// the clipped pixels times the step.
void ClipAxis(int64_t low, int64_t high, int step, int& srcStart, int& srcEnd, int& dstStart, int& dstEnd)
{
    if (dstStart < low)
    {
        srcStart += Skipped((low - dstStart) >> 16, step);
        dstStart = static_cast<int>(low);
    }
    if (dstEnd > high)
    {
        srcEnd -= Skipped((dstEnd - high) >> 16, step);
        dstEnd = static_cast<int>(high);
    }
}
} // namespace

bool Vorb_StretchBlitParam::CalcParams(const Vorb_Bitmap* src, const Vorb_Bitmap* mask,
                                       const Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, int srcX,
                                       int srcY, unsigned dstW, unsigned dstH, int dstX, int dstY,
                                       unsigned flags, int& srcXStart, int& srcYStart, int& srcXEnd,
                                       int& srcYEnd, int& dstXStart, int& dstYStart, int& dstXEnd,
                                       int& dstYEnd, int& stepX, int& stepY, int& columns, int& rows)
{
    columns = 0;
    rows = 0;
    if (src == nullptr || dst == nullptr || srcW == 0 || srcH == 0 || dstW == 0 || dstH == 0)
    {
        return false;
    }
    const int64_t sw = srcW;
    const int64_t sh = srcH;
    const int64_t dw = dstW;
    const int64_t dh = dstH;
    if (sw > kLimit || sh > kLimit || dw > kLimit || dh > kLimit || !InRange(srcX) || !InRange(srcY) ||
        !InRange(dstX) || !InRange(dstY) || !InRange(srcX + sw - 1) || !InRange(srcY + sh - 1) ||
        !InRange(dstX + dw - 1) || !InRange(dstY + dh - 1))
    {
        return false;
    }

    const bool filtered = (flags & VORB_FLAG_BILINEAR) != 0 && sw >= 2 && sh >= 2;
    int offsetX = 0;
    int offsetY = 0;
    AxisSteps(filtered, sw, dw, offsetX, stepX);
    AxisSteps(filtered, sh, dh, offsetY, stepY);
    if (stepY < 0)
    {
        stepY = 0;
    }

    srcXStart = offsetX + srcX * 65536;
    srcYStart = offsetY + srcY * 65536;
    srcXEnd = static_cast<int>((srcX + sw - 1) * 65536);
    srcYEnd = static_cast<int>((srcY + sh - 1) * 65536);
    dstXStart = dstX * 65536;
    dstYStart = dstY * 65536;
    dstXEnd = static_cast<int>((dstX + dw - 1) * 65536);
    dstYEnd = static_cast<int>((dstY + dh - 1) * 65536);

    const Vorb_Cliprect& clip = dst->GetCliprect();
    const int64_t x1 = static_cast<int64_t>(clip.x1) * 65536;
    const int64_t y1 = static_cast<int64_t>(clip.y1) * 65536;
    const int64_t x2 = static_cast<int64_t>(clip.x2) * 65536;
    const int64_t y2 = static_cast<int64_t>(clip.y2) * 65536;
    if (srcXStart < 0 || srcXEnd > (static_cast<int64_t>(src->GetWidth()) - 1) * 65536 || srcYStart < 0 ||
        srcYEnd > (static_cast<int64_t>(src->GetHeight()) - 1) * 65536 || dstXEnd < x1 || dstXStart > x2 ||
        dstYEnd < y1 || dstYStart > y2)
    {
        return false;
    }
    if (mask != nullptr && (srcXEnd > (static_cast<int64_t>(mask->GetWidth()) - 1) * 65536 ||
                            srcYEnd > (static_cast<int64_t>(mask->GetHeight()) - 1) * 65536))
    {
        return false;
    }

    ClipAxis(x1, x2, stepX, srcXStart, srcXEnd, dstXStart, dstXEnd);
    ClipAxis(y1, y2, stepY, srcYStart, srcYEnd, dstYStart, dstYEnd);
    columns = ((dstXEnd - dstXStart) >> 16) + 1;
    rows = ((dstYEnd - dstYStart) >> 16) + 1;
    return columns > 0 && rows > 0;
}

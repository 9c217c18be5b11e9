/*
 * Turns a scaled, rotated source rectangle into the edge data needed to walk it row by row in
 * 16.16 fixed point. RotBlitCalc checks the ranges, derives the steps, places the four corners and
 * splits the outline into a left and a right chain of two pieces each, running from the top corner
 * to the bottom one. MakeRecord turns each piece into a clipped starting record. The counts are
 * only ever incremented, so the caller must pass them as zero, with room for two records a side,
 * and use the results only after a true return.
 */
#include "graphics/rotated/Vorb_RotBlitParam.h"

#include "graphics/core/Vorb_Bitmap.h"

#include <cmath>
#include <cstdint>

namespace
{
const unsigned kBilinear = 0x40000u;
const int64_t kInt32Min = INT32_MIN;
const int64_t kInt32Max = INT32_MAX;
// Magnitudes the 16.16 range holds: 32768 pixels and more do not fit.
const int64_t kRange = int64_t(32767) << 16;

// Truncation towards zero, wide enough that no float of the range we accept overflows it.
int64_t Trunc(float f)
{
    return static_cast<int64_t>(f);
}

// The bound is 2^31. NaN and infinity fail the comparison too, so a quotient that blew up counts
// as not fitting.
bool Fits32(float f)
{
    return std::fabs(f) < 2147483648.0f;
}

// Clamps instead of wrapping, because skipping many rows with a steep step can carry a start value
// past 32 bits.
int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(v < kInt32Min ? kInt32Min : (v > kInt32Max ? kInt32Max : v));
}

struct Point
{
    int64_t x;
    int64_t y;
};

// One side of the rotated rectangle: from and to index the corner arrays, upper corner first, and
// the steps are 16.16 changes per destination row.
struct Piece
{
    int from;
    int to;
    int64_t xStep;
    int64_t uStep;
    int64_t vStep;
};

// The per-row start of one border piece, clipped to the first clip row; false when the piece is not used.
bool MakeRecord(const Vorb_Bitmap* dst, const Point* p, const Point* q, const Piece& piece,
                Vorb_RotBlitEdgeLeft& rec)
{
    const int64_t clipY1 = dst->GetCliprect().y1;
    const int64_t clipY2 = dst->GetCliprect().y2;
    const Point& a = p[piece.from];
    const Point& b = p[piece.to];
    const int64_t ra = a.y >> 16;
    const int64_t rb = b.y >> 16;
    // A piece covers rows ra up to but not including rb, so one that starts and ends in the same
    // row covers none. This is also what drops the horizontal sides of an unrotated rectangle.
    if (ra == rb || rb <= clipY1 || ra >= clipY2 + 1)
    {
        return false;
    }
    // Advances the start from the corner to just short of the next row boundary. For y = 10.25 the
    // fraction is 0x4000 and g is 49151; with an x step of 2.0 (131072) x moves by 98302, about
    // 1.5 pixels.
    const int g = 0xFFFF - static_cast<int>(a.y & 0xFFFF);
    const float gf = static_cast<float>(g);
    int64_t x = a.x + Trunc((static_cast<float>(piece.xStep) / 65536.0f) * gf);
    int64_t u = q[piece.from].x + Trunc((static_cast<float>(piece.uStep) / 65536.0f) * gf);
    int64_t v = q[piece.from].y + Trunc(gf * (static_cast<float>(piece.vStep) / 65536.0f));
    int64_t row = ra;
    // Rows above the clip are skipped by multiplication, not by walking: a piece starting at row
    // -3 with clipY1 at 5 advances eight steps at once. The sums stay in 64 bits until Saturate
    // narrows them.
    if (row < clipY1)
    {
        const int64_t skip = clipY1 - row;
        x += skip * piece.xStep;
        u += skip * piece.uStep;
        v += skip * piece.vStep;
        row = clipY1;
    }
    rec.iRow = static_cast<int>(row);
    rec.iXStep = static_cast<int>(piece.xStep);
    rec.iX = Saturate(x);
    rec.iU = Saturate(u);
    rec.iV = Saturate(v);
    rec.iUStep = static_cast<int>(piece.uStep);
    rec.iVStep = static_cast<int>(piece.vStep);
    return true;
}
} // namespace

bool Vorb_RotBlitParam::RotBlitCalc(const Vorb_Bitmap* dst, unsigned srcW, unsigned srcH, unsigned srcX,
                                    unsigned srcY, float dstX, float dstY, float angle, unsigned flags,
                                    float scaleX, float scaleY, float pivotX, float pivotY,
                                    Vorb_RotBlitEdgeLeft* left, Vorb_RotBlitEdgeRight* right, int& leftCount,
                                    int& rightCount, int& endRow, int& vStep, int& uStep)
{
    // An empty rectangle has no shape; non-finite or out-of-range geometry cannot be walked in 16.16.
    if (dst == nullptr || srcW == 0 || srcH == 0 || !std::isfinite(dstX) || !std::isfinite(dstY) ||
        !std::isfinite(angle) || !std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(pivotX) ||
        !std::isfinite(pivotY) || std::fabs(scaleX) >= 32768.0f || std::fabs(scaleY) >= 32768.0f)
    {
        return false;
    }
    const int64_t sx = Trunc(scaleX * 65536.0f);
    const int64_t sy = Trunc(scaleY * 65536.0f);
    // Refuses zero, negative and very small scales. 0.01 becomes 655 and is refused, 0.0101
    // becomes 661 and passes. The limit also keeps du and dv below 100 source pixels per
    // destination pixel.
    if (sx < 656 || sy < 656)
    {
        return false;
    }
    // Scaled sizes and source corners must fit the 16.16 range.
    if (sx * srcW > kRange || sy * srcH > kRange || (int64_t(srcX) + srcW) * 65536 > kRange ||
        (int64_t(srcY) + srcH) * 65536 > kRange)
    {
        return false;
    }
    const bool bilinear = (flags & kBilinear) != 0;
    int64_t s = Trunc(std::sin(angle) * 65536.0f);
    int64_t c = Trunc(std::cos(angle) * 65536.0f);

    // Source units per destination pixel, the inverse of the scale: a scale of 2.0 gives 32768,
    // half a source pixel.
    float du = static_cast<float>(Trunc(65536.0f / (static_cast<float>(sx) / 65536.0f)));
    float dv = static_cast<float>(Trunc(65536.0f / (static_cast<float>(sy) / 65536.0f)));
    if (bilinear)
    {
        // Shrinks the step so that the walk spans srcW - 1 pixels instead of srcW. With srcW = 4,
        // qu is 49152 and a du of 65536 becomes 49152. The 32-bit product cannot wrap, because the
        // range check above holds srcW to 32767.
        const float qu = static_cast<float>(static_cast<uint32_t>(((srcW - 1) * 65536u)) / srcW);
        const float qv = static_cast<float>(static_cast<uint32_t>(((srcH - 1) * 65536u)) / srcH);
        du = static_cast<float>(Trunc((qu / 65536.0f) * du));
        dv = static_cast<float>(Trunc((qv / 65536.0f) * dv));
    }

    // Within a few 1e-5 rad of an axis the border slopes and row steps leave 32 bits: the shape is then
    // drawn as on the axis, which differs from the exact one by under a pixel.
    if (s != 0)
    {
        const float sf = static_cast<float>(s) / 65536.0f;
        const float inv = 65536.0f / sf;
        // At scale 1, s = 2 gives an inverse of exactly 2^31 and is flattened to 0, while s = 3
        // gives about 1.43e9 and is kept.
        if (!Fits32(static_cast<float>(c) / sf) || !Fits32(inv) ||
            !Fits32(static_cast<float>(Trunc(inv)) * (du / 65536.0f)))
        {
            s = 0;
        }
    }
    if (c != 0)
    {
        const float cf = static_cast<float>(c) / 65536.0f;
        const float inv = 65536.0f / cf;
        if (!Fits32(-static_cast<float>(s) / cf) || !Fits32(inv) ||
            !Fits32(static_cast<float>(Trunc(inv)) * (dv / 65536.0f)))
        {
            c = 0;
        }
    }
    const float sf = static_cast<float>(s);
    const float cf = static_cast<float>(c);
    // Along a side that follows a source row, x changes by c/s and u by du/s for each destination
    // row; along a source column, x changes by -s/c and v by dv/c. At 45 degrees and scale 1, cot
    // is 65536, ntan is -65536 and uRow is 92683. The fallback values for a zero sine or cosine
    // belong to horizontal sides, which MakeRecord drops.
    const int64_t cot = s != 0 ? Trunc(cf / (sf / 65536.0f)) : 0;
    const int64_t ntan = c != 0 ? Trunc(-sf / (cf / 65536.0f)) : 0;
    const int64_t uRow =
        s != 0 ? Trunc(static_cast<float>(Trunc(65536.0f / (sf / 65536.0f))) * (du / 65536.0f)) : 65536;
    const int64_t vRow =
        c != 0 ? Trunc(static_cast<float>(Trunc(65536.0f / (cf / 65536.0f))) * (dv / 65536.0f)) : 0;

    const float w = static_cast<float>(sx * int64_t(srcW)) / 65536.0f;
    const float h = static_cast<float>(sy * int64_t(srcH)) / 65536.0f;
    const int64_t wc = Trunc(w * cf);
    const int64_t ws = Trunc(w * sf);
    const int64_t hs = Trunc(h * -sf);
    const int64_t hc = Trunc(h * cf);

    if (std::fabs(dstX) >= 32768.0f || std::fabs(dstY) >= 32768.0f || std::fabs(pivotX) >= 32768.0f ||
        std::fabs(pivotY) >= 32768.0f)
    {
        return false;
    }
    const int64_t dx = Trunc(dstX * 65536.0f);
    const int64_t dy = Trunc(dstY * 65536.0f);
    const float px = static_cast<float>(Trunc(pivotX * 65536.0f));
    const float py = static_cast<float>(Trunc(pivotY * 65536.0f));
    // The pivot is a fraction of the scaled size, and that point lands on dstX, dstY. A 100x50
    // source at scale 1 and angle 0, placed at (200, 100) with pivot 0.5, 0.5, gets its first
    // corner at (150, 75).
    const int64_t x0 = dx - Trunc((static_cast<float>(wc) / 65536.0f) * px) -
                       Trunc((static_cast<float>(hs) / 65536.0f) * py);
    const int64_t y0 = dy - Trunc((static_cast<float>(ws) / 65536.0f) * px) -
                       Trunc((static_cast<float>(hc) / 65536.0f) * py);

    const Point p[4] = {{x0, y0}, {x0 + wc, y0 + ws}, {x0 + hs, y0 + hc}, {x0 + hs + wc, y0 + ws + hc}};
    for (const Point& corner : p)
    {
        // One corner out of range refuses the whole shape; it is not clipped to fit.
        if (corner.x < -kRange || corner.x > kRange || corner.y < -kRange || corner.y > kRange)
        {
            return false;
        }
    }
    const int64_t inset = bilinear ? 1 : 0;
    const int64_t uLeft = int64_t(srcX) * 65536;
    const int64_t vTop = int64_t(srcY) * 65536;
    // The final -1 keeps the far edge inside the last pixel: srcX = 0 and srcW = 64 give 4194303,
    // which is pixel 63. With bilinear the edge falls in pixel 62, leaving 63 as its neighbour.
    const int64_t uRight = (int64_t(srcX) + srcW - inset) * 65536 - 1;
    const int64_t vBottom = (int64_t(srcY) + srcH - inset) * 65536 - 1;
    const Point q[4] = {{uLeft, vTop}, {uRight, vTop}, {uLeft, vBottom}, {uRight, vBottom}};

    // Chains from the top corner to the bottom one, by the signs of the sine and cosine.
    struct Case
    {
        int leftChain[3];
        bool leftFirstIsColumn; // the first left piece runs down a source column (u constant)
        int rightChain[3];
        bool rightFirstNtan;
    };
    static const Case kCases[4] = {{{0, 2, 3}, true, {0, 1, 3}, false},  // s >= 0, c >= 0
                                   {{1, 0, 2}, false, {1, 3, 2}, true},  // s < 0, c >= 0
                                   {{2, 3, 1}, false, {2, 0, 1}, true},  // s >= 0, c < 0
                                   {{3, 1, 0}, true, {3, 2, 0}, false}}; // s < 0, c < 0
    // Uses the sine and cosine after flattening, the same values the corners were built from, so
    // the chosen top corner agrees with their positions.
    const Case& k = kCases[(s < 0 ? 1 : 0) + (c < 0 ? 2 : 0)];
    const int bottom = k.leftChain[2];

    const int64_t clipY1 = dst->GetCliprect().y1;
    const int64_t clipY2 = dst->GetCliprect().y2;
    const int64_t lastRow = p[bottom].y >> 16;
    if (lastRow < clipY1)
    {
        return false;
    }
    // Exclusive end: with clipY2 at 479 and a last row of 600, endRow is 480.
    endRow = static_cast<int>(lastRow < clipY2 + 1 ? lastRow : clipY2 + 1);
    // Source steps for one destination pixel to the right. At 90 degrees u stands still and v
    // falls by dv.
    uStep = static_cast<int>(Trunc((du / 65536.0f) * cf));
    vStep = static_cast<int>(Trunc((dv / 65536.0f) * -sf));

    const Piece column = {0, 0, ntan, 0, vRow};
    const Piece row = {0, 0, cot, uRow, 0};
    for (int i = 0; i < 2; ++i)
    {
        // The two pieces of a chain are always one column and one row side, so the flag for the
        // first settles both. The zero indices in the templates are replaced below.
        Piece piece = (i == 0) == k.leftFirstIsColumn ? column : row;
        piece.from = k.leftChain[i];
        piece.to = k.leftChain[i + 1];
        if (MakeRecord(dst, p, q, piece, left[leftCount]))
        {
            ++leftCount;
        }
    }
    for (int i = 0; i < 2; ++i)
    {
        Piece piece = {k.rightChain[i], k.rightChain[i + 1], ((i == 0) == k.rightFirstNtan) ? ntan : cot, 0,
                       0};
        // The right border only bounds the span, so its u and v are not kept and just the x fields
        // are copied out.
        Vorb_RotBlitEdgeLeft rec;
        if (MakeRecord(dst, p, q, piece, rec))
        {
            right[rightCount].iRow = rec.iRow;
            right[rightCount].iXStep = rec.iXStep;
            right[rightCount].iX = rec.iX;
            ++rightCount;
        }
    }
    // A span needs both borders. On false, one side's records and count may already have been
    // written.
    return leftCount != 0 && rightCount != 0;
}

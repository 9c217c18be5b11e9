/*
 * Turns a polygon outline into edge records that the anti-aliased fill steps with integer
 * additions. The outline is closed from its last vertex to its first, and two neighbours that
 * differ give one record directed downwards, hung on the list of its top row. A record carries the
 * columns crossed in that row, sample masks for both ends, and a scaled distance from pixel centre
 * to edge with its change per column and per row. Direction and distance together index the
 * coverage tables, so the scales here must match the fill's shifts.
 */
#include "graphics/polygons/Vorb_Polydraw_AA.h"

#include "graphics/polygons/Vorb_PolyMath.h"

#include <cmath>

namespace
{
const float kFixed26 = 67108864.0f;

// Direction class × 32 of a normal of length 1.25.
int DirectionIndex(float nx, float ny)
{
    const float ax = std::fabs(nx);
    const float ay = std::fabs(ny);
    int sector = 0;
    if (ax > ay)
    {
        sector |= 1;
    }
    // Edges run downwards, so nx is never positive and only the sign of ny needs a bit. A vertical
    // edge has the normal (-1.25, 0): sector 3, step 0, index 48 * 32 = 1536.
    if (ny >= 0.0f)
    {
        sector |= 2;
    }
    int step = Vorb_PolyTruncate((ax < ay ? ax : ay) * 16.0f);
    if (step > 15)
    {
        step = 15;
    }
    return (sector * 16 + step) * 32;
}

// Picks the mask by the sixteenth of its row in which y lies: 2.25 gives entry 4.
unsigned ClipmaskOf(float y)
{
    int k = Vorb_PolyTruncate(16.0f * (y - std::floor(y)));
    k = k < 0 ? 0 : (k > 15 ? 15 : k);
    return g_auiClipmasks[k];
}

int Column(float x, int clipX2)
{
    const int c = Vorb_PolyFloor(x);
    return c < 0 ? 0 : (c > clipX2 ? clipX2 : c);
}
} // namespace

bool SetupAAPolygon(int clipY2, int clipX2, Vorb_AAEdgeBucket* buckets, const Vorb_Coord2D* vertices,
                    unsigned stride, Vorb_AAEdgeBucket** rowLists, int& firstRow, unsigned count)
{
    firstRow = 0x7FFF;
    if (count == 0)
    {
        return false;
    }
    const float xLimit = static_cast<float>(clipX2) + 0.99f;
    const float xMax = static_cast<float>(clipX2) + 1.0f;
    const float yMax = static_cast<float>(clipY2) + 1.0f;
    float px;
    float py;
    Vorb_PolyReadVertex(vertices, stride, count - 1, px, py);
    if (px > xLimit)
    {
        px = xLimit;
    }
    unsigned made = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        float x;
        float y;
        Vorb_PolyReadVertex(vertices, stride, i, x, y);
        if (!Vorb_PolyIsFinite(x) || !Vorb_PolyIsFinite(y) || x < 0.0f || x > xMax || y < 0.0f || y > yMax)
        {
            return false;
        }
        if (x > xLimit)
        {
            x = xLimit;
        }
        if (x == px && y == py)
        {
            continue;
        }
        const bool previousOnTop = py < y;
        const float xt = previousOnTop ? px : x;
        const float yt = previousOnTop ? py : y;
        const float xb = previousOnTop ? x : px;
        const float yb = previousOnTop ? y : py;
        const float dx = xb - xt;
        const float dy = yb - yt;
        const float length = std::sqrt(dx * dx + dy * dy);
        float nx;
        float ny;
        if (0.8f * length != 0.0f)
        {
            nx = -dy / (0.8f * length);
            ny = dx / (0.8f * length);
        }
        else if (length != 0.0f)
        {
            nx = -dy / length;
            ny = dx / length;
        }
        else
        {
            // Distinct points can lie so close that the squares underflow to a zero length; a
            // fixed normal avoids dividing by it.
            nx = 0.0f;
            ny = 1.0f;
        }

        Vorb_AAEdgeBucket& e = buckets[made++];
        const int rowTop = Vorb_PolyFloor(yt);
        e.iLastRow = Vorb_PolyFloor(yb);
        e.fXEnd = xb;
        e.fxStepX = Vorb_PolyTruncate(nx * kFixed26);
        e.fxStepY = Vorb_PolyTruncate(ny * kFixed26);
        e.uiTopMask = ClipmaskOf(yt);
        // The complement within the 30 sample bits, so ends in the same sixteenth of one row leave
        // no common sample.
        e.uiBottomMask = ClipmaskOf(yb) ^ 0x3FFFFFFFu;
        e.fSlope = 0.0f;
        e.fXNext = xt;
        if (rowTop == e.iLastRow)
        {
            e.uiFlags = 3;
            e.iX0 = Column(xt < xb ? xt : xb, clipX2);
            e.iX1 = Column(xt < xb ? xb : xt, clipX2);
        }
        else
        {
            e.fSlope = dx / dy;
            // Where the edge leaves its first row: from y = 2.25, 0.75 of a row remains.
            e.fXNext = xt + e.fSlope * (1.0f - (yt - static_cast<float>(rowTop)));
            e.uiFlags = 1;
            if (e.fSlope > 0.0f)
            {
                e.iX0 = Column(xt, clipX2);
                e.iX1 = Column(e.fXNext, clipX2);
            }
            else
            {
                e.iX0 = Column(e.fXNext, clipX2);
                e.iX1 = Column(xt, clipX2);
            }
        }
        // The added 1 puts an edge through the pixel centre at offset 16 of 32. A crossed pixel's
        // centre is at most 0.7071 away, 0.884 after scaling by 1.25, so its offset stays within 0
        // to 31.
        e.fxDist = Vorb_PolyTruncate(((static_cast<float>(e.iX0) + 0.5f - xt) * nx +
                                      (static_cast<float>(rowTop) + 0.5f - yt) * ny + 1.0f) *
                                     kFixed26);
        e.iDirIndex = DirectionIndex(nx, ny);
        e.pNextActive = nullptr;
        e.pNextInRow = rowLists[rowTop];
        rowLists[rowTop] = &e;
        if (rowTop < firstRow)
        {
            firstRow = rowTop;
        }
        px = x;
        py = y;
    }
    return firstRow <= clipY2 && made >= 3;
}

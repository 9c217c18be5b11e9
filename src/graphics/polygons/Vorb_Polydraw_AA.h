#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/polygons/Vorb_AATables.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"
#include "graphics/polygons/Vorb_PolyPixels.h"
#include "graphics/polygons/Vorb_Polydraw_NoAA.h"
#include "zt/Zt_Memory.h"

#include <cstdint>

// Builds the edge records of an anti-aliased polygon and hangs each on the row list of its top row. A
// polygon with a vertex left of 0, above 0, right of clipX2 + 1 or below clipY2 + 1 is dropped as a whole,
// as is one with a non-finite vertex; x beyond clipX2 + 0.99 is pulled back to it. True when at least 3
// edges were made and one starts at or above clipY2. Edges made before a failure stay on their lists, whose
// rows run to clipY2 + 1 at most.
bool SetupAAPolygon(int clipY2, int clipX2, Vorb_AAEdgeBucket* buckets, const Vorb_Coord2D* vertices,
                    unsigned stride, Vorb_AAEdgeBucket** rowLists, int& firstRow, unsigned count);

// Anti-aliased fill on 30 samples per pixel, even-odd per sample. A pixel that one edge crosses takes its
// coverage from the edge's area table; where edges meet, their sample masks are combined. Pixels between
// edges are written as whole runs when the samples there are inside.
template <class Access> struct Vorb_Polydraw_AA
{
    typedef Vorb_PolyPixels<Access> Pixels;
    typedef typename Pixels::Colour_t Colour_t;

    static void Polygon(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                        Colour_t colour, unsigned char alpha)
    {
        if (vertices == nullptr || count == 0 || !Vorb_PolyIsDrawable(bitmap))
        {
            return;
        }
        const Vorb_Cliprect& clip = bitmap->GetCliprect();
        if (clip.x2 >= bitmap->GetWidth() || clip.y2 >= bitmap->GetHeight())
        {
            return;
        }
        // The edges are walked over the whole bitmap and the clip only limits what is written: a soft
        // edge then weighs each pixel the same under any clip, and a part redrawn meets the rest.
        const int clipX2 = static_cast<int>(bitmap->GetWidth()) - 1;
        const int clipY2 = static_cast<int>(bitmap->GetHeight()) - 1;
        const Window kWritten = {static_cast<int>(clip.x1), static_cast<int>(clip.x2)};
        const unsigned rows = bitmap->GetHeight() + 2;
        Vorb_AAEdgeBucket* buckets = Vorb_PolyGetAABucketBuffer(count);
        Vorb_AAEdgeBucket** rowLists = Vorb_PolyGetScanBuffer(rows);
        if (buckets == nullptr || rowLists == nullptr)
        {
            return;
        }
        int firstRow = 0;
        if (!SetupAAPolygon(clipY2, clipX2, buckets, static_cast<const Vorb_Coord2D*>(vertices), stride,
                            rowLists, firstRow, count))
        {
            Zt_Memset(rowLists, 0, rows * sizeof(Vorb_AAEdgeBucket*));
            return;
        }
        int y = firstRow;
        Vorb_AAEdgeBucket* active = nullptr;
        for (;;)
        {
            TakeRow(rowLists[y], active);
            rowLists[y] = nullptr;
            if (y < static_cast<int>(clip.y1))
            {
                StepRow(active);
            }
            else
            {
                WalkRow(Pixels::Row(bitmap, y), active, colour, alpha, kWritten);
            }
            Advance(active, y, clipX2);
            if (active == nullptr || y + 1 > static_cast<int>(clip.y2))
            {
                break;
            }
            Resort(active);
            ++y;
        }
        // Edges may still hang on the rows after the last one drawn (those starting at clipY2 + 1).
        for (int r = y + 1; r <= clipY2 + 1; ++r)
        {
            rowLists[r] = nullptr;
        }
    }

private:
    // The columns a row writes, first to last; none when first > last.
    struct Window
    {
        int m_iFirst;
        int m_iLast;
    };

    static const unsigned kFull = 0x3FFFFFFFu;
    static const unsigned kTopRow = 1;
    static const unsigned kBottomRow = 2;
    static const unsigned kMaskMode = 4;

    static int Wrap(int64_t v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

    static unsigned VerticalMask(const Vorb_AAEdgeBucket* e)
    {
        unsigned m = kFull;
        if ((e->uiFlags & kTopRow) != 0)
        {
            m &= e->uiTopMask;
        }
        if ((e->uiFlags & kBottomRow) != 0)
        {
            m &= e->uiBottomMask;
        }
        return m;
    }

    static unsigned ClippedMask(const Vorb_AAEdgeBucket* e, unsigned offset)
    {
        return g_auiEdgemasks[e->iDirIndex + offset] & VerticalMask(e);
    }

    static unsigned Offset(const Vorb_AAEdgeBucket* e)
    {
        return static_cast<unsigned>(e->fxDist >> 22) & 31u;
    }

    static unsigned Population(unsigned m)
    {
        unsigned n = 0;
        for (; m != 0; m &= m - 1)
        {
            ++n;
        }
        return n;
    }

    // Each edge goes after all active edges that start at or before its first column.
    static void TakeRow(Vorb_AAEdgeBucket* list, Vorb_AAEdgeBucket*& active)
    {
        for (Vorb_AAEdgeBucket* e = list; e != nullptr;)
        {
            Vorb_AAEdgeBucket* next = e->pNextInRow;
            Vorb_AAEdgeBucket** link = &active;
            while (*link != nullptr && (*link)->iX0 <= e->iX0)
            {
                link = &(*link)->pNextActive;
            }
            e->pNextActive = *link;
            *link = e;
            e = next;
        }
    }

    static void WalkRow(unsigned char* row, Vorb_AAEdgeBucket* e, Colour_t colour, unsigned alpha,
                        const Window& kWindow)
    {
        if (e == nullptr)
        {
            return;
        }
        int x = e->iX0;
        unsigned v = 0;
        for (;;)
        {
            Vorb_AAEdgeBucket* f = nullptr;
            for (Vorb_AAEdgeBucket* g = e->pNextActive; g != nullptr && g->iX0 <= x; g = g->pNextActive)
            {
                if (g->iX1 >= x)
                {
                    f = g;
                    break;
                }
            }
            const unsigned k = Offset(e);
            e->fxDist = Wrap(static_cast<int64_t>(e->fxDist) + e->fxStepX);
            unsigned o = x == e->iX1 ? v ^ VerticalMask(e) : v;
            unsigned c;
            if (f == nullptr)
            {
                if ((e->uiFlags & kMaskMode) != 0)
                {
                    c = g_aucPoplookup[Population(ClippedMask(e, k) ^ v)];
                }
                else if (v == 0)
                {
                    c = g_aucEdgeArea[e->iDirIndex + k];
                }
                else
                {
                    c = g_aucEdgeArea[e->iDirIndex + ((32 - k) & 31u)];
                }
            }
            else
            {
                unsigned m = ClippedMask(e, k);
                e->uiFlags |= kMaskMode;
                for (Vorb_AAEdgeBucket* g = e->pNextActive; g != nullptr && g->iX0 <= x; g = g->pNextActive)
                {
                    if (g->iX1 < x)
                    {
                        continue;
                    }
                    m ^= ClippedMask(g, Offset(g));
                    if (x == g->iX1)
                    {
                        o ^= VerticalMask(g);
                    }
                    g->fxDist = Wrap(static_cast<int64_t>(g->fxDist) + g->fxStepX);
                    g->uiFlags |= kMaskMode;
                }
                c = g_aucPoplookup[Population(m ^ v)];
            }
            if (alpha != 255)
            {
                c = (c * alpha) >> 8;
            }
            if (x >= kWindow.m_iFirst && x <= kWindow.m_iLast)
            {
                Pixels::Edge(row, x, colour, c);
            }
            while (x >= e->iX1)
            {
                e = e->pNextActive;
                if (e == nullptr)
                {
                    return;
                }
            }
            ++x;
            const int iRunFirst = x > kWindow.m_iFirst ? x : kWindow.m_iFirst;
            const int iRunLast = e->iX0 - 1 < kWindow.m_iLast ? e->iX0 - 1 : kWindow.m_iLast;
            if (iRunLast >= iRunFirst && o != 0)
            {
                if (alpha == 255 && !Pixels::kRunsBlend)
                {
                    Pixels::Fill(row, iRunFirst, iRunLast, colour);
                }
                else
                {
                    Pixels::Blend(row, iRunFirst, iRunLast, colour, alpha);
                }
            }
            if (e->iX0 > x)
            {
                x = e->iX0;
            }
            v = o;
        }
    }

    // What WalkRow leaves in the edges of a row that writes nothing: each edge stepped once per column it
    // crosses.
    static void StepRow(Vorb_AAEdgeBucket* e)
    {
        for (; e != nullptr; e = e->pNextActive)
        {
            e->fxDist = Wrap(static_cast<int64_t>(e->fxDist) +
                             static_cast<int64_t>(e->fxStepX) * (static_cast<int64_t>(e->iX1) - e->iX0 + 1));
        }
    }

    // Moves every edge on to row y + 1; columns are kept inside 0 .. clipX2 against rounding drift.
    static void Advance(Vorb_AAEdgeBucket*& active, int y, int clipX2)
    {
        Vorb_AAEdgeBucket** link = &active;
        while (*link != nullptr)
        {
            Vorb_AAEdgeBucket* e = *link;
            if (e->iLastRow == y)
            {
                *link = e->pNextActive;
                continue;
            }
            int first;
            int last;
            if (e->iLastRow == y + 1)
            {
                e->uiFlags = kBottomRow;
                const int end = ClampColumn(Vorb_PolyFloor(e->fXEnd), clipX2);
                if (e->fSlope > 0.0f)
                {
                    first = end < e->iX1 ? e->iX1 - 1 : e->iX1;
                    last = end;
                }
                else
                {
                    first = end;
                    last = e->iX0 < end ? e->iX0 + 1 : e->iX0;
                }
            }
            else
            {
                e->uiFlags = 0;
                e->fXNext += e->fSlope;
                const int end = ClampColumn(Vorb_PolyFloor(e->fXNext), clipX2);
                if (e->fSlope > 0.0f)
                {
                    first = e->iX1;
                    last = end;
                }
                else
                {
                    first = end;
                    last = e->iX0;
                }
            }
            e->fxDist = Wrap(static_cast<int64_t>(e->fxDist) + e->fxStepY -
                             static_cast<int64_t>(e->fxStepX) * (static_cast<int64_t>(e->iX1) + 1 - first));
            e->iX0 = first;
            e->iX1 = last;
            link = &e->pNextActive;
        }
    }

    static int ClampColumn(int x, int clipX2) { return x < 0 ? 0 : (x > clipX2 ? clipX2 : x); }

    // An edge that starts left of its predecessor goes after all edges, from the head, that start at or
    // before it.
    static void Resort(Vorb_AAEdgeBucket*& active)
    {
        Vorb_AAEdgeBucket* previous = active;
        while (previous != nullptr && previous->pNextActive != nullptr)
        {
            Vorb_AAEdgeBucket* e = previous->pNextActive;
            if (e->iX0 >= previous->iX0)
            {
                previous = e;
                continue;
            }
            previous->pNextActive = e->pNextActive;
            Vorb_AAEdgeBucket** link = &active;
            while ((*link)->iX0 <= e->iX0)
            {
                link = &(*link)->pNextActive;
            }
            e->pNextActive = *link;
            *link = e;
        }
    }
};

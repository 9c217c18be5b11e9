#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/polygons/Vorb_HSpanFill.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"
#include "graphics/polygons/Vorb_PolyMath.h"

#include <cmath>
#include <cstring>

// Reads the first two floats of vertex i of records stride bytes apart.
inline void Vorb_PolyReadVertex(const void* vertices, unsigned stride, unsigned i, float& x, float& y)
{
    float xy[2];
    std::memcpy(xy, static_cast<const unsigned char*>(vertices) + static_cast<size_t>(i) * stride, sizeof xy);
    x = xy[0];
    y = xy[1];
}

// True when every vertex has finite coordinates.
inline bool Vorb_PolyIsFiniteOutline(const void* vertices, unsigned count, unsigned stride)
{
    for (unsigned i = 0; i < count; ++i)
    {
        float x;
        float y;
        Vorb_PolyReadVertex(vertices, stride, i, x, y);
        if (!Vorb_PolyIsFinite(x) || !Vorb_PolyIsFinite(y))
        {
            return false;
        }
    }
    return true;
}

// Whether the polygon fills serve the bitmap: pixel memory, and rows and columns that fit 16 bits.
inline bool Vorb_PolyIsDrawable(const Vorb_Bitmap* bitmap)
{
    return bitmap != nullptr && bitmap->GetMemory() != nullptr && bitmap->GetWidth() != 0 &&
           bitmap->GetHeight() != 0 && bitmap->GetWidth() <= 32767 && bitmap->GetHeight() <= 32767;
}

// Plain scan-line fill, even-odd, sampling each row at its centre: x is biased by +0.1 and y by +0.5, so
// a pixel is filled when the left edge crosses its row before 0.9 of its width and the right edge at or
// after 0.4. Each row's crossings pair up 1st-2nd, 3rd-4th ...; spans under half a pixel are dropped.
template <class Access> struct Vorb_Polydraw_NoAA
{
    typedef typename Vorb_PolyPixels<Access>::Colour_t Colour_t;

    static void Polygon(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride,
                        Colour_t colour, unsigned char alpha)
    {
        Vorb_HSpanFill<Access> spans(bitmap, colour, alpha);
        Walk(bitmap, vertices, count, stride, spans);
    }

    // The edge table and row walk, shared by every scan-line fill of this format. The sink hears
    // Start(first row) once the buckets exist (false ends the walk before any row), Row(row) before the
    // spans of a row at or below row 0, Span(left, right) for each span with its float ends, and EndRow()
    // after every row visited.
    template <class Sink>
    static void Walk(Vorb_Bitmap* bitmap, const void* vertices, unsigned count, unsigned stride, Sink& sink)
    {
        if (vertices == nullptr || count == 0 || count == 0xFFFFFFFFu || !Vorb_PolyIsDrawable(bitmap) ||
            !Vorb_PolyIsFiniteOutline(vertices, count, stride))
        {
            return;
        }
        Vorb_PolyEdge* edges = Vorb_PolyGetEdgeBuffer(count + 1);
        if (edges == nullptr)
        {
            return;
        }
        const unsigned n = SetupEdges(edges, vertices, count, stride);
        if (n < 2)
        {
            return;
        }
        Vorb_PolyEdgeBucket* buckets = Vorb_PolyGetBucketBuffer(n);
        Vorb_PolyActiveEdge* actives = Vorb_PolyGetAETBuffer(n);
        if (buckets == nullptr || actives == nullptr)
        {
            return;
        }
        Vorb_PolyEdgeBucket* bucketList = MakeBuckets(edges, n, buckets);
        if (bucketList == nullptr || !sink.Start(bucketList->firstRow))
        {
            return;
        }
        Scan(bitmap, edges, n, bucketList, actives, sink);
    }

private:
    static unsigned SetupEdges(Vorb_PolyEdge* edges, const void* vertices, unsigned count, unsigned stride)
    {
        unsigned n = 0;
        float previousX;
        float previousY;
        Vorb_PolyReadVertex(vertices, stride, count - 1, previousX, previousY);
        for (unsigned i = 0; i < count; ++i)
        {
            float x;
            float y;
            Vorb_PolyReadVertex(vertices, stride, i, x, y);
            const float by0 = previousY + 0.5f;
            const float by1 = y + 0.5f;
            if (std::floor(by0) != std::floor(by1) && std::fabs(by1 - by0) > 0.01f)
            {
                Vorb_PolyEdge& e = edges[n++];
                const bool up = previousY > y;
                e.up = up ? 1 : 0;
                e.x0 = (up ? x : previousX) + 0.1f;
                e.y0 = up ? by1 : by0;
                e.x1 = (up ? previousX : x) + 0.1f;
                e.y1 = up ? by0 : by1;
                e.dx = e.x1 - e.x0;
                e.dy = e.y1 - e.y0;
                e.slope = e.dx / e.dy;
                e.yFirst = std::floor(e.y0) + 1.0f;
                e.x = ClampToEnd(e, e.x0 + e.slope * (e.yFirst - e.y0));
            }
            previousX = x;
            previousY = y;
        }
        return n;
    }

    // x limited so that it does not pass the edge's lower end.
    static float ClampToEnd(const Vorb_PolyEdge& e, float x)
    {
        if (e.dx < 0.0f)
        {
            return x < e.x1 ? e.x1 : x;
        }
        return x > e.x1 ? e.x1 : x;
    }

    // One bucket per local top vertex, sorted by first row, a new bucket before older ones of its row.
    static Vorb_PolyEdgeBucket* MakeBuckets(Vorb_PolyEdge* edges, unsigned n, Vorb_PolyEdgeBucket* buckets)
    {
        Vorb_PolyEdgeBucket* head = nullptr;
        unsigned used = 0;
        for (unsigned k = 1; k <= n; ++k)
        {
            Vorb_PolyEdge* a = &edges[k - 1];
            Vorb_PolyEdge* b = &edges[k == n ? 0 : k];
            if (a->up != 1 || b->up != 0)
            {
                continue;
            }
            Vorb_PolyEdgeBucket* bucket = &buckets[used++];
            bucket->firstRow = Vorb_PolyTruncate(b->y0);
            bucket->arriving = a;
            bucket->leaving = b;
            Vorb_PolyEdgeBucket** link = &head;
            while (*link != nullptr && (*link)->firstRow < bucket->firstRow)
            {
                link = &(*link)->next;
            }
            bucket->next = *link;
            *link = bucket;
        }
        return head;
    }

    // Both chains join at the end; the next row's sort puts them in place.
    static void Activate(const Vorb_PolyEdgeBucket* bucket, Vorb_PolyActiveEdge* actives, unsigned& count)
    {
        actives[count++] = {bucket->arriving, 0.0f, Vorb_PolyTruncate(bucket->arriving->y1)};
        actives[count++] = {bucket->leaving, 0.0f, Vorb_PolyTruncate(bucket->leaving->y1)};
    }

    template <class Sink>
    static void Scan(const Vorb_Bitmap* bitmap, Vorb_PolyEdge* edges, unsigned n,
                     const Vorb_PolyEdgeBucket* buckets, Vorb_PolyActiveEdge* actives, Sink& sink)
    {
        const int height = static_cast<int>(bitmap->GetHeight());
        unsigned active = 0;
        int m = buckets->firstRow;
        // Rows below the bitmap are never drawn, so the scan ends there at the latest.
        while (m < height)
        {
            while (buckets != nullptr && buckets->firstRow <= m)
            {
                Activate(buckets, actives, active);
                buckets = buckets->next;
            }
            if (active == 0)
            {
                return;
            }
            active = AdvanceRow(edges, n, actives, active, m);
            if (active == 0)
            {
                return;
            }
            if (m >= 0)
            {
                sink.Row(m);
                for (unsigned i = 0; i + 1 < active; i += 2)
                {
                    const float left = actives[i].x;
                    const float right = actives[i + 1].x - 0.5f;
                    if (right > left)
                    {
                        sink.Span(left, right);
                    }
                }
            }
            sink.EndRow();
            if (m == 0x7FFFFFFF)
            {
                return;
            }
            ++m;
        }
    }

    // Finds every chain's crossing of row m, follows chains to their next edge, drops those that end at a
    // local bottom and sorts the chains by the crossing (they are nearly in order already). Returns the
    // chains kept.
    static unsigned AdvanceRow(Vorb_PolyEdge* edges, unsigned n, Vorb_PolyActiveEdge* actives, unsigned count,
                               int m)
    {
        unsigned kept = 0;
        for (unsigned i = 0; i < count; ++i)
        {
            Vorb_PolyActiveEdge entry = actives[i];
            if (entry.endRow <= m)
            {
                const unsigned index = static_cast<unsigned>(entry.edge - edges);
                Vorb_PolyEdge* next;
                if (entry.edge->up == 1)
                {
                    next = &edges[index == 0 ? n - 1 : index - 1];
                }
                else
                {
                    next = &edges[index + 1 == n ? 0 : index + 1];
                }
                if (next->up != entry.edge->up)
                {
                    continue;
                }
                entry.edge = next;
                entry.endRow = Vorb_PolyTruncate(next->y1);
            }
            Vorb_PolyEdge* e = entry.edge;
            entry.x = ClampToEnd(*e, e->x);
            e->x += e->slope;
            unsigned at = kept++;
            while (at > 0 && actives[at - 1].x > entry.x)
            {
                actives[at] = actives[at - 1];
                --at;
            }
            actives[at] = entry;
        }
        return kept;
    }
};

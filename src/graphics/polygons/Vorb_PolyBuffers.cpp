/*
 * Holds the scratch arrays of the polygon fills as pairs of a pointer and a capacity in entries.
 * Vorb_InitPolyDraw gives them a first size, and the getters pass a requested count to GrowBuffer,
 * which returns the present block if it is big enough and otherwise replaces it. A pointer from a
 * getter therefore stays good only until a larger request for the same buffer or until
 * Vorb_ExitPolyDraw. The pairs are shared by all callers without a lock.
 */
#include "graphics/polygons/Vorb_PolyBuffers.h"

#include "graphics/polygons/Vorb_AATables.h"
#include "zt/Zt_Memory.h"

#include <cstddef>
#include <cstdint>

namespace
{
const unsigned kFirstCapacity = 16;
const unsigned kFirstScanCapacity = 256;

Vorb_PolyEdge* g_pkEdges = nullptr;
unsigned g_pkEdges_count = 0;
Vorb_PolyEdgeBucket* g_pkBuckets = nullptr;
unsigned g_pkBuckets_count = 0;
Vorb_PolyActiveEdge* g_pkAEs = nullptr;
unsigned g_pkAEs_count = 0;
Vorb_AAEdgeBucket* g_pkAABuckets = nullptr;
unsigned g_pkAABuckets_count = 0;
Vorb_AAEdgeBucket** g_pkScans = nullptr;
unsigned g_pkScans_count = 0;
Vorb_Vector2* g_pkClipped1 = nullptr;
unsigned g_pkClipped1_count = 0;
Vorb_Vector2* g_pkClipped2 = nullptr;
unsigned g_pkClipped2_count = 0;

// Takes exactly count entries with no headroom: from a capacity of 16, requests for 20 and then 21
// allocate twice, while a later 18 returns the block of 21 unchanged.
template <class T> T* GrowBuffer(T*& buffer, unsigned& capacity, unsigned count, bool cleared = false)
{
    if (capacity >= count)
    {
        return buffer;
    }
    // Multiplied in 64 bits because a 32-bit size_t could wrap: 0x20000000 entries of 8 bytes
    // would come out as 0 bytes.
    if (static_cast<uint64_t>(count) * sizeof(T) > SIZE_MAX)
    {
        return nullptr;
    }
    // The new block is taken before the old one goes, so a failure leaves a usable buffer behind.
    T* grown = static_cast<T*>(Zt_Malloc(static_cast<size_t>(count) * sizeof(T)));
    if (grown == nullptr)
    {
        return nullptr;
    }
    // Clearing happens on growth alone. A request that already fits returns whatever the last use
    // left, so code that relies on null row heads has to restore them itself.
    if (cleared)
    {
        Zt_Memset(grown, 0, static_cast<size_t>(count) * sizeof(T));
    }
    Zt_Free(buffer);
    buffer = grown;
    capacity = count;
    return buffer;
}

// Pointer and capacity are reset together; a capacity left behind would make GrowBuffer return the
// null pointer as big enough.
template <class T> void FreeBuffer(T*& buffer, unsigned& capacity)
{
    Zt_Free(buffer);
    buffer = nullptr;
    capacity = 0;
}
} // namespace

// Results are not checked here: a buffer that could not be had keeps capacity 0, so its getter
// tries again on the first non-zero request.
void Vorb_InitPolyDraw()
{
    GrowBuffer(g_pkEdges, g_pkEdges_count, kFirstCapacity);
    GrowBuffer(g_pkBuckets, g_pkBuckets_count, kFirstCapacity);
    GrowBuffer(g_pkAEs, g_pkAEs_count, kFirstCapacity);
    GrowBuffer(g_pkAABuckets, g_pkAABuckets_count, kFirstCapacity);
    GrowBuffer(g_pkScans, g_pkScans_count, kFirstScanCapacity, true);
    GrowBuffer(g_pkClipped1, g_pkClipped1_count, kFirstCapacity);
    GrowBuffer(g_pkClipped2, g_pkClipped2_count, kFirstCapacity);
    InitAAPolydraw();
}

void Vorb_ExitPolyDraw()
{
    FreeBuffer(g_pkEdges, g_pkEdges_count);
    FreeBuffer(g_pkBuckets, g_pkBuckets_count);
    FreeBuffer(g_pkAEs, g_pkAEs_count);
    FreeBuffer(g_pkAABuckets, g_pkAABuckets_count);
    FreeBuffer(g_pkScans, g_pkScans_count);
    FreeBuffer(g_pkClipped1, g_pkClipped1_count);
    FreeBuffer(g_pkClipped2, g_pkClipped2_count);
}

Vorb_PolyEdge* Vorb_PolyGetEdgeBuffer(unsigned count)
{
    return GrowBuffer(g_pkEdges, g_pkEdges_count, count);
}

Vorb_PolyEdgeBucket* Vorb_PolyGetBucketBuffer(unsigned count)
{
    return GrowBuffer(g_pkBuckets, g_pkBuckets_count, count);
}

Vorb_PolyActiveEdge* Vorb_PolyGetAETBuffer(unsigned count)
{
    return GrowBuffer(g_pkAEs, g_pkAEs_count, count);
}

Vorb_AAEdgeBucket* Vorb_PolyGetAABucketBuffer(unsigned count)
{
    return GrowBuffer(g_pkAABuckets, g_pkAABuckets_count, count);
}

Vorb_AAEdgeBucket** Vorb_PolyGetScanBuffer(unsigned count)
{
    return GrowBuffer(g_pkScans, g_pkScans_count, count, true);
}

Vorb_Vector2* Vorb_PolyGetClippedBuffer1(unsigned count)
{
    return GrowBuffer(g_pkClipped1, g_pkClipped1_count, count);
}

Vorb_Vector2* Vorb_PolyGetClippedBuffer2(unsigned count)
{
    return GrowBuffer(g_pkClipped2, g_pkClipped2_count, count);
}

unsigned Vorb_PolyGetEdgeBufferCapacity()
{
    return g_pkEdges_count;
}

unsigned Vorb_PolyGetBucketBufferCapacity()
{
    return g_pkBuckets_count;
}

unsigned Vorb_PolyGetAETBufferCapacity()
{
    return g_pkAEs_count;
}

unsigned Vorb_PolyGetAABucketBufferCapacity()
{
    return g_pkAABuckets_count;
}

unsigned Vorb_PolyGetScanBufferCapacity()
{
    return g_pkScans_count;
}

unsigned Vorb_PolyGetClippedBuffer1Capacity()
{
    return g_pkClipped1_count;
}

unsigned Vorb_PolyGetClippedBuffer2Capacity()
{
    return g_pkClipped2_count;
}

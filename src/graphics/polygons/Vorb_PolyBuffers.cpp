#include "graphics/polygons/Vorb_PolyBuffers.h"

#include "zt/Zt_Memory.h"

#include <cstddef>

namespace
{
const unsigned kFirstCapacity = 16;

Vorb_Vector2* g_pkClipped1 = nullptr;
unsigned g_pkClipped1_count = 0;
Vorb_Vector2* g_pkClipped2 = nullptr;
unsigned g_pkClipped2_count = 0;

template <class T> T* GrowBuffer(T*& buffer, unsigned& capacity, unsigned count)
{
    if (capacity >= count && buffer != nullptr)
    {
        return buffer;
    }
    T* grown = static_cast<T*>(Zt_Malloc(static_cast<size_t>(count) * sizeof(T)));
    if (grown == nullptr)
    {
        return nullptr;
    }
    Zt_Free(buffer);
    buffer = grown;
    capacity = count;
    return buffer;
}

template <class T> void FreeBuffer(T*& buffer, unsigned& capacity)
{
    Zt_Free(buffer);
    buffer = nullptr;
    capacity = 0;
}
} // namespace

void Vorb_InitPolyDraw()
{
    GrowBuffer(g_pkClipped1, g_pkClipped1_count, kFirstCapacity);
    GrowBuffer(g_pkClipped2, g_pkClipped2_count, kFirstCapacity);
}

void Vorb_ExitPolyDraw()
{
    FreeBuffer(g_pkClipped1, g_pkClipped1_count);
    FreeBuffer(g_pkClipped2, g_pkClipped2_count);
}

Vorb_Vector2* Vorb_PolyGetClippedBuffer1(unsigned count)
{
    return GrowBuffer(g_pkClipped1, g_pkClipped1_count, count);
}

Vorb_Vector2* Vorb_PolyGetClippedBuffer2(unsigned count)
{
    return GrowBuffer(g_pkClipped2, g_pkClipped2_count, count);
}

unsigned Vorb_PolyGetClippedBuffer1Capacity()
{
    return g_pkClipped1_count;
}

unsigned Vorb_PolyGetClippedBuffer2Capacity()
{
    return g_pkClipped2_count;
}

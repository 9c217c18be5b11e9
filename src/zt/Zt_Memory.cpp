#include "zt/Zt_Memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace
{
// Constant-initialised, so they are valid before any static constructor allocates.
std::atomic<unsigned long long> s_tUsedMemory{0};
std::atomic<unsigned long long> s_tUsedMemoryMax{0};
std::atomic<unsigned long long> s_tUsedMemoryLargestBlock{0};
std::atomic<unsigned long long> s_tNumAllocs{0};
std::atomic<unsigned long long> s_tAvailableBytes{0};

// Each counter is exact on its own; no ordering between them is promised, so
// relaxed operations keep the allocation path cheap.
inline void RaiseTo(std::atomic<unsigned long long>& target, unsigned long long value)
{
    unsigned long long current = target.load(std::memory_order_relaxed);
    while (value > current && !target.compare_exchange_weak(current, value, std::memory_order_relaxed,
                                                            std::memory_order_relaxed))
    {
    }
}

inline void AddUsed(unsigned long long bytes)
{
    unsigned long long const used = s_tUsedMemory.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    RaiseTo(s_tUsedMemoryMax, used);
}

inline void CountAllocation(void* p, size_t requested)
{
    AddUsed(malloc_usable_size(p));
    RaiseTo(s_tUsedMemoryLargestBlock, requested);
    s_tNumAllocs.fetch_add(1, std::memory_order_relaxed);
}

void* AlignedMalloc(size_t size, std::align_val_t alignment)
{
    size_t align = static_cast<size_t>(alignment);
    if (align < sizeof(void*))
    {
        align = sizeof(void*);
    }
    void* p = nullptr;
    if (posix_memalign(&p, align, size) != 0)
    {
        return nullptr;
    }
    CountAllocation(p, size);
    return p;
}
} // namespace

extern "C"
{
    void* Zt_Malloc(size_t size)
    {
        void* p = malloc(size);
        if (p)
        {
            CountAllocation(p, size);
        }
        return p;
    }

    void Zt_Free(void* p)
    {
        if (!p)
        {
            return;
        }
        s_tUsedMemory.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        free(p);
        s_tNumAllocs.fetch_sub(1, std::memory_order_relaxed);
    }

    void* Zt_Realloc(void* p, size_t size)
    {
        if (!p)
        {
            return Zt_Malloc(size);
        }
        if (size == 0)
        {
            // The C library may free the block and return null for size 0, which
            // would look like a failure; hand out a fresh empty block instead.
            void* fresh = Zt_Malloc(0);
            if (!fresh)
            {
                return nullptr;
            }
            Zt_Free(p);
            return fresh;
        }
        size_t const oldSize = malloc_usable_size(p);
        void* q = realloc(p, size);
        if (!q)
        {
            // The old block stays valid and counted.
            return nullptr;
        }
        size_t const newSize = malloc_usable_size(q);
        if (newSize >= oldSize)
        {
            AddUsed(newSize - oldSize);
        }
        else
        {
            s_tUsedMemory.fetch_sub(oldSize - newSize, std::memory_order_relaxed);
        }
        RaiseTo(s_tUsedMemoryLargestBlock, size);
        return q;
    }

    void* Zt_Calloc(size_t count, size_t size)
    {
        size_t total = 0;
        if (__builtin_mul_overflow(count, size, &total))
        {
            return nullptr;
        }
        void* p = Zt_Malloc(total);
        if (p)
        {
            memset(p, 0, total);
        }
        return p;
    }

    void* Zt_Memcpy(void* dst, void const* src, size_t n)
    {
        return memcpy(dst, src, n);
    }

    void* Zt_Memmove(void* dst, void const* src, size_t n)
    {
        return memmove(dst, src, n);
    }

    void* Zt_Memset(void* p, int value, size_t n)
    {
        return memset(p, value, n);
    }

    unsigned long long Zt_GetUsedMemory()
    {
        return s_tUsedMemory.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetUsedMemoryMax()
    {
        return s_tUsedMemoryMax.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetUsedMemoryLargestBlock()
    {
        return s_tUsedMemoryLargestBlock.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetNumAllocs()
    {
        return s_tNumAllocs.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetAvailableMemory()
    {
        return s_tAvailableBytes.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetFreeMemory()
    {
        return s_tAvailableBytes.load(std::memory_order_relaxed) -
               s_tUsedMemory.load(std::memory_order_relaxed);
    }

    void Zt_SetAvailableMemory(unsigned long long const& amount)
    {
        s_tAvailableBytes.store(amount, std::memory_order_relaxed);
    }

    void Zt_ClearUsedMemoryMax()
    {
        s_tUsedMemoryMax.store(0, std::memory_order_relaxed);
    }

    void Zt_ClearUsedMemoryLargestBlock()
    {
        s_tUsedMemoryLargestBlock.store(0, std::memory_order_relaxed);
    }
}

// The replacement allocation operators live in this translation unit on purpose:
// a replacement alone in its own object file of a static library would never be
// linked in. They return null on exhaustion instead of throwing (the whole
// program is built with -fcheck-new).

void* operator new(std::size_t size)
{
    return Zt_Malloc(size);
}

void* operator new[](std::size_t size)
{
    return Zt_Malloc(size);
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return Zt_Malloc(size);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return Zt_Malloc(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AlignedMalloc(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AlignedMalloc(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept
{
    return AlignedMalloc(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept
{
    return AlignedMalloc(size, alignment);
}

void operator delete(void* p) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p) noexcept
{
    Zt_Free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Zt_Free(p);
}

void operator delete(void* p, std::nothrow_t const&) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p, std::nothrow_t const&) noexcept
{
    Zt_Free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    Zt_Free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Zt_Free(p);
}

void operator delete(void* p, std::align_val_t, std::nothrow_t const&) noexcept
{
    Zt_Free(p);
}

void operator delete[](void* p, std::align_val_t, std::nothrow_t const&) noexcept
{
    Zt_Free(p);
}

#include "zt/Zt_Memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace
{
// Bytes in use and live blocks are counted per thread: a thread's record has
// that thread as its only writer, so an update needs no locked instruction and
// none can be lost; readers add the records up. A record outlives its thread
// and is handed to a later thread, so blocks freed by another thread than the
// one that allocated them still balance out (a record may go below zero; the
// sums wrap back).
struct alignas(64) ThreadRecord
{
    std::atomic<unsigned long long> m_tUsed{0};
    std::atomic<unsigned long long> m_tNumAllocs{0};
    // The part of m_tUsed already added to s_tUsedSettled.
    std::atomic<unsigned long long> m_tSettled{0};
    std::atomic<bool> m_bOwned{false};
};

// Far more threads than the program runs; any beyond share one record.
constexpr unsigned int cuiMaxRecords = 64;

// All of these are constant-initialised, so they work before any static
// constructor allocates.
ThreadRecord s_akRecords[cuiMaxRecords];
std::atomic<unsigned int> s_uiRecordsInUse{0};
// For threads that cannot get a record of their own (all taken, or already past
// their exit clean-up); shared, so it is updated with locked operations.
ThreadRecord s_kSharedRecord;
std::atomic<unsigned long long> s_tUsedMemoryMax{0};
std::atomic<unsigned long long> s_tUsedMemoryLargestBlock{0};
std::atomic<unsigned long long> s_tAvailableBytes{0};

// The peak needs the total at the moment of each allocation, and adding up the
// records every time would cost more than the allocation. So each thread moves
// its changes into this shared total once they reach cuiSettleBytes either way,
// and estimates the total as the shared total, plus its own unsettled part,
// plus the other threads' unsettled parts as they were when it last added up
// the records. Only when the estimate passes the peak are the records added up
// again. The estimate is exact while the other threads' unsettled parts stay as
// they were (always, while one thread allocates), so a peak can be missed only
// by what the others changed since, less than cuiSettleBytes each.
std::atomic<unsigned long long> s_tUsedSettled{0};
constexpr long long cuiSettleBytes = 65536;
thread_local unsigned long long t_tOthersUnsettled = 0;

thread_local ThreadRecord* t_pRecord = nullptr;
thread_local bool t_bRecordReleased = false;

// Hands the thread's record back when the thread ends.
struct RecordReleaser
{
    void Arm() {}
    ~RecordReleaser()
    {
        ThreadRecord* record = t_pRecord;
        t_pRecord = &s_kSharedRecord;
        t_bRecordReleased = true;
        if (record && record != &s_kSharedRecord)
        {
            unsigned long long const used = record->m_tUsed.load(std::memory_order_relaxed);
            s_tUsedSettled.fetch_add(used - record->m_tSettled.load(std::memory_order_relaxed),
                                     std::memory_order_relaxed);
            record->m_tSettled.store(used, std::memory_order_relaxed);
            // Release: the next owner continues from these counts.
            record->m_bOwned.store(false, std::memory_order_release);
        }
    }
};
thread_local RecordReleaser t_kReleaser;

__attribute__((noinline)) ThreadRecord* AcquireRecord()
{
    if (t_bRecordReleased)
    {
        return &s_kSharedRecord;
    }
    for (;;)
    {
        unsigned int inUse = s_uiRecordsInUse.load(std::memory_order_acquire);
        for (unsigned int i = 0; i < inUse; ++i)
        {
            bool expected = false;
            if (!s_akRecords[i].m_bOwned.load(std::memory_order_relaxed) &&
                s_akRecords[i].m_bOwned.compare_exchange_strong(expected, true, std::memory_order_acquire,
                                                                std::memory_order_relaxed))
            {
                t_pRecord = &s_akRecords[i];
                t_kReleaser.Arm();
                return t_pRecord;
            }
        }
        if (inUse >= cuiMaxRecords)
        {
            t_pRecord = &s_kSharedRecord;
            return t_pRecord;
        }
        // Open one more record to the scan; whoever claims it first gets it.
        s_uiRecordsInUse.compare_exchange_weak(inUse, inUse + 1, std::memory_order_acq_rel,
                                               std::memory_order_relaxed);
    }
}

inline ThreadRecord* CurrentRecord()
{
    ThreadRecord* record = t_pRecord;
    if (__builtin_expect(record == nullptr, 0))
    {
        record = AcquireRecord();
    }
    return record;
}

// Adds (wrapping) to a counter of the given record.
inline void AddTo(ThreadRecord* record, std::atomic<unsigned long long> ThreadRecord::*counter,
                  unsigned long long delta)
{
    std::atomic<unsigned long long>& value = record->*counter;
    if (record == &s_kSharedRecord)
    {
        value.fetch_add(delta, std::memory_order_relaxed);
    }
    else
    {
        value.store(value.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }
}

unsigned long long SumOf(std::atomic<unsigned long long> ThreadRecord::*counter)
{
    unsigned long long total = (s_kSharedRecord.*counter).load(std::memory_order_relaxed);
    unsigned int const inUse = s_uiRecordsInUse.load(std::memory_order_acquire);
    for (unsigned int i = 0; i < inUse; ++i)
    {
        total += (s_akRecords[i].*counter).load(std::memory_order_relaxed);
    }
    return total;
}

inline void RaiseTo(std::atomic<unsigned long long>& target, unsigned long long value)
{
    unsigned long long current = target.load(std::memory_order_relaxed);
    while (value > current && !target.compare_exchange_weak(current, value, std::memory_order_relaxed,
                                                            std::memory_order_relaxed))
    {
    }
}

// delta wraps: a decrease is passed as its two's complement.
inline void ChangeUsed(ThreadRecord* record, unsigned long long delta, bool growing)
{
    AddTo(record, &ThreadRecord::m_tUsed, delta);
    unsigned long long total;
    if (record == &s_kSharedRecord)
    {
        total = s_tUsedSettled.fetch_add(delta, std::memory_order_relaxed) + delta;
    }
    else
    {
        unsigned long long const used = record->m_tUsed.load(std::memory_order_relaxed);
        unsigned long long const unsettled = used - record->m_tSettled.load(std::memory_order_relaxed);
        long long const signedUnsettled = static_cast<long long>(unsettled);
        if (signedUnsettled >= cuiSettleBytes || signedUnsettled <= -cuiSettleBytes)
        {
            total = s_tUsedSettled.fetch_add(unsettled, std::memory_order_relaxed) + unsettled;
            record->m_tSettled.store(used, std::memory_order_relaxed);
        }
        else
        {
            total = s_tUsedSettled.load(std::memory_order_relaxed) + unsettled;
        }
    }
    // Past the peak as far as this thread can tell: only then is the exact sum
    // worth its cost (it is what the peak becomes).
    if (growing && total + t_tOthersUnsettled > s_tUsedMemoryMax.load(std::memory_order_relaxed))
    {
        unsigned long long const exact = SumOf(&ThreadRecord::m_tUsed);
        t_tOthersUnsettled = exact - total;
        RaiseTo(s_tUsedMemoryMax, exact);
    }
}

inline void CountAllocation(void* p, size_t requested)
{
    ThreadRecord* record = CurrentRecord();
    ChangeUsed(record, malloc_usable_size(p), true);
    AddTo(record, &ThreadRecord::m_tNumAllocs, 1);
    RaiseTo(s_tUsedMemoryLargestBlock, requested);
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
        ThreadRecord* record = CurrentRecord();
        ChangeUsed(record, 0ull - malloc_usable_size(p), false);
        AddTo(record, &ThreadRecord::m_tNumAllocs, 0ull - 1);
        free(p);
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
        ThreadRecord* record = CurrentRecord();
        if (newSize >= oldSize)
        {
            ChangeUsed(record, newSize - oldSize, true);
        }
        else
        {
            ChangeUsed(record, 0ull - (oldSize - newSize), false);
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
        return SumOf(&ThreadRecord::m_tUsed);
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
        return SumOf(&ThreadRecord::m_tNumAllocs);
    }

    unsigned long long Zt_GetAvailableMemory()
    {
        return s_tAvailableBytes.load(std::memory_order_relaxed);
    }

    unsigned long long Zt_GetFreeMemory()
    {
        return s_tAvailableBytes.load(std::memory_order_relaxed) - SumOf(&ThreadRecord::m_tUsed);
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

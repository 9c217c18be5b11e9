#include "zt/Zt_Memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    constexpr explicit ThreadRecord(bool notOwn = false) : m_bNotOwn(notOwn) {}

    std::atomic<unsigned long long> m_tUsed{0};
    std::atomic<unsigned long long> m_tNumAllocs{0};
    std::atomic<bool> m_bOwned{false};
    // Updates through a record that is not the thread's own take the slow path,
    // so the fast path checks one flag.
    bool const m_bNotOwn;
};

// Far more threads than the program runs; any beyond share one record.
constexpr unsigned int cuiMaxRecords = 64;

// All of these are constant-initialised, so they work before any static
// constructor allocates.
ThreadRecord s_akRecords[cuiMaxRecords];
std::atomic<unsigned int> s_uiRecordsInUse{0};
// For threads that cannot get a record of their own (all taken, or already past
// their exit clean-up); shared, so it is updated with locked operations.
ThreadRecord s_kSharedRecord{true};
// Where a thread starts: its first update acquires a record. Never counted in.
ThreadRecord s_kNoRecordYet{true};
std::atomic<unsigned long long> s_tUsedMemoryMax{0};
std::atomic<unsigned long long> s_tUsedMemoryLargestBlock{0};
std::atomic<unsigned long long> s_tAvailableBytes{0};
// Bumped by every clear of the peak, so that each thread measures again at its
// next allocation.
std::atomic<unsigned int> s_uiPeakClears{0};

// The peak needs the total at each allocation, and adding up the records every
// time would cost more than the allocation. So a thread adds them up only when
// its own count has grown past what the total could take before reaching the
// peak (as the total was when it last added up), or has moved cuiResyncBytes
// either way since. With one allocating thread the peak is exact; with more, a
// peak can be missed by what the other threads changed since, less than twice
// cuiResyncBytes each.
constexpr long long cuiResyncBytes = 32768;
// The thread's own count when it last added up, and how far it may grow from there.
thread_local unsigned long long t_tBase = 0;
thread_local long long t_tLimit = 0;
thread_local unsigned int t_uiPeakClears = 0;

thread_local ThreadRecord* t_pRecord = &s_kNoRecordYet;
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
        if (!record->m_bNotOwn)
        {
            // Release: the next owner continues from these counts.
            record->m_bOwned.store(false, std::memory_order_release);
        }
    }
};
thread_local RecordReleaser t_kReleaser;

ThreadRecord* AcquireRecord()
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

// Adds up the records, raises the peak and sets how far the thread's own
// count may move before the next time.
void Resync(unsigned long long ownUsed)
{
    // Read before adding up: a clear in between makes the next allocation
    // measure again.
    t_uiPeakClears = s_uiPeakClears.load(std::memory_order_acquire);
    unsigned long long const exact = SumOf(&ThreadRecord::m_tUsed);
    RaiseTo(s_tUsedMemoryMax, exact);
    // A clear since the raise wraps this around; the changed clear count makes
    // the next allocation measure again anyway.
    unsigned long long const room = s_tUsedMemoryMax.load(std::memory_order_relaxed) - exact;
    t_tLimit = room < static_cast<unsigned long long>(cuiResyncBytes) ? static_cast<long long>(room)
                                                                      : cuiResyncBytes;
    t_tBase = ownUsed;
}

// Counts through a record that is not the thread's own yet, or never will be.
// Threads on the shared record are rare, so they simply measure the peak at
// every allocation.
__attribute__((noinline)) void CountSlow(unsigned long long bytes, bool growing, unsigned long long allocs)
{
    ThreadRecord* record = t_pRecord;
    if (record == &s_kNoRecordYet)
    {
        record = AcquireRecord();
    }
    unsigned long long const delta = growing ? bytes : 0ull - bytes;
    if (record->m_bNotOwn)
    {
        record->m_tNumAllocs.fetch_add(allocs, std::memory_order_relaxed);
        record->m_tUsed.fetch_add(delta, std::memory_order_relaxed);
        if (growing)
        {
            RaiseTo(s_tUsedMemoryMax, SumOf(&ThreadRecord::m_tUsed));
        }
        return;
    }
    record->m_tNumAllocs.store(record->m_tNumAllocs.load(std::memory_order_relaxed) + allocs,
                               std::memory_order_relaxed);
    unsigned long long const used = record->m_tUsed.load(std::memory_order_relaxed) + delta;
    record->m_tUsed.store(used, std::memory_order_relaxed);
    Resync(used);
}

// allocs is +1, -1 (wrapping) or 0; growing tells which way bytes goes.
inline __attribute__((always_inline)) void CountChange(unsigned long long bytes, bool growing,
                                                       unsigned long long allocs)
{
    ThreadRecord* record = t_pRecord;
    if (__builtin_expect(record->m_bNotOwn, 0))
    {
        CountSlow(bytes, growing, allocs);
        return;
    }
    if (allocs != 0)
    {
        record->m_tNumAllocs.store(record->m_tNumAllocs.load(std::memory_order_relaxed) + allocs,
                                   std::memory_order_relaxed);
    }
    unsigned long long const used =
        record->m_tUsed.load(std::memory_order_relaxed) + (growing ? bytes : 0ull - bytes);
    record->m_tUsed.store(used, std::memory_order_relaxed);
    long long const net = static_cast<long long>(used - t_tBase);
    if (growing)
    {
        if (__builtin_expect(
                net > t_tLimit || t_uiPeakClears != s_uiPeakClears.load(std::memory_order_relaxed), 0))
        {
            Resync(used);
        }
    }
    else if (__builtin_expect(net < -cuiResyncBytes, 0))
    {
        Resync(used);
    }
}

// Each block carries its counted size just before the caller's part, so freeing
// it needs no question to the C allocator (asking the usable size on both ends
// costs as much again as the allocation). The counted size is the requested one.
struct BlockHeader
{
    size_t m_tSize;
    // From the start of the C allocator's block to the caller's part.
    size_t m_tOffset;
};
constexpr size_t cuiHeaderSize = sizeof(BlockHeader);
// Keeps the caller's part as aligned as the C allocator's block.
static_assert(cuiHeaderSize == 16, "the header must keep the malloc alignment");

inline BlockHeader* HeaderOf(void* p)
{
    return static_cast<BlockHeader*>(p) - 1;
}

inline void* StampAndCount(void* block, size_t offset, size_t size)
{
    void* p = static_cast<char*>(block) + offset;
    BlockHeader* header = HeaderOf(p);
    header->m_tSize = size;
    header->m_tOffset = offset;
    CountChange(size, true, 1);
    RaiseTo(s_tUsedMemoryLargestBlock, size);
    return p;
}

void* AlignedMalloc(size_t size, std::align_val_t alignment)
{
    size_t const align = static_cast<size_t>(alignment);
    if (align <= cuiHeaderSize)
    {
        return Zt_Malloc(size);
    }
    // The header sits in the padding of one alignment step in front.
    if (size > SIZE_MAX - align)
    {
        return nullptr;
    }
    void* block = nullptr;
    if (posix_memalign(&block, align, size + align) != 0)
    {
        return nullptr;
    }
    return StampAndCount(block, align, size);
}
} // namespace

extern "C"
{
    void* Zt_Malloc(size_t size)
    {
        if (size > SIZE_MAX - cuiHeaderSize)
        {
            return nullptr;
        }
        void* block = malloc(size + cuiHeaderSize);
        if (!block)
        {
            return nullptr;
        }
        return StampAndCount(block, cuiHeaderSize, size);
    }

    void Zt_Free(void* p)
    {
        if (!p)
        {
            return;
        }
        BlockHeader const* header = HeaderOf(p);
        size_t const size = header->m_tSize;
        size_t const offset = header->m_tOffset;
        CountChange(size, false, 0ull - 1);
        free(static_cast<char*>(p) - offset);
    }

    void* Zt_Realloc(void* p, size_t size)
    {
        if (!p)
        {
            return Zt_Malloc(size);
        }
        BlockHeader const* header = HeaderOf(p);
        size_t const oldSize = header->m_tSize;
        if (header->m_tOffset != cuiHeaderSize)
        {
            // Over-aligned: realloc would not keep the alignment.
            void* fresh = Zt_Malloc(size);
            if (!fresh)
            {
                return nullptr;
            }
            memcpy(fresh, p, oldSize < size ? oldSize : size);
            Zt_Free(p);
            return fresh;
        }
        if (size > SIZE_MAX - cuiHeaderSize)
        {
            return nullptr;
        }
        void* block = realloc(static_cast<char*>(p) - cuiHeaderSize, size + cuiHeaderSize);
        if (!block)
        {
            // The old block stays valid and counted.
            return nullptr;
        }
        void* q = static_cast<char*>(block) + cuiHeaderSize;
        HeaderOf(q)->m_tSize = size;
        if (size >= oldSize)
        {
            CountChange(size - oldSize, true, 0);
        }
        else
        {
            CountChange(oldSize - size, false, 0);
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
        s_uiPeakClears.fetch_add(1, std::memory_order_release);
    }

    void Zt_ClearUsedMemoryLargestBlock()
    {
        s_tUsedMemoryLargestBlock.store(0, std::memory_order_relaxed);
    }
}

// The replacement allocation operators live in this translation unit on purpose:
// a replacement alone in its own object file of a static library would never be
// linked in. The throwing forms throw std::bad_alloc on exhaustion, as the language
// requires of them (compilers drop null checks after them); code that answers a
// failed allocation with null or false allocates with the nothrow forms.

namespace
{
void* OrThrow(void* p)
{
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace

void* operator new(std::size_t size)
{
    return OrThrow(Zt_Malloc(size));
}

void* operator new[](std::size_t size)
{
    return OrThrow(Zt_Malloc(size));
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
    return OrThrow(AlignedMalloc(size, alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return OrThrow(AlignedMalloc(size, alignment));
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

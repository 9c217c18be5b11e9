#include "zt/Zt_Memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

namespace
{
struct Stats
{
    unsigned long long used;
    unsigned long long numAllocs;
};

Stats Snapshot()
{
    return Stats{Zt_GetUsedMemory(), Zt_GetNumAllocs()};
}

// Out of reach of any allocator, and not overflowing when added to.
size_t volatile g_uiHugeSize = SIZE_MAX / 4;
// So close to the top that adding any bookkeeping wraps around.
size_t volatile g_uiAlmostMax = SIZE_MAX - 4;
} // namespace

TEST(ZtMemory, MallocAndFreeBalanceTheStatistics)
{
    Stats const before = Snapshot();
    void* p = Zt_Malloc(100);
    Stats const during = Snapshot();
    Zt_Free(p);
    Stats const after = Snapshot();

    ASSERT_NE(p, nullptr);
    EXPECT_EQ(during.used, before.used + 100); // the requested size is what counts
    EXPECT_EQ(during.numAllocs, before.numAllocs + 1);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);

    Zt_Free(nullptr);
    EXPECT_EQ(Snapshot().numAllocs, before.numAllocs);
}

TEST(ZtMemory, PeakAndLargestBlockFollowAllocationsUntilCleared)
{
    Zt_ClearUsedMemoryMax();
    Zt_ClearUsedMemoryLargestBlock();
    unsigned long long const usedBefore = Zt_GetUsedMemory();
    void* big = Zt_Malloc(1 << 20);
    void* small = Zt_Malloc(10);
    unsigned long long const peak = Zt_GetUsedMemoryMax();
    unsigned long long const largest = Zt_GetUsedMemoryLargestBlock();
    Zt_Free(big);
    Zt_Free(small);
    unsigned long long const peakAfterFree = Zt_GetUsedMemoryMax();
    Zt_ClearUsedMemoryMax();
    Zt_ClearUsedMemoryLargestBlock();
    unsigned long long const clearedLargest = Zt_GetUsedMemoryLargestBlock();

    EXPECT_GE(peak, usedBefore + (1 << 20) + 10);
    EXPECT_EQ(largest, 1u << 20); // the requested size, not the usable one
    EXPECT_EQ(peakAfterFree, peak);
    EXPECT_EQ(clearedLargest, 0u);
}

// With one allocating thread the peak is exact, also after a clear and when
// usage only returns to a level below it.
TEST(ZtMemory, PeakIsExactWithOneThread)
{
    Zt_ClearUsedMemoryMax();
    unsigned long long const base = Zt_GetUsedMemory();
    struct Step
    {
        size_t allocate;
        int freeStep; // index of an earlier step whose block is freed first, or -1
        unsigned long long expectedPeak;
    };
    Step const steps[] = {
        {1000, -1, 1000},
        {500, 0, 1000},  // back to 500: below the peak
        {600, -1, 1100}, // 1100: a new peak by 100 bytes
        {1 << 20, -1, 1100 + (1 << 20)},
        {10, 3, 1100 + (1 << 20)},
        {100000, -1, 1100 + (1 << 20)}, // 101110 in use, still below
    };
    void* blocks[sizeof(steps) / sizeof(steps[0])] = {};
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
    {
        if (steps[i].freeStep >= 0)
        {
            Zt_Free(blocks[steps[i].freeStep]);
            blocks[steps[i].freeStep] = nullptr;
        }
        blocks[i] = Zt_Malloc(steps[i].allocate);
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(Zt_GetUsedMemoryMax(), base + steps[i].expectedPeak) << "step " << i;
    }
    // A clear makes the very next allocation measure again, however much room
    // the last measurement left.
    Zt_ClearUsedMemoryMax();
    void* one = Zt_Malloc(1);
    EXPECT_EQ(Zt_GetUsedMemoryMax(), Zt_GetUsedMemory());
    Zt_Free(one);
    for (void* p : blocks)
    {
        Zt_Free(p);
    }
}

TEST(ZtMemory, AvailableAndFreeMemory)
{
    unsigned long long const amount = 1ull << 40;
    Zt_SetAvailableMemory(amount);
    EXPECT_EQ(Zt_GetAvailableMemory(), amount);
    EXPECT_EQ(Zt_GetFreeMemory(), amount - Zt_GetUsedMemory());
    Zt_SetAvailableMemory(0);
}

TEST(ZtMemory, ReallocKeepsContentsAndCountsTheNewSize)
{
    unsigned char* p = static_cast<unsigned char*>(Zt_Malloc(4));
    ASSERT_NE(p, nullptr);
    unsigned char const start[4] = {1, 2, 3, 4};
    memcpy(p, start, 4);
    Stats const before = Snapshot();

    unsigned char* q = static_cast<unsigned char*>(Zt_Realloc(p, 4000));
    ASSERT_NE(q, nullptr);
    Stats const grown = Snapshot();
    EXPECT_EQ(memcmp(q, start, 4), 0);
    EXPECT_EQ(grown.numAllocs, before.numAllocs);
    EXPECT_EQ(grown.used, before.used + 4000 - 4);

    void* r = Zt_Realloc(q, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Snapshot().numAllocs, before.numAllocs);
    Zt_Free(r);

    Stats const s0 = Snapshot();
    void* fresh = Zt_Realloc(nullptr, 16);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Snapshot().numAllocs, s0.numAllocs + 1);
    Zt_Free(fresh);
}

TEST(ZtMemory, FailedReallocKeepsTheOldBlockAndStatistics)
{
    unsigned char* p = static_cast<unsigned char*>(Zt_Malloc(8));
    ASSERT_NE(p, nullptr);
    memset(p, 0x5A, 8);
    Stats const before = Snapshot();
    void* q = Zt_Realloc(p, g_uiHugeSize);
    Stats const after = Snapshot();

    EXPECT_EQ(q, nullptr);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(p[i], 0x5A);
    }
    Zt_Free(p);
}

TEST(ZtMemory, FailedAllocationsReturnNullAndCountNothing)
{
    Stats const before = Snapshot();
    void* viaMalloc = Zt_Malloc(g_uiHugeSize);
    // count * size wraps around to 16 bytes in 64 bits.
    void* viaCalloc = Zt_Calloc((SIZE_MAX / 16) + 2, 16);
    EXPECT_THROW((void)::operator new(g_uiHugeSize), std::bad_alloc);
    EXPECT_THROW((void)new char[g_uiHugeSize], std::bad_alloc);
    EXPECT_THROW((void)::operator new(g_uiAlmostMax, std::align_val_t(64)), std::bad_alloc);
    void* viaNothrow = ::operator new(g_uiHugeSize, std::nothrow);
    char* viaNothrowArray = new (std::nothrow) char[g_uiHugeSize];
    // Sizes whose bookkeeping would wrap around to a small block.
    void* viaMallocMax = Zt_Malloc(g_uiAlmostMax);
    void* viaAlignedMax = ::operator new(g_uiAlmostMax, std::align_val_t(64), std::nothrow);
    void* small = Zt_Malloc(8);
    void* viaReallocMax = Zt_Realloc(small, g_uiAlmostMax);
    Zt_Free(small);
    Stats const after = Snapshot();

    EXPECT_EQ(viaMalloc, nullptr);
    EXPECT_EQ(viaCalloc, nullptr);
    EXPECT_EQ(viaNothrow, nullptr);
    EXPECT_EQ(viaNothrowArray, nullptr);
    EXPECT_EQ(viaMallocMax, nullptr);
    EXPECT_EQ(viaAlignedMax, nullptr);
    EXPECT_EQ(viaReallocMax, nullptr);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
}

TEST(ZtMemory, CallocZeroFills)
{
    unsigned int* p = static_cast<unsigned int*>(Zt_Calloc(64, sizeof(unsigned int)));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(p[i], 0u);
    }
    Zt_Free(p);
}

TEST(ZtMemory, AllocationOperatorsGoThroughTheCountedAllocator)
{
    struct alignas(64) Aligned
    {
        char bytes[64];
    };
    Stats const before = Snapshot();
    int* one = new int(7);
    int* many = new int[10];
    Aligned* aligned = new Aligned;
    Stats const during = Snapshot();
    bool const alignedOk = reinterpret_cast<uintptr_t>(aligned) % 64 == 0;
    delete one;
    delete[] many;
    delete aligned;
    Stats const after = Snapshot();

    EXPECT_EQ(during.numAllocs, before.numAllocs + 3);
    EXPECT_TRUE(alignedOk);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
}

// An over-aligned block cannot be grown in place by the C allocator without
// losing its alignment; its contents and counts must survive the move.
TEST(ZtMemory, ReallocOfAnOverAlignedBlock)
{
    Stats const before = Snapshot();
    unsigned char* p = static_cast<unsigned char*>(::operator new(100, std::align_val_t(128)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 128, 0u);
    for (int i = 0; i < 100; ++i)
    {
        p[i] = static_cast<unsigned char>(i);
    }
    EXPECT_EQ(Snapshot().used, before.used + 100);
    unsigned char* q = static_cast<unsigned char*>(Zt_Realloc(p, 300));
    ASSERT_NE(q, nullptr);
    Stats const grown = Snapshot();
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(q[i], i);
    }
    EXPECT_EQ(grown.used, before.used + 300);
    EXPECT_EQ(grown.numAllocs, before.numAllocs + 1);
    Zt_Free(q);

    // Alignments the C allocator gives anyway take the plain path.
    void* low = ::operator new(24, std::align_val_t(8));
    ASSERT_NE(low, nullptr);
    ::operator delete(low, std::align_val_t(8));
    Stats const after = Snapshot();
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
}

TEST(ZtMemory, MemoryOperationsReturnTheirTarget)
{
    char a[8] = "abcdefg";
    char b[8] = {};
    EXPECT_EQ(Zt_Memcpy(b, a, 8), b);
    EXPECT_STREQ(b, "abcdefg");
    EXPECT_EQ(Zt_Memmove(a + 1, a, 3), a + 1);
    EXPECT_EQ(memcmp(a, "aabcefg", 7), 0);
    EXPECT_EQ(Zt_Memset(b, 'x', 3), b);
    EXPECT_EQ(memcmp(b, "xxxdefg", 7), 0);
}

// Eight threads allocate, reallocate and free at once; a lost update of any
// counter shows up as a difference from the start values.
TEST(ZtMemory, ConcurrentAllocationLosesNoUpdate)
{
    Zt_ClearUsedMemoryMax();
    Stats const before = Snapshot();
    constexpr int cThreads = 8;
    constexpr int cRounds = 4000;
    constexpr int cLive = 16;
    std::thread threads[cThreads];
    for (int t = 0; t < cThreads; ++t)
    {
        threads[t] = std::thread(
            [t]()
            {
                void* live[cLive] = {};
                for (int i = 0; i < cRounds; ++i)
                {
                    int const slot = i % cLive;
                    size_t const size = static_cast<size_t>(1 + ((i * 37 + t * 11) % 700));
                    if (i % 3 == 0 && live[slot])
                    {
                        void* q = Zt_Realloc(live[slot], size * 2);
                        if (q)
                        {
                            live[slot] = q;
                        }
                    }
                    else
                    {
                        Zt_Free(live[slot]);
                        live[slot] = (i % 5 == 0) ? static_cast<void*>(new char[size]) : Zt_Malloc(size);
                    }
                }
                for (void* p : live)
                {
                    Zt_Free(p);
                }
            });
    }
    for (std::thread& th : threads)
    {
        th.join();
    }
    Stats const after = Snapshot();
    unsigned long long const peak = Zt_GetUsedMemoryMax();

    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
    EXPECT_GT(peak, before.used);
}

// Blocks that outlive their thread or are freed by another thread still balance,
// and threads that come and go keep being counted.
TEST(ZtMemory, BlocksMayChangeThreadsAndThreadsMayEnd)
{
    Stats const before = Snapshot();
    constexpr int cThreads = 100;
    void* blocks[cThreads] = {};
    for (int t = 0; t < cThreads; ++t)
    {
        std::thread th([&blocks, t]() { blocks[t] = Zt_Malloc(64 + t); });
        th.join();
    }
    Stats const allocated = Snapshot();
    std::thread freer(
        [&blocks]()
        {
            for (void* p : blocks)
            {
                Zt_Free(p);
            }
        });
    freer.join();
    Stats const after = Snapshot();

    EXPECT_EQ(allocated.numAllocs, before.numAllocs + cThreads);
    EXPECT_GE(allocated.used, before.used + cThreads * 64);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
}

// Memory held by one thread counts toward the peak reached by another.
TEST(ZtMemory, PeakAddsUpAllThreads)
{
    constexpr size_t cBlock = 1 << 20;
    Zt_ClearUsedMemoryMax();
    unsigned long long const base = Zt_GetUsedMemory();
    void* held = nullptr;
    std::thread first([&held]() { held = Zt_Malloc(cBlock); });
    first.join();
    std::thread second([]() { Zt_Free(Zt_Malloc(cBlock)); });
    second.join();
    unsigned long long const peak = Zt_GetUsedMemoryMax();
    Zt_Free(held);

    EXPECT_GE(peak, base + 2 * cBlock);
}

// More threads alive at once than there are per-thread records: the rest share
// one record and must still be counted exactly.
TEST(ZtMemory, MoreLiveThreadsThanRecords)
{
    constexpr int cThreads = 80;
    Stats const before = Snapshot();
    std::atomic<int> allocated{0};
    std::atomic<bool> release{false};
    std::thread threads[cThreads];
    for (std::thread& th : threads)
    {
        th = std::thread(
            [&]()
            {
                void* blocks[50];
                for (void*& p : blocks)
                {
                    p = Zt_Malloc(48);
                }
                allocated.fetch_add(1);
                while (!release.load())
                {
                    std::this_thread::yield();
                }
                for (void* p : blocks)
                {
                    Zt_Free(p);
                }
            });
    }
    while (allocated.load() < cThreads)
    {
        std::this_thread::yield();
    }
    Stats const during = Snapshot();
    release.store(true);
    for (std::thread& th : threads)
    {
        th.join();
    }
    Stats const after = Snapshot();

    EXPECT_GE(during.numAllocs, before.numAllocs + cThreads * 50); // plus the threads' own state
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.numAllocs, before.numAllocs);
}

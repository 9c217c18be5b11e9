/*
 * Pins down how WorkingMemory serves requests: it cuts them from the front of its buffers and
 * takes them all back at once. Acquire goes to the first buffer with more bytes left than
 * requested, else a further buffer is added. Release rewinds to one empty buffer, while the peak
 * count stays. The last test goes through the graphics wrapper to the same kind of pool.
 */
#include <gtest/gtest.h>

#include "support/RecordingGfxWrap.h"
#include "wrappers/WorkingMemory.h"
#include "zt/Zt_Memory.h"

TEST(WorkingMemoryTest, RequestsAreCutBackToBackAndAnExactFitDoesNotFit)
{
    WorkingMemory kPool(2000);
    ASSERT_EQ(1u, kPool.GetNumberOfBuffers());
    unsigned char* pucFirst = kPool.Acquire(10);
    ASSERT_NE(nullptr, pucFirst);
    EXPECT_EQ(pucFirst + 10, kPool.Acquire(3));
    // 10 + 3 + 1986 = 1999 is the most a 2000-byte buffer takes, as used plus request must stay
    // below its size.
    EXPECT_EQ(pucFirst + 13, kPool.Acquire(1986));
    EXPECT_EQ(1999u, kPool.GetBufferUsed(0));
    EXPECT_EQ(1u, kPool.GetNumberOfBuffers());

    // 1999 + 1 would fill the buffer exactly: a second buffer serves it.
    unsigned char* pucSecond = kPool.Acquire(1);
    ASSERT_NE(nullptr, pucSecond);
    EXPECT_TRUE(pucSecond < pucFirst || pucSecond >= pucFirst + 2000);
    ASSERT_EQ(2u, kPool.GetNumberOfBuffers());
    EXPECT_EQ(2000u, kPool.GetBufferSize(1));
    EXPECT_EQ(1u, kPool.GetBufferUsed(1));
    // Every request goes to the first buffer it fits in.
    EXPECT_EQ(pucSecond + 1, kPool.Acquire(500));
    // A request for nothing follows the same rule: 1999 + 0 < 2000, so the first buffer answers
    // with its current end.
    EXPECT_EQ(pucFirst + 1999, kPool.Acquire(0));
    EXPECT_EQ(2u, kPool.GetNumberOfBuffers());
}

TEST(WorkingMemoryTest, LargeRequestsGetABufferOfTheirOwnUntilTheRelease)
{
    WorkingMemory kPool(2000);
    unsigned char* pucStart = kPool.Acquire(100);
    unsigned char* pucLarge = kPool.Acquire(5000);
    ASSERT_NE(nullptr, pucLarge);
    ASSERT_EQ(2u, kPool.GetNumberOfBuffers());
    EXPECT_EQ(5000u, kPool.GetBufferSize(1));
    EXPECT_EQ(5000u, kPool.GetBufferUsed(1));
    // The whole block is writable.
    pucLarge[4999] = 1;
    // Not the large buffer's rest: 5000 + 1 does not fit its 5000 bytes.
    EXPECT_EQ(pucStart + 100, kPool.Acquire(1));

    // Neither 101 + 3000 < 2000 nor 5000 + 3000 < 5000 holds, hence a third buffer.
    kPool.Acquire(3000);
    EXPECT_EQ(3u, kPool.GetNumberOfBuffers());
    EXPECT_EQ(3u, kPool.GetPeak());

    kPool.Release();
    ASSERT_EQ(1u, kPool.GetNumberOfBuffers());
    EXPECT_EQ(2000u, kPool.GetBufferSize(0));
    EXPECT_EQ(0u, kPool.GetBufferUsed(0));
    EXPECT_EQ(pucStart, kPool.Acquire(50));
    EXPECT_EQ(3u, kPool.GetPeak());
}

TEST(WorkingMemoryTest, SteadyUseWithinTheFirstBufferAllocatesNothing)
{
    WorkingMemory kPool(2000);
    // Read after the pool is built, so that its first buffer is not counted.
    const unsigned long long ullAllocs = Zt_GetNumAllocs();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(nullptr, kPool.Acquire(1500));
        EXPECT_NE(nullptr, kPool.Acquire(499));
        kPool.Release();
    }
    EXPECT_EQ(ullAllocs, Zt_GetNumAllocs());
}

TEST(WorkingMemoryTest, TheGraphicsWrapperHandsOutItsPool)
{
    RecordingGfxWrap* pkWrap = new RecordingGfxWrap();
    unsigned char* pucFirst = pkWrap->GetWorkingMemory(1500);
    ASSERT_NE(nullptr, pucFirst);
    EXPECT_EQ(pucFirst + 1500, pkWrap->GetWorkingMemory(400));
    pkWrap->ReleaseWorkingMemory();
    // 1999 bytes at the old address show that the release took back the 1900 in use.
    EXPECT_EQ(pucFirst, pkWrap->GetWorkingMemory(1999));
    pkWrap->ReleaseWorkingMemory();
    CGfxWrap::DeleteInstance();
}

/*
 * Checks the growable work buffers of the polygon code through one table of getters, capacity
 * functions and first sizes. A VorbFixture's lifetime sets the state: the buffers exist while it
 * lives and are gone after it. The scan line table has a further rule, that its row heads are null
 * both at the start and after growth.
 */
#include "graphics/TestBitmap.h"

#include "graphics/polygons/Vorb_PolyBuffers.h"

#include <gtest/gtest.h>

namespace
{
struct BufferCase
{
    const char* name;
    // Returning void* lets buffers of different element types share one table; the lambdas capture
    // nothing, so they convert to plain function pointers.
    void* (*get)(unsigned);
    unsigned (*capacity)();
    // Capacity right after start-up, in the same unit as the getter's argument.
    unsigned first;
};

const BufferCase kBuffers[] = {
    {"edges", [](unsigned n) -> void* { return Vorb_PolyGetEdgeBuffer(n); }, Vorb_PolyGetEdgeBufferCapacity,
     16},
    {"buckets", [](unsigned n) -> void* { return Vorb_PolyGetBucketBuffer(n); },
     Vorb_PolyGetBucketBufferCapacity, 16},
    {"active edges", [](unsigned n) -> void* { return Vorb_PolyGetAETBuffer(n); },
     Vorb_PolyGetAETBufferCapacity, 16},
    {"aa buckets", [](unsigned n) -> void* { return Vorb_PolyGetAABucketBuffer(n); },
     Vorb_PolyGetAABucketBufferCapacity, 16},
    {"scan lines", [](unsigned n) -> void* { return Vorb_PolyGetScanBuffer(n); },
     Vorb_PolyGetScanBufferCapacity, 256},
    {"clipped 1", [](unsigned n) -> void* { return Vorb_PolyGetClippedBuffer1(n); },
     Vorb_PolyGetClippedBuffer1Capacity, 16},
    {"clipped 2", [](unsigned n) -> void* { return Vorb_PolyGetClippedBuffer2(n); },
     Vorb_PolyGetClippedBuffer2Capacity, 16},
};

// The caller must make sure that the table holds at least count rows.
bool AllNull(Vorb_AAEdgeBucket** rows, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
    {
        if (rows[i] != nullptr)
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST(VorbPolyBuffers, StartUpGivesFirstCapacitiesAndGrowthIsExact)
{
    {
        VorbFixture library;
        for (const BufferCase& b : kBuffers)
        {
            SCOPED_TRACE(b.name);
            EXPECT_EQ(b.capacity(), b.first);
            void* first = b.get(0);
            ASSERT_NE(first, nullptr);
            // A request equal to the capacity still fits, so the pointer must not change. One more
            // grows the buffer by exactly that one, for example from 16 to 17.
            EXPECT_EQ(b.get(b.first), first);
            EXPECT_EQ(b.capacity(), b.first);
            EXPECT_NE(b.get(b.first + 1), nullptr);
            EXPECT_EQ(b.capacity(), b.first + 1);
            // A smaller request keeps the grown buffer.
            void* grown = b.get(0);
            EXPECT_EQ(b.get(3), grown);
            EXPECT_EQ(b.capacity(), b.first + 1);
        }
    }
    // The fixture's scope has ended, so the buffers are released; asking for 0 must not allocate a
    // new one.
    for (const BufferCase& b : kBuffers)
    {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.capacity(), 0u);
        EXPECT_EQ(b.get(0), nullptr);
    }
    // A second start must begin with the first capacities again, not with the grown ones of the
    // earlier run.
    VorbFixture again;
    for (const BufferCase& b : kBuffers)
    {
        EXPECT_EQ(b.capacity(), b.first) << b.name;
    }
}

TEST(VorbPolyBuffers, ScanLineHeadsStartNullAndGrowNull)
{
    VorbFixture library;
    EXPECT_TRUE(AllNull(Vorb_PolyGetScanBuffer(0), 256));
    Vorb_AAEdgeBucket** grown = Vorb_PolyGetScanBuffer(1000);
    ASSERT_NE(grown, nullptr);
    // Covers the 256 rows from start-up and the 744 added ones alike.
    EXPECT_TRUE(AllNull(grown, 1000));
}

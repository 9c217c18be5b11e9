/*
 * Checks the library object behind Vorb: its counted Init and Exit, bitmap memory by type code,
 * the renderer registry, and the answers of its abort, input and screen calls. The first test
 * drives Init and Exit by hand and expects no live instance when it starts. The others work
 * through a VorbFixture, whose library member is the instance under test. Memory checks read the
 * Zt counters around a call instead of looking into the library.
 */
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"
#include "zt/Zt_Memory.h"

#include <gtest/gtest.h>

TEST(Vorb_Library, InitAndExitCountUsersAndTearDownOnce)
{
    ASSERT_EQ(Vorb::GetInstance(), nullptr);
    Vorb* first = Vorb::Init();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Vorb::Init(), first);
    EXPECT_EQ(Vorb::GetUseCount(), 2u);
    // The clip buffers follow the life of the library: 16 while it has users, 0 after the last
    // Exit.
    EXPECT_EQ(Vorb_PolyGetClippedBuffer1Capacity(), 16u);

    Vorb::Exit();
    // The first Exit only takes the count from 2 to 1; the second one tears down.
    EXPECT_EQ(Vorb::GetInstance(), first);
    Vorb::Exit();
    EXPECT_EQ(Vorb::GetInstance(), nullptr);
    EXPECT_EQ(Vorb::GetUseCount(), 0u);
    EXPECT_EQ(Vorb_PolyGetClippedBuffer1Capacity(), 0u);
    EXPECT_EQ(Vorb_PolyGetClippedBuffer2Capacity(), 0u);

    // An unmatched Exit leaves the count at 0, so the next Init builds everything again.
    Vorb::Exit();
    EXPECT_EQ(Vorb::GetUseCount(), 0u);
    // Spoiling one entry shows whether the table is filled again: an Init that skipped it would
    // leave 0 here instead of 255.
    g_Vorb_ubFilter[0] = 0;
    ASSERT_NE(Vorb::Init(), nullptr);
    EXPECT_EQ(Vorb::GetUseCount(), 1u);
    EXPECT_EQ(g_Vorb_ubFilter[0], 255);
    EXPECT_EQ(Vorb_PolyGetClippedBuffer2Capacity(), 16u);
    Vorb::Exit();
    EXPECT_EQ(Vorb::GetInstance(), nullptr);
}

TEST(Vorb_Library, AllocBitmapBufferFollowsTheTypeTable)
{
    VorbFixture vorb;
    struct Case
    {
        unsigned type;
        unsigned long long bytes; // 0: no memory
        unsigned bitDepth;
    };
    // A 10 x 3 bitmap of every type code; A1 rows are padded to 16 pixels.
    const Case cases[] = {{0, 0, 0},   {1, 120, 32}, {2, 0, 0},  {3, 0, 0}, {4, 120, 32}, {5, 30, 8},
                          {6, 60, 16}, {7, 60, 16},  {8, 30, 0}, {9, 6, 0}, {10, 60, 0},  {11, 0, 0}};
    // Bytes are row size times height: type 1 takes 10 * 4 * 3 = 120, type 6 takes 10 * 2 * 3 = 60
    // and type 9 takes 2 * 3 = 6. Types 8, 9 and 10 get memory although their bit depth is
    // reported as 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Vorb::GetBitDepth(c.type), c.bitDepth);
        // With true the call hands out no memory, even for types that have a size.
        EXPECT_EQ(vorb.library->AllocBitmapBuffer(c.type, true, 10, 3), nullptr);

        // Cleared first so that the largest block read below comes from this request.
        Zt_ClearUsedMemoryLargestBlock();
        void* memory = vorb.library->AllocBitmapBuffer(c.type, false, 10, 3);
        if (c.bytes == 0)
        {
            EXPECT_EQ(memory, nullptr);
            continue;
        }
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(Zt_GetUsedMemoryLargestBlock(), c.bytes);
        const unsigned long long used = Zt_GetUsedMemory();
        // With true nothing is freed, so the memory is still there for the second call, which does
        // lower the usage.
        vorb.library->FreeBitmapBuffer(memory, true);
        EXPECT_EQ(Zt_GetUsedMemory(), used);
        vorb.library->FreeBitmapBuffer(memory, false);
        EXPECT_LT(Zt_GetUsedMemory(), used);
    }
    // Null is accepted; getting past this call is the whole check.
    vorb.library->FreeBitmapBuffer(nullptr, false);
}

TEST(Vorb_Library, AllocBitmapBufferRefusesSizesAbove2GiB)
{
    VorbFixture vorb;
    // 2^31 bytes exactly, 2^32 bytes (0 in 32-bit arithmetic) and the largest request.
    EXPECT_EQ(vorb.library->AllocBitmapBuffer(4, false, 65536, 8192), nullptr);
    // Type 4 takes 4 bytes a pixel. The request above is 2^16 * 2^13 * 4 = 2^31, so exactly 2 GiB
    // is already refused.
    EXPECT_EQ(vorb.library->AllocBitmapBuffer(4, false, 65536, 16384), nullptr);
    EXPECT_EQ(vorb.library->AllocBitmapBuffer(9, false, 0xFFFFFFFFu, 0xFFFFFFFFu), nullptr);
    // Sizes need 64 bits: 0xFFFFFFFF one-bit pixels round up to 2^32 bits, or 2^29 bytes, where a
    // 32-bit round-up would wrap to almost nothing.
    EXPECT_EQ(Vorb::GetPitch(9, 0xFFFFFFFFu), 0x20000000ull);
    EXPECT_EQ(Vorb::GetBufferSize(4, 65536, 16384), 0x100000000ull);
}

namespace
{
// Made-up addresses that serve only to tell the two factories apart; nothing here dereferences
// them.
Vorb_Renderer* const kRendererA = reinterpret_cast<Vorb_Renderer*>(0x1000);
Vorb_Renderer* const kRendererB = reinterpret_cast<Vorb_Renderer*>(0x2000);
Vorb_Bitmap* g_pkLastBitmap = nullptr;
Vorb_Renderer* FactoryA(Vorb_Bitmap* bitmap)
{
    g_pkLastBitmap = bitmap;
    return kRendererA;
}
Vorb_Renderer* FactoryB(Vorb_Bitmap*)
{
    return kRendererB;
}
} // namespace

TEST(Vorb_Library, RendererRegistry)
{
    // Registration fails until the fixture below has brought up the library.
    EXPECT_FALSE(Vorb::RegisterRenderer(1, &FactoryA));
    VorbFixture vorb;
    EXPECT_TRUE(Vorb::RegisterRenderer(1, &FactoryA));
    EXPECT_TRUE(Vorb::RegisterRenderer(2, &FactoryB));
    // A taken type code is refused and keeps its first factory, as CreateRenderer(1) shows below.
    EXPECT_FALSE(Vorb::RegisterRenderer(1, &FactoryB));

    Vorb_Bitmap* bitmap = reinterpret_cast<Vorb_Bitmap*>(0x10);
    EXPECT_EQ(vorb.library->CreateRenderer(1, bitmap), kRendererA);
    EXPECT_EQ(g_pkLastBitmap, bitmap);
    EXPECT_EQ(vorb.library->CreateRenderer(2, bitmap), kRendererB);
    EXPECT_EQ(vorb.library->CreateRenderer(3, bitmap), nullptr);
    EXPECT_EQ(vorb.library->FindRenderer(3), nullptr);
}

TEST(Vorb_Library, AbortFlagErrorCodeAndInput)
{
    VorbFixture vorb;
    EXPECT_FALSE(vorb.library->CheckAbortFlag());
    vorb.library->RequestTermination();
    EXPECT_TRUE(vorb.library->CheckAbortFlag());
    // A requested termination does not count as an error.
    EXPECT_EQ(vorb.library->GetErrorCode(), 0u);
    int x = 7;
    int y = 8;
    // A false result leaves both coordinates as they were.
    EXPECT_FALSE(vorb.library->GetMouse(x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(vorb.library->GetKey(), 0u);
}

TEST(Vorb_Library, CreateScreenRefusesBadArguments)
{
    VorbFixture vorb;
    // Nine entries, so that even the refused count of 9 stays inside the array.
    void* buffers[9] = {};
    EXPECT_EQ(vorb.library->CreateScreen(0u, 4u, 16u, 16u, 0u, 0u), nullptr);
    EXPECT_EQ(vorb.library->CreateScreen(0u, 4u, 16u, 16u, 9u, 0u), nullptr);
    // Size and buffer count are the same as for a good call, so the type code alone, 0 or 11, is
    // the reason for the refusal.
    EXPECT_EQ(vorb.library->CreateScreen(0u, 0u, 16u, 16u, 1u, 0u), nullptr);
    EXPECT_EQ(vorb.library->CreateScreen(0u, 11u, 16u, 16u, 1u, 0u), nullptr);
    EXPECT_EQ(vorb.library->CreateScreen(4, 16, 16, 0, buffers, true), nullptr);
    EXPECT_EQ(vorb.library->CreateScreen(4, 16, 16, 9, buffers, true), nullptr);
    EXPECT_EQ(vorb.library->CreateScreen(11, 16, 16, 1, buffers, true), nullptr);
    // Buffers that cannot get memory: the half-built screen is destroyed (ASan reports a leak otherwise).
    EXPECT_EQ(vorb.library->CreateScreen(0u, 4u, 65536u, 65536u, 2u, 0u), nullptr);
    // One buffer would take 2^16 * 2^16 * 4 = 2^34 bytes, far above what AllocBitmapBuffer grants.
    EXPECT_EQ(vorb.library->CreateScreen(4, 65536, 65536, 2, nullptr, false), nullptr);
}

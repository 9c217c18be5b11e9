/*
 * Checks render-state change tracking and the multi-buffer screen that draws through it. The
 * render-state tests register one shared callback that logs slot numbers, so both the fact and the
 * order of a change can be compared with an expected list. The screen tests build a screen through
 * one helper, over caller memory or library memory, and then follow the active and display
 * indices, the buffer contents and the used-memory count. A screen sends drawing to its active
 * buffer, while view and clip changes go to its buffers as well. The last tests cover the table
 * and the blit that undo premultiplied alpha, which need both bitmaps locked.
 */
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace
{
struct CallbackLog
{
    std::vector<unsigned> slots;
};
// Shared by the tests that register Record, and it outlives each of them. A test has to clear it
// before its first Set, or slots logged by an earlier test would show up in its comparison.
CallbackLog g_kCallbacks;

// Logs the slot and ignores the value, so an expected list states which slots changed and in what
// order, not what they changed to.
void Record(Vorb_RenderState&, unsigned slot, const Zt_MixedType&)
{
    g_kCallbacks.slots.push_back(slot);
}

// Ends the screen's life through Release instead of delete. The memory tests rely on this: leaving
// the scope of the pointer has to give back what the screen took.
struct ScreenDeleter
{
    void operator()(Vorb_Screen* screen) const { screen->Release(); }
};
typedef std::unique_ptr<TestScreen, ScreenDeleter> TestScreenPtr;

// A screen over caller memory, as the graphics wrapper makes one over the environment's frame buffers.
TestScreenPtr MakeScreen(Vorb* library, unsigned width, unsigned height, unsigned count, void** buffers,
                         bool external)
{
    TestScreenPtr screen(new TestScreen(library, width, height));
    // Init is a second step after construction and its outcome is not passed on here. The caller
    // gets a screen even when set-up failed and has to ask IsSetUp.
    screen->Init(count, buffers, external);
    return screen;
}
} // namespace

TEST(Vorb_RenderState, SetCallsTheCallbackOnlyOnChange)
{
    Vorb_RenderState state;
    g_kCallbacks.slots.clear();
    state.RegisterCallback(Vorb_RenderState::RS_COLOR, &Record);
    state.RegisterCallback(Vorb_RenderState::RS_ALPHA_ENABLE, &Record);
    state.RegisterCallback(Vorb_RenderState::RS_TEXTURE, &Record);
    state.RegisterCallback(Vorb_RenderState::RS_LINE_WIDTH, &Record);

    // A new state already holds 0 here, so this Set is no change and logs nothing. The same holds
    // for false and the null pointer below.
    state.Set(Vorb_RenderState::RS_COLOR, 0);
    state.Set(Vorb_RenderState::RS_COLOR, 0x123456);
    state.Set(Vorb_RenderState::RS_COLOR, 0x123456);
    state.Set(Vorb_RenderState::RS_ALPHA_ENABLE, false);
    state.Set(Vorb_RenderState::RS_ALPHA_ENABLE, true);
    state.Set(Vorb_RenderState::RS_ALPHA_ENABLE, true);
    int target = 0;
    // The casts make each argument a plain void*, so nullptr_t and int* do not take part in
    // choosing how the value is stored.
    state.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(nullptr));
    state.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(&target));
    state.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(&target));
    const float one = 1.0f;
    const float minusZero = -0.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    state.Set(Vorb_RenderState::RS_LINE_WIDTH, minusZero); // equal to the stored +0
    state.Set(Vorb_RenderState::RS_LINE_WIDTH, one);
    state.Set(Vorb_RenderState::RS_LINE_WIDTH, one);
    state.Set(Vorb_RenderState::RS_LINE_WIDTH, nan);
    state.Set(Vorb_RenderState::RS_LINE_WIDTH, nan); // NaN always changes
    state.Set(40u, 5);                               // out of range: ignored

    // One entry for each real change: colour, alpha and texture once each, then line width three
    // times, for 1.0 and for both NaN writes. NaN compares unequal even to itself, so the second
    // write counts too.
    const std::vector<unsigned> expected = {
        Vorb_RenderState::RS_COLOR,      Vorb_RenderState::RS_ALPHA_ENABLE, Vorb_RenderState::RS_TEXTURE,
        Vorb_RenderState::RS_LINE_WIDTH, Vorb_RenderState::RS_LINE_WIDTH,   Vorb_RenderState::RS_LINE_WIDTH};
    EXPECT_EQ(g_kCallbacks.slots, expected);
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_COLOR).m_i, 0x123456);
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_TEXTURE).m_p, &target);
    EXPECT_EQ(state.GetState(40u), nullptr);

    // Removing the callback keeps the value change.
    state.RegisterCallback(Vorb_RenderState::RS_COLOR, nullptr);
    state.Set(Vorb_RenderState::RS_COLOR, 7);
    // The log still has its six entries, although the value below did become 7.
    EXPECT_EQ(g_kCallbacks.slots.size(), expected.size());
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_COLOR).m_i, 7);
}

TEST(Vorb_RenderState, TextureParametersInvalidateTheTextureMatrix)
{
    Vorb_RenderState state;
    // 0.03125 is 1/32, which a float holds exactly, so plain equality works. The default step is
    // set on its own: the scale value beside it starts at 0.
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_PATTERN_STEP).m_f, 0.03125f);
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f, 0.0f);
    for (unsigned slot = Vorb_RenderState::RS_TEXTURE_MAPPING; slot <= Vorb_RenderState::RS_TEXTURE_PARAM + 8;
         ++slot)
    {
        SCOPED_TRACE(slot);
        // The flag has to be raised again on each pass because the pass before ended with it
        // cleared. Writing the value already stored must leave it up, and writing a different one
        // must clear it.
        state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, true);
        // The mapping slot is written with integers, while the slots after it in this range take
        // floats.
        if (slot == Vorb_RenderState::RS_TEXTURE_MAPPING)
        {
            state.Set(slot, 0);
            EXPECT_TRUE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
            state.Set(slot, 2);
        }
        else
        {
            const float same = 0.0f;
            const float other = 0.25f;
            state.Set(slot, same);
            EXPECT_TRUE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
            state.Set(slot, other);
        }
        EXPECT_FALSE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
    }
    state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, true);
    // The address of the state merely serves as a non-null pointer. Changing the texture itself
    // leaves the matrix valid, unlike the mapping and parameter slots above.
    state.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(&state));
    EXPECT_TRUE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
}

TEST(Vorb_RenderState, PatternScaleSetsStepAndValue)
{
    Vorb_RenderState state;
    g_kCallbacks.slots.clear();
    state.RegisterCallback(Vorb_RenderState::RS_PATTERN_STEP, &Record);
    state.RegisterCallback(Vorb_RenderState::RS_PATTERN_SCALE_VALUE, &Record);
    const float two = 2.0f;
    // One write to the scale slot fills two others: the step becomes the reciprocal, 1 / 2 = 0.5,
    // and the value slot keeps 2. The step's callback comes first, as the expected order shows.
    state.Set(Vorb_RenderState::RS_PATTERN_SCALE, two);
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_PATTERN_STEP).m_f, 0.5f);
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f, 2.0f);
    const std::vector<unsigned> order = {Vorb_RenderState::RS_PATTERN_STEP,
                                         Vorb_RenderState::RS_PATTERN_SCALE_VALUE};
    EXPECT_EQ(g_kCallbacks.slots, order);

    const float zero = 0.0f;
    // A zero scale is not rejected. The step becomes infinite, as 1 / 0 does in floating point, so
    // code reading the step has to cope with infinity.
    state.Set(Vorb_RenderState::RS_PATTERN_SCALE, zero);
    EXPECT_TRUE(std::isinf(state.Get(Vorb_RenderState::RS_PATTERN_STEP).m_f));
    EXPECT_EQ(state.Get(Vorb_RenderState::RS_PATTERN_SCALE_VALUE).m_f, 0.0f);
}

TEST(Vorb_Screen, DrawsIntoCallerBuffersFlipsAndNeverFreesThem)
{
    VorbFixture vorb;
    // Plain vectors: a free of their memory by the screen is an ASan error.
    std::vector<uint32_t> front(16 * 8, 0);
    std::vector<uint32_t> back(16 * 8, 0);
    void* buffers[2] = {front.data(), back.data()};
    {
        TestScreenPtr screen = MakeScreen(vorb.library, 16, 8, 2, buffers, true);
        ASSERT_TRUE(screen->IsSetUp());
        EXPECT_EQ(screen->GetScreen(), screen.get());
        EXPECT_EQ(screen->GetMode(), 1u);
        EXPECT_EQ(screen->GetBufferCount(), 2u);
        EXPECT_EQ(screen->GetActiveIndex(), 0u);
        EXPECT_EQ(screen->GetDisplayIndex(), 1u);
        EXPECT_EQ(screen->GetMemory(), front.data());
        // 16 pixels of 4 bytes each give a pitch of 64 bytes.
        EXPECT_EQ(screen->GetPitch(), 64u);
        EXPECT_EQ(screen->Buffer(0)->GetScreen(), screen.get());

        screen->Clear(0xFF000000u);
        // The arguments are width 4, height 2, then position (14, 6). The fill would span x 14 to
        // 17 but is cut at the right edge, so (15, 7), the last element of the vector, is red
        // while (13, 6) keeps the clear colour.
        screen->FillRect(4, 2, 14, 6, 0xFFFF0000u, 0);
        EXPECT_EQ(front[0], 0xFF000000u);
        EXPECT_EQ(front[7 * 16 + 15], 0xFFFF0000u);
        EXPECT_EQ(front[6 * 16 + 13], 0xFF000000u);
        EXPECT_EQ(back[0], 0u);

        // The flip swaps the roles: buffer 0, just drawn, is displayed and buffer 1 becomes the
        // target. The next Clear therefore changes back and leaves front as it was.
        screen->Flip(12345);
        EXPECT_EQ(screen->GetActiveIndex(), 1u);
        EXPECT_EQ(screen->GetDisplayIndex(), 0u);
        EXPECT_EQ(screen->GetMemory(), back.data());
        EXPECT_EQ(screen->GetDisplayBitmap(), screen->Buffer(0));
        screen->Clear(0xFF00FF00u);
        EXPECT_EQ(back[5], 0xFF00FF00u);
        EXPECT_EQ(front[5], 0xFF000000u);

        EXPECT_FALSE(screen->HasAlpha());
        EXPECT_EQ(screen->ColorFromRGB(1, 2, 3), 0xFF010203u);
        // With alpha 128 each channel becomes 255 * 128 / 255 = 128, which is 0x80.
        EXPECT_EQ(screen->PremulColorFromARGB(128, 255, 255, 255), 0x80808080u);
    }
    // The screen is gone here, yet the caller's memory still holds the pixel drawn into it.
    EXPECT_EQ(front[0], 0xFF000000u);
}

TEST(Vorb_Screen, LibraryMemoryBuffersAreFreedWithTheScreen)
{
    VorbFixture vorb;
    // Taken after the fixture is built, so the library's own allocations belong to the baseline
    // and the final comparison can ask for exact equality.
    const unsigned long long before = Zt_GetUsedMemory();
    {
        TestScreenPtr screen = MakeScreen(vorb.library, 8, 8, 3, nullptr, false);
        ASSERT_TRUE(screen->IsSetUp());
        // Three buffers of 8 x 8 pixels at 4 bytes make 768 bytes, and 65536 is the 256 x 256
        // post-divide table. It is a lower bound because the objects themselves may take memory
        // too.
        EXPECT_GE(Zt_GetUsedMemory(), before + 3 * 8 * 8 * 4 + 65536);
        ASSERT_NE(screen->Buffer(2), nullptr);
        EXPECT_NE(screen->Buffer(2)->GetMemory(), nullptr);
    }
    EXPECT_EQ(Zt_GetUsedMemory(), before);
}

TEST(Vorb_Screen, FlipCyclesThroughThreeBuffers)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 3, nullptr, false);
    ASSERT_TRUE(screen->IsSetUp());
    // Each row is the active index, then the display index. The displayed buffer is the one that
    // was active before the flip, and the fourth row shows the wrap back to the start.
    const unsigned expected[4][2] = {{0, 2}, {1, 0}, {2, 1}, {0, 2}};
    for (unsigned step = 0; step < 4; ++step)
    {
        EXPECT_EQ(screen->GetActiveIndex(), expected[step][0]) << step;
        EXPECT_EQ(screen->GetDisplayIndex(), expected[step][1]) << step;
        EXPECT_EQ(screen->GetActiveBitmap(), screen->GetBuffer(expected[step][0]));
        EXPECT_EQ(screen->GetMemory(), screen->GetActiveBitmap()->GetMemory());
        screen->Flip(0);
    }

    TestScreenPtr single = MakeScreen(vorb.library, 4, 4, 1, nullptr, false);
    // With a single buffer the flip has nowhere to go, so drawing and display share index 0.
    single->Flip(0);
    EXPECT_EQ(single->GetActiveIndex(), 0u);
    EXPECT_EQ(single->GetDisplayIndex(), 0u);
}

TEST(Vorb_Screen, BufferIndicesOutOfRangeAreIgnored)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 2, nullptr, false);
    EXPECT_EQ(screen->GetBuffer(2), nullptr);
    EXPECT_EQ(screen->GetBuffer(8), nullptr);
    // Both calls must leave the starting pair, display 1 and active 0, untouched. The valid calls
    // further down prove that the setters do work and that the two indices move independently.
    screen->ShowBuffer(5);
    screen->SetActiveBuffer(2);
    EXPECT_EQ(screen->GetDisplayIndex(), 1u);
    EXPECT_EQ(screen->GetActiveIndex(), 0u);
    screen->ShowBuffer(0);
    screen->SetActiveBuffer(1);
    EXPECT_EQ(screen->GetDisplayIndex(), 0u);
    EXPECT_EQ(screen->GetActiveIndex(), 1u);
    // Changing the active buffer must also move the screen's own memory pointer, or drawing would
    // still land in the old buffer.
    EXPECT_EQ(screen->GetMemory(), screen->GetBuffer(1)->GetMemory());
}

TEST(Vorb_Screen, SetUpFailsWithoutBuffers)
{
    VorbFixture vorb;
    const unsigned long long before = Zt_GetUsedMemory();
    {
        // The second of two buffers has neither caller memory nor, being external, library memory; the
        // first is released with the screen and leaves the caller's memory alone.
        TestScreenPtr screen(new TestScreen(vorb.library, 4, 4));
        // Declared after the screen, so this vector is destroyed before the screen is released.
        // That release must not touch the pixels.
        std::vector<uint32_t> first(16);
        void* buffers[2] = {first.data(), nullptr};
        screen->Init(2, buffers, true);
        EXPECT_FALSE(screen->IsSetUp());
        // Both buffers were created before the set-up failed, yet the second one cannot be fetched
        // afterwards.
        EXPECT_EQ(screen->created, 2u);
        EXPECT_EQ(screen->GetBuffer(1), nullptr);
    }
    {
        // A size whose memory is refused.
        TestScreenPtr screen = MakeScreen(vorb.library, 40000, 40000, 1, nullptr, false);
        EXPECT_FALSE(screen->IsSetUp());
    }
    {
        TestScreenPtr none = MakeScreen(vorb.library, 4, 4, 0, nullptr, false);
        EXPECT_FALSE(none->IsSetUp());
        // Nine buffers are refused before a single one is created. With no active bitmap, Clear
        // and Flip have to do nothing and Lock has to return null instead of following a null
        // pointer.
        TestScreenPtr tooMany = MakeScreen(vorb.library, 4, 4, 9, nullptr, false);
        EXPECT_FALSE(tooMany->IsSetUp());
        EXPECT_EQ(tooMany->created, 0u);
        EXPECT_EQ(tooMany->GetActiveBitmap(), nullptr);
        tooMany->Clear(0);
        tooMany->Flip(0);
        EXPECT_EQ(tooMany->Lock(), nullptr);
    }
    // Failed set-ups have to return everything they took, including what was allocated before the
    // failure.
    EXPECT_EQ(Zt_GetUsedMemory(), before);
}

TEST(Vorb_Screen, SetUpFillsTheTextureStatesAndViewsReachTheRenderState)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 20, 10, 2, nullptr, false);
    Vorb_RenderState& state = screen->GetRenderState();
    EXPECT_EQ(state.GetScreen(), screen.get());
    EXPECT_FALSE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
    const float* frame = static_cast<const float*>(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX).m_p);
    ASSERT_NE(frame, nullptr);
    // Set-up provides storage for nine floats but computes no matrix: the values are zero and the
    // valid flag is down.
    for (unsigned i = 0; i < 9; ++i)
    {
        EXPECT_EQ(frame[i], 0.0f);
    }

    // A view change reaches the screen, every buffer and the render state.
    state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, true);
    screen->SetView(1.0f, Vorb_Vector2(2.0f, 2.0f), Vorb_Vector2(0.0f, 0.0f), 8.0f, 100.0f, 90.0f);
    EXPECT_FALSE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
    // The slot stores the matrix in place, so reading it as one float gives element (0, 0).
    EXPECT_FLOAT_EQ(state.Get(Vorb_RenderState::RS_VIEW_MATRIX).m_f, screen->GetProjectionMatrix()(0, 0));
    EXPECT_EQ(screen->Buffer(1)->GetNear(), 8.0f);
    EXPECT_EQ(screen->Buffer(1)->GetProjectionMatrix(), screen->GetProjectionMatrix());
    // Compares addresses, not values: the buffer reads the very same render state as the screen,
    // so a state set through one is seen by the other.
    EXPECT_EQ(&screen->Buffer(1)->GetState(Vorb_RenderState::RS_VIEW_MATRIX)->m_f,
              &state.GetState(Vorb_RenderState::RS_VIEW_MATRIX)->m_f);

    state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, true);
    // Changes the size along with the matrices: the width drops from 20 to 10 on the screen and on
    // its buffer.
    screen->RecalculatePrescaleMatrix(10, 5, 4.0f, 50.0f, 90.0f, 90.0f);
    EXPECT_FALSE(state.Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b);
    EXPECT_EQ(screen->Buffer(0)->GetWidth(), 10u);
    EXPECT_EQ(screen->GetWidth(), 10u);

    screen->SetCliprect(2, 1, 8, 3);
    // The cast gives the list a single element type, which a braced list in a range-based for
    // needs.
    for (Vorb_Bitmap* bitmap :
         {static_cast<Vorb_Bitmap*>(screen.get()), screen->GetBuffer(0), screen->GetBuffer(1)})
    {
        EXPECT_EQ(bitmap->GetCliprect().x1, 2u);
        EXPECT_EQ(bitmap->GetCliprect().y2, 3u);
    }
}

TEST(Vorb_Screen, LockCopiesTheActiveBufferState)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 2, nullptr, false);
    EXPECT_FALSE(screen->IsLocked());
    // Locking the screen locks the active buffer and hands out that buffer's memory, so the
    // pointer belongs to buffer 0 until the roles change.
    EXPECT_EQ(screen->Lock(), screen->Buffer(0)->GetMemory());
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_TRUE(screen->Buffer(0)->IsLocked());
    screen->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(screen->Buffer(0)->IsLocked());
    // Buffer 1 becomes active without having been locked, and the screen reports that buffer's
    // state.
    screen->Flip(0);
    EXPECT_FALSE(screen->IsLocked());
}

TEST(Vorb_Screen, CopyBufferCopiesOnlyTheClippedPart)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 8, 8, 2, nullptr, false);
    screen->Buffer(1)->Clear(0x11111111u);
    screen->Buffer(0)->Clear(0);
    // Clip edges are inclusive, so this leaves x and y from 2 to 5. The copy starts at (4, 4) and
    // asks for more than the 8 x 8 bitmap holds; what remains is the four pixels from (4, 4) to
    // (5, 5), taken from the displayed buffer 1 into the active buffer 0.
    screen->SetCliprect(2, 2, 5, 5);
    screen->CopyBuffer(4, 4, 10, 10);
    TestBitmap32* active = screen->Buffer(0);
    for (unsigned y = 0; y < 8; ++y)
    {
        for (unsigned x = 0; x < 8; ++x)
        {
            const bool copied = x >= 4 && x <= 5 && y >= 4 && y <= 5;
            EXPECT_EQ(active->Pixel(x, y), copied ? 0x11111111u : 0u) << x << "," << y;
        }
    }
    // The copy must not leave the target locked behind the caller's back.
    EXPECT_FALSE(active->IsLocked());
}

TEST(Vorb_Screen, PostDivideTable)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 1, nullptr, false);
    // Indexed by alpha * 256 + colour. An entry is colour * 255 / alpha, truncated and capped at
    // 255, and the row for alpha 0 is all zero, which avoids the division.
    const unsigned char* table = screen->GetPostDivideTable();
    ASSERT_NE(table, nullptr);
    for (unsigned c = 0; c < 256; ++c)
    {
        EXPECT_EQ(table[255 * 256 + c], c);
        EXPECT_EQ(table[1 * 256 + c], c == 0 ? 0 : 255);
        EXPECT_EQ(table[0 * 256 + c], 0);
    }
    for (unsigned a = 0; a < 256; ++a)
    {
        EXPECT_EQ(table[a * 256], 0);
    }
    // 64 * 255 / 128 is 127.5 and is cut to 127; 200 * 255 / 128 is about 398 and is capped at
    // 255.
    EXPECT_EQ(table[128 * 256 + 64], 127);
    EXPECT_EQ(table[128 * 256 + 200], 255);
}

TEST(Vorb_Screen, PostDivideARGB32)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 1, nullptr, false);
    TestBitmap32* active = screen->Buffer(0);
    active->Clear(0);
    TestBitmap32 source(screen.get(), 2, 2, false, nullptr);
    source.Clear(0x80402010u);

    auto output = [&](Vorb_Bitmap* bitmap)
    {
        testing::internal::CaptureStdout();
        screen->PostDivideARGB32(bitmap, 0, 0, 3, 3, 2, 2);
        // Pushes buffered text out before the capture is read, so a message cannot be missed or
        // leak into the next capture.
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    };
    // The calls clear one obstacle at a time and so fix the order of the checks: a null bitmap
    // returns silently, then the source lock is tested, then the active buffer's lock.
    EXPECT_EQ(output(nullptr), "");
    EXPECT_EQ(output(&source), "[---] Vorb_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
    source.Lock();
    EXPECT_EQ(output(&source), "[---] Vorb_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
    screen->Lock();
    EXPECT_EQ(output(&source), "");
    // Clipped to the one pixel at (3, 3); each channel times 255/128, truncated.
    EXPECT_EQ(active->Pixel(3, 3), 0x807F3F1Fu);
    EXPECT_EQ(active->Pixel(2, 3), 0u);
    EXPECT_EQ(active->Pixel(3, 2), 0u);
}

namespace
{
struct TestFormatRGB32
{
    static const unsigned kType = VORB_TYPE_RGB32;
};
// A bitmap whose format type is not ARGB32. Clear and FillRect are empty, so the test has to write
// its pixels straight into memory.
struct RGB32Source : Vorb_FormatBitmap<TestFormatRGB32>
{
    using Vorb_FormatBitmap<TestFormatRGB32>::Vorb_FormatBitmap;
    void Clear(unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}
};
} // namespace

TEST(Vorb_Screen, PostDivideIgnoresOtherFormats)
{
    VorbFixture vorb;
    TestScreenPtr screen = MakeScreen(vorb.library, 4, 4, 1, nullptr, false);
    // Both bitmaps are locked in this test so that neither lock message can be the reason for the
    // early return; the format is what remains.
    screen->Lock();
    screen->Buffer(0)->Clear(0);

    RGB32Source source(screen.get(), 2, 2, false, nullptr);
    // 16 bytes cover 2 x 2 pixels of 4 bytes. The non-zero fill matters: had the blit run, the
    // target pixel would no longer be 0.
    std::memset(source.GetMemory(), 0x80, 16);
    source.Lock();
    testing::internal::CaptureStdout();
    screen->PostDivideARGB32(&source, 0, 0, 0, 0, 2, 2);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(screen->Buffer(0)->Pixel(0, 0), 0u);
}

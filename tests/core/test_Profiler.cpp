/*
 * Runs the profiler on a clock that the tests move by hand and on recording drawing wrappers, then
 * checks its measurements, overlay, invalidated areas and console line. Switches and Begin/End
 * calls feed it, Update turns the results into texts and a background rectangle, and Draw sends
 * these to the wrapper, whose recorded call strings are compared. Because time moves just by the
 * amounts the tests add, expected numbers can be worked out exactly. SetUp installs the clock
 * before it creates the profiler. The clock and the count of outlined rectangles are shared by all
 * tests of the process and are not reset between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITimer.h"
#include "resources/CGUIResourceManager.h"
#include "zt/Zt_Memory.h"

namespace
{
// The profiler's clock, in microseconds, moved by the tests.
unsigned long long g_ullNow = 1000000000ULL;

// Splits the 64-bit microsecond count into the two 32-bit halves of Zt_Time64. A count of 2^32 +
// 7000 gives high 1 and low 7000.
Zt_Time64 FakeClock()
{
    Zt_Time64 kTime;
    kTime.uiHigh = static_cast<unsigned int>(g_ullNow >> 32);
    kTime.uiLow = static_cast<unsigned int>(g_ullNow);
    return kTime;
}

void AdvanceUs(unsigned long long ullMicro)
{
    g_ullNow += ullMicro;
}

void AdvanceMs(unsigned long long ullMilli)
{
    g_ullNow += ullMilli * 1000;
}

// Rectangles outlined by this file's tests so far: the colour index is shared by
// all calls of the process and starts at 0.
unsigned int g_uiInvalidationCalls = 0;

// Keeps just the text calls, in drawing order, so the index in the result is the line of the
// overlay. Calling rfind with position 0 tests for a prefix, as it can match nowhere else.
std::vector<std::string> TextsOf(const std::vector<std::string>& kCalls)
{
    std::vector<std::string> kTexts;
    for (const std::string& kCall : kCalls)
    {
        if (kCall.rfind("Text(", 0) == 0)
        {
            kTexts.push_back(kCall);
        }
    }
    return kTexts;
}

// Gives each test a new profiler and a new timer, with wrappers that record instead of drawing.
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIProfiler::SetClock(&FakeClock);
        // The tests do not own the two wrappers: TearDown deletes both through the registry.
        m_pkGfx = new RecordingGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 480;
        m_pkFnt = new RecordingFntWrap(*m_pkGfx);
        Registry().SetFntWrap(m_pkFnt);
        // A new timer carries over no animation from an earlier test. In step mode it moves by the
        // step durations a test sets.
        CGUITimer::DeleteInstance();
        CGUITimer::CreateInstance();
        Registry().GetTimer().SetStepMode(true);
        CGUIProfiler::DeleteInstance();
        CGUIProfiler::CreateInstance();
    }

    void TearDown() override
    {
        // The profiler goes first, while the timer that may still be animating it exists.
        CGUIProfiler::DeleteInstance();
        CGUITimer::DeleteInstance();
        Registry().DeleteFntWrap();
        Registry().DeleteGfxWrap();
        // The available memory is kept outside the profiler and would otherwise leak from the
        // memory bar tests into later ones.
        Zt_SetAvailableMemory(0);
        CGUIProfiler::SetClock(nullptr);
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    CGUIProfiler& Profiler() { return Registry().GetProfiler(); }

    // Active with the overlay shown; the overlay is measured on the next Update.
    void ShowOverlay()
    {
        Profiler().SetActive(true);
        Profiler().SetDisplayActive(true);
    }

    // Draws the overlay and returns what reached the wrappers.
    std::vector<std::string> DrawOverlay()
    {
        // Clearing first leaves the calls of this one Draw. The result is a copy, so later drawing
        // does not change it, but clip recording stays switched on.
        m_pkGfx->m_kCalls.clear();
        m_pkGfx->m_bRecordClip = true;
        Profiler().Draw();
        return m_pkGfx->m_kCalls;
    }

    // Copies the wrapper's invalidated rectangles into a vector, so that the checks can use the
    // standard algorithms.
    std::vector<CGUIRect> Invalidated() const
    {
        std::vector<CGUIRect> kRects;
        for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kRects.push_back(*kIt);
        }
        return kRects;
    }

    // True when a single valid rectangle covers kRect completely. Two rectangles that cover it
    // just between them do not count.
    static bool Contains(const std::vector<CGUIRect>& kRects, const CGUIRect& kRect)
    {
        return std::any_of(kRects.begin(), kRects.end(),
                           [&](const CGUIRect& k)
                           {
                               return k.m_bValid && k.m_fX1 <= kRect.m_fX1 && k.m_fY1 <= kRect.m_fY1 &&
                                      k.m_fX2 >= kRect.m_fX2 && k.m_fY2 >= kRect.m_fY2;
                           });
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    RecordingFntWrap* m_pkFnt = nullptr;
};

TEST_F(ProfilerTest, LinesFollowTheSwitchesOnlyWhenTheyChange)
{
    CGUIProfiler& rkProfiler = Profiler();
    EXPECT_EQ(rkProfiler.GetNumberOfLines(), 0u);
    // Each switch is set twice in a row, because a repeated call must not add or remove its lines
    // a second time.
    rkProfiler.SetCPUProfilingActive(true);
    rkProfiler.SetCPUProfilingActive(true);
    EXPECT_EQ(rkProfiler.GetNumberOfLines(), 1u);
    rkProfiler.SetMemoryProfilingActive(true);
    rkProfiler.SetGraphicsProfilingActive(true);
    rkProfiler.SetRuntimeActive(true);
    rkProfiler.SetObjectCountActive(true);
    rkProfiler.SetFPSActive(true);
    // In the order of the calls: 1 line for the CPU, 4 for memory, 2 for graphics, 1 for the
    // running time, 1 for the object count and 2 for the frame rates, 11 in all.
    EXPECT_EQ(rkProfiler.GetNumberOfLines(), 1u + 4 + 2 + 1 + 1 + 2);
    rkProfiler.SetCPUProfilingActive(false);
    rkProfiler.SetCPUProfilingActive(false);
    EXPECT_EQ(rkProfiler.GetNumberOfLines(), 10u);
    // Switches without lines.
    rkProfiler.SetMemoryUsageBarActive(true);
    rkProfiler.SetInvalidationActive(true);
    EXPECT_EQ(rkProfiler.GetNumberOfLines(), 10u);
}

TEST_F(ProfilerTest, WithEverySwitchOffNothingIsDrawn)
{
    ShowOverlay();
    // Switching on and off again leaves no lines, so the next Update has nothing to measure and
    // the background stays invalid.
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetCPUProfilingActive(false);
    Profiler().Update();
    EXPECT_FALSE(Profiler().GetBackRectangle().m_bValid);
    EXPECT_TRUE(DrawOverlay().empty());
    // Inactive: nothing is drawn either, whatever the switches.
    Profiler().SetCPUProfilingActive(true);
    Profiler().Update();
    // Shows that there is a background by now, so the empty drawing below comes from the profiler
    // being inactive.
    ASSERT_TRUE(Profiler().GetBackRectangle().m_bValid);
    Profiler().SetActive(false);
    EXPECT_TRUE(DrawOverlay().empty());
}

TEST_F(ProfilerTest, BackgroundIsMeasuredFromTheSampleText)
{
    ShowOverlay();
    Profiler().SetPosition(30, 40);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().Update();
    // "XXXX: XXXXXXXXXX" is 16 characters of 8 pixels, 12 high; one pixel per line.
    const CGUIRect& kBack = Profiler().GetBackRectangle();
    EXPECT_TRUE(kBack.m_bValid);
    EXPECT_FLOAT_EQ(kBack.m_fX1, 30);
    EXPECT_FLOAT_EQ(kBack.m_fY1, 40);
    // The CPU has one line and graphics two. The width is 16 * 8 = 128 plus 3 for the lines, which
    // ends at 161; the height is 3 * 12 = 36, which ends at 76.
    EXPECT_FLOAT_EQ(kBack.m_fX2, 30 + 128 + 3);
    EXPECT_FLOAT_EQ(kBack.m_fY2, 40 + 36);
}

TEST_F(ProfilerTest, RunningTimeText)
{
    // Hours are not padded, minutes and seconds take two digits: 3725 s is 3600 + 2 * 60 + 5,
    // shown as 1:02:05.
    const struct
    {
        unsigned long long m_ullSeconds;
        const char* m_pcText;
    } akCases[] = {{59, "Time: 0:00:59"}, {3725, "Time: 1:02:05"}, {36000 + 600 + 9, "Time: 10:10:09"}};
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcText);
        // The running time counts from the profiler's creation, so each case needs a new one;
        // otherwise the times of the cases would add up.
        CGUIProfiler::DeleteInstance();
        CGUIProfiler::CreateInstance();
        ShowOverlay();
        Profiler().SetRuntimeActive(true);
        // The extra 999 ms must not show: 59.999 s is still 0:00:59, because part seconds are cut
        // off.
        AdvanceMs(kCase.m_ullSeconds * 1000 + 999);
        Profiler().Update();
        std::vector<std::string> kTexts = TextsOf(DrawOverlay());
        ASSERT_EQ(kTexts.size(), 1u);
        // The text starts 2 pixels to the right of the overlay's left edge.
        EXPECT_EQ(kTexts[0], std::string("Text(2, 0, ") + kCase.m_pcText + ")");
    }
}

TEST_F(ProfilerTest, CpuUsageRoundsUp)
{
    ShowOverlay();
    Profiler().SetCPUProfilingActive(true);
    // The share is work / (idle + work), rounded up: 4 of 1000 is 0.4% and shows 1, 334 of 1000 is
    // 33.4% and shows 34. The checks after the loop rely on the last row giving 34.
    const struct
    {
        unsigned long long m_ullIdle;
        unsigned long long m_ullWork;
        unsigned int m_uiPercent;
    } akCases[] = {{996, 4, 1}, {500, 500, 50}, {0, 700, 100}, {2, 998, 100}, {666, 334, 34}};
    for (const auto& kCase : akCases)
    {
        // The time from BeginLoop to BeginProcess counts as idle, the time from there to EndLoop
        // as work.
        Profiler().BeginLoop();
        AdvanceUs(kCase.m_ullIdle);
        Profiler().BeginProcess();
        AdvanceUs(kCase.m_ullWork);
        Profiler().EndLoop();
        EXPECT_EQ(Profiler().GetCPUUsage(), kCase.m_uiPercent) << kCase.m_ullIdle << "/" << kCase.m_ullWork;
    }
    // A pass without work keeps the last value.
    Profiler().BeginLoop();
    AdvanceUs(100);
    Profiler().BeginProcess();
    Profiler().EndLoop();
    EXPECT_EQ(Profiler().GetCPUUsage(), 34u);
    Profiler().Update();
    EXPECT_EQ(TextsOf(DrawOverlay()), std::vector<std::string>{"Text(2, 0, CPU: 34%)"});
}

TEST_F(ProfilerTest, NothingIsMeasuredUntilActive)
{
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetFPSActive(true);
    // The switches are on, but SetActive was not called. The 300 ms would give non-zero results in
    // every measurement if one of these calls were counted.
    Profiler().BeginLoop();
    Profiler().BeginProcess();
    Profiler().StartRedraw();
    Profiler().StartMeasurementFPS();
    AdvanceMs(300);
    Profiler().EndRedraw();
    Profiler().EndMeasurementFPS();
    Profiler().EndLoop();
    EXPECT_EQ(Profiler().GetCPUUsage(), 0u);
    EXPECT_EQ(Profiler().GetRedrawDuration(), 0u);
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::FPS_DRAWING), 0u);
    // The counter exists from the start; it just has no text until its first recalculation.
    EXPECT_EQ(Profiler().GetCounter(CGUIProfiler::FPS_DRAWING)->GetText(), Zt_String());
}

TEST_F(ProfilerTest, RedrawAndRefreshTimesInMilliseconds)
{
    ShowOverlay();
    Profiler().SetGraphicsProfilingActive(true);
    // The first durations show even when they are 0.
    Profiler().Update();
    EXPECT_EQ(TextsOf(DrawOverlay()),
              (std::vector<std::string>{"Text(2, 0, DRW: 0ms)", "Text(2, 12, RFR: 0ms)"}));

    Profiler().StartRedraw();
    // Durations are cut to whole milliseconds: 12999 microseconds show as 12.
    AdvanceUs(12999);
    Profiler().EndRedraw();
    Profiler().StartRefresh();
    AdvanceUs(3000);
    Profiler().EndRefresh();
    EXPECT_EQ(Profiler().GetRedrawDuration(), 12u);
    EXPECT_EQ(Profiler().GetRefreshDuration(), 3u);
    Profiler().Update();
    EXPECT_EQ(TextsOf(DrawOverlay()),
              (std::vector<std::string>{"Text(2, 0, DRW: 12ms)", "Text(2, 12, RFR: 3ms)"}));

    // Across a wrap of the low 32 bits of the clock.
    g_ullNow = (1ULL << 32) - 500;
    Profiler().StartRedraw();
    AdvanceUs(7500);
    Profiler().EndRedraw();
    EXPECT_EQ(Profiler().GetRedrawDuration(), 7u);
}

TEST_F(ProfilerTest, FrameRateCounters)
{
    ShowOverlay();
    Profiler().SetFPSActive(true);
    // 60 frames of 4 ms drawing each, 1 s apart in total (16.6 ms per frame).
    AdvanceMs(250);
    // Drawing takes 4 ms per frame, so that rate is about 1000 / 4 = 250. A whole frame takes 4000
    // + 12667 = 16667 microseconds, which makes the absolute rate about 60.
    for (int i = 0; i < 60; ++i)
    {
        Profiler().StartMeasurementFPS();
        AdvanceUs(4000);
        Profiler().EndMeasurementFPS();
        AdvanceUs(12667);
    }
    // Recalculated at the last frame that came 200 ms after the previous one.
    EXPECT_GT(Profiler().GetFPS(CGUIProfiler::FPS_DRAWING), 240u);
    EXPECT_LE(Profiler().GetFPS(CGUIProfiler::FPS_DRAWING), 250u);
    EXPECT_GE(Profiler().GetFPS(CGUIProfiler::FPS_ABSOLUTE), 59u);
    EXPECT_LE(Profiler().GetFPS(CGUIProfiler::FPS_ABSOLUTE), 61u);
    // An index without a counter reads as 0.
    EXPECT_EQ(Profiler().GetFPS(7), 0u);
}

TEST_F(ProfilerTest, CounterRecalculation)
{
    CGUIProfiler::CGUIFramerateCounter kCounter(Zt_String("FPS:"));
    EXPECT_EQ(kCounter.GetFPS(), 0u);
    EXPECT_EQ(kCounter.GetText(), Zt_String());

    // 10000 frames in 1 ms: capped.
    kCounter.StartMeasurement();
    // 10000 frames in 1 ms would be ten million per second; the value stops at 9999.
    for (int i = 0; i < 10000; ++i)
    {
        kCounter.CountFrame();
    }
    AdvanceUs(1000);
    kCounter.StopMeasurement();
    kCounter.Recalculate();
    EXPECT_EQ(kCounter.GetFPS(), 9999u);
    EXPECT_EQ(kCounter.GetText(), Zt_String("FPS:9999"));

    // 60 frames in 1 s.
    for (int i = 0; i < 60; ++i)
    {
        kCounter.StartMeasurement();
        AdvanceUs(16666);
        kCounter.StopMeasurement();
        kCounter.CountFrame();
    }
    // Passes after StopMeasurement, so it is not part of the measured time.
    AdvanceUs(40);
    kCounter.Recalculate();
    EXPECT_EQ(kCounter.GetFPS(), 60u);
    EXPECT_EQ(kCounter.GetText(), Zt_String("FPS:60"));

    // Below 1 ms measured: the old value stays, and the partial time is dropped.
    kCounter.StartMeasurement();
    AdvanceUs(999);
    kCounter.StopMeasurement();
    kCounter.CountFrame();
    kCounter.Recalculate();
    EXPECT_EQ(kCounter.GetFPS(), 60u);
    kCounter.StartMeasurement();
    AdvanceUs(500);
    kCounter.StopMeasurement();
    kCounter.Recalculate();
    EXPECT_EQ(kCounter.GetFPS(), 60u);

    // A counter made without a name has its own prefix, and Recalculate gives it a text even when
    // nothing was measured.
    CGUIProfiler::CGUIFramerateCounter kDefault;
    kDefault.Recalculate();
    EXPECT_EQ(kDefault.GetText(), Zt_String("FPS: 0"));
}

TEST_F(ProfilerTest, AddedCountersGetTheNextIndexAndALine)
{
    // The two built-in counters take the indices 0 and 1, so the added one gets 2 and index 3
    // stays free.
    Profiler().AddCounter(Zt_String("Video:"));
    ASSERT_NE(Profiler().GetCounter(2), nullptr);
    EXPECT_EQ(Profiler().GetCounter(3), nullptr);
    // Missing indices are ignored.
    Profiler().CountFrame(3);
    Profiler().StartMeasurement(3);
    Profiler().StopMeasurement(3);

    ShowOverlay();
    Profiler().SetFPSActive(true);
    EXPECT_EQ(Profiler().GetNumberOfLines(), 3u);
    // Five frames in 100 ms of measured time make 50 per second.
    Profiler().StartMeasurement(2);
    AdvanceMs(100);
    Profiler().StopMeasurement(2);
    for (int i = 0; i < 5; ++i)
    {
        Profiler().CountFrame(2);
    }
    // Brings the time since the start of the test to 250 ms, past the 200 ms between
    // recalculations. It lies outside the measurement and so does not lower the rate.
    AdvanceMs(150);
    // This pair starts the recalculation, which covers the added counter as well as the built-in
    // ones.
    Profiler().StartMeasurementFPS();
    Profiler().EndMeasurementFPS();
    EXPECT_EQ(Profiler().GetFPS(2), 50u);
    Profiler().Update();
    std::vector<std::string> kTexts = TextsOf(DrawOverlay());
    ASSERT_EQ(kTexts.size(), 3u);
    // The added counter has the third line, at 2 * 12 = 24.
    EXPECT_EQ(kTexts[2], "Text(2, 24, Video:50)");
}

TEST_F(ProfilerTest, OverlayDrawOrderAndBackground)
{
    ShowOverlay();
    Profiler().SetPosition(10, 20);
    // The colour is packed with the alpha in the top byte: 0x80 is alpha 128, followed by red 16,
    // green 32 and blue 48.
    Profiler().SetBackColor(0x80102030);
    Profiler().SetTextColor(0xFFFFFFFF);
    Profiler().SetRuntimeActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetFPSActive(true);
    Profiler().SetObjectCountActive(true);
    AdvanceMs(5000);
    Profiler().BeginLoop();
    AdvanceUs(750);
    Profiler().BeginProcess();
    // 250 of 1000 microseconds are work, which gives the 25% expected below.
    AdvanceUs(250);
    Profiler().EndLoop();
    Profiler().Update();
    // The wrapper's alpha scales the overlay's colours: 128 * 51 / 255 is 25.6, drawn as 25, and
    // the opaque text gets 51.
    m_pkGfx->SetDrawingAlpha(51);
    m_pkGfx->m_bRecordClip = true;
    m_pkGfx->SetInvalidatedRect(0, 0, 800, 480);
    std::vector<std::string> kCalls = DrawOverlay();
    // 16 characters of 8 pixels plus 7 lines, 7 lines of 12.
    const std::vector<std::string> kExpected = {
        "Clip(10, 20, 145, 104)",
        "Color(16, 32, 48, 25)",
        "FilledRect(10, 20, 145, 104)",
        "Font(0)",
        "Spacing(0)",
        "Color(255, 255, 255, 51)",
        "Text(12, 20, Time: 0:00:05)",
        "Text(12, 32, 0)",
        "Text(12, 44, CPU: 25%)",
        "Text(12, 56, DRW: 0ms)",
        "Text(12, 68, RFR: 0ms)",
        "Text(12, 80, )",
        "Text(12, 92, )",
        "Clip(0, 0, 0, 0) invalid",
    };
    // No frame was measured, so the last two texts are empty but keep their lines. The object
    // count is 0 because there is no root. The closing invalid clip lifts the overlay's clip
    // again.
    EXPECT_EQ(kCalls, kExpected);
}

TEST_F(ProfilerTest, UpdateInvalidatesTheOverlayEvenWhenNothingChanged)
{
    ShowOverlay();
    Profiler().SetCPUProfilingActive(true);
    Profiler().Update();
    // A copy, so the updates in the loop cannot move the rectangle that is compared.
    const CGUIRect kBack = Profiler().GetBackRectangle();
    ASSERT_TRUE(kBack.m_bValid);
    // Every update repaints the overlay, changed texts or not.
    for (int i = 0; i < 3; ++i)
    {
        m_pkGfx->ResetInvalidation();
        // Only the second pass changes the CPU text, to 50%. The passes before and after it update
        // with unchanged texts and still have to invalidate the overlay.
        if (i == 1)
        {
            Profiler().BeginLoop();
            AdvanceUs(10);
            Profiler().BeginProcess();
            AdvanceUs(10);
            Profiler().EndLoop();
        }
        Profiler().Update();
        EXPECT_TRUE(Contains(Invalidated(), kBack)) << i;
    }
    // The memory bar with it, when shown.
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().SetMemoryUsageBarPosition(100, 470);
    Profiler().SetMemoryUsageBarSize(200, 10);
    m_pkGfx->ResetInvalidation();
    Profiler().Update();
    // The bar's corners follow from its position and size: 100 + 200 = 300 and 470 + 10 = 480.
    EXPECT_TRUE(Contains(Invalidated(), CGUIRect(100, 470, 300, 480)));

    // With the display off the texts stay and nothing is invalidated.
    Profiler().SetDisplayActive(false);
    m_pkGfx->ResetInvalidation();
    Profiler().Update();
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(ProfilerTest, PositionMovesBackgroundAndTextTogether)
{
    ShowOverlay();
    Profiler().SetCPUProfilingActive(true);
    Profiler().Update();
    DrawOverlay();
    // Takes effect with the next Update, which has to invalidate the old place as well as the new
    // one.
    Profiler().SetPosition(200, 100);
    m_pkGfx->ResetInvalidation();
    Profiler().Update();
    const CGUIRect& kBack = Profiler().GetBackRectangle();
    EXPECT_FLOAT_EQ(kBack.m_fX1, 200);
    EXPECT_FLOAT_EQ(kBack.m_fY1, 100);
    // The old place is invalidated too, so the interface there is redrawn.
    EXPECT_TRUE(Contains(Invalidated(), CGUIRect(0, 0, 129, 12)));
    EXPECT_TRUE(Contains(Invalidated(), kBack));
    std::vector<std::string> kCalls = DrawOverlay();
    EXPECT_NE(std::find(kCalls.begin(), kCalls.end(), "FilledRect(200, 100, 329, 112)"), kCalls.end());
    // The CPU line is there but empty, because no loop was measured in this test. Its x is the new
    // left edge plus 2.
    EXPECT_EQ(TextsOf(kCalls), std::vector<std::string>{"Text(202, 100, )"});
}

TEST_F(ProfilerTest, ConsoleLineFormat)
{
    TraceRecorder kTrace;
    Profiler().SetActive(true);
    Profiler().SetConsoleActive(true);
    // The console line is made from the overlay's texts, which are refreshed just while the
    // display is on.
    Profiler().SetDisplayActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetFPSActive(true);
    Profiler().SetRuntimeActive(true);
    Profiler().SetObjectCountActive(true);
    Profiler().BeginLoop();
    AdvanceUs(900);
    Profiler().BeginProcess();
    AdvanceUs(100);
    Profiler().EndLoop();
    Profiler().StartRedraw();
    AdvanceUs(5000);
    Profiler().EndRedraw();
    Profiler().StartRefresh();
    AdvanceUs(2000);
    Profiler().EndRefresh();
    // More than 200 ms have to pass before the frame below ends, or the rates would not be
    // recalculated.
    AdvanceMs(300);
    Profiler().StartMeasurementFPS();
    AdvanceUs(10000);
    Profiler().EndMeasurementFPS();
    Profiler().Update();
    Profiler().ConsoleOutput();
    ASSERT_EQ(kTrace.m_kLines.size(), 1u);
    // CPU: 100 of 1000 microseconds are 10%. FPS: one frame of 10 ms is 100. AbsFPS: one frame in
    // 318 ms, the sum of all the steps, is 3. The running time and the object count are switched
    // on too but do not appear in this line.
    EXPECT_EQ(kTrace.m_kLines[0],
              "INFO: GUIProfiler: CPU: 10% | DRW: 5ms RFR: 2ms | FPS:100 | AbsFPS:3 | \n");

    // Only while the console is on.
    Profiler().SetConsoleActive(false);
    Profiler().ConsoleOutput();
    EXPECT_EQ(kTrace.m_kLines.size(), 1u);
}

TEST_F(ProfilerTest, TextsRefreshOnlyWhileTheDisplayIsOn)
{
    TraceRecorder kTrace;
    // The display stays off here, so ShowOverlay is not used. The loop below is measured, but its
    // text is not made.
    Profiler().SetActive(true);
    Profiler().SetConsoleActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().BeginLoop();
    Profiler().BeginProcess();
    AdvanceUs(100);
    Profiler().EndLoop();
    Profiler().Update();
    Profiler().ConsoleOutput();
    ASSERT_EQ(kTrace.m_kLines.size(), 1u);
    // The CPU part is empty and just its separator is printed.
    EXPECT_EQ(kTrace.m_kLines[0], "INFO: GUIProfiler:  | \n");
}

TEST_F(ProfilerTest, MemoryLineAndThresholdWords)
{
    TraceRecorder kTrace;
    ShowOverlay();
    Profiler().SetConsoleActive(true);
    Profiler().SetMemoryProfilingActive(true);
    // A threshold of 0, 1 or 2 is passed by the memory in use, and ~0UL, the largest value, is out
    // of its reach. Where both thresholds are passed, the alert word wins.
    const struct
    {
        unsigned long m_ulWarning;
        unsigned long m_ulAlert;
        const char* m_pcWord;
    } akCases[] = {
        {0, 0, "ALERT "}, {0, ~0UL, "WARNING "}, {~0UL, 0, "ALERT "},
        {~0UL, ~0UL, ""}, {1, ~0UL, "WARNING "}, {1, 2, "ALERT "},
    };
    const std::regex kMemory("Used: [0-9]+ Max: [0-9]+ LBlk: [0-9]+ Num: [0-9]+ \\| \n");
    for (const auto& kCase : akCases)
    {
        // The recorder collects the lines of all cases, while the checks expect the one line of
        // this case.
        kTrace.m_kLines.clear();
        Profiler().SetMemoryThresholds(kCase.m_ulWarning, kCase.m_ulAlert);
        unsigned long ulWarning = 0;
        unsigned long ulAlert = 0;
        Profiler().GetMemoryThresholds(ulWarning, ulAlert);
        EXPECT_EQ(ulWarning, kCase.m_ulWarning);
        EXPECT_EQ(ulAlert, kCase.m_ulAlert);
        Profiler().Update();
        Profiler().ConsoleOutput();
        ASSERT_EQ(kTrace.m_kLines.size(), 1u);
        const std::string kPrefix = std::string("INFO: GUIProfiler: ") + kCase.m_pcWord;
        ASSERT_EQ(kTrace.m_kLines[0].rfind(kPrefix, 0), 0u) << kTrace.m_kLines[0];
        // The whole rest of the line has to match. In the case without a word this also catches a
        // word that should not be there, which the prefix check alone would let through.
        EXPECT_TRUE(std::regex_match(kTrace.m_kLines[0].substr(kPrefix.size()), kMemory))
            << kTrace.m_kLines[0];
    }
}

// The value shown after "Used: " in the overlay.
unsigned long long ShownUsed(const std::vector<std::string>& kCalls)
{
    for (const std::string& kCall : kCalls)
    {
        const std::string::size_type uiPos = kCall.find("Used: ");
        if (kCall.rfind("Text(", 0) == 0 && uiPos != std::string::npos)
        {
            // The 6 is the length of "Used: ". The conversion stops at the first character that is
            // not a digit.
            return std::stoull(kCall.substr(uiPos + 6));
        }
    }
    // Means that no such text was drawn, which the caller checks for.
    return 0;
}

TEST_F(ProfilerTest, MemoryBarShowsUsedShareFromItsLeftEdge)
{
    ShowOverlay();
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().SetMemoryUsageBarPosition(100, 400);
    Profiler().SetMemoryUsageBarSize(300, 10);
    // Nothing is available: no bar.
    Profiler().Update();
    std::vector<std::string> kCalls = DrawOverlay();
    // The one filled rectangle is the overlay's background.
    EXPECT_EQ(std::count_if(kCalls.begin(), kCalls.end(),
                            [](const std::string& k) { return k.rfind("FilledRect", 0) == 0; }),
              1);

    // Available is set to four times the used amount, so the used part takes about a quarter of
    // the 300 pixels and ends near 100 + 75 = 175.
    Profiler().SetMemoryAvailable(4 * Profiler().GetMemoryUsed());
    EXPECT_EQ(Profiler().GetMemoryAvailable(), Zt_GetAvailableMemory());
    // Thresholds out of reach keep the bar in its normal colour, green.
    Profiler().SetMemoryThresholds(~0UL, ~0UL);
    Profiler().ClearMemoryMax();
    Profiler().Update();
    kCalls = DrawOverlay();
    const unsigned long long ullUsed = ShownUsed(kCalls);
    ASSERT_NE(ullUsed, 0u);
    // Worked out from the amount the overlay shows, since the memory in use may have changed after
    // Update.
    const float fUsedEnd = 100 + static_cast<float>(ullUsed) / Zt_GetAvailableMemory() * 300;
    auto kBar = std::find(kCalls.begin(), kCalls.end(), "Clip(100, 400, 400, 410)");
    // If the bar's clip is not found, this is empty and the size check below fails before an
    // element is read.
    std::vector<std::string> kBarCalls(kBar, kCalls.end());
    ASSERT_GE(kBarCalls.size(), 5u);
    // Green used part; the rest grey. (The maximum lies at or above the used mark.)
    EXPECT_EQ(kBarCalls[1], "Color(17, 204, 17, 255)");
    ASSERT_EQ(kBarCalls[2].rfind("FilledRect(100, 400, ", 0), 0u);
    // Reads the right edge of the used part; the conversion stops at the comma after it.
    const float fDrawnEnd = std::stof(kBarCalls[2].substr(std::string("FilledRect(100, 400, ").size()));
    EXPECT_NEAR(fDrawnEnd, fUsedEnd, 0.01f);
    EXPECT_NEAR(fDrawnEnd, 175.0f, 5.0f);
    EXPECT_EQ(kCalls.back(), "Clip(0, 0, 0, 0) invalid");
}

TEST_F(ProfilerTest, MemoryBarColoursAndMarks)
{
    ShowOverlay();
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().SetMemoryUsageBarPosition(0, 0);
    Profiler().SetMemoryUsageBarSize(1024, 10);
    // Powers of two keep the marks exact: warning at 256, alert at 512.
    Profiler().SetMemoryAvailable(1UL << 40);
    // On a bar 1024 pixels wide, 2^38 of 2^40 is a quarter, 256, and 2^39 is a half, 512.
    const unsigned long ulWarning = 1UL << 38;
    const unsigned long ulAlert = 1UL << 39;
    // Red means that the alert threshold is passed, orange just the warning, green neither. The
    // lines are looked for at 256 and 512 alone, so rows with other thresholds expect none there.
    const struct
    {
        unsigned long m_ulWarning;
        unsigned long m_ulAlert;
        const char* m_pcColor;
        bool m_bWarningLine;
        bool m_bAlertLine;
    } akCases[] = {
        {0, 0, "Color(255, 17, 17, 255)", false, false},
        {~0UL, ~0UL, "Color(17, 204, 17, 255)", false, false},
        {0, ulAlert, "Color(255, 204, 68, 255)", false, true},
        {ulWarning, ulAlert, "Color(17, 204, 17, 255)", true, true},
        {1, 2, "Color(255, 17, 17, 255)", false, false},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcColor);
        Profiler().SetMemoryThresholds(kCase.m_ulWarning, kCase.m_ulAlert);
        Profiler().Update();
        std::vector<std::string> kCalls = DrawOverlay();
        // The later searches start at the bar's clip, so calls of the text part cannot be mistaken
        // for the bar's. Its colour comes directly after the clip.
        auto kBar = std::find(kCalls.begin(), kCalls.end(), "Clip(0, 0, 1024, 10)");
        ASSERT_NE(kBar, kCalls.end());
        EXPECT_EQ(*(kBar + 1), kCase.m_pcColor);
        const bool bWarningLine = std::find(kBar, kCalls.end(), "Line(256, 0, 256, 10)") != kCalls.end();
        const bool bAlertLine = std::find(kBar, kCalls.end(), "Line(512, 0, 512, 10)") != kCalls.end();
        EXPECT_EQ(bWarningLine, kCase.m_bWarningLine);
        EXPECT_EQ(bAlertLine, kCase.m_bAlertLine);
    }
}

TEST_F(ProfilerTest, InvalidationOutlinesCycleThroughEightColours)
{
    const char* apcColors[8] = {"Color(255, 0, 0, 255)",     "Color(0, 255, 0, 255)",
                                "Color(0, 0, 255, 255)",     "Color(255, 0, 255, 255)",
                                "Color(255, 255, 0, 255)",   "Color(0, 255, 255, 255)",
                                "Color(255, 255, 255, 255)", "Color(136, 136, 136, 255)"};
    // Off: nothing drawn, the colour does not advance.
    m_pkGfx->m_kCalls.clear();
    Profiler().DisplayInvalidation(CGUIRect(0, 0, 10, 10));
    EXPECT_TRUE(m_pkGfx->m_kCalls.empty());

    Profiler().SetInvalidationActive(true);
    m_pkGfx->m_bRecordClip = true;
    // The invalidated area covers the whole screen, so the clip expected below equals the outlined
    // rectangle.
    m_pkGfx->SetInvalidatedRect(0, 0, 800, 480);
    // One pass more than there are colours, so the index wraps round within this test.
    for (unsigned int i = 0; i < 9; ++i)
    {
        m_pkGfx->m_kCalls.clear();
        Profiler().DisplayInvalidation(CGUIRect(10, 20, 30, 50));
        // Counted before the colour is looked up, which matches the first outline having index 1.
        // The call made while the switch was off is not counted.
        ++g_uiInvalidationCalls;
        // The first outline of the process is green (index 1), the eighth red.
        const std::vector<std::string> kExpected = {
            "Clip(10, 20, 30, 50)", apcColors[g_uiInvalidationCalls % 8], "Rect(10, 20, 30, 50)",
            "Line(10, 20, 30, 50)", "Clip(0, 0, 0, 0) invalid"};
        EXPECT_EQ(m_pkGfx->m_kCalls, kExpected) << i;
    }
    EXPECT_FLOAT_EQ(m_pkGfx->GetLineWidth(), 1.0f);
}

TEST_F(ProfilerTest, UpdateTimerRunsWhileActiveAndShownOrLogged)
{
    CGUITimer& rkTimer = Registry().GetTimer();
    CGUIProfiler& rkProfiler = Profiler();
    EXPECT_FALSE(rkTimer.IsAnimating(&rkProfiler));
    // Neither being shown nor being active is enough alone: the timer starts once SetActive joins
    // it and stops as soon as display and console are both off.
    rkProfiler.SetDisplayActive(true);
    EXPECT_FALSE(rkTimer.IsAnimating(&rkProfiler));
    rkProfiler.SetActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&rkProfiler));
    rkProfiler.SetDisplayActive(false);
    EXPECT_FALSE(rkTimer.IsAnimating(&rkProfiler));
    rkProfiler.SetConsoleActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&rkProfiler));
    // An interval of 0 stops the timer although the profiler is active and logging. Setting 250
    // starts it again.
    rkProfiler.SetUpdateInterval(0);
    EXPECT_FALSE(rkTimer.IsAnimating(&rkProfiler));
    rkProfiler.SetUpdateInterval(250);
    EXPECT_TRUE(rkTimer.IsAnimating(&rkProfiler));

    // The callback updates and logs.
    TraceRecorder kTrace;
    rkProfiler.SetCPUProfilingActive(true);
    // One millisecond short of the interval of 250, so this tick must not log. The 1 ms step below
    // completes it.
    rkTimer.SetStepDuration(249);
    rkTimer.NextTick();
    rkTimer.Process();
    EXPECT_TRUE(kTrace.m_kLines.empty());
    rkTimer.SetStepDuration(1);
    rkTimer.NextTick();
    rkTimer.Process();
    ASSERT_EQ(kTrace.m_kLines.size(), 1u);
    EXPECT_EQ(kTrace.m_kLines[0].rfind("INFO: GUIProfiler: ", 0), 0u);

    rkProfiler.SetActive(false);
    EXPECT_FALSE(rkTimer.IsAnimating(&rkProfiler));
}

TEST_F(ProfilerTest, ObjectCountWalksTheTreeBelowTheRoot)
{
    ShowOverlay();
    Profiler().SetObjectCountActive(true);
    // No root: nothing to count.
    Profiler().Update();
    EXPECT_EQ(Profiler().GetObjectCount(), 0u);

    CGUI* pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
    new CGUIObject(pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    CGUICompositeObject* pkOuter = new CGUICompositeObject(pkRoot, 0, 0, 100, 100, ObjectHandle_t(0));
    new CGUIObject(pkOuter, 0, 0, 10, 10, ObjectHandle_t(0));
    new CGUICompositeObject(pkOuter, 0, 0, 10, 10, ObjectHandle_t(0));
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkOuter, 0, 0, 50, 50, ObjectHandle_t(0));
    new CGUIObject(pkInner, 0, 0, 10, 10, ObjectHandle_t(0));
    // Fixes what the root holds, so the count below contains nothing beyond the objects created
    // here.
    ASSERT_EQ(pkRoot->GetNumberOfChildren(), 2u);
    Profiler().Update();
    // 2 below the root, 3 in the outer composite, 1 in the inner; the root not.
    EXPECT_EQ(Profiler().GetObjectCount(), 6u);
    EXPECT_EQ(TextsOf(DrawOverlay()), std::vector<std::string>{"Text(2, 0, 6)"});
    // Deletes the whole tree; the children are not deleted one by one.
    delete pkRoot;
}

TEST_F(ProfilerTest, FontIsCountedWithTheResourceManager)
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    ShowOverlay();
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetFont(FontResource_t(-1));
    EXPECT_EQ(rkResources.GetFontRequestCount(FontResource_t(-1)), 1u);
    // Setting the same font again must not add a request, or the single release on the next change
    // would leave one behind.
    Profiler().SetFont(FontResource_t(-1));
    EXPECT_EQ(rkResources.GetFontRequestCount(FontResource_t(-1)), 1u);
    Profiler().SetFont(FontResource_t(-2));
    EXPECT_EQ(rkResources.GetFontRequestCount(FontResource_t(-1)), 0u);
    EXPECT_EQ(rkResources.GetFontRequestCount(FontResource_t(-2)), 1u);
    // The overlay is measured and drawn in that font.
    m_pkGfx->m_kCalls.clear();
    Profiler().Update();
    // The font has to be chosen before the sample text is measured, so it is the first call of the
    // Update.
    EXPECT_EQ(m_pkGfx->m_kCalls.front(), "Font(-2)");
    std::vector<std::string> kCalls = DrawOverlay();
    EXPECT_NE(std::find(kCalls.begin(), kCalls.end(), "Font(-2)"), kCalls.end());
    // The profiler gives its font back when it goes.
    CGUIProfiler::DeleteInstance();
    EXPECT_EQ(rkResources.GetFontRequestCount(FontResource_t(-2)), 0u);
    // TearDown does not delete the resource manager, so it is done here, after the profiler has
    // given back its font.
    CGUIResourceManager::DeleteInstance();
}

// The overlay is drawn after the last rectangle of a pass; its own area is
// repainted whenever an update may have changed its texts, even when nothing of the
// interface under it changed.
TEST_F(ProfilerTest, RedrawPassRepaintsTheOverlayWhenItsTextsChange)
{
    CGUI* pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
    // Takes up the invalidation caused by creating the root; the reset below drops it, so the
    // passes start with just what the profiler invalidates.
    pkRoot->UpdateInvalidation();
    m_pkGfx->ResetInvalidation();
    ShowOverlay();
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().Update();
    m_pkGfx->m_bRecordClip = true;

    // Runs one redraw pass and returns a copy of its calls, so each result can be checked after
    // the next pass.
    auto Pass = [&]()
    {
        m_pkGfx->m_kCalls.clear();
        m_pkGfx->RedrawGUI();
        return m_pkGfx->m_kCalls;
    };
    std::vector<std::string> kCalls = Pass();
    // The CPU line is empty because no loop was measured. The durations are 0 because the clock
    // does not move during a pass.
    EXPECT_EQ(TextsOf(kCalls),
              (std::vector<std::string>{"Text(2, 0, )", "Text(2, 12, DRW: 0ms)", "Text(2, 24, RFR: 0ms)"}));
    // Nothing invalidated: nothing drawn.
    EXPECT_TRUE(Pass().empty());

    // A far-away change: the overlay is drawn over the whole screen after it.
    m_pkGfx->InvalidateRect(CGUIRect(500, 400, 510, 410));
    kCalls = Pass();
    auto kBack = std::find(kCalls.begin(), kCalls.end(), "FilledRect(0, 0, 131, 36)");
    ASSERT_NE(kBack, kCalls.end());
    // The background's clip and colour come right before it. The clip is the overlay's whole area,
    // not the small changed rectangle.
    EXPECT_EQ(*(kBack - 2), "Clip(0, 0, 131, 36)");

    // Only the overlay's texts change: the update alone brings a pass that shows them.
    Profiler().BeginLoop();
    AdvanceUs(100);
    Profiler().BeginProcess();
    AdvanceUs(100);
    Profiler().EndLoop();
    Profiler().Update();
    kCalls = Pass();
    EXPECT_NE(std::find(kCalls.begin(), kCalls.end(), "Text(2, 0, CPU: 50%)"), kCalls.end());
    delete pkRoot;
}

TEST_F(ProfilerTest, ServiceLifeInTheRegistry)
{
    CGUIProfiler* pkFirst = &Profiler();
    // With a profiler in place this creates nothing: the registry keeps the first one.
    CGUIProfiler::CreateInstance();
    EXPECT_EQ(&Profiler(), pkFirst);
    pkFirst->SetActive(true);
    pkFirst->SetDisplayActive(true);
    ASSERT_TRUE(Registry().GetTimer().IsAnimating(pkFirst));
    // Deleted while the timer still animates it, the state that the assertion above makes sure of.
    CGUIProfiler::DeleteInstance();
    // Asked through HasProfiler, since the getter would create a new one and hide the result.
    EXPECT_FALSE(Registry().HasProfiler());
    // The registry's getter creates a new one on first use, with the defaults.
    CGUIProfiler& rkNew = Profiler();
    EXPECT_FALSE(rkNew.IsActive());
    EXPECT_EQ(rkNew.GetUpdateInterval(), 500u);
    EXPECT_EQ(rkNew.GetCounter(CGUIProfiler::FPS_DRAWING)->GetFPS(), 0u);
}
} // namespace

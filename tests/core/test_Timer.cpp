/*
 * Drives the animation timer with simulated time and checks when callbacks fire, with which
 * catch-up factor, and how long the timer reports it can idle. In step mode the clock moves by the
 * step duration on each NextTick, so a test sets a duration, ticks and then calls Process, and the
 * result does not depend on the speed of the machine. The recording animatable notes the time and
 * factor of its calls and can run a hook from inside one, which lets tests add, remove or destroy
 * callbacks during a pass. The timer is a shared instance reached through the component manager,
 * so tests delete it to start without leftovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/CGUIAnimatable.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"
#include "zt/Zt_Time.h"

namespace
{
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// Records the time (relative to the test's start) and factor of every call and may
// run a hook inside DoAnimate.
class RecordingAnimatable : public CGUIAnimatable
{
public:
    explicit RecordingAnimatable(unsigned int uiOrigin = 0) : m_uiOrigin(uiOrigin) {}

    void DoAnimate(const float& fFactor) override
    {
        // Recorded before the hook runs, so the call counts even if the hook removes this
        // callback. With the default origin of 0 the stored time is the timer's absolute time.
        m_kCalls.emplace_back(Registry().GetTimer().GetTime() - m_uiOrigin, fFactor);
        if (m_kHook)
        {
            m_kHook();
        }
    }

    unsigned int m_uiOrigin;
    std::vector<std::pair<unsigned int, float>> m_kCalls;
    std::function<void()> m_kHook;
};

// A fresh timer in step mode, with time measured from the start of each test.
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old timer goes first, so that no callback, step duration or simulated time carries
        // over.
        CGUITimer::DeleteInstance();
        CGUITimer::CreateInstance();
        Timer().SetStepMode(true);
        // Read only once step mode holds the clock still; a value taken earlier could already be
        // out of date and would shift every relative time.
        m_uiOrigin = Timer().GetTime();
    }
    void TearDown() override { CGUITimer::DeleteInstance(); }

    CGUITimer& Timer() { return Registry().GetTimer(); }
    unsigned int Now() { return Timer().GetTime() - m_uiOrigin; }
    // Covers the distance in a single tick: from 18, AdvanceTo(23) sets a step of 5. The target
    // must not lie before Now(), because the unsigned difference would wrap to a huge step. The
    // duration stays set for later ticks.
    void AdvanceTo(unsigned int uiTime)
    {
        Timer().SetStepDuration(uiTime - Now());
        Timer().NextTick();
    }

    unsigned int m_uiOrigin = 0;
};

TEST_F(TimerTest, CatchUpFactorsFollowTheProcessingTimes)
{
    struct Case
    {
        const char* pcName;
        unsigned int uiInterval;
        std::vector<unsigned int> kProcessTimes;
        std::vector<std::pair<unsigned int, float>> kExpected;
    };
    std::vector<unsigned int> kEvery5;
    for (unsigned int t = 5; t <= 60; t += 5)
    {
        kEvery5.push_back(t);
    }
    // The factor is the time since the last call divided by the interval, and the next period
    // counts from that call. With an interval of 20, a call at 23 gets 23 / 20 = 1.15; at 40 only
    // 17 ms have passed, so the next call comes at 43 with 1.0.
    const std::vector<Case> kCases = {
        {"on time", 20, kEvery5, {{20, 1.0f}, {40, 1.0f}, {60, 1.0f}}},
        {"late by 3", 20, {18, 23, 40, 43}, {{23, 1.15f}, {43, 1.0f}}},
        {"two and a half intervals", 20, {50, 60, 69, 70}, {{50, 2.5f}, {70, 1.0f}}},
        {"first pass exactly due", 7, {7, 13, 14, 30}, {{7, 1.0f}, {14, 1.0f}, {30, 16.0f / 7.0f}}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The framework has already run SetUp once; running it again gives each case its own timer
        // and origin, which the animatable below must pick up afterwards.
        SetUp();
        RecordingAnimatable kAnimatable(m_uiOrigin);
        Timer().AddAnimationCallback(rkCase.uiInterval, &kAnimatable);
        for (unsigned int uiTime : rkCase.kProcessTimes)
        {
            AdvanceTo(uiTime);
            Timer().Process();
        }
        // Stops here on a different count, since the loop below indexes both lists.
        ASSERT_EQ(rkCase.kExpected.size(), kAnimatable.m_kCalls.size());
        for (size_t i = 0; i < rkCase.kExpected.size(); ++i)
        {
            EXPECT_EQ(rkCase.kExpected[i].first, kAnimatable.m_kCalls[i].first);
            EXPECT_FLOAT_EQ(rkCase.kExpected[i].second, kAnimatable.m_kCalls[i].second);
        }
    }
}

TEST_F(TimerTest, AWrapOfTheClockCountsAsElapsedTime)
{
    // Bring the stepped clock to 10 ms before the 32-bit wrap.
    Timer().SetStepDuration(0u - Timer().GetTime() - 10u);
    Timer().NextTick();
    // Unsigned arithmetic lands here from any starting time: from 1000 the step is 4294966286, and
    // the sum is 2^32 - 10.
    ASSERT_EQ(0xFFFFFFF6u, Timer().GetTime());
    RecordingAnimatable kAnimatable(0xFFFFFFF6u);
    Timer().AddAnimationCallback(20, &kAnimatable);
    Timer().SetStepDuration(15);
    Timer().NextTick();
    Timer().Process();
    EXPECT_TRUE(kAnimatable.m_kCalls.empty());
    // The clock now reads 5, yet 15 ms have passed since registration, so 5 of the 20 remain.
    EXPECT_EQ(5u, Timer().GetIdleTime());
    Timer().NextTick();
    Timer().Process();
    ASSERT_EQ(1u, kAnimatable.m_kCalls.size());
    // The step is still 15, so the second tick makes it 30 ms: 30 / 20 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, kAnimatable.m_kCalls[0].second);
}

TEST_F(TimerTest, ReRegisteringReplacesTheIntervalAndRestartsThePhase)
{
    RecordingAnimatable kAnimatable(m_uiOrigin);
    Timer().AddAnimationCallback(20, &kAnimatable);
    AdvanceTo(15);
    Timer().Process();
    Timer().AddAnimationCallback(50, &kAnimatable);
    // An interval of 0 changes nothing of an existing callback.
    Timer().AddAnimationCallback(0, &kAnimatable);
    // The new interval counts in full from the moment of registering again, at 15.
    EXPECT_EQ(50u, Timer().GetIdleTime());
    AdvanceTo(40);
    Timer().Process();
    // At 40 the old interval of 20 would be overdue, but only 25 of the new 50 ms have passed.
    EXPECT_TRUE(kAnimatable.m_kCalls.empty());
    AdvanceTo(65);
    Timer().Process();
    // A second callback of the same animatable would have produced a second call.
    ASSERT_EQ(1u, kAnimatable.m_kCalls.size());
    EXPECT_EQ(65u, kAnimatable.m_kCalls[0].first);
    EXPECT_FLOAT_EQ(1.0f, kAnimatable.m_kCalls[0].second);

    RecordingAnimatable kOther;
    // An interval of 0 does not register an animatable that has no callback yet.
    Timer().AddAnimationCallback(0, &kOther);
    EXPECT_FALSE(Timer().IsAnimating(&kOther));
    EXPECT_FALSE(kOther.IsAnimating());
    EXPECT_TRUE(kAnimatable.IsAnimating());
}

TEST_F(TimerTest, CallbacksRemovedDuringProcessAreNotCalledAgainInThatPass)
{
    // Newest registration first: the remover is processed before both victims.
    RecordingAnimatable kLater;
    RecordingAnimatable* pkDeleted = new RecordingAnimatable();
    RecordingAnimatable kSelfRemover;
    RecordingAnimatable kRemover;
    Timer().AddAnimationCallback(10, &kLater);
    Timer().AddAnimationCallback(10, pkDeleted);
    Timer().AddAnimationCallback(10, &kSelfRemover);
    Timer().AddAnimationCallback(10, &kRemover);
    kRemover.m_kHook = [&]()
    {
        Timer().RemoveAnimationCallback(&kLater);
        // Destruction takes the callback away as well.
        delete pkDeleted;
        // The hook runs again at 20, when deleting a null pointer does nothing; the old address
        // would be deleted twice.
        pkDeleted = nullptr;
    };
    kSelfRemover.m_kHook = [&]()
    {
        Timer().RemoveAnimationCallback(&kSelfRemover);
        // The repeated removal finds nothing and must not disturb the pass that is running.
        Timer().RemoveAnimationCallback(&kSelfRemover);
    };
    AdvanceTo(10);
    Timer().Process();
    AdvanceTo(20);
    Timer().Process();
    EXPECT_EQ(2u, kRemover.m_kCalls.size());
    EXPECT_EQ(1u, kSelfRemover.m_kCalls.size());
    // It was due at 10 as well, but the remover ran earlier in that same pass.
    EXPECT_TRUE(kLater.m_kCalls.empty());
    EXPECT_FALSE(kLater.IsAnimating());
    EXPECT_FALSE(kSelfRemover.IsAnimating());
    EXPECT_EQ(nullptr, pkDeleted);
}

TEST_F(TimerTest, CallbacksAddedDuringProcessStartInTheNextPass)
{
    RecordingAnimatable kAdded(m_uiOrigin);
    RecordingAnimatable kAdder(m_uiOrigin);
    kAdder.m_kHook = [&]()
    {
        // Re-registering itself restarts its own phase; the newcomer goes to the front.
        Timer().AddAnimationCallback(10, &kAdder);
        // The hook runs again at 20, and registering kAdded a second time would restart its phase.
        if (!kAdded.IsAnimating())
        {
            Timer().AddAnimationCallback(5, &kAdded);
        }
    };
    RecordingAnimatable kOlder(m_uiOrigin);
    Timer().AddAnimationCallback(10, &kOlder);
    Timer().AddAnimationCallback(10, &kAdder);
    AdvanceTo(10);
    Timer().Process();
    EXPECT_TRUE(kAdded.m_kCalls.empty());
    // Registered before kAdder and so processed after it, kOlder still gets its one call although
    // the hook changed the list in between.
    EXPECT_EQ(1u, kOlder.m_kCalls.size());
    // kAdded has 5 ms left and kAdder, restarted at 10, has 10, so the nearer one counts.
    EXPECT_EQ(5u, Timer().GetIdleTime());
    AdvanceTo(15);
    Timer().Process();
    ASSERT_EQ(1u, kAdded.m_kCalls.size());
    EXPECT_EQ(15u, kAdded.m_kCalls[0].first);
    EXPECT_EQ(1u, kAdder.m_kCalls.size());
    AdvanceTo(20);
    Timer().Process();
    EXPECT_EQ(2u, kAdder.m_kCalls.size());
}

TEST_F(TimerTest, IdleTimeIsTheNearestRemainingTimeAtMostOneSecond)
{
    // Without callbacks the limit itself is returned.
    EXPECT_EQ(1000u, Timer().GetIdleTime());
    RecordingAnimatable kSlow;
    RecordingAnimatable kFast;
    Timer().AddAnimationCallback(5000, &kSlow);
    EXPECT_EQ(1000u, Timer().GetIdleTime());
    Timer().AddAnimationCallback(20, &kFast);
    AdvanceTo(13);
    Timer().Process();
    // 13 of the 20 ms have passed. kSlow, with 4987 left, has no influence.
    EXPECT_EQ(7u, Timer().GetIdleTime());
    Timer().RemoveAnimationCallback(&kFast);
    Timer().RemoveAnimationCallback(&kFast);
    EXPECT_EQ(1000u, Timer().GetIdleTime());
}

TEST_F(TimerTest, StepModeHoldsTheTimeUntilNextTick)
{
    const unsigned int uiStart = Timer().GetTime();
    // Real time passes here while the simulated time must stand still.
    Zt_Wait(3, 0);
    EXPECT_EQ(uiStart, Timer().GetTime());
    // No test code has set a duration on this new timer, so this is its starting value.
    EXPECT_EQ(20u, Timer().GetStepDuration());
    Timer().NextTick();
    EXPECT_EQ(uiStart + 20, Timer().GetTime());
    // Switching it on again keeps the simulated time.
    Timer().SetStepMode(true);
    EXPECT_EQ(uiStart + 20, Timer().GetTime());

    Timer().SetStepMode(false);
    EXPECT_FALSE(Timer().GetStepMode());
    const unsigned int uiClock = Zt_GetMS(Zt_GetTicks64());
    // The unsigned difference checks both sides: a timer behind the clock would wrap to a huge
    // number and fail too.
    EXPECT_LE(Timer().GetTime() - uiClock, 1000u);
    // Switching on takes the clock's time, not the old simulated one.
    Timer().SetStepMode(true);
    EXPECT_LE(Timer().GetTime() - uiClock, 1000u);
}

TEST(AnimatableTest, WithoutATimerNothingIsAnimatingAndNoTimerIsMade)
{
    CGUITimer::DeleteInstance();
    {
        RecordingAnimatable kAnimatable;
        EXPECT_FALSE(kAnimatable.IsAnimating());
    }
    EXPECT_FALSE(Registry().HasTimer());
}

TEST(AnimatableTest, TheTimerDestructorCallsNobody)
{
    CGUITimer::DeleteInstance();
    RecordingAnimatable kAnimatable;
    Registry().GetTimer().SetStepMode(true);
    Registry().GetTimer().AddAnimationCallback(1, &kAnimatable);
    Registry().GetTimer().NextTick();
    // The callback is overdue by now, but Process never ran. The animatable outlives the timer and
    // must afterwards no longer count as animating.
    CGUITimer::DeleteInstance();
    EXPECT_TRUE(kAnimatable.m_kCalls.empty());
    EXPECT_FALSE(kAnimatable.IsAnimating());
}
} // namespace

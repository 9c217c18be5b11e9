/*
 * Drives animations through start, pause, continue, stop and natural end, and compares the elapsed
 * times they were applied with and the statuses their observers heard. Most tests move a step
 * clock by hand, so each callback falls on a known millisecond; the last two use an object tree
 * instead and check how an animation finds its object. In the expected lists, 0 is reported on
 * start and on continue, 1 on pause, 2 on stop, 3 after the 2 of a natural end, and 4 on
 * destruction.
 */
#include "dynamics/AnimationTestSupport.h"

#include "runtime/RuntimeTestSupport.h"
#include "support/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace animtest;

namespace
{
typedef std::vector<int> Statuses_t;
typedef std::vector<unsigned int> Times_t;

// Builds a registered test animation with an observer.
struct Observed_t
{
    // The recorder lives in this struct, not in the animation, so its statuses can still be read
    // after the animation is gone. The struct itself never deletes the animation.
    Observed_t(unsigned int uiDuration, unsigned int uiStepTime, bool bDeleteAfterFinish = false)
        : m_pkAnimation(new CTestAnimation(nullptr, uiDuration, uiStepTime, bDeleteAfterFinish))
    {
        m_pkAnimation->AddObserver(&m_kRecorder);
    }
    CTestAnimation* m_pkAnimation;
    CStatusRecorder m_kRecorder;
};
} // namespace

TEST_F(AnimationTest, RunsOnTheDefaultStepAndEndsWithTheRealElapsedTime)
{
    // A step time of 0 asks for the default, which the start fills in as 20 ms.
    Observed_t kRun(100, 0);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    rkAnimation.StartAnimation();
    EXPECT_EQ(rkAnimation.GetStepTime(), 20u);
    EXPECT_EQ(rkAnimation.m_iInits, 1);
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, Statuses_t{0});

    // Steps of 7 ms: the 20 ms callbacks come at 21, 42, 63, 84 and 105.
    StepTo(130, 7);
    // The last value is 105, not a value cut to the duration of 100. The clock runs on to 126,
    // where another callback would have been due, so the list also shows that the steps end.
    EXPECT_EQ(rkAnimation.m_kApplied, (Times_t{21, 42, 63, 84, 105}));
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 2, 3}));
    EXPECT_FALSE(rkAnimation.IsAnimating());
    // Still registered, and the default stays in its stream output.
    EXPECT_EQ(Handler().GetAnimation(rkAnimation.GetID()), &rkAnimation);
    EXPECT_EQ(rkAnimation.GetStepTime(), 20u);
}

namespace
{
// Writes its name and each status it hears into a shared log.
class CNamedRecorder : public CGUIAnimationObserver
{
public:
    CNamedRecorder(const char* pcName, std::vector<std::string>& rkLog) : m_pcName(pcName), m_rkLog(rkLog) {}
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* /*pkAnimation*/) override
    {
        // Status 2 heard by "A" becomes "A2". Both recorders append to one log, which makes the
        // order between observers visible.
        m_rkLog.push_back(m_pcName + std::to_string(static_cast<int>(eStatus)));
    }

private:
    const char* m_pcName;
    std::vector<std::string>& m_rkLog;
};
} // namespace

// An observer added twice hears twice; removing it drops its first place, and AddObserverOnce adds
// only one not listed.
TEST_F(AnimationTest, ObserversHearInOrderOfAdditionAndRemovalDropsTheFirstPlace)
{
    std::vector<std::string> kLog;
    CNamedRecorder kA("A", kLog);
    CNamedRecorder kB("B", kLog);
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 10, false);
    pkAnimation->AddObserver(&kA);
    pkAnimation->AddObserver(&kB);
    pkAnimation->AddObserver(&kA);
    // kB is already listed, so the list stays A, B, A.
    pkAnimation->AddObserverOnce(&kB);
    pkAnimation->StartAnimation();
    EXPECT_EQ(kLog, (std::vector<std::string>{"A0", "B0", "A0"}));

    pkAnimation->RemoveObserver(&kA);
    // Drops the start entries so that only the stop is compared. The list is now B, A, and an
    // explicit stop reports 2 without a 3.
    kLog.clear();
    pkAnimation->StopAnimation();
    EXPECT_EQ(kLog, (std::vector<std::string>{"B2", "A2"}));

    // Traced from B, A: removing B leaves A, adding B gives A, B, removing A leaves B, and adding
    // A gives B, A. Each AddObserverOnce finds its observer absent and appends it at the end.
    pkAnimation->RemoveObserver(&kB);
    pkAnimation->AddObserverOnce(&kB);
    pkAnimation->RemoveObserver(&kA);
    pkAnimation->AddObserverOnce(&kA);
    kLog.clear();
    pkAnimation->StartAnimation();
    EXPECT_EQ(kLog, (std::vector<std::string>{"B0", "A0"}));
}

TEST_F(AnimationTest, DeleteAfterFinishRemovesItAfterTheLastStep)
{
    Observed_t kRun(100, 0, true);
    // The ID is taken before the run, because the animation no longer exists when the handler is
    // asked for it.
    const AnimationHandle_t eID = kRun.m_pkAnimation->GetID();
    kRun.m_pkAnimation->StartAnimation();
    StepTo(100);
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 2, 3, 4}));
    EXPECT_EQ(Handler().GetAnimation(eID), nullptr);
}

TEST_F(AnimationTest, ZeroDurationEndsAtTheFirstStepAndAStepTimeGivenStays)
{
    Observed_t kRun(0, 25);
    kRun.m_pkAnimation->StartAnimation();
    StepTo(25);
    // The start does not finish a zero duration at once. The first callback comes at 25 ms, is
    // applied once with that time, and then ends the run.
    EXPECT_EQ(kRun.m_pkAnimation->m_kApplied, Times_t{25});
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 2, 3}));
    EXPECT_EQ(kRun.m_pkAnimation->GetStepTime(), 25u);
}

TEST_F(AnimationTest, PauseAndContinueKeepTheElapsedTime)
{
    Observed_t kRun(100, 10);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    rkAnimation.StartAnimation();
    StepTo(30);
    rkAnimation.PauseAnimation();
    EXPECT_TRUE(rkAnimation.IsPaused());
    EXPECT_FALSE(rkAnimation.IsAnimating());
    // Stopping a paused animation does nothing; it can still continue.
    rkAnimation.StopAnimation();
    // The clock moves on by 470 ms while paused, and none of it may count. After the continue at
    // 500, the remaining 70 ms give the steps 40 to 100.
    StepTo(500);
    rkAnimation.ContinueAnimation();
    StepTo(570);
    EXPECT_EQ(rkAnimation.m_kApplied, (Times_t{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // There is no 2 between the 1 and the second 0, which shows that the stop during the pause was
    // ignored.
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 1, 0, 2, 3}));
    // Continue does not take start values again.
    EXPECT_EQ(rkAnimation.m_iInits, 1);
}

TEST_F(AnimationTest, RedundantCallsReportNothing)
{
    Observed_t kRun(100, 10);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    rkAnimation.ContinueAnimation(); // never paused
    rkAnimation.StopAnimation();     // not running
    rkAnimation.PauseAnimation();    // not running
    rkAnimation.StartAnimation();
    rkAnimation.StartAnimation();    // already running
    rkAnimation.ContinueAnimation(); // running
    // Five milliseconds is less than one step, so the pause comes before anything was applied.
    RunTo(5);
    rkAnimation.PauseAnimation();
    rkAnimation.PauseAnimation(); // paused twice
    // Only the first start and the first pause change the state; the other six calls leave no
    // status.
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 1}));
    EXPECT_EQ(rkAnimation.m_iInits, 1);
}

TEST_F(AnimationTest, PausedInTheMillisecondOfItsStartStillPauses)
{
    Observed_t kRun(100, 10);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    rkAnimation.StartAnimation();
    // The elapsed time is still 0 here, so a pause must not be recognised by a nonzero elapsed
    // time.
    rkAnimation.PauseAnimation();
    EXPECT_TRUE(rkAnimation.IsPaused());
    StepTo(50);
    rkAnimation.ContinueAnimation();
    StepTo(150);
    ASSERT_FALSE(rkAnimation.m_kApplied.empty());
    // Continued at 50, the animation needs its full 100 ms and ends at 150; the pause is not
    // counted.
    EXPECT_EQ(rkAnimation.m_kApplied.back(), 100u);
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 1, 0, 2, 3}));
}

TEST_F(AnimationTest, StartOfAPausedAnimationRestartsFromZero)
{
    Observed_t kRun(100, 10);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    rkAnimation.StartAnimation();
    StepTo(60);
    rkAnimation.PauseAnimation();
    rkAnimation.StartAnimation();
    EXPECT_FALSE(rkAnimation.IsPaused());
    rkAnimation.m_kApplied.clear();
    StepTo(80);
    // The restart happens at 60, so the clock times 70 and 80 give 10 and 20. A continue would
    // have given 70 and 80.
    EXPECT_EQ(rkAnimation.m_kApplied, (Times_t{10, 20}));
    // Unlike a continue, a restart takes the start values again.
    EXPECT_EQ(rkAnimation.m_iInits, 2);
}

TEST_F(AnimationTest, IdZeroMakesEveryTimingCallDoNothing)
{
    Observed_t kRun(100, 10);
    CTestAnimation& rkAnimation = *kRun.m_pkAnimation;
    Handler().NotifyOfDestruction(&rkAnimation); // owned by the test from here
    // The handler was told first, while the animation still had the ID it was registered with.
    rkAnimation.SetID(0);
    rkAnimation.StartAnimation();
    EXPECT_FALSE(rkAnimation.IsAnimating());
    EXPECT_TRUE(kRun.m_kRecorder.m_kStatuses.empty());
    delete &rkAnimation;
    // Destruction is still reported with ID 0; only the timing calls depend on the ID.
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, Statuses_t{4});
}

TEST_F(AnimationTest, RunsAcrossTheWrapOfTheClock)
{
    // Put the step clock 50 ms below 2^32.
    Timer().SetStepDuration(0u - 50u - Timer().GetTime());
    // The step is computed in unsigned arithmetic: from a time of 1000 it is 2^32 - 1050, which
    // lands on 4294967246.
    Timer().NextTick();
    // StepTo measures from the origin, so it moves to the new time. Unsigned subtraction keeps
    // this right past the wrap: a raw time of 50 minus 4294967246 gives 100.
    m_uiOrigin = Timer().GetTime();
    Observed_t kRun(100, 10);
    kRun.m_pkAnimation->StartAnimation();
    StepTo(90);
    // The wrap comes 50 ms into the run; at 90 the animation must neither have ended early nor
    // have reported anything more.
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, Statuses_t{0});
    StepTo(100);
    ASSERT_FALSE(kRun.m_pkAnimation->m_kApplied.empty());
    EXPECT_EQ(kRun.m_pkAnimation->m_kApplied.back(), 100u);
    EXPECT_EQ(kRun.m_kRecorder.m_kStatuses, (Statuses_t{0, 2, 3}));
}

TEST_F(AnimationTest, AttributeListIndexPastTheEndThrowsTheIntegerZero)
{
    CTestAnimation* pkAnimation = new CTestAnimation();
    EXPECT_EQ(pkAnimation->GetNumberOfAnimatedAttributes(), 0u);
    try
    {
        // With an empty list even index 0 is past the end.
        pkAnimation->GetAnimatedAttribute(0);
        ADD_FAILURE() << "no exception";
    }
    catch (int iValue)
    {
        EXPECT_EQ(iValue, 0);
    }
    pkAnimation->AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y,
                                                            CGUIEasing::EASING_OUT_QUAD, 1.0f, 2.0f));
    pkAnimation->AddAnimatedAttribute(CGUIAnimatedAttribute());
    EXPECT_EQ(pkAnimation->GetAnimatedAttribute(0).GetAttributeType(),
              CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y);
    EXPECT_EQ(pkAnimation->GetAnimatedAttribute(0).GetEasingType(), CGUIEasing::EASING_OUT_QUAD);
    EXPECT_EQ(pkAnimation->GetAnimatedAttribute(1).GetAttributeType(),
              CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_NONE);
    // Two attributes were added, so 0 and 1 are valid and 2 is the first index to throw.
    EXPECT_THROW(pkAnimation->GetAnimatedAttribute(2), int);
    pkAnimation->RemoveAnimatedAttributes();
    EXPECT_THROW(pkAnimation->GetAnimatedAttribute(0), int);
}

namespace
{
class AnimatedObjectTest : public objtest::ObjectTreeTest
{
protected:
    void TearDown() override
    {
        // The handler goes before the object tree, because its animations may still point at
        // objects of that tree.
        CGUIAnimationHandler::DeleteInstance();
        objtest::ObjectTreeTest::TearDown();
    }
};
} // namespace

TEST_F(AnimatedObjectTest, StartLooksTheObjectUpByIdUnderTheRoot)
{
    objtest::CSpyObject* pkHidden = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 42, "hidden");
    // Being invisible must not keep an object from being found by its ID.
    pkHidden->SetInvisible(true);
    CTestAnimation* pkAnimation = new CTestAnimation();
    pkAnimation->SetAnimatedObjectID(ObjectHandle_t(42));
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkHidden);
    pkAnimation->StopAnimation();

    // A pointer that no longer matches the ID is looked up again.
    objtest::CSpyObject kOther(nullptr, 0, 0, 10, 10, 7, "other");
    // kOther has ID 7 and no parent, while the animation still asks for 42. Setting the pointer
    // leaves that ID alone, so the update can replace the pointer with the object under the root.
    pkAnimation->SetAnimatedObject(&kOther);
    pkAnimation->UpdateAnimatedObjectPointer();
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkHidden);
    // ID 0 keeps whatever pointer was given.
    pkAnimation->SetAnimatedObjectID(ObjectHandle_t(0));
    pkAnimation->SetAnimatedObject(&kOther);
    pkAnimation->UpdateAnimatedObjectPointer();
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), &kOther);
    // Taken out of the handler before kOther goes out of scope, since the animation still points
    // at it.
    Handler().RemoveAnimation(pkAnimation);
}

// Animations are read before their dialog, and dialogs change: every start looks again, the first
// that finds nothing says so once, and a later dialog's object is found.
TEST_F(AnimatedObjectTest, AnObjectIdNamingNothingIsNamedOnceAndFoundOnceADialogHoldsIt)
{
    CTestAnimation* pkAnimation = new CTestAnimation();
    pkAnimation->SetAnimatedObjectID(ObjectHandle_t(43));
    runtimetest::CLogCapture kLog;
    // The second pass repeats the failed lookup, so a message given per start would show up twice.
    for (int i = 0; i < 2; ++i)
    {
        pkAnimation->StartAnimation();
        // Finding no object does not prevent the start; the animation runs, pauses and continues
        // as usual.
        EXPECT_TRUE(pkAnimation->IsAnimating());
        pkAnimation->PauseAnimation();
        pkAnimation->ContinueAnimation();
        EXPECT_TRUE(pkAnimation->IsAnimating());
        pkAnimation->StopAnimation();
    }
    // Built in code: no file to name.
    const std::vector<std::string> kLines{"ERROR: CGUIAnimation: Animation " +
                                          std::to_string(pkAnimation->GetID()) +
                                          " animates object ID 43, which is not in the dialog; it changes "
                                          "nothing.\n"};
    EXPECT_EQ(kLog.With("ERROR: "), kLines);
    objtest::CSpyObject* pkLater = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 43, "later");
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkLater);
    // The same single line as before: the successful start adds no error.
    EXPECT_EQ(kLog.With("ERROR: "), kLines);
    Handler().RemoveAnimation(pkAnimation);
}

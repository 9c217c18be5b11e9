/*
 * Runs page transitions in small steps on a source and a destination object and checks what they
 * leave behind. StartTransition enters both objects in a static list of busy objects and switches
 * the input off. Steps then come from the timer or straight from the test, and at progress 1 the
 * transition ends, frees its objects, hides or deletes the source and switches the input on. The
 * list and the input switch are shared between transitions, so each test brings those it started
 * to their end.
 */
#include "dynamics/TransitionTestSupport.h"

#include "dynamics/transitions/CGUITransitionEnterLeave.h"
#include "dynamics/transitions/CGUITransitionPush.h"

#include <gtest/gtest.h>

using namespace transtest;
using dyntest::Lines_t;

namespace
{
// Records every step with the input switch at that moment.
class CRecordingTransition : public CGUITransitionBase
{
public:
    // The log is borrowed and has to outlive the transition. The tests therefore declare the
    // vector first, so that it is destroyed last.
    CRecordingTransition(unsigned int uiTime, bool bDeleteSelf, std::vector<std::string>* pkLog)
        : CGUITransitionBase(uiTime, bDeleteSelf), m_pkLog(pkLog)
    {
    }

protected:
    void InitTransition() override { Add("init"); }
    void EndTransition() override { Add("end"); }
    void UpdateTransition(float fProgress) override
    {
        // Progress is the elapsed time over the whole time: 16 of 100 gives 0.16.
        Add("update " + objtest::Num(GetElapsedTime()) + " " + objtest::Num(fProgress));
    }

private:
    // Reading the switch at each step shows the order of things: it is already off when
    // InitTransition runs and still off during EndTransition.
    void Add(const std::string& kStep) { m_pkLog->push_back(kStep + (InputDisabled() ? " off" : " on")); }
    std::vector<std::string>* m_pkLog;
};

// Compared as a whole, including the space and the line break at the end.
const char* const cpcSourceBusy =
    "ERROR: Transition source is already part of a transition. Transition is aborted \n";
const char* const cpcDestinationBusy =
    "ERROR: Transition destination is already part of a transition. Transition is aborted \n";
} // namespace

TEST_F(TransitionTest, StepModeRunsOnePeriodApartAndEndsOnProgressOne)
{
    std::vector<std::string> kSteps;
    CRecordingTransition kTransition(100, false, &kSteps);
    // The last argument tells whether the source is deleted at the end. With false it is kept and
    // made invisible.
    EXPECT_TRUE(kTransition.StartTransition(m_pkSource, m_pkDestination, false));
    EXPECT_TRUE(kTransition.IsActive());
    EXPECT_TRUE(InputDisabled());
    // 100 is no multiple of 16. After 96 the next step would reach 112, but the time is held at
    // 100, so the last progress is exactly 1.
    RunToEnd(kTransition, 16);
    EXPECT_EQ((std::vector<std::string>{"init off", "update 16 0.16 off", "update 32 0.32 off",
                                        "update 48 0.48 off", "update 64 0.64 off", "update 80 0.8 off",
                                        "update 96 0.96 off", "update 100 1 off", "end off"}),
              kSteps);
    EXPECT_FALSE(kTransition.IsActive());
    EXPECT_FALSE(InputDisabled());
    EXPECT_TRUE(m_pkSource->IsInvisible());
    EXPECT_FALSE(m_pkDestination->IsInvisible());
    // The transition lives on the stack, so the timer must have let go of it before the test
    // returns.
    EXPECT_FALSE(dyntest::Registry().GetTimer().IsAnimating(&kTransition));
}

TEST_F(TransitionTest, CatchUpFactorAdvancesSeveralStepsAndTheEndComesOnTime)
{
    std::vector<std::string> kSteps;
    CRecordingTransition kTransition(100, false, &kSteps);
    // Both objects may be null; the steps still run and the input is still switched.
    kTransition.StartTransition(nullptr, nullptr, false);
    // The factor multiplies the period of 16: 2 gives 32, 4 adds 64 to make 96, and 1 would give
    // 112, which is cut to 100.
    kTransition.DoAnimate(2.0f);
    kTransition.DoAnimate(4.0f);
    kTransition.DoAnimate(1.0f);
    EXPECT_EQ((std::vector<std::string>{"init off", "update 32 0.32 off", "update 96 0.96 off",
                                        "update 100 1 off", "end off"}),
              kSteps);
    EXPECT_FALSE(InputDisabled());
}

TEST_F(TransitionTest, BusyObjectsRefuseASecondTransition)
{
    std::vector<std::string> kFirstSteps;
    std::vector<std::string> kSecondSteps;
    CRecordingTransition kFirst(100, false, &kFirstSteps);
    CRecordingTransition kSecond(100, false, &kSecondSteps);
    // Belongs to no transition, so each case that uses it can fail on the other object alone.
    CGUIObject* pkOther = new CGUIObject(m_pkRoot, 0, 0, 10, 10, dyntest::OID(3));
    ASSERT_TRUE(kFirst.StartTransition(m_pkSource, m_pkDestination, false));

    // In the second case both objects are busy, yet the message names the source. In the last case
    // a null source is passed over and the destination is still checked.
    struct Case_t
    {
        CGUIObject* m_pkSource;
        CGUIObject* m_pkDestination;
        const char* m_pcMessage;
    };
    // The source is checked first.
    for (const Case_t& rkCase :
         {Case_t{m_pkSource, pkOther, cpcSourceBusy}, Case_t{m_pkDestination, m_pkSource, cpcSourceBusy},
          Case_t{pkOther, m_pkDestination, cpcDestinationBusy},
          Case_t{nullptr, m_pkSource, cpcDestinationBusy}})
    {
        streamtest::CLogCapture kLog;
        // True asks for the source to be deleted, but a refused start must leave it alone: kFirst
        // is still moving it.
        EXPECT_FALSE(kSecond.StartTransition(rkCase.m_pkSource, rkCase.m_pkDestination, true));
        EXPECT_EQ(Lines_t{rkCase.m_pcMessage}, kLog.m_kLines);
        EXPECT_FALSE(kSecond.IsActive());
        EXPECT_TRUE(kSecondSteps.empty());
        // The two entries belong to kFirst. In the third case pkOther is free and passes the
        // source check, so a refused start must not leave it in the list.
        EXPECT_EQ(2u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
        EXPECT_FALSE(dyntest::Registry().GetTimer().IsAnimating(&kSecond));
    }
    RunToEnd(kFirst, 16);
    // Free again once the first has ended.
    EXPECT_TRUE(kSecond.StartTransition(pkOther, m_pkDestination, false));
    RunToEnd(kSecond, 16);
}

TEST_F(TransitionTest, InputSwitchIsPlainNotCounted)
{
    std::vector<std::string> kSteps;
    // The two transitions use different objects, otherwise the second start would be refused.
    CRecordingTransition kShort(32, false, &kSteps);
    CRecordingTransition kLong(200, false, &kSteps);
    kShort.StartTransition(m_pkSource, nullptr, false);
    kLong.StartTransition(m_pkDestination, nullptr, false);
    RunToEnd(kShort, 16);
    EXPECT_TRUE(kLong.IsActive());
    // kShort is over after 32 and switches the input on although kLong has 200 to run. A counter
    // would have kept it off until both were done.
    EXPECT_FALSE(InputDisabled());
    // Brings kLong to its end so that m_pkDestination leaves the shared list before kLong goes out
    // of scope.
    RunToEnd(kLong, 16);
}

TEST_F(TransitionTest, TimeCannotChangeWhileActive)
{
    std::vector<std::string> kSteps;
    CRecordingTransition kTransition(100, false, &kSteps);
    kTransition.StartTransition(nullptr, nullptr, false);
    {
        // The inner block limits the capture to the message of this one call.
        streamtest::CLogCapture kLog;
        kTransition.SetTransitionTime(500);
        EXPECT_EQ(Lines_t{"ERROR: Cannot change transition time while transition is in progress. \n"},
                  kLog.m_kLines);
    }
    // The refused value leaves no trace. After the end the same call is accepted.
    EXPECT_EQ(100u, kTransition.GetTransitionTime());
    RunToEnd(kTransition, 16);
    kTransition.SetTransitionTime(500);
    EXPECT_EQ(500u, kTransition.GetTransitionTime());
}

TEST_F(TransitionTest, SelfDeletingTransitionDeletesSourceAndItself)
{
    std::vector<std::string> kSteps;
    // Has to come from new, since it deletes itself at its end.
    CRecordingTransition* pkTransition = new CRecordingTransition(50, true, &kSteps);
    // This pointer turns null when the object dies, whereas m_pkSource would keep the old address.
    CSafeGUIObjectPtr kSource(m_pkSource);
    pkTransition->StartTransition(m_pkSource, m_pkDestination, true);
    EXPECT_TRUE(CGUITransitionBase::IsLive(pkTransition));
    // Four ticks are just enough for a time of 50: 16, 32, 48, and then 64 cut to 50.
    for (int i = 0; i < 4; ++i)
    {
        Tick(16);
    }
    // The transition is gone by now, so pkTransition serves as a bare address to ask about and
    // must not be followed.
    EXPECT_FALSE(CGUITransitionBase::IsLive(pkTransition));
    EXPECT_EQ(nullptr, kSource.Get());
    // init, three updates, the last one and the end
    EXPECT_EQ(6u, kSteps.size());
    EXPECT_EQ(m_pkRoot, m_pkDestination->GetParent());
    EXPECT_FALSE(InputDisabled());
}

// The program's loop ended in the middle of a page change.
TEST_F(TransitionTest, FinishAllEndsRunningTransitionsAtOnce)
{
    std::vector<std::string> kSteps;
    CRecordingTransition* pkRunning = new CRecordingTransition(500, true, &kSteps);
    CSafeGUIObjectPtr kSource(m_pkSource);
    ASSERT_TRUE(pkRunning->StartTransition(m_pkSource, m_pkDestination, true));
    // One step of 16 out of 500 leaves the transition far from its end when FinishAll is called.
    Tick(16);
    // One that is not running stays as it is.
    std::vector<std::string> kIdleSteps;
    CRecordingTransition kIdle(500, false, &kIdleSteps);

    // Ending early has to do the same work as a normal end: run EndTransition, delete the source
    // and the transition itself, empty the list and give the input back.
    CGUITransitionBase::FinishAll();
    EXPECT_FALSE(CGUITransitionBase::IsLive(pkRunning));
    EXPECT_TRUE(CGUITransitionBase::IsLive(&kIdle));
    EXPECT_TRUE(kIdleSteps.empty());
    EXPECT_EQ(nullptr, kSource.Get());
    EXPECT_EQ(m_pkRoot, m_pkDestination->GetParent());
    EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(kSteps.empty());
    EXPECT_EQ("end off", kSteps.back());
    EXPECT_FALSE(InputDisabled());
}

TEST_F(TransitionTest, VanishedObjectsAreSkippedAndLeaveTheList)
{
    CGUITransitionPush* pkPush =
        new CGUITransitionPush(100, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, true);
    pkPush->StartTransition(m_pkSource, m_pkDestination, true);
    // One step first, so that the objects vanish from a transition that is already moving them.
    Tick(16);
    delete m_pkSource;
    delete m_pkDestination;
    // The transition must notice the deletion, or its next step and the deletion of the source at
    // the end would use a dead object.
    EXPECT_EQ(nullptr, pkPush->GetSource());
    // Ten ticks make 160, more than the 84 that are left.
    for (int i = 0; i < 10; ++i)
    {
        Tick(16);
    }
    EXPECT_FALSE(CGUITransitionBase::IsLive(pkPush));
    EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
    // Both objects were deleted above, and the end of the transition must not bring anything back.
    EXPECT_EQ(0u, m_pkRoot->GetNumberOfChildren());
}

TEST_F(TransitionTest, PushMovesBothTogetherAndPutsTheSourceBack)
{
    // Both objects travel by the size of the source. For PUSH_RIGHT half of 200 is 100: the source
    // goes from 50 to 150 and the destination from -150 to -50. For PUSH_DOWN half of 100 is 50:
    // 60 becomes 110 and -40 becomes 10.
    struct Case_t
    {
        CGUITransitionPush::PushMode_t m_eMode;
        const char* m_pcHalfSource;
        const char* m_pcHalfDestination;
    };
    for (const Case_t& rkCase : {Case_t{CGUITransitionPush::PUSH_RIGHT, "150,60 200x100", "-50,60 200x100"},
                                 Case_t{CGUITransitionPush::PUSH_LEFT, "-50,60 200x100", "150,60 200x100"},
                                 Case_t{CGUITransitionPush::PUSH_DOWN, "50,110 200x100", "50,10 200x100"},
                                 Case_t{CGUITransitionPush::PUSH_UP, "50,10 200x100", "50,110 200x100"}})
    {
        // The same two objects serve all four cases, and the case before has left the source
        // invisible.
        m_pkSource->SetInvisible(false);
        m_pkSource->SetRelXPos(50);
        m_pkSource->SetRelYPos(60);
        m_pkDestination->SetRelXPos(50);
        m_pkDestination->SetRelYPos(60);
        CGUITransitionPush kPush(1000, rkCase.m_eMode, CGUIEasing::EASING_LINEAR, false);
        kPush.StartTransition(m_pkSource, m_pkDestination, false);
        // The destination stays hidden until the first step has moved it to its place outside;
        // otherwise it would show at its final place for a moment.
        EXPECT_TRUE(m_pkDestination->IsInvisible());
        AnimateTo(kPush, 0.5f);
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        EXPECT_EQ(rkCase.m_pcHalfSource, objtest::Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ(rkCase.m_pcHalfDestination, objtest::Geometry(*m_pkDestination)) << rkCase.m_eMode;
        AnimateTo(kPush, 1.0f);
        // The source was pushed out but gets its old position back while hidden, so it can be
        // shown again where it was.
        EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_TRUE(m_pkSource->IsInvisible());
        // The destination ends where the source started.
        EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkDestination)) << rkCase.m_eMode;
    }
}

TEST_F(TransitionTest, PushModeOneOfAWideSourceFromZero)
{
    // With the source at 0 and 200 wide, the halfway points are 0 - 100 = -100 and 200 - 100 =
    // 100, and both objects finish at 0.
    m_pkSource->SetRelXPos(0);
    CGUITransitionPush kPush(1000, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
    kPush.StartTransition(m_pkSource, m_pkDestination, false);
    AnimateTo(kPush, 0.5f);
    EXPECT_FLOAT_EQ(-100.0f, m_pkSource->GetRelXPos());
    EXPECT_FLOAT_EQ(100.0f, m_pkDestination->GetRelXPos());
    AnimateTo(kPush, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, m_pkSource->GetRelXPos());
    EXPECT_FLOAT_EQ(0.0f, m_pkDestination->GetRelXPos());
}

TEST_F(TransitionTest, PushWithoutSourceUsesTheRootSizeAndHidesNothing)
{
    CGUITransitionPush kPush(1000, CGUITransitionPush::PUSH_RIGHT, CGUIEasing::EASING_LINEAR, false);
    // There is no source to delete, so the true has nothing to act on.
    kPush.StartTransition(nullptr, m_pkDestination, true);
    AnimateTo(kPush, 0.5f);
    // Without a source the distance is the width of the root, 800: the destination starts at -800
    // and is at -400 halfway. It ends at 0, not at the 300 where it stood.
    EXPECT_FLOAT_EQ(-400.0f, m_pkDestination->GetRelXPos());
    AnimateTo(kPush, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, m_pkDestination->GetRelXPos());
    EXPECT_FALSE(m_pkDestination->IsInvisible());
    // m_pkSource took no part in the transition and is still a child of the root, next to the
    // destination.
    EXPECT_EQ(2u, m_pkRoot->GetNumberOfChildren());
}

TEST_F(TransitionTest, ZeroTimeEndsAtOnceOnTheEndValues)
{
    m_pkDestination->SetRelYPos(60);
    // With a time of 0 there is no share of elapsed time to compute, so the first tick has to show
    // the end values.
    CGUITransitionPush kPush(0, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
    kPush.StartTransition(m_pkSource, m_pkDestination, false);
    Tick(16);
    EXPECT_FALSE(kPush.IsActive());
    EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkDestination));
    EXPECT_FALSE(m_pkDestination->IsInvisible());
    EXPECT_TRUE(m_pkSource->IsInvisible());

    m_pkSource->SetInvisible(false);
    // Moves the destination away again. An entry from the bottom travels along y, yet it has to
    // bring x back to 50 as well.
    m_pkDestination->SetRelXPos(300);
    CGUITransitionEnterLeave kEnter(0, CGUITransitionEnterLeave::ENTER_FROM_BOTTOM, CGUIEasing::EASING_LINEAR,
                                    false);
    kEnter.StartTransition(m_pkSource, m_pkDestination, false);
    Tick(16);
    EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkDestination));
}

TEST_F(TransitionTest, NoCurveIsACutThatEndsAtTheFirstStep)
{
    // However long the time, the first step shows the end and gives the input back.
    m_pkDestination->SetRelYPos(60);
    CGUITransitionPush kPush(1000, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_NONE, false);
    kPush.StartTransition(m_pkSource, m_pkDestination, false);
    // A time of 1000 would otherwise take 63 steps of 16. EASING_NONE gives the start value at
    // whatever time, so following it as a curve would keep the page outside until the end.
    EXPECT_EQ(1u, RunToEnd(kPush, 16));
    EXPECT_FALSE(InputDisabled());
    EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkDestination));
    EXPECT_FALSE(m_pkDestination->IsInvisible());
    EXPECT_TRUE(m_pkSource->IsInvisible());

    m_pkSource->SetInvisible(false);
    m_pkDestination->SetRelXPos(300);
    CGUITransitionEnterLeave kEnter(1000, CGUITransitionEnterLeave::ENTER_FROM_BOTTOM,
                                    CGUIEasing::EASING_NONE, false);
    kEnter.StartTransition(m_pkSource, m_pkDestination, false);
    EXPECT_EQ(1u, RunToEnd(kEnter, 16));
    EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkDestination));
}

TEST_F(TransitionTest, EveryCurveEndsExactlyWhereThePageBelongs)
{
    // Some curves round their end a fraction away: the page would be drawn a pixel off.
    for (int iEasing = 0; iEasing <= 41; ++iEasing)
    {
        // Each curve is run in both directions along both axes, which makes 42 * 4 = 168
        // transitions.
        for (int iMode = 0; iMode < 4; ++iMode)
        {
            // Attached at the source's place, as the command attaches it.
            m_pkSource->SetInvisible(false);
            m_pkDestination->SetRelXPos(50);
            m_pkDestination->SetRelYPos(60);
            CGUITransitionPush kPush(1000, static_cast<CGUITransitionPush::PushMode_t>(iMode),
                                     static_cast<CGUIEasing::EasingType_t>(iEasing), false);
            kPush.StartTransition(m_pkSource, m_pkDestination, false);
            RunToEnd(kPush, 16);
            // An exact comparison on purpose: EXPECT_FLOAT_EQ lets a few rounding steps pass, and
            // those are what this test looks for.
            EXPECT_EQ(50.0f, m_pkDestination->GetRelXPos()) << "easing " << iEasing << ", mode " << iMode;
            EXPECT_EQ(60.0f, m_pkDestination->GetRelYPos()) << "easing " << iEasing << ", mode " << iMode;
        }
    }
}

TEST_F(TransitionTest, EnterAndLeaveMoveOneObject)
{
    // An entering destination starts one size away from home: 50 - 200 = -150, then -50 halfway. A
    // leaving source goes the same way outwards, while the destination already lies at home below
    // it.
    struct Case_t
    {
        CGUITransitionEnterLeave::EnterLeaveMode_t m_eMode;
        const char* m_pcStartDestination;
        const char* m_pcHalfSource;
        const char* m_pcHalfDestination;
        const char* m_pcEndSource;
        const char* m_pcEndDestination;
    };
    using EL = CGUITransitionEnterLeave;
    const char* const pcHome = "50,60 200x100";
    for (const Case_t& rkCase : {
             Case_t{EL::ENTER_FROM_LEFT, "-150,60 200x100", pcHome, "-50,60 200x100", pcHome, pcHome},
             Case_t{EL::ENTER_FROM_RIGHT, "250,60 200x100", pcHome, "150,60 200x100", pcHome, pcHome},
             Case_t{EL::ENTER_FROM_TOP, "50,-40 200x100", pcHome, "50,10 200x100", pcHome, pcHome},
             Case_t{EL::ENTER_FROM_BOTTOM, "50,160 200x100", pcHome, "50,110 200x100", pcHome, pcHome},
             Case_t{EL::LEAVE_TO_LEFT, pcHome, "-50,60 200x100", pcHome, "-150,60 200x100", pcHome},
             Case_t{EL::LEAVE_TO_RIGHT, pcHome, "150,60 200x100", pcHome, "250,60 200x100", pcHome},
             Case_t{EL::LEAVE_TO_TOP, pcHome, "50,10 200x100", pcHome, "50,-40 200x100", pcHome},
             Case_t{EL::LEAVE_TO_BOTTOM, pcHome, "50,110 200x100", pcHome, "50,160 200x100", pcHome},
         })
    {
        m_pkSource->SetInvisible(false);
        // Unlike a push, a leaving source is not put back: it ends at -150, for example. It
        // therefore has to be reset for the next case.
        m_pkSource->SetRelXPos(50);
        m_pkSource->SetRelYPos(60);
        // Starts far from home, so that the check after StartTransition proves that the start
        // itself places the destination on both axes.
        m_pkDestination->SetRelXPos(300);
        m_pkDestination->SetRelYPos(400);
        EL kTransition(1000, rkCase.m_eMode, CGUIEasing::EASING_LINEAR, false);
        kTransition.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_EQ(rkCase.m_pcStartDestination, objtest::Geometry(*m_pkDestination)) << rkCase.m_eMode;
        // Entering draws the destination above the source, leaving the other way round.
        const bool bEnters = rkCase.m_eMode <= EL::ENTER_FROM_BOTTOM;
        // Index 1 is the later drawn of the two children and so the upper one. The comparison
        // above relies on the enum listing the ENTER modes before the LEAVE modes.
        EXPECT_EQ(bEnters ? m_pkDestination : m_pkSource, m_pkRoot->GetChildInDrawOrder(1)) << rkCase.m_eMode;
        AnimateTo(kTransition, 0.5f);
        EXPECT_EQ(rkCase.m_pcHalfSource, objtest::Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ(rkCase.m_pcHalfDestination, objtest::Geometry(*m_pkDestination)) << rkCase.m_eMode;
        AnimateTo(kTransition, 1.0f);
        EXPECT_EQ(rkCase.m_pcEndSource, objtest::Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ(rkCase.m_pcEndDestination, objtest::Geometry(*m_pkDestination)) << rkCase.m_eMode;
        EXPECT_TRUE(m_pkSource->IsInvisible());
    }
}

TEST_F(TransitionTest, UnknownModesMoveNothing)
{
    // An unknown mode runs its full time and ends in the normal way: the destination is shown, but
    // at the 300,400 where it already stood.
    CGUITransitionPush kPush(100, static_cast<CGUITransitionPush::PushMode_t>(9), CGUIEasing::EASING_LINEAR,
                             false);
    kPush.StartTransition(m_pkSource, m_pkDestination, false);
    RunToEnd(kPush, 16);
    EXPECT_EQ("300,400 200x100", objtest::Geometry(*m_pkDestination));
    EXPECT_FALSE(m_pkDestination->IsInvisible());

    // The push has hidden the source at its end, so it is shown again for the second transition.
    m_pkSource->SetInvisible(false);
    CGUITransitionEnterLeave kEnter(100, static_cast<CGUITransitionEnterLeave::EnterLeaveMode_t>(-1),
                                    CGUIEasing::EASING_LINEAR, false);
    kEnter.StartTransition(m_pkSource, m_pkDestination, false);
    RunToEnd(kEnter, 16);
    EXPECT_EQ("50,60 200x100", objtest::Geometry(*m_pkSource));
    EXPECT_EQ("300,400 200x100", objtest::Geometry(*m_pkDestination));
}

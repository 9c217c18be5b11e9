/*
 * Runs the library's ready-made animations on spy objects under a hand-driven clock and checks the
 * position, size, alpha and visibility they leave behind. A test builds an animation, starts it
 * and moves the clock on with StepTo or RunTo; what StartAnimation does at once is checked before
 * the first move of the clock. Trigger tests also need a Process call, because a finished trigger
 * only queues its command. The streaming tests write an animation as XML, in places edit that text
 * into an older layout, and load it back through the factory manager. Factory manager and command
 * handler hang on a singleton, so the fixture deletes them after a test.
 */
#include "dynamics/AnimationTestSupport.h"

#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "support/ObjectTestSupport.h"
#include "support/StreamTestSupport.h"
#include "dynamics/animations/CGUIAnimationAttribute.h"
#include "dynamics/animations/CGUIAnimationBlinking.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationMoveInOut.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include "dynamics/animations/CGUIAnimationStdGUIObject.h"
#include "dynamics/animations/CGUIAnimationTrigger.h"
#include "dynamics/commands/CGUIQuitCmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace animtest;
using NSmartPtr::SharedPtr;

namespace
{
// A tree under a root, a step clock and the standard factory for reading.
class BuiltInTest : public objtest::ObjectTreeTest, public StepClock
{
protected:
    // The base set-up has to come first, because the spy object is created under m_pkRoot. The
    // clock starts before any test body builds an animation, so times in the tests count from this
    // point.
    void SetUp() override
    {
        objtest::ObjectTreeTest::SetUp();
        StartClock();
        m_pkObject = new objtest::CSpyObject(m_pkRoot, 0, 0, 100, 50, 5, "o");
    }
    // Undoes SetUp in reverse: the clock stops before the tree goes away. The two managers are
    // deleted in between so that neither a queued command nor a registered factory carries over
    // into the next test.
    void TearDown() override
    {
        StopClock();
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        CGUIComponentManager::GetInstance().DeleteCommandHandler();
        objtest::ObjectTreeTest::TearDown();
    }

    // Writes the animation with its class ID and loads it back through the factory
    // manager with the standard factory; the copy is registered like any other.
    CGUIAnimation* RoundTrip(CGUIAnimation& rkAnimation, std::string* pkText = nullptr)
    {
        const std::string kText = streamtest::WriteXMLBlock(rkAnimation);
        if (pkText != nullptr)
        {
            *pkText = kText;
        }
        return Load(kText);
    }
    // Reads one animation from XML text. It builds the factory manager's contents from scratch for
    // the call and tears them down again, so a test can load several times. The caller gets the
    // raw pointer and decides who owns the animation, here usually a unique_ptr.
    CGUIAnimation* Load(const std::string& kText)
    {
        CGUIFactoryManager& rkManager = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkManager.AddUserFactory(new CGUIStandardFactory(), true);
        // The load call below takes no arguments, so the text reaches it by way of this stream and
        // the reader set on it. Both must stay in scope until it returns, and the stream, declared
        // first, is destroyed last.
        streamtest::CMemoryStream kStream(kText);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CGUIAnimation* pkLoaded = rkManager.LoadAnimationFromStream();
        // The loaded animation does not depend on the manager that made it, so the manager can go
        // before the pointer is handed out. The next Load then adds its standard factory to a new
        // manager.
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        return pkLoaded;
    }

    // Starts out at 0,0 with a size of 100x50. Many expected numbers below build on these values,
    // for instance the -100 of a move out to the left.
    objtest::CSpyObject* m_pkObject = nullptr;
};

// Swaps the first match only; later ones stay as they are, which the version edits below count on.
// If the old text is missing, the test is marked as failed and the text comes back unchanged,
// since std::string::replace would throw for a position of npos.
std::string Replaced(std::string kText, const std::string& kOld, const std::string& kNew)
{
    const size_t uiAt = kText.find(kOld);
    EXPECT_NE(uiAt, std::string::npos) << kOld;
    return uiAt == std::string::npos ? kText : kText.replace(uiAt, kOld.size(), kNew);
}

// Counts how often it runs.
class CCountingCmd : public CGUICommand
{
public:
    CCountingCmd() : CGUICommand(0, 0, true) {}
    void Do() override { ++m_iRuns; }
    // Public so that a test can read it through its raw pointer while a SharedPtr keeps the
    // command alive.
    int m_iRuns = 0;
};
} // namespace

// The move goes from 0,0 to 100,50 in 1000 ms, so linear easing gives 50,25 at 500 ms. At 1100 ms,
// past the end, the object must sit exactly on the target and not beyond it.
TEST_F(BuiltInTest, MoveEasesBothCoordinatesAndStartsOnItsStartPosition)
{
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(
        m_pkObject, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR, 0, 0, 100, 50, 1000, false, 20);
    // An X away from the start value shows that StartAnimation itself places the object: 33
    // becomes 0 before the clock has moved. That holds for the false passed ahead of the step
    // time; the next test passes true and the object keeps its 10.
    m_pkObject->SetRelXPos(33);
    pkMove->StartAnimation();
    EXPECT_EQ(m_pkObject->GetRelXPos(), 0.0f);
    StepTo(500, 20);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 50.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 25.0f);
    StepTo(1100, 20);
    EXPECT_EQ(m_pkObject->GetRelXPos(), 100.0f);
    EXPECT_EQ(m_pkObject->GetRelYPos(), 50.0f);
}

// EASING_NONE switches a coordinate off altogether: Y stays at 7 although a start of 0 and a
// target of 50 were given. X is eased and still ends on 100, although it set out from 10 and not
// from the start value 0.
TEST_F(BuiltInTest, MoveWithoutEasingForYNeverTouchesY)
{
    m_pkObject->SetRelXPos(10);
    m_pkObject->SetRelYPos(7);
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(m_pkObject, CGUIEasing::EASING_LINEAR,
                                                      CGUIEasing::EASING_NONE, 0, 0, 100, 50, 100, true, 10);
    pkMove->StartAnimation();
    EXPECT_EQ(m_pkObject->GetRelXPos(), 10.0f);
    EXPECT_EQ(m_pkObject->GetRelYPos(), 7.0f);
    StepTo(200, 10);
    EXPECT_EQ(m_pkObject->GetRelXPos(), 100.0f);
    EXPECT_EQ(m_pkObject->GetRelYPos(), 7.0f);
}

TEST_F(BuiltInTest, SizeKeepsItsSizeUntilTheFirstStepAndCanKeepTheCentre)
{
    m_pkObject->SetRelXPos(10);
    CGUIAnimationSize* pkSize = new CGUIAnimationSize(
        m_pkObject, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR, 100, 50, 200, 50, true, 100, 10);
    // Makes the object wider than the animation's start width of 100. StartAnimation leaves the
    // 120 alone, unlike a move, which may set its start position at once.
    m_pkObject->SetWidth(120);
    pkSize->StartAnimation();
    EXPECT_EQ(m_pkObject->GetWidth(), 120.0f);
    StepTo(200, 10);
    EXPECT_EQ(m_pkObject->GetWidth(), 200.0f);
    EXPECT_EQ(m_pkObject->GetHeight(), 50.0f);
    // From 120 the first step already shifted by the difference to its own width;
    // in all the centre stayed where the 120-wide object had it.
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 10.0f - (200.0f - 120.0f) * 0.5f);

    // Here the object already has the start width, so the shift is simply half the growth: 10 -
    // (200 - 100) / 2 = -40. The clock stands at 200 by now, so stepping to 400 leaves ample time
    // for the 100 ms.
    objtest::CSpyObject* pkOther = new objtest::CSpyObject(m_pkRoot, 10, 0, 100, 50, 6, "p");
    CGUIAnimationSize* pkExact = new CGUIAnimationSize(
        pkOther, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_NONE, 100, 50, 200, 50, true, 100, 10);
    pkExact->StartAnimation();
    StepTo(400, 10);
    EXPECT_EQ(pkOther->GetRelXPos(), -40.0f);
    EXPECT_EQ(pkOther->GetWidth(), 200.0f);
}

// Coming in, the object starts just outside the left edge, at minus its own width of 80, and ends
// where it stood before, at 30. Going out it takes the opposite way. The bool after the direction
// picks between them: false enters, true leaves.
TEST_F(BuiltInTest, MoveInOutEntersFromAndLeavesToTheEdge)
{
    m_pkObject->SetRelXPos(30);
    m_pkObject->SetWidth(80);
    // Hidden beforehand to show that an entering animation makes its object visible when it
    // starts, not when it arrives.
    m_pkObject->SetInvisible(true);
    CGUIAnimationMoveInOut* pkIn =
        new CGUIAnimationMoveInOut(m_pkObject, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR,
                                   CGUIAnimationMoveInOut::MOVE_DIRECTION_LEFT, false, 100, 10);
    pkIn->StartAnimation();
    EXPECT_FALSE(m_pkObject->IsInvisible());
    EXPECT_EQ(pkIn->GetOutsideXPos(), -80.0f);
    RunTo(10);
    // The way from -80 to 30 is 110 long; after 10 of 100 ms a tenth is done, which gives -69.
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), -80.0f + 110.0f * 0.1f);
    StepTo(200, 10);
    EXPECT_EQ(m_pkObject->GetRelXPos(), 30.0f);
    EXPECT_FALSE(m_pkObject->IsInvisible());

    CGUIAnimationMoveInOut* pkOut =
        new CGUIAnimationMoveInOut(m_pkObject, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR,
                                   CGUIAnimationMoveInOut::MOVE_DIRECTION_LEFT, true, 100, 10);
    pkOut->StartAnimation();
    StepTo(400, 10);
    EXPECT_EQ(m_pkObject->GetRelXPos(), -80.0f);
    // Once outside, the object is hidden as well. The entering animation above must leave it
    // visible at its end.
    EXPECT_TRUE(m_pkObject->IsInvisible());
}

// With a duration of zero there is no span to divide the elapsed time by, so progress cannot be
// worked out as a fraction. The animation has to land on its end values in a single step and stop,
// whichever kind it is.
TEST_F(BuiltInTest, EveryEasedAnimationOfDurationZeroEndsAtItsEndPlaceAtTheFirstStep)
{
    const CGUIEasing::EasingType_t eLinear = CGUIEasing::EASING_LINEAR;
    struct Case_t
    {
        const char* m_pcName;
        std::function<CGUIAnimation*(CGUIObject*)> m_kMake;
        // Expected place and size in the form "x,y widthxheight", compared as text with what
        // objtest::Geometry returns, so one comparison covers all four values.
        std::string m_kGeometry;
        int m_iAlpha;
        bool m_bHidden;
    };
    const std::vector<Case_t> kCases = {
        {"move",
         [&](CGUIObject* pkObject)
         { return new CGUIAnimationMove(pkObject, eLinear, eLinear, 0, 0, 30, 40, 0, false, 10); },
         "30,40 100x50", 255, false},
        {"size",
         [&](CGUIObject* pkObject)
         { return new CGUIAnimationSize(pkObject, eLinear, eLinear, 100, 50, 60, 20, false, 0, 10); },
         "0,0 60x20", 255, false},
        {"move in from the bottom",
         [&](CGUIObject* pkObject)
         {
             // An entering move ends on the object's own place, so the geometry is the unchanged
             // one; the leaving case below ends at -100, minus the width, and hidden.
             return new CGUIAnimationMoveInOut(pkObject, eLinear, eLinear,
                                               CGUIAnimationMoveInOut::MOVE_DIRECTION_BOTTOM, false, 0, 10);
         },
         "0,0 100x50", 255, false},
        {"move out to the left",
         [&](CGUIObject* pkObject)
         {
             return new CGUIAnimationMoveInOut(pkObject, eLinear, eLinear,
                                               CGUIAnimationMoveInOut::MOVE_DIRECTION_LEFT, true, 0, 10);
         },
         "-100,0 100x50", 255, true},
        {"alpha",
         [&](CGUIObject* pkObject)
         {
             return new CGUIAnimationAttribute(pkObject, 0, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA,
                                               eLinear, 255, 128);
         },
         "0,0 100x50", 128, false},
        {"standard object",
         [&](CGUIObject* pkObject)
         {
             CGUIAnimationStdGUIObject* pkAnimation = new CGUIAnimationStdGUIObject(pkObject, eLinear, 0, 10);
             // Slot 1 is the Y position and slot 4 the alpha, as the expected 70 and 9 show. Slots
             // without a target of their own keep the object's values, hence X 0 and 100x50.
             pkAnimation->SetTargetValueForNthAttribute(1, 70);
             pkAnimation->SetTargetValueForNthAttribute(4, 9);
             return pkAnimation;
         },
         "0,70 100x50", 9, false},
    };
    for (const Case_t& rkCase : kCases)
    {
        objtest::CSpyObject* pkObject = new objtest::CSpyObject(m_pkRoot, 0, 0, 100, 50, 0, "zero");
        CGUIAnimation* pkAnimation = rkCase.m_kMake(pkObject);
        pkAnimation->StartAnimation();
        // The clock runs on from case to case, so the time is given relative to Now(). 10 ms is
        // the step time of these animations, which makes this their first step.
        RunTo(Now() + 10);
        EXPECT_FALSE(pkAnimation->IsAnimating()) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_kGeometry, objtest::Geometry(*pkObject)) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_iAlpha, pkObject->GetAlpha()) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_bHidden, pkObject->IsInvisible()) << rkCase.m_pcName;
        // The animation still refers to the object, so it has to leave the handler before the
        // object is deleted.
        Handler().RemoveAnimation(pkAnimation);
        delete pkObject;
    }
}

// The way in from the bottom is measured against the parent. Without one there is no edge to start
// from, and Y must stay at 9 while the animation runs.
TEST_F(BuiltInTest, MoveInOutTowardsTheBottomWithoutParentStaysPut)
{
    objtest::CSpyObject kLoose(nullptr, 5, 9, 10, 10, 0, "loose");
    CGUIAnimationMoveInOut* pkAnimation =
        new CGUIAnimationMoveInOut(&kLoose, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR,
                                   CGUIAnimationMoveInOut::MOVE_DIRECTION_BOTTOM, false, 100, 10);
    pkAnimation->StartAnimation();
    StepTo(50, 10);
    EXPECT_EQ(kLoose.GetRelYPos(), 9.0f);
    // kLoose lives on the stack; the animation must be gone before the end of the scope destroys
    // the object it points to.
    Handler().RemoveAnimation(pkAnimation);
}

// Alpha targets are cut to eight bits, not clamped: 300 - 256 = 44. The first half covers an
// animation whose targets were never set, the second one with slots changed between two runs.
TEST_F(BuiltInTest, StandardObjectAlphaTakesTheLowEightBitsOfItsTarget)
{
    CGUIAnimationStdGUIObject* pkAnimation =
        new CGUIAnimationStdGUIObject(m_pkObject, CGUIEasing::EASING_LINEAR, 100, 10);
    // Built in code, start and target are the object's values: nothing changes.
    pkAnimation->SetAnimatedObjectNthAttribute(2, 70);
    // Setting an attribute through the animation changes the object, not the stored start and
    // target. Those still hold the width of 100 from construction, so the run below brings the
    // width back from 70 to 100.
    EXPECT_EQ(m_pkObject->GetWidth(), 70.0f);
    pkAnimation->StartAnimation();
    StepTo(50, 10);
    EXPECT_EQ(m_pkObject->GetWidth(), 100.0f);
    pkAnimation->StopAnimation();

    pkAnimation->SetTargetValueForNthAttribute(4, 300);
    // A disabled slot is left out of the run: the width stays at the 70 set next, although the
    // slot's target is still 100.
    pkAnimation->SetEnabledNthAttribute(2, false);
    m_pkObject->SetWidth(70);
    pkAnimation->StartAnimation();
    StepTo(300, 10);
    EXPECT_EQ(m_pkObject->GetAlpha(), 44);
    EXPECT_EQ(m_pkObject->GetWidth(), 70.0f);
    EXPECT_EQ(pkAnimation->GetAnimatedObjectNthAttribute(4), 44.0f);
    // The slots run from 0 to 4. Past the end the value getter answers 0 and the enabled getter
    // false, while the easing getter has no neutral answer and throws an int.
    EXPECT_EQ(pkAnimation->GetAnimatedObjectNthAttribute(5), 0.0f);
    EXPECT_FALSE(pkAnimation->GetEnabledNthAttribute(5));
    EXPECT_THROW(pkAnimation->GetEasingForNthAttribute(5), int);
}

TEST_F(BuiltInTest, AttributeAnimationTruncatesAlphaAndShowsTheObjectWhenItEnds)
{
    CGUIAnimationAttribute* pkAnimation = new CGUIAnimationAttribute(
        m_pkObject, 1000, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA, CGUIEasing::EASING_LINEAR, 0, 255);
    // This constructor takes no step time; 10 ms is the default.
    EXPECT_EQ(pkAnimation->GetStepTime(), 10u);
    m_pkObject->SetInvisible(true);
    pkAnimation->StartAnimation();
    StepTo(500, 10);
    // Halfway from 0 to 255 lies 127.5, and the fraction is dropped, not rounded. The object also
    // stays hidden during the run and is shown only with the last step.
    EXPECT_EQ(m_pkObject->GetAlpha(), 127);
    EXPECT_TRUE(m_pkObject->IsInvisible());
    StepTo(1000, 10);
    EXPECT_EQ(m_pkObject->GetAlpha(), 255);
    EXPECT_FALSE(m_pkObject->IsInvisible());
}

// Start and target are equal and the duration is zero, so the odd value reaches the alpha
// conversion directly. NaN leaves the alpha alone, 1e20 saturates and gives 255, while -1 and 256
// keep their low eight bits, 255 and 0.
TEST_F(BuiltInTest, AlphaFromOddFloatsSaturatesOrStays)
{
    m_pkObject->SetAlpha(9);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case_t
    {
        float fTarget;
        int iAlpha;
    };
    for (const Case_t& c : {Case_t{fNaN, 9}, Case_t{1e20f, 255}, Case_t{-1.0f, 255}, Case_t{256.0f, 0}})
    {
        CGUIAnimationAttribute* pkAnimation =
            new CGUIAnimationAttribute(m_pkObject, 0, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA,
                                       CGUIEasing::EASING_LINEAR, c.fTarget, c.fTarget);
        pkAnimation->StartAnimation();
        StepTo(Now() + 10, 10);
        EXPECT_EQ(m_pkObject->GetAlpha(), c.iAlpha) << c.fTarget;
        // Back to 9 before the next case, so that a case that changes nothing cannot pass on the
        // result of the one before.
        m_pkObject->SetAlpha(9);
    }
}

// 300 ms on and 200 ms off make a period of 500 ms. The object is hidden strictly inside the off
// phase, from 301 to 499 and again from 801 to 999; at 300, 500 and 800 it is visible.
TEST_F(BuiltInTest, BlinkingHidesInTheOffPhaseAndShowsAtTheEnd)
{
    CGUIAnimationBlinking* pkBlinking = new CGUIAnimationBlinking(m_pkObject, 1000, 300, 200);
    // Sampled every millisecond instead of every 300 to see the phases.
    pkBlinking->SetStepTime(1);
    pkBlinking->StartAnimation();
    // Gathers the wrong times instead of failing at the first one, so that a shifted phase shows
    // up as one list and not as hundreds of failures.
    std::string kHidden;
    for (unsigned int t = 1; t < 1000; ++t)
    {
        RunTo(t);
        const bool bExpected = (t >= 301 && t <= 499) || (t >= 801 && t <= 999);
        if (m_pkObject->IsInvisible() != bExpected)
        {
            kHidden += std::to_string(t) + " ";
        }
    }
    EXPECT_EQ(kHidden, "") << "wrong visibility at these times";
    StepTo(1001);
    EXPECT_FALSE(m_pkObject->IsInvisible());

    // An off time of 0 takes over the on time, so 250 and 0 blink evenly at 250 each, and the step
    // time follows with 250.
    CGUIAnimationBlinking* pkEven = new CGUIAnimationBlinking(m_pkObject, 1000, 250, 0);
    EXPECT_EQ(pkEven->GetOffTime(), 250u);
    EXPECT_EQ(pkEven->GetStepTime(), 250u);
}

// On and off time are both 0, which leaves a period of 0 and no phase to work out. Checked in
// mid-run, at 50 of 100 ms, because an animation that had ended would not exercise the phase at
// all.
TEST_F(BuiltInTest, BlinkingWithoutPeriodLeavesTheObjectVisible)
{
    CGUIAnimationBlinking* pkBlinking = new CGUIAnimationBlinking(m_pkObject, 100, 0, 0);
    pkBlinking->SetStepTime(10);
    pkBlinking->StartAnimation();
    StepTo(50, 10);
    EXPECT_FALSE(m_pkObject->IsInvisible());
}

TEST_F(BuiltInTest, TriggerQueuesItsCommandWhenItStopsNotWhenDeleted)
{
    // The raw pointer is kept only to read the counter; spCommand owns the command, which
    // therefore outlives the triggers that share it.
    CCountingCmd* pkCommand = new CCountingCmd();
    SharedPtr<CGUICommand> spCommand(pkCommand);
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(spCommand);
    CStatusRecorder kRecorder;
    pkTrigger->AddObserver(&kRecorder);
    pkTrigger->StartAnimation();
    // A trigger lasts one step of 25 ms. At 24 nothing is queued, so processing runs nothing; at
    // 25 the trigger ends, and the command runs with the next Process call, not within the step.
    StepTo(24);
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_iRuns, 0);
    StepTo(25);
    EXPECT_EQ(kRecorder.m_kStatuses, (std::vector<int>{0, 2, 3}));
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_iRuns, 1);

    // Deleting a running trigger does not run it.
    pkTrigger->StartAnimation();
    // Removal takes the trigger away without the stop that would queue the command, so the count
    // stays at 1.
    Handler().RemoveAnimation(pkTrigger);
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_iRuns, 1);
}

// The entries follow one another without a gap: the move fills the first 100 ms, the trigger the
// next 25, then pkAfter begins. The trigger therefore has to hold up the chain for its one step
// and then let it go on.
TEST_F(BuiltInTest, TriggerInAChainFiresAfterItsPredecessorOrWhenTheChainStops)
{
    CCountingCmd* pkCommand = new CCountingCmd();
    SharedPtr<CGUICommand> spCommand(pkCommand);
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(m_pkObject, CGUIEasing::EASING_LINEAR,
                                                      CGUIEasing::EASING_NONE, 0, 0, 10, 0, 100, false, 10);
    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(spCommand);
    CStatusRecorder kLast;
    CGUIAnimationMove* pkAfter = new CGUIAnimationMove(
        m_pkObject, CGUIEasing::EASING_NONE, CGUIEasing::EASING_LINEAR, 0, 0, 0, 10, 100, false, 10);
    pkAfter->AddObserver(&kLast);
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->AddAnimation(pkMove, 0);
    pkChain->AddAnimation(pkTrigger, 0);
    pkChain->AddAnimation(pkAfter, 0);
    pkChain->StartAnimation();
    StepTo(100);
    EXPECT_TRUE(pkTrigger->IsAnimating());
    StepTo(125);
    // One step later the command is queued and the next entry runs.
    EXPECT_EQ(kLast.m_kStatuses, std::vector<int>{0});
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_iRuns, 1);

    // A chain that stops a running trigger runs the command too.
    CGUIAnimationChain* pkAlone = new CGUIAnimationChain();
    CGUIAnimationTrigger* pkSecond = new CGUIAnimationTrigger(spCommand);
    pkAlone->AddAnimation(pkSecond, 0);
    pkAlone->StartAnimation();
    // Stopped before the clock has moved, so the trigger never reached its own end. The chain's
    // stop alone queues the command, which raises the count from 1 to 2.
    pkAlone->StopAnimation();
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_iRuns, 2);
}

// One move alone, and with a second one at a later offset that ends with the first
// (offset-scheduled) or after it (chained): every object ends on its target.
TEST_F(BuiltInTest, MovesInAChainEndOnTheirTargetsWhateverTheChainTypeAndStep)
{
    objtest::CSpyObject* pkSecond = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 6, "second");
    for (const CGUIAnimationChain::AnimationChain_t eType :
         {CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, CGUIAnimationChain::CHAINED_ANIMATION})
    {
        // Steps of 200 ms cut the 1000 ms move into just five; 20 ms is the fine case. The end
        // position must not depend on which is used.
        for (const unsigned int uiStep : {200u, 20u})
        {
            for (const bool bTwo : {false, true})
            {
                SCOPED_TRACE("type " + std::to_string(static_cast<int>(eType)) + ", step " +
                             std::to_string(uiStep) + (bTwo ? ", two moves" : ", one move"));
                // The same objects serve every round. The moves have fixed start values and pass
                // false for the flag that would keep the current position, so where an earlier
                // round left the objects does not matter.
                CGUIAnimationChain* pkChain = new CGUIAnimationChain(eType, false);
                pkChain->AddAnimation(new CGUIAnimationMove(m_pkObject, CGUIEasing::EASING_LINEAR,
                                                            CGUIEasing::EASING_LINEAR, 0, 0, 100, 40, 1000,
                                                            false, uiStep),
                                      0);
                if (bTwo)
                {
                    pkChain->AddAnimation(new CGUIAnimationMove(pkSecond, CGUIEasing::EASING_LINEAR,
                                                                CGUIEasing::EASING_LINEAR, 0, 0, 60, 30, 800,
                                                                false, uiStep),
                                          200);
                }
                pkChain->StartAnimation();
                // Enough for the longest case: chained, the second move ends after 1000 + 200 +
                // 800 = 2000 ms. Scheduled by offset, it ends at 200 + 800 = 1000, together with
                // the first.
                StepTo(Now() + 2500, uiStep);
                EXPECT_FALSE(pkChain->IsAnimating());
                EXPECT_EQ(m_pkObject->GetRelXPos(), 100.0f);
                EXPECT_EQ(m_pkObject->GetRelYPos(), 40.0f);
                if (bTwo)
                {
                    EXPECT_EQ(pkSecond->GetRelXPos(), 60.0f);
                    EXPECT_EQ(pkSecond->GetRelYPos(), 30.0f);
                }
            }
        }
    }
}

// The duration is written as it was set, 500, but a trigger that is read in drops it and reports
// 0. Otherwise a stream could delay the command; as it is, 25 ms are enough here too.
TEST_F(BuiltInTest, TriggerReadWithADurationStillFiresAfterOneStep)
{
    CGUIAnimationTrigger kWritten(SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    kWritten.SetDuration(500);
    std::string kText;
    std::unique_ptr<CGUIAnimation> pkRead(RoundTrip(kWritten, &kText));
    EXPECT_NE(kText.find("<Duration>500</Duration>"), std::string::npos);
    ASSERT_NE(pkRead, nullptr);
    EXPECT_EQ(pkRead->GetDuration(), 0u);
    EXPECT_FALSE(static_cast<CGUIAnimationTrigger&>(*pkRead).GetCommand().IsNull());
    CStatusRecorder kRecorder;
    pkRead->AddObserver(&kRecorder);
    pkRead->StartAnimation();
    StepTo(25);
    EXPECT_EQ(kRecorder.m_kStatuses, (std::vector<int>{0, 2, 3}));
    // The step has queued a quit command. This test never calls Process, so the command is not run
    // from here; the handler is shut down instead.
    CGUIComponentManager::GetInstance().GetCommandHandler().DeInit();
    // kRecorder is declared after pkRead and so is destroyed before it. Detached here, it cannot
    // be notified by an animation that outlives it.
    pkRead->RemoveObserver(&kRecorder);
    Handler().NotifyOfDestruction(pkRead.get());
}

// Compares text with text: the copy, written again, must give the same XML. A value that is
// written but not read back shows up as soon as it differs from the default, which is why the
// animations carry unusual, mostly different numbers. A value missing from the stream altogether
// would go unnoticed.
TEST_F(BuiltInTest, EveryBuiltInAnimationRoundTripsThroughTheLoader)
{
    CGUIAnimationMove kMove(m_pkObject, CGUIEasing::EASING_OUT_BOUNCE, CGUIEasing::EASING_NONE, 1, 2, 3, 4,
                            900, false, 30);
    CGUIAnimationSize kSize(m_pkObject, CGUIEasing::EASING_IN_BACK, CGUIEasing::EASING_LINEAR, 5, 6, 7, 8,
                            true, 800, 0);
    CGUIAnimationMoveInOut kInOut(m_pkObject, CGUIEasing::EASING_IN_QUAD, CGUIEasing::EASING_NONE,
                                  CGUIAnimationMoveInOut::MOVE_DIRECTION_RIGHT, true, 700, 12);
    CGUIAnimationBlinking kBlinking(m_pkObject, 600, 40, 60);
    CGUIAnimationStdGUIObject kStd(m_pkObject, CGUIEasing::EASING_OUT_SINE, 500, 15);
    kStd.SetTargetValueForNthAttribute(3, 99);
    kStd.SetEnabledNthAttribute(1, false);
    CGUIAnimationAttribute kAttribute(m_pkObject, 400, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT,
                                      CGUIEasing::EASING_IN_OUT_EXPO, 11, 22);
    CGUIAnimationTrigger kTrigger(SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    for (CGUIAnimation* pkAnimation : std::initializer_list<CGUIAnimation*>{
             &kMove, &kSize, &kInOut, &kBlinking, &kStd, &kAttribute, &kTrigger})
    {
        // Owned here: out of the handler's hands.
        Handler().NotifyOfDestruction(pkAnimation);
        std::string kFirst;
        std::unique_ptr<CGUIAnimation> pkCopy(RoundTrip(*pkAnimation, &kFirst));
        ASSERT_NE(pkCopy, nullptr) << kFirst;
        EXPECT_EQ(streamtest::WriteXMLBlock(*pkCopy), kFirst);
    }
}

// No old files are kept for this. A current animation is written, its body is replaced by the
// older layout and the version number lowered, so the surrounding frame always matches what the
// writer produces now.
TEST_F(BuiltInTest, OlderStreamLayoutsRead)
{
    // Standard object, version 1: untagged triples, each enabling its slot.
    std::string kStd;
    {
        CGUIAnimationStdGUIObject kWritten;
        Handler().NotifyOfDestruction(&kWritten);
        kStd = streamtest::WriteXMLBlock(kWritten);
    }
    // The attributes lie between the first tagged slot and the two closing tags of the class.
    // Everything before and after is kept; only this stretch is exchanged.
    const size_t uiFrom = kStd.find("<XPosition>");
    const size_t uiTo = kStd.find("</GUIAnimationStdGUIObject>\n</GUIAnimationStdGUIObject>");
    // The triples carry no slot name, so their order decides: the first fills slot 0 with easing
    // 1, start 1 and target 2, the second fills slot 1 with easing 0, start 3 and target 4. The
    // differing numbers would reveal a mix-up.
    const std::string kTwo =
        "<NumOfAttr>2</NumOfAttr>\n<EasingType>1</EasingType>\n<StartValue>1</StartValue>\n"
        "<TargetValue>2</TargetValue>\n<EasingType>0</EasingType>\n<StartValue>3</StartValue>\n"
        "<TargetValue>4</TargetValue>\n";
    std::string kOld = kStd.substr(0, uiFrom) + kTwo + kStd.substr(uiTo);
    kOld = Replaced(kOld, "<ClassVersion>2</ClassVersion>", "<ClassVersion>1</ClassVersion>");
    std::unique_ptr<CGUIAnimation> pkOld(Load(kOld));
    ASSERT_NE(pkOld, nullptr);
    CGUIAnimationStdGUIObject& rkOld = static_cast<CGUIAnimationStdGUIObject&>(*pkOld);
    EXPECT_EQ(rkOld.GetTargetValueForNthAttribute(0), 2.0f);
    EXPECT_EQ(rkOld.GetEasingForNthAttribute(1), CGUIEasing::EASING_NONE);
    EXPECT_EQ(rkOld.GetStartValueForNthAttribute(1), 3.0f);

    // Six attributes abort the read.
    const std::string kSix = Replaced(kOld, "<NumOfAttr>2<", "<NumOfAttr>6<");
    std::string kSixTriples = kSix;
    // Adds four triples to the two already there, so the text really holds the six it announces.
    // The read then fails because of the count, not because the data runs out.
    for (int i = 0; i < 4; ++i)
    {
        kSixTriples =
            Replaced(kSixTriples, "<NumOfAttr>6</NumOfAttr>\n",
                     "<NumOfAttr>6</NumOfAttr>\n<EasingType>1</EasingType>\n<StartValue>0</StartValue>\n"
                     "<TargetValue>0</TargetValue>\n");
    }
    EXPECT_THROW(Load(kSixTriples), CGUIStreamingException);

    // Move, version 2.
    std::string kMoveOld;
    {
        CGUIAnimationMove kMove;
        Handler().NotifyOfDestruction(&kMove);
        kMoveOld = streamtest::WriteXMLBlock(kMove);
    }
    const size_t uiMoveFrom = kMoveOld.find("<XPosition>");
    const size_t uiMoveTo = kMoveOld.find("</GUIAnimationMove>\n</GUIAnimationMove>");
    // Version 2 lists the values by kind, X before Y: both easings, both starts, both targets. The
    // reader has to sort them into attribute 0 for X and attribute 1 for Y, so easing 6 and start
    // 2 belong to Y and target 3 to X.
    kMoveOld =
        Replaced(kMoveOld.substr(0, uiMoveFrom) +
                     "<EasingTypeX>1</EasingTypeX>\n<EasingTypeY>6</EasingTypeY>\n<StartXPos>1</StartXPos>\n"
                     "<StartYPos>2</StartYPos>\n<TargetXPos>3</TargetXPos>\n<TargetYPos>4</TargetYPos>\n" +
                     kMoveOld.substr(uiMoveTo),
                 "<ClassVersion>3</ClassVersion>", "<ClassVersion>2</ClassVersion>");
    std::unique_ptr<CGUIAnimation> pkMove(Load(kMoveOld));
    ASSERT_NE(pkMove, nullptr);
    EXPECT_EQ(pkMove->GetAnimatedAttribute(1).GetEasingType(), CGUIEasing::EASING_IN_QUAD);
    EXPECT_EQ(pkMove->GetAnimatedAttribute(1).GetStartValue(), 2.0f);
    EXPECT_EQ(pkMove->GetAnimatedAttribute(0).GetTargetValue(), 3.0f);

    // Blinking, version 1: the times before the base block, untagged.
    std::string kBlink;
    {
        CGUIAnimationBlinking kBlinking(nullptr, 10, 30, 40);
        Handler().NotifyOfDestruction(&kBlinking);
        kBlink = streamtest::WriteXMLBlock(kBlinking);
    }
    const std::string kTimes = "<OnTime>30</OnTime>\n<OffTime>40</OffTime>\n";
    // Takes the times out of the block where the current layout keeps them. The next edit puts
    // them between the two version tags, the first being the class's own and the second that of
    // its base, which stays at 2.
    kBlink = Replaced(kBlink, "<GUIAnimationBlinking>\n" + kTimes + "</GUIAnimationBlinking>\n", "");
    kBlink = Replaced(kBlink, "<ClassVersion>2</ClassVersion>\n<ClassVersion>2</ClassVersion>",
                      "<ClassVersion>1</ClassVersion>\n" + kTimes + "<ClassVersion>2</ClassVersion>");
    std::unique_ptr<CGUIAnimation> pkBlink(Load(kBlink));
    ASSERT_NE(pkBlink, nullptr) << kBlink;
    EXPECT_EQ(static_cast<CGUIAnimationBlinking&>(*pkBlink).GetOffTime(), 40u);
}

/*
 * Tests a container that lays its children out as a strip, with one current child at a resting
 * place, and moves them by drags, animated scrolls, values set from outside and direct scrolls.
 * The fixture builds a wheel and keeps plain pointers to its children in creation order, so a test
 * presses, drags and releases, steps the shared timer until the animation ends, and then compares
 * the children's positions and the current index. Strip positions run negative: the current
 * child's position is minus the sizes of the children before it, plus an offset. Cyclic wheels
 * repeat after the total size, while bounded ones stop at the first and last child. Later tests
 * cover reports to observers, adding and removing children, streaming and copying.
 */
#include "WheelTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace wheeltest;

namespace
{
// A vertical container 100 high over children 40, 30 and 50 high (or n equal ones).
class WheelContainerTest : public WheelTest
{
protected:
    void TearDown() override
    {
        // Before the wrappers go: the container frees its image there.
        m_pkWheel.reset();
        WheelTest::TearDown();
    }
    // Builds a settled wheel without touching the fixture's members, so that a test can hold two
    // at once. The scroll to the start index happens before an observer can be attached and
    // therefore never shows up in a report log.
    static std::unique_ptr<CGUIWheelContainer> NewWheel(const std::vector<float>& kSizes, bool bCyclic,
                                                        unsigned int uiIndex, float fHeight = 100.0f)
    {
        std::unique_ptr<CGUIWheelContainer> pkWheel(
            new CGUIWheelContainer(nullptr, 0.0f, 0.0f, 60.0f, fHeight, ObjectHandle_t(0)));
        pkWheel->SetCyclic(bCyclic);
        for (float fSize : kSizes)
        {
            // The pointer is not kept here because the constructor attaches the object to the
            // parent passed in; Make reads the children back from the container.
            new CGUIObject(pkWheel.get(), 0.0f, 0.0f, 20.0f, fSize, ObjectHandle_t(0));
        }
        // Comes after the loop, since the index needs the children to exist.
        pkWheel->ScrollTo(uiIndex);
        return pkWheel;
    }
    // Replaces the fixture's wheel, which destroys the one before it. A pointer returned by an
    // earlier call, and the child pointers taken from it, must not be used afterwards.
    CGUIWheelContainer* Make(const std::vector<float>& kSizes, bool bCyclic, unsigned int uiIndex,
                             float fHeight = 100.0f)
    {
        m_pkWheel = NewWheel(kSizes, bCyclic, uiIndex, fHeight);
        // These still point to the children of the wheel just replaced, so they go before the new
        // ones are collected.
        m_kChildren.clear();
        for (unsigned int i = 0; i < m_pkWheel->GetNumberOfChildren(); ++i)
        {
            m_kChildren.push_back(m_pkWheel->GetChild(i));
        }
        return m_pkWheel.get();
    }
    CGUIWheelContainer* MakeUneven(bool bCyclic) { return Make({40.0f, 30.0f, 50.0f}, bCyclic, 1); }
    // Takes the number a child had when it was collected, which differs from its index in the
    // container once a child before it has been removed.
    float Y(unsigned int uiChild) const { return m_kChildren[uiChild]->GetRelYPos(); }

    std::unique_ptr<CGUIWheelContainer> m_pkWheel;
    // Not owning. An entry stays in place when its child is removed, so a test that deletes a
    // child must not ask for that entry again.
    std::vector<CGUIObject*> m_kChildren;
};
} // namespace

// Child 1 is current and lies at 0, child 2 follows at 30. A cyclic wheel puts child 0 after them
// at 30 + 50 = 80, a bounded one leaves it before the current child at -40. Across the direction,
// a child 20 wide in a width of 60 starts at (60 - 20) / 2 = 20.
TEST_F(WheelContainerTest, ChildrenLieAfterTheCurrentOne)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    EXPECT_EQ("GUIWheelContainer", streamtest::ToStd(pkWheel->GetStreamName()));
    EXPECT_FLOAT_EQ(120.0f, pkWheel->GetTotalSize());
    EXPECT_FLOAT_EQ(0.0f, Y(1));
    EXPECT_FLOAT_EQ(30.0f, Y(2));
    EXPECT_FLOAT_EQ(80.0f, Y(0));
    // Centred across the direction.
    EXPECT_FLOAT_EQ(20.0f, m_kChildren[0]->GetRelXPos());

    MakeUneven(false);
    EXPECT_FLOAT_EQ(0.0f, Y(1));
    EXPECT_FLOAT_EQ(30.0f, Y(2));
    EXPECT_FLOAT_EQ(-40.0f, Y(0));
}

// A position is minus the sizes before the child, minus the cycle times the total of 120, plus the
// offset. Child 2 in cycle -1 with offset 10 gives -70 + 120 + 10 = 60. The two conversions are
// checked against each other on three of the five positions.
TEST_F(WheelContainerTest, StripPositionAndIndexConvert)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    pkWheel->DoButtonDown(30.0f, 50.0f);
    // Child 1 rests at the top, so the 40 of child 0 lie above it.
    EXPECT_FLOAT_EQ(-40.0f, pkWheel->GetScrollPosition());
    struct Case_t
    {
        float fPos;
        int iIndex, iCycle;
        float fOffset;
    };
    // The index is that of the first child starting at or below the top, which keeps the offset
    // from being negative. The last two positions lie more than a full turn of 120 away and give
    // the result of the position one turn nearer: -130 counts as -10, which is child 1 at -40 +
    // 30, and 130 counts as 10, which is child 0 with offset 10. Their cycle is therefore 0.
    const Case_t akCases[] = {{-40.0f, 1, 0, 0.0f},
                              {15.0f, 0, 0, 15.0f},
                              {60.0f, 2, -1, 10.0f},
                              {-130.0f, 1, 0, 30.0f},
                              {130.0f, 0, 0, 10.0f}};
    for (const Case_t& rkCase : akCases)
    {
        // Start values that no case expects, so an output left unwritten fails the comparison.
        int iIndex = -9;
        int iCycle = -9;
        float fOffset = -9.0f;
        pkWheel->GetNodeIndexForPosition(rkCase.fPos, iIndex, iCycle, fOffset);
        EXPECT_EQ(rkCase.iIndex, iIndex) << rkCase.fPos;
        EXPECT_EQ(rkCase.iCycle, iCycle) << rkCase.fPos;
        EXPECT_FLOAT_EQ(rkCase.fOffset, fOffset) << rkCase.fPos;
    }
    EXPECT_FLOAT_EQ(-40.0f, pkWheel->GetPositionForNodeIndex(1, 0, 0.0f));
    EXPECT_FLOAT_EQ(60.0f, pkWheel->GetPositionForNodeIndex(2, -1, 10.0f));
    EXPECT_FLOAT_EQ(15.0f, pkWheel->GetPositionForNodeIndex(0, 0, 15.0f));
}

TEST_F(WheelContainerTest, DragsStartAfterTheMinimumDistanceAndSnapOnRelease)
{
    struct Case_t
    {
        float fPull;
        unsigned int uiRest;
    };
    // 15 px past the rest position falls back, 25 px brings the previous child.
    const Case_t akCases[] = {{15.0f, 1u}, {25.0f, 0u}};
    for (const Case_t& rkCase : akCases)
    {
        CGUIWheelContainer* pkWheel = MakeUneven(true);
        ASSERT_TRUE(pkWheel->DoButtonDown(30.0f, 50.0f));
        // 8 px stay below the minimum drag distance, so the drag is refused and child 1 keeps its
        // place. The next drag goes far enough and is accepted.
        EXPECT_FALSE(pkWheel->DoDrag(0.0f, 8.0f, 30.0f, 42.0f));
        EXPECT_FLOAT_EQ(0.0f, Y(1));
        EXPECT_TRUE(pkWheel->DoDrag(0.0f, rkCase.fPull, 30.0f, 50.0f + rkCase.fPull));
        pkWheel->DoDragEnd(30.0f, 50.0f + rkCase.fPull);
        RunAnimation(pkWheel, 10);
        EXPECT_EQ(rkCase.uiRest, pkWheel->GetCurrentIndex()) << rkCase.fPull;
        EXPECT_FLOAT_EQ(0.0f, m_kChildren[rkCase.uiRest]->GetRelYPos()) << rkCase.fPull;
    }
    // With equal children the thresholds hold toward negative for the child that came in.
    for (float fPull : {-15.0f, -25.0f})
    {
        // Dragging up by 15 puts child 1 at -15 and child 2 at 35. Child 2 is then the first one
        // starting below the top and is already current during the drag, although a release at 15
        // px still goes back to child 1. The current index during a drag is thus no forecast of
        // the resting child.
        CGUIWheelContainer* pkWheel = Make({50.0f, 50.0f, 50.0f}, true, 1);
        pkWheel->DoButtonDown(30.0f, 50.0f);
        pkWheel->DoDrag(0.0f, fPull, 30.0f, 50.0f + fPull);
        EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
        pkWheel->DoDragEnd(30.0f, 50.0f + fPull);
        RunAnimation(pkWheel, 10);
        EXPECT_EQ(fPull < -20.0f ? 2u : 1u, pkWheel->GetCurrentIndex()) << fPull;
    }
}

namespace
{
// Five children of 60 in a window of 180, as the demo's wheel of buttons; the snapping
// positions put the resting child at the top, half a child, one child and two children down.
const std::vector<float> kFiveRows(5, 60.0f);
const float cfRow = 60.0f;
// Five rows of 60. It has to change together with kFiveRows and cfRow, because Apart uses it as
// the length of one turn.
const float cfStrip = 300.0f;
const float afSnaps[] = {0.0f, 30.0f, 60.0f, 120.0f};

// A press, one drag step of fDrag along the direction and the release.
void DragOnce(CGUIWheelContainer& rkWheel, float fDrag)
{
    rkWheel.DoButtonDown(30.0f, 90.0f);
    rkWheel.DoDrag(0.0f, fDrag, 30.0f, 90.0f + fDrag);
    rkWheel.DoDragEnd(30.0f, 90.0f + fDrag);
}

// The distance between two places along a strip that repeats every cfStrip when cyclic.
float Apart(float fA, float fB, bool bCyclic)
{
    // The remainder lies between -150 and 150 and drops whole turns, so a child at 240 and an
    // expected place of -60 are 0 apart. Without it, a child laid out at the other end of the
    // strip would count as misplaced.
    return bCyclic ? std::remainder(fA - fB, cfStrip) : fA - fB;
}
} // namespace

// Runs twelve drags for each of four snapping positions, cyclic and bounded, 96 wheels in all. The
// resting child depends on the start, the drag and the mode but must not depend on the snapping
// position, which is why the table has no column for it.
TEST_F(WheelContainerTest, ReleaseRestsTheNearestChildAtTheSnappingPosition)
{
    struct Case_t
    {
        unsigned int uiStart;
        float fDrag;
        unsigned int uiCyclicRest;
        unsigned int uiBoundedRest;
    };
    // 15 px falls back, 25 and 60 bring the neighbour in the drag's direction; from child 0 a
    // cyclic container goes round to child 4, a bounded one cannot be pulled down.
    const Case_t akCases[] = {{2, 15.0f, 2, 2},  {2, 25.0f, 1, 1},  {2, 60.0f, 1, 1},  {2, -15.0f, 2, 2},
                              {2, -25.0f, 3, 3}, {2, -60.0f, 3, 3}, {0, 15.0f, 0, 0},  {0, 25.0f, 4, 0},
                              {0, 60.0f, 4, 0},  {0, -15.0f, 0, 0}, {0, -25.0f, 1, 1}, {0, -60.0f, 1, 1}};
    for (float fSnap : afSnaps)
    {
        for (bool bCyclic : {true, false})
        {
            for (const Case_t& rkCase : akCases)
            {
                SCOPED_TRACE(::testing::Message()
                             << "snapping " << fSnap << (bCyclic ? " cyclic" : " bounded") << " from "
                             << rkCase.uiStart << " drag " << rkCase.fDrag);
                CGUIWheelContainer* pkWheel = Make(kFiveRows, bCyclic, rkCase.uiStart, 180.0f);
                pkWheel->SetTargetSnappingPosition(fSnap);
                DragOnce(*pkWheel, rkCase.fDrag);
                RunAnimation(pkWheel, 10);
                const unsigned int uiRest = bCyclic ? rkCase.uiCyclicRest : rkCase.uiBoundedRest;
                EXPECT_EQ(uiRest, pkWheel->GetCurrentIndex());
                EXPECT_FLOAT_EQ(fSnap, Y(uiRest));
                // The others in order around it, filling the window when cyclic.
                float fTop = Y(0);
                float fBottom = Y(0);
                for (unsigned int k = 0; k < kFiveRows.size(); ++k)
                {
                    // Expected place in an unbroken line through the resting child. With snapping
                    // position 30 and child 4 at rest, child 0 is expected at 30 - 240 = -210,
                    // which on a cyclic strip is the same place as 90.
                    const float fInLine =
                        fSnap + cfRow * (static_cast<float>(k) - static_cast<float>(uiRest));
                    EXPECT_NEAR(0.0f, Apart(Y(k), fInLine, bCyclic), 1e-3f) << k;
                    fTop = std::min(fTop, Y(k));
                    fBottom = std::max(fBottom, Y(k) + cfRow);
                }
                // A bounded wheel may leave a gap: with child 0 resting at 120 nothing lies above
                // it. A cyclic strip of 300 is long enough to cover the window of 180 from edge to
                // edge.
                if (bCyclic)
                {
                    EXPECT_LE(fTop, 0.0f);
                    EXPECT_GE(fBottom, 180.0f);
                }
            }
        }
    }
}

// Every drag and animated scroll moves the children as it does with the snapping position at
// the top, moved down by it, in every step; and it ends on the same child.
TEST_F(WheelContainerTest, ASnappingPositionMovesTheWholeMotionAlong)
{
    // One way to set a wheel in motion, either a drag with its release or an animated scroll. The
    // 12 drags carry -1 as scroll target, the 10 scrolls a drag of 0.
    struct Play_t
    {
        unsigned int uiStart;
        float fDrag;
        // Scrolled to, animated, instead of a drag when not negative.
        int iScrollTo;
    };
    std::vector<Play_t> kPlays;
    for (unsigned int uiStart : {0u, 2u})
    {
        for (float fDrag : {15.0f, 25.0f, 60.0f, -15.0f, -25.0f, -60.0f})
        {
            kPlays.push_back({uiStart, fDrag, -1});
        }
    }
    for (unsigned int uiStart : {1u, 3u})
    {
        // Includes the start index itself, a scroll that has nowhere to go and must still leave
        // the child at the snapping position.
        for (int iTo = 0; iTo < 5; ++iTo)
        {
            kPlays.push_back({uiStart, 0.0f, iTo});
        }
    }
    // Returns a result instead of asserting, so that the caller can stop stepping at the first
    // mismatch. The current index is compared first, because positions say little once the two
    // wheels disagree on it.
    const auto MovedAlong = [](const CGUIWheelContainer& rkTop, const CGUIWheelContainer& rkMoved,
                               float fSnap, bool bCyclic) -> ::testing::AssertionResult
    {
        if (rkTop.GetCurrentIndex() != rkMoved.GetCurrentIndex())
        {
            return ::testing::AssertionFailure()
                   << "current " << rkMoved.GetCurrentIndex() << ", not " << rkTop.GetCurrentIndex();
        }
        for (unsigned int k = 0; k < rkTop.GetNumberOfChildren(); ++k)
        {
            const float fTop = rkTop.GetChild(k)->GetRelYPos();
            const float fMoved = rkMoved.GetChild(k)->GetRelYPos();
            if (std::fabs(Apart(fMoved, fTop + fSnap, bCyclic)) > 1e-3f)
            {
                return ::testing::AssertionFailure()
                       << "child " << k << " at " << fMoved << ", not " << fTop << " moved along";
            }
        }
        return ::testing::AssertionSuccess();
    };
    for (float fSnap : afSnaps)
    {
        if (fSnap == 0.0f)
        {
            continue; // the motion compared with
        }
        for (bool bCyclic : {true, false})
        {
            for (const Play_t& rkPlay : kPlays)
            {
                SCOPED_TRACE(::testing::Message()
                             << "snapping " << fSnap << (bCyclic ? " cyclic" : " bounded") << " from "
                             << rkPlay.uiStart << " drag " << rkPlay.fDrag << " to " << rkPlay.iScrollTo);
                std::unique_ptr<CGUIWheelContainer> pkTop =
                    NewWheel(kFiveRows, bCyclic, rkPlay.uiStart, 180.0f);
                std::unique_ptr<CGUIWheelContainer> pkMoved =
                    NewWheel(kFiveRows, bCyclic, rkPlay.uiStart, 180.0f);
                pkMoved->SetTargetSnappingPosition(fSnap);
                // Both wheels get the same input before the timer moves, so their animations start
                // level and each later tick can be compared step by step.
                for (CGUIWheelContainer* pkWheel : {pkTop.get(), pkMoved.get()})
                {
                    if (rkPlay.iScrollTo < 0)
                    {
                        DragOnce(*pkWheel, rkPlay.fDrag);
                    }
                    else
                    {
                        pkWheel->ScrollToAnimated(static_cast<unsigned int>(rkPlay.iScrollTo));
                    }
                }
                EXPECT_TRUE(MovedAlong(*pkTop, *pkMoved, fSnap, bCyclic));
                // A press during the motion puts both on the same child.
                EXPECT_EQ(pkTop->GetAnimationTarget().m_iIndex, pkMoved->GetAnimationTarget().m_iIndex);
                Timer().SetStepDuration(10);
                // Runs until neither wheel moves. The limit of 1000 steps keeps an animation that
                // never ends from hanging the test; the check after the loop then reports it.
                for (int iStep = 0;
                     iStep < 1000 && (Timer().IsAnimating(pkTop.get()) || Timer().IsAnimating(pkMoved.get()));
                     ++iStep)
                {
                    Tick();
                    const ::testing::AssertionResult kAlong = MovedAlong(*pkTop, *pkMoved, fSnap, bCyclic);
                    EXPECT_TRUE(kAlong) << "step " << iStep;
                    if (!kAlong)
                    {
                        // Further steps would repeat the same failure.
                        break;
                    }
                }
                EXPECT_FALSE(Timer().IsAnimating(pkMoved.get()));
                EXPECT_FLOAT_EQ(fSnap, pkMoved->GetChild(pkMoved->GetCurrentIndex())->GetRelYPos());
            }
        }
    }
}

// From -40 a pull of 200 would reach 160 but stops at 0, with child 0 at the top. The drag back
// stops at -(40 + 30) = -70, where child 2 is at the top. The last child can thus be pulled all
// the way up, even though its 50 leave half of the window empty.
TEST_F(WheelContainerTest, BoundedContainerStopsAtItsEnds)
{
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->DoButtonDown(30.0f, 0.0f);
    pkWheel->DoDrag(0.0f, 200.0f, 30.0f, 200.0f);
    EXPECT_FLOAT_EQ(0.0f, pkWheel->GetScrollPosition());
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, Y(0));
    pkWheel->DoDrag(0.0f, -500.0f, 30.0f, -300.0f);
    EXPECT_FLOAT_EQ(-70.0f, pkWheel->GetScrollPosition());
    EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, Y(2));
}

TEST_F(WheelContainerTest, ScrollsTheShortWayAndReportsOnlyWhereTheUserPutsIt)
{
    CGUIWheelContainer* pkWheel = Make(std::vector<float>(10, 10.0f), true, 1);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    pkWheel->ScrollToAnimated(8u);
    // Going up from child 1 to child 8 would pass seven children of 10, going down through 0 and 9
    // takes three. The short way crosses the start of the strip, hence cycle -1: the target lies
    // at -80 + 100 = 20, which is 30 away from -10.
    EXPECT_EQ(-1, pkWheel->GetAnimationTarget().m_iCycle);
    std::vector<unsigned int> kPassed;
    Timer().SetStepDuration(10);
    while (Timer().IsAnimating(pkWheel))
    {
        Tick();
        // Notes an index when it changes, so that several ticks on one child count once. The list
        // starts with 1 because the first tick does not yet leave that child.
        if (kPassed.empty() || kPassed.back() != pkWheel->GetCurrentIndex())
        {
            kPassed.push_back(pkWheel->GetCurrentIndex());
        }
    }
    EXPECT_EQ((std::vector<unsigned int>{1u, 0u, 9u, 8u}), kPassed);
    EXPECT_TRUE(kLog.m_kSeen.empty());

    // Data-pool values: ignored during a drag, animated otherwise.
    Events().SetDraggedObject(pkWheel);
    // The value is accepted, as the return value tells, but starts no motion while the wheel is
    // the dragged object.
    EXPECT_TRUE(pkWheel->SetValue(CGUIValue(3)));
    EXPECT_FALSE(Timer().IsAnimating(pkWheel));
    // Has to be cleared before the same value is set again, or that call would be ignored as well.
    Events().SetDraggedObject(nullptr);
    pkWheel->SetValue(CGUIValue(3));
    RunAnimation(pkWheel, 10);
    EXPECT_EQ(3u, pkWheel->GetCurrentIndex());
    EXPECT_TRUE(kLog.m_kSeen.empty());

    // A direct scroll is reported.
    pkWheel->ScrollTo(5u);
    EXPECT_EQ(std::vector<std::string>{"5"}, kLog.m_kSeen);
}

// A press during an animation does not stop the wheel where it is but puts it on the target at
// once, here child 2 at the top. This is reported, unlike an animated scroll that runs to its end
// undisturbed.
TEST_F(WheelContainerTest, PressFinishesARunningSnap)
{
    CGUIWheelContainer* pkWheel = Make(std::vector<float>(4, 25.0f), true, 0);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    pkWheel->ScrollToAnimated(2u);
    Timer().SetStepDuration(10);
    Tick();
    // Makes sure that one tick has not already finished the scroll; otherwise the press would have
    // nothing to complete.
    ASSERT_TRUE(Timer().IsAnimating(pkWheel));
    EXPECT_TRUE(pkWheel->DoButtonDown(30.0f, 30.0f));
    EXPECT_FALSE(Timer().IsAnimating(pkWheel));
    EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, m_kChildren[2]->GetRelYPos());
    EXPECT_EQ(std::vector<std::string>{"2"}, kLog.m_kSeen);

    // Without children presses go to the parents and nothing is laid out.
    CGUIWheelContainer kEmpty(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
    EXPECT_FALSE(kEmpty.DoButtonDown(1.0f, 1.0f));
    // With no children even index 0 is past the end, so the call must return without starting an
    // animation.
    kEmpty.ScrollToAnimated(0u);
    kEmpty.AdaptWheel();
    EXPECT_FALSE(Timer().IsAnimating(&kEmpty));
}

TEST_F(WheelContainerTest, ChildrenComeAndGo)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    // A child added keeps the current child, unreported.
    m_kChildren.push_back(new CGUIObject(pkWheel, 0.0f, 0.0f, 20.0f, 10.0f, ObjectHandle_t(0)));
    EXPECT_EQ(1u, pkWheel->GetCurrentIndex());
    // The new child comes last, after child 1 with 30 and child 2 with 50, and so before child 0
    // in the cyclic order.
    EXPECT_FLOAT_EQ(80.0f, Y(3));
    EXPECT_TRUE(kLog.m_kSeen.empty());
    // Removing the current child makes the first current.
    pkWheel->RemoveObject(m_kChildren[1]);
    // After RemoveObject the child no longer belongs to the container and is deleted here. The
    // container has to let go of it first, since it was the current child.
    delete m_kChildren[1];
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
    EXPECT_EQ(std::vector<std::string>{"0"}, kLog.m_kSeen);
    EXPECT_FLOAT_EQ(0.0f, Y(0));
    // Child 2 by its old number. It is now second in the container and follows the 40 of child 0.
    EXPECT_FLOAT_EQ(40.0f, Y(2));
}

TEST_F(WheelContainerTest, StreamsKeepTheCurrentChildAndReadOlderVersions)
{
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->SetMinimumDragDistance(4.0f);
    pkWheel->SetSwipeDistance(7.0f);
    pkWheel->SetTargetSnappingPosition(5.0f);
    pkWheel->SetEasing(CGUIEasing::EasingType_t(2), 300.0f);
    pkWheel->ScrollTo(2u);
    const std::string kXML = WriteXML(*pkWheel);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>2</ClassVersion>"));
    // The children are written before the wheel's own block, so they are there when the current
    // index is read and can be checked against their number.
    EXPECT_LT(kXML.find("<ChildCount>"), kXML.rfind("<GUIWheelContainer>"));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkWheel, bBinary);
        CGUIWheelContainer* pkRead = dynamic_cast<CGUIWheelContainer*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(3u, pkRead->GetNumberOfChildren());
        EXPECT_EQ(2u, pkRead->GetCurrentIndex());
        EXPECT_FLOAT_EQ(5.0f, pkRead->GetChild(2)->GetRelYPos());
        EXPECT_EQ(4.0f, pkRead->GetMinimumDragDistance());
        EXPECT_EQ(7.0f, pkRead->GetSwipeDistance());
        EXPECT_FALSE(pkRead->IsCyclic());
        // Writing the loaded wheel again must give the same text, which also covers settings
        // without a check of their own here, such as the easing.
        EXPECT_EQ(WriteXML(*pkWheel), WriteXML(*pkRead));
        // Dragging from there moves the strip without a jump.
        pkRead->DoButtonDown(30.0f, 50.0f);
        pkRead->DoDrag(0.0f, 12.0f, 30.0f, 62.0f);
        // Child 2 rests at the snapping position 5 and follows the 12 px, which are beyond the
        // minimum distance of 4. A strip position that left out the snapping position after
        // loading would show here as a jump.
        EXPECT_FLOAT_EQ(17.0f, pkRead->GetChild(2)->GetRelYPos());
    }

    // Versions 0 and 1 have no drag distances; an index past the end wraps.
    for (unsigned int uiVersion : {0u, 1u})
    {
        std::string kOld = kXML;
        // Searches from the end because the wheel's own block comes last; an earlier match could
        // belong to another class's block. The 30 below is the length of the text searched for.
        const std::string::size_type uiAt = kOld.rfind("<ClassVersion>2</ClassVersion>");
        kOld.replace(uiAt, 30, "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>");
        for (const char* pcTag : {"MinimumDragDistance", "SwipeDistance"})
        {
            const std::string::size_type uiStart = kOld.find(std::string("<") + pcTag + ">");
            // Removes the element up to and including its line end, so the older stream has no
            // trace of it.
            kOld.erase(uiStart, kOld.find('\n', uiStart) + 1 - uiStart);
        }
        ReplaceElement(kOld, "CurrentIndex", "<CurrentIndex>4</CurrentIndex>");
        CGUIWheelContainer kRead;
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        ReadXML(kRead, kOld);
        Registry().DeleteFactoryManager();
        // The values of a new container, not the 4 and 7 set on the wheel that was written. The
        // index 4 wraps over three children to 4 - 3 = 1.
        EXPECT_EQ(10.0f, kRead.GetMinimumDragDistance());
        EXPECT_EQ(20.0f, kRead.GetSwipeDistance());
        EXPECT_EQ(1u, kRead.GetCurrentIndex());
    }
}

TEST_F(WheelContainerTest, CopiesTakeTheSettingsAndTheirOwnImageReference)
{
    m_pkGfx->LoadImg(nullptr, 10, 10, 0, ImageResource_t(-70));
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->SetBGImage(ImageResource_t(-70));
    pkWheel->SetSwipeDistance(33.0f);
    {
        // Lives in its own block so that its destructor runs before the last check. The count of
        // image requests goes from 1 to 2 with the copy and back to 1, which shows that the copy
        // gives back its own reference and leaves the wheel's alone.
        CGUIWheelContainer kCopy(*pkWheel);
        EXPECT_EQ(2u, ImageRequests(-70));
        EXPECT_EQ(33.0f, kCopy.GetSwipeDistance());
        EXPECT_FALSE(kCopy.IsCyclic());
        EXPECT_EQ(0u, kCopy.GetNumberOfChildren());
        // Children are not copied, so there is no current child either and the iterator must not
        // keep pointing at one of the source's.
        EXPECT_EQ(nullptr, kCopy.GetCurrentNodeSafeIter().GetNode());
    }
    EXPECT_EQ(1u, ImageRequests(-70));
}

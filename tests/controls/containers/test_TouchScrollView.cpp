/*
 * Checks how a touch view scrolls when it is dragged, released, clicked or told to bring a row to
 * its target line. The fixture builds a view with ten rows and moves the timer by hand, so the
 * expected speeds and step lists follow from fixed 25 ms ticks. A gesture runs as press, drag and
 * release; the release lets the content glide on, snaps the closest row onto the line or stops.
 * Results are read back from the scroll bars, the velocity and the focused object. The last test
 * streams the view, rebuilds the older XML layouts from the written text and damages one float.
 */
#include "ContainerTestSupport.h"

#include "controls/containers/CGUITouchScrollView.h"
#include "controls/CGUIStandardFactory.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace containertest;

namespace
{
// A 200 x 100 touch view at (0, 0) under the root holding ten rows of 180 x 40, one
// under the other (IDs 100 to 109): the vertical bar shows, range 0..300.
class TouchScrollTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        Timer().SetStepDuration(25);
        m_pkView = new CGUITouchScrollView(m_pkRoot, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(1));
        for (int i = 0; i < 10; ++i)
        {
            m_apkRows[i] = new CGUIObject(m_pkView, 0.0f, 40.0f * i, 180.0f, 40.0f, ObjectHandle_t(100 + i));
        }
    }
    void TearDown() override
    {
        // One test ends with a bar's slider still set as the dragged object. Clearing it before
        // the base fixture tears down keeps the event handler from holding a pointer to an object
        // that goes away.
        Events().SetDraggedObject(nullptr);
        RootedContainerTest::TearDown();
    }

    // Lets time pass without timer callbacks firing for the view.
    static void Advance(unsigned int uiMilliseconds)
    {
        // One long tick replaces many short ones. The step then goes back to 25 ms, so a later Run
        // still moves in the steps its expectations assume.
        Timer().SetStepDuration(uiMilliseconds);
        Timer().NextTick();
        Timer().SetStepDuration(25);
    }
    CGUIScrollBar* V() const { return m_pkView->GetVerticalScrollBar(); }
    CGUIScrollBar* H() const { return m_pkView->GetHorizontalScrollBar(); }
    static int Value(const CGUIScrollBar* pkBar) { return pkBar->GetSlider()->GetRange().GetValue(); }
    void SetValue(int iValue) { V()->SetValue(CGUIValue(iValue)); }
    bool Animating() const { return Timer().IsAnimating(m_pkView); }

    // Press, a vertical drag of fDY after 40 ms, and the release after uiRest ms.
    void Fling(float fDY, unsigned int uiRest)
    {
        // fDY is the pointer's movement, so a negative one pushes the content up and raises the
        // value. The 40 ms before the drag give it a speed: 30 px in 40 ms count as 7.5, that is
        // px per 10 ms. uiRest then decides whether the release is still quick.
        m_pkView->DoButtonDown(50.0f, 50.0f);
        Advance(40);
        EXPECT_TRUE(m_pkView->DoDrag(0.0f, fDY, 50.0f, 50.0f));
        Advance(uiRest);
        EXPECT_TRUE(m_pkView->DoDragEnd(50.0f, 50.0f));
    }

    // Ticks while the view moves; the change of the vertical value per tick.
    std::vector<int> Run(int iMaxTicks = 200)
    {
        // The limit of iMaxTicks makes a glide that does not end fail an expectation instead of
        // hanging the test. Ticks that move nothing are listed too, so the length of the list
        // shows how long the motion lasted.
        std::vector<int> kSteps;
        for (int i = 0; i < iMaxTicks && Animating(); ++i)
        {
            const int iBefore = Value(V());
            Tick();
            kSteps.push_back(Value(V()) - iBefore);
        }
        return kSteps;
    }

    CGUITouchScrollView* m_pkView = nullptr;
    CGUIObject* m_apkRows[10] = {};
};
} // namespace

TEST_F(TouchScrollTest, DefaultsAndTargetQueries)
{
    EXPECT_EQ("GUITouchScrollView", streamtest::ToStd(m_pkView->GetStreamName()));
    EXPECT_EQ(3.0f, m_pkView->GetScrollingInertia());
    EXPECT_EQ(-1.0f, m_pkView->GetTargetPositionCenter());
    EXPECT_EQ(2000.0f, m_pkView->GetEasingDuration());
    EXPECT_EQ(CGUIEasing::EASING_LINEAR, m_pkView->GetEasingType());
    EXPECT_TRUE(m_pkView->GetOnlyScrollToDirectChildren());
    EXPECT_FALSE(m_pkView->HasTargetPosition());
    CGUITouchScrollView kBare;
    EXPECT_EQ(3.0f, kBare.GetScrollingInertia());
    EXPECT_FALSE(kBare.IsDisabled());

    // A target line needs both a direction and a position: direction 2 alone does not make one
    // while the position is still at its default of -1.
    m_pkView->SetTargetDirection(2);
    EXPECT_FALSE(m_pkView->HasTargetPosition());
    m_pkView->SetTargetPositionCenter(100.0f);
    EXPECT_TRUE(m_pkView->HasTargetPosition());
    // Direction 2 is the vertical axis, so the horizontal destination stays at -1. The vertical
    // one includes the view's own offset: 30 + 100 = 130.
    EXPECT_EQ(-1.0f, m_pkView->GetAbsDestinationPosX());
    m_pkView->SetRelYPos(30.0f);
    EXPECT_EQ(130.0f, m_pkView->GetAbsDestinationPosY());
    m_pkView->SetTargetDirection(0);
    EXPECT_FALSE(m_pkView->HasTargetPosition());
    // Not finite: no target line.
    m_pkView->SetTargetDirection(2);
    m_pkView->SetTargetPositionCenter(std::numeric_limits<float>::infinity());
    EXPECT_FALSE(m_pkView->HasTargetPosition());
}

TEST_F(TouchScrollTest, DragMovesTheContentAlongTheTargetDirectionOnly)
{
    m_pkView->SetTargetDirection(2);
    SetValue(100);
    m_pkView->DoButtonDown(50.0f, 50.0f);
    Advance(40);
    EXPECT_TRUE(m_pkView->DoDrag(5.0f, 30.0f, 50.0f, 50.0f));
    // 30 px in 40 ms are 7.5 px per 10 ms, and the sign is that of the scroll value, which falls
    // from 100 to 70 as the content follows the pointer down. The 5 px sideways leave no velocity
    // because they are off the target direction.
    EXPECT_FLOAT_EQ(-7.5f, m_pkView->GetVelocityY());
    EXPECT_FLOAT_EQ(0.0f, m_pkView->GetVelocityX());
    EXPECT_EQ(70, Value(V()));
    EXPECT_EQ(-70.0f, m_pkView->GetContainer()->GetRelYPos());
    EXPECT_TRUE(m_pkView->IsDragging());
    // Less than 20 ms later: the movement counts, the velocity stays.
    Advance(10);
    EXPECT_TRUE(m_pkView->DoDrag(0.0f, 10.0f, 50.0f, 50.0f));
    EXPECT_FLOAT_EQ(-7.5f, m_pkView->GetVelocityY());
    EXPECT_EQ(60, Value(V()));
    // A movement that is not a number moves nothing.
    Advance(40);
    m_pkView->DoDrag(0.0f, std::numeric_limits<float>::quiet_NaN(), 50.0f, 50.0f);
    EXPECT_TRUE(std::isfinite(m_pkView->GetVelocityY()));
    EXPECT_EQ(60, Value(V()));
    m_pkView->DoDragEnd(50.0f, 50.0f);
    EXPECT_FALSE(m_pkView->IsDragging());
    EXPECT_FALSE(m_pkView->DoDragEnd(50.0f, 50.0f));

    // Direction 0 scrolls nothing.
    m_pkView->SetTargetDirection(0);
    Advance(40);
    m_pkView->DoDrag(0.0f, 30.0f, 50.0f, 50.0f);
    EXPECT_EQ(60, Value(V()));
    m_pkView->DoDragEnd(50.0f, 50.0f);

    // A drag that started on a bar is the bar's.
    m_pkView->SetTargetDirection(2);
    Events().SetDraggedObject(V()->GetSlider());
    EXPECT_FALSE(m_pkView->DoDrag(0.0f, 30.0f, 50.0f, 50.0f));
    EXPECT_EQ(60, Value(V()));
    EXPECT_FALSE(m_pkView->IsDragging());
}

TEST_F(TouchScrollTest, AReleaseGlidesOnlyWhenKineticAndQuick)
{
    m_pkView->SetTargetDirection(2);
    const struct
    {
        bool bKinetic;
        unsigned int uiRest;
        bool bGlides;
    } akCases[] = {{true, 10, true}, {true, 250, false}, {false, 10, false}};
    // The view is reused: each turn sets the value back to 100 and relies on the press that ended
    // the turn before to have stopped the glide.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.bKinetic) + " " + std::to_string(rkCase.uiRest));
        m_pkView->SetKineticScrollingVertical(rkCase.bKinetic);
        SetValue(100);
        Fling(-30.0f, rkCase.uiRest);
        EXPECT_EQ(130, Value(V()));
        EXPECT_EQ(rkCase.bGlides, Animating());
        EXPECT_EQ(rkCase.bGlides ? 7.5f : 0.0f, m_pkView->GetVelocityY());
        // A press stops any motion.
        m_pkView->DoButtonDown(50.0f, 50.0f);
        EXPECT_FALSE(Animating());
        EXPECT_EQ(0.0f, m_pkView->GetVelocityY());
    }
}

// The loop may get to input long after it happened (a busy machine): whether a release
// glides, and how fast, follows when the pointer moved, not when each event was handled.
TEST_F(TouchScrollTest, AReleaseGlidesByWhenThePointerMovedNotWhenTheLoopGotThere)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetKineticScrollingVertical(true);
    Sync();
    // Press at 0 ms, 10 px up every 20 ms until 100 ms, release at uiUp. The loop stalls
    // after 50 ms until uiStall: what happened meanwhile is handled then, together.
    const struct
    {
        const char* pcName;
        unsigned int uiUp;
        unsigned int uiStall;
        // A move adds its own speed to half of the velocity so far. 10 px in 20 ms are 5 per 10
        // ms, so five moves give 5, 7.5, 8.75, 9.375 and 9.6875. These are exact in binary, so the
        // test can compare without a tolerance.
        float fVelocity;
    } akCases[] = {
        {"a flick handled at once", 110, 0, 9.6875f},
        {"a flick handled late", 110, 400, 9.6875f},
        {"a rest handled at once", 400, 0, 0.0f},
        {"a rest whose moves are handled late", 400, 380, 0.0f},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // A press stops the glide of the case before.
        m_pkView->DoButtonDown(0.0f, 0.0f);
        SetValue(0);
        Sync();
        const unsigned int uiStart = Timer().GetTime();
        const auto Handle = [uiStart, &rkCase](int iType, int iY, unsigned int uiAt)
        {
            // Events from the stall are handled at its end. In the last case the moves of 60, 80
            // and 100 ms are handled at 380 and the release at 400: by handling times the pointer
            // rested 20 ms, by its own times 300 ms, and the latter has to count.
            const bool bStalled = uiAt > 50 && uiAt < rkCase.uiStall;
            const unsigned int uiHandled = uiStart + (bStalled ? rkCase.uiStall : uiAt);
            // Several events share the end of the stall, so the clock moves just for the first of
            // them. The check also keeps the unsigned difference from wrapping round.
            if (Timer().GetTime() < uiHandled)
            {
                Advance(uiHandled - Timer().GetTime());
            }
            CGUIMouseEvent kEvent(iType, 0, 50, iY, iType != CGUIEvent::LBUTTONUP, false);
            kEvent.SetTime(uiStart + uiAt);
            Events().HandleEvent(&kEvent);
        };
        Handle(CGUIEvent::LBUTTONDOWN, 90, 0);
        for (unsigned int uiAt = 20; uiAt <= 100; uiAt += 20)
        {
            Handle(CGUIEvent::MOUSEMOVE, 90 - static_cast<int>(uiAt) / 2, uiAt);
        }
        Handle(CGUIEvent::LBUTTONUP, 40, rkCase.uiUp);
        EXPECT_EQ(50, Value(V()));
        EXPECT_EQ(rkCase.fVelocity, m_pkView->GetVelocityY());
        EXPECT_EQ(rkCase.fVelocity != 0.0f, Animating());
    }
}

TEST_F(TouchScrollTest, AGlideSlowsDownAndEndsAfterTheEasingDuration)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetKineticScrollingVertical(true);
    m_pkView->SetEasingDuration(200.0f);
    SetValue(100);
    Fling(-30.0f, 0);
    // Tick n moves 7.5 * (1 - 25n / 200): 6.56, 5.63, 4.69 and so on, cut to 6, 5, 4. Tick 8
    // reaches 200 ms with speed 0, and one more tick finishes the motion, which makes nine
    // entries.
    const std::vector<int> kSteps = Run();
    EXPECT_FALSE(Animating());
    // Linear: 7.5 falling to 0 over 200 ms, truncated per 25 ms tick.
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2, 1, 0, 0, 0}), kSteps);
    EXPECT_EQ(0u, m_pkView->GetAnimationDirection());
}

TEST_F(TouchScrollTest, TheRangeEndStopsOrReflectsAGlide)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetKineticScrollingVertical(true);
    m_pkView->SetEasingDuration(200.0f);
    const struct
    {
        float fBounce;
        std::vector<int> kSteps;
    } akCases[] = {
        {0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Back at half the remaining speed: -3.28, -2.81, ...
        {0.5f, {-3, -2, -2, -1, -1, 0, 0, 0, 0}},
        // Not finite: as 0.
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.fBounce);
        m_pkView->SetBounceBackFactor(rkCase.fBounce);
        // 268 + 30 leaves 2 px up to the end of the range at 300, less than the first glide step
        // of 6. Without bounce that step is dropped and not shortened, so the value stays at 298
        // for the whole glide.
        SetValue(268);
        Fling(-30.0f, 0);
        ASSERT_EQ(298, Value(V()));
        EXPECT_EQ(rkCase.kSteps, Run());
        EXPECT_FALSE(Animating());
    }
}

TEST_F(TouchScrollTest, AClickGlidesTheClosestRowOntoTheLineAndFocusesIt)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetTargetPositionCenter(100.0f);
    Events().SetMouseWasUsed(false);
    EXPECT_FALSE(m_pkView->DoClick(50.0f, 140.0f));
    Events().SetMouseWasUsed(true);
    // Row 3 is centred 40 px below the line.
    EXPECT_TRUE(m_pkView->DoClick(50.0f, 140.0f));
    EXPECT_EQ(m_apkRows[3], m_pkView->GetActiveObject());
    EXPECT_TRUE(Animating());
    // Snapping covers a third of the remaining distance per tick, as the inertia is 3, cut to
    // whole pixels but at least 1: 40 gives 13, 27 gives 9, 18 gives 6. The minimum of 1 covers
    // the last pixels, and the steps add up to 40.
    EXPECT_EQ((std::vector<int>{13, 9, 6, 4, 2, 2, 1, 1, 1, 1}), Run());
    EXPECT_FALSE(Animating());
    EXPECT_EQ(40, Value(V()));
    EXPECT_EQ(m_apkRows[3], Events().GetFocussedObject());
    EXPECT_EQ(3, m_pkView->GetElementIndexOfActiveObject());

    // A slow release snaps the row closest to the line: after 25 px up, row 4 (15 px away).
    Fling(-25.0f, 250);
    // At 65 the centre of row 4 is at 180 - 65 = 115 and that of row 3 at 140 - 65 = 75, which is
    // 25 px off the line. Row 4 wins and needs the value 180 - 100 = 80.
    EXPECT_EQ(65, Value(V()));
    EXPECT_EQ(m_apkRows[4], m_pkView->GetActiveObject());
    Run();
    EXPECT_EQ(80, Value(V()));
    EXPECT_EQ(m_apkRows[4], Events().GetFocussedObject());

    // A row already on the line is focused at once.
    m_pkView->ScrollToObjectAnimated(m_apkRows[4]);
    EXPECT_FALSE(Animating());
}

TEST_F(TouchScrollTest, AKineticGlideTurnsIntoSnappingWhenItSlowsDown)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetTargetPositionCenter(100.0f);
    m_pkView->SetKineticScrollingVertical(true);
    m_pkView->SetEasingDuration(200.0f);
    Fling(-30.0f, 0);
    EXPECT_EQ(nullptr, m_pkView->GetActiveObject());
    Run();
    EXPECT_FALSE(Animating());
    // Some row ends centred on the line, focused.
    CGUIObject* pkActive = m_pkView->GetActiveObject();
    ASSERT_NE(nullptr, pkActive);
    // Which row it is depends on where the glide gives way to snapping, so the test asks for its
    // position and not for its number.
    EXPECT_EQ(100.0f, pkActive->GetCurrentAbsYPos() + pkActive->GetHeight() / 2.0f);
    EXPECT_EQ(pkActive, Events().GetFocussedObject());
}

TEST_F(TouchScrollTest, ImmediateScrollMovesOneAxisAndFocuses)
{
    for (CGUIObject* pkRow : m_apkRows)
    {
        pkRow->SetWidth(300.0f);
    }
    m_pkView->AdjustScrollBars();
    ASSERT_FALSE(H()->IsInvisible());
    m_pkView->SetTargetDirection(3);
    m_pkView->SetTargetPositionCenter(100.0f);
    m_pkView->ScrollToObject(m_apkRows[5]);
    // Centre 220 onto the line at 100; the horizontal bar stays.
    EXPECT_EQ(120, Value(V()));
    EXPECT_EQ(0, Value(H()));
    EXPECT_EQ(m_apkRows[5], Events().GetFocussedObject());
    EXPECT_EQ(5, m_pkView->GetElementIndexOfActiveObject());

    // Along one axis the row lands on the line at once.
    m_pkView->SetTargetDirection(2);
    m_pkView->ScrollToObject(m_apkRows[7]);
    EXPECT_EQ(200, Value(V()));
    EXPECT_FALSE(Animating());
    EXPECT_EQ(m_apkRows[7], Events().GetFocussedObject());

    // Without a target line nothing happens.
    m_pkView->SetTargetDirection(0);
    m_pkView->ScrollToObject(m_apkRows[9]);
    EXPECT_EQ(200, Value(V()));
}

TEST_F(TouchScrollTest, ClosestChildAndScrollTargets)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetTargetPositionCenter(50.0f);
    CGUICompositeObject* pkRoot =
        new CGUICompositeObject(m_pkRoot, 400.0f, 0.0f, 100.0f, 300.0f, ObjectHandle_t(0));
    CGUIObject* pkAbove = Child(pkRoot, 0.0f, 0.0f, 10.0f, 20.0f);  // centre 10
    Child(pkRoot, 0.0f, 30.0f, 10.0f, 20.0f)->SetFocussable(false); // centre 40, never chosen
    CGUIObject* pkBelow = Child(pkRoot, 0.0f, 40.0f, 10.0f, 20.0f); // centre 50
    CGUICompositeObject* pkGroup =
        new CGUICompositeObject(pkRoot, 0.0f, 100.0f, 10.0f, 100.0f, ObjectHandle_t(0));
    CGUIObject* pkInner = Child(pkGroup, 0.0f, 10.0f, 10.0f, 20.0f); // centre 120
    pkGroup->SetFocussable(true, true);

    // Equal distances keep the earlier child.
    EXPECT_EQ(pkAbove, m_pkView->FindClosestObjectToPosition(pkRoot, 0.0f, 30.0f));
    // The child with centre 40 is as near to 45 as pkBelow is, and being the earlier one it would
    // win the tie if focusability were not checked.
    EXPECT_EQ(pkBelow, m_pkView->FindClosestObjectToPosition(pkRoot, 0.0f, 45.0f));
    // A composite's descendant replaces it only when strictly closer.
    EXPECT_EQ(pkInner, m_pkView->FindClosestObjectToPosition(pkRoot, 0.0f, 121.0f));
    // The group's own centre is at 150. For the query at 121 it is 29 px away and its child at 120
    // just 1; here the group is at distance 0 and keeps its place.
    EXPECT_EQ(pkGroup, m_pkView->FindClosestObjectToPosition(pkRoot, 0.0f, 150.0f));
    EXPECT_EQ(nullptr, m_pkView->FindClosestObjectToPosition(nullptr, 0.0f, 0.0f));

    EXPECT_EQ(FLT_MAX, m_pkView->CalcDistanceToObject(nullptr, 0.0f, 0.0f));
    m_pkView->SetTargetDirection(3);
    // The centre of pkAbove is at (405, 10), so the point is 3 px off in x and 4 in y. Direction 3
    // takes both axes and gives 5, direction 1 takes x alone, and 4 has neither axis bit, so the
    // object counts as out of reach.
    EXPECT_FLOAT_EQ(5.0f, m_pkView->CalcDistanceToObject(pkAbove, 402.0f, 14.0f));
    m_pkView->SetTargetDirection(1);
    EXPECT_FLOAT_EQ(3.0f, m_pkView->CalcDistanceToObject(pkAbove, 402.0f, 14.0f));
    m_pkView->SetTargetDirection(4);
    EXPECT_EQ(FLT_MAX, m_pkView->CalcDistanceToObject(pkAbove, 402.0f, 14.0f));

    // Scroll targets: the direct child of the scrolled container, or the object itself.
    m_pkView->SetTargetDirection(2);
    CGUICompositeObject* pkCell =
        new CGUICompositeObject(m_pkView, 0.0f, 400.0f, 100.0f, 40.0f, ObjectHandle_t(0));
    CGUIObject* pkLabel = Child(pkCell, 5.0f, 5.0f, 10.0f, 10.0f);
    EXPECT_EQ(pkCell, m_pkView->GetValidScrollTarget(pkLabel));
    EXPECT_EQ(m_apkRows[2], m_pkView->GetValidScrollTarget(m_apkRows[2]));
    m_pkView->SetOnlyScrollToDirectChildren(false);
    EXPECT_EQ(pkLabel, m_pkView->GetValidScrollTarget(pkLabel));
    // pkInner hangs under another parent, so it is no target even now that deeper descendants are
    // allowed. The scrolled container itself is none either.
    EXPECT_EQ(nullptr, m_pkView->GetValidScrollTarget(pkInner));
    EXPECT_EQ(nullptr, m_pkView->GetValidScrollTarget(m_pkView->GetContainer()));
    // Makes a row active first, because the query with null below is expected to clear the active
    // object: GetValidScrollTarget is not a pure read.
    m_pkView->ScrollToObject(m_apkRows[2]);
    EXPECT_EQ(m_apkRows[2], m_pkView->GetActiveObject());
    EXPECT_EQ(nullptr, m_pkView->GetValidScrollTarget(nullptr));
    EXPECT_EQ(nullptr, m_pkView->GetActiveObject());
    EXPECT_EQ(-1, m_pkView->GetElementIndexOfActiveObject());
}

TEST_F(TouchScrollTest, ASeekingGlideStopsWhenItsRowDies)
{
    m_pkView->SetTargetDirection(2);
    m_pkView->SetTargetPositionCenter(100.0f);
    Events().SetMouseWasUsed(true);
    ASSERT_TRUE(m_pkView->DoClick(50.0f, 220.0f));
    Tick();
    ASSERT_TRUE(Animating());
    const int iValue = Value(V());
    // The glide is under way towards row 5, so the view must notice the deletion; going on with
    // the old pointer would read freed memory. The next tick ends the motion where it stands.
    delete m_apkRows[5];
    m_apkRows[5] = nullptr;
    Tick();
    EXPECT_FALSE(Animating());
    EXPECT_EQ(iValue, Value(V()));
}

TEST_F(TouchScrollTest, StreamsRoundTripAndOldVersionsAreRead)
{
    m_pkView->SetTargetDirection(3);
    m_pkView->SetTargetPositionCenter(60.5f);
    m_pkView->SetOnlyScrollToDirectChildren(false);
    m_pkView->SetKineticScrollingVertical(true);
    m_pkView->SetKineticScrollingHorizontal(true);
    m_pkView->SetBounceBackFactor(0.25f);
    m_pkView->SetEasingType(CGUIEasing::EASING_OUT_QUAD);
    // The fraction is there to be lost: the stream writes whole milliseconds, so 1500.75 comes
    // back as 1500.
    m_pkView->SetEasingDuration(1500.75f);
    const std::string kXML = WriteXML(*m_pkView);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>5</ClassVersion>"));
    EXPECT_NE(std::string::npos, kXML.find("<EasingDuration>1500</EasingDuration>"));
    EXPECT_LT(kXML.find("</GUIScrollView>"), kXML.find("<TargetDirection>"));

    const auto Check = [](const CGUITouchScrollView& rkRead)
    {
        EXPECT_EQ(3u, rkRead.GetTargetDirection());
        EXPECT_EQ(60.5f, rkRead.GetTargetPositionCenter());
        EXPECT_FALSE(rkRead.GetOnlyScrollToDirectChildren());
        EXPECT_TRUE(rkRead.GetKineticScrollingVertical());
        EXPECT_TRUE(rkRead.GetKineticScrollingHorizontal());
        EXPECT_EQ(0.25f, rkRead.GetBounceBackFactor());
        EXPECT_EQ(CGUIEasing::EASING_OUT_QUAD, rkRead.GetEasingType());
        EXPECT_EQ(1500.0f, rkRead.GetEasingDuration());
        ASSERT_NE(nullptr, rkRead.GetContainer());
        EXPECT_EQ(10u, rkRead.GetContainer()->GetNumberOfChildren());
        EXPECT_EQ("GUITouchScrollView", streamtest::ToStd(rkRead.GetStreamName()));
    };
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*m_pkView, bBinary);
        const CGUITouchScrollView* pkRead = dynamic_cast<CGUITouchScrollView*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        Check(*pkRead);
    }

    // Versions 3 and 4: the eight attributes without comment tags before the view's part.
    const std::string kVersion = "<ClassVersion>5</ClassVersion>\n";
    const std::string::size_type uiHeader = kXML.find(kVersion);
    // The class name is used for the outer element and for the view's own part, so the last
    // opening tag is taken and the closing tag is looked for from there on.
    const std::string::size_type uiOwn = kXML.rfind("<GUITouchScrollView>");
    const std::string::size_type uiAttributes = uiOwn + std::string("<GUITouchScrollView>\n").size();
    const std::string::size_type uiOwnEnd = kXML.find("</GUITouchScrollView>", uiAttributes);
    const std::string kBody = kXML.substr(uiHeader + kVersion.size(), uiOwn - uiHeader - kVersion.size());
    for (const char* pcVersion : {"3", "4"})
    {
        SCOPED_TRACE(pcVersion);
        // Moves the view's own attributes from the end to right behind the version and drops the
        // tags around them. The base part in kBody follows, then the text that came after the own
        // part.
        std::string kOld = kXML.substr(0, uiHeader) + "<ClassVersion>" + pcVersion + "</ClassVersion>\n" +
                           kXML.substr(uiAttributes, uiOwnEnd - uiAttributes) + kBody +
                           kXML.substr(uiOwnEnd + std::string("</GUITouchScrollView>\n").size());
        // The bars and rows in the text need a factory to create them, so one is registered for
        // this read, and the manager is deleted again before the next turn.
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        CGUITouchScrollView kRead;
        ReadXML(kRead, kOld);
        Registry().DeleteFactoryManager();
        Check(kRead);
    }

    std::string kBinary = facttest::WriteDialogBinary(*m_pkView, true, 0);
    const auto Patch = [&kBinary](float fOld, float fNew)
    {
        // The float is searched by its bytes. They must occur exactly once, or the patch could hit
        // another field and the refusal below would not show what it is meant to.
        std::string kOld(sizeof(float), '\0');
        std::string kNew(sizeof(float), '\0');
        std::memcpy(&kOld[0], &fOld, sizeof(float));
        std::memcpy(&kNew[0], &fNew, sizeof(float));
        const std::string::size_type uiAt = kBinary.find(kOld);
        ASSERT_NE(std::string::npos, uiAt);
        ASSERT_EQ(std::string::npos, kBinary.find(kOld, uiAt + 1));
        kBinary.replace(uiAt, kOld.size(), kNew);
    };
    // A target line that is not finite is refused as every float that is.
    Patch(60.5f, std::numeric_limits<float>::infinity());
    streamtest::CLogCapture kLog;
    EXPECT_EQ(nullptr, facttest::LoadDialog(kBinary, true));
    ASSERT_EQ(1u, kLog.With("ERROR").size());
    EXPECT_NE(std::string::npos,
              kLog.With("ERROR")[0].find("CGUIStreamReaderBinary::ReadFloat: Could not convert input "
                                         "(inf). The number lies outside -1000000000 to 1000000000."))
        << kLog.With("ERROR")[0];
}

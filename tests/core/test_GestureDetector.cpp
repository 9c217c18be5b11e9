#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "core/CGUIEvent.h"
#include "core/CGUIGestureDetector.h"

namespace
{
typedef CGUIGestureDetector GD;

// One scripted touch change and what it must produce: nothing, a pinch with the
// given scale, or a wheel event with the given delta, modifiers and position.
struct Step_t
{
    GD::GestureEventType_t m_eType;
    int m_iID;
    int m_iX;
    int m_iY;
    int m_iExpectedType; // -1: no event
    float m_fValue;      // scale or wheel delta
    unsigned int m_uiModifiers;
    int m_iEventX;
    int m_iEventY;
};

const int NONE = -1;
const int PINCH = CGUIEvent::GESTURE;
const int WHEEL = CGUIEvent::MOUSEWHEEL;

std::unique_ptr<CGUIEvent> Feed(GD::GestureEventType_t eType, int iID, int iX, int iY)
{
    GD::PointerState_t kPointer = {false, eType == GD::GESTURE_FIRST_DOWN, iID, iX, iY};
    return std::unique_ptr<CGUIEvent>(GD::ProcessEvent(eType, kPointer));
}

void RunScript(const std::vector<Step_t>& kSteps)
{
    for (size_t i = 0; i < kSteps.size(); ++i)
    {
        const Step_t& kStep = kSteps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i);
        std::unique_ptr<CGUIEvent> pkEvent = Feed(kStep.m_eType, kStep.m_iID, kStep.m_iX, kStep.m_iY);
        if (kStep.m_iExpectedType == NONE)
        {
            EXPECT_EQ(pkEvent, nullptr);
            continue;
        }
        ASSERT_NE(pkEvent, nullptr);
        ASSERT_EQ(pkEvent->GetType(), kStep.m_iExpectedType);
        EXPECT_EQ(pkEvent->GetModifiers(), kStep.m_uiModifiers);
        if (kStep.m_iExpectedType == PINCH)
        {
            auto* pkPinch = dynamic_cast<CGUIGestureEvent*>(pkEvent.get());
            ASSERT_NE(pkPinch, nullptr);
            EXPECT_FLOAT_EQ(pkPinch->GetScale(), kStep.m_fValue);
            EXPECT_EQ(pkPinch->GetX(), kStep.m_iEventX);
            EXPECT_EQ(pkPinch->GetY(), kStep.m_iEventY);
        }
        else
        {
            auto* pkWheel = dynamic_cast<CGUIMouseEvent*>(pkEvent.get());
            ASSERT_NE(pkWheel, nullptr);
            EXPECT_FLOAT_EQ(pkWheel->GetWheelDelta(), kStep.m_fValue);
            EXPECT_EQ(pkWheel->GetX(), kStep.m_iEventX);
            EXPECT_EQ(pkWheel->GetY(), kStep.m_iEventY);
            EXPECT_FALSE(pkWheel->GetLeftButton());
            EXPECT_FALSE(pkWheel->GetRightButton());
        }
    }
}

class GestureDetectorTest : public ::testing::Test
{
protected:
    // Every test starts with a finished sequence so that no state leaks in.
    void SetUp() override
    {
        Feed(GD::GESTURE_FIRST_DOWN, 99, 0, 0);
        Feed(GD::GESTURE_LAST_UP, 99, 0, 0);
    }
};

TEST_F(GestureDetectorTest, OneFingerNeverMakesAnEvent)
{
    RunScript({
        {GD::GESTURE_FIRST_DOWN, 1, 10, 10, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 1, 60, 10, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 1, 60, 90, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 1, 200, 300, NONE, 0, 0, 0, 0},
        {GD::GESTURE_LAST_UP, 1, 200, 300, NONE, 0, 0, 0, 0},
    });
    EXPECT_EQ(GD::ms_uiActivePointers, 0u);
}

TEST_F(GestureDetectorTest, PinchIsRecognisedThenReportedAsSpanChanges)
{
    RunScript({
        {GD::GESTURE_FIRST_DOWN, 1, 100, 50, NONE, 0, 0, 0, 0},
        {GD::GESTURE_POINTER_DOWN, 2, 200, 50, NONE, 0, 0, 0, 0},
        // Span 100 -> 130: recognised, nothing reported yet.
        {GD::GESTURE_MOVE, 2, 230, 50, NONE, 0, 0, 0, 0},
        // 140: the change since 100, at the first finger's down position.
        {GD::GESTURE_MOVE, 2, 240, 50, PINCH, 40, 0, 100, 50},
        // Measured from 140 now; below half a pixel nothing is reported.
        {GD::GESTURE_MOVE, 2, 240, 50, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 2, 230, 50, PINCH, -10, 0, 100, 50},
    });
    EXPECT_EQ(GD::ms_eCurrentType, GD::GESTURE_PINCH);
}

TEST_F(GestureDetectorTest, PinchEventCarriesSpansPerAxis)
{
    Feed(GD::GESTURE_FIRST_DOWN, 1, 0, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 2, 60, 80);                                // span 100
    EXPECT_EQ(Feed(GD::GESTURE_MOVE, 2, 90, 120), nullptr);                   // span 150: pinch
    std::unique_ptr<CGUIEvent> pkEvent = Feed(GD::GESTURE_MOVE, 2, 120, 160); // span 200
    auto* pkPinch = dynamic_cast<CGUIGestureEvent*>(pkEvent.get());
    ASSERT_NE(pkPinch, nullptr);
    // Measured from the span before recognition (100), not from 150.
    EXPECT_FLOAT_EQ(pkPinch->GetScale(), 100.0f);
    // Mean distance of the fingers from their centre on each axis.
    EXPECT_FLOAT_EQ(pkPinch->GetSpanX(), 60.0f);
    EXPECT_FLOAT_EQ(pkPinch->GetSpanY(), 80.0f);
    EXPECT_EQ(pkPinch->GetX(), 0);
    EXPECT_EQ(pkPinch->GetY(), 0);
}

TEST_F(GestureDetectorTest, TwoFingerScrollGivesWheelEventsWithShiftForHorizontal)
{
    RunScript({
        {GD::GESTURE_FIRST_DOWN, 1, 100, 100, NONE, 0, 0, 0, 0},
        {GD::GESTURE_POINTER_DOWN, 2, 200, 100, NONE, 0, 0, 0, 0},
        // Each finger 12 down in turn: the centre moves 6 per move.
        {GD::GESTURE_MOVE, 1, 100, 112, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 2, 200, 112, NONE, 0, 0, 0, 0},
        // Scroll recognised; each 4-pixel finger move moves the centre by 2.
        {GD::GESTURE_MOVE, 1, 100, 116, WHEEL, 2, 0, 150, 114},
        {GD::GESTURE_MOVE, 2, 200, 116, WHEEL, 2, 0, 150, 116},
        {GD::GESTURE_MOVE, 1, 104, 116, WHEEL, 2, CGUIEvent::MODIFIER_SHIFT, 152, 116},
        {GD::GESTURE_MOVE, 2, 196, 116, WHEEL, -2, CGUIEvent::MODIFIER_SHIFT, 150, 116},
        {GD::GESTURE_MOVE, 2, 196, 108, WHEEL, -4, 0, 150, 112},
        // Equal movement on both axes counts as horizontal.
        {GD::GESTURE_MOVE, 1, 108, 112, WHEEL, 2, CGUIEvent::MODIFIER_SHIFT, 152, 110},
    });
}

TEST_F(GestureDetectorTest, ScrollNeedsTenPixelsOnOneAxis)
{
    RunScript({
        {GD::GESTURE_FIRST_DOWN, 1, 0, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_POINTER_DOWN, 2, 100, 0, NONE, 0, 0, 0, 0},
        // Centre moves 9.5 on x: not yet a scroll.
        {GD::GESTURE_MOVE, 1, 9, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 2, 110, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 2, 110, 0, NONE, 0, 0, 0, 0},
    });
    EXPECT_EQ(GD::ms_eCurrentType, GD::GESTURE_NONE);
    EXPECT_FLOAT_EQ(GD::ms_vCurrentScrollX, 9.5f);
    RunScript({{GD::GESTURE_MOVE, 1, 10, 0, NONE, 0, 0, 0, 0}});
    EXPECT_EQ(GD::ms_eCurrentType, GD::GESTURE_SCROLL);
}

TEST_F(GestureDetectorTest, FourthFingerIsIgnored)
{
    Feed(GD::GESTURE_FIRST_DOWN, 1, 0, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 2, 100, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 3, 50, 100);
    ASSERT_EQ(GD::ms_uiActivePointers, 3u);
    EXPECT_EQ(Feed(GD::GESTURE_POINTER_DOWN, 4, 500, 500), nullptr);
    EXPECT_EQ(GD::ms_uiActivePointers, 3u);
    // Its moves and its lifting match no slot either.
    EXPECT_EQ(Feed(GD::GESTURE_MOVE, 4, 600, 600), nullptr);
    EXPECT_EQ(Feed(GD::GESTURE_POINTER_UP, 4, 600, 600), nullptr);
    EXPECT_EQ(GD::ms_uiActivePointers, 3u);
    for (const GD::PointerState_t& kSlot : GD::ms_akPointers)
    {
        EXPECT_NE(kSlot.m_iPointerID, 4);
    }
}

TEST_F(GestureDetectorTest, LiftingOneOfThreeFingersRestartsRecognition)
{
    RunScript({
        {GD::GESTURE_FIRST_DOWN, 1, 0, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_POINTER_DOWN, 2, 100, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_POINTER_DOWN, 3, 300, 0, NONE, 0, 0, 0, 0},
        // Moving the third finger far out makes a pinch with three fingers.
        {GD::GESTURE_MOVE, 3, 400, 0, NONE, 0, 0, 0, 0},
    });
    ASSERT_EQ(GD::ms_eCurrentType, GD::GESTURE_PINCH);
    RunScript({{GD::GESTURE_POINTER_UP, 3, 400, 0, NONE, 0, 0, 0, 0}});
    EXPECT_EQ(GD::ms_eCurrentType, GD::GESTURE_NONE);
    EXPECT_EQ(GD::ms_uiActivePointers, 2u);
    // The slot just emptied is left out; the centre is that of the two others.
    EXPECT_EQ(GD::ms_iSkipIndex, 2);
    EXPECT_FLOAT_EQ(GD::ms_kFocusPoint.m_fX, 50.0f);
    EXPECT_FLOAT_EQ(GD::ms_kLastFocus.m_fX, 50.0f);
    // The two remaining fingers start over: span 100, a new pinch from there.
    RunScript({
        {GD::GESTURE_MOVE, 2, 130, 0, NONE, 0, 0, 0, 0},
        {GD::GESTURE_MOVE, 2, 140, 0, PINCH, 40, 0, 0, 0},
    });
}

TEST_F(GestureDetectorTest, NewSequenceForgetsTheOldOne)
{
    Feed(GD::GESTURE_FIRST_DOWN, 1, 0, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 2, 100, 0);
    Feed(GD::GESTURE_MOVE, 2, 150, 0);
    ASSERT_EQ(GD::ms_eCurrentType, GD::GESTURE_PINCH);
    // The sequence ends without the second finger being lifted.
    Feed(GD::GESTURE_LAST_UP, 1, 0, 0);
    EXPECT_EQ(GD::ms_eCurrentType, GD::GESTURE_NONE);
    EXPECT_EQ(GD::ms_vPreviousSpan, FLT_MAX);
    // A new first finger clears every slot, the stale one too.
    Feed(GD::GESTURE_FIRST_DOWN, 7, 20, 30);
    EXPECT_EQ(GD::ms_uiActivePointers, 1u);
    EXPECT_EQ(GD::ms_iDownX, 20);
    EXPECT_EQ(GD::ms_iDownY, 30);
    EXPECT_EQ(Feed(GD::GESTURE_MOVE, 2, 300, 0), nullptr);
    EXPECT_EQ(GD::ms_uiActivePointers, 1u);
}

TEST_F(GestureDetectorTest, UnknownChangeTypeIsIgnored)
{
    Feed(GD::GESTURE_FIRST_DOWN, 1, 0, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 2, 100, 0);
    EXPECT_EQ(Feed(static_cast<GD::GestureEventType_t>(5), 2, 500, 0), nullptr);
    EXPECT_EQ(GD::ms_akPointers[1].m_iX, 100);
    EXPECT_EQ(GD::ms_uiActivePointers, 2u);
}
} // namespace

namespace
{
// Cleared slots carry pointer ID 0, which is also a real finger ID on many
// touch screens: a finger with ID 0 must still find its own slot.
TEST_F(GestureDetectorTest, PointerIdZeroFindsItsOwnSlotBehindAClearedOne)
{
    Feed(GD::GESTURE_FIRST_DOWN, 3, 0, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 0, 100, 0);
    Feed(GD::GESTURE_POINTER_DOWN, 5, 200, 0);
    Feed(GD::GESTURE_POINTER_UP, 3, 0, 0); // slot 0 cleared, ID 0
    ASSERT_EQ(GD::ms_uiActivePointers, 2u);
    Feed(GD::GESTURE_MOVE, 0, 120, 0);
    EXPECT_EQ(GD::ms_akPointers[1].m_iX, 120);
    EXPECT_FALSE(GD::ms_akPointers[0].m_bActive);
    Feed(GD::GESTURE_POINTER_UP, 0, 120, 0);
    EXPECT_EQ(GD::ms_uiActivePointers, 1u);
    EXPECT_FALSE(GD::ms_akPointers[1].m_bActive);
    EXPECT_TRUE(GD::ms_akPointers[2].m_bActive);
}
} // namespace

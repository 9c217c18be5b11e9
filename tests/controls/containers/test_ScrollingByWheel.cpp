// The wheel and two-finger scrolls reach the scrolling controls through the event
// handler, as they come from the input media: a notch away from the user and fingers
// moving down show earlier content, a notch towards the user and fingers moving up later
// content.

#include "ContainerTestSupport.h"

#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIGestureDetector.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"

#include <cstdlib>
#include <functional>
#include <memory>

using namespace containertest;

namespace
{
using GD = CGUIGestureDetector;

CGUIEventHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// Each control 200 x 100 at (100, 100) under the root, holding ten rows of 20 (the list
// boxes and the combo box) or 40 (the scroll views), its vertical bar in the middle of its
// range; the pointer over its rows.
class ScrollingByWheelTest : public RootedContainerTest
{
protected:
    void TearDown() override
    {
        Events().SetDraggedObject(nullptr);
        m_pkBuilt.reset();
        RootedContainerTest::TearDown();
    }

    static CGUIListItem* Row(int i)
    {
        return new CGUIListItem(nullptr, 0.0f, 0.0f, 180.0f, 20.0f, Zt_String(std::to_string(i).c_str()),
                                false, 0.0f, 0.0f, ImageResource_t(0), ObjectHandle_t(0));
    }

    // The view, filled, with its bar in the middle; null when it could not be built.
    CGUIScrollView* Build(const std::string& kKind)
    {
        if (kKind == "list box")
        {
            CGUIListBox* pkList = new CGUIListBox(m_pkRoot, 100.0f, 100.0f, 200.0f, 100.0f,
                                                  CGUIListBox::MODE_ROWS, false, ObjectHandle_t(5));
            m_pkBuilt.reset(pkList);
            for (int i = 0; i < 10; ++i)
            {
                pkList->AddItem(Row(i), true);
            }
            return Middle(pkList);
        }
        if (kKind == "open combo list")
        {
            // Opened downwards, three rows shown below its header.
            CGUIComboBox* pkCombo =
                new CGUIComboBox(m_pkRoot, 100.0f, 70.0f, 200.0f, 30.0f, 30.0f, ObjectHandle_t(5));
            m_pkBuilt.reset(pkCombo);
            for (int i = 0; i < 10; ++i)
            {
                pkCombo->AddItem(Row(i), true);
            }
            Sync();
            pkCombo->Open();
            return pkCombo->IsOpen() ? Middle(pkCombo->GetListBox()) : nullptr;
        }
        CGUIScrollView* pkView =
            kKind == "scroll view"
                ? new CGUIScrollView(m_pkRoot, 100.0f, 100.0f, 200.0f, 100.0f, ObjectHandle_t(5))
                : new CGUITouchScrollView(m_pkRoot, 100.0f, 100.0f, 200.0f, 100.0f, ObjectHandle_t(5));
        m_pkBuilt.reset(pkView);
        for (int i = 0; i < 10; ++i)
        {
            Child(pkView, 0.0f, 40.0f * static_cast<float>(i), 180.0f, 40.0f);
        }
        return Middle(pkView);
    }
    CGUIScrollView* Middle(CGUIScrollView* pkView)
    {
        Sync();
        // A pass without an event gives the focus out, which scrolls to the focussed row.
        Events().HandleEvent(nullptr);
        CGUIScrollBar* pkBar = pkView->GetVerticalScrollBar();
        const CGUIRange& rkRange = pkBar->GetSlider()->GetRange();
        pkBar->SetValue(CGUIValue((rkRange.GetMinValue() + rkRange.GetMaxValue()) / 2));
        Sync();
        return pkView;
    }
    static int Value(CGUIScrollView* pkView)
    {
        return pkView->GetVerticalScrollBar()->GetSlider()->GetRange().GetValue();
    }

    // The control of the case, gone before the next is built.
    std::unique_ptr<CGUIObject> m_pkBuilt;
};

void Wheel(int iX, int iY, float fNotches)
{
    CGUIMouseEvent kMove(CGUIEvent::MOUSEMOVE, 0, iX, iY, false, false);
    Handler().HandleEvent(&kMove);
    CGUIMouseEvent kWheel(CGUIEvent::MOUSEWHEEL, 0, iX, iY, false, false, fNotches);
    Handler().HandleEvent(&kWheel);
}
// Two fingers side by side at the point move iDY in steps of 4 through the gesture
// detector; the events it makes are handled.
void Fingers(int iX, int iY, int iDY)
{
    const auto Feed = [](GD::GestureEventType_t eType, int iID, int iFX, int iFY)
    {
        const GD::PointerState_t kPointer = {false, iID == 1, iID, iFX, iFY};
        std::unique_ptr<CGUIEvent> pkEvent(GD::ProcessEvent(eType, kPointer));
        if (pkEvent)
        {
            Handler().HandleEvent(pkEvent.get());
        }
    };
    Feed(GD::GESTURE_FIRST_DOWN, 1, iX - 10, iY);
    Feed(GD::GESTURE_POINTER_DOWN, 2, iX + 10, iY);
    const int iStep = iDY > 0 ? 4 : -4;
    for (int iMoved = iStep; std::abs(iMoved) <= std::abs(iDY); iMoved += iStep)
    {
        Feed(GD::GESTURE_MOVE, 1, iX - 10, iY + iMoved);
        Feed(GD::GESTURE_MOVE, 2, iX + 10, iY + iMoved);
    }
    Feed(GD::GESTURE_POINTER_UP, 2, iX + 10, iY + iDY);
    Feed(GD::GESTURE_LAST_UP, 1, iX - 10, iY + iDY);
}

struct Input_t
{
    const char* m_pcWhat;
    std::function<void(int, int)> m_kPlay;
    // -1: earlier content (the bar's value goes down), +1 later content.
    int m_iWay;
};

const Input_t akInputs[] = {
    {"a notch away from the user", [](int x, int y) { Wheel(x, y, 1.0f); }, -1},
    {"a notch towards the user", [](int x, int y) { Wheel(x, y, -1.0f); }, +1},
    {"fingers moving down", [](int x, int y) { Fingers(x, y, 24); }, -1},
    {"fingers moving up", [](int x, int y) { Fingers(x, y, -24); }, +1},
};
} // namespace

TEST_F(ScrollingByWheelTest, AwayAndFingersDownShowEarlierRowsTowardsAndUpLaterOnes)
{
    for (const char* pcKind : {"list box", "scroll view", "touch scroll view", "open combo list"})
    {
        for (const Input_t& rkInput : akInputs)
        {
            SCOPED_TRACE(std::string(pcKind) + ", " + rkInput.m_pcWhat);
            CGUIScrollView* pkView = Build(pcKind);
            ASSERT_NE(nullptr, pkView);
            const int iBefore = Value(pkView);
            ASSERT_GT(iBefore, 0);
            const CGUIRect kRect = pkView->GetCurrentScreenRect();
            rkInput.m_kPlay(static_cast<int>(kRect.m_fX1) + 60, static_cast<int>(kRect.m_fY1) + 30);
            const int iAfter = Value(pkView);
            EXPECT_EQ(rkInput.m_iWay, iAfter > iBefore ? 1 : (iAfter < iBefore ? -1 : 0))
                << iBefore << " to " << iAfter;
            m_pkBuilt.reset();
        }
    }
}

// An object that moves on two-finger scrolls follows the fingers, and a notch away from
// the user moves it down as a view shows earlier content.
TEST_F(ScrollingByWheelTest, ObjectMovedByScrollsFollowsTheFingers)
{
    for (const Input_t& rkInput : akInputs)
    {
        SCOPED_TRACE(rkInput.m_pcWhat);
        CGUICompositeObject* pkBox =
            new CGUICompositeObject(m_pkRoot, 100.0f, 100.0f, 200.0f, 100.0f, ObjectHandle_t(5));
        m_pkBuilt.reset(pkBox);
        pkBox->SetBehaviour(
            new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCROLL, false, 0.0f));
        Sync();
        rkInput.m_kPlay(160, 130);
        const float fMoved = pkBox->GetRelYPos() - 100.0f;
        // Down is the way to earlier content.
        EXPECT_EQ(-rkInput.m_iWay, fMoved > 0.0f ? 1 : (fMoved < 0.0f ? -1 : 0)) << fMoved;
        m_pkBuilt.reset();
    }
}

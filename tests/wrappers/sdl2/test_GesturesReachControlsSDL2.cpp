// Every click, drag, key and wheel notch a container answers reaches it from SDL's input through
// the main loop and the event handler, slow and fast, and has the effect the reference names.

#include "GestureScreenSDL2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/CGUIStandardFactory.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/values/CGUIBaseSlider.h"
#include "core/CGUIFactoryManager.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/CGUIStreamReaderXML.h"
#include "support/ReferencePage.h"
#include "support/StreamTestSupport.h"

namespace
{
std::string Text(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// A plain object that counts the clicks it takes.
class CPad : public CGUIObject
{
public:
    CPad(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0))
    {
    }
    bool DoClick(const float&, const float&) override
    {
        ++m_iClicks;
        return true;
    }
    int m_iClicks = 0;
};

class GesturesReachControlsSDL2Test : public GestureScreenSDL2Test
{
protected:
    // One gesture on a control fresh from kBuild, and what kObserve sees of it once all has come
    // to rest.
    struct Gesture_t
    {
        const char* m_pcGesture;
        std::function<void()> m_kPlay;
        const char* m_pcExpected;
    };
    void Sweep(const char* pcControl, const std::function<CGUIObject*(CGUICompositeObject*)>& rkBuild,
               const std::function<std::string(CGUIObject&)>& rkObserve,
               const std::vector<Gesture_t>& rkGestures)
    {
        for (const Gesture_t& rkGesture : rkGestures)
        {
            SCOPED_TRACE(std::string(pcControl) + ": " + rkGesture.m_pcGesture);
            CSafeGUIObjectPtr kControl(rkBuild(m_pkRoot));
            ASSERT_NE(nullptr, kControl.Get());
            m_pkRoot->InvalidateArea();
            m_pkRoot->RunOnce();
            const std::string kBefore = rkObserve(*kControl);
            rkGesture.m_kPlay();
            Wait(3000);
            ASSERT_NE(nullptr, kControl.Get()) << "the control died";
            EXPECT_EQ(rkGesture.m_pcExpected, rkObserve(*kControl)) << "it showed " << kBefore << " before";
            delete kControl.Get();
            m_pkRoot->RunOnce();
        }
    }

    // The block, in a dialog file of its own, read with the standard factory and put under the root.
    CGUIObject* Load(const std::string& kBlock)
    {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        streamtest::CMemoryStream kStream("<Dialog>\n<FileVersion>1</FileVersion>\n" + kBlock +
                                          "</Dialog>\n");
        CGUIObject* pkLoaded = nullptr;
        {
            CGUIStreamReaderXML kReader;
            pkLoaded = rkFactories.LoadDialogFromFile(kStream.File());
        }
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        if (pkLoaded != nullptr)
        {
            m_pkRoot->AddObject(pkLoaded);
        }
        return pkLoaded;
    }

    // A designer's hours wheel: 00 to 23 in a column of 100 x 180 at (20, 20), slots 100 x 36, 12 first.
    CGUIWheel* HoursWheel()
    {
        CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 20.0f, 20.0f, 100.0f, 180.0f, ObjectHandle_t(30));
        pkWheel->SetMinValue(0);
        pkWheel->SetMaxValue(23);
        pkWheel->SetStepSize(1);
        pkWheel->SetMinimalNumberOfDigits(2);
        pkWheel->SetFillUpString(Zt_String("0"));
        pkWheel->SetFocussedValue(Zt_String("12"));
        pkWheel->SetDefaultNodeSize(100.0f, 36.0f);
        pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
        return pkWheel;
    }
};
} // namespace

// A click on an entry brings it to the middle, on the reference's example wheel (entries 36 high,
// 05h in the middle at 46..82, 06h above it, 09h below), on an hours wheel (12 in the middle at
// 92..128, 13 above it, 11 below, 14 two above) and on the hours in a row (slots 60 wide, 12 in the
// middle at 140..200, 13 left of it, 11 right of it), held long or let go at once.
TEST_F(GesturesReachControlsSDL2Test, AClickOnAWheelsEntryBringsItToTheMiddle)
{
    enum Wheel_t
    {
        EXAMPLE,
        HOURS,
        HOURS_IN_A_ROW
    };
    struct Case_t
    {
        Wheel_t m_eWheel;
        int m_iAt;
        unsigned int m_uiHoldMs;
        const char* m_pcCurrent;
    };
    const Case_t akCases[] = {
        {EXAMPLE, 28, 0, "06h"},
        {EXAMPLE, 28, 300, "06h"},
        {EXAMPLE, 100, 0, "09h"},
        {EXAMPLE, 100, 300, "09h"},
        {EXAMPLE, 64, 0, "05h"},
        {HOURS, 74, 0, "13"},
        {HOURS, 74, 250, "13"},
        {HOURS, 146, 0, "11"},
        {HOURS, 38, 120, "14"},
        {HOURS, 182, 0, "10"},
        {HOURS_IN_A_ROW, 110, 0, "13"},
        {HOURS_IN_A_ROW, 230, 300, "11"},
        // A long press: the long click on the way takes nothing from the click on release.
        {EXAMPLE, 28, 1200, "06h"},
    };
    const char* const apcWheels[] = {"example", "hours", "hours in a row"};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(apcWheels[rkCase.m_eWheel]) + " wheel, click at " +
                     std::to_string(rkCase.m_iAt) + " held " + std::to_string(rkCase.m_uiHoldMs) + " ms");
        CGUIWheel* pkWheel = rkCase.m_eWheel == EXAMPLE
                                 ? dynamic_cast<CGUIWheel*>(Load(referencepage::Example("The wheel")))
                                 : HoursWheel();
        ASSERT_NE(nullptr, pkWheel);
        if (rkCase.m_eWheel == HOURS_IN_A_ROW)
        {
            pkWheel->SetWidth(300.0f);
            pkWheel->SetHeight(40.0f);
            pkWheel->SetDefaultNodeSize(60.0f, 40.0f);
            pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
        }
        m_pkRoot->RunOnce();
        if (rkCase.m_eWheel == HOURS_IN_A_ROW)
        {
            Click(rkCase.m_iAt, 40, rkCase.m_uiHoldMs);
        }
        else
        {
            Click(60, rkCase.m_iAt, rkCase.m_uiHoldMs);
        }
        Settle(pkWheel);
        EXPECT_EQ(rkCase.m_pcCurrent, Text(pkWheel->GetCurrentValue()));
        delete pkWheel;
    }
}

// The wheel turns with drags and clicks only: keys and wheel notches leave it alone.
TEST_F(GesturesReachControlsSDL2Test, TheWheelTakesDragsAndClicks)
{
    const auto Build = [this](CGUICompositeObject*) -> CGUIObject*
    {
        CGUIObject* pkWheel = Load(referencepage::Example("The wheel"));
        if (pkWheel != nullptr)
        {
            // Given the focus, as a press would give it, for the keys.
            pkWheel->RequestFocus();
        }
        return pkWheel;
    };
    const auto Observe = [](CGUIObject& rkWheel)
    { return Text(static_cast<CGUIWheel&>(rkWheel).GetCurrentValue()); };
    Sweep("example wheel", Build, Observe,
          {
              {"slow drag down by a slot", [this] { Drag(60, 64, 60, 100); }, "06h"},
              {"slow drag up by a slot", [this] { Drag(60, 64, 60, 28); }, "09h"},
              {"flick down by a slot", [this] { Drag(60, 40, 60, 76, true); }, "07h"},
              {"Enter", [this] { Key(SDLK_RETURN); }, "05h"},
              {"space", [this] { Key(SDLK_SPACE); }, "05h"},
              {"cursor down", [this] { Key(SDLK_DOWN); }, "05h"},
              {"page down", [this] { Key(SDLK_PAGEDOWN); }, "05h"},
              {"wheel notch", [this] { Notch(60, 64, -1); }, "05h"},
          });
}

// The wheel of child objects: a drag past the swipe distance brings the neighbour to the snapping
// place, a shorter one falls back, and a click on a child reaches the child.
TEST_F(GesturesReachControlsSDL2Test, TheWheelContainerTakesDragsAndLetsClicksThrough)
{
    std::vector<CPad*> kPads;
    const auto Build = [&kPads](CGUICompositeObject* pkParent) -> CGUIObject*
    {
        // Five children 120 x 100 in a column 140 x 250 at (20, 20), child 0 at the top; a drag
        // settles on the neighbour past 60 pixels.
        CGUIWheelContainer* pkWheel =
            new CGUIWheelContainer(pkParent, 20.0f, 20.0f, 140.0f, 250.0f, ObjectHandle_t(5));
        kPads.clear();
        for (int i = 0; i < 5; ++i)
        {
            kPads.push_back(new CPad(pkWheel, 0.0f, 0.0f, 120.0f, 100.0f));
        }
        pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
        pkWheel->SetSwipeDistance(60.0f);
        return pkWheel;
    };
    const auto Observe = [&kPads](CGUIObject& rkWheel)
    {
        std::string kClicks;
        for (const CPad* pkPad : kPads)
        {
            kClicks += std::to_string(pkPad->m_iClicks);
        }
        return "child " + std::to_string(static_cast<CGUIWheelContainer&>(rkWheel).GetCurrentIndex()) +
               ", clicks " + kClicks;
    };
    Sweep("wheel container", Build, Observe,
          {
              {"slow drag up by 80", [this] { Drag(60, 150, 60, 70); }, "child 1, clicks 00000"},
              {"slow drag down by 80", [this] { Drag(60, 70, 60, 150); }, "child 4, clicks 00000"},
              {"slow drag up by 48", [this] { Drag(60, 150, 60, 102); }, "child 0, clicks 00000"},
              // Past the container's 10 pixels and short of the handler's click distance: the strip
              // moved, so the child under the pointer is not clicked.
              {"slow drag up by 16", [this] { Drag(60, 150, 60, 134); }, "child 0, clicks 00000"},
              {"flick down by 24", [this] { Drag(60, 150, 60, 174, true); }, "child 0, clicks 00000"},
              {"flick up by 80", [this] { Drag(60, 150, 60, 70, true); }, "child 1, clicks 00000"},
              {"click on child 1", [this] { Click(60, 170); }, "child 0, clicks 01000"},
              {"slow click on child 0", [this] { Click(60, 70, 400); }, "child 0, clicks 10000"},
          });
}

// The carousel: a drag turns the ring and the front child is selected; the arrow keys and page keys
// turn it by a child.
TEST_F(GesturesReachControlsSDL2Test, TheCarouselTurnsByDragsAndKeys)
{
    const auto Build = [](CGUICompositeObject* pkParent) -> CGUIObject*
    {
        // Four children 60 x 40 on a flat ring of radius 100 around (200, 150).
        CGUICarousel* pkRing = new CGUICarousel(pkParent, 50.0f, 50.0f, 300.0f, 200.0f, ObjectHandle_t(5));
        pkRing->SetRadius(100.0f);
        pkRing->SetRotateByCursorKeys(true);
        for (int i = 0; i < 4; ++i)
        {
            new CPad(pkRing, 0.0f, 0.0f, 60.0f, 40.0f);
        }
        pkRing->SetSelectedObject(pkRing->GetChild(0));
        pkRing->GetChild(0)->RequestFocus();
        return pkRing;
    };
    const auto Observe = [](CGUIObject& rkRing)
    { return "child " + std::to_string(static_cast<CGUICarousel&>(rkRing).GetSelectedIndex()); };
    Sweep("carousel", Build, Observe,
          {
              {"slow drag left by 100", [this] { Drag(200, 150, 100, 150); }, "child 1"},
              {"slow drag right by 100", [this] { Drag(200, 150, 300, 150); }, "child 3"},
              {"cursor left", [this] { Key(SDLK_LEFT); }, "child 1"},
              {"cursor right", [this] { Key(SDLK_RIGHT); }, "child 3"},
              {"page up", [this] { Key(SDLK_PAGEUP); }, "child 1"},
              {"page down", [this] { Key(SDLK_PAGEDOWN); }, "child 3"},
          });
}

// The page container: a swipe past the swipe distance settles on the next page, a shorter one on
// the same page; a click on an indicator turns to its page.
TEST_F(GesturesReachControlsSDL2Test, ThePageContainerTakesSwipesAndIndicatorClicks)
{
    for (const bool bRead : {false, true})
    {
        const auto Build = [this, bRead](CGUICompositeObject* pkParent) -> CGUIObject*
        {
            // Three pages 200 x 150 side by side at (50, 50); indicators 20 x 10 in a row at the
            // bottom, from x 120. Read from a file, it lies at (20, 30) in a group at (30, 20), as
            // controls lie in a page's panels.
            CGUICompositeObject* pkGroup =
                bRead ? new CGUICompositeObject(nullptr, 30.0f, 20.0f, 300.0f, 250.0f, ObjectHandle_t(4))
                      : nullptr;
            CGUIPageContainer* pkPages =
                bRead ? new CGUIPageContainer(pkGroup, 20.0f, 30.0f, 200.0f, 150.0f, ObjectHandle_t(5))
                      : new CGUIPageContainer(pkParent, 50.0f, 50.0f, 200.0f, 150.0f, ObjectHandle_t(5));
            pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
            pkPages->SetIndicatorSize(20.0f, 10.0f);
            for (int i = 0; i < 3; ++i)
            {
                new CGUICompositeObject(pkPages, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(0));
            }
            if (!bRead)
            {
                return pkPages;
            }
            // As a page file gives it: arranged while it is read, before it has a place.
            const std::string kBlock = streamtest::WriteXMLBlock(*pkGroup);
            delete pkGroup;
            return Load(kBlock);
        };
        const auto Observe = [](CGUIObject& rkBuilt)
        {
            const CGUIPageContainer* pkContainer = dynamic_cast<const CGUIPageContainer*>(&rkBuilt);
            if (pkContainer == nullptr)
            {
                pkContainer = dynamic_cast<const CGUIPageContainer*>(
                    static_cast<CGUICompositeObject&>(rkBuilt).GetObjectByID(ObjectHandle_t(5), false));
            }
            if (pkContainer == nullptr)
            {
                return std::string("no page container");
            }
            return "page " + std::to_string(pkContainer->GetCurrentIndex()) + " at " +
                   std::to_string(static_cast<int>(pkContainer->GetChild(0)->GetRelXPos()));
        };
        Sweep(bRead ? "page container read from a file" : "page container", Build, Observe,
              {
                  {"slow swipe left by 100", [this] { Drag(200, 100, 100, 100); }, "page 1 at -200"},
                  {"flick left by 100", [this] { Drag(200, 100, 100, 100, true); }, "page 1 at -200"},
                  {"slow swipe left by 40", [this] { Drag(200, 100, 160, 100); }, "page 0 at 0"},
                  {"pulled right past the first page", [this] { Drag(100, 100, 250, 100); }, "page 0 at 0"},
                  {"click on the third indicator", [this] { Click(165, 195); }, "page 2 at -400"},
                  {"slow click on the second indicator", [this] { Click(145, 195, 400); }, "page 1 at -200"},
              });
    }
}

// The split container: a drag of the handle moves it with the pointer, up to a handle's half from
// the edge, a double click puts it near the middle, and the pointer over it lights it.
TEST_F(GesturesReachControlsSDL2Test, TheSplitContainersHandleTakesDragsDoubleClicksAndThePointer)
{
    const auto Build = [](CGUICompositeObject* pkParent) -> CGUIObject*
    {
        // 240 x 200 at (50, 50), the handle 6 thick across it at 100 (at 147..153 on the screen,
        // taken at 143..157).
        CGUISplitContainer* pkSplit =
            new CGUISplitContainer(pkParent, 50.0f, 50.0f, 240.0f, 200.0f, ObjectHandle_t(5));
        new CGUICompositeObject(pkSplit, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(0));
        new CGUICompositeObject(pkSplit, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(0));
        pkSplit->SetHandleSize(6.0f);
        pkSplit->SetHandleColor(0xFFFFFFFFu, 0xFFFFD000u);
        pkSplit->SetHandlePosition(100.0f);
        // A press up to 4 pixels beside it, on a child, still takes the handle.
        pkSplit->SetHandleEnlarge(4);
        return pkSplit;
    };
    const auto Observe = [this](CGUIObject& rkSplit)
    {
        const CGUISplitContainer& rkContainer = static_cast<CGUISplitContainer&>(rkSplit);
        const float fPosition = rkContainer.GetHandlePosition();
        const uint32_t uiHandle = FramePixel(*m_pkEnv, 60, static_cast<unsigned int>(50.0f + fPosition));
        return "handle at " + std::to_string(static_cast<int>(fPosition)) +
               (uiHandle == 0xFFFFD000u ? ", lit" : (uiHandle == 0xFFFFFFFFu ? ", plain" : ", not drawn"));
    };
    Sweep("split container", Build, Observe,
          {
              {"slow drag of the handle down by 50", [this] { Drag(170, 150, 170, 200); },
               "handle at 150, plain"},
              {"flick of the handle up by 50", [this] { Drag(170, 150, 170, 100, true); },
               "handle at 50, plain"},
              {"drag of the handle past the bottom", [this] { Drag(170, 150, 170, 290); },
               "handle at 197, plain"},
              {"double click on the handle",
               [this]
               {
                   Click(170, 150);
                   Click(170, 150);
               },
               "handle at 97, plain"},
              {"drag beside the handle", [this] { Drag(170, 120, 170, 200); }, "handle at 100, plain"},
              {"drag on the first child, 3 pixels above the handle", [this] { Drag(170, 144, 170, 194); },
               "handle at 144, plain"},
              {"pointer over the handle", [this] { MoveTo(170, 150); }, "handle at 100, lit"},
              {"pointer over and away",
               [this]
               {
                   MoveTo(170, 150);
                   MoveTo(170, 120);
               },
               "handle at 100, plain"},
          });
}

// The centre focus container: a click on a tile, a drag across the row and the arrow keys each move
// the focus, and the row glides until the focussed tile's middle is at the focus centre.
TEST_F(GesturesReachControlsSDL2Test, TheCentreFocusContainerFollowsClicksDragsAndKeys)
{
    std::vector<CPad*> kTiles;
    const auto Build = [&kTiles](CGUICompositeObject* pkParent) -> CGUIObject*
    {
        // A window 360 x 84 at (20, 100) onto a row of nine tiles 100 x 60, 110 apart, the focus centre
        // at (180, 42) of the window: tile 2 starts in the middle, tiles 1 and 3 beside it.
        CGUICompositeObject* pkWindow =
            new CGUICompositeObject(pkParent, 20.0f, 100.0f, 360.0f, 84.0f, ObjectHandle_t(4));
        CGUICenterFocusContainer* pkRow = new CGUICenterFocusContainer(
            pkWindow, -100.0f, 0.0f, 1000.0f, 84.0f, 180.0f, 42.0f, ObjectHandle_t(5));
        kTiles.clear();
        for (int i = 0; i < 9; ++i)
        {
            kTiles.push_back(new CPad(pkRow, 10.0f + 110.0f * static_cast<float>(i), 12.0f, 100.0f, 60.0f));
        }
        kTiles[2]->RequestFocus();
        return pkWindow;
    };
    const auto Observe = [&kTiles](CGUIObject&)
    {
        for (size_t i = 0; i < kTiles.size(); ++i)
        {
            if (kTiles[i]->IsFocussed())
            {
                const CGUIRect kRect = kTiles[i]->GetCurrentScreenRect();
                return "tile " + std::to_string(i) + " centred at " +
                       std::to_string(static_cast<int>((kRect.m_fX1 + kRect.m_fX2) / 2.0f));
            }
        }
        return std::string("no tile focussed");
    };
    Sweep("centre focus container", Build, Observe,
          {
              {"click on tile 3", [this] { Click(315, 140); }, "tile 3 centred at 200"},
              {"slow click on tile 1", [this] { Click(85, 140, 400); }, "tile 1 centred at 200"},
              {"slow drag left by 100", [this] { Drag(250, 140, 150, 140); }, "tile 5 centred at 200"},
              {"cursor right", [this] { Key(SDLK_RIGHT); }, "tile 3 centred at 200"},
              {"cursor left", [this] { Key(SDLK_LEFT); }, "tile 1 centred at 200"},
          });
}

// The scroll bar as the reference gives it: a click on an arrow moves the slider a step, an arrow
// held repeats, the knob follows a drag.
TEST_F(GesturesReachControlsSDL2Test, TheScrollBarTakesArrowClicksHoldsAndKnobDrags)
{
    const auto Build = [this](CGUICompositeObject*) { return Load(referencepage::Example("A scroll bar")); };
    const auto Observe = [](CGUIObject& rkBar) {
        return "value " +
               std::to_string(static_cast<CGUIScrollBar&>(rkBar).GetSlider()->GetRange().GetValue());
    };
    // 20 x 200 at (10, 10): the up arrow at the top, the down arrow at the bottom, 20 high each.
    Sweep("scroll bar", Build, Observe,
          {
              {"click on the down arrow", [this] { Click(20, 200); }, "value 1"},
              // Held 300 ms, the arrow repeats every 40 ms (its <ScrollInterval>) before the click adds its
              // step.
              {"slow click on the down arrow", [this] { Click(20, 200, 300); }, "value 8"},
              {"two clicks on the down arrow",
               [this]
               {
                   Click(20, 200);
                   Wait(400);
                   Click(20, 200);
               },
               "value 2"},
              {"click on the up arrow at the top", [this] { Click(20, 20); }, "value 0"},
              {"down arrow held 2 s", [this] { Click(20, 200, 2000); }, "value 10"},
              {"knob dragged to the bottom", [this] { Drag(20, 40, 20, 200); }, "value 10"},
              // Its slider jumps (<ScrollMode> 1): 150 lies three quarters down the track from 30 to 190.
              {"click on the track below the knob", [this] { Click(20, 150); }, "value 7"},
              {"wheel notch towards the user", [this] { Notch(20, 100, -1); }, "value 0"},
          });
}

// The list box as the reference gives it, with rows added past its height: a click selects the row
// under the pointer, a wheel notch and a click on an arrow scroll by a row, a drag of the knob
// scrolls with it.
TEST_F(GesturesReachControlsSDL2Test, TheListBoxSelectsAndScrolls)
{
    const auto Build = [this](CGUICompositeObject*) -> CGUIObject*
    {
        CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(Load(referencepage::Example("A list box")));
        if (pkList == nullptr)
        {
            return nullptr;
        }
        // Apple and Pear, then six more rows 30 high: the eight rows reach 140 pixels past the box's 100.
        for (int i = 0; i < 6; ++i)
        {
            pkList->AddItem(new CGUIListItem(nullptr, 0.0f, 0.0f, 180.0f, 30.0f, Zt_String("Row"), false,
                                             0.0f, 0.0f, ImageResource_t(0), ObjectHandle_t(0)),
                            true);
        }
        return pkList;
    };
    const auto Observe = [](CGUIObject& rkList)
    {
        CGUIListBox& rkBox = static_cast<CGUIListBox&>(rkList);
        return "row " + std::to_string(rkBox.GetSelection()) + " selected, scrolled " +
               std::to_string(rkBox.GetVerticalScrollBar()->GetSlider()->GetRange().GetValue());
    };
    Sweep("list box", Build, Observe,
          {
              {"click on Apple", [this] { Click(60, 20); }, "row 0 selected, scrolled 0"},
              {"click on Apple, then cursor down",
               [this]
               {
                   Click(60, 20);
                   Key(SDLK_DOWN);
               },
               "row 1 selected, scrolled 0"},
              {"slow click on Pear", [this] { Click(60, 45, 400); }, "row 1 selected, scrolled 0"},
              {"wheel notch towards the user", [this] { Notch(60, 60, -1); }, "row -1 selected, scrolled 30"},
              {"click on the down arrow", [this] { Click(200, 100); }, "row -1 selected, scrolled 30"},
              {"knob dragged to the bottom", [this] { Drag(200, 35, 200, 105); },
               "row -1 selected, scrolled 140"},
          });
}

// A scroll view and a touch scroll view of ten rows 40 high, 200 x 100 at (50, 50): a notch scrolls
// both, a drag of the content the touch scroll view only.
TEST_F(GesturesReachControlsSDL2Test, TheScrollViewsTakeNotchesAndTheTouchViewDrags)
{
    for (const bool bTouch : {false, true})
    {
        const auto Build = [bTouch](CGUICompositeObject* pkParent) -> CGUIObject*
        {
            CGUIScrollView* pkView =
                bTouch ? new CGUITouchScrollView(pkParent, 50.0f, 50.0f, 200.0f, 100.0f, ObjectHandle_t(5))
                       : new CGUIScrollView(pkParent, 50.0f, 50.0f, 200.0f, 100.0f, ObjectHandle_t(5));
            for (int i = 0; i < 10; ++i)
            {
                pkView->AddObject(new CGUIObject(nullptr, 0.0f, 40.0f * static_cast<float>(i), 180.0f, 40.0f,
                                                 ObjectHandle_t(0)));
            }
            pkView->AdjustScrollBars();
            // As the gallery has them: a notch scrolls 30 pixels; the touch view is dragged up and down.
            pkView->GetVerticalScrollBar()->SetScrollSpeed(30);
            if (bTouch)
            {
                static_cast<CGUITouchScrollView*>(pkView)->SetTargetDirection(2);
            }
            return pkView;
        };
        const auto Observe = [](CGUIObject& rkView)
        {
            return "scrolled " + std::to_string(static_cast<CGUIScrollView&>(rkView)
                                                    .GetVerticalScrollBar()
                                                    ->GetSlider()
                                                    ->GetRange()
                                                    .GetValue());
        };
        Sweep(bTouch ? "touch scroll view" : "scroll view", Build, Observe,
              {
                  {"wheel notch towards the user", [this] { Notch(120, 100, -1); }, "scrolled 30"},
                  // The press gives the row under it the focus, and the view shows that row whole: row 2
                  // at 80..120 of the 100 shown.
                  {"slow drag of the content up by 80", [this] { Drag(120, 130, 120, 50); },
                   bTouch ? "scrolled 80" : "scrolled 20"},
                  {"flick of the content up by 40", [this] { Drag(120, 90, 120, 50, true); },
                   bTouch ? "scrolled 40" : "scrolled 0"},
              });
    }
}

// The tab container as the reference gives it: a click on a tab's button shows that tab.
TEST_F(GesturesReachControlsSDL2Test, TheTabContainerSwitchesTabsOnClicks)
{
    const auto Build = [this](CGUICompositeObject*)
    { return Load(referencepage::Example("A tab container")); };
    const auto Observe = [](CGUIObject& rkTabs)
    { return "tab " + std::to_string(static_cast<CGUITabContainer&>(rkTabs).GetCurrentTabIndex()); };
    // 240 x 150 at (10, 150); the buttons One and Two in a row at its top, 100 wide each.
    Sweep("tab container", Build, Observe,
          {
              {"click on Two", [this] { Click(160, 160); }, "tab 1"},
              {"slow click on Two", [this] { Click(160, 160, 400); }, "tab 1"},
              {"click on Two, then One",
               [this]
               {
                   Click(160, 160);
                   Wait(400);
                   Click(60, 160);
               },
               "tab 0"},
          });
}

// The message box as the reference gives it: a click on OK deletes it, a drag of the box moves it.
TEST_F(GesturesReachControlsSDL2Test, TheMessageBoxClosesOnOKAndMovesWithDrags)
{
    for (const bool bHeld : {false, true})
    {
        SCOPED_TRACE(bHeld ? "a slow click" : "a quick click");
        // 240 x 120 at (10, 10): OK 100 x 30 at (80, 90) on the screen.
        CSafeGUIObjectPtr kBox(Load(referencepage::Example("A message box")));
        ASSERT_NE(nullptr, kBox.Get());
        m_pkRoot->RunOnce();
        Click(130, 105, bHeld ? 400 : 0);
        EXPECT_EQ(nullptr, kBox.Get()) << "OK left the message box";
        delete kBox.Get();
    }
    const auto Build = [this](CGUICompositeObject*) { return Load(referencepage::Example("A message box")); };
    const auto Observe = [](CGUIObject& rkBox)
    {
        return "at " + std::to_string(static_cast<int>(rkBox.GetRelXPos())) + ", " +
               std::to_string(static_cast<int>(rkBox.GetRelYPos()));
    };
    Sweep("message box", Build, Observe,
          {
              {"drag of the box by (50, 30)", [this] { Drag(30, 30, 80, 60); }, "at 60, 40"},
              {"click on its text", [this] { Click(130, 40); }, "at 10, 10"},
          });
}

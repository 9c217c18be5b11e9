// A control hidden and shown again with the object-state command, itself, through its group or
// through its layer container: while hidden nothing of it is on the screen, and after the show the
// screen is, pixel for pixel, what it was before, with the same parts shown.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/EveryControlDialog.h"
#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "core/CGUI.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "resources/CGUIResourceManager.h"
#include "support/NullWrappers.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 280;
const unsigned int cuiHeight = 240;
const unsigned int cuiLayer = 5;
const ObjectHandle_t ceControl = static_cast<ObjectHandle_t>(50);
const ObjectHandle_t ceGroup = static_cast<ObjectHandle_t>(60);

// Where the command is aimed: the control, a plain composite holding it, a layer container
// holding it.
enum Way_t
{
    ITSELF,
    GROUP,
    LAYER
};
const char* const apcWays[] = {"itself", "its group", "its layer container"};

// Builds the control under the parent at (10, 10) and brings it into the state to be kept.
typedef std::function<CGUIObject*(CGUICompositeObject*)> Build_t;

struct Case_t
{
    const char* m_pcName;
    Build_t m_kBuild;
};

// Prints each text as a box of its size, so that a text shown, hidden or changed shows.
class BoxFntWrap : public NullFntWrap
{
public:
    BoxFntWrap() : NullFntWrap(6.0f, 10.0f) {}
    void Text(const float& fX, const float& fY, const Zt_String* pkText) override
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        RequiredSpace(pkText, fWidth, fHeight);
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(0xFF101010u);
        rkGfx.FilledRect(CGUIRect(fX, fY, fX + fWidth, fY + fHeight));
    }
};

void Click(float fX, float fY)
{
    CGUI::GetInstance().UpdateInvalidation();
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    for (const int iType : {CGUIEvent::LBUTTONDOWN, CGUIEvent::LBUTTONUP})
    {
        CGUIMouseEvent kEvent(iType, 0, static_cast<int>(fX), static_cast<int>(fY),
                              iType == CGUIEvent::LBUTTONDOWN, false);
        rkEvents.HandleEvent(&kEvent);
    }
}

// A press, a drag in steps of 8 pixels and a release, then the clock runs until the control has
// come to rest.
void Swipe(CGUIAnimatable* pkControl, int iFromX, int iToX, int iY)
{
    CGUI::GetInstance().UpdateInvalidation();
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIMouseEvent kDown(CGUIEvent::LBUTTONDOWN, 0, iFromX, iY, true, false);
    rkEvents.HandleEvent(&kDown);
    const int iStep = iToX > iFromX ? 8 : -8;
    for (int iX = iFromX; iX != iToX;)
    {
        iX = std::abs(iToX - iX) < 8 ? iToX : iX + iStep;
        CGUIMouseEvent kMove(CGUIEvent::MOUSEMOVE, 0, iX, iY, true, false);
        rkEvents.HandleEvent(&kMove);
    }
    CGUIMouseEvent kUp(CGUIEvent::LBUTTONUP, 0, iToX, iY, false, false);
    rkEvents.HandleEvent(&kUp);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.SetStepMode(true);
    rkTimer.SetStepDuration(20);
    for (int i = 0; i < 500 && rkTimer.IsAnimating(pkControl); ++i)
    {
        rkTimer.NextTick();
        rkTimer.Process();
    }
    EXPECT_FALSE(rkTimer.IsAnimating(pkControl)) << "still moving after 10 s";
    rkTimer.SetStepMode(false);
}

void PressKey(GUIKeyIdentifier_t eKey)
{
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    for (const int iType : {CGUIEvent::KEYDOWN, CGUIEvent::KEYUP})
    {
        CGUIKeyboardEvent kEvent(iType, 0, 0, eKey);
        rkEvents.HandleEvent(&kEvent);
    }
}

CGUITabContainer* Tabs(CGUICompositeObject* pkParent)
{
    CGUITabContainer* pkTabs = new CGUITabContainer(pkParent, 10.0f, 10.0f, 240.0f, 160.0f, ceControl);
    const uint32_t auiPages[] = {0xFFC03030u, 0xFF30A040u, 0xFF3040C0u};
    for (unsigned int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkItem = new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f, Zt_String("Page"), ObjectHandle_t(0));
        pkTabs->AddObject(pkItem);
        new CGUIGeometryObject(pkItem, 20.0f + 30.0f * i, 20.0f, 60.0f, 60.0f, auiPages[i],
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
    }
    return pkTabs;
}

CGUIListBox* Rows(CGUICompositeObject* pkParent)
{
    CGUIListBox* pkList =
        new CGUIListBox(pkParent, 10.0f, 10.0f, 220.0f, 190.0f, CGUIListBox::MODE_ROWS, false, ceControl);
    for (unsigned int i = 0; i < 8; ++i)
    {
        CGUIListItem* pkItem = new CGUIListItem(pkList, CGUIRect(0, 0, 200, 30), Zt_String("Row"), false, 0,
                                                0, ImageResource_t(0), ObjectHandle_t(0));
        pkItem->SetBackgroundColor(0xFFFFFFFFu - 0x101010u * i);
    }
    // The bars as reading a file leaves them: the rows need the vertical one only.
    pkList->AdjustScrollBars();
    return pkList;
}

CGUIComboBox* Combo(CGUICompositeObject* pkParent)
{
    CGUIComboBox* pkCombo = new CGUIComboBox(pkParent, 10.0f, 10.0f, 200.0f, 30.0f, 30.0f, ceControl);
    for (const char* pcItem : {"Amber", "Blue", "Crimson", "Green"})
    {
        pkCombo->AddItem(Zt_String(pcItem), true);
    }
    for (unsigned int i = 0; i < pkCombo->GetItemCount(); ++i)
    {
        pkCombo->GetItem(i)->SetBackgroundColor(0xFFFFFFFFu - 0x202000u * i);
    }
    pkCombo->SetSelection(2);
    return pkCombo;
}

const Case_t akCases[] = {
    {"tab container as built", [](CGUICompositeObject* pkParent) { return Tabs(pkParent); }},
    {"tab container, tab Two clicked",
     [](CGUICompositeObject* pkParent)
     {
         CGUITabContainer* pkTabs = Tabs(pkParent);
         // The second button lies at 100..200 of the row at the top.
         Click(pkTabs->GetCurrentAbsXPos() + 150.0f, pkTabs->GetCurrentAbsYPos() + 10.0f);
         return pkTabs;
     }},
    {"list box", [](CGUICompositeObject* pkParent) { return Rows(pkParent); }},
    {"touch scroll view",
     [](CGUICompositeObject* pkParent)
     {
         CGUITouchScrollView* pkTouch =
             new CGUITouchScrollView(pkParent, 10.0f, 10.0f, 240.0f, 180.0f, ceControl);
         for (unsigned int i = 0; i < 8; ++i)
         {
             new CGUIGeometryObject(pkTouch, 0.0f, 40.0f * i, 220.0f, 36.0f, 0xFF406080u + 0x100000u * i,
                                    CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
         }
         pkTouch->AdjustScrollBars();
         return pkTouch;
     }},
    {"page container of shapes, swiped to its second page",
     [](CGUICompositeObject* pkParent)
     {
         // As the gallery has it: three shapes 240 x 150 for pages, side by side.
         CGUIPageContainer* pkPages =
             new CGUIPageContainer(pkParent, 10.0f, 10.0f, 240.0f, 150.0f, ceControl);
         pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
         for (const uint32_t uiColor : {0xFFC04040u, 0xFF40C040u, 0xFF4040C0u})
         {
             new CGUIGeometryObject(pkPages, 0.0f, 0.0f, 240.0f, 150.0f, uiColor,
                                    CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
         }
         Swipe(pkPages, 200, 60, 100);
         EXPECT_EQ(1u, pkPages->GetCurrentIndex());
         return pkPages;
     }},
    {"page container of panels, swiped to its second page",
     [](CGUICompositeObject* pkParent)
     {
         // Three pages 240 x 180 side by side, each a colour with a box at its left and right edge.
         CGUIPageContainer* pkPages =
             new CGUIPageContainer(pkParent, 10.0f, 10.0f, 240.0f, 180.0f, ceControl);
         pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
         const uint32_t auiPages[] = {0xFFC03030u, 0xFF30A040u, 0xFF3040C0u};
         for (unsigned int i = 0; i < 3; ++i)
         {
             CGUICompositeObject* pkPage =
                 new CGUICompositeObject(pkPages, 0.0f, 0.0f, 240.0f, 180.0f, ObjectHandle_t(0));
             new CColourBox(pkPage, 0.0f, 0.0f, 240.0f, 180.0f, auiPages[i]);
             new CColourBox(pkPage, 0.0f, 20.0f, 12.0f, 40.0f, 0xFFF0F0F0u);
             new CColourBox(pkPage, 228.0f, 20.0f, 12.0f, 40.0f, 0xFF101010u);
         }
         Swipe(pkPages, 200, 60, 100);
         EXPECT_EQ(1u, pkPages->GetCurrentIndex());
         return pkPages;
     }},
    {"combo box, closed", [](CGUICompositeObject* pkParent) { return Combo(pkParent); }},
    {"combo box, open",
     [](CGUICompositeObject* pkParent)
     {
         CGUIComboBox* pkCombo = Combo(pkParent);
         pkCombo->Open();
         return pkCombo;
     }},
    {"combo box, opened by a click on its arrow",
     [](CGUICompositeObject* pkParent)
     {
         CGUIComboBox* pkCombo = Combo(pkParent);
         const CGUIRect kArrow = pkCombo->GetHeader()->GetButton()->GetCurrentScreenRect();
         Click((kArrow.m_fX1 + kArrow.m_fX2) / 2.0f, (kArrow.m_fY1 + kArrow.m_fY2) / 2.0f);
         EXPECT_TRUE(pkCombo->IsOpen());
         return pkCombo;
     }},
    {"combo box, force visible, opened by a click on its arrow",
     [](CGUICompositeObject* pkParent)
     {
         CGUIComboBox* pkCombo = Combo(pkParent);
         pkCombo->SetForceVisible(true);
         const CGUIRect kArrow = pkCombo->GetHeader()->GetButton()->GetCurrentScreenRect();
         Click((kArrow.m_fX1 + kArrow.m_fX2) / 2.0f, (kArrow.m_fY1 + kArrow.m_fY2) / 2.0f);
         EXPECT_TRUE(pkCombo->IsOpen());
         return pkCombo;
     }},
    {"primitive button",
     [](CGUICompositeObject* pkParent)
     {
         CGUIPrimitiveButton* pkButton = new CGUIPrimitiveButton(
             pkParent, 10.0f, 10.0f, TextResource_t(0), NSmartPtr::SharedPtr<CGUICommand>(),
             ObjectHandle_t(71), ObjectHandle_t(72), ObjectHandle_t(73), ObjectHandle_t(74),
             ObjectHandle_t(75), ceControl);
         pkButton->SetWidth(120.0f);
         pkButton->SetHeight(60.0f);
         for (unsigned int i = 0; i < 5; ++i)
         {
             new CGUIGeometryObject(pkButton, 10.0f * i, 5.0f * i, 60.0f, 30.0f, 0xFF202020u + 0x300000u * i,
                                    CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(71 + i));
         }
         pkButton->SetButtonState();
         return pkButton;
     }},
    {"keyboard, second page",
     [](CGUICompositeObject* pkParent)
     {
         CGUIKeyboard* pkKeys =
             new CGUIKeyboard(pkParent, 10.0f, 10.0f, 260.0f, 200.0f, ObjectHandle_t(0), ceControl);
         // Pages as a layout makes them, each with a key of its own, the first one shown.
         for (unsigned int i = 0; i < CGUIKeyboard::cuiPageCount; ++i)
         {
             CGUICompositeObject* pkPage =
                 new CGUICompositeObject(pkKeys, 0.0f, 0.0f, 260.0f, 200.0f, CGUIKeyboard::ms_aePageIDs[i]);
             new CGUIGeometryObject(pkPage, 20.0f + 40.0f * i, 20.0f, 30.0f, 30.0f, 0xFFE0E0E0u,
                                    CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
             pkPage->SetInvisible(i != 0);
         }
         // What a page key does: show its page, hide its own.
         CGUISetObjectStateCmd(CGUIKeyboard::ms_aePageIDs[2], false, false, false, false, false).Do();
         CGUISetObjectStateCmd(CGUIKeyboard::ms_aePageIDs[3], false, false, true, false, false).Do();
         return pkKeys;
     }},
};

class HiddenAndShownSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, cuiLayer, cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
        CGUIComponentManager::GetInstance().SetFntWrap(new BoxFntWrap());
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasEventHandler())
        {
            rkRegistry.GetEventHandler().SetPressedObject(nullptr, true);
            rkRegistry.GetEventHandler().SetHighlightedObject(nullptr);
        }
        delete m_pkRoot;
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        vorbtest::DeleteScreen();
    }

    std::vector<unsigned int> Redraw() { return RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight); }
    // A redraw pass of what the changes made invalid, as the main loop makes it.
    std::vector<unsigned int> RedrawInvalidated()
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    // A root with a backdrop and, for a group or a layer container, the holder; the control's parent.
    CGUICompositeObject* Holder(Way_t eWay)
    {
        delete m_pkRoot;
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        new CColourBox(m_pkRoot, 0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                       0xFF336699u);
        if (eWay == GROUP)
        {
            return new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, static_cast<float>(cuiWidth),
                                           static_cast<float>(cuiHeight), ceGroup);
        }
        if (eWay == LAYER)
        {
            CGUILayerContainer* pkLayer = new CGUILayerContainer(
                m_pkRoot, 0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight), ceGroup);
            pkLayer->SetLayerID(cuiLayer);
            EXPECT_TRUE(pkLayer->IsRegistered());
            // The backdrop again, so that the layer alone shows what the main one did.
            new CColourBox(pkLayer, 0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                           0xFF336699u);
            return pkLayer;
        }
        return m_pkRoot;
    }

    // Hides and shows the control the way named, checking each picture; a control that must draw is
    // also checked as the main loop redraws it, only where the changes made the screen invalid.
    void HideAndShow(Way_t eWay, const Build_t& rkBuild, const std::string& kName, bool bMustDraw)
    {
        CGUICompositeObject* pkParent = Holder(eWay);
        const std::vector<unsigned int> kEmpty = Redraw();
        CGUIObject* pkControl = rkBuild(pkParent);
        ASSERT_NE(nullptr, pkControl);
        const std::vector<unsigned int> kBefore = Redraw();
        const std::string kShown = Visibility(*pkControl);
        if (bMustDraw)
        {
            ASSERT_NE(kEmpty, kBefore) << kName << " draws nothing";
        }
        CGUISetObjectStateCmd kToggle(eWay == ITSELF ? pkControl->GetObjectID() : ceGroup, true, false, true,
                                      false, false);
        kToggle.Do();
        if (bMustDraw)
        {
            EXPECT_EQ(Differing(kEmpty, RedrawInvalidated()), "")
                << kName << " hidden through " << apcWays[eWay] << ", what it made invalid redrawn";
        }
        EXPECT_EQ(Differing(kEmpty, Redraw()), "") << kName << " hidden through " << apcWays[eWay];
        kToggle.Do();
        if (bMustDraw)
        {
            EXPECT_EQ(Differing(kBefore, RedrawInvalidated()), "")
                << kName << " shown again through " << apcWays[eWay] << ", what it made invalid redrawn";
        }
        EXPECT_EQ(Differing(kBefore, Redraw()), "") << kName << " shown again through " << apcWays[eWay];
        EXPECT_EQ(kShown, Visibility(*pkControl)) << kName << " shown again through " << apcWays[eWay];
    }

    // The tree below the object, "v" for each one that shows and "-" for each one that does not (itself
    // or an ancestor hidden); a part that shows may draw nothing for the moment, but the next event finds it.
    static std::string Visibility(const CGUIObject& rkObject, bool bAncestorHidden = false)
    {
        const bool bHidden = bAncestorHidden || rkObject.IsInvisible();
        std::string kResult = bHidden ? "-" : "v";
        const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(&rkObject);
        if (pkComposite != nullptr && pkComposite->GetNumberOfChildren() > 0)
        {
            kResult += "(";
            for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            {
                kResult += Visibility(*pkComposite->GetChild(i), bHidden);
            }
            kResult += ")";
        }
        return kResult;
    }

    // The first differing pixel and how many differ; empty when none does.
    static std::string Differing(const std::vector<unsigned int>& rkWanted,
                                 const std::vector<unsigned int>& rkSeen)
    {
        if (rkWanted.size() != rkSeen.size())
        {
            return "sizes differ";
        }
        size_t uiCount = 0;
        size_t uiFirst = 0;
        for (size_t i = rkWanted.size(); i-- > 0;)
        {
            if (rkWanted[i] != rkSeen[i])
            {
                ++uiCount;
                uiFirst = i;
            }
        }
        if (uiCount == 0)
        {
            return "";
        }
        return std::to_string(uiCount) + " pixels, the first at (" + std::to_string(uiFirst % cuiWidth) +
               ", " + std::to_string(uiFirst / cuiWidth) + ")";
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
};
} // namespace

TEST_F(HiddenAndShownSDL2Test, ControlsThatKeepPartsHiddenComeBackAsTheyWere)
{
    for (const Case_t& rkCase : akCases)
    {
        for (const Way_t eWay : {ITSELF, GROUP, LAYER})
        {
            HideAndShow(eWay, rkCase.m_kBuild, rkCase.m_pcName, true);
        }
    }
}

TEST_F(HiddenAndShownSDL2Test, EveryControlAsMadeComesBackAsItWas)
{
    CGUIStandardFactory kFactory;
    for (const int iID : everycontrol::RangeIDs())
    {
        const Build_t kBuild = [&kFactory, iID](CGUICompositeObject* pkParent) -> CGUIObject*
        {
            CGUIObject* pkControl = everycontrol::MakeControl(kFactory, iID);
            if (pkControl == nullptr)
            {
                return nullptr;
            }
            pkControl->SetRelXPos(10.0f);
            pkControl->SetRelYPos(10.0f);
            pkControl->SetWidth(160.0f);
            pkControl->SetHeight(120.0f);
            pkControl->SetObjectID(ceControl);
            pkParent->AddObject(pkControl);
            return pkControl;
        };
        if (std::unique_ptr<CGUIObject>(everycontrol::MakeControl(kFactory, iID)) == nullptr)
        {
            continue;
        }
        for (const Way_t eWay : {ITSELF, GROUP, LAYER})
        {
            HideAndShow(eWay, kBuild, "class " + std::to_string(iID), false);
        }
    }
}

// An open combo box hidden and shown by a key (or anything else that is no press on the screen)
// comes back open; a click on another control closes it before that control hides it, so it comes
// back closed, as any press outside an open list closes it.
TEST_F(HiddenAndShownSDL2Test, OpenComboBoxComesBackOpenUnlessAClickElsewhereClosedIt)
{
    for (const Way_t eWay : {ITSELF, GROUP, LAYER})
    {
        for (const bool bByClick : {false, true})
        {
            SCOPED_TRACE(std::string(apcWays[eWay]) + (bByClick ? ", by a click" : ", by a key"));
            CGUICompositeObject* pkParent = Holder(eWay);
            const ObjectHandle_t eTarget = eWay == ITSELF ? ceControl : ceGroup;
            const NSmartPtr::SharedPtr<CGUICommand> spToggle(
                new CGUISetObjectStateCmd(eTarget, true, false, true, false, false));
            // A button outside the combo box's group turns it over, clicked or through its hotkey F7.
            CGUIHotkeysBehaviour* pkKeys = new CGUIHotkeysBehaviour(false);
            pkKeys->AddHotKeyMap(GUIKEY_F7, 0, false, ObjectHandle_t(90), false,
                                 NSmartPtr::SharedPtr<CGUICommand>(), true);
            m_pkRoot->SetBehaviour(pkKeys);
            new CGUIBaseButton(m_pkRoot, 200.0f, 200.0f, 70.0f, 30.0f, Zt_String("Flip"), spToggle,
                               ObjectHandle_t(90));
            CGUIComboBox* pkCombo = Combo(pkParent);
            const CGUIRect kArrow = pkCombo->GetHeader()->GetButton()->GetCurrentScreenRect();
            Click((kArrow.m_fX1 + kArrow.m_fX2) / 2.0f, (kArrow.m_fY1 + kArrow.m_fY2) / 2.0f);
            ASSERT_TRUE(pkCombo->IsOpen());
            const auto Flip = [bByClick]
            {
                if (bByClick)
                {
                    Click(235.0f, 215.0f);
                }
                else
                {
                    PressKey(GUIKEY_F7);
                }
                // The command, then what it queued.
                CGUIComponentManager::GetInstance().GetCommandHandler().Process();
                CGUIComponentManager::GetInstance().GetCommandHandler().Process();
            };
            Flip();
            EXPECT_TRUE(pkCombo->IsInvisible() || pkParent->IsInvisible());
            Flip();
            EXPECT_FALSE(pkCombo->IsInvisible() || pkParent->IsInvisible());
            EXPECT_EQ(!bByClick, pkCombo->IsOpen());
            // Open again, it answers as before: Escape, or a press outside it, closes it.
            if (!bByClick)
            {
                if (eWay == ITSELF)
                {
                    PressKey(GUIKEY_ESCAPE);
                }
                else
                {
                    Click(270.0f, 120.0f);
                }
                EXPECT_FALSE(pkCombo->IsOpen());
            }
        }
    }
}

#include "wrappers/sdl2/GestureScreenSDL2.h"

#include "controls/buttons/CGUICheckBox.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUILayouter.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionBase.h"

#include <string>
#include <vector>

namespace
{
const uint32_t cuiButton = 0xFF3070C0u;
const uint32_t cuiMark = 0x123456u;
const ImageResource_t ceGround = ImageResource_t(-61);
const uint32_t cuiGround = 0xFF203040u;

// Keeps a box just below a section, as a list stacks them.
class CBoxBelow : public CGUILayouter
{
public:
    CBoxBelow(CGUIObject* pkPage, const CGUIObject& rkSection, CGUIObject& rkBox)
        : CGUILayouter(pkPage), m_rkSection(rkSection), m_rkBox(rkBox)
    {
    }
    bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t /*eEdges*/) override
    {
        m_rkBox.SetRelYPos(m_rkSection.GetRelYPos() + m_rkSection.GetHeight());
    }

private:
    const CGUIObject& m_rkSection;
    CGUIObject& m_rkBox;
};

// Pages of bare window with a button each, as a page's description makes them, under a root that takes
// the focus when no control has it, as the program's does: what the window shows
// is put there only where something changed, which marks written into the window's surface tell.
class PresentedAreasSDL2Test : public GestureScreenSDL2Test
{
protected:
    // A page at (fX, fY), fWidth x fHeight, with a button 100 x 50 at (40, 40) in it.
    CGUICompositeObject* AddPage(float fX, float fY, float fWidth, float fHeight)
    {
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(m_pkRoot, fX, fY, fWidth, fHeight, ObjectHandle_t(0));
        pkPage->SetFocussable(false);
        m_pkButton = new CColourBox(pkPage, 40, 40, 100, 50, cuiButton);
        return pkPage;
    }

    void DrawAll()
    {
        // As the program's root takes the focus when no control has it.
        m_pkRoot->SetFocussable(true);
        m_pkRoot->InvalidateArea();
        m_pkRoot->RunOnce();
    }

    // Marks in the window's surface, outside every button.
    void Mark()
    {
        SDL_Surface* pkWindow = SDL_GetWindowSurface(static_cast<SDL_Window*>(m_pkEnv->GetWindowHandle()));
        ASSERT_NE(nullptr, pkWindow);
        for (const SDL_Point& rkAt : Marks())
        {
            SDL_Rect kMark = {rkAt.x, rkAt.y, 2, 2};
            ASSERT_EQ(0, SDL_FillRect(pkWindow, &kMark, SDL_MapRGB(pkWindow->format, 0x12, 0x34, 0x56)));
        }
    }

    // The marks that a present covered since Mark().
    std::vector<std::string> CoveredMarks()
    {
        std::vector<std::string> kCovered;
        const std::vector<unsigned int> kShown = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
        for (const SDL_Point& rkAt : Marks())
        {
            if ((kShown[rkAt.y * cuiWidth + rkAt.x] & 0xFFFFFFu) != cuiMark)
            {
                kCovered.push_back(std::to_string(rkAt.x) + ", " + std::to_string(rkAt.y));
            }
        }
        return kCovered;
    }

    static std::vector<SDL_Point> Marks() { return {{2, 2}, {200, 20}, {300, 250}, {20, 150}, {150, 100}}; }

    // The button of the page added last.
    CGUIObject* m_pkButton = nullptr;
};
} // namespace

// The pointer that leaves a button for bare window puts only the button on the screen again, over a
// page that covers the window and over one that does not, where it leaves the page as well.
TEST_F(PresentedAreasSDL2Test, APointerCrossingPresentsOnlyTheControlsItLeavesAndEnters)
{
    struct Case_t
    {
        const char* m_pcName;
        float m_fPageWidth;
        float m_fPageHeight;
        int m_iToX;
        int m_iToY;
    };
    const Case_t akCases[] = {
        {"page over the window, to bare page", 400.0f, 300.0f, 250, 200},
        {"smaller page, to bare page", 200.0f, 140.0f, 170, 120},
        {"smaller page, to the window outside it", 200.0f, 140.0f, 250, 200},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CGUICompositeObject* pkPage = AddPage(0.0f, 0.0f, rkCase.m_fPageWidth, rkCase.m_fPageHeight);
        DrawAll();
        MoveTo(60, 60);
        Wait(100);
        Mark();
        MoveTo(rkCase.m_iToX, rkCase.m_iToY);
        Wait(100);
        MoveTo(60, 60);
        Wait(100);
        EXPECT_EQ(std::vector<std::string>(), CoveredMarks());
        const std::vector<int>& rkLast = m_pkEnv->GetLastPresented();
        ASSERT_EQ(4u, rkLast.size());
        EXPECT_GE(rkLast[0], 40);
        EXPECT_GE(rkLast[1], 40);
        EXPECT_LE(rkLast[0] + rkLast[2], 140);
        EXPECT_LE(rkLast[1] + rkLast[3], 90);
        MoveTo(0, 0);
        delete pkPage;
    }
}

// A press, a long press or a drag on the page's ground, which looks the same in every state, puts
// nothing on the screen, where a press on the button puts the button alone there.
TEST_F(PresentedAreasSDL2Test, PressingTheGroundPresentsNothing)
{
    LoadDiscPicture(ceGround, 16, false);
    for (const char* pcGround : {"bare page", "geometry ground", "picture ground"})
    {
        SCOPED_TRACE(pcGround);
        CGUICompositeObject* pkPage = AddPage(0.0f, 0.0f, 400.0f, 300.0f);
        CGUIObject* pkGround = nullptr;
        if (std::string(pcGround) == "geometry ground")
        {
            pkGround =
                new CGUIGeometryObject(pkPage, 0.0f, 0.0f, 400.0f, 300.0f, 0xFF203040u,
                                       CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
        }
        else if (std::string(pcGround) == "picture ground")
        {
            pkGround = new CGUIImage(pkPage, 0.0f, 0.0f, 400.0f, 300.0f, ceGround, true, ObjectHandle_t(0));
        }
        if (pkGround != nullptr)
        {
            pkPage->SendToBack(pkGround);
        }
        DrawAll();
        MoveTo(250, 200);
        Wait(100);
        Mark();
        Click(250, 200);
        Click(250, 200, 1500);
        Drag(250, 200, 300, 250);
        Wait(100);
        EXPECT_EQ(std::vector<std::string>(), CoveredMarks());
        Press(60, 60);
        EXPECT_EQ((std::vector<int>{40, 40, 100, 50}), m_pkEnv->GetLastPresented());
        Release(60, 60);
        MoveTo(0, 0);
        delete pkPage;
    }
}

// A section that collapses and expands again over a ground puts on the screen itself and the box below
// it that its page's layout moves, at their old and new places, and nothing else of the page.
TEST_F(PresentedAreasSDL2Test, AnExpandingSectionPresentsOnlyWhatItsChangeMoves)
{
    CGUICompositeObject* pkPage = AddPage(0.0f, 0.0f, 400.0f, 300.0f);
    pkPage->SendToBack(new CGUIGeometryObject(pkPage, 0.0f, 0.0f, 400.0f, 300.0f, cuiGround,
                                              CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                                              ObjectHandle_t(0)));
    CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(pkPage, 220.0f, 20.0f, 150.0f, 140.0f,
                                                                   Zt_String("Section"), ObjectHandle_t(0));
    pkSection->SetAnimated(false);
    CColourBox* pkBox = new CColourBox(pkPage, 220.0f, 160.0f, 150.0f, 30.0f, cuiButton);
    pkPage->SetLayouter(new CBoxBelow(pkPage, *pkSection, *pkBox));
    DrawAll();
    const CGUIRect kHeadline = pkSection->GetExpandButton()->GetCurrentScreenRect();
    const int iX = static_cast<int>((kHeadline.m_fX1 + kHeadline.m_fX2) / 2.0f);
    const int iY = static_cast<int>((kHeadline.m_fY1 + kHeadline.m_fY2) / 2.0f);
    for (bool bExpanded : {false, true})
    {
        SCOPED_TRACE(bExpanded ? "expanded" : "collapsed");
        MoveTo(iX, iY);
        Wait(100);
        Mark();
        Click(iX, iY);
        Wait(100);
        ASSERT_EQ(bExpanded, pkSection->IsExpanded());
        EXPECT_EQ(std::vector<std::string>(), CoveredMarks());
        // The box shows where the layout put it, and the ground where it was.
        const std::vector<unsigned int> kShown = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
        const int iBoxY = static_cast<int>(pkBox->GetCurrentScreenRect().m_fY1);
        EXPECT_EQ(bExpanded ? 160 : static_cast<int>(kHeadline.m_fY2), iBoxY);
        EXPECT_EQ(cuiButton & 0xFFFFFFu, kShown[(iBoxY + 15) * cuiWidth + 300] & 0xFFFFFFu);
        const int iOldY = bExpanded ? static_cast<int>(kHeadline.m_fY2) + 15 : 175;
        EXPECT_EQ(cuiGround & 0xFFFFFFu, kShown[iOldY * cuiWidth + 300] & 0xFFFFFFu);
    }
    MoveTo(0, 0);
    pkPage->SetLayouter(nullptr);
    delete pkPage;
}

// Once a page change that a click started has ended and nothing moves, nothing is put on the screen
// again, whether the pointer rests on bare window or on the new page's button.
TEST_F(PresentedAreasSDL2Test, AFinishedPageChangePresentsNothingMore)
{
    for (int iType : {0, 4, 8})
    {
        for (int iRestX : {250, 60})
        {
            SCOPED_TRACE("type " + std::to_string(iType) + ", pointer at " + std::to_string(iRestX));
            CGUICompositeObject* pkOld = AddPage(0.0f, 0.0f, 400.0f, 300.0f);
            CGUIObject* pkClicked = m_pkButton;
            CGUICompositeObject* pkNew = AddPage(0.0f, 0.0f, 400.0f, 300.0f);
            pkNew->SetInvisible(true);
            DrawAll();
            // The change starts as a button's command starts it, at the click's end.
            Click(60, 60);
            // A button's behaviour takes the focus at the click; the change hides it with its page.
            ASSERT_TRUE(pkClicked->RequestFocus());
            MoveTo(iRestX, 60);
            CGUITransitionBase* pkChange =
                CGUITransitionCmd::CreateTransition(iType, 200, CGUIEasing::EASING_LINEAR);
            ASSERT_TRUE(pkChange->StartTransition(pkOld, pkNew, false));
            for (unsigned int uiTime = 0;
                 CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0 && uiTime < 10000;
                 uiTime += cuiTick)
            {
                Wait(cuiTick);
            }
            // The pass that ended the change presented its last frame.
            ASSERT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
            Mark();
            Wait(2000);
            EXPECT_EQ(std::vector<std::string>(), CoveredMarks());
            MoveTo(0, 0);
            delete pkOld;
            delete pkNew;
        }
    }
}

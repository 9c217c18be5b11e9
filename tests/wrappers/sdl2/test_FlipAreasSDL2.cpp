#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/containers/CGUILayerContainer.h"
#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIEventHandler.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionRotation.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 320;
const unsigned int cuiHeight = 200;
const unsigned int cuiLayer = 3;
const uint32_t cuiGround = 0xFF336699u;

// A page change between two pages over a ground, drawn frame by frame as the main loop draws what the
// changes made invalid, beside a redraw of the whole window at the same point of the change.
class FlipAreasSDL2Test : public ::testing::Test
{
protected:
    void TearDown() override { CloseWindow(); }

    // The page, the transitions' list, the resources and the window of a case, gone.
    void CloseWindow()
    {
        CGUITransitionBase::FinishAll();
        delete m_pkRoot;
        m_pkRoot = nullptr;
        CGUITransitionBase::ms_kUsedTransObjList.RemoveAll();
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasEventHandler())
        {
            rkRegistry.GetEventHandler().SetDisableEventHandling(false);
        }
        rkRegistry.DeleteResourceManager();
        vorbtest::DeleteScreen();
    }

    static CGfxWrap& Gfx() { return CGUIComponentManager::GetInstance().GetGfxWrap(); }

    // A page of its colour with a bar of another in it, so that a wrong turn shows.
    static CGUICompositeObject* Page(CGUICompositeObject* pkHolder, const CGUIRect& kAt, uint32_t uiColor,
                                     uint32_t uiBar)
    {
        const float fWidth = kAt.m_fX2 - kAt.m_fX1;
        const float fHeight = kAt.m_fY2 - kAt.m_fY1;
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(pkHolder, kAt.m_fX1, kAt.m_fY1, fWidth, fHeight, ObjectHandle_t(0));
        new CColourBox(pkPage, 0.0f, 0.0f, fWidth, fHeight, uiColor);
        new CColourBox(pkPage, fWidth / 8.0f, fHeight / 5.0f, fWidth / 3.0f, fHeight / 2.0f, uiBar);
        return pkPage;
    }

    // A window over a ground with two pages at kAt, the new one hidden, drawn; null when none opened.
    CGfxEnvSDL2* OpenWithPages(const CGUIRect& kAt, CGUIObject*& rpkOld, CGUIObject*& rpkNew)
    {
        CGfxEnvSDL2* pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
        if (pkEnv == nullptr)
        {
            return nullptr;
        }
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        new CColourBox(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, cuiGround);
        rpkOld = Page(m_pkRoot, kAt, 0xFFC04020u, 0xFF20C040u);
        rpkNew = Page(m_pkRoot, kAt, 0xFF4020C0u, 0xFFE0E020u);
        rpkNew->SetInvisible(true);
        RedrawWindow(*pkEnv, cuiWidth, cuiHeight);
        return pkEnv;
    }

    // What each frame of a change of uiFrames frames shows, and the areas it presented, from the one the
    // start draws to the last; the new page is handed over as the page change command hands it, shown and
    // drawn over the old one.
    void Play(CGfxEnvSDL2& rkEnv, int iType, CGUIObject* pkOld, CGUIObject* pkNew, unsigned int uiFrames,
              std::vector<std::vector<unsigned int>>& rkShown, std::vector<std::vector<int>>& rkPresented)
    {
        pkNew->SetInvisible(false);
        m_pkRoot->DrawOnTopOf(pkNew, pkOld);
        CGUITransitionBase* pkChange =
            CGUITransitionCmd::CreateTransition(iType, uiFrames * 16, CGUIEasing::EASING_LINEAR);
        ASSERT_NE(nullptr, pkChange);
        ASSERT_TRUE(pkChange->StartTransition(pkOld, pkNew, false));
        Gfx().RedrawGUI();
        for (unsigned int uiFrame = 0;; ++uiFrame)
        {
            rkShown.push_back(ReadScreen(rkEnv, cuiWidth, cuiHeight));
            rkPresented.push_back(rkEnv.GetLastPresented());
            if (CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() == 0)
            {
                return;
            }
            ASSERT_LT(uiFrame, 2 * uiFrames);
            pkChange->DoAnimate(1.0f);
            Gfx().RedrawGUI();
        }
    }

    // The box around the pixels that are not the ground's, an invalid rectangle for none.
    static CGUIRect Drawn(const std::vector<unsigned int>& kShown)
    {
        CGUIRect kBox;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                if ((kShown[uiY * cuiWidth + uiX] & 0xFFFFFFu) != (cuiGround & 0xFFFFFFu))
                {
                    const float fX = static_cast<float>(uiX);
                    const float fY = static_cast<float>(uiY);
                    kBox.Union(CGUIRect(fX, fY, fX + 1.0f, fY + 1.0f));
                }
            }
        }
        return kBox;
    }

    CGUI* m_pkRoot = nullptr;
};
} // namespace

// Between the first frame and the last, a frame of a flip presents only the box around the turning page
// at the frame before and at this one, the frame that swaps the pages too, and the window then shows what a
// redraw of the whole window shows: over the window, on a smaller page, in a layer.
TEST_F(FlipAreasSDL2Test, AFlipFramePresentsOnlyWhereTheTurningPageWasAndIs)
{
    struct Case_t
    {
        const char* m_pcName;
        CGUIRect m_kPage;
        bool m_bLayer;
    };
    const Case_t akCases[] = {
        {"page over the window", CGUIRect(0.0f, 0.0f, cuiWidth, cuiHeight), false},
        {"smaller page", CGUIRect(50.0f, 30.0f, 250.0f, 170.0f), false},
        {"page in a display layer", CGUIRect(0.0f, 0.0f, cuiWidth, cuiHeight), true},
    };
    // The drawn pixels lie up to a pixel inside the projected corners, which the fill's area keeps two
    // pixels of margin around and rounds out to whole pixels.
    const float fMargin = 4.0f;
    const unsigned int cuiFrames = 24;
    for (int iType = 8; iType <= 11; ++iType)
    {
        for (const Case_t& rkCase : akCases)
        {
            SCOPED_TRACE(std::string(rkCase.m_pcName) + ", type " + std::to_string(iType));
            CGfxEnvSDL2* pkEnv =
                OpenPixelWindow(cuiWidth, cuiHeight, rkCase.m_bLayer ? cuiLayer : 0, cuiWidth, cuiHeight);
            ASSERT_NE(nullptr, pkEnv);
            m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                                ObjectHandle_t(0));
            new CColourBox(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, cuiGround);
            CGUICompositeObject* pkHolder = m_pkRoot;
            if (rkCase.m_bLayer)
            {
                CGUILayerContainer* pkContainer =
                    new CGUILayerContainer(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(0));
                pkContainer->SetLayerID(cuiLayer);
                new CColourBox(pkContainer, 0.0f, 0.0f, cuiWidth, cuiHeight, cuiGround);
                pkHolder = pkContainer;
            }
            CGUIObject* pkOld = Page(pkHolder, rkCase.m_kPage, 0xFFC04020u, 0xFF20C040u);
            CGUIObject* pkNew = Page(pkHolder, rkCase.m_kPage, 0xFF4020C0u, 0xFFE0E020u);
            pkNew->SetInvisible(true);
            RedrawWindow(*pkEnv, cuiWidth, cuiHeight);

            CGUITransitionBase* pkChange = CGUITransitionCmd::CreateTransition(
                iType, static_cast<unsigned int>(cuiFrames) * 16, CGUIEasing::EASING_LINEAR);
            CGUITransitionRotation* pkFlip = dynamic_cast<CGUITransitionRotation*>(pkChange);
            ASSERT_NE(nullptr, pkFlip);
            ASSERT_TRUE(pkFlip->StartTransition(pkOld, pkNew, false));
            Gfx().RedrawGUI();
            CGUIRect kLast = Drawn(ReadScreen(*pkEnv, cuiWidth, cuiHeight));
            for (unsigned int uiFrame = 1; uiFrame < cuiFrames; ++uiFrame)
            {
                SCOPED_TRACE("frame " + std::to_string(uiFrame));
                pkFlip->DoAnimate(1.0f);
                Gfx().RedrawGUI();
                const std::vector<int> kPresented = pkEnv->GetLastPresented();
                const std::vector<unsigned int> kShown = ReadScreen(*pkEnv, cuiWidth, cuiHeight);
                const std::vector<unsigned int> kWhole = RedrawWindow(*pkEnv, cuiWidth, cuiHeight);
                EXPECT_EQ(0, Differing(kShown, kWhole));
                const CGUIRect kNow = Drawn(kWhole);
                CGUIRect kAllowed = kNow;
                kAllowed.Union(kLast);
                kLast = kNow;
                ASSERT_TRUE(kAllowed.m_bValid);
                for (size_t i = 0; i + 3 < kPresented.size(); i += 4)
                {
                    EXPECT_GE(static_cast<float>(kPresented[i]), kAllowed.m_fX1 - fMargin);
                    EXPECT_GE(static_cast<float>(kPresented[i + 1]), kAllowed.m_fY1 - fMargin);
                    EXPECT_LE(static_cast<float>(kPresented[i] + kPresented[i + 2]),
                              kAllowed.m_fX2 + fMargin);
                    EXPECT_LE(static_cast<float>(kPresented[i + 1] + kPresented[i + 3]),
                              kAllowed.m_fY2 + fMargin);
                }
            }
            CloseWindow();
        }
    }
}

// The last frame of a change presents no more than the frame before it presented and the pixels that the
// last frame changes: a page that left the window leaves a strip, not the whole window, to present. The
// window then shows what a redraw of the whole window shows, over the window and on a smaller page.
TEST_F(FlipAreasSDL2Test, TheLastFrameOfAChangePresentsOnlyWhatChanged)
{
    const CGUIRect akPages[] = {CGUIRect(0.0f, 0.0f, cuiWidth, cuiHeight),
                                CGUIRect(50.0f, 30.0f, 250.0f, 170.0f)};
    // The dissolve puts both pages back in place and draws them anew at its end, whatever its last frame
    // drew.
    for (int iType = 0; iType <= 22; ++iType)
    {
        if (iType == 12)
        {
            continue;
        }
        for (const CGUIRect& rkPage : akPages)
        {
            SCOPED_TRACE("type " + std::to_string(iType) + ", page " + std::to_string(rkPage.m_fX1));
            CGUIObject* pkOld = nullptr;
            CGUIObject* pkNew = nullptr;
            CGfxEnvSDL2* pkEnv = OpenWithPages(rkPage, pkOld, pkNew);
            ASSERT_NE(nullptr, pkEnv);
            std::vector<std::vector<unsigned int>> kShown;
            std::vector<std::vector<int>> kPresented;
            Play(*pkEnv, iType, pkOld, pkNew, 24, kShown, kPresented);
            ASSERT_GE(kShown.size(), 2u);
            const std::vector<unsigned int>& rkBefore = kShown[kShown.size() - 2];
            const std::vector<unsigned int>& rkLast = kShown.back();
            // What the frame before presented, and the box of what the last frame changed.
            CGUIRect kAllowed;
            const std::vector<int>& rkPresentedBefore = kPresented[kPresented.size() - 2];
            for (size_t i = 0; i + 3 < rkPresentedBefore.size(); i += 4)
            {
                kAllowed.Union(CGUIRect(rkPresentedBefore[i], rkPresentedBefore[i + 1],
                                        rkPresentedBefore[i] + rkPresentedBefore[i + 2],
                                        rkPresentedBefore[i + 1] + rkPresentedBefore[i + 3]));
            }
            for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
            {
                for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
                {
                    if (rkLast[uiY * cuiWidth + uiX] != rkBefore[uiY * cuiWidth + uiX])
                    {
                        kAllowed.Union(CGUIRect(uiX, uiY, uiX + 1.0f, uiY + 1.0f));
                    }
                }
            }
            const std::vector<int>& rkPresentedLast = kPresented.back();
            ASSERT_FALSE(rkPresentedLast.empty());
            for (size_t i = 0; i + 3 < rkPresentedLast.size(); i += 4)
            {
                EXPECT_TRUE(kAllowed.m_bValid);
                EXPECT_GE(static_cast<float>(rkPresentedLast[i]), kAllowed.m_fX1);
                EXPECT_GE(static_cast<float>(rkPresentedLast[i + 1]), kAllowed.m_fY1);
                EXPECT_LE(static_cast<float>(rkPresentedLast[i] + rkPresentedLast[i + 2]), kAllowed.m_fX2);
                EXPECT_LE(static_cast<float>(rkPresentedLast[i + 1] + rkPresentedLast[i + 3]),
                          kAllowed.m_fY2);
            }
            EXPECT_EQ(0, Differing(rkLast, RedrawWindow(*pkEnv, cuiWidth, cuiHeight)));
            CloseWindow();
        }
    }
}

// The first change of a window shows, frame by frame, what the same change shows later, pixel for pixel:
// over the window, with the pictures made after the first frame, and on a smaller page, which makes its own.
TEST_F(FlipAreasSDL2Test, TheFirstChangeShowsWhatTheLaterOnesShow)
{
    const CGUIRect akPages[] = {CGUIRect(0.0f, 0.0f, cuiWidth, cuiHeight),
                                CGUIRect(50.0f, 30.0f, 250.0f, 170.0f)};
    for (int iType : {0, 1, 2, 3, 8, 9, 10, 11})
    {
        for (const CGUIRect& rkPage : akPages)
        {
            SCOPED_TRACE("type " + std::to_string(iType) + ", page " + std::to_string(rkPage.m_fX1));
            CGUIObject* apkPages[2] = {nullptr, nullptr};
            CGfxEnvSDL2* pkEnv = OpenWithPages(rkPage, apkPages[0], apkPages[1]);
            ASSERT_NE(nullptr, pkEnv);
            const CGfxWrapVorb& rkWrap = static_cast<const CGfxWrapVorb&>(Gfx());
            for (int i = 0; i < 1000 && rkWrap.IsPreparingSpareTextures(); ++i)
            {
                SDL_Delay(5);
            }
            ASSERT_FALSE(rkWrap.IsPreparingSpareTextures());
            // The first change there, back, and there again.
            std::vector<std::vector<unsigned int>> akShown[3];
            std::vector<std::vector<int>> kPresented;
            for (std::vector<std::vector<unsigned int>>& rkShown : akShown)
            {
                Play(*pkEnv, iType, apkPages[0], apkPages[1], 12, rkShown, kPresented);
                std::swap(apkPages[0], apkPages[1]);
            }
            ASSERT_EQ(akShown[0].size(), akShown[2].size());
            for (size_t i = 0; i < akShown[0].size(); ++i)
            {
                EXPECT_EQ(0, Differing(akShown[0][i], akShown[2][i])) << "frame " << i;
            }
            CloseWindow();
        }
    }
}

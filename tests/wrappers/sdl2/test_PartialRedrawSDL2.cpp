#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/containers/CGUILayerContainer.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"

namespace
{
const unsigned int cuiWidth = 160;
const unsigned int cuiHeight = 100;
const unsigned int cuiLayer = 5;

// The window after partial redraws shows each pixel as one redraw of the whole window does.
void ExpectSameWindow(const std::vector<unsigned int>& kPartial, const std::vector<unsigned int>& kFull)
{
    ASSERT_EQ(kFull.size(), kPartial.size());
    unsigned int uiDiffering = 0;
    for (size_t i = 0; i < kFull.size(); ++i)
    {
        if (kFull[i] != kPartial[i] && uiDiffering++ < 3)
        {
            ADD_FAILURE() << "at " << i % cuiWidth << ", " << i / cuiWidth << ": " << std::hex << kPartial[i]
                          << " after the partial redraws, " << kFull[i] << " redrawn whole";
        }
    }
    EXPECT_EQ(0u, uiDiffering);
}

// A page over a window-sized display layer: a blue ground, a layer container with a translucent
// green ground and a red square, a yellow square on the main layer that moves over the
// container's edge, and a magenta one that stays on the main layer.
class PartialRedrawSDL2Test : public ::testing::Test
{
protected:
    void Open(CGUICommonEnums::ImageType_t eFormat)
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, {{cuiLayer, cuiWidth, cuiHeight, eFormat}});
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        new CColourBox(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF2040C0u);
        CGUILayerContainer* pkBox =
            new CGUILayerContainer(m_pkRoot, 40.0f, 20.0f, 80.0f, 60.0f, ObjectHandle_t(2));
        pkBox->SetLayerID(cuiLayer);
        ASSERT_TRUE(pkBox->IsRegistered());
        new CColourBox(pkBox, 0, 0, 80, 60, 0x8000FF00u);
        m_pkInLayer = new CColourBox(pkBox, 4, 4, 10, 8, 0xFFFF0000u);
        m_pkOverEdge = new CColourBox(m_pkRoot, 20, 30, 12, 10, 0xC0FFFF00u);
        m_pkOnMain = new CColourBox(m_pkRoot, 130, 5, 6, 6, 0xFFFF00FFu);
    }

    void TearDown() override
    {
        delete m_pkRoot;
        vorbtest::DeleteScreen();
    }

    // Moves an object by (fDX, fDY) and draws its old and new place, in one pass.
    void Move(CGUIObject* pkObject, float fDX, float fDY)
    {
        pkObject->InvalidateArea();
        pkObject->SetRelXPos(pkObject->GetRelXPos() + fDX);
        pkObject->SetRelYPos(pkObject->GetRelYPos() + fDY);
        CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    CGUIObject* m_pkInLayer = nullptr;
    CGUIObject* m_pkOverEdge = nullptr;
    CGUIObject* m_pkOnMain = nullptr;
};
} // namespace

// After small moves, each drawn on its own, and a change of the layer's alpha, the window shows what one
// redraw of the whole page shows, in every colour format of the layer and with the layer merged
// translucent too.
TEST_F(PartialRedrawSDL2Test, PartialRedrawsShowWhatAFullRedrawShows)
{
    struct Case_t
    {
        const char* m_pcName;
        CGUICommonEnums::ImageType_t m_eFormat;
        unsigned char m_ucAlpha;
    };
    const Case_t akCases[] = {
        {"ARGB32", CGUICommonEnums::IMAGETYPE_ARGB32, 255},
        {"ARGB32 at alpha 160", CGUICommonEnums::IMAGETYPE_ARGB32, 160},
        {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, 255},
        {"RGBX32 at alpha 160", CGUICommonEnums::IMAGETYPE_RGBX32, 160},
        {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, 255},
        {"RGB24", CGUICommonEnums::IMAGETYPE_RGB24, 255},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        Open(rkCase.m_eFormat);
        ASSERT_FALSE(HasFatalFailure());
        if (rkCase.m_ucAlpha != 255)
        {
            ASSERT_TRUE(m_pkEnv->SetLayerAlpha(cuiLayer, rkCase.m_ucAlpha));
        }
        RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight);
        for (int iStep = 0; iStep < 6; ++iStep)
        {
            Move(m_pkInLayer, 7.0f, 3.0f);
            Move(m_pkOverEdge, 5.5f, 2.0f);
            Move(m_pkOnMain, -3.0f, 1.0f);
        }
        // The layer's alpha changed alone: the pass draws and merges where the layer shows.
        ASSERT_TRUE(m_pkEnv->SetLayerAlpha(cuiLayer, 90));
        CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
        const std::vector<unsigned int> kPartial = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
        const std::vector<unsigned int> kFull = RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight);
        ExpectSameWindow(kPartial, kFull);
        delete m_pkRoot;
        m_pkRoot = nullptr;
        vorbtest::DeleteScreen();
    }
}

// A pass puts on the screen the rectangle it drew, and the window keeps the rest as it was.
TEST_F(PartialRedrawSDL2Test, APassPresentsOnlyWhatItDrew)
{
    Open(CGUICommonEnums::IMAGETYPE_ARGB32);
    ASSERT_FALSE(HasFatalFailure());
    RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight);
    // A mark in the window far from the move: a present of the whole frame would cover it.
    SDL_Surface* pkWindow = SDL_GetWindowSurface(static_cast<SDL_Window*>(m_pkEnv->GetWindowHandle()));
    ASSERT_NE(nullptr, pkWindow);
    ASSERT_EQ(static_cast<int>(cuiWidth), pkWindow->w);
    SDL_Rect kMark = {2, 90, 4, 4};
    ASSERT_EQ(0, SDL_FillRect(pkWindow, &kMark, SDL_MapRGB(pkWindow->format, 0x12, 0x34, 0x56)));

    Move(m_pkOnMain, -3.0f, 0.0f);
    // Old and new place in one rectangle: (127, 5) to (136, 11).
    EXPECT_EQ((std::vector<int>{127, 5, 9, 6}), m_pkEnv->GetLastPresented());
    const std::vector<unsigned int> kShown = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    ASSERT_EQ(cuiWidth * cuiHeight, kShown.size());
    EXPECT_EQ(0x123456u, kShown[91 * cuiWidth + 3] & 0xFFFFFFu);
    EXPECT_EQ(0xFF00FFu, kShown[7 * cuiWidth + 128] & 0xFFFFFFu);
    EXPECT_EQ(0x2040C0u, kShown[7 * cuiWidth + 135] & 0xFFFFFFu);
}

namespace
{
// One translucent shape with soft edges, drawn by a function of its object's place.
class CSoftShape : public CGUIObject
{
public:
    CSoftShape(CGUICompositeObject* pkParent, const std::function<void(CGfxWrap&, float, float)>& kDraw)
        : CGUIObject(pkParent, 10.0f, 10.0f, 120.0f, 80.0f, ObjectHandle_t(0)), m_kDraw(kDraw)
    {
    }
    bool DoDraw() override
    {
        m_kDraw(CGUIComponentManager::GetInstance().GetGfxWrap(), GetCurrentAbsXPos(), GetCurrentAbsYPos());
        return true;
    }
    std::function<void(CGfxWrap&, float, float)> m_kDraw;
};
} // namespace

// A rectangle redrawn through a soft edge, in a translucent composite, shows each pixel as a redraw of the
// whole window does: the edge's weight and the composite's alpha do not depend on the clip.
TEST_F(PartialRedrawSDL2Test, AClipThroughASoftEdgeDrawsItAsAWholeRedrawDoes)
{
    const struct
    {
        const char* m_pcName;
        std::function<void(CGfxWrap&, float, float)> m_kDraw;
    } akShapes[] = {
        {"filled ellipse", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Ellipse(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, true); }},
        {"filled circle", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Ellipse(fX + 5.0f, fY + 5.0f, fX + 65.0f, fY + 65.0f, true); }},
        {"ellipse outline", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Ellipse(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, false); }},
        {"filled arc", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Arc(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, 10.0f, 250.0f, 0.0f, true); }},
        {"arc", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Arc(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, 10.0f, 250.0f, 0.0f, false); }},
        {"filled ring", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Ring(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, 9.0f, 0.0f, 300.0f, 0.0f, true); }},
        {"ring outline", [](CGfxWrap& rkGfx, float fX, float fY)
         { rkGfx.Ring(fX + 5.0f, fY + 5.0f, fX + 95.0f, fY + 65.0f, 9.0f, 0.0f, 300.0f, 0.0f, false); }},
        {"filled polygon",
         [](CGfxWrap& rkGfx, float fX, float fY)
         {
             const float afPoints[] = {fX + 3.0f, fY + 7.0f, fX + 97.0f, fY + 21.0f, fX + 41.0f, fY + 68.0f};
             rkGfx.Polygon(afPoints, 6, true);
         }},
        {"polygon outline",
         [](CGfxWrap& rkGfx, float fX, float fY)
         {
             const float afPoints[] = {fX + 3.0f, fY + 7.0f, fX + 97.0f, fY + 21.0f, fX + 41.0f, fY + 68.0f};
             rkGfx.Polygon(afPoints, 6, false);
         }},
        {"wide line",
         [](CGfxWrap& rkGfx, float fX, float fY)
         {
             rkGfx.SetLineWidth(5.0f);
             rkGfx.Line(fX + 3.0f, fY + 7.0f, fX + 97.0f, fY + 51.0f);
             rkGfx.SetLineWidth(1.0f);
         }},
    };
    // Rectangles that cut the shapes' edges: a corner, a band, a single column.
    const CGUIRect akClips[] = {CGUIRect(12.0f, 12.0f, 40.0f, 33.0f), CGUIRect(55.0f, 10.0f, 75.0f, 90.0f),
                                CGUIRect(101.0f, 20.0f, 102.0f, 80.0f),
                                CGUIRect(30.0f, 60.0f, 110.0f, 85.0f)};
    for (const auto& rkShape : akShapes)
    {
        for (const unsigned char ucAlpha : {255, 160})
        {
            SCOPED_TRACE(std::string(rkShape.m_pcName) + " in alpha " + std::to_string(ucAlpha));
            m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
            ASSERT_NE(nullptr, m_pkEnv);
            m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                                ObjectHandle_t(0));
            new CColourBox(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF2040C0u);
            CGUICompositeObject* pkHolder =
                new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(0));
            pkHolder->SetAlpha(ucAlpha);
            new CSoftShape(pkHolder,
                           [&rkShape](CGfxWrap& rkGfx, float fX, float fY)
                           {
                               rkGfx.SetForegroundColor(0xB0F0D020u);
                               rkShape.m_kDraw(rkGfx, fX, fY);
                           });
            const std::vector<unsigned int> kFull = RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight);
            CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
            for (const CGUIRect& rkClip : akClips)
            {
                rkGfx.InvalidateRect(rkClip);
                rkGfx.RedrawGUI();
            }
            const std::vector<unsigned int> kPartial = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
            ExpectSameWindow(kPartial, kFull);
            delete m_pkRoot;
            m_pkRoot = nullptr;
            vorbtest::DeleteScreen();
        }
    }
}

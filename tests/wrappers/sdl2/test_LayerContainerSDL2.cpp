#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/containers/CGUILayerContainer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "resources/CGUIResourceManager.h"
#include "support/StreamTestSupport.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 120;
const unsigned int cuiHeight = 80;
const unsigned int cuiLayer = 5;
const unsigned int cuiRed = 0xFFFF0000u;
const unsigned int cuiBlue = 0xFF0000FFu;

// The SDL2 window with a second display layer 60 x 40; a layer container at
// (50, 30) draws into it, and the wrapper merges it onto the screen.
class LayerContainerSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, cuiLayer, 60, 40);
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
    }

    void TearDown() override
    {
        delete m_pkRoot;
        Registry().DeleteResourceManager();
        vorbtest::DeleteScreen();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // One redraw pass of the whole screen, read back from the window.
    std::vector<unsigned int> Redraw() { return RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight); }
    static unsigned int At(const std::vector<unsigned int>& kPixels, unsigned int uiX, unsigned int uiY)
    {
        return kPixels.size() == cuiWidth * cuiHeight ? kPixels[uiY * cuiWidth + uiX] : 0u;
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
};
} // namespace

TEST_F(LayerContainerSDL2Test, ContentAppearsAtTheLayersPlaceAfterTheMerge)
{
    // A blue main-layer backdrop, then the layer container with a red square
    // at (10, 5) inside it.
    new CGUIGeometryObject(m_pkRoot, 0, 0, 120, 80, cuiBlue, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(1));
    CGUILayerContainer* pkBox =
        new CGUILayerContainer(m_pkRoot, 50.0f, 30.0f, 40.0f, 30.0f, ObjectHandle_t(2));
    pkBox->SetLayerID(cuiLayer);
    ASSERT_TRUE(pkBox->IsRegistered());
    new CGUIGeometryObject(pkBox, 0, 0, 40, 30, 0xFF00FF00u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(3));
    new CGUIGeometryObject(pkBox, 10, 5, 8, 6, cuiRed, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(4));

    // A sibling drawn after the container lands on the main layer again.
    new CGUIGeometryObject(m_pkRoot, 100, 10, 15, 15, cuiRed, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(5));
    const std::vector<unsigned int> kPixels = Redraw();
    EXPECT_EQ(cuiRed, At(kPixels, 107, 17));
    // The layer followed its owner and shows its 40 x 30 window there.
    int iX = 0;
    int iY = 0;
    ASSERT_TRUE(m_pkEnv->GetLayerPosition(cuiLayer, iX, iY));
    EXPECT_EQ(50, iX);
    EXPECT_EQ(30, iY);
    // Inner pixels of the shapes (their edges are blended).
    EXPECT_EQ(cuiRed, At(kPixels, 63, 38));
    EXPECT_EQ(cuiRed, At(kPixels, 66, 39));
    EXPECT_EQ(0xFF00FF00u, At(kPixels, 55, 45));
    EXPECT_EQ(0xFF00FF00u, At(kPixels, 88, 45));
    // Outside the container the main layer shows.
    EXPECT_EQ(cuiBlue, At(kPixels, 49, 45));
    EXPECT_EQ(cuiBlue, At(kPixels, 90, 45));
    EXPECT_EQ(cuiBlue, At(kPixels, 63, 60));
    // Drawing went back to the main layer afterwards.
    EXPECT_EQ(0u, m_pkEnv->GetActiveLayerID());

    // A snapshot of the tree (what a screenshot writes) holds the container's
    // content in place, and the sibling drawn after it.
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    const unsigned int uiPlane =
        rkGfx.CreateBitmapPlane(*m_pkRoot, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
    ASSERT_NE(0u, uiPlane);
    m_pkRoot->RenderToBitmap(uiPlane, 0.0f, 0.0f);
    EXPECT_EQ(0u, m_pkEnv->GetActiveLayerID());
    CGUIBitmapPlane* pkPlane = rkGfx.GetBitmapPlane(uiPlane);
    Zt_TArray<unsigned char>* pkData = rkGfx.GetBitmapPlaneData(uiPlane);
    ASSERT_NE(nullptr, pkData);
    ASSERT_EQ(4u, pkPlane->GetBytesPerPixel());
    ASSERT_GE(pkData->GetQuantity(), cuiWidth * cuiHeight * 4);
    const auto PlanePixel = [&](unsigned int uiX, unsigned int uiY)
    {
        const unsigned int uiRow = pkPlane->IsRowsBottomUp() ? cuiHeight - 1 - uiY : uiY;
        uint32_t uiPixel = 0;
        std::memcpy(&uiPixel, &(*pkData)[(uiRow * cuiWidth + uiX) * 4], 4);
        return uiPixel & 0xFFFFFFu;
    };
    EXPECT_EQ(cuiRed & 0xFFFFFFu, PlanePixel(63, 38));
    EXPECT_EQ(0x00FF00u, PlanePixel(55, 45));
    EXPECT_EQ(cuiRed & 0xFFFFFFu, PlanePixel(107, 17));
    EXPECT_EQ(cuiBlue & 0xFFFFFFu, PlanePixel(49, 45));
    delete pkData;
    rkGfx.DeleteBitmapPlane(uiPlane);

    // The square lives in the layer alone: a transparent layer leaves the backdrop.
    ASSERT_TRUE(m_pkEnv->SetLayerAlpha(cuiLayer, 0));
    const std::vector<unsigned int> kHidden = Redraw();
    EXPECT_EQ(cuiBlue, At(kHidden, 63, 38));
    EXPECT_EQ(cuiBlue, At(kHidden, 55, 45));
}

// The layer keeps its pixels between frames: where the content draws nothing, the
// layer is emptied before the content draws, and shows black, not the frame before it
// (nor memory that was never drawn).
TEST_F(LayerContainerSDL2Test, WhatTheContentLeavesUncoveredIsEmptiedEveryTime)
{
    const struct
    {
        const char* pcWhat;
        std::function<void(CGUICompositeObject*)> kContent;
    } akCases[] = {
        {"a picture smaller than the container",
         [](CGUICompositeObject* pkBox)
         {
             new CGUIGeometryObject(pkBox, 0, 0, 10, 8, cuiBlue, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                                    true, ObjectHandle_t(4));
         }},
        {"an image whose ID is not in the list", [](CGUICompositeObject* pkBox)
         { new CGUIImage(pkBox, 0, 0, 40, 30, ImageResource_t(5), true, ObjectHandle_t(4)); }},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CGUILayerContainer* pkBox =
            new CGUILayerContainer(m_pkRoot, 50.0f, 30.0f, 40.0f, 30.0f, ObjectHandle_t(2));
        pkBox->SetLayerID(cuiLayer);
        // A first frame fills the whole layer window in red.
        CGUIObject* pkFull = new CGUIGeometryObject(
            pkBox, 0, 0, 40, 30, cuiRed, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(3));
        ASSERT_EQ(cuiRed, At(Redraw(), 70, 45));
        delete pkFull;
        rkCase.kContent(pkBox);
        // Drawn twice, as a page is: once after the change, once more later.
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            const std::vector<unsigned int> kPixels = Redraw();
            int iNotEmpty = 0;
            for (unsigned int y = 31; y < 59; ++y)
            {
                for (unsigned int x = 61; x < 89; ++x)
                {
                    iNotEmpty += At(kPixels, x, y) != 0xFF000000u ? 1 : 0;
                }
            }
            EXPECT_EQ(0, iNotEmpty) << "frame " << iFrame;
        }
        delete pkBox;
    }
}

// Drawn for a part of the screen only, a clipping container empties that part of its layer
// alone: the rest keeps the content drawn before.
TEST_F(LayerContainerSDL2Test, APartialRedrawEmptiesOnlyThePartItDraws)
{
    CGUILayerContainer* pkBox =
        new CGUILayerContainer(m_pkRoot, 50.0f, 30.0f, 40.0f, 30.0f, ObjectHandle_t(2));
    pkBox->SetLayerID(cuiLayer);
    pkBox->SetApplyClipping(true);
    new CGUIGeometryObject(pkBox, 0, 0, 40, 30, cuiRed, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(3));
    ASSERT_EQ(cuiRed, At(Redraw(), 70, 45));
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.InvalidateRect(CGUIRect(52.0f, 32.0f, 60.0f, 40.0f));
    rkGfx.RedrawGUI();
    const std::vector<unsigned int> kPixels = ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    EXPECT_EQ(cuiRed, At(kPixels, 55, 35));
    EXPECT_EQ(cuiRed, At(kPixels, 70, 45));
    EXPECT_EQ(cuiRed, At(kPixels, 85, 55));
}

namespace
{
const unsigned int cuiGreen = 0xFF00FF00u;
const unsigned int cuiYellow = 0xFFFFFF00u;

// Layers 5 (the size of the outer container below) and 6 (the size of the inner), merged in
// this order.
class NestedLayersSDL2Test : public LayerContainerSDL2Test
{
protected:
    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, {{cuiLayer, 70, 50}, {cuiLayer + 1, 20, 20}});
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
    }
};
} // namespace

// A page on a layer shows a fragment with a layer container of its own. Whatever layer the inner
// one names, its content shows at its place, and the neighbouring fragment, inside the outer
// container and beside it, keeps its pixels. The same layer twice is refused to the inner
// container, with one line naming both.
TEST_F(NestedLayersSDL2Test, ALayerContainerInsideOneDrawsItsContentAtItsPlaceAndNothingOverItsNeighbours)
{
    const struct
    {
        const char* pcWhat;
        unsigned int uiInner;
        std::vector<std::string> kErrors;
    } akCases[] = {
        {"the same layer",
         cuiLayer,
         {"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 5 (object ID 2 holds "
          "it; object ID 3 is refused)\n"}},
        {"a layer of its own", cuiLayer + 1, {}},
        {"a layer not configured", cuiLayer + 2, {}},
        {"the main layer", 0, {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CGUIObject* pkBackdrop = new CColourBox(m_pkRoot, 0, 0, 120, 80, cuiBlue);
        CGUILayerContainer* pkOuter =
            new CGUILayerContainer(m_pkRoot, 10.0f, 10.0f, 70.0f, 50.0f, ObjectHandle_t(2));
        new CColourBox(pkOuter, 0, 0, 70, 50, cuiGreen);
        CGUICompositeObject* pkFragment =
            new CGUICompositeObject(pkOuter, 30.0f, 25.0f, 20.0f, 20.0f, ObjectHandle_t(0));
        CGUILayerContainer* pkInner =
            new CGUILayerContainer(pkFragment, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(3));
        new CColourBox(pkInner, 5, 5, 10, 10, cuiRed);
        CGUICompositeObject* pkNeighbour =
            new CGUICompositeObject(pkOuter, 52.0f, 25.0f, 15.0f, 20.0f, ObjectHandle_t(0));
        new CColourBox(pkNeighbour, 0, 0, 15, 20, cuiYellow);
        CGUIObject* pkBeside = new CColourBox(m_pkRoot, 85, 10, 30, 60, cuiYellow);
        // As a page is read: the fragment inside first.
        pkInner->SetLayerID(rkCase.uiInner);
        pkOuter->SetLayerID(cuiLayer);

        streamtest::CLogCapture kLog;
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            const std::vector<unsigned int> kPixels = Redraw();
            EXPECT_EQ(cuiRed, At(kPixels, 50, 45)) << "frame " << iFrame;
            EXPECT_EQ(cuiYellow, At(kPixels, 70, 45)) << "frame " << iFrame;
            EXPECT_EQ(cuiYellow, At(kPixels, 100, 50)) << "frame " << iFrame;
            EXPECT_EQ(cuiGreen, At(kPixels, 20, 50)) << "frame " << iFrame;
            EXPECT_EQ(cuiGreen, At(kPixels, 45, 15)) << "frame " << iFrame;
            EXPECT_EQ(cuiBlue, At(kPixels, 8, 8)) << "frame " << iFrame;
            EXPECT_EQ(cuiBlue, At(kPixels, 50, 70)) << "frame " << iFrame;
        }
        EXPECT_EQ(pkOuter, m_pkEnv->GetObjectForLayerID(cuiLayer));
        EXPECT_EQ(rkCase.kErrors, kLog.With("ERROR: "));
        delete pkBeside;
        delete pkOuter;
        delete pkBackdrop;
    }
}

namespace
{
// Layer 5 in a colour format that the window makes no screen of.
class UnmadeLayerSDL2Test : public LayerContainerSDL2Test
{
protected:
    void SetUp() override
    {
        streamtest::CLogCapture kLog;
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, {{cuiLayer, 60, 40, CGUICommonEnums::IMAGETYPE_A8}});
        ASSERT_NE(nullptr, m_pkEnv);
        ASSERT_EQ(
            std::vector<std::string>{
                "ERROR: CGfxWrapVorb::CreateScreen: Could not create screen of layer 5.\n"},
            kLog.With("ERROR: "));
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
    }
};
} // namespace

// A layer container whose layer has no screen draws its content in place, into the layer it is in,
// as one refused its layer does: moved to the layer's origin, it would land over the window's top
// left, where a page has its title. Its user content has no layer and shows the placeholder.
TEST_F(UnmadeLayerSDL2Test, ALayerContainerDrawsItsContentInPlaceAndNothingAtTheTopLeft)
{
    new CColourBox(m_pkRoot, 0, 0, 120, 80, cuiBlue);
    new CColourBox(m_pkRoot, 0, 0, 40, 30, cuiYellow);
    CGUILayerContainer* pkBox =
        new CGUILayerContainer(m_pkRoot, 50.0f, 30.0f, 40.0f, 30.0f, ObjectHandle_t(2));
    pkBox->SetLayerID(cuiLayer);
    EXPECT_FALSE(pkBox->IsRegistered());
    new CColourBox(pkBox, 10, 5, 20, 15, cuiRed);
    for (bool bUserContent : {false, true})
    {
        SCOPED_TRACE(bUserContent ? "user content" : "content of its own");
        pkBox->SetUserContent(bUserContent);
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            const std::vector<unsigned int> kPixels = Redraw();
            EXPECT_EQ(cuiRed, At(kPixels, 65, 40)) << "frame " << iFrame;
            EXPECT_EQ(cuiRed, At(kPixels, 78, 48)) << "frame " << iFrame;
            EXPECT_EQ(bUserContent ? 0xFF888888u : cuiBlue, At(kPixels, 85, 35)) << "frame " << iFrame;
            EXPECT_EQ(cuiYellow, At(kPixels, 5, 5)) << "frame " << iFrame;
            EXPECT_EQ(cuiYellow, At(kPixels, 25, 15)) << "frame " << iFrame;
            EXPECT_EQ(cuiYellow, At(kPixels, 38, 28)) << "frame " << iFrame;
            EXPECT_EQ(cuiBlue, At(kPixels, 45, 35)) << "frame " << iFrame;
        }
        EXPECT_EQ(0u, m_pkEnv->GetActiveLayerID());
    }
}

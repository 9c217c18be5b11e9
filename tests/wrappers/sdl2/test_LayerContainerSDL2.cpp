#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/buttons/CGUIBaseRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/display/CGUIShape.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "resources/CGUIResourceManager.h"
#include "support/StreamTestSupport.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/PixelScreenSDL2.h"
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
// layer is emptied before the content draws, and shows what lies under it, not the frame
// before it (nor memory that was never drawn).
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
    const unsigned int uiUnder = 0xFF405060u;
    new CColourBox(m_pkRoot, 0, 0, cuiWidth, cuiHeight, uiUnder);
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
                    iNotEmpty += At(kPixels, x, y) != uiUnder ? 1 : 0;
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

namespace
{
const unsigned int cuiPageWidth = 200;
const unsigned int cuiPageHeight = 120;
const unsigned int cuiBackdrop = 0xFF3050A0u;

// A window of 200 x 120 with layer 5 as large, in the format the test asks for. The same content
// is drawn in a layer container at (23, 17) and in a plain composite at the same place, on a
// backdrop whose colour the window shows where nothing else is drawn.
class LayerPageSDL2Test : public ::testing::Test
{
protected:
    void TearDown() override { Close(); }

    // Layers 5 on, as many as asked for.
    void Open(CGUICommonEnums::ImageType_t eFormat, unsigned int uiLayers = 1)
    {
        Open(std::vector<CGUICommonEnums::ImageType_t>(uiLayers, eFormat));
    }
    // Layers 5 on, one in each format.
    void Open(const std::vector<CGUICommonEnums::ImageType_t>& kFormats)
    {
        Close();
        std::vector<PixelLayer_t> kLayers;
        for (unsigned int ui = 0; ui < kFormats.size(); ++ui)
        {
            kLayers.push_back({cuiLayer + ui, cuiPageWidth, cuiPageHeight, kFormats[ui]});
        }
        m_pkEnv = OpenPixelWindow(cuiPageWidth, cuiPageHeight, kLayers);
        ASSERT_NE(nullptr, m_pkEnv);
        StartFreeTypeFonts({"DejaVuSans.ttf"}, 0xFF202020u);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiPageWidth), static_cast<float>(cuiPageHeight),
                            ObjectHandle_t(0));
        new CColourBox(m_pkRoot, 0, 0, cuiPageWidth, cuiPageHeight, cuiBackdrop);
    }
    void Close()
    {
        delete m_pkRoot;
        m_pkRoot = nullptr;
        if (m_pkEnv != nullptr)
        {
            CGUIComponentManager::GetInstance().DeleteFntWrap();
            CGUIComponentManager::GetInstance().DeleteResourceManager();
            vorbtest::DeleteScreen();
            m_pkEnv = nullptr;
        }
    }

    // A layer container on the layer (cut to its parents or shown whole), or a plain composite at the
    // same place.
    static CGUICompositeObject* Box(CGUICompositeObject* pkParent, float fX, float fY, float fWidth,
                                    float fHeight, bool bLayer, unsigned int uiLayer,
                                    bool bApplyClipping = false)
    {
        if (!bLayer)
        {
            return new CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0));
        }
        CGUILayerContainer* pkBox =
            new CGUILayerContainer(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0));
        pkBox->SetLayerID(uiLayer);
        pkBox->SetApplyClipping(bApplyClipping);
        EXPECT_TRUE(pkBox->IsRegistered());
        return pkBox;
    }
    // The holder of the content, on layer 5.
    CGUICompositeObject* Holder(bool bLayer, float fWidth = 170.0f, float fHeight = 96.0f)
    {
        return Box(m_pkRoot, 23.0f, 17.0f, fWidth, fHeight, bLayer, cuiLayer);
    }

    std::vector<unsigned int> Redraw() { return RedrawWindow(*m_pkEnv, cuiPageWidth, cuiPageHeight); }

    // A box, a translucent disc and a line, on nothing.
    static void Content(CGUICompositeObject* pkHolder)
    {
        new CColourBox(pkHolder, 10, 10, 40, 30, 0xFFC02020u);
        new CGUIGeometryObject(pkHolder, 60.0f, 20.0f, 50.0f, 40.0f, 0x8020C040u,
                               CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f, true, ObjectHandle_t(0));
        new CGUIGeometryObject(pkHolder, 20.0f, 50.0f, 120.0f, 30.0f, 0xFFF0E020u,
                               CGUIGeometryObject::SHAPE_DIAGONAL_DOWN, 3.0f, false, ObjectHandle_t(0));
    }

    // The whole screen drawn, then parts of it again, over the disc's translucent middle and across
    // its edge; what the screen shows after each and after it was covered, and the picture of the page.
    std::vector<std::vector<unsigned int>> Frames()
    {
        std::vector<std::vector<unsigned int>> kFrames{Redraw(), Redraw()};
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        for (int iPass = 0; iPass < 3; ++iPass)
        {
            rkGfx.InvalidateRect(CGUIRect(95.0f, 45.0f, 120.0f, 70.0f));
            rkGfx.RedrawGUI();
            kFrames.push_back(ReadScreen(*m_pkEnv, cuiPageWidth, cuiPageHeight));
        }
        m_pkEnv->PresentAgain(SDL_GetTicks());
        kFrames.push_back(ReadScreen(*m_pkEnv, cuiPageWidth, cuiPageHeight));
        kFrames.push_back(Picture());
        return kFrames;
    }

    // What a screenshot holds: the tree drawn into a picture, as opaque RGB.
    std::vector<unsigned int> Picture()
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const unsigned int uiPlane = rkGfx.CreateBitmapPlane(*m_pkRoot, static_cast<float>(cuiPageWidth),
                                                             static_cast<float>(cuiPageHeight));
        std::vector<unsigned int> kPixels;
        m_pkRoot->RenderToBitmap(uiPlane, 0.0f, 0.0f);
        CGUIBitmapPlane* pkPlane = rkGfx.GetBitmapPlane(uiPlane);
        std::unique_ptr<Zt_TArray<unsigned char>> pkData(rkGfx.GetBitmapPlaneData(uiPlane));
        if (pkData == nullptr || pkPlane->GetBytesPerPixel() != 4 ||
            pkData->GetQuantity() < cuiPageWidth * cuiPageHeight * 4)
        {
            ADD_FAILURE() << "no picture";
            return kPixels;
        }
        for (unsigned int uiY = 0; uiY < cuiPageHeight; ++uiY)
        {
            const unsigned int uiRow = pkPlane->IsRowsBottomUp() ? cuiPageHeight - 1 - uiY : uiY;
            for (unsigned int uiX = 0; uiX < cuiPageWidth; ++uiX)
            {
                uint32_t uiPixel = 0;
                std::memcpy(&uiPixel, &(*pkData)[(uiRow * cuiPageWidth + uiX) * 4], 4);
                kPixels.push_back(uiPixel | 0xFF000000u);
            }
        }
        rkGfx.DeleteBitmapPlane(uiPlane);
        return kPixels;
    }

    // The pixels that differ by more than the tolerance in a channel, and where the first lies.
    static std::string Differing(const std::vector<unsigned int>& kOne,
                                 const std::vector<unsigned int>& kOther, unsigned int uiTolerance = 0)
    {
        int iCount = 0;
        std::string kFirst;
        for (size_t i = 0; i < kOne.size() && i < kOther.size(); ++i)
        {
            if (!ColorNear(kOne[i], kOther[i], uiTolerance) && iCount++ == 0)
            {
                char acFirst[80];
                std::snprintf(acFirst, sizeof(acFirst), ", first at (%u, %u): 0x%08X for 0x%08X",
                              static_cast<unsigned int>(i % cuiPageWidth),
                              static_cast<unsigned int>(i / cuiPageWidth), kOne[i], kOther[i]);
                kFirst = acFirst;
            }
        }
        return std::to_string(iCount) + " pixels" + kFirst;
    }

    SoftwareRenderer m_kSoftware;
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
};

// The controls that draw their own faces, and a shape of every primitive the graphics wrapper
// offers, on an opaque ground that fills the holder.
void FacesAndShapes(CGUICompositeObject* pkHolder)
{
    new CColourBox(pkHolder, 0, 0, 170, 96, 0xFFE0E0D0u);
    new CGUIBaseButton(pkHolder, 4.0f, 4.0f, 50.0f, 20.0f, Zt_String("OK"),
                       NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(0));
    new CGUIBaseCheckBox(pkHolder, 60.0f, 4.0f, 20.0f, 20.0f, true, ObjectHandle_t(0));
    CGUIRadioButtonGroup* pkGroup =
        new CGUIRadioButtonGroup(pkHolder, 86.0f, 4.0f, 24.0f, 24.0f, ObjectHandle_t(0));
    new CGUIBaseRadioButton(pkGroup, 0.0f, 0.0f, 20.0f, 20.0f, true, ObjectHandle_t(0));
    CGUIGroupContainer* pkFrame =
        new CGUIGroupContainer(pkHolder, 114.0f, 4.0f, 50.0f, 40.0f, ObjectHandle_t(0));
    pkFrame->SetLabel(Zt_String("Gr"));
    new CGUIBaseInputField(pkHolder, 4.0f, 30.0f, 50.0f, 18.0f, Zt_String("abc"), CGUIEdit::ACCEPT_ALL,
                           ObjectHandle_t(0));
    const CGUIGeometryObject::PrimitiveShape_t aeShapes[] = {
        CGUIGeometryObject::SHAPE_DIAGONAL_DOWN, CGUIGeometryObject::SHAPE_DIAGONAL_UP,
        CGUIGeometryObject::SHAPE_VERTICAL_LINE, CGUIGeometryObject::SHAPE_HORIZONTAL_LINE,
        CGUIGeometryObject::SHAPE_ELLIPSE,       CGUIGeometryObject::SHAPE_RECTANGLE,
        CGUIGeometryObject::SHAPE_ARC,           CGUIGeometryObject::SHAPE_RING};
    float fX = 4.0f;
    for (const CGUIGeometryObject::PrimitiveShape_t eShape : aeShapes)
    {
        new CGUIGeometryObject(pkHolder, fX, 54.0f, 16.0f, 16.0f, 0xFF802040u, eShape, 2.0f, false,
                               ObjectHandle_t(0));
        new CGUIGeometryObject(pkHolder, fX, 74.0f, 16.0f, 16.0f, 0xFF208040u, eShape, 2.0f, true,
                               ObjectHandle_t(0));
        fX += 19.0f;
    }
    CGUIShape* pkShape = new CGUIShape(pkHolder, 60.0f, 30.0f, 40.0f, 20.0f, ObjectHandle_t(0));
    pkShape->SetRelative(true);
    for (const CGUIPoint& rkPoint : {CGUIPoint(0.0f, 0.0f), CGUIPoint(30.0f, 4.0f), CGUIPoint(8.0f, 18.0f)})
    {
        pkShape->AddPoint(rkPoint);
    }
}
} // namespace

namespace
{
const ImageResource_t cePicture = ImageResource_t(-60);
const unsigned int cuiPictureSize = 24;

void LoadPicture()
{
    LoadDiscPicture(cePicture, cuiPictureSize, false);
}

// The picture as the controls draw theirs: upright at its size, stretched over a dial, turned as a needle.
class CPictures : public CGUIObject
{
public:
    CPictures(CGUICompositeObject* pkParent, float fX, float fY)
        : CGUIObject(pkParent, fX, fY, 120.0f, 40.0f, ObjectHandle_t(0))
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const float fX = GetCurrentAbsXPos();
        const float fY = GetCurrentAbsYPos();
        const float fSize = static_cast<float>(cuiPictureSize);
        rkGfx.BlitImgExt(cePicture, fX, fY, fSize, fSize, false, 255);
        rkGfx.BlitImgExt(cePicture, fX + 28.0f, fY, 40.0f, 40.0f, true, 255);
        rkGfx.BlitImgExt(cePicture, 0, 0, cuiPictureSize, cuiPictureSize, fX + 76.0f, fY + 6.0f, fSize, fSize,
                         200, 35.0f, 0.5f, 0.5f);
        return true;
    }
};

// Translucent strokes, as a needle's shadow is drawn: a wide line, a round dot, a polygon's outline and
// the outlines of an ellipse and an arc.
class CTranslucentStrokes : public CGUIObject
{
public:
    CTranslucentStrokes(CGUICompositeObject* pkParent, float fX, float fY)
        : CGUIObject(pkParent, fX, fY, 40.0f, 40.0f, ObjectHandle_t(0))
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const float fX = GetCurrentAbsXPos();
        const float fY = GetCurrentAbsYPos();
        rkGfx.SetForegroundColor(0x90202020u);
        rkGfx.SetLineWidth(3.0f);
        rkGfx.Line(fX + 2.0f, fY + 3.0f, fX + 36.0f, fY + 20.0f);
        rkGfx.SetForegroundColor(0x70C02060u);
        rkGfx.Ellipse(fX + 20.0f, fY + 18.0f, fX + 36.0f, fY + 34.0f, true);
        rkGfx.SetLineWidth(1.0f);
        CGUIPoint akPoints[] = {CGUIPoint(fX + 2.0f, fY + 24.0f), CGUIPoint(fX + 18.0f, fY + 38.0f),
                                CGUIPoint(fX + 4.0f, fY + 38.0f)};
        rkGfx.Polygon(akPoints, 3, false);
        rkGfx.SetForegroundColor(0x8030A0F0u);
        rkGfx.SetLineWidth(2.0f);
        rkGfx.Ellipse(fX + 4.0f, fY + 4.0f, fX + 30.0f, fY + 22.0f, false);
        rkGfx.Arc(CGUIRect(fX + 8.0f, fY + 8.0f, fX + 38.0f, fY + 38.0f), 0.0f, 200.0f, 0.0f, false);
        rkGfx.SetLineWidth(1.0f);
        return true;
    }
};

// The layer formats, how far a pixel of each may lie from the window's, and whether it shows grey.
struct LayerFormat_t
{
    const char* m_pcName;
    CGUICommonEnums::ImageType_t m_eFormat;
    unsigned int m_uiTolerance;
    bool m_bGrey;
};

const LayerFormat_t akLayerFormats[] = {
    {"8-bit grey", CGUICommonEnums::IMAGETYPE_GREY8, 6, true},
    {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, 16, false},
    // A translucent stroke reaches a layer without alpha mixed twice, into a picture and onto the layer: a
    // step more of rounding.
    {"RGB24", CGUICommonEnums::IMAGETYPE_RGB24, 3, false},
    {"ARGB32", CGUICommonEnums::IMAGETYPE_ARGB32, 0, false},
    {"ABGR32", CGUICommonEnums::IMAGETYPE_ABGR32, 0, false},
    {"RGBA32", CGUICommonEnums::IMAGETYPE_RGBA32, 0, false},
    {"BGRA32", CGUICommonEnums::IMAGETYPE_BGRA32, 0, false},
    {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, 3, false},
};

} // namespace

// A page in a layer container shows on the screen as the same page outside one, in every format a layer
// may have, to the format's precision: every shape a control draws itself lands at its place in the layer,
// as pictures (decoded with a mask; upright, stretched, turned), translucent strokes and text do.
TEST_F(LayerPageSDL2Test, APageInALayerContainerLooksAsOutsideOneInEveryFormat)
{
    for (const LayerFormat_t& rkFormat : akLayerFormats)
    {
        SCOPED_TRACE(rkFormat.m_pcName);
        ASSERT_NO_FATAL_FAILURE(Open(rkFormat.m_eFormat));
        ASSERT_NO_FATAL_FAILURE(LoadPicture());
        CGUICompositeObject* pkPlain = Holder(false);
        FacesAndShapes(pkPlain);
        new CPictures(pkPlain, 44.0f, 52.0f);
        new CTranslucentStrokes(pkPlain, 2.0f, 52.0f);
        const std::vector<unsigned int> kOutside = Redraw();
        // Kept, hidden: the texts' font stays loaded.
        pkPlain->SetInvisible(true);
        CGUICompositeObject* pkLayered = Holder(true);
        FacesAndShapes(pkLayered);
        new CPictures(pkLayered, 44.0f, 52.0f);
        new CTranslucentStrokes(pkLayered, 2.0f, 52.0f);
        std::vector<unsigned int> kShown;
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            kShown = Redraw();
            EXPECT_EQ("0 pixels", rkFormat.m_bGrey
                                      ? Differing(AsGrey(kShown), AsGrey(kOutside), rkFormat.m_uiTolerance)
                                      : Differing(kShown, kOutside, rkFormat.m_uiTolerance))
                << "frame " << iFrame;
        }
        // A screenshot shows the page as the window shows it: a grey layer grey, an RGB565 one in its
        // colours.
        EXPECT_EQ("0 pixels", Differing(Picture(), kShown));
    }
}

// Where a layer's content draws nothing, a layer with alpha shows what lies under it, as its alpha
// says; a layer of an opaque format shows black. The screen shows it so in every frame, after a
// redraw of a part of it too, and a picture of the page (a screenshot) shows the same.
TEST_F(LayerPageSDL2Test, WhatALayersContentLeavesUndrawnShowsAsItsFormatSays)
{
    const struct
    {
        const char* pcFormat;
        CGUICommonEnums::ImageType_t eFormat;
        bool bBlack;
    } akCases[] = {
        {"ARGB32", CGUICommonEnums::IMAGETYPE_ARGB32, false},
        {"BGRA32", CGUICommonEnums::IMAGETYPE_BGRA32, false},
        {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, true},
        {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, true},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFormat);
        ASSERT_NO_FATAL_FAILURE(Open(rkCase.eFormat));
        CGUICompositeObject* pkPlain = Holder(false);
        if (rkCase.bBlack)
        {
            new CColourBox(pkPlain, 0, 0, 170, 96, 0xFF000000u);
        }
        Content(pkPlain);
        const std::vector<std::vector<unsigned int>> kExpected = Frames();
        delete pkPlain;
        Content(Holder(true));
        const std::vector<std::vector<unsigned int>> kLayered = Frames();
        // An RGB565 layer holds its colours, and mixes them, in 5 and 6 bits.
        const unsigned int uiTolerance = rkCase.eFormat == CGUICommonEnums::IMAGETYPE_RGB565 ? 16 : 0;
        for (size_t i = 0; i < kExpected.size(); ++i)
        {
            EXPECT_EQ("0 pixels", Differing(kLayered[i], kExpected[i], uiTolerance)) << "frame " << i;
        }
    }
}

// Layer containers three deep, the inner two placed outside the one around them. Cut to their
// parents, they show as plain composites so placed would; shown whole, their content reaches over
// the parents' edges. Either way, what their content leaves undrawn shows the page under them:
// nothing of them is a black box.
TEST_F(LayerPageSDL2Test, LayerContainersNestedThreeDeepOutsideTheirOuterOneShowThePageUnderThem)
{
    const struct
    {
        const char* pcWhere;
        float afMiddle[2];
        float afInner[2];
    } akCases[] = {
        {"beside the outer one", {55.0f, 20.0f}, {5.0f, 5.0f}},
        {"the middle one inside, the inner one outside it", {10.0f, 10.0f}, {30.0f, 25.0f}},
        {"above and left of the outer one", {-20.0f, -12.0f}, {-15.0f, 4.0f}},
    };
    const std::vector<uint32_t> kColours = {cuiBackdrop, 0xFF20A040u, 0xFFF0E020u, 0xFFC02020u};
    ASSERT_NO_FATAL_FAILURE(Open(CGUICommonEnums::IMAGETYPE_ARGB32, 3));
    enum Kind_t
    {
        PLAIN,
        LAYERS_CUT,
        LAYERS_WHOLE
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhere);
        // The page with the three boxes, the outer and the middle one at the alphas.
        const auto Frame =
            [this, &rkCase, &kColours](bool bLayer, bool bCut, unsigned char ucOuter, unsigned char ucMiddle)
        {
            CGUICompositeObject* pkOuter = Holder(bLayer, 50.0f, 30.0f);
            pkOuter->SetAlpha(ucOuter);
            new CColourBox(pkOuter, 0, 0, 50, 30, kColours[1]);
            CGUICompositeObject* pkMiddle = Box(pkOuter, rkCase.afMiddle[0], rkCase.afMiddle[1], 40.0f, 30.0f,
                                                bLayer, cuiLayer + 1, bCut);
            pkMiddle->SetAlpha(ucMiddle);
            new CColourBox(pkMiddle, 2, 2, 8, 8, kColours[2]);
            CGUICompositeObject* pkInner =
                Box(pkMiddle, rkCase.afInner[0], rkCase.afInner[1], 40.0f, 30.0f, bLayer, cuiLayer + 2, bCut);
            new CColourBox(pkInner, 2, 2, 10, 10, kColours[3]);
            std::vector<unsigned int> kFrame = Redraw();
            kFrame = Redraw();
            delete pkOuter;
            return kFrame;
        };
        std::vector<unsigned int> kFrames[3];
        for (Kind_t eKind : {PLAIN, LAYERS_CUT, LAYERS_WHOLE})
        {
            kFrames[eKind] = Frame(eKind != PLAIN, eKind == LAYERS_CUT, 255, 255);
        }
        EXPECT_EQ("0 pixels", Differing(kFrames[LAYERS_CUT], kFrames[PLAIN]));
        int iForeign = 0;
        for (unsigned int uiPixel : kFrames[LAYERS_WHOLE])
        {
            iForeign += std::find(kColours.begin(), kColours.end(), uiPixel) == kColours.end() ? 1 : 0;
        }
        EXPECT_EQ(0, iForeign);
        // Translucent, each layer inside another shows faded once by every alpha around it.
        EXPECT_EQ("0 pixels", Differing(Frame(true, true, 200, 120), Frame(false, true, 200, 120)));
    }
}

// A translucent layer container (its own alpha, or one it takes from its parents) shows its layer as a
// plain composite of that alpha shows the same content, in every format a layer may have: once faded, not
// twice. The screen shows it so in every frame, after a redraw of a part of it too, and a picture of the
// page (a screenshot) shows what the screen shows. A layer without alpha shows its black as translucent as
// its content.
TEST_F(LayerPageSDL2Test, ATranslucentLayerContainerShowsAsAPlainCompositeOfTheSameAlphaInEveryFormat)
{
    // The alpha of the container itself, and one it takes from a translucent parent.
    const struct
    {
        unsigned char ucAlpha;
        bool bOwn;
    } akAlphas[] = {{60, true}, {160, false}};
    // One window with a layer of each format.
    std::vector<CGUICommonEnums::ImageType_t> kFormats;
    for (const LayerFormat_t& rkFormat : akLayerFormats)
    {
        kFormats.push_back(rkFormat.m_eFormat);
    }
    ASSERT_NO_FATAL_FAILURE(Open(kFormats));
    unsigned int uiLayer = cuiLayer;
    for (const LayerFormat_t& rkFormat : akLayerFormats)
    {
        SCOPED_TRACE(rkFormat.m_pcName);
        const bool bBlack = !m_pkEnv->LayerHasAlpha(uiLayer);
        const auto Seen = [&rkFormat](const std::vector<unsigned int>& kPixels)
        { return rkFormat.m_bGrey ? AsGrey(kPixels) : kPixels; };
        for (const auto& rkAlpha : akAlphas)
        {
            SCOPED_TRACE(std::string(rkAlpha.bOwn ? "its own" : "its parent's") + " alpha " +
                         std::to_string(rkAlpha.ucAlpha));
            std::vector<std::vector<unsigned int>> akFrames[2];
            for (const bool bLayer : {false, true})
            {
                CGUICompositeObject* pkParent =
                    new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, static_cast<float>(cuiPageWidth),
                                            static_cast<float>(cuiPageHeight), ObjectHandle_t(0));
                CGUICompositeObject* pkHolder = Box(pkParent, 23.0f, 17.0f, 170.0f, 96.0f, bLayer, uiLayer);
                (rkAlpha.bOwn ? static_cast<CGUIObject*>(pkHolder) : pkParent)->SetAlpha(rkAlpha.ucAlpha);
                if (bBlack && !bLayer)
                {
                    new CColourBox(pkHolder, 0, 0, 170, 96, 0xFF000000u);
                }
                Content(pkHolder);
                akFrames[bLayer] = Frames();
                delete pkParent;
            }
            const std::vector<std::vector<unsigned int>>& rkPlain = akFrames[0];
            const std::vector<std::vector<unsigned int>>& rkLayered = akFrames[1];
            for (size_t i = 0; i + 1 < rkPlain.size(); ++i)
            {
                EXPECT_EQ("0 pixels", Differing(Seen(rkLayered[i]), Seen(rkPlain[i]), rkFormat.m_uiTolerance))
                    << "frame " << i;
            }
            // The program's own picture of the window (a screenshot) shows what the window shows.
            for (size_t i = 0; i + 1 < rkLayered.size(); ++i)
            {
                EXPECT_EQ("0 pixels", Differing(rkLayered[i], rkLayered.back())) << "frame " << i;
            }
        }
        ++uiLayer;
    }
}

namespace
{
// Black and near-black in every form a page draws it: a box, a rectangle, an ellipse and a polygon of shape
// objects, and a text field's background.
void BlackShapes(CGUICompositeObject* pkHolder)
{
    new CColourBox(pkHolder, 4, 4, 60, 30, 0xFF000000u);
    new CColourBox(pkHolder, 70, 4, 30, 30, 0xFF010101u);
    new CGUIGeometryObject(pkHolder, 104.0f, 4.0f, 60.0f, 30.0f, 0xFF000000u,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
    new CGUIGeometryObject(pkHolder, 4.0f, 40.0f, 40.0f, 30.0f, 0xFF000000u,
                           CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f, true, ObjectHandle_t(0));
    CGUIShape* pkShape = new CGUIShape(pkHolder, 50.0f, 40.0f, 40.0f, 30.0f, ObjectHandle_t(0));
    pkShape->SetRelative(true);
    for (const CGUIPoint& rkPoint : {CGUIPoint(0.0f, 0.0f), CGUIPoint(40.0f, 0.0f), CGUIPoint(20.0f, 30.0f)})
    {
        pkShape->AddPoint(rkPoint);
    }
    new CGUIBaseTextField(pkHolder, 96.0f, 40.0f, 70.0f, 50.0f, Zt_String(""), false, 0xFF000000u,
                          ObjectHandle_t(0));
}
} // namespace

// Black at alpha 0 draws nothing, as any colour at alpha 0: in a composite at alpha 0, on the window and in
// a layer container of every format, whose black where nothing is drawn is then as invisible as the
// content. The window shows the page as if the container were not there, in every frame, and so does a
// picture of the page.
TEST_F(LayerPageSDL2Test, BlackAtAlphaZeroDrawsNothingInEveryLayerFormat)
{
    std::vector<CGUICommonEnums::ImageType_t> kFormats;
    for (const LayerFormat_t& rkFormat : akLayerFormats)
    {
        kFormats.push_back(rkFormat.m_eFormat);
    }
    ASSERT_NO_FATAL_FAILURE(Open(kFormats));
    const std::vector<std::vector<unsigned int>> kEmpty = Frames();
    // The window first (no layer), then each format's layer.
    for (size_t uiRow = 0; uiRow <= kFormats.size(); ++uiRow)
    {
        SCOPED_TRACE(uiRow == 0 ? "the window" : akLayerFormats[uiRow - 1].m_pcName);
        CGUICompositeObject* pkHolder = Box(m_pkRoot, 23.0f, 17.0f, 170.0f, 96.0f, uiRow != 0,
                                            cuiLayer + static_cast<unsigned int>(uiRow) - 1);
        pkHolder->SetAlpha(0);
        BlackShapes(pkHolder);
        const std::vector<std::vector<unsigned int>> kShown = Frames();
        for (size_t i = 0; i < kShown.size(); ++i)
        {
            EXPECT_EQ("0 pixels", Differing(kShown[i], kEmpty[i])) << "frame " << i;
        }
        delete pkHolder;
    }
    // Each shape at alpha 0 of its own, in a composite at 255.
    CGUICompositeObject* pkHolder = Holder(false);
    BlackShapes(pkHolder);
    for (unsigned int ui = 0; ui < pkHolder->GetNumberOfChildren(); ++ui)
    {
        pkHolder->GetChild(ui)->SetAlpha(0);
    }
    const std::vector<std::vector<unsigned int>> kShown = Frames();
    for (size_t i = 0; i < kShown.size(); ++i)
    {
        EXPECT_EQ("0 pixels", Differing(kShown[i], kEmpty[i])) << "own alpha 0, frame " << i;
    }
}

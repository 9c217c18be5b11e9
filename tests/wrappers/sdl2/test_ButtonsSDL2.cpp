// Buttons drawn through the real window environment and graphics back end, read back
// from what the renderer shows.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "wrappers/PngFixture.h"
#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIButton.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const CGUICommonEnums::ImageType_t ceARGB32 = 0x4000000;
const unsigned int cuiWidth = 120;
const unsigned int cuiHeight = 80;
const unsigned int cuiImageW = 20;
const unsigned int cuiImageH = 10;

// Opaque, a different colour in every row and column.
unsigned int ImagePixel(unsigned int uiX, unsigned int uiY)
{
    // Each channel stays within a byte, so none carries into the next: (0, 0) gives 40, 200, 0,
    // which is 0xFF28C800, and (19, 9) gives 211, 83, 194, which is 0xFFD353C2. Enlarging the
    // image needs these factors checked again, since green falls by 13 a row.
    return 0xFF000000u | ((40u + uiX * 9u) << 16) | ((200u - uiY * 13u) << 8) | (uiX * 5u + uiY * 11u);
}

std::vector<unsigned char> EncodePng()
{
    return pngfixture::EncodeOpaque(cuiImageW, cuiImageH, ImagePixel);
}

class ButtonsSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window has to be made and registered before the back end is created on it.
        m_pkEnv = new CGfxEnvSDL2(CGfxEnv::SURFACEMODE_SOFTWARE, ceARGB32, cuiWidth, cuiHeight, 0, false);
        ASSERT_TRUE(m_pkEnv->IsCreated());
        Registry().SetGfxEnv(m_pkEnv);
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
    }
    // Resources go first, while the screen still exists, then the screen, then the properties. The
    // renderer hints are reset later still, when the fixture's members are destroyed.
    void TearDown() override
    {
        Registry().DeleteResourceManager();
        vorbtest::DeleteScreen();
        Registry().DeleteProperties();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // Clears the screen to grey, draws the object over it and shows the frame.
    std::vector<unsigned int> Show(CGUIObject& rkObject)
    {
        CGfxWrap& rkGfx = Registry().GetGfxWrap();
        // Invalidated area and clip both cover the whole window, so neither cuts off the clearing
        // or the object.
        rkGfx.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        rkGfx.SetCliprect(rkGfx.GetInvalidatedRect());
        // Full alpha makes the grey replace what was there instead of mixing with it.
        rkGfx.SetDrawingAlpha(255);
        rkGfx.SetForegroundColor(0xFF404040u);
        rkGfx.FilledRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        // Called directly, because the buttons here have no parent that would draw them.
        rkObject.DoDraw();
        // ReadScreen reads the renderer and not the frame buffer, so the frame has to be passed on
        // first.
        rkGfx.Refresh(CGfxWrap::REFRESH_ONLY);
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
};
} // namespace

TEST_F(ButtonsSDL2Test, CentredImageButtonShowsThePngPixelForPixel)
{
    std::vector<unsigned char> kPng = EncodePng();
    ASSERT_FALSE(kPng.empty());
    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("button.png"), static_cast<unsigned int>(kPng.size()),
                                          kPng.data()));
    const ImageResource_t eImage = ImageResource_t(-30);
    Registry().GetResourceManager().RegisterImageResource(Zt_String("button.png"), eImage, false);
    {
        // 60 x 30 at (30, 20): the 20 x 10 image lands at (50, 30).
        CGUIButton kButton(nullptr, 30.0f, 20.0f, 60.0f, 30.0f, Zt_String(), nullptr, ObjectHandle_t(1));
        // One picture for all five states: the result does not depend on which state the button is
        // drawn in.
        kButton.SetImages(eImage, eImage, eImage, eImage, eImage);
        kButton.SetBlitType(CGUIButton::BLIT_CENTERED);
        // Shows that the PNG was found and decoded before its pixels are compared.
        ASSERT_EQ(cuiImageW, Registry().GetGfxWrap().GetImgWidth(eImage));
        const std::vector<unsigned int> kScreen = Show(kButton);
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bInside = uiX >= 50 && uiX < 70 && uiY >= 30 && uiY < 40;
                // The image offset is half the spare room: (60 - 20) / 2 = 20 and (30 - 10) / 2 =
                // 10 from the button's corner. So (50, 30) expects image pixel (0, 0) and (69, 39)
                // expects (19, 9).
                const unsigned int uiExpected = bInside ? ImagePixel(uiX - 50, uiY - 30) : 0xFF404040u;
                ASSERT_EQ(uiExpected, kScreen[uiY * cuiWidth + uiX]) << uiX << ", " << uiY;
            }
        }
    }
    // Taken away after the button's scope has ended, and before kPng, whose bytes were registered,
    // is destroyed.
    rkFiles.RemoveMemoryResource(Zt_String("button.png"));
}

TEST_F(ButtonsSDL2Test, BaseButtonMiddleBandHasTheNormalColour)
{
    // Set before the button is built, so the colour is in place whether it is taken at
    // construction or at drawing.
    Registry().GetProperties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF2080C0u);
    CGUIBaseButton kButton(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, Zt_String(), nullptr, ObjectHandle_t(1));
    const std::vector<unsigned int> kScreen = Show(kButton);
    // The band between the two ends, r = 20: x 30..89, full height.
    for (unsigned int uiY = 20; uiY < 60; ++uiY)
    {
        for (unsigned int uiX = 30; uiX < 90; ++uiX)
        {
            ASSERT_EQ(0xFF2080C0u, kScreen[uiY * cuiWidth + uiX]) << uiX << ", " << uiY;
        }
    }
    // Outside the pill the background stays: the corners of the box and past its ends.
    EXPECT_EQ(0xFF404040u, kScreen[20 * cuiWidth + 10]);
    // Last pixel of the box: 10 + 100 - 1 and 20 + 40 - 1.
    EXPECT_EQ(0xFF404040u, kScreen[59 * cuiWidth + 109]);
    EXPECT_EQ(0xFF404040u, kScreen[40 * cuiWidth + 111]);
    EXPECT_EQ(0xFF404040u, kScreen[19 * cuiWidth + 50]);
    // The ends are filled at their middle (the ellipse blends, rounding a channel by one at most).
    for (unsigned int uiX : {20u, 100u})
    {
        // Row 40 is half way down, and both columns lie 10 px inside their end of the box, well
        // within the rounded parts.
        const unsigned int uiPixel = kScreen[40 * cuiWidth + uiX];
        for (unsigned int uiShift : {0u, 8u, 16u, 24u})
        {
            const int iGot = static_cast<int>((uiPixel >> uiShift) & 0xFFu);
            const int iWant = static_cast<int>((0xFF2080C0u >> uiShift) & 0xFFu);
            EXPECT_NEAR(iWant, iGot, 1) << uiX << " channel " << uiShift;
        }
    }
}

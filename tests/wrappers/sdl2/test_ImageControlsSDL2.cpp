#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "wrappers/PngFixture.h"
#include "controls/images/CGUIImage.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const CGUICommonEnums::ImageType_t ceARGB32 = 0x4000000;
const unsigned int cuiWidth = 64;
const unsigned int cuiHeight = 48;
const ImageResource_t ceFixture = ImageResource_t(-61);
const unsigned int cuiImageWidth = 3;
const unsigned int cuiImageHeight = 2;
const unsigned int cuiBackground = 0xFF000000u;

// Every pixel of the fixture differs from the others and from the background.
unsigned int FixturePixel(unsigned int uiX, unsigned int uiY)
{
    return 0xFF000000u | ((40u + 70u * uiX) << 16) | ((30u + 90u * uiY) << 8) |
           (200u - 50u * uiX - 20u * uiY);
}

std::vector<unsigned char> EncodeFixture()
{
    return pngfixture::EncodeOpaque(cuiImageWidth, cuiImageHeight, FixturePixel);
}

// The SDL2 window with the graphics library's wrapper over it, read back through
// the software renderer after presenting.
class ImageControlsSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, ceARGB32, cuiWidth, cuiHeight,
                                                0, false));
        m_pkEnv = dynamic_cast<CGfxEnvSDL2*>(&Registry().GetGfxEnv());
        ASSERT_NE(nullptr, m_pkEnv);
        ASSERT_TRUE(m_pkEnv->IsCreated());
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        m_pkWrap = &Registry().GetGfxWrap();

        std::vector<unsigned char> kFile = EncodeFixture();
        ASSERT_FALSE(kFile.empty());
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("fixture.png"),
                                              static_cast<unsigned int>(kFile.size()), kFile.data()));
        m_pkWrap->LoadImg(Zt_String("fixture.png"), ceFixture);
        rkFiles.RemoveMemoryResource(Zt_String("fixture.png"));
        ASSERT_EQ(cuiImageWidth, m_pkWrap->GetImgWidth(ceFixture));
        // Held by the test, so that the controls' releases leave it loaded.
        Registry().GetResourceManager().RequestImageResource(ceFixture);
    }

    void TearDown() override
    {
        Registry().DeleteResourceManager();
        vorbtest::DeleteScreen();
        Registry().DeleteResourceFileHandler();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // Clears the screen, draws each control clipped to itself as the redraw pass
    // does, presents the frame and reads the window back.
    std::vector<unsigned int> Show(std::initializer_list<CGUIObject*> kObjects)
    {
        const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        m_pkWrap->SetInvalidatedRect(kScreen.m_fX1, kScreen.m_fY1, kScreen.m_fX2, kScreen.m_fY2);
        m_pkWrap->SetCliprect(kScreen);
        m_pkWrap->SetForegroundColor(cuiBackground);
        m_pkWrap->FilledRect(kScreen);
        for (CGUIObject* pkObject : kObjects)
        {
            m_pkWrap->SetCliprect(pkObject->GetCurrentAbsRect());
            pkObject->DoDraw();
        }
        m_pkWrap->Refresh(CGfxWrap::REFRESH_ONLY);
        m_pkWrap->ResetInvalidatedRect();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    static unsigned int At(const std::vector<unsigned int>& kPixels, unsigned int uiX, unsigned int uiY)
    {
        return kPixels.size() == cuiWidth * cuiHeight ? kPixels[uiY * cuiWidth + uiX] : 0u;
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGfxWrap* m_pkWrap = nullptr;
};
} // namespace

TEST_F(ImageControlsSDL2Test, CentredAndTiledImagesShowTheFilesPixels)
{
    // 9 x 8 at (10, 10): the 3 x 2 image lands at (13, 13).
    CGUIImage kCentred(nullptr, 10.0f, 10.0f, 9.0f, 8.0f, ceFixture, false, ObjectHandle_t(1));
    // 7 x 5 at (30, 20): tiles at x 30, 33, 36 and y 20, 22, 24, cut at x 37 and y 25.
    CGUIImage kTiled(nullptr, 30.0f, 20.0f, 7.0f, 5.0f, ceFixture, true, ObjectHandle_t(2));
    kTiled.SetBlitType(CGUIImage::BLIT_TILED);
    const std::vector<unsigned int> kPixels = Show({&kCentred, &kTiled});
    ASSERT_EQ(cuiWidth * cuiHeight, kPixels.size());

    for (unsigned int uiY = 0; uiY < cuiImageHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < cuiImageWidth; ++uiX)
        {
            EXPECT_EQ(FixturePixel(uiX, uiY), At(kPixels, 13 + uiX, 13 + uiY)) << uiX << "," << uiY;
        }
    }
    EXPECT_EQ(cuiBackground, At(kPixels, 12, 13));
    EXPECT_EQ(cuiBackground, At(kPixels, 16, 13));
    EXPECT_EQ(cuiBackground, At(kPixels, 13, 15));

    for (unsigned int uiY = 20; uiY < 25; ++uiY)
    {
        for (unsigned int uiX = 30; uiX < 37; ++uiX)
        {
            EXPECT_EQ(FixturePixel((uiX - 30) % 3, (uiY - 20) % 2), At(kPixels, uiX, uiY))
                << uiX << "," << uiY;
        }
    }
    // The overhanging tiles are cut at the control's edges.
    EXPECT_EQ(cuiBackground, At(kPixels, 37, 20));
    EXPECT_EQ(cuiBackground, At(kPixels, 36, 25));
}

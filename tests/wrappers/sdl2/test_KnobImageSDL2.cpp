#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "wrappers/PngFixture.h"
#include "controls/values/CGUIKnob.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIValue.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

// A knob with a needle picture, drawn through the graphics library on the SDL2 back end: the needle turns
// with the value.
namespace
{
const unsigned int cuiWidth = 64;
const unsigned int cuiHeight = 64;
const ImageResource_t ceNeedle = ImageResource_t(-62);
const unsigned int cuiNeedle = 0xFFFFFFFFu;
const unsigned int cuiDial = 0xFF204060u;

// 21 x 21: a white bar from the top edge to the centre on a blue dial.
unsigned int NeedlePixel(unsigned int uiX, unsigned int uiY)
{
    return uiX >= 9 && uiX <= 11 && uiY <= 10 ? cuiNeedle : cuiDial;
}

class KnobImageSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(1, CGUICommonEnums::IMAGETYPE_ARGB32, cuiWidth, cuiHeight, 0,
                                                false));
        m_pkEnv = dynamic_cast<CGfxEnvSDL2*>(&Registry().GetGfxEnv());
        ASSERT_NE(nullptr, m_pkEnv);
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        m_pkWrap = &Registry().GetGfxWrap();
        const std::vector<unsigned char> kFile = pngfixture::EncodeOpaque(21, 21, NeedlePixel);
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("needle.png"), static_cast<unsigned int>(kFile.size()),
                                              const_cast<unsigned char*>(kFile.data())));
        m_pkWrap->LoadImg(Zt_String("needle.png"), ceNeedle);
        rkFiles.RemoveMemoryResource(Zt_String("needle.png"));
        ASSERT_EQ(21u, m_pkWrap->GetImgWidth(ceNeedle));
        Registry().GetResourceManager().RequestImageResource(ceNeedle);
    }

    void TearDown() override
    {
        Registry().DeleteResourceManager();
        if (Registry().HasGfxWrap())
        {
            Registry().GetGfxWrap().DeInit();
        }
        Registry().DeleteGfxWrap();
        Registry().DeleteGfxEnv();
        Registry().DeleteResourceFileHandler();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // The knob drawn alone on black, presented and read back.
    std::vector<unsigned int> Show(CGUIKnob& rkKnob)
    {
        const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        m_pkWrap->SetInvalidatedRect(kScreen.m_fX1, kScreen.m_fY1, kScreen.m_fX2, kScreen.m_fY2);
        m_pkWrap->SetCliprect(kScreen);
        m_pkWrap->SetForegroundColor(0xFF000000u);
        m_pkWrap->FilledRect(kScreen);
        m_pkWrap->SetCliprect(rkKnob.GetCurrentAbsRect());
        rkKnob.DoDraw();
        m_pkWrap->Refresh(CGfxWrap::REFRESH_ONLY);
        m_pkWrap->ResetInvalidatedRect();
        std::vector<unsigned int> kPixels(cuiWidth * cuiHeight);
        EXPECT_EQ(0, SDL_RenderReadPixels(m_pkEnv->GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          kPixels.data(), cuiWidth * 4))
            << SDL_GetError();
        return kPixels;
    }

    // Where the bright needle lies against the knob's centre (32, 32): the sums of the offsets of its pixels.
    static void NeedleDirection(const std::vector<unsigned int>& kPixels, int& riX, int& riY, int& riCount)
    {
        riX = riY = riCount = 0;
        for (unsigned int y = 0; y < cuiHeight; ++y)
        {
            for (unsigned int x = 0; x < cuiWidth; ++x)
            {
                const unsigned int uiP = kPixels[y * cuiWidth + x];
                if (((uiP >> 8) & 0xFF) > 0xC0 && (uiP & 0xFF) > 0xC0)
                {
                    riX += static_cast<int>(x) - 32;
                    riY += static_cast<int>(y) - 32;
                    ++riCount;
                }
            }
        }
    }

    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGfxWrap* m_pkWrap = nullptr;
};
} // namespace

TEST_F(KnobImageSDL2Test, TheNeedleTurnsWithTheValue)
{
    // A 42 x 42 knob centred at (32, 32), its picture scaled by 2, sweeping -135 to 135 degrees over the
    // values 0 to 270: 135 points up, 225 a quarter turn clockwise.
    CGUIKnob kKnob(nullptr, 11.0f, 11.0f, 42.0f, 42.0f, -135.0f, 135.0f, 135, 0, 270, 1, CGUIRange::Base_t(0),
                   ObjectHandle_t(1));
    kKnob.SetImages(ImageResource_t(0), ceNeedle);

    int iX = 0, iY = 0, iCount = 0;
    const std::vector<unsigned int> kUp = Show(kKnob);
    NeedleDirection(kUp, iX, iY, iCount);
    ASSERT_GT(iCount, 40) << "no needle drawn";
    EXPECT_LT(iY, -10 * iCount / 2) << "the needle points up at the middle value";
    EXPECT_LT(std::abs(iX), iCount * 2);
    EXPECT_EQ(cuiDial, kUp[52 * cuiWidth + 32] | 0xFF000000u) << "the dial is drawn";

    kKnob.SetValue(CGUIValue(225));
    const std::vector<unsigned int> kRight = Show(kKnob);
    NeedleDirection(kRight, iX, iY, iCount);
    ASSERT_GT(iCount, 40);
    EXPECT_GT(iX, 10 * iCount / 2) << "a quarter turn clockwise points the needle right";
    EXPECT_LT(std::abs(iY), iCount * 2);
}

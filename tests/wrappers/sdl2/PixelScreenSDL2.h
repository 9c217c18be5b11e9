#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIRect.h"
#include "support/ObjectTestSupport.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

// FreeType on the screen with the DejaVu faces given as fonts 1, 2, ... of the font list (so
// that they stay registered between requests), in 20 px, and texts in uiInk without spacing.
inline void StartFreeTypeFonts(const std::vector<std::string>& kFaces, uint32_t uiInk)
{
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    for (size_t i = 0; i < kFaces.size(); ++i)
    {
        // Take the ID as a dynamic font, then point it at the real file.
        const FontResource_t eFont = FontResource_t(static_cast<int>(i) + 1);
        ASSERT_EQ(eFont,
                  rkResources.RegisterDynamicFont(Zt_String("unused.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        rkResources.RegisterFontResource(Zt_String(fonttest::FindDejaVuFont(kFaces[i]).c_str()), eFont, 20,
                                         CFntWrap::FONT_NORMAL, false);
    }
    CGUIProperties& rkProperties = rkRegistry.GetProperties();
    rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-8), 1);
    rkProperties.SetGlobalColorProperty(GlobalProperty_t(-16), uiInk);
    rkProperties.SetGlobalFloatProperty(GlobalProperty_t(-6), 0.0f);
    rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-17), 0);
    CGUIText::ms_kHyphen = Zt_String("-");
    CGUIText::ms_kEllipsis = Zt_String("...");
}

// A window of SDL's dummy (or X11) video driver with the pixel back end on it and a
// root to put controls in; the screen is read back pixel by pixel.
class PixelScreenSDL2Test : public ::testing::Test
{
protected:
    static constexpr unsigned int cuiWidth = 240;
    static constexpr unsigned int cuiHeight = 120;
    static constexpr uint32_t cuiBackground = 0xFF000000u;

    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(
            CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32, cuiWidth, cuiHeight, 0, false));
        m_pkEnv = static_cast<CGfxEnvSDL2*>(&rkRegistry.GetGfxEnv());
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        m_pkRoot = new objtest::CSpyRoot();
    }

    void TearDown() override
    {
        delete m_pkRoot;
        m_pkRoot = nullptr;
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteResourceFileHandler();
        vorbtest::DeleteScreen();
    }

    static CGfxWrap& Gfx() { return CGUIComponentManager::GetInstance().GetGfxWrap(); }

    static CGUIRect Screen()
    {
        return CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
    }

    static void StartFreeType(const std::vector<std::string>& kFaces, uint32_t uiInk)
    {
        StartFreeTypeFonts(kFaces, uiInk);
    }

    // Fills the whole screen with the background and lets the whole screen be drawn.
    void ClearScreen()
    {
        CGfxWrap& rkGfx = Gfx();
        rkGfx.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        rkGfx.SetCliprect(Screen());
        rkGfx.SetForegroundColor(cuiBackground);
        rkGfx.FilledRect(Screen());
    }

    // Clears the screen and draws the root with its children onto it.
    void DrawRoot()
    {
        ClearScreen();
        m_pkRoot->HandleDraw(Screen());
    }

    uint32_t Pixel(unsigned int uiX, unsigned int uiY) const { return FramePixel(*m_pkEnv, uiX, uiY); }

    // Whether the pixel has the colour up to uiTolerance in each channel: the shape fills mix
    // with 7-bit weights, so even a full weight leaves the colour a step or two short.
    ::testing::AssertionResult PixelNear(unsigned int uiX, unsigned int uiY, uint32_t uiColor,
                                         unsigned int uiTolerance) const
    {
        const uint32_t uiPixel = Pixel(uiX, uiY);
        if (!ColorNear(uiPixel, uiColor, uiTolerance))
        {
            // The failure's own stream drops manipulators.
            std::ostringstream kText;
            kText << "pixel " << uiX << "," << uiY << " is 0x" << std::hex << uiPixel << ", not near 0x"
                  << uiColor;
            return ::testing::AssertionFailure() << kText.str();
        }
        return ::testing::AssertionSuccess();
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    objtest::CSpyRoot* m_pkRoot = nullptr;
};

// The pixel screen with FreeType and the DejaVu faces that Faces() names as fonts 1, 2, ...,
// texts in white.
class FreeTypeScreenSDL2Test : public PixelScreenSDL2Test
{
protected:
    static constexpr uint32_t cuiInk = 0xFFFFFFFFu;

    virtual std::vector<std::string> Faces() const { return {"DejaVuSans.ttf"}; }

    void SetUp() override
    {
        PixelScreenSDL2Test::SetUp();
        if (!HasFatalFailure())
        {
            StartFreeType(Faces(), cuiInk);
        }
    }
};

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>
#include <cstdio>

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/ObjectTestSupport.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "zt/Zt_String.h"

namespace
{
const unsigned int cuiWidth = 240;
const unsigned int cuiHeight = 120;
const uint32_t cuiBackground = 0xFF000000u;
const uint32_t cuiInk = 0xFFFFFFFFu;

// A window of SDL's dummy (or X11) video driver with the pixel back end and FreeType on
// it, and a text owner in a root.
class TextOnScreenSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(1, CGUICommonEnums::IMAGETYPE_ARGB32, cuiWidth, cuiHeight, 0,
                                                false));
        m_pkEnv = static_cast<CGfxEnvSDL2*>(&rkRegistry.GetGfxEnv());
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        ASSERT_EQ(1, rkResources.RegisterDynamicFont(Zt_String("unused.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        rkResources.RegisterFontResource(Zt_String(fonttest::Sans().c_str()), FontResource_t(1), 20,
                                         CFntWrap::FONT_NORMAL, false);
        CGUIProperties& rkProperties = rkRegistry.GetProperties();
        rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-8), 1);
        rkProperties.SetGlobalColorProperty(GlobalProperty_t(-16), cuiInk);
        rkProperties.SetGlobalFloatProperty(GlobalProperty_t(-6), 0.0f);
        rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-17), 0);
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        m_pkRoot = new objtest::CSpyRoot();
        m_pkOwner = new objtest::CSpyObject(m_pkRoot, 40.0f, 30.0f, 120.0f, 40.0f, 1, "owner");
    }
    void TearDown() override
    {
        delete m_pkRoot;
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteResourceFileHandler();
        if (rkRegistry.HasGfxWrap())
        {
            rkRegistry.GetGfxWrap().DeInit();
        }
        rkRegistry.DeleteGfxWrap();
        rkRegistry.DeleteGfxEnv();
    }

    uint32_t Pixel(unsigned int uiX, unsigned int uiY) const
    {
        SDL_Surface* pkSurface = m_pkEnv->GetSurface();
        const unsigned char* pucRow = static_cast<const unsigned char*>(m_pkEnv->GetFrameBuffers()[0]) +
                                      static_cast<size_t>(uiY) * static_cast<size_t>(pkSurface->pitch);
        return reinterpret_cast<const uint32_t*>(pucRow)[uiX];
    }

    CGfxEnvSDL2* m_pkEnv = nullptr;
    objtest::CSpyRoot* m_pkRoot = nullptr;
    objtest::CSpyObject* m_pkOwner = nullptr;
};

TEST_F(TextOnScreenSDL2Test, HelloHasGlyphPixelsInItsBoxAndNoneOutsideTheClip)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    struct Case_t
    {
        CGUIRect m_kClip;
        const char* m_pcName;
    };
    // The whole screen, then a clip that cuts the word after its first letters.
    const Case_t akCases[] = {
        {CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)), "screen"},
        {CGUIRect(0.0f, 0.0f, 62.0f, static_cast<float>(cuiHeight)), "cut"},
    };
    unsigned int auiInk[2] = {0, 0};
    // One text for both: the font of its request stays loaded.
    CGUIText kText(m_pkOwner, Zt_String("Hello"), 0.0f, 0.0f, true);
    for (unsigned int uiCase = 0; uiCase < 2; ++uiCase)
    {
        const CGUIRect& rkClip = akCases[uiCase].m_kClip;
        SCOPED_TRACE(akCases[uiCase].m_pcName);
        rkGfx.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        rkGfx.SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        rkGfx.SetForegroundColor(cuiBackground);
        rkGfx.FilledRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
        rkGfx.SetCliprect(rkClip);

        kText.PrintText();
        { CGUIRect c; rkGfx.GetCliprect(c); fprintf(stderr, "text %s x %g y %g cut %d ", RecordingGfxWrap::Utf8(*kText.GetText()).c_str(), kText.GetHorStartAbsXPos(), kText.GetVerStartAbsYPos(), (int)kText.IsTextCut()); fprintf(stderr, "after clip %g %g %g %g valid %d lines %u\n", c.m_fX1, c.m_fY1, c.m_fX2, c.m_fY2, (int)c.m_bValid, kText.GetLines().GetQuantity()); }

        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bInBox = uiX >= 40 && uiX < 160 && uiY >= 30 && uiY < 70;
                const bool bInClip = static_cast<float>(uiX) >= rkClip.m_fX1 &&
                                     static_cast<float>(uiX) < rkClip.m_fX2;
                if (Pixel(uiX, uiY) != cuiBackground)
                {
                    ASSERT_TRUE(bInBox && bInClip) << uiX << "," << uiY;
                    ++auiInk[uiCase];
                }
            }
        }
    }
    // The word leaves ink, and the cut one less of it.
    EXPECT_GT(auiInk[0], 60u);
    EXPECT_GT(auiInk[1], 10u);
    EXPECT_LT(auiInk[1], auiInk[0]);
}
} // namespace

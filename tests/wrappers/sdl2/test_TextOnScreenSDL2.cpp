#include <gtest/gtest.h>

#include <cstdint>

#include "controls/text/CGUIText.h"
#include "PixelScreenSDL2.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

namespace
{

// The pixel screen with FreeType on it and a text owner in the root.
class TextOnScreenSDL2Test : public FreeTypeScreenSDL2Test
{
protected:
    void SetUp() override
    {
        FreeTypeScreenSDL2Test::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_pkOwner = new objtest::CSpyObject(m_pkRoot, 40.0f, 30.0f, 120.0f, 40.0f, 1, "owner");
    }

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
        ClearScreen();
        rkGfx.SetCliprect(rkClip);

        kText.PrintText();

        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bInBox = uiX >= 40 && uiX < 160 && uiY >= 30 && uiY < 70;
                const bool bInClip =
                    static_cast<float>(uiX) >= rkClip.m_fX1 && static_cast<float>(uiX) < rkClip.m_fX2;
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

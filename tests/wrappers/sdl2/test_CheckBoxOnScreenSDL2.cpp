/*
 * Draws a check box straight into the pixel back end's frame buffer, first unselected and then
 * selected, and reads single pixels back without presenting. The fixture sets the colour
 * properties before the box is built, so the expected frame colour is known. Both rounds share one
 * box and one screen, which is cleared in between, and differ in the count of pixels that are not
 * the inner colour.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "controls/buttons/CGUIBaseCheckBox.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 120;
const unsigned int cuiHeight = 80;
const uint32_t cuiBackground = 0xFF000000u;
const uint32_t cuiNormal = 0xFF2040C0u;
const uint32_t cuiHighlighted = 0xFFE0E000u;

// A window of SDL's dummy (or X11) video driver with the pixel back end on it.
class CheckBoxOnScreenSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        // Starts from fresh properties, so values set by an earlier test cannot colour the box.
        rkRegistry.DeleteProperties();
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(
            CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32, cuiWidth, cuiHeight, 0, false));
        m_pkEnv = static_cast<CGfxEnvSDL2*>(&rkRegistry.GetGfxEnv());
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        CGUIProperties& rkProperties = rkRegistry.GetProperties();
        rkProperties.SetGlobalColorProperty(GlobalProperty_t(-13), cuiNormal);
        rkProperties.SetGlobalColorProperty(GlobalProperty_t(-12), 0xFF00FF00u);
        // Unlike the normal colour in each of red, green and blue, so a frame drawn in the wrong
        // state fails the exact comparisons.
        rkProperties.SetGlobalColorProperty(GlobalProperty_t(-11), cuiHighlighted);
        rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-18), 1);
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        vorbtest::DeleteScreen();
        rkRegistry.DeleteProperties();
    }

    uint32_t Pixel(unsigned int uiX, unsigned int uiY) const { return FramePixel(*m_pkEnv, uiX, uiY); }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
};

TEST_F(CheckBoxOnScreenSDL2Test, FrameAndInnerColoursShowAndTheMarkWhenSelected)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight));
    // Box 30 x 30 at (20, 10): frame 2 px, inner box from (22, 12) to (48, 38).
    CGUIBaseCheckBox kBox(nullptr, 20.0f, 10.0f, 80.0f, 30.0f, false, ObjectHandle_t(1));
    // Non-inner pixels found per round: index 0 unselected, index 1 selected.
    unsigned int auiMark[2] = {0, 0};
    for (bool bSelected : {false, true})
    {
        SCOPED_TRACE(bSelected);
        kBox.SetSelected(bSelected);
        // The whole screen is opened and cleared in each round, so no pixel of the round before is
        // counted.
        rkGfx.SetInvalidatedRect(kScreen.m_fX1, kScreen.m_fY1, kScreen.m_fX2, kScreen.m_fY2);
        rkGfx.SetCliprect(kScreen);
        rkGfx.SetForegroundColor(cuiBackground);
        rkGfx.FilledRect(kScreen.m_fX1, kScreen.m_fY1, kScreen.m_fX2, kScreen.m_fY2);
        ASSERT_TRUE(kBox.DoDraw());

        // The outer corner, the second pixel of the left side and the last pixel of the box (20 +
        // 30 - 1, 10 + 30 - 1) prove a frame 2 px thick.
        EXPECT_EQ(cuiNormal, Pixel(20, 10));
        EXPECT_EQ(cuiNormal, Pixel(21, 25));
        EXPECT_EQ(cuiNormal, Pixel(49, 39));
        // One pixel in from two opposite corners of the inner box.
        EXPECT_EQ(0xFF373737u, Pixel(23, 13));
        EXPECT_EQ(0xFF373737u, Pixel(46, 36));
        // Nothing outside the box, not even under the label's place.
        EXPECT_EQ(cuiBackground, Pixel(19, 25));
        EXPECT_EQ(cuiBackground, Pixel(51, 25));
        EXPECT_EQ(cuiBackground, Pixel(30, 41));
        // Columns 24 to 46 and rows 14 to 36, which is 23 x 23 pixels and stays clear of the
        // frame, so a difference can come only from the mark.
        for (unsigned int uiY = 14; uiY < 37; ++uiY)
        {
            for (unsigned int uiX = 24; uiX < 47; ++uiX)
            {
                if (Pixel(uiX, uiY) != 0xFF373737u)
                {
                    ++auiMark[bSelected ? 1 : 0];
                }
            }
        }
    }
    // The check mark (its line pixels, blended at the edges) only on the selected box.
    EXPECT_EQ(0u, auiMark[0]);
    // A lower bound, since the exact count depends on how the line's edges are blended.
    EXPECT_GT(auiMark[1], 10u);
}
} // namespace

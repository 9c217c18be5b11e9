#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "PixelScreenSDL2.h"
#include "controls/values/CGUIProgressBar.h"
#include "controls/values/CGUIRadialProgressBar.h"
#include "controls/values/CGUIRange.h"

namespace
{
using ValueControlsOnScreenSDL2Test = PixelScreenSDL2Test;

// A bar of 200 x 20 at 25 of 0..100 covers the quarter on its base's side with the
// default fill colour and leaves the rest and the screen around it untouched.
TEST_F(ValueControlsOnScreenSDL2Test, ProgressBarFillsTheQuarterOnItsBaseSide)
{
    const unsigned int uiLeft = 20;
    const unsigned int uiTop = 40;
    const unsigned int uiBarWidth = 200;
    const unsigned int uiBarHeight = 20;
    CGUIProgressBar* pkBar = new CGUIProgressBar(m_pkRoot, static_cast<float>(uiLeft),
                                                 static_cast<float>(uiTop), static_cast<float>(uiBarWidth),
                                                 static_cast<float>(uiBarHeight), ObjectHandle_t(1));
    pkBar->GetRange().SetRange(0, 100);
    const uint32_t uiFill = CGUIProgressBar::DEFAULT_COLOR;
    ASSERT_EQ(uiFill, pkBar->GetForegroundColor());
    ASSERT_EQ(0xFF1177FFu, uiFill);

    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        SCOPED_TRACE(static_cast<int>(eBase));
        // The base mirrors the value, so it is set first.
        pkBar->GetRange().SetBase(eBase);
        pkBar->GetRange().SetValue(25);
        DrawRoot();
        // The filled quarter in bar columns.
        const unsigned int uiFillFrom = eBase == CGUIRange::BASE_MIN ? 0 : uiBarWidth * 3 / 4;
        const unsigned int uiFillTo = uiFillFrom + uiBarWidth / 4;
        unsigned int uiFilled = 0;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bInFill = uiY >= uiTop && uiY < uiTop + uiBarHeight &&
                                     uiX >= uiLeft + uiFillFrom && uiX < uiLeft + uiFillTo;
                const uint32_t uiPixel = Pixel(uiX, uiY);
                ASSERT_EQ(bInFill ? uiFill : cuiBackground, uiPixel) << uiX << "," << uiY;
                uiFilled += bInFill ? 1u : 0u;
            }
        }
        EXPECT_EQ(uiBarWidth / 4 * uiBarHeight, uiFilled);
    }
}

// A screen pixel on the circle of the given radius around (fCX, fCY) at an angle
// measured from the right, counter-clockwise.
struct Point_t
{
    unsigned int m_uiX;
    unsigned int m_uiY;
};

Point_t OnCircle(float fCX, float fCY, float fRadius, float fDegrees)
{
    const float fRad = fDegrees * 3.14159265f / 180.0f;
    return {static_cast<unsigned int>(std::lround(fCX + fRadius * std::cos(fRad))),
            static_cast<unsigned int>(std::lround(fCY - fRadius * std::sin(fRad)))};
}

// The default radial bar (upper half ring from 180 to 0, ring 20 wide) at 25 of
// 0..100: the fill covers the quarter of the sweep on its base's side, the rest of the
// ring has the unfilled colour and the lower half stays background.
TEST_F(ValueControlsOnScreenSDL2Test, RadialProgressBarShowsFillAndRestOnTheRing)
{
    const float fLeft = 20.0f;
    const float fTop = 10.0f;
    const float fSize = 100.0f;
    CGUIRadialProgressBar* pkBar =
        new CGUIRadialProgressBar(m_pkRoot, fLeft, fTop, fSize, fSize, ObjectHandle_t(1));
    ASSERT_EQ(0, pkBar->GetRange().GetMinValue());
    ASSERT_EQ(100, pkBar->GetRange().GetMaxValue());
    const uint32_t uiFilled = pkBar->GetFilledColor();
    const uint32_t uiUnfilled = pkBar->GetUnfilledColor();
    ASSERT_NE(uiFilled, uiUnfilled);
    ASSERT_NE(cuiBackground, uiFilled);
    ASSERT_NE(cuiBackground, uiUnfilled);

    const float fCX = fLeft + fSize / 2.0f;
    const float fCY = fTop + fSize / 2.0f;
    // The middle of the ring.
    const float fMiddle = fSize / 2.0f - pkBar->GetBarWidth() / 2.0f;
    struct Case_t
    {
        CGUIRange::Base_t m_eBase;
        float m_fAngle;
        bool m_bFilled;
    };
    const Case_t akCases[] = {
        {CGUIRange::BASE_MIN, 157.0f, true},  {CGUIRange::BASE_MIN, 170.0f, true},
        {CGUIRange::BASE_MIN, 45.0f, false},  {CGUIRange::BASE_MIN, 90.0f, false},
        {CGUIRange::BASE_MIN, 120.0f, false}, {CGUIRange::BASE_MAX, 22.0f, true},
        {CGUIRange::BASE_MAX, 10.0f, true},   {CGUIRange::BASE_MAX, 135.0f, false},
        {CGUIRange::BASE_MAX, 60.0f, false},
    };
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        pkBar->GetRange().SetBase(eBase);
        pkBar->GetRange().SetValue(25);
        DrawRoot();
        for (const Case_t& rkCase : akCases)
        {
            if (rkCase.m_eBase != eBase)
            {
                continue;
            }
            const Point_t kAt = OnCircle(fCX, fCY, fMiddle, rkCase.m_fAngle);
            EXPECT_TRUE(PixelNear(kAt.m_uiX, kAt.m_uiY, rkCase.m_bFilled ? uiFilled : uiUnfilled, 3))
                << "base " << static_cast<int>(eBase) << " at " << rkCase.m_fAngle;
        }
        // Neither the centre nor the lower half, nor the ring's outside, is drawn.
        for (float fAngle : {200.0f, 270.0f, 340.0f})
        {
            const Point_t kAt = OnCircle(fCX, fCY, fMiddle, fAngle);
            EXPECT_EQ(cuiBackground, Pixel(kAt.m_uiX, kAt.m_uiY)) << "at " << fAngle;
        }
        EXPECT_EQ(cuiBackground, Pixel(static_cast<unsigned int>(fCX), static_cast<unsigned int>(fCY) - 10));
        const Point_t kOutside = OnCircle(fCX, fCY, fSize / 2.0f + 4.0f, 90.0f);
        EXPECT_EQ(cuiBackground, Pixel(kOutside.m_uiX, kOutside.m_uiY));
        const Point_t kInside = OnCircle(fCX, fCY, fMiddle - pkBar->GetBarWidth() / 2.0f - 4.0f, 90.0f);
        EXPECT_EQ(cuiBackground, Pixel(kInside.m_uiX, kInside.m_uiY));
    }
}
} // namespace

#include "wrappers/sdl2/PixelScreenSDL2.h"

#include "dynamics/transitions/CGUITransitionBlend.h"
#include "dynamics/transitions/CGUITransitionRotation.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "wrappers/vorb/CGUIBitmapPlane_Vorb.h"

#include <vector>

namespace
{
const uint32_t cuiRed = 0xFFC00000u;
const uint32_t cuiBlue = 0xFF0000C0u;

class TransitionsOnScreenSDL2Test : public PixelScreenSDL2Test
{
protected:
    // A red dialog going and a blue one coming, both 100 x 80 at (20, 10); the one going.
    CGUIObject* StartBetweenPlainDialogs(CGUITransitionBase& rkTransition)
    {
        CGUIObject* pkSource = new CColourBox(m_pkRoot, 20, 10, 100, 80, cuiRed);
        rkTransition.StartTransition(pkSource, new CColourBox(m_pkRoot, 20, 10, 100, 80, cuiBlue), false);
        return pkSource;
    }
    // One timer callback landing exactly on the progress.
    static void AnimateTo(CGUITransitionBase& rkTransition, float fProgress)
    {
        const float fTarget = fProgress * static_cast<float>(rkTransition.GetTransitionTime());
        rkTransition.DoAnimate((fTarget - rkTransition.GetElapsedTime()) / 16.0f);
    }
    static unsigned int Channel(uint32_t uiColor, unsigned int uiShift)
    {
        return (uiColor >> uiShift) & 0xFFu;
    }

    struct Seen
    {
        float fProgress;
        unsigned int uiX;
        unsigned int uiY;
        uint32_t uiColor;
        unsigned int uiTolerance;
    };
    // A zoom between the plain dialogs, drawn at each progress the rows name in turn. The
    // pages' edges blend a little into what lies under them; the rest is exact.
    void ExpectZoomShows(CGUITransitionBlend::BlendMode_t eMode, const std::vector<Seen>& kSeen)
    {
        CGUITransitionBlend kZoom(1000, eMode, CGUIEasing::EASING_LINEAR, false);
        StartBetweenPlainDialogs(kZoom);
        float fShown = 0.0f;
        for (const Seen& rkSeen : kSeen)
        {
            if (rkSeen.fProgress != fShown)
            {
                fShown = rkSeen.fProgress;
                AnimateTo(kZoom, fShown);
                // The sizes take effect in the pass before a redraw, as the program runs it.
                m_pkRoot->UpdateInvalidation();
                DrawRoot();
            }
            EXPECT_TRUE(PixelNear(rkSeen.uiX, rkSeen.uiY, rkSeen.uiColor, rkSeen.uiTolerance))
                << fShown << " at (" << rkSeen.uiX << ", " << rkSeen.uiY << ")";
        }
    }
};
} // namespace

TEST_F(TransitionsOnScreenSDL2Test, HalfWayThroughACrossFadeShowsTheBlend)
{
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_CROSS_FADE, CGUIEasing::EASING_LINEAR, false);
    StartBetweenPlainDialogs(kBlend);
    AnimateTo(kBlend, 0.5f);
    DrawRoot();
    // The source at 127 over black, then the destination at 127 over that.
    const float fA = 127.0f / 255.0f;
    const unsigned int uiRed = static_cast<unsigned int>(0xC0 * fA * (1.0f - fA) + 0.5f);
    const unsigned int uiBlue = static_cast<unsigned int>(0xC0 * fA + 0.5f);
    const uint32_t uiExpected = 0xFF000000u | (uiRed << 16) | uiBlue;
    for (unsigned int uiX : {21u, 70u, 118u})
    {
        EXPECT_TRUE(PixelNear(uiX, 50, uiExpected, 3));
    }
    EXPECT_TRUE(PixelNear(10, 50, cuiBackground, 0));
    AnimateTo(kBlend, 1.0f);
    DrawRoot();
    EXPECT_TRUE(PixelNear(70, 50, cuiBlue, 0));
}

// A cross-fade lays the old page over what lies under it by its plane's alpha and the new one over that by
// its own, bit for bit as the pixel rule gives, whether the new page is drawn right over the old one (the
// two are laid over the frame in one pass) or a box is drawn between them (the new page then lies over the
// box), also one put there between a step of the change and the frame drawn after it.
TEST_F(TransitionsOnScreenSDL2Test, ACrossFadeLaysEachPageOverWhatLiesUnderIt)
{
    typedef Vorb_PixelARGB32_Access Px;
    const uint32_t uiGreen = 0xFF00C000u;
    enum Box_t
    {
        NO_BOX,
        BOX_FROM_THE_START,
        BOX_AFTER_THE_STEP
    };
    for (const Box_t eBox : {NO_BOX, BOX_FROM_THE_START, BOX_AFTER_THE_STEP})
    {
        const bool bBoxBetween = eBox != NO_BOX;
        CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_CROSS_FADE, CGUIEasing::EASING_LINEAR,
                                   false);
        CGUIObject* pkSource = StartBetweenPlainDialogs(kBlend);
        CGUIObject* pkBox = nullptr;
        const auto PutBox = [&]()
        {
            pkBox = new CColourBox(m_pkRoot, 40, 30, 20, 20, uiGreen);
            m_pkRoot->DrawOnTopOf(pkBox, pkSource);
        };
        if (eBox == BOX_FROM_THE_START)
        {
            PutBox();
        }
        for (const float fProgress : {0.25f, 0.5f, 0.75f})
        {
            AnimateTo(kBlend, fProgress);
            if (eBox == BOX_AFTER_THE_STEP && pkBox == nullptr)
            {
                PutBox();
            }
            DrawRoot();
            const unsigned int uiA =
                dynamic_cast<CGUIBitmapPlane_Vorb&>(*kBlend.GetSource()->GetBitmapPlane()).GetAlpha();
            const unsigned int uiB =
                dynamic_cast<CGUIBitmapPlane_Vorb&>(*kBlend.GetDestination()->GetBitmapPlane()).GetAlpha();
            ASSERT_LT(uiA, 255u);
            ASSERT_GT(uiB, 0u);
            const uint32_t uiExpected =
                Px::MixLinearSrcAlpha(Px::MixLinearSrcAlpha(cuiBackground, cuiRed, uiA), cuiBlue, uiB);
            for (unsigned int uiX : {20u, 21u, 70u, 119u})
            {
                EXPECT_EQ(uiExpected, (Pixel(uiX, 50) & 0x00FFFFFFu) | 0xFF000000u)
                    << "progress " << fProgress << ", x " << uiX << ", box " << eBox;
            }
            if (bBoxBetween)
            {
                // The fills come a step or two short of their colour.
                EXPECT_TRUE(PixelNear(50, 40, Px::MixLinearSrcAlpha(uiGreen, cuiBlue, uiB), 3))
                    << "progress " << fProgress << ", box " << eBox;
            }
        }
        AnimateTo(kBlend, 1.0f);
        // The next round starts over the bare background.
        delete kBlend.GetDestination();
        delete pkSource;
        delete pkBox;
    }
}

TEST_F(TransitionsOnScreenSDL2Test, RotationAtFortyFiveDegreesAboutYNarrowsTheSource)
{
    CGUITransitionRotation kRotation(1000, CGUITransitionRotation::ROTATE_Y_POSITIVE,
                                     CGUIEasing::EASING_LINEAR, false);
    CGUIObject* pkSource = StartBetweenPlainDialogs(kRotation);
    AnimateTo(kRotation, 0.25f);
    ASSERT_FLOAT_EQ(45.0f, pkSource->GetBitmapPlane()->GetRotationY());
    DrawRoot();
    unsigned int uiRedPixels = 0;
    unsigned int uiBluePixels = 0;
    for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
    {
        const uint32_t uiPixel = Pixel(uiX, 50);
        uiRedPixels += Channel(uiPixel, 16) > 0x80 && Channel(uiPixel, 0) < 0x20 ? 1u : 0u;
        uiBluePixels += Channel(uiPixel, 0) > 0x20 ? 1u : 0u;
    }
    // Turned by 45 degrees the face is about cos 45 of its width, seen in perspective.
    EXPECT_GT(uiRedPixels, 50u);
    EXPECT_LT(uiRedPixels, 90u);
    EXPECT_EQ(0u, uiBluePixels);
    // Turning about the centre uncovers both ends.
    EXPECT_TRUE(PixelNear(21, 50, cuiBackground, 0));
    EXPECT_TRUE(PixelNear(118, 50, cuiBackground, 0));
    EXPECT_TRUE(PixelNear(70, 50, cuiRed, 2));
    AnimateTo(kRotation, 1.0f);
}

TEST_F(TransitionsOnScreenSDL2Test, AZoomShowsTheNewPageGrowingOutOfTheOld)
{
    // Both are centred on (70, 50): a quarter in, the new page is 25 x 20 inside the old
    // one's 75 x 60; three quarters in, it is 75 x 60 around the old one's 25 x 20.
    ExpectZoomShows(CGUITransitionBlend::BLEND_SHRINK, {
                                                           {0.25f, 70, 50, cuiBlue, 2},
                                                           {0.25f, 70, 25, cuiRed, 2},
                                                           {0.25f, 40, 50, cuiRed, 2},
                                                           {0.25f, 25, 50, cuiBackground, 0},
                                                           {0.75f, 70, 50, cuiBlue, 2},
                                                           {0.75f, 40, 50, cuiBlue, 2},
                                                           {0.75f, 70, 25, cuiBlue, 2},
                                                           {0.75f, 25, 50, cuiBackground, 0},
                                                           {1.0f, 25, 50, cuiBlue, 0},
                                                       });
}

TEST_F(TransitionsOnScreenSDL2Test, AZoomOutShowsTheNewPageGrowingInsideTheOld)
{
    // Centred on (70, 50): half-way the old page is 150 x 120, over the window's edges, and
    // the new one 50 x 40 in its middle; three quarters in, 175 x 140 around 75 x 60.
    ExpectZoomShows(CGUITransitionBlend::BLEND_GROW, {
                                                         {0.5f, 70, 50, cuiBlue, 2},
                                                         {0.5f, 50, 35, cuiBlue, 2},
                                                         {0.5f, 90, 65, cuiBlue, 2},
                                                         {0.5f, 40, 50, cuiRed, 2},
                                                         {0.5f, 70, 25, cuiRed, 2},
                                                         {0.5f, 140, 100, cuiRed, 2},
                                                         {0.5f, 150, 50, cuiBackground, 0},
                                                         {0.75f, 40, 50, cuiBlue, 2},
                                                         {0.75f, 25, 50, cuiRed, 2},
                                                         {0.75f, 155, 50, cuiRed, 2},
                                                         {0.75f, 165, 50, cuiBackground, 0},
                                                         {1.0f, 25, 50, cuiBlue, 0},
                                                         {1.0f, 130, 50, cuiBackground, 0},
                                                     });
}

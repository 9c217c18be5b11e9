#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PixelScreenSDL2.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

namespace
{

unsigned int Channel(uint32_t uiPixel, unsigned int uiShift)
{
    return (uiPixel >> uiShift) & 0xFFu;
}

// The pixel screen with FreeType, DejaVu Sans in its four faces as fonts 1 to 4 (plain,
// bold, italic, bold italic), white text and a stepped timer.
class TextFieldsOnScreenSDL2Test : public FreeTypeScreenSDL2Test
{
protected:
    std::vector<std::string> Faces() const override
    {
        return {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                "DejaVuSans-BoldOblique.ttf"};
    }

    void SetUp() override
    {
        FreeTypeScreenSDL2Test::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        CGUIComponentManager::GetInstance().DeleteTimer();
        Timer().SetStepMode(true);
        Timer().SetStepDuration(30);
    }

    void TearDown() override
    {
        // The controls in the root hold timer callbacks and font requests.
        delete m_pkRoot;
        m_pkRoot = nullptr;
        CGUIComponentManager::GetInstance().DeleteTimer();
        PixelScreenSDL2Test::TearDown();
    }

    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    static void Tick(unsigned int uiCount)
    {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            Timer().NextTick();
            Timer().Process();
        }
    }

    std::vector<uint32_t> Grab() const
    {
        std::vector<uint32_t> kPixels;
        kPixels.reserve(cuiWidth * cuiHeight);
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                kPixels.push_back(Pixel(uiX, uiY));
            }
        }
        return kPixels;
    }
};

// Field 160 x 50 at (40, 30); its label's box 80 x 30 at (20, 10) inside it.
TEST_F(TextFieldsOnScreenSDL2Test, FieldFillsItsRectAtTheColoursAlphaAndTheLabelStaysInItsBox)
{
    CGUIBaseTextField* pkField = new CGUIBaseTextField(
        m_pkRoot, 40.0f, 30.0f, 160.0f, 50.0f, Zt_String("Hello"), false, 0x80FF0000u, ObjectHandle_t(1));
    CGUIText* pkLabel = pkField->GetText();
    ASSERT_NE(nullptr, pkLabel);
    pkLabel->SetRelXPos(20.0f);
    pkLabel->SetRelYPos(10.0f);
    pkLabel->SetTextWidth(80.0f);
    pkLabel->SetTextHeight(30.0f);

    // What the wrapper itself makes of the half-alpha red on the black screen: the pixel back
    // end mixes a translucent fill with the colour's alpha and the screen's alpha state both.
    ClearScreen();
    Gfx().SetForegroundColor(0x80FF0000u);
    Gfx().FilledRect(CGUIRect(0.0f, 0.0f, 4.0f, 4.0f));
    const uint32_t uiHalfRed = Pixel(1, 1);
    ASSERT_EQ(0xFF000000u, uiHalfRed & 0xFF00FFFFu);
    ASSERT_GT(Channel(uiHalfRed, 16), 0x20u);
    ASSERT_LT(Channel(uiHalfRed, 16), 0xC0u);
    // Opaque red drawn at half the drawing alpha, as the redraw pass sets it for a half
    // transparent object.
    ClearScreen();
    Gfx().SetDrawingAlpha(128);
    Gfx().SetForegroundColor(0xFFFF0000u);
    Gfx().FilledRect(CGUIRect(0.0f, 0.0f, 4.0f, 4.0f));
    Gfx().SetDrawingAlpha(255);
    const uint32_t uiFadedRed = Pixel(1, 1);
    ASSERT_NE(cuiBackground, uiFadedRed);
    ASSERT_NE(0xFFFF0000u, uiFadedRed);

    struct Case_t
    {
        uint32_t m_uiBackground;
        unsigned char m_ucAlpha;
        uint32_t m_uiFill;
        bool m_bFullInk;
    };
    // Alpha 0 leaves the screen as it is; the object's alpha fades fill and label alike.
    const Case_t akCases[] = {{0x80FF0000u, 255, uiHalfRed, true},
                              {0x00FF0000u, 255, cuiBackground, true},
                              {0xFFFF0000u, 128, uiFadedRed, false}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiBackground);
        pkField->SetBackgroundColor(rkCase.m_uiBackground);
        pkField->SetAlpha(rkCase.m_ucAlpha);
        DrawRoot();
        unsigned int uiGlyph = 0;
        unsigned int uiFull = 0;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bInField = uiX >= 40 && uiX < 200 && uiY >= 30 && uiY < 80;
                const bool bInLabel = uiX >= 60 && uiX < 140 && uiY >= 40 && uiY < 70;
                const uint32_t uiPixel = Pixel(uiX, uiY);
                if (!bInField)
                {
                    ASSERT_EQ(cuiBackground, uiPixel) << uiX << "," << uiY;
                    continue;
                }
                // White ink is the only thing that brings green.
                if (Channel(uiPixel, 8) == 0)
                {
                    ASSERT_EQ(rkCase.m_uiFill, uiPixel) << uiX << "," << uiY;
                    continue;
                }
                ASSERT_TRUE(bInLabel) << uiX << "," << uiY;
                ++uiGlyph;
                uiFull += Channel(uiPixel, 8) > 0xF0 ? 1u : 0u;
            }
        }
        // The word leaves ink, some of it in full white unless faded.
        EXPECT_GT(uiGlyph, 60u);
        if (rkCase.m_bFullInk)
        {
            EXPECT_GT(uiFull, 10u);
        }
        else
        {
            EXPECT_EQ(0u, uiFull);
        }
    }
}

// A rich label on one line: plain, green, bold and underlined runs, each measured
// through its layout fragment.
class RichTextOnScreenSDL2Test : public TextFieldsOnScreenSDL2Test
{
protected:
    struct Run_t
    {
        std::string m_kText;
        unsigned int m_uiStyle;
        uint32_t m_uiColor;
        unsigned int m_uiX1;
        unsigned int m_uiX2;
    };

    static constexpr float cfLeft = 10.0f;
    static constexpr float cfTop = 20.0f;

    // Draws the markup in a field of the whole width at (10, 20) and returns the runs'
    // columns on screen.
    std::vector<Run_t> DrawRich(const char* pcMarkup)
    {
        const Zt_String kMarkup(pcMarkup, 0, Zt_String::eUTF8);
        if (m_pkRich == nullptr)
        {
            CGUIBaseTextField* pkField =
                new CGUIBaseTextField(m_pkRoot, cfLeft, cfTop, static_cast<float>(cuiWidth) - 20.0f, 60.0f,
                                      Zt_String(""), false, 0u, ObjectHandle_t(1));
            m_pkRich = new CGUIRichText(pkField, kMarkup, 0.0f, 0.0f, true);
            m_pkRich->SetRichFonts(FontResource_t(1), FontResource_t(2), FontResource_t(3),
                                   FontResource_t(4));
            pkField->SetText(m_pkRich);
        }
        else
        {
            m_pkRich->SetTextString(kMarkup);
        }
        CGUIRichText* pkRich = m_pkRich;
        DrawRoot();
        std::vector<Run_t> kRuns;
        float fX = cfLeft;
        for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = pkRich->GetLayoutFragments().GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            EXPECT_EQ(0u, kIt->m_uiLine);
            std::string kText;
            for (unsigned int i = 0; i < kIt->m_kText.GetLength(); ++i)
            {
                kText += static_cast<char>(kIt->m_kText.GetInternalUTF16()[i]);
            }
            kRuns.push_back(Run_t{kText, kIt->m_uiStyle, kIt->m_auiColors[0],
                                  static_cast<unsigned int>(std::floor(fX)),
                                  static_cast<unsigned int>(std::ceil(fX + kIt->m_fWidth))});
            fX += kIt->m_fWidth;
        }
        return kRuns;
    }

    CGUIRichText* m_pkRich = nullptr;

    // Ink pixels of the columns, and the sum of their brightest channel.
    void Ink(unsigned int uiX1, unsigned int uiX2, unsigned int& ruiCount, unsigned int& ruiSum) const
    {
        ruiCount = 0;
        ruiSum = 0;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = uiX1; uiX < uiX2; ++uiX)
            {
                const uint32_t uiPixel = Pixel(uiX, uiY);
                if (uiPixel != cuiBackground)
                {
                    ++ruiCount;
                    ruiSum +=
                        std::max(Channel(uiPixel, 16), std::max(Channel(uiPixel, 8), Channel(uiPixel, 0)));
                }
            }
        }
    }
};

TEST_F(RichTextOnScreenSDL2Test, ColouredRunIsGreenOnlyInItsOwnColumns)
{
    const std::vector<Run_t> kRuns = DrawRich("plain <colorFF00FF00>green</colorFF00FF00> plain");
    ASSERT_EQ(3u, kRuns.size());
    EXPECT_EQ(0xFF00FF00u, kRuns[1].m_uiColor);
    EXPECT_EQ(cuiInk, kRuns[0].m_uiColor);
    unsigned int auiInk[3] = {0, 0, 0};
    for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
        {
            const uint32_t uiPixel = Pixel(uiX, uiY);
            if (uiPixel == cuiBackground)
            {
                continue;
            }
            unsigned int uiRun = 0;
            while (uiRun < 3 && uiX >= kRuns[uiRun].m_uiX2)
            {
                ++uiRun;
            }
            ASSERT_LT(uiRun, 3u) << "ink right of the text at " << uiX << "," << uiY;
            ASSERT_GE(uiX, kRuns[0].m_uiX1) << uiY;
            ++auiInk[uiRun];
            const unsigned int uiR = Channel(uiPixel, 16);
            const unsigned int uiG = Channel(uiPixel, 8);
            const unsigned int uiB = Channel(uiPixel, 0);
            if (uiRun == 1)
            {
                ASSERT_EQ(0u, uiR) << uiX << "," << uiY;
                ASSERT_EQ(0u, uiB) << uiX << "," << uiY;
            }
            else
            {
                // White ink keeps its grey at the edges.
                ASSERT_LE(std::abs(static_cast<int>(uiR) - static_cast<int>(uiG)), 1) << uiX << "," << uiY;
                ASSERT_LE(std::abs(static_cast<int>(uiB) - static_cast<int>(uiG)), 1) << uiX << "," << uiY;
            }
        }
    }
    for (unsigned int uiInk : auiInk)
    {
        EXPECT_GT(uiInk, 40u);
    }
}

TEST_F(RichTextOnScreenSDL2Test, BoldRunHasMoreInkThanTheSameWordPlain)
{
    const std::vector<Run_t> kRuns = DrawRich("word <b>word</b>");
    ASSERT_EQ(2u, kRuns.size());
    EXPECT_EQ(static_cast<unsigned int>(CGUIRichText::STYLE_BOLD), kRuns[1].m_uiStyle);
    unsigned int uiPlainCount = 0;
    unsigned int uiPlainSum = 0;
    unsigned int uiBoldCount = 0;
    unsigned int uiBoldSum = 0;
    Ink(kRuns[0].m_uiX1, kRuns[0].m_uiX2, uiPlainCount, uiPlainSum);
    Ink(kRuns[1].m_uiX1, kRuns[1].m_uiX2, uiBoldCount, uiBoldSum);
    EXPECT_GT(uiPlainSum, 0u);
    // The bold face is wider and its strokes thicker: clearly more ink, not a rounding.
    EXPECT_GT(uiBoldSum, uiPlainSum + uiPlainSum / 5);
    EXPECT_GT(kRuns[1].m_uiX2 - kRuns[1].m_uiX1, kRuns[0].m_uiX2 - kRuns[0].m_uiX1 - 5);
}

TEST_F(RichTextOnScreenSDL2Test, UnderlineIsOneRowOfTheRunsColourAsLongAsTheRun)
{
    struct Case_t
    {
        const char* m_pcMarkup;
        uint32_t m_uiColor;
    };
    const Case_t akCases[] = {
        {"word <u>under</u> word", cuiInk},
        {"word <u><colorFFFF8000>under</colorFFFF8000></u> word", 0xFFFF8000u},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcMarkup);
        const std::vector<Run_t> kRuns = DrawRich(rkCase.m_pcMarkup);
        ASSERT_EQ(3u, kRuns.size());
        ASSERT_EQ(static_cast<unsigned int>(CGUIRichText::STYLE_UNDERLINED), kRuns[1].m_uiStyle);
        ASSERT_EQ(rkCase.m_uiColor, kRuns[1].m_uiColor);
        // Rows where the colour spans the run's inner columns without a gap; the line's mix
        // may land a step or two short of the colour.
        std::vector<unsigned int> kLines[3];
        for (unsigned int uiRun = 0; uiRun < 3; ++uiRun)
        {
            for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
            {
                bool bFull = true;
                for (unsigned int uiX = kRuns[uiRun].m_uiX1 + 1; uiX + 1 < kRuns[uiRun].m_uiX2; ++uiX)
                {
                    bFull = bFull && PixelNear(uiX, uiY, rkCase.m_uiColor, 2);
                }
                if (bFull)
                {
                    kLines[uiRun].push_back(uiY);
                }
            }
        }
        EXPECT_TRUE(kLines[0].empty());
        EXPECT_TRUE(kLines[2].empty());
        ASSERT_EQ(1u, kLines[1].size());
        const unsigned int uiRow = kLines[1][0];
        // Below the glyphs of the word.
        EXPECT_GT(uiRow, static_cast<unsigned int>(cfTop) + 14u);
        unsigned int uiFrom = kRuns[1].m_uiX1 + 1;
        while (uiFrom > 0 && PixelNear(uiFrom - 1, uiRow, rkCase.m_uiColor, 2))
        {
            --uiFrom;
        }
        unsigned int uiTo = kRuns[1].m_uiX2 - 1;
        while (uiTo < cuiWidth && PixelNear(uiTo, uiRow, rkCase.m_uiColor, 2))
        {
            ++uiTo;
        }
        EXPECT_LE(kRuns[1].m_uiX1, uiFrom);
        // A line includes its end point: one pixel more at most.
        EXPECT_GE(kRuns[1].m_uiX2 + 1, uiTo);
        // One row thick: the rows around it are empty.
        for (unsigned int uiX = kRuns[1].m_uiX1; uiX < kRuns[1].m_uiX2; ++uiX)
        {
            EXPECT_EQ(cuiBackground, Pixel(uiX, uiRow - 1)) << uiX;
            EXPECT_EQ(cuiBackground, Pixel(uiX, uiRow + 1)) << uiX;
        }
    }
}

// A ticker of 80 px at (30, 40) in a field: each step of 1 px moves every glyph pixel
// one column left, and nothing is drawn outside the window.
TEST_F(TextFieldsOnScreenSDL2Test, ManualTickerMovesItsGlyphsByTheStepsInsideItsWindow)
{
    CGUIScrollingTextField* pkField =
        new CGUIScrollingTextField(m_pkRoot, 30.0f, 40.0f, 80.0f, 30.0f, Zt_String("A much longer text"),
                                   false, false, false, 0, 0, ImageResource_t(0), ObjectHandle_t(1));
    auto* pkTicker = dynamic_cast<CGUIScrollingText*>(pkField->GetText());
    ASSERT_NE(nullptr, pkTicker);
    ASSERT_EQ(CGUIScrollingText::SCROLL_MANUAL, pkTicker->GetAnimationMode());
    pkField->SetBackgroundColor(0u);
    pkTicker->SetAnimationStepSize(1);

    DrawRoot();
    Tick(3);
    const std::vector<uint32_t> kIdle = Grab();
    DrawRoot();
    // Manual mode does not start by itself.
    EXPECT_EQ(kIdle, Grab());

    pkField->SetAnimationActive(true);
    ASSERT_TRUE(pkTicker->IsScrolling());
    DrawRoot();
    const std::vector<uint32_t> kBefore = Grab();
    for (unsigned int uiSteps : {3u, 7u})
    {
        SCOPED_TRACE(uiSteps);
        Tick(uiSteps);
        DrawRoot();
        const std::vector<uint32_t> kAfter = Grab();
        unsigned int uiInk = 0;
        const unsigned int uiShift = uiSteps == 3u ? 3u : 10u;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const uint32_t uiPixel = kAfter[uiY * cuiWidth + uiX];
                const bool bInWindow = uiX >= 30 && uiX < 110 && uiY >= 40 && uiY < 70;
                if (!bInWindow)
                {
                    ASSERT_EQ(cuiBackground, uiPixel) << uiX << "," << uiY;
                    continue;
                }
                uiInk += uiPixel != cuiBackground ? 1u : 0u;
                if (uiX + uiShift < 110)
                {
                    ASSERT_EQ(kBefore[uiY * cuiWidth + uiX + uiShift], uiPixel) << uiX << "," << uiY;
                }
            }
        }
        EXPECT_GT(uiInk, 60u);
    }
}
} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PixelScreenSDL2.h"
#include "controls/text/CGUIEditableText.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

namespace
{
const uint32_t cuiSelection = 0xFF20A040u;
// A filled rectangle mixes with 7-bit weights: a channel may end a step or two short.
const unsigned int cuiFillTolerance = 3;

// An editable text in FreeType's DejaVu Sans on the pixel screen, read back pixel by pixel.
class EditableTextSDL2Test : public FreeTypeScreenSDL2Test
{
protected:
    void SetUp() override
    {
        FreeTypeScreenSDL2Test::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GlobalProperty_t(-11),
                                                                                   cuiSelection);
        m_pkOwner = new objtest::CSpyObject(m_pkRoot, 40.0f, 30.0f, 160.0f, 40.0f, 1, "owner");
    }

    // The pixels wholly inside a rectangle given in screen coordinates.
    struct Span
    {
        unsigned int m_uiX1, m_uiY1, m_uiX2, m_uiY2;
    };
    static Span Inside(const CGUIRect& kRect)
    {
        return {static_cast<unsigned int>(std::ceil(kRect.m_fX1)),
                static_cast<unsigned int>(std::ceil(kRect.m_fY1)),
                static_cast<unsigned int>(std::floor(kRect.m_fX2)),
                static_cast<unsigned int>(std::floor(kRect.m_fY2))};
    }

    // Every pixel wholly inside the rectangle has the colour.
    ::testing::AssertionResult Filled(const CGUIRect& kRect, uint32_t uiColor) const
    {
        const Span kSpan = Inside(kRect);
        if (kSpan.m_uiX1 >= kSpan.m_uiX2 || kSpan.m_uiY1 >= kSpan.m_uiY2)
        {
            return ::testing::AssertionFailure() << "no whole pixel inside";
        }
        for (unsigned int uiY = kSpan.m_uiY1; uiY < kSpan.m_uiY2; ++uiY)
        {
            for (unsigned int uiX = kSpan.m_uiX1; uiX < kSpan.m_uiX2; ++uiX)
            {
                ::testing::AssertionResult kNear = PixelNear(uiX, uiY, uiColor, cuiFillTolerance);
                if (!kNear)
                {
                    return kNear;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    static CGUIRect LineBox(CGUIEditableText& rkText, unsigned int uiFrom, unsigned int uiTo)
    {
        std::vector<float> kWidths;
        for (Zt_TIterator<float> kIt = rkText.GetWidthList().GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kWidths.push_back(*kIt);
        }
        const float fX0 = rkText.GetPrintLineAbsXPos();
        const float fTop = rkText.GetVerStartAbsYPos();
        return CGUIRect(fX0 + kWidths.at(uiFrom), fTop, fX0 + kWidths.at(uiTo),
                        fTop + rkText.GetLineHeight());
    }

    objtest::CSpyObject* m_pkOwner = nullptr;
};

// Spaces leave the selection and the cursor uncovered by glyphs: "ab", four spaces, "cd",
// two spaces.
TEST_F(EditableTextSDL2Test, CursorShowsTheTextColourWhereItStandsAndMovesWithIt)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("ab    cd  "), 0.0f, 0.0f, 0.0f, false);
    ASSERT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded);
    ASSERT_GT(kText.GetLineHeight(), 10.0f);
    kText.SetCursorWidth(2.0f);
    ASSERT_EQ(cuiInk, kText.GetTextColorStandard());

    const unsigned int auiPlaces[] = {4, 9};
    CGUIRect akBars[2];
    for (unsigned int i = 0; i < 2; ++i)
    {
        kText.SetIndexOfWidthList(auiPlaces[i]);
        kText.SetCursorVisible(true);
        akBars[i] = kText.GetCursorAbsRect();
        ClearScreen();
        kText.PrintText();
        SCOPED_TRACE(i);
        // The bar stands at the cursor's entry, one line high, in the text's colour.
        EXPECT_FLOAT_EQ(LineBox(kText, 0, auiPlaces[i]).m_fX2, akBars[i].m_fX1);
        EXPECT_FLOAT_EQ(kText.GetLineHeight(), akBars[i].m_fY2 - akBars[i].m_fY1);
        EXPECT_TRUE(Filled(akBars[i], cuiInk));
    }
    // The bar left its first place: there only spaces remain.
    EXPECT_LT(akBars[0].m_fX2 + 4.0f, akBars[1].m_fX1);
    EXPECT_TRUE(Filled(akBars[0], cuiBackground));

    // Hidden, it draws nothing.
    kText.SetCursorVisible(false);
    ClearScreen();
    kText.PrintText();
    EXPECT_TRUE(Filled(akBars[1], cuiBackground));
}

TEST_F(EditableTextSDL2Test, SelectionShowsItsColourOverTheSelectedCharactersOnly)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("ab    cd  "), 0.0f, 0.0f, 0.0f, false);
    ASSERT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded);
    // The colour was taken from the property when the text was made.
    ASSERT_EQ(cuiSelection, kText.GetSelectionColor());
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GlobalProperty_t(-11),
                                                                               0xFF0000FFu);
    ASSERT_EQ(cuiSelection, kText.GetSelectionColor());

    struct Case_t
    {
        unsigned int m_uiFrom;
        unsigned int m_uiTo;
        const char* m_pcName;
    };
    // Only spaces; then "b", the spaces and "c": glyph ink lies over the colour there.
    const Case_t akCases[] = {{3, 5, "spaces"}, {1, 7, "letters and spaces"}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        kText.SetIndexOfWidthList(rkCase.m_uiTo);
        kText.SetSelection(rkCase.m_uiFrom, rkCase.m_uiTo);
        ASSERT_TRUE(kText.HasSelection());
        ClearScreen();
        kText.PrintText();

        const CGUIRect kSelected = LineBox(kText, rkCase.m_uiFrom, rkCase.m_uiTo);
        const CGUIRect kLine = LineBox(kText, 0, 10);
        const Span kIn = Inside(kSelected);
        unsigned int uiSelected = 0;
        unsigned int uiInk = 0;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const uint32_t uiPixel = Pixel(uiX, uiY);
                const float fX = static_cast<float>(uiX);
                const float fY = static_cast<float>(uiY);
                const bool bInSelection =
                    uiX >= kIn.m_uiX1 && uiX < kIn.m_uiX2 && uiY >= kIn.m_uiY1 && uiY < kIn.m_uiY2;
                const bool bNearSelection = fX + 1.0f >= kSelected.m_fX1 && fX <= kSelected.m_fX2 &&
                                            fY + 1.0f >= kSelected.m_fY1 && fY <= kSelected.m_fY2;
                if (bInSelection)
                {
                    // The selection's colour, or glyph ink drawn over it: never the background.
                    ASSERT_NE(cuiBackground, uiPixel) << uiX << "," << uiY;
                    uiSelected += ColorNear(uiPixel, cuiSelection, cuiFillTolerance) ? 1 : 0;
                }
                else if (!bNearSelection)
                {
                    // Unselected: no trace of the selection's colour, and ink only on the line.
                    ASSERT_FALSE(ColorNear(uiPixel, cuiSelection, 40))
                        << uiX << "," << uiY << " 0x" << std::hex << uiPixel;
                    if (uiPixel != cuiBackground)
                    {
                        ASSERT_TRUE(fX + 1.0f >= kLine.m_fX1 && fX <= kLine.m_fX2 &&
                                    fY + 1.0f >= kLine.m_fY1 && fY <= kLine.m_fY2)
                            << uiX << "," << uiY;
                        ++uiInk;
                    }
                }
            }
        }
        const unsigned int uiArea = (kIn.m_uiX2 - kIn.m_uiX1) * (kIn.m_uiY2 - kIn.m_uiY1);
        ASSERT_GT(uiArea, 40u);
        // Mostly the selection's colour, even where letters stand on it.
        EXPECT_GT(uiSelected * 10, uiArea * 7);
        if (rkCase.m_uiFrom == 3)
        {
            EXPECT_EQ(uiArea, uiSelected);
        }
        else
        {
            EXPECT_LT(uiSelected, uiArea);
        }
        // "a" and "d" stay outside and leave ink.
        EXPECT_GT(uiInk, 20u);
    }

    // Without a selection the colour is gone.
    kText.ResetSelection();
    ClearScreen();
    kText.PrintText();
    EXPECT_TRUE(Filled(LineBox(kText, 3, 5), cuiBackground));
}
} // namespace

/*
 * Draws lines of text through the graphics wrapper and compares the whole screen, pixel by pixel,
 * with one computed from FreeType alone. LayOut places the glyphs and keeps their coverage,
 * Composite blends them over the background, and the test draws the same text with the same
 * colour, spacing and position. The comparison is exact, so rounding, kerning and blending in the
 * two helpers have to follow the wrapper's rules to the pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "wrappers/DejaVuFonts.h"
#include "VorbTestSupport.h"
#include "graphics/Argb32Reference.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/freetype/CFreeTypeEnv.h"
#include "zt/Zt_String.h"

namespace
{
using vorbtest::HeapGfxEnv;

// Both the drawn and the computed screen start from this colour, and a pixel that differs from it
// counts as covered.
const uint32_t cuiBackground = 0xFF204060u;

// A glyph as FreeType renders it on its own, with the pen position it is drawn at.
struct PlacedGlyph_t
{
    int m_iX = 0;
    int m_iY = 0;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
    std::vector<unsigned char> m_kCoverage;
};

// The glyphs of a line laid out by FreeType directly: advances rounded, kerning,
// the spacing after every character, the top at the ascender.
std::vector<PlacedGlyph_t> LayOut(const std::string& kText, unsigned int uiPixels, float fSpacing, int iX,
                                  int iY)
{
    std::vector<PlacedGlyph_t> kGlyphs;
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    EXPECT_EQ(0, FT_Init_FreeType(&pkLibrary));
    EXPECT_EQ(0, FT_New_Face(pkLibrary, fonttest::Sans().c_str(), 0, &pkFace));
    // Without a face the list stays empty, and the caller's ASSERT_FALSE on it ends the test.
    if (pkFace == nullptr)
    {
        FT_Done_FreeType(pkLibrary);
        return kGlyphs;
    }
    FT_Set_Pixel_Sizes(pkFace, uiPixels, uiPixels);
    // The scaled ascender is in 1/64 pixel and is rounded up: 1089 gives (1089 + 63) >> 6 = 18,
    // though it is hardly more than 17 pixels.
    const int iAscender =
        static_cast<int>((FT_MulFix(pkFace->ascender, pkFace->size->metrics.y_scale) + 63) >> 6);
    float fPen = 0.0f;
    FT_UInt uiPrevious = 0;
    for (char cChar : kText)
    {
        const FT_UInt uiIndex = FT_Get_Char_Index(pkFace, static_cast<unsigned char>(cChar));
        // Index 0 doubles as "no previous glyph", so the first character is not kerned.
        if (uiPrevious != 0 && FT_HAS_KERNING(pkFace))
        {
            FT_Vector kDelta = {0, 0};
            FT_Get_Kerning(pkFace, uiPrevious, uiIndex, FT_KERNING_DEFAULT, &kDelta);
            // Kerning of this mode is already fitted to whole pixels, so adding 63 changes
            // nothing: -64 gives -1 >> 6 = -1.
            fPen += static_cast<float>((kDelta.x + 63) >> 6);
        }
        EXPECT_EQ(0, FT_Load_Glyph(pkFace, uiIndex, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER));
        const FT_GlyphSlot pkSlot = pkFace->glyph;
        PlacedGlyph_t kGlyph;
        kGlyph.m_uiWidth = pkSlot->bitmap.width;
        kGlyph.m_uiHeight = pkSlot->bitmap.rows;
        // The pen may hold a fraction from the spacing; it is cut off only here, for placing, and
        // stays in fPen for the glyphs that follow.
        kGlyph.m_iX = iX + static_cast<int>(fPen) + pkSlot->bitmap_left;
        // bitmap_top counts upwards from the baseline while the screen's y grows downwards, hence
        // the minus: line top 6, ascender 17 and bitmap_top 13 give row 10.
        kGlyph.m_iY = iY + iAscender - pkSlot->bitmap_top;
        for (unsigned int uiRow = 0; uiRow < kGlyph.m_uiHeight; ++uiRow)
        {
            // The pitch of a FreeType bitmap can exceed its width, so rows are copied one by one;
            // Composite relies on the packed result when it indexes by row * width + column.
            const unsigned char* pucRow = pkSlot->bitmap.buffer + uiRow * pkSlot->bitmap.pitch;
            kGlyph.m_kCoverage.insert(kGlyph.m_kCoverage.end(), pucRow, pucRow + kGlyph.m_uiWidth);
        }
        // A space has no pixels and is not stored, but it still moves the pen and counts as the
        // previous glyph below.
        if (kGlyph.m_uiWidth != 0)
        {
            kGlyphs.push_back(kGlyph);
        }
        // The advance is rounded to the nearest pixel: 608 (9.5 pixels) gives 10, 607 gives 9.
        fPen += static_cast<float>((pkSlot->advance.x + 32) >> 6) + fSpacing;
        uiPrevious = uiIndex;
    }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    return kGlyphs;
}

// The screen as the library's colour blit through 8-bit coverage leaves it, glyph after glyph.
std::vector<uint32_t> Composite(const std::vector<PlacedGlyph_t>& kGlyphs, unsigned int uiWidth,
                                unsigned int uiHeight, uint32_t uiColour)
{
    std::vector<uint32_t> kScreen(static_cast<size_t>(uiWidth) * uiHeight, cuiBackground);
    for (const PlacedGlyph_t& rkGlyph : kGlyphs)
    {
        for (unsigned int uiRow = 0; uiRow < rkGlyph.m_uiHeight; ++uiRow)
        {
            for (unsigned int uiCol = 0; uiCol < rkGlyph.m_uiWidth; ++uiCol)
            {
                const int iX = rkGlyph.m_iX + static_cast<int>(uiCol);
                const int iY = rkGlyph.m_iY + static_cast<int>(uiRow);
                const unsigned int uiCover = rkGlyph.m_kCoverage[uiRow * rkGlyph.m_uiWidth + uiCol];
                if (iX < 0 || iY < 0 || iX >= static_cast<int>(uiWidth) || iY >= static_cast<int>(uiHeight) ||
                    uiCover == 0)
                {
                    continue;
                }
                uint32_t& ruiPixel = kScreen[static_cast<size_t>(iY) * uiWidth + static_cast<size_t>(iX)];
                // Full coverage takes the colour as it is. Anything less mixes with what earlier
                // glyphs left there, so the order counts where glyphs overlap.
                ruiPixel = uiCover == 255 ? uiColour : argbref::BlitMix(ruiPixel, uiColour, uiCover);
            }
        }
    }
    return kScreen;
}

class TextThroughVorbTest : public vorbtest::VorbFixture
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        // The registry is shared by the whole process; with a fresh resource manager the first
        // dynamic font gets number 1, as asserted below.
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        // Both switches are static and could carry over from elsewhere. LayOut kerns and renders
        // plain glyphs, which matches the wrapper only with these values.
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CFreeTypeEnv::SetDisableKerning(false);
        MakeWrap(new HeapGfxEnv(cuiWidth, cuiHeight));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        // The first dynamic font grows the font slots by a block.
        ASSERT_EQ(1,
                  rkResources.RegisterDynamicFont(Zt_String("unused.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        rkResources.RegisterFontResource(Zt_String(fonttest::Sans().c_str()), FontResource_t(1), cuiPixels,
                                         CFntWrap::FONT_NORMAL, false);
        rkRegistry.GetFntWrap().SetFont(FontResource_t(1));
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteResourceFileHandler();
        VorbFixture::TearDown();
    }

    void Fill(uint32_t uiColour)
    {
        std::fill(m_pkEnv->m_kPixels.begin(), m_pkEnv->m_kPixels.end(), uiColour);
    }

    static const unsigned int cuiWidth = 160;
    static const unsigned int cuiHeight = 48;
    static const unsigned int cuiPixels = 18;
};

TEST_F(TextThroughVorbTest, TextLeavesFreeTypesGlyphsBlendedOnTheScreen)
{
    struct Case_t
    {
        const char* m_pcText;
        uint32_t m_uiColour;
        float m_fSpacing;
        int m_iX;
        int m_iY;
    };
    const Case_t akCases[] = {
        {"AVToy, Wg!", 0xFFFFFFFFu, 0.0f, 4, 6},
        {"AVToy, Wg!", 0xFFE01030u, 2.0f, 10, 20},
        // Glyphs that reach past the right and bottom edges are cut there.
        {"Hello", 0xFF00FF00u, 0.0f, 120, 36},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcText);
        Fill(cuiBackground);
        OpenScreen();
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        CGUIComponentManager::GetInstance().GetFntWrap().SetFontSpacing(rkCase.m_fSpacing);
        rkGfx.SetForegroundColor(rkCase.m_uiColour);
        const Zt_String kText(rkCase.m_pcText);
        rkGfx.Text(static_cast<float>(rkCase.m_iX), static_cast<float>(rkCase.m_iY), &kText);

        const std::vector<PlacedGlyph_t> kGlyphs =
            LayOut(rkCase.m_pcText, cuiPixels, rkCase.m_fSpacing, rkCase.m_iX, rkCase.m_iY);
        // With no glyphs the expected screen would be bare background, and a Text that drew
        // nothing would pass.
        ASSERT_FALSE(kGlyphs.empty());
        const std::vector<uint32_t> kExpected = Composite(kGlyphs, cuiWidth, cuiHeight, rkCase.m_uiColour);
        unsigned int uiCovered = 0;
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const uint32_t uiWant = kExpected[uiY * cuiWidth + uiX];
                // An ASSERT, so that a wrong picture stops at its first bad pixel and does not
                // report up to 160 * 48 = 7680 of them.
                ASSERT_EQ(uiWant, m_pkEnv->Pixel(uiX, uiY)) << uiX << "," << uiY;
                uiCovered += uiWant != cuiBackground ? 1u : 0u;
            }
        }
        // Guards against a case that is clipped away almost entirely and so compares background
        // with background.
        EXPECT_GT(uiCovered, 40u);
    }
}
} // namespace

// The rich text on DejaVuSans at 16 px: parsing, laying out (a 300-px box) and printing
// (through a 200-px clip: only the lines inside it are rendered) a 5 KB text with bold,
// italic, underlined, coloured and no-break runs, line breaks and lists. Glyphs are
// measured through one cache of FreeType advances and rendered with FT_Load_Char into an
// 8-bit canvas, as in bench_text. The reference (the same markup laid out and drawn with
// Pango at the same width) is built only when pango-cairo is found.

#include "../tests/core/RecordingGfxWrap.h"

#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "resources/CGUIProperties.h"
#include "wrappers/CFntWrap.h"
#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const gkFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiPixelSize = 16;
const float cfBoxWidth = 300.0f;
const float cfClipHeight = 200.0f;
const unsigned int cuiCanvasWidth = 400;
const unsigned int cuiCanvasHeight = 200;

// FreeType face, advance cache and canvas shared by both sides.
class CFontEngine
{
public:
    CFontEngine() : m_pLibrary(nullptr), m_pFace(nullptr), m_kAdvances(65536, -1.0f), m_uiLookups(0)
    {
        m_bReady = FT_Init_FreeType(&m_pLibrary) == 0 &&
                   FT_New_Face(m_pLibrary, gkFontPath, 0, &m_pFace) == 0 &&
                   FT_Set_Pixel_Sizes(m_pFace, 0, cuiPixelSize) == 0;
        m_kCanvas.assign(cuiCanvasWidth * cuiCanvasHeight, 0);
    }
    ~CFontEngine()
    {
        if (m_pFace != nullptr)
        {
            FT_Done_Face(m_pFace);
        }
        if (m_pLibrary != nullptr)
        {
            FT_Done_FreeType(m_pLibrary);
        }
    }

    bool IsReady() const { return m_bReady; }
    float LineHeight() const { return static_cast<float>(m_pFace->size->metrics.height >> 6); }

    float Advance(unsigned short usUnit)
    {
        ++m_uiLookups;
        float& rfAdvance = m_kAdvances[usUnit];
        if (rfAdvance < 0.0f)
        {
            rfAdvance = FT_Load_Char(m_pFace, usUnit, FT_LOAD_DEFAULT) == 0
                            ? static_cast<float>(m_pFace->glyph->advance.x) / 64.0f
                            : 0.0f;
        }
        return rfAdvance;
    }

    // Renders the units with their top-left at (x, y) of the canvas, cut to it.
    void Render(const unsigned short* pusUnits, unsigned int uiCount, float fX, float fY)
    {
        const int iAscender = static_cast<int>(m_pFace->size->metrics.ascender >> 6);
        float fPen = fX;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            if (FT_Load_Char(m_pFace, pusUnits[i], FT_LOAD_RENDER) != 0)
            {
                continue;
            }
            const FT_GlyphSlot pSlot = m_pFace->glyph;
            const int iLeft = static_cast<int>(fPen) + pSlot->bitmap_left;
            const int iTop = static_cast<int>(fY) + iAscender - pSlot->bitmap_top;
            for (unsigned int uiRow = 0; uiRow < pSlot->bitmap.rows; ++uiRow)
            {
                const int iY = iTop + static_cast<int>(uiRow);
                if (iY < 0 || iY >= static_cast<int>(cuiCanvasHeight))
                {
                    continue;
                }
                for (unsigned int uiCol = 0; uiCol < pSlot->bitmap.width; ++uiCol)
                {
                    const int iX = iLeft + static_cast<int>(uiCol);
                    if (iX >= 0 && iX < static_cast<int>(cuiCanvasWidth))
                    {
                        unsigned char& rucPixel = m_kCanvas[static_cast<unsigned int>(iY) * cuiCanvasWidth +
                                                            static_cast<unsigned int>(iX)];
                        const unsigned char ucCoverage =
                            pSlot->bitmap.buffer[uiRow * pSlot->bitmap.pitch + uiCol];
                        rucPixel = ucCoverage > rucPixel ? ucCoverage : rucPixel;
                    }
                }
            }
            fPen += static_cast<float>(pSlot->advance.x) / 64.0f;
        }
        ++m_uiRenderedLines;
    }

    unsigned int TakeLookups()
    {
        const unsigned int uiLookups = m_uiLookups;
        m_uiLookups = 0;
        return uiLookups;
    }
    unsigned int TakeRenderedLines()
    {
        const unsigned int uiLines = m_uiRenderedLines;
        m_uiRenderedLines = 0;
        return uiLines;
    }
    const std::vector<unsigned char>& Canvas() const { return m_kCanvas; }

private:
    FT_Library m_pLibrary;
    FT_Face m_pFace;
    bool m_bReady = false;
    std::vector<float> m_kAdvances;
    std::vector<unsigned char> m_kCanvas;
    unsigned int m_uiLookups;
    unsigned int m_uiRenderedLines = 0;
};

CFontEngine& Engine()
{
    static CFontEngine s_kEngine;
    return s_kEngine;
}

// The font wrapper the text object measures and draws through.
class CBenchFntWrap : public CFntWrap
{
public:
    void Text(const float& fX, const float& fY, const Zt_String* pkText) override
    {
        Engine().Render(pkText->GetInternalUTF16(), pkText->GetLength(), fX, fY);
    }
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        ++m_uiCalls;
        rfWidth = 0.0f;
        const Zt_UTF16* pusUnits = pkText->GetInternalUTF16();
        for (unsigned int i = 0, n = pkText->GetLength(); i < n; ++i)
        {
            rfWidth += Engine().Advance(pusUnits[i]);
        }
        rfHeight = Engine().LineHeight();
    }
    // Stops at the first character that no longer fits.
    void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                         const bool& bFromEnd) override
    {
        ++m_uiCalls;
        const Zt_UTF16* pusUnits = pkText->GetInternalUTF16();
        const unsigned int uiLength = pkText->GetLength();
        float fUsed = 0.0f;
        unsigned int uiFit = 0;
        while (uiFit < uiLength)
        {
            const unsigned int uiIndex = bFromEnd ? uiLength - 1 - uiFit : uiFit;
            const float fNext = fUsed + Engine().Advance(pusUnits[uiIndex]);
            if (fNext > fWidth)
            {
                break;
            }
            fUsed = fNext;
            ++uiFit;
        }
        ruiCount = bFromEnd ? uiLength - uiFit : uiFit;
    }
    unsigned int TakeCalls()
    {
        const unsigned int uiCalls = m_uiCalls;
        m_uiCalls = 0;
        return uiCalls;
    }

private:
    unsigned int m_uiCalls = 0;
};

// The recording wrapper without its journal: nothing of the printing is kept.
class CQuietGfxWrap : public RecordingGfxWrap
{
public:
    void SetForegroundColorImpl(const unsigned char&, const unsigned char&, const unsigned char&,
                                const unsigned char&) override
    {
    }
};

// About 5 KB of words with markup around some of them, deterministic.
const std::string& Markup()
{
    static const std::string s_kMarkup = []
    {
        std::string kText;
        unsigned int uiSeed = 4711;
        unsigned int uiWord = 0;
        while (kText.size() < 5000)
        {
            uiSeed = uiSeed * 1103515245u + 12345u;
            std::string kWord;
            const unsigned int uiLetters = 2 + (uiSeed >> 16) % 8;
            for (unsigned int i = 0; i < uiLetters; ++i)
            {
                kWord += static_cast<char>('a' + (uiSeed >> (i + 3)) % 26);
            }
            switch (uiWord++ % 23)
            {
            case 3:
                kText += "<b>" + kWord + "</b> ";
                break;
            case 7:
                kText += "<i>" + kWord + " <b>" + kWord + "</b></i> ";
                break;
            case 11:
                kText += "<u>" + kWord + "</u> ";
                break;
            case 13:
                kText += "<colorFF2060A0>" + kWord + "</colorFF2060A0> ";
                break;
            case 17:
                kText += "<nobr>" + kWord + " " + kWord + "</nobr> ";
                break;
            case 19:
                kText += kWord + "<br>";
                break;
            case 22:
                kText += "<ul><li>" + kWord + "</li><li>" + kWord + " " + kWord + "</li></ul>";
                break;
            default:
                kText += kWord + " ";
                break;
            }
        }
        return kText;
    }();
    return s_kMarkup;
}

struct CRichSetup
{
    CRichSetup()
    {
        m_pkGfx = new CQuietGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        m_pkFnt = new CBenchFntWrap();
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(GlobalProperty_t(-8), 0);
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
        m_pkOwner = new CGUIObject(nullptr, 0.0f, 0.0f, cfBoxWidth, 600.0f, ObjectHandle_t(1));
        m_kMarkup = Zt_String(Markup().c_str(), 0, Zt_String::eUTF8);
    }

    CQuietGfxWrap* m_pkGfx;
    CBenchFntWrap* m_pkFnt;
    CGUIObject* m_pkOwner;
    Zt_String m_kMarkup;
};

CRichSetup& Setup()
{
    static CRichSetup s_kSetup;
    return s_kSetup;
}

CGUIRichText* NewRich(CRichSetup& rkSetup)
{
    CGUIRichText* pkText = new CGUIRichText(rkSetup.m_pkOwner, rkSetup.m_kMarkup, 0.0f, 0.0f, false);
    // One face stands for all four fonts; font 0 everywhere would mean no fonts at all.
    pkText->SetFont(FontResource_t(-1));
    pkText->SetTextWidth(cfBoxWidth);
    pkText->SetTextHeight(1.0e6f);
    return pkText;
}

void BM_RichParse_Tamsel(benchmark::State& kState)
{
    if (!Engine().IsReady())
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        return;
    }
    CRichSetup& rkSetup = Setup();
    CGUIRichText* pkText = NewRich(rkSetup);
    for (auto _ : kState)
    {
        pkText->SetTextString(rkSetup.m_kMarkup);
    }
    kState.counters["fragments"] = static_cast<double>(pkText->GetParsedFragments().GetQuantity());
    delete pkText;
}

void BM_RichLayout_Tamsel(benchmark::State& kState)
{
    if (!Engine().IsReady())
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        return;
    }
    CRichSetup& rkSetup = Setup();
    CGUIRichText* pkText = NewRich(rkSetup);
    float fWidth = cfBoxWidth;
    for (auto _ : kState)
    {
        // A changed width marks the layout dirty.
        fWidth = fWidth == cfBoxWidth ? cfBoxWidth + 0.5f : cfBoxWidth;
        pkText->SetTextWidth(fWidth);
        pkText->AdaptText();
    }
    kState.counters["lines"] = static_cast<double>(pkText->GetLineWidths().GetQuantity());
    delete pkText;
}

void BM_RichPrint_Tamsel(benchmark::State& kState)
{
    if (!Engine().IsReady())
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        return;
    }
    CRichSetup& rkSetup = Setup();
    CGUIRichText* pkText = NewRich(rkSetup);
    pkText->AdaptText();
    const CGUIRect kClip(0.0f, 0.0f, cuiCanvasWidth, cfClipHeight);
    Engine().TakeRenderedLines();
    for (auto _ : kState)
    {
        rkSetup.m_pkGfx->SetCliprect(kClip);
        pkText->PrintText();
    }
    kState.counters["runs_drawn"] =
        static_cast<double>(Engine().TakeRenderedLines()) / static_cast<double>(kState.iterations());
    delete pkText;
}

// Parse, layout and print in one go, as a label that gets a new text each frame.
void BM_RichAll_Tamsel(benchmark::State& kState)
{
    if (!Engine().IsReady())
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        return;
    }
    CRichSetup& rkSetup = Setup();
    CGUIRichText* pkText = NewRich(rkSetup);
    const CGUIRect kClip(0.0f, 0.0f, cuiCanvasWidth, cfClipHeight);
    for (auto _ : kState)
    {
        pkText->SetTextString(rkSetup.m_kMarkup);
        pkText->SetTextWidth(cfBoxWidth + 0.5f);
        pkText->SetTextWidth(cfBoxWidth);
        rkSetup.m_pkGfx->SetCliprect(kClip);
        pkText->PrintText();
    }
    delete pkText;
}
} // namespace

BENCHMARK(BM_RichParse_Tamsel);
BENCHMARK(BM_RichLayout_Tamsel);
BENCHMARK(BM_RichPrint_Tamsel);
BENCHMARK(BM_RichAll_Tamsel);

BENCHMARK_MAIN();

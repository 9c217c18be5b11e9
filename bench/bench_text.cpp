// The text object beside the same work done with FreeType directly, on DejaVu Sans at 16 px.
// Layout: texts of 1,250 to 80,000 units broken into the lines of a 300-px and of a 75-px box by
// the text object through the FreeType font wrapper, beside a greedy breaking at spaces that walks
// the text once with FreeType (glyph index, pair kerning and each glyph's advance, loaded once):
// the counters give the time ratio (ours / FreeType's, at most 1.5 is the goal), our time per
// unit, which stays flat as the text grows when the layout is linear, and both line counts. Times
// are the thread's processor time, so that other work on the machine does not enter them.
// Printing: the laid-out text printed through a 100-px clip (only the lines inside it are
// rendered), beside the same lines rendered by FreeType into the same 8-bit canvas, in alternating
// order within each iteration.

#include "BenchCpuClock.h"
#include "BenchNullWrappers.h"

#include "../tests/support/RecordingGfxWrap.h"

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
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
const float cfClipHeight = 100.0f;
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
                   FT_Set_Pixel_Sizes(m_pFace, cuiPixelSize, cuiPixelSize) == 0;
        m_bKerning = m_bReady && FT_HAS_KERNING(m_pFace);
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

    // The pen step of a unit after the glyph uiPrevious (0: none) as a FreeType program walks a
    // line: its glyph index, the pair's kerning and the glyph's advance, loaded once per glyph.
    float Step(unsigned short usUnit, FT_UInt& ruiPrevious)
    {
        const FT_UInt uiGlyph = FT_Get_Char_Index(m_pFace, usUnit);
        float fStep = 0.0f;
        if (m_bKerning && ruiPrevious != 0 && uiGlyph != 0)
        {
            FT_Vector kDelta;
            if (FT_Get_Kerning(m_pFace, ruiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kDelta) == 0)
            {
                fStep += static_cast<float>((kDelta.x + 63) >> 6);
            }
        }
        if (uiGlyph >= m_kGlyphAdvances.size())
        {
            m_kGlyphAdvances.resize(uiGlyph + 1, -1.0f);
        }
        float& rfAdvance = m_kGlyphAdvances[uiGlyph];
        if (rfAdvance < 0.0f)
        {
            rfAdvance = FT_Load_Glyph(m_pFace, uiGlyph, FT_LOAD_NO_BITMAP) == 0
                            ? static_cast<float>((m_pFace->glyph->advance.x + 32) >> 6)
                            : 0.0f;
        }
        ruiPrevious = uiGlyph;
        return fStep + rfAdvance;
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
    std::vector<float> m_kGlyphAdvances;
    bool m_bKerning = false;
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

const unsigned int cuiMostUnits = 80000;
const unsigned int cuiPrintedUnits = 10000;

// Words of 2 to 9 letters, now and then capitalised, separated by single spaces.
const std::vector<unsigned short>& LongText()
{
    static const std::vector<unsigned short> s_kText = []
    {
        std::vector<unsigned short> kText;
        unsigned int uiSeed = 12345;
        while (kText.size() < cuiMostUnits)
        {
            uiSeed = uiSeed * 1103515245u + 12345u;
            const unsigned int uiLetters = 2 + (uiSeed >> 16) % 8;
            for (unsigned int i = 0; i < uiLetters; ++i)
            {
                const bool bCapital = i == 0 && (uiSeed >> 28) == 0;
                kText.push_back(
                    static_cast<unsigned short>((bCapital ? 'A' : 'a') + (uiSeed >> (i + 3)) % 26));
            }
            kText.push_back(' ');
        }
        kText.resize(cuiMostUnits);
        return kText;
    }();
    return s_kText;
}

// The wrappers, a root-less owner and the truncation marks, once per program. The layout runs
// through the FreeType font wrapper, the printing through the canvas-drawing one.
struct CTextSetup
{
    CTextSetup()
    {
        m_pkGfx = new CQuietGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        m_pkFnt = new CBenchFntWrap();
        m_pkFreeType = new CFntWrapFreeType(0x100000, 10, 10);
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.SetFntWrap(m_pkFreeType);
        m_eFont = rkRegistry.GetResourceManager().RegisterDynamicFont(Zt_String(gkFontPath), cuiPixelSize,
                                                                      CFntWrap::FONT_NORMAL, false);
        // Held for the whole run, so that no text's release unloads it.
        rkRegistry.GetResourceManager().RequestFontResource(m_eFont);
        rkRegistry.SetFntWrap(m_pkFnt);
        rkRegistry.GetProperties().SetGlobalIntegerProperty(GlobalProperty_t(-8), 0);
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
        m_pkOwner = new CGUIObject(nullptr, 0.0f, 0.0f, cfBoxWidth, 600.0f, ObjectHandle_t(1));
    }

    void UseFreeType(bool bFreeType)
    {
        CGUIComponentManager::GetInstance().SetFntWrap(bFreeType ? static_cast<CFntWrap*>(m_pkFreeType)
                                                                 : m_pkFnt);
    }

    CQuietGfxWrap* m_pkGfx;
    CBenchFntWrap* m_pkFnt;
    CFntWrapFreeType* m_pkFreeType;
    FontResource_t m_eFont;
    CGUIObject* m_pkOwner;
};

CTextSetup& Setup()
{
    static CTextSetup s_kSetup;
    return s_kSetup;
}

// Greedy breaking at spaces with the same rules as the text object: a line ends
// after its last space that fits, a word longer than the line is cut. fnStep(unit,
// previous glyph) gives the pen step of a unit.
struct DirectLine_t
{
    unsigned int uiStart;
    unsigned int uiCount;
};

template <class Step>
std::vector<DirectLine_t> BreakDirect(const unsigned short* pusText, unsigned int uiLength, float fWidth,
                                      const Step& fnStep)
{
    std::vector<DirectLine_t> kLines;
    unsigned int uiStart = 0;
    while (uiStart < uiLength)
    {
        float fUsed = 0.0f;
        unsigned int uiEnd = uiStart;
        unsigned int uiAfterSpace = 0;
        FT_UInt uiPrevious = 0;
        while (uiEnd < uiLength)
        {
            const float fNext = fUsed + fnStep(pusText[uiEnd], uiPrevious);
            if (fNext > fWidth)
            {
                break;
            }
            fUsed = fNext;
            if (pusText[uiEnd] == ' ' && uiEnd > uiStart)
            {
                uiAfterSpace = uiEnd + 1;
            }
            ++uiEnd;
        }
        if (uiEnd < uiLength && uiAfterSpace != 0)
        {
            uiEnd = uiAfterSpace;
        }
        if (uiEnd == uiStart)
        {
            ++uiEnd;
        }
        kLines.push_back(DirectLine_t{uiStart, uiEnd - uiStart});
        uiStart = uiEnd;
    }
    return kLines;
}

// range(0) units in a box of range(1) pixels; each iteration lays the text out anew on our side and
// breaks it on FreeType's, in alternating order.
void BM_AdaptText(benchmark::State& kState)
{
    CTextSetup& rkSetup = Setup();
    rkSetup.UseFreeType(true);
    rkSetup.m_pkFreeType->SetFont(rkSetup.m_eFont);
    if (!Engine().IsReady() || !CFntWrapFreeType::ms_bCurFontLoaded)
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        rkSetup.UseFreeType(false);
        return;
    }
    const unsigned int uiUnits = static_cast<unsigned int>(kState.range(0));
    const float fBox = static_cast<float>(kState.range(1));
    const Zt_String kText(LongText().data(), uiUnits);
    CGUIText kLabel(rkSetup.m_pkOwner, kText, 0.0f, 0.0f, false);
    kLabel.SetFont(rkSetup.m_eFont);
    kLabel.SetTextHeight(1.0e9f);
    double dOurs = 0.0;
    double dTheirs = 0.0;
    size_t uiTheirLines = 0;
    bool bOursFirst = true;
    for (auto _ : kState)
    {
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            if ((iSide == 0) == bOursFirst)
            {
                kLabel.SetTextWidth(fBox + 1.0f);
                kLabel.SetTextWidth(fBox);
                const double dStart = ThreadSeconds();
                kLabel.AdaptText();
                const double dTime = ThreadSeconds() - dStart;
                dOurs += dTime;
                kState.SetIterationTime(dTime);
            }
            else
            {
                const double dStart = ThreadSeconds();
                const std::vector<DirectLine_t> kLines =
                    BreakDirect(LongText().data(), uiUnits, fBox,
                                [](unsigned short usUnit, FT_UInt& ruiPrevious)
                                { return Engine().Step(usUnit, ruiPrevious); });
                dTheirs += ThreadSeconds() - dStart;
                uiTheirLines = kLines.size();
                benchmark::DoNotOptimize(kLines.data());
            }
        }
        bOursFirst = !bOursFirst;
    }
    kState.counters["time_ratio"] = dOurs / dTheirs;
    kState.counters["ns_per_unit"] = 1e9 * dOurs / (double(uiUnits) * double(kState.iterations()));
    kState.counters["lines"] = kLabel.GetLines().GetQuantity();
    kState.counters["freetype_lines"] = static_cast<double>(uiTheirLines);
    rkSetup.UseFreeType(false);
}

// The laid-out text printed through the clip beside FreeType rendering the same lines, in alternating
// order; both must draw as many lines. time_ratio: ours / FreeType's.
void BM_PrintText(benchmark::State& kState)
{
    if (!Engine().IsReady())
    {
        kState.SkipWithError("DejaVuSans could not be loaded");
        return;
    }
    CTextSetup& rkSetup = Setup();
    const Zt_String kString(LongText().data(), cuiPrintedUnits);
    CGUIText kLabel(rkSetup.m_pkOwner, kString, 0.0f, 0.0f, false);
    kLabel.SetTextHeight(1.0e6f);
    kLabel.AdaptText();
    const CGUIRect kClip(0.0f, 0.0f, cuiCanvasWidth, cfClipHeight);
    const std::vector<unsigned short>& kText = LongText();
    const std::vector<DirectLine_t> kLines =
        BreakDirect(kText.data(), cuiPrintedUnits, cfBoxWidth,
                    [](unsigned short usUnit, FT_UInt&) { return Engine().Advance(usUnit); });
    const float fLineHeight = Engine().LineHeight();
    double dOurs = 0.0;
    double dTheirs = 0.0;
    size_t uiOurLines = 0;
    size_t uiTheirLines = 0;
    bool bOursFirst = true;
    for (auto _ : kState)
    {
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            Engine().TakeRenderedLines();
            const double dStart = ThreadSeconds();
            if ((iSide == 0) == bOursFirst)
            {
                rkSetup.m_pkGfx->SetCliprect(kClip);
                kLabel.PrintText();
                const double dTime = ThreadSeconds() - dStart;
                dOurs += dTime;
                kState.SetIterationTime(dTime);
                uiOurLines += Engine().TakeRenderedLines();
            }
            else
            {
                for (size_t i = 0; i < kLines.size(); ++i)
                {
                    const float fY = static_cast<float>(i) * fLineHeight;
                    if (fY > cfClipHeight)
                    {
                        break;
                    }
                    Engine().Render(kText.data() + kLines[i].uiStart, kLines[i].uiCount, 0.0f, fY);
                }
                dTheirs += ThreadSeconds() - dStart;
                uiTheirLines += Engine().TakeRenderedLines();
            }
        }
        bOursFirst = !bOursFirst;
    }
    if (uiOurLines != uiTheirLines)
    {
        kState.SkipWithError("the two sides drew different numbers of lines");
    }
    kState.counters["time_ratio"] = dOurs / dTheirs;
    kState.counters["lines_drawn"] =
        static_cast<double>(uiOurLines) / static_cast<double>(kState.iterations());
}

BENCHMARK(BM_AdaptText)
    ->ArgsProduct({{1250, 5000, 20000, 80000}, {300, 75}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintText)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

// Typing 250, 1000 and 4000 characters, one at a time at the end, into an editable single-line
// text with DejaVu Sans at 16 pixels, beside the same prefix widths computed from FreeType directly
// (glyph index and pair kerning from the tables the wrapper keeps, cached advance, one step per
// character); the widths must agree. Plain text measures only the pairs it inserts, so its time per
// character should stay flat as the text grows. Right-to-left text is shaped, resolved and measured only
// around each insertion, its levels resolved over the first 1,024 units (beyond them the last one's level
// holds), so its time per character should stay flat too. The reference resolves the same units with
// fribidi after every insertion, joins, shapes and measures the whole text, and lays out the first 1,024
// shown units as the text does, inside its timer: it is not incremental, so that ratio is only reported.
// At every length the two must show the same units and keep the same widths (the text's in caret order).
// Both sides alternate which goes first from one iteration to the next, and both sides' time bounds a case.
// Counters: the ratio FreeType-direct time / our time (above 1: the editable text is faster), our
// time per typed character, the font wrapper's measuring calls (whole measurements and walks) per
// typed character, and the largest difference between the widths kept by the text and the
// reference widths. Times are the thread's processor time, so that other work on a shared machine
// does not enter them. Both timers hold the typing alone: the reference gets its units ready and
// keeps its widths past its timer, so the text gets its key strings ready, and is made before and
// read and destroyed after its timer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include <fribidi.h>

#include "BenchCpuClock.h"
#include "BenchFreeTypeTables.h"
#include "BenchNullWrappers.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIEditableText.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

namespace
{
const unsigned int cuiMostTyped = 4000;
const unsigned int cuiPixels = 16;
const char* const gpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const gpcPlain =
    "The quick brown fox jumps over the lazy dog. AVAST! Toward WAVY Tea, 0123456789 ";

// The FreeType wrapper, counting its measuring calls.
class CountingFntWrap : public CFntWrapFreeType
{
public:
    CountingFntWrap() : CFntWrapFreeType(0x100000, 10, 10) {}
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        ++m_ulCalls;
        CFntWrapFreeType::RequiredSpace(pkText, rfWidth, rfHeight);
    }
    bool WalkText(const Zt_UTF16* pusUnits, unsigned int uiCount, std::vector<float>& rkPens,
                  std::vector<float>& rkKerning) override
    {
        ++m_ulCalls;
        return CFntWrapFreeType::WalkText(pusUnits, uiCount, rkPens, rkKerning);
    }
    unsigned long m_ulCalls = 0;
};

// Prefix widths straight from FreeType's caches, with the tables of glyph indices and kerning the wrapper
// keeps, as the wrapper itself advances its pen.
struct Reference : FreeTypeTables
{
    void Run(const unsigned short* pusUnits, size_t uiCount, std::vector<float>& rkWidths)
    {
        rkWidths.assign(1, 0.0f);
        float fPen = 0.0f;
        FT_UInt uiPrevious = 0;
        for (size_t i = 0; i < uiCount; ++i)
        {
            const FT_UInt uiGlyph = Glyph(pusUnits[i]);
            if (uiPrevious != 0 && uiGlyph != 0)
            {
                fPen += static_cast<float>(Kerning(pusUnits[i - 1], pusUnits[i], uiPrevious, uiGlyph));
            }
            FTC_SBit pkBitmap = nullptr;
            if (FTC_SBitCache_Lookup(CFntWrapFreeType::ms_kFTGlyphBitmapCache, &m_kType, uiGlyph, &pkBitmap,
                                     nullptr) == 0 &&
                pkBitmap != nullptr)
            {
                fPen += static_cast<float>(pkBitmap->xadvance);
            }
            rkWidths.push_back(fPen);
            uiPrevious = uiGlyph;
        }
    }
};

// Units whose levels are resolved, on both sides: the first 1,024; beyond them the last one's level holds.
const size_t cuiAnalysed = CGUIEditableText::cuiMaxBidiLevels;

// fribidi's way from typed units to what the editable text keeps after each insertion of right-to-left text:
// levels over the analysed units, joining and shaping of the whole text in logical order, once into letter
// forms without ligatures (what is measured) and once with the lam-alef ligatures (what is shown), then the
// first 1,024 shown units resolved anew and laid out right to left, the rest left in logical order.
struct FribidiShown
{
    void Run(const unsigned short* pusUnits, size_t uiCount)
    {
        const FriBidiStrIndex iLength = static_cast<FriBidiStrIndex>(uiCount);
        m_kChars.assign(pusUnits, pusUnits + uiCount);
        Resolve(m_kChars, std::min(uiCount, cuiAnalysed), FRIBIDI_PAR_ON);
        m_kJoining.resize(uiCount);
        fribidi_get_joining_types(m_kChars.data(), iLength, m_kJoining.data());
        fribidi_join_arabic(m_kTypes.data(), iLength, m_kLevels.data(), m_kJoining.data());
        m_kLigatures = m_kJoining;
        m_kForms = m_kChars;
        fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES, m_kLevels.data(), iLength, m_kJoining.data(),
                             m_kForms.data());
        m_kShown = m_kChars;
        fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, m_kLevels.data(),
                             iLength, m_kLigatures.data(), m_kShown.data());
        // A ligature leaves a filler where its alef stood; the text holds the ligature alone.
        m_kShown.erase(std::remove(m_kShown.begin(), m_kShown.end(), FriBidiChar(FRIBIDI_CHAR_FILL)),
                       m_kShown.end());
        const size_t uiWindow = std::min(m_kShown.size(), cuiAnalysed);
        const FriBidiParType eBase = Resolve(m_kShown, uiWindow, FRIBIDI_PAR_RTL);
        const FriBidiStrIndex iWindow = static_cast<FriBidiStrIndex>(uiWindow);
        fribidi_shape_mirroring(m_kLevels.data(), iWindow, m_kShown.data());
        m_iMaxLevel = fribidi_reorder_line(0, m_kTypes.data(), iWindow, 0, eBase, m_kLevels.data(),
                                           m_kShown.data(), nullptr);
        benchmark::DoNotOptimize(m_iMaxLevel);
    }

    // Levels of kChars[0, uiAnalysed) in a paragraph of direction eBase; beyond them the last one's level.
    FriBidiParType Resolve(const std::vector<FriBidiChar>& kChars, size_t uiAnalysed, FriBidiParType eBase)
    {
        const FriBidiStrIndex iAnalysed = static_cast<FriBidiStrIndex>(uiAnalysed);
        m_kTypes.resize(kChars.size());
        m_kBrackets.resize(uiAnalysed);
        m_kLevels.resize(kChars.size());
        fribidi_get_bidi_types(kChars.data(), static_cast<FriBidiStrIndex>(kChars.size()), m_kTypes.data());
        fribidi_get_bracket_types(kChars.data(), iAnalysed, m_kTypes.data(), m_kBrackets.data());
        m_iMaxLevel = fribidi_get_par_embedding_levels_ex(m_kTypes.data(), m_kBrackets.data(), iAnalysed,
                                                          &eBase, m_kLevels.data());
        std::fill(m_kLevels.begin() + iAnalysed, m_kLevels.end(), m_kLevels[uiAnalysed - 1]);
        return eBase;
    }

    FriBidiLevel m_iMaxLevel = 0;

    std::vector<FriBidiChar> m_kChars;
    std::vector<FriBidiChar> m_kForms;
    std::vector<FriBidiChar> m_kShown;
    std::vector<FriBidiCharType> m_kTypes;
    std::vector<FriBidiBracketType> m_kBrackets;
    std::vector<FriBidiLevel> m_kLevels;
    std::vector<FriBidiArabicProp> m_kJoining;
    std::vector<FriBidiArabicProp> m_kLigatures;
};

// fribidi over the whole text after each insertion, and the prefixes of its shaped letters measured: not
// incremental, where the text resolves and shapes only around the insertion.
struct WholeShaper
{
    void Type(const unsigned short* pusUnits, size_t uiCount, Reference& rkReference)
    {
        for (size_t uiSoFar = 1; uiSoFar <= uiCount; ++uiSoFar)
        {
            m_kShaper.Run(pusUnits, uiSoFar);
            m_kForms.assign(m_kShaper.m_kForms.begin(), m_kShaper.m_kForms.end());
            rkReference.Run(m_kForms.data(), m_kForms.size(), m_kWidths);
        }
        benchmark::DoNotOptimize(m_kWidths.data());
    }

    FribidiShown m_kShaper;
    std::vector<unsigned short> m_kForms;
    std::vector<float> m_kWidths;
};

struct Setup
{
    Setup()
    {
        m_pkGfx = new NullGfxWrap(1024, 64);
        m_pkFnt = new CountingFntWrap();
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
        m_eFont = CGUIComponentManager::GetInstance().GetResourceManager().RegisterDynamicFont(
            Zt_String(gpcFont), cuiPixels, CFntWrap::FONT_NORMAL, false);
        // Held for the whole run, so that no text's release unloads it.
        CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(m_eFont);
        m_pkFnt->SetFont(m_eFont);
        const Zt_String kPlain(gpcPlain);
        for (unsigned int i = 0; i < cuiMostTyped; ++i)
        {
            m_kPlain.push_back(kPlain.GetInternalUTF16()[i % kPlain.GetLength()]);
        }
        // Arabic words with one Latin word now and then.
        const unsigned short ausArabic[] = {0x0633, 0x0644, 0x0627, 0x0645, ' ',    0x0639,
                                            0x0644, 0x064A, 0x0643, 0x0645, ' ',    'o',
                                            'k',    ' ',    0x0628, 0x064A, 0x062A, ' '};
        for (unsigned int i = 0; i < cuiMostTyped; ++i)
        {
            m_kArabic.push_back(ausArabic[i % (sizeof(ausArabic) / sizeof(ausArabic[0]))]);
        }
    }

    NullGfxWrap* m_pkGfx = nullptr;
    CountingFntWrap* m_pkFnt = nullptr;
    FontResource_t m_eFont = FontResource_t(0);
    std::vector<unsigned short> m_kPlain;
    std::vector<unsigned short> m_kArabic;
};

Setup& Get()
{
    static Setup* pkSetup = new Setup();
    return *pkSetup;
}

// Types the keys one by one into a new text; returns the processor time of the typing alone.
double Type(Setup& rkSetup, const std::vector<Zt_String>& kKeys, Zt_String& rkShown,
            std::vector<float>& rkWidths)
{
    CGUIEditableText kText(nullptr, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
    kText.SetFont(rkSetup.m_eFont);
    const double dStart = ThreadSeconds();
    for (const Zt_String& kKey : kKeys)
    {
        kText.Insert(kKey);
    }
    const double dTyped = ThreadSeconds() - dStart;
    rkShown = *kText.GetText();
    rkWidths.clear();
    for (Zt_TIterator<float> kIt = kText.GetWidthList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWidths.push_back(*kIt);
    }
    return dTyped;
}

void Typing(benchmark::State& state, bool bArabic)
{
    Setup& rkSetup = Get();
    if (!CFntWrapFreeType::ms_bCurFontLoaded)
    {
        state.SkipWithError("the font could not be loaded");
        return;
    }
    CGUIBiDiHelper::SetActive(bArabic);
    const unsigned int uiTyped = static_cast<unsigned int>(state.range(0));
    const std::vector<unsigned short>& kAll = bArabic ? rkSetup.m_kArabic : rkSetup.m_kPlain;
    const std::vector<unsigned short> kUnits(kAll.begin(), kAll.begin() + uiTyped);
    // One string per key, as a key event hands it to the text.
    std::vector<Zt_String> kKeys(kUnits.size());
    for (size_t i = 0; i < kUnits.size(); ++i)
    {
        kKeys[i] += kUnits[i];
    }
    double dOurs = 0.0;
    double dTheirs = 0.0;
    double dDeviation = 0.0;
    unsigned long ulCalls = 0;
    Reference kReference;
    WholeShaper kShaper;
    {
        // The font's caches filled once beforehand: few iterations would otherwise charge the first
        // one's glyph loading to every character.
        Zt_String kWarm;
        std::vector<float> kWarmWidths;
        Type(rkSetup, kKeys, kWarm, kWarmWidths);
    }
    bool bOursFirst = true;
    for (auto _ : state)
    {
        Zt_String kShown;
        std::vector<float> kOurs;
        double dIteration = 0.0;
        double dTheirsIteration = 0.0;
        const auto TypeOurs = [&]
        {
            rkSetup.m_pkFnt->m_ulCalls = 0;
            dIteration = Type(rkSetup, kKeys, kShown, kOurs);
            dOurs += dIteration;
            ulCalls = rkSetup.m_pkFnt->m_ulCalls;
        };

        // The reference measures what the text measures: plain text one step per typed unit; for
        // right-to-left text, after every unit, the whole text shaped by fribidi, the prefixes of its letter
        // forms (logical order) measured and the analysed window of the shown text laid out, as the text
        // itself does.
        std::vector<float> kTheirs;
        bool bNoFont = false;
        const auto TypeTheirs = [&]
        {
            rkSetup.m_pkFnt->SetFont(rkSetup.m_eFont);
            bNoFont = CFntWrapFreeType::ms_kCurFTFont == nullptr;
            if (bNoFont)
            {
                return;
            }
            if (kReference.m_pkFace == nullptr)
            {
                kReference.PrepareTables();
            }
            const double dStart = ThreadSeconds();
            if (bArabic)
            {
                kShaper.Type(kUnits.data(), kUnits.size(), kReference);
            }
            else
            {
                kReference.Run(kUnits.data(), kUnits.size(), kTheirs);
            }
            dTheirsIteration = ThreadSeconds() - dStart;
            dTheirs += dTheirsIteration;
        };
        if (bOursFirst)
        {
            TypeOurs();
            TypeTheirs();
        }
        else
        {
            TypeTheirs();
            TypeOurs();
        }
        bOursFirst = !bOursFirst;
        if (bNoFont)
        {
            state.SkipWithError("the font is not current");
            break;
        }
        if (bArabic)
        {
            // Both keep the same shown text, and measure the same letters: the text's width list holds
            // the prefix widths of its letters in caret order, the reference's in logical order.
            const std::vector<FriBidiChar>& kWanted = kShaper.m_kShaper.m_kShown;
            const size_t uiShown = kShown.GetLength();
            size_t uiDiffering = std::max(uiShown, kWanted.size()) - std::min(uiShown, kWanted.size());
            for (size_t i = 0; i < kWanted.size() && i < uiShown; ++i)
            {
                uiDiffering += kShown.GetInternalUTF16()[i] != kWanted[i] ? 1 : 0;
            }
            state.counters["shown_units_differing"] = double(uiDiffering);
            if (uiDiffering != 0)
            {
                state.SkipWithError(("the text and fribidi show " + std::to_string(uiDiffering) + " of " +
                                     std::to_string(kWanted.size()) + " units differently")
                                        .c_str());
                break;
            }
            kTheirs = kShaper.m_kWidths;
            std::sort(kTheirs.begin(), kTheirs.end());
            std::sort(kOurs.begin(), kOurs.end());
        }
        benchmark::DoNotOptimize(kTheirs.data());
        for (size_t i = 0; i < kOurs.size() && i < kTheirs.size(); ++i)
        {
            dDeviation = std::max(dDeviation, std::fabs(double(kOurs[i]) - double(kTheirs[i])));
        }
        if (dDeviation > 0.0 || kOurs.size() != kTheirs.size())
        {
            state.SkipWithError(("the text's widths differ from FreeType's by up to " +
                                 std::to_string(dDeviation) + " px, or in number")
                                    .c_str());
            break;
        }
        // Both sides' time bounds the case.
        state.SetIterationTime(dIteration + dTheirsIteration);
    }
    CGUIBiDiHelper::SetActive(false);
    state.counters["ratio"] = dTheirs / dOurs;
    state.counters["measure_calls_per_char"] = double(ulCalls) / double(uiTyped);
    state.counters["us_per_char"] = 1e6 * dOurs / (double(uiTyped) * double(state.iterations()));
    state.counters["max_deviation_px"] = dDeviation;
}

void BM_TypePlain(benchmark::State& state)
{
    Typing(state, false);
}

void BM_TypeArabic(benchmark::State& state)
{
    Typing(state, true);
}
} // namespace

BENCHMARK(BM_TypePlain)->Arg(250)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeArabic)->Arg(250)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TypeArabic)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

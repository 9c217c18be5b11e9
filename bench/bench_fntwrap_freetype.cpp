// The FreeType font wrapper beside FreeType used directly, in the same run: a 100-character line of
// DejaVu Sans at 16 pixels drawn (Text), measured (RequiredSpace) and searched (FittingNumChars).
// The reference looks each glyph up in FreeType's small-bitmap cache and blends the coverage into an
// ARGB32 buffer with the same plain A8 blend that the graphics wrapper of this program gets, so the
// ratio shows what the wrapper itself costs (character map, kerning, image descriptor, calls). Each iteration
// runs both, in alternating order; counters give glyphs per second of each and the ratio (above 1:
// the wrapper is faster). The reported time is the wrapper's.

#include "BenchBeside.h"
#include "BenchNullGfxWrap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "core/CGUIComponentManager.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

namespace
{
const unsigned int cuiWidth = 2048;
const unsigned int cuiHeight = 64;
const unsigned int cuiPixels = 16;
const char* const gpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const gpcLine = "The quick brown fox jumps over the lazy dog; Pack my box with five dozen liquor "
                            "jugs! 0123456789";

// Straight-alpha source-over of one colour through 8-bit coverage, clipped to the buffer.
void BlendA8(unsigned int* puiScreen, const unsigned char* pucCoverage, int iX, int iY, unsigned int uiW,
             unsigned int uiH, int iPitch, unsigned int uiColor)
{
    const unsigned int uiR = (uiColor >> 16) & 0xFF;
    const unsigned int uiG = (uiColor >> 8) & 0xFF;
    const unsigned int uiB = uiColor & 0xFF;
    for (unsigned int uiRow = 0; uiRow < uiH; ++uiRow)
    {
        const int iDestY = iY + static_cast<int>(uiRow);
        if (iDestY < 0 || iDestY >= static_cast<int>(cuiHeight))
        {
            continue;
        }
        const unsigned char* pucSrc = pucCoverage + static_cast<long>(uiRow) * iPitch;
        unsigned int* puiDest = puiScreen + static_cast<unsigned int>(iDestY) * cuiWidth;
        for (unsigned int uiCol = 0; uiCol < uiW; ++uiCol)
        {
            const int iDestX = iX + static_cast<int>(uiCol);
            const unsigned int uiA = pucSrc[uiCol];
            if (uiA == 0 || iDestX < 0 || iDestX >= static_cast<int>(cuiWidth))
            {
                continue;
            }
            const unsigned int uiD = puiDest[iDestX];
            const unsigned int uiInv = 255 - uiA;
            const unsigned int uiOutR = (uiR * uiA + ((uiD >> 16) & 0xFF) * uiInv) / 255;
            const unsigned int uiOutG = (uiG * uiA + ((uiD >> 8) & 0xFF) * uiInv) / 255;
            const unsigned int uiOutB = (uiB * uiA + (uiD & 0xFF) * uiInv) / 255;
            const unsigned int uiOutA = uiA + (((uiD >> 24) & 0xFF) * uiInv) / 255;
            puiDest[iDestX] = (uiOutA << 24) | (uiOutR << 16) | (uiOutG << 8) | uiOutB;
        }
    }
}

// A graphics wrapper that only paints glyphs, into a plain ARGB32 buffer.
class BlendingGfxWrap : public NullGfxWrap
{
public:
    BlendingGfxWrap() : NullGfxWrap(cuiWidth, cuiHeight), m_kScreen(cuiWidth * cuiHeight, 0) {}

    void BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY) override
    {
        BlendA8(m_kScreen.data(), kGlyph.GetData(), static_cast<int>(fX), static_cast<int>(fY),
                kGlyph.GetWidth(), kGlyph.GetHeight(), static_cast<int>(kGlyph.GetWidth()), 0xFF202020);
    }
    using NullGfxWrap::BlitImgExtImpl;

    std::vector<unsigned int> m_kScreen;
};

// FreeType's small-bitmap cache called directly: the same cache instance, face and size the wrapper
// uses, so both sides find the same glyphs cached. Glyph indices are looked up once beforehand.
struct Reference
{
    void Prepare(const unsigned short* pusUnits, unsigned int uiCount)
    {
        m_kType.face_id = CFntWrapFreeType::ms_kCurFTFontAttributes.face_id;
        m_kType.width = CFntWrapFreeType::ms_kCurFTFontAttributes.width;
        m_kType.height = CFntWrapFreeType::ms_kCurFTFontAttributes.height;
        m_kType.flags = FT_LOAD_NO_BITMAP;
        FT_Face pkFace = CFntWrapFreeType::ms_kCurFTFont->face;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            m_kGlyphs.push_back(FT_Get_Char_Index(pkFace, pusUnits[i]));
        }
        m_kScreen.assign(cuiWidth * cuiHeight, 0);
    }

    // Returns the pen after the first uiCount characters.
    int Run(unsigned int uiCount, bool bDraw)
    {
        int iPen = 0;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            FTC_SBit pkBitmap = nullptr;
            if (FTC_SBitCache_Lookup(CFntWrapFreeType::ms_kFTGlyphBitmapCache, &m_kType, m_kGlyphs[i],
                                     &pkBitmap, nullptr) != 0)
            {
                break;
            }
            if (bDraw && pkBitmap->buffer != nullptr)
            {
                BlendA8(m_kScreen.data(), pkBitmap->buffer, iPen + pkBitmap->left, 13 - pkBitmap->top,
                        pkBitmap->width, pkBitmap->height, pkBitmap->pitch, 0xFF202020);
            }
            iPen += pkBitmap->xadvance;
        }
        return iPen;
    }

    FTC_ImageTypeRec m_kType;
    std::vector<FT_UInt> m_kGlyphs;
    std::vector<unsigned int> m_kScreen;
};

struct Setup
{
    Setup() : m_kLine(gpcLine)
    {
        m_pkGfx = new BlendingGfxWrap();
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        m_pkFnt = static_cast<CFntWrapFreeType*>(&CGUIComponentManager::GetInstance().GetFntWrap());
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        const FontResource_t eFont =
            rkResources.RegisterDynamicFont(Zt_String(gpcFont), cuiPixels, CFntWrap::FONT_NORMAL, false);
        m_pkFnt->SetFont(eFont);
        m_uiCount = m_kLine.GetLength();
        m_pusUnits = m_kLine.GetInternalUTF16();
        if (CFntWrapFreeType::ms_bCurFontLoaded)
        {
            m_kReference.Prepare(m_pusUnits, m_uiCount);
        }
    }

    BlendingGfxWrap* m_pkGfx = nullptr;
    CFntWrapFreeType* m_pkFnt = nullptr;
    Zt_String m_kLine;
    const unsigned short* m_pusUnits = nullptr;
    unsigned int m_uiCount = 0;
    Reference m_kReference;
};

Setup& Get()
{
    static Setup* pkSetup = new Setup();
    return *pkSetup;
}

template <class Ours, class Theirs>
void Beside(benchmark::State& state, Ours kOurs, Theirs kTheirs, bool bGlyphs = true)
{
    Setup& rkSetup = Get();
    if (!CFntWrapFreeType::ms_bCurFontLoaded)
    {
        state.SkipWithError("the font could not be loaded");
        return;
    }
    const BesideSeconds seconds = TimeBeside(
        state, [&] { kOurs(rkSetup); }, [&] { kTheirs(rkSetup); });
    const double dUnits = (bGlyphs ? double(rkSetup.m_uiCount) : 1.0) * double(state.iterations());
    state.counters[bGlyphs ? "wrapper_glyphs/s" : "wrapper_searches/s"] = dUnits / seconds.ours;
    state.counters[bGlyphs ? "freetype_glyphs/s" : "freetype_searches/s"] = dUnits / seconds.reference;
    state.counters["ratio"] = seconds.reference / seconds.ours;
}

void BM_Text(benchmark::State& state)
{
    Beside(
        state, [](Setup& rkSetup) { rkSetup.m_pkFnt->Text(0.0f, 0.0f, &rkSetup.m_kLine); },
        [](Setup& rkSetup) { benchmark::DoNotOptimize(rkSetup.m_kReference.Run(rkSetup.m_uiCount, true)); });
}

void BM_RequiredSpace(benchmark::State& state)
{
    Beside(
        state,
        [](Setup& rkSetup)
        {
            float fWidth = 0.0f;
            float fHeight = 0.0f;
            rkSetup.m_pkFnt->RequiredSpace(&rkSetup.m_kLine, fWidth, fHeight);
            benchmark::DoNotOptimize(fWidth);
        },
        [](Setup& rkSetup) { benchmark::DoNotOptimize(rkSetup.m_kReference.Run(rkSetup.m_uiCount, false)); });
}

// The search measures about log2(100) candidate lengths; the reference measures the same lengths directly.
void BM_FittingNumChars(benchmark::State& state)
{
    Beside(
        state,
        [](Setup& rkSetup)
        {
            unsigned int uiCount = 0;
            rkSetup.m_pkFnt->FittingNumChars(&rkSetup.m_kLine, 300.0f, uiCount, false);
            benchmark::DoNotOptimize(uiCount);
        },
        [](Setup& rkSetup)
        {
            Reference& rkRef = rkSetup.m_kReference;
            const unsigned int uiLength = rkSetup.m_uiCount;
            unsigned int uiBest = 0;
            if (rkRef.Run(uiLength, false) > 300)
            {
                unsigned int uiPos = uiLength / 2;
                unsigned int uiStep = uiLength - uiPos;
                while (uiStep != 0)
                {
                    if (rkRef.Run(uiPos, false) <= 300)
                    {
                        uiBest = uiPos;
                        uiStep /= 2;
                        uiPos += uiStep;
                    }
                    else
                    {
                        uiStep = (uiPos - uiBest) / 2;
                        uiPos -= uiStep;
                    }
                }
            }
            benchmark::DoNotOptimize(uiBest);
        },
        false);
}
} // namespace

BENCHMARK(BM_Text)->UseManualTime();
BENCHMARK(BM_RequiredSpace)->UseManualTime();
BENCHMARK(BM_FittingNumChars)->UseManualTime();

BENCHMARK_MAIN();

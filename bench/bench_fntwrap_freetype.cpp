// The FreeType font wrapper beside FreeType used directly, in the same run: a 100-character line of
// DejaVu Sans at 16 pixels drawn (Text), measured (RequiredSpace) and searched (FittingNumChars).
// Both sides do the same work per glyph: the glyph index of each character, the pair kerning and
// the glyph's cached bitmap and advance. The wrapper draws through the graphics wrapper's A8 colour
// blit into an ARGB32 screen; the FreeType side keeps glyph indices and kernings of the line's
// characters as the wrapper does and has pixman composite the glyphs' coverage (kept in pixman's glyph
// cache) into an ARGB32 buffer, and cairo shows the same glyphs (laid out once beforehand) on an
// image surface of the same font and size. All three draw on the same light ground at the same baseline,
// and their lines are compared once after the timing. The search of the reference walks the line once
// and stops at the first character that does not fit. Each iteration runs both, in alternating order;
// counters give glyphs per second of each and the ratios (above 1: the wrapper is faster).

#include "BenchBeside.h"
#include "BenchCpuClock.h"
#include "BenchFrameBuffer.h"
#include "BenchFreeTypeTables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <pixman.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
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
// Runs of an operation timed together.
const unsigned int cuiRuns = 16;
const char* const gpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const gpcLine = "The quick brown fox jumps over the lazy dog; Pack my box with five dozen liquor "
                            "jugs! 0123456789";

const uint32_t cuiGround = 0xFFF0F0F0u;

// FreeType's small-bitmap cache called directly, with the wrapper's tables of glyph indices and kerning;
// pixman composites the glyphs.
struct Reference : FreeTypeTables
{
    void Prepare()
    {
        PrepareTables();
        m_kScreen.assign(cuiWidth * cuiHeight, cuiGround);
        m_pkScreen = pixman_image_create_bits(PIXMAN_a8r8g8b8, int(cuiWidth), int(cuiHeight),
                                              m_kScreen.data(), int(cuiWidth * 4));
        const pixman_color_t kInk = {0x2020, 0x2020, 0x2020, 0xFFFF};
        m_pkInk = pixman_image_create_solid_fill(&kInk);
        m_pkGlyphs = pixman_glyph_cache_create();
    }

    // pixman's copy of a cached glyph's coverage, made on its first use.
    const void* PixmanGlyph(FT_UInt uiGlyph, const FTC_SBitRec& rkBitmap)
    {
        void* pvKey = reinterpret_cast<void*>(static_cast<uintptr_t>(uiGlyph) + 1);
        if (const void* pvGlyph = pixman_glyph_cache_lookup(m_pkGlyphs, this, pvKey))
        {
            return pvGlyph;
        }
        pixman_image_t* pkImage =
            pixman_image_create_bits(PIXMAN_a8, rkBitmap.width, rkBitmap.height, nullptr, 0);
        uint8_t* pucTo = reinterpret_cast<uint8_t*>(pixman_image_get_data(pkImage));
        const int iStride = pixman_image_get_stride(pkImage);
        for (int iRow = 0; iRow < rkBitmap.height; ++iRow)
        {
            std::memcpy(pucTo + iRow * iStride, rkBitmap.buffer + iRow * rkBitmap.pitch, rkBitmap.width);
        }
        pixman_glyph_cache_freeze(m_pkGlyphs);
        const void* pvGlyph =
            pixman_glyph_cache_insert(m_pkGlyphs, this, pvKey, -rkBitmap.left, rkBitmap.top, pkImage);
        pixman_glyph_cache_thaw(m_pkGlyphs);
        pixman_image_unref(pkImage);
        return pvGlyph;
    }

    // Walks the units, drawing when asked, until the pen passes fLimit; returns the units walked
    // and leaves the pen after them.
    unsigned int Run(const unsigned short* pusUnits, unsigned int uiCount, bool bDraw, float fLimit,
                     int& riPen)
    {
        riPen = 0;
        FT_UInt uiPrevious = 0;
        m_kPlaced.clear();
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const FT_UInt uiGlyph = Glyph(pusUnits[i]);
            int iPen = riPen;
            if (uiPrevious != 0 && uiGlyph != 0)
            {
                iPen += Kerning(pusUnits[i - 1], pusUnits[i], uiPrevious, uiGlyph);
            }
            FTC_SBit pkBitmap = nullptr;
            if (FTC_SBitCache_Lookup(CFntWrapFreeType::ms_kFTGlyphBitmapCache, &m_kType, uiGlyph, &pkBitmap,
                                     nullptr) != 0)
            {
                uiCount = i;
                break;
            }
            if (bDraw && pkBitmap->buffer != nullptr && pkBitmap->width > 0 && pkBitmap->height > 0)
            {
                m_kPlaced.push_back(
                    pixman_glyph_t{iPen, CFntWrapFreeType::ms_iAscender, PixmanGlyph(uiGlyph, *pkBitmap)});
            }
            iPen += pkBitmap->xadvance;
            if (static_cast<float>(iPen) > fLimit)
            {
                uiCount = i;
                break;
            }
            riPen = iPen;
            uiPrevious = uiGlyph;
        }
        if (!m_kPlaced.empty())
        {
            pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, m_pkInk, m_pkScreen, 0, 0, 0, 0, m_pkGlyphs,
                                            int(m_kPlaced.size()), m_kPlaced.data());
        }
        return uiCount;
    }

    std::vector<uint32_t> m_kScreen;
    pixman_image_t* m_pkScreen = nullptr;
    pixman_image_t* m_pkInk = nullptr;
    pixman_glyph_cache_t* m_pkGlyphs = nullptr;
    std::vector<pixman_glyph_t> m_kPlaced;
};

// cairo showing the line's glyphs, placed once with FreeType's advances and kerning.
struct CairoSide
{
    bool Prepare(const unsigned short* pusUnits, unsigned int uiCount)
    {
        if (FT_Init_FreeType(&m_pkLibrary) != 0 || FT_New_Face(m_pkLibrary, gpcFont, 0, &m_pkFace) != 0 ||
            FT_Set_Pixel_Sizes(m_pkFace, cuiPixels, cuiPixels) != 0)
        {
            return false;
        }
        const double dAscender =
            static_cast<double>((FT_MulFix(m_pkFace->ascender, m_pkFace->size->metrics.y_scale) + 63) >> 6);
        double dPen = 0.0;
        FT_UInt uiPrevious = 0;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const FT_UInt uiGlyph = FT_Get_Char_Index(m_pkFace, pusUnits[i]);
            FT_Vector kDelta = {0, 0};
            if (uiPrevious != 0 && FT_HAS_KERNING(m_pkFace))
            {
                FT_Get_Kerning(m_pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kDelta);
            }
            dPen += static_cast<double>((kDelta.x + 63) >> 6);
            m_kGlyphs.push_back(cairo_glyph_t{uiGlyph, dPen, dAscender});
            FT_Load_Glyph(m_pkFace, uiGlyph, FT_LOAD_NO_BITMAP);
            dPen += static_cast<double>((m_pkFace->glyph->advance.x + 32) >> 6);
            uiPrevious = uiGlyph;
        }
        m_pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cuiWidth), int(cuiHeight));
        m_pkCairo = cairo_create(m_pkSurface);
        m_pkFontFace = cairo_ft_font_face_create_for_ft_face(m_pkFace, 0);
        cairo_set_font_face(m_pkCairo, m_pkFontFace);
        cairo_set_font_size(m_pkCairo, cuiPixels);
        cairo_set_source_rgba(m_pkCairo, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 1.0);
        return cairo_status(m_pkCairo) == CAIRO_STATUS_SUCCESS;
    }

    void Draw()
    {
        cairo_show_glyphs(m_pkCairo, m_kGlyphs.data(), static_cast<int>(m_kGlyphs.size()));
        cairo_surface_flush(m_pkSurface);
    }

    // The ground painted anew, the line drawn once, and the pixels row after row.
    std::vector<uint32_t> DrawOnce()
    {
        cairo_save(m_pkCairo);
        cairo_set_source_rgb(m_pkCairo, 0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0);
        cairo_paint(m_pkCairo);
        cairo_restore(m_pkCairo);
        Draw();
        std::vector<uint32_t> kPixels;
        const unsigned char* pucData = cairo_image_surface_get_data(m_pkSurface);
        const int iStride = cairo_image_surface_get_stride(m_pkSurface);
        for (unsigned int y = 0; y < cuiHeight; ++y)
        {
            const uint32_t* puiRow = reinterpret_cast<const uint32_t*>(pucData + y * iStride);
            kPixels.insert(kPixels.end(), puiRow, puiRow + cuiWidth);
        }
        return kPixels;
    }

    FT_Library m_pkLibrary = nullptr;
    FT_Face m_pkFace = nullptr;
    std::vector<cairo_glyph_t> m_kGlyphs;
    cairo_surface_t* m_pkSurface = nullptr;
    cairo_t* m_pkCairo = nullptr;
    cairo_font_face_t* m_pkFontFace = nullptr;
};

struct Setup
{
    Setup() : m_kLine(gpcLine), m_kFrame(size_t(cuiWidth) * cuiHeight, 0xFFF0F0F0u)
    {
        // The graphics wrapper over an ARGB32 frame in memory.
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        m_bReady = WrapFrameBuffer(m_kFrame, cuiWidth, cuiHeight);
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        m_pkFnt = static_cast<CFntWrapFreeType*>(&rkRegistry.GetFntWrap());
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        const FontResource_t eFont =
            rkResources.RegisterDynamicFont(Zt_String(gpcFont), cuiPixels, CFntWrap::FONT_NORMAL, false);
        m_pkFnt->SetFont(eFont);
        m_uiCount = m_kLine.GetLength();
        m_pusUnits = m_kLine.GetInternalUTF16();
        m_bReady = m_bReady && CFntWrapFreeType::ms_bCurFontLoaded && m_kCairo.Prepare(m_pusUnits, m_uiCount);
        if (m_bReady)
        {
            m_kReference.Prepare();
            CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
            rkGfx.SetInvalidatedRect(0.0f, 0.0f, float(cuiWidth), float(cuiHeight));
            rkGfx.SetCliprect(rkGfx.GetInvalidatedRect());
            rkGfx.SetForegroundColor(0x20, 0x20, 0x20, 0xFF);
        }
    }

    CFntWrapFreeType* m_pkFnt = nullptr;
    Zt_String m_kLine;
    std::vector<uint32_t> m_kFrame;
    const unsigned short* m_pusUnits = nullptr;
    unsigned int m_uiCount = 0;
    bool m_bReady = false;
    Reference m_kReference;
    CairoSide m_kCairo;
};

Setup& Get()
{
    static Setup* pkSetup = new Setup();
    return *pkSetup;
}

template <class Ours, class Theirs>
BesideSeconds Beside(benchmark::State& state, Ours kOurs, Theirs kTheirs, bool bGlyphs = true)
{
    Setup& rkSetup = Get();
    if (!rkSetup.m_bReady)
    {
        state.SkipWithError("the font or a wrapper could not be set up");
        return BesideSeconds();
    }
    // Each side times itself in processor time of this thread, so that other work on a shared
    // machine does not enter the figures, over a few runs, so that reading the clock does not either.
    const BesideSeconds seconds = TimeBeside(
        state,
        [&]
        {
            const double dStart = ThreadSeconds();
            for (unsigned int i = 0; i < cuiRuns; ++i)
            {
                kOurs(rkSetup);
            }
            return ThreadSeconds() - dStart;
        },
        [&]
        {
            const double dStart = ThreadSeconds();
            for (unsigned int i = 0; i < cuiRuns; ++i)
            {
                kTheirs(rkSetup);
            }
            return ThreadSeconds() - dStart;
        });
    CountRates(state, seconds, (bGlyphs ? double(rkSetup.m_uiCount) : 1.0) * double(cuiRuns),
               bGlyphs ? "wrapper_glyphs/s" : "wrapper_searches/s",
               bGlyphs ? "freetype_glyphs/s" : "freetype_searches/s");
    return seconds;
}

// Pixels whose channels differ from the other line's by more than the tolerance.
double Differing(const std::vector<uint32_t>& kOne, const std::vector<uint32_t>& kOther, int iTolerance)
{
    size_t uiDiffering = 0;
    for (size_t i = 0; i < kOne.size() && i < kOther.size(); ++i)
    {
        for (unsigned int uiShift = 0; uiShift < 32; uiShift += 8)
        {
            if (std::abs(int((kOne[i] >> uiShift) & 0xFF) - int((kOther[i] >> uiShift) & 0xFF)) > iTolerance)
            {
                ++uiDiffering;
                break;
            }
        }
    }
    return double(uiDiffering);
}

// The three lines drawn once each on a fresh ground, side by side: the wrapper and FreeType with pixman
// blend the same coverage and may differ by rounding alone; cairo has FreeType render its own coverage.
void CompareLines(benchmark::State& state, Setup& rkSetup)
{
    std::fill(rkSetup.m_kFrame.begin(), rkSetup.m_kFrame.end(), cuiGround);
    rkSetup.m_pkFnt->Text(0.0f, 0.0f, &rkSetup.m_kLine);
    std::fill(rkSetup.m_kReference.m_kScreen.begin(), rkSetup.m_kReference.m_kScreen.end(), cuiGround);
    int iPen = 0;
    rkSetup.m_kReference.Run(rkSetup.m_pusUnits, rkSetup.m_uiCount, true, 1e9f, iPen);
    const std::vector<uint32_t> kCairo = rkSetup.m_kCairo.DrawOnce();
    const std::vector<uint32_t> kGround(rkSetup.m_kFrame.size(), cuiGround);
    const double dInked = Differing(rkSetup.m_kFrame, kGround, 0);
    const double dFreeType = Differing(rkSetup.m_kFrame, rkSetup.m_kReference.m_kScreen, 2);
    const double dCairo = Differing(rkSetup.m_kFrame, kCairo, 64);
    state.counters["inked_px"] = dInked;
    state.counters["differing_px_freetype"] = dFreeType;
    state.counters["differing_px_cairo"] = dCairo;
    if (dInked == 0.0 || dFreeType != 0.0 || dCairo > 0.05 * dInked)
    {
        state.SkipWithError("the lines drawn differ");
    }
}

void BM_Text(benchmark::State& state)
{
    Beside(
        state, [](Setup& rkSetup) { rkSetup.m_pkFnt->Text(0.0f, 0.0f, &rkSetup.m_kLine); },
        [](Setup& rkSetup)
        {
            int iPen = 0;
            benchmark::DoNotOptimize(
                rkSetup.m_kReference.Run(rkSetup.m_pusUnits, rkSetup.m_uiCount, true, 1e9f, iPen));
        });
    Setup& rkSetup = Get();
    if (!rkSetup.m_bReady || state.iterations() == 0)
    {
        return;
    }
    // cairo over as many lines, beside the wrapper again in alternating order, so that both meet the same
    // machine: a block timed alone after the others swings with the load of the moment.
    double dOurs = 0.0;
    double dCairo = 0.0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            const bool bCairo = (iSide == 0) == (i % 2 == 0);
            const double dStart = ThreadSeconds();
            for (unsigned int uiRun = 0; uiRun < cuiRuns; ++uiRun)
            {
                if (bCairo)
                {
                    rkSetup.m_kCairo.Draw();
                }
                else
                {
                    rkSetup.m_pkFnt->Text(0.0f, 0.0f, &rkSetup.m_kLine);
                }
            }
            (bCairo ? dCairo : dOurs) += ThreadSeconds() - dStart;
        }
    }
    state.counters["cairo_glyphs/s"] =
        double(rkSetup.m_uiCount) * double(state.iterations()) * double(cuiRuns) / dCairo;
    state.counters["cairo_ratio"] = dCairo / dOurs;
    CompareLines(state, rkSetup);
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
        [](Setup& rkSetup)
        {
            int iPen = 0;
            rkSetup.m_kReference.Run(rkSetup.m_pusUnits, rkSetup.m_uiCount, false, 1e9f, iPen);
            benchmark::DoNotOptimize(iPen);
        });
}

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
            int iPen = 0;
            benchmark::DoNotOptimize(
                rkSetup.m_kReference.Run(rkSetup.m_pusUnits, rkSetup.m_uiCount, false, 300.0f, iPen));
        },
        false);
}
} // namespace

BENCHMARK(BM_Text)->UseManualTime();
BENCHMARK(BM_RequiredSpace)->UseManualTime();
BENCHMARK(BM_FittingNumChars)->UseManualTime();

BENCHMARK_MAIN();

// The rich text on DejaVu Sans at 16 px beside Pango: a 5 KB text with bold, italic,
// underlined, coloured and no-break runs, line breaks and lists, parsed, laid out in a
// 300-px box and printed onto a 400 x 200 ARGB32 frame (only the lines inside it are drawn).
// Our side runs the product's own chain: the FreeType font wrapper with its glyph cache, the
// graphics wrapper on our graphics library over a heap frame buffer, and the four DejaVu Sans
// faces as plain, bold, italic and bold italic fonts. Pango gets the same markup, converted
// once beforehand, with the font description "DejaVu Sans 16px", the same width (word wrap)
// and pango-cairo drawing onto a cairo ARGB32 image surface of the same size. Each iteration
// runs both, in alternating order; counters give both times, the ratio (Pango time / ours:
// above 1, ours is faster) and both line counts. The reported time is both sides' together.

#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const char* const gkFontDir = "/usr/share/fonts/truetype/dejavu/";
const unsigned int cuiPixelSize = 16;
const float cfBoxWidth = 300.0f;
const unsigned int cuiFrameWidth = 400;
const unsigned int cuiFrameHeight = 200;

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

// The same markup for Pango: colour tags become spans (the alpha byte is dropped, the text
// has only opaque colours), a no-break run gets no-break spaces, a line-break tag a line feed,
// and list items their own lines with the signs our text puts before them ("* ", "1. "),
// without our 5-px indent.
std::string ToPangoMarkup(const std::string& kOurs)
{
    std::string kOut;
    bool bNoBreak = false;
    std::vector<std::pair<bool, unsigned int>> kLists;
    for (size_t i = 0; i < kOurs.size(); ++i)
    {
        const char c = kOurs[i];
        if (c != '<')
        {
            if (c == ' ' && bNoBreak)
            {
                kOut += "\xC2\xA0";
            }
            else if (c == '&')
            {
                kOut += "&amp;";
            }
            else
            {
                kOut += c;
            }
            continue;
        }
        const size_t uiEnd = kOurs.find('>', i);
        const std::string kTag = kOurs.substr(i + 1, uiEnd - i - 1);
        i = uiEnd;
        if (kTag == "b" || kTag == "i" || kTag == "u" || kTag == "/b" || kTag == "/i" || kTag == "/u")
        {
            kOut += "<" + kTag + ">";
        }
        else if (kTag.compare(0, 5, "color") == 0 && kTag.size() == 13)
        {
            kOut += "<span foreground=\"#" + kTag.substr(7) + "\">";
        }
        else if (kTag.compare(0, 6, "/color") == 0)
        {
            kOut += "</span>";
        }
        else if (kTag == "nobr" || kTag == "/nobr")
        {
            bNoBreak = kTag == "nobr";
        }
        else if (kTag == "br")
        {
            kOut += "\n";
        }
        else if (kTag == "ul" || kTag == "ol")
        {
            if (!kOut.empty() && kOut.back() != '\n')
            {
                kOut += "\n";
            }
            kLists.emplace_back(kTag == "ol", 0u);
        }
        else if (kTag == "li" && !kLists.empty())
        {
            kOut += kLists.back().first ? std::to_string(++kLists.back().second) + ". " : std::string("* ");
        }
        else if (kTag == "/li")
        {
            kOut += "\n";
        }
        else if ((kTag == "/ul" || kTag == "/ol") && !kLists.empty())
        {
            kLists.pop_back();
        }
    }
    return kOut;
}

// Our side: the frame buffer, its environment, both wrappers, the four faces and a label
// that owns the rich text.
struct CTamselSide
{
    CTamselSide() : m_kFrame(cuiFrameWidth * cuiFrameHeight, 0xFFFFFFFFu)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!WrapFrameBuffer(m_kFrame, cuiFrameWidth, cuiFrameHeight, CGUICommonEnums::IMAGETYPE_ARGB32) ||
            !CFntWrapFreeType::CreateInstance(0x100000, 10, 10))
        {
            return;
        }
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        const char* const apcFaces[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                         "DejaVuSans-BoldOblique.ttf"};
        for (unsigned int i = 0; i < 4; ++i)
        {
            m_aeFonts[i] =
                rkResources.RegisterDynamicFont(Zt_String((std::string(gkFontDir) + apcFaces[i]).c_str()),
                                                cuiPixelSize, CFntWrap::FONT_NORMAL, false);
        }
        CGUIProperties& rkProperties = rkRegistry.GetProperties();
        rkProperties.SetGlobalIntegerProperty(GlobalProperty_t(-8), static_cast<int>(m_aeFonts[0]));
        rkProperties.SetGlobalColorProperty(GlobalProperty_t(-16), 0xFF000000u);
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        m_pkOwner = new CGUIObject(nullptr, 0.0f, 0.0f, cfBoxWidth, 600.0f, ObjectHandle_t(1));
        m_kMarkup = Zt_String(Markup().c_str(), 0, Zt_String::eUTF8);
        m_pkText = new CGUIRichText(m_pkOwner, m_kMarkup, 0.0f, 0.0f, false);
        m_pkText->SetRichFonts(m_aeFonts[0], m_aeFonts[1], m_aeFonts[2], m_aeFonts[3]);
        m_pkText->SetTextWidth(cfBoxWidth);
        m_pkText->SetTextHeight(1.0e6f);
        m_pkText->AdaptText();
        m_bReady = CFntWrapFreeType::ms_bCurFontLoaded && m_pkText->GetLineWidths().GetQuantity() > 1;
    }

    void Parse() { m_pkText->SetTextString(m_kMarkup); }

    // A changed width marks the layout dirty.
    void Layout()
    {
        m_pkText->SetTextWidth(cfBoxWidth + 0.5f);
        m_pkText->SetTextWidth(cfBoxWidth);
        m_pkText->AdaptText();
    }

    void Print()
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiFrameWidth),
                                 static_cast<float>(cuiFrameHeight));
        rkGfx.SetCliprect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiFrameWidth), static_cast<float>(cuiFrameHeight)));
        m_pkText->PrintText();
    }

    unsigned int Lines() const { return m_pkText->GetLineWidths().GetQuantity(); }

    // Pixels of the frame that are no longer the white background.
    unsigned int Ink() const
    {
        unsigned int uiInk = 0;
        for (uint32_t uiPixel : m_kFrame)
        {
            uiInk += (uiPixel & 0xFFFFFFu) != 0xFFFFFFu ? 1u : 0u;
        }
        return uiInk;
    }

    std::vector<uint32_t> m_kFrame;
    FontResource_t m_aeFonts[4] = {};
    CGUIObject* m_pkOwner = nullptr;
    CGUIRichText* m_pkText = nullptr;
    Zt_String m_kMarkup;
    bool m_bReady = false;
};

// Pango's side: an ARGB32 image surface of the frame's size, a layout on it with the font
// description and the width, and the converted markup.
struct CPangoSide
{
    CPangoSide()
    {
        m_pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cuiFrameWidth),
                                                 static_cast<int>(cuiFrameHeight));
        m_pkCairo = cairo_create(m_pkSurface);
        cairo_set_source_rgb(m_pkCairo, 1.0, 1.0, 1.0);
        cairo_paint(m_pkCairo);
        cairo_set_source_rgb(m_pkCairo, 0.0, 0.0, 0.0);
        m_pkLayout = pango_cairo_create_layout(m_pkCairo);
        m_pkFont = pango_font_description_from_string("DejaVu Sans 16px");
        pango_layout_set_font_description(m_pkLayout, m_pkFont);
        pango_layout_set_width(m_pkLayout, static_cast<int>(cfBoxWidth) * PANGO_SCALE);
        pango_layout_set_wrap(m_pkLayout, PANGO_WRAP_WORD);
        m_kMarkup = ToPangoMarkup(Markup());
        m_bReady = CheckFamily("DejaVu Sans 16px", "DejaVu Sans") &&
                   CheckFamily("DejaVu Sans Bold Italic 16px", "DejaVu Sans");
        Parse();
        m_bReady = m_bReady && Lines() > 1;
    }

    ~CPangoSide()
    {
        pango_font_description_free(m_pkFont);
        g_object_unref(m_pkLayout);
        cairo_destroy(m_pkCairo);
        cairo_surface_destroy(m_pkSurface);
    }

    // Prints the face fontconfig picks for the description; false when it is another family.
    bool CheckFamily(const char* pcDescription, const char* pcFamily)
    {
        PangoFontDescription* pkWanted = pango_font_description_from_string(pcDescription);
        PangoFont* pkFont = pango_font_map_load_font(pango_cairo_font_map_get_default(),
                                                     pango_layout_get_context(m_pkLayout), pkWanted);
        bool bOk = false;
        if (pkFont != nullptr)
        {
            PangoFontDescription* pkGot = pango_font_describe(pkFont);
            char* pcGot = pango_font_description_to_string(pkGot);
            std::fprintf(stderr, "Pango: \"%s\" -> \"%s\"\n", pcDescription, pcGot);
            const char* pcGotFamily = pango_font_description_get_family(pkGot);
            bOk = pcGotFamily != nullptr && std::string(pcGotFamily) == pcFamily;
            g_free(pcGot);
            pango_font_description_free(pkGot);
            g_object_unref(pkFont);
        }
        pango_font_description_free(pkWanted);
        return bOk;
    }

    void Parse()
    {
        pango_layout_set_markup(m_pkLayout, m_kMarkup.c_str(), static_cast<int>(m_kMarkup.size()));
    }

    // A changed width throws the lines away; counting them lays the text out again.
    void Layout()
    {
        pango_layout_set_width(m_pkLayout, static_cast<int>(cfBoxWidth) * PANGO_SCALE + PANGO_SCALE / 2);
        pango_layout_set_width(m_pkLayout, static_cast<int>(cfBoxWidth) * PANGO_SCALE);
        benchmark::DoNotOptimize(pango_layout_get_line_count(m_pkLayout));
    }

    void Print()
    {
        cairo_move_to(m_pkCairo, 0.0, 0.0);
        pango_cairo_show_layout(m_pkCairo, m_pkLayout);
        cairo_surface_flush(m_pkSurface);
    }

    unsigned int Lines() { return static_cast<unsigned int>(pango_layout_get_line_count(m_pkLayout)); }

    unsigned int Ink()
    {
        cairo_surface_flush(m_pkSurface);
        const unsigned char* pucData = cairo_image_surface_get_data(m_pkSurface);
        const int iStride = cairo_image_surface_get_stride(m_pkSurface);
        unsigned int uiInk = 0;
        for (unsigned int uiY = 0; uiY < cuiFrameHeight; ++uiY)
        {
            const uint32_t* puiRow = reinterpret_cast<const uint32_t*>(pucData + uiY * iStride);
            for (unsigned int uiX = 0; uiX < cuiFrameWidth; ++uiX)
            {
                uiInk += (puiRow[uiX] & 0xFFFFFFu) != 0xFFFFFFu ? 1u : 0u;
            }
        }
        return uiInk;
    }

    cairo_surface_t* m_pkSurface = nullptr;
    cairo_t* m_pkCairo = nullptr;
    PangoLayout* m_pkLayout = nullptr;
    PangoFontDescription* m_pkFont = nullptr;
    std::string m_kMarkup;
    bool m_bReady = false;
};

CTamselSide& Ours()
{
    static CTamselSide* s_pkSide = new CTamselSide();
    return *s_pkSide;
}

CPangoSide& Theirs()
{
    static CPangoSide* s_pkSide = new CPangoSide();
    return *s_pkSide;
}

template <class OursFn, class TheirsFn>
void Beside(benchmark::State& kState, OursFn kOurs, TheirsFn kTheirs, bool bPrints)
{
    CTamselSide& rkOurs = Ours();
    CPangoSide& rkTheirs = Theirs();
    if (!rkOurs.m_bReady || !rkTheirs.m_bReady)
    {
        kState.SkipWithError("DejaVu Sans is missing on one side");
        return;
    }
    const BesideSeconds kSeconds = TimeBeside(
        kState, [&] { kOurs(rkOurs); }, [&] { kTheirs(rkTheirs); });
    CountTimes(kState, kSeconds, 1.0e6, "tamsel_us", "pango_us");
    kState.counters["ratio"] = kSeconds.reference / kSeconds.ours;
    kState.counters["lines_tamsel"] = rkOurs.Lines();
    kState.counters["lines_pango"] = rkTheirs.Lines();
    if (bPrints)
    {
        // Both frames hold the same drawing, so the inked areas should be alike.
        kState.counters["ink_tamsel"] = rkOurs.Ink();
        kState.counters["ink_pango"] = rkTheirs.Ink();
    }
}

// Ours measures every run while it parses; Pango shapes only when it lays out. So parsing
// and layout are compared together.
void BM_RichParseAndLayout(benchmark::State& kState)
{
    Beside(
        kState,
        [](CTamselSide& rkSide)
        {
            rkSide.Parse();
            rkSide.Layout();
        },
        [](CPangoSide& rkSide)
        {
            rkSide.Parse();
            rkSide.Layout();
        },
        false);
}

void BM_RichLayout(benchmark::State& kState)
{
    Beside(
        kState, [](CTamselSide& rkSide) { rkSide.Layout(); }, [](CPangoSide& rkSide) { rkSide.Layout(); },
        false);
}

void BM_RichPrint(benchmark::State& kState)
{
    Beside(
        kState, [](CTamselSide& rkSide) { rkSide.Print(); }, [](CPangoSide& rkSide) { rkSide.Print(); },
        true);
}

// The whole pass, as a label that gets a new text each frame.
void BM_RichAll(benchmark::State& kState)
{
    Beside(
        kState,
        [](CTamselSide& rkSide)
        {
            rkSide.Parse();
            rkSide.Layout();
            rkSide.Print();
        },
        [](CPangoSide& rkSide)
        {
            rkSide.Parse();
            rkSide.Layout();
            rkSide.Print();
        },
        true);
}
} // namespace

BENCHMARK(BM_RichParseAndLayout)->UseManualTime();
BENCHMARK(BM_RichLayout)->UseManualTime();
BENCHMARK(BM_RichPrint)->UseManualTime();
BENCHMARK(BM_RichAll)->UseManualTime();

BENCHMARK_MAIN();

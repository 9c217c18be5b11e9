// The program on SDL's dummy video driver: start-up to the first frame on the demo
// and on a dialog of 500 objects, beside a bare SDL program that shows the same
// window; a full redraw of the demo beside cairo drawing the same fills, pictures
// and texts into an image surface. Run with SDL_VIDEODRIVER unset: it sets dummy.
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamWriterXML.h"
#include "runtime/CMyGUI.h"
#include "runtime/CTamselGUI.h"
#include "runtime/CTamselStartup.h"
#include "runtime/ExampleControl.h"
#include "zt/Zt_MemoryFile.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const unsigned int cuiDialogObjects = 500;

void UseDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A directory with a configuration and a dialog of ExampleControls in a grid.
const std::string& LargeDialogDir()
{
    static std::string s_kDir;
    if (!s_kDir.empty())
    {
        return s_kDir;
    }
    char acTemplate[] = "/tmp/tamsel_bench_demo_XXXXXX";
    s_kDir = mkdtemp(acTemplate);
    std::vector<unsigned char> kBuffer(4u << 20);
    unsigned int uiSize = 0;
    {
        CGUICompositeObject kDialog(nullptr, 0, 0, 480, 320, ObjectHandle_t(1));
        for (unsigned int i = 0; i < cuiDialogObjects; ++i)
        {
            new ExampleControl(&kDialog, static_cast<float>((i % 25) * 19), static_cast<float>((i / 25) * 16),
                               18, 15, 0xFF000000u | (i * 2654435761u >> 8), 0xFF202020u, 1.0f,
                               ObjectHandle_t(i + 2));
        }
        Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        kDialog.WriteToStream(true);
        uiSize = kFile.GetPosition();
    }
    std::ofstream(s_kDir + "/D.xml") << "<Dialog>\n<FileVersion>1</FileVersion>\n"
                                     << std::string(kBuffer.begin(), kBuffer.begin() + uiSize)
                                     << "</Dialog>\n";
    std::ifstream kDemoConfig(TAMSEL_DEMO_CONFIG);
    std::string kConfig((std::istreambuf_iterator<char>(kDemoConfig)), std::istreambuf_iterator<char>());
    for (const char* pcTag :
         {"<Images>I<", "<Fonts>F<", "<DataPool>datapool<", "<Properties>P<", "<Language>demo<"})
    {
        const std::string kTag(pcTag);
        const size_t uiAt = kConfig.find(kTag);
        if (uiAt != std::string::npos)
        {
            const size_t uiOpenEnd = kTag.find('>') + 1;
            kConfig.erase(uiAt + uiOpenEnd, kTag.size() - uiOpenEnd - 1);
        }
    }
    std::ofstream(s_kDir + "/TamselConfig.xml") << kConfig;
    return s_kDir;
}

// One pass of the loop without its wait for input: an event is already there.
void RunPass(CMyGUI& rkRoot)
{
    SDL_Event kEvent{};
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.windowID = 1;
    kEvent.motion.x = 470;
    kEvent.motion.y = 310;
    SDL_PushEvent(&kEvent);
    rkRoot.RunOnce();
}

// What the program does up to its first frame, then the same teardown.
class CStartup : public NTamsel::CTamselStartup
{
public:
    bool Start(std::vector<std::string> kArguments)
    {
        kArguments.insert(kArguments.begin(), "Tamsel");
        std::vector<Zt_String> kStrings;
        for (const std::string& rkArgument : kArguments)
        {
            kStrings.push_back(Zt_String(rkArgument.c_str()));
        }
        ProcessCommandLine(static_cast<unsigned int>(kStrings.size()), kStrings.data());
        if (!LoadConfiguration())
        {
            return false;
        }
        ConstructWrapperClasses();
        NTamsel::CTamselGUI::SetConfigurator(GetRuntimeConfig());
        return true;
    }
    std::unique_ptr<CMyGUI> MakeRoot()
    {
        return std::unique_ptr<CMyGUI>(new CMyGUI(0.0f, 0.0f, static_cast<float>(GetScreenWidth()),
                                                  static_cast<float>(GetScreenHeight()), ObjectHandle_t(0)));
    }
};

void StartToFirstFrame(benchmark::State& rkState, const std::vector<std::string>& kArguments,
                       const char* pcDir)
{
    UseDummyDrivers();
    char acOld[4096];
    if (getcwd(acOld, sizeof(acOld)) == nullptr || chdir(pcDir) != 0)
    {
        rkState.SkipWithError("no working directory");
        return;
    }
    for (auto _ : rkState)
    {
        CStartup kRuntime;
        if (!kRuntime.Start(kArguments))
        {
            rkState.SkipWithError("start-up failed");
            break;
        }
        {
            std::unique_ptr<CMyGUI> pkRoot = kRuntime.MakeRoot();
            RunPass(*pkRoot);
        }
        kRuntime.DestructWrapperClasses();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().UnloadResourceFile();
    }
    if (chdir(acOld) != 0)
    {
        rkState.SkipWithError("could not go back");
    }
}

// First: once a resource file was in use, the handler looks only into containers.
void BM_StartToFirstFrame_500Objects(benchmark::State& rkState)
{
    StartToFirstFrame(rkState, {"--config", LargeDialogDir() + "/TamselConfig.xml"}, LargeDialogDir().c_str());
}
BENCHMARK(BM_StartToFirstFrame_500Objects)->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame_Demo(benchmark::State& rkState)
{
    StartToFirstFrame(rkState, {"--resourcefile", TAMSEL_DEMO_RES}, "/tmp");
}
BENCHMARK(BM_StartToFirstFrame_Demo)->Unit(benchmark::kMillisecond);

// Reference: SDL alone, the same window with one fill shown.
void BM_StartToFirstFrame_BareSDL(benchmark::State& rkState)
{
    UseDummyDrivers();
    for (auto _ : rkState)
    {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        SDL_Window* pkWindow =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 320, 0);
        SDL_Surface* pkSurface = pkWindow != nullptr ? SDL_GetWindowSurface(pkWindow) : nullptr;
        if (pkSurface == nullptr)
        {
            rkState.SkipWithError("no window");
            SDL_Quit();
            break;
        }
        SDL_FillRect(pkSurface, nullptr, SDL_MapRGB(pkSurface->format, 0x33, 0x66, 0x99));
        SDL_UpdateWindowSurface(pkWindow);
        SDL_DestroyWindow(pkWindow);
        SDL_Quit();
    }
}
BENCHMARK(BM_StartToFirstFrame_BareSDL)->Unit(benchmark::kMillisecond);

void BM_FullRedraw_Demo(benchmark::State& rkState)
{
    UseDummyDrivers();
    char acOld[4096];
    if (getcwd(acOld, sizeof(acOld)) == nullptr || chdir("/tmp") != 0)
    {
        rkState.SkipWithError("no working directory");
        return;
    }
    CStartup kRuntime;
    if (kRuntime.Start({"--resourcefile", TAMSEL_DEMO_RES}))
    {
        std::unique_ptr<CMyGUI> pkRoot = kRuntime.MakeRoot();
        RunPass(*pkRoot);
        for (auto _ : rkState)
        {
            pkRoot->InvalidateArea();
            RunPass(*pkRoot);
        }
        pkRoot.reset();
        kRuntime.DestructWrapperClasses();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().UnloadResourceFile();
    }
    else
    {
        rkState.SkipWithError("start-up failed");
    }
    if (chdir(acOld) != 0)
    {
        rkState.SkipWithError("could not go back");
    }
}
BENCHMARK(BM_FullRedraw_Demo)->Unit(benchmark::kMicrosecond);

// Reference: cairo drawing the demo's fills, pictures and texts into a surface of the window's size.
void BM_FullRedraw_Cairo(benchmark::State& rkState)
{
    const std::string kPictures = TAMSEL_DEMO_PICTURES;
    cairo_surface_t* pkScreen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 320);
    cairo_surface_t* pkPicture = cairo_image_surface_create_from_png((kPictures + "/picture.png").c_str());
    cairo_surface_t* pkButton = cairo_image_surface_create_from_png((kPictures + "/button.png").c_str());
    cairo_surface_t* pkTrack = cairo_image_surface_create_from_png((kPictures + "/slider_track.png").c_str());
    cairo_surface_t* pkKnob = cairo_image_surface_create_from_png((kPictures + "/slider_knob.png").c_str());
    cairo_t* pkCairo = cairo_create(pkScreen);
    cairo_select_font_face(pkCairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pkCairo, 18);
    auto Fill = [pkCairo](double x, double y, double w, double h, unsigned int uiRGB)
    {
        cairo_set_source_rgb(pkCairo, (uiRGB >> 16 & 0xFF) / 255.0, (uiRGB >> 8 & 0xFF) / 255.0,
                             (uiRGB & 0xFF) / 255.0);
        cairo_rectangle(pkCairo, x, y, w, h);
        cairo_fill(pkCairo);
    };
    auto Blit = [pkCairo](cairo_surface_t* pkImage, double x, double y)
    {
        cairo_set_source_surface(pkCairo, pkImage, x, y);
        cairo_paint(pkCairo);
    };
    auto Text = [pkCairo](const char* pcText, double x, double y)
    {
        cairo_set_source_rgb(pkCairo, 0, 0, 0);
        cairo_move_to(pkCairo, x, y);
        cairo_show_text(pkCairo, pcText);
    };
    for (auto _ : rkState)
    {
        Fill(0, 0, 480, 320, 0x336699);
        Blit(pkButton, 10, 10);
        Text("Quit", 42, 32);
        Text("Base", 150, 32);
        Fill(10, 60, 220, 48, 0xFFFFFF);
        Text("Hello from Tamsel", 10, 78);
        Blit(pkPicture, 250, 60);
        Blit(pkTrack, 10, 140);
        Blit(pkKnob, 10, 140);
        Fill(250, 140, 60, 40, 0xE0A000);
        Fill(254, 144, 52, 32, 0x2060C0);
        cairo_surface_flush(pkScreen);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(pkScreen));
    }
    cairo_destroy(pkCairo);
    for (cairo_surface_t* pkSurface : {pkScreen, pkPicture, pkButton, pkTrack, pkKnob})
    {
        cairo_surface_destroy(pkSurface);
    }
}
BENCHMARK(BM_FullRedraw_Cairo)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// What a frame costs when one small thing changes: the processor time of the whole process per frame
// (ours_ms) for a page in an SDL2 window whose activity bar (220 x 20) moves every frame, and for a click
// (press and release) of a 220 x 70 button, beside a bare SDL program in the same process that changes
// the same rectangle of its window's own surface and puts only that rectangle on the screen (sdl_ms).
// "times_sdl" is ours over the bare program's (below 2 is the goal). Cases: windows of 800 x 480,
// 1280 x 720 and 1920 x 1080, without a layer (0) and with the page in a window-sized layer container of
// ARGB32 (1) or RGBX32 (2). Run under X (Xvfb with a screen of at least 1920 x 1080 and
// SDL_VIDEODRIVER=x11): the window must present somewhere.
// A page change: two window-sized pages of a ground and twelve buttons, turned into each other by the
// transition type range(1) (0 to 11, as a page's command names them) over 500 ms at 60 frames a second,
// each frame drawn as the loop draws it. Reported: processor time per change (change_ms) and from the
// click to the change's first frame drawn (first_ms), and its frames.

#include "BenchBeside.h"

#include "controls/containers/CGUILayerContainer.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionBase.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace
{
const unsigned int kLayer = 5;

double ProcessSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One colour over the whole object.
class Box : public CGUIObject
{
public:
    Box(CGUICompositeObject* parent, float x, float y, float w, float h, uint32_t colour)
        : CGUIObject(parent, x, y, w, h, ObjectHandle_t(0)), m_colour(colour)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        gfx.SetForegroundColor(m_colour);
        gfx.FilledRect(GetCurrentScreenRect());
        return true;
    }
    uint32_t m_colour;
};

// A track with a segment that moves on every step, as an activity bar's.
class ActivityBar : public CGUIObject
{
public:
    ActivityBar(CGUICompositeObject* parent, float x, float y)
        : CGUIObject(parent, x, y, 220.0f, 20.0f, ObjectHandle_t(0))
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const CGUIRect area = GetCurrentScreenRect();
        gfx.SetForegroundColor(0xFFD0D8E0u);
        gfx.FilledRect(area);
        gfx.SetForegroundColor(0xFF3070C0u);
        const float x = area.m_fX1 + static_cast<float>(m_phase);
        gfx.FilledRect(CGUIRect(x, area.m_fY1 + 3.0f, x + 40.0f, area.m_fY2 - 3.0f));
        return true;
    }
    void Step()
    {
        m_phase = (m_phase + 7) % 180;
        InvalidateArea();
    }
    int m_phase = 0;
};

// The program's window, wrapper and page, and beside them the bare program's own window.
struct Scene
{
    bool ready = false;
    CGUI* root = nullptr;
    ActivityBar* bar = nullptr;
    Box* button = nullptr;
    SDL_Window* bare = nullptr;

    Scene(unsigned width, unsigned height, int layerFormat)
    {
        if (!CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32,
                                         width, height, 0, false))
        {
            return;
        }
        CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
        CGfxEnv& env = registry.GetGfxEnv();
        if (!env.IsCreated())
        {
            std::fprintf(stderr, "bench_frame_cost: no window: %s\n", SDL_GetError());
            return;
        }
        if (layerFormat != 0)
        {
            LayerConfiguration_t layer;
            layer.m_uiLayerID = kLayer;
            layer.m_eColorFormat =
                layerFormat == 1 ? CGUICommonEnums::IMAGETYPE_ARGB32 : CGUICommonEnums::IMAGETYPE_RGBX32;
            layer.m_uiBufferCount = 1;
            layer.m_uiWidth = width;
            layer.m_uiBufferWidth = width;
            layer.m_uiHeight = height;
            env.AddLayer(layer);
        }
        env.InitLayers();
        if (!CGfxWrapVorb::CreateInstance(&env))
        {
            return;
        }
        root = new CGUI(0.0f, 0.0f, float(width), float(height), ObjectHandle_t(0));
        CGUICompositeObject* holder = root;
        if (layerFormat != 0)
        {
            CGUILayerContainer* box =
                new CGUILayerContainer(root, 0.0f, 0.0f, float(width), float(height), ObjectHandle_t(0));
            box->SetLayerID(kLayer);
            holder = box;
        }
        new Box(holder, 0.0f, 0.0f, float(width), float(height), 0xFFF4F6F8u);
        bar = new ActivityBar(holder, 40.0f, 40.0f);
        button = new Box(holder, 300.0f, 200.0f, 220.0f, 70.0f, 0xFFB8C8DCu);
        root->InvalidateArea();
        registry.GetGfxWrap().RedrawGUI();
        bare = SDL_CreateWindow("bare", 0, 0, int(width), int(height), 0);
        SDL_Surface* surface = bare != nullptr ? SDL_GetWindowSurface(bare) : nullptr;
        if (surface == nullptr)
        {
            std::fprintf(stderr, "bench_frame_cost: no surface for the bare window: %s\n", SDL_GetError());
            return;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xF4, 0xF6, 0xF8));
        SDL_UpdateWindowSurface(bare);
        ready = true;
    }

    ~Scene()
    {
        if (bare != nullptr)
        {
            SDL_DestroyWindow(bare);
        }
        delete root;
        CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
        if (registry.HasGfxWrap())
        {
            registry.GetGfxWrap().DeInit();
        }
        registry.DeleteGfxWrap();
        registry.DeleteGfxEnv();
    }

    void Pump() const
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
        }
    }

    // The bare program: the rectangle drawn on the window's surface and only it presented.
    void BareFill(const SDL_Rect& rect, uint32_t colour, const SDL_Rect* inner, uint32_t innerColour) const
    {
        SDL_Surface* surface = SDL_GetWindowSurface(bare);
        SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, colour >> 16, colour >> 8, colour));
        if (inner != nullptr)
        {
            SDL_FillRect(surface, inner,
                         SDL_MapRGB(surface->format, innerColour >> 16, innerColour >> 8, innerColour));
        }
        SDL_UpdateWindowSurfaceRects(bare, &rect, 1);
    }
};

const unsigned kSizes[3][2] = {{800, 480}, {1280, 720}, {1920, 1080}};

void Report(benchmark::State& state, const BesideSeconds& seconds)
{
    CountTimes(state, seconds, 1e3, "ours_ms", "sdl_ms");
    state.counters["times_sdl"] = seconds.ours / seconds.reference;
}

// The processor time of one step of ours and of the bare program's, side by side, in a scene of
// range(0) the size and range(1) the layer (0 none, 1 ARGB32, 2 RGBX32).
// With `stretched`, the page is 800 x 480 and its window of the size, the frame stretched over it.
void TimeSteps(benchmark::State& state, const std::function<void(Scene&)>& ours,
               const std::function<void(Scene&)>& bare, bool stretched = false)
{
    const unsigned* size = kSizes[state.range(0)];
    Scene scene(stretched ? kSizes[0][0] : size[0], stretched ? kSizes[0][1] : size[1], int(state.range(1)));
    if (!scene.ready)
    {
        state.SkipWithError("no window: run under X with SDL_VIDEODRIVER=x11");
        return;
    }
    if (stretched)
    {
        CGfxEnvSDL2& env = static_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
        SDL_SetWindowSize(static_cast<SDL_Window*>(env.GetWindowHandle()), int(size[0]), int(size[1]));
        SDL_SetWindowSize(scene.bare, int(size[0]), int(size[1]));
        scene.Pump();
    }
    const auto Timed = [&scene](const std::function<void(Scene&)>& step)
    {
        return [&scene, &step]()
        {
            const double start = ProcessSeconds();
            step(scene);
            return ProcessSeconds() - start;
        };
    };
    const BesideSeconds seconds = TimeBeside(state, Timed(ours), Timed(bare));
    scene.Pump();
    Report(state, seconds);
}

void MovingBar(benchmark::State& state, bool stretched)
{
    int phase = 0;
    TimeSteps(
        state,
        [](Scene& scene)
        {
            scene.bar->Step();
            CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
        },
        [&phase](Scene& scene)
        {
            phase = (phase + 7) % 180;
            const SDL_Rect track = {40, 40, 220, 20};
            const SDL_Rect segment = {40 + phase, 43, 40, 14};
            scene.BareFill(track, 0xD0D8E0u, &segment, 0x3070C0u);
        },
        stretched);
}

void BM_MovingBar(benchmark::State& state)
{
    MovingBar(state, false);
}

// The bar of a page of 800 x 480 in a window of the size: the frame is stretched over the window.
void BM_StretchedBar(benchmark::State& state)
{
    MovingBar(state, true);
}

// A click: the button drawn pressed, then released, each in a pass of its own.
void BM_Click(benchmark::State& state)
{
    TimeSteps(
        state,
        [](Scene& scene)
        {
            for (uint32_t colour : {0xFF6C8CB4u, 0xFFB8C8DCu})
            {
                scene.button->m_colour = colour;
                scene.button->InvalidateArea();
                CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
            }
        },
        [](Scene& scene)
        {
            const SDL_Rect rect = {300, 200, 220, 70};
            scene.BareFill(rect, 0x6C8CB4u, nullptr, 0);
            scene.BareFill(rect, 0xB8C8DCu, nullptr, 0);
        });
}
// A page of the scene's window: a ground and twelve buttons in rows.
CGUICompositeObject* AddPage(CGUICompositeObject* root, uint32_t ground, uint32_t button)
{
    const float width = root->GetWidth();
    const float height = root->GetHeight();
    CGUICompositeObject* page = new CGUICompositeObject(root, 0.0f, 0.0f, width, height, ObjectHandle_t(0));
    new Box(page, 0.0f, 0.0f, width, height, ground);
    for (int i = 0; i < 12; ++i)
    {
        new Box(page, 40.0f + float(i % 3) * 260.0f, 100.0f + float(i / 3) * 90.0f, 220.0f, 70.0f, button);
    }
    return page;
}

void BM_PageChange(benchmark::State& state)
{
    const unsigned* size = kSizes[state.range(0)];
    Scene scene(size[0], size[1], 0);
    if (!scene.ready)
    {
        state.SkipWithError("no window: run under X with SDL_VIDEODRIVER=x11");
        return;
    }
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    CGfxWrap& gfx = registry.GetGfxWrap();
    CGUIObject* pages[2] = {AddPage(scene.root, 0xFFF4F6F8u, 0xFFB8C8DCu),
                            AddPage(scene.root, 0xFF20242Cu, 0xFF6C8CB4u)};
    pages[1]->SetInvisible(true);
    scene.root->InvalidateArea();
    gfx.RedrawGUI();
    const auto Change = [&](double& first, double& frames)
    {
        // The new page as the page change command hands it over: shown, and drawn over the old one.
        pages[1]->SetInvisible(false);
        scene.root->DrawOnTopOf(pages[1], pages[0]);
        const double start = ProcessSeconds();
        CGUITransitionBase* change = CGUITransitionCmd::CreateTransition(
            CGUITransitionCmd::TransitionType_t(state.range(1)), 500, CGUIEasing::EASING_LINEAR);
        change->StartTransition(pages[0], pages[1], false);
        gfx.RedrawGUI();
        // Each frame as the loop's timer gives it; the transition deletes itself at its end.
        for (bool firstFrame = true; CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0;
             firstFrame = false)
        {
            change->DoAnimate(1.0f);
            gfx.RedrawGUI();
            if (firstFrame)
            {
                first += ProcessSeconds() - start;
            }
            frames += 1.0;
        }
        std::swap(pages[0], pages[1]);
        return ProcessSeconds() - start;
    };
    double first = 0.0;
    double frames = 0.0;
    double seconds = 0.0;
    Change(first, frames);
    first = frames = 0.0;
    for (auto _ : state)
    {
        const double step = Change(first, frames);
        seconds += step;
        state.SetIterationTime(step);
        scene.Pump();
    }
    const double changes = double(state.iterations());
    state.counters["change_ms"] = seconds * 1e3 / changes;
    state.counters["first_ms"] = first * 1e3 / changes;
    state.counters["frames"] = frames / changes;
}
} // namespace

BENCHMARK(BM_MovingBar)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"size", "layer"})
    ->UseManualTime()
    ->MinTime(0.5);
BENCHMARK(BM_Click)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"size", "layer"})
    ->UseManualTime()
    ->MinTime(0.5);

BENCHMARK(BM_StretchedBar)
    ->ArgsProduct({{0, 1, 2}, {0}})
    ->ArgNames({"size", "layer"})
    ->UseManualTime()
    ->MinTime(0.5);
BENCHMARK(BM_PageChange)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}})
    ->ArgNames({"size", "type"})
    ->UseManualTime()
    ->MinTime(0.5);

// Every scene shuts SDL down, closing its connections to the X server; an X server started without
// -noreset resets when its last client leaves and drops the next scene's connection while it does, so
// that case finds no window. A connection of the run's own keeps the server from resetting between scenes.
int main(int argc, char** argv)
{
    Display* held = XOpenDisplay(nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (held != nullptr)
    {
        XCloseDisplay(held);
    }
    return 0;
}

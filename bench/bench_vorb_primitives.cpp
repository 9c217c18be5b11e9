// Ellipses built and drawn as primitives on a 1920×1080 ARGB32 screen, as the graphics wrapper draws them
// (CreateEllipse with 64 segments, DrawPrimitive anti-aliased, Release), beside cairo drawing the same
// circles (cairo_arc, fill or 1-pixel stroke, default anti-aliasing, ARGB32 image surface). Each iteration
// draws one set of 64 circles with Vorb and then, in alternating order, with cairo, each onto a frame of its
// own. Reported: shapes per second of both and their ratio (above 1: Vorb is faster). The reported time is
// both sides' together.
//
// Arguments: radius (10, 50 or 200), filled (0 outline, 1 filled).

#include "BenchBeside.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Grobi.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const unsigned kShapes = 64;

struct Circle
{
    float cx;
    float cy;
};

std::vector<Circle> MakeCircles(float radius, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(radius + 1, kWidth - radius - 1);
    std::uniform_real_distribution<float> y(radius + 1, kHeight - radius - 1);
    std::vector<Circle> circles;
    for (unsigned i = 0; i < kShapes; ++i)
    {
        circles.push_back({x(random), y(random)});
    }
    return circles;
}

void BM_Ellipses(benchmark::State& state)
{
    const float radius = static_cast<float>(state.range(0));
    const bool filled = state.range(1) != 0;

    Vorb* library = Vorb::Init();
    Vorb_Screen* screen = library->CreateScreen(0u, VORB_TYPE_ARGB32, kWidth, kHeight, 1u, 0u);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cairo = cairo_create(surface);
    if (screen == nullptr || cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
    {
        state.SkipWithError("no frame");
        return;
    }
    screen->Clear(0);
    Vorb_RenderState& states = screen->GetRenderState();
    states.Set(Vorb_RenderState::RS_COLOR, static_cast<int>(screen->ColorFromARGB(255, 0x30, 0x90, 0xE0)));
    states.Set(Vorb_RenderState::RS_LINE_WIDTH, 1.0f);
    cairo_set_source_rgb(cairo, 0x30 / 255.0, 0x90 / 255.0, 0xE0 / 255.0);
    cairo_set_line_width(cairo, 1.0);
    const std::vector<Circle> circles = MakeCircles(radius, 7);
    const unsigned flags = filled ? VORB_DRAW_FILL_SEQUENTIAL : VORB_DRAW_OUTLINE_SEQUENTIAL;

    auto vorb = [&]()
    {
        screen->Lock();
        for (const Circle& c : circles)
        {
            const Vorb_GROBI_RECT rect = {c.cx - radius, c.cy - radius, c.cx + radius, c.cy + radius};
            Vorb_Primitive* ellipse =
                Vorb_Grobi::CreateEllipse(screen, rect, 2, 64, 0.0f, 360.0f, 0.0f, nullptr);
            if (ellipse != nullptr)
            {
                screen->DrawPrimitive(ellipse, flags);
                ellipse->Release();
            }
        }
        screen->Unlock(0, 0, 0, 0);
    };
    auto cairoDraw = [&]()
    {
        for (const Circle& c : circles)
        {
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, c.cx, c.cy, radius, 0.0, 6.283185307179586);
            if (filled)
            {
                cairo_fill(cairo);
            }
            else
            {
                cairo_stroke(cairo);
            }
        }
        cairo_surface_flush(surface);
    };

    const BesideSeconds seconds = TimeBeside(
        state, [&] { vorb(); }, [&] { cairoDraw(); });
    CountRates(state, seconds, double(kShapes), "vorb_shapes/s", "cairo_shapes/s");

    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    screen->Release();
    Vorb::Exit();
}
} // namespace

BENCHMARK(BM_Ellipses)
    ->ArgNames({"radius", "filled"})
    ->ArgsProduct({{10, 50, 200}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

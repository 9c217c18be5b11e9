// Filled polygons on an 800×480 frame beside cairo filling the same paths. Each iteration draws one set
// of 256 random polygons (convex or five-to-sixteen-pointed stars, 3 to 32 vertices, about size pixels
// across) with Vorb and then,
// in alternating order, with cairo (even-odd rule, CAIRO_ANTIALIAS_NONE for the plain fill and the default
// anti-aliasing for the anti-aliased one), each onto a frame of its own. Reported: polygons per second of
// both and their ratio (above 1: Vorb is faster). The reported time is both sides' together.
//
// Arguments: shape (0 convex, 1 star), anti-aliased (0/1), global alpha (255 or 128), format (0 RGB565,
// 1 ARGB32), size (16, 64 or 256: the widest diameter in pixels; small shapes weigh the edges and the set-up,
// large ones the interior runs), row level (1 SSE2, 2 AVX2, where the processor has it; the plain opaque
// fills run at both, the others at 2).
//
// Clipped: one anti-aliased ellipse (64 points, as the wrapper draws one) or five-pointed star, centred, 80 %
// of the frame across, drawn whole or under a partial redraw's clip (BenchClipped.h; shape 0 ellipse, 1 star)
// around its edge's point lowest to the right.

#include "BenchBeside.h"
#include "BenchClipped.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 800;
const unsigned kHeight = 480;
const unsigned kPolygons = 256;

typedef std::vector<Vorb_Coord2D> Outline;

// Convex: points on an ellipse at sorted random angles. Star: points alternating between two radii.
// Radii from half to all of size / 2, centres where the whole shape fits the frame.
std::vector<Outline> MakeOutlines(bool star, unsigned size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Outline> outlines;
    const float largest = 0.5f * float(size);
    const float margin = largest + 2.0f;
    for (unsigned p = 0; p < kPolygons; ++p)
    {
        const float cx = margin + unit(random) * (kWidth - 2.0f * margin);
        const float cy = margin + unit(random) * (kHeight - 2.0f * margin);
        const float radius = largest * (0.5f + 0.5f * unit(random));
        const unsigned count = star ? 2 * (3 + random() % 14) : 3 + random() % 30;
        Outline outline;
        std::vector<float> angles;
        for (unsigned i = 0; i < count; ++i)
        {
            angles.push_back(star ? 6.2831853f * i / count : unit(random) * 6.2831853f);
        }
        std::sort(angles.begin(), angles.end());
        for (unsigned i = 0; i < count; ++i)
        {
            const float r = star && (i & 1) != 0 ? radius * 0.45f : radius;
            outline.push_back({cx + r * std::cos(angles[i]), cy + r * 0.8f * std::sin(angles[i])});
        }
        outlines.push_back(outline);
    }
    return outlines;
}

struct Target
{
    Target(unsigned type) : screen(Vorb::Init(), 1, type, kWidth, kHeight)
    {
        bitmap = screen.CreateBitmap(type, kWidth, kHeight, false, nullptr);
        reference = screen.CreateBitmap(type, kWidth, kHeight, false, nullptr);
        const cairo_format_t format = type == VORB_TYPE_RGB565 ? CAIRO_FORMAT_RGB16_565 : CAIRO_FORMAT_ARGB32;
        surface =
            cairo_image_surface_create_for_data(static_cast<unsigned char*>(reference->GetMemory()), format,
                                                kWidth, kHeight, static_cast<int>(reference->GetPitch()));
        cairo = cairo_create(surface);
        cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
        bitmap->Clear(0);
        reference->Clear(0);
    }
    ~Target()
    {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        bitmap->Release();
        reference->Release();
        Vorb::Exit();
    }

    Vorb_Screen screen;
    Vorb_Bitmap* bitmap;
    Vorb_Bitmap* reference;
    cairo_surface_t* surface;
    cairo_t* cairo;
};

void BM_Polygons(benchmark::State& state)
{
    const bool star = state.range(0) != 0;
    const bool aa = state.range(1) != 0;
    const unsigned alpha = static_cast<unsigned>(state.range(2));
    const unsigned type = state.range(3) != 0 ? VORB_TYPE_ARGB32 : VORB_TYPE_RGB565;
    const Vorb_ARGB32Rows::Level widest = Vorb_ARGB32Rows::GetWidestLevel();
    const Vorb_ARGB32Rows::Level level = static_cast<Vorb_ARGB32Rows::Level>(state.range(5));
    if (level > widest)
    {
        state.SkipWithError("row level not available on this processor");
        return;
    }
    Target target(type);
    if (target.bitmap == nullptr || target.reference == nullptr)
    {
        state.SkipWithError("no bitmap");
        return;
    }
    const std::vector<Outline> outlines = MakeOutlines(star, static_cast<unsigned>(state.range(4)), 35);
    Vorb_RenderState& states = target.screen.GetRenderState();
    states.Set(Vorb_RenderState::RS_ALPHA, static_cast<int>(alpha));
    states.Set(Vorb_RenderState::RS_ALPHA_ENABLE, alpha != 255);
    const unsigned colour = target.bitmap->ColorFromARGB(255, 0x30, 0x90, 0xE0);
    const unsigned flags = 0x1 | (aa ? 0x10000u : 0u);
    cairo_set_antialias(target.cairo, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(target.cairo, 0x30 / 255.0, 0x90 / 255.0, 0xE0 / 255.0, alpha / 255.0);

    auto vorb = [&]()
    {
        for (const Outline& o : outlines)
        {
            target.bitmap->DrawPolygon(o.data(), static_cast<unsigned>(o.size()), colour, flags);
        }
    };
    auto cairoFill = [&]()
    {
        for (const Outline& o : outlines)
        {
            cairo_move_to(target.cairo, o[0].x, o[0].y);
            for (size_t i = 1; i < o.size(); ++i)
            {
                cairo_line_to(target.cairo, o[i].x, o[i].y);
            }
            cairo_close_path(target.cairo);
            cairo_fill(target.cairo);
        }
        cairo_surface_flush(target.surface);
    };

    Vorb_ARGB32Rows::SetLevel(level);
    const BesideSeconds seconds = TimeBeside(
        state, [&] { vorb(); }, [&] { cairoFill(); });
    Vorb_ARGB32Rows::SetLevel(widest);
    CountRates(state, seconds, double(kPolygons), "vorb_poly/s", "cairo_poly/s");
}

void BM_ClippedPolygon(benchmark::State& state)
{
    ClippedFrame frame(state);
    if (frame.bitmap == nullptr)
    {
        state.SkipWithError("no bitmap");
        return;
    }
    const bool star = state.range(0) != 0;
    const unsigned count = star ? 10 : 64;
    const float cx = 0.5f * float(frame.width);
    const float cy = 0.5f * float(frame.height);
    Outline outline;
    for (unsigned i = 0; i < count; ++i)
    {
        const float a = 6.2831853f * float(i) / float(count);
        const float r = star && (i & 1) != 0 ? 0.45f : 1.0f;
        outline.push_back({cx + r * 0.4f * float(frame.width) * std::cos(a),
                           cy + r * 0.4f * float(frame.height) * std::sin(a)});
    }
    const Vorb_Coord2D edge =
        *std::max_element(outline.begin(), outline.end(),
                          [](const Vorb_Coord2D& a, const Vorb_Coord2D& b) { return a.x + a.y < b.x + b.y; });
    frame.ClipAround(edge.x, edge.y);
    const unsigned colour = frame.bitmap->ColorFromARGB(255, 0x30, 0x90, 0xE0);
    for (auto _ : state)
    {
        frame.bitmap->DrawPolygon(outline.data(), count, colour, 0x1 | 0x10000u);
        benchmark::ClobberMemory();
    }
}
} // namespace

void PolygonCases(benchmark::internal::Benchmark* b)
{
    for (int star : {0, 1})
        for (int aa : {0, 1})
            for (int alpha : {255, 128})
                for (int argb32 : {0, 1})
                    for (int size : {16, 64, 256})
                        for (int level : {1, 2})
                            if (level == 2 || (aa == 0 && alpha == 255))
                                b->Args({star, aa, alpha, argb32, size, level});
}

BENCHMARK(BM_Polygons)
    ->ArgNames({"star", "aa", "alpha", "argb32", "size", "level"})
    ->Apply(PolygonCases)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ClippedPolygon)->Apply(ClippedCases);

BENCHMARK_MAIN();

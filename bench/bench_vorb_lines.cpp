// Thin lines and round dots on an 800×480 frame, and wide anti-aliased lines on a 1920×1080 frame, beside
// cairo. Each benchmark draws one batch of shapes with
// Vorb and the same batch with cairo within the same iteration, in alternating order, onto destinations of
// their own, and reports both rates in shapes per second and their ratio (above 1: Vorb is faster). The
// reported time is both sides' together.
//
// Lines are 100 pixels long at random angles: "inside" lines keep at least 8 pixels from the border (Vorb
// walks them untested), "border" lines run out of the frame (Vorb tests every pixel). cairo strokes them
// with width 1, without anti-aliasing for the plain lines and with its default anti-aliasing for the
// anti-aliased and high-quality ones; dots are filled circles of the same radius. Wide lines are 1,000
// random anti-aliased lines of one width (2, 5 or 12) stroked by cairo with butt caps; the mean absolute
// difference of the two results (per channel, over the pixels either drew) is reported beside the rates.
//
// Clipped: one anti-aliased line (shape 0 thin, 1 five pixels wide) across the frame from 10 % to 90 % of its
// width and 15 % to 85 % of its height, drawn whole or under a partial redraw's clip (BenchClipped.h) around
// the point at 60 % of its length.

#include "BenchBeside.h"
#include "BenchClipped.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BitmapRGB565.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 800;
const unsigned kHeight = 480;
const unsigned kBatch = 1000;

struct Shape
{
    float x1, y1, x2, y2;
};

std::vector<Shape> MakeLines(bool border, std::mt19937& random)
{
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<Shape> out;
    while (out.size() < kBatch)
    {
        const float a = angle(random);
        const float dx = 100.0f * std::cos(a);
        const float dy = 100.0f * std::sin(a);
        Shape s;
        if (border)
        {
            // Start within 40 pixels of an edge, heading out of the frame.
            std::uniform_real_distribution<float> ux(0.0f, float(kWidth));
            std::uniform_real_distribution<float> uy(0.0f, float(kHeight));
            s.x1 = ux(random);
            s.y1 = uy(random);
            s.x2 = s.x1 + dx;
            s.y2 = s.y1 + dy;
            const bool leaves = s.x2 < 0.0f || s.y2 < 0.0f || s.x2 > kWidth - 1.0f || s.y2 > kHeight - 1.0f;
            if (!leaves)
            {
                continue;
            }
        }
        else
        {
            std::uniform_real_distribution<float> ux(8.0f + std::fabs(std::fmin(dx, 0.0f)),
                                                     kWidth - 9.0f - std::fmax(dx, 0.0f));
            std::uniform_real_distribution<float> uy(8.0f + std::fabs(std::fmin(dy, 0.0f)),
                                                     kHeight - 9.0f - std::fmax(dy, 0.0f));
            s.x1 = ux(random);
            s.y1 = uy(random);
            s.x2 = s.x1 + dx;
            s.y2 = s.y1 + dy;
        }
        out.push_back(s);
    }
    return out;
}

std::vector<Shape> MakeDots(float radius, std::mt19937& random)
{
    std::uniform_real_distribution<float> ux(radius + 2.0f, kWidth - radius - 3.0f);
    std::uniform_real_distribution<float> uy(radius + 2.0f, kHeight - radius - 3.0f);
    std::vector<Shape> out(kBatch);
    for (Shape& s : out)
    {
        s.x1 = ux(random);
        s.y1 = uy(random);
        s.x2 = s.y2 = radius;
    }
    return out;
}

struct Target
{
    Vorb_Bitmap* vorb = nullptr;
    Vorb_Bitmap* mirror = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

struct Frame
{
    Frame()
    {
        Vorb::Init();
        std::mt19937 random(7);
        inside = MakeLines(false, random);
        border = MakeLines(true, random);
        for (float r : {0.5f, 3.0f, 20.0f})
        {
            dots.push_back(MakeDots(r, random));
        }
        Make(rgb565, new Vorb_BitmapRGB565(nullptr, kWidth, kHeight, false, nullptr),
             new Vorb_BitmapRGB565(nullptr, kWidth, kHeight, false, nullptr), CAIRO_FORMAT_RGB16_565);
        Make(argb32, new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr),
             new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr), CAIRO_FORMAT_ARGB32);
    }

    static void Make(Target& t, Vorb_Bitmap* vorb, Vorb_Bitmap* mirror, cairo_format_t format)
    {
        t.vorb = vorb;
        t.mirror = mirror;
        vorb->Clear(0);
        mirror->Clear(0);
        t.surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(mirror->GetMemory()),
                                                        format, int(mirror->GetWidth()),
                                                        int(mirror->GetHeight()), int(mirror->GetPitch()));
        t.cr = cairo_create(t.surface);
        cairo_set_source_rgba(t.cr, 0.2, 0.6, 0.9, 1.0);
        cairo_set_line_width(t.cr, 1.0);
    }

    std::vector<Shape> inside;
    std::vector<Shape> border;
    std::vector<std::vector<Shape>> dots;
    Target rgb565;
    Target argb32;
};

Frame& GetFrame()
{
    static Frame frame;
    return frame;
}

template <class VorbFn, class CairoFn> void Beside(benchmark::State& state, VorbFn vorb, CairoFn cairo)
{
    const BesideSeconds seconds = TimeBeside(
        state, [&] { vorb(); }, [&] { cairo(); });
    CountRates(state, seconds, double(kBatch), "vorb_shapes/s", "cairo_shapes/s");
}

// Lines: range(0) 0 RGB565 / 1 ARGB32, range(1) quality 0 plain / 1 anti-aliased / 2 high quality,
// range(2) 0 inside / 1 crossing the border.
void BM_ThinLines(benchmark::State& state)
{
    Frame& f = GetFrame();
    Target& t = state.range(0) == 0 ? f.rgb565 : f.argb32;
    const unsigned flags = state.range(1) == 0 ? 0u : (state.range(1) == 1 ? 0x10000u : 0x20000u);
    const std::vector<Shape>& lines = state.range(2) == 0 ? f.inside : f.border;
    const uint32_t colour = t.vorb->ColorFromARGB(0xFF, 0x33, 0x99, 0xE6);
    cairo_set_antialias(t.cr, flags == 0 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    Beside(
        state,
        [&]
        {
            for (const Shape& s : lines)
            {
                const Vorb_Vector2 a = {s.x1, s.y1};
                const Vorb_Vector2 b = {s.x2, s.y2};
                t.vorb->DrawLine(a, b, colour, flags, 1.0f, 1.0f);
            }
        },
        [&]
        {
            for (const Shape& s : lines)
            {
                cairo_move_to(t.cr, s.x1 + 0.5, s.y1 + 0.5);
                cairo_line_to(t.cr, s.x2 + 0.5, s.y2 + 0.5);
                cairo_stroke(t.cr);
            }
            cairo_surface_flush(t.surface);
        });
}

// Dots: range(0) format as above, range(1) radius 0.5 / 3 / 20, range(2) 0 plain / 1 anti-aliased.
void BM_Dots(benchmark::State& state)
{
    Frame& f = GetFrame();
    Target& t = state.range(0) == 0 ? f.rgb565 : f.argb32;
    const std::vector<Shape>& dots = f.dots[size_t(state.range(1))];
    const unsigned flags = state.range(2) == 0 ? 0u : 0x10000u;
    const uint32_t colour = t.vorb->ColorFromARGB(0xFF, 0x33, 0x99, 0xE6);
    cairo_set_antialias(t.cr, flags == 0 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    Beside(
        state,
        [&]
        {
            for (const Shape& s : dots)
            {
                t.vorb->DrawDot(s.x1, s.y1, s.x2, colour, flags);
            }
        },
        [&]
        {
            for (const Shape& s : dots)
            {
                cairo_new_path(t.cr);
                cairo_arc(t.cr, s.x1 + 0.5, s.y1 + 0.5, s.x2, 0.0, 6.283185307179586);
                cairo_fill(t.cr);
            }
            cairo_surface_flush(t.surface);
        });
}
const unsigned kWideWidth = 1920;
const unsigned kWideHeight = 1080;

// Wide lines: random end points inside the frame, lengths from 20 to 300 pixels.
struct WideFrame
{
    WideFrame()
    {
        Vorb::Init();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        std::uniform_real_distribution<float> length(20.0f, 300.0f);
        while (lines.size() < kBatch)
        {
            const float a = angle(random);
            const float l = length(random);
            const float dx = l * std::cos(a);
            const float dy = l * std::sin(a);
            std::uniform_real_distribution<float> ux(16.0f + std::fabs(std::fmin(dx, 0.0f)),
                                                     kWideWidth - 17.0f - std::fmax(dx, 0.0f));
            std::uniform_real_distribution<float> uy(16.0f + std::fabs(std::fmin(dy, 0.0f)),
                                                     kWideHeight - 17.0f - std::fmax(dy, 0.0f));
            Shape s;
            s.x1 = ux(random);
            s.y1 = uy(random);
            s.x2 = s.x1 + dx;
            s.y2 = s.y1 + dy;
            lines.push_back(s);
        }
        Frame::Make(target, new Vorb_BitmapARGB32(nullptr, kWideWidth, kWideHeight, false, nullptr),
                    new Vorb_BitmapARGB32(nullptr, kWideWidth, kWideHeight, false, nullptr),
                    CAIRO_FORMAT_ARGB32);
        cairo_set_line_cap(target.cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_antialias(target.cr, CAIRO_ANTIALIAS_DEFAULT);
    }

    std::vector<Shape> lines;
    Target target;
};

WideFrame& GetWideFrame()
{
    static WideFrame frame;
    return frame;
}

void DrawWideVorb(Target& t, const std::vector<Shape>& lines, float width)
{
    const uint32_t colour = t.vorb->ColorFromARGB(0xFF, 0x33, 0x99, 0xE6);
    for (const Shape& s : lines)
    {
        const Vorb_Vector2 a = {s.x1, s.y1};
        const Vorb_Vector2 b = {s.x2, s.y2};
        t.vorb->DrawLine(a, b, colour, 0x10000, width, width);
    }
}

void DrawWideCairo(Target& t, const std::vector<Shape>& lines)
{
    for (const Shape& s : lines)
    {
        cairo_move_to(t.cr, s.x1 + 0.5, s.y1 + 0.5);
        cairo_line_to(t.cr, s.x2 + 0.5, s.y2 + 0.5);
        cairo_stroke(t.cr);
    }
    cairo_surface_flush(t.surface);
}

const uint32_t* Row(const Vorb_Bitmap* bitmap, unsigned y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(bitmap->GetMemory()) +
                                             size_t(y) * bitmap->GetPitch());
}

// The mean absolute difference per channel over the pixels that either library drew, one batch each on
// cleared frames (cairo's pixels are premultiplied; the colour is opaque, so they compare directly).
double WideDifference(Target& t, const std::vector<Shape>& lines, float width)
{
    t.vorb->Clear(0);
    t.mirror->Clear(0);
    DrawWideVorb(t, lines, width);
    DrawWideCairo(t, lines);
    double sum = 0.0;
    double count = 0.0;
    for (unsigned y = 0; y < kWideHeight; ++y)
    {
        const uint32_t* a = Row(t.vorb, y);
        const uint32_t* b = Row(t.mirror, y);
        for (unsigned x = 0; x < kWideWidth; ++x)
        {
            if (a[x] == 0 && b[x] == 0)
            {
                continue;
            }
            for (unsigned shift = 0; shift < 32; shift += 8)
            {
                sum += std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF));
                count += 1.0;
            }
        }
    }
    return count > 0.0 ? sum / count : 0.0;
}

// Wide anti-aliased lines into ARGB32: range(0) the width.
void BM_WideLines(benchmark::State& state)
{
    WideFrame& f = GetWideFrame();
    const float width = float(state.range(0));
    cairo_set_line_width(f.target.cr, double(width));
    const double difference = WideDifference(f.target, f.lines, width);
    Beside(
        state, [&] { DrawWideVorb(f.target, f.lines, width); }, [&] { DrawWideCairo(f.target, f.lines); });
    state.counters["mean_abs_diff"] = difference;
}

void BM_ClippedLine(benchmark::State& state)
{
    ClippedFrame frame(state);
    if (frame.bitmap == nullptr)
    {
        state.SkipWithError("no bitmap");
        return;
    }
    const float width = state.range(0) == 0 ? 1.0f : 5.0f;
    const Vorb_Vector2 a = {0.1f * float(frame.width), 0.15f * float(frame.height)};
    const Vorb_Vector2 b = {0.9f * float(frame.width), 0.85f * float(frame.height)};
    frame.ClipAround(a.x + 0.6f * (b.x - a.x), a.y + 0.6f * (b.y - a.y));
    const uint32_t colour = frame.bitmap->ColorFromARGB(0xFF, 0x33, 0x99, 0xE6);
    for (auto _ : state)
    {
        frame.bitmap->DrawLine(a, b, colour, 0x10000, width, width);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(BM_WideLines)
    ->Arg(2)
    ->Arg(5)
    ->Arg(12)
    ->ArgNames({"width"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThinLines)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"argb32", "quality", "border"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dots)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"argb32", "radius", "aa"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ClippedLine)->Apply(ClippedCases);

BENCHMARK_MAIN();

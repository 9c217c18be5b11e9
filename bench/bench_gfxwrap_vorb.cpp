// A redraw-like frame through the graphics wrapper on our graphics library, on a 1920×1080 ARGB32 frame
// buffer: 50 icon blits (48×48 PNG images with an A8 mask), 20 rectangles at alpha 128, 200 anti-aliased
// lines, 10 filled ellipses and one Refresh(0) of a small dirty rectangle. Beside it cairo draws the same
// on a CAIRO_FORMAT_ARGB32 image surface (icons as premultiplied ARGB32 surfaces painted over, rectangles
// filled at alpha 0.5, 1-pixel lines stroked with default anti-aliasing, ellipses filled, then a flush).
// Each iteration draws one frame with each, in alternating order. Reported: frame time of both and their
// ratio (above 1: the wrapper is faster). The reported time is both sides' together.

#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIResourceFileHandler.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const unsigned kIcon = 48;
const unsigned kIcons = 50;
const unsigned kRects = 20;
const unsigned kLines = 200;
const unsigned kEllipses = 10;

// Fills rgba with the icon's straight, unpremultiplied pixels and returns the same picture as PNG
// bytes. Both results are used: the wrapper loads the PNG, while cairo's icon surface is built
// from rgba, so both sides blit the same image. An empty vector means libpng failed.
std::vector<unsigned char> EncodeIcon(std::vector<unsigned char>& rgba)
{
    rgba.clear();
    for (unsigned y = 0; y < kIcon; ++y)
    {
        for (unsigned x = 0; x < kIcon; ++x)
        {
            const int dx = int(x) - int(kIcon / 2);
            const int dy = int(y) - int(kIcon / 2);
            const int d2 = dx * dx + dy * dy;
            const int r2 = int(kIcon * kIcon / 4);
            // A disc with a half-transparent rim, so that a blit meets clear, blended and opaque
            // pixels. With kIcon 48, r2 is 576: on row 24, x = 0 gives d2 = 576 and alpha 0, x = 1
            // gives 529 and alpha 128, x = 2 gives 484 and alpha 255.
            const unsigned alpha = d2 >= r2 ? 0u : d2 > r2 - 80 ? 128u : 255u;
            rgba.push_back(static_cast<unsigned char>(x * 5));
            rgba.push_back(static_cast<unsigned char>(y * 5));
            rgba.push_back(200);
            rgba.push_back(static_cast<unsigned char>(alpha));
        }
    }
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so the calls below need no checks of
    // their own.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The encoded bytes are appended to `out`, which travels as the io pointer. The empty flush
    // function keeps libpng from its default one, which would take that pointer for a FILE*.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length)
        {
            auto* target = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, kIcon, kIcon, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < kIcon; ++y)
    {
        png_write_row(png, rgba.data() + y * kIcon * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The shapes both sides draw, as flat arrays: shape i starts at 2 * i for icons and at 4 * i for
// the others.
struct Scene
{
    std::vector<float> icons;    // x, y
    std::vector<float> rects;    // x1, y1, x2, y2
    std::vector<float> lines;    // x1, y1, x2, y2
    std::vector<float> ellipses; // x1, y1, x2, y2
};

// The fixed seed gives every run the same shapes. They share one generator, so another draw from
// it, or a changed count, moves all the shapes made after it. Positions stay 200 short of the
// right and bottom edges and sizes stay below 180, so every shape lies inside the frame.
Scene MakeScene()
{
    std::mt19937 random(29);
    std::uniform_real_distribution<float> x(0.0f, float(kWidth - 200));
    std::uniform_real_distribution<float> y(0.0f, float(kHeight - 200));
    std::uniform_real_distribution<float> size(20.0f, 180.0f);
    Scene scene;
    for (unsigned i = 0; i < kIcons; ++i)
    {
        // Cut to whole pixels, as cairo would filter an icon placed at a fraction of a pixel and
        // the two sides would no longer do the same work.
        scene.icons.push_back(float(int(x(random))));
        scene.icons.push_back(float(int(y(random))));
    }
    auto boxes = [&](std::vector<float>& out, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            // Each random number is drawn in a statement of its own, which fixes their order; as
            // arguments of one call they could be evaluated in any order. The second corner is
            // always right of and below the first, so the lines all fall to the right.
            const float x1 = x(random);
            const float y1 = y(random);
            out.push_back(x1);
            out.push_back(y1);
            out.push_back(x1 + size(random));
            out.push_back(y1 + size(random));
        }
    };
    boxes(scene.rects, kRects);
    boxes(scene.lines, kLines);
    boxes(scene.ellipses, kEllipses);
    return scene;
}

void BM_RedrawFrame(benchmark::State& state)
{
    const Scene scene = MakeScene();

    // Our side: the environment over a heap frame buffer and the wrapper over it.
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF202020u);
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (!WrapFrameBuffer(frame, kWidth, kHeight))
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    CGfxWrap& gfx = registry.GetGfxWrap();
    std::vector<unsigned char> rgba;
    std::vector<unsigned char> file = EncodeIcon(rgba);
    CGUIResourceFileHandler& files = registry.GetResourceFileHandler();
    // The handler gets a raw pointer and a length; `file` is a local of the whole function, so its
    // bytes stay in place through the timed loop.
    files.AddMemoryResource(Zt_String("bench_icon.png"), unsigned(file.size()), file.data());
    const ImageResource_t icon = static_cast<ImageResource_t>(-1);
    gfx.LoadImg(Zt_String("bench_icon.png"), icon);
    // The outcome of the load is checked here, so that a run without its icon ends with an error
    // instead of a time.
    if (!gfx.ImageExists(icon))
    {
        state.SkipWithError("icon not loaded");
        return;
    }
    // Draws in the same order and with the same colours as cairoFrame below; a change to one needs
    // the same change in the other for the ratio to keep its meaning.
    auto vorbFrame = [&]()
    {
        // Needed at the start of each frame, because the frame ends with the invalidated rectangle
        // set to 64 x 32 pixels and the clip is taken from it.
        gfx.SetInvalidatedRect(0.0f, 0.0f, float(kWidth), float(kHeight));
        gfx.SetCliprect(gfx.GetInvalidatedRect());
        for (unsigned i = 0; i < kIcons; ++i)
        {
            gfx.BlitImg(icon, scene.icons[2 * i], scene.icons[2 * i + 1]);
        }
        gfx.SetForegroundColor(40, 120, 220, 128);
        for (unsigned i = 0; i < kRects; ++i)
        {
            gfx.FilledRect(scene.rects[4 * i], scene.rects[4 * i + 1], scene.rects[4 * i + 2],
                           scene.rects[4 * i + 3]);
        }
        gfx.SetForegroundColor(230, 230, 230, 255);
        for (unsigned i = 0; i < kLines; ++i)
        {
            gfx.Line(scene.lines[4 * i], scene.lines[4 * i + 1], scene.lines[4 * i + 2],
                     scene.lines[4 * i + 3]);
        }
        gfx.SetForegroundColor(200, 60, 40, 255);
        for (unsigned i = 0; i < kEllipses; ++i)
        {
            gfx.Ellipse(scene.ellipses[4 * i], scene.ellipses[4 * i + 1], scene.ellipses[4 * i + 2],
                        scene.ellipses[4 * i + 3], true);
        }
        gfx.SetInvalidatedRect(100.0f, 100.0f, 164.0f, 132.0f);
        gfx.Refresh(CGfxWrap::REFRESH_ONLY);
    };

    // cairo's side.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth), int(kHeight));
    cairo_t* cairo = cairo_create(surface);
    cairo_surface_t* iconSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kIcon), int(kIcon));
    {
        // cairo asks for a flush before its pixels are written directly and for mark_dirty
        // afterwards. The stride is in bytes, hence the sum on the byte pointer before the cast.
        cairo_surface_flush(iconSurface);
        unsigned char* data = cairo_image_surface_get_data(iconSurface);
        const int stride = cairo_image_surface_get_stride(iconSurface);
        for (unsigned y = 0; y < kIcon; ++y)
        {
            uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (unsigned x = 0; x < kIcon; ++x)
            {
                const unsigned char* p = &rgba[(y * kIcon + x) * 4];
                const unsigned a = p[3];
                // Premultiplied, as cairo's ARGB32 requires: red 235 at alpha 128 becomes 235 *
                // 128 / 255 = 117, and a pixel of alpha 0 becomes 0 throughout.
                row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            }
        }
        cairo_surface_mark_dirty(iconSurface);
    }
    auto cairoFrame = [&]()
    {
        for (unsigned i = 0; i < kIcons; ++i)
        {
            cairo_set_source_surface(cairo, iconSurface, scene.icons[2 * i], scene.icons[2 * i + 1]);
            // Paints without a path: outside the icon the source is transparent, so only its 48 x
            // 48 pixels change.
            cairo_paint(cairo);
        }
        // cairo takes straight colour here and premultiplies it itself; 128 / 255 matches the
        // wrapper's alpha of 128.
        cairo_set_source_rgba(cairo, 40 / 255.0, 120 / 255.0, 220 / 255.0, 128 / 255.0);
        for (unsigned i = 0; i < kRects; ++i)
        {
            cairo_rectangle(cairo, scene.rects[4 * i], scene.rects[4 * i + 1],
                            scene.rects[4 * i + 2] - scene.rects[4 * i],
                            scene.rects[4 * i + 3] - scene.rects[4 * i + 1]);
            cairo_fill(cairo);
        }
        cairo_set_source_rgb(cairo, 230 / 255.0, 230 / 255.0, 230 / 255.0);
        cairo_set_line_width(cairo, 1.0);
        for (unsigned i = 0; i < kLines; ++i)
        {
            cairo_move_to(cairo, scene.lines[4 * i], scene.lines[4 * i + 1]);
            cairo_line_to(cairo, scene.lines[4 * i + 2], scene.lines[4 * i + 3]);
            cairo_stroke(cairo);
        }
        cairo_set_source_rgb(cairo, 200 / 255.0, 60 / 255.0, 40 / 255.0);
        for (unsigned i = 0; i < kEllipses; ++i)
        {
            const double x1 = scene.ellipses[4 * i];
            const double y1 = scene.ellipses[4 * i + 1];
            const double w = scene.ellipses[4 * i + 2] - x1;
            const double h = scene.ellipses[4 * i + 3] - y1;
            // A unit circle stretched to the ellipse's box. The path keeps its shape when the
            // matrix is restored, so the fill may follow; without the restore each ellipse would
            // inherit the previous one's scale. Sides are at least 20, so the scale is never zero,
            // which cairo would treat as an error.
            cairo_save(cairo);
            cairo_translate(cairo, x1 + w / 2, y1 + h / 2);
            cairo_scale(cairo, w / 2, h / 2);
            cairo_arc(cairo, 0.0, 0.0, 1.0, 0.0, 6.283185307179586);
            cairo_restore(cairo);
            cairo_fill(cairo);
        }
        // Inside the frame, so that any drawing cairo still holds back is timed too.
        cairo_surface_flush(surface);
    };

    const BesideSeconds seconds = TimeBeside(
        state, [&] { vorbFrame(); }, [&] { cairoFrame(); });
    CountTimes(state, seconds, 1e3, "vorb_ms/frame", "cairo_ms/frame");
    // The reference over ours: 6 ms for cairo and 3 ms for the wrapper would give 2.
    state.counters["ratio"] = seconds.reference / seconds.ours;
    // A guard against measuring a frame that draws nothing.
    size_t changed = 0;
    // Counts pixels that differ from the fill the frame buffer began with, after all iterations;
    // one drawn in exactly that colour is not counted.
    for (uint32_t pixel : frame)
    {
        changed += pixel != 0xFF202020u ? 1 : 0;
    }
    state.counters["vorb_changed_px"] = double(changed);

    cairo_surface_destroy(iconSurface);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    // The resource goes first, then the wrapper, and last the environment the wrapper was made
    // over.
    files.RemoveMemoryResource(Zt_String("bench_icon.png"));
    gfx.DeInit();
    registry.DeleteGfxWrap();
    registry.DeleteGfxEnv();
}
} // namespace

// Manual time makes the library use the seconds handed to the state instead of its own clock. The
// microseconds apply to the time column; the counters stay in milliseconds.
BENCHMARK(BM_RedrawFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

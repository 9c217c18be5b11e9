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
// each frame drawn as the loop draws it, the frames back to back: without the loop, its pacing, X's events
// and the sound thread, which the program pays besides. Reported: processor time per change (change_ms) and
// from the click to the change's first frame drawn (first_ms, by the clock first_wall_ms), and its frames;
// the same for the scene's first change, made after the program's first frame and its work then
// (first_change_ms, first_change_first_ms, first_change_first_wall_ms; first_over_later, below 1.5 is the
// goal), and that work's processor time (prepare_ms); beside them a bare SDL2 and pixman program's change
// (bare_ms) and ours over it (times_bare, below 1.5 is the goal at 1920 x 1080).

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
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <vector>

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
    // The processor time the program spent after its first frame making what the first page change takes.
    double prepareSeconds = 0.0;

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
        prepareSeconds = WaitUntilQuiet();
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

    // A program waits for its user after its first frame: the work it does then is over before anything is
    // timed. Its seconds of processor time.
    static double WaitUntilQuiet()
    {
        const double start = ProcessSeconds();
        const CGfxWrapVorb& gfx =
            static_cast<const CGfxWrapVorb&>(CGUIComponentManager::GetInstance().GetGfxWrap());
        for (int i = 0; i < 1000 && gfx.IsPreparingSpareTextures(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ProcessSeconds() - start;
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

// The bare program's page change: SDL2 and pixman doing the least each frame of a change needs, on the bare
// window's own surface: the two pages' pictures drawn at the change's start (a fill and twelve buttons each,
// into two pictures of the window's size kept from one change to the next, as ours keeps its),
// then per frame for a fade a fill and the pictures laid over it at their alphas (one of them in the halves
// of type 1), for a zoom a fill and the pictures scaled about the centre laid over it, for a push the two
// pictures copied at their offsets, and for a flip the box the turning picture covers filled and the
// picture's nearest texels written over it in perspective in one pass; the whole window presented, a flip's
// box alone.
class BarePageChange
{
public:
    BarePageChange(SDL_Window* window, int type) : m_window(window), m_type(type) {}

    ~BarePageChange() { Drop(); }

    // One change of `frames` frames.
    void Run(unsigned frames)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (surface == nullptr || surface->format->BytesPerPixel != 4)
        {
            return;
        }
        if (m_frame == nullptr || pixman_image_get_data(m_frame) != surface->pixels ||
            m_width != surface->w || m_height != surface->h)
        {
            Drop();
            m_width = surface->w;
            m_height = surface->h;
            m_frame = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height,
                                               static_cast<uint32_t*>(surface->pixels), surface->pitch);
            m_pages[0] = pixman_image_create_bits(PIXMAN_a8r8g8b8, m_width, m_height, nullptr, 0);
            m_pages[1] = pixman_image_create_bits(PIXMAN_a8r8g8b8, m_width, m_height, nullptr, 0);
        }
        Page(m_pages[0], 0xFFF4F6F8u, 0xFFB8C8DCu);
        Page(m_pages[1], 0xFF20242Cu, 0xFF6C8CB4u);
        m_lastBox = SDL_Rect{0, 0, m_width, m_height};
        for (unsigned frame = 1; frame <= frames; ++frame)
        {
            Frame(double(frame) / double(frames));
        }
    }

private:
    void Page(pixman_image_t* page, uint32_t ground, uint32_t button) const
    {
        Fill(page, ground, 0, 0, m_width, m_height);
        for (int i = 0; i < 12; ++i)
        {
            Fill(page, button, 40 + (i % 3) * 260, 100 + (i / 3) * 90, 220, 70);
        }
    }

    static void Fill(pixman_image_t* image, uint32_t argb, int x, int y, int width, int height)
    {
        const pixman_color_t colour = {uint16_t((argb >> 16 & 0xFFu) * 257u),
                                       uint16_t((argb >> 8 & 0xFFu) * 257u), uint16_t((argb & 0xFFu) * 257u),
                                       uint16_t((argb >> 24) * 257u)};
        const pixman_rectangle16_t box = {int16_t(x), int16_t(y), uint16_t(width), uint16_t(height)};
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &colour, 1, &box);
    }

    // The picture over the frame at the alpha, through the transform when one is given, within the box.
    void Lay(pixman_image_t* picture, double alpha, const pixman_f_transform* toPicture,
             const SDL_Rect& box) const
    {
        pixman_image_t* mask = nullptr;
        if (alpha < 1.0)
        {
            const pixman_color_t grey = {0, 0, 0, uint16_t(alpha * 65535.0)};
            mask = pixman_image_create_solid_fill(&grey);
        }
        if (toPicture != nullptr)
        {
            pixman_transform fixed;
            pixman_transform_from_pixman_f_transform(&fixed, toPicture);
            pixman_image_set_transform(picture, &fixed);
            pixman_image_set_filter(picture, PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, picture, mask, m_frame, box.x, box.y, 0, 0, box.x, box.y,
                                 box.w, box.h);
        pixman_image_set_transform(picture, nullptr);
        if (mask != nullptr)
        {
            pixman_image_unref(mask);
        }
    }

    // The picture scaled by `scale` about the window's centre.
    void Scaled(pixman_image_t* picture, double scale) const
    {
        if (scale <= 1e-3)
        {
            return;
        }
        pixman_f_transform toPicture;
        pixman_f_transform_init_translate(&toPicture, -m_width / 2.0, -m_height / 2.0);
        pixman_f_transform_scale(&toPicture, nullptr, 1.0 / scale, 1.0 / scale);
        pixman_f_transform_translate(&toPicture, nullptr, m_width / 2.0, m_height / 2.0);
        const double w = std::min(double(m_width), m_width * scale);
        const double h = std::min(double(m_height), m_height * scale);
        Lay(picture, 1.0, &toPicture,
            SDL_Rect{int((m_width - w) / 2.0), int((m_height - h) / 2.0), int(w), int(h)});
    }

    // The picture turned by `degrees` about the window's horizontal or upright axis through its centre, seen
    // from the distance at which a flat page is drawn at its size (a field of view of 50 degrees across).
    void Turned(pixman_image_t* picture, double degrees, bool horizontal)
    {
        const double radians = degrees * 3.14159265358979 / 180.0;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        if (std::fabs(c) < 1e-3)
        {
            return;
        }
        const double d = m_width * 0.5 / std::tan(25.0 * 3.14159265358979 / 180.0);
        // Page point (x, y) about the centre to the screen: (d x, d y cos a, d + y sin a) about the
        // horizontal axis, (d x cos a, d y, d + x sin a) about the upright one.
        pixman_f_transform toScreen;
        pixman_f_transform_init_translate(&toScreen, -m_width / 2.0, -m_height / 2.0);
        pixman_f_transform turn = {{{horizontal ? d : d * c, 0.0, 0.0},
                                    {0.0, horizontal ? d * c : d, 0.0},
                                    {horizontal ? 0.0 : s, horizontal ? s : 0.0, d}}};
        pixman_f_transform_multiply(&toScreen, &turn, &toScreen);
        pixman_f_transform back;
        pixman_f_transform_init_translate(&back, m_width / 2.0, m_height / 2.0);
        pixman_f_transform_multiply(&toScreen, &back, &toScreen);
        double left = m_width, top = m_height, right = 0.0, bottom = 0.0;
        for (int corner = 0; corner < 4; ++corner)
        {
            pixman_f_vector point = {
                {corner % 3 == 0 ? 0.0 : double(m_width), corner < 2 ? 0.0 : double(m_height), 1.0}};
            pixman_f_transform_point(&toScreen, &point);
            left = std::min(left, point.v[0]);
            top = std::min(top, point.v[1]);
            right = std::max(right, point.v[0]);
            bottom = std::max(bottom, point.v[1]);
        }
        const int x1 = std::max(0, int(std::floor(left)));
        const int y1 = std::max(0, int(std::floor(top)));
        const SDL_Rect box = {x1, y1, std::min(m_width, int(std::ceil(right))) - x1,
                              std::min(m_height, int(std::ceil(bottom))) - y1};
        pixman_f_transform toPicture;
        if (box.w <= 0 || box.h <= 0 || !pixman_f_transform_invert(&toPicture, &toScreen))
        {
            return;
        }
        SDL_Rect shown;
        SDL_UnionRect(&box, &m_lastBox, &shown);
        Fill(m_frame, 0xFFF4F6F8u, shown.x, shown.y, shown.w, shown.h);
        Project(picture, toPicture, box, horizontal);
        SDL_UpdateWindowSurfaceRects(m_window, &shown, 1);
        m_lastBox = box;
    }

    // The opaque picture's nearest texels written over the box in one pass: turned about the horizontal axis
    // each screen row reads one picture row at a step along it, about the upright one each column one column.
    void Project(pixman_image_t* picture, const pixman_f_transform& toPicture, const SDL_Rect& box,
                 bool horizontal)
    {
        const uint32_t* texels = pixman_image_get_data(picture);
        const size_t texelStride = size_t(pixman_image_get_stride(picture)) / 4;
        uint32_t* frame = pixman_image_get_data(m_frame);
        const size_t frameStride = size_t(pixman_image_get_stride(m_frame)) / 4;
        const double(&m)[3][3] = toPicture.m;
        if (!horizontal)
        {
            m_columnU.resize(size_t(box.w));
            m_columnV.resize(size_t(box.w));
            m_columnStep.resize(size_t(box.w));
            for (int i = 0; i < box.w; ++i)
            {
                const double x = box.x + i + 0.5;
                const double w = 1.0 / (m[2][0] * x + m[2][2]);
                m_columnU[size_t(i)] = int(std::floor((m[0][0] * x + m[0][2]) * w));
                m_columnV[size_t(i)] = float((m[1][0] * x + m[1][2]) * w);
                m_columnStep[size_t(i)] = float(m[1][1] * w);
            }
        }
        for (int y = box.y; y < box.y + box.h; ++y)
        {
            uint32_t* to = frame + size_t(y) * frameStride;
            const double cy = y + 0.5;
            if (horizontal)
            {
                const double w = 1.0 / (m[2][1] * cy + m[2][2]);
                const int v = int(std::floor((m[1][1] * cy + m[1][2]) * w));
                if (v < 0 || v >= m_height)
                {
                    continue;
                }
                const uint32_t* row = texels + size_t(v) * texelStride;
                // u in 16.16 fixed point, stepping along the row.
                int64_t u = int64_t(((m[0][0] * (box.x + 0.5) + m[0][1] * cy + m[0][2]) * w) * 65536.0);
                const int64_t du = int64_t(m[0][0] * w * 65536.0);
                for (int x = box.x; x < box.x + box.w; ++x, u += du)
                {
                    const int64_t at = u >> 16;
                    if (at >= 0 && at < m_width)
                    {
                        to[x] = row[at];
                    }
                }
            }
            else
            {
                for (int i = 0; i < box.w; ++i)
                {
                    const int u = m_columnU[size_t(i)];
                    const int v = int(m_columnV[size_t(i)] + float(cy) * m_columnStep[size_t(i)]);
                    if (u >= 0 && u < m_width && v >= 0 && v < m_height)
                    {
                        to[box.x + i] = texels[size_t(v) * texelStride + size_t(u)];
                    }
                }
            }
        }
    }

    void Frame(double t)
    {
        const SDL_Rect whole = {0, 0, m_width, m_height};
        if (m_type >= 8)
        {
            const double degrees = 180.0 * t;
            Turned(m_pages[degrees < 90.0 ? 0 : 1], degrees < 90.0 ? degrees : degrees - 180.0, m_type < 10);
            return;
        }
        if (m_type >= 4)
        {
            // Both pages move by the offset; the new one comes in from the side they leave.
            const bool horizontal = m_type < 6;
            const int size = horizontal ? m_width : m_height;
            const int offset = int(size * t) * (m_type % 2 == 0 ? 1 : -1);
            const int other = offset - (offset > 0 ? size : -size);
            pixman_image_composite32(PIXMAN_OP_SRC, m_pages[0], nullptr, m_frame, 0, 0, 0, 0,
                                     horizontal ? offset : 0, horizontal ? 0 : offset, m_width, m_height);
            pixman_image_composite32(PIXMAN_OP_SRC, m_pages[1], nullptr, m_frame, 0, 0, 0, 0,
                                     horizontal ? other : 0, horizontal ? 0 : other, m_width, m_height);
        }
        else
        {
            Fill(m_frame, 0xFF000000u, 0, 0, m_width, m_height);
            if (m_type == 0)
            {
                Lay(m_pages[0], 1.0 - t, nullptr, whole);
                Lay(m_pages[1], t, nullptr, whole);
            }
            else if (m_type == 1)
            {
                Lay(m_pages[t < 0.5 ? 0 : 1], t < 0.5 ? 1.0 - 2.0 * t : 2.0 * t - 1.0, nullptr, whole);
            }
            else
            {
                Scaled(m_pages[0], m_type == 2 ? 1.0 - t : 1.0 + t);
                Scaled(m_pages[1], t);
            }
        }
        SDL_UpdateWindowSurface(m_window);
    }

    void Drop()
    {
        for (pixman_image_t*& image : {std::ref(m_frame), std::ref(m_pages[0]), std::ref(m_pages[1])})
        {
            if (image != nullptr)
            {
                pixman_image_unref(image);
                image = nullptr;
            }
        }
    }

    SDL_Window* m_window;
    int m_type;
    int m_width = 0;
    int m_height = 0;
    pixman_image_t* m_frame = nullptr;
    pixman_image_t* m_pages[2] = {nullptr, nullptr};
    SDL_Rect m_lastBox = {0, 0, 0, 0};
    std::vector<int> m_columnU;
    std::vector<float> m_columnV;
    std::vector<float> m_columnStep;
};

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
    // The wall-clock time from the click to the first frame, summed: beside other busy processes it grows
    // with the processor time the program asks for before it.
    double firstWall = 0.0;
    const auto Change = [&](double& first, double& frames)
    {
        // The new page as the page change command hands it over: shown, and drawn over the old one.
        pages[1]->SetInvisible(false);
        scene.root->DrawOnTopOf(pages[1], pages[0]);
        const double start = ProcessSeconds();
        const std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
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
                firstWall +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            }
            frames += 1.0;
        }
        std::swap(pages[0], pages[1]);
        return ProcessSeconds() - start;
    };
    BarePageChange bare(scene.bare, int(state.range(1)));
    double first = 0.0;
    double frames = 0.0;
    // The scene's first change: the first the program makes after its start.
    const double firstChange = Change(first, frames);
    const double firstChangeFirst = first;
    const double firstChangeFirstWall = firstWall;
    const unsigned changeFrames = unsigned(frames);
    bare.Run(changeFrames);
    first = frames = firstWall = 0.0;
    double seconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state)
    {
        const double step = Change(first, frames);
        seconds += step;
        scene.Pump();
        const double bareStart = ProcessSeconds();
        bare.Run(changeFrames);
        const double bareStep = ProcessSeconds() - bareStart;
        bareSeconds += bareStep;
        state.SetIterationTime(step + bareStep);
        scene.Pump();
    }
    const double changes = double(state.iterations());
    state.counters["change_ms"] = seconds * 1e3 / changes;
    state.counters["first_ms"] = first * 1e3 / changes;
    state.counters["frames"] = frames / changes;
    state.counters["first_change_ms"] = firstChange * 1e3;
    state.counters["first_change_first_ms"] = firstChangeFirst * 1e3;
    state.counters["first_wall_ms"] = firstWall * 1e3 / changes;
    state.counters["first_change_first_wall_ms"] = firstChangeFirstWall * 1e3;
    state.counters["first_over_later"] = firstChange / (seconds / changes);
    state.counters["prepare_ms"] = scene.prepareSeconds * 1e3;
    state.counters["bare_ms"] = bareSeconds * 1e3 / changes;
    state.counters["times_bare"] = seconds / bareSeconds;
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

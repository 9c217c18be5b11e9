// Textured polygons on an 800×480 frame beside pixman compositing the same texture through the same
// projective transform. A 256×256 texture is drawn as one quad, either through the perspective mapping (a
// plane tilted in view space) or through the affine one (a rotated, scaled rectangle), with each of the five
// write-backs. pixman gets the same transform (nearest filter, repeating), the same pixels (the quad's
// spans as a clip region) and the nearest operator: SRC for Default, OVER with a constant mask for Alpha,
// ADD for Additive, and OVER of the colour through the byte texture as mask for Color and ColorAlpha.
// Each iteration draws with both libraries in alternating order, each onto a frame of its own. Reported:
// destination megapixels per second of both and their ratio (above 1: Vorb is faster). The reported time is
// both sides' together.
//
// Arguments: perspective (0/1), write-back (0 Default, 1 Alpha, 2 Additive, 3 Color, 4 ColorAlpha),
// format (0 RGB565, 1 ARGB32).

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/core/Vorb_Vector3.h"
#include "graphics/polygons/Vorb_PolyTexFrame.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{
const unsigned kWidth = 800;
const unsigned kHeight = 480;
const unsigned kTexture = 256;

enum Writeback
{
    kDefault,
    kAlpha,
    kAdditive,
    kColor,
    kColorAlpha
};

pixman_format_code_t PixmanFormat(unsigned type)
{
    switch (type)
    {
    case VORB_TYPE_RGB565:
        return PIXMAN_r5g6b5;
    case VORB_TYPE_A8:
        return PIXMAN_a8;
    default:
        return PIXMAN_a8r8g8b8;
    }
}

pixman_image_t* Wrap(Vorb_Bitmap* bitmap)
{
    return WrapBits(PixmanFormat(bitmap->GetType()), bitmap);
}

struct Scene
{
    Scene(unsigned type, bool perspective, Writeback writeback)
        : screen(Vorb::Init(), 1, type, kWidth, kHeight), perspective(perspective), writeback(writeback)
    {
        screen.Init(1, nullptr, false);
        bitmap = screen.CreateBitmap(type, kWidth, kHeight, false, nullptr);
        reference = screen.CreateBitmap(type, kWidth, kHeight, false, nullptr);
        const bool colour = writeback == kColor || writeback == kColorAlpha;
        texture = new Vorb_Texture(&screen, colour ? VORB_TYPE_A8 : type, kTexture, kTexture, 0);
        if (bitmap == nullptr || reference == nullptr || !texture->IsSetUp())
        {
            return;
        }
        FillTexture(texture->GetBitmap(0));
        bitmap->Clear(0);
        reference->Clear(0);
        if (perspective)
        {
            bitmap->SetView(static_cast<float>(kWidth) / kHeight, Vorb_Vector2(1, 1), Vorb_Vector2(0, 0),
                            1.0f, 1000.0f, 60.0f);
        }
        SetStates();
        ready = true;
    }

    ~Scene()
    {
        delete texture;
        if (bitmap != nullptr)
        {
            bitmap->Release();
        }
        if (reference != nullptr)
        {
            reference->Release();
        }
        Vorb::Exit();
    }

    // A checker of colours with every texel non-zero, so that the drawn quad can be found again.
    static void FillTexture(Vorb_Bitmap* level)
    {
        auto* p = static_cast<unsigned char*>(level->GetMemory());
        for (unsigned y = 0; y < kTexture; ++y)
        {
            for (unsigned x = 0; x < kTexture; ++x)
            {
                const uint32_t argb = ((x ^ y) & 16) != 0 ? 0xFFE08030u : 0xFF3070C0u + (x << 8);
                unsigned char* t = p + static_cast<size_t>(y) * level->GetPitch();
                switch (level->GetType())
                {
                case VORB_TYPE_A8:
                    t[x] = static_cast<unsigned char>(1 + (x + y) % 255);
                    break;
                case VORB_TYPE_RGB565:
                {
                    const uint16_t v =
                        static_cast<uint16_t>(level->ColorFromARGB(255, argb >> 16, argb >> 8, argb));
                    std::memcpy(t + 2 * x, &v, 2);
                    break;
                }
                default:
                    std::memcpy(t + 4 * x, &argb, 4);
                    break;
                }
            }
        }
    }

    void SetStates()
    {
        Vorb_RenderState& s = screen.GetRenderState();
        s.Set(Vorb_RenderState::RS_TEXTURE_ENABLE, true);
        s.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(texture));
        s.Set(Vorb_RenderState::RS_ALPHA, 128);
        s.Set(Vorb_RenderState::RS_ALPHA_ENABLE, writeback == kAlpha || writeback == kColorAlpha);
        s.Set(Vorb_RenderState::RS_COLOR, static_cast<int>(bitmap->ColorFromARGB(255, 0x30, 0x90, 0xE0)));
        s.Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK,
              writeback == kAdditive ? 2 : (writeback == kColor || writeback == kColorAlpha ? 3 : 0));
        float params[9];
        if (perspective)
        {
            // A plane 9 units wide leaning back: its near edge at depth 4, its far edge at depth 10.
            const Vorb_Vector3 o(-4.5f, -2.5f, 4.0f);
            const Vorb_Vector3 u(9.0f, 0.0f, 1.5f);
            const Vorb_Vector3 v(0.5f, 5.0f, 6.0f);
            const float p[9] = {o.x, o.y, o.z, u.x, u.y, u.z, v.x, v.y, v.z};
            std::memcpy(params, p, sizeof p);
            Vorb_Vector2 corners[4];
            const Vorb_Vector3 points[4] = {o, o + u, o + u + v, o + v};
            for (unsigned i = 0; i < 4; ++i)
            {
                bitmap->ProjectPoint(points[i], corners[i], nullptr);
                quad[i] = {corners[i].x, corners[i].y};
            }
            s.Set(Vorb_RenderState::RS_TEXTURE_MAPPING, 2);
        }
        else
        {
            // 256 texels along 480 pixels, turned by 20 degrees about the frame's centre.
            const float c = 0.9396926f;
            const float n = 0.3420201f;
            const float ux = 480.0f * c;
            const float uy = 480.0f * n;
            const float vx = -340.0f * n;
            const float vy = 340.0f * c;
            const float ox = 400.0f - (ux + vx) * 0.5f;
            const float oy = 240.0f - (uy + vy) * 0.5f;
            const float p[9] = {ox, oy, 0, ux, uy, 0, vx, vy, 0};
            std::memcpy(params, p, sizeof p);
            quad[0] = {ox, oy};
            quad[1] = {ox + ux, oy + uy};
            quad[2] = {ox + ux + vx, oy + uy + vy};
            quad[3] = {ox + vx, oy + vy};
            s.Set(Vorb_RenderState::RS_TEXTURE_MAPPING, 1);
        }
        for (unsigned i = 0; i < 9; ++i)
        {
            s.Set(Vorb_RenderState::RS_TEXTURE_PARAM + i, params[i]);
        }
    }

    void DrawVorb() { bitmap->RenderPrimitivePoly(quad, 4, sizeof(Vorb_Coord2D), 0x1, 0); }

    // The spans Vorb draws, found on a cleared frame: each row's drawn run becomes one clip rectangle.
    std::vector<pixman_box32_t> Spans()
    {
        bitmap->Clear(0);
        Vorb_RenderState& s = screen.GetRenderState();
        const int mode = s.Get(Vorb_RenderState::RS_TEXTURE_WRITEBACK).m_i;
        const bool alpha = s.Get(Vorb_RenderState::RS_ALPHA_ENABLE).m_b;
        if (mode != 3)
        {
            s.Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK, 0);
            s.Set(Vorb_RenderState::RS_ALPHA_ENABLE, false);
        }
        DrawVorb();
        s.Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK, mode);
        s.Set(Vorb_RenderState::RS_ALPHA_ENABLE, alpha);
        std::vector<pixman_box32_t> boxes;
        const unsigned bytes = bitmap->GetType() == VORB_TYPE_RGB565 ? 2 : 4;
        for (unsigned y = 0; y < kHeight; ++y)
        {
            const unsigned char* row =
                static_cast<unsigned char*>(bitmap->GetMemory()) + y * bitmap->GetPitch();
            int first = -1;
            int last = -1;
            for (unsigned x = 0; x < kWidth; ++x)
            {
                uint32_t v = 0;
                std::memcpy(&v, row + x * bytes, bytes);
                if (v != 0)
                {
                    first = first < 0 ? static_cast<int>(x) : first;
                    last = static_cast<int>(x);
                }
            }
            if (first >= 0)
            {
                boxes.push_back({first, static_cast<int32_t>(y), last + 1, static_cast<int32_t>(y + 1)});
                pixels += static_cast<double>(last + 1 - first);
            }
        }
        bitmap->Clear(0);
        return boxes;
    }

    double SameShare(const std::vector<pixman_box32_t>& boxes) const
    {
        const unsigned bytes = bitmap->GetType() == VORB_TYPE_RGB565 ? 2 : 4;
        double same = 0.0;
        for (const pixman_box32_t& b : boxes)
        {
            const size_t offset = static_cast<size_t>(b.y1) * bitmap->GetPitch();
            for (int x = b.x1; x < b.x2; ++x)
            {
                same += std::memcmp(static_cast<unsigned char*>(bitmap->GetMemory()) + offset + x * bytes,
                                    static_cast<unsigned char*>(reference->GetMemory()) + offset + x * bytes,
                                    bytes) == 0;
            }
        }
        return same / pixels;
    }

    // Destination to texel, as the cached frame holds it (pixman samples at pixel centres: shift by half).
    pixman_transform_t Transform()
    {
        const auto* frame = static_cast<const Vorb_Polygon_TextureFrame*>(
            screen.GetRenderState().Get(Vorb_RenderState::RS_TEXTURE_MATRIX).m_p);
        pixman_f_transform_t f;
        if (perspective)
        {
            const float* m = frame->m_afValues;
            const double scale = 1.0 / (m[6] + m[7] * 400.0 + m[8] * 240.0);
            const double rows[3][3] = {{m[1], m[2], m[0]}, {m[4], m[5], m[3]}, {m[7], m[8], m[6]}};
            for (int r = 0; r < 3; ++r)
            {
                for (int c = 0; c < 3; ++c)
                {
                    f.m[r][c] = rows[r][c] * scale;
                }
            }
        }
        else
        {
            double w[6];
            for (unsigned i = 0; i < 6; ++i)
            {
                w[i] = Vorb_TexFrameFixed(*frame, i) / 65536.0;
            }
            const double rows[3][3] = {{w[1], w[2], w[0]}, {w[4], w[5], w[3]}, {0, 0, 1}};
            std::memcpy(f.m, rows, sizeof rows);
        }
        // Vorb samples the integer point (x, y); pixman the centre (x + 0.5, y + 0.5).
        pixman_f_transform_t shift;
        pixman_f_transform_init_translate(&shift, -0.5, -0.5);
        pixman_f_transform_multiply(&f, &f, &shift);
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        return t;
    }

    Vorb_Screen screen;
    bool perspective;
    Writeback writeback;
    bool ready = false;
    Vorb_Bitmap* bitmap = nullptr;
    Vorb_Bitmap* reference = nullptr;
    Vorb_Texture* texture = nullptr;
    Vorb_Coord2D quad[4];
    double pixels = 0.0;
};

void BM_Textured(benchmark::State& state)
{
    const bool perspective = state.range(0) != 0;
    const Writeback writeback = static_cast<Writeback>(state.range(1));
    const unsigned type = state.range(2) != 0 ? VORB_TYPE_ARGB32 : VORB_TYPE_RGB565;
    Scene scene(type, perspective, writeback);
    if (!scene.ready)
    {
        state.SkipWithError("no bitmap or texture");
        return;
    }
    const std::vector<pixman_box32_t> boxes = scene.Spans();
    if (boxes.empty())
    {
        state.SkipWithError("nothing drawn");
        return;
    }

    pixman_image_t* dest = Wrap(scene.reference);
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    pixman_image_set_clip_region32(dest, &region);
    pixman_image_t* tex = Wrap(scene.texture->GetBitmap(0));
    const pixman_transform_t transform = scene.Transform();
    pixman_image_set_transform(tex, &transform);
    pixman_image_set_filter(tex, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(tex, PIXMAN_REPEAT_NORMAL);
    pixman_image_t* halfMask = SolidFill(0x80000000u);
    pixman_image_t* colour = SolidFill(writeback == kColorAlpha ? 0x803090E0u : 0xFF3090E0u);

    auto pixman = [&]()
    {
        switch (writeback)
        {
        case kDefault:
            Composite(PIXMAN_OP_SRC, tex, nullptr, dest);
            break;
        case kAlpha:
            Composite(PIXMAN_OP_OVER, tex, halfMask, dest);
            break;
        case kAdditive:
            Composite(PIXMAN_OP_ADD, tex, nullptr, dest);
            break;
        default:
            Composite(PIXMAN_OP_OVER, colour, tex, dest);
            break;
        }
    };

    const BesideSeconds seconds = TimeBeside(
        state, [&] { scene.DrawVorb(); }, [&] { pixman(); });
    CountRates(state, seconds, scene.pixels / 1e6, "vorb_Mpx/s", "pixman_Mpx/s");
    if (writeback == kDefault)
    {
        // Share of the quad's pixels on which both copied the same texel: shows that the transforms agree.
        state.counters["same_texel"] = scene.SameShare(boxes);
    }

    pixman_image_unref(colour);
    pixman_image_unref(halfMask);
    pixman_image_unref(tex);
    pixman_image_unref(dest);
    pixman_region32_fini(&region);
}
} // namespace

BENCHMARK(BM_Textured)
    ->ArgNames({"perspective", "writeback", "argb32"})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 3, 4}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

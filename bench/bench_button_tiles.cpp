// An image button of blit type 3 tiling a 16×16 opaque image over a 1920×1080 ARGB32 frame buffer through
// the graphics wrapper on our graphics library, beside pixman compositing the same image as a
// PIXMAN_REPEAT_NORMAL source with PIXMAN_OP_OVER over the same area. Each iteration draws one frame with
// each, in alternating order. Reported: frame time of both and their ratio (above 1: the button is
// faster). The reported time is both sides' together.

#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "controls/buttons/CGUIButton.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUIResourceManager.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const unsigned kTile = 16;

void BM_TiledButton(benchmark::State& state)
{
    std::vector<uint32_t> tile(kTile * kTile);
    for (unsigned y = 0; y < kTile; ++y)
    {
        for (unsigned x = 0; x < kTile; ++x)
        {
            tile[y * kTile + x] = 0xFF000000u | (x * 16u) << 16 | (y * 16u) << 8 | 0x40u;
        }
    }

    std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF202020u);
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (!WrapFrameBuffer(frame, kWidth, kHeight))
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    CGfxWrap& gfx = registry.GetGfxWrap();
    const ImageResource_t image = static_cast<ImageResource_t>(-1);
    registry.GetResourceManager().RegisterImageResource(tile.data(), kTile, kTile,
                                                        CGUICommonEnums::IMAGETYPE_BGRA32, image, true);
    if (!gfx.ImageExists(image))
    {
        state.SkipWithError("tile not loaded");
        return;
    }
    CGUIButton* button = new CGUIButton(nullptr, 0.0f, 0.0f, float(kWidth), float(kHeight), Zt_String(),
                                        nullptr, ObjectHandle_t(1));
    button->SetImages(image, image, image, image, image);
    button->SetBlitType(CGUIButton::BLIT_TILED);
    auto buttonFrame = [&]()
    {
        gfx.SetInvalidatedRect(0.0f, 0.0f, float(kWidth), float(kHeight));
        gfx.SetCliprect(gfx.GetInvalidatedRect());
        button->DoDraw();
    };

    std::vector<uint32_t> target(size_t(kWidth) * kHeight, 0xFF202020u);
    pixman_image_t* destination =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, int(kWidth), int(kHeight), target.data(), int(kWidth * 4));
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, int(kTile), int(kTile), tile.data(), int(kTile * 4));
    pixman_image_set_repeat(source, PIXMAN_REPEAT_NORMAL);
    auto pixmanFrame = [&]()
    {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, destination, 0, 0, 0, 0, 0, 0, int(kWidth),
                                 int(kHeight));
    };

    const BesideSeconds seconds = TimeBeside(
        state, [&] { buttonFrame(); }, [&] { pixmanFrame(); });
    CountTimes(state, seconds, 1e3, "button_ms/frame", "pixman_ms/frame");
    state.counters["ratio"] = seconds.reference / seconds.ours;
    // Guards against timing a frame that draws nothing or something else: both
    // frames must show the tile at the same pixels.
    size_t differing = 0;
    size_t drawn = 0;
    for (size_t i = 0; i < frame.size(); ++i)
    {
        drawn += frame[i] != 0xFF202020u ? 1 : 0;
        // Blending rounds differently by a step at most.
        for (unsigned shift = 0; shift < 24; shift += 8)
        {
            const int a = int((frame[i] >> shift) & 0xFFu);
            const int b = int((target[i] >> shift) & 0xFFu);
            if (a - b > 1 || b - a > 1)
            {
                ++differing;
                break;
            }
        }
    }
    state.counters["button_drawn_px"] = double(drawn);
    state.counters["differing_px"] = double(differing);

    pixman_image_unref(source);
    pixman_image_unref(destination);
    delete button;
    gfx.DeInit();
    registry.DeleteResourceManager();
    registry.DeleteGfxWrap();
    registry.DeleteGfxEnv();
}
} // namespace

BENCHMARK(BM_TiledButton)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

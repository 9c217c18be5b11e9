// The rotated ARGB32 blit beside pixman: a 512×512 picture turned by 30 degrees about its centre at scales
// 1.0 and 1.5, bilinear, at global alpha 255 and 128, into the middle of a 1920×1080 destination. pixman
// composites the same turn as an affine transform with PIXMAN_FILTER_BILINEAR over the turned picture's
// bounding box (OVER, with a half mask at alpha 128). Rates are in megapixels of the turned picture per
// second; the ratio is above 1 when Vorb is faster. The first argument is the row level (1 SSE2, 2 AVX2),
// the second the scale in tenths; the walk over the rows is scalar, its spans run at the row level.

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace
{
const unsigned kSrc = 512;
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const double kAngle = 30.0 * M_PI / 180.0;

struct Frame
{
    Frame()
    {
        Vorb::Init();
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kSrc, kSrc, false, nullptr);
        vorbDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        pixmanDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        pSource = PremultipliedCopy(source);
        pixman_image_set_filter(pSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pDst = WrapBits(PIXMAN_a8r8g8b8, pixmanDst);
        pHalf = SolidFill(0x80000000u);
        Reset();
    }

    ~Frame()
    {
        pixman_image_unref(pSource);
        pixman_image_unref(pDst);
        pixman_image_unref(pHalf);
        source->Release();
        vorbDst->Release();
        pixmanDst->Release();
        Vorb::Exit();
    }

    void Reset()
    {
        vorbDst->Clear(0xFF406080u);
        pixmanDst->Clear(0xFF406080u);
    }

    // The destination-to-source transform of a turn about the destination's centre at the given scale.
    void Turn(double scale)
    {
        const double c = std::cos(kAngle) / scale;
        const double s = std::sin(kAngle) / scale;
        const double cx = kWidth / 2.0;
        const double cy = kHeight / 2.0;
        const double half = kSrc / 2.0;
        pixman_transform_t t = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(s),
                                  pixman_double_to_fixed(half - (c * cx + s * cy))},
                                 {pixman_double_to_fixed(-s), pixman_double_to_fixed(c),
                                  pixman_double_to_fixed(half - (-s * cx + c * cy))},
                                 {0, 0, pixman_fixed_1}}};
        pixman_image_set_transform(pSource, &t);
    }

    Vorb_BitmapARGB32* source;
    Vorb_BitmapARGB32* vorbDst;
    Vorb_BitmapARGB32* pixmanDst;
    pixman_image_t* pSource;
    pixman_image_t* pDst;
    pixman_image_t* pHalf;
};

void Rotated(benchmark::State& state, unsigned char alpha)
{
    Frame* f = &SharedFrame<Frame>();
    const double scale = state.range(1) / 10.0;
    const double side = kSrc * scale;
    // The bounding box of the turned picture, centred in the destination.
    const int box = int(std::ceil(side * (std::cos(kAngle) + std::sin(kAngle))));
    const int x0 = int(kWidth / 2) - box / 2;
    const int y0 = int(kHeight / 2) - box / 2;
    f->Turn(scale);
    FrameBeside(
        state, *f, side * side, f->vorbDst, f->pDst,
        [f, scale, alpha]
        {
            f->vorbDst->RotBlit(f->source, kSrc, kSrc, 0, 0, kWidth / 2.0f, kHeight / 2.0f, float(kAngle),
                                VORB_FLAG_BILINEAR, float(scale), float(scale), 0.5f, 0.5f, alpha, 0);
        },
        [f, alpha, x0, y0, box]
        {
            pixman_image_composite32(PIXMAN_OP_OVER, f->pSource, alpha == 255 ? nullptr : f->pHalf, f->pDst,
                                     x0, y0, 0, 0, x0, y0, box, box);
        });
}

void BM_Rotated_Opaque(benchmark::State& state)
{
    Rotated(state, 255);
}

void BM_Rotated_Alpha128(benchmark::State& state)
{
    Rotated(state, 128);
}
} // namespace

BENCHMARK(BM_Rotated_Opaque)->ArgsProduct({{1, 2}, {10, 15}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotated_Alpha128)
    ->ArgsProduct({{1, 2}, {10, 15}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

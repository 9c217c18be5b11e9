// The scaled ARGB32 blits beside pixman: a 1280×720 picture drawn at 1920×1080, nearest and bilinear, at
// global alpha 255 and 128; an A8 coverage bitmap zoomed three times in one colour (glyph zoom); and the
// picture scaled under a scaled A8 mask. Each benchmark times one Vorb call and the matching pixman call
// within the same iteration, in alternating order, onto destinations of their own, and reports both rates
// in destination megapixels per second and their ratio (above 1: Vorb is faster). The argument is the row
// level (1 SSE2, 2 AVX2) that the library's row kernels run at; the walk computes the positions and hands the
// same-layout ARGB32 rows, and the glyph zoom's rows of coverage samples (its colour is opaque), to those
// kernels; the masked picture is drawn pixel by pixel.
//
// Content: sources of uniformly random bytes, so neither library finds whole blocks to copy or skip.

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>

namespace
{
const unsigned kSrcWidth = 1280;
const unsigned kSrcHeight = 720;
const unsigned kCoverageWidth = 640;
const unsigned kCoverageHeight = 360;
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const double kPixels = double(kWidth) * kHeight;

// A pixman image over a bitmap's pixels (a premultiplied copy of an ARGB32 one where it is blended), scaled
// to the destination size with the given filter.
pixman_image_t* Scaled(pixman_format_code_t format, Vorb_Bitmap* bitmap, pixman_filter_t filter,
                       bool premultiplied = false)
{
    pixman_image_t* image = premultiplied ? PremultipliedCopy(bitmap) : WrapBits(format, bitmap);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(bitmap->GetWidth()) / kWidth),
                                pixman_double_to_fixed(double(bitmap->GetHeight()) / kHeight));
    if (filter == PIXMAN_FILTER_BILINEAR)
    {
        // Vorb's filtered upscale puts the first and last samples on the first and last source pixels; pixman
        // samples at the destination pixels' centres less half a source pixel.
        const pixman_fixed_t stepX =
            pixman_fixed_t((int64_t(bitmap->GetWidth() - 1) << 16) / (kWidth - 1) - 1);
        const pixman_fixed_t stepY =
            pixman_fixed_t((int64_t(bitmap->GetHeight() - 1) << 16) / (kHeight - 1) - 1);
        pixman_transform_t corners = {{{stepX, 0, pixman_fixed_1 / 2 - stepX / 2},
                                       {0, stepY, pixman_fixed_1 / 2 - stepY / 2},
                                       {0, 0, pixman_fixed_1}}};
        transform = corners;
    }
    pixman_image_set_transform(image, &transform);
    pixman_image_set_filter(image, filter, nullptr, 0);
    return image;
}

struct Frame
{
    Frame()
    {
        Vorb::Init();
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kSrcWidth, kSrcHeight, false, nullptr);
        opaque = new Vorb_BitmapARGB32(nullptr, kSrcWidth, kSrcHeight, false, nullptr);
        mask = new Vorb_BitmapA8(nullptr, kSrcWidth, kSrcHeight, false, nullptr);
        coverage = new Vorb_BitmapA8(nullptr, kCoverageWidth, kCoverageHeight, false, nullptr);
        vorbDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        pixmanDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        OpaqueCopy(source, opaque);
        FillRandom(mask, random);
        FillRandom(coverage, random);
        pDst = WrapBits(PIXMAN_a8r8g8b8, pixmanDst);
        for (int i = 0; i < 2; ++i)
        {
            const pixman_filter_t filter = i == 0 ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
            pSource[i] = Scaled(PIXMAN_a8r8g8b8, source, filter);
            pBlended[i] = Scaled(PIXMAN_a8r8g8b8, source, filter, true);
            pOpaque[i] = Scaled(PIXMAN_a8r8g8b8, opaque, filter);
            pColour[i] = Scaled(PIXMAN_x8r8g8b8, source, filter);
            pMask[i] = Scaled(PIXMAN_a8, mask, filter);
            pCoverage[i] = Scaled(PIXMAN_a8, coverage, filter);
        }
        pHalf = SolidFill(0x80000000u);
        pSolid = SolidFill(0xFF3060C0u);
        Reset();
    }

    ~Frame()
    {
        for (int i = 0; i < 2; ++i)
        {
            pixman_image_unref(pSource[i]);
            pixman_image_unref(pBlended[i]);
            pixman_image_unref(pOpaque[i]);
            pixman_image_unref(pColour[i]);
            pixman_image_unref(pMask[i]);
            pixman_image_unref(pCoverage[i]);
        }
        pixman_image_unref(pDst);
        pixman_image_unref(pHalf);
        pixman_image_unref(pSolid);
        source->Release();
        opaque->Release();
        mask->Release();
        coverage->Release();
        vorbDst->Release();
        pixmanDst->Release();
        Vorb::Exit();
    }

    void Reset()
    {
        vorbDst->Clear(0xFF406080u);
        pixmanDst->Clear(0xFF406080u);
    }

    Vorb_BitmapARGB32* source;
    // The source made opaque (OpaqueCopy), and pixman's images of it.
    Vorb_BitmapARGB32* opaque;
    Vorb_BitmapA8* mask;
    Vorb_BitmapA8* coverage;
    Vorb_BitmapARGB32* vorbDst;
    Vorb_BitmapARGB32* pixmanDst;
    pixman_image_t* pDst;
    // The source as stored, premultiplied for OVER, and its colour alone (a mask replaces its alpha).
    pixman_image_t* pSource[2];
    pixman_image_t* pBlended[2];
    pixman_image_t* pOpaque[2];
    pixman_image_t* pColour[2];
    pixman_image_t* pMask[2];
    pixman_image_t* pCoverage[2];
    pixman_image_t* pHalf;
    pixman_image_t* pSolid;
};

// Times vorb(frame, flags) beside pixman(frame, filter index) on the one frame; the second argument of a
// benchmark is 0 for nearest, 1 for bilinear.
template <class VorbCall, class PixmanCall>
void ScaledBeside(benchmark::State& state, VorbCall vorb, PixmanCall pixman)
{
    Frame* f = &SharedFrame<Frame>();
    const int filter = state.range(1) != 0 ? 1 : 0;
    const unsigned flags = filter != 0 ? unsigned(VORB_FLAG_BILINEAR) : 0u;
    // pixman weighs bilinear samples with 7 bits.
    FrameBeside(
        state, *f, kPixels, f->vorbDst, f->pDst, [f, flags, vorb] { vorb(*f, flags); },
        [f, filter, pixman] { pixman(*f, filter); }, NoStep(), nullptr, filter != 0 ? 5u : 3u);
}

// At full strength the same-layout blit stores the sample, as pixman's SRC does.
void BM_Scaled_Opaque(benchmark::State& state)
{
    ScaledBeside(
        state,
        [](Frame& f, unsigned flags) {
            f.vorbDst->StretchBlit(f.source, kSrcWidth, kSrcHeight, 0, 0, kWidth, kHeight, 0, 0, flags, 255,
                                   0);
        },
        [](Frame& f, int filter) { Composite(PIXMAN_OP_SRC, f.pSource[filter], nullptr, f.pDst); });
}

// At alpha 128 the sample is laid over by its own alpha times 128, as pixman's OVER with a half mask.
// Filtered, both sides draw the opaque source: Vorb filters straight colours, pixman premultiplied ones, and
// the two meet only where a sample's pixels share their alpha; neither side's blend skips work on an opaque
// source under a half alpha.
void BM_Scaled_Alpha128(benchmark::State& state)
{
    ScaledBeside(
        state,
        [](Frame& f, unsigned flags)
        {
            f.vorbDst->StretchBlit(flags != 0 ? f.opaque : f.source, kSrcWidth, kSrcHeight, 0, 0, kWidth,
                                   kHeight, 0, 0, flags, 128, 0);
        },
        [](Frame& f, int filter)
        { Composite(PIXMAN_OP_OVER, filter != 0 ? f.pOpaque[1] : f.pBlended[0], f.pHalf, f.pDst); });
}

void BM_Scaled_GlyphZoom(benchmark::State& state)
{
    ScaledBeside(
        state,
        [](Frame& f, unsigned flags)
        {
            f.vorbDst->StretchBlitColor(f.coverage, kCoverageWidth, kCoverageHeight, 0, 0, kWidth, kHeight, 0,
                                        0, 0xFF3060C0u, flags, 255);
        },
        [](Frame& f, int filter) { Composite(PIXMAN_OP_OVER, f.pSolid, f.pCoverage[filter], f.pDst); });
}

void BM_Scaled_Masked(benchmark::State& state)
{
    ScaledBeside(
        state,
        [](Frame& f, unsigned flags)
        {
            f.vorbDst->StretchBlitAlpha(f.source, f.mask, kSrcWidth, kSrcHeight, 0, 0, kWidth, kHeight, 0, 0,
                                        flags, 255);
        },
        [](Frame& f, int filter) { Composite(PIXMAN_OP_OVER, f.pColour[filter], f.pMask[filter], f.pDst); });
}
} // namespace

BENCHMARK(BM_Scaled_Opaque)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scaled_Alpha128)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scaled_GlyphZoom)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scaled_Masked)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

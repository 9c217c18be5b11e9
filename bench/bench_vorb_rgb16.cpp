// The unscaled RGB565, RGB555 and A1 operations over a 1920×1080 frame beside pixman. Each benchmark times
// one Vorb call and the matching pixman call within the same iteration, in alternating order, onto
// destinations of their own, and reports both rates in megapixels per second and their ratio (above 1: Vorb
// is faster). The reported time is both sides' together. The argument is the row level Vorb runs at (1 SSE2,
// 2 AVX2, where the processor has it).
//
// Content: sources and coverage of uniformly random bytes (random alpha, random coverage), so neither
// library finds whole blocks to copy or skip.

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapA1.h"
#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BitmapRGB32.h"
#include "graphics/core/Vorb_BitmapRGB555.h"
#include "graphics/core/Vorb_BitmapRGB565.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>

namespace
{
// These dimensions size each bitmap in the frame as well as the blits and fills below, which start
// at 0, 0 and cover the whole area. Source, mask and destination therefore match pixel for pixel,
// with nothing to scale.
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
// Converting kWidth first makes the product a floating-point one: 1920 × 1080 = 2073600 pixels per
// call, the amount of work behind the megapixel rates.
const double kPixels = double(kWidth) * kHeight;

// Holds the inputs both libraries read and a separate pair of destinations per format. A Vorb
// bitmap at index 0 has to be matched with the pixman image made over index 1, so that neither
// library draws onto the other's result.
struct Frame
{
    Frame()
    {
        Vorb::Init();
        // The fixed seed gives the same number sequence on every run, so rates from different runs
        // or row levels rest on the same input. Changing the order of the fills below changes
        // which bytes each bitmap gets.
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        coverage = new Vorb_BitmapA8(nullptr, kWidth, kHeight, false, nullptr);
        rgb = new Vorb_BitmapRGB32(nullptr, kWidth, kHeight, false, nullptr);
        src565 = new Vorb_BitmapRGB565(nullptr, kWidth, kHeight, false, nullptr);
        src555 = new Vorb_BitmapRGB555(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        FillRandom(coverage, random);
        FillRandom(rgb, random);
        FillRandom(src565, random);
        FillRandom(src555, random);
        for (int i = 0; i < 2; ++i)
        {
            dst565[i] = new Vorb_BitmapRGB565(nullptr, kWidth, kHeight, false, nullptr);
            dst555[i] = new Vorb_BitmapRGB555(nullptr, kWidth, kHeight, false, nullptr);
            dstA1[i] = new Vorb_BitmapA1(nullptr, kWidth, kHeight, false, nullptr);
        }
        // Has to follow the random fill of source. Pixman's OVER adds the source colour as it
        // stands to the destination times (1 - alpha), so it expects colours already multiplied by
        // alpha: a channel of 200 at alpha 128 has to be stored as about 100.
        pSource = PremultipliedCopy(source);
        pCoverage = WrapBits(PIXMAN_a8, coverage);
        // The x formats tell pixman to ignore the unused bits, the top byte here and the top bit
        // for 555. The random values in them thus never count as transparency.
        pRgb = WrapBits(PIXMAN_x8r8g8b8, rgb);
        pSrc565 = WrapBits(PIXMAN_r5g6b5, src565);
        pSrc555 = WrapBits(PIXMAN_x1r5g5b5, src555);
        pDst565 = WrapBits(PIXMAN_r5g6b5, dst565[1]);
        pDst555 = WrapBits(PIXMAN_x1r5g5b5, dst555[1]);
        pDstA1 = WrapBits(PIXMAN_a1, dstA1[1]);
        pSolid = SolidFill(0xFF3060C0u);
        // The same colour digits as pSolid, with an alpha byte of 0x80, 128 of 255, in place of
        // 0xFF.
        pHalf = SolidFill(0x803060C0u);
        // Comes last because it clears the destinations through their pointers, which are set only
        // by the loop above. Unlike the sources, they get no random content.
        Reset();
    }

    // Tears down in the reverse direction of the constructor: first the pixman images, then the
    // bitmaps they were wrapped around, and the library last, since releasing a bitmap still calls
    // into Vorb.
    ~Frame()
    {
        for (pixman_image_t* image :
             {pSource, pCoverage, pRgb, pSrc565, pSrc555, pDst565, pDst555, pDstA1, pSolid, pHalf})
        {
            pixman_image_unref(image);
        }
        // The bitmaps have different classes, and a braced list in a range-based for needs a
        // single element type, hence the casts to the common base.
        for (Vorb_Bitmap* bitmap : {static_cast<Vorb_Bitmap*>(source), static_cast<Vorb_Bitmap*>(coverage),
                                    static_cast<Vorb_Bitmap*>(rgb), static_cast<Vorb_Bitmap*>(src565),
                                    static_cast<Vorb_Bitmap*>(src555)})
        {
            bitmap->Release();
        }
        for (int i = 0; i < 2; ++i)
        {
            dst565[i]->Release();
            dst555[i]->Release();
            dstA1[i]->Release();
        }
        Vorb::Exit();
    }

    // Gives both destinations of a format the same starting pixels, so that blending, which reads
    // the destination, starts from equal input on both sides.
    void Reset()
    {
        for (int i = 0; i < 2; ++i)
        {
            // Each value is a pixel in the bitmap's own layout. 0x4208 splits 5-6-5 into 8, 16, 8
            // and 0x2108 splits 5-5-5 into 8, 8, 8, about a quarter of full intensity per channel
            // in either format.
            dst565[i]->Clear(0x4208u);
            dst555[i]->Clear(0x2108u);
            dstA1[i]->Clear(0);
        }
    }

    Vorb_BitmapARGB32* source;
    Vorb_BitmapA8* coverage;
    Vorb_BitmapRGB32* rgb;
    Vorb_BitmapRGB565* src565;
    Vorb_BitmapRGB555* src555;
    // [0] is Vorb's destination, [1] pixman's.
    Vorb_BitmapRGB565* dst565[2];
    Vorb_BitmapRGB555* dst555[2];
    Vorb_BitmapA1* dstA1[2];
    pixman_image_t* pSource;
    pixman_image_t* pCoverage;
    pixman_image_t* pRgb;
    pixman_image_t* pSrc565;
    pixman_image_t* pSrc555;
    pixman_image_t* pDst565;
    pixman_image_t* pDst555;
    pixman_image_t* pDstA1;
    pixman_image_t* pSolid;
    pixman_image_t* pHalf;
};

// A photograph under an 8-bit mask.
void BlitAlphaRGB32UnderA8(benchmark::State& state, Vorb_Bitmap* dst, pixman_image_t* pDst)
{
    Frame& f = SharedFrame<Frame>();
    // The pixman source has no alpha of its own, so the mask alone sets the weight: coverage 128
    // takes 128/255 of the source and keeps 127/255 of the destination. The destinations come from
    // the caller, which has to pass two of the same format.
    FrameBeside(
        state, f, kPixels, dst, pDst,
        [&f, dst] { dst->BlitAlpha(f.rgb, f.coverage, kWidth, kHeight, 0, 0, 0, 0, 0, 255); },
        [&f, pDst] { Composite(PIXMAN_OP_OVER, f.pRgb, f.pCoverage, pDst); });
}

// A copy from a source of the destination's own format.
void BlitSameFormat(benchmark::State& state, Vorb_Bitmap* dst, pixman_image_t* pDst, Vorb_Bitmap* src,
                    pixman_image_t* pSrc)
{
    Frame& f = SharedFrame<Frame>();
    // SRC without a mask replaces the destination instead of blending. Both pairs must share one
    // format, or the pixman side would time a conversion rather than a copy.
    FrameBeside(
        state, f, kPixels, dst, pDst, [dst, src] { dst->Blit(src, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
        [pDst, pSrc] { Composite(PIXMAN_OP_SRC, pSrc, nullptr, pDst); });
}

void BM_RGB565_BlitColor_A8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitColorA8(state, f, f.dst565[0], f.pDst565);
}

void BM_RGB565_BlitAlpha_OwnAlpha(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitAlphaOwnAlpha(state, f, f.dst565[0], f.pDst565);
}

void BM_RGB565_BlitAlpha_RGB32UnderA8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitAlphaRGB32UnderA8(state, f.dst565[0], f.pDst565);
}

void BM_RGB565_FillRect_Alpha128(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FillRectAlpha128(state, f, f.dst565[0], f.pDst565);
}

// The 565 source is passed twice, as the bitmap for Vorb and as the pixman image over that same
// bitmap, so both sides copy identical pixels.
void BM_RGB565_Blit(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitSameFormat(state, f.dst565[0], f.pDst565, f.src565, f.pSrc565);
}

void BM_RGB555_BlitColor_A8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitColorA8(state, f, f.dst555[0], f.pDst555);
}

void BM_RGB555_BlitAlpha_RGB32UnderA8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitAlphaRGB32UnderA8(state, f.dst555[0], f.pDst555);
}

void BM_RGB555_FillRect_Alpha128(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FillRectAlpha128(state, f, f.dst555[0], f.pDst555);
}

void BM_RGB555_Blit(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitSameFormat(state, f.dst555[0], f.pDst555, f.src555, f.pSrc555);
}

// Sets the whole one-bit frame. Reset clears it to 0, so a fill from that state changes every
// pixel.
void BM_A1_FillRect(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    // Pixman colours have 16 bits per channel, so 0xFFFF is full intensity. For an A1 destination
    // the alpha channel decides the bit, and full alpha stores a 1.
    const pixman_color_t white = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // Pixman's rectangle holds 16-bit width and height, so the frame may be at most 65535 pixels
    // in either direction.
    const pixman_rectangle16_t rect = {0, 0, uint16_t(kWidth), uint16_t(kHeight)};
    // The second lambda refers to white and rect on this function's stack, so it may run only
    // until this function returns.
    FrameBeside(
        state, f, kPixels, f.dstA1[0], f.pDstA1,
        [&f] { f.dstA1[0]->FillRect(kWidth, kHeight, 0, 0, 0xFFFFFFFFu, 0); },
        [&f, &white, &rect] { pixman_image_fill_rectangles(PIXMAN_OP_SRC, f.pDstA1, &white, 1, &rect); });
}
} // namespace

// A new benchmark has to be registered here as well as defined above, and needs AtRowLevels to get
// its row level argument.
BENCHMARK(BM_RGB565_BlitColor_A8)->Apply(AtRowLevels);
BENCHMARK(BM_RGB565_BlitAlpha_OwnAlpha)->Apply(AtRowLevels);
BENCHMARK(BM_RGB565_BlitAlpha_RGB32UnderA8)->Apply(AtRowLevels);
BENCHMARK(BM_RGB565_FillRect_Alpha128)->Apply(AtRowLevels);
BENCHMARK(BM_RGB565_Blit)->Apply(AtRowLevels);
BENCHMARK(BM_RGB555_BlitColor_A8)->Apply(AtRowLevels);
BENCHMARK(BM_RGB555_BlitAlpha_RGB32UnderA8)->Apply(AtRowLevels);
BENCHMARK(BM_RGB555_FillRect_Alpha128)->Apply(AtRowLevels);
BENCHMARK(BM_RGB555_Blit)->Apply(AtRowLevels);
BENCHMARK(BM_A1_FillRect)->Apply(AtRowLevels);

BENCHMARK_MAIN();

// The unscaled RGB32 and ARGB4444 operations over a 1920×1080 frame beside pixman. Each benchmark times one
// Vorb call and the matching pixman call within the same iteration, in alternating order, onto destinations
// of their own, and reports both rates in megapixels per second and their ratio (above 1: Vorb is faster).
// The reported time is both sides' together. The argument is the row level Vorb runs at (1 SSE2, 2 AVX2,
// where the processor has it).
//
// Content: sources of uniformly random bytes (random alpha, random coverage), so neither library finds whole
// blocks to copy or skip.

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BitmapARGB4444.h"
#include "graphics/core/Vorb_BitmapRGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>

namespace
{
// Shared by the bitmaps, the blits and the strides computed for pixman_fill. The ARGB4444 stride
// is half of kWidth, so the width has to stay even.
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const double kPixels = double(kWidth) * kHeight;

// Holds one random source and mask for both libraries and, per format, one destination for each.
// Its pixman destination images lie over the bitmaps named for pixman, so a benchmark pairs
// rgbVorb with pRgb and argb4444Vorb with p4444.
struct Frame
{
    Frame()
    {
        Vorb::Init();
        // With a constant seed the source and coverage bytes are repeatable, which keeps runs
        // comparable.
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        coverage = new Vorb_BitmapA8(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        FillRandom(coverage, random);
        rgbVorb = new Vorb_BitmapRGB32(nullptr, kWidth, kHeight, false, nullptr);
        rgbPixman = new Vorb_BitmapRGB32(nullptr, kWidth, kHeight, false, nullptr);
        argb4444Vorb = new Vorb_BitmapARGB4444(nullptr, kWidth, kHeight, false, nullptr);
        argb4444Pixman = new Vorb_BitmapARGB4444(nullptr, kWidth, kHeight, false, nullptr);

        // Needs source to be filled already. This form serves blending by the source's own alpha,
        // where pixman expects premultiplied colours, while the wrapped image below reads the
        // unmultiplied words.
        pSource = PremultipliedCopy(source);
        // The same words without their alpha, for the opaque copy and under a mask, which replaces the
        // source's alpha.
        pSourceOpaque = WrapBits(PIXMAN_x8r8g8b8, source);
        pCoverage = WrapBits(PIXMAN_a8, coverage);
        pRgb = WrapBits(PIXMAN_x8r8g8b8, rgbPixman);
        p4444 = WrapBits(PIXMAN_a4r4g4b4, argb4444Pixman);
        pSolid = SolidFill(0xFF3060C0u);
        pHalf = SolidFill(0x803060C0u);
        // The destinations have had no content written so far, so they are cleared before the
        // first benchmark uses them.
        Reset();
    }

    ~Frame()
    {
        // The images go before the bitmaps whose pixels they were wrapped around. An image added
        // to the constructor has to be added to this list too, or its reference is never dropped.
        for (pixman_image_t* image : {pSource, pSourceOpaque, pCoverage, pRgb, p4444, pSolid, pHalf})
        {
            pixman_image_unref(image);
        }
        for (Vorb_Bitmap* bitmap :
             {static_cast<Vorb_Bitmap*>(source), static_cast<Vorb_Bitmap*>(coverage),
              static_cast<Vorb_Bitmap*>(rgbVorb), static_cast<Vorb_Bitmap*>(rgbPixman),
              static_cast<Vorb_Bitmap*>(argb4444Vorb), static_cast<Vorb_Bitmap*>(argb4444Pixman)})
        {
            bitmap->Release();
        }
        Vorb::Exit();
    }

    // Restores one background for both libraries. An operation that blends would otherwise build
    // on what earlier calls left behind.
    void Reset()
    {
        rgbVorb->Clear(0xFF406080u);
        rgbPixman->Clear(0xFF406080u);
        // The same background as for RGB32, cut to four bits per channel: FF, 40, 60, 80 become F,
        // 4, 6, 8.
        argb4444Vorb->Clear(0xF468u);
        argb4444Pixman->Clear(0xF468u);
    }

    Vorb_BitmapARGB32* source;
    Vorb_BitmapA8* coverage;
    Vorb_BitmapRGB32* rgbVorb;
    Vorb_BitmapRGB32* rgbPixman;
    Vorb_BitmapARGB4444* argb4444Vorb;
    Vorb_BitmapARGB4444* argb4444Pixman;
    pixman_image_t* pSource;
    pixman_image_t* pSourceOpaque;
    pixman_image_t* pCoverage;
    pixman_image_t* pRgb;
    pixman_image_t* p4444;
    pixman_image_t* pSolid;
    pixman_image_t* pHalf;
};

void BM_RGB32_BlitAlpha_A8Mask(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    // Pixman gets the source without its alpha, so coverage alone weighs the blend: at 64 a pixel
    // takes 64/255 of the source and keeps 191/255 of the destination. Using pSource here would
    // bring the source's alpha in a second time.
    FrameBeside(
        state, f, kPixels, f.rgbVorb, f.pRgb,
        [&f] { f.rgbVorb->BlitAlpha(f.source, f.coverage, kWidth, kHeight, 0, 0, 0, 0, 0, 255); },
        [&f] { Composite(PIXMAN_OP_OVER, f.pSourceOpaque, f.pCoverage, f.pRgb); });
}

void BM_RGB32_BlitAlpha_OwnAlpha(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitAlphaOwnAlpha(state, f, f.rgbVorb, f.pRgb);
}

void BM_RGB32_BlitColor_A8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitColorA8(state, f, f.rgbVorb, f.pRgb);
}

// Compares plain memory fills: the pixman side writes a constant word with pixman_fill and
// composites nothing.
void BM_RGB32_FillRect_Opaque(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FrameBeside(
        state, f, kPixels, f.rgbVorb, f.pRgb,
        [&f] { f.rgbVorb->FillRect(kWidth, kHeight, 0, 0, 0xFF3060C0u, 0); },
        [&f]
        {
            // pixman_fill takes the stride in 32-bit words, not bytes. At 32 bits per pixel one
            // pixel is one word, so a row is kWidth words, 7680 bytes; this relies on rows that
            // follow each other without padding.
            pixman_fill(static_cast<uint32_t*>(f.rgbPixman->GetMemory()), int(kWidth), 32, 0, 0, kWidth,
                        kHeight, 0xFF3060C0u);
        });
}

void BM_RGB32_FillRect_Alpha128(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FillRectAlpha128(state, f, f.rgbVorb, f.pRgb);
}

void BM_ARGB4444_Blit_ARGB32(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    // SRC converts each pixel to four bits per channel without reading the destination. As the
    // source image has no alpha, pixman stores full alpha, F, in each result.
    FrameBeside(
        state, f, kPixels, f.argb4444Vorb, f.p4444,
        [&f] { f.argb4444Vorb->Blit(f.source, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
        [&f] { Composite(PIXMAN_OP_SRC, f.pSourceOpaque, nullptr, f.p4444); });
}

void BM_ARGB4444_BlitAlpha_OwnAlpha(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitAlphaOwnAlpha(state, f, f.argb4444Vorb, f.p4444);
}

void BM_ARGB4444_BlitColor_A8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitColorA8(state, f, f.argb4444Vorb, f.p4444);
}

// The two sides take the colour in different forms: Vorb gets the 32-bit ARGB value, pixman_fill a
// finished 16-bit pixel. Changing one means changing the other.
void BM_ARGB4444_FillRect_Opaque(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FrameBeside(
        state, f, kPixels, f.argb4444Vorb, f.p4444,
        [&f] { f.argb4444Vorb->FillRect(kWidth, kHeight, 0, 0, 0xFF3060C0u, 0); },
        [&f]
        {
            // Two 16-bit pixels share a 32-bit word, so the stride is 1920 / 2 = 960 words, 3840
            // bytes, again for rows without padding. The width stays in pixels. 0xF36C is
            // 0xFF3060C0 with the upper four bits of each channel kept: FF, 30, 60, C0 give F, 3,
            // 6, C.
            pixman_fill(static_cast<uint32_t*>(f.argb4444Pixman->GetMemory()), int(kWidth / 2), 16, 0, 0,
                        kWidth, kHeight, 0xF36Cu);
        });
}

void BM_ARGB4444_FillRect_Alpha128(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FillRectAlpha128(state, f, f.argb4444Vorb, f.p4444);
}
} // namespace

// Apply hands each benchmark the same set of row levels, so the results of one operation can be
// compared across levels.
BENCHMARK(BM_RGB32_BlitAlpha_A8Mask)->Apply(AtRowLevels);
BENCHMARK(BM_RGB32_BlitAlpha_OwnAlpha)->Apply(AtRowLevels);
BENCHMARK(BM_RGB32_BlitColor_A8)->Apply(AtRowLevels);
BENCHMARK(BM_RGB32_FillRect_Opaque)->Apply(AtRowLevels);
BENCHMARK(BM_RGB32_FillRect_Alpha128)->Apply(AtRowLevels);
BENCHMARK(BM_ARGB4444_Blit_ARGB32)->Apply(AtRowLevels);
BENCHMARK(BM_ARGB4444_BlitAlpha_OwnAlpha)->Apply(AtRowLevels);
BENCHMARK(BM_ARGB4444_BlitColor_A8)->Apply(AtRowLevels);
BENCHMARK(BM_ARGB4444_FillRect_Opaque)->Apply(AtRowLevels);
BENCHMARK(BM_ARGB4444_FillRect_Alpha128)->Apply(AtRowLevels);

BENCHMARK_MAIN();

// A 1920×1080 run-length image drawn 1:1 into ARGB32, beside the same picture already decoded to ARGB32 and
// drawn with the unscaled ARGB32 blit. Two pictures: long runs (bands of 240 equal pixels) and short ones
// (runs of 2 between literals of 3). Both steps write the whole destination at global alpha 255 with opaque
// colours; the reported ratio is the decoded blit's time over the run-length blit's (above 1: the
// run-length blit is faster). The second argument is the row level (1 SSE2, 2 AVX2) both blits run at. An
// image of short packets is drawn from its index plane, made at its first draw: BM_RLE_FirstDraw times that.
// Both sides are Tamsel's own blits: the ratios compare Tamsel with itself.

#include "../tests/graphics/rle/RLEImageWriter.h"
#include "BenchBeside.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;

std::vector<unsigned> Picture(bool longRuns)
{
    std::vector<unsigned> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const size_t x = i % kWidth;
        const size_t y = i / kWidth;
        if (longRuns)
        {
            pixels[i] = unsigned((x / 240 + y / 60) % 16);
        }
        else
        {
            // Two equal pixels, then three different ones.
            const size_t k = i % 5;
            pixels[i] = k < 2 ? unsigned(y % 16) : unsigned((i * 7 + k) % 16);
        }
    }
    return pixels;
}

struct Frame
{
    explicit Frame(bool longRuns)
    {
        Vorb::Init();
        std::vector<uint32_t> palette(16);
        for (unsigned i = 0; i < 16; ++i)
        {
            palette[i] = 0xFF000000u | (i * 0x0010203u * 7u);
        }
        const std::vector<unsigned> pixels = Picture(longRuns);
        file = rletest::RleFile(8, kWidth, kHeight, palette, rletest::EncodeRuns(pixels, 8));
        image = new Vorb_BitmapRGB32RLE8(nullptr, kWidth, kHeight, 1, file.data());
        image->SetImageSize(file.size());
        decoded = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        uint32_t* words = static_cast<uint32_t*>(decoded->GetMemory());
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            words[i] = palette[pixels[i]];
        }
        rleDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        plainDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
    }
    ~Frame()
    {
        image->Release();
        decoded->Release();
        rleDst->Release();
        plainDst->Release();
        Vorb::Exit();
    }

    rletest::Bytes file;
    Vorb_BitmapRGB32RLE8* image;
    Vorb_BitmapARGB32* decoded;
    Vorb_BitmapARGB32* rleDst;
    Vorb_BitmapARGB32* plainDst;
};

// Sets the row level named by range(1) for as long as it lives, and the widest one back after.
class LevelFromArgument
{
public:
    explicit LevelFromArgument(benchmark::State& state)
        : m_eWidest(Vorb_ARGB32Rows::GetLevel()),
          m_bSet(Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(state.range(1))))
    {
        if (!m_bSet)
        {
            state.SkipWithError("row level not available on this processor");
        }
    }
    ~LevelFromArgument() { Vorb_ARGB32Rows::SetLevel(m_eWidest); }
    bool Set() const { return m_bSet; }

private:
    Vorb_ARGB32Rows::Level m_eWidest;
    bool m_bSet;
};

void BM_RLE_Into_ARGB32(benchmark::State& state)
{
    Frame f(state.range(0) != 0);
    const LevelFromArgument level(state);
    if (!level.Set())
    {
        return;
    }
    const BesideSeconds seconds = TimeBeside(
        state, [&f] { f.rleDst->Blit(f.image, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
        [&f] { f.plainDst->Blit(f.decoded, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); });
    state.counters["decoded_over_rle"] = seconds.ours > 0 ? seconds.reference / seconds.ours : 0.0;
    state.counters["file_bytes"] = double(f.file.size());
    state.SetLabel(state.range(0) != 0 ? "long runs" : "short runs");
    if (std::memcmp(f.rleDst->GetMemory(), f.plainDst->GetMemory(), size_t(kWidth) * kHeight * 4) != 0)
    {
        state.SkipWithError("the two blits drew different pixels");
    }
}

// The first draw of a freshly attached image, which also makes its index plane where the image has one.
void BM_RLE_FirstDraw(benchmark::State& state)
{
    Frame f(state.range(0) != 0);
    const LevelFromArgument level(state);
    if (!level.Set())
    {
        return;
    }
    const BesideSeconds seconds = TimeBeside(
        state,
        [&f]
        {
            Vorb_BitmapRGB32RLE8* fresh =
                new Vorb_BitmapRGB32RLE8(nullptr, kWidth, kHeight, 1, f.file.data());
            fresh->SetImageSize(f.file.size());
            typedef std::chrono::steady_clock Clock;
            const Clock::time_point start = Clock::now();
            f.rleDst->Blit(fresh, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0);
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            fresh->Release();
            return s;
        },
        [&f] { f.plainDst->Blit(f.decoded, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); });
    state.counters["decoded_over_first_draw"] = seconds.ours > 0 ? seconds.reference / seconds.ours : 0.0;
    state.SetLabel(state.range(0) != 0 ? "long runs" : "short runs");
    if (std::memcmp(f.rleDst->GetMemory(), f.plainDst->GetMemory(), size_t(kWidth) * kHeight * 4) != 0)
    {
        state.SkipWithError("the two blits drew different pixels");
    }
}
} // namespace

BENCHMARK(BM_RLE_Into_ARGB32)->ArgsProduct({{1, 0}, {1, 2}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RLE_FirstDraw)->ArgsProduct({{1, 0}, {1, 2}})->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

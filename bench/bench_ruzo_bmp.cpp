// Decoding a 1920×1080 24-bit BMP into an ARGB32 bitmap through Ruzo::Load_Img beside SDL2 reading the
// same bytes with SDL_LoadBMP_RW and converting the surface to ARGB8888 (both allocate their result per
// decode). Each iteration times both, in alternating order; the reported time is both sides' together, with
// both times in milliseconds and their ratio (Ruzo / SDL2: 1.2 means Ruzo takes 20% longer).

#include "BenchBeside.h"
#include "BenchRuzo.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
typedef std::chrono::steady_clock Clock;

void Put16(Bytes& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(Bytes& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Bottom-up rows of gradients with noise.
Bytes EncodeBmp()
{
    const unsigned stride = (kWidth * 3 + 3) & ~3u;
    Bytes out{'B', 'M'};
    Put32(out, 54 + stride * kHeight);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, kWidth);
    Put32(out, kHeight);
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i)
    {
        Put32(out, 0);
    }
    std::mt19937 random(7);
    for (unsigned y = 0; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < kWidth; ++x)
        {
            for (unsigned c = 0; c < 3; ++c)
            {
                out.push_back(static_cast<unsigned char>((x * (c + 1) + y * (3 - c)) / 8 + random() % 8));
            }
        }
        out.insert(out.end(), stride - kWidth * 3, 0);
    }
    return out;
}

// SDL2's ARGB8888 surface of the file and the seconds it took; a file it refuses ends the program.
SDL_Surface* SdlDecoded(const Bytes& file, double& seconds)
{
    const Clock::time_point t0 = Clock::now();
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    SDL_Surface* converted =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (converted == nullptr)
    {
        std::abort();
    }
    return converted;
}

double SdlSeconds(const Bytes& file)
{
    double seconds = 0.0;
    SDL_Surface* converted = SdlDecoded(file, seconds);
    benchmark::DoNotOptimize(converted->pixels);
    SDL_FreeSurface(converted);
    return seconds;
}

// Whether both sides decode the file to the same pixels.
bool SamePixels(const Bytes& file)
{
    double seconds = 0.0;
    SDL_Surface* converted = SdlDecoded(file, seconds);
    Bytes rows(size_t(kWidth) * kHeight * 4);
    for (unsigned y = 0; y < kHeight; ++y)
    {
        std::memcpy(rows.data() + size_t(y) * kWidth * 4,
                    static_cast<const unsigned char*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(kWidth) * 4);
    }
    SDL_FreeSurface(converted);
    return RuzoDecodesTo(file, rows.data());
}

void BM_Bmp24_1920x1080(benchmark::State& state)
{
    static const Bytes file = EncodeBmp();
    if (!SamePixels(file))
    {
        state.SkipWithError("Ruzo's pixels differ from SDL2's");
        return;
    }
    const BesideSeconds seconds = TimeBeside(
        state, [&] { return RuzoSeconds(file); }, [&] { return SdlSeconds(file); });
    CountDecodeTimes(state, seconds, "sdl_ms");
}
} // namespace

BENCHMARK(BM_Bmp24_1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

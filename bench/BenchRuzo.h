#pragma once

#include "BenchBeside.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// The graphics library and the decoders started once, with a small screen to decode against.
inline Vorb_Screen* DecodingScreen()
{
    static Vorb_Screen* screen = []
    {
        Vorb::Init();
        Ruzo::Init();
        return Vorb::GetInstance()->CreateScreen(0u, VORB_TYPE_ARGB32, 16u, 16u, 1u, 0u);
    }();
    return screen;
}

// Our decoder's ARGB32 bitmap of a file in memory and the seconds it took; a file it refuses ends the
// program, as a benchmark of nothing would mislead.
inline Vorb_Bitmap* RuzoDecoded(const Bytes& file, double& seconds)
{
    typedef std::chrono::steady_clock Clock;
    Zt_MemoryFile input(const_cast<unsigned char*>(file.data()), static_cast<unsigned>(file.size()),
                        Zt_File::cuiModeRead);
    const Clock::time_point t0 = Clock::now();
    Vorb_Bitmap* bitmap = Ruzo::Load_Img(&input, DecodingScreen(), VORB_TYPE_ARGB32, 0, 0, 0);
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (bitmap == nullptr)
    {
        std::abort();
    }
    return bitmap;
}

// Seconds our decoder takes to turn a file in memory into an ARGB32 bitmap (the bitmap's release left out).
inline double RuzoSeconds(const Bytes& file)
{
    double seconds = 0.0;
    Vorb_Bitmap* bitmap = RuzoDecoded(file, seconds);
    benchmark::DoNotOptimize(bitmap->GetMemory());
    bitmap->Release();
    return seconds;
}

// Whether our decoder's pixels are the given ones, rows of 32-bit words at the image's width in the
// bitmap's byte order.
inline bool RuzoDecodesTo(const Bytes& file, const unsigned char* pixels)
{
    double seconds = 0.0;
    Vorb_Bitmap* bitmap = RuzoDecoded(file, seconds);
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->Lock());
    const size_t row = size_t(bitmap->GetWidth()) * 4;
    bool same = memory != nullptr;
    for (unsigned y = 0; same && y < bitmap->GetHeight(); ++y)
    {
        same = std::memcmp(memory + size_t(y) * bitmap->GetPitch(), pixels + y * row, row) == 0;
    }
    bitmap->Unlock(0, 0, 0, 0);
    bitmap->Release();
    return same;
}

// Milliseconds per decode of Ruzo ("ruzo_ms") and of the reference (`referenceName`), and "ratio", Ruzo's
// time over the reference's.
inline void CountDecodeTimes(benchmark::State& state, const BesideSeconds& seconds, const char* referenceName)
{
    CountTimes(state, seconds, 1e3, "ruzo_ms", referenceName);
    state.counters["ratio"] = seconds.ours / seconds.reference;
}

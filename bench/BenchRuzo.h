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

// Seconds our decoder takes to turn a file in memory into an ARGB32 bitmap (the bitmap's release
// left out); a file it refuses ends the program, as a benchmark of nothing would mislead.
inline double RuzoSeconds(const Bytes& file)
{
    typedef std::chrono::steady_clock Clock;
    Zt_MemoryFile input(const_cast<unsigned char*>(file.data()), static_cast<unsigned>(file.size()),
                        Zt_File::cuiModeRead);
    const Clock::time_point t0 = Clock::now();
    Vorb_Bitmap* bitmap = Ruzo::Load_Img(&input, DecodingScreen(), VORB_TYPE_ARGB32, 0, 0, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (bitmap == nullptr)
    {
        std::abort();
    }
    benchmark::DoNotOptimize(bitmap->GetMemory());
    bitmap->Release();
    return seconds;
}

// Milliseconds per decode of Ruzo ("ruzo_ms") and of the reference (`referenceName`), and "ratio", Ruzo's
// time over the reference's.
inline void CountDecodeTimes(benchmark::State& state, const BesideSeconds& seconds, const char* referenceName)
{
    CountTimes(state, seconds, 1e3, "ruzo_ms", referenceName);
    state.counters["ratio"] = seconds.ours / seconds.reference;
}

#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

// Seconds our code and the reference library spent over a benchmark's iterations.
struct BesideSeconds
{
    double ours = 0.0;
    double reference = 0.0;
};

// A step that times itself (to leave its set-up out) returns its seconds; any other is timed here.
template <class Step> double TimeStep(Step& step)
{
    typedef std::chrono::steady_clock Clock;
    if constexpr (std::is_same_v<decltype(step()), double>)
    {
        return step();
    }
    else
    {
        const Clock::time_point start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
}

// Runs our step and the reference once per iteration, alternating which goes first so that neither
// always finds the caches warm from the other; the iteration time reported is ours.
template <class Ours, class Reference>
BesideSeconds TimeBeside(benchmark::State& state, Ours ours, Reference reference)
{
    BesideSeconds total;
    bool oursFirst = true;
    for (auto _ : state)
    {
        double o = 0.0;
        double r = 0.0;
        if (oursFirst)
        {
            o = TimeStep(ours);
            r = TimeStep(reference);
        }
        else
        {
            r = TimeStep(reference);
            o = TimeStep(ours);
        }
        oursFirst = !oursFirst;
        total.ours += o;
        total.reference += r;
        state.SetIterationTime(o);
    }
    return total;
}

// Both sides' rates, in `unitsPerIteration` of work per second under the given counter names, and "ratio",
// above 1 when ours is faster.
inline void CountRates(benchmark::State& state, const BesideSeconds& seconds, double unitsPerIteration,
                       const char* oursName, const char* referenceName)
{
    const double units = unitsPerIteration * double(state.iterations());
    state.counters[oursName] = units / seconds.ours;
    state.counters[referenceName] = units / seconds.reference;
    state.counters["ratio"] = seconds.reference / seconds.ours;
}

// Both sides' times per iteration under the given counter names, in `unitsPerSecond` (1e3 for
// milliseconds, 1e6 for microseconds); each benchmark states its own ratio.
inline void CountTimes(benchmark::State& state, const BesideSeconds& seconds, double unitsPerSecond,
                       const char* oursName, const char* referenceName)
{
    const double iterations = double(state.iterations());
    state.counters[oursName] = seconds.ours * unitsPerSecond / iterations;
    state.counters[referenceName] = seconds.reference * unitsPerSecond / iterations;
}

// A pixel operation beside pixman's at the row level named by range(0), in megapixels per second;
// `reset` prepares the frame once the level is set, and the widest level is restored afterwards.
template <class Reset, class Ours, class Reference>
void PixelsBeside(benchmark::State& state, double pixels, Reset reset, Ours ours, Reference reference)
{
    const Vorb_ARGB32Rows::Level widest = Vorb_ARGB32Rows::GetLevel();
    if (!Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(state.range(0))))
    {
        state.SkipWithError("row level not available on this processor");
        return;
    }
    reset();
    CountRates(state, TimeBeside(state, ours, reference), pixels / 1e6, "vorb_Mpx/s", "pixman_Mpx/s");
    Vorb_ARGB32Rows::SetLevel(widest);
}

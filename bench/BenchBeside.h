#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// Seconds our code, the reference library and (where one is timed beside them) the memory's own copy or
// fill spent over the steps a benchmark timed, and how many steps each side ran (the same number).
struct BesideSeconds
{
    double ours = 0.0;
    double reference = 0.0;
    double memory = 0.0;
    double steps = 0.0;
};

// Where no third step is timed.
struct NoStep
{
    void operator()() const {}
};

// A step that times itself (to leave its set-up out) returns its seconds; any other is timed here.
template <class Step> constexpr bool TimesItself()
{
    return std::is_same_v<decltype(std::declval<Step&>()()), double>;
}

// Seconds of n steps in a row: one pair of clock reads around them all, as a read costs tens of
// nanoseconds, or the sum of what a step that times itself says.
template <class Step> double TimeSteps(Step& step, unsigned n)
{
    typedef std::chrono::steady_clock Clock;
    if constexpr (TimesItself<Step>())
    {
        double seconds = 0.0;
        for (unsigned i = 0; i < n; ++i)
        {
            seconds += step();
        }
        return seconds;
    }
    else
    {
        const Clock::time_point start = Clock::now();
        for (unsigned i = 0; i < n; ++i)
        {
            step();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
}

// How long a batch of steps lasts at least, so that the clock's cost and grain vanish beside it.
const double kBatchSeconds = 200e-6;

// Runs our step and the reference (and a third, the memory's pace, when given) in batches of as many steps
// as last kBatchSeconds, one batch of each per iteration, in turns so that none always finds the caches warm
// from another. One pass of each runs first, untimed, to warm the caches and to size the batch. The
// iteration time reported is all sides' batches together, so that a slow reference does not stretch a case
// beyond its minimum time; the counter "batch" tells how many steps a batch holds.
template <class Ours, class Reference, class Memory = NoStep>
BesideSeconds TimeBeside(benchmark::State& state, Ours ours, Reference reference, Memory memory = NoStep())
{
    constexpr bool withMemory = !std::is_same_v<Memory, NoStep>;
    TimeSteps(ours, 1);
    TimeSteps(reference, 1);
    TimeSteps(memory, 1);
    unsigned batch = 1;
    if constexpr (!TimesItself<Ours>() && !TimesItself<Reference>())
    {
        const double step = std::min(TimeSteps(ours, 1), TimeSteps(reference, 1));
        batch = step <= 0.0 ? 1u << 16 : unsigned(std::clamp(std::ceil(kBatchSeconds / step), 1.0, 65536.0));
    }
    BesideSeconds total;
    const std::function<double(unsigned)> sides[3] = {[&ours](unsigned n) { return TimeSteps(ours, n); },
                                                      [&reference](unsigned n)
                                                      { return TimeSteps(reference, n); },
                                                      [&memory](unsigned n) { return TimeSteps(memory, n); }};
    double* const totals[3] = {&total.ours, &total.reference, &total.memory};
    const unsigned count = withMemory ? 3 : 2;
    unsigned first = 0;
    for (auto _ : state)
    {
        double all = 0.0;
        for (unsigned k = 0; k < count; ++k)
        {
            const unsigned side = (first + k) % count;
            const double seconds = sides[side](batch);
            *totals[side] += seconds;
            all += seconds;
        }
        first = (first + 1) % count;
        state.SetIterationTime(all);
    }
    total.steps = double(batch) * double(state.iterations());
    state.counters["batch"] = batch;
    return total;
}

// Both sides' rates, in `unitsPerStep` of work per second under the given counter names, and "ratio", above
// 1 when ours is faster.
inline void CountRates(benchmark::State& state, const BesideSeconds& seconds, double unitsPerStep,
                       const char* oursName, const char* referenceName)
{
    const double units = unitsPerStep * seconds.steps;
    state.counters[oursName] = units / seconds.ours;
    state.counters[referenceName] = units / seconds.reference;
    state.counters["ratio"] = seconds.reference / seconds.ours;
}

// Both sides' times per step under the given counter names, in `unitsPerSecond` (1e3 for
// milliseconds, 1e6 for microseconds); each benchmark states its own ratio.
inline void CountTimes(benchmark::State& state, const BesideSeconds& seconds, double unitsPerSecond,
                       const char* oursName, const char* referenceName)
{
    state.counters[oursName] = seconds.ours * unitsPerSecond / seconds.steps;
    state.counters[referenceName] = seconds.reference * unitsPerSecond / seconds.steps;
}

// Where the two sides' pixels are not compared.
struct NoComparison
{
    std::string operator()() const { return std::string(); }
};

// A pixel operation beside pixman's at the row level named by range(0), in megapixels per second;
// `reset` prepares the frame once the level is set, and the widest level is restored afterwards. Before
// timing, one step of each side from the reset frame, then `compare`, which tells how their pixels differ
// (empty where they agree) and fails the case otherwise. A third step, the memory's own pace, is timed
// beside them under memoryName.
template <class Reset, class Ours, class Reference, class Compare = NoComparison, class Memory = NoStep>
void PixelsBeside(benchmark::State& state, double pixels, Reset reset, Ours ours, Reference reference,
                  Compare compare = NoComparison(), Memory memory = NoStep(),
                  const char* memoryName = nullptr)
{
    const Vorb_ARGB32Rows::Level widest = Vorb_ARGB32Rows::GetLevel();
    if (!Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(state.range(0))))
    {
        state.SkipWithError("row level not available on this processor");
        return;
    }
    reset();
    ours();
    reference();
    const std::string differing = compare();
    if (!differing.empty())
    {
        Vorb_ARGB32Rows::SetLevel(widest);
        state.SkipWithError(differing.c_str());
        return;
    }
    reset();
    const BesideSeconds seconds = TimeBeside(state, ours, reference, memory);
    CountRates(state, seconds, pixels / 1e6, "vorb_Mpx/s", "pixman_Mpx/s");
    if (memoryName != nullptr)
    {
        state.counters[memoryName] = pixels / 1e6 * seconds.steps / seconds.memory;
        state.counters["of_memory"] = seconds.memory / seconds.ours;
    }
    Vorb_ARGB32Rows::SetLevel(widest);
}

// Walking a list of 100,000 elements: our safe and plain iterators beside std::list.
#include "zt/Zt_TListDoubleLinked.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <list>

namespace
{
constexpr int kElements = 100000;

// Both lists hold 0 to 99999 in the same order, so the walks do the same additions and differ only
// in how they step.
struct Lists
{
    Zt_TListDoubleLinked<int> m_kZt;
    std::list<int> m_kStd;
    Lists()
    {
        for (int i = 0; i < kElements; ++i)
        {
            m_kZt.AddAtEnd(i);
            m_kStd.push_back(i);
        }
    }
};

// Built on the first call and then shared by all the benchmarks here, so a walk must leave the
// lists as it found them.
Lists& GetLists()
{
    static Lists s_kLists;
    return s_kLists;
}

// The walk the framework uses where the body may change the list.
long long SafeWalk(Zt_TListDoubleLinked<int>& kList)
{
    // The sum is 4,999,950,000, more than a 32-bit int can hold.
    long long llSum = 0;
    Zt_TSafeIterator<int> it = kList.GetBeginSafe();
    // A null node alone does not end the walk: while a saved next node remains, the sum is skipped
    // and ++it goes on. Nothing changes the list here, but the checks belong to the cost being
    // measured.
    while (it.GetNode() != nullptr || it.GetSaveNextNode() != nullptr)
    {
        if (it.GetNode() != nullptr)
        {
            llSum += *it;
        }
        ++it;
    }
    return llSum;
}

// Needs one test per step and looks at no saved node, as the body leaves the list alone.
long long PlainWalk(const Zt_TListDoubleLinked<int>& kList)
{
    long long llSum = 0;
    for (Zt_TIterator<int> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        llSum += *it;
    }
    return llSum;
}

long long StdWalk(const std::list<int>& kList)
{
    long long llSum = 0;
    for (int i : kList)
    {
        llSum += i;
    }
    return llSum;
}

// One walk over the shared lists per iteration.
template <class Walk> void TimeWalk(benchmark::State& state, Walk walk)
{
    // Fetched before the loop, so that building the lists on first use is not timed.
    Lists& kLists = GetLists();
    for (auto _ : state)
    {
        // Using the sum keeps the compiler from dropping the walk as dead code.
        benchmark::DoNotOptimize(walk(kLists));
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_ZtSafeWalk(benchmark::State& state)
{
    TimeWalk(state, [](Lists& kLists) { return SafeWalk(kLists.m_kZt); });
}
BENCHMARK(BM_ZtSafeWalk);

void BM_ZtPlainWalk(benchmark::State& state)
{
    TimeWalk(state, [](Lists& kLists) { return PlainWalk(kLists.m_kZt); });
}
BENCHMARK(BM_ZtPlainWalk);

void BM_StdListWalk(benchmark::State& state)
{
    TimeWalk(state, [](Lists& kLists) { return StdWalk(kLists.m_kStd); });
}
BENCHMARK(BM_StdListWalk);

// Both walks in the same iterations, so the ratio sees the same machine state.
void BM_SafeWalkVsStdList(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Lists& kLists = GetLists();
    double dZt = 0.0;
    double dStd = 0.0;
    for (auto _ : state)
    {
        Clock::time_point kT0 = Clock::now();
        benchmark::DoNotOptimize(SafeWalk(kLists.m_kZt));
        // Ends the first span and starts the second, so one clock reading serves both walks.
        Clock::time_point kT1 = Clock::now();
        benchmark::DoNotOptimize(StdWalk(kLists.m_kStd));
        Clock::time_point kT2 = Clock::now();
        dZt += std::chrono::duration<double, std::micro>(kT1 - kT0).count();
        dStd += std::chrono::duration<double, std::micro>(kT2 - kT1).count();
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["zt_safe_us"] = dZt / dIterations;
    state.counters["std_list_us"] = dStd / dIterations;
    // Above 1 the safe walk is the slower one: 300 us against 200 us gives 1.5. A zero reference
    // time gives 0 instead of a division by zero.
    state.counters["ratio_zt_to_std"] = dStd > 0.0 ? dZt / dStd : 0.0;
}
BENCHMARK(BM_SafeWalkVsStdList);
} // namespace

BENCHMARK_MAIN();

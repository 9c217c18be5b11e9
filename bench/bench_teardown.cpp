// Ending the program with one composite of many children under the root: the root's
// destructor deletes the tree with every service a program has (event handler, timer,
// animation handler, graphics wrapper). Reports nanoseconds per child; a linear teardown
// keeps them flat from 1,000 to 100,000 children.
#include "BenchNullWrappers.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
void BM_TeardownOfAWideComposite(benchmark::State& state)
{
    const unsigned int uiChildren = static_cast<unsigned int>(state.range(0));
    double dSeconds = 0.0;
    for (auto _ : state)
    {
        // The root's destructor shuts the services down, the wrapper among them.
        CGUIComponentManager::GetInstance().SetGfxWrap(new NullGfxWrap(1280, 800));
        CGUI* pkRoot = new CGUI(0.0f, 0.0f, 1280.0f, 800.0f, ObjectHandle_t(0));
        CGUICompositeObject* pkComposite =
            new CGUICompositeObject(pkRoot, 0.0f, 0.0f, 1280.0f, 800.0f, ObjectHandle_t(1));
        for (unsigned int i = 0; i < uiChildren; ++i)
        {
            // Spread over the screen, as a generated dialog places them.
            new CGUIObject(pkComposite, static_cast<float>((i * 7) % 1270),
                           static_cast<float>((i * 13) % 790), 10.0f, 10.0f, ObjectHandle_t(i + 2));
        }
        typedef std::chrono::steady_clock Clock;
        const Clock::time_point kStart = Clock::now();
        delete pkRoot;
        const double dIteration = std::chrono::duration<double>(Clock::now() - kStart).count();
        state.SetIterationTime(dIteration);
        dSeconds += dIteration;
    }
    state.counters["ns_per_child"] =
        dSeconds * 1e9 / (static_cast<double>(uiChildren) * static_cast<double>(state.iterations()));
}
} // namespace

BENCHMARK(BM_TeardownOfAWideComposite)
    ->ArgName("children")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

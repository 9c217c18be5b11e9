// Removing a wide tree: one composite of many children spread over the screen, with every service
// a program has (event handler, timer, animation handler, graphics wrapper). Three ways a tree goes:
// the program ends (the root's destructor), a page is left (a load-dialog command deletes it, as a
// page change does) and a composite is emptied (RemoveAllChildren) while the root stays. Reports
// nanoseconds per child; a linear removal keeps them flat from 1,000 to 100,000 children. The first
// iteration of each size is a warm-up and is not counted.
#include "BenchNullWrappers.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
const ObjectHandle_t ePage = ObjectHandle_t(1);

// The root over a fresh wrapper, with a page of the given number of children.
CGUI* MakeTree(unsigned int uiChildren)
{
    // The root's destructor shuts the services down, the wrapper among them.
    CGUIComponentManager::GetInstance().SetGfxWrap(new NullGfxWrap(1280, 800));
    CGUI* pkRoot = new CGUI(0.0f, 0.0f, 1280.0f, 800.0f, ObjectHandle_t(0));
    CGUICompositeObject* pkPage = new CGUICompositeObject(pkRoot, 0.0f, 0.0f, 1280.0f, 800.0f, ePage);
    for (unsigned int i = 0; i < uiChildren; ++i)
    {
        // Tiles of 3 x 3 on a grid of 4 over the screen, as a generated dialog places them: apart, so
        // that no two areas merge, until the grid is full and it starts over.
        const unsigned int uiCell = i % (320 * 200);
        new CGUIObject(pkPage, static_cast<float>(uiCell % 320 * 4), static_cast<float>(uiCell / 320 * 4),
                       3.0f, 3.0f, ObjectHandle_t(i + 2));
    }
    // A shown tree has been drawn once: its geometry is current and nothing is pending.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    pkRoot->UpdateInvalidation();
    rkGfx.ResetInvalidation();
    return pkRoot;
}

// Times kRemove on a fresh tree per iteration; the root is deleted afterwards unless kRemove did.
template <class Remove_t> void TimeRemoval(benchmark::State& state, bool bRemovesRoot, Remove_t kRemove)
{
    const unsigned int uiChildren = static_cast<unsigned int>(state.range(0));
    double dSeconds = 0.0;
    unsigned int uiCounted = 0;
    bool bWarm = false;
    for (auto _ : state)
    {
        CGUI* pkRoot = MakeTree(uiChildren);
        typedef std::chrono::steady_clock Clock;
        const Clock::time_point kStart = Clock::now();
        kRemove(*pkRoot);
        const double dIteration = std::chrono::duration<double>(Clock::now() - kStart).count();
        if (!bRemovesRoot)
        {
            delete pkRoot;
        }
        state.SetIterationTime(dIteration);
        if (bWarm)
        {
            dSeconds += dIteration;
            ++uiCounted;
        }
        bWarm = true;
    }
    state.counters["ns_per_child"] =
        uiCounted == 0 ? 0.0 : dSeconds * 1e9 / (static_cast<double>(uiChildren) * uiCounted);
}

void BM_TeardownOfAWideComposite(benchmark::State& state)
{
    TimeRemoval(state, true, [](CGUI& rkRoot) { delete &rkRoot; });
}

void BM_LeavingAWidePage(benchmark::State& state)
{
    TimeRemoval(state, false,
                [](CGUI&)
                {
                    // No dialog to load: the command only deletes the page it leaves.
                    CGUILoadDialogCmd kLeave(Zt_String(), ObjectHandle_t(0), ePage);
                    kLeave.Do();
                });
}

void BM_RemovingAllChildrenOfAWideComposite(benchmark::State& state)
{
    TimeRemoval(
        state, false,
        [](CGUI& rkRoot)
        { static_cast<CGUICompositeObject*>(rkRoot.GetObjectByID(ePage, false))->RemoveAllChildren(); });
}
} // namespace

#define TEARDOWN_SIZES(name)                                                                                 \
    BENCHMARK(name)                                                                                          \
        ->ArgName("children")                                                                                \
        ->Arg(1000)                                                                                          \
        ->Arg(10000)                                                                                         \
        ->Arg(30000)                                                                                         \
        ->Arg(100000)                                                                                        \
        ->UseManualTime()                                                                                    \
        ->Iterations(4)                                                                                      \
        ->Unit(benchmark::kMillisecond)

TEARDOWN_SIZES(BM_TeardownOfAWideComposite);
TEARDOWN_SIZES(BM_LeavingAWidePage);
TEARDOWN_SIZES(BM_RemovingAllChildrenOfAWideComposite);

BENCHMARK_MAIN();

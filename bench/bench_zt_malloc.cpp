// Small-block allocation through Zt_Malloc/Zt_Free against plain malloc/free,
// measured in the same run; prints the time ratio per thread count, taken from
// the fastest repetition of each. Unless given otherwise it runs 10 repetitions,
// interleaved at random, so that a busy machine still gives a stable figure.
#include "zt/Zt_Memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int cBatch = 64;

size_t SizeOf(int i)
{
    return static_cast<size_t>(16 + (i * 24) % 113);
}

// Per iteration, a batch of blocks of mixed sizes allocated and freed again.
template <class Allocate, class Release>
void AllocateAndFree(benchmark::State& state, Allocate allocate, Release release)
{
    void* blocks[cBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < cBatch; ++i)
        {
            blocks[i] = allocate(SizeOf(i));
            benchmark::DoNotOptimize(blocks[i]);
        }
        benchmark::ClobberMemory();
        for (int i = 0; i < cBatch; ++i)
        {
            release(blocks[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * cBatch);
}

void BM_PlainMalloc(benchmark::State& state)
{
    AllocateAndFree(
        state, [](size_t size) { return malloc(size); }, [](void* block) { free(block); });
}

// For comparison: what asking the C allocator for each block's size on both
// ends costs, which the size header in front of each block avoids.
void BM_MallocWithUsableSize(benchmark::State& state)
{
    void* blocks[cBatch];
    size_t volatile sink = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < cBatch; ++i)
        {
            blocks[i] = malloc(SizeOf(i));
            sink = sink + malloc_usable_size(blocks[i]);
        }
        benchmark::ClobberMemory();
        for (int i = 0; i < cBatch; ++i)
        {
            sink = sink - malloc_usable_size(blocks[i]);
            free(blocks[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * cBatch);
}

void BM_ZtMalloc(benchmark::State& state)
{
    AllocateAndFree(
        state, [](size_t size) { return Zt_Malloc(size); }, [](void* block) { Zt_Free(block); });
}

BENCHMARK(BM_PlainMalloc)->Threads(1)->Threads(4);
BENCHMARK(BM_MallocWithUsableSize)->Threads(1)->Threads(4);
BENCHMARK(BM_ZtMalloc)->Threads(1)->Threads(4);

// Keeps the time per iteration of each run so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                // The fastest repetition is the one least disturbed by other load.
                double const time = run.GetAdjustedRealTime();
                auto known = m_kTimes.find(run.benchmark_name());
                if (known == m_kTimes.end() || time < known->second)
                {
                    m_kTimes[run.benchmark_name()] = time;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        for (char const* suffix : {"/threads:1", "/threads:4"})
        {
            auto plain = m_kTimes.find(std::string("BM_PlainMalloc") + suffix);
            auto floor = m_kTimes.find(std::string("BM_MallocWithUsableSize") + suffix);
            auto counted = m_kTimes.find(std::string("BM_ZtMalloc") + suffix);
            if (plain == m_kTimes.end() || floor == m_kTimes.end() || counted == m_kTimes.end())
            {
                continue;
            }
            printf("%s: Zt_Malloc/Zt_Free %.2fx of malloc/free (malloc/free asking the usable size: %.2fx)\n",
                   suffix + 1, counted->second / plain->second, floor->second / plain->second);
        }
    }

private:
    std::map<std::string, double> m_kTimes;
};
} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> kArguments(argv, argv + argc);
    const auto Given = [&kArguments](const char* pcFlag)
    {
        for (char* pcArgument : kArguments)
        {
            if (std::strncmp(pcArgument, pcFlag, std::strlen(pcFlag)) == 0)
            {
                return true;
            }
        }
        return false;
    };
    static char acRepetitions[] = "--benchmark_repetitions=10";
    static char acInterleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!Given("--benchmark_repetitions"))
    {
        kArguments.push_back(acRepetitions);
    }
    if (!Given("--benchmark_enable_random_interleaving"))
    {
        kArguments.push_back(acInterleaving);
    }
    argc = static_cast<int>(kArguments.size());
    kArguments.push_back(nullptr);
    argv = kArguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

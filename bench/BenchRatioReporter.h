/*
 * Extends Google Benchmark's console report with a closing table of time ratios. Times are
 * gathered by run name as runs are reported and paired only once all have finished, so the order
 * in which a pair runs does not matter. Pairs are found by name alone: the two names may differ in
 * nothing but the swapped text, and both runs need the same time unit. A ratio is our time over
 * the reference's, below 1 when ours is faster.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// After the runs, sets each of our figures (run names holding `ours`) beside the run whose name holds
// `reference` in its place. With repetitions the median stands for a benchmark, else its single run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(const std::string& ours, const std::string& reference, const std::string& title)
        : m_kOurs(ours), m_kReference(reference), m_kTitle(title)
    {
    }

    void ReportRuns(const std::vector<Run>& kRuns) override
    {
        ConsoleReporter::ReportRuns(kRuns);
        for (const Run& kRun : kRuns)
        {
            if (kRun.error_occurred)
            {
                continue;
            }
            const std::string kName = kRun.run_name.str();
            // An aggregate's run_name carries no "_median" suffix, so the median gets the same key
            // as the repetitions it sums up.
            if (kRun.run_type == Run::RT_Aggregate && kRun.aggregate_name == "median")
            {
                m_kMedians[kName] = kRun.GetAdjustedRealTime();
            }
            else if (kRun.run_type == Run::RT_Iteration)
            {
                m_kTimes[kName] = kRun.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Repetitions share one key, under which m_kTimes keeps just the last; the median replaces
        // it here.
        for (const auto& kEntry : m_kMedians)
        {
            m_kTimes[kEntry.first] = kEntry.second;
        }
        std::printf("\n%s:\n", m_kTitle.c_str());
        for (const auto& kEntry : m_kTimes)
        {
            const std::string& kName = kEntry.first;
            const size_t uiPos = kName.find(m_kOurs);
            if (uiPos == std::string::npos)
            {
                continue;
            }
            std::string kOther = kName;
            kOther.replace(uiPos, m_kOurs.size(), m_kReference);
            const auto kIt = m_kTimes.find(kOther);
            // Times of 5 and 10 print 0.50; a run without a counterpart, or with a zero reference
            // time, gets no row.
            if (kIt != m_kTimes.end() && kIt->second > 0)
            {
                std::printf("  %-36s %8.2f\n", kName.c_str(), kEntry.second / kIt->second);
            }
        }
    }

private:
    std::string m_kOurs;
    std::string m_kReference;
    std::string m_kTitle;
    std::map<std::string, double> m_kTimes;
    std::map<std::string, double> m_kMedians;
};

// The main of a benchmark program whose figures are set beside a reference's.
inline int RunWithRatios(int argc, char** argv, const char* ours, const char* reference, const char* title)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter kReporter(ours, reference, title);
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    benchmark::Shutdown();
    return 0;
}

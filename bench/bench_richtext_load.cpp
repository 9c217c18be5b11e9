// A dialog of one text field whose rich text holds N runs of "<b>wo</b> " (250,000 to 2,000,000), from
// the file to the first frame: the dialog read from memory (the text parsed), then laid out and printed
// once over null wrappers (characters 7 x 12). The field is a page of 800 x 600, which shows a few hundred
// runs (BM_RichTextFirstFrame), or as high as the whole text (BM_RichTextWholeText: every run laid out).
// Counters: seconds of processor time per load ("s"), microseconds and bytes per run, and the peak memory
// of a load above what the process held before it ("peak_MB", the resident set's high-water mark, the
// file's bytes not counted). Time and memory in linear measure keep the per-run figures flat as N grows.

#include "../tests/support/FactoryTestSupport.h"
#include "BenchCpuClock.h"
#include "BenchNullWrappers.h"

#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIRichText.h"
#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace
{
const float cfPageWidth = 800.0f;
const float cfPageHeight = 600.0f;

// The resident set now, or its high-water mark, in bytes, from /proc/self/status.
double StatusBytes(const char* pcField)
{
    std::ifstream kStatus("/proc/self/status");
    std::string kLine;
    const std::string kField = std::string(pcField) + ":";
    while (std::getline(kStatus, kLine))
    {
        if (kLine.compare(0, kField.size(), kField) == 0)
        {
            return std::stod(kLine.substr(kField.size())) * 1024.0;
        }
    }
    return 0.0;
}

// The high-water mark starts again from the resident set as it is now, freed memory given back first.
double ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS");
}

// The dialog file: the field's rich text written by the project's writer around a mark, which then
// becomes the runs (escaped as the writer escapes markup).
const std::string& DialogFile(unsigned int uiRuns, float fHeight)
{
    static std::map<std::pair<unsigned int, float>, std::string> s_kFiles;
    std::string& rkFile = s_kFiles[{uiRuns, fHeight}];
    if (!rkFile.empty())
    {
        return rkFile;
    }
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, cfPageWidth, fHeight, Zt_String(), false, 0,
                             ObjectHandle_t(2));
    auto* pkText = new CGUIRichText(&kField, Zt_String("RUNS"), 0.0f, 0.0f, false);
    pkText->SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(-2), FontResource_t(-1));
    pkText->SetTextWidth(cfPageWidth);
    pkText->SetTextHeight(fHeight);
    kField.SetText(pkText);
    const std::string kWritten = facttest::WriteDialogXML(kField);
    const std::string kMark = "<Text>RUNS</Text>";
    const size_t uiAt = kWritten.find(kMark);
    if (uiAt == std::string::npos)
    {
        return rkFile;
    }
    const std::string kRun = "&lt;b&gt;wo&lt;/b&gt; ";
    rkFile.reserve(kWritten.size() + kRun.size() * uiRuns);
    rkFile = kWritten.substr(0, uiAt) + "<Text>";
    for (unsigned int i = 0; i < uiRuns; ++i)
    {
        rkFile += kRun;
    }
    rkFile += "</Text>" + kWritten.substr(uiAt + kMark.size());
    return rkFile;
}

void FirstFrame(benchmark::State& state, float fHeight)
{
    WrappersScope kScope;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.SetGfxWrap(
        new NullGfxWrap(static_cast<unsigned int>(cfPageWidth), static_cast<unsigned int>(cfPageHeight)));
    auto* pkFonts = new NullFntWrap(7.0f, 12.0f);
    pkFonts->SetNOFFonts(4);
    rkRegistry.SetFntWrap(pkFonts);
    const unsigned int uiRuns = static_cast<unsigned int>(state.range(0));
    const std::string& kFile = DialogFile(uiRuns, fHeight);
    if (kFile.empty())
    {
        state.SkipWithError("the writer wrote no text element");
        return;
    }
    double dSeconds = 0.0;
    double dPeak = 0.0;
    for (auto _ : state)
    {
        const double dBefore = ResetPeak();
        const double dStart = ThreadSeconds();
        std::unique_ptr<CGUIObject> pkDialog = facttest::LoadDialog(kFile, false);
        auto* pkField = dynamic_cast<CGUIBaseTextField*>(pkDialog.get());
        auto* pkText = pkField != nullptr ? dynamic_cast<CGUIRichText*>(pkField->GetText()) : nullptr;
        if (pkText == nullptr)
        {
            state.SkipWithError("the dialog was not read");
            return;
        }
        pkText->PrintText();
        const double dIteration = ThreadSeconds() - dStart;
        const double dGrown = StatusBytes("VmHWM") - dBefore;
        dPeak = dGrown > dPeak ? dGrown : dPeak;
        state.SetIterationTime(dIteration);
        dSeconds += dIteration;
        state.counters["fragments"] = static_cast<double>(pkText->GetParsedFragments().GetQuantity());
        state.counters["laid_out"] = static_cast<double>(pkText->GetLayoutFragments().GetQuantity());
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["s"] = dSeconds / dIterations;
    state.counters["us_per_run"] = dSeconds * 1e6 / (dIterations * uiRuns);
    state.counters["peak_MB"] = dPeak / 1e6;
    state.counters["bytes_per_run"] = dPeak / uiRuns;
}

void BM_RichTextFirstFrame(benchmark::State& state)
{
    FirstFrame(state, cfPageHeight);
}

void BM_RichTextWholeText(benchmark::State& state)
{
    // Twelve pixels a line of 38 runs, and room to spare.
    FirstFrame(state, static_cast<float>(state.range(0)) * 0.5f + cfPageHeight);
}
} // namespace

namespace
{
// 250,000 to 2,000,000 runs, timed by hand from the file to the first frame.
void RunCounts(benchmark::internal::Benchmark* pkBenchmark)
{
    pkBenchmark->ArgName("runs")->UseManualTime()->Unit(benchmark::kMillisecond);
    for (const int iRuns : {250000, 500000, 1000000, 2000000})
    {
        pkBenchmark->Arg(iRuns);
    }
}
} // namespace

BENCHMARK(BM_RichTextFirstFrame)->Apply(RunCounts);
BENCHMARK(BM_RichTextWholeText)->Apply(RunCounts);

BENCHMARK_MAIN();

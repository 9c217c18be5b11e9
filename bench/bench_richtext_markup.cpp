// Parsing rich-text markup as it grows: N runs of "<b>wo</b> " (1,000 to 1,000,000), and a word
// inside N nested bold tags (1,000 to 200,000), each set as the text of a rich text with fonts,
// over null wrappers (characters 7 x 12). Parsing is linear when the time per run or per level
// ("us_per_run") stays flat as N grows; each size runs warm, after a first untimed pass.

#include "BenchNullWrappers.h"

#include "controls/text/CGUIRichText.h"
#include "core/CGUIObject.h"
#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace
{
const std::string& Runs(unsigned int uiRuns)
{
    static std::map<unsigned int, std::string> s_kTexts;
    std::string& rkText = s_kTexts[uiRuns];
    if (rkText.empty())
    {
        for (unsigned int i = 0; i < uiRuns; ++i)
        {
            rkText += "<b>wo</b> ";
        }
    }
    return rkText;
}

const std::string& Nested(unsigned int uiDepth)
{
    static std::map<unsigned int, std::string> s_kTexts;
    std::string& rkText = s_kTexts[uiDepth];
    if (rkText.empty())
    {
        for (unsigned int i = 0; i < uiDepth; ++i)
        {
            rkText += "<b>";
        }
        rkText += "wo";
        for (unsigned int i = 0; i < uiDepth; ++i)
        {
            rkText += "</b>";
        }
    }
    return rkText;
}

void Parse(benchmark::State& state, const std::string& kMarkup)
{
    WrappersScope kScope;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.SetGfxWrap(new NullGfxWrap(800, 600));
    rkRegistry.SetFntWrap(new NullFntWrap(7.0f, 12.0f));
    const unsigned int uiCount = static_cast<unsigned int>(state.range(0));
    const Zt_String kText(kMarkup.c_str(), 0, Zt_String::eUTF8);
    CGUIObject kOwner(nullptr, 0.0f, 0.0f, 300.0f, 200.0f, static_cast<ObjectHandle_t>(1));
    {
        CGUIRichText kRich(&kOwner, Zt_String(), 0.0f, 0.0f, false);
        kRich.SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(-2), FontResource_t(-1));
        for (auto _ : state)
        {
            kRich.SetTextString(kText);
            benchmark::DoNotOptimize(kRich.GetParsedFragments().GetQuantity());
        }
        state.counters["fragments"] = static_cast<double>(kRich.GetParsedFragments().GetQuantity());
    }
    state.counters["us_per_run"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * uiCount * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(uiCount);
}

void BM_RichTextParsesRuns(benchmark::State& state)
{
    Parse(state, Runs(static_cast<unsigned int>(state.range(0))));
}

void BM_RichTextParsesNestedTags(benchmark::State& state)
{
    Parse(state, Nested(static_cast<unsigned int>(state.range(0))));
}
} // namespace

BENCHMARK(BM_RichTextParsesRuns)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_RichTextParsesNestedTags)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);

BENCHMARK_MAIN();

// One frame of a plot of ten sources: buffers of 10,000 samples beside buffers just the
// window's size, so that the ratio shows what the unseen history costs a frame (goal: at
// most 1.2). Also a frame of a graph of ten functions evaluated at every pixel column.

#include "BenchBeside.h"
#include "BenchNullWrappers.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CFntWrap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Adds up what it is asked to draw, so that no drawing call can be left out.
class SumGfxWrap : public NullGfxWrap
{
public:
    SumGfxWrap() : NullGfxWrap(1024, 768) {}
    void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        m_dSum += fX1 + fY1 + fX2 + fY2;
    }
    double m_dSum = 0.0;
};

// The wrappers of one benchmark, removed again at its end; texts are 6 px per character and 10 px high.
class Wrappers : public WrappersScope
{
public:
    Wrappers() : m_pkGfx(new SumGfxWrap())
    {
        CGUIComponentManager::GetInstance().SetFntWrap(new NullFntWrap(6.0f, 10.0f));
    }
    SumGfxWrap* m_pkGfx;
};

// 800 x 300 with a pixel per sample: a window of 750 samples.
std::unique_ptr<CGUIPlot> FilledPlot(unsigned int uiBufferSize)
{
    std::unique_ptr<CGUIPlot> pkPlot(new CGUIPlot(nullptr, 0.0f, 0.0f, 800.0f, 300.0f, ObjectHandle_t(1)));
    pkPlot->SetRefresh(false, 100);
    pkPlot->SetNumberOfDataSources(10);
    pkPlot->SetBufferSize(uiBufferSize);
    pkPlot->SetScaling(1.0f, 0.01f);
    for (unsigned int i = 0; i < 10; ++i)
    {
        pkPlot->SetLineColor(i, 0xFF000000u + i * 0x151515u);
    }
    for (unsigned int uiSample = 0; uiSample < 2 * uiBufferSize + 3; ++uiSample)
    {
        for (unsigned int i = 0; i < 10; ++i)
        {
            pkPlot->AddData(i, std::sin(0.01f * static_cast<float>(uiSample * (i + 1))));
        }
        pkPlot->Refresh();
    }
    return pkPlot;
}

void BM_PlotFrame(benchmark::State& state)
{
    Wrappers kWrappers;
    std::unique_ptr<CGUIPlot> pkLong = FilledPlot(10000);
    std::unique_ptr<CGUIPlot> pkShort = FilledPlot(750);
    if (pkLong->GetWindow() != 750 || pkShort->GetWindow() != 750)
    {
        state.SkipWithError("the windows differ");
        return;
    }
    const BesideSeconds kSeconds = TimeBeside(
        state, [&] { pkLong->DoDraw(); }, [&] { pkShort->DoDraw(); });
    benchmark::DoNotOptimize(kWrappers.m_pkGfx->m_dSum);
    state.counters["time_ratio"] = kSeconds.ours / kSeconds.reference;
    state.counters["frames/s"] = kSeconds.steps / kSeconds.ours;
}

class Wave : public CGUIGraphFunction
{
public:
    explicit Wave(float fFrequency) : m_fFrequency(fFrequency) {}
    float Evaluate(const float& fX) override { return std::sin(m_fFrequency * fX); }

private:
    float m_fFrequency;
};

void BM_GraphFrame(benchmark::State& state)
{
    Wrappers kWrappers;
    CGUIGraph kGraph(nullptr, 0.0f, 0.0f, 800.0f, 400.0f, ObjectHandle_t(1));
    kGraph.SetValueSpacing(1);
    kGraph.SetScaling(0.02f, 0.01f);
    std::vector<std::unique_ptr<Wave>> kWaves;
    for (unsigned int i = 0; i < 10; ++i)
    {
        kWaves.emplace_back(new Wave(static_cast<float>(i + 1)));
        kGraph.SetFunction(i, kWaves.back().get());
        kGraph.SetLineColor(i, 0xFF000000u + i * 0x151515u);
    }
    for (auto _ : state)
    {
        kGraph.DoDraw();
    }
    benchmark::DoNotOptimize(kWrappers.m_pkGfx->m_dSum);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BM_PlotFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

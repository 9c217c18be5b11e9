// A chart drawing a 100-position window of a 10,000-point series, beside the same chart holding
// only the positions that window visits, in the same run. Each iteration draws one frame of each,
// in alternating order, on a graphics wrapper that draws nothing, so that the chart's own work is
// timed; the lines both draw are compared once first. Reported: frame time of both and "ratio", the long
// series' time over the short one's (goal: at most 1.2). Apart from that: AddData plus a redraw, whose
// data-area scan is linear in the series' length.

#include "BenchBeside.h"
#include "BenchNullWrappers.h"
#include "controls/display/CGUIChart.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CFntWrap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Draws nothing, but keeps the lines of the drawing while asked to, but for vertical ones: the marks and grid
// of the x axis stand at whole positions of the series, which the two charts number apart.
class LineKeeper : public NullGfxWrap
{
public:
    LineKeeper() : NullGfxWrap(800, 600) {}
    void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        if (m_bKeeping && fX1 != fX2)
        {
            m_kLines.insert(m_kLines.end(), {fX1, fY1, fX2, fY2});
        }
    }
    bool m_bKeeping = false;
    std::vector<float> m_kLines;
};

LineKeeper* Keeper()
{
    static LineKeeper* keeper = new LineKeeper();
    return keeper;
}

// The lines of one drawing of the chart.
std::vector<float> Lines(CGUIChart& chart)
{
    LineKeeper* keeper = Keeper();
    keeper->m_kLines.clear();
    keeper->m_bKeeping = true;
    chart.DoDraw();
    keeper->m_bKeeping = false;
    return keeper->m_kLines;
}

void SetUpWrappers()
{
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (!registry.HasGfxWrap())
    {
        registry.SetGfxWrap(Keeper());
        // Every character 7 by 12 pixels.
        registry.SetFntWrap(new NullFntWrap(7.0f, 12.0f));
    }
    CGfxWrap& gfx = registry.GetGfxWrap();
    gfx.SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
    gfx.SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
}

// A chart of count samples of one sine wave, from sample `from` of the wave on, showing position first.
std::unique_ptr<CGUIChart> MakeChart(unsigned int count, int first, unsigned int from = 0)
{
    std::unique_ptr<CGUIChart> chart(new CGUIChart(nullptr, 0.0f, 0.0f, 640.0f, 400.0f, ObjectHandle_t(1)));
    chart->SetDataRepresentation(1);
    chart->SetRangeY(-10.0f, 110.0f);
    for (unsigned int i = 0; i < count; ++i)
    {
        chart->AddData(50.0f + 45.0f * std::sin(0.05f * static_cast<float>(from + i)), 0);
    }
    chart->JumpToDataPoint(first);
    // The first drawing computes the data area; later ones only draw.
    chart->DoDraw();
    return chart;
}

void BM_ChartWindowOfLongSeries(benchmark::State& state)
{
    SetUpWrappers();
    // The long chart visits positions 4999 to 5102 and draws from 4998 on, as the segment into its first
    // position starts one before; the short one holds just those samples.
    std::unique_ptr<CGUIChart> longChart = MakeChart(10000, 5000);
    std::unique_ptr<CGUIChart> shortChart = MakeChart(105, 2, 4998);
    const std::vector<float> longLines = Lines(*longChart);
    if (longLines.empty() || longLines != Lines(*shortChart))
    {
        state.SkipWithError("the two charts drew different lines, or none");
        return;
    }
    const BesideSeconds seconds = TimeBeside(
        state, [&] { longChart->DoDraw(); }, [&] { shortChart->DoDraw(); });
    CountTimes(state, seconds, 1e6, "long_us", "visible_only_us");
    state.counters["ratio"] = seconds.ours / seconds.reference;
}
BENCHMARK(BM_ChartWindowOfLongSeries)->UseManualTime()->MinTime(0.5);

// The series is built anew, untimed, whenever AddData has grown it by 1 %, so that each case keeps its size.
void BM_ChartAddDataAndRedraw(benchmark::State& state)
{
    SetUpWrappers();
    const unsigned int size = static_cast<unsigned int>(state.range(0));
    std::unique_ptr<CGUIChart> chart = MakeChart(size, 0);
    float value = 0.0f;
    unsigned int largest = 0;
    auto step = [&]
    {
        chart->AddData(value, 0);
        chart->JumpToTheEnd();
        chart->DoDraw();
    };
    for (auto _ : state)
    {
        if (chart->GetSeries(0)->GetQuantity() >= size + size / 100)
        {
            chart = MakeChart(size, 0);
        }
        const double seconds = TimeSteps(step, 1);
        value = value > 99.0f ? 0.0f : value + 1.0f;
        largest = std::max(largest, chart->GetSeries(0)->GetQuantity());
        state.SetIterationTime(seconds);
    }
    state.counters["largest_series"] = double(largest);
}
BENCHMARK(BM_ChartAddDataAndRedraw)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();
} // namespace

BENCHMARK_MAIN();

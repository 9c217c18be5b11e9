// A touch scroll view holding 10,000 rows, gliding: one timer tick of the glide and the redraw
// of the view through the graphics wrapper on our graphics library, beside the same view holding
// only 12 rows (the 5 in view and as many again, so that it has room to glide). Each iteration
// runs one tick and one redraw of each, in alternating order. Reported: tick time of both and
// "ratio", the long view's time over the short one's (goal: at most 1.2).

#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/images/CGUIGeometryObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
const unsigned kWidth = 480;
const unsigned kHeight = 320;

// A view of 200 x 100 with rows 180 x 20, gliding down at a constant 7.5 px per tick and
// reflected at full speed at both ends.
std::unique_ptr<CGUITouchScrollView> GlidingView(unsigned int rows)
{
    std::unique_ptr<CGUITouchScrollView> view(
        new CGUITouchScrollView(nullptr, 10.0f, 10.0f, 200.0f, 100.0f, ObjectHandle_t(1)));
    for (unsigned int i = 0; i < rows; ++i)
    {
        new CGUIGeometryObject(view.get(), 0.0f, 20.0f * static_cast<float>(i), 180.0f, 18.0f,
                               0xFF000000u | (i * 2654435761u >> 8), CGUIGeometryObject::SHAPE_RECTANGLE,
                               1.0f, true, ObjectHandle_t(0));
    }
    view->SetTargetDirection(2);
    view->SetKineticScrollingVertical(true);
    view->SetBounceBackFactor(1.0f);
    view->SetEasingType(CGUIEasing::EASING_NONE);
    view->SetEasingDuration(1e9f);
    CGUITimer& timer = CGUIComponentManager::GetInstance().GetTimer();
    view->DoButtonDown(50.0f, 50.0f);
    timer.NextTick();
    view->DoDrag(0.0f, -30.0f, 50.0f, 50.0f);
    view->DoDragEnd(50.0f, 50.0f);
    return view;
}

void TickAndRedraw(CGUITouchScrollView& view, CGfxWrap& gfx)
{
    view.DoAnimate(1.0f);
    RedrawOwnArea(view, gfx);
}

void BM_TouchScrollGlideTick(benchmark::State& state)
{
    // The wrapper outlives this call: the benchmark library calls it more than once.
    static std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF202020u);
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (!registry.HasGfxWrap() && !WrapFrameBuffer(frame, kWidth, kHeight))
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    CGfxWrap& gfx = registry.GetGfxWrap();
    CGUITimer& timer = registry.GetTimer();
    timer.SetStepMode(true);
    timer.SetStepDuration(25);
    std::unique_ptr<CGUITouchScrollView> longView = GlidingView(10000);
    std::unique_ptr<CGUITouchScrollView> shortView = GlidingView(12);
    const BesideSeconds seconds = TimeBeside(
        state,
        [&]
        {
            timer.NextTick();
            TickAndRedraw(*longView, gfx);
        },
        [&] { TickAndRedraw(*shortView, gfx); });
    CountTimes(state, seconds, 1e6, "rows_10000_us", "rows_in_view_us");
    state.counters["ratio"] = seconds.ours / seconds.reference;
    // Guards against timing a glide that stands still.
    state.counters["long_value"] =
        double(longView->GetVerticalScrollBar()->GetSlider()->GetRange().GetValue());
    state.counters["short_value"] =
        double(shortView->GetVerticalScrollBar()->GetSlider()->GetRange().GetValue());
}
BENCHMARK(BM_TouchScrollGlideTick)->UseManualTime()->MinTime(0.5);
} // namespace

BENCHMARK_MAIN();

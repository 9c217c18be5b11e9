// A list box of 10,000 rows in DejaVuSans through the FreeType wrapper, on our graphics library:
// one wheel step and the redraw of the list, beside the same list holding only 12 rows (the 5 in
// view and as many again, so that the wheel has room). Each iteration steps and redraws both, in
// alternating order; both lists stand in their middle and the steps go down and up in turn, and the rows in
// view carry the same labels in both, so that both draw the same pixels (checked). Reported: the time of both
// and "ratio", the long list's time over the short one's (goal: at most 1.2): Tamsel against itself. A second
// benchmark fills 10,000 rows without arranging and arranges once at the end.

#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/freetype/CFntWrapFreeType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned kWidth = 480;
const unsigned kHeight = 320;

std::vector<uint32_t>& Frame()
{
    static std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF202020u);
    return frame;
}

// The frame buffer, both wrappers and DejaVuSans as the default font; false when any is missing.
bool Ready()
{
    std::vector<uint32_t>& frame = Frame();
    static bool ready = false;
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (registry.HasGfxWrap())
    {
        return ready;
    }
    if (!WrapFrameBuffer(frame, kWidth, kHeight, CGUICommonEnums::IMAGETYPE_ARGB32) ||
        !CFntWrapFreeType::CreateInstance(0x100000, 10, 10))
    {
        return false;
    }
    const FontResource_t font = registry.GetResourceManager().RegisterDynamicFont(
        Zt_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 14, CFntWrap::FONT_NORMAL, false);
    // Held for the whole run: a dynamic font is dropped when the last text releases it, and the
    // rows drawn later would then find no font and print nothing.
    registry.GetResourceManager().RequestFontResource(font);
    registry.GetProperties().SetGlobalIntegerProperty(GlobalProperty_t(-8), static_cast<int>(font));
    registry.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-16), 0xFF000000u);
    ready = true;
    return ready;
}

// A 200 x 100 list of rows 200 x 20 labelled from "Row <firstLabel>" on, filled without arranging and
// arranged once.
std::unique_ptr<CGUIListBox> FilledList(unsigned int rows, unsigned int firstLabel = 0)
{
    std::unique_ptr<CGUIListBox> list(new CGUIListBox(nullptr, 10.0f, 10.0f, 200.0f, 100.0f,
                                                      CGUIListBox::MODE_ROWS, false, ObjectHandle_t(1)));
    for (unsigned int i = 0; i < rows; ++i)
    {
        list->AddItem(new CGUIListItem(nullptr, 0.0f, 0.0f, 200.0f, 20.0f,
                                       Zt_String(("Row " + std::to_string(firstLabel + i)).c_str()), false,
                                       0.0f, 0.0f, ImageResource_t(0), ObjectHandle_t(0)),
                      false);
    }
    list->AdjustArrangement();
    return list;
}

void StepAndRedraw(CGUIListBox& list, CGfxWrap& gfx, float delta)
{
    list.DoScroll(50.0f, 50.0f, delta, false);
    RedrawOwnArea(list, gfx);
}

// Stands the list in its middle and draws it; the scroll value it stands at.
int ToMiddle(CGUIListBox& list, CGfxWrap& gfx)
{
    CGUIScrollBar* bar = list.GetVerticalScrollBar();
    bar->SetValue(CGUIValue(bar->GetRange().GetMaxValue() / 2));
    RedrawOwnArea(list, gfx);
    return bar->GetRange().GetValue();
}

// The list drawn whole over a cleared frame: the pixels of its rows, left of where a scroll bar may stand
// (its slider's size and place tell the lists apart).
std::vector<uint32_t> RowPixels(CGUIListBox& list, CGfxWrap& gfx)
{
    std::fill(Frame().begin(), Frame().end(), 0xFF202020u);
    RedrawOwnArea(list, gfx);
    std::vector<uint32_t> pixels;
    for (unsigned y = 10; y < 110; ++y)
    {
        pixels.insert(pixels.end(), Frame().begin() + y * kWidth + 10, Frame().begin() + y * kWidth + 160);
    }
    return pixels;
}

void BM_ListBoxWheelStep(benchmark::State& state)
{
    if (!Ready())
    {
        state.SkipWithError("no graphics or font wrapper, or DejaVuSans missing");
        return;
    }
    CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Both lists stand in their middle, so that each step moves rows and leaves neither end; the short
    // list's labels start where the long list's rows in view do.
    std::unique_ptr<CGUIListBox> longList = FilledList(10000);
    const int longStart = ToMiddle(*longList, gfx);
    const int shortStart = ToMiddle(*FilledList(12), gfx);
    std::unique_ptr<CGUIListBox> shortList = FilledList(12, unsigned((longStart - shortStart) / 20));
    ToMiddle(*shortList, gfx);
    float longDelta = 20.0f;
    float shortDelta = 20.0f;
    const BesideSeconds seconds = TimeBeside(
        state,
        [&]
        {
            StepAndRedraw(*longList, gfx, longDelta);
            longDelta = -longDelta;
        },
        [&]
        {
            StepAndRedraw(*shortList, gfx, shortDelta);
            shortDelta = -shortDelta;
        });
    CountTimes(state, seconds, 1e6, "rows_10000_us", "rows_in_view_us");
    state.counters["ratio"] = seconds.ours / seconds.reference;
    // Guards against timing a list that does not scroll, or scrolls at its top.
    state.counters["long_range"] =
        double(longList->GetVerticalScrollBar()->GetSlider()->GetRange().GetMaxValue());
    state.counters["long_start"] = double(longStart);
    if (longStart <= 0 || shortList->GetVerticalScrollBar()->GetRange().GetValue() <= 0)
    {
        state.SkipWithError("a list did not move away from its top");
        return;
    }
    // Both took as many steps: they show the same rows.
    const std::vector<uint32_t> longPixels = RowPixels(*longList, gfx);
    const std::vector<uint32_t> shortPixels = RowPixels(*shortList, gfx);
    if (longPixels != shortPixels ||
        std::count(longPixels.begin(), longPixels.end(), 0xFF202020u) == std::ptrdiff_t(longPixels.size()))
    {
        state.SkipWithError("the two lists drew different rows, or none");
    }
}
BENCHMARK(BM_ListBoxWheelStep)->UseManualTime()->MinTime(0.5);

void BM_ListBoxFill(benchmark::State& state)
{
    if (!Ready())
    {
        state.SkipWithError("no graphics or font wrapper, or DejaVuSans missing");
        return;
    }
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CGUIListBox> list = FilledList(10000);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["rows"] = double(list->GetItemCount());
    }
}
BENCHMARK(BM_ListBoxFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();

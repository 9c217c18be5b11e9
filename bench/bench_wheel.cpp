// A wheel of 100, 1,000 and 10,000 entries beside a wheel of only the entries that fit
// (7 for 100 px of 20-px slots), both in the same run: one drag step with its layout plus a
// redraw, within one slot and in strokes across many, and the redraw alone. Every goal is a
// ratio of at most 1.2: a drag step places and styles only the entries that can show. Tamsel against
// itself: the short wheel is the reference. Both wheels place their texts alike: the sums of where each
// draws them over the same steps, untimed before the timing, must agree.

#include "BenchBeside.h"
#include "BenchNullWrappers.h"
#include "controls/containers/CGUIWheel.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CFntWrap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Texts of 6 px per character and 10 px high, whose places are added up into the sum of the wheel drawing
// them, so that no call can be left out.
class SumFntWrap : public NullFntWrap
{
public:
    SumFntWrap() : NullFntWrap(6.0f, 10.0f) {}
    // The text's centre: the two wheels' values differ in length.
    void Text(const float& fX, const float& fY, const Zt_String* pkText) override
    {
        *m_pdSum += fX + 3.0f * static_cast<float>(pkText->GetLength()) + fY;
    }
    double m_adSums[2] = {0.0, 0.0};
    double* m_pdSum = &m_adSums[0];
};

class Wrappers : public WrappersScope
{
public:
    Wrappers() : m_pkFnt(new SumFntWrap())
    {
        CGfxWrap* pkGfx = new NullGfxWrap(1024, 768);
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
        // The whole screen to be drawn: a wheel prints only the texts that overlap it.
        pkGfx->SetInvalidatedRect(0.0f, 0.0f, 1024.0f, 768.0f);
        pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 1024.0f, 768.0f));
    }
    SumFntWrap* m_pkFnt;
};

// A vertical cyclic wheel 100 px high over the values 1 to iCount, the middle one current.
std::unique_ptr<CGUIWheel> MakeWheel(int iCount)
{
    std::unique_ptr<CGUIWheel> pkWheel(new CGUIWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1)));
    pkWheel->SetMinValue(1);
    pkWheel->SetMaxValue(iCount);
    pkWheel->SetStepSize(1);
    pkWheel->SetFocussedValue(Zt_String(iCount / 2));
    pkWheel->SetDirection(1);
    pkWheel->UpdateInvalidation();
    return pkWheel;
}

// One step of a slow drag that goes back and forth, so that the wheel stays in place.
struct Dragger
{
    void Step(CGUIWheel& rkWheel)
    {
        m_fStep = -m_fStep;
        const float fBefore = rkWheel.GetCurrentScrollPosForCurrentDirection();
        rkWheel.DoDrag(0.0f, m_fStep, 50.0f, 50.0f);
        m_bMoved = m_bMoved || rkWheel.GetCurrentScrollPosForCurrentDirection() != fBefore;
    }
    // A drag within one slot need not change the current entry, but moves the wheel.
    bool Moved() const { return m_bMoved; }
    float m_fStep = 3.0f;
    bool m_bMoved = false;
};

// Strokes of 30 steps of 7 px, one way and back, so that the current entry changes every few steps
// and the wheel stays in place.
struct StrokeDragger
{
    void Step(CGUIWheel& rkWheel)
    {
        if (++m_iSteps == 30)
        {
            m_iSteps = 0;
            m_fStep = -m_fStep;
        }
        const unsigned int uiBefore = rkWheel.GetCurrentIndex();
        rkWheel.DoDrag(0.0f, m_fStep, 50.0f, 50.0f);
        m_uiChanges += rkWheel.GetCurrentIndex() != uiBefore ? 1 : 0;
    }
    bool Moved() const { return m_uiChanges > 0; }
    int m_iSteps = 0;
    float m_fStep = 7.0f;
    unsigned int m_uiChanges = 0;
};

// Times the long wheel's step beside the short one's, each adding its texts' places into a sum of its own;
// before that, 60 untimed steps of each (two strokes) must give both the same sum. False if they did not.
template <class LongStep, class ShortStep>
bool StepsBeside(benchmark::State& state, Wrappers& rkWrappers, LongStep fnLong, ShortStep fnShort)
{
    SumFntWrap& rkFnt = *rkWrappers.m_pkFnt;
    const auto Long = [&]
    {
        rkFnt.m_pdSum = &rkFnt.m_adSums[0];
        fnLong();
    };
    const auto Short = [&]
    {
        rkFnt.m_pdSum = &rkFnt.m_adSums[1];
        fnShort();
    };
    for (int i = 0; i < 60; ++i)
    {
        Long();
        Short();
    }
    if (rkFnt.m_adSums[0] == 0.0 || rkFnt.m_adSums[0] != rkFnt.m_adSums[1])
    {
        state.SkipWithError("the two wheels drew their texts in different places, or none");
        return false;
    }
    const BesideSeconds kSeconds = TimeBeside(state, Long, Short);
    benchmark::DoNotOptimize(rkFnt.m_adSums);
    state.counters["time_ratio"] = kSeconds.ours / kSeconds.reference;
    return true;
}

// The long wheel against the visible-only one, each dragged by its own dragger and drawn.
template <class Dragger_t> void DragAndDrawBeside(benchmark::State& state)
{
    Wrappers kWrappers;
    std::unique_ptr<CGUIWheel> pkLong = MakeWheel(static_cast<int>(state.range(0)));
    std::unique_ptr<CGUIWheel> pkShort = MakeWheel(7);
    Dragger_t kLongDrag;
    Dragger_t kShortDrag;
    const bool bSame = StepsBeside(
        state, kWrappers,
        [&]
        {
            kLongDrag.Step(*pkLong);
            pkLong->DoDraw();
        },
        [&]
        {
            kShortDrag.Step(*pkShort);
            pkShort->DoDraw();
        });
    if (bSame && (!kLongDrag.Moved() || !kShortDrag.Moved()))
    {
        state.SkipWithError("the drag never moved a wheel");
    }
}

void BM_WheelStrokeAndDraw(benchmark::State& state)
{
    DragAndDrawBeside<StrokeDragger>(state);
}

void BM_WheelDragAndDraw(benchmark::State& state)
{
    DragAndDrawBeside<Dragger>(state);
}

void BM_WheelDraw(benchmark::State& state)
{
    Wrappers kWrappers;
    std::unique_ptr<CGUIWheel> pkLong = MakeWheel(static_cast<int>(state.range(0)));
    std::unique_ptr<CGUIWheel> pkShort = MakeWheel(7);
    StepsBeside(
        state, kWrappers, [&] { pkLong->DoDraw(); }, [&] { pkShort->DoDraw(); });
}
} // namespace

BENCHMARK(BM_WheelDragAndDraw)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelStrokeAndDraw)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelDraw)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

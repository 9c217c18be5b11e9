// Dialog transitions on an 800×480 ARGB32 frame: a dialog of 200 filled rectangles and a second one
// like it. A cross-fade (blend mode 0, half-way) draws both dialogs from their snapshot planes; beside
// it, in the same run, the same frame drawn by redrawing both trees with the objects' own alpha (what
// a fade without planes costs); its rectangles have no frames, so that both ways give one picture. A
// turn about Y (45 degrees) draws the source's plane as a textured quad; beside it the same frame drawn
// as a turn without kept planes does: the source's tree redrawn into its plane, then the plane turned.
// One frame of each side is checked to agree (every channel within 1), once, before the timing. Each
// iteration draws one whole frame of each, in alternating order. Reported: frame time of both and
// "ratio", the tree's time over the planes' (goal: at least 1.0). The reported time is both sides' together.
// Both sides are Tamsel's: the turn's reference does the kept planes' work and a snapshot more, so its ratio
// is above 1 by construction and has no goal; it tells what keeping the plane saves.
// A plane with transparent pixels is laid over what lies under it by their alpha: whole (at full
// strength), and turned through a scratch bitmap. Beside each, in the same run, the same frame from the
// plane of an opaque dialog (the rectangles on a black field), drawn as every plane was before the
// transparent pixels counted: copied whole, turned straight onto the frame. Reported as "ratio", the
// opaque plane's time over the transparent one's: what letting the background through costs.
#include "BenchBeside.h"
#include "BenchFrameBuffer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "dynamics/transitions/CGUITransitionBlend.h"
#include "dynamics/transitions/CGUITransitionRotation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const unsigned kWidth = 800;
const unsigned kHeight = 480;
// Most a channel may differ between the frames of the two sides of a case.
const int kSameFrame = 1;

std::vector<uint32_t>& Frame()
{
    static std::vector<uint32_t> s_frame(size_t(kWidth) * kHeight, 0xFF202020u);
    return s_frame;
}

// The environment over a heap frame and the wrapper over it, made once for the program.
bool SetUpWrappers()
{
    return CGUIComponentManager::GetInstance().HasGfxWrap() || WrapFrameBuffer(Frame(), kWidth, kHeight);
}

// The largest difference of one channel between the frames the two steps draw.
template <class Ours, class Reference> int LargestDifference(Ours ours, Reference reference)
{
    ours();
    const std::vector<uint32_t> drawn = Frame();
    reference();
    int largest = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        for (unsigned shift = 0; shift < 32; shift += 8)
        {
            const int a = int((drawn[i] >> shift) & 0xFFu);
            const int b = int((Frame()[i] >> shift) & 0xFFu);
            largest = std::max(largest, std::abs(a - b));
        }
    }
    return largest;
}

// 20 × 10 rectangles of varied colours over the whole dialog, with a black frame of the given thickness;
// transparent between them, unless on a black field.
CGUICompositeObject* MakeDialog(CGUICompositeObject* parent, uint32_t tint, float thickness = 1.0f,
                                bool field = false)
{
    CGUICompositeObject* dialog = new CGUICompositeObject(parent, 0, 0, kWidth, kHeight, ObjectHandle_t(0));
    if (field)
    {
        new CGUIGeometryObject(dialog, 0, 0, kWidth, kHeight, 0xFF000000u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 0.0f, true, ObjectHandle_t(0));
    }
    for (unsigned row = 0; row < 10; ++row)
    {
        for (unsigned column = 0; column < 20; ++column)
        {
            const uint32_t color = 0xFF000000u | tint | ((column * 12u) << 8) | (row * 25u);
            new CGUIGeometryObject(dialog, 40.0f * column + 2, 48.0f * row + 2, 36, 44, color,
                                   CGUIGeometryObject::SHAPE_RECTANGLE, thickness, true, ObjectHandle_t(0));
        }
    }
    return dialog;
}

// The dialogs drawn straight, not through the root, so that both sides can live under one root.
void DrawFrame(const std::vector<CGUIObject*>& dialogs)
{
    CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect screen(0.0f, 0.0f, float(kWidth), float(kHeight));
    gfx.SetInvalidatedRect(0.0f, 0.0f, float(kWidth), float(kHeight));
    gfx.SetCliprect(screen);
    gfx.SetForegroundColor(0xFF000000u);
    gfx.FilledRect(screen);
    for (CGUIObject* dialog : dialogs)
    {
        dialog->HandleDraw(screen);
    }
}

CGUI& Root()
{
    static CGUI* s_root = new CGUI(0.0f, 0.0f, float(kWidth), float(kHeight), ObjectHandle_t(0));
    return *s_root;
}

// One timer callback that lands on the progress.
void AnimateTo(CGUITransitionBase& transition, float progress)
{
    const float target = progress * float(transition.GetTransitionTime());
    transition.DoAnimate((target - transition.GetElapsedTime()) / 16.0f);
}

void Report(benchmark::State& state, const BesideSeconds& seconds)
{
    CountTimes(state, seconds, 1e6, "planes_us", "tree_us");
    state.counters["ratio"] = seconds.reference / seconds.ours;
}

// Runs the transition to the progress on a red source and a blue destination and times frames of
// their planes beside frames of trees of the given tints at the given alpha. The rectangles are not
// framed, as a frame faded with its tree lets the fill show through while a faded plane does not.
void PlanesBesideTrees(benchmark::State& state, CGUITransitionBase& transition, float progress,
                       const std::vector<uint32_t>& treeTints, unsigned char treeAlpha)
{
    if (!SetUpWrappers())
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    std::unique_ptr<CGUICompositeObject> source(MakeDialog(&Root(), 0x800000u, 0.0f));
    std::unique_ptr<CGUICompositeObject> destination(MakeDialog(&Root(), 0x000080u, 0.0f));
    transition.StartTransition(source.get(), destination.get(), false);
    AnimateTo(transition, progress);
    std::vector<std::unique_ptr<CGUICompositeObject>> trees;
    std::vector<CGUIObject*> treeObjects;
    for (uint32_t tint : treeTints)
    {
        trees.emplace_back(MakeDialog(&Root(), tint, 0.0f));
        trees.back()->SetAlpha(treeAlpha);
        treeObjects.push_back(trees.back().get());
    }
    const std::vector<CGUIObject*> planes = {source.get(), destination.get()};
    auto fromPlanes = [&] { DrawFrame(planes); };
    auto fromTrees = [&] { DrawFrame(treeObjects); };
    const int difference = LargestDifference(fromPlanes, fromTrees);
    // The rectangles leave black between them.
    const size_t black = size_t(std::count(Frame().begin(), Frame().end(), 0xFF000000u));
    if (difference > kSameFrame || black == 0 || black == Frame().size())
    {
        state.SkipWithError("the two sides draw different frames, or no rectangles");
    }
    else
    {
        Report(state, TimeBeside(state, fromPlanes, fromTrees));
        state.counters["max_difference"] = difference;
    }
    AnimateTo(transition, 1.0f);
}

// A cross-fade half-way through, beside both trees at the same alpha.
void BM_BlendFromPlanes(benchmark::State& state)
{
    CGUITransitionBlend blend(1000000, CGUITransitionBlend::BLEND_CROSS_FADE, CGUIEasing::EASING_LINEAR,
                              false);
    PlanesBesideTrees(state, blend, 0.5f, {0x800000u, 0x000080u}, 127);
}
BENCHMARK(BM_BlendFromPlanes)->UseManualTime()->MinTime(0.5);

// 45 degrees about Y from the kept plane, beside the same turn with the plane drawn anew from the tree.
void BM_RotationFromPlanes(benchmark::State& state)
{
    if (!SetUpWrappers())
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    CGUITransitionRotation rotation(1000000, CGUITransitionRotation::ROTATE_Y_POSITIVE,
                                    CGUIEasing::EASING_LINEAR, false);
    std::unique_ptr<CGUICompositeObject> source(MakeDialog(&Root(), 0x800000u));
    std::unique_ptr<CGUICompositeObject> destination(MakeDialog(&Root(), 0x000080u));
    rotation.StartTransition(source.get(), destination.get(), false);
    AnimateTo(rotation, 0.25f);
    const std::vector<CGUIObject*> planes = {source.get(), destination.get()};
    auto kept = [&] { DrawFrame(planes); };
    auto redrawn = [&]
    {
        source->CreateSnapshot(0);
        DrawFrame(planes);
    };
    const int difference = LargestDifference(kept, redrawn);
    // A turned plane leaves black beside it and covers some of the frame.
    const size_t black = size_t(std::count(Frame().begin(), Frame().end(), 0xFF000000u));
    if (difference > kSameFrame || black == 0 || black == Frame().size())
    {
        state.SkipWithError("the two sides draw different frames, or no turned plane");
    }
    else
    {
        Report(state, TimeBeside(state, kept, redrawn));
        state.counters["max_difference"] = difference;
        state.counters["covered"] = 1.0 - double(black) / double(Frame().size());
    }
    AnimateTo(rotation, 1.0f);
}
BENCHMARK(BM_RotationFromPlanes)->UseManualTime()->MinTime(0.5);

// The source's plane at the progress of a turn about Y, of a dialog with gaps beside one on a black field.
void TransparentBesideOpaque(benchmark::State& state, float progress, int sameFrame)
{
    if (!SetUpWrappers())
    {
        state.SkipWithError("no graphics wrapper");
        return;
    }
    std::unique_ptr<CGUICompositeObject> gaps(MakeDialog(&Root(), 0x800000u));
    std::unique_ptr<CGUICompositeObject> field(MakeDialog(&Root(), 0x800000u, 1.0f, true));
    CGUITransitionRotation gapsTurn(1000000, CGUITransitionRotation::ROTATE_Y_POSITIVE,
                                    CGUIEasing::EASING_LINEAR, false);
    CGUITransitionRotation fieldTurn(1000000, CGUITransitionRotation::ROTATE_Y_POSITIVE,
                                     CGUIEasing::EASING_LINEAR, false);
    gapsTurn.StartTransition(gaps.get(), nullptr, false);
    fieldTurn.StartTransition(field.get(), nullptr, false);
    if (progress > 0.0f)
    {
        AnimateTo(gapsTurn, progress);
        AnimateTo(fieldTurn, progress);
    }
    auto transparent = [&] { DrawFrame({gaps.get()}); };
    auto opaque = [&] { DrawFrame({field.get()}); };
    const int difference = LargestDifference(transparent, opaque);
    const size_t black = size_t(std::count(Frame().begin(), Frame().end(), 0xFF000000u));
    if (difference > sameFrame || black == 0 || black == Frame().size())
    {
        state.SkipWithError("the two sides draw different frames, or no plane");
    }
    else
    {
        const BesideSeconds seconds = TimeBeside(state, transparent, opaque);
        CountTimes(state, seconds, 1e6, "transparent_us", "opaque_us");
        state.counters["ratio"] = seconds.reference / seconds.ours;
        state.counters["max_difference"] = difference;
    }
    AnimateTo(gapsTurn, 1.0f);
    AnimateTo(fieldTurn, 1.0f);
}

// Laid over the frame, an opaque pixel moves 127/128 of the way to its colour: up to 2 off a copy.
void BM_TransparentPlaneWhole(benchmark::State& state)
{
    TransparentBesideOpaque(state, 0.0f, 2);
}
BENCHMARK(BM_TransparentPlaneWhole)->UseManualTime()->MinTime(0.5);

void BM_TransparentPlaneTurned(benchmark::State& state)
{
    TransparentBesideOpaque(state, 0.25f, kSameFrame);
}
BENCHMARK(BM_TransparentPlaneTurned)->UseManualTime()->MinTime(0.5);
} // namespace

BENCHMARK_MAIN();

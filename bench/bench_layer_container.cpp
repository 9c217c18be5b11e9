// What a layer container costs a redraw, on an 800×480 ARGB32 frame through the graphics wrapper on our
// graphics library: a page of controls that draw their own faces (three buttons, four check boxes, a group
// frame, two input fields, labels in DejaVuSans) in a 370×150 holder over a backdrop, redrawn whole as the
// main loop redraws it (invalidated, drawn, refreshed) with the holder a plain composite and a layer
// container on display layer 1 (370×150 ARGB32, one buffer, as the gallery's configuration has it); and
// in the layer container one button invalidated and redrawn alone. The holder lies at the frame's origin,
// where a layer's pixels and the screen's coincide: drawn anywhere else, a build whose shapes inside a
// layer do not move by its offset would draw fewer of them, and time less work. Every case checks once,
// before the timing, that the controls drew into the holder's pixels. Reported: the time of one redraw, and
// beside it of the drawing alone, as the refresh after it (the layer merged, the whole frame looked through
// for alpha) takes most of a small redraw's time.
#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/text/CGUIBaseInputField.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace
{
const unsigned kWidth = 800;
const unsigned kHeight = 480;
const unsigned kLayer = 1;
const unsigned kLayerWidth = 370;
const unsigned kLayerHeight = 150;
const uint32_t kBackdrop = 0xFF3050A0u;
// Fewer colours than this in the holder's pixels: the controls drew nothing there (an empty layer
// is one colour, a backdrop one more).
const size_t kDrawnColours = 8;

std::vector<uint32_t>& Frame()
{
    static std::vector<uint32_t> s_frame(size_t(kWidth) * kHeight, 0xFF202020u);
    return s_frame;
}

std::vector<uint32_t>& LayerPixels()
{
    static std::vector<uint32_t> s_layer(size_t(kLayerWidth) * kLayerHeight, 0u);
    return s_layer;
}

// The frame with display layer 1 beside it, both wrappers, DejaVuSans as the texts' font and a root,
// made once for the program; false when any of it is missing.
bool Ready()
{
    static bool s_ready = false;
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (registry.HasGfxWrap())
    {
        return s_ready;
    }
    static void* s_buffers[1] = {Frame().data()};
    CGfxEnv* env = new CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32, kWidth,
                               kHeight, 1, s_buffers, false);
    registry.SetGfxEnv(env);
    LayerConfiguration_t layer;
    layer.m_uiLayerID = kLayer;
    layer.m_eColorFormat = CGUICommonEnums::IMAGETYPE_ARGB32;
    layer.m_uiBufferCount = 1;
    layer.m_pBuffer0 = LayerPixels().data();
    layer.m_uiWidth = kLayerWidth;
    layer.m_uiBufferWidth = kLayerWidth;
    layer.m_uiHeight = kLayerHeight;
    if (!env->AddLayer(layer))
    {
        return false;
    }
    env->InitLayers();
    if (!CGfxWrapVorb::CreateInstance(env) || !CFntWrapFreeType::CreateInstance(0x100000, 10, 10))
    {
        return false;
    }
    const FontResource_t font = registry.GetResourceManager().RegisterDynamicFont(
        Zt_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 14, CFntWrap::FONT_NORMAL, false);
    // Held for the whole run: a dynamic font is dropped when the last text releases it.
    registry.GetResourceManager().RequestFontResource(font);
    CGUIProperties& properties = registry.GetProperties();
    properties.SetGlobalIntegerProperty(cePropDefaultFont, static_cast<int>(font));
    // The gallery's colours; frames and fields, which it leaves to the defaults, in grey and white.
    properties.SetGlobalColorProperty(cePropTextColor, 0xFF102030u);
    properties.SetGlobalColorProperty(cePropNormalColor, 0xFFB8C8DCu);
    properties.SetGlobalColorProperty(cePropPressedColor, 0xFF6C8CB4u);
    properties.SetGlobalColorProperty(cePropHighlightedColor, 0xFFD8E4F0u);
    properties.SetGlobalColorProperty(cePropFrameColor, 0xFF405060u);
    properties.SetGlobalColorProperty(cePropInnerColor, 0xFFFFFFFFu);
    new CGUI(0.0f, 0.0f, float(kWidth), float(kHeight), ObjectHandle_t(0));
    s_ready = true;
    return s_ready;
}

// The page: a backdrop over the whole root and the holder of the controls at the origin. The first
// button is the one a partial redraw invalidates.
struct Page
{
    std::unique_ptr<CGUIGeometryObject> backdrop;
    std::unique_ptr<CGUICompositeObject> holder;
    CGUIBaseButton* button = nullptr;
};

std::unique_ptr<Page> MakePage(bool inLayer)
{
    std::unique_ptr<Page> page(new Page);
    CGUI& root = CGUI::GetInstance();
    page->backdrop.reset(new CGUIGeometryObject(&root, 0, 0, float(kWidth), float(kHeight), kBackdrop,
                                                CGUIGeometryObject::SHAPE_RECTANGLE, 0.0f, true,
                                                ObjectHandle_t(0)));
    if (inLayer)
    {
        CGUILayerContainer* box = new CGUILayerContainer(&root, 0.0f, 0.0f, float(kLayerWidth),
                                                         float(kLayerHeight), ObjectHandle_t(0));
        box->SetLayerID(kLayer);
        page->holder.reset(box);
        if (!box->IsRegistered())
        {
            return nullptr;
        }
    }
    else
    {
        page->holder.reset(new CGUICompositeObject(&root, 0.0f, 0.0f, float(kLayerWidth), float(kLayerHeight),
                                                   ObjectHandle_t(0)));
    }
    CGUICompositeObject* holder = page->holder.get();
    CGUIGroupContainer* frame = new CGUIGroupContainer(holder, 5.0f, 5.0f, 360.0f, 140.0f, ObjectHandle_t(0));
    frame->SetLabel(Zt_String("Options"));
    const char* labels[] = {"OK", "Cancel", "Apply"};
    for (unsigned i = 0; i < 3; ++i)
    {
        CGUIBaseButton* button =
            new CGUIBaseButton(holder, 15.0f + 115.0f * float(i), 25.0f, 100.0f, 30.0f, Zt_String(labels[i]),
                               NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(0));
        if (page->button == nullptr)
        {
            page->button = button;
        }
    }
    for (unsigned i = 0; i < 4; ++i)
    {
        new CGUIBaseCheckBox(holder, 15.0f + 90.0f * float(i), 67.0f, 20.0f, 20.0f, i % 2 == 0,
                             ObjectHandle_t(0));
    }
    new CGUIBaseInputField(holder, 15.0f, 102.0f, 160.0f, 28.0f, Zt_String("Name"), CGUIEdit::ACCEPT_ALL,
                           ObjectHandle_t(0));
    new CGUIBaseInputField(holder, 190.0f, 102.0f, 160.0f, 28.0f, Zt_String("1234"), CGUIEdit::ACCEPT_ALL,
                           ObjectHandle_t(0));
    return page;
}

// One pass of the main loop's redraw over the area.
void Redraw(const CGUIRect& area)
{
    CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    gfx.InvalidateRect(area);
    gfx.RedrawGUI();
}

// The tree drawn over the area as that redraw draws it, without the refresh after it.
void DrawOnly(const CGUIRect& area)
{
    CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    gfx.SetInvalidatedRect(area.m_fX1, area.m_fY1, area.m_fX2, area.m_fY2);
    gfx.SetCliprect(area);
    CGUI::GetInstance().HandleDraw(area);
}

// The colours in the holder's pixels: of the layer when the page is in one, of the frame otherwise.
size_t HolderColours(bool inLayer)
{
    const std::vector<uint32_t>& pixels = inLayer ? LayerPixels() : Frame();
    const unsigned stride = inLayer ? kLayerWidth : kWidth;
    std::set<uint32_t> colours;
    for (unsigned y = 0; y < kLayerHeight; ++y)
    {
        for (unsigned x = 0; x < kLayerWidth; ++x)
        {
            colours.insert(pixels[size_t(y) * stride + x]);
        }
    }
    return colours.size();
}

// The page made, redrawn whole once and checked; null with the case skipped when it is not drawn.
std::unique_ptr<Page> DrawnPage(benchmark::State& state, bool inLayer)
{
    if (!Ready())
    {
        state.SkipWithError("no graphics or font wrapper, or DejaVuSans missing");
        return nullptr;
    }
    std::unique_ptr<Page> page = MakePage(inLayer);
    if (page == nullptr)
    {
        state.SkipWithError("the layer container has no layer");
        return nullptr;
    }
    std::fill(Frame().begin(), Frame().end(), 0u);
    std::fill(LayerPixels().begin(), LayerPixels().end(), 0u);
    Redraw(CGUIRect(0.0f, 0.0f, float(kWidth), float(kHeight)));
    if (HolderColours(inLayer) < kDrawnColours)
    {
        state.SkipWithError("the controls drew nothing into the holder");
        return nullptr;
    }
    return page;
}

// The whole frame; "layer" 1: the page in the layer container; "refresh" 0: drawn without the refresh.
void BM_FullRedraw(benchmark::State& state)
{
    const bool inLayer = state.range(0) != 0;
    std::unique_ptr<Page> page = DrawnPage(state, inLayer);
    if (page == nullptr)
    {
        return;
    }
    const CGUIRect screen(0.0f, 0.0f, float(kWidth), float(kHeight));
    if (state.range(1) != 0)
    {
        for (auto _ : state)
        {
            Redraw(screen);
        }
    }
    else
    {
        for (auto _ : state)
        {
            DrawOnly(screen);
        }
    }
    state.SetLabel(inLayer ? "layer container" : "plain composite");
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"layer", "refresh"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// The first button invalidated and redrawn alone, in the layer container; "refresh" 0: its area drawn
// without the refresh.
void BM_ButtonRedraw(benchmark::State& state)
{
    std::unique_ptr<Page> page = DrawnPage(state, true);
    if (page == nullptr)
    {
        return;
    }
    CGfxWrap& gfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (state.range(0) != 0)
    {
        for (auto _ : state)
        {
            page->button->InvalidateArea();
            gfx.RedrawGUI();
        }
    }
    else
    {
        const CGUIRect area = page->button->GetCurrentScreenRect();
        for (auto _ : state)
        {
            DrawOnly(area);
        }
    }
    state.SetLabel("layer container");
}
BENCHMARK(BM_ButtonRedraw)->ArgName("refresh")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

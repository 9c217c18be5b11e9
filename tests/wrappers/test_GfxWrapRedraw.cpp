/*
 * Checks the redraw pass: which rectangles RedrawGUI draws, in which order, and what state it
 * leaves behind. The wrapper logs the hooks called by the pass as text, so a test can compare the
 * whole sequence at once. Each draw also tries to invalidate a further area and can throw on
 * request, which shows that the list is closed during a pass and open again afterwards. The
 * fixture clears the area invalidated by the new root, so tests begin with an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "support/RecordingGfxWrap.h"
#include "wrappers/CGfxEnv.h"

namespace
{
// Records the pass's hooks and the rectangles it draws; may throw while drawing.
class PassGfxWrap : public RecordingGfxWrap
{
public:
    void StartRedrawGUI() override { m_kCalls.push_back("Start"); }
    void EndRedrawGUI() override { m_kCalls.push_back("End"); }
    void StartHandleDraw(const CGUIRect& kRect) override
    {
        Record("Draw", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2});
        if (m_pkEnv != nullptr)
        {
            int iX = 0;
            int iY = 0;
            // Read at draw time, so the logged position shows whether the layer had been moved
            // before drawing began.
            m_pkEnv->GetLayerPosition(m_uiLayer, iX, iY);
            Record("Layer", {static_cast<float>(iX), static_cast<float>(iY)});
        }
        // Drawing must not add to the list being drawn.
        InvalidateRect(CGUIRect(700, 400, 710, 410));
        // Counts down once per draw, so 2 throws in the second one. It then stays at 0, and a
        // later pass runs through without throwing.
        if (m_iThrowAt > 0 && --m_iThrowAt == 0)
        {
            throw 1;
        }
    }

    int m_iThrowAt = 0;
    CGfxEnv* m_pkEnv = nullptr;
    unsigned int m_uiLayer = 0;
};

class GfxWrapRedrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkWrap = new PassGfxWrap();
        m_pkWrap->m_uiWidth = 800;
        m_pkWrap->m_uiHeight = 480;
        m_pkWrap->m_bRecordRefresh = true;
        m_pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
        // The root's first geometry update invalidates the whole screen.
        m_pkRoot->UpdateInvalidation();
        m_pkWrap->ResetInvalidation();
    }
    void TearDown() override
    {
        delete m_pkRoot;
        m_pkWrap->DeInit();
        CGfxWrap::DeleteInstance();
    }

    unsigned int ListedRects() const { return m_pkWrap->GetInvalidatedRects().GetQuantity(); }

    PassGfxWrap* m_pkWrap = nullptr;
    CGUI* m_pkRoot = nullptr;
};
} // namespace

TEST_F(GfxWrapRedrawTest, EachRectangleIsDrawnAndRefreshedWithItsPlaceInThePass)
{
    struct Case_t
    {
        const char* m_pcName;
        std::vector<CGUIRect> m_kRects;
        std::vector<std::string> m_kExpected;
    };
    // Refresh logs 0 for a lone rectangle, otherwise 1 for the first, 2 for those between and 3
    // for the last, so "two" goes from 1 straight to 3. In "merged" four added areas leave two to
    // draw, since 5-25 joins 0-10 and 20-30 into 0-30.
    const std::vector<Case_t> kCases = {
        {"empty", {}, {"Start", "End"}},
        {"one", {CGUIRect(0, 0, 10, 10)}, {"Start", "Draw(0, 0, 10, 10)", "Refresh(0)", "End"}},
        {"two",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10)},
         {"Start", "Draw(0, 0, 10, 10)", "Refresh(1)", "Draw(20, 0, 30, 10)", "Refresh(3)", "End"}},
        {"four",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(40, 0, 50, 10), CGUIRect(60, 0, 70, 10)},
         {"Start", "Draw(0, 0, 10, 10)", "Refresh(1)", "Draw(20, 0, 30, 10)", "Refresh(2)",
          "Draw(40, 0, 50, 10)", "Refresh(2)", "Draw(60, 0, 70, 10)", "Refresh(3)", "End"}},
        // Merged areas are drawn once, the merged one last.
        {"merged",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(100, 0, 110, 10), CGUIRect(5, 0, 25, 10)},
         {"Start", "Draw(100, 0, 110, 10)", "Refresh(1)", "Draw(0, 0, 30, 10)", "Refresh(3)", "End"}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        m_pkWrap->m_kCalls.clear();
        for (const CGUIRect& rkRect : rkCase.m_kRects)
        {
            m_pkWrap->InvalidateRect(rkRect);
        }
        m_pkWrap->RedrawGUI();
        EXPECT_EQ(rkCase.m_kExpected, m_pkWrap->m_kCalls);
        EXPECT_EQ(0u, ListedRects());
        EXPECT_FALSE(m_pkWrap->GetInvalidatedRect().m_bValid);
        // Invalidation works again after the pass.
        m_pkWrap->InvalidateRect(CGUIRect(1, 1, 2, 2));
        EXPECT_EQ(1u, ListedRects());
        // Removes the area just added, so that the next case starts empty.
        m_pkWrap->ResetInvalidation();
    }
}

TEST_F(GfxWrapRedrawTest, EachPassStartsWithFullDrawingAlpha)
{
    m_pkWrap->SetDrawingAlpha(10);
    // The list is empty here, so the alpha reset does not depend on anything being drawn.
    m_pkWrap->RedrawGUI();
    EXPECT_EQ(255, m_pkWrap->GetDrawingAlpha());
    EXPECT_FLOAT_EQ(1.0f, m_pkWrap->GetDrawingAlphaFactor());
}

TEST_F(GfxWrapRedrawTest, AnExceptionWhileDrawingKeepsTheListAndLetsInvalidationBackIn)
{
    m_pkWrap->InvalidateRect(CGUIRect(0, 0, 10, 10));
    m_pkWrap->InvalidateRect(CGUIRect(20, 0, 30, 10));
    m_pkWrap->m_iThrowAt = 2;
    EXPECT_ANY_THROW(m_pkWrap->RedrawGUI());
    // The first area was already drawn but stays listed, because the list is emptied after a
    // completed pass. A count of 2 also shows that both attempts to add 700,400,710,410 while
    // drawing were turned away.
    EXPECT_EQ(2u, ListedRects());
    // The flag was cleared: new areas are taken.
    m_pkWrap->InvalidateRect(CGUIRect(40, 0, 50, 10));
    EXPECT_EQ(3u, ListedRects());

    // The next pass draws all of them and then empties the list.
    m_pkWrap->m_kCalls.clear();
    m_pkWrap->RedrawGUI();
    EXPECT_EQ(std::vector<std::string>({"Start", "Draw(0, 0, 10, 10)", "Refresh(1)", "Draw(20, 0, 30, 10)",
                                        "Refresh(2)", "Draw(40, 0, 50, 10)", "Refresh(3)", "End"}),
              m_pkWrap->m_kCalls);
    EXPECT_EQ(0u, ListedRects());
}

TEST_F(GfxWrapRedrawTest, OwnedLayersFollowTheirOwnersBeforeDrawing)
{
    CGfxEnv kEnv(1, 0x4000000, 800, 480, 1, nullptr, false);
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = 3;
    kLayer.m_uiWidth = 100;
    kLayer.m_uiHeight = 50;
    ASSERT_TRUE(kEnv.AddLayer(kLayer));
    // The fractions are dropped in the layer position: 12.7 and 30.2 become 12 and 30.
    CGUIObject kOwner(nullptr, 12.7f, 30.2f, 100, 50, ObjectHandle_t(0));
    kOwner.UpdateInvalidation();
    kEnv.SetObjectForLayerID(3, &kOwner);
    m_pkWrap->SetGfxEnv(&kEnv);
    m_pkWrap->m_pkEnv = &kEnv;
    m_pkWrap->m_uiLayer = 3;

    // Gives the pass something to draw; with an empty list StartHandleDraw would not run and no
    // layer position would be logged.
    m_pkWrap->InvalidateRect(CGUIRect(0, 0, 10, 10));
    m_pkWrap->RedrawGUI();
    EXPECT_EQ(std::vector<std::string>({"Start", "Draw(0, 0, 10, 10)", "Layer(12, 30)", "Refresh(0)", "End"}),
              m_pkWrap->m_kCalls);
    // kEnv is a local that ends with this test, before TearDown runs, so the wrapper has to let go
    // of its pointer first.
    m_pkWrap->SetGfxEnv(nullptr);
}

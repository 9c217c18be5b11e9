/*
 * Checks the software mouse cursor by driving it with synthetic pointer events and comparing what
 * reaches a recording graphics wrapper. A pointer event only changes the position kept by the
 * shared event handler; the cursor takes it over in Update(), which invalidates the area it leaves
 * and the area it enters. Results are read as text, either from the list of invalidated rectangles
 * or from the recorded draw calls, so both have to be emptied before the step under test. The last
 * test goes through the root window instead of a standalone cursor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingGfxWrap.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFakeMouseCursor.h"
#include "resources/CGUIResourceManager.h"

namespace
{
// Coordinates are cut to whole numbers, in the order left, top, right, bottom, so expectations can
// be plain strings.
std::string RectText(const CGUIRect& kRect)
{
    auto Num = [](float f) { return std::to_string(static_cast<long long>(f)); };
    return "(" + Num(kRect.m_fX1) + ", " + Num(kRect.m_fY1) + ", " + Num(kRect.m_fX2) + ", " +
           Num(kRect.m_fY2) + ")";
}

class FakeMouseCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 480;
        m_pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
        // Drops anything invalidated while the root was built, so the first TakeInvalidated() sees
        // cursor areas only.
        m_pkGfx->ResetInvalidation();
    }
    void TearDown() override
    {
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    void MovePointer(int iX, int iY)
    {
        CGUIMouseEvent kEvent(CGUIEvent::MOUSEMOVE, 0, iX, iY, false, false);
        Registry().GetEventHandler().HandleEvent(&kEvent);
    }

    // Reading also empties the list, so each call reports only what was invalidated since the
    // previous one.
    std::vector<std::string> TakeInvalidated()
    {
        std::vector<std::string> kRects;
        for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kRects.push_back(RectText(*kIt));
        }
        m_pkGfx->ResetInvalidation();
        return kRects;
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUI* m_pkRoot = nullptr;
};

TEST_F(FakeMouseCursorTest, StartsWithTheBuiltInImageOutsideTheScreenUntilThePointerMoves)
{
    CGUIFakeMouseCursor kCursor;
    EXPECT_EQ(kCursor.GetCursorImage(), ImageResource_t(-48));
    EXPECT_EQ(kCursor.GetWidth(), 16u);
    EXPECT_EQ(kCursor.GetHeight(), 16u);
    // Before the first pointer event the last position has all bits set.
    kCursor.Update();
    EXPECT_EQ(kCursor.GetX(), 0xFFFFFFFFu);
    EXPECT_EQ(kCursor.GetY(), 0xFFFFFFFFu);
    // The old area (0, 0) is redrawn; the new one lies off the screen and is no
    // valid rectangle.
    EXPECT_EQ(TakeInvalidated(), std::vector<std::string>{"(0, 0, 17, 17)"});
    // The built-in image was never requested.
    EXPECT_EQ(Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(-48)), 0u);
}

TEST_F(FakeMouseCursorTest, MovingThePointerInvalidatesOldAndNewArea)
{
    CGUIFakeMouseCursor kCursor;
    MovePointer(100, 50);
    kCursor.Update();
    // Discards the areas from the first placement; otherwise they would mix with those of the move
    // to (300, 200).
    TakeInvalidated();
    MovePointer(300, 200);
    kCursor.Update();
    EXPECT_EQ(kCursor.GetX(), 300u);
    EXPECT_EQ(kCursor.GetY(), 200u);
    // Each area reaches one past position plus size: 100 + 16 + 1 = 117 and 50 + 16 + 1 = 67.
    EXPECT_EQ(TakeInvalidated(), (std::vector<std::string>{"(100, 50, 117, 67)", "(300, 200, 317, 217)"}));
    // Unmoved: nothing.
    kCursor.Update();
    EXPECT_TRUE(TakeInvalidated().empty());
}

TEST_F(FakeMouseCursorTest, WithoutImageTheArrowIsDrawnInWhiteThenBlack)
{
    CGUIFakeMouseCursor kCursor;
    MovePointer(10, 20);
    kCursor.Update();
    // Values unlike the expected result: the alpha of 51 must turn up in both colours, while the
    // width of 3 must be replaced by 1.
    m_pkGfx->SetDrawingAlpha(51);
    m_pkGfx->SetLineWidth(3.0f);
    m_pkGfx->m_kCalls.clear();
    EXPECT_TRUE(kCursor.DoDraw());
    EXPECT_FLOAT_EQ(m_pkGfx->GetLineWidth(), 1.0f);
    // With the pointer at (10, 20) the arrow tip is at (11, 21), one pixel in. White fills the
    // body with three vertical and three diagonal lines; black follows because its left edge
    // covers the first white line exactly.
    const std::vector<std::string> kExpected = {
        "Color(255, 255, 255, 51)", "Line(11, 21, 11, 35)", "Line(12, 22, 12, 34)", "Line(13, 23, 13, 33)",
        "Line(11, 22, 19, 30)",     "Line(11, 23, 18, 30)", "Line(11, 24, 17, 30)", "Color(0, 0, 0, 51)",
        "Line(11, 21, 11, 35)",     "Line(11, 21, 20, 30)",
    };
    EXPECT_EQ(m_pkGfx->m_kCalls, kExpected);
}

TEST_F(FakeMouseCursorTest, CursorImageSetsTheSizeAndIsCounted)
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    unsigned char aucPixels[4] = {};
    m_pkGfx->LoadImg(aucPixels, 24, 32, 0x4000003, ImageResource_t(-10));
    {
        // The inner scope destroys the cursor before the final count is checked.
        CGUIFakeMouseCursor kCursor;
        MovePointer(40, 30);
        kCursor.Update();
        TakeInvalidated();

        kCursor.SetCursorImage(ImageResource_t(-10));
        EXPECT_EQ(rkResources.GetImageRequestCount(ImageResource_t(-10)), 1u);
        EXPECT_EQ(kCursor.GetWidth(), 24u);
        EXPECT_EQ(kCursor.GetHeight(), 32u);
        // The old size and the new one.
        std::vector<std::string> kRects = TakeInvalidated();
        // The old area (40, 30, 57, 47) lies inside the new one, so a single rectangle remains: 40
        // + 24 + 1 = 65 and 30 + 32 + 1 = 63.
        ASSERT_EQ(kRects.size(), 1u);
        EXPECT_EQ(kRects[0], "(40, 30, 65, 63)");

        // The same image again changes nothing.
        kCursor.SetCursorImage(ImageResource_t(-10));
        EXPECT_EQ(rkResources.GetImageRequestCount(ImageResource_t(-10)), 1u);
        EXPECT_TRUE(TakeInvalidated().empty());

        m_pkGfx->m_kCalls.clear();
        EXPECT_TRUE(kCursor.DoDraw());
        EXPECT_EQ(m_pkGfx->m_kCalls,
                  std::vector<std::string>{"Blit(-10, 0, 0, 24, 32, 40, 30, 24, 32, 255)"});

        // An image that is not loaded: the arrow size, and the old image is given back.
        kCursor.SetCursorImage(ImageResource_t(-11));
        EXPECT_EQ(rkResources.GetImageRequestCount(ImageResource_t(-10)), 0u);
        // The request is counted even though nothing is loaded under this id, so it has to be
        // given back as well.
        EXPECT_EQ(rkResources.GetImageRequestCount(ImageResource_t(-11)), 1u);
        EXPECT_EQ(kCursor.GetWidth(), 16u);
        EXPECT_EQ(kCursor.GetHeight(), 16u);
    }
    // Given back when the cursor goes.
    EXPECT_EQ(rkResources.GetImageRequestCount(ImageResource_t(-11)), 0u);
}
TEST_F(FakeMouseCursorTest, RootOwnsTheCursorAndDrawsItAboveTheTree)
{
    m_pkRoot->SetCursorImage(ImageResource_t(-10)); // no cursor yet: ignored
    m_pkRoot->EnableMouseCursor();
    CGUIFakeMouseCursor* pkCursor = m_pkRoot->GetMouseCursor();
    ASSERT_NE(pkCursor, nullptr);
    m_pkRoot->EnableMouseCursor();
    EXPECT_EQ(m_pkRoot->GetMouseCursor(), pkCursor);
    // Still the built-in image, so the id set before the cursor existed was not kept for later.
    EXPECT_EQ(pkCursor->GetCursorImage(), ImageResource_t(-48));

    MovePointer(5, 6);
    pkCursor->Update();
    m_pkRoot->UpdateInvalidation();
    m_pkGfx->m_kCalls.clear();
    m_pkGfx->RedrawGUI();
    ASSERT_FALSE(m_pkGfx->m_kCalls.empty());
    // The closing black diagonal of the arrow, here from (5 + 1, 6 + 1) to (5 + 10, 6 + 10). Being
    // the last recorded call proves that nothing is painted over the cursor.
    EXPECT_EQ(m_pkGfx->m_kCalls.back(), "Line(6, 7, 15, 16)");

    m_pkRoot->DisableMouseCursor();
    EXPECT_EQ(m_pkRoot->GetMouseCursor(), nullptr);
    // Disabling without a cursor has to be harmless; the test only needs to get through this call.
    m_pkRoot->DisableMouseCursor();
}
} // namespace

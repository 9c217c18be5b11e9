/*
 * Checks how a slider with two handles turns its values into handle positions, and presses, drags
 * and clicks back into values. SetValue and SetValue2 place the handles, while the pointer calls
 * and CalculateValues read the values from where the handles stand. A drag runs as DoButtonDown,
 * which picks the active part, then DoDrag, then DoDragEnd, which clears it. The fixture supplies
 * one slider and a graphics object whose journal lists the blits of a draw.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIRangeSlider.h"

using namespace valuetest;

namespace
{
const ImageResource_t eBackground = ImageResource_t(-70);
const ImageResource_t eHandle = ImageResource_t(-69);
const ImageResource_t eRangeImage = ImageResource_t(-68);

// A horizontal range slider at (10, 10), 220 x 30, handles 20 x 20, range 0..100.
class RangeSliderTest : public ValueControlTest
{
protected:
    void SetUp() override
    {
        ValueControlTest::SetUp();
        // The 20 x 20 handle image sets the handle size, which leaves 220 - 20 = 200 pixels of
        // travel. One unit of 0..100 is therefore 2 pixels.
        m_pkGfx->AddImage(-70, 40, 6);
        m_pkGfx->AddImage(-69, 20, 20);
        m_pkGfx->AddImage(-68, 10, 4);
        m_pkSlider.reset(new CGUIRangeSlider(nullptr, 10.0f, 10.0f, 220.0f, 30.0f, ObjectHandle_t(1)));
        m_pkSlider->SetImages(eBackground, eHandle, eRangeImage);
    }
    void TearDown() override
    {
        // The slider goes before the base fixture is torn down, in reverse of SetUp, where the
        // base comes first.
        m_pkSlider.reset();
        ValueControlTest::TearDown();
    }

    std::unique_ptr<CGUIRangeSlider> m_pkSlider;
};
} // namespace

TEST(RangeSliderDefaults, FreshSlider)
{
    CGUIRangeSlider kSlider;
    EXPECT_EQ(0, kSlider.GetRange().GetMinValue());
    EXPECT_EQ(100, kSlider.GetRange().GetMaxValue());
    EXPECT_EQ(1u, kSlider.GetRange().GetStepSize());
    EXPECT_EQ(0, kSlider.GetRange().GetValue());
    EXPECT_EQ(100, kSlider.GetRange2().GetMaxValue());
    EXPECT_EQ(0, kSlider.GetRange2().GetValue());
    const CGUIRect& rkHandle = kSlider.GetFirstHandle();
    EXPECT_FLOAT_EQ(0.0f, rkHandle.m_fX1);
    EXPECT_FLOAT_EQ(1.0f, rkHandle.m_fX2);
    EXPECT_FLOAT_EQ(1.0f, kSlider.GetSecondHandle().m_fY2);
    EXPECT_FALSE(kSlider.IsHighlightable());
}

TEST_F(RangeSliderTest, HandlesStandForTheValues)
{
    // With 200 pixels of travel, 50 of 0..100 puts the left edge at 100. Positions are relative to
    // the control, and across the track the handle is centred: (30 - 20) / 2 = 5.
    m_pkSlider->SetValue(CGUIValue(50));
    EXPECT_FLOAT_EQ(100.0f, m_pkSlider->GetFirstHandle().m_fX1);
    EXPECT_FLOAT_EQ(5.0f, m_pkSlider->GetFirstHandle().m_fY1);
    EXPECT_FLOAT_EQ(120.0f, m_pkSlider->GetFirstHandle().m_fX2);
    m_pkSlider->SetValue2(CGUIValue(100));
    EXPECT_FLOAT_EQ(200.0f, m_pkSlider->GetSecondHandle().m_fX1);

    // The values come back from the handle positions.
    m_pkSlider->CalculateValues();
    EXPECT_EQ(50, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(100, m_pkSlider->GetRange2().GetValue());

    // Another range start: 75 of 50..100 at 100, the far end gives 100.
    m_pkSlider->GetRange().SetRange(50, 100);
    m_pkSlider->SetValue(CGUIValue(75));
    EXPECT_FLOAT_EQ(100.0f, m_pkSlider->GetFirstHandle().m_fX1);

    CGUIRangeSlider kVertical(nullptr, 0.0f, 0.0f, 30.0f, 120.0f, ObjectHandle_t(2));
    kVertical.SetImages(eBackground, eHandle, eRangeImage);
    kVertical.SetOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    // The upright track has 120 - 20 = 100 pixels of travel and counts from the top, so 25 lands
    // at y 25.
    kVertical.SetValue(CGUIValue(25));
    EXPECT_FLOAT_EQ(5.0f, kVertical.GetFirstHandle().m_fX1);
    EXPECT_FLOAT_EQ(25.0f, kVertical.GetFirstHandle().m_fY1);
}

TEST_F(RangeSliderTest, DraggingAHandlePastTheOtherSwapsTheRoles)
{
    CValueRecorder kRecorder;
    Observe(*m_pkSlider, kRecorder);
    m_pkSlider->SetValue(CGUIValue(20));
    m_pkSlider->SetValue2(CGUIValue(60));
    kRecorder.m_kSeen.clear();
    // First handle at 40..60, second at 120..140 (relative).
    ASSERT_TRUE(m_pkSlider->DoButtonDown(10.0f + 50.0f, 25.0f));
    EXPECT_EQ(CGUIRangeSlider::PART_FIRST_HANDLE, m_pkSlider->GetActivePart());
    // The handle is centred under the pointer instead of moved by the delta: 170 - 10 = 160 gives
    // 80, where 40 + 110 = 150 would give 75. The values then follow the order of the positions,
    // so the left handle's 60 becomes the first value.
    EXPECT_TRUE(m_pkSlider->DoDrag(110.0f, 0.0f, 10.0f + 170.0f, 25.0f));
    // The first handle stands at 160, right of the second (120).
    EXPECT_EQ(60, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(80, m_pkSlider->GetRange2().GetValue());
    // The press itself recomputed and sent the second value.
    EXPECT_EQ((std::vector<std::string>{"60@1,0", "60@0,0", "80@1,0"}), kRecorder.m_kSeen);
    EXPECT_TRUE(m_pkSlider->DoDragEnd(10.0f + 500.0f, 25.0f));
    EXPECT_EQ(100, m_pkSlider->GetRange2().GetValue());
    EXPECT_EQ(CGUIRangeSlider::PART_NONE, m_pkSlider->GetActivePart());
    EXPECT_FALSE(m_pkSlider->DoDrag(1.0f, 0.0f, 50.0f, 25.0f));
    // The recorder is a local and is gone before TearDown frees the slider, so it has to be
    // detached here.
    m_pkSlider->GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(RangeSliderTest, RangeBarDragStopsAtTheEnds)
{
    m_pkSlider->SetValue(CGUIValue(20));
    m_pkSlider->SetValue2(CGUIValue(60));
    m_pkSlider->DoDraw();
    // The bar lies between the handle centres (50..130) across the whole height.
    ASSERT_TRUE(m_pkSlider->DoButtonDown(10.0f + 90.0f, 11.0f));
    // The press is 1 pixel below the control's top and so above both handles, which span 5..25 in
    // y; only the bar can be hit.
    EXPECT_EQ(CGUIRangeSlider::PART_RANGE_BAR, m_pkSlider->GetActivePart());
    EXPECT_TRUE(m_pkSlider->DoDrag(30.0f, 0.0f, 130.0f, 11.0f));
    // Both handles move by the delta: 40 + 30 = 70 gives 35 and 120 + 30 = 150 gives 75, so the
    // values stay 40 apart.
    EXPECT_EQ(35, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(75, m_pkSlider->GetRange2().GetValue());
    // 70 more would push the second handle to 220: nothing moves.
    EXPECT_TRUE(m_pkSlider->DoDrag(70.0f, 0.0f, 200.0f, 11.0f));
    EXPECT_FLOAT_EQ(150.0f, m_pkSlider->GetSecondHandle().m_fX1);
    // Touching the left end is refused too; one pixel short of it is not.
    EXPECT_TRUE(m_pkSlider->DoDrag(-70.0f, 0.0f, 130.0f, 11.0f));
    EXPECT_FLOAT_EQ(70.0f, m_pkSlider->GetFirstHandle().m_fX1);
    EXPECT_TRUE(m_pkSlider->DoDrag(-69.0f, 0.0f, 130.0f, 11.0f));
    EXPECT_FLOAT_EQ(1.0f, m_pkSlider->GetFirstHandle().m_fX1);
    // Positions 1 and 81 stand for 0.5 and 40.5, and the fraction is dropped.
    EXPECT_EQ(0, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(40, m_pkSlider->GetRange2().GetValue());

    // A press that hits nothing.
    m_pkSlider->DoDragEnd(130.0f, 11.0f);
    m_pkSlider->DoDraw();
    EXPECT_FALSE(m_pkSlider->DoButtonDown(10.0f + 215.0f, 25.0f));
    EXPECT_EQ(CGUIRangeSlider::PART_NONE, m_pkSlider->GetActivePart());
}

TEST_F(RangeSliderTest, ClicksBringTheNearerOuterHandle)
{
    m_pkSlider->SetValue(CGUIValue(20));
    m_pkSlider->SetValue2(CGUIValue(60));
    // Between the handles: nothing moves, the values are recomputed.
    EXPECT_TRUE(m_pkSlider->DoClick(10.0f + 90.0f, 25.0f));
    EXPECT_EQ(20, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(60, m_pkSlider->GetRange2().GetValue());
    EXPECT_TRUE(m_pkSlider->DoClick(10.0f + 20.0f, 25.0f));
    // The first handle is centred on the click at 20, so its left edge is at 10, which is value 5.
    EXPECT_EQ(5, m_pkSlider->GetRange().GetValue());
    EXPECT_TRUE(m_pkSlider->DoClick(10.0f + 400.0f, 25.0f));
    EXPECT_EQ(100, m_pkSlider->GetRange2().GetValue());

    // While a press is active the click belongs to the drag.
    ASSERT_TRUE(m_pkSlider->DoButtonDown(10.0f + 15.0f, 25.0f));
    EXPECT_FALSE(m_pkSlider->DoClick(10.0f + 15.0f, 25.0f));
}

TEST_F(RangeSliderTest, DrawsBackgroundRangeAndBothHandles)
{
    m_pkSlider->SetBackgroundMargin(5.0f);
    // The values are set in reverse, which leaves the first handle on the right at 120 and the
    // second at 40. The bar still runs from the left centre to the right one, from 10 + 50 = 60
    // with width 80. The margin of 5 narrows the background to 220 - 2 * 5 = 210.
    m_pkSlider->SetValue(CGUIValue(60));
    m_pkSlider->SetValue2(CGUIValue(20));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(m_pkSlider->DoDraw());
    EXPECT_EQ((std::vector<std::string>{"Blit(-70, 0, 0, 40, 6, 15, 22, 210, 6, 255)",
                                        "Blit(-68, 0, 0, 10, 4, 60, 23, 80, 4, 255)",
                                        "Blit(-69, 0, 0, 20, 20, 130, 15, 20, 20, 255)",
                                        "Blit(-69, 0, 0, 20, 20, 50, 15, 20, 20, 255)"}),
              m_pkGfx->TakeJournal());
}

TEST_F(RangeSliderTest, DegenerateTrackPutsHandlesAtZero)
{
    // A range of 5..5 has no span to divide by, so the handle falls back to 0.
    m_pkSlider->GetRange().SetRange(5, 5);
    m_pkSlider->SetValue(CGUIValue(5));
    EXPECT_FLOAT_EQ(0.0f, m_pkSlider->GetFirstHandle().m_fX1);
    // A control as wide as its handle has no travel: 20 - 20 = 0. The click then reads the values
    // from the handle positions, and the 40 set before becomes the minimum, 0.
    m_pkSlider->SetWidth(20.0f);
    m_pkSlider->GetRange().SetRange(0, 100);
    m_pkSlider->SetValue(CGUIValue(40));
    EXPECT_FLOAT_EQ(0.0f, m_pkSlider->GetFirstHandle().m_fX1);
    m_pkSlider->DoClick(10.0f + 15.0f, 25.0f);
    EXPECT_EQ(0, m_pkSlider->GetRange().GetValue());
}

TEST_F(RangeSliderTest, SecondValueKeepsTheBoundsItWasGiven)
{
    // Only the first range is widened. The second still ends at 100 and cuts 150 down to it.
    m_pkSlider->GetRange().SetRange(0, 200);
    m_pkSlider->SetValue2(CGUIValue(150));
    EXPECT_EQ(100, m_pkSlider->GetRange2().GetValue());
    // Keyboard steps change the first value but not the handles.
    m_pkSlider->SetValue(CGUIValue(10));
    // Over 0..200 one unit is one pixel, so a handle that followed Increase would show at 11
    // instead of 10.
    const float fBefore = m_pkSlider->GetFirstHandle().m_fX1;
    m_pkSlider->Increase();
    EXPECT_EQ(11, m_pkSlider->GetRange().GetValue());
    EXPECT_FLOAT_EQ(fBefore, m_pkSlider->GetFirstHandle().m_fX1);
}

TEST_F(RangeSliderTest, RoundTripsAndReadsTheOldMargins)
{
    m_pkSlider->SetValue(CGUIValue(30));
    m_pkSlider->SetValue2(CGUIValue(70));
    m_pkSlider->SetBackgroundMargin(4.0f);
    CValueRecorder kRecorder;
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*m_pkSlider, bBinary);
        CGUIRangeSlider* pkRead = dynamic_cast<CGUIRangeSlider*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(30, pkRead->GetRange().GetValue());
        EXPECT_EQ(70, pkRead->GetRange2().GetValue());
        EXPECT_FLOAT_EQ(4.0f, pkRead->GetBackgroundMargin());
        ImageResource_t eB, eH, eR;
        pkRead->GetImages(eB, eH, eR);
        EXPECT_EQ(eHandle, eH);
        EXPECT_FLOAT_EQ(140.0f, pkRead->GetSecondHandle().m_fX1);
        EXPECT_FLOAT_EQ(20.0f, pkRead->GetSecondHandle().m_fX2 - pkRead->GetSecondHandle().m_fX1);
    }

    std::string kOld = WriteXML(*m_pkSlider);
    kOld = kOld.substr(kOld.find("<ClassVersion>"));
    kOld.replace(0, kOld.find('\n'), "<ClassVersion>1</ClassVersion>");
    ReplaceElement(kOld, "BackgroundMargin", "<MarginX>4</MarginX>\n<MarginY>9</MarginY>");
    CGUIRangeSlider kRead;
    // The recorder is attached before the read, as an announcement made during loading would
    // otherwise go unseen.
    Observe(kRead, kRecorder);
    ReadXML(kRead, kOld);
    // The 4 and the 9 differ so that the result shows which old margin counts: MarginY.
    EXPECT_FLOAT_EQ(9.0f, kRead.GetBackgroundMargin());
    EXPECT_EQ(70, kRead.GetRange2().GetValue());
    // Reading announces neither value.
    EXPECT_TRUE(kRecorder.m_kSeen.empty());
    kRead.GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

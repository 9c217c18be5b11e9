/*
 * Tests a scroll bar made of a slider and two arrow buttons that moves another object as its value
 * changes. The fixture builds an object tree with the real event handler, so a press travels from
 * mouse event to button to bar and starts a timer animation. Each elapsed interval then changes
 * the slider's value, and the bar shifts the scrolled object by the same amount. The value lives
 * in the slider's range, while the scrolled object can be found again by its ID. After
 * construction, AdaptSliderSize and then RecalculateScrollingRange bring the slider's length and
 * the range into line with the content.
 */
#include "controls/ValueTestSupport.h"
#include "support/ObjectTestSupport.h"

#include "controls/containers/CGUIScrollBar.h"
#include "core/CGUI.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "controls/CGUIStandardFactory.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"

#include <climits>
#include <cmath>
#include <limits>
#include <typeinfo>

using objtest::Geometry;

namespace
{
typedef std::vector<std::string> Strings_t;

// Puts five image numbers before the slash and the nine-patch borders after it, in the order top,
// bottom, left, right. The borders have no separators, so the text is clear only while each has
// one digit: 2200 means 2 at top and bottom, 0 at the sides.
std::string Images(const CGUIButton* pkButton)
{
    ImageResource_t ae[5];
    pkButton->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    std::string kResult;
    for (ImageResource_t e : ae)
    {
        kResult += std::to_string(e) + " ";
    }
    const CGUINinePatch& rkPatch = pkButton->GetNinePatch();
    return kResult + "/ " + std::to_string(rkPatch.GetTop()) + std::to_string(rkPatch.GetBottom()) +
           std::to_string(rkPatch.GetLeft()) + std::to_string(rkPatch.GetRight());
}

std::string Images(const CGUISlider* pkSlider)
{
    const CGUINinePatch& rkPatch = pkSlider->GetNinePatch();
    return std::to_string(pkSlider->GetBackgroundImage()) + " " +
           std::to_string(pkSlider->GetKnobNormalImage()) + " " +
           std::to_string(pkSlider->GetKnobHighlightedImage()) + " " +
           std::to_string(pkSlider->GetKnobPressedImage()) + " " +
           std::to_string(pkSlider->GetKnobGrayedOutImage()) + " / " + std::to_string(rkPatch.GetTop()) +
           std::to_string(rkPatch.GetBottom()) + std::to_string(rkPatch.GetLeft()) +
           std::to_string(rkPatch.GetRight());
}

// A root of 800 x 600 holding a 300 x 200 parent at (100, 50), the real event handler and
// a timer in step mode.
class ScrollBarTest : public valuetest::ValueControlTest
{
protected:
    void SetUp() override
    {
        ValueControlTest::SetUp();
        // One tick stands for 10 ms, which Wait relies on when it turns milliseconds into ticks.
        Timer().SetStepDuration(10);
        m_pkRoot = new CGUI(0, 0, 800, 600, ObjectHandle_t(0));
        m_pkParent = new CGUICompositeObject(m_pkRoot, 100, 50, 300, 200, ObjectHandle_t(0));
    }
    void TearDown() override
    {
        // The event handler may still point into the tree, as after a test that ends with a button
        // dragged. Both pointers are cleared while the objects exist; then the tree goes, then the
        // handler.
        Events().SetPressedObject(nullptr, true);
        Events().SetDraggedObject(nullptr);
        delete m_pkRoot;
        Registry().DeleteEventHandler();
        ValueControlTest::TearDown();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    static CGUIEventHandler& Events() { return Registry().GetEventHandler(); }

    // The bar takes its length from m_pkParent during construction, so the parent's size has to be
    // set before this call.
    CGUIScrollBar* Bar(CGUICommonEnums::Orientation_t eOrientation, CGUIObject* pkScrolled = nullptr)
    {
        return new CGUIScrollBar(m_pkParent, pkScrolled, 1, CGUIRange::BASE_MIN, eOrientation,
                                 ObjectHandle_t(0));
    }

    // A vertical bar over the parent's full 300 height next to a 100 x 250 content object.
    CGUIScrollBar* VerticalBarWithContent()
    {
        m_pkParent->SetHeight(300);
        m_pkContent = new CGUIObject(m_pkParent, 30, 0, 100, 250, ObjectHandle_t(42));
        CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_VERTICAL, m_pkContent);
        // Cuts the slider to 300 - 20 - 20 = 260 before the range is computed, because the knob's
        // size depends on the slider's length as well as on the range.
        pkBar->AdaptSliderSize();
        // Gives a range of 0 to 250 - 100 = 150, the end that the arrow button tests run into.
        pkBar->RecalculateScrollingRange(100);
        return pkBar;
    }

    // Left button press or release at the centre of an object, through the event handler.
    void Mouse(int iType, const CGUIObject* pkTarget)
    {
        m_pkRoot->UpdateInvalidation();
        const CGUIRect kRect = pkTarget->GetCurrentScreenRect();
        CGUIMouseEvent kEvent(iType, 0, static_cast<int>((kRect.m_fX1 + kRect.m_fX2) / 2),
                              static_cast<int>((kRect.m_fY1 + kRect.m_fY2) / 2),
                              iType == CGUIEvent::LBUTTONDOWN, false);
        Events().HandleEvent(&kEvent);
    }

    // No time passes between press and release, so the repeat does not fire and the whole effect
    // comes from the click at the release.
    void Click(const CGUIObject* pkTarget)
    {
        Mouse(CGUIEvent::LBUTTONDOWN, pkTarget);
        Mouse(CGUIEvent::LBUTTONUP, pkTarget);
    }

    static void Wait(unsigned int uiMilliseconds)
    {
        for (unsigned int i = 0; i < uiMilliseconds / 10; ++i)
        {
            Tick();
        }
    }

    static int Value(const CGUIScrollBar* pkBar) { return pkBar->GetSlider()->GetRange().GetValue(); }

    CGUI* m_pkRoot = nullptr;
    CGUICompositeObject* m_pkParent = nullptr;
    CGUIObject* m_pkContent = nullptr;
};

// --- Construction and geometry ---------------------------------------------------------

TEST_F(ScrollBarTest, AHorizontalBarSpansItsParentWithSquareButtonsAtBothEnds)
{
    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    ASSERT_EQ(3u, pkBar->GetNumberOfChildren());
    EXPECT_EQ(pkBar->GetSlider(), pkBar->GetChild(0));
    EXPECT_EQ(pkBar->GetUpLeftButton(), pkBar->GetChild(1));
    EXPECT_EQ(pkBar->GetDownRightButton(), pkBar->GetChild(2));
    EXPECT_EQ("0,0 300x20", Geometry(pkBar));
    EXPECT_EQ("0,0 20x20", Geometry(pkBar->GetUpLeftButton()));
    EXPECT_EQ("280,0 20x20", Geometry(pkBar->GetDownRightButton()));
    // The slider starts over the full bar and overlaps the buttons. AdaptSliderSize cuts it to the
    // free part, 300 - 2 x 20 = 260, starting at 20.
    EXPECT_EQ("0,0 300x20", Geometry(pkBar->GetSlider()));
    pkBar->AdaptSliderSize();
    EXPECT_EQ("20,0 260x20", Geometry(pkBar->GetSlider()));
    EXPECT_EQ("280,0 20x20", Geometry(pkBar->GetDownRightButton()));

    EXPECT_EQ("-55 -54 -54 -54 0 / 2200", Images(pkBar->GetSlider()));
    EXPECT_EQ("-59 -59 -59 -59 -59 / 5555", Images(pkBar->GetUpLeftButton()));
    EXPECT_EQ("-58 -58 -58 -58 -58 / 5555", Images(pkBar->GetDownRightButton()));
    EXPECT_TRUE(pkBar->GetSlider()->GetStretchImages());

    const CGUIRange& rkRange = pkBar->GetRange();
    EXPECT_TRUE(rkRange.IsExtremeLevelsAreAlwaysValid());
    EXPECT_EQ(0, rkRange.GetMinValue());
    EXPECT_EQ(1, rkRange.GetMaxValue());
    EXPECT_FLOAT_EQ(0, pkBar->GetSlider()->GetSliderTrackDistance());
    EXPECT_EQ(40u, pkBar->GetScrollInterval());
    EXPECT_EQ(1u, pkBar->GetScrollSpeed());
    EXPECT_EQ("GUIScrollBar", streamtest::ToStd(pkBar->GetStreamName()));
    EXPECT_FALSE(pkBar->GetFocussableFlag());
    // The slider has all four bits set. The buttons share 1 and 2 and differ in 4 against 8; this
    // difference keeps one at the start and lets the other follow the far end when the bar grows.
    const unsigned char aucAnchors[3] = {15, 1 | 2 | 4, 1 | 2 | 8};
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(pkBar->GetChild(i)->GetFocussableFlag()) << i;
        const CGUILayouterAnchor* pkAnchor =
            dynamic_cast<CGUILayouterAnchor*>(pkBar->GetChild(i)->GetLayouter());
        ASSERT_NE(nullptr, pkAnchor) << i;
        EXPECT_EQ(aucAnchors[i], pkAnchor->GetAnchors()) << i;
    }

    // The anchors keep the parts in place when the bar grows.
    pkBar->SetWidth(400);
    // The bar has gained 100, so the far button goes from 280 to 380 and the slider from 260 to
    // 360, without another call to AdaptSliderSize.
    EXPECT_EQ("380,0 20x20", Geometry(pkBar->GetDownRightButton()));
    EXPECT_EQ("20,0 360x20", Geometry(pkBar->GetSlider()));
    EXPECT_EQ("0,0 20x20", Geometry(pkBar->GetUpLeftButton()));
}

TEST_F(ScrollBarTest, AVerticalBarTakesItsParentsHeightAndTheVerticalImages)
{
    // The parent's height of 200 becomes the bar's length, which leaves the slider 200 - 40 = 160.
    // After growing to 250, the far button stands at 250 - 20 = 230 and the slider is 250 - 40 =
    // 210 long.
    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_VERTICAL);
    EXPECT_EQ("0,0 20x200", Geometry(pkBar));
    EXPECT_EQ("0,0 20x20", Geometry(pkBar->GetUpLeftButton()));
    EXPECT_EQ("0,180 20x20", Geometry(pkBar->GetDownRightButton()));
    pkBar->AdaptSliderSize();
    EXPECT_EQ("0,20 20x160", Geometry(pkBar->GetSlider()));
    EXPECT_EQ("-53 -52 -52 -52 0 / 0022", Images(pkBar->GetSlider()));
    EXPECT_EQ("-57 -57 -57 -57 -57 / 5555", Images(pkBar->GetUpLeftButton()));
    EXPECT_EQ("-56 -56 -56 -56 -56 / 5555", Images(pkBar->GetDownRightButton()));
    pkBar->SetHeight(250);
    EXPECT_EQ("0,230 20x20", Geometry(pkBar->GetDownRightButton()));
    EXPECT_EQ("0,20 20x210", Geometry(pkBar->GetSlider()));

    // Without a parent the bar keeps its initial 20 x 20.
    std::unique_ptr<CGUIScrollBar> pkLoose(
        new CGUIScrollBar(nullptr, nullptr, 1, CGUIRange::BASE_MIN, 1, ObjectHandle_t(0)));
    EXPECT_EQ("0,0 20x20", Geometry(pkLoose.get()));
    EXPECT_EQ("0,0 20x20", Geometry(pkLoose->GetDownRightButton()));
}

// An orientation that is neither of the two is logged, not thrown. The three parts exist all the
// same, so their getters return objects, but the bar stays 20 x 20 although its parent is 300
// wide.
TEST_F(ScrollBarTest, AnIllegalOrientationIsReportedAndLeavesThePartsUnplacedWithoutImages)
{
    streamtest::CLogCapture kLog;
    CGUIScrollBar* pkBar = Bar(2);
    EXPECT_EQ(Strings_t({"ERROR: CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n"}),
              kLog.m_kLines);
    ASSERT_NE(nullptr, pkBar->GetSlider());
    EXPECT_EQ("0,0 20x20", Geometry(pkBar));
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ("0,0 20x20", Geometry(pkBar->GetChild(i))) << i;
    }
    EXPECT_EQ("0 0 0 0 0 / 0000", Images(pkBar->GetSlider()));
    EXPECT_EQ("0 0 0 0 0 / 0000", Images(pkBar->GetUpLeftButton()));
}

// AdaptSliderSize reserves room only for visible buttons, so it is called again after each change
// of visibility.
TEST_F(ScrollBarTest, HiddenButtonsLeaveTheWholeBarToTheSlider)
{
    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    pkBar->HideButtons(true);
    EXPECT_TRUE(pkBar->GetUpLeftButton()->IsInvisible());
    EXPECT_TRUE(pkBar->GetDownRightButton()->IsInvisible());
    pkBar->AdaptSliderSize();
    EXPECT_EQ("0,0 300x20", Geometry(pkBar->GetSlider()));
    pkBar->HideButtons(false);
    pkBar->AdaptSliderSize();
    EXPECT_EQ("20,0 260x20", Geometry(pkBar->GetSlider()));
    // Buttons wider than the bar leave the slider no length, never a negative one.
    pkBar->SetWidth(30);
    // 30 - 2 x 20 would be -10; the length stops at 0.
    pkBar->AdaptSliderSize();
    EXPECT_FLOAT_EQ(0, pkBar->GetSlider()->GetWidth());
}

// --- Range and following the slider ----------------------------------------------------

TEST_F(ScrollBarTest, TheRangeIsThePartOfTheScrolledObjectBeyondTheVisibleExtent)
{
    CGUIScrollBar* pkBar = VerticalBarWithContent();
    EXPECT_EQ(0, pkBar->GetRange().GetMinValue());
    EXPECT_EQ(150, pkBar->GetRange().GetMaxValue());
    EXPECT_FLOAT_EQ(260, pkBar->GetSlider()->GetHeight());
    // The knob fills the slider's length in the ratio of length to length plus range: 260 / (260 +
    // 150) of 260, about 165. With an empty range that becomes the full 260.
    EXPECT_FLOAT_EQ(260.0f * 260.0f / 410.0f, pkBar->GetSlider()->GetKnobHeight());

    pkBar->SetValue(CGUIValue(37));
    EXPECT_EQ(37, Value(pkBar));
    // The object moves against the value: 37 puts its top at -37. A value beyond the range is cut
    // to the maximum, so 999 ends at -150.
    EXPECT_EQ("30,-37 100x250", Geometry(m_pkContent));
    pkBar->SetValue(CGUIValue(999));
    EXPECT_EQ("30,-150 100x250", Geometry(m_pkContent));

    // Recalculating from a scrolled position measures the unscrolled object and keeps the value.
    pkBar->SetValue(CGUIValue(37));
    pkBar->RecalculateScrollingRange(200);
    // The scrolled distance is added back before measuring: -37 + 37 + 250 - 200 = 50. Without
    // that the range would come out as 13 and the end of the object could not be reached.
    EXPECT_EQ(50, pkBar->GetRange().GetMaxValue());
    EXPECT_EQ(37, Value(pkBar));
    EXPECT_EQ("30,-37 100x250", Geometry(m_pkContent));
    // A larger visible extent clamps the value, and the object follows.
    pkBar->RecalculateScrollingRange(300);
    // 250 is less than the visible 300, so the range is empty rather than negative. The value
    // drops from 37 to 0 and takes the object back to its starting place.
    EXPECT_EQ(0, pkBar->GetRange().GetMaxValue());
    EXPECT_EQ("30,0 100x250", Geometry(m_pkContent));
    EXPECT_FLOAT_EQ(260, pkBar->GetSlider()->GetKnobHeight());

    // Visible extents that are not finite change nothing; a huge object saturates.
    pkBar->RecalculateScrollingRange(100);
    for (float fExtent : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        pkBar->RecalculateScrollingRange(fExtent);
        EXPECT_EQ(150, pkBar->GetRange().GetMaxValue());
    }
    // 1e30 is far beyond int, and converting it directly is undefined in C++. The maximum has to
    // stop at INT_MAX, and the knob's size has to stay a finite number.
    m_pkContent->SetHeight(1e30f);
    pkBar->RecalculateScrollingRange(100);
    EXPECT_EQ(INT_MAX, pkBar->GetRange().GetMaxValue());
    EXPECT_TRUE(std::isfinite(pkBar->GetSlider()->GetKnobHeight()));
}

TEST_F(ScrollBarTest, TheScrolledObjectIsFoundByIDFollowedHorizontallyAndMayDie)
{
    CGUIObject* pkWide = new CGUIObject(m_pkParent, 5, 0, 500, 50, ObjectHandle_t(77));
    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL, pkWide);
    EXPECT_EQ(ObjectHandle_t(77), pkBar->GetScrolledObjectID());
    pkBar->AdaptSliderSize();
    pkBar->RecalculateScrollingRange(300);
    // The range reaches to the object's far edge, so its own offset counts: 5 + 500 - 300 = 205.
    EXPECT_EQ(205, pkBar->GetRange().GetMaxValue());
    pkBar->SetValue(CGUIValue(20));
    EXPECT_EQ("-15,0 500x50", Geometry(pkWide));

    // Gone: the bar only tracks the value; a new object with the ID is found again.
    delete pkWide;
    EXPECT_EQ(nullptr, pkBar->GetScrolledObject());
    pkBar->SetValue(CGUIValue(30));
    CGUIObject* pkSuccessor = new CGUIObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(77));
    pkBar->SetValue(CGUIValue(35));
    EXPECT_EQ(pkSuccessor, pkBar->GetScrolledObject());
    // The bar moves its object by the change of the value, not to an absolute place. The successor
    // starts at 0 and sees only the step from 30 to 35, so it lands at -5; the earlier 30 is not
    // made up.
    EXPECT_EQ("-5,0 10x10", Geometry(pkSuccessor));

    // Without an ID only the value is tracked.
    CGUIScrollBar* pkIdle = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    pkIdle->GetRange().SetRange(0, 10);
    pkIdle->SetValue(CGUIValue(4));
    EXPECT_EQ(nullptr, pkIdle->GetScrolledObject());
    pkIdle->SetScrolledObject(pkSuccessor);
    pkIdle->SetValue(CGUIValue(6));
    // An object set directly takes part from the next change on: 6 - 4 = 2 moves it from -5 to -7.
    EXPECT_EQ("-7,0 10x10", Geometry(pkSuccessor));
}

// --- Arrow buttons and timing ----------------------------------------------------------

TEST_F(ScrollBarTest, HoldingAnArrowButtonRepeatsUntilTheEndOfTheRange)
{
    CGUIScrollBar* pkBar = VerticalBarWithContent();
    pkBar->SetValue(CGUIValue(145));
    Mouse(CGUIEvent::LBUTTONDOWN, pkBar->GetDownRightButton());
    EXPECT_TRUE(Timer().IsAnimating(pkBar));
    EXPECT_EQ(145, Value(pkBar)) << "the first repeat comes one interval later";
    Wait(120);
    // At the default interval of 40 ms, 120 ms make three steps of 1.
    EXPECT_EQ(148, Value(pkBar));
    Wait(130);
    // 250 ms in all would make six steps, to 151, but the value stops at 150. The click at the
    // release cannot push it further either.
    EXPECT_EQ(150, Value(pkBar));
    EXPECT_EQ("30,-150 100x250", Geometry(m_pkContent));
    Mouse(CGUIEvent::LBUTTONUP, pkBar->GetDownRightButton());
    EXPECT_FALSE(Timer().IsAnimating(pkBar));
    EXPECT_EQ(150, Value(pkBar));

    // Holding up/left walks back at the same pace; the release steps once more.
    Mouse(CGUIEvent::LBUTTONDOWN, pkBar->GetUpLeftButton());
    Wait(80);
    // Two intervals fit into 80 ms, from 150 to 148. The release over the same button then counts
    // as a click and takes the value to 147.
    EXPECT_EQ(148, Value(pkBar));
    Mouse(CGUIEvent::LBUTTONUP, pkBar->GetUpLeftButton());
    EXPECT_EQ(147, Value(pkBar));
    EXPECT_EQ("30,-147 100x250", Geometry(m_pkContent));

    // Released away from the button: no click, and the drag's end stops the repeat.
    Mouse(CGUIEvent::LBUTTONDOWN, pkBar->GetUpLeftButton());
    Wait(40);
    // One interval has brought 147 to 146. The 100 ms that follow must add nothing, although two
    // more intervals would fit in.
    Mouse(CGUIEvent::LBUTTONUP, m_pkContent);
    EXPECT_FALSE(Timer().IsAnimating(pkBar));
    Wait(100);
    EXPECT_EQ(146, Value(pkBar));
}

TEST_F(ScrollBarTest, AClickStepsOnceByTheScrollSpeedAndStopsAtTheEnds)
{
    CGUIScrollBar* pkBar = VerticalBarWithContent();
    Click(pkBar->GetUpLeftButton());
    EXPECT_EQ(0, Value(pkBar));
    EXPECT_EQ("30,0 100x250", Geometry(m_pkContent));
    EXPECT_FALSE(Timer().IsAnimating(pkBar));

    Click(pkBar->GetDownRightButton());
    EXPECT_EQ(1, Value(pkBar));
    pkBar->SetScrollSpeed(25);
    // The speed is handed on to the slider, which is why a bar without a slider reports 0.
    EXPECT_EQ(25u, pkBar->GetSlider()->GetAnimationSpeed());
    Click(pkBar->GetDownRightButton());
    EXPECT_EQ(26, Value(pkBar));
    EXPECT_EQ("30,-26 100x250", Geometry(m_pkContent));
    // Adding UINT_MAX to 26 does not fit into an int. The result has to be the end of the range
    // and not a wrapped value, in both directions.
    pkBar->SetScrollSpeed(UINT_MAX);
    Click(pkBar->GetDownRightButton());
    EXPECT_EQ(150, Value(pkBar));
    Click(pkBar->GetUpLeftButton());
    EXPECT_EQ(0, Value(pkBar));

    // A new interval counts from the next press.
    pkBar->SetScrollSpeed(1);
    pkBar->SetScrollInterval(60);
    Mouse(CGUIEvent::LBUTTONDOWN, pkBar->GetDownRightButton());
    // 50 ms fall short of the new interval of 60, and the next 10 complete it. With the old 40 the
    // value would already be 1.
    Wait(50);
    EXPECT_EQ(0, Value(pkBar));
    Wait(10);
    EXPECT_EQ(1, Value(pkBar));
    Mouse(CGUIEvent::LBUTTONUP, pkBar->GetDownRightButton());

    // Presses elsewhere are not the bar's; a drag ending on a button stops the repeat.
    EXPECT_FALSE(pkBar->DoButtonDown(0, 0));
    EXPECT_FALSE(pkBar->DoClick(0, 0));
    Mouse(CGUIEvent::LBUTTONDOWN, pkBar->GetDownRightButton());
    Events().SetDraggedObject(pkBar->GetDownRightButton());
    // False does not mean that nothing happened here: the call has stopped the timer.
    EXPECT_FALSE(pkBar->DoDragEnd(0, 0));
    EXPECT_FALSE(Timer().IsAnimating(pkBar));
}

// A click moves at least one whole step towards its button wherever a step fits, and where
// the speed covers the steps it moves as far as before.
TEST_F(ScrollBarTest, AnArrowClickMovesAtLeastOneStepOfTheGrid)
{
    // The grid starts at 0 and the range ends at 150. With step 5 and speed 3, 5 + 3 = 8 lies
    // short of the next grid value, so the click goes a whole step, to 10. With speed 7, 5 + 7 =
    // 12 falls to 10 and 10 - 7 = 3 falls to 0. Step 0 means no grid, so 4 + 3 = 7 stands.
    const struct
    {
        unsigned int uiStep;
        unsigned int uiSpeed;
        // True makes the ends valid even off the grid. With step 40 a click down from 120 then
        // reaches 150, and a click up from there returns to 120. With false the value stays at
        // 120, since 160 is out of range.
        bool bExtremes;
        int iStart;
        bool bDown;
        int iExpected;
    } akCases[] = {
        {5, 1, false, 0, true, 5},      {5, 1, false, 10, false, 5},    {5, 3, false, 5, true, 10},
        {5, 4, false, 20, false, 15},   {5, 7, false, 5, true, 10},     {5, 7, false, 10, false, 0},
        {5, 5, false, 10, true, 15},    {1, 1, false, 7, true, 8},      {1, 25, false, 7, true, 32},
        {0, 3, false, 4, true, 7},      {0, 3, false, 4, false, 1},     {5, 1, false, 150, true, 150},
        {5, 1, false, 0, false, 0},     {40, 1, false, 120, true, 120}, {40, 1, true, 120, true, 150},
        {40, 1, true, 150, false, 120}, {40, 1, true, 0, true, 40},     {200, 1, true, 0, true, 150},
        {200, 1, false, 0, true, 0},
    };
    for (const auto& c : akCases)
    {
        CGUIScrollBar* pkBar = VerticalBarWithContent();
        CGUIRange& rkRange = pkBar->GetSlider()->GetRange();
        ASSERT_EQ(150, rkRange.GetMaxValue());
        // The grid is set before the value so that the start is judged by it; the ASSERT then
        // makes sure the start was accepted unchanged.
        rkRange.SetExtremeLevelsAreAlwaysValid(c.bExtremes);
        rkRange.SetStepSize(c.uiStep);
        pkBar->SetScrollSpeed(c.uiSpeed);
        pkBar->SetValue(CGUIValue(c.iStart));
        ASSERT_EQ(c.iStart, Value(pkBar));
        Click(c.bDown ? pkBar->GetDownRightButton() : pkBar->GetUpLeftButton());
        EXPECT_EQ(c.iExpected, Value(pkBar)) << "step " << c.uiStep << ", speed " << c.uiSpeed << ", from "
                                             << c.iStart << (c.bDown ? " down" : " up");
        EXPECT_EQ("30," + std::to_string(-c.iExpected) + " 100x250", Geometry(m_pkContent));
        // A bar left behind would cover the same spot and could take the next case's mouse events,
        // and old content would still hold ID 42.
        delete pkBar;
        delete m_pkContent;
    }
}

// --- Streams ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, ABarRoundTripsAndFindsItsPartsAndItsScrolledObjectAgain)
{
    CGUIScrollBar* pkBar = VerticalBarWithContent();
    pkBar->SetScrollInterval(60);
    pkBar->SetValue(CGUIValue(37));
    const std::string kXML = valuetest::ValueControlTest::WriteXML(*pkBar);
    EXPECT_EQ(0u,
              kXML.find(classid::Head("GUIScrollBar", classid::Control(CGUIScrollBar::CONTROL_CLASS_ID), 4)));
    // The bar's own fields come last, in an element of their own, and the scrolled object is
    // written as its ID.
    EXPECT_NE(
        std::string::npos,
        kXML.find("<GUIScrollBar>\n<ScrollInterval>60</ScrollInterval>\n<ScrolledObject>42</ScrolledObject>\n"
                  "</GUIScrollBar>\n</GUIScrollBar>"));

    for (bool bBinary : {false, true})
    {
        CGUICompositeObject* pkLoaded =
            static_cast<CGUICompositeObject*>(facttest::RoundTrip(*m_pkParent, bBinary).release());
        ASSERT_NE(nullptr, pkLoaded);
        m_pkRoot->AddObject(pkLoaded);
        CGUIObject* pkContent = pkLoaded->GetChild(0);
        CGUIScrollBar* pkLoadedBar = dynamic_cast<CGUIScrollBar*>(pkLoaded->GetChild(1));
        ASSERT_NE(nullptr, pkLoadedBar);
        EXPECT_EQ(60u, pkLoadedBar->GetScrollInterval());
        EXPECT_EQ(ObjectHandle_t(42), pkLoadedBar->GetScrolledObjectID());
        EXPECT_EQ(nullptr, pkLoadedBar->GetScrolledObject()) << "found on the first notification";
        ASSERT_NE(nullptr, pkLoadedBar->GetSlider());
        EXPECT_EQ(pkLoadedBar->GetChild(1), pkLoadedBar->GetUpLeftButton());
        EXPECT_EQ(pkLoadedBar->GetChild(2), pkLoadedBar->GetDownRightButton());
        EXPECT_EQ("0,20 20x260", Geometry(pkLoadedBar->GetSlider()));
        EXPECT_EQ(37, Value(pkLoadedBar));
        // The content was written at -37 together with the value 37, so reading the value must not
        // shift it a second time.
        EXPECT_EQ("30,-37 100x250", Geometry(pkContent));

        // Both copies hold ID 42: the first one in the tree is the original content.
        m_pkContent->SetObjectID(ObjectHandle_t(0));
        // This first change after loading makes the bar look up its object and move it by 37, from
        // -37 back to 0.
        pkLoadedBar->SetValue(CGUIValue(0));
        EXPECT_EQ(pkContent, pkLoadedBar->GetScrolledObject());
        EXPECT_EQ("30,0 100x250", Geometry(pkContent)) << (bBinary ? "binary" : "xml");
        // Restores the ID and removes the copy, so that the binary pass starts from the same tree
        // as the XML pass.
        m_pkContent->SetObjectID(ObjectHandle_t(42));
        delete pkLoaded;
    }
}

// Builds streams of versions 1 to 3 from the composite part of a current one. Version 1 has the
// interval ahead of that part under another name, version 2 ahead of it, version 3 behind it. None
// of them holds the scrolled object's ID, so it has to come out as 0.
TEST_F(ScrollBarTest, OlderVersionsAndHiddenButtonsReadAsBefore)
{
    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    pkBar->GetUpLeftButton()->SetInvisible(true);
    const std::string kXML = valuetest::ValueControlTest::WriteXML(*pkBar);
    const std::string::size_type uiComposite = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    const std::string::size_type uiOwn = kXML.rfind("<GUIScrollBar>\n<ScrollInterval>");
    ASSERT_NE(std::string::npos, uiOwn);
    const std::string kComposite = kXML.substr(uiComposite, uiOwn - uiComposite);

    struct Case_t
    {
        unsigned int uiVersion;
        std::string kBody;
        unsigned int uiInterval;
    };
    const Case_t akCases[] = {
        {1, "<AnimationScrollSpeed>60</AnimationScrollSpeed>\n<OldValue>3</OldValue>\n" + kComposite, 60},
        {2, "<ScrollInterval>55</ScrollInterval>\n" + kComposite, 55},
        {3, kComposite + "<GUIScrollBar>\n<ScrollInterval>45</ScrollInterval>\n</GUIScrollBar>\n", 45},
    };
    // The read has to create the child controls, so a factory that knows them is registered first.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    for (const Case_t& rkCase : akCases)
    {
        CGUIScrollBar* pkRead = new CGUIScrollBar();
        m_pkParent->AddObject(pkRead);
        valuetest::ValueControlTest::ReadXML(*pkRead, "<ClassVersion>" + std::to_string(rkCase.uiVersion) +
                                                          "</ClassVersion>\n" + rkCase.kBody);
        EXPECT_EQ(rkCase.uiInterval, pkRead->GetScrollInterval()) << rkCase.uiVersion;
        EXPECT_EQ(ObjectHandle_t(0), pkRead->GetScrolledObjectID());
        ASSERT_NE(nullptr, pkRead->GetDownRightButton()) << rkCase.uiVersion;
        // Only the up/left button was hidden when the stream was written; the bar hides the other
        // one to match.
        EXPECT_TRUE(pkRead->GetDownRightButton()->IsInvisible()) << rkCase.uiVersion;
        EXPECT_TRUE(pkRead->GetUpLeftButton()->IsInvisible());
        EXPECT_EQ("0,0 300x20", Geometry(pkRead->GetSlider())) << rkCase.uiVersion;
    }
    CGUIScrollBar kTooOld;
    EXPECT_THROW(
        valuetest::ValueControlTest::ReadXML(kTooOld, "<ClassVersion>0</ClassVersion>\n" + kComposite),
        CGUIStreamingException);
    Registry().DeleteFactoryManager();
}

// The parts are recognised by place in the child list and by class: slider, up/left button,
// down/right button. Here the first child is a button and the second a slider, so both pointers
// stay null, while the third fits. The calls that follow have to cope with the missing slider.
TEST_F(ScrollBarTest, ABarStreamedWithoutItsSliderNeverThrowsFromInputOrTimer)
{
    // Children of the wrong classes are not taken for the parts.
    CGUIScrollBar kSource;
    new CGUIButton(&kSource, 0, 0, 20, 20, Zt_String(""), NSmartPtr::SharedPtr<CGUICommand>(),
                   ObjectHandle_t(0));
    new CGUISlider(&kSource, 0, 0, 20, 20, 0, 0, 5, 1, CGUIRange::BASE_MIN, 0, ObjectHandle_t(0));
    new CGUIButton(&kSource, 0, 0, 20, 20, Zt_String(""), NSmartPtr::SharedPtr<CGUICommand>(),
                   ObjectHandle_t(0));
    const std::string kXML = valuetest::ValueControlTest::WriteXML(kSource);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIScrollBar* pkBar = new CGUIScrollBar();
    m_pkParent->AddObject(pkBar);
    valuetest::ValueControlTest::ReadXML(*pkBar, kXML);
    Registry().DeleteFactoryManager();
    EXPECT_EQ(nullptr, pkBar->GetSlider());
    EXPECT_EQ(nullptr, pkBar->GetUpLeftButton());
    ASSERT_NE(nullptr, pkBar->GetDownRightButton());

    CGUIObject* pkContent = new CGUIObject(m_pkParent, 0, 0, 50, 500, ObjectHandle_t(0));
    pkBar->SetScrolledObject(pkContent);
    pkBar->RecalculateScrollingRange(100);
    pkBar->AdaptKnobSize();
    pkBar->AdaptSliderSize();
    pkBar->DoAnimate(1.0f);
    EXPECT_FALSE(pkBar->DoClick(0, 0));
    // The press goes through the one button that was recognised. There is no value to step, so the
    // content has to stay at 0,0, during the wait as well.
    Click(pkBar->GetDownRightButton());
    Wait(100);
    EXPECT_EQ(0u, pkBar->GetScrollSpeed());
    pkBar->SetScrollSpeed(3);
    EXPECT_EQ("0,0 50x500", Geometry(pkContent));

    valuetest::CValueRecorder kRecorder;
    Observe(*pkBar, kRecorder);
    // Without a slider the bar still passes the value to its observers and reports success,
    // although it has no range to check the 9 against.
    EXPECT_TRUE(pkBar->SetValue(CGUIValue(9)));
    EXPECT_EQ(Strings_t({"9@0,0"}), kRecorder.m_kSeen);

    streamtest::CLogCapture kLog;
    // GetRange returns a reference and so cannot signal a missing slider by its result; it logs
    // and throws. Code that may meet such a bar has to check GetSlider first.
    EXPECT_THROW(pkBar->GetRange(), CGUIException);
    EXPECT_EQ(Strings_t({"ERROR: CGUIScrollBar::GetRange: Slider pointer is null!\n"}), kLog.m_kLines);
}

// A bar from the factory is a shell for a stream to fill: it has its default interval but no
// children, and its slider pointer is null.
TEST_F(ScrollBarTest, TheStandardFactoryBuildsAnEmptyBarAndRemovedPartsAreForgotten)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIScrollBar::CONTROL_CLASS_ID)));
    ASSERT_NE(nullptr, pkObject);
    // typeid gives the dynamic type only for an object of a polymorphic class, not for a pointer
    // to it, hence the reference.
    const auto& rkDynamic = *pkObject;
    EXPECT_EQ(typeid(CGUIScrollBar), typeid(rkDynamic));
    CGUIScrollBar* pkEmpty = static_cast<CGUIScrollBar*>(pkObject.get());
    EXPECT_EQ(0u, pkEmpty->GetNumberOfChildren());
    EXPECT_EQ(40u, pkEmpty->GetScrollInterval());
    EXPECT_EQ(nullptr, pkEmpty->GetSlider());

    CGUIScrollBar* pkBar = Bar(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    CGUISlider* pkSlider = pkBar->GetSlider();
    CGUIButton* pkButton = pkBar->GetUpLeftButton();
    // Removing a part has to clear the bar's pointer to it as well, or the bar would go on using
    // an object it no longer holds.
    pkBar->RemoveObject(pkSlider);
    pkBar->RemoveObject(pkButton);
    EXPECT_EQ(nullptr, pkBar->GetSlider());
    EXPECT_EQ(nullptr, pkBar->GetUpLeftButton());
    EXPECT_NE(nullptr, pkBar->GetDownRightButton());
    EXPECT_EQ(1u, pkBar->GetNumberOfChildren());
    // RemoveObject does not delete, so the two removed parts are the test's to free.
    delete pkSlider;
    delete pkButton;
}
} // namespace

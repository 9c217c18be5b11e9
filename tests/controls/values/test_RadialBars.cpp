/*
 * Checks the radial progress bar and the radial slider, which share angles, colours and a range.
 * Angles are degrees with 0 to the right, counted counter-clockwise, and by default the arc runs
 * from 180 down to 0. A press is turned into an angle and then into a value, while drawing goes
 * the other way, from the value to the end of the fill and the knob. The tests check both
 * directions through the range and the draw journal, then what copying, assigning and streaming
 * keep.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIRadialProgressBar.h"
#include "controls/values/CGUIRadialSlider.h"
#include "controls/values/RotaryAngles.h"

#include <cstdio>

using namespace valuetest;

namespace
{
class RadialTest : public ValueControlTest
{
protected:
    // A slider at (0, 0), 200 x 200 (centre (100, 100)), with a 10 x 6 knob.
    CGUIRadialSlider* Slider(CGUIRange::Base_t eBase = CGUIRange::BASE_MIN)
    {
        // The image must be known to the wrapper before CalculateImageSizes runs, as the knob
        // takes its 10 x 6 from it. The caller owns the returned slider.
        m_pkGfx->AddImage(-69, 10, 6);
        CGUIRadialSlider* pkSlider =
            new CGUIRadialSlider(nullptr, 0.0f, 0.0f, 200.0f, 200.0f, ObjectHandle_t(1));
        pkSlider->GetRange().SetBase(eBase);
        // With BASE_MAX the change of base mirrors the value from 0 to 100. This call settles that
        // change now, so it does not count as news in a test.
        pkSlider->CheckForValueChange();
        pkSlider->SetKnobImage(ImageResource_t(-69));
        pkSlider->CalculateImageSizes();
        return pkSlider;
    }

    // Presses at an angle (0 right, counter-clockwise) 60 px from the centre.
    static void PressAt(CGUIRadialSlider& rkSlider, float fAngle)
    {
        // The direction already follows the screen, where y grows downward, so both parts are
        // added to the centre. At 90 degrees the press lands at (100, 40).
        const RotaryAngles::Direction_t kDirection = RotaryAngles::FromRightCounterClockwise(fAngle);
        EXPECT_TRUE(
            rkSlider.DoButtonDown(100.0f + 60.0f * kDirection.m_fX, 100.0f + 60.0f * kDirection.m_fY));
    }
};
} // namespace

TEST_F(RadialTest, DefaultProgressBar)
{
    CGUIRadialProgressBar kBar;
    EXPECT_FALSE(kBar.GetUseArcs());
    EXPECT_FLOAT_EQ(20.0f, kBar.GetBarWidth());
    EXPECT_FLOAT_EQ(180.0f, kBar.GetStartAngle());
    EXPECT_FLOAT_EQ(0.0f, kBar.GetEndAngle());
    EXPECT_FLOAT_EQ(180.0f, kBar.GetSweep());
    EXPECT_EQ(0xFF888888u, kBar.GetUnfilledColor());
    EXPECT_EQ(0xFFFF0000u, kBar.GetFilledColor());
    EXPECT_EQ(100, kBar.GetRange().GetMaxValue());
    EXPECT_EQ(0, kBar.GetRange().GetValue());
    EXPECT_FALSE(kBar.GetFocussableFlag());
    EXPECT_FALSE(kBar.IsHighlightable());

    kBar.SetStartAngle(90.0f);
    EXPECT_FLOAT_EQ(90.0f, kBar.GetSweep());
    kBar.SetEndAngle(135.0f);
    // The sweep is the distance between the two angles without a sign, so a start of 90 below an
    // end of 135 gives 45.
    EXPECT_FLOAT_EQ(45.0f, kBar.GetSweep());
}

TEST_F(RadialTest, FillGrowsFromTheEndTheBaseNames)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        CGUIRadialProgressBar kBar(nullptr, 10.0f, 20.0f, 200.0f, 100.0f, ObjectHandle_t(1));
        kBar.GetRange().SetBase(eBase);
        kBar.SetValue(CGUIValue(25));
        m_pkGfx->TakeJournal();
        EXPECT_TRUE(kBar.DoDraw());
        // The full arc is drawn first in the unfilled colour and the fill on top. A quarter of 180
        // is 45 degrees: BASE_MIN runs from 180 down to 135, BASE_MAX from 0 up to 45.
        EXPECT_EQ((std::vector<std::string>{
                      "Color(136, 136, 136, 255)", "FilledRing(10, 20, 210, 120, 20, 180, 0, 0)",
                      "Color(255, 0, 0, 255)",
                      eBase == CGUIRange::BASE_MIN ? "FilledRing(10, 20, 210, 120, 20, 180, 135, 0)"
                                                   : "FilledRing(10, 20, 210, 120, 20, 0, 45, 0)"}),
                  m_pkGfx->TakeJournal())
            << eBase;
    }
    // Pie slices, and a fill outside the arc when the start lies below the end.
    CGUIRadialProgressBar kPie(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(2));
    kPie.SetUseArcs(true);
    kPie.SetStartAngle(0.0f);
    kPie.SetEndAngle(180.0f);
    kPie.SetValue(CGUIValue(50));
    m_pkGfx->TakeJournal();
    kPie.DoDraw();
    // The fill is always subtracted from the start angle with this base, so half of the 180 degree
    // sweep ends at 0 - 90 = -90.
    EXPECT_EQ((std::vector<std::string>{"FilledArc(0, 0, 100, 100, 0, 180, 0)",
                                        "FilledArc(0, 0, 100, 100, 0, -90, 0)"}),
              m_pkGfx->TakeJournal("FilledArc"));
}

TEST_F(RadialTest, KeyStepsClampAndReturnTrue)
{
    CGUIRadialProgressBar kBar;
    kBar.SetValue(CGUIValue(100));
    EXPECT_TRUE(kBar.Increase());
    EXPECT_EQ(100, kBar.GetRange().GetValue());
    EXPECT_TRUE(kBar.Decrease());
    EXPECT_EQ(99, kBar.GetRange().GetValue());
}

TEST_F(RadialTest, SliderPressesSetTheValueFromTheAngle)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider(Slider());
    struct Case_t
    {
        float fAngle;
        int iExpected;
    };
    // Within the arc the value is the share of the sweep passed since the start: 135 gives 45 /
    // 180 = 25 percent, and 10 gives 94.4, cut to 94. Outside it the nearer end counts: 300 is 60
    // degrees from the end at 0 and gives 100, 200 is 20 degrees from the start and gives 0.
    for (const Case_t& c :
         {Case_t{90.0f, 50}, Case_t{135.0f, 25}, Case_t{300.0f, 100}, Case_t{200.0f, 0}, Case_t{10.0f, 94}})
    {
        PressAt(*pkSlider, c.fAngle);
        EXPECT_EQ(c.iExpected, pkSlider->GetRange().GetValue()) << c.fAngle;
    }
    // Anywhere in the rectangle is consumed, also outside the ring.
    EXPECT_TRUE(pkSlider->DoClick(2.0f, 198.0f));
    // The point (100, 99) is one pixel above the centre, which is 90 degrees and therefore 50.
    EXPECT_TRUE(pkSlider->DoDrag(1.0f, 1.0f, 100.0f, 99.0f));
    EXPECT_TRUE(pkSlider->DoDragEnd(100.0f, 99.0f));
    EXPECT_EQ(50, pkSlider->GetRange().GetValue());

    std::unique_ptr<CGUIRadialSlider> pkOffset(Slider());
    // The share is applied to the width of the range and added to the minimum: 10 + 0.5 * 100 =
    // 60.
    pkOffset->GetRange().SetRange(10, 110);
    PressAt(*pkOffset, 90.0f);
    EXPECT_EQ(60, pkOffset->GetRange().GetValue());
}

TEST_F(RadialTest, KnobStandsAtTheEndOfTheFill)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        std::unique_ptr<CGUIRadialSlider> pkSlider(Slider(eBase));
        PressAt(*pkSlider, 135.0f);
        // The press is read the same way for both bases, so 135 degrees means 25 each time. Only
        // the end of the fill, and with it the knob, depends on the base.
        EXPECT_EQ(25, pkSlider->GetRange().GetValue());
        m_pkGfx->TakeJournal();
        pkSlider->DoDraw();
        const std::vector<std::string> kBlits = m_pkGfx->TakeJournal("Blit");
        ASSERT_EQ(1u, kBlits.size());
        float afBlit[10];
        // The journal text is parsed because the knob position is not a whole number. Entries 5
        // and 6 are the target corner, after the image number and the four source values.
        ASSERT_EQ(10, std::sscanf(kBlits[0].c_str(), "Blit(%f, %f, %f, %f, %f, %f, %f, %f, %f, %f)",
                                  &afBlit[0], &afBlit[1], &afBlit[2], &afBlit[3], &afBlit[4], &afBlit[5],
                                  &afBlit[6], &afBlit[7], &afBlit[8], &afBlit[9]));
        // On the ring's middle (radius 90) at 135 degrees (base 0) or 45 (base 1).
        const RotaryAngles::Direction_t kDirection =
            RotaryAngles::FromRightCounterClockwise(eBase == CGUIRange::BASE_MIN ? 135.0f : 45.0f);
        // Half the knob, 5 and 3, is taken off because a blit is placed by its corner. At 135
        // degrees the corner is about (31.36, 33.36).
        EXPECT_NEAR(100.0f + 90.0f * kDirection.m_fX - 5.0f, afBlit[5], 1e-3f) << eBase;
        EXPECT_NEAR(100.0f + 90.0f * kDirection.m_fY - 3.0f, afBlit[6], 1e-3f) << eBase;
    }
}

TEST_F(RadialTest, NoSweepLeavesTheValueAndSettersDoNotInvalidate)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider(Slider());
    pkSlider->SetValue(CGUIValue(33));
    ForgetInvalidation();
    // A start equal to the end at 0 leaves a sweep of 0, so no angle can be turned into a value
    // and the press below keeps 33.
    pkSlider->SetStartAngle(0.0f);
    pkSlider->SetBarWidth(5.0f);
    pkSlider->SetFilledColor(0xFF00FF00u);
    EXPECT_FALSE(Invalidated());
    EXPECT_FLOAT_EQ(0.0f, pkSlider->GetSweep());
    PressAt(*pkSlider, 120.0f);
    EXPECT_EQ(33, pkSlider->GetRange().GetValue());
}

TEST_F(RadialTest, CopiesAndAssignments)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider(Slider());
    pkSlider->SetFilledColor(GlobalProperty_t(-12));
    pkSlider->SetUseArcs(true);
    pkSlider->SetStartAngle(200.0f);
    pkSlider->SetValue(CGUIValue(40));
    CGUIRadialSlider kCopy(*pkSlider);
    // The copy constructor keeps the binding to the property, unlike that of CGUIProgressBar,
    // which stores the resolved colour.
    EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
              kCopy.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR));
    EXPECT_TRUE(kCopy.GetUseArcs());
    EXPECT_FLOAT_EQ(200.0f, kCopy.GetSweep());
    EXPECT_EQ(ImageResource_t(-69), kCopy.GetKnobImage());
    EXPECT_EQ(40, kCopy.GetRange().GetValue());

    CGUIRadialSlider kAssigned;
    kAssigned = *pkSlider;
    // Assignment leaves the colours of the target alone: the default red remains although angle
    // and value are taken over. The progress bar below behaves the same way with its unfilled
    // colour.
    EXPECT_EQ(0xFFFF0000u, kAssigned.GetFilledColor());
    EXPECT_FLOAT_EQ(200.0f, kAssigned.GetStartAngle());
    EXPECT_EQ(40, kAssigned.GetRange().GetValue());

    CGUIRadialProgressBar kBar;
    kBar.SetUnfilledColor(0xFF010101u);
    kBar.SetBarWidth(7.0f);
    CGUIRadialProgressBar kOther;
    kOther = kBar;
    EXPECT_EQ(0xFF888888u, kOther.GetUnfilledColor());
    EXPECT_FLOAT_EQ(7.0f, kOther.GetBarWidth());
}

TEST_F(RadialTest, RoundTrips)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider(Slider());
    pkSlider->SetValue(CGUIValue(70));
    // One colour is bound and the other literal, so both kinds of entry pass through the text and
    // the binary format.
    pkSlider->SetUnfilledColor(GlobalProperty_t(-13));
    pkSlider->SetFilledColor(0x80112233u);
    pkSlider->SetUseArcs(true);
    pkSlider->SetBarWidth(12.0f);
    pkSlider->SetEndAngle(-30.0f);
    CGUIRadialProgressBar kBar(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(2));
    kBar.SetValue(CGUIValue(12));
    kBar.SetStartAngle(270.0f);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkSlider, bBinary);
        CGUIRadialSlider* pkRead = dynamic_cast<CGUIRadialSlider*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(70, pkRead->GetRange().GetValue());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-13)),
                  pkRead->GetColorProperty(CGUIRadialBar::INDEX_UNFILLEDCOLOR));
        EXPECT_EQ(0x80112233u, pkRead->GetFilledColor());
        EXPECT_TRUE(pkRead->GetUseArcs());
        EXPECT_FLOAT_EQ(12.0f, pkRead->GetBarWidth());
        // The negative end angle widens the arc: 180 - (-30) = 210.
        EXPECT_FLOAT_EQ(210.0f, pkRead->GetSweep());
        EXPECT_EQ(ImageResource_t(-69), pkRead->GetKnobImage());
        EXPECT_FLOAT_EQ(10.0f, pkRead->GetKnobWidth());

        std::unique_ptr<CGUIObject> pkBarLoaded = RoundTrip(kBar, bBinary);
        CGUIRadialProgressBar* pkBarRead = dynamic_cast<CGUIRadialProgressBar*>(pkBarLoaded.get());
        ASSERT_NE(nullptr, pkBarRead) << bBinary;
        EXPECT_EQ(12, pkBarRead->GetRange().GetValue());
        EXPECT_FLOAT_EQ(270.0f, pkBarRead->GetSweep());
    }
}

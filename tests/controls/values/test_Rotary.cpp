/*
 * Checks how a circular slider and a knob convert between angle, pointer position and value, along
 * with what they draw and how they load. Both spread their range over the sweep from start to end
 * angle, measured clockwise from straight up, and pointer input takes the same way back. The knob
 * tests build on the fixture of the slider tests. Image-based tests register their images before
 * SetImages, and drawing tests empty the journal just before the draw they compare.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUICircularSlider.h"
#include "controls/values/CGUIKnob.h"
#include "controls/values/RotaryAngles.h"

#include <cmath>
#include <cstdio>

using namespace valuetest;

namespace
{
const ImageResource_t eBackground = ImageResource_t(-70);
const ImageResource_t eKnobImage = ImageResource_t(-69);

class RotaryTest : public ValueControlTest
{
protected:
    // A circular slider at (0, 0), 200 x 200, radius 80.
    static CGUICircularSlider* Circular(float fStart, float fEnd, int iMax, CGUIRange::Base_t eBase,
                                        int iValue = 0)
    {
        // The caller owns the result. The minimum is fixed at 0 and the step at 1.
        return new CGUICircularSlider(nullptr, 0.0f, 0.0f, 200.0f, 200.0f, 80.0f, fStart, fEnd, iValue, 0,
                                      iMax, 1, eBase, ObjectHandle_t(1));
    }

    // A recorded unscaled blit of a 12 x 14 image at about (x, y).
    static void ExpectBlitAt(const std::string& kBlit, int iImage, float fX, float fY)
    {
        int iRead = 0;
        float afRest[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The source rectangle is part of the format, so a blit from another one stops the match
        // before five numbers are read. The target is parsed because it comes from sines and
        // cosines and can be off in the last digits. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_EQ(5, std::sscanf(kBlit.c_str(), "Blit(%d, 0, 0, 12, 14, %f, %f, %f, %f", &iRead, &afRest[0],
                                 &afRest[1], &afRest[2], &afRest[3]))
            << kBlit;
        EXPECT_EQ(iImage, iRead);
        EXPECT_NEAR(fX, afRest[0], 1e-3f);
        EXPECT_NEAR(fY, afRest[1], 1e-3f);
        EXPECT_FLOAT_EQ(12.0f, afRest[2]);
        EXPECT_FLOAT_EQ(14.0f, afRest[3]);
    }

    // The pointer position at an angle (0 up, clockwise) around the centre (100, 100).
    static void PointAt(float fAngle, float& rfX, float& rfY)
    {
        // The point lies 60 from the centre, inside the circle of radius 80, as only the direction
        // counts. 90 degrees gives (160, 100).
        const RotaryAngles::Direction_t kDirection = RotaryAngles::FromUpClockwise(fAngle);
        rfX = 100.0f + 60.0f * kDirection.m_fX;
        rfY = 100.0f + 60.0f * kDirection.m_fY;
    }
};
} // namespace

TEST(RotaryAngles, EachConventionPointsWhereItSays)
{
    struct Case_t
    {
        RotaryAngles::Direction_t (*pfnConvert)(float);
        float fAngle;
        float fX;
        float fY;
    };
    // Up is y = -1, since y grows downwards. The last two conventions both reach it at 90 degrees,
    // one turning clockwise from the left, the other counter-clockwise from the right.
    for (const Case_t& c : {Case_t{&RotaryAngles::FromUpClockwise, 0.0f, 0.0f, -1.0f},
                            Case_t{&RotaryAngles::FromUpClockwise, 90.0f, 1.0f, 0.0f},
                            Case_t{&RotaryAngles::FromUpClockwise, -90.0f, -1.0f, 0.0f},
                            Case_t{&RotaryAngles::FromLeftClockwise, 0.0f, -1.0f, 0.0f},
                            Case_t{&RotaryAngles::FromLeftClockwise, 90.0f, 0.0f, -1.0f},
                            Case_t{&RotaryAngles::FromLeftClockwise, 180.0f, 1.0f, 0.0f},
                            Case_t{&RotaryAngles::FromRightCounterClockwise, 0.0f, 1.0f, 0.0f},
                            Case_t{&RotaryAngles::FromRightCounterClockwise, 90.0f, 0.0f, -1.0f},
                            Case_t{&RotaryAngles::FromRightCounterClockwise, 180.0f, -1.0f, 0.0f}})
    {
        const RotaryAngles::Direction_t kDirection = c.pfnConvert(c.fAngle);
        EXPECT_NEAR(c.fX, kDirection.m_fX, 1e-5f) << c.fAngle;
        EXPECT_NEAR(c.fY, kDirection.m_fY, 1e-5f) << c.fAngle;
    }
}

TEST_F(RotaryTest, PointerAngleAroundTheCentre)
{
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(0.0f, 360.0f, 10, CGUIRange::BASE_MIN));
    EXPECT_FLOAT_EQ(0.0f, pkSlider->GetAngle(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(90.0f, pkSlider->GetAngle(150.0f, 100.0f));
    EXPECT_FLOAT_EQ(-90.0f, pkSlider->GetAngle(50.0f, 100.0f));
    // Straight down comes back as -180, not 180. A sweep that runs past 180 meets a jump there,
    // which the next test shows.
    EXPECT_FLOAT_EQ(-180.0f, pkSlider->GetAngle(100.0f, 150.0f));
}

TEST_F(RotaryTest, DefaultSweepGivesTheRightHalfOnly)
{
    CGUICircularSlider kDefault;
    EXPECT_FLOAT_EQ(80.0f, kDefault.GetRadius());
    EXPECT_EQ(10, kDefault.GetRange().GetMaxValue());
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(0.0f, 360.0f, 10, CGUIRange::BASE_MIN));
    struct Case_t
    {
        float fAngle;
        int iExpected;
    };
    // 360 degrees over 10 units makes 36 per unit, with the fraction dropped: 90 / 36 = 2.5 gives
    // 2 and 179 / 36 = 4.97 gives 4. The left half arrives as negative angles, which lie before
    // the start of 0 and give the minimum.
    for (const Case_t& c : {Case_t{10.0f, 0}, Case_t{90.0f, 2}, Case_t{150.0f, 4}, Case_t{179.0f, 4},
                            Case_t{-10.0f, 0}, Case_t{-90.0f, 0}, Case_t{-170.0f, 0}})
    {
        float fX = 0.0f;
        float fY = 0.0f;
        PointAt(c.fAngle, fX, fY);
        // 7 is none of the expected results, so a press that wrote nothing would show.
        pkSlider->SetValue(CGUIValue(7));
        EXPECT_TRUE(pkSlider->DoButtonDown(fX, fY));
        EXPECT_EQ(c.iExpected, pkSlider->GetRange().GetValue()) << c.fAngle;
    }
}

TEST_F(RotaryTest, SweepAndBaseMapValuesBothWays)
{
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(-120.0f, 120.0f, 100, CGUIRange::BASE_MIN));
    EXPECT_TRUE(pkSlider->DoClick(100.0f, 40.0f));
    EXPECT_EQ(50, pkSlider->GetRange().GetValue());

    std::unique_ptr<CGUICircularSlider> pkBase1(Circular(-120.0f, 120.0f, 100, CGUIRange::BASE_MAX));
    float fX = 0.0f;
    float fY = 0.0f;
    PointAt(-60.0f, fX, fY);
    EXPECT_TRUE(pkBase1->DoDrag(1.0f, 1.0f, fX, fY));
    // BASE_MAX counts down from the maximum: -60 is a quarter of the way through -120..120, so the
    // value is 100 - 25 = 75.
    EXPECT_EQ(75, pkBase1->GetRange().GetValue());
    // The drag has already left 75 as the value. Going through 0 makes the second SetValue a real
    // change, so the angle has to come from the value: 120 - 75 * 2.4 = -60.
    pkBase1->SetValue(CGUIValue(0));
    pkBase1->SetValue(CGUIValue(75));
    EXPECT_FLOAT_EQ(-60.0f, pkBase1->GetCurrentAngle());
    // The knob (10 x 10) is centred on the circle at -60 degrees.
    const CGUIRect& rkKnob = pkBase1->GetKnobRect();
    EXPECT_NEAR(100.0f - 80.0f * std::sin(60.0f * 3.1415927f / 180.0f), (rkKnob.m_fX1 + rkKnob.m_fX2) / 2.0f,
                1e-3f);
    EXPECT_NEAR(100.0f - 80.0f * 0.5f, (rkKnob.m_fY1 + rkKnob.m_fY2) / 2.0f, 1e-3f);
}

TEST_F(RotaryTest, AngleSettersKeepTheValue)
{
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(-120.0f, 120.0f, 100, CGUIRange::BASE_MIN));
    for (int iValue = 0; iValue <= 100; ++iValue)
    {
        pkSlider->SetValue(CGUIValue(iValue));
        // The radius cycles through 70, 71 and 72, so no call repeats the one before it. A value
        // read back from its angle with the fraction dropped could come out one lower, and running
        // through 0..100 would catch that.
        pkSlider->SetRadius(70.0f + static_cast<float>(iValue % 3));
        EXPECT_EQ(iValue, pkSlider->GetRange().GetValue());
    }
    // Without a sweep the pointer names no value.
    std::unique_ptr<CGUICircularSlider> pkNoSweep(Circular(45.0f, 45.0f, 100, CGUIRange::BASE_MIN, 30));
    // Start and end are both 45, which leaves no width to divide by, so value and angle stay as
    // they were.
    EXPECT_TRUE(pkNoSweep->DoClick(150.0f, 150.0f));
    EXPECT_TRUE(pkNoSweep->DoDrag(1.0f, 1.0f, 20.0f, 150.0f));
    EXPECT_EQ(30, pkNoSweep->GetRange().GetValue());
    EXPECT_FLOAT_EQ(45.0f, pkNoSweep->GetCurrentAngle());
}

TEST_F(RotaryTest, CircularSliderDrawsBackgroundAndStateKnob)
{
    m_pkGfx->AddImage(-70, 50, 50);
    m_pkGfx->AddImage(-69, 12, 14);
    m_pkGfx->AddImage(-68, 12, 14);
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(0.0f, 360.0f, 4, CGUIRange::BASE_MIN, 1));
    pkSlider->SetImages(eBackground, eKnobImage, eKnobImage, eKnobImage, ImageResource_t(-68));
    EXPECT_FLOAT_EQ(14.0f, pkSlider->GetKnobSize());
    pkSlider->SetValue(CGUIValue(2));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkSlider->DoDraw());
    // Value 2 of 4 lies at 180 degrees: the knob centre at (100, 180).
    std::vector<std::string> kBlits = m_pkGfx->TakeJournal("Blit");
    ASSERT_EQ(2u, kBlits.size());
    EXPECT_EQ("Blit(-70, 0, 0, 50, 50, 0, 0, 200, 200, 255)", kBlits[0]);
    // The corner lies half the knob size of 14 from the centre: 100 - 7 = 93 and 180 - 7 = 173.
    // That holds for x too, although the image is only 12 wide.
    ExpectBlitAt(kBlits[1], -69, 93.0f, 173.0f);
    pkSlider->SetGrayedOut(true);
    pkSlider->DoDraw();
    kBlits = m_pkGfx->TakeJournal("Blit");
    ASSERT_EQ(2u, kBlits.size());
    ExpectBlitAt(kBlits[1], -68, 93.0f, 173.0f);
}

TEST_F(RotaryTest, CircularSliderRoundTripsAndFoldsTheStart)
{
    m_pkGfx->AddImage(-69, 6, 14);
    std::unique_ptr<CGUICircularSlider> pkSlider(Circular(-90.0f, 90.0f, 20, CGUIRange::BASE_MAX, 5));
    pkSlider->SetImages(eBackground, eKnobImage, eKnobImage, eKnobImage, ImageResource_t(0));
    pkSlider->SetSmoothControl(true);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkSlider, bBinary);
        CGUICircularSlider* pkRead = dynamic_cast<CGUICircularSlider*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(5, pkRead->GetRange().GetValue());
        EXPECT_FLOAT_EQ(-90.0f, pkRead->GetStartAngle());
        EXPECT_TRUE(pkRead->GetSmoothControl());
        EXPECT_EQ(eKnobImage, pkRead->GetKnobNormalImage());
        // The knob size comes from the image width, without the minimum.
        EXPECT_FLOAT_EQ(6.0f, pkRead->GetKnobSize());
    }
    std::string kText = WriteXML(*pkSlider);
    // 300 lies beyond half a turn and is read as 300 - 360 = -60.
    ReplaceElement(kText, "StartAngle", "<StartAngle>300</StartAngle>");
    CGUICircularSlider kRead;
    ReadXML(kRead, kText);
    EXPECT_FLOAT_EQ(-60.0f, kRead.GetStartAngle());
}

class KnobTest : public RotaryTest
{
protected:
    // A knob at (0, 0), 200 x 200, sweeping -150..150 over 0..300: one unit a degree.
    static CGUIKnob* Knob(int iValue)
    {
        // Value v lies at angle v - 150, so 150 points up, 240 right (90 degrees) and 60 left
        // (-90). The caller owns the result.
        return new CGUIKnob(nullptr, 0.0f, 0.0f, 200.0f, 200.0f, -150.0f, 150.0f, iValue, 0, 300, 1,
                            CGUIRange::BASE_MIN, ObjectHandle_t(2));
    }
};

TEST_F(KnobTest, AxisControlTurnsADegreePerPixel)
{
    std::unique_ptr<CGUIKnob> pkKnob(Knob(150));
    pkKnob->SetAxisControl(true);
    pkKnob->SetDragOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    // With axis control the pointer position is ignored, and only the delta along the drag
    // orientation counts. Up is negative and raises the value: 30 pixels take the angle from 0 to
    // 30 and the value to 180, while the 5 in x has no effect.
    EXPECT_TRUE(pkKnob->DoDrag(5.0f, -30.0f, 0.0f, 0.0f));
    EXPECT_EQ(180, pkKnob->GetRange().GetValue());
    EXPECT_FLOAT_EQ(30.0f, pkKnob->GetDrawAngle());
    pkKnob->SetDragOrientation(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    EXPECT_TRUE(pkKnob->DoDrag(-40.0f, 9.0f, 0.0f, 0.0f));
    EXPECT_EQ(140, pkKnob->GetRange().GetValue());
    // Beyond the sweep the end's value.
    EXPECT_TRUE(pkKnob->DoDrag(-500.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(0, pkKnob->GetRange().GetValue());

    // Without axis control the pointer's angle counts.
    pkKnob->SetAxisControl(false);
    EXPECT_TRUE(pkKnob->DoDrag(0.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_EQ(240, pkKnob->GetRange().GetValue());
    // Unlike the circular slider, the knob refuses clicks and presses. The point straight above
    // the centre would mean 150, so the unchanged 240 shows that nothing was written.
    EXPECT_FALSE(pkKnob->DoClick(100.0f, 0.0f));
    EXPECT_FALSE(pkKnob->DoButtonDown(100.0f, 0.0f));
    EXPECT_EQ(240, pkKnob->GetRange().GetValue());
}

TEST_F(KnobTest, AnglesFoldOnlyInInitAndReading)
{
    // The constructor brings both angles within half a turn of zero: -200 + 360 = 160 and 270 -
    // 360 = -90. The setters keep an angle as given, and reading folds it again.
    CGUIKnob kKnob(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, -200.0f, 270.0f, 0, 0, 10, 1, CGUIRange::BASE_MIN,
                   ObjectHandle_t(3));
    EXPECT_FLOAT_EQ(160.0f, kKnob.GetStartAngle());
    EXPECT_FLOAT_EQ(-90.0f, kKnob.GetEndAngle());
    kKnob.SetStartAngle(-200.0f);
    kKnob.SetEndAngle(270.0f);
    EXPECT_FLOAT_EQ(-200.0f, kKnob.GetStartAngle());
    EXPECT_FLOAT_EQ(270.0f, kKnob.GetEndAngle());
    CGUIKnob kRead;
    ReadXML(kRead, WriteXML(kKnob));
    EXPECT_FLOAT_EQ(160.0f, kRead.GetStartAngle());
    EXPECT_FLOAT_EQ(-90.0f, kRead.GetEndAngle());
}

TEST_F(KnobTest, DefaultKnobHasNoSweep)
{
    CGUIKnob kKnob;
    EXPECT_FLOAT_EQ(0.0f, kKnob.GetEndAngle());
    // Without a sweep no value turns the indicator away from 0, and a drag leaves the value alone.
    kKnob.SetValue(CGUIValue(6));
    EXPECT_FLOAT_EQ(0.0f, kKnob.GetDrawAngle());
    kKnob.DoDrag(0.0f, 0.0f, 80.0f, 3.0f);
    kKnob.DoDragEnd(80.0f, 3.0f);
    EXPECT_EQ(6, kKnob.GetRange().GetValue());
    EXPECT_FLOAT_EQ(0.0f, kKnob.GetDrawAngle());
}

TEST_F(KnobTest, DrawsDiscAndIndicatorLine)
{
    struct Case_t
    {
        int iValue;
        std::string kLine;
    };
    // The indicator starts on the rim, 50 from the centre (100, 100), and runs 15 inwards. For
    // 240, which points right, that is from x 150 to x 135.
    for (const Case_t& c : {Case_t{150, "Line(100, 50, 100, 65)"}, Case_t{240, "Line(150, 100, 135, 100)"},
                            Case_t{60, "Line(50, 100, 65, 100)"}})
    {
        std::unique_ptr<CGUIKnob> pkKnob(Knob(c.iValue));
        m_pkGfx->TakeJournal();
        EXPECT_TRUE(pkKnob->DoDraw());
        std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
        ASSERT_EQ(4u, kCalls.size());
        EXPECT_EQ("Color(136, 136, 136, 255)", kCalls[0]);
        EXPECT_EQ("FilledEllipse(50, 50, 150, 150)", kCalls[1]);
        EXPECT_EQ("Color(255, 0, 0, 255)", kCalls[2]);
        EXPECT_EQ("Line(", kCalls[3].substr(0, 5));
        float afPoint[4];
        // Both the recorded and the expected line are parsed and compared as numbers, because the
        // end points come from sines and cosines and may not print as round figures.
        ASSERT_EQ(4, std::sscanf(kCalls[3].c_str(), "Line(%f, %f, %f, %f)", &afPoint[0], &afPoint[1],
                                 &afPoint[2], &afPoint[3]));
        float afExpected[4];
        ASSERT_EQ(4, std::sscanf(c.kLine.c_str(), "Line(%f, %f, %f, %f)", &afExpected[0], &afExpected[1],
                                 &afExpected[2], &afExpected[3]));
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(afExpected[i], afPoint[i], 1e-3f) << c.iValue << " " << i;
        }
        EXPECT_FLOAT_EQ(3.0f, m_pkGfx->GetLineWidth());
    }
}

TEST_F(KnobTest, KnobImageIsTurnedInsteadOfDrawn)
{
    m_pkGfx->AddImage(-70, 40, 40);
    m_pkGfx->AddImage(-69, 30, 20);
    std::unique_ptr<CGUIKnob> pkKnob(Knob(180));
    pkKnob->SetImages(eBackground, eKnobImage);
    m_pkGfx->TakeJournal();
    pkKnob->DoDraw();
    // The image takes the place of both disc and line, and it is stretched from 30 x 20 over the
    // whole control, not just the area of the disc.
    EXPECT_EQ((std::vector<std::string>{"Blit(-70, 0, 0, 40, 40, 0, 0, 200, 200, 255)",
                                        "Blit(-69, 0, 0, 30, 20, 0, 0, 200, 200, 255)"}),
              m_pkGfx->TakeJournal());
}

TEST_F(KnobTest, BoundColourShowsAtTheNextRedraw)
{
    const GlobalProperty_t eProperty = GlobalProperty_t(-13);
    Properties().SetGlobalColorProperty(eProperty, 0xFF0000FFu);
    std::unique_ptr<CGUIKnob> pkKnob(Knob(0));
    pkKnob->SetKnobColor(eProperty);
    // The property changes after it was bound. A knob that had copied the first colour at binding
    // would still draw that one here.
    Properties().SetGlobalColorProperty(eProperty, 0xFF00FF00u);
    m_pkGfx->TakeJournal();
    pkKnob->DoDraw();
    EXPECT_EQ(std::string("Color(0, 255, 0, 255)"), m_pkGfx->TakeJournal("Color").at(0));
}

TEST_F(KnobTest, RoundTripsAndReadsTheFirstVersion)
{
    m_pkGfx->AddImage(-69, 30, 20);
    std::unique_ptr<CGUIKnob> pkKnob(Knob(77));
    pkKnob->SetImages(eBackground, eKnobImage);
    pkKnob->SetKnobColor(0xFF123456u);
    pkKnob->SetLineColor(0x80654321u);
    pkKnob->SetKnobRadius(40.0f);
    pkKnob->SetLineLength(9.0f);
    pkKnob->SetAxisControl(true);
    pkKnob->SetDragOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkKnob, bBinary);
        CGUIKnob* pkRead = dynamic_cast<CGUIKnob*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(77, pkRead->GetRange().GetValue());
        // The draw angle fits the loaded value without another SetValue: 77 - 150 = -73.
        EXPECT_FLOAT_EQ(-73.0f, pkRead->GetDrawAngle());
        EXPECT_EQ(0xFF123456u, pkRead->GetKnobColor());
        EXPECT_EQ(0x80654321u, pkRead->GetLineColor());
        EXPECT_FLOAT_EQ(40.0f, pkRead->GetKnobRadius());
        EXPECT_FLOAT_EQ(9.0f, pkRead->GetLineLength());
        EXPECT_TRUE(pkRead->GetAxisControl());
        EXPECT_EQ(CGUICommonEnums::ORIENTATION_VERTICAL, pkRead->GetDragOrientation());
        EXPECT_EQ(eKnobImage, pkRead->GetKnobImage());
    }

    // Version 1: four knob image IDs that are dropped.
    std::string kText = WriteXML(*pkKnob);
    kText = kText.substr(kText.find("<ClassVersion>"));
    kText.replace(0, kText.find('\n'), "<ClassVersion>1</ClassVersion>");
    // Both offsets are taken after the version line was rewritten, since that changes the length
    // of the text and would shift them.
    const std::string::size_type uiFrom = kText.find("<ImageIDKnob>");
    const std::string::size_type uiTo = kText.find("<StartAngle>");
    kText.replace(
        uiFrom, uiTo - uiFrom,
        "<ImageIDKnobNormal>-5</ImageIDKnobNormal>\n<ImageIDKnobHighlighted>-5</ImageIDKnobHighlighted>\n"
        "<ImageIDKnobPressed>-5</ImageIDKnobPressed>\n<ImageIDKnobGrayedOut>-5</ImageIDKnobGrayedOut>\n");
    CGUIKnob kRead;
    ReadXML(kRead, kText);
    // The four old IDs leave no knob image behind. Colour and radius are the defaults, not the
    // 0xFF123456 and 40 set above, while the value of 77 is still read.
    EXPECT_EQ(ImageResource_t(0), kRead.GetKnobImage());
    EXPECT_EQ(0xFF888888u, kRead.GetKnobColor());
    EXPECT_FLOAT_EQ(50.0f, kRead.GetKnobRadius());
    EXPECT_EQ(77, kRead.GetRange().GetValue());
}

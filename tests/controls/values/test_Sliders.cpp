/*
 * Exercises CGUIBaseSlider, which draws a plain track and a round knob, and CGUISlider, which
 * shows images instead. One mapping runs through the tests: a value becomes a knob position
 * between GetSliderMinPos() and GetSliderMaxPos(), and clicks and drags go the other way. Tests
 * that hit the knob call DoDraw first, because presses are checked against the knob rectangle it
 * leaves behind. Pointer and journal coordinates are absolute, while those of CalculateKnobRect()
 * count from the slider's corner. Two round-trip tests also rebuild older layouts from pieces of
 * the written text.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIBaseSlider.h"
#include "controls/values/CGUISlider.h"

using namespace valuetest;

namespace
{
const CGUICommonEnums::Orientation_t eHorizontal = CGUICommonEnums::ORIENTATION_HORIZONTAL;
const CGUICommonEnums::Orientation_t eVertical = CGUICommonEnums::ORIENTATION_VERTICAL;

class SliderTest : public ValueControlTest
{
protected:
    // A horizontal slider at (10, 10), 200 x 20, on 0..100 with a knob 20 wide and
    // no track distance: the knob travels from 0 to 180.
    static CGUIBaseSlider* Horizontal(CGUIRange::Base_t eBase = CGUIRange::BASE_MIN, int iValue = 0)
    {
        // The caller owns the slider, which has no parent. With 200 - 20 = 180 of travel for 100
        // values, one value is 1.8 wide, and many expected numbers below rest on that.
        CGUIBaseSlider* pkSlider = new CGUIBaseSlider(nullptr, 10.0f, 10.0f, 200.0f, 20.0f, iValue, 0, 100, 1,
                                                      eBase, eHorizontal, ObjectHandle_t(1));
        pkSlider->SetKnobSizeHorizontal(20.0f);
        pkSlider->SetKnobSizeVertical(20.0f);
        return pkSlider;
    }
};
} // namespace

TEST_F(SliderTest, TrackDistanceAndKnobSize)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal());
    pkSlider->SetSliderTrackDistance(5.0f);
    EXPECT_FLOAT_EQ(5.0f, pkSlider->GetSliderMinPos());
    EXPECT_FLOAT_EQ(175.0f, pkSlider->GetSliderMaxPos());
    // Applied as it stands, 120 would put the ends at 120 and 200 - 20 - 120 = 60. They come out
    // in ascending order, 60 and 120.
    pkSlider->SetSliderTrackDistance(120.0f);
    EXPECT_FLOAT_EQ(60.0f, pkSlider->GetSliderMinPos());
    EXPECT_FLOAT_EQ(120.0f, pkSlider->GetSliderMaxPos());

    // Along the track the knob is held at 10 or more. Across it, as with the width of the vertical
    // slider, 4 is kept. The vertical travel then ends at 200 - 10 = 190.
    pkSlider->SetKnobSizeHorizontal(4.0f);
    EXPECT_FLOAT_EQ(10.0f, pkSlider->GetKnobWidth());
    CGUIBaseSlider kVertical(nullptr, 0.0f, 0.0f, 20.0f, 200.0f, 0, 0, 10, 1, CGUIRange::BASE_MIN, eVertical,
                             ObjectHandle_t(2));
    kVertical.SetKnobSizeHorizontal(4.0f);
    EXPECT_FLOAT_EQ(4.0f, kVertical.GetKnobWidth());
    kVertical.SetKnobSizeVertical(4.0f);
    EXPECT_FLOAT_EQ(10.0f, kVertical.GetKnobHeight());
    EXPECT_FLOAT_EQ(190.0f, kVertical.GetSliderMaxPos());

    // The travel follows the size along the track only.
    pkSlider->SetSliderTrackDistance(0.0f);
    pkSlider->SetWidth(300.0f);
    EXPECT_FLOAT_EQ(290.0f, pkSlider->GetSliderMaxPos());
    kVertical.SetWidth(300.0f);
    EXPECT_FLOAT_EQ(190.0f, kVertical.GetSliderMaxPos());
}

TEST_F(SliderTest, JumpClickTakesTheValueUnderThePointer)
{
    struct Case_t
    {
        CGUIRange::Base_t eBase;
        float fOffset;
        int iExpected;
    };
    // The pointer marks the knob's centre, so offset 30 gives (30 - 10) / 1.8 = 11.1, cut to 11.
    // With BASE_MAX the value counts down from the maximum: 100 - 11.1 = 88.9, cut to 88. Offsets
    // outside the track go to the nearest end, which for BASE_MAX at 500 is the minimum.
    for (const Case_t& c : {Case_t{CGUIRange::BASE_MIN, 100.0f, 50}, Case_t{CGUIRange::BASE_MAX, 100.0f, 50},
                            Case_t{CGUIRange::BASE_MIN, 30.0f, 11}, Case_t{CGUIRange::BASE_MAX, 30.0f, 88},
                            Case_t{CGUIRange::BASE_MIN, -50.0f, 0}, Case_t{CGUIRange::BASE_MAX, 500.0f, 0}})
    {
        std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(c.eBase, 70));
        EXPECT_TRUE(pkSlider->DoClick(10.0f + c.fOffset, 15.0f));
        EXPECT_EQ(c.iExpected, pkSlider->GetRange().GetValue()) << c.eBase << " at " << c.fOffset;
    }
}

TEST_F(SliderTest, PageModeStepsTowardsThePointer)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 50));
    pkSlider->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_PAGE);
    // On the screen the shrunk knob covers 102..118: 30 lies before it, 110 on it and 190 after
    // it. A page moves the value by 40 here, from 50 to 10 or 90, and 90 + 40 is cut to 100.
    pkSlider->DoDraw();
    // The knob stands at 90..110 relative, shrunk to 92..108.
    EXPECT_TRUE(pkSlider->DoClick(30.0f, 20.0f));
    EXPECT_EQ(10, pkSlider->GetRange().GetValue());
    pkSlider->SetValue(CGUIValue(50));
    pkSlider->DoDraw();
    EXPECT_TRUE(pkSlider->DoClick(110.0f, 20.0f));
    EXPECT_EQ(50, pkSlider->GetRange().GetValue());
    EXPECT_TRUE(pkSlider->DoClick(190.0f, 20.0f));
    EXPECT_EQ(90, pkSlider->GetRange().GetValue());
    EXPECT_TRUE(pkSlider->DoClick(190.0f, 20.0f));
    EXPECT_EQ(100, pkSlider->GetRange().GetValue());

    // A drag that did not begin on the knob does not move it.
    EXPECT_FALSE(pkSlider->DoDrag(1.0f, 0.0f, 40.0f, 20.0f));
    EXPECT_EQ(100, pkSlider->GetRange().GetValue());
}

TEST_F(SliderTest, APageShorterThanAStepMovesOneStep)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 0));
    pkSlider->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_PAGE);
    pkSlider->GetRange().SetStepSize(30);
    // A page of 20 is shorter than the step of 30, so a click moves a whole step instead: up to 30
    // and 60, then back.
    pkSlider->SetScrollDistance(20);
    for (const auto& rkClick : {std::pair<float, int>{190.0f, 30}, {190.0f, 60}, {30.0f, 30}, {30.0f, 0}})
    {
        // Each draw brings the knob rectangle to the new value before the next click is judged. At
        // 60 the knob starts at 10 + 108 = 118, right of the click at 30, so that click pages
        // down.
        pkSlider->DoDraw();
        EXPECT_TRUE(pkSlider->DoClick(rkClick.first, 20.0f));
        EXPECT_EQ(rkClick.second, pkSlider->GetRange().GetValue()) << rkClick.first;
    }
}

TEST_F(SliderTest, ModeNoneIgnoresThePointerButNotTheKeys)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 50));
    pkSlider->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_NONE);
    // A jump would turn this click into (30 - 10 - 10) / 1.8 = 5.6, so a value still at 50 shows
    // that the pointer was ignored.
    EXPECT_FALSE(pkSlider->DoClick(30.0f, 20.0f));
    EXPECT_FALSE(pkSlider->DoDrag(1.0f, 0.0f, 30.0f, 20.0f));
    pkSlider->DoDragEnd(30.0f, 20.0f);
    EXPECT_EQ(50, pkSlider->GetRange().GetValue());
    pkSlider->Increase();
    EXPECT_EQ(51, pkSlider->GetRange().GetValue());
}

TEST_F(SliderTest, DragOnTheKnobKeepsThePointerOffset)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 50));
    pkSlider->DoDraw();
    // The offset is measured from the shrunk knob (102..118): 114 - (102 + 10) = 2.
    ASSERT_TRUE(pkSlider->DoButtonDown(114.0f, 20.0f));
    // Taken off the pointer at 150 are the offset 2, the slider's left edge 10, the track start 0
    // and half a knob, 10. The remaining 128 is divided by 1.8 per value.
    EXPECT_TRUE(pkSlider->DoDrag(36.0f, 0.0f, 150.0f, 20.0f));
    // (150 - 2 - 10 - 0 - 10) / 1.8 = 71.1
    EXPECT_EQ(71, pkSlider->GetRange().GetValue());
    // While dragging the knob follows the pointer, not the value.
    EXPECT_FLOAT_EQ(128.0f, pkSlider->CalculateKnobRect().m_fX1);
    // After the drag the knob position comes from the value again, rounded to a whole unit, hence
    // 128 for 127.8. A second DoDragEnd finds no drag and returns false.
    EXPECT_TRUE(pkSlider->DoDragEnd(150.0f, 20.0f));
    // Afterwards it snaps to the value: 71 * 1.8 = 127.8.
    EXPECT_FLOAT_EQ(128.0f, pkSlider->CalculateKnobRect().m_fX1);
    EXPECT_FALSE(pkSlider->DoDragEnd(150.0f, 20.0f));

    // A jump drag that starts on the track uses the last offset.
    EXPECT_TRUE(pkSlider->DoDrag(1.0f, 0.0f, 42.0f, 20.0f));
    // (42 - 2 - 10 - 10) / 1.8 = 11.1. Without the kept offset of 2 it would be 22 / 1.8 = 12.2
    // and give 12.
    EXPECT_EQ(11, pkSlider->GetRange().GetValue());
    // The click that ends a drag changes nothing.
    EXPECT_FALSE(pkSlider->DoClick(190.0f, 20.0f));
    EXPECT_EQ(11, pkSlider->GetRange().GetValue());
}

TEST_F(SliderTest, KnobFollowsTheValueAndTheBase)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(eBase, 25));
        const CGUIRect kKnob = pkSlider->CalculateKnobRect();
        // 25 * 1.8 = 45 from the left for BASE_MIN; BASE_MAX mirrors it to 180 - 45 = 135.
        EXPECT_FLOAT_EQ(eBase == CGUIRange::BASE_MIN ? 45.0f : 135.0f, kKnob.m_fX1);
        EXPECT_FLOAT_EQ(0.0f, kKnob.m_fY1);
        EXPECT_FLOAT_EQ(20.0f, kKnob.m_fX2 - kKnob.m_fX1);
    }
    CGUIBaseSlider kVertical(nullptr, 0.0f, 0.0f, 30.0f, 120.0f, 50, 0, 100, 1, CGUIRange::BASE_MIN,
                             eVertical, ObjectHandle_t(2));
    kVertical.SetKnobSizeHorizontal(20.0f);
    kVertical.SetKnobSizeVertical(20.0f);
    // The knob travels 120 - 20 = 100, one unit per value, so 50 puts it at 50. Across the track
    // it is centred: (30 - 20) / 2 = 5.
    const CGUIRect kKnob = kVertical.CalculateKnobRect();
    EXPECT_FLOAT_EQ(5.0f, kKnob.m_fX1);
    EXPECT_FLOAT_EQ(50.0f, kKnob.m_fY1);
}

TEST_F(SliderTest, DrawsTrackAndRingedDiscInStateColour)
{
    // The packed colour holds alpha, red, green and blue from the top byte down, so 0x10, 0x20 and
    // 0x30 appear below as 16, 32 and 48.
    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF102030u);
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 50));
    m_pkGfx->TakeJournal();
    // The track line joins the knob's centres at both ends of the travel, from 10 + 0 + 10 = 20 to
    // 10 + 180 + 10 = 200. At value 50 the outer disc starts at 10 + 90 = 100; the inner one is 2
    // smaller on each side and takes the state colour.
    EXPECT_TRUE(pkSlider->DoDraw());
    EXPECT_EQ(
        (std::vector<std::string>{"Color(47, 47, 47, 255)", "Line(20, 20, 200, 20)", "Line(20, 15, 20, 25)",
                                  "Line(200, 15, 200, 25)", "FilledEllipse(100, 10, 120, 30)",
                                  "Color(16, 32, 48, 255)", "FilledEllipse(102, 12, 118, 28)"}),
        m_pkGfx->TakeJournal());
    // Hit tests use the shrunk knob.
    EXPECT_FALSE(pkSlider->DoButtonDown(101.0f, 20.0f));
    EXPECT_TRUE(pkSlider->DoButtonDown(102.0f, 20.0f));

    // A knob too small to shrink is never hit.
    pkSlider->SetKnobSizeVertical(3.0f);
    // Taking 2 off each side of a height of 3 leaves -1, so the shrunk rectangle is invalid. The
    // lower limit of 10 does not apply, as the height lies across the track.
    pkSlider->DoDraw();
    EXPECT_FALSE(pkSlider->GetKnobRect().m_bValid);
    EXPECT_FALSE(pkSlider->DoButtonDown(110.0f, 20.0f));

    pkSlider->SetSliderMode(CGUIBaseSlider::SliderMode_t(1));
    // With an unknown orientation DoDraw stops after setting the colour: it returns false and
    // draws neither track nor knob.
    CGUIBaseSlider kOther(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, 0, 0, 10, 1, CGUIRange::BASE_MIN,
                          CGUICommonEnums::Orientation_t(7), ObjectHandle_t(3));
    m_pkGfx->TakeJournal();
    EXPECT_FALSE(kOther.DoDraw());
    EXPECT_EQ(std::vector<std::string>{"Color(47, 47, 47, 255)"}, m_pkGfx->TakeJournal());
}

TEST_F(SliderTest, DegenerateRangesAndTravelKeepTheValue)
{
    CGUIBaseSlider kDefault;
    EXPECT_EQ(0, kDefault.GetRange().GetMaxValue());
    kDefault.DoClick(50.0f, 5.0f);
    kDefault.DoDrag(1.0f, 1.0f, 70.0f, 5.0f);
    EXPECT_EQ(0, kDefault.GetRange().GetValue());

    // A knob as long as the track leaves no travel: the knob's centre says
    // nothing (0 / 0), either side of it goes to that end.
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 40));
    // The travel is 200 - 200 = 0 and the knob's centre sits at 100. A click at 150 gives 50 / 0,
    // which is positive and means the maximum; one at 90 gives -10 / 0 and means the minimum. The
    // click counts as handled even where the value stays.
    pkSlider->SetKnobSizeHorizontal(200.0f);
    EXPECT_FLOAT_EQ(0.0f, pkSlider->GetSliderMaxPos());
    EXPECT_TRUE(pkSlider->DoClick(10.0f + 100.0f, 15.0f));
    EXPECT_EQ(40, pkSlider->GetRange().GetValue());
    EXPECT_TRUE(pkSlider->DoClick(10.0f + 150.0f, 15.0f));
    EXPECT_EQ(100, pkSlider->GetRange().GetValue());
    EXPECT_TRUE(pkSlider->DoClick(10.0f + 90.0f, 15.0f));
    EXPECT_EQ(0, pkSlider->GetRange().GetValue());
}

TEST_F(SliderTest, CopiesTakeGeometryAndModes)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MIN, 30));
    pkSlider->SetSliderTrackDistance(7.0f);
    pkSlider->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_PAGE);
    pkSlider->SetScrollDistance(9);
    // The copy's travel ends at 200 - 20 - 7 = 173. The knob rectangle is not taken over, so a
    // copy has to be drawn before its knob can be hit.
    CGUIBaseSlider kCopy(*pkSlider);
    EXPECT_FLOAT_EQ(7.0f, kCopy.GetSliderMinPos());
    EXPECT_FLOAT_EQ(173.0f, kCopy.GetSliderMaxPos());
    EXPECT_EQ(CGUIBaseSlider::SLIDER_MODE_PAGE, kCopy.GetSliderMode());
    EXPECT_EQ(9u, kCopy.GetScrollDistance());
    EXPECT_EQ(30, kCopy.GetRange().GetValue());
    EXPECT_FALSE(kCopy.GetKnobRect().m_bValid);
}

TEST_F(SliderTest, RoundTripsAndOlderVersions)
{
    std::unique_ptr<CGUIBaseSlider> pkSlider(Horizontal(CGUIRange::BASE_MAX, 30));
    pkSlider->SetSliderTrackDistance(7.0f);
    pkSlider->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_PAGE);
    pkSlider->SetScrollDistance(9);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkSlider, bBinary);
        CGUIBaseSlider* pkRead = dynamic_cast<CGUIBaseSlider*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(nullptr, dynamic_cast<CGUISlider*>(pkLoaded.get()));
        EXPECT_EQ(30, pkRead->GetRange().GetValue());
        EXPECT_EQ(CGUIRange::BASE_MAX, pkRead->GetRange().GetBase());
        EXPECT_FLOAT_EQ(7.0f, pkRead->GetSliderMinPos());
        EXPECT_FLOAT_EQ(173.0f, pkRead->GetSliderMaxPos());
        EXPECT_FLOAT_EQ(7.0f, pkRead->GetSliderTrackDistance());
        EXPECT_EQ(CGUIBaseSlider::SLIDER_MODE_PAGE, pkRead->GetSliderMode());
        EXPECT_EQ(9u, pkRead->GetScrollDistance());
        EXPECT_FLOAT_EQ(200.0f, pkRead->GetWidth());
    }

    // Older layouts, built from the current one's parts.
    const std::string kText = WriteXML(*pkSlider);
    // The first ClassVersion belongs to the slider, the second opens its bar part. kBar runs from
    // there through the closing GUIAbstractBar tag; 18 is the 17 characters of that tag and a line
    // break.
    const std::string::size_type uiBar = kText.find("<ClassVersion>", kText.find("<ClassVersion>") + 1);
    const std::string::size_type uiOwn = kText.find("<GUIBaseSlider>", uiBar);
    const std::string kBar = kText.substr(uiBar, kText.rfind("</GUIAbstractBar>") + 18 - uiBar);
    (void)uiOwn;
    const std::string kPositions =
        "<MinPos>3</MinPos>\n<MaxPos>33</MaxPos>\n<TrackDistance>3</TrackDistance>\n";
    struct Case_t
    {
        unsigned int uiVersion;
        std::string kBody;
    };
    // Versions 0 and 1 put the slider's fields before the bar part and version 2 after it. Version
    // 3 wraps them in a tag of their own, and version 4 renames SliderOrientation to Orientation.
    // None of these texts holds a mode, so jump mode is expected although the written slider
    // pages. The maximum of 33 must come from the text, as the written slider has 173.
    for (const Case_t& c : {Case_t{0, "<SliderOrientation>1</SliderOrientation>\n" + kPositions + kBar},
                            Case_t{1, "<SliderOrientation>1</SliderOrientation>\n" + kPositions + kBar},
                            Case_t{2, kBar + "<SliderOrientation>1</SliderOrientation>\n" + kPositions},
                            Case_t{3, kBar + "<GUIBaseSlider>\n<SliderOrientation>1</SliderOrientation>\n" +
                                          kPositions + "</GUIBaseSlider>\n"},
                            Case_t{4, kBar + "<GUIBaseSlider>\n<Orientation>1</Orientation>\n" + kPositions +
                                          "</GUIBaseSlider>\n"}})
    {
        CGUIBaseSlider kRead;
        ReadXML(kRead, "<ClassVersion>" + std::to_string(c.uiVersion) + "</ClassVersion>\n" + c.kBody);
        EXPECT_EQ(eVertical, kRead.GetOrientation()) << c.uiVersion;
        EXPECT_FLOAT_EQ(33.0f, kRead.GetSliderMaxPos()) << c.uiVersion;
        EXPECT_EQ(30, kRead.GetRange().GetValue()) << c.uiVersion;
        EXPECT_EQ(CGUIBaseSlider::SLIDER_MODE_JUMP, kRead.GetSliderMode()) << c.uiVersion;
    }
}

// Adds images of known width and height, so that sizes taken from them can be predicted. The
// grayed out knob, -66, is only 4 x 4, unlike the 16 x 24 of the other knobs.
class ImageSliderTest : public SliderTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, as m_pkGfx belongs to the base fixture.
        SliderTest::SetUp();
        m_pkGfx->AddImage(-70, 50, 8);
        m_pkGfx->AddImage(-69, 16, 24);
        m_pkGfx->AddImage(-68, 16, 24);
        m_pkGfx->AddImage(-67, 16, 24);
        m_pkGfx->AddImage(-66, 4, 4);
    }
};

TEST_F(ImageSliderTest, StandardImagesGiveTheKnobSize)
{
    m_pkGfx->AddImage(-24, 40, 6);
    m_pkGfx->AddImage(-23, 6, 22);
    // The constructor goes by this property: with true the slider starts with the standard images,
    // with false it has none. It therefore has to be set before the slider is built.
    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    CGUISlider kSlider(nullptr, 0.0f, 0.0f, 200.0f, 30.0f, 0, 0, 100, 1, CGUIRange::BASE_MIN, eHorizontal,
                       ObjectHandle_t(1));
    EXPECT_EQ(ImageResource_t(-24), kSlider.GetBackgroundImage());
    EXPECT_EQ(ImageResource_t(-21), kSlider.GetKnobPressedImage());
    EXPECT_EQ(ImageResource_t(0), kSlider.GetKnobGrayedOutImage());
    // The knob image is 6 x 22. Its width lies along the track and is raised to 10, its height is
    // used as it is.
    EXPECT_FLOAT_EQ(10.0f, kSlider.GetKnobWidth());
    EXPECT_FLOAT_EQ(22.0f, kSlider.GetKnobHeight());
    EXPECT_FLOAT_EQ(190.0f, kSlider.GetSliderMaxPos());

    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), false);
    CGUISlider kPlain;
    EXPECT_EQ(ImageResource_t(0), kPlain.GetBackgroundImage());
}

TEST_F(ImageSliderTest, DrawsBackgroundAndStateKnob)
{
    CGUISlider kSlider(nullptr, 10.0f, 10.0f, 200.0f, 30.0f, 50, 0, 100, 1, CGUIRange::BASE_MIN, eHorizontal,
                       ObjectHandle_t(1));
    kSlider.SetImages(ImageResource_t(-70), ImageResource_t(-69), ImageResource_t(-68), ImageResource_t(-67),
                      ImageResource_t(-66));
    kSlider.SetBackgroundMargin(5.0f);
    EXPECT_FLOAT_EQ(16.0f, kSlider.GetKnobWidth());
    m_pkGfx->TakeJournal();
    // The travel is 200 - 16 = 184, so value 50 puts the knob at 92, or 102 on the screen, with
    // its top at 10 + (30 - 24) / 2 = 13. The background keeps its height of 8, starts at 10 + 5 =
    // 15 and is 200 - 2 * 5 = 190 wide.
    EXPECT_TRUE(kSlider.DoDraw());
    // Background stretched between the margins and centred; knob 16 x 24 at 92.
    EXPECT_EQ((std::vector<std::string>{"Blit(-70, 0, 0, 50, 8, 15, 21, 190, 8, 255)",
                                        "NinePatch(-69, 102, 13, 118, 37, 0, 0, 0, 0, 255)"}),
              m_pkGfx->TakeJournal());
    // The 4 x 4 image is drawn into the same 16 x 24 rectangle, so graying out does not change the
    // knob's size.
    kSlider.SetGrayedOut(true);
    kSlider.DoDraw();
    EXPECT_EQ(std::vector<std::string>{"NinePatch(-66, 102, 13, 118, 37, 0, 0, 0, 0, 255)"},
              m_pkGfx->TakeJournal("NinePatch"));

    kSlider.SetGrayedOut(false);
    // Stretching fills the slider's height from 10 to 40 and draws the background as a nine-patch
    // too. The knob's size along the track stays 16.
    kSlider.SetStretchImages(true);
    kSlider.DoDraw();
    EXPECT_EQ((std::vector<std::string>{"NinePatch(-70, 15, 10, 205, 40, 0, 0, 0, 0, 255)",
                                        "NinePatch(-69, 102, 10, 118, 40, 0, 0, 0, 0, 255)"}),
              m_pkGfx->TakeJournal("NinePatch"));

    CGUISlider kVertical(nullptr, 0.0f, 0.0f, 30.0f, 200.0f, 0, 0, 100, 1, CGUIRange::BASE_MIN, eVertical,
                         ObjectHandle_t(2));
    kVertical.SetImages(ImageResource_t(-70), ImageResource_t(-69), ImageResource_t(-68),
                        ImageResource_t(-67), ImageResource_t(-66));
    kVertical.SetBackgroundMargin(5.0f);
    // For a vertical slider the stretched images fill the width of 30, and the knob keeps its 24
    // along the track. The background's rectangle covers the full height, without the margin of 5.
    kVertical.SetStretchImages(true);
    m_pkGfx->TakeJournal();
    kVertical.DoDraw();
    EXPECT_EQ((std::vector<std::string>{"NinePatch(-70, 0, 0, 30, 200, 0, 0, 0, 0, 255)",
                                        "NinePatch(-69, 0, 0, 30, 24, 0, 0, 0, 0, 255)"}),
              m_pkGfx->TakeJournal("NinePatch"));
}

TEST_F(ImageSliderTest, RoundTripsAndTravelComesFromTheTrackDistance)
{
    CGUISlider kSlider(nullptr, 0.0f, 0.0f, 200.0f, 30.0f, 20, 0, 100, 1, CGUIRange::BASE_MIN, eHorizontal,
                       ObjectHandle_t(1));
    kSlider.SetImages(ImageResource_t(-70), ImageResource_t(-69), ImageResource_t(-68), ImageResource_t(-67),
                      ImageResource_t(-66));
    // This distance decides the travel after loading: 200 - 16 - 4 = 180, whatever maximum was
    // stored.
    kSlider.SetSliderTrackDistance(4.0f);
    kSlider.SetBackgroundMargin(3.0f);
    kSlider.SetStretchImages(true);
    kSlider.SetNinePatch(CGUINinePatch(-70, 2, 3, 4));
    // Stored positions that the reader must not trust.
    kSlider.SetSliderMaxPos(999.0f);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(kSlider, bBinary);
        CGUISlider* pkRead = dynamic_cast<CGUISlider*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(ImageResource_t(-66), pkRead->GetKnobGrayedOutImage());
        EXPECT_EQ(ImageResource_t(-70), pkRead->GetBackgroundImage());
        EXPECT_TRUE(pkRead->GetStretchImages());
        EXPECT_FLOAT_EQ(3.0f, pkRead->GetBackgroundMargin());
        EXPECT_EQ(4u, pkRead->GetNinePatch().GetRight());
        EXPECT_FLOAT_EQ(16.0f, pkRead->GetKnobWidth());
        EXPECT_FLOAT_EQ(180.0f, pkRead->GetSliderMaxPos());
        EXPECT_EQ(20, pkRead->GetRange().GetValue());
    }

    // Versions 1 and 2 hold the images first and the slider part after them.
    const std::string kText = WriteXML(kSlider);
    // The second ClassVersion opens the slider part here, and 17 is its closing tag of 16
    // characters and a line break.
    const std::string::size_type uiBase = kText.find("<ClassVersion>", kText.find("<ClassVersion>") + 1);
    const std::string kBase = kText.substr(uiBase, kText.find("</GUIBaseSlider>") + 17 - uiBase);
    const std::string kImages =
        "<ImageIDBackground>-70</ImageIDBackground>\n<ImageIDKnobNormal>-68</ImageIDKnobNormal>\n"
        "<ImageIDKnobHighlighted>-69</ImageIDKnobHighlighted>\n"
        "<ImageIDKnobPressed>-67</ImageIDKnobPressed>\n<BackgroundMargin>6</BackgroundMargin>\n";
    const std::string kNinePatch = "<NinePatchBorders>\n<Top>1</Top>\n<Bottom>1</Bottom>\n<Left>2</Left>\n"
                                   "<Right>2</Right>\n</NinePatchBorders>\n";
    for (unsigned int uiVersion : {1u, 2u})
    {
        CGUISlider kRead;
        // Only version 2 has borders, so version 1 reads a left border of 0. Neither text holds a
        // grayed out image, which stays 0.
        ReadXML(kRead, "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>\n" + kImages +
                           (uiVersion == 2 ? kNinePatch : "") + kBase);
        EXPECT_EQ(ImageResource_t(-68), kRead.GetKnobNormalImage()) << uiVersion;
        EXPECT_EQ(ImageResource_t(0), kRead.GetKnobGrayedOutImage()) << uiVersion;
        EXPECT_FLOAT_EQ(6.0f, kRead.GetBackgroundMargin()) << uiVersion;
        EXPECT_EQ(uiVersion == 2 ? 2u : 0u, kRead.GetNinePatch().GetLeft()) << uiVersion;
        EXPECT_EQ(20, kRead.GetRange().GetValue()) << uiVersion;
    }
    // Version 3 has no "Stretch".
    std::string kThree = kText.substr(kText.find("<ClassVersion>"));
    // The first line gets the old version number, and the Stretch line goes out together with its
    // line break. kSlider was written with stretching on, so reading false shows the default at
    // work.
    kThree.replace(0, kThree.find('\n'), "<ClassVersion>3</ClassVersion>");
    kThree.erase(kThree.find("<Stretch>"), std::string("<Stretch>true</Stretch>\n").size());
    CGUISlider kRead;
    ReadXML(kRead, kThree);
    EXPECT_FALSE(kRead.GetStretchImages());
    EXPECT_EQ(ImageResource_t(-66), kRead.GetKnobGrayedOutImage());
}

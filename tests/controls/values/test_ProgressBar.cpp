/*
 * Checks a progress bar by what it draws, how it steps and what survives copying and streaming.
 * The drawing tests empty the journal of the graphics wrapper, call DoDraw and compare the
 * recorded calls as text, so a changed coordinate, rounding or call order shows up as a different
 * string. The activity tests drive the timer tick by tick and read the value back from the range.
 * The last test also builds XML of two older versions by hand, reusing a piece of the text that
 * the current writer produces.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIProgressBar.h"

using namespace valuetest;

namespace
{
// Journal lines carry the image number as an argument, so these two appear there as -70 and -69.
// The tests also pass the same numbers to AddImage as literals, so both places have to change
// together.
const ImageResource_t eForeground = ImageResource_t(-70);
const ImageResource_t eBackground = ImageResource_t(-69);

class ProgressBarTest : public ValueControlTest
{
protected:
    void SetUp() override
    {
        // The base runs first because the calls below already use m_pkGfx. The clip rectangle set
        // here is also the one the clip tests expect to see put back after a draw.
        ValueControlTest::SetUp();
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    }

    // A bar at (10, 10) of 200 x 20 showing the value.
    static CGUIProgressBar* Bar(int iValue, CGUIRange::Base_t eBase = CGUIRange::BASE_MIN)
    {
        CGUIProgressBar* pkBar = new CGUIProgressBar(nullptr, 10.0f, 10.0f, 200.0f, 20.0f, ObjectHandle_t(1));
        // The base has to be set before the value, since a change of base mirrors the value: a 25
        // set first would become 75 with BASE_MAX. The bar has no parent, so the caller owns the
        // returned pointer.
        pkBar->GetRange().SetBase(eBase);
        pkBar->SetValue(CGUIValue(iValue));
        return pkBar;
    }

    // The values the timer sets over a number of ticks.
    std::vector<int> Ticks(CGUIProgressBar& rkBar, int iCount)
    {
        std::vector<int> kValues;
        for (int i = 0; i < iCount; ++i)
        {
            // The tick comes before the reading, so the start value is not in the list and the
            // first entry is the value after one tick.
            Tick();
            kValues.push_back(rkBar.GetRange().GetValue());
        }
        return kValues;
    }
};
} // namespace

TEST_F(ProgressBarTest, DefaultsAndColourFill)
{
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(0));
    EXPECT_EQ(100, pkBar->GetRange().GetMaxValue());
    EXPECT_EQ(CGUIProgressBar::PROGRESSBAR_NORMAL, pkBar->GetTypeOfProgressBar());
    EXPECT_EQ(2, pkBar->GetLoopMode());
    EXPECT_FLOAT_EQ(200.0f, pkBar->GetBarWidth());
    EXPECT_FLOAT_EQ(20.0f, pkBar->GetBarHeight());
    EXPECT_EQ(0xFF1177FFu, pkBar->GetForegroundColor());
    EXPECT_FALSE(pkBar->GetFocussableFlag());
    EXPECT_FALSE(pkBar->IsHighlightable());
    m_pkGfx->TakeJournal();
    pkBar->DoDraw();
    // An empty fill is still drawn, as a rectangle from 10 to 10. The colour is split into red,
    // green, blue and alpha, so 0xFF1177FF is recorded as 17, 119, 255, 255.
    EXPECT_EQ((std::vector<std::string>{"NinePatch(0, 10, 10, 210, 30, 0, 0, 0, 0, 255)",
                                        "Color(17, 119, 255, 255)", "FilledRect(10, 10, 10, 30)"}),
              m_pkGfx->TakeJournal());

    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        std::unique_ptr<CGUIProgressBar> pkQuarter(Bar(25, eBase));
        m_pkGfx->TakeJournal();
        pkQuarter->DoDraw();
        // A quarter of 200 is 50 pixels. With BASE_MIN they start at the left edge and cover 10 to
        // 60; with BASE_MAX they end at the right edge and cover 160 to 210.
        EXPECT_EQ(std::vector<std::string>{eBase == CGUIRange::BASE_MIN ? "FilledRect(10, 10, 60, 30)"
                                                                        : "FilledRect(160, 10, 210, 30)"},
                  m_pkGfx->TakeJournal("FilledRect"));
    }
    // Vertical: from the top with base 0.
    std::unique_ptr<CGUIProgressBar> pkVertical(
        new CGUIProgressBar(nullptr, 0.0f, 0.0f, 20.0f, 200.0f, ObjectHandle_t(2)));
    pkVertical->SetOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    pkVertical->SetValue(CGUIValue(25));
    m_pkGfx->TakeJournal();
    pkVertical->DoDraw();
    EXPECT_EQ(std::vector<std::string>{"FilledRect(0, 0, 20, 50)"}, m_pkGfx->TakeJournal("FilledRect"));
}

TEST_F(ProgressBarTest, FillIsClippedToTheBarArea)
{
    // Clip calls enter the journal only while this flag is set, which is why whole-journal
    // comparisons in the other tests contain none.
    m_pkGfx->m_bRecordClip = true;
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(50));
    pkBar->SetBarXPos(20.0f);
    pkBar->SetBarWidth(100.0f);
    m_pkGfx->TakeJournal();
    pkBar->DoDraw();
    // The bar position counts from the control's own corner: 10 + 20 gives 30, and a width of 100
    // ends at 130. The second entry restores the rectangle from SetUp.
    EXPECT_EQ((std::vector<std::string>{"Clip(30, 10, 130, 30)", "Clip(0, 0, 800, 600)"}),
              m_pkGfx->TakeJournal("Clip"));
}

TEST_F(ProgressBarTest, RevealedImageOrNinePatch)
{
    m_pkGfx->AddImage(-70, 300, 20);
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_MIN, CGUIRange::BASE_MAX})
    {
        std::unique_ptr<CGUIProgressBar> pkBar(Bar(50, eBase));
        pkBar->SetImages(eForeground, ImageResource_t(0));
        m_pkGfx->TakeJournal();
        pkBar->DoDraw();
        // Half of the bar is 100 pixels, and that much of the image is shown unscaled. BASE_MAX
        // uses the right end of the image, so the source starts at 300 - 100 = 200 and the target
        // at 10 + 100 = 110.
        EXPECT_EQ(std::vector<std::string>{eBase == CGUIRange::BASE_MIN
                                               ? "Blit(-70, 0, 0, 100, 20, 10, 10, 100, 20, 255)"
                                               : "Blit(-70, 200, 0, 100, 20, 110, 10, 100, 20, 255)"},
                  m_pkGfx->TakeJournal("Blit"));
    }
    m_pkGfx->AddImage(-68, 150, 20);
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(50));
    pkBar->SetImages(ImageResource_t(-68), ImageResource_t(0));
    pkBar->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    m_pkGfx->TakeJournal();
    pkBar->DoDraw();
    // This image is 150 pixels wide, narrower than the bar, and has borders set. It is stretched
    // over the fill from 10 to 110 instead of being cut, and the four borders arrive in the order
    // top, bottom, left, right.
    EXPECT_EQ((std::vector<std::string>{"NinePatch(0, 10, 10, 210, 30, 0, 0, 0, 0, 255)",
                                        "NinePatch(-68, 10, 10, 110, 30, 1, 2, 3, 4, 255)"}),
              m_pkGfx->TakeJournal());

    // A normal bar with another loop mode shows the background only.
    for (int iLoop : {0, 1, 7})
    {
        pkBar->SetLoopMode(iLoop);
        m_pkGfx->TakeJournal();
        pkBar->DoDraw();
        EXPECT_EQ(std::vector<std::string>{"NinePatch(0, 10, 10, 210, 30, 0, 0, 0, 0, 255)"},
                  m_pkGfx->TakeJournal())
            << iLoop;
    }
}

TEST_F(ProgressBarTest, TiledFillIsClippedToTheFill)
{
    m_pkGfx->AddImage(-70, 30, 20);
    m_pkGfx->m_bRecordClip = true;
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(25));
    pkBar->SetImages(eForeground, ImageResource_t(0));
    pkBar->SetLoopMode(3);
    m_pkGfx->TakeJournal();
    pkBar->DoDraw();
    // The fill is 50 pixels wide and a tile 30, so two tiles are needed, at 10 and 40. The second
    // would reach 70, and the inner clip cuts it at 60. The clip rectangles nest: bar area, fill,
    // then back to the bar area and to the full screen.
    EXPECT_EQ(
        (std::vector<std::string>{"NinePatch(0, 10, 10, 210, 30, 0, 0, 0, 0, 255)", "Clip(10, 10, 210, 30)",
                                  "Clip(10, 10, 60, 30)", "Blit(-70, 0, 0, 30, 20, 10, 10, 30, 20, 255)",
                                  "Blit(-70, 0, 0, 30, 20, 40, 10, 30, 20, 255)", "Clip(10, 10, 210, 30)",
                                  "Clip(0, 0, 800, 600)"}),
        m_pkGfx->TakeJournal());
}

TEST_F(ProgressBarTest, BackgroundKeepsItsHalvesUnscaled)
{
    struct Case_t
    {
        unsigned int uiWidth;
        unsigned int uiHeight;
        CGUICommonEnums::Orientation_t eOrientation;
        std::string kExpected;
    };
    // The borders are half the image size less one pixel, along the bar's direction only. A width
    // of 9 gives 4 - 1 = 3 left and right, and a height of 12 gives 6 - 1 = 5 top and bottom.
    // Widths 1 and 2 both give 0, so the small case must not go below zero.
    for (const Case_t& c : {Case_t{9, 4, CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                   "NinePatch(-69, 10, 10, 210, 30, 0, 0, 3, 3, 255)"},
                            Case_t{1, 4, CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                   "NinePatch(-69, 10, 10, 210, 30, 0, 0, 0, 0, 255)"},
                            Case_t{2, 4, CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                   "NinePatch(-69, 10, 10, 210, 30, 0, 0, 0, 0, 255)"},
                            Case_t{4, 12, CGUICommonEnums::ORIENTATION_VERTICAL,
                                   "NinePatch(-69, 10, 10, 210, 30, 5, 5, 0, 0, 255)"}})
    {
        // Each case needs its own size for the same image number, so the wrapper is replaced. The
        // old instance goes before the new one is made, and m_pkGfx must be assigned again because
        // it would otherwise point to the deleted one. The bar of the previous case is already
        // destroyed here.
        CGfxWrap::DeleteInstance();
        m_pkGfx = new CValueGfxWrap();
        m_pkGfx->AddImage(-69, c.uiWidth, c.uiHeight);
        std::unique_ptr<CGUIProgressBar> pkBar(Bar(0));
        pkBar->SetImages(ImageResource_t(0), eBackground);
        pkBar->SetOrientation(c.eOrientation);
        pkBar->DoDraw();
        EXPECT_EQ(c.kExpected, m_pkGfx->TakeJournal("NinePatch").at(0)) << c.uiWidth;
    }
}

TEST_F(ProgressBarTest, ActivityDrawsTwoCopiesAroundTheSeam)
{
    m_pkGfx->AddImage(-70, 40, 20);
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(25));
    pkBar->SetImages(eForeground, ImageResource_t(0));
    pkBar->SetLoopMode(0);
    // The activity type starts the timer, but this test runs no tick, so the value stays at 25 for
    // both draws.
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_ACTIVITY);
    m_pkGfx->TakeJournal();
    // r(v) truncates v + 0.5 toward zero: -140 + 0.5 gives -139.
    pkBar->DoDraw();
    // The seam lies at the level, 10 + 50 = 60. One copy of the full bar width starts there and
    // the other starts 200 pixels earlier. The width is added after rounding, so the second copy
    // ends at -139 + 200 = 61 and not at 60.
    EXPECT_EQ((std::vector<std::string>{"NinePatch(0, 10, 10, 210, 30, 0, 0, 0, 0, 255)",
                                        "NinePatch(-70, 60, 10, 260, 30, 0, 0, 0, 0, 255)",
                                        "NinePatch(-70, -139, 10, 61, 30, 0, 0, 0, 0, 255)"}),
              m_pkGfx->TakeJournal());
    // Loop mode 2 of an activity bar draws the fill.
    pkBar->SetLoopMode(2);
    pkBar->DoDraw();
    // Entry 0 is the background, so the fill is entry 1.
    EXPECT_EQ(std::vector<std::string>{"NinePatch(-70, 10, 10, 60, 30, 0, 0, 0, 0, 255)"},
              std::vector<std::string>(1, m_pkGfx->TakeJournal("NinePatch").at(1)));
}

TEST_F(ProgressBarTest, ActivitySequencesByLoopMode)
{
    struct Case_t
    {
        int iLoop;
        unsigned int uiStep;
        int iStart;
        std::vector<int> kExpected;
    };
    // On 0 to 10, mode 1 turns round at both ends. With step 5, mode 0 goes from 5 straight to 0,
    // while mode 2 shows 10 before it starts again. Step 4 has only the grid points 0, 4 and 8:
    // mode 2 goes from 8 to 0, mode 0 stays at 8.
    for (const Case_t& c : {Case_t{1, 5, 0, {5, 10, 5, 0, 5}}, Case_t{0, 5, 0, {5, 0, 5, 0}},
                            Case_t{2, 4, 8, {0, 4, 8, 0}}, Case_t{0, 4, 8, {8, 8}}, Case_t{2, 5, 5, {10, 0}}})
    {
        CGUIProgressBar kBar(nullptr, 0.0f, 0.0f, 100.0f, 10.0f, ObjectHandle_t(1));
        kBar.GetRange().SetRange(0, 10);
        kBar.GetRange().SetStepSize(c.uiStep);
        kBar.SetValue(CGUIValue(c.iStart));
        kBar.SetLoopMode(c.iLoop);
        kBar.SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_ACTIVITY);
        EXPECT_EQ(c.kExpected, Ticks(kBar, static_cast<int>(c.kExpected.size())))
            << c.iLoop << " " << c.uiStep;
        // Going back to the normal type takes the bar off the timer.
        kBar.SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_NORMAL);
        EXPECT_FALSE(Timer().IsAnimating(&kBar));
    }
}

TEST_F(ProgressBarTest, KeyStepsReturnTrueAndFollowTheDirection)
{
    CGUIProgressBar kBar(nullptr, 0.0f, 0.0f, 100.0f, 10.0f, ObjectHandle_t(1));
    kBar.GetRange().SetRange(0, 10);
    kBar.GetRange().SetStepSize(5);
    kBar.SetLoopMode(1);
    kBar.SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_ACTIVITY);
    // The activity type has put the bar on the timer. It is taken off again so that the key steps
    // alone move the value.
    Timer().RemoveAnimationCallback(&kBar);
    EXPECT_TRUE(kBar.Increase());
    EXPECT_TRUE(kBar.Increase());
    EXPECT_EQ(10, kBar.GetRange().GetValue());
    // Reaching the maximum at 10 turns the direction round, so the next Increase goes down to 5.
    // Increase means a step along the current direction.
    EXPECT_FALSE(kBar.IsForward());
    EXPECT_TRUE(kBar.Increase());
    EXPECT_EQ(5, kBar.GetRange().GetValue());
    // Decrease steps against the current direction. The bar is running backward here, so the value
    // rises from 5 to 10.
    EXPECT_TRUE(kBar.Decrease());
    EXPECT_EQ(10, kBar.GetRange().GetValue());

    // A normal bar is clamped and still reports true.
    CGUIProgressBar kNormal(nullptr, 0.0f, 0.0f, 100.0f, 10.0f, ObjectHandle_t(2));
    kNormal.SetValue(CGUIValue(100));
    EXPECT_TRUE(kNormal.Increase());
    EXPECT_EQ(100, kNormal.GetRange().GetValue());
}

TEST_F(ProgressBarTest, GeometrySetters)
{
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(0));
    pkBar->SetWidth(190.0f);
    EXPECT_FLOAT_EQ(190.0f, pkBar->GetBarWidth());
    pkBar->SetBarWidth(150.0f);
    pkBar->SetWidth(170.0f);
    // The bar area changes by the same amount as the control and does not jump to its size: 190 to
    // 170 takes 20 away, so 150 becomes 130.
    EXPECT_FLOAT_EQ(130.0f, pkBar->GetBarWidth());
    pkBar->SetHeight(30.0f);
    EXPECT_FLOAT_EQ(30.0f, pkBar->GetBarHeight());
    pkBar->SetFullRangeSize(100.0f);
    EXPECT_FLOAT_EQ(100.0f, pkBar->GetBarWidth());
    // The shorter bar is centred in the control: (170 - 100) / 2 = 35. A size above the control's
    // width, as in the next call, is cut to 170 and leaves no offset.
    EXPECT_FLOAT_EQ(35.0f, pkBar->GetBarXPos());
    pkBar->SetFullRangeSize(500.0f);
    EXPECT_FLOAT_EQ(170.0f, pkBar->GetBarWidth());
    EXPECT_FLOAT_EQ(0.0f, pkBar->GetBarXPos());
}

TEST_F(ProgressBarTest, BoundColourShowsAtTheNextRedrawAndCopiesTakeItLiterally)
{
    const GlobalProperty_t eProperty = GlobalProperty_t(-13);
    Properties().SetGlobalColorProperty(eProperty, 0xFF010203u);
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(50));
    pkBar->SetForegroundColor(eProperty);
    // Clears the redraw requests left by the setup, so that the check below sees only the effect
    // of changing the property.
    ForgetInvalidation();
    Properties().SetGlobalColorProperty(eProperty, 0x80040506u);
    EXPECT_FALSE(Invalidated());
    m_pkGfx->TakeJournal();
    pkBar->DoDraw();
    EXPECT_EQ(std::vector<std::string>{"Color(4, 5, 6, 128)"}, m_pkGfx->TakeJournal("Color"));

    // Copying resolves the bound colour to its value at that moment. A later change of the
    // property therefore reaches the original and not the copy.
    CGUIProgressBar kCopy(*pkBar);
    EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_LITERAL, 0x80040506u), kCopy.GetColorProperty(0));
    EXPECT_EQ(50, kCopy.GetRange().GetValue());
    Properties().SetGlobalColorProperty(eProperty, 0xFF000000u);
    EXPECT_EQ(0x80040506u, kCopy.GetForegroundColor());
    EXPECT_EQ(0xFF000000u, pkBar->GetForegroundColor());
}

TEST_F(ProgressBarTest, RoundTripsAndOlderVersions)
{
    std::unique_ptr<CGUIProgressBar> pkBar(Bar(30));
    pkBar->SetImages(eForeground, eBackground);
    pkBar->SetOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    pkBar->SetBarXPos(3.0f);
    pkBar->SetLoopMode(3);
    pkBar->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkBar->SetForegroundColor(GlobalProperty_t(-12));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkBar, bBinary);
        CGUIProgressBar* pkRead = dynamic_cast<CGUIProgressBar*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(30, pkRead->GetRange().GetValue());
        EXPECT_EQ(CGUICommonEnums::ORIENTATION_VERTICAL, pkRead->GetOrientation());
        EXPECT_FLOAT_EQ(3.0f, pkRead->GetBarXPos());
        EXPECT_EQ(3, pkRead->GetLoopMode());
        EXPECT_EQ(eForeground, pkRead->GetForegroundImage());
        EXPECT_EQ(eBackground, pkRead->GetBackgroundImage());
        EXPECT_EQ(4u, pkRead->GetNinePatch().GetRight());
        // Unlike a copy, the stream keeps the binding: the property number is stored, not the
        // colour it stands for.
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(0));
        EXPECT_FALSE(Timer().IsAnimating(pkRead));
    }

    // An activity bar read from a stream runs at once.
    pkBar->SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_ACTIVITY);
    std::unique_ptr<CGUIObject> pkActive = RoundTrip(*pkBar, false);
    ASSERT_NE(nullptr, pkActive);
    EXPECT_TRUE(Timer().IsAnimating(pkActive.get()));
    static_cast<CGUIProgressBar*>(pkActive.get())->SetTypeOfProgressBar(CGUIProgressBar::PROGRESSBAR_NORMAL);
    EXPECT_FALSE(Timer().IsAnimating(pkActive.get()));

    // Versions 6 and 5 with "DrawVertical"; 5 has the bar part last.
    const std::string kText = WriteXML(*pkBar);
    // The second ClassVersion element opens the part of the base class; the first belongs to the
    // progress bar itself.
    const std::string::size_type uiBar = kText.find("<ClassVersion>", kText.find("<ClassVersion>") + 1);
    // The 18 is the closing tag of 17 characters plus the line break after it.
    const std::string kBarPart = kText.substr(uiBar, kText.find("</GUIAbstractBar>") + 18 - uiBar);
    const std::string kOwn =
        "<BarX>4</BarX>\n<BarY>1</BarY>\n<BarWidth>50</BarWidth>\n<BarHeight>9</BarHeight>\n"
        "<ProgressBarType>0</ProgressBarType>\n<LoopMode>2</LoopMode>\n"
        "<ImageBackground>-69</ImageBackground>\n<ImageForeground>0</ImageForeground>\n"
        "<NinePatchBorders>\n<Top>0</Top>\n<Bottom>0</Bottom>\n<Left>7</Left>\n<Right>7</Right>\n"
        "</NinePatchBorders>\n<DrawVertical>true</DrawVertical>\n";
    for (unsigned int uiVersion : {5u, 6u})
    {
        CGUIProgressBar kRead;
        // The older formats below contain no foreground colour, so this preset one must still be
        // there after reading.
        kRead.SetForegroundColor(0xFF00FF00u);
        // Version 6 has the bar part first and its own fields inside an element; version 5 has the
        // bare fields first. The value 30 comes from the bar part in both cases.
        ReadXML(kRead, "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>\n" +
                           (uiVersion == 6 ? kBarPart + "<GUIProgressBar>\n" + kOwn + "</GUIProgressBar>\n"
                                           : kOwn + kBarPart));
        EXPECT_EQ(CGUICommonEnums::ORIENTATION_VERTICAL, kRead.GetOrientation()) << uiVersion;
        EXPECT_FLOAT_EQ(50.0f, kRead.GetBarWidth()) << uiVersion;
        EXPECT_EQ(7u, kRead.GetNinePatch().GetLeft()) << uiVersion;
        EXPECT_EQ(30, kRead.GetRange().GetValue()) << uiVersion;
        EXPECT_EQ(0xFF00FF00u, kRead.GetForegroundColor()) << uiVersion;
        EXPECT_EQ(eBackground, kRead.GetBackgroundImage()) << uiVersion;
    }
}

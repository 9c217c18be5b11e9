/*
 * Checks how a gauge turns its value into a needle angle, and what it draws, invalidates,
 * simulates and stores. Most tests build a gauge with the Gauge helper, change it, then read its
 * state, the graphics journal or the invalidated areas. The value range maps onto the span from
 * minimum to maximum angle; from 0 to 180 the needle sweeps from the left over the top to the
 * right. The last test also loads hand-built XML of class versions 0 to 3, whose layouts differ
 * but must give the same angle.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIGauge.h"

#include <cmath>
#include <cstdio>

using namespace valuetest;

namespace
{
class GaugeTest : public ValueControlTest
{
protected:
    // A default-range gauge at (100, 100), 200 x 200: its centre is (200, 200).
    static CGUIGauge* Gauge(CGUIRange::Base_t eBase = CGUIRange::BASE_MIN)
    {
        // The caller owns the result. The angle is updated after the base is set, because the base
        // decides at which end of the sweep value 0 lies.
        CGUIGauge* pkGauge = new CGUIGauge(nullptr, 100.0f, 100.0f, 200.0f, 200.0f, 0, 100, 0.0f, 180.0f,
                                           ImageResource_t(0), ImageResource_t(0), ObjectHandle_t(1));
        pkGauge->GetRange().SetBase(eBase);
        pkGauge->CheckForValueChange();
        pkGauge->UpdateNeedleAngle();
        return pkGauge;
    }

    // The needle line's tip as drawn.
    std::string Tip(CGUIGauge& rkGauge)
    {
        m_pkGfx->TakeJournal();
        rkGauge.DoDraw();
        const std::vector<std::string> kLines = m_pkGfx->TakeJournal("Line");
        // Without a needle image, a draw issues two lines, first the shadow and then the needle,
        // so the second one is read.
        if (kLines.size() != 2)
        {
            return "no needle";
        }
        float afLine[4];
        if (std::sscanf(kLines[1].c_str(), "Line(%f, %f, %f, %f)", &afLine[0], &afLine[1], &afLine[2],
                        &afLine[3]) != 4)
        {
            return "unreadable";
        }
        // The tip is worked out from an angle and may carry small fractions; whole pixels keep the
        // string comparison stable.
        return std::to_string(static_cast<int>(std::lround(afLine[2]))) + "," +
               std::to_string(static_cast<int>(std::lround(afLine[3])));
    }
};
} // namespace

TEST_F(GaugeTest, NeedlePointsLeftUpAndRight)
{
    CGUIGauge kDefault;
    EXPECT_EQ(100, kDefault.GetRange().GetMaxValue());
    EXPECT_FLOAT_EQ(180.0f, kDefault.GetMaxAngle());
    EXPECT_FALSE(kDefault.IsHighlightable());

    std::unique_ptr<CGUIGauge> pkGauge(Gauge());
    struct Case_t
    {
        int iValue;
        std::string kTip;
    };
    // The needle is 50 long and turns about (200, 200). Value 50 is half of 180 degrees, so the
    // tip is at (200, 200 - 50).
    for (const Case_t& c : {Case_t{0, "150,200"}, Case_t{50, "200,150"}, Case_t{100, "250,200"}})
    {
        pkGauge->SetValue(CGUIValue(c.iValue));
        EXPECT_EQ(c.kTip, Tip(*pkGauge)) << c.iValue;
    }
    std::unique_ptr<CGUIGauge> pkBase1(Gauge(CGUIRange::BASE_MAX));
    pkBase1->SetValue(CGUIValue(0));
    EXPECT_EQ("250,200", Tip(*pkBase1));
}

TEST_F(GaugeTest, ValueChangeInvalidatesOnlyWhereTheNeedleWasAndGoes)
{
    std::unique_ptr<CGUIGauge> pkGauge(Gauge());
    ForgetInvalidation();
    pkGauge->SetValue(CGUIValue(50));
    // Left needle (147..206, 197..206) and upright needle (197..206, 147..206), merged.
    std::vector<std::string> kRects;
    for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kRects.push_back(
            RecordingGfxWrap::Call("Rect", {(*kIt).m_fX1, (*kIt).m_fY1, (*kIt).m_fX2, (*kIt).m_fY2}));
    }
    // The area reaches from 150 - 3 = 147 to 200 + 6 = 206. Invalidating the whole gauge, 100 to
    // 300, would fail here.
    EXPECT_EQ(std::vector<std::string>{"Rect(147, 147, 206, 206)"}, kRects);
}

TEST_F(GaugeTest, DrawsShadowHubAndNeedleInThatOrder)
{
    std::unique_ptr<CGUIGauge> pkGauge(Gauge());
    pkGauge->SetValue(CGUIValue(50));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkGauge->DoDraw());
    EXPECT_EQ((std::vector<std::string>{"Color(34, 34, 34, 136)", "Line(200, 203, 200, 153)",
                                        "Color(238, 238, 238, 254)", "FilledEllipse(195, 195, 205, 205)",
                                        "Color(255, 0, 0, 255)", "Line(200, 200, 200, 150)"}),
              m_pkGfx->TakeJournal());
    EXPECT_FLOAT_EQ(3.0f, m_pkGfx->GetLineWidth());

    // A needle image is turned about its centre instead.
    m_pkGfx->AddImage(-69, 60, 8);
    m_pkGfx->AddImage(-70, 20, 20);
    pkGauge->SetNeedleImage(ImageResource_t(-69));
    pkGauge->SetGaugeImage(ImageResource_t(-70));
    m_pkGfx->TakeJournal();
    pkGauge->DoDraw();
    // The 60 x 8 image is centred on (200, 200): 200 - 30 = 170 and 200 - 4 = 196. The entry holds
    // no angle, so only the placement is checked.
    EXPECT_EQ((std::vector<std::string>{"Blit(-70, 0, 0, 20, 20, 100, 100, 200, 200, 255)",
                                        "Blit(-69, 0, 0, 60, 8, 170, 196, 60, 8, 255)"}),
              m_pkGfx->TakeJournal());
}

TEST_F(GaugeTest, LongerNeedleMovesTheGauge)
{
    std::unique_ptr<CGUIGauge> pkGauge(Gauge());
    pkGauge->SetNeedleLength(60.0f);
    // The needle grows from 50 to 60, and the gauge moves left and up by the difference.
    EXPECT_FLOAT_EQ(90.0f, pkGauge->GetRelXPos());
    EXPECT_FLOAT_EQ(90.0f, pkGauge->GetRelYPos());
    EXPECT_FLOAT_EQ(60.0f, pkGauge->GetNeedleLength());

    // A length passed to the constructor leaves the position alone.
    CGUIGauge kGiven(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, 0, 10, 0.0f, 180.0f, ImageResource_t(0), 33.0f,
                     ObjectHandle_t(2));
    EXPECT_FLOAT_EQ(33.0f, kGiven.GetNeedleLength());
    EXPECT_FLOAT_EQ(0.0f, kGiven.GetRelXPos());
}

TEST_F(GaugeTest, SimulationSwingsAllGaugesInStep)
{
    std::unique_ptr<CGUIGauge> pkFirst(Gauge());
    std::unique_ptr<CGUIGauge> pkSecond(Gauge());
    pkFirst->SetSimulate(true);
    Tick();
    EXPECT_EQ(100, pkFirst->GetRange().GetValue());
    // Moves the first gauge away from 100 before the second starts. With a phase of its own, the
    // second would show 100 on its first tick.
    for (int i = 0; i < 40; ++i)
    {
        Tick();
    }
    pkSecond->SetSimulate(true);
    Tick();
    EXPECT_LT(pkFirst->GetRange().GetValue(), 100);
    EXPECT_EQ(pkFirst->GetRange().GetValue(), pkSecond->GetRange().GetValue());
    // While simulating, an animation target does not drive the value.
    pkFirst->AnimateToValue(3);
    Tick();
    EXPECT_EQ(pkFirst->GetRange().GetValue(), pkSecond->GetRange().GetValue());
    pkFirst->SetSimulate(false);
    EXPECT_FALSE(Timer().IsAnimating(pkFirst.get()));
}

TEST_F(GaugeTest, RoundTripsAndOlderVersions)
{
    std::unique_ptr<CGUIGauge> pkGauge(Gauge());
    pkGauge->SetValue(CGUIValue(40));
    pkGauge->SetNeedleColor(GlobalProperty_t(-12));
    pkGauge->SetShadowColor(0x11223344u);
    pkGauge->SetNeedleWidth(5.0f);
    pkGauge->SetMinAngle(10.0f);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkGauge, bBinary);
        CGUIGauge* pkRead = dynamic_cast<CGUIGauge*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(40, pkRead->GetRange().GetValue());
        EXPECT_FLOAT_EQ(10.0f + 0.4f * 170.0f, pkRead->GetNeedleAngle());
        // The colour must come back as a reference to property -12, not as the colour it stands
        // for.
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUIGauge::INDEX_COLOR_NEEDLE));
        EXPECT_EQ(0x11223344u, pkRead->GetShadowColor());
        EXPECT_FLOAT_EQ(5.0f, pkRead->GetNeedleWidth());
    }

    const std::string kText = WriteXML(*pkGauge);
    // The first ClassVersion is the gauge's own; the second begins the bar's block, which carries
    // value 40. The 18 is the closing tag's 17 characters plus the line break.
    const std::string::size_type uiBar = kText.find("<ClassVersion>", kText.find("<ClassVersion>") + 1);
    const std::string kBar = kText.substr(uiBar, kText.find("</GUIAbstractBar>") + 18 - uiBar);
    const std::string kHead =
        "<MinAngle>20</MinAngle>\n<MaxAngle>200</MaxAngle>\n<GaugeImageID>0</GaugeImageID>\n"
        "<NeedleImageID>0</NeedleImageID>\n<NeedleColor>0xFF00FF00</NeedleColor>\n";
    const std::string kTail = "<NeedleLength>44</NeedleLength>\n<Simulate>false</Simulate>\n";
    struct Case_t
    {
        unsigned int uiVersion;
        std::string kBody;
        float fWidth;
        unsigned int uiShadow;
    };
    // Versions 0 and 1 put the gauge fields before the bar, later ones after it in a GUIGauge
    // element. Only version 3 has shadow colour and needle width, so older data must leave the
    // defaults.
    for (const Case_t& c :
         {Case_t{0, kHead + kTail + kBar, 3.0f, 0x88222222u},
          Case_t{1, kHead + kTail + kBar, 3.0f, 0x88222222u},
          Case_t{2, kBar + "<GUIGauge>\n" + kHead + kTail + "</GUIGauge>\n", 3.0f, 0x88222222u},
          Case_t{3,
                 kBar + "<GUIGauge>\n" + kHead +
                     "<ShadowColor>0x01020304</ShadowColor>\n<NeedleLength>44</NeedleLength>\n" +
                     "<NeedleWidth>7</NeedleWidth>\n<Simulate>false</Simulate>\n</GUIGauge>\n",
                 7.0f, 0x01020304u}})
    {
        CGUIGauge kRead;
        ReadXML(kRead, "<ClassVersion>" + std::to_string(c.uiVersion) + "</ClassVersion>\n" + c.kBody);
        EXPECT_FLOAT_EQ(200.0f, kRead.GetMaxAngle()) << c.uiVersion;
        EXPECT_EQ(0xFF00FF00u, kRead.GetNeedleColor()) << c.uiVersion;
        EXPECT_FLOAT_EQ(44.0f, kRead.GetNeedleLength()) << c.uiVersion;
        EXPECT_FLOAT_EQ(c.fWidth, kRead.GetNeedleWidth()) << c.uiVersion;
        EXPECT_EQ(c.uiShadow, kRead.GetShadowColor()) << c.uiVersion;
        EXPECT_EQ(40, kRead.GetRange().GetValue()) << c.uiVersion;
        // This is 92 for either field order, so the angle has to reflect both the angles and the
        // value, whichever is read last.
        EXPECT_FLOAT_EQ(20.0f + 0.4f * 180.0f, kRead.GetNeedleAngle()) << c.uiVersion;
    }
}

/*
 * Checks a clock control through what can be seen from outside: the time and needle angles it
 * reports, the text it publishes, the drawing calls it makes and the state it streams. The fixture
 * supplies the recorded drawing calls and the animation timer, while the helpers here build a
 * clock and turn its time into comparable text. Within a test the steps build on each other: the
 * timer checks, for example, go on from the time the manual ticks left behind.
 */
#include "DisplayTestSupport.h"

#include "controls/display/CGUIClock.h"

#include <memory>

using namespace displaytest;

namespace
{
class ClockTest : public DisplayControlTest
{
protected:
    // At (0, 0), 200 x 200: the centre is (100, 100).
    static std::unique_ptr<CGUIClock> Clock(unsigned char ucHour = 0, unsigned char ucMinute = 0,
                                            unsigned char ucSecond = 0)
    {
        return std::unique_ptr<CGUIClock>(new CGUIClock(nullptr, 0.0f, 0.0f, 200.0f, 200.0f, ucHour, ucMinute,
                                                        ucSecond, ObjectHandle_t(3)));
    }

    // Writes the parts without leading zeros, so the time the clock publishes as "01:01:01" reads
    // "1:1:1" here. std::to_string promotes the unsigned char to a number, where a stream would
    // write it as a character.
    static std::string Time(const CGUIClock& rkClock)
    {
        unsigned char ucHour = 0;
        unsigned char ucMinute = 0;
        unsigned char ucSecond = 0;
        rkClock.GetTime(ucHour, ucMinute, ucSecond);
        return std::to_string(ucHour) + ":" + std::to_string(ucMinute) + ":" + std::to_string(ucSecond);
    }
};
} // namespace

TEST_F(ClockTest, NeedleAngles)
{
    struct Case_t
    {
        unsigned char ucHour;
        unsigned char ucMinute;
        unsigned char ucSecond;
        float afAngles[3];
    };
    // The hour needle moves 30 degrees an hour plus 0.5 a minute and ignores the seconds, so
    // 3:30:59 still gives 105. The minute needle adds 0.1 a second: 180 + 5.9 = 185.9. The hour
    // angle is not folded back into one turn: 23:59 gives 690 + 29.5 = 719.5.
    const Case_t akCases[] = {{3, 30, 0, {105.0f, 180.0f, 0.0f}},
                              {3, 30, 59, {105.0f, 185.9f, 354.0f}},
                              {23, 59, 30, {719.5f, 357.0f, 180.0f}}};
    for (const Case_t& c : akCases)
    {
        std::unique_ptr<CGUIClock> pkClock = Clock(c.ucHour, c.ucMinute, c.ucSecond);
        EXPECT_FLOAT_EQ(c.afAngles[0], pkClock->GetHourAngle());
        EXPECT_NEAR(c.afAngles[1], pkClock->GetMinuteAngle(), 1e-4f);
        EXPECT_FLOAT_EQ(c.afAngles[2], pkClock->GetSecondAngle());
    }
    // Out-of-range parts wrap separately and carry nothing over: 27 % 24 = 3, 61 % 60 = 1, 125 %
    // 60 = 5. The extra hour in 61 minutes does not raise the hour.
    std::unique_ptr<CGUIClock> pkClock = Clock(27, 61, 125);
    EXPECT_EQ("3:1:5", Time(*pkClock));
    pkClock->SetHour(25);
    pkClock->SetMinute(75);
    EXPECT_EQ("1:15:5", Time(*pkClock));
    EXPECT_EQ(3600u + 15u * 60u + 5u, pkClock->GetTimeInSeconds());
}

TEST_F(ClockTest, PublishesItsTimeAndWrapsAtMidnight)
{
    std::unique_ptr<CGUIClock> pkClock = Clock();
    CTextRecorder kRecorder;
    Publish(*pkClock, kRecorder);
    // 90061 is 86400 + 3661, so the full day drops out and 1:1:1 remains. This setter leaves the
    // recorder empty; SetValue() with the same number publishes once, although the time no longer
    // changes.
    pkClock->SetTimeInSeconds(90061);
    EXPECT_EQ("1:1:1", Time(*pkClock));
    EXPECT_TRUE(kRecorder.m_kSeen.empty());
    EXPECT_TRUE(pkClock->SetValue(CGUIValue(90061u)));
    EXPECT_EQ((std::vector<std::string>{"01:01:01"}), kRecorder.m_kSeen);

    // A late tick moves on by one second: the fraction is dropped.
    pkClock->SetTime(23, 59, 59);
    pkClock->DoAnimate(1.0f);
    EXPECT_EQ("0:0:0", Time(*pkClock));
    pkClock->DoAnimate(1.8f);
    EXPECT_EQ("0:0:1", Time(*pkClock));
    EXPECT_EQ("00:00:01", kRecorder.m_kSeen.back());

    // On the timer, once a second.
    Timer().SetStepDuration(1000);
    // Switching auto start on registers the clock with the timer at once. Switching it off must
    // end that, or the second Tick() would bring the time to 0:0:3.
    pkClock->SetAutoStart(true);
    EXPECT_TRUE(Timer().IsAnimating(pkClock.get()));
    Tick();
    EXPECT_EQ("0:0:2", Time(*pkClock));
    pkClock->SetAutoStart(false);
    Tick();
    EXPECT_EQ("0:0:2", Time(*pkClock));
}

TEST_F(ClockTest, LineNeedlesAndTheirShadows)
{
    std::unique_ptr<CGUIClock> pkClock = Clock(3, 0, 0);
    pkClock->ShowShadows(true);
    // Colours go in as alpha, red, green, blue but are recorded with alpha last: 0x80102030 shows
    // up as (16, 32, 48, 128).
    pkClock->SetShadowColor(0x80102030u);
    pkClock->SetSecondNeedleColor(0xFF0000FFu);
    const std::vector<std::string> kCalls = Drawn(*pkClock);
    const std::vector<std::string> kLines = Only(kCalls, "Line");
    // Three needles in the order hour, minute, second, each with its shadow drawn first so that
    // the needle lies on top. The shadows sit 6, 3 and 1 lower. The minute and second needles run
    // from y = 100 up to -40, past the top edge of the control without being cut.
    ASSERT_EQ(6u, kLines.size());
    // Hour needle at 90 degrees: to the right, 50 long, 6 wide; its shadow 6 lower first.
    const float afExpected[6][4] = {{100, 106, 150, 106}, {100, 100, 150, 100}, {100, 103, 100, -37},
                                    {100, 100, 100, -40}, {100, 101, 100, -39}, {100, 100, 100, -40}};
    for (unsigned int i = 0; i < 6; ++i)
    {
        const std::vector<float> kLine = LineOf(kLines[i]);
        for (unsigned int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(afExpected[i][j], kLine[j], 1e-3f) << kLines[i];
        }
    }
    EXPECT_EQ((std::vector<std::string>{"Color(16, 32, 48, 128)", "Color(255, 0, 0, 255)",
                                        "Color(16, 32, 48, 128)", "Color(255, 0, 0, 255)",
                                        "Color(16, 32, 48, 128)", "Color(0, 0, 255, 255)"}),
              Only(kCalls, "Color"));

    pkClock->ShowShadows(false);
    pkClock->ShowSecondHandle(false);
    EXPECT_EQ(2u, Only(Drawn(*pkClock), "Line").size());
}

TEST_F(ClockTest, ImageNeedlesTurnWithoutShadows)
{
    m_pkGfx->AddImage(-70, 20, 100);
    m_pkGfx->AddImage(-69, 200, 200);
    std::unique_ptr<CGUIClock> pkClock = Clock(6, 0, 0);
    pkClock->SetImages(ImageResource_t(-69), ImageResource_t(-70), ImageResource_t(-70),
                       ImageResource_t(-70));
    pkClock->ShowShadows(true);
    const std::vector<std::string> kCalls = Drawn(*pkClock);
    EXPECT_TRUE(Only(kCalls, "Line").empty());
    const std::vector<std::string> kBlits = Only(kCalls, "Blit");
    // The face and three needles; shadows are switched on but add no further blit when images are
    // used.
    ASSERT_EQ(4u, kBlits.size());
    EXPECT_EQ("Blit(-69, 0, 0, 200, 200, 0, 0, 200, 200, 255)", kBlits[0]);
    // The needle image is centred on the clock: 100 - 20 / 2 = 90 and 100 - 100 / 2 = 50. The
    // recorded rectangle is the upright one, even with the hour at 180 degrees.
    EXPECT_EQ("Blit(-70, 0, 0, 20, 100, 90, 50, 20, 100, 255)", kBlits[1]);
}

TEST_F(ClockTest, StreamsTheStartTime)
{
    std::unique_ptr<CGUIClock> pkClock = Clock(10, 20, 30);
    pkClock->SetHourNeedleColor(GlobalProperty_t(-12));
    pkClock->SetMinuteNeedleLength(77.0f);
    pkClock->SetSecondNeedleWidth(2.0f);
    pkClock->ShowShadows(true);
    // Moves the running time away from the start time given to the constructor. Only the start
    // time is streamed, so a loaded clock shows 10:20:30 and not 1:2:3.
    pkClock->SetTime(1, 2, 3);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkClock, bBinary);
        CGUIClock* pkRead = dynamic_cast<CGUIClock*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ("10:20:30", Time(*pkRead));
        // The reference to the property has to survive the stream, not a colour value looked up
        // while writing.
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUIClock::INDEX_COLOR_HOUR));
        EXPECT_FLOAT_EQ(77.0f, pkRead->GetMinuteNeedleLength());
        EXPECT_FLOAT_EQ(2.0f, pkRead->GetSecondNeedleWidth());
        EXPECT_TRUE(pkRead->ShowShadows());
        EXPECT_FALSE(Timer().IsAnimating(pkRead));
    }

    std::string kText = WriteXML(*Clock());
    ReplaceElement(kText, "StartHours", "<StartHours>30</StartHours>");
    ReplaceElement(kText, "AutoStart", "<AutoStart>true</AutoStart>");
    // 15 is the length of the search text. If the tag were not found, replace() would throw
    // std::out_of_range instead of leaving the version unchanged unnoticed.
    kText.replace(kText.find("<ClassVersion>2"), 15, "<ClassVersion>1");
    ReplaceElement(kText, "ShadowColor", "<ShadowColor>0x12345678</ShadowColor>");
    CGUIClock kRead;
    ReadXML(kRead, kText);
    EXPECT_EQ("6:0:0", Time(kRead));
    EXPECT_EQ(0x12345678u, kRead.GetShadowColor());
    EXPECT_TRUE(kRead.GetAutoStart());
    // Reading the flag has to start the animation as well as store it.
    EXPECT_TRUE(Timer().IsAnimating(&kRead));
}

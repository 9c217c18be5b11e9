/*
 * Checks a month calendar by driving its setters, clicks, swipes and streams and reading back the
 * date and the recorded drawing calls. The fixture builds a calendar of known geometry, so the
 * expected text positions follow from cells of 40 x 30 and characters of 10 px. In the click and
 * swipe tables the rows share one calendar and start from the date the row before left, so their
 * order matters.
 */
#include "DisplayTestSupport.h"

#include "controls/display/CGUICalendar.h"
#include "core/CGUIEventHandler.h"

#include <cmath>
#include <memory>

using namespace displaytest;

namespace
{
class CalendarTest : public DisplayControlTest
{
protected:
    // At (0, 0), 280 x 240: headline and weekday row of 30 px, cells of 40 x 30 from y 60.
    static std::unique_ptr<CGUICalendar> Calendar()
    {
        return std::unique_ptr<CGUICalendar>(
            new CGUICalendar(nullptr, 0.0f, 0.0f, 280.0f, 240.0f, ObjectHandle_t(5)));
    }

    static std::string Date(const CGUICalendar& rkCalendar)
    {
        unsigned char ucDay = 0;
        unsigned char ucMonth = 0;
        unsigned int uiYear = 0;
        rkCalendar.GetDate(ucDay, ucMonth, uiYear);
        return std::to_string(ucDay) + "." + std::to_string(ucMonth) + "." + std::to_string(uiYear);
    }
};
} // namespace

TEST_F(CalendarTest, DefaultShowsJanuary2019AndPublishesTheDate)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    EXPECT_EQ("1.1.2019", Date(*pkCalendar));
    EXPECT_EQ(1, pkCalendar->GetFirstDayOfWeek());
    EXPECT_EQ(1, pkCalendar->GetGridOffset());
    EXPECT_FALSE(pkCalendar->IsHighlightable());

    const std::vector<std::string> kCalls = Drawn(*pkCalendar);
    const std::vector<std::string> kTexts = Only(kCalls, "Text");
    // One headline, seven weekday letters, then 35 cells: December's 31, the 31 days of January
    // and three days of February fill five rows. The headline has 12 characters, 120 px, so
    // centring it in 280 px puts it at x 80.
    ASSERT_EQ(1u + 7u + 1u + 31u + 3u, kTexts.size());
    EXPECT_EQ("Text(80, 10, January 2019)", kTexts[0]);
    EXPECT_EQ("M", TextOf(kTexts[1]));
    EXPECT_EQ("S", TextOf(kTexts[7]));
    // December's 31 in the first cell, in the inactive colour; day 1 beside it.
    EXPECT_EQ("Text(10, 70, 31)", kTexts[8]);
    EXPECT_EQ("Text(55, 70, 1)", kTexts[9]);
    for (unsigned int i = 0; i + 1 < kCalls.size(); ++i)
    {
        if (kCalls[i + 1] == kTexts[8])
        {
            EXPECT_EQ("Color(136, 136, 136, 255)", kCalls[i]);
        }
    }
    // The last row is filled with 1 to 3 February.
    EXPECT_EQ("Text(175, 190, 1)", kTexts[40]);
    EXPECT_EQ("3", TextOf(kTexts[42]));

    CTextRecorder kRecorder;
    Publish(*pkCalendar, kRecorder);
    // Setting the date it already has is still announced. The announced text has the year first,
    // month and day padded to two digits and the year not padded: 999-01-05.
    pkCalendar->SetDate(1, 1, 2019);
    pkCalendar->SetDate(5, 1, 999);
    EXPECT_EQ((std::vector<std::string>{"2019-01-01", "999-01-05"}), kRecorder.m_kSeen);
}

TEST_F(CalendarTest, DateArithmetic)
{
    // 2000 and 400 divide by 400, 2024 by 4 but not by 100; year 0 counts as a leap year too.
    // Below, 1900 and 2100 divide by 100 but not by 400 and so are common years.
    for (unsigned int uiYear : {2000u, 2024u, 0u, 400u})
    {
        EXPECT_TRUE(CGUICalendar::IsLeapYear(uiYear)) << uiYear;
    }
    for (unsigned int uiYear : {1900u, 2023u, 2100u, 1u})
    {
        EXPECT_FALSE(CGUICalendar::IsLeapYear(uiYear)) << uiYear;
    }
    EXPECT_EQ(29, CGUICalendar::CalculateNumberOfDays(2, 2024));
    EXPECT_EQ(28, CGUICalendar::CalculateNumberOfDays(2, 2023));
    EXPECT_EQ(30, CGUICalendar::CalculateNumberOfDays(4, 2023));

    struct Case_t
    {
        unsigned char ucDay;
        unsigned char ucMonth;
        unsigned int uiYear;
        unsigned char ucWeekday;
    };
    // Weekdays count from Sunday as 0, so Tuesday, 1 January 2019, is 2. The Gregorian calendar
    // repeats after 400 years, which lets far years be checked against near ones: 4294967200 is a
    // multiple of 400, so its 1 March falls on a Wednesday, 3, as in 2000.
    const Case_t akCases[] = {
        {1, 1, 2019, 2},
        {1, 1, 2000, 6},
        {1, 2, 2021, 1},
        {29, 2, 2024, 4},
        {31, 12, 1999, 5},
        // Year 0 repeats 2000; far years repeat theirs 400 years on.
        {1, 1, 0, 6},
        {1, 3, 0, 3},
        {1, 1, 2019 + 400u * 40000u, 2},
        {1, 3, 4294967200u, 3},
    };
    for (const Case_t& c : akCases)
    {
        EXPECT_EQ(c.ucWeekday, CGUICalendar::CalcWeekdayFromDate(c.ucDay, c.ucMonth, c.uiYear))
            << int(c.ucDay) << "." << int(c.ucMonth) << "." << c.uiYear;
    }
}

TEST_F(CalendarTest, SetDateAndNavigation)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    pkCalendar->SetDate(29, 2, 2023);
    EXPECT_EQ("1.1.2019", Date(*pkCalendar));
    // Day 0, day 32, month 0, month 13 and 31 April are each refused as a whole: the date set
    // before stays, with no clamping to a near day.
    const unsigned char aaucBad[][2] = {{0, 1}, {32, 1}, {1, 0}, {1, 13}, {31, 4}};
    for (const unsigned char* pucBad : aaucBad)
    {
        pkCalendar->SetDate(pucBad[0], pucBad[1], 2023);
        EXPECT_EQ("1.1.2019", Date(*pkCalendar));
    }
    pkCalendar->SetDate(29, 2, 2024);
    EXPECT_EQ("29.2.2024", Date(*pkCalendar));

    struct Case_t
    {
        unsigned int uiYear;
        unsigned char ucMonth;
        unsigned char ucDay;
        void (CGUICalendar::*pfStep)();
        std::string kAfter;
    };
    // A step keeps the day where the target month has it and otherwise takes that month's last
    // day: 31 March back one month gives 28 February 2023 or 29 February 2024, and 29 February on
    // one year gives 28 February 2025.
    const Case_t akCases[] = {
        {2023, 3, 31, &CGUICalendar::PreviousMonth, "28.2.2023"},
        {2024, 3, 31, &CGUICalendar::PreviousMonth, "29.2.2024"},
        {2023, 12, 31, &CGUICalendar::NextMonth, "31.1.2024"},
        {2024, 2, 29, &CGUICalendar::NextYear, "28.2.2025"},
        {2024, 1, 15, &CGUICalendar::PreviousYear, "15.1.2023"},
        // Year 0 is the floor: no wrap to the largest year.
        {0, 1, 15, &CGUICalendar::PreviousMonth, "15.1.0"},
        {0, 6, 15, &CGUICalendar::PreviousYear, "15.6.0"},
        {0, 2, 15, &CGUICalendar::PreviousMonth, "15.1.0"},
    };
    for (const Case_t& c : akCases)
    {
        pkCalendar->SetDate(c.ucDay, c.ucMonth, c.uiYear);
        (pkCalendar.get()->*c.pfStep)();
        EXPECT_EQ(c.kAfter, Date(*pkCalendar)) << c.kAfter;
    }

    pkCalendar->SetFirstDayOfWeek(8);
    EXPECT_EQ(1, pkCalendar->GetFirstDayOfWeek());
}

TEST_F(CalendarTest, ClicksSelectDaysOfTheShownMonthOnly)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    struct Case_t
    {
        float fX;
        float fY;
        bool bTaken;
        std::string kDate;
    };
    // The cell index is 7 times the row plus the column, and day 1 sits in cell 1. A click at
    // (100, 105) is column 2 of row 1, cell 9, so 9 January. A refused click leaves the date as it
    // was.
    const Case_t akCases[] = {
        {20.0f, 75.0f, false, "1.1.2019"}, // December's 31
        {60.0f, 75.0f, true, "1.1.2019"},    {100.0f, 105.0f, true, "9.1.2019"},
        {140.0f, 45.0f, true, "3.1.2019"},   // the weekday row counts as row 0
        {220.0f, 195.0f, false, "3.1.2019"}, // February's 2 in the last row
        {140.0f, 225.0f, false, "3.1.2019"}, // below the last row
        {140.0f, 195.0f, true, "31.1.2019"},
    };
    for (const Case_t& c : akCases)
    {
        EXPECT_EQ(c.bTaken, pkCalendar->DoClick(c.fX, c.fY)) << c.fX << "," << c.fY;
        EXPECT_EQ(c.kDate, Date(*pkCalendar)) << c.fX << "," << c.fY;
    }

    // Without cells there is nothing to hit.
    CGUICalendar kFlat(nullptr, 0.0f, 0.0f, 0.0f, 240.0f, ObjectHandle_t(6));
    // A width of 0 leaves cells without width, so no column can be found by division; the click is
    // refused whether or not x is 0, and so is the NaN position below.
    EXPECT_FALSE(kFlat.DoClick(0.0f, 75.0f));
    EXPECT_FALSE(kFlat.DoClick(10.0f, 75.0f));
    EXPECT_FALSE(pkCalendar->DoClick(std::nanf(""), 75.0f));
    EXPECT_EQ("31.1.2019", Date(*pkCalendar));
}

TEST_F(CalendarTest, SwipesChangeYearAndMonthPastTheThreshold)
{
    CGUIComponentManager::GetInstance().GetEventHandler().SetDragThreshold(40);
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    struct Case_t
    {
        float fDX;
        float fDY;
        std::string kDate;
    };
    // Left or up goes forward, right or down goes back; x changes the year, y the month. The last
    // row moves 30 px each way, about 42 px in a straight line, yet neither part passes 40, so the
    // date stays.
    const Case_t akCases[] = {
        {-50.0f, 0.0f, "1.1.2020"}, {50.0f, 10.0f, "1.1.2019"},  {0.0f, -50.0f, "1.2.2019"},
        {5.0f, 50.0f, "1.1.2019"},  {-30.0f, 30.0f, "1.1.2019"},
    };
    for (const Case_t& c : akCases)
    {
        EXPECT_TRUE(pkCalendar->DoButtonDown(100.0f, 100.0f));
        EXPECT_TRUE(pkCalendar->DoDrag(c.fDX, c.fDY, 100.0f + c.fDX, 100.0f + c.fDY));
        EXPECT_TRUE(pkCalendar->DoDragEnd(100.0f + c.fDX, 100.0f + c.fDY));
        EXPECT_EQ(c.kDate, Date(*pkCalendar)) << c.fDX << "," << c.fDY;
    }
    pkCalendar->SetTouchControl(false);
    EXPECT_FALSE(pkCalendar->DoButtonDown(100.0f, 100.0f));
    EXPECT_FALSE(pkCalendar->DoDragEnd(0.0f, 100.0f));
    EXPECT_EQ("1.1.2019", Date(*pkCalendar));
}

TEST_F(CalendarTest, MarkerAndFullMonthsDrawing)
{
    m_pkGfx->AddImage(-70, 10, 10);
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    pkCalendar->SetImages(ImageResource_t(0), ImageResource_t(-70));
    pkCalendar->SetDate(9, 1, 2019);
    std::vector<std::string> kCalls = Drawn(*pkCalendar);
    // 9 January is cell 9, column 2 of row 1, so the marker covers x 80 to 120 and y 90 to 120. It
    // must come directly before the day's text, or it would be painted over the number.
    const std::string kMarker = "NinePatch(-70, 80, 90, 120, 120, 5, 5, 5, 5, 255)";
    unsigned int uiMarker = 0;
    for (unsigned int i = 0; i + 1 < kCalls.size(); ++i)
    {
        if (kCalls[i] == kMarker)
        {
            ++uiMarker;
            EXPECT_EQ("Text(95, 100, 9)", kCalls[i + 1]);
        }
    }
    EXPECT_EQ(1u, uiMarker);

    // February 2021 starts on the first column and fills four rows exactly.
    pkCalendar->SetDate(1, 2, 2021);
    kCalls = Drawn(*pkCalendar);
    const std::vector<std::string> kTexts = Only(kCalls, "Text");
    ASSERT_EQ(1u + 7u + 28u, kTexts.size());
    EXPECT_EQ("Text(15, 70, 1)", kTexts[8]);
    EXPECT_EQ("Text(250, 160, 28)", kTexts.back());
    EXPECT_TRUE(Only(kCalls, "Color(136, 136, 136").empty());
}

TEST_F(CalendarTest, LanguageTextsFollowTheLanguage)
{
    CGUILocalisationHandler::DeleteInstance();
    CGUILocalisationHandler& rkLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    rkLanguage.SetNOFLocalisationTexts(4);
    rkLanguage.SetText(TextResource_t(1), Zt_String("Januar"), false);
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    pkCalendar->SetMonthText(0, TextResource_t(1));
    pkCalendar->SetDayText(1, Zt_String("Mo"));
    pkCalendar->SetDayText(9, Zt_String("ignored"));
    EXPECT_EQ("Januar", streamtest::ToStd(pkCalendar->GetMonthText(0)));
    EXPECT_EQ("Mo", streamtest::ToStd(pkCalendar->GetDayText(1)));
    EXPECT_TRUE(pkCalendar->GetDayText(9).IsEmpty());
    // A language change reaches the calendar once and ends.
    rkLanguage.SetText(TextResource_t(1), Zt_String("Janvier"), true);
    EXPECT_EQ("Janvier", streamtest::ToStd(pkCalendar->GetMonthText(0)));
    // A plain text replaces the link to the text resource, so the next language change leaves this
    // month alone.
    pkCalendar->SetMonthText(0, Zt_String("Jan"));
    rkLanguage.SetText(TextResource_t(1), Zt_String("Enero"), true);
    EXPECT_EQ("Jan", streamtest::ToStd(pkCalendar->GetMonthText(0)));
    EXPECT_EQ("Text(100, 10, Jan 2019)", Only(Drawn(*pkCalendar), "Text")[0]);
}

TEST_F(CalendarTest, RoundTripsAndReadsOlderVersions)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar();
    pkCalendar->SetDate(5, 3, 2024);
    pkCalendar->SetFirstDayOfWeek(0);
    pkCalendar->SetHeadlineColor(GlobalProperty_t(-12));
    pkCalendar->SetFontColor(0x11223344u);
    pkCalendar->SetShowWeekDays(false);
    pkCalendar->SetDaySize(30.0f, 20.0f);
    pkCalendar->SetMonthText(2, Zt_String("Maerz"));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkCalendar, bBinary);
        CGUICalendar* pkRead = dynamic_cast<CGUICalendar*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ("5.3.2024", Date(*pkRead));
        EXPECT_EQ(0, pkRead->GetFirstDayOfWeek());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUICalendar::INDEX_HEADLINECOLOR));
        EXPECT_EQ(0x11223344u, pkRead->GetFontColor());
        EXPECT_FALSE(pkRead->GetShowWeekDays());
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkRead->GetDaySize(fWidth, fHeight);
        EXPECT_FLOAT_EQ(30.0f, fWidth);
        EXPECT_FLOAT_EQ(20.0f, fHeight);
        EXPECT_EQ("Maerz", streamtest::ToStd(pkRead->GetMonthText(2)));
    }

    const std::string kWritten = WriteXML(*Calendar());
    struct Case_t
    {
        std::string kDay;
        std::string kMonth;
        std::string kYear;
        std::string kDate;
    };
    // Values out of range are brought into range on reading, unlike in SetDate: day 35 and month
    // 13 become 1, year 5000 becomes 3000, a negative year becomes 0, and 31 April becomes 30
    // April.
    for (const Case_t& c : {Case_t{"35", "13", "5000", "1.1.3000"}, Case_t{"31", "4", "2019", "30.4.2019"},
                            Case_t{"0", "0", "7", "1.1.7"}, Case_t{"-1", "-1", "-1", "1.1.0"},
                            Case_t{"300", "7", "2000", "1.7.2000"}})
    {
        std::string kText = kWritten;
        ReplaceElement(kText, "Day", "<Day>" + c.kDay + "</Day>");
        ReplaceElement(kText, "Month", "<Month>" + c.kMonth + "</Month>");
        ReplaceElement(kText, "Year", "<Year>" + c.kYear + "</Year>");
        CGUICalendar kRead;
        ReadXML(kRead, kText);
        EXPECT_EQ(c.kDate, Date(kRead));
    }

    // Version 1: hex colours, no weekday switch, no texts; the fields keep their values.
    std::string kOld = kWritten;
    // Replaces the 15 characters of the tag and its number. The elements that version 1 lacks are
    // then taken out, since a stream of that version does not hold them; 12 is the length of the
    // closing tag with its line break.
    kOld.replace(kOld.find("<ClassVersion>4"), 15, "<ClassVersion>1");
    ReplaceElement(kOld, "FontColor", "<FontColor>0x11223344</FontColor>");
    ReplaceElement(kOld, "ShowWeekDays", "");
    kOld.erase(kOld.find("<MonthTexts>"), kOld.find("</DayTexts>\n") + 12 - kOld.find("<MonthTexts>"));
    CGUICalendar kOlder;
    // Set before reading and different from the defaults, so that a field the old stream does not
    // hold can be told apart from one that was reset.
    kOlder.SetShowWeekDays(false);
    kOlder.SetMonthText(0, Zt_String("Kept"));
    ReadXML(kOlder, kOld);
    EXPECT_EQ(0x11223344u, kOlder.GetFontColor());
    EXPECT_FALSE(kOlder.GetShowWeekDays());
    EXPECT_EQ("Kept", streamtest::ToStd(kOlder.GetMonthText(0)));

    std::string kBad = kWritten;
    kBad.replace(kBad.find("<ClassVersion>4"), 15, "<ClassVersion>5");
    CGUICalendar kRefused;
    EXPECT_THROW(ReadXML(kRefused, kBad), CGUIException);
}

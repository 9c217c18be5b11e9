/*
 * Keeps one date and shows its month as rows of seven day cells, letting clicks and swipes change
 * that date. A change to the date, the cell size or the header rows ends in UpdateValues, which
 * rebuilds the derived values and publishes the date; DoClick and DoDraw rely on those values, so
 * a new setter that touches their inputs must call it too. Month and weekday names sit in paired
 * arrays of IDs and texts, which RefreshTexts keeps in step with the language. ReadFromStream and
 * WriteToStream walk the same fields in the same order, so a field added to one must be added to
 * the other at the same place.
 */
#include "controls/display/CGUICalendar.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>
#include <cstdint>
#include <string>

using displaycontrol::Gfx;
using displaycontrol::Registry;
using displaycontrol::ReplaceFont;
using displaycontrol::ReplaceImage;

namespace
{
// Marks a month or weekday entry whose text is held directly. RefreshTexts leaves such an entry
// alone, and the stream carries its text beside the ID.
const TextResource_t ceLiteralText = TextResource_t(-1);
// Limits the year taken from a stream only; SetDate and NextYear do not apply it.
const unsigned int cuiMaxStreamYear = 3000;

// Index 0 is January, one less than the calendar's own month number. The index is not checked, so
// the caller keeps it below 12. The table is built at the first call and lives on, so the returned
// reference stays valid.
const Zt_String& DefaultMonthText(unsigned int uiIndex)
{
    static const Zt_String akTexts[12] = {Zt_String("January"), Zt_String("February"), Zt_String("March"),
                                          Zt_String("April"),   Zt_String("May"),      Zt_String("June"),
                                          Zt_String("July"),    Zt_String("August"),   Zt_String("September"),
                                          Zt_String("October"), Zt_String("November"), Zt_String("December")};
    return akTexts[uiIndex];
}

// A date value outside its range, which the calendar mends in silence: named in one line about the
// calendar at the value's place, with what the calendar shows instead.
void NameMendedValue(unsigned int uiAt, const char* pcTag, long long llValue, const std::string& kRange,
                     const std::string& kShown)
{
    // The value arrives as long long, so that a negative int and an unsigned year are both printed
    // unchanged.
    const CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    GUIServices::LogError(
        rkReader.AboutObjectAt(Zt_String("CGUICalendar::ReadFromStream:"),
                               Zt_String(("has the " + std::string(pcTag) + " " + std::to_string(llValue) +
                                          ", " + kRange + ": it shows " + kShown + ".\n")
                                             .c_str()),
                               uiAt));
}

// Index 0 is Sunday, the same counting as CalcWeekdayFromDate, so a weekday number can index the
// texts directly. The caller keeps the index below 7.
const Zt_String& DefaultDayText(unsigned int uiIndex)
{
    static const Zt_String akTexts[7] = {Zt_String("S"), Zt_String("M"), Zt_String("T"), Zt_String("W"),
                                         Zt_String("T"), Zt_String("F"), Zt_String("S")};
    return akTexts[uiIndex];
}

// Floor division, so that the year before year 0 counts its leap days right.
int64_t FloorDiv(int64_t llValue, int64_t llDivisor)
{
    // C++ division cuts towards zero: -1 / 4 gives 0 with remainder -1, so the quotient is lowered
    // to -1. An exact -4 / 4 has no remainder and stays -1. This holds for positive divisors, the
    // only ones used here.
    int64_t llQuotient = llValue / llDivisor;
    if ((llValue % llDivisor != 0) && (llValue < 0))
    {
        --llQuotient;
    }
    return llQuotient;
}

// Pads the month and the day of the published date: 7 becomes "07", 12 stays "12".
Zt_String TwoDigits(unsigned int uiValue)
{
    return uiValue <= 9 ? Zt_String("0") + Zt_String(uiValue) : Zt_String(uiValue);
}
} // namespace

// The resource fields and m_bObservingTexts are set here because Init does not touch them; without
// this, DeInit and RefreshTexts would work on undefined values.
CGUICalendar::CGUICalendar()
    : CGUIObject(), CGUIColorPropertyObserver(), m_eHeadlineFont(FontResource_t(0)),
      m_eBackgroundImage(ImageResource_t(0)), m_eMarkerImage(ImageResource_t(0)), m_eFont(FontResource_t(0)),
      m_eInactiveFont(FontResource_t(0)), m_bObservingTexts(false)
{
    Init();
}

// The base class receives the size before Init runs, so the UpdateValues call at the end of Init
// already derives the cells from the real width and height.
CGUICalendar::CGUICalendar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(),
      m_eHeadlineFont(FontResource_t(0)), m_eBackgroundImage(ImageResource_t(0)),
      m_eMarkerImage(ImageResource_t(0)), m_eFont(FontResource_t(0)), m_eInactiveFont(FontResource_t(0)),
      m_bObservingTexts(false)
{
    Init();
}

// Leaves the handler's observer list, which would otherwise keep a pointer to a destroyed
// calendar. The handler is asked for first, since it may be gone by the time the calendar is
// destroyed.
CGUICalendar::~CGUICalendar()
{
    DeInit();
    if (m_bObservingTexts && Registry().HasLocalisationHandler())
    {
        Registry().GetLocalisationHandler().RemoveObserver(this);
    }
}

// Sets the defaults and derives the rest from them at the end. The default date, 1 January 2019,
// is a Tuesday, and weeks start on Monday (1), so one cell stays before the first.
void CGUICalendar::Init()
{
    m_ucDay = 1;
    m_ucMonth = 1;
    m_uiYear = 2019;
    // A day size of 0 means that UpdateValues divides the calendar's own area into cells.
    m_fDayWidth = 0.0f;
    m_fDayHeight = 0.0f;
    m_bShowHeadLine = true;
    m_fHeadlineHeight = 30.0f;
    m_kBackgroundNinePatch = CGUINinePatch();
    m_kMarkerNinePatch = CGUINinePatch(5, 5, 5, 5);
    m_bShowWeekDays = true;
    m_ucFirstDayOfWeek = 1;
    m_bFillEmptySpaces = true;
    m_bTouchControl = true;
    for (unsigned int i = 0; i < 12; ++i)
    {
        m_aeMonthTextIDs[i] = ceLiteralText;
        m_akMonthTexts[i] = DefaultMonthText(i);
    }
    for (unsigned int i = 0; i < 7; ++i)
    {
        m_aeDayTextIDs[i] = ceLiteralText;
        m_akDayTexts[i] = DefaultDayText(i);
    }
    // Starting values only: UpdateValues below replaces the weekday, month length, cell size,
    // header height and grid offset.
    m_ucWeekdayOfFirst = 0;
    m_ucDaysInMonth = 31;
    m_fCellWidth = 0.0f;
    m_fCellHeight = 0.0f;
    m_fPressX = 0.0f;
    m_fPressY = 0.0f;
    m_fHeaderHeight = 0.0f;
    m_ucGridOffset = 0;
    // The slots must exist before DoDraw or WriteToStream asks for a colour by its index.
    AddColorProperty(INDEX_HEADLINECOLOR, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_ACTIVECOLOR, false, 0xFF0088AAu, GlobalProperty_t(0));
    AddColorProperty(INDEX_INACTIVECOLOR, false, 0xFF888888u, GlobalProperty_t(0));
    SetStreamName(Zt_String("GUICalendar"));
    // Comes last, since it needs the date, the header settings and the day size set above.
    UpdateValues();
}

// Gives back the resources held by the five fields. A caller that keeps the calendar alive must
// then set the fields to 0, as ReadFromStream does, or the destructor would release them again.
void CGUICalendar::DeInit()
{
    displaycontrol::FreeImage(m_eBackgroundImage);
    displaycontrol::FreeImage(m_eMarkerImage);
    displaycontrol::FreeFont(m_eHeadlineFont);
    displaycontrol::FreeFont(m_eFont);
    displaycontrol::FreeFont(m_eInactiveFont);
}

// Gregorian rule, tested from the rarest case down: 2000 is a leap year by 400, 1900 is not by
// 100, 2024 is by 4. Testing 4 first would wrongly accept 1900.
bool CGUICalendar::IsLeapYear(unsigned int uiYear)
{
    if (uiYear % 400 == 0)
    {
        return true;
    }
    if (uiYear % 100 == 0)
    {
        return false;
    }
    return uiYear % 4 == 0;
}

// Takes months from 1 to 12 and gives 0 for others, a length that no day number can fit.
unsigned char CGUICalendar::CalculateNumberOfDays(unsigned char ucMonth, unsigned int uiYear)
{
    static const unsigned char aucDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ucMonth < 1 || ucMonth > 12)
    {
        return 0;
    }
    return (ucMonth == 2 && IsLeapYear(uiYear)) ? 29 : aucDays[ucMonth - 1];
}

// Returns 0 for Sunday to 6 for Saturday by counting days in years that begin in March, so that
// the leap day falls at the end of the year. The date is not checked.
unsigned char CGUICalendar::CalcWeekdayFromDate(unsigned char ucDay, unsigned char ucMonth,
                                                unsigned int uiYear)
{
    // 64 bits: 365 y overflows 32 bits for large years, and January of year 0 counts to year -1.
    const int64_t llM = (static_cast<int64_t>(ucMonth) + 9) % 12;
    // llM is 0 for March and 10 or 11 for January and February, so only those two months belong to
    // the year before.
    const int64_t llY = static_cast<int64_t>(uiYear) - llM / 10;
    // (306 m + 5) / 10 is the number of days before month m: 0 for March, 31 for April, 61 for
    // May. The added 2 shifts the count so that Sunday gives 0. For 1 January 2019, m is 10 and y
    // is 2018: 306 + 1 + 2 + 736570 + 504 + 5 - 20 = 737368, which leaves 2 modulo 7, a Tuesday.
    const int64_t llDays = (306 * llM + 5) / 10 + ucDay + 2 + 365 * llY + FloorDiv(llY, 4) +
                           FloorDiv(llY, 400) - FloorDiv(llY, 100);
    // The remainder of a negative count is negative in C++. 1 January of year 0 counts to -57,
    // whose remainder -1 becomes 6, a Saturday.
    return static_cast<unsigned char>(((llDays % 7) + 7) % 7);
}

// Accepts every year, since the year only decides whether 29 February exists: 29/2/2020 passes,
// 29/2/2019 does not.
bool CGUICalendar::IsValidInput(const unsigned char& ucDay, const unsigned char& ucMonth,
                                const unsigned int& uiYear)
{
    return ucDay >= 1 && ucDay <= 31 && ucMonth >= 1 && ucMonth <= 12 &&
           ucDay <= CalculateNumberOfDays(ucMonth, uiYear);
}

// Brings the stored date and settings into range, then derives what drawing and clicking need. The
// steps build on each other: the month length limits the day, the header height goes into the cell
// height, and the wrapped first weekday goes into the grid offset.
void CGUICalendar::UpdateValues()
{
    // Wraps instead of rejecting, so 8 becomes 1, Monday. The text lookup and the line break in
    // PrintDays need a value from 0 to 6.
    m_ucFirstDayOfWeek = static_cast<unsigned char>(m_ucFirstDayOfWeek % 7);
    m_ucWeekdayOfFirst = CalcWeekdayFromDate(1, m_ucMonth, m_uiYear);
    m_ucDaysInMonth = CalculateNumberOfDays(m_ucMonth, m_uiYear);
    // Changing month or year keeps the day where it can: 31 January moves on to 28 February 2019.
    // The lower day then stays, so March shows 28 and not 31.
    if (m_ucDay > m_ucDaysInMonth)
    {
        m_ucDay = m_ucDaysInMonth;
    }
    // Both header rows use the same height: with both shown at 30, the grid starts 60 below the
    // top.
    m_fHeaderHeight =
        (m_bShowHeadLine ? m_fHeadlineHeight : 0.0f) + (m_bShowWeekDays ? m_fHeadlineHeight : 0.0f);
    m_fCellWidth = m_fDayWidth == 0.0f ? GetWidth() / 7.0f : m_fDayWidth;
    // Six rows hold the longest case: an offset of 6 plus 31 days needs 37 cells, more than the 35
    // of five rows. A height of 240 with a header of 60 gives rows of 30.
    m_fCellHeight = m_fDayHeight == 0.0f ? (GetHeight() - m_fHeaderHeight) / 6.0f : m_fDayHeight;
    // Counts the cells before day 1. Adding 7 keeps the difference from going negative: a month
    // starting on Sunday (0) in weeks from Monday (1) gives 6.
    m_ucGridOffset = static_cast<unsigned char>((m_ucWeekdayOfFirst - m_ucFirstDayOfWeek + 7) % 7);
    const Zt_String kText = Zt_String(m_uiYear) + "-" + TwoDigits(m_ucMonth) + "-" + TwoDigits(m_ucDay);
    // Sent at each call, so a new size or header setting publishes the date again even when it has
    // not changed.
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(CGUIValue(kText, CGUIValue::TYPE_STRING), this, 0, 0);
    }
}

// An impossible date is dropped whole and without a message; the old date stays and nothing is
// published.
void CGUICalendar::SetDate(const unsigned char& ucDay, const unsigned char& ucMonth,
                           const unsigned int& uiYear)
{
    if (!IsValidInput(ucDay, ucMonth, uiYear))
    {
        return;
    }
    m_ucDay = ucDay;
    m_ucMonth = ucMonth;
    m_uiYear = uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::GetDate(unsigned char& rucDay, unsigned char& rucMonth, unsigned int& ruiYear) const
{
    rucDay = m_ucDay;
    rucMonth = m_ucMonth;
    ruiYear = m_uiYear;
}

// December rolls over to January of the next year. A day too high for the new month is lowered by
// UpdateValues.
void CGUICalendar::NextMonth()
{
    if (m_ucMonth >= 12)
    {
        m_ucMonth = 1;
        ++m_uiYear;
    }
    else
    {
        ++m_ucMonth;
    }
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::PreviousMonth()
{
    if (m_ucMonth <= 1)
    {
        // Year 0 is the first one shown: no wrap to the largest year.
        if (m_uiYear == 0)
        {
            return;
        }
        m_ucMonth = 12;
        --m_uiYear;
    }
    else
    {
        --m_ucMonth;
    }
    UpdateValues();
    InvalidateArea();
}

// Only 29 February can lose its day here: from 2020 it becomes 28 February 2021.
void CGUICalendar::NextYear()
{
    ++m_uiYear;
    UpdateValues();
    InvalidateArea();
}

// Does nothing at year 0, since the unsigned year would wrap to its largest value.
void CGUICalendar::PreviousYear()
{
    if (m_uiYear == 0)
    {
        return;
    }
    --m_uiYear;
    UpdateValues();
    InvalidateArea();
}

// Only the ID is stored here; RefreshTexts fetches the text and starts observing the language if
// this is the first ID in use. An index of 12 or more is ignored.
void CGUICalendar::SetMonthText(const unsigned char& ucIndex, const TextResource_t& eTextID)
{
    if (ucIndex < 12)
    {
        m_aeMonthTextIDs[ucIndex] = eTextID;
        RefreshTexts();
    }
}

void CGUICalendar::SetMonthText(const unsigned char& ucIndex, const Zt_String& kText)
{
    if (ucIndex < 12)
    {
        // Drops the old ID, or the next language change would overwrite the given text.
        // RefreshTexts then ends the observation if no other ID is left.
        m_aeMonthTextIDs[ucIndex] = ceLiteralText;
        m_akMonthTexts[ucIndex] = kText;
        RefreshTexts();
    }
}

void CGUICalendar::SetDayText(const unsigned char& ucIndex, const TextResource_t& eTextID)
{
    if (ucIndex < 7)
    {
        m_aeDayTextIDs[ucIndex] = eTextID;
        RefreshTexts();
    }
}

// Works like its month counterpart, with index 0 for Sunday whatever the first day of the week is.
void CGUICalendar::SetDayText(const unsigned char& ucIndex, const Zt_String& kText)
{
    if (ucIndex < 7)
    {
        m_aeDayTextIDs[ucIndex] = ceLiteralText;
        m_akDayTexts[ucIndex] = kText;
        RefreshTexts();
    }
}

// Takes 0 for January, and gives a default-built text for an index past the end.
Zt_String CGUICalendar::GetMonthText(const unsigned char& ucIndex) const
{
    return ucIndex < 12 ? m_akMonthTexts[ucIndex] : Zt_String();
}

Zt_String CGUICalendar::GetDayText(const unsigned char& ucIndex) const
{
    return ucIndex < 7 ? m_akDayTexts[ucIndex] : Zt_String();
}

// Fetches the text of each entry that has an ID, then matches the observer registration to whether
// such an entry exists. It runs after a text is set, after reading and at each notification.
void CGUICalendar::RefreshTexts()
{
    bool bAnyID = false;
    CGUILocalisationHandler& rkLocalisation = Registry().GetLocalisationHandler();
    // One pass covers both pairs of arrays: 0 to 11 are the months, 12 to 18 the weekdays, so 12
    // is Sunday.
    for (unsigned int i = 0; i < 19; ++i)
    {
        const TextResource_t eID = i < 12 ? m_aeMonthTextIDs[i] : m_aeDayTextIDs[i - 12];
        if (eID != ceLiteralText)
        {
            (i < 12 ? m_akMonthTexts[i] : m_akDayTexts[i - 12]) = rkLocalisation.GetText(eID);
            InvalidateArea();
            bAnyID = true;
        }
    }
    // Observation is kept rather than dropped and renewed: renewing inside the handler's own
    // notification would append this calendar again and notify it without end.
    if (bAnyID != m_bObservingTexts)
    {
        // Reached only when the need has changed, so the calendar is added once and removed once.
        if (bAnyID)
        {
            rkLocalisation.AddObserver(this);
        }
        else
        {
            rkLocalisation.RemoveObserver(this);
        }
        m_bObservingTexts = bAnyID;
    }
}

// The call does not tell whether a colour or the language changed, so both are handled: the base
// class takes the colours, and the texts are fetched again.
void CGUICalendar::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    RefreshTexts();
}

void CGUICalendar::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker)
{
    ReplaceImage(m_eBackgroundImage, eBackground);
    ReplaceImage(m_eMarkerImage, eMarker);
    InvalidateArea();
}

void CGUICalendar::GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const
{
    reBackground = m_eBackgroundImage;
    reMarker = m_eMarkerImage;
}

// Repaints only if ReplaceFont reports true. The cells do not depend on the font, so UpdateValues
// is not needed.
void CGUICalendar::SetHeadlineFont(const FontResource_t& eFont)
{
    if (ReplaceFont(m_eHeadlineFont, eFont))
    {
        InvalidateArea();
    }
}

void CGUICalendar::SetFont(const FontResource_t& eFont)
{
    if (ReplaceFont(m_eFont, eFont))
    {
        InvalidateArea();
    }
}

void CGUICalendar::SetInactiveFont(const FontResource_t& eFont)
{
    if (ReplaceFont(m_eInactiveFont, eFont))
    {
        InvalidateArea();
    }
}

// Each 0 lets UpdateValues derive that measure from the calendar's size. If one value is negative
// or not a number, both are ignored and the old pair stays.
void CGUICalendar::SetDaySize(const float& fWidth, const float& fHeight)
{
    if (fWidth >= 0.0f && fHeight >= 0.0f)
    {
        m_fDayWidth = fWidth;
        m_fDayHeight = fHeight;
        UpdateValues();
        InvalidateArea();
    }
}

void CGUICalendar::GetDaySize(float& rfWidth, float& rfHeight) const
{
    rfWidth = m_fDayWidth;
    rfHeight = m_fDayHeight;
}

void CGUICalendar::SetHeadlineHeight(const float& fHeight)
{
    if (fHeight >= 0.0f)
    {
        m_fHeadlineHeight = fHeight;
        UpdateValues();
        InvalidateArea();
    }
}

void CGUICalendar::SetShowHeadLine(const bool& bShow)
{
    m_bShowHeadLine = bShow;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetShowWeekDays(const bool& bShow)
{
    m_bShowWeekDays = bShow;
    UpdateValues();
    InvalidateArea();
}

// Takes any value; UpdateValues reduces it to 0 to 6, with 0 for Sunday.
void CGUICalendar::SetFirstDayOfWeek(const unsigned char& ucDay)
{
    m_ucFirstDayOfWeek = ucDay;
    UpdateValues();
    InvalidateArea();
}

// The base class goes first, so that the cells are derived from the new width.
void CGUICalendar::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    UpdateValues();
}

void CGUICalendar::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    UpdateValues();
}

// Turns the point into a cell number and that into a day. Returns true only if a day of the shown
// month was hit; the grey days of the neighbouring months and the blank cells change nothing.
bool CGUICalendar::DoClick(const float& fX, const float& fY)
{
    const float fRelX = fX - GetCurrentAbsXPos();
    float fRelY = fY - GetCurrentAbsYPos();
    // Takes off the same header rows that DoDraw puts above the grid, so row 0 starts at the first
    // week.
    if (m_bShowHeadLine)
    {
        fRelY -= m_fHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        fRelY -= m_fHeadlineHeight;
    }
    // With a cell size of 0 these divisions give infinity or NaN, which the test below catches
    // before either is used.
    const float fColumn = fRelX / m_fCellWidth;
    const float fRow = fRelY / m_fCellHeight;
    // A zero or broken cell size maps no click to a cell.
    if (m_fCellWidth == 0.0f || m_fCellHeight == 0.0f || !std::isfinite(fColumn) || !std::isfinite(fRow))
    {
        return false;
    }
    // Counts cells row by row from 0, in 64 bits because seven times a saturated row would
    // overflow an int.
    const int64_t llCell = 7 * static_cast<int64_t>(SaturateToInt(fRow)) + SaturateToInt(fColumn);
    const unsigned char ucN = static_cast<unsigned char>(llCell + 1);
    // ucN counts cells from 1. In January 2019 with an offset of 1, cell 1 belongs to December, 2
    // to 32 are the days 1 to 31, and later ones belong to February.
    if (ucN <= m_ucGridOffset || ucN > m_ucDaysInMonth + m_ucGridOffset)
    {
        return false;
    }
    m_ucDay = static_cast<unsigned char>(ucN - m_ucGridOffset);
    UpdateValues();
    InvalidateArea();
    return true;
}

// Remembers where the press began, as DoDragEnd measures the whole swipe from there. The result
// tells whether the calendar takes part in touch input.
bool CGUICalendar::DoButtonDown(const float& fX, const float& fY)
{
    m_fPressX = fX;
    m_fPressY = fY;
    return m_bTouchControl;
}

bool CGUICalendar::DoDrag(const float&, const float&, const float&, const float&)
{
    return m_bTouchControl;
}

// Compares the release with the point kept by DoButtonDown and takes one step, however long the
// swipe was.
bool CGUICalendar::DoDragEnd(const float& fX, const float& fY)
{
    if (!m_bTouchControl)
    {
        return false;
    }
    const float fDX = std::fabs(m_fPressX - fX);
    const float fDY = std::fabs(m_fPressY - fY);
    const float fThreshold = static_cast<float>(Registry().GetEventHandler().GetDragThreshold());
    // Too short in both directions to be a swipe: the date stays, but the event still counts as
    // handled.
    if (fDX < fThreshold && fDY < fThreshold)
    {
        return true;
    }
    // The longer direction decides, and a tie counts as horizontal. From (100, 100) to (40, 90)
    // the distances are 60 and 10, so with a threshold of 20 this swipe to the left shows the next
    // year. Swiping up shows the next month.
    if (fDX >= fDY)
    {
        if (m_fPressX > fX)
        {
            NextYear();
        }
        else
        {
            PreviousYear();
        }
    }
    else if (m_fPressY > fY)
    {
        NextMonth();
    }
    else
    {
        PreviousMonth();
    }
    return true;
}

// Uses the font and colour that are set at the time, so the caller chooses them first. A text
// larger than its box sticks out equally on both sides.
void CGUICalendar::PrintDayCentered(const Zt_String& kText, const float& fX, const float& fY,
                                    const float& fWidth, const float& fHeight)
{
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    Gfx().RequiredSpace(&kText, fTextWidth, fTextHeight);
    Gfx().Text(fX + (fWidth - fTextWidth) / 2.0f, fY + (fHeight - fTextHeight) / 2.0f, &kText);
}

// Prints both ends of the range and leaves rfX and rfY at the cell after the last day, where the
// next call can carry on. Font and colour come from the caller; bActive marks the days of the
// shown month.
void CGUICalendar::PrintDays(unsigned int uiFirst, unsigned int uiLast, bool bActive, float& rfX, float& rfY)
{
    const float fLeft = GetCurrentAbsXPos();
    for (unsigned int i = uiFirst; i <= uiLast; ++i)
    {
        // Drawn before the number, which would otherwise be covered. Days of other months never
        // get the marker, even when their number equals the selected day.
        if (bActive && i == m_ucDay && m_eMarkerImage != ImageResource_t(0))
        {
            Gfx().BlitImgNinePatch(m_eMarkerImage,
                                   CGUIRect(rfX, rfY, rfX + m_fCellWidth, rfY + m_fCellHeight),
                                   m_kMarkerNinePatch, 255);
        }
        PrintDayCentered(Zt_String(i), rfX, rfY, m_fCellWidth, m_fCellHeight);
        // (m_ucWeekdayOfFirst + i) % 7 is the weekday of day i + 1, so the row ends when the next
        // day opens a week. In January 2019, (2 + 6) % 7 = 1 is Monday, so day 7 starts a new row.
        // Days of other months are passed in runs that fit one row and need no break.
        if (bActive && (m_ucWeekdayOfFirst + i) % 7 == m_ucFirstDayOfWeek)
        {
            rfX = fLeft;
            rfY += m_fCellHeight;
        }
        else
        {
            rfX += m_fCellWidth;
        }
    }
}

// Paints from back to front and top to bottom. fX and fY are one cursor for all parts: each header
// row moves fY down, and the PrintDays calls hand the position on.
bool CGUICalendar::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect kArea = GetCurrentAbsRect();
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        rkGfx.BlitImgNinePatch(m_eBackgroundImage, kArea, m_kBackgroundNinePatch, 255);
    }
    const float fLeft = kArea.m_fX1;
    float fX = fLeft;
    float fY = kArea.m_fY1;
    if (m_bShowHeadLine)
    {
        rkGfx.SetFont(m_eHeadlineFont);
        rkGfx.SetForegroundColor(GetHeadlineColor());
        // The month counts from 1, the texts from 0.
        const Zt_String kText =
            GetMonthText(static_cast<unsigned char>(m_ucMonth - 1)) + " " + Zt_String(m_uiYear);
        float fTextWidth = 0.0f;
        float fTextHeight = 0.0f;
        rkGfx.RequiredSpace(&kText, fTextWidth, fTextHeight);
        rkGfx.Text(fX + (GetCurrentWidth() - fTextWidth) / 2.0f,
                   fY + (m_fHeadlineHeight - fTextHeight) / 2.0f, &kText);
        fY += m_fHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        rkGfx.SetFont(m_eHeadlineFont);
        rkGfx.SetForegroundColor(GetHeadlineColor());
        for (unsigned int i = 0; i < 7; ++i)
        {
            // Starts at the first day of the week and wraps after Saturday: with 1 the order is
            // Monday to Saturday, then Sunday.
            PrintDayCentered(m_akDayTexts[(m_ucFirstDayOfWeek + i) % 7],
                             fX + static_cast<float>(i) * m_fCellWidth, fY, m_fCellWidth, m_fHeadlineHeight);
        }
        fY += m_fHeadlineHeight;
    }
    // If the month starts on the first day of the week, there is no cell to fill before it.
    if (m_bFillEmptySpaces && m_ucFirstDayOfWeek != m_ucWeekdayOfFirst)
    {
        rkGfx.SetFont(m_eInactiveFont);
        rkGfx.SetForegroundColor(GetInactiveFontColor());
        // January looks at December of the year before. In year 0 the unsigned subtraction wraps,
        // which does not matter because December has 31 days in every year.
        const unsigned int uiPrevious =
            m_ucMonth == 1 ? CalculateNumberOfDays(12, m_uiYear - 1)
                           : CalculateNumberOfDays(static_cast<unsigned char>(m_ucMonth - 1), m_uiYear);
        // Prints as many of the last days as there are cells before day 1: an offset of 3 after a
        // month of 31 days gives 29, 30 and 31.
        PrintDays(uiPrevious - m_ucGridOffset + 1, uiPrevious, false, fX, fY);
    }
    // Sets the column anew, because the cursor is still at the left edge when the cells before day
    // 1 were not filled.
    fX = fLeft + static_cast<float>(m_ucGridOffset) * m_fCellWidth;
    rkGfx.SetFont(m_eFont);
    rkGfx.SetForegroundColor(GetFontColor());
    PrintDays(1, m_ucDaysInMonth, true, fX, fY);
    if (m_bFillEmptySpaces)
    {
        // Counts the cells used in the last row, 0 meaning a full one. January 2019 gives (2 + 31
        // - 1 + 7) % 7 = 4, so February's days 1 to 3 follow. Only this row is filled up, not a
        // sixth row left empty.
        const unsigned int uiUsed = (m_ucWeekdayOfFirst + m_ucDaysInMonth - m_ucFirstDayOfWeek + 7) % 7;
        if (uiUsed != 0)
        {
            rkGfx.SetFont(m_eInactiveFont);
            rkGfx.SetForegroundColor(GetInactiveFontColor());
            PrintDays(1, 7 - uiUsed, false, fX, fY);
        }
    }
    return true;
}

// Fills two parallel arrays, which must both hold uiCount entries. A "Text" value follows in the
// stream only after the ID ceLiteralText, so reading it in other cases would take the next entry's
// data.
void CGUICalendar::ReadTexts(TextResource_t* peIDs, Zt_String* pkTexts, unsigned int uiCount)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        peIDs[i] = rkReader.ReadTextID("TextID");
        if (peIDs[i] == ceLiteralText)
        {
            pkTexts[i] = rkReader.ReadString("Text");
        }
        else
        {
            const CGUILocalisationHandler& rkTexts = Registry().GetLocalisationHandler();
            // An unknown ID is reported with its place in the stream, but reading goes on and the
            // ID is kept.
            if (!rkTexts.HasText(peIDs[i]))
            {
                rkTexts.ReportInvalidTextID(
                    rkReader.Located(rkTexts.InvalidTextIDMessage("CGUICalendar::ReadFromStream", peIDs[i])));
            }
            pkTexts[i] = rkTexts.GetText(peIDs[i]);
        }
    }
}

// Mirror of ReadTexts: a text that comes from an ID is not written, since reading fetches it again
// in the current language.
void CGUICalendar::WriteTexts(const TextResource_t* peIDs, const Zt_String* pkTexts, unsigned int uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        rkWriter.WriteTextID(peIDs[i], "TextID");
        if (peIDs[i] == ceLiteralText)
        {
            rkWriter.WriteString(pkTexts[i], "Text");
        }
    }
}

// Replaces the whole state. Values are read strictly in stream order, with the version deciding
// which ones are there, and the derived values are rebuilt once at the end.
void CGUICalendar::ReadFromStream()
{
    DeInit();
    // Released above: the fields must not be released a second time if reading fails.
    m_eBackgroundImage = ImageResource_t(0);
    m_eMarkerImage = ImageResource_t(0);
    m_eHeadlineFont = FontResource_t(0);
    m_eFont = FontResource_t(0);
    m_eInactiveFont = FontResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkReader.DeleteCommentTag("GUICalendar");
    // Read as written, so that a value outside its range, negative too, is named and mended.
    const int iDay = rkReader.ReadWrittenUByte("Day");
    // The place is kept right after each read, because the checks come only after further values
    // have been read.
    const unsigned int uiDayAt = rkReader.GetValuePlace();
    const int iMonth = rkReader.ReadWrittenUByte("Month");
    const unsigned int uiMonthAt = rkReader.GetValuePlace();
    const int iYear = rkReader.ReadInt("Year");
    const unsigned int uiYearAt = rkReader.GetValuePlace();
    m_ucDay = static_cast<unsigned char>(iDay);
    if (iDay < 1 || iDay > 31)
    {
        NameMendedValue(uiDayAt, "Day", iDay, "outside 1 to 31", "day 1");
        m_ucDay = 1;
    }
    // The narrowing cast can turn a bad number into a plausible one, 257 into 1, so the range test
    // uses the int as read.
    m_ucMonth = static_cast<unsigned char>(iMonth);
    if (iMonth < 1 || iMonth > 12)
    {
        NameMendedValue(uiMonthAt, "Month", iMonth, "outside 1 to 12", "January");
        m_ucMonth = 1;
    }
    m_uiYear = static_cast<unsigned int>(iYear);
    if (iYear < 0)
    {
        NameMendedValue(uiYearAt, "Year", iYear, "below 0", "the year 0");
        m_uiYear = 0;
    }
    else if (m_uiYear > cuiMaxStreamYear)
    {
        // Prints m_uiYear, which equals iYear here because negative years were handled above.
        NameMendedValue(uiYearAt, "Year", m_uiYear, "above " + std::to_string(cuiMaxStreamYear),
                        "the year " + std::to_string(cuiMaxStreamYear));
        m_uiYear = cuiMaxStreamYear;
    }
    // Checked after month and year are mended, since the length depends on both: 29 February 2023
    // becomes the 28th. Without this step UpdateValues would lower the day without a message.
    const unsigned char ucDays = CalculateNumberOfDays(m_ucMonth, m_uiYear);
    if (m_ucDay > ucDays)
    {
        NameMendedValue(uiDayAt, "Day", m_ucDay,
                        "past the " + std::to_string(ucDays) + " days of " + std::to_string(m_ucMonth) + "/" +
                            std::to_string(m_uiYear),
                        "day " + std::to_string(ucDays));
        m_ucDay = ucDays;
    }
    m_fDayWidth = rkReader.ReadSize("CGUICalendar::ReadFromStream:", "DayWidth",
                                    "its days are drawn wrong or not at all");
    m_fDayHeight = rkReader.ReadSize("CGUICalendar::ReadFromStream:", "DayHeight",
                                     "its days are drawn wrong or not at all");
    m_bShowHeadLine = rkReader.ReadBool("ShowHeadLine");
    m_fHeadlineHeight = rkReader.ReadSize("CGUICalendar::ReadFromStream:", "HeadlineHeight",
                                          "its headline and days are drawn wrong or not at all");
    m_eHeadlineFont = rkReader.ReadFontID("HeadLineFont");
    rkResources.RequestFontResource(m_eHeadlineFont);
    // Version 1 holds a plain hex colour; later versions hold a colour property, read by
    // ReadColor. The same split follows for the other two colours.
    if (uiVersion == 1)
    {
        SetHeadlineColor(rkReader.ReadHex("HeadLineColor"));
    }
    else
    {
        SetColorProperty(INDEX_HEADLINECOLOR, rkReader.ReadColor("HeadLineColor"));
    }
    // Both image IDs wait in locals until they are requested at the end. If reading fails before
    // that, the fields still hold 0 and the destructor releases no image that was never requested.
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    m_kBackgroundNinePatch.ReadFromStream();
    const ImageResource_t eMarker = rkReader.ReadImageID("MarkerImage");
    m_kMarkerNinePatch.ReadFromStream();
    m_eFont = rkReader.ReadFontID("Font");
    rkResources.RequestFontResource(m_eFont);
    if (uiVersion == 1)
    {
        SetFontColor(rkReader.ReadHex("FontColor"));
    }
    else
    {
        SetColorProperty(INDEX_ACTIVECOLOR, rkReader.ReadColor("FontColor"));
    }
    m_eInactiveFont = rkReader.ReadFontID("InactiveFont");
    rkResources.RequestFontResource(m_eInactiveFont);
    if (uiVersion == 1)
    {
        SetInactiveFontColor(rkReader.ReadHex("InactiveColor"));
    }
    else
    {
        SetColorProperty(INDEX_INACTIVECOLOR, rkReader.ReadColor("InactiveColor"));
    }
    // Older streams lack this value, so the current setting stays, which is true for a new
    // calendar.
    if (uiVersion >= 3)
    {
        m_bShowWeekDays = rkReader.ReadBool("ShowWeekDays");
    }
    m_ucFirstDayOfWeek = rkReader.ReadUByte("FirstDayOfWeek");
    // Only names the value; UpdateValues at the end does the wrapping. The message uses the same
    // modulo, so 9 is announced as Tuesday and shown as Tuesday.
    if (m_ucFirstDayOfWeek > 6)
    {
        static const char* const capcWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
        NameMendedValue(rkReader.GetValuePlace(), "FirstDayOfWeek", m_ucFirstDayOfWeek,
                        "outside 0 (Sunday) to 6 (Saturday)",
                        std::string("the weeks from ") + capcWeekdays[m_ucFirstDayOfWeek % 7]);
    }
    m_bFillEmptySpaces = rkReader.ReadBool("FillEmptySpaces");
    m_bTouchControl = rkReader.ReadBool("TouchControl");
    if (uiVersion >= 4)
    {
        // Ends the observation while the IDs are replaced. RefreshTexts below registers the
        // calendar again if one of the new entries has an ID.
        if (m_bObservingTexts)
        {
            Registry().GetLocalisationHandler().RemoveObserver(this);
            m_bObservingTexts = false;
        }
        rkReader.DeleteCommentTag("MonthTexts");
        ReadTexts(m_aeMonthTextIDs, m_akMonthTexts, 12);
        rkReader.DeleteCommentTag("/MonthTexts");
        rkReader.DeleteCommentTag("DayTexts");
        ReadTexts(m_aeDayTextIDs, m_akDayTexts, 7);
        rkReader.DeleteCommentTag("/DayTexts");
        RefreshTexts();
    }
    rkReader.DeleteCommentTag("/GUICalendar");
    // Reading is complete, so the fields take the images and request them at once.
    m_eBackgroundImage = eBackground;
    m_eMarkerImage = eMarker;
    rkResources.RequestImageResource(m_eBackgroundImage);
    rkResources.RequestImageResource(m_eMarkerImage);
    UpdateValues();
    InvalidateArea();
}

// Writes the current version with all its fields, whatever version was read. The tags and their
// order must match ReadFromStream.
void CGUICalendar::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the header above has already dealt with the class ID.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUICalendar");
    rkWriter.WriteUByte(m_ucDay, "Day");
    rkWriter.WriteUByte(m_ucMonth, "Month");
    rkWriter.WriteUInt(m_uiYear, "Year");
    rkWriter.WriteFloat(m_fDayWidth, "DayWidth");
    rkWriter.WriteFloat(m_fDayHeight, "DayHeight");
    rkWriter.WriteBool(m_bShowHeadLine, "ShowHeadLine");
    rkWriter.WriteFloat(m_fHeadlineHeight, "HeadlineHeight");
    rkWriter.WriteFontID(m_eHeadlineFont, "HeadLineFont");
    // Writes the colour property and not the resolved colour value, which is the form ReadColor
    // takes back.
    rkWriter.WriteColor(GetColorProperty(INDEX_HEADLINECOLOR), "HeadLineColor");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImage");
    m_kBackgroundNinePatch.WriteToStream();
    rkWriter.WriteImageID(m_eMarkerImage, "MarkerImage");
    m_kMarkerNinePatch.WriteToStream();
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_ACTIVECOLOR), "FontColor");
    rkWriter.WriteFontID(m_eInactiveFont, "InactiveFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_INACTIVECOLOR), "InactiveColor");
    rkWriter.WriteBool(m_bShowWeekDays, "ShowWeekDays");
    rkWriter.WriteUByte(m_ucFirstDayOfWeek, "FirstDayOfWeek");
    rkWriter.WriteBool(m_bFillEmptySpaces, "FillEmptySpaces");
    rkWriter.WriteBool(m_bTouchControl, "TouchControl");
    rkWriter.WriteCommentTag("MonthTexts");
    WriteTexts(m_aeMonthTextIDs, m_akMonthTexts, 12);
    rkWriter.WriteCommentTag("/MonthTexts");
    rkWriter.WriteCommentTag("DayTexts");
    WriteTexts(m_aeDayTextIDs, m_akDayTexts, 7);
    rkWriter.WriteCommentTag("/DayTexts");
    rkWriter.WriteCommentTag("/GUICalendar");
    WriteStreamingFooter(bWriteClassID);
}

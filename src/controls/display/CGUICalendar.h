/*
 * Declares a month calendar whose state falls into two groups: the settings, which are streamed
 * and have setters, and the values derived from them, which the private UpdateValues alone keeps
 * current after construction. Setters that affect the grid are defined in the source file because
 * they must run that step, while the inline ones change only colours, filling or touch input. The
 * calendar holds font and image resources and may be registered as a language observer, so it
 * cannot be copied.
 */
#pragma once

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"
#include "resources/CGUINinePatch.h"
#include "zt/Zt_String.h"

// One month as a grid of day numbers under an optional headline and weekday row. A click
// selects a day, swipes change month (vertical) and year (horizontal); the selected date is
// published as "year-mm-dd".
class CGUICalendar : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // Slot numbers of the colour properties. Init adds the slots under these numbers, and drawing,
    // streaming and the colour setters below use them.
    enum ColorIndex_t : unsigned int
    {
        INDEX_HEADLINECOLOR = 0,
        INDEX_ACTIVECOLOR = 1,
        INDEX_INACTIVECOLOR = 2
    };

    static constexpr int CONTROL_CLASS_ID = -58;
    // Goes up when a streamed field is added or changes its form; ReadFromStream then needs a
    // branch for the older streams. So far 2 changed the colours, 3 added ShowWeekDays and 4 the
    // texts.
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUICalendar();
    CGUICalendar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const ObjectHandle_t& eID);
    ~CGUICalendar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    // Colour properties and the language both arrive here.
    void OnNotification() override;
    using CGUIColorPropertyObserver::OnNotification;

    // Day and month count from 1, unlike the text indexes further down, which count from 0.
    void SetDate(const unsigned char& ucDay, const unsigned char& ucMonth, const unsigned int& uiYear);
    void GetDate(unsigned char& rucDay, unsigned char& rucMonth, unsigned int& ruiYear) const;
    static bool IsValidInput(const unsigned char& ucDay, const unsigned char& ucMonth,
                             const unsigned int& uiYear);
    void NextMonth();
    void PreviousMonth();
    void NextYear();
    void PreviousYear();

    // These three use only their arguments, so they can be called without a calendar.
    static bool IsLeapYear(unsigned int uiYear);
    static unsigned char CalculateNumberOfDays(unsigned char ucMonth, unsigned int uiYear);
    static unsigned char CalcWeekdayFromDate(unsigned char ucDay, unsigned char ucMonth, unsigned int uiYear);

    void SetMonthText(const unsigned char& ucIndex, const TextResource_t& eTextID);
    void SetMonthText(const unsigned char& ucIndex, const Zt_String& kText);
    void SetDayText(const unsigned char& ucIndex, const TextResource_t& eTextID);
    void SetDayText(const unsigned char& ucIndex, const Zt_String& kText);
    Zt_String GetMonthText(const unsigned char& ucIndex) const;
    Zt_String GetDayText(const unsigned char& ucIndex) const;
    // Needed after a language change; the text setters and ReadFromStream call it themselves.
    void RefreshTexts();

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const;
    // The two patches have no setter: they change only through Init and ReadFromStream.
    const CGUINinePatch& GetBackgroundNinePatch() const { return m_kBackgroundNinePatch; }
    const CGUINinePatch& GetMarkerNinePatch() const { return m_kMarkerNinePatch; }

    void SetHeadlineFont(const FontResource_t& eFont);
    void SetFont(const FontResource_t& eFont);
    void SetInactiveFont(const FontResource_t& eFont);
    FontResource_t GetHeadlineFont() const { return m_eHeadlineFont; }
    FontResource_t GetFont() const { return m_eFont; }
    FontResource_t GetInactiveFont() const { return m_eInactiveFont; }

    // Each colour takes either a fixed value or a global property; both overloads write the same
    // slot, so the later call wins.
    void SetHeadlineColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_HEADLINECOLOR, uiColor);
    }
    void SetHeadlineColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_HEADLINECOLOR, eProperty);
    }
    void SetFontColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_ACTIVECOLOR, uiColor);
    }
    void SetFontColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_ACTIVECOLOR, eProperty);
    }
    void SetInactiveFontColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_INACTIVECOLOR, uiColor);
    }
    void SetInactiveFontColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_INACTIVECOLOR, eProperty);
    }
    unsigned int GetHeadlineColor() const { return GetColorValue(INDEX_HEADLINECOLOR); }
    unsigned int GetFontColor() const { return GetColorValue(INDEX_ACTIVECOLOR); }
    unsigned int GetInactiveFontColor() const { return GetColorValue(INDEX_INACTIVECOLOR); }

    // Zero asks for a size derived from the calendar's area, and GetDaySize returns that 0, not
    // the derived cell size.
    void SetDaySize(const float& fWidth, const float& fHeight);
    void GetDaySize(float& rfWidth, float& rfHeight) const;
    void SetHeadlineHeight(const float& fHeight);
    float GetHeadlineHeight() const { return m_fHeadlineHeight; }
    void SetShowHeadLine(const bool& bShow);
    bool GetShowHeadLine() const { return m_bShowHeadLine; }
    void SetShowWeekDays(const bool& bShow);
    bool GetShowWeekDays() const { return m_bShowWeekDays; }
    void SetFirstDayOfWeek(const unsigned char& ucDay);
    // Returns 0 (Sunday) to 6 (Saturday), since larger values were wrapped when they were set.
    unsigned char GetFirstDayOfWeek() const { return m_ucFirstDayOfWeek; }
    // Filling changes no measure of the grid, so a repaint is enough.
    void SetFillEmptySpaces(const bool& bFill)
    {
        displaycontrol::StoreAndRepaint(*this, m_bFillEmptySpaces, bFill);
    }
    bool GetFillEmptySpaces() const { return m_bFillEmptySpaces; }
    // Affects only how presses and drags are answered, so nothing is redrawn. Clicks still select
    // a day when it is off.
    void SetTouchControl(const bool& bTouch) { m_bTouchControl = bTouch; }
    bool GetTouchControl() const { return m_bTouchControl; }

    void PrintDayCentered(const Zt_String& kText, const float& fX, const float& fY, const float& fWidth,
                          const float& fHeight);

    // Number of cells before day 1, from 0 to 6. Add it to a day to get that day's cell, counted
    // from 1.
    unsigned char GetGridOffset() const { return m_ucGridOffset; }

private:
    // A copy would hold the same resource IDs and release them a second time.
    CGUICalendar(const CGUICalendar&) = delete;
    CGUICalendar& operator=(const CGUICalendar&) = delete;

    void Init();
    void DeInit();
    void UpdateValues();
    void ReadTexts(TextResource_t* peIDs, Zt_String* pkTexts, unsigned int uiCount);
    void WriteTexts(const TextResource_t* peIDs, const Zt_String* pkTexts, unsigned int uiCount);
    // Prints the days from..to in the inactive font, moving the cursor as the grid does.
    void PrintDays(unsigned int uiFirst, unsigned int uiLast, bool bActive, float& rfX, float& rfY);

    // Always a day that exists in m_ucMonth and m_uiYear once UpdateValues has run.
    unsigned char m_ucDay;
    unsigned char m_ucMonth;
    unsigned int m_uiYear;
    float m_fDayWidth;
    float m_fDayHeight;
    bool m_bShowHeadLine;
    // Height of one header row. The headline and the weekday row each take this much when shown.
    float m_fHeadlineHeight;
    FontResource_t m_eHeadlineFont;
    ImageResource_t m_eBackgroundImage;
    CGUINinePatch m_kBackgroundNinePatch;
    ImageResource_t m_eMarkerImage;
    CGUINinePatch m_kMarkerNinePatch;
    FontResource_t m_eFont;
    FontResource_t m_eInactiveFont;
    bool m_bShowWeekDays;
    unsigned char m_ucFirstDayOfWeek;
    bool m_bFillEmptySpaces;
    bool m_bTouchControl;
    // Entry i belongs to text i in the array below. Where an ID is set, the text is only a fetched
    // copy and is overwritten at each refresh.
    TextResource_t m_aeMonthTextIDs[12];
    Zt_String m_akMonthTexts[12];
    TextResource_t m_aeDayTextIDs[7];
    Zt_String m_akDayTexts[7];
    // From here to m_fCellHeight, and again for m_fHeaderHeight and m_ucGridOffset, the values are
    // derived and not streamed; do not set them outside UpdateValues.
    unsigned char m_ucWeekdayOfFirst;
    unsigned char m_ucDaysInMonth;
    float m_fCellWidth;
    float m_fCellHeight;
    // Start of the current press in the coordinates passed to DoButtonDown, used by DoDragEnd.
    float m_fPressX;
    float m_fPressY;
    float m_fHeaderHeight;
    unsigned char m_ucGridOffset;
    // True exactly while the calendar is registered with the localisation handler. Change it only
    // together with that registration, or the calendar is added twice or never removed.
    bool m_bObservingTexts;
};

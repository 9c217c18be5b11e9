/*
 * Gives a clock control its interface and state: a time split into hour, minute and second bytes,
 * one angle per needle, and the look of each needle. Colours are not fields here; setters write
 * them to numbered slots through SetSlotColor and getters read the same slots through
 * GetColorValue. Lengths, widths and display flags are plain members whose setters hand the member
 * and the new value to StoreAndRepaint. DrawNeedle has one signature for all needles, so whatever
 * differs between them travels as an argument.
 */
#pragma once

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"

// An analogue clock face: hour, minute and second needles as rotated images or as lines
// with optional shadows, running on a one-second timer and publishing "hh:mm:ss".
class CGUIClock : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // A setter and its getter must name the same slot. The numbers run from 0 to 3 without gaps,
    // so a further colour needs a number of its own.
    enum ColorIndex_t : unsigned int
    {
        INDEX_COLOR_HOUR = 0,
        INDEX_COLOR_MINUTE = 1,
        INDEX_COLOR_SECOND = 2,
        INDEX_COLOR_SHADOW = 3
    };

    static constexpr int CONTROL_CLASS_ID = -59;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;
    // In milliseconds, so 1000 gives the one-second beat of the clock.
    static constexpr unsigned int TICK_INTERVAL = 1000;

    CGUIClock();
    // The overloads with a parent take 6, 9, 12, 15 or 18 arguments, adding the time, the colours,
    // the lengths and the widths in turn. The argument count alone selects one, so an implicit
    // conversion between float, unsigned int and unsigned char cannot lead to another overload,
    // though it can hide two values given in the wrong order.
    CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
              const unsigned char& ucSecond, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
              const unsigned char& ucSecond, const unsigned int& uiHourColor,
              const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor,
              const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
              const unsigned char& ucSecond, const unsigned int& uiHourColor,
              const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor, const float& fHourLength,
              const float& fMinuteLength, const float& fSecondLength, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const unsigned char& ucHour, const unsigned char& ucMinute,
              const unsigned char& ucSecond, const unsigned int& uiHourColor,
              const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor, const float& fHourLength,
              const float& fMinuteLength, const float& fSecondLength, const float& fHourWidth,
              const float& fMinuteWidth, const float& fSecondWidth, const ObjectHandle_t& eID);
    ~CGUIClock() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    // This override alone would hide the other SetValue overloads of CGUIObject; the using
    // declaration below it keeps them callable on a clock.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    void DoAnimate(const float& fFactor) override;

    // Takes the twelve values that the longest constructor has beyond parent, position, size and
    // handle, in the same order. Images, shadows, the visibility of the second needle and auto
    // start are not among them and have setters of their own.
    void Init(const unsigned char& ucHour, const unsigned char& ucMinute, const unsigned char& ucSecond,
              const unsigned int& uiHourColor, const unsigned int& uiMinuteColor,
              const unsigned int& uiSecondColor, const float& fHourLength, const float& fMinuteLength,
              const float& fSecondLength, const float& fHourWidth, const float& fMinuteWidth,
              const float& fSecondWidth);

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour,
                   const ImageResource_t& eMinute, const ImageResource_t& eSecond);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                   ImageResource_t& reSecond) const;
    void SetStandardImages();

    // Each colour has two overloads for the same slot: one takes a fixed colour value, the other a
    // GlobalProperty_t. A property must keep its own type on the way here, because an unsigned int
    // selects the fixed colour.
    void SetHourNeedleColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_HOUR, uiColor);
    }
    void SetHourNeedleColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_HOUR, eProperty);
    }
    void SetMinuteNeedleColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_MINUTE, uiColor);
    }
    void SetMinuteNeedleColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_MINUTE, eProperty);
    }
    void SetSecondNeedleColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_SECOND, uiColor);
    }
    void SetSecondNeedleColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_SECOND, eProperty);
    }
    void SetShadowColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_SHADOW, uiColor);
    }
    void SetShadowColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR_SHADOW, eProperty);
    }
    // The result is a plain colour value even when the slot was set from a property, so callers
    // cannot learn from it which property is in use.
    unsigned int GetHourNeedleColor() const { return GetColorValue(INDEX_COLOR_HOUR); }
    unsigned int GetMinuteNeedleColor() const { return GetColorValue(INDEX_COLOR_MINUTE); }
    unsigned int GetSecondNeedleColor() const { return GetColorValue(INDEX_COLOR_SECOND); }
    unsigned int GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }

    void SetHourNeedleLength(const float& fLength)
    {
        displaycontrol::StoreAndRepaint(*this, m_fHourLength, fLength);
    }
    void SetMinuteNeedleLength(const float& fLength)
    {
        displaycontrol::StoreAndRepaint(*this, m_fMinuteLength, fLength);
    }
    void SetSecondNeedleLength(const float& fLength)
    {
        displaycontrol::StoreAndRepaint(*this, m_fSecondLength, fLength);
    }
    void SetHourNeedleWidth(const float& fWidth)
    {
        displaycontrol::StoreAndRepaint(*this, m_fHourWidth, fWidth);
    }
    void SetMinuteNeedleWidth(const float& fWidth)
    {
        displaycontrol::StoreAndRepaint(*this, m_fMinuteWidth, fWidth);
    }
    void SetSecondNeedleWidth(const float& fWidth)
    {
        displaycontrol::StoreAndRepaint(*this, m_fSecondWidth, fWidth);
    }
    float GetHourNeedleLength() const { return m_fHourLength; }
    float GetMinuteNeedleLength() const { return m_fMinuteLength; }
    float GetSecondNeedleLength() const { return m_fSecondLength; }
    float GetHourNeedleWidth() const { return m_fHourWidth; }
    float GetMinuteNeedleWidth() const { return m_fMinuteWidth; }
    float GetSecondNeedleWidth() const { return m_fSecondWidth; }
    // Setter and getter share a name and differ only by the argument: ShowShadows(true) changes
    // the flag, ShowShadows() reports it. ShowSecondHandle follows the same pattern.
    void ShowShadows(const bool& bShow) { displaycontrol::StoreAndRepaint(*this, m_bShowShadows, bShow); }
    bool ShowShadows() const { return m_bShowShadows; }
    void ShowSecondHandle(const bool& bShow)
    {
        displaycontrol::StoreAndRepaint(*this, m_bShowSecondNeedle, bShow);
    }
    bool ShowSecondHandle() const { return m_bShowSecondNeedle; }

    void SetHour(const unsigned char& ucHour);
    void SetMinute(const unsigned char& ucMinute);
    void SetSecond(const unsigned char& ucSecond);
    void SetTime(const unsigned char& ucHour, const unsigned char& ucMinute, const unsigned char& ucSecond);
    // Needs unsigned int although the single parts fit in unsigned char: a day reaches 23 * 3600 +
    // 59 * 60 + 59 = 86399 seconds. 3:25:45, for example, is 10800 + 1500 + 45 = 12345.
    void SetTimeInSeconds(const unsigned int& uiSeconds);
    unsigned char GetHour() const { return m_ucHour; }
    unsigned char GetMinute() const { return m_ucMinute; }
    unsigned char GetSecond() const { return m_ucSecond; }
    void GetTime(unsigned char& rucHour, unsigned char& rucMinute, unsigned char& rucSecond) const;
    unsigned int GetTimeInSeconds() const;

    void SetAutoStart(const bool& bAutoStart);
    bool GetAutoStart() const { return m_bAutoStart; }

    float GetHourAngle() const;
    float GetMinuteAngle() const;
    float GetSecondAngle() const;
    // The angle getters are const and the angle fields are not mutable, so a getter cannot refresh
    // a field; this method is not const and can.
    void RecalculateAngles();

private:
    // Makes copying a clock a compile error, so clocks are passed by pointer or reference.
    CGUIClock(const CGUIClock&) = delete;
    CGUIClock& operator=(const CGUIClock&) = delete;

    void DeInit();
    void CalculateEndpoint(const float& fAngle, const float& fLength);
    void DrawNeedle(const float& fAngle, const float& fWidth, const float& fLength,
                    const unsigned int& uiColor, const unsigned int& uiShadowColor,
                    const ImageResource_t& eImage);

    ImageResource_t m_eBackgroundImage;
    ImageResource_t m_eHourImage;
    ImageResource_t m_eMinuteImage;
    ImageResource_t m_eSecondImage;
    unsigned char m_ucHour;
    unsigned char m_ucMinute;
    unsigned char m_ucSecond;
    unsigned char m_ucStartHour;
    unsigned char m_ucStartMinute;
    unsigned char m_ucStartSecond;
    float m_fHourAngle;
    float m_fMinuteAngle;
    float m_fSecondAngle;
    float m_fTime;
    float m_fEndX;
    float m_fEndY;
    bool m_bShowShadows;
    float m_fHourLength;
    float m_fMinuteLength;
    float m_fSecondLength;
    float m_fHourWidth;
    float m_fMinuteWidth;
    float m_fSecondWidth;
    bool m_bShowSecondNeedle;
    bool m_bAutoStart;
};

#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "core/CGUIColorPropertyObserver.h"

// A needle instrument (0 left, clockwise, 90 up): the value is the needle's angle
// between two angles. A change redraws only where the needle was and where it goes;
// the simulation swings the value over the range on the timer.
class CGUIGauge : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    enum ColorIndex_t : unsigned int
    {
        INDEX_COLOR_NEEDLE = 0,
        INDEX_COLOR_SHADOW = 1
    };

    static constexpr int CONTROL_CLASS_ID = -12;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int SIMULATION_INTERVAL = 20;

    CGUIGauge();
    CGUIGauge(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle,
              ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID);
    CGUIGauge(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle,
              ImageResource_t eGaugeImage, const float& fNeedleLength, const ObjectHandle_t& eID);
    ~CGUIGauge() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    bool OnValueChange() override;
    void DoAnimate(const float& fFactor) override;
    virtual void DrawGauge();
    virtual void DrawNeedle();

    void Init(int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle, ImageResource_t eGaugeImage);
    float GetMinAngle() const { return m_fMinAngle; }
    float GetMaxAngle() const { return m_fMaxAngle; }
    void SetMinAngle(float fAngle);
    void SetMaxAngle(float fAngle);
    void SetNeedleColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_NEEDLE, uiColor); }
    void SetNeedleColor(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_COLOR_NEEDLE, eProperty);
    }
    unsigned int GetNeedleColor() const { return GetColorValue(INDEX_COLOR_NEEDLE); }
    void SetShadowColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_COLOR_SHADOW, eProperty);
    }
    unsigned int GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }
    void SetGaugeImage(ImageResource_t eImage);
    void SetNeedleImage(ImageResource_t eImage);
    ImageResource_t GetGaugeImage() const { return m_eGaugeImage; }
    ImageResource_t GetNeedleImage() const { return m_eNeedleImage; }
    // Moves the gauge by the change of length, up and left for a longer needle.
    void SetNeedleLength(float fLength);
    void SetNeedleWidth(float fWidth);
    float GetNeedleLength() const { return m_fNeedleLength; }
    float GetNeedleWidth() const { return m_fNeedleWidth; }
    void SetSimulate(bool bOn);
    float GetNeedleAngle() const { return m_fNeedleAngle; }
    void CalculateEndpoint();
    void UpdateNeedleAngle();
    void SmartInvalidation();

private:
    CGUIGauge(const CGUIGauge&) = delete;
    CGUIGauge& operator=(const CGUIGauge&) = delete;

    // The screen area the needle covers at its current angle, before clipping.
    CGUIRect NeedleArea() const;

    float m_fMinAngle{};
    float m_fMaxAngle{};
    float m_fNeedleAngle{};
    float m_fEndX{};
    float m_fEndY{};
    float m_fNeedleLength{};
    float m_fNeedleWidth{};
    ImageResource_t m_eGaugeImage{};
    ImageResource_t m_eNeedleImage{};
    bool m_bSimulate{};

    // The simulation's reference time, shared by all gauges so that they move in step.
    static unsigned int suiTime;
    static bool sbTimeTaken;
};

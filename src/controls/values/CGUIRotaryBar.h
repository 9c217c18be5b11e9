#pragma once

#include "controls/values/CGUIAbstractBar.h"

// What the circular slider and the knob share: a sweep from a start to an end angle
// (0 up, clockwise), the angle that pointer input last gave, and the conversions
// between angles and values on that sweep.
class CGUIRotaryBar : public CGUIAbstractBar
{
public:
    CGUIRotaryBar();
    CGUIRotaryBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                  const float& fHeight, const ObjectHandle_t& eID);

    // Stored as given; the value then follows the angle.
    void SetStartAngle(const float& fAngle);
    void SetEndAngle(const float& fAngle);
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    void SetSmoothControl(const bool& bSmooth) { m_bSmoothControl = bSmooth; }
    bool GetSmoothControl() const { return m_bSmoothControl; }
    // The pointer's angle around the centre (0 up, clockwise, -180 up to 180).
    float GetAngle(const float& fX, const float& fY);
    int GetSliderValue(const float& fAngle);
    // The value from the pointer angle, clamped to the sweep first.
    virtual void UpdateValue() = 0;

protected:
    // The angle of the range's value on the sweep.
    float AngleOfValue() const;
    float ClampToSweep(float fAngle) const;

    bool m_bSmoothControl{};
    float m_fStartAngle{};
    float m_fEndAngle{};
    float m_fPointerAngle{};
};

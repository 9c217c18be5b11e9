/*
 * Declares a rotary control that adds a movable knob picture to CGUIRotaryBar. The pointer angle
 * is inherited, while the knob's rectangle and sizes, the circle's radius and five image handles
 * are kept here. Drawing, pointer input, value changes and streaming are overrides, so the control
 * is driven through the same virtual calls as its base.
 */
#pragma once

#include "controls/values/CGUIRotaryBar.h"

// A knob image moved along a circle between a start and an end angle (0 up,
// clockwise); pointer input anywhere on it sets the value from the pointer's angle.
class CGUICircularSlider : public CGUIRotaryBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -6;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUICircularSlider();
    CGUICircularSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const float& fRadius, const float& fStartAngle,
                       const float& fEndAngle, const int& iValue, const int& iMinimum, const int& iMaximum,
                       const unsigned int& uiStep, const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID);
    ~CGUICircularSlider() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoDraw() override;
    // An override hides base overloads of the same name, so the using-declaration below it keeps
    // the SetValue forms of CGUIAbstractBar callable on this class.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;

    void Init(const float& fRadius, const float& fStartAngle, const float& fEndAngle, const int& iValue,
              const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
              const CGUIRange::Base_t& eBase);
    void DeInit();
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void SetStandardImages();
    void SetKnobSize(const float& fSize);
    float GetKnobSize() const { return m_fKnobSize; }
    void SetRange(const int& iMinimum, const int& iMaximum);
    void SetRadius(const float& fRadius);
    float GetRadius() const { return m_fCircleRadius; }
    void UpdateAngle();
    void CalculateKnobRect(const int& iUnused = 0);
    void UpdateValue() override;

    // The angle lives in the base class; no copy of it is kept here that could fall out of step.
    float GetCurrentAngle() const { return m_fPointerAngle; }
    // Returned by reference, so the caller sees later moves of the knob and must not keep it
    // beyond the slider's life.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetKnobNormalImage() const { return m_eKnobNormal; }
    ImageResource_t GetKnobGrayedOutImage() const { return m_eKnobGrayedOut; }

private:
    // A memberwise copy would duplicate the five image handles without requesting the images
    // again, so copying is ruled out.
    CGUICircularSlider(const CGUICircularSlider&) = delete;
    CGUICircularSlider& operator=(const CGUICircularSlider&) = delete;

    bool TakePointer(const float& fX, const float& fY);

    // The empty initialisers zero the members before a constructor body runs, so no handle or size
    // is ever read unset.
    CGUIRect m_kKnobRect{};
    ImageResource_t m_eBackground{};
    ImageResource_t m_eKnobNormal{};
    ImageResource_t m_eKnobHighlighted{};
    ImageResource_t m_eKnobPressed{};
    ImageResource_t m_eKnobGrayedOut{};
    float m_fKnobSize{};
    float m_fMinKnobSize{};
    float m_fCircleRadius{};
};

/*
 * Declares the slider on top of the radial bar, adding a held knob image, its measured size and
 * the last pointer angle. The pointer handlers change the value, and the value in turn decides
 * where the knob is drawn.
 */
#pragma once

#include "controls/values/CGUIRadialBar.h"

// A radial bar with a knob at the end of the fill; presses and drags anywhere in
// the control set the value from the pointer's angle.
class CGUIRadialSlider : public CGUIRadialBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -69;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIRadialSlider();
    CGUIRadialSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID);
    CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadialSlider(const CGUIRadialSlider& kSource);
    CGUIRadialSlider& operator=(const CGUIRadialSlider& kSource);
    ~CGUIRadialSlider() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIRadialBar::SetValue;
    void DrawFilled() override;

    void Init();
    // Frees the knob image but leaves m_eKnobImage as it is, so a caller that goes on using the
    // slider must set it anew.
    void DeInit();
    void CopyAttributes(const CGUIRadialSlider& kSource);
    void SetKnobImage(const ImageResource_t& eImage);
    ImageResource_t GetKnobImage() const { return m_eKnobImage; }
    float GetKnobWidth() const { return m_fKnobWidth; }
    float GetKnobHeight() const { return m_fKnobHeight; }
    // Counter-clockwise from EndAngle, 0 up to 360.
    float GetAngle(const float& fX, const float& fY);
    float GetPointerAngle() const { return m_fPointerAngle; }
    // Expects m_fPointerAngle to be fresh from GetAngle, and changes it when it lies outside the
    // sweep.
    void CalculateValues();
    void CalculateImageSizes();
    void CalculateHandle();

private:
    bool TakePointer(const float& fX, const float& fY);

    ImageResource_t m_eKnobImage{};
    float m_fKnobWidth{};
    float m_fKnobHeight{};
    // True only while CalculateValues passes a level to the range; CalculateHandle reads it.
    bool m_bInValueCalculation{};
    // Degrees counter-clockwise from the end angle, as the last pointer event left them. SetValue
    // does not update this.
    float m_fPointerAngle{};
};

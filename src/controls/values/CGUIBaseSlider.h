#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "resources/CGUICommonEnums.h"

// The linear slider: a knob on a straight track standing for the range's value,
// moved by dragging or by clicks on the track, drawn with primitives.
class CGUIBaseSlider : public CGUIAbstractBar
{
public:
    enum SliderMode_t : unsigned int
    {
        SLIDER_MODE_NONE = 0,
        // A click takes the value under the pointer; a drag works anywhere.
        SLIDER_MODE_JUMP = 1,
        // A click moves by the scroll distance; a drag needs a press on the knob.
        SLIDER_MODE_PAGE = 2
    };

    static constexpr int CONTROL_CLASS_ID = -17;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIBaseSlider();
    CGUIBaseSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const int& iValue, const int& iMinimum, const int& iMaximum,
                   const unsigned int& uiStep, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue,
                   const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                   const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                   const ObjectHandle_t& eID);
    CGUIBaseSlider(const CGUIBaseSlider& kOther);
    CGUIBaseSlider& operator=(const CGUIBaseSlider& kOther);
    ~CGUIBaseSlider() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    // The knob relative to the slider, from the value or, while dragging, the pointer.
    virtual CGUIRect CalculateKnobRect();

    void Init(const int& iValue, const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
              const CGUIRange::Base_t& eBase);
    void SetKnobSizeHorizontal(const float& fSize);
    void SetKnobSizeVertical(const float& fSize);
    void SetSliderTrackDistance(float fDistance);
    void SetSliderMinPos(float fPos) { m_fMinPos = fPos; }
    void SetSliderMaxPos(float fPos) { m_fMaxPos = fPos; }
    void SetSliderMode(const SliderMode_t& eMode) { m_eScrollMode = eMode; }
    void SetScrollDistance(const unsigned int& uiDistance) { m_uiScrollDistance = uiDistance; }
    // Sets the value under an absolute pointer position.
    void SetSliderPos(const float& fX, const float& fY);

    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    float GetSliderMinPos() const { return m_fMinPos; }
    float GetSliderMaxPos() const { return m_fMaxPos; }
    float GetKnobWidth() const { return m_fKnobWidth; }
    float GetKnobHeight() const { return m_fKnobHeight; }
    float GetSliderTrackDistance() const { return m_fTrackDistance; }
    SliderMode_t GetSliderMode() const { return m_eScrollMode; }
    unsigned int GetScrollDistance() const { return m_uiScrollDistance; }
    // The knob as last drawn, in screen coordinates.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }

protected:
    void CopyAttributes(const CGUIBaseSlider& kSource);
    // The value under the pointer; false when the track gives none (no travel).
    bool ValueAtPointer(const float& fX, const float& fY, int& riValue) const;
    bool KnobContains(const float& fX, const float& fY) const;
    float TrackLength() const;

    CGUICommonEnums::Orientation_t m_eOrientation{CGUICommonEnums::ORIENTATION_HORIZONTAL};
    bool m_bDragging{};
    bool m_bPressedOnKnob{};
    CGUIPoint m_kDragPoint{};
    CGUIRect m_kKnobRect{};
    float m_fMaxPos{};
    float m_fMinPos{};
    float m_fKnobWidth{};
    float m_fKnobHeight{};
    float m_fTrackDistance{};
    float m_fDragOffset{};
    float m_fMinKnobSize{};
    SliderMode_t m_eScrollMode{};
    unsigned int m_uiScrollDistance{};
};

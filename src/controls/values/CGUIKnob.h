/*
 * Declares a rotary control that keeps its value, its turning angles and its drawing data side by
 * side, so a change to one has to reach the others before the next draw. Two colours live in slots
 * of the colour observer, while the images are kept as resource ids. The knob adds its own draw
 * angle and line points; the pointer angle it returns is inherited. Start and end angles are
 * folded by two small helpers, which the plain setters do not use.
 */
#pragma once

#include "controls/values/CGUIRotaryBar.h"
#include "core/CGUIColorPropertyObserver.h"
#include "resources/CGUICommonEnums.h"

// A turning knob (0 up, clockwise): a drawn disc with an indicator line, or a knob
// image turned over a background. Only drags turn it, by the pointer's angle or, in
// axis control, one degree per pixel along one axis.
class CGUIKnob : public CGUIRotaryBar, public CGUIColorPropertyObserver
{
public:
    // Slot numbers in the colour observer. The getters below look the colours up by them, so each
    // slot needs its own number.
    enum ColorIndex_t : unsigned int
    {
        INDEX_KNOBCOLOR = 0,
        INDEX_LINECOLOR = 1
    };

    static constexpr int CONTROL_CLASS_ID = -56;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIKnob();
    CGUIKnob(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
             const float& fHeight, const float& fStartAngle, const float& fEndAngle, const int& iValue,
             const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
             const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID);
    ~CGUIKnob() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    // Declaring this override hides the other SetValue overloads of the base, so the using line
    // after it brings them back for callers that pass something other than a CGUIValue.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;
    virtual void SetRange(const int& iMinimum, const int& iMaximum);

    void Init(const float& fStartAngle, const float& fEndAngle, const int& iValue, const int& iMinimum,
              const int& iMaximum, const unsigned int& uiStep, const CGUIRange::Base_t& eBase);
    void DeInit();
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob);
    void SetStandardImages();
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetKnobImage() const { return m_eKnobImage; }

    // A slot takes either a fixed colour or a global property; the getter returns the resulting
    // colour in both cases.
    void SetKnobColor(const unsigned int& uiColor);
    void SetKnobColor(const GlobalProperty_t& eProperty);
    unsigned int GetKnobColor() const { return GetColorValue(INDEX_KNOBCOLOR); }
    void SetLineColor(const unsigned int& uiColor);
    void SetLineColor(const GlobalProperty_t& eProperty);
    unsigned int GetLineColor() const { return GetColorValue(INDEX_LINECOLOR); }
    void SetKnobRadius(const float& fRadius);
    void SetLineLength(const float& fLength);
    void SetLineWidth(const float& fWidth);
    float GetKnobRadius() const { return m_fKnobRadius; }
    float GetLineWidth() const { return m_fLineWidth; }
    float GetLineLength() const { return m_fLineLength; }
    // The angle setters store as given: only Init and reading fold the angles.
    void SetAxisControl(const bool& bAxis) { m_bAxisControl = bAxis; }
    bool GetAxisControl() const { return m_bAxisControl; }
    // Only stored, as is the axis switch above: changing either one does not move the knob or
    // redraw it.
    void SetDragOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
    {
        m_eDragOrientation = eOrientation;
    }
    CGUICommonEnums::Orientation_t GetDragOrientation() const { return m_eDragOrientation; }

    void AdjustDrawAngle();
    void UpdateValue() override;
    void CalculateLinePoints();

    float GetDrawAngle() const { return m_fDrawAngle; }
    float GetPointerAngle() const { return m_fPointerAngle; }

private:
    // A knob cannot be copied or assigned, so it has to be handed around by pointer or reference.
    CGUIKnob(const CGUIKnob&) = delete;
    CGUIKnob& operator=(const CGUIKnob&) = delete;

    void AnglesFromValue();
    void TakeKnobImageSize();
    // Folds one side and by one turn only: -270 becomes 90, but -180 stays, and so does anything
    // above it, such as 400. An angle of -600 ends at -240, still outside the range.
    static float FoldStart(float fAngle) { return fAngle < -180.0f ? fAngle + 360.0f : fAngle; }
    // The mirror of FoldStart: 270 becomes -90, while 180 stays. Because both limits are left
    // alone, a pair of -180 and 180 keeps its full turn instead of collapsing to nothing.
    static float FoldEnd(float fAngle) { return fAngle > 180.0f ? fAngle - 360.0f : fAngle; }

    CGUICommonEnums::Orientation_t m_eDragOrientation{};
    bool m_bAxisControl{};
    ImageResource_t m_eBackground{};
    ImageResource_t m_eKnobImage{};
    float m_fKnobRadius{};
    float m_fLineWidth{};
    float m_fLineLength{};
    float m_fDrawAngle{};
    // Room for two x/y pairs, the two ends of the indicator line.
    float m_afLinePoints[4]{};
    unsigned int m_uiKnobImageWidth{};
    unsigned int m_uiKnobImageHeight{};
};

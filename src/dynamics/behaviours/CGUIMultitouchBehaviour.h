/*
 * Declares a behaviour that answers either scale or scroll gestures, never both at once, as chosen
 * by its type. The setters only store values, which take effect at the next gesture.
 */
#pragma once

#include "core/CGUIBehaviourDecorator.h"

// Resizes its object on scale gestures, or moves it on scroll events.
class CGUIMultitouchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -12;

    // The numbers are written to the stream and serve as the bounds of the accepted range on
    // reading, so existing values must not be renumbered.
    enum MultitouchType_t : int
    {
        MULTITOUCH_SCALE = 0,
        MULTITOUCH_SCROLL = 1
    };

    CGUIMultitouchBehaviour();
    CGUIMultitouchBehaviour(const MultitouchType_t& eType, const bool& bKeepCenter, const float& fFactor);

    void SetType(const MultitouchType_t& eType) { m_eType = eType; }
    MultitouchType_t GetType() const { return m_eType; }
    void SetKeepCenter(const bool& bKeepCenter) { m_bKeepCenter = bKeepCenter; }
    bool GetKeepCenter() const { return m_bKeepCenter; }
    void SetFactor(const float& fFactor) { m_fFactor = fFactor; }
    float GetFactor() const { return m_fFactor; }

    CGUIBehaviourDecorator* Clone() const override;
    bool DoScale(const float& fScale) override;
    bool DoScroll(const float& fX, const float& fY, const float& fDelta, const bool& bAlternate) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    MultitouchType_t m_eType;
    bool m_bKeepCenter;
    // Multiplies the gesture value to give the change in width and height; a negative factor
    // reverses the direction. Scrolling does not use it.
    float m_fFactor;
};

#pragma once

#include "core/CGUIRect.h"
#include "dynamics/transitions/CGUITransitionBase.h"

// Flips the source away and the destination in about the X or the Y axis, by
// turning their snapshot planes.
class CGUITransitionRotation : public CGUITransitionBase
{
public:
    enum RotationMode_t : int
    {
        ROTATE_X_POSITIVE = 0,
        ROTATE_X_NEGATIVE = 1,
        ROTATE_Y_POSITIVE = 2,
        ROTATE_Y_NEGATIVE = 3
    };

    CGUITransitionRotation(const unsigned int& uiTime, const RotationMode_t& eMode,
                           const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf);
    ~CGUITransitionRotation() override;

    // The object whose plane is shown turning.
    CGUIObject* GetCurrentObject() const { return m_kCurrentObject.Get(); }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(float fProgress) override;

private:
    void SetAngle(float fDegrees) const;
    // Only what the turning page covered at the last frame and covers now changes on the screen.
    void InvalidateTurn();

    RotationMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasing;
    CSafeGUIObjectPtr m_kCurrentObject;
    float m_fBaseAngle;
    // The screen area of the page as the last frame drew it.
    CGUIRect m_kLastArea;
};

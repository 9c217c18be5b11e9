#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Resizes an object along easing curves, optionally about its centre; entry 0
// drives the width, entry 1 the height, and easing 0 leaves that one alone. The
// size stays as it is until the first step.
class CGUIAnimationSize : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -2;

    CGUIAnimationSize();
    CGUIAnimationSize(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingWidth,
                      CGUIEasing::EasingType_t eEasingHeight, float fStartWidth, float fStartHeight,
                      float fTargetWidth, float fTargetHeight, bool bKeepCenterPosition,
                      unsigned int uiDuration, unsigned int uiStepTime);

    void ApplyAnimation(unsigned int uiElapsed) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

protected:
    bool DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                         CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const override;

    bool m_bKeepCenterPosition;
};

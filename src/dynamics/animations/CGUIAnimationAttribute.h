#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Eases the one attribute its single entry names (x, y, width, height or alpha);
// the object is visible again whenever it pauses, stops or ends.
class CGUIAnimationAttribute : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -6;

    CGUIAnimationAttribute();
    // Steps every 10 ms.
    CGUIAnimationAttribute(CGUIObject* pkObject, const unsigned int& uiDuration,
                           const CGUIAnimatedAttribute::AnimatedAttribute_t& eAttribute,
                           const CGUIEasing::EasingType_t& eEasing, const float& fStart,
                           const float& fTarget);

    void ApplyAnimation(unsigned int uiElapsed) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

protected:
    bool DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                         CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const override;
};

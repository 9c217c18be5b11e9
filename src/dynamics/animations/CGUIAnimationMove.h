#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Moves an object along easing curves; entry 0 drives x, entry 1 y, and an entry
// with easing 0 leaves its coordinate alone.
class CGUIAnimationMove : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -1;

    CGUIAnimationMove();
    // With bFromCurrentPosition the start is the object's position.
    CGUIAnimationMove(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX,
                      CGUIEasing::EasingType_t eEasingY, float fStartX, float fStartY, float fTargetX,
                      float fTargetY, unsigned int uiDuration, bool bFromCurrentPosition,
                      unsigned int uiStepTime);

    void SetStartPos(float fX, float fY);
    void SetTargetPos(float fX, float fY);

    void ApplyAnimation(unsigned int uiElapsed) override;
    // Puts the object on its start position at once.
    void InitAttributes() override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

protected:
    bool DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                         CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const override;
};

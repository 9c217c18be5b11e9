#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Shows an object for OnTime and hides it for OffTime, in turn, for the length of
// the animation; the object is visible again whenever it pauses, stops or ends.
class CGUIAnimationBlinking : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -4;

    CGUIAnimationBlinking();
    // Steps every onTime ms; an offTime of 0 takes onTime.
    CGUIAnimationBlinking(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiOnTime,
                          unsigned int uiOffTime);

    unsigned int GetOffTime() const { return m_uiOffTime; }

    void ApplyAnimation(unsigned int uiElapsed) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    unsigned int m_uiOnTime;
    unsigned int m_uiOffTime;
};

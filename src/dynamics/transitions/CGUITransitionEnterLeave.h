#pragma once

#include "dynamics/transitions/CGUITransitionBase.h"

// Only one object moves: the destination enters onto the source's place, or the
// source leaves and uncovers the destination placed under it.
class CGUITransitionEnterLeave : public CGUITransitionBase
{
public:
    enum EnterLeaveMode_t : int
    {
        ENTER_FROM_LEFT = 0,
        ENTER_FROM_RIGHT = 1,
        ENTER_FROM_TOP = 2,
        ENTER_FROM_BOTTOM = 3,
        LEAVE_TO_LEFT = 4,
        LEAVE_TO_RIGHT = 5,
        LEAVE_TO_TOP = 6,
        LEAVE_TO_BOTTOM = 7
    };

    CGUITransitionEnterLeave(const unsigned int& uiTime, const EnterLeaveMode_t& eMode,
                             const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf);
    ~CGUITransitionEnterLeave() override;

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(float fProgress) override;

private:
    EnterLeaveMode_t m_eMode;
    float m_fSourceStartX;
    float m_fSourceStartY;
    CGUIEasing::EasingType_t m_eEasing;
};

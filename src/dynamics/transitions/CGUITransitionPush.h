/*
 * Declares the sliding transition, its four directions and the starting position that its updates
 * and its end rely on.
 */
#pragma once

#include "dynamics/transitions/CGUITransitionBase.h"

// Source and destination slide together by the source's width or height.
class CGUITransitionPush : public CGUITransitionBase
{
public:
    enum PushMode_t : int
    {
        PUSH_RIGHT = 0,
        PUSH_LEFT = 1,
        PUSH_DOWN = 2,
        PUSH_UP = 3
    };

    CGUITransitionPush(const unsigned int& uiTime, const PushMode_t& eMode,
                       const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf);
    ~CGUITransitionPush() override;

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(float fProgress) override;

private:
    PushMode_t m_eMode;
    // Taken from the source in InitTransition; updates ease from it and EndTransition restores it,
    // so it must not follow the moving source.
    float m_fSourceStartX;
    float m_fSourceStartY;
    CGUIEasing::EasingType_t m_eEasing;
};

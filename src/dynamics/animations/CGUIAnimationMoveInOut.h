#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Moves an object in from an edge of its parent to where it stands, or out from
// there to the edge. The positions are taken at every start; an object moved out
// is hidden whenever the animation pauses, stops or ends.
class CGUIAnimationMoveInOut : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -3;

    enum MoveDirection_t : int
    {
        MOVE_DIRECTION_TOP = 0,
        MOVE_DIRECTION_BOTTOM = 1,
        MOVE_DIRECTION_LEFT = 2,
        MOVE_DIRECTION_RIGHT = 3
    };

    CGUIAnimationMoveInOut();
    CGUIAnimationMoveInOut(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX,
                           CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection,
                           bool bMoveOutOfScreen, unsigned int uiDuration, unsigned int uiStepTime);

    MoveDirection_t GetDirection() const { return m_eDirection; }
    float GetOutsideXPos() const { return m_fOutsideX; }

    void ApplyAnimation(unsigned int uiElapsed) override;
    // Takes the inside and outside positions from the object and shows it.
    void InitAttributes() override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    // The list mirrors the fields; the motion does not use it.
    void BuildEntries();

    MoveDirection_t m_eDirection;
    float m_fInsideX;
    float m_fInsideY;
    CGUIEasing::EasingType_t m_eEasingX;
    CGUIEasing::EasingType_t m_eEasingY;
    float m_fOutsideX;
    float m_fOutsideY;
    bool m_bMoveOutOfScreen;
};

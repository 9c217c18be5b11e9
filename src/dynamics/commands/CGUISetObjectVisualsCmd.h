#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIEasing.h"

class CGUIObject;

// Moves, resizes and fades a target object, at once or through animations that the
// animation handler owns and deletes when they finish.
class CGUISetObjectVisualsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -9;
    // Step time of the move and size animations it starts.
    static constexpr unsigned int ANIMATION_STEP_TIME = 25;

    CGUISetObjectVisualsCmd();
    CGUISetObjectVisualsCmd(ObjectHandle_t eTargetObjectID, bool bPosActive, float fTargetX, float fTargetY,
                            bool bPosAnimate, unsigned int uiPosDuration, CGUIEasing::EasingType_t ePosEasing,
                            bool bSizeActive, float fTargetWidth, float fTargetHeight, bool bSizeAnimate,
                            unsigned int uiSizeDuration, CGUIEasing::EasingType_t eSizeEasing,
                            bool bAlphaActive, unsigned char ucTargetAlpha, bool bAlphaAnimate,
                            unsigned int uiAlphaDuration, CGUIEasing::EasingType_t eAlphaEasing);

    // The immediate form, shared with the object-visuals behaviour.
    static void ApplyPosition(CGUIObject& rkObject, float fX, float fY);
    static void ApplySize(CGUIObject& rkObject, float fWidth, float fHeight);
    static void ApplyAlpha(CGUIObject& rkObject, unsigned char ucAlpha);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    struct Block_t
    {
        bool m_bActive;
        float m_fA;
        float m_fB;
        bool m_bAnimate;
        unsigned int m_uiDuration;
        CGUIEasing::EasingType_t m_eEasing;
    };

    ObjectHandle_t m_eTargetObjectID;
    ReadAt_t m_kReadAt;
    Block_t m_kPosition;
    Block_t m_kSize;
    // m_fA holds the target alpha.
    Block_t m_kAlpha;
};

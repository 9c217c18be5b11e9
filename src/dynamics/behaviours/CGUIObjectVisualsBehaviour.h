/*
 * Declares a click behaviour that holds a target ID and three optional groups of values, each with
 * its own active flag. The values are applied at the click, with no transition state stored.
 */
#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/ResourceIDs.h"

// On a click, sets the position, size and alpha of a target object at once.
class CGUIObjectVisualsBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -9;

    CGUIObjectVisualsBehaviour();
    CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObjectID, bool bPosActive, float fTargetX,
                               float fTargetY, bool bSizeActive, float fTargetWidth, float fTargetHeight,
                               bool bAlphaActive, unsigned char ucTargetAlpha);

    CGUIBehaviourDecorator* Clone() const override;
    bool DoClick(const float& fX, const float& fY) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    // 0 stands for no target, which makes a click do nothing.
    ObjectHandle_t m_eTargetObjectID;
    // Guards the two coordinates below it; the size and alpha flags do the same for the values
    // that follow them.
    bool m_bPosActive;
    float m_fTargetX;
    float m_fTargetY;
    bool m_bSizeActive;
    float m_fTargetWidth;
    float m_fTargetHeight;
    bool m_bAlphaActive;
    unsigned char m_ucTargetAlpha;
};

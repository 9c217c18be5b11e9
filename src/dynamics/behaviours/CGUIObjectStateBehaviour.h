#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/ResourceIDs.h"

// On a click, sets or toggles the focussable, invisible, grayed-out and disabled
// states of a target object.
class CGUIObjectStateBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -5;

    CGUIObjectStateBehaviour();
    CGUIObjectStateBehaviour(ObjectHandle_t eTargetObjectID, bool bToggle, bool bFocussable, bool bInvisible,
                             bool bGrayedOut, bool bDisabled);

    CGUIBehaviourDecorator* Clone() const override;
    bool DoClick(const float& fX, const float& fY) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    ObjectHandle_t m_eTargetObjectID;
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

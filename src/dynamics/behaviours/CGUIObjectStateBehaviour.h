#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/ResourceIDs.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"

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
    ObjectStateSettings_t m_kSettings;
};

#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

class CGUIObject;

// Sets or toggles the focussable, invisible, grayed-out and disabled states of a
// target object.
class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -5;

    CGUISetObjectStateCmd();
    CGUISetObjectStateCmd(ObjectHandle_t eTargetObjectID, bool bToggle, bool bFocussable, bool bInvisible,
                          bool bGrayedOut, bool bDisabled);

    // Shared with the object-state behaviour. With bToggle the flags select the
    // states to invert, else they are the new states; set in the order focussable,
    // invisible, grayed out, disabled, children of a composite following.
    static void ApplyObjectState(CGUIObject& rkObject, bool bToggle, bool bFocussable, bool bInvisible,
                                 bool bGrayedOut, bool bDisabled);

    ObjectHandle_t GetTargetObjectID() const { return m_eTargetObjectID; }
    bool GetToggle() const { return m_bToggle; }
    bool GetFocussable() const { return m_bFocussable; }
    bool GetInvisible() const { return m_bInvisible; }
    bool GetGrayedOut() const { return m_bGrayedOut; }
    bool GetDisabled() const { return m_bDisabled; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    ObjectHandle_t m_eTargetObjectID;
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

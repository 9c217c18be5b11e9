#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

class CGUIObject;

// The states set by the object-state command and behaviour, and their stream tags.
struct ObjectStateSettings_t
{
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;

    // With m_bToggle the flags select the states to invert, else they are the new
    // states; set in the order focussable, invisible, grayed out, disabled, children
    // of a composite following.
    void ApplyTo(CGUIObject& rkObject) const;
    // Streams before the toggle existed lack it (it keeps its value) and spell the
    // focussable tag "Foccusable".
    void Read(bool bWithToggle);
    void Write() const;
};

// Sets or toggles the focussable, invisible, grayed-out and disabled states of a
// target object.
class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -5;

    CGUISetObjectStateCmd();
    CGUISetObjectStateCmd(ObjectHandle_t eTargetObjectID, bool bToggle, bool bFocussable, bool bInvisible,
                          bool bGrayedOut, bool bDisabled);

    ObjectHandle_t GetTargetObjectID() const { return m_eTargetObjectID; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    ObjectHandle_t m_eTargetObjectID;
    ObjectStateSettings_t m_kSettings;
    ReadAt_t m_kReadAt;
};

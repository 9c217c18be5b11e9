#pragma once

#include "core/CGUICommand.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/ResourceIDs.h"

class CGUICompositeObject;

// Loads a dialog file, attaches the new tree to a parent and optionally deletes
// another object, in that order, so that one run can replace a dialog.
class CGUILoadDialogCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -2;

    CGUILoadDialogCmd();
    // The dialog file, the parent (0: the root) and the object to delete (0: none).
    CGUILoadDialogCmd(const Zt_String& kDialogFileName, ObjectHandle_t eParentObjectID,
                      ObjectHandle_t eDeleteObjectID);

    const Zt_String& GetDialogFileName() const { return m_kDialogFileName; }
    ObjectHandle_t GetParentObjectID() const { return m_eParentObjectID; }
    ObjectHandle_t GetDeleteObjectID() const { return m_eDeleteObjectID; }
    // The dialog the last run loaded; null once it has been destroyed.
    CGUIObject* GetLoadedDialog() const { return m_kLoadedDialog.Get(); }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // With an empty file name the dialog of the previous run is attached again. A dialog that does
    // not load refuses the run: nothing is deleted, and the additional commands do not run.
    void Do() override;

private:
    CGUICompositeObject* FindParent(CGUIObject* pkDialog) const;
    void DeleteDesignatedObject() const;

    Zt_String m_kDialogFileName;
    ObjectHandle_t m_eParentObjectID;
    ObjectHandle_t m_eDeleteObjectID;
    // Weak: other code may delete the dialog between runs.
    CSafeGUIObjectPtr m_kLoadedDialog;
    // For the line about a file that is not there.
    ReadAt_t m_kReadAt;
};

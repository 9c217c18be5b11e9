/*
 * Loads a dialog from a file, hangs it into the object tree and then deletes another object if one
 * is named. Parent and deletion target are held as IDs and looked up at each run, so they may be
 * created or destroyed between runs. Only a failed load or an exception refuses the run; a missing
 * parent or a missing object to delete is logged and the rest goes on. The loaded dialog is
 * remembered, so that a run without a file name can attach it again.
 */
#include "dynamics/commands/CGUILoadDialogCmd.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"

using GUIServices::LogError;

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_DIALOGFILENAME = "DialogFileName";
const char* const XMLTAG_PARENTOBJECTID = "ParentObjectID";
const char* const XMLTAG_DELETEOBJECTID = "DeleteObjectID";

Zt_String IDText(ObjectHandle_t eID)
{
    return Zt_String(static_cast<int>(eID));
}
} // namespace

CGUILoadDialogCmd::CGUILoadDialogCmd()
    : CGUILoadDialogCmd(Zt_String(), static_cast<ObjectHandle_t>(0), static_cast<ObjectHandle_t>(0))
{
}

CGUILoadDialogCmd::CGUILoadDialogCmd(const Zt_String& kDialogFileName, ObjectHandle_t eParentObjectID,
                                     ObjectHandle_t eDeleteObjectID)
    : CGUICommand(0, 0, true), m_kDialogFileName(kDialogFileName), m_eParentObjectID(eParentObjectID),
      m_eDeleteObjectID(eDeleteObjectID)
{
    SetStreamName(Zt_String("GUILoadDialogCommand"));
}

// Picks the object the dialog goes under: the root for ID 0 or an unknown ID, the named object if
// it is a composite, otherwise that object's parent. With ID 7 naming a plain object inside
// composite 3, the result is 3. Returns null only when the choice is the dialog itself or lies
// below it.
CGUICompositeObject* CGUILoadDialogCmd::FindParent(CGUIObject* pkDialog) const
{
    CGUI& rkRoot = CGUI::GetInstance();
    CGUICompositeObject* pkParent = &rkRoot;
    if (static_cast<int>(m_eParentObjectID) != 0)
    {
        CGUIObject* pkDesignated = rkRoot.GetObjectByID(m_eParentObjectID, false);
        if (pkDesignated == nullptr)
        {
            LogError(Zt_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                     IDText(m_eParentObjectID) + " not found. Using root object.\n");
        }
        else if (pkDesignated->IsCompositeObject())
        {
            pkParent = static_cast<CGUICompositeObject*>(pkDesignated);
        }
        else
        {
            LogError(Zt_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                     IDText(m_eParentObjectID) + " is no composite object. Using its parent instead.\n");
            // An object without a parent leaves pkParent at the root it was set to above.
            if (pkDesignated->GetParent() != nullptr)
            {
                pkParent = pkDesignated->GetParent();
            }
        }
    }
    // A dialog attached below itself would make a cycle in the tree.
    if (pkParent == pkDialog || pkParent->IsDescendantOf(pkDialog))
    {
        LogError(Zt_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                 IDText(m_eParentObjectID) + " lies inside the dialog. Dialog not attached.\n");
        return nullptr;
    }
    return pkParent;
}

void CGUILoadDialogCmd::DeleteDesignatedObject() const
{
    // 0 means there is nothing to delete, which is normal and not logged.
    if (static_cast<int>(m_eDeleteObjectID) == 0)
    {
        return;
    }
    CGUI& rkRoot = CGUI::GetInstance();
    CGUIObject* pkObject = rkRoot.GetObjectByID(m_eDeleteObjectID, false);
    // The root is not this command's to delete.
    if (pkObject == nullptr || pkObject == &rkRoot)
    {
        LogError(Zt_String("CGUILoadDialogCmd::Do: Object for deletion not found. ID ") +
                 IDText(m_eDeleteObjectID) + ".\n");
        return;
    }
    delete pkObject;
}

void CGUILoadDialogCmd::Do()
{
    try
    {
        // Used when the file name is empty; null if no dialog was loaded before or it has been
        // destroyed since, and then only the deletion below remains.
        CGUIObject* pkDialog = m_kLoadedDialog.Get();
        if (!m_kDialogFileName.IsEmpty())
        {
            pkDialog = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(
                m_kDialogFileName, NamedBy(m_kReadAt, true));
            // Stored before the test, so after a failed load GetLoadedDialog() gives null and not
            // the dialog of an earlier run.
            m_kLoadedDialog = pkDialog;
            // The file's lines have said why. The page shown stays, so that the user still has one
            // that answers, and what was to follow the change does not run.
            if (pkDialog == nullptr)
            {
                SetRefused();
                return;
            }
        }
        if (pkDialog != nullptr)
        {
            // Null means attaching would make a cycle: SetParent() is skipped, but the deletion
            // still takes place.
            CGUICompositeObject* pkParent = FindParent(pkDialog);
            if (pkParent != nullptr)
            {
                pkDialog->SetParent(pkParent);
            }
        }
        // Runs after the new dialog has been attached; a failed load has returned before this
        // point and an exception skips it.
        DeleteDesignatedObject();
    }
    catch (...)
    {
        // The loader has logged what failed.
        SetRefused();
    }
}

void CGUILoadDialogCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kDialogFileName = rkReader.ReadString(XMLTAG_DIALOGFILENAME);
    m_kReadAt = ReadAt("a load-dialog command");
    m_eParentObjectID = rkReader.ReadObjectID(XMLTAG_PARENTOBJECTID);
    m_eDeleteObjectID = rkReader.ReadObjectID(XMLTAG_DELETEOBJECTID);
    CGUICommand::ReadFromStream();
}

void CGUILoadDialogCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kDialogFileName, XMLTAG_DIALOGFILENAME);
    rkWriter.WriteObjectID(m_eParentObjectID, XMLTAG_PARENTOBJECTID);
    rkWriter.WriteObjectID(m_eDeleteObjectID, XMLTAG_DELETEOBJECTID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

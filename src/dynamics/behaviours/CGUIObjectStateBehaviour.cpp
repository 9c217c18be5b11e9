/*
 * Applies a stored set of object states to a target on each click. The target is held as an ID and
 * looked up at click time, so no pointer to it is kept between clicks. The settings object does
 * the applying, and also reads and writes its own part of the stream behind the target ID.
 */
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_OBJECTID = "ObjectID";
} // namespace

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : CGUIObjectStateBehaviour(static_cast<ObjectHandle_t>(0), false, false, false, false, false)
{
}

// The order of the flags in the braces must match the member order of ObjectStateSettings_t, as
// they are all bools and a swap would still compile.
CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(ObjectHandle_t eTargetObjectID, bool bToggle,
                                                   bool bFocussable, bool bInvisible, bool bGrayedOut,
                                                   bool bDisabled)
    : m_eTargetObjectID(eTargetObjectID), m_kSettings{bToggle, bFocussable, bInvisible, bGrayedOut, bDisabled}
{
    SetStreamName(Zt_String("GUIObjectStateBehaviour"));
}

CGUIBehaviourDecorator* CGUIObjectStateBehaviour::Clone() const
{
    CGUIObjectStateBehaviour* pkClone = new (std::nothrow) CGUIObjectStateBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->m_eTargetObjectID = m_eTargetObjectID;
        pkClone->m_kSettings = m_kSettings;
    }
    return pkClone;
}

bool CGUIObjectStateBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    // Looking the object up anew each time means the target may be created after this behaviour; a
    // click while it does not exist does nothing.
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObjectID, false);
    if (pkTarget != nullptr)
    {
        m_kSettings.ApplyTo(*pkTarget);
    }
    // Returns false whether or not a target was found.
    return false;
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    m_eTargetObjectID = CGUIStreamReader::GetInstance().ReadObjectID(XMLTAG_OBJECTID);
    // Blocks older than version 2 have a different settings layout, so the version decides how the
    // settings are read. Writing always uses the current class version.
    m_kSettings.Read(uiVersion >= 2);
}

void CGUIObjectStateBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteObjectID(m_eTargetObjectID, XMLTAG_OBJECTID);
    m_kSettings.Write();
    WriteStreamingFooter(bWriteClassID);
}

/*
 * Switches tabs on a click by going through the children of a container and making all of them
 * invisible except those with the target ID. Container and target are held as IDs and looked up at
 * each click. If either cannot be found, one error is logged, using the stream places that
 * ReadFromStream recorded. Those places and the logged flag are for messages only and are not
 * written out.
 */
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_CONTAINER = "Container";
const char* const XMLTAG_TARGETOBJECT = "TargetObject";
} // namespace

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour()
    : CGUITabSwitchBehaviour(static_cast<ObjectHandle_t>(0), static_cast<ObjectHandle_t>(0))
{
}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID,
                                               const ObjectHandle_t& eTargetObjectID)
    : m_eContainerID(eContainerID), m_eTargetObjectID(eTargetObjectID)
{
    SetStreamName(Zt_String("GUITabSwitchBehaviour"));
}

CGUIBehaviourDecorator* CGUITabSwitchBehaviour::Clone() const
{
    // Only the two IDs are carried over. The clone has no recorded stream places, and its logged
    // flag starts as false, so it can log an error of its own.
    return new (std::nothrow) CGUITabSwitchBehaviour(m_eContainerID, m_eTargetObjectID);
}

bool CGUITabSwitchBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    const ObjectHandle_t eNone = static_cast<ObjectHandle_t>(0);
    // An ID of 0 counts as not set, so an unconfigured behaviour does nothing and logs nothing.
    if (m_eContainerID == eNone || m_eTargetObjectID == eNone)
    {
        return false;
    }
    // The cast gives null both when no object has the ID and when the object found cannot hold
    // children, so both cases end in the same message.
    CGUICompositeObject* pkContainer =
        dynamic_cast<CGUICompositeObject*>(CGUI::GetInstance().GetObjectByID(m_eContainerID, false));
    if (pkContainer == nullptr)
    {
        NameWhatIsNotThere(Zt_String("No container has the object ID ") +
                               Zt_String(static_cast<int>(m_eContainerID)) + ": the click switches nothing.",
                           m_kContainerAt);
        return false;
    }
    bool bFound = false;
    // With children 10, 11 and 12 and target 11, this hides 10 and 12 and shows 11. The loop does
    // not stop at a match, since later children still have to be hidden; if several children share
    // the target ID, all of them are shown.
    for (Zt_TIterator<CGUIObject*> kIt = pkContainer->GetChildren().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        CGUIObject* pkChild = *kIt;
        if (pkChild != nullptr)
        {
            bFound = bFound || pkChild->GetObjectID() == m_eTargetObjectID;
            pkChild->SetInvisible(pkChild->GetObjectID() != m_eTargetObjectID);
        }
    }
    // Known only after the loop, when the children have already been hidden. An empty container
    // ends up here as well.
    if (!bFound)
    {
        NameWhatIsNotThere(Zt_String("No child of the container of object ID ") +
                               Zt_String(static_cast<int>(m_eContainerID)) + " has the target object ID " +
                               Zt_String(static_cast<int>(m_eTargetObjectID)) +
                               ": the click hides every child of the container.",
                           m_kReadAt.m_kPlace);
    }
    return false;
}

void CGUITabSwitchBehaviour::NameWhatIsNotThere(const Zt_String& kWhat, const Zt_String& kPlace)
{
    // One flag covers both messages: after a missing container has been logged, a missing target
    // is no longer reported. This keeps repeated clicks from filling the log.
    if (!m_bNamed)
    {
        m_bNamed = true;
        GUIServices::LogError(Zt_String("CGUITabSwitchBehaviour::DoClick: ") + kWhat + m_kReadAt.m_kObject +
                              kPlace + "\n");
    }
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eContainerID = rkReader.ReadObjectID(XMLTAG_CONTAINER);
    // Must come before the target ID is read, because GetValuePlace refers to the value read last.
    m_kContainerAt = rkReader.LocatedAt(Zt_String(), rkReader.GetValuePlace());
    m_eTargetObjectID = rkReader.ReadObjectID(XMLTAG_TARGETOBJECT);
    m_kReadAt = rkReader.NamingAt("a tab-switch behaviour");
    // Newly read IDs may fail in a new way, so an error may be logged again.
    m_bNamed = false;
}

void CGUITabSwitchBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eContainerID, XMLTAG_CONTAINER);
    rkWriter.WriteObjectID(m_eTargetObjectID, XMLTAG_TARGETOBJECT);
    WriteStreamingFooter(bWriteClassID);
}

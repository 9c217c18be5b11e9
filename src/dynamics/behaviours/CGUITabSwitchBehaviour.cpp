#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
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
    return new (std::nothrow) CGUITabSwitchBehaviour(m_eContainerID, m_eTargetObjectID);
}

bool CGUITabSwitchBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    const ObjectHandle_t eNone = static_cast<ObjectHandle_t>(0);
    if (m_eContainerID == eNone || m_eTargetObjectID == eNone)
    {
        return false;
    }
    CGUICompositeObject* pkContainer =
        dynamic_cast<CGUICompositeObject*>(CGUI::GetInstance().GetObjectByID(m_eContainerID, false));
    if (pkContainer == nullptr)
    {
        return false;
    }
    for (unsigned int ui = 0; ui < pkContainer->GetNumberOfChildren(); ++ui)
    {
        CGUIObject* pkChild = pkContainer->GetChild(ui);
        if (pkChild != nullptr)
        {
            pkChild->SetInvisible(pkChild->GetObjectID() != m_eTargetObjectID);
        }
    }
    return false;
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eContainerID = rkReader.ReadObjectID(XMLTAG_CONTAINER);
    m_eTargetObjectID = rkReader.ReadObjectID(XMLTAG_TARGETOBJECT);
}

void CGUITabSwitchBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eContainerID, XMLTAG_CONTAINER);
    rkWriter.WriteObjectID(m_eTargetObjectID, XMLTAG_TARGETOBJECT);
    WriteStreamingFooter(bWriteClassID);
}

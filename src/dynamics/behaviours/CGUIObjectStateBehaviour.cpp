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
const char* const XMLTAG_TOGGLE = "Toggle";
const char* const XMLTAG_FOCUSSABLE = "Focussable";
// The tag's spelling before version 2.
const char* const XMLTAG_FOCCUSABLE = "Foccusable";
const char* const XMLTAG_INVISIBLE = "Invisible";
const char* const XMLTAG_GRAYEDOUT = "GrayedOut";
const char* const XMLTAG_DISABLED = "Disabled";
} // namespace

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : CGUIObjectStateBehaviour(static_cast<ObjectHandle_t>(0), false, false, false, false, false)
{
}

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(ObjectHandle_t eTargetObjectID, bool bToggle,
                                                   bool bFocussable, bool bInvisible, bool bGrayedOut,
                                                   bool bDisabled)
    : m_eTargetObjectID(eTargetObjectID),
      m_bToggle(bToggle),
      m_bFocussable(bFocussable),
      m_bInvisible(bInvisible),
      m_bGrayedOut(bGrayedOut),
      m_bDisabled(bDisabled)
{
    SetStreamName(Zt_String("GUIObjectStateBehaviour"));
}

CGUIBehaviourDecorator* CGUIObjectStateBehaviour::Clone() const
{
    return new (std::nothrow) CGUIObjectStateBehaviour(m_eTargetObjectID, m_bToggle, m_bFocussable,
                                                       m_bInvisible, m_bGrayedOut, m_bDisabled);
}

bool CGUIObjectStateBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObjectID, false);
    if (pkTarget != nullptr)
    {
        CGUISetObjectStateCmd::ApplyObjectState(*pkTarget, m_bToggle, m_bFocussable, m_bInvisible, m_bGrayedOut,
                                                m_bDisabled);
    }
    return false;
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTargetObjectID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    if (uiVersion >= 2)
    {
        m_bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
        m_bFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    }
    else
    {
        m_bFocussable = rkReader.ReadBool(XMLTAG_FOCCUSABLE);
    }
    m_bInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    m_bGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
}

void CGUIObjectStateBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTargetObjectID, XMLTAG_OBJECTID);
    rkWriter.WriteBool(m_bToggle, XMLTAG_TOGGLE);
    rkWriter.WriteBool(m_bFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bDisabled, XMLTAG_DISABLED);
    WriteStreamingFooter(bWriteClassID);
}

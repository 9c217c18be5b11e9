/*
 * Sets or flips four states of an object found by ID: focussable, invisible, grayed out and
 * disabled. The command finds the object and invalidates its area afterwards, while
 * ObjectStateSettings_t holds the flags and does the changing, reading and writing. One toggle
 * flag changes the meaning of the other four: without it they are the new values, with it they
 * select which states to invert.
 */
#include "dynamics/commands/CGUISetObjectStateCmd.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_TARGETOBJECTID = "TargetObjectID";
const char* const XMLTAG_TOGGLE = "Toggle";
const char* const XMLTAG_FOCUSSABLE = "Focussable";
// The tag of the layout without a toggle flag, see Read(); with its spelling changed, that layout
// would no longer match.
const char* const XMLTAG_FOCCUSABLE = "Foccusable";
const char* const XMLTAG_INVISIBLE = "Invisible";
const char* const XMLTAG_GRAYEDOUT = "GrayedOut";
const char* const XMLTAG_DISABLED = "Disabled";

// A composite hands the value on to its children.
template <typename OneArg_t, typename TwoArgs_t>
void SetState(CGUIObject& rkObject, bool bValue, OneArg_t pfnOne, TwoArgs_t pfnTwo)
{
    // Decided by the object's real type at run time, so a caller holding only a CGUIObject still
    // reaches the composite's two-argument setter.
    CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(&rkObject);
    if (pkComposite != nullptr)
    {
        (pkComposite->*pfnTwo)(bValue, bValue);
    }
    else
    {
        (rkObject.*pfnOne)(bValue);
    }
}
} // namespace

CGUISetObjectStateCmd::CGUISetObjectStateCmd()
    : CGUISetObjectStateCmd(static_cast<ObjectHandle_t>(0), false, false, false, false, false)
{
}

// The five flags fill m_kSettings by position, so their order must follow the order of its
// members.
CGUISetObjectStateCmd::CGUISetObjectStateCmd(ObjectHandle_t eTargetObjectID, bool bToggle, bool bFocussable,
                                             bool bInvisible, bool bGrayedOut, bool bDisabled)
    : CGUICommand(0, 0, true),
      m_eTargetObjectID(eTargetObjectID), m_kSettings{bToggle, bFocussable, bInvisible, bGrayedOut, bDisabled}
{
    SetStreamName(Zt_String("GUISetObjectStateCmd"));
}

void ObjectStateSettings_t::ApplyTo(CGUIObject& rkObject) const
{
    // The casts to these types pick the one- or two-argument setter by signature; from an
    // overloaded name alone the template could not deduce its type.
    typedef void (CGUIObject::*One_t)(const bool&);
    typedef void (CGUICompositeObject::*Two_t)(const bool&, const bool&);
    // A state is left alone only when toggling with its flag off. With toggle and invisible set on
    // an invisible object, SetState gets false for invisible and the other three are not touched;
    // without toggle all four are set, those with a false flag to false.
    if (!m_bToggle || m_bFocussable)
    {
        SetState(rkObject, m_bToggle ? !rkObject.IsFocussable() : m_bFocussable,
                 static_cast<One_t>(&CGUIObject::SetFocussable),
                 static_cast<Two_t>(&CGUICompositeObject::SetFocussable));
    }
    if (!m_bToggle || m_bInvisible)
    {
        SetState(rkObject, m_bToggle ? !rkObject.IsInvisible() : m_bInvisible,
                 static_cast<One_t>(&CGUIObject::SetInvisible),
                 static_cast<Two_t>(&CGUICompositeObject::SetInvisible));
    }
    if (!m_bToggle || m_bGrayedOut)
    {
        SetState(rkObject, m_bToggle ? !rkObject.IsGrayedOut() : m_bGrayedOut,
                 static_cast<One_t>(&CGUIObject::SetGrayedOut),
                 static_cast<Two_t>(&CGUICompositeObject::SetGrayedOut));
    }
    if (!m_bToggle || m_bDisabled)
    {
        SetState(rkObject, m_bToggle ? !rkObject.IsDisabled() : m_bDisabled,
                 static_cast<One_t>(&CGUIObject::SetDisabled),
                 static_cast<Two_t>(&CGUICompositeObject::SetDisabled));
    }
}

void ObjectStateSettings_t::Read(bool bWithToggle)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (bWithToggle)
    {
        m_bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
    }
    // Without the toggle flag the layout uses the other tag, and m_bToggle keeps the value it had.
    m_bFocussable = rkReader.ReadBool(bWithToggle ? XMLTAG_FOCUSSABLE : XMLTAG_FOCCUSABLE);
    m_bInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    m_bGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
}

void ObjectStateSettings_t::Write() const
{
    // Produces the layout with the toggle flag, so it has to be read back with Read(true).
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bToggle, XMLTAG_TOGGLE);
    rkWriter.WriteBool(m_bFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bDisabled, XMLTAG_DISABLED);
}

void CGUISetObjectStateCmd::Do()
{
    // ID 0 means no target, so a default-built command does nothing and logs nothing.
    if (m_eTargetObjectID == static_cast<ObjectHandle_t>(0))
    {
        return;
    }
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObjectID, false);
    if (pkObject == nullptr)
    {
        NameMissingObject("CGUISetObjectStateCmd::Do", "target", m_eTargetObjectID,
                          "the command sets no state", m_kReadAt);
        return;
    }
    m_kSettings.ApplyTo(*pkObject);
    pkObject->InvalidateArea();
}

void CGUISetObjectStateCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassVersion);
    m_eTargetObjectID = CGUIStreamReader::GetInstance().ReadObjectID(XMLTAG_TARGETOBJECTID);
    m_kReadAt = ReadAt("a set-object-state command");
    m_kSettings.Read(true);
    CGUICommand::ReadFromStream();
}

void CGUISetObjectStateCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteObjectID(m_eTargetObjectID, XMLTAG_TARGETOBJECTID);
    m_kSettings.Write();
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

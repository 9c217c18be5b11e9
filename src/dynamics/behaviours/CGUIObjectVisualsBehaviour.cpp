/*
 * Sets position, size and alpha of a target object on a click, each only if its own active flag is
 * set. The target is looked up by ID at click time, and the changes are made through the static
 * helpers of CGUISetObjectVisualsCmd, without creating a command. In the stream each of the three
 * groups stands between an opening and a closing comment tag. Reader and writer must go through
 * the same fields in the same order.
 */
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_TARGETOBJECTID = "TargetObjectID";
// Shared by all three groups, so only the position in the stream tells which group a flag belongs
// to.
const char* const XMLTAG_ACTIVE = "Active";
const char* const XMLTAG_POSITION = "Position";
const char* const XMLTAG_POSITION_END = "/Position";
const char* const XMLTAG_TARGETX = "TargetX";
const char* const XMLTAG_TARGETY = "TargetY";
const char* const XMLTAG_SIZE = "Size";
const char* const XMLTAG_SIZE_END = "/Size";
const char* const XMLTAG_TARGETWIDTH = "TargetWidth";
const char* const XMLTAG_TARGETHEIGHT = "TargetHeight";
const char* const XMLTAG_ALPHA = "Alpha";
const char* const XMLTAG_ALPHA_END = "/Alpha";
const char* const XMLTAG_TARGETALPHA = "TargetAlpha";
} // namespace

// With no target and all three groups inactive, a default-constructed behaviour does nothing on a
// click until it is read from a stream.
CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour()
    : CGUIObjectVisualsBehaviour(static_cast<ObjectHandle_t>(0), false, 0.0f, 0.0f, false, 0.0f, 0.0f, false,
                                 0)
{
}

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObjectID, bool bPosActive,
                                                       float fTargetX, float fTargetY, bool bSizeActive,
                                                       float fTargetWidth, float fTargetHeight,
                                                       bool bAlphaActive, unsigned char ucTargetAlpha)
    : m_eTargetObjectID(eTargetObjectID), m_bPosActive(bPosActive), m_fTargetX(fTargetX),
      m_fTargetY(fTargetY), m_bSizeActive(bSizeActive), m_fTargetWidth(fTargetWidth),
      m_fTargetHeight(fTargetHeight), m_bAlphaActive(bAlphaActive), m_ucTargetAlpha(ucTargetAlpha)
{
    SetStreamName(Zt_String("GUIObjectVisualsBehaviour"));
}

// The constructor takes the complete state, so a field added to the class must be added to its
// parameters and to this call as well, or clones will lose it. Gives null if the allocation fails.
CGUIBehaviourDecorator* CGUIObjectVisualsBehaviour::Clone() const
{
    return new (std::nothrow)
        CGUIObjectVisualsBehaviour(m_eTargetObjectID, m_bPosActive, m_fTargetX, m_fTargetY, m_bSizeActive,
                                   m_fTargetWidth, m_fTargetHeight, m_bAlphaActive, m_ucTargetAlpha);
}

bool CGUIObjectVisualsBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    // An ID of 0 means no target here, so the lookup is skipped.
    if (m_eTargetObjectID == static_cast<ObjectHandle_t>(0))
    {
        return false;
    }
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(m_eTargetObjectID, false);
    if (pkTarget == nullptr)
    {
        return false;
    }
    // The groups are independent: with only size and alpha active, the position stays as it is,
    // whatever target coordinates are stored. A target value of 0 is a real value and not a sign
    // for leaving the property alone, which is why separate flags exist.
    if (m_bPosActive)
    {
        CGUISetObjectVisualsCmd::ApplyPosition(*pkTarget, m_fTargetX, m_fTargetY);
    }
    if (m_bSizeActive)
    {
        CGUISetObjectVisualsCmd::ApplySize(*pkTarget, m_fTargetWidth, m_fTargetHeight);
    }
    if (m_bAlphaActive)
    {
        CGUISetObjectVisualsCmd::ApplyAlpha(*pkTarget, m_ucTargetAlpha);
    }
    // The result is false on every path, also after the target has been changed.
    return false;
}

void CGUIObjectVisualsBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTargetObjectID = rkReader.ReadObjectID(XMLTAG_TARGETOBJECTID);
    // The group tags carry no value; they are consumed here so that the next read finds the field
    // behind them. Leaving one out would put the reader out of step with what WriteToStream
    // produces.
    rkReader.DeleteCommentTag(XMLTAG_POSITION);
    m_bPosActive = rkReader.ReadBool(XMLTAG_ACTIVE);
    m_fTargetX = rkReader.ReadFloat(XMLTAG_TARGETX);
    m_fTargetY = rkReader.ReadFloat(XMLTAG_TARGETY);
    rkReader.DeleteCommentTag(XMLTAG_POSITION_END);
    rkReader.DeleteCommentTag(XMLTAG_SIZE);
    m_bSizeActive = rkReader.ReadBool(XMLTAG_ACTIVE);
    // Width and height go through ReadSize rather than ReadFloat, which also takes the name of
    // this method and a phrase for the consequence. The position has no such restriction and is
    // read as plain floats.
    m_fTargetWidth = rkReader.ReadSize("CGUIObjectVisualsBehaviour::ReadFromStream:", XMLTAG_TARGETWIDTH,
                                       "the object it sizes is not drawn");
    m_fTargetHeight = rkReader.ReadSize("CGUIObjectVisualsBehaviour::ReadFromStream:", XMLTAG_TARGETHEIGHT,
                                        "the object it sizes is not drawn");
    rkReader.DeleteCommentTag(XMLTAG_SIZE_END);
    rkReader.DeleteCommentTag(XMLTAG_ALPHA);
    m_bAlphaActive = rkReader.ReadBool(XMLTAG_ACTIVE);
    // Alpha is a single unsigned byte, so its range is 0 to 255.
    m_ucTargetAlpha = rkReader.ReadUByte(XMLTAG_TARGETALPHA);
    rkReader.DeleteCommentTag(XMLTAG_ALPHA_END);
}

void CGUIObjectVisualsBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The values of inactive groups are written too. This keeps the layout fixed and lets a group
    // that is switched off keep its target values through saving and loading.
    rkWriter.WriteObjectID(m_eTargetObjectID, XMLTAG_TARGETOBJECTID);
    rkWriter.WriteCommentTag(XMLTAG_POSITION);
    rkWriter.WriteBool(m_bPosActive, XMLTAG_ACTIVE);
    rkWriter.WriteFloat(m_fTargetX, XMLTAG_TARGETX);
    rkWriter.WriteFloat(m_fTargetY, XMLTAG_TARGETY);
    rkWriter.WriteCommentTag(XMLTAG_POSITION_END);
    rkWriter.WriteCommentTag(XMLTAG_SIZE);
    rkWriter.WriteBool(m_bSizeActive, XMLTAG_ACTIVE);
    rkWriter.WriteFloat(m_fTargetWidth, XMLTAG_TARGETWIDTH);
    rkWriter.WriteFloat(m_fTargetHeight, XMLTAG_TARGETHEIGHT);
    rkWriter.WriteCommentTag(XMLTAG_SIZE_END);
    rkWriter.WriteCommentTag(XMLTAG_ALPHA);
    rkWriter.WriteBool(m_bAlphaActive, XMLTAG_ACTIVE);
    rkWriter.WriteUByte(m_ucTargetAlpha, XMLTAG_TARGETALPHA);
    rkWriter.WriteCommentTag(XMLTAG_ALPHA_END);
    WriteStreamingFooter(bWriteClassID);
}

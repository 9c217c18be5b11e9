/*
 * Keeps a base point, a gap and a border for a composite object and hands them to
 * CGUILayoutHelper, which places the children. The three values come from a constructor or from
 * the stream, and ReadFromStream ends with a layout so that they take effect. Reading supports
 * several stream versions, while writing produces the newest form.
 */
#include "controls/containers/CGUIRepositionCompositeObject.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
// Reader and writer share these labels, so changing one alters the stream format in both
// directions.
const char* const cpcStreamName = "GUIRepositionCompositeObject";
const char* const cpcBasePoint = "BasePoint";
const char* const cpcGap = "GapBetweenChildren";
const char* const cpcBorder = "BorderSpace";
} // namespace

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject()
    : CGUICompositeObject(), m_eBasePoint(CGUILayoutHelper::REPOSITION_NONE), m_fGapBetweenChildren(0.0f),
      m_fBorderSpace(0.0f)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
    const float& fHeight, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
    const float& fGapBetweenChildren, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_eBasePoint(eBasePoint),
      m_fGapBetweenChildren(fGapBetweenChildren), m_fBorderSpace(0.0f)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const CGUIRect& kRect,
    const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const float& fGapBetweenChildren,
    const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eBasePoint(eBasePoint),
      m_fGapBetweenChildren(fGapBetweenChildren), m_fBorderSpace(0.0f)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUIRepositionCompositeObject::~CGUIRepositionCompositeObject() {}

void CGUIRepositionCompositeObject::RepositionChildren()
{
    // Works from the children and the three values as they are now, so it has to be called again
    // after the children change.
    CGUILayoutHelper::RepositionChildren(this, m_fBorderSpace, m_fGapBetweenChildren, m_eBasePoint, true,
                                         true);
}

void CGUIRepositionCompositeObject::ReadOwnAttributes()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The order base point, gap, border must match the order in which WriteToStream writes them.
    m_eBasePoint = rkReader.ReadChoice(cpcBasePoint, CGUILayoutHelper::REPOSITION_TOP,
                                       CGUILayoutHelper::REPOSITION_NONE);
    m_fGapBetweenChildren = rkReader.ReadFloat(cpcGap);
    m_fBorderSpace = rkReader.ReadSize("CGUIRepositionCompositeObject::ReadOwnAttributes:", cpcBorder,
                                       "its children are placed past its edges");
}

void CGUIRepositionCompositeObject::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 2 on, the base class's data comes first and the own attributes follow; older
    // streams have them the other way round. Only version 3 and later put comment tags around the
    // own attributes, so a version 2 stream must be read without expecting any.
    if (uiVersion >= 2)
    {
        CGUICompositeObject::ReadFromStream();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag(cpcStreamName);
        }
        ReadOwnAttributes();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag(Zt_String("/") + cpcStreamName);
        }
    }
    else
    {
        ReadOwnAttributes();
        CGUICompositeObject::ReadFromStream();
    }
    // Runs last because it needs both the children and the attributes, whichever of them the
    // version stored first.
    RepositionChildren();
}

void CGUIRepositionCompositeObject::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The header has already dealt with the class ID, so the base part is written without one.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteInt(static_cast<int>(m_eBasePoint), cpcBasePoint);
    rkWriter.WriteFloat(m_fGapBetweenChildren, cpcGap);
    rkWriter.WriteFloat(m_fBorderSpace, cpcBorder);
    rkWriter.WriteCommentTag(Zt_String("/") + cpcStreamName);
    WriteStreamingFooter(bWriteClassID);
}

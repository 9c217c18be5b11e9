/*
 * Reads and writes four unsigned border values through the stream reader and writer of the
 * component manager. Both directions use the same tags in the same order, top, bottom, left,
 * right, between an opening and a closing comment tag, so a change to one method needs the same
 * change in the other.
 */
#include "resources/CGUINinePatch.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const char* const XMLTAG_NINEPATCHBORDERS = "NinePatchBorders";
// The slash is part of the name, as the closing tag goes through the same call as the opening one.
const char* const XMLTAG_NINEPATCHBORDERS_END = "/NinePatchBorders";
const char* const XMLTAG_TOP = "Top";
const char* const XMLTAG_BOTTOM = "Bottom";
const char* const XMLTAG_LEFT = "Left";
const char* const XMLTAG_RIGHT = "Right";
} // namespace

void CGUINinePatch::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIComponentManager::GetInstance().GetStreamReader();
    rkReader.DeleteCommentTag(XMLTAG_NINEPATCHBORDERS);
    m_uiTop = rkReader.ReadUInt(XMLTAG_TOP);
    m_uiBottom = rkReader.ReadUInt(XMLTAG_BOTTOM);
    m_uiLeft = rkReader.ReadUInt(XMLTAG_LEFT);
    m_uiRight = rkReader.ReadUInt(XMLTAG_RIGHT);
    rkReader.DeleteCommentTag(XMLTAG_NINEPATCHBORDERS_END);
}

void CGUINinePatch::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIComponentManager::GetInstance().GetStreamWriter();
    rkWriter.WriteCommentTag(XMLTAG_NINEPATCHBORDERS);
    rkWriter.WriteUInt(m_uiTop, XMLTAG_TOP);
    rkWriter.WriteUInt(m_uiBottom, XMLTAG_BOTTOM);
    rkWriter.WriteUInt(m_uiLeft, XMLTAG_LEFT);
    rkWriter.WriteUInt(m_uiRight, XMLTAG_RIGHT);
    rkWriter.WriteCommentTag(XMLTAG_NINEPATCHBORDERS_END);
}

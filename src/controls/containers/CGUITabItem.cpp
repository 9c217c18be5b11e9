/*
 * Implements a page whose headline is either a literal string or an entry of the localisation
 * table, and streams it in two layouts. The text ID decides which one counts: ceLiteral selects
 * the stored string, while another ID is looked up anew on each GetText call, so the result
 * follows the table. Constructors and SetText set string and ID together to keep the pair
 * consistent. After reading, a page inside a client area has that area refresh itself.
 */
#include "controls/containers/CGUITabItem.h"

#include "controls/containers/CGUITabClientArea.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUILocalisationHandler.h"

namespace
{
// Marks a literal headline. It must differ from 0, which is an ordinary text ID and the one the
// reader falls back to.
const TextResource_t ceLiteral = TextResource_t(-1);
const char* const cpcStreamName = "GUITabItem";
} // namespace

CGUITabItem::CGUITabItem() : CGUICompositeObject(), m_kText("Headline"), m_eTextID(ceLiteral)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUITabItem::CGUITabItem(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                         const Zt_String& kText, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, eID), m_kText(kText), m_eTextID(ceLiteral)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUITabItem::CGUITabItem(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                         const TextResource_t& eTextID, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, eID), m_kText(), m_eTextID(eTextID)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const Zt_String& kText, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_kText(kText), m_eTextID(ceLiteral)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const TextResource_t& eTextID, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_kText(), m_eTextID(eTextID)
{
    SetStreamName(Zt_String(cpcStreamName));
}

CGUITabItem::~CGUITabItem() {}

void CGUITabItem::SetText(const Zt_String& kText)
{
    m_kText = kText;
    // Without this an ID set earlier would still win in GetText and hide the new string.
    m_eTextID = ceLiteral;
}

void CGUITabItem::SetText(const TextResource_t& eTextID)
{
    m_kText = Zt_String();
    m_eTextID = eTextID;
}

Zt_String CGUITabItem::GetText() const
{
    if (m_eTextID == ceLiteral)
    {
        return m_kText;
    }
    return CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
}

void CGUITabItem::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcStreamName);
    // Version 2 writes the ID first and the string only for a literal. With ID 12 no "Text"
    // element follows, so reading one regardless would run into the next data.
    if (uiVersion >= 2)
    {
        const TextResource_t eID = rkReader.ReadTextID("TextID");
        if (eID == ceLiteral)
        {
            SetText(rkReader.ReadString("Text"));
        }
        else
        {
            const CGUILocalisationHandler& rkTexts =
                CGUIComponentManager::GetInstance().GetLocalisationHandler();
            if (!rkTexts.HasText(eID))
            {
                rkTexts.ReportInvalidTextID(
                    rkReader.Located(rkTexts.InvalidTextIDMessage("CGUITabItem::ReadFromStream", eID)));
            }
            // An ID inside the table keeps its place: another language may give it a text.
            SetText(rkTexts.IsValidID(eID) ? eID : TextResource_t(0));
        }
    }
    else
    {
        // Older layouts hold the string before the ID, and both are present.
        m_kText = rkReader.ReadString("Text");
        m_eTextID = rkReader.ReadTextID("TextID");
        // Old files carry both; a literal with ID 0 means the literal.
        if (!m_kText.IsEmpty() && m_eTextID == TextResource_t(0))
        {
            // "Start" with ID 0 becomes a literal, "Start" with ID 7 stays localised as text 7,
            // and an empty string with ID 0 stays localised as text 0.
            m_eTextID = ceLiteral;
        }
    }
    rkReader.DeleteCommentTag("/GUITabItem");
    // The cast yields null for a page without a parent or in another kind of composite, and there
    // is then nothing to refresh.
    CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetParent());
    if (pkArea != nullptr)
    {
        pkArea->Refresh();
    }
}

void CGUITabItem::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteTextID(m_eTextID, "TextID");
    // A string kept beside a real ID from an old file is dropped here, since GetText does not use
    // it.
    if (m_eTextID == ceLiteral)
    {
        rkWriter.WriteString(m_kText, "Text");
    }
    rkWriter.WriteCommentTag("/GUITabItem");
    WriteStreamingFooter(bWriteClassID);
}

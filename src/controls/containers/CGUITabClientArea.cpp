/*
 * Holds the pages of a tab container and keeps the row of tab buttons in step with them. Each page
 * added or removed goes through the composite base first and then through Refresh, which makes the
 * container rebuild its buttons. The link to the container may be null, and Refresh then does
 * nothing.
 */
#include "controls/containers/CGUITabClientArea.h"

#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "core/CGUIStreamReader.h"
#include "zt/Zt_ScopedFlag.h"

CGUITabClientArea::CGUITabClientArea() : CGUICompositeObject(), m_pkContainer(nullptr), m_bReading(false)
{
    SetStreamName(Zt_String("GUITabClientArea"));
}

CGUITabClientArea::CGUITabClientArea(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID),
      m_pkContainer(dynamic_cast<CGUITabContainer*>(pkParent)), m_bReading(false)
{
    SetStreamName(Zt_String("GUITabClientArea"));
}

CGUITabClientArea::~CGUITabClientArea()
{
    // The pages are deleted by the composite without asking the container.
    m_pkContainer = nullptr;
}

bool CGUITabClientArea::AddObject(CGUIObject* pkObject)
{
    CGUITabItem* pkItem = dynamic_cast<CGUITabItem*>(pkObject);
    if (pkItem == nullptr)
    {
        if (m_bReading)
        {
            // Outside reading, the object is left alone and still belongs to the caller that
            // catches the exception.
            delete pkObject;
        }
        throw CGUIIllegalChildException();
    }
    return AddObject(pkItem);
}

bool CGUITabClientArea::AddObject(CGUITabItem* pkItem)
{
    const bool bResult = CGUICompositeObject::AddObject(pkItem);
    Refresh();
    return bResult;
}

void CGUITabClientArea::RemoveObject(CGUIObject* pkObject)
{
    // The page has to be unlinked before Refresh, because the container counts the remaining
    // children to decide how many buttons to keep.
    CGUICompositeObject::RemoveObject(pkObject);
    Refresh();
}

void CGUITabClientArea::Refresh()
{
    if (m_pkContainer != nullptr)
    {
        m_pkContainer->RefreshButtons();
    }
}

void CGUITabClientArea::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUITabClientArea::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // The scoped flag covers the whole read of the children, so AddObject knows that a refused one
    // has no other holder.
    Zt_ScopedFlag kReading(m_bReading);
    CGUICompositeObject::ReadFromStream();
}

bool CGUITabClientArea::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // The current page alone shows.
    return rkChild.GetParent() == this;
}

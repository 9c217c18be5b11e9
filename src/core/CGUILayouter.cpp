#include "core/CGUILayouter.h"

#include "core/CGUIObject.h"

const char* const CGUILayouter::XMLTAG_LAYOUTERCLASSID = "LayouterClassID";

CGUILayouter::CGUILayouter(CGUIObject* pkObject) : m_pkAssociatedObject(nullptr)
{
    SetAssociatedObject(pkObject);
}

CGUILayouter::~CGUILayouter()
{
    CGUIObject* pkObject = m_pkAssociatedObject;
    m_pkAssociatedObject = nullptr;
    if (pkObject != nullptr && pkObject->GetLayouter() == this)
    {
        pkObject->SetLayouter(nullptr);
    }
}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkAssociatedObject)
    {
        return;
    }
    if (pkObject == nullptr)
    {
        // The object deletes a layouter it drops while still bound to it.
        m_pkAssociatedObject->SetLayouter(nullptr);
        return;
    }
    if (pkObject->GetLayouter() != this)
    {
        pkObject->SetLayouter(this);
        if (m_pkAssociatedObject == pkObject)
        {
            // The object's SetLayouter came back here and completed the binding.
            return;
        }
    }
    m_pkAssociatedObject = pkObject;
    InitLayouter(ALL);
}

/*
 * Turns a click on a tab button into a page change, either through the owning tab container or,
 * where there is none, by switching the visibility of the attached composite's children directly.
 */
#include "controls/containers/CGUITabItemBehaviour.h"

#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabContainer.h"
#include "core/CGUICompositeObject.h"

CGUITabItemBehaviour::CGUITabItemBehaviour() : CGUIBehaviourDecorator(), m_pkContainer(nullptr), m_uiIndex(0)
{
    SetStreamName(Zt_String("GUITabItemBehaviour"));
}

// The container stays null until SetContainer is called; a click before that changes no page.
CGUITabItemBehaviour::CGUITabItemBehaviour(const unsigned int& uiIndex)
    : CGUIBehaviourDecorator(), m_pkContainer(nullptr), m_uiIndex(uiIndex)
{
    SetStreamName(Zt_String("GUITabItemBehaviour"));
}

CGUITabItemBehaviour::~CGUITabItemBehaviour() {}

bool CGUITabItemBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(m_pkContainer);
    if (pkArea != nullptr && pkArea->GetContainer() != nullptr)
    {
        // The tab becomes the container's own, so that a later update keeps it.
        pkArea->GetContainer()->SetCurrentTabIndex(m_uiIndex);
    }
    else if (m_pkContainer != nullptr)
    {
        const unsigned int uiCount = m_pkContainer->GetNumberOfChildren();
        // With three children and index 1, children 0 and 2 are hidden. An index past the last
        // child hides them all.
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            m_pkContainer->GetChild(i)->SetInvisible(i != m_uiIndex);
        }
    }
    // The button still selects itself.
    return false;
}

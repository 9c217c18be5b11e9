/*
 * Passes a click on the button to the composite that is its direct parent, by calling Expand
 * there. Without an associated object, or with a parent of another class, nothing toggles and
 * DoClick still returns true.
 */
#include "controls/containers/CGUIExpandingCompositeBehaviour.h"

#include "controls/containers/CGUIExpandingComposite.h"
#include "core/CGUIObject.h"

CGUIExpandingCompositeBehaviour::CGUIExpandingCompositeBehaviour() : CGUIBehaviourDecorator() {}

CGUIExpandingCompositeBehaviour::~CGUIExpandingCompositeBehaviour() {}

bool CGUIExpandingCompositeBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    CGUIObject* pkObject = GetAssociatedObject();
    CGUIExpandingComposite* pkComposite =
        pkObject != nullptr ? dynamic_cast<CGUIExpandingComposite*>(pkObject->GetParent()) : nullptr;
    if (pkComposite != nullptr)
    {
        pkComposite->Expand();
    }
    return true;
}

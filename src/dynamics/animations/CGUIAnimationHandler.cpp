#include "dynamics/animations/CGUIAnimationHandler.h"

#include "core/CGUIComponentManager.h"

CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DELETION_POLICY_DELETE) {}

CGUIAnimationHandler::~CGUIAnimationHandler() {}

TAMSEL_REGISTRY_SERVICE(CGUIAnimationHandler, AnimationHandler)

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* /*pkObject*/)
{
    // The handler registers no animation yet, so no animation can act on the
    // object; stopping or removing them by the policy comes with the animations.
}

#include "dynamics/animations/CGUIAnimationHandler.h"

#include "core/CGUIComponentManager.h"

CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DELETION_POLICY_DELETE) {}

CGUIAnimationHandler::~CGUIAnimationHandler() {}

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasAnimationHandler())
    {
        rkRegistry.SetAnimationHandler(new CGUIAnimationHandler());
    }
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* /*pkObject*/)
{
    // The handler registers no animation yet, so no animation can act on the
    // object; stopping or removing them by the policy comes with the animations.
}

#include "dynamics/animations/CGUIAnimationHandler.h"

#include "core/CGUIComponentManager.h"

CGUIAnimationHandler::CGUIAnimationHandler() {}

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

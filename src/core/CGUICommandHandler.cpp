#include "core/CGUICommandHandler.h"

#include "core/CGUIComponentManager.h"

CGUICommandHandler::CGUICommandHandler() {}

CGUICommandHandler::~CGUICommandHandler() {}

void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasCommandHandler())
    {
        rkRegistry.SetCommandHandler(new CGUICommandHandler());
    }
}

void CGUICommandHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteCommandHandler();
}

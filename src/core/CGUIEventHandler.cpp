#include "core/CGUIEventHandler.h"

#include "core/CGUIComponentManager.h"

CGUIEventHandler::CGUIEventHandler() {}

CGUIEventHandler::~CGUIEventHandler() {}

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasEventHandler())
    {
        rkRegistry.SetEventHandler(new CGUIEventHandler());
    }
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

#include "resources/CGUIResourceFileHandler.h"

#include "core/CGUIComponentManager.h"

CGUIResourceFileHandler::CGUIResourceFileHandler() {}

CGUIResourceFileHandler::~CGUIResourceFileHandler() {}

void CGUIResourceFileHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceFileHandler())
    {
        rkRegistry.SetResourceFileHandler(new CGUIResourceFileHandler());
    }
}

void CGUIResourceFileHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
}

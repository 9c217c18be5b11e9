#include "core/CGUIConnectionHandler.h"

#include "core/CGUIComponentManager.h"

CGUIConnectionHandler::CGUIConnectionHandler() {}

CGUIConnectionHandler::~CGUIConnectionHandler() {}

void CGUIConnectionHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasConnectionHandler())
    {
        rkRegistry.SetConnectionHandler(new CGUIConnectionHandler());
    }
}

void CGUIConnectionHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteConnectionHandler();
}

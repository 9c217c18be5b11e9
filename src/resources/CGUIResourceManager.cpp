#include "resources/CGUIResourceManager.h"

#include "core/CGUIComponentManager.h"
#include "resources/CGUIGeneralResourceManager.h"

CGUIResourceManager::CGUIResourceManager() {}

CGUIResourceManager::~CGUIResourceManager()
{
    DeInit();
}

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceManager())
    {
        rkRegistry.SetResourceManager(new CGUIResourceManager());
    }
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

void CGUIResourceManager::DeInit()
{
    CGUIGeneralResourceManager::DeleteInstance();
}

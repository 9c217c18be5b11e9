#include "resources/CGUIGeneralResourceManager.h"

#include "core/CGUIComponentManager.h"

CGUIGeneralResourceManager::CGUIGeneralResourceManager() {}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager() {}

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasGeneralResourceManager())
    {
        rkRegistry.SetGeneralResourceManager(new CGUIGeneralResourceManager());
    }
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

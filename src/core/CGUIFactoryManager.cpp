#include "core/CGUIFactoryManager.h"

#include "core/CGUIComponentManager.h"

CGUIFactoryManager::CGUIFactoryManager() {}

CGUIFactoryManager::~CGUIFactoryManager() {}

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasFactoryManager())
    {
        rkRegistry.SetFactoryManager(new CGUIFactoryManager());
    }
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

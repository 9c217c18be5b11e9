#include "resources/CGUIImageLoader.h"

#include "core/CGUIComponentManager.h"

CGUIImageLoader::CGUIImageLoader()
{
    CGUIComponentManager::GetInstance().SetImageLoader(this);
}

CGUIImageLoader::~CGUIImageLoader() {}

void CGUIImageLoader::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasImageLoader())
    {
        rkRegistry.SetImageLoader(new CGUIImageLoader());
    }
}

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

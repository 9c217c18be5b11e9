#include "core/CGUIProfiler.h"

#include "core/CGUIComponentManager.h"

CGUIProfiler::CGUIProfiler()
{
    CGUIComponentManager::GetInstance().SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager::GetInstance().SetProfiler(nullptr);
}

void CGUIProfiler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasProfiler())
    {
        rkRegistry.SetProfiler(new CGUIProfiler());
    }
}

void CGUIProfiler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProfiler();
}

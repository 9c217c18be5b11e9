#include "core/CGUITimer.h"

#include "core/CGUIComponentManager.h"

CGUITimer::CGUITimer()
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager::GetInstance().SetTimer(nullptr);
}

void CGUITimer::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasTimer())
    {
        rkRegistry.SetTimer(new CGUITimer());
    }
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

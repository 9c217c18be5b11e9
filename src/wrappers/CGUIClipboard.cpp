#include "wrappers/CGUIClipboard.h"

#include "core/CGUIComponentManager.h"

CGUIClipboard::CGUIClipboard() {}

CGUIClipboard::~CGUIClipboard() {}

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasClipboard())
    {
        rkRegistry.SetClipboard(new CGUIClipboard());
    }
}

void CGUIClipboard::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteClipboard();
}

#include "wrappers/CGUIClipboard.h"

#include "core/CGUIComponentManager.h"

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

void CGUIClipboard::ClearClipboard()
{
    PutString(Zt_String());
}

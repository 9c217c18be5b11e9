#include "core/CGUIInputMedia.h"

#include "core/CGUIComponentManager.h"

void CGUIInputMedia::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

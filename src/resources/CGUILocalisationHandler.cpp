#include "resources/CGUILocalisationHandler.h"

#include "core/CGUIComponentManager.h"

CGUILocalisationHandler::CGUILocalisationHandler()
{
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
}

CGUILocalisationHandler::~CGUILocalisationHandler() {}

void CGUILocalisationHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasLocalisationHandler())
    {
        rkRegistry.SetLocalisationHandler(new CGUILocalisationHandler());
    }
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

#pragma once

#include "resources/CGUIResourceManager.h"

// Loads queued images ahead of their first request on a worker thread. The resource
// manager owns it and deletes it in DeInit; the prefetch operations create it.
class CGUIResourceManager::CGUIBackgroundImageLoader
{
public:
    CGUIBackgroundImageLoader() {}
    ~CGUIBackgroundImageLoader() {}

private:
    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&) = delete;
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&) = delete;
};

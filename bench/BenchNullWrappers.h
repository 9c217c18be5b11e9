#pragma once

#include "../tests/support/NullWrappers.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"

// Removes, at the end of a benchmark, the wrappers it set and the managers its objects made.
class WrappersScope
{
public:
    WrappersScope() = default;
    WrappersScope(const WrappersScope&) = delete;
    WrappersScope& operator=(const WrappersScope&) = delete;
    ~WrappersScope()
    {
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGfxWrap::DeleteInstance();
    }
};

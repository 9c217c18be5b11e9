#pragma once

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "zt/Zt_String.h"

// Short names for the registry's services, for the source files that reach them
// on every call. Kept in a namespace so that a file takes only what it uses.
namespace GUIServices
{
inline CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

inline CGfxWrap& Gfx()
{
    return Registry().GetGfxWrap();
}

inline CGUIResourceManager& Resources()
{
    return Registry().GetResourceManager();
}

inline CGUITimer& Timer()
{
    return Registry().GetTimer();
}

inline CGUIFileSysWrap& FileSystem()
{
    return Registry().GetFileSystem();
}

inline CGUITrace& Trace()
{
    return Registry().GetTrace();
}

// One "ERROR: " line; the message carries its own line break. An error line is never indented:
// a message beginning with a blank shows one after the tag, not two.
inline void LogError(const Zt_String& kMessage)
{
    Trace().LogSingleBlank(Zt_String("ERROR: "), kMessage);
}
} // namespace GUIServices

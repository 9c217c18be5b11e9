// The image cache settings file: XML blocks of cache size and policies per resolution.

#include <cstdint>

#include "FuzzSupport.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIImageCacheReplacementPolicy.h"
#include "zt/CGUIException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::InstallNullWrappers();
    fuzzsupport::MemoryResource kFile("cache.xml", pucData, uiSize);
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    try
    {
        CGUIImageCache::ms_pInstance->ReadCacheSettingsFromFile(Zt_String("cache.xml"));
    }
    catch (const CGUIException&)
    {
    }
    CGUIImageCache::DeleteInstance();
    return 0;
}

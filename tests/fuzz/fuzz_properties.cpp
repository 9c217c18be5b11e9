// The global properties file in both stream formats; the first byte picks the format.

#include <cstdint>

#include "FuzzSupport.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"

namespace
{
template <class Reader_t> void ReadProperties()
{
    Reader_t kReader;
    CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
    rkRegistry.GetResourceManager().SetPredictResourceFileExtension(false);
    rkRegistry.GetResourceManager().SetAddResourceFilePrefix(false);
    try
    {
        rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(Zt_String("properties"));
    }
    catch (...)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
    {
        return 0;
    }
    fuzzsupport::InstallNullWrappers();
    fuzzsupport::MemoryResource kFile("properties", pucData + 1, uiSize - 1);
    if (pucData[0] % 2 == 1)
    {
        ReadProperties<CGUIStreamReaderBinary>();
    }
    else
    {
        ReadProperties<CGUIStreamReaderXML>();
    }
    return 0;
}

// The runtime configuration file: display, layers, resource names and profiling in XML.

#include <cstdint>

#include "FuzzSupport.h"
#include "runtime/Configurator.h"
#include "zt/CGUIException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::InstallNullWrappers();
    fuzzsupport::MemoryResource kFile("config.xml", pucData, uiSize);
    NTamsel::Configurator kConfig;
    try
    {
        kConfig.LoadConfiguration(Zt_String("config.xml"));
    }
    catch (const CGUIException&)
    {
    }
    return 0;
}

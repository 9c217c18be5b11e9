// The resource list files (images, fonts, sounds, general resources, colours) in both
// stream formats. The first byte picks the list and the format.

#include <cstdint>

#include "FuzzSupport.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "resources/CGUIResourceManager.h"

namespace
{
template <class Reader_t> void ReadList(unsigned int uiKind)
{
    Reader_t kReader;
    CGUIResourceManager& rkManager = fuzzsupport::Registry().GetResourceManager();
    rkManager.SetPredictResourceFileExtension(false);
    rkManager.SetAddResourceFilePrefix(false);
    const Zt_String kName("list");
    try
    {
        switch (uiKind)
        {
        case 0:
            rkManager.RegisterImageResourcesFromFile(kName);
            break;
        case 1:
            rkManager.RegisterFontResourcesFromFile(kName);
            break;
        case 2:
            rkManager.RegisterSoundResourcesFromFile(kName);
            break;
        case 3:
            rkManager.RegisterGeneralResourcesFromFile(kName);
            break;
        default:
            rkManager.RegisterColorResourcesFromFile(kName);
            break;
        }
    }
    catch (...)
    {
        // A table that cannot be sized is thrown on to the caller.
    }
    fuzzsupport::Registry().DeleteResourceManager();
    fuzzsupport::Registry().DeleteGeneralResourceManager();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
    {
        return 0;
    }
    fuzzsupport::InstallNullWrappers();
    const unsigned int uiKind = pucData[0] % 5;
    const bool bBinary = (pucData[0] / 5) % 2 == 1;
    fuzzsupport::MemoryResource kFile("list", pucData + 1, uiSize - 1);
    if (bBinary)
    {
        ReadList<CGUIStreamReaderBinary>(uiKind);
    }
    else
    {
        ReadList<CGUIStreamReaderXML>(uiKind);
    }
    return 0;
}

// The global properties file in both stream formats; the first byte picks the format.

#include <cstdint>

#include "FuzzSupport.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"

// Hands the shared helper a callback that loads the input into the registry's global properties,
// swallowing whatever the read throws.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::ReadInEitherFormat(
        "properties", pucData, uiSize,
        []
        {
            CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
            // Both switches go off before the read, so that the name asked for matches the one
            // given to the helper.
            rkRegistry.GetResourceManager().SetPredictResourceFileExtension(false);
            rkRegistry.GetResourceManager().SetAddResourceFilePrefix(false);
            try
            {
                rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(Zt_String("properties"));
            }
            catch (...)
            {
            }
        });
    return 0;
}

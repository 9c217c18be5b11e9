// The data-pool file in both stream formats; the first byte picks the format.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIResourceManager.h"

namespace
{
void ReadDataPool()
{
    fuzzsupport::Registry().GetResourceManager().SetPredictResourceFileExtension(false);
    try
    {
        CGUIDataPool::ReadDataPoolFromFile(Zt_String("datapool"));
        // Whatever was read must stand being walked and changed.
        const unsigned int uiCount = CGUIDataPool::GetNOFDataPoolResources();
        for (unsigned int i = 0; i < uiCount && i < 64; ++i)
        {
            unsigned int uiColumns = 0;
            unsigned int uiRows = 0;
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(i);
            CGUIDataPool::GetQuantity(eID, uiColumns, uiRows);
            CGUIValue kValue;
            CGUIDataPool::Get(eID, kValue, 0, 0);
            CGUIDataPool::Set(eID, kValue, 0, 0);
        }
        CGUIDataPool::ProcessNotifications();
    }
    catch (...)
    {
    }
    CGUIDataPool::Clear();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    // The pool's locks, as the root object makes them; its entries go at exit, as the root's
    // destructor lets them go.
    static const bool bPoolReady = (CGUIDataPool::Init(), std::atexit([] { CGUIDataPool::DeInit(); }), true);
    (void)bPoolReady;
    fuzzsupport::ReadInEitherFormat("datapool", pucData, uiSize, ReadDataPool);
    return 0;
}

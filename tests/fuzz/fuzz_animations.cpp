// The animations file in both stream formats; the first byte picks the format.

#include <cstdint>

#include "FuzzSupport.h"
#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "dynamics/TestAnimation.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "resources/CGUIResourceManager.h"

namespace
{
// Reader_t is used only to construct kReader, so the stream format depends entirely on that
// object, which stays alive until the function returns.
template <class Reader_t> void ReadAnimations()
{
    Reader_t kReader;
    CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
    rkRegistry.GetResourceManager().SetPredictResourceFileExtension(false);
    rkRegistry.GetResourceManager().SetAddResourceFilePrefix(false);
    // The built-in animations, then the application one that the seeds hold.
    rkRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    rkRegistry.GetFactoryManager().AddUserFactory(new animtest::CTestAnimationFactory(), true);
    try
    {
        // The name must match the one given to kFile. Exceptions from malformed input are
        // swallowed so that both deletions below still run before the next input.
        rkRegistry.GetAnimationHandler().ReadAnimationsFromFile(Zt_String("animations"));
    }
    catch (...)
    {
    }
    rkRegistry.DeleteAnimationHandler();
    rkRegistry.DeleteFactoryManager();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
    {
        return 0;
    }
    fuzzsupport::InstallNullWrappers();
    // The empty-input check above keeps uiSize - 1 from wrapping; a one-byte input gives a
    // zero-length file.
    fuzzsupport::MemoryResource kFile("animations", pucData + 1, uiSize - 1);
    // For example, 3 is odd and selects binary, while 60 selects XML.
    if (pucData[0] % 2 == 1)
    {
        ReadAnimations<CGUIStreamReaderBinary>();
    }
    else
    {
        ReadAnimations<CGUIStreamReaderXML>();
    }
    return 0;
}

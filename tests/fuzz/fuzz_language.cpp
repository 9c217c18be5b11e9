// Language files: one text per line, read into the text table by name.

#include <cstdint>

#include "FuzzSupport.h"
#include "resources/CGUILocalisationTable.h"
#include "zt/CGUIException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::InstallNullWrappers();
    fuzzsupport::MemoryResource kFile("fuzz.lng", pucData, uiSize);
    CGUILocalisationTable kTable;
    try
    {
        kTable.LoadLocalisationFile(Zt_String("fuzz.lng"));
    }
    catch (const CGUIException&)
    {
        return 0;
    }
    // Every slot the table claims can be asked for.
    const unsigned int uiCount = kTable.GetNOFLocalisationTexts();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const Zt_String* pkText = kTable.GetText(static_cast<TextResource_t>(i));
        if (pkText != nullptr)
        {
            pkText->GetLength();
        }
    }
    return 0;
}

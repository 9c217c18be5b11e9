// Dialog files in the XML stream format.

#include "DialogFuzz.h"
#include "core/CGUIStreamReaderXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::LoadDialog<CGUIStreamReaderXML>(pucData, uiSize);
    return 0;
}

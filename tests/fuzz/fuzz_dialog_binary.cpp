// Dialog files in the binary stream format.

#include "DialogFuzz.h"
#include "core/CGUIStreamReaderBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::LoadDialog<CGUIStreamReaderBinary>(pucData, uiSize);
    return 0;
}

#include "core/CaughtException.h"

#include "zt/CGUIException.h"
#include "zt/StringOperations.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>

namespace NCaught
{
Zt_String ClassName(const std::type_info& kType)
{
    const char* pcRaw = kType.name();
    if (*pcRaw == '*')
    {
        ++pcRaw;
    }
    int iStatus = 0;
    char* pcDemangled = abi::__cxa_demangle(pcRaw, nullptr, nullptr, &iStatus);
    Zt_String kName(iStatus == 0 && pcDemangled != nullptr ? pcDemangled : pcRaw);
    std::free(pcDemangled);
    return kName;
}

Zt_String Text()
{
    Zt_String kText;
    try
    {
        throw;
    }
    catch (const std::exception& rkException)
    {
        kText = Zt_String(rkException.what());
    }
    catch (const CGUIException& rkException)
    {
        kText = rkException.Report();
    }
    catch (...)
    {
        return Zt_String("an exception of unknown type");
    }
    // Reports end in a line break, some in a colon or a blank: the line has its own end.
    unsigned int uiEnd = kText.GetLength();
    while (uiEnd != 0)
    {
        const unsigned int uiLast = kText.GetCharacterUTF32At(uiEnd - 1);
        if (uiLast != '\n' && uiLast != '\r' && uiLast != ' ' && uiLast != ':')
        {
            break;
        }
        --uiEnd;
    }
    return Zt_String("'") + StringOperations::Quoted(kText.SubString(0, uiEnd)) + "'";
}
} // namespace NCaught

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

namespace
{
// Inside a catch block: the caught exception's own text, on one line and bounded; false for an
// exception that has none.
bool OwnText(Zt_String& rkText)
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
        return false;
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
    rkText = StringOperations::Quoted(kText.SubString(0, uiEnd));
    return true;
}

const char* const cpcUnknown = "an exception of unknown type";
} // namespace

Zt_String Text()
{
    Zt_String kText;
    return OwnText(kText) ? Zt_String("'") + kText + "'" : Zt_String(cpcUnknown);
}

bool IsLogged()
{
    try
    {
        throw;
    }
    catch (const CGUIException& rkException)
    {
        return typeid(rkException) == typeid(CGUIException);
    }
    catch (...)
    {
        return false;
    }
}

Zt_String Plain()
{
    Zt_String kText;
    return OwnText(kText) ? kText : Zt_String(cpcUnknown);
}
} // namespace NCaught

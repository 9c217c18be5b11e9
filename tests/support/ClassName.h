#pragma once

#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>

// The name of a class as the source writes it (the standard class tables name theirs so).
inline std::string ClassName(const std::type_info& rkType)
{
    int iStatus = 0;
    char* pcName = abi::__cxa_demangle(rkType.name(), nullptr, nullptr, &iStatus);
    const std::string kName = iStatus == 0 && pcName != nullptr ? pcName : rkType.name();
    std::free(pcName);
    return kName;
}

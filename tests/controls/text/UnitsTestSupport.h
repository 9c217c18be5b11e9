#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "zt/Zt_String.h"

namespace unitstest
{
// UTF-16 code units, the way the bidirectional and Arabic tests write their texts.
typedef std::vector<unsigned short> Units;

// Four hex digits a unit, so that a failure shows which units differ.
inline std::string Hex(const Units& kUnits)
{
    std::string kOut;
    char acBuffer[8];
    for (unsigned short usUnit : kUnits)
    {
        snprintf(acBuffer, sizeof(acBuffer), "%04X ", usUnit);
        kOut += acBuffer;
    }
    return kOut;
}

inline Zt_String Text(const Units& kUnits)
{
    return Zt_String(kUnits.data(), static_cast<unsigned int>(kUnits.size()));
}
} // namespace unitstest

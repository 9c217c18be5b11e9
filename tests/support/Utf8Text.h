#pragma once

#include <string>

#include "zt/Zt_String.h"

// The text as UTF-8, up to its first NUL, for comparing with literals.
inline std::string Utf8Text(const Zt_String& kText)
{
    unsigned char* pucText = kText.ToUTF8_Alloc();
    std::string kResult = pucText != nullptr ? reinterpret_cast<char*>(pucText) : "";
    delete[] pucText;
    return kResult;
}

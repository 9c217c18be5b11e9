#pragma once

#include "zt/Zt_String.h"

// The UTF-8 text of a path for the system calls, freed with the object.
class CGUIUTF8Path
{
public:
    explicit CGUIUTF8Path(const Zt_String& kPath) : m_pucText(kPath.ToUTF8_Alloc()) {}
    ~CGUIUTF8Path() { delete[] m_pucText; }
    CGUIUTF8Path(const CGUIUTF8Path&) = delete;
    CGUIUTF8Path& operator=(const CGUIUTF8Path&) = delete;

    // Never null: a text that could not be made is the empty path, which every call refuses.
    const char* Get() const { return m_pucText != nullptr ? reinterpret_cast<const char*>(m_pucText) : ""; }

private:
    unsigned char* m_pucText;
};

#include "wrappers/posix/CGUIFileSysWrapPOSIX.h"

CGUIFileSysWrapPOSIX::CGUIFileSysWrapPOSIX() {}

CGUIFileSysWrapPOSIX::~CGUIFileSysWrapPOSIX() {}

Zt_String CGUIFileSysWrapPOSIX::MakePlatformPath(const Zt_String& kPath) const
{
    const unsigned short usSlash = '/';
    const unsigned short usBackslash = '\\';
    unsigned int uiLength = kPath.GetLength();
    if (uiLength == 0)
    {
        return Zt_String();
    }
    const unsigned short* pusUnits = kPath.GetInternalUTF16();
    if (uiLength == 1 && (pusUnits[0] == usSlash || pusUnits[0] == usBackslash))
    {
        return ms_DirSepPOSIX;
    }
    if (pusUnits[uiLength - 1] == usSlash)
    {
        --uiLength;
    }

    bool bHasBackslash = false;
    for (unsigned int i = 0; i < kPath.GetLength(); ++i)
    {
        bHasBackslash = bHasBackslash || pusUnits[i] == usBackslash;
    }
    if (!bHasBackslash)
    {
        return kPath.SubString(0, uiLength);
    }

    // A backslash becomes "/" only when text follows it, so a trailing one is dropped.
    Zt_String kResult("");
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (pusUnits[i] != usBackslash)
        {
            kResult += pusUnits[i];
        }
        else if (i + 1 < uiLength)
        {
            kResult += usSlash;
        }
    }
    return kResult;
}

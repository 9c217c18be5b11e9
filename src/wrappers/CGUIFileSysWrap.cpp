#include "wrappers/CGUIFileSysWrap.h"

#include "wrappers/posix/CGUIFileSysWrapPOSIX.h"
#include "zt/Zt_PlatformFile.h"

const Zt_String CGUIFileSysWrap::ms_DirSepPOSIX("/");
const Zt_String CGUIFileSysWrap::ms_DirSepWin("\\");

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    static CGUIFileSysWrapPOSIX s_kInstance;
    return s_kInstance;
}

CGUIFileSysWrap::CGUIFileSysWrap() {}

CGUIFileSysWrap::~CGUIFileSysWrap() {}

void CGUIFileSysWrap::DeInit()
{
    // The file system holds no state of its own yet beyond the instance itself.
}

Zt_PlatformFile* CGUIFileSysWrap::OpenPlatformFile(const Zt_String& kPath, unsigned int uiMode) const
{
    unsigned char* pucPath = kPath.ToUTF8_Alloc();
    Zt_PlatformFile* pkFile = nullptr;
    if (pucPath != nullptr)
    {
        pkFile = new Zt_PlatformFile(reinterpret_cast<const char*>(pucPath), uiMode);
        delete[] pucPath;
    }
    if (pkFile == nullptr)
    {
        // Callers rely on a file object; this one reports itself as not open.
        pkFile = new Zt_PlatformFile(nullptr, 0);
    }
    return pkFile;
}

#pragma once

#include "wrappers/CGUIFileSysWrap.h"

// The file system on POSIX systems: "/" separates directories, and paths written with
// backslashes are turned into that form.
class CGUIFileSysWrapPOSIX : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapPOSIX();
    ~CGUIFileSysWrapPOSIX() override;

    const Zt_String& GetDirSeparator() const override { return ms_DirSepPOSIX; }
    Zt_String MakePlatformPath(const Zt_String& kPath) const override;
};

#pragma once

#include "zt/Zt_String.h"

class Zt_PlatformFile;

// The framework's one door to the host file system. A process-wide singleton of the
// platform's implementation, destroyed at exit and deleted by nobody else.
class CGUIFileSysWrap
{
public:
    static CGUIFileSysWrap& GetInstance();

    virtual ~CGUIFileSysWrap();

    // Releases the file system's state; the root calls it when it shuts down.
    void DeInit();

    virtual const Zt_String& GetDirSeparator() const = 0;
    // The path with its directory separators in the platform's form.
    virtual Zt_String MakePlatformPath(const Zt_String& kPath) const = 0;
    // A new file opened on the path as given (mode bits 1 read, 2 write, 3 both);
    // never null. The caller owns it and asks it whether it opened.
    virtual Zt_PlatformFile* OpenPlatformFile(const Zt_String& kPath, unsigned int uiMode) const;

    static const Zt_String ms_DirSepPOSIX;
    static const Zt_String ms_DirSepWin;

protected:
    CGUIFileSysWrap();

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&) = delete;
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&) = delete;
};

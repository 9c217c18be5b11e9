#pragma once

#include "wrappers/CGUIFileSysWrap.h"

// The file system on POSIX systems: "/" separates directories, and paths written with
// backslashes are turned into that form.
class CGUIFileSysWrapPOSIX : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapPOSIX();
    ~CGUIFileSysWrapPOSIX() override;

    Zt_String GetExecutablePath() override;
    const Zt_TListDoubleLinked<CGUIDirInfo*>& GetDrives() override;
    Zt_String GetHomePath() const override;
    const Zt_String& GetRootPath() const override { return ckRootPathPOSIX; }
    const Zt_String& GetDirSeparator() const override { return ms_DirSepPOSIX; }
    bool SetCurrentPath(const Zt_String& kPath) override;
    CGUIDirectory* DirAlloc(const Zt_String& kPath, const Zt_String& kNameFilter) const override;
    CGUIDirectory* DirAlloc(const Zt_String& kPath, const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                            unsigned int uiAttributeFilter, CGUIDirectory::SortFlag_t eSortOrder,
                            bool bCaseInsensitive) const override;
    Zt_String MakePlatformPath(const Zt_String& kPath) const override;
    bool IsStrAbsolute(const Zt_String& kPath) const override;
    bool IsDrive(const Zt_String& kPath) const override;
    bool CpFile(Zt_String kSource, Zt_String kDestination, bool bOverwrite, bool bCopyAlways) override;
    bool CheckIfFileOrDirectoryExists(const Zt_String& kPath) const override;
    bool CheckIfFileExists(const Zt_String& kPath) const override;
    bool CheckIfDirectoryExists(const Zt_String& kPath) const override;
    long long GetFileDateTime(const Zt_String& kPath) const override;
    long long GetFileSize(const Zt_String& kPath) const override;
    bool RemoveFile(const Zt_String& kPath) const override;

    // Reads the process's working directory into the current path; it stays empty when
    // the directory cannot be read.
    void GetCurrentWorkingDir();

    static const Zt_String ckRootPathPOSIX;
};

#pragma once

#include "wrappers/CGUIDirectory.h"
#include "zt/Zt_TListDoubleLinked.h"
#include "zt/Zt_String.h"

class CGUIDirInfo;
class Zt_PlatformFile;

// The framework's one door to the host file system. A process-wide singleton of the
// platform's implementation, destroyed at exit and deleted by nobody else.
class CGUIFileSysWrap
{
    // They resolve relative paths against the current path.
    friend class CGUIDirInfo;
    friend class CGUIDirectory;
    friend class CGUIDirectoryPOSIX;

public:
    static CGUIFileSysWrap& GetInstance();

    virtual ~CGUIFileSysWrap();

    // The directory of the running program, ending in the separator. Throws a string when
    // it cannot be read.
    virtual Zt_String GetExecutablePath() = 0;
    // One entry for the root, made on the first call and kept until DeInit.
    virtual const Zt_TListDoubleLinked<CGUIDirInfo*>& GetDrives() = 0;
    virtual Zt_String GetHomePath() const = 0;
    virtual const Zt_String& GetRootPath() const = 0;
    virtual const Zt_String& GetDirSeparator() const = 0;
    virtual bool SetCurrentPath(const Zt_String& kPath) = 0;
    // New directory objects; the caller owns them.
    virtual CGUIDirectory* DirAlloc(const Zt_String& kPath, const Zt_String& kNameFilter) const = 0;
    virtual CGUIDirectory* DirAlloc(const Zt_String& kPath,
                                    const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                                    unsigned int uiAttributeFilter, CGUIDirectory::SortFlag_t eSortOrder,
                                    bool bCaseInsensitive) const = 0;
    // The path with its directory separators in the platform's form.
    virtual Zt_String MakePlatformPath(const Zt_String& kPath) const = 0;
    // Removes "." segments and lets ".." cancel the segment before it. False, with the
    // result untouched, when the separator is not one 7-bit character.
    virtual bool MakeNormalizedPlatformPath(const Zt_String& kPath, Zt_String& kResult) const;
    // The path that leads from the directory kBase to kTarget; false when they share no
    // directory below the root.
    virtual bool CreateRelativePath(const Zt_String& kBase, const Zt_String& kTarget,
                                    Zt_String& kResult) const;
    virtual Zt_String MakeDirectoryPath(const Zt_String& kPath) const;
    virtual bool IsStrAbsolute(const Zt_String& kPath) const = 0;
    virtual bool IsDrive(const Zt_String& kPath) const = 0;
    // With bOverwrite an existing target is replaced; with bCopyAlways a target of the
    // source's size and time is copied over all the same.
    virtual bool CpFile(Zt_String kSource, Zt_String kDestination, bool bOverwrite, bool bCopyAlways) = 0;
    // A new file opened on the path as given (mode bits 1 read, 2 write, 3 both);
    // never null. The caller owns it and asks it whether it opened.
    virtual Zt_PlatformFile* OpenPlatformFile(const Zt_String& kPath, unsigned int uiMode) const;
    virtual bool CheckIfFileOrDirectoryExists(const Zt_String& kPath) const = 0;
    virtual bool CheckIfFileExists(const Zt_String& kPath) const = 0;
    virtual bool CheckIfDirectoryExists(const Zt_String& kPath) const = 0;
    // Seconds since the epoch; -1 when unknown.
    virtual long long GetFileDateTime(const Zt_String& kPath) const;
    // Bytes; -1 when unknown.
    virtual long long GetFileSize(const Zt_String& kPath) const;
    virtual bool RemoveFile(const Zt_String& kPath) const = 0;

    // Splits at the first occurrence of kSeparator, or at the last occurrence of its first
    // character; without one, kLeft is the whole text and kRight empty.
    void SeparateString(const Zt_String& kText, Zt_String& kLeft, Zt_String& kRight,
                        const Zt_String& kSeparator, bool bAtFirst) const;
    bool MakeAbsolutePath(const Zt_String& kPath, Zt_String& kResult) const;
    // -1 when the separator is not one 7-bit character.
    int CountNumberOfSeparators(const unsigned char* pucText) const;
    Zt_String GetPath(const Zt_String& kPath) const;
    Zt_String GetFileName(const Zt_String& kPath) const;
    Zt_String GetFileBaseName(const Zt_String& kPath) const;
    Zt_String GetFileSuffix(const Zt_String& kPath) const;

    // Releases the file system's state; the root calls it when it shuts down.
    void DeInit();

    static const Zt_String ms_DirSepPOSIX;
    static const Zt_String ms_DirSepWin;

protected:
    CGUIFileSysWrap();

    // The separator as one byte, or 0 when it is not one 7-bit character.
    unsigned char GetSeparatorByte() const;

    Zt_String m_kCurrentPath;
    Zt_TListDoubleLinked<CGUIDirInfo*> m_kDriveList;

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&) = delete;
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&) = delete;
};

/*
 * Answers file system questions and changes files through POSIX calls, turning each path into
 * UTF-8 text just before the call. The constructor reads the process's working directory into
 * m_kCurrentPath, and SetCurrentPath moves both together; CpFile uses that path to complete
 * relative names. The existence checks bring their path into "/" form through MakePlatformPath
 * first, while the size and time queries take it as given. Copying writes a temporary file beside
 * the target and renames it over the target at the end, so that a failed copy leaves the old
 * target in place.
 */
#include "wrappers/posix/CGUIFileSysWrapPOSIX.h"

#include "zt/StringOperations.h"
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/posix/CGUIUTF8Path.h"
#include "wrappers/posix/CGUIDirInfoPOSIX.h"
#include "wrappers/posix/CGUIDirectoryPOSIX.h"
#include "zt/Zt_Memory.h"
#include <new>

using GUIServices::LogError;

const Zt_String CGUIFileSysWrapPOSIX::ckRootPathPOSIX("/");

// The platform's one instance is defined with its back end, so that the interface
// above knows no back end.
CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // Built on the first call, so the working directory is read at that moment and not at program
    // start.
    static CGUIFileSysWrapPOSIX s_kInstance;
    return s_kInstance;
}

namespace
{
const unsigned int cuiPathBufferSize = 4096;

// Owns one file descriptor and closes it on every way out of CpFile. A negative value means that
// nothing is held, which is also what a failed open or mkstemp returns. Copying is forbidden
// because two owners would close the same number twice, the second time perhaps after it was given
// to another file.
class FileHandle
{
public:
    explicit FileHandle(int iHandle = -1) : m_iHandle(iHandle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return m_iHandle; }
    void Reset(int iHandle)
    {
        Close();
        m_iHandle = iHandle;
    }
    // The result matters for written files, since some file systems report a failed write only at
    // close. Holding nothing counts as success. The descriptor is forgotten even when close fails,
    // so the destructor does not try it again.
    bool Close()
    {
        bool bClosed = m_iHandle < 0 || close(m_iHandle) == 0;
        m_iHandle = -1;
        return bClosed;
    }

private:
    int m_iHandle;
};

// Writes the whole buffer; false on a failed or short write.
bool WriteAll(int iHandle, const char* pcData, ssize_t iCount)
{
    while (iCount > 0)
    {
        // A write may take only part of the data: of 4096 bytes it may accept 1000, and the loop
        // then goes on 1000 bytes further with 3096 left. An interrupted call is repeated; a
        // result of zero counts as failure, as repeating it might not end.
        ssize_t iWritten = write(iHandle, pcData, static_cast<size_t>(iCount));
        if (iWritten < 0 && errno == EINTR)
        {
            continue;
        }
        if (iWritten <= 0)
        {
            return false;
        }
        pcData += iWritten;
        iCount -= iWritten;
    }
    return true;
}
} // namespace

CGUIFileSysWrapPOSIX::CGUIFileSysWrapPOSIX()
{
    GetCurrentWorkingDir();
}

CGUIFileSysWrapPOSIX::~CGUIFileSysWrapPOSIX() {}

void CGUIFileSysWrapPOSIX::GetCurrentWorkingDir()
{
    m_kCurrentPath = Zt_String("");
    size_t uiSize = cuiPathBufferSize;
    char* pcBuffer = static_cast<char*>(Zt_Malloc(uiSize));
    if (pcBuffer == nullptr)
    {
        LogError("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: malloc error, no enough memory?\n");
        return;
    }
    while (getcwd(pcBuffer, uiSize) == nullptr)
    {
        LogError("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n");
        // Only a small buffer is helped by a larger one.
        if (errno != ERANGE)
        {
            Zt_Free(pcBuffer);
            return;
        }
        uiSize += 100;
        // Kept apart from pcBuffer, because a failed realloc leaves the old block allocated and it
        // must still be freed.
        char* pcLarger = static_cast<char*>(Zt_Realloc(pcBuffer, uiSize));
        if (pcLarger == nullptr)
        {
            Zt_Free(pcBuffer);
            LogError("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: realloc error, no enough memory?\n");
            return;
        }
        pcBuffer = pcLarger;
    }
    m_kCurrentPath = Zt_String(pcBuffer, 0, Zt_String::eUTF8);
    Zt_Free(pcBuffer);
}

// Gives the directory of the running program with its final "/": "/usr/bin/app" yields
// "/usr/bin/". Callers must expect a thrown Zt_String when the link cannot be read.
Zt_String CGUIFileSysWrapPOSIX::GetExecutablePath()
{
    char acTarget[cuiPathBufferSize + 1];
    // readlink adds no terminating zero and cuts longer text off at the given size; the array's
    // one extra byte leaves room for the zero set below.
    ssize_t iLength = readlink("/proc/self/exe", acTarget, cuiPathBufferSize);
    if (iLength < 0)
    {
        throw Zt_String("readlink() failed");
    }
    ssize_t iEnd = iLength;
    while (iEnd > 0 && acTarget[iEnd - 1] != '/')
    {
        --iEnd;
    }
    if (iEnd == 0)
    {
        return Zt_String("");
    }
    acTarget[iEnd] = 0;
    return Zt_String(acTarget, 0, Zt_String::eASCII);
}

const Zt_TListDoubleLinked<CGUIDirInfo*>& CGUIFileSysWrapPOSIX::GetDrives()
{
    // The list is filled on the first call only. POSIX has a single tree, so "/" is its one entry,
    // made with the current path of that moment.
    if (m_kDriveList.GetQuantity() == 0)
    {
        m_kDriveList.AddAtEnd(new (std::nothrow) CGUIDirInfoPOSIX(GetRootPath(), m_kCurrentPath));
    }
    return m_kDriveList;
}

Zt_String CGUIFileSysWrapPOSIX::GetHomePath() const
{
    // Without HOME the root directory serves as home, so the result is a usable path in that case
    // too.
    const char* pcHome = std::getenv("HOME");
    if (pcHome == nullptr)
    {
        return GetRootPath();
    }
    return Zt_String(pcHome, 0, Zt_String::eUTF8);
}

bool CGUIFileSysWrapPOSIX::SetCurrentPath(const Zt_String& kPath)
{
    Zt_String kPlatformPath = MakePlatformPath(kPath);
    // The separator must stand at position 0. "C:\x" becomes "C:/x", where it stands at 2, and is
    // refused before the process's directory is touched.
    if (kPlatformPath.Find(GetDirSeparator(), 0, false) != 0)
    {
        LogError("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path '" +
                 StringOperations::Quoted(kPath) + "'.\n");
        return false;
    }
    if (chdir(CGUIUTF8Path(kPlatformPath).Get()) != 0)
    {
        LogError("CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory to the "
                 "path '" +
                 StringOperations::Quoted(kPath) + "'.\n");
        return false;
    }
    // Stored only after chdir succeeded, so that the remembered path and the process's directory
    // stay the same on failure.
    m_kCurrentPath = kPlatformPath;
    return true;
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const Zt_String& kPath, const Zt_String& kNameFilter) const
{
    // The caller owns the new object and must check for null, since a failed allocation does not
    // throw here.
    return new (std::nothrow) CGUIDirectoryPOSIX(kPath, kNameFilter);
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const Zt_String& kPath,
                                              const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                                              unsigned int uiAttributeFilter,
                                              CGUIDirectory::SortFlag_t eSortOrder,
                                              bool bCaseInsensitive) const
{
    return new (std::nothrow)
        CGUIDirectoryPOSIX(kPath, kNameFilters, uiAttributeFilter, eSortOrder, bCaseInsensitive);
}

// Turns backslashes into "/" and drops one trailing separator, as in "a\b\" to "a/b". The root,
// written either way, keeps its single character, because dropping it would leave an empty path.
// An empty path stays empty.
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
    // Only one slash is removed: "a//" becomes "a/".
    if (pusUnits[uiLength - 1] == usSlash)
    {
        --uiLength;
    }

    bool bHasBackslash = false;
    for (unsigned int i = 0; i < kPath.GetLength(); ++i)
    {
        bHasBackslash = bHasBackslash || pusUnits[i] == usBackslash;
    }
    // Paths already in POSIX form skip the rebuilding, unit by unit, below.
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

bool CGUIFileSysWrapPOSIX::IsStrAbsolute(const Zt_String& kPath) const
{
    return !kPath.IsEmpty() && kPath.GetInternalUTF16()[0] == '/';
}

bool CGUIFileSysWrapPOSIX::IsDrive(const Zt_String& kPath) const
{
    // True for "/" and for a lone backslash, which MakePlatformPath turns into "/".
    return MakePlatformPath(kPath) == ms_DirSepPOSIX;
}

bool CGUIFileSysWrapPOSIX::CheckIfFileOrDirectoryExists(const Zt_String& kPath) const
{
    struct stat kInfo;
    // stat follows links, so a link counts as what it leads to. Devices, sockets and pipes exist
    // too but are not reported.
    return stat(CGUIUTF8Path(MakePlatformPath(kPath)).Get(), &kInfo) == 0 &&
           (S_ISREG(kInfo.st_mode) || S_ISDIR(kInfo.st_mode));
}

bool CGUIFileSysWrapPOSIX::CheckIfFileExists(const Zt_String& kPath) const
{
    struct stat kInfo;
    return stat(CGUIUTF8Path(MakePlatformPath(kPath)).Get(), &kInfo) == 0 && S_ISREG(kInfo.st_mode);
}

bool CGUIFileSysWrapPOSIX::CheckIfDirectoryExists(const Zt_String& kPath) const
{
    struct stat kInfo;
    // lstat looks at the link itself, so a symbolic link to a directory gives false here, while
    // CheckIfFileOrDirectoryExists accepts it.
    return lstat(CGUIUTF8Path(MakePlatformPath(kPath)).Get(), &kInfo) == 0 && S_ISDIR(kInfo.st_mode);
}

long long CGUIFileSysWrapPOSIX::GetFileDateTime(const Zt_String& kPath) const
{
    struct stat kInfo;
    if (stat(CGUIUTF8Path(kPath).Get(), &kInfo) != 0)
    {
        // -1 marks a failed query; a time is otherwise given in whole seconds since the epoch.
        return -1;
    }
    return static_cast<long long>(kInfo.st_mtime);
}

long long CGUIFileSysWrapPOSIX::GetFileSize(const Zt_String& kPath) const
{
    struct stat kInfo;
    if (stat(CGUIUTF8Path(kPath).Get(), &kInfo) != 0)
    {
        return -1;
    }
    return static_cast<long long>(kInfo.st_size);
}

bool CGUIFileSysWrapPOSIX::RemoveFile(const Zt_String& kPath) const
{
    if (!CheckIfFileExists(kPath))
    {
        return false;
    }
    return unlink(CGUIUTF8Path(kPath).Get()) == 0;
}

// Returns true when the target holds the copy or was taken to be up to date already. The names
// come by value because they are completed in place. Refusal of an existing target is the one
// failure that is not logged.
bool CGUIFileSysWrapPOSIX::CpFile(Zt_String kSource, Zt_String kDestination, bool bOverwrite,
                                  bool bCopyAlways)
{
    if (kSource.IsEmpty())
    {
        LogError("CGUIFileSysWrapWin::CpFile: The source file must not be empty.\n");
        return false;
    }
    if (kDestination.IsEmpty())
    {
        LogError("CGUIFileSysWrapWin::CpFile: The destination must not be empty.\n");
        return false;
    }
    const Zt_String& kSeparator = GetDirSeparator();
    if (!IsStrAbsolute(kSource))
    {
        // With the current path "/tmp", "a.txt" becomes "/tmp/a.txt".
        kSource = m_kCurrentPath + kSeparator + kSource;
    }
    if (!IsStrAbsolute(kDestination))
    {
        kDestination = m_kCurrentPath + kSeparator + kDestination;
    }

    Zt_String kTarget = kDestination;
    CGUIDirInfoPOSIX kDestinationInfo(kDestination, m_kCurrentPath);
    // Asked only of an existing name, so that a new target logs no examination error.
    if (kDestinationInfo.CheckExist() && kDestinationInfo.IsDir())
    {
        Zt_String kLeft;
        Zt_String kName;
        SeparateString(kSource, kLeft, kName, kSeparator, false);
        // A directory as destination receives the file under its own name: copying "/a/x.txt" to
        // "/b" writes "/b/x.txt".
        kTarget = kDestination + kSeparator + kName;
    }

    CGUIUTF8Path kSourcePath(kSource);
    CGUIUTF8Path kTargetPath(kTarget);
    struct stat kSourceInfo;
    struct stat kTargetInfo;
    // Both answers are needed several times below. A target that does not exist, or a link leading
    // nowhere, is simply not known.
    const bool bSourceKnown = stat(kSourcePath.Get(), &kSourceInfo) == 0;
    const bool bTargetKnown = stat(kTargetPath.Get(), &kTargetInfo) == 0;
    // Two names of one file would be truncated into nothing.
    if (kTarget == kSource || (bSourceKnown && bTargetKnown && kSourceInfo.st_dev == kTargetInfo.st_dev &&
                               kSourceInfo.st_ino == kTargetInfo.st_ino))
    {
        LogError("CGUIFileSysWrapWin::CpFile: The source file and the destination file are same.\n");
        return false;
    }

    FileHandle kSourceFile(open(kSourcePath.Get(), O_RDONLY | O_CLOEXEC));
    if (kSourceFile.Get() < 0)
    {
        LogError("CGUIFileSysWrapPOSIX::CpFile: The source file " + kSource + " can not be opened.\n");
        return false;
    }
    struct stat kTargetEntry;
    // lstat also finds a link that leads nowhere, so without bOverwrite such a link is left alone
    // as well.
    if (lstat(kTargetPath.Get(), &kTargetEntry) == 0 && !bOverwrite)
    {
        return false;
    }
    // Equal size and modification time, in whole seconds, are taken as an unchanged file. This
    // works for earlier copies because the source's times are put on each copy below.
    if (!bCopyAlways && bSourceKnown && bTargetKnown && kSourceInfo.st_mtime == kTargetInfo.st_mtime &&
        kSourceInfo.st_size == kTargetInfo.st_size)
    {
        return true;
    }

    // The copy goes to a new file beside the target, which replaces the target only when
    // complete; a link is replaced at the file it leads to.
    Zt_String kFinal = kTarget;
    if (bTargetKnown)
    {
        char acResolved[PATH_MAX];
        // If the path cannot be resolved, kFinal stays the target's own name. A link leading
        // nowhere does not come here, so the rename replaces the link itself.
        if (realpath(kTargetPath.Get(), acResolved) != nullptr)
        {
            kFinal = Zt_String(acResolved, 0, Zt_String::eUTF8);
        }
    }
    const Zt_String kOpenFailed = "CGUIFileSysWrapPOSIX::CpFile: The destination file " + kDestination +
                                  " can not be opened for writing.\n";
    // Still possible after the name was appended: "/b/x.txt" may itself be a directory, which a
    // file cannot replace.
    if (bTargetKnown && S_ISDIR(kTargetInfo.st_mode))
    {
        LogError(kOpenFailed);
        return false;
    }
    Zt_String kDirectory;
    Zt_String kName;
    SeparateString(kFinal, kDirectory, kName, kSeparator, false);
    CGUIUTF8Path kFinalPath(kFinal);
    // "/b/x.txt" gives "/b/.x.txt.XXXXXX". The same directory is needed because rename does not
    // work across file systems.
    CGUIUTF8Path kTemplate(kDirectory + kSeparator + "." + kName + ".XXXXXX");
    const size_t uiTemplateLength = std::strlen(kTemplate.Get());
    char* pcTempPath = static_cast<char*>(Zt_Malloc(uiTemplateLength + 1));
    if (pcTempPath == nullptr)
    {
        LogError(kOpenFailed);
        return false;
    }
    // mkstemp writes the chosen name over the six X's, so it needs a writable copy; the name is
    // used again for chmod, utime, rename and unlink.
    std::memcpy(pcTempPath, kTemplate.Get(), uiTemplateLength + 1);
    FileHandle kTargetFile(mkstemp(pcTempPath));
    if (kTargetFile.Get() < 0)
    {
        Zt_Free(pcTempPath);
        LogError(kOpenFailed);
        return false;
    }

    // Empty means that all went well so far. Each later step runs only while it is empty, so the
    // first failure is the one logged and the cleanup stands in one place.
    Zt_String kFailure;
    char acChunk[cuiPathBufferSize];
    for (;;)
    {
        ssize_t iRead = read(kSourceFile.Get(), acChunk, sizeof(acChunk));
        if (iRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (iRead < 0)
        {
            kFailure =
                "CGUIFileSysWrapPOSIX::CpFile: Error while reading data from source file " + kSource + ".\n";
            break;
        }
        if (iRead == 0)
        {
            break;
        }
        if (!WriteAll(kTargetFile.Get(), acChunk, iRead))
        {
            kFailure = "CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file " +
                       kDestination + ".\n";
            break;
        }
    }
    kSourceFile.Close();
    // Closed before the times are set and the file is renamed, so that a write error reported late
    // still stops the copy.
    if (!kTargetFile.Close() && kFailure.IsEmpty())
    {
        kFailure = "CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file " +
                   kDestination + ".\n";
    }
    struct stat kCopiedInfo;
    // Asked again after reading, so that mode and times are those the source has now, not those
    // from before the copy.
    if (kFailure.IsEmpty() && stat(kSourcePath.Get(), &kCopiedInfo) != 0)
    {
        kFailure = "CGUIFileSysWrapPOSIX::CpFile: stat error for " + kSource + ".\n";
    }
    // mkstemp makes the file accessible to its owner only, so the source's mode must be applied.
    // The mask drops the file type: 0100644 becomes 0644.
    if (kFailure.IsEmpty() && chmod(pcTempPath, kCopiedInfo.st_mode & 07777) != 0)
    {
        kFailure = "CGUIFileSysWrapPOSIX::CpFile: chmod error for " + kDestination + ".\n";
    }
    if (kFailure.IsEmpty())
    {
        struct utimbuf kTimes;
        kTimes.actime = kCopiedInfo.st_atime;
        kTimes.modtime = kCopiedInfo.st_mtime;
        if (utime(pcTempPath, &kTimes) != 0)
        {
            kFailure = "CGUIFileSysWrapPOSIX::CpFile: utime error for " + kDestination + ".\n";
        }
    }
    // Replaces the old target in one step: other programs see either the old file or the complete
    // new one.
    if (kFailure.IsEmpty() && rename(pcTempPath, kFinalPath.Get()) != 0)
    {
        kFailure = "CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file " +
                   kDestination + ".\n";
    }
    if (!kFailure.IsEmpty())
    {
        // The half-made file must go before its name is freed.
        unlink(pcTempPath);
        Zt_Free(pcTempPath);
        LogError(kFailure);
        return false;
    }
    Zt_Free(pcTempPath);
    return true;
}

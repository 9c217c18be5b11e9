/*
 * Answers questions about one directory entry by asking the system each time, so two calls can
 * differ when the entry changes between them. The path goes through EntryPath to UTF-8, then to
 * access for the permission tests or to lstat for kind, size, owner and times; hidden and root are
 * decided from the path text. A failed lstat is logged and comes back as false, 0, 0xFFFFFFFF, -1
 * fields or empty text, according to the result type. Owner and group names are looked up from the
 * numeric IDs.
 */
#include "wrappers/posix/CGUIDirInfoPOSIX.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/posix/CGUIUTF8Path.h"
#include "zt/Zt_Memory.h"

using GUIServices::LogError;

namespace
{
const unsigned int cuiLinkBufferSize = 4096;

// The UTF-8 text of an entry's absolute path, and lstat on it.
class EntryPath
{
public:
    explicit EntryPath(const CGUIDirInfo& kEntry) : m_kPath(kEntry.GetAbsPath_File()), m_kText(m_kPath) {}

    const Zt_String& GetPath() const { return m_kPath; }
    const char* Get() const { return m_kText.Get(); }
    bool LStat(struct stat& kInfo) const { return lstat(Get(), &kInfo) == 0; }

private:
    // Members are initialised in the order of declaration, so m_kPath has to stand before m_kText,
    // which is built from it.
    Zt_String m_kPath;
    CGUIUTF8Path m_kText;
};

// The entry's own status; when lstat fails, pcOperation's message is logged.
bool LStatOrLog(const CGUIDirInfo& kEntry, struct stat& kInfo, const char* pcOperation)
{
    const EntryPath kPath(kEntry);
    if (kPath.LStat(kInfo))
    {
        return true;
    }
    LogError(Zt_String(pcOperation) + ": lstat error for name '" + kPath.GetPath() + "'\n");
    return false;
}

// Larger buffers for the user and group databases are tried until the entry fits.
template <typename Entry_t, typename Id_t>
bool LookUpName(int (*pLookUp)(Id_t, Entry_t*, char*, size_t, Entry_t**), Id_t id, char* Entry_t::*pName,
                Zt_String& kName)
{
    // Doubles up to 1048576 bytes while the call answers ERANGE; at that last size ERANGE counts
    // as a failure. An ID without an entry is no error to the call: it returns 0 and leaves
    // pkFound null.
    size_t uiSize = 1024;
    for (;;)
    {
        char* pcBuffer = static_cast<char*>(Zt_Malloc(uiSize));
        if (pcBuffer == nullptr)
        {
            return false;
        }
        Entry_t kEntry;
        Entry_t* pkFound = nullptr;
        int iError = pLookUp(id, &kEntry, pcBuffer, uiSize, &pkFound);
        if (iError == ERANGE && uiSize < 1024 * 1024)
        {
            Zt_Free(pcBuffer);
            uiSize *= 2;
            continue;
        }
        bool bFound = iError == 0 && pkFound != nullptr && kEntry.*pName != nullptr;
        // The name points into pcBuffer, so it is copied before the buffer is freed.
        if (bFound)
        {
            kName = Zt_String(kEntry.*pName, 0, Zt_String::eASCII);
        }
        Zt_Free(pcBuffer);
        return bFound;
    }
}
} // namespace

// access checks with the real user and group IDs of the process. The temporary EntryPath lives
// until the call has returned.
bool CGUIDirInfoPOSIX::Access(int iMode) const
{
    return access(EntryPath(*this).Get(), iMode) == 0;
}

// False also when a directory on the way cannot be searched, and for a link whose target is gone,
// though lstat still finds the link.
bool CGUIDirInfoPOSIX::CheckExist() const
{
    return Access(F_OK);
}

bool CGUIDirInfoPOSIX::IsReadable() const
{
    return Access(R_OK);
}

bool CGUIDirInfoPOSIX::IsWritable() const
{
    return Access(W_OK);
}

bool CGUIDirInfoPOSIX::IsExecutable() const
{
    return Access(X_OK);
}

// A link to a directory answers false; recursive removal in CGUIDirectoryPOSIX counts on that to
// unlink the link instead of descending into its target.
bool CGUIDirInfoPOSIX::IsDir() const
{
    EntryPath kPath(*this);
    struct stat kInfo;
    if (!kPath.LStat(kInfo))
    {
        LogError("CGUIDirInfoPOSIX::IsDir: lstat error for name '" + kPath.GetPath() + "'. " +
                 Zt_String(std::strerror(errno)) + ".\n");
        return false;
    }
    return S_ISDIR(kInfo.st_mode);
}

bool CGUIDirInfoPOSIX::IsFile() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::IsFile"))
    {
        return false;
    }
    return S_ISREG(kInfo.st_mode);
}

bool CGUIDirInfoPOSIX::IsSymLink() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX:::IsSymLink"))
    {
        return false;
    }
    return S_ISLNK(kInfo.st_mode);
}

bool CGUIDirInfoPOSIX::IsSystem() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::IsFile"))
    {
        return false;
    }
    return S_ISCHR(kInfo.st_mode) || S_ISBLK(kInfo.st_mode) || S_ISFIFO(kInfo.st_mode) ||
           S_ISSOCK(kInfo.st_mode);
}

// An empty name has no first character to look at and counts as not hidden.
bool CGUIDirInfoPOSIX::IsHidden() const
{
    const Zt_String kName =
        CGUIComponentManager::GetInstance().GetFileSystem().GetFileName(GetAbsPath_File());
    return !kName.IsEmpty() && kName.GetInternalUTF16()[0] == '.';
}

// An absolute path of one character can be just the separator: '/' is the root, '/a' with length 2
// is not.
bool CGUIDirInfoPOSIX::IsRoot() const
{
    const Zt_String kPath = GetAbsPath_File();
    return CGUIComponentManager::GetInstance().GetFileSystem().IsStrAbsolute(kPath) && kPath.GetLength() == 1;
}

// 0 stands for an empty file and for a failed lstat alike. For a link it is the length of the
// target path.
long long CGUIDirInfoPOSIX::GetSize() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::GetSize"))
    {
        return 0;
    }
    return static_cast<long long>(kInfo.st_size);
}

unsigned int CGUIDirInfoPOSIX::GetOwnerID() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::GetOwnerID"))
    {
        return 0xFFFFFFFF;
    }
    return static_cast<unsigned int>(kInfo.st_uid);
}

unsigned int CGUIDirInfoPOSIX::GetGroupID() const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::GetGroupID"))
    {
        return 0xFFFFFFFF;
    }
    return static_cast<unsigned int>(kInfo.st_gid);
}

// Empty when the ID has no account, as with files left by a deleted user; that is logged too.
Zt_String CGUIDirInfoPOSIX::GetOwnerName() const
{
    Zt_String kName("");
    if (!LookUpName<struct passwd, uid_t>(getpwuid_r, static_cast<uid_t>(GetOwnerID()), &passwd::pw_name,
                                          kName))
    {
        LogError("CGUIDirInfoPOSIX::GetOwnerName: getpwuid error.\n");
    }
    return kName;
}

Zt_String CGUIDirInfoPOSIX::GetGroupName() const
{
    Zt_String kName("");
    if (!LookUpName<struct group, gid_t>(getgrgid_r, static_cast<gid_t>(GetGroupID()), &group::gr_name,
                                         kName))
    {
        LogError("CGUIDirInfoPOSIX::GetGroupName: getgrgid error.\n");
    }
    return kName;
}

CGUIDirInfo::FileDate_t CGUIDirInfoPOSIX::GetTime(FileTime_t eWhich) const
{
    struct stat kInfo;
    if (!LStatOrLog(*this, kInfo, "CGUIDirInfoPOSIX::GetTime"))
    {
        return FileDate_t{0, 0xFFFFFFFF, -1, -1, -1, -1, -1, -1, -1};
    }
    time_t iTime = 0;
    switch (eWhich)
    {
    case FILETIME_CREATED:
        // st_ctime is the time of the last status change, so a chmod moves it as well.
        iTime = kInfo.st_ctime;
        break;
    case FILETIME_MODIFIED:
        iTime = kInfo.st_mtime;
        break;
    case FILETIME_READ:
        iTime = kInfo.st_atime;
        break;
    }
    struct tm kCalendar;
    if (gmtime_r(&iTime, &kCalendar) == nullptr)
    {
        return FileDate_t{0, 0xFFFFFFFF, -1, -1, -1, -1, -1, -1, -1};
    }
    // The calendar fields are in UTC. tm_year counts from 1900 and tm_mon from 0, so 124 and 0
    // become 2024 and 1; the weekday is passed on unchanged, 0 being Sunday.
    return FileDate_t{0,
                      static_cast<unsigned int>(iTime),
                      kCalendar.tm_year + 1900,
                      kCalendar.tm_mon + 1,
                      kCalendar.tm_mday,
                      kCalendar.tm_hour,
                      kCalendar.tm_min,
                      kCalendar.tm_sec,
                      kCalendar.tm_wday};
}

Zt_String CGUIDirInfoPOSIX::ReadLink() const
{
    if (!IsSymLink())
    {
        return Zt_String("");
    }
    char* pcBuffer = static_cast<char*>(Zt_Malloc(cuiLinkBufferSize + 1));
    if (pcBuffer == nullptr)
    {
        LogError("CGUIDirInfoPOSIX::ReadLink: malloc error, not enough memory?.\n");
        return Zt_String("");
    }
    ssize_t iLength = readlink(EntryPath(*this).Get(), pcBuffer, cuiLinkBufferSize);
    Zt_String kTarget("");
    if (iLength < 0)
    {
        LogError("CGUIDirInfoPOSIX::ReadLink: readlink error.\n");
    }
    else if (iLength > 0)
    {
        // readlink writes no terminator. iLength is at most 4096, so this index stays inside the
        // 4097 bytes allocated.
        pcBuffer[iLength] = 0;
        kTarget = Zt_String(pcBuffer, static_cast<unsigned int>(iLength), Zt_String::eASCII);
    }
    Zt_Free(pcBuffer);
    return kTarget;
}

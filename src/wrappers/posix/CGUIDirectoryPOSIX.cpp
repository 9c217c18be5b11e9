/*
 * Lists and changes one directory through POSIX calls. Creating, renaming and removing set
 * m_bRefreshNeeded on success; ListFiles rebuilds the entry lists while that flag is set and
 * clears it at the end, so a listing is reused until something changes through this object.
 * Listing moves the working directory of the whole process into the directory and back, so other
 * threads must not rely on relative paths meanwhile. Recursive removal lists the subdirectory
 * through a second directory object.
 */
#include "wrappers/posix/CGUIDirectoryPOSIX.h"

#include "zt/StringOperations.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/posix/CGUIUTF8Path.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/posix/CGUIDirInfoPOSIX.h"
#include <new>

using GUIServices::FileSystem;
using GUIServices::LogError;

bool CGUIDirectoryPOSIX::CheckExist() const
{
    return access(CGUIUTF8Path(GetAbsPath()).Get(), F_OK) == 0;
}

bool CGUIDirectoryPOSIX::IsReadable() const
{
    return access(CGUIUTF8Path(GetAbsPath()).Get(), R_OK) == 0;
}

bool CGUIDirectoryPOSIX::IsRoot() const
{
    return IsAbsPath() && m_kPath.GetLength() == 1;
}

// The umask of the process cuts the mode: 0755 with umask 027 gives 0750. A name that already
// exists, even as a directory, is a failure.
bool CGUIDirectoryPOSIX::CreateSubDir(const Zt_String& kName)
{
    if (mkdir(CGUIUTF8Path(JoinName(kName)).Get(), 0755) != 0)
    {
        LogError("CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"" +
                 StringOperations::Quoted(kName) + "\". " + Zt_String(std::strerror(errno)) + ".\n");
        return false;
    }
    m_bRefreshNeeded = true;
    return true;
}

bool CGUIDirectoryPOSIX::RemoveFile(const Zt_String& kName)
{
    if (unlink(CGUIUTF8Path(JoinName(kName)).Get()) != 0)
    {
        LogError("CGUIDirectoryPOSIX::RemoveFile: Can not remove the file " +
                 StringOperations::Quoted(kName) + ".\n");
        return false;
    }
    m_bRefreshNeeded = true;
    return true;
}

// An existing file named kTo is replaced without notice, as rename does.
bool CGUIDirectoryPOSIX::RenameFile(const Zt_String& kFrom, const Zt_String& kTo)
{
    if (rename(CGUIUTF8Path(JoinName(kFrom)).Get(), CGUIUTF8Path(JoinName(kTo)).Get()) != 0)
    {
        LogError("CGUIDirectoryPOSIX::RenameFile: Could not rename the file '" + kFrom + "' to '" + kTo +
                 "'.\n");
        return false;
    }
    m_bRefreshNeeded = true;
    return true;
}

// An empty directory goes with the first rmdir. Otherwise the contents are removed depth first
// until something fails; what was removed by then stays removed.
bool CGUIDirectoryPOSIX::RemoveSubDir(const Zt_String& kName, bool bRecursive)
{
    const Zt_String kPath = JoinName(kName);
    if (rmdir(CGUIUTF8Path(kPath).Get()) == 0)
    {
        m_bRefreshNeeded = true;
        return true;
    }
    if (!bRecursive)
    {
        LogError("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '" +
                 StringOperations::Quoted(kName) +
                 "'. The directory might not be empty or the user does not have access permissions.\n");
        return false;
    }
    CGUIDirectory* pkContents = FileSystem().DirAlloc(kPath, Zt_String(""));
    pkContents->ListFiles();
    bool bEmptied = true;
    // Removing an entry sets the refresh flag of pkContents but leaves its lists as they are, so
    // the iterator stays valid.
    for (Zt_TIterator<CGUIDirInfo*> kIter = pkContents->m_kAllEntries.GetBegin();
         kIter.IsInsideList() && bEmptied; ++kIter)
    {
        const CGUIDirInfo& kEntry = **kIter;
        // A dangling link fails this test and stays, so the directory stays too.
        if (!kEntry.CheckExist())
        {
            continue;
        }
        // A link is removed as a link, never followed.
        bEmptied = kEntry.IsDir() ? pkContents->RemoveSubDir(kEntry.GetFileName(), true)
                                  : pkContents->RemoveFile(kEntry.GetFileName());
    }
    delete pkContents;
    if (bEmptied && rmdir(CGUIUTF8Path(kPath).Get()) == 0)
    {
        m_bRefreshNeeded = true;
        return true;
    }
    LogError("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '" +
             StringOperations::Quoted(kName) +
             "'. Possibly something went wrong with deleting the directory's contents.\n");
    return false;
}

void CGUIDirectoryPOSIX::ListFiles()
{
    // When the path is missing or unreadable the old lists stay and so does the flag, and the next
    // call tries again.
    if (!m_bRefreshNeeded || !CheckExist() || !IsReadable())
    {
        return;
    }
    FreeDirInfoList();
    // The star of glob does not match a leading dot, so hidden names need the second pattern.
    if (m_kNameFilters.GetQuantity() == 0)
    {
        m_kNameFilters.AddAtEnd(Zt_String("*"));
        m_kNameFilters.AddAtEnd(Zt_String(".*"));
    }
    CGUIFileSysWrap& rkFiles = FileSystem();
    const Zt_String& kSeparator = rkFiles.GetDirSeparator();
    const Zt_String kDirectory = GetAbsPath();
    // The root already ends in the separator: '/' leads to '/etc', '/home' to '/home/a'.
    const Zt_String kPrefix = kDirectory == kSeparator ? kDirectory : kDirectory + kSeparator;

    const CGUIUTF8Path kDirectoryPath(kDirectory);
    // From inside the directory the patterns match bare names, and a [ or * in the directory's own
    // path is not taken as part of a pattern.
    if (chdir(kDirectoryPath.Get()) != 0)
    {
        LogError("CGUIDirectoryPOSIX::ListFiles: Can not switch to the path " + m_kPath + ".\n");
        return;
    }

    // Patterns are expanded by glob(3) alone: no shell ever sees them.
    glob_t kMatches;
    std::memset(&kMatches, 0, sizeof(kMatches));
    bool bExpanded = false;
    for (Zt_TIterator<Zt_String> kIter = m_kNameFilters.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->IsEmpty())
        {
            continue;
        }
        // GLOB_APPEND needs a kMatches filled by an earlier call, so it is passed once a pattern
        // has succeeded.
        int iResult = glob(CGUIUTF8Path(*kIter).Get(), bExpanded ? GLOB_APPEND : 0, nullptr, &kMatches);
        if (iResult == 0)
        {
            bExpanded = true;
            continue;
        }
        if (iResult != GLOB_NOMATCH)
        {
            LogError(bExpanded ? "CGUIDirectoryPOSIX::ListFiles: glob error.\n"
                               : "CGUIDirectoryPOSIX::ListFiles: glob error (first glob).\n");
        }
        if (!bExpanded)
        {
            // A fresh expansion that found nothing may still hold memory.
            globfree(&kMatches);
            std::memset(&kMatches, 0, sizeof(kMatches));
        }
    }

    Zt_TListDoubleLinked<Zt_String> kPaths;
    for (size_t uiIndex = 0; bExpanded && uiIndex < kMatches.gl_pathc; ++uiIndex)
    {
        const char* pcName = kMatches.gl_pathv[uiIndex];
        // The pattern '.*' can match these two; if listed, they would lead a recursive removal
        // into the directory itself and its parent.
        if (std::strcmp(pcName, ".") == 0 || std::strcmp(pcName, "..") == 0)
        {
            continue;
        }
        // Two patterns may match the same name, as '*' and '*.txt' do with a.txt; it is listed
        // once.
        kPaths.AddUniqueAtEnd(kPrefix + Zt_String(pcName, 0, Zt_String::eUTF8));
    }
    if (bExpanded)
    {
        globfree(&kMatches);
    }

    for (Zt_TIterator<Zt_String> kIter = kPaths.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        CGUIDirInfoPOSIX* pkEntry = new (std::nothrow) CGUIDirInfoPOSIX(*kIter, m_kBaseDir);
        // IsDir looks at the link itself, so a link to a directory lands among the files.
        if (pkEntry->IsDir())
        {
            m_kDirEntries.AddAtEnd(pkEntry);
        }
        else
        {
            m_kFileEntries.AddAtEnd(pkEntry);
        }
    }
    FilterList();
    SortDirInfoList();
    m_bRefreshNeeded = false;

    // Goes back to the path the file system wrapper holds as current. When that fails, the wrapper
    // is given the directory the process now stands in, so that the two agree.
    if (chdir(CGUIUTF8Path(rkFiles.m_kCurrentPath).Get()) != 0)
    {
        LogError("CGUIDirectoryPOSIX::ListFiles: Could not switch back to the original path '" +
                 rkFiles.m_kCurrentPath + "'.\n");
        rkFiles.SetCurrentPath(kDirectory);
    }
}

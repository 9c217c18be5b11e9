/*
 * Checks directory listing and single-entry queries against real files in a temporary tree. Most
 * cases go through a fixture that builds the tree, asks the file system singleton for a directory
 * object, changes its filter, order or path, and compares the names it returns, order included.
 * Entry queries build the POSIX entry class directly from a path and a base directory. Error
 * reports are captured by a recorder that has to exist before the call under test, and are
 * compared as whole lines. Some tests change the working directory of the process, which is state
 * shared with whatever runs after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/TraceRecorder.h"
#include "wrappers/CGUIDirInfo.h"
#include "wrappers/CGUIDirectory.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/posix/CGUIDirInfoPOSIX.h"
#include "wrappers/posix/CGUIDirectoryPOSIX.h"
#include "zt/Zt_String.h"
#include "wrappers/TempTree.h"

namespace
{
using Names = std::vector<std::string>;

// Copies the list front to back into a plain vector, so an EXPECT_EQ on the result checks the
// order as well as the content.
Names ToNames(const Zt_TListDoubleLinked<Zt_String>& kList)
{
    Names kNames;
    for (Zt_TIterator<Zt_String> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        kNames.push_back(Utf8Text(*kIter));
    }
    return kNames;
}

// Builds the list form of the name filters, for the DirAlloc and SetNameFilters overloads that
// take several patterns. An empty argument gives an empty list.
Zt_TListDoubleLinked<Zt_String> Patterns(std::initializer_list<const char*> kPatterns)
{
    Zt_TListDoubleLinked<Zt_String> kList;
    for (const char* pcPattern : kPatterns)
    {
        kList.AddAtEnd(Zt_String(pcPattern));
    }
    return kList;
}

// A listing tree: two directories (one hidden), regular files of several sizes and times,
// a hidden file and a link to a file.
class DirectoryTest : public ::testing::Test
{
protected:
    // gtest constructs a new fixture for each test, so changes a test makes to the tree do not
    // reach the next one.
    DirectoryTest() : m_rkFiles(CGUIFileSysWrap::GetInstance())
    {
        m_kTree.Dir("sub");
        m_kTree.Dir(".git");
        // Sizes and times are chosen so that each sort key gives its own order of the regular
        // files. By size: C (0), .hidden (2), b (5), a.txt (100). By time: C, a.txt, b, .hidden.
        // By name: .hidden, a.txt, b, C. Changing one of these values changes the expected lists
        // in the sort test.
        m_kTree.File("b", "bbbbb", 3000);
        m_kTree.File("C", "", 1000);
        m_kTree.File("a.txt", std::string(100, 'a'), 2000);
        m_kTree.File(".hidden", "hh", 4000);
        // The target is stored as the relative text "b", so the link's own size is 1 and it
        // resolves inside the tree.
        m_kTree.Link("link", "b");
    }

    // The caller owns the object that DirAlloc returns, hence the unique_ptr. Order and attribute
    // filter are left at the DirAlloc defaults, which list directories before other entries and
    // ignore case.
    std::unique_ptr<CGUIDirectory> Open(const std::string& kPath, const char* pcFilter = "")
    {
        return std::unique_ptr<CGUIDirectory>(
            m_rkFiles.DirAlloc(Zt_String(kPath.c_str()), Zt_String(pcFilter)));
    }

    // Holds the files on disk for the length of one test; paths given to the wrappers are built
    // from it.
    TempTree m_kTree;
    CGUIFileSysWrap& m_rkFiles;
};
} // namespace

// The listing is lazy and cached: creating the object reads nothing, the first request reads the
// directory, and later requests repeat that result until RefreshList.
TEST_F(DirectoryTest, ListsOnFirstRequestAndKeepsTheListingUntilRefreshed)
{
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());
    // Made after the object: only a listing on request can see it.
    m_kTree.File("early");
    // Directories come first, then the remaining entries, each group by name without regard to
    // case, which is why C follows b. The link sorts among the files.
    const Names kAll = {".git", "sub", ".hidden", "a.txt", "b", "C", "early", "link"};
    EXPECT_EQ(kAll, ToNames(pkDir->GetEntryFileNameList()));
    Names kPaths;
    // GetEntryList has to give the same entries in the same order as the name list, but with full
    // paths.
    for (const std::string& kName : kAll)
    {
        kPaths.push_back(m_kTree.Path(kName));
    }
    EXPECT_EQ(kPaths, ToNames(pkDir->GetEntryList()));

    m_kTree.File("late");
    // The file "late" is already on disk here, so an unchanged result proves that the second
    // request did not read the directory again.
    EXPECT_EQ(kAll, ToNames(pkDir->GetEntryFileNameList()));
    pkDir->RefreshList();
    EXPECT_EQ((Names{".git", "sub", ".hidden", "a.txt", "b", "C", "early", "late", "link"}),
              ToNames(pkDir->GetEntryFileNameList()));
}

TEST_F(DirectoryTest, NameFiltersAreShellPatterns)
{
    // Patterns match as in a shell glob: "*" does not match names with a leading dot, so .git and
    // .hidden need ".*". With several patterns the matches are merged before sorting, so {"*.txt",
    // "?"} gives a.txt, b, C in plain name order. A pattern without a match adds nothing and does
    // not disturb the others.
    const struct
    {
        std::initializer_list<const char*> kPatterns;
        Names kExpected;
    } akCases[] = {
        {{"*.txt"}, {"a.txt"}},
        {{"[bC]"}, {"b", "C"}},
        {{"*.txt", "?"}, {"a.txt", "b", "C"}},
        // Names matched by several patterns are listed once.
        {{"*", "b"}, {"sub", "a.txt", "b", "C", "link"}},
        {{".*"}, {".git", ".hidden"}},
        {{"nothing*", "s*"}, {"sub"}},
        {{"nothing*"}, {}},
        // Shell syntax beyond patterns means nothing here.
        {{"$(touch pwned)", "`touch pwned`", "b;touch pwned"}, {}},
    };
    for (const auto& rkCase : akCases)
    {
        // A new recorder for each case ties a stray report to the patterns that caused it. Finding
        // no match is a normal result and must not be reported.
        TraceRecorder kRecorder;
        std::unique_ptr<CGUIDirectory> pkDir(m_rkFiles.DirAlloc(Zt_String(m_kTree.Root().c_str()),
                                                                Patterns(rkCase.kPatterns), 0x200,
                                                                CGUIDirectory::SORT_BY_NAME, true));
        // The failure message prints the first pattern, so each case in this table needs at least
        // one.
        EXPECT_EQ(rkCase.kExpected, ToNames(pkDir->GetEntryFileNameList())) << *rkCase.kPatterns.begin();
        EXPECT_TRUE(kRecorder.m_kLines.empty());
    }
    // Had a pattern been run as a command inside the listed directory, this file would exist.
    EXPECT_FALSE(m_kTree.Exists("pwned"));

    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root(), "*.txt");
    EXPECT_EQ((Names{"a.txt"}), ToNames(pkDir->GetEntryFileNameList()));
    // Setting new filters replaces the old ones and takes effect on the next request without
    // RefreshList. Had "*.txt" been kept, a.txt would still be listed here.
    pkDir->SetNameFilters(Zt_String("?"));
    EXPECT_EQ((Names{"b", "C"}), ToNames(pkDir->GetEntryFileNameList()));
    pkDir->SetNameFilters(Patterns({"s*", "l*"}));
    EXPECT_EQ((Names{"sub", "link"}), ToNames(pkDir->GetEntryFileNameList()));
    pkDir->SetNameFilters(Zt_String(""));
    // Seven is the whole fixture tree: .git, sub, .hidden, a.txt, b, C and link.
    EXPECT_EQ(7u, ToNames(pkDir->GetEntryFileNameList()).size());
}

// The bits of the filter choose which kinds of entry are listed. Comparing rows shows how they
// combine: 0x002 gives the regular files, 0x003 adds the two directories, 0x100 gives the links,
// and 0x102 gives files and links.
TEST_F(DirectoryTest, AttributeFiltersSelectEntries)
{
    m_kTree.Link("ldir", "sub");
    // The execute bits put b into the 0x020 row, and through it link as well. The directories and
    // ldir are there because directories carry execute permission too.
    ASSERT_EQ(0, chmod(m_kTree.Path("b").c_str(), 0755));
    const struct
    {
        unsigned int uiFilter;
        Names kExpected;
    } akCases[] = {
        {0x200, {".git", "sub", ".hidden", "a.txt", "b", "C", "ldir", "link"}},
        {0x2FF, {".git", "sub", ".hidden", "a.txt", "b", "C", "ldir", "link"}},
        {0x002, {".hidden", "a.txt", "b", "C"}},
        {0x003, {".git", "sub", ".hidden", "a.txt", "b", "C"}},
        {0x100, {"ldir", "link"}},
        // Regular files and links together leave the file list as it is.
        {0x102, {".hidden", "a.txt", "b", "C", "ldir", "link"}},
        {0x004, {".git", "sub", ".hidden", "a.txt", "b", "C"}},
        {0x040, {".git", ".hidden"}},
        {0x041, {".git", "sub", ".hidden"}},
        // Access tests follow links.
        {0x020, {".git", "sub", "b", "ldir", "link"}},
        {0x080, {}},
        {0x000, {}},
    };
    for (const auto& rkCase : akCases)
    {
        // Each mask gets a new object, so nothing carries over from the row before.
        std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());
        pkDir->SetFilter(rkCase.uiFilter);
        EXPECT_EQ(rkCase.kExpected, ToNames(pkDir->GetEntryFileNameList())) << std::hex << rkCase.uiFilter;
    }

    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());
    pkDir->SetFilter(0x002);
    // The lookup searches the filtered listing and not the disk: sub and link exist, but 0x002
    // leaves them out, so they give null just like a name that is not there.
    EXPECT_EQ(nullptr, pkDir->GetDirInfo(Zt_String("sub")));
    EXPECT_EQ(nullptr, pkDir->GetDirInfo(Zt_String("link")));
    EXPECT_EQ(nullptr, pkDir->GetDirInfo(Zt_String("missing")));
    CGUIDirInfo* pkEntry = pkDir->GetDirInfo(Zt_String("b"));
    ASSERT_NE(nullptr, pkEntry);
    EXPECT_EQ(m_kTree.ZtPath("b"), pkEntry->GetPath_File());
    // An entry is found by bare name or by full path. Both return the same object, so the pointer
    // refers to an entry the directory holds and is not a new copy for the caller.
    EXPECT_EQ(pkEntry, pkDir->GetDirInfo(m_kTree.ZtPath("b")));
}

// Each row fixes the sort key, the case rule, the attribute filter and the patterns, all passed to
// DirAlloc.
TEST_F(DirectoryTest, SortsByNameTimeSizeAndSuffix)
{
    // Adds a file that is early by time (500) but late by name and nearly last by size (7 bytes),
    // to tell the sort keys apart further.
    m_kTree.File("z.abc", "1234567", 500);
    // Without case folding "C" (67) sorts before "a" (97), but ".hidden" stays ahead because "."
    // is 46. The time row uses 0x002 to leave out the link, which was given no fixed time. By
    // suffix the order is abc, hidden, txt, and a name without a suffix, such as C, comes first.
    // In the last row the visible names keep byte order and the dot file follows them.
    const struct
    {
        CGUIDirectory::SortFlag_t eOrder;
        bool bCaseInsensitive;
        unsigned int uiFilter;
        std::initializer_list<const char*> kPatterns;
        Names kExpected;
    } akCases[] = {
        {CGUIDirectory::SORT_BY_NAME,
         true,
         0x200,
         {},
         {".git", "sub", ".hidden", "a.txt", "b", "C", "link", "z.abc"}},
        {CGUIDirectory::SORT_BY_NAME,
         false,
         0x200,
         {},
         {".git", "sub", ".hidden", "C", "a.txt", "b", "link", "z.abc"}},
        // A link sorts by its own size: one byte, the length of "b".
        {CGUIDirectory::SORT_BY_SIZE, true, 0x102, {}, {"C", "link", ".hidden", "b", "z.abc", "a.txt"}},
        {CGUIDirectory::SORT_BY_TIME, true, 0x002, {}, {"z.abc", "C", "a.txt", "b", ".hidden"}},
        // ".hidden" has the suffix "hidden".
        {CGUIDirectory::SORT_BY_SUFFIX, true, 0x102, {"*.*", ".*"}, {"z.abc", ".hidden", "a.txt"}},
        {CGUIDirectory::SORT_BY_SUFFIX, false, 0x102, {"*.*", ".*", "C"}, {"C", "z.abc", ".hidden", "a.txt"}},
        // Any other order keeps the order of the patterns' matches.
        {CGUIDirectory::SortFlag_t(3), true, 0x102, {}, {"C", "a.txt", "b", "link", "z.abc", ".hidden"}},
    };
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIDirectory> pkDir(m_rkFiles.DirAlloc(Zt_String(m_kTree.Root().c_str()),
                                                                Patterns(rkCase.kPatterns), rkCase.uiFilter,
                                                                rkCase.eOrder, rkCase.bCaseInsensitive));
        // The pattern list can be empty in this table, so the message identifies a row by order
        // and case rule.
        EXPECT_EQ(rkCase.kExpected, ToNames(pkDir->GetEntryFileNameList()))
            << rkCase.eOrder << " " << rkCase.bCaseInsensitive;
    }

    // Changing the order or the case rule sorts the listing again.
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root(), "?*");
    pkDir->SetFilter(0x002);
    EXPECT_EQ((Names{"a.txt", "b", "C", "z.abc"}), ToNames(pkDir->GetEntryFileNameList()));
    pkDir->SetSortCaseInSensitive(false);
    EXPECT_EQ((Names{"C", "a.txt", "b", "z.abc"}), ToNames(pkDir->GetEntryFileNameList()));
    pkDir->SetSortFlag(CGUIDirectory::SORT_BY_TIME);
    // The fixed times decide this order: 500, 1000, 2000, 3000.
    EXPECT_EQ((Names{"z.abc", "C", "a.txt", "b"}), ToNames(pkDir->GetEntryFileNameList()));
}

// Descending order is the exact reverse of the ascending list, grouping included, so the
// directories move to the end. The direction belongs to the object and not to one listing.
TEST_F(DirectoryTest, DescendingOrderPutsFilesFirst)
{
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());
    const Names kAscending = {".git", "sub", ".hidden", "a.txt", "b", "C", "link"};
    const Names kDescending = {"link", "C", "b", "a.txt", ".hidden", "sub", ".git"};
    // RevertSortList flips the direction each time it is called. The calls below rely on that: the
    // first gives descending, the second ascending, the third descending again.
    pkDir->RevertSortList();
    EXPECT_EQ(kDescending, ToNames(pkDir->GetEntryFileNameList()));
    // A new listing keeps the descending order, and so does a new sort.
    pkDir->RefreshList();
    EXPECT_EQ(kDescending, ToNames(pkDir->GetEntryFileNameList()));
    // Going to size order and back forces real sorts; asking for the name order already in place
    // might prove nothing.
    pkDir->SetSortFlag(CGUIDirectory::SORT_BY_SIZE);
    pkDir->SetSortFlag(CGUIDirectory::SORT_BY_NAME);
    EXPECT_EQ(kDescending, ToNames(pkDir->GetEntryFileNameList()));
    pkDir->RevertSortList();
    EXPECT_EQ(kAscending, ToNames(pkDir->GetEntryFileNameList()));

    // A copy starts ascending and unlisted; an assignment takes the order along.
    pkDir->RevertSortList();
    // DirAlloc returns the base type, while the copy constructor under test belongs to the POSIX
    // class. The cast relies on the singleton creating POSIX directories. The source is descending
    // at this point, so an ascending copy shows that the direction was not taken over.
    CGUIDirectoryPOSIX kCopy(*static_cast<CGUIDirectoryPOSIX*>(pkDir.get()));
    EXPECT_EQ(kAscending, ToNames(kCopy.GetEntryFileNameList()));
    // The target starts with another path, a pattern that matches nothing and a listing already
    // made. The assignment therefore has to replace path, filter and cached result, or the old
    // empty list would show.
    CGUIDirectoryPOSIX kAssigned(Zt_String("/"), Zt_String("nothing"));
    EXPECT_EQ(0u, kAssigned.GetEntryList().GetQuantity());
    kAssigned = *static_cast<CGUIDirectoryPOSIX*>(pkDir.get());
    EXPECT_EQ(kDescending, ToNames(kAssigned.GetEntryFileNameList()));
}

// A successful change replaces the path and the listing together; a refused one leaves both as
// they were.
TEST_F(DirectoryTest, ChangesDirectoryOnlyToReadableOnes)
{
    m_kTree.File("sub/inner");
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Path("sub"));
    EXPECT_EQ((Names{"inner"}), ToNames(pkDir->GetEntryFileNameList()));
    EXPECT_EQ(Zt_String("sub"), pkDir->GetDirName());

    EXPECT_FALSE(pkDir->ChangeDirectory(m_kTree.ZtPath("missing")));
    EXPECT_EQ(m_kTree.ZtPath("sub"), pkDir->GetPath());
    EXPECT_EQ((Names{"inner"}), ToNames(pkDir->GetEntryFileNameList()));

    EXPECT_TRUE(pkDir->ChangeToParentDir());
    EXPECT_EQ(Zt_String(m_kTree.Root().c_str()), pkDir->GetPath());
    // The listing was remade for the parent. The added file lies inside sub, so the root still has
    // its seven entries.
    EXPECT_EQ(7u, ToNames(pkDir->GetEntryFileNameList()).size());
    // A trailing separator on the new path is accepted.
    EXPECT_TRUE(pkDir->ChangeDirectory(m_kTree.ZtPath("sub/")));
    EXPECT_EQ((Names{"inner"}), ToNames(pkDir->GetEntryFileNameList()));

    // Up to the root, and no further.
    std::unique_ptr<CGUIDirectory> pkTop = Open("/tmp");
    EXPECT_FALSE(pkTop->IsRoot());
    EXPECT_TRUE(pkTop->ChangeToParentDir());
    EXPECT_EQ(Zt_String("/"), pkTop->GetPath());
    EXPECT_TRUE(pkTop->IsRoot());
    EXPECT_FALSE(pkTop->ChangeToParentDir());
    EXPECT_EQ(Zt_String("/"), pkTop->GetPath());
    // Entries of the root are joined without a second separator.
    CGUIDirInfo* pkTmp = pkTop->GetDirInfo(Zt_String("tmp"));
    // This needs tmp to appear in the listing of "/", which also shows that the move to the root
    // made a new listing.
    ASSERT_NE(nullptr, pkTmp);
    EXPECT_EQ(Zt_String("/tmp"), pkTmp->GetPath_File());
}

// A relative path is bound to the directory that was current when the object was made. The object
// keeps that base, so moving the process later does not change what it lists.
TEST_F(DirectoryTest, RelativePathsResolveAgainstTheBaseDirectory)
{
    m_kTree.Dir("sub/deeper");
    m_kTree.File("sub/deeper/leaf");
    // This directory becomes the base of the object made on the next line, so it has to be set
    // first.
    ASSERT_TRUE(m_rkFiles.SetCurrentPath(Zt_String(m_kTree.Root().c_str())));
    std::unique_ptr<CGUIDirectory> pkDir = Open("sub/deeper");
    // The base directory stays where it was when the object was made.
    ASSERT_TRUE(m_rkFiles.SetCurrentPath(Zt_String("/")));
    EXPECT_FALSE(pkDir->IsAbsPath());
    EXPECT_EQ(m_kTree.ZtPath("sub/deeper"), pkDir->GetAbsPath());
    // Entries of a relative directory are still reported with absolute paths.
    EXPECT_EQ((Names{m_kTree.Path("sub/deeper/leaf")}), ToNames(pkDir->GetEntryList()));
    EXPECT_NE(nullptr, pkDir->GetDirInfo(Zt_String("leaf")));

    EXPECT_TRUE(pkDir->ChangeToParentDir());
    // Moving up shortens the relative text first: "sub/deeper" becomes "sub". From "sub" there is
    // no relative parent left, so the next step gives the base directory itself, as an absolute
    // path.
    EXPECT_EQ(Zt_String("sub"), pkDir->GetPath());
    EXPECT_TRUE(pkDir->ChangeToParentDir());
    EXPECT_EQ(Zt_String(m_kTree.Root().c_str()), pkDir->GetPath());

    std::unique_ptr<CGUIDirectory> pkEmpty = Open("");
    EXPECT_EQ(Zt_String("/"), pkEmpty->GetPath());
    // The current path is "/" by now, so this object has a different base from the one above. The
    // joined text keeps the slash of the base next to the separator, giving "//sub".
    std::unique_ptr<CGUIDirectory> pkRelative = Open("sub");
    pkRelative->MakePathAbs();
    EXPECT_EQ(Zt_String("//sub"), pkRelative->GetPath());
    // The working directory is back where the file system says it is.
    EXPECT_EQ(std::string("/"), std::filesystem::current_path().string());
}

// Listing enters the directory and afterwards returns to the working directory it started from.
// Each half can fail, and the two failures are reported differently.
TEST_F(DirectoryTest, ListingReportsPathsItCannotEnterOrLeave)
{
    {
        // A file passes the existence and access tests but cannot be entered.
        std::unique_ptr<CGUIDirectory> pkFile = Open(m_kTree.Path("b"));
        TraceRecorder kRecorder;
        EXPECT_EQ(0u, pkFile->GetEntryList().GetQuantity());
        // The second request tries again and reports again: a failed listing is not kept as an
        // empty result. That is why two identical lines are expected.
        EXPECT_EQ(0u, pkFile->GetEntryList().GetQuantity());
        const Names kExpected(2, "ERROR: CGUIDirectoryPOSIX::ListFiles: Can not switch to the path " +
                                     m_kTree.Path("b") + ".\n");
        EXPECT_EQ(kExpected, kRecorder.m_kLines);
    }
    m_kTree.Dir("gone");
    // Makes a directory current and then removes it, so a listing can still enter sub but has
    // nowhere to return to. On Linux a process may remove its own working directory if it is
    // empty.
    ASSERT_TRUE(m_rkFiles.SetCurrentPath(m_kTree.ZtPath("gone")));
    ASSERT_EQ(0, rmdir(m_kTree.Path("gone").c_str()));
    TraceRecorder kRecorder;
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Path("sub"));
    // The result is not needed; the call is there to trigger the listing and its failing return.
    pkDir->GetEntryList();
    const Names kExpected = {
        "ERROR: CGUIDirectoryPOSIX::ListFiles: Could not switch back to the original path '" +
        m_kTree.Path("gone") + "'.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
    // The process stays in the listed directory. current_path gives the resolved path, so the
    // expected side is made canonical in case the temporary tree is reached through a link.
    EXPECT_EQ(std::filesystem::canonical(m_kTree.Path("sub")).string(),
              std::filesystem::current_path().string());
    Zt_String kHere;
    ASSERT_TRUE(m_rkFiles.MakeAbsolutePath(Zt_String("."), kHere));
    // The wrapper's idea of the current path has to follow the process into sub, or later relative
    // paths would resolve against the removed directory.
    EXPECT_EQ(m_kTree.ZtPath("sub"), kHere);
}

// Operations take names relative to the directory. After a success the listing is up to date
// without RefreshList; a failure returns false and adds one report line.
TEST_F(DirectoryTest, DirectoryOperationsReportFailures)
{
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());
    // Makes the listing before the changes, so the checks below cannot pass merely because the
    // first request came late.
    pkDir->GetEntryList();
    TraceRecorder kRecorder;
    EXPECT_TRUE(pkDir->CreateSubDir(Zt_String("made")));
    struct stat kInfo;
    ASSERT_EQ(0, stat(m_kTree.Path("made").c_str(), &kInfo));
    EXPECT_TRUE(S_ISDIR(kInfo.st_mode));
    // Seven fixture entries and the new directory.
    EXPECT_EQ(8u, pkDir->GetEntryList().GetQuantity());
    EXPECT_TRUE(pkDir->RenameFile(Zt_String("a.txt"), Zt_String("renamed.txt")));
    EXPECT_NE(nullptr, pkDir->GetDirInfo(Zt_String("renamed.txt")));
    EXPECT_TRUE(pkDir->RemoveFile(Zt_String("renamed.txt")));
    EXPECT_EQ(nullptr, pkDir->GetDirInfo(Zt_String("renamed.txt")));
    // With false the directory is removed only if it is empty, which it is here.
    EXPECT_TRUE(pkDir->RemoveSubDir(Zt_String("made"), false));
    EXPECT_FALSE(m_kTree.Exists("made"));
    EXPECT_TRUE(kRecorder.m_kLines.empty());

    // The name is taken by an existing directory, and the report ends with the system's own error
    // text. The other two reports carry none.
    EXPECT_FALSE(pkDir->CreateSubDir(Zt_String("sub")));
    EXPECT_FALSE(pkDir->RemoveFile(Zt_String("missing")));
    EXPECT_FALSE(pkDir->RenameFile(Zt_String("missing"), Zt_String("other")));
    const Names kExpected = {
        "ERROR: CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"sub\". File exists.\n",
        "ERROR: CGUIDirectoryPOSIX::RemoveFile: Can not remove the file missing.\n",
        "ERROR: CGUIDirectoryPOSIX::RenameFile: Could not rename the file 'missing' to 'other'.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
}

// Recursive removal deletes links themselves and never what they point to. It is not undone on
// failure: entries deleted before the failing one stay deleted.
TEST_F(DirectoryTest, RemoveSubDirRemovesTreesWithLinksAsLinks)
{
    // The targets lie beside the tree to be removed, one linked as a directory and one as a file,
    // so following either link would damage outside/keep.
    m_kTree.Dir("outside");
    m_kTree.File("outside/keep", "kept");
    m_kTree.Dir("tree/a/b");
    m_kTree.File("tree/a/b/file", "x");
    m_kTree.File("tree/.hidden");
    m_kTree.Link("tree/to_outside", m_kTree.Path("outside"));
    m_kTree.Link("tree/a/to_keep", m_kTree.Path("outside/keep"));
    std::unique_ptr<CGUIDirectory> pkDir = Open(m_kTree.Root());

    TraceRecorder kRecorder;
    // Without the recursive flag a filled directory is refused and its contents stay untouched.
    EXPECT_FALSE(pkDir->RemoveSubDir(Zt_String("tree"), false));
    EXPECT_TRUE(m_kTree.Exists("tree/a/b/file"));
    EXPECT_TRUE(pkDir->RemoveSubDir(Zt_String("tree"), true));
    EXPECT_FALSE(m_kTree.Exists("tree"));
    // Reading the content back catches a target that was emptied as well as one that was deleted.
    EXPECT_EQ("kept", m_kTree.Read("outside/keep"));
    EXPECT_EQ(nullptr, pkDir->GetDirInfo(Zt_String("tree")));

    // A dangling link fails the existence test and stays, so its directory stays too.
    m_kTree.Dir("stuck");
    m_kTree.File("stuck/file");
    m_kTree.Link("stuck/dangling", "nowhere");
    EXPECT_FALSE(pkDir->RemoveSubDir(Zt_String("stuck"), true));
    // The ordinary file is gone although the call as a whole failed.
    EXPECT_FALSE(m_kTree.Exists("stuck/file"));
    EXPECT_TRUE(m_kTree.Exists("stuck/dangling"));
    // Two failures, two wordings: the first comes from the non-recursive call on tree, the second
    // from the recursive call on stuck. The successful removal in between reports nothing.
    const Names kExpected = {"ERROR: CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory "
                             "'tree'. The directory might not be "
                             "empty or the user does not have access permissions.\n",
                             "ERROR: CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory "
                             "'stuck'. Possibly something went "
                             "wrong with deleting the directory's contents.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
}

// Type questions look at the link itself, access questions at its target. So link is neither file
// nor directory, yet it is executable because b is.
TEST_F(DirectoryTest, EntriesAnswerQuestionsAboutThemselves)
{
    // A FIFO is neither directory, regular file nor link, which is the case IsSystem answers with
    // true.
    ASSERT_EQ(0, mkfifo(m_kTree.Path("fifo").c_str(), 0644));
    ASSERT_EQ(0, chmod(m_kTree.Path("b").c_str(), 0755));
    const struct
    {
        const char* pcName;
        bool bDir, bFile, bLink, bSystem, bHidden, bExecutable;
        long long llSize;
        const char* pcLinkTarget;
    } akCases[] = {
        {"sub", true, false, false, false, false, true, -1, ""},
        {"b", false, true, false, false, false, true, 5, ""},
        {"a.txt", false, true, false, false, false, false, 100, ""},
        {".hidden", false, true, false, false, true, false, 2, ""},
        {"link", false, false, true, false, false, true, 1, "b"},
        {"fifo", false, false, false, true, false, false, 0, ""},
    };
    TraceRecorder kRecorder;
    for (const auto& rkCase : akCases)
    {
        // Built from name and base directory alone, without a directory object or a listing.
        const CGUIDirInfoPOSIX kEntry(Zt_String(rkCase.pcName), Zt_String(m_kTree.Root().c_str()));
        EXPECT_TRUE(kEntry.CheckExist()) << rkCase.pcName;
        EXPECT_TRUE(kEntry.IsReadable()) << rkCase.pcName;
        EXPECT_TRUE(kEntry.IsWritable()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bDir, kEntry.IsDir()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bFile, kEntry.IsFile()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bLink, kEntry.IsSymLink()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bSystem, kEntry.IsSystem()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bHidden, kEntry.IsHidden()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bExecutable, kEntry.IsExecutable()) << rkCase.pcName;
        EXPECT_FALSE(kEntry.IsRoot()) << rkCase.pcName;
        // -1 marks a size that is not checked: the size of a directory depends on the file system.
        if (rkCase.llSize >= 0)
        {
            EXPECT_EQ(rkCase.llSize, kEntry.GetSize()) << rkCase.pcName;
        }
        EXPECT_EQ(Zt_String(rkCase.pcLinkTarget), kEntry.ReadLink()) << rkCase.pcName;
        // Expects new files to carry the real user and group of the process. A temporary directory
        // with the setgid bit would hand down its own group instead.
        EXPECT_EQ(getuid(), kEntry.GetOwnerID()) << rkCase.pcName;
        EXPECT_EQ(getgid(), kEntry.GetGroupID()) << rkCase.pcName;
        // The running user and group need entries in the system's account databases, as the names
        // are read straight from the returned records.
        EXPECT_EQ(Zt_String(getpwuid(getuid())->pw_name), kEntry.GetOwnerName()) << rkCase.pcName;
        EXPECT_EQ(Zt_String(getgrgid(getgid())->gr_name), kEntry.GetGroupName()) << rkCase.pcName;
    }
    // Asking a question that does not apply, such as the link target of a regular file, is not an
    // error and leaves no report.
    EXPECT_TRUE(kRecorder.m_kLines.empty());

    // 1000000000 s: Sunday, 9 September 2001, 01:46:40 UTC. An unknown kind is time 0.
    const CGUIDirInfoPOSIX kFile(m_kTree.ZtPath("x"), Zt_String(""));
    // The file is created after its entry object, so the answers below must come from the disk at
    // the time of the call.
    m_kTree.File("x", "", 1000000000);
    const CGUIDirInfo::FileDate_t kModified = kFile.GetTimeLatestModified();
    // 1000000000 s is 11574 whole days and 6400 s, and 6400 s is 1:46:40. The month counts from 1
    // and the weekday from 0 for Sunday.
    EXPECT_EQ((std::vector<long long>{0, 1000000000, 2001, 9, 9, 1, 46, 40, 0}),
              (std::vector<long long>{kModified.m_uiHigh, kModified.m_uiLow, kModified.m_iYear,
                                      kModified.m_iMonth, kModified.m_iDay, kModified.m_iHour,
                                      kModified.m_iMinute, kModified.m_iSecond, kModified.m_iDayOfWeek}));
    EXPECT_EQ(1000000000u, kFile.GetTimeLatestRead().m_uiLow);
    // The created time is not moved by backdating the file, and its exact value depends on when
    // the test runs, so it is compared loosely.
    EXPECT_LT(1000000000u, kFile.GetTimeCreated().m_uiLow);
    const CGUIDirInfo::FileDate_t kEpoch = kFile.GetTime(CGUIDirInfo::FileTime_t(7));
    // Time 0 fills in a valid date, 1 January 1970, a Thursday (4). A failed query looks
    // different: it gives 0xFFFFFFFF and -1 fields.
    EXPECT_EQ((std::vector<int>{0, 1970, 1, 1, 0, 0, 0, 4}),
              (std::vector<int>{int(kEpoch.m_uiLow), kEpoch.m_iYear, kEpoch.m_iMonth, kEpoch.m_iDay,
                                kEpoch.m_iHour, kEpoch.m_iMinute, kEpoch.m_iSecond, kEpoch.m_iDayOfWeek}));

    const CGUIDirInfoPOSIX kRoot(Zt_String("/"), Zt_String(""));
    EXPECT_TRUE(kRoot.IsRoot());
    EXPECT_TRUE(kRoot.IsDir());
}

// Existence, access and name questions answer false silently. Questions that need the file's
// status also report each failure and return a fixed value.
TEST_F(DirectoryTest, MissingEntriesReportEveryQuestion)
{
    const CGUIDirInfoPOSIX kMissing(Zt_String("missing"), Zt_String(m_kTree.Root().c_str()));
    const std::string kPath = m_kTree.Path("missing");
    TraceRecorder kRecorder;
    EXPECT_FALSE(kMissing.CheckExist());
    EXPECT_FALSE(kMissing.IsReadable());
    EXPECT_FALSE(kMissing.IsWritable());
    EXPECT_FALSE(kMissing.IsExecutable());
    EXPECT_FALSE(kMissing.IsHidden());
    EXPECT_FALSE(kMissing.IsRoot());
    // Checked before the second group starts, so a report from the first group cannot hide among
    // the expected ones.
    EXPECT_TRUE(kRecorder.m_kLines.empty());

    EXPECT_FALSE(kMissing.IsDir());
    EXPECT_FALSE(kMissing.IsFile());
    EXPECT_FALSE(kMissing.IsSystem());
    EXPECT_FALSE(kMissing.IsSymLink());
    EXPECT_EQ(0, kMissing.GetSize());
    // The largest unsigned value, -1 converted, marks an unknown owner or group, because 0 is a
    // real ID.
    EXPECT_EQ(0xFFFFFFFFu, kMissing.GetOwnerID());
    EXPECT_EQ(0xFFFFFFFFu, kMissing.GetGroupID());
    const CGUIDirInfo::FileDate_t kTime = kMissing.GetTime(CGUIDirInfo::FILETIME_MODIFIED);
    EXPECT_EQ(
        (std::vector<long long>{0, 0xFFFFFFFF, -1, -1, -1, -1, -1, -1, -1}),
        (std::vector<long long>{kTime.m_uiHigh, kTime.m_uiLow, kTime.m_iYear, kTime.m_iMonth, kTime.m_iDay,
                                kTime.m_iHour, kTime.m_iMinute, kTime.m_iSecond, kTime.m_iDayOfWeek}));
    // One line for each call, in call order. The second IsFile line is logged during the IsSystem
    // call.
    const Names kExpected = {"ERROR: CGUIDirInfoPOSIX::IsDir: lstat error for name '" + kPath +
                                 "'. No such file or directory.\n",
                             "ERROR: CGUIDirInfoPOSIX::IsFile: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX::IsFile: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX:::IsSymLink: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX::GetSize: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX::GetOwnerID: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX::GetGroupID: lstat error for name '" + kPath + "'\n",
                             "ERROR: CGUIDirInfoPOSIX::GetTime: lstat error for name '" + kPath + "'\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    // The name lookups are compared on their own, because each of them logs two lines.
    kRecorder.m_kLines.clear();
    EXPECT_EQ(Zt_String(""), kMissing.GetOwnerName());
    EXPECT_EQ(Zt_String(""), kMissing.GetGroupName());
    // GetOwnerName first asks for the owner ID, which fails and reports; the account lookup with
    // the resulting 0xFFFFFFFF then fails and reports too. The group name takes the same route.
    const Names kNames = {"ERROR: CGUIDirInfoPOSIX::GetOwnerID: lstat error for name '" + kPath + "'\n",
                          "ERROR: CGUIDirInfoPOSIX::GetOwnerName: getpwuid error.\n",
                          "ERROR: CGUIDirInfoPOSIX::GetGroupID: lstat error for name '" + kPath + "'\n",
                          "ERROR: CGUIDirInfoPOSIX::GetGroupName: getgrgid error.\n"};
    EXPECT_EQ(kNames, kRecorder.m_kLines);
}

// These operations work on text, so no tree is needed and the paths need not exist.
TEST(DirInfoTest, PathOperationsUseTheBaseDirectory)
{
    // Plain parts keep the path as written, while absolute forms are joined to the base and
    // normalised. For "../x.tar.gz" on "/home/u/" the directory part stays "..", but the absolute
    // file is /home/x.tar.gz. An absolute path ignores the base. A backslash counts as a
    // separator, and the suffix starts after the last dot, so "x.tar.gz" splits into "x.tar" and
    // "gz".
    const struct
    {
        const char* pcPath;
        const char* pcBase;
        bool bAbsolute;
        const char* pcAbsFile;
        const char* pcDirPart;
        const char* pcAbsDir;
        const char* pcName;
        const char* pcBaseName;
        const char* pcSuffix;
    } akCases[] = {
        {"doc/a.txt", "/home/u", false, "/home/u/doc/a.txt", "doc", "/home/u/doc", "a.txt", "a", "txt"},
        {"../x.tar.gz", "/home/u/", false, "/home/x.tar.gz", "..", "/home", "x.tar.gz", "x.tar", "gz"},
        {"/etc/./hosts", "/home/u", true, "/etc/hosts", "/etc/.", "/etc", "hosts", "hosts", ""},
        {"a\\b", "/r", false, "/r/a/b", "a", "/r/a", "b", "b", ""},
    };
    for (const auto& rkCase : akCases)
    {
        CGUIDirInfoPOSIX kEntry(Zt_String(rkCase.pcPath), Zt_String(rkCase.pcBase));
        EXPECT_EQ(rkCase.bAbsolute, kEntry.IsAbsPath()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcAbsFile), kEntry.GetAbsPath_File()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcDirPart), kEntry.GetPath()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcAbsDir), kEntry.GetAbsPath()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcName), kEntry.GetFileName()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcBaseName), kEntry.GetFileBaseName()) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcSuffix), kEntry.GetFileSuffix()) << rkCase.pcPath;

        CGUIDirInfoPOSIX kCopy(kEntry);
        kCopy.MakePathAbs();
        EXPECT_TRUE(kCopy.IsAbsPath()) << rkCase.pcPath;
        // Making the path absolute must not change the place it points to.
        EXPECT_EQ(Zt_String(rkCase.pcAbsFile), kCopy.GetAbsPath_File()) << rkCase.pcPath;
        kCopy = kEntry;
        // The assignment brings the original path back, which also shows that changing the copy
        // left its source alone.
        EXPECT_EQ(kEntry.GetPath_File(), kCopy.GetPath_File());
    }

    CGUIDirInfoPOSIX kMoved(Zt_String("a"), Zt_String("/base"));
    // Only the path changes; the base "/base" stays. The new text is stored as given, with its
    // trailing slash, and the absolute form drops it.
    kMoved.ChangeFilePath(Zt_String("b/c/"));
    EXPECT_EQ(Zt_String("b/c/"), kMoved.GetPath_File());
    EXPECT_EQ(Zt_String("/base/b/c"), kMoved.GetAbsPath_File());
}

/*
 * Checks the path arithmetic of the file system singleton, mostly with tables of input and
 * expected text, and its opening of files and place in the component registry. Most cases are pure
 * string work and need no files. Results come back through an output argument with a success flag,
 * so outputs are often preloaded with a marker that shows whether they were written. A subclass
 * with another separator exercises the operations that refuse one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "core/CGUIComponentManager.h"
#include "support/TraceRecorder.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/posix/CGUIFileSysWrapPOSIX.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/Zt_String.h"

// Backslashes become slashes and one trailing slash is dropped, unless the slash is the whole
// path. Double slashes are not merged: "a//" loses one slash and becomes "a/".
TEST(FileSysWrapTest, PlatformPathUsesSlashes)
{
    const struct
    {
        const char* pcPath;
        const char* pcExpected;
    } akCases[] = {
        {"", ""},          {"/", "/"},
        {"\\", "/"},       {"a/b/", "a/b"},
        {"a//", "a/"},     {"a\\b\\c", "a/b/c"},
        {"\\a", "/a"},     {"a\\\\b", "a//b"},
        {"a\\b\\", "a/b"}, {"dir/file.xml", "dir/file.xml"},
    };
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(Zt_String(rkCase.pcExpected), rkFiles.MakePlatformPath(Zt_String(rkCase.pcPath)))
            << "path '" << rkCase.pcPath << "'";
    }
    EXPECT_EQ(Zt_String("/"), rkFiles.GetDirSeparator());
}

// The result is an object even when opening fails, so callers have to look at the mode or the last
// error and not at the pointer. The caller owns it.
TEST(FileSysWrapTest, OpenPlatformFileAlwaysGivesAFile)
{
    std::unique_ptr<Zt_PlatformFile> pkMissing(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(Zt_String("/nonexistent/dir/file"), 1));
    ASSERT_NE(nullptr, pkMissing);
    EXPECT_EQ(0u, pkMissing->GetMode());
    EXPECT_EQ(1u, pkMissing->GetLastError());

    // mkstemp creates the file under a unique name. Its own handle is closed because only the path
    // is needed.
    char acPath[] = "/tmp/tamsel_fs_XXXXXX";
    int iHandle = mkstemp(acPath);
    ASSERT_GE(iHandle, 0);
    close(iHandle);
    std::unique_ptr<Zt_PlatformFile> pkFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(Zt_String(acPath), 2));
    EXPECT_EQ(2u, pkFile->GetMode() & 3);
    // Releases the object before the file it refers to is removed.
    pkFile.reset();
    std::remove(acPath);
}

// Deleting the registry's file system must leave the singleton usable, and asking the registry
// again must hand out that same singleton. The last check compares the two current addresses, not
// the one from before the deletion.
TEST(FileSysWrapTest, RegistryHandsOutTheLastingInstance)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), &rkRegistry.GetFileSystem());
    rkRegistry.DeleteFileSystem();
    EXPECT_FALSE(rkRegistry.HasFileSystem());
    EXPECT_EQ(Zt_String("a/b"), CGUIFileSysWrap::GetInstance().MakePlatformPath(Zt_String("a\\b")));
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), &rkRegistry.GetFileSystem());
}

namespace
{
struct PathCase
{
    const char* pcPath;
    const char* pcExpected;
};

// A separator of more than one 7-bit character, for the operations that refuse one.
class WideSeparatorFileSys : public CGUIFileSysWrapPOSIX
{
public:
    // The text is read as UTF-8, so a two-byte sequence becomes one character outside the 7-bit
    // range.
    explicit WideSeparatorFileSys(const char* pcSeparator) : m_kSeparator(pcSeparator, 0, Zt_String::eUTF8) {}
    // The path operations get their separator through this virtual call, so overriding it is
    // enough to change their behaviour. It returns a reference, which is why the text is kept in a
    // member.
    const Zt_String& GetDirSeparator() const override { return m_kSeparator; }

private:
    Zt_String m_kSeparator;
};
} // namespace

// "." parts vanish and ".." cancels the name before it: in "x/a/../../b" the first ".." removes a,
// the second x, leaving "b". With no name left to cancel, ".." is kept in a relative path and
// dropped at the root. Only whole parts count, so "a..b" and "..." are ordinary names.
TEST(FileSysWrapTest, NormalisedPathsFollowTheTable)
{
    const PathCase akCases[] = {
        {"./a/b", "a/b"},
        {"a/././b", "a/b"},
        {"a/.", "a"},
        {"./a/./b/.", "a/b"},
        {"../../a", "../../a"},
        {"a/b/../c", "a/c"},
        {"a/b/..", "a"},
        {"x/a/../../b", "b"},
        {"a/b/../../c", "c"},
        {"b/../c", "c"},
        {"../b/../c", "../c"},
        {"a..b/c", "a..b/c"},
        {"a//b", "a//b"},
        // Beyond the table: the root stays, and nothing left of a relative path is ".".
        {"/b/../c", "/c"},
        {"/../c", "/c"},
        {"/../../c", "/c"},
        {"/a/b/../c", "/a/c"},
        {"/a/../../c", "/c"},
        {"/b/..", "/"},
        {"/.", "/"},
        {"/", "/"},
        {"b/..", "."},
        {"a/b/../..", "."},
        {".", "."},
        {"a\\b\\..\\c", "a/c"},
        {"a/.../b", "a/.../b"},
        {"a/..b/c", "a/..b/c"},
        // A ".." left at the front after a cancellation stays at the front.
        {"../a/../../b", "../../b"},
        {"a/../../b", "../b"},
    };
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (const PathCase& rkCase : akCases)
    {
        Zt_String kResult("untouched");
        EXPECT_TRUE(rkFiles.MakeNormalizedPlatformPath(Zt_String(rkCase.pcPath), kResult)) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcExpected), kResult) << "path '" << rkCase.pcPath << "'";
    }
}

// The result leads from base to target: one ".." for each base part after the common start, then
// the rest of the target. From /x/a/b to /x/c/d the common part is /x, giving "../../c/d". Whole
// parts are compared, so /x/a and /x/ab share only /x. A target below the base starts with "./".
// Sharing nothing but the root gives no result. Both paths are normalised first, as the last row
// shows.
TEST(FileSysWrapTest, RelativePathsFollowTheTable)
{
    const struct
    {
        const char* pcBase;
        const char* pcTarget;
        const char* pcExpected; // null: no relative path
    } akCases[] = {
        {"/x/a/b", "/x/a", ".."},          {"/x/a/b/c", "/x/a", "../.."},
        {"/x/a", "/x/a/b/c", "./b/c"},     {"/x/a", "/x/a", "."},
        {"/x/a/b", "/x/c/d", "../../c/d"}, {"/x/a/b", "/x/ab", "../../ab"},
        {"/x/ab", "/x/a", "../a"},         {"/a", "/b", nullptr},
        {"a/b", "c/d", nullptr},           {"/x/./a/b/..", "/x/a/", "."},
    };
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (const auto& rkCase : akCases)
    {
        Zt_String kResult("untouched");
        const bool bMade =
            rkFiles.CreateRelativePath(Zt_String(rkCase.pcBase), Zt_String(rkCase.pcTarget), kResult);
        EXPECT_EQ(rkCase.pcExpected != nullptr, bMade) << rkCase.pcBase << " -> " << rkCase.pcTarget;
        // After a refusal the output text is not checked here.
        if (rkCase.pcExpected != nullptr)
        {
            EXPECT_EQ(Zt_String(rkCase.pcExpected), kResult) << rkCase.pcBase << " -> " << rkCase.pcTarget;
        }
    }
}

// A trailing slash is dropped before splitting, and the suffix starts after the last dot.
// ".profile" therefore has an empty base name and the suffix "profile". The directory part of "/c"
// is empty, while "/" is its own directory part and name.
TEST(FileSysWrapTest, PathPartsFollowTheTable)
{
    const struct
    {
        const char* pcPath;
        const char* pcPathPart;
        const char* pcName;
        const char* pcBaseName;
        const char* pcSuffix;
    } akCases[] = {
        {"a/b/c", "a/b", "c", "c", ""},
        {"c", "", "c", "c", ""},
        {"/c", "", "c", "c", ""},
        {"a/b/", "a", "b", "b", ""},
        {"dir/archive.tar.gz", "dir", "archive.tar.gz", "archive.tar", "gz"},
        {".profile", "", ".profile", "", "profile"},
        {"a.", "", "a.", "a", ""},
        {"/", "/", "/", "/", ""},
        {"a\\b.txt", "a", "b.txt", "b", "txt"},
    };
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (const auto& rkCase : akCases)
    {
        const Zt_String kPath(rkCase.pcPath);
        EXPECT_EQ(Zt_String(rkCase.pcPathPart), rkFiles.GetPath(kPath)) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcName), rkFiles.GetFileName(kPath)) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcBaseName), rkFiles.GetFileBaseName(kPath)) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcSuffix), rkFiles.GetFileSuffix(kPath)) << rkCase.pcPath;
    }
}

// One character is dropped at the split, whatever the separator's length: "a::b::c" is cut at
// index 1 and leaves ":b::c" on the right, "a::b" is cut at index 2 and leaves "a:" on the left.
// Without a match the whole text goes left and the right part is emptied.
TEST(FileSysWrapTest, SeparateStringAtFirstOrLastOccurrence)
{
    const struct
    {
        const char* pcText;
        const char* pcSeparator;
        bool bAtFirst;
        const char* pcLeft;
        const char* pcRight;
    } akCases[] = {
        {"a/b/c", "/", true, "a", "b/c"},
        {"a/b/c", "/", false, "a/b", "c"},
        {"abc", "/", true, "abc", ""},
        {"abc", "/", false, "abc", ""},
        {"/c", "/", false, "", "c"},
        {"c/", "/", false, "c", ""},
        {"a::b::c", "::", true, "a", ":b::c"},
        {"a::b", "::", false, "a:", "b"},
        {"", "/", false, "", ""},
    };
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (const auto& rkCase : akCases)
    {
        Zt_String kLeft("old");
        Zt_String kRight("old");
        rkFiles.SeparateString(Zt_String(rkCase.pcText), kLeft, kRight, Zt_String(rkCase.pcSeparator),
                               rkCase.bAtFirst);
        EXPECT_EQ(Zt_String(rkCase.pcLeft), kLeft) << rkCase.pcText << " " << rkCase.bAtFirst;
        EXPECT_EQ(Zt_String(rkCase.pcRight), kRight) << rkCase.pcText << " " << rkCase.bAtFirst;
    }

    // The left part may be the text itself.
    Zt_String kText("a/b");
    Zt_String kRight("old");
    // Text and left part are one object here, so the right part must not be taken from the text
    // after the left part has been written.
    rkFiles.SeparateString(kText, kText, kRight, Zt_String("/"), true);
    EXPECT_EQ(Zt_String("a"), kText);
    EXPECT_EQ(Zt_String("b"), kRight);

    TraceRecorder kRecorder;
    Zt_String kLeft;
    // kRight still holds "b" from the call above, so the check below shows that the refused call
    // clears it.
    rkFiles.SeparateString(Zt_String("a/b"), kLeft, kRight, Zt_String(""), false);
    EXPECT_EQ(Zt_String("a/b"), kLeft);
    EXPECT_EQ(Zt_String(""), kRight);
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIFileSysWrap::SeparateString: The length of separator is 0.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
}

// These tests take the text as written, without turning backslashes into slashes, so "\\" is a
// drive but not absolute. The directory form adds a slash unless the text is empty or already ends
// in one.
TEST(FileSysWrapTest, AbsoluteDriveAndDirectoryForms)
{
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    const struct
    {
        const char* pcPath;
        bool bAbsolute;
        bool bDrive;
        const char* pcDirectoryForm;
    } akCases[] = {
        {"/", true, true, "/"},     {"\\", false, true, "\\/"},    {"//", true, true, "//"},
        {"/a", true, false, "/a/"}, {"a/", false, false, "a/"},    {"", false, false, ""},
        {"a", false, false, "a/"},  {"\\a", false, false, "\\a/"},
    };
    for (const auto& rkCase : akCases)
    {
        const Zt_String kPath(rkCase.pcPath);
        EXPECT_EQ(rkCase.bAbsolute, rkFiles.IsStrAbsolute(kPath)) << rkCase.pcPath;
        EXPECT_EQ(rkCase.bDrive, rkFiles.IsDrive(kPath)) << rkCase.pcPath;
        EXPECT_EQ(Zt_String(rkCase.pcDirectoryForm), rkFiles.MakeDirectoryPath(kPath)) << rkCase.pcPath;
    }
    EXPECT_EQ(Zt_String("/"), rkFiles.GetRootPath());

    Zt_String kResult;
    EXPECT_TRUE(rkFiles.MakeAbsolutePath(Zt_String("/x/../y"), kResult));
    // An absolute path comes back unchanged, ".." included. Relative input is joined to the
    // current directory and normalised, as the last check shows.
    EXPECT_EQ(Zt_String("/x/../y"), kResult);
    Zt_String kHere;
    ASSERT_TRUE(rkFiles.MakeAbsolutePath(Zt_String("."), kHere));
    char acWorkingDir[4096];
    ASSERT_NE(nullptr, getcwd(acWorkingDir, sizeof(acWorkingDir)));
    EXPECT_EQ(Zt_String(acWorkingDir, 0, Zt_String::eUTF8), kHere);
    ASSERT_TRUE(rkFiles.MakeAbsolutePath(Zt_String("sub/./x/../file"), kResult));
    EXPECT_EQ(kHere + "/sub/file", kResult);
}

// A refused separator gives false or, for the count, -1. That keeps it apart from 0, the answer
// for null text with a valid separator.
TEST(FileSysWrapTest, SeparatorMustBeOneSevenBitCharacter)
{
    const unsigned char aucText[] = "a/b/c";
    EXPECT_EQ(2, CGUIFileSysWrap::GetInstance().CountNumberOfSeparators(aucText));
    EXPECT_EQ(0, CGUIFileSysWrap::GetInstance().CountNumberOfSeparators(nullptr));

    // Two ways to break the rule: two 7-bit characters, and one character that needs two bytes.
    for (const char* pcSeparator : {"//", "\xC3\xA9"})
    {
        WideSeparatorFileSys kFiles(pcSeparator);
        Zt_String kResult("untouched");
        EXPECT_FALSE(kFiles.MakeNormalizedPlatformPath(Zt_String("a/./b"), kResult)) << pcSeparator;
        EXPECT_FALSE(kFiles.CreateRelativePath(Zt_String("/x/a"), Zt_String("/x/b"), kResult)) << pcSeparator;
        // Neither refused call may have written to the output.
        EXPECT_EQ(Zt_String("untouched"), kResult);
        EXPECT_EQ(-1, kFiles.CountNumberOfSeparators(aucText)) << pcSeparator;
    }
}

/*
 * Exercises the POSIX file system wrapper on real files, directories and links rather than on a
 * mock. The fixture builds a small tree for each test, the test calls the shared wrapper instance,
 * and the outcome is checked through the tree helper, std::filesystem or plain POSIX calls, so
 * that the wrapper does not vouch for itself. Where messages matter, a TraceRecorder is set up
 * before the calls, and its lines are compared in full. The wrapper instance, the working
 * directory and HOME belong to the whole process, so a change to them can reach beyond the line
 * that makes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/TraceRecorder.h"
#include "wrappers/CGUIDirInfo.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/posix/CGUIFileSysWrapPOSIX.h"
#include "zt/Zt_String.h"
#include "wrappers/TempTree.h"

namespace
{
// Reads the working directory like the lasting instance does, and shows what it found.
class FreshFileSys : public CGUIFileSysWrapPOSIX
{
public:
    // Exposes the base class's member, so that a test can see what construction alone put there.
    const Zt_String& CurrentPath() const { return m_kCurrentPath; }
};

// Lists one level only. The iterator gives entries in no set order, so they are sorted to compare
// equal to a literal list; a directory that can't be opened throws.
std::vector<std::string> NamesIn(const std::string& kDirectory)
{
    std::vector<std::string> kNames;
    for (const auto& rkEntry : std::filesystem::directory_iterator(kDirectory))
    {
        kNames.push_back(rkEntry.path().filename().string());
    }
    std::sort(kNames.begin(), kNames.end());
    return kNames;
}

class FileSysDiskTest : public ::testing::Test
{
protected:
    FileSysDiskTest() : m_rkFiles(CGUIFileSysWrap::GetInstance())
    {
        // Three bytes and a fixed modification time, both of which the size and time test expects
        // back exactly.
        m_kTree.File("f", "abc", 1000000000);
        m_kTree.Dir("d");
        m_kTree.Link("ld", "d");
        m_kTree.Link("lf", "f");
        // The target is never created, so following this link fails although the link itself is
        // there.
        m_kTree.Link("dangling", "missing");
    }

    TempTree m_kTree;
    CGUIFileSysWrap& m_rkFiles;
};
} // namespace

TEST_F(FileSysDiskTest, ExistenceTestsLookAtLinksAsThePartSays)
{
    const struct
    {
        const char* pcName;
        bool bFileOrDirectory;
        bool bFile;
        bool bDirectory;
    } akCases[] = {
        {"f", true, true, false},
        {"d", true, false, true},
        {"d/", true, false, true},
        // A link to a directory exists, yet is no directory.
        {"ld", true, false, false},
        {"lf", true, true, false},
        {"dangling", false, false, false},
        {"missing", false, false, false},
    };
    // The three answers are independent: "ld" exists but is neither file nor directory, so one
    // can't be derived from the other two.
    for (const auto& rkCase : akCases)
    {
        const Zt_String kPath = m_kTree.ZtPath(rkCase.pcName);
        EXPECT_EQ(rkCase.bFileOrDirectory, m_rkFiles.CheckIfFileOrDirectoryExists(kPath)) << rkCase.pcName;
        EXPECT_EQ(rkCase.bFile, m_rkFiles.CheckIfFileExists(kPath)) << rkCase.pcName;
        EXPECT_EQ(rkCase.bDirectory, m_rkFiles.CheckIfDirectoryExists(kPath)) << rkCase.pcName;
    }
}

TEST_F(FileSysDiskTest, SizeAndTimeFollowLinks)
{
    EXPECT_EQ(3, m_rkFiles.GetFileSize(m_kTree.ZtPath("f")));
    // A link's own size would be the length of the path stored in it; 3 shows that the target was
    // measured.
    EXPECT_EQ(3, m_rkFiles.GetFileSize(m_kTree.ZtPath("lf")));
    EXPECT_EQ(1000000000, m_rkFiles.GetFileDateTime(m_kTree.ZtPath("f")));
    EXPECT_EQ(1000000000, m_rkFiles.GetFileDateTime(m_kTree.ZtPath("lf")));
    // Failure is reported as -1, which keeps it apart from an empty file's size of 0.
    EXPECT_EQ(-1, m_rkFiles.GetFileSize(m_kTree.ZtPath("missing")));
    EXPECT_EQ(-1, m_rkFiles.GetFileDateTime(m_kTree.ZtPath("dangling")));
}

TEST_F(FileSysDiskTest, RemoveFileRemovesFilesAndLinksToThem)
{
    m_kTree.File("g");
    const struct
    {
        const char* pcName;
        bool bRemoved;
    } akCases[] = {{"g", true},   {"lf", true},        {"d", false},
                   {"ld", false}, {"dangling", false}, {"missing", false}};
    for (const auto& rkCase : akCases)
    {
        // Must be read before the call, since afterwards a removed entry looks like one that never
        // existed.
        const bool bExisted = m_kTree.Exists(rkCase.pcName);
        EXPECT_EQ(rkCase.bRemoved, m_rkFiles.RemoveFile(m_kTree.ZtPath(rkCase.pcName))) << rkCase.pcName;
        // An entry remains only if it was there and removal was refused: "d" gives true && !false,
        // so it must still exist; "g" gives true && !true, so it must be gone; "missing" stays
        // absent.
        EXPECT_EQ(bExisted && !rkCase.bRemoved, m_kTree.Exists(rkCase.pcName)) << rkCase.pcName;
    }
    // The link went, not the file it led to.
    EXPECT_EQ("abc", m_kTree.Read("f"));
}

TEST_F(FileSysDiskTest, SetCurrentPathTakesOnlyAbsoluteExistingDirectories)
{
    const std::string kBefore = std::filesystem::current_path().string();
    TraceRecorder kRecorder;
    EXPECT_FALSE(m_rkFiles.SetCurrentPath(Zt_String("d")));
    EXPECT_EQ(kBefore, std::filesystem::current_path().string());
    EXPECT_FALSE(m_rkFiles.SetCurrentPath(m_kTree.ZtPath("missing")));
    EXPECT_EQ(kBefore, std::filesystem::current_path().string());
    // One line for each refused call, in call order. The relative path has a message of its own,
    // distinct from that of a directory that can't be entered.
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path 'd'.\n",
        "ERROR: CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory to the "
        "path '" +
            m_kTree.Path("missing") + "'.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    ASSERT_TRUE(m_rkFiles.SetCurrentPath(m_kTree.ZtPath("d/")));
    // The system reports the working directory with links resolved, so the expected path is made
    // canonical too; otherwise a temporary directory reached through a link would fail here.
    EXPECT_EQ(std::filesystem::canonical(m_kTree.Path("d")).string(),
              std::filesystem::current_path().string());
    Zt_String kAbsolute;
    // "x" does not exist and need not. The path was set as "d/", and the result is "d/x" without a
    // doubled slash.
    ASSERT_TRUE(m_rkFiles.MakeAbsolutePath(Zt_String("x"), kAbsolute));
    EXPECT_EQ(m_kTree.ZtPath("d/x"), kAbsolute);
    // Still the two lines from before: the successful calls added nothing.
    EXPECT_EQ(2u, kRecorder.m_kLines.size());
}

TEST_F(FileSysDiskTest, ExecutableHomeAndDrives)
{
    const std::string kExecutable = Utf8Text(m_rkFiles.GetExecutablePath());
    ASSERT_FALSE(kExecutable.empty());
    EXPECT_EQ('/', kExecutable.back());
    // On Linux this link names the running binary. parent_path drops the file name and the slash
    // before it, so /a/b/prog becomes /a/b and the slash is added again.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/", kExecutable);

    const char* pcHome = std::getenv("HOME");
    // Copied because setenv may invalidate the text getenv points to. Later pcHome is only
    // compared with null, which tells an unset HOME from an empty one.
    const std::string kSavedHome = pcHome != nullptr ? pcHome : "";
    // The last two bytes are one character in UTF-8, so the test also fails if the value is taken
    // byte by byte.
    setenv("HOME", "/home/someone \xC3\xA9", 1);
    EXPECT_EQ(Zt_String("/home/someone \xC3\xA9", 0, Zt_String::eUTF8), m_rkFiles.GetHomePath());
    unsetenv("HOME");
    EXPECT_EQ(Zt_String("/"), m_rkFiles.GetHomePath());
    if (pcHome != nullptr)
    {
        setenv("HOME", kSavedHome.c_str(), 1);
    }

    const Zt_TListDoubleLinked<CGUIDirInfo*>& rkDrives = m_rkFiles.GetDrives();
    ASSERT_EQ(1u, rkDrives.GetQuantity());
    CGUIDirInfo* pkRoot = *rkDrives.GetBegin();
    EXPECT_EQ(Zt_String("/"), pkRoot->GetPath_File());
    EXPECT_TRUE(pkRoot->IsRoot());
    EXPECT_TRUE(pkRoot->IsDir());
    const Zt_TListDoubleLinked<CGUIDirInfo*>& rkAgain = m_rkFiles.GetDrives();
    // A second call must hand out the same list with the same single entry, not append another
    // root.
    EXPECT_EQ(&rkDrives, &rkAgain);
    ASSERT_EQ(1u, rkAgain.GetQuantity());
    EXPECT_EQ(pkRoot, *rkAgain.GetBegin());
    m_rkFiles.DeInit();
    // The list is read through the earlier reference, so DeInit may empty it but must not destroy
    // the list itself.
    EXPECT_EQ(0u, rkDrives.GetQuantity());
}

TEST_F(FileSysDiskTest, UnreadableWorkingDirectoryLeavesTheCurrentPathEmpty)
{
    m_kTree.Dir("gone");
    ASSERT_EQ(0, chdir(m_kTree.Path("gone").c_str()));
    // Linux lets a process remove the directory it stands in; from then on getcwd has no path to
    // return and fails.
    ASSERT_EQ(0, rmdir(m_kTree.Path("gone").c_str()));
    TraceRecorder kRecorder;
    FreshFileSys kFiles;
    EXPECT_TRUE(kFiles.CurrentPath().IsEmpty());
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    // Back to a directory that exists, without which current_path below would throw.
    ASSERT_EQ(0, chdir(m_kTree.Path("d").c_str()));
    FreshFileSys kInDirectory;
    EXPECT_EQ(Zt_String(std::filesystem::current_path().c_str(), 0, Zt_String::eUTF8),
              kInDirectory.CurrentPath());
    // The count stays at one, so the second construction reported no error.
    EXPECT_EQ(1u, kRecorder.m_kLines.size());
}

TEST_F(FileSysDiskTest, CpFileCopiesContentsModeAndTimes)
{
    const std::string kContents(10000, 'x');
    // 10003 bytes with a distinct tail: a copy that loses its last, partly filled block would lack
    // "end".
    m_kTree.File("src.bin", kContents + "end", 1200000000);
    ASSERT_EQ(0, chmod(m_kTree.Path("src.bin").c_str(), 0640));
    TraceRecorder kRecorder;

    // A new name, and an existing directory that takes the source's name.
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src.bin"), m_kTree.ZtPath("copy.bin"), false, false));
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src.bin"), m_kTree.ZtPath("d"), false, false));
    for (const char* pcCopy : {"copy.bin", "d/src.bin"})
    {
        EXPECT_EQ(kContents + "end", m_kTree.Read(pcCopy)) << pcCopy;
        struct stat kInfo;
        ASSERT_EQ(0, stat(m_kTree.Path(pcCopy).c_str(), &kInfo)) << pcCopy;
        // st_mode also holds the file type; the mask keeps the permission bits, so 0100640 becomes
        // 0640.
        EXPECT_EQ(0640u, kInfo.st_mode & 07777) << pcCopy;
        EXPECT_EQ(1200000000, kInfo.st_mtime) << pcCopy;
    }
    // Relative names are taken from the current path.
    ASSERT_TRUE(m_rkFiles.SetCurrentPath(Zt_String(m_kTree.Root().c_str())));
    EXPECT_TRUE(m_rkFiles.CpFile(Zt_String("f"), Zt_String("d/f.copy"), false, false));
    EXPECT_EQ("abc", m_kTree.Read("d/f.copy"));

    EXPECT_TRUE(kRecorder.m_kLines.empty());
    // No temporary file stays behind.
    const std::vector<std::string> kExpected = {"f.copy", "src.bin"};
    // Exactly the two copies made above, in sorted order; any leftover would lengthen the list.
    EXPECT_EQ(kExpected, NamesIn(m_kTree.Path("d")));
}

TEST_F(FileSysDiskTest, CpFileKeepsOrSkipsExistingTargets)
{
    // Four bytes, as long as the "old!" used below, so size alone can't tell source and target
    // apart.
    m_kTree.File("src", "new!", 1300000000);
    TraceRecorder kRecorder;

    // Overwriting off: an existing target stays, silently.
    m_kTree.File("kept", "old");
    // The last argument, copy always, does not override the third, which forbids overwriting.
    EXPECT_FALSE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("kept"), false, true));
    EXPECT_EQ("old", m_kTree.Read("kept"));

    // Same size and time: taken as the same contents unless asked to copy always.
    m_kTree.File("twin", "old!", 1300000000);
    // Skipping the copy counts as success, so the result alone doesn't show whether anything was
    // written; the contents have to be read.
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("twin"), true, false));
    EXPECT_EQ("old!", m_kTree.Read("twin"));
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("twin"), true, true));
    EXPECT_EQ("new!", m_kTree.Read("twin"));

    // Another time: copied over.
    m_kTree.File("older", "old!", 1000);
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("older"), true, false));
    EXPECT_EQ("new!", m_kTree.Read("older"));

    // A link as target: the file it leads to gets the copy, the link stays a link.
    EXPECT_TRUE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("lf"), true, true));
    EXPECT_EQ("new!", m_kTree.Read("f"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_kTree.Path("lf")));
    EXPECT_TRUE(kRecorder.m_kLines.empty());
}

TEST_F(FileSysDiskTest, CpFileReportsWhatItCannotDo)
{
    m_kTree.File("src", "data");
    // A hard link has a different path but the same inode, so comparing path strings would not
    // notice that both are one file.
    ASSERT_EQ(0, link(m_kTree.Path("src").c_str(), m_kTree.Path("hard").c_str()));
    m_kTree.Link("soft", "src");
    const std::string kSame =
        "ERROR: CGUIFileSysWrapWin::CpFile: The source file and the destination file are same.\n";
    const struct
    {
        std::string kSource;
        std::string kDestination;
        std::string kMessage;
    } akCases[] = {
        {"", m_kTree.Path("x"), "ERROR: CGUIFileSysWrapWin::CpFile: The source file must not be empty.\n"},
        {m_kTree.Path("src"), "", "ERROR: CGUIFileSysWrapWin::CpFile: The destination must not be empty.\n"},
        {m_kTree.Path("src"), m_kTree.Path("src"), kSame},
        // Other names of the same file would be truncated into nothing.
        {m_kTree.Path("src"), m_kTree.Path("hard"), kSame},
        {m_kTree.Path("src"), m_kTree.Path("soft"), kSame},
        {m_kTree.Path("nothing"), m_kTree.Path("x"),
         "ERROR: CGUIFileSysWrapPOSIX::CpFile: The source file " + m_kTree.Path("nothing") +
             " can not be opened.\n"},
        {m_kTree.Path("src"), m_kTree.Path("no/dir/x"),
         "ERROR: CGUIFileSysWrapPOSIX::CpFile: The destination file " + m_kTree.Path("no/dir/x") +
             " can not be opened for writing.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        // Created anew for each case, so its lines hold just that case's message.
        TraceRecorder kRecorder;
        // Overwriting and copying always are both on, so no case can fail merely because a target
        // exists or looks up to date.
        EXPECT_FALSE(m_rkFiles.CpFile(Zt_String(rkCase.kSource.c_str()),
                                      Zt_String(rkCase.kDestination.c_str()), true, true))
            << rkCase.kSource << " -> " << rkCase.kDestination;
        const std::vector<std::string> kExpected = {rkCase.kMessage};
        EXPECT_EQ(kExpected, kRecorder.m_kLines);
    }
    EXPECT_EQ("data", m_kTree.Read("src"));
    // Neither the empty nor the unopenable source may leave a destination file behind.
    EXPECT_FALSE(m_kTree.Exists("x"));

    // A directory in the target's place is not written over.
    m_kTree.Dir("d/src");
    TraceRecorder kRecorder;
    EXPECT_FALSE(m_rkFiles.CpFile(m_kTree.ZtPath("src"), m_kTree.ZtPath("d"), true, true));
    // The copy would land on d/src, but the message names the destination as the caller gave it,
    // "d".
    const std::vector<std::string> kExpected = {"ERROR: CGUIFileSysWrapPOSIX::CpFile: The destination file " +
                                                m_kTree.Path("d") + " can not be opened for writing.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
    EXPECT_TRUE(std::filesystem::is_directory(m_kTree.Path("d/src")));
}

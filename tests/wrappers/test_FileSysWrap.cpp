/*
 * Checks how CGUIFileSysWrap rewrites paths, what it hands back when a file cannot be opened, and
 * that the component registry gives out the same instance as GetInstance. That instance is shared
 * by the tests and outlasts its removal from the registry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "core/CGUIComponentManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/Zt_String.h"

TEST(FileSysWrapTest, PlatformPathUsesSlashes)
{
    // Backslashes become slashes, then one trailing slash is dropped, unless it is the whole path.
    // So "a//" keeps one of its two slashes, and doubled separators inside a path are not merged.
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

TEST(FileSysWrapTest, OpenPlatformFileAlwaysGivesAFile)
{
    // The caller owns the returned object. A failed open is told by mode 0 and error 1, not by a
    // null pointer.
    std::unique_ptr<Zt_PlatformFile> pkMissing(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(Zt_String("/nonexistent/dir/file"), 1));
    ASSERT_NE(nullptr, pkMissing);
    EXPECT_EQ(0u, pkMissing->GetMode());
    EXPECT_EQ(1u, pkMissing->GetLastError());

    char acPath[] = "/tmp/tamsel_fs_XXXXXX";
    // mkstemp creates the file and writes its name over the X characters, so the path must be a
    // writable array.
    int iHandle = mkstemp(acPath);
    ASSERT_GE(iHandle, 0);
    close(iHandle);
    std::unique_ptr<Zt_PlatformFile> pkFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(Zt_String(acPath), 2));
    // Only the two lowest mode bits are compared.
    EXPECT_EQ(2u, pkFile->GetMode() & 3);
    // The file object is destroyed before its path is removed.
    pkFile.reset();
    std::remove(acPath);
}

TEST(FileSysWrapTest, RegistryHandsOutTheLastingInstance)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), &rkRegistry.GetFileSystem());
    // Removes the registry's entry only: GetInstance keeps working, and GetFileSystem later
    // returns the same address again.
    rkRegistry.DeleteFileSystem();
    EXPECT_FALSE(rkRegistry.HasFileSystem());
    EXPECT_EQ(Zt_String("a/b"), CGUIFileSysWrap::GetInstance().MakePlatformPath(Zt_String("a\\b")));
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), &rkRegistry.GetFileSystem());
}

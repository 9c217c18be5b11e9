/*
 * Gives a test its own directory under /tmp and puts the process back afterwards. The constructor
 * creates the directory and notes two current paths, the process's and the file system wrapper's;
 * the destructor restores both and then deletes the tree. In between, the helpers take names
 * relative to the root and work on real files, directories and links.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utime.h>

#include "support/Utf8Text.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/Zt_String.h"

// A temporary directory that the test fills and that goes, with everything in it, when the
// test ends. The working directory and the file system's current path are restored too.
class TempTree
{
public:
    TempTree()
    {
        char acTemplate[] = "/tmp/tamsel_tree_XXXXXX";
        const char* pcRoot = mkdtemp(acTemplate);
        EXPECT_NE(nullptr, pcRoot);
        m_kRoot = pcRoot != nullptr ? pcRoot : "/nonexistent";
        m_kOldWorkingDir = std::filesystem::current_path().string();
        Zt_String kAbsolute;
        CGUIFileSysWrap::GetInstance().MakeAbsolutePath(Zt_String("."), kAbsolute);
        m_kOldCurrentPath = kAbsolute;
    }
    ~TempTree()
    {
        CGUIFileSysWrap::GetInstance().SetCurrentPath(m_kOldCurrentPath);
        std::filesystem::current_path(m_kOldWorkingDir);
        // By now the working directory is outside the tree. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        std::error_code kError;
        std::filesystem::remove_all(m_kRoot, kError);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return m_kRoot; }
    std::string Path(const std::string& kName) const { return m_kRoot + "/" + kName; }
    Zt_String ZtPath(const std::string& kName) const { return Zt_String(Path(kName).c_str()); }

    void File(const std::string& kName, const std::string& kContents = "", long lModified = 0) const
    {
        std::ofstream(Path(kName), std::ios::binary) << kContents;
        if (lModified != 0)
        {
            // The stream above was a temporary and is closed already, so no later flush can move
            // the time set here.
            struct utimbuf kTimes;
            kTimes.actime = lModified;
            kTimes.modtime = lModified;
            EXPECT_EQ(0, utime(Path(kName).c_str(), &kTimes)) << kName;
        }
    }
    void Dir(const std::string& kName) const { std::filesystem::create_directories(Path(kName)); }
    void Link(const std::string& kName, const std::string& kTarget) const
    {
        EXPECT_EQ(0, symlink(kTarget.c_str(), Path(kName).c_str())) << kName;
    }
    bool Exists(const std::string& kName) const
    {
        // symlink_status does not follow links, so a link whose target is missing still counts as
        // existing.
        return std::filesystem::exists(std::filesystem::symlink_status(Path(kName)));
    }
    std::string Read(const std::string& kName) const
    {
        std::ifstream kIn(Path(kName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
    }

private:
    std::string m_kRoot;
    std::string m_kOldWorkingDir;
    Zt_String m_kOldCurrentPath;
};

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFolder.h"
#include "zt/Zt_String.h"

// A directory of its own under /tmp for one test, gone with all in it when the test ends.
// Fixtures take it as a second base, so that the directory outlives their TearDown.
class ScratchDir : public ScratchFolder
{
public:
    explicit ScratchDir(const std::string& kPrefix) : ScratchFolder(kPrefix)
    {
        EXPECT_TRUE(IsMade()) << "/tmp/" << kPrefix << "_XXXXXX";
    }

    Zt_String ZPath(const std::string& kName) const { return Zt_String(Path(kName).c_str()); }

    // Writes the file, and the directories on its way.
    void WriteFile(const std::string& kName, const std::string& kContent) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(kName)).parent_path());
        std::ofstream kOut(Path(kName), std::ios::binary);
        kOut << kContent;
        ASSERT_TRUE(kOut.good()) << kName;
    }

    std::string ReadFile(const std::string& kName) const
    {
        std::ifstream kIn(Path(kName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
    }
};

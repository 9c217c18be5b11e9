/*
 * Lets tests put real files below a scratch directory, read an open Zt_File back as a string and
 * search the logged lines. The handler belongs to the fixture, not to the registry, and TearDown
 * shuts it down after each test. The fixture never empties the trace, so counts cover everything
 * recorded so far.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TraceRecorder.h"
#include "support/ScratchDir.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/ContainerWriter.h"
#include "zt/Zt_File.h"
#include "zt/Zt_String.h"

// A scratch directory, a handler of its own and a record of every logged line.
class ResourceFileTest : public ::testing::Test, protected ScratchDir
{
protected:
    ResourceFileTest() : ScratchDir("tamsel_res") {}
    void TearDown() override { m_kHandler.DeInit(); }

    void WriteDiskFile(const std::string& kName, const std::string& kContent) const
    {
        // Creates missing folders first, so a name such as "a/b.txt" works.
        std::filesystem::create_directories(std::filesystem::path(Path(kName)).parent_path());
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path(kName),
                                                ContainerWriter::Bytes_t(kContent.begin(), kContent.end())));
    }

    // The whole file from its start; its position ends wherever the read stops.
    static std::string ReadAll(Zt_File* pkFile)
    {
        if (pkFile == nullptr)
        {
            // Keeps a missing file apart from an empty one, which gives "".
            return "<null>";
        }
        pkFile->Reset();
        std::string kContent(pkFile->GetFilesize(), '\0');
        if (!kContent.empty())
        {
            pkFile->Read8(reinterpret_cast<unsigned char*>(&kContent[0]),
                          static_cast<unsigned int>(kContent.size()));
        }
        return kContent;
    }

    size_t CountLines(const std::string& kPart) const
    {
        size_t uiCount = 0;
        for (const std::string& kLine : m_kTrace.m_kLines)
        {
            // Counts lines, not occurrences: a line holding the part twice adds 1.
            uiCount += kLine.find(kPart) != std::string::npos ? 1 : 0;
        }
        return uiCount;
    }

    bool Logged(const std::string& kPart) const { return CountLines(kPart) > 0; }

    // Declared before the handler and so destroyed after it.
    TraceRecorder m_kTrace;
    CGUIResourceFileHandler m_kHandler;
};

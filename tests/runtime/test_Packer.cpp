// The packer as a person runs it: help, a good run that the runtime reads back,
// and bad inputs, which must all be named in one line with nothing written.

#include "DemoSupport.h"
#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using runtimetest::CScratchDir;

namespace
{
// The result of one run. The code stays -1 unless the process exited by itself, so a packer ended
// by a signal matches none of the codes 0, 1 and 2 that the tests expect.
struct PackerRun_t
{
    int m_iCode = -1;
    std::string m_kOut;
    std::string m_kErr;
};

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, the same
// as an empty file.
std::string Slurp(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    std::stringstream kText;
    kText << kFile.rdbuf();
    return kText.str();
}

// Runs in a scratch directory of its own, as the program's runs do.
class PackerTest : public demotest::CDemoRun
{
protected:
    // The unnamed stream is closed at the end of the statement, so the content is in the file
    // before a later Pack starts the program.
    void Write(const std::string& kName, const std::string& kContent)
    {
        std::ofstream(Path(kName), std::ios::binary) << kContent;
    }

    // Builds a shell command with each argument in single quotes, so that spaces pass unchanged;
    // an argument must therefore hold no single quote. Both streams go to fixed files in the
    // scratch directory, which the next run overwrites.
    PackerRun_t Pack(const std::vector<std::string>& kArguments)
    {
        std::string kCommand = std::string("'") + TAMSEL_PACK + "'";
        for (const std::string& rkArgument : kArguments)
        {
            kCommand += " '" + rkArgument + "'";
        }
        kCommand += " >'" + Path("out.txt") + "' 2>'" + Path("err.txt") + "'";
        PackerRun_t kRun;
        const int iStatus = std::system(kCommand.c_str());
        // The call returns a wait status and not the exit code: on Linux an exit with 2 comes back
        // as 512, from which WEXITSTATUS takes the 2.
        kRun.m_iCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
        kRun.m_kOut = Slurp(Path("out.txt"));
        kRun.m_kErr = Slurp(Path("err.txt"));
        return kRun;
    }
};
} // namespace

TEST_F(PackerTest, HelpGoesToStandardOutputAndSucceeds)
{
    for (const char* pcOption : {"--help", "-h"})
    {
        const PackerRun_t kRun = Pack({pcOption});
        EXPECT_EQ(kRun.m_iCode, 0) << pcOption;
        // Searching backwards from position 0 can match only there, so this tests how the text
        // begins.
        EXPECT_EQ(kRun.m_kOut.rfind("Usage: tamsel_pack ", 0), 0u) << kRun.m_kOut;
        EXPECT_NE(kRun.m_kOut.find("--alignment"), std::string::npos);
        EXPECT_TRUE(kRun.m_kErr.empty()) << kRun.m_kErr;
    }
    // Without arguments the usage is an error.
    const PackerRun_t kBare = Pack({});
    EXPECT_EQ(kBare.m_iCode, 2);
    EXPECT_EQ(kBare.m_kErr.rfind("Usage: tamsel_pack ", 0), 0u);
}

TEST_F(PackerTest, PackedFilesAreFoundByTheirNames)
{
    Write("a.xml", "<A/>");
    Write("b.txt", "bee");
    // The archive to write comes first, then one name=path pair for each file.
    const PackerRun_t kRun =
        Pack({Path("out.res"), "first.xml=" + Path("a.xml"), "dir/second.txt=" + Path("b.txt")});
    ASSERT_EQ(kRun.m_iCode, 0) << kRun.m_kErr;
    EXPECT_TRUE(kRun.m_kErr.empty());

    CGUIResourceFileHandler& rkFiles = CScratchDir::Files();
    ASSERT_TRUE(rkFiles.SetResourceFile(Zt_String(Path("out.res").c_str()), true));
    for (const auto& rkEntry : {std::make_pair("first.xml", "<A/>"), std::make_pair("dir/second.txt", "bee")})
    {
        unsigned int uiSize = 0;
        const unsigned char* pucData = nullptr;
        ASSERT_TRUE(rkFiles.GetFileInformation(Zt_String(rkEntry.first), uiSize, &pucData)) << rkEntry.first;
        ASSERT_NE(pucData, nullptr);
        // The size bounds the text, so the packed data need no terminating zero.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(pucData), uiSize), rkEntry.second);
    }
    // The handler comes from a static accessor and is not this test's own, so the archive is taken
    // out of it again.
    rkFiles.UnloadResourceFile();
}

TEST_F(PackerTest, EveryBadInputIsNamedInOneLineAndNothingIsWritten)
{
    Write("good.xml", "<G/>");
    // One byte more than the 254 that the message allows.
    const std::string kLong(255, 'n');
    // One good entry and five bad ones: a missing source, a name too long, a repeated name, an
    // empty name and a directory as source.
    const PackerRun_t kRun = Pack({Path("out.res"), "good.xml=" + Path("good.xml"),
                                   "gone.xml=" + Path("missing.xml"), kLong + "=" + Path("good.xml"),
                                   "good.xml=" + Path("good.xml"), "=" + Path("good.xml"), "dir=" + m_kDir});
    EXPECT_EQ(kRun.m_iCode, 1);
    EXPECT_FALSE(demotest::Exists(Path("out.res")));
    ASSERT_FALSE(kRun.m_kErr.empty());
    // The first line break is also the last character, so there is exactly one line and it is
    // ended.
    EXPECT_EQ(kRun.m_kErr.find('\n'), kRun.m_kErr.size() - 1) << kRun.m_kErr;
    EXPECT_EQ(kRun.m_kErr.rfind("tamsel_pack: ", 0), 0u);
    for (const std::string& rkNamed :
         {"'gone.xml=" + Path("missing.xml") + "' (No such file or directory)",
          "'" + kLong + "=" + Path("good.xml") + "' (name longer than 254 bytes)",
          "'good.xml=" + Path("good.xml") + "' (name given twice)",
          "'=" + Path("good.xml") + "' (empty name)", "'dir=" + m_kDir + "'"})
    {
        EXPECT_NE(kRun.m_kErr.find(rkNamed), std::string::npos) << rkNamed << "\nin: " << kRun.m_kErr;
    }
    // The first, good entry is not among the bad: its argument appears once, as the repeat.
    const std::string kGood = "'good.xml=" + Path("good.xml") + "'";
    // The opening quote is part of the search, so the long name's argument, which ends in the same
    // path, cannot match.
    const size_t uiFirst = kRun.m_kErr.find(kGood);
    EXPECT_EQ(kRun.m_kErr.find(kGood, uiFirst + 1), std::string::npos);
}

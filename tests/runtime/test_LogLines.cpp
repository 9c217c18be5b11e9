// The program's log as one who pipes its output or follows its log file sees it: each
// line when it is logged, and none lost when the program is killed.

#include "ProgramProcess.h"
#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace runtimetest;

TEST(LogLines, AnErrorReachesAPipeAndTheLogFileWhileTheProgramRunsAndOutlivesAKill)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    kFields.m_kFonts = "elsewhere";
    kDir.Write("TamselConfig.xml", BuildConfig(kFields));
    kDir.Adopt("Tamsel.log");
    int iOutput = -1;
    const pid_t iChild =
        StartProgram(TAMSEL_PROGRAM, kDir.Path(""), {"--resourcepath", kDir.Path("")}, "dummy", &iOutput);
    ASSERT_GT(iChild, 0);
    const std::string kLine = "fonts_elsewhere.xml'";
    const std::string kOutput = ReadUntilLine(iOutput, kLine);
    int iStatus = 0;
    const pid_t iEnded = waitpid(iChild, &iStatus, WNOHANG);
    kill(iChild, SIGKILL);
    if (iEnded == 0)
    {
        waitpid(iChild, &iStatus, 0);
    }
    close(iOutput);
    EXPECT_NE(kOutput.find("ERROR: "), std::string::npos) << kOutput;
    EXPECT_NE(kOutput.find(kLine), std::string::npos) << kOutput;
    EXPECT_EQ(iEnded, 0) << "the line must come while the program runs";
    EXPECT_TRUE(WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == SIGKILL);
    // The log file holds the line although the program never ended.
    const std::string kLog = ReadWhole(kDir.Path("Tamsel.log"));
    EXPECT_NE(kLog.find(kLine), std::string::npos) << kLog;
}

namespace
{
size_t CountOf(const std::string& kText, const std::string& kWords)
{
    size_t uiCount = 0;
    for (size_t uiAt = kText.find(kWords); uiAt != std::string::npos; uiAt = kText.find(kWords, uiAt + 1))
    {
        ++uiCount;
    }
    return uiCount;
}
} // namespace

// A script that runs the program finds why it did not start on standard error; the interface's own
// lines stay on standard output and in the log, and a terminal (one file for both) shows each once.
TEST(LogLines, TheProgramsOwnErrorsGoToStandardErrorTooAndTheInterfacesDoNot)
{
    struct StdErrCase_t
    {
        const char* pcWhat;
        const char* pcProgram;
        std::string kArguments;
        // Standard error into standard output's file.
        bool bOneFile;
        int iExit;
        // What standard error holds (with bOneFile: what standard output holds once).
        std::string kErrors;
        // The start page the configuration names.
        std::string kDialog = "";
    };
    const StdErrCase_t akCases[] = {
        {"an unknown option", TAMSEL_PROGRAM, "--bogus", false, 2, "ERROR: Unknown option '--bogus'.\n"},
        {"a number option's word", TAMSEL_PROGRAM, "--touchsizex 5x", false, 2,
         "ERROR: Option '--touchsizex' needs a whole number up to 2147483647, not '5x'.\n"},
        {"a configuration that is not there", TAMSEL_PROGRAM, "--config absent.xml", false, 1,
         "ERROR: Configurator::LoadConfiguration: Could not open file \"absent.xml\".\n"},
        {"an unknown option, both outputs in one file", TAMSEL_PROGRAM, "--bogus", true, 2,
         "ERROR: Unknown option '--bogus'.\n"},
        {"the interface's own mistake", TAMSEL_WORKER_ROOT, "--quit --resourcepath .", false, 0, ""},
        // The line that refused it among the interface's, then the program's last.
        {"a start page that is not there", TAMSEL_PROGRAM, "", false, 1,
         "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'Absent'.\n"
         "ERROR: An unrecoverable error occurred. Executing clean shutdown. \n",
         "Absent"},
    };
    for (const StdErrCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CScratchDir kDir;
        ConfigFields_t kFields;
        kFields.m_kDialog = rkCase.kDialog;
        kDir.Write("TamselConfig.xml", BuildConfig(kFields));
        for (const char* pcFile : {"Tamsel.log", "out.txt", "err.txt"})
        {
            kDir.Adopt(pcFile);
        }
        const std::string kCommand =
            "cd '" + kDir.Path("") + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + rkCase.pcProgram +
            "' " + rkCase.kArguments + " >out.txt " + (rkCase.bOneFile ? "2>&1" : "2>err.txt");
        const int iStatus = std::system(kCommand.c_str());
        ASSERT_TRUE(WIFEXITED(iStatus)) << kCommand;
        EXPECT_EQ(WEXITSTATUS(iStatus), rkCase.iExit) << kCommand;
        const std::string kOutput = ReadWhole(kDir.Path("out.txt"));
        if (rkCase.bOneFile)
        {
            EXPECT_EQ(CountOf(kOutput, rkCase.kErrors), 1U) << kOutput;
            continue;
        }
        EXPECT_EQ(ReadWhole(kDir.Path("err.txt")), rkCase.kErrors) << kOutput;
        // Standard output and the log keep every line, the interface's between them.
        std::istringstream kErrorLines(rkCase.kErrors.empty() ? "ERROR: " : rkCase.kErrors);
        for (std::string kLine; std::getline(kErrorLines, kLine);)
        {
            EXPECT_NE(kOutput.find(kLine), std::string::npos) << kOutput;
        }
        EXPECT_NE(ReadWhole(kDir.Path("Tamsel.log")).find("ERROR: "), std::string::npos);
    }
}

// A list that the configuration names and that is not there is one line, which names where the
// configuration names it and what is left without it.
TEST(LogLines, AListTheConfigurationNamesThatIsNotThereIsOneLineNamingWhereItIsNamed)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    kFields.m_kDialog = "Absent";
    kFields.m_kAnimations = "a";
    kFields.m_kImages = "i";
    kFields.m_kFonts = "f";
    kFields.m_kSounds = "s";
    kFields.m_kGenRes = "g";
    kFields.m_kDataPool = "d";
    kFields.m_kProperties = "p";
    const std::string kConfig = BuildConfig(kFields);
    kDir.Write("TamselConfig.xml", kConfig);
    for (const char* pcFile : {"Tamsel.log", "out.txt", "err.txt"})
    {
        kDir.Adopt(pcFile);
    }
    const std::string kCommand = "cd '" + kDir.Path("") +
                                 "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TAMSEL_PROGRAM +
                                 "' >out.txt 2>err.txt";
    const int iStatus = std::system(kCommand.c_str());
    ASSERT_TRUE(WIFEXITED(iStatus)) << kCommand;
    EXPECT_EQ(WEXITSTATUS(iStatus), 1);
    const std::string kOutput = ReadWhole(kDir.Path("out.txt"));
    const struct
    {
        const char* pcTag;
        const char* pcFile;
    } akLists[] = {{"Animations", "animations_a.xml"},
                   {"Images", "images_i.xml"},
                   {"Fonts", "fonts_f.xml"},
                   {"Sounds", "sounds_s.xml"},
                   {"GeneralResources", "other_resources_g.xml"},
                   {"DataPool", "'d.xml'"},
                   {"Properties", "properties_p.xml"}};
    for (const auto& rkList : akLists)
    {
        SCOPED_TRACE(rkList.pcTag);
        const size_t uiTagAt = kConfig.find(std::string("<") + rkList.pcTag + ">");
        ASSERT_NE(uiTagAt, std::string::npos);
        const std::string kNamedAt =
            "It is named in \"TamselConfig.xml\" (line " +
            std::to_string(1 + std::count(kConfig.begin(), kConfig.begin() + uiTagAt, '\n')) + "). ";
        std::istringstream kLines(kOutput);
        std::vector<std::string> kAbout;
        for (std::string kLine; std::getline(kLines, kLine);)
        {
            if (kLine.find(rkList.pcFile) != std::string::npos)
            {
                kAbout.push_back(kLine);
            }
        }
        ASSERT_EQ(kAbout.size(), 1U) << kOutput;
        EXPECT_EQ(kAbout[0].rfind("ERROR: ", 0), 0U) << kAbout[0];
        EXPECT_NE(kAbout[0].find(kNamedAt), std::string::npos) << kAbout[0];
    }
    EXPECT_EQ(kOutput.find("Could not find file"), std::string::npos) << kOutput;
}

// The program's log as one who pipes its output or follows its log file sees it: each
// line when it is logged, and none lost when the program is killed.

#include "ProgramProcess.h"
#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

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
    std::ifstream kFile(kDir.Path("Tamsel.log"));
    const std::string kLog((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(kLog.find(kLine), std::string::npos) << kLog;
}

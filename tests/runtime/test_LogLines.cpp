// The program's log as one who pipes its output or follows its log file sees it: each
// line when it is logged, and none lost when the program is killed.

#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace runtimetest;

namespace
{
// The program, started in rkDir with stdout into a pipe; its pid, or -1.
pid_t StartProgram(const CScratchDir& rkDir, int* piOutput)
{
    int aiPipe[2];
    if (pipe(aiPipe) != 0)
    {
        return -1;
    }
    posix_spawn_file_actions_t kActions;
    posix_spawn_file_actions_init(&kActions);
    posix_spawn_file_actions_adddup2(&kActions, aiPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&kActions, aiPipe[0]);
    posix_spawn_file_actions_addclose(&kActions, aiPipe[1]);
    posix_spawn_file_actions_addchdir_np(&kActions, rkDir.Path("").c_str());
    std::vector<std::string> kEnvironment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** ppcVariable = environ; *ppcVariable != nullptr; ++ppcVariable)
    {
        const std::string kVariable = *ppcVariable;
        if (kVariable.rfind("SDL_VIDEODRIVER=", 0) != 0 && kVariable.rfind("SDL_AUDIODRIVER=", 0) != 0)
        {
            kEnvironment.push_back(kVariable);
        }
    }
    std::vector<char*> kEnvp;
    for (std::string& rkVariable : kEnvironment)
    {
        kEnvp.push_back(&rkVariable[0]);
    }
    kEnvp.push_back(nullptr);
    std::vector<std::string> kArguments{TAMSEL_PROGRAM, "--resourcepath", rkDir.Path("")};
    std::vector<char*> kArgv;
    for (std::string& rkArgument : kArguments)
    {
        kArgv.push_back(&rkArgument[0]);
    }
    kArgv.push_back(nullptr);
    pid_t iChild = -1;
    if (posix_spawn(&iChild, TAMSEL_PROGRAM, &kActions, nullptr, kArgv.data(), kEnvp.data()) != 0)
    {
        iChild = -1;
    }
    posix_spawn_file_actions_destroy(&kActions);
    close(aiPipe[1]);
    *piOutput = aiPipe[0];
    return iChild;
}

// What comes through the pipe until a whole line holding kWords has come, the pipe
// ends, or a minute has passed (a loaded machine starts the program slowly).
std::string ReadUntilLine(int iOutput, const std::string& kWords)
{
    std::string kText;
    const auto kLatest = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < kLatest)
    {
        const size_t uiAt = kText.find(kWords);
        if (uiAt != std::string::npos && kText.find('\n', uiAt) != std::string::npos)
        {
            break;
        }
        pollfd kPoll{iOutput, POLLIN, 0};
        if (poll(&kPoll, 1, 200) <= 0)
        {
            continue;
        }
        char acBuffer[4096];
        const ssize_t iRead = read(iOutput, acBuffer, sizeof(acBuffer));
        if (iRead <= 0)
        {
            break;
        }
        kText.append(acBuffer, static_cast<size_t>(iRead));
    }
    return kText;
}
} // namespace

TEST(LogLines, AnErrorReachesAPipeAndTheLogFileWhileTheProgramRunsAndOutlivesAKill)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    kFields.m_kFonts = "elsewhere";
    kDir.Write("TamselConfig.xml", BuildConfig(kFields));
    kDir.Adopt("Tamsel.log");
    int iOutput = -1;
    const pid_t iChild = StartProgram(kDir, &iOutput);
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

// How a program around an own root ends on Ctrl-C, SIGTERM and its own quit when a worker of its
// root never returns, as one that misses its stop: a user can always end it.

#include "ProgramProcess.h"
#include "RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

using namespace runtimetest;

namespace
{
const char* const cpcStarted = "INFO: worker root: the worker runs";
const char* const cpcEnding = "INFO: worker root: the root waits for its worker";
const std::string ckEndedAtOnce = "ERROR: Ended at once by a signal: the end was waiting for ";

struct EndCase_t
{
    const char* pcWhat;
    std::vector<std::string> kOptions;
    // Sent once the worker runs; 0: none (the root quits by itself).
    int iFirst;
    // Sent once the root's destructor waits for the worker; 0: none.
    int iSecond;
    int iExit;
    // The last line, or empty: no line of an end at once.
    std::string kLast;
};

// The exit code of the child, waiting up to a minute for its end (a loaded machine runs a
// sanitised program slowly); -1 after a kill when it did not end.
int ExitCode(pid_t iChild)
{
    int iStatus = 0;
    const auto kLatest = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(iChild, &iStatus, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > kLatest)
        {
            kill(iChild, SIGKILL);
            waitpid(iChild, &iStatus, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
}
} // namespace

TEST(EndSignals, ASignalWhileTheEndWaitsForAWorkerEndsTheProgramAtOnceAndTheFirstCtrlCEndsItCleanly)
{
    const std::string kRootsEnd =
        ckEndedAtOnce + "the root's destructor (a thread it waits for may not return).\n";
    const EndCase_t akCases[] = {
        {"Ctrl-C twice", {"--stuck"}, SIGINT, SIGINT, 130, kRootsEnd},
        {"SIGTERM twice", {"--stuck"}, SIGTERM, SIGTERM, 130, kRootsEnd},
        {"Ctrl-C, then SIGTERM", {"--stuck"}, SIGINT, SIGTERM, 130, kRootsEnd},
        {"its own quit, then Ctrl-C", {"--stuck", "--quit"}, 0, SIGINT, 130, kRootsEnd},
        {"its own quit, then SIGTERM", {"--stuck", "--quit"}, 0, SIGTERM, 130, kRootsEnd},
        {"Ctrl-C, the worker stops", {}, SIGINT, 0, 0, ""},
        {"SIGTERM, the worker stops", {}, SIGTERM, 0, 0, ""},
    };
    for (const EndCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CScratchDir kDir;
        kDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
        kDir.Adopt("Tamsel.log");
        std::vector<std::string> kArguments = rkCase.kOptions;
        kArguments.insert(kArguments.end(), {"--resourcepath", kDir.Path("")});
        int iOutput = -1;
        const pid_t iChild = StartProgram(TAMSEL_WORKER_ROOT, kDir.Path(""), kArguments, "dummy", &iOutput);
        ASSERT_GT(iChild, 0);
        std::string kOutput = ReadUntilLine(iOutput, cpcStarted);
        EXPECT_NE(kOutput.find(cpcStarted), std::string::npos) << kOutput;
        if (rkCase.iFirst != 0)
        {
            kill(iChild, rkCase.iFirst);
        }
        if (rkCase.iSecond != 0)
        {
            kOutput += ReadUntilLine(iOutput, cpcEnding);
            EXPECT_NE(kOutput.find(cpcEnding), std::string::npos) << kOutput;
            kill(iChild, rkCase.iSecond);
        }
        // Once the end waits for the worker any signal ends the program, so the user's is sent again
        // until it has: ThreadSanitizer holds a signal back until the thread it reached calls into
        // the library, which a thread of SDL's may never do.
        std::atomic<bool> bEnded{false};
        std::thread kAgain(
            [&bEnded, iChild, iSignal = rkCase.iSecond]
            {
                for (int iStep = 1; iSignal != 0 && !bEnded; ++iStep)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    if (iStep % 200 == 0 && !bEnded)
                    {
                        kill(iChild, iSignal);
                    }
                }
            });
        kOutput += ReadUntilLine(iOutput, "");
        bEnded = true;
        kAgain.join();
        close(iOutput);
        EXPECT_EQ(ExitCode(iChild), rkCase.iExit) << kOutput;
        if (rkCase.kLast.empty())
        {
            EXPECT_EQ(kOutput.find(ckEndedAtOnce), std::string::npos) << kOutput;
        }
        else
        {
            ASSERT_GE(kOutput.size(), rkCase.kLast.size()) << kOutput;
            EXPECT_EQ(kOutput.substr(kOutput.size() - rkCase.kLast.size()), rkCase.kLast) << kOutput;
            EXPECT_EQ(kOutput.find(ckEndedAtOnce), kOutput.size() - rkCase.kLast.size()) << kOutput;
        }
    }
}

// How a program around an own root ends on Ctrl-C, SIGTERM, SIGHUP and its own quit when a worker of its
// root never returns, as one that misses its stop: a user can always end it.

#include "ProgramProcess.h"
#include "RuntimeTestSupport.h"
#include "runtime/CTamselGUI.h"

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
    // Standard error into the pipe of standard output, as "2>&1" does; otherwise into a file.
    bool bErrorsWithOutput = false;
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

const char* const cpcErrorFile = "stderr.txt";

// The worker root in kDir with kOptions, its output read from *piOutput, its standard error there
// too with bErrorsWithOutput, otherwise in cpcErrorFile; its pid, or -1.
// With bNohup it is started by nohup, with SIGHUP ignored.
pid_t StartWorkerRoot(CScratchDir& rkDir, std::vector<std::string> kOptions, int* piOutput,
                      bool bErrorsWithOutput = false, bool bNohup = false)
{
    rkDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
    rkDir.Adopt("Tamsel.log");
    rkDir.Adopt(cpcErrorFile);
    kOptions.insert(kOptions.end(), {"--resourcepath", rkDir.Path("")});
    if (bNohup)
    {
        kOptions.insert(kOptions.begin(), TAMSEL_WORKER_ROOT);
    }
    return StartProgram(bNohup ? "/usr/bin/nohup" : TAMSEL_WORKER_ROOT, rkDir.Path(""), kOptions, "dummy",
                        piOutput, bErrorsWithOutput, rkDir.Path(cpcErrorFile));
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
        {"SIGHUP twice", {"--stuck"}, SIGHUP, SIGHUP, 130, kRootsEnd},
        {"its own quit, then Ctrl-C", {"--stuck", "--quit"}, 0, SIGINT, 130, kRootsEnd},
        {"its own quit, then SIGTERM", {"--stuck", "--quit"}, 0, SIGTERM, 130, kRootsEnd},
        {"Ctrl-C twice, standard error in standard output",
         {"--stuck"},
         SIGINT,
         SIGINT,
         130,
         kRootsEnd,
         true},
        {"Ctrl-C, the worker stops", {}, SIGINT, 0, 0, ""},
        {"SIGTERM, the worker stops", {}, SIGTERM, 0, 0, ""},
        // A closed terminal.
        {"SIGHUP, the worker stops", {}, SIGHUP, 0, 0, ""},
    };
    for (const EndCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CScratchDir kDir;
        int iOutput = -1;
        const pid_t iChild = StartWorkerRoot(kDir, rkCase.kOptions, &iOutput, rkCase.bErrorsWithOutput);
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
        // Once the end waits for the worker a signal ends the program, so the user's is sent again
        // until it has: a signal soon after the first is taken for the same ask, and
        // ThreadSanitizer holds a signal back until the thread it reached calls into the library,
        // which a thread of SDL's may never do.
        std::atomic<bool> bEnded{false};
        std::thread kAgain(
            [&bEnded, iChild, iSignal = rkCase.iSecond]
            {
                for (int iStep = 1; iSignal != 0 && !bEnded; ++iStep)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    if (iStep % 20 == 0 && !bEnded)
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
        // Where standard error is a file of its own, the line is there too, as the last of it.
        const std::string kErrors = ReadWhole(kDir.Path(cpcErrorFile));
        const auto EndsWithTheLastLine = [&rkCase](const std::string& kShown)
        {
            if (rkCase.kLast.empty())
            {
                EXPECT_EQ(kShown.find(ckEndedAtOnce), std::string::npos) << kShown;
                return;
            }
            ASSERT_GE(kShown.size(), rkCase.kLast.size()) << kShown;
            EXPECT_EQ(kShown.substr(kShown.size() - rkCase.kLast.size()), rkCase.kLast) << kShown;
            EXPECT_EQ(kShown.find(ckEndedAtOnce), kShown.size() - rkCase.kLast.size()) << kShown;
        };
        EndsWithTheLastLine(kOutput);
        if (rkCase.bErrorsWithOutput)
        {
            EXPECT_EQ(kErrors, "");
        }
        else
        {
            EndsWithTheLastLine(kErrors);
        }
    }
}

// Timeout, job control and service managers send the signal to the program and to its group: the
// copy comes microseconds later, or, on a busy machine, once the first has ended the loop. The
// program ends cleanly all the same.
TEST(EndSignals, ASignalAndItsCopyFromTheProcessGroupAreOneAskToEnd)
{
    struct PairCase_t
    {
        const char* pcWhat;
        int iSignal;
        // Between the signal and its copy: none, or as long as a busy machine may delay it.
        std::chrono::milliseconds kGap;
    };
    const PairCase_t akCases[] = {
        {"Ctrl-C and its copy at once", SIGINT, std::chrono::milliseconds(0)},
        {"SIGTERM and its copy at once", SIGTERM, std::chrono::milliseconds(0)},
        {"Ctrl-C and its copy 5 ms later", SIGINT, std::chrono::milliseconds(5)},
        {"Ctrl-C and its copy 50 ms later", SIGINT, std::chrono::milliseconds(50)},
        {"SIGTERM and its copy 50 ms later", SIGTERM, std::chrono::milliseconds(50)},
        {"SIGHUP and its copy at once", SIGHUP, std::chrono::milliseconds(0)},
    };
    // Whether the copy finds the first taken up is down to the scheduler: each case runs a few times.
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        for (const PairCase_t& rkCase : akCases)
        {
            SCOPED_TRACE(std::string(rkCase.pcWhat) + ", run " + std::to_string(iRun));
            CScratchDir kDir;
            int iOutput = -1;
            const pid_t iChild = StartWorkerRoot(kDir, {}, &iOutput);
            ASSERT_GT(iChild, 0);
            std::string kOutput = ReadUntilLine(iOutput, cpcStarted);
            EXPECT_NE(kOutput.find(cpcStarted), std::string::npos) << kOutput;
            kill(iChild, rkCase.iSignal);
            std::this_thread::sleep_for(rkCase.kGap);
            kill(iChild, rkCase.iSignal);
            kOutput += ReadUntilLine(iOutput, "");
            close(iOutput);
            EXPECT_EQ(ExitCode(iChild), 0) << kOutput;
            EXPECT_EQ(kOutput.find(ckEndedAtOnce), std::string::npos) << kOutput;
        }
    }
}

// The copy may come once the whole run has ended, while the process returns from main; the
// handler is still there, and SIGTERM or SIGHUP outside a run would end the process by the signal.
TEST(EndSignals, ACopyAfterTheRunIsTheSameAskAndALaterSigtermEndsTheProcess)
{
    struct CopyCase_t
    {
        const char* pcWhat;
        // Whether the run was asked to end before it did.
        bool bAsked;
        std::chrono::milliseconds kGap;
        int iExit;
        int iSignal = SIGTERM;
    };
    const CopyCase_t akCases[] = {
        {"the copy at once", true, std::chrono::milliseconds(0), 0},
        {"the copy 100 ms later", true, std::chrono::milliseconds(100), 0},
        {"a SIGTERM of its own, long after", true, std::chrono::milliseconds(700), 128 + SIGTERM},
        {"a SIGTERM without an ask before", false, std::chrono::milliseconds(0), 128 + SIGTERM},
        {"a SIGHUP's copy at once", true, std::chrono::milliseconds(0), 0, SIGHUP},
        {"a SIGHUP without an ask before", false, std::chrono::milliseconds(0), 128 + SIGHUP, SIGHUP},
    };
    for (const CopyCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        const pid_t iChild = fork();
        ASSERT_GE(iChild, 0);
        if (iChild == 0)
        {
            struct sigaction kAction = {};
            kAction.sa_handler = sigint_handler;
            sigemptyset(&kAction.sa_mask);
            sigaction(rkCase.iSignal, &kAction, nullptr);
            NTamsel::SetEndStage(NTamsel::ENDSTAGE_ROOT_CONSTRUCTOR);
            NTamsel::SetEndStage(NTamsel::ENDSTAGE_LOOP);
            if (rkCase.bAsked)
            {
                raise(rkCase.iSignal);
            }
            NTamsel::SetEndStage(NTamsel::ENDSTAGE_OUTSIDE);
            std::this_thread::sleep_for(rkCase.kGap);
            raise(rkCase.iSignal);
            _exit(0);
        }
        EXPECT_EQ(ExitCode(iChild), rkCase.iExit);
    }
}

// nohup and supervisors start a program with SIGHUP ignored so that a closed terminal does not end
// it; the signals that scripts end it with still end it cleanly.
TEST(EndSignals, AProgramStartedWithSighupIgnoredOutlivesItsTerminalAndEndsOnSigterm)
{
    CScratchDir kDir;
    int iOutput = -1;
    const pid_t iChild = StartWorkerRoot(kDir, {}, &iOutput, false, true);
    ASSERT_GT(iChild, 0);
    std::string kOutput = ReadUntilLine(iOutput, cpcStarted);
    EXPECT_NE(kOutput.find(cpcStarted), std::string::npos) << kOutput;
    kill(iChild, SIGHUP);
    // A SIGHUP taken ends the loop, and the root then waits for its worker.
    kOutput += ReadUntilLine(iOutput, cpcEnding, std::chrono::seconds(2));
    EXPECT_EQ(kOutput.find(cpcEnding), std::string::npos) << kOutput;
    EXPECT_EQ(waitpid(iChild, nullptr, WNOHANG), 0) << "SIGHUP ended the program";
    kill(iChild, SIGTERM);
    kOutput += ReadUntilLine(iOutput, "");
    close(iOutput);
    EXPECT_EQ(ExitCode(iChild), 0) << kOutput;
    EXPECT_NE(kOutput.find(cpcEnding), std::string::npos) << kOutput;
}

// A reader that has gone (`Tamsel | head -1`, a log collector that restarts) fails the program's
// writes there; the program runs on to its clean end, and its log file keeps every line.
TEST(EndSignals, AClosedStandardOutputOrErrorNeverEndsTheProgramAndTheLogKeepsEveryLine)
{
    for (const bool bErrorsToo : {false, true})
    {
        SCOPED_TRACE(bErrorsToo ? "standard output and error in one pipe" : "standard output");
        CScratchDir kDir;
        int iOutput = -1;
        const pid_t iChild = StartWorkerRoot(kDir, {"--quit"}, &iOutput, bErrorsToo);
        ASSERT_GT(iChild, 0);
        close(iOutput);
        EXPECT_EQ(ExitCode(iChild), 0);
        const std::string kLog = ReadWhole(kDir.Path("Tamsel.log"));
        EXPECT_NE(kLog.find(cpcStarted), std::string::npos) << kLog;
        EXPECT_NE(kLog.find(cpcEnding), std::string::npos) << kLog;
    }
}

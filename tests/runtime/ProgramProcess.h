#pragma once

// The real program in a process of its own, as a user starts it: what it prints comes
// through a pipe while it runs.

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace runtimetest
{
// The program at pcProgram, started in kDir with the arguments after its name, SDL's video
// driver as given (empty: the one SDL finds, as a user starts it) and the dummy sound driver; stdout, and
// with bErrors stderr, into a pipe whose reading end *piOutput receives; without bErrors, stderr into
// the file kErrorFile names, when it names one. Its pid, or -1.
inline pid_t StartProgram(const char* pcProgram, const std::string& kDir,
                          const std::vector<std::string>& kArguments, const std::string& kVideoDriver,
                          int* piOutput, bool bErrors = false, const std::string& kErrorFile = std::string())
{
    int aiPipe[2];
    if (pipe(aiPipe) != 0)
    {
        return -1;
    }
    posix_spawn_file_actions_t kActions;
    posix_spawn_file_actions_init(&kActions);
    posix_spawn_file_actions_adddup2(&kActions, aiPipe[1], STDOUT_FILENO);
    if (bErrors)
    {
        posix_spawn_file_actions_adddup2(&kActions, aiPipe[1], STDERR_FILENO);
    }
    else if (!kErrorFile.empty())
    {
        posix_spawn_file_actions_addopen(&kActions, STDERR_FILENO, kErrorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addclose(&kActions, aiPipe[0]);
    posix_spawn_file_actions_addclose(&kActions, aiPipe[1]);
    posix_spawn_file_actions_addchdir_np(&kActions, kDir.c_str());
    std::vector<std::string> kEnvironment{"SDL_AUDIODRIVER=dummy"};
    if (!kVideoDriver.empty())
    {
        kEnvironment.push_back("SDL_VIDEODRIVER=" + kVideoDriver);
    }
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
    std::vector<std::string> kStrings{pcProgram};
    kStrings.insert(kStrings.end(), kArguments.begin(), kArguments.end());
    std::vector<char*> kArgv;
    for (std::string& rkArgument : kStrings)
    {
        kArgv.push_back(&rkArgument[0]);
    }
    kArgv.push_back(nullptr);
    pid_t iChild = -1;
    if (posix_spawn(&iChild, pcProgram, &kActions, nullptr, kArgv.data(), kEnvp.data()) != 0)
    {
        iChild = -1;
    }
    posix_spawn_file_actions_destroy(&kActions);
    close(aiPipe[1]);
    *piOutput = aiPipe[0];
    return iChild;
}

// What comes through the pipe until a whole line holding kWords has come (with kWords
// empty: until the pipe ends), the pipe ends, or kLimit has passed (by default a minute: a
// loaded machine starts the program slowly).
inline std::string ReadUntilLine(int iOutput, const std::string& kWords,
                                 std::chrono::milliseconds kLimit = std::chrono::minutes(1))
{
    std::string kText;
    const auto kLatest = std::chrono::steady_clock::now() + kLimit;
    while (std::chrono::steady_clock::now() < kLatest)
    {
        const size_t uiAt = kWords.empty() ? std::string::npos : kText.find(kWords);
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
} // namespace runtimetest

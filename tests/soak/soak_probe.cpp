// The Tamsel program with a probe beside it, for scripts/soak.sh: while the program
// runs, a thread writes the base library's allocation counts once a second into the
// file named by TAMSEL_SOAK_STATS, as "live LIVE used BYTES" lines.
#include "runtime/CTamselStartup.h"
#include "zt/Zt_Memory.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int iArgc, char** ppcArgv)
{
    const char* pcStats = std::getenv("TAMSEL_SOAK_STATS");
    std::atomic<bool> bRunning{true};
    std::thread kProbe(
        [&bRunning, pcStats]
        {
            while (pcStats != nullptr && bRunning.load())
            {
                if (FILE* pkFile = std::fopen(pcStats, "a"))
                {
                    std::fprintf(pkFile, "live %llu used %llu\n", Zt_GetNumAllocs(), Zt_GetUsedMemory());
                    std::fclose(pkFile);
                }
                for (int i = 0; i < 10 && bRunning.load(); ++i)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        });
    const int iCode = NTamsel::TamselMain(iArgc, ppcArgv);
    bRunning = false;
    kProbe.join();
    return iCode;
}

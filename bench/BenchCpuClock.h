#pragma once

#include <ctime>

// Seconds of processor time this thread has used: on a machine shared with other work it counts
// what the code did, not how long it waited for a core.
inline double ThreadSeconds()
{
    timespec kNow;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kNow);
    return static_cast<double>(kNow.tv_sec) + 1e-9 * static_cast<double>(kNow.tv_nsec);
}

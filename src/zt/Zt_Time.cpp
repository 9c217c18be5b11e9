/*
 * Reads CLOCK_MONOTONIC as microseconds split into two 32-bit words, converts such a tick to
 * milliseconds or to one 64-bit number, and builds waits on it. The spinning wait compares
 * converted millisecond readings, while the sleeping one passes the kernel an absolute deadline.
 */
#include "zt/Zt_Time.h"

#include <cerrno>
#include <ctime>

Zt_Time64 Zt_GetTicks64()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long const us = static_cast<unsigned long long>(now.tv_sec) * 1000000ULL +
                                  static_cast<unsigned long long>(now.tv_nsec) / 1000ULL;
    Zt_Time64 t;
    t.uiHigh = static_cast<unsigned int>(us >> 32);
    t.uiLow = static_cast<unsigned int>(us & 0xFFFFFFFFULL);
    return t;
}

unsigned int Zt_GetMS(Zt_Time64 const& time)
{
    // The factor is 0.001 rounded to single precision; timers depend on the exact figures.
    double const us = static_cast<double>(time.uiHigh) * 4294967296.0 + static_cast<double>(time.uiLow);
    // The widened factor lies slightly above 0.001, so 1000 microseconds give about 1.00000005,
    // which truncates to 1.
    double const ms = us * static_cast<double>(0.001f);
    // Goes through 64 bits because converting a double beyond the range of unsigned int is
    // undefined; the second cast then wraps.
    return static_cast<unsigned int>(static_cast<unsigned long long>(ms));
}

unsigned long long Zt_GetMicroSec(Zt_Time64 const& time)
{
    return (static_cast<unsigned long long>(time.uiHigh) << 32) | time.uiLow;
}

timespec Zt_DeadlineAfter(unsigned int ms)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(ms / 1000);
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    // One carry is enough, as both parts are below a second: 600 ms plus 500 ms gives 1 s and 100
    // ms.
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

bool Zt_Wait(unsigned int ms, unsigned int busy)
{
    if (busy != 0)
    {
        unsigned int const target = Zt_GetMS(Zt_GetTicks64()) + ms;
        while (Zt_GetMS(Zt_GetTicks64()) < target)
        {
        }
        return true;
    }
    // Against a deadline on the monotonic clock, so that a signal that interrupts the
    // sleep neither shortens nor stretches it.
    timespec const deadline = Zt_DeadlineAfter(ms);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR)
    {
    }
    return true;
}

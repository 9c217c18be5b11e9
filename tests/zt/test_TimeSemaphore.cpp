/*
 * Checks the time, semaphore and atomic wrappers against the real clock and real threads. Elapsed
 * times are two NowUs readings subtracted, so the sleep tests and the timed semaphore tests rest
 * on the tick source never stepping back. Lower bounds on a wait are tight, while upper bounds are
 * loose because a busy machine can delay a thread. Threads are joined before the locals they use
 * go out of scope.
 */
#include "zt/Zt_Atomic.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <pthread.h>

namespace
{
unsigned long long NowUs()
{
    return Zt_GetMicroSec(Zt_GetTicks64());
}

Zt_Time64 Make(unsigned int high, unsigned int low)
{
    Zt_Time64 t;
    t.uiHigh = high;
    t.uiLow = low;
    return t;
}
} // namespace

TEST(ZtTime, MillisecondsUseTheSinglePrecisionFactor)
{
    struct Case
    {
        unsigned int high;
        unsigned int low;
        unsigned int ms;
    } const cases[] = {
        {0, 0, 0},
        {0, 999, 0},
        {0, 1000000, 1000},
        // 10^12 us: 0.001 rounded to single precision adds 47 ms over 10^9 ms.
        {232, 3567587328u, 1000000047u},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(Zt_GetMS(Make(c.high, c.low)), c.ms) << c.high << ":" << c.low;
    }
}

TEST(ZtTime, MicrosecondsJoinBothWords)
{
    EXPECT_EQ(Zt_GetMicroSec(Make(0, 5)), 5ull);
    EXPECT_EQ(Zt_GetMicroSec(Make(1, 2)), (1ull << 32) + 2);
    EXPECT_EQ(Zt_GetMicroSec(Make(0xFFFFFFFFu, 0xFFFFFFFFu)), ~0ull);
}

TEST(ZtTime, ClockIsMonotonic)
{
    unsigned long long previous = NowUs();
    for (int i = 0; i < 1000; ++i)
    {
        unsigned long long const now = NowUs();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

extern "C" void IgnoreSignal(int) {}

// The caller asked for that long: a sleep never ends early, not even when signals
// keep interrupting it.
TEST(ZtTime, SleepLastsAtLeastWhatWasAsked)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    // Zeroed flags leave out SA_RESTART, and a real handler is set rather than SIG_IGN because an
    // ignored signal would not interrupt a sleep.
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(0, sigaction(SIGUSR1, &action, &previous));
    // Taken here in the test's own thread: called inside the lambda, pthread_self would name the
    // interrupter.
    pthread_t const sleeper = pthread_self();
    for (unsigned int const ms : {0u, 1u, 3u, 5u, 6u, 20u, 30u})
    {
        for (bool const interrupted : {false, true})
        {
            std::atomic<bool> done(false);
            std::thread interrupter(
                [&]()
                {
                    while (interrupted && !done)
                    {
                        pthread_kill(sleeper, SIGUSR1);
                        std::this_thread::sleep_for(std::chrono::microseconds(500));
                    }
                });
            unsigned long long const t0 = NowUs();
            EXPECT_TRUE(Zt_Wait(ms, 0));
            unsigned long long const slept = NowUs() - t0;
            // Must be set before the join, or the interrupter would loop for good. The checks in
            // this loop are non-fatal, so the join is reached even when one fails.
            done = true;
            interrupter.join();
            EXPECT_GE(slept, ms * 1000ull) << ms << (interrupted ? " ms, interrupted" : " ms");
        }
    }
    // Restored only after the last interrupter has been joined, since a late SIGUSR1 under the
    // default action would end the process.
    sigaction(SIGUSR1, &previous, nullptr);
}

TEST(ZtTime, BusyWaitSpinsUntilTheTargetMillisecond)
{
    unsigned long long const t0 = NowUs();
    EXPECT_TRUE(Zt_Wait(10, 1));
    // One millisecond of slack: a clock read in whole milliseconds goes from 5 to 15 between 5.9
    // ms and 15.0 ms, though only 9.1 ms pass.
    EXPECT_GE(NowUs() - t0, 9000u);
}

TEST(ZtSemaphore, NothingWorksBeforeCreate)
{
    Zt_Semaphore s;
    EXPECT_FALSE(s.Enter(0));
    EXPECT_FALSE(s.Enter(10));
    EXPECT_FALSE(s.Leave());
}

TEST(ZtSemaphore, TryEnterTakesTheSingleCount)
{
    Zt_Semaphore s;
    ASSERT_TRUE(s.Create("test"));
    // A second Create succeeds and adds no count: the next Enter(0) gets through and the one after
    // it fails.
    EXPECT_TRUE(s.Create("again"));
    EXPECT_TRUE(s.Enter(0));
    unsigned long long const t0 = NowUs();
    EXPECT_FALSE(s.Enter(0));
    EXPECT_LT(NowUs() - t0, 50000u);
    EXPECT_TRUE(s.Leave());
    EXPECT_TRUE(s.Enter(0));
    EXPECT_TRUE(s.Leave());
}

TEST(ZtSemaphore, CountHasNoUpperBound)
{
    Zt_Semaphore s;
    ASSERT_TRUE(s.Create(nullptr));
    EXPECT_TRUE(s.Leave());
    EXPECT_TRUE(s.Leave());
    // One count from Create and two from Leave let three calls through; the fourth finds none
    // left.
    EXPECT_TRUE(s.Enter(0));
    EXPECT_TRUE(s.Enter(0));
    EXPECT_TRUE(s.Enter(0));
    EXPECT_FALSE(s.Enter(0));
}

TEST(ZtSemaphore, TimedEnterTimesOut)
{
    Zt_Semaphore s;
    ASSERT_TRUE(s.Create("t"));
    ASSERT_TRUE(s.Enter(0));
    unsigned long long const t0 = NowUs();
    EXPECT_FALSE(s.Enter(100));
    unsigned long long const waited = NowUs() - t0;
    EXPECT_GE(waited, 99000u);
    EXPECT_LT(waited, 2000000u);
}

TEST(ZtSemaphore, LeaveFromAnotherThreadEndsTheWait)
{
    for (unsigned int timeout : {100u, 0xFFFFFFFFu})
    {
        Zt_Semaphore s;
        ASSERT_TRUE(s.Create("t"));
        // Takes the count from Create, so the Enter below can succeed only through the other
        // thread's Leave.
        ASSERT_TRUE(s.Enter(0));
        std::thread leaver(
            [&s]()
            {
                Zt_Wait(5, 0);
                s.Leave();
            });
        EXPECT_TRUE(s.Enter(timeout)) << timeout;
        leaver.join();
    }
}

TEST(ZtSemaphore, GuardsASharedCounter)
{
    Zt_Semaphore s;
    ASSERT_TRUE(s.Create("counter"));
    int counter = 0;
    constexpr int cThreads = 4;
    constexpr int cRounds = 5000;
    std::thread threads[cThreads];
    for (std::thread& th : threads)
    {
        th = std::thread(
            [&]()
            {
                for (int i = 0; i < cRounds; ++i)
                {
                    if (s.Enter(0xFFFFFFFFu))
                    {
                        // A plain int, so only the semaphore keeps two threads from losing an
                        // update. A failed Enter skips its round, and either failure leaves the
                        // sum short of 4 * 5000 = 20000.
                        ++counter;
                        s.Leave();
                    }
                }
            });
    }
    for (std::thread& th : threads)
    {
        th.join();
    }
    EXPECT_EQ(counter, cThreads * cRounds);
}

TEST(ZtAtomic, IncrementAndDecrementFromManyThreads)
{
    int volatile value = 0;
    constexpr int cThreads = 8;
    constexpr int cRounds = 20000;
    std::thread threads[cThreads];
    for (int t = 0; t < cThreads; ++t)
    {
        threads[t] = std::thread(
            [&value, t]()
            {
                for (int i = 0; i < cRounds; ++i)
                {
                    if (t % 2 == 0)
                    {
                        Zt_Atomic_gcc::increment(&value);
                        Zt_Atomic_gcc::increment(&value);
                    }
                    else
                    {
                        Zt_Atomic_gcc::decrement(&value);
                    }
                }
            });
    }
    for (std::thread& th : threads)
    {
        th.join();
    }
    // Four even threads add 2 a round and four odd ones take away 1: 4 * 20000 * (2 - 1) = 80000.
    EXPECT_EQ(value, cThreads / 2 * cRounds);
    int volatile one = 1;
    EXPECT_EQ(Zt_Atomic_gcc::decrement(&one), 0);
    EXPECT_EQ(Zt_Atomic_gcc::decrement(&one), -1);
}

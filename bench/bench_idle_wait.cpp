// The main loop at rest: the input media's idle wait between the passes that run timer callbacks,
// as a page with a ticker or an animation has them, and nothing else to do. Each iteration runs
// the loop for a second with our wait and a second with the wait as it was before (kept here as
// the reference: it slept in steps of Zt_Wait that ended 5 ms early and polled without sleeping
// through the last interval before its deadline), in alternating order. Reported for both sides:
// the processor time per second of loop ("cpu_ms_per_s") and the mean lateness of the timer
// callbacks, from when they were due to when they ran ("late_ms"); "ratio" is the reference's
// processor time over ours (above 1: ours is cheaper).

#include "BenchCpuClock.h"
#include "core/CGUIAnimatable.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "zt/Zt_Time.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace
{
unsigned long long NowUs()
{
    return Zt_GetMicroSec(Zt_GetTicks64());
}

// Polled like the program's input media, with no input coming.
class QuietInputMedia : public CGUIInputMedia
{
public:
    QuietInputMedia() : CGUIInputMedia(true, POLLED) {}
};

// A periodic callback that notes how late each call came.
class LatenessProbe : public CGUIAnimatable
{
public:
    explicit LatenessProbe(unsigned int uiInterval) : m_uiInterval(uiInterval) {}
    void Start()
    {
        m_ullLast = NowUs();
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiInterval, this);
    }
    void DoAnimate(const float&) override
    {
        const unsigned long long ullNow = NowUs();
        m_dLateUs += static_cast<double>(ullNow) - static_cast<double>(m_ullLast + m_uiInterval * 1000ull);
        ++m_uiCalls;
        m_ullLast = ullNow;
    }
    double m_dLateUs = 0.0;
    unsigned int m_uiCalls = 0;

private:
    unsigned int m_uiInterval;
    unsigned long long m_ullLast = 0;
};

// The wait as it was: Zt_Wait's sleep ended 5 ms early above 5 ms, and less than an interval
// before the deadline the loop polled without sleeping.
void OldSleep(unsigned int uiMs)
{
    const unsigned int uiSleep = uiMs > 5 ? uiMs - 5 : uiMs;
    timespec kRequest;
    kRequest.tv_sec = static_cast<time_t>(uiSleep / 1000);
    kRequest.tv_nsec = static_cast<long>(uiSleep % 1000) * 1000000L;
    timespec kRemaining{};
    while (nanosleep(&kRequest, &kRemaining) != 0 && errno == EINTR)
    {
        kRequest = kRemaining;
    }
}

CGUIEvent* OldGetEvent(CGUIInputMedia& rkMedia, unsigned int uiIdleTime)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const unsigned int uiStart = rkTimer.GetTime();
    for (;;)
    {
        rkMedia.PollEvent();
        CGUIEvent* pkEvent = rkMedia.RetrieveEvent();
        if (pkEvent != nullptr)
        {
            return pkEvent;
        }
        const unsigned int uiElapsed = rkTimer.GetTime() - uiStart;
        if (uiElapsed >= uiIdleTime)
        {
            return nullptr;
        }
        if (uiIdleTime - uiElapsed > rkMedia.GetSleepInterval())
        {
            OldSleep(rkMedia.GetSleepInterval());
        }
    }
}

typedef std::function<CGUIEvent*(unsigned int)> Wait_t;

struct Side
{
    double dCpuSeconds = 0.0;
    double dWallSeconds = 0.0;
    double dLateUs = 0.0;
    unsigned int uiCalls = 0;
};

// The main loop's passes at rest for a second: wait, run the due callbacks, and wait again for
// what the timer says is left, less the pass's own time.
void RunAtRest(const std::vector<unsigned int>& rkIntervals, const Wait_t& rkWait, Side& rkSide)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    std::vector<std::unique_ptr<LatenessProbe>> kProbes;
    for (unsigned int uiInterval : rkIntervals)
    {
        kProbes.emplace_back(new LatenessProbe(uiInterval));
        kProbes.back()->Start();
    }
    const double dCpuStart = ThreadSeconds();
    const unsigned long long ullStart = NowUs();
    unsigned int uiIdle = 0;
    while (NowUs() - ullStart < 1000000ull)
    {
        delete rkWait(uiIdle);
        const unsigned int uiPassStart = rkTimer.GetTime();
        rkTimer.Process();
        const unsigned int uiNext = rkTimer.GetIdleTime();
        const unsigned int uiPass = rkTimer.GetTime() - uiPassStart;
        uiIdle = uiNext < uiPass ? 0 : uiNext - uiPass;
    }
    rkSide.dCpuSeconds += ThreadSeconds() - dCpuStart;
    rkSide.dWallSeconds += static_cast<double>(NowUs() - ullStart) * 1e-6;
    for (const std::unique_ptr<LatenessProbe>& rkProbe : kProbes)
    {
        rkSide.dLateUs += rkProbe->m_dLateUs;
        rkSide.uiCalls += rkProbe->m_uiCalls;
    }
}

void BM_IdleLoop(benchmark::State& state, std::vector<unsigned int> kIntervals)
{
    QuietInputMedia kMedia;
    const Wait_t kOurs = [&kMedia](unsigned int uiIdle) { return kMedia.GetEvent(uiIdle); };
    const Wait_t kReference = [&kMedia](unsigned int uiIdle) { return OldGetEvent(kMedia, uiIdle); };
    Side kOurSide;
    Side kReferenceSide;
    bool bOursFirst = true;
    for (auto _ : state)
    {
        const double dWall = kOurSide.dWallSeconds + kReferenceSide.dWallSeconds;
        if (bOursFirst)
        {
            RunAtRest(kIntervals, kOurs, kOurSide);
            RunAtRest(kIntervals, kReference, kReferenceSide);
        }
        else
        {
            RunAtRest(kIntervals, kReference, kReferenceSide);
            RunAtRest(kIntervals, kOurs, kOurSide);
        }
        bOursFirst = !bOursFirst;
        state.SetIterationTime(kOurSide.dWallSeconds + kReferenceSide.dWallSeconds - dWall);
    }
    state.counters["cpu_ms_per_s"] = 1e3 * kOurSide.dCpuSeconds / kOurSide.dWallSeconds;
    state.counters["ref_cpu_ms_per_s"] = 1e3 * kReferenceSide.dCpuSeconds / kReferenceSide.dWallSeconds;
    state.counters["late_ms"] = kOurSide.uiCalls == 0 ? 0.0 : 1e-3 * kOurSide.dLateUs / kOurSide.uiCalls;
    state.counters["ref_late_ms"] =
        kReferenceSide.uiCalls == 0 ? 0.0 : 1e-3 * kReferenceSide.dLateUs / kReferenceSide.uiCalls;
    state.counters["ratio"] = kReferenceSide.dCpuSeconds / kReferenceSide.dWallSeconds /
                              (kOurSide.dCpuSeconds / kOurSide.dWallSeconds);
}
} // namespace

// Nothing due: the loop waits the timer's 1000 ms at most, as on the start page.
BENCHMARK_CAPTURE(BM_IdleLoop, NothingDue, std::vector<unsigned int>{})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// A ticker stepping every 30 ms.
BENCHMARK_CAPTURE(BM_IdleLoop, Ticker30ms, std::vector<unsigned int>{30})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// Animations at 20, 33 and 40 ms and a blinking cursor at 500 ms.
BENCHMARK_CAPTURE(BM_IdleLoop, Animations, std::vector<unsigned int>{20, 33, 40, 500})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

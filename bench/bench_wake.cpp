// The main loop woken from another thread, on SDL's input media and a window of the example
// application's size (320 x 160) with its level bar (280 x 40) bound to data-pool entry 1.
// Beside ours, the wake as it was, kept here as the reference: the input media's StopIdle only
// pushed a user event into SDL's queue, which the wait took and went on waiting, so that the loop
// ran only when its idle wait of up to a second ran out.
//
// Delay/Set and Delay/Execute: a worker sets entry 1 (or hands a command to Execute) while the
// loop is at rest, waits until the GUI thread delivered it (ran the command's Do), pauses 150 ms
// and goes again, 12 times on each side. Reported in milliseconds: "median_ms" and "worst_ms"
// (ours), "ref_median_ms" and "ref_worst_ms"; "ratio" is the reference's median over ours;
// "late_pct" is the share of ours that took longer than a frame (16 ms), in per cent.
//
// ExampleAtRest: the example's worker feeds entry 1 at 100 Hz for three seconds on each side, in
// turns. Reported: the processor time of the loop's thread per second ("cpu_ms_per_s", and
// "ref_cpu_ms_per_s"), how often the bar took a new value per second ("bar_per_s",
// "ref_bar_per_s"); "ratio" is the reference's processor time over ours (above 1: ours is cheaper).
//
// Runs on SDL's dummy video driver unless SDL_VIDEODRIVER names another (run it under an X
// server with SDL_VIDEODRIVER=x11 for the figures of a desktop).
#include "BenchCpuClock.h"
#include "CLevelBar.h"
#include "core/CGUI.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock Clock;

const DataPoolResource_t ceLevel = DataPoolResource_t(1);

// The wake as it was: a user event for SDL's queue and no stop request; an event handed over
// from another thread woke only a wait on the base's own condition.
class COldWakeInputSDL2 : public CGUIInputSDL2
{
public:
    void StopIdle() override
    {
        SDL_Event kEvent;
        SDL_zero(kEvent);
        kEvent.type = SDL_USEREVENT;
        SDL_PushEvent(&kEvent);
    }

protected:
    void WakeUp() override { CGUIInputMedia::WakeUp(); }
};

// The example's level bar, which also tells a waiting worker when a value was delivered.
class CBar : public CLevelBar
{
public:
    explicit CBar(CGUICompositeObject* pkParent)
    {
        pkParent->AddObject(this);
        SetRelXPos(20);
        SetRelYPos(20);
        SetWidth(280);
        SetHeight(40);
    }
    bool SetValue(CDataPoolEntry& rkEntry) override
    {
        const int iLevel = GetLevel();
        CLevelBar::SetValue(rkEntry);
        if (GetLevel() != iLevel)
        {
            ++m_uiChanges;
        }
        {
            std::lock_guard<std::mutex> kGuard(m_kLock);
            m_kDelivered = Clock::now();
            m_iDelivered = rkEntry.Get(0, 0).ToInt();
        }
        m_kChanged.notify_all();
        return true;
    }
    // When the GUI thread delivered the value; waits at most ten seconds.
    Clock::time_point WaitForDelivery(int iValue)
    {
        std::unique_lock<std::mutex> kLock(m_kLock);
        m_kChanged.wait_for(kLock, std::chrono::seconds(10),
                            [this, iValue]() { return m_iDelivered == iValue; });
        return m_kDelivered;
    }
    unsigned int m_uiChanges = 0;

private:
    std::mutex m_kLock;
    std::condition_variable m_kChanged;
    Clock::time_point m_kDelivered;
    int m_iDelivered = -1;
};

// Tells a waiting worker when its Do ran.
struct DoneSignal
{
    std::mutex m_kLock;
    std::condition_variable m_kDone;
    Clock::time_point m_kWhen;
    bool m_bDone = false;
};

class CSignalCmd : public CGUICommand
{
public:
    explicit CSignalCmd(DoneSignal& rkSignal) : CGUICommand(0, 0, true), m_rkSignal(rkSignal) {}
    void Do() override
    {
        {
            std::lock_guard<std::mutex> kGuard(m_rkSignal.m_kLock);
            m_rkSignal.m_kWhen = Clock::now();
            m_rkSignal.m_bDone = true;
        }
        m_rkSignal.m_kDone.notify_all();
    }

private:
    DoneSignal& m_rkSignal;
};

// Quits from the GUI thread, where Quit is seen at once whatever the wake.
class CQuitCmd : public CGUICommand
{
public:
    CQuitCmd() : CGUICommand(0, 0, true) {}
    void Do() override { CGUI::Quit(); }
};

// The window, the pixel back end, the root with the bar, and the input media of one side.
class Window
{
public:
    explicit Window(bool bReference)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        m_bReady = CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE,
                                               CGUICommonEnums::IMAGETYPE_ARGB32, 320, 160, 0, false) &&
                   CGfxWrapVorb::CreateInstance(&rkRegistry.GetGfxEnv());
        if (!m_bReady)
        {
            return;
        }
        rkRegistry.SetInputMedia(bReference ? new COldWakeInputSDL2() : new CGUIInputSDL2());
        m_pkRoot = new CGUI(0, 0, 320, 160, ObjectHandle_t(0));
        m_pkBar = new CBar(m_pkRoot);
        CGUIDataPool::SetNOFDataPoolResources(2);
        CGUIDataPool::Register(ceLevel, m_pkBar);
        rkRegistry.GetCommandHandler();
        m_pkRoot->InvalidateArea();
    }
    ~Window()
    {
        delete m_pkRoot;
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteInputMedia();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteResourceFileHandler();
        if (rkRegistry.HasGfxWrap())
        {
            rkRegistry.GetGfxWrap().DeInit();
        }
        rkRegistry.DeleteGfxWrap();
        rkRegistry.DeleteGfxEnv();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static void Quit()
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(new CQuitCmd()));
    }

    bool m_bReady = false;
    CGUI* m_pkRoot = nullptr;
    CBar* m_pkBar = nullptr;
};

double Milliseconds(Clock::duration kDuration)
{
    return std::chrono::duration<double, std::milli>(kDuration).count();
}

enum Call_t
{
    CALL_SET,
    CALL_EXECUTE
};

const int ciSamples = 12;

// The delays of one side, in milliseconds, sorted; empty when the window could not be made.
std::vector<double> Delays(bool bReference, Call_t eCall)
{
    std::vector<double> kDelays;
    Window kWindow(bReference);
    if (!kWindow.m_bReady)
    {
        return kDelays;
    }
    CBar* pkBar = kWindow.m_pkBar;
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    std::thread kWorker(
        [&]()
        {
            static int s_iValue = 0;
            for (int i = 0; i < ciSamples; ++i)
            {
                // Long enough for the loop to finish its pass and wait again.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                const Clock::time_point kStart = Clock::now();
                if (eCall == CALL_SET)
                {
                    // 1 to 100: never the entry's first value, never the one before.
                    const int iValue = ++s_iValue % 100 + 1;
                    CGUIDataPool::Set(ceLevel, CGUIValue(iValue), 0, 0);
                    kDelays.push_back(Milliseconds(pkBar->WaitForDelivery(iValue) - kStart));
                }
                else
                {
                    DoneSignal kSignal;
                    rkCommands.Execute(NSmartPtr::SharedPtr<CGUICommand>(new CSignalCmd(kSignal)));
                    std::unique_lock<std::mutex> kLock(kSignal.m_kLock);
                    kSignal.m_kDone.wait_for(kLock, std::chrono::seconds(10),
                                             [&kSignal]() { return kSignal.m_bDone; });
                    kDelays.push_back(Milliseconds(kSignal.m_kWhen - kStart));
                }
            }
            Window::Quit();
        });
    kWindow.m_pkRoot->Run();
    kWorker.join();
    std::sort(kDelays.begin(), kDelays.end());
    return kDelays;
}

void BM_Delay(benchmark::State& state, Call_t eCall)
{
    std::vector<double> kOurs;
    std::vector<double> kReference;
    for (auto _ : state)
    {
        const Clock::time_point kStart = Clock::now();
        kOurs = Delays(false, eCall);
        kReference = Delays(true, eCall);
        state.SetIterationTime(Milliseconds(Clock::now() - kStart) * 1e-3);
    }
    if (kOurs.empty() || kReference.empty())
    {
        state.SkipWithError("no window");
        return;
    }
    const double dOurMedian = kOurs[kOurs.size() / 2];
    const double dReferenceMedian = kReference[kReference.size() / 2];
    state.counters["median_ms"] = dOurMedian;
    state.counters["worst_ms"] = kOurs.back();
    state.counters["ref_median_ms"] = dReferenceMedian;
    state.counters["ref_worst_ms"] = kReference.back();
    state.counters["ratio"] = dReferenceMedian / dOurMedian;
    const double dLate = static_cast<double>(
        std::count_if(kOurs.begin(), kOurs.end(), [](double dDelay) { return dDelay > 16.0; }));
    state.counters["late_pct"] = 100.0 * dLate / static_cast<double>(kOurs.size());
}

struct Side
{
    double dCpuSeconds = 0.0;
    double dWallSeconds = 0.0;
    unsigned int uiChanges = 0;
};

// The example at rest with its worker feeding a sensor's value at 100 Hz for three seconds.
void AtRest(bool bReference, Side& rkSide)
{
    Window kWindow(bReference);
    if (!kWindow.m_bReady)
    {
        return;
    }
    std::atomic<bool> bFeeding(true);
    std::thread kWorker(
        [&bFeeding]()
        {
            const Clock::time_point kEnd = Clock::now() + std::chrono::seconds(3);
            for (int iStep = 0; Clock::now() < kEnd; ++iStep)
            {
                CGUIDataPool::Set(ceLevel, CGUIValue(iStep % 101), 0, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            bFeeding = false;
            Window::Quit();
        });
    const double dCpuStart = ThreadSeconds();
    const Clock::time_point kStart = Clock::now();
    kWindow.m_pkRoot->Run();
    rkSide.dCpuSeconds += ThreadSeconds() - dCpuStart;
    rkSide.dWallSeconds += Milliseconds(Clock::now() - kStart) * 1e-3;
    rkSide.uiChanges += kWindow.m_pkBar->m_uiChanges;
    kWorker.join();
}

void BM_ExampleAtRest(benchmark::State& state)
{
    Side kOurs;
    Side kReference;
    bool bOursFirst = true;
    for (auto _ : state)
    {
        const double dWall = kOurs.dWallSeconds + kReference.dWallSeconds;
        AtRest(!bOursFirst, bOursFirst ? kOurs : kReference);
        AtRest(bOursFirst, bOursFirst ? kReference : kOurs);
        bOursFirst = !bOursFirst;
        state.SetIterationTime(kOurs.dWallSeconds + kReference.dWallSeconds - dWall);
    }
    if (kOurs.dWallSeconds <= 0.0 || kReference.dWallSeconds <= 0.0)
    {
        state.SkipWithError("no window");
        return;
    }
    const double dOurs = kOurs.dCpuSeconds / kOurs.dWallSeconds;
    const double dReference = kReference.dCpuSeconds / kReference.dWallSeconds;
    state.counters["cpu_ms_per_s"] = 1e3 * dOurs;
    state.counters["ref_cpu_ms_per_s"] = 1e3 * dReference;
    state.counters["bar_per_s"] = kOurs.uiChanges / kOurs.dWallSeconds;
    state.counters["ref_bar_per_s"] = kReference.uiChanges / kReference.dWallSeconds;
    state.counters["ratio"] = dReference / dOurs;
}
} // namespace

BENCHMARK_CAPTURE(BM_Delay, Set, CALL_SET)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Delay, Execute, CALL_EXECUTE)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExampleAtRest)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

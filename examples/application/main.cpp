// An application of its own around Tamsel: its own root answers the call-API command and the
// Escape key, its own control (CLevelBar) and command (CCountCmd) are named in its description
// files, and a worker thread feeds a data-pool entry that the bar shows.
//
//   application [--autopilot] [--period <ms>] [Tamsel options...]
//
// With --autopilot the worker also presses the buttons, waits until the presses are counted
// and the bar shows the pool's value, logs what it saw and presses "Quit": the run the tests make.
// --period sets how often the sensor is read, in ms from 1 to 3600000 (10 unless given).
#include "CLevelBar.h"

#include "core/CGUI.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITrace.h"
#include "resources/CGUIDataPool.h"
#include "runtime/CTamselGUI.h"
#include "runtime/CTamselStartup.h"
#include "zt/StringOperations.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// What the description files call things (App.xml, datapool.xml).
const DataPoolResource_t ceLevelEntry = DataPoolResource_t(1);
const DataPoolResource_t ceCountEntry = DataPoolResource_t(2);
const ObjectHandle_t ceLevelBar = ObjectHandle_t(20);
// The centres of the buttons "Count", "Call" and "Quit".
const int ciCountX = 60, ciCallX = 160, ciQuitX = 260, ciButtonY = 110;
// How often --period may read the sensor: at most every millisecond, at least once an hour.
const int ciMinPeriodMs = 1, ciMaxPeriodMs = 3600000;

void Log(const Zt_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("INFO: "), kText + Zt_String("\n"));
}

// A function run on the GUI thread, handed over through the command queue: the one way for
// another thread to reach the object tree. Runs again on the next pass while it returns false.
class CCallCmd : public CGUICommand
{
public:
    explicit CCallCmd(std::function<bool()> kFunction)
        : CGUICommand(0, 0, true), m_kFunction(std::move(kFunction))
    {
    }
    void Do() override { SetFinished(m_kFunction()); }

private:
    std::function<bool()> m_kFunction;
};

void RunOnGUIThread(std::function<bool()> kFunction)
{
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
        NSmartPtr::SharedPtr<CGUICommand>(new CCallCmd(std::move(kFunction))));
}

int ReadInt(DataPoolResource_t eEntry)
{
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue, 0, 0);
    return kValue.ToInt();
}

// A worker thread that is stopped and joined when it goes, however its owner goes: as the last
// member of the root it goes first, also when the root's constructor throws after starting it
// (a std::thread still running there would end the program with std::terminate).
class CWorker
{
public:
    template <typename Work> explicit CWorker(Work kWork) : m_kThread(std::move(kWork), std::ref(*this)) {}
    ~CWorker()
    {
        {
            std::lock_guard<std::mutex> kLock(m_kStopLock);
            m_bStop = true;
        }
        m_kStopWake.notify_all();
        m_kThread.join();
    }

    // Waits up to the period; false once the stop has come. The stop wakes the wait: a worker
    // that slept its period out would hold the program's end up by as long.
    bool Wait(std::chrono::milliseconds kPeriod)
    {
        std::unique_lock<std::mutex> kLock(m_kStopLock);
        return !m_kStopWake.wait_for(kLock, kPeriod, [this] { return m_bStop; });
    }

private:
    std::mutex m_kStopLock;
    std::condition_variable m_kStopWake;
    bool m_bStop = false;
    // Last: it starts once the stop's members exist.
    std::thread m_kThread;
};

// The application's root. Built by the start-up once the window exists; its base streams the
// configured interface in, so the worker starts after the pool has been read.
class CAppRoot : public NTamsel::CTamselGUI
{
public:
    CAppRoot(float fWidth, float fHeight, bool bAutopilot, int iPeriodMs)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)), m_kPeriod(iPeriodMs),
          m_kWorker([this, bAutopilot](CWorker& rkWorker) { Work(rkWorker, bAutopilot); })
    {
        // A throw from here on stops and joins the worker, and the start-up ends with its text.
        if (dynamic_cast<CLevelBar*>(GetObjectByID(ceLevelBar, false)) == nullptr)
        {
            throw std::runtime_error("the dialog has no level bar (object 20)");
        }
        Log(Zt_String("application: the sensor is read every ") + Zt_String(iPeriodMs) + Zt_String(" ms"));
    }
    // The worker (m_kWorker, the last member) goes before the tree and the services it feeds.

    // A description file's call-API command ("ApplicationAPI", "Parameter") lands here.
    void DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter) override
    {
        if (kAPI == Zt_String("Quit"))
        {
            CGUI::Quit();
            return;
        }
        Log(Zt_String("application: ") + kAPI + Zt_String(" called with ") + kParameter);
    }

    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        if (eKey == GUIKEY_ESCAPE)
        {
            CGUI::Quit();
            return true;
        }
        // F1 to F6 stay the runtime's debug keys.
        return CTamselGUI::DoKeyDown(eKey, uiModifiers);
    }

private:
    // A sensor read once a period (100 times a second unless --period says otherwise). The pool
    // takes the values from any thread and wakes the loop, which runs at most once a frame for
    // them: the bar gets the latest, however many came in between. False once the program ends.
    bool Feed(CWorker& rkWorker)
    {
        CGUIDataPool::Set(ceLevelEntry, CGUIValue(m_iStep % 101), 0, 0);
        ++m_iStep;
        return rkWorker.Wait(m_kPeriod);
    }

    // Feeds until the condition holds; false when the program ends first.
    bool FeedUntil(CWorker& rkWorker, const std::function<bool()>& kCondition)
    {
        while (!kCondition())
        {
            if (!Feed(rkWorker))
            {
                return false;
            }
        }
        return true;
    }

    static void Click(int iX, int iY)
    {
        // Input may come from any thread; the media takes the events over.
        CGUIInputMedia& rkInput = CGUIComponentManager::GetInstance().GetInputMedia();
        rkInput.AddEvent(new CGUIMouseEvent(CGUIEvent::LBUTTONDOWN, 0, iX, iY, true, false));
        rkInput.AddEvent(new CGUIMouseEvent(CGUIEvent::LBUTTONUP, 0, iX, iY, false, false));
    }

    void Work(CWorker& rkWorker, bool bAutopilot)
    {
        if (!bAutopilot)
        {
            FeedUntil(rkWorker, [] { return false; });
            return;
        }
        // The loop has drawn the dialog once it runs a command: the buttons are where clicks find them.
        std::atomic<bool> bLoopRuns(false);
        RunOnGUIThread(
            [&bLoopRuns]
            {
                bLoopRuns = true;
                return true;
            });
        if (!FeedUntil(rkWorker, [&bLoopRuns] { return bLoopRuns.load(); }))
        {
            return;
        }
        Click(ciCallX, ciButtonY);
        for (int i = 0; i < 3; ++i)
        {
            Click(ciCountX, ciButtonY);
        }
        // Events are handled in order: the third count comes last.
        if (!FeedUntil(rkWorker, [] { return ReadInt(ceCountEntry) >= 3; }))
        {
            return;
        }
        // The bar must show the value the pool holds once the worker stops feeding.
        RunOnGUIThread(
            []
            {
                const CLevelBar* pkBar =
                    dynamic_cast<CLevelBar*>(CGUI::GetInstance().GetObjectByID(ceLevelBar, false));
                if (pkBar == nullptr)
                {
                    Log(Zt_String("application: no level bar in the dialog"));
                    CGUI::Quit();
                    return true;
                }
                const int iPool = ReadInt(ceLevelEntry);
                if (pkBar->GetLevel() != iPool)
                {
                    // Not delivered yet: the next pass delivers it.
                    return false;
                }
                Log(Zt_String("application: the bar shows ") + Zt_String(pkBar->GetLevel()) +
                    Zt_String(", as the pool holds, after counting ") + Zt_String(ReadInt(ceCountEntry)));
                // The end as a user asks for it: its call-API command lands in DoCallAPI.
                Click(ciQuitX, ciButtonY);
                return true;
            });
    }

    const std::chrono::milliseconds m_kPeriod;
    int m_iStep = 0;
    // Last: it starts once the members it uses exist, and goes first.
    CWorker m_kWorker;
};
} // namespace

int main(int iArgc, char** ppcArgv)
{
    // The application's own options go before Tamsel sees the command line; its usage ("--help")
    // lists them after Tamsel's.
    NTamsel::SetOwnOptions({"--autopilot: press the buttons, log what was seen and quit",
                            "--period <ms>: read the sensor every <ms> ms, 1 to 3600000 (10 unless given)"});
    bool bAutopilot = false;
    int iPeriodMs = 10;
    std::vector<char*> kArguments;
    for (int i = 0; i < iArgc; ++i)
    {
        if (i > 0 && std::strcmp(ppcArgv[i], "--autopilot") == 0)
        {
            bAutopilot = true;
            continue;
        }
        if (i > 0 && std::strcmp(ppcArgv[i], "--period") == 0)
        {
            if (i + 1 == iArgc)
            {
                // As Tamsel says of its own options; the log has no output yet.
                std::fputs("ERROR: Option '--period' needs a value.\n", stderr);
                return 2;
            }
            // Read whole, as the program reads its files: "5x" is no 5.
            long long llPeriod = 0;
            if (!StringOperations::ParseWholeInteger(ppcArgv[++i], llPeriod) || llPeriod < ciMinPeriodMs ||
                llPeriod > ciMaxPeriodMs)
            {
                std::fprintf(stderr,
                             "ERROR: Option '--period' needs a whole number from %d to %d, not '%s'.\n",
                             ciMinPeriodMs, ciMaxPeriodMs, ppcArgv[i]);
                return 2;
            }
            iPeriodMs = static_cast<int>(llPeriod);
            continue;
        }
        kArguments.push_back(ppcArgv[i]);
    }
    return NTamsel::TamselMain(static_cast<int>(kArguments.size()), kArguments.data(),
                               [bAutopilot, iPeriodMs](float fWidth, float fHeight) {
                                   return std::unique_ptr<NTamsel::CTamselGUI>(
                                       new CAppRoot(fWidth, fHeight, bAutopilot, iPeriodMs));
                               });
}

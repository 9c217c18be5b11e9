#pragma once

// The calls by which another thread reaches the GUI thread, each made from a worker while the
// main loop sleeps in its idle wait, with whatever input media the registry holds. The loop's
// clock runs at a fifth of the real pace, so that its idle wait of 1000 ms lasts five seconds:
// a call that wakes the loop is taken long before a wait that runs out would end.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/CGUI.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"

namespace waketest
{
typedef std::chrono::steady_clock Clock;

enum Call_t
{
    CALL_SET,
    CALL_EXECUTE,
    CALL_ADD_EVENT,
    CALL_QUIT
};

inline const char* Name(Call_t eCall)
{
    static const char* const apcNames[] = {"CGUIDataPool::Set", "CGUICommandHandler::Execute",
                                           "CGUIInputMedia::AddEvent", "CGUI::Quit"};
    return apcNames[eCall];
}

const Call_t cakCalls[] = {CALL_SET, CALL_EXECUTE, CALL_ADD_EVENT, CALL_QUIT};

// Five real milliseconds to the tick.
class CSlowTimer : public CGUITimer
{
public:
    unsigned int GetTime() override { return CGUITimer::GetTime() / 5; }
};

// Told by the input media whenever its wait begins a sleep step.
class CSleepWatch
{
public:
    void OnSleep()
    {
        {
            std::lock_guard<std::mutex> kGuard(m_kLock);
            m_bSlept = true;
        }
        m_kSlept.notify_all();
    }
    // Forgets the steps slept so far.
    void Reset()
    {
        std::lock_guard<std::mutex> kGuard(m_kLock);
        m_bSlept = false;
    }
    // False when no sleep step began within a minute.
    bool WaitForSleep()
    {
        std::unique_lock<std::mutex> kLock(m_kLock);
        return m_kSlept.wait_for(kLock, std::chrono::minutes(1), [this]() { return m_bSlept; });
    }

private:
    std::mutex m_kLock;
    std::condition_variable m_kSlept;
    bool m_bSlept = false;
};

// An input media that tells the watch when it sleeps.
template <class Media> class CWatchedMedia : public Media
{
public:
    template <class... Args> explicit CWatchedMedia(Args... kArgs) : Media(kArgs...) {}
    CSleepWatch m_kWatch;

protected:
    void WaitForInput(unsigned int uiMilliseconds) override
    {
        m_kWatch.OnSleep();
        Media::WaitForInput(uiMilliseconds);
    }
};

// When the GUI thread took the call; it ends the loop so that Run returns.
struct Taken_t
{
    Clock::time_point m_kWhen;
    bool m_bTaken = false;
    void Take()
    {
        m_kWhen = Clock::now();
        m_bTaken = true;
        CGUI::Quit();
    }
};

inline Taken_t g_kTaken;
// A new value for every call, so that each is queued.
inline int g_iValue = 0;

void OnDelivery(CDataPoolEntry&)
{
    g_kTaken.Take();
}

class CTakenCmd : public CGUICommand
{
public:
    CTakenCmd() : CGUICommand(0, 0, true) {}
    void Do() override { g_kTaken.Take(); }
};

// Focussed, so that key events reach it.
class CKeyTaker : public CGUIObject
{
public:
    explicit CKeyTaker(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 0, 0, 10, 10, ObjectHandle_t(77))
    {
    }
    bool DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&) override
    {
        g_kTaken.Take();
        return true;
    }
};

// Makes the call from a worker once the loop sleeps, runs the loop until the call was taken,
// and tells how long the GUI thread took for it. The registry holds the media and the root's
// services; the entry 1 of the data pool exists afterwards.
inline Clock::duration TimeUntilTaken(CGUI& rkRoot, CSleepWatch& rkWatch, Call_t eCall)
{
    g_kTaken = Taken_t();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUITimer::DeleteInstance();
    new CSlowTimer();
    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::Register(DataPoolResource_t(1), &OnDelivery);
    CKeyTaker* pkTaker = new CKeyTaker(&rkRoot);
    pkTaker->RequestFocus();
    // The services the worker reaches exist before it starts (the registry makes them unguarded).
    CGUICommandHandler& rkCommands = rkRegistry.GetCommandHandler();
    CGUIInputMedia& rkInput = rkRegistry.GetInputMedia();
    rkWatch.Reset();

    Clock::time_point kCalled;
    bool bSlept = false;
    std::thread kWorker(
        [&]()
        {
            bSlept = rkWatch.WaitForSleep();
            kCalled = Clock::now();
            switch (eCall)
            {
            case CALL_SET:
                CGUIDataPool::Set(DataPoolResource_t(1), CGUIValue(++g_iValue), 0, 0);
                break;
            case CALL_EXECUTE:
                rkCommands.Execute(NSmartPtr::SharedPtr<CGUICommand>(new CTakenCmd()));
                break;
            case CALL_ADD_EVENT:
                rkInput.AddEvent(new CGUIKeyboardEvent(CGUIEvent::CHAR, 0, 'w', GUIKEY_NONE));
                break;
            case CALL_QUIT:
                CGUI::Quit();
                break;
            }
        });
    rkRoot.Run();
    const Clock::time_point kEnded = Clock::now();
    kWorker.join();
    delete pkTaker;
    CGUIDataPool::UnregisterCallback(DataPoolResource_t(1));
    EXPECT_TRUE(bSlept) << "the loop never slept";
    if (eCall == CALL_QUIT)
    {
        return kEnded - kCalled;
    }
    EXPECT_TRUE(g_kTaken.m_bTaken);
    return g_kTaken.m_kWhen - kCalled;
}

// Each call is taken within a small part of the idle wait: a wait that ran out would take the
// whole of it (five seconds), one that was woken or saw the call at the end of a sleep step a
// few milliseconds.
inline void ExpectEveryCallWakesTheLoop(CGUI& rkRoot, CSleepWatch& rkWatch)
{
    for (Call_t eCall : cakCalls)
    {
        SCOPED_TRACE(Name(eCall));
        const Clock::duration kTook = TimeUntilTaken(rkRoot, rkWatch, eCall);
        EXPECT_LT(kTook, std::chrono::milliseconds(2500));
    }
}
} // namespace waketest

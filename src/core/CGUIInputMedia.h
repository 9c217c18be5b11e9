#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "zt/Zt_Semaphore.h"
#include "zt/Zt_TListDoubleLinked.h"
#include <memory>

class CGUIEvent;

// Base of every input media: the source of input events, held in the registry. The
// base does not register itself; the concrete input media does.
//
// When multithreaded, any thread may hand over events with AddEvent while the GUI
// thread takes them with GetEvent. Floods are shed: once more than the upper
// threshold of events wait, only pointer moves are queued (each replacing the moves
// at the tail) until a retrieval leaves fewer than the lower threshold.
class CGUIInputMedia
{
public:
    // The base only stores the rotation for the concrete input media.
    enum Rotation_t
    {
        ROTATION_0 = 0,
        ROTATION_90 = 1,
        ROTATION_180 = 2,
        ROTATION_270 = 3
    };

    // POLLED: GetEvent calls PollEvent before every look at the queue. Any other
    // value: events arrive only through AddEvent.
    enum AcquisitionType_t : int
    {
        POLLED = 0,
        EVENT_DRIVEN = 1
    };

    CGUIInputMedia(const bool& bMultithreaded, const AcquisitionType_t& eAcquisitionType);

    // Fetches platform input and hands it to AddEvent; the base has none.
    virtual void PollEvent();
    // Ends a running or the next idle wait of GetEvent early (see GetEvent): at once when
    // the media is multithreaded, else at the end of the running sleep step. Any thread.
    virtual void StopIdle();
    // Touch area; a component of 0 stands for the physical screen's width or height.
    virtual void SetSize(const int& iX, const int& iY);
    virtual void GetSize(int& iX, int& iY) const;
    virtual void SetOffset(const int& iX, const int& iY);
    virtual void GetOffset(int& iX, int& iY) const;
    virtual void SetMultipleTouches(const bool& bMultipleTouches);
    virtual bool GetMulitpleTouches() const;

    // Deletes the events still waiting.
    virtual ~CGUIInputMedia();

    // The wake a quit needs: a function, safe in a signal handler, that ends the idle wait of a
    // media whose wait ends only on input (see WaitsUntilInput); null for none. Set by that media.
    static void SetQuitWake(void (*pfnWake)());
    // Calls the quit wake, if any; safe in a signal handler.
    static void WakeForQuit();

protected:
    // One sleep step of GetEvent's wait, at most one sleep interval, which ends early when input
    // may have come. When multithreaded, AddEvent and StopIdle end the step at once through WakeUp.
    virtual void WaitForInput(unsigned int uiMilliseconds);
    // Ends the sleep step that runs or is about to run; called from the thread that hands over an
    // event or a stop, only while a step may run. Only a multithreaded media can be woken so.
    virtual void WakeUp();
    // Whether WaitForInput ends as soon as input comes, a wake or a quit (through its quit wake): its
    // wait then lasts to the deadline, not a sleep interval, since nothing needs looking for.
    virtual bool WaitsUntilInput() const { return false; }

public:
    static void DeleteInstance();

    // Takes ownership of the event (null is ignored). Any thread when
    // multithreaded; without it, an event still waiting is replaced and deleted.
    void AddEvent(CGUIEvent* pkEvent);
    // The oldest waiting event, now the caller's, or null.
    CGUIEvent* RetrieveEvent();
    // Waits at most uiIdleTime ms (on the timer's clock) for an event, sleeping
    // in steps of the sleep interval, the last one to the end of the wait (in one
    // step to the end when WaitsUntilInput), and polling between them; the caller
    // owns the result, null when none
    // came. A quit of the main loop (CGUI::Quit, seen at the end of a step) ends it
    // early, and so does a stop request, but no sooner than a frame (16 ms) after the
    // previous call returned. Clears a pending stop request before it returns. In
    // step mode it looks once and returns, since the stepped clock does not move by itself.
    CGUIEvent* GetEvent(unsigned int uiIdleTime);

    void SetRotation(const Rotation_t& eRotation) { m_eRotation = eRotation; }
    Rotation_t GetRotation() const { return m_eRotation; }
    void SetDebugMode(const bool& bDebugMode) { m_bDebugMode = bDebugMode; }
    bool GetDebugMode() const { return m_bDebugMode; }

    // 0 is refused and logged; the old interval stays.
    void SetSleepInterval(const unsigned int& uiInterval);
    unsigned int GetSleepInterval() const { return m_uiSleepInterval; }
    void SetMaxEventThreshold(const unsigned int& uiThreshold) { m_uiMaxEventThreshold = uiThreshold; }
    unsigned int GetMaxEventThreshold() const { return m_uiMaxEventThreshold; }
    void SetMinEventThreshold(const unsigned int& uiThreshold) { m_uiMinEventThreshold = uiThreshold; }
    unsigned int GetMinEventThreshold() const { return m_uiMinEventThreshold; }

private:
    CGUIInputMedia(const CGUIInputMedia&) = delete;
    CGUIInputMedia& operator=(const CGUIInputMedia&) = delete;
    // WakeUp once, and only while GetEvent may sleep: a step that nobody woke needs no wake.
    void WakeWaiter();

    unsigned int m_uiRequestedIdleTime;
    std::atomic<bool> m_bStopIdle;
    // Set by GetEvent before its last look ahead of a sleep step, taken by the first waker.
    std::atomic<bool> m_bWaiting;
    Rotation_t m_eRotation;
    bool m_bDebugMode;
    int m_iTouchSizeX;
    int m_iTouchSizeY;
    int m_iTouchOffsetX;
    int m_iTouchOffsetY;
    unsigned int m_uiSleepInterval;
    bool m_bMultipleTouches;
    const bool m_bMultithreaded;
    // Guards the queue; created only when multithreaded.
    Zt_Semaphore m_kEventSemaphore;
    // Oldest first; the events are owned.
    Zt_TListDoubleLinked<CGUIEvent*> m_kEventQueue;
    // The queue's length, for the decisions taken without the lock.
    std::atomic<unsigned int> m_uiEventCount;
    std::atomic<unsigned int> m_uiMaxEventThreshold;
    std::atomic<unsigned int> m_uiMinEventThreshold;
    // The only waiting event when not multithreaded; owned.
    std::unique_ptr<CGUIEvent> m_pkSingleEvent;
    std::atomic<bool> m_bOverloaded;
    const AcquisitionType_t m_eAcquisitionType;
    // Wakes a sleep step when another thread hands over input or a stop request.
    std::mutex m_kWakeLock;
    std::condition_variable m_kWake;
    bool m_bWakeUp;
    // When the previous GetEvent returned (timer time), for the pace of stop requests.
    unsigned int m_uiPreviousEnd;
    bool m_bEndedBefore;
};

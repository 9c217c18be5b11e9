#include "core/CGUIInputMedia.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_String.h"
#include "zt/Zt_Time.h"

#include <chrono>

namespace
{
// Read in signal handlers: lock-free.
std::atomic<void (*)()> s_pfnQuitWake(nullptr);
static_assert(std::atomic<void (*)()>::is_always_lock_free, "the quit wake is read in signal handlers");

const unsigned int cuiWaitForever = 0xFFFFFFFFu;
// A frame at 60 Hz, in ms.
const unsigned int cuiWakeFrame = 16;
} // namespace

CGUIInputMedia::CGUIInputMedia(const bool& bMultithreaded, const AcquisitionType_t& eAcquisitionType)
    : m_uiRequestedIdleTime(0), m_bStopIdle(false), m_bWaiting(false), m_eRotation(ROTATION_0),
      m_bDebugMode(false), m_iTouchSizeX(0), m_iTouchSizeY(0), m_iTouchOffsetX(0), m_iTouchOffsetY(0),
      m_uiSleepInterval(10), m_bMultipleTouches(false), m_bMultithreaded(bMultithreaded), m_uiEventCount(0),
      m_uiMaxEventThreshold(10), m_uiMinEventThreshold(5), m_pkSingleEvent(), m_bOverloaded(false),
      m_eAcquisitionType(eAcquisitionType), m_bWakeUp(false), m_uiPreviousEnd(0), m_bEndedBefore(false)
{
    if (m_bMultithreaded)
    {
        m_kEventSemaphore.Create("EventSemaphore");
    }
}

CGUIInputMedia::~CGUIInputMedia()
{
    for (Zt_TIterator<CGUIEvent*> kIter = m_kEventQueue.GetBegin(); kIter.GetNode() != nullptr; ++kIter)
    {
        delete *kIter;
    }
    m_kEventQueue.RemoveAll();
    m_pkSingleEvent.reset();
}

void CGUIInputMedia::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

void CGUIInputMedia::SetQuitWake(void (*pfnWake)())
{
    s_pfnQuitWake = pfnWake;
}

void CGUIInputMedia::WakeForQuit()
{
    void (*pfnWake)() = s_pfnQuitWake.load();
    if (pfnWake != nullptr)
    {
        pfnWake();
    }
}

void CGUIInputMedia::PollEvent() {}

void CGUIInputMedia::StopIdle()
{
    m_bStopIdle = true;
    WakeWaiter();
}

void CGUIInputMedia::WakeWaiter()
{
    if (m_bWaiting.exchange(false))
    {
        WakeUp();
    }
}

void CGUIInputMedia::WakeUp()
{
    if (m_bMultithreaded)
    {
        {
            std::lock_guard<std::mutex> kGuard(m_kWakeLock);
            m_bWakeUp = true;
        }
        m_kWake.notify_all();
    }
}

void CGUIInputMedia::WaitForInput(unsigned int uiMilliseconds)
{
    if (!m_bMultithreaded)
    {
        // Only this thread hands over input then: nothing can come during the sleep.
        Zt_Wait(uiMilliseconds, 0);
        return;
    }
    std::unique_lock<std::mutex> kLock(m_kWakeLock);
    m_kWake.wait_for(kLock, std::chrono::milliseconds(uiMilliseconds), [this]() { return m_bWakeUp; });
    m_bWakeUp = false;
}

void CGUIInputMedia::SetSize(const int& iX, const int& iY)
{
    m_iTouchSizeX = iX;
    m_iTouchSizeY = iY;
    if (iX == 0)
    {
        m_iTouchSizeX =
            static_cast<int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenWidth());
    }
    if (iY == 0)
    {
        m_iTouchSizeY =
            static_cast<int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenHeight());
    }
}

void CGUIInputMedia::GetSize(int& iX, int& iY) const
{
    iX = m_iTouchSizeX;
    iY = m_iTouchSizeY;
}

void CGUIInputMedia::SetOffset(const int& iX, const int& iY)
{
    m_iTouchOffsetX = iX;
    m_iTouchOffsetY = iY;
}

void CGUIInputMedia::GetOffset(int& iX, int& iY) const
{
    iX = m_iTouchOffsetX;
    iY = m_iTouchOffsetY;
}

void CGUIInputMedia::SetMultipleTouches(const bool& bMultipleTouches)
{
    m_bMultipleTouches = bMultipleTouches;
}

bool CGUIInputMedia::GetMulitpleTouches() const
{
    return m_bMultipleTouches;
}

void CGUIInputMedia::SetSleepInterval(const unsigned int& uiInterval)
{
    if (uiInterval == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("CGUIInputMedia::SetSleepInterval: invalid sleep interval\n"));
        return;
    }
    m_uiSleepInterval = uiInterval;
}

void CGUIInputMedia::AddEvent(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr)
    {
        return;
    }
    if (!m_bMultithreaded)
    {
        m_pkSingleEvent.reset(pkEvent);
        return;
    }
    // The count is read without the lock: a stale value shifts the decision by one event.
    if (m_uiEventCount > m_uiMaxEventThreshold)
    {
        m_bOverloaded = true;
    }
    const bool bOverloaded = m_bOverloaded;
    if (bOverloaded && pkEvent->GetType() != CGUIEvent::MOUSEMOVE)
    {
        delete pkEvent;
        return;
    }
    if (!m_kEventSemaphore.Enter(cuiWaitForever))
    {
        // Without the lock the queue cannot be touched safely.
        delete pkEvent;
        return;
    }
    if (bOverloaded)
    {
        // Pointer movement collapses to its newest position while all else is shed.
        while (m_kEventQueue.GetQuantity() > 0)
        {
            Zt_TIterator<CGUIEvent*> kLast = m_kEventQueue.GetEnd();
            CGUIEvent* pkQueued = *kLast;
            if (pkQueued->GetType() != CGUIEvent::MOUSEMOVE)
            {
                break;
            }
            m_kEventQueue.Remove(kLast.GetNode());
            --m_uiEventCount;
            delete pkQueued;
        }
    }
    m_kEventQueue.AddAtEnd(pkEvent);
    ++m_uiEventCount;
    m_kEventSemaphore.Leave();
    WakeWaiter();
}

CGUIEvent* CGUIInputMedia::RetrieveEvent()
{
    if (!m_bMultithreaded)
    {
        return m_pkSingleEvent.release();
    }
    CGUIEvent* pkEvent = nullptr;
    if (m_uiEventCount > 0 && m_kEventSemaphore.Enter(cuiWaitForever))
    {
        Zt_TIterator<CGUIEvent*> kFirst = m_kEventQueue.GetBegin();
        if (kFirst.GetNode() != nullptr)
        {
            pkEvent = *kFirst;
            m_kEventQueue.Remove(kFirst.GetNode());
            --m_uiEventCount;
        }
        m_kEventSemaphore.Leave();
    }
    if (m_uiEventCount < m_uiMinEventThreshold && m_bOverloaded)
    {
        m_bOverloaded = false;
    }
    return pkEvent;
}

CGUIEvent* CGUIInputMedia::GetEvent(unsigned int uiIdleTime)
{
    m_uiRequestedIdleTime = uiIdleTime;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Elapsed time against the idle time rather than a deadline on the clock, so
    // that a wrap of the 32-bit millisecond clock cannot stretch the wait.
    const unsigned int uiStart = rkTimer.GetTime();
    // A stop request ends the wait no sooner than a frame after the previous wait ended: a
    // worker that sets values faster than frames come runs the loop at the frame rate.
    const unsigned int uiSincePrevious = uiStart - m_uiPreviousEnd;
    const unsigned int uiEarliestStop =
        m_bEndedBefore && uiSincePrevious < cuiWakeFrame ? cuiWakeFrame - uiSincePrevious : 0;
    CGUIEvent* pkEvent = nullptr;
    for (;;)
    {
        if (m_eAcquisitionType == POLLED)
        {
            PollEvent();
        }
        pkEvent = RetrieveEvent();
        // Quit writes only flags, as it may run in a signal handler: it is seen here, at the end of a step.
        if (pkEvent != nullptr || CGUI::ms_bQuitPending || rkTimer.GetStepMode())
        {
            break;
        }
        const unsigned int uiElapsed = rkTimer.GetTime() - uiStart;
        const bool bStop = m_bStopIdle;
        if (uiElapsed >= uiIdleTime || (bStop && uiElapsed >= uiEarliestStop))
        {
            break;
        }
        // The last fraction of an interval is slept to the deadline rather than
        // polled, so the wait neither burns the processor nor overshoots.
        const unsigned int uiEnd = bStop && uiEarliestStop < uiIdleTime ? uiEarliestStop : uiIdleTime;
        const unsigned int uiLeft = uiEnd - uiElapsed;
        // Another thread's hand-over either sees the flag and wakes the step, or comes before
        // the flag and is seen by the look below (both sequentially consistent). A stop that
        // waits for its frame wants no wake.
        m_bWaiting = !bStop;
        if (bStop || (m_uiEventCount == 0 && !m_bStopIdle))
        {
            WaitForInput(uiLeft > m_uiSleepInterval && !WaitsUntilInput() ? m_uiSleepInterval : uiLeft);
        }
        m_bWaiting = false;
    }
    m_bStopIdle = false;
    m_uiPreviousEnd = rkTimer.GetTime();
    m_bEndedBefore = true;
    return pkEvent;
}

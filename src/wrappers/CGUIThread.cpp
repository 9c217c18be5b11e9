#include "wrappers/CGUIThread.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sched.h>
#include <unistd.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "zt/Zt_String.h"

using GUIServices::LogError;

namespace
{
// The system refuses a stack below its minimum; the minimum is the nearest it grants.
size_t GrantedStackSize(unsigned int uiRequested)
{
    const long lMinimum = sysconf(_SC_THREAD_STACK_MIN);
    const size_t uiMinimum =
        lMinimum > 0 ? static_cast<size_t>(lMinimum) : static_cast<size_t>(PTHREAD_STACK_MIN);
    return std::max(static_cast<size_t>(uiRequested), uiMinimum);
}
} // namespace

CGUIThread::CGUIThread(const unsigned int& uiStackSize)
    : m_bRunning(false), m_uiStackSize(uiStackSize), m_kThread(), m_pUserData(nullptr), m_bJoinable(false)
{
    Init();
}

CGUIThread::~CGUIThread()
{
    if (m_bRunning)
    {
        Terminate();
    }
    // A cancelled thread may still run up to its next cancellation point; it must not
    // outlive the object it works on.
    if (m_bJoinable)
    {
        WaitForShutdown();
    }
    DeInit();
    m_bRunning = false;
}

int CGUIThread::Start(void* pUserData)
{
    if (m_bRunning)
    {
        return 1;
    }
    m_pUserData = pUserData;

    pthread_attr_t kAttributes;
    if (pthread_attr_init(&kAttributes) != 0)
    {
        LogError("CGUIThreadPOSIX::Start: Error while initializing the attributes!\n");
    }
    if (pthread_attr_setstacksize(&kAttributes, GrantedStackSize(m_uiStackSize)) != 0)
    {
        LogError("CGUIThreadPOSIX::Start: Error while setting the new stacksize to the attributes!\n");
    }

    // An earlier thread that ended by itself is released; it is neither joined nor
    // cancelled.
    if (m_bJoinable)
    {
        pthread_detach(m_kThread);
        m_bJoinable = false;
    }

    m_bRunning = true;
    int iResult = pthread_create(&m_kThread, &kAttributes, &CGUIThread::EntryPoint, this);
    if (iResult != 0)
    {
        m_bRunning = false;
        LogError("CGUIThreadPOSIX::Start: Error while creation of the new thread!\n");
    }
    else
    {
        m_bJoinable = true;
    }

    if (pthread_attr_destroy(&kAttributes) != 0)
    {
        LogError("CGUIThreadPOSIX::Start: Error while destroying the attributes!\n");
    }
    return iResult;
}

void CGUIThread::Terminate()
{
    m_bRunning = false;
    // A thread that was never created or is already reclaimed has no handle to cancel.
    if (!m_bJoinable)
    {
        return;
    }
    int iResult = pthread_cancel(m_kThread);
    if (iResult != 0 && iResult != ESRCH)
    {
        LogError(Zt_String("CGUIThreadPOSIX::Terminate: Unexpected Error ") + Zt_String(iResult) +
                 " while terminating thread with ID-Nr: " +
                 Zt_String(reinterpret_cast<const void*>(static_cast<unsigned long>(m_kThread))) + ".\n");
    }
}

void CGUIThread::SetPriority(const ThreadPriority_t& ePriority)
{
    if (ePriority == THREAD_PRIORITY_UNCHANGED)
    {
        return;
    }
    // Without a created, unreclaimed thread the handle names nothing; the system
    // calls would read freed or invalid memory, so they fail as for a lost thread.
    int iPolicy = SCHED_OTHER;
    sched_param kParam = {};
    if (!m_bJoinable || pthread_getschedparam(m_kThread, &iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n");
    }
    int iMax = sched_get_priority_max(iPolicy);
    int iMin = sched_get_priority_min(iPolicy);
    kParam.sched_priority = iMin + ((iMax - iMin) / 15) * static_cast<int>(ePriority);
    if (!m_bJoinable || pthread_setschedparam(m_kThread, iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::SetPriority: Error while setting the new priority!\n");
    }
}

CGUIThread::ThreadPriority_t CGUIThread::GetPriority()
{
    int iPolicy = SCHED_OTHER;
    sched_param kParam = {};
    if (!m_bJoinable || pthread_getschedparam(m_kThread, &iPolicy, &kParam) != 0)
    {
        LogError("CGUIThreadPOSIX::GetPriority: Error while getting the priority!\n");
    }
    int iMax = sched_get_priority_max(iPolicy);
    int iMin = sched_get_priority_min(iPolicy);
    if (iMax == iMin)
    {
        return THREAD_PRIORITY_LOWEST;
    }
    int iPriority = ((kParam.sched_priority - iMin) * 15) / (iMax - iMin);
    if (iPriority < 0)
    {
        iPriority = 0;
    }
    if (iPriority > 15)
    {
        iPriority = 15;
    }
    return static_cast<ThreadPriority_t>(iPriority);
}

int CGUIThread::WaitForShutdown()
{
    if (!m_bJoinable)
    {
        return ESRCH;
    }
    int iResult = pthread_join(m_kThread, nullptr);
    if (iResult == 0)
    {
        m_bJoinable = false;
    }
    return iResult;
}

void CGUIThread::Run()
{
    Setup();
    Execute(m_pUserData);
    Cleanup();
}

void* CGUIThread::EntryPoint(void* pObject)
{
    CGUIThread* pkThread = static_cast<CGUIThread*>(pObject);
    if (pkThread == nullptr)
    {
        LogError("CGUIThread::EntryPoint: pThis is a null-pointer!\n");
        return nullptr;
    }
    pkThread->Run();
    pkThread->m_bRunning = false;
    return nullptr;
}

/*
 * Calls animatables periodically from one list of countdowns and supplies the time they are
 * measured with. Process subtracts the time since an entry was last handled and calls DoAnimate on
 * those that ran out, and GetIdleTime gives the time a caller may wait. The clock is read through
 * GetTime, so in step mode time advances only through NextTick. The object registers itself with
 * CGUIComponentManager while it lives.
 */
#include "core/CGUITimer.h"

#include "core/CGUIAnimatable.h"
#include "core/CGUIComponentManager.h"
#include "zt/Zt_Time.h"

namespace
{
// Cap in ms on the idle time, and also the answer when no callback is registered.
const unsigned int cuiMaxIdleTime = 1000;
}

CGUITimer::CGUITimer() : m_bStepMode(false), m_uiSimulatedTime(0), m_uiStepDuration(20)
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager::GetInstance().SetTimer(nullptr);
}

TAMSEL_REGISTRY_SERVICE(CGUITimer, Timer)

unsigned int CGUITimer::GetTime()
{
    if (m_bStepMode)
    {
        return m_uiSimulatedTime;
    }
    return Zt_GetMS(Zt_GetTicks64());
}

void CGUITimer::AddAnimationCallback(unsigned int uiInterval, CGUIAnimatable* pkAnimatable)
{
    if (uiInterval == 0)
    {
        return;
    }
    const unsigned int uiNow = GetTime();
    for (Zt_TIterator<CTimerCallback> kIter = m_kCallbacks.GetBegin(); kIter.GetNode() != nullptr; ++kIter)
    {
        if (kIter->m_pkAnimatable == pkAnimatable)
        {
            // Changing the entry in place keeps at most one per animatable.
            kIter->m_uiRemaining = uiInterval;
            kIter->m_uiInterval = uiInterval;
            kIter->m_uiLastTime = uiNow;
            return;
        }
    }
    CTimerCallback kCallback;
    kCallback.m_uiRemaining = uiInterval;
    kCallback.m_uiInterval = uiInterval;
    kCallback.m_pkAnimatable = pkAnimatable;
    kCallback.m_uiLastTime = uiNow;
    m_kCallbacks.Add(kCallback);
}

void CGUITimer::RemoveAnimationCallback(CGUIAnimatable* pkAnimatable)
{
    Zt_TIterator<CTimerCallback> kIter = m_kCallbacks.GetBegin();
    while (kIter.GetNode() != nullptr)
    {
        ListNode<CTimerCallback>* pkNode = kIter.GetNode();
        // Step on before a possible Remove, after which the node can no longer be used to reach
        // the next one.
        ++kIter;
        if (pkNode->m_Value.m_pkAnimatable == pkAnimatable)
        {
            // A walk in Process is told through its safe iterator.
            m_kCallbacks.Remove(pkNode);
        }
    }
}

bool CGUITimer::IsAnimating(const CGUIAnimatable* pkAnimatable) const
{
    for (Zt_TIterator<CTimerCallback> kIter = m_kCallbacks.GetBegin(); kIter.GetNode() != nullptr; ++kIter)
    {
        if (kIter->m_pkAnimatable == pkAnimatable)
        {
            return true;
        }
    }
    return false;
}

void CGUITimer::Process()
{
    // The called code may add and remove callbacks, its own included.
    for (Zt_TSafeIterator<CTimerCallback> kIter = m_kCallbacks.GetBeginSafe(); kIter.GetNode() != nullptr;
         ++kIter)
    {
        CTimerCallback& rkCallback = *kIter;
        const unsigned int uiNow = GetTime();
        // Unsigned, so a wrap of the clock does no harm.
        const unsigned int uiElapsed = uiNow - rkCallback.m_uiLastTime;
        rkCallback.m_uiLastTime = uiNow;
        if (rkCallback.m_uiRemaining > uiElapsed)
        {
            rkCallback.m_uiRemaining -= uiElapsed;
            continue;
        }
        // Time since the last call in units of the interval, at least 1 here: with an interval of
        // 100, 30 left and 50 elapsed it is (100 - 30 + 50) / 100 = 1.2.
        const float fFactor =
            static_cast<float>(rkCallback.m_uiInterval - rkCallback.m_uiRemaining + uiElapsed) /
            static_cast<float>(rkCallback.m_uiInterval);
        // The overshoot is dropped: the next call is one full interval away.
        rkCallback.m_uiRemaining = rkCallback.m_uiInterval;
        // The callback may be gone once DoAnimate returns.
        rkCallback.m_pkAnimatable->DoAnimate(fFactor);
    }
}

unsigned int CGUITimer::GetIdleTime()
{
    unsigned int uiIdle = cuiMaxIdleTime;
    for (Zt_TIterator<CTimerCallback> kIter = m_kCallbacks.GetBegin(); kIter.GetNode() != nullptr; ++kIter)
    {
        // The remaining times date from the last Process or registration, so the result fits best
        // right after a Process.
        if (kIter->m_uiRemaining < uiIdle)
        {
            uiIdle = kIter->m_uiRemaining;
        }
    }
    return uiIdle;
}

void CGUITimer::SetStepMode(const bool& bStepMode)
{
    if (bStepMode == m_bStepMode)
    {
        return;
    }
    if (bStepMode)
    {
        // Starting at the current clock keeps the stored m_uiLastTime values in the past; starting
        // at 0 would make the unsigned elapsed time huge.
        m_uiSimulatedTime = Zt_GetMS(Zt_GetTicks64());
    }
    m_bStepMode = bStepMode;
}

void CGUITimer::NextTick()
{
    m_uiSimulatedTime += m_uiStepDuration;
}

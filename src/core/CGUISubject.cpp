/*
 * Keeps the link between a subject and its observers on both sides: attaching and detaching change
 * the list here and then tell the observer through AddSubject or RemoveSubject. The notification
 * overloads differ only in the OnNotification they call and share one walk, NotifyAll.
 */
#include "core/CGUISubject.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUITrace.h"
#include "zt/Zt_String.h"

CGUISubject::CGUISubject() {}

CGUISubject::CGUISubject(const CGUISubject&) {}

CGUISubject::~CGUISubject()
{
    ClearObservers();
}

void CGUISubject::AddObserver(CGUIObserver* pkObserver)
{
    if (pkObserver == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "CGUISubject::AddObserver: Trying to add NULL pointer.\n");
        return;
    }
    // AddSubject below is called also for an observer that was already attached, since nothing
    // checks whether the list grew.
    m_kObservers.AddUniqueAtEnd(pkObserver);
    pkObserver->AddSubject(this);
}

void CGUISubject::RemoveObserver(CGUIObserver* pkObserver)
{
    if (pkObserver == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n");
        return;
    }
    m_kObservers.Remove(pkObserver);
    pkObserver->RemoveSubject(this);
}

void CGUISubject::NotifyOfObserverDestruction(CGUIObserver* pkObserver)
{
    m_kObservers.Remove(pkObserver);
}

void CGUISubject::ClearObservers()
{
    // This iterator is not a registered one, so RemoveSubject must not change the list during the
    // walk; the entries go together afterwards.
    for (Zt_TIterator<CGUIObserver*> it = m_kObservers.GetBegin(); it.IsInsideList(); ++it)
    {
        (*it)->RemoveSubject(this);
    }
    m_kObservers.RemoveAll();
}

template <class Call_t> void CGUISubject::NotifyAll(Call_t kCall)
{
    // The registered safe iterator survives observers detaching or dying in the call:
    // stepping then moves on to the observer that came next.
    Zt_TSafeIterator<CGUIObserver*> it = m_kObservers.GetBeginSafe();
    while (it.GetNode() != nullptr)
    {
        kCall(*it);
        ++it;
    }
}

void CGUISubject::NotifyObservers()
{
    NotifyAll([](CGUIObserver* pkObserver) { pkObserver->OnNotification(); });
}

void CGUISubject::NotifyObservers(const CGUIObject* pkObject)
{
    NotifyAll([pkObject](CGUIObserver* pkObserver) { pkObserver->OnNotification(pkObject); });
}

void CGUISubject::NotifyObservers(const Zt_String& kMessage)
{
    // Capturing by reference is enough, as the whole walk ends before this method returns and
    // nothing keeps the lambda.
    NotifyAll([&kMessage](CGUIObserver* pkObserver) { pkObserver->OnNotification(kMessage); });
}

void CGUISubject::NotifyObservers(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                                  unsigned int uiY)
{
    NotifyAll([&](CGUIObserver* pkObserver) { pkObserver->OnNotification(kValue, pkSource, uiX, uiY); });
}

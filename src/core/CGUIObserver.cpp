#include "core/CGUIObserver.h"

#include "core/CGUISubject.h"

CGUIObserver::CGUIObserver() {}

CGUIObserver::CGUIObserver(const CGUIObserver&) {}

CGUIObserver::~CGUIObserver()
{
    // Subjects only drop the entry here, they never call back, so a plain walk holds.
    for (Zt_TIterator<CGUISubject*> it = m_kSubjects.GetBegin(); it.IsInsideList(); ++it)
    {
        (*it)->NotifyOfObserverDestruction(this);
    }
    m_kSubjects.RemoveAll();
}

void CGUIObserver::AddSubject(CGUISubject* pkSubject)
{
    m_kSubjects.AddUniqueAtEnd(pkSubject);
}

void CGUIObserver::RemoveSubject(CGUISubject* pkSubject)
{
    m_kSubjects.Remove(pkSubject);
}

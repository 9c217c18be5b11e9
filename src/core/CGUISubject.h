#pragma once

#include "zt/Zt_TIndexedList.h"

class CGUIObserver;
class CGUIObject;
class CGUIValue;
class Zt_String;

// Notifies its observers in order of attachment. The walk uses a registered safe
// iterator, so observers may attach and detach (or die) while being notified.
class CGUISubject
{
public:
    CGUISubject();
    // A copy has no observers: they attached to the original.
    CGUISubject(const CGUISubject&);
    CGUISubject& operator=(const CGUISubject&) { return *this; }
    virtual ~CGUISubject();

    void AddObserver(CGUIObserver* pkObserver);
    void RemoveObserver(CGUIObserver* pkObserver);
    // Forgets a dying observer without calling it back.
    void NotifyOfObserverDestruction(CGUIObserver* pkObserver);
    void ClearObservers();

    void NotifyObservers();
    void NotifyObservers(const CGUIObject* pkObject);
    void NotifyObservers(const Zt_String& kMessage);
    void NotifyObservers(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                         unsigned int uiY);

protected:
    Zt_TIndexedList<CGUIObserver*> m_kObservers;

private:
    template <class Call_t> void NotifyAll(Call_t kCall);
};

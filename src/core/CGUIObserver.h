#pragma once

#include "zt/Zt_TIndexedList.h"

class CGUISubject;
class CGUIObject;
class CGUIValue;
class Zt_String;

// Receives the notifications of the subjects it is attached to. It records its
// subjects, so whichever side dies first detaches the other.
class CGUIObserver
{
public:
    CGUIObserver();
    // A copy observes nothing: attachments belong to the original.
    CGUIObserver(const CGUIObserver&);
    CGUIObserver& operator=(const CGUIObserver&) { return *this; }
    virtual ~CGUIObserver();

    virtual void OnNotification() {}
    virtual void OnNotification(const Zt_String& /*kMessage*/) {}
    virtual void OnNotification(const CGUIObject* /*pkObject*/) {}
    virtual void OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* /*pkSource*/,
                                unsigned int /*uiX*/, unsigned int /*uiY*/)
    {
    }

    // Called by the subject only; attach and detach through CGUISubject.
    virtual void RemoveSubject(CGUISubject* pkSubject);
    virtual void AddSubject(CGUISubject* pkSubject);

protected:
    Zt_TIndexedList<CGUISubject*> m_kSubjects;
};

#pragma once

#include "zt/Zt_TListDoubleLinked.h"

class CGUIObject;

// Weak pointer to a GUI object: becomes null when the object is destroyed. Every
// safe pointer, copies included, is registered for its whole life. A holder of one
// (a command) may be built and destroyed on any thread; its target is read and set
// on the GUI thread only.
class CSafeGUIObjectPtr
{
public:
    CSafeGUIObjectPtr(CGUIObject* pkObject = nullptr);
    // A copy registers itself too; an unregistered copy would dangle.
    CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther);
    ~CSafeGUIObjectPtr();

    // The registration stays; only the target changes.
    CSafeGUIObjectPtr& operator=(CGUIObject* pkObject);
    CSafeGUIObjectPtr& operator=(const CSafeGUIObjectPtr& kOther);

    CGUIObject* Get() const { return m_pkObject; }
    CGUIObject* operator->() const { return m_pkObject; }
    operator CGUIObject*() const { return m_pkObject; }

    // Called by a dying object: every safe pointer to it becomes null.
    static void NotifyOfDestruction(const CGUIObject* pkObject);

    // Changed under a lock of its own, which registering and clearing take.
    static Zt_TListDoubleLinked<CSafeGUIObjectPtr*> ms_kSafeGUIObjectPointerList;

private:
    CGUIObject* m_pkObject;
};

#include "core/CSafeGUIObjectPtr.h"

// Constant-initialised (empty) before any static object of another file registers.
Zt_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;
// Uncontended on the GUI thread but for a worker's command being built or freed at that moment.
std::mutex CSafeGUIObjectPtr::ms_kListLock;

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* pkObject) : m_pkObject(pkObject)
{
    const std::lock_guard<std::mutex> kLock(ms_kListLock);
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther) : m_pkObject(kOther.m_pkObject)
{
    const std::lock_guard<std::mutex> kLock(ms_kListLock);
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
    const std::lock_guard<std::mutex> kLock(ms_kListLock);
    m_pkObject = nullptr;
    ms_kSafeGUIObjectPointerList.Remove(this);
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(CGUIObject* pkObject)
{
    m_pkObject = pkObject;
    return *this;
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(const CSafeGUIObjectPtr& kOther)
{
    m_pkObject = kOther.m_pkObject;
    return *this;
}

void CSafeGUIObjectPtr::NotifyOfDestruction(const CGUIObject* pkObject)
{
    const std::lock_guard<std::mutex> kLock(ms_kListLock);
    for (Zt_TIterator<CSafeGUIObjectPtr*> kIter = ms_kSafeGUIObjectPointerList.GetBegin();
         kIter.IsInsideList(); ++kIter)
    {
        if ((*kIter)->m_pkObject == pkObject)
        {
            (*kIter)->m_pkObject = nullptr;
        }
    }
}

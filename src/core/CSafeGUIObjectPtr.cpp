#include "core/CSafeGUIObjectPtr.h"

#include <mutex>

// Constant-initialised (empty) before any static object of another file registers.
Zt_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;

namespace
{
// Uncontended on the GUI thread but for a worker's command being built or freed at that moment.
// Constant-initialised too.
std::mutex s_kListLock;
} // namespace

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* pkObject) : m_pkObject(pkObject)
{
    const std::lock_guard<std::mutex> kLock(s_kListLock);
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther) : m_pkObject(kOther.m_pkObject)
{
    const std::lock_guard<std::mutex> kLock(s_kListLock);
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
    const std::lock_guard<std::mutex> kLock(s_kListLock);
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
    const std::lock_guard<std::mutex> kLock(s_kListLock);
    for (Zt_TIterator<CSafeGUIObjectPtr*> kIter = ms_kSafeGUIObjectPointerList.GetBegin();
         kIter.IsInsideList(); ++kIter)
    {
        if ((*kIter)->m_pkObject == pkObject)
        {
            (*kIter)->m_pkObject = nullptr;
        }
    }
}

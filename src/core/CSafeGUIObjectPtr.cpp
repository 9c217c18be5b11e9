#include "core/CSafeGUIObjectPtr.h"

// Constant-initialised (empty) before any static object of another file registers.
Zt_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* pkObject) : m_pkObject(pkObject)
{
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& kOther) : m_pkObject(kOther.m_pkObject)
{
    ms_kSafeGUIObjectPointerList.AddAtEnd(this);
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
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
    for (Zt_TIterator<CSafeGUIObjectPtr*> kIter = ms_kSafeGUIObjectPointerList.GetBegin();
         kIter.IsInsideList(); ++kIter)
    {
        if ((*kIter)->m_pkObject == pkObject)
        {
            (*kIter)->m_pkObject = nullptr;
        }
    }
}

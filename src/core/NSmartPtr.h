#pragma once

#include "zt/Zt_Atomic.h"
#include <new>

namespace NSmartPtr
{
// Intrusive reference count for objects that several owners share (commands,
// factories). The count changes atomically on any thread; whichever thread drops
// the last reference deletes the object.
class RefCounted
{
public:
    RefCounted() : m_iRefCount(0) {}
    // A copy is a new object: it starts without owners.
    RefCounted(const RefCounted&) : m_iRefCount(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() {}

    void AddRef() { Zt_Atomic_gcc::increment(&m_iRefCount); }
    // Out of line: inlined into a class that has this base at an offset, the deletion
    // through the virtual destructor draws a false warning from the optimiser.
    void Release();
    int GetRefCount() const { return __atomic_load_n(&m_iRefCount, __ATOMIC_SEQ_CST); }

private:
    int volatile m_iRefCount;
};

// Points rpSlot at pNew. The new target is counted before the old one is released, so
// assigning a pointer to itself never drops the count to 0.
template <class Counted> void ReplaceCounted(Counted*& rpSlot, Counted* pNew)
{
    if (pNew != nullptr)
    {
        pNew->AddRef();
    }
    Counted* pOld = rpSlot;
    rpSlot = pNew;
    if (pOld != nullptr)
    {
        pOld->Release();
    }
}

// Shared owner of a RefCounted object, or null.
template <class T> class SharedPtr
{
public:
    SharedPtr() : m_pObject(nullptr) {}
    SharedPtr(T* pObject) : m_pObject(pObject)
    {
        if (m_pObject != nullptr)
        {
            m_pObject->AddRef();
        }
    }
    SharedPtr(const SharedPtr& kOther) : SharedPtr(kOther.m_pObject) {}
    // From a pointer to a derived class.
    template <class U> SharedPtr(const SharedPtr<U>& kOther) : SharedPtr(kOther.Get()) {}
    ~SharedPtr()
    {
        if (m_pObject != nullptr)
        {
            m_pObject->Release();
        }
    }

    SharedPtr& operator=(const SharedPtr& kOther) { return Assign(kOther.m_pObject); }
    SharedPtr& operator=(T* pObject) { return Assign(pObject); }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    bool IsNull() const { return m_pObject == nullptr; }

private:
    SharedPtr& Assign(T* pObject)
    {
        ReplaceCounted(m_pObject, pObject);
        return *this;
    }

    T* m_pObject;
};

// Shared owner of an object that has no count of its own (files, general resource
// data): a counted holder carries it and deletes it with the last reference.
template <class T> class CGUIRefCntPtr
{
public:
    class Holder : public RefCounted
    {
    public:
        explicit Holder(T* pObject) : m_pObject(pObject) {}
        ~Holder() override { delete m_pObject; }

        T* m_pObject;

    private:
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
    };

    CGUIRefCntPtr() : m_pHolder(nullptr) {}
    // Takes the object over.
    explicit CGUIRefCntPtr(T* pObject) : m_pHolder(nullptr)
    {
        if (pObject == nullptr)
        {
            return;
        }
        m_pHolder = new (std::nothrow) Holder(pObject);
        if (m_pHolder == nullptr)
        {
            // Out of memory: nothing could own the object, so it goes now.
            delete pObject;
            return;
        }
        m_pHolder->AddRef();
    }
    CGUIRefCntPtr(const CGUIRefCntPtr& kOther) : m_pHolder(kOther.m_pHolder)
    {
        if (m_pHolder != nullptr)
        {
            m_pHolder->AddRef();
        }
    }
    ~CGUIRefCntPtr()
    {
        if (m_pHolder != nullptr)
        {
            m_pHolder->Release();
        }
    }

    CGUIRefCntPtr& operator=(const CGUIRefCntPtr& kOther)
    {
        ReplaceCounted(m_pHolder, kOther.m_pHolder);
        return *this;
    }

    T* Get() const { return m_pHolder != nullptr ? m_pHolder->m_pObject : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsNull() const { return Get() == nullptr; }

private:
    Holder* m_pHolder;
};
} // namespace NSmartPtr

#pragma once

#include "zt/Zt_TIndexedList.h"

#include <iterator>
#include <unordered_map>

// The animations (or the chains) of the handler in registration order, found by
// pointer and by ID without a walk. An element tells the handler before its ID
// changes, which calls ChangeID here.
template <class T> class CGUIAnimationRegister
{
public:
    const Zt_TListDoubleLinked<T*>& GetList() const { return m_kList; }
    Zt_TSafeIterator<T*> GetBeginSafe() { return m_kList.GetBeginSafe(); }
    unsigned int GetQuantity() const { return m_kList.GetQuantity(); }
    T* GetLast() const { return *m_kList.GetEnd(); }

    void AddAtEnd(T* pkElement)
    {
        m_kList.AddAtEnd(pkElement);
        m_kByID.emplace(IDOf(pkElement), pkElement);
    }
    // False when it was not registered.
    bool Remove(T* pkElement)
    {
        if (!m_kList.Remove(pkElement))
        {
            return false;
        }
        Unkey(pkElement, IDOf(pkElement));
        return true;
    }
    void RemoveAll()
    {
        m_kByID.clear();
        m_kList.RemoveAll();
    }

    // The first in registration order with the ID, or null.
    T* Find(unsigned int uiID) const
    {
        const auto kRange = m_kByID.equal_range(uiID);
        if (kRange.first == kRange.second)
        {
            return nullptr;
        }
        if (std::next(kRange.first) == kRange.second)
        {
            return kRange.first->second;
        }
        // Several share the ID (as a file may give them): the order decides.
        for (Zt_TIterator<T*> kIt = m_kList.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            if (IDOf(*kIt) == uiID)
            {
                return *kIt;
            }
        }
        return nullptr;
    }

    // Before a registered element's ID becomes uiNewID; others are not indexed.
    void ChangeID(T* pkElement, unsigned int uiNewID)
    {
        if (m_kList.Contains(pkElement))
        {
            Unkey(pkElement, IDOf(pkElement));
            m_kByID.emplace(uiNewID, pkElement);
        }
    }

private:
    static unsigned int IDOf(const T* pkElement) { return static_cast<unsigned int>(pkElement->GetID()); }
    void Unkey(T* pkElement, unsigned int uiID)
    {
        const auto kRange = m_kByID.equal_range(uiID);
        for (auto kIt = kRange.first; kIt != kRange.second; ++kIt)
        {
            if (kIt->second == pkElement)
            {
                m_kByID.erase(kIt);
                return;
            }
        }
    }

    Zt_TIndexedList<T*> m_kList;
    std::unordered_multimap<unsigned int, T*> m_kByID;
};

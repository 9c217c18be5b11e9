#pragma once

#include "zt/Zt_TListDoubleLinked.h"

#include <unordered_map>

// A list that grows at its end and finds a value in constant time, for lists of
// many members that are added uniquely and removed by value (observers, registers).
// It walks, and registers safe iterators, as the plain list does. Change it only
// through this type, and never a value in place: the index would not follow.
template <class T> class Zt_TIndexedList : public Zt_TListDoubleLinked<T>
{
    typedef Zt_TListDoubleLinked<T> List_t;

public:
    Zt_TIndexedList() = default;
    // The index points into the list's own nodes: a copy builds its own.
    Zt_TIndexedList(const Zt_TIndexedList& kOther) : List_t(kOther) { Reindex(); }
    Zt_TIndexedList& operator=(const Zt_TIndexedList& kOther)
    {
        List_t::operator=(kOther);
        Reindex();
        return *this;
    }

    void AddAtEnd(const T& kValue)
    {
        List_t::AddAtEnd(kValue);
        Index(this->GetEnd().GetNode());
    }
    bool AddUniqueAtEnd(const T& kValue)
    {
        if (Contains(kValue))
        {
            return false;
        }
        AddAtEnd(kValue);
        return true;
    }

    // The first occurrence, as the plain list removes it.
    bool Remove(const T& kValue)
    {
        typename Index_t::iterator kIt = m_kIndex.find(kValue);
        return kIt != m_kIndex.end() && Remove(kIt->second.m_pFirst);
    }
    // The node must be one of this list's.
    bool Remove(ListNode<T>* pNode)
    {
        if (pNode == nullptr)
        {
            return false;
        }
        typename Index_t::iterator kIt = m_kIndex.find(pNode->m_Value);
        if (kIt != m_kIndex.end())
        {
            Slot_t& rkSlot = kIt->second;
            if (--rkSlot.m_uiCount == 0)
            {
                m_kIndex.erase(kIt);
            }
            else if (rkSlot.m_pFirst == pNode)
            {
                // Only lists that hold a value twice pay this walk.
                ListNode<T>* pNext = pNode->m_pNext;
                while (!(pNext->m_Value == pNode->m_Value))
                {
                    pNext = pNext->m_pNext;
                }
                rkSlot.m_pFirst = pNext;
            }
        }
        return List_t::Remove(pNode);
    }
    void RemoveAll()
    {
        m_kIndex.clear();
        List_t::RemoveAll();
    }

    bool Contains(const T& kValue) const { return m_kIndex.find(kValue) != m_kIndex.end(); }
    Zt_TIterator<T> GetFind(const T& kValue) const
    {
        typename Index_t::const_iterator kIt = m_kIndex.find(kValue);
        return Zt_TIterator<T>(kIt == m_kIndex.end() ? nullptr : kIt->second.m_pFirst);
    }

    // Changes that would reorder the list or insert inside it have no index kept.
    void Add(const T&) = delete;
    void AddBefore(const T&, const Zt_TIterator<T>&) = delete;
    void AddAfter(const T&, const Zt_TIterator<T>&) = delete;
    void ReverseOrder() = delete;
    void Sort(bool, bool (*)(T, T) = nullptr) = delete;

private:
    // An equal value already listed stays the first occurrence.
    void Index(ListNode<T>* pNode)
    {
        ++m_kIndex.try_emplace(pNode->m_Value, Slot_t{pNode, 0}).first->second.m_uiCount;
    }
    void Reindex()
    {
        m_kIndex.clear();
        for (Zt_TIterator<T> kIt = this->GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            Index(kIt.GetNode());
        }
    }

    struct Slot_t
    {
        ListNode<T>* m_pFirst;
        unsigned int m_uiCount;
    };
    typedef std::unordered_map<T, Slot_t> Index_t;

    Index_t m_kIndex;
};

#pragma once
#include <new>

template <class T> struct Zt_TListNode
{
    T m_Value{};
    Zt_TListNode* m_pNext = nullptr;
};

// Small singly linked set of plain values; new elements go first, so a walk
// runs from the newest to the oldest.
template <class T> class Zt_TList
{
public:
    // constexpr and allocation-free: usable from static initialisers.
    constexpr Zt_TList() noexcept : m_uiQuantity(0), m_pFirst(nullptr), m_pCursor(nullptr) {}
    Zt_TList(const Zt_TList&) = delete;
    Zt_TList& operator=(const Zt_TList&) = delete;
    ~Zt_TList() { RemoveAll(); }

    bool AddUnique(T tValue)
    {
        for (Zt_TListNode<T>* pNode = m_pFirst; pNode != nullptr; pNode = pNode->m_pNext)
        {
            if (pNode->m_Value == tValue)
            {
                return false;
            }
        }
        Zt_TListNode<T>* pNode = new (std::nothrow) Zt_TListNode<T>;
        pNode->m_Value = tValue;
        pNode->m_pNext = m_pFirst;
        m_pFirst = pNode;
        ++m_uiQuantity;
        return true;
    }

    void RemoveAll()
    {
        m_pCursor = m_pFirst;
        while (m_pCursor != nullptr)
        {
            Zt_TListNode<T>* pNext = m_pCursor->m_pNext;
            delete m_pCursor;
            m_pCursor = pNext;
        }
        m_pFirst = nullptr;
        m_uiQuantity = 0;
    }

    unsigned int GetQuantity() const { return m_uiQuantity; }

    // Cursor walk: GetFirst starts it, GetNext continues; false when there is no element.
    bool GetFirst(T& tValue)
    {
        m_pCursor = m_pFirst;
        return ReadCursor(tValue);
    }
    bool GetNext(T& tValue)
    {
        if (m_pCursor == nullptr)
        {
            return false;
        }
        m_pCursor = m_pCursor->m_pNext;
        return ReadCursor(tValue);
    }

private:
    bool ReadCursor(T& tValue) const
    {
        if (m_pCursor == nullptr)
        {
            return false;
        }
        tValue = m_pCursor->m_Value;
        return true;
    }

    unsigned int m_uiQuantity;
    Zt_TListNode<T>* m_pFirst;
    Zt_TListNode<T>* m_pCursor;
};

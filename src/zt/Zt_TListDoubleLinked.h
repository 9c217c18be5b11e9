/*
 * Implements a doubly linked list that owns its nodes, together with two ways to walk it.
 * Insertions funnel through InsertNode and removals through Remove or RemoveAll, which keep the
 * links, both end pointers and the count in step. The list then passes the change through
 * UpdateIterators to the Validate method of each registered safe iterator, which repairs its
 * position. A plain iterator is just a node pointer that hears of no change, so it must not be
 * used once its node is deleted. Sorting and reversing relink the existing nodes, so elements keep
 * their addresses.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <new>

template <class T> class Zt_TListDoubleLinked;
template <class T> class Zt_TSafeIterator;

// T must be default constructible and assignable, since a node is created with an empty value and
// filled afterwards.
template <class T> struct ListNode
{
    ListNode* m_pNext = nullptr;
    ListNode* m_pPrev = nullptr;
    T m_Value{};
};

// Plain iterator: for walks that do not change the list.
template <class T> class Zt_TIterator
{
public:
    explicit Zt_TIterator(ListNode<T>* pNode = nullptr) : m_pNode(pNode) {}
    Zt_TIterator(const Zt_TIterator&) = default;
    Zt_TIterator& operator=(const Zt_TIterator&) = default;
    virtual ~Zt_TIterator() {}

    virtual bool IsInsideList() const { return m_pNode != nullptr; }

    // Callers rely on an int 0 being thrown, not a standard exception.
    T& operator*() const
    {
        if (m_pNode == nullptr)
        {
            throw 0;
        }
        return m_pNode->m_Value;
    }
    T* operator->() const { return &**this; }

    Zt_TIterator& operator++()
    {
        // Stepping from no node stays at no node. A plain iterator that has run off either end
        // therefore cannot step back in, as it remembers no neighbour.
        if (m_pNode != nullptr)
        {
            m_pNode = m_pNode->m_pNext;
        }
        return *this;
    }
    Zt_TIterator operator++(int)
    {
        Zt_TIterator kOld(*this);
        ++*this;
        return kOld;
    }
    Zt_TIterator& operator--()
    {
        if (m_pNode != nullptr)
        {
            m_pNode = m_pNode->m_pPrev;
        }
        return *this;
    }
    Zt_TIterator operator--(int)
    {
        Zt_TIterator kOld(*this);
        --*this;
        return kOld;
    }

    ListNode<T>* GetNode() const { return m_pNode; }

    bool operator==(const Zt_TIterator& kOther) const { return m_pNode == kOther.m_pNode; }
    bool operator!=(const Zt_TIterator& kOther) const { return m_pNode != kOther.m_pNode; }

protected:
    ListNode<T>* m_pNode;
};

// Doubly linked list whose registered safe iterators survive changes made
// while they walk it.
template <class T> class Zt_TListDoubleLinked
{
public:
    // The first two kinds are sent with the node concerned, the other two with null because they
    // affect the whole list. Sort also reports LIST_CLEARED, although its elements remain.
    enum Update_t
    {
        NODE_REMOVED = 0,
        NODE_INSERTED = 1,
        LIST_CLEARED = 2,
        LIST_REVERSED = 3
    };

    // constexpr and allocation-free so that a static list is constant-initialised
    // and can be filled by static initialisers of other files in any order.
    constexpr Zt_TListDoubleLinked() noexcept
        : m_pFirst(nullptr), m_pLast(nullptr), m_uiQuantity(0), m_ppIterRegister(nullptr),
          m_uiNumIterators(0), m_uiIterRegisterSize(0)
    {
    }

    // Copies take the elements only; iterators stay with the list they walk.
    Zt_TListDoubleLinked(const Zt_TListDoubleLinked& kOther) : Zt_TListDoubleLinked() { AppendAllOf(kOther); }
    Zt_TListDoubleLinked& operator=(const Zt_TListDoubleLinked& kOther)
    {
        // Assigning a list to itself would otherwise delete the elements before they are copied.
        if (this != &kOther)
        {
            // Iterators registered here stay registered. Clearing leaves them with no node and no
            // neighbours, which matches the gap the first appended element fills, so they end up
            // standing on the new first element.
            RemoveAll();
            AppendAllOf(kOther);
        }
        return *this;
    }

    ~Zt_TListDoubleLinked();

    void Add(const T& kValue) { InsertNode(kValue, nullptr, m_pFirst); }
    void AddAtEnd(const T& kValue) { InsertNode(kValue, m_pLast, nullptr); }
    // Without a current node the value goes to the front. That includes a safe iterator whose
    // element was just removed: its node is null, so the gap it remembers is not used here. The
    // iterator must belong to this list.
    void AddBefore(const T& kValue, const Zt_TIterator<T>& kIter)
    {
        ListNode<T>* pNode = kIter.GetNode();
        if (pNode == nullptr)
        {
            Add(kValue);
        }
        else
        {
            InsertNode(kValue, pNode->m_pPrev, pNode);
        }
    }
    // The counterpart of AddBefore: without a current node the value goes to the end.
    void AddAfter(const T& kValue, const Zt_TIterator<T>& kIter)
    {
        ListNode<T>* pNode = kIter.GetNode();
        if (pNode == nullptr)
        {
            AddAtEnd(kValue);
        }
        else
        {
            InsertNode(kValue, pNode, pNode->m_pNext);
        }
    }
    bool AddUniqueAtEnd(const T& kValue)
    {
        // This search is linear, so filling a list of n values this way takes on the order of n *
        // n comparisons.
        if (FindNode(kValue) != nullptr)
        {
            return false;
        }
        AddAtEnd(kValue);
        return true;
    }

    // The node must belong to this list, which is not checked; it is deleted, so pointers to it
    // are invalid afterwards. Null gives false, which is how the overload below reports a value
    // that was not found. That overload removes the first equal element only.
    bool Remove(ListNode<T>* pNode);
    bool Remove(const T& kValue) { return Remove(FindNode(kValue)); }
    void RemoveAll();
    void ReverseOrder();

    // True for bQuick selects the quicksort, which may reorder equal elements; false selects the
    // merge sort, which keeps their order but allocates more arrays. pBefore must be a strict
    // order, false for equal elements, and takes its arguments by value, so each call copies two
    // elements.
    void Sort(bool bQuick, bool (*pBefore)(T, T) = nullptr);
    void SortArraysUsingQuickSort(ListNode<T>** ppNodes, int iLeft, int iRight, bool (*pBefore)(T, T));
    void SortArraysUsingMergeSort(ListNode<T>** ppNodes, unsigned int uiCount, bool (*pBefore)(T, T));

    void RegisterIterator(Zt_TSafeIterator<T>* pIter);
    void UnregisterIterator(Zt_TSafeIterator<T>* pIter);
    void UpdateIterators(ListNode<T>* pNode, Update_t eUpdate) const;

    unsigned int GetQuantity() const { return m_uiQuantity; }
    Zt_TIterator<T> GetBegin() const { return Zt_TIterator<T>(m_pFirst); }
    // This stands on the last element, not past it as in the standard containers. A walk ends when
    // IsInsideList turns false, not on comparing equal to GetEnd.
    Zt_TIterator<T> GetEnd() const { return Zt_TIterator<T>(m_pLast); }
    // Not const, because the new iterator enters itself in this list's register.
    Zt_TSafeIterator<T> GetBeginSafe() { return Zt_TSafeIterator<T>(this, m_pFirst); }
    Zt_TSafeIterator<T> GetEndSafe() { return Zt_TSafeIterator<T>(this, m_pLast); }
    Zt_TIterator<T> GetFind(const T& kValue) const { return Zt_TIterator<T>(FindNode(kValue)); }
    // Walks from the front, so the cost grows with the index. An index at or beyond the count
    // gives an iterator without a node: in a list of two, index 1 is the last element and index 2
    // is outside.
    Zt_TIterator<T> GetAt(unsigned int uiIndex) const
    {
        ListNode<T>* pNode = m_pFirst;
        while (pNode != nullptr && uiIndex > 0)
        {
            pNode = pNode->m_pNext;
            --uiIndex;
        }
        return Zt_TIterator<T>(pNode);
    }

    unsigned int GetNumRegisteredIterators() const { return m_uiNumIterators; }
    unsigned int GetIteratorRegisterSize() const { return m_uiIterRegisterSize; }

private:
    void InsertNode(const T& kValue, ListNode<T>* pPrev, ListNode<T>* pNext);
    ListNode<T>* FindNode(const T& kValue) const
    {
        for (ListNode<T>* pNode = m_pFirst; pNode != nullptr; pNode = pNode->m_pNext)
        {
            if (pNode->m_Value == kValue)
            {
                return pNode;
            }
        }
        return nullptr;
    }
    // kOther must be a different list: appending a list to itself would keep moving the end ahead
    // of the walk.
    void AppendAllOf(const Zt_TListDoubleLinked& kOther)
    {
        for (ListNode<T>* pNode = kOther.m_pFirst; pNode != nullptr; pNode = pNode->m_pNext)
        {
            AddAtEnd(pNode->m_Value);
        }
    }
    static bool ComesBefore(const T& kA, const T& kB, bool (*pBefore)(T, T));

    ListNode<T>* m_pFirst;
    ListNode<T>* m_pLast;
    unsigned int m_uiQuantity;
    // The array belongs to the list, the iterators in it do not. The first m_uiNumIterators
    // entries are in use, out of m_uiIterRegisterSize allocated.
    Zt_TSafeIterator<T>** m_ppIterRegister;
    unsigned int m_uiNumIterators;
    unsigned int m_uiIterRegisterSize;
};

// Iterator that registers with its list and is told of every change, so a walk
// may insert or remove elements (also the one it stands on) as it goes.
template <class T> class Zt_TSafeIterator : public Zt_TIterator<T>
{
    // The list sets m_pList when it registers or detaches an iterator, and calls Validate.
    friend class Zt_TListDoubleLinked<T>;

public:
    Zt_TSafeIterator()
        : Zt_TIterator<T>(nullptr), m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr)
    {
    }
    // Stands on pNode (null: none) and registers with pList.
    Zt_TSafeIterator(Zt_TListDoubleLinked<T>* pList, ListNode<T>* pNode)
        : Zt_TIterator<T>(pNode), m_pList(nullptr),
          m_pSaveNextNode(pNode != nullptr ? pNode->m_pNext : nullptr),
          m_pSavePrevNode(pNode != nullptr ? pNode->m_pPrev : nullptr)
    {
        if (pList != nullptr)
        {
            pList->RegisterIterator(this);
        }
    }
    // m_pList starts as null instead of being copied, because RegisterIterator returns early for
    // an iterator that already names the list. A copied pointer would leave the new object out of
    // the register. The register holds addresses, so every copy needs its own entry.
    Zt_TSafeIterator(const Zt_TSafeIterator& kOther)
        : Zt_TIterator<T>(kOther.m_pNode), m_pList(nullptr), m_pSaveNextNode(kOther.m_pSaveNextNode),
          m_pSavePrevNode(kOther.m_pSavePrevNode)
    {
        if (kOther.m_pList != nullptr)
        {
            kOther.m_pList->RegisterIterator(this);
        }
    }
    Zt_TSafeIterator& operator=(const Zt_TSafeIterator& kOther)
    {
        if (this != &kOther)
        {
            this->m_pNode = kOther.m_pNode;
            m_pSaveNextNode = kOther.m_pSaveNextNode;
            m_pSavePrevNode = kOther.m_pSavePrevNode;
            SetList(kOther.m_pList);
        }
        return *this;
    }
    ~Zt_TSafeIterator() override
    {
        if (m_pList != nullptr)
        {
            m_pList->UnregisterIterator(this);
        }
    }

    // Also true after the first element was removed from under the iterator.
    bool IsInsideList() const override
    {
        // With A and B in the list and the iterator on A, removing A leaves no node, B as next and
        // null as previous, so a loop goes on. Dereferencing still throws until a step lands on B.
        return this->m_pNode != nullptr || (m_pSaveNextNode != nullptr && m_pSavePrevNode == nullptr);
    }

    // Moves only the registration; the node and saved neighbours stay as they are, so the caller
    // must set a position that fits the new list. Null detaches the iterator, which then hears of
    // no further changes.
    void SetList(Zt_TListDoubleLinked<T>* pList)
    {
        if (pList == m_pList)
        {
            return;
        }
        if (m_pList != nullptr)
        {
            m_pList->UnregisterIterator(this);
        }
        if (pList != nullptr)
        {
            pList->RegisterIterator(this);
        }
    }
    Zt_TListDoubleLinked<T>* GetList() const { return m_pList; }
    ListNode<T>* GetSaveNextNode() const { return m_pSaveNextNode; }
    ListNode<T>* GetSavePrevNode() const { return m_pSavePrevNode; }

    // These steps hide the plain ones (which are not virtual): step a safe
    // iterator through its own type, never through a Zt_TIterator reference.
    Zt_TSafeIterator& operator++()
    {
        ListNode<T>* pOld = this->m_pNode;
        this->m_pNode = m_pSaveNextNode;
        // After the current element was removed there is no old node, and the saved previous one
        // is already right. With A, B, C and B removed, the step lands on C and keeps A as
        // previous.
        if (pOld != nullptr)
        {
            m_pSavePrevNode = pOld;
        }
        // Past the end the saved next node stays null, while the saved previous one is the old
        // last element. That lets the iterator step back, or take up an element appended later.
        if (this->m_pNode != nullptr)
        {
            m_pSaveNextNode = this->m_pNode->m_pNext;
        }
        return *this;
    }
    // The returned copy registers itself too, so the prefix form saves that work in loops.
    Zt_TSafeIterator operator++(int)
    {
        Zt_TSafeIterator kOld(*this);
        ++*this;
        return kOld;
    }
    Zt_TSafeIterator& operator--()
    {
        ListNode<T>* pOld = this->m_pNode;
        this->m_pNode = m_pSavePrevNode;
        if (pOld != nullptr)
        {
            m_pSaveNextNode = pOld;
        }
        if (this->m_pNode != nullptr)
        {
            m_pSavePrevNode = this->m_pNode->m_pPrev;
        }
        return *this;
    }
    Zt_TSafeIterator operator--(int)
    {
        Zt_TSafeIterator kOld(*this);
        --*this;
        return kOld;
    }

private:
    void Validate(ListNode<T>* pNode, typename Zt_TListDoubleLinked<T>::Update_t eUpdate);

    Zt_TListDoubleLinked<T>* m_pList;
    // The neighbours of the current node or, once that node is gone, the two sides of the gap it
    // left. Steps follow these and not the node's own links, so they work after the node is
    // deleted.
    ListNode<T>* m_pSaveNextNode;
    ListNode<T>* m_pSavePrevNode;
};

// Repairs the position after one change. It runs when the list is already relinked, while pNode,
// if given, still exists with its own links intact. It must not register or unregister iterators,
// as UpdateIterators is walking the register.
template <class T>
void Zt_TSafeIterator<T>::Validate(ListNode<T>* pNode, typename Zt_TListDoubleLinked<T>::Update_t eUpdate)
{
    switch (eUpdate)
    {
    case Zt_TListDoubleLinked<T>::NODE_INSERTED:
        // Without a current node the iterator only takes a node inserted exactly
        // into the gap it remembers: past the end, or on an empty list.
        if (this->m_pNode != nullptr && this->m_pNode == pNode->m_pNext)
        {
            m_pSavePrevNode = pNode;
        }
        else if (this->m_pNode != nullptr && this->m_pNode == pNode->m_pPrev)
        {
            m_pSaveNextNode = pNode;
        }
        else if (this->m_pNode == nullptr && pNode->m_pPrev == m_pSavePrevNode &&
                 pNode->m_pNext == m_pSaveNextNode)
        {
            // The saved neighbours already equal the new node's links, so they need no change. For
            // example, an iterator that ran past B at the end has B and null saved, and an
            // appended C has exactly these links.
            this->m_pNode = pNode;
        }
        break;
    case Zt_TListDoubleLinked<T>::NODE_REMOVED:
        if (pNode == this->m_pNode)
        {
            // The saved neighbours are kept on purpose: they are the only way back into the list
            // from here.
            this->m_pNode = nullptr;
        }
        else if (pNode == m_pSaveNextNode)
        {
            assert(m_pSaveNextNode != NULL);
            m_pSaveNextNode = pNode->m_pNext;
        }
        else if (pNode == m_pSavePrevNode)
        {
            assert(m_pSavePrevNode != NULL);
            m_pSavePrevNode = pNode->m_pPrev;
        }
        break;
    case Zt_TListDoubleLinked<T>::LIST_CLEARED:
        this->m_pNode = nullptr;
        m_pSaveNextNode = nullptr;
        m_pSavePrevNode = nullptr;
        break;
    case Zt_TListDoubleLinked<T>::LIST_REVERSED:
        // The current node is kept and only its sides change: on B in A, B, C the next node was C
        // and becomes A.
        std::swap(m_pSaveNextNode, m_pSavePrevNode);
        break;
    }
}

template <class T> Zt_TListDoubleLinked<T>::~Zt_TListDoubleLinked()
{
    // Must come before the register is freed, since clearing still notifies the iterators through
    // it.
    RemoveAll();
    // Detached iterators touch no list when they die later.
    for (unsigned int i = 0; i < m_uiNumIterators; ++i)
    {
        m_ppIterRegister[i]->m_pList = nullptr;
    }
    delete[] m_ppIterRegister;
}

// pPrev and pNext must be adjacent nodes of this list, with null standing for the outside of
// either end. In an empty list both are null, so the new node becomes first and last at once.
// Iterators are told last because Validate compares the finished links.
template <class T>
void Zt_TListDoubleLinked<T>::InsertNode(const T& kValue, ListNode<T>* pPrev, ListNode<T>* pNext)
{
    ListNode<T>* pNode = new (std::nothrow) ListNode<T>;
    pNode->m_Value = kValue;
    pNode->m_pPrev = pPrev;
    pNode->m_pNext = pNext;
    if (pPrev != nullptr)
    {
        pPrev->m_pNext = pNode;
    }
    else
    {
        m_pFirst = pNode;
    }
    if (pNext != nullptr)
    {
        pNext->m_pPrev = pNode;
    }
    else
    {
        m_pLast = pNode;
    }
    ++m_uiQuantity;
    UpdateIterators(pNode, NODE_INSERTED);
}

template <class T> bool Zt_TListDoubleLinked<T>::Remove(ListNode<T>* pNode)
{
    // The count is 0 while RemoveAll deletes the nodes, so a dying element that calls Remove gets
    // false and no node is deleted twice.
    if (pNode == nullptr || m_uiQuantity == 0)
    {
        return false;
    }
    if (pNode->m_pPrev != nullptr)
    {
        pNode->m_pPrev->m_pNext = pNode->m_pNext;
    }
    else
    {
        m_pFirst = pNode->m_pNext;
    }
    if (pNode->m_pNext != nullptr)
    {
        pNode->m_pNext->m_pPrev = pNode->m_pPrev;
    }
    else
    {
        m_pLast = pNode->m_pPrev;
    }
    --m_uiQuantity;
    // The iterators need the removed node's links to step past it.
    UpdateIterators(pNode, NODE_REMOVED);
    delete pNode;
    return true;
}

template <class T> void Zt_TListDoubleLinked<T>::RemoveAll()
{
    // Unhook the chain first: a dying element may call back into this list.
    ListNode<T>* pNode = m_pFirst;
    m_pFirst = nullptr;
    m_pLast = nullptr;
    m_uiQuantity = 0;
    while (pNode != nullptr)
    {
        ListNode<T>* pNext = pNode->m_pNext;
        delete pNode;
        pNode = pNext;
    }
    UpdateIterators(nullptr, LIST_CLEARED);
}

template <class T> void Zt_TListDoubleLinked<T>::ReverseOrder()
{
    ListNode<T>* pNode = m_pFirst;
    while (pNode != nullptr)
    {
        // Read before the swap, after which m_pNext leads back to the node just handled.
        ListNode<T>* pNext = pNode->m_pNext;
        std::swap(pNode->m_pNext, pNode->m_pPrev);
        pNode = pNext;
    }
    std::swap(m_pFirst, m_pLast);
    UpdateIterators(nullptr, LIST_REVERSED);
}

template <class T> void Zt_TListDoubleLinked<T>::RegisterIterator(Zt_TSafeIterator<T>* pIter)
{
    // A second entry for the same iterator would outlive it in the register.
    if (pIter == nullptr || pIter->m_pList == this)
    {
        return;
    }
    if (pIter->m_pList != nullptr)
    {
        pIter->m_pList->UnregisterIterator(pIter);
    }
    if (m_uiNumIterators == m_uiIterRegisterSize)
    {
        // The register is full here, so this makes the new size the old one plus 5: 0, 5, 10 and
        // so on. It does not shrink when iterators leave.
        Zt_TSafeIterator<T>** ppNew = new (std::nothrow) Zt_TSafeIterator<T>*[m_uiNumIterators + 5];
        for (unsigned int i = 0; i < m_uiNumIterators; ++i)
        {
            ppNew[i] = m_ppIterRegister[i];
        }
        delete[] m_ppIterRegister;
        m_ppIterRegister = ppNew;
        m_uiIterRegisterSize += 5;
    }
    m_ppIterRegister[m_uiNumIterators++] = pIter;
    pIter->m_pList = this;
}

template <class T> void Zt_TListDoubleLinked<T>::UnregisterIterator(Zt_TSafeIterator<T>* pIter)
{
    if (pIter == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < m_uiNumIterators; ++i)
    {
        if (m_ppIterRegister[i] == pIter)
        {
            // Cleared here so that the iterator's destructor does not come back to this list. The
            // later entries then close up, which keeps the order of registration.
            pIter->m_pList = nullptr;
            for (unsigned int j = i + 1; j < m_uiNumIterators; ++j)
            {
                m_ppIterRegister[j - 1] = m_ppIterRegister[j];
            }
            --m_uiNumIterators;
            return;
        }
    }
}

template <class T> void Zt_TListDoubleLinked<T>::UpdateIterators(ListNode<T>* pNode, Update_t eUpdate) const
{
    for (unsigned int i = 0; i < m_uiNumIterators; ++i)
    {
        assert(m_ppIterRegister[i] != NULL);
        m_ppIterRegister[i]->Validate(pNode, eUpdate);
    }
}

namespace Zt_ListDetail
{
// Tells whether T has both > and == with results that convert to bool. If either expression is
// ill-formed, the specialisation below drops out and this false case remains.
template <class T, class = void> struct HasOrder : std::false_type
{
};
template <class T>
struct HasOrder<T, std::void_t<decltype(bool(std::declval<const T&>() > std::declval<const T&>())),
                               decltype(bool(std::declval<const T&>() == std::declval<const T&>()))>>
    : std::true_type
{
};
} // namespace Zt_ListDetail

template <class T> bool Zt_TListDoubleLinked<T>::ComesBefore(const T& kA, const T& kB, bool (*pBefore)(T, T))
{
    if (pBefore != nullptr)
    {
        return pBefore(kA, kB);
    }
    if constexpr (Zt_ListDetail::HasOrder<T>::value)
    {
        // Builds "less than" from > and == alone, so T needs no < operator. For 2 and 3 neither
        // test holds, giving true; for 3 and 3 the equality gives false.
        return !(kA > kB) && !(kA == kB);
    }
    else
    {
        // Element types without an order can only be sorted with a function.
        assert(pBefore != NULL);
        // With assert compiled out no element comes before another, and the merge sort then leaves
        // the order unchanged.
        return false;
    }
}

// Sorts an array of node pointers and then rebuilds the links from it, so no element is copied or
// moved into another node. Lists of fewer than two elements return early, and their iterators keep
// their places.
template <class T> void Zt_TListDoubleLinked<T>::Sort(bool bQuick, bool (*pBefore)(T, T))
{
    if (m_uiQuantity < 2)
    {
        return;
    }
    ListNode<T>** ppNodes = new (std::nothrow) ListNode<T>*[m_uiQuantity];
    ListNode<T>* pNode = m_pFirst;
    for (unsigned int i = 0; i < m_uiQuantity; ++i)
    {
        // The chain ended before the count was reached; the links have not been touched yet, so
        // the list is left as it was.
        if (pNode == nullptr)
        {
            delete[] ppNodes;
            return;
        }
        ppNodes[i] = pNode;
        pNode = pNode->m_pNext;
    }

    if (bQuick)
    {
        SortArraysUsingQuickSort(ppNodes, 0, static_cast<int>(m_uiQuantity) - 1, pBefore);
    }
    else
    {
        SortArraysUsingMergeSort(ppNodes, m_uiQuantity, pBefore);
    }

    for (unsigned int i = 0; i < m_uiQuantity; ++i)
    {
        ppNodes[i]->m_pPrev = (i > 0) ? ppNodes[i - 1] : nullptr;
        ppNodes[i]->m_pNext = (i + 1 < m_uiQuantity) ? ppNodes[i + 1] : nullptr;
    }
    m_pFirst = ppNodes[0];
    m_pLast = ppNodes[m_uiQuantity - 1];
    delete[] ppNodes;
    // The saved neighbours no longer match the new order, so safe iterators lose their position
    // and must be assigned a new one to walk on.
    UpdateIterators(nullptr, LIST_CLEARED);
}

template <class T>
void Zt_TListDoubleLinked<T>::SortArraysUsingQuickSort(ListNode<T>** ppNodes, int iLeft, int iRight,
                                                       bool (*pBefore)(T, T))
{
    // Copied because the middle slot may receive another node during the swaps. Both scans stop at
    // elements equal to the pivot, which keeps them within the range; a pBefore that is true for
    // equal elements would break that. With 3, 1, 2 the pivot is 1: the first swap gives 1, 3, 2
    // and leaves i = 1 and j = 0, so only the part 3, 2 is sorted further.
    const T kPivot = ppNodes[(iLeft + iRight) / 2]->m_Value;
    int i = iLeft;
    int j = iRight;
    while (i <= j)
    {
        while (ComesBefore(ppNodes[i]->m_Value, kPivot, pBefore))
        {
            ++i;
        }
        if (pBefore != nullptr)
        {
            while (pBefore(kPivot, ppNodes[j]->m_Value))
            {
                --j;
            }
        }
        else
        {
            // Keeps the > below from being compiled for types that lack it.
            if constexpr (Zt_ListDetail::HasOrder<T>::value)
            {
                while (ppNodes[j]->m_Value > kPivot)
                {
                    --j;
                }
            }
        }
        if (i <= j)
        {
            std::swap(ppNodes[i], ppNodes[j]);
            ++i;
            --j;
        }
    }
    if (iLeft < j)
    {
        SortArraysUsingQuickSort(ppNodes, iLeft, j, pBefore);
    }
    if (i < iRight)
    {
        SortArraysUsingQuickSort(ppNodes, i, iRight, pBefore);
    }
}

template <class T>
void Zt_TListDoubleLinked<T>::SortArraysUsingMergeSort(ListNode<T>** ppNodes, unsigned int uiCount,
                                                       bool (*pBefore)(T, T))
{
    if (uiCount < 2)
    {
        return;
    }
    // An odd count puts the extra element on the right: 5 splits into 2 and 3. Both halves are
    // therefore non-empty and smaller than the whole, so the recursion ends.
    const unsigned int uiLeftCount = uiCount / 2;
    const unsigned int uiRightCount = uiCount - uiLeftCount;
    ListNode<T>** ppLeft = new (std::nothrow) ListNode<T>*[uiLeftCount];
    ListNode<T>** ppRight = new (std::nothrow) ListNode<T>*[uiRightCount];
    for (unsigned int i = 0; i < uiLeftCount; ++i)
    {
        ppLeft[i] = ppNodes[i];
    }
    for (unsigned int i = 0; i < uiRightCount; ++i)
    {
        ppRight[i] = ppNodes[uiLeftCount + i];
    }
    SortArraysUsingMergeSort(ppLeft, uiLeftCount, pBefore);
    SortArraysUsingMergeSort(ppRight, uiRightCount, pBefore);

    // The right element goes first only when strictly before: that keeps the sort stable.
    unsigned int l = 0;
    unsigned int r = 0;
    unsigned int k = 0;
    // Merging 2, 5 with 2, 3 takes the left 2 first, as the right one is not strictly before it,
    // then the right 2 and 3. The 5 is left for the loops below, of which only one finds anything
    // to copy.
    while (l < uiLeftCount && r < uiRightCount)
    {
        if (ComesBefore(ppRight[r]->m_Value, ppLeft[l]->m_Value, pBefore))
        {
            ppNodes[k++] = ppRight[r++];
        }
        else
        {
            ppNodes[k++] = ppLeft[l++];
        }
    }
    while (l < uiLeftCount)
    {
        ppNodes[k++] = ppLeft[l++];
    }
    while (r < uiRightCount)
    {
        ppNodes[k++] = ppRight[r++];
    }
    delete[] ppLeft;
    delete[] ppRight;
}

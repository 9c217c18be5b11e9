/*
 * Exercises the doubly linked list with its plain and safe iterators, and the singly linked list
 * of unique values. The helpers fill a list and then compare it with an expected vector in both
 * directions, so a wrong link in either chain shows up. A safe iterator registers with its list,
 * which tells it when nodes are added or removed; much of the code changes a list during a walk
 * and checks where the iterator ends up. The remaining tests cover sorting, element lifetime,
 * allocation counts, and lists used before their own static definitions are reached.
 */
#include "zt/Zt_TList.h"
#include "zt/Zt_TListDoubleLinked.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using IntList = Zt_TListDoubleLinked<int>;
using SafeIter = Zt_TSafeIterator<int>;

std::vector<int> ToVector(const IntList& kList)
{
    std::vector<int> kOut;
    for (Zt_TIterator<int> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        kOut.push_back(*it);
    }
    return kOut;
}

// Same walk backwards, so that the previous links are checked too.
std::vector<int> ToVectorBackwards(const IntList& kList)
{
    std::vector<int> kOut;
    for (Zt_TIterator<int> it = kList.GetEnd(); it.IsInsideList(); --it)
    {
        // Inserting at the front undoes the backward order, so the result can be compared with the
        // same expected vector as the forward walk.
        kOut.insert(kOut.begin(), *it);
    }
    return kOut;
}

void Fill(IntList& kList, std::initializer_list<int> kValues)
{
    for (int i : kValues)
    {
        kList.AddAtEnd(i);
    }
}

// Checks the next links, the previous links and the stored count separately. A node that is linked
// in only one direction passes one walk and fails the other.
void ExpectContents(const IntList& kList, const std::vector<int>& kExpected)
{
    EXPECT_EQ(ToVector(kList), kExpected);
    EXPECT_EQ(ToVectorBackwards(kList), kExpected);
    EXPECT_EQ(kList.GetQuantity(), kExpected.size());
}

// Returns the int thrown by dereferencing, or -1 when nothing is thrown. An expected 0 therefore
// proves that the throw happened.
int ThrownValue(const Zt_TIterator<int>& it)
{
    try
    {
        (void)*it;
    }
    catch (int i)
    {
        return i;
    }
    return -1;
}

// Counts live values, to check that nodes copy and destroy their elements.
struct Tracked
{
    // Counts locals and temporaries as well as the copies held in nodes, so expected figures must
    // include the test's own variables.
    static int ms_iLive;
    int m_iValue = 0;
    Tracked() { ++ms_iLive; }
    explicit Tracked(int i) : m_iValue(i) { ++ms_iLive; }
    Tracked(const Tracked& k) : m_iValue(k.m_iValue) { ++ms_iLive; }
    // Assignment neither creates nor destroys an object, so the count stays as it is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --ms_iLive; }
    // Equality goes by value, which lets a temporary such as Tracked(3) find the matching element
    // in a list.
    bool operator==(const Tracked& k) const { return m_iValue == k.m_iValue; }
};
int Tracked::ms_iLive = 0;
} // namespace

TEST(ZtList, InsertionPlacesElements)
{
    IntList kList;
    kList.Add(2);
    kList.Add(1); // front
    kList.AddAtEnd(4);
    // The list is 1, 2, 4 here. Putting 3 before the 4 and then 5 after it gives 1 to 5 in order.
    kList.AddBefore(3, kList.GetFind(4));
    kList.AddAfter(5, kList.GetFind(4));
    ExpectContents(kList, {1, 2, 3, 4, 5});

    // An iterator without a node: before means the front, after means the end.
    kList.AddBefore(0, Zt_TIterator<int>());
    kList.AddAfter(6, Zt_TIterator<int>());
    ExpectContents(kList, {0, 1, 2, 3, 4, 5, 6});

    // 3 is already present, so it is refused and the list stays unchanged; 7 is new and goes to
    // the end.
    EXPECT_FALSE(kList.AddUniqueAtEnd(3));
    EXPECT_TRUE(kList.AddUniqueAtEnd(7));
    ExpectContents(kList, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST(ZtList, InsertionIntoEmptyList)
{
    IntList kFront;
    kFront.Add(1);
    ExpectContents(kFront, {1});
    IntList kBefore;
    // On an empty list GetBegin refers to no element, so the insertion has no neighbour to link to
    // and must set both ends itself.
    kBefore.AddBefore(1, kBefore.GetBegin());
    ExpectContents(kBefore, {1});
    IntList kAfter;
    kAfter.AddAfter(1, kAfter.GetEnd());
    ExpectContents(kAfter, {1});
}

TEST(ZtList, LookupAndRemoval)
{
    IntList kList;
    Fill(kList, {10, 20, 30, 20});
    EXPECT_EQ(*kList.GetAt(0), 10);
    EXPECT_EQ(*kList.GetAt(3), 20);
    // The list has four elements, so place 4 is one past the last. The result is an iterator
    // outside the list, not an exception.
    EXPECT_FALSE(kList.GetAt(4).IsInsideList());
    EXPECT_EQ(kList.GetFind(20).GetNode(), kList.GetAt(1).GetNode());
    EXPECT_FALSE(kList.GetFind(99).IsInsideList());

    EXPECT_TRUE(kList.Remove(20)); // the first of the two
    ExpectContents(kList, {10, 30, 20});
    EXPECT_FALSE(kList.Remove(99));
    // The cast selects the overload that takes a node. A null node is reported as not removed.
    EXPECT_FALSE(kList.Remove(static_cast<ListNode<int>*>(nullptr)));
    // From 10, 30, 20 this takes the first node and then the last, so each end of the list has to
    // move inwards once.
    EXPECT_TRUE(kList.Remove(kList.GetBegin().GetNode()));
    EXPECT_TRUE(kList.Remove(kList.GetEnd().GetNode()));
    ExpectContents(kList, {30});
    // Removing the only element must clear both ends; the second attempt below then finds nothing
    // and returns false.
    EXPECT_TRUE(kList.Remove(30));
    ExpectContents(kList, {});
    EXPECT_FALSE(kList.Remove(30));
}

TEST(ZtList, RemoveAllAndReverse)
{
    IntList kList;
    kList.ReverseOrder();
    ExpectContents(kList, {});
    Fill(kList, {1, 2, 3, 4});
    kList.ReverseOrder();
    ExpectContents(kList, {4, 3, 2, 1});
    kList.RemoveAll();
    ExpectContents(kList, {});
    // Adding after the clear shows that no end still points to a deleted node.
    kList.AddAtEnd(5);
    ExpectContents(kList, {5});
}

TEST(ZtList, DereferencingWithoutElementThrowsIntZero)
{
    IntList kEmpty;
    EXPECT_EQ(ThrownValue(kEmpty.GetBegin()), 0);
    EXPECT_EQ(ThrownValue(kEmpty.GetEnd()), 0);
    EXPECT_EQ(ThrownValue(Zt_TIterator<int>()), 0);

    IntList kList;
    Fill(kList, {1, 2});
    Zt_TIterator<int> it = kList.GetEnd();
    ++it; // past the end, and stepping on stays there
    ++it;
    EXPECT_EQ(ThrownValue(it), 0);

    SafeIter kSafe = kList.GetBeginSafe();
    // Takes the node from under the safe iterator. Dereferencing then throws, but the saved
    // successor remains, so the next step lands on 2.
    kList.Remove(1);
    EXPECT_EQ(ThrownValue(kSafe), 0);
    ++kSafe;
    EXPECT_EQ(*kSafe, 2);
}

TEST(ZtList, ElementsAreCopiedAndDestroyedWithTheirNodes)
{
    // The counter is static, so it is reset here to make the figures below independent of earlier
    // use.
    Tracked::ms_iLive = 0;
    {
        Zt_TListDoubleLinked<Tracked> kList;
        Tracked kValue(7);
        kList.AddAtEnd(kValue);
        kList.Add(Tracked(3));
        kValue.m_iValue = 8; // the list holds its own copy
        EXPECT_EQ(kList.GetEnd()->m_iValue, 7);
        // Three live values: kValue and the two copies in the nodes. The temporary passed to Add
        // is already gone.
        EXPECT_EQ(Tracked::ms_iLive, 3);
        EXPECT_TRUE(kList.Remove(Tracked(3)));
        EXPECT_EQ(Tracked::ms_iLive, 2);

        Zt_TListDoubleLinked<Tracked> kCopy(kList);
        kCopy.AddAtEnd(Tracked(9));
        EXPECT_EQ(kList.GetQuantity(), 1u);
        EXPECT_EQ(kCopy.GetQuantity(), 2u);
        kList = kCopy;
        auto& kSame = kList;
        // Assigning a list to itself must keep its elements; clearing the target before copying
        // would lose both.
        kList = kSame;
        EXPECT_EQ(kList.GetQuantity(), 2u);
        EXPECT_EQ(kList.GetEnd()->m_iValue, 9);
        // Five live values: kValue, two in kList and two in kCopy. Clearing kList below brings
        // this down to three.
        EXPECT_EQ(Tracked::ms_iLive, 5);
        kList.RemoveAll();
        EXPECT_EQ(Tracked::ms_iLive, 3);
    }
    EXPECT_EQ(Tracked::ms_iLive, 0);
}

TEST(ZtList, StringElementsAndCountedMemory)
{
    // Taken before the inner scope opens, so that whatever the list allocates has to be released
    // by the time the scope closes.
    const unsigned long long ullAllocsBefore = Zt_GetNumAllocs();
    {
        Zt_TListDoubleLinked<Zt_String> kList;
        for (const char* pcText : {"pear", "apple", "fig", "apple"})
        {
            kList.AddAtEnd(Zt_String(pcText));
        }
        // Never read afterwards. It registers with the list, so the memory of the iterator
        // register is part of the count checked at the end.
        Zt_TSafeIterator<Zt_String> it = kList.GetBeginSafe();
        EXPECT_TRUE(kList.Remove(Zt_String("apple")));
        kList.Sort(false);
        std::vector<std::string> kTexts;
        for (Zt_TIterator<Zt_String> itText = kList.GetBegin(); itText.IsInsideList(); ++itText)
        {
            // Only the buffer is passed to ToASCII, so it has to be large enough for the text; the
            // longest word here has five characters.
            char acBuffer[16] = {};
            itText->ToASCII(acBuffer);
            kTexts.push_back(acBuffer);
        }
        EXPECT_EQ(kTexts, (std::vector<std::string>{"apple", "fig", "pear"}));
        EXPECT_GT(Zt_GetNumAllocs(), ullAllocsBefore);
    }
    // Nodes, values and the iterator register all went back to the allocator.
    EXPECT_EQ(Zt_GetNumAllocs(), ullAllocsBefore);
}

namespace
{
using WalkAction = void (*)(IntList&, SafeIter&);

// One change made to a list of 1 to 5 during a safe walk, with the values the walk should visit
// and the contents that should remain. The action is a plain function pointer, so the lambdas used
// for it cannot capture anything.
struct WalkCase
{
    const char* m_pName;
    int m_iTrigger; // the action runs once, when the walk stands on this value
    WalkAction m_pAction;
    std::vector<int> m_kVisited;
    std::vector<int> m_kAfter;
};

// The usual walk of a list that the loop body may change.
std::vector<int> WalkChanging(IntList& kList, int iTrigger, WalkAction pAction)
{
    std::vector<int> kVisited;
    bool bDone = false;
    SafeIter it = kList.GetBeginSafe();
    // The current node may have been removed while a successor is still saved, so the walk is over
    // only when both are null. Testing the node alone could end it too early.
    while (it.GetNode() != nullptr || it.GetSaveNextNode() != nullptr)
    {
        if (it.GetNode() != nullptr)
        {
            // Read before the action runs, because the action may delete the node that holds the
            // value.
            int iValue = *it;
            kVisited.push_back(iValue);
            if (iValue == iTrigger && !bDone)
            {
                bDone = true;
                pAction(kList, it);
            }
        }
        ++it;
        if (kVisited.size() > 50)
        {
            break; // a broken walk must not hang the test
        }
    }
    return kVisited;
}
} // namespace

TEST(ZtList, SafeWalkSurvivesChangesMadeByItsBody)
{
    // An element removed while the walk stands on it has been visited already; one removed ahead
    // is skipped. An insertion after the current element is visited, one before it is not. In the
    // reverse case the walk stands on 3 when the order becomes 5, 4, 3, 2, 1, so it goes on to 2
    // and 1 and never reaches 4 or 5.
    const WalkCase kCases[] = {
        {"remove current",
         3,
         [](IntList& l, SafeIter& it) { l.Remove(it.GetNode()); },
         {1, 2, 3, 4, 5},
         {1, 2, 4, 5}},
        {"remove first while on it",
         1,
         [](IntList& l, SafeIter&) { l.Remove(1); },
         {1, 2, 3, 4, 5},
         {2, 3, 4, 5}},
        {"remove last while on it",
         5,
         [](IntList& l, SafeIter&) { l.Remove(5); },
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4}},
        {"remove next", 2, [](IntList& l, SafeIter&) { l.Remove(3); }, {1, 2, 4, 5}, {1, 2, 4, 5}},
        {"remove next two",
         2,
         [](IntList& l, SafeIter&)
         {
             // Each removal takes away the element the walk would step to next, first 3 and then
             // 4, so the step from 2 has to arrive at 5.
             l.Remove(3);
             l.Remove(4);
         },
         {1, 2, 5},
         {1, 2, 5}},
        {"remove previous", 3, [](IntList& l, SafeIter&) { l.Remove(2); }, {1, 2, 3, 4, 5}, {1, 3, 4, 5}},
        {"remove current and next",
         3,
         [](IntList& l, SafeIter& it)
         {
             // Once the current node is gone only the saved successor leads onwards. Removing 4 as
             // well must move that successor to 5, or the step would use a deleted node.
             l.Remove(it.GetNode());
             l.Remove(4);
         },
         {1, 2, 3, 5},
         {1, 2, 5}},
        {"insert after current",
         2,
         [](IntList& l, SafeIter& it) { l.AddAfter(20, it); },
         {1, 2, 20, 3, 4, 5},
         {1, 2, 20, 3, 4, 5}},
        {"insert before current",
         2,
         [](IntList& l, SafeIter& it) { l.AddBefore(20, it); },
         {1, 2, 3, 4, 5},
         {1, 20, 2, 3, 4, 5}},
        {"append while on last",
         5,
         [](IntList& l, SafeIter&) { l.AddAtEnd(6); },
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6}},
        {"remove all", 3, [](IntList& l, SafeIter&) { l.RemoveAll(); }, {1, 2, 3}, {}},
        {"reverse", 3, [](IntList& l, SafeIter&) { l.ReverseOrder(); }, {1, 2, 3, 2, 1}, {5, 4, 3, 2, 1}},
    };
    for (const WalkCase& kCase : kCases)
    {
        SCOPED_TRACE(kCase.m_pName);
        IntList kList;
        Fill(kList, {1, 2, 3, 4, 5});
        EXPECT_EQ(WalkChanging(kList, kCase.m_iTrigger, kCase.m_pAction), kCase.m_kVisited);
        ExpectContents(kList, kCase.m_kAfter);
        // The walk's iterator was destroyed when WalkChanging returned, so it must have taken
        // itself off the register.
        EXPECT_EQ(kList.GetNumRegisteredIterators(), 0u);
    }
}

TEST(ZtList, SafeIteratorStateAfterRemovalClearAndReverse)
{
    IntList kList;
    Fill(kList, {1, 2, 3});

    SafeIter it = kList.GetBeginSafe();
    EXPECT_TRUE(it.IsInsideList());
    kList.Remove(1);
    // Lost its node at the front: still counts as inside.
    EXPECT_EQ(it.GetNode(), nullptr);
    EXPECT_TRUE(it.IsInsideList());
    ++it;
    EXPECT_EQ(*it, 2);
    // Now on 3, the last element. Removing it leaves no successor, only the predecessor 2.
    ++it;
    kList.Remove(3);
    // Lost its node in the back: outside, and the walk is over.
    EXPECT_FALSE(it.IsInsideList());
    EXPECT_EQ(it.GetSaveNextNode(), nullptr);
    EXPECT_EQ(*kList.GetBegin(), 2);
    EXPECT_EQ(it.GetSavePrevNode(), kList.GetBegin().GetNode());

    // Clearing wipes the iterator's three node pointers but leaves its registration in place.
    kList.RemoveAll();
    EXPECT_EQ(it.GetNode(), nullptr);
    EXPECT_EQ(it.GetSaveNextNode(), nullptr);
    EXPECT_EQ(it.GetSavePrevNode(), nullptr);
    EXPECT_FALSE(it.IsInsideList());
    EXPECT_EQ(it.GetList(), &kList); // still registered
}

TEST(ZtList, SafeIteratorPicksUpElementsAddedIntoItsGap)
{
    // Past the end: an appended element becomes current.
    IntList kList;
    Fill(kList, {1, 2});
    SafeIter it = kList.GetEndSafe();
    // Steps off the end into the gap after 2. An element appended there fills exactly that gap.
    ++it;
    EXPECT_FALSE(it.IsInsideList());
    kList.AddAtEnd(3);
    // An ASSERT rather than an EXPECT, because dereferencing an iterator outside the list would
    // throw.
    ASSERT_TRUE(it.IsInsideList());
    EXPECT_EQ(*it, 3);

    // On an empty list: the first element added becomes current, the next ones follow.
    IntList kEmpty;
    // With no neighbours on either side, the gap is the whole list. The first addition becomes
    // current, and the second must become its successor.
    SafeIter kOnEmpty = kEmpty.GetBeginSafe();
    kEmpty.AddAtEnd(1);
    kEmpty.AddAtEnd(2);
    ASSERT_TRUE(kOnEmpty.IsInsideList());
    EXPECT_EQ(*kOnEmpty, 1);
    ++kOnEmpty;
    EXPECT_EQ(*kOnEmpty, 2);

    // An element added elsewhere is not picked up.
    IntList kOther;
    Fill(kOther, {1, 2});
    SafeIter kPast = kOther.GetEndSafe();
    ++kPast;
    // This goes to the front, while the iterator waits behind the last element, so it stays
    // outside.
    kOther.Add(0);
    EXPECT_FALSE(kPast.IsInsideList());
}

TEST(ZtList, SafeWalkBackwardsRemovingEachElement)
{
    IntList kList;
    Fill(kList, {1, 2, 3, 4});
    std::vector<int> kVisited;
    // Mirror image of the forward walk: the saved previous node keeps the loop going after the
    // body has removed the current one.
    for (SafeIter it = kList.GetEndSafe(); it.GetNode() != nullptr || it.GetSavePrevNode() != nullptr; --it)
    {
        if (it.GetNode() != nullptr)
        {
            kVisited.push_back(*it);
            kList.Remove(it.GetNode());
        }
    }
    EXPECT_EQ(kVisited, (std::vector<int>{4, 3, 2, 1}));
    ExpectContents(kList, {});
}

TEST(ZtList, RegisterGrowsByFiveAndNeverShrinks)
{
    IntList kList;
    Fill(kList, {1, 2, 3});
    EXPECT_EQ(kList.GetIteratorRegisterSize(), 0u);
    {
        // The register works with the addresses of iterators. Holding them by pointer lets the
        // vector grow and erase without moving an iterator to another address.
        std::vector<std::unique_ptr<SafeIter>> kIters;
        // Expected register size after each registration. The first five fit; the sixth needs a
        // second block of five, giving 10, which also holds the seventh.
        const unsigned int kExpectedSize[] = {5, 5, 5, 5, 5, 10, 10};
        for (unsigned int uiSize : kExpectedSize)
        {
            kIters.push_back(std::make_unique<SafeIter>(&kList, kList.GetBegin().GetNode()));
            EXPECT_EQ(kList.GetIteratorRegisterSize(), uiSize);
        }
        EXPECT_EQ(kList.GetNumRegisteredIterators(), 7u);

        // Taking one out of the middle keeps the others informed.
        kIters.erase(kIters.begin() + 3);
        EXPECT_EQ(kList.GetNumRegisteredIterators(), 6u);
        // The six remaining iterators all stand on 1, so each one must lose its node and then step
        // to 2. One missed while closing the gap in the register would fail here.
        kList.Remove(1);
        for (const auto& pIter : kIters)
        {
            EXPECT_EQ(pIter->GetNode(), nullptr);
            ++*pIter;
            EXPECT_EQ(**pIter, 2);
        }
    }
    // The iterators are gone with their scope, but the register keeps its ten places for later
    // use.
    EXPECT_EQ(kList.GetNumRegisteredIterators(), 0u);
    EXPECT_EQ(kList.GetIteratorRegisterSize(), 10u);
}

TEST(ZtList, SafeIteratorCopiesAndListChanges)
{
    IntList kA;
    IntList kB;
    Fill(kA, {1, 2, 3});
    Fill(kB, {7});

    SafeIter it = kA.GetBeginSafe();
    SafeIter kCopy(it);
    EXPECT_EQ(kCopy.GetList(), &kA);
    EXPECT_EQ(kA.GetNumRegisteredIterators(), 2u);
    ++kCopy; // copies step independently
    EXPECT_EQ(*it, 1);
    EXPECT_EQ(*kCopy, 2);
    // kCopy stands on 2 and loses its node, while the other iterator stays on 1. The copy can
    // still step to 3 because it is registered in its own right.
    kA.Remove(2);
    ++kCopy;
    EXPECT_EQ(*kCopy, 3);

    SafeIter kOnB = kB.GetBeginSafe();
    kCopy = kOnB; // leaves A, joins B
    EXPECT_EQ(kA.GetNumRegisteredIterators(), 1u);
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 2u);
    EXPECT_EQ(*kCopy, 7);
    auto& kSame = kCopy;
    kCopy = kSame;
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 2u);
    kCopy = kOnB; // same list: no second entry
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 2u);

    it.SetList(&kA); // already there
    EXPECT_EQ(kA.GetNumRegisteredIterators(), 1u);
    // Moves only the registration: the iterator joins kB but keeps pointing to its node in kA.
    // That is why it still reads 1 further down, after kB has been cleared.
    it.SetList(&kB);
    EXPECT_EQ(kA.GetNumRegisteredIterators(), 0u);
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 3u);
    it.SetList(nullptr);
    EXPECT_EQ(it.GetList(), nullptr);
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 2u);
    kB.RemoveAll(); // a detached iterator is not told
    EXPECT_EQ(*it, 1);

    kB.UnregisterIterator(&it); // not registered: nothing happens
    kB.RegisterIterator(nullptr);
    kB.UnregisterIterator(nullptr);
    EXPECT_EQ(kB.GetNumRegisteredIterators(), 2u);
}

TEST(ZtList, RegisteringTwiceLeavesOneEntry)
{
    IntList kList;
    Fill(kList, {1, 2});
    {
        SafeIter it = kList.GetBeginSafe();
        // GetBeginSafe has registered the iterator already, so this call must not add a second
        // entry. The iterator's destructor would otherwise have two to remove.
        kList.RegisterIterator(&it);
        EXPECT_EQ(kList.GetNumRegisteredIterators(), 1u);
    }
    // A stale second entry would be used here after the iterator died.
    EXPECT_EQ(kList.GetNumRegisteredIterators(), 0u);
    kList.AddAtEnd(3);
    ExpectContents(kList, {1, 2, 3});
}

TEST(ZtList, ListDestroyedBeforeItsIterators)
{
    auto pList = std::make_unique<IntList>();
    Fill(*pList, {1, 2, 3});
    SafeIter kFirst = pList->GetBeginSafe();
    SafeIter kLast = pList->GetEndSafe();
    // The dying list has to detach its iterators. They outlive it here, and their destructors
    // would otherwise try to unregister from a list that no longer exists.
    pList.reset();
    EXPECT_EQ(kFirst.GetList(), nullptr);
    EXPECT_EQ(kLast.GetList(), nullptr);
    EXPECT_EQ(kFirst.GetNode(), nullptr);
    EXPECT_EQ(kLast.GetSavePrevNode(), nullptr);
    EXPECT_FALSE(kFirst.IsInsideList());
    // Their destruction must touch no freed memory (checked by the sanitizer).
}

namespace
{
// Tells Sort whether the first argument belongs before the second, so greater values come first.
bool Descending(int a, int b)
{
    return a > b;
}

// Both operators look only at the key, so sorting cannot see m_iSeq, which records the original
// order among equal keys. There is no operator<, so sorting without a function has to manage with
// the operators given here.
struct Keyed
{
    int m_iKey = 0;
    int m_iSeq = 0;
    bool operator>(const Keyed& k) const { return m_iKey > k.m_iKey; }
    bool operator==(const Keyed& k) const { return m_iKey == k.m_iKey; }
};

bool KeyBefore(Keyed a, Keyed b)
{
    return a.m_iKey < b.m_iKey;
}
} // namespace

TEST(ZtList, SortOrdersElements)
{
    std::vector<int> kValues;
    std::srand(12345);
    for (int i = 0; i < 300; ++i)
    {
        // 300 values drawn from only 50 possible ones guarantee duplicates.
        kValues.push_back(std::rand() % 50);
    }
    struct SortCase
    {
        bool m_bQuick;
        bool (*m_pBefore)(int, int);
    };
    // Both algorithms, each with the built-in ascending order and with a function that reverses
    // it.
    const SortCase kCases[] = {{true, nullptr}, {false, nullptr}, {true, Descending}, {false, Descending}};
    for (const SortCase& kCase : kCases)
    {
        SCOPED_TRACE(std::string(kCase.m_bQuick ? "quick" : "merge") +
                     (kCase.m_pBefore ? " descending" : ""));
        // Two is the smallest count that gets sorted at all; the others add an odd count, a power
        // of two and the whole set.
        for (size_t uiCount : {size_t(2), size_t(3), size_t(16), kValues.size()})
        {
            IntList kList;
            std::vector<int> kExpected(kValues.begin(), kValues.begin() + uiCount);
            for (int i : kExpected)
            {
                kList.AddAtEnd(i);
            }
            kList.Sort(kCase.m_bQuick, kCase.m_pBefore);
            if (kCase.m_pBefore != nullptr)
            {
                // std::sort serves as the reference. Equal ints cannot be told apart, so it does
                // not matter that it is not stable.
                std::sort(kExpected.begin(), kExpected.end(), std::greater<int>());
            }
            else
            {
                std::sort(kExpected.begin(), kExpected.end());
            }
            ExpectContents(kList, kExpected);
        }
    }

    IntList kSmall;
    Fill(kSmall, {3, 1, 2});
    kSmall.Sort(false);
    ExpectContents(kSmall, {1, 2, 3});
}

TEST(ZtList, MergeSortIsStable)
{
    // Key 1 stands at places 1, 3, 6 and 10, key 2 at 2, 5, 8 and 9, key 3 at 0, 4 and 7. A stable
    // sort must output the places in just that order.
    const int kKeys[] = {3, 1, 2, 1, 3, 2, 1, 3, 2, 2, 1};
    for (bool bWithFunction : {false, true})
    {
        SCOPED_TRACE(bWithFunction ? "with function" : "with operators");
        Zt_TListDoubleLinked<Keyed> kList;
        int iSeq = 0;
        for (int iKey : kKeys)
        {
            kList.AddAtEnd(Keyed{iKey, iSeq++});
        }
        kList.Sort(false, bWithFunction ? KeyBefore : nullptr);
        std::vector<Keyed> kOut;
        for (Zt_TIterator<Keyed> it = kList.GetBegin(); it.IsInsideList(); ++it)
        {
            kOut.push_back(*it);
        }
        // Without this check a list that lost its elements would pass, since the loop below would
        // have nothing to compare.
        ASSERT_EQ(kOut.size(), std::size(kKeys));
        // Comparing neighbours is enough: if each pair is in order by key and then by sequence,
        // the whole list is.
        for (size_t i = 1; i < kOut.size(); ++i)
        {
            EXPECT_TRUE(kOut[i - 1].m_iKey < kOut[i].m_iKey ||
                        (kOut[i - 1].m_iKey == kOut[i].m_iKey && kOut[i - 1].m_iSeq < kOut[i].m_iSeq))
                << "at " << i;
        }
    }
}

TEST(ZtList, SortClearsSafeIterators)
{
    IntList kList;
    Fill(kList, {2, 1});
    SafeIter it = kList.GetBeginSafe();
    // Sorting makes the iterator lose its place, as clearing does, yet it stays registered.
    kList.Sort(true);
    ExpectContents(kList, {1, 2});
    EXPECT_EQ(it.GetNode(), nullptr);
    EXPECT_EQ(it.GetSaveNextNode(), nullptr);
    EXPECT_EQ(it.GetSavePrevNode(), nullptr);
    EXPECT_EQ(it.GetList(), &kList);

    // Below two elements nothing happens, iterators included.
    IntList kOne;
    kOne.AddAtEnd(1);
    SafeIter kOnOne = kOne.GetBeginSafe();
    kOne.Sort(false);
    EXPECT_EQ(*kOnOne, 1);
}

// A list used by a static initialiser that runs before the list's own
// definition is reached: it must already be usable then and not be reset later.
extern Zt_TListDoubleLinked<int> g_kEarlyList;
extern Zt_TList<unsigned int> g_kEarlySet;
namespace
{
// Static objects with constructors in one source file are initialised in the order of their
// definitions. The registrar is defined above both lists, so it fills them before their
// definitions are reached.
struct EarlyRegistrar
{
    EarlyRegistrar()
    {
        g_kEarlyList.AddAtEnd(1);
        g_kEarlyList.AddAtEnd(2);
        // Registers and leaves again at once, which makes the register grow to five places. The
        // test later checks that this size survived too.
        SafeIter it = g_kEarlyList.GetBeginSafe();
        g_kEarlySet.AddUnique(5u);
    }
} s_kEarlyRegistrar;
} // namespace
// Reaching this definition must not reset the list, or the two elements added by the registrar
// would be lost.
Zt_TListDoubleLinked<int> g_kEarlyList;
Zt_TList<unsigned int> g_kEarlySet;

TEST(ZtList, StaticListIsUsableBeforeItsDefinitionRuns)
{
    ExpectContents(g_kEarlyList, {1, 2});
    EXPECT_EQ(g_kEarlyList.GetIteratorRegisterSize(), 5u);
    EXPECT_EQ(g_kEarlySet.GetQuantity(), 1u);
}

TEST(ZtSinglyLinkedList, AddUniqueKeepsNewestFirst)
{
    Zt_TList<unsigned int> kList;
    unsigned int uiValue = 0;
    // On an empty list both calls return false, even GetNext without a successful GetFirst before
    // it.
    EXPECT_FALSE(kList.GetFirst(uiValue));
    EXPECT_FALSE(kList.GetNext(uiValue));

    EXPECT_TRUE(kList.AddUnique(1));
    EXPECT_TRUE(kList.AddUnique(2));
    // A repeated value is refused and does not move to the front, so the order remains newest
    // first: 3, 2, 1.
    EXPECT_FALSE(kList.AddUnique(1));
    EXPECT_TRUE(kList.AddUnique(3));
    EXPECT_EQ(kList.GetQuantity(), 3u);

    std::vector<unsigned int> kOrder;
    for (bool b = kList.GetFirst(uiValue); b; b = kList.GetNext(uiValue))
    {
        kOrder.push_back(uiValue);
    }
    EXPECT_EQ(kOrder, (std::vector<unsigned int>{3, 2, 1}));
    // Asking again after the end still returns false; the walk does not start over.
    EXPECT_FALSE(kList.GetNext(uiValue));

    kList.RemoveAll();
    EXPECT_EQ(kList.GetQuantity(), 0u);
    EXPECT_FALSE(kList.GetFirst(uiValue));
    // 1 was in the list before the clear, so accepting it again shows that no old element is still
    // being compared.
    EXPECT_TRUE(kList.AddUnique(1));
    EXPECT_EQ(kList.GetQuantity(), 1u);
}

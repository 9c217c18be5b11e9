#include "zt/Zt_TIndexedList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
std::vector<int> Contents(const Zt_TListDoubleLinked<int>& kList)
{
    std::vector<int> kOut;
    for (Zt_TIterator<int> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        kOut.push_back(*it);
    }
    return kOut;
}

// The node's place in the list; -1 for none.
int PlaceOf(const Zt_TListDoubleLinked<int>& kList, const ListNode<int>* pNode)
{
    int iPlace = 0;
    for (Zt_TIterator<int> it = kList.GetBegin(); it.IsInsideList(); ++it, ++iPlace)
    {
        if (it.GetNode() == pNode)
        {
            return iPlace;
        }
    }
    return -1;
}
} // namespace

// The plain list is the reference: through adds of values it holds already, unique adds, removals by
// value and of a node that may be a later occurrence, and clearing, the indexed one holds the same
// values in the same order and finds the same first occurrence.
TEST(ZtIndexedList, HoldsAndFindsWhatThePlainListDoes)
{
    const int ciValues = 10;
    std::mt19937 kRandom(111);
    Zt_TIndexedList<int> kIndexed;
    Zt_TListDoubleLinked<int> kPlain;
    for (int iStep = 0; iStep < 3000; ++iStep)
    {
        const int iValue = static_cast<int>(kRandom() % ciValues);
        const unsigned int uiPlace = kPlain.GetQuantity() == 0 ? 0 : kRandom() % kPlain.GetQuantity();
        switch (kRandom() % 8)
        {
        case 0:
        case 1:
            kIndexed.AddAtEnd(iValue);
            kPlain.AddAtEnd(iValue);
            break;
        case 2:
        case 3:
            ASSERT_EQ(kIndexed.AddUniqueAtEnd(iValue), kPlain.AddUniqueAtEnd(iValue)) << iStep;
            break;
        case 4:
        case 5:
            ASSERT_EQ(kIndexed.Remove(iValue), kPlain.Remove(iValue)) << iStep;
            break;
        case 6:
            ASSERT_EQ(kIndexed.Remove(kIndexed.GetAt(uiPlace).GetNode()),
                      kPlain.Remove(kPlain.GetAt(uiPlace).GetNode()))
                << iStep;
            break;
        default:
            if (kRandom() % 40 == 0)
            {
                kIndexed.RemoveAll();
                kPlain.RemoveAll();
            }
            break;
        }
        ASSERT_EQ(Contents(kIndexed), Contents(kPlain)) << iStep;
        for (int i = 0; i < ciValues; ++i)
        {
            const int iPlace = PlaceOf(kPlain, kPlain.GetFind(i).GetNode());
            ASSERT_EQ(PlaceOf(kIndexed, kIndexed.GetFind(i).GetNode()), iPlace) << iStep << " " << i;
            ASSERT_EQ(kIndexed.Contains(i), iPlace >= 0) << iStep << " " << i;
        }
    }
}

// As a subject's walk over its observers: the one told removes itself and the next one and attaches
// itself again, at the end, where the walk reaches it once more.
TEST(ZtIndexedList, SafeWalkSurvivesRemovalAndReAddByItsBody)
{
    Zt_TIndexedList<int> kList;
    for (int i = 1; i <= 5; ++i)
    {
        kList.AddAtEnd(i);
    }
    std::vector<int> kVisited;
    for (Zt_TSafeIterator<int> it = kList.GetBeginSafe(); it.GetNode() != nullptr; ++it)
    {
        kVisited.push_back(*it);
        if (*it == 2 && kVisited.size() == 2)
        {
            EXPECT_TRUE(kList.Remove(2));
            EXPECT_TRUE(kList.Remove(3));
            EXPECT_TRUE(kList.AddUniqueAtEnd(2));
            EXPECT_FALSE(kList.AddUniqueAtEnd(4));
        }
    }
    EXPECT_EQ(kVisited, (std::vector<int>{1, 2, 4, 5, 2}));
    EXPECT_EQ(Contents(kList), (std::vector<int>{1, 4, 5, 2}));
    EXPECT_EQ(kList.GetFind(2).GetNode(), kList.GetEnd().GetNode());
    EXPECT_FALSE(kList.Contains(3));
    EXPECT_EQ(kList.GetNumRegisteredIterators(), 0u);
}

// A copy, made or assigned, finds its own nodes: changing one leaves the other as it was.
TEST(ZtIndexedList, ACopyFindsItsOwnNodes)
{
    Zt_TIndexedList<int> kOriginal;
    for (int iValue : {3, 1, 3, 2})
    {
        kOriginal.AddAtEnd(iValue);
    }
    Zt_TIndexedList<int> kAssigned;
    kAssigned.AddAtEnd(9);
    kAssigned = kOriginal;
    Zt_TIndexedList<int> kCopy(kOriginal);
    for (Zt_TIndexedList<int>* pkCopy : {&kCopy, &kAssigned})
    {
        EXPECT_EQ(Contents(*pkCopy), (std::vector<int>{3, 1, 3, 2}));
        EXPECT_EQ(PlaceOf(*pkCopy, pkCopy->GetFind(3).GetNode()), 0);
        EXPECT_FALSE(pkCopy->Contains(9));
        EXPECT_TRUE(pkCopy->Remove(3));
        EXPECT_TRUE(pkCopy->Remove(1));
        EXPECT_FALSE(pkCopy->AddUniqueAtEnd(2));
        EXPECT_EQ(Contents(*pkCopy), (std::vector<int>{3, 2}));
        EXPECT_EQ(PlaceOf(*pkCopy, pkCopy->GetFind(3).GetNode()), 0);
    }
    EXPECT_EQ(Contents(kOriginal), (std::vector<int>{3, 1, 3, 2}));
    EXPECT_EQ(PlaceOf(kOriginal, kOriginal.GetFind(1).GetNode()), 1);
}

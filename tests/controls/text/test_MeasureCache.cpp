// The widths an editable text keeps per unit and per pair of units: every kept width is
// found again after the table grows, the key that marks free slots is never kept, and
// Clear forgets everything.

#include "controls/text/CMeasureCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keys as typing makes them: single units, and pairs of units (first in the high half).
std::vector<unsigned int> Keys(unsigned int uiCount)
{
    std::vector<unsigned int> kKeys;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        kKeys.push_back(i % 2 == 0 ? 0x20u + i : ((0x0600u + i) << 16) | (0x41u + i % 26));
    }
    return kKeys;
}

float WidthOf(unsigned int uiKey)
{
    return static_cast<float>(uiKey % 1000) + 0.25f;
}
} // namespace

// Kept widths are found at every size, through the growth of the first slots and far past it.
TEST(MeasureCache, KeepsEveryWidthAsItGrows)
{
    for (const unsigned int uiCount : {1u, 127u, 128u, 129u, 300u, 5000u})
    {
        CMeasureCache kCache;
        const std::vector<unsigned int> kKeys = Keys(uiCount);
        for (const unsigned int uiKey : kKeys)
        {
            EXPECT_EQ(kCache.Find(uiKey), nullptr) << uiCount << " key " << uiKey;
            kCache.Add(uiKey, WidthOf(uiKey));
        }
        for (const unsigned int uiKey : kKeys)
        {
            const float* pfWidth = kCache.Find(uiKey);
            ASSERT_NE(pfWidth, nullptr) << uiCount << " key " << uiKey;
            EXPECT_EQ(*pfWidth, WidthOf(uiKey)) << uiCount << " key " << uiKey;
        }
        // Keys never added stay unknown, however full the table.
        for (const unsigned int uiKey : {0x1Fu, 0xFFFEu, 0x7FFFFFFFu, 0xFFFFFFFEu})
        {
            EXPECT_EQ(kCache.Find(uiKey), nullptr) << uiCount << " key " << uiKey;
        }
    }
}

// The key of a free slot (a pair of non-characters) is measured every time: neither kept nor
// found, in an empty table, a fresh one or a grown one.
TEST(MeasureCache, TheFreeSlotKeyIsNeverKept)
{
    const unsigned int uiFree = 0xFFFFFFFFu;
    CMeasureCache kCache;
    EXPECT_EQ(kCache.Find(uiFree), nullptr);
    kCache.Add(uiFree, 3.0f);
    EXPECT_EQ(kCache.Find(uiFree), nullptr);
    for (const unsigned int uiKey : Keys(400))
    {
        kCache.Add(uiKey, WidthOf(uiKey));
    }
    kCache.Add(uiFree, 3.0f);
    EXPECT_EQ(kCache.Find(uiFree), nullptr);
    // Its Add took no slot: the others are all still there.
    for (const unsigned int uiKey : Keys(400))
    {
        ASSERT_NE(kCache.Find(uiKey), nullptr) << uiKey;
    }
}

// Clear forgets every width, and the table fills again as at first.
TEST(MeasureCache, ClearForgetsAndFillsAgain)
{
    CMeasureCache kCache;
    const std::vector<unsigned int> kKeys = Keys(600);
    for (const unsigned int uiKey : kKeys)
    {
        kCache.Add(uiKey, WidthOf(uiKey));
    }
    kCache.Clear();
    for (const unsigned int uiKey : kKeys)
    {
        EXPECT_EQ(kCache.Find(uiKey), nullptr) << uiKey;
    }
    for (const unsigned int uiKey : kKeys)
    {
        kCache.Add(uiKey, WidthOf(uiKey) + 1.0f);
    }
    for (const unsigned int uiKey : kKeys)
    {
        const float* pfWidth = kCache.Find(uiKey);
        ASSERT_NE(pfWidth, nullptr) << uiKey;
        EXPECT_EQ(*pfWidth, WidthOf(uiKey) + 1.0f) << uiKey;
    }
}

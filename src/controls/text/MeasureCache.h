#pragma once

#include <cstddef>
#include <vector>

// Widths measured so far, keyed by a unit or a pair of units. Typing looks one up per key, so
// the table is open and probed in a line: a multiply, a shift and mostly one compare.
class CMeasureCache
{
public:
    // The width kept for the key, or null.
    const float* Find(unsigned int uiKey) const
    {
        if (m_kSlots.empty())
        {
            return nullptr;
        }
        const unsigned long long ullTag = Tag(uiKey);
        for (size_t i = Home(uiKey);; i = (i + 1) & (m_kSlots.size() - 1))
        {
            const Slot_t& rkSlot = m_kSlots[i];
            if (rkSlot.m_ullTag == ullTag)
            {
                return &rkSlot.m_fWidth;
            }
            if (rkSlot.m_ullTag == 0)
            {
                return nullptr;
            }
        }
    }

    // Keeps the width of a key not yet kept.
    void Add(unsigned int uiKey, float fWidth)
    {
        // At most half full, so that a miss ends soon.
        if (2 * (m_uiCount + 1) > m_kSlots.size())
        {
            Grow();
        }
        Place(uiKey, fWidth);
        ++m_uiCount;
    }

    void Clear()
    {
        m_kSlots.clear();
        m_uiCount = 0;
        m_uiShift = 64;
    }

private:
    struct Slot_t
    {
        // The key plus one; 0 marks a free slot.
        unsigned long long m_ullTag;
        float m_fWidth;
    };

    static unsigned long long Tag(unsigned int uiKey) { return static_cast<unsigned long long>(uiKey) + 1; }
    size_t Home(unsigned int uiKey) const
    {
        return static_cast<size_t>((uiKey * 0x9E3779B97F4A7C15ull) >> m_uiShift);
    }
    void Place(unsigned int uiKey, float fWidth)
    {
        size_t i = Home(uiKey);
        while (m_kSlots[i].m_ullTag != 0)
        {
            i = (i + 1) & (m_kSlots.size() - 1);
        }
        m_kSlots[i] = {Tag(uiKey), fWidth};
    }
    void Grow()
    {
        std::vector<Slot_t> kOld;
        kOld.swap(m_kSlots);
        const size_t uiSize = kOld.empty() ? 64 : 2 * kOld.size();
        m_kSlots.assign(uiSize, Slot_t{0, 0.0f});
        m_uiShift = 64;
        for (size_t uiBits = uiSize; uiBits > 1; uiBits >>= 1)
        {
            --m_uiShift;
        }
        for (const Slot_t& rkSlot : kOld)
        {
            if (rkSlot.m_ullTag != 0)
            {
                Place(static_cast<unsigned int>(rkSlot.m_ullTag - 1), rkSlot.m_fWidth);
            }
        }
    }

    std::vector<Slot_t> m_kSlots;
    size_t m_uiCount = 0;
    unsigned int m_uiShift = 64;
};

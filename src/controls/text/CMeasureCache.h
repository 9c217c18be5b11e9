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
        for (size_t i = Home(uiKey);; i = (i + 1) & (m_kSlots.size() - 1))
        {
            const Slot_t& rkSlot = m_kSlots[i];
            if (rkSlot.m_uiKey == uiKey)
            {
                return uiKey != cuiFree ? &rkSlot.m_fWidth : nullptr;
            }
            if (rkSlot.m_uiKey == cuiFree)
            {
                return nullptr;
            }
        }
    }

    // Keeps the width of a key not yet kept; the key that marks free slots (a pair of
    // non-characters) is measured every time instead.
    void Add(unsigned int uiKey, float fWidth)
    {
        if (uiKey == cuiFree)
        {
            return;
        }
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
    static constexpr unsigned int cuiFree = 0xFFFFFFFFu;

    struct Slot_t
    {
        unsigned int m_uiKey;
        float m_fWidth;
    };

    size_t Home(unsigned int uiKey) const
    {
        return static_cast<size_t>((uiKey * 0x9E3779B97F4A7C15ull) >> m_uiShift);
    }
    void Place(unsigned int uiKey, float fWidth)
    {
        size_t i = Home(uiKey);
        while (m_kSlots[i].m_uiKey != cuiFree)
        {
            i = (i + 1) & (m_kSlots.size() - 1);
        }
        m_kSlots[i] = {uiKey, fWidth};
    }
    void Grow()
    {
        std::vector<Slot_t> kOld;
        kOld.swap(m_kSlots);
        // Room at once for the pairs of a line or two of typing.
        const size_t uiSize = kOld.empty() ? 256 : 2 * kOld.size();
        m_kSlots.assign(uiSize, Slot_t{cuiFree, 0.0f});
        m_uiShift = 64;
        for (size_t uiBits = uiSize; uiBits > 1; uiBits >>= 1)
        {
            --m_uiShift;
        }
        for (const Slot_t& rkSlot : kOld)
        {
            if (rkSlot.m_uiKey != cuiFree)
            {
                Place(rkSlot.m_uiKey, rkSlot.m_fWidth);
            }
        }
    }

    std::vector<Slot_t> m_kSlots;
    size_t m_uiCount = 0;
    unsigned int m_uiShift = 64;
};

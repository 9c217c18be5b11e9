/*
 * Hands out scratch memory by advancing a used count in the first buffer with room, and adds a
 * buffer when none has any. Pointers, sizes and used counts lie in three parallel arrays, where
 * one index means the same buffer in each. Release ends the life of every block at once and goes
 * back to the first buffer.
 */
#include "wrappers/WorkingMemory.h"

#include <new>

WorkingMemory::WorkingMemory(const unsigned int& uiDefaultSize) : m_uiDefaultSize(uiDefaultSize), m_uiPeak(0)
{
    // A failure here leaves no buffer at all; the next Acquire tries again to add one.
    AddNewBuffer(uiDefaultSize);
}

WorkingMemory::~WorkingMemory()
{
    for (unsigned int i = 0; i < m_kBuffers.GetQuantity(); ++i)
    {
        delete[] m_kBuffers[i];
    }
}

bool WorkingMemory::AddNewBuffer(const unsigned int& uiSize)
{
    const unsigned int uiCount = Count();
    if (uiCount == 0xFFFFFFFFu)
    {
        return false;
    }
    unsigned char* pucBuffer = new (std::nothrow) unsigned char[uiSize];
    if (pucBuffer == nullptr)
    {
        return false;
    }
    // The three arrays keep the same length: grow all or none.
    if (!m_kBuffers.SetQuantity(uiCount + 1, true))
    {
        delete[] pucBuffer;
        return false;
    }
    if (!m_kSizes.SetQuantity(uiCount + 1, true) || !m_kUsed.SetQuantity(uiCount + 1, true))
    {
        // Back to the old length, so that no array counts a buffer that was not recorded.
        m_kBuffers.SetQuantity(uiCount, true);
        m_kSizes.SetQuantity(uiCount, true);
        delete[] pucBuffer;
        return false;
    }
    m_kBuffers[uiCount] = pucBuffer;
    m_kSizes[uiCount] = uiSize;
    m_kUsed[uiCount] = 0;
    if (uiCount + 1 > m_uiPeak)
    {
        m_uiPeak = uiCount + 1;
    }
    return true;
}

unsigned char* WorkingMemory::Acquire(const unsigned int& uiSize)
{
    const unsigned int uiCount = Count();
    // The comparison is strict: with 100 of 256 bytes used, 155 more fit here, while 156 go to
    // another buffer.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Summed in 64 bits: a huge request must not wrap into a fit.
        if (static_cast<unsigned long long>(m_kUsed[i]) + uiSize < m_kSizes[i])
        {
            unsigned char* pucBlock = m_kBuffers[i] + m_kUsed[i];
            m_kUsed[i] += uiSize;
            return pucBlock;
        }
    }
    // A request above the default gets a buffer of exactly its size, full from the start.
    if (!AddNewBuffer(uiSize > m_uiDefaultSize ? uiSize : m_uiDefaultSize))
    {
        return nullptr;
    }
    const unsigned int uiLast = Count() - 1;
    m_kUsed[uiLast] = uiSize;
    return m_kBuffers[uiLast];
}

void WorkingMemory::Release()
{
    const unsigned int uiCount = Count();
    for (unsigned int i = 1; i < uiCount; ++i)
    {
        delete[] m_kBuffers[i];
        m_kBuffers[i] = nullptr;
        m_kSizes[i] = 0;
    }
    if (uiCount > 0)
    {
        m_kUsed[0] = 0;
    }
    // Shrinking allocates; an array that cannot shrink keeps empty entries, which
    // never serve a request.
    m_kBuffers.SetQuantity(uiCount > 0 ? 1 : 0, true);
    m_kSizes.SetQuantity(uiCount > 0 ? 1 : 0, true);
    m_kUsed.SetQuantity(uiCount > 0 ? 1 : 0, true);
}

// The shortest length counts, as the arrays can differ after a failed shrink.
unsigned int WorkingMemory::Count() const
{
    unsigned int uiCount = m_kBuffers.GetQuantity();
    if (m_kSizes.GetQuantity() < uiCount)
    {
        uiCount = m_kSizes.GetQuantity();
    }
    if (m_kUsed.GetQuantity() < uiCount)
    {
        uiCount = m_kUsed.GetQuantity();
    }
    return uiCount;
}

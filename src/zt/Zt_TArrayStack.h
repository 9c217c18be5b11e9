#pragma once

#include "zt/CGUIException.h"
#include "zt/Zt_TArray.h"

// A stack on a Zt_TArray that grows by a fixed step and never shrinks.
template <typename T> class Zt_TArrayStack
{
public:
    explicit Zt_TArrayStack(unsigned int step = 5) : m_kArray(), m_uiCount(0), m_uiStep(step) {}

    // False when the storage cannot grow; the stack is then unchanged.
    bool Push(T value)
    {
        if (m_uiCount >= m_kArray.GetQuantity())
        {
            // A step of 0 would never make room for the new element.
            unsigned int const step = m_uiStep > 0 ? m_uiStep : 1;
            unsigned int const quantity = m_kArray.GetQuantity();
            if (quantity > 0xFFFFFFFFu - step || !m_kArray.SetQuantity(quantity + step, true))
            {
                return false;
            }
        }
        m_kArray[m_uiCount] = value;
        ++m_uiCount;
        return true;
    }

    T& Top()
    {
        if (m_uiCount == 0)
        {
            throw CGUIStackUnderflowException();
        }
        return m_kArray[m_uiCount - 1];
    }

    T const& Top() const
    {
        if (m_uiCount == 0)
        {
            throw CGUIStackUnderflowException();
        }
        return m_kArray[m_uiCount - 1];
    }

    // Drops the top element; the storage keeps its size.
    void Pop()
    {
        if (m_uiCount == 0)
        {
            throw CGUIStackUnderflowException();
        }
        --m_uiCount;
    }

    // Number of elements on the stack.
    unsigned int GetQuantity() const { return m_uiCount; }

    // Index 0 is the bottom; no bounds check.
    T& operator[](unsigned int index) { return m_kArray[index]; }

    T const& operator[](unsigned int index) const { return m_kArray[index]; }

    // Size of the storage, which only grows.
    unsigned int GetCapacity() const { return m_kArray.GetQuantity(); }

private:
    Zt_TArray<T> m_kArray;
    unsigned int m_uiCount;
    unsigned int m_uiStep;
};

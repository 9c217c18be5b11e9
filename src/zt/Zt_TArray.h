#pragma once

#include <cstring>
#include <type_traits>
#include <new>

// A counted block of exactly as many elements as its quantity; no spare
// capacity. Every change of quantity allocates a new block and copies.
// Allocation failure leaves the array as it was (the allocation operators
// return null rather than throw).
template <typename T> class Zt_TArray
{
public:
    // n = 0 gives an empty array. A given block is adopted: it must come from
    // new T[n] and is freed by the array (also when n is 0).
    explicit Zt_TArray(unsigned int n = 0, T* elements = nullptr) : m_uiQuantity(0), m_pElements(nullptr)
    {
        if (n == 0)
        {
            delete[] elements;
            return;
        }
        if (elements)
        {
            m_pElements = elements;
            m_uiQuantity = n;
            return;
        }
        m_pElements = Allocate(n);
        if (m_pElements)
        {
            m_uiQuantity = n;
        }
    }

    Zt_TArray(Zt_TArray const& other) : m_uiQuantity(0), m_pElements(nullptr) { CopyFrom(other); }

    Zt_TArray(Zt_TArray&& other) noexcept : m_uiQuantity(other.m_uiQuantity), m_pElements(other.m_pElements)
    {
        other.m_uiQuantity = 0;
        other.m_pElements = nullptr;
    }

    // On allocation failure the target keeps its old contents.
    Zt_TArray& operator=(Zt_TArray const& other)
    {
        if (this != &other)
        {
            CopyFrom(other);
        }
        return *this;
    }

    Zt_TArray& operator=(Zt_TArray&& other) noexcept
    {
        if (this != &other)
        {
            delete[] m_pElements;
            m_uiQuantity = other.m_uiQuantity;
            m_pElements = other.m_pElements;
            other.m_uiQuantity = 0;
            other.m_pElements = nullptr;
        }
        return *this;
    }

    ~Zt_TArray() { delete[] m_pElements; }

    // Resizes to exactly n. With keep the first min(old, n) elements are carried
    // over, otherwise the new elements start in their default state (plain types
    // zeroed). n equal to the quantity changes nothing, even without keep.
    // False when the block cannot be allocated; the array is then unchanged.
    bool SetQuantity(unsigned int n, bool keep)
    {
        if (n == m_uiQuantity)
        {
            return true;
        }
        if (n == 0)
        {
            delete[] m_pElements;
            m_pElements = nullptr;
            m_uiQuantity = 0;
            return true;
        }
        T* block = Allocate(n);
        if (!block)
        {
            return false;
        }
        if (keep && m_pElements)
        {
            CopyElements(block, m_pElements, n < m_uiQuantity ? n : m_uiQuantity);
        }
        delete[] m_pElements;
        m_pElements = block;
        m_uiQuantity = n;
        return true;
    }

    // Appends a copy of value and returns the new last element. When the array
    // cannot grow it stays unchanged (GetQuantity tells) and the returned
    // reference is a scratch element of the calling thread.
    T& AddElement(T const& value, bool keep)
    {
        // value may live in this array's block, which the resize frees.
        T copy(value);
        if (m_uiQuantity == 0xFFFFFFFFu || !SetQuantity(m_uiQuantity + 1, keep))
        {
            thread_local T s_scratch;
            s_scratch = copy;
            return s_scratch;
        }
        T& last = m_pElements[m_uiQuantity - 1];
        last = copy;
        return last;
    }

    unsigned int GetQuantity() const { return m_uiQuantity; }

    // No bounds check: callers test the index against the quantity.
    T& operator[](unsigned int index) { return m_pElements[index]; }

    T const& operator[](unsigned int index) const { return m_pElements[index]; }

private:
    static T* Allocate(unsigned int n)
    {
        // The element block's byte size is kept within 32 bits; a larger request
        // fails instead of wrapping around to a small block.
        if (static_cast<unsigned long long>(n) * sizeof(T) > 0xFFFFFFFFull)
        {
            return nullptr;
        }
        return new (std::nothrow) T[n]();
    }

    static void CopyElements(T* dst, T const* src, unsigned int count)
    {
        if constexpr (std::is_trivially_copyable<T>::value)
        {
            if (count > 0)
            {
                std::memcpy(static_cast<void*>(dst), static_cast<void const*>(src), count * sizeof(T));
            }
        }
        else
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                dst[i] = src[i];
            }
        }
    }

    void CopyFrom(Zt_TArray const& other)
    {
        if (other.m_uiQuantity == 0)
        {
            SetQuantity(0, false);
            return;
        }
        T* block = Allocate(other.m_uiQuantity);
        if (!block)
        {
            return;
        }
        CopyElements(block, other.m_pElements, other.m_uiQuantity);
        delete[] m_pElements;
        m_pElements = block;
        m_uiQuantity = other.m_uiQuantity;
    }

    unsigned int m_uiQuantity;
    T* m_pElements;
};

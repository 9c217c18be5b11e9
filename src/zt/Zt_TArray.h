#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A counted block of elements. The quantity is what callers see; behind it the block may
// hold room for more, so that growing one element at a time costs amortised constant time.
// Exactly the first quantity elements are alive: elements with constructors are built when
// they come into range and destroyed when they leave it, plain ones come into range zero.
// Allocation failure leaves the array as it was (it allocates with the non-throwing forms).
template <typename T> class Zt_TArray
{
public:
    // n = 0 gives an empty array. A given block is adopted: it must come from
    // new T[n] and is freed by the array (also when n is 0).
    explicit Zt_TArray(unsigned int n = 0, T* elements = nullptr)
        : m_uiQuantity(0), m_uiCapacity(0), m_pElements(nullptr)
    {
        if (n == 0)
        {
            delete[] elements;
            return;
        }
        if (elements)
        {
            Adopt(n, elements);
            return;
        }
        SetQuantity(n, false);
    }

    Zt_TArray(Zt_TArray const& other) : m_uiQuantity(0), m_uiCapacity(0), m_pElements(nullptr)
    {
        CopyFrom(other);
    }

    Zt_TArray(Zt_TArray&& other) noexcept
        : m_uiQuantity(other.m_uiQuantity), m_uiCapacity(other.m_uiCapacity), m_pElements(other.m_pElements)
    {
        other.m_uiQuantity = 0;
        other.m_uiCapacity = 0;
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
            Release();
            m_uiQuantity = other.m_uiQuantity;
            m_uiCapacity = other.m_uiCapacity;
            m_pElements = other.m_pElements;
            other.m_uiQuantity = 0;
            other.m_uiCapacity = 0;
            other.m_pElements = nullptr;
        }
        return *this;
    }

    ~Zt_TArray() { Release(); }

    // Resizes to n. With keep the first min(old, n) elements are carried over,
    // otherwise every element starts in its default state (plain types zeroed).
    // n equal to the quantity changes nothing, even without keep. n = 0 frees
    // the block. False when a block cannot be allocated; the array is then unchanged.
    bool SetQuantity(unsigned int n, bool keep)
    {
        if constexpr (cbPlain)
        {
            unsigned int const quantity = m_uiQuantity;
            if (keep && n > quantity)
            {
                if (!SetQuantityUnfilled(n))
                {
                    return false;
                }
                Construct(m_pElements + quantity, n - quantity);
                return true;
            }
        }
        else
        {
            // One comparison tells both n > quantity and n <= capacity (the quantity never
            // exceeds the capacity).
            if (keep && n - m_uiQuantity - 1 < m_uiCapacity - m_uiQuantity)
            {
                Construct(m_pElements + m_uiQuantity, n - m_uiQuantity);
                m_uiQuantity = n;
                return true;
            }
        }
        return ResizeApart(n, keep);
    }

    // Plain elements only: SetQuantity(n, true), except that the elements coming into range are
    // left as they are, for a caller that writes them all. Kept small enough to inline, as it is
    // the common step of an append.
    bool SetQuantityUnfilled(unsigned int n)
    {
        static_assert(cbPlain, "elements with constructors are built as they come into range");
        // For a step of a known size that cannot wrap, the first test folds away.
        if (__builtin_expect(n > m_uiQuantity && n <= m_uiCapacity, 1))
        {
            m_uiQuantity = n;
            return true;
        }
        if (n <= m_uiQuantity)
        {
            return ResizeApart(n, true);
        }
        // Past the block. The new block comes back in registers, so that the loop around keeps
        // its counts there too.
        Block const grown = Grow(m_pElements, m_uiQuantity, m_uiCapacity, n);
        if (!grown.elements)
        {
            return false;
        }
        m_pElements = grown.elements;
        m_uiCapacity = grown.capacity;
        m_uiQuantity = n;
        return true;
    }

    // Appends a copy of value and returns the new last element. When the array
    // cannot grow it stays unchanged (GetQuantity tells) and the returned
    // reference is a scratch element of the calling thread.
    T& AddElement(T const& value, bool keep)
    {
        // value may live in this array's block, which the resize may free.
        T copy(value);
        if (m_uiQuantity == 0xFFFFFFFFu || !SetQuantity(m_uiQuantity + 1, keep))
        {
            thread_local T s_scratch;
            s_scratch = std::move(copy);
            return s_scratch;
        }
        T& last = m_pElements[m_uiQuantity - 1];
        last = std::move(copy);
        return last;
    }

    unsigned int GetQuantity() const { return m_uiQuantity; }

    // No bounds check: callers test the index against the quantity.
    T& operator[](unsigned int index) { return m_pElements[index]; }

    T const& operator[](unsigned int index) const { return m_pElements[index]; }

private:
    // Plain element types live in a new T[] block with a byte copy; all others in raw
    // storage where each element is built and destroyed one by one.
    static constexpr bool cbPlain = std::is_trivially_default_constructible<T>::value &&
                                    std::is_trivially_copyable<T>::value &&
                                    std::is_trivially_destructible<T>::value;
    static constexpr bool cbOverAligned = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // The element block's byte size is kept within 32 bits.
    static constexpr unsigned int cuiMaxQuantity = static_cast<unsigned int>(
        0xFFFFFFFFull / sizeof(T) < 0xFFFFFFFFull ? 0xFFFFFFFFull / sizeof(T) : 0xFFFFFFFFull);

    static constexpr unsigned int cuiFirstRoom =
        sizeof(T) < 32 ? static_cast<unsigned int>(32 / sizeof(T)) : 1;

    struct Block
    {
        T* elements;
        unsigned int capacity;
    };

    // Room for n plain elements after the first quantity ones: a new block of the room an append
    // gets, the elements moved over, the old block freed. A null block, and the old one kept, when
    // no memory can be had.
    __attribute__((noinline)) static Block Grow(T* elements, unsigned int quantity, unsigned int capacity,
                                                unsigned int n)
    {
        Block const grown = AllocateRoom(AppendRoom(capacity, n), n);
        if (!grown.elements)
        {
            return {nullptr, 0};
        }
        MoveInto(grown.elements, elements, quantity);
        if (elements)
        {
            Free(elements);
        }
        return grown;
    }

    // The room of a block that grows from capacity to n elements for an append: it doubles.
    static unsigned int AppendRoom(unsigned int capacity, unsigned int n)
    {
        unsigned int room = n;
        if (capacity > n / 2)
        {
            unsigned long long doubled = 2ull * capacity;
            room = doubled > cuiMaxQuantity ? (n > cuiMaxQuantity ? n : cuiMaxQuantity)
                                            : static_cast<unsigned int>(doubled);
        }
        // Small blocks start with a few elements of room, as most appends are short.
        if (room < cuiFirstRoom && cuiFirstRoom <= cuiMaxQuantity)
        {
            room = cuiFirstRoom;
        }
        return room;
    }

    // A block of capacity elements or, short of memory for the room ahead, of exactly n, which
    // may still fit.
    static Block AllocateRoom(unsigned int capacity, unsigned int n)
    {
        T* block = Allocate(capacity);
        if (__builtin_expect(!block, 0))
        {
            return AllocateExact(capacity, n);
        }
        return {block, capacity};
    }

    // Out of line, so that the common path keeps fewer values across its allocation.
    __attribute__((noinline, cold)) static Block AllocateExact(unsigned int capacity, unsigned int n)
    {
        return {capacity > n ? Allocate(n) : nullptr, n};
    }

    // Resizes through a second array that holds the block meanwhile: the out-of-line work never
    // sees this array's address, so a loop that appends can keep its counts in registers.
    bool ResizeApart(unsigned int n, bool keep)
    {
        Zt_TArray apart;
        apart.m_uiQuantity = m_uiQuantity;
        apart.m_uiCapacity = m_uiCapacity;
        apart.m_pElements = m_pElements;
        bool const resized = apart.Resize(n, keep);
        m_uiQuantity = apart.m_uiQuantity;
        m_uiCapacity = apart.m_uiCapacity;
        m_pElements = apart.m_pElements;
        apart.m_pElements = nullptr;
        return resized;
    }

    __attribute__((noinline)) bool Resize(unsigned int n, bool keep)
    {
        if (n == m_uiQuantity)
        {
            return true;
        }
        if (n == 0)
        {
            Release();
            return true;
        }
        // Stays in the block while it fits and is not mostly empty.
        if (n <= m_uiCapacity && n >= m_uiCapacity / 4)
        {
            if (keep)
            {
                if (n > m_uiQuantity)
                {
                    Construct(m_pElements + m_uiQuantity, n - m_uiQuantity);
                }
                else
                {
                    Destroy(m_pElements + n, m_uiQuantity - n);
                }
            }
            else
            {
                Destroy(m_pElements, m_uiQuantity);
                Construct(m_pElements, n);
            }
            m_uiQuantity = n;
            return true;
        }
        // Growth that keeps the contents is taken to be an append.
        Block const fresh = AllocateRoom(keep && n > m_uiQuantity ? AppendRoom(m_uiCapacity, n) : n, n);
        T* const block = fresh.elements;
        if (!block)
        {
            return false;
        }
        unsigned int carried = 0;
        if (keep && m_pElements)
        {
            carried = n < m_uiQuantity ? n : m_uiQuantity;
            MoveInto(block, m_pElements, carried);
        }
        Construct(block + carried, n - carried);
        Release();
        m_pElements = block;
        m_uiQuantity = n;
        m_uiCapacity = fresh.capacity;
        return true;
    }

    // Plain elements are left as they come: each caller fills or clears them once.
    static T* Allocate(unsigned int n)
    {
        // A larger request fails instead of wrapping around to a small block.
        if (n > cuiMaxQuantity)
        {
            return nullptr;
        }
        if constexpr (cbPlain)
        {
            return new (std::nothrow) T[n];
        }
        else if constexpr (cbOverAligned)
        {
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T)), std::nothrow));
        }
        else
        {
            return static_cast<T*>(::operator new(n * sizeof(T), std::nothrow));
        }
    }

    static void Free(T* block)
    {
        if constexpr (cbPlain)
        {
            delete[] block;
        }
        else if constexpr (cbOverAligned)
        {
            ::operator delete(block, std::align_val_t(alignof(T)));
        }
        else
        {
            ::operator delete(block);
        }
    }

    // Plain elements are zeroed as they come into range, so the room behind the quantity is never
    // cleared: neither when a block grows nor when elements leave.
    static void Construct(T* at, unsigned int count)
    {
        if constexpr (cbPlain)
        {
            if (count > 0)
            {
                std::memset(static_cast<void*>(at), 0, count * sizeof(T));
            }
        }
        else
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                new (static_cast<void*>(at + i)) T();
            }
        }
    }

    static void Destroy(T* at, unsigned int count)
    {
        if constexpr (!cbPlain)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                at[i].~T();
            }
        }
        else
        {
            (void)at;
            (void)count;
        }
    }

    // Builds count elements at dst from src; src keeps valid (possibly emptied) elements.
    static void MoveInto(T* dst, T* src, unsigned int count)
    {
        if constexpr (cbPlain)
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
                new (static_cast<void*>(dst + i)) T(std::move_if_noexcept(src[i]));
            }
        }
    }

    static void CopyInto(T* dst, T const* src, unsigned int count)
    {
        if constexpr (cbPlain)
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
                new (static_cast<void*>(dst + i)) T(src[i]);
            }
        }
    }

    void Adopt(unsigned int n, T* elements)
    {
        if constexpr (cbPlain)
        {
            m_pElements = elements;
            m_uiQuantity = n;
            m_uiCapacity = n;
        }
        else
        {
            // The block was made by new T[]; its elements move into storage of our own.
            T* block = Allocate(n);
            if (block)
            {
                MoveInto(block, elements, n);
                m_pElements = block;
                m_uiQuantity = n;
                m_uiCapacity = n;
            }
            delete[] elements;
        }
    }

    void Release()
    {
        if (m_pElements)
        {
            if constexpr (!cbPlain)
            {
                Destroy(m_pElements, m_uiQuantity);
            }
            Free(m_pElements);
        }
        m_pElements = nullptr;
        m_uiQuantity = 0;
        m_uiCapacity = 0;
    }

    void CopyFrom(Zt_TArray const& other)
    {
        if (other.m_uiQuantity == 0)
        {
            Release();
            return;
        }
        if constexpr (cbPlain)
        {
            // Copies of like size, as when one text is assigned again and again, stay in the block.
            if (other.m_uiQuantity <= m_uiCapacity && other.m_uiQuantity >= m_uiCapacity / 4)
            {
                CopyInto(m_pElements, other.m_pElements, other.m_uiQuantity);
                m_uiQuantity = other.m_uiQuantity;
                return;
            }
        }
        T* block = Allocate(other.m_uiQuantity);
        if (!block)
        {
            return;
        }
        CopyInto(block, other.m_pElements, other.m_uiQuantity);
        Release();
        m_pElements = block;
        m_uiQuantity = other.m_uiQuantity;
        m_uiCapacity = other.m_uiQuantity;
    }

    unsigned int m_uiQuantity;
    unsigned int m_uiCapacity;
    T* m_pElements;
};

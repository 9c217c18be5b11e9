#pragma once

// Sole owner of one object or of an array. Not copyable: two owners would delete twice.
template <class T> class CGUIAutoPtr
{
public:
    CGUIAutoPtr() : m_pObject(nullptr), m_bIsArray(false) {}
    // bIsArray: the pointer came from new[].
    explicit CGUIAutoPtr(T* pObject, bool bIsArray = false) : m_pObject(pObject), m_bIsArray(bIsArray) {}
    ~CGUIAutoPtr() { DestroyPointer(); }

    // Destroys what is held and takes the new pointer; handing over the pointer
    // already held changes nothing but the array flag.
    void Reset(T* pObject = nullptr, bool bIsArray = false)
    {
        if (pObject != m_pObject)
        {
            DestroyPointer();
        }
        m_pObject = pObject;
        m_bIsArray = bIsArray;
    }

    // An array loses its elements from the last to the first; a single object is
    // deleted through its (possibly virtual) destructor.
    void DestroyPointer()
    {
        if (m_bIsArray)
        {
            delete[] m_pObject;
        }
        else
        {
            delete m_pObject;
        }
        m_pObject = nullptr;
    }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    bool IsArray() const { return m_bIsArray; }

private:
    CGUIAutoPtr(const CGUIAutoPtr&) = delete;
    CGUIAutoPtr& operator=(const CGUIAutoPtr&) = delete;

    T* m_pObject;
    bool m_bIsArray;
};

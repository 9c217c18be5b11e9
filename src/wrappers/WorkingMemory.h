#pragma once

#include "zt/Zt_TArray.h"

// Scratch memory for drawing code: requests are cut from the front of large buffers
// one after another and everything is given back at once, so steady use within the
// default size allocates nothing. Blocks lie back to back without alignment.
class WorkingMemory
{
public:
    explicit WorkingMemory(const unsigned int& uiDefaultSize);
    ~WorkingMemory();

    // A block valid until the next Release; null when no buffer could be had.
    unsigned char* Acquire(const unsigned int& uiSize);
    // Gives back everything acquired; only the first buffer is kept.
    void Release();
    // False, nothing recorded, when the memory cannot be had.
    bool AddNewBuffer(const unsigned int& uiSize);

    unsigned int GetNumberOfBuffers() const { return Count(); }
    unsigned int GetBufferSize(unsigned int uiIndex) const { return m_kSizes[uiIndex]; }
    unsigned int GetBufferUsed(unsigned int uiIndex) const { return m_kUsed[uiIndex]; }
    unsigned int GetPeak() const { return m_uiPeak; }

private:
    WorkingMemory(const WorkingMemory&) = delete;
    WorkingMemory& operator=(const WorkingMemory&) = delete;

    // The length all three arrays share.
    unsigned int Count() const;

    unsigned int m_uiDefaultSize;
    Zt_TArray<unsigned char*> m_kBuffers;
    Zt_TArray<unsigned int> m_kSizes;
    Zt_TArray<unsigned int> m_kUsed;
    unsigned int m_uiPeak;
};

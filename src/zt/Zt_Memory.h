#pragma once

#include <cstddef>

// Every allocation of the process passes through here so that the profiler can
// show what is in use. The counters are process-wide and safe to update from
// any thread.
extern "C"
{
    void* Zt_Malloc(size_t size);
    void Zt_Free(void* p);
    void* Zt_Realloc(void* p, size_t size);
    void* Zt_Calloc(size_t count, size_t size);

    void* Zt_Memcpy(void* dst, void const* src, size_t n);
    void* Zt_Memmove(void* dst, void const* src, size_t n);
    void* Zt_Memset(void* p, int value, size_t n);

    unsigned long long Zt_GetUsedMemory();
    unsigned long long Zt_GetUsedMemoryMax();
    unsigned long long Zt_GetUsedMemoryLargestBlock();
    unsigned long long Zt_GetNumAllocs();
    unsigned long long Zt_GetAvailableMemory();
    unsigned long long Zt_GetFreeMemory();
    void Zt_SetAvailableMemory(unsigned long long const& amount);
    void Zt_ClearUsedMemoryMax();
    void Zt_ClearUsedMemoryLargestBlock();
}

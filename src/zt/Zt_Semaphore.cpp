/*
 * Implements a counting lock as a count guarded by a pthread mutex, with a condition variable on
 * which threads sleep while the count is zero. Create builds the three in one heap block, and
 * Enter and Leave return false until it has succeeded. Enter takes one from the count, and Leave
 * gives one back and wakes a sleeper. The destructor frees the block, so no thread may still be
 * inside.
 */
#include "zt/Zt_Semaphore.h"

#include "zt/Zt_Memory.h"
#include "zt/Zt_Time.h"

#include <ctime>
#include <pthread.h>

namespace
{
unsigned int const cuiWaitForever = 0xFFFFFFFFu;
}

struct Zt_Semaphore::NativeBlock
{
    pthread_cond_t cond;
    pthread_mutex_t mutex;
    int count;
};

Zt_Semaphore::Zt_Semaphore() : m_pNative(nullptr) {}

Zt_Semaphore::~Zt_Semaphore()
{
    if (m_pNative)
    {
        pthread_mutex_destroy(&m_pNative->mutex);
        pthread_cond_destroy(&m_pNative->cond);
        Zt_Free(m_pNative);
        m_pNative = nullptr;
    }
}

bool Zt_Semaphore::Create(char const*)
{
    if (m_pNative)
    {
        return true;
    }
    NativeBlock* block = static_cast<NativeBlock*>(Zt_Malloc(sizeof(NativeBlock)));
    if (!block)
    {
        return false;
    }
    Zt_Memset(block, 0, sizeof(NativeBlock));
    if (pthread_mutex_init(&block->mutex, nullptr) != 0)
    {
        Zt_Free(block);
        return false;
    }
    // Time-outs run on the monotonic clock so that setting the wall clock
    // neither ends a wait early nor stretches it.
    pthread_condattr_t attr;
    bool ok = pthread_condattr_init(&attr) == 0;
    if (ok)
    {
        ok = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0 &&
             pthread_cond_init(&block->cond, &attr) == 0;
        pthread_condattr_destroy(&attr);
    }
    if (!ok)
    {
        // The condition variable does not exist on this path, so only the mutex is torn down.
        pthread_mutex_destroy(&block->mutex);
        Zt_Free(block);
        return false;
    }
    block->count = 1;
    m_pNative = block;
    return true;
}

bool Zt_Semaphore::Enter(unsigned int ms)
{
    if (!m_pNative)
    {
        return false;
    }
    // The deadline is one absolute time, so waking early and waiting again does not lengthen the
    // time-out.
    timespec const deadline = ms != cuiWaitForever ? Zt_DeadlineAfter(ms) : timespec{};
    if (pthread_mutex_lock(&m_pNative->mutex) != 0)
    {
        return false;
    }
    // Checked again after each wake-up, since a wake-up can be spurious or another thread can have
    // taken the count first.
    while (m_pNative->count <= 0)
    {
        int const rc = ms == cuiWaitForever
                           ? pthread_cond_wait(&m_pNative->cond, &m_pNative->mutex)
                           : pthread_cond_timedwait(&m_pNative->cond, &m_pNative->mutex, &deadline);
        if (rc != 0)
        {
            pthread_mutex_unlock(&m_pNative->mutex);
            return false;
        }
    }
    --m_pNative->count;
    return pthread_mutex_unlock(&m_pNative->mutex) == 0;
}

bool Zt_Semaphore::Leave()
{
    if (!m_pNative)
    {
        return false;
    }
    if (pthread_mutex_lock(&m_pNative->mutex) != 0)
    {
        return false;
    }
    ++m_pNative->count;
    if (pthread_mutex_unlock(&m_pNative->mutex) != 0)
    {
        return false;
    }
    return pthread_cond_signal(&m_pNative->cond) == 0;
}

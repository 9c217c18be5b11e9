#pragma once

#include <atomic>
#include <pthread.h>

// Base of worker threads: a subclass supplies Execute (and optionally Setup and
// Cleanup). The running flag is also the stop request that Execute loops watch;
// owners clear it to ask the work to end.
class CGUIThread
{
public:
    // 0 lowest to 15 highest of the thread's scheduling policy; 16 leaves it as it is.
    enum ThreadPriority_t : unsigned int
    {
        THREAD_PRIORITY_LOWEST = 0,
        THREAD_PRIORITY_HIGHEST = 15,
        THREAD_PRIORITY_UNCHANGED = 16
    };

    explicit CGUIThread(const unsigned int& uiStackSize);
    // Cancels a thread that still runs and reclaims it before the object goes.
    virtual ~CGUIThread();

    virtual void Setup() {}
    virtual void Execute(void* pUserData) = 0;
    virtual void Cleanup() {}

    // 1 when already running; else 0 or the POSIX error of the thread creation.
    int Start(void* pUserData);
    void Terminate();
    void SetPriority(const ThreadPriority_t& ePriority);
    ThreadPriority_t GetPriority();
    // Joins the thread; 0 on success.
    int WaitForShutdown();

    std::atomic<bool> m_bRunning;

private:
    CGUIThread(const CGUIThread&) = delete;
    CGUIThread& operator=(const CGUIThread&) = delete;

    void Init() {}
    void DeInit() {}
    void Run();
    static void* EntryPoint(void* pObject);

    unsigned int m_uiStackSize;
    pthread_t m_kThread;
    void* m_pUserData;
    // A created thread that nobody has joined or detached yet.
    bool m_bJoinable;
};

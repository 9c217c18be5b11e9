#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/TraceRecorder.h"
#include "wrappers/CGUIThread.h"

namespace
{
// A pipe that outlives the threads blocked on it.
struct Pipe
{
    Pipe()
    {
        if (pipe(m_aiEnds) != 0)
        {
            m_aiEnds[0] = m_aiEnds[1] = -1;
        }
    }
    ~Pipe()
    {
        close(m_aiEnds[0]);
        close(m_aiEnds[1]);
    }
    int m_aiEnds[2];
};

// Records the steps it runs; when asked to block, waits for a byte on a pipe, which
// is a cancellation point.
class StepThread : public CGUIThread
{
public:
    explicit StepThread(unsigned int uiStackSize = 65536) : CGUIThread(uiStackSize) {}

    void Setup() override { m_kSteps.push_back("Setup"); }
    void Execute(void* pUserData) override
    {
        m_kSteps.push_back("Execute");
        m_pSeen = pUserData;
        m_iRuns++;
        if (m_bBlock)
        {
            m_bStarted = true;
            char c;
            while (read(m_kPipe.m_aiEnds[0], &c, 1) < 0)
            {
                pthread_testcancel();
            }
        }
    }
    void Cleanup() override { m_kSteps.push_back("Cleanup"); }

    void Release()
    {
        char c = 1;
        ASSERT_EQ(1, write(m_kPipe.m_aiEnds[1], &c, 1));
    }

    std::vector<std::string> m_kSteps;
    void* m_pSeen = nullptr;
    std::atomic<int> m_iRuns{0};
    std::atomic<bool> m_bStarted{false};
    bool m_bBlock = false;
    static Pipe m_kPipe;
};

Pipe StepThread::m_kPipe;
} // namespace

TEST(ThreadTest, RunsSetupExecuteCleanupWithTheUserData)
{
    StepThread kThread;
    int iData = 0;
    ASSERT_EQ(0, kThread.Start(&iData));
    EXPECT_EQ(0, kThread.WaitForShutdown());
    EXPECT_EQ(std::vector<std::string>({"Setup", "Execute", "Cleanup"}), kThread.m_kSteps);
    EXPECT_EQ(&iData, kThread.m_pSeen);
    EXPECT_FALSE(kThread.m_bRunning);

    // Once the work has returned, the object starts a new thread.
    ASSERT_EQ(0, kThread.Start(nullptr));
    kThread.WaitForShutdown();
    EXPECT_EQ(2, kThread.m_iRuns);
    EXPECT_EQ(nullptr, kThread.m_pSeen);
}

TEST(ThreadTest, StartWhileRunningReturnsOneAndCreatesNothing)
{
    StepThread kThread;
    kThread.m_bBlock = true;
    ASSERT_EQ(0, kThread.Start(nullptr));
    int iOther = 0;
    EXPECT_EQ(1, kThread.Start(&iOther));
    kThread.Release();
    kThread.WaitForShutdown();
    EXPECT_EQ(1, kThread.m_iRuns);
    EXPECT_EQ(nullptr, kThread.m_pSeen);
}

namespace
{
// Records the size of the stack it runs on.
class StackThread : public CGUIThread
{
public:
    explicit StackThread(unsigned int uiStackSize) : CGUIThread(uiStackSize) {}
    void Execute(void*) override
    {
        pthread_attr_t kAttributes;
        if (pthread_getattr_np(pthread_self(), &kAttributes) == 0)
        {
            pthread_attr_getstacksize(&kAttributes, &m_uiStackSize);
            pthread_attr_destroy(&kAttributes);
        }
    }
    size_t m_uiStackSize = 0;
};
} // namespace

TEST(ThreadTest, StackBelowTheSystemsMinimumIsRaisedToItWithoutALine)
{
    const size_t uiMinimum = static_cast<size_t>(sysconf(_SC_THREAD_STACK_MIN));
    ASSERT_GT(uiMinimum, 1000u);
    pthread_attr_t kDefault;
    size_t uiDefault = 0;
    ASSERT_EQ(0, pthread_attr_init(&kDefault));
    pthread_attr_getstacksize(&kDefault, &uiDefault);
    pthread_attr_destroy(&kDefault);
    ASSERT_GT(uiDefault, 4 * uiMinimum);

    // Requested size and the least the thread must get: the minimum where less was
    // asked, what was asked above it. Never the system's default, which a refused
    // request falls back to (sanitizers may add some of their own).
    const struct
    {
        unsigned int m_uiRequested;
        size_t m_uiLeast;
    } akCases[] = {
        {0, uiMinimum},
        {1000, uiMinimum},
        {static_cast<unsigned int>(uiMinimum - 1), uiMinimum},
        {static_cast<unsigned int>(4 * uiMinimum), 4 * uiMinimum},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiRequested);
        TraceRecorder kRecorder;
        StackThread kThread(rkCase.m_uiRequested);
        ASSERT_EQ(0, kThread.Start(nullptr));
        EXPECT_EQ(0, kThread.WaitForShutdown());
        EXPECT_GE(kThread.m_uiStackSize, rkCase.m_uiLeast);
        EXPECT_LT(kThread.m_uiStackSize, uiDefault);
        EXPECT_EQ(std::vector<std::string>(), kRecorder.m_kLines);
    }
}

TEST(ThreadTest, PriorityUnderTheDefaultPolicyIsZero)
{
    TraceRecorder kRecorder;
    StepThread kThread;
    kThread.m_bBlock = true;
    ASSERT_EQ(0, kThread.Start(nullptr));
    kThread.SetPriority(CGUIThread::THREAD_PRIORITY_UNCHANGED);
    kThread.SetPriority(static_cast<CGUIThread::ThreadPriority_t>(9));
    EXPECT_EQ(CGUIThread::THREAD_PRIORITY_LOWEST, kThread.GetPriority());
    kThread.Release();
    kThread.WaitForShutdown();
    EXPECT_TRUE(kRecorder.m_kLines.empty());
}

TEST(ThreadTest, DestroyingARunningThreadCancelsIt)
{
    StepThread* pkThread = new StepThread();
    pkThread->m_bBlock = true;
    ASSERT_EQ(0, pkThread->Start(nullptr));
    while (!pkThread->m_bStarted)
    {
        sched_yield();
    }
    EXPECT_TRUE(pkThread->m_bRunning);
    // Returns only once the blocked thread is gone: no Cleanup ran.
    std::vector<std::string>* pkSteps = &pkThread->m_kSteps;
    EXPECT_EQ(std::vector<std::string>({"Setup", "Execute"}), *pkSteps);
    delete pkThread;
}

TEST(ThreadTest, TerminateOfAnEndedThreadLogsNothing)
{
    TraceRecorder kRecorder;
    StepThread kThread;
    ASSERT_EQ(0, kThread.Start(nullptr));
    while (kThread.m_bRunning)
    {
        sched_yield();
    }
    kThread.Terminate();
    EXPECT_EQ(0, kThread.WaitForShutdown());
    EXPECT_TRUE(kRecorder.m_kLines.empty());
}

TEST(ThreadTest, CallsBeforeTheFirstStartTouchNoThread)
{
    TraceRecorder kRecorder;
    {
        StepThread kThread;
        kThread.SetPriority(static_cast<CGUIThread::ThreadPriority_t>(5));
        EXPECT_EQ(CGUIThread::THREAD_PRIORITY_LOWEST, kThread.GetPriority());
        kThread.Terminate();
        EXPECT_NE(0, kThread.WaitForShutdown());
        EXPECT_FALSE(kThread.m_bRunning);
        EXPECT_EQ(0, kThread.m_iRuns);
    }
    EXPECT_EQ(std::vector<std::string>(
                  {"ERROR: CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n",
                   "ERROR: CGUIThreadPOSIX::SetPriority: Error while setting the new priority!\n",
                   "ERROR: CGUIThreadPOSIX::GetPriority: Error while getting the priority!\n"}),
              kRecorder.m_kLines);
}

namespace
{
// Loops until stopped; the flag handed in as user data is set when its frame is
// unwound, also by cancellation.
class LoopThread : public CGUIThread
{
public:
    LoopThread() : CGUIThread(65536) {}
    void Execute(void* pUserData) override
    {
        struct Unwind
        {
            std::atomic<bool>* m_pbFlag;
            ~Unwind() { *m_pbFlag = true; }
        } kUnwind{static_cast<std::atomic<bool>*>(pUserData)};
        while (m_bRunning)
        {
            m_bStarted = true;
            usleep(1000);
        }
    }
    std::atomic<bool> m_bStarted{false};
};
} // namespace

TEST(ThreadTest, TheDestructorJoinsTheThreadItStarted)
{
    std::atomic<bool> bUnwound{false};
    LoopThread* pkThread = new LoopThread();
    ASSERT_EQ(0, pkThread->Start(&bUnwound));
    pkThread->SetPriority(static_cast<CGUIThread::ThreadPriority_t>(1));
    while (!pkThread->m_bStarted)
    {
        sched_yield();
    }
    // Cancelled at its sleep; the destructor returns only after the thread has gone.
    delete pkThread;
    EXPECT_TRUE(bUnwound);
}

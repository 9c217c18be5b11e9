#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "zt/Zt_Time.h"

namespace
{
std::atomic<int> g_iLiveEvents(0);
std::atomic<int> g_iDroppedEvents(0);

// Key or pointer-move event with a sequence number; counts itself and notes when it
// is deleted without having been handed out.
class SeqEvent : public CGUIMouseEvent
{
public:
    SeqEvent(int iType, int iSeq) : CGUIMouseEvent(iType, 0, iSeq, 0, false, false) { ++g_iLiveEvents; }
    ~SeqEvent() override
    {
        --g_iLiveEvents;
        if (!m_bReceived)
        {
            ++g_iDroppedEvents;
        }
    }
    bool m_bReceived = false;
};

CGUIEvent* Key(int iSeq)
{
    return new SeqEvent(CGUIEvent::KEYDOWN, iSeq);
}

CGUIEvent* Move(int iSeq)
{
    return new SeqEvent(CGUIEvent::MOUSEMOVE, iSeq);
}

// Takes an event out, marks it received and returns "k<seq>" or "m<seq>"; "" for none.
std::string Take(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr)
    {
        return "";
    }
    SeqEvent* pkSeq = static_cast<SeqEvent*>(pkEvent);
    pkSeq->m_bReceived = true;
    std::string kText =
        (pkSeq->GetType() == CGUIEvent::MOUSEMOVE ? "m" : "k") + std::to_string(pkSeq->GetX());
    delete pkEvent;
    return kText;
}

// Counts the polls; a poll may hand over a prepared event.
class CountingInputMedia : public CGUIInputMedia
{
public:
    CountingInputMedia(bool bMultithreaded, AcquisitionType_t eType) : CGUIInputMedia(bMultithreaded, eType)
    {
    }
    void PollEvent() override
    {
        ++m_iPolls;
        if (m_pkOnPoll != nullptr)
        {
            AddEvent(m_pkOnPoll);
            m_pkOnPoll = nullptr;
        }
    }
    int m_iPolls = 0;
    CGUIEvent* m_pkOnPoll = nullptr;
};

unsigned int ClockMS()
{
    return Zt_GetMS(Zt_GetTicks64());
}

class InputMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUITimer::DeleteInstance();
        g_iLiveEvents = 0;
        g_iDroppedEvents = 0;
    }
    void TearDown() override
    {
        CGUITimer::DeleteInstance();
        EXPECT_EQ(0, g_iLiveEvents.load());
    }
};

TEST_F(InputMediaTest, EventClassesCarryTheirValues)
{
    CGUIEvent* pkEvents[] = {
        new CGUIKeyboardEvent(CGUIEvent::CHAR, CGUIEvent::MODIFIER_SHIFT, 0x41, GUIKEY_NONE),
        new CGUIMouseEvent(CGUIEvent::MOUSEWHEEL, CGUIEvent::MODIFIER_CONTROL | CGUIEvent::MODIFIER_ALT, -3,
                           7, false, true, -1.5f),
        new CGUIGestureEvent(10, 20, 4.5f, 30.0f, 40.0f)};
    const CGUIKeyboardEvent* pkKey = static_cast<CGUIKeyboardEvent*>(pkEvents[0]);
    EXPECT_EQ(2, pkKey->GetType());
    EXPECT_EQ(1u, pkKey->GetModifiers());
    EXPECT_EQ(0x41u, pkKey->GetCharacter());
    EXPECT_EQ(GUIKEY_NONE, pkKey->GetKeyIdentifier());
    const CGUIMouseEvent* pkMouse = static_cast<CGUIMouseEvent*>(pkEvents[1]);
    EXPECT_EQ(5, pkMouse->GetType());
    EXPECT_EQ(6u, pkMouse->GetModifiers());
    EXPECT_EQ(-3, pkMouse->GetX());
    EXPECT_EQ(7, pkMouse->GetY());
    EXPECT_FALSE(pkMouse->GetLeftButton());
    EXPECT_TRUE(pkMouse->GetRightButton());
    EXPECT_FLOAT_EQ(-1.5f, pkMouse->GetWheelDelta());
    const CGUIGestureEvent* pkGesture = static_cast<CGUIGestureEvent*>(pkEvents[2]);
    EXPECT_EQ(14, pkGesture->GetType());
    EXPECT_EQ(0u, pkGesture->GetModifiers());
    EXPECT_EQ(10, pkGesture->GetX());
    EXPECT_EQ(20, pkGesture->GetY());
    EXPECT_FLOAT_EQ(4.5f, pkGesture->GetScale());
    EXPECT_FLOAT_EQ(30.0f, pkGesture->GetSpanX());
    EXPECT_FLOAT_EQ(40.0f, pkGesture->GetSpanY());
    // Deleted through the base, as the main loop does.
    for (CGUIEvent* pkEvent : pkEvents)
    {
        delete pkEvent;
    }
}

TEST_F(InputMediaTest, WithoutMultithreadingASecondEventReplacesTheFirst)
{
    CountingInputMedia kMedia(false, CGUIInputMedia::EVENT_DRIVEN);
    kMedia.AddEvent(Key(1));
    kMedia.AddEvent(nullptr);
    kMedia.AddEvent(Key(2));
    EXPECT_EQ(1, g_iDroppedEvents.load());
    EXPECT_EQ("k2", Take(kMedia.GetEvent(0)));
    EXPECT_EQ("", Take(kMedia.GetEvent(0)));
    EXPECT_EQ(0, kMedia.m_iPolls);
    // A waiting event dies with the input media.
    kMedia.AddEvent(Key(3));
}

TEST_F(InputMediaTest, OverloadShedsAllButPointerMovesUntilTheQueueDrains)
{
    CountingInputMedia* pkMedia = new CountingInputMedia(true, CGUIInputMedia::EVENT_DRIVEN);
    for (int i = 1; i <= 11; ++i)
    {
        pkMedia->AddEvent(Key(i));
    }
    EXPECT_EQ(0, g_iDroppedEvents.load());
    pkMedia->AddEvent(Key(12));
    EXPECT_EQ(1, g_iDroppedEvents.load());
    // Consecutive moves collapse to the newest one at the tail.
    pkMedia->AddEvent(Move(13));
    pkMedia->AddEvent(Move(14));
    pkMedia->AddEvent(Move(15));
    EXPECT_EQ(3, g_iDroppedEvents.load());
    // Seven retrievals leave 5 waiting: still overloaded.
    std::vector<std::string> kTaken;
    for (int i = 0; i < 7; ++i)
    {
        kTaken.push_back(Take(pkMedia->RetrieveEvent()));
    }
    pkMedia->AddEvent(Key(16));
    EXPECT_EQ(4, g_iDroppedEvents.load());
    // The eighth leaves 4: the overload ends and keys are queued again.
    kTaken.push_back(Take(pkMedia->RetrieveEvent()));
    pkMedia->AddEvent(Key(17));
    pkMedia->AddEvent(Move(18));
    pkMedia->AddEvent(Move(19));
    EXPECT_EQ(4, g_iDroppedEvents.load());
    for (CGUIEvent* pkEvent = pkMedia->RetrieveEvent(); pkEvent != nullptr;
         pkEvent = pkMedia->RetrieveEvent())
    {
        kTaken.push_back(Take(pkEvent));
    }
    const std::vector<std::string> kExpected = {"k1", "k2",  "k3",  "k4",  "k5",  "k6",  "k7", "k8",
                                                "k9", "k10", "k11", "m15", "k17", "m18", "m19"};
    EXPECT_EQ(kExpected, kTaken);

    // Thresholds are read at each call: with an upper threshold of 1 the third key
    // finds more than one waiting. Events still waiting die with the media.
    pkMedia->SetMaxEventThreshold(1);
    pkMedia->SetMinEventThreshold(1);
    pkMedia->AddEvent(Key(20));
    pkMedia->AddEvent(Key(21));
    pkMedia->AddEvent(Key(22));
    pkMedia->AddEvent(Key(23));
    EXPECT_EQ(6, g_iDroppedEvents.load());
    delete pkMedia;
    EXPECT_EQ(8, g_iDroppedEvents.load());
}

TEST_F(InputMediaTest, AnIdleTimeOfZeroPollsOnce)
{
    CountingInputMedia kPolled(true, CGUIInputMedia::POLLED);
    const unsigned int uiStart = ClockMS();
    EXPECT_EQ(nullptr, kPolled.GetEvent(0));
    EXPECT_EQ(1, kPolled.m_iPolls);
    EXPECT_LT(ClockMS() - uiStart, 1000u);

    kPolled.m_pkOnPoll = Key(1);
    EXPECT_EQ("k1", Take(kPolled.GetEvent(0)));
    EXPECT_EQ(2, kPolled.m_iPolls);

    CountingInputMedia kDriven(true, CGUIInputMedia::EVENT_DRIVEN);
    EXPECT_EQ(nullptr, kDriven.GetEvent(3));
    EXPECT_EQ(0, kDriven.m_iPolls);
}

TEST_F(InputMediaTest, WaitingWithoutInputEndsNearTheIdleTime)
{
    CountingInputMedia kMedia(true, CGUIInputMedia::POLLED);
    const unsigned int uiStart = ClockMS();
    EXPECT_EQ(nullptr, kMedia.GetEvent(25));
    const unsigned int uiWaited = ClockMS() - uiStart;
    EXPECT_GE(uiWaited, 25u);
    EXPECT_LT(uiWaited, 1000u);
    EXPECT_GE(kMedia.m_iPolls, 2);
}

TEST_F(InputMediaTest, StopIdleEndsTheNextWaitAfterOnePollAndIsCleared)
{
    CountingInputMedia kMedia(true, CGUIInputMedia::POLLED);
    kMedia.StopIdle();
    const unsigned int uiStart = ClockMS();
    EXPECT_EQ(nullptr, kMedia.GetEvent(1000));
    EXPECT_LT(ClockMS() - uiStart, 500u);
    EXPECT_EQ(1, kMedia.m_iPolls);
    // The request was used up: the next call waits again.
    EXPECT_EQ(nullptr, kMedia.GetEvent(30));
    EXPECT_GE(kMedia.m_iPolls, 3);

    // A request that comes with an event is cleared as well.
    kMedia.StopIdle();
    kMedia.m_pkOnPoll = Key(1);
    EXPECT_EQ("k1", Take(kMedia.GetEvent(1000)));
    const int iPolls = kMedia.m_iPolls;
    EXPECT_EQ(nullptr, kMedia.GetEvent(30));
    EXPECT_GE(kMedia.m_iPolls, iPolls + 2);
}

TEST_F(InputMediaTest, StopIdleFromAnotherThreadEndsARunningWait)
{
    CountingInputMedia kMedia(true, CGUIInputMedia::EVENT_DRIVEN);
    std::thread kWaker(
        [&kMedia]()
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            kMedia.StopIdle();
        });
    const unsigned int uiStart = ClockMS();
    EXPECT_EQ(nullptr, kMedia.GetEvent(5000));
    kWaker.join();
    EXPECT_LT(ClockMS() - uiStart, 2500u);
}

TEST_F(InputMediaTest, AnEventOrAStopFromAnotherThreadEndsASleepStepAtOnce)
{
    for (const bool bStop : {false, true})
    {
        SCOPED_TRACE(bStop ? "stop" : "event");
        CountingInputMedia kMedia(true, CGUIInputMedia::EVENT_DRIVEN);
        // Steps far longer than the test: only a woken step ends in time.
        kMedia.SetSleepInterval(10000);
        std::thread kOther(
            [&kMedia, bStop]()
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (bStop)
                {
                    kMedia.StopIdle();
                }
                else
                {
                    kMedia.AddEvent(Key(7));
                }
            });
        const unsigned int uiStart = ClockMS();
        EXPECT_EQ(bStop ? "" : "k7", Take(kMedia.GetEvent(20000)));
        kOther.join();
        EXPECT_LT(ClockMS() - uiStart, 5000u);
    }
}

TEST_F(InputMediaTest, InStepModeAWaitLooksOnceAndReturns)
{
    CGUIComponentManager::GetInstance().GetTimer().SetStepMode(true);
    CountingInputMedia kMedia(true, CGUIInputMedia::POLLED);
    const unsigned int uiStart = ClockMS();
    EXPECT_EQ(nullptr, kMedia.GetEvent(1000));
    EXPECT_LT(ClockMS() - uiStart, 500u);
    EXPECT_EQ(1, kMedia.m_iPolls);
    kMedia.AddEvent(Move(1));
    EXPECT_EQ("m1", Take(kMedia.GetEvent(1000)));
}

// A clock that advances by a fixed step at every reading. After 100 readings it
// stands still one past the end of the wait, so a wait that missed its end still
// comes back.
class SteppingTimer : public CGUITimer
{
public:
    SteppingTimer(unsigned int uiStart, unsigned int uiStep, unsigned int uiEnd)
        : m_uiNow(uiStart), m_uiStep(uiStep), m_uiEnd(uiEnd)
    {
    }
    unsigned int GetTime() override
    {
        if (++m_iReads > 100)
        {
            return m_uiEnd + 1;
        }
        const unsigned int uiNow = m_uiNow;
        m_uiNow += m_uiStep;
        return uiNow;
    }
    unsigned int m_uiNow;
    unsigned int m_uiStep;
    unsigned int m_uiEnd;
    int m_iReads = 0;
};

TEST_F(InputMediaTest, AWaitAcrossTheWrapOfTheClockLastsItsIdleTime)
{
    struct Case
    {
        unsigned int uiStart;
        unsigned int uiStep;
        unsigned int uiIdle;
        int iPolls;
    };
    // The first ends on the far side of the wrap; the second's end lies just
    // before it and is stepped over.
    const Case kCases[] = {{0xFFFFFFF0u, 4, 20, 5}, {0xFFFFFFE0u, 8, 25, 4}};
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.uiStart);
        CGUITimer::DeleteInstance();
        new SteppingTimer(rkCase.uiStart, rkCase.uiStep, rkCase.uiStart + rkCase.uiIdle);
        CountingInputMedia kMedia(true, CGUIInputMedia::POLLED);
        EXPECT_EQ(nullptr, kMedia.GetEvent(rkCase.uiIdle));
        EXPECT_EQ(rkCase.iPolls, kMedia.m_iPolls);
    }
}

// A clock that moves only when the input media sleeps.
class ManualTimer : public CGUITimer
{
public:
    unsigned int GetTime() override { return m_uiNow; }
    unsigned int m_uiNow = 0;
};

// Writes down its polls ("p") and sleep steps ("s<ms>") and lets each step move the
// manual clock by what it was asked plus an overshoot, as a loaded machine would. It
// gives up after 50 polls, so that a wait that never sleeps fails instead of hanging.
class ObservedInputMedia : public CGUIInputMedia
{
public:
    ObservedInputMedia(ManualTimer& rkTimer, unsigned int uiOvershoot, int iEventAtPoll)
        : CGUIInputMedia(true, POLLED), m_rkTimer(rkTimer), m_uiOvershoot(uiOvershoot),
          m_iEventAtPoll(iEventAtPoll)
    {
    }
    void PollEvent() override
    {
        m_kSteps += m_kSteps.empty() ? "p" : " p";
        if (++m_iPolls == m_iEventAtPoll)
        {
            AddEvent(Key(m_iPolls));
        }
        if (m_iPolls == 50)
        {
            StopIdle();
        }
    }
    std::string m_kSteps;

protected:
    void WaitForInput(unsigned int uiMilliseconds) override
    {
        m_kSteps += " s" + std::to_string(uiMilliseconds);
        m_rkTimer.m_uiNow += uiMilliseconds + m_uiOvershoot;
    }

private:
    ManualTimer& m_rkTimer;
    unsigned int m_uiOvershoot;
    int m_iPolls = 0;
    int m_iEventAtPoll;
};

// The wait sleeps whole intervals while one fits and then what is left, so it never
// polls without sleeping, reads the input at least once per interval, ends at the
// deadline and not an interval later, and ends at once when a poll brings an event.
TEST_F(InputMediaTest, TheWaitSleepsToItsDeadlineInStepsOfAtMostOneInterval)
{
    struct Case
    {
        unsigned int uiInterval;
        unsigned int uiIdle;
        unsigned int uiOvershoot;
        int iEventAtPoll;
        const char* pcSteps;
        unsigned int uiEnd;
        const char* pcEvent;
    };
    const Case kCases[] = {
        {10, 0, 0, 0, "p", 0, ""},
        {10, 7, 0, 0, "p s7 p", 7, ""},
        {10, 25, 0, 0, "p s10 p s10 p s5 p", 25, ""},
        {10, 30, 0, 0, "p s10 p s10 p s10 p", 30, ""},
        {25, 60, 0, 0, "p s25 p s25 p s10 p", 60, ""},
        {10, 25, 3, 0, "p s10 p s10 p", 26, ""},
        {10, 25, 0, 2, "p s10 p", 10, "k2"},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "interval " << rkCase.uiInterval << ", idle " << rkCase.uiIdle
                                          << ", overshoot " << rkCase.uiOvershoot);
        CGUITimer::DeleteInstance();
        ManualTimer* pkTimer = new ManualTimer();
        ObservedInputMedia kMedia(*pkTimer, rkCase.uiOvershoot, rkCase.iEventAtPoll);
        kMedia.SetSleepInterval(rkCase.uiInterval);
        EXPECT_EQ(rkCase.pcEvent, Take(kMedia.GetEvent(rkCase.uiIdle)));
        EXPECT_EQ(rkCase.pcSteps, kMedia.m_kSteps);
        EXPECT_EQ(rkCase.uiEnd, pkTimer->m_uiNow);
    }
}

// A stop request ends the wait at once when the previous wait ended a frame (16 ms) ago or
// more; sooner, it ends it a frame after the previous one ended, so that a worker that asks
// faster than frames come runs the loop no faster than the frame rate.
TEST_F(InputMediaTest, AStopEndsAWaitNoSoonerThanAFrameAfterThePreviousWait)
{
    struct Case
    {
        unsigned int uiGap;
        const char* pcSteps;
        unsigned int uiEnd;
    };
    const Case kCases[] = {
        {0, "p s10 p s6 p", 16},
        {5, "p s10 p s1 p", 16},
        {16, "p", 16},
        {40, "p", 40},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "gap " << rkCase.uiGap);
        CGUITimer::DeleteInstance();
        ManualTimer* pkTimer = new ManualTimer();
        ObservedInputMedia kMedia(*pkTimer, 0, 0);
        EXPECT_EQ(nullptr, kMedia.GetEvent(0));
        pkTimer->m_uiNow = rkCase.uiGap;
        kMedia.m_kSteps.clear();
        kMedia.StopIdle();
        EXPECT_EQ(nullptr, kMedia.GetEvent(1000));
        EXPECT_EQ(rkCase.pcSteps, kMedia.m_kSteps);
        EXPECT_EQ(rkCase.uiEnd, pkTimer->m_uiNow);
    }
}

// Gives the base's sleep step to the test.
class SleepingInputMedia : public CGUIInputMedia
{
public:
    explicit SleepingInputMedia(bool bMultithreaded) : CGUIInputMedia(bMultithreaded, POLLED) {}
    using CGUIInputMedia::WaitForInput;
};

TEST_F(InputMediaTest, ASleepStepThatNothingEndsLastsWhatWasAsked)
{
    for (const bool bMultithreaded : {false, true})
    {
        SCOPED_TRACE(bMultithreaded ? "multithreaded" : "single thread");
        SleepingInputMedia kMedia(bMultithreaded);
        const Zt_Time64 kStart = Zt_GetTicks64();
        kMedia.WaitForInput(20);
        EXPECT_GE(Zt_GetMicroSec(Zt_GetTicks64()) - Zt_GetMicroSec(kStart), 20000u);
    }
}

TEST_F(InputMediaTest, SettingsAndTheirRefusals)
{
    CountingInputMedia kMedia(false, CGUIInputMedia::POLLED);
    TraceRecorder kRecorder;
    EXPECT_EQ(10u, kMedia.GetSleepInterval());
    kMedia.SetSleepInterval(0);
    EXPECT_EQ(10u, kMedia.GetSleepInterval());
    kMedia.SetSleepInterval(3);
    EXPECT_EQ(3u, kMedia.GetSleepInterval());
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIInputMedia::SetSleepInterval: invalid sleep interval\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    RecordingGfxWrap* pkWrap = new RecordingGfxWrap();
    pkWrap->m_uiWidth = 800;
    pkWrap->m_uiHeight = 600;
    int iX = -1;
    int iY = -1;
    kMedia.SetSize(0, 480);
    kMedia.GetSize(iX, iY);
    EXPECT_EQ(800, iX);
    EXPECT_EQ(480, iY);
    kMedia.SetSize(320, 0);
    kMedia.GetSize(iX, iY);
    EXPECT_EQ(320, iX);
    EXPECT_EQ(600, iY);
    CGfxWrap::DeleteInstance();
}

// A producer that never lets the queue reach the overload threshold loses nothing.
TEST_F(InputMediaTest, EventsFromAnotherThreadArriveCompleteAndInOrder)
{
    const int iCount = 10000;
    CountingInputMedia kMedia(true, CGUIInputMedia::EVENT_DRIVEN);
    std::atomic<int> iReceived(0);
    // Set when the consumer gives up, so that a slow run fails instead of hanging.
    std::atomic<bool> bGaveUp(false);
    std::thread kProducer(
        [&]()
        {
            for (int i = 0; i < iCount; ++i)
            {
                while (i - iReceived.load() >= 8)
                {
                    if (bGaveUp.load())
                    {
                        return;
                    }
                    std::this_thread::yield();
                }
                kMedia.AddEvent(i % 3 == 0 ? Move(i) : Key(i));
            }
        });
    int iExpected = 0;
    bool bInOrder = true;
    const unsigned int uiStart = ClockMS();
    while (iReceived.load() < iCount && ClockMS() - uiStart < 60000u)
    {
        CGUIEvent* pkEvent = kMedia.GetEvent(5);
        if (pkEvent != nullptr)
        {
            bInOrder = bInOrder && static_cast<CGUIMouseEvent*>(pkEvent)->GetX() == iExpected;
            ++iExpected;
            Take(pkEvent);
            ++iReceived;
        }
    }
    bGaveUp = true;
    kProducer.join();
    EXPECT_EQ(iCount, iReceived.load());
    EXPECT_TRUE(bInOrder);
    EXPECT_EQ(0, g_iDroppedEvents.load());
}

// A flood is shed by the overload rule only: order is kept, the newest pointer move
// always arrives, and every event is either handed out or deleted.
TEST_F(InputMediaTest, AFloodFromAnotherThreadIsShedByTheOverloadRule)
{
    const int iCount = 10000;
    CountingInputMedia kMedia(true, CGUIInputMedia::EVENT_DRIVEN);
    std::atomic<bool> bDone(false);
    std::thread kProducer(
        [&]()
        {
            for (int i = 0; i < iCount; ++i)
            {
                kMedia.AddEvent(i % 2 == 0 || i == iCount - 1 ? Move(i) : Key(i));
            }
            bDone = true;
        });
    int iReceived = 0;
    int iLast = -1;
    bool bInOrder = true;
    for (;;)
    {
        const bool bProducerDone = bDone.load();
        CGUIEvent* pkEvent = kMedia.GetEvent(5);
        if (pkEvent == nullptr)
        {
            if (bProducerDone)
            {
                break;
            }
            continue;
        }
        const int iSeq = static_cast<CGUIMouseEvent*>(pkEvent)->GetX();
        bInOrder = bInOrder && iSeq > iLast;
        iLast = iSeq;
        Take(pkEvent);
        ++iReceived;
    }
    kProducer.join();
    EXPECT_TRUE(bInOrder);
    EXPECT_EQ(iCount - 1, iLast);
    EXPECT_EQ(iCount, iReceived + g_iDroppedEvents.load());
}
} // namespace

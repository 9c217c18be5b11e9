// The main loop on SDL's input: a click reaches the screen in the pass that takes it, and input
// or a call from another thread that arrives while the loop sleeps ends the sleep.

#include "PixelScreenSDL2.h"
#include "support/WakeTestSupport.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"

namespace
{
const uint32_t cuiIdle = 0xFF2060C0u;
const uint32_t cuiPressed = 0xFFE0A000u;

// A pad that shows another colour once pressed.
class CPad : public CGUIObject
{
public:
    explicit CPad(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 20, 20, 60, 40, ObjectHandle_t(5)) {}
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_bPressed ? cuiPressed : cuiIdle);
        rkGfx.FilledRect(GetCurrentScreenRect());
        return true;
    }
    bool DoButtonDown(const float&, const float&) override
    {
        m_bPressed = true;
        InvalidateArea();
        return true;
    }
    bool m_bPressed = false;
};

SDL_Event MouseEvent(Uint32 uiType, int iX, int iY)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = uiType;
    if (uiType == SDL_MOUSEMOTION)
    {
        kEvent.motion.x = iX;
        kEvent.motion.y = iY;
    }
    else
    {
        kEvent.button.button = SDL_BUTTON_LEFT;
        kEvent.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        kEvent.button.x = iX;
        kEvent.button.y = iY;
    }
    return kEvent;
}

class EventLoopSDL2Test : public PixelScreenSDL2Test
{
protected:
    void SetUp() override
    {
        PixelScreenSDL2Test::SetUp();
        CGUIInputSDL2::CreateInstance();
        m_pkPad = new CPad(m_pkRoot);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        Timer().SetStepMode(false);
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        PixelScreenSDL2Test::TearDown();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static void Push(const SDL_Event& rkEvent)
    {
        SDL_Event kCopy = rkEvent;
        ASSERT_EQ(1, SDL_PushEvent(&kCopy)) << SDL_GetError();
    }
    // Passes of the loop until the pad shows pressed on the screen; 0 when that took more than ten.
    int PassesUntilPressedOnScreen()
    {
        for (int iPass = 1; iPass <= 10; ++iPass)
        {
            m_pkRoot->RunOnce();
            if (Pixel(50, 40) == cuiPressed)
            {
                return iPass;
            }
        }
        return 0;
    }

    CPad* m_pkPad = nullptr;
};
} // namespace

TEST_F(EventLoopSDL2Test, AClickIsOnTheScreenAfterThePassThatTakesIt)
{
    // Stepped time: every wait looks once, as a loop does that has no time to sleep.
    Timer().SetStepMode(true);
    m_pkRoot->InvalidateArea();
    m_pkRoot->RunOnce();
    ASSERT_EQ(cuiIdle, Pixel(50, 40));

    // A pointer move first, so that SDL's queue has just handed out an event when the click comes.
    Push(MouseEvent(SDL_MOUSEMOTION, 45, 35));
    m_pkRoot->RunOnce();
    EXPECT_EQ(cuiIdle, Pixel(50, 40));
    Push(MouseEvent(SDL_MOUSEBUTTONDOWN, 50, 40));
    EXPECT_EQ(1, PassesUntilPressedOnScreen());
    EXPECT_TRUE(m_pkPad->m_bPressed);
}

TEST_F(EventLoopSDL2Test, InputOrAStopFromAnotherThreadEndsTheSleepStepAtOnce)
{
    enum Kind_t
    {
        SDL_INPUT,
        ADD_EVENT,
        STOP_IDLE
    };
    struct Case
    {
        const char* pcName;
        Kind_t eKind;
        int iEventType;
    };
    const Case kCases[] = {{"SDL input", SDL_INPUT, CGUIEvent::LBUTTONDOWN},
                           {"AddEvent", ADD_EVENT, CGUIEvent::CHAR},
                           {"StopIdle", STOP_IDLE, -1}};
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        typedef waketest::CWatchedMedia<CGUIInputSDL2> Media_t;
        Media_t* pkInput = new Media_t();
        CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
        // Steps far longer than the test: only a woken wait can return in time.
        pkInput->SetSleepInterval(10000);
        std::thread kOther(
            [pkInput, &rkCase]()
            {
                if (!pkInput->m_kWatch.WaitForSleep())
                {
                    return;
                }
                switch (rkCase.eKind)
                {
                case SDL_INPUT:
                {
                    SDL_Event kEvent = MouseEvent(SDL_MOUSEBUTTONDOWN, 50, 40);
                    SDL_PushEvent(&kEvent);
                    break;
                }
                case ADD_EVENT:
                    pkInput->AddEvent(new CGUIKeyboardEvent(CGUIEvent::CHAR, 0, 'a', GUIKEY_NONE));
                    break;
                case STOP_IDLE:
                    pkInput->StopIdle();
                    break;
                }
            });
        const unsigned int uiStart = Timer().GetTime();
        CGUIEvent* pkEvent = pkInput->GetEvent(20000);
        const unsigned int uiWaited = Timer().GetTime() - uiStart;
        kOther.join();
        EXPECT_EQ(rkCase.iEventType, pkEvent != nullptr ? pkEvent->GetType() : -1);
        delete pkEvent;
        // Half a sleep step: before it the wait can only have ended through the wake-up.
        EXPECT_LT(uiWaited, 5000u);
    }
}

// Set, Execute, AddEvent and Quit from a worker, with SDL's input media.
TEST_F(EventLoopSDL2Test, EveryCallFromAnotherThreadEndsTheIdleWait)
{
    CGUIComponentManager::GetInstance().DeleteInputMedia();
    typedef waketest::CWatchedMedia<CGUIInputSDL2> Media_t;
    Media_t* pkInput = new Media_t();
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    waketest::ExpectEveryCallWakesTheLoop(*m_pkRoot, pkInput->m_kWatch);
}

namespace
{
// Counts the sleep steps of the idle wait and keeps the longest.
class CStepCountingMedia : public waketest::CWatchedMedia<CGUIInputSDL2>
{
public:
    unsigned int m_uiSteps = 0;
    unsigned int m_uiLongest = 0;

protected:
    void WaitForInput(unsigned int uiMilliseconds) override
    {
        ++m_uiSteps;
        m_uiLongest = uiMilliseconds > m_uiLongest ? uiMilliseconds : m_uiLongest;
        waketest::CWatchedMedia<CGUIInputSDL2>::WaitForInput(uiMilliseconds);
    }
};

void QuitOnSignal(int)
{
    CGUI::Quit();
}
} // namespace

// At rest the wait is handed to SDL whole, to its deadline, not cut into sleep intervals; and a
// quit from a signal handler, on whatever thread it runs, still ends it at once.
TEST_F(EventLoopSDL2Test, AtRestTheWaitLastsToItsDeadlineAndAQuitFromASignalEndsIt)
{
    CGUIComponentManager::GetInstance().DeleteInputMedia();
    CStepCountingMedia* pkInput = new CStepCountingMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    ASSERT_EQ(10u, pkInput->GetSleepInterval());
    EXPECT_EQ(nullptr, pkInput->GetEvent(150));
    // One step, or a few when the display had something to say; never one per interval.
    EXPECT_LT(pkInput->m_uiSteps, 5u);
    EXPECT_GT(pkInput->m_uiLongest, 100u);

    struct sigaction kAction = {};
    struct sigaction kBefore = {};
    kAction.sa_handler = QuitOnSignal;
    sigemptyset(&kAction.sa_mask);
    ASSERT_EQ(0, sigaction(SIGUSR1, &kAction, &kBefore));
    pkInput->m_uiSteps = 0;
    pkInput->m_kWatch.Reset();
    // Raised on the other thread: the handler runs there, and only the quit's wake reaches the wait.
    std::thread kOther(
        [pkInput]()
        {
            if (pkInput->m_kWatch.WaitForSleep())
            {
                raise(SIGUSR1);
            }
        });
    CGUIEvent* pkEvent = pkInput->GetEvent(60000);
    kOther.join();
    sigaction(SIGUSR1, &kBefore, nullptr);
    EXPECT_EQ(nullptr, pkEvent);
    delete pkEvent;
    EXPECT_TRUE(CGUI::ms_bQuitPending);
    EXPECT_LT(pkInput->m_uiSteps, 5u);
    CGUI::ms_bQuitPending = false;
}

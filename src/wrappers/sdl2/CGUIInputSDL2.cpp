/*
 * Turns SDL's events into GUI events. Each PollEvent call delivers at most one: first an event
 * kept from the previous key press, otherwise the next from SDL's queue, run through Translate and
 * stamped with the GUI timer's time. WaitForInput sleeps until SDL has something and tells the
 * next poll that the queue is already filled. Quits from signal handlers travel through a pipe to
 * a thread, which pushes an SDL event to end that sleep. Touches are tracked in a shared table and
 * become gestures or left-button mouse events.
 */
#include "wrappers/sdl2/CGUIInputSDL2.h"

#include <SDL.h>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIGestureDetector.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "zt/Zt_String.h"
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <poll.h>
#include <unistd.h>

// One slot for each tracked finger, with the position its last counted motion reached. An
// m_iFingerID of -1 marks a free slot; TranslateTouch takes one when a finger goes down and frees
// it when the finger lifts.
MTEvent_t MTEvents[cuiNOFMTEvents];

namespace
{
// Beyond this squared distance in pixels a finger's motion counts for gestures.
const int ciTouchMoveThreshold = 10;

// SDL's masks cover the left and right key of each kind. Lock keys are left out, which GetKeyID
// relies on: Num Lock must not spoil its exact comparison with the control modifier.
unsigned int CurrentModifiers()
{
    const SDL_Keymod eState = SDL_GetModState();
    unsigned int uiModifiers = 0;
    if ((eState & KMOD_SHIFT) != 0)
    {
        uiModifiers |= CGUIEvent::MODIFIER_SHIFT;
    }
    if ((eState & KMOD_CTRL) != 0)
    {
        uiModifiers |= CGUIEvent::MODIFIER_CONTROL;
    }
    if ((eState & KMOD_ALT) != 0)
    {
        uiModifiers |= CGUIEvent::MODIFIER_ALT;
    }
    if ((eState & KMOD_GUI) != 0)
    {
        uiModifiers |= CGUIEvent::MODIFIER_SYSTEM;
    }
    return uiModifiers;
}

// The timer's time when SDL took the event from the system, which the loop may reach
// much later. A stepped clock does not run with SDL's: there it is the stepped time.
unsigned int TimerTimeOf(Uint32 uiStamp)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const unsigned int uiNow = rkTimer.GetTime();
    const Uint32 uiTicks = SDL_GetTicks();
    // The stamp's age is taken off the timer's time: at timer 5000 and SDL tick 12000, a stamp of
    // 11970 gives 4970. A stamp that is not older than the tick gives the present time, and so
    // does an age above the timer's time, which would wrap below zero.
    if (rkTimer.GetStepMode() || SDL_TICKS_PASSED(uiStamp, uiTicks) || uiTicks - uiStamp > uiNow)
    {
        return uiNow;
    }
    return uiNow - (uiTicks - uiStamp);
}

// The pipe a quit writes to: made once, never closed, so that a signal handler never writes to a
// descriptor that was closed (and perhaps opened again for a file) under it.
int s_aiQuitPipe[2] = {-1, -1};
// Stays -1 until the pipe exists, so a signal that comes earlier writes nothing. It is atomic
// because handlers and other threads may read it at any time.
std::atomic<int> s_iQuitWrite(-1);
// The media whose threads turn quits into wakes; the quit wake stays set while one lives.
std::atomic<unsigned int> s_uiQuitWakers(0);

// Pushing an SDL event takes locks, which a signal handler must not do. A write to a pipe is
// allowed there, and the waker thread does the pushing.
void WriteQuit()
{
    const int iWrite = s_iQuitWrite.load();
    if (iWrite >= 0)
    {
        // Called in signal handlers: the interrupted code's errno stays as it was.
        const int iErrno = errno;
        const char cByte = 0;
        // A full pipe holds wakes enough already.
        [[maybe_unused]] const ssize_t iWritten = write(iWrite, &cByte, 1);
        errno = iErrno;
    }
}

int QuitPipeReadEnd()
{
    static std::once_flag s_kMade;
    std::call_once(s_kMade,
                   []()
                   {
                       // Non-blocking mode serves both ends: a handler does not hang on a full
                       // pipe, and the waker's reading loop ends once the pipe is empty. If the
                       // pipe cannot be made, the read end stays -1 and the constructor starts no
                       // thread.
                       if (pipe2(s_aiQuitPipe, O_CLOEXEC | O_NONBLOCK) == 0)
                       {
                           s_iQuitWrite = s_aiQuitPipe[1];
                       }
                   });
    return s_aiQuitPipe[0];
}

// Ends a wait on SDL's queue and nothing more, since Translate makes no GUI event of this type.
// SDL allows pushing from other threads, which the waker needs.
void PushWakeEvent()
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_USEREVENT;
    SDL_PushEvent(&kEvent);
}

void FreeEntry(MTEvent_t& rkEntry)
{
    rkEntry.m_iFingerID = -1;
    rkEntry.m_iX = -1;
    rkEntry.m_iY = -1;
}

// Called with -1 it finds a free slot. Null means that the finger is not tracked or, for -1, that
// the table is full.
MTEvent_t* FindEntry(int64_t iFingerID)
{
    for (MTEvent_t& rkEntry : MTEvents)
    {
        if (rkEntry.m_iFingerID == iFingerID)
        {
            return &rkEntry;
        }
    }
    return nullptr;
}

// The page's point under a point of the window, which may show the page stretched.
void WindowToPage(int iX, int iY, int& riX, int& riY)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The wrap is asked for only when one is registered. An environment of another kind gives null
    // from the cast, and the point is then passed on unchanged.
    const CGfxEnvSDL2* pkEnv = rkRegistry.HasGfxWrap()
                                   ? dynamic_cast<const CGfxEnvSDL2*>(rkRegistry.GetGfxWrap().GetGfxEnv())
                                   : nullptr;
    if (pkEnv != nullptr)
    {
        pkEnv->WindowToFrame(iX, iY, riX, riY);
        return;
    }
    riX = iX;
    riY = iY;
}

// One row of the table that GetKeyID searches last; a match there is what marks a key as not
// printable.
struct KeyName_t
{
    SDL_Keycode m_iKeycode;
    GUIKeyIdentifier_t m_eKey;
};

// The keys that type nothing.
const KeyName_t cakSpecialKeys[] = {
    {SDLK_RETURN, GUIKEY_ENTER},
    {SDLK_DOWN, GUIKEY_DOWN},
    {SDLK_UP, GUIKEY_UP},
    {SDLK_LEFT, GUIKEY_LEFT},
    {SDLK_RIGHT, GUIKEY_RIGHT},
    {SDLK_PAGEDOWN, GUIKEY_PAGEDOWN},
    {SDLK_PAGEUP, GUIKEY_PAGEUP},
    {SDLK_ESCAPE, GUIKEY_ESCAPE},
    {SDLK_INSERT, GUIKEY_INSERT},
    {SDLK_DELETE, GUIKEY_DELETE},
    {SDLK_BACKSPACE, GUIKEY_BACKSPACE},
    {SDLK_TAB, GUIKEY_TAB},
    {SDLK_HOME, GUIKEY_HOME},
    {SDLK_END, GUIKEY_END},
};
} // namespace

void CGUIInputSDL2::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A second call keeps the media that is already registered. If the allocation fails, none is
    // registered and no error is raised.
    if (rkRegistry.HasInputMedia())
    {
        return;
    }
    CGUIInputSDL2* pkInput = new (std::nothrow) CGUIInputSDL2();
    if (pkInput != nullptr)
    {
        rkRegistry.SetInputMedia(pkInput);
    }
}

CGUIInputSDL2::CGUIInputSDL2()
    : CGUIInputMedia(true, POLLED), m_pkPendingEvent(), m_iLastMouseX(-1), m_iLastMouseY(-1),
      m_iPrimaryFinger(-1), m_uiFingersDown(0), m_bQueueRead(false)
{
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIInputSDL2::CGUIInputSDL2: SDL timer init failed: ") + SDL_GetError() + "\n");
    }
    // All slots start free, so that a media made after another one inherits no fingers from it.
    for (MTEvent_t& rkEntry : MTEvents)
    {
        FreeEntry(rkEntry);
    }
    SetMultipleTouches(true);
    // One event is taken per poll, so SDL's guard against endless poll loops is not needed; with
    // it, an event pushed after a poll that found one stays hidden from the next poll.
    SDL_SetHintWithPriority(SDL_HINT_POLL_SENTINEL, "0", SDL_HINT_DEFAULT);
    const int iQuitRead = QuitPipeReadEnd();
    // The stop pipe belongs to this object, while the quit pipe is shared by the process. If
    // either is missing, no thread runs and WaitsUntilInput answers false.
    if (iQuitRead >= 0 && pipe2(m_aiStopPipe, O_CLOEXEC) == 0)
    {
        const int iStopRead = m_aiStopPipe[0];
        // The thread gets both descriptors by value and touches no member, so it needs no lock on
        // this object.
        m_kQuitWaker = std::thread(
            [iQuitRead, iStopRead]()
            {
                for (;;)
                {
                    pollfd akFds[2] = {{iQuitRead, POLLIN, 0}, {iStopRead, POLLIN, 0}};
                    // An interrupted poll leaves both revents at zero, so the loop just starts
                    // over; other errors end the thread.
                    if (poll(akFds, 2, -1) < 0 && errno != EINTR)
                    {
                        return;
                    }
                    // Looked at before the quit pipe, so that the destructor's join is not held up
                    // by quits still waiting.
                    if (akFds[1].revents != 0)
                    {
                        return;
                    }
                    if (akFds[0].revents != 0)
                    {
                        char acBytes[64];
                        // Empties the pipe, so that many quits give one wake and the next poll
                        // does not return at once for old bytes.
                        while (read(iQuitRead, acBytes, sizeof(acBytes)) > 0)
                        {
                        }
                        PushWakeEvent();
                    }
                }
            });
        ++s_uiQuitWakers;
        // Set only once the thread runs, so a quit written to the pipe has a reader.
        CGUIInputMedia::SetQuitWake(WriteQuit);
    }
}

CGUIInputSDL2::~CGUIInputSDL2()
{
    if (m_kQuitWaker.joinable())
    {
        // Only the last media with a thread takes the hook away; while another lives, its thread
        // still needs the quits.
        if (--s_uiQuitWakers == 0)
        {
            CGUIInputMedia::SetQuitWake(nullptr);
        }
        const char cByte = 0;
        // The byte's value does not matter: anything readable on this pipe ends the thread.
        // Without it the join below would wait forever, as the poll has no time limit.
        [[maybe_unused]] const ssize_t iWritten = write(m_aiStopPipe[1], &cByte, 1);
        m_kQuitWaker.join();
    }
    for (int& riEnd : m_aiStopPipe)
    {
        // The ends are closed after the join because the thread polls one of them until it
        // returns. Ends that were not opened are negative and are skipped.
        if (riEnd >= 0)
        {
            close(riEnd);
            riEnd = -1;
        }
    }
    m_pkPendingEvent.reset();
}

bool CGUIInputSDL2::WaitsUntilInput() const
{
    // Both conditions are needed for a long sleep: SDL's queue to wake on input, and the waker
    // thread so that a quit from a signal handler can end the wait.
    return SDL_WasInit(SDL_INIT_EVENTS) != 0 && m_kQuitWaker.joinable();
}

void CGUIInputSDL2::WakeUp()
{
    // The base's wake serves a step that waits without SDL's queue.
    CGUIInputMedia::WakeUp();
    SDL_Event kEvent;
    SDL_zero(kEvent);
    // Ends the wait in WaitForInput if that one is on SDL's queue; Translate drops the event
    // afterwards.
    kEvent.type = SDL_USEREVENT;
    SDL_PushEvent(&kEvent);
}

void CGUIInputSDL2::WaitForInput(unsigned int uiMilliseconds)
{
    // An event is ready for the next poll, so sleeping would delay it until other input arrived.
    if (m_pkPendingEvent != nullptr)
    {
        return;
    }
    // Without SDL's event queue a wait on it would return at once, every time.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
    {
        CGUIInputMedia::WaitForInput(uiMilliseconds);
        return;
    }
    // With a null pointer SDL leaves the event in its queue, where PollEvent finds it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(uiMilliseconds));
    // The wait read the display when it began and whenever input woke it: the poll that follows
    // need not read it again.
    m_bQueueRead = true;
}

void CGUIInputSDL2::PollEvent()
{
    if (m_pkPendingEvent != nullptr)
    {
        // Delivered before SDL's queue is looked at, so that the CHAR event directly follows its
        // KEYDOWN. The release gives up ownership, leaving the slot empty for the next key.
        CGUIEvent* pkEvent = m_pkPendingEvent.release();
        AddEvent(pkEvent);
        return;
    }

    SDL_Event kEvent;
    const bool bQueueRead = m_bQueueRead;
    // Good for one poll only: the next one without a wait must read the display again, or new
    // input would stay unseen. SDL_PeepEvents takes from the queue without reading the display,
    // SDL_PollEvent does both.
    m_bQueueRead = false;
    if ((bQueueRead ? SDL_PeepEvents(&kEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)
                    : SDL_PollEvent(&kEvent)) <= 0)
    {
        return;
    }
    if (kEvent.type == SDL_MOUSEMOTION)
    {
        // Only the newest of consecutive motions matters.
        for (;;)
        {
            SDL_PumpEvents();
            SDL_Event kNext;
            // Looks without taking, so another kind of event stays in place and keeps its order.
            // From motions to (10,10) and (12,11) followed by a click, the motion to (12,11) is
            // delivered and the click waits for the next poll.
            if (SDL_PeepEvents(&kNext, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
                kNext.type != SDL_MOUSEMOTION)
            {
                break;
            }
            SDL_PeepEvents(&kEvent, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
        }
    }
    CGUIEvent* pkEvent = Translate(kEvent, CurrentModifiers());
    if (pkEvent != nullptr)
    {
        // Null stands for SDL events that have no GUI counterpart or were dealt with during
        // translation.
        pkEvent->SetTime(TimerTimeOf(kEvent.common.timestamp));
    }
    AddEvent(pkEvent);
}

// Returns a new event, or null if there is nothing to deliver or the allocation failed. One SDL
// event can yield two GUI events only by way of m_pkPendingEvent. The modifiers are passed in, so
// all events made from one SDL event agree on them.
CGUIEvent* CGUIInputSDL2::Translate(const SDL_Event& kEvent, unsigned int uiModifiers)
{
    switch (kEvent.type)
    {
    case SDL_QUIT:
        CGUI::Quit();
        return nullptr;
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(kEvent);
    case SDL_KEYDOWN:
    {
        bool bPrintable = false;
        const GUIKeyIdentifier_t eKey = GetKeyID(kEvent.key.keysym, uiModifiers, bPrintable);
        if (bPrintable)
        {
            // The character itself follows as a text-input event.
            m_pkPendingEvent.reset(new (std::nothrow)
                                       CGUIKeyboardEvent(CGUIEvent::CHAR, uiModifiers, 0, GUIKEY_NONE));
        }
        // Goes out first; for a printable key the CHAR event stored above follows at the next
        // poll, with character 0.
        return new (std::nothrow) CGUIKeyboardEvent(CGUIEvent::KEYDOWN, uiModifiers, 0, eKey);
    }
    case SDL_KEYUP:
    {
        bool bPrintable = false;
        // GetKeyID needs the flag as an argument, but a release queues no CHAR, so its value is
        // ignored.
        return new (std::nothrow) CGUIKeyboardEvent(CGUIEvent::KEYUP, uiModifiers, 0,
                                                    GetKeyID(kEvent.key.keysym, uiModifiers, bPrintable));
    }
    case SDL_TEXTINPUT:
    {
        Zt_String kText;
        kText.FromUTF8(reinterpret_cast<const unsigned char*>(kEvent.text.text));
        const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
        // A null buffer gives character 0. An "é" comes as two UTF-8 bytes and becomes the single
        // unit 233.
        const unsigned int uiCharacter = pusUnits != nullptr ? pusUnits[0] : 0;
        return new (std::nothrow) CGUIKeyboardEvent(CGUIEvent::CHAR, uiModifiers, uiCharacter, GUIKEY_NONE);
    }
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events. They are dropped here and in the button and
        // wheel cases, because TranslateTouch already handles the finger and the touch would count
        // twice.
        if (kEvent.motion.which == SDL_TOUCH_MOUSEID)
        {
            return nullptr;
        }
        {
            // Kept in window coordinates, not page coordinates, since the wheel case maps them
            // with the window size of its own moment.
            m_iLastMouseX = kEvent.motion.x;
            m_iLastMouseY = kEvent.motion.y;
            m_bMouseMoved = true;
            int iX = 0;
            int iY = 0;
            WindowToPage(kEvent.motion.x, kEvent.motion.y, iX, iY);
            return new (std::nothrow) CGUIMouseEvent(CGUIEvent::MOUSEMOVE, uiModifiers, iX, iY,
                                                     kEvent.motion.state == SDL_BUTTON_LMASK,
                                                     kEvent.motion.state == SDL_BUTTON_RMASK);
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (kEvent.button.which == SDL_TOUCH_MOUSEID)
        {
            return nullptr;
        }
        const bool bDown = kEvent.type == SDL_MOUSEBUTTONDOWN;
        int iX = 0;
        int iY = 0;
        WindowToPage(kEvent.button.x, kEvent.button.y, iX, iY);
        // The flags name the button that changed, for a release as well as for a press. Buttons
        // other than left and right yield no event.
        if (kEvent.button.button == SDL_BUTTON_LEFT)
        {
            return new (std::nothrow) CGUIMouseEvent(bDown ? CGUIEvent::LBUTTONDOWN : CGUIEvent::LBUTTONUP,
                                                     uiModifiers, iX, iY, true, false);
        }
        if (kEvent.button.button == SDL_BUTTON_RIGHT)
        {
            return new (std::nothrow) CGUIMouseEvent(bDown ? CGUIEvent::RBUTTONDOWN : CGUIEvent::RBUTTONUP,
                                                     uiModifiers, iX, iY, false, true);
        }
        return nullptr;
    }
    case SDL_MOUSEWHEEL:
    {
        if (kEvent.wheel.which == SDL_TOUCH_MOUSEID)
        {
            return nullptr;
        }
        // Mapped now: the window may have changed its size since the pointer came to rest.
        int iX = m_iLastMouseX;
        int iY = m_iLastMouseY;
        // Before the first motion the position is -1, -1, which is no point of the window and is
        // passed on unmapped.
        if (m_bMouseMoved)
        {
            WindowToPage(m_iLastMouseX, m_iLastMouseY, iX, iY);
        }
        return new (std::nothrow) CGUIMouseEvent(CGUIEvent::MOUSEWHEEL, uiModifiers, iX, iY, false, false,
                                                 static_cast<float>(kEvent.wheel.y));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return TranslateTouch(kEvent, uiModifiers);
    default:
        return nullptr;
    }
}

// Works by its effects alone: the window is shown again or the redraw is set up, and the result is
// null in every case.
CGUIEvent* CGUIInputSDL2::TranslateWindowEvent(const SDL_Event& kEvent)
{
    switch (kEvent.window.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    {
        // The frame is whole in memory: the window is given it again, not the tree drawn again.
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        CGfxEnvSDL2* pkEnv = rkRegistry.HasGfxWrap()
                                 ? dynamic_cast<CGfxEnvSDL2*>(rkRegistry.GetGfxWrap().GetGfxEnv())
                                 : nullptr;
        if (pkEnv != nullptr)
        {
            pkEnv->PresentAgain(kEvent.window.timestamp);
        }
        else
        {
            // Without an SDL environment there is no finished frame to show again, so the page has
            // to be drawn anew.
            CGUI::GetInstance().InvalidateArea();
        }
        break;
    }
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        // The root keeps the page's size: the window shows the page stretched over it, and the
        // pointer is taken to where it is drawn.
        CGUI::GetInstance().InvalidateArea();
        // For these two events SDL puts the new width in data1 and the new height in data2.
        CGUIComponentManager::GetInstance().GetGfxWrap().SetScreenSize(
            static_cast<unsigned int>(kEvent.window.data1), static_cast<unsigned int>(kEvent.window.data2));
        // No event comes to end the loop's wait: the redraw would wait for it.
        StopIdle();
        break;
    }
    default:
        break;
    }
    return nullptr;
}

CGUIEvent* CGUIInputSDL2::TranslateTouch(const SDL_Event& kEvent, unsigned int uiModifiers)
{
    const CGUI& rkRoot = CGUI::GetInstance();
    const int64_t iFinger = kEvent.tfinger.fingerId;
    // SDL gives a finger's place as a fraction of the window, so scaling by the root's size leads
    // straight to the page without WindowToPage: 0.5 on a page 800 wide is 400.
    const int iX = static_cast<int>(kEvent.tfinger.x * rkRoot.GetWidth());
    const int iY = static_cast<int>(kEvent.tfinger.y * rkRoot.GetHeight());

    CGUIGestureDetector::PointerState_t kPointer;
    kPointer.m_bActive = false;
    // The detector gets the low 32 bits of the finger's number; the table and the test for the
    // primary finger use all 64.
    kPointer.m_iPointerID = static_cast<int>(static_cast<uint32_t>(iFinger));
    kPointer.m_iX = iX;
    kPointer.m_iY = iY;

    if (kEvent.type == SDL_FINGERDOWN)
    {
        MTEvent_t* pkFree = FindEntry(-1);
        // With a full table the finger goes untracked: it still sends mouse events, but its
        // motions do not reach the gesture detector.
        if (pkFree != nullptr)
        {
            pkFree->m_iFingerID = iFinger;
            pkFree->m_iX = iX;
            pkFree->m_iY = iY;
        }
        CGUIGestureDetector::GestureEventType_t eKind = CGUIGestureDetector::GESTURE_FIRST_DOWN;
        // The first finger to touch becomes the primary one and stays so until it lifts. Later
        // fingers only raise the count and are reported as GESTURE_POINTER_DOWN.
        if (m_uiFingersDown == 0)
        {
            m_iPrimaryFinger = iFinger;
            m_uiFingersDown = 1;
        }
        else
        {
            ++m_uiFingersDown;
            if (iFinger != m_iPrimaryFinger)
            {
                eKind = CGUIGestureDetector::GESTURE_POINTER_DOWN;
            }
        }
        kPointer.m_bPrimary = iFinger == m_iPrimaryFinger;
        // A recognised gesture takes the place of the mouse event; lifting and moving work the
        // same way. Otherwise the touch acts as the left button.
        CGUIEvent* pkGesture = CGUIGestureDetector::ProcessEvent(eKind, kPointer);
        if (pkGesture != nullptr)
        {
            return pkGesture;
        }
        return new (std::nothrow) CGUIMouseEvent(CGUIEvent::LBUTTONDOWN, uiModifiers, iX, iY, true, false);
    }

    if (kEvent.type == SDL_FINGERUP)
    {
        MTEvent_t* pkEntry = FindEntry(iFinger);
        if (pkEntry != nullptr)
        {
            FreeEntry(*pkEntry);
        }
        // Worked out before the primary finger is forgotten below, as both the detector's call and
        // that reset need it.
        const bool bPrimary = iFinger == m_iPrimaryFinger;
        kPointer.m_bPrimary = bPrimary;
        CGUIEvent* pkResult = CGUIGestureDetector::ProcessEvent(
            bPrimary ? CGUIGestureDetector::GESTURE_LAST_UP : CGUIGestureDetector::GESTURE_POINTER_UP,
            kPointer);
        if (pkResult == nullptr)
        {
            pkResult =
                new (std::nothrow) CGUIMouseEvent(CGUIEvent::LBUTTONUP, uiModifiers, iX, iY, true, false);
        }
        if (bPrimary)
        {
            // A new primary finger is chosen only by a touch that finds the count at zero, not by
            // fingers still down.
            m_iPrimaryFinger = -1;
        }
        // A lift whose touch was never seen must not wrap the count.
        if (m_uiFingersDown > 0)
        {
            --m_uiFingersDown;
        }
        return pkResult;
    }

    MTEvent_t* pkEntry = FindEntry(iFinger);
    if (pkEntry != nullptr)
    {
        const int iDX = iX - pkEntry->m_iX;
        const int iDY = iY - pkEntry->m_iY;
        // Squares are compared, which saves the root: a move by (3,1) gives 10 and is not enough,
        // (3,2) gives 13 and counts. The stored point changes only when a move counts, so slow
        // motion adds up: two steps of 2 pixels give 4, then 16.
        if (iDX * iDX + iDY * iDY > ciTouchMoveThreshold)
        {
            pkEntry->m_iX = iX;
            pkEntry->m_iY = iY;
            kPointer.m_bPrimary = iFinger == m_iPrimaryFinger;
            CGUIEvent* pkGesture =
                CGUIGestureDetector::ProcessEvent(CGUIGestureDetector::GESTURE_MOVE, kPointer);
            if (pkGesture != nullptr)
            {
                return pkGesture;
            }
        }
    }
    // Sent with the left button held, so that a moving finger acts as a drag.
    return new (std::nothrow) CGUIMouseEvent(CGUIEvent::MOUSEMOVE, uiModifiers, iX, iY, true, false);
}

// Finds the identifier by ranges first and by table last. rbPrintable starts true and only a match
// in cakSpecialKeys clears it, so callers must read it after the call.
GUIKeyIdentifier_t CGUIInputSDL2::GetKeyID(const SDL_Keysym& kKeysym, unsigned int uiModifiers,
                                           bool& rbPrintable)
{
    rbPrintable = true;
    const SDL_Keycode iKey = kKeysym.sym;
    if (iKey >= SDLK_a && iKey <= SDLK_z)
    {
        // The comparison is exact: with Shift held as well, Ctrl+C is no copy but the plain
        // letter. Other letters with Ctrl also fall through to the letter's identifier.
        if (uiModifiers == CGUIEvent::MODIFIER_CONTROL)
        {
            switch (iKey)
            {
            case SDLK_a:
                return GUIKEY_SELECTALL;
            case SDLK_c:
                return GUIKEY_COPY;
            case SDLK_v:
                return GUIKEY_PASTE;
            case SDLK_x:
                return GUIKEY_CUT;
            default:
                break;
            }
        }
        // SDL's letter codes are their ASCII values, so "a" (97) gives 20 and "z" (122) gives 45.
        // The enumeration must keep its letters in this order and at these values.
        return static_cast<GUIKeyIdentifier_t>(iKey - 77);
    }
    if (iKey >= SDLK_0 && iKey <= SDLK_9)
    {
        // Continues right after the letters: "0" (48) gives 46 and "9" (57) gives 55.
        return static_cast<GUIKeyIdentifier_t>(iKey - 2);
    }
    if (iKey >= SDLK_F1 && iKey <= SDLK_F10)
    {
        // SDL numbers these keys in sequence, so F3 lies 2 above GUIKEY_F1. F11 and above are
        // outside the range and end as GUIKEY_NONE.
        return static_cast<GUIKeyIdentifier_t>(GUIKEY_F1 + (iKey - SDLK_F1));
    }
    // Space (32) gives 56, the value after "9", and "/" (47) gives 71. The percent sign (37) is
    // left out of both ranges, so it yields GUIKEY_NONE and 61 is not produced.
    if ((iKey >= SDLK_SPACE && iKey <= SDLK_DOLLAR) || (iKey >= SDLK_AMPERSAND && iKey <= SDLK_SLASH))
    {
        return static_cast<GUIKeyIdentifier_t>(iKey + 24);
    }
    for (const KeyName_t& rkKey : cakSpecialKeys)
    {
        if (rkKey.m_iKeycode == iKey)
        {
            rbPrintable = false;
            return rkKey.m_eKey;
        }
    }
    // Reached by keys that no range and no table row knows; rbPrintable is still true for them.
    return GUIKEY_NONE;
}

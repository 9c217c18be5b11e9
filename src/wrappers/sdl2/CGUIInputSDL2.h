#pragma once

#include <cstdint>

#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include <memory>
#include <thread>

struct SDL_Keysym;
union SDL_Event;

// One tracked touch point; a free entry holds -1 everywhere.
struct MTEvent_t
{
    int64_t m_iFingerID;
    int m_iX;
    int m_iY;
};

static const unsigned int cuiNOFMTEvents = 5;
// The touch points followed for gestures, shared by every SDL2 input media.
extern MTEvent_t MTEvents[cuiNOFMTEvents];

// The input media over SDL2's event queue: every poll turns at most one SDL event
// into keyboard, mouse or gesture events. Window events act on the root directly,
// and closing the window ends the main loop.
class CGUIInputSDL2 : public CGUIInputMedia
{
public:
    // Does nothing when the registry already holds an input media.
    static void CreateInstance();

    CGUIInputSDL2();
    ~CGUIInputSDL2() override;

    void PollEvent() override;

    // The printable flag is cleared only for the editing and navigation keys.
    static GUIKeyIdentifier_t GetKeyID(const SDL_Keysym& kKeysym, unsigned int uiModifiers,
                                       bool& rbPrintable);

    // The last mouse motion in the window's coordinates, (-1, -1) before any. Wheel events are placed
    // at the page's point under it, at (-1, -1) before any motion.
    int GetLastMouseX() const { return m_iLastMouseX; }
    int GetLastMouseY() const { return m_iLastMouseY; }
    // -1 while no finger is down.
    int64_t GetPrimaryFinger() const { return m_iPrimaryFinger; }
    unsigned int GetFingersDown() const { return m_uiFingersDown; }

protected:
    // Waits on SDL's queue, so that input, or the user event of WakeUp, ends the step at once.
    void WaitForInput(unsigned int uiMilliseconds) override;
    // Pushes a user event into SDL's queue, which the next poll takes without making an event.
    void WakeUp() override;
    // SDL's queue wakes the wait on input and on WakeUp, and a quit through the quit wake, while the
    // queue runs.
    bool WaitsUntilInput() const override;

private:
    // The framework event made from an SDL event, or null.
    CGUIEvent* Translate(const SDL_Event& kEvent, unsigned int uiModifiers);
    CGUIEvent* TranslateWindowEvent(const SDL_Event& kEvent);
    CGUIEvent* TranslateTouch(const SDL_Event& kEvent, unsigned int uiModifiers);

    // A character event made with a key press, handed out by the next poll; owned.
    std::unique_ptr<CGUIEvent> m_pkPendingEvent;
    int m_iLastMouseX;
    int m_iLastMouseY;
    bool m_bMouseMoved = false;
    int64_t m_iPrimaryFinger;
    unsigned int m_uiFingersDown;
    // Set by a wait on SDL's queue, which read the display; the next poll takes from the queue alone.
    bool m_bQueueRead;
    // Turns a quit, which may come in a signal handler, into a wake of SDL's queue: the handler writes
    // to a pipe that this thread waits on, as SDL's calls are not safe there. The other pipe stops it.
    std::thread m_kQuitWaker;
    int m_aiStopPipe[2] = {-1, -1};
};

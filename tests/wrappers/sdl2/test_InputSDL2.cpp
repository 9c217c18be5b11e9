/*
 * Feeds hand-built SDL events to the SDL2 input class and checks which toolkit events come out.
 * Small helpers build the SDL events, the fixture pushes them onto SDL's own queue and polls the
 * input object, and each retrieved event is turned into a short string that the tests compare in
 * order. Side effects are checked beside the strings: last mouse position, finger table,
 * invalidated rectangles, last presented area. SDL's queue and modifier state outlive a single
 * test, so the fixture clears them after the window exists, and the finger tests lift each finger
 * they press. The last test works without the fixture and covers registration.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIRect.h"
#include "core/CGUITimer.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"

namespace
{
// Powers of two, so that normalised touch positions convert to whole pixels exactly.
const unsigned int cuiWidth = 256;
// Finger divides by these sizes, so a pixel such as (64, 32) becomes exactly (0.25, 0.25) and
// comes back as the same pixel, with no tolerance needed in the expected strings.
const unsigned int cuiHeight = 128;

// Gives the text form that the expectations are written in, for example "KeyDown(20, 0) +2" for a
// key identifier, a character and a modifier mask, or "Wheel(7, 8, -1)" for a position and an
// amount. Optional parts appear only when set, so an expected string also proves that a button
// flag, wheel amount or modifier is absent.
std::string Describe(const CGUIEvent& rkEvent)
{
    std::string kText;
    if (const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(&rkEvent))
    {
        // Indexed directly by the keyboard event's type, so the order here has to match the values
        // 0, 1 and 2 of that enumeration; a new keyboard type needs a new name here.
        static const char* const apcNames[] = {"KeyDown", "KeyUp", "Char"};
        kText = std::string(apcNames[pkKey->GetType()]) + "(" + std::to_string(pkKey->GetKeyIdentifier()) +
                ", " + std::to_string(pkKey->GetCharacter()) + ")";
    }
    else if (const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(&rkEvent))
    {
        const char* pcName = "?";
        switch (pkMouse->GetType())
        {
        case CGUIEvent::MOUSEMOVE:
            pcName = "Move";
            break;
        case CGUIEvent::MOUSEWHEEL:
            pcName = "Wheel";
            break;
        case CGUIEvent::LBUTTONDOWN:
            pcName = "LDown";
            break;
        case CGUIEvent::LBUTTONUP:
            pcName = "LUp";
            break;
        case CGUIEvent::RBUTTONDOWN:
            pcName = "RDown";
            break;
        case CGUIEvent::RBUTTONUP:
            pcName = "RUp";
            break;
        // A mouse type without a name keeps "?", which makes the comparison fail visibly instead
        // of passing as something else.
        default:
            break;
        }
        kText = std::string(pcName) + "(" + std::to_string(pkMouse->GetX()) + ", " +
                std::to_string(pkMouse->GetY());
        if (pkMouse->GetLeftButton())
        {
            kText += ", L";
        }
        if (pkMouse->GetRightButton())
        {
            kText += ", R";
        }
        // A wheel event with amount 0 is therefore written without a third value, as in "Wheel(7,
        // 8)".
        if (pkMouse->GetWheelDelta() != 0.0f)
        {
            kText += ", " + RecordingGfxWrap::Number(pkMouse->GetWheelDelta());
        }
        kText += ")";
    }
    else
    {
        kText = "Event(" + std::to_string(rkEvent.GetType()) + ")";
    }
    // The modifier mask is appended last and applies to mouse events as well as keys, as in
    // "Move(1, 2) +4".
    if (rkEvent.GetModifiers() != 0)
    {
        kText += " +" + std::to_string(rkEvent.GetModifiers());
    }
    return kText;
}

// uiState is SDL's mask of the buttons held during the motion, not a button number, so callers
// pass SDL_BUTTON_LMASK and its kin. uiWhich names the device; SDL_TOUCH_MOUSEID marks a motion
// that SDL synthesised from a touch.
SDL_Event Motion(int iX, int iY, Uint32 uiState = 0, Uint32 uiWhich = 0)
{
    SDL_Event kEvent;
    // SDL_Event is a union, so it is zeroed as a whole before the few fields under test are set;
    // the rest would otherwise be indeterminate. The other builders do the same.
    SDL_zero(kEvent);
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.which = uiWhich;
    kEvent.motion.state = uiState;
    kEvent.motion.x = iX;
    kEvent.motion.y = iY;
    return kEvent;
}

SDL_Event Button(Uint32 uiType, Uint8 ucButton, int iX, int iY, Uint32 uiWhich = 0)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = uiType;
    kEvent.button.which = uiWhich;
    kEvent.button.button = ucButton;
    kEvent.button.x = iX;
    kEvent.button.y = iY;
    return kEvent;
}

// A positive iY means a turn away from the user in SDL's terms. The pointer position is not set,
// so where the resulting event is placed has to come from elsewhere.
SDL_Event Wheel(int iX, int iY, Uint32 uiWhich = 0)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_MOUSEWHEEL;
    kEvent.wheel.which = uiWhich;
    kEvent.wheel.x = iX;
    kEvent.wheel.y = iY;
    return kEvent;
}

// Only the key itself is described. The keysym's own modifier field stays 0, and tests set
// modifiers through SDL_SetModState instead.
SDL_Event Key(Uint32 uiType, SDL_Keycode iKey)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = uiType;
    kEvent.key.state = uiType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    kEvent.key.keysym.sym = iKey;
    kEvent.key.keysym.scancode = SDL_GetScancodeFromKey(iKey);
    return kEvent;
}

SDL_Event Text(const char* pcUTF8)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_TEXTINPUT;
    // The text lives in a fixed array inside the event; SDL_strlcpy cuts longer input to fit and
    // keeps it terminated.
    SDL_strlcpy(kEvent.text.text, pcUTF8, sizeof(kEvent.text.text));
    return kEvent;
}

// For the size events, iData1 and iData2 are the new width and height. Other window events carry
// no size, and tests pass 999 there to show that it is ignored.
SDL_Event Window(Uint8 ucEvent, int iData1 = 0, int iData2 = 0)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_WINDOWEVENT;
    kEvent.window.event = ucEvent;
    kEvent.window.data1 = iData1;
    kEvent.window.data2 = iData2;
    return kEvent;
}

// A touch at whole pixels of the root.
SDL_Event Finger(Uint32 uiType, SDL_FingerID iFinger, int iX, int iY)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = uiType;
    kEvent.tfinger.touchId = 1;
    kEvent.tfinger.fingerId = iFinger;
    kEvent.tfinger.x = static_cast<float>(iX) / static_cast<float>(cuiWidth);
    kEvent.tfinger.y = static_cast<float>(iY) / static_cast<float>(cuiHeight);
    return kEvent;
}

// Counts waiting events of the given type range without removing them. SDL_PeepEvents does not
// gather input itself, hence the pump first; with a null buffer it only counts.
int QueuedSDLEvents(Uint32 uiFirst = SDL_FIRSTEVENT, Uint32 uiLast = SDL_LASTEVENT)
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, uiFirst, uiLast);
}

// A window with the root over it, a graphics wrapper on the window's environment and
// the input media, with SDL's queue empty and no modifier down.
class InputSDL2Test : public ::testing::Test
{
protected:
    // The order matters: the wrapper needs the environment, and the root is built once both are in
    // place. A failed ASSERT leaves this method early with the later pointers still null, which
    // TearDown has to cope with.
    void SetUp() override
    {
        m_pkEnv = new CGfxEnvSDL2(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, cuiWidth, cuiHeight, 0, true);
        ASSERT_TRUE(m_pkEnv->IsCreated());
        m_pkWrap = new RecordingGfxWrap();
        m_pkWrap->m_uiWidth = cuiWidth;
        m_pkWrap->m_uiHeight = cuiHeight;
        m_pkWrap->SetGfxEnv(m_pkEnv);
        m_pkRoot =
            new CGUI(0, 0, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight), ObjectHandle_t(0));
        m_pkRoot->UpdateInvalidation();
        m_pkInput = new CGUIInputSDL2();
        // Creating the window makes SDL queue events of its own. They are pumped in first and then
        // flushed, otherwise they would be mixed with the events a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetModState(KMOD_NONE);
        // Setting up the root invalidates areas too, so the record is emptied last and a test sees
        // only what its own events invalidate.
        m_pkWrap->ResetInvalidation();
    }
    // Takes things down in reverse order of SetUp, so the input and the root go while the wrapper
    // and window still exist. This also runs when SetUp stopped early: deleting a null pointer
    // does nothing, and the wrapper, which is called through its pointer, is checked first.
    void TearDown() override
    {
        delete m_pkInput;
        delete m_pkRoot;
        if (m_pkWrap != nullptr)
        {
            m_pkWrap->DeInit();
            CGfxWrap::DeleteInstance();
        }
        delete m_pkEnv;
    }

    void Push(const std::vector<SDL_Event>& rkEvents)
    {
        // Each event is copied because SDL_PushEvent takes a pointer to non-const data and stamps
        // the event with the current tick count. It returns 1 when queued, 0 when filtered out and
        // a negative value on error, so comparing with 1 catches both failures.
        for (SDL_Event kEvent : rkEvents)
        {
            ASSERT_EQ(1, SDL_PushEvent(&kEvent)) << SDL_GetError();
        }
    }

    // What one poll queued; "" when nothing.
    std::string PollOnce()
    {
        // One poll may yield at most one toolkit event. The retrieved event belongs to the caller
        // and is deleted here after being described; the second retrieval has to find nothing.
        m_pkInput->PollEvent();
        CGUIEvent* pkEvent = m_pkInput->RetrieveEvent();
        std::string kText = pkEvent != nullptr ? Describe(*pkEvent) : "";
        delete pkEvent;
        EXPECT_EQ(nullptr, m_pkInput->RetrieveEvent()) << "one poll queued more than one event";
        return kText;
    }

    // Polls until SDL's queue and the pending character are used up; what came out.
    std::vector<std::string> PollAll()
    {
        std::vector<std::string> kEvents;
        // An empty poll does not end the loop, because a poll can use up an SDL event without
        // making a toolkit event, as window events and the middle button do. The fixed 64 rounds
        // have to cover all pushed events plus their pending characters, so a test with a much
        // longer list needs a higher number.
        for (int i = 0; i < 64; ++i)
        {
            const std::string kText = PollOnce();
            if (!kText.empty())
            {
                kEvents.push_back(kText);
            }
        }
        return kEvents;
    }

    // The usual way to run a case: push everything first, then poll. Since all the events are
    // queued before the first poll, neighbouring motions in one call can be merged.
    std::vector<std::string> Handle(const std::vector<SDL_Event>& rkEvents)
    {
        Push(rkEvents);
        return PollAll();
    }

    unsigned int InvalidatedRects() const { return m_pkWrap->GetInvalidatedRects().GetQuantity(); }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    RecordingGfxWrap* m_pkWrap = nullptr;
    CGUI* m_pkRoot = nullptr;
    CGUIInputSDL2* m_pkInput = nullptr;
};

// Lets an expectation be written as Events_t({...}), and Events_t() stand for no event at all.
typedef std::vector<std::string> Events_t;
} // namespace

TEST_F(InputSDL2Test, MotionBurstAndClickGiveOneMoveThenTheButton)
{
    Push({Motion(1, 1), Motion(2, 3), Motion(5, 8), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 8),
          Motion(6, 9)});
    // The three motions before the press collapse into the newest, (5, 8). Merging stops at the
    // press, so the motion to (6, 9) stays a separate event and the button keeps its place between
    // the two moves.
    EXPECT_EQ("Move(5, 8)", PollOnce());
    EXPECT_EQ("LDown(5, 8, L)", PollOnce());
    EXPECT_EQ("Move(6, 9)", PollOnce());
    EXPECT_EQ(6, m_pkInput->GetLastMouseX());
    EXPECT_EQ(9, m_pkInput->GetLastMouseY());
}

// The loop may poll long after the input came: each event carries, on the timer's
// clock, when SDL received it, and a burst of motions the newest one's time.
TEST_F(InputSDL2Test, EventsCarryWhenSDLReceivedThemNotWhenTheyWerePolled)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Taken before the push as a lower bound for the first stamp, just as uiPress below is the
    // lower bound for the second.
    const unsigned int uiBefore = rkTimer.GetTime();
    Push({Motion(1, 1), Motion(2, 3)});
    const Uint32 uiPushed = SDL_GetTicks();
    // The press comes at least 60 ms after the motions, the poll at least 60 ms after it.
    while (SDL_GetTicks() - uiPushed < 60)
    {
        SDL_Delay(1);
    }
    const unsigned int uiPress = rkTimer.GetTime();
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 3)});
    const Uint32 uiPressed = SDL_GetTicks();
    while (SDL_GetTicks() - uiPressed < 60)
    {
        SDL_Delay(1);
    }
    // Two polls are enough: the merged motions come first and the press second. The events are
    // held in a unique_ptr because a failing ASSERT returns from the test at once and would
    // otherwise leak them.
    std::vector<unsigned int> kTimes;
    for (int i = 0; i < 2; ++i)
    {
        m_pkInput->PollEvent();
        std::unique_ptr<CGUIEvent> pkEvent(m_pkInput->RetrieveEvent());
        ASSERT_NE(nullptr, pkEvent);
        ASSERT_TRUE(pkEvent->HasTime());
        kTimes.push_back(pkEvent->GetTime());
    }
    const unsigned int uiPolled = rkTimer.GetTime();
    // SDL's clock counts whole ms: a stamp may round a little either way.
    EXPECT_GE(kTimes[0] + 2, uiBefore);
    // The 60 ms pause less 2 ms for rounding gives 58. If events were stamped when polled, both
    // times would lie close together and this would fail.
    EXPECT_LE(kTimes[0] + 58, kTimes[1]);
    EXPECT_GE(kTimes[1] + 2, uiPress);
    EXPECT_LE(kTimes[1] + 58, uiPolled);
}

TEST_F(InputSDL2Test, MouseEventsByButtonAndDevice)
{
    struct Case_t
    {
        const char* m_pcName;
        SDL_Event m_kEvent;
        Events_t m_kExpected;
    };
    // A motion carries a button flag only when exactly one of left and right is held; with both,
    // neither is reported. A release still names its button, so a left release reads "LUp(7, 8,
    // L)". The middle button makes no event at all.
    const Case_t akCases[] = {
        {"move with left", Motion(5, 6, SDL_BUTTON_LMASK), {"Move(5, 6, L)"}},
        {"move with right", Motion(5, 6, SDL_BUTTON_RMASK), {"Move(5, 6, R)"}},
        {"move with both", Motion(5, 6, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), {"Move(5, 6)"}},
        {"move with middle", Motion(5, 6, SDL_BUTTON_MMASK), {"Move(5, 6)"}},
        {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8), {"LDown(7, 8, L)"}},
        {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8), {"LUp(7, 8, L)"}},
        {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8), {"RDown(7, 8, R)"}},
        {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 8), {"RUp(7, 8, R)"}},
        {"middle down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8), {}},
        {"middle up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 7, 8), {}},
        // Touch devices arrive as fingers instead.
        {"touch move", Motion(5, 6, 0, SDL_TOUCH_MOUSEID), {}},
        {"touch down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8, SDL_TOUCH_MOUSEID), {}},
        {"touch up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8, SDL_TOUCH_MOUSEID), {}},
        {"touch wheel", Wheel(0, 1, SDL_TOUCH_MOUSEID), {}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        EXPECT_EQ(rkCase.m_kExpected, Handle({rkCase.m_kEvent}));
    }
    // Only the mouse's own motions moved the wheel position.
    EXPECT_EQ(5, m_pkInput->GetLastMouseX());
    // The presses and releases at (7, 8) came after the last real motion, yet the stored position
    // is still (5, 6).
    EXPECT_EQ(6, m_pkInput->GetLastMouseY());
}

TEST_F(InputSDL2Test, WheelIsPlacedAtTheLastMotion)
{
    // Before the mouse has moved at all the position is (-1, -1), and the wheel event is still
    // delivered.
    EXPECT_EQ(Events_t({"Wheel(-1, -1, 3)"}), Handle({Wheel(0, 3)}));
    // Buttons do not move it, and the horizontal amount is not used.
    EXPECT_EQ(Events_t({"Move(7, 8)", "LDown(20, 30, L)", "Wheel(7, 8, -1)", "Wheel(7, 8)"}),
              Handle({Motion(7, 8), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30), Wheel(4, -1),
                      Wheel(4, 0)}));
    // A flipped wheel (natural scrolling chosen in the system) comes with its amount turned
    // already: it is kept, so the user's choice holds.
    SDL_Event kFlipped = Wheel(0, 2);
    // The builder leaves the direction at 0, which is SDL_MOUSEWHEEL_NORMAL, so it is set by hand
    // here. The amount 2 has to come out as 2, not -2.
    kFlipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Events_t({"Wheel(7, 8, 2)"}), Handle({kFlipped}));
}

TEST_F(InputSDL2Test, KeyPressIsFollowedByACharacterEventAndThenTheTypedText)
{
    // A printable key press yields two toolkit events from one SDL event: the key itself and then
    // a character event with character 0. The typed text arrives separately as SDL_TEXTINPUT and
    // gives a third event.
    Push({Key(SDL_KEYDOWN, SDLK_a), Text("a")});
    EXPECT_EQ("KeyDown(20, 0)", PollOnce());
    // The pending character goes out without a look at SDL's queue.
    EXPECT_EQ("Char(0, 0)", PollOnce());
    // The text event is still in the queue after the second poll, which shows that the poll served
    // the pending character and did not touch the queue.
    EXPECT_EQ(1, QueuedSDLEvents(SDL_TEXTINPUT, SDL_TEXTINPUT));
    EXPECT_EQ("Char(0, 97)", PollOnce());

    // The built events carry no modifier, so the +1 on each result can only come from SDL's global
    // state. The release gives a single event, with no character after it.
    SDL_SetModState(KMOD_LSHIFT);
    EXPECT_EQ(Events_t({"KeyDown(20, 0) +1", "Char(0, 0) +1", "Char(0, 65) +1", "KeyUp(20, 0) +1"}),
              Handle({Key(SDL_KEYDOWN, SDLK_a), Text("A"), Key(SDL_KEYUP, SDLK_a)}));
}

TEST_F(InputSDL2Test, ModifiersComeFromSDLsCurrentState)
{
    struct Case_t
    {
        const char* m_pcName;
        SDL_Keymod eMods;
        SDL_Event m_kEvent;
        Events_t m_kExpected;
    };
    // The mask adds 1 for shift, 2 for control, 4 for alt and 8 for the system key, left or right
    // alike, so control with alt gives 6. A, C, V and X get the identifiers 15 to 18 only when
    // control is held without shift or alt: control with C gives 16, but control with shift and C
    // gives 22, the plain letter. Return and Escape have no character event after them, while F11,
    // with identifier 0, does.
    const Case_t akCases[] = {
        {"control C", KMOD_LCTRL, Key(SDL_KEYDOWN, SDLK_c), {"KeyDown(16, 0) +2", "Char(0, 0) +2"}},
        {"right control A", KMOD_RCTRL, Key(SDL_KEYDOWN, SDLK_a), {"KeyDown(15, 0) +2", "Char(0, 0) +2"}},
        {"control V", KMOD_LCTRL, Key(SDL_KEYDOWN, SDLK_v), {"KeyDown(17, 0) +2", "Char(0, 0) +2"}},
        {"control X up", KMOD_LCTRL, Key(SDL_KEYUP, SDLK_x), {"KeyUp(18, 0) +2"}},
        {"control B", KMOD_LCTRL, Key(SDL_KEYDOWN, SDLK_b), {"KeyDown(21, 0) +2", "Char(0, 0) +2"}},
        {"control shift C",
         static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RSHIFT),
         Key(SDL_KEYDOWN, SDLK_c),
         {"KeyDown(22, 0) +3", "Char(0, 0) +3"}},
        {"control alt A",
         static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_LALT),
         Key(SDL_KEYDOWN, SDLK_a),
         {"KeyDown(20, 0) +6", "Char(0, 0) +6"}},
        {"system key", KMOD_RGUI, Key(SDL_KEYDOWN, SDLK_RETURN), {"KeyDown(1, 0) +8"}},
        {"right alt", KMOD_RALT, Motion(1, 2), {"Move(1, 2) +4"}},
        // Lock keys are no modifiers.
        {"caps lock", KMOD_CAPS, Key(SDL_KEYDOWN, SDLK_c), {"KeyDown(22, 0)", "Char(0, 0)"}},
        {"F11", KMOD_NONE, Key(SDL_KEYDOWN, SDLK_F11), {"KeyDown(0, 0)", "Char(0, 0)"}},
        {"escape", KMOD_NONE, Key(SDL_KEYDOWN, SDLK_ESCAPE), {"KeyDown(8, 0)"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Set again for each case, since the state is global and would otherwise carry over from
        // the case before.
        SDL_SetModState(rkCase.eMods);
        EXPECT_EQ(rkCase.m_kExpected, Handle({rkCase.m_kEvent}));
    }
}

TEST_F(InputSDL2Test, KeyTableGivesIdentifiersAndPrintability)
{
    struct Case_t
    {
        SDL_Keycode m_iKey;
        unsigned int m_uiModifiers;
        int m_iExpected;
        bool m_bPrintable;
    };
    // Letters run from 20 for a to 45 for z, digits from 46 for 0 to 55 for 9, and function keys
    // from 88 for F1 to 97 for F10. Keys outside the table, such as F11 or the keypad's 1, give 0
    // but still count as printable. The modifier 10 is control plus system key, and it turns X
    // back into the plain letter 43, that is 20 + 23. Control does not change Z, 9 or End.
    const Case_t akCases[] = {
        {SDLK_a, 0, 20, true},       {SDLK_z, 0, 45, true},          {SDLK_a, 1, 20, true},
        {SDLK_a, 2, 15, true},       {SDLK_c, 2, 16, true},          {SDLK_v, 2, 17, true},
        {SDLK_x, 2, 18, true},       {SDLK_z, 2, 45, true},          {SDLK_x, 10, 43, true},
        {SDLK_0, 0, 46, true},       {SDLK_9, 2, 55, true},          {SDLK_F1, 0, 88, true},
        {SDLK_F10, 0, 97, true},     {SDLK_F11, 0, 0, true},         {SDLK_SPACE, 0, 56, true},
        {SDLK_EXCLAIM, 0, 57, true}, {SDLK_QUOTEDBL, 0, 58, true},   {SDLK_HASH, 0, 59, true},
        {SDLK_DOLLAR, 0, 60, true},  {SDLK_PERCENT, 0, 0, true},     {SDLK_AMPERSAND, 0, 62, true},
        {SDLK_QUOTE, 0, 63, true},   {SDLK_PLUS, 0, 67, true},       {SDLK_SLASH, 0, 71, true},
        {SDLK_COLON, 0, 0, true},    {SDLK_KP_1, 0, 0, true},        {SDLK_LSHIFT, 0, 0, true},
        {SDLK_RETURN, 0, 1, false},  {SDLK_DOWN, 0, 2, false},       {SDLK_UP, 0, 3, false},
        {SDLK_LEFT, 0, 4, false},    {SDLK_RIGHT, 0, 5, false},      {SDLK_PAGEDOWN, 0, 6, false},
        {SDLK_PAGEUP, 0, 7, false},  {SDLK_ESCAPE, 0, 8, false},     {SDLK_INSERT, 0, 9, false},
        {SDLK_DELETE, 0, 10, false}, {SDLK_BACKSPACE, 0, 11, false}, {SDLK_TAB, 0, 12, false},
        {SDLK_HOME, 0, 13, false},   {SDLK_END, 2, 14, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_iKey) + " with " + std::to_string(rkCase.m_uiModifiers));
        SDL_Keysym kKey;
        SDL_zero(kKey);
        kKey.sym = rkCase.m_iKey;
        // Starts as the opposite of the expected value, so the check below passes only if GetKeyID
        // really writes its output argument.
        bool bPrintable = !rkCase.m_bPrintable;
        EXPECT_EQ(rkCase.m_iExpected, CGUIInputSDL2::GetKeyID(kKey, rkCase.m_uiModifiers, bPrintable));
        EXPECT_EQ(rkCase.m_bPrintable, bPrintable);
    }
}

TEST_F(InputSDL2Test, TextInputKeepsTheFirstUTF16Unit)
{
    // The bytes E2 82 AC decode to U+20AC, which is 8364, and the letters after it are dropped. C3
    // BC decodes to U+00FC, which is 252. Empty text still makes a character event, with character
    // 0.
    EXPECT_EQ(Events_t({"Char(0, 8364)", "Char(0, 252)", "Char(0, 0)"}),
              Handle({Text("\xE2\x82\xAC"
                           "uro"),
                      Text("\xC3\xBC"), Text("")}));
}

// A window shown, exposed, minimised, maximised or restored is given the frame it showed, whole, and
// nothing is drawn again; a resize redraws the root, which keeps the page's size.
TEST_F(InputSDL2Test, WindowEventsRepaintOrResizeTheRootWithoutEvents)
{
    struct Case_t
    {
        const char* m_pcName;
        Uint8 m_ucEvent;
        bool m_bPresents;
    };
    const Case_t akCases[] = {
        {"shown", SDL_WINDOWEVENT_SHOWN, true},         {"exposed", SDL_WINDOWEVENT_EXPOSED, true},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, true}, {"maximised", SDL_WINDOWEVENT_MAXIMIZED, true},
        {"restored", SDL_WINDOWEVENT_RESTORED, true},   {"moved", SDL_WINDOWEVENT_MOVED, false},
        {"hidden", SDL_WINDOWEVENT_HIDDEN, false},      {"focus", SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    m_pkEnv->EndOfRefresh();
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // A small area is presented before each case: the corners (3, 4) and (5, 6) are recorded
        // as x, y, width and height, {3, 4, 2, 2}. Whether the event caused a full repaint can
        // then be read from the last presented area.
        m_pkEnv->RefreshScreen(CGUIRect(3.0f, 4.0f, 5.0f, 6.0f));
        m_pkEnv->EndOfRefresh();
        ASSERT_EQ((std::vector<int>{3, 4, 2, 2}), m_pkEnv->GetLastPresented());
        m_pkWrap->ResetInvalidation();
        EXPECT_EQ(Events_t(), Handle({Window(rkCase.m_ucEvent, 999, 999)}));
        // Nothing invalidated means that the repaint reuses the finished frame and does not ask
        // the root to draw. The 999 x 999 in the event must not reach the root or the window size
        // either.
        EXPECT_EQ(0u, InvalidatedRects());
        const std::vector<int> kWhole = {0, 0, static_cast<int>(cuiWidth), static_cast<int>(cuiHeight)};
        const std::vector<int> kBefore = {3, 4, 2, 2};
        EXPECT_EQ(rkCase.m_bPresents ? kWhole : kBefore, m_pkEnv->GetLastPresented());
        EXPECT_EQ(static_cast<float>(cuiWidth), m_pkRoot->GetWidth());
        EXPECT_EQ(static_cast<float>(cuiHeight), m_pkRoot->GetHeight());
        EXPECT_EQ(cuiWidth, m_pkEnv->GetWidth());
    }

    // One that came before a whole frame was presented, as while the program started, is shown.
    Push({Window(SDL_WINDOWEVENT_SHOWN, 999, 999), Window(SDL_WINDOWEVENT_EXPOSED, 999, 999)});
    // SDL's clock counts whole milliseconds. Waiting for the next tick makes the pushed events
    // strictly older than the full frame presented below; in the same millisecond the order could
    // not be told.
    const Uint32 uiPushed = SDL_GetTicks();
    while (SDL_GetTicks() == uiPushed)
    {
        SDL_Delay(1);
    }
    m_pkEnv->RefreshScreen(CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
    m_pkEnv->EndOfRefresh();
    // A small area follows the full frame so that a needless repaint would show: the last
    // presented area would then be the whole 256 x 128 instead of {3, 4, 2, 2}.
    m_pkEnv->RefreshScreen(CGUIRect(3.0f, 4.0f, 5.0f, 6.0f));
    m_pkEnv->EndOfRefresh();
    EXPECT_EQ(Events_t(), PollAll());
    EXPECT_EQ((std::vector<int>{3, 4, 2, 2}), m_pkEnv->GetLastPresented());

    for (Uint8 ucEvent : {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_SIZE_CHANGED})
    {
        // The two widths differ so that the second event is a real change as well, and so that the
        // environment's width shows which event was applied.
        const int iWidth = ucEvent == SDL_WINDOWEVENT_RESIZED ? 300 : 200;
        SCOPED_TRACE(iWidth);
        m_pkWrap->ResetInvalidation();
        EXPECT_EQ(Events_t(), Handle({Window(ucEvent, iWidth, 150)}));
        // The loop's wait ends for the redraw at the new size, as no event comes to end it.
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        const unsigned int uiStart = rkTimer.GetTime();
        // The wait is allowed 20 seconds but has to return in under 10, so a slow machine does not
        // fail the test while a wait that runs its full time does. Whatever it returns is owned
        // here and deleted; null is fine.
        delete m_pkInput->GetEvent(20000);
        EXPECT_GT(10000u, rkTimer.GetTime() - uiStart);
        EXPECT_EQ(static_cast<float>(cuiWidth), m_pkRoot->GetWidth());
        EXPECT_EQ(static_cast<float>(cuiHeight), m_pkRoot->GetHeight());
        EXPECT_LT(0u, InvalidatedRects());
        // The window follows through the graphics wrapper.
        EXPECT_EQ(static_cast<unsigned int>(iWidth), m_pkEnv->GetWidth());
        EXPECT_EQ(150u, m_pkEnv->GetHeight());
    }
}

// A window given another size, as a window manager gives it, shows the page stretched over it: every
// pointer event comes at the page's point drawn under the pointer, and the root keeps the page's size.
TEST_F(InputSDL2Test, AResizedWindowTakesThePointerToWherePageIsDrawn)
{
    // Changes the real window, then drains the queue so that the input has seen the new size
    // before a case pushes its pointer events. A failing ASSERT in here leaves only the lambda,
    // not the test.
    const auto Resize = [&](int iWidth, int iHeight)
    {
        // The window's own events are taken as the loop takes them.
        ASSERT_TRUE(ResizeWindow(*m_pkEnv, iWidth, iHeight));
        EXPECT_EQ(Events_t(), PollAll());
        EXPECT_EQ(static_cast<float>(cuiWidth), m_pkRoot->GetWidth());
        EXPECT_EQ(static_cast<float>(cuiHeight), m_pkRoot->GetHeight());
    };
    // Expected positions follow from scaling the centre of the window's pixel and rounding down.
    // At 384 x 64, window y 63 gives 63.5 * 128 / 64 = 127, and x -31 gives -30.5 * 256 / 384 =
    // -20.3, so -21; cutting towards zero would give -20. At 512 x 256, x 101 gives 101.5 / 2 =
    // 50.75, so 50. Fingers at a quarter of the window stay at (64, 32).
    struct Case_t
    {
        int m_iWidth;
        int m_iHeight;
        std::vector<SDL_Event> m_kEvents;
        Events_t m_kExpected;
    };
    // The page is 256 x 128. A finger's place is a share of the window's, so of the page's too.
    const Case_t akCases[] = {
        {512,
         256,
         {Motion(101, 51), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 51),
          Motion(303, 149, SDL_BUTTON_LMASK), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 303, 149),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 511, 255), Wheel(0, 2),
          Finger(SDL_FINGERDOWN, 1, 64, 32), Finger(SDL_FINGERUP, 1, 64, 32)},
         {"Move(50, 25)", "LDown(50, 25, L)", "Move(151, 74, L)", "LUp(151, 74, L)", "RDown(255, 127, R)",
          "Wheel(151, 74, 2)", "LDown(64, 32, L)", "LUp(64, 32, L)"}},
        // Stretched one way, squeezed the other; a drag beyond the window's edges goes as far
        // beyond the page's.
        {384,
         64,
         {Motion(383, 63), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 21),
          Motion(-31, 70, SDL_BUTTON_LMASK), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -31, 70),
          Wheel(0, -1)},
         {"Move(255, 127)", "LDown(8, 43, L)", "Move(-21, 141, L)", "LUp(-21, 141, L)",
          "Wheel(-21, 141, -1)"}},
        // Back at the page's size, each pixel is its own.
        {256, 128, {Motion(37, 91), Wheel(0, 1)}, {"Move(37, 91)", "Wheel(37, 91, 1)"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_iWidth) + " x " + std::to_string(rkCase.m_iHeight));
        Resize(rkCase.m_iWidth, rkCase.m_iHeight);
        // The cases run in this order on one window, and the last one leaves the pointer at window
        // position (37, 91), which the wheel check after the loop builds on.
        EXPECT_EQ(rkCase.m_kExpected, Handle(rkCase.m_kEvents));
    }

    // A wheel turned after the window changed under a resting pointer goes where the pointer is now.
    Resize(512, 256);
    // The pointer still rests at (37, 91) in the window, now 512 x 256, so the page point is 37.5
    // / 2 = 18.75 and 91.5 / 2 = 45.75, rounded down to (18, 45). The input therefore has to
    // remember the window position and convert it when the wheel turns, not keep the converted
    // point (37, 91).
    EXPECT_EQ(Events_t({"Wheel(18, 45, 1)"}), Handle({Wheel(0, 1)}));
}

TEST_F(InputSDL2Test, QuitEndsTheMainLoop)
{
    // The flag is static and shared by the whole process, so it is set first; otherwise a value
    // left by earlier code could make the check below pass without the quit event.
    CGUI::ms_bRunning = true;
    EXPECT_EQ(Events_t(), Handle({[]
                                  {
                                      SDL_Event kEvent;
                                      SDL_zero(kEvent);
                                      kEvent.type = SDL_QUIT;
                                      return kEvent;
                                  }()}));
    EXPECT_FALSE(CGUI::ms_bRunning);
}

TEST_F(InputSDL2Test, AStopEndsTheNextWaitAfterOnePollAndTheWakeEventMakesNoEvent)
{
    // Asked while no wait runs, it leaves SDL's queue alone: the next wait sees the request.
    m_pkInput->StopIdle();
    EXPECT_EQ(0, QueuedSDLEvents());
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const unsigned int uiStart = rkTimer.GetTime();
    CGUIEvent* pkEvent = m_pkInput->GetEvent(20000);
    // The request cuts the wait short and there was no input, so null comes back. The time check
    // shows that the 20 seconds were not waited out.
    EXPECT_EQ(nullptr, pkEvent);
    delete pkEvent;
    EXPECT_GT(10000u, rkTimer.GetTime() - uiStart);

    // The user event that wakes a running wait is taken without making an event.
    SDL_Event kWake;
    SDL_zero(kWake);
    kWake.type = SDL_USEREVENT;
    Push({kWake});
    EXPECT_EQ("", PollOnce());
    EXPECT_EQ(0, QueuedSDLEvents());
}

TEST_F(InputSDL2Test, OneFingerIsAMouseAndSmallMovesStayAwayFromTheDetector)
{
    // Wider than 32 bits on purpose: if the identifier were cut anywhere on its way, it would read
    // 7 and the comparisons would fail.
    const SDL_FingerID iFinger = 0x100000007LL;
    EXPECT_EQ(Events_t({"LDown(64, 32, L)"}), Handle({Finger(SDL_FINGERDOWN, iFinger, 64, 32)}));
    EXPECT_EQ(iFinger, m_pkInput->GetPrimaryFinger());
    EXPECT_EQ(1u, m_pkInput->GetFingersDown());
    EXPECT_EQ(iFinger, MTEvents[0].m_iFingerID);

    // Each row gives the finger's new position and the position the table should hold afterwards.
    // From (64, 32), a move to (65, 35) is 1 + 9 = 10 and leaves the entry alone, while (66, 35)
    // is 4 + 9 = 13 and updates it. Distance is measured from the tracked position, not the
    // previous event, so (63, 35) is 9 away from (66, 35) and is ignored, and (62, 35) is 16 away
    // and counts.
    struct Move_t
    {
        int m_iX;
        int m_iY;
        int m_iTrackedX;
        int m_iTrackedY;
    };
    // A squared distance of 10 from the tracked position is not a move yet.
    const Move_t akMoves[] = {{65, 35, 64, 32}, {67, 33, 64, 32}, {66, 35, 66, 35},
                              {68, 36, 66, 35}, {63, 35, 66, 35}, {62, 35, 62, 35}};
    for (const Move_t& rkMove : akMoves)
    {
        SCOPED_TRACE(std::to_string(rkMove.m_iX) + ", " + std::to_string(rkMove.m_iY));
        const std::string kExpected =
            "Move(" + std::to_string(rkMove.m_iX) + ", " + std::to_string(rkMove.m_iY) + ", L)";
        // The mouse move is reported for each step, even when the table entry stays put; the
        // threshold applies only to the tracked position.
        EXPECT_EQ(Events_t({kExpected}),
                  Handle({Finger(SDL_FINGERMOTION, iFinger, rkMove.m_iX, rkMove.m_iY)}));
        EXPECT_EQ(rkMove.m_iTrackedX, MTEvents[0].m_iX);
        EXPECT_EQ(rkMove.m_iTrackedY, MTEvents[0].m_iY);
    }

    EXPECT_EQ(Events_t({"LUp(62, 35, L)"}), Handle({Finger(SDL_FINGERUP, iFinger, 62, 35)}));
    EXPECT_EQ(-1, m_pkInput->GetPrimaryFinger());
    EXPECT_EQ(0u, m_pkInput->GetFingersDown());
    // Lifting the finger frees its entry, and -1 in the identifier and both coordinates marks it
    // as free.
    EXPECT_EQ(-1, MTEvents[0].m_iFingerID);
    EXPECT_EQ(-1, MTEvents[0].m_iX);
    EXPECT_EQ(-1, MTEvents[0].m_iY);

    // A lift that was never pressed leaves the count at 0.
    EXPECT_EQ(Events_t({"LUp(10, 10, L)"}), Handle({Finger(SDL_FINGERUP, 5, 10, 10)}));
    EXPECT_EQ(0u, m_pkInput->GetFingersDown());
    EXPECT_EQ(Events_t({"LDown(20, 20, L)"}), Handle({Finger(SDL_FINGERDOWN, 6, 20, 20)}));
    // This would read 0 if the stray lift before it had pushed the unsigned count below zero and
    // wrapped it.
    EXPECT_EQ(1u, m_pkInput->GetFingersDown());
    EXPECT_EQ(6, m_pkInput->GetPrimaryFinger());
    EXPECT_EQ(Events_t({"LUp(20, 20, L)"}), Handle({Finger(SDL_FINGERUP, 6, 20, 20)}));
    EXPECT_EQ(0u, m_pkInput->GetFingersDown());
}

TEST_F(InputSDL2Test, TwoFingersScrollThroughTheGestureDetector)
{
    // The first finger down becomes the primary one, and the second press is still reported as a
    // left button press at its own position.
    EXPECT_EQ(Events_t({"LDown(64, 64, L)", "LDown(96, 64, L)"}),
              Handle({Finger(SDL_FINGERDOWN, 1, 64, 64), Finger(SDL_FINGERDOWN, 2, 96, 64)}));
    EXPECT_EQ(1, m_pkInput->GetPrimaryFinger());
    EXPECT_EQ(2u, m_pkInput->GetFingersDown());
    // The first move makes the detector recognise a scroll, the second scrolls.
    EXPECT_EQ(Events_t({"Move(64, 84, L)", "Wheel(80, 84, 10)"}),
              Handle({Finger(SDL_FINGERMOTION, 1, 64, 84), Finger(SDL_FINGERMOTION, 2, 96, 84)}));
    // Both lifts give a release, the second finger's included. The scroll before them was placed
    // midway between the fingers, at x (64 + 96) / 2 = 80, and its amount 10 matches that midpoint
    // moving from y 74 to 84 as the second finger caught up.
    EXPECT_EQ(Events_t({"LUp(96, 84, L)", "LUp(64, 84, L)"}),
              Handle({Finger(SDL_FINGERUP, 2, 96, 84), Finger(SDL_FINGERUP, 1, 64, 84)}));
    EXPECT_EQ(0u, m_pkInput->GetFingersDown());
    EXPECT_EQ(-1, m_pkInput->GetPrimaryFinger());
}

TEST_F(InputSDL2Test, SixthFingerIsCountedButNotTracked)
{
    std::vector<SDL_Event> kDowns;
    Events_t kExpected;
    // Identifiers run from 10 to 15 and x from 0 to 100 in steps of 20, so each press has its own
    // identifier and its own expected string.
    for (int i = 0; i < 6; ++i)
    {
        kDowns.push_back(Finger(SDL_FINGERDOWN, 10 + i, 20 * i, 10));
        kExpected.push_back("LDown(" + std::to_string(20 * i) + ", 10, L)");
    }
    EXPECT_EQ(kExpected, Handle(kDowns));
    EXPECT_EQ(6u, m_pkInput->GetFingersDown());
    EXPECT_EQ(10, m_pkInput->GetPrimaryFinger());
    // The table fills in the order of the presses. The sixth finger, 15, finds no free entry,
    // though it was counted above and its press was reported.
    for (unsigned int i = 0; i < cuiNOFMTEvents; ++i)
    {
        EXPECT_EQ(static_cast<int64_t>(10 + i), MTEvents[i].m_iFingerID);
    }

    // Untracked, so even a long way is a plain move.
    EXPECT_EQ(Events_t({"Move(200, 100, L)"}), Handle({Finger(SDL_FINGERMOTION, 15, 200, 100)}));

    std::vector<SDL_Event> kUps;
    // Lifted in reverse, so the untracked finger goes first and the primary finger last. Each lift
    // gives an event, tracked or not, and the count has to come back to exactly 0.
    for (int i = 5; i >= 0; --i)
    {
        kUps.push_back(Finger(SDL_FINGERUP, 10 + i, 20 * i, 10));
    }
    EXPECT_EQ(6u, Handle(kUps).size());
    EXPECT_EQ(0u, m_pkInput->GetFingersDown());
    for (const MTEvent_t& rkEntry : MTEvents)
    {
        EXPECT_EQ(-1, rkEntry.m_iFingerID);
    }
}

// Uses no fixture, so there is no window, wrapper or root here. It needs the registry to hold no
// input object at the start, which means the tests before it must have removed theirs.
TEST(InputSDL2RegistryTest, OnlyTheFirstInstanceIsRegisteredWithMultiTouchOn)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkRegistry.HasInputMedia());
    // Listens from before the first creation, so the empty check further down covers both calls:
    // the second one is ignored without a trace line.
    TraceRecorder kTrace;
    CGUIInputSDL2::CreateInstance();
    ASSERT_TRUE(rkRegistry.HasInputMedia());
    CGUIInputMedia* pkFirst = &rkRegistry.GetInputMedia();
    EXPECT_NE(nullptr, dynamic_cast<CGUIInputSDL2*>(pkFirst));
    EXPECT_TRUE(pkFirst->GetMulitpleTouches());
    EXPECT_EQ(10u, pkFirst->GetSleepInterval());
    CGUIInputSDL2::CreateInstance();
    // The address is unchanged, so the second call neither replaced the registered object nor made
    // the pointer kept above dangle.
    EXPECT_EQ(pkFirst, &rkRegistry.GetInputMedia());
    EXPECT_TRUE(kTrace.m_kLines.empty());
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasInputMedia());
    // Shuts down the SDL subsystems in use, so code that runs later in the same process has to
    // initialise SDL again.
    SDL_Quit();
}

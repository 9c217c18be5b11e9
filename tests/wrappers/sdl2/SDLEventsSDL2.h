/*
 * Builds one zeroed SDL event per call and returns it by value, so fields a helper does not set,
 * such as window ID and timestamp, stay 0. Nothing is queued here; the caller pushes the events in
 * the order a hand would make them.
 */
#pragma once

// SDL events as a user's hand makes them, for tests that push them into SDL's queue.

#include <SDL.h>

inline SDL_Event Motion(int iX, int iY, bool bLeftDown = false)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.state = bLeftDown ? SDL_BUTTON_LMASK : 0;
    kEvent.motion.x = iX;
    kEvent.motion.y = iY;
    return kEvent;
}

inline SDL_Event Button(bool bDown, int iX, int iY)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    kEvent.button.button = SDL_BUTTON_LEFT;
    kEvent.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    kEvent.button.x = iX;
    kEvent.button.y = iY;
    return kEvent;
}

// Positive notches turn away from the user.
inline SDL_Event WheelNotch(int iNotches)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_MOUSEWHEEL;
    kEvent.wheel.y = iNotches;
    return kEvent;
}

inline SDL_Event KeyEvent(bool bDown, SDL_Keycode iKey)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    kEvent.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    kEvent.key.keysym.sym = iKey;
    // Looked up through SDL's current key map, so the two codes agree; a key without a mapping
    // gives SDL_SCANCODE_UNKNOWN.
    kEvent.key.keysym.scancode = SDL_GetScancodeFromKey(iKey);
    return kEvent;
}

inline SDL_Event TextEvent(const char* pcUTF8)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_TEXTINPUT;
    // The event holds a fixed array: longer text is cut to fit, terminator included.
    SDL_strlcpy(kEvent.text.text, pcUTF8, sizeof(kEvent.text.text));
    return kEvent;
}

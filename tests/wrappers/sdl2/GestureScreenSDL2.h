#pragma once

// A window of SDL's dummy (or X11) video driver with a root over it, the SDL input media and a
// stepped clock: gestures are pushed as SDL events and taken by the main loop's passes, as a
// user's hand makes them, and reach the controls through the event handler.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "support/NullWrappers.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/SDLEventsSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"

class GestureScreenSDL2Test : public ::testing::Test
{
protected:
    static constexpr unsigned int cuiWidth = 400;
    static constexpr unsigned int cuiHeight = 300;
    // One pass of the loop moves the clock this far.
    static constexpr unsigned int cuiTick = 10;

    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.SetFntWrap(new NullFntWrap(6.0f, 10.0f));
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        CGUIInputSDL2::CreateInstance();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetModState(KMOD_NONE);
        Timer().SetStepMode(true);
        Timer().SetStepDuration(cuiTick);
    }

    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (m_bHeld)
        {
            Release(m_iX, m_iY);
        }
        Timer().SetStepMode(false);
        rkRegistry.DeleteInputMedia();
        if (rkRegistry.HasEventHandler())
        {
            CGUIEventHandler& rkEvents = rkRegistry.GetEventHandler();
            rkEvents.SetPressedObject(nullptr, true);
            rkEvents.SetDraggedObject(nullptr);
            rkEvents.SetHighlightedObject(nullptr);
            rkEvents.FocusLost();
        }
        delete m_pkRoot;
        m_pkRoot = nullptr;
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteFntWrap();
        vorbtest::DeleteScreen();
    }

    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    // Runs passes of the loop until SDL's queue is empty, and one more; the clock stands still.
    void Take(const SDL_Event& rkEvent)
    {
        SDL_Event kCopy = rkEvent;
        ASSERT_EQ(1, SDL_PushEvent(&kCopy)) << SDL_GetError();
        for (int iPass = 0; iPass < 8; ++iPass)
        {
            m_pkRoot->RunOnce();
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0)
            {
                m_pkRoot->RunOnce();
                return;
            }
        }
        ADD_FAILURE() << "the loop left events in SDL's queue";
    }

    // Lets uiMs pass, a pass of the loop each tick.
    void Wait(unsigned int uiMs)
    {
        for (unsigned int uiTime = 0; uiTime < uiMs; uiTime += cuiTick)
        {
            Timer().NextTick();
            m_pkRoot->RunOnce();
        }
    }

    // Lets the clock run until the object's animation has ended (at most 10 s).
    void Settle(const CGUIAnimatable* pkObject)
    {
        for (unsigned int uiTime = 0; Timer().IsAnimating(pkObject) && uiTime < 10000; uiTime += cuiTick)
        {
            Wait(cuiTick);
        }
        EXPECT_FALSE(Timer().IsAnimating(pkObject)) << "still moving after 10 s";
    }

    void Press(int iX, int iY)
    {
        m_bHeld = true;
        m_iX = iX;
        m_iY = iY;
        Take(Button(true, iX, iY));
    }

    void Release(int iX, int iY)
    {
        m_bHeld = false;
        Take(Button(false, iX, iY));
    }

    // The pointer to (iX, iY) in steps of at most 8 pixels, uiStepMs apart, as a hand moves it.
    void MoveTo(int iX, int iY, unsigned int uiStepMs = cuiTick)
    {
        while (m_iX != iX || m_iY != iY)
        {
            m_iX += std::max(-8, std::min(8, iX - m_iX));
            m_iY += std::max(-8, std::min(8, iY - m_iY));
            Take(Motion(m_iX, m_iY, m_bHeld));
            Wait(uiStepMs);
        }
    }

    // A click held uiHoldMs; 0 is a press and release in the same millisecond.
    void Click(int iX, int iY, unsigned int uiHoldMs = 0)
    {
        MoveTo(iX, iY);
        Press(iX, iY);
        Wait(uiHoldMs);
        Release(iX, iY);
    }

    // A press, a drag to (iToX, iToY) and a release there: a flick at 800 px/s let go at once, or a
    // slow drag at 80 px/s that rests 200 ms before the release.
    void Drag(int iX, int iY, int iToX, int iToY, bool bFlick = false)
    {
        MoveTo(iX, iY);
        Press(iX, iY);
        MoveTo(iToX, iToY, bFlick ? cuiTick : 10 * cuiTick);
        if (!bFlick)
        {
            Wait(200);
        }
        Release(iToX, iToY);
    }

    // Wheel notches over (iX, iY): positive away from the user.
    void Notch(int iX, int iY, int iNotches)
    {
        MoveTo(iX, iY);
        Take(WheelNotch(iNotches));
    }

    // A key pressed and let go.
    void Key(SDL_Keycode iKey)
    {
        Take(KeyEvent(true, iKey));
        Take(KeyEvent(false, iKey));
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    // Where the pointer is, and whether the button is held.
    int m_iX = 0;
    int m_iY = 0;
    bool m_bHeld = false;
};

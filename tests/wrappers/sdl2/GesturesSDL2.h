#pragma once

// A window of SDL's dummy video driver with the pixel back end, a root and SDL's input media:
// gestures are pushed as SDL events and taken by the main loop, so that each one travels the
// path a user's does (input media, event handler, the control's handlers).

#include <gtest/gtest.h>

#include <SDL.h>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "support/NullWrappers.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/SDLEventsSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"

class GesturesSDL2Test : public ::testing::Test
{
protected:
    static constexpr unsigned int cuiWidth = 400;
    static constexpr unsigned int cuiHeight = 300;

    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.SetFntWrap(new NullFntWrap(6.0f, 10.0f));
        CGUIInputSDL2::CreateInstance();
        // Stepped time: a wait looks once, and a long press is held as long as the test says.
        Timer().SetStepMode(true);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetModState(KMOD_NONE);
        ClearRoot();
    }

    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        ForgetObjects();
        // The root takes the registry's services with it.
        delete m_pkRoot;
        rkRegistry.DeleteInputMedia();
        rkRegistry.DeleteFntWrap();
        vorbtest::DeleteScreen();
    }

    // The root without children, the event handler holding none of them, the pointer outside.
    void ClearRoot()
    {
        ForgetObjects();
        m_pkRoot->RemoveAllChildren();
        Run({Motion(cuiWidth - 1, cuiHeight - 1)});
    }

    static void ForgetObjects()
    {
        CGUIEventHandler& rkEvents = Events();
        rkEvents.SetPressedObject(nullptr, true);
        rkEvents.SetHighlightedObject(nullptr);
        rkEvents.SetDraggedObject(nullptr);
        rkEvents.FocusLost();
    }

    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    // Each event through one pass of the main loop (motions would merge in one), then passes
    // until SDL's queue and the input media are empty.
    void Run(std::initializer_list<SDL_Event> kEvents)
    {
        for (SDL_Event kEvent : kEvents)
        {
            ASSERT_EQ(1, SDL_PushEvent(&kEvent)) << SDL_GetError();
            m_pkRoot->RunOnce();
        }
        for (int i = 0; i < 8; ++i)
        {
            m_pkRoot->RunOnce();
        }
    }

    void Click(int iX, int iY) { Run({Motion(iX, iY), Button(true, iX, iY), Button(false, iX, iY)}); }

    // Press, move in steps to the end, release.
    void Drag(int iX1, int iY1, int iX2, int iY2, int iSteps = 4)
    {
        Run({Motion(iX1, iY1), Button(true, iX1, iY1)});
        for (int i = 1; i <= iSteps; ++i)
        {
            Run({Motion(iX1 + (iX2 - iX1) * i / iSteps, iY1 + (iY2 - iY1) * i / iSteps, true)});
        }
        Run({Button(false, iX2, iY2)});
    }

    // Press, hold past the long-click time without moving, then release unless told not to.
    void LongPress(int iX, int iY, bool bRelease = true)
    {
        Run({Motion(iX, iY), Button(true, iX, iY)});
        const unsigned int uiUntil = Timer().GetTime() + Events().GetLongClickTime() + 10;
        while (static_cast<int>(uiUntil - Timer().GetTime()) > 0)
        {
            Timer().NextTick();
            m_pkRoot->RunOnce();
        }
        if (bRelease)
        {
            Run({Button(false, iX, iY)});
        }
    }

    // A key pressed and let go; a printable key brings its text.
    void Key(SDL_Keycode iKey, const char* pcText = nullptr)
    {
        if (pcText != nullptr)
        {
            Run({KeyEvent(true, iKey), TextEvent(pcText), KeyEvent(false, iKey)});
        }
        else
        {
            Run({KeyEvent(true, iKey), KeyEvent(false, iKey)});
        }
    }

    // Letters typed one by one.
    void Type(const char* pcText)
    {
        for (const char* pc = pcText; *pc != '\0'; ++pc)
        {
            const char acOne[2] = {*pc, '\0'};
            Key(static_cast<SDL_Keycode>(*pc >= 'A' && *pc <= 'Z' ? *pc - 'A' + 'a' : *pc), acOne);
        }
    }

    void Wheel(int iX, int iY, int iNotches) { Run({Motion(iX, iY), WheelNotch(iNotches)}); }

    // A redraw pass of the whole window, so that controls that place their parts while drawing have.
    void DrawAll() { RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight); }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
};

// The demo in a real X server (Xvfb, no window manager): the program runs in a
// child process with SDL's X11 driver, this process plays input through XTest.

#include "DemoSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace demotest;

namespace
{
// Windows come and go while the program starts: a query on a gone one is no failure.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The program's window: the viewable top-level window of the demo's size.
bool FindWindow(Display* pkDisplay, int& riX, int& riY)
{
    Window kRoot = DefaultRootWindow(pkDisplay);
    Window kParent = 0;
    Window* pkChildren = nullptr;
    unsigned int uiCount = 0;
    if (XQueryTree(pkDisplay, kRoot, &kRoot, &kParent, &pkChildren, &uiCount) == 0)
    {
        return false;
    }
    bool bFound = false;
    for (unsigned int i = 0; i < uiCount && !bFound; ++i)
    {
        XWindowAttributes kAttributes;
        if (XGetWindowAttributes(pkDisplay, pkChildren[i], &kAttributes) != 0 &&
            kAttributes.map_state == IsViewable && kAttributes.width == 800 && kAttributes.height == 480)
        {
            Window kIgnored = 0;
            bFound = XTranslateCoordinates(pkDisplay, pkChildren[i], kRoot, 0, 0, &riX, &riY, &kIgnored) != 0;
        }
    }
    XFree(pkChildren);
    return bFound;
}

class CXTestPlayer
{
public:
    explicit CXTestPlayer(Display* pkDisplay) : m_pkDisplay(pkDisplay) {}

    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_pkDisplay, -1, m_iX + x, m_iY + y, CurrentTime);
        Settle();
    }
    void Button(bool bDown)
    {
        XTestFakeButtonEvent(m_pkDisplay, 1, bDown ? True : False, CurrentTime);
        Settle();
    }
    void Key(KeySym uiKey)
    {
        const KeyCode ucCode = XKeysymToKeycode(m_pkDisplay, uiKey);
        XTestFakeKeyEvent(m_pkDisplay, ucCode, True, CurrentTime);
        XTestFakeKeyEvent(m_pkDisplay, ucCode, False, CurrentTime);
        Settle();
    }

    int m_iX = 0;
    int m_iY = 0;

private:
    // The program polls its queue once per pass: events spaced out arrive as sent.
    void Settle()
    {
        XFlush(m_pkDisplay);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }

    Display* m_pkDisplay;
};
} // namespace

TEST_F(CDemoRun, XTestInputDragsTheSliderTakesScreenshotsAndQuits)
{
    Display* pkDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pkDisplay, nullptr) << "no X server";
    XSetErrorHandler(IgnoreXError);
    int iEventBase = 0, iErrorBase = 0, iMajor = 0, iMinor = 0;
    ASSERT_TRUE(XTestQueryExtension(pkDisplay, &iEventBase, &iErrorBase, &iMajor, &iMinor));
    setenv("SDL_VIDEODRIVER", "x11", 1);

    const std::string kFirst = Path("screenshot_0.bmp");
    std::string kSecond;
    bool bPlayed = false;
    // How many screenshots the program has written so far.
    const auto Shots = [&]
    {
        int iCount = 0;
        while (Exists(Path("screenshot_" + std::to_string(iCount) + ".bmp")))
        {
            ++iCount;
        }
        return iCount;
    };
    const int iCode = Run({"--resourcefile", TAMSEL_DEMO_RES}, nullptr,
                          [&]
                          {
                              CXTestPlayer kPlayer(pkDisplay);
                              if (!WaitFor([&] { return FindWindow(pkDisplay, kPlayer.m_iX, kPlayer.m_iY); }))
                              {
                                  return;
                              }
                              // Without a window manager the key focus follows the pointer.
                              kPlayer.MoveTo(240, 300);
                              // A key that arrives while the program is still starting is lost:
                              // press again until a new screenshot is there.
                              const auto ShootAfter = [&](int iBefore)
                              {
                                  for (int iTry = 0; iTry < 6; ++iTry)
                                  {
                                      kPlayer.Key(XK_F1);
                                      for (int i = 0; i < 500 && Shots() <= iBefore; ++i)
                                      {
                                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                      }
                                      if (Shots() > iBefore)
                                      {
                                          return true;
                                      }
                                  }
                                  return false;
                              };
                              Screenshot_t kShot;
                              if (!ShootAfter(0) || !WaitFor([&] { return kShot.Load(kFirst); }))
                              {
                                  return;
                              }
                              // A late second press may still land before the drag.
                              std::this_thread::sleep_for(std::chrono::milliseconds(500));
                              const int iBeforeDrag = Shots();
                              kPlayer.MoveTo(18, 152);
                              kPlayer.Button(true);
                              for (int x = 30; x <= 150; x += 20)
                              {
                                  kPlayer.MoveTo(x, 152);
                              }
                              kPlayer.Button(false);
                              kPlayer.MoveTo(240, 300);
                              kSecond = Path("screenshot_" + std::to_string(iBeforeDrag) + ".bmp");
                              if (!ShootAfter(iBeforeDrag) || !WaitFor([&] { return kShot.Load(kSecond); }))
                              {
                                  return;
                              }
                              kPlayer.MoveTo(60, 26);
                              kPlayer.Button(true);
                              kPlayer.Button(false);
                              bPlayed = true;
                          });
    // Ended by its alarm when the player gave up.
    XCloseDisplay(pkDisplay);
    EXPECT_TRUE(bPlayed);
    EXPECT_EQ(iCode, 0);
    const std::string kLog = Log();
    EXPECT_EQ(kLog.find("ERROR: "), std::string::npos) << kLog;

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    const int iKnobBefore = CheckFirstScreenshot(kShot);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    CheckKnobMoved(kAfter, iKnobBefore);
}

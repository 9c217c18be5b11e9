// The program as a user starts it, on the packed demo, with SDL's dummy video
// driver: each case runs the program's entry function in a child process while a
// thread of the child plays input through SDL's event queue.

#include "DemoSupport.h"

#include <SDL.h>

#include <csignal>

using namespace demotest;

namespace
{
SDL_Window* Window()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(1) : nullptr;
}

void PushKey(SDL_Keycode iKey)
{
    for (Uint32 uiType : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)})
    {
        SDL_Event kEvent{};
        kEvent.type = uiType;
        kEvent.key.windowID = 1;
        kEvent.key.state = uiType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        kEvent.key.keysym.sym = iKey;
        kEvent.key.keysym.scancode = SDL_GetScancodeFromKey(iKey);
        SDL_PushEvent(&kEvent);
    }
}

void PushButton(bool bDown, int x, int y)
{
    SDL_Event kEvent{};
    kEvent.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    kEvent.button.windowID = 1;
    kEvent.button.button = SDL_BUTTON_LEFT;
    kEvent.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    kEvent.button.clicks = 1;
    kEvent.button.x = x;
    kEvent.button.y = y;
    SDL_PushEvent(&kEvent);
}

void PushMove(int x, int y, bool bLeftDown)
{
    SDL_Event kEvent{};
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.windowID = 1;
    kEvent.motion.state = bLeftDown ? SDL_BUTTON_LMASK : 0;
    kEvent.motion.x = x;
    kEvent.motion.y = y;
    SDL_PushEvent(&kEvent);
}

// The screenshot F1 writes next, once it is there whole.
bool TakeScreenshot(const std::string& kName)
{
    PushKey(SDLK_F1);
    Screenshot_t kShot;
    return WaitFor([&] { return Exists(kName) && kShot.Load(kName); });
}

class DemoTest : public CDemoRun
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        CDemoRun::SetUp();
    }

    // Runs the demo: once its first frames are up, a screenshot into kFirst, then
    // kBetween, a screenshot into kSecond and a click on Quit. The program must
    // end with 0 and log no error; the log is returned.
    std::string RunBetweenScreenshots(const std::string& kFirst, const std::string& kSecond,
                                      const std::function<void()>& kBetween)
    {
        const int iCode = Run({"--resourcefile", TAMSEL_DEMO_RES},
                              [kFirst, kSecond, kBetween]
                              {
                                  if (!WaitFor([] { return Window() != nullptr; }))
                                  {
                                      return;
                                  }
                                  // A few frames, so that the first one is on the screen.
                                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                  if (!TakeScreenshot(kFirst))
                                  {
                                      return;
                                  }
                                  kBetween();
                                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                  if (!TakeScreenshot(kSecond))
                                  {
                                      return;
                                  }
                                  PushMove(60, 26, false);
                                  PushButton(true, 60, 26);
                                  PushButton(false, 60, 26);
                              });
        EXPECT_EQ(iCode, 0);
        const std::string kLog = Log();
        EXPECT_EQ(kLog.find("ERROR: "), std::string::npos) << kLog;
        return kLog;
    }
};
} // namespace

// SDL is not built with ThreadSanitizer: the locks it takes while a test thread posts
// events are invisible to it, so it reports SDL's own mutexes as races.
constexpr bool ThreadSanitized()
{
#if defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

TEST_F(DemoTest, ScreenshotsShowTheDialogAndASliderDragThenQuitEndsCleanly)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kFirst = Path("screenshot_0.bmp");
    const std::string kSecond = Path("screenshot_1.bmp");
    const std::string kLog = RunBetweenScreenshots(kFirst, kSecond,
                                                   []
                                                   {
                                                       PushMove(18, 152, false);
                                                       PushButton(true, 18, 152);
                                                       for (int x = 30; x <= 150; x += 20)
                                                       {
                                                           PushMove(x, 152, true);
                                                       }
                                                       PushButton(false, 150, 152);
                                                   });

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    const int iKnobBefore = CheckFirstScreenshot(kShot);

    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    CheckKnobMoved(kAfter, iKnobBefore);
}

TEST_F(DemoTest, SigintEndsTheLoopWithSuccess)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShot = Path("screenshot_0.bmp");
    const int iCode = Run({"--resourcefile", TAMSEL_DEMO_RES},
                          [kShot]
                          {
                              // The screenshot proves the loop runs, so the handler is in place.
                              if (WaitFor([] { return Window() != nullptr; }) && TakeScreenshot(kShot))
                              {
                                  kill(getpid(), SIGINT);
                              }
                          });
    EXPECT_EQ(iCode, 0);
    EXPECT_TRUE(Exists(kShot));
    EXPECT_EQ(Log().find("ERROR: "), std::string::npos);
}

TEST_F(DemoTest, ExitCodesOfABadConfigurationAndAnUnknownOption)
{
    std::ofstream(Path("TamselConfig.xml"))
        << "<Configuration>\n<FileVersion>7</FileVersion>\n</Configuration>\n";
    EXPECT_EQ(Run({}, nullptr), 1);
    EXPECT_NE(Log().find("ERROR: "), std::string::npos);

    EXPECT_EQ(Run({"--config", "missing.xml"}, nullptr), 1);
    EXPECT_EQ(Run({"--bogus"}, nullptr), 2);
    EXPECT_EQ(Run({"--help"}, nullptr), 0);
}

namespace
{
// The dimming layer's 0x66222222 over the window's background 0x336699: every
// channel darker than the background and no darker than the dimming colour.
bool IsDimmedBackground(uint32_t uiPixel)
{
    const uint32_t auiBackground[3] = {0x33, 0x66, 0x99};
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t uiSeen = (uiPixel >> (16 - 8 * i)) & 0xFF;
        if (uiSeen >= auiBackground[i] || uiSeen < 0x22)
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST_F(DemoTest, TabsShowTheSelectedImageAndTheMessageBoxDimsUntilOK)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kFirst = Path("screenshot_0.bmp");
    const std::string kSecond = Path("screenshot_1.bmp");
    // The third tab, then the message box's OK.
    const std::string kLog = RunBetweenScreenshots(kFirst, kSecond,
                                                   []
                                                   {
                                                       for (const auto& rkAt : {std::make_pair(185, 197),
                                                                                std::make_pair(400, 125)})
                                                       {
                                                           PushMove(rkAt.first, rkAt.second, false);
                                                           PushButton(true, rkAt.first, rkAt.second);
                                                           PushButton(false, rkAt.first, rkAt.second);
                                                       }
                                                   });

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    // Tab buttons of 70 x 24 from (10, 185): the first is selected.
    EXPECT_EQ(kShot.At(12, 187), 0x3070D0u);
    EXPECT_EQ(kShot.At(82, 187), 0xC8C8C8u);
    EXPECT_EQ(kShot.At(152, 187), 0xC8C8C8u);
    // The first page's colour, and the dimmed corner of the message box's area
    // next to its white box.
    EXPECT_EQ(kShot.At(20, 220), 0xF0E8D0u);
    EXPECT_TRUE(IsDimmedBackground(kShot.At(327, 12))) << std::hex << kShot.At(327, 12);
    EXPECT_TRUE(IsDimmedBackground(kShot.At(470, 170))) << std::hex << kShot.At(470, 170);
    EXPECT_EQ(kShot.At(340, 45), 0xFFFFFFu);

    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    EXPECT_EQ(kAfter.At(12, 187), 0xC8C8C8u);
    EXPECT_EQ(kAfter.At(152, 187), 0x3070D0u);
    EXPECT_EQ(kAfter.At(20, 220), 0xD8E0F8u);
    // OK took the message box away.
    EXPECT_EQ(kAfter.At(327, 12), 0x336699u);
    EXPECT_EQ(kAfter.At(340, 45), 0x336699u);
}

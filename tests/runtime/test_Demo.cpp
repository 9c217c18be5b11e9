// The program as a user starts it, on the packed demo, with SDL's dummy video
// driver: each case runs the program's entry function in a child process while a
// thread of the child plays input through SDL's event queue.

#include "DemoSupport.h"
#include "RuntimeTestSupport.h"

#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "core/CGUICompositeObject.h"
#include "support/FactoryTestSupport.h"
#include "wrappers/DejaVuFonts.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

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

// The screenshot F1 writes next, once it is there whole. Input is dropped while a
// transition runs, which a loaded machine may stretch past a step's pause: a key that
// brought nothing within five seconds is pressed again.
bool TakeScreenshot(const std::string& kName)
{
    Screenshot_t kShot;
    for (int iPress = 0; iPress < 6; ++iPress)
    {
        PushKey(SDLK_F1);
        for (int i = 0; i < 500; ++i)
        {
            if (Exists(kName) && kShot.Load(kName))
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return false;
}

void Sleep(unsigned uiMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(uiMilliseconds));
}

// One step of a scenario that the player thread plays; false gives the rest up, and the
// child's alarm ends a program that was not quit.
using Step_t = std::function<bool()>;

Step_t Do(const std::function<void()>& kAct)
{
    return [kAct]
    {
        kAct();
        return true;
    };
}

// Set once the program was told to end: SDL's queue may be gone any moment after.
std::atomic<bool> g_bEnding{false};

// Until the program has handled every event pushed so far: it takes one event from SDL's
// queue per pass, so once a marker pushed after them has left the queue, the pass that
// handled the last of them is over, its frame drawn.
bool Handled()
{
    if (g_bEnding)
    {
        return true;
    }
    SDL_Event kMarker{};
    kMarker.type = SDL_USEREVENT;
    return SDL_PushEvent(&kMarker) == 1 &&
           WaitFor([]
                   { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0; });
}

// The user waits (a finger resting, say), and then until the program has caught up.
Step_t Pause(unsigned uiMilliseconds)
{
    return [uiMilliseconds]
    {
        Sleep(uiMilliseconds);
        return Handled();
    };
}

Step_t Shoot(const std::string& kName)
{
    return [kName] { return TakeScreenshot(kName); };
}

// The mouse moves there and presses the left button.
Step_t Down(int x, int y)
{
    return Do(
        [x, y]
        {
            PushMove(x, y, false);
            PushButton(true, x, y);
        });
}

Step_t Up(int x, int y)
{
    return Do([x, y] { PushButton(false, x, y); });
}

// Down and up where the mouse already is.
Step_t Tap(int x, int y)
{
    return Do(
        [x, y]
        {
            PushButton(true, x, y);
            PushButton(false, x, y);
        });
}

// A click at (x, y), as the mouse makes it: there, down, up.
Step_t Click(int x, int y)
{
    return [kDown = Down(x, y), kUp = Up(x, y)] { return kDown() && kUp(); };
}

// The Quit button.
Step_t Quit()
{
    return [kClick = Click(60, 26)]
    {
        const bool bClicked = kClick();
        g_bEnding = true;
        return bClicked;
    };
}

Step_t Interrupt()
{
    return Do(
        []
        {
            g_bEnding = true;
            kill(getpid(), SIGINT);
        });
}

// Until the first frame is on the screen: the window is up and the program's loop runs.
Step_t Settle()
{
    return [] { return Handled(); };
}

class DemoTest : public CDemoRun
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        CDemoRun::SetUp();
    }

    // Runs the demo and plays the steps once its window is there. The program must end
    // with 0 and log no error but those that name kTolerated; the log is returned.
    std::string Play(const std::vector<Step_t>& kSteps, const std::string& kTolerated = "")
    {
        const int iCode = Run({"--resourcefile", TAMSEL_DEMO_RES},
                              [kSteps]
                              {
                                  if (!WaitFor([] { return Window() != nullptr; }))
                                  {
                                      return;
                                  }
                                  for (const Step_t& rkStep : kSteps)
                                  {
                                      if (!rkStep())
                                      {
                                          return;
                                      }
                                  }
                              });
        return ExpectCleanEnd(iCode, kTolerated);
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
    const std::string kLog = Play({Settle(), Shoot(kFirst), Down(18, 152),
                                   Do(
                                       []
                                       {
                                           for (int x = 30; x <= 150; x += 20)
                                           {
                                               PushMove(x, 152, true);
                                           }
                                       }),
                                   Up(150, 152), Pause(100), Shoot(kSecond), Quit()});
    CheckSliderDrag(kFirst, kSecond, kLog);
}

TEST_F(DemoTest, SigintEndsTheLoopWithSuccess)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    // The screenshot proves the loop runs, so the handler is in place.
    const std::string kShot = Path("screenshot_0.bmp");
    Play({Shoot(kShot), Interrupt()});
    EXPECT_TRUE(Exists(kShot));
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

// The picture beside the scroll bar shows its first band down to row 49; a click on the
// down button scrolls it by one step of 10 pixels, so row 45 shows the second band.
TEST_F(DemoTest, AClickOnTheScrollBarsDownButtonMovesThePicture)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kFirst = Path("screenshot_0.bmp");
    const std::string kSecond = Path("screenshot_1.bmp");
    const std::string kLog =
        Play({Settle(), Shoot(kFirst), Click(460, 160), Pause(100), Shoot(kSecond), Quit()});

    Screenshot_t kBefore;
    ASSERT_TRUE(kBefore.Load(kFirst)) << kLog;
    EXPECT_EQ(kBefore.At(400, 15), 0xC04040u);
    EXPECT_EQ(kBefore.At(400, 45), 0xC04040u);
    EXPECT_EQ(kBefore.At(400, 60), 0x40A040u);
    // The picture is clipped to its composite; the arrow buttons show their pictures.
    EXPECT_EQ(CountOtherThan(kBefore, 340, 172, 470, 186, 0x336699u), 0);
    EXPECT_EQ(kBefore.At(460, 20), 0x203040u);
    EXPECT_EQ(kBefore.At(460, 160), 0x203040u);

    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    EXPECT_EQ(kAfter.At(400, 15), 0xC04040u);
    EXPECT_EQ(kAfter.At(400, 45), 0x40A040u);
    EXPECT_EQ(CountOtherThan(kAfter, 340, 172, 470, 186, 0x336699u), 0);
}

TEST_F(DemoTest, GroupFrameAroundItsLabelAndASectionThatCollapsesOnClick)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kFirst = Path("screenshot_0.bmp");
    const std::string kSecond = Path("screenshot_1.bmp");
    // A click on the section's headline between the screenshots.
    const std::string kLog =
        Play({Settle(), Shoot(kFirst), Click(300, 200), Pause(100), Shoot(kSecond), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    ASSERT_EQ(kShot.m_iWidth, 800);
    ASSERT_EQ(kShot.m_iHeight, 480);
    // The frame colour 0xF0F0F0, give or take the rounding of the line's edge
    // coverage; the label's text is pure white.
    const auto IsFrame = [&kShot](int x, int y) { return Near(kShot.At(x, y), 0xF0F0F0u, 4); };
    // The group at (10, 190), 220 x 110, margins 4 and 11: left, right and bottom
    // edges, and the top edge left and right of the label "Group" at x 26.
    for (int y : {210, 250, 285})
    {
        EXPECT_TRUE(IsFrame(14, y)) << y;
        EXPECT_TRUE(IsFrame(226, y)) << y;
        EXPECT_EQ(kShot.At(18, y), 0x336699u) << y;
    }
    for (int x : {20, 50, 100, 200})
    {
        EXPECT_TRUE(IsFrame(x, 289)) << x;
    }
    EXPECT_TRUE(IsFrame(20, 201));
    for (int x = 90; x < 222; x += 8)
    {
        EXPECT_TRUE(IsFrame(x, 201)) << x;
    }
    // Between the two segments the label: no line, but the text.
    EXPECT_EQ(CountNear(kShot, 30, 201, 75, 202, 0xF0F0F0u, 4), 0);
    EXPECT_GT(CountOtherThan(kShot, 26, 190, 80, 212, 0x336699u), 60);
    EXPECT_EQ(CountOtherThan(kShot, 90, 188, 222, 199, 0x336699u), 0);

    // The section's content (a button at (270, 220), 160 x 40) shows until the
    // headline's click collapses the section to its headline.
    EXPECT_GT(CountOtherThan(kShot, 270, 222, 430, 258, 0x336699u), 1000);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    EXPECT_EQ(CountOtherThan(kAfter, 250, 216, 450, 268, 0x336699u), 0);
    EXPECT_GT(CountOtherThan(kAfter, 250, 190, 450, 212, 0x336699u), 30);
    EXPECT_EQ(kAfter.At(14, 250), kShot.At(14, 250));
}

TEST_F(DemoTest, ThePanelButtonLoadsItsDialogAndTheNextClickRemovesIt)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    const std::string kRemoved = Path("screenshot_1.bmp");
    const std::string kLog = Play({Settle(), Click(295, 296), Pause(200), Shoot(kShown), Click(295, 296),
                                   Pause(200), Shoot(kRemoved), Quit()});

    // The panel's button stands at (350, 279) to (470, 311) while the panel is there.
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    EXPECT_NE(kShot.At(410, 305), 0x336699u);
    EXPECT_EQ(kShot.At(410, 315), 0x336699u);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kRemoved)) << kLog;
    EXPECT_EQ(kAfter.At(410, 305), 0x336699u);
}

namespace
{
// The dimming layer's 0x66222222 over the window's background 0x336699: every
// channel 0x66 / 255 of the way to 0x22, within the blend's rounding.
bool IsDimmedBackground(uint32_t uiPixel)
{
    const int aiBackground[3] = {0x33, 0x66, 0x99};
    for (int i = 0; i < 3; ++i)
    {
        const int iSeen = static_cast<int>((uiPixel >> (16 - 8 * i)) & 0xFF);
        const int iDimmed = aiBackground[i] + (0x22 - aiBackground[i]) * 0x66 / 255;
        if (std::abs(iSeen - iDimmed) > 2)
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
    const std::string kLog =
        Play({Settle(), Shoot(kFirst), Click(665, 22), Click(565, 375), Pause(100), Shoot(kSecond), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    // Tab buttons of 70 x 24 from (490, 10): the first is selected.
    EXPECT_EQ(kShot.At(492, 12), 0x3070D0u);
    EXPECT_EQ(kShot.At(562, 12), 0xC8C8C8u);
    EXPECT_EQ(kShot.At(632, 12), 0xC8C8C8u);
    // The first page's colour, and the dimmed corner of the message box's area
    // next to its white box.
    EXPECT_EQ(kShot.At(500, 45), 0xF0E8D0u);
    EXPECT_TRUE(IsDimmedBackground(kShot.At(492, 262))) << std::hex << kShot.At(492, 262);
    EXPECT_TRUE(IsDimmedBackground(kShot.At(635, 420))) << std::hex << kShot.At(635, 420);
    EXPECT_EQ(kShot.At(505, 295), 0xFFFFFFu);

    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    EXPECT_EQ(kAfter.At(492, 12), 0xC8C8C8u);
    EXPECT_EQ(kAfter.At(632, 12), 0x3070D0u);
    EXPECT_EQ(kAfter.At(500, 45), 0xD8E0F8u);
    // OK took the message box away.
    EXPECT_EQ(kAfter.At(492, 262), 0x336699u);
    EXPECT_EQ(kAfter.At(505, 295), 0x336699u);
}

// The chart at the bottom left shows the two rows of data-pool entry 1 as points: 27.4 px per
// position from x = 46 and 0.74 px per unit up from y = 416, right of and above its labels.
TEST_F(DemoTest, TheChartShowsTheDataPoolSeriesAsPoints)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kFirst = Path("screenshot_0.bmp");
    const std::string kLog = Play({Settle(), Shoot(kFirst), Interrupt()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    const int aaiValues[2][10] = {{10, 25, 15, 30, 20, 35, 25, 40, 30, 45},
                                  {60, 75, 65, 85, 70, 90, 80, 95, 75, 88}};
    const uint32_t auiPoint[2] = {0xFF6020u, 0x20FF60u};
    // Fills blend with 7-bit weights: a channel may end a step or two short.
    const auto IsNear = [&kShot](int x, int y, uint32_t uiColor) { return Near(kShot.At(x, y), uiColor, 4); };
    for (int s = 0; s < 2; ++s)
    {
        for (int j = 1; j < 10; ++j)
        {
            const int x = static_cast<int>(std::lround(46 + 27.4 * j));
            const int y = static_cast<int>(std::lround(416 - 0.74 * aaiValues[s][j]));
            EXPECT_TRUE(IsNear(x, y, auiPoint[s])) << s << ", " << j << ": " << std::hex << kShot.At(x, y);
        }
    }
    // The axis along the chart area's left edge.
    EXPECT_TRUE(IsNear(46, 343, 0xE0E0E0u));
    // The helper line at value 0, drawn after the axes, lies over the bottom axis.
    EXPECT_TRUE(IsNear(200, 416, 0x5080B0u));
    // Between the series, away from ticks and helper lines, the background.
    EXPECT_EQ(kShot.At(60, 380), 0x336699u);
}

TEST_F(DemoTest, TheDataButtonShowsCalendarClockShapeGraphAndPlot)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    // The second click removes the displays and uncovers the Quit button.
    const std::string kLog =
        Play({Settle(), Click(190, 315), Pause(300), Shoot(kShown), Tap(190, 315), Pause(200), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    // Pixels of the colour, give or take the rounding of blended fills.
    const auto Count = [&kShot](int x0, int y0, int x1, int y1, uint32_t uiColor)
    { return CountNear(kShot, x0, y0, x1, y1, uiColor, 2); };
    // The selected day's marker inside the calendar's grid: its corners at least (its edges
    // stretch), no more than one cell of 30 x 21 px.
    const int iMarker = Count(5, 45, 215, 175, 0xFFC040u);
    EXPECT_GE(iMarker, 100);
    EXPECT_LE(iMarker, 30 * 22);
    EXPECT_EQ(iMarker, Count(5, 86, 38, 112, 0xFFC040u));
    // The clock's 1-px second needle, 60 px long, pointing down at half a minute or so: a
    // loaded machine shoots some seconds later, when its slant blends most of its pixels.
    int iNeedle = 0;
    for (int y = 5; y < 135; ++y)
    {
        for (int x = 225; x < 355; ++x)
        {
            const uint32_t uiPixel = kShot.At(x, y);
            const int iRed = static_cast<int>(uiPixel >> 16);
            const int iOther = static_cast<int>(std::max((uiPixel >> 8) & 0xFFu, uiPixel & 0xFFu));
            iNeedle += iRed >= 0x80 && iRed - iOther >= 0x40 ? 1 : 0;
        }
    }
    EXPECT_GE(iNeedle, 40);
    EXPECT_LT(iNeedle, 130);
    // The filled star, and the displays' background over the main dialog.
    EXPECT_GT(Count(370, 15, 470, 115, 0x3080C0u), 1500);
    EXPECT_GT(Count(0, 0, 480, 272, 0xF4F4F0u), 30000);
}

// Left edge of the Act page's orange runner on its row, -1 when it is not there.
static int RunnerLeft(const Screenshot_t& rkShot)
{
    return LeftmostOf(rkShot, 80, 0xE08020u);
}

// "Act" opens a page whose Move button loads the animations file "A" and starts its
// chain: the orange box glides right. Hide toggles the green box; closing the page
// lets Quit be reached again.
TEST_F(DemoTest, TheActPageMovesABoxThroughItsAnimationsFileAndHidesAnother)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    // F1 numbers its screenshots: the glide may take several before the runner has
    // moved. The player runs in the program's process, so the files tell which came last.
    const std::string kOpened = Path("screenshot_0.bmp");
    const std::string kDir = Path("");
    const auto pkShots = std::make_shared<std::vector<std::string>>();
    const Step_t kShootNext = [kDir, pkShots]()
    {
        pkShots->push_back(kDir + "screenshot_" + std::to_string(pkShots->size() + 1) + ".bmp");
        return TakeScreenshot(pkShots->back());
    };
    // A loaded machine draws fewer frames in the same time: wait for the glide by its
    // picture, not by the clock.
    const Step_t kShootUntilMoved = [kShootNext, pkShots]()
    {
        Screenshot_t kShot;
        for (int i = 0; i < 40; ++i)
        {
            if (!kShootNext())
            {
                return false;
            }
            if (kShot.Load(pkShots->back()) && RunnerLeft(kShot) > 80)
            {
                break;
            }
            Sleep(100);
        }
        return true;
    };
    const std::string kLog = Play({Settle(), Click(376, 462), Pause(300), Shoot(kOpened), Click(90, 176),
                                   Pause(300), kShootUntilMoved, Click(310, 176), Pause(300), kShootNext,
                                   Click(376, 462), Pause(300), Quit(), Pause(300)});

    const uint32_t uiPage = 0x203040u;
    const uint32_t uiGreen = 0x30C050u;
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kOpened)) << kLog;
    EXPECT_EQ(uiPage, kShot.At(700, 400));
    EXPECT_NEAR(40, RunnerLeft(kShot), 2);
    EXPECT_EQ(uiGreen, kShot.At(80, 290));

    const int iLast = Screenshots() - 1;
    ASSERT_GE(iLast, 2) << kLog;
    const std::string kMoving = Path("screenshot_" + std::to_string(iLast - 1) + ".bmp");
    const std::string kHidden = Path("screenshot_" + std::to_string(iLast) + ".bmp");
    Screenshot_t kMoved;
    ASSERT_TRUE(kMoved.Load(kMoving));
    EXPECT_GT(RunnerLeft(kMoved), 80);
    EXPECT_EQ(uiPage, kMoved.At(45, 80));

    Screenshot_t kAfterHide;
    ASSERT_TRUE(kAfterHide.Load(kHidden));
    // Still gliding, or at its end already where the machine was slow.
    EXPECT_GE(RunnerLeft(kAfterHide), RunnerLeft(kMoved));
    EXPECT_EQ(uiPage, kAfterHide.At(80, 290));
}

TEST_F(DemoTest, TheKnobPageTurnsItsPictureWithTheValue)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    const std::string kTurned = Path("screenshot_1.bmp");
    // Dragged round the knob's centre (400, 220) to the upper right: 45 degrees.
    const std::string kLog = Play({Settle(), Click(761, 462), Pause(200), Shoot(kShown), Down(400, 160),
                                   Do(
                                       []
                                       {
                                           for (int i = 1; i <= 6; ++i)
                                           {
                                               PushMove(400 + 12 * i, 160 + 2 * i, true);
                                           }
                                           PushMove(471, 149, true);
                                       }),
                                   Up(471, 149), Pause(200), Shoot(kTurned), Interrupt()});

    // The dial stretched over the 200 x 200 knob: a blue disc of radius 97 round (400, 220) with its
    // amber pointer straight up, then turned by 45 degrees, the disc whole in both. The turned
    // picture is filtered: a channel may be a step or two off.
    const uint32_t uiPage = 0x203040u;
    const uint32_t uiDisc = 0x1060A0u;
    const uint32_t uiPointer = 0xFFC040u;
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kTurned)) << kLog;
    const struct
    {
        int x;
        int y;
        uint32_t uiUpright;
        uint32_t uiTurned;
        const char* pcWhat;
    } akPoints[] = {
        {100, 100, uiPage, uiPage, "page"},
        {400, 220, uiDisc, uiDisc, "centre"},
        {400, 160, uiPointer, uiDisc, "straight up"},
        {440, 180, uiDisc, uiPointer, "upper right"},
        {310, 130, uiPage, uiPage, "corner of the knob"},
        {400, 100, uiPage, uiPage, "above the knob"},
        {306, 220, uiDisc, uiDisc, "left rim"},
        {494, 220, uiDisc, uiDisc, "right rim"},
        {400, 314, uiDisc, uiDisc, "bottom rim"},
    };
    for (const auto& rkPoint : akPoints)
    {
        EXPECT_TRUE(Near(kShot.At(rkPoint.x, rkPoint.y), rkPoint.uiUpright, 4))
            << rkPoint.pcWhat << ", upright: " << std::hex << kShot.At(rkPoint.x, rkPoint.y);
        EXPECT_TRUE(Near(kAfter.At(rkPoint.x, rkPoint.y), rkPoint.uiTurned, 4))
            << rkPoint.pcWhat << ", turned: " << std::hex << kAfter.At(rkPoint.x, rkPoint.y);
    }
}

TEST_F(DemoTest, TheFlipPageTurnsToItsSecondCardAndFadesBack)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::vector<std::string> kShots = {Path("screenshot_0.bmp"), Path("screenshot_1.bmp"),
                                             Path("screenshot_2.bmp")};
    // "Flip", then the card's button twice: each transition takes 600 ms.
    const std::string kLog = Play({Settle(), Click(684, 462), Pause(300), Shoot(kShots[0]), Click(400, 286),
                                   Pause(1200), Shoot(kShots[1]), Click(400, 286), Pause(1200),
                                   Shoot(kShots[2]), Click(684, 462), Pause(200), Quit()});

    // The page's background, and the card's face beside its button.
    const uint32_t auiFaces[3] = {0xE0A030u, 0x30A0E0u, 0xE0A030u};
    for (size_t i = 0; i < kShots.size(); ++i)
    {
        Screenshot_t kShot;
        ASSERT_TRUE(kShot.Load(kShots[i])) << i << kLog;
        EXPECT_EQ(kShot.At(20, 20), 0x203040u) << i;
        EXPECT_EQ(kShot.At(270, 140), auiFaces[i]) << i << std::hex << " " << kShot.At(270, 140);
        EXPECT_EQ(kShot.At(530, 300), auiFaces[i]) << i;
    }
}

TEST_F(DemoTest, TheWheelButtonShowsTheMinutesWheelAndTheButtonWheel)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_1.bmp");
    // The page is shown, taken, and removed again, which uncovers the Quit button.
    const std::string kLog =
        Play({Settle(), Shoot(Path("screenshot_0.bmp")), Click(530, 462), Pause(300), Shoot(kShown),
              Tap(530, 462), Pause(100), Shoot(Path("screenshot_2.bmp")), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    // Pixels of exactly the colour.
    const auto Count = [&kShot](int x0, int y0, int x1, int y1, uint32_t uiColor)
    { return CountNear(kShot, x0, y0, x1, y1, uiColor); };
    // The page's background covers the main dialog.
    EXPECT_GT(Count(0, 0, 800, 440, 0x203040u), 200000);
    // The current minute "00" in amber, in the middle slot of the wheel (y 180 to 220) only,
    // centred across it; the other minutes in grey above and below it.
    const int iAmber = Count(100, 180, 220, 220, 0xFFC040u);
    EXPECT_GT(iAmber, 40);
    EXPECT_EQ(iAmber, Count(0, 0, 800, 440, 0xFFC040u));
    EXPECT_NEAR(Count(100, 180, 160, 220, 0xFFC040u), Count(160, 180, 220, 220, 0xFFC040u), iAmber / 10);
    EXPECT_GT(Count(100, 100, 220, 180, 0x8090A0u), 20);
    EXPECT_GT(Count(100, 220, 220, 300, 0x8090A0u), 20);
    // The button wheel: three buttons of 60 px one after another from the one before the
    // current one, whose top rests at the snapping position 70 (y 170); nothing beyond them.
    for (int y : {110, 170, 230})
    {
        EXPECT_GT(200 * 60 - Count(300, y, 500, y + 60, 0x203040u), 3000) << y;
    }
    EXPECT_EQ(Count(300, 100, 500, 110, 0x203040u), 200 * 10);
    EXPECT_EQ(Count(300, 290, 500, 430, 0x203040u), 200 * 140);
}

TEST_F(DemoTest, ThePagesButtonShowsTheFiveContainersAndTheNextClickRemovesThem)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    const std::string kRemoved = Path("screenshot_1.bmp");
    const std::string kLog = Play({Settle(), Click(607, 462), Pause(300), Shoot(kShown), Click(607, 462),
                                   Pause(300), Shoot(kRemoved), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    struct Point_t
    {
        int x;
        int y;
        uint32_t uiColor;
        const char* pcWhat;
    };
    const Point_t akPoints[] = {
        {790, 430, 0x203040u, "page background"},
        {140, 95, 0xC04040u, "first swiped page"},
        {400, 122, 0xF0C030u, "front child of the ring, scaled up"},
        {660, 95, 0x60A0A0u, "fragment loaded from PF"},
        {30, 210, 0xE0A020u, "layer content after the merge"},
        {140, 275, 0x802000u, "inner square of the layer"},
        {400, 250, 0xD0D0A0u, "pane above the handle"},
        {400, 310, 0xFFFFFFu, "split handle"},
        {400, 380, 0xA0D0D0u, "pane below the handle"},
    };
    for (const Point_t& rkPoint : akPoints)
    {
        EXPECT_EQ(rkPoint.uiColor, kShot.At(rkPoint.x, rkPoint.y))
            << rkPoint.pcWhat << ": " << std::hex << kShot.At(rkPoint.x, rkPoint.y);
    }
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kRemoved)) << kLog;
    for (const Point_t& rkPoint : akPoints)
    {
        EXPECT_NE(rkPoint.uiColor, kAfter.At(rkPoint.x, rkPoint.y)) << rkPoint.pcWhat;
    }
}

TEST_F(DemoTest, TheScrollPageShowsRowsThatFollowADrag)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    const std::string kDragged = Path("screenshot_1.bmp");
    // 150 px up in steps; the finger rests before lifting, so no glide. The page covers
    // Quit: it is toggled away first.
    const std::string kLog =
        Play({Settle(), Click(453, 462), Pause(200), Shoot(kShown), Down(150, 300),
              Do(
                  []
                  {
                      for (int y = 285; y >= 150; y -= 15)
                      {
                          PushMove(150, y, true);
                          Sleep(10);
                      }
                  }),
              Pause(300), Up(150, 150), Pause(100), Shoot(kDragged), Click(453, 462), Pause(200), Quit()});

    // Rows 46 high every 50 px from y 40 in the touch view; row i has red 0x40 + 10 i,
    // green 0x80 and blue 0xFF minus its red.
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    EXPECT_EQ(kShot.At(700, 400), 0x203040u);
    EXPECT_EQ(kShot.At(150, 110), 0x4A80B5u);
    EXPECT_EQ(kShot.At(150, 138), 0x203040u);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kDragged)) << kLog;
    // Moved up by 150: row 4 now at row 1's place.
    EXPECT_EQ(kAfter.At(150, 110), 0x688097u);
}

// "Keys" opens a page with both keyboards, built from the layout file among the general
// resources: a held key of the self-drawn one shows the selected colour, the button
// keyboard's keys stand on the built-in key image.
TEST_F(DemoTest, TheKeysPageShowsBothKeyboardsAndAPressedKey)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kPressed = Path("screenshot_0.bmp");
    const std::string kReleased = Path("screenshot_1.bmp");
    // "A", second line of the self-drawn keyboard, held for the first screenshot.
    const std::string kLog =
        Play({Settle(), Click(758, 414), Pause(300), Down(380, 162), Pause(200), Shoot(kPressed),
              Up(380, 162), Pause(300), Shoot(kReleased), Click(758, 414), Pause(300), Quit(), Pause(300)});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kPressed)) << kLog;
    EXPECT_EQ(0x203040u, kShot.At(700, 350));
    EXPECT_EQ(0x40C0F0u, kShot.At(369, 138));
    EXPECT_EQ(0xE0E0E0u, kShot.At(369, 83));
    EXPECT_EQ(0xC8C8C8u, kShot.At(24, 84));

    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kReleased));
    EXPECT_EQ(0xE0E0E0u, kAfter.At(369, 138));
}

// The "List" page: rows of 30 px from (20, 20); a click on the third selects it in the
// base colour of the demo's properties (-13), the others keep their white background.
TEST_F(DemoTest, TheListPageSelectsTheClickedRow)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kShown = Path("screenshot_0.bmp");
    const std::string kPicked = Path("screenshot_1.bmp");
    const std::string kLog = Play({Settle(), Click(758, 374), Pause(300), Shoot(kShown), Click(100, 95),
                                   Pause(200), Shoot(kPicked), Click(758, 374), Pause(200), Quit()});

    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kShown)) << kLog;
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kPicked)) << kLog;
    // Right of the text, inside each row.
    for (const int y : {35, 65, 95, 125})
    {
        EXPECT_EQ(kShot.At(250, y), 0xFFFFFFu) << y;
        EXPECT_EQ(kAfter.At(250, y), y == 95 ? 0x4A7DB5u : 0xFFFFFFu) << y;
    }
    // The page's background beside the list.
    EXPECT_EQ(kAfter.At(500, 300), 0x203040u);
}

// The "List" page's combo box at (360, 20), 220 x 30 with its open button at the right: the
// button opens the list of colours below it in rows of 30 px, a click on "Green" closes it
// and the header shows the text on its white strip.
TEST_F(DemoTest, TheListPageComboBoxOpensAndShowsThePickedText)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    const std::string kClosed = Path("screenshot_0.bmp");
    const std::string kOpen = Path("screenshot_1.bmp");
    const std::string kPicked = Path("screenshot_2.bmp");
    // The List toggle, the open button, the row of "Green", each followed by a screenshot;
    // then the toggle again, as the page covers Quit, and Quit.
    const std::string kLog =
        Play({Settle(), Click(758, 374), Pause(300), Shoot(kClosed), Click(565, 35), Pause(300), Shoot(kOpen),
              Click(450, 96), Pause(300), Shoot(kPicked), Click(758, 374), Pause(300), Quit(), Pause(300)});
    Screenshot_t kShot;
    Screenshot_t kShotOpen;
    Screenshot_t kAfter;
    ASSERT_TRUE(kShot.Load(kClosed) && kShotOpen.Load(kOpen) && kAfter.Load(kPicked)) << kLog;
    // Pixels of the header's strip, left of the button, that are not its white: the first
    // colour from the start, another text after the pick.
    const auto TextPixels = [](const Screenshot_t& rkShot)
    { return CountOtherThan(rkShot, 362, 22, 548, 48, 0xFFFFFFu); };
    EXPECT_GT(TextPixels(kShot), 20);
    int iChanged = 0;
    for (int y = 22; y < 48; ++y)
    {
        for (int x = 362; x < 548; ++x)
        {
            iChanged += kShot.At(x, y) != kAfter.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(iChanged, 20);
    // The list under the header, framed; closed again after the pick.
    EXPECT_EQ(kShot.At(450, 96), 0x203040u);
    EXPECT_NE(kShotOpen.At(450, 66), 0x203040u);
    EXPECT_NE(kShotOpen.At(450, 96), 0x203040u);
    EXPECT_EQ(kShotOpen.At(360, 100), 0xC0C0C0u);
    EXPECT_EQ(kAfter.At(450, 96), 0x203040u);
    EXPECT_GT(TextPixels(kAfter), 20);
}

// A text asking for a font that is not registered: the window shows the rest (the
// background and a text in a registered font) over several redraws, and one ERROR line
// names the dialog file, the object and the ID.
TEST_F(DemoTest, ATextWithAnUnknownFontLeavesTheRestDrawnAndIsNamedOnce)
{
    if (ThreadSanitized())
    {
        GTEST_SKIP() << "SDL is not instrumented for ThreadSanitizer";
    }
    // Fonts -2 to 1, font 1 the only face.
    const auto Font = [](const std::string& kPath, int iSize)
    {
        return "<Font>\n<FontPath>" + kPath + "</FontPath>\n<FontSize>" + std::to_string(iSize) +
               "</FontSize>\n<FontStyle>0</FontStyle>\n<Permanent>true</Permanent>\n<Comment></Comment>\n"
               "</Font>\n";
    };
    std::ofstream(Path("fonts_F.xml")) << "<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>-2</"
                                          "IDofFirstFont>\n<FontCount>4</FontCount>\n" +
                                              Font("", 0) + Font("", 0) + Font("", 0) +
                                              Font(fonttest::FindDejaVuFont("DejaVuSans.ttf"), 20) +
                                              "</Fonts>\n";
    runtimetest::ConfigFields_t kFields;
    kFields.m_kFonts = "F";
    kFields.m_kDialog = "D";
    std::ofstream(Path("TamselConfig.xml")) << runtimetest::BuildConfig(kFields);

    // Object 7 on the left asks for the font of the case, object 8 on the right for font 1.
    const auto Dialog = [](const std::string& kFont)
    {
        CGUICompositeObject kDialog(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(1));
        for (int i = 0; i < 2; ++i)
        {
            CGUITextField* pkField =
                new CGUITextField(&kDialog, 10.0f + 160.0f * static_cast<float>(i), 100.0f, 140.0f, 40.0f,
                                  Zt_String("Wxyz"), false, ImageResource_t(0), ObjectHandle_t(7 + i));
            pkField->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        }
        std::string kText = facttest::WriteDialogXML(kDialog);
        const std::string kTag = "<TextFontID>0</TextFontID>";
        size_t uiAt = 0;
        for (const std::string& rkFont : {kFont, std::string("1")})
        {
            uiAt = kText.find(kTag, uiAt);
            if (uiAt == std::string::npos)
            {
                return std::string();
            }
            kText.replace(uiAt, kTag.size(), "<TextFontID>" + rkFont + "</TextFontID>");
        }
        return kText;
    };
    for (const char* pcFont : {"50", "2147483647", "-3"})
    {
        SCOPED_TRACE(pcFont);
        const std::string kDialog = Dialog(pcFont);
        ASSERT_FALSE(kDialog.empty());
        std::ofstream(Path("D.xml")) << kDialog;
        std::remove(Path("Tamsel.log").c_str());
        const std::string kFirst = Path("screenshot_0.bmp");
        const std::string kSecond = Path("screenshot_1.bmp");
        std::remove(kFirst.c_str());
        std::remove(kSecond.c_str());
        const int iCode = Run({},
                              [kFirst, kSecond]
                              {
                                  if (WaitFor([] { return Window() != nullptr; }))
                                  {
                                      // Each screenshot draws the window again; the program is
                                      // ended also when one does not come.
                                      Settle()();
                                      Shoot(kFirst)() && Shoot(kSecond)();
                                      Interrupt()();
                                  }
                              });
        EXPECT_EQ(iCode, 0);
        const std::string kLog = Log();
        std::vector<std::string> kErrors;
        for (size_t uiAt = kLog.find("ERROR: "); uiAt != std::string::npos;
             uiAt = kLog.find("ERROR: ", uiAt + 1))
        {
            kErrors.push_back(kLog.substr(uiAt, kLog.find('\n', uiAt) - uiAt));
        }
        ASSERT_EQ(kErrors.size(), 1u) << kLog;
        for (const std::string& rkWord :
             {std::string("'D.xml'"), std::string("object 7 "), std::string("Font ID ") + pcFont + " "})
        {
            EXPECT_NE(kErrors[0].find(rkWord), std::string::npos) << rkWord << " in " << kErrors[0];
        }
        for (const std::string& rkShot : {kFirst, kSecond})
        {
            Screenshot_t kShot;
            ASSERT_TRUE(kShot.Load(rkShot)) << kLog;
            EXPECT_EQ(kShot.At(5, 5), 0x102030u);
            EXPECT_GT(CountOtherThan(kShot, 170, 100, 310, 140, 0x102030u), 40);
        }
    }
}

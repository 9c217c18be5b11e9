// The gallery's wiring pages played as a user would: each behaviour and command of the
// Behaviours, Commands and Data pool pages driven by the pointer, the wheel and the keys,
// and its effect waited for on the screen (or in the log, or in the sound the program
// sends out). Places come from the page files.

#include "X11Play.h"

#include <chrono>

using namespace demotest;

namespace
{
const uint32_t cuiGround = 0x1E2A36u;
const uint32_t cuiLampOn = 0xFFD040u;
const uint32_t cuiLampOff = 0x404850u;

// Pixels of the box near the colour.
int CountIn(const Screenshot_t& rkShot, const Rect_t& kBox, uint32_t uiColor, int iTolerance = 24)
{
    return CountNear(rkShot, kBox.x, kBox.y, kBox.x + kBox.w, kBox.y + kBox.h, uiColor, iTolerance);
}

// Most of the box's middle, a few pixels in from its edges, is of the colour.
bool Filled(const Screenshot_t& rkShot, const Rect_t& kBox, uint32_t uiColor, int iTolerance = 24)
{
    const Rect_t kInner{kBox.x + 4, kBox.y + 4, kBox.w - 8, kBox.h - 8};
    return CountIn(rkShot, kInner, uiColor, iTolerance) > kInner.w * kInner.h * 8 / 10;
}

bool LampLit(const Screenshot_t& rkShot, const Rect_t& kLamp)
{
    return Filled(rkShot, kLamp, cuiLampOn);
}
bool LampOut(const Screenshot_t& rkShot, const Rect_t& kLamp)
{
    return Filled(rkShot, kLamp, cuiLampOff, 8);
}

// The program on the gallery with one page of it open: the play gets the page's places
// and checks what it does; Home and Quit follow. The log is kept for checks after the end.
class CTourWiring : public CX11Run
{
protected:
    void Tour(const std::string& kPage, const std::function<void(CXTestPlayer&)>& kPlay)
    {
        const Rect_t kOpen = GalleryOpener(kPage);
        const Rect_t kQuit = PlaceRect(GalleryFile("G"), 14);
        const Rect_t kHome = PlaceRect(GalleryFile(kPage), 12);
        m_kPage = kPage;
        m_kLog = Play(TAMSEL_GALLERY_RES,
                      [&](CXTestPlayer& kPlayer)
                      {
                          Rest(kPlayer);
                          if (!Handled(kPlayer))
                          {
                              return false;
                          }
                          kPlayer.Click(kOpen.CentreX(), kOpen.CentreY());
                          Rest(kPlayer);
                          if (!Handled(kPlayer))
                          {
                              return false;
                          }
                          kPlay(kPlayer);
                          kPlayer.Click(kHome.CentreX(), kHome.CentreY());
                          Rest(kPlayer);
                          if (!Handled(kPlayer))
                          {
                              return false;
                          }
                          kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
                          return true;
                      });
    }

    // The pointer rests on an empty spot at the bottom, over no control.
    static void Rest(CXTestPlayer& rkPlayer) { rkPlayer.MoveTo(400, 476); }

    Rect_t At(int iObjectID) const { return PlaceRect(GalleryFile(m_kPage), iObjectID); }

    void ClickOn(CXTestPlayer& rkPlayer, int iObjectID)
    {
        const Rect_t kBox = At(iObjectID);
        rkPlayer.Click(kBox.CentreX(), kBox.CentreY());
        Rest(rkPlayer);
    }

    // Waits until the window shows what is expected; a failure names it. The window as
    // last read is left in m_kNow.
    bool Sees(CXTestPlayer& rkPlayer, const std::function<bool(const Screenshot_t&)>& kCondition,
              const char* pcWhat)
    {
        const bool bSeen = GrabUntil(rkPlayer, m_kNow, kCondition, 30000);
        EXPECT_TRUE(bSeen) << pcWhat;
        return bSeen;
    }

    // The orange square moved, resized and faded by the first button, then put back by the
    // second; kMoved is a strip of the window it covers only where moved.
    void MovesAndComesBack(CXTestPlayer& rkPlayer, int iSquareID, const Rect_t& kMoved, int iGoID,
                           int iBackID, const char* pcGoFailed, const char* pcBackFailed)
    {
        const Rect_t kSquare = At(iSquareID);
        ClickOn(rkPlayer, iGoID);
        Sees(
            rkPlayer,
            [&](const Screenshot_t& rkShot)
            {
                // Faded, the square is neither its own orange nor the ground.
                return Filled(rkShot, kSquare, cuiGround, 4) && CountIn(rkShot, kMoved, cuiGround, 8) == 0 &&
                       CountIn(rkShot, kMoved, 0xF08030u, 8) == 0;
            },
            pcGoFailed);
        ClickOn(rkPlayer, iBackID);
        Sees(
            rkPlayer, [&](const Screenshot_t& rkShot) { return Filled(rkShot, kSquare, 0xF08030u, 8); },
            pcBackFailed);
    }

    // The picture in one colour, with none of the other left: one image list's picture in place.
    static std::function<bool(const Screenshot_t&)> DrawnIn(const Rect_t& kPicture, uint32_t uiShown,
                                                            uint32_t uiGone)
    {
        return [kPicture, uiShown, uiGone](const Screenshot_t& rkShot)
        { return CountIn(rkShot, kPicture, uiShown) > 400 && CountIn(rkShot, kPicture, uiGone) == 0; };
    }

    // What the window shows once the program has handled all input sent so far.
    Screenshot_t Settled(CXTestPlayer& rkPlayer)
    {
        Screenshot_t kShot;
        const std::string kPath = Shoot(rkPlayer, 300);
        EXPECT_TRUE(!kPath.empty() && kShot.Load(kPath)) << "no screenshot";
        return kShot;
    }

    std::string m_kPage;
    std::string m_kLog;
    Screenshot_t m_kNow;
};
} // namespace

TEST_F(CTourWiring, BehavioursPageClickHoldKeysAndWheel)
{
    Tour("PE",
         [&](CXTestPlayer& kPlayer)
         {
             // Hotkeys: at first the root holds the focus, so R does nothing; after Tab
             // the page's keys reach its hotkeys, which click the buttons.
             const Rect_t kTrack = At(1023);
             const Rect_t kLeftEnd{kTrack.x, kTrack.y - 8, 28, 28};
             const Rect_t kRightEnd{kTrack.x + kTrack.w - 28, kTrack.y - 8, 28, 28};
             kPlayer.Key(XK_r);
             EXPECT_TRUE(Filled(Settled(kPlayer), kLeftEnd, 0x40C0F0u))
                 << "R moved the marker without the focus";
             kPlayer.Key(XK_Tab);
             kPlayer.Key(XK_r);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return Filled(rkShot, kRightEnd, 0x40C0F0u); },
                 "R with the focus on the page did not move the marker right");
             kPlayer.Key(XK_l);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return Filled(rkShot, kLeftEnd, 0x40C0F0u); },
                 "L did not move the marker back");

             // Multi-command: entering lights the lamp, leaving puts it out.
             const Rect_t kPoint = At(1001);
             kPlayer.MoveTo(kPoint.CentreX(), kPoint.CentreY());
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return LampLit(rkShot, At(1002)); },
                 "entering did not light the lamp");
             Rest(kPlayer);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return LampOut(rkShot, At(1002)); },
                 "leaving did not put the lamp out");

             // Single-command on the double click: one click does nothing, two flip the lamp.
             // A click elsewhere in between keeps the next click from pairing with the first.
             ClickOn(kPlayer, 1011);
             EXPECT_TRUE(LampOut(Settled(kPlayer), At(1012))) << "a single click flipped the lamp";
             // A busy machine may hold the program between the two clicks for longer than a
             // double click lasts: then the pair is sent again.
             const Rect_t kDouble = At(1011);
             bool bFlipped = false;
             for (int iTry = 0; iTry < 5 && !bFlipped; ++iTry)
             {
                 ClickOn(kPlayer, 1001);
                 kPlayer.MoveTo(kDouble.CentreX(), kDouble.CentreY());
                 kPlayer.Button(true);
                 kPlayer.Button(false);
                 kPlayer.Button(true);
                 kPlayer.Button(false);
                 Rest(kPlayer);
                 bFlipped = LampLit(Settled(kPlayer), At(1012));
             }
             EXPECT_TRUE(bFlipped) << "the double click did not flip the lamp";

             // Composite: both of its behaviours act on one click.
             ClickOn(kPlayer, 1031);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot)
                 { return LampLit(rkShot, At(1032)) && LampOut(rkShot, At(1034)); },
                 "the composite did not flip both lamps");

             // Object state: the picture goes and comes back.
             const Rect_t kPicture = At(1042);
             ClickOn(kPlayer, 1041);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return Filled(rkShot, kPicture, cuiGround, 4); },
                 "the picture was not hidden");
             ClickOn(kPlayer, 1041);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot)
                 { return CountIn(rkShot, kPicture, 0xE03020u) > kPicture.w * kPicture.h / 5; },
                 "the picture did not come back");

             // Tab switch: each button shows its panel alone.
             const Rect_t kPanels = At(1064);
             const uint32_t auiPanels[3] = {0x40B050u, 0x4060D0u, 0xD04040u};
             for (int i = 0; i < 3; ++i)
             {
                 ClickOn(kPlayer, 1062 + (i == 2 ? -1 : i));
                 Sees(
                     kPlayer,
                     [&](const Screenshot_t& rkShot) { return Filled(rkShot, kPanels, auiPanels[i]); },
                     "a tab button did not show its panel");
             }

             // Object visuals: Move sets place, size and alpha, Back restores them.
             MovesAndComesBack(kPlayer, 1073, Rect_t{330, 418, 60, 24}, 1071, 1072,
                               "Move did not move, resize and fade the square",
                               "Back did not restore the square");

             // Multitouch, as its caption says: each wheel notch over the square moves it one
             // pixel, down when turned away from the user; with Shift sideways, to the right.
             // The pointer stays where it is, on the square all the while.
             const Rect_t kTouched = At(1082);
             const auto SquareAt = [&kTouched](int x, int y)
             {
                 return [&kTouched, x, y](const Screenshot_t& rkShot)
                 {
                     // Its outermost rows and columns are its own, the ones just outside are not.
                     const int w = kTouched.w;
                     const int h = kTouched.h;
                     const auto Count = [&rkShot](const Rect_t& kBox)
                     { return CountIn(rkShot, kBox, 0xC050E0u, 8); };
                     return Count({x, y, w, 1}) == w && Count({x, y + h - 1, w, 1}) == w &&
                            Count({x, y, 1, h}) == h && Count({x + w - 1, y, 1, h}) == h &&
                            Count({x, y - 1, w, 1}) == 0 && Count({x, y + h, w, 1}) == 0 &&
                            Count({x - 1, y, 1, h}) == 0 && Count({x + w, y, 1, h}) == 0;
                 };
             };
             EXPECT_TRUE(SquareAt(kTouched.x, kTouched.y)(Settled(kPlayer)))
                 << "the square is not in its place";
             kPlayer.MoveTo(kTouched.CentreX(), kTouched.CentreY());
             kPlayer.Wheel(12);
             Sees(kPlayer, SquareAt(kTouched.x, kTouched.y + 12),
                  "12 notches did not move the square 12 px down");
             kPlayer.Hold(XK_Shift_L, true);
             kPlayer.Wheel(12);
             Sees(kPlayer, SquareAt(kTouched.x + 12, kTouched.y + 12),
                  "12 notches with Shift did not move the square 12 px right");
             kPlayer.Hold(XK_Shift_L, false);
             Rest(kPlayer);

             // Auto-repeat: held on the track, the slider takes click after click, each one
             // a page of 5 towards the middle: the knob leaves its end and reaches the middle,
             // nine pages on. Above the track's line only the knob draws on the light plate.
             const Rect_t kSlider = At(1051);
             const auto KnobIn = [&](const Screenshot_t& rkShot, int x)
             {
                 const Rect_t kBand{x, kSlider.CentreY() - 9, 24, 4};
                 return CountIn(rkShot, kBand, 0xE8EEF6u, 8) < kBand.w * kBand.h - 8;
             };
             EXPECT_TRUE(KnobIn(Settled(kPlayer), kSlider.x)) << "the knob does not start at the left";
             kPlayer.MoveTo(kSlider.x + kSlider.w - 10, kSlider.CentreY());
             kPlayer.Button(true);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot)
                 { return KnobIn(rkShot, kSlider.CentreX() - 12) && !KnobIn(rkShot, kSlider.x); },
                 "held down, the slider's knob did not page on to the middle");
             kPlayer.Button(false);
             Rest(kPlayer);
         });
}

TEST_F(CTourWiring, CommandsPageDialogSoundStatesResourcesVisualsDelayAndCall)
{
    // The program's sound goes into a file, where a played sound is not silence.
    m_pcAudioDriver = "disk";
    const std::string kSound = Path("sdlaudio.raw");
    const auto Sounding = [&kSound]
    {
        std::ifstream kFile(kSound, std::ios::binary);
        const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
        return kBytes.find_first_not_of('\0') != std::string::npos;
    };
    Tour("PM",
         [&](CXTestPlayer& kPlayer)
         {
             // Load dialog: the message box of PMD comes onto the page; its OK deletes it.
             const Rect_t kBox{250, 150, 300, 150};
             const Screenshot_t kBefore = Settled(kPlayer);
             ClickOn(kPlayer, 1101);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot)
                 { return Differing(kBefore, rkShot, kBox) > kBox.w * kBox.h / 2; },
                 "no message box came");
             kPlayer.Click(kBox.x + kBox.w / 2, kBox.y + kBox.h - 40 + 15);
             Rest(kPlayer);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot)
                 { return Differing(kBefore, rkShot, kBox) < kBox.w * kBox.h / 10; },
                 "OK did not take the message box away");

             // Play sound: silence until the click.
             EXPECT_FALSE(Sounding()) << "sound before the click";
             ClickOn(kPlayer, 1111);
             EXPECT_TRUE(WaitFor(Sounding)) << "the click played no sound";

             // Set object state: the group and its children go and come back.
             const Rect_t kGroup = At(1122);
             ClickOn(kPlayer, 1121);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return CountIn(rkShot, kGroup, 0x40C070u) == 0; },
                 "the group was not hidden");
             ClickOn(kPlayer, 1121);
             Sees(
                 kPlayer,
                 [&](const Screenshot_t& rkShot) { return CountIn(rkShot, kGroup, 0x40C070u) > 600; },
                 "the group did not come back");

             // Switch resource sets: the other image list draws the picture in stripes.
             const Rect_t kPicture = At(1133);
             ClickOn(kPlayer, 1131);
             Sees(kPlayer, DrawnIn(kPicture, 0x8040C0u, 0xE03020u),
                  "image list I2 did not change the picture");
             ClickOn(kPlayer, 1132);
             Sees(kPlayer, DrawnIn(kPicture, 0xE03020u, 0x8040C0u),
                  "image list I did not bring the picture back");

             // Set object visuals: animated to its new place, size and alpha, and back.
             MovesAndComesBack(kPlayer, 1143, Rect_t{300, 280, 80, 24}, 1141, 1142,
                               "Go did not move, resize and fade the square",
                               "Back did not bring the square back");

             // Delay: the lamp cannot light within a second of the click.
             const auto kClicked = std::chrono::steady_clock::now();
             ClickOn(kPlayer, 1161);
             Sees(
                 kPlayer, [&](const Screenshot_t& rkShot) { return LampLit(rkShot, At(1162)); },
                 "the delayed command did not light the lamp");
             EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - kClicked)
                           .count(),
                       1000)
                 << "the lamp lit before the delay was over";

             // Call the application: this program's root logs the call.
             const std::string kCalled =
                 "CallApplicationAPI called with unknown API: Hello and Param: gallery";
             EXPECT_EQ(std::string::npos, Log().find(kCalled));
             ClickOn(kPlayer, 1171);
             EXPECT_TRUE(WaitFor([&] { return Log().find(kCalled) != std::string::npos; })) << Log();
         });
}

TEST_F(CTourWiring, DataPoolPageSharedEntrySetValuesConditionAndToggle)
{
    Tour(
        "PN",
        [&](CXTestPlayer& kPlayer)
        {
            const Rect_t kSlider = At(1201);
            const Rect_t kGauge = At(1202);
            const Rect_t kBar = At(1203);
            const uint32_t cuiFill = 0x3A78C8u;
            // A column of the bar, 1 to 99 per cent of its width in: filled or not.
            const auto BarAt = [&](const Screenshot_t& rkShot, int iPercent)
            { return Near(rkShot.At(kBar.x + kBar.w * iPercent / 100, kBar.CentreY()), cuiFill, 24); };
            // The slider's knob stands over the column of the slider at that percentage.
            const auto KnobNear = [&](const Screenshot_t& rkShot, int iPercent)
            {
                const Rect_t kAround{kSlider.x + (kSlider.w - 16) * iPercent / 100 - 4, kSlider.y, 24,
                                     kSlider.h};
                return CountIn(rkShot, kAround, cuiFill) > 100;
            };
            // Entry 1 holds 30 at the start: all three show it.
            Screenshot_t kStart = Settled(kPlayer);
            EXPECT_TRUE(BarAt(kStart, 25) && !BarAt(kStart, 35)) << "the bar does not show 30";
            EXPECT_TRUE(KnobNear(kStart, 30)) << "the slider does not show 30";

            // Set data pool: 100 fills the bar, moves the knob and turns the needle.
            ClickOn(kPlayer, 1213);
            Sees(
                kPlayer,
                [&](const Screenshot_t& rkShot) {
                    return BarAt(rkShot, 97) && KnobNear(rkShot, 100) &&
                           Differing(kStart, rkShot, kGauge) > 100;
                },
                "100 did not reach the bar, the slider and the gauge");
            ClickOn(kPlayer, 1211);
            Sees(
                kPlayer, [&](const Screenshot_t& rkShot) { return !BarAt(rkShot, 3) && KnobNear(rkShot, 0); },
                "0 did not empty the bar");

            // The slider dragged to the middle writes the entry: the bar follows.
            const Screenshot_t kEmpty = Settled(kPlayer);
            kPlayer.Drag(kSlider.x + 8, kSlider.CentreY(), kSlider.CentreX(), kSlider.CentreY());
            Rest(kPlayer);
            Sees(
                kPlayer,
                [&](const Screenshot_t& rkShot) {
                    return BarAt(rkShot, 40) && !BarAt(rkShot, 60) && Differing(kEmpty, rkShot, kGauge) > 100;
                },
                "the bar and the gauge did not follow the slider");

            // Conditional: the box's value lights the lamp and puts it out again.
            const Rect_t kLamp = At(1232);
            EXPECT_TRUE(LampOut(Settled(kPlayer), kLamp));
            ClickOn(kPlayer, 1231);
            Sees(
                kPlayer, [&](const Screenshot_t& rkShot) { return LampLit(rkShot, kLamp); },
                "ticking the box did not light the lamp");
            ClickOn(kPlayer, 1231);
            Sees(
                kPlayer, [&](const Screenshot_t& rkShot) { return LampOut(rkShot, kLamp); },
                "clearing the box did not put the lamp out");

            // Toggle: on, off, on.
            const Rect_t kToggled = At(1242);
            for (int i = 0; i < 3; ++i)
            {
                ClickOn(kPlayer, 1241);
                const bool bOn = i % 2 == 0;
                Sees(
                    kPlayer,
                    [&](const Screenshot_t& rkShot)
                    { return bOn ? LampLit(rkShot, kToggled) : LampOut(rkShot, kToggled); },
                    bOn ? "the toggle's True command did not run" : "the toggle's False command did not run");
            }
        });
}

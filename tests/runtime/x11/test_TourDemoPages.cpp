// The demo's pages as a user meets them: each row opens a page by its toggle, plays on it
// through XTest, waits for what it expects to see and checks the window. Places come from
// the demo's files.

#include "X11Play.h"

#include <cmath>
#include <memory>

using namespace demotest;

namespace
{
const uint32_t cuiMainGround = 0x336699u;
const uint32_t cuiPageGround = 0x203040u;
// The Quit button's picture, bared again once a page is closed.
const uint32_t cuiQuitFace = 0xB0B0B0u;

std::string DemoFile(const char* pcPage)
{
    return std::string(TAMSEL_DEMO_DIR) + "/" + pcPage + ".xml";
}

Rect_t Place(const char* pcPage, int iObjectID)
{
    return PlaceRect(DemoFile(pcPage), iObjectID);
}

int CountIn(const Screenshot_t& rkShot, const Rect_t& kRect, uint32_t uiColor, int iTolerance)
{
    return CountNear(rkShot, std::max(0, kRect.x), std::max(0, kRect.y),
                     std::min(rkShot.m_iWidth, kRect.x + kRect.w),
                     std::min(rkShot.m_iHeight, kRect.y + kRect.h), uiColor, iTolerance);
}

Rect_t Inset(const Rect_t& kRect, int iBy)
{
    Rect_t kInner = kRect;
    kInner.x += iBy;
    kInner.y += iBy;
    kInner.w -= 2 * iBy;
    kInner.h -= 2 * iBy;
    return kInner;
}

bool Dark(uint32_t uiPixel)
{
    return ((uiPixel >> 16) & 0xFFu) < 0x90u && ((uiPixel >> 8) & 0xFFu) < 0x90u && (uiPixel & 0xFFu) < 0x90u;
}

// The runs of columns of the band that hold a dark pixel, as [first, last] pairs; runs
// closer than three columns are one.
std::vector<std::pair<int, int>> InkRuns(const Screenshot_t& rkShot, int x0, int x1, int y0, int y1)
{
    std::vector<std::pair<int, int>> kRuns;
    for (int x = x0; x < x1; ++x)
    {
        bool bInk = false;
        for (int y = y0; y < y1 && !bInk; ++y)
        {
            bInk = Dark(rkShot.At(x, y));
        }
        if (!bInk)
        {
            continue;
        }
        if (!kRuns.empty() && x - kRuns.back().second <= 3)
        {
            kRuns.back().second = x;
        }
        else
        {
            kRuns.emplace_back(x, x);
        }
    }
    return kRuns;
}

// Pixels inside the field's frame that are not its white face: the typed text.
int FieldInk(const Screenshot_t& rkShot, const Rect_t& kField)
{
    const Rect_t kInner = Inset(kField, 4);
    return kInner.w * kInner.h - CountIn(rkShot, kInner, 0xFFFFFFu, 0);
}

// The demo's wheel of buttons: buttons 60 high, the current one resting one button down.
const int ciWheelRow = 60;

// The dark pixels of the label on the iRow-th row of the wheel's window: the text of the
// button there, whatever its face.
std::vector<bool> LabelInk(const Screenshot_t& rkShot, const Rect_t& kWheel, int iRow)
{
    std::vector<bool> kInk;
    const int iTop = kWheel.y + iRow * ciWheelRow;
    for (int y = iTop + 10; y < iTop + ciWheelRow - 10; ++y)
    {
        for (int x = kWheel.CentreX() - 60; x < kWheel.CentreX() + 60; ++x)
        {
            kInk.push_back(Dark(rkShot.At(x, y)));
        }
    }
    return kInk;
}

// Two labels are the same when their inks differ in a few edge pixels at most.
bool SameLabel(const std::vector<bool>& kA, const std::vector<bool>& kB)
{
    int iInk = 0;
    int iOdd = 0;
    for (size_t i = 0; i < kA.size() && i < kB.size(); ++i)
    {
        iInk += kA[i] ? 1 : 0;
        iOdd += kA[i] != kB[i] ? 1 : 0;
    }
    return iInk > 20 && iOdd * 5 < iInk;
}

// The fewest columns between a column of text and a column of a key's frame along the
// bottom row of the self-drawn keyboard, less its frame's top and bottom lines: frame columns
// are nearly all the frame's grey, text columns hold a pixel darker than the keys' face.
int KeyLabelClearance(const Screenshot_t& rkShot, const Rect_t& kKeyboard)
{
    const int y0 = kKeyboard.y + kKeyboard.h * 3 / 4 + 3;
    const int y1 = kKeyboard.y + kKeyboard.h - 3;
    std::vector<int> kFrames;
    std::vector<int> kText;
    for (int x = kKeyboard.x; x < kKeyboard.x + kKeyboard.w; ++x)
    {
        if (CountNear(rkShot, x, y0, x + 1, y1, 0x808080u, 4) > (y1 - y0) * 9 / 10)
        {
            kFrames.push_back(x);
            continue;
        }
        for (int y = y0; y < y1; ++y)
        {
            if (Brightness(rkShot.At(x, y)) < 0xB0)
            {
                kText.push_back(x);
                break;
            }
        }
    }
    int iClosest = kKeyboard.w;
    for (const int iText : kText)
    {
        for (const int iFrame : kFrames)
        {
            iClosest = std::min(iClosest, std::abs(iText - iFrame) - 1);
        }
    }
    return kText.empty() || kFrames.empty() ? -1 : iClosest;
}

// One play on an open page, and what the window must come to show after it; with a box,
// the window is taken once that box has come to rest while the program handled screenshot
// keys (a key may act on a control that has the focus, such as an open list).
struct Step_t
{
    std::function<void(CXTestPlayer&)> m_kAct;
    std::function<bool(const Screenshot_t&)> m_kAwaited;
    Rect_t m_kAtRest = {0, 0, 0, 0};
};

// A step after which the box shows something else than before it and has come to rest.
Step_t Moves(const Rect_t& kBox, const std::function<void(CXTestPlayer&)>& kAct)
{
    const auto pkBefore = std::make_shared<Screenshot_t>();
    const auto pkRest = std::make_shared<std::function<bool(const Screenshot_t&)>>(AtRest(kBox));
    return {[pkBefore, kAct](CXTestPlayer& rkPlayer)
            {
                GrabWindow(rkPlayer, *pkBefore);
                kAct(rkPlayer);
            },
            [pkBefore, pkRest, kBox](const Screenshot_t& rkShot)
            { return (*pkRest)(rkShot) && Differing(rkShot, *pkBefore, kBox) > 0; }};
}

// As Moves, for a move that ends in an animation (a snap): taken once that has ended.
Step_t Snaps(const Rect_t& kBox, const std::function<void(CXTestPlayer&)>& kAct)
{
    Step_t kStep = Moves(kBox, kAct);
    kStep.m_kAtRest = kBox;
    return kStep;
}

// A step that waits for the window to stop changing (an animation's end) after the play;
// what moves must be seen to move first: the window may not have changed yet.
Step_t Settled(const std::function<void(CXTestPlayer&)>& kAct)
{
    return Snaps({0, 0, 800, 480}, kAct);
}

// A slow drag along y that holds still, the button down, until the box has come to rest
// under the pointer, then lets go; the pointer then leaves.
void HeldDrag(CXTestPlayer& rkPlayer, const Rect_t& kBox, int x, int y0, int y1)
{
    rkPlayer.MoveTo(x, y0);
    rkPlayer.Button(true);
    const int iSteps = 12;
    for (int i = 1; i <= iSteps; ++i)
    {
        rkPlayer.MoveTo(x, y0 + (y1 - y0) * i / iSteps);
    }
    Screenshot_t kHeld;
    GrabAtRest(rkPlayer, kHeld, kBox);
    rkPlayer.Button(false);
    rkPlayer.MoveTo(790, 300);
}

// Picks the second row of 30 of the list page's list, and waits until it is shown selected.
std::vector<Step_t> PickSecondListRow()
{
    const Rect_t kList = Place("PL", 1702);
    return std::vector<Step_t>{{[kList](CXTestPlayer& rkPlayer)
                                {
                                    rkPlayer.Click(kList.x + 40, kList.y + 45);
                                    rkPlayer.MoveTo(790, 300);
                                },
                                [kList](const Screenshot_t& rkShot)
                                { return rkShot.At(kList.x + 200, kList.y + 45) != 0xFFFFFFu; }}};
}

// The rows of a scroll view without its vertical bar (20 pixels) and, when it has one,
// its horizontal bar.
Rect_t Rows(const Rect_t& kView, bool bBottomBar)
{
    return {kView.x, kView.y, kView.w - 20, kView.h - (bBottomBar ? 20 : 0)};
}

// The column right of a page 716 wide, above the List button: only the main dialog's ground.
void BareColumnBesideThePage(const std::vector<Screenshot_t>& rkShots)
{
    const Rect_t kPage = Place("PL", 1700);
    const Rect_t kList = Place("D", 1790);
    EXPECT_EQ(CountOtherThan(rkShots[0], kPage.w, 0, 800, kList.y, cuiMainGround), 0);
}

struct PageRow_t
{
    const char* m_pcName;
    // The toggle of the main dialog that opens the page and closes it again.
    int m_iToggle;
    // A free point of the open page and its colour: the page is there.
    int m_iProbeX;
    int m_iProbeY;
    uint32_t m_uiProbe;
    std::function<std::vector<Step_t>()> m_kSteps;
    // Checks the frame of the page as opened and the frame after each step.
    std::function<void(const std::vector<Screenshot_t>&)> m_kCheck;
};

std::ostream& operator<<(std::ostream& rkOut, const PageRow_t& rkRow)
{
    return rkOut << rkRow.m_pcName;
}

std::vector<PageRow_t> PageRows()
{
    return {
        // The input field shows on the dark page, and what the keyboard types and the
        // self-drawn keys click into it.
        {"KeysFieldShowsTypedAndClickedText", 1690, 700, 350, cuiPageGround,
         []
         {
             const Rect_t kField = Place("PK", 1602);
             const Rect_t kDrawn = Place("PK", 1604);
             const auto pkInk = std::make_shared<int>(0);
             return std::vector<Step_t>{
                 {[kField](CXTestPlayer& rkPlayer)
                  {
                      rkPlayer.Click(kField.x + 40, kField.CentreY());
                      rkPlayer.Type("hello");
                  },
                  [kField, pkInk](const Screenshot_t& rkShot)
                  {
                      *pkInk = FieldInk(rkShot, kField);
                      return *pkInk > 40;
                  }},
                 // "A", first key of the second row.
                 {[kDrawn](CXTestPlayer& rkPlayer)
                  { rkPlayer.Click(kDrawn.x + kDrawn.w / 20, kDrawn.y + kDrawn.h * 3 / 8); },
                  [kField, pkInk](const Screenshot_t& rkShot)
                  { return FieldInk(rkShot, kField) > *pkInk + 10; }},
             };
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kField = Place("PK", 1602);
             const Rect_t kInner = Inset(kField, 4);
             // White while empty: drawn, not left to the page's ground.
             EXPECT_EQ(CountIn(rkShots[0], kInner, 0xFFFFFFu, 0), kInner.w * kInner.h);
             const int iTyped = FieldInk(rkShots[1], kField);
             EXPECT_GT(iTyped, 40);
             EXPECT_GT(FieldInk(rkShots[2], kField), iTyped + 10);
         }},
        // Every self-drawn key stands in a frame of the key picture.
        {"KeysOnscreenKeysHaveFrames", 1690, 700, 350, cuiPageGround, [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kDrawn = Place("PK", 1604);
             // The frame colour of the picture, along 4 rows of keys at least.
             EXPECT_GT(CountIn(rkShots[0], kDrawn, 0x808080u, 4), 4 * kDrawn.w);
         }},
        // The self-drawn keys' labels keep clear of the keys' frames, on the first page and on
        // the digits' page, whose "ABC" is the widest.
        {"KeysLabelsKeepOffTheKeyFrames", 1690, 700, 350, cuiPageGround,
         []
         {
             const Rect_t kDrawn = Place("PK", 1604);
             // The bottom row weighs abc 2, 123 2, SYM 2, SPACE 6 and ENTER 3 on the first page.
             const Rect_t kBottom = {kDrawn.x, kDrawn.y + kDrawn.h * 3 / 4, kDrawn.w, kDrawn.h / 4};
             return std::vector<Step_t>{Moves(kBottom,
                                              [kDrawn](CXTestPlayer& rkPlayer)
                                              {
                                                  rkPlayer.Click(kDrawn.x + kDrawn.w * 3 / 15,
                                                                 kDrawn.y + kDrawn.h * 7 / 8);
                                                  rkPlayer.MoveTo(790, 300);
                                              })};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kDrawn = Place("PK", 1604);
             for (size_t i = 0; i < rkShots.size(); ++i)
             {
                 EXPECT_GE(KeyLabelClearance(rkShots[i], kDrawn), 5) << "frame " << i;
             }
         }},
        // The list's rows keep their text clear of the list's edges.
        {"ListRowsKeepOffTheListsEdges", 1790, 500, 300, cuiPageGround, [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         { ExpectInkInside(rkShots[0], Place("PL", 1702), DarkInk, 4, "list"); }},
        // The page's button stays lit while a row of the list on its page is picked, which
        // takes the focus.
        {"ListButtonStaysLitWhileTheListIsUsed", 1790, 500, 300, cuiPageGround, PickSecondListRow,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kButton = Place("D", 1790);
             EXPECT_TRUE(DemoPageButtonLit(rkShots[0], kButton)) << "as the page opened";
             EXPECT_TRUE(DemoPageButtonLit(rkShots[1], kButton)) << "after a row was picked";
         }},
        // A picked row is marked across the whole list, up to its right edge.
        {"ListSelectionReachesTheListsRightEdge", 1790, 500, 300, cuiPageGround, PickSecondListRow,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             // Above the row's text.
             const Rect_t kList = Place("PL", 1702);
             const uint32_t uiBar = rkShots[1].At(kList.x + 200, kList.y + 45);
             EXPECT_EQ(
                 CountNear(rkShots[1], kList.x, kList.y + 33, kList.x + kList.w, kList.y + 34, uiBar, 0),
                 kList.w);
         }},
        // The combo box shows its first colour from the start, beside a drop button with
        // an arrow.
        {"ListComboShowsAChoiceAndAnArrow", 1790, 500, 300, cuiPageGround,
         [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kCombo = Place("PL", 1791);
             Rect_t kStrip = Inset(kCombo, 2);
             kStrip.w -= kCombo.h;
             EXPECT_GT(kStrip.w * kStrip.h - CountIn(rkShots[0], kStrip, 0xFFFFFFu, 0), 20);
             Rect_t kButton = Inset(kCombo, 2);
             kButton.x = kCombo.x + kCombo.w - kCombo.h + 2;
             kButton.w = kCombo.h - 4;
             EXPECT_GT(CountIn(rkShots[0], kButton, 0xC8C8C8u, 4), 100);
             EXPECT_GT(CountIn(rkShots[0], kButton, 0x203040u, 4), 40);
         }},
        // Dragged up by two buttons and snapped, the button wheel still fills its window:
        // no slot of it shows the page.
        {"WheelOfButtonsFullAfterADragAndSnap", 1200, 700, 400, cuiPageGround,
         []
         {
             const Rect_t kWheel = Place("PW", 1204);
             return std::vector<Step_t>{Settled(
                 [kWheel](CXTestPlayer& rkPlayer)
                 {
                     rkPlayer.Drag(kWheel.CentreX(), kWheel.CentreY() + 40, kWheel.CentreX(),
                                   kWheel.CentreY() - 90);
                     rkPlayer.MoveTo(790, 300);
                 })};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kWheel = Place("PW", 1204);
             for (const Screenshot_t& rkShot : rkShots)
             {
                 int iBare = 0;
                 for (int y = kWheel.y; y < kWheel.y + kWheel.h; ++y)
                 {
                     iBare += Near(rkShot.At(kWheel.CentreX(), y), cuiPageGround, 4) ? 1 : 0;
                 }
                 EXPECT_EQ(iBare, 0) << &rkShot - &rkShots[0];
             }
         }},
        // Slow drags of one button, each held still before the release, turn the wheel of
        // buttons a button each way: two down, then two back up, to the button it opened on.
        {"WheelOfButtonsTurnsAButtonPerSlowDrag", 1200, 700, 400, cuiPageGround,
         []
         {
             const Rect_t kWheel = Place("PW", 1204);
             const int iResting = kWheel.y + ciWheelRow * 3 / 2;
             std::vector<Step_t> kSteps;
             for (const int iBy : {ciWheelRow, ciWheelRow, -ciWheelRow, -ciWheelRow})
             {
                 kSteps.push_back(
                     Snaps(kWheel, [kWheel, iResting, iBy](CXTestPlayer& rkPlayer)
                           { HeldDrag(rkPlayer, kWheel, kWheel.CentreX(), iResting, iResting + iBy); }));
             }
             return kSteps;
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kWheel = Place("PW", 1204);
             const auto Label = [&rkShots, &kWheel](size_t uiShot, int iRow)
             { return LabelInk(rkShots[uiShot], kWheel, iRow); };
             // Opened on "One" below "Five": labels that tell apart.
             ASSERT_FALSE(SameLabel(Label(0, 1), Label(0, 0)));
             // Down: the button above comes to rest ("Five"), then the one above it ("Four").
             EXPECT_TRUE(SameLabel(Label(1, 1), Label(0, 0)));
             EXPECT_TRUE(SameLabel(Label(2, 1), Label(1, 0)));
             // Up: back over "Five" to "One".
             EXPECT_TRUE(SameLabel(Label(3, 1), Label(1, 1)));
             EXPECT_TRUE(SameLabel(Label(4, 1), Label(0, 1)));
         }},
        // Turned by 45 degrees, the knob's picture keeps all of itself: nothing of it is cut by
        // the knob's square, and its pointer points to the upper right.
        {"KnobTurnsWithoutLosingItsCorners", 1500, 100, 100, cuiPageGround,
         []
         {
             const Rect_t kKnob = Place("PR", 1502);
             return std::vector<Step_t>{Settled(
                 [kKnob](CXTestPlayer& rkPlayer)
                 {
                     const int x = kKnob.CentreX();
                     const int y = kKnob.CentreY();
                     rkPlayer.Drag(x, y - 60, x + 71, y - 71);
                     rkPlayer.MoveTo(790, 300);
                 })};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kKnob = Place("PR", 1502);
             const auto Picture = [&kKnob](const Screenshot_t& rkShot)
             { return kKnob.w * kKnob.h - CountIn(rkShot, kKnob, cuiPageGround, 4); };
             const int iUpright = Picture(rkShots[0]);
             ASSERT_GT(iUpright, kKnob.w * kKnob.h / 2);
             EXPECT_NEAR(Picture(rkShots[1]), iUpright, iUpright / 50);
             Rect_t kUpperRight = kKnob;
             kUpperRight.x = kKnob.CentreX() + 5;
             kUpperRight.w = kKnob.w / 2 - 5;
             kUpperRight.h = kKnob.h / 2 - 5;
             const int iPointer = CountIn(rkShots[1], kKnob, 0xFFC040u, 8);
             EXPECT_GT(iPointer, 100);
             EXPECT_GT(CountIn(rkShots[1], kUpperRight, 0xFFC040u, 8), iPointer * 8 / 10);
         }},
        // A wheel notch towards the user moves the touch scroll view and the scroll view on
        // by a row: the 50 pixels of a touch row, the 40 of a band of the picture.
        {"ScrollViewsMoveARowPerNotch", 1100, 700, 350, cuiPageGround,
         []
         {
             std::vector<Step_t> kSteps;
             for (const int iView : {1102, 1103})
             {
                 const Rect_t kView = Place("PS", iView);
                 kSteps.push_back(Moves(Rows(kView, iView == 1103),
                                        [kView](CXTestPlayer& rkPlayer)
                                        {
                                            rkPlayer.MoveTo(kView.CentreX(), kView.CentreY());
                                            rkPlayer.Wheel(-1);
                                            rkPlayer.MoveTo(790, 300);
                                        }));
             }
             return kSteps;
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kTouch = Rows(Place("PS", 1102), false);
             const Rect_t kPlain = Rows(Place("PS", 1103), true);
             EXPECT_EQ(VerticalShift(rkShots[0], rkShots[1], kTouch.x, kTouch.y, kTouch.x + kTouch.w,
                                     kTouch.y + kTouch.h),
                       50);
             EXPECT_EQ(VerticalShift(rkShots[1], rkShots[2], kPlain.x, kPlain.y, kPlain.x + kPlain.w,
                                     kPlain.y + kPlain.h),
                       40);
         }},
        // The combo box's open list (three rows of 30 below it) moves on by a row per notch of
        // the wheel over it; Escape closes it.
        {"ListComboListMovesARowPerNotch", 1790, 500, 300, cuiPageGround,
         []
         {
             const Rect_t kCombo = Place("PL", 1791);
             const Rect_t kList = {kCombo.x + 1, kCombo.y + kCombo.h + 1, kCombo.w - 22, 3 * kCombo.h - 2};
             return std::vector<Step_t>{
                 Moves(kList,
                       [kCombo](CXTestPlayer& rkPlayer)
                       {
                           rkPlayer.Click(kCombo.x + kCombo.w - kCombo.h / 2, kCombo.CentreY());
                           rkPlayer.MoveTo(kCombo.CentreX(), kCombo.y + kCombo.h * 5 / 2);
                       }),
                 Moves(kList, [](CXTestPlayer& rkPlayer) { rkPlayer.Wheel(-1); }),
                 {[](CXTestPlayer& rkPlayer) { rkPlayer.Key(XK_Escape); }, [kList](const Screenshot_t& rkShot)
                  { return rkShot.At(kList.CentreX(), kList.CentreY()) == cuiPageGround; }},
             };
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kCombo = Place("PL", 1791);
             const Rect_t kList = {kCombo.x + 1, kCombo.y + kCombo.h + 1, kCombo.w - 22, 3 * kCombo.h - 2};
             EXPECT_EQ(VerticalShift(rkShots[1], rkShots[2], kList.x, kList.y, kList.x + kList.w,
                                     kList.y + kList.h),
                       kCombo.h);
         }},
        // The graph's x labels below its axis are whole, from "-12" to "12": the leftmost one
        // begins inside the graph and is as wide as the one beside it.
        {"DataGraphShowsItsLabelsWhole", 300, 470, 150, 0xF4F4F0u, [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kGraph = Place("DD", 307);
             const int iAxisY = kGraph.CentreY();
             const std::vector<std::pair<int, int>> kRuns =
                 InkRuns(rkShots[0], kGraph.x, kGraph.x + kGraph.w, iAxisY + 4, iAxisY + 20);
             ASSERT_GE(kRuns.size(), 3u);
             EXPECT_GT(kRuns[0].first, kGraph.x + 1);
             EXPECT_GE(kRuns[0].second - kRuns[0].first, kRuns[1].second - kRuns[1].first - 1);
             // It is "-12", a digit wider than the "-9" beside it; its mirror "12" ends inside.
             EXPECT_GT(kRuns[0].second - kRuns[0].first, kRuns[1].second - kRuns[1].first + 2);
             EXPECT_LT(kRuns.back().second, kGraph.x + kGraph.w - 1);
             EXPECT_GT(kRuns[0].second - kRuns[0].first, kRuns.back().second - kRuns.back().first);
         }},
        // The lowest labels of the graph ("-4") and the plot ("-2"), left of their value axes,
        // keep 6 px or more clear of the panel's bottom edge.
        {"DataLabelsKeepClearOfThePanelsBottom", 300, 470, 150, 0xF4F4F0u,
         [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kPanel = Place("DD", 302);
             const Rect_t kGraph = Place("DD", 307);
             const Rect_t kPlot = Place("DD", 308);
             const int iEdge = kPanel.y + kPanel.h - 1;
             for (const Rect_t& kLabels : {Rect_t{kGraph.CentreX() - 20, kGraph.y, 17, iEdge - kGraph.y},
                                           Rect_t{kPlot.x, kPlot.y, 27, iEdge - kPlot.y}})
             {
                 const Extent_t kInk = ExtentOf(rkShots[0], kLabels, DarkInk);
                 ASSERT_GT(kInk.m_iCount, 20) << kLabels.x;
                 EXPECT_GE(iEdge - kInk.m_iBottom - 1, 6) << kLabels.x;
             }
         }},
        // The main dialog's chart draws nothing below the 440 px that a page loaded over it
        // covers.
        {"MainChartStaysUnderAPage", 1200, 700, 400, cuiPageGround, [] { return std::vector<Step_t>(); },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kChart = Place("D", 201);
             const Rect_t kPage = Place("PW", 1201);
             EXPECT_EQ(CountOtherThan(rkShots[0], kChart.x, kPage.h, kChart.x + kChart.w, 480, cuiMainGround),
                       0);
         }},
        // Beside the List and Keys pages, which leave their buttons' column free, the main
        // dialog's focus strip does not show: the column is bare down to the List button.
        {"ListLeavesNoStripBesideThePage", 1790, 500, 300, cuiPageGround,
         [] { return std::vector<Step_t>(); }, BareColumnBesideThePage},
        {"KeysLeavesNoStripBesideThePage", 1690, 700, 350, cuiPageGround,
         [] { return std::vector<Step_t>(); }, BareColumnBesideThePage},
    };
}

class DemoPageTour : public CX11Run, public ::testing::WithParamInterface<PageRow_t>
{
};

} // namespace

TEST_P(DemoPageTour, Row)
{
    const PageRow_t& rkRow = GetParam();
    const Rect_t kToggle = Place("D", rkRow.m_iToggle);
    const Rect_t kQuit = Place("D", 2);
    const std::vector<Step_t> kSteps = rkRow.m_kSteps();
    std::vector<Screenshot_t> kShots(1 + kSteps.size());
    std::vector<bool> kSeen(kShots.size(), false);
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             if (!ClickOnceTakingInput(kPlayer, kToggle.CentreX(), kToggle.CentreY(), 790, 300))
             {
                 return false;
             }
             kPlayer.MoveTo(790, 300);
             // The page once its transition is over (a screenshot is taken; some pages play on).
             const auto Opened = [&rkRow](const Screenshot_t& rkShot)
             { return rkShot.At(rkRow.m_iProbeX, rkRow.m_iProbeY) == rkRow.m_uiProbe; };
             kSeen[0] = GrabUntil(kPlayer, kShots[0], Opened) && Handled(kPlayer) &&
                        GrabUntil(kPlayer, kShots[0], Opened);
             for (size_t i = 0; i < kSteps.size(); ++i)
             {
                 kSteps[i].m_kAct(kPlayer);
                 kSeen[i + 1] =
                     kSteps[i].m_kAtRest.w > 0
                         ? GrabAtRest(kPlayer, kShots[i + 1], kSteps[i].m_kAtRest, kSteps[i].m_kAwaited)
                         : GrabUntil(kPlayer, kShots[i + 1], kSteps[i].m_kAwaited);
             }
             // Closed again by its toggle, which bares Quit.
             Screenshot_t kClosed;
             kPlayer.Click(kToggle.CentreX(), kToggle.CentreY());
             kPlayer.MoveTo(790, 300);
             if (!GrabUntil(kPlayer, kClosed,
                            [](const Screenshot_t& rkShot) { return rkShot.At(12, 12) == cuiQuitFace; }))
             {
                 return false;
             }
             kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
             return true;
         });
    for (size_t i = 0; i < kShots.size(); ++i)
    {
        ASSERT_EQ(kShots[i].m_iWidth, 800) << "frame " << i;
        EXPECT_TRUE(kSeen[i]) << "frame " << i << " never showed what was awaited";
    }
    rkRow.m_kCheck(kShots);
}

INSTANTIATE_TEST_SUITE_P(DemoPages, DemoPageTour, ::testing::ValuesIn(PageRows()),
                         [](const ::testing::TestParamInfo<PageRow_t>& rkInfo)
                         { return std::string(rkInfo.param.m_pcName); });

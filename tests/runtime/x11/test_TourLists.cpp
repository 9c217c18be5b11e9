// The gallery's lists page and the demo's list page played as a user would, each item
// checked on the screenshots: rows of the open combo list hold text, a list's arrow and
// the wheel scroll by a row, the wheel of buttons fills its box, a selected row keeps its
// text.

#include "X11Play.h"

using namespace demotest;

namespace
{
const uint32_t cuiPageBackground = 0x1E2A36u;

int Luminance(uint32_t uiColor)
{
    return static_cast<int>(((uiColor >> 16) & 0xFFu) * 3 + ((uiColor >> 8) & 0xFFu) * 6 +
                            (uiColor & 0xFFu)) /
           10;
}

// Pixels of the box darker than iBelow (or, with bLighter, lighter than iBelow).
int CountLuminance(const Screenshot_t& kShot, int x0, int y0, int x1, int y1, int iBelow,
                   bool bLighter = false)
{
    int iCount = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            iCount += (Luminance(kShot.At(x, y)) < iBelow) != bLighter ? 1 : 0;
        }
    }
    return iCount;
}

// How far the content of the box moved up from the first shot to the second: the shift
// (0 to 80 pixels) under which the second matches the first best.
int UpwardShift(const Screenshot_t& kBefore, const Screenshot_t& kAfter, int x0, int y0, int x1, int y1)
{
    int iBest = 0;
    int iBestMismatch = -1;
    for (int iShift = 0; iShift <= 80 && y0 + iShift < y1; ++iShift)
    {
        int iMismatch = 0;
        for (int y = y0; y + iShift < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                iMismatch += kAfter.At(x, y) != kBefore.At(x, y + iShift) ? 1 : 0;
            }
        }
        // Per compared row, so that a large shift is not favoured for comparing less.
        iMismatch = iMismatch * 100 / (y1 - y0 - iShift);
        if (iBestMismatch < 0 || iMismatch < iBestMismatch)
        {
            iBestMismatch = iMismatch;
            iBest = iShift;
        }
    }
    return iBest;
}

struct Box_t
{
    int x0, y0, x1, y1;
};

Box_t Inside(const PlacedControl_t& rkControl, int iRight = 0, int iBottom = 0)
{
    return {rkControl.m_aiRect[0], rkControl.m_aiRect[1],
            rkControl.m_aiRect[0] + rkControl.m_aiRect[2] - iRight,
            rkControl.m_aiRect[1] + rkControl.m_aiRect[3] - iBottom};
}

// The scroll bars' thickness: the width of an arrow button.
const int ciBar = 20;
} // namespace

TEST_F(CX11Run, TourListsPageScrollsChoosesAndFillsItsWheels)
{
    const std::vector<PlacedControl_t> kStart = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/G.xml");
    const std::vector<PlacedControl_t> kPage = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/PL.xml");
    // The start page's buttons from object ID 20 on: PB, PV, PX, PL, ...
    const PlacedControl_t* pkOpen = FindPlaced(kStart, 23);
    const PlacedControl_t* pkList = FindPlaced(kPage, 401);
    const PlacedControl_t* pkScroll = FindPlaced(kPage, 402);
    const PlacedControl_t* pkTouch = FindPlaced(kPage, 403);
    const PlacedControl_t* pkChoices = FindPlaced(kPage, 405);
    const PlacedControl_t* pkCombo = FindPlaced(kPage, 406);
    const PlacedControl_t* pkHome = FindPlaced(kPage, 12);
    const PlacedControl_t* pkQuit = FindPlaced(kStart, 14);
    ASSERT_TRUE(pkHome != nullptr && pkQuit != nullptr);
    ASSERT_TRUE(pkOpen != nullptr && pkList != nullptr && pkScroll != nullptr && pkTouch != nullptr &&
                pkChoices != nullptr && pkCombo != nullptr);
    const int iComboX = pkCombo->m_aiRect[0];
    const int iComboY = pkCombo->m_aiRect[1];
    const int iComboW = pkCombo->m_aiRect[2];
    const int iRow = pkCombo->m_aiRect[3]; // a row is as high as the header; the button as wide
    const auto Centre = [](const PlacedControl_t* pk, int& x, int& y)
    {
        x = pk->m_aiRect[0] + pk->m_aiRect[2] / 2;
        y = pk->m_aiRect[1] + pk->m_aiRect[3] / 2;
    };

    std::vector<std::string> kShots;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             const auto Shot = [&]()
             {
                 kShots.push_back(Shoot(kPlayer, 500));
                 return !kShots.back().empty();
             };
             int x = 0, y = 0;
             if (!ClickOnceUp(kPlayer, pkOpen->m_aiRect, 400, 460))
             {
                 return false;
             }
             if (!Shot()) // 0: as the page opens
             {
                 return false;
             }
             // Each control moved and then at rest, as the shot after it must show.
             const auto MovedToRest = [&kPlayer](const Screenshot_t& rkBefore, const PlacedControl_t* pk)
             {
                 const Rect_t kBox = {pk->m_aiRect[0], pk->m_aiRect[1], pk->m_aiRect[2], pk->m_aiRect[3]};
                 Screenshot_t kNow;
                 return GrabAtRest(kPlayer, kNow, kBox,
                                   [&](const Screenshot_t& rkNow)
                                   { return Differing(rkNow, rkBefore, kBox) > 0; });
             };
             Screenshot_t kBefore;
             GrabWindow(kPlayer, kBefore);
             for (const PlacedControl_t* pk : {pkList, pkScroll, pkTouch})
             {
                 Centre(pk, x, y);
                 kPlayer.MoveTo(x, y);
                 kPlayer.Wheel(-1);
             }
             kPlayer.MoveTo(400, 460);
             for (const PlacedControl_t* pk : {pkList, pkScroll, pkTouch})
             {
                 MovedToRest(kBefore, pk);
             }
             if (!Shot()) // 1: a wheel notch towards the user over each list
             {
                 return false;
             }
             // The list's down arrow, at the bottom of its vertical bar. Last, as a press held
             // longer than the repeat period (a busy machine) steps on to the list's end.
             GrabWindow(kPlayer, kBefore);
             kPlayer.Click(pkList->m_aiRect[0] + pkList->m_aiRect[2] - ciBar / 2,
                           pkList->m_aiRect[1] + pkList->m_aiRect[3] - ciBar / 2);
             kPlayer.MoveTo(400, 460);
             MovedToRest(kBefore, pkList);
             if (!Shot()) // 2: a click on the arrow
             {
                 return false;
             }
             Centre(pkChoices, x, y);
             kPlayer.Drag(x, y, x, y + 20, 4);
             kPlayer.MoveTo(400, 460);
             // The wheel snaps once let go.
             const Rect_t kChoices = {pkChoices->m_aiRect[0], pkChoices->m_aiRect[1], pkChoices->m_aiRect[2],
                                      pkChoices->m_aiRect[3]};
             Screenshot_t kSnapped;
             if (!GrabAtRest(kPlayer, kSnapped, kChoices))
             {
                 return false;
             }
             if (!Shot()) // 3: the wheel of buttons dragged and snapped
             {
                 return false;
             }
             const int iButtonX = iComboX + iComboW - iRow / 2;
             const int iButtonY = iComboY + iRow / 2;
             kPlayer.Click(iButtonX, iButtonY);
             if (!Shot()) // 4: the combo list open
             {
                 return false;
             }
             // Key focus follows the pointer (no window manager): it stays in the window.
             kPlayer.Key(XK_Escape);
             if (!Shot()) // 5: closed by Escape
             {
                 return false;
             }
             kPlayer.Click(iButtonX, iButtonY);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(iComboX + iComboW / 2, iComboY + iRow + 40);
             kPlayer.MoveTo(400, 460);
             if (!Shot()) // 6: closed by a press outside
             {
                 return false;
             }
             // The list opens upwards here: its last row ends a frame's width above the header.
             kPlayer.Click(iButtonX, iButtonY);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(iComboX + iComboW / 2, iComboY - 1 - iRow / 2);
             kPlayer.MoveTo(400, 460);
             if (!Shot()) // 7: the last row chosen
             {
                 return false;
             }
             // Home, then Quit on the start page once Home's transition is over.
             Centre(pkHome, x, y);
             kPlayer.Click(x, y);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             Centre(pkQuit, x, y);
             kPlayer.Click(x, y);
             return true;
         });
    ASSERT_EQ(kShots.size(), 8u);
    std::vector<Screenshot_t> kLoaded(kShots.size());
    for (size_t i = 0; i < kShots.size(); ++i)
    {
        ASSERT_TRUE(kLoaded[i].Load(kShots[i])) << i;
    }

    // A wheel notch towards the user over the list box and over both scroll views scrolls
    // each to later rows.
    for (const PlacedControl_t* pk : {pkList, pkScroll, pkTouch})
    {
        const Box_t kBox = Inside(*pk, ciBar, pk == pkScroll ? ciBar : 0);
        EXPECT_GE(UpwardShift(kLoaded[0], kLoaded[1], kBox.x0, kBox.y0, kBox.x1, kBox.y1), 10)
            << "object " << pk->m_iObjectID;
    }
    // A click on the list's arrow scrolls it by a row, not by a pixel.
    const Box_t kListRows = Inside(*pkList, ciBar);
    EXPECT_GE(UpwardShift(kLoaded[1], kLoaded[2], kListRows.x0, kListRows.y0, kListRows.x1, kListRows.y1),
              10);
    // The wheel of buttons leaves no empty slot in its box after a drag: down its middle,
    // no stretch of the page's background (a pixel between two buttons is no slot).
    const Box_t kWheel = Inside(*pkChoices);
    const int iMiddle = (kWheel.x0 + kWheel.x1) / 2;
    int iLongestGap = 0;
    for (int y = kWheel.y0, iGap = 0; y < kWheel.y1; ++y)
    {
        iGap = kLoaded[3].At(iMiddle, y) == cuiPageBackground ? iGap + 1 : 0;
        iLongestGap = std::max(iLongestGap, iGap);
    }
    EXPECT_LT(iLongestGap, 4);

    // The drop button shows an arrow.
    const Box_t kButton = {iComboX + iComboW - iRow + 4, iComboY + 4, iComboX + iComboW - 4,
                           iComboY + iRow - 4};
    EXPECT_GE(CountLuminance(kLoaded[3], kButton.x0, kButton.y0, kButton.x1, kButton.y1, 0x50), 15);
    // The open list's rows are light and hold dark text.
    const Box_t kOpen = {iComboX + 1, iComboY - 3 * iRow - 1, iComboX + iComboW - 1 - ciBar, iComboY - 1};
    const int iArea = (kOpen.x1 - kOpen.x0) * (kOpen.y1 - kOpen.y0);
    EXPECT_GE(CountLuminance(kLoaded[4], kOpen.x0, kOpen.y0, kOpen.x1, kOpen.y1, 0xC0, true), iArea / 2);
    EXPECT_GE(CountLuminance(kLoaded[4], kOpen.x0, kOpen.y0, kOpen.x1, kOpen.y1, 0x50), 150);
    // Escape and a press outside close it: the page looks as before it opened (but for
    // the wheels settling).
    for (size_t i : {5u, 6u})
    {
        EXPECT_LT(Differing(kLoaded[3], kLoaded[i],
                            {kOpen.x0, kOpen.y0, kOpen.x1 + ciBar - kOpen.x0, kOpen.y1 - kOpen.y0}),
                  iArea / 20)
            << "shot " << i;
    }
    // The chosen text replaced the first and is drawn whole: as much ink as in its row of
    // the open list (the list's last row, on the bar's side of it the same width).
    const Box_t kField = {iComboX + 3, iComboY + 2, iComboX + iComboW - iRow - 3, iComboY + iRow - 2};
    EXPECT_GT(Differing(kLoaded[3], kLoaded[7],
                        {kField.x0, kField.y0, kField.x1 - kField.x0, kField.y1 - kField.y0}),
              20);
    const int iInRow = CountLuminance(kLoaded[4], kOpen.x0, kOpen.y1 - iRow, kOpen.x1, kOpen.y1, 0x50);
    const int iChosen = CountLuminance(kLoaded[7], kField.x0, kField.y0, kField.x1, kField.y1, 0x50);
    EXPECT_GE(iInRow, 40);
    EXPECT_GE(iChosen * 20, iInRow * 19) << iChosen << " of " << iInRow;
}

TEST_F(CX11Run, TourDemoListSelectedRowKeepsItsTextOnAWhiteList)
{
    const std::vector<PlacedControl_t> kDialog = PlacedControls(std::string(TAMSEL_DEMO_DIR) + "/D.xml");
    const std::vector<PlacedControl_t> kPage = PlacedControls(std::string(TAMSEL_DEMO_DIR) + "/PL.xml");
    const PlacedControl_t* pkToggle = FindPlaced(kDialog, 1790);
    const PlacedControl_t* pkList = FindPlaced(kPage, 1702);
    ASSERT_TRUE(pkToggle != nullptr && pkList != nullptr);
    // Rows of 30 from the list's top; the third is chosen.
    const int iRowTop = pkList->m_aiRect[1] + 60;
    std::string kShot;
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 300);
             if (Shoot(kPlayer, 500).empty())
             {
                 return false;
             }
             kPlayer.Click(pkToggle->m_aiRect[0] + pkToggle->m_aiRect[2] / 2,
                           pkToggle->m_aiRect[1] + pkToggle->m_aiRect[3] / 2);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(pkList->m_aiRect[0] + 60, iRowTop + 15);
             kPlayer.MoveTo(400, 300);
             kShot = Shoot(kPlayer, 300);
             // Closed by its own button again, then the demo's quit button.
             kPlayer.Click(pkToggle->m_aiRect[0] + pkToggle->m_aiRect[2] / 2,
                           pkToggle->m_aiRect[1] + pkToggle->m_aiRect[3] / 2);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(60, 26);
             return !kShot.empty();
         });
    Screenshot_t kLoaded;
    ASSERT_TRUE(kLoaded.Load(kShot));
    // The page opens at the dialog's corner, so page places are screen places.
    const Box_t kList = Inside(*pkList);
    EXPECT_GE(CountLuminance(kLoaded, kList.x0, iRowTop + 2, kList.x0 + 120, iRowTop + 28, 0x50), 30);
    EXPECT_EQ(CountNear(kLoaded, kList.x0, kList.y0, kList.x1, kList.y1, 0x000000u), 0);
}

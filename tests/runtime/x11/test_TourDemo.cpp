// The demo played as a user would: its main page, its Pages page and its page buttons.

#include "X11Play.h"

#include <array>

using namespace demotest;

namespace
{
const uint32_t cuiMainGround = 0x336699u;
const uint32_t cuiButton = 0x4A7DB5u;
// The Pages page's layer container paints its layer in this colour.
const uint32_t cuiLayerContent = 0xE0A020u;

std::string DemoFile(const char* pcPage)
{
    return std::string(TAMSEL_DEMO_DIR) + "/" + pcPage + ".xml";
}

int CountIn(const Screenshot_t& rkShot, const int aiRect[4], uint32_t uiColor, int iTolerance)
{
    return CountNear(rkShot, aiRect[0], aiRect[1], aiRect[0] + aiRect[2], aiRect[1] + aiRect[3], uiColor,
                     iTolerance);
}
} // namespace

TEST_F(CX11Run, TourDemoMainPageAndPagesPage)
{
    int aiQuit[4], aiNotice[4], aiStrip[4], aiPages[4], aiLayered[4];
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 2, aiQuit));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 50, aiNotice));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 34, aiStrip));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 1300, aiPages));
    ASSERT_TRUE(PlaceOf(DemoFile("PC"), 1314, aiLayered));
    int aiLetters[3][4];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(PlaceOf(DemoFile("D"), 36 + i, aiLetters[i]));
    }

    Screenshot_t kMain, kPagesOpen, kClosed;
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             const auto Click = [&](const int aiRect[4])
             {
                 kPlayer.Click(aiRect[0] + aiRect[2] / 2, aiRect[1] + aiRect[3] / 2);
                 kPlayer.MoveTo(790, 300);
                 return Handled(kPlayer);
             };
             kPlayer.MoveTo(790, 300);
             // The screenshot key answers once the program draws.
             if (Shoot(kPlayer, 500).empty() || !GrabWindow(kPlayer, kMain))
             {
                 return false;
             }
             // The Pages page, then closed again. A slow build takes its time over each
             // page: the window is read until it shows what is awaited (the checks below
             // say what is wrong when it never does).
             const int iLayerArea = aiLayered[2] * aiLayered[3];
             const auto LayerShows = [&](bool bShows)
             {
                 return [&, bShows](const Screenshot_t& rkShot)
                 { return (CountIn(rkShot, aiLayered, cuiLayerContent, 8) > iLayerArea / 2) == bShows; };
             };
             if (!Click(aiPages))
             {
                 return false;
             }
             GrabUntil(kPlayer, kPagesOpen, LayerShows(true));
             if (!Click(aiPages))
             {
                 return false;
             }
             GrabUntil(kPlayer, kClosed, LayerShows(false));
             kPlayer.Click(aiQuit[0] + aiQuit[2] / 2, aiQuit[1] + aiQuit[3] / 2);
             return true;
         });
    ASSERT_EQ(kMain.m_iWidth, 800);
    ASSERT_EQ(kClosed.m_iWidth, 800);

    // The modal message box's button (the one patch of the button colour in its
    // area) has its label.
    int aiButton[4] = {800, 480, 0, 0};
    for (int y = aiNotice[1]; y < aiNotice[1] + aiNotice[3]; ++y)
    {
        for (int x = aiNotice[0]; x < aiNotice[0] + aiNotice[2]; ++x)
        {
            if (Near(kMain.At(x, y), cuiButton, 8))
            {
                aiButton[0] = std::min(aiButton[0], x);
                aiButton[1] = std::min(aiButton[1], y);
                aiButton[2] = std::max(aiButton[2], x);
                aiButton[3] = std::max(aiButton[3], y);
            }
        }
    }
    const int aiInside[4] = {aiButton[0] + 3, aiButton[1] + 3, aiButton[2] - aiButton[0] - 6,
                             aiButton[3] - aiButton[1] - 6};
    ASSERT_GT(aiInside[2], 40);
    EXPECT_GT(CountIn(kMain, aiInside, 0x000000u, 40), 20);
    // The focus strip shows three whole buttons, each with its letter.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_LE(aiLetters[i][0] + aiLetters[i][2], aiStrip[0] + aiStrip[2]) << i;
        const int iArea = aiLetters[i][2] * aiLetters[i][3];
        EXPECT_GT(iArea - CountIn(kMain, aiLetters[i], cuiMainGround, 8), iArea * 7 / 10) << i;
        EXPECT_GT(CountIn(kMain, aiLetters[i], 0x000000u, 40), 10) << i;
    }
    // Text keeps off the frames: the greeting inside its white field, the wide button's label
    // inside the 2 px dark edge of its picture, the group's label off the frame's top line
    // (4 px in from the sides, 11 down).
    ExpectInkInside(kMain, PlaceRect(DemoFile("D"), 4), DarkInk, 4, "greeting");
    const Rect_t kWide = PlaceRect(DemoFile("D"), 74);
    ExpectInkInside(kMain, {kWide.x + 2, kWide.y + 2, kWide.w - 4, kWide.h - 4}, DarkInk, 2, "wide button");
    const Rect_t kGroup = PlaceRect(DemoFile("D"), 20);
    EXPECT_GE(
        LabelClearance(kMain, {kGroup.x + 6, kGroup.y, kGroup.w - 12, 24}, kGroup.y + 11, LightInk, LightInk),
        3);
    // The Pages page's layer shows while the page is open, and none of it once it is closed.
    const int iLayerArea = aiLayered[2] * aiLayered[3];
    EXPECT_GT(CountIn(kPagesOpen, aiLayered, cuiLayerContent, 8), iLayerArea / 2);
    EXPECT_EQ(CountIn(kClosed, aiLayered, cuiLayerContent, 8), 0);
}

namespace
{
// The page buttons of the bottom row, each with a point of its page and that point's colour
// while the page shows; button 0 stands for the main dialog, its point on the Quit button.
struct PageButton_t
{
    int m_iButtonID;
    const char* m_pcName;
    int m_iProbeX;
    int m_iProbeY;
    uint32_t m_uiProbe;
};
const PageButton_t akPageButtons[] = {
    {0, "main dialog", 12, 12, 0xB0B0B0u},
    {1300, "Pages", 140, 95, 0xC04040u},
    {1490, "Flip", 400, 200, 0xE0A030u},
    {1500, "Knob", 400, 220, 0x1060A0u},
    {1090, "Act", -1, -1, 0u},
    {1100, "Scroll", -1, -1, 0u},
    {1200, "Wheel", -1, -1, 0u},
};

// The page whose point shows in the shot; null unless exactly one does.
const PageButton_t* ShownPage(const Screenshot_t& rkShot)
{
    const PageButton_t* pkShown = nullptr;
    int iShown = 0;
    for (const PageButton_t& rkPage : akPageButtons)
    {
        if (rkPage.m_iProbeX >= 0 && Near(rkShot.At(rkPage.m_iProbeX, rkPage.m_iProbeY), rkPage.m_uiProbe, 4))
        {
            pkShown = &rkPage;
            ++iShown;
        }
    }
    return iShown == 1 ? pkShown : nullptr;
}

// Buttons clicked one after another, each once the program has handled the one before.
struct ButtonRow_t
{
    const char* m_pcName;
    std::vector<int> m_kClicked;
};

std::ostream& operator<<(std::ostream& rkOut, const ButtonRow_t& rkRow)
{
    return rkOut << rkRow.m_pcName;
}

class DemoPageButtons : public CX11Run, public ::testing::WithParamInterface<ButtonRow_t>
{
};
} // namespace

// Whatever the page buttons are clicked in, the page shown is the one of the one lit button
// (none lit over the main dialog), and the Pages page's layer shows only with that page.
TEST_P(DemoPageButtons, LitButtonNamesThePageShown)
{
    std::vector<std::pair<const PageButton_t*, std::array<int, 4>>> kButtons;
    for (const PageButton_t& rkButton : akPageButtons)
    {
        std::array<int, 4> aiRect{};
        if (rkButton.m_iButtonID != 0)
        {
            ASSERT_TRUE(PlaceOf(DemoFile("D"), rkButton.m_iButtonID, aiRect.data())) << rkButton.m_pcName;
            kButtons.emplace_back(&rkButton, aiRect);
        }
    }
    int aiQuit[4], aiLayered[4];
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 2, aiQuit));
    ASSERT_TRUE(PlaceOf(DemoFile("PC"), 1314, aiLayered));
    const auto Button = [&](int iID)
    {
        for (const auto& rkButton : kButtons)
        {
            if (rkButton.first->m_iButtonID == iID)
            {
                return rkButton.second;
            }
        }
        return std::array<int, 4>{};
    };
    Screenshot_t kShot;
    const PageButton_t* pkShown = nullptr;
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             const auto Click = [&](int iID)
             {
                 const std::array<int, 4> aiRect = Button(iID);
                 kPlayer.Click(aiRect[0] + aiRect[2] / 2, aiRect[1] + aiRect[3] / 2);
                 kPlayer.MoveTo(790, 300);
                 return Handled(kPlayer);
             };
             kPlayer.MoveTo(790, 300);
             if (Shoot(kPlayer, 500).empty())
             {
                 return false;
             }
             for (const int iID : GetParam().m_kClicked)
             {
                 if (!Click(iID))
                 {
                     return false;
                 }
             }
             if (!GrabUntil(kPlayer, kShot,
                            [](const Screenshot_t& rkShot) { return ShownPage(rkShot) != nullptr; }))
             {
                 return false;
             }
             pkShown = ShownPage(kShot);
             // Back to the main dialog page by page, then Quit.
             for (const PageButton_t* pkPage = pkShown; pkPage != nullptr && pkPage->m_iButtonID != 0;)
             {
                 Screenshot_t kNow;
                 if (!Click(pkPage->m_iButtonID) ||
                     !GrabUntil(kPlayer, kNow,
                                [](const Screenshot_t& rkNow) { return ShownPage(rkNow) != nullptr; }))
                 {
                     return false;
                 }
                 pkPage = ShownPage(kNow);
             }
             kPlayer.Click(aiQuit[0] + aiQuit[2] / 2, aiQuit[1] + aiQuit[3] / 2);
             return true;
         });
    ASSERT_NE(pkShown, nullptr);
    std::vector<std::string> kLit;
    for (const auto& rkButton : kButtons)
    {
        const std::array<int, 4>& aiRect = rkButton.second;
        if (DemoPageButtonLit(kShot, {aiRect[0], aiRect[1], aiRect[2], aiRect[3]}))
        {
            kLit.push_back(rkButton.first->m_pcName);
        }
    }
    EXPECT_EQ(kLit, pkShown->m_iButtonID == 0 ? std::vector<std::string>()
                                              : std::vector<std::string>{pkShown->m_pcName})
        << "showing the " << pkShown->m_pcName;
    const int iLayer = CountIn(kShot, aiLayered, cuiLayerContent, 8);
    if (pkShown->m_iButtonID == 1300)
    {
        EXPECT_GT(iLayer, aiLayered[2] * aiLayered[3] / 2);
    }
    else
    {
        EXPECT_EQ(iLayer, 0) << "showing the " << pkShown->m_pcName;
    }
}

INSTANTIATE_TEST_SUITE_P(DemoPages, DemoPageButtons,
                         ::testing::Values(ButtonRow_t{"PagesThenKnobFlipKnob", {1300, 1500, 1490, 1500}},
                                           ButtonRow_t{"FlipThenKnobTwice", {1490, 1500, 1500}},
                                           ButtonRow_t{"KnobOpenedAndClosed", {1500, 1500}}),
                         [](const ::testing::TestParamInfo<ButtonRow_t>& rkInfo)
                         { return std::string(rkInfo.param.m_pcName); });

namespace
{
const uint32_t cuiButtonLit = 0x7FB2E5u;

int Distance(uint32_t uiOne, uint32_t uiOther)
{
    int iSum = 0;
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        iSum += std::abs(static_cast<int>((uiOne >> iShift) & 0xFFu) -
                         static_cast<int>((uiOther >> iShift) & 0xFFu));
    }
    return iSum;
}

// The column of the box that holds the most pixels passing the test.
int FullestColumn(const Screenshot_t& rkShot, const Rect_t& kBox, const std::function<bool(uint32_t)>& kTest)
{
    int iBest = -1;
    int iMost = 0;
    for (int x = kBox.x; x < kBox.x + kBox.w; ++x)
    {
        const int iCount = ExtentOf(rkShot, {x, kBox.y, 1, kBox.h}, kTest).m_iCount;
        if (iCount > iMost)
        {
            iMost = iCount;
            iBest = x;
        }
    }
    return iBest;
}
} // namespace

// The main dialog as it looks under the hand: a clicked button does not stay lit once the pointer
// has moved on to another, which is the only one lit; the slider's knob stands out from its track
// and the ground; the chart labels both axes and its top grid line keeps clear of the "Data" button.
TEST_F(CX11Run, TourDemoMainPageLooks)
{
    const Rect_t kBase = PlaceRect(DemoFile("D"), 3);
    const Rect_t kInside = PlaceRect(DemoFile("D"), 21);
    const Rect_t kQuit = PlaceRect(DemoFile("D"), 2);
    const int iPill = kBase.w * kBase.h;
    const auto Painted = [](const Screenshot_t& rkShot, const Rect_t& kButton, uint32_t uiColor) {
        return CountNear(rkShot, kButton.x, kButton.y, kButton.x + kButton.w, kButton.y + kButton.h, uiColor,
                         8);
    };
    const auto Lit = [&Painted](const Screenshot_t& rkShot, const Rect_t& kButton)
    { return Painted(rkShot, kButton, cuiButtonLit); };
    Screenshot_t kShot;
    bool bSeen = false;
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             if (!ClickOnceTakingInput(kPlayer, kBase.CentreX(), kBase.CentreY(), 790, 300))
             {
                 return false;
             }
             kPlayer.MoveTo(kInside.CentreX(), kInside.CentreY());
             bSeen = GrabUntil(kPlayer, kShot,
                               [&](const Screenshot_t& rkShot) { return Lit(rkShot, kInside) > iPill / 2; });
             kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
             return true;
         });
    ASSERT_EQ(kShot.m_iWidth, 800);
    ASSERT_TRUE(bSeen) << "the button under the pointer never lit";
    // Base shows its normal face, without a lit pixel.
    EXPECT_EQ(Lit(kShot, kBase), 0);
    EXPECT_GT(Painted(kShot, kBase, cuiButton), iPill / 2);

    // The knob rests at the slider's left end, on the track and beside the ground.
    const Rect_t kSlider = PlaceRect(DemoFile("D"), 6);
    const uint32_t uiKnob = kShot.At(kSlider.x + 8, kSlider.CentreY());
    std::vector<uint32_t> kAround = {cuiMainGround};
    for (int y = kSlider.y; y < kSlider.y + kSlider.h; ++y)
    {
        kAround.push_back(kShot.At(kSlider.CentreX(), y));
    }
    for (const uint32_t uiAround : kAround)
    {
        EXPECT_GT(Distance(uiKnob, uiAround), 150) << std::hex << uiKnob << " beside " << uiAround;
    }

    // Labels left of the value axis's ticks (10 px), and below the time axis's ticks: the time
    // axis is the lowest of the grid's lines, which runs over it.
    const Rect_t kChart = PlaceRect(DemoFile("D"), 201);
    std::vector<int> kGridRows;
    for (int y = kChart.y; y < kChart.y + kChart.h; ++y)
    {
        if (CountNear(kShot, kChart.x, y, kChart.x + kChart.w, y + 1, 0x5080B0u, 8) > kChart.w / 2)
        {
            kGridRows.push_back(y);
        }
    }
    ASSERT_GE(kGridRows.size(), 2u);
    const int iValueAxis = FullestColumn(kShot, kChart, LightInk);
    const int iTimeAxis = kGridRows.back();
    ASSERT_GT(iValueAxis, kChart.x);
    EXPECT_GT(ExtentOf(kShot, {kChart.x, kChart.y, iValueAxis - 11 - kChart.x, kChart.h}, LightInk).m_iCount,
              40);
    EXPECT_GT(
        ExtentOf(kShot, {kChart.x, iTimeAxis + 11, kChart.w, kChart.y + kChart.h - iTimeAxis - 11}, LightInk)
            .m_iCount,
        40);
    const Rect_t kData = PlaceRect(DemoFile("D"), 300);
    EXPECT_GE(kGridRows.front() - (kData.y + kData.h), 4);
}

// The demo played as a user would: its main page and its Pages page.

#include "X11Play.h"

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
    int aiQuit[4], aiNotice[4], aiStrip[4], aiPages[4], aiWheel[4], aiLayered[4];
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 2, aiQuit));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 50, aiNotice));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 34, aiStrip));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 1300, aiPages));
    ASSERT_TRUE(PlaceOf(DemoFile("D"), 1200, aiWheel));
    ASSERT_TRUE(PlaceOf(DemoFile("PC"), 1314, aiLayered));
    int aiLetters[3][4];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(PlaceOf(DemoFile("D"), 36 + i, aiLetters[i]));
    }

    Screenshot_t kMain, kPagesOpen, kOver, kBack;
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
             // The Pages page, then the Wheel page over it, then back. A slow build
             // takes its time over each page: the window is read until it shows what
             // is awaited, or for ten seconds (the checks below then say what is wrong).
             const int iLayerArea = aiLayered[2] * aiLayered[3];
             const auto GrabUntil = [&](Screenshot_t& rkShot, bool bLayerShows)
             {
                 for (int i = 0; i < 100; ++i)
                 {
                     if (GrabWindow(kPlayer, rkShot) &&
                         (CountIn(rkShot, aiLayered, cuiLayerContent, 8) > iLayerArea / 2) == bLayerShows)
                     {
                         return;
                     }
                     std::this_thread::sleep_for(std::chrono::milliseconds(100));
                 }
             };
             if (!Click(aiPages))
             {
                 return false;
             }
             GrabUntil(kPagesOpen, true);
             if (!Click(aiWheel))
             {
                 return false;
             }
             GrabUntil(kOver, false);
             if (!Click(aiWheel))
             {
                 return false;
             }
             GrabUntil(kBack, true);
             if (!Click(aiPages))
             {
                 return false;
             }
             kPlayer.Click(aiQuit[0] + aiQuit[2] / 2, aiQuit[1] + aiQuit[3] / 2);
             return true;
         });
    ASSERT_EQ(kMain.m_iWidth, 800);
    ASSERT_EQ(kBack.m_iWidth, 800);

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
    // The Pages page's layer shows while the page is on top, and none of it over a
    // page opened after it.
    const int iLayerArea = aiLayered[2] * aiLayered[3];
    EXPECT_GT(CountIn(kPagesOpen, aiLayered, cuiLayerContent, 8), iLayerArea / 2);
    EXPECT_EQ(CountIn(kOver, aiLayered, cuiLayerContent, 8), 0);
    EXPECT_GT(CountIn(kBack, aiLayered, cuiLayerContent, 8), iLayerArea / 2);
}

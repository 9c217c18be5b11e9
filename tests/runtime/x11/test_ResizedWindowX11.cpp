// The gallery's window given another size from outside, as a window manager or `xdotool windowsize`
// gives it: the page is shown stretched over the window, a click opens the button drawn under the
// pointer, and F1 writes the page's picture at the page's size.

#include "X11Play.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace demotest;

namespace
{
// 1.6 times the page's 800 x 480.
const int ciWidth = 1280;
const int ciHeight = 768;

// Whether the shot's page shows what the other's does, up to a fiftieth of it (a page may play on).
::testing::AssertionResult ShowsAsMuch(const Screenshot_t& rkShot, const Screenshot_t& rkOther)
{
    if (rkShot.m_iWidth < 800 || rkShot.m_iHeight < 480 || rkOther.m_iWidth < 800 || rkOther.m_iHeight < 480)
    {
        return ::testing::AssertionFailure() << "a picture is smaller than the page";
    }
    const int iDiffering = Differing(rkShot, rkOther, {0, 0, 800, 480});
    if (iDiffering > 800 * 480 / 50)
    {
        return ::testing::AssertionFailure() << iDiffering << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(CX11Run, AResizedWindowOpensTheButtonDrawnUnderThePointerAndF1WritesThePage)
{
    const Rect_t kButtons = GalleryOpener("PB");
    const Rect_t kCommands = GalleryOpener("PN");
    const Rect_t kHome = PlaceRect(GalleryFile("PB"), 12);
    ASSERT_EQ(kHome.x, PlaceRect(GalleryFile("PN"), 12).x);
    Screenshot_t kStart, kButtonsPage, kCommandsPage, kResized, kCommandsClicked, kButtonsClicked;
    bool bResized = false;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             // The window's point that shows the page's point, at the window's size now.
             int iScale = 5;
             const auto Click = [&](int x, int y) { kPlayer.Click(x * iScale / 5, y * iScale / 5); };
             const auto Shot = [&](Screenshot_t& rkShot)
             {
                 kPlayer.MoveTo(400 * iScale / 5, 470 * iScale / 5);
                 return Handled(kPlayer) &&
                        rkShot.Load(Path("screenshot_" + std::to_string(Screenshots() - 1) + ".bmp"));
             };
             const auto Open = [&](const Rect_t& kButton, Screenshot_t& rkShot)
             {
                 Click(kButton.CentreX(), kButton.CentreY());
                 if (!Shot(rkShot))
                 {
                     return false;
                 }
                 Click(kHome.CentreX(), kHome.CentreY());
                 Screenshot_t kHomeAgain;
                 return Shot(kHomeAgain);
             };
             kPlayer.MoveTo(400, 470);
             if (Shoot(kPlayer, 500).empty() || !Shot(kStart) || !Open(kButtons, kButtonsPage) ||
                 !Open(kCommands, kCommandsPage))
             {
                 return false;
             }

             Display* pkDisplay = XOpenDisplay(nullptr);
             Window kWindow = 0;
             int iX = 0;
             int iY = 0;
             bResized = pkDisplay != nullptr && FindWindow(pkDisplay, iX, iY, &kWindow);
             if (bResized)
             {
                 XResizeWindow(pkDisplay, kWindow, ciWidth, ciHeight);
                 XSync(pkDisplay, False);
             }
             if (pkDisplay != nullptr)
             {
                 XCloseDisplay(pkDisplay);
             }
             iScale = 8;
             if (!bResized || !Shot(kResized) || !Open(kCommands, kCommandsClicked) ||
                 !Open(kButtons, kButtonsClicked))
             {
                 return false;
             }
             // Ended so whatever the clicks did.
             kill(m_iChild, SIGINT);
             return true;
         });
    ASSERT_TRUE(bResized) << "the window was not found to resize";
    // F1 writes the page's picture, at the page's size.
    for (const Screenshot_t* pkShot : {&kResized, &kCommandsClicked, &kButtonsClicked})
    {
        EXPECT_EQ(800, pkShot->m_iWidth);
        EXPECT_EQ(480, pkShot->m_iHeight);
    }
    // The start page, then the pages that the buttons open.
    EXPECT_TRUE(ShowsAsMuch(kResized, kStart));
    EXPECT_TRUE(ShowsAsMuch(kCommandsClicked, kCommandsPage));
    EXPECT_TRUE(ShowsAsMuch(kButtonsClicked, kButtonsPage));
    EXPECT_FALSE(ShowsAsMuch(kButtonsPage, kCommandsPage));
    EXPECT_FALSE(ShowsAsMuch(kButtonsPage, kStart));
}

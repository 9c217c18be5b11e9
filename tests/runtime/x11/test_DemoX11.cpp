// The demo in a real X server (Xvfb, no window manager): the program runs in a
// child process with SDL's X11 driver, this process plays input through XTest.

#include "X11Play.h"

using namespace demotest;

TEST_F(CX11Run, XTestInputDragsTheSliderTakesScreenshotsAndQuits)
{
    std::string kFirst;
    std::string kSecond;
    const std::string kLog = Play(TAMSEL_DEMO_RES,
                                  [&](CXTestPlayer& kPlayer)
                                  {
                                      // Without a window manager the key focus follows the pointer.
                                      kPlayer.MoveTo(240, 300);
                                      kFirst = Shoot(kPlayer, 500);
                                      if (kFirst.empty())
                                      {
                                          return false;
                                      }
                                      // A late second press may still land before the drag.
                                      if (!Handled(kPlayer))
                                      {
                                          return false;
                                      }
                                      kPlayer.MoveTo(18, 152);
                                      kPlayer.Button(true);
                                      for (int x = 30; x <= 150; x += 20)
                                      {
                                          kPlayer.MoveTo(x, 152);
                                      }
                                      kPlayer.Button(false);
                                      kPlayer.MoveTo(240, 300);
                                      kSecond = Shoot(kPlayer, 500);
                                      if (kSecond.empty())
                                      {
                                          return false;
                                      }
                                      kPlayer.Click(60, 26);
                                      return true;
                                  });
    CheckSliderDrag(kFirst, kSecond, kLog);
}

// The gallery: every page as its description says it. Each page is opened from the
// start page by its button and left by its Home button; on its screenshot every
// control the page file places must have drawn something in its box, and no two pages
// of a run may look alike. The pages are toured in shares, a run of the program each, so
// that the shares run side by side.
namespace
{
// The objects that the animations file moves, resizes or blinks: they are not where
// their page file puts them.
std::vector<int> AnimatedObjects(const std::string& kPath)
{
    std::ifstream kFile(kPath);
    std::vector<int> kIDs;
    std::string kLine;
    const std::string kTag = "<AnimatedObject>";
    while (std::getline(kFile, kLine))
    {
        if (kLine.compare(0, kTag.size(), kTag) == 0)
        {
            kIDs.push_back(std::atoi(kLine.c_str() + kTag.size()));
        }
    }
    return kIDs;
}

// The pages in the order of the start page's buttons (object IDs 20 on).
const std::vector<std::string> ckGalleryPages = {"PB", "PV", "PX", "PL", "PC", "PD",
                                                 "PK", "PA", "PY", "PE", "PM", "PN"};
const int ciGalleryShares = 4;

class GalleryPages : public CX11Run, public ::testing::WithParamInterface<int>
{
};
} // namespace

TEST_P(GalleryPages, DrawEveryControlTheirFilesPlace)
{
    const uint32_t uiBackground = 0x1E2A36u;
    // The start page "G", then the share's pages with the ID of the button that opens each.
    std::vector<std::string> kPages = {"G"};
    std::vector<int> kButtons = {0};
    const size_t uiShare = (ckGalleryPages.size() + ciGalleryShares - 1) / ciGalleryShares;
    const size_t uiFirst = static_cast<size_t>(GetParam()) * uiShare;
    for (size_t i = uiFirst; i < std::min(ckGalleryPages.size(), uiFirst + uiShare); ++i)
    {
        kPages.push_back(ckGalleryPages[i]);
        kButtons.push_back(20 + static_cast<int>(i));
    }
    ASSERT_GT(kPages.size(), 1u);
    std::vector<std::vector<PlacedControl_t>> kPlaced;
    for (const std::string& rkPage : kPages)
    {
        kPlaced.push_back(PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/" + rkPage + ".xml"));
        ASSERT_GT(kPlaced.back().size(), 2u) << rkPage;
    }
    const PlacedControl_t* pkHome = FindPlaced(kPlaced[1], 12);
    ASSERT_NE(pkHome, nullptr);
    const std::vector<int> kAnimated = AnimatedObjects(std::string(TAMSEL_GALLERY_DIR) + "/animations_A.xml");
    ASSERT_FALSE(kAnimated.empty());

    std::vector<std::string> kShots(kPages.size());
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 460);
             const auto Click = [&](const PlacedControl_t& rkControl)
             {
                 kPlayer.Click(rkControl.m_aiRect[0] + rkControl.m_aiRect[2] / 2,
                               rkControl.m_aiRect[1] + rkControl.m_aiRect[3] / 2);
                 kPlayer.MoveTo(400, 460);
             };
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kShots[0] = Shoot(kPlayer, 300);
             for (size_t i = 1; i < kPages.size(); ++i)
             {
                 const PlacedControl_t* pkButton = FindPlaced(kPlaced[0], kButtons[i]);
                 if (kShots[i - 1].empty() || pkButton == nullptr)
                 {
                     return false;
                 }
                 // Clicks are dropped while a transition runs, and a loaded machine
                 // stretches the one back home: the start page must be whole first.
                 Screenshot_t kStart;
                 Screenshot_t kNow;
                 if (!kStart.Load(kShots[0]) ||
                     !GrabUntil(
                         kPlayer, kNow,
                         [&](const Screenshot_t& rkNow) { return rkNow.m_kPixels == kStart.m_kPixels; },
                         30000))
                 {
                     return false;
                 }
                 Click(*pkButton);
                 if (!Handled(kPlayer))
                 {
                     return false;
                 }
                 kShots[i] = Shoot(kPlayer, 300);
                 Click(*pkHome);
                 if (!Handled(kPlayer))
                 {
                     return false;
                 }
             }
             // Quit, on the start page.
             const PlacedControl_t* pkQuit = FindPlaced(kPlaced[0], 14);
             if (kShots.back().empty() || pkQuit == nullptr)
             {
                 return false;
             }
             Click(*pkQuit);
             return true;
         });

    std::vector<Screenshot_t> kLoaded(kPages.size());
    for (size_t i = 0; i < kPages.size(); ++i)
    {
        ASSERT_TRUE(kLoaded[i].Load(kShots[i])) << kPages[i];
        ASSERT_EQ(kLoaded[i].m_iWidth, 800);
        ASSERT_EQ(kLoaded[i].m_iHeight, 480);
        for (const PlacedControl_t& rkControl : kPlaced[i])
        {
            if (std::find(kAnimated.begin(), kAnimated.end(), rkControl.m_iObjectID) != kAnimated.end())
            {
                continue;
            }
            const int x0 = std::max(0, rkControl.m_aiRect[0]);
            const int y0 = std::max(0, rkControl.m_aiRect[1]);
            const int x1 = std::min(800, rkControl.m_aiRect[0] + rkControl.m_aiRect[2]);
            const int y1 = std::min(480, rkControl.m_aiRect[1] + rkControl.m_aiRect[3]);
            EXPECT_GE(CountOtherThan(kLoaded[i], x0, y0, x1, y1, uiBackground), 10)
                << kPages[i] << ": class " << rkControl.m_iClassID << ", object " << rkControl.m_iObjectID
                << " at " << x0 << "," << y0 << " draws nothing";
        }
    }
    // Every page looks unlike every other.
    for (size_t i = 0; i < kPages.size(); ++i)
    {
        for (size_t j = i + 1; j < kPages.size(); ++j)
        {
            int iDiffering = 0;
            for (int y = 0; y < 480; ++y)
            {
                for (int x = 0; x < 800; ++x)
                {
                    iDiffering += kLoaded[i].At(x, y) != kLoaded[j].At(x, y) ? 1 : 0;
                }
            }
            EXPECT_GT(iDiffering, 800 * 480 / 20) << kPages[i] << " and " << kPages[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, GalleryPages, ::testing::Range(0, ciGalleryShares));

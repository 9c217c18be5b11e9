// The gallery's Containers page played as a user would, and the flips that lead to
// it and back.

#include "X11Play.h"

using namespace demotest;

namespace
{
const uint32_t cuiGround = 0x1E2A36u;
// The theme's label colour, the section's headline and its content.
const uint32_t cuiLabel = 0x102030u;
const uint32_t cuiHeadline = 0xD0DCE8u;
const uint32_t cuiSectionContent = 0xE0C080u;

void ClickOn(CXTestPlayer& rkPlayer, const int aiRect[4])
{
    rkPlayer.Click(aiRect[0] + aiRect[2] / 2, aiRect[1] + aiRect[3] / 2);
    rkPlayer.MoveTo(400, 470);
}

// Frames read from the screen while a transition runs (F1 waits until its end): from
// the click until the window, much of it moved away from the frame before the click (more
// than a button's hover), is at rest again; four at least.
void GrabTransition(CXTestPlayer& rkPlayer, const Screenshot_t& rkBefore, std::vector<Screenshot_t>& rkFrames)
{
    const auto kRest = AtRest({0, 0, 800, 480});
    const size_t uiFirst = rkFrames.size();
    bool bMoved = false;
    Screenshot_t kFrame;
    GrabUntil(rkPlayer, kFrame,
              [&](const Screenshot_t& rkFrame)
              {
                  int iDiffering = 0;
                  for (size_t i = 0; !bMoved && i < rkFrame.m_kPixels.size() && i < rkBefore.m_kPixels.size();
                       ++i)
                  {
                      iDiffering += rkFrame.m_kPixels[i] != rkBefore.m_kPixels[i] ? 1 : 0;
                  }
                  bMoved = bMoved || iDiffering > 800 * 480 / 20;
                  rkFrames.push_back(rkFrame);
                  return kRest(rkFrame) && bMoved && rkFrames.size() >= uiFirst + 4;
              });
}

// The longest run of pixels near the colour along a column (or a row) of the rectangle.
int LongestLine(const Screenshot_t& rkShot, const int aiRect[4], uint32_t uiColor, bool bColumns)
{
    int iLongest = 0;
    const int iLines = bColumns ? aiRect[2] : aiRect[3];
    const int iAlong = bColumns ? aiRect[3] : aiRect[2];
    for (int i = 0; i < iLines; ++i)
    {
        int iCount = 0;
        for (int j = 0; j < iAlong; ++j)
        {
            const int x = aiRect[0] + (bColumns ? i : j);
            const int y = aiRect[1] + (bColumns ? j : i);
            iCount += Near(rkShot.At(x, y), uiColor, 40) ? 1 : 0;
        }
        iLongest = std::max(iLongest, iCount);
    }
    return iLongest;
}
} // namespace

TEST_F(CX11Run, TourContainersPage)
{
    int aiOpen[4], aiQuit[4], aiHome[4], aiSection[4], aiGroup[4], aiNotice[4];
    ASSERT_TRUE(PlaceOf(GalleryFile("G"), 24, aiOpen));
    ASSERT_TRUE(PlaceOf(GalleryFile("G"), 14, aiQuit));
    ASSERT_TRUE(PlaceOf(GalleryFile("PC"), 12, aiHome));
    ASSERT_TRUE(PlaceOf(GalleryFile("PC"), 505, aiSection));
    ASSERT_TRUE(PlaceOf(GalleryFile("PC"), 506, aiGroup));
    ASSERT_TRUE(PlaceOf(GalleryFile("PC"), 507, aiNotice));
    // The section's headline: its top 16 pixels at least.
    const int aiHeadline[4] = {aiSection[0], aiSection[1], aiSection[2], 16};
    const int aiContent[4] = {aiSection[0], aiSection[1] + 24, aiSection[2], aiSection[3] - 24};
    // The modal message box covers its notice area; its box, 200 x 150 at (20, 40) of it,
    // has its own button 100 x 30, centred 40 above the box's bottom edge.
    const int aiOK[4] = {aiNotice[0] + 20 + (200 - 100) / 2, aiNotice[1] + 40 + 150 - 40, 100, 30};

    std::vector<Screenshot_t> kFlips;
    std::string kPage, kCollapsed, kExpanded;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 470);
             Screenshot_t kBefore;
             if (!Handled(kPlayer) || !GrabWindow(kPlayer, kBefore))
             {
                 return false;
             }
             ClickOn(kPlayer, aiOpen);
             GrabTransition(kPlayer, kBefore, kFlips);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPage = Shoot(kPlayer, 300);
             // One click on the headline folds the section up, the next one opens it.
             kPlayer.Click(aiHeadline[0] + aiHeadline[2] / 2, aiHeadline[1] + 8);
             kPlayer.MoveTo(400, 470);
             kCollapsed = Shoot(kPlayer, 300);
             kPlayer.Click(aiHeadline[0] + aiHeadline[2] / 2, aiHeadline[1] + 8);
             kPlayer.MoveTo(400, 470);
             kExpanded = Shoot(kPlayer, 300);
             if (!GrabWindow(kPlayer, kBefore))
             {
                 return false;
             }
             ClickOn(kPlayer, aiHome);
             GrabTransition(kPlayer, kBefore, kFlips);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             ClickOn(kPlayer, aiQuit);
             return !kExpanded.empty();
         });

    // Flipping a page shows its picture turning over the screen's ground, never a
    // black page (edge-on, half-way through, the ground alone may fill the frame).
    ASSERT_GE(kFlips.size(), 8u);
    for (size_t i = 0; i < kFlips.size(); ++i)
    {
        EXPECT_LT(CountNear(kFlips[i], 0, 0, 800, 480, 0x000000u, 8), 800 * 480 / 20) << "frame " << i;
    }

    Screenshot_t kShot, kFolded, kUnfolded;
    ASSERT_TRUE(kShot.Load(kPage));
    ASSERT_TRUE(kFolded.Load(kCollapsed));
    ASSERT_TRUE(kUnfolded.Load(kExpanded));
    // The expanding section's headline is drawn, box and label, and stays when the
    // section is folded up; only the content goes.
    for (const Screenshot_t* pkShot : {&kShot, &kFolded, &kUnfolded})
    {
        EXPECT_GT(CountOtherThan(*pkShot, aiHeadline[0], aiHeadline[1], aiHeadline[0] + aiHeadline[2],
                                 aiHeadline[1] + aiHeadline[3], cuiGround),
                  200);
        EXPECT_GT(CountNear(*pkShot, aiHeadline[0], aiHeadline[1], aiHeadline[0] + aiHeadline[2],
                            aiHeadline[1] + aiHeadline[3], cuiHeadline, 40),
                  20);
    }
    const auto Content = [&](const Screenshot_t& rkShot)
    {
        return CountNear(rkShot, aiContent[0], aiContent[1], aiContent[0] + aiContent[2],
                         aiContent[1] + aiContent[3], cuiSectionContent, 8);
    };
    EXPECT_GT(Content(kShot), 1000);
    EXPECT_EQ(Content(kFolded), 0);
    EXPECT_GT(Content(kUnfolded), 1000);
    // The group's frame is closed: a long white line down its right side and along
    // its bottom (in the right and bottom quarters), as on the left.
    const int aiRight[4] = {aiGroup[0] + aiGroup[2] * 3 / 4, aiGroup[1], aiGroup[2] / 4, aiGroup[3]};
    const int aiBottom[4] = {aiGroup[0], aiGroup[1] + aiGroup[3] * 3 / 4, aiGroup[2], aiGroup[3] / 4};
    EXPECT_GT(LongestLine(kShot, aiRight, 0xFFFFFFu, true), aiGroup[3] * 3 / 4);
    EXPECT_GT(LongestLine(kShot, aiBottom, 0xFFFFFFu, false), aiGroup[2] * 3 / 4);
    // The message box's button has its label.
    EXPECT_GT(CountNear(kShot, aiOK[0], aiOK[1], aiOK[0] + aiOK[2], aiOK[1] + aiOK[3], cuiLabel, 40), 20);
}

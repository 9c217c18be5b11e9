// What a designer sees on the gallery's pages: each row opens a page from the start page
// by its button, plays on it through XTest, waits for what it expects and checks the
// window. Places come from the page files.

#include "X11Play.h"

#include <memory>

using namespace demotest;

namespace
{
const uint32_t cuiGround = 0x1E2A36u;
const uint32_t cuiHeader = 0x30507Au;

Rect_t Place(const char* pcPage, int iObjectID)
{
    return PlaceRect(std::string(TAMSEL_GALLERY_DIR) + "/" + pcPage + ".xml", iObjectID);
}

// One play on an open page, and what the window must come to show after it.
struct Step_t
{
    std::function<void(CXTestPlayer&)> m_kAct;
    std::function<bool(const Screenshot_t&)> m_kAwaited;
    // Played once the awaited frame is there (a held button let go).
    std::function<void(CXTestPlayer&)> m_kAfter;
};

// Waits for the box of the frames to stop changing (the whole window by default).
std::function<bool(const Screenshot_t&)> Settled(const Rect_t& kBox = {0, 0, 800, 480})
{
    return AtRest(kBox);
}

struct LookRow_t
{
    const char* m_pcName;
    // The page file, and the start page's button that opens it.
    const char* m_pcPage;
    int m_iOpener;
    std::function<std::vector<Step_t>()> m_kSteps;
    // Checks the start page, the page as opened and the frame after each step.
    std::function<void(const std::vector<Screenshot_t>&)> m_kCheck;
};

std::ostream& operator<<(std::ostream& rkOut, const LookRow_t& rkRow)
{
    return rkOut << rkRow.m_pcName;
}

std::vector<Step_t> NoSteps()
{
    return std::vector<Step_t>();
}

// A press on the button held until the button looks otherwise than before it.
Step_t HoldUntilChanged(const char* pcPage, int iButton)
{
    const Rect_t kButton = Place(pcPage, iButton);
    const auto pkBefore = std::make_shared<Screenshot_t>();
    return {[kButton, pkBefore](CXTestPlayer& rkPlayer)
            {
                GrabWindow(rkPlayer, *pkBefore);
                rkPlayer.MoveTo(kButton.CentreX(), kButton.CentreY());
                rkPlayer.Button(true);
            },
            [kButton, pkBefore](const Screenshot_t& rkShot)
            { return Differing(rkShot, *pkBefore, kButton) > kButton.w * kButton.h / 4; },
            [](CXTestPlayer& rkPlayer)
            {
                rkPlayer.Button(false);
                rkPlayer.MoveTo(400, 470);
            }};
}

// The rows of the label's ink in the box, as the middle row.
int InkMiddle(const Screenshot_t& rkShot, const Rect_t& kBox, const std::function<bool(uint32_t)>& kInk)
{
    const Extent_t kExtent = ExtentOf(rkShot, kBox, kInk);
    return (kExtent.m_iTop + kExtent.m_iBottom) / 2;
}

// Pixels of the page's ground along the tab bar's middle row, across the container.
int TabBarGround(const Screenshot_t& rkShot)
{
    const Rect_t kTabs = Place("PC", 501);
    const int iBarRow = kTabs.y + 13;
    return CountNear(rkShot, kTabs.x, iBarRow, kTabs.x + kTabs.w, iBarRow + 1, cuiGround, 4);
}

std::vector<LookRow_t> LookRows()
{
    return {
        // A page title and the start page's title stand level with the label of the
        // button beside them in the header.
        {"TitlesLevelWithTheHeaderButton", "PB", 20, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kQuit = Place("G", 14);
             const Rect_t kStartTitle = Place("G", 13);
             EXPECT_NEAR(InkMiddle(rkShots[0], kStartTitle, LightInk), InkMiddle(rkShots[0], kQuit, DarkInk),
                         2);
             const Rect_t kHome = Place("PB", 12);
             const Rect_t kTitle = Place("PB", 13);
             EXPECT_NEAR(InkMiddle(rkShots[1], kTitle, LightInk), InkMiddle(rkShots[1], kHome, DarkInk), 2);
         }},
        // No black line round the window or under the header.
        {"NoBlackOutline", "PB", 20, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             for (const Screenshot_t& rkShot : {rkShots[0], rkShots[1]})
             {
                 EXPECT_EQ(CountNear(rkShot, 0, 0, 800, 1, cuiHeader, 2), 800);
                 EXPECT_EQ(CountNear(rkShot, 0, 43, 800, 44, cuiHeader, 2), 800);
                 EXPECT_EQ(CountNear(rkShot, 0, 479, 800, 480, cuiGround, 2), 800);
                 EXPECT_EQ(CountNear(rkShot, 0, 44, 1, 480, cuiGround, 2), 436);
                 EXPECT_EQ(CountNear(rkShot, 799, 44, 800, 480, cuiGround, 2), 436);
             }
         }},
        // The Hebrew and Arabic samples end at the right of their boxes, the field's too.
        {"RightToLeftSamplesSitRight", "PX", 22, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             for (const auto& rkSample :
                  {std::make_pair(304, DarkInk), std::make_pair(305, DarkInk), std::make_pair(309, LightInk)})
             {
                 const Rect_t kBox = Place("PX", rkSample.first);
                 const Rect_t kInner = {kBox.x + 2, kBox.y + 2, kBox.w - 4, kBox.h - 4};
                 const Extent_t kInk = ExtentOf(rkShots[1], kInner, rkSample.second);
                 ASSERT_GT(kInk.m_iCount, 30) << rkSample.first;
                 EXPECT_GT(kInk.m_iLeft, kBox.x + kBox.w / 3) << rkSample.first;
                 EXPECT_GT(kInk.m_iRight, kBox.x + kBox.w - 20) << rkSample.first;
             }
         }},
        // The base input field's text starts well inside its frame.
        {"BaseInputFieldTextKeepsOffItsFrame", "PX", 22, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kField = Place("PX", 307);
             const Rect_t kInner = {kField.x + 2, kField.y + 2, kField.w - 4, kField.h - 4};
             const Extent_t kInk = ExtentOf(rkShots[1], kInner, LightInk);
             ASSERT_GT(kInk.m_iCount, 30);
             EXPECT_GE(kInk.m_iLeft, kField.x + 8);
         }},
        // The list box's rows keep their text off the list's left and top edges.
        {"ListRowsKeepOffTheirFrame", "PL", 23, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kList = Place("PL", 401);
             const Extent_t kInk = ExtentOf(rkShots[1], kList, DarkInk);
             ASSERT_GT(kInk.m_iCount, 100);
             EXPECT_GE(kInk.m_iLeft, kList.x + 4);
             EXPECT_GE(kInk.m_iTop, kList.y + 5);
         }},
        // The text fields' text, wrapped, rich, scrolling or right to left, stands clear of the
        // edges of its coloured box, also once the scrolling one has moved on.
        {"TextFieldsKeepTheirTextOffTheirEdges", "PX", 22,
         []
         {
             const Rect_t kTicker = Place("PX", 303);
             const auto pkStart = std::make_shared<Screenshot_t>();
             return std::vector<Step_t>{{[pkStart](CXTestPlayer& rkPlayer)
                                         { GrabWindow(rkPlayer, *pkStart); },
                                         [kTicker, pkStart](const Screenshot_t& rkShot)
                                         { return Differing(rkShot, *pkStart, kTicker) > 100; },
                                         nullptr}};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             for (const int iField : {301, 302, 303, 304, 305})
             {
                 ExpectInkInside(rkShots[1], Place("PX", iField), DarkInk, 4, std::to_string(iField));
             }
             ExpectInkInside(rkShots[2], Place("PX", 303), DarkInk, 4, "303 scrolled");
         }},
        // The group's top line breaks a few pixels clear of its label.
        {"GroupLineKeepsOffItsLabel", "PC", 24, NoSteps,
         [](const std::vector<Screenshot_t>& rkShots)
         {
             // The frame's line 1 px in from the sides and 9 px down; the label about it.
             const Rect_t kGroup = Place("PC", 506);
             const Rect_t kLabelRow = {kGroup.x + 3, kGroup.y, kGroup.w - 6, 20};
             EXPECT_GE(LabelClearance(rkShots[1], kLabelRow, kGroup.y + 9, LightInk, LightInk), 3);
         }},
        // The tab bar spans its panel.
        {"TabBarAsWideAsItsPanel", "PC", 24,
         []
         {
             // The page's transition may uncover the bar after the header: awaited.
             return std::vector<Step_t>{{[](CXTestPlayer&) {},
                                         [](const Screenshot_t& rkShot) { return TabBarGround(rkShot) == 0; },
                                         nullptr}};
         },
         [](const std::vector<Screenshot_t>& rkShots) { EXPECT_EQ(TabBarGround(rkShots[2]), 0); }},
        // OK closes the message box and leaves the page's ground where it was.
        {"MessageBoxLeavesNothingAfterOK", "PC", 24,
         []
         {
             // The box, 200 x 150 at (20, 40) of the notice, has its OK button 100 x 30
             // centred, 40 px above its bottom.
             const Rect_t kNotice = Place("PC", 507);
             const int iOKX = kNotice.x + 120;
             const int iOKY = kNotice.y + 40 + 150 - 25;
             // The box may come up after the page's header settles, and a press during the
             // page's transition is not taken: OK is pressed once the whole window stands still.
             const auto kStill = Settled();
             return std::vector<Step_t>{
                 {[](CXTestPlayer&) {},
                  [kNotice, kStill](const Screenshot_t& rkShot)
                  {
                      return kStill(rkShot) &&
                             CountNear(rkShot, kNotice.x, kNotice.y, kNotice.x + kNotice.w,
                                       kNotice.y + kNotice.h, cuiGround, 4) < kNotice.w * kNotice.h / 2;
                  },
                  nullptr},
                 {[iOKX, iOKY](CXTestPlayer& rkPlayer)
                  {
                      rkPlayer.Click(iOKX, iOKY);
                      rkPlayer.MoveTo(400, 470);
                  },
                  [kNotice](const Screenshot_t& rkShot)
                  {
                      return CountNear(rkShot, kNotice.x, kNotice.y, kNotice.x + kNotice.w,
                                       kNotice.y + kNotice.h, cuiGround, 4) == kNotice.w * kNotice.h;
                  },
                  nullptr}};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kNotice = Place("PC", 507);
             EXPECT_LT(CountNear(rkShots[2], kNotice.x, kNotice.y, kNotice.x + kNotice.w,
                                 kNotice.y + kNotice.h, cuiGround, 4),
                       kNotice.w * kNotice.h / 2);
             EXPECT_EQ(CountNear(rkShots[3], kNotice.x, kNotice.y, kNotice.x + kNotice.w,
                                 kNotice.y + kNotice.h, cuiGround, 4),
                       kNotice.w * kNotice.h);
         }},
        // The picture, icon and blend buttons look otherwise while held down.
        {"PictureIconAndBlendButtonsShowTheirPress", "PB", 20,
         []
         {
             return std::vector<Step_t>{HoldUntilChanged("PB", 102), HoldUntilChanged("PB", 103),
                                        HoldUntilChanged("PB", 104)};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             for (int i = 0; i < 3; ++i)
             {
                 const Rect_t kButton = Place("PB", 102 + i);
                 EXPECT_GT(Differing(rkShots[2 + i], rkShots[1], kButton), kButton.w * kButton.h / 4)
                     << 102 + i;
             }
         }},
        // Focus and the pointer look apart: the clicked picture button keeps the focus as a
        // blue edge round its plain plate while the icon button under the pointer shows a
        // lighter plate; under the pointer the primitive button's plate is veiled lighter all over.
        {"FocusAndHoverLookApart", "PB", 20,
         []
         {
             const Rect_t kPicture = Place("PB", 102);
             const auto Hover = [kPicture](int iButton)
             {
                 const Rect_t kButton = Place("PB", iButton);
                 const auto pkBefore = std::make_shared<Screenshot_t>();
                 return Step_t{[kPicture, kButton, pkBefore](CXTestPlayer& rkPlayer)
                               {
                                   GrabWindow(rkPlayer, *pkBefore);
                                   rkPlayer.Click(kPicture.CentreX(), kPicture.CentreY());
                                   rkPlayer.MoveTo(kButton.CentreX(), kButton.CentreY());
                                   rkPlayer.MoveTo(kButton.CentreX() + 1, kButton.CentreY());
                               },
                               [kButton, pkBefore](const Screenshot_t& rkShot)
                               { return Differing(rkShot, *pkBefore, kButton) > kButton.w * kButton.h / 2; },
                               [](CXTestPlayer& rkPlayer) { rkPlayer.MoveTo(400, 470); }};
             };
             return std::vector<Step_t>{Hover(103), Hover(105)};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kPicture = Place("PB", 102);
             for (size_t i = 2; i < rkShots.size(); ++i)
             {
                 const auto Painted = [&](uint32_t uiColor, int iTolerance)
                 {
                     return CountNear(rkShots[i], kPicture.x, kPicture.y, kPicture.x + kPicture.w,
                                      kPicture.y + kPicture.h, uiColor, iTolerance);
                 };
                 EXPECT_EQ(Painted(0xD8E4F0u, 4), 0) << "lit plate, frame " << i;
                 EXPECT_GT(Painted(0x3A78C8u, 8), 2 * (kPicture.w + kPicture.h)) << "focus edge, frame " << i;
             }
             for (const int iButton : {103, 105})
             {
                 const Rect_t kButton = Place("PB", iButton);
                 EXPECT_GT(Differing(rkShots[iButton == 103 ? 2 : 3], rkShots[1], kButton),
                           kButton.w * kButton.h / 2)
                     << iButton;
             }
         }},
        // Fully grown, the box of the animation chain stays 10 px or more above the Stop and
        // Start buttons.
        {"GrowingBoxKeepsClearOfTheButtons", "PA", 27,
         []
         {
             const Rect_t kGrower = Place("PA", 813);
             return std::vector<Step_t>{{[](CXTestPlayer&) {},
                                         [kGrower](const Screenshot_t& rkShot)
                                         {
                                             const Rect_t kRow = {0, kGrower.y + 2, 800, 1};
                                             const Extent_t kBox =
                                                 ExtentOf(rkShot, kRow,
                                                          [](uint32_t uiPixel)
                                                          { return Near(uiPixel, 0xC050E0u, 4); });
                                             return kBox.m_iRight - kBox.m_iLeft + 1 >= 236;
                                         },
                                         nullptr}};
         },
         [](const std::vector<Screenshot_t>& rkShots)
         {
             const Rect_t kGrower = Place("PA", 813);
             const Rect_t kStop = Place("PA", 814);
             const Extent_t kBox = ExtentOf(rkShots[2], {kGrower.x, kGrower.y, 300, 200},
                                            [](uint32_t uiPixel) { return Near(uiPixel, 0xC050E0u, 4); });
             ASSERT_GT(kBox.m_iCount, 0);
             EXPECT_LE(kBox.m_iBottom, kStop.y - 10);
         }},
    };
}

class GalleryLookTour : public CX11Run, public ::testing::WithParamInterface<LookRow_t>
{
};

} // namespace

TEST_P(GalleryLookTour, Row)
{
    const LookRow_t& rkRow = GetParam();
    const Rect_t kOpener = Place("G", rkRow.m_iOpener);
    const Rect_t kHome = Place(rkRow.m_pcPage, 12);
    const Rect_t kQuit = Place("G", 14);
    const std::vector<Step_t> kSteps = rkRow.m_kSteps();
    std::vector<Screenshot_t> kShots(2 + kSteps.size());
    std::vector<bool> kSeen(kShots.size(), false);
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 470);
             // The screenshot key answers once the program takes input; then the start
             // page as it stays.
             if (Shoot(kPlayer, 500).empty())
             {
                 return false;
             }
             kSeen[0] = GrabAtRest(kPlayer, kShots[0], {0, 0, 800, 480});
             kPlayer.Click(kOpener.CentreX(), kOpener.CentreY());
             kPlayer.MoveTo(400, 470);
             // The page once its transition is over: the program drops keys until then, so
             // a screenshot taken says it is; and its header stands still, and shows its
             // title and Home rather than the start page's. The rest may play on. (A header
             // that stood still between two grabs alone was once a slow transition's frame.)
             if (!Handled(kPlayer))
             {
                 return false;
             }
             const Rect_t kHeader = {0, 0, 800, 44};
             const Screenshot_t& rkStart = kShots[0];
             kSeen[1] = GrabAtRest(kPlayer, kShots[1], kHeader,
                                   [&](const Screenshot_t& rkShot)
                                   { return Differing(rkShot, rkStart, kHeader) > 0; });
             for (size_t i = 0; i < kSteps.size(); ++i)
             {
                 kSteps[i].m_kAct(kPlayer);
                 kSeen[i + 2] = GrabUntil(kPlayer, kShots[i + 2], kSteps[i].m_kAwaited);
                 if (kSteps[i].m_kAfter)
                 {
                     kSteps[i].m_kAfter(kPlayer);
                 }
             }
             // Home, and once the start page's Quit is back and Home's transition over,
             // Quit; tried even when it did not show, so that a failed play ends the
             // program at once.
             kPlayer.Click(kHome.CentreX(), kHome.CentreY());
             kPlayer.MoveTo(400, 470);
             Screenshot_t kBack;
             const bool bBack = GrabUntil(kPlayer, kBack,
                                          [&](const Screenshot_t& rkShot) {
                                              return Differing(rkShot, rkStart, kQuit) == 0 &&
                                                     Differing(rkShot, rkStart, kOpener) == 0;
                                          }) &&
                                Handled(kPlayer);
             kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
             return bBack;
         });
    for (size_t i = 0; i < kShots.size(); ++i)
    {
        ASSERT_EQ(kShots[i].m_iWidth, 800) << "frame " << i;
        EXPECT_TRUE(kSeen[i]) << "frame " << i << " never showed what was awaited";
    }
    rkRow.m_kCheck(kShots);
}

INSTANTIATE_TEST_SUITE_P(GalleryLooks, GalleryLookTour, ::testing::ValuesIn(LookRows()),
                         [](const ::testing::TestParamInfo<LookRow_t>& rkInfo)
                         { return std::string(rkInfo.param.m_pcName); });

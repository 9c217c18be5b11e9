// The gallery's Layouts page played as a user would: each split container's bar dragged,
// the fragment's check box clicked and the centre focus row clicked and dragged. What the
// window shows after each play is measured against the panes the bars leave, so that the
// generator may move or resize an example; places come from the page files.

#include "X11Play.h"

using namespace demotest;

namespace
{
const uint32_t cuiHandle = 0xFFFFFFu;
// The chips of the layout examples, and the bands of the picture in the layer.
const uint32_t cuiOrange = 0xF0A020u;
const uint32_t cuiGreen = 0x40C070u;
const uint32_t cuiBlue = 0x3A78C8u;
const uint32_t cuiPink = 0xE05060u;
const uint32_t cuiYellow = 0xF0D040u;
const uint32_t cuiFragmentPlate = 0xE8EEF6u;
// The fragment container's placeholder, drawn while it shows no dialog.
const uint32_t cuiPlaceholder = 0x44FF11u;

Rect_t Place(const char* pcPage, int iObjectID)
{
    return PlaceRect(GalleryFile(pcPage), iObjectID);
}

std::function<bool(uint32_t)> Colour(uint32_t uiColour)
{
    return [uiColour](uint32_t uiPixel) { return Near(uiPixel, uiColour, 8); };
}

std::function<bool(uint32_t)> AnyOf(const std::vector<uint32_t>& kColours)
{
    return [kColours](uint32_t uiPixel)
    {
        return std::any_of(kColours.begin(), kColours.end(),
                           [uiPixel](uint32_t uiColour) { return Near(uiPixel, uiColour, 8); });
    };
}

int CentreX(const Extent_t& kExtent)
{
    return (kExtent.m_iLeft + kExtent.m_iRight) / 2;
}

int CentreY(const Extent_t& kExtent)
{
    return (kExtent.m_iTop + kExtent.m_iBottom) / 2;
}

// A split container's two panes, either side of its bar as the shot shows it.
struct Panes_t
{
    Extent_t m_kBar;
    Rect_t m_kFirst;
    Rect_t m_kSecond;
};

Panes_t PanesOf(const Screenshot_t& rkShot, const Rect_t& kSplit)
{
    Panes_t kPanes;
    kPanes.m_kBar = ExtentOf(rkShot, {kSplit.x, kSplit.CentreY(), kSplit.w, 1}, Colour(cuiHandle));
    kPanes.m_kFirst = {kSplit.x, kSplit.y, kPanes.m_kBar.m_iLeft - kSplit.x, kSplit.h};
    kPanes.m_kSecond = {kPanes.m_kBar.m_iRight + 1, kSplit.y,
                        kSplit.x + kSplit.w - kPanes.m_kBar.m_iRight - 1, kSplit.h};
    return kPanes;
}

// The split's bar dragged sideways by iBy pixels, waited for until it stands there and
// the split is at rest.
bool DragBar(CXTestPlayer& rkPlayer, const Screenshot_t& rkBefore, const Rect_t& kSplit, int iBy,
             Screenshot_t& rkAfter)
{
    const int iBar = CentreX(PanesOf(rkBefore, kSplit).m_kBar);
    rkPlayer.Drag(iBar, kSplit.CentreY(), iBar + iBy, kSplit.CentreY());
    rkPlayer.MoveTo(400, 470);
    return GrabAtRest(rkPlayer, rkAfter, kSplit,
                      [&](const Screenshot_t& rkShot)
                      { return std::abs(CentreX(PanesOf(rkShot, kSplit).m_kBar) - iBar - iBy) <= 2; });
}

// The label's ink in the middle of a tile's box (its rounded ends show the dark ground),
// as a mask.
std::vector<bool> InkOf(const Screenshot_t& rkShot, const Rect_t& kBox)
{
    std::vector<bool> kInk;
    for (int y = kBox.CentreY() - 15; y < kBox.CentreY() + 15; ++y)
    {
        for (int x = kBox.CentreX() - 20; x < kBox.CentreX() + 20; ++x)
        {
            kInk.push_back(DarkInk(rkShot.At(x, y)));
        }
    }
    return kInk;
}

// How many pixels of the label's ink of the first box the second box's ink misses or
// adds, against how many the first one has.
std::pair<int, int> InkMismatch(const Screenshot_t& rkOne, const Rect_t& kOne, const Screenshot_t& rkOther,
                                const Rect_t& kOther)
{
    const std::vector<bool> kFirst = InkOf(rkOne, kOne);
    const std::vector<bool> kSecond = InkOf(rkOther, kOther);
    int iDiffering = 0;
    for (size_t i = 0; i < kFirst.size(); ++i)
    {
        iDiffering += kFirst[i] != kSecond[i] ? 1 : 0;
    }
    return {iDiffering, static_cast<int>(std::count(kFirst.begin(), kFirst.end(), true))};
}

// The same label stands in both boxes (the button's look around it may change with the
// focus, which shades a few edge pixels of the letters otherwise; a label a pixel aside
// misses most of them).
bool SameLabel(const std::pair<int, int>& kMismatch)
{
    return kMismatch.first * 3 < kMismatch.second;
}

void ExpectSameLabel(const Screenshot_t& rkOne, const Rect_t& kOne, const Screenshot_t& rkOther,
                     const Rect_t& kOther, const std::string& kWhat)
{
    const std::pair<int, int> kMismatch = InkMismatch(rkOne, kOne, rkOther, kOther);
    EXPECT_GT(kMismatch.second, 20) << kWhat;
    EXPECT_TRUE(SameLabel(kMismatch))
        << kWhat << ": " << kMismatch.first << " of " << kMismatch.second << " ink pixels differ";
}

// A condition for GrabAtRest: the first shot's label of the box stands in the second box. The
// row's glide ends in steps of a fraction of a pixel that leave the window as it was, for
// longer than the rest test looks: it is waited on until it shows where it ends.
std::function<bool(const Screenshot_t&)> ShowsLabel(const Screenshot_t& rkOne, const Rect_t& kOne,
                                                    const Rect_t& kWhere)
{
    return [&rkOne, kOne, kWhere](const Screenshot_t& rkShot)
    { return SameLabel(InkMismatch(rkOne, kOne, rkShot, kWhere)); };
}

Rect_t Moved(const Rect_t& kBox, int iDX)
{
    return {kBox.x + iDX, kBox.y, kBox.w, kBox.h};
}
} // namespace

TEST_F(CX11Run, TourLayoutPage)
{
    const Rect_t kOpener = GalleryOpener("PY");
    const Rect_t kQuit = Place("G", 14);
    const Rect_t kHome = Place("PY", 12);
    const Rect_t kShares = Place("PY", 901);
    const Rect_t kGroups = Place("PY", 911);
    const Rect_t kStacks = Place("PY", 921);
    const Rect_t kFragment = Place("PY", 931);
    const Rect_t kRow = Place("PY", 941);
    // The fragment's top object stands at the container's origin.
    const Rect_t kInFragmentBox = Place("PF", 963);
    const Rect_t kCheckBox = {kFragment.x + kInFragmentBox.x, kFragment.y + kInFragmentBox.y,
                              kInFragmentBox.w, kInFragmentBox.h};
    const Rect_t kInFragmentText = Place("PF", 962);
    const Rect_t kFragmentText = {kFragment.x + kInFragmentText.x, kFragment.y + kInFragmentText.y,
                                  kInFragmentText.w, kInFragmentText.h};
    // Tiles 5 (in the middle at first) and 7, and the middle of the row.
    const Rect_t kFive = Place("PY", 955);
    const Rect_t kSeven = Place("PY", 957);
    const Rect_t kMiddle = Moved(kFive, kRow.CentreX() - kFive.CentreX());

    int iLayerLeftBehind = 0;
    Screenshot_t kStart, kPage, kShares1, kGroups1, kStacks1, kChecked, kSevenCentred, kDragged;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             kPlayer.MoveTo(400, 470);
             if (Shoot(kPlayer, 500).empty() || !GrabAtRest(kPlayer, kStart, {0, 0, 800, 480}))
             {
                 return false;
             }
             kPlayer.Click(kOpener.CentreX(), kOpener.CentreY());
             kPlayer.MoveTo(400, 470);
             const bool bPlayed = Handled(kPlayer) && GrabAtRest(kPlayer, kPage, {0, 0, 800, 480}) &&
                                  DragBar(kPlayer, kPage, kShares, -80, kShares1) &&
                                  DragBar(kPlayer, kPage, kGroups, 80, kGroups1) &&
                                  DragBar(kPlayer, kPage, kStacks, -60, kStacks1);
             if (bPlayed)
             {
                 kPlayer.Click(kCheckBox.CentreX(), kCheckBox.CentreY());
                 kPlayer.MoveTo(400, 470);
                 GrabAtRest(kPlayer, kChecked, kCheckBox,
                            [&](const Screenshot_t& rkShot)
                            { return Differing(rkShot, kPage, kCheckBox) > 20; });
                 // A click gives tile 7 the focus, and the row glides until it is in the middle.
                 kPlayer.Click(kSeven.CentreX(), kSeven.CentreY());
                 kPlayer.MoveTo(400, 470);
                 GrabAtRest(kPlayer, kSevenCentred, kRow, ShowsLabel(kPage, kSeven, kMiddle));
                 // Dragging the row 75 pixels to the right moves the focus two tiles to the left.
                 kPlayer.Drag(kRow.CentreX(), kRow.CentreY(), kRow.CentreX() + 75, kRow.CentreY(), 10);
                 kPlayer.MoveTo(400, 470);
                 GrabAtRest(kPlayer, kDragged, kRow, ShowsLabel(kPage, kMiddle, kMiddle));
             }
             kPlayer.Click(kHome.CentreX(), kHome.CentreY());
             kPlayer.MoveTo(400, 470);
             // The start page comes back whole: the layer left with its page, and its
             // picture did not stand over the start page coming in (while the middle row of
             // the pane beside it changed already).
             const Panes_t kLast = PanesOf(kDragged, kStacks);
             const Rect_t& kLayer = kLast.m_kSecond;
             const Rect_t kBeside = {kLast.m_kFirst.x, kLayer.CentreY(), kLast.m_kFirst.w, 1};
             Screenshot_t kBack;
             const bool bBack = GrabUntil(kPlayer, kBack,
                                          [&](const Screenshot_t& rkShot)
                                          {
                                              const bool bPassed = Differing(rkShot, kDragged, kBeside) > 0;
                                              iLayerLeftBehind +=
                                                  bPassed && Differing(rkShot, kDragged, kLayer) == 0 ? 1 : 0;
                                              return Differing(rkShot, kStart, {0, 0, 800, 480}) == 0;
                                          }) &&
                                Handled(kPlayer);
             kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
             return bPlayed && bBack;
         });
    for (const Screenshot_t* pkShot :
         {&kPage, &kShares1, &kGroups1, &kStacks1, &kChecked, &kSevenCentred, &kDragged})
    {
        ASSERT_EQ(pkShot->m_iWidth, 800);
    }

    // Align to parent keeps the green chip in the left pane's top right corner, the pink one
    // in its bottom right corner and the orange one in its middle; percentage gives the
    // blue bar eight tenths of the right pane from a tenth in, the yellow one four tenths.
    for (const Screenshot_t* pkShot : {&kPage, &kShares1})
    {
        const Panes_t kPanes = PanesOf(*pkShot, kShares);
        const Rect_t& kLeft = kPanes.m_kFirst;
        const Rect_t& kRight = kPanes.m_kSecond;
        SCOPED_TRACE("bar at " + std::to_string(kPanes.m_kBar.m_iLeft));
        const Extent_t kGreen = ExtentOf(*pkShot, kLeft, Colour(cuiGreen));
        EXPECT_NEAR(kGreen.m_iRight, kLeft.x + kLeft.w - 1, 3);
        EXPECT_NEAR(kGreen.m_iTop, kLeft.y, 3);
        const Extent_t kPink = ExtentOf(*pkShot, kLeft, Colour(cuiPink));
        EXPECT_NEAR(kPink.m_iRight, kLeft.x + kLeft.w - 1, 3);
        EXPECT_NEAR(kPink.m_iBottom, kLeft.y + kLeft.h - 1, 3);
        const Extent_t kOrange = ExtentOf(*pkShot, kLeft, Colour(cuiOrange));
        EXPECT_NEAR(CentreX(kOrange), kLeft.CentreX(), 2);
        EXPECT_NEAR(CentreY(kOrange), kLeft.CentreY(), 2);
        const Extent_t kBlue = ExtentOf(*pkShot, kRight, Colour(cuiBlue));
        EXPECT_NEAR(kBlue.m_iLeft, kRight.x + kRight.w / 10, 3);
        EXPECT_NEAR(kBlue.m_iRight - kBlue.m_iLeft + 1, kRight.w * 8 / 10, 5);
        const Extent_t kYellow = ExtentOf(*pkShot, kRight, Colour(cuiYellow));
        EXPECT_NEAR(kYellow.m_iRight - kYellow.m_iLeft + 1, kRight.w * 4 / 10, 5);
    }

    // The grid cuts the left pane into three columns and two rows and centres a chip in each
    // cell; the list fills the right pane's rows from the left and wraps into more rows as
    // the pane narrows, never past its edge.
    const auto Rows = [](const Extent_t& kChips) { return (kChips.m_iBottom - kChips.m_iTop + 8) / 24; };
    const std::vector<uint32_t> kChipColours = {cuiOrange, cuiGreen, cuiBlue, cuiPink};
    int aiListRows[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        const Screenshot_t& rkShot = i == 0 ? kPage : kGroups1;
        const Panes_t kPanes = PanesOf(rkShot, kGroups);
        const Rect_t& kLeft = kPanes.m_kFirst;
        SCOPED_TRACE("bar at " + std::to_string(kPanes.m_kBar.m_iLeft));
        const Rect_t kTopHalf = {kLeft.x, kLeft.y, kLeft.w, kLeft.h / 2};
        const Rect_t kBottomHalf = {kLeft.x, kLeft.y + kLeft.h / 2, kLeft.w, kLeft.h / 2};
        EXPECT_NEAR(CentreX(ExtentOf(rkShot, kTopHalf, Colour(cuiOrange))), kLeft.x + kLeft.w / 6, 3);
        EXPECT_NEAR(CentreX(ExtentOf(rkShot, kTopHalf, Colour(cuiBlue))), kLeft.x + kLeft.w * 5 / 6, 3);
        const Extent_t kPink = ExtentOf(rkShot, kBottomHalf, Colour(cuiPink));
        EXPECT_NEAR(CentreX(kPink), kLeft.x + kLeft.w / 6, 3);
        EXPECT_NEAR(CentreY(kPink), kLeft.y + kLeft.h * 3 / 4, 3);
        const Extent_t kList =
            ExtentOf(rkShot, {kPanes.m_kSecond.x, kGroups.y, kGroups.w, kGroups.h}, AnyOf(kChipColours));
        EXPECT_NEAR(kList.m_iLeft, kPanes.m_kSecond.x, 3);
        EXPECT_NEAR(kList.m_iTop, kGroups.y, 3);
        EXPECT_LT(kList.m_iRight, kGroups.x + kGroups.w);
        aiListRows[i] = Rows(kList);
    }
    EXPECT_GE(aiListRows[0], 2);
    EXPECT_GT(aiListRows[1], aiListRows[0]);

    // Reposition stacks the chips from the left pane's right edge, 8 pixels in; the layer
    // shows its picture over the whole right pane, also where it grew.
    const std::vector<uint32_t> kBands = {0xC04040u, 0x40A040u, 0x4040C0u, 0xC0A020u};
    for (const Screenshot_t* pkShot : {&kPage, &kStacks1})
    {
        const Panes_t kPanes = PanesOf(*pkShot, kStacks);
        SCOPED_TRACE("bar at " + std::to_string(kPanes.m_kBar.m_iLeft));
        const Extent_t kStack = ExtentOf(*pkShot, kPanes.m_kFirst, AnyOf(kChipColours));
        EXPECT_NEAR(kStack.m_iRight, kPanes.m_kFirst.x + kPanes.m_kFirst.w - 1 - 8, 3);
        const Rect_t& kLayer = kPanes.m_kSecond;
        const Extent_t kPicture = ExtentOf(*pkShot, kLayer, AnyOf(kBands));
        EXPECT_EQ(kPicture.m_iLeft, kLayer.x);
        EXPECT_EQ(kPicture.m_iRight, kLayer.x + kLayer.w - 1);
        EXPECT_GT(kPicture.m_iCount, kLayer.w * kLayer.h * 9 / 10);
    }
    EXPECT_LT(PanesOf(kStacks1, kStacks).m_kSecond.w - PanesOf(kPage, kStacks).m_kSecond.w, 62);
    EXPECT_GT(PanesOf(kStacks1, kStacks).m_kSecond.w - PanesOf(kPage, kStacks).m_kSecond.w, 58);

    EXPECT_EQ(iLayerLeftBehind, 0) << "frames of the way home with the layer's picture left standing";

    // The fragment container shows dialog PF, not its placeholder, and its check box
    // takes the click.
    const int iFragmentArea = kFragment.w * kFragment.h;
    EXPECT_GT(CountNear(kPage, kFragment.x, kFragment.y, kFragment.x + kFragment.w, kFragment.y + kFragment.h,
                        cuiFragmentPlate, 8),
              iFragmentArea / 2);
    EXPECT_EQ(CountNear(kPage, kFragment.x, kFragment.y, kFragment.x + kFragment.w, kFragment.y + kFragment.h,
                        cuiPlaceholder, 8),
              0);
    EXPECT_GT(ExtentOf(kPage, kFragmentText, DarkInk).m_iCount, 30);
    EXPECT_GT(Differing(kChecked, kPage, kCheckBox), 20);

    // The centre focus row brings the clicked tile to the middle, and a drag to the right
    // brings the tile two to the left of it there: tile 5, which stood there at first.
    ExpectSameLabel(kPage, kSeven, kSevenCentred, kMiddle, "tile 7 in the middle");
    ExpectSameLabel(kPage, kMiddle, kDragged, kMiddle, "tile 5 back in the middle");
}

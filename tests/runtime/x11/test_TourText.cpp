// The gallery's Text page played as a user would: each check looks at what the
// screenshots show, in the places the page file gives.

#include "X11Play.h"

#include <cmath>
#include <map>
#include <utility>

using namespace demotest;

namespace
{
int Luma(uint32_t uiPixel)
{
    return static_cast<int>(
        (((uiPixel >> 16) & 0xFFu) * 299 + ((uiPixel >> 8) & 0xFFu) * 587 + (uiPixel & 0xFFu) * 114) / 1000);
}

bool Ink(const Screenshot_t& kShot, int x, int y, uint32_t uiBackground)
{
    return std::abs(Luma(kShot.At(x, y)) - Luma(uiBackground)) > 60;
}

// A box on the screenshot: x, y, width, height.
struct Box_t
{
    int x, y, w, h;
};

Box_t BoxOf(const PlacedControl_t& rkControl)
{
    return {rkControl.m_aiRect[0], rkControl.m_aiRect[1], rkControl.m_aiRect[2], rkControl.m_aiRect[3]};
}

// The first run of rows holding ink, as a box as wide as the given one.
Box_t FirstLine(const Screenshot_t& kShot, const Box_t& kIn, uint32_t uiBackground)
{
    const auto RowHasInk = [&](int y)
    {
        for (int x = kIn.x; x < kIn.x + kIn.w; ++x)
        {
            if (Ink(kShot, x, y, uiBackground))
            {
                return true;
            }
        }
        return false;
    };
    int y = kIn.y;
    while (y < kIn.y + kIn.h && !RowHasInk(y))
    {
        ++y;
    }
    int yEnd = y;
    while (yEnd < kIn.y + kIn.h && RowHasInk(yEnd))
    {
        ++yEnd;
    }
    return {kIn.x, y, kIn.w, yEnd - y};
}

// The runs of columns with ink, split where at least iGap columns have none.
std::vector<Box_t> Pieces(const Screenshot_t& kShot, const Box_t& kLine, uint32_t uiBackground, int iGap)
{
    std::vector<Box_t> kPieces;
    int iEmpty = 0;
    for (int x = kLine.x; x < kLine.x + kLine.w; ++x)
    {
        bool bInk = false;
        for (int y = kLine.y; y < kLine.y + kLine.h && !bInk; ++y)
        {
            bInk = Ink(kShot, x, y, uiBackground);
        }
        if (bInk)
        {
            if (kPieces.empty() || iEmpty >= iGap)
            {
                kPieces.push_back({x, kLine.y, 0, kLine.h});
            }
            kPieces.back().w = x + 1 - kPieces.back().x;
            iEmpty = 0;
        }
        else
        {
            ++iEmpty;
        }
    }
    return kPieces;
}

// How dark a word is per column: bold strokes are wider.
double Weight(const Screenshot_t& kShot, const Box_t& kWord, uint32_t uiBackground)
{
    double dSum = 0.0;
    for (int y = kWord.y; y < kWord.y + kWord.h; ++y)
    {
        for (int x = kWord.x; x < kWord.x + kWord.w; ++x)
        {
            dSum += std::max(0, Luma(uiBackground) - Luma(kShot.At(x, y)));
        }
    }
    return dSum / kWord.w;
}

// How far the word's left edge leans right from its lower half to its top quarter.
int Lean(const Screenshot_t& kShot, const Box_t& kWord, uint32_t uiBackground)
{
    const auto Leftmost = [&](int y0, int y1)
    {
        int iLeft = kWord.w;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = 0; x < iLeft; ++x)
            {
                if (Ink(kShot, kWord.x + x, y, uiBackground))
                {
                    iLeft = x;
                }
            }
        }
        return iLeft;
    };
    return Leftmost(kWord.y, kWord.y + kWord.h / 4) -
           Leftmost(kWord.y + kWord.h / 2, kWord.y + kWord.h * 3 / 4);
}

double RelativeLuminance(uint32_t uiPixel)
{
    const auto Channel = [](uint32_t uiValue)
    {
        const double d = static_cast<double>(uiValue & 0xFFu) / 255.0;
        return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(uiPixel >> 16) + 0.7152 * Channel(uiPixel >> 8) + 0.0722 * Channel(uiPixel);
}

// The contrast of the letters drawn on the commonest colour of the box but one.
double SelectionContrast(const Screenshot_t& kShot, const Box_t& kBox, uint32_t uiOther)
{
    std::map<uint32_t, int> kCounts;
    for (int y = kBox.y; y < kBox.y + kBox.h; ++y)
    {
        for (int x = kBox.x; x < kBox.x + kBox.w; ++x)
        {
            ++kCounts[kShot.At(x, y)];
        }
    }
    kCounts.erase(uiOther);
    if (kCounts.empty())
    {
        return 0.0;
    }
    uint32_t uiBack = kCounts.begin()->first;
    for (const auto& rkCount : kCounts)
    {
        uiBack = rkCount.second > kCounts[uiBack] ? rkCount.first : uiBack;
    }
    double dBest = 1.0;
    for (const auto& rkCount : kCounts)
    {
        const double dA = RelativeLuminance(rkCount.first) + 0.05;
        const double dB = RelativeLuminance(uiBack) + 0.05;
        dBest = std::max(dBest, std::max(dA, dB) / std::min(dA, dB));
    }
    return dBest;
}
} // namespace

// The text page's tours: opened from the start page, left by Home, then Quit.
class CTextTour : public CX11Run
{
protected:
    // Home once the play is done, then Quit on the start page. False when Home was not
    // handled.
    bool LeaveAndQuit(CXTestPlayer& rkPlayer)
    {
        const auto Click = [&](const PlacedControl_t& rk)
        {
            rkPlayer.Click(rk.m_aiRect[0] + rk.m_aiRect[2] / 2, rk.m_aiRect[1] + rk.m_aiRect[3] / 2);
            rkPlayer.MoveTo(400, 460);
        };
        Click(*m_pkHome);
        if (!Handled(rkPlayer))
        {
            return false;
        }
        Click(*m_pkQuit);
        return true;
    }

    const std::vector<PlacedControl_t> m_kStart = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/G.xml");
    const std::vector<PlacedControl_t> m_kPage = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/PX.xml");
    // The start page's buttons: G, PB, PV, PX, ... from object 20 on.
    const PlacedControl_t* const m_pkOpen = FindPlaced(m_kStart, 22);
    const PlacedControl_t* const m_pkQuit = FindPlaced(m_kStart, 14);
    const PlacedControl_t* const m_pkHome = FindPlaced(m_kPage, 12);
};

TEST_F(CTextTour, TourTextPageShowsStylesScrollsJoinsAndEditsReadably)
{
    const PlacedControl_t* pkRich = FindPlaced(m_kPage, 302);
    const PlacedControl_t* pkTicker = FindPlaced(m_kPage, 303);
    const PlacedControl_t* pkArabic = FindPlaced(m_kPage, 305);
    const PlacedControl_t* pkInput = FindPlaced(m_kPage, 307);
    for (const PlacedControl_t* pk : {m_pkOpen, m_pkQuit, m_pkHome, pkRich, pkTicker, pkArabic, pkInput})
    {
        ASSERT_NE(pk, nullptr);
    }
    const Box_t kInput = BoxOf(*pkInput);
    // The shown page, the same a moment later, after a click in the drawn input field,
    // and after typing there.
    std::string kShown, kLater, kClicked, kTyped;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             if (!ClickOnceUp(kPlayer, m_pkOpen->m_aiRect, 400, 460))
             {
                 return false;
             }
             kShown = Shoot(kPlayer, 300);
             // The later shot once the scrolling text has moved on the screen (or the
             // check below says it stood still).
             const Box_t kTicker = BoxOf(*pkTicker);
             Screenshot_t kFrom, kNow;
             GrabWindow(kPlayer, kFrom);
             GrabUntil(kPlayer, kNow,
                       [&](const Screenshot_t& rkNow)
                       {
                           int iMoved = 0;
                           for (int y = kTicker.y; y < kTicker.y + kTicker.h && kFrom.m_iWidth == 800; ++y)
                           {
                               for (int x = kTicker.x; x < kTicker.x + kTicker.w; ++x)
                               {
                                   iMoved += rkNow.At(x, y) != kFrom.At(x, y) ? 1 : 0;
                               }
                           }
                           return iMoved > 100;
                       });
             kLater = Shoot(kPlayer, 300);
             kPlayer.Click(kInput.x + kInput.w / 2, kInput.y + kInput.h / 2);
             kClicked = Shoot(kPlayer, 300);
             kPlayer.Type("Bb");
             kTyped = Shoot(kPlayer, 300);
             return LeaveAndQuit(kPlayer) && !kTyped.empty();
         });
    Screenshot_t kA, kB, kC, kD;
    ASSERT_TRUE(kA.Load(kShown) && kB.Load(kLater) && kC.Load(kClicked) && kD.Load(kTyped));

    // "Rich text: <b>bold</b>, <i>italic</i>, ..." on its first line: the third word is
    // heavier than the first two, the fourth leans right.
    {
        const Box_t kBox = BoxOf(*pkRich);
        const uint32_t uiPaper = kA.At(kBox.x + kBox.w - 4, kBox.y + kBox.h - 4);
        const std::vector<Box_t> kWords = Pieces(kA, FirstLine(kA, kBox, uiPaper), uiPaper, 4);
        ASSERT_GE(kWords.size(), 4u);
        const double dPlain = std::max(Weight(kA, kWords[0], uiPaper), Weight(kA, kWords[1], uiPaper));
        EXPECT_GT(Weight(kA, kWords[2], uiPaper), 1.3 * dPlain) << "the bold run is drawn plain";
        EXPECT_GE(Lean(kA, kWords[3], uiPaper), Lean(kA, kWords[0], uiPaper) + 1)
            << "the italic run is upright";
    }
    // The scrolling text field moves its line.
    {
        const Box_t kBox = BoxOf(*pkTicker);
        int iMoved = 0;
        for (int y = kBox.y; y < kBox.y + kBox.h; ++y)
        {
            for (int x = kBox.x; x < kBox.x + kBox.w; ++x)
            {
                iMoved += kA.At(x, y) != kB.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(iMoved, 100) << "the scrolling text field stands still";
    }
    // "Marhaba bil-alam" reads from right to left with joined letters: two words, the
    // longer second one on the left, each drawn in few connected pieces.
    {
        const Box_t kBox = BoxOf(*pkArabic);
        const uint32_t uiPaper = kA.At(kBox.x + kBox.w - 4, kBox.y + kBox.h - 4);
        const Box_t kLine = FirstLine(kA, kBox, uiPaper);
        const std::vector<Box_t> kWords = Pieces(kA, kLine, uiPaper, 4);
        ASSERT_EQ(kWords.size(), 2u);
        EXPECT_GT(kWords[0].w, kWords[1].w) << "the Arabic words stand left to right";
        EXPECT_LE(Pieces(kA, kLine, uiPaper, 1).size(), 6u) << "the Arabic letters stand apart";
    }
    // The click selects the whole text; the letters must stand out of the selection.
    {
        const Box_t kInner = {kInput.x + 3, kInput.y + 3, kInput.w - 6, kInput.h - 6};
        const uint32_t uiField = kC.At(kInner.x + kInner.w - 2, kInner.y + kInner.h / 2);
        EXPECT_GE(SelectionContrast(kC, kInner, uiField), 3.0) << "the selected text cannot be read";
    }
    // The typed "B" stands where the field's own "B" stood.
    {
        const Box_t kInner = {kInput.x + 3, kInput.y + 3, kInput.w - 6, kInput.h - 6};
        const auto FirstLetter = [&](const Screenshot_t& kShot)
        {
            const uint32_t uiField = kShot.At(kInner.x + kInner.w - 2, kInner.y + kInner.h / 2);
            const std::vector<Box_t> kLetters = Pieces(kShot, kInner, uiField, 1);
            Box_t kLetter = kLetters.empty() ? Box_t{0, 0, 0, 0} : kLetters[0];
            kLetter = FirstLine(kShot, {kLetter.x, kInner.y, kLetter.w, kInner.h}, uiField);
            return std::make_pair(kLetter.y, kLetter.h);
        };
        const std::pair<int, int> kBefore = FirstLetter(kA);
        const std::pair<int, int> kAfter = FirstLetter(kD);
        EXPECT_GT(kBefore.second, 5);
        EXPECT_NEAR(kAfter.first, kBefore.first, 1) << "typed text jumps";
        EXPECT_NEAR(kAfter.second, kBefore.second, 1);
    }
}

TEST_F(CTextTour, TourTextFieldCopiesAndPastesWithoutAnError)
{
    const PlacedControl_t* pkInput = FindPlaced(m_kPage, 307);
    for (const PlacedControl_t* pk : {m_pkOpen, m_pkQuit, m_pkHome, pkInput})
    {
        ASSERT_NE(pk, nullptr);
    }
    const Box_t kInput = BoxOf(*pkInput);
    const Box_t kInner = {kInput.x + 3, kInput.y + 3, kInput.w - 6, kInput.h - 6};
    // The columns of the field's text: first and past the last; 0 and 0 without text.
    const auto TextSpan = [&](const Screenshot_t& kShot)
    {
        const uint32_t uiField = kShot.At(kInner.x + kInner.w - 2, kInner.y + kInner.h / 2);
        const std::vector<Box_t> kPieces = Pieces(kShot, kInner, uiField, 1);
        return kPieces.empty() ? std::make_pair(0, 0)
                               : std::make_pair(kPieces.front().x, kPieces.back().x + kPieces.back().w);
    };
    // The text's span as typed and after each paste; the owners of the selection after
    // each copy, as another client sees them.
    std::vector<std::pair<int, int>> kSpans;
    std::vector<Window> kOwners;
    Display* pkDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pkDisplay, nullptr);
    const Atom ulClipboard = XInternAtom(pkDisplay, "CLIPBOARD", False);
    const std::string kLog =
        Play(TAMSEL_GALLERY_RES,
             [&](CXTestPlayer& kPlayer)
             {
                 Screenshot_t kShot;
                 const auto Shows = [&](const std::function<bool(const Screenshot_t&)>& kCondition)
                 { return [&, kCondition] { return GrabWindow(kPlayer, kShot) && kCondition(kShot); }; };
                 // The field's selection colour fills its text.
                 const auto Selected = [&](const Screenshot_t& rk) {
                     return CountNear(rk, kInner.x, kInner.y, kInner.x + kInner.w, kInner.y + kInner.h,
                                      0x2C5A96u, 8) > 100;
                 };
                 // Ctrl+A, then Ctrl+C once the whole text shows selected: a new owner takes the
                 // selection.
                 const auto Copy = [&]
                 {
                     const Window ulBefore = XGetSelectionOwner(pkDisplay, ulClipboard);
                     const auto NewOwner = [&]
                     {
                         const Window ulNow = XGetSelectionOwner(pkDisplay, ulClipboard);
                         return ulNow != None && ulNow != ulBefore;
                     };
                     const bool bCopied =
                         kPlayer.CtrlKey(XK_a, Shows(Selected)) && kPlayer.CtrlKey(XK_c, NewOwner);
                     kOwners.push_back(XGetSelectionOwner(pkDisplay, ulClipboard));
                     // Off the selection, to the end of the text.
                     kPlayer.Key(XK_End);
                     return bCopied && Handled(kPlayer) && GrabWindow(kPlayer, kShot);
                 };
                 // Ctrl+V until the text has grown by more than half the pasted text's width.
                 const auto Paste = [&](int iPastedWidth)
                 {
                     const int iEnd = kSpans.back().second;
                     const bool bPasted = kPlayer.CtrlKey(
                         XK_v, Shows([&](const Screenshot_t& rk)
                                     { return TextSpan(rk).second > iEnd + iPastedWidth / 2; }));
                     kSpans.push_back(TextSpan(kShot));
                     return bPasted;
                 };
                 if (!ClickOnceUp(kPlayer, m_pkOpen->m_aiRect, 400, 460))
                 {
                     return false;
                 }
                 // The click selects the field's text; typing replaces it.
                 kPlayer.Click(kInput.x + kInput.w / 2, kInput.y + kInput.h / 2);
                 kPlayer.Type("Ab");
                 if (!Handled(kPlayer) || !GrabWindow(kPlayer, kShot))
                 {
                     return false;
                 }
                 kSpans.push_back(TextSpan(kShot));
                 const int iTyped = kSpans[0].second - kSpans[0].first;
                 // Three pastes of the copy, then the whole once more: twice as long again.
                 if (!Copy() || !Paste(iTyped) || !Paste(iTyped) || !Paste(iTyped) || !Copy() ||
                     !Paste(kSpans.back().second - kSpans[0].first))
                 {
                     return false;
                 }
                 return LeaveAndQuit(kPlayer);
             });
    XCloseDisplay(pkDisplay);
    // Each paste added the copied text after the text already there: three times the typed
    // text, then the whole text once more; each copy made a new owner of the selection.
    std::string kSeen;
    for (const std::pair<int, int>& rkSpan : kSpans)
    {
        kSeen += std::to_string(rkSpan.first) + ".." + std::to_string(rkSpan.second) + " ";
    }
    SCOPED_TRACE(kSeen);
    ASSERT_EQ(kSpans.size(), 5u) << kLog;
    // Letters stand on fractional pixels and the cursor blinks at the end: a pixel or two
    // either way.
    const int iTyped = kSpans[0].second - kSpans[0].first;
    EXPECT_GT(iTyped, 10);
    for (size_t i = 1; i < kSpans.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(kSpans[i].first, kSpans[0].first);
        if (i < 4)
        {
            EXPECT_NEAR(kSpans[i].second - kSpans[i - 1].second, iTyped, 3);
        }
    }
    // The second copy, pasted once, doubles the text.
    EXPECT_NEAR(kSpans[4].second - kSpans[0].first, 2 * (kSpans[3].second - kSpans[0].first), 5);
    ASSERT_EQ(kOwners.size(), 2u);
    EXPECT_NE(kOwners[0], kOwners[1]);
}

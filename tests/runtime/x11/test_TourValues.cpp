// The gallery toured as a user would, with real X events: the Values, Buttons and
// Animations pages and the start page's keys. Each page is opened from the start page
// by its button; places come from the page files.

#include "X11Play.h"

#include <cmath>
#include <cstring>

using namespace demotest;

namespace
{
const uint32_t cuiBackground = 0x1E2A36u;

struct Box_t
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int CentreX() const { return (x0 + x1) / 2; }
    int CentreY() const { return (y0 + y1) / 2; }
};

// The box of the object with the ID in a page file, relative to its parent: the last
// place that the file gives before the ID.
Box_t Placed(const std::string& kPage, int iObjectID)
{
    std::ifstream kFile(std::string(TAMSEL_GALLERY_DIR) + "/" + kPage + ".xml");
    const char* const apcTags[4] = {"<XPos>", "<YPos>", "<Width>", "<Height>"};
    float afPlace[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const std::string kID = "<ObjectID>" + std::to_string(iObjectID) + "<";
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        for (int i = 0; i < 4; ++i)
        {
            if (kLine.compare(0, std::strlen(apcTags[i]), apcTags[i]) == 0)
            {
                afPlace[i] = static_cast<float>(std::atof(kLine.c_str() + std::strlen(apcTags[i])));
            }
        }
        if (kLine.compare(0, kID.size(), kID) == 0)
        {
            Box_t kBox;
            kBox.x0 = static_cast<int>(afPlace[0]);
            kBox.y0 = static_cast<int>(afPlace[1]);
            kBox.x1 = static_cast<int>(afPlace[0] + afPlace[2]);
            kBox.y1 = static_cast<int>(afPlace[1] + afPlace[3]);
            return kBox;
        }
    }
    ADD_FAILURE() << "no object " << iObjectID << " in " << kPage;
    return Box_t();
}

int Red(uint32_t uiColor)
{
    return static_cast<int>((uiColor >> 16) & 0xFFu);
}

template <class Test_t> int CountWhere(const Screenshot_t& kShot, const Box_t& kBox, Test_t kTest)
{
    int iCount = 0;
    for (int y = std::max(0, kBox.y0); y < std::min(kShot.m_iHeight, kBox.y1); ++y)
    {
        for (int x = std::max(0, kBox.x0); x < std::min(kShot.m_iWidth, kBox.x1); ++x)
        {
            iCount += kTest(kShot.At(x, y), x, y) ? 1 : 0;
        }
    }
    return iCount;
}

int CountNearIn(const Screenshot_t& kShot, const Box_t& kBox, uint32_t uiColor, int iTolerance)
{
    return CountNear(kShot, kBox.x0, kBox.y0, kBox.x1, kBox.y1, uiColor, iTolerance);
}

// The program on the gallery: opens the page of the start page's button (object 20 on)
// and hands it to the play, which takes its screenshots; the shots are loaded for the
// checks. The start page itself is played with a negative button.
class CTourRun : public CX11Run
{
protected:
    std::vector<Screenshot_t> Tour(int iButton, const std::function<bool(CXTestPlayer&, CTourRun&)>& kPlay)
    {
        const Box_t kOpen = Placed("G", 20 + std::max(0, iButton));
        const Box_t kQuit = Placed("G", 14);
        const Box_t kHome = Placed("PB", 12);
        m_kShots.clear();
        Play(TAMSEL_GALLERY_RES,
             [&](CXTestPlayer& kPlayer)
             {
                 Rest(kPlayer);
                 // Input sent while the program starts is lost: the first screenshot
                 // says it is listening.
                 if (!Take(kPlayer) || !Handled(kPlayer))
                 {
                     return false;
                 }
                 if (iButton >= 0)
                 {
                     kPlayer.Click(kOpen.CentreX(), kOpen.CentreY());
                     Rest(kPlayer);
                     if (!Handled(kPlayer))
                     {
                         return false;
                     }
                 }
                 if (!kPlay(kPlayer, *this))
                 {
                     return false;
                 }
                 if (iButton >= 0)
                 {
                     kPlayer.Click(kHome.CentreX(), kHome.CentreY());
                     if (!Handled(kPlayer))
                     {
                         return false;
                     }
                 }
                 kPlayer.Click(kQuit.CentreX(), kQuit.CentreY());
                 return true;
             });
        std::vector<Screenshot_t> kLoaded(m_kShots.size() > 0 ? m_kShots.size() - 1 : 0);
        for (size_t i = 0; i < kLoaded.size(); ++i)
        {
            EXPECT_TRUE(kLoaded[i].Load(m_kShots[i + 1])) << i;
        }
        return kLoaded;
    }

public:
    // The pointer rests on an empty spot at the bottom, over no control.
    static void Rest(CXTestPlayer& rkPlayer) { rkPlayer.MoveTo(400, 470); }
    bool Take(CXTestPlayer& rkPlayer)
    {
        m_kShots.push_back(Shoot(rkPlayer, 300));
        return !m_kShots.back().empty();
    }
    using CX11Run::Handled;

private:
    std::vector<std::string> m_kShots;
};
} // namespace

TEST_F(CTourRun, ValuesPageSegmentsSlidersDialsAndKnob)
{
    const Box_t kSegments = Placed("PV", 209);
    const Box_t kDrawn = Placed("PV", 201);
    const Box_t kCircular = Placed("PV", 205);
    const Box_t kKnob = Placed("PV", 206);
    const Box_t kGauge = Placed("PV", 207);
    const int iMidY = kSegments.CentreY();
    // Ten segments with 4-pixel gaps over the bar: the third one's middle.
    const float fPitch = static_cast<float>(kSegments.x1 - kSegments.x0 + 4) / 10.0f;
    const int iThird = kSegments.x0 + static_cast<int>(2.5f * fPitch);
    const std::vector<Screenshot_t> kShots =
        Tour(1,
             [&](CXTestPlayer& kPlayer, CTourRun& rkRun)
             {
                 if (!rkRun.Take(kPlayer))
                 {
                     return false;
                 }
                 kPlayer.Click(iThird, iMidY);
                 // A straight drag towards the slider's left.
                 kPlayer.Drag(kCircular.CentreX() + 10, kCircular.CentreY(), kCircular.CentreX() - 45,
                              kCircular.CentreY());
                 CTourRun::Rest(kPlayer);
                 return rkRun.Take(kPlayer);
             });
    ASSERT_EQ(kShots.size(), 2u);
    const Screenshot_t& kBefore = kShots[0];
    const Screenshot_t& kAfter = kShots[1];

    // Segment bar: lit and unlit segments with gaps between them; a click on the third
    // lights three.
    const Box_t kRow{kSegments.x0, iMidY, kSegments.x1, iMidY + 1};
    const int iLit = CountNearIn(kBefore, kRow, 0x40D060u, 8);
    EXPECT_GT(iLit, 0) << "no lit segment";
    EXPECT_GT(CountNearIn(kBefore, kRow, 0x404850u, 8), 0) << "no unlit segment";
    int iGaps = 0;
    for (int x = kSegments.x0 + 1; x < kSegments.x1; ++x)
    {
        iGaps += kBefore.At(x, iMidY) == cuiBackground && kBefore.At(x - 1, iMidY) != cuiBackground ? 1 : 0;
    }
    EXPECT_GE(iGaps, 8) << "the segments run together";
    const int iLitAfter = CountNearIn(kAfter, kRow, 0x40D060u, 8);
    EXPECT_GT(iLitAfter, 2 * static_cast<int>(fPitch)) << "the click lit too few segments";
    EXPECT_LT(iLitAfter, 4 * static_cast<int>(fPitch) - 4) << "the click lit too many segments";

    // Drawn slider: its dark track stands out against what is around it.
    int iTrack = 0;
    const int iTrackY = kDrawn.CentreY();
    for (int x = kDrawn.x0; x < kDrawn.x1; ++x)
    {
        // The line may fall on the row either side of the middle.
        const bool bDark = Red(kBefore.At(x, iTrackY - 1)) < 0x60 || Red(kBefore.At(x, iTrackY)) < 0x60 ||
                           Red(kBefore.At(x, iTrackY + 1)) < 0x60;
        const bool bLightAbove = Red(kBefore.At(x, iTrackY - 4)) > 0xC0;
        iTrack += bDark && bLightAbove ? 1 : 0;
    }
    EXPECT_GT(iTrack, (kDrawn.x1 - kDrawn.x0) / 2) << "the drawn slider's track hardly shows";

    // Circular slider: dragged to its left, the knob is at 9 o'clock, not at 12.
    const int iCX = kCircular.CentreX();
    const int iCY = kCircular.CentreY();
    EXPECT_GT(CountNearIn(kAfter, Box_t{iCX - 60, iCY - 12, iCX - 30, iCY + 12}, 0x3A78C8u, 8), 40)
        << "no knob at 9 o'clock";
    EXPECT_EQ(CountNearIn(kAfter, Box_t{iCX - 12, iCY - 60, iCX + 12, iCY - 30}, 0x3A78C8u, 8), 0)
        << "the knob jumped to 12 o'clock";

    // Knob: the turning disc sits inside the dial's rim, with a shaded edge.
    const float fKX = static_cast<float>(kKnob.x0 + kKnob.x1) / 2.0f;
    const float fKY = static_cast<float>(kKnob.y0 + kKnob.y1) / 2.0f;
    int iRing = 0;
    int iRim = 0;
    int iEdge = 0;
    int iShaded = 0;
    CountWhere(kBefore, kKnob,
               [&](uint32_t uiColor, int x, int y)
               {
                   const float fR = std::hypot(x + 0.5f - fKX, y + 0.5f - fKY);
                   if (fR > 56.0f && fR < 58.0f)
                   {
                       ++iRing;
                       iRim += Near(uiColor, 0x30507Au, 24) ? 1 : 0;
                   }
                   if (std::fabs(fR - 39.5f) < 0.5f)
                   {
                       ++iEdge;
                       // Neither the disc's blue nor the face's white: a blend of both.
                       iShaded += Red(uiColor) > 0x3A + 16 && Red(uiColor) < 0xE8 - 16 ? 1 : 0;
                   }
                   return false;
               });
    EXPECT_GT(iRim, iRing * 8 / 10) << "the knob covers the dial's rim";
    EXPECT_GT(iShaded, iEdge / 2) << "the knob's edge is not shaded";

    // Gauge: the dial is as wide at its top, bottom and sides as round: no one-pixel spikes.
    auto Outermost = [&](bool bRows, bool bFirst)
    {
        // The dial's pixels on the outermost row or column that has any, near its middle.
        const int iLength = bRows ? kGauge.y1 - kGauge.y0 : kGauge.x1 - kGauge.x0;
        for (int i = 0; i < iLength; ++i)
        {
            const int iLine = bFirst ? i : iLength - 1 - i;
            int iCount = 0;
            for (int j = 40; j < 80; ++j)
            {
                const uint32_t uiColor = bRows ? kBefore.At(kGauge.x0 + j, kGauge.y0 + iLine)
                                               : kBefore.At(kGauge.x0 + iLine, kGauge.y0 + j);
                iCount += uiColor != cuiBackground ? 1 : 0;
            }
            if (iCount > 0)
            {
                return iCount;
            }
        }
        return 0;
    };
    EXPECT_GE(Outermost(true, true), 5) << "spike at 12 o'clock";
    EXPECT_GE(Outermost(false, false), 5) << "spike at 3 o'clock";
    EXPECT_GE(Outermost(true, false), 5) << "spike at 6 o'clock";
    EXPECT_GE(Outermost(false, true), 5) << "spike at 9 o'clock";
}

TEST_F(CTourRun, ButtonsPageLabelsReadOnTheirFills)
{
    const Box_t kBase = Placed("PB", 101);
    const Box_t kPrimitive = Placed("PB", 105);
    const std::vector<Screenshot_t> kShots = Tour(0,
                                                  [&](CXTestPlayer& kPlayer, CTourRun& rkRun)
                                                  {
                                                      if (!rkRun.Take(kPlayer))
                                                      {
                                                          return false;
                                                      }
                                                      // Held down while the screenshot is taken.
                                                      kPlayer.MoveTo(kBase.CentreX(), kBase.CentreY());
                                                      kPlayer.Button(true);
                                                      const bool bTaken = rkRun.Take(kPlayer);
                                                      kPlayer.Button(false);
                                                      CTourRun::Rest(kPlayer);
                                                      return bTaken;
                                                  });
    ASSERT_EQ(kShots.size(), 2u);
    // Text is dark on a light fill: the primitive button unpressed, the base button
    // pressed (inside its 2-pixel rim).
    struct Case_t
    {
        const char* m_pcName;
        const Screenshot_t* m_pkShot;
        Box_t m_kInside;
    } akCases[] = {
        {"primitive", &kShots[0],
         Box_t{kPrimitive.x0 + 5, kPrimitive.y0 + 5, kPrimitive.x1 - 5, kPrimitive.y1 - 5}},
        {"pressed base", &kShots[1], Box_t{kBase.x0 + 20, kBase.y0 + 4, kBase.x1 - 20, kBase.y1 - 4}},
    };
    for (const Case_t& rkCase : akCases)
    {
        const int iArea =
            (rkCase.m_kInside.x1 - rkCase.m_kInside.x0) * (rkCase.m_kInside.y1 - rkCase.m_kInside.y0);
        const int iLight = CountWhere(*rkCase.m_pkShot, rkCase.m_kInside,
                                      [](uint32_t uiColor, int, int) { return Red(uiColor) > 0xA0; });
        const int iDark = CountWhere(*rkCase.m_pkShot, rkCase.m_kInside,
                                     [](uint32_t uiColor, int, int) { return Red(uiColor) < 0x50; });
        EXPECT_GT(iLight, iArea / 2) << rkCase.m_pcName << ": no light fill";
        EXPECT_GT(iDark, 40) << rkCase.m_pcName << ": no dark text";
    }
}

TEST_F(CTourRun, AnimationsPageShapeOutlinesInTheirColour)
{
    const Box_t kRing = Placed("PA", 805);
    const std::vector<Screenshot_t> kShots =
        Tour(7, [&](CXTestPlayer& kPlayer, CTourRun& rkRun) { return rkRun.Take(kPlayer); });
    ASSERT_EQ(kShots.size(), 1u);
    EXPECT_GT(CountNearIn(kShots[0], kRing, 0x40A0E0u, 24), 40) << "the outline is not in its colour";
    EXPECT_EQ(
        CountWhere(kShots[0], kRing, [](uint32_t uiColor, int, int) { return (uiColor & 0xE0E0E0u) == 0u; }),
        0)
        << "black outline";
}

TEST_F(CTourRun, StartPageTabArrowsAndReturnOpenAPage)
{
    const Box_t kButtons = Placed("G", 20);
    const Box_t kValues = Placed("G", 21);
    const Box_t kHome = Placed("PV", 12);
    const std::vector<Screenshot_t> kShots = Tour(-1,
                                                  [&](CXTestPlayer& kPlayer, CTourRun& rkRun)
                                                  {
                                                      // Quit first, then the first family.
                                                      kPlayer.Key(XK_Tab);
                                                      kPlayer.Key(XK_Tab);
                                                      if (!rkRun.Take(kPlayer))
                                                      {
                                                          return false;
                                                      }
                                                      kPlayer.Key(XK_Right);
                                                      if (!rkRun.Take(kPlayer))
                                                      {
                                                          return false;
                                                      }
                                                      kPlayer.Key(XK_Return);
                                                      if (!rkRun.Handled(kPlayer) || !rkRun.Take(kPlayer))
                                                      {
                                                          return false;
                                                      }
                                                      kPlayer.Click(kHome.CentreX(), kHome.CentreY());
                                                      return rkRun.Handled(kPlayer);
                                                  });
    ASSERT_EQ(kShots.size(), 3u);
    // A focussed drawn button is filled in the highlight colour.
    const uint32_t uiFocussed = 0xD8E4F0u;
    const int iPill = (kButtons.x1 - kButtons.x0) * (kButtons.y1 - kButtons.y0) / 2;
    EXPECT_GT(CountNearIn(kShots[0], kButtons, uiFocussed, 4), iPill) << "Tab did not reach the first button";
    EXPECT_GT(CountNearIn(kShots[1], kValues, uiFocussed, 4), iPill)
        << "the right arrow did not move the focus";
    EXPECT_LT(CountNearIn(kShots[1], kButtons, uiFocussed, 4), iPill / 10);
    // Return opened the Values page: its Home button stands where the start page has its title.
    EXPECT_GT(CountNearIn(kShots[2], kHome, 0xB8C8DCu, 8), (kHome.x1 - kHome.x0) * (kHome.y1 - kHome.y0) / 2)
        << "Return opened no page";
}

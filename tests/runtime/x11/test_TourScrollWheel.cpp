// The wheel over each scrolling control of the gallery's lists page, played through
// XTest: a notch towards the user shows later rows (the content moves up), a notch away
// from the user earlier rows again. Every step waits on what the screenshots show.

#include "X11Play.h"

using namespace demotest;

namespace
{
struct Box_t
{
    int x0, y0, x1, y1;
};

bool SameIn(const Screenshot_t& kA, const Screenshot_t& kB, const Box_t& rkBox)
{
    for (int y = rkBox.y0; y < rkBox.y1; ++y)
    {
        for (int x = rkBox.x0; x < rkBox.x1; ++x)
        {
            if (kA.At(x, y) != kB.At(x, y))
            {
                return false;
            }
        }
    }
    return true;
}

class TourScrollWheel : public CX11Run
{
protected:
    // Screenshots until one passes the test and the next two show the box unchanged (what
    // moves has come to rest: each shot shows the frame drawn after the previous key's
    // pass, whose due animation steps ran, but a step may not have been due at the first);
    // that one, or false after many.
    bool ShootUntil(CXTestPlayer& rkPlayer, const Box_t& rkBox,
                    const std::function<bool(const Screenshot_t&)>& kTest, Screenshot_t& rkShot)
    {
        Screenshot_t kLast;
        bool bPassed = false;
        int iUnchanged = 0;
        for (int i = 0; i < 200; ++i)
        {
            Screenshot_t kShot;
            const std::string kPath = Shoot(rkPlayer, 500);
            if (kPath.empty() || !kShot.Load(kPath))
            {
                return false;
            }
            std::remove(kPath.c_str());
            iUnchanged = bPassed && SameIn(kLast, kShot, rkBox) ? iUnchanged + 1 : 0;
            if (iUnchanged == 2)
            {
                rkShot = kShot;
                return true;
            }
            bPassed = iUnchanged > 0 || kTest(kShot);
            kLast = kShot;
        }
        return false;
    }
};
} // namespace

TEST_F(TourScrollWheel, ANotchTowardsTheUserShowsLaterRowsAndOneAwayEarlierOnes)
{
    const std::vector<PlacedControl_t> kStart = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/G.xml");
    const std::vector<PlacedControl_t> kPage = PlacedControls(std::string(TAMSEL_GALLERY_DIR) + "/PL.xml");
    const PlacedControl_t* pkOpen = FindPlaced(kStart, 23);
    const PlacedControl_t* pkQuit = FindPlaced(kStart, 14);
    const PlacedControl_t* pkHome = FindPlaced(kPage, 12);
    const PlacedControl_t* pkCombo = FindPlaced(kPage, 406);
    ASSERT_TRUE(pkOpen != nullptr && pkQuit != nullptr && pkHome != nullptr && pkCombo != nullptr);
    const auto Centre = [](const PlacedControl_t& rk)
    { return std::make_pair(rk.m_aiRect[0] + rk.m_aiRect[2] / 2, rk.m_aiRect[1] + rk.m_aiRect[3] / 2); };
    // The rows of each control, without its scroll bars (20 pixels).
    const auto Rows = [](const PlacedControl_t& rk, int iBottomBar)
    {
        return Box_t{rk.m_aiRect[0], rk.m_aiRect[1], rk.m_aiRect[0] + rk.m_aiRect[2] - 20,
                     rk.m_aiRect[1] + rk.m_aiRect[3] - iBottomBar};
    };
    struct Control_t
    {
        const char* m_pcWhat;
        Box_t m_kRows;
        // The pointer over the rows.
        int m_iX, m_iY;
    };
    std::vector<Control_t> kControls;
    for (const int iID : {401, 402, 403})
    {
        const PlacedControl_t* pk = FindPlaced(kPage, iID);
        ASSERT_NE(pk, nullptr) << iID;
        kControls.push_back({iID == 401 ? "list box" : (iID == 402 ? "scroll view" : "touch scroll view"),
                             Rows(*pk, iID == 402 ? 20 : 0), Centre(*pk).first, Centre(*pk).second});
    }
    // The combo's list opens upwards, three rows as high as its header.
    const int iRow = pkCombo->m_aiRect[3];
    const int iComboX = pkCombo->m_aiRect[0];
    const int iComboY = pkCombo->m_aiRect[1];
    const int iComboW = pkCombo->m_aiRect[2];
    const Box_t kComboRows = {iComboX + 1, iComboY - 3 * iRow - 1, iComboX + iComboW - 21, iComboY - 1};
    const Box_t kWindow = {0, 0, 800, 480};
    const Box_t kStartButtons = {pkQuit->m_aiRect[0], pkQuit->m_aiRect[1],
                                 pkQuit->m_aiRect[0] + pkQuit->m_aiRect[2],
                                 pkQuit->m_aiRect[1] + pkQuit->m_aiRect[3]};

    // Per control and notch: the shift of its rows.
    std::vector<std::string> kShifts;
    const auto Record = [&](const char* pcWhat, const char* pcNotch, int iShift)
    {
        kShifts.push_back(std::string(pcWhat) + ", " + pcNotch + ": " +
                          (iShift > 0 ? "up" : (iShift < 0 ? "down" : "still")));
    };
    Play(
        TAMSEL_GALLERY_RES,
        [&](CXTestPlayer& kPlayer)
        {
            kPlayer.MoveTo(400, 460);
            Screenshot_t kFirst;
            if (!ShootUntil(
                    kPlayer, kWindow, [](const Screenshot_t&) { return true; }, kFirst))
            {
                return false;
            }
            kPlayer.Click(Centre(*pkOpen).first, Centre(*pkOpen).second);
            kPlayer.MoveTo(400, 460);
            // F1 is dropped during the page's transition: a shot then costs a retry.
            if (!Handled(kPlayer))
            {
                return false;
            }
            // The page is in: the place of the start page's Quit button shows something else, and
            // nothing moves any more.
            Screenshot_t kShot;
            if (!ShootUntil(
                    kPlayer, kWindow,
                    [&](const Screenshot_t& k) { return !SameIn(k, kFirst, kStartButtons); }, kShot))
            {
                return false;
            }
            // Towards the user first: the views start at their first rows.
            const auto Notch =
                [&](const char* pcWhat, const Box_t& rkRows, int iX, int iY, int iNotches, bool bPointerAway)
            {
                const Screenshot_t kBefore = kShot;
                kPlayer.MoveTo(iX, iY);
                kPlayer.Wheel(iNotches);
                if (bPointerAway)
                {
                    kPlayer.MoveTo(400, 460);
                }
                if (!ShootUntil(
                        kPlayer, rkRows, [&](const Screenshot_t& k) { return !SameIn(k, kBefore, rkRows); },
                        kShot))
                {
                    Record(pcWhat, iNotches > 0 ? "away" : "towards", 0);
                    return false;
                }
                Record(pcWhat, iNotches > 0 ? "away" : "towards",
                       VerticalShift(kBefore, kShot, rkRows.x0, rkRows.y0, rkRows.x1, rkRows.y1));
                return true;
            };
            for (const Control_t& rkControl : kControls)
            {
                if (!Notch(rkControl.m_pcWhat, rkControl.m_kRows, rkControl.m_iX, rkControl.m_iY, -1, true) ||
                    !Notch(rkControl.m_pcWhat, rkControl.m_kRows, rkControl.m_iX, rkControl.m_iY, 1, true))
                {
                    return false;
                }
            }
            // The open combo list; the pointer stays on it, as leaving it would not close it but
            // moving it highlights rows.
            kPlayer.Click(iComboX + iComboW - iRow / 2, iComboY + iRow / 2);
            kPlayer.MoveTo(iComboX + iComboW / 2, iComboY - iRow / 2);
            if (!ShootUntil(
                    kPlayer, kComboRows, [&](const Screenshot_t& k) { return !SameIn(k, kShot, kComboRows); },
                    kShot))
            {
                return false;
            }
            const int iListX = iComboX + iComboW / 2;
            const int iListY = iComboY - 3 * iRow / 2;
            if (!Notch("open combo list", kComboRows, iListX, iListY, -1, false) ||
                !Notch("open combo list", kComboRows, iListX, iListY, 1, false))
            {
                return false;
            }
            // Closed by Escape, then Home and Quit on the start page once it is back.
            kPlayer.Key(XK_Escape);
            kPlayer.Click(Centre(*pkHome).first, Centre(*pkHome).second);
            kPlayer.MoveTo(400, 460);
            if (!Handled(kPlayer) ||
                !ShootUntil(
                    kPlayer, kWindow, [&](const Screenshot_t& k) { return SameIn(k, kFirst, kStartButtons); },
                    kShot))
            {
                return false;
            }
            kPlayer.Click(Centre(*pkQuit).first, Centre(*pkQuit).second);
            return true;
        });
    const std::vector<std::string> kExpected = {
        "list box, towards: up",        "list box, away: down",           "scroll view, towards: up",
        "scroll view, away: down",      "touch scroll view, towards: up", "touch scroll view, away: down",
        "open combo list, towards: up", "open combo list, away: down"};
    EXPECT_EQ(kShifts, kExpected);
}

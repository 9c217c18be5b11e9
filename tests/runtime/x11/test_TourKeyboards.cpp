// The keyboards as a user meets them: the gallery's Keyboards page and the demo's Keys
// page, opened by their buttons and played through XTest; places come from the files.

#include "X11Play.h"

using namespace demotest;

namespace
{
// Rows of the box that hold a dark (label) pixel: from the first to the last.
int DarkRowsSpan(const Screenshot_t& kShot, int x0, int y0, int x1, int y1)
{
    int iFirst = -1;
    int iLast = -1;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const uint32_t uiPixel = kShot.At(x, y);
            if (((uiPixel >> 16) & 0xFF) < 0x60 && ((uiPixel >> 8) & 0xFF) < 0x60 && (uiPixel & 0xFF) < 0x60)
            {
                iFirst = iFirst < 0 ? y : iFirst;
                iLast = y;
                break;
            }
        }
    }
    return iFirst < 0 ? 0 : iLast - iFirst + 1;
}

std::string GalleryFile(const char* pcPage)
{
    return std::string(TAMSEL_GALLERY_DIR) + "/" + pcPage + ".xml";
}

std::string DemoFile(const char* pcPage)
{
    return std::string(TAMSEL_DEMO_DIR) + "/" + pcPage + ".xml";
}

void ClickMiddle(CXTestPlayer& rkPlayer, const int (&raiRect)[4])
{
    rkPlayer.Click(raiRect[0] + raiRect[2] / 2, raiRect[1] + raiRect[3] / 2);
}
} // namespace

// The gallery's Keyboards page: the start page's eighth page button, Home, Quit; the field
// and both keyboards.
class TourKeyboards : public CX11Run
{
protected:
    void SetUp() override
    {
        CX11Run::SetUp();
        ASSERT_TRUE(ObjectRect(GalleryFile("G"), 26, m_aiOpen));
        ASSERT_TRUE(ObjectRect(GalleryFile("G"), 14, m_aiQuit));
        ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 12, m_aiHome));
        ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 701, m_aiField));
        ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 702, m_aiKeys));
        ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 703, m_aiDrawn));
    }

    // Opens the page, plays on it, then goes Home and quits; the play says whether it got
    // what it wanted.
    void PlayOnPage(const std::function<bool(CXTestPlayer&)>& kPlay)
    {
        Play(TAMSEL_GALLERY_RES,
             [&](CXTestPlayer& kPlayer)
             {
                 if (!ClickOnceUp(kPlayer, m_aiOpen, 400, 460))
                 {
                     return false;
                 }
                 const bool bPlayed = kPlay(kPlayer);
                 ClickMiddle(kPlayer, m_aiHome);
                 if (!Handled(kPlayer))
                 {
                     return false;
                 }
                 ClickMiddle(kPlayer, m_aiQuit);
                 return bPlayed;
             });
    }

    // The pixels inside the field's frame other than its white face: its text.
    // The text's dark ink on the field's light plate, normal or focussed (a faint tint).
    int FieldInk(const Screenshot_t& rkShot) const
    {
        const int x0 = m_aiField[0] + 6, y0 = m_aiField[1] + 6;
        const int x1 = m_aiField[0] + m_aiField[2] - 6, y1 = m_aiField[1] + m_aiField[3] - 6;
        return std::max(0, x1 - x0) * std::max(0, y1 - y0) - CountNear(rkShot, x0, y0, x1, y1, 0xFFFFFFu, 24);
    }

    int m_aiOpen[4], m_aiHome[4], m_aiQuit[4], m_aiField[4], m_aiKeys[4], m_aiDrawn[4];
};

TEST_F(TourKeyboards, KeysArePlacedLabelledAndTypeIntoTheFocussedField)
{
    const int* const aiKeys = m_aiKeys;
    const int* const aiDrawn = m_aiDrawn;
    const int iKeyW = aiKeys[2] / 10;
    const int iRowH = aiKeys[3] / 4;

    std::string kOpened;
    std::string kUntyped;
    std::string kTyped;
    PlayOnPage(
        [&](CXTestPlayer& kPlayer)
        {
            kOpened = Shoot(kPlayer, 300);
            // As the page's caption says: before the field is clicked, a key types nothing.
            kPlayer.Click(aiKeys[0] + iKeyW / 2, aiKeys[1] + iRowH / 2);
            kPlayer.MoveTo(400, 460);
            kUntyped = Shoot(kPlayer, 300);
            // The keys type into the field that has the focus: the first key, top left.
            ClickMiddle(kPlayer, m_aiField);
            kPlayer.Click(aiKeys[0] + iKeyW / 2, aiKeys[1] + iRowH / 2);
            kPlayer.MoveTo(400, 460);
            kTyped = Shoot(kPlayer, 300);
            return !kOpened.empty() && !kUntyped.empty() && !kTyped.empty();
        });
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kOpened));
    const uint32_t uiKeyFace = 0xE8ECF0u;
    // The last key of the first page (bottom right) is placed, not left at 0 x 0.
    const int iRight = aiKeys[0] + aiKeys[2];
    const int iBottom = aiKeys[1] + aiKeys[3];
    EXPECT_GT(
        CountNear(kShot, iRight - iKeyW + 4, iBottom - iRowH + 4, iRight - 4, iBottom - 4, uiKeyFace, 8),
        (iKeyW - 8) * (iRowH - 8) / 2);
    // Labels in the page's font, not the tiny built-in one: "Q" stands 12 rows or more.
    EXPECT_GE(DarkRowsSpan(kShot, aiKeys[0] + 3, aiKeys[1] + 3, aiKeys[0] + iKeyW - 3, aiKeys[1] + iRowH - 3),
              12);
    // The self-drawn keys have the key picture's frames.
    EXPECT_GT(CountNear(kShot, aiDrawn[0], aiDrawn[1], aiDrawn[0] + aiDrawn[2], aiDrawn[1] + aiDrawn[3],
                        0x708090u, 8),
              2000);
    // The field is empty until the key types into it.
    EXPECT_LT(FieldInk(kShot), 5);
    Screenshot_t kUnfocused;
    ASSERT_TRUE(kUnfocused.Load(kUntyped));
    EXPECT_LT(FieldInk(kUnfocused), 5);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kTyped));
    EXPECT_GT(FieldInk(kAfter), 30);
}

// Enter ends editing; after it neither keyboard's keys change the field's text, until a
// click on the field starts editing again with the whole text selected, which the next key
// replaces.
TEST_F(TourKeyboards, KeysAfterEnterLeaveTheTextAlone)
{
    // "Q", first key of the button keyboard; "A", first of the second row of the drawn one.
    const int aiQ[2] = {m_aiKeys[0] + m_aiKeys[2] / 20, m_aiKeys[1] + m_aiKeys[3] / 8};
    const int aiA[2] = {m_aiDrawn[0] + m_aiDrawn[2] / 20, m_aiDrawn[1] + m_aiDrawn[3] * 3 / 8};
    const auto FieldText = [&](const Screenshot_t& rkShot)
    {
        std::vector<uint32_t> kPixels;
        for (int y = m_aiField[1] + 6; y < m_aiField[1] + m_aiField[3] - 6; ++y)
        {
            for (int x = m_aiField[0] + 6; x < m_aiField[0] + m_aiField[2] - 6; ++x)
            {
                kPixels.push_back(rkShot.At(x, y));
            }
        }
        return kPixels;
    };
    std::string kEntered, kKeyed, kRestarted;
    PlayOnPage(
        [&](CXTestPlayer& kPlayer)
        {
            ClickMiddle(kPlayer, m_aiField);
            kPlayer.Type("hello");
            kPlayer.Key(XK_Return);
            kPlayer.MoveTo(400, 460);
            kEntered = Shoot(kPlayer, 300);
            kPlayer.Click(aiQ[0], aiQ[1]);
            kPlayer.Click(aiA[0], aiA[1]);
            kPlayer.MoveTo(400, 460);
            kKeyed = Shoot(kPlayer, 300);
            ClickMiddle(kPlayer, m_aiField);
            kPlayer.Click(aiA[0], aiA[1]);
            kPlayer.MoveTo(400, 460);
            kRestarted = Shoot(kPlayer, 300);
            return !kEntered.empty() && !kKeyed.empty() && !kRestarted.empty();
        });
    Screenshot_t kAfterEnter, kAfterKeys, kAfterRestart;
    ASSERT_TRUE(kAfterEnter.Load(kEntered));
    ASSERT_TRUE(kAfterKeys.Load(kKeyed));
    ASSERT_TRUE(kAfterRestart.Load(kRestarted));
    const int iHello = FieldInk(kAfterEnter);
    EXPECT_GT(iHello, 60);
    EXPECT_TRUE(FieldText(kAfterKeys) == FieldText(kAfterEnter)) << "the keys changed the text after Enter";
    // "A" alone, less ink than "hello" (a cursor may blink beside it).
    const int iRestarted = FieldInk(kAfterRestart);
    EXPECT_GT(iRestarted, 10);
    EXPECT_LT(iRestarted, iHello * 2 / 3);
}

// Opening the demo's Keys page logs no error (Play fails on any) and shows its keys.
TEST_F(CX11Run, TourDemoKeysPage)
{
    int aiToggle[4], aiKeys[4];
    ASSERT_TRUE(ObjectRect(DemoFile("D"), 1690, aiToggle));
    ASSERT_TRUE(ObjectRect(DemoFile("PK"), 1603, aiKeys));
    std::string kOpened;
    Play(TAMSEL_DEMO_RES,
         [&](CXTestPlayer& kPlayer)
         {
             if (!ClickOnceUp(kPlayer, aiToggle, 790, 470))
             {
                 return false;
             }
             kOpened = Shoot(kPlayer, 300);
             // Closed again by its own button, so that Quit is in reach.
             ClickMiddle(kPlayer, aiToggle);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kPlayer.Click(60, 26);
             return !kOpened.empty();
         });
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kOpened));
    const uint32_t uiPageBackground = kShot.At(aiKeys[0] - 5, aiKeys[1] - 5);
    EXPECT_GT(CountOtherThan(kShot, aiKeys[0], aiKeys[1], aiKeys[0] + aiKeys[2], aiKeys[1] + aiKeys[3],
                             uiPageBackground),
              aiKeys[2] * aiKeys[3] / 2);
}

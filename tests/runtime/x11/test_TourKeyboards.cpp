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

TEST_F(CX11Run, TourKeyboardsPage)
{
    // The start page's eighth page button, Home, Quit; the field and both keyboards.
    int aiOpen[4], aiHome[4], aiQuit[4], aiField[4], aiKeys[4], aiDrawn[4];
    ASSERT_TRUE(ObjectRect(GalleryFile("G"), 26, aiOpen));
    ASSERT_TRUE(ObjectRect(GalleryFile("G"), 14, aiQuit));
    ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 12, aiHome));
    ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 701, aiField));
    ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 702, aiKeys));
    ASSERT_TRUE(ObjectRect(GalleryFile("PK"), 703, aiDrawn));
    const int iKeyW = aiKeys[2] / 10;
    const int iRowH = aiKeys[3] / 4;

    std::string kOpened;
    std::string kTyped;
    Play(TAMSEL_GALLERY_RES,
         [&](CXTestPlayer& kPlayer)
         {
             // A first screenshot: the program is up and takes input.
             kPlayer.MoveTo(400, 460);
             if (Shoot(kPlayer, 500).empty())
             {
                 return false;
             }
             ClickMiddle(kPlayer, aiOpen);
             kPlayer.MoveTo(400, 460);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             kOpened = Shoot(kPlayer, 300);
             // The keys type into the field that has the focus: the first key, top left.
             ClickMiddle(kPlayer, aiField);
             kPlayer.Click(aiKeys[0] + iKeyW / 2, aiKeys[1] + iRowH / 2);
             kPlayer.MoveTo(400, 460);
             kTyped = Shoot(kPlayer, 300);
             ClickMiddle(kPlayer, aiHome);
             if (!Handled(kPlayer))
             {
                 return false;
             }
             ClickMiddle(kPlayer, aiQuit);
             return !kOpened.empty() && !kTyped.empty();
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
    const auto FieldInk = [&](const Screenshot_t& rkShot)
    {
        return CountOtherThan(rkShot, aiField[0] + 6, aiField[1] + 6, aiField[0] + aiField[2] - 6,
                              aiField[1] + aiField[3] - 6, 0xFFFFFFu);
    };
    EXPECT_LT(FieldInk(kShot), 5);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kTyped));
    EXPECT_GT(FieldInk(kAfter), 30);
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
             kPlayer.MoveTo(790, 470);
             if (Shoot(kPlayer, 500).empty())
             {
                 return false;
             }
             ClickMiddle(kPlayer, aiToggle);
             kPlayer.MoveTo(790, 470);
             if (!Handled(kPlayer))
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

/*
 * Draws image buttons and icon buttons into a recording graphics wrapper and compares the journal
 * of calls with expected strings. The fixture registers ten images, and a test builds a button,
 * sets its state through the event handler or setters, clears the journal, draws, and takes the
 * entries it wants. A second thread is the request count of each image: a snapshot taken before a
 * button exists must be met again once its owner has gone, whether images were set, copied,
 * assigned or read from a stream. Stream tests also rebuild older layouts by cutting up current
 * XML, and the last test checks the standard factory.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUIIconButton.h"
#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBlendButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"

#include <memory>

using namespace buttontest;

namespace
{
const ObjectHandle_t eID = ObjectHandle_t(9);
using R = RecordingGfxWrap;

// Five images of distinct sizes: 1 normal, 2 pressed, 3 highlighted, 4 grayed out,
// 5 focused; 6 to 10 serve as icons.
class ImageButtonTest : public ButtonTest
{
protected:
    // Image -50 - i measures 10 + i by 4 + i, so -51 is 11 x 5, -56 is 16 x 10 and -60 is 20 x 14.
    // The expected sizes further down come from this rule, so changing it shifts the centring and
    // blit rectangle numbers too.
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_pkGfx->SetNOFImages(128);
        for (int i = 1; i <= 10; ++i)
        {
            m_pkGfx->AddImage(-50 - i, 10u + static_cast<unsigned int>(i), 4u + static_cast<unsigned int>(i));
        }
    }

    // The caller owns the returned button. With the defaults it covers 10 to 110 across and 20 to
    // 60 down, the edges that the placement tests expect. SetImages takes normal, pressed,
    // highlighted, grayed out and focused, in that order.
    static CGUIButton* Make(float fX = 10.0f, float fY = 20.0f, float fW = 100.0f, float fH = 40.0f)
    {
        CGUIButton* pkButton = new CGUIButton(nullptr, fX, fY, fW, fH, Zt_String(), nullptr, eID);
        pkButton->SetImages(ImageResource_t(-51), ImageResource_t(-52), ImageResource_t(-53),
                            ImageResource_t(-54), ImageResource_t(-55));
        return pkButton;
    }

    // The image IDs of the recorded blits.
    std::vector<int> BlittedImages()
    {
        // Taking the entries removes them from the journal, so a second call reports just the
        // blits made since. The IDs keep the drawing order, which lets a test tell a button image
        // from an icon drawn after it.
        std::vector<int> kIDs;
        for (const std::string& rkCall : m_pkGfx->TakeJournal("Blit("))
        {
            // Skips the five characters of "Blit(" and lets stoi stop at the comma, so an entry
            // starting "Blit(-51, " yields -51.
            kIDs.push_back(std::stoi(rkCall.substr(5)));
        }
        return kIDs;
    }

    // Index i - 1 holds the count of image -50 - i: element 0 belongs to -51, element 4 to -55 and
    // element 5 to -56. Tests compare whole snapshots or use single elements as a baseline,
    // because a loaded image need not start at zero.
    std::vector<unsigned int> Requests() const
    {
        std::vector<unsigned int> kCounts;
        for (int i = 1; i <= 10; ++i)
        {
            kCounts.push_back(ImageRequests(-50 - i));
        }
        return kCounts;
    }
};

// Turns a rectangle into the journal's text form, so a failed comparison prints its four edges and
// no comparison operator for rectangles is needed.
std::string Text(const CGUIRect& kRect)
{
    return R::Call("Rect", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2});
}

// Builds the entry for an image drawn whole and unscaled: the source starts at 0, 0 and shares its
// width and height with the target. A stretched or cut blit would therefore not match.
std::string Blit(int iImage, float fX, float fY, float fW, float fH, int iAlpha = 255)
{
    return R::Call(
        "Blit", {static_cast<float>(iImage), 0.0f, 0.0f, fW, fH, fX, fY, fW, fH, static_cast<float>(iAlpha)});
}
} // namespace

// Pins the order in which states choose the image: pressed, then highlighted, then grayed out,
// then focused, then normal. Check boxes rank focus before grayed out, so the two orders must not
// be merged.
TEST_F(ImageButtonTest, StatePrecedence)
{
    struct Case_t
    {
        bool bPressed;
        bool bHighlighted;
        bool bGrayedOut;
        bool bFocussed;
        int iImage;
    };
    std::unique_ptr<CGUIButton> pkButton(Make());
    pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
    // The first five rows switch on one state at a time or none. The others overlap states: with
    // all four on, image 2 shows that pressed wins, while highlighted with focused gives 3 and
    // grayed out with focused gives 4.
    for (const Case_t& c : {Case_t{false, false, false, false, 1}, Case_t{true, false, false, false, 2},
                            Case_t{false, true, false, false, 3}, Case_t{false, false, true, false, 4},
                            Case_t{false, false, false, true, 5}, Case_t{true, true, true, true, 2},
                            Case_t{true, false, true, false, 2}, Case_t{false, true, false, true, 3},
                            Case_t{false, false, true, true, 4}})
    {
        pkButton->SetGrayedOut(c.bGrayedOut);
        Events().SetPressedObject(c.bPressed ? pkButton.get() : nullptr, true);
        Events().SetHighlightedObject(c.bHighlighted ? pkButton.get() : nullptr);
        // Focus is set just for the rows that need it and is taken away again at the end of the
        // round, unlike pressed and highlighted, which are written in every round.
        if (c.bFocussed)
        {
            Events().SetFocussedObject(pkButton.get());
        }
        // Drops whatever the state changes above may have recorded, so the one expected blit can
        // come from this draw alone.
        m_pkGfx->TakeJournal();
        pkButton->DoDraw();
        // The four flags are streamed as digits, so a failure names its row: 1010 is pressed and
        // grayed out.
        EXPECT_EQ(std::vector<int>{-50 - c.iImage}, BlittedImages())
            << c.bPressed << c.bHighlighted << c.bGrayedOut << c.bFocussed;
        // Pressed and highlighted are overwritten by the next round, but focus and grayed out have
        // to be undone here. As the last row has neither pressed nor highlighted, the event
        // handler is left without the button when it is deleted.
        Events().FocusLost();
        pkButton->SetGrayedOut(false);
    }
}

// Runs one button through the blit types in turn, keeping the nine patch and later the blit
// rectangle set, so it also shows which type makes use of which setting.
TEST_F(ImageButtonTest, PlacesTheImageByBlitType)
{
    std::unique_ptr<CGUIButton> pkButton(Make());
    // Four different borders make a swap visible. The third number is the left border and the
    // fourth the right one, as the stream tests below read them back.
    pkButton->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    // Normal image 11 x 5 centred in 100 x 40 at (10, 20).
    pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
    m_pkGfx->TakeJournal();
    pkButton->DoDraw();
    // Centring gives 10 + (100 - 11) / 2 = 54.5 and 20 + (40 - 5) / 2 = 37.5. The half pixels are
    // kept, not rounded.
    EXPECT_EQ(std::vector<std::string>{Blit(-51, 54.5f, 37.5f, 11, 5)}, m_pkGfx->TakeJournal("Blit("));

    // Until one is set, the blit rectangle is the size of the normal image, starting at 0, 0.
    EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 11.0f, 5.0f)), Text(pkButton->GetBlitRect()));
    // The rectangle is relative to the button. Its edges 5, 6, 50, 30 are moved by the position
    // 10, 20 and so arrive in the nine patch call as 15, 26, 60, 50.
    pkButton->SetBlitRect(CGUIRect(5.0f, 6.0f, 50.0f, 30.0f));
    pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH_RECT);
    pkButton->DoDraw();
    EXPECT_EQ(std::vector<std::string>{R::Call("NinePatch", {-51, 15, 26, 60, 50, 1, 2, 3, 4, 255})},
              m_pkGfx->TakeJournal("NinePatch("));

    // The plain nine patch type fills the whole button, 10 to 110 by 20 to 60, although the
    // smaller blit rectangle is still set.
    pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH);
    pkButton->DoDraw();
    EXPECT_EQ(std::vector<std::string>{R::Call("NinePatch", {-51, 10, 20, 110, 60, 1, 2, 3, 4, 255})},
              m_pkGfx->TakeJournal("NinePatch("));

    // An unknown type draws no image but still the label.
    pkButton->SetLabel(Zt_String("L"));
    pkButton->SetBlitType(CGUIButton::BlitType_t(7));
    pkButton->DoDraw();
    const std::vector<std::string> kCalls = Drawn();
    for (const std::string& rkCall : kCalls)
    {
        EXPECT_EQ(std::string::npos, rkCall.find("Blit(")) << rkCall;
        EXPECT_EQ(std::string::npos, rkCall.find("NinePatch(")) << rkCall;
    }
    // The label's text is the last thing drawn, at the button's own corner, so skipping the image
    // must not end the draw early.
    EXPECT_EQ("Text(10, 20, L)", kCalls.back());
}

// Tiles of 10 x 10 fill a 25 x 25 button. Three are needed per axis, since two reach just 20, and
// the third is drawn in full up to 30 instead of being cut or squeezed.
TEST_F(ImageButtonTest, TilesFromTheCornerWhereverTheButtonLies)
{
    m_pkGfx->AddImage(-70, 10, 10);
    // At 0 a grid counted from the screen origin would look the same as one counted from the
    // button. At 37 the tiles must start at 37, 47 and 57, which tells them apart.
    for (const float fX : {0.0f, 37.0f})
    {
        std::unique_ptr<CGUIButton> pkButton(Make(fX, fX + 3.0f, 25.0f, 25.0f));
        pkButton->SetImages(ImageResource_t(-70), ImageResource_t(-52), ImageResource_t(-53),
                            ImageResource_t(-54), ImageResource_t(-55));
        pkButton->SetBlitType(CGUIButton::BLIT_TILED);
        m_pkGfx->TakeJournal();
        pkButton->DoDraw();
        std::vector<std::string> kExpected;
        for (int iRow = 0; iRow < 3; ++iRow)
        {
            for (int iCol = 0; iCol < 3; ++iCol)
            {
                // Rows form the outer loop because the comparison is ordered: the tiles must be
                // drawn row by row, left to right. The vertical start is fX + 3, so mixing up the
                // axes shows as well.
                kExpected.push_back(Blit(-70, fX + 10.0f * iCol, fX + 3.0f + 10.0f * iRow, 10, 10));
            }
        }
        EXPECT_EQ(kExpected, m_pkGfx->TakeJournal("Blit(")) << fX;

        // Below full opacity the tiles take the object's alpha.
        pkButton->SetAlpha(100);
        pkButton->DoDraw();
        const std::vector<std::string> kFaded = m_pkGfx->TakeJournal("Blit(");
        // Nine entries also prove that the first nine were taken from the journal. The assertion
        // has to stop the test here, because back() needs a vector that is not empty.
        ASSERT_EQ(9u, kFaded.size());
        // The last tile is the third in both directions, at fX + 2 * 10 and fX + 3 + 2 * 10. For
        // fX = 37 that is 57, 60.
        EXPECT_EQ(Blit(-70, fX + 20.0f, fX + 23.0f, 10, 10, 100), kFaded.back());
    }
}

// Shows that tiling leaves out tiles which do not overlap the clip rectangle: of the hundred tiles
// in a 100 x 100 button, three remain.
TEST_F(ImageButtonTest, TilesOutsideTheRedrawRectangleAreSkipped)
{
    m_pkGfx->AddImage(-70, 10, 10);
    std::unique_ptr<CGUIButton> pkButton(Make(0.0f, 0.0f, 100.0f, 100.0f));
    pkButton->SetImages(ImageResource_t(-70), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0),
                        ImageResource_t(0));
    pkButton->SetBlitType(CGUIButton::BLIT_TILED);
    // The bottom edge 40 is also the top of the next tile row, and that row is not drawn, so
    // merely touching the rectangle does not count as an overlap. Column 40 is drawn because it
    // reaches one pixel inside the right edge 41.
    m_pkGfx->SetCliprect(CGUIRect(25.0f, 35.0f, 41.0f, 40.0f));
    m_pkGfx->TakeJournal();
    pkButton->DoDraw();
    // Columns 20, 30, 40 meet 25..41; only row 30 meets 35..40.
    EXPECT_EQ((std::vector<std::string>{Blit(-70, 20, 30, 10, 10), Blit(-70, 30, 30, 10, 10),
                                        Blit(-70, 40, 30, 10, 10)}),
              m_pkGfx->TakeJournal("Blit("));
    // An image without size tiles nothing.
    pkButton->SetImages(ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0),
                        ImageResource_t(0));
    pkButton->DoDraw();
    EXPECT_TRUE(m_pkGfx->TakeJournal("Blit(").empty());
}

// Follows the request counts through setting, setting again, replacing and destroying, and checks
// that getter, setter and drawing agree on the order of the images.
TEST_F(ImageButtonTest, SetImagesOrderAndRequests)
{
    // Taken before the button exists, so the last comparison after the inner block proves that the
    // button gave back what it requested.
    const std::vector<unsigned int> kStart = Requests();
    {
        std::unique_ptr<CGUIButton> pkButton(Make());
        ImageResource_t aeImages[5];
        pkButton->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
        EXPECT_EQ((std::vector<int>{-51, -52, -53, -54, -55}),
                  (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
        Events().SetPressedObject(pkButton.get(), false);
        pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
        m_pkGfx->TakeJournal();
        pkButton->DoDraw();
        // The pressed button draws -52, which ties the second argument of SetImages to the pressed
        // state; the getter alone could not show that.
        EXPECT_EQ(std::vector<int>{-52}, BlittedImages());
        Events().SetPressedObject(nullptr, true);

        const std::vector<unsigned int> kHeld = Requests();
        // Setting the same five images again must leave the counts alone. A setter that requested
        // without releasing would raise each by one here.
        pkButton->SetImages(ImageResource_t(-51), ImageResource_t(-52), ImageResource_t(-53),
                            ImageResource_t(-54), ImageResource_t(-55));
        EXPECT_EQ(kHeld, Requests());
        // Two of the five change: -56 replaces -51, and 0 replaces -55. The counts of the two
        // dropped images return to their start, -56 gains one request, and 0 stands for no image.
        pkButton->SetImages(ImageResource_t(-56), ImageResource_t(-52), ImageResource_t(-53),
                            ImageResource_t(-54), ImageResource_t(0));
        EXPECT_EQ(kStart[0], ImageRequests(-51));
        EXPECT_EQ(kStart[4], ImageRequests(-55));
        EXPECT_EQ(kStart[5] + 1, ImageRequests(-56));
        // The blit rectangle follows the new normal image, from 11 x 5 to the 16 x 10 of -56.
        EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 16.0f, 10.0f)), Text(pkButton->GetBlitRect()));
    }
    EXPECT_EQ(kStart, Requests());
}

// With the standard images switched on, compares a default built button, which takes them, with
// one that is given its images in the constructor, which keeps those.
TEST_F(ImageButtonTest, StandardImagesComeFromInitOnly)
{
    // The switch has to be set before the buttons are built, since it is consulted when a button
    // initialises itself and does not reach back to existing ones.
    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    CGUIButton kDefault;
    ImageResource_t aeImages[5];
    kDefault.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    // The getter's order is normal, pressed, highlighted, grayed out, focused, so the standard IDs
    // do not come out as a plain run: pressed is -28 and grayed out -26.
    EXPECT_EQ((std::vector<int>{-25, -28, -27, -26, -29}),
              (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
    EXPECT_EQ(5u, kDefault.GetNinePatch().GetTop());
    EXPECT_EQ(5u, kDefault.GetNinePatch().GetRight());
    EXPECT_EQ(CGUIButton::BLIT_NINEPATCH, kDefault.GetBlitType());
    EXPECT_EQ("GUIButton", R::Utf8(kDefault.GetStreamName()));

    // This constructor takes no size. The button gets the 11 x 5 of its normal image, has no
    // label, and keeps nine patch borders of 0 instead of the standard 5 although the switch is
    // on.
    CGUIButton kListed(nullptr, 5.0f, 6.0f, nullptr, ImageResource_t(-51), ImageResource_t(-52),
                       ImageResource_t(-53), ImageResource_t(-54), ImageResource_t(-55), eID);
    kListed.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(ImageResource_t(-51), aeImages[0]);
    EXPECT_EQ(0u, kListed.GetNinePatch().GetTop());
    EXPECT_FLOAT_EQ(11.0f, kListed.GetWidth());
    EXPECT_FLOAT_EQ(5.0f, kListed.GetHeight());
    EXPECT_EQ(nullptr, kListed.GetLabel());
    EXPECT_EQ("GUIButton", R::Utf8(kListed.GetStreamName()));
}

// Init run again once the standard images are switched on replaces the held images
// and resets what it owns; the old requests are given back.
TEST_F(ImageButtonTest, InitAppliesTheStandardImagesWhenSwitchedOn)
{
    // Gives the standard normal image a size of its own, so that the blit rectangle at the end can
    // be traced to it.
    m_pkGfx->AddImage(-25, 30u, 12u);
    std::unique_ptr<CGUIButton> pkButton(Make());
    // Both values are moved away from their defaults first; otherwise the reset done by Init could
    // not be seen.
    pkButton->SetBlitType(CGUIButton::BLIT_TILED);
    pkButton->SetBlitRect(CGUIRect(1.0f, 2.0f, 3.0f, 4.0f));
    const std::vector<unsigned int> kBefore = Requests();

    // With the switch off, Init keeps the images but still returns the blit type to nine patch and
    // derives the blit rectangle from the current normal image again.
    pkButton->Init();
    EXPECT_EQ(kBefore, Requests()) << "switched off: no images change";
    EXPECT_EQ(CGUIButton::BLIT_NINEPATCH, pkButton->GetBlitType());
    EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 11.0f, 5.0f)), Text(pkButton->GetBlitRect()));

    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    // Read directly before the second Init, so the difference of one belongs to that call.
    const unsigned int uiStandard = ImageRequests(-25);
    pkButton->Init();
    ImageResource_t aeImages[5];
    pkButton->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ((std::vector<int>{-25, -28, -27, -26, -29}),
              (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
    EXPECT_EQ(uiStandard + 1, ImageRequests(-25));
    // Count for count, the button's request moves from -51 to -25. If the old images were not
    // released first, -51 would keep its extra request for good.
    EXPECT_EQ(kBefore[0] - 1, ImageRequests(-51));
    EXPECT_EQ(5u, pkButton->GetNinePatch().GetBottom());
    EXPECT_EQ(5u, pkButton->GetNinePatch().GetLeft());
    EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 30.0f, 12.0f)), Text(pkButton->GetBlitRect()));
}

// Sets every layout value of the source away from its default, then shows what each way of
// duplicating takes over. The images come along both times, but the nine patch comes with
// assignment alone.
TEST_F(ImageButtonTest, CopyAndAssignmentDiffer)
{
    std::unique_ptr<CGUIButton> pkSource(Make());
    pkSource->SetNinePatch(CGUINinePatch(7, 7, 7, 7));
    pkSource->SetBlitType(CGUIButton::BLIT_TILED);
    pkSource->SetBlitRect(CGUIRect(1.0f, 1.0f, 2.0f, 2.0f));

    CGUIButton kCopy(*pkSource);
    ImageResource_t aeImages[5];
    kCopy.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(ImageResource_t(-55), aeImages[4]);
    // The copy starts with default borders and blit type, and its blit rectangle is the size of
    // the normal image, not the 1, 1, 2, 2 of the source.
    EXPECT_EQ(0u, kCopy.GetNinePatch().GetTop());
    EXPECT_EQ(CGUIButton::BLIT_NINEPATCH, kCopy.GetBlitType());
    EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 11.0f, 5.0f)), Text(kCopy.GetBlitRect()));

    CGUIButton kAssigned;
    kAssigned = *pkSource;
    // Assignment does bring the borders of 7. Blit type and blit rectangle are not taken over, the
    // same as for the copy.
    EXPECT_EQ(7u, kAssigned.GetNinePatch().GetTop());
    EXPECT_EQ(CGUIButton::BLIT_NINEPATCH, kAssigned.GetBlitType());
    EXPECT_EQ(Text(CGUIRect(0.0f, 0.0f, 11.0f, 5.0f)), Text(kAssigned.GetBlitRect()));
    // Source, copy and assigned button hold one request each. The one subtracted is what the
    // loaded image starts with.
    EXPECT_EQ(3u, ImageRequests(-51) - 1);
}

// Writes a button and reads it back, first as XML, then as binary. The counts must balance with
// both the original and the loaded button gone.
TEST_F(ImageButtonTest, RoundTripsAndBalancesRequests)
{
    const std::vector<unsigned int> kStart = Requests();
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIButton> pkButton(Make());
        pkButton->SetLabel(Zt_String("Img"));
        pkButton->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
        pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH_RECT);
        // Differs from the 11 x 5 of the normal image, so a reader that worked the rectangle out
        // again instead of reading it would fail.
        pkButton->SetBlitRect(CGUIRect(2.0f, 3.0f, 12.0f, 23.0f));
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkButton, bBinary);
        CGUIButton* pkRead = dynamic_cast<CGUIButton*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        ImageResource_t aeImages[5];
        pkRead->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
        EXPECT_EQ((std::vector<int>{-51, -52, -53, -54, -55}),
                  (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
        EXPECT_EQ(4u, pkRead->GetNinePatch().GetRight());
        EXPECT_EQ(CGUIButton::BLIT_NINEPATCH_RECT, pkRead->GetBlitType());
        EXPECT_EQ(Text(CGUIRect(2.0f, 3.0f, 12.0f, 23.0f)), Text(pkRead->GetBlitRect()));
        ASSERT_NE(nullptr, pkRead->GetLabel());
        EXPECT_EQ("Img", R::Utf8(*pkRead->GetLabel()->GetText()));
        // The original and the loaded button each hold one request for -53, so reading from a
        // stream has to request images just as SetImages does.
        EXPECT_EQ(kStart[2] + 2, ImageRequests(-53));
    }
    EXPECT_EQ(kStart, Requests());
}

// Builds streams of versions 3, 2 and 1 from a current one. The reader has to follow the element
// order of each version, and what a version lacks must keep its default.
TEST_F(ImageButtonTest, OlderVersionsReadTheirOrder)
{
    const std::vector<unsigned int> kStart = Requests();
    std::unique_ptr<CGUIButton> pkButton(Make());
    pkButton->SetLabel(Zt_String("Old"));
    pkButton->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkButton->SetBlitType(CGUIButton::BLIT_TILED);
    const std::string kXML = WriteXML(*pkButton);

    // Version 3: no blit type or manual layout; the defaults stay.
    std::string kV3 = kXML;
    // The tag is 30 characters long and its replacement equally so. The first match is the one
    // changed, which is the version of the image button itself.
    kV3.replace(kV3.find("<ClassVersion>4</ClassVersion>"), 30, "<ClassVersion>3</ClassVersion>");
    const std::string::size_type uiType = kV3.find("<ButtonBlitType>");
    // Cuts from the blit type up to the end of the manual layout; 16 is the 15 characters of the
    // closing tag plus the line break after it.
    kV3.erase(uiType, kV3.find("</ManualLayout>") + 16 - uiType);
    {
        CGUIButton kRead;
        ReadOld(kRead, kV3);
        // The button was written with the tiled type, so finding nine patch here proves that the
        // default was kept and not a value read from elsewhere.
        EXPECT_EQ(CGUIButton::BLIT_NINEPATCH, kRead.GetBlitType());
        EXPECT_EQ(3u, kRead.GetNinePatch().GetLeft());
        ImageResource_t aeImages[5];
        kRead.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
        EXPECT_EQ(ImageResource_t(-51), aeImages[0]);
        EXPECT_EQ(ImageResource_t(-53), aeImages[2]);
    }

    // Versions 1 and 2: the images (normal as "ImageIDStandard") before the base button.
    for (unsigned int uiVersion : {1u, 2u})
    {
        // The text from this tag up to the image button's own block is the base button's part.
        // Current streams have it first, while the old ones need it last, so it is cut out here
        // and appended below.
        const std::string::size_type uiBase = kXML.find("<ClassVersion>2</ClassVersion>");
        const std::string::size_type uiOwn = kXML.find("<GUIButton>\n<ImageIDNormal>");
        ASSERT_NE(std::string::npos, uiOwn) << kXML;
        const std::string kBase = kXML.substr(uiBase, uiOwn - uiBase);
        // In this order highlighted, -53, comes before pressed, -52. A reader using the present
        // order would swap the two, which the comparison below would show.
        std::string kOwn =
            "<ImageIDStandard>-51</ImageIDStandard>\n<ImageIDHighlighted>-53</ImageIDHighlighted>\n"
            "<ImageIDPressed>-52</ImageIDPressed>\n<ImageIDGrayedOut>-54</ImageIDGrayedOut>\n"
            "<ImageIDFocused>-55</ImageIDFocused>\n";
        // The nine patch borders arrived with version 2. For version 1 they must be absent, and
        // the borders are then expected to stay 0.
        if (uiVersion == 2)
        {
            kOwn += "<NinePatchBorders>\n<Top>6</Top>\n<Bottom>6</Bottom>\n<Left>6</Left>\n<Right>6</Right>\n"
                    "</NinePatchBorders>\n";
        }
        const std::string kOld = "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>\n" + kOwn +
                                 kBase + "</GUIButton>\n";
        CGUIButton kRead;
        ReadOld(kRead, kOld);
        ImageResource_t aeImages[5];
        kRead.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
        EXPECT_EQ((std::vector<int>{-51, -52, -53, -54, -55}),
                  (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}))
            << uiVersion;
        EXPECT_EQ(uiVersion == 2 ? 6u : 0u, kRead.GetNinePatch().GetTop());
        // The label sits in the base part at the end, so it can be found only if the reader used
        // up exactly the elements before it.
        ASSERT_NE(nullptr, kRead.GetLabel()) << kOld;
        EXPECT_EQ("Old", R::Utf8(*kRead.GetLabel()->GetText()));
    }
    // The button still holds its requests, so it has to be freed before the counts are compared;
    // the buttons read above have already left their blocks.
    pkButton.reset();
    EXPECT_EQ(kStart, Requests());
}

// Checks the drawing order of image, label and icon, and that the icon picks its state by the same
// ranking as the button image.
TEST_F(ImageButtonTest, IconDrawsOverTheLabelByState)
{
    const std::vector<unsigned int> kStart = Requests();
    {
        CGUIIconButton kButton(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, 3.0f, 4.0f, Zt_String("Ic"), nullptr,
                               eID);
        kButton.SetImages(ImageResource_t(-51), ImageResource_t(-52), ImageResource_t(-53),
                          ImageResource_t(-54), ImageResource_t(-55));
        kButton.SetBlitType(CGUIButton::BLIT_CENTERED);
        // The order is the same as for SetImages. Highlighted is left at 0 on purpose, to check
        // below that a missing icon does not fall back to the normal one.
        kButton.SetIconImages(ImageResource_t(-56), ImageResource_t(-57), ImageResource_t(0),
                              ImageResource_t(-59), ImageResource_t(-60));
        kButton.SetIconAlpha(200);
        m_pkGfx->TakeJournal();
        kButton.DoDraw();
        std::vector<std::string> kCalls = Drawn();
        // Other calls may lie between the image and the label, so the checks use the first entry
        // and the last two. The assertion guards that indexing.
        ASSERT_GE(kCalls.size(), 3u);
        EXPECT_EQ(Blit(-51, 54.5f, 37.5f, 11, 5), kCalls.front());
        EXPECT_EQ("Text(50, 35, Ic)", kCalls[kCalls.size() - 2]);
        // The icon position is relative to the button: 10 + 3 = 13 and 20 + 4 = 24. Its alpha of
        // 200 applies to the icon alone, as the button image above is drawn with 255.
        EXPECT_EQ(Blit(-56, 13, 24, 16, 10, 200), kCalls.back());

        // The highlighted icon is 0: image and label only.
        Events().SetHighlightedObject(&kButton);
        kButton.DoDraw();
        EXPECT_EQ(std::vector<int>{-53}, BlittedImages());
        Events().SetHighlightedObject(nullptr);

        kButton.SetGrayedOut(true);
        Events().SetFocussedObject(&kButton);
        kButton.DoDraw();
        // Grayed out outranks focused for the image and the icon alike, so neither -55 nor -60
        // appears.
        EXPECT_EQ((std::vector<int>{-54, -59}), BlittedImages());
        kButton.SetGrayedOut(false);
        // The button lives on the stack, so the event handler must let go of it before the block
        // ends.
        Events().FocusLost();
        EXPECT_EQ(kStart[5] + 1, ImageRequests(-56));
    }
    EXPECT_EQ(kStart, Requests());
}

// Takes the icon settings through both stream formats, an old stream, a copy and an assignment,
// then balances the icon requests.
TEST_F(ImageButtonTest, IconButtonStreamsAndCopies)
{
    const std::vector<unsigned int> kStart = Requests();
    {
        CGUIIconButton kButton(nullptr, CGUIRect(0.0f, 0.0f, 50.0f, 50.0f), 3.0f, 4.0f, TextResource_t(1),
                               nullptr, eID);
        kButton.SetIconImages(ImageResource_t(-56), ImageResource_t(-57), ImageResource_t(-58),
                              ImageResource_t(-59), ImageResource_t(-60));
        kButton.SetIconAlpha(77);
        EXPECT_EQ("GUIIconButton", R::Utf8(kButton.GetStreamName()));
        for (bool bBinary : {false, true})
        {
            std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(kButton, bBinary);
            CGUIIconButton* pkRead = dynamic_cast<CGUIIconButton*>(pkLoaded.get());
            ASSERT_NE(nullptr, pkRead);
            ImageResource_t aeIcons[5];
            pkRead->GetIconImages(aeIcons[0], aeIcons[1], aeIcons[2], aeIcons[3], aeIcons[4]);
            EXPECT_EQ((std::vector<int>{-56, -57, -58, -59, -60}),
                      (std::vector<int>{aeIcons[0], aeIcons[1], aeIcons[2], aeIcons[3], aeIcons[4]}));
            float fX = 0.0f, fY = 0.0f;
            pkRead->GetIconPos(fX, fY);
            EXPECT_FLOAT_EQ(3.0f, fX);
            EXPECT_FLOAT_EQ(4.0f, fY);
            EXPECT_EQ(77, pkRead->GetIconAlpha());
        }

        // Version 2: the icons in their old order and names, the image button last; "IconAlpha"
        // is written as an int and read into a byte.
        const std::string kXML = WriteXML(kButton);
        // Marks the start of the image button's part, which ends where the icon button's own block
        // begins. In version 2 that part follows the icon values, so it is lifted out to be
        // appended.
        const std::string::size_type uiButton = kXML.find("<ClassVersion>4</ClassVersion>");
        const std::string::size_type uiOwn = kXML.find("<GUIIconButton>\n<IconPosX>");
        ASSERT_NE(std::string::npos, uiOwn) << kXML;
        // Position and alpha differ from those of kButton, so a 44 read back must stem from this
        // text. Pressed comes first and highlighted last here, unlike in the getter.
        const std::string kOld =
            "<ClassVersion>2</ClassVersion>\n<IconPosX>1.5</IconPosX>\n<IconPosY>2</IconPosY>\n"
            "<IconPressed>-57</IconPressed>\n<IconNormal>-56</IconNormal>\n"
            "<IconFocussed>-60</IconFocussed>\n<IconGreyedOut>-59</IconGreyedOut>\n"
            "<IconHighlighted>-58</IconHighlighted>\n<IconAlpha>44</IconAlpha>\n" +
            kXML.substr(uiButton, uiOwn - uiButton) + "</GUIIconButton>\n";
        CGUIIconButton kRead;
        ReadOld(kRead, kOld);
        ImageResource_t aeIcons[5];
        kRead.GetIconImages(aeIcons[0], aeIcons[1], aeIcons[2], aeIcons[3], aeIcons[4]);
        EXPECT_EQ((std::vector<int>{-56, -57, -58, -59, -60}),
                  (std::vector<int>{aeIcons[0], aeIcons[1], aeIcons[2], aeIcons[3], aeIcons[4]}));
        EXPECT_EQ(44, kRead.GetIconAlpha());
        ASSERT_NE(nullptr, kRead.GetLabel());
        // The text ID lies in the part appended last, so it confirms that the icon values before
        // it were consumed completely.
        EXPECT_EQ(TextResource_t(1), kRead.GetLabel()->GetTextID());

        CGUIIconButton kCopy(kButton);
        EXPECT_EQ("GUIButton", R::Utf8(kCopy.GetStreamName()));
        EXPECT_EQ(77, kCopy.GetIconAlpha());
        CGUIIconButton kAssigned;
        kAssigned = kButton;
        kAssigned.GetIconImages(aeIcons[0], aeIcons[1], aeIcons[2], aeIcons[3], aeIcons[4]);
        EXPECT_EQ(ImageResource_t(-60), aeIcons[4]);
        // Four objects hold -56 at this point: kButton, kRead, kCopy and kAssigned. The buttons
        // loaded in the loop are already deleted.
        EXPECT_EQ(kStart[5] + 4, ImageRequests(-56));
    }
    EXPECT_EQ(kStart, Requests());
}

// Asks the factory for each of the five button classes by class ID and recognises the result by
// its stream name, so a wrong or missing entry in the factory shows up with its ID.
TEST_F(ImageButtonTest, StandardFactoryBuildsEachButton)
{
    CGUIStandardFactory kFactory;
    struct Case_t
    {
        int iID;
        const char* pcName;
    };
    for (const Case_t& c : {Case_t{CGUIBaseButton::CONTROL_CLASS_ID, "GUIBaseButton"},
                            Case_t{CGUIButton::CONTROL_CLASS_ID, "GUIButton"},
                            Case_t{CGUIIconButton::CONTROL_CLASS_ID, "GUIIconButton"},
                            Case_t{CGUIBlendButton::CONTROL_CLASS_ID, "GUIBlendButton"},
                            Case_t{CGUIPrimitiveButton::CONTROL_CLASS_ID, "GUIPrimitiveButton"}})
    {
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(c.iID)));
        // Stops at a null result, since the next line calls through the pointer.
        ASSERT_NE(nullptr, pkObject) << c.iID;
        EXPECT_EQ(c.pcName, R::Utf8(pkObject->GetStreamName())) << c.iID;
    }
}

/*
 * Checks a button that fades from one state image to the next, driven by a manually stepped timer.
 * A state change is set through the event handler, the next redraw chooses the new image and
 * starts the blend, and each tick moves the blend on and asks for a redraw. The fixture reduces a
 * redraw to pairs of image and alpha, so a test reads as the sequence of blits it expects. The
 * order of drawing and ticking therefore matters throughout. Copying and the stream layouts are
 * checked at the end.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUIBlendButton.h"

#include <memory>
#include <utility>

using namespace buttontest;

namespace
{
// The two images used most; both IDs are among the five that SetUp adds, -51 to -55.
const int ciNormal = -51;
const int ciPressed = -52;

class BlendButtonTest : public ButtonTest
{
protected:
    // Sets a step of 25 in place of the base fixture's 30, so that the default blend takes ten
    // whole steps. The images go from 11 x 5 to 15 x 9, small enough to fit into the button.
    void SetUp() override
    {
        ButtonTest::SetUp();
        Timer().SetStepDuration(25);
        m_pkGfx->SetNOFImages(128);
        for (int i = 1; i <= 5; ++i)
        {
            m_pkGfx->AddImage(-50 - i, 10u + static_cast<unsigned int>(i), 4u + static_cast<unsigned int>(i));
        }
    }

    // Makes a button without label or command, which the caller owns. Centred blitting gives one
    // blit per image, so a blend shows up as exactly two entries.
    static CGUIBlendButton* Make()
    {
        CGUIBlendButton* pkButton = new CGUIBlendButton(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, Zt_String(),
                                                        nullptr, ObjectHandle_t(4));
        pkButton->SetImages(ImageResource_t(ciNormal), ImageResource_t(ciPressed), ImageResource_t(-53),
                            ImageResource_t(-54), ImageResource_t(-55));
        pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
        return pkButton;
    }

    // Image and alpha of every blit of one redraw.
    std::vector<std::pair<int, int>> Draw(CGUIBlendButton& rkButton)
    {
        // Clears earlier calls, so that the result holds this redraw alone.
        m_pkGfx->TakeJournal();
        rkButton.DoDraw();
        std::vector<std::pair<int, int>> kBlits;
        for (const std::string& rkCall : m_pkGfx->TakeJournal("Blit("))
        {
            // The image is the first number, right after the five characters of "Blit(", and the
            // alpha is the last one, after the final comma. stoi stops at the first character that
            // is no digit, so "-51, ..." gives -51 and "255)" gives 255.
            const std::string::size_type uiAlpha = rkCall.rfind(", ") + 2;
            kBlits.emplace_back(std::stoi(rkCall.substr(5)), std::stoi(rkCall.substr(uiAlpha)));
        }
        return kBlits;
    }

    // Draws once and lets the blend from image 0 run out.
    void Settle(CGUIBlendButton& rkButton)
    {
        Draw(rkButton);
        // The limit of 20 ticks is twice what the default blend needs, so an animation that does
        // not end fails the check below and does not hang the test.
        for (int i = 0; i < 20 && Timer().IsAnimating(&rkButton); ++i)
        {
            Tick();
        }
        ASSERT_FALSE(Timer().IsAnimating(&rkButton));
    }
};

using Blits_t = std::vector<std::pair<int, int>>;
} // namespace

TEST_F(BlendButtonTest, FadesStepByStepWithOneInvalidationEach)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    // The first redraw shows the image fully and keeps the callback one duration.
    EXPECT_EQ((Blits_t{{ciNormal, 255}}), Draw(*pkButton));
    EXPECT_TRUE(Timer().IsAnimating(pkButton.get()));
    Settle(*pkButton);

    Events().SetPressedObject(pkButton.get(), false);
    // The new image's alpha is 255 times the elapsed share, rounded down. One step of 25 out of
    // 250 gives 25.5, so 25; three steps give 76.5, so 76. The old image gets the rest up to 255.
    const int aiExpected[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
    for (int iStep = 0; iStep < 10; ++iStep)
    {
        const int iNew = aiExpected[iStep];
        EXPECT_EQ((Blits_t{{ciNormal, 255 - iNew}, {ciPressed, iNew}}), Draw(*pkButton)) << iStep;
        // Resetting after the redraw and before the tick makes the count below the tick's own.
        m_pkGfx->ResetInvalidation();
        Tick();
        EXPECT_EQ(1u, m_pkGfx->GetInvalidatedRects().GetQuantity()) << iStep;
    }
    // The tenth tick ends the blend: the timer lets go of the button, and the old image is no
    // longer drawn.
    EXPECT_FALSE(Timer().IsAnimating(pkButton.get()));
    EXPECT_EQ((Blits_t{{ciPressed, 255}}), Draw(*pkButton));
}

TEST_F(BlendButtonTest, WithoutCrossFadeTheOldStaysOpaque)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    pkButton->SetCrossFade(false);
    Settle(*pkButton);
    Events().SetPressedObject(pkButton.get(), false);
    EXPECT_EQ((Blits_t{{ciNormal, 255}, {ciPressed, 0}}), Draw(*pkButton));
    Tick();
    Tick();
    Tick();
    // After three ticks the new image has the same 76 as in a cross-fade, but the old one below it
    // stays at 255.
    EXPECT_EQ((Blits_t{{ciNormal, 255}, {ciPressed, 76}}), Draw(*pkButton));
}

TEST_F(BlendButtonTest, EqualImagesStartNoBlend)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    // Normal and pressed share one image, so the state changes while the picture does not; the
    // image is drawn once and no animation is started.
    pkButton->SetImages(ImageResource_t(ciNormal), ImageResource_t(ciNormal), ImageResource_t(-53),
                        ImageResource_t(-54), ImageResource_t(-55));
    Settle(*pkButton);
    Events().SetPressedObject(pkButton.get(), false);
    EXPECT_EQ((Blits_t{{ciNormal, 255}}), Draw(*pkButton));
    EXPECT_FALSE(Timer().IsAnimating(pkButton.get()));
}

TEST_F(BlendButtonTest, ZeroDurationShowsTheNewImageAtOnce)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    pkButton->SetBlendDuration(0);
    EXPECT_EQ((Blits_t{{ciNormal, 255}}), Draw(*pkButton));
    // Even the first redraw, which otherwise keeps the button animating for one duration, leaves
    // nothing on the timer.
    EXPECT_FALSE(Timer().IsAnimating(pkButton.get()));
    Events().SetPressedObject(pkButton.get(), false);
    EXPECT_EQ((Blits_t{{ciPressed, 255}}), Draw(*pkButton));
    EXPECT_FALSE(Timer().IsAnimating(pkButton.get()));
}

TEST_F(BlendButtonTest, InterruptedBlendFadesFromTheLastChosenImage)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    Settle(*pkButton);
    Events().SetPressedObject(pkButton.get(), false);
    Draw(*pkButton);
    Tick();
    Tick();
    Events().SetPressedObject(nullptr, true);
    Events().SetHighlightedObject(pkButton.get());
    // The pressed image had reached 51 after two ticks, yet it now counts as the old image at 255.
    // The half-finished mix is not carried over, and the normal image is gone at once.
    EXPECT_EQ((Blits_t{{ciPressed, 255}, {-53, 0}}), Draw(*pkButton));
}

TEST_F(BlendButtonTest, TilesUseTheBlendAlphasOnly)
{
    // At 50 x 40 this image fits the 100 x 40 button exactly twice. The old image is 11 x 5 but is
    // also drawn just twice, so the new image sets the grid.
    m_pkGfx->AddImage(-70, 50, 40);
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    pkButton->SetImages(ImageResource_t(ciNormal), ImageResource_t(-70), ImageResource_t(-53),
                        ImageResource_t(-54), ImageResource_t(-55));
    pkButton->SetBlitType(CGUIButton::BLIT_TILED);
    // The button's own alpha of 90 must not show up in the tiles: after one tick they have 25 and
    // 255 - 25 = 230.
    pkButton->SetAlpha(90);
    Settle(*pkButton);
    Events().SetPressedObject(pkButton.get(), false);
    Draw(*pkButton);
    Tick();
    // Two 50 x 40 tiles over 100 x 40, each the old and the new image.
    EXPECT_EQ((Blits_t{{ciNormal, 230}, {-70, 25}, {ciNormal, 230}, {-70, 25}}), Draw(*pkButton));
}

TEST_F(BlendButtonTest, CopiesAssignmentAndNames)
{
    std::unique_ptr<CGUIBlendButton> pkSource(Make());
    pkSource->SetBlendDuration(400);
    EXPECT_EQ("GUIBlendButton", RecordingGfxWrap::Utf8(pkSource->GetStreamName()));
    EXPECT_TRUE(pkSource->GetCrossFade());
    CGUIBlendButton kCopy(*pkSource);
    // The copy constructor takes the duration but not the cross-fade, and the copy goes by its
    // base class's stream name until Init is called.
    EXPECT_FALSE(kCopy.GetCrossFade());
    EXPECT_EQ(400u, kCopy.GetBlendDuration());
    EXPECT_EQ("GUIButton", RecordingGfxWrap::Utf8(kCopy.GetStreamName()));
    kCopy.Init();
    EXPECT_TRUE(kCopy.GetCrossFade());
    EXPECT_EQ("GUIBlendButton", RecordingGfxWrap::Utf8(kCopy.GetStreamName()));

    CGUIBlendButton kAssigned;
    // Differs from the source's true, so the check below shows that assignment keeps the target's
    // own setting while it takes the duration.
    kAssigned.SetCrossFade(false);
    kAssigned = *pkSource;
    EXPECT_EQ(400u, kAssigned.GetBlendDuration());
    EXPECT_FALSE(kAssigned.GetCrossFade());
}

TEST_F(BlendButtonTest, StreamsCurrentAndOldVersions)
{
    std::unique_ptr<CGUIBlendButton> pkButton(Make());
    pkButton->SetBlendDuration(300);
    pkButton->SetCrossFade(false);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkButton, bBinary);
        CGUIBlendButton* pkRead = dynamic_cast<CGUIBlendButton*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_EQ(300u, pkRead->GetBlendDuration());
        EXPECT_FALSE(pkRead->GetCrossFade());
        EXPECT_EQ(CGUIButton::BLIT_CENTERED, pkRead->GetBlitType());
    }

    const std::string kXML = WriteXML(*pkButton);
    // Finds the base button's part, which the current layout writes before the blend button's own
    // attributes.
    const std::string::size_type uiButton = kXML.find("<ClassVersion>4</ClassVersion>");
    const std::string::size_type uiOwn = kXML.find("<GUIBlendButton>\n<BlendDuration>");
    ASSERT_NE(std::string::npos, uiOwn) << kXML;
    for (int iVersion : {0, 1})
    {
        // Versions 0 and 1 have the two attributes first and the base part after them. The
        // duration 120 differs from the 300 of the written button, so it can come only from this
        // text, and the blit type shows that the base part was read too.
        const std::string kOld =
            "<ClassVersion>" + std::to_string(iVersion) +
            "</ClassVersion>\n<BlendDuration>120</BlendDuration>\n<CrossFade>false</CrossFade>\n" +
            kXML.substr(uiButton, uiOwn - uiButton) + "</GUIBlendButton>\n";
        CGUIBlendButton kRead;
        ReadOld(kRead, kOld);
        EXPECT_EQ(120u, kRead.GetBlendDuration());
        EXPECT_FALSE(kRead.GetCrossFade());
        EXPECT_EQ(CGUIButton::BLIT_CENTERED, kRead.GetBlitType());
    }
}

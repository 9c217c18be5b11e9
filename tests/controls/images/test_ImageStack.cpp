/*
 * Checks an image stack's transitions, input handling, drawing and streaming. Stack builds the
 * object under test, the timer set in SetUp makes one Tick one transition step, and Finish counts
 * the steps left, so durations are compared as tick counts. Observers and recorded blits show from
 * outside what the stack reports and paints. Images are registered in SetUp before a stack asks
 * for them, and a transition has to be run out before another request can start.
 */
#include "ImageTestSupport.h"

#include "controls/images/CGUIImageStack.h"

#include <cstdio>
#include <memory>

using namespace imagetest;

namespace
{
class ImageStackTest : public ImageControlTest
{
protected:
    void SetUp() override
    {
        ImageControlTest::SetUp();
        // One step of the timer is made as long as one transition step, so the tick counts
        // expected below follow from the frame delay alone.
        Timer().SetStepDuration(CGUIImageStack::TRANSITION_TICK);
        for (int iID : {-61, -62, -63})
        {
            m_pkGfx->AddImage(iID, 10, 10);
        }
    }

    // A stack at (0, 100), 200 x 80, of -61, -62, -63 (or fewer).
    static std::unique_ptr<CGUIImageStack> Stack(unsigned int uiCount = 3, unsigned int uiDelay = 400)
    {
        std::unique_ptr<CGUIImageStack> pkStack(
            new CGUIImageStack(nullptr, 0.0f, 100.0f, 200.0f, 80.0f, uiDelay, ObjectHandle_t(1)));
        Zt_TArray<ImageResource_t> kImages;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            kImages.AddElement(ImageResource_t(-61 - static_cast<int>(i)), true);
        }
        pkStack->SetImages(kImages);
        return pkStack;
    }

    // Ticks until the transition ends; the number of ticks it took.
    static unsigned int Finish(CGUIImageStack& rkStack)
    {
        unsigned int uiTicks = 0;
        // The cap turns a transition that does not end into a wrong tick count in the caller
        // instead of a test that hangs.
        while (rkStack.IsAnimating() && uiTicks < 1000)
        {
            Tick();
            ++uiTicks;
        }
        return uiTicks;
    }

    // Stretched whole-image blits: image, x, y, width, height, alpha each.
    static void ExpectBlits(const std::vector<std::vector<float>>& kExpected,
                            const std::vector<std::string>& kCalls)
    {
        ASSERT_EQ(kExpected.size(), kCalls.size());
        for (size_t i = 0; i < kCalls.size(); ++i)
        {
            float afArgs[10];
            ASSERT_EQ(10, std::sscanf(kCalls[i].c_str(), "Blit(%f, %f, %f, %f, %f, %f, %f, %f, %f, %f)",
                                      &afArgs[0], &afArgs[1], &afArgs[2], &afArgs[3], &afArgs[4], &afArgs[5],
                                      &afArgs[6], &afArgs[7], &afArgs[8], &afArgs[9]))
                << kCalls[i];
            // Arguments 1 to 4 of the call are parsed but not compared: the image is argument 0,
            // the target place and size are 5 to 8 and the alpha is 9.
            const float afSeen[6] = {afArgs[0], afArgs[5], afArgs[6], afArgs[7], afArgs[8], afArgs[9]};
            for (size_t j = 0; j < 6; ++j)
            {
                EXPECT_NEAR(kExpected[i][j], afSeen[j], 1e-3f) << kCalls[i] << " argument " << j;
            }
        }
    }

    static CGUIImageStack::Transition_t Next() { return CGUIImageStack::TRANSITION_NEXT; }
};
} // namespace

TEST_F(ImageStackTest, NextAndPreviousRunTheirTransitions)
{
    std::unique_ptr<CGUIImageStack> pkStack = Stack();
    CValueRecorder kRecorder;
    Observe(*pkStack, kRecorder);
    pkStack->SetAnimationIndex(2);
    EXPECT_EQ(ImageResource_t(-63), pkStack->GetImageID());

    // Next from the last index wraps to 0. The index changes at once while the progress counts
    // down from 100; with a delay of 400 each tick takes 5, so 20 ticks end it, one here and 19 in
    // Finish.
    pkStack->ShowNext();
    EXPECT_EQ(0u, pkStack->GetIndexOfVisibleImage());
    EXPECT_FLOAT_EQ(100.0f, pkStack->GetProgress());
    EXPECT_TRUE(pkStack->IsAnimating());
    Tick();
    EXPECT_FLOAT_EQ(95.0f, pkStack->GetProgress());
    // A second request during the transition is refused.
    pkStack->ShowNext();
    EXPECT_EQ(0u, pkStack->GetIndexOfVisibleImage());
    EXPECT_TRUE(kRecorder.m_kSeen.empty());
    EXPECT_EQ(19u, Finish(*pkStack));
    EXPECT_FLOAT_EQ(0.0f, pkStack->GetProgress());
    EXPECT_EQ(ImageResource_t(-61), pkStack->GetImageID());
    EXPECT_EQ(std::vector<std::string>{"0@0,0"}, kRecorder.m_kSeen);

    // Going back works the other way round: the old index stays while the transition runs, and the
    // index moves at its end, here from 0 round to 2.
    pkStack->ShowPrevious();
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
    EXPECT_EQ(0u, pkStack->GetIndexOfVisibleImage());
    EXPECT_FLOAT_EQ(0.0f, pkStack->GetProgress());
    EXPECT_EQ(20u, Finish(*pkStack));
    EXPECT_EQ(2u, pkStack->GetIndexOfVisibleImage());
    EXPECT_FLOAT_EQ(0.0f, pkStack->GetProgress());
    EXPECT_EQ(ImageResource_t(-63), pkStack->GetImageID());
    // The transition is remembered after it ended.
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
    EXPECT_EQ((std::vector<std::string>{"0@0,0", "2@0,0"}), kRecorder.m_kSeen);
    // The recorder was declared after the stack and so is destroyed first; it has to be taken off
    // before the stack is left observing a dead object.
    pkStack->GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(ImageStackTest, FrameDelayZeroEndsAtTheFirstTick)
{
    std::unique_ptr<CGUIImageStack> pkStack = Stack(3, 0);
    pkStack->ShowNext();
    EXPECT_EQ(1u, Finish(*pkStack));
    EXPECT_FLOAT_EQ(0.0f, pkStack->GetProgress());
    pkStack->ShowPrevious();
    EXPECT_EQ(1u, Finish(*pkStack));
    EXPECT_EQ(0u, pkStack->GetIndexOfVisibleImage());
}

TEST_F(ImageStackTest, SwipesActOnlyBeyondHalfTheHeight)
{
    std::unique_ptr<CGUIImageStack> pkStack = Stack();
    EXPECT_TRUE(pkStack->DoButtonDown(10.0f, 120.0f));
    // The height is 80, so the limit is 40: from 120 to 160 is exactly 40 and does nothing, 161
    // makes 41 and starts the transition. Downwards shows the previous image.
    EXPECT_TRUE(pkStack->DoDrag(0.0f, 40.0f, 10.0f, 160.0f));
    EXPECT_FALSE(pkStack->IsAnimating());
    EXPECT_TRUE(pkStack->DoDrag(0.0f, 1.0f, 10.0f, 161.0f));
    EXPECT_TRUE(pkStack->IsAnimating());
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
    Finish(*pkStack);
    EXPECT_EQ(2u, pkStack->GetIndexOfVisibleImage());

    // Upwards from the last step's place shows the next one.
    EXPECT_TRUE(pkStack->DoDrag(0.0f, -40.0f, 10.0f, 121.0f));
    EXPECT_FALSE(pkStack->IsAnimating());
    EXPECT_TRUE(pkStack->DoDrag(0.0f, -1.0f, 10.0f, 120.0f));
    EXPECT_EQ(Next(), pkStack->GetTransition());
    EXPECT_EQ(0u, pkStack->GetIndexOfVisibleImage());
}

TEST_F(ImageStackTest, PageKeys)
{
    std::unique_ptr<CGUIImageStack> pkSingle = Stack(1);
    // With a single image there is nothing to change to, so no transition starts and the page keys
    // are left unhandled.
    pkSingle->ShowNext();
    pkSingle->ShowPrevious();
    EXPECT_FALSE(pkSingle->IsAnimating());
    EXPECT_FALSE(pkSingle->DoKeyDown(GUIKeyIdentifier_t(7), 0));
    EXPECT_FALSE(pkSingle->DoKeyDown(GUIKeyIdentifier_t(6), 0));

    std::unique_ptr<CGUIImageStack> pkStack = Stack();
    EXPECT_FALSE(pkStack->DoKeyDown(GUIKeyIdentifier_t(1), 0));
    EXPECT_TRUE(pkStack->DoKeyDown(GUIKeyIdentifier_t(7), 0));
    EXPECT_EQ(Next(), pkStack->GetTransition());
    EXPECT_EQ(1u, pkStack->GetIndexOfVisibleImage());
    Tick();
    // During a transition a page key only keeps it going.
    EXPECT_TRUE(pkStack->DoKeyDown(GUIKeyIdentifier_t(6), 0));
    EXPECT_EQ(Next(), pkStack->GetTransition());
    EXPECT_FLOAT_EQ(95.0f, pkStack->GetProgress());
    EXPECT_EQ(19u, Finish(*pkStack));
    EXPECT_TRUE(pkStack->DoKeyDown(GUIKeyIdentifier_t(6), 0));
    EXPECT_EQ(CGUIImageStack::TRANSITION_PREVIOUS, pkStack->GetTransition());
}

TEST_F(ImageStackTest, CrossFadeScalesSlidesAndFades)
{
    std::unique_ptr<CGUIImageStack> pkStack = Stack();
    // The stack's centre is (100, 140). MinScale 0.15 of 200 x 80 gives 30 x 12 around a point 20
    // higher, a quarter of 80; StaticScale 0.5 gives 100 x 40 around the centre itself. The
    // visible image is drawn last and so lies on top.
    pkStack->SetAnimationIndex(1);
    // At rest: the previous image invisible at MinScale a quarter higher, the visible
    // one opaque at StaticScale in the middle.
    ExpectBlits({{-61, 85, 114, 30, 12, 0}, {-62, 50, 120, 100, 40, 255}}, Drawn(*pkStack));

    pkStack->ShowNext();
    // Ten of the 20 ticks bring the progress to 50: the leaving image is halfway from 0.5 to 0.15,
    // that is 0.325, and the arriving one halfway from 1.0 to 0.5. The alphas add up to 255, with
    // 127.5 cut to 127 for the leaving one.
    for (int i = 0; i < 10; ++i)
    {
        Tick();
    }
    ASSERT_FLOAT_EQ(50.0f, pkStack->GetProgress());
    // p = 50: scales 0.325 and 0.75, offsets -10 and 10, alphas 127 and 128.
    ExpectBlits({{-62, 67.5f, 117, 65, 26, 127}, {-63, 25, 120, 150, 60, 128}}, Drawn(*pkStack));
    Finish(*pkStack);

    CGUIImageStack kEmpty(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, 100, ObjectHandle_t(2));
    EXPECT_FALSE(kEmpty.DoDraw());
}

TEST_F(ImageStackTest, RoundTripsAndReadsTheEmbeddedAnimatedImage)
{
    for (bool bBinary : {false, true})
    {
        {
            std::unique_ptr<CGUIImageStack> pkStack = Stack(2, 300);
            pkStack->SetMaxScale(0.9f);
            pkStack->SetMinScale(0.2f);
            pkStack->SetStaticScale(0.6f);
            std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkStack, bBinary);
            CGUIImageStack* pkRead = dynamic_cast<CGUIImageStack*>(pkLoaded.get());
            ASSERT_NE(nullptr, pkRead);
            EXPECT_EQ(2u, pkRead->GetNumberOfImages());
            EXPECT_EQ(ImageResource_t(-62), pkRead->GetImage(1));
            EXPECT_EQ(300u, pkRead->GetFrameDelay());
            EXPECT_FLOAT_EQ(0.9f, pkRead->GetMaxScale());
            EXPECT_FLOAT_EQ(0.2f, pkRead->GetMinScale());
            EXPECT_FLOAT_EQ(0.6f, pkRead->GetStaticScale());
            EXPECT_FLOAT_EQ(80.0f, pkRead->GetHeight());
            EXPECT_FALSE(pkRead->IsAnimating());
        }
        EXPECT_EQ(1u, Requests(-61));
        EXPECT_EQ(1u, Requests(-62));
    }

    // Version 2: an animated image's whole body, then the scales.
    CGUIImage kPlaced(nullptr, 7.0f, 8.0f, 90.0f, 60.0f, ImageResource_t(0), true, ObjectHandle_t(12));
    kPlaced.SetAlpha(200);
    const std::string kObject = ObjectBlock(WriteXML(kPlaced));
    ASSERT_FALSE(kObject.empty());
    {
        CGUIImageStack kStack;
        // The first ClassVersion belongs to the stack, the second to the animated image inside it.
        // The object block stands before the animated image's own values, and the scales come
        // last.
        ReadXML(kStack,
                "<ClassVersion>2</ClassVersion><ClassVersion>5</ClassVersion>" + kObject +
                    "<GUIAnimatedImage><Images><NumberOfImages>2</NumberOfImages><ImageID>-63</ImageID>"
                    "<ImageID>-61</ImageID></Images><BlitType>0</BlitType><AutoStart>true</AutoStart>"
                    "<Repeat>true</Repeat><Toggle>false</Toggle><FrameDelay>250</FrameDelay>"
                    "</GUIAnimatedImage><GUIImageStack><MaxScale>0.8</MaxScale><MinScale>0.1</MinScale>"
                    "<StaticScale>0.4</StaticScale></GUIImageStack>");
        EXPECT_EQ(2u, kStack.GetNumberOfImages());
        EXPECT_EQ(ImageResource_t(-63), kStack.GetImage(0));
        EXPECT_EQ(250u, kStack.GetFrameDelay());
        EXPECT_FLOAT_EQ(7.0f, kStack.GetRelXPos());
        EXPECT_FLOAT_EQ(60.0f, kStack.GetHeight());
        EXPECT_EQ(ObjectHandle_t(12), kStack.GetObjectID());
        EXPECT_EQ(200, kStack.GetAlpha());
        EXPECT_FLOAT_EQ(0.4f, kStack.GetStaticScale());
        EXPECT_TRUE(kStack.GetStretchBlit());
        // AutoStart is true in the file, yet the stack is at rest after reading.
        EXPECT_FALSE(kStack.IsAnimating());
        // The image's count is 2 while the stack holds it and 1 again once the end of the block
        // has destroyed the stack.
        EXPECT_EQ(2u, Requests(-63));
    }
    EXPECT_EQ(1u, Requests(-63));
    EXPECT_EQ(1u, Requests(-61));
}

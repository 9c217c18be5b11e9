/*
 * Drives CGUIAnimatedImage through timer ticks and checks which frame is visible, when it stops,
 * what it streams and how many image requests it holds. Most tests start from ThreeFrames(), whose
 * frame delay of 0 keeps the image still until SetFrameDelay gives it a real delay; Run() then
 * ticks and collects the visible index. The fixture adds its own images first and accounts for one
 * request on each, so a count of 1 means that no control holds the image any more. The last test
 * loads a dialog from disk and follows wrong image IDs from the log line to the draw calls.
 */
#include "ImageTestSupport.h"

#include "controls/images/CGUIAnimatedImage.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "support/FactoryTestSupport.h"
#include "support/ScratchDir.h"
#include "support/StreamTestSupport.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace imagetest;

namespace
{
// Every test gets four images of 10 x 10, and the request counts expected below include the one
// that the fixture accounts for.
class AnimatedImageTest : public ImageControlTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the loop below already uses m_pkGfx.
        ImageControlTest::SetUp();
        for (int iID : {-61, -62, -63, -64})
        {
            m_pkGfx->AddImage(iID, 10, 10);
        }
    }

    // A 3-frame image (-61, -62, -63) ticking once per timer step.
    static std::unique_ptr<CGUIAnimatedImage> ThreeFrames()
    {
        // The 0 after the flag is the frame delay, so a test can set repeat, toggle or index
        // before the first step is due.
        std::unique_ptr<CGUIAnimatedImage> pkImage(
            new CGUIAnimatedImage(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, true, 0, ObjectHandle_t(1)));
        Zt_TArray<ImageResource_t> kFrames;
        for (int iID : {-61, -62, -63})
        {
            kFrames.AddElement(ImageResource_t(iID), true);
        }
        // Besides storing the list, this shows its first frame, so GetImageID() gives -61 before
        // any tick.
        pkImage->SetImages(kFrames);
        return pkImage;
    }

    // The visible index after each of the ticks.
    static std::vector<unsigned int> Run(CGUIAnimatedImage& rkImage, unsigned int uiTicks)
    {
        // The index is read after each tick, so the starting frame is not in the result: a fresh
        // image gives 1 first, not 0.
        std::vector<unsigned int> kSeen;
        for (unsigned int i = 0; i < uiTicks; ++i)
        {
            Tick();
            kSeen.push_back(rkImage.GetIndexOfVisibleImage());
        }
        return kSeen;
    }
};
} // namespace

TEST_F(AnimatedImageTest, RunsOnceLoopsOrTogglesThroughTheFrames)
{
    std::unique_ptr<CGUIAnimatedImage> pkOnce = ThreeFrames();
    EXPECT_EQ(ImageResource_t(-61), pkOnce->GetImageID());
    pkOnce->SetRepeat(false);
    pkOnce->SetFrameDelay(30);
    EXPECT_TRUE(pkOnce->IsAnimating());
    // Without repeat the third tick still goes from 2 back to 0, and there the animation ends; the
    // fourth tick changes nothing. The image therefore comes to rest on its first frame, not on
    // its last.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 0, 0}), Run(*pkOnce, 4));
    EXPECT_FALSE(pkOnce->IsAnimating());
    EXPECT_EQ(ImageResource_t(-61), pkOnce->GetImageID());

    std::unique_ptr<CGUIAnimatedImage> pkToggle = ThreeFrames();
    pkToggle->SetToggle(true);
    pkToggle->SetFrameDelay(30);
    // The end frames are not shown twice at a turn: after 2 comes 1, and after 0 comes 1 again.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 1, 0, 1, 2}), Run(*pkToggle, 6));
    EXPECT_EQ(ImageResource_t(-63), pkToggle->GetImageID());
    pkToggle->StopAnimation();

    std::unique_ptr<CGUIAnimatedImage> pkLoop = ThreeFrames();
    pkLoop->SetFrameDelay(30);
    // Neither repeat nor toggle is set here, so this also pins the default: after frame 2 the
    // image wraps to 0 and goes on.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 0, 1}), Run(*pkLoop, 4));
}

TEST_F(AnimatedImageTest, TogglingOffWhileGoingBackTurnsForward)
{
    std::unique_ptr<CGUIAnimatedImage> pkImage = ThreeFrames();
    pkImage->SetToggle(true);
    pkImage->SetFrameDelay(30);
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 1}), Run(*pkImage, 3));
    // The image has stepped 1, 2, 1 and is on its way down. With toggle off the direction must go
    // back to forward, so the next frame is 2 and not 0, and the one after wraps to 0.
    pkImage->SetToggle(false);
    EXPECT_EQ((std::vector<unsigned int>{2, 0}), Run(*pkImage, 2));

    // Repeat switched off while going back: the step below 0 wraps unsigned.
    std::unique_ptr<CGUIAnimatedImage> pkBack = ThreeFrames();
    pkBack->SetToggle(true);
    pkBack->SetFrameDelay(30);
    // Four ticks give 1, 2, 1, 0, which leaves the image on frame 0 with its direction still
    // backward.
    Run(*pkBack, 4);
    ASSERT_EQ(0u, pkBack->GetIndexOfVisibleImage());
    pkBack->SetRepeat(false);
    // 4294967295 is 3 x 1431655765, so the remainder is 0 and frame 0 stays visible while the
    // animation ends. With another number of frames the remainder could differ.
    EXPECT_EQ((std::vector<unsigned int>{4294967295u % 3u}), Run(*pkBack, 1));
    EXPECT_FALSE(pkBack->IsAnimating());
}

TEST_F(AnimatedImageTest, IndexValueAndFrameDelay)
{
    std::unique_ptr<CGUIAnimatedImage> pkImage = ThreeFrames();
    ForgetInvalidation();
    // Frame 0 is already visible, so nothing changes and no redraw is asked for.
    pkImage->SetAnimationIndex(0);
    EXPECT_FALSE(Invalidated());
    // An index past the end is reduced by the number of frames: 7 % 3 = 1, which is image -62.
    pkImage->SetAnimationIndex(7);
    EXPECT_EQ(1u, pkImage->GetIndexOfVisibleImage());
    EXPECT_EQ(ImageResource_t(-62), pkImage->GetImageID());
    EXPECT_TRUE(Invalidated());
    // GetImage does not wrap as the setter does; index 3 of three frames gives image 0.
    EXPECT_EQ(ImageResource_t(0), pkImage->GetImage(3));

    CValueRecorder kRecorder;
    Observe(*pkImage, kRecorder);
    EXPECT_TRUE(pkImage->SetValue(CGUIValue(5)));
    // Setting an equal value again still notifies the observer. It is told the value as given, 5,
    // while the visible index is 5 % 3 = 2.
    EXPECT_TRUE(pkImage->SetValue(CGUIValue(5)));
    EXPECT_EQ(2u, pkImage->GetIndexOfVisibleImage());
    EXPECT_EQ((std::vector<std::string>{"5@0,0", "5@0,0"}), kRecorder.m_kSeen);
    // The recorder is declared after the image and so is destroyed before it; it is detached while
    // both still exist.
    pkImage->GetDataPoolConnector()->RemoveObserver(&kRecorder);

    pkImage->SetAutoStart(false);
    // Auto start does not hold back SetFrameDelay: a delay other than 0 has the image animating
    // even with auto start off.
    pkImage->SetFrameDelay(100);
    EXPECT_TRUE(pkImage->IsAnimating());
    pkImage->SetFrameDelay(0);
    EXPECT_FALSE(pkImage->IsAnimating());
    // With a delay of 0 an explicit start has no effect either.
    pkImage->StartAnimation();
    EXPECT_FALSE(pkImage->IsAnimating());

    // An empty list stops at the first tick and shows nothing.
    CGUIAnimatedImage kEmpty(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, true, 30, ObjectHandle_t(2));
    kEmpty.StartAnimation();
    Tick();
    EXPECT_FALSE(kEmpty.IsAnimating());
    EXPECT_TRUE(Drawn(kEmpty).empty());
}

TEST_F(AnimatedImageTest, SharedFramesStayLoadedAndRequestsBalance)
{
    {
        std::unique_ptr<CGUIAnimatedImage> pkImage = ThreeFrames();
        EXPECT_EQ(3u, Requests(-61)); // fixture, list, shown image
        EXPECT_EQ(2u, Requests(-63));
        Zt_TArray<ImageResource_t> kOther;
        kOther.AddElement(ImageResource_t(-63), true);
        kOther.AddElement(ImageResource_t(-64), true);
        // The new list shares -63 with the old one and shows it first. Its count is then fixture,
        // list and shown image, which makes 3, while -64 has only fixture and list. -61 and -62
        // fall back to the fixture's 1.
        pkImage->SetImages(kOther);
        EXPECT_EQ(ImageResource_t(-63), pkImage->GetImageID());
        EXPECT_EQ(1u, Requests(-61));
        EXPECT_EQ(1u, Requests(-62));
        EXPECT_EQ(3u, Requests(-63));
        EXPECT_EQ(2u, Requests(-64));
    }
    // The image is destroyed at the end of the block above, which must give back both the list's
    // requests and the one for the shown image.
    for (int iID : {-61, -62, -63, -64})
    {
        EXPECT_EQ(1u, Requests(iID)) << iID;
    }
}

TEST_F(AnimatedImageTest, RoundTripsAndStartsWhenAutoStarting)
{
    for (bool bBinary : {false, true})
    {
        {
            std::unique_ptr<CGUIAnimatedImage> pkImage = ThreeFrames();
            pkImage->SetBlitType(CGUIImage::BLIT_TILED);
            pkImage->SetRepeat(false);
            pkImage->SetToggle(true);
            // The visible index is moved off 0 so that the checks below can show that it is not
            // restored: the loaded image begins at frame 0 with -61.
            pkImage->SetAnimationIndex(2);
            pkImage->SetFrameDelay(30);
            std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkImage, bBinary);
            CGUIAnimatedImage* pkRead = dynamic_cast<CGUIAnimatedImage*>(pkLoaded.get());
            ASSERT_NE(nullptr, pkRead);
            EXPECT_EQ(3u, pkRead->GetNumberOfImages());
            EXPECT_EQ(ImageResource_t(-63), pkRead->GetImage(2));
            EXPECT_EQ(CGUIImage::BLIT_TILED, pkRead->GetBlitType());
            EXPECT_FALSE(pkRead->GetRepeat());
            EXPECT_TRUE(pkRead->GetToggle());
            EXPECT_EQ(30u, pkRead->GetFrameDelay());
            EXPECT_EQ(0u, pkRead->GetIndexOfVisibleImage());
            EXPECT_EQ(ImageResource_t(-61), pkRead->GetImageID());
            // Nobody calls StartAnimation on the loaded image; reading it with auto start on is
            // enough to set it going.
            EXPECT_TRUE(pkRead->IsAnimating());
            pkImage->StopAnimation();
        }
        // Both the source and the loaded copy are gone here, so a request leaked in either format
        // would show.
        for (int iID : {-61, -62, -63})
        {
            EXPECT_EQ(1u, Requests(iID)) << iID;
        }
    }
}

TEST_F(AnimatedImageTest, ReadsOlderVersionsAndRefusesNegativeCounts)
{
    CGUIAnimatedImage kSource(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, true, 0, ObjectHandle_t(1));
    // kSource is written only to obtain a valid object block, which the hand-made streams below
    // can embed.
    const std::string kObject = ObjectBlock(WriteXML(kSource));
    ASSERT_FALSE(kObject.empty());
    const std::string kImagePart =
        "<ClassVersion>4</ClassVersion>" + kObject +
        "<GUIImage><ImageID>-64</ImageID><BlitType>0</BlitType><NinePatchBorders><Top>0</"
        "Top><Bottom>0</Bottom><Left>0</Left><Right>0</Right></NinePatchBorders></GUIImage>";
    const std::string kFrames = "<Images><NumberOfImages>2</NumberOfImages><ImageID>-61</ImageID>"
                                "<ImageID>-62</ImageID></Images>";
    {
        CGUIAnimatedImage kImage;
        // Version 2 data has no field for toggle or auto start. Both are set beforehand so that
        // the checks can show that reading leaves them alone, which is also why the image does not
        // start.
        kImage.SetToggle(true);
        kImage.SetAutoStart(false);
        ReadXML(kImage, "<ClassVersion>2</ClassVersion>" + kFrames +
                            "<FrameDelay>40</FrameDelay><Repeat>false</Repeat>" + kImagePart);
        EXPECT_EQ(2u, kImage.GetNumberOfImages());
        EXPECT_EQ(40u, kImage.GetFrameDelay());
        EXPECT_FALSE(kImage.GetRepeat());
        EXPECT_TRUE(kImage.GetToggle());
        EXPECT_FALSE(kImage.IsAnimating());
        // The image part's picture stays until the first step.
        EXPECT_EQ(ImageResource_t(-64), kImage.GetImageID());
        EXPECT_EQ(CGUIImage::BLIT_CENTERED, kImage.GetBlitType());

        // Version 3 puts the image part first and the animation data in an element of its own. It
        // names auto start, so the image now runs, but not toggle, which is reset to false here
        // instead of being kept.
        ReadXML(kImage, "<ClassVersion>3</ClassVersion>" + kImagePart + "<GUIAnimatedImage>" + kFrames +
                            "<FrameDelay>50</FrameDelay><Repeat>true</Repeat><AutoStart>true</AutoStart>"
                            "</GUIAnimatedImage>");
        EXPECT_EQ(50u, kImage.GetFrameDelay());
        EXPECT_FALSE(kImage.GetToggle());
        EXPECT_TRUE(kImage.IsAnimating());
        EXPECT_EQ(2u, Requests(-61));
        // One request is the fixture's and the other belongs to the shown picture, since -64 is
        // not in the frame list.
        EXPECT_EQ(2u, Requests(-64));

        CGUIStreamReaderXML kReader;
        streamtest::CMemoryStream kStream("<ClassVersion>5</ClassVersion>" + kObject +
                                          "<GUIAnimatedImage><Images><NumberOfImages>-1</NumberOfImages>");
        // ReadFromStream is given no reader, so kReader must exist and have its file before the
        // call.
        kReader.SetStreamingFile(kStream.File());
        EXPECT_THROW(kImage.ReadFromStream(), CGUIStreamingException);
        // The image had two frames and was running. The failed read leaves it with an empty list
        // and stopped, so no later tick can step through old frames.
        EXPECT_EQ(0u, kImage.GetNumberOfImages());
        EXPECT_FALSE(kImage.IsAnimating());
    }
    for (int iID : {-61, -62, -64})
    {
        EXPECT_EQ(1u, Requests(iID)) << iID;
    }
}

// A frame outside the image list is named in one line for each object naming it, with the file,
// the line and the object; it then draws nothing, and neither the frames' turns nor the draws log.
TEST_F(AnimatedImageTest, AFrameOutsideTheImageListIsNamedOncePerObjectThenDrawsNothingQuietly)
{
    CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(9));
    for (int iObject : {31, 32})
    {
        CGUIAnimatedImage* pkImage =
            new CGUIAnimatedImage(&kRoot, 0.0f, 0.0f, 10.0f, 10.0f, true, 0, ObjectHandle_t(iObject));
        Zt_TArray<ImageResource_t> kFrames;
        // The first names the wrong frame twice, and then another: its line names the first.
        for (int iID : iObject == 31 ? std::vector<int>{-61, -63, -63, -64} : std::vector<int>{-63, -62})
        {
            kFrames.AddElement(ImageResource_t(iID), true);
        }
        pkImage->SetImages(kFrames);
        pkImage->SetFrameDelay(30);
    }
    std::string kDialog = facttest::WriteDialogXML(kRoot);
    // The dialog is written with valid IDs and changed as text, so the wrong ones come in only by
    // loading. Searching again from the same position ends, because the replacement does not match
    // the pattern; 13 is the pattern's length.
    for (size_t uiAt = kDialog.find("<ImageID>-63<"); uiAt != std::string::npos;
         uiAt = kDialog.find("<ImageID>-63<", uiAt))
    {
        kDialog.replace(uiAt, 13, "<ImageID>-500<");
    }
    kDialog.replace(kDialog.find("<ImageID>-64<"), 13, "<ImageID>-501<");
    ScratchDir kDir("frames");
    kDir.WriteFile("frames.xml", kDialog);
    // The expected line is that of the first -500 after the object's ID, counted as the newlines
    // before it plus one.
    const auto LineOf = [&](int iObject)
    {
        const size_t uiObject = kDialog.find("<ObjectID>" + std::to_string(iObject) + "<");
        const size_t uiFrame = kDialog.find("<ImageID>-500<", uiObject);
        return std::to_string(std::count(kDialog.begin(), kDialog.begin() + uiFrame, '\n') + 1);
    };

    streamtest::CLogCapture kLog;
    CGUIFactoryManager& rkFactories = facttest::Manager();
    rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
    std::unique_ptr<CGUIObject> pkLoaded;
    {
        CGUIStreamReaderXML kReader;
        pkLoaded.reset(rkFactories.LoadDialogFromFile(kDir.ZPath("frames")));
    }
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    ASSERT_NE(pkLoaded, nullptr);
    // Object 31 gets one line although it names -500 twice and -501 as well. Object 32 gets its
    // own line for the same ID, so the limit is per object, not per image.
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID -500. Object ID 31 (control ID " +
            std::to_string(CGUIAnimatedImage::CONTROL_CLASS_ID) +
            " on Element 'GUIAnimatedImage') names image ID -500, which is not in its list. (file '" +
            kDir.Path("frames.xml") + "', line " + LineOf(31) + ")\n",
        "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID -500. Object ID 32 (control ID " +
            std::to_string(CGUIAnimatedImage::CONTROL_CLASS_ID) +
            " on Element 'GUIAnimatedImage') names image ID -500, which is not in its list. (file '" +
            kDir.Path("frames.xml") + "', line " + LineOf(32) + ")\n"};
    EXPECT_EQ(kExpected, kLog.m_kLines);
    kLog.m_kLines.clear();

    std::vector<std::string> kBlits;
    // Six ticks take object 31 through 1, 2, 3, 0, 1, 2 and object 32 three times round its two
    // frames, so each wrong frame is drawn at least once; -501 comes up on the third tick.
    for (int iTurn = 0; iTurn < 6; ++iTurn)
    {
        Tick();
        CGUICompositeObject& rkLoaded = dynamic_cast<CGUICompositeObject&>(*pkLoaded);
        for (CGUIObject* pkChild : {rkLoaded.GetChild(0), rkLoaded.GetChild(1)})
        {
            const std::vector<std::string> kDrawn = Drawn(*pkChild);
            kBlits.insert(kBlits.end(), kDrawn.begin(), kDrawn.end());
        }
    }
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
    // The wrong frames reached the graphics wrapper, which draws nothing for them and stays quiet.
    for (const char* pcFrame : {"(-500,", "(-501,"})
    {
        EXPECT_NE(std::find_if(kBlits.begin(), kBlits.end(),
                               [&](const std::string& rkCall)
                               { return rkCall.find(pcFrame) != std::string::npos; }),
                  kBlits.end())
            << pcFrame;
    }
    // Destroying the objects must not log about the wrong IDs either.
    pkLoaded.reset();
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
}

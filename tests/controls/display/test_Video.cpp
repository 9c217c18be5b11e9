/*
 * Plays small AVI files, written to a temporary folder, through the video control and checks the
 * frames, drawing calls and log lines that result. A movie is registered as a resource and handed
 * to SetMovie, which decodes into an image; after that Play lets the shared timer advance the
 * frames, while GotoFrame moves to one directly. The timer step equals the movies' usual frame
 * time of 40 ms, so one tick is one frame. The later tests feed damaged files and check that each
 * problem is logged once per file, however many controls play it.
 */
#include "VideoTestSupport.h"

#include "controls/images/ImageTestSupport.h"
#include "controls/display/CGUIVideo.h"
#include "controls/CGUIStandardFactory.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/TempTree.h"

#include <algorithm>
#include <memory>

using namespace imagetest;
using namespace videotest;

namespace
{
// The recording wrapper with a screen format, as the pixel back end has one.
class CVideoGfxWrap : public CValueGfxWrap
{
public:
    explicit CVideoGfxWrap(CGUICommonEnums::ImageType_t eFormat) { m_eGfxDependentImageType = eFormat; }
};

class VideoTest : public ImageControlTest
{
protected:
    void SetUp() override
    {
        // The base fixture sets up first; its graphics wrapper is then deleted and replaced by one
        // with a 32-bit screen format, the format the movie image is expected to take.
        ImageControlTest::SetUp();
        CGfxWrap::DeleteInstance();
        m_pkGfx = new CVideoGfxWrap(CGUICommonEnums::IMAGETYPE_BGRA32);
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        // Matches the 40000 microseconds that Movie uses by default, so that each Tick shows the
        // next frame.
        Timer().SetStepDuration(40);
    }

    // An AVI of uiFrames 8 x 8 frames on disk, registered as a general resource.
    GeneralResource_t Movie(unsigned int uiFrames, unsigned int uiMicroSeconds = 40000)
    {
        aviwriter::Options kOptions;
        kOptions.m_uiMicroSecondsPerFrame = uiMicroSeconds;
        // The counter gives each movie of a test its own file, so a later one does not overwrite
        // one still in use.
        return MovieFile(m_kTree.Path("movie" + std::to_string(m_uiMovies++) + ".avi"),
                         aviwriter::WriteAvi(8, 8, aviwriter::PatternFrames(8, 8, uiFrames), kOptions));
    }

    // The bytes written to kPath, registered as a general resource.
    static GeneralResource_t MovieFile(const std::string& kPath, const Bytes_t& kFile)
    {
        EXPECT_TRUE(aviwriter::WriteFile(kPath, kFile));
        // The resource refers to the file by its path, so a test can rewrite the file later and
        // have the control load it again.
        return CGUIComponentManager::GetInstance().GetResourceManager().RegisterDynamicGeneralResource(
            Zt_String(kPath.c_str()), false);
    }

    // The default size equals the movies' 8 x 8 pixels; other sizes make the control stretch the
    // picture.
    static std::unique_ptr<CGUIVideo> Video(float fWidth = 8.0f, float fHeight = 8.0f)
    {
        return std::unique_ptr<CGUIVideo>(
            new CGUIVideo(nullptr, 10.0f, 20.0f, fWidth, fHeight, ObjectHandle_t(3)));
    }

    // A case's movie file and two controls to play it: a line said once per file stays one
    // however many controls play it.
    struct TwoPlayers_t
    {
        std::string m_kPath;
        GeneralResource_t m_eMovie;
        std::unique_ptr<CGUIVideo> m_pkFirst;
        std::unique_ptr<CGUIVideo> m_pkSecond;
    };
    TwoPlayers_t TwoPlayers(const char* pcName, const Bytes_t& kFile)
    {
        const std::string kPath = m_kTree.Path(pcName);
        // The values follow the order of the struct's members, and a braced list is evaluated from
        // left to right. Tests unpack the result in the same order.
        return {kPath, MovieFile(kPath, kFile), Video(), Video()};
    }

    // The frames shown after each tick.
    static std::vector<unsigned int> Play(CGUIVideo& rkVideo, unsigned int uiTicks)
    {
        std::vector<unsigned int> kSeen;
        for (unsigned int i = 0; i < uiTicks; ++i)
        {
            // The frame is read after the tick, so the first entry is the frame that follows the
            // current one, not the current one itself.
            Tick();
            kSeen.push_back(rkVideo.GetCurrentFrame());
        }
        return kSeen;
    }

    TempTree m_kTree;
    unsigned int m_uiMovies = 0;
};
} // namespace

TEST_F(VideoTest, LoadsAMovieIntoADynamicImageOfTheScreenFormat)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video();
    // Without a movie the image ID and the length are 0, which the tests of refused files also
    // rely on.
    EXPECT_EQ(ImageResource_t(0), pkVideo->GetImageID());
    EXPECT_EQ(0u, pkVideo->GetLengthInFrames());
    pkVideo->SetMovie(Movie(10));
    EXPECT_NE(ImageResource_t(0), pkVideo->GetImageID());
    EXPECT_EQ(8u, pkVideo->GetVideoWidth());
    EXPECT_EQ(8u, pkVideo->GetVideoHeight());
    EXPECT_EQ(4u, pkVideo->GetVideoBytePerPixel());
    EXPECT_EQ(10u, pkVideo->GetLengthInFrames());
    // Ten frames of 40 ms each.
    EXPECT_EQ(400u, pkVideo->GetLengthInMS());
    EXPECT_EQ(0u, pkVideo->GetCurrentFrame());
    EXPECT_FALSE(pkVideo->IsHighlightable());
    const std::vector<std::string> kDrawn = Drawn(*pkVideo);
    ASSERT_EQ(1u, kDrawn.size());
    // The find result 0 means the call starts with this text: the control blits the image it
    // reports as its own.
    EXPECT_EQ(0u, kDrawn[0].find("Blit(" + std::to_string(pkVideo->GetImageID()) + ", ")) << kDrawn[0];
}

TEST_F(VideoTest, PlaysAtTheMoviesFrameRateAndEndsOnFrameZeroOrLoops)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video();
    pkVideo->SetMovie(Movie(10));
    pkVideo->Play();
    EXPECT_TRUE(Timer().IsAnimating(pkVideo.get()));
    // After the last frame the movie goes back to frame 0 and stops its animation, so the tenth
    // tick gives 0.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}), Play(*pkVideo, 10));
    EXPECT_FALSE(Timer().IsAnimating(pkVideo.get()));

    pkVideo->SetLoop(true);
    pkVideo->Play();
    // With looping, the tick after frame 9 gives 0 as well, but playback goes on with 1.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}), Play(*pkVideo, 11));
    EXPECT_TRUE(Timer().IsAnimating(pkVideo.get()));
    pkVideo->Pause();
    EXPECT_FALSE(Timer().IsAnimating(pkVideo.get()));
    // These ticks fall into the pause and must not count: the movie stood at 1, so it resumes with
    // 2 and 3.
    Play(*pkVideo, 2);
    pkVideo->Resume();
    EXPECT_EQ((std::vector<unsigned int>{2, 3}), Play(*pkVideo, 2));

    // A millisecond a frame: three frames pass in one 40 ms step.
    std::unique_ptr<CGUIVideo> pkFast = Video();
    pkFast->SetMovie(Movie(3, 1000));
    EXPECT_EQ(3u, pkFast->GetLengthInMS());
    pkFast->Play();
    EXPECT_TRUE(Timer().IsAnimating(pkFast.get()));
    // The 40 ms step runs past the end of a movie that lasts 3 ms, so it ends on frame 0 within a
    // single tick.
    EXPECT_EQ((std::vector<unsigned int>{0}), Play(*pkFast, 1));
    EXPECT_FALSE(Timer().IsAnimating(pkFast.get()));
}

// The timer counts in milliseconds: a shorter frame time would give it a period of 0, which it never
// calls back, and the movie would stand on its first frame.
TEST_F(VideoTest, AFrameTimeUnderAMillisecondPlaysAtTwentyFiveFramesASecondAndSaysSo)
{
    // All three are below 1000 microseconds. The test before this one uses exactly 1000, which is
    // still played at its own rate.
    for (unsigned int uiMicroSeconds : {0u, 1u, 999u})
    {
        SCOPED_TRACE(uiMicroSeconds);
        std::unique_ptr<CGUIVideo> pkVideo = Video();
        std::unique_ptr<CGUIVideo> pkOther = Video();
        // The recorder has to exist before the first SetMovie, since the message is given while
        // loading.
        TraceRecorder kTrace;
        const GeneralResource_t eMovie = Movie(3, uiMicroSeconds);
        pkVideo->SetMovie(eMovie);
        // A second control playing the file adds no line.
        pkOther->SetMovie(eMovie);
        // At 25 frames a second a frame lasts 40 ms, so three frames give 120. The second control
        // gets the same length although it adds no message.
        EXPECT_EQ(120u, pkVideo->GetLengthInMS());
        EXPECT_EQ(120u, pkOther->GetLengthInMS());
        pkVideo->SetLoop(true);
        pkVideo->Play();
        EXPECT_EQ((std::vector<unsigned int>{1, 2, 0, 1, 2, 0}), Play(*pkVideo, 6));
        const std::string kPath =
            Utf8Text(CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcePath(eMovie));
        // Comparing the whole list checks both the text and that there is exactly one line.
        EXPECT_EQ((std::vector<std::string>{"ERROR: CGUIVideo::SetMovie: Movie '" + kPath +
                                            "': its frame time of " + std::to_string(uiMicroSeconds) +
                                            " microseconds is under the millisecond the timer counts in; it "
                                            "plays at 25 frames a second.\n"}),
                  kTrace.m_kLines);
    }
}

TEST_F(VideoTest, StartFrameIsShownAfterLoadingAndStopButPlaybackCountsFromZero)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video();
    // Set before the movie is loaded, so that loading already shows frame 5.
    pkVideo->SetStartFrame(5);
    pkVideo->SetMovie(Movie(10));
    EXPECT_EQ(5u, pkVideo->GetCurrentFrame());
    pkVideo->Play();
    // Play ignores the start frame and counts from 0, so the first tick shows 1 and not 6.
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 3}), Play(*pkVideo, 3));
    pkVideo->Stop();
    EXPECT_EQ(5u, pkVideo->GetCurrentFrame());
    EXPECT_FALSE(Timer().IsAnimating(pkVideo.get()));
    pkVideo->Play();
    EXPECT_EQ((std::vector<unsigned int>{1}), Play(*pkVideo, 1));
    // The frames are numbered 0 to 9, so 10 is out of range and the current frame stays.
    pkVideo->GotoFrame(10);
    EXPECT_EQ(1u, pkVideo->GetCurrentFrame());
    pkVideo->GotoFrame(7);
    EXPECT_EQ(7u, pkVideo->GetCurrentFrame());
}

TEST_F(VideoTest, DrawsTheFrameStretchedAndTheTimeBar)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video(200.0f, 50.0f);
    // With 101 frames the last index is 100, so frame 50 is exactly half way.
    pkVideo->SetMovie(Movie(101));
    pkVideo->SetShowTimeBar(true);
    pkVideo->GotoFrame(50);
    const std::vector<std::string> kDrawn = Drawn(*pkVideo);
    ASSERT_EQ(5u, kDrawn.size());
    EXPECT_EQ(0u, kDrawn[0].find("Blit(")) << kDrawn[0];
    EXPECT_EQ("Color(136, 136, 136, 255)", kDrawn[1]);
    // The bar takes the lowest 10 px of the control, which spans y 20 to 70, over its full width
    // of 200.
    EXPECT_EQ("FilledRect(10, 60, 210, 70)", kDrawn[2]);
    EXPECT_EQ("Color(255, 0, 0, 255)", kDrawn[3]);
    // The red part covers 50 / 100 of the width, 100 px from x 10. It is drawn after the grey bar,
    // which it would otherwise vanish under.
    EXPECT_EQ("FilledRect(10, 60, 110, 70)", kDrawn[4]);
    // At frame 0 only the grey bar.
    pkVideo->GotoFrame(0);
    EXPECT_EQ(3u, Drawn(*pkVideo).size());
}

TEST_F(VideoTest, WithoutAPictureDrawsARedDiagonal)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video(30.0f, 40.0f);
    // The diagonal runs from the control's corner (10, 20) to (10 + 30, 20 + 40).
    const std::vector<std::string> kEmpty = {"Color(255, 0, 0, 255)", "Line(10, 20, 40, 60)"};
    EXPECT_EQ(kEmpty, Drawn(*pkVideo));
    // A file that is no movie loads nothing.
    const std::string kPath = m_kTree.Path("bad.avi");
    ASSERT_TRUE(aviwriter::WriteFile(kPath, Bytes_t(200, 0x11)));
    pkVideo->SetMovie(Zt_String(kPath.c_str()));
    EXPECT_EQ(ImageResource_t(0), pkVideo->GetImageID());
    EXPECT_EQ(kEmpty, Drawn(*pkVideo));
    // Playing without a loaded movie must do no harm: the frame stays 0 after a tick.
    pkVideo->Play();
    Tick();
    EXPECT_EQ(0u, pkVideo->GetCurrentFrame());
}

TEST_F(VideoTest, StreamsInBothFormatsAndRefusesUnknownVersions)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video();
    const GeneralResource_t eMovie = Movie(4);
    pkVideo->SetMovie(eMovie);
    pkVideo->SetStartFrame(2);
    pkVideo->SetLoop(true);
    pkVideo->SetShowTimeBar(true);
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkRead(facttest::RoundTrip(*pkVideo, bBinary));
        CGUIVideo* pkCopy = dynamic_cast<CGUIVideo*>(pkRead.get());
        ASSERT_NE(nullptr, pkCopy);
        EXPECT_EQ(eMovie, pkCopy->GetVideoID());
        EXPECT_EQ(2u, pkCopy->GetStartFrame());
        EXPECT_TRUE(pkCopy->GetLoop());
        EXPECT_TRUE(pkCopy->GetShowTimeBar());
        EXPECT_FALSE(pkCopy->GetAutoStart());
        // The start frame is applied after reading, so the copy shows frame 2 without having been
        // played. As AutoStart is off, it is not animating either.
        EXPECT_EQ(2u, pkCopy->GetCurrentFrame());
        EXPECT_FALSE(Timer().IsAnimating(pkCopy));
    }
    const std::string kWritten = WriteXML(*pkVideo);
    // The flag is the last element of the block, so a version without it can be made by taking it
    // out.
    EXPECT_NE(std::string::npos, kWritten.find("<ShowTimeBar>true</ShowTimeBar>\n</GUIVideo>")) << kWritten;

    // Version 1 has no time bar flag: the current value stays.
    std::string kOld = kWritten;
    ReplaceElement(kOld, "ShowTimeBar", "");
    const std::string::size_type uiVersion = kOld.find("<ClassVersion>2</ClassVersion>");
    ASSERT_NE(std::string::npos, uiVersion);
    // 30 is the length of the whole version element, so only its number changes.
    kOld.replace(uiVersion, 30, "<ClassVersion>1</ClassVersion>");
    ReplaceElement(kOld, "AutoStart", "<AutoStart>true</AutoStart>");
    std::unique_ptr<CGUIVideo> pkOld = Video();
    // Set to true beforehand: if reading version 1 reset the flag, the check below would see it.
    pkOld->SetShowTimeBar(true);
    ReadXML(*pkOld, kOld);
    EXPECT_TRUE(pkOld->GetShowTimeBar());
    EXPECT_TRUE(pkOld->GetAutoStart());
    // AutoStart in the file starts playback as part of reading, with no call to Play.
    EXPECT_TRUE(Timer().IsAnimating(pkOld.get()));

    // The versions just below and just above the range 1 to 2 must both throw.
    for (const char* pcVersion : {"<ClassVersion>0</ClassVersion>", "<ClassVersion>3</ClassVersion>"})
    {
        std::string kBad = kWritten;
        kBad.replace(kBad.find("<ClassVersion>2</ClassVersion>"), 30, pcVersion);
        std::unique_ptr<CGUIVideo> pkBad = Video();
        EXPECT_ANY_THROW(ReadXML(*pkBad, kBad)) << pcVersion;
    }
}

TEST_F(VideoTest, TheStandardFactoryBuildsIt)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(ControlClassID_t(CGUIVideo::CONTROL_CLASS_ID)));
    // A null object also gives null from the cast, so this fails for a missing control as well as
    // for one of another type.
    EXPECT_NE(nullptr, dynamic_cast<CGUIVideo*>(pkObject.get()));
}

TEST_F(VideoTest, AResourceChangeReloadsTheMovie)
{
    std::unique_ptr<CGUIVideo> pkVideo = Video();
    const GeneralResource_t eMovie = Movie(4);
    pkVideo->SetMovie(eMovie);
    EXPECT_EQ(4u, pkVideo->GetLengthInFrames());
    const Zt_String kPath =
        CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcePath(eMovie);
    // Writes a longer movie to the same path, so the resource stays the same and only the file's
    // content changes.
    ASSERT_TRUE(
        aviwriter::WriteFile(Utf8Text(kPath), aviwriter::WriteAvi(8, 8, aviwriter::PatternFrames(8, 8, 6))));
    // The control does not look at the file by itself here; this call makes it read the movie
    // again, and the length goes from 4 to 6.
    pkVideo->OnResourceChange();
    EXPECT_EQ(6u, pkVideo->GetLengthInFrames());
}

// However many controls play it.
TEST_F(VideoTest, ARefusedMovieIsNamedWithItsReasonInOneErrorLine)
{
    const Bytes_t kGood = aviwriter::WriteAvi(8, 8, aviwriter::PatternFrames(8, 8, 2));
    Bytes_t kHuge = kGood;
    // Offsets 64 and 68 are the width and height in the AVI main header, so the file claims a huge
    // picture while its frames stay 8 x 8.
    aviwriter::Patch32(kHuge, 64, 16384);
    aviwriter::Patch32(kHuge, 68, 16384);
    Bytes_t kBadSize = kGood;
    // Offset 4 holds the size in the RIFF header, which then no longer fits the file.
    aviwriter::Patch32(kBadSize, 4, 7);
    Bytes_t kClaim = kGood;
    // The header says 16 x 8 but the frames are 8 x 8, so the contradiction only shows once a
    // frame is looked at.
    aviwriter::Patch32(kClaim, 64, 16);
    Bytes_t kNoAvi = kGood;
    // Offset 8 names the kind of RIFF file; with another name there the file is still RIFF but not
    // an AVI.
    std::memcpy(kNoAvi.data() + 8, "WAVE", 4);
    struct Case
    {
        const char* m_pcName;
        // A reference, so the byte buffers above must outlive the list of cases.
        const Bytes_t& m_kFile;
        std::vector<std::string> m_kErrors;
    };
    const std::vector<Case> kCases = {
        {"huge.avi", kHuge, {"refused: its frame size 16384 x 16384 is more than its"}},
        {"size.avi", kBadSize, {"ERROR: SetData: Incorrect filesize: movie '"}},
        {"claim.avi", kClaim, {"refused: its frames are 8 x 8, not the 16 x 8 its header claims.\n"}},
        {"wave.avi", kNoAvi, {"refused: not an AVI file.\n"}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        TraceRecorder kTrace;
        auto [kPath, eMovie, pkVideo, pkOther] = TwoPlayers(rkCase.m_pcName, rkCase.m_kFile);
        pkVideo->SetMovie(eMovie);
        // The second control must be refused as well, but without adding to the recorded lines.
        pkOther->SetMovie(eMovie);
        EXPECT_EQ(ImageResource_t(0), pkVideo->GetImageID());
        EXPECT_EQ(ImageResource_t(0), pkOther->GetImageID());
        // Stops on a different count, because the loop below uses the same index for both lists.
        ASSERT_EQ(rkCase.m_kErrors.size(), kTrace.m_kLines.size())
            << ::testing::PrintToString(kTrace.m_kLines);
        for (size_t i = 0; i < kTrace.m_kLines.size(); ++i)
        {
            EXPECT_EQ(0u, kTrace.m_kLines[i].find("ERROR: ")) << kTrace.m_kLines[i];
            EXPECT_NE(std::string::npos, kTrace.m_kLines[i].find(rkCase.m_kErrors[i])) << kTrace.m_kLines[i];
        }
        // The file's name stands in the line that gives the reason.
        EXPECT_NE(std::string::npos, kTrace.m_kLines.back().find("'" + kPath + "'"))
            << kTrace.m_kLines.back();
    }
}

// Frames that cannot be shown leave the picture as it was, and a smaller frame is drawn at its own size:
// the movie says so in one line, once, with the first such frame and why, however often it loops and
// however many controls play it; a whole movie says nothing.
TEST_F(VideoTest, AMovieWithFramesItCannotShowSaysWhyOnce)
{
    const std::vector<Bytes_t> kGood = aviwriter::PatternFrames(8, 8, 3);
    // One byte per pixel, for a frame with a single colour component.
    const Bytes_t kGrey(8 * 8, 0x80);
    // The second frame's chunk claims more than the file holds: the movie list ends before it.
    Bytes_t kClaim = aviwriter::WriteAvi(8, 8, kGood);
    const unsigned char aucFrameChunk[4] = {'0', '0', 'd', 'c'};
    auto kChunk = std::search(kClaim.begin(), kClaim.end(), aucFrameChunk, aucFrameChunk + 4);
    // The search goes on behind the first match, so this finds the chunk of the second frame,
    // frame 1.
    kChunk = std::search(kChunk + 4, kClaim.end(), aucFrameChunk, aucFrameChunk + 4);
    ASSERT_NE(kChunk, kClaim.end());
    // The chunk's length follows its four-letter name, hence the 4 added to the offset. The new
    // length reaches far beyond the end of the file.
    aviwriter::Patch32(kClaim, static_cast<size_t>(kChunk - kClaim.begin()) + 4, 0x7ffffff0u);
    // Cut a few bytes into its coded pixels.
    const unsigned char aucScan[2] = {0xFF, 0xDA};
    // FF DA marks the start of the coded pixels in a JPEG. Cutting 20 bytes from that marker
    // leaves the headers whole, so the size can be read but the picture cannot be completed.
    const Bytes_t kCut(kGood[1].begin(),
                       std::search(kGood[1].begin(), kGood[1].end(), aucScan, aucScan + 2) + 20);
    struct Case
    {
        const char* m_pcName;
        Bytes_t m_kFile;
        // Empty: no line.
        std::string m_kWhy;
    };
    // Frames count from 0, so the damaged second frame is reported as frame 1; in the grey movie
    // the third frame is the odd one, reported as frame 2.
    const std::vector<Case> kCases = {
        {"good.avi", aviwriter::WriteAvi(8, 8, kGood), ""},
        {"larger.avi",
         aviwriter::WriteAvi(
             8, 8, {kGood[0], aviwriter::EncodeJpeg(16, 16, aviwriter::Pattern(16, 16, 1)), kGood[2]}),
         "frame 1 is not shown: it is 16 x 16, larger than the movie's 8 x 8.\n"},
        {"smaller.avi",
         aviwriter::WriteAvi(8, 8,
                             {kGood[0], aviwriter::EncodeJpeg(4, 8, aviwriter::Pattern(4, 8, 1)), kGood[2]}),
         "frame 1 is 4 x 8, smaller than the movie's 8 x 8: it is drawn at its own size in the top-left "
         "corner.\n"},
        {"grey.avi",
         aviwriter::WriteAvi(8, 8, {kGood[0], kGood[1], aviwriter::EncodeJpeg(8, 8, kGrey, 85, 1)}),
         "frame 2 is not shown: it has 1 colour components, not 3.\n"},
        {"cut.avi", aviwriter::WriteAvi(8, 8, {kGood[0], kCut, kGood[2]}),
         "frame 1 is not shown: its data ends early.\n"},
        {"claim.avi", kClaim,
         "frame 1 is not shown: its movie list holds no frame chunk for it inside the file.\n"},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        TraceRecorder kTrace;
        auto [kPath, eMovie, pkVideo, pkOther] = TwoPlayers(rkCase.m_pcName, rkCase.m_kFile);
        pkVideo->SetMovie(eMovie);
        // A bad frame after the first does not stop the movie from loading, unlike the faults in
        // the refused files.
        ASSERT_NE(ImageResource_t(0), pkVideo->GetImageID());
        // The repeated passes stand for a looping movie: from the second one on, the bad frame
        // comes up again and must stay silent.
        for (unsigned int uiLoop = 0; uiLoop < 3; ++uiLoop)
        {
            for (unsigned int uiFrame = 0; uiFrame < 3; ++uiFrame)
            {
                pkVideo->GotoFrame(uiFrame);
            }
            if (uiLoop == 0)
            {
                // The second control joins after the first has gone through the movie once, so the
                // problem is already logged when it meets the same frame.
                pkOther->SetMovie(eMovie);
            }
            for (unsigned int uiFrame = 0; uiFrame < 3; ++uiFrame)
            {
                pkOther->GotoFrame(uiFrame);
            }
        }
        if (rkCase.m_kWhy.empty())
        {
            // The whole movie is the counter-check: it must not log anything during the same
            // passes.
            EXPECT_TRUE(kTrace.m_kLines.empty()) << ::testing::PrintToString(kTrace.m_kLines);
            continue;
        }
        ASSERT_EQ(1u, kTrace.m_kLines.size()) << ::testing::PrintToString(kTrace.m_kLines);
        EXPECT_EQ("ERROR: CGUIVideo::GotoFrame: Movie '" + kPath + "': " + rkCase.m_kWhy, kTrace.m_kLines[0]);
    }
}

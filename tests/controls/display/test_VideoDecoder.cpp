/*
 * Checks the Motion-JPEG AVI decoder from the container down to single pixels, with libjpeg's
 * output as the reference. AVI files are built in memory, decoded once into a descriptor holding
 * the file bytes and a table of offsets and sizes, and each frame is then decoded from that table
 * into a caller's buffer. The helpers share one order: Decode first, then pixel size and
 * destination format if BGRA is not wanted, then the frame. Buffers start out filled with 0xAB, so
 * a frame that must not be written is told apart from one decoded to black. Further tests cover
 * refused files, damaged or odd-sized frames, pixel layouts, allocation counts and ownership of
 * the data.
 */
#include "VideoTestSupport.h"

#include "controls/display/CGUIVideoData.h"
#include "controls/display/CGUIVideoDecoderMJPEG.h"
#include "support/TraceRecorder.h"
#include "decoders/Ruzo.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_ROMFile.h"
#include "wrappers/TempTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace videotest;

namespace
{
// Both sides are multiples of 16, so frames of this size have no partly filled JPEG blocks at
// their edges. Uneven sizes get a test of their own at the end.
constexpr unsigned int cuiW = 64;
constexpr unsigned int cuiH = 48;
constexpr CGUICommonEnums::ImageType_t ceBGRA = CGUICommonEnums::IMAGETYPE_BGRA32;

// Keeps a descriptor together with the decoder that filled it, since a frame needs both: the first
// for bytes and size, the second for the decoding. Members are destroyed in reverse order, so the
// decoder goes before the data.
struct Decoded
{
    bool m_bOk = false;
    CGUIVideoData m_kData;
    CGUIVideoDecoderMJPEG m_kDecoder;
};

// Decodes a file copied through a memory file (no constant data).
void DecodeCopy(Decoded& rkOut, Bytes_t& rkFile)
{
    // The file object lives only until this function returns, so whatever frames are decoded later
    // must come from the descriptor's data and not from the file.
    Zt_MemoryFile kFile(rkFile.data(), static_cast<unsigned int>(rkFile.size()), Zt_File::cuiModeRead);
    rkOut.m_bOk = rkOut.m_kDecoder.Decode(rkOut.m_kData, &kFile);
}

// Moves the descriptor's current frame as a side effect. A frame without an entry gives the pair
// 0, 0. An index past the frame count leaves the selection alone, so the pair returned would be
// that of the frame selected before.
std::pair<unsigned int, unsigned int> Entry(CGUIVideoData& rkData, unsigned int uiFrame)
{
    rkData.SetCurrentFrame(uiFrame);
    unsigned int uiOffset = 0;
    unsigned int uiSize = 0;
    rkData.GetFrameData(uiOffset, uiSize);
    return {uiOffset, uiSize};
}

// Decodes the frame into a buffer pre-filled with 0xAB.
Bytes_t Frame(Decoded& rkDecoded, unsigned int uiFrame, size_t uiBytesPerPixel = 4)
{
    // The buffer is sized from the movie, not from the frame: 64 x 48 at 4 bytes gives 12288
    // bytes. The bytes per pixel must agree with the decoder's SetBPP, which is why tests that
    // change the format pass 2 or 1 here; the default of 4 fits a decoder fresh from Decode.
    Bytes_t kOut(static_cast<size_t>(rkDecoded.m_kData.GetWidth()) * rkDecoded.m_kData.GetHeight() *
                     uiBytesPerPixel,
                 0xAB);
    const std::pair<unsigned int, unsigned int> kEntry = Entry(rkDecoded.m_kData, uiFrame);
    // Table offsets count from the start of the data. For an empty entry this passes the data's
    // start with size 0, which must write nothing.
    rkDecoded.m_kDecoder.DecodeFrame(rkDecoded.m_kData.GetData() + kEntry.first, kEntry.second, kOut.data());
    return kOut;
}

} // namespace

TEST(VideoDecoderTest, BuiltInTableStreamIsTheOneByOneStandardTablesJpeg)
{
    ASSERT_EQ(631u, huffman2_jpg_len);
    // A JPEG opens with the bytes FF D8 and closes with FF D9. Checking both ends and the length
    // shows that the array is a whole stream.
    EXPECT_EQ(0xFF, huffman2_jpg[0]);
    EXPECT_EQ(0xD8, huffman2_jpg[1]);
    EXPECT_EQ(0xD9, huffman2_jpg[huffman2_jpg_len - 1]);
    const Bytes_t kTables(huffman2_jpg, huffman2_jpg + huffman2_jpg_len);
    // One pixel of three colour bytes, so the reference decoder accepts the stream as a complete 1
    // x 1 image.
    EXPECT_EQ(3u, ReferenceRGB(kTables).size());
}

// Every layout a writer may produce: JUNK before the movie list, record lists with
// audio chunks between frames, odd chunk sizes, frames without Huffman tables.
TEST(VideoDecoderTest, IndexesAndDecodesEveryFrameAsLibjpegDoes)
{
    std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(cuiW, cuiH, 10);
    // Two frames in the middle lose their tables, so frames with and without them alternate and
    // the decoder has to supply the standard ones whenever a frame brings none.
    kFrames[3] = aviwriter::StripHuffmanTables(kFrames[3]);
    kFrames[7] = aviwriter::StripHuffmanTables(kFrames[7]);
    // One byte after the end of image makes the chunk odd; the library ignores it.
    if (kFrames[5].size() % 2 == 0)
    {
        kFrames[5].push_back(0);
    }
    // The handler's case varies along with the layout because both spellings, MJPG and mjpg, have
    // to be accepted.
    struct Layout
    {
        const char* m_pcName;
        bool m_bJunk;
        bool m_bRecords;
        const char* m_pcHandler;
    };
    for (const Layout& rkLayout :
         {Layout{"plain", false, false, "MJPG"}, Layout{"junk", true, false, "mjpg"},
          Layout{"records", false, true, "MJPG"}, Layout{"both", true, true, "mjpg"}})
    {
        SCOPED_TRACE(rkLayout.m_pcName);
        aviwriter::Options kOptions;
        kOptions.m_bJunkBeforeMovie = rkLayout.m_bJunk;
        kOptions.m_bRecordLists = rkLayout.m_bRecords;
        kOptions.m_pcHandler = rkLayout.m_pcHandler;
        Bytes_t kFile = aviwriter::WriteAvi(cuiW, cuiH, kFrames, kOptions);
        Decoded kDecoded;
        DecodeCopy(kDecoded, kFile);
        ASSERT_TRUE(kDecoded.m_bOk);
        // A file read through a copy leaves the descriptor owning the bytes, in contrast to the
        // in-place case tested below.
        EXPECT_TRUE(kDecoded.m_kData.GetDeleteDataOnDestruction());
        EXPECT_EQ(cuiW, kDecoded.m_kData.GetWidth());
        EXPECT_EQ(cuiH, kDecoded.m_kData.GetHeight());
        EXPECT_EQ(4u, kDecoded.m_kData.GetBytePerPixel());
        EXPECT_EQ(10u, kDecoded.m_kData.GetNumberOfFrames());
        // 40000 microseconds a frame is 25 frames a second.
        EXPECT_EQ(40000u, kDecoded.m_kData.GetMicroSecondsPerFrame());
        // The descriptor holds the whole file, headers included. That is what lets the comparison
        // further down apply the table's offsets directly to the file.
        EXPECT_EQ(kFile.size(), kDecoded.m_kData.GetDataLength());
        for (unsigned int uiFrame = 0; uiFrame < 10; ++uiFrame)
        {
            SCOPED_TRACE(uiFrame);
            const std::pair<unsigned int, unsigned int> kEntry = Entry(kDecoded.m_kData, uiFrame);
            // The size must be the chunk's true one, without the padding byte that follows an odd
            // chunk. It is asserted first because the comparison after it reads that many bytes
            // from the expected frame.
            ASSERT_EQ(kFrames[uiFrame].size(), kEntry.second);
            ASSERT_EQ(0, std::memcmp(kFile.data() + kEntry.first, kFrames[uiFrame].data(), kEntry.second));
            // A frame without tables decodes as the same frame with the standard tables in it.
            const Bytes_t kOriginal =
                aviwriter::EncodeJpeg(cuiW, cuiH, aviwriter::Pattern(cuiW, cuiH, uiFrame));
            EXPECT_EQ(ToBGRA(ReferenceRGB(kOriginal)), Frame(kDecoded, uiFrame));
        }
    }
}

TEST(VideoDecoderTest, InMemoryContainerDataIsUsedInPlace)
{
    // The decoder will point into this vector, so it is declared before the descriptor and
    // therefore outlives it.
    Bytes_t kFile = aviwriter::WriteAvi(cuiW, cuiH, aviwriter::PatternFrames(cuiW, cuiH, 2));
    Zt_ROMFile kROM(kFile.data(), static_cast<unsigned int>(kFile.size()));
    Decoded kDecoded;
    ASSERT_TRUE(kDecoded.m_kDecoder.Decode(kDecoded.m_kData, &kROM));
    // The same address proves that nothing was copied, and the flag below must then be false, or
    // the descriptor would free memory that belongs to the vector.
    EXPECT_EQ(kFile.data(), kDecoded.m_kData.GetData());
    EXPECT_FALSE(kDecoded.m_kData.GetDeleteDataOnDestruction());
    EXPECT_EQ(ToBGRA(ReferenceRGB(aviwriter::EncodeJpeg(cuiW, cuiH, aviwriter::Pattern(cuiW, cuiH, 1)))),
              Frame(kDecoded, 1));
}

TEST(VideoDecoderTest, RefusesFilesThatAreNoMotionJpegAvi)
{
    const std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(16, 16, 2);
    // The starting point for most cases: each damages one thing in this accepted file, so the
    // refusal can be traced to that change alone.
    const Bytes_t kGood = aviwriter::WriteAvi(16, 16, kFrames);
    struct Case
    {
        const char* m_pcName;
        Bytes_t m_kFile;
        // Key words of the refusal the caller reports with the file's name.
        const char* m_pcReason;
    };
    // Overwrites four bytes in a copy and leaves every length as it was. The offsets used below
    // follow from the AVI header order: RIFF at 0, the form type at 8, the header list's type at
    // 20, the main header at 24, the stream list's type at 96 and the stream header at 100.
    auto Changed = [&](size_t uiAt, const char* pcBytes)
    {
        Bytes_t kFile = kGood;
        std::memcpy(kFile.data() + uiAt, pcBytes, 4);
        return kFile;
    };
    aviwriter::Options kNoStreams;
    kNoStreams.m_uiStreams = 0;
    aviwriter::Options kXvid;
    kXvid.m_pcHandler = "XVID";
    aviwriter::Options kAudio;
    kAudio.m_pcStreamType = "auds";
    Bytes_t kShortSize = kGood;
    // The RIFF size at offset 4 leaves out the eight bytes of tag and size. A file of 1000 bytes
    // should say 992, and this one would say 991.
    aviwriter::Patch32(kShortSize, 4, static_cast<unsigned int>(kGood.size() - 9));
    // The movie list's tag renamed: the walk runs off the end.
    Bytes_t kNoMovie = kGood;
    // Building the string from iterators keeps the zero bytes in the file; a C string would end at
    // the first of them.
    const size_t uiMovi = std::string(kGood.begin(), kGood.end()).find("movi");
    ASSERT_NE(std::string::npos, uiMovi);
    std::memcpy(kNoMovie.data() + uiMovi, "mova", 4);
    // A frame size the file cannot hold: the small file's header claims a huge frame.
    auto Claiming = [&](unsigned int uiWidth, unsigned int uiHeight)
    {
        // Offsets 64 and 68 are the width and height in the main header. The frames themselves
        // stay 16 x 16, so header and pictures disagree.
        Bytes_t kFile = kGood;
        aviwriter::Patch32(kFile, 64, uiWidth);
        aviwriter::Patch32(kFile, 68, uiHeight);
        return kFile;
    };
    // Copies of one frame until the file passes the given length, under the header's claim.
    auto Repeated = [](const Bytes_t& kFrame, size_t uiLength, unsigned int uiWidth, unsigned int uiHeight)
    {
        // The division rounds down and one is added, so the frames alone exceed the length. With a
        // frame of 600 bytes and a length of 231000 that is 385 + 1 copies, or 231600 bytes.
        return aviwriter::WriteAvi(uiWidth, uiHeight,
                                   std::vector<Bytes_t>(uiLength / kFrame.size() + 1, kFrame));
    };
    // A frame whose own header claims 4000 x 4000 over the data of 16 x 16 pixels.
    Bytes_t kHugeFrame = kFrames[0];
    // FF C0 starts the baseline frame header. Behind the marker come two length bytes and one
    // precision byte, which puts the height at +5 and the width at +7.
    const size_t uiFrameHeader = std::string(kHugeFrame.begin(), kHugeFrame.end()).find("\xFF\xC0");
    ASSERT_NE(std::string::npos, uiFrameHeader);
    for (size_t uiAt : {uiFrameHeader + 5, uiFrameHeader + 7})
    {
        // JPEG stores these numbers high byte first: 4000 becomes 15 and 160, since 15 x 256 + 160
        // = 4000.
        kHugeFrame[uiAt] = 4000 >> 8;
        kHugeFrame[uiAt + 1] = 4000 & 0xFF;
    }
    // Each text is only a part of the expected refusal. The two files of repeated frames are long
    // enough to pass the limit that ties the claimed size to the file's length: 15000 x 15000 /
    // 1024 is about 219727 bytes, under 231000, and 4000 x 4000 / 1024 is 15625, under 16000. They
    // are therefore refused by the later checks, which look at the frames.
    const std::vector<Case> kCases = {
        {"riff size one short", kShortSize, "SetData: Incorrect filesize"},
        {"frames smaller than claimed", Claiming(32, 16),
         "its frames are 16 x 16, not the 32 x 16 its header claims"},
        // Long enough for 15000 x 15000 at 1,024 pixels a byte.
        {"231 KB of small frames claiming 15000 x 15000", Repeated(kFrames[0], 231000, 15000, 15000),
         "its frames are 16 x 16, not the 15000 x 15000 its header claims"},
        {"frames claiming more than their chunks code", Repeated(kHugeFrame, 16000, 4000, 4000),
         "its 4000 x 4000 frames take at least 46875 bytes, more than its biggest frame chunk of"},
        {"no frame", aviwriter::WriteAvi(16, 16, {}), "its movie list holds no frame"},
        {"first frame no JPEG", aviwriter::WriteAvi(16, 16, {Bytes_t(300, 0x5A), kFrames[1]}),
         "its first frame is no JPEG it can read (Not a JPEG file"},
        {"not riff", Changed(0, "RIFX"), "not a RIFF file"},
        {"not avi", Changed(8, "WAVE"), "not an AVI file"},
        {"no header list", Changed(20, "hdrx"), "no header list"},
        {"no main header", Changed(24, "avix"), "no main header"},
        {"no streams", aviwriter::WriteAvi(16, 16, kFrames, kNoStreams), "no streams"},
        {"no stream list", Changed(96, "strx"), "no stream list"},
        {"no stream header", Changed(100, "strx"), "no stream header"},
        {"audio stream", aviwriter::WriteAvi(16, 16, kFrames, kAudio), "not video"},
        {"xvid", aviwriter::WriteAvi(16, 16, kFrames, kXvid), "not Motion-JPEG"},
        {"no movie list", kNoMovie, "no movie list"},
        {"headers cut", Bytes_t(kGood.begin(), kGood.begin() + 100), "not a RIFF file"},
        {"empty", Bytes_t(), "not a RIFF file"},
        {"16384 x 16384 in a small file", Claiming(16384, 16384), "frame size 16384 x 16384 is more than"},
        {"99999 x 99999", Claiming(99999, 99999), "frame size 99999 x 99999 is more than"},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Must exist before the decoding starts, so that a line traced during it would be caught.
        TraceRecorder kTrace;
        Bytes_t kFile = rkCase.m_kFile;
        Decoded kDecoded;
        DecodeCopy(kDecoded, kFile);
        EXPECT_FALSE(kDecoded.m_bOk);
        // The caller, who knows the file's name, says why.
        EXPECT_TRUE(kTrace.m_kLines.empty()) << kTrace.m_kLines.front();
        // The reason is not kept in the Decoded object, so it is read here before the next case
        // decodes another file.
        const std::string kReason = Ruzo::GetRefusal();
        EXPECT_NE(std::string::npos, kReason.find(rkCase.m_pcReason)) << kReason;
        // The data is handed over even on failure, so the descriptor frees it.
        EXPECT_NE(nullptr, kDecoded.m_kData.GetData());
    }
}

TEST(VideoDecoderTest, FramesTheFileLacksStayEmptyAndDecodeNothing)
{
    aviwriter::Options kOptions;
    // The header promises six frames while the movie list holds three. Decoding succeeds, the
    // count stays at the claimed six, and frames 3 to 5 have empty entries.
    kOptions.m_uiClaimedFrames = 6;
    Bytes_t kFile = aviwriter::WriteAvi(16, 16, aviwriter::PatternFrames(16, 16, 3), kOptions);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    EXPECT_EQ(6u, kDecoded.m_kData.GetNumberOfFrames());
    EXPECT_NE(0u, Entry(kDecoded.m_kData, 2).second);
    for (unsigned int uiFrame : {3u, 4u, 5u})
    {
        EXPECT_EQ(std::make_pair(0u, 0u), Entry(kDecoded.m_kData, uiFrame)) << uiFrame;
        // An empty entry must leave all 1024 bytes of the buffer as they were, so the caller keeps
        // whatever picture was there.
        EXPECT_EQ(Bytes_t(16 * 16 * 4, 0xAB), Frame(kDecoded, uiFrame)) << uiFrame;
    }
    // Selecting past the count keeps the current frame.
    kDecoded.m_kData.SetCurrentFrame(1);
    kDecoded.m_kData.SetCurrentFrame(6);
    EXPECT_EQ(1u, kDecoded.m_kData.GetCurrentFrame());
}

TEST(VideoDecoderTest, AChunkEndingExactlyAtTheEndIsNotTaken)
{
    std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(16, 16, 3);
    // An odd chunk is followed by a padding byte, which would put one more byte behind the last
    // frame. Making the size even lets the frame's own data end the file.
    if (kFrames[2].size() % 2 != 0)
    {
        kFrames[2].push_back(0);
    }
    aviwriter::Options kOptions;
    // With the index written, its bytes would follow the movie list and the last chunk would no
    // longer touch the end of the file.
    kOptions.m_bIndex = false;
    Bytes_t kFile = aviwriter::WriteAvi(16, 16, kFrames, kOptions);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    // The frame before it has more file behind it and keeps its entry, so only the last one is
    // dropped and the file as a whole is still accepted.
    EXPECT_NE(0u, Entry(kDecoded.m_kData, 1).second);
    EXPECT_EQ(std::make_pair(0u, 0u), Entry(kDecoded.m_kData, 2));
}

TEST(VideoDecoderTest, AClaimOfBillionsOfFramesAllocatesByTheFileNotTheClaim)
{
    aviwriter::Options kOptions;
    // A table of this length, with two 32-bit numbers a frame, would need about 34 GB. The test
    // can pass on an ordinary machine only if the table grows with the chunks found.
    kOptions.m_uiClaimedFrames = 0xFFFFFFF0u;
    Bytes_t kFile = aviwriter::WriteAvi(16, 16, aviwriter::PatternFrames(16, 16, 2), kOptions);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    EXPECT_EQ(0xFFFFFFF0u, kDecoded.m_kData.GetNumberOfFrames());
    EXPECT_NE(0u, Entry(kDecoded.m_kData, 1).second);
    // The highest valid index, one below the claimed count. It has to answer as empty although no
    // table reaches that far.
    EXPECT_EQ(std::make_pair(0u, 0u), Entry(kDecoded.m_kData, 0xFFFFFFEFu));
}

TEST(VideoDecoderTest, OversizedSidesAreRefused)
{
    Bytes_t kFile = aviwriter::WriteAvi(16, 16, aviwriter::PatternFrames(16, 16, 1));
    // Only the width goes over the limit and the height stays 16, so one side alone is enough for
    // a refusal.
    aviwriter::Patch32(kFile, 64, CGUIVideoDecoderMJPEG::cuiMaxSide + 1);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    EXPECT_FALSE(kDecoded.m_bOk);
}

TEST(VideoDecoderTest, TruncatedFrameKeepsItsRowsAndTheNextFrameDecodes)
{
    // Tall enough that the rows before the cut can be output.
    constexpr unsigned int cuiTall = 160;
    std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(cuiW, cuiTall, 3);
    // Taken before the cut, since the reference picture needs the complete frame.
    const Bytes_t kWhole = kFrames[1];
    // Half the bytes are gone, and with them the coded data of the lower rows and the end marker.
    kFrames[1].resize(kFrames[1].size() / 2);
    Bytes_t kFile = aviwriter::WriteAvi(cuiW, cuiTall, kFrames);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    const Bytes_t kCut = Frame(kDecoded, 1);
    const Bytes_t kExpected = ToBGRA(ReferenceRGB(kWhole));
    const size_t uiRow = cuiW * 4;
    // The top row came through; the bottom row was never written.
    EXPECT_EQ(Bytes_t(kExpected.begin(), kExpected.begin() + uiRow),
              Bytes_t(kCut.begin(), kCut.begin() + uiRow));
    EXPECT_EQ(Bytes_t(uiRow, 0xAB), Bytes_t(kCut.end() - uiRow, kCut.end()));
    // The broken frame must leave nothing behind in the decoder that would spoil the one after it.
    EXPECT_EQ(ToBGRA(ReferenceRGB(kFrames[2])), Frame(kDecoded, 2));
}

TEST(VideoDecoderTest, FramesLargerThanTheMovieOrNotInColourAreSkipped)
{
    std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(16, 16, 2);
    // Twice as wide as the movie. Writing it would run past a buffer sized for 16 x 16, so it has
    // to be skipped as a whole and not cropped.
    kFrames[1] = aviwriter::EncodeJpeg(32, 16, aviwriter::Pattern(32, 16, 0));
    Bytes_t kFile = aviwriter::WriteAvi(16, 16, kFrames);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    // Starting from 1 shows that the call really stores its results.
    unsigned int uiWidth = 1;
    unsigned int uiHeight = 1;
    // A good frame goes first, so that the size reported after the skipped one must have been
    // reset from 16 x 16 to 0 x 0 and not merely never set.
    Frame(kDecoded, 0);
    kDecoded.m_kDecoder.GetDecodedSize(uiWidth, uiHeight);
    EXPECT_EQ(16u, uiWidth);
    EXPECT_EQ(16u, uiHeight);
    EXPECT_EQ(Bytes_t(16 * 16 * 4, 0xAB), Frame(kDecoded, 1));
    kDecoded.m_kDecoder.GetDecodedSize(uiWidth, uiHeight);
    EXPECT_EQ(0u, uiWidth + uiHeight);
    // Garbage and empty frames, a null destination, decoding before Decode: all harmless.
    const Bytes_t kGarbage(300, 0x5A);
    Bytes_t kOut(16 * 16 * 4, 0xAB);
    kDecoded.m_kDecoder.DecodeFrame(kGarbage.data(), static_cast<unsigned int>(kGarbage.size()), kOut.data());
    kDecoded.m_kDecoder.DecodeFrame(kGarbage.data(), 0, kOut.data());
    kDecoded.m_kDecoder.DecodeFrame(kGarbage.data(), 300, nullptr);
    EXPECT_EQ(Bytes_t(16 * 16 * 4, 0xAB), kOut);
    // This decoder has not been through Decode and so knows no movie size. A valid frame must
    // still leave the buffer untouched.
    CGUIVideoDecoderMJPEG kFresh;
    kFresh.DecodeFrame(kFrames[0].data(), static_cast<unsigned int>(kFrames[0].size()), kOut.data());
    EXPECT_EQ(Bytes_t(16 * 16 * 4, 0xAB), kOut);
}

// A smaller frame keeps its own size in the top-left corner, its rows at the movie's width, with black
// around it: through the library's own layout, the RGB565 narrowing and the row writer.
TEST(VideoDecoderTest, AFrameSmallerThanTheMovieIsWrittenAtItsOwnSizeWithBlackAround)
{
    constexpr unsigned int cuiMovieW = 16;
    constexpr unsigned int cuiMovieH = 12;
    struct Size
    {
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
    };
    struct Format
    {
        unsigned char m_ucBytes;
        CGUICommonEnums::ImageType_t m_eFormat;
    };
    // Smaller in both directions, in height only, and in width only, so the black to the right and
    // the black below are also tested separately.
    for (const Size& rkSize : {Size{10, 6}, Size{16, 7}, Size{5, 12}})
    {
        std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(cuiMovieW, cuiMovieH, 2);
        // Only frame 1 is replaced. Frame 0 keeps the movie's 16 x 12 and so agrees with the
        // header.
        kFrames[1] = aviwriter::EncodeJpeg(rkSize.m_uiWidth, rkSize.m_uiHeight,
                                           aviwriter::Pattern(rkSize.m_uiWidth, rkSize.m_uiHeight, 3));
        Bytes_t kFile = aviwriter::WriteAvi(cuiMovieW, cuiMovieH, kFrames);
        Decoded kDecoded;
        DecodeCopy(kDecoded, kFile);
        ASSERT_TRUE(kDecoded.m_bOk);
        const Bytes_t kRGB = ReferenceRGB(kFrames[1]);
        ASSERT_EQ(static_cast<size_t>(rkSize.m_uiWidth) * rkSize.m_uiHeight * 3, kRGB.size());
        const Bytes_t kBlack(cuiMovieW * 3, 0);
        for (const Format& rkFormat : {Format{4, ceBGRA}, Format{2, CGUICommonEnums::IMAGETYPE_RGB565},
                                       Format{1, CGUICommonEnums::IMAGETYPE_GREY8}})
        {
            SCOPED_TRACE(std::to_string(rkSize.m_uiWidth) + " x " + std::to_string(rkSize.m_uiHeight) +
                         " into " + std::to_string(rkFormat.m_ucBytes) + " bytes a pixel");
            // Size and format are set together before each decode. The same decoder goes through
            // all three formats without another Decode.
            kDecoded.m_kDecoder.SetBPP(rkFormat.m_ucBytes);
            kDecoded.m_kDecoder.SetDestinationFormat(rkFormat.m_eFormat);
            const Ruzo_FrameLayout eLayout = VideoFrameLayout(rkFormat.m_ucBytes == 2, rkFormat.m_eFormat);
            // Row by row: the frame's pixels, then black to the movie's width; black rows below the frame.
            Bytes_t kExpected(static_cast<size_t>(cuiMovieW) * cuiMovieH * rkFormat.m_ucBytes);
            unsigned char* pucOut = kExpected.data();
            for (unsigned int uiRow = 0; uiRow < cuiMovieH; ++uiRow)
            {
                // For the 10 x 6 frame, row 2 takes 10 pixels of its own and 6 black ones, while
                // row 8 lies below the frame and takes 0 and 16.
                const unsigned int uiOwn = uiRow < rkSize.m_uiHeight ? rkSize.m_uiWidth : 0;
                pucOut =
                    Ruzo_WriteFrameRow(eLayout, kRGB.data() + uiRow * rkSize.m_uiWidth * 3, uiOwn, pucOut);
                // Black goes through the row writer as well, because it is not all zeros in every
                // format: BGRA needs an alpha byte of 255. The returned pointer is where the next
                // pixel belongs, so the rows join without gaps.
                pucOut = Ruzo_WriteFrameRow(eLayout, kBlack.data(), cuiMovieW - uiOwn, pucOut);
            }
            EXPECT_EQ(kExpected, Frame(kDecoded, 1, rkFormat.m_ucBytes));
            unsigned int uiWidth = 0;
            unsigned int uiHeight = 0;
            kDecoded.m_kDecoder.GetDecodedSize(uiWidth, uiHeight);
            // The decoder reports the frame's own size, so a caller can tell the picture from the
            // black around it.
            EXPECT_EQ(rkSize.m_uiWidth, uiWidth);
            EXPECT_EQ(rkSize.m_uiHeight, uiHeight);
        }
    }
}

TEST(VideoDecoderTest, PixelConversions)
{
    struct Case
    {
        const char* m_pcName;
        Bytes_t m_kRGB;
        bool m_b16Bit;
        CGUICommonEnums::ImageType_t m_eFormat;
        Bytes_t m_kExpected;
    };
    const Bytes_t kWhite{255, 255, 255};
    const Bytes_t kMixed{10, 20, 30};
    // Grey is cut off, not rounded: pure green gives 0.587 x 255 = 149.685 and is stored as 149.
    // In 565, the pixel 8, 4, 8 becomes 0x0800 + 0x0020 + 0x0001 = 0x0821, low byte first. The
    // 16-bit flag outweighs the format: one that does not fit it gives two zero bytes. Without the
    // flag, an unknown format gives four bytes of 0xFF.
    const std::vector<Case> kCases = {
        {"grey white", kWhite, false, 0x1000002, {255}},
        {"grey red", {255, 0, 0}, false, 0x1000002, {76}},
        {"grey green", {0, 255, 0}, false, 0x1000002, {149}},
        {"grey blue", {0, 0, 255}, false, 0x1000002, {29}},
        {"grey mix", {100, 150, 200}, false, 0x1000002, {140}},
        {"565 white", kWhite, true, 0x2000000, {0xFF, 0xFF}},
        {"565 small", {8, 4, 8}, true, 0x2000000, {0x21, 0x08}},
        {"565 into 0x2000002", {8, 4, 8}, true, 0x2000002, {0x21, 0x08}},
        {"16 bit other format", kWhite, true, 0x2000001, {0, 0}},
        {"16 bit into 32-bit format", kWhite, true, 0x4000003, {0, 0}},
        {"rgb24", kMixed, false, 0x3000000, {10, 20, 30}},
        {"bgr24", kMixed, false, 0x3000001, {30, 20, 10}},
        {"argb32", kMixed, false, 0x4000000, {255, 10, 20, 30}},
        {"rgbx32", kMixed, false, 0x4000004, {255, 10, 20, 30}},
        {"abgr32", kMixed, false, 0x4000001, {255, 30, 20, 10}},
        {"rgba32", kMixed, false, 0x4000002, {10, 20, 30, 255}},
        {"bgra32", kMixed, false, 0x4000003, {30, 20, 10, 255}},
        {"other", kMixed, false, 0x2000000, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Twice the longest pixel, so the length can be judged from the returned end pointer.
        Bytes_t kOut(8, 0xAB);
        unsigned char* pucEnd = Ruzo_WriteFrameRow(VideoFrameLayout(rkCase.m_b16Bit, rkCase.m_eFormat),
                                                   rkCase.m_kRGB.data(), 1, kOut.data());
        ASSERT_EQ(rkCase.m_kExpected.size(), static_cast<size_t>(pucEnd - kOut.data()));
        EXPECT_EQ(rkCase.m_kExpected, Bytes_t(kOut.begin(), kOut.begin() + rkCase.m_kExpected.size()));
    }
}

TEST(VideoDecoderTest, DecodesIntoEveryScreenFormatWithoutLeaking)
{
    const std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(cuiW, cuiH, 4);
    Bytes_t kFile = aviwriter::WriteAvi(cuiW, cuiH, kFrames);
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    const Bytes_t kRGB = ReferenceRGB(kFrames[2]);
    kDecoded.m_kDecoder.SetBPP(2);
    kDecoded.m_kDecoder.SetDestinationFormat(0x2000000);
    // The first 2 is the frame and the second the bytes per pixel, matching SetBPP above.
    const Bytes_t k565 = Frame(kDecoded, 2, 2);
    kDecoded.m_kDecoder.SetBPP(1);
    kDecoded.m_kDecoder.SetDestinationFormat(0x1000002);
    const Bytes_t kGrey = Frame(kDecoded, 2, 1);
    for (size_t ui = 0; ui < static_cast<size_t>(cuiW) * cuiH; ++ui)
    {
        const unsigned char* puc = &kRGB[ui * 3];
        // The low byte comes first in memory. A pixel of 100, 150, 200 makes 0x6000 + 0x04A0 +
        // 0x0019 = 0x64B9 and is stored as B9 64.
        const unsigned int uiWord = k565[ui * 2] | (k565[ui * 2 + 1] << 8);
        ASSERT_EQ(static_cast<unsigned int>(((puc[0] & 0xF8) << 8) | ((puc[1] & 0xFC) << 3) | (puc[2] >> 3)),
                  uiWord)
            << ui;
        ASSERT_EQ(static_cast<unsigned char>(0.299f * puc[0] + 0.587f * puc[1] + 0.114f * puc[2]), kGrey[ui])
            << ui;
    }
    // Every 32-bit layout holds the same values in its own byte order.
    struct Layout
    {
        CGUICommonEnums::ImageType_t m_eFormat;
        // For each output byte, its place in the sequence red, green, blue, 255. The order 2, 1,
        // 0, 3 therefore means blue, green, red, alpha.
        int m_aiOrder[4];
    };
    // Goes back from one byte a pixel to four before the loop, whose frames use the default buffer
    // size.
    kDecoded.m_kDecoder.SetBPP(4);
    for (const Layout& rkLayout :
         {Layout{0x4000000, {3, 0, 1, 2}}, Layout{0x4000001, {3, 2, 1, 0}}, Layout{0x4000002, {0, 1, 2, 3}},
          Layout{0x4000003, {2, 1, 0, 3}}, Layout{0x4000004, {3, 0, 1, 2}}})
    {
        kDecoded.m_kDecoder.SetDestinationFormat(rkLayout.m_eFormat);
        const Bytes_t kOut = Frame(kDecoded, 2);
        for (size_t ui = 0; ui < static_cast<size_t>(cuiW) * cuiH; ++ui)
        {
            const unsigned char aucWant[4] = {kRGB[ui * 3], kRGB[ui * 3 + 1], kRGB[ui * 3 + 2], 255};
            for (int i = 0; i < 4; ++i)
            {
                ASSERT_EQ(aucWant[rkLayout.m_aiOrder[i]], kOut[ui * 4 + i])
                    << std::hex << rkLayout.m_eFormat << " " << ui;
            }
        }
    }
    kDecoded.m_kDecoder.SetDestinationFormat(ceBGRA);
    // One frame is decoded before counting, so that anything set up on first use in this format is
    // already in the starting number.
    Frame(kDecoded, 0);
    const unsigned long long ullBlocks = Zt_GetNumAllocs();
    for (unsigned int ui = 0; ui < 100; ++ui)
    {
        Frame(kDecoded, ui % 4);
    }
    // A single block kept for each frame would raise the count by 100.
    EXPECT_EQ(ullBlocks, Zt_GetNumAllocs());
}

TEST(VideoDataTest, TableOwnershipAndAssignment)
{
    CGUIVideoData kData;
    EXPECT_TRUE(kData.GetDeleteDataOnDestruction());
    EXPECT_EQ(nullptr, kData.GetData());
    // Values other than zero show that the call overwrites both even when the descriptor has no
    // frames.
    unsigned int uiOffset = 7;
    unsigned int uiSize = 7;
    kData.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(0u, uiOffset);
    EXPECT_EQ(0u, uiSize);
    kData.SetNumberOfFrames(3);
    kData.SetFrameOffset(1, 100, 50);
    // Index 3 is one past the last of three frames. Entry 1 is read back further down as 100 and
    // 50, so this call has not disturbed it.
    kData.SetFrameOffset(3, 1, 1);
    kData.SetWidth(4);
    kData.SetHeight(2);
    kData.SetBytesPerPixel(4);
    // 4 x 2 pixels at 4 bytes each.
    EXPECT_EQ(32u, kData.GetFrameSize());
    // The descriptor deletes its data by default, so it takes over this array and the test does
    // not free it.
    kData.SetData(new unsigned char[16]);
    CGUIVideoData kCopy;
    // Assignment hands the data over instead of sharing it: the source ends with a null pointer,
    // so the two destructors cannot free the same array. The frame table goes along to the target.
    kCopy = kData;
    EXPECT_EQ(3u, kCopy.GetNumberOfFrames());
    EXPECT_EQ(nullptr, kData.GetData());
    ASSERT_NE(nullptr, kCopy.GetData());
    kCopy.SetCurrentFrame(1);
    kCopy.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(100u, uiOffset);
    EXPECT_EQ(50u, uiSize);
    kCopy.DeleteData();
    EXPECT_EQ(nullptr, kCopy.GetData());
}

// A movie written by another program: every frame decodes as libjpeg decodes its chunk.
TEST(VideoDecoderTest, DecodesAMotionJpegAviThatFfmpegWrites)
{
    const char* pcFfmpeg = "/usr/bin/ffmpeg";
    // The test depends on a program outside the build, so a machine without it skips the test and
    // does not fail.
    if (access(pcFfmpeg, X_OK) != 0)
    {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    TempTree kTree;
    const std::string kPath = kTree.Path("ffmpeg.avi");
    // Six frames of a generated test picture at 10 frames a second, which is where the expected
    // 100000 microseconds a frame come from.
    const std::string kCommand =
        std::string(pcFfmpeg) +
        " -nostdin -loglevel error -f lavfi -i testsrc=size=64x48:rate=10 -frames:v 6"
        " -c:v mjpeg -q:v 3 -y " +
        kPath;
    ASSERT_EQ(0, std::system(kCommand.c_str()));
    std::ifstream kStream(kPath, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    Bytes_t kFile((std::istreambuf_iterator<char>(kStream)), std::istreambuf_iterator<char>());
    Decoded kDecoded;
    DecodeCopy(kDecoded, kFile);
    ASSERT_TRUE(kDecoded.m_bOk);
    EXPECT_EQ(64u, kDecoded.m_kData.GetWidth());
    EXPECT_EQ(48u, kDecoded.m_kData.GetHeight());
    EXPECT_EQ(100000u, kDecoded.m_kData.GetMicroSecondsPerFrame());
    ASSERT_EQ(6u, kDecoded.m_kData.GetNumberOfFrames());
    for (unsigned int uiFrame = 0; uiFrame < 6; ++uiFrame)
    {
        SCOPED_TRACE(uiFrame);
        const std::pair<unsigned int, unsigned int> kEntry = Entry(kDecoded.m_kData, uiFrame);
        ASSERT_NE(0u, kEntry.second);
        // The reference is decoded from the very bytes the table points at, so the test needs no
        // knowledge of what was drawn and a wrong offset or size shows up here.
        const Bytes_t kChunk(kFile.begin() + kEntry.first, kFile.begin() + kEntry.first + kEntry.second);
        const Bytes_t kRGB = ReferenceRGB(kChunk);
        ASSERT_EQ(64u * 48u * 3u, kRGB.size());
        EXPECT_EQ(ToBGRA(kRGB), Frame(kDecoded, uiFrame));
    }
}

// Widths that are no multiple of the vector width pack their last pixels one by one (into a
// buffer of exactly the frame's size, so that a write past it shows under the sanitizer).
// Widths that leave a partial vector, and heights on both sides of the rows asked for at once.
TEST(VideoDecoderTest, RowsOfAnyWidthAndHeight)
{
    // At 13 x 17 the BGRA buffer is exactly 884 bytes and the 565 buffer 442, with no spare room
    // after a row or at the end.
    for (unsigned int uiWidth : {1u, 5u, 13u})
    {
        for (unsigned int uiHeight : {7u, 16u, 17u, 33u})
        {
            SCOPED_TRACE(std::to_string(uiWidth) + " x " + std::to_string(uiHeight));
            const std::vector<Bytes_t> kFrames = aviwriter::PatternFrames(uiWidth, uiHeight, 1);
            Bytes_t kFile = aviwriter::WriteAvi(uiWidth, uiHeight, kFrames);
            Decoded kDecoded;
            DecodeCopy(kDecoded, kFile);
            ASSERT_TRUE(kDecoded.m_bOk);
            const Bytes_t kRGB = ReferenceRGB(kFrames[0]);
            EXPECT_EQ(ToBGRA(kRGB), Frame(kDecoded, 0));

            kDecoded.m_kDecoder.SetBPP(2);
            kDecoded.m_kDecoder.SetDestinationFormat(0x2000000);
            // Rows follow each other without padding even when their byte length is no multiple of
            // four, which is why the loop below can run over all pixels with one index.
            const Bytes_t kOut = Frame(kDecoded, 0, 2);
            for (size_t ui = 0; ui < static_cast<size_t>(uiWidth) * uiHeight; ++ui)
            {
                const unsigned char* puc = &kRGB[ui * 3];
                ASSERT_EQ(static_cast<unsigned int>(((puc[0] & 0xF8) << 8) | ((puc[1] & 0xFC) << 3) |
                                                    (puc[2] >> 3)),
                          static_cast<unsigned int>(kOut[ui * 2] | (kOut[ui * 2 + 1] << 8)))
                    << ui;
            }
        }
    }
}

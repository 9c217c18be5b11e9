/*
 * Covers two parts of image decoding: the descriptor that carries size, pixel format and memory of
 * an image, and the helper that converts one colour into a run of pixels. The descriptor tests
 * concentrate on size overflow and on which object frees shared memory. The conversion tests write
 * into a buffer filled with a sentinel byte, so both the bytes and the extent of a write can be
 * checked. Format codes are spelled as numbers throughout, with the bytes per pixel in their top
 * byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/StreamTestSupport.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIImageDecoder.h"

namespace
{
typedef std::vector<unsigned char> Bytes_t;

// The order matters: it is compared index by index with the decoder's own table. Shifting a code
// right by 24 bits gives its bytes per pixel, so 0x3000001 has 3 and the code 0 has none.
const unsigned int auiAllCodes[] = {0,         0x1000000, 0x1000001, 0x1000002, 0x1000003,
                                    0x2000000, 0x2000001, 0x2000002, 0x2000003, 0x2000004,
                                    0x2000005, 0x2000006, 0x3000000, 0x3000001, 0x4000000,
                                    0x4000001, 0x4000002, 0x4000003, 0x4000004};

// Only the conversion helper is under test here.
class PlainDecoder : public CGUIImageDecoder
{
public:
    bool DecodeFile(CGUIImageData&, Zt_File*) override { return false; }
    // Returns true when the entry is marked as not supported and hands its code back through the
    // reference. The index is not checked, so it must stay below cuiNOFImageTypes.
    bool IsKnown(unsigned int uiIndex, unsigned int& ruiCode) const
    {
        ruiCode = m_aSupportedImageTypes[uiIndex].m_eImageType;
        return !m_aSupportedImageTypes[uiIndex].m_bSupported;
    }
};

// States independently of the decoder for which destinations a conversion writes bytes. The six
// codes that fall to the default are 0, 0x1000001, 0x1000003 and 0x2000004 to 0x2000006.
bool IsWritableDestination(unsigned int uiCode)
{
    switch (uiCode)
    {
    case 0x1000000:
    case 0x1000002:
    case 0x2000000:
    case 0x2000001:
    case 0x2000002:
    case 0x2000003:
    case 0x3000000:
    case 0x3000001:
    case 0x4000000:
    case 0x4000001:
    case 0x4000002:
    case 0x4000003:
    case 0x4000004:
        return true;
    default:
        return false;
    }
}

// Converts into a buffer of sentinels at position 1; returns the bytes written and the position.
Bytes_t Convert(unsigned int uiColor, unsigned int uiSource, unsigned int uiDestination, unsigned int uiCount,
                unsigned int& ruiPosition, unsigned char ucPixelSize = 3)
{
    PlainDecoder kDecoder;
    // 64 bytes leave ample room: the longest conversion asked for here is three pixels of four
    // bytes.
    Bytes_t kBuffer(64, 0xEE);
    // Starting at 1 keeps byte 0 as a guard that reveals a write in front of the position.
    ruiPosition = 1;
    kDecoder.WriteConvertedColor(uiColor, uiSource, uiDestination, kBuffer.data(), ruiPosition, ucPixelSize,
                                 uiCount);
    // Finds the end of the written bytes by dropping sentinels from the back. Converted data that
    // itself ended in EE would be cut short, so test colours must avoid that. If nothing was
    // written the result is empty.
    size_t uiEnd = kBuffer.size();
    while (uiEnd > 1 && kBuffer[uiEnd - 1] == 0xEE)
    {
        --uiEnd;
    }
    EXPECT_EQ(0xEE, kBuffer[0]);
    return Bytes_t(kBuffer.begin() + 1, kBuffer.begin() + static_cast<long>(uiEnd));
}
} // namespace

TEST(ImageDataTest, DefaultsAndFormatQueries)
{
    CGUIImageData kImage;
    EXPECT_EQ(0u, kImage.GetWidth());
    EXPECT_EQ(0u, kImage.GetHeight());
    EXPECT_EQ(0x4000002u, kImage.GetImageType());
    EXPECT_EQ(4, kImage.GetBytePerPixel());
    EXPECT_EQ(0u, kImage.GetImageSize());
    // Alpha in the format and alpha in the source are separate: the default format has an alpha
    // channel, while the source flag starts as false.
    EXPECT_TRUE(kImage.HasAlpha());
    EXPECT_FALSE(kImage.HasSourceAlpha());
    EXPECT_EQ(0xFF, kImage.GetFiller());
    EXPECT_EQ(nullptr, kImage.GetData());
    EXPECT_EQ(0u, kImage.GetDataType());
    EXPECT_EQ(0u, kImage.GetMemoryType());
    EXPECT_EQ(nullptr, kImage.GetDataSVG());
    EXPECT_EQ(0u, kImage.GetShapeCount());

    // Alpha by code: the coverage format 0x1000000 and 0x4000004 report none.
    const unsigned int auiWithAlpha[] = {0x2000002, 0x2000003, 0x2000004, 0x4000000,
                                         0x4000001, 0x4000002, 0x4000003};
    for (unsigned int uiCode : auiAllCodes)
    {
        kImage.SetImageType(uiCode);
        const bool bAlpha =
            std::find(std::begin(auiWithAlpha), std::end(auiWithAlpha), uiCode) != std::end(auiWithAlpha);
        EXPECT_EQ(bAlpha, kImage.HasAlpha()) << std::hex << uiCode;
        // The top byte gives the bytes per pixel even for the codes that no conversion can write.
        EXPECT_EQ(static_cast<int>(uiCode >> 24), kImage.GetBytePerPixel()) << std::hex << uiCode;
    }
    kImage.SetImageType(0xFE000000);
    // The top byte is read as a signed value, so FE becomes -2 and not 254. The size calculation
    // has to cope with such negative results.
    EXPECT_EQ(-2, kImage.GetBytePerPixel());
}

// The size is width x height x bytes per pixel, or 0 when that does not fit into 32 bits or the
// format has no positive pixel size. A wrapped product would look like a small valid size.
TEST(ImageDataTest, ImageSizeRefusesWhatDoesNotFit32Bits)
{
    struct Case_t
    {
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        unsigned int m_uiType;
        unsigned int m_uiSize;
    };
    // 65535 x 65535 = 4294836225 just fits, while 65536 x 65536 is exactly 2^32 and gives 0. The
    // next two rows reach 2^32 only through the factor 4 or 2, so checking width x height alone
    // would miss them. With both sides FFFFFFFF and 4 bytes, even a 64 bit product would wrap. The
    // last two rows have 0 and -1 bytes per pixel.
    const Case_t akCases[] = {
        {3, 5, 0x3000000, 45},
        {640, 480, 0x4000003, 1228800},
        {65535, 65535, 0x1000000, 4294836225u},
        {65536, 65536, 0x1000000, 0},
        {0x8000, 0x8000, 0x4000000, 0},
        {0x10000, 0x8000, 0x2000000, 0},
        {0xFFFFFFFF, 0xFFFFFFFF, 0x4000000, 0},
        {0xFFFFFFFF, 1, 0x1000002, 0xFFFFFFFF},
        {10, 10, 0, 0},
        {10, 10, 0xFF000000, 0},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIImageData kImage;
        kImage.SetWidth(rkCase.m_uiWidth);
        kImage.SetHeight(rkCase.m_uiHeight);
        kImage.SetImageType(rkCase.m_uiType);
        EXPECT_EQ(rkCase.m_uiSize, kImage.GetImageSize()) << rkCase.m_uiWidth << "x" << rkCase.m_uiHeight;
    }
}

// Memory type 1 makes the descriptor leave its bytes alone on destruction; with the default type
// it frees pixels, shapes and the buffers inside the shapes.
TEST(ImageDataTest, OwnershipFollowsTheMemoryType)
{
    unsigned char* pucBorrowed = new unsigned char[4]{1, 2, 3, 4};
    {
        CGUIImageData kGlyph;
        kGlyph.SetMemoryType(1);
        kGlyph.SetData(pucBorrowed);
        CGUIImageData kOwner;
        kOwner.SetData(new unsigned char[16]);
        // The shapes hold memory in three different places, a buffer, a path item and a style
        // item, so a missed one would show up as a leak.
        CSVGShape* pkShapes = new CSVGShape[2];
        pkShapes[0].m_pucBuffer = new unsigned char[8];
        pkShapes[1].m_kPathItems.Add(CSVGShape::Item_t{new unsigned char[5], 5});
        pkShapes[1].m_kStyleItems.Add(CSVGShape::Item_t{new unsigned char[6], 6});
        kOwner.SetDataSVG(pkShapes);
        kOwner.SetShapeCount(2);
        // Leaving the scope frees the owner's bytes and shapes (a leak would fail the run)
        // and leaves the borrowed bytes alone.
    }
    EXPECT_EQ(3, pucBorrowed[2]);

    CGUIImageData kImage;
    kImage.SetMemoryType(1);
    kImage.SetData(pucBorrowed);
    kImage.SetDataSVG(new CSVGShape[1]);
    // An explicit call, unlike the destructor, is made here on a descriptor of memory type 1. The
    // test has no delete of its own for the bytes, and both pointers must be null afterwards.
    kImage.DeleteData();
    EXPECT_EQ(nullptr, kImage.GetData());
    EXPECT_EQ(nullptr, kImage.GetDataSVG());
}

TEST(ImageDataTest, AssignmentCopiesEveryFieldPointersIncluded)
{
    // Pixels and shape live on the stack, so neither descriptor may free them; memory type 2 is
    // set on the source and has to arrive in the copy.
    unsigned char aucPixels[6] = {};
    CSVGShape kShape;
    CGUIImageData kSource;
    kSource.SetWidth(3);
    kSource.SetHeight(2);
    kSource.SetImageType(0x1000002);
    kSource.SetSourceAlpha(true);
    kSource.SetFiller(7);
    kSource.SetData(aucPixels);
    kSource.SetDataType(5);
    kSource.SetMemoryType(2);
    kSource.SetDataSVG(&kShape);
    kSource.SetShapeCount(1);

    CGUIImageData kCopy;
    kCopy = kSource;
    EXPECT_EQ(3u, kCopy.GetWidth());
    EXPECT_EQ(2u, kCopy.GetHeight());
    EXPECT_EQ(0x1000002u, kCopy.GetImageType());
    EXPECT_TRUE(kCopy.HasSourceAlpha());
    EXPECT_EQ(7, kCopy.GetFiller());
    EXPECT_EQ(aucPixels, kCopy.GetData());
    EXPECT_EQ(5u, kCopy.GetDataType());
    EXPECT_EQ(2u, kCopy.GetMemoryType());
    EXPECT_EQ(&kShape, kCopy.GetDataSVG());
    EXPECT_EQ(1u, kCopy.GetShapeCount());
    // Derived from the copied fields: 3 x 2 pixels of one byte.
    EXPECT_EQ(6u, kCopy.GetImageSize());
}

// After an assignment exactly one descriptor may free the memory. The source keeps that duty and
// the copy is turned into a borrower; otherwise both destructors would free the same block.
TEST(ImageDataTest, CopyOfAnOwningDescriptorBorrowsAndTheTargetFreesItsOwnMemory)
{
    CGUIImageData kSource;
    kSource.SetWidth(2);
    kSource.SetHeight(1);
    // 2 x 1 pixels in the default format of 4 bytes need 8 bytes, so index 7, used further down,
    // is the last one.
    kSource.SetData(new unsigned char[8]());
    kSource.SetDataSVG(new CSVGShape[2]);
    kSource.SetShapeCount(2);
    {
        CGUIImageData kCopy;
        // Owned memory of the target is not leaked by the assignment.
        kCopy.SetData(new unsigned char[4]());
        kCopy.SetDataSVG(new CSVGShape[1]);
        kCopy = kSource;
        EXPECT_EQ(kSource.GetData(), kCopy.GetData());
        EXPECT_EQ(kSource.GetDataSVG(), kCopy.GetDataSVG());
        // The source must stay the owner, or its pixels and shapes would never be freed.
        EXPECT_EQ(CGUIImageData::cuiMemoryOwned, kSource.GetMemoryType());
        EXPECT_EQ(CGUIImageData::cuiMemoryBorrowed, kCopy.GetMemoryType());
        // Self-assignment changes nothing.
        const CGUIImageData& rkSame = kSource;
        kSource = rkSame;
        // Without a check for self-assignment the source would free its own memory or turn into a
        // borrower of it.
        EXPECT_EQ(CGUIImageData::cuiMemoryOwned, kSource.GetMemoryType());
    }
    // The copy is gone; the memory it borrowed is still the original's to read.
    kSource.GetData()[7] = 1;
    EXPECT_EQ(1, kSource.GetData()[7]);

    // An owning target that already shares the source's bytes hands them back, not frees them.
    CGUIImageData kSharer;
    kSharer = kSource;
    // The roles are swapped by hand: the target now claims the bytes and the source borrows them.
    // Freeing the target's memory before copying would leave both with a dangling pointer.
    kSharer.SetMemoryType(CGUIImageData::cuiMemoryOwned);
    kSource.SetMemoryType(CGUIImageData::cuiMemoryBorrowed);
    kSharer = kSource;
    EXPECT_EQ(CGUIImageData::cuiMemoryBorrowed, kSharer.GetMemoryType());
    // Ownership goes back to the source, so that the bytes and shapes are freed once when the test
    // ends.
    kSource.SetMemoryType(CGUIImageData::cuiMemoryOwned);
    EXPECT_EQ(1, kSource.GetData()[7]);
}

TEST(ImageDecoderTest, KnowsTheNineteenCodesAndSupportsNoneByItself)
{
    PlainDecoder kDecoder;
    for (unsigned int i = 0; i < CGUIImageDecoder::cuiNOFImageTypes; ++i)
    {
        // 1 is not among the known codes, so an entry that failed to set the reference would be
        // noticed.
        unsigned int uiCode = 1;
        EXPECT_TRUE(kDecoder.IsKnown(i, uiCode));
        EXPECT_EQ(auiAllCodes[i], uiCode);
    }
    EXPECT_EQ(0u, kDecoder.GetSupportedFileExtensions().GetQuantity());
}

TEST(ImageDecoderTest, ConvertedColoursByDestination)
{
    // Source 0x4000000 with alpha FF, red 10, green 20, blue 30; two pixels each.
    struct Case_t
    {
        unsigned int m_uiDestination;
        Bytes_t m_kPixel;
    };
    // The 2-byte formats are stored low byte first. For 0x2000000, red 10 >> 3 = 2, green 20 >> 2
    // = 8 and blue 30 >> 3 = 6 pack to 1106, stored as 06 11. For 0x2000001 green keeps five bits,
    // 20 >> 3 = 4, which gives 0886; 0x2000002 also sets the top bit for alpha and gives 8886.
    // 0x2000003 keeps four bits per channel: F123. 0x1000000 stores the alpha alone.
    const Case_t akCases[] = {
        {0x1000000, {0xFF}},
        {0x2000000, {0x06, 0x11}},
        {0x2000001, {0x86, 0x08}},
        {0x2000002, {0x86, 0x88}},
        {0x2000003, {0x23, 0xF1}},
        {0x3000000, {0x10, 0x20, 0x30}},
        {0x3000001, {0x30, 0x20, 0x10}},
        {0x4000001, {0xFF, 0x30, 0x20, 0x10}},
        {0x4000002, {0x10, 0x20, 0x30, 0xFF}},
        {0x4000003, {0x30, 0x20, 0x10, 0xFF}},
        {0x4000004, {0x10, 0x20, 0x30, 0xFF}},
    };
    for (const Case_t& rkCase : akCases)
    {
        unsigned int uiPosition = 0;
        // Two pixels are requested, so the expected bytes are the same pixel twice.
        Bytes_t kTwice = rkCase.m_kPixel;
        kTwice.insert(kTwice.end(), rkCase.m_kPixel.begin(), rkCase.m_kPixel.end());
        EXPECT_EQ(kTwice, Convert(0xFF102030, 0x4000000, rkCase.m_uiDestination, 2, uiPosition))
            << std::hex << rkCase.m_uiDestination;
        EXPECT_EQ(1 + kTwice.size(), uiPosition) << std::hex << rkCase.m_uiDestination;
    }

    // Grey is one byte whatever the count: 0.3 x 16 + 0.59 x 32 + 0.11 x 48 = 28.96.
    unsigned int uiPosition = 0;
    // The fraction is cut off, not rounded: 28.96 becomes 28, which is 1C.
    EXPECT_EQ(Bytes_t({0x1C}), Convert(0xFF102030, 0x4000000, 0x1000002, 3, uiPosition));
    EXPECT_EQ(2u, uiPosition);
}

// A buffer that ends inside the run is written up to its end and no further; the position
// still moves on by every byte of the run.
TEST(ImageDecoderTest, SizedConversionStopsAtTheBufferEnd)
{
    PlainDecoder kDecoder;
    for (unsigned int uiDestination : {0x3000000u, 0x2000000u})
    {
        SCOPED_TRACE(uiDestination);
        // The buffer really has 8 bytes but is announced as 5, so a write past the announced end
        // lands in bytes 5 to 7 and can be seen.
        Bytes_t kBuffer(8, 0xEE);
        unsigned int uiPosition = 1;
        kDecoder.WriteConvertedColor(0xFF102030u, 0x4000000u, uiDestination, kBuffer.data(), 5, uiPosition, 3,
                                     3);
        const unsigned int uiBytes = uiDestination == 0x3000000u ? 9 : 6;
        // The position ends at 10 or 7, beyond the announced size of 5. A caller must therefore
        // not take it as proof that the bytes were written.
        EXPECT_EQ(1 + uiBytes, uiPosition);
        for (unsigned int i = 0; i < kBuffer.size(); ++i)
        {
            // Bytes 1 to 4 are written. With 3-byte pixels that is one whole pixel and the first
            // byte of the next, so the limit applies per byte and not per pixel.
            const bool bWritten = i >= 1 && i < 5 && i < 1 + uiBytes;
            EXPECT_EQ(bWritten, kBuffer[i] != 0xEE) << i;
        }
    }
}

TEST(ImageDecoderTest, ConvertedColoursBySource)
{
    struct Case_t
    {
        unsigned int m_uiSource;
        unsigned int m_uiColor;
        unsigned int m_uiDestination;
        Bytes_t m_kPixel;
    };
    // Grey 80 fills all three colours with full alpha. For RGB565, the bytes 6E AE form the word
    // AE6E; red 15 << 3 is A8 plus the low bits 7, giving AF, green 33 << 2 is CC and blue 0E << 3
    // is 70. Turned into grey that is 52.5 + 120.36 + 12.32 = 185.18, stored as 185. Converting FF
    // AF CC 70 back to RGB565 returns the same two bytes, because the added low bits of red are
    // shifted out again.
    const Case_t akCases[] = {
        {0x4000000, 0x80102030, 0x4000002, {0x10, 0x20, 0x30, 0x80}},
        {0x1000002, 0x00000080, 0x4000002, {0x80, 0x80, 0x80, 0xFF}},
        {0x1000002, 0x00000080, 0x2000000, {0x10, 0x84}},
        {0x1000002, 0x00000080, 0x2000003, {0x88, 0xF8}},
        // RGB565 red 15, green 33, blue 0E stored as the bytes 6E AE.
        {0x2000000, 0x00006EAE, 0x4000000, {0xFF, 0xAF, 0xCC, 0x70}},
        {0x2000000, 0x00006EAE, 0x2000001, {0x2E, 0x57}},
        {0x2000000, 0x00006EAE, 0x1000002, {185}},
        // Red always carries its low bits: full red is FF, no red is 07.
        {0x2000000, 0x000000F8, 0x3000000, {0xFF, 0x00, 0x00}},
        {0x2000000, 0x0000FF00, 0x3000000, {0x07, 0x1C, 0xF8}},
        {0x4000000, 0xFFAFCC70, 0x2000000, {0x6E, 0xAE}},
        // Other sources are black and transparent.
        {0x3000000, 0x00123456, 0x4000002, {0x00, 0x00, 0x00, 0x00}},
        {0x4000003, 0xFFFFFFFF, 0x3000001, {0x00, 0x00, 0x00}},
        {0, 0xFFFFFFFF, 0x1000002, {0x00}},
    };
    for (const Case_t& rkCase : akCases)
    {
        unsigned int uiPosition = 0;
        EXPECT_EQ(rkCase.m_kPixel,
                  Convert(rkCase.m_uiColor, rkCase.m_uiSource, rkCase.m_uiDestination, 1, uiPosition))
            << std::hex << rkCase.m_uiSource << " to " << rkCase.m_uiDestination;
        EXPECT_EQ(1 + rkCase.m_kPixel.size(), uiPosition);
    }
}

// Runs the 19 codes against each other and checks how far the position moves, what is logged and
// that no more bytes are written than the position moved.
TEST(ImageDecoderTest, EveryPairOfCodesMovesThePositionAsItWrites)
{
    streamtest::CLogCapture kLog;
    const unsigned int uiCount = 3;
    // No format has 5 bytes per pixel, so an advance based on this argument cannot be confused
    // with one based on the format code.
    const unsigned char ucPixelSize = 5;
    for (unsigned int uiSource : auiAllCodes)
    {
        for (unsigned int uiDestination : auiAllCodes)
        {
            kLog.m_kLines.clear();
            unsigned int uiPosition = 0;
            const Bytes_t kWritten =
                Convert(0xFF8040C0, uiSource, uiDestination, uiCount, uiPosition, ucPixelSize);
            unsigned int uiAdvance = 0;
            std::vector<std::string> kExpectedLog;
            // Must be tested first. Equal codes write nothing, log nothing and move on by one
            // pixel of 5 bytes whatever the count, even for codes such as 0 that are not writable.
            if (uiSource == uiDestination)
            {
                uiAdvance = ucPixelSize;
            }
            else if (uiDestination == 0x1000002)
            {
                // Grey is written once and not once per pixel, so the count of 3 has no effect.
                uiAdvance = 1;
            }
            else if (IsWritableDestination(uiDestination))
            {
                // The format's own pixel size counts here, not the argument: 0x3000000 moves on by
                // 3 x 3 = 9 and 0x2000000 by 6.
                uiAdvance = (uiDestination >> 24) * uiCount;
            }
            else
            {
                // An unsupported destination is skipped in full, 5 x 3 = 15 bytes, and logged, so
                // the position still moves although no pixel was written.
                uiAdvance = ucPixelSize * uiCount;
                kExpectedLog.push_back(
                    "ERROR: CGUIImageLoader::WriteConvertedColor: not supported source format.\n");
            }
            // For pairs that write nothing the bound below is 0, which requires the buffer to be
            // untouched.
            const bool bWrites = uiSource != uiDestination && IsWritableDestination(uiDestination);
            EXPECT_EQ(1 + uiAdvance, uiPosition) << std::hex << uiSource << " to " << uiDestination;
            EXPECT_EQ(kExpectedLog, kLog.m_kLines) << std::hex << uiSource << " to " << uiDestination;
            // Zero bytes may end the written run, so only the bound is exact for writers.
            EXPECT_LE(kWritten.size(), bWrites ? uiAdvance : 0u)
                << std::hex << uiSource << " to " << uiDestination;
        }
    }
}

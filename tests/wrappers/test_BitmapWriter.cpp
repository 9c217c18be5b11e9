/*
 * Pictures are written or converted by CGUIBitmapWriter and compared byte for byte with expected
 * vectors. File tests put Header and literal pixel rows together and compare them with what
 * ReadFile finds on disk, while buffer tests go through Convert, which also frees the returned
 * array. The number in a file name comes from a counter that the writer class keeps across tests,
 * so each file test reads GetCounter before it writes and builds the expected name from that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempTree.h"
#include "wrappers/CGUIBitmapWriter.h"

namespace
{
typedef std::vector<unsigned char> Bytes;

// A file that cannot be opened gives an empty vector, so a picture that was not written shows up
// as a failed comparison. Binary mode keeps the bytes free of line-end translation.
Bytes ReadFile(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
}

// The 54 header bytes of a 32-bit picture of the size.
Bytes Header(unsigned int uiWidth, unsigned int uiHeight)
{
    // Both sizes are 32-bit products, which is enough for the tiny pictures here: Header(2, 2)
    // gives 16 image bytes and a file size of 70.
    const unsigned int uiImage = uiWidth * uiHeight * 4;
    const unsigned int uiFile = 54 + uiImage;
    // Puts the lowest byte first, so 70 becomes {70, 0, 0, 0}.
    auto Le32 = [](unsigned int v) -> Bytes
    {
        return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    };
    // The parts must be added in this order: 2 signature bytes, 24 bytes of sizes and dimensions,
    // 4 bytes of planes and bit depth, then 24 more, which makes 54.
    Bytes kHeader = {'B', 'M'};
    for (const Bytes& rkPart : {Le32(uiFile), Le32(0), Le32(54), Le32(40), Le32(uiWidth), Le32(uiHeight)})
    {
        kHeader.insert(kHeader.end(), rkPart.begin(), rkPart.end());
    }
    const Bytes kPlanesBits = {1, 0, 32, 0};
    kHeader.insert(kHeader.end(), kPlanesBits.begin(), kPlanesBits.end());
    for (const Bytes& rkPart : {Le32(0), Le32(uiImage), Le32(0), Le32(0), Le32(0), Le32(0)})
    {
        kHeader.insert(kHeader.end(), rkPart.begin(), rkPart.end());
    }
    return kHeader;
}

// Returns only the converted pixels, without a header, or an empty vector if nothing was made. The
// source is passed by value, so the writer gets a copy and the bytes of the caller stay as they
// are.
Bytes Convert(Bytes kSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBytesPerPixel,
              CGUICommonEnums::ImageType_t eType, bool bBottomUp)
{
    // A start value that no case expects shows that CreateBMPData sets the size itself. With a
    // null result kOut is empty, so the check below then demands 0.
    unsigned int uiSize = 12345;
    unsigned char* pucData = CGUIBitmapWriter::CreateBMPData(kSource.data(), uiWidth, uiHeight,
                                                             uiBytesPerPixel, eType, bBottomUp, uiSize);
    Bytes kOut;
    if (pucData != nullptr)
    {
        kOut.assign(pucData, pucData + uiSize);
        // The array belongs to the caller and has to be released with delete[], after its bytes
        // have been copied.
        delete[] pucData;
    }
    EXPECT_EQ(kOut.size(), uiSize);
    return kOut;
}
} // namespace

TEST(BitmapWriterTest, TwoByTwoBufferIsWrittenByteForByte)
{
    TempTree kTree;
    // Read before writing, as the file is named after the counter's value at that moment.
    const unsigned int uiFirst = CGUIBitmapWriter::GetCounter();
    // Rows top first: (1 2 3 4)(5 6 7 8) / (9 10 11 12)(13 14 15 16).
    Bytes kPixels;
    for (unsigned char c = 1; c <= 16; ++c)
    {
        kPixels.push_back(c);
    }
    // Type 0x4000003 keeps the four bytes of a pixel in their order, so only the order of the rows
    // changes: the file holds 9 to 16 first and then 1 to 8.
    CGUIBitmapWriter::WriteBufferToBMP(kTree.ZtPath("shot"), kPixels.data(), 2, 2, 4, 0x4000003);
    const Bytes kFile = ReadFile(kTree.Path("shot_" + std::to_string(uiFirst) + ".bmp"));
    Bytes kExpected = Header(2, 2);
    // Checks the helper itself, so that a wrong header length is not blamed on the writer.
    ASSERT_EQ(54u, kExpected.size());
    const Bytes kRows = {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};
    kExpected.insert(kExpected.end(), kRows.begin(), kRows.end());
    EXPECT_EQ(70u, kFile.size());
    EXPECT_EQ(kExpected, kFile);
}

TEST(BitmapWriterTest, NextFreeNameSkipsExistingFilesAndKeepsTheNumber)
{
    TempTree kTree;
    const unsigned int uiFirst = CGUIBitmapWriter::GetCounter();
    auto Name = [&](unsigned int uiNumber) { return "screenshot_" + std::to_string(uiNumber) + ".bmp"; };
    kTree.File(Name(uiFirst));
    kTree.File(Name(uiFirst + 1));
    const Zt_String kPrefix = kTree.ZtPath("screenshot");
    // Two numbers are taken, so the search stops at uiFirst + 2. The counter stays on the number
    // found and is not moved past it.
    EXPECT_EQ(kTree.ZtPath(Name(uiFirst + 2)), CGUIBitmapWriter::GetFreeFilename(kPrefix));
    EXPECT_EQ(uiFirst + 2, CGUIBitmapWriter::GetCounter());
    unsigned char aucPixel[4] = {1, 2, 3, 4};
    CGUIBitmapWriter::WriteBufferToBMP(kPrefix, aucPixel, 1, 1, 4, 0x4000003);
    // The first write uses uiFirst + 2, which was still free. This one finds that file present and
    // moves on to uiFirst + 3, where the counter then rests.
    CGUIBitmapWriter::WriteBufferToBMP(kPrefix, aucPixel, 1, 1, 4, 0x4000003);
    EXPECT_TRUE(std::filesystem::exists(kTree.Path(Name(uiFirst + 2))));
    EXPECT_TRUE(std::filesystem::exists(kTree.Path(Name(uiFirst + 3))));
    EXPECT_FALSE(std::filesystem::exists(kTree.Path(Name(uiFirst + 4))));
    EXPECT_EQ(uiFirst + 3, CGUIBitmapWriter::GetCounter());
    EXPECT_EQ(Header(1, 1).size() + 4, ReadFile(kTree.Path(Name(uiFirst + 3))).size());
}

TEST(BitmapWriterTest, PixelsOfEveryTypeBecomeBlueGreenRedAlpha)
{
    // Each case converts a single pixel. RGB565 channels are shifted up with zeros in the low
    // bits, so red 31 becomes 248 and not 255, green 42 becomes 168 and blue 5 becomes 40. Types
    // that are not known give opaque red, {0, 0, 255, 255}, whatever the source holds.
    const struct
    {
        const char* m_pcName;
        CGUICommonEnums::ImageType_t m_eType;
        unsigned int m_uiBytesPerPixel;
        Bytes m_kSource;
        Bytes m_kExpected;
    } akCases[] = {
        {"grey", 0x1000002, 1, {77}, {77, 77, 77, 255}},
        // Red 0x1F, green 0x2A, blue 0x05: 0xFD45 little-endian.
        {"RGB565", 0x2000000, 2, {0x45, 0xFD}, {0x05 << 3, 0x2A << 2, 0xF8, 255}},
        {"ARGB", 0x4000000, 4, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"ABGR", 0x4000001, 4, {1, 2, 3, 4}, {2, 3, 4, 1}},
        {"RGBA", 0x4000002, 4, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"BGRA", 0x4000003, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"unknown", 0x3000000, 3, {1, 2, 3}, {0, 0, 255, 255}},
        {"none", 0, 4, {1, 2, 3, 4}, {0, 0, 255, 255}},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.m_kExpected,
                  Convert(rkCase.m_kSource, 1, 1, rkCase.m_uiBytesPerPixel, rkCase.m_eType, false))
            << rkCase.m_pcName;
    }
}

TEST(BitmapWriterTest, UnknownTypeGivesARedPictureOfTheRightSize)
{
    TempTree kTree;
    const unsigned int uiFirst = CGUIBitmapWriter::GetCounter();
    // Six pixels of two bytes each make 12 source bytes, but the picture still gets 6 x 4 = 24
    // bytes, because the output is 32-bit for any source type.
    Bytes kPixels(3 * 2 * 2, 0x5A);
    CGUIBitmapWriter::WriteBufferToBMP(kTree.ZtPath("odd"), kPixels.data(), 3, 2, 2, 0x2000003);
    const Bytes kFile = ReadFile(kTree.Path("odd_" + std::to_string(uiFirst) + ".bmp"));
    Bytes kExpected = Header(3, 2);
    for (unsigned int i = 0; i < 6; ++i)
    {
        kExpected.insert(kExpected.end(), {0, 0, 255, 255});
    }
    EXPECT_EQ(kExpected, kFile);
}

TEST(BitmapWriterTest, RowOrderAndPixelStep)
{
    // Two rows of two grey pixels, two bytes apart (the second byte of each is padding).
    const Bytes kSource = {10, 99, 20, 99, 30, 99, 40, 99};
    // With bBottomUp false the source is taken as top row first, so the rows are swapped and 30,
    // 40 come out before 10, 20. With true they keep their order. The 99s must not appear in
    // either result, as the step of two bytes passes over them.
    const Bytes kTopDown = {30, 30, 30, 255, 40, 40, 40, 255, 10, 10, 10, 255, 20, 20, 20, 255};
    const Bytes kBottomUp = {10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255};
    EXPECT_EQ(kTopDown, Convert(kSource, 2, 2, 2, 0x1000002, false));
    EXPECT_EQ(kBottomUp, Convert(kSource, 2, 2, 2, 0x1000002, true));
}

TEST(BitmapWriterTest, NothingIsMadeOrWrittenWithoutUsablePixels)
{
    TempTree kTree;
    unsigned int uiSize = 99;
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(nullptr, 2, 2, 4, 0x4000003, false, uiSize));
    EXPECT_EQ(0u, uiSize);
    // Pixels closer together than the type's own size would be read past the buffer.
    unsigned char aucSmall[4] = {1, 2, 3, 4};
    // Set again before each call, so that the 0 checked below comes from this call and not from
    // the one before.
    uiSize = 99;
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(aucSmall, 2, 2, 1, 0x4000003, false, uiSize));
    EXPECT_EQ(0u, uiSize);
    // A picture whose size does not fit the file's size field.
    uiSize = 99;
    // 65536 x 65536 pixels of 4 bytes are 2^34 bytes. In 32 bits the product would wrap to 0, so
    // the limit has to be tested without that overflow.
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(aucSmall, 65536, 65536, 0, 0, false, uiSize));
    EXPECT_EQ(0u, uiSize);

    const unsigned int uiFirst = CGUIBitmapWriter::GetCounter();
    CGUIBitmapWriter::WriteBufferToBMP(kTree.ZtPath("none"), nullptr, 2, 2, 4, 0x4000003);
    EXPECT_FALSE(std::filesystem::exists(kTree.Path("none_" + std::to_string(uiFirst) + ".bmp")));
    // A path that cannot be opened is skipped.
    CGUIBitmapWriter::WriteBMP(kTree.ZtPath("missing/dir/file.bmp"), aucSmall, 1, 1);
    // The missing directories are not created on the way either.
    EXPECT_FALSE(std::filesystem::exists(kTree.Path("missing")));
}

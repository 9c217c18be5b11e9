/*
 * Checks one file interface over two kinds of storage, a caller's memory block and a file on disk.
 * Mode bits choose access and byte order: 1 reads, 2 writes, 4 is big-endian and 8 little-endian.
 * Transfers return bytes, not values, and the reason for a short or refused one is kept as a code
 * until a successful seek clears it. The tests see 1 for not open, 2 for no write access, 3 for no
 * read access, 4 for the end reached, 5 for out of range, 6 for no file given and 7 for a bad seek
 * origin. Disk tests create their own temporary files and remove them at the end.
 */
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_PlatformFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The process id keeps test runs going on at the same time apart, and the name keeps the tests
// within one run apart.
std::string TempPath(char const* pcName)
{
    return testing::TempDir() + "tamsel_file_" + std::to_string(getpid()) + "_" + pcName;
}

// Replaces any existing contents. A failed assertion leaves only this helper, and the calling test
// goes on.
void WriteBytes(std::string const& kPath, std::string const& kBytes)
{
    FILE* pFile = std::fopen(kPath.c_str(), "wb");
    ASSERT_NE(nullptr, pFile);
    ASSERT_EQ(kBytes.size(), std::fwrite(kBytes.data(), 1, kBytes.size(), pFile));
    std::fclose(pFile);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(std::string const& kPath)
{
    std::string kBytes;
    FILE* pFile = std::fopen(kPath.c_str(), "rb");
    if (pFile == nullptr)
        return kBytes;
    // Has to be an int: in a char, the byte 0xFF could not be told from EOF.
    int iChar;
    while ((iChar = std::fgetc(pFile)) != EOF)
        kBytes += static_cast<char>(iChar);
    std::fclose(pFile);
    return kBytes;
}

// Every operation on a file that cannot answer must refuse with the same code.
void ExpectEveryOperationRefused(Zt_File& kFile, unsigned int uiCode)
{
    unsigned char aucBytes[4] = {1, 2, 3, 4};
    unsigned short ausValues[2] = {1, 2};
    unsigned int auiValues[1] = {1};
    // The code is read after each single call, so an operation that fails without setting it is at
    // least caught when the code has changed meanwhile.
    EXPECT_EQ(0u, kFile.Read8(aucBytes, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Read16(ausValues, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Read32(auiValues, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Write8(aucBytes, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Write16(ausValues, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Write32(auiValues, 1));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_FALSE(kFile.Seek(0, 0));
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_FALSE(kFile.Reset());
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.GetFilesize());
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.GetPosition());
    EXPECT_EQ(uiCode, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.GetRemainingBytes());
    EXPECT_EQ(uiCode, kFile.GetLastError());
    // Returns a pointer, so null is its refusal.
    EXPECT_EQ(nullptr, kFile.GetConstantData());
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Memory files

TEST(ZtMemoryFile, OpensOnlyWithBufferSizeAndAccess)
{
    unsigned char aucBuffer[10] = {};
    struct Case_t
    {
        void* pBuffer;
        unsigned int uiSize;
        unsigned int uiMode;
        // The mode the file reports after opening. 0 stands for a file that did not open.
        unsigned int uiModeBits;
    };
    // Access without a byte order gets the little-endian bit, so 1 becomes 9. A byte order without
    // access, mode 4, does not open the file, and neither does a null buffer or size 0.
    Case_t const akCases[] = {
        {aucBuffer, 10, 1, 1 | 8},     {aucBuffer, 10, 2, 2 | 8}, {aucBuffer, 10, 3 | 4, 3 | 4},
        {aucBuffer, 10, 1 | 8, 1 | 8}, {aucBuffer, 0, 1, 0},      {nullptr, 10, 1, 0},
        {aucBuffer, 10, 0, 0},         {aucBuffer, 10, 4, 0},
    };
    for (Case_t const& kCase : akCases)
    {
        Zt_MemoryFile kFile(kCase.pBuffer, kCase.uiSize, kCase.uiMode);
        EXPECT_EQ(kCase.uiModeBits, kFile.GetMode()) << kCase.uiMode;
        // Code 1 has to go together with mode 0, and a file that opened starts with code 0.
        EXPECT_EQ(kCase.uiModeBits == 0 ? 1u : 0u, kFile.GetLastError()) << kCase.uiMode;
    }
    Zt_MemoryFile kClosed(aucBuffer, 0, 1);
    ExpectEveryOperationRefused(kClosed, 1);
}

TEST(ZtMemoryFile, ReadsAndReportsEndOfFile)
{
    unsigned char aucData[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    unsigned char aucOut[16] = {};
    Zt_MemoryFile kFile(aucData, 10, 1);
    // Reading exactly up to the end delivers all 10 bytes and still sets code 4, so the code alone
    // does not mean that bytes are missing.
    EXPECT_EQ(10u, kFile.Read8(aucOut, 10));
    EXPECT_EQ(4u, kFile.GetLastError()); // everything delivered, end reached
    EXPECT_EQ(0, std::memcmp(aucData, aucOut, 10));
    EXPECT_EQ(0u, kFile.Read8(aucOut, 1));
    EXPECT_EQ(4u, kFile.GetLastError());

    EXPECT_TRUE(kFile.Seek(6, 0));
    EXPECT_EQ(0u, kFile.GetLastError());
    EXPECT_EQ(4u, kFile.GetRemainingBytes());
    // Asks for 16 bytes with 4 left: a read delivers what there is and returns that count.
    EXPECT_EQ(4u, kFile.Read8(aucOut, 16));
    EXPECT_EQ(4u, kFile.GetLastError());
    EXPECT_EQ(6, aucOut[0]);
    EXPECT_EQ(0u, kFile.GetRemainingBytes());

    EXPECT_TRUE(kFile.Reset());
    EXPECT_EQ(3u, kFile.Read8(aucOut, 3));
    EXPECT_EQ(0u, kFile.GetLastError());
    EXPECT_EQ(3u, kFile.GetPosition());
    EXPECT_EQ(10u, kFile.GetFilesize());

    // Reads and writes never clear the code; only a successful seek does.
    EXPECT_EQ(0u, kFile.Write8(aucOut, 1));
    // The write was refused for lack of access, and the successful read that follows must leave
    // this code standing.
    EXPECT_EQ(2u, kFile.GetLastError());
    EXPECT_EQ(1u, kFile.Read8(aucOut, 1));
    EXPECT_EQ(2u, kFile.GetLastError());

    // Access is checked for plain bytes and for wider values alike, even though the block has data
    // to give.
    Zt_MemoryFile kWriteOnly(aucData, 10, 2);
    EXPECT_EQ(0u, kWriteOnly.Read8(aucOut, 1));
    EXPECT_EQ(3u, kWriteOnly.GetLastError());
    unsigned short usValue = 0;
    EXPECT_EQ(0u, kWriteOnly.Read16(&usValue, 1));
    EXPECT_EQ(3u, kWriteOnly.GetLastError());
}

// Unlike a read, a write that does not fit is refused whole. At position 8 of 10, four bytes store
// nothing and leave the position, while two bytes fill the block.
TEST(ZtMemoryFile, WritesOnlyWhatFits)
{
    unsigned char aucData[10] = {};
    unsigned char aucIn[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    Zt_MemoryFile kFile(aucData, 10, 2);
    EXPECT_TRUE(kFile.Seek(8, 0));
    EXPECT_EQ(0u, kFile.Write8(aucIn, 4));
    EXPECT_EQ(5u, kFile.GetLastError());
    EXPECT_EQ(0, aucData[8]);
    EXPECT_EQ(8u, kFile.GetPosition());
    EXPECT_EQ(2u, kFile.Write8(aucIn, 2));
    // A write that ends exactly at the end succeeds and sets code 4, just as a read does.
    EXPECT_EQ(4u, kFile.GetLastError());
    EXPECT_EQ(0xA2, aucData[9]);
    // At the very end the code is 4. Code 5 is for a write that starts inside the block and runs
    // past it.
    EXPECT_EQ(0u, kFile.Write8(aucIn, 1));
    EXPECT_EQ(4u, kFile.GetLastError());

    // Lengths near the 32-bit limit must not wrap past the bounds check.
    EXPECT_TRUE(kFile.Seek(1, 0));
    // Added in 32 bits, 1 + 0xFFFFFFFF is 0 and would look as if it fitted.
    EXPECT_EQ(0u, kFile.Write8(aucIn, 0xFFFFFFFFu));
    EXPECT_EQ(5u, kFile.GetLastError());
    EXPECT_EQ(1u, kFile.GetPosition());

    Zt_MemoryFile kReadOnly(aucData, 10, 1);
    EXPECT_EQ(0u, kReadOnly.Write8(aucIn, 1));
    EXPECT_EQ(2u, kReadOnly.GetLastError());
    unsigned int uiValue = 1;
    EXPECT_EQ(0u, kReadOnly.Write32(&uiValue, 1));
    EXPECT_EQ(2u, kReadOnly.GetLastError());
}

// The first four bytes 00 00 01 02 are 258 with the high byte first and 0x02010000 with the low
// byte first.
TEST(ZtMemoryFile, ValuesInBothByteOrders)
{
    unsigned char aucData[] = {0x00, 0x00, 0x01, 0x02, 0x03, 0x04};
    unsigned int uiValue = 0;
    unsigned short ausValues[3] = {};

    Zt_MemoryFile kBig(aucData, sizeof(aucData), 1 | 4);
    EXPECT_EQ(4u, kBig.Read32(&uiValue, 1));
    EXPECT_EQ(258u, uiValue);
    EXPECT_TRUE(kBig.Reset());
    EXPECT_EQ(6u, kBig.Read16(ausValues, 3));
    EXPECT_EQ(0x0000, ausValues[0]);
    EXPECT_EQ(0x0102, ausValues[1]);
    EXPECT_EQ(0x0304, ausValues[2]);

    // A mode without a byte order has to read the same as one with the little-endian bit.
    for (unsigned int uiMode : {1u, 1u | 8u})
    {
        Zt_MemoryFile kLittle(aucData, sizeof(aucData), uiMode);
        EXPECT_EQ(4u, kLittle.Read32(&uiValue, 1));
        EXPECT_EQ(0x02010000u, uiValue);
    }

    // Big-endian writes swap inside the file's buffer; the caller's values stay as they were.
    unsigned char aucOut[6] = {};
    Zt_MemoryFile kWriter(aucOut, sizeof(aucOut), 2 | 4);
    unsigned int uiOut = 0x01020304;
    unsigned short usOut = 0xA1B2;
    EXPECT_EQ(4u, kWriter.Write32(&uiOut, 1));
    EXPECT_EQ(2u, kWriter.Write16(&usOut, 1));
    // Four and two bytes fill the block of six exactly, hence the end code after two successful
    // writes.
    EXPECT_EQ(4u, kWriter.GetLastError());
    unsigned char const aucExpected[] = {0x01, 0x02, 0x03, 0x04, 0xA1, 0xB2};
    EXPECT_EQ(0, std::memcmp(aucExpected, aucOut, sizeof(aucOut)));
    // The caller's variables are compared again because swapping them in place would give the
    // right file and still damage the caller's data.
    EXPECT_EQ(0x01020304u, uiOut);
    EXPECT_EQ(0xA1B2, usOut);
}

// In 32 bits, 0x40000001 * 4 leaves 4 and 0x80000001 * 2 leaves 2. Both would pass a bounds check
// on this block while the caller believes that far more was moved.
TEST(ZtMemoryFile, RefusesCountsWhoseByteSizeOverflows)
{
    unsigned char aucData[16] = {1, 2, 3, 4};
    unsigned int auiValues[4] = {};
    Zt_MemoryFile kFile(aucData, sizeof(aucData), 3 | 4);
    // 0x40000001 values of 4 bytes would wrap to a 4-byte transfer.
    EXPECT_EQ(0u, kFile.Read32(auiValues, 0x40000001u));
    EXPECT_EQ(4u, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.GetPosition());
    EXPECT_EQ(0u, kFile.Read16(reinterpret_cast<unsigned short*>(auiValues), 0x80000001u));
    EXPECT_EQ(4u, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Write32(auiValues, 0x40000001u));
    // A refused read reports the end, code 4, and a refused write reports missing room, code 5.
    EXPECT_EQ(5u, kFile.GetLastError());
    EXPECT_EQ(0u, kFile.Write16(reinterpret_cast<unsigned short*>(auiValues), 0x80000001u));
    EXPECT_EQ(5u, kFile.GetLastError());
    EXPECT_EQ(1, aucData[0]);
    EXPECT_EQ(0u, kFile.GetPosition());
}

TEST(ZtMemoryFile, Seek)
{
    unsigned char aucData[10] = {};
    Zt_MemoryFile kFile(aucData, 10, 1);
    struct Case_t
    {
        unsigned int uiFrom;
        unsigned int uiOffset;
        // 0 counts from the start, 1 from the current position and 2 from the end. Other values
        // give code 7.
        unsigned int uiOrigin;
        bool bResult;
        unsigned int uiPosition;
        unsigned int uiCode;
    };
    // Offsets are unsigned but wrap, so 0xFFFFFFFF from the current position means one step back:
    // from 3 it reaches 2, and from 0 it is refused. Position 10, just behind the last byte, is
    // still a valid target.
    Case_t const akCases[] = {
        {3, 0, 2, true, 10, 0},  {3, 1, 2, false, 3, 5},          {3, 0, 3, false, 3, 7},
        {3, 10, 0, true, 10, 0}, {3, 11, 0, false, 3, 5},         {3, 4, 1, true, 7, 0},
        {3, 8, 1, false, 3, 5},  {3, 0xFFFFFFFFu, 1, true, 2, 0}, {0, 0xFFFFFFFFu, 1, false, 0, 5},
    };
    for (Case_t const& kCase : akCases)
    {
        // Sets a known position for each case, since a refused seek must leave the file exactly
        // there.
        ASSERT_TRUE(kFile.Seek(kCase.uiFrom, 0));
        unsigned char ucByte;
        kFile.Write8(&ucByte, 1); // leaves code 2, which a successful seek must clear
        EXPECT_EQ(kCase.bResult, kFile.Seek(kCase.uiOffset, kCase.uiOrigin)) << kCase.uiOffset;
        EXPECT_EQ(kCase.uiPosition, kFile.GetPosition()) << kCase.uiOffset;
        EXPECT_EQ(kCase.uiCode, kFile.GetLastError()) << kCase.uiOffset;
    }
}

// Changing the byte order replaces the old order bit and keeps the access bits. It takes effect
// with the next read, without reopening the file.
TEST(ZtMemoryFile, SetEndian)
{
    unsigned char aucData[4] = {0, 0, 1, 2};
    Zt_MemoryFile kFile(aucData, 4, 1);
    unsigned int uiValue = 0;
    kFile.SetEndian(4);
    EXPECT_EQ(1u | 4u, kFile.GetMode());
    EXPECT_EQ(4u, kFile.Read32(&uiValue, 1));
    EXPECT_EQ(258u, uiValue);
    kFile.SetEndian(8);
    EXPECT_EQ(1u | 8u, kFile.GetMode());
    EXPECT_TRUE(kFile.Reset());
    EXPECT_EQ(4u, kFile.Read32(&uiValue, 1));
    EXPECT_EQ(0x02010000u, uiValue);
    // Neither bit: little-endian mode bits, the swap flag as it was.
    kFile.SetEndian(4);
    kFile.SetEndian(0);
    EXPECT_EQ(1u | 8u, kFile.GetMode());
    EXPECT_TRUE(kFile.Reset());
    EXPECT_EQ(4u, kFile.Read32(&uiValue, 1));
    // Still 258, so values are swapped as before even though the mode now shows the little-endian
    // bit.
    EXPECT_EQ(258u, uiValue);

    // A file that failed to open stays not open.
    Zt_MemoryFile kClosed(nullptr, 4, 1);
    // Setting a byte order must not put bits into a mode of 0, or the file would look open.
    kClosed.SetEndian(4);
    EXPECT_EQ(0u, kClosed.GetMode());
    ExpectEveryOperationRefused(kClosed, 1);
}

TEST(ZtFile, ReadStringCases)
{
    struct Case_t
    {
        std::string kBytes;
        // Room in the caller's buffer, terminator included, so size 4 holds three characters.
        unsigned int uiSize;
        std::vector<std::string> kStrings; // one per call
        unsigned int uiEndPosition;
    };
    // A string ends at a zero byte, a line end or the end of the file. Two line-end characters in
    // a row count as one end, so "a\n\nb" gives two strings. With size 4, "abcdef" gives "abc",
    // loses the "d" and goes on with "ef". With size 1 there is room for the terminator alone, so
    // each call uses up one byte and returns an empty string.
    Case_t const akCases[] = {
        {std::string("name\0more", 9), 255, {"name"}, 5},
        {"ab\r\nc", 255, {"ab", "c"}, 5},
        {"a\n\nb", 255, {"a", "b"}, 4},
        {"a\r\rb", 255, {"a", "b"}, 4},
        {"a\n\r\nb", 255, {"a", "", "b"}, 5},
        {"\r\nx", 255, {"", "x"}, 3},
        {"x\n", 255, {"x"}, 2}, // one line end at the end reaches the end
        {"\n", 255, {""}, 1},
        {"abc", 255, {"abc"}, 3},        // the last byte is kept without a line end
        {"abcdef", 4, {"abc", "ef"}, 6}, // the byte that does not fit is dropped
        {"ab", 1, {"", ""}, 2},
        {"a\nb", 2, {"a", "b"}, 3},
    };
    for (Case_t const& kCase : akCases)
    {
        // Prints zero bytes and line ends in readable form when a case fails.
        SCOPED_TRACE(testing::PrintToString(kCase.kBytes));
        std::vector<unsigned char> kData(kCase.kBytes.begin(), kCase.kBytes.end());
        Zt_MemoryFile kFile(kData.data(), static_cast<unsigned int>(kData.size()), 1);
        for (std::string const& kExpected : kCase.kStrings)
        {
            char acBuffer[256];
            // With no zero in the buffer beforehand, the terminator has to come from ReadString.
            std::memset(acBuffer, 'Z', sizeof(acBuffer));
            // The result counts the terminator, so an empty line returns 1 and differs from a call
            // that did nothing.
            EXPECT_EQ(kExpected.size() + 1, kFile.ReadString(acBuffer, kCase.uiSize));
            EXPECT_STREQ(kExpected.c_str(), acBuffer);
        }
        EXPECT_EQ(kCase.uiEndPosition, kFile.GetPosition());
    }

    unsigned char aucData[] = {'a', 'b'};
    Zt_MemoryFile kFile(aucData, 2, 1);
    char cUntouched = 'Z';
    // With no room even for a terminator, nothing is stored and no byte is taken from the file.
    EXPECT_EQ(0u, kFile.ReadString(&cUntouched, 0));
    EXPECT_EQ('Z', cUntouched);
    EXPECT_EQ(0u, kFile.GetPosition());
}

TEST(ZtFile, ReadingLinesEnds)
{
    // A text whose last line ends in one line end must run out of lines.
    for (char const* pcText : {"one\ntwo\n", "one\r\ntwo\r", "\n", "x\r"})
    {
        std::vector<unsigned char> kData(pcText, pcText + std::strlen(pcText));
        Zt_MemoryFile kFile(kData.data(), static_cast<unsigned int>(kData.size()), 1);
        unsigned int uiCalls = 0;
        // The limit of 10 turns a reader that stops advancing into a failed check instead of an
        // endless loop.
        while (kFile.GetRemainingBytes() > 0 && uiCalls < 10)
        {
            char acLine[32];
            kFile.ReadString(acLine, sizeof(acLine));
            ++uiCalls;
        }
        EXPECT_EQ(0u, kFile.GetRemainingBytes()) << pcText;
        // None of the texts has more than two lines, so a third call would mean an extra empty
        // line at the end.
        EXPECT_LE(uiCalls, 2u) << pcText;
    }
}

// The flag decides whether the terminator is written as well: "ab" takes three bytes and "cd" two,
// which gives position 5.
TEST(ZtFile, WriteString)
{
    unsigned char aucData[8];
    std::memset(aucData, 'Z', sizeof(aucData));
    Zt_MemoryFile kFile(aucData, sizeof(aucData), 2);
    kFile.WriteString("ab", true);
    kFile.WriteString("cd", false);
    EXPECT_EQ(5u, kFile.GetPosition());
    // Compares six bytes by length because of the zero in the middle. The final Z shows that no
    // terminator followed the second string.
    EXPECT_EQ(0, std::memcmp("ab\0cdZ", aucData, 6));
}

// ---------------------------------------------------------------------------------------------
// Platform files

TEST(ZtPlatformFile, OpenModes)
{
    std::string kPath = TempPath("modes");
    WriteBytes(kPath, "hello");

    // The file exists, so the refusal comes from the missing access bits alone.
    Zt_PlatformFile kNoAccess(kPath.c_str(), 0);
    EXPECT_EQ(0u, kNoAccess.GetMode());
    EXPECT_EQ(1u, kNoAccess.GetLastError());
    ExpectEveryOperationRefused(kNoAccess, 1);

    // The directory in the path does not exist, so the system cannot open the file.
    Zt_PlatformFile kMissing(TempPath("missing/none").c_str(), 1);
    EXPECT_EQ(0u, kMissing.GetMode());
    EXPECT_EQ(1u, kMissing.GetLastError());
    kMissing.SetEndian(4);
    EXPECT_EQ(0u, kMissing.GetMode());

    {
        Zt_PlatformFile kReader(kPath.c_str(), 1 | 4);
        EXPECT_EQ(1u | 4u, kReader.GetMode());
        EXPECT_EQ(0u, kReader.GetLastError());
        // Opening for reading must leave the contents alone, so all five bytes of "hello" are
        // still there.
        EXPECT_EQ(5u, kReader.GetFilesize());
        unsigned char ucByte = 'x';
        EXPECT_EQ(0u, kReader.Write8(&ucByte, 1));
        EXPECT_EQ(2u, kReader.GetLastError());
    }
    {
        // Read and update keeps the contents.
        Zt_PlatformFile kUpdater(kPath.c_str(), 3);
        // Read and write access together with the little-endian bit added by default.
        EXPECT_EQ(3u | 8u, kUpdater.GetMode());
        unsigned char ucByte = 'J';
        // The scope ends right after the write, because the file has to be closed before ReadBytes
        // opens it by path.
        EXPECT_EQ(1u, kUpdater.Write8(&ucByte, 1));
    }
    EXPECT_EQ("Jello", ReadBytes(kPath));
    {
        Zt_PlatformFile kWriter(kPath.c_str(), 2);
        // Opening with write access alone has already emptied the file. The refused read below is
        // about access, not about missing data.
        EXPECT_EQ(2u | 8u, kWriter.GetMode());
        unsigned char ucByte = 0;
        EXPECT_EQ(0u, kWriter.Read8(&ucByte, 1));
        EXPECT_EQ(3u, kWriter.GetLastError());
    }
    EXPECT_EQ("", ReadBytes(kPath)); // write alone truncates
    std::remove(kPath.c_str());
}

// Reading opens regular files only; a directory or a device would report a size that is no
// length at all. Writing to a device stays possible.
TEST(ZtPlatformFile, ReadingOpensRegularFilesOnly)
{
    // The system can open these paths for reading, so the check has to look at the kind of file
    // and not just at whether the open succeeded.
    const char* const apcNotFiles[] = {"/tmp", "/", "/dev/null", "/dev/zero"};
    for (const char* pcPath : apcNotFiles)
    {
        Zt_PlatformFile kFile(pcPath, 1);
        EXPECT_EQ(0u, kFile.GetMode()) << pcPath;
        EXPECT_EQ(1u, kFile.GetLastError()) << pcPath;
        EXPECT_EQ(0u, kFile.GetFilesize()) << pcPath;
    }
    // Writing has no such restriction, so the same device accepts a byte.
    Zt_PlatformFile kDevice("/dev/null", 2);
    EXPECT_EQ(0u, kDevice.GetLastError());
    unsigned char ucByte = 1;
    EXPECT_EQ(1u, kDevice.Write8(&ucByte, 1));
}

// A default-constructed file reports mode 16 and answers with code 6, which keeps it apart from a
// file whose opening failed with code 1.
TEST(ZtPlatformFile, WithoutFileAnswersCodeSix)
{
    Zt_PlatformFile kFile;
    EXPECT_EQ(16u, kFile.GetMode());
    ExpectEveryOperationRefused(kFile, 6);
}

TEST(ZtPlatformFile, ValuesInBothByteOrders)
{
    std::string kPath = TempPath("values");
    // The length is given because the text begins with zero bytes. Five bytes leave one over after
    // a 4-byte read, which the short read below needs.
    WriteBytes(kPath, std::string("\x00\x00\x01\x02\x03", 5));
    unsigned int uiValue = 0;
    {
        Zt_PlatformFile kBig(kPath.c_str(), 1 | 4);
        EXPECT_EQ(4u, kBig.Read32(&uiValue, 1));
        EXPECT_EQ(258u, uiValue);
        // Byte 5 has not been asked for yet, so the end has not been noticed and the code is still
        // 0.
        EXPECT_EQ(0u, kBig.GetLastError());
        unsigned short ausValues[2] = {};
        EXPECT_TRUE(kBig.Reset());
        EXPECT_EQ(4u, kBig.Read16(ausValues, 2));
        EXPECT_EQ(0x0102, ausValues[1]);
        // Short read: the bytes that came, and code 4.
        EXPECT_EQ(1u, kBig.Read16(ausValues, 2));
        EXPECT_EQ(4u, kBig.GetLastError());
        EXPECT_TRUE(kBig.Reset());
        // The byte size would wrap to 4, which the file could deliver. The count must be refused
        // before anything is read.
        EXPECT_EQ(0u, kBig.Read32(&uiValue, 0x40000001u));
        EXPECT_EQ(4u, kBig.GetLastError());
    }
    for (unsigned int uiMode : {1u, 1u | 8u})
    {
        Zt_PlatformFile kLittle(kPath.c_str(), uiMode);
        EXPECT_EQ(4u, kLittle.Read32(&uiValue, 1));
        EXPECT_EQ(0x02010000u, uiValue);
    }

    {
        // Opening for writing alone empties the file, so only the ten bytes written here are
        // expected afterwards.
        Zt_PlatformFile kWriter(kPath.c_str(), 2 | 4);
        unsigned int auiOut[2] = {0x01020304, 0x05060708};
        unsigned short usOut = 0xA1B2;
        EXPECT_EQ(8u, kWriter.Write32(auiOut, 2));
        EXPECT_EQ(2u, kWriter.Write16(&usOut, 1));
        EXPECT_EQ(0u, kWriter.GetLastError());
        // As with memory files, the swap to big-endian must not show in the caller's values.
        EXPECT_EQ(0x01020304u, auiOut[0]);
        EXPECT_EQ(0xA1B2, usOut);
        // Refused before any byte goes out, as the comparison with exactly ten bytes confirms.
        EXPECT_EQ(0u, kWriter.Write32(auiOut, 0x40000001u));
        EXPECT_EQ(5u, kWriter.GetLastError());
    }
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\xA1\xB2", 10), ReadBytes(kPath));
    {
        Zt_PlatformFile kWriter(kPath.c_str(), 2);
        unsigned int uiOut = 0x01020304;
        EXPECT_EQ(4u, kWriter.Write32(&uiOut, 1));
    }
    // Without the big-endian bit the low byte goes to disk first.
    EXPECT_EQ(std::string("\x04\x03\x02\x01", 4), ReadBytes(kPath));
    std::remove(kPath.c_str());
}

TEST(ZtPlatformFile, Seek)
{
    std::string kPath = TempPath("seek");
    WriteBytes(kPath, "0123456789");
    {
        Zt_PlatformFile kReader(kPath.c_str(), 1);
        unsigned char ucByte = 0;
        EXPECT_EQ(0u, kReader.Write8(&ucByte, 1)); // code 2, cleared by the next good seek
        EXPECT_TRUE(kReader.Seek(3, 0));
        EXPECT_EQ(0u, kReader.GetLastError());

        struct Case_t
        {
            unsigned int uiOffset;
            unsigned int uiOrigin;
            bool bResult;
            unsigned int uiPosition;
            unsigned int uiCode;
        };
        // From position 3 a relative step of 7 reaches 10, the end, and is allowed, while 8 would
        // reach 11 and is refused. A reader may not go past the end.
        Case_t const akCases[] = {
            {11, 0, false, 3, 5}, {10, 0, true, 10, 0}, {1, 2, false, 3, 5}, {0, 2, true, 10, 0},
            {0, 3, false, 3, 7},  {8, 1, false, 3, 5},  {7, 1, true, 10, 0}, {0xFFFFFFFFu, 1, true, 2, 0},
        };
        for (Case_t const& kCase : akCases)
        {
            // Returns to 3 and clears the code, so each case starts alike whatever the one before
            // it did.
            ASSERT_TRUE(kReader.Seek(3, 0));
            EXPECT_EQ(kCase.bResult, kReader.Seek(kCase.uiOffset, kCase.uiOrigin)) << kCase.uiOffset;
            EXPECT_EQ(kCase.uiPosition, kReader.GetPosition()) << kCase.uiOffset;
            EXPECT_EQ(kCase.uiCode, kReader.GetLastError()) << kCase.uiOffset;
        }
        EXPECT_TRUE(kReader.Seek(4, 0));
        EXPECT_EQ(10u, kReader.GetFilesize());
        // Asking for the size must not move the position, so it is still 4 and 6 bytes remain.
        EXPECT_EQ(4u, kReader.GetPosition());
        EXPECT_EQ(6u, kReader.GetRemainingBytes());
    }
    {
        // Writers seek anywhere; the C library grows the file on the next write.
        Zt_PlatformFile kUpdater(kPath.c_str(), 3);
        // The file has 10 bytes. One byte written at position 11 makes the size 12, with a gap at
        // position 10.
        EXPECT_TRUE(kUpdater.Seek(11, 0));
        EXPECT_EQ(11u, kUpdater.GetPosition());
        unsigned char ucByte = 'X';
        EXPECT_EQ(1u, kUpdater.Write8(&ucByte, 1));
        EXPECT_EQ(12u, kUpdater.GetFilesize());
    }
    std::remove(kPath.c_str());
}

TEST(ZtPlatformFile, ReadString)
{
    std::string kPath = TempPath("lines");
    // The strings take 5, 4, 2 and 4 bytes together with their ends, 15 in all. The length is
    // given because of the zero after "name".
    WriteBytes(kPath, std::string("name\0ab\r\nc\nlast", 15));
    {
        Zt_PlatformFile kFile(kPath.c_str(), 1);
        char acBuffer[255];
        EXPECT_EQ(5u, kFile.ReadString(acBuffer, sizeof(acBuffer)));
        EXPECT_STREQ("name", acBuffer);
        EXPECT_EQ(5u, kFile.GetPosition());
        // Returns 3 for "ab" and its terminator, while the position moves by 4 over both line-end
        // characters. The result is therefore no measure of how far the file advanced.
        EXPECT_EQ(3u, kFile.ReadString(acBuffer, sizeof(acBuffer)));
        EXPECT_STREQ("ab", acBuffer);
        EXPECT_EQ(9u, kFile.GetPosition());
        EXPECT_EQ(2u, kFile.ReadString(acBuffer, sizeof(acBuffer)));
        EXPECT_STREQ("c", acBuffer);
        EXPECT_EQ(5u, kFile.ReadString(acBuffer, sizeof(acBuffer)));
        EXPECT_STREQ("last", acBuffer);
        EXPECT_EQ(0u, kFile.GetRemainingBytes());
    }
    WriteBytes(kPath, "x\n");
    {
        Zt_PlatformFile kFile(kPath.c_str(), 1);
        char acBuffer[8];
        // The line end at the end of the file is used up with its line, so a loop over the
        // remaining bytes stops here.
        EXPECT_EQ(2u, kFile.ReadString(acBuffer, sizeof(acBuffer)));
        EXPECT_EQ(0u, kFile.GetRemainingBytes());
    }
    std::remove(kPath.c_str());
}

// ---------------------------------------------------------------------------------------------
// Both kinds of file

TEST(ZtFile, LongBigEndianTransfersKeepEveryValueAndTheCallersData)
{
    // 100 values of 4 bytes and 150 of 2 bytes make 700 bytes, so the swapping has to hold over
    // long runs and not just for single values.
    std::vector<unsigned int> kWide(100);
    std::vector<unsigned short> kNarrow(150);
    std::string kExpected;
    for (unsigned int i = 0; i < kWide.size(); ++i)
    {
        // The top byte and the low byte both change with the index, so a value that is lost,
        // repeated or out of order shows up.
        kWide[i] = 0x01000000u * (i & 0x7F) + 0x020304u + i;
        // Builds the expected bytes by shifting, high byte first, without relying on the host's
        // byte order.
        for (int iShift = 24; iShift >= 0; iShift -= 8)
            kExpected += static_cast<char>(kWide[i] >> iShift);
    }
    for (unsigned int i = 0; i < kNarrow.size(); ++i)
    {
        kNarrow[i] = static_cast<unsigned short>(0xA000u + i * 3);
        kExpected += static_cast<char>(kNarrow[i] >> 8);
        kExpected += static_cast<char>(kNarrow[i]);
    }
    // Taken before any write, to show later that the caller's arrays were not swapped.
    std::vector<unsigned int> const kWideCopy = kWide;
    std::vector<unsigned short> const kNarrowCopy = kNarrow;

    // The two spare bytes keep the last successful write away from the end, so the code stays 0.
    // Their 0xEE shows whether the refused write touched them.
    std::vector<unsigned char> kBlock(kExpected.size() + 2, 0xEE);
    std::string const kPath = TempPath("long_values");
    {
        Zt_MemoryFile kMemory(kBlock.data(), static_cast<unsigned int>(kBlock.size()), 2 | 4);
        Zt_PlatformFile kDisk(kPath.c_str(), 2 | 4);
        // Both files are used through the base class, so one set of checks covers memory and disk.
        for (Zt_File* pFile : {static_cast<Zt_File*>(&kMemory), static_cast<Zt_File*>(&kDisk)})
        {
            EXPECT_EQ(400u, pFile->Write32(kWide.data(), 100));
            EXPECT_EQ(300u, pFile->Write16(kNarrow.data(), 150));
            EXPECT_EQ(0u, pFile->GetLastError());
        }
        // Two values where only two bytes are left: refused whole, nothing written.
        EXPECT_EQ(0u, kMemory.Write32(kWide.data(), 2));
        EXPECT_EQ(5u, kMemory.GetLastError());
        // 400 + 300 bytes were written, and the refused write has not moved the position.
        EXPECT_EQ(700u, kMemory.GetPosition());
    }
    EXPECT_EQ(kWideCopy, kWide);
    EXPECT_EQ(kNarrowCopy, kNarrow);
    EXPECT_EQ(kExpected, std::string(kBlock.begin(), kBlock.end() - 2));
    EXPECT_EQ(0xEE, kBlock[700]);
    // The disk file was closed at the end of the scope above, so all of its bytes can be read back
    // by path.
    EXPECT_EQ(kExpected, ReadBytes(kPath));

    Zt_MemoryFile kMemory(kBlock.data(), static_cast<unsigned int>(kBlock.size()), 1 | 4);
    Zt_PlatformFile kDisk(kPath.c_str(), 1 | 4);
    // Reading back has to undo the swap, so both kinds of file return the original values.
    for (Zt_File* pFile : {static_cast<Zt_File*>(&kMemory), static_cast<Zt_File*>(&kDisk)})
    {
        std::vector<unsigned int> kWideIn(100);
        std::vector<unsigned short> kNarrowIn(150);
        EXPECT_EQ(400u, pFile->Read32(kWideIn.data(), 100));
        EXPECT_EQ(300u, pFile->Read16(kNarrowIn.data(), 150));
        EXPECT_EQ(kWideCopy, kWideIn);
        EXPECT_EQ(kNarrowCopy, kNarrowIn);
    }
    std::remove(kPath.c_str());
}

TEST(ZtPlatformFile, FlushReportsWhatTheBufferHid)
{
    // On Linux this device opens normally but fails every real write for lack of space.
    Zt_PlatformFile kFull("/dev/full", Zt_File::cuiModeWrite);
    ASSERT_NE(kFull.GetMode(), 0u);
    unsigned char aucData[] = {'x', 'y'};
    // The bytes fit the buffer, so the write itself succeeds.
    EXPECT_EQ(kFull.Write8(aucData, 2), 2u);
    // Flush hands the buffered bytes to the device and has to report the failure that Write8 could
    // not see yet.
    EXPECT_FALSE(kFull.Flush());

    Zt_PlatformFile kNull("/dev/null", Zt_File::cuiModeWrite);
    EXPECT_EQ(kNull.Write8(aucData, 2), 2u);
    EXPECT_TRUE(kNull.Flush());

    Zt_PlatformFile kReadOnly("/dev/null", Zt_File::cuiModeRead);
    // A device is not opened for reading, so there is no open file to flush and the answer is
    // false.
    EXPECT_FALSE(kReadOnly.Flush());
    // The same holds for a file that was never given a path.
    Zt_PlatformFile kNone;
    EXPECT_FALSE(kNone.Flush());
}

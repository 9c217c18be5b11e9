/*
 * Checks how the binary stream reader turns bytes into values and how it fails. A four-byte header
 * sets byte order and alignment, and the values that follow carry no names, so they must be read
 * in the order they were written. The layout tests write with CBinaryEncoder and read back, while
 * others use literal bytes to pin the format itself. The usual sequence is SetStreamingFile,
 * ReadStreamingFileHeader, the reads, then ResetStreamingFile. CLogCapture collects the log lines,
 * which are checked together with the exceptions.
 */
#include "support/BinaryStreamEncoder.h"
#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderBinary.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using streamtest::CBinaryEncoder;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// A binary reader attached to the encoder's bytes, header already consumed when asked.
struct BinaryFixture
{
    // Only attaches the file. The header is still unread afterwards, so a test calls
    // ReadStreamingFileHeader before it reads the first value.
    explicit BinaryFixture(const CBinaryEncoder& kEncoder) : m_kStream(kEncoder.Text())
    {
        m_kReader.SetStreamingFile(m_kStream.File());
    }
    ~BinaryFixture() { m_kReader.ResetStreamingFile(); }

    unsigned int Position() { return m_kStream.File()->GetPosition(); }

    // Declared before the reader, so it is built first and destroyed last; the file exists as long
    // as the reader does.
    CMemoryStream m_kStream;
    CGUIStreamReaderBinary m_kReader;
};

// Built from an iterator range so that zero bytes are kept; a conversion from a C string would
// stop at the first one.
std::string Bytes(std::initializer_list<unsigned char> kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}
} // namespace

TEST(StreamReaderBinary, FormAndActiveReader)
{
    CGUIStreamReaderBinary kReader;
    // Constructing a reader makes it the active instance. A clone takes that place in turn, and
    // deleting the clone hands it back to kReader.
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kReader);
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".bin");
    EXPECT_EQ(kReader.GetFileType(), FILETYPE_BINARY);
    EXPECT_EQ(kReader.GetFileEndianess(), FILEENDIANESS_BIG);
    EXPECT_EQ(kReader.GetFileAlignment(), FILEALIGNMENT_NONE);

    CGUIStreamReader* pkClone = kReader.Clone();
    EXPECT_NE(dynamic_cast<CGUIStreamReaderBinary*>(pkClone), nullptr);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone);
    delete pkClone;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kReader);

    // A refused value returns false and leaves the setting as it was, whether it is the "not
    // applicable" constant or a number outside the enumeration.
    EXPECT_FALSE(kReader.SetFileEndianess(FILEENDIANESS_NOT_APPLICABLE));
    EXPECT_FALSE(kReader.SetFileEndianess(static_cast<FileEndianess_t>(2)));
    EXPECT_EQ(kReader.GetFileEndianess(), FILEENDIANESS_BIG);
    EXPECT_FALSE(kReader.SetFileAlignment(FILEALIGNMENT_NOT_APPLICABLE));
    EXPECT_EQ(kReader.GetFileAlignment(), FILEALIGNMENT_NONE);
    EXPECT_TRUE(kReader.SetFileAlignment(FILEALIGNMENT_8));
    EXPECT_EQ(kReader.GetFileAlignment(), FILEALIGNMENT_8);
}

TEST(StreamReaderBinary, FileHeader)
{
    struct Case
    {
        std::string kBytes;
        // 0xFFFFFFFF reports a refused header. It cannot be mistaken for a version, which has two
        // bytes and ends at 0xFFFF.
        unsigned int uiVersion;
        FileEndianess_t eEndianess;
        FileAlignment_t eAlignment;
        const char* pcMessage;
    };
    // The first byte selects the byte order, 0 for big and 1 for little, the second the alignment
    // code 0 to 3, and the last two hold the version with the high byte first. That order holds
    // even in a little-endian file: {1, 0, 0, 1} gives version 1, not 256. After a refusal the
    // reader stands at big-endian without alignment, even where the first byte was a valid 1, as
    // in {1, 0x80, 0, 1}.
    const Case akCases[] = {
        {Bytes({1, 0, 0, 1}), 1, FILEENDIANESS_LITTLE, FILEALIGNMENT_NONE, nullptr},
        {Bytes({0, 3, 0x12, 0x34}), 0x1234, FILEENDIANESS_BIG, FILEALIGNMENT_8, nullptr},
        {Bytes({0, 0, 0xFF, 0xFF}), 0xFFFF, FILEENDIANESS_BIG, FILEALIGNMENT_NONE, nullptr},
        {Bytes({2, 0, 0, 1}), 0xFFFFFFFF, FILEENDIANESS_BIG, FILEALIGNMENT_NONE,
         "ERROR: Streaming header could not be loaded, unknown file endianess\n"},
        {Bytes({0, 4, 0, 1}), 0xFFFFFFFF, FILEENDIANESS_BIG, FILEALIGNMENT_NONE,
         "ERROR: Streaming header could not be loaded, unknown file alignment\n"},
        {Bytes({1, 0x80, 0, 1}), 0xFFFFFFFF, FILEENDIANESS_BIG, FILEALIGNMENT_NONE,
         "ERROR: Streaming header could not be loaded, unknown file alignment\n"},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(testing::PrintToString(kCase.kBytes));
        CMemoryStream kStream(kCase.kBytes);
        CGUIStreamReaderBinary kReader;
        // A header is always read from the start state, whatever came before.
        kReader.SetFileEndianess(FILEENDIANESS_LITTLE);
        // These settings differ from the start state, so a refused header that left them in place
        // would fail the checks below.
        kReader.SetFileAlignment(FILEALIGNMENT_4);
        kReader.SetStreamingFile(kStream.File());
        CLogCapture kLog;
        EXPECT_EQ(kReader.ReadStreamingFileHeader(), kCase.uiVersion);
        EXPECT_EQ(kReader.GetFileEndianess(), kCase.eEndianess);
        EXPECT_EQ(kReader.GetFileAlignment(), kCase.eAlignment);
        if (kCase.pcMessage == nullptr)
        {
            EXPECT_TRUE(kLog.m_kLines.empty());
        }
        else
        {
            EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{kCase.pcMessage});
        }
        kReader.ResetStreamingFile();
    }
}

// Every value type, in both byte orders and all four alignments.
class StreamReaderBinaryLayout : public testing::TestWithParam<std::tuple<bool, unsigned int>>
{
};

TEST_P(StreamReaderBinaryLayout, ValuesRoundTrip)
{
    const bool bLittle = std::get<0>(GetParam());
    const unsigned int uiAlignment = std::get<1>(GetParam());
    const std::vector<unsigned char> kBlock = {1, 2, 3, 4, 5};
    CBinaryEncoder kEnc(bLittle, uiAlignment);
    // The reads below must follow this order exactly. Small values stand between larger ones so
    // that padding is needed at many points once an alignment is set.
    kEnc.Header(1)
        .UByte(200)
        .Byte(-100)
        .UShort(0xBEEF)
        .Short(-12345)
        .UInt(0xDEADBEEF)
        .Int(-7)
        .UInt(0x00FF00FF)
        .Float(-2.5f)
        .Bool(true)
        .String("ab")
        .String("K\xC3\xA4se")
        .String("")
        .Color(0, 0xFF102030)
        .Color(1, static_cast<unsigned int>(-7))
        .Binary(kBlock)
        .Binary({})
        .Int(-22)
        .UByte(9);

    BinaryFixture kFix(kEnc);
    CGUIStreamReaderBinary& r = kFix.m_kReader;
    ASSERT_EQ(r.ReadStreamingFileHeader(), 1U);
    EXPECT_EQ(r.GetFileEndianess(), bLittle ? FILEENDIANESS_LITTLE : FILEENDIANESS_BIG);
    EXPECT_EQ(static_cast<unsigned int>(r.GetFileAlignment()), uiAlignment);

    // Structural tags take no bytes in this form.
    r.DeleteCommentTag("Anything");
    r.DeleteCommentTag(Zt_String("/Anything"));
    EXPECT_EQ(kFix.Position(), 4U);

    // The tag names are not in the file, so the same "a" serves for every value.
    EXPECT_EQ(r.ReadUByte("a"), 200);
    EXPECT_EQ(r.ReadByte("a"), -100);
    EXPECT_EQ(r.ReadUShort("a"), 0xBEEF);
    EXPECT_EQ(r.ReadShort("a"), -12345);
    EXPECT_EQ(r.ReadUInt("a"), 0xDEADBEEFU);
    EXPECT_EQ(r.ReadInt("a"), -7);
    // ReadHex takes an ordinary unsigned word, here one written by UInt.
    EXPECT_EQ(r.ReadHex("a"), 0x00FF00FFU);
    EXPECT_EQ(r.ReadFloat("a"), -2.5f);
    EXPECT_TRUE(r.ReadBool("a"));
    EXPECT_EQ(ToStd(r.ReadString("a")), "ab");
    // The character beyond ASCII takes two UTF-8 bytes and must come back unchanged.
    EXPECT_EQ(ToStd(r.ReadString("a")), "K\xC3\xA4se");
    EXPECT_TRUE(r.ReadString("a").IsEmpty());
    EXPECT_EQ(r.ReadColor("a"), ColorValue_t(ColorValue_t::COLOR_LITERAL, 0xFF102030));
    EXPECT_EQ(r.ReadColor("a"), ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-7)));
    // Starts with 3 elements to show that ReadBinary sets the size itself: up to 5 for the first
    // block, then down to 0 for the empty one.
    Zt_TArray<unsigned char> kData(3);
    r.ReadBinary(kData, "a");
    ASSERT_EQ(kData.GetQuantity(), 5U);
    for (unsigned int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(kData[i], kBlock[i]);
    }
    r.ReadBinary(kData, "a");
    EXPECT_EQ(kData.GetQuantity(), 0U);
    EXPECT_EQ(r.ReadObjectID("a"), static_cast<ObjectHandle_t>(-22));
    // This closing byte comes out right only if the reads before it consumed the right number of
    // bytes. The position check then shows that nothing is left over.
    EXPECT_EQ(r.ReadUByte("a"), 9);
    EXPECT_EQ(kFix.Position(), kEnc.Bytes().size());
    // The binary form has no lines or tags, so the line number stays 1 and the last tag stays
    // empty.
    EXPECT_EQ(r.GetLineNumber(), 1U);
    EXPECT_TRUE(r.GetLastTagRead().IsEmpty());
}

// Two byte orders times four alignment codes give 8 runs.
INSTANTIATE_TEST_SUITE_P(AllLayouts, StreamReaderBinaryLayout,
                         testing::Combine(testing::Bool(), testing::Values(0U, 1U, 2U, 3U)));

TEST(StreamReaderBinary, PaddingDependsOnlyOnScalarSize)
{
    struct Case
    {
        FileAlignment_t eAlignment;
        // With A = 1, 2, 4 or 8 bytes the padding is (A - s % A) % A. Size 5 at A = 4 gives 4 - 1
        // = 3, and sizes 0, 4 and 8 need none.
        unsigned int auiPadding[9]; // for scalar sizes 0 to 8
    };
    const Case akCases[] = {
        {FILEALIGNMENT_NONE, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {FILEALIGNMENT_2, {0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {FILEALIGNMENT_4, {0, 3, 2, 1, 0, 3, 2, 1, 0}},
        {FILEALIGNMENT_8, {0, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    CGUIStreamReaderBinary kReader;
    for (const Case& kCase : akCases)
    {
        kReader.SetFileAlignment(kCase.eAlignment);
        for (unsigned int s = 0; s <= 8; ++s)
        {
            EXPECT_EQ(kReader.GetPadding(s), kCase.auiPadding[s])
                << "alignment " << kCase.eAlignment << " size " << s;
        }
    }

    // Fixed bytes, not the test encoder: alignment 2 puts 3 bytes before a byte, 2
    // before a short, none before an int; "ab" takes 3 bytes and 1 of padding, a
    // 4-character string 5 and 3. The position in the file plays no part.
    CMemoryStream kStream(Bytes({0,   2,   0,    1,                // header
                                 9,   9,   9,    0x41,             // byte
                                 9,   9,   0x12, 0x34,             // short
                                 0,   0,   0,    5,                // int
                                 'a', 'b', 0,    9,                // "ab"
                                 'w', 'x', 'y',  'z',  0, 9, 9, 9, // "wxyz"
                                 0,   0,   0,    2,                // bool 2: false
                                 0,   0,   0,    3}));             // bool 3: true
    // The header replaces the eight-byte alignment left over from the loop with code 2, which
    // means four bytes.
    kReader.SetStreamingFile(kStream.File());
    ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1U);
    // Padding stands before a number but after a string. The filler bytes are 9, so a read that
    // took padding for data would show.
    EXPECT_EQ(kReader.ReadUByte("b"), 0x41);
    EXPECT_EQ(kReader.ReadShort("s"), 0x1234);
    EXPECT_EQ(kReader.ReadInt("i"), 5);
    EXPECT_EQ(ToStd(kReader.ReadString("t")), "ab");
    EXPECT_EQ(ToStd(kReader.ReadString("t")), "wxyz");
    // The words 2 and 3 tell the lowest bit apart from a test for nonzero, which would call both
    // true.
    EXPECT_FALSE(kReader.ReadBool("f"));
    EXPECT_TRUE(kReader.ReadBool("t"));
    // Header 4, byte 4, short 4, int 4, "ab" 4, "wxyz" 8 and two bools of 4 each add up to 36.
    EXPECT_EQ(kStream.File()->GetPosition(), 36U);

    // With eight-byte alignment an int is preceded by 4 bytes.
    CMemoryStream kStream8(Bytes({0, 3, 0, 1, 9, 9, 9, 9, 0, 0, 1, 0}));
    // The reader moves to the second file without a reset in between; the new header raises the
    // alignment from four bytes to eight.
    kReader.SetStreamingFile(kStream8.File());
    ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1U);
    EXPECT_EQ(kReader.ReadUInt("u"), 256U);
    kReader.ResetStreamingFile();
}

TEST(StreamReaderBinary, ColorKindIsKeptAsRead)
{
    CBinaryEncoder kEnc(true, 0);
    // Kind 5 is neither of the kinds used in the layout test, 0 for a literal and 1 for a
    // property. The reader passes it on without judging it.
    kEnc.Header(1).Color(5, static_cast<unsigned int>(-3));
    BinaryFixture kFix(kEnc);
    ASSERT_EQ(kFix.m_kReader.ReadStreamingFileHeader(), 1U);
    EXPECT_EQ(kFix.m_kReader.ReadColor("c"), ColorValue_t(5, static_cast<unsigned int>(-3)));
}

// A binary file holds a whole word where the field holds less: a value the field cannot hold is refused
// once the word is read, not cut to the field.
TEST(StreamReaderBinary, AWordNarrowedToItsFieldTakesOnlyTheFieldsRange)
{
    CBinaryEncoder kEnc(true, 0);
    // In order: 255 fits unsigned char, while 256 and -1 do not; 2147483647 fits unsigned int,
    // while -1 does not; 7 shows that the reader is still in step.
    kEnc.Header(1).Int(255).Int(256).Int(-1).Int(2147483647).Int(-1).Int(7);
    BinaryFixture kFix(kEnc);
    ASSERT_EQ(kFix.m_kReader.ReadStreamingFileHeader(), 1U);
    CGUIStreamReaderBinary& r = kFix.m_kReader;
    CLogCapture kLog;
    EXPECT_EQ(r.ReadIntAs<unsigned char>("a"), 255);
    // Each call consumes the next word of the file, so the rows must stay in this order. The text
    // is the end of the expected log line.
    const std::pair<std::function<void()>, const char*> akRefused[] = {
        {[&r] { r.ReadIntAs<unsigned char>("a"); }, "256). The number lies outside 0 to 255."},
        {[&r] { r.ReadIntAs<unsigned char>("a"); }, "-1). The number lies outside 0 to 255."},
    };
    for (const auto& kRefused : akRefused)
    {
        EXPECT_THROW(kRefused.first(), CGUIStreamingException);
    }
    // The word is read as a signed int, so the upper limit for unsigned int is 2147483647, as the
    // last message says, and not 4294967295.
    EXPECT_EQ(r.ReadIntAs<unsigned int>("a"), 2147483647U);
    EXPECT_THROW(r.ReadIntAs<unsigned int>("a"), CGUIStreamingException);
    // Each refused word was read whole: the next one is read in step.
    EXPECT_EQ(r.ReadInt("a"), 7);
    ASSERT_EQ(kLog.m_kLines.size(), 3U);
    for (unsigned int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(kLog.m_kLines[i],
                  std::string("ERROR: CGUIStreamReaderBinary::ReadInt: Could not convert input (") +
                      akRefused[i].second + "\n");
    }
    EXPECT_EQ(kLog.m_kLines[2],
              "ERROR: CGUIStreamReaderBinary::ReadInt: Could not convert input (-1). The number "
              "lies outside 0 to 2147483647.\n");
}

TEST(StreamReaderBinary, ReadWithoutFileThrowsPlainException)
{
    struct Case
    {
        // The method named in the message is the one that does the reading, which may differ from
        // the one called: ReadHex reports ReadUInt, while ReadColor, ReadTextID and the header
        // report ReadInt.
        const char* pcMessage;
        std::function<void(CGUIStreamReaderBinary&)> fnRead;
    };
    Zt_TArray<unsigned char> kData;
    const Case akCases[] = {
        {"ReadUByte", [](CGUIStreamReaderBinary& r) { r.ReadUByte("x"); }},
        {"ReadByte", [](CGUIStreamReaderBinary& r) { r.ReadByte("x"); }},
        {"ReadUShort", [](CGUIStreamReaderBinary& r) { r.ReadUShort("x"); }},
        {"ReadShort", [](CGUIStreamReaderBinary& r) { r.ReadShort("x"); }},
        {"ReadUInt", [](CGUIStreamReaderBinary& r) { r.ReadUInt("x"); }},
        {"ReadUInt", [](CGUIStreamReaderBinary& r) { r.ReadHex("x"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadInt("x"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadColor("x"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadTextID("x"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadStreamingFileHeader(); }},
        {"ReadFloat", [](CGUIStreamReaderBinary& r) { r.ReadFloat("x"); }},
        {"ReadBool", [](CGUIStreamReaderBinary& r) { r.ReadBool("x"); }},
        {"ReadString", [](CGUIStreamReaderBinary& r) { r.ReadString("x"); }},
        {"ReadBinary", [&kData](CGUIStreamReaderBinary& r) { r.ReadBinary(kData, "x"); }},
    };
    // One reader without a file serves all the cases, so a failed read must not change how the
    // next one fails.
    CGUIStreamReaderBinary kReader;
    for (const Case& kCase : akCases)
    {
        CLogCapture kLog;
        // Becomes true only in the second handler. A CGUIStreamingException is caught by the first
        // and leaves it false, which fails the case.
        bool bPlain = false;
        try
        {
            kCase.fnRead(kReader);
        }
        catch (const CGUIStreamingException&)
        {
        }
        catch (const CGUIException&)
        {
            bPlain = true;
        }
        EXPECT_TRUE(bPlain) << kCase.pcMessage;
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{std::string("ERROR: CGUIStreamReaderBinary::") +
                                                          kCase.pcMessage + ": No valid input file."});
    }
}

// A file that ends early fails instead of reading missing bytes as zeros.
TEST(StreamReaderBinary, ShortReadThrowsStreamingException)
{
    struct Case
    {
        const char* pcName;
        std::string kBytes; // after a big-endian header with alignment 2
        std::function<void(CGUIStreamReaderBinary&)> fnRead;
        // The operation the message must name. A cut length word inside a block is reported as
        // ReadBinary, not as an integer read.
        const char* pcOperation;
    };
    Zt_TArray<unsigned char> kData;
    // Alignment code 2 means four bytes. "short cut" therefore spends two bytes on padding and
    // finds one of the two it needs, and "binary padding cut" has its three data bytes but lacks
    // the one byte of padding after them.
    const Case akCases[] = {
        {"int cut", Bytes({0, 0, 1}), [](CGUIStreamReaderBinary& r) { r.ReadInt("x"); }, "ReadInt"},
        {"short cut", Bytes({0, 0, 1}), [](CGUIStreamReaderBinary& r) { r.ReadShort("x"); }, "ReadShort"},
        {"nothing left", Bytes({}), [](CGUIStreamReaderBinary& r) { r.ReadFloat("x"); }, "ReadFloat"},
        {"padding cut", Bytes({0, 0}), [](CGUIStreamReaderBinary& r) { r.ReadUByte("x"); }, "ReadUByte"},
        {"byte after padding", Bytes({0, 0, 0}), [](CGUIStreamReaderBinary& r) { r.ReadByte("x"); },
         "ReadByte"},
        {"string without end", Bytes({'a', 'b'}), [](CGUIStreamReaderBinary& r) { r.ReadString("x"); },
         "ReadString"},
        {"string padding cut", Bytes({'a', 'b', 0}), [](CGUIStreamReaderBinary& r) { r.ReadString("x"); },
         "ReadString"},
        {"binary length cut", Bytes({0, 0}),
         [&kData](CGUIStreamReaderBinary& r) { r.ReadBinary(kData, "x"); }, "ReadBinary"},
        {"binary padding cut", Bytes({0, 0, 0, 3, 7, 7, 7}),
         [&kData](CGUIStreamReaderBinary& r) { r.ReadBinary(kData, "x"); }, "ReadBinary"},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CMemoryStream kStream(Bytes({0, 2, 0, 1}) + kCase.kBytes);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kStream.File());
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1U);
        // Capturing starts after the header, so the single line expected below comes from the
        // failing read.
        CLogCapture kLog;
        bool bThrown = false;
        try
        {
            kCase.fnRead(kReader);
        }
        catch (const CGUIStreamingException& e)
        {
            bThrown = true;
            EXPECT_EQ(e.GetLine(), 1U);
            EXPECT_TRUE(e.GetFileName().IsEmpty());
        }
        EXPECT_TRUE(bThrown);
        ASSERT_EQ(kLog.m_kLines.size(), 1U);
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // line and leaves the rest open.
        EXPECT_EQ(kLog.m_kLines[0].rfind(std::string("ERROR: CGUIStreamReaderBinary::") + kCase.pcOperation +
                                             ": Unexpected end of file.",
                                         0),
                  0U)
            << kLog.m_kLines[0];
        kReader.ResetStreamingFile();
    }
}

TEST(StreamReaderBinary, BinaryLengthBeyondFileIsRefusedBeforeAllocating)
{
    // A length of nearly 4 GiB with 3 bytes behind it.
    CMemoryStream kStream(Bytes({1, 0, 0, 1, 0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3}));
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(kStream.File());
    ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1U);
    // Size 2 and the value 42 are markers: both must survive the refused read.
    Zt_TArray<unsigned char> kData(2);
    kData[0] = 42;
    CLogCapture kLog;
    // The little-endian bytes F0 FF FF FF give 0xFFFFFFF0, which is 4294967280. The reader
    // compares this with the 3 bytes left before it touches the array.
    EXPECT_THROW(kReader.ReadBinary(kData, "x"), CGUIStreamingException);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{
                                 "ERROR: CGUIStreamReaderBinary::ReadBinary: Block length 4294967280 exceeds "
                                 "the 3 bytes left in the file.\n"});
    // Nothing was resized or read.
    EXPECT_EQ(kData.GetQuantity(), 2U);
    EXPECT_EQ(kData[0], 42);
    // Four bytes of header and four of length have been read; the block itself has not been
    // started.
    EXPECT_EQ(kStream.File()->GetPosition(), 8U);
    kReader.ResetStreamingFile();
}

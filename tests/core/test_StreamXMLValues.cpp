/*
 * Runs the XML stream writer and reader against memory-backed files and pins the exact text
 * written, the values read back, the line numbers and the wording of errors. Most tests go through
 * a few helpers: one returns what a fresh writer produced, one runs a read lambda on a fresh
 * reader, and one expects that read to throw and log a single line. Value tests share an element
 * named V, so tables list just the inner text and the helper adds the tags. Reads go forward
 * through the file, so a lambda must ask for elements in the order the text holds them. Two
 * failure styles are told apart: a tag mismatch throws with both tag names and logs nothing, while
 * conversion, markup and file failures log one line and throw with empty tags.
 */
#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// Gives kWrite a fresh writer and hands back the bytes it left in the memory file. The check for a
// failed write is an EXPECT, since a gtest ASSERT returns without a value and so cannot stand in a
// function that returns a string.
std::string Written(const std::function<void(CGUIStreamWriterXML&)>& kWrite)
{
    // Room for 65536 bytes. Output past that would raise the writer's failure flag and be caught
    // by the expectation below.
    CMemoryStream kStream(1 << 16);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    kWrite(kWriter);
    EXPECT_FALSE(kWriter.HasWriteFailed());
    return kStream.Written();
}

// Runs a read over the given file text with a fresh XML reader.
template <typename T>
T ReadFrom(const std::string& kText, const std::function<T(CGUIStreamReaderXML&)>& kRead)
{
    // Declared before the reader, so it is destroyed after it: the reader works on this stream's
    // file for its whole life.
    CMemoryStream kStream(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    return kRead(kReader);
}

// Serves both directions: it is the expected output of a write and the input of a read. The value
// goes in unescaped, so a test can place raw markup or broken bytes between the tags. The line
// feed at the end matches what the writer puts after an element.
std::string Element(const char* pcValue)
{
    return std::string("<V>") + pcValue + "</V>\n";
}

// Expects the read to fail with exactly one logged line; returns the exception's line.
unsigned int ExpectFailure(const std::string& kText, const std::function<void(CGUIStreamReaderXML&)>& kRead,
                           const std::string& kMessage)
{
    // Has to exist before the read starts, or the logged line would be missed.
    CLogCapture kLog;
    // Stays 0 when nothing is thrown. Line numbers start at 1, so a caller that compares the
    // result cannot mistake 0 for a real line.
    unsigned int uiLine = 0;
    try
    {
        // The read's own result does not matter here, so the lambda returns a dummy 0 to fit the
        // int form of ReadFrom.
        ReadFrom<int>(kText,
                      [&](CGUIStreamReaderXML& r)
                      {
                          kRead(r);
                          return 0;
                      });
        ADD_FAILURE() << "no exception for " << kText;
    }
    catch (const CGUIStreamingException& e)
    {
        uiLine = e.GetLine();
        // Empty tags mark this as a failure other than a tag mismatch, which fills in both.
        EXPECT_TRUE(e.GetExpectedTag().IsEmpty());
        EXPECT_TRUE(e.GetReadTag().IsEmpty());
    }
    EXPECT_EQ(kLog.m_kLines.size(), 1u) << kText;
    // The count above is an EXPECT and does not stop the function, so an empty log must be ruled
    // out before the first line is read.
    if (!kLog.m_kLines.empty())
    {
        // The prefix is added here. Callers pass the rest of the line in full, with its closing
        // line feed.
        EXPECT_EQ(kLog.m_kLines[0], "ERROR: " + kMessage) << kText;
    }
    return uiLine;
}
} // namespace

// Compares the writer's output byte for byte. The rows hold the text expected between the V tags,
// and the calls whose output has another shape are checked on their own.
TEST(StreamXMLValues, WrittenText)
{
    struct Case
    {
        std::function<void(CGUIStreamWriterXML&)> write;
        // Null marks the file header row, whose element is FileVersion and not V, so the loop
        // compares it with a whole line instead.
        const char* text;
    };
    // Integers are written in decimal at the ends of their ranges. WriteHex pads to eight
    // upper-case digits, so 0xFF00 gives 0x0000FF00. Floats get six decimals. A colour of kind 0
    // is a lower-case hexadecimal literal, with plain 0x0 for zero, while kind 1 is written as a
    // signed decimal: the unsigned form of -3 comes out as -3. The lowest int is spelled
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const Case kCases[] = {
        {[](CGUIStreamWriterXML& w) { w.WriteUByte(255, "V"); }, "255"},
        {[](CGUIStreamWriterXML& w) { w.WriteByte(-128, "V"); }, "-128"},
        {[](CGUIStreamWriterXML& w) { w.WriteUShort(65535, "V"); }, "65535"},
        {[](CGUIStreamWriterXML& w) { w.WriteShort(-2, "V"); }, "-2"},
        {[](CGUIStreamWriterXML& w) { w.WriteUInt(0xFFFFFFFF, "V"); }, "4294967295"},
        {[](CGUIStreamWriterXML& w) { w.WriteInt(-2147483647 - 1, "V"); }, "-2147483648"},
        {[](CGUIStreamWriterXML& w) { w.WriteHex(0xFF00, "V"); }, "0x0000FF00"},
        {[](CGUIStreamWriterXML& w) { w.WriteHex(0xabcdef12, "V"); }, "0xABCDEF12"},
        {[](CGUIStreamWriterXML& w) { w.WriteFloat(-0.5f, "V"); }, "-0.500000"},
        {[](CGUIStreamWriterXML& w) { w.WriteFloat(2e9f, "V"); }, "2000000000.000000"},
        {[](CGUIStreamWriterXML& w) { w.WriteBool(false, "V"); }, "false"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(ColorValue_t(0, 0), "V"); }, "0x0"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(ColorValue_t(0, 0x80FF), "V"); }, "0x000080ff"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(ColorValue_t(1, 0), "V"); }, "0"},
        {[](CGUIStreamWriterXML& w) { w.WriteColor(ColorValue_t(1, static_cast<unsigned int>(-3)), "V"); },
         "-3"},
        {[](CGUIStreamWriterXML& w) { w.WriteString(Zt_String(), "V"); }, ""},
        {[](CGUIStreamWriterXML& w) { w.WriteString(Zt_String("x\ny"), "V"); }, "x\ny"},
        {[](CGUIStreamWriterXML& w) { w.WriteBinary(Zt_TArray<unsigned char>(), "V"); }, ""},
        {[](CGUIStreamWriterXML& w) { w.WriteObjectID(static_cast<ObjectHandle_t>(-7), "V"); }, "-7"},
        {[](CGUIStreamWriterXML& w) { w.WritePropertyID(static_cast<GlobalProperty_t>(12), "V"); }, "12"},
        {[](CGUIStreamWriterXML& w) { w.WriteStreamingFileHeader(1); }, nullptr},
    };
    for (const Case& c : kCases)
    {
        if (c.text == nullptr)
        {
            EXPECT_EQ(Written(c.write), "<FileVersion>1</FileVersion>\n");
            continue;
        }
        EXPECT_EQ(Written(c.write), Element(c.text));
    }
    // A default UUID writes nothing at all, not even its tags, so a reader must not expect an
    // element there.
    EXPECT_EQ(Written([](CGUIStreamWriterXML& w) { w.WriteUUID(UUID_t(), "V"); }), "");
    // A comment tag is a bare tag and a line feed. The writer adds no slash by itself: the caller
    // passes "/Dialog" to close.
    EXPECT_EQ(Written(
                  [](CGUIStreamWriterXML& w)
                  {
                      w.WriteCommentTag("Dialog");
                      w.WriteCommentTag(Zt_String("/Dialog"));
                  }),
              "<Dialog>\n</Dialog>\n");
}

// Writes two values too long for a small buffer into one file and reads both back, so the second
// also shows that the first was consumed to its exact end.
TEST(StreamXMLValues, LongStringsAndBinaryRoundTrip)
{
    std::string kLong;
    for (int i = 0; i < 120; ++i)
    {
        // Gives 360 characters, each one special in XML, so the text survives only if writing and
        // reading agree on the escapes.
        kLong += "<&>";
    }
    // 3001 is 3 * 1000 + 1, so the Base64 text ends in a group that carries one byte and padding.
    Zt_TArray<unsigned char> kBytes(3001);
    for (unsigned int i = 0; i < kBytes.GetQuantity(); ++i)
    {
        // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, a run of 256
        // entries goes through all 256 byte values.
        kBytes[i] = static_cast<unsigned char>(i * 7);
    }
    const std::string kXML = Written(
        [&](CGUIStreamWriterXML& w)
        {
            w.WriteString(Zt_String(kLong.c_str()), "S");
            w.WriteBinary(kBytes, "B");
        });

    CMemoryStream kStream(kXML);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    // The order must be that of the writes, as the reader moves forward and checks the opening
    // tag's name.
    EXPECT_EQ(ToStd(kReader.ReadString("S")), kLong);
    Zt_TArray<unsigned char> kRead;
    kReader.ReadBinary(kRead, "B");
    // An ASSERT, because the loop below indexes the read array by the length of the written one.
    ASSERT_EQ(kRead.GetQuantity(), kBytes.GetQuantity());
    for (unsigned int i = 0; i < kBytes.GetQuantity(); ++i)
    {
        ASSERT_EQ(kRead[i], kBytes[i]) << i;
    }
}

// Shows which spellings an integer read takes: decimal or hexadecimal whatever the method is
// called, either case of the x, white space around the number, and a minus sign on zero.
TEST(StreamXMLValues, IntegerConversions)
{
    struct Case
    {
        const char* text;
        // Results are widened to long long so one table can hold both negative IDs and 4294967295
        // without either turning into the other.
        std::function<long long(CGUIStreamReaderXML&)> read;
        long long expected;
    };
    // ReadHex takes the plain decimal 255 and ReadInt takes 0x10 as 16: the prefix in the text
    // decides the base, not the method. The ID reads accept negative numbers.
    const Case kCases[] = {
        {"0x0000FF00", [](CGUIStreamReaderXML& r) { return r.ReadHex("V"); }, 0xFF00},
        {"255", [](CGUIStreamReaderXML& r) { return r.ReadHex("V"); }, 255},
        {"0x10", [](CGUIStreamReaderXML& r) { return r.ReadInt("V"); }, 16},
        {"  -42", [](CGUIStreamReaderXML& r) { return r.ReadInt("V"); }, -42},
        {"\n\t12 \r\n", [](CGUIStreamReaderXML& r) { return r.ReadUByte("V"); }, 12},
        {"0XfF", [](CGUIStreamReaderXML& r) { return r.ReadUByte("V"); }, 255},
        {"-0", [](CGUIStreamReaderXML& r) { return r.ReadUInt("V"); }, 0},
        {"4294967295", [](CGUIStreamReaderXML& r) { return r.ReadUInt("V"); }, 4294967295LL},
        {"-9", [](CGUIStreamReaderXML& r) { return r.ReadObjectID("V"); }, -9},
        {"-77", [](CGUIStreamReaderXML& r) { return r.ReadImageID("V"); }, -77},
        {"3", [](CGUIStreamReaderXML& r) { return r.ReadTextID("V"); }, 3},
        {"-2", [](CGUIStreamReaderXML& r) { return r.ReadFontID("V"); }, -2},
        {"4", [](CGUIStreamReaderXML& r) { return r.ReadSoundID("V"); }, 4},
        {"-4", [](CGUIStreamReaderXML& r) { return r.ReadGeneralResourceID("V"); }, -4},
        {"5", [](CGUIStreamReaderXML& r) { return r.ReadDataPoolID("V"); }, 5},
        {"-18", [](CGUIStreamReaderXML& r) { return r.ReadPropertyID("V"); }, -18},
        {"6", [](CGUIStreamReaderXML& r) { return r.ReadAnimationChainID("V"); }, 6},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(ReadFrom<long long>(Element(c.text), c.read), c.expected) << c.text;
    }
}

TEST(StreamXMLValues, FloatBoolAndColorConversions)
{
    auto kFloat = [](CGUIStreamReaderXML& r) { return r.ReadFloat("V"); };
    EXPECT_EQ(ReadFrom<float>(Element("3.25"), kFloat), 3.25f);
    EXPECT_EQ(ReadFrom<float>(Element("1.5e3"), kFloat), 1500.0f);
    // The upper end of the range ReadFloat accepts is itself allowed; larger numbers are refused
    // in ConversionFailures.
    EXPECT_EQ(ReadFrom<float>(Element("1000000000.000000"), kFloat), 1e9f);
    // Covers a point without digits before or after it, a capital E and a number without a point.
    // The expected value comes from std::stof, which skips leading white space and stops at the
    // first character it cannot use, so " -.5 " gives -0.5.
    for (const char* pcText : {" -.5 ", "-5.", "1E-1", "7"})
    {
        EXPECT_EQ(ReadFrom<float>(Element(pcText), kFloat), std::stof(pcText)) << pcText;
    }

    auto kBool = [](CGUIStreamReaderXML& r) { return r.ReadBool("V"); };
    EXPECT_TRUE(ReadFrom<bool>(Element("true"), kBool));
    // These read as false without an exception. White space is not trimmed as it is for numbers,
    // so "true " with its trailing space is false as well.
    for (const char* pcText : {"True", "1", "", "true ", "yes"})
    {
        EXPECT_FALSE(ReadFrom<bool>(Element(pcText), kBool)) << pcText;
    }

    struct ColorCase
    {
        const char* text;
        // 0 for a colour literal, 1 for a value that refers to a property by its ID.
        int kind;
        unsigned int value;
    };
    // The kind follows from how the text begins. "0xFF" is a literal, but " 0xFF" starts with a
    // space and becomes kind 1 with the same number. Negative IDs are kept in the unsigned field
    // by their bit pattern: -3 is stored as 4294967293 and -2147483648 as 0x80000000.
    const ColorCase kColors[] = {
        {"0x0", 0, 0},
        {"0xff00ff00", 0, 0xFF00FF00},
        {"0XFF", 0, 0xFF},
        {"5", 1, 5},
        {" 0xFF", 1, 0xFF},
        {"-3", 1, static_cast<unsigned int>(-3)},
        {"-2147483648", 1, 0x80000000u},
    };
    for (const ColorCase& c : kColors)
    {
        const ColorValue_t kColor =
            ReadFrom<ColorValue_t>(Element(c.text), [](CGUIStreamReaderXML& r) { return r.ReadColor("V"); });
        EXPECT_EQ(kColor.m_iKind, c.kind) << c.text;
        EXPECT_EQ(kColor.m_uiValue, c.value) << c.text;
    }
}

TEST(StreamXMLValues, StringsUnescapeAndKeepLineFeeds)
{
    auto kString = [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); };
    EXPECT_EQ(ReadFrom<std::string>(Element("&lt;&amp;&apos;"), kString), "<&'");
    // The character reference for a line feed turns into two characters, a backslash and an n, and
    // not into a real line feed.
    EXPECT_EQ(ReadFrom<std::string>(Element("a&#10;b"), kString), "a\\nb");
    // Replaced text is not scanned again: "&amp;" becomes "&", and the "#10;" after it stays as it
    // is. A second pass would turn this into a line feed reference.
    EXPECT_EQ(ReadFrom<std::string>(Element("&amp;#10;"), kString), "&#10;");
    // A raw line feed inside the value is kept, unlike the reference form above.
    EXPECT_EQ(ReadFrom<std::string>(Element("two\nlines"), kString), "two\nlines");
    EXPECT_EQ(ReadFrom<std::string>(Element("\xE2\x82\xAC"), kString), "\xE2\x82\xAC");
    // The closing tag's name is not checked.
    EXPECT_EQ(ReadFrom<std::string>("<V>x</W>\n", kString), "x");
}

// A text the program would cut or change in silence is read with every letter as written, in step
// with the file, and named in one line for the value.
TEST(StreamXMLValues, ATextReadOtherThanWrittenIsKeptAsWrittenAndNamedOnce)
{
    // The UTF-8 form of U+FFFD, the replacement character, expected once for each byte that is not
    // UTF-8.
    const std::string kMark = "\xEF\xBF\xBD";
    // The rows cover bytes that are not UTF-8, a "<" that closes nothing, references that are not
    // taken, and two texts that are fine. Byte positions in the messages count from 0: in "Gr"
    // followed by two bad bytes, the first of them is byte 2. That literal is split before "e
    // button" because the e would otherwise be read as another digit of the hexadecimal escape.
    const struct
    {
        const char* pcWhat;
        // What stands between the tags in the file, unescaped.
        std::string kValue;
        // What ReadString is expected to return.
        std::string kText;
        // A part of the expected log line. Empty means that nothing may be logged.
        std::string kLine;
    } akCases[] = {
        {"Latin-1 bytes",
         "Gr\xFC\xDF"
         "e button",
         "Gr" + kMark + kMark + "e button",
         "gives V a text of 2 bytes that are not UTF-8, the first at byte 2: each is drawn as the "
         "replacement "
         "character"},
        {"a lone continuation byte", "a\x80", "a" + kMark,
         "gives V a text of 1 byte that is not UTF-8, at byte 1"},
        {"an unescaped '<'", "a<b", "a<b", "gives V the text 'a<b', whose '<' opens no closing tag"},
        {"a bare tag", "x<b>y", "x<b>y", "gives V the text 'x<b>y', whose '<' opens no closing tag"},
        {"a bare element", "<b>x</b>y", "<b>x</b>y",
         "gives V the text '<b>x</b>y', whose '<' opens no closing tag"},
        {"&nbsp;", "a&nbsp;b", "a&nbsp;b",
         "gives V the reference '&nbsp;', which a description file does not take"},
        {"a malformed reference", "&#xZZ;", "&#xZZ;", "gives V the reference '&#xZZ;'"},
        {"a numeric reference", "&#66;", "&#66;", "gives V the character reference '&#66;'"},
        {"a lone ampersand", "Tom & Jerry", "Tom & Jerry", ""},
        {"the escapes", "&lt;&amp;&gt;&apos;&quot;", "<&>'\"", ""},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        streamtest::CLogCapture kLog;
        // A second element follows the value, and reading 7 from it shows that the reader stopped
        // at the right closing tag even when the text held a stray "<" or a whole inner element.
        const std::string kRead = ReadFrom<std::string>(Element(rkCase.kValue.c_str()) + "<N>7</N>\n",
                                                        [](CGUIStreamReaderXML& r)
                                                        {
                                                            const std::string kText =
                                                                ToStd(r.ReadString("V"));
                                                            EXPECT_EQ(7, r.ReadInt("N"));
                                                            return kText;
                                                        });
        EXPECT_EQ(rkCase.kText, kRead);
        if (rkCase.kLine.empty())
        {
            EXPECT_TRUE(kLog.m_kLines.empty()) << ::testing::PrintToString(kLog.m_kLines);
            // Leaves before the checks below, which need a logged line to look at.
            continue;
        }
        ASSERT_EQ(1u, kLog.m_kLines.size()) << ::testing::PrintToString(kLog.m_kLines);
        // Searches for the fixed start and, below, for the case's own words, since the line holds
        // more text between and after them.
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("ERROR: CGUIStreamReaderXML::ReadString: The description "))
            << kLog.m_kLines[0];
        EXPECT_NE(std::string::npos, kLog.m_kLines[0].find(rkCase.kLine)) << kLog.m_kLines[0];
    }
}

TEST(StreamXMLValues, TextBetweenElementsIsSkipped)
{
    const std::string kText = "  stray words\n\t<A>1</A> more\n\n   <B>2</B>";
    ReadFrom<int>(kText,
                  [](CGUIStreamReaderXML& r)
                  {
                      EXPECT_EQ(r.ReadInt("A"), 1);
                      EXPECT_EQ(r.ReadInt("B"), 2);
                      EXPECT_EQ(r.GetLineNumber(), 4u);
                      return 0;
                  });
}

// Names are compared with their case, so "dialog" does not satisfy "Dialog".
TEST(StreamXMLValues, TagMismatchThrowsWithBothTagsAndLogsNothing)
{
    const std::pair<std::string, std::function<void(CGUIStreamReaderXML&)>> kCases[] = {
        {"\n<dialog>\n", [](CGUIStreamReaderXML& r) { r.DeleteCommentTag("Dialog"); }},
        {"\n<dialog>\n", [](CGUIStreamReaderXML& r) { r.DeleteCommentTag(Zt_String("Dialog")); }},
        {"\n<dialog>1</dialog>\n", [](CGUIStreamReaderXML& r) { r.ReadInt("Dialog"); }},
    };
    for (const auto& c : kCases)
    {
        CLogCapture kLog;
        try
        {
            ReadFrom<int>(c.first,
                          [&](CGUIStreamReaderXML& r)
                          {
                              c.second(r);
                              return 0;
                          });
            ADD_FAILURE() << "no exception for " << c.first;
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_EQ(e.GetLine(), 2u);
            EXPECT_EQ(ToStd(e.GetExpectedTag()), "Dialog");
            const std::string kReadTag = ToStd(e.GetReadTag());
            EXPECT_EQ(kReadTag, "dialog");
            EXPECT_EQ(ToStd(e.Report()), "Problem encountered while streaming file  (Line 2) Expected tag: "
                                         "Dialog. Read tag: " +
                                             kReadTag + ". \n");
        }
        // The exception carries all there is to say, and reporting it is left to whoever catches
        // it.
        EXPECT_TRUE(kLog.m_kLines.empty());
    }
}

// A description file holds elements only. What else XML allows is named for what it is, at the line
// it opens on, wherever a tag is read: where any name would do as where one is expected.
TEST(StreamXMLValues, MarkupOtherThanElementsIsNamedForWhatItIsAtItsLine)
{
    const std::string kNotTaken = "which a description file does not take";
    // Reads a single tag of a known name, so the odd markup is met where "Dialog" is expected.
    const std::function<void(CGUIStreamReaderXML&)> kDialog = [](CGUIStreamReaderXML& r)
    { r.DeleteCommentTag("Dialog"); };
    // The empty name in the second call accepts any tag, as when an object's class is not known
    // beforehand. A comment must still be refused there and not taken for a class name.
    const std::function<void(CGUIStreamReaderXML&)> kAnyObject = [](CGUIStreamReaderXML& r)
    {
        r.DeleteCommentTag("Dialog");
        r.DeleteCommentTag("");
    };
    // Meets the markup as the opening tag of a value read and not of a plain tag read.
    const std::function<void(CGUIStreamReaderXML&)> kText = [](CGUIStreamReaderXML& r)
    {
        r.DeleteCommentTag("Dialog");
        r.ReadString("Text");
    };
    const struct
    {
        std::string kText;
        std::function<void(CGUIStreamReaderXML&)> kRead;
        // Expected twice: as the number inside the message and as the line the exception carries.
        unsigned int uiLine;
        // The words after "holds". Line feeds and bytes that are not UTF-8 appear in it as
        // escapes, so the message stays on one line.
        std::string kWhat;
    } akCases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dialog>\n", kDialog, 1,
         "an XML declaration, '<?xml version=\"1.0\" encoding=\"UTF-8\"?>', " + kNotTaken + "."},
        {"\n<?xml-stylesheet href=\"a.css\"?>\n<Dialog>\n", kDialog, 2,
         "an XML processing instruction, '<?xml-stylesheet href=\"a.css\"?>', " + kNotTaken + "."},
        {"<!DOCTYPE Dialog>\n<Dialog>\n", kDialog, 1,
         "an XML markup declaration, '<!DOCTYPE Dialog>', " + kNotTaken + "."},
        // Taken for an object's opening tag, it would fail at the tag after it.
        {"<Dialog>\n<!-- note -->\n<GUIButton>\n", kAnyObject, 2,
         "an XML comment, '<!-- note -->', " + kNotTaken + "."},
        // Named where it opens, not where it ends.
        {"<Dialog>\n\n<!-- one\ntwo -->\n<GUIButton>\n", kAnyObject, 3,
         "an XML comment, '<!-- one\\ntwo -->', " + kNotTaken + "."},
        {"<Dialog>\n<Text/>\n", kText, 2,
         "an empty-element tag, '<Text/>', " + kNotTaken + ": an empty value is written '<Text></Text>'."},
        {"<Dialog>\n<Text />\n", kText, 2,
         "an empty-element tag, '<Text />', " + kNotTaken + ": an empty value is written '<Text></Text>'."},
        // A byte that is no UTF-8 is shown, as an escape, where it stands.
        {"<Dialog>\n<T\xE9xt/>\n", kText, 2,
         "an empty-element tag, '<T\\xE9xt/>', " + kNotTaken +
             ": an empty value is written '<T\\xE9xt></T\\xE9xt>'."},
        {"<Dialog>\n<Text lang=\"en\">x</Text>\n", kText, 2,
         "a tag with an attribute, '<Text lang=\"en\">', " + kNotTaken + "."},
        {"<Dialog>\n<GUIButton/>\n", kAnyObject, 2,
         "an empty-element tag, '<GUIButton/>', " + kNotTaken +
             ": an empty value is written '<GUIButton></GUIButton>'."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kText);
        const std::string kLine = std::to_string(rkCase.uiLine);
        // The message names DeleteCommentTag even for the cases that call ReadString, because a
        // value read fetches its opening tag through the same check.
        EXPECT_EQ(ExpectFailure(rkCase.kText, rkCase.kRead,
                                "CGUIStreamReaderXML::DeleteCommentTag: Line " + kLine + " holds " +
                                    rkCase.kWhat + "\n"),
                  rkCase.uiLine);
    }
    // A closing tag, and a name with a slash inside it, are read as they were.
    ReadFrom<int>("<Dialog>\n<a/b>\n</Dialog>\n",
                  [](CGUIStreamReaderXML& r)
                  {
                      r.DeleteCommentTag("Dialog");
                      r.DeleteCommentTag("a/b");
                      r.DeleteCommentTag("/Dialog");
                      return 0;
                  });
}

// Feeds mismatches to DescribeTags, which picks its wording by what was read: a closing tag is
// said to close the open element, another tag is given beside the expected one, and an empty tag
// is left out.
TEST(StreamXMLValues, TagMismatchIsDescribedInWords)
{
    // Longer than the 200 characters that a quoted name keeps.
    const std::string kLong(300, 'L');
    const std::pair<std::string, const char*> kCases[] = {
        // A closing tag in place of another says what it closes.
        {"<A>\n</Wrong>\n", " \"</Wrong>\" closes \"<A>\"."},
        {"<A>\n<B>\n", " Expected tag '/A'. Read tag 'B'."},
        {"<A>\n<>\n", " Expected tag '/A'."},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.first);
        CLogCapture kLog;
        try
        {
            ReadFrom<int>(rkCase.first,
                          [](CGUIStreamReaderXML& r)
                          {
                              r.DeleteCommentTag("A");
                              r.DeleteCommentTag("/A");
                              return 0;
                          });
            ADD_FAILURE() << "no exception";
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_EQ(ToStd(CGUIStreamReader::DescribeTags(e)), rkCase.second);
        }
        EXPECT_TRUE(kLog.m_kLines.empty());
    }
    // Names from the file are quoted by their start and length.
    const CGUIStreamingException kLongNames(Zt_String(), 1, Zt_String(("/" + kLong).c_str()),
                                            Zt_String(("/" + kLong).c_str()));
    // The length counts the slash. The read name is "/" and 300 letters, so it is cut to the slash
    // and 199 letters and called 301 characters long. The opened element is named without the
    // slash, so it shows 200 letters and a length of 300.
    EXPECT_EQ(ToStd(CGUIStreamReader::DescribeTags(kLongNames)),
              " \"</" + kLong.substr(0, 199) + "... (301 characters)>\" closes \"<" + kLong.substr(0, 200) +
                  "... (300 characters)>\".");
    // An exception without tags, such as a failed conversion throws, adds no words.
    EXPECT_EQ(ToStd(CGUIStreamReader::DescribeTags(
                  CGUIStreamingException(Zt_String(), 1, Zt_String(), Zt_String()))),
              "");
}

TEST(StreamXMLValues, AnyNameIsAcceptedForAnEmptyTag)
{
    // An empty expected name turns the comparison off, and the whole text between the angle
    // brackets counts as the name. A space in it does not by itself make it a tag with an
    // attribute, and the line feed inside it still moves the line number to 2.
    ReadFrom<int>("<Some Tag\nwith a line feed>",
                  [](CGUIStreamReaderXML& r)
                  {
                      r.DeleteCommentTag("");
                      EXPECT_EQ(ToStd(r.GetLastTagRead()), "Some Tag\nwith a line feed");
                      EXPECT_EQ(r.GetLineNumber(), 2u);
                      return 0;
                  });
}

namespace
{
// A read and the method name its error message carries, which need not be the method called.
typedef std::pair<const char*, std::function<void(CGUIStreamReaderXML&)>> NamedRead_t;

// Every read of an integer, with the name its failure reports.
std::vector<NamedRead_t> IntegerReads()
{
    // Shared by the tests that expect the same refusal from each of these reads. ReadWrittenUInt
    // reports as ReadUInt and ReadObjectID as ReadInt, so a new entry needs the name found in the
    // log and not its own.
    return {
        {"ReadUByte", [](CGUIStreamReaderXML& r) { r.ReadUByte("V"); }},
        {"ReadByte", [](CGUIStreamReaderXML& r) { r.ReadByte("V"); }},
        {"ReadUInt", [](CGUIStreamReaderXML& r) { r.ReadUInt("V"); }},
        {"ReadUInt", [](CGUIStreamReaderXML& r) { r.ReadWrittenUInt("V"); }},
        {"ReadInt", [](CGUIStreamReaderXML& r) { r.ReadInt("V"); }},
        {"ReadHex", [](CGUIStreamReaderXML& r) { r.ReadHex("V"); }},
        {"ReadUShort", [](CGUIStreamReaderXML& r) { r.ReadUShort("V"); }},
        {"ReadShort", [](CGUIStreamReaderXML& r) { r.ReadShort("V"); }},
        // A colour reports with the name of the hexadecimal read.
        {"ReadHex", [](CGUIStreamReaderXML& r) { r.ReadColor("V"); }},
        {"ReadInt", [](CGUIStreamReaderXML& r) { r.ReadObjectID("V"); }},
    };
}
} // namespace

// Goes from text that is no number, through numbers outside a range, to the wider range of
// ReadFloatValue. Text that is no number gets the bare message; a number out of range gets a
// second sentence naming the limit.
TEST(StreamXMLValues, ConversionFailures)
{
    std::vector<NamedRead_t> kCases = IntegerReads();
    // Added here and not to the shared list, because a float takes spellings such as "1e3" that
    // the integer reads must refuse.
    kCases.push_back({"ReadFloat", [](CGUIStreamReaderXML& r) { r.ReadFloat("V"); }});
    for (const auto& c : kCases)
    {
        // The exception carries the line of the element's end. The value stays on the line of its
        // fault, a colour spread over two lines too, and a byte that is no UTF-8 keeps the log UTF-8.
        EXPECT_EQ(ExpectFailure("\n<V>a\nbc</V>\n", c.second,
                                std::string("CGUIStreamReaderXML::") + c.first +
                                    ": Could not convert input (a\\nbc).\n"),
                  3u)
            << c.first;
        // Carriage return, line feed and the stray byte are all shown as escapes. The first four
        // characters are a valid number, yet the text after them makes the whole value fail.
        ExpectFailure("\n<V>0xFF\r\n10\xE9</V>\n", c.second,
                      std::string("CGUIStreamReaderXML::") + c.first +
                          ": Could not convert input (0xFF\\r\\n10\\xE9).\n");
    }
    for (const auto& c : IntegerReads())
    {
        // A number is read from the whole text, never from a part of it; an empty one is no 0.
        for (const char* pcText :
             {"", " ", "+5", "1e3", "12abc", "1 2", "-", "--1", "- 1", "0x", "0x1G", "1.5", "e3"})
        {
            SCOPED_TRACE(std::string(c.first) + " '" + pcText + "'");
            ExpectFailure(Element(pcText), c.second,
                          std::string("CGUIStreamReaderXML::") + c.first + ": Could not convert input (" +
                              pcText + ").\n");
        }
    }
    // Hexadecimal text, fine for an integer, is refused here, as are a plus sign, a decimal comma
    // and "nan". An exponent needs digits of its own that form a whole number.
    for (const char* pcText : {"", "1e3 x", "0x10", "1.5e", "1e-", ".", "-.e1", "3,5", "1e3.5", "nan", "+1"})
    {
        ExpectFailure(
            Element(pcText), [](CGUIStreamReaderXML& r) { r.ReadFloat("V"); },
            std::string("CGUIStreamReaderXML::ReadFloat: Could not convert input (") + pcText + ").\n");
    }
    // Finite, and within what a coordinate or size takes.
    for (const char* pcText : {"1e39", "-1e39", "1.5e9", "-1000000100"})
    {
        // Floats near 1000000000 lie 64 apart, so -1000000100 rounds to -1000000128 and is past
        // the limit even after rounding. 1e39 is beyond a float altogether but gets this same
        // message, as the narrower range is the one that applies.
        ExpectFailure(
            Element(pcText), [](CGUIStreamReaderXML& r) { r.ReadFloat("V"); },
            std::string("CGUIStreamReaderXML::ReadFloat: Could not convert input (") + pcText +
                "). The number lies outside -1000000000 to 1000000000.\n");
    }
    // A value of its own (a data-pool value, a chart's axis range) takes any finite float, and the
    // coordinates read after it are held to their range again.
    const std::function<float(CGUIStreamReaderXML&)> kValue = [](CGUIStreamReaderXML& r)
    { return r.ReadFloatValue("V"); };
    // The same text that ReadFloat refuses above is accepted here.
    EXPECT_EQ(ReadFrom<float>(Element("1.5e9"), kValue), 1.5e9f);
    EXPECT_EQ(ReadFrom<float>(Element("-3e38"), kValue), -3e38f);
    for (const char* pcText : {"1e39", "-1e39"})
    {
        // The message names ReadFloat although ReadFloatValue was called; just the sentence about
        // the range differs.
        ExpectFailure(Element(pcText), kValue,
                      std::string("CGUIStreamReaderXML::ReadFloat: Could not convert input (") + pcText +
                          "). The number lies outside the range of a float.\n");
    }
    // The same text twice: the first element passes the wide read, and the second fails in
    // ReadFloat with the coordinate range in its message.
    ExpectFailure(
        Element("1.5e9") + Element("1.5e9"),
        [](CGUIStreamReaderXML& r)
        {
            EXPECT_EQ(r.ReadFloatValue("V"), 1.5e9f);
            r.ReadFloat("V");
        },
        "CGUIStreamReaderXML::ReadFloat: Could not convert input (1.5e9). The number lies outside "
        "-1000000000 to "
        "1000000000.\n");
}

// A number outside 32 bits would be cut to its low word: 4294967296 to 0, a count to no entries.
TEST(StreamXMLValues, ANumberBeyond32BitsIsRefusedByEveryIntegerRead)
{
    // The list mixes fields of 8, 16 and 32 bits, signed and unsigned, and they must all give the
    // same message for these numbers.
    const std::vector<NamedRead_t> kReads = IntegerReads();
    // The last two wrap to small numbers in 64 bits.
    for (const char* pcText : {"4294967296", "-2147483649", "0x100000000", " 00004294967296",
                               "18446744073709551616", "0x10000000000000000"})
    {
        // The 32-bit limit takes precedence over the field's own range: ReadUByte answers
        // 4294967296 with this message and not with "0 to 255".
        for (const auto& c : kReads)
        {
            SCOPED_TRACE(std::string(c.first) + " " + pcText);
            ExpectFailure(Element(pcText), c.second,
                          std::string("CGUIStreamReaderXML::") + c.first + ": Could not convert input (" +
                              pcText + "). The number does not fit in 32 bits.\n");
        }
    }

    // The read of an unsigned number as written takes both ends of both ranges, in any spelling.
    const std::pair<const char*, long long> kInRange[] = {
        {"4294967295", 4294967295LL},   {"-2147483648", -2147483648LL},          {"0xFFFFFFFF", 4294967295LL},
        {"-0x80000000", -2147483648LL}, {"000000000004294967295", 4294967295LL}, {"-1", -1}};
    for (const auto& c : kInRange)
    {
        SCOPED_TRACE(c.first);
        CLogCapture kLog;
        EXPECT_EQ(c.second, ReadFrom<long long>(Element(c.first), [](CGUIStreamReaderXML& r)
                                                { return r.ReadWrittenUInt("V"); }));
        // The streamed part is evaluated only when the check fails, that is when a line exists, so
        // taking the first one is fine.
        EXPECT_TRUE(kLog.m_kLines.empty()) << kLog.m_kLines[0];
    }
}

// A number that fits 32 bits but not its field would be cut to it in silence: 300 to an alpha of 44.
// Each read takes both ends of its field's range and refuses one past either.
TEST(StreamXMLValues, EachIntegerReadTakesTheRangeOfItsField)
{
    // One row for a read and the range it must accept. The same two bounds give the values to try
    // and the numbers expected in the message.
    struct Case
    {
        const char* pcName;
        // Widened to long long, so a value cut to its field or given the wrong sign would show in
        // the comparison.
        std::function<long long(CGUIStreamReaderXML&)> fnRead;
        // Both bounds are part of the range.
        long long llMin;
        long long llMax;
    };
    // The LL suffix makes the number 64 bits wide before the minus is applied, and leaves room to
    // step one below it later.
    const long long llIntMin = -2147483648LL;
    const long long llIntMax = 2147483647LL;
    // ReadIntAs goes through an int first, so for unsigned int the range is what both types share,
    // 0 to 2147483647. ReadIntIn takes its bounds from the call. The colour is cast back to int
    // because its field is unsigned: -3 would otherwise return as 4294967293.
    const Case kCases[] = {
        {"ReadUByte", [](CGUIStreamReaderXML& r) { return r.ReadUByte("V"); }, 0, 255},
        {"ReadByte", [](CGUIStreamReaderXML& r) { return r.ReadByte("V"); }, -128, 127},
        {"ReadUShort", [](CGUIStreamReaderXML& r) { return r.ReadUShort("V"); }, 0, 65535},
        {"ReadShort", [](CGUIStreamReaderXML& r) { return r.ReadShort("V"); }, -32768, 32767},
        {"ReadUInt", [](CGUIStreamReaderXML& r) { return r.ReadUInt("V"); }, 0, 4294967295LL},
        {"ReadUInt", [](CGUIStreamReaderXML& r) { return r.ReadWrittenUInt("V"); }, llIntMin, 4294967295LL},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadInt("V"); }, llIntMin, llIntMax},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadTextID("V"); }, llIntMin, llIntMax},
        {"ReadHex", [](CGUIStreamReaderXML& r) { return r.ReadHex("V"); }, 0, 4294967295LL},
        // A colour that is no literal names a property by its ID, an int.
        {"ReadHex", [](CGUIStreamReaderXML& r) { return static_cast<int>(r.ReadColor("V").m_uiValue); },
         llIntMin, llIntMax},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadIntAs<unsigned char>("V"); }, 0, 255},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadIntAs<short>("V"); }, -32768, 32767},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadIntAs<unsigned int>("V"); }, 0, llIntMax},
        {"ReadInt", [](CGUIStreamReaderXML& r) { return r.ReadIntIn("V", -3, 7); }, -3, 7},
    };
    for (const Case& c : kCases)
    {
        for (const long long llEnd : {c.llMin, c.llMax})
        {
            SCOPED_TRACE(std::string(c.pcName) + " " + std::to_string(llEnd));
            CLogCapture kLog;
            EXPECT_EQ(ReadFrom<long long>(Element(std::to_string(llEnd).c_str()), c.fnRead), llEnd);
            EXPECT_TRUE(kLog.m_kLines.empty()) << kLog.m_kLines[0];
        }
        // One step past either bound must be refused. In long long neither step can overflow.
        for (const long long llOutside : {c.llMin - 1, c.llMax + 1})
        {
            const std::string kText = std::to_string(llOutside);
            SCOPED_TRACE(std::string(c.pcName) + " " + kText);
            // Picks which of two messages to expect. For ReadInt, 2147483648 still fits unsigned
            // 32 bits and gets the range message, while -2147483649 fits neither form and gets the
            // 32-bit one. For ReadUInt, -1 gets the range message and 4294967296 the 32-bit one.
            const bool bBeyond32Bits = llOutside < llIntMin || llOutside > 4294967295LL;
            ExpectFailure(
                Element(kText.c_str()), [&c](CGUIStreamReaderXML& r) { c.fnRead(r); },
                std::string("CGUIStreamReaderXML::") + c.pcName + ": Could not convert input (" + kText +
                    ")." +
                    (bBeyond32Bits ? " The number does not fit in 32 bits."
                                   : " The number lies outside " + std::to_string(c.llMin) + " to " +
                                         std::to_string(c.llMax) + ".") +
                    "\n");
        }
    }
    // The range holds for hexadecimal text alike.
    ExpectFailure(
        Element("0x100"), [](CGUIStreamReaderXML& r) { r.ReadUByte("V"); },
        "CGUIStreamReaderXML::ReadUByte: Could not convert input (0x100). The number lies outside 0 to "
        "255.\n");
    // Hexadecimal text is taken as a number and not as a bit pattern: 0xFFFFFFFF is 4294967295,
    // not -1, so an int cannot hold it.
    ExpectFailure(
        Element("0xFFFFFFFF"), [](CGUIStreamReaderXML& r) { r.ReadInt("V"); },
        "CGUIStreamReaderXML::ReadInt: Could not convert input (0xFFFFFFFF). The number lies outside "
        "-2147483648 "
        "to 2147483647.\n");
}

TEST(StreamXMLValues, InvalidBase64Throws)
{
    // A space inside, a stray character after a full group, and characters outside the Base64
    // alphabet.
    for (const char* pcText : {"AQ ID", "AQID!", "%%%%"})
    {
        // Starts with four entries, so that the zero checked after the failed read shows the array
        // was emptied and old content does not remain.
        Zt_TArray<unsigned char> kData(4);
        CLogCapture kLog;
        CMemoryStream kStream(Element(pcText));
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        EXPECT_THROW(kReader.ReadBinary(kData, "V"), CGUIStreamingException) << pcText;
        EXPECT_EQ(kData.GetQuantity(), 0u);
        ASSERT_EQ(kLog.m_kLines.size(), 1u);
        EXPECT_EQ(kLog.m_kLines[0],
                  std::string("ERROR: CGUIStreamReaderXML::ReadBinary: Could not convert input (") + pcText +
                      ").\n");
    }

    // Pairs of text and the number of bytes it gives. Four characters carry three bytes, and
    // "QQ==" carries one. A single "Q" holds 6 bits, less than a byte, and yields an empty array
    // without an exception.
    const std::pair<const char*, unsigned int> kValid[] = {{"", 0}, {"Q", 0}, {"QQ==", 1}, {"AQID", 3}};
    for (const auto& c : kValid)
    {
        // The array begins larger than any of the results, so a size left over from before would
        // fail the check.
        Zt_TArray<unsigned char> kData(9);
        ReadFrom<int>(Element(c.first),
                      [&](CGUIStreamReaderXML& r)
                      {
                          r.ReadBinary(kData, "V");
                          return 0;
                      });
        EXPECT_EQ(kData.GetQuantity(), c.second) << c.first;
    }
}

// Covers files that end too soon, fail to open or are not set. For an early end, the message
// depends on the elements the reader still counts as open, so the cases vary which tags were read
// before the end.
TEST(StreamXMLValues, FileErrors)
{
    // The common start of these messages; what follows says where the file ended.
    const std::string kEOF = "Error while reading file. Zt_File error code: 4. ";
    // A file that ends early fails with the end-of-file code and the element it leaves open.
    for (const char* pcText : {"<V>12", "<V>12</V"})
    {
        ExpectFailure(
            pcText, [](CGUIStreamReaderXML& r) { r.ReadInt("V"); },
            kEOF + "The file ends before the closing tag of \"<V>\".\n");
    }
    // No tag was completed, so there is no open element to name.
    for (const char* pcText : {"<V", "   "})
    {
        ExpectFailure(
            pcText, [](CGUIStreamReaderXML& r) { r.ReadInt("V"); },
            kEOF + "The file ends before its first whole tag.\n");
    }
    // The innermost open element is named: closing tags and value elements close theirs, and a
    // closing tag of another name closes the innermost all the same.
    struct Nested
    {
        const char* pcText;
        std::function<void(CGUIStreamReaderXML&)> kRead;
        // The element that should be named as still open when the file runs out.
        const char* pcInnermost;
    };
    // In the first case V is closed again by its own read, which leaves B. In the second, B has
    // been closed, which leaves A. In the third, "</C>" takes B off although the names differ,
    // which leaves A as well.
    const Nested kNested[] = {
        {"<A>\n<B>\n<V>1</V>\n",
         [](CGUIStreamReaderXML& r)
         {
             r.DeleteCommentTag("A");
             r.DeleteCommentTag("B");
             r.ReadInt("V");
             r.DeleteCommentTag("/B");
         },
         "B"},
        {"<A>\n<B>\n</B>\n<V>1</V>\n",
         [](CGUIStreamReaderXML& r)
         {
             r.DeleteCommentTag("A");
             r.DeleteCommentTag("B");
             r.DeleteCommentTag("/B");
             r.ReadInt("V");
             r.DeleteCommentTag("/A");
         },
         "A"},
        {"<A>\n<B>\n</C>\n",
         [](CGUIStreamReaderXML& r)
         {
             // The file has three tags, so the fourth round is the one that hits the end.
             for (int i = 0; i < 4; ++i)
             {
                 r.DeleteCommentTag("");
             }
         },
         "A"},
    };
    for (const Nested& rkCase : kNested)
    {
        ExpectFailure(rkCase.pcText, rkCase.kRead,
                      kEOF + "The file ends before the closing tag of \"<" + rkCase.pcInnermost + ">\".\n");
    }
    // An empty memory file never opens.
    ExpectFailure(
        "", [](CGUIStreamReaderXML& r) { r.ReadInt("V"); },
        "Error while reading file. Zt_File error code: 1\n");
    // Reading past the last element.
    ExpectFailure(
        Element("1"),
        [](CGUIStreamReaderXML& r)
        {
            // This read succeeds and closes V, so when W is asked for nothing is open and the
            // message speaks of the last element instead of a missing closing tag.
            r.ReadInt("V");
            r.ReadInt("W");
        },
        kEOF + "The file ends after its last element.\n");
    // Another file starts with no element open.
    CMemoryStream kOther("   ");
    ExpectFailure(
        "<A>\n",
        [&](CGUIStreamReaderXML& r)
        {
            // Leaves A open on purpose. Had the switch of files kept it, the message would name A
            // and not the missing first tag.
            r.DeleteCommentTag("A");
            r.SetStreamingFile(kOther.File());
            r.ReadInt("V");
        },
        kEOF + "The file ends before its first whole tag.\n");

    CLogCapture kLog;
    CGUIStreamReaderXML kReader;
    // Without a file both calls throw and log. The line comes from DeleteCommentTag although
    // ReadInt was called, as reading the opening tag is the first step of a value read.
    EXPECT_THROW(kReader.ReadInt("V"), CGUIStreamingException);
    EXPECT_THROW(kReader.DeleteCommentTag("V"), CGUIStreamingException);
    ASSERT_EQ(kLog.m_kLines.size(), 2u);
    EXPECT_EQ(kLog.m_kLines[0], "ERROR: CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n");
}

// One writer is used with several files in turn. The failure flag belongs to the current file: it
// stays up until SetStreamingFile is called, which clears it.
TEST(StreamXMLValues, ShortWritesAreReported)
{
    CLogCapture kLog;
    // Room for 4 bytes: "<V>" takes 3, and the five digits meet a single free byte.
    CMemoryStream kStream(4);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    kWriter.WriteInt(12345, "V"); // the digits do not fit behind "<V>"
    EXPECT_TRUE(kWriter.HasWriteFailed());
    // A further write to a file that has failed adds no second line, so one fault does not flood
    // the log.
    kWriter.WriteInt(2, "V");
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(kLog.m_kLines[0],
              "ERROR: CGUIStreamWriterXML::Write: Could not write to file. Zt_File error code: 5\n");

    // A new file starts clean.
    CMemoryStream kOther(64);
    kWriter.SetStreamingFile(kOther.File());
    EXPECT_FALSE(kWriter.HasWriteFailed());
    kWriter.WriteInt(1, "V");
    EXPECT_FALSE(kWriter.HasWriteFailed());
    EXPECT_EQ(kOther.Written(), "<V>1</V>\n");

    // A file that ends exactly with the last write is complete.
    CMemoryStream kExact(9);
    kWriter.SetStreamingFile(kExact.File());
    kWriter.WriteInt(1, "V");
    EXPECT_FALSE(kWriter.HasWriteFailed());

    // Setting no file is accepted in silence. The failure shows at the next write, which raises
    // the flag and logs its own message.
    kWriter.SetStreamingFile(nullptr);
    kWriter.WriteBool(true, "V");
    EXPECT_TRUE(kWriter.HasWriteFailed());
    ASSERT_EQ(kLog.m_kLines.size(), 2u);
    EXPECT_EQ(kLog.m_kLines[1], "ERROR: CGUIStreamWriterXML::Write: No streaming file.\n");
}

// Byte order and alignment have no meaning for XML text. The writer reports them as not
// applicable, and its setters return true for that value and false for the others tried here.
TEST(StreamXMLValues, FormAndSuffix)
{
    CGUIStreamWriterXML kWriter;
    EXPECT_EQ(ToStd(kWriter.GetFileSuffix()), ".xml");
    EXPECT_EQ(kWriter.GetFileType(), FILETYPE_XML);
    EXPECT_EQ(kWriter.GetFileEndianess(), FILEENDIANESS_NOT_APPLICABLE);
    EXPECT_EQ(kWriter.GetFileAlignment(), FILEALIGNMENT_NOT_APPLICABLE);
    EXPECT_TRUE(kWriter.SetFileEndianess(FILEENDIANESS_NOT_APPLICABLE));
    EXPECT_FALSE(kWriter.SetFileEndianess(FILEENDIANESS_LITTLE));
    EXPECT_TRUE(kWriter.SetFileAlignment(FILEALIGNMENT_NOT_APPLICABLE));
    EXPECT_FALSE(kWriter.SetFileAlignment(FILEALIGNMENT_4));
    // The refused call above must leave the setting as it was.
    EXPECT_EQ(kWriter.GetFileEndianess(), FILEENDIANESS_NOT_APPLICABLE);

    CGUIStreamReaderXML kReader;
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".xml");
    EXPECT_EQ(kReader.GetFileType(), FILETYPE_XML);
    // Counting starts at 1 even before a file is set.
    EXPECT_EQ(kReader.GetLineNumber(), 1u);
    // The header is an ordinary FileVersion element, the one the writer produces in WrittenText,
    // and its number is what the call returns.
    EXPECT_EQ(ReadFrom<unsigned int>("<FileVersion>7</FileVersion>\n",
                                     [](CGUIStreamReaderXML& r) { return r.ReadStreamingFileHeader(); }),
              7u);
}

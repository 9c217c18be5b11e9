/*
 * Pins down the XML format by writing a widget with many value types, comparing the text byte for
 * byte and reading it back. The widget streams through the active writer or reader, so one must be
 * constructed and given its file before the widget is used. Its read order mirrors its write
 * order, while the caller consumes the outer tags and the class ID. Further tests cover writing
 * without the class ID and the range of class versions that is accepted.
 */
#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIStreamableObject.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// A streamed class with one attribute of every value type.
class CTestWidget : public CGUIStreamableObject
{
public:
    // Versions from the oldest to the current one are accepted, both ends included, so here 2 and
    // 3.
    static constexpr unsigned int ms_uiVersion = 3;
    static constexpr unsigned int ms_uiOldestVersion = 2;
    // A class ID of the tests' own, which no built-in control has.
    static constexpr int CONTROL_CLASS_ID = -99;

    CTestWidget() { SetStreamName(Zt_String("TestWidget")); }

    void WriteToStream(bool bWriteClassID) override
    {
        // Writes the opening tag and class ID only when the flag is set, but the class version in
        // both cases.
        WriteStreamingHeader(bWriteClassID, "ControlClassID", CONTROL_CLASS_ID, ms_uiVersion);
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("WidgetAttributes");
        // ReadFromStream must ask for the same names in the same order, as the stream is read
        // straight through.
        w.WriteUByte(m_ucUByte, "UByte");
        w.WriteByte(m_cByte, "Byte");
        w.WriteUShort(m_usUShort, "UShort");
        w.WriteShort(m_sShort, "Short");
        w.WriteUInt(m_uiUInt, "UInt");
        w.WriteInt(m_iInt, "Int");
        w.WriteHex(m_uiHex, "Hex");
        w.WriteFloat(m_fFloat, "Float");
        w.WriteBool(m_bBool, "Bool");
        w.WriteString(m_kText, "Text");
        w.WriteColor(m_kColorZero, "ColorZero");
        w.WriteColor(m_kColorArgb, "ColorArgb");
        w.WriteColor(m_kColorProperty, "ColorProperty");
        w.WriteBinary(m_kBinary, "Binary");
        w.WriteImageID(m_eImage, "ImageID");
        // Adds nothing to the text: in the expected XML the closing comment tag directly follows
        // ImageID.
        w.WriteUUID(GenerateUUID(), "UUID");
        // Comment tags are not paired automatically, so the closing one is written by hand with
        // its slash.
        w.WriteCommentTag(Zt_String("/WidgetAttributes"));
        WriteStreamingFooter(bWriteClassID);
    }

    void ReadFromStream() override
    {
        // Starts at the version element. The opening tag and class ID must already have been
        // consumed, as ReadWidget does.
        m_uiVersionRead = ReadStreamingHeader(ms_uiVersion, ms_uiOldestVersion);
        CGUIStreamReader& r = CGUIStreamReader::GetInstance();
        r.DeleteCommentTag("WidgetAttributes");
        m_ucUByte = r.ReadUByte("UByte");
        m_cByte = r.ReadByte("Byte");
        m_usUShort = r.ReadUShort("UShort");
        m_sShort = r.ReadShort("Short");
        m_uiUInt = r.ReadUInt("UInt");
        m_iInt = r.ReadInt("Int");
        m_uiHex = r.ReadHex("Hex");
        m_fFloat = r.ReadFloat("Float");
        m_bBool = r.ReadBool("Bool");
        m_kText = r.ReadString("Text");
        m_kColorZero = r.ReadColor("ColorZero");
        m_kColorArgb = r.ReadColor("ColorArgb");
        m_kColorProperty = r.ReadColor("ColorProperty");
        r.ReadBinary(m_kBinary, "Binary");
        m_eImage = r.ReadImageID("ImageID");
        // Consumes nothing from the stream, so the closing tag is still next.
        m_kUUID = r.ReadUUID("UUID");
        r.DeleteCommentTag(Zt_String("/WidgetAttributes"));
    }

    // Picks values near the limits of their types or with characters that need escaping, so that a
    // wrong width, sign or escape shows up.
    void Fill()
    {
        m_ucUByte = 200;
        m_cByte = -100;
        m_usUShort = 65535;
        m_sShort = -32768;
        // Above 2147483647, the largest signed int, so handling it as signed would turn it
        // negative.
        m_uiUInt = 4000000000u;
        m_iInt = -12345;
        m_uiHex = 0xDEADBEEF;
        m_fFloat = 3.25f;
        m_bBool = true;
        // The literal holds a backslash followed by n, not a line feed, and the two come out as
        // the single reference &#10;. The last two bytes are one UTF-8 character and are written
        // unescaped.
        m_kText = Zt_String("a<b & 'c'\\n\"d\"\xC3\xA9", 0, Zt_String::eUTF8);
        // With 0 as first argument the second is written in lower-case hex, giving 0x0 and
        // 0xff00ff00; with 1 it is written in decimal, giving 7.
        m_kColorZero = ColorValue_t(0, 0);
        m_kColorArgb = ColorValue_t(0, 0xFF00FF00);
        m_kColorProperty = ColorValue_t(1, 7);
        m_kBinary.SetQuantity(4, false);
        for (unsigned int i = 0; i < 4; ++i)
        {
            // The bytes 1, 2, 3, 4 become AQIDBA== in Base64: three bytes fill AQID, and the
            // fourth needs padding.
            m_kBinary[i] = static_cast<unsigned char>(i + 1);
        }
        m_eImage = static_cast<ImageResource_t>(-5);
    }

    // The starting values differ from those of Fill, so an attribute that is not read back cannot
    // pass as equal.
    unsigned char m_ucUByte = 0;
    signed char m_cByte = 0;
    unsigned short m_usUShort = 0;
    short m_sShort = 0;
    unsigned int m_uiUInt = 0;
    int m_iInt = 0;
    unsigned int m_uiHex = 0;
    float m_fFloat = 0.0f;
    bool m_bBool = false;
    Zt_String m_kText;
    // Not zero, because zero is the value expected after reading.
    ColorValue_t m_kColorZero = ColorValue_t(1, 1);
    ColorValue_t m_kColorArgb;
    ColorValue_t m_kColorProperty;
    Zt_TArray<unsigned char> m_kBinary;
    ImageResource_t m_eImage = static_cast<ImageResource_t>(0);
    // All ones for the same reason: the test expects the zero UUID, which must come from the
    // reader.
    UUID_t m_kUUID = {1, 1, 1, 1, {1, 1, 1, 1, 1, 1}};
    unsigned int m_uiVersionRead = 0;
};

// The exact text for a widget after Fill: 21 lines, each ended by a line feed. The line feed
// inside Text is a character reference, so that value stays on one line and does not disturb the
// line count.
const char* const kWidgetXML = "<TestWidget>\n"
                               "<ControlClassID>-99</ControlClassID>\n"
                               "<ClassVersion>3</ClassVersion>\n"
                               "<WidgetAttributes>\n"
                               "<UByte>200</UByte>\n"
                               "<Byte>-100</Byte>\n"
                               "<UShort>65535</UShort>\n"
                               "<Short>-32768</Short>\n"
                               "<UInt>4000000000</UInt>\n"
                               "<Int>-12345</Int>\n"
                               "<Hex>0xDEADBEEF</Hex>\n"
                               "<Float>3.250000</Float>\n"
                               "<Bool>true</Bool>\n"
                               "<Text>a&lt;b &amp; &apos;c&apos;&#10;&quot;d&quot;\xC3\xA9</Text>\n"
                               "<ColorZero>0x0</ColorZero>\n"
                               "<ColorArgb>0xff00ff00</ColorArgb>\n"
                               "<ColorProperty>7</ColorProperty>\n"
                               "<Binary>AQIDBA==</Binary>\n"
                               "<ImageID>-5</ImageID>\n"
                               "</WidgetAttributes>\n"
                               "</TestWidget>\n";

// Runs the callback while a fresh writer is on top of the stack and returns what reached the
// memory file. A callback may ignore its argument, since objects find the same writer through
// GetInstance. The text has to fit the 4096-byte buffer.
std::string WriteWith(const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    CMemoryStream kStream(4096);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    kWrite(kWriter);
    // Checked before the text is used, so a failed write is reported as such and not just as a
    // text mismatch.
    EXPECT_FALSE(kWriter.HasWriteFailed());
    return kStream.Written();
}

// Reads a whole widget as the factory manager would: opening tag and class ID first.
void ReadWidget(CTestWidget& rkWidget)
{
    CGUIStreamReader& r = CGUIStreamReader::GetInstance();
    // An empty name accepts whatever tag comes next; the following line then checks which one it
    // was.
    r.DeleteCommentTag("");
    // A failed assertion leaves just this helper, and the calling test goes on with a widget that
    // was not filled.
    ASSERT_EQ(ToStd(r.GetLastTagRead()), "TestWidget");
    ASSERT_EQ(r.ReadInt("ControlClassID"), CTestWidget::CONTROL_CLASS_ID);
    rkWidget.ReadFromStream();
    // ReadFromStream ends at its own closing comment tag, so the widget's closing tag is left for
    // the caller.
    r.DeleteCommentTag("");
    EXPECT_EQ(ToStd(r.GetLastTagRead()), "/TestWidget");
}
} // namespace

TEST(StreamXML, WidgetWritesTheExactFormatAndReadsBackEqual)
{
    CTestWidget kWritten;
    kWritten.Fill();
    const std::string kXML = WriteWith([&](CGUIStreamWriter&) { kWritten.WriteToStream(true); });
    EXPECT_EQ(kXML, kWidgetXML);

    CMemoryStream kStream(kXML);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    // A fresh object, so whatever matches below has come through the stream.
    CTestWidget kRead;
    ReadWidget(kRead);

    EXPECT_EQ(kRead.m_uiVersionRead, 3u);
    EXPECT_EQ(kRead.m_ucUByte, kWritten.m_ucUByte);
    EXPECT_EQ(kRead.m_cByte, kWritten.m_cByte);
    EXPECT_EQ(kRead.m_usUShort, kWritten.m_usUShort);
    EXPECT_EQ(kRead.m_sShort, kWritten.m_sShort);
    EXPECT_EQ(kRead.m_uiUInt, kWritten.m_uiUInt);
    EXPECT_EQ(kRead.m_iInt, kWritten.m_iInt);
    EXPECT_EQ(kRead.m_uiHex, kWritten.m_uiHex);
    EXPECT_EQ(kRead.m_fFloat, kWritten.m_fFloat);
    EXPECT_EQ(kRead.m_bBool, kWritten.m_bBool);
    EXPECT_TRUE(kRead.m_kText == kWritten.m_kText) << ToStd(kRead.m_kText);
    EXPECT_TRUE(kRead.m_kColorZero == ColorValue_t(0, 0));
    EXPECT_TRUE(kRead.m_kColorArgb == kWritten.m_kColorArgb);
    EXPECT_TRUE(kRead.m_kColorProperty == kWritten.m_kColorProperty);
    // Must hold before the loop indexes the four elements.
    ASSERT_EQ(kRead.m_kBinary.GetQuantity(), 4u);
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(kRead.m_kBinary[i], kWritten.m_kBinary[i]);
    }
    EXPECT_EQ(kRead.m_eImage, kWritten.m_eImage);
    // UUIDs are never streamed: the reader hands out the zero UUID.
    const UUID_t kZero = {};
    EXPECT_TRUE(kRead.m_kUUID == kZero);
    EXPECT_EQ(kReader.GetLineNumber(), 21u);
}

TEST(StreamXML, WriteToStreamWithoutClassIDKeepsTheVersion)
{
    CTestWidget kWidget;
    kWidget.Fill();
    const std::string kXML = WriteWith([&](CGUIStreamWriter&) { kWidget.WriteToStream(false); });

    std::string kExpected(kWidgetXML);
    // Cuts the opening tag and the class ID line from the front; the next line cuts the closing
    // tag from the end. The comment tags in between stay, as they do not depend on the flag.
    kExpected = kExpected.substr(kExpected.find("<ClassVersion>"));
    kExpected = kExpected.substr(0, kExpected.size() - std::string("</TestWidget>\n").size());
    EXPECT_EQ(kXML, kExpected);
}

TEST(StreamXML, ClassVersionRange)
{
    // One version text with the range it is checked against. The rows cover both ends of the
    // range, one step beyond each end, and a negative number.
    struct Case
    {
        const char* version;
        unsigned int current;
        unsigned int oldest;
        const char* message; // null: accepted
    };
    const Case kCases[] = {
        {"3", 3, 2, nullptr},
        {"2", 3, 2, nullptr},
        {"0", 3, 0, nullptr},
        {"4", 3, 2,
         "ERROR: TestWidget::ReadFromStream: Incompatible class version! Current version is 3, read version "
         "is 4.\n"},
        {"1", 3, 2,
         "ERROR: TestWidget::ReadFromStream: Incompatible class version! Versions before 2 are not "
         "supported "
         "anymore. Current version is 3, read version is 1. To solve this problem, please run the Dravo "
         "converter.\n"},
        // Compared unsigned: a negative version is far too new.
        {"-1", 3, 0,
         "ERROR: TestWidget::ReadFromStream: Incompatible class version! Current version is 3, read version "
         "is "
         "4294967295.\n"},
    };
    for (const Case& c : kCases)
    {
        CMemoryStream kStream(std::string("\n<ClassVersion>") + c.version + "</ClassVersion>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CTestWidget kWidget;
        // Created anew for each case, so exactly one line is expected however many cases ran
        // before.
        CLogCapture kLog;
        if (c.message == nullptr)
        {
            // An accepted version is returned as it was read, which is how a class can tell an
            // older layout from the current one.
            EXPECT_EQ(kWidget.ReadStreamingHeader(c.current, c.oldest),
                      static_cast<unsigned int>(std::stoul(c.version)));
            EXPECT_TRUE(kLog.m_kLines.empty());
            continue;
        }
        try
        {
            kWidget.ReadStreamingHeader(c.current, c.oldest);
            // Reached only when the call returns, which for a row with a message is a failure.
            ADD_FAILURE() << "no exception for version " << c.version;
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_EQ(e.GetLine(), 2u);
            // SetStreamingFile was given no name, hence the two spaces after "file" in the report.
            EXPECT_TRUE(e.GetFileName().IsEmpty());
            EXPECT_EQ(ToStd(e.Report()), "Problem encountered while streaming file  (Line 2) \n");
        }
        ASSERT_EQ(kLog.m_kLines.size(), 1u);
        EXPECT_EQ(kLog.m_kLines[0], c.message);
    }
}

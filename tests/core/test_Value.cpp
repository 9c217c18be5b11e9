/*
 * Checks a value that carries its own type: how it converts, compares and assigns, and how it is
 * written to XML and read back. Most tests run a table of cases through one loop, with the
 * expected results beside each input. Small helpers join a memory stream to an XML reader or
 * writer, so the stream tests work on plain strings. The value is not handed its reader or writer,
 * so one must exist with its file set before ReadFromStream or WriteToStream is called.
 */
#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIValue.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// An XML reader that also records the tag of every value it is asked for.
class CTagRecordingReader : public CGUIStreamReaderXML
{
public:
    int ReadIntIn(const char* pcTag, int iMin, int iMax) override
    {
        m_kTags.push_back(pcTag);
        return CGUIStreamReaderXML::ReadIntIn(pcTag, iMin, iMax);
    }
    long long ReadWrittenUInt(const char* pcTag) override
    {
        m_kTags.push_back(pcTag);
        return CGUIStreamReaderXML::ReadWrittenUInt(pcTag);
    }
    unsigned int ReadHex(const char* pcTag) override
    {
        m_kTags.push_back(pcTag);
        return CGUIStreamReaderXML::ReadHex(pcTag);
    }
    float ReadFloat(const char* pcTag) override
    {
        m_kTags.push_back(pcTag);
        return CGUIStreamReaderXML::ReadFloat(pcTag);
    }
    Zt_String ReadString(const char* pcTag) override
    {
        m_kTags.push_back(pcTag);
        return CGUIStreamReaderXML::ReadString(pcTag);
    }

    std::vector<std::string> m_kTags;
};

// Builds the three elements in the layout the writer produces, so the text serves both as input
// and as expected output. The tag of the type is a parameter because versions before 2 name it
// differently. The value is inserted unescaped, so it must not contain markup.
std::string Xml(int iVersion, const char* pcTypeTag, int iType, const std::string& kValue)
{
    return "<ClassVersion>" + std::to_string(iVersion) + "</ClassVersion>\n<" + pcTypeTag + ">" +
           std::to_string(iType) + "</" + pcTypeTag + ">\n<PropertyValue>" + kValue + "</PropertyValue>\n";
}

// Reads into kValue; returns the tags the value asked for.
std::vector<std::string> ReadInto(CGUIValue& kValue, const std::string& kText)
{
    CMemoryStream kStream(kText);
    // Declared after the stream and therefore destroyed before it, so the reader never outlives
    // the file it reads from.
    CTagRecordingReader kReader;
    kReader.SetStreamingFile(kStream.File());
    kValue.ReadFromStream();
    return kReader.m_kTags;
}

// Starts from a new value. An exception from a refused read passes through to the caller, which
// the tests on ranges rely on.
CGUIValue Read(const std::string& kText)
{
    CGUIValue kValue;
    ReadInto(kValue, kText);
    return kValue;
}

// Takes a non-const reference, so tests with const cases hand in a copy. A failed write is
// reported here and not just as a difference in the text.
std::string Written(CGUIValue& kValue, bool bWriteClassID = false)
{
    CMemoryStream kStream(4096);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    kValue.WriteToStream(bWriteClassID);
    EXPECT_FALSE(kWriter.HasWriteFailed());
    return kStream.Written();
}

// Works on its own copy, so the argument can be a temporary and a caller's value keeps its type.
CGUIValue Converted(CGUIValue kValue, CGUIValue::GUIValue_t eType)
{
    EXPECT_TRUE(kValue.ConvertTo(eType));
    return kValue;
}

// Lets a table give a negative result as its bit pattern: Bits(0xFFF90000) is -458752, that is -7
// * 65536. The cast is needed because such a constant does not fit an int inside braces.
int Bits(unsigned int uiBits)
{
    return static_cast<int>(uiBits);
}

// A value with a type code outside 0..14, as only a program can make one: a stream refuses it.
CGUIValue Unlisted()
{
    return CGUIValue(Zt_String("7"), static_cast<CGUIValue::GUIValue_t>(99));
}
} // namespace

TEST(ValueTest, ConversionTableOfEveryType)
{
    struct Case
    {
        const char* name;
        CGUIValue value;
        CGUIValue::GUIValue_t type;
        // A float loses its fraction toward zero, -2.75 giving -2, while a fix rounds down, -1.5
        // giving -2. Text has to be a whole decimal number: "12.5" and "4x" give 0, though the
        // leading blank in " -42" is accepted. A character counts only if it is a digit.
        int toInt;
        // Colours and uints count as unsigned here: 0xFF00FF00 gives 4278255360, although the same
        // bits are negative as an int.
        float toFloat;
        // Text is true only if it reads "true". A character goes by its code, so '0' is true, and
        // a pointer is false even when it is not null.
        bool toBool;
        // Colours and pointers print as lower-case hex without padding, such as 0xff, except that
        // zero prints with eight digits.
        const char* toString;
        // Fixed point with 16 fraction bits, so the value times 65536: -2.75 gives -180224. Whole
        // numbers too large for that keep the low 32 bits: 4000000000 is 0xEE6B2800 and becomes
        // 0x28000000.
        int toFix;
    };
    // The argument's C++ type picks the stored type: a signed char makes a byte, a plain char a
    // character and an unsigned short a wide character. A ushort therefore goes through Converted.
    const Case kCases[] = {
        {"int", CGUIValue(-7), CGUIValue::TYPE_INT, -7, -7.0f, true, "-7", Bits(0xFFF90000)},
        {"int 0", CGUIValue(0), CGUIValue::TYPE_INT, 0, 0.0f, false, "0", 0},
        {"float", CGUIValue(-2.75), CGUIValue::TYPE_FLOAT, -2, -2.75f, true, "-2.750000", -180224},
        {"float 0", CGUIValue(0.0), CGUIValue::TYPE_FLOAT, 0, 0.0f, false, "0.000000", 0},
        {"string", CGUIValue("12.5"), CGUIValue::TYPE_STRING, 0, 12.5f, false, "12.5", 819200},
        {"string int", CGUIValue(" -42"), CGUIValue::TYPE_STRING, -42, -42.0f, false, " -42",
         Bits(0xFFD60000)},
        {"string junk", CGUIValue("4x"), CGUIValue::TYPE_STRING, 0, 0.0f, false, "4x", 0},
        {"string true", CGUIValue("true"), CGUIValue::TYPE_STRING, 0, 0.0f, true, "true", 0},
        {"colour", CGUIValue(Zt_String("0xFF00FF00"), CGUIValue::TYPE_COLOR), CGUIValue::TYPE_COLOR,
         Bits(0xFF00FF00), 4278255360.0f, true, "0xff00ff00", Bits(0xFF000000)},
        {"colour bare hex", CGUIValue(Zt_String("FF00FF00"), CGUIValue::TYPE_COLOR), CGUIValue::TYPE_COLOR,
         Bits(0xFF00FF00), 4278255360.0f, true, "0xff00ff00", Bits(0xFF000000)},
        {"colour small", CGUIValue(Zt_String("0xff"), CGUIValue::TYPE_COLOR), CGUIValue::TYPE_COLOR, 255,
         255.0f, true, "0xff", 255 << 16},
        {"colour 0", CGUIValue(Zt_String("0"), CGUIValue::TYPE_COLOR), CGUIValue::TYPE_COLOR, 0, 0.0f, false,
         "0x00000000", 0},
        {"bool", CGUIValue(true), CGUIValue::TYPE_BOOL, 1, 1.0f, true, "true", 0x10000},
        {"bool false", CGUIValue(false), CGUIValue::TYPE_BOOL, 0, 0.0f, false, "false", 0},
        {"byte", CGUIValue(static_cast<signed char>(-3)), CGUIValue::TYPE_BYTE, -3, -3.0f, true, "-3",
         Bits(0xFFFD0000)},
        {"ubyte", CGUIValue(static_cast<unsigned char>(200)), CGUIValue::TYPE_UBYTE, 200, 200.0f, true, "200",
         200 << 16},
        {"char digit", CGUIValue('7'), CGUIValue::TYPE_CHAR, 7, 7.0f, true, "7", 7 << 16},
        {"char digit 0", CGUIValue('0'), CGUIValue::TYPE_CHAR, 0, 0.0f, true, "0", 0},
        {"char letter", CGUIValue('x'), CGUIValue::TYPE_CHAR, 0, 0.0f, true, "x", 0},
        {"wchar", CGUIValue(static_cast<unsigned short>(65)), CGUIValue::TYPE_WCHAR, 0, 0.0f, true, "A", 0},
        {"wchar digit", CGUIValue(static_cast<unsigned short>('9')), CGUIValue::TYPE_WCHAR, 9, 9.0f, true,
         "9", 9 << 16},
        {"short", CGUIValue(static_cast<short>(-300)), CGUIValue::TYPE_SHORT, -300, -300.0f, true, "-300",
         Bits(0xFED40000)},
        {"ushort", Converted(CGUIValue(65535), CGUIValue::TYPE_USHORT), CGUIValue::TYPE_USHORT, 65535,
         65535.0f, true, "65535", Bits(0xFFFF0000)},
        {"uint", CGUIValue(4000000000u), CGUIValue::TYPE_UINT, Bits(4000000000u), 4000000000.0f, true,
         "4000000000", Bits(0x28000000)},
        {"value", Converted(CGUIValue(1.5), CGUIValue::TYPE_VALUE), CGUIValue::TYPE_VALUE, 1, 1.5f, true,
         "1.500000", 0x18000},
        {"fix", Converted(CGUIValue(1.5), CGUIValue::TYPE_FIX), CGUIValue::TYPE_FIX, 1, 1.5f, true, "1",
         0x18000},
        {"fix negative", Converted(CGUIValue(-1.5), CGUIValue::TYPE_FIX), CGUIValue::TYPE_FIX, -2, -1.5f,
         true, "-2", Bits(0xFFFE8000)},
        {"pointer", CGUIValue(reinterpret_cast<void*>(0xABCD)), CGUIValue::TYPE_POINTER, 0, 0.0f, false,
         "0xabcd", 0},
        {"pointer null", CGUIValue(static_cast<void*>(nullptr)), CGUIValue::TYPE_POINTER, 0, 0.0f, false,
         "0x00000000", 0},
        {"unlisted", Unlisted(), static_cast<CGUIValue::GUIValue_t>(99), 0, 0.0f, false, "", 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetType(), c.type);
        EXPECT_EQ(c.value.ToInt(), c.toInt);
        // In these cases ToUInt returns the same bits as ToInt, so -7 becomes 4294967289.
        EXPECT_EQ(c.value.ToUInt(), static_cast<unsigned int>(c.toInt));
        EXPECT_EQ(c.value.ToFloat(), c.toFloat);
        EXPECT_EQ(c.value.ToValue(), c.toFloat);
        EXPECT_EQ(c.value.ToBool(), c.toBool);
        EXPECT_EQ(ToStd(c.value.ToString()), c.toString);
        EXPECT_EQ(c.value.ToFix(), c.toFix);
    }
}

TEST(ValueTest, OnlyTheExactTextTrueIsTrue)
{
    // Case, blanks and other usual words for yes all fail. The leading blank that ToInt accepts in
    // a number is not accepted here.
    for (const char* pcText : {"True", "TRUE", "1", "yes", " true", ""})
    {
        EXPECT_FALSE(CGUIValue(pcText).ToBool()) << pcText;
    }
    EXPECT_TRUE(CGUIValue("true").ToBool());
    EXPECT_TRUE(CGUIValue(Zt_String("true"), CGUIValue::TYPE_STRING).ToBool());
}

TEST(ValueTest, SpecialFloats)
{
    const CGUIValue kNaN(std::numeric_limits<double>::quiet_NaN());
    // NaN does not equal zero, so it counts as true.
    EXPECT_TRUE(kNaN.ToBool());
    // Numbers beyond 32 bits truncate to what the processor's conversion gives.
    EXPECT_EQ(CGUIValue(1e10).ToInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(kNaN.ToInt(), std::numeric_limits<int>::min());
    // 40000 * 65536 is 2621440000, which is beyond an int.
    EXPECT_EQ(CGUIValue(40000.0).ToFix(), std::numeric_limits<int>::min());
    // This one is no overflow: -32768 * 65536 is exactly the smallest int.
    EXPECT_EQ(CGUIValue(-32768.0).ToFix(), std::numeric_limits<int>::min());
    // 32767.5 * 65536 is 2147450880, which still fits.
    EXPECT_EQ(CGUIValue(32767.5).ToFix(), 0x7FFF8000);
}

TEST(ValueTest, NarrowConversionsTakeTheLowBitsOfToInt)
{
    struct Case
    {
        CGUIValue value;
        int byte, ubyte, shrt, ushrt;
    };
    // The value becomes an int first and is then cut. 70000 is 0x11170, so the low byte 0x70 gives
    // 112 and the low 16 bits 0x1170 give 4464. 200.9 becomes 200, which reads as -56 in a signed
    // byte.
    const Case kCases[] = {
        {CGUIValue(300), 44, 44, 300, 300},       {CGUIValue(-1), -1, 255, -1, 65535},
        {CGUIValue(70000), 112, 112, 4464, 4464}, {CGUIValue("-129"), 127, 127, -129, 65407},
        {CGUIValue(200.9), -56, 200, 200, 200},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(ToStd(c.value.ToString()));
        EXPECT_EQ(c.value.ToByte(), c.byte);
        EXPECT_EQ(c.value.ToUByte(), c.ubyte);
        EXPECT_EQ(c.value.ToShort(), c.shrt);
        EXPECT_EQ(c.value.ToUShort(), c.ushrt);
    }
}

TEST(ValueTest, CharactersComeFromTheText)
{
    struct Case
    {
        CGUIValue value;
        char toChar;
        unsigned short toWChar;
    };
    // The result is the first character of what ToString gives. The int 65 becomes '6' from "65"
    // and not 'A', true gives 't', a null pointer gives the '0' of its hex form, and empty text
    // gives 0.
    const Case kCases[] = {
        {CGUIValue(65), '6', '6'},
        {CGUIValue('A'), 'A', 'A'},
        {CGUIValue(static_cast<unsigned short>(0x20AC)), 0, 0x20AC}, // no 8-bit form
        {CGUIValue(static_cast<unsigned short>(0xE9)), static_cast<char>(0xE9), 0xE9},
        {CGUIValue(true), 't', 't'},
        {CGUIValue(""), 0, 0},
        {CGUIValue(-2.5), '-', '-'},
        {CGUIValue(static_cast<void*>(nullptr)), '0', '0'},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(ToStd(c.value.ToString()));
        EXPECT_EQ(c.value.ToChar(), c.toChar);
        EXPECT_EQ(c.value.ToWChar(), c.toWChar);
    }
    int iTarget = 0;
    EXPECT_EQ(CGUIValue(static_cast<void*>(&iTarget)).ToPointer(), &iTarget);
    // A number is not taken for an address; a value of another type gives null.
    EXPECT_EQ(CGUIValue(5).ToPointer(), nullptr);
}

TEST(ValueTest, ConvertToChangesTypeAndContent)
{
    CGUIValue kValue(42);
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::TYPE_STRING));
    EXPECT_EQ(kValue.GetType(), CGUIValue::TYPE_STRING);
    EXPECT_EQ(ToStd(kValue.ToString()), "42");

    CGUIValue kText("0x1F");
    ASSERT_TRUE(kText.ConvertTo(CGUIValue::TYPE_INT));
    EXPECT_EQ(kText.GetType(), CGUIValue::TYPE_INT);
    EXPECT_EQ(kText.ToInt(), 0) << "ToInt of a string is decimal only";

    CGUIValue kFloat(3.75);
    ASSERT_TRUE(kFloat.ConvertTo(CGUIValue::TYPE_BOOL));
    EXPECT_TRUE(kFloat.ToBool());
    // The conversion stored only true, so the original 3.75 is gone and the number is now 1.
    EXPECT_EQ(kFloat.ToInt(), 1);

    CGUIValue kChar(65);
    ASSERT_TRUE(kChar.ConvertTo(CGUIValue::TYPE_CHAR));
    // This conversion goes through the text as well, so 65 ends as the character '6'.
    EXPECT_EQ(kChar.ToChar(), '6');
    ASSERT_TRUE(kChar.ConvertTo(CGUIValue::TYPE_WCHAR));
    EXPECT_EQ(ToStd(kChar.ToString()), "6");

    CGUIValue kColor(-1);
    ASSERT_TRUE(kColor.ConvertTo(CGUIValue::TYPE_COLOR));
    // Here the bits are kept: -1 has all 32 set.
    EXPECT_EQ(ToStd(kColor.ToString()), "0xffffffff");

    // 14 is the pointer type, which is refused as a target although it is listed; the others are
    // no types at all. A refused conversion must leave both type and content as they were.
    for (int iType : {14, 15, 1000, -1})
    {
        CGUIValue kKept(7);
        EXPECT_FALSE(kKept.ConvertTo(static_cast<CGUIValue::GUIValue_t>(iType))) << iType;
        EXPECT_EQ(kKept.GetType(), CGUIValue::TYPE_INT);
        EXPECT_EQ(kKept.ToInt(), 7);
    }
    // IsConvertibleTo answers true for this whole range, including codes that ConvertTo refuses.
    // Only the result of ConvertTo tells whether a conversion took place.
    for (int iType = -1; iType <= 20; ++iType)
    {
        EXPECT_TRUE(kValue.IsConvertibleTo(static_cast<CGUIValue::GUIValue_t>(iType)));
    }
}

TEST(ValueTest, AssignmentTakesTheTypeAndTheMatchingPart)
{
    CGUIValue kValue("99");
    kValue = CGUIValue(5);
    EXPECT_EQ(CGUIValue::TYPE_INT, kValue.GetType());
    EXPECT_EQ(5, kValue.ToInt());

    kValue = CGUIValue("17");
    EXPECT_EQ(CGUIValue::TYPE_STRING, kValue.GetType());
    EXPECT_EQ(17, kValue.ToInt());

    CGUIValue kCopy(kValue);
    EXPECT_EQ(17, kCopy.ToInt());
    auto& kSame = kCopy;
    // Assigning a value to itself must not lose its text; the reference keeps compilers from
    // warning about it.
    kCopy = kSame;
    EXPECT_EQ(ToStd(kCopy.ToString()), "17");

    // A text assignment leaves the raw bytes: converting back shows the old upper bytes.
    CGUIValue kRaw(0x01020304);
    kRaw = CGUIValue("x");
    // The text "x" is not true, so the conversion writes a single zero byte over 0x04 and leaves
    // the three bytes above it.
    ASSERT_TRUE(kRaw.ConvertTo(CGUIValue::TYPE_BOOL));
    EXPECT_NE(Written(kRaw).find("<PropertyValue>16909056</PropertyValue>"), std::string::npos); // 0x01020300
}

// Narrow stores write only their own bytes; the stream shows the low 32 raw bits.
TEST(ValueTest, NarrowStoresKeepTheUpperBytes)
{
    CGUIValue kValue(0x11223344);
    kValue = CGUIValue(true);
    // ToInt looks only at the bool, while the stream below still shows 0x112233 above it.
    EXPECT_EQ(kValue.ToInt(), 1);
    EXPECT_NE(Written(kValue).find("<PropertyValue>287453953</PropertyValue>"),
              std::string::npos); // 0x11223301

    CGUIValue kShort(-1);
    ASSERT_TRUE(kShort.ConvertTo(CGUIValue::TYPE_UBYTE));
    EXPECT_EQ(kShort.ToInt(), 255);
    // The ubyte store left 0xFF in the low byte and ones above it. The short store now writes
    // 0x00FF into the low two bytes, which makes 0xFFFF00FF.
    ASSERT_TRUE(kShort.ConvertTo(CGUIValue::TYPE_SHORT));
    EXPECT_EQ(kShort.ToInt(), 255);
    EXPECT_NE(Written(kShort).find("<PropertyValue>-65281</PropertyValue>"), std::string::npos); // 0xFFFF00FF

    CGUIValue kByte(static_cast<signed char>(-1));
    // A newly built value has zeros above its narrow content, so -1 in one byte shows as 255.
    EXPECT_NE(Written(kByte).find("<PropertyValue>255</PropertyValue>"), std::string::npos);
}

TEST(ValueTest, ComparisonsUseTheLeftOperandsType)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    int iTarget = 0;
    struct Case
    {
        const char* name;
        // The right operand is taken in the type of a, so swapping the two can change the result:
        // 3 equals 3.9 as ints, but 3.9 does not equal 3 as floats.
        CGUIValue a, b;
        // Equality and order need not exclude each other. With a bool on the left, equality turns
        // the other side into a bool, while order behaves as if it took the low byte: 256 gives 0
        // and 2 gives 2. True is therefore equal to both, yet also greater than 256 and less than
        // 2.
        bool eq, lt, gt;
    };
    // Text compares as text, so "5.0" is greater than "5". Characters compare as signed, which
    // puts 0xE9 before 'a', while wide characters, uints and colours compare as unsigned. A byte
    // of -1 equals a ubyte of 255 because the bits are the same, and null equals 5 because an int
    // gives a null pointer.
    const Case kCases[] = {
        {"int == text", CGUIValue(5), CGUIValue("5"), true, false, false},
        {"text 5.0 vs int", CGUIValue("5.0"), CGUIValue(5), false, false, true},
        {"text order", CGUIValue("abc"), CGUIValue("abd"), false, true, false},
        {"bool vs 256", CGUIValue(true), CGUIValue(256), true, false, true},
        {"bool vs 2", CGUIValue(true), CGUIValue(2), true, true, false},
        {"nan", CGUIValue(fNaN), CGUIValue(fNaN), false, false, false},
        {"nan vs int", CGUIValue(fNaN), CGUIValue(1), false, false, false},
        {"int vs float", CGUIValue(3), CGUIValue(3.9), true, false, false},
        {"float vs int", CGUIValue(3.9), CGUIValue(3), false, false, true},
        {"uint order", CGUIValue(0xFFFFFFFFu), CGUIValue(1), false, false, true},
        {"int order", CGUIValue(-1), CGUIValue(1u), false, true, false},
        {"colour", CGUIValue(Zt_String("0x80000000"), CGUIValue::TYPE_COLOR), CGUIValue(1), false, false,
         true},
        {"byte vs ubyte", CGUIValue(static_cast<signed char>(-1)), CGUIValue(static_cast<unsigned char>(255)),
         true, false, false},
        {"ubyte order", CGUIValue(static_cast<unsigned char>(255)), CGUIValue(static_cast<signed char>(1)),
         false, false, true},
        {"char order", CGUIValue('a'), CGUIValue('b'), false, true, false},
        {"char signed", CGUIValue(static_cast<char>(0xE9)), CGUIValue('a'), false, true, false},
        {"wchar unsigned", CGUIValue(static_cast<unsigned short>(0x20AC)),
         CGUIValue(static_cast<unsigned short>('A')), false, false, true},
        {"short vs ushort bits", CGUIValue(static_cast<short>(-1)),
         Converted(CGUIValue(65535), CGUIValue::TYPE_USHORT), true, false, false},
        {"ushort order", Converted(CGUIValue(65535), CGUIValue::TYPE_USHORT),
         CGUIValue(static_cast<short>(1)), false, false, true},
        {"fix vs float", Converted(CGUIValue(1.5), CGUIValue::TYPE_FIX), CGUIValue(1.5), true, false, false},
        {"value vs text", Converted(CGUIValue(2.5), CGUIValue::TYPE_VALUE), CGUIValue("2.5"), true, false,
         false},
        {"pointer vs int", CGUIValue(static_cast<void*>(&iTarget)), CGUIValue(0), false, false, true},
        {"null vs int", CGUIValue(static_cast<void*>(nullptr)), CGUIValue(5), true, false, false},
        {"unlisted vs itself", Unlisted(), Unlisted(), false, false, false},
        {"unlisted vs int", Unlisted(), CGUIValue(7), false, false, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.eq);
        // Inequality is the plain negation of equality, so NaN and an unlisted value differ even
        // from themselves.
        EXPECT_EQ(c.a != c.b, !c.eq);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a > c.b, c.gt);
    }
    // With an unlisted right operand the left operand's type decides.
    EXPECT_TRUE(CGUIValue(0) == Unlisted());
}

TEST(ValueTest, WritesTypeAndValueUnderVersion2)
{
    struct Case
    {
        CGUIValue value;
        // Continues right after the opening PropertyType tag, so it starts with the type code and
        // stops before the closing tag of the value.
        const char* text;
    };
    // Each type has its own form in the stream. A character is written as its code, 55 for '7',
    // and a uint as the signed number of its bits. TYPE_VALUE is written as the bit pattern of its
    // float, 1065353216 for 1.0, while TYPE_FIX is written as a decimal. A pointer keeps only its
    // low 32 bits: 0x123456789 becomes 0x23456789, which is 591751049.
    const Case kCases[] = {
        {CGUIValue(-5), "0</PropertyType>\n<PropertyValue>-5"},
        {CGUIValue(1.5), "1</PropertyType>\n<PropertyValue>1.500000"},
        {CGUIValue("a<b"), "2</PropertyType>\n<PropertyValue>a&lt;b"},
        {CGUIValue(Zt_String("ff00"), CGUIValue::TYPE_COLOR), "3</PropertyType>\n<PropertyValue>0x0000FF00"},
        {CGUIValue(true), "4</PropertyType>\n<PropertyValue>1"},
        {CGUIValue('7'), "7</PropertyType>\n<PropertyValue>55"},
        {CGUIValue(0xFFFFFFFFu), "11</PropertyType>\n<PropertyValue>-1"},
        {Converted(CGUIValue(1.0), CGUIValue::TYPE_VALUE), "12</PropertyType>\n<PropertyValue>1065353216"},
        {Converted(CGUIValue(-1.5), CGUIValue::TYPE_FIX), "13</PropertyType>\n<PropertyValue>-1.500000"},
        {CGUIValue(reinterpret_cast<void*>(0x123456789ULL)), "14</PropertyType>\n<PropertyValue>591751049"},
        {Unlisted(), "99</PropertyType>\n<PropertyValue>0"},
    };
    for (const Case& c : kCases)
    {
        CGUIValue kValue(c.value);
        const std::string kExpected =
            std::string("<ClassVersion>2</ClassVersion>\n<PropertyType>") + c.text + "</PropertyValue>\n";
        EXPECT_EQ(Written(kValue), kExpected);
    }
    // A name and the request for a class ID must not change the output, which stays the same three
    // elements.
    CGUIValue kNamed(3);
    kNamed.SetStreamName(Zt_String("Named"));
    EXPECT_EQ(Written(kNamed, true), Xml(2, "PropertyType", 0, "3")) << "never an envelope";
}

TEST(ValueTest, ReadsEveryVersionUpTo2)
{
    struct Case
    {
        int version;
        // Version 2 calls the element PropertyType, versions 0 and 1 call it Type; asking for the
        // wrong one would show in the recorded tags.
        const char* typeTag;
        int type;
        const char* value;
        const char* expected; // ToString of the value read
    };
    // Narrow types take the low bits of the number read: 511 gives 255 as a ubyte, and 65536 gives
    // 0 as a short. A uint may be written as -1 or as 4294967295, and an int also in hex.
    const Case kCases[] = {
        {2, "PropertyType", 0, "-5", "-5"},
        {2, "PropertyType", 1, "2.25", "2.250000"},
        {2, "PropertyType", 2, "some text", "some text"},
        {2, "PropertyType", 3, "0x00FF00FF", "0xff00ff"},
        {2, "PropertyType", 4, "1", "true"},
        {2, "PropertyType", 5, "-2", "-2"},
        {2, "PropertyType", 6, "511", "255"},
        {2, "PropertyType", 9, "65536", "0"},
        {2, "PropertyType", 10, "-1", "65535"},
        {2, "PropertyType", 11, "-1", "4294967295"},
        {2, "PropertyType", 11, "4294967295", "4294967295"},
        {2, "PropertyType", 0, "0x7FFFFFFF", "2147483647"},
        {2, "PropertyType", 12, "1065353216", "1.000000"},
        {2, "PropertyType", 13, "-1.5", "-2"},
        {1, "Type", 0, "8", "8"},
        {0, "Type", 1, "0.5", "0.500000"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.type);
        CLogCapture kLog;
        CGUIValue kValue;
        const std::vector<std::string> kTags = ReadInto(kValue, Xml(c.version, c.typeTag, c.type, c.value));
        // The elements are asked for in exactly this order, once each, whatever the type or
        // version.
        const std::vector<std::string> kExpectedTags = {"ClassVersion", c.typeTag, "PropertyValue"};
        EXPECT_EQ(kTags, kExpectedTags);
        EXPECT_EQ(kValue.GetType(), c.type);
        EXPECT_EQ(ToStd(kValue.ToString()), c.expected);
        EXPECT_TRUE(kLog.m_kLines.empty());
    }
    // ToString shows only the whole part of a fix, so the fraction is checked through ToFix: 1.5 *
    // 65536 is 0x18000.
    EXPECT_EQ(Read(Xml(2, "PropertyType", 13, "1.5")).ToFix(), 0x18000);
}

// A round trip of every listed type but the pointer gives an equal value.
TEST(ValueTest, WrittenValuesReadBackEqual)
{
    // A float is written with six decimals, and 0.1 survives because 0.100000 parses to the same
    // float. A sample with more digits, such as 0.1234567, would not come back equal.
    const CGUIValue kValues[] = {
        CGUIValue(-5),
        CGUIValue(0.1),
        CGUIValue("x y"),
        CGUIValue(Zt_String("0xDEADBEEF"), CGUIValue::TYPE_COLOR),
        CGUIValue(true),
        CGUIValue(static_cast<signed char>(-100)),
        CGUIValue(static_cast<unsigned char>(250)),
        CGUIValue('q'),
        CGUIValue(static_cast<unsigned short>(0x20AC)),
        CGUIValue(static_cast<short>(-30000)),
        Converted(CGUIValue(60000), CGUIValue::TYPE_USHORT),
        CGUIValue(3000000000u),
        Converted(CGUIValue(-0.25), CGUIValue::TYPE_VALUE),
        Converted(CGUIValue(-3.25), CGUIValue::TYPE_FIX),
    };
    for (const CGUIValue& kOriginal : kValues)
    {
        CGUIValue kWritten(kOriginal);
        const CGUIValue kRead = Read(Written(kWritten));
        SCOPED_TRACE(ToStd(kOriginal.ToString()));
        // The type is compared separately because == converts its right operand and could hide a
        // changed type.
        EXPECT_EQ(kRead.GetType(), kOriginal.GetType());
        EXPECT_TRUE(kRead == kOriginal);
        EXPECT_EQ(ToStd(kRead.ToString()), ToStd(kOriginal.ToString()));
    }
}

// A description file must never plant an address.
TEST(ValueTest, StreamedPointerIsNull)
{
    // Starts with its own address, so the null pointer checked below can only come from the read.
    CGUIValue kValue(static_cast<void*>(&kValue));
    const std::vector<std::string> kTags = ReadInto(kValue, Xml(2, "PropertyType", 14, "305419896"));
    EXPECT_EQ(kTags.size(), 3u) << "the value is still consumed";
    EXPECT_EQ(kValue.GetType(), CGUIValue::TYPE_POINTER);
    EXPECT_EQ(kValue.ToPointer(), nullptr);
    EXPECT_EQ(ToStd(kValue.ToString()), "0x00000000");
}

TEST(ValueTest, NewerVersionIsRefused)
{
    // The version counts as unsigned, so -1 is 4294967295 and as much newer than 2 as 3 is.
    for (const char* pcVersion : {"3", "-1"})
    {
        CLogCapture kLog;
        CGUIValue kValue(4);
        CMemoryStream kStream(std::string("\n<ClassVersion>") + pcVersion +
                              "</ClassVersion>\n<PropertyType>0</PropertyType>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        try
        {
            kValue.ReadFromStream();
            ADD_FAILURE() << "no exception for version " << pcVersion;
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_EQ(e.GetLine(), 2u);
            // The text comes from memory, so there is no file name to report.
            EXPECT_TRUE(e.GetFileName().IsEmpty());
        }
        ASSERT_EQ(kLog.m_kLines.size(), 1u);
        const std::string kRead = std::string(pcVersion) == "3" ? "3" : "4294967295";
        EXPECT_EQ(kLog.m_kLines[0],
                  // Read without an element of its own, the value is named by its class.
                  "ERROR: CGUIValue::ReadFromStream: Incompatible class version! Current version is 2, "
                  "read version is " +
                      kRead + ".\n");
        // The version is checked before anything is stored, so the refused read leaves the old int
        // 4 in place.
        EXPECT_EQ(kValue.GetType(), CGUIValue::TYPE_INT);
        EXPECT_EQ(kValue.ToInt(), 4);
    }
}

// A value read from a file is read in its type or named: an int that does not fit is no
// wrapped negative number, a type code no type has no value at all, a float past a float's
// range no infinity.
TEST(ValueTest, AValueOutsideItsTypeIsRefusedInOneLine)
{
    const std::string kInt = "ERROR: CGUIStreamReaderXML::ReadInt: Could not convert input (";
    // The two ints just past the limits fail with different messages: 2147483648 still fits in 32
    // bits as an unsigned number and fails the range of an int, while -2147483649 fits in 32 bits
    // in neither form. The type codes 15 and -1 lie just outside the list.
    const std::pair<std::string, std::string> kCases[] = {
        {Xml(2, "PropertyType", 0, "2147483648"),
         kInt + "2147483648). The number lies outside -2147483648 to 2147483647.\n"},
        {Xml(2, "PropertyType", 0, "-2147483649"),
         kInt + "-2147483649). The number does not fit in 32 bits.\n"},
        {Xml(2, "PropertyType", 15, "7"), kInt + "15). The number lies outside 0 to 14.\n"},
        {Xml(2, "PropertyType", -1, "7"), kInt + "-1). The number lies outside 0 to 14.\n"},
        {Xml(2, "PropertyType", 1, "1e39"),
         "ERROR: CGUIStreamReaderXML::ReadFloat: Could not convert input (1e39). "
         "The number lies outside the range of a float.\n"},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.first);
        CLogCapture kLog;
        CGUIValue kValue(4);
        EXPECT_THROW(Read(rkCase.first), CGUIStreamingException);
        // The whole list is compared, so a second message for the same fault would fail as well.
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{rkCase.second});
    }
    // Still the whole range of an int, and of a uint as the signed number of its bits.
    EXPECT_EQ(Read(Xml(2, "PropertyType", 0, "-2147483648")).ToInt(), INT_MIN);
    EXPECT_EQ(ToStd(Read(Xml(2, "PropertyType", 11, "4294967295")).ToString()), "4294967295");
    // A float value is no coordinate: it takes any finite float.
    EXPECT_EQ(Read(Xml(2, "PropertyType", 1, "3e9")).ToFloat(), 3e9f);
}

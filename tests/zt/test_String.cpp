/*
 * Pins down what Zt_String stores, how it converts between Latin-1, UTF-8 and UTF-16, and what its
 * parsing, searching, cutting, comparing and appending give at their limits. The helpers turn raw
 * units or UTF-8 bytes into strings and back, so that many tests can compare standard strings. One
 * distinction runs through the tests: a string without storage equals an empty string that has
 * storage, yet some operations answer differently for the two. Lengths count 16-bit units and
 * sizes count bytes, both without the terminator. The expected byte layouts assume a little-endian
 * host.
 */
#include "zt/Zt_String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The largest unsigned value marks a failed search, since 0 is a valid position.
unsigned int const cuiNotFound = 0xFFFFFFFFu;

// Built by this file's static initialisation, which may run before the library's own.
Zt_String const s_kEarlyCopy = Zt_String::ms_ckEmptyString;

// Strings without storage all answer with the same static zero unit.
bool HasStorage(Zt_String const& kString)
{
    // The address is compared because length and content cannot tell the two kinds of empty string
    // apart. The reference string is a function-local static, so it is built on the first call.
    static Zt_String const s_kNone;
    return kString.GetInternalUTF16() != s_kNone.GetInternalUTF16();
}

std::u16string Units(Zt_String const& kString)
{
    // The length comes from the string and not from a search for a zero unit, so a zero inside the
    // text stays visible to the tests.
    return std::u16string(reinterpret_cast<char16_t const*>(kString.GetInternalUTF16()), kString.GetLength());
}

Zt_String FromUnits(std::u16string const& kUnits)
{
    // A count of 0 means "up to the terminator", which c_str() supplies. Units after an embedded
    // zero would therefore be lost; a test that needs one has to put it in afterwards with
    // ReplaceUnits.
    return Zt_String(reinterpret_cast<unsigned short const*>(kUnits.c_str()), 0);
}

Zt_String FromUTF8Bytes(std::string const& kBytes)
{
    Zt_String kResult;
    kResult.FromUTF8(reinterpret_cast<unsigned char const*>(kBytes.c_str()));
    return kResult;
}

std::string ToUTF8Bytes(Zt_String const& kString)
{
    std::vector<unsigned char> kBuffer(kString.ToUTF8(nullptr) + 1);
    unsigned int uiCount = kString.ToUTF8(kBuffer.data());
    EXPECT_EQ(0, kBuffer[uiCount]);
    return std::string(reinterpret_cast<char const*>(kBuffer.data()), uiCount);
}
} // namespace

TEST(ZtString, StorageStates)
{
    Zt_String kDefault;
    Zt_String kNull(static_cast<char const*>(nullptr));
    Zt_String kEmptyText("");
    Zt_String kRepeatNone('x', 0);
    Zt_String kEmptied("abc");
    kEmptied.Empty();

    // Even without storage the internal pointer can be read: it leads to a zero unit, so callers
    // need no null check before reading the first unit.
    for (Zt_String const* pkNone : {&kDefault, &kNull, &kEmptied})
    {
        EXPECT_FALSE(HasStorage(*pkNone));
        EXPECT_TRUE(pkNone->IsEmpty());
        EXPECT_EQ(0u, pkNone->GetLength());
        EXPECT_EQ(0u, pkNone->GetSize());
        EXPECT_EQ(0, pkNone->GetInternalUTF16()[0]);
    }
    for (Zt_String const* pkEmpty : std::initializer_list<Zt_String const*>{
             &kEmptyText, &kRepeatNone, &Zt_String::ms_ckEmptyString, &s_kEarlyCopy})
    {
        EXPECT_TRUE(HasStorage(*pkEmpty));
        EXPECT_TRUE(pkEmpty->IsEmpty());
        EXPECT_EQ(0u, pkEmpty->GetLength());
        EXPECT_EQ(0u, pkEmpty->GetSize());
    }
    // Equality and order ignore whether storage exists, so neither string sorts before the other.
    EXPECT_TRUE(kDefault == kEmptyText);
    EXPECT_FALSE(kDefault < kEmptyText);
    EXPECT_FALSE(kEmptyText < kDefault);

    int iValue = 7;
    // Here the two kinds of empty string do differ. Without storage there is nothing to parse and
    // the result is false, while empty text with storage counts as a successful 0. The output is
    // overwritten in the failing case too, so the 7 does not survive.
    EXPECT_FALSE(kDefault.ToInt(iValue));
    EXPECT_EQ(0, iValue);
    EXPECT_TRUE(kEmptyText.ToInt(iValue));
    EXPECT_EQ(0, iValue);

    Zt_String kABC("abc");
    EXPECT_EQ(3u, kABC.GetLength());
    EXPECT_EQ(6u, kABC.GetSize());
    EXPECT_FALSE(kABC.IsEmpty());
    EXPECT_EQ(Zt_String::eUTF16, kABC.GetFormat());

    // Assigning a string without storage drops the target's storage.
    kABC = kDefault;
    EXPECT_FALSE(HasStorage(kABC));
    Zt_String kCopy(kEmptyText);
    EXPECT_TRUE(HasStorage(kCopy));
}

TEST(ZtString, ConstructionWithCounts)
{
    // The count is in characters of the source format, and 0 takes the whole text. In the UTF-8
    // case below, a count of 2 covers three bytes: two for U+00E9 and one for 't'.
    EXPECT_EQ(u"hel", Units(Zt_String("hello", 3)));
    EXPECT_EQ(u"hello", Units(Zt_String("hello", 0)));
    EXPECT_EQ(u"\u00E9t", Units(Zt_String("\xC3\xA9t\xC3\xA9", 2, Zt_String::eUTF8)));
    EXPECT_EQ(u"\u00E9t\u00E9", Units(Zt_String("\xC3\xA9t\xC3\xA9", 0, Zt_String::eUTF8)));
    // A malformed lead byte makes the count 0, so the whole source is converted (and found malformed).
    Zt_String kMalformed("\x80x", 1, Zt_String::eUTF8);
    EXPECT_TRUE(HasStorage(kMalformed));
    EXPECT_TRUE(kMalformed.IsEmpty());

    unsigned short const ausUnits[] = {0x41, 0x20AC, 0x42, 0};
    EXPECT_EQ(u"A\u20AC", Units(Zt_String(ausUnits, 2)));
    EXPECT_EQ(u"A\u20ACB", Units(Zt_String(ausUnits, 0)));
    EXPECT_EQ(u"A\u20AC", Units(Zt_String(reinterpret_cast<char const*>(ausUnits), 2, Zt_String::eUTF16)));

    char const acUTF8[] = "\xE2\x82\xAC!";
    // The wchar_t constructor reads its argument as UTF-8 bytes, not as wide characters. The cast
    // hands it E2 82 AC 21, and a count of 1 takes the three bytes of U+20AC.
    EXPECT_EQ(u"\u20AC!", Units(Zt_String(reinterpret_cast<wchar_t const*>(acUTF8), 0)));
    EXPECT_EQ(u"\u20AC", Units(Zt_String(reinterpret_cast<wchar_t const*>(acUTF8), 1)));
    EXPECT_FALSE(HasStorage(Zt_String(static_cast<wchar_t const*>(nullptr), 3)));

    EXPECT_EQ(u"xxx", Units(Zt_String('x', 3)));
    // The character must widen as an unsigned byte. Sign extension would give the unit 0xFFE9
    // instead of 0x00E9.
    EXPECT_EQ(u"\u00E9", Units(Zt_String('\xE9', 1)));
}

TEST(ZtString, UTF8ToUTF16)
{
    struct Case_t
    {
        char const* pcBytes;
        std::u16string kUnits;
    };
    // A bad lead byte and a cut sequence are handled differently: the first empties the whole
    // result, even the text before it, while the second ends the text and keeps what came earlier.
    // Unchecked continuation bytes still add their low six bits: C3 41 gives (3 << 6) | 1 = 0xC1.
    // Some literals are split because 'B' is a hexadecimal digit and would otherwise be read as
    // part of the escape before it.
    Case_t const akCases[] = {
        {"plain", u"plain"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"A\xF0\x9F\x98\x80"
         "B",
         u"AB"}, // 4-byte sequence skipped
        {"A\xF8\x88\x80\x80\x80"
         "B",
         u"AB"}, // 5-byte sequence skipped
        {"A\xFC\x84\x80\x80\x80\x80"
         "B",
         u"AB"},                 // 6-byte sequence skipped
        {"\xC3\x41", u"\u00C1"}, // continuation bytes are not checked
        {"\x80"
         "abc",
         u""}, // continuation byte as lead byte
        {"abc\xBF", u""},
        {"ab\xFE", u""},
        {"\xFF", u""},
        {"A\xE2\x82", u"A"}, // sequence cut short by the terminator gives nothing
        {"A\xC3", u"A"},
        {"A\xF0\x9F", u"A"},
        {"A\xF0\x9F\x98\x80\xE2\x82", u"A"},     // a skipped sequence, then a cut one
        {"\xC3\xA9\xF0\x9F\x98\x80", u"\u00E9"}, // the last sequence skipped
    };
    for (Case_t const& kCase : akCases)
    {
        // Names the failing case in the test output; the bytes are printed in escaped form because
        // several are not valid text.
        SCOPED_TRACE(testing::PrintToString(std::string(kCase.pcBytes)));
        Zt_String kString = FromUTF8Bytes(kCase.pcBytes);
        EXPECT_EQ(kCase.kUnits, Units(kString));
        // Text that converts to nothing still leaves storage behind, unlike the null source
        // further down, which drops it.
        EXPECT_TRUE(HasStorage(kString));
        EXPECT_EQ(kCase.kUnits.size() * 2, kString.GetSize());
    }

    Zt_String kString("keep");
    EXPECT_EQ(0u, kString.FromUTF8(nullptr));
    EXPECT_FALSE(HasStorage(kString));
    // The return value is the size in bytes of the stored UTF-16 text: two units make 4, although
    // the source has five bytes.
    EXPECT_EQ(4u, kString.FromUTF8(reinterpret_cast<unsigned char const*>("\xE2\x82\xAC\xC3\xA9")));
}

TEST(ZtString, TruncatedUTF8NeverReadsPastItsEnd)
{
    struct Case_t
    {
        std::string kBytes;
        std::u16string kUnits;
        unsigned int uiCutLead; // index of the lead byte of the cut sequence
    };
    // Each entry ends before its last sequence is complete. E2 announces two more bytes and gets
    // one, F0 announces three and gets two, FC announces five and gets one, and C3 announces one
    // and gets none.
    Case_t const akCases[] = {
        {"A\xE2\x82", u"A", 1}, {"\xF0\x9F\x98", u"", 0}, {"\xFC\x84", u"", 0}, {"xy\xC3", u"xy", 2}};
    for (Case_t const& kCase : akCases)
    {
        // An exactly sized heap block: a read past the terminator is caught by the address sanitizer.
        char* pcText = new char[kCase.kBytes.size() + 1];
        std::memcpy(pcText, kCase.kBytes.c_str(), kCase.kBytes.size() + 1);
        Zt_UTF8 const* pucText = reinterpret_cast<Zt_UTF8 const*>(pcText);

        EXPECT_EQ(kCase.kUnits, Units(Zt_String(pcText, 0, Zt_String::eUTF8)));
        // A count larger than the text must stop at the cut sequence too. Trusting the length that
        // the lead byte announces would step over the terminator.
        EXPECT_EQ(kCase.kUnits, Units(Zt_String(pcText, 10, Zt_String::eUTF8)));
        Zt_String kString;
        EXPECT_EQ(kCase.kUnits.size(), kString.GetLengthUTF8(pucText));
        EXPECT_EQ(kCase.kUnits.size(), kString.UTF8ToASCII(pucText, nullptr));
        // The walk towards character 10 stops at the lead byte it cannot complete, so "A\xE2\x82"
        // gives byte index 1, not 3.
        EXPECT_EQ(kCase.uiCutLead, kString.CharacterIndexToByteIndex(pcText, 10, Zt_String::eUTF8));
        EXPECT_EQ(0u, Zt_String::GetCharacterUTF32(pcText + kCase.uiCutLead, Zt_String::eUTF8));
        delete[] pcText;
    }
}

TEST(ZtString, UTF16ToUTF8)
{
    struct Case_t
    {
        std::u16string kUnits;
        std::string kBytes;
    };
    // The pairs straddle the limits where UTF-8 needs another byte: 0x7F to 0x80 goes from one to
    // two, and 0x7FF to 0x800 from two to three. The table is checked in both directions.
    Case_t const akCases[] = {
        {u"abc", "abc"},
        {u"\u007F\u0080", "\x7F\xC2\x80"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
    };
    for (Case_t const& kCase : akCases)
    {
        Zt_String kString = FromUnits(kCase.kUnits);
        EXPECT_EQ(kCase.kBytes, ToUTF8Bytes(kString));
        EXPECT_EQ(kCase.kUnits, Units(FromUTF8Bytes(kCase.kBytes)));
    }

    // Surrogates are dropped, each with one line on standard output.
    std::u16string kSurrogates = u"a";
    // Lone surrogates are appended as numbers because a universal character name in a literal may
    // not denote one.
    kSurrogates += char16_t(0xD800);
    kSurrogates += u"b";
    kSurrogates += char16_t(0xDFFF);
    Zt_String kString = FromUnits(kSurrogates);
    EXPECT_EQ(2u, kString.ToUTF8(nullptr));
    // Capture starts after the measuring call, so the two expected lines belong to the writing
    // call alone, one for each of the two surrogates.
    testing::internal::CaptureStdout();
    unsigned char aucBuffer[8];
    EXPECT_EQ(2u, kString.ToUTF8(aucBuffer));
    std::string kOutput = testing::internal::GetCapturedStdout();
    EXPECT_STREQ("ab", reinterpret_cast<char const*>(aucBuffer));
    EXPECT_EQ("Surrogate detected and skipped!\nSurrogate detected and skipped!\n", kOutput);

    // A zero unit inside the storage ends the text as the terminator does.
    Zt_String kInner = FromUnits(u"ab\u20ACd");
    unsigned short const usZero = 0;
    // Puts the zero over U+20AC, giving the four units 'a', 'b', 0, 'd'. The length check that
    // follows makes sure the string itself still holds them before the conversion is tested.
    kInner.ReplaceUnits(2, 1, &usZero, 1);
    ASSERT_EQ(4u, kInner.GetLength());
    EXPECT_EQ(2u, kInner.ToUTF8(nullptr));
    // The filler is not zero, so the comparison passes only if the conversion writes its own
    // terminator after "ab".
    unsigned char aucInner[8] = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    EXPECT_EQ(2u, kInner.ToUTF8(aucInner));
    EXPECT_STREQ("ab", reinterpret_cast<char const*>(aucInner));

    // A string without storage writes just the terminator.
    unsigned char aucEmpty[2] = {0x55, 0x55};
    EXPECT_EQ(0u, Zt_String().ToUTF8(aucEmpty));
    EXPECT_EQ(0, aucEmpty[0]);
}

TEST(ZtString, Latin1Conversions)
{
    Zt_String kString = FromUnits(u"A\u00E9\u20AC ");
    EXPECT_EQ(3u, kString.ToASCII(nullptr));
    char acBuffer[8];
    std::memset(acBuffer, 0x55, sizeof(acBuffer));
    EXPECT_EQ(3u, kString.ToASCII(acBuffer));
    // U+20AC does not fit in one byte and is dropped, leaving three bytes. Comparing four includes
    // the terminator.
    EXPECT_EQ(0, std::memcmp("A\xE9 \0", acBuffer, 4));

    Zt_String kLatin1("\xE9\xFF\x01");
    EXPECT_EQ(u"\u00E9\u00FF\u0001", Units(kLatin1));
    EXPECT_EQ("\xC3\xA9\xC3\xBF\x01", ToUTF8Bytes(kLatin1));

    unsigned char aucUTF8[8];
    EXPECT_EQ(3u, kString.ASCIIToUTF8("a\xE9", nullptr));
    EXPECT_EQ(3u, kString.ASCIIToUTF8("a\xE9", aucUTF8));
    EXPECT_STREQ("a\xC3\xA9", reinterpret_cast<char const*>(aucUTF8));

    // UTF-8 to Latin-1 keeps lead bytes up to 0xC3 and counts every source character.
    char acLatin1[8];
    Zt_UTF8 const* pucSource = reinterpret_cast<Zt_UTF8 const*>("A\xC3\xA9\xC4\x80\xE2\x82\xAC"
                                                                "B");
    // The result is not the length of the output: five characters are counted, but just 'A', 0xE9
    // and 'B' are written. C3 is the highest lead byte that still encodes values within 0xFF, so
    // the sequences starting with C4 and E2 are left out.
    EXPECT_EQ(5u, kString.UTF8ToASCII(pucSource, nullptr));
    EXPECT_EQ(5u, kString.UTF8ToASCII(pucSource, acLatin1));
    EXPECT_STREQ("A\xE9"
                 "B",
                 acLatin1);
    // A malformed byte at the end also discards the "ab" converted before it, and the buffer is
    // still terminated.
    EXPECT_EQ(0u, kString.UTF8ToASCII(reinterpret_cast<Zt_UTF8 const*>("ab\x80"), acLatin1));
    EXPECT_STREQ("", acLatin1);

    // Same-format copies return the byte size and copy the terminator.
    char acCopy[4];
    EXPECT_EQ(3u, kString.ASCIIToASCII("abc", acCopy));
    EXPECT_STREQ("abc", acCopy);
    unsigned short ausCopy[3];
    unsigned short const ausSource[] = {0x20AC, 0x41, 0};
    // The result counts two units as 4 bytes, while the comparison below covers 6 to include the
    // copied terminator.
    EXPECT_EQ(4u, kString.UTF16ToUTF16(ausSource, ausCopy));
    EXPECT_EQ(0, std::memcmp(ausSource, ausCopy, sizeof(ausCopy)));
}

TEST(ZtString, AllocatingConversions)
{
    Zt_String kString = FromUnits(u"\u00E9\u20AC");
    // The caller owns the returned array and must release it with delete[]. That also holds for a
    // string without storage, which returns a block starting with a zero and not a null pointer.
    char* pcLatin1 = kString.ToASCII_Alloc();
    EXPECT_STREQ("\xE9", pcLatin1);
    delete[] pcLatin1;
    unsigned char* pucUTF8 = kString.ToUTF8_Alloc();
    EXPECT_STREQ("\xC3\xA9\xE2\x82\xAC", reinterpret_cast<char*>(pucUTF8));
    delete[] pucUTF8;
    unsigned short* pusUnits = kString.ToUTF16_Alloc();
    EXPECT_EQ(0xE9, pusUnits[0]);
    EXPECT_EQ(0x20AC, pusUnits[1]);
    EXPECT_EQ(0, pusUnits[2]);
    delete[] pusUnits;

    unsigned char* pucNone = Zt_String().ToUnicode_Alloc();
    EXPECT_EQ(0, pucNone[0]);
    delete[] pucNone;
}

TEST(ZtString, Measuring)
{
    Zt_String kString("abc");
    EXPECT_EQ(3u, kString.GetLengthUTF16());
    EXPECT_EQ(6u, kString.GetSizeUTF16());
    // These overloads measure the text passed in, not the string they are called on: three bytes
    // for U+20AC and one for 'a' make 2 characters and 4 bytes.
    EXPECT_EQ(2u, kString.GetLengthUTF8(reinterpret_cast<Zt_UTF8 const*>("\xE2\x82\xAC"
                                                                         "a")));
    EXPECT_EQ(4u, kString.GetSizeUTF8(reinterpret_cast<Zt_UTF8 const*>("\xE2\x82\xAC"
                                                                       "a")));
    EXPECT_EQ(2u, kString.GetLengthASCII("\xE9x"));
    unsigned short const ausUnits[] = {1, 2, 0};
    EXPECT_EQ(2u, kString.GetLengthUTF16(ausUnits));
    EXPECT_EQ(4u, kString.GetSizeUTF16(ausUnits));
}

TEST(ZtString, CharacterFunctions)
{
    EXPECT_EQ(0u, Zt_String::GetCharacterSize(nullptr, Zt_String::eUTF8));
    EXPECT_EQ(2u, Zt_String::GetCharacterSize("\xE2", Zt_String::eUTF16));
    EXPECT_EQ(1u, Zt_String::GetCharacterSize("\xE2", Zt_String::eASCII));
    unsigned char const aucLeads[] = {0x41, 0xC3, 0xE2, 0xF0, 0xF8, 0xFC, 0x80, 0xFE, 0xFF};
    // The size follows from the lead byte alone. Five and six byte forms are still measured so
    // that converters can skip them, while 0 marks a byte that cannot start a sequence.
    unsigned int const auiSizes[] = {1, 2, 3, 4, 5, 6, 0, 0, 0};
    for (unsigned int i = 0; i < sizeof(aucLeads); ++i)
    {
        char acLead[2] = {static_cast<char>(aucLeads[i]), 0};
        EXPECT_EQ(auiSizes[i], Zt_String::GetCharacterSize(acLead, Zt_String::eUTF8)) << i;
    }

    EXPECT_EQ(0x20ACu, Zt_String::GetCharacterUTF32("\xE2\x82\xAC", Zt_String::eUTF8));
    EXPECT_EQ(0xE9u, Zt_String::GetCharacterUTF32("\xC3\xA9", Zt_String::eUTF8));
    EXPECT_EQ(0u, Zt_String::GetCharacterUTF32("\xF0\x9F\x98\x80", Zt_String::eUTF8));
    EXPECT_EQ(0xFFFFFFE9u, Zt_String::GetCharacterUTF32("\xE9", Zt_String::eASCII));
    // A surrogate is returned as the unit it is; no second unit is read to form a pair.
    unsigned short const usUnit = 0xD801;
    EXPECT_EQ(0xD801u,
              Zt_String::GetCharacterUTF32(reinterpret_cast<char const*>(&usUnit), Zt_String::eUTF16));

    Zt_String kString;
    // The characters take 1, 2, 3 and 1 bytes. Character 2 therefore starts at byte 3, and index 9
    // stops at the end, byte 7. In UTF-16 the answer is twice the index and in ASCII the index
    // itself. A malformed byte on the way gives 0.
    char const* pcUTF8 = "a\xC3\xA9\xE2\x82\xAC"
                         "b";
    EXPECT_EQ(0u, kString.CharacterIndexToByteIndex(pcUTF8, 0, Zt_String::eUTF8));
    EXPECT_EQ(3u, kString.CharacterIndexToByteIndex(pcUTF8, 2, Zt_String::eUTF8));
    EXPECT_EQ(7u, kString.CharacterIndexToByteIndex(pcUTF8, 9, Zt_String::eUTF8));
    EXPECT_EQ(0u, kString.CharacterIndexToByteIndex("a\x80", 2, Zt_String::eUTF8));
    EXPECT_EQ(6u, kString.CharacterIndexToByteIndex(pcUTF8, 3, Zt_String::eUTF16));
    EXPECT_EQ(3u, kString.CharacterIndexToByteIndex(pcUTF8, 3, Zt_String::eASCII));

    Zt_String kText = FromUnits(u"x\u20AC");
    EXPECT_EQ(0x20ACu, kText.GetCharacterUTF32At(1));
    EXPECT_EQ(0u, kText.GetCharacterUTF32At(2));
    EXPECT_EQ(u"\u20AC", Units(kText.GetCharacterAt(1)));
    EXPECT_EQ(4u, kText.GetCharacterAt(0).GetSize() + 2);
    // The list holds copies of the results. A copied empty string keeps its storage, so the check
    // still tells how the results were made.
    for (Zt_String const& kOut : {kText.GetCharacterAt(2), Zt_String().GetCharacterAt(0)})
    {
        EXPECT_TRUE(kOut.IsEmpty());
        EXPECT_TRUE(HasStorage(kOut));
    }
}

TEST(ZtString, FormatsNumbers)
{
    EXPECT_EQ(u"-42", Units(Zt_String(-42)));
    EXPECT_EQ(u"-2147483648", Units(Zt_String(std::numeric_limits<int>::min())));
    EXPECT_EQ(u"4294967295", Units(Zt_String(4294967295u)));

    struct Case_t
    {
        float fValue;
        unsigned int uiDecimals;
        char const* pcText;
    };
    float const fInf = std::numeric_limits<float>::infinity();
    char const* pcBoundary = "Number not within boundary ]-3.402E38,3.402E38[";
    // Nine requested decimals give six, and a negative value rounded to zero keeps its sign.
    // 3.4025e38 is still a finite float but lies beyond the printed limit, so it gets the boundary
    // text just as infinity does. NaN does not; it is printed as "nan".
    Case_t const akCases[] = {
        {3.5f, 2, "3.50"},
        {1.0f, 9, "1.000000"},
        {-0.25f, 0, "-0"},
        {2.0f, 0, "2"},
        {2e9f, 1, "2000000000.0"},
        {3.4025e38f, 2, pcBoundary},
        {-3.4025e38f, 2, pcBoundary},
        {fInf, 2, pcBoundary},
        {-fInf, 2, pcBoundary},
        {std::numeric_limits<float>::quiet_NaN(), 2, "nan"},
    };
    for (Case_t const& kCase : akCases)
    {
        Zt_String kString;
        kString.FromFloat(kCase.fValue, kCase.uiDecimals);
        EXPECT_EQ(Units(Zt_String(kCase.pcText)), Units(kString)) << kCase.fValue;
    }
    EXPECT_EQ(u"3.50", Units(Zt_String(3.5f, static_cast<unsigned char>(2))));

    int iObject = 0;
    Zt_String kPointer(static_cast<void const*>(&iObject));
    // Two digits for each byte of an 8-byte pointer, with leading zeros kept. This ties the test
    // to a 64-bit platform.
    EXPECT_EQ(16u, kPointer.GetLength());
    // 16 upper-case hexadecimal digits without prefix.
    std::u16string kDigits = Units(kPointer);
    std::string kText(kDigits.begin(), kDigits.end());
    EXPECT_EQ(std::string::npos, kText.find_first_not_of("0123456789ABCDEF")) << kText;
    // Reading the digits back must give the address itself, which also proves their order.
    EXPECT_EQ(reinterpret_cast<unsigned long long>(&iObject), std::stoull(kText, nullptr, 16));
}

TEST(ZtString, ToInt)
{
    struct Case_t
    {
        char const* pcText;
        bool bResult;
        int iValue;
    };
    // On failure the output holds what was parsed so far: "42x" leaves 42. Tabs and spaces may
    // come first, a newline may not, and nothing may follow the digits. Out of range, the value
    // wraps modulo 2^32, so 2147483648 becomes the smallest int. With eleven nines the tenth
    // already leaves the range: 9999999999 - 2 * 4294967296 = 1410065407, and the last digit is
    // not read.
    Case_t const akCases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"-", true, 0},
        {"+", true, 0},
        {"  -42", true, -42},
        {"\t+7", true, 7},
        {"42x", false, 42},
        {" 12 ", false, 12},
        {"x", false, 0},
        {"- 5", false, 0},
        {"\n5", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, std::numeric_limits<int>::min()},
        {"-2147483649", false, 2147483647},
        {"99999999999", false, 1410065407}, // stops at the digit that leaves the range
        {"0000000000012", true, 12},
    };
    for (Case_t const& kCase : akCases)
    {
        // Starting from 99 shows that the output is written in every case, including the failing
        // ones.
        int iValue = 99;
        EXPECT_EQ(kCase.bResult, Zt_String(kCase.pcText).ToInt(iValue)) << kCase.pcText;
        EXPECT_EQ(kCase.iValue, iValue) << kCase.pcText;
    }
}

TEST(ZtString, ToUInt)
{
    struct Case_t
    {
        char const* pcText;
        bool bResult;
        unsigned int uiValue;
    };
    // A minus sign is refused outright, so "-" fails here although ToInt accepts it. 4294967296
    // wraps to 0. In "42949672950" the last digit leaves the range, and 10 * 4294967295 modulo
    // 2^32 is 4294967286.
    Case_t const akCases[] = {
        {"", true, 0},
        {"+", true, 0},
        {"+3", true, 3},
        {"-1", false, 0},
        {"-", false, 0},
        {" 12a", false, 12},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"42949672950", false, 4294967286u},
        {"99999999999", false, 1410065407u},
    };
    for (Case_t const& kCase : akCases)
    {
        unsigned int uiValue = 99;
        EXPECT_EQ(kCase.bResult, Zt_String(kCase.pcText).ToUInt(uiValue)) << kCase.pcText;
        EXPECT_EQ(kCase.uiValue, uiValue) << kCase.pcText;
    }
    unsigned int uiValue = 5;
    EXPECT_FALSE(Zt_String().ToUInt(uiValue));
    EXPECT_EQ(0u, uiValue);
}

TEST(ZtString, ToFloat)
{
    struct Case_t
    {
        char const* pcText;
        bool bResult;
        float fValue;
    };
    // Either a point or a comma separates the decimals, and a digit must come before it. Exponents
    // are not understood, so "1e3" stops at the 'e' with 1. The sign takes effect just on success:
    // "-2.5x" fails and leaves 2.5, not -2.5.
    Case_t const akCases[] = {
        {"3.5", true, 3.5f},    {"3,5", true, 3.5f},      {"5.", true, 5.0f},   {"-", true, 0.0f},
        {"", true, 0.0f},       {" -2.25", true, -2.25f}, {"+1.5", true, 1.5f}, {"1e3", false, 1.0f},
        {"-2.5x", false, 2.5f}, {".5", false, 0.0f},      {"5.x", false, 5.0f}, {"7x", false, 7.0f},
        {"12", true, 12.0f},
    };
    for (Case_t const& kCase : akCases)
    {
        float fValue = 99.0f;
        EXPECT_EQ(kCase.bResult, Zt_String(kCase.pcText).ToFloat(fValue)) << kCase.pcText;
        EXPECT_FLOAT_EQ(kCase.fValue, fValue) << kCase.pcText;
    }
    float fValue = 1.0f;
    EXPECT_FALSE(Zt_String().ToFloat(fValue));
    EXPECT_EQ(0.0f, fValue);
}

TEST(ZtString, Find)
{
    Zt_String kText("abcb");
    struct Case_t
    {
        char const* pcNeedle;
        unsigned int uiStart;
        bool bBackward;
        unsigned int uiResult;
    };
    // A backward search looks for a match that begins at or before the start, so "cb" from 3 is
    // found at 2. Forward, "bc" from 2 misses the match at 1. An empty needle is not found at all.
    Case_t const akCases[] = {
        {"b", 0, false, 1},
        {"b", 2, false, 3},
        {"b", 3, true, 3},
        {"b", 2, true, 1},
        {"b", 4, false, cuiNotFound},
        {"cb", 3, true, 2},
        {"bc", 2, false, cuiNotFound},
        {"abcba", 0, false, cuiNotFound},
        {"", 0, false, cuiNotFound},
        {"a", 3, true, 0},
        {"x", 3, true, cuiNotFound},
        {"abcb", 0, false, 0},
    };
    for (Case_t const& kCase : akCases)
    {
        EXPECT_EQ(kCase.uiResult, kText.Find(Zt_String(kCase.pcNeedle), kCase.uiStart, kCase.bBackward))
            << kCase.pcNeedle << " from " << kCase.uiStart;
    }
    EXPECT_EQ(cuiNotFound, Zt_String().Find(Zt_String("a"), 0, false));
}

TEST(ZtString, FindFirstAndLastOf)
{
    Zt_String kText("hello world");
    auto Run = [&kText](std::vector<char const*> const& kNames, unsigned int uiStart, bool bLast,
                        unsigned int& uiIndex)
    {
        // This vector owns the candidates while the array below holds pointers into it. It must
        // not grow once those pointers are taken, as its elements could move.
        std::vector<Zt_String> kStrings(kNames.begin(), kNames.end());
        Zt_TArray<Zt_String*> kCandidates(static_cast<unsigned int>(kStrings.size()));
        for (unsigned int i = 0; i < kStrings.size(); ++i)
            kCandidates[i] = &kStrings[i];
        return bLast ? kText.FindLastOf(kCandidates, uiStart, uiIndex)
                     : kText.FindFirstOf(kCandidates, uiStart, uiIndex);
    };

    struct Case_t
    {
        std::vector<char const*> kCandidates;
        unsigned int uiStart;
        bool bLast;
        unsigned int uiResult;
        unsigned int uiIndex;
    };
    // The marker shows whether the search wrote the candidate index. A walk that runs out without
    // a match writes the not-found value; one that ends early or cannot start leaves the 77.
    unsigned int const cuiUntouched = 77;
    // Position decides before list order: "o" at 4 wins over "wor" at 6 although it is listed
    // second. List order still matters where a candidate is too long for the text, since "h" is
    // found at 0 before that one is reached. With "world!!", 7 units in a text of 11, the walk
    // ends at position 4 and does not reach the 'd' at 10. Unlike in Find, an empty candidate
    // matches at the start position.
    Case_t const akCases[] = {
        {{"wor", "o"}, 0, false, 4, 1},
        {{"o", "wor"}, 5, false, 6, 1},
        {{"x", "d"}, 0, false, 10, 1},
        {{"zz"}, 0, false, cuiNotFound, cuiNotFound},
        // The forward walk ends when the last candidate no longer fits at the next position.
        {{"d", "world!!"}, 0, false, cuiNotFound, cuiNotFound},
        // A candidate longer than the whole text ends the search when it is reached.
        {{"q", "far too long for it"}, 0, false, cuiNotFound, cuiUntouched},
        {{"h", "far too long for it"}, 0, false, 0, 0},
        {{"x", ""}, 2, false, 2, 1},
        {{}, 0, false, cuiNotFound, cuiUntouched},
        {{"o"}, 11, false, cuiNotFound, cuiUntouched},
        {{"o", "l"}, 10, true, 9, 1},
        {{"wor", "l"}, 8, true, 6, 0},
        {{"z"}, 10, true, cuiNotFound, cuiNotFound},
        {{"ld!"}, 10, true, cuiNotFound, cuiNotFound},
        {{"a", "far too long for it"}, 3, true, cuiNotFound, cuiUntouched},
    };
    for (unsigned int i = 0; i < sizeof(akCases) / sizeof(akCases[0]); ++i)
    {
        unsigned int uiIndex = cuiUntouched;
        EXPECT_EQ(akCases[i].uiResult,
                  Run(akCases[i].kCandidates, akCases[i].uiStart, akCases[i].bLast, uiIndex))
            << "case " << i;
        EXPECT_EQ(akCases[i].uiIndex, uiIndex) << "case " << i;
    }
}

TEST(ZtString, SubString)
{
    Zt_String kText("hello");
    // A count of 0, or one past the end, takes the rest of the text. The optional last argument
    // ends the part before its first occurrence, so "ello" stopped at 'l' gives "e".
    EXPECT_EQ(u"ell", Units(kText.SubString(1, 3)));
    EXPECT_EQ(u"ello", Units(kText.SubString(1, 0)));
    EXPECT_EQ(u"ello", Units(kText.SubString(1, 99)));
    EXPECT_EQ(u"e", Units(kText.SubString(1, 0, 'l')));
    for (Zt_String const& kOut :
         {kText.SubString(5, 1), kText.SubString(0, 0, 'h'), Zt_String().SubString(0, 0)})
    {
        EXPECT_TRUE(kOut.IsEmpty());
        EXPECT_TRUE(HasStorage(kOut));
    }
    Zt_String kWide = FromUnits(u"a\u20ACb");
    // The stop character is a full 16-bit unit; comparing just its low byte would miss U+20AC.
    EXPECT_EQ(u"a", Units(kWide.SubString(0, 0, 0x20AC)));
}

TEST(ZtString, CutString)
{
    Zt_String kLeft;
    Zt_String kRight;
    Zt_String kText("abcd");
    // The result is the size of the left part in bytes, so two units give 4. A cut point past the
    // end is limited to the length, which puts the whole text on the left.
    EXPECT_EQ(4u, kText.CutString(2, &kLeft, &kRight));
    EXPECT_EQ(u"ab", Units(kLeft));
    EXPECT_EQ(u"cd", Units(kRight));

    EXPECT_EQ(8u, kText.CutString(99, &kLeft, &kRight));
    EXPECT_EQ(u"abcd", Units(kLeft));
    EXPECT_TRUE(kRight.IsEmpty());
    EXPECT_TRUE(HasStorage(kRight));

    EXPECT_EQ(0u, kText.CutString(0, &kLeft, nullptr));
    EXPECT_TRUE(kLeft.IsEmpty());
    EXPECT_TRUE(HasStorage(kLeft));

    // Either part may be the string itself; the other still sees the old text.
    Zt_String kSelf("abcd");
    // The right part has to be taken from the old text before the left one replaces it. In the
    // second case, where the right part is the string itself, the reverse holds.
    EXPECT_EQ(4u, kSelf.CutString(2, &kSelf, &kRight));
    EXPECT_EQ(u"ab", Units(kSelf));
    EXPECT_EQ(u"cd", Units(kRight));
    kSelf = Zt_String("abcd");
    EXPECT_EQ(2u, kSelf.CutString(1, &kLeft, &kSelf));
    EXPECT_EQ(u"a", Units(kLeft));
    EXPECT_EQ(u"bcd", Units(kSelf));

    // A stop character moves the cut to just after its last occurrence before the cut point.
    Zt_String kPath("a/b/c");
    // Before cut point 4 the last slash is at 3, so the cut stays at 4 and gives 8 bytes. Before
    // cut point 3 it is at 1, which moves the cut to 2. Without the stop character the cut falls
    // at 0 and the right part gets everything.
    EXPECT_EQ(8u, kPath.CutString(4, &kLeft, &kRight, '/'));
    EXPECT_EQ(u"a/b/", Units(kLeft));
    EXPECT_EQ(4u, kPath.CutString(3, &kLeft, &kRight, '/'));
    EXPECT_EQ(u"a/", Units(kLeft));
    EXPECT_EQ(u"b/c", Units(kRight));
    EXPECT_EQ(0u, kPath.CutString(3, &kLeft, &kRight, 'x'));
    EXPECT_EQ(u"a/b/c", Units(kRight));

    Zt_String kNone;
    kLeft = Zt_String("keep");
    // Without storage there is nothing to cut, and the left output keeps its old text instead of
    // being emptied.
    EXPECT_EQ(0u, kNone.CutString(2, &kLeft, &kRight));
    EXPECT_EQ(u"keep", Units(kLeft));
}

TEST(ZtString, AssignBuffer)
{
    Zt_String kString;
    unsigned short ausUnits[] = {'h', 'i', 0};
    // The byte count includes the terminator, so 6 bytes hold two units. The last argument asks
    // for a copy, which is why changing the array afterwards has no effect.
    kString.AssignBuffer(reinterpret_cast<char*>(ausUnits), sizeof(ausUnits), true);
    EXPECT_EQ(u"hi", Units(kString));
    ausUnits[0] = 'x';
    EXPECT_EQ(u"hi", Units(kString));

    unsigned short* pusAdopted = new unsigned short[3]{'o', 'k', 0};
    // Without copying, the string takes over the block itself and its ownership. It must therefore
    // come from new[], and the test must not delete it.
    kString.AssignBuffer(reinterpret_cast<char*>(pusAdopted), 6, false);
    EXPECT_EQ(u"ok", Units(kString));
    EXPECT_EQ(reinterpret_cast<Zt_UTF16 const*>(pusAdopted), kString.GetInternalUTF16());

    // Own storage resized keeps its bytes.
    kString.AssignBuffer(const_cast<char*>(reinterpret_cast<char const*>(kString.GetInternalUTF16())), 4,
                         true);
    EXPECT_EQ(1u, kString.GetLength());

    // A null source still sets the size: 6 bytes less the terminator make two units. Their content
    // is not promised, so just the length is checked. A size of 0 then removes the storage.
    kString.AssignBuffer(nullptr, 6, false);
    EXPECT_EQ(2u, kString.GetLength());
    kString.AssignBuffer(nullptr, 0, true);
    EXPECT_FALSE(HasStorage(kString));

    // An odd byte count: an appended unit goes where the last two bytes were, unaligned.
    char acOdd[3] = {'a', 0, 0};
    kString.AssignBuffer(acOdd, 3, true);
    // Three bytes less the terminator leave a text of one byte. The new unit goes to bytes 1 and 2
    // and a fresh terminator to 3 and 4, so the size becomes 3.
    kString += static_cast<unsigned short>('b');
    ASSERT_EQ(3u, kString.GetSize());
    char const acExpected[5] = {'a', 'b', 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(acExpected, kString.GetInternalUTF16(), sizeof(acExpected)));
}

TEST(ZtString, Comparison)
{
    Zt_String kA("a");
    Zt_String kAB("ab");
    Zt_String kB("b");
    EXPECT_TRUE(kA < kAB);
    EXPECT_TRUE(kB > kAB);
    EXPECT_FALSE(kAB < kA);
    EXPECT_TRUE(kA == Zt_String("a"));
    EXPECT_TRUE(kA != kB);
    EXPECT_FALSE(kA < Zt_String("a"));
    EXPECT_FALSE(kA > Zt_String("a"));

    // Byte-wise over little-endian units: the low byte decides first.
    Zt_String kWide = FromUnits(u"\u0101");
    // U+0101 is stored as 01 01 and 'a' as 61 00, so the smaller first byte wins although the code
    // point is larger. U+0161 is stored as 61 01; there the first bytes tie and the second
    // decides.
    EXPECT_TRUE(kWide < kA);
    EXPECT_TRUE(FromUnits(u"\u0161") > kA);

    Zt_String kNone;
    EXPECT_TRUE(kNone < kA);
    EXPECT_TRUE(kA > kNone);
    EXPECT_FALSE(kNone > kA);
    EXPECT_FALSE(kNone == kA);
    EXPECT_TRUE(Zt_String("") < kA);
}

TEST(ZtString, Concatenation)
{
    Zt_String kA("ab");
    Zt_String kB = FromUnits(u"\u20AC");
    EXPECT_EQ(u"ab\u20AC", Units(kA + kB));
    EXPECT_EQ(u"abcd", Units(kA + "cd"));
    EXPECT_EQ(u"cdab", Units("cd" + kA));
    EXPECT_EQ(u"ab", Units(kA + static_cast<char const*>(nullptr)));
    // A sum gets storage as soon as one operand has it, even when the text stays empty.
    EXPECT_FALSE(HasStorage(Zt_String() + Zt_String()));
    EXPECT_TRUE(HasStorage(Zt_String() + Zt_String("")));
    EXPECT_EQ(u"ab", Units(Zt_String() + kA));

    Zt_String kTarget;
    // A char is appended as Latin-1, an unsigned short as a complete unit and a char pointer as
    // text, so the argument type decides how the value is read.
    kTarget += 'x';
    EXPECT_EQ(u"x", Units(kTarget));
    kTarget += static_cast<unsigned short>(0x20AC);
    kTarget += "yz";
    kTarget += '\xE9';
    EXPECT_EQ(u"x\u20ACyz\u00E9", Units(kTarget));
    EXPECT_EQ(10u, kTarget.GetSize());
    // The source is the target's own text. It must remain readable while the target grows, and its
    // length must be taken before the append.
    kTarget += kTarget;
    EXPECT_EQ(u"x\u20ACyz\u00E9x\u20ACyz\u00E9", Units(kTarget));
    kTarget += Zt_String();
    EXPECT_EQ(10u, kTarget.GetLength());
}

TEST(ZtString, ConversionFromOwnStorage)
{
    Zt_String kString("hello");
    Zt_UTF16 const* pusOwn = kString.GetInternalUTF16();
    // The source lies inside the storage about to be replaced, so it has to be read before that
    // storage is released or overwritten.
    EXPECT_EQ(6u, kString.FromUTF16(pusOwn + 2));
    EXPECT_EQ(u"llo", Units(kString));
}

namespace
{
// Upper-cases ASCII letters in place and records the arguments of the call for the test to check.
// The data arrives as bytes while the length counts units, so unit i has its low byte at i * 2.
// The high byte is not looked at, which suits text whose high bytes are zero.
class UpperCaser : public Zt_StringConverter
{
public:
    void Convert(Zt_TArray<char>& kData, Zt_String::eStringFormat_t eFormat, unsigned int uiLength) override
    {
        m_eFormat = eFormat;
        m_uiLength = uiLength;
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            if (kData[i * 2] >= 'a' && kData[i * 2] <= 'z')
                kData[i * 2] = static_cast<char>(kData[i * 2] - 32);
        }
    }
    Zt_String::eStringFormat_t m_eFormat = Zt_String::eASCII;
    unsigned int m_uiLength = 0;
};
} // namespace

TEST(ZtString, CustomConversion)
{
    Zt_String kString("abc1");
    UpperCaser kConverter;
    kString.ApplyCustomConversion(kConverter);
    EXPECT_EQ(u"ABC1", Units(kString));
    EXPECT_EQ(Zt_String::eUTF16, kConverter.m_eFormat);
    // The length passed to the converter leaves out the terminator, so the callback does not touch
    // it.
    EXPECT_EQ(4u, kConverter.m_uiLength);
}

TEST(ZtString, AppendingOneUnitAtATimeMovesTheTextRarely)
{
    Zt_String kString;
    std::u16string kExpected;
    unsigned int uiMoves = 0;
    Zt_UTF16 const* pusLast = nullptr;
    for (unsigned int i = 0; i < 4096; ++i)
    {
        char16_t cUnit = static_cast<char16_t>(i % 3 == 0 ? 0x20AC : 'a' + i % 26);
        kString += static_cast<unsigned short>(cUnit);
        kExpected += cUnit;
        // A changed address counts as a move, and the first allocation counts too because the last
        // address starts as null. A block that starts at 2 bytes and doubles needs 13 doublings to
        // hold the final 8194 bytes, which fits the limit of 16.
        if (kString.GetInternalUTF16() != pusLast)
            ++uiMoves;
        pusLast = kString.GetInternalUTF16();
        // Stops at the first mismatch instead of reporting it thousands of times.
        ASSERT_EQ(i + 1, kString.GetLength());
        ASSERT_EQ(0, kString.GetInternalUTF16()[i + 1]);
    }
    EXPECT_EQ(kExpected, Units(kString));
    EXPECT_EQ(8192u, kString.GetSize());
    // Each move copies the whole text; one per append would make building a text quadratic.
    EXPECT_LE(uiMoves, 16u);
}

// Shortening a text in its block leaves the old units behind its end; what is appended next
// must end the text again rather than run into them.
TEST(ZtString, AppendingAfterShorteningInPlaceEndsTheText)
{
    for (unsigned int uiKept : {0u, 1u, 5u, 14u})
    {
        Zt_String kString;
        for (unsigned int i = 0; i < 15; ++i)
            kString += static_cast<unsigned short>('a' + i);
        // Null units with a count of 0 make this a pure removal. With 5 units kept, 'f' and 'g'
        // may still lie behind the end; 'X' then replaces the 'f', and the new terminator has to
        // replace the 'g'.
        kString.ReplaceUnits(uiKept, 15 - uiKept, nullptr, 0);
        std::u16string kExpected = u"abcdefghijklmno";
        kExpected.resize(uiKept);

        kString += static_cast<unsigned short>('X');
        kExpected += u'X';
        EXPECT_EQ(kExpected, Units(kString)) << uiKept;
        EXPECT_EQ(0, kString.GetInternalUTF16()[kExpected.size()]) << uiKept;

        // The same check for a longer append: with 5 kept, the terminator now belongs at index 8,
        // where 'i' once stood.
        kString += Zt_String("YZ");
        kExpected += u"YZ";
        EXPECT_EQ(kExpected, Units(kString)) << uiKept;
        EXPECT_EQ(0, kString.GetInternalUTF16()[kExpected.size()]) << uiKept;
    }
}

TEST(ZtString, ReplacingUnitsInPlaceEqualsTheStandardReplace)
{
    struct Case_t
    {
        const char16_t* m_pcBefore;
        unsigned int m_uiAt;
        unsigned int m_uiRemoved;
        const char16_t* m_pcUnits;
    };
    // Positions and counts beyond the text are limited, not refused: removing 9 units at 4 leaves
    // "abcdQ", and inserting at 9 appends the '!'.
    const Case_t akCases[] = {
        {u"", 0, 0, u"abc"},       {u"abc", 3, 0, u"de"},
        {u"abcdef", 0, 2, u"x"},   {u"abcdef", 2, 3, u"\u0644\u0627"},
        {u"abcdef", 5, 1, u"xyz"}, {u"abcdef", 0, 6, u""},
        {u"abcdef", 4, 9, u"Q"},   {u"abcdef", 9, 0, u"!"},
        {u"ab", 1, 0, u""},
    };
    for (const Case_t& rkCase : akCases)
    {
        std::u16string kExpected(rkCase.m_pcBefore);
        const std::u16string kUnits(rkCase.m_pcUnits);
        Zt_String kString(reinterpret_cast<const unsigned short*>(kExpected.data()),
                          static_cast<unsigned int>(kExpected.size()));
        kString.ReplaceUnits(rkCase.m_uiAt, rkCase.m_uiRemoved,
                             reinterpret_cast<const unsigned short*>(kUnits.data()),
                             static_cast<unsigned int>(kUnits.size()));
        // The standard replace throws when the position lies past the end, so the position is
        // limited here first. It limits the removed count itself.
        const size_t uiAt = std::min<size_t>(rkCase.m_uiAt, kExpected.size());
        kExpected.replace(uiAt, rkCase.m_uiRemoved, kUnits);
        EXPECT_EQ(kExpected, Units(kString))
            << "at " << rkCase.m_uiAt << ", " << rkCase.m_uiRemoved << " removed";
        EXPECT_EQ(kExpected.size(), kString.GetLength());
        EXPECT_EQ(0, kString.GetInternalUTF16()[kString.GetLength()]);
    }
    // Its own units, which move as they are put in.
    Zt_String kOwn("abcdef");
    // Takes "def" from the string's own text and puts it in place of the 'b'. The tail shifts by
    // two units and the block may move, so the source has to be saved before either happens.
    kOwn.ReplaceUnits(1, 1, kOwn.GetInternalUTF16() + 3, 3);
    EXPECT_EQ(u"adefcdef", Units(kOwn));
    // Growing one unit at a time at the end moves the text rarely, as appending does.
    Zt_String kGrown;
    unsigned int uiMoves = 0;
    Zt_UTF16 const* pusLast = nullptr;
    for (unsigned short i = 0; i < 4096; ++i)
    {
        const unsigned short ausTail[2] = {static_cast<unsigned short>('a' + i % 26), '.'};
        // Replaces the final '.' with a letter and a new '.', a net gain of one unit. The first
        // round has nothing to replace and adds two, so the total is 2 + 4095 = 4097.
        kGrown.ReplaceUnits(kGrown.GetLength() - (i > 0 ? 1 : 0), i > 0 ? 1 : 0, ausTail, 2);
        uiMoves += kGrown.GetInternalUTF16() != pusLast ? 1 : 0;
        pusLast = kGrown.GetInternalUTF16();
    }
    EXPECT_EQ(4097u, kGrown.GetLength());
    EXPECT_LE(uiMoves, 16u);
}

TEST(ZtString, ShorterContentsReuseTheStorageCleanly)
{
    Zt_String kString("abcdefgh");
    Zt_String kRight;
    kString.CutString(5, &kString, &kRight);
    EXPECT_EQ(u"abcde", Units(kString));
    EXPECT_EQ(12u, kString.GetSize() + 2);
    kString += 'x';
    kString += static_cast<unsigned short>('y');
    EXPECT_EQ(u"abcdexy", Units(kString));
    // Index 7 held the 'h' of the longer text, so a zero here shows that the appends wrote their
    // own terminator.
    EXPECT_EQ(0, kString.GetInternalUTF16()[7]);
    kString.FromASCII("q");
    kString += 'r';
    EXPECT_EQ(u"qr", Units(kString));
    EXPECT_EQ(2u, kString.GetLength());
    EXPECT_EQ(Zt_String("qr"), kString);
    // Comparison must stop at the current length; units left over from the longer text may not
    // influence it.
    EXPECT_FALSE(kString < Zt_String("qr"));
}

TEST(ZtString, MovesTakeTheStorage)
{
    Zt_String kSource("moved text");
    Zt_UTF16 const* pusStorage = kSource.GetInternalUTF16();
    Zt_String kTaken(std::move(kSource));
    // The same address proves that the block changed hands and was not copied. The source is read
    // on purpose after the move: it must be left as a string without storage.
    EXPECT_EQ(pusStorage, kTaken.GetInternalUTF16());
    EXPECT_EQ(u"moved text", Units(kTaken));
    EXPECT_FALSE(HasStorage(kSource));

    Zt_String kTarget("old contents");
    kTarget = std::move(kTaken);
    EXPECT_EQ(pusStorage, kTarget.GetInternalUTF16());
    EXPECT_FALSE(HasStorage(kTaken));
    Zt_String& kSame = kTarget;
    // Moving a string onto itself must keep the text; releasing the target's block first would
    // lose it. The reference hides the self-move from compiler warnings.
    kTarget = std::move(kSame);
    EXPECT_EQ(u"moved text", Units(kTarget));

    // A moved-from string is usable as one without storage.
    kTaken += "again";
    EXPECT_EQ(u"again", Units(kTaken));
}

#include "zt/StringOperations.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
std::string ToStd(const Zt_String& kText)
{
    std::string kOut(kText.ToUTF8(nullptr), '\0');
    std::vector<unsigned char> kBuffer(kOut.size() + 1);
    kText.ToUTF8(kBuffer.data());
    return std::string(reinterpret_cast<const char*>(kBuffer.data()), kOut.size());
}

Zt_String Utf8(const char* pcText)
{
    return Zt_String(pcText, 0, Zt_String::eUTF8);
}

std::vector<std::string> Tokens(const char* pcText, char cDelimiter)
{
    Zt_TListDoubleLinked<Zt_String> kList = StringOperations::TokenizeString(Utf8(pcText), cDelimiter);
    std::vector<std::string> kOut;
    for (Zt_TIterator<Zt_String> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        kOut.push_back(ToStd(*it));
    }
    return kOut;
}
} // namespace

TEST(StringOperations, ReplaceCharacters)
{
    struct Case
    {
        const char* text;
        unsigned int start;
        unsigned int count;
        const char* replacement;
        const char* expected;
    };
    const Case kCases[] = {
        {"abcdef", 2, 2, "XY", "abXYef"},
        {"abcdef", 0, 1, "", "bcdef"},
        {"abcdef", 6, 1, "X", "abcdef"},         // start at the length: unchanged
        {"abcdef", 4, 10, "X", "abcdX"},         // count past the end: ends with the replacement
        {"abcdef", 4, 0xFFFFFFFF, "X", "abcdX"}, // a huge count does not wrap
        {"", 0, 1, "X", ""},                     // empty text: unchanged
        {"abc", 1, 0, "ZZ", "aZZbc"},            // count 0 inserts
    };
    for (const Case& c : kCases)
    {
        Zt_String kText(c.text);
        StringOperations::ReplaceCharacters(kText, c.start, c.count, Zt_String(c.replacement));
        EXPECT_EQ(ToStd(kText), c.expected) << c.text << " start " << c.start << " count " << c.count;
    }
}

TEST(StringOperations, ReplaceAllNeverRescansInsertedText)
{
    Zt_String kText("aaa");
    StringOperations::ReplaceAll(kText, Zt_String("a"), Zt_String("aa"));
    EXPECT_EQ(ToStd(kText), "aaaaaa");

    Zt_String kOther("one two one");
    StringOperations::ReplaceAll(kOther, Zt_String("one"), Zt_String("1"));
    EXPECT_EQ(ToStd(kOther), "1 two 1");

    // Empty search or empty text: nothing changes.
    Zt_String kSame("abc");
    StringOperations::ReplaceAll(kSame, Zt_String(""), Zt_String("x"));
    EXPECT_EQ(ToStd(kSame), "abc");
    Zt_String kEmpty;
    StringOperations::ReplaceAll(kEmpty, Zt_String("a"), Zt_String("x"));
    EXPECT_TRUE(kEmpty.IsEmpty());

    // The search text may be the text itself.
    Zt_String kSelf("abc");
    StringOperations::ReplaceAll(kSelf, kSelf, Zt_String("x"));
    EXPECT_EQ(ToStd(kSelf), "x");
}

TEST(StringOperations, EscapeAndUnescapeXML)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    const Case kCases[] = {
        {"a<b>&'\"c", "a&lt;b&gt;&amp;&apos;&quot;c"},
        {"&amp;", "&amp;amp;"},
        {"line\\nnext", "line&#10;next"},
        {"real\nfeed", "real\nfeed"},
        {"&#10;", "&amp;#10;"},
        {"&lt;&gt;&quot;&apos;", "&amp;lt;&amp;gt;&amp;quot;&amp;apos;"},
        {"\\\\n\\", "\\&#10;\\"},
        {"\xC3\xA9\xE2\x82\xAC<", "\xC3\xA9\xE2\x82\xAC&lt;"},
        {"", ""},
    };
    for (const Case& c : kCases)
    {
        Zt_String kText = Utf8(c.text);
        StringOperations::EscapeXML(kText);
        EXPECT_EQ(ToStd(kText), c.escaped) << c.text;
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(ToStd(kText), c.text) << c.text;
    }
}

TEST(StringOperations, UnescapeXMLOrder)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"&#10;", "\\n"},
        {"&amp;#10;", "&#10;"},
        {"&amp;lt;", "&lt;"},
        {"&lt;&gt;&apos;&quot;&amp;", "<>'\"&"},
        {"&unknown; &#13;", "&unknown; &#13;"},
    };
    for (const auto& c : kCases)
    {
        Zt_String kText(c.first);
        StringOperations::UnescapeXML(kText);
        EXPECT_EQ(ToStd(kText), c.second) << c.first;
    }
}

TEST(StringOperations, EveryTextOfEntityPiecesSurvivesEscaping)
{
    // Every sequence of up to four pieces, so that texts holding entities, parts of
    // entities and escaped line breaks themselves are all covered.
    const char* const kPieces[] = {"&", "amp;", "lt;", "#10;", "\\", "n", "<", "quot;", "'", "x"};
    const unsigned int uiPieces = sizeof(kPieces) / sizeof(kPieces[0]);
    unsigned int uiCombinations = 1;
    for (unsigned int uiLength = 1; uiLength <= 4; ++uiLength)
    {
        uiCombinations *= uiPieces;
        for (unsigned int n = 0; n < uiCombinations; ++n)
        {
            std::string kText;
            for (unsigned int i = 0, v = n; i < uiLength; ++i, v /= uiPieces)
            {
                kText += kPieces[v % uiPieces];
            }
            Zt_String kRoundTrip(kText.c_str());
            StringOperations::EscapeXML(kRoundTrip);
            StringOperations::UnescapeXML(kRoundTrip);
            ASSERT_EQ(ToStd(kRoundTrip), kText);
        }
    }
}

namespace
{
// The escaping as six replacements one after another, each a left-to-right pass.
std::string ReplaceInTurn(std::string kText, const std::vector<std::pair<std::string, std::string>>& kSteps)
{
    for (const auto& kStep : kSteps)
    {
        std::string kOut;
        for (size_t i = 0; i < kText.size();)
        {
            if (kText.compare(i, kStep.first.size(), kStep.first) == 0)
            {
                kOut += kStep.second;
                i += kStep.first.size();
            }
            else
            {
                kOut += kText[i++];
            }
        }
        kText = kOut;
    }
    return kText;
}
} // namespace

TEST(StringOperations, OnePassEscapingEqualsTheReplacementsInTurn)
{
    const std::vector<std::pair<std::string, std::string>> kEscape = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}, {"\\n", "&#10;"}};
    const std::vector<std::pair<std::string, std::string>> kUnescape = {
        {"&#10;", "\\n"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}};
    const char* const kPieces[] = {"&", "amp;", "lt;", "gt;", "#10;", "apos;", "quot;", "\\",
                                   "n", "<",    ">",   "\"",  "'",    ";",     "x"};
    std::mt19937 kRandom(1234);
    for (int n = 0; n < 5000; ++n)
    {
        std::string kText;
        const int iPieces = 1 + static_cast<int>(kRandom() % 12);
        for (int i = 0; i < iPieces; ++i)
        {
            kText += kPieces[kRandom() % (sizeof(kPieces) / sizeof(kPieces[0]))];
        }
        Zt_String kEscaped(kText.c_str());
        StringOperations::EscapeXML(kEscaped);
        ASSERT_EQ(ToStd(kEscaped), ReplaceInTurn(kText, kEscape)) << kText;
        Zt_String kUnescaped(kText.c_str());
        StringOperations::UnescapeXML(kUnescaped);
        ASSERT_EQ(ToStd(kUnescaped), ReplaceInTurn(kText, kUnescape)) << kText;
    }
}

TEST(StringOperations, LongTextsOfEntitiesUnescapeWhole)
{
    std::string kText;
    for (int i = 0; i < 65536; ++i)
    {
        kText += "&lt;";
    }
    Zt_String kLong(kText.c_str());
    StringOperations::UnescapeXML(kLong);
    EXPECT_EQ(ToStd(kLong), std::string(65536, '<'));
    StringOperations::EscapeXML(kLong);
    EXPECT_EQ(ToStd(kLong), kText);
}

TEST(StringOperations, TokenizeString)
{
    EXPECT_EQ(Tokens("a,b", ','), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Tokens(",", ','), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Tokens("ab,,cd", ','), (std::vector<std::string>{"ab", "", "cd"}));
    EXPECT_EQ(Tokens("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Tokens(",x,", ','), (std::vector<std::string>{"", "x", ""}));
    EXPECT_EQ(Tokens("one\ntwo", '\n'), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Tokens("plain", ','), (std::vector<std::string>{"plain"}));
    // A delimiter of 0x80 or above is taken with its sign and matches nothing.
    EXPECT_EQ(Tokens("a\xC3\xA9"
                     "b",
                     static_cast<char>(0xE9)),
              (std::vector<std::string>{"a\xC3\xA9"
                                        "b"}));
}

// A name stays on the line it stands in: its control characters are written as escapes.
TEST(StringOperations, QuotedNamesKeepTheirStartAndLengthPastTheLimitOnOneLine)
{
    const std::string kStart(200, 'a');
    // A character of two units whose first unit would end the kept start.
    std::vector<unsigned short> kSplitUnits(199, 'a');
    kSplitUnits.push_back(0xD83D);
    kSplitUnits.push_back(0xDE00);
    kSplitUnits.resize(301, 'b');
    const Zt_String kSplit(kSplitUnits.data(), static_cast<unsigned int>(kSplitUnits.size()));
    struct Case_t
    {
        std::string m_kText;
        std::string m_kQuoted;
    };
    const Case_t akCases[] = {
        {"", ""},
        {"short name.png", "short name.png"},
        {std::string(256, 'a'), std::string(256, 'a')},
        {kStart + std::string(57, 'z'), kStart + "... (257 characters)"},
        {kStart + std::string(10485560, 'z'), kStart + "... (10485760 characters)"},
        {"two\nlines\r\n\tand \x1B[31m\x7F, \xC3\xA4 kept",
         "two\\nlines\\r\\n\\tand \\x1B[31m\\x7F, \xC3\xA4 kept"},
        {std::string(199, 'a') + "\n" + std::string(100, 'z'),
         std::string(199, 'a') + "\\n... (300 characters)"},
    };
    for (const Case_t& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.m_kQuoted, ToStd(StringOperations::Quoted(Utf8(rkCase.m_kText.c_str()))))
            << rkCase.m_kText.size();
    }
    EXPECT_EQ(std::string(199, 'a') + "... (301 characters)", ToStd(StringOperations::Quoted(kSplit)));
}

// Quoted as a file holds it, a value keeps its UTF-8 and shows each other byte as an escape, so that
// the line it goes into stays one line of UTF-8; a surrogate, which has no UTF-8 form, is an escape too.
TEST(StringOperations, QuotedBytesEscapeWhatIsNotUTF8AndLineEnds)
{
    const struct
    {
        const char* pcBytes;
        std::string kQuoted;
    } akCases[] = {
        {"", ""},
        {"5\n0", "5\\n0"},
        {"0xFF\r\n102030", "0xFF\\r\\n102030"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"a\xE9z", "a\\xE9z"},
        {"\xC3", "\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xF0\x9F\x98\x80!", "\\xF0\\x9F\\x98\\x80!"},
        {"\xFF\x1B", "\\xFF\\x1B"},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.kQuoted, ToStd(StringOperations::Quoted(rkCase.pcBytes))) << rkCase.pcBytes;
    }
    const unsigned short ausPair[] = {'<', 0xD83D, 0xDE00, '>', 0xDC00, 0};
    EXPECT_EQ("<\\uD83D\\uDE00>\\uDC00", ToStd(StringOperations::Quoted(Zt_String(ausPair, 0))));
}

// Bytes that are not UTF-8 cost only themselves: the text around them is kept.
TEST(StringOperations, TextOfUTF8LeavesOutOnlyTheBytesThatAreNotUTF8)
{
    struct Case
    {
        std::string m_kBytes;
        std::string m_kText;
        unsigned int m_uiLeftOut;
        unsigned int m_uiFirst;
    } akCases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         0, 0},
        // A Latin-1 letter, a lone continuation byte.
        {"caf\xE9 \x80x", "caf x", 2, 3},
        // Overlong, a surrogate, past U+10FFFF: each byte of them left out.
        {"a\xC0\xAF"
         "b",
         "ab", 2, 1},
        {"a\xED\xA0\x80"
         "b",
         "ab", 3, 1},
        {"a\xF4\x90\x80\x80"
         "b",
         "ab", 4, 1},
        // Cut short at the end.
        {"ab\xE2\x82", "ab", 2, 2},
        // A zero byte, which no text holds, is left out and the rest kept.
        {std::string("a\0b\xFF", 4), "ab", 2, 1},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_kText);
        unsigned int uiLeftOut = 99;
        unsigned int uiFirst = 99;
        const Zt_String kText = StringOperations::TextOfUTF8(
            reinterpret_cast<const unsigned char*>(rkCase.m_kBytes.data()),
            static_cast<unsigned int>(rkCase.m_kBytes.size()), uiLeftOut, uiFirst);
        EXPECT_EQ(rkCase.m_kText, ToStd(kText));
        EXPECT_EQ(rkCase.m_uiLeftOut, uiLeftOut);
        EXPECT_EQ(rkCase.m_uiFirst, uiFirst);
    }
    // Marked, each byte left out stands as U+FFFD where it was: no letter after it is lost.
    const std::string kLatin1 = "Gr\xFC\xDF"
                                "e button";
    unsigned int uiLeftOut = 0;
    unsigned int uiFirst = 0;
    const Zt_String kMarked =
        StringOperations::TextOfUTF8(reinterpret_cast<const unsigned char*>(kLatin1.data()),
                                     static_cast<unsigned int>(kLatin1.size()), uiLeftOut, uiFirst, true);
    EXPECT_EQ("Gr\xEF\xBF\xBD\xEF\xBF\xBD"
              "e button",
              ToStd(kMarked));
    EXPECT_EQ(2u, uiLeftOut);
    EXPECT_EQ(2u, uiFirst);
}

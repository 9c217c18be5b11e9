#include "TextFieldTestSupport.h"

#include "controls/text/CGUIRichText.h"
#include "core/CGUIStreamReader.h"
#include "support/TraceRecorder.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <utility>

using namespace fieldtest;
using texttest::Std;

namespace
{
class RichTextTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        Redraw();
        m_pkGfx->TakeJournal();
    }

    // Plain 0, bold -2, italic -1 and bold-italic the plain font; a box of 100 x 100 (ten characters a line).
    std::unique_ptr<CGUIRichText> Rich(const char* pcText, bool bSingleLine = false, float fWidth = 100.0f,
                                       float fHeight = 100.0f)
    {
        std::unique_ptr<CGUIRichText> pkText(
            new CGUIRichText(m_pkOwner, Zt_String(pcText, 0, Zt_String::eUTF8), 0.0f, 0.0f, bSingleLine));
        pkText->SetRichFonts(FontResource_t(0), FontResource_t(-2), FontResource_t(-1), FontResource_t(0));
        pkText->SetTextWidth(fWidth);
        pkText->SetTextHeight(fHeight);
        return pkText;
    }

    // "text|font|style|breaks|item|list type" per parsed fragment.
    static std::vector<std::string> Parsed(const CGUIRichText& kText)
    {
        std::vector<std::string> kResult;
        for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = kText.GetParsedFragments().GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kResult.push_back(Std(kIt->m_kText) + "|" + std::to_string(static_cast<int>(kIt->m_eFont)) + "|" +
                              std::to_string(kIt->m_uiStyle) + "|" + std::to_string(kIt->m_uiLineBreaks) +
                              "|" + std::to_string(kIt->m_uiListItem) + "|" +
                              std::to_string(kIt->m_eListType));
        }
        return kResult;
    }

    // "line:text" per laid-out fragment.
    static std::vector<std::string> Layout(CGUIRichText& kText)
    {
        kText.AdaptText();
        std::vector<std::string> kResult;
        for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = kText.GetLayoutFragments().GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kResult.push_back(std::to_string(kIt->m_uiLine) + ":" + Std(kIt->m_kText));
        }
        return kResult;
    }

    using Strings_t = std::vector<std::string>;
};
} // namespace

TEST_F(RichTextTest, MarkupBecomesFragments)
{
    struct Case_t
    {
        const char* m_pcMarkup;
        Strings_t m_kFragments;
    };
    // Tags that close the text leave an empty last run (a closed list also a break).
    const Case_t akCases[] = {
        {"<b>Bold</b> plain", {"Bold|-2|4|0|0|2", " plain|0|0|0|0|2"}},
        {"<i><b>x</b></i>y", {"x|0|5|0|0|2", "y|0|0|0|0|2"}},
        {"<b><i>x</i></b>", {"x|0|5|0|0|2", "|0|0|0|0|2"}},
        {"<u>u</u><nobr>n</nobr>", {"u|0|2|0|0|2", "n|0|0|0|0|2", "|0|0|0|0|2"}},
        {"one<br>two", {"one|0|0|0|0|2", "two|0|0|1|0|2"}},
        {"<unknown>a</unknown>", {"a|0|0|0|0|2", "|0|0|0|0|2"}},
        {"<ul><li>one</li><li>two</li></ul>after", {"* one|0|0|0|1|1", "* two|0|0|1|2|1", "after|0|0|1|0|2"}},
        {"<ol><li>a</li><li>b</li></ol>", {"1. a|0|0|0|1|0", "2. b|0|0|1|2|0", "|0|0|1|0|2"}},
        {"x<ul><li>y</li></ul>", {"x|0|0|0|0|2", "* y|0|0|1|1|1", "|0|0|1|0|2"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIRichText> pkText = Rich(rkCase.m_pcMarkup);
        EXPECT_EQ(rkCase.m_kFragments, Parsed(*pkText)) << rkCase.m_pcMarkup;
    }

    // The no-break run is not breakable; the others are.
    std::unique_ptr<CGUIRichText> pkText = Rich("a<nobr>b</nobr>");
    EXPECT_TRUE(pkText->GetParsedFragments().GetBegin()->m_bBreakable);
    EXPECT_FALSE(pkText->GetParsedFragments().GetAt(1)->m_bBreakable);

    // Without rich fonts the bold run takes font 0.
    CGUIRichText kNoFonts(m_pkOwner, Zt_String("<b>B</b>"), 0.0f, 0.0f, false);
    EXPECT_EQ((Strings_t{"B|0|4|0|0|2", "|-1|0|0|0|2"}), Parsed(kNoFonts));
}

TEST_F(RichTextTest, ColourTagsAndClosingErrors)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("<colorFF00FF00>g</colorFF00FF00>n<color00FF00>i");
    pkText->SetTextColor(0xFF010101u, 0xFF020202u, 0xFF030303u, 0xFF040404u);
    std::vector<unsigned int> kStandard;
    std::vector<unsigned int> kPressed;
    for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = pkText->GetParsedFragments().GetBegin();
         kIt.IsInsideList(); ++kIt)
    {
        kStandard.push_back(kIt->m_auiColors[0]);
        kPressed.push_back(kIt->m_auiColors[3]);
    }
    // The six-digit colour, whose alpha is 0, is refused: its run keeps the text's own colour.
    EXPECT_EQ((std::vector<unsigned int>{0xFF00FF00u, 0xFF010101u, 0xFF010101u}), kStandard);
    EXPECT_EQ((std::vector<unsigned int>{0xFF00FF00u, 0xFF040404u, 0xFF040404u}), kPressed);

    // Opaque green in every owner state, the run of the refused colour in the text's colour of the state.
    const char* const apcOwn[] = {"Color(1, 1, 1, 255)", "Color(4, 4, 4, 255)", "Color(2, 2, 2, 255)"};
    for (int iState = 0; iState < 3; ++iState)
    {
        objtest::EventHandler().SetPressedObject(iState == 1 ? m_pkOwner : nullptr, false);
        objtest::EventHandler().SetHighlightedObject(iState == 2 ? m_pkOwner : nullptr);
        m_pkGfx->TakeJournal();
        pkText->PrintText();
        const Strings_t kCalls = TakeTexts();
        ASSERT_EQ(6u, kCalls.size());
        EXPECT_EQ("Color(0, 255, 0, 255)", kCalls[0]) << iState;
        EXPECT_EQ("Text(100, 50, g)", kCalls[1]);
        EXPECT_EQ(apcOwn[iState], kCalls[4]);
    }
    objtest::EventHandler().SetPressedObject(nullptr, false);
    objtest::EventHandler().SetHighlightedObject(nullptr);

    // The closing tag must repeat the whole tag: the colour word alone leaves it open.
    std::unique_ptr<CGUIRichText> pkOpen = Rich("");
    std::unique_ptr<CGUIRichText> pkUnopened = Rich("");
    TraceRecorder kTrace;
    // One line per text, however many closing tags close nothing and however often it is parsed.
    std::string kCloses = "<colorFF0000FF>a";
    for (int i = 0; i < 1000; ++i)
    {
        kCloses += "</color>";
    }
    pkOpen->SetTextString(Zt_String((kCloses + "b").c_str()));
    pkOpen->SetTextColor(1u, 1u, 1u, 1u);
    EXPECT_EQ(0xFF0000FFu, pkOpen->GetParsedFragments().GetEnd()->m_auiColors[0]);
    EXPECT_EQ(
        Strings_t{"ERROR: CGUIRichText::ParseTextToRich: Closing tag /color found. But it wasn't opened "
                  "before! The text of object 1 holds 1000 closing tags that close no open tag (a "
                  "closing tag repeats its whole opening tag).\n"},
        kTrace.m_kLines);
    kTrace.m_kLines.clear();

    pkUnopened->SetTextString(Zt_String("</b>rest"));
    EXPECT_EQ(
        Strings_t{"ERROR: CGUIRichText::ParseTextToRich: Closing tag /b found. But it wasn't opened before! "
                  "The text of object 1 holds 1 closing tag that closes no open tag (a closing tag "
                  "repeats its whole opening tag).\n"},
        kTrace.m_kLines);
    EXPECT_EQ(Strings_t{"rest|0|0|0|0|2"}, Parsed(*pkUnopened));
    EXPECT_EQ(Strings_t{"0:rest"}, Layout(*pkUnopened));

    // The oldest of several open colour tags wins.
    std::unique_ptr<CGUIRichText> pkNested = Rich("<colorFF0000FF><colorFFFF0000>x");
    EXPECT_EQ(0xFF0000FFu, pkNested->GetParsedFragments().GetBegin()->m_auiColors[0]);
}

TEST_F(RichTextTest, AColourTagIsReadWholeOrNamedOnceAndItsTextKeepsItsColour)
{
    struct Case_t
    {
        const char* m_pcTag;
        // The colour of the run it opens, the text's own 1 when refused; the line's reason, if any.
        unsigned int m_uiColour;
        const char* m_pcReason;
    };
    const Case_t akCases[] = {
        {"colorFF00FF00", 0xFF00FF00u, nullptr},
        {"color 0xFFC03020 ", 0xFFC03020u, nullptr},
        {"color00FF00", 1u,
         "The colour 00FF00 has 6 hex digits, whose alpha is 0x00: the text would all but vanish (a colour "
         "is "
         "written 0xAARRGGBB, alpha first, in 8 hex digits)."},
        {"color 0xFF0000F", 1u,
         "The colour 0xFF0000F has 7 hex digits, whose alpha is 0x0F: the text would all but vanish (a "
         "colour "
         "is written 0xAARRGGBB, alpha first, in 8 hex digits)."},
        {"color 12px", 1u, "Could not convert input ( 12px)."},
        {"color0xFFFF0000px", 1u, "Could not convert input (0xFFFF0000px)."},
        {"color", 1u, "Could not convert input ()."},
        {"color0x1FFC03020", 1u,
         "Could not convert input (0x1FFC03020). The number, read in hexadecimal digits, does not fit in 32 "
         "bits."},
        {"color12345678901234567890", 1u,
         "Could not convert input (12345678901234567890). The number, read in hexadecimal digits, does not "
         "fit in 32 bits."},
        // Its digits look decimal, and would fit as a decimal number.
        {"color4294967295", 1u,
         "Could not convert input (4294967295). The number, read in hexadecimal digits, does not fit in 32 "
         "bits."},
        {"color-1", 1u, "Could not convert input (-1). The number lies outside 0 to 4294967295."},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcTag);
        const std::string kMarkup = std::string("<") + rkCase.m_pcTag + ">a<b>b</b>";
        std::unique_ptr<CGUIRichText> pkText = Rich("");
        pkText->SetTextColor(1u, 1u, 1u, 1u);
        TraceRecorder kTrace;
        pkText->SetTextString(Zt_String(kMarkup.c_str()));
        // Parsed again for a change of colour, it is not named again.
        pkText->SetTextColor(1u, 1u, 1u, 1u);
        EXPECT_EQ(rkCase.m_uiColour, pkText->GetParsedFragments().GetBegin()->m_auiColors[0]);
        EXPECT_EQ(rkCase.m_uiColour, pkText->GetParsedFragments().GetAt(1)->m_auiColors[3]);
        if (rkCase.m_pcReason == nullptr)
        {
            EXPECT_EQ(Strings_t{}, kTrace.m_kLines);
            continue;
        }
        EXPECT_EQ(Strings_t{std::string("ERROR: CGUIRichText::ParseTextToRich: The colour tag ") +
                            rkCase.m_pcTag + " in the text of object 1 gives a colour it cannot take: " +
                            rkCase.m_pcReason + " Its text keeps the colour it had.\n"},
                  kTrace.m_kLines);

        // Read from a file, the line names the file and the line of the text.
        const std::string kWritten = WriteXML(*pkText);
        const std::string kXML = kWritten.substr(kWritten.find("<ClassVersion>"));
        CGUIRichText kRead(m_pkOwner, texttest::TextID(0), 0.0f, 0.0f, false);
        kTrace.m_kLines.clear();
        streamtest::ReadXMLBlock(kRead, kXML, "rich.xml");
        kRead.PrintText();
        const long lLine =
            std::count(kXML.begin(), kXML.begin() + static_cast<long>(kXML.find("<Text>")), '\n') + 1;
        ASSERT_EQ(1u, kTrace.m_kLines.size()) << ::testing::PrintToString(kTrace.m_kLines);
        EXPECT_NE(std::string::npos,
                  kTrace.m_kLines[0].find(std::string(rkCase.m_pcReason) +
                                          " Its text keeps the colour it had (file 'rich.xml', line " +
                                          std::to_string(lLine) + ").\n"))
            << kTrace.m_kLines[0];
    }
}

// Every fault of a text's markup in one line for the text, once however often it is parsed; a text
// that shows "<" gives itself other marks.
TEST_F(RichTextTest, TheMarkupsFaultsAreNamedInOneLineForTheText)
{
    struct Case_t
    {
        const char* m_pcMarkup;
        Strings_t m_kFragments;
        // After "ERROR: CGUIRichText::ParseTextToRich: ".
        const char* m_pcLine;
    };
    const Case_t akCases[] = {
        {"5 < 6 and 7 > 3, a",
         {"5 |0|0|0|0|2", " 3, a|0|0|0|0|2"},
         "The text of object 1 holds the tag '< 6 and 7 >', whose word is no tag word: it is dropped with "
         "the "
         "text between its marks (a '<' that is text needs another opening mark in TagOpening)."},
        // Left open, a tag takes the rest of the text.
        {"a <x>b</x> c < d",
         {"a |0|0|0|0|2", "b|0|0|0|0|2", " c |0|0|0|0|2", "|0|0|0|0|2"},
         "The text of object 1 holds 2 tags whose word is no tag word, the first '<x>': they are dropped "
         "with the text between their marks (a '<' that is text needs another opening mark in TagOpening)."},
        {"<color nan>a</color 0xFFC03020><color 12px>b<q>",
         {"a|0|0|0|0|2", "b|0|0|0|0|2", "|0|0|0|0|2"},
         "The colour tag color nan in the text of object 1 gives a colour it cannot take: Could not convert "
         "input ( nan). Its text keeps the colour it had, as it does for the 1 other colour tag whose colour "
         "it cannot take; it also holds 1 closing tag that closes no open tag, the first '/color 0xFFC03020' "
         "(a closing tag repeats its whole opening tag); it also holds 1 tag whose word is no tag word, the "
         "first '<q>', dropped with the text between the marks (a '<' that is text needs another opening "
         "mark "
         "in TagOpening)."},
        {"<b>a</b><br><ul><li>b</li></ul><nobr>c</nobr><u>d</u><i>e</i>", {}, nullptr},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcMarkup);
        std::unique_ptr<CGUIRichText> pkText = Rich("");
        TraceRecorder kTrace;
        pkText->SetTextString(Zt_String(rkCase.m_pcMarkup));
        pkText->SetTextColor(1u, 1u, 1u, 1u);
        if (rkCase.m_pcLine == nullptr)
        {
            EXPECT_EQ(Strings_t{}, kTrace.m_kLines);
            continue;
        }
        EXPECT_EQ(rkCase.m_kFragments, Parsed(*pkText));
        EXPECT_EQ(Strings_t{std::string("ERROR: CGUIRichText::ParseTextToRich: ") + rkCase.m_pcLine + "\n"},
                  kTrace.m_kLines);
    }

    // With other marks the "<" is the text's own.
    std::unique_ptr<CGUIRichText> pkOwnMarks = Rich("");
    pkOwnMarks->SetTagWord(CGUIRichText::TAG_OPENING, Zt_String("["));
    pkOwnMarks->SetTagWord(CGUIRichText::TAG_CLOSING, Zt_String("]"));
    TraceRecorder kTrace;
    pkOwnMarks->SetTextString(Zt_String("[b]5 < 6[/b] and 7 > 3"));
    EXPECT_EQ((Strings_t{"5 < 6|-2|4|0|0|2", " and 7 > 3|0|0|0|0|2"}), Parsed(*pkOwnMarks));
    EXPECT_EQ(Strings_t{}, kTrace.m_kLines);
}

TEST_F(RichTextTest, OpenTagsShapeEachRunUntilTheyClose)
{
    // "text|font|style|breaks|colour" per parsed fragment, the text's own colour 1.
    const auto kRuns = [this](const std::string& kMarkup)
    {
        std::unique_ptr<CGUIRichText> pkText = Rich("");
        pkText->SetTextColor(1u, 1u, 1u, 1u);
        pkText->SetTextString(Zt_String(kMarkup.c_str(), 0, Zt_String::eUTF8));
        Strings_t kResult;
        for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = pkText->GetParsedFragments().GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            char acColour[16];
            std::snprintf(acColour, sizeof(acColour), "%X", kIt->m_auiColors[0]);
            kResult.push_back(Std(kIt->m_kText) + "|" + std::to_string(static_cast<int>(kIt->m_eFont)) + "|" +
                              std::to_string(kIt->m_uiStyle) + "|" + std::to_string(kIt->m_uiLineBreaks) +
                              "|" + acColour + (kIt->m_bBreakable ? "" : "|nobr"));
        }
        return kResult;
    };
    struct Case_t
    {
        std::string m_kMarkup;
        Strings_t m_kRuns;
    };
    // Deep nesting: every level opens a bold tag before its run and closes one after it.
    const unsigned int cuiDepth = 2000;
    std::string kDeep;
    Strings_t kDeepRuns;
    for (unsigned int i = 0; i < cuiDepth; ++i)
    {
        kDeep += "<b>x";
        kDeepRuns.push_back("x|-2|4|0|1");
    }
    for (unsigned int i = 0; i < cuiDepth; ++i)
    {
        kDeep += "</b>y";
        kDeepRuns.push_back(i + 1 < cuiDepth ? "y|-2|4|0|1" : "y|0|0|0|1");
    }
    // Tags that match no word stay open in any number and change nothing.
    std::string kUnknown;
    for (unsigned int i = 0; i < cuiDepth; ++i)
    {
        kUnknown += "<q" + std::to_string(i % 7) + ">";
    }
    kUnknown += "a<i>b</q3>c</i>d";
    const Case_t akCases[] = {
        // The oldest open colour wins, and closing it hands over to the next oldest.
        {"<colorFF0000FF>a<colorFFFF0000>b</colorFF0000FF>c</colorFFFF0000>d",
         {"a|0|0|0|FF0000FF", "b|0|0|0|FF0000FF", "c|0|0|0|FFFF0000", "d|0|0|0|1"}},
        // A closing tag closes the newest of its name: the older one of the same name stays.
        {"<colorFF0000FF>a<colorFFFF0000>b<colorFF0000FF>c</colorFF0000FF>d</colorFF0000FF>e",
         {"a|0|0|0|FF0000FF", "b|0|0|0|FF0000FF", "c|0|0|0|FF0000FF", "d|0|0|0|FF0000FF",
          "e|0|0|0|FFFF0000"}},
        // A colour that does not read leaves the colour as it is, also when it is the oldest.
        {"<colorZZ>a<colorFF00FF00>b</colorFF00FF00>c", {"a|0|0|0|1", "b|0|0|0|FF00FF00", "c|0|0|0|1"}},
        // Breaks count per run and apply to one run only.
        {"a<br><br>b c<br>d", {"a|0|0|0|1", "b c|0|0|2|1", "d|0|0|1|1"}},
        {"<nobr><u><b>x</b>y</u></nobr>z", {"x|-2|6|0|1|nobr", "y|0|2|0|1|nobr", "z|0|0|0|1"}},
        {"<i>a<b>b</i>c</b>d", {"a|-1|1|0|1", "b|0|5|0|1", "c|-2|4|0|1", "d|0|0|0|1"}},
        {kDeep, kDeepRuns},
        {kUnknown, {"a|0|0|0|1", "b|-1|1|0|1", "c|-1|1|0|1", "d|0|0|0|1"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.m_kRuns, kRuns(rkCase.m_kMarkup)) << rkCase.m_kMarkup.substr(0, 80);
    }
}

TEST_F(RichTextTest, WhiteSpaceIsNormalisedForGood)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("  one\n  two   three ");
    EXPECT_EQ("one two three", Std(*pkText->GetText()));
    EXPECT_EQ(Strings_t{"one two three|0|0|0|0|2"}, Parsed(*pkText));
    pkText->SetTextString(Zt_String(" <b>x</b>\n\ny "));
    EXPECT_EQ("<b>x</b> y", Std(*pkText->GetText()));
}

TEST_F(RichTextTest, LinesBreakWhereTheRunsAllow)
{
    struct Case_t
    {
        const char* m_pcMarkup;
        bool m_bSingleLine;
        Strings_t m_kLayout;
        bool m_bCut;
    };
    const Case_t akCases[] = {
        // After the last space that fits.
        {"aaaa bbbb cccc", false, {"0:aaaa bbbb ", "1:cccc"}, false},
        // A run without a fitting space moves down whole.
        {"<b>aaaaaa</b> bbbbbbb", false, {"0:aaaaaa", "1:bbbbbbb"}, false},
        // A word longer than a line is cut where the line ends.
        {"abcdefghijklmno", false, {"0:abcdefghij", "1:klmno"}, false},
        // A no-break run that does not fit starts a new line ...
        {"aaaaaa <nobr>bbbbb</nobr>", false, {"0:aaaaaa ", "1:bbbbb"}, false},
        // ... and wider than a line it is shortened.
        {"<nobr>abcdefghijklmno</nobr>", false, {"1:abcdefg..."}, true},
        // A single line ends with the ellipsis and drops the later runs.
        {"aaaa <b>bbbbbbbb</b> cc", true, {"0:aaaa ", "0:bb..."}, true},
        // Line breaks, also one at the very end.
        {"one<br>two", false, {"0:one", "1:two"}, false},
        // An empty first run is dropped alone.
        {"<b> </b>rest", false, {"0:rest"}, false},
        // Lists: items on their own lines.
        {"<ul><li>one</li><li>two</li></ul>", false, {"0:* one", "1:* two"}, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIRichText> pkText = Rich(rkCase.m_pcMarkup, rkCase.m_bSingleLine);
        EXPECT_EQ(rkCase.m_kLayout, Layout(*pkText)) << rkCase.m_pcMarkup;
        EXPECT_EQ(rkCase.m_bCut, pkText->IsTextCut()) << rkCase.m_pcMarkup;
    }

    // A break at the very end adds an empty line to the required height.
    std::unique_ptr<CGUIRichText> pkEnd = Rich("one<br>two");
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    pkEnd->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_FLOAT_EQ(20.0f, fHeight);
    pkEnd->SetTextString(Zt_String("one<br>two<br>"));
    pkEnd->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_FLOAT_EQ(30.0f, fHeight);

    // Only one line fits: the first overflowing run is shortened, the rest dropped.
    std::unique_ptr<CGUIRichText> pkShort = Rich("aaaa bbbbbbbb <b>cc</b>", false, 100.0f, 10.0f);
    EXPECT_EQ((Strings_t{"0:aaaa bb..."}), Layout(*pkShort));
    EXPECT_TRUE(pkShort->IsTextCut());

    // Shortening the text shrinks the required width.
    pkEnd->SetTextString(Zt_String("x"));
    pkEnd->GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_FLOAT_EQ(10.0f, fWidth);
    EXPECT_FLOAT_EQ(10.0f, fHeight);
}

TEST_F(RichTextTest, ListsAreIndentedWithTheirSigns)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("<ol><li>aaaaa bbbbbb</li><li>c</li></ol>");
    EXPECT_EQ((Strings_t{"0:1. aaaaa ", "1:bbbbbb", "2:2. c"}), Layout(*pkText));
    m_pkGfx->TakeJournal();
    pkText->PrintText();
    const Strings_t kTexts = TakeTexts();
    // Indent 5; the continuation line also leaves room for the sign "1. " (30).
    EXPECT_EQ((Strings_t{"Color(16, 32, 48, 255)", "Text(105, 50, 1. aaaaa )", "Color(16, 32, 48, 255)",
                         "Text(135, 60, bbbbbb)", "Color(16, 32, 48, 255)", "Text(105, 70, 2. c)"}),
              kTexts);
    const Zt_TArray<float>& rkWidths = pkText->GetLineWidths();
    // Closing the list breaks the line once more.
    ASSERT_EQ(4u, rkWidths.GetQuantity());
    EXPECT_FLOAT_EQ(95.0f, rkWidths[0]);
    EXPECT_FLOAT_EQ(95.0f, rkWidths[1]);
    EXPECT_FLOAT_EQ(45.0f, rkWidths[2]);

    // A continuation that does not fit beside the sign is cut there.
    pkText->SetTextString(Zt_String("<ol><li>aaaaa bbbbbbb</li></ol>"));
    pkText->SetTextWidth(99.0f);
    pkText->SetTextWidth(100.0f);
    EXPECT_EQ((Strings_t{"0:1. aaaaa ", "1:bbbbbb", "2:b"}), Layout(*pkText));

    std::unique_ptr<CGUIRichText> pkBullets = Rich("<ul><li>one</li><li>two</li></ul>");
    m_pkGfx->TakeJournal();
    pkBullets->PrintText();
    EXPECT_EQ((Strings_t{"Color(16, 32, 48, 255)", "Text(105, 50, * one)", "Color(16, 32, 48, 255)",
                         "Text(105, 60, * two)"}),
              TakeTexts());
}

TEST_F(RichTextTest, FragmentsShareTheLowerEdgeAndUnderlineTheirRun)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("ab <u>under</u>");
    m_pkGfx->TakeJournal();
    pkText->PrintText();
    const Strings_t kCalls = m_pkGfx->TakeJournal();
    Strings_t kDrawn;
    for (const std::string& rkCall : kCalls)
    {
        if (rkCall.rfind("Text(", 0) == 0 || rkCall.rfind("Line(", 0) == 0)
        {
            kDrawn.push_back(rkCall);
        }
    }
    EXPECT_EQ((Strings_t{"Text(100, 50, ab )", "Text(130, 50, under)", "Line(130, 60, 180, 60)"}), kDrawn);
    EXPECT_FLOAT_EQ(1.0f, m_pkGfx->GetLineWidth());

    // A taller run on the line pushes the others down to its lower edge.
    m_pkFnt->m_fHeight = 10.0f;
    std::unique_ptr<CGUIRichText> pkMixed = Rich("a<b>b</b>");
    CGUIRichText::CRichTextFragment& rkBold =
        const_cast<CGUIRichText::CRichTextFragment&>(*pkMixed->GetParsedFragments().GetAt(1));
    ASSERT_EQ("b", Std(rkBold.m_kText));
    rkBold.m_fHeight = 16.0f;
    pkMixed->SetLineSpacing(1.5f);
    m_pkGfx->TakeJournal();
    pkMixed->PrintText();
    // h = 16 * 1.5 = 24: "a" at 24 - 10, "b" at 24 - 16.
    EXPECT_EQ((Strings_t{"Color(16, 32, 48, 255)", "Text(100, 64, a)", "Color(16, 32, 48, 255)",
                         "Text(110, 58, b)"}),
              TakeTexts());
}

TEST_F(RichTextTest, SplittingTerminatesAndFindsEachRunsMarks)
{
    // Narrower than one glyph: every character takes a line of its own.
    // The last split leaves a line open for runs that would follow.
    std::unique_ptr<CGUIRichText> pkNarrow = Rich("abc", false, 5.0f, 10.0f);
    EXPECT_FLOAT_EQ(40.0f, pkNarrow->GetRequiredTextHeightForWidth(0.0f));
    pkNarrow->SetTextHeight(40.0f);
    EXPECT_EQ((Strings_t{"0:a", "1:b", "2:c"}), Layout(*pkNarrow));

    // The mark of the second run sits at its own position within that run.
    std::unique_ptr<CGUIRichText> pkMarks = Rich("<b>x</b> abcdefgh\\-ijkl");
    EXPECT_EQ((std::vector<unsigned int>{10u}), Marks(*pkMarks));
    EXPECT_EQ((Strings_t{"0:x", "0: abcdefgh", "1:ijkl"}), Layout(*pkMarks));
}

TEST_F(RichTextTest, SplittingARunOnItsOwn)
{
    // The split itself, outside a layout: no line is known to be empty, so a run may
    // leave nothing behind. Lines are 100 wide, characters 10.
    struct Probe_t : CGUIRichText
    {
        using CGUIRichText::CGUIRichText;
        using CGUIRichText::SplitFragment;
    };
    struct Case_t
    {
        const char* m_pcText;
        float m_fWidth;
        unsigned int m_uiShift;
        const char* m_pcKept;
        const char* m_pcRest;
    };
    const Case_t akCases[] = {
        {"aaa bbb ccc", 60.0f, 0, "aaa ", "bbb ccc"},
        {"aaaaa bbbbbbb", 50.0f, 0, "aaaaa ", "bbbbbbb"},
        // The first word fits a whole line: the run moves on whole.
        {"abcdefgh ij", 30.0f, 0, "", "abcdefgh ij"},
        // Longer than a line and no mark: cut where the width ends.
        {"abcdefghijklm", 30.0f, 0, "abc", "defghijklm"},
        {"abc", 50.0f, 0, "abc", ""},
        // At the last mark within reach, counted past the shift.
        {"abcdefghijkl\\-mno", 130.0f, 0, "abcdefghijkl", "mno"},
        {"abcdefghijkl\\-mno", 130.0f, 1, "abcdefghijk", "lmno"},
    };
    for (const Case_t& rkCase : akCases)
    {
        Probe_t kText(m_pkOwner, Zt_String(rkCase.m_pcText), 0.0f, 0.0f, false);
        kText.SetRichFonts(FontResource_t(0), FontResource_t(-2), FontResource_t(-1), FontResource_t(0));
        kText.SetTextWidth(100.0f);
        ASSERT_EQ(1u, kText.GetParsedFragments().GetQuantity()) << rkCase.m_pcText;
        CGUIRichText::CRichTextFragment kFragment = *kText.GetParsedFragments().GetBegin();
        const float fBefore = kFragment.m_fWidth;
        CGUIRichText::CRichTextFragment kRest;
        kText.SplitFragment(kFragment, kRest, rkCase.m_fWidth, rkCase.m_uiShift);
        EXPECT_EQ(rkCase.m_pcKept, Std(kFragment.m_kText)) << rkCase.m_pcText << " " << rkCase.m_uiShift;
        EXPECT_EQ(rkCase.m_pcRest, Std(kRest.m_kText)) << rkCase.m_pcText << " " << rkCase.m_uiShift;
        EXPECT_FLOAT_EQ(10.0f * static_cast<float>(kFragment.m_kText.GetLength()), kFragment.m_fWidth);
        if (!kRest.m_kText.IsEmpty())
        {
            EXPECT_FLOAT_EQ(fBefore - kFragment.m_fWidth, kRest.m_fWidth) << rkCase.m_pcText;
        }
    }
}

TEST_F(RichTextTest, CopiesShowTheSameFragments)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("<b>aaaa</b> bbbb <u>cccc</u> dd");
    pkText->SetTagWord(CGUIRichText::TAG_BOLD, Zt_String("strong"));
    pkText->SetTextString(Zt_String("<strong>aaaa</strong> bbbb <u>cccc</u> dd"));
    const Strings_t kLayout = Layout(*pkText);
    std::unique_ptr<CGUIText> pkClone(pkText->Clone());
    auto* pkCopy = dynamic_cast<CGUIRichText*>(pkClone.get());
    ASSERT_NE(nullptr, pkCopy);
    EXPECT_EQ(Parsed(*pkText), Parsed(*pkCopy));
    EXPECT_EQ(kLayout, Layout(*pkCopy));
    EXPECT_EQ("aaaa|-2|4|0|0|2", Parsed(*pkCopy).front());
}

TEST_F(RichTextTest, FontRequestsBalance)
{
    const unsigned int uiPlain = FontRequests(-1);
    const unsigned int uiBold = FontRequests(-2);
    {
        CGUIRichText kText(m_pkOwner, Zt_String("x"), 0.0f, 0.0f, false);
        EXPECT_EQ(uiPlain + 1, FontRequests(-1));
        // A missing italic font is the plain one.
        kText.SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(0), FontResource_t(-2));
        EXPECT_EQ(FontResource_t(-1), kText.GetItalicFont());
        EXPECT_EQ(uiPlain + 2, FontRequests(-1));
        EXPECT_EQ(uiBold + 2, FontRequests(-2));
        CGUIRichText kCopy(kText);
        EXPECT_EQ(uiPlain + 4, FontRequests(-1));
        EXPECT_EQ(uiBold + 4, FontRequests(-2));
        kText.SetFont(FontResource_t(-2));
        EXPECT_EQ(uiPlain + 2, FontRequests(-1));
        EXPECT_EQ(uiBold + 6, FontRequests(-2));
    }
    EXPECT_EQ(uiPlain, FontRequests(-1));
    EXPECT_EQ(uiBold, FontRequests(-2));
}

TEST_F(RichTextTest, StreamsRoundTripAndOlderVersionsRead)
{
    std::unique_ptr<CGUIRichText> pkText = Rich("<strong>Big</strong> small");
    pkText->SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(-1), FontResource_t(-2));
    pkText->SetTagWord(CGUIRichText::TAG_BOLD, Zt_String("strong"));
    const std::string kXML = WriteXML(*pkText);
    EXPECT_LT(kXML.find("<TagOrderedList>"), kXML.find("<TagUnorderedList>"));
    EXPECT_NE(std::string::npos, kXML.find("<Bold-ItalicFontID>-2</Bold-ItalicFontID>"));
    EXPECT_NE(std::string::npos, kXML.find("<GUIRichText>\n<BoldFontID>"));

    // Inside a field through the factory, in XML and binary.
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, Zt_String(""), false, 0, ObjectHandle_t(2));
    kField.SetText(pkText.release());
    for (bool bBinary : {false, true})
    {
        const unsigned int uiBoldItalic = FontRequests(-2);
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(kField, bBinary);
        auto* pkRead = dynamic_cast<CGUIBaseTextField*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        auto* pkRich = dynamic_cast<CGUIRichText*>(pkRead->GetText());
        ASSERT_NE(nullptr, pkRich) << bBinary;
        EXPECT_EQ(FontResource_t(-2), pkRich->GetBoldItalicFont());
        EXPECT_EQ("strong", Std(pkRich->GetTagWord(CGUIRichText::TAG_BOLD)));
        EXPECT_EQ((Strings_t{"Big|-2|4|0|0|2", " small|-1|0|0|0|2"}), Parsed(*pkRich));
        EXPECT_EQ(uiBoldItalic + 2, FontRequests(-2));
        pkLoaded.reset();
        EXPECT_EQ(uiBoldItalic, FontRequests(-2));
    }

    // Version 2 lacks the comment tags; versions 0 and 1 put the rich part first.
    const std::string::size_type uiTextStart = kXML.find("<ClassVersion>7</ClassVersion>");
    const std::string::size_type uiRichStart = kXML.find("<GUIRichText>\n<BoldFontID>");
    const std::string::size_type uiRichEnd = kXML.find("</GUIRichText>\n");
    const std::string kBasePart = kXML.substr(uiTextStart, uiRichStart - uiTextStart);
    const std::string kRichPart = kXML.substr(uiRichStart + 14, uiRichEnd - uiRichStart - 14);
    const std::string akOld[] = {"<ClassVersion>2</ClassVersion>\n" + kBasePart + kRichPart,
                                 "<ClassVersion>1</ClassVersion>\n" + kRichPart + kBasePart,
                                 "<ClassVersion>0</ClassVersion>\n" + kRichPart + kBasePart};
    for (const std::string& rkOld : akOld)
    {
        CGUIRichText kOld(m_pkOwner, texttest::TextID(0), 0.0f, 0.0f, true);
        ReadXML(kOld, rkOld);
        EXPECT_EQ(FontResource_t(-1), kOld.GetItalicFont());
        EXPECT_EQ(FontResource_t(-2), kOld.GetBoldFont());
        EXPECT_EQ((Strings_t{"Big|-2|4|0|0|2", " small|-1|0|0|0|2"}), Parsed(kOld)) << rkOld.substr(0, 31);
    }
}

TEST_F(RichTextTest, RotatedTextRunsAlongItsDirection)
{
    // Each quarter turn advances the pen, moves to the next line and underlines along its own axis.
    struct Case_t
    {
        CGUICommonEnums::Rotation_t m_eRotation;
        Strings_t m_kDrawn;
    };
    const Case_t akCases[] = {
        // Down the page, the next line to the left.
        {1, {"Text(120, 50, ab )", "Text(120, 80, cd)", "Line(110, 80, 110, 100)", "Text(110, 50, ef)"}},
        // Upside down, the next line above.
        {2, {"Text(150, 70, ab )", "Text(120, 70, cd)", "Line(100, 60, 120, 60)", "Text(120, 60, ef)"}},
        // Up the page, the next line to the right.
        {3, {"Text(100, 100, ab )", "Text(100, 70, cd)", "Line(110, 50, 110, 70)", "Text(110, 70, ef)"}},
    };
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIRichText> pkText = Rich("ab <u>cd</u><br>ef");
        pkText->SetRotation(rkCase.m_eRotation);
        m_pkGfx->TakeJournal();
        pkText->PrintText();
        Strings_t kDrawn;
        for (const std::string& rkCall : m_pkGfx->TakeJournal())
        {
            if (rkCall.rfind("Text(", 0) == 0 || rkCall.rfind("Line(", 0) == 0)
            {
                kDrawn.push_back(rkCall);
            }
        }
        EXPECT_EQ(rkCase.m_kDrawn, kDrawn) << rkCase.m_eRotation;
    }
}

TEST_F(RichTextTest, ReadingParsesWithTheTagWordsRead)
{
    // Markup of the default delimiters is plain text to a text of its own: read, it is parsed
    // with the words read, and its "</b>" is no closing tag.
    std::unique_ptr<CGUIRichText> pkText = Rich("a </b> [b]x[/b]");
    pkText->SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(-1), FontResource_t(-2));
    pkText->SetTagWord(CGUIRichText::TAG_OPENING, Zt_String("["));
    pkText->SetTagWord(CGUIRichText::TAG_CLOSING, Zt_String("]"));
    const std::string kXML = WriteXML(*pkText);
    CGUIRichText kRead(m_pkOwner, texttest::TextID(0), 0.0f, 0.0f, false);
    TraceRecorder kTrace;
    ReadXML(kRead, kXML);
    EXPECT_EQ(Strings_t{}, kTrace.m_kLines);
    EXPECT_EQ((Strings_t{"a </b> |-1|0|0|0|2", "x|-2|4|0|0|2", "|-1|0|0|0|2"}), Parsed(kRead));
}

TEST_F(RichTextTest, UnknownRichFontsAreNamedOnceWhereTheyWereRead)
{
    // Fonts -2 to 0 are registered, only the default font -1 with a file; the plain font is -1 unless a
    // case gives its own.
    Registry().GetResourceManager().RegisterFontResource(Zt_String("plain.ttf"), FontResource_t(-1), 10,
                                                         CFntWrap::FONT_NORMAL, false);
    struct Case_t
    {
        int m_aiFonts[4];
        // Per line: the start after "ERROR: CGUIText: ", and the tag whose line it names ("" for none).
        std::vector<std::pair<std::string, std::string>> m_kLines;
    };
    const Case_t akCases[] = {
        {{-1, -2, -1, -2}, {}},
        {{-1, 5, -2, -2},
         {{"Font ID 5 of the bold text of object 1 is not registered; the bold text is drawn with the text's "
           "font -1",
           "BoldFontID"}}},
        {{-1, -2, 2147483647, -3},
         {{"Font ID 2147483647 of the italic text of object 1 is not registered", "ItalicFontID"},
          {"Font ID -3 of the bold-italic text of object 1 is not registered", "Bold-ItalicFontID"}}},
        // One ID three styles share, one line.
        {{-1, 9, 9, 9}, {{"Font ID 9 of the bold text of object 1 is not registered", "BoldFontID"}}},
        // The plain font's own line names it; its runs fall back to the default font.
        {{9, 9, 9, 7},
         {{"Font ID 9 of the text of object 1 is not registered; the text is drawn with the default font -1",
           ""},
          {"Font ID 7 of the bold-italic text of object 1 is not registered; the bold-italic text is drawn "
           "with the default font -1",
           "Bold-ItalicFontID"}}},
    };
    for (const Case_t& rkCase : akCases)
    {
        const int* piFonts = rkCase.m_aiFonts;
        SCOPED_TRACE(std::to_string(piFonts[0]) + " " + std::to_string(piFonts[1]) + " " +
                     std::to_string(piFonts[2]) + " " + std::to_string(piFonts[3]));
        std::unique_ptr<CGUIRichText> pkText = Rich("<b>a</b> <i>b</i> <b><i>c</i></b>");
        pkText->SetRichFonts(FontResource_t(piFonts[0]), FontResource_t(piFonts[1]),
                             FontResource_t(piFonts[2]), FontResource_t(piFonts[3]));
        const std::string kWritten = WriteXML(*pkText);
        const std::string kXML = kWritten.substr(kWritten.find("<ClassVersion>"));
        CGUIRichText kRead(m_pkOwner, texttest::TextID(0), 0.0f, 0.0f, false);
        TraceRecorder kTrace;
        streamtest::ReadXMLBlock(kRead, kXML, "rich.xml");
        // Laid out and drawn twice, the second time after a change of size.
        kRead.PrintText();
        kRead.SetTextWidth(90.0f);
        kRead.PrintText();
        ASSERT_EQ(rkCase.m_kLines.size(), kTrace.m_kLines.size())
            << ::testing::PrintToString(kTrace.m_kLines);
        for (size_t i = 0; i < rkCase.m_kLines.size(); ++i)
        {
            const std::string& rkLine = kTrace.m_kLines[i];
            EXPECT_EQ(0u, rkLine.find("ERROR: CGUIText: " + rkCase.m_kLines[i].first)) << rkLine;
            const std::string& rkTag = rkCase.m_kLines[i].second;
            if (!rkTag.empty())
            {
                const size_t uiTag = kXML.find("<" + rkTag + ">");
                const long lLine =
                    std::count(kXML.begin(), kXML.begin() + static_cast<long>(uiTag), '\n') + 1;
                EXPECT_NE(std::string::npos,
                          rkLine.find(" (file 'rich.xml', line " + std::to_string(lLine) + ").\n"))
                    << rkLine;
            }
        }
    }
}

namespace
{
// Lets loads run again when it goes, whatever a test left.
class LoadingStop
{
public:
    LoadingStop() = default;
    LoadingStop(const LoadingStop&) = delete;
    LoadingStop& operator=(const LoadingStop&) = delete;
    ~LoadingStop() { CGUIStreamReader::ResumeLoading(); }
};

// The recording font wrapper of the fixture that stops every load at a given measurement, as Ctrl-C would.
class StoppingFntWrap : public RecordingFntWrap
{
public:
    StoppingFntWrap(RecordingGfxWrap& rkGfx, unsigned int uiStopAt)
        : RecordingFntWrap(rkGfx), m_uiStopAt(uiStopAt)
    {
        m_fCharWidth = 10.0f;
        m_fHeight = 10.0f;
    }
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        RecordingFntWrap::RequiredSpace(pkText, rfWidth, rfHeight);
        if (m_uiMeasurements == m_uiStopAt)
        {
            CGUIStreamReader::StopLoading();
        }
    }

private:
    unsigned int m_uiStopAt;
};
} // namespace

TEST_F(RichTextTest, TheProgramsEndStopsParseAndLayoutAtOnce)
{
    const LoadingStop kResume;
    std::string kRuns;
    for (unsigned int i = 0; i < 2000; ++i)
    {
        kRuns += "<b>wo</b> ";
    }
    // Ended while the dialog's text is parsed: the load stops within a few runs, and says nothing.
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, Zt_String(), false, 0, ObjectHandle_t(2));
    kField.SetText(Rich(kRuns.c_str()).release());
    const std::string kDialog = facttest::WriteDialogXML(kField);
    Registry().DeleteFntWrap();
    m_pkFnt = new StoppingFntWrap(*m_pkGfx, 100);
    Registry().SetFntWrap(m_pkFnt);
    TraceRecorder kTrace;
    EXPECT_FALSE(LoadDialog(kDialog, false));
    EXPECT_EQ(Strings_t{}, kTrace.m_kLines);
    EXPECT_LE(m_pkFnt->m_uiMeasurements, 110u);

    // Ended before a layout: nothing is laid out.
    CGUIStreamReader::ResumeLoading();
    std::unique_ptr<CGUIRichText> pkText = Rich(kRuns.c_str(), false, 100.0f, 1e6f);
    ASSERT_EQ(4000u, pkText->GetParsedFragments().GetQuantity());
    CGUIStreamReader::StopLoading();
    EXPECT_EQ(Strings_t{}, Layout(*pkText));
    // Parsed again, nothing is parsed.
    pkText->SetTextString(Zt_String("<b>wo</b>"));
    EXPECT_EQ(0u, pkText->GetParsedFragments().GetQuantity());
}

#include "TextTestSupport.h"

#include "core/CGUIStreamWriterXML.h"
#include "zt/CGUIException.h"

using namespace texttest;

namespace
{
class TextLayoutTest : public TextTest
{
};

// One row of the breaking table: a text and its box go in, the lines and the cut flag come out.
// The rows do not depend on each other, since the loop builds a new CGUIText for each.
struct LayoutCase
{
    const char* pcName;
    const char* pcText;
    float fWidth;
    float fHeight;
    std::vector<std::string> kLines;
    // True when text was left out, with or without an ellipsis: two lines in a height of 15 give
    // just "abc" and still count as cut.
    bool bCut;
};
} // namespace

TEST_F(TextLayoutTest, MultiLineBreaking)
{
    // The space or hyphen at a break counts towards the width: "ab " takes exactly 30, and "abcd-"
    // takes 50 of 60. The height sets the line budget, so 20 leaves two lines and 15 only one. An
    // ellipsis takes 30 of the width, hence "abcdefg..." at 100 and "bb..." at 50.
    const LayoutCase akCases[] = {
        {"one word per line, space kept", "ab cd ef", 30.0f, 30.0f, {"ab ", "cd ", "ef"}, false},
        {"soft hyphen", "ab\\-cde", 40.0f, 30.0f, {"ab-", "cde"}, false},
        {"latest mark that fits", "ab\\-cd\\-efgh", 60.0f, 30.0f, {"abcd-", "efgh"}, false},
        {"escaped mark is text", "a\\\\-b", 100.0f, 30.0f, {"a\\\\-b"}, false},
        {"no mark: cut at the width", "abcdefg", 40.0f, 30.0f, {"abcd", "efg"}, false},
        {"budget under two lines", "abc\nde", 100.0f, 15.0f, {"abc"}, true},
        {"budget under two lines, too long", "abcdefghijkl\nx", 100.0f, 15.0f, {"abcdefg..."}, true},
        {"ellipsis forced by a following piece", "ab\ncd\nef", 100.0f, 20.0f, {"ab", "cd..."}, true},
        {"rest of the piece does not fit", "aaaa bbbb cccc", 50.0f, 20.0f, {"aaaa ", "bb..."}, true},
        {"empty piece kept", "a\n\nb", 100.0f, 100.0f, {"a", "", "b"}, false},
        {"stored line break", "a\\nb", 100.0f, 100.0f, {"a", "b"}, false},
        {"empty text", "", 100.0f, 100.0f, {""}, false},
    };
    for (const LayoutCase& c : akCases)
    {
        CGUIText kText(m_pkOwner, Zt_String(c.pcText), 0.0f, 0.0f, false);
        kText.SetTextWidth(c.fWidth);
        kText.SetTextHeight(c.fHeight);
        // The setters mark the layout as out of date; AdaptText breaks the text and clears that
        // flag, so it has to come after both of them.
        kText.AdaptText();
        EXPECT_EQ(c.kLines, Lines(kText)) << c.pcName;
        EXPECT_EQ(c.bCut, kText.IsTextCut()) << c.pcName;
        EXPECT_FALSE(kText.IsLayoutDirty()) << c.pcName;
    }
}

TEST_F(TextLayoutTest, RequiredSizeOfBrokenText)
{
    CGUIText kText(m_pkOwner, Zt_String("ab cd efgh"), 0.0f, 0.0f, false);
    kText.SetTextWidth(40.0f);
    kText.SetTextHeight(100.0f);
    kText.SetLineSpacing(1.5f);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kText.GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ((std::vector<std::string>{"ab ", "cd ", "efgh"}), Lines(kText));
    // The widest line counts: "efgh" takes 40, while "ab " and "cd " take 30 each.
    EXPECT_FLOAT_EQ(40.0f, fWidth);
    // Two line steps of 15 and the height of one line.
    EXPECT_FLOAT_EQ(40.0f, fHeight);
    EXPECT_FLOAT_EQ(15.0f, kText.GetLineHeight());
    EXPECT_EQ(3u, kText.GetNumberOfLines());

    // Every line is broken within the budget from the first layout on.
    EXPECT_FLOAT_EQ(10.0f, kText.GetRequiredTextHeightForWidth(100.0f));
    // The query tried a width of 100, where all ten glyphs fit on one line. It must leave the
    // text's own box at 40 by 100.
    EXPECT_FLOAT_EQ(40.0f, kText.GetTextWidth());
    EXPECT_FLOAT_EQ(100.0f, kText.GetTextHeight());
}

TEST_F(TextLayoutTest, SingleLineFitsOrEndsInEllipsis)
{
    CGUIText kFits(m_pkOwner, Zt_String("Hello"), 0.0f, 0.0f, true);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kFits.GetRequiredTextSpace(fWidth, fHeight);
    // A single line that fits is not stored: the list stays empty and the text itself is the line.
    // Code that reads the list has to expect this, while GetNumberOfLines still answers 1.
    EXPECT_TRUE(Lines(kFits).empty());
    EXPECT_FLOAT_EQ(50.0f, fWidth);
    EXPECT_FLOAT_EQ(10.0f, fHeight);
    EXPECT_FALSE(kFits.IsTextCut());
    EXPECT_EQ(1u, kFits.GetNumberOfLines());

    CGUIText kLong(m_pkOwner, Zt_String("Hello world!"), 0.0f, 0.0f, true);
    kLong.SetTextWidth(60.0f);
    kLong.GetRequiredTextSpace(fWidth, fHeight);
    // Twelve glyphs need 120 and the box has 60. The ellipsis takes 30 of it, which leaves room
    // for three letters.
    EXPECT_EQ(std::vector<std::string>{"Hel..."}, Lines(kLong));
    EXPECT_FLOAT_EQ(60.0f, fWidth);
    EXPECT_TRUE(kLong.IsTextCut());

    // Without the ellipsis the line stays whole and is clipped when drawn.
    kLong.SetEllipsisEnabled(false);
    // The changed width marks the layout dirty, so AdaptText lays out again. The line needs 120
    // and still does not fit in 61, so it stays whole because the ellipsis is off.
    kLong.SetTextWidth(61.0f);
    kLong.AdaptText();
    EXPECT_EQ(std::vector<std::string>{"Hello world!"}, Lines(kLong));
    EXPECT_FALSE(kLong.IsTextCut());

    // A quarter turn measures along the height.
    CGUIText kTurned(m_pkOwner, Zt_String("Hello"), 0.0f, 0.0f, true);
    kTurned.SetTextWidth(10.0f);
    kTurned.SetTextHeight(40.0f);
    kTurned.SetRotation(1);
    kTurned.AdaptText();
    // The height of 40 has room for one letter and the ellipsis. Along the width of 10 not even
    // the ellipsis would fit.
    EXPECT_EQ(std::vector<std::string>{"H..."}, Lines(kTurned));
}

TEST_F(TextLayoutTest, SingleLineDropsMarksUntilWritten)
{
    CGUIText kText(m_pkOwner, Zt_String("ab\\-cd\\-e"), 0.0f, 0.0f, true);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kText.GetRequiredTextSpace(fWidth, fHeight);
    EXPECT_EQ("abcde", Std(*kText.GetText()));
    EXPECT_FLOAT_EQ(50.0f, fWidth);
    // Positions count in the stripped text and name the letter the mark stood before: 2 is the c
    // and 4 the e of "abcde". RestoreHyphenationMarks needs them to put the marks back.
    EXPECT_EQ((std::vector<unsigned int>{2, 4}), Marks(kText));
    Zt_String kRestored;
    kText.RestoreHyphenationMarks(kRestored);
    EXPECT_EQ("ab\\-cd\\-e", Std(kRestored));

    // A new text never takes the old marks along.
    kText.SetTextString(Zt_String("xyz"));
    EXPECT_EQ(0u, kText.GetHyphenationMarks().GetQuantity());
    kText.RestoreHyphenationMarks(kRestored);
    EXPECT_EQ("xyz", Std(kRestored));
}

TEST_F(TextLayoutTest, MarksAreFoundUnlessEscaped)
{
    CGUIText kText(m_pkOwner, Zt_String(""), 0.0f, 0.0f, false);
    struct Case
    {
        const char* pcText;
        bool bContains;
        const char* pcStripped;
        std::vector<unsigned int> kMarks;
    };
    const Case akCases[] = {
        {"\\-ab", true, "ab", {0}},
        {"a\\-b\\-c", true, "abc", {1, 2}},
        {"a\\\\-b", false, "a\\\\-b", {}},
        {"plain", false, "plain", {}},
    };
    for (const Case& c : akCases)
    {
        EXPECT_EQ(c.bContains, kText.ContainsHyphenationMarks(Zt_String(c.pcText))) << c.pcText;
        kText.SetTextString(Zt_String("")); // empties the mark list
        Zt_String kCopy(c.pcText);
        // Strips the marks from kCopy in place and adds 7 to each position, as for a piece that
        // starts at index 7 of a longer text. The marks at 1 and 2 are therefore stored as 8 and
        // 9.
        kText.CollectHyphenationMarks(kCopy, 7);
        EXPECT_EQ(c.pcStripped, Std(kCopy)) << c.pcText;
        std::vector<unsigned int> kMarks = Marks(kText);
        for (unsigned int& ruiMark : kMarks)
        {
            // Positions are unsigned, so one that lacks the offset wraps to a huge number here and
            // fails the comparison.
            ruiMark -= 7;
        }
        EXPECT_EQ(c.kMarks, kMarks) << c.pcText;
    }
}

TEST_F(TextLayoutTest, MultiLineTextKeepsItsMarksForWriting)
{
    CGUIText kText(m_pkOwner, Zt_String("ab\\-cde"), 0.0f, 0.0f, false);
    kText.SetTextWidth(40.0f);
    kText.SetTextHeight(30.0f);
    kText.AdaptText();
    // The hyphen in "ab-" belongs to the broken line and not to the text, so the restored string
    // below has the mark and no hyphen.
    EXPECT_EQ((std::vector<std::string>{"ab-", "cde"}), Lines(kText));
    Zt_String kRestored;
    kText.RestoreHyphenationMarks(kRestored);
    EXPECT_EQ("ab\\-cde", Std(kRestored));
}

TEST_F(TextLayoutTest, BidiTextBreaksFromTheRight)
{
    // Has to be on before the text is built, because the bidi flag is settled when the string is
    // stored.
    CGUIBiDiHelper::SetActive(true);
    // Four Arabic letters without a ligature, shown right to left.
    const unsigned short ausWords[] = {0x0628, 0x0628, 0x0020, 0x0633, 0x0633};
    CGUIText kText(m_pkOwner, Zt_String(ausWords, 5), 0.0f, 0.0f, false);
    ASSERT_TRUE(kText.IsBidi());
    kText.SetTextWidth(30.0f);
    kText.SetTextHeight(30.0f);
    kText.AdaptText();
    ASSERT_EQ(2u, kText.GetLines().GetQuantity());
    const Zt_String kShown = *kText.GetText();
    // The first line is the tail of the display string from the space on.
    EXPECT_EQ(Std(kShown.SubString(2, 0)), Std(kText.GetLines().GetBegin()->m_kString));
    // GetEnd points at the last line, not past it. The second word of the input stands at the
    // front of the display string, in glyphs 0 and 1.
    EXPECT_EQ(Std(kShown.SubString(0, 2)), Std(kText.GetLines().GetEnd()->m_kString));

    CGUIText kSingle(m_pkOwner, Zt_String(ausWords, 5), 0.0f, 0.0f, true);
    kSingle.SetTextWidth(40.0f);
    kSingle.AdaptText();
    // A width of 40 has room for the ellipsis and one glyph, here the one at index 4, which is
    // read first.
    ASSERT_EQ(1u, kSingle.GetLines().GetQuantity());
    // The ellipsis goes to the left and the end of the display string stays.
    EXPECT_EQ("..." + Std(kSingle.GetText()->SubString(4, 0)), Std(kSingle.GetLines().GetBegin()->m_kString));
}

TEST_F(TextLayoutTest, EmptyListInOneLineBranchThrows)
{
    // Reaches the layout members from a derived class, so that the test can run CreateStringList
    // on a list it has emptied itself.
    class CEmptyText : public CGUIText
    {
    public:
        using CGUIText::CGUIText;
        void Run()
        {
            m_kLines.RemoveAll();
            // A height of 5 is less than two lines of 10, which selects the branch for a single
            // line. That branch needs an entry in the list and has to throw without one.
            m_fTextHeight = 5.0f;
            m_fLineHeight = 10.0f;
            CreateStringList();
        }
    };
    CEmptyText kText(m_pkOwner, Zt_String("x"), 0.0f, 0.0f, false);
    streamtest::CLogCapture kLog;
    EXPECT_THROW(kText.Run(), CGUIException);
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_EQ("ERROR: CGUIText::CreateStringList: No strings in list.\n", kLog.m_kLines.back());
}

TEST_F(TextLayoutTest, OrgTextSpaceIgnoresMarksAndBox)
{
    CGUIText kText(m_pkOwner, Zt_String("ab\\-cdefgh"), 0.0f, 0.0f, false);
    kText.SetTextWidth(30.0f);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kText.GetRequiredOrgTextSpace(fWidth, fHeight);
    // Eight letters make 80 on one line, without the mark and although the box is only 30 wide.
    EXPECT_FLOAT_EQ(80.0f, fWidth);
    EXPECT_FLOAT_EQ(10.0f, fHeight);
    // The text's own marks are not doubled by the measurement.
    EXPECT_EQ(1u, kText.GetHyphenationMarks().GetQuantity());
}

TEST_F(TextLayoutTest, FitHeightToContainedText)
{
    CGUIText kText(m_pkOwner, Zt_String("a\nb\nc"), 0.0f, 0.0f, true);
    // The text is built as a single line and switched to multi-line by this call, so that its line
    // breaks count. Three lines of 10 give the new height.
    kText.FitHeightToContainedText();
    EXPECT_FALSE(kText.IsSingleLine());
    EXPECT_FLOAT_EQ(30.0f, kText.GetTextHeight());
    EXPECT_EQ(3u, kText.GetNumberOfLines());
}

TEST_F(TextLayoutTest, RestThatCannotBePlacedKeepsItsOwnLine)
{
    // A breaker that places "ab" and then cannot place anything of the rest, as with a
    // glyph wider than the line.
    class CStuckText : public CGUIText
    {
    public:
        using CGUIText::CGUIText;
        // What fits goes to rkLine, the remainder to rkRest, and the number of characters used is
        // added to ruiConsumed. From the second call on, this version returns an empty line and
        // the whole text as the rest. A loop that runs until the rest is empty would not end on
        // that, so the layout has to notice that nothing was placed.
        void FitString(ExtendedString_t& rkLine, const Zt_String& kText, Zt_String& rkRest,
                       unsigned int& ruiConsumed) override
        {
            if (++m_iCalls == 1)
            {
                rkLine = ExtendedString_t(kText.SubString(0, 2), 20.0f, 10.0f);
                rkRest = kText.SubString(2, 0);
                ruiConsumed += 2;
                return;
            }
            rkLine = ms_ckEmptyExtendedString;
            rkRest = kText;
        }
        int m_iCalls = 0;
    };
    CStuckText kText(m_pkOwner, Zt_String("abWIDE\nnext"), 0.0f, 0.0f, false);
    kText.SetTextWidth(30.0f);
    kText.SetTextHeight(100.0f);
    kText.AdaptText();
    // "WIDE" and "next" need 40 in a box of 30, yet each becomes a line of its own. Nothing is
    // dropped, so the text does not count as cut.
    EXPECT_EQ((std::vector<std::string>{"ab", "WIDE", "next"}), Lines(kText));
    EXPECT_FALSE(kText.IsTextCut());
}

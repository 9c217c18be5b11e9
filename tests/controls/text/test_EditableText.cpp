/*
 * Tests an editable GUI text through its width list, which holds one entry per cursor position
 * with the width of the line up to that position. Cursor and selection are indices into that list,
 * so edits, wrapping, masking and font changes have to keep list, lines and indices in step. The
 * fixture installs a font with fixed, partly kerned glyph widths before a test builds its texts,
 * and the same arithmetic yields the expected values. Tests then edit a text and hand it to a
 * shared consistency check, or compare results worked out by hand. Further tests cover hit
 * testing, streaming, copying, drawing and bidirectional text.
 */
#include "TextTestSupport.h"

#include "support/BinaryTestWriter.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIEditableText.h"
#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"

#include <cfloat>
#include <functional>
#include <memory>

using namespace texttest;
using streamtest::CMemoryStream;
using Pos = CGUIEditableText::CursorPos_t;

namespace
{
// Glyphs of different widths and a few kerned pairs, so that a prefix width is not
// a multiple of one character and not the sum of lone glyphs.
float GlyphWidth(unsigned short usUnit)
{
    // The tests below have these widths worked into their literals: "ab " is 10 + 10 + 5 = 25 and
    // "abc" is 30, which decides where a 30 px line breaks. Changing a width here means working
    // those cases out again.
    switch (usUnit)
    {
    case 'i':
        return 4.0f;
    case 'W':
        return 14.0f;
    case ' ':
        return 5.0f;
    default:
        return 10.0f;
    }
}

float Kerning(unsigned short usFirst, unsigned short usSecond)
{
    // A and V are kerned in both orders, so "AVA" is tightened twice: 10, 17, 24. The pair below
    // counts in the order T, o alone.
    if ((usFirst == 'A' && usSecond == 'V') || (usFirst == 'V' && usSecond == 'A'))
    {
        return -3.0f;
    }
    if (usFirst == 'T' && usSecond == 'o')
    {
        return -2.0f;
    }
    return 0.0f;
}

Zt_String Prefix(const Zt_String& kText, unsigned int uiCount)
{
    // A count of zero is answered with an empty text directly, so SubString is asked only for
    // ranges of at least one character.
    return uiCount == 0 ? Zt_String() : kText.SubString(0, uiCount);
}

// Font -2 is half as wide again as the others.
float ExpectedWidth(const Zt_String& kText, FontResource_t eFont = FontResource_t(-1))
{
    const float fScale = eFont == FontResource_t(-2) ? 1.5f : 1.0f;
    float fWidth = 0.0f;
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
    {
        // The kerning belongs to the second glyph of a pair, so the first glyph has none. The
        // scale covers glyph and kerning alike: "AV" is 10 + 7 = 17 wide, and in font -2 it is 15
        // + 10.5 = 25.5.
        fWidth += fScale * (GlyphWidth(pusUnits[i]) + (i > 0 ? Kerning(pusUnits[i - 1], pusUnits[i]) : 0.0f));
    }
    return fWidth;
}

// Measures with the same function the tests use for their expected values, so a mismatch points to
// the width list and not to the font. It also counts its calls, which lets a test tell an
// incremental measurement from a complete one.
class CKerningFnt : public RecordingFntWrap
{
public:
    using RecordingFntWrap::RecordingFntWrap;
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        ++m_uiMeasurements;
        // A null text measures zero wide but still gets the line height.
        rfWidth = pkText != nullptr ? ExpectedWidth(*pkText, GetFont()) : 0.0f;
        rfHeight = m_fHeight;
    }
};

// Replaces the font and the factory manager of the base fixture, and offers the consistency check
// and the XML helpers that the tests share.
class EditableTextTest : public TextTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the font built below takes the graphics
        // object m_pkGfx by reference.
        TextTest::SetUp();
        Registry().DeleteFntWrap();
        m_pkFnt = new CKerningFnt(*m_pkGfx);
        m_pkFnt->m_fHeight = 10.0f;
        Registry().SetFntWrap(m_pkFnt);
        // A newly built text reports this colour as its selection colour, which the first test
        // checks.
        Properties().SetGlobalColorProperty(Prop(-11), 0xFFFFFFF5u);
        // Dropping the instance first gives the test a manager without factories added earlier.
        // The standard factory is what lets ReadXML and the binary reader create a text from a
        // stream.
        CGUIFactoryManager::DeleteInstance();
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        TextTest::TearDown();
    }

    static std::vector<float> Widths(const CGUIEditableText& kText)
    {
        std::vector<float> kWidths;
        // Copies the list into a vector, so that whole lists can be compared and printed by the
        // test macros.
        for (Zt_TIterator<float> kIt = kText.GetWidthList().GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kWidths.push_back(*kIt);
        }
        return kWidths;
    }

    // One entry per position, each the width of its line's prefix; the cursor and the
    // selection on entries; the lines together are the text and each fits its width.
    static void ExpectConsistent(CGUIEditableText& kText, const std::string& kStep)
    {
        SCOPED_TRACE(kStep);
        const std::vector<float> kWidths = Widths(kText);
        const Zt_String kShown = *kText.GetText();
        // The bounds are asserted, not just expected, because the checks that follow index into
        // the list. A failed assertion leaves only this helper, so a caller that must stop has to
        // ask for the fatal failure itself.
        ASSERT_LT(kText.GetIndexOfWidthList(), kWidths.size());
        ASSERT_LE(kText.GetSelectionStartIndex(), kText.GetSelectionEndIndex());
        ASSERT_LT(kText.GetSelectionEndIndex(), kWidths.size());
        if (kText.IsSingleLine())
        {
            // A text of n characters has n + 1 cursor positions, counting the one before the first
            // character, so an empty text still has one entry.
            ASSERT_EQ(kShown.GetLength() + 1, kWidths.size());
            for (unsigned int i = 0; i <= kShown.GetLength(); ++i)
            {
                EXPECT_FLOAT_EQ(ExpectedWidth(Prefix(kShown, i), kText.GetFont()), kWidths[i])
                    << "entry " << i;
            }
            return;
        }
        const std::vector<std::string> kLines = Lines(kText);
        ASSERT_FALSE(kLines.empty());
        EXPECT_FLOAT_EQ(static_cast<float>(kLines.size()) * kText.GetLineHeight(), kText.GetTextHeight());
        std::string kJoined;
        size_t uiEntry = 0;
        unsigned int uiLine = 0;
        for (Zt_TIterator<CGUIText::ExtendedString_t> kIt = kText.GetLines().GetBegin(); kIt.IsInsideList();
             ++kIt, ++uiLine)
        {
            const Zt_String& kLine = kIt->m_kString;
            kJoined += Std(kLine);
            // A line of one character may be wider than the text, because a cut is not made before
            // the first character: a "W" of 14 px stays whole on a 5 px line.
            if (kLine.GetLength() > 1)
            {
                EXPECT_LE(ExpectedWidth(kLine, kText.GetFont()), kText.GetTextWidth()) << "line " << uiLine;
            }
            // The widths start again at zero on each line, and a line break has two entries, the
            // end of one line and the start of the next. "ab" over "cd" gives 0, 10, 20, 0, 10,
            // 20, so six entries for four characters.
            for (unsigned int i = 0; i <= kLine.GetLength(); ++i, ++uiEntry)
            {
                ASSERT_LT(uiEntry, kWidths.size());
                EXPECT_FLOAT_EQ(ExpectedWidth(Prefix(kLine, i), kText.GetFont()), kWidths[uiEntry])
                    << "line " << uiLine << " entry " << i;
            }
        }
        // The loop only proves that there are enough entries. This comparison also catches surplus
        // ones left behind at the end of the list.
        EXPECT_EQ(kWidths.size(), uiEntry);
        EXPECT_EQ(Std(kShown), kJoined);
    }

    std::string WriteXML(const CGUIText* pkText)
    {
        // The buffer holds 65536 bytes, and the text has to be written before the content is taken
        // out of it.
        CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        kWriter.WriteTextToFile(pkText);
        return kStream.Written();
    }

    std::unique_ptr<CGUIText> ReadXML(const std::string& kXML)
    {
        CMemoryStream kStream(kXML);
        // The load call below gets no reader as an argument, so the reader is built and given its
        // file beforehand and stays in scope until the text is loaded. The returned pointer passes
        // into the caller's ownership.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        return std::unique_ptr<CGUIText>(Registry().GetFactoryManager().LoadTextFromStream());
    }
};

// An empty text is the smallest valid state: a single entry of width zero, with cursor and both
// selection ends on it.
TEST_F(EditableTextTest, NewTextsHaveOneEntryPerPosition)
{
    CGUIEditableText kEmpty(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(std::vector<float>({0.0f}), Widths(kEmpty));
    EXPECT_EQ((Pos{0, 0}), kEmpty.GetCursorPosition());
    EXPECT_EQ((Pos{0, 0}), kEmpty.GetSelectionStart());
    EXPECT_EQ((Pos{0, 0}), kEmpty.GetSelectionEnd());
    EXPECT_EQ((Pos{0, 0}), kEmpty.GetLastCursorPos());
    EXPECT_FALSE(kEmpty.HasSelection());
    EXPECT_FALSE(kEmpty.IsCursorVisible());
    EXPECT_EQ(0xFFFFFFF5u, kEmpty.GetSelectionColor());
    EXPECT_EQ("*", Std(kEmpty.GetPasswordCharacter()));
    EXPECT_EQ("GUIEditableText", Std(kEmpty.GetStreamName()));
    // The owner's width is the least a single line is wide.
    EXPECT_FLOAT_EQ(200.0f, kEmpty.GetTextWidth());

    CGUIEditableText kKerned(m_pkOwner, Zt_String("AVAi"), 0.0f, 0.0f, 0.0f, false);
    // Worked out: A is 10, V adds 10 - 3 to make 17, the second A adds 7 again to make 24, and i
    // adds 4 to make 28.
    EXPECT_EQ(std::vector<float>({0.0f, 10.0f, 17.0f, 24.0f, 28.0f}), Widths(kKerned));
    ExpectConsistent(kKerned, "kerned");

    // A hyphenation mark is plain text here.
    CGUIEditableText kMark(m_pkOwner, Zt_String("a\\-b"), 0.0f, 0.0f, 0.0f, false);
    kMark.AdaptText();
    EXPECT_EQ("a\\-b", Std(*kMark.GetText()));
    EXPECT_EQ(5u, Widths(kMark).size());
}

TEST_F(EditableTextTest, WrappedTextKeepsItsGivenWidthInAWiderOwner)
{
    // Letters 10 px and blanks 5 px wide; the owner is 200 px wide.
    const std::vector<std::string> kAt45 = {"abcd ", "efgh ", "ab"};
    // The whole text is 110 px wide and would fit on one line of the 200 px owner. Three lines
    // therefore prove that the 45 px given here were used: "abcd " fills them exactly with 40 + 5.
    CGUIEditableText kText(m_pkOwner, Zt_String("abcd efgh ab"), 0.0f, 0.0f, 45.0f, true);
    EXPECT_FLOAT_EQ(45.0f, kText.GetTextWidth());
    EXPECT_EQ(kAt45, Lines(kText));
    ExpectConsistent(kText, "constructed");

    kText.SetWordWrap(false, 0.0f);
    ASSERT_TRUE(kText.IsSingleLine());
    kText.SetWordWrap(true, 45.0f);
    EXPECT_FLOAT_EQ(45.0f, kText.GetTextWidth());
    EXPECT_EQ(kAt45, Lines(kText));
    ExpectConsistent(kText, "wrapped again");

    // Printing lays the text out again at the same width.
    kText.PrintText();
    EXPECT_FLOAT_EQ(45.0f, kText.GetTextWidth());
    EXPECT_EQ(kAt45, Lines(kText));

    // An edit widens the text to its owner.
    kText.Insert(Zt_String("c"));
    EXPECT_FLOAT_EQ(200.0f, kText.GetTextWidth());
}

// Tells entry indices from character indices. With two lines of two characters, entries 0 to 2
// belong to the first line and 3 to 5 to the second, so entries 2 and 3 are the same place in the
// text but different cursor positions.
TEST_F(EditableTextTest, PositionsColumnsAndLines)
{
    // Two lines of two characters: "abcd" wrapped at 25 px.
    CGUIEditableText kText(m_pkOwner, Zt_String("abcd"), 0.0f, 0.0f, 25.0f, true);
    // Without an owner, no owner width can widen the text beyond the 25 px that hold two
    // characters but not three.
    kText.SetOwner(nullptr);
    kText.SetWordWrap(false, 0.0f);
    kText.SetWordWrap(true, 25.0f);
    ASSERT_EQ(std::vector<std::string>({"ab", "cd"}), Lines(kText));
    EXPECT_EQ((Pos{2, 0}), kText.GetCursorPositionFromIndex(2));
    EXPECT_EQ((Pos{0, 1}), kText.GetCursorPositionFromIndex(3));
    EXPECT_EQ(0x100000001ull, static_cast<unsigned long long>(kText.GetCursorPositionFromIndex(4)));
    EXPECT_EQ((Pos{2, 1}), kText.GetCursorPositionFromIndex(5));
    // The last entry is 5. An index past it yields the origin, not the nearest position.
    EXPECT_EQ((Pos{0, 0}), kText.GetCursorPositionFromIndex(6));
    EXPECT_EQ(2u, kText.LinePosToIndexOfWidthList({5, 0}));
    EXPECT_EQ(4u, kText.LinePosToIndexOfWidthList({1, 1}));
    EXPECT_EQ(5u, kText.LinePosToIndexOfWidthList({0, 9}));
    // Character indices don't count the double entry at the line break. Character 2 is the end of
    // the first line, and character 3 is already column 1 of the second, which is entry 4.
    EXPECT_EQ((Pos{2, 0}), kText.GetCursorPosByCharIndex(2));
    EXPECT_EQ((Pos{1, 1}), kText.GetCursorPosByCharIndex(3));
    EXPECT_EQ((Pos{0, 0}), kText.GetCursorPosByCharIndex(9));
    EXPECT_EQ("cd", Std(kText.GetStrOfLine(1)));
    EXPECT_EQ("", Std(kText.GetStrOfLine(2)));

    kText.SetSelection(1, 4);
    // Entries 1 and 4 enclose "b" and "c" across the break. The doubled entry there adds no
    // character to the selected text.
    EXPECT_EQ("bc", Std(kText.GetSelectedText()));
    // A reversed range and a range past the last entry both leave the previous selection of 1 to 4
    // as it was.
    kText.SetSelection(4, 2);
    EXPECT_EQ(1u, kText.GetSelectionStartIndex());
    kText.SetSelection(1, 6);
    EXPECT_EQ(4u, kText.GetSelectionEndIndex());

    // Cursor positions are clamped like the lookup above, and moving the cursor this way also
    // clears the selection.
    kText.SetCursorPosition(7, 0);
    EXPECT_EQ(2u, kText.GetIndexOfWidthList());
    kText.SetCursorPosition(1, 5);
    EXPECT_EQ(5u, kText.GetIndexOfWidthList());
    EXPECT_FALSE(kText.HasSelection());

    kText.SelectAll();
    EXPECT_EQ(5u, kText.GetIndexOfWidthList());
    EXPECT_EQ(0u, kText.GetSelectionStartIndex());
    EXPECT_EQ(5u, kText.GetSelectionEndIndex());
    EXPECT_EQ("abcd", Std(kText.GetSelectedText()));
}

// The selection has a fixed end and an end that travels with the cursor. With the cursor at 5,
// extending to 2 selects 2 to 5. Extending on to 7 carries the moving end past the fixed one, so 5
// turns from the end into the start.
TEST_F(EditableTextTest, ExtendSelectionMovesTheEndAtTheCursor)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("abcdefgh"), 0.0f, 0.0f, 0.0f, false);
    kText.SetIndexOfWidthList(5);
    kText.ExtendSelection(2, 0);
    EXPECT_EQ(2u, kText.GetIndexOfWidthList());
    EXPECT_EQ(2u, kText.GetSelectionStartIndex());
    EXPECT_EQ(5u, kText.GetSelectionEndIndex());
    kText.ExtendSelection(7, 0);
    EXPECT_EQ(5u, kText.GetSelectionStartIndex());
    EXPECT_EQ(7u, kText.GetSelectionEndIndex());
    kText.ExtendSelection(6, 0);
    EXPECT_EQ(5u, kText.GetSelectionStartIndex());
    EXPECT_EQ(6u, kText.GetSelectionEndIndex());
    // Extending to the place where the cursor already stands changes nothing.
    kText.ExtendSelection(6, 0);
    EXPECT_EQ(6u, kText.GetSelectionEndIndex());
    EXPECT_EQ("f", Std(kText.GetSelectedText()));
}

// The midpoints between the entries 0, 10, 14 and 24 are 5, 12 and 19, and a point exactly on a
// midpoint goes to the entry on its right. Points outside the text go to the nearest end.
TEST_F(EditableTextTest, HitTestsSwitchAtEntryMidpoints)
{
    // Owner at x 100; the text starts at the owner's left edge; entries 0, 10, 14, 24.
    CGUIEditableText kText(m_pkOwner, Zt_String("aib"), 0.0f, 0.0f, 0.0f, false);
    const struct
    {
        float fX;
        unsigned int uiColumn;
    } akCases[] = {{-5.0f, 0}, {0.0f, 0},  {4.9f, 0},  {5.0f, 1},  {11.9f, 1},
                   {12.0f, 2}, {18.9f, 2}, {19.0f, 3}, {500.0f, 3}};
    // The x values count from the owner's left edge, not from the screen: 5 means 105 on screen
    // and lies halfway between the first two entries.
    for (const auto& c : akCases)
    {
        EXPECT_EQ((Pos{c.uiColumn, 0}), kText.GetBestCursorPosition(c.fX, 3.0f)) << "x " << c.fX;
    }

    CGUIEditableText kLines(m_pkOwner, Zt_String("ab cd ef"), 0.0f, 0.0f, 30.0f, true);
    kLines.SetWordWrap(false, 0.0f);
    kLines.SetWordWrap(true, 30.0f);
    ASSERT_EQ(3u, Lines(kLines).size());
    // Lines are 10 px high, so y 14 falls into the second one, and x 6 is past the midpoint 5 of
    // its first character. A y above or below the text picks the first or the last line while the
    // column is still found from x.
    EXPECT_EQ((Pos{1, 1}), kLines.GetBestCursorPosition(6.0f, 14.0f));
    EXPECT_EQ((Pos{2, 2}), kLines.GetBestCursorPosition(500.0f, 500.0f));
    EXPECT_EQ((Pos{1, 0}), kLines.GetBestCursorPosition(6.0f, -20.0f));

    CGUIEditableText kOrphan(nullptr, Zt_String("abc"), 0.0f, 0.0f, 0.0f, false);
    // Without an owner the origin comes back, although x 25 would otherwise lie near the third
    // character.
    EXPECT_EQ((Pos{0, 0}), kOrphan.GetBestCursorPosition(25.0f, 3.0f));
}

// Runs one chain of edits in which each step works on the result of the step before, first on one
// line and then on wrapped lines. The order matters, since later steps rely on the length, font or
// mode that earlier ones left behind.
TEST_F(EditableTextTest, ScriptedEditsKeepEveryEntryInStep)
{
    struct Step
    {
        const char* pcName;
        std::function<void(CGUIEditableText&)> fnDo;
    };
    const std::vector<Step> kSteps = {
        {"insert at end", [](CGUIEditableText& t) { t.Insert(Zt_String("To AV")); }},
        {"insert inside a kerned pair",
         [](CGUIEditableText& t)
         {
             // This parts the "A" and "V" of the starting text, so both lose their kerning: the
             // entry of the "V" has to be measured again, not just shifted by the width of the
             // "W".
             t.SetIndexOfWidthList(1);
             t.Insert(Zt_String("W"));
         }},
        {"insert before a kerned pair",
         [](CGUIEditableText& t)
         {
             t.SetIndexOfWidthList(0);
             t.Insert(Zt_String("VAi "));
         }},
        {"remove joining a kerned pair",
         [](CGUIEditableText& t)
         {
             t.SetIndexOfWidthList(0);
             t.Insert(Zt_String("AxV "));
             const unsigned int uiFirst = t.LinePosToIndexOfWidthList({1, 0});
             // Removing the "x" from "AxV " brings "A" and "V" together, so the "V" now needs the
             // kerning it did not have before.
             t.RemoveString(uiFirst, uiFirst + 1);
         }},
        {"password on", [](CGUIEditableText& t) { t.SetPasswordMode(true); }},
        {"insert masked", [](CGUIEditableText& t) { t.Insert(Zt_String("xy")); }},
        {"password off", [](CGUIEditableText& t) { t.SetPasswordMode(false); }},
        {"long text",
         [](CGUIEditableText& t)
         {
             t.SetIndexOfWidthList(0);
             t.Insert(Zt_String("The quick brown fox jumps over the lazy dog "));
         }},
        {"font change", [](CGUIEditableText& t) { t.SetFont(FontResource_t(-2)); }},
        {"word wider than the line",
         [](CGUIEditableText& t)
         {
             // In font -2 a "W" is 14 * 1.5 = 21 px wide. At 120 px a line takes five of them, 105
             // px, so the word has to be broken in its middle.
             t.SetIndexOfWidthList(3);
             t.Insert(Zt_String("WWWWWWWWWWWWWWWWWW"));
         }},
        {"remove across lines",
         [](CGUIEditableText& t)
         {
             const unsigned int uiLast = t.GetWidthList().GetQuantity() - 1;
             // The range runs to the middle of the list, so in the wrapped run its end depends on
             // the number of entries, line breaks included.
             t.RemoveString(2, uiLast / 2);
         }},
        {"delete selection",
         [](CGUIEditableText& t)
         {
             t.SetSelection(1, 4);
             t.DeleteSelection();
         }},
    };

    for (bool bMultiLine : {false, true})
    {
        CGUIEditableText kText(m_pkOwner, Zt_String("AV"), 0.0f, 0.0f, 120.0f, bMultiLine);
        if (bMultiLine)
        {
            // An edit would widen the text to its owner of 200 px. Without an owner the edits keep
            // wrapping at the given width.
            kText.SetOwner(nullptr);
        }
        ExpectConsistent(kText, "start");
        for (const Step& kStep : kSteps)
        {
            const std::string kName = std::string(kStep.pcName) + (bMultiLine ? " (lines)" : " (single)");
            kStep.fnDo(kText);
            ExpectConsistent(kText, kName);
            // The assertions inside the check return only from the check. Without this test the
            // loop would go on editing a text already known to be inconsistent.
            if (::testing::Test::HasFatalFailure())
            {
                return;
            }
        }
        if (bMultiLine)
        {
            const std::vector<std::string> kBefore = Lines(kText);
            const float fWrapWidth = kText.GetTextWidth();
            // With a single line, unwrapping and wrapping again would prove nothing, so more than
            // one is required first.
            ASSERT_GT(kBefore.size(), 1u);
            kText.SetWordWrap(false, 0.0f);
            ExpectConsistent(kText, "wrap off");
            EXPECT_TRUE(kText.IsSingleLine());
            kText.SetWordWrap(true, fWrapWidth);
            ExpectConsistent(kText, "wrap on");
            EXPECT_EQ(kBefore, Lines(kText));
        }
        const unsigned int uiLast = kText.GetWidthList().GetQuantity() - 1;
        // From entry 0 to the last entry is the whole text. What remains is one entry and, when
        // wrapped, one empty line, not an empty list of lines.
        kText.RemoveString(0, uiLast);
        ExpectConsistent(kText, "remove everything");
        EXPECT_EQ(std::vector<float>({0.0f}), Widths(kText));
        EXPECT_EQ(0u, kText.GetIndexOfWidthList());
        if (bMultiLine)
        {
            EXPECT_EQ(std::vector<std::string>({""}), Lines(kText));
        }
    }
}

// Changes the text through the base class, which leaves the width list behind, and then lets the
// width computation catch up. The arguments are the inserted text and the place where it went in.
TEST_F(EditableTextTest, ComputeWidthsCatchesUpWithAStoredInsertion)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("To a long line of text here"), 0.0f, 0.0f, 0.0f, false);
    kText.SetIndexOfWidthList(3);
    // The text already holds "AV" after "To"; only the widths lag behind.
    kText.CGUIText::SetTextString(Zt_String("ToAV a long line of text here"));
    // The new text has 29 characters, so measuring each prefix again would take far more than the
    // 8 calls that form the limit below.
    const unsigned int uiBefore = m_pkFnt->m_uiMeasurements;
    kText.ComputeWidths(Zt_String("AV"), 2);
    ExpectConsistent(kText, "inserted in the middle");
    EXPECT_LT(m_pkFnt->m_uiMeasurements - uiBefore, 8u) << "only the inserted pairs are measured";
    EXPECT_EQ(3u, kText.GetIndexOfWidthList()) << "the cursor keeps its offset in the text";

    // A text that no longer matches the widths is measured again as a whole.
    kText.CGUIText::SetTextString(Zt_String("iW"));
    // The list still has the entries of the long sentence, which cannot fit a text of two
    // characters plus one insertion, so the claimed insertion is not believed.
    kText.ComputeWidths(Zt_String("x"), 0);
    ExpectConsistent(kText, "replaced");

    const std::vector<float> kOld = Widths(kText);
    kText.CGUIText::SetTextString(Zt_String("iWAV"));
    // "iW" has the entries 0 to 2, so 3 is out of range although the stored text has four
    // characters by now. The same call with 2 is accepted further down.
    kText.ComputeWidths(Zt_String("AV"), 3);
    EXPECT_EQ(kOld, Widths(kText)) << "an index beyond the list changes nothing";
    kText.ComputeBidiWidths(Zt_String("AV"), 3);
    EXPECT_EQ(kOld, Widths(kText));
    kText.ComputeWidths(Zt_String("AV"), 2);
    ExpectConsistent(kText, "appended");

    CGUIEditableText kLines(nullptr, Zt_String("ab cd ef"), 0.0f, 0.0f, 30.0f, true);
    kLines.SetWordWrap(false, 0.0f);
    kLines.SetWordWrap(true, 30.0f);
    kLines.CGUIText::SetTextString(Zt_String("ab xx cd ef"));
    // On the first line entry index and character index agree, so 3 stands for the place after "ab
    // ". Each group of two letters and a blank is 25 px wide and fills its own 30 px line.
    kLines.ComputeWidths(Zt_String("xx "), 3);
    EXPECT_EQ(std::vector<std::string>({"ab ", "xx ", "cd ", "ef"}), Lines(kLines));
    ExpectConsistent(kLines, "wrapped");
}

// The cut works on a line that is already measured and looks for the last entry within the text
// width. For "ab cd ef" at 30 px, "ab " ends at 25 and "ab c" at 35, so the cut follows the blank.
TEST_F(EditableTextTest, AdjustStrCutsALineByItsEntries)
{
    const struct
    {
        const char* pcText;
        float fWidth;
        const char* pcFitting;
        const char* pcRest;
    } akCases[] = {
        {"ab cd ef", 30.0f, "ab ", "cd ef"},     // after the last space that fits
        {"abcdef", 30.0f, "abc", "def"},         // no space: after the last character that fits
        {"Wabc", 5.0f, "W", "abc"},              // never before the first character
        {"abcdefg hi", 30.0f, "abc", "defg hi"}, // a word wider than the line is broken
        {"ab cd", 100.0f, "ab cd", ""},          // a line that fits stays whole
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcText);
        // The text is built on one line so that its list covers the unbroken string. The width is
        // set afterwards and serves only as the limit for the cut.
        CGUIEditableText kText(nullptr, Zt_String(c.pcText), 0.0f, 0.0f, 0.0f, false);
        kText.SetTextWidth(c.fWidth);
        Zt_String kLine(c.pcText);
        Zt_String kFitting;
        Zt_String kRest;
        // The iterator goes in on the first entry of the line and is moved by the call. After "ab
        // " it stands on entry 3, so its place tells the caller how much of the line was used.
        Zt_TIterator<float> kStart = kText.GetWidthList().GetBegin();
        kText.AdjustStr(&kFitting, &kLine, &kRest, kStart);
        EXPECT_EQ(c.pcFitting, Std(kFitting));
        EXPECT_EQ(c.pcRest, Std(kRest));
        EXPECT_EQ(kText.GetWidthList().GetAt(kFitting.GetLength()), kStart) << "left on the entry of the cut";
    }
}

// Widening from 30 to 60 px pulls "cd " up to the first line: "ab cd " is 50 wide, while the
// complete text with 70 would not fit.
TEST_F(EditableTextTest, AdjustWidthsRewrapsAndLeavesTheIteratorsOnTheLine)
{
    CGUIEditableText kText(nullptr, Zt_String("ab cd ef"), 0.0f, 0.0f, 30.0f, true);
    kText.SetWordWrap(false, 0.0f);
    kText.SetWordWrap(true, 30.0f);
    ASSERT_EQ(std::vector<std::string>({"ab ", "cd ", "ef"}), Lines(kText));
    kText.SetTextWidth(60.0f);
    // All three iterators start on the first line and its first entry, and the call moves them.
    // Merging two lines removes the double entry at their break, so a caller may go on only with
    // the iterators it gets back.
    Zt_TIterator<CGUIText::ExtendedString_t> kLine = kText.GetLines().GetBegin();
    Zt_TIterator<float> kStart = kText.GetWidthList().GetBegin();
    Zt_TIterator<float> kLast = kStart;
    kText.AdjustWidths(kLine, kStart, kLast);
    EXPECT_EQ(std::vector<std::string>({"ab cd ", "ef"}), Lines(kText));
    ExpectConsistent(kText, "rewrapped");
    ASSERT_TRUE(kLine.IsInsideList());
    EXPECT_EQ("ab cd ", Std(kLine->m_kString));
    EXPECT_EQ(kText.GetWidthList().GetBegin(), kStart);
    ASSERT_TRUE(kLast.IsInsideList());
    // The first line now has the entries 0 to 6, and the last iterator ends on entry 6 with the
    // line's full width of 50.
    EXPECT_FLOAT_EQ(50.0f, *kLast);
    EXPECT_EQ(kText.GetWidthList().GetAt(6), kLast);
}

// An edit can let a word move to the line above, so layout has to restart before that word. The
// call moves the index back to such a place and returns how many characters it went back, so that
// the cursor can be restored afterwards.
TEST_F(EditableTextTest, SafePositionIsTheStartOfTheWordThatMayRewrap)
{
    // "ab cd ef" at 30 px: "ab ", "cd ", "ef"; "abcdef" at 25 px: "ab", "cd", "ef".
    const struct
    {
        const char* pcText;
        float fWidth;
        unsigned int uiColumn;
        unsigned int uiLine;
        unsigned int uiSafeIndex;
        unsigned int uiCharacters;
    } akCases[] = {
        {"ab cd ef", 30.0f, 1, 1, 3, 1}, // after the space of the line above
        {"ab cd ef", 30.0f, 2, 2, 7, 2},
        {"abcdef", 25.0f, 1, 1, 2, 1},    // the end of a line above without a space
        {"ab cd ef", 30.0f, 2, 0, 2, 0},  // first line, no space before the column
        {"ab cd ef", 100.0f, 5, 0, 3, 2}, // first line, after the space before the column
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::string(c.pcText) + " column " + std::to_string(c.uiColumn) + " line " +
                     std::to_string(c.uiLine));
        CGUIEditableText kText(nullptr, Zt_String(c.pcText), 0.0f, 0.0f, c.fWidth, true);
        kText.SetWordWrap(false, 0.0f);
        kText.SetWordWrap(true, c.fWidth);
        Zt_TIterator<CGUIText::ExtendedString_t> kLine = kText.GetLines().GetAt(c.uiLine);
        ASSERT_TRUE(kLine.IsInsideList());
        const unsigned int uiIndex = kText.LinePosToIndexOfWidthList({c.uiColumn, c.uiLine});
        EXPECT_EQ(c.uiCharacters, kText.MoveCurrentWidthIndexToSafePos(uiIndex, c.uiColumn, kLine));
        EXPECT_EQ(c.uiSafeIndex, kText.GetIndexOfWidthList());
        EXPECT_FALSE(kText.HasSelection());
    }
}

// The cursor goes behind inserted text and to the start of removed text. The wrapped part checks
// that it also follows when its word changes lines.
TEST_F(EditableTextTest, InsertAndRemoveMoveTheCursor)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("ab"), 0.0f, 0.0f, 0.0f, false);
    kText.SetIndexOfWidthList(1);
    kText.Insert(Zt_String("x"));
    EXPECT_EQ("axb", Std(*kText.GetText()));
    EXPECT_EQ(4u, Widths(kText).size());
    EXPECT_EQ(2u, kText.GetIndexOfWidthList());
    kText.Insert(Zt_String(""));
    EXPECT_EQ("axb", Std(*kText.GetText()));

    // An empty range, a reversed range and a range beyond the last entry are ignored as a whole.
    // None of them is shortened to a valid one.
    kText.RemoveString(2, 2);
    kText.RemoveString(3, 1);
    kText.RemoveString(1, 9);
    EXPECT_EQ("axb", Std(*kText.GetText()));
    kText.Delete(0, 1, 0, 0);
    EXPECT_EQ("xb", Std(*kText.GetText()));
    EXPECT_EQ(0u, kText.GetIndexOfWidthList());

    // The same text again changes nothing; another text puts the cursor after it.
    kText.SetIndexOfWidthList(1);
    kText.SetTextString(Zt_String("xb"));
    EXPECT_EQ(1u, kText.GetIndexOfWidthList());
    kText.SetTextString(Zt_String("hello"));
    EXPECT_EQ(5u, kText.GetIndexOfWidthList());

    // Multi-line: typing at the end of a full line carries the word down.
    CGUIEditableText kLines(nullptr, Zt_String("aa bb"), 0.0f, 0.0f, 50.0f, true);
    // "aa bb" is 45 wide and fits into 50. One more "b" makes 55, so the word moves down and the
    // cursor, at the sixth character, becomes column 3 of the second line.
    kLines.SetIndexOfWidthList(5);
    kLines.Insert(Zt_String("b"));
    EXPECT_EQ(std::vector<std::string>({"aa ", "bbb"}), Lines(kLines));
    EXPECT_EQ((Pos{3, 1}), kLines.GetCursorPosition());
    kLines.RemoveString(5, 7);
    EXPECT_EQ(std::vector<std::string>({"aa b"}), Lines(kLines));
    EXPECT_EQ((Pos{4, 0}), kLines.GetCursorPosition());
}

// Typing into one line: the entries, the cursor bar, the hidden text and the selection
// markers after an insertion are those of the text as if it had been set whole.
TEST_F(EditableTextTest, TypingIntoOneLineKeepsEverythingInStep)
{
    const struct
    {
        const char* pcName;
        const char* pcStart;
        unsigned int uiCursor;
        unsigned int uiSelFrom;
        unsigned int uiSelTo;
        const char* pcTyped;
        bool bPassword;
        const char* pcResult;
    } akCases[] = {
        {"at the end", "To A", 4, 4, 4, "V", false, "To AV"},
        {"inside a kerned pair", "AV", 1, 1, 1, "W", false, "AWV"},
        {"at the start before a kerned pair", "VAi", 0, 0, 0, "AV", false, "AVVAi"},
        {"with a selection behind the cursor", "abcdef", 1, 3, 5, "xy", false, "axybcdef"},
        {"with a selection before the cursor", "abcdef", 5, 0, 2, "V", false, "abcdeVf"},
        {"with a selection around the cursor", "abcdef", 2, 1, 4, "xy", false, "abxycdef"},
        {"into nothing", "", 0, 0, 0, "Toi", false, "Toi"},
        {"hidden, in the middle", "abcd", 2, 2, 2, "XY", true, "abXYcd"},
        {"hidden, at the end", "ab", 2, 2, 2, "c", true, "abc"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUIEditableText kText(m_pkOwner, Zt_String(kCase.pcStart), 0.0f, 0.0f, 0.0f, false);
        kText.SetPasswordMode(kCase.bPassword);
        kText.SetIndexOfWidthList(kCase.uiCursor);
        // The selection is set after the cursor and does not move it. Inserting does not replace
        // selected characters either: "abcdef" with 3 to 5 selected keeps them all and gains only
        // the typed ones.
        kText.SetSelection(kCase.uiSelFrom, kCase.uiSelTo);
        kText.Insert(Zt_String(kCase.pcTyped));

        const std::string kResult = kCase.pcResult;
        const unsigned int uiCursor =
            kCase.uiCursor + static_cast<unsigned int>(std::string(kCase.pcTyped).size());
        // The real text is compared apart from the shown one, since with hidden text the list
        // measures the mask and not the characters typed.
        EXPECT_EQ(kResult, Std(*kText.GetPassword()));
        EXPECT_EQ(kCase.bPassword ? std::string(kResult.size(), '*') : kResult, Std(*kText.GetText()));
        ExpectConsistent(kText, kCase.pcName);
        const Zt_String kShown = *kText.GetText();
        ASSERT_EQ(uiCursor, kText.GetIndexOfWidthList());
        const CGUIRect kBar = kText.GetCursorAbsRect();
        // The bar stands at the prefix width of the shown text. For "AWV" with the cursor at 2
        // that is 10 + 14 = 24, with no kerning left from the parted pair.
        EXPECT_FLOAT_EQ(kText.GetPrintLineAbsXPos() + ExpectedWidth(Prefix(kShown, uiCursor)), kBar.m_fX1);
        // A single line is as wide as its text plus the cursor bar behind it, but at least as wide
        // as its owner.
        EXPECT_FLOAT_EQ(std::max(ExpectedWidth(kShown) + kText.GetCursorWidth(), m_pkOwner->GetWidth()),
                        kText.GetTextWidth());

        // The selection collapsed onto the cursor, and its markers still stand where
        // their indices say.
        EXPECT_FALSE(kText.HasSelection());
        kText.SetSelection(2, 2);
        EXPECT_FALSE(kText.HasSelection());
        // Index 3 has to exist for this selection, so each case in the table needs a result of at
        // least three characters.
        kText.SetSelection(1, 3);
        EXPECT_TRUE(kText.HasSelection());
        EXPECT_EQ(Std(kShown).substr(1, 2), Std(kText.GetSelectedText()));
        kText.SetSelection(kShown.GetLength(), kShown.GetLength());
        EXPECT_FALSE(kText.HasSelection());

        // Typing on afterwards stays in step as well.
        kText.Insert(Zt_String("AV"));
        ExpectConsistent(kText, std::string(kCase.pcName) + ", typing on");
        EXPECT_EQ(uiCursor + 2, kText.GetIndexOfWidthList());
    }
}

// Switched to lines through the base setter, the text lays out lines on the next insertion.
TEST_F(EditableTextTest, TypingAfterASwitchToLinesLaysOutLines)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("AV"), 0.0f, 0.0f, 0.0f, false);
    kText.SetTextSingleLine(false);
    kText.SetIndexOfWidthList(2);
    // "AVTo" is 17 + 10 + 8 = 35 wide and fits the owner, so the layout is one line with the
    // cursor at its end.
    kText.Insert(Zt_String("To"));
    ExpectConsistent(kText, "switched to lines");
    EXPECT_EQ(std::vector<std::string>({"AVTo"}), Lines(kText));
    EXPECT_EQ((Pos{4, 0}), kText.GetCursorPosition());
}

// Right-to-left letters typed after a left-to-right text turn it into a bidirectional
// one: the result is the one of the same text set whole.
TEST_F(EditableTextTest, TypingRightToLeftIntoPlainTextMeasuresItAsBidirectional)
{
    CGUIBiDiHelper::SetActive(true);
    CGUIEditableText kTyped(m_pkOwner, Zt_String("ab "), 0.0f, 0.0f, 0.0f, false);
    ASSERT_FALSE(kTyped.IsBidi());
    kTyped.SetIndexOfWidthList(3);
    // A further left-to-right letter first takes the ordinary path, so the check for bidirectional
    // text has to happen again on the next insertion and not only on construction.
    kTyped.Insert(Zt_String("c"));
    ASSERT_FALSE(kTyped.IsBidi());
    const unsigned short ausArabic[] = {0x0633, 0x0644, 0x0627};
    kTyped.Insert(Zt_String(ausArabic, 3));
    ASSERT_TRUE(kTyped.IsBidi());

    const unsigned short ausWhole[] = {'a', 'b', ' ', 'c', 0x0633, 0x0644, 0x0627};
    CGUIEditableText kWhole(m_pkOwner, Zt_String(ausWhole, 7), 0.0f, 0.0f, 0.0f, false);
    ASSERT_TRUE(kWhole.IsBidi());
    EXPECT_EQ(Std(*kWhole.GetText()), Std(*kTyped.GetText()));
    // Comparing with a text set whole needs no expected widths for Arabic letters. It shows that
    // nothing remains of the measurement made before the text changed its kind.
    EXPECT_EQ(Widths(kWhole), Widths(kTyped));
    EXPECT_EQ(8u, Widths(kTyped).size());
    EXPECT_EQ(7u, kTyped.GetIndexOfWidthList());
    const CGUIEditableText::BidiTurningPoint_t& rkTyped = kTyped.GetTurningPoints();
    const CGUIEditableText::BidiTurningPoint_t& rkWhole = kWhole.GetTurningPoints();
    EXPECT_EQ(rkWhole.m_kLeftEmbeddings.GetQuantity(), rkTyped.m_kLeftEmbeddings.GetQuantity());
    EXPECT_EQ(rkWhole.m_kRtlTurningPoints.GetQuantity(), rkTyped.m_kRtlTurningPoints.GetQuantity());
    EXPECT_EQ(rkWhole.m_kLtrTurningPoints.GetQuantity(), rkTyped.m_kLtrTurningPoints.GetQuantity());
}

// The hidden text and the shown mask have to stay equally long, because cursor and selection
// indices found on the mask are applied to the real characters.
TEST_F(EditableTextTest, PasswordModeShowsMasks)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("abc"), 0.0f, 0.0f, 0.0f, false);
    kText.SetPasswordMode(true);
    EXPECT_EQ("***", Std(*kText.GetText()));
    EXPECT_EQ("abc", Std(*kText.GetPassword()));
    kText.Insert(Zt_String("de"));
    EXPECT_EQ("*****", Std(*kText.GetText()));
    EXPECT_EQ("abcde", Std(*kText.GetPassword()));
    EXPECT_EQ(5u, kText.GetIndexOfWidthList());
    kText.SetSelection(1, 3);
    EXPECT_EQ("**", Std(kText.GetSelectedText()));
    // Entries 1 to 3 are two asterisks on screen but "b" and "c" in the hidden text, which becomes
    // "ade".
    kText.DeleteSelection();
    EXPECT_EQ("ade", Std(*kText.GetPassword()));
    // A new text replaces the hidden one as a whole.
    kText.SetTextString(Zt_String("xy"));
    EXPECT_EQ("xy", Std(*kText.GetPassword()));
    EXPECT_EQ("**", Std(*kText.GetText()));

    Zt_String kMask("#+");
    // The argument is passed as a variable because the call shortens it to its first character.
    // The text already shown keeps its old mask until password mode is switched on again.
    kText.SetPasswordCharacter(kMask);
    EXPECT_EQ("#", Std(kMask));
    EXPECT_EQ("**", Std(*kText.GetText()));
    kText.SetPasswordMode(false);
    EXPECT_EQ("xy", Std(*kText.GetText()));
    kText.SetPasswordMode(true);
    EXPECT_EQ("##", Std(*kText.GetText()));

    // Streams keep the real text and the mode, and read back masked.
    const std::string kXML = WriteXML(&kText);
    EXPECT_NE(std::string::npos, kXML.find("<Text>xy</Text>"));
    EXPECT_NE(std::string::npos, kXML.find("<PasswordMode>true</PasswordMode>"));
    // Writing puts the real text into the stream, yet the text shown afterwards is still the mask.
    EXPECT_EQ("##", Std(*kText.GetText()));
    std::unique_ptr<CGUIText> spRead = ReadXML(kXML);
    ASSERT_NE(nullptr, spRead);
    CGUIEditableText* pkRead = dynamic_cast<CGUIEditableText*>(spRead.get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ("##", Std(*pkRead->GetText()));
    EXPECT_EQ("xy", Std(*pkRead->GetPassword()));
}

// Writes and reads the current format in XML and in both byte orders, then reads hand-written
// streams of earlier layouts and two versions that have to be refused.
TEST_F(EditableTextTest, StreamsRoundTripAndReadOlderVersions)
{
    CGUIEditableText kText(nullptr, Zt_String("Hell"), 0.0f, 0.0f, 0.0f, false);
    kText.SetCursorWidth(2.0f);
    kText.Insert(Zt_String("o"));
    kText.SetSelectionColor(Prop(-13));
    kText.SetRotation(2);
    const std::string kXML = WriteXML(&kText);
    // The stream starts with version 5 of the editable text, followed by version 7 of its base
    // class. The two are counted separately.
    EXPECT_EQ(0u,
              kXML.find(classid::Head("GUIEditableText", classid::Text(CGUIEditableText::ciTextTypeID), 5) +
                        "<ClassVersion>7</ClassVersion>\n"));
    EXPECT_NE(std::string::npos,
              kXML.find("<CursorWidth>2.000000</CursorWidth>\n<SelectionColor>-13</SelectionColor>\n"
                        "<PasswordMode>false</PasswordMode>\n<PasswordCharacter>*</PasswordCharacter>\n"));
    std::unique_ptr<CGUIText> spRead = ReadXML(kXML);
    ASSERT_NE(nullptr, spRead);
    auto* pkRead = dynamic_cast<CGUIEditableText*>(spRead.get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(0u, pkRead->GetRotation());
    EXPECT_FLOAT_EQ(2.0f, pkRead->GetCursorWidth());
    pkRead->SetOwner(m_pkOwner);
    ExpectConsistent(*pkRead, "read XML");
    // The rotation read is dropped.
    std::string kUnrotated = kXML;
    // The number 11 is the length of "<Rotation>2". The written text had rotation 2 and a read one
    // has 0, so this replacement is the only difference allowed between the two streams.
    kUnrotated.replace(kUnrotated.find("<Rotation>2"), 11, "<Rotation>0");
    // The original was written without an owner, so the owner set for the consistency check is
    // taken off again before the streams are compared.
    pkRead->SetOwner(nullptr);
    EXPECT_EQ(kUnrotated, WriteXML(pkRead));

    for (bool bLittle : {true, false})
    {
        streamtest::CBinaryTestWriter kWriter(bLittle, bLittle ? 2 : 0);
        kWriter.WriteStreamingFileHeader(1);
        kWriter.WriteTextToFile(&kText);
        CMemoryStream kStream(kWriter.Text());
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kStream.File());
        // The header was written before the text, so it has to be read first to bring the stream
        // to the start of the text.
        ASSERT_EQ(1u, kReader.ReadStreamingFileHeader());
        std::unique_ptr<CGUIText> spBinary(Registry().GetFactoryManager().LoadTextFromStream());
        ASSERT_NE(nullptr, spBinary);
        EXPECT_EQ(kUnrotated, WriteXML(spBinary.get()));
    }

    const std::string kBase =
        "<ClassVersion>7</ClassVersion>\n"
        "<TextColorStandard>0xff000001</TextColorStandard>\n"
        "<TextColorHighlighted>0xff000002</TextColorHighlighted>\n"
        "<TextColorGrayedOut>0xff000003</TextColorGrayedOut>\n"
        "<TextColorPressed>0xff000004</TextColorPressed>\n"
        "<TextFontID>-1</TextFontID>\n<TextFontSpacing>0.000000</TextFontSpacing>\n"
        "<LineSpacing>1.000000</LineSpacing>\n<SingleLine>true</SingleLine>\n"
        "<VerticalAlignment>0</VerticalAlignment>\n<HorizontalAlignment>0</HorizontalAlignment>\n"
        "<TextXPos>0.000000</TextXPos>\n<TextYPos>0.000000</TextYPos>\n"
        "<TextWidth>50.000000</TextWidth>\n<TextHeight>10.000000</TextHeight>\n"
        "<AutoSize>false</AutoSize>\n<Rotation>1</Rotation>\n<TextID>-1</TextID>\n"
        "<Text>old</Text>\n";
    const std::string kOwn =
        "<CursorWidth>3.000000</CursorWidth>\n<SelectionColor>0xff00ff00</SelectionColor>\n"
        "<PasswordMode>true</PasswordMode>\n<PasswordCharacter>ab</PasswordCharacter>\n";
    auto Header = [](unsigned int uiVersion)
    { return classid::Head("GUIEditableText", classid::Text(CGUIEditableText::ciTextTypeID), uiVersion); };
    // Version 2 has its own fields before those of the base class, in one flat element. Versions 3
    // and 4 have the base fields first and their own in a nested element of the same name.
    const std::vector<std::pair<unsigned int, std::string>> kOld = {
        {2, Header(2) + kOwn + kBase + "</GUIEditableText>\n"},
        {3, Header(3) + kBase + "<GUIEditableText>\n" + kOwn + "</GUIEditableText>\n</GUIEditableText>\n"},
        {4, Header(4) + kBase + "<GUIEditableText>\n" + kOwn + "</GUIEditableText>\n</GUIEditableText>\n"},
    };
    for (const auto& kCase : kOld)
    {
        SCOPED_TRACE(kCase.first);
        std::unique_ptr<CGUIText> spOld = ReadXML(kCase.second);
        ASSERT_NE(nullptr, spOld);
        auto* pkOld = dynamic_cast<CGUIEditableText*>(spOld.get());
        ASSERT_NE(nullptr, pkOld);
        EXPECT_EQ("old", Std(*pkOld->GetPassword()));
        // The stored mask is "ab" and only its first character counts, so the three letters of
        // "old" are shown as "aaa".
        EXPECT_EQ("aaa", Std(*pkOld->GetText()));
        EXPECT_EQ(0xFF00FF00u, pkOld->GetSelectionColor());
        EXPECT_FLOAT_EQ(3.0f, pkOld->GetCursorWidth());
        EXPECT_EQ(0u, pkOld->GetRotation());
        EXPECT_EQ(0xFF000001u, pkOld->GetTextColorStandard());
    }
    // One version below the oldest layout above and one beyond the current version 5: both are
    // refused with an exception, not read on a guess.
    for (unsigned int uiVersion : {1u, 6u})
    {
        EXPECT_THROW(ReadXML(Header(uiVersion) + kBase + kOwn + "</GUIEditableText>\n"), CGUIException);
    }
}

// A copy takes over cursor, selection and widths, but not the link of the selection colour to its
// global property.
TEST_F(EditableTextTest, CopiesKeepCursorAndTakeALiteralSelectionColour)
{
    Properties().SetGlobalColorProperty(Prop(-13), 0xFF123456u);
    CGUIEditableText kText(m_pkOwner, Zt_String("abcdef"), 0.0f, 0.0f, 0.0f, false);
    kText.SetSelectionColor(Prop(-13));
    kText.SetIndexOfWidthList(4);
    kText.SetSelection(1, 3);
    kText.SetCursorWidth(2.0f);
    std::unique_ptr<CGUIText> spClone(kText.Clone());
    auto* pkClone = dynamic_cast<CGUIEditableText*>(spClone.get());
    ASSERT_NE(nullptr, pkClone);
    EXPECT_EQ(4u, pkClone->GetIndexOfWidthList());
    EXPECT_EQ(1u, pkClone->GetSelectionStartIndex());
    EXPECT_EQ(3u, pkClone->GetSelectionEndIndex());
    EXPECT_FLOAT_EQ(2.0f, pkClone->GetCursorWidth());
    EXPECT_EQ(Widths(kText), Widths(*pkClone));
    // Changing the property after copying tells the two apart: the clone keeps the colour the
    // property had when it was cloned.
    Properties().SetGlobalColorProperty(Prop(-13), 0xFF654321u);
    EXPECT_EQ(0xFF123456u, pkClone->GetSelectionColor());

    CGUIEditableText kOther(m_pkOwner, Zt_String("x"), 0.0f, 0.0f, 0.0f, false);
    kOther = kText;
    EXPECT_EQ("abcdef", Std(*kOther.GetText()));
    EXPECT_EQ(4u, kOther.GetIndexOfWidthList());
    EXPECT_EQ(Widths(kText), Widths(kOther));
}

TEST_F(EditableTextTest, CursorAndSelectionAreDrawnAroundTheText)
{
    CGUIEditableText kText(m_pkOwner, Zt_String("abc"), 0.0f, 0.0f, 0.0f, false);
    kText.SetSelectionColor(0xFF00FF00u);
    kText.SetIndexOfWidthList(3);
    // Building the text and moving the cursor may invalidate areas too. Clearing them here leaves
    // the list with what showing the cursor adds.
    m_pkGfx->ResetInvalidation();
    kText.SetCursorVisible(true);
    // Only the cursor bar is invalidated: one cursor width, one line.
    ASSERT_EQ(1u, m_pkGfx->GetInvalidatedRects().GetQuantity());
    const CGUIRect kBar = *m_pkGfx->GetInvalidatedRects().GetBegin();
    const CGUIRect kCursor = kText.GetCursorAbsRect();
    EXPECT_FLOAT_EQ(kCursor.m_fX1, kBar.m_fX1);
    EXPECT_FLOAT_EQ(kCursor.m_fY2, kBar.m_fY2);
    EXPECT_FLOAT_EQ(130.0f, kBar.m_fX1);
    EXPECT_FLOAT_EQ(131.0f, kBar.m_fX2);
    EXPECT_FLOAT_EQ(10.0f, kBar.m_fY2 - kBar.m_fY1);

    kText.SetSelection(1, 2);
    // The result is thrown away on purpose, so that the next call returns only what printing has
    // drawn.
    m_pkGfx->TakeJournal();
    kText.PrintText();
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    std::vector<std::string> kDrawn;
    for (const std::string& kCall : kCalls)
    {
        // Searching backwards from position 0 is a test for the start of the string. Other journal
        // entries are skipped, so they can't shift the indices checked below.
        if (kCall.rfind("FilledRect", 0) == 0 || kCall.rfind("Text(", 0) == 0 || kCall.rfind("Color", 0) == 0)
        {
            kDrawn.push_back(kCall);
        }
    }
    // Selection colour and rectangle, then text, cursor colour and bar make at least five entries,
    // which also keeps size() - 3 from wrapping around. The order shows the selection behind the
    // text and the cursor on top.
    ASSERT_GE(kDrawn.size(), 5u);
    EXPECT_EQ("Color(0, 255, 0, 255)", kDrawn[0]);
    EXPECT_EQ("FilledRect(110, 50, 120, 60)", kDrawn[1]);
    EXPECT_EQ("Text(100, 50, abc)", kDrawn[kDrawn.size() - 3]);
    EXPECT_EQ("Color(16, 32, 48, 255)", kDrawn[kDrawn.size() - 2]);
    EXPECT_EQ("FilledRect(130, 50, 131, 60)", kDrawn.back());
}

TEST_F(EditableTextTest, ArabicWordWithLatinWordGivesOneEmbedding)
{
    CGUIBiDiHelper::SetActive(true);
    // Two Arabic words around one Latin word.
    const unsigned short ausText[] = {0x0633, 0x0644, 0x0627, 0x0645, ' ',    'a',
                                      'b',    'c',    ' ',    0x0628, 0x064A, 0x062A};
    CGUIEditableText kText(m_pkOwner, Zt_String(ausText, 12), 0.0f, 0.0f, 0.0f, false);
    ASSERT_TRUE(kText.IsBidi());
    const CGUIEditableText::BidiTurningPoint_t& rkPoints = kText.GetTurningPoints();
    // One Latin word between Arabic words forms a single left-to-right field. Its start is the one
    // turning point of the first kind and its end the one of the second.
    EXPECT_EQ(1u, rkPoints.m_kLeftEmbeddings.GetQuantity());
    EXPECT_EQ(1u, rkPoints.m_kRtlTurningPoints.GetQuantity());
    EXPECT_EQ(1u, rkPoints.m_kLtrTurningPoints.GetQuantity());
    const CGUIEditableText::LeftEmbedding kField = *rkPoints.m_kLeftEmbeddings.GetBegin();
    EXPECT_LT(kField.m_uiStart, kField.m_uiEnd);
    EXPECT_EQ(static_cast<int>(kField.m_uiStart), kText.GetRtlTurnPnt(0));
    EXPECT_EQ(static_cast<int>(kField.m_uiEnd), kText.GetLtrTurnPnt(0));
    // Twelve characters give thirteen entries: reordering for display does not change the rule of
    // one entry per position.
    EXPECT_EQ(13u, Widths(kText).size());

    // Only right-to-left letters: no turning points.
    const unsigned short ausArabic[] = {0x0633, 0x0644, 0x0627, 0x0645};
    CGUIEditableText kArabic(m_pkOwner, Zt_String(ausArabic, 4), 0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(0u, kArabic.GetTurningPoints().m_kLeftEmbeddings.GetQuantity());
    EXPECT_EQ(0u, kArabic.GetTurningPoints().m_kRtlTurningPoints.GetQuantity());
    EXPECT_EQ(5u, Widths(kArabic).size());
    // Two more letters make six characters and seven entries, so an insertion into purely
    // right-to-left text keeps the count as well.
    kArabic.Insert(Zt_String(ausArabic, 2));
    EXPECT_EQ(7u, Widths(kArabic).size());

    // A text longer than the analysed levels is measured without reading past them.
    Zt_String kLong;
    for (int i = 0; i < 1100; ++i)
    {
        // A Latin letter at each seventh place forces many changes of direction over the whole
        // length, not just one long run.
        kLong += static_cast<unsigned short>(i % 7 == 0 ? 'x' : 0x0645);
    }
    CGUIEditableText kLongText(m_pkOwner, kLong, 0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(1101u, Widths(kLongText).size());
}
} // namespace

namespace
{
// A text from the factory starts without an owner, on one line and with the single entry of an
// empty text. The factory here is a local one, apart from the one the fixture registers.
TEST_F(EditableTextTest, StandardFactoryBuildsTypeMinusOne)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIText> spText(kFactory.CreateText(TextTypeID_t(CGUIEditableText::ciTextTypeID)));
    auto* pkText = dynamic_cast<CGUIEditableText*>(spText.get());
    ASSERT_NE(nullptr, pkText);
    EXPECT_EQ(nullptr, pkText->GetOwner());
    EXPECT_TRUE(pkText->IsSingleLine());
    EXPECT_EQ(1u, pkText->GetWidthList().GetQuantity());
}
} // namespace

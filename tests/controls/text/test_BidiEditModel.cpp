// The shaped right-to-left text of an editable text, edited piece by piece, against the
// whole-text conversion of the same characters, measured in DejaVu Sans through the FreeType
// wrapper.

#include "support/FreeTypeTextTestSupport.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIEditableText.h"
#include "core/CGUIRect.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

using freetypetext::Bits;
using freetypetext::Record_t;
using freetypetext::Utf8;

namespace
{
// One UTF-16 unit per element. The indices in this test count these units, and they are the same
// indices the text object takes for its cursor and selection.
typedef std::vector<unsigned short> Units_t;

// Where two records part, briefly: long texts would drown the report.
std::string FirstDifference(const Record_t& kExpected, const Record_t& kActual)
{
    // Runs to the end of the longer record, so that a missing or surplus line is reported too,
    // with (none) on the side that has run out.
    for (size_t i = 0; i < std::max(kExpected.size(), kActual.size()); ++i)
    {
        const std::string kWanted = i < kExpected.size() ? kExpected[i] : "(none)";
        const std::string kGot = i < kActual.size() ? kActual[i] : "(none)";
        if (kWanted != kGot)
        {
            // Steps to the first place where the two lines differ. Where one line is the beginning
            // of the other it stops at the shorter one's end, so uiAt stays within both lengths
            // and substr below cannot throw.
            size_t uiAt = 0;
            while (uiAt < kWanted.size() && uiAt < kGot.size() && kWanted[uiAt] == kGot[uiAt])
            {
                ++uiAt;
            }
            // Up to 40 characters of common text lead up to the difference: one at 55 is printed
            // from 15 on, one at 10 from the beginning. The condition keeps the unsigned
            // subtraction from wrapping. The number in the message is the place of the difference,
            // not the start of the excerpt.
            const size_t uiFrom = uiAt > 40 ? uiAt - 40 : 0;
            return "line " + std::to_string(i) + " from character " + std::to_string(uiAt) +
                   ": expected ..." + kWanted.substr(uiFrom, 100) + " got ..." + kGot.substr(uiFrom, 100);
        }
    }
    // Empty means equal, so callers compare the result with "" and get the excerpt as the failure
    // message.
    return "";
}

// Nothing is put between the pieces, so a paragraph separator has to be passed as a piece of its
// own.
Units_t Cat(std::initializer_list<Units_t> kPieces)
{
    Units_t kAll;
    for (const Units_t& rkPiece : kPieces)
    {
        kAll.insert(kAll.end(), rkPiece.begin(), rkPiece.end());
    }
    return kAll;
}

// uiLength units of Arabic words (lam-alef, a fatha, tatweel, Arabic-Indic digits), Hebrew,
// kerned Latin, digits, brackets and punctuation, one word after the other.
Units_t MixedParagraph(unsigned int uiLength, unsigned int uiSeed)
{
    const std::vector<Units_t> kWords = {
        {0x0633, 0x0644, 0x0627, 0x0645},
        {0x0628, 0x064E, 0x064A, 0x062A},
        {0x05E9, 0x05DC, 0x05D5, 0x05DD},
        {'A', 'V', 'A', 'S', 'T'},
        {'1', '2', '3', '4'},
        {'(', 0x0639, 0x0644, 0x0649, ')'},
        {0x0628, 0x0640, 0x062A},
        {'5', '%', ',', 0x0661, 0x0662},
        {0x0644, 0x0623, 0x0646},
        {'T', 'o', '.', 'W', 'a'},
        {0x0647, 0x0630, 0x0627, '-', 0x0643, 0x0644},
        {'<', 'x', '>'},
    };
    Units_t kText;
    // The step of 5 has no factor in common with the 12 words, so the whole list is used before a
    // word repeats: seed 0 takes words 0, 5, 10, 3, 8, 1 and so on. Another seed starts elsewhere
    // in the same cycle. A change in the number of words must keep this property.
    for (unsigned int i = uiSeed; kText.size() < uiLength; i += 5)
    {
        const Units_t& rkWord = kWords[i % kWords.size()];
        kText.insert(kText.end(), rkWord.begin(), rkWord.end());
        kText.push_back(' ');
    }
    // The loop has gone up to or past uiLength, so this cuts and does not pad. The last word may
    // lose its end, or the text may end in a space.
    kText.resize(uiLength);
    return kText;
}

typedef freetypetext::CFreeTypeTextTest BidiEditModelTest;

// One edit at a place of a paragraph: characters before and after it removed, then text typed.
struct BidiEdit_t
{
    const char* m_pcName;
    // Counted from 0 and limited to the last paragraph there is, so 9 means the last one in these
    // texts.
    unsigned int m_uiParagraph;
    char m_cWhere; // s: start, m: middle, e: end (before its separator), or before this unit's first place
    // Both counts are limited to the text but not to the paragraph, which lets an edit reach
    // across a separator.
    unsigned int m_uiBefore;
    unsigned int m_uiAfter;
    Units_t m_kTyped;
};
} // namespace

// Right-to-left text edited piece by piece (insertions, deletions, replacements at the start,
// middle and end of paragraphs and across their separators) shows, measures and orders exactly
// what a fresh text of the same characters does with the whole text at once, and shows what the
// text object's own conversion makes of the characters.
TEST_F(BidiEditModelTest, RightToLeftEditsMatchTheWholeTextPass)
{
    // Switched on before the first text object is made, so that edited and fresh texts work under
    // the same setting.
    CGUIBiDiHelper::SetActive(true);
    const Units_t kNewLine = {'\n'};
    // The second text uses both kinds of separator, at 120 and 271. The first paragraph of the
    // third has 1100 units, more than the 1024 levels that are compared below.
    const std::vector<std::pair<const char*, Units_t>> kTexts = {
        {"one paragraph", MixedParagraph(300, 0)},
        {"three paragraphs", Cat({MixedParagraph(120, 1), kNewLine, MixedParagraph(150, 2), Units_t{'\r'},
                                  MixedParagraph(90, 3)})},
        {"a first paragraph beyond the analysed units",
         Cat({MixedParagraph(1100, 4), kNewLine, MixedParagraph(60, 5)})},
    };
    const Units_t kAlef = {0x0627};
    const Units_t kLam = {0x0644};
    // The order matters, for each edit works on what the ones before it left: the alef joins the
    // lam typed just before it, and the separator typed in the middle is the one deleted next.
    const std::vector<BidiEdit_t> kEdits = {
        {"letter at the start", 0, 's', 0, 0, {0x0628}},
        {"latin before brackets", 0, '(', 0, 0, {'Z'}},
        {"hebrew before a percentage", 1, '5', 0, 0, {0x05D3}},
        {"the letters before a bracket taken away", 0, '<', 3, 0, {}},
        {"digits before a percentage", 2, '%', 0, 0, {'7', '7', ' '}},
        {"latin before a dash", 1, '-', 0, 0, {'q'}},
        {"letter in the middle", 0, 'm', 0, 0, {0x062A}},
        {"letter at the end", 0, 'e', 0, 0, {0x0645}},
        {"lam at the end of the second", 1, 'e', 0, 0, kLam},
        {"alef after it: a ligature", 1, 'e', 0, 0, kAlef},
        {"latin word in the middle", 1, 'm', 0, 0, {'A', 'V', ' ', 'T', 'o'}},
        {"digits and brackets", 0, 'm', 0, 0, {'(', '4', '2', ')'}},
        {"a mark after a letter", 0, 's', 0, 0, {0x064E}},
        {"backspace in the middle", 0, 'm', 1, 0, {}},
        {"delete at the start", 1, 's', 0, 1, {}},
        {"replace five", 0, 'm', 2, 3, {0x05D0, 'x', 0x0628}},
        {"separator typed in the middle", 0, 'm', 0, 0, kNewLine},
        {"the separator deleted again", 1, 's', 1, 0, {}},
        {"hebrew at the end of the last", 9, 'e', 0, 0, {0x05D1, 0x05D2}},
        {"across a separator", 0, 'e', 3, 2, {}},
        {"alef taken from its lam", 0, 'm', 0, 1, {}},
        {"space at the very end", 9, 'e', 0, 0, {' '}},
        {"letter at the very start", 0, 's', 0, 0, {0x0639}},
        {"the last paragraph emptied", 9, 'e', 8, 0, {}},
    };
    const auto Separators = [](const Units_t& kText)
    {
        std::vector<unsigned int> kAt;
        for (unsigned int i = 0; i < kText.size(); ++i)
        {
            if (kText[i] == '\n' || kText[i] == '\r')
            {
                kAt.push_back(i);
            }
        }
        return kAt;
    };
    // The levels lie in a static array shared by the text objects, so a copy is needed to keep
    // those of one text while another is handled.
    const auto Levels = []
    {
        return std::vector<int>(CGUIEditableText::ms_aiEmbeddingLevels,
                                CGUIEditableText::ms_aiEmbeddingLevels + 1024);
    };
    for (const auto& rkText : kTexts)
    {
        for (float fSpacing : {0.0f, 2.0f})
        {
            SCOPED_TRACE(std::string(rkText.first) + ", spacing " + std::to_string(fSpacing));
            Run(new CFntWrapFreeType(0x100000, 10, 10), fSpacing,
                [&](Record_t&)
                {
                    // The plain model of the text. It gets the same changes as kEdited and is what
                    // the fresh text is built from, so the two must be kept in step.
                    Units_t kLogical = rkText.second;
                    CGUIEditableText kEdited(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
                    kEdited.SetFont(FontResource_t(1));
                    kEdited.SetFontSpacing(m_fSpacing);
                    kEdited.SetTextString(
                        Zt_String(kLogical.data(), static_cast<unsigned int>(kLogical.size())));
                    for (const BidiEdit_t& rkEdit : kEdits)
                    {
                        SCOPED_TRACE(rkEdit.m_pcName);
                        // Looked up anew for each edit, since earlier ones move, add and remove
                        // separators.
                        const std::vector<unsigned int> kSeparators = Separators(kLogical);
                        const unsigned int uiParagraph = std::min<unsigned int>(
                            rkEdit.m_uiParagraph, static_cast<unsigned int>(kSeparators.size()));
                        // The range leaves out the separators on both sides. In the untouched
                        // three-paragraph text, paragraph 1 goes from 121 to 271, and its middle
                        // is 196.
                        const unsigned int uiStart = uiParagraph == 0 ? 0 : kSeparators[uiParagraph - 1] + 1;
                        const unsigned int uiEnd = uiParagraph < kSeparators.size()
                                                       ? kSeparators[uiParagraph]
                                                       : static_cast<unsigned int>(kLogical.size());
                        unsigned int uiAt = rkEdit.m_cWhere == 's'
                                                ? uiStart
                                                : (rkEdit.m_cWhere == 'e' ? uiEnd : (uiStart + uiEnd) / 2);
                        if (rkEdit.m_cWhere != 's' && rkEdit.m_cWhere != 'e' && rkEdit.m_cWhere != 'm')
                        {
                            // If the paragraph no longer holds the unit, find gives the end of the
                            // range and the edit takes place at the paragraph's end.
                            uiAt = static_cast<unsigned int>(
                                std::find(kLogical.begin() + uiStart, kLogical.begin() + uiEnd,
                                          static_cast<unsigned short>(rkEdit.m_cWhere)) -
                                kLogical.begin());
                        }
                        // Taking the smaller value first keeps the unsigned difference from
                        // wrapping: with uiAt 2 and 3 to remove, the range starts at 0.
                        const unsigned int uiFrom = uiAt - std::min(uiAt, rkEdit.m_uiBefore);
                        const unsigned int uiTo =
                            std::min(uiAt + rkEdit.m_uiAfter, static_cast<unsigned int>(kLogical.size()));
                        // A replacement is a deletion followed by an insertion at the same place.
                        // With uiAt 150, 2 before and 3 after, units 148 to 152 go and the new
                        // ones are typed at 148.
                        if (uiFrom < uiTo)
                        {
                            kEdited.SetSelection(uiFrom, uiTo);
                            kEdited.DeleteSelection();
                            kLogical.erase(kLogical.begin() + uiFrom, kLogical.begin() + uiTo);
                        }
                        if (!rkEdit.m_kTyped.empty())
                        {
                            const Zt_String kTyped(rkEdit.m_kTyped.data(),
                                                   static_cast<unsigned int>(rkEdit.m_kTyped.size()));
                            // Needed even where nothing was deleted: the caret checks of the
                            // previous edit left the cursor at the end of the text.
                            kEdited.SetIndexOfWidthList(uiFrom);
                            kEdited.Insert(kTyped);
                            // Typed text is taken as shown text: its logical form goes in.
                            const Zt_String kIntern = ArabicUTFConverter::GetInternTextData(kTyped, true);
                            kLogical.insert(kLogical.begin() + uiFrom, kIntern.GetInternalUTF16(),
                                            kIntern.GetInternalUTF16() + kIntern.GetLength());
                        }
                        // Copied before the fresh text is set, because that text writes its levels
                        // to the same array.
                        const std::vector<int> kEditedLevels = Levels();
                        const Zt_String kLogicalText(kLogical.data(),
                                                     static_cast<unsigned int>(kLogical.size()));
                        // Set up by the same calls as kEdited but given the finished text at once.
                        // It also gets the same cursor index, so that a difference in the records
                        // comes from the text alone.
                        CGUIEditableText kFresh(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
                        kFresh.SetFont(FontResource_t(1));
                        kFresh.SetFontSpacing(m_fSpacing);
                        kFresh.SetTextString(kLogicalText);
                        kFresh.SetIndexOfWidthList(kEdited.GetIndexOfWidthList());
                        ASSERT_TRUE(kEdited.IsBidi());
                        bool bShaped = false;
                        // Checks against the converter itself, since two text objects that went
                        // wrong in the same way would still agree. An ASSERT, as later edits build
                        // on this state; it leaves the lambda, and the next spacing starts again
                        // from the original text.
                        ASSERT_EQ("", FirstDifference(
                                          {Utf8(ArabicUTFConverter::ConvertArabic(kLogicalText, bShaped))},
                                          {Utf8(*kEdited.GetText())}));
                        Record_t kEditedRecord;
                        Record_t kFreshRecord;
                        RecordEditable(kEdited, kEditedRecord);
                        RecordEditable(kFresh, kFreshRecord);
                        ASSERT_EQ("", FirstDifference(kFreshRecord, kEditedRecord));
                        EXPECT_EQ(Levels(), kEditedLevels);
                        EXPECT_EQ(Bits(kFresh.GetTextWidth()), Bits(kEdited.GetTextWidth()));
                        // The cursor has to stand behind what was inserted, counted in logical
                        // units and not in typed ones. After a pure deletion it stays at uiFrom.
                        EXPECT_EQ(uiFrom + ArabicUTFConverter::GetInternTextData(
                                               Zt_String(rkEdit.m_kTyped.data(),
                                                         static_cast<unsigned int>(rkEdit.m_kTyped.size())),
                                               true)
                                               .GetLength(),
                                  kEdited.GetIndexOfWidthList());
                        EXPECT_FALSE(kEdited.HasSelection());
                        // The caret stands where the fresh text puts it, at the cursor and in a few other
                        // places.
                        for (unsigned int uiIndex : {kEdited.GetIndexOfWidthList(), uiStart, uiFrom,
                                                     static_cast<unsigned int>(kLogical.size())})
                        {
                            // Both cursors are moved before either rectangle is read, so the two
                            // carets are compared at the same logical index.
                            kEdited.SetIndexOfWidthList(uiIndex);
                            kFresh.SetIndexOfWidthList(uiIndex);
                            const CGUIRect kEditedRect = kEdited.GetCursorAbsRect();
                            const CGUIRect kFreshRect = kFresh.GetCursorAbsRect();
                            EXPECT_EQ(Bits(kFreshRect.m_fX1), Bits(kEditedRect.m_fX1))
                                << "caret at " << uiIndex;
                        }
                    }
                });
        }
    }
}

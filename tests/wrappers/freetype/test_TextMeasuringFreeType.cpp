// Texts measured in DejaVu Sans through the FreeType wrapper, once with the widths of one walk
// over the text and once with every piece measured on its own: both must lay out and keep the
// same widths, to the last bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/RecordingGfxWrap.h"
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIText.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/freetype/CFreeTypeEnv.h"
#include "zt/Zt_String.h"

namespace
{
// The FreeType wrapper without its walk: every piece is measured with RequiredSpace and the
// search for what fits measures each candidate.
class PieceByPieceFntWrap : public CFntWrapFreeType
{
public:
    PieceByPieceFntWrap() : CFntWrapFreeType(0x100000, 10, 10) {}
    bool WalkText(const Zt_UTF16* pusUnits, unsigned int uiCount, std::vector<float>& rkPens,
                  std::vector<float>& rkKerning) override
    {
        return CFntWrap::WalkText(pusUnits, uiCount, rkPens, rkKerning);
    }
    void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                         const bool& bFromEnd) override
    {
        CFntWrap::FittingNumChars(pkText, fWidth, ruiCount, bFromEnd);
    }
};

// Arabic words, kerned Latin, digits and spaces.
const std::vector<unsigned short>& MixedText()
{
    static const std::vector<unsigned short> s_kUnits = {
        0x0633, 0x0644, 0x0627, 0x0645, ' ',    'A',    'V', 'A', ' ', 0x0639, 0x0644, 0x064A,
        0x0643, 0x0645, ' ',    'T',    'o',    'W',    'a', 'y', ' ', '4',    '2',    ' ',
        0x0644, 0x0627, ' ',    0x0628, 0x064A, 0x062A, '.', ' ', 'L', 'T',    'Y'};
    return s_kUnits;
}

// What a scenario leaves behind, as text, so that two runs compare at once.
typedef std::vector<std::string> Record_t;

std::string Bits(float fValue)
{
    char acBuffer[32];
    std::snprintf(acBuffer, sizeof(acBuffer), "%a", static_cast<double>(fValue));
    return acBuffer;
}

std::string Utf8(const Zt_String& kText)
{
    std::string kOut;
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
    {
        kOut += std::to_string(pusUnits[i]) + ",";
    }
    return kOut;
}

class TextMeasuringFreeTypeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Stop();
        CGUIBiDiHelper::SetActive(false);
        CFreeTypeEnv::SetDisableKerning(false);
    }

    // Runs the scenario with the font wrapper given and returns its record.
    Record_t Run(CFntWrapFreeType* pkFnt, float fSpacing, const std::function<void(Record_t&)>& fnScenario)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        m_pkGfx = new RecordingGfxWrap();
        rkRegistry.SetFntWrap(pkFnt);
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        EXPECT_EQ(1,
                  rkResources.RegisterDynamicFont(Zt_String("unused.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        rkResources.RegisterFontResource(Zt_String(fonttest::Sans().c_str()), FontResource_t(1), 15,
                                         CFntWrap::FONT_NORMAL, false);
        m_pkOwner = new CGUIObject(nullptr, 0.0f, 0.0f, 120.0f, 400.0f, ObjectHandle_t(1));
        m_fSpacing = fSpacing;
        Record_t kRecord;
        fnScenario(kRecord);
        Stop();
        return kRecord;
    }

    void Stop()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        delete m_pkOwner;
        m_pkOwner = nullptr;
        if (m_pkGfx != nullptr)
        {
            rkRegistry.DeleteResourceManager();
            rkRegistry.DeleteFntWrap();
            rkRegistry.DeleteResourceFileHandler();
            CGfxWrap::DeleteInstance();
            m_pkGfx = nullptr;
        }
    }

    // The same scenario measured from walks and piece by piece, at a few spacings.
    void ExpectSameBothWays(const std::function<void(Record_t&)>& fnScenario)
    {
        for (float fSpacing : {0.0f, 2.0f, -1.0f})
        {
            const Record_t kWalked = Run(new CFntWrapFreeType(0x100000, 10, 10), fSpacing, fnScenario);
            const Record_t kPieces = Run(new PieceByPieceFntWrap(), fSpacing, fnScenario);
            ASSERT_FALSE(kPieces.empty());
            EXPECT_EQ(kPieces, kWalked) << "spacing " << fSpacing;
        }
    }

    static void RecordEditable(const CGUIEditableText& kText, Record_t& rkRecord)
    {
        std::string kLine = Utf8(*kText.GetText()) + " |";
        for (Zt_TIterator<float> kIt = kText.GetWidthList().GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kLine += " " + Bits(*kIt);
        }
        rkRecord.push_back(kLine);
        // Where the direction turns, newest first.
        const CGUIEditableText::BidiTurningPoint_t& rkTurns = kText.GetTurningPoints();
        std::string kTurns = "turns";
        for (Zt_TIterator<CGUIEditableText::LeftEmbedding> kIt = rkTurns.m_kLeftEmbeddings.GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kTurns += " L" + std::to_string(kIt->m_uiStart) + "-" + std::to_string(kIt->m_uiEnd);
        }
        for (Zt_TIterator<CGUIEditableText::RightEmbedding> kIt = rkTurns.m_kRightEmbeddings.GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kTurns += " R" + std::to_string(kIt->m_uiStart) + "-" + std::to_string(kIt->m_uiEnd);
        }
        for (const Zt_TListDoubleLinked<unsigned int>* pkPoints :
             {&rkTurns.m_kRtlTurningPoints, &rkTurns.m_kLtrTurningPoints})
        {
            kTurns += " |";
            for (Zt_TIterator<unsigned int> kIt = pkPoints->GetBegin(); kIt.IsInsideList(); ++kIt)
            {
                kTurns += " " + std::to_string(*kIt);
            }
        }
        rkRecord.push_back(kTurns);
    }

    static void RecordLines(CGUIText& kText, Record_t& rkRecord)
    {
        kText.AdaptText();
        for (Zt_TIterator<CGUIText::ExtendedString_t> kIt = kText.GetLines().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            rkRecord.push_back(Utf8(kIt->m_kString) + " " + Bits(kIt->m_fWidth) + " " + Bits(kIt->m_fHeight));
        }
        rkRecord.push_back("cut " + std::to_string(kText.IsTextCut()));
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUIObject* m_pkOwner = nullptr;
    float m_fSpacing = 0.0f;
};

TEST_F(TextMeasuringFreeTypeTest, TypingKeepsTheWidthsOfMeasuringEveryPiece)
{
    for (bool bBidi : {false, true})
    {
        SCOPED_TRACE(bBidi ? "bidirectional" : "left to right");
        CGUIBiDiHelper::SetActive(bBidi);
        ExpectSameBothWays(
            [&](Record_t& rkRecord)
            {
                CGUIEditableText kText(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
                kText.SetFont(FontResource_t(1));
                kText.SetFontSpacing(m_fSpacing);
                for (unsigned short usUnit : MixedText())
                {
                    Zt_String kOne;
                    kOne += usUnit;
                    kText.Insert(kOne);
                    RecordEditable(kText, rkRecord);
                }
                // Typing inside the text and taking a piece out again.
                kText.SetIndexOfWidthList(6);
                kText.Insert(Zt_String("VAT"));
                RecordEditable(kText, rkRecord);
                kText.RemoveString(3, 12);
                RecordEditable(kText, rkRecord);
            });
    }
}

TEST_F(TextMeasuringFreeTypeTest, WrappedEditableTextKeepsItsLinesAndWidths)
{
    ExpectSameBothWays(
        [&](Record_t& rkRecord)
        {
            CGUIEditableText kText(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 90.0f, true);
            kText.SetFont(FontResource_t(1));
            kText.SetFontSpacing(m_fSpacing);
            kText.Insert(Zt_String("AVAST Toward WAVY Tea, a Wavy Ty LTA"));
            RecordEditable(kText, rkRecord);
            RecordLines(kText, rkRecord);
        });
}

// Two texts typed into key by key, in turns, at two spacings, with a few hundred pairs among
// them: every entry stays the width the wrapper gives the prefix as a whole, and each key leaves
// the wrapper set to the text typed into.
TEST_F(TextMeasuringFreeTypeTest, TypingInTurnsKeepsTheWidthsOfWholePrefixes)
{
    std::vector<unsigned short> kKeys;
    for (unsigned int i = 0; i < 95 * 3; ++i)
    {
        // Printable ASCII in a stride that pairs most units with several others.
        kKeys.push_back(static_cast<unsigned short>(' ' + (i * 37) % 95));
    }
    // Then pairs whose codes differ in the high byte only, or share every byte but their order, and
    // a pair of the highest code; each key three times, so that both texts type them in a row.
    for (unsigned short usUnit :
         {0x79, 0x41, 0x78, 0x141, 0x78, 0x41, 0x178, 0x141, 0x79, 0x141, 0x178, 0x41, 0xFFFF, 0xFFFF, 0x41})
    {
        kKeys.insert(kKeys.end(), 3, usUnit);
    }
    Run(new CFntWrapFreeType(0x100000, 10, 10), 0.0f,
        [&](Record_t&)
        {
            CFntWrap& rkFnt = CGUIComponentManager::GetInstance().GetFntWrap();
            CGUIEditableText kNarrow(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
            CGUIEditableText kWide(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
            kNarrow.SetFont(FontResource_t(1));
            kWide.SetFont(FontResource_t(1));
            kWide.SetFontSpacing(2.0f);
            unsigned int auiTyped[2] = {0, 0};
            for (size_t i = 0; i < kKeys.size(); ++i)
            {
                const bool bWide = i % 3 == 0;
                CGUIEditableText& rkText = bWide ? kWide : kNarrow;
                // Now and then a key inside the text.
                if (i % 17 == 16)
                {
                    rkText.SetIndexOfWidthList(rkText.GetText()->GetLength() / 2);
                }
                Zt_String kOne;
                kOne += kKeys[i];
                rkText.Insert(kOne);
                ++auiTyped[bWide ? 1 : 0];
                ASSERT_EQ(rkText.GetFont(), rkFnt.GetFont()) << "key " << i;
                ASSERT_EQ(rkText.GetFontSpacing(), rkFnt.GetFontSpacing()) << "key " << i;
                rkText.SetIndexOfWidthList(rkText.GetText()->GetLength());
            }
            // A text typed into itself goes in as it was before.
            kNarrow.Insert(*kNarrow.GetText());
            auiTyped[0] *= 2;
            for (CGUIEditableText* pkText : {&kNarrow, &kWide})
            {
                SCOPED_TRACE(pkText == &kWide ? "wide" : "narrow");
                const Zt_String kShown = *pkText->GetText();
                ASSERT_EQ(auiTyped[pkText == &kWide ? 1 : 0], kShown.GetLength());
                rkFnt.SetFont(pkText->GetFont());
                rkFnt.SetFontSpacing(pkText->GetFontSpacing());
                unsigned int uiIndex = 0;
                for (Zt_TIterator<float> kIt = pkText->GetWidthList().GetBegin(); kIt.IsInsideList();
                     ++kIt, ++uiIndex)
                {
                    float fWidth = 0.0f;
                    float fHeight = 0.0f;
                    if (uiIndex > 0)
                    {
                        const Zt_String kPrefix = kShown.SubString(0, uiIndex);
                        rkFnt.RequiredSpace(&kPrefix, fWidth, fHeight);
                    }
                    ASSERT_EQ(Bits(fWidth), Bits(*kIt)) << "entry " << uiIndex;
                }
                EXPECT_EQ(kShown.GetLength() + 1, uiIndex);
                // Measured in the font, not in a stand-in without glyphs.
                EXPECT_GT(*pkText->GetWidthList().GetEnd(), 8.0f * static_cast<float>(kShown.GetLength()));
            }
        });
}
TEST_F(TextMeasuringFreeTypeTest, LongTextsBreakIntoTheLinesOfMeasuringEveryPiece)
{
    struct Case_t
    {
        const char* m_pcName;
        std::vector<unsigned short> m_kText;
        bool m_bBidi;
    };
    std::vector<unsigned short> kLatin;
    for (const char* pcText : {"AVAST Toward WAVY Tea, a Wavy Ty LTA. Incomprehensibilities",
                               " for    the ye\\-ars to co\\-me; wo\\-rd\\-less",
                               "\nshort\n\nThe end of it all, at last: \"AV\" and \"To\"."})
    {
        for (const char* pc = pcText; *pc != 0; ++pc)
        {
            kLatin.push_back(static_cast<unsigned char>(*pc));
        }
    }
    std::vector<unsigned short> kMixed;
    for (int i = 0; i < 3; ++i)
    {
        kMixed.insert(kMixed.end(), MixedText().begin(), MixedText().end());
        kMixed.push_back(' ');
    }
    const Case_t akCases[] = {{"latin", kLatin, false}, {"arabic and latin", kMixed, true}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CGUIBiDiHelper::SetActive(rkCase.m_bBidi);
        ExpectSameBothWays(
            [&](Record_t& rkRecord)
            {
                CGUIText kText(
                    m_pkOwner,
                    Zt_String(rkCase.m_kText.data(), static_cast<unsigned int>(rkCase.m_kText.size())), 0.0f,
                    0.0f, false);
                kText.SetFont(FontResource_t(1));
                kText.SetFontSpacing(m_fSpacing);
                ASSERT_EQ(rkCase.m_bBidi, kText.IsBidi());
                // From boxes narrower than a glyph to one as wide as the whole text, tall and short.
                for (float fWidth : {6.0f, 23.0f, 57.0f, 75.0f, 131.0f, 300.0f, 5000.0f})
                {
                    for (float fHeight : {1.0e6f, 40.0f, 12.0f})
                    {
                        rkRecord.push_back("box " + std::to_string(fWidth) + " " + std::to_string(fHeight));
                        kText.SetTextWidth(fWidth);
                        kText.SetTextHeight(fHeight);
                        RecordLines(kText, rkRecord);
                    }
                }
                // The hook on its own: the first line of the text and the rest.
                CGUIText::ExtendedString_t kLine;
                Zt_String kRest;
                unsigned int uiConsumed = 3;
                kText.SetTextWidth(75.0f);
                kText.FitString(kLine, *kText.GetText(), kRest, uiConsumed);
                rkRecord.push_back(Utf8(kLine.m_kString) + " " + Bits(kLine.m_fWidth) + " | " + Utf8(kRest) +
                                   " " + std::to_string(uiConsumed));
            });
    }
}
} // namespace

namespace
{
typedef std::vector<unsigned short> Units_t;

// Where two records part, briefly: long texts would drown the report.
std::string FirstDifference(const Record_t& kExpected, const Record_t& kActual)
{
    for (size_t i = 0; i < std::max(kExpected.size(), kActual.size()); ++i)
    {
        const std::string kWanted = i < kExpected.size() ? kExpected[i] : "(none)";
        const std::string kGot = i < kActual.size() ? kActual[i] : "(none)";
        if (kWanted != kGot)
        {
            size_t uiAt = 0;
            while (uiAt < kWanted.size() && uiAt < kGot.size() && kWanted[uiAt] == kGot[uiAt])
            {
                ++uiAt;
            }
            const size_t uiFrom = uiAt > 40 ? uiAt - 40 : 0;
            return "line " + std::to_string(i) + " from character " + std::to_string(uiAt) +
                   ": expected ..." + kWanted.substr(uiFrom, 100) + " got ..." + kGot.substr(uiFrom, 100);
        }
    }
    return "";
}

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
    for (unsigned int i = uiSeed; kText.size() < uiLength; i += 5)
    {
        const Units_t& rkWord = kWords[i % kWords.size()];
        kText.insert(kText.end(), rkWord.begin(), rkWord.end());
        kText.push_back(' ');
    }
    kText.resize(uiLength);
    return kText;
}

// One edit at a place of a paragraph: characters before and after it removed, then text typed.
struct BidiEdit_t
{
    const char* m_pcName;
    unsigned int m_uiParagraph;
    char m_cWhere; // s: start, m: middle, e: end (before its separator), or before this unit's first place
    unsigned int m_uiBefore;
    unsigned int m_uiAfter;
    Units_t m_kTyped;
};
} // namespace

// Right-to-left text edited piece by piece (insertions, deletions, replacements at the start,
// middle and end of paragraphs and across their separators) shows, measures and orders exactly
// what a fresh text of the same characters does with the whole text at once, and shows what the
// text object's own conversion makes of the characters.
TEST_F(TextMeasuringFreeTypeTest, RightToLeftEditsMatchTheWholeTextPass)
{
    CGUIBiDiHelper::SetActive(true);
    const Units_t kNewLine = {'\n'};
    const std::vector<std::pair<const char*, Units_t>> kTexts = {
        {"one paragraph", MixedParagraph(300, 0)},
        {"three paragraphs", Cat({MixedParagraph(120, 1), kNewLine, MixedParagraph(150, 2), Units_t{'\r'},
                                  MixedParagraph(90, 3)})},
        {"a first paragraph beyond the analysed units",
         Cat({MixedParagraph(1100, 4), kNewLine, MixedParagraph(60, 5)})},
    };
    const Units_t kAlef = {0x0627};
    const Units_t kLam = {0x0644};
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
                    Units_t kLogical = rkText.second;
                    CGUIEditableText kEdited(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
                    kEdited.SetFont(FontResource_t(1));
                    kEdited.SetFontSpacing(m_fSpacing);
                    kEdited.SetTextString(
                        Zt_String(kLogical.data(), static_cast<unsigned int>(kLogical.size())));
                    for (const BidiEdit_t& rkEdit : kEdits)
                    {
                        SCOPED_TRACE(rkEdit.m_pcName);
                        const std::vector<unsigned int> kSeparators = Separators(kLogical);
                        const unsigned int uiParagraph = std::min<unsigned int>(
                            rkEdit.m_uiParagraph, static_cast<unsigned int>(kSeparators.size()));
                        const unsigned int uiStart = uiParagraph == 0 ? 0 : kSeparators[uiParagraph - 1] + 1;
                        const unsigned int uiEnd = uiParagraph < kSeparators.size()
                                                       ? kSeparators[uiParagraph]
                                                       : static_cast<unsigned int>(kLogical.size());
                        unsigned int uiAt = rkEdit.m_cWhere == 's'
                                                ? uiStart
                                                : (rkEdit.m_cWhere == 'e' ? uiEnd : (uiStart + uiEnd) / 2);
                        if (rkEdit.m_cWhere != 's' && rkEdit.m_cWhere != 'e' && rkEdit.m_cWhere != 'm')
                        {
                            uiAt = static_cast<unsigned int>(
                                std::find(kLogical.begin() + uiStart, kLogical.begin() + uiEnd,
                                          static_cast<unsigned short>(rkEdit.m_cWhere)) -
                                kLogical.begin());
                        }
                        const unsigned int uiFrom = uiAt - std::min(uiAt, rkEdit.m_uiBefore);
                        const unsigned int uiTo =
                            std::min(uiAt + rkEdit.m_uiAfter, static_cast<unsigned int>(kLogical.size()));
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
                            kEdited.SetIndexOfWidthList(uiFrom);
                            kEdited.Insert(kTyped);
                            // Typed text is taken as shown text: its logical form goes in.
                            const Zt_String kIntern = ArabicUTFConverter::GetInternTextData(kTyped, true);
                            kLogical.insert(kLogical.begin() + uiFrom, kIntern.GetInternalUTF16(),
                                            kIntern.GetInternalUTF16() + kIntern.GetLength());
                        }
                        const std::vector<int> kEditedLevels = Levels();
                        const Zt_String kLogicalText(kLogical.data(),
                                                     static_cast<unsigned int>(kLogical.size()));
                        CGUIEditableText kFresh(m_pkOwner, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
                        kFresh.SetFont(FontResource_t(1));
                        kFresh.SetFontSpacing(m_fSpacing);
                        kFresh.SetTextString(kLogicalText);
                        kFresh.SetIndexOfWidthList(kEdited.GetIndexOfWidthList());
                        ASSERT_TRUE(kEdited.IsBidi());
                        bool bShaped = false;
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

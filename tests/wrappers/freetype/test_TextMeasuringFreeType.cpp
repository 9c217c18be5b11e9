// Texts measured in DejaVu Sans through the FreeType wrapper, once with the widths of one walk
// over the text and once with every piece measured on its own: both must lay out and keep the
// same widths, to the last bit.

#include "support/FreeTypeTextTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIText.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "zt/Zt_String.h"

using freetypetext::Bits;
using freetypetext::Record_t;
using freetypetext::Utf8;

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

class TextMeasuringFreeTypeTest : public freetypetext::CFreeTypeTextTest
{
protected:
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

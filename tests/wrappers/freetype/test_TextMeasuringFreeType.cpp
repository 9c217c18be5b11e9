// Texts measured in DejaVu Sans through the FreeType wrapper, once with the widths of one walk
// over the text and once with every piece measured on its own: both must lay out and keep the
// same widths, to the last bit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/RecordingGfxWrap.h"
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

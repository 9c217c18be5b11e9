/*
 * Checks the FreeType font wrapper against FreeType called directly. The fixture builds a
 * recording graphics wrapper, the font wrapper and the resource manager around the component
 * manager singleton; a test registers files under font IDs, selects one with SetFont, then
 * measures with RequiredSpace or draws with Text. Drawn glyphs arrive in the graphics wrapper's
 * list and log lines in the trace recorder, and tests compare them with values from ReferenceFace
 * or with literals. The tests outside the fixture pass hand-made cache records, memory blocks and
 * streams straight to the lower-level functions. Much of the state is static or held by the
 * singleton, so each test has to clear up what it creates.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "wrappers/BitmapFont.h"
#include "wrappers/DejaVuFonts.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "resources/ContainerWriter.h"
#include "wrappers/WorkingMemory.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/freetype/CFreeTypeEnv.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_String.h"

namespace
{
using fonttest::FindDejaVuFont;
using fonttest::Sans;

const std::string& SansBold()
{
    // The static runs the search once and keeps the string alive for the references handed out.
    static const std::string kPath = FindDejaVuFont("DejaVuSans-Bold.ttf");
    return kPath;
}

const std::string& SansOblique()
{
    static const std::string kPath = FindDejaVuFont("DejaVuSans-Oblique.ttf");
    return kPath;
}

// One glyph as FreeType renders it on its own, rows packed to the width.
struct RefGlyph_t
{
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
    int m_iLeft = 0;
    int m_iTop = 0;
    // Whole pixels, already rounded from FreeType's fixed-point advance.
    int m_iAdvance = 0;
    FT_UInt m_uiIndex = 0;
    std::vector<unsigned char> m_kPixels;

    // Needs uiColumn below the width and uiRow below the height; nothing checks them. In a glyph 3
    // wide, column 1 of row 2 is index 2 * 3 + 1 = 7.
    unsigned char At(unsigned int uiColumn, unsigned int uiRow) const
    {
        return m_kPixels[uiRow * m_uiWidth + uiColumn];
    }
};

// FreeType used directly, without any cache: the yardstick of the tests.
class ReferenceFace
{
public:
    // Each failing step is recorded as a test failure, but the constructor cannot stop the test.
    // Glyph, Kerning and the metrics need a face that did open.
    ReferenceFace(const std::string& kPath, unsigned int uiPixels, bool bShear = false)
    {
        EXPECT_EQ(0, FT_Init_FreeType(&m_pkLibrary));
        EXPECT_EQ(0, FT_New_Face(m_pkLibrary, kPath.c_str(), 0, &m_pkFace));
        if (m_pkFace == nullptr)
        {
            return;
        }
        EXPECT_EQ(0, FT_Set_Pixel_Sizes(m_pkFace, uiPixels, uiPixels));
        FT_Select_Charmap(m_pkFace, FT_ENCODING_UNICODE);
        if (bShear)
        {
            // The matrix is in 16.16 fixed point: 0x10000 is 1.0 and 7864 / 65536 is about 0.12. A
            // point 10 pixels above the baseline moves right by about 1.2 pixels, while heights
            // stay as they are. The transform acts on glyphs loaded after this call.
            FT_Matrix kShear = {0x10000, 7864, 0, 0x10000};
            FT_Set_Transform(m_pkFace, &kShear, nullptr);
        }
    }
    ~ReferenceFace()
    {
        // The face has to go first: FT_Done_FreeType also discards the faces still open in the
        // library, and closing one after that would touch freed memory.
        if (m_pkFace != nullptr)
        {
            FT_Done_Face(m_pkFace);
        }
        FT_Done_FreeType(m_pkLibrary);
    }

    RefGlyph_t Glyph(unsigned long ulCode) const
    {
        RefGlyph_t kGlyph;
        kGlyph.m_uiIndex = FT_Get_Char_Index(m_pkFace, ulCode);
        // FT_LOAD_NO_BITMAP has the outline rendered even if the file carries a ready-made bitmap
        // of this size. The result stays in the face's single glyph slot until the next load, so
        // everything needed is copied out below.
        EXPECT_EQ(0, FT_Load_Glyph(m_pkFace, kGlyph.m_uiIndex, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER));
        const FT_GlyphSlot pkSlot = m_pkFace->glyph;
        kGlyph.m_uiWidth = pkSlot->bitmap.width;
        kGlyph.m_uiHeight = pkSlot->bitmap.rows;
        kGlyph.m_iLeft = pkSlot->bitmap_left;
        kGlyph.m_iTop = pkSlot->bitmap_top;
        // The advance is in 1/64 pixel, and adding 32 rounds to the nearest pixel: 10.5 pixels are
        // 672, and (672 + 32) >> 6 = 11.
        kGlyph.m_iAdvance = static_cast<int>((pkSlot->advance.x + 32) >> 6);
        for (unsigned int uiRow = 0; uiRow < kGlyph.m_uiHeight; ++uiRow)
        {
            // The pitch can be larger than the width, so rows are copied one by one and the
            // padding is left behind.
            const unsigned char* pucRow = pkSlot->bitmap.buffer + uiRow * pkSlot->bitmap.pitch;
            kGlyph.m_kPixels.insert(kGlyph.m_kPixels.end(), pucRow, pucRow + kGlyph.m_uiWidth);
        }
        return kGlyph;
    }

    int Kerning(unsigned long ulLeft, unsigned long ulRight) const
    {
        if (!FT_HAS_KERNING(m_pkFace))
        {
            return 0;
        }
        FT_Vector kDelta = {0, 0};
        FT_Get_Kerning(m_pkFace, FT_Get_Char_Index(m_pkFace, ulLeft), FT_Get_Char_Index(m_pkFace, ulRight),
                       FT_KERNING_DEFAULT, &kDelta);
        // FT_KERNING_DEFAULT gives distances fitted to whole pixels, in 1/64 pixel, so adding 63
        // does not change the result: for -1 pixel, -64 + 63 = -1, and -1 >> 6 is -1 again.
        return static_cast<int>((kDelta.x + 63) >> 6);
    }

    // Scales font units to 1/64 pixel and rounds up to a whole pixel. An ascender of 14.85 pixels
    // is about 950, and (950 + 63) >> 6 = 15. A negative value also goes up, which is towards
    // zero: -3.77 pixels is about -241, and (-241 + 63) >> 6 = -3.
    int Round(FT_Long lUnits) const
    {
        return static_cast<int>((FT_MulFix(lUnits, m_pkFace->size->metrics.y_scale) + 63) >> 6);
    }
    int Ascender() const { return Round(m_pkFace->ascender); }
    int Descender() const { return Round(m_pkFace->descender); }
    // What the line height takes beyond the em square. Each term is rounded before the sum, so the
    // result can differ from rounding the sum once. With 15, -3 and an em of 16 it is 15 + 3 - 16
    // = 2.
    int InternalLeading() const { return Ascender() - Descender() - Round(m_pkFace->units_per_EM); }

    FT_Library m_pkLibrary = nullptr;
    FT_Face m_pkFace = nullptr;
};

// The glyph turned as a text rotation asks, read back from the destination side.
std::vector<unsigned char> Turned(const RefGlyph_t& kGlyph, unsigned int uiRotation)
{
    const unsigned int uiW = kGlyph.m_uiWidth;
    const unsigned int uiH = kGlyph.m_uiHeight;
    // A quarter turn swaps width and height, so the destination has its own row length. The number
    // of pixels stays the same.
    const bool bTurned = uiRotation == 1 || uiRotation == 3;
    const unsigned int uiDestW = bTurned ? uiH : uiW;
    const unsigned int uiDestH = bTurned ? uiW : uiH;
    std::vector<unsigned char> kOut(uiW * uiH);
    for (unsigned int uiRow = 0; uiRow < uiDestH; ++uiRow)
    {
        for (unsigned int uiCol = 0; uiCol < uiDestW; ++uiCol)
        {
            unsigned char ucValue = 0;
            switch (uiRotation)
            {
            case 1:
                // Take a glyph 3 wide and 2 high with the rows 1 2 3 and 4 5 6. Destination row 0
                // reads At(0, 1) = 4 and At(0, 0) = 1, and the whole result is 4 1, 5 2, 6 3: a
                // quarter turn clockwise.
                ucValue = kGlyph.At(uiRow, uiH - 1 - uiCol);
                break;
            case 2:
                ucValue = kGlyph.At(uiW - 1 - uiCol, uiH - 1 - uiRow);
                break;
            case 3:
                // The other quarter turn starts from the last column: the same glyph gives 3 6, 2
                // 5, 1 4.
                ucValue = kGlyph.At(uiW - 1 - uiRow, uiCol);
                break;
            default:
                ucValue = kGlyph.At(uiCol, uiRow);
                break;
            }
            kOut[uiRow * uiDestW + uiCol] = ucValue;
        }
    }
    return kOut;
}

// Rebuilds the font set-up for each test. m_pkGfx and m_pkFnt are borrowed: TearDown deletes the
// objects through the registry and CGfxWrap, so a test must neither delete them nor keep them.
// m_kTrace is a member and therefore exists before SetUp runs.
class FntWrapFreeTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = Registry();
        // A test run earlier may have left a resource manager or file handler behind. Both are
        // dropped, and the static switches below reset, so that no registered font or setting
        // carries over.
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CFreeTypeEnv::SetDisableKerning(false);
        m_pkGfx = MakeGfx();
        // CreateInstance refuses when a font wrapper already exists, so this also catches one left
        // over from an earlier test. The cast below relies on the instance being the one made
        // here.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        m_pkFnt = static_cast<CFntWrapFreeType*>(&rkRegistry.GetFntWrap());
        ASSERT_EQ(3u, m_pkFnt->GetNOFFonts());
        // A first dynamic font makes the manager grow both tables by a block of user slots.
        ASSERT_EQ(1,
                  Resources().RegisterDynamicFont(Zt_String("first.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        ASSERT_GE(m_pkFnt->GetNOFFonts(), 10u);
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = Registry();
        rkRegistry.DeleteResourceManager();
        // The faces close their streams through the file handler, which goes after them.
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteResourceFileHandler();
        CGfxWrap::DeleteInstance();
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CFreeTypeEnv::SetDisableKerning(false);
        // The directory exists only if the test called TempFile. With the error_code, a removal
        // that fails does not throw out of TearDown.
        std::error_code kError;
        if (!m_kDir.empty())
        {
            std::filesystem::remove_all(m_kDir, kError);
        }
    }

    // Lets a derived fixture supply another graphics wrapper. GoogleTest calls SetUp once the
    // object is fully constructed, so the call there reaches the override.
    virtual RecordingGfxWrap* MakeGfx() { return new RecordingGfxWrap(); }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    static CGUIResourceManager& Resources() { return Registry().GetResourceManager(); }

    // Registering an ID again also unloads what the wrapper had open for it. Tests use this to
    // have a font opened afresh with another file, size, style or global switch.
    static void Register(int iID, const std::string& kPath, unsigned int uiSize,
                         CFntWrap::GUIFont_t eStyle = CFntWrap::FONT_NORMAL)
    {
        Resources().RegisterFontResource(Zt_String(kPath.c_str()), FontResource_t(iID), uiSize, eStyle,
                                         false);
    }

    std::string TempFile(const std::string& kName, const std::string& kContent)
    {
        // The first call makes the directory and later calls share it. A test that builds a path
        // from m_kDir itself, for a file that is not there, must have called TempFile before.
        if (m_kDir.empty())
        {
            char acDir[] = "/tmp/tamsel_fnt_XXXXXX";
            EXPECT_NE(nullptr, mkdtemp(acDir));
            m_kDir = acDir;
        }
        const std::string kPath = m_kDir + "/" + kName;
        EXPECT_TRUE(
            ContainerWriter::WriteBytes(kPath, ContainerWriter::Bytes_t(kContent.begin(), kContent.end())));
        return kPath;
    }

    // Texts in fonts 1 and 2 of kFile, which fails with kLine, and in the default font -1.
    void TextsInAFailedFontTakeTheDefaultFont(const std::string& kFile, const std::string& kLine);

    std::pair<float, float> Measure(const char* pcText)
    {
        const Zt_String kText(pcText);
        // No text measures -1, so an output the wrapper leaves unwritten shows up in the
        // comparison.
        float fWidth = -1.0f;
        float fHeight = -1.0f;
        m_pkFnt->RequiredSpace(&kText, fWidth, fHeight);
        return {fWidth, fHeight};
    }

    void Draw(const char* pcText, float fX, float fY)
    {
        const Zt_String kText(pcText);
        m_pkFnt->Text(fX, fY, &kText);
    }

    // The log without the file handler's own reports of files it cannot find.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> kLines;
        for (const std::string& rkLine : m_kTrace.m_kLines)
        {
            if (rkLine.find("CGUIResourceFileHandler::") == std::string::npos)
            {
                kLines.push_back(rkLine);
            }
        }
        return kLines;
    }

    TraceRecorder m_kTrace;
    RecordingGfxWrap* m_pkGfx = nullptr;
    CFntWrapFreeType* m_pkFnt = nullptr;
    std::string m_kDir;
};

TEST_F(FntWrapFreeTypeTest, MetricsFollowTheFaceScaledToThePixelSize)
{
    for (unsigned int uiSize : {9u, 16u, 31u})
    {
        // Registering anew unloads the font, so each size is looked up afresh.
        Register(1, Sans(), uiSize);
        // In the first round no font has been set yet; in the later ones Register has just
        // unloaded the current font. Either way font 0 is current.
        EXPECT_EQ(0, m_pkFnt->GetFont());
        m_pkFnt->SetFont(FontResource_t(1));
        const ReferenceFace kRef(Sans(), uiSize);
        EXPECT_EQ(kRef.Ascender(), m_pkFnt->GetAscender()) << uiSize;
        EXPECT_EQ(kRef.Descender(), m_pkFnt->GetDescender()) << uiSize;
        EXPECT_EQ(kRef.InternalLeading(), m_pkFnt->GetInternalLeading()) << uiSize;
        EXPECT_GT(m_pkFnt->GetAscender(), 0);
        EXPECT_LT(m_pkFnt->GetDescender(), 0);
        EXPECT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded);
    }
    EXPECT_TRUE(Log().empty());
}

// The expected width is the sum of the rounded advances, the kerning between neighbours, and the
// spacing once for each character, the last one included. With a spacing of 2, a pair gains 4 and
// the three characters of "A A" gain 6.
TEST_F(FntWrapFreeTypeTest, RequiredSpaceAddsAdvancesKerningAndSpacing)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    m_pkFnt->SetFontSpacing(2.0f);
    const ReferenceFace kRef(Sans(), 16);
    const float fHeight = static_cast<float>(kRef.Ascender() - kRef.Descender());
    bool bSomeKerning = false;
    for (const char* pcPair : {"AB", "AV", "To", "LT"})
    {
        const int iAdvances = kRef.Glyph(pcPair[0]).m_iAdvance + kRef.Glyph(pcPair[1]).m_iAdvance;
        const int iKerning = kRef.Kerning(pcPair[0], pcPair[1]);
        // If no pair were kerned, the results with kerning on and off would agree and the test
        // would show nothing; the check after the loop catches that.
        bSomeKerning = bSomeKerning || iKerning != 0;

        CFreeTypeEnv::SetDisableKerning(false);
        const auto kKerned = Measure(pcPair);
        EXPECT_FLOAT_EQ(static_cast<float>(iAdvances + iKerning + 4), kKerned.first) << pcPair;
        EXPECT_FLOAT_EQ(fHeight, kKerned.second) << pcPair;

        CFreeTypeEnv::SetDisableKerning(true);
        EXPECT_FLOAT_EQ(static_cast<float>(iAdvances + 4), Measure(pcPair).first) << pcPair;
    }
    EXPECT_TRUE(bSomeKerning) << "the font has no kerning for any pair tried";

    // Spaces measure the same before and after their advance is remembered.
    CFreeTypeEnv::SetDisableKerning(true);
    const float fSpace = static_cast<float>(kRef.Glyph(' ').m_iAdvance);
    const float fA = static_cast<float>(kRef.Glyph('A').m_iAdvance);
    EXPECT_FLOAT_EQ(fA + fSpace + fA + 6.0f, Measure("A A").first);
    EXPECT_FLOAT_EQ(fSpace + fSpace + 4.0f, Measure("  ").first);
    EXPECT_EQ(std::make_pair(0.0f, 0.0f), Measure(""));
    // A null text is measured like an empty one: both outputs are written, as 0.
    float fWidth = -1.0f;
    float fH = -1.0f;
    m_pkFnt->RequiredSpace(nullptr, fWidth, fH);
    EXPECT_EQ(0.0f, fWidth);
    EXPECT_EQ(0.0f, fH);
}

TEST_F(FntWrapFreeTypeTest, EveryPairIsKernedAsFreeTypeKernsItWhenMorePairsThanTheWrapperKeepsAlternate)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    const ReferenceFace kRef(Sans(), 16);
    int aiAdvance[26] = {};
    for (int i = 0; i < 26; ++i)
    {
        aiAdvance[i] = kRef.Glyph('A' + i).m_iAdvance;
    }
    const auto Expected = [&](const std::string& kText)
    {
        int iWidth = 0;
        for (size_t i = 0; i < kText.size(); ++i)
        {
            // A letter is kerned against the one before it, so the first has no kerning. A pair
            // measured alone is two advances and one kerning value.
            iWidth += aiAdvance[kText[i] - 'A'] + (i > 0 ? kRef.Kerning(kText[i - 1], kText[i]) : 0);
        }
        return static_cast<float>(iWidth);
    };
    // All 676 pairs of capitals, in both orders and from what the first pass kept, pair by pair and
    // as one line: the same kerning each time, whichever other pairs took the places it was kept in.
    std::string kLine;
    for (int iPair = 0; iPair < 26 * 26; ++iPair)
    {
        // Pair n is made of the letters n / 26 and n % 26: pair 21 is "AV" and pair 27 is "BB".
        // Pair n starts at index 2 * n of the line, which is how the loop below cuts it out.
        kLine += static_cast<char>('A' + iPair / 26);
        kLine += static_cast<char>('A' + iPair % 26);
    }
    const float fLine = Expected(kLine);
    int iAdvances = 0;
    for (char c : kLine)
    {
        iAdvances += aiAdvance[c - 'A'];
    }
    // Without kerning in at least some pairs, the comparisons below would pass even if the wrapper
    // ignored kerning.
    ASSERT_NE(static_cast<float>(iAdvances), fLine) << "no pair of capitals is kerned";
    for (int iPass = 0; iPass < 4; ++iPass)
    {
        for (int k = 0; k < 26 * 26; ++k)
        {
            // Odd passes run backwards, starting at pair 675, "ZZ". The pairs measured last are
            // then asked for first, and the early ones only after many others have come between.
            const int iPair = iPass % 2 == 0 ? k : 26 * 26 - 1 - k;
            const std::string kPair = kLine.substr(2 * iPair, 2);
            ASSERT_EQ(Expected(kPair), Measure(kPair.c_str()).first) << kPair << " pass " << iPass;
        }
        EXPECT_EQ(fLine, Measure(kLine.c_str()).first) << "pass " << iPass;
    }
}

TEST_F(FntWrapFreeTypeTest, ATextEndsAtItsFirstTerminator)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    // A unit appended as it is may be 0.
    Zt_String kText("AV");
    kText += static_cast<unsigned short>(0);
    kText += "Wa";
    // The length is 2 + 1 + 2: the string itself keeps the zero unit and what follows. It is
    // measuring and drawing that stop at the zero, so the width is that of "AV" and two glyphs are
    // drawn.
    ASSERT_EQ(5u, kText.GetLength());
    float fWidth = -1.0f;
    float fHeight = -1.0f;
    m_pkFnt->RequiredSpace(&kText, fWidth, fHeight);
    EXPECT_EQ(Measure("AV"), std::make_pair(fWidth, fHeight));
    m_pkFnt->Text(0.0f, 0.0f, &kText);
    EXPECT_EQ(2u, m_pkGfx->m_kGlyphs.size());
}

TEST_F(FntWrapFreeTypeTest, AWidthLimitStopsAfterTheCharacterThatPassesIt)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    CFreeTypeEnv::SetDisableKerning(true);
    const ReferenceFace kRef(Sans(), 16);
    const float fA = static_cast<float>(kRef.Glyph('A').m_iAdvance);
    const float fB = static_cast<float>(kRef.Glyph('B').m_iAdvance);
    const Zt_String kText("ABC");
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    unsigned int uiCount = 99;
    // The limit lies half a pixel beyond A. A fits, B passes the limit and ends the walk, so the
    // width includes B while the count covers only the one character that fits. Kerning is off,
    // which makes the width the plain sum of two advances.
    m_pkFnt->RenderTextInternal(&kText, CFntWrap::TEXT_MEASURE, 0.0f, 0.0f, fWidth, fHeight, fA + 0.5f,
                                uiCount);
    EXPECT_EQ(1u, uiCount);
    EXPECT_FLOAT_EQ(fA + fB, fWidth);
    EXPECT_GT(fHeight, 0.0f);

    // The search for what fits measures through the same routine.
    const Zt_String kLong("ABCDEFGHIJKLMNOP");
    const Zt_String kSeven("ABCDEFG");
    float fSeven = 0.0f;
    m_pkFnt->RequiredSpace(&kSeven, fSeven, fHeight);
    // The slack of a quarter pixel is less than the advance of the next letter, so exactly seven
    // fit, and the result does not hang on how an exactly equal width is treated.
    m_pkFnt->FittingNumChars(&kLong, fSeven + 0.25f, uiCount, false);
    EXPECT_EQ(7u, uiCount);
    EXPECT_TRUE(m_pkGfx->m_kGlyphs.empty());
}

// Kerned Latin pairs, shaped Arabic letters, Hebrew, digits, spaces and a character without a glyph.
const std::vector<unsigned short>& MixedUnits()
{
    // The first seven units, "AVA ToW", also serve as the short text of the test for
    // FittingNumChars.
    static const std::vector<unsigned short> s_kUnits = {
        'A',    'V',    'A', ' ',    'T',    'o',    'W',    'a',    'y',    ' ',    0xFEB3, 0xFEE0,
        0xFE8E, 0xFEE1, ' ', 0x05E9, 0x05DC, 0x05D5, 0x05DD, ' ',    'L',    'T',    'Y',    '.',
        0xE000, 'F',    ',', '1',    '7',    ' ',    ' ',    0xFE8D, 0xFEDF, 0xFEE4, 'r',    'v'};
    return s_kUnits;
}

TEST_F(FntWrapFreeTypeTest, OneWalkMeasuresEveryPieceAsRequiredSpaceDoes)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    const std::vector<unsigned short>& kUnits = MixedUnits();
    const unsigned int uiCount = static_cast<unsigned int>(kUnits.size());
    const Zt_String kText(kUnits.data(), uiCount);
    for (float fSpacing : {0.0f, 2.0f, -1.0f})
    {
        for (bool bNoKerning : {false, true})
        {
            m_pkFnt->SetFontSpacing(fSpacing);
            CFreeTypeEnv::SetDisableKerning(bNoKerning);
            std::vector<float> kPens;
            std::vector<float> kKerning;
            ASSERT_TRUE(m_pkFnt->WalkText(kUnits.data(), uiCount, kPens, kKerning)) << fSpacing;
            // One pen position stands before each unit and one more at the end, so a piece running
            // to the end of the text has its right edge too.
            ASSERT_EQ(uiCount + 1, kPens.size());
            bool bKerned = false;
            for (unsigned int s = 0; s <= uiCount; ++s)
            {
                bKerned = bKerned || kKerning[s] != 0.0f;
                for (unsigned int e = s + 1; e <= uiCount; ++e)
                {
                    const Zt_String kPiece = kText.SubString(s, e - s);
                    float fWidth = -1.0f;
                    float fHeight = 0.0f;
                    m_pkFnt->RequiredSpace(&kPiece, fWidth, fHeight);
                    // kPens[s] does not yet contain the kerning between unit s - 1 and unit s, but
                    // kPens[e] does. A piece measured alone has no left neighbour, so that kerning
                    // is taken off. With advances of 11 for A and V and a kerning of -1, the pens
                    // are 0, 11 and 21, and the piece "V" is 21 - 11 - (-1) = 11. The comparison
                    // is exact, not approximate.
                    ASSERT_EQ(fWidth, kPens[e] - kPens[s] - kKerning[s])
                        << "piece " << s << ".." << e << " spacing " << fSpacing;
                }
            }
            // Shows that the kerning list was really in use: it has a value other than 0 exactly
            // when kerning is on.
            EXPECT_EQ(!bNoKerning, bKerned);
        }
    }

    // Widths that would not add up exactly are left to be measured piece by piece.
    std::vector<float> kPens;
    std::vector<float> kKerning;
    m_pkFnt->SetFontSpacing(0.5f);
    EXPECT_FALSE(m_pkFnt->WalkText(kUnits.data(), uiCount, kPens, kKerning));
    m_pkFnt->SetFontSpacing(0.0f);
    // RequiredSpace stops at a zero unit, so pieces reaching past it could not be read off pen
    // positions. The walk refuses such a text.
    const unsigned short ausTerminated[] = {'A', 0, 'V'};
    EXPECT_FALSE(m_pkFnt->WalkText(ausTerminated, 3, kPens, kKerning));
    // An empty text succeeds even with a null pointer and leaves a single pen position, 0.
    EXPECT_TRUE(m_pkFnt->WalkText(nullptr, 0, kPens, kKerning));
    EXPECT_EQ(std::vector<float>(1, 0.0f), kPens);
}

TEST_F(FntWrapFreeTypeTest, MeasuringFollowsEachFontAsFontsAlternateAndChange)
{
    // More fonts by turns than the wrapper keeps glyphs of: each is measured as itself.
    Register(1, Sans(), 12);
    Register(2, Sans(), 24);
    Register(3, SansOblique(), 13);
    Register(4, SansBold(), 12);
    Register(5, SansBold(), 17);
    const char* const pcText = "Wave AV";
    auto Expected = [&](const std::string& kPath, unsigned int uiSize)
    {
        const ReferenceFace kRef(kPath, uiSize);
        int iWidth = 0;
        for (const char* pc = pcText; *pc != 0; ++pc)
        {
            // The check against pcText guards pc[-1], which would otherwise read before the string
            // at its first character.
            iWidth += kRef.Glyph(*pc).m_iAdvance + (pc != pcText ? kRef.Kerning(pc[-1], pc[0]) : 0);
        }
        return static_cast<float>(iWidth);
    };
    // Indexed by font ID - 1, so the order has to match the registrations above.
    const std::pair<std::string, unsigned int> akFonts[] = {
        {Sans(), 12}, {Sans(), 24}, {SansOblique(), 13}, {SansBold(), 12}, {SansBold(), 17}};
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        for (int iID = 1; iID <= 5; ++iID)
        {
            m_pkFnt->SetFont(FontResource_t(iID));
            EXPECT_EQ(Expected(akFonts[iID - 1].first, akFonts[iID - 1].second), Measure(pcText).first)
                << iID;
        }
        // Two of them by turns, as a rich text's runs are measured.
        for (int iID : {4, 1, 4, 1})
        {
            m_pkFnt->SetFont(FontResource_t(iID));
            EXPECT_EQ(Expected(akFonts[iID - 1].first, akFonts[iID - 1].second), Measure(pcText).first)
                << iID;
        }
    }
    // The same ID and size with another file measures with it.
    m_pkFnt->SetFont(FontResource_t(1));
    EXPECT_EQ(Expected(Sans(), 12), Measure(pcText).first);
    // ID and size stay as they were and only the file differs. Widths remembered by ID and size
    // alone would still be those of the regular face.
    m_pkFnt->ChangeFont(FontResource_t(1), Zt_String(SansBold().c_str()), 12, CFntWrap::FONT_NORMAL);
    m_pkFnt->SetFont(FontResource_t(1));
    EXPECT_EQ(Expected(SansBold(), 12), Measure(pcText).first);
}

TEST_F(FntWrapFreeTypeTest, FittingNumCharsFindsWhatTheMeasuringSearchFinds)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    const std::vector<unsigned short>& kUnits = MixedUnits();
    const Zt_String kText(kUnits.data(), static_cast<unsigned int>(kUnits.size()));
    const Zt_String kShort(kUnits.data(), 7);
    for (float fSpacing : {0.0f, 3.0f, -2.0f, 0.75f})
    {
        m_pkFnt->SetFontSpacing(fSpacing);
        for (const Zt_String* pkText : {&kText, &kShort})
        {
            float fFull = 0.0f;
            float fHeight = 0.0f;
            m_pkFnt->RequiredSpace(pkText, fFull, fHeight);
            // The limits run from below zero to beyond the full width. Steps of 1.5 put them on
            // whole pixels and on half pixels by turns: -1, 0.5, 2, 3.5.
            for (float fWidth = -1.0f; fWidth <= fFull + 2.0f; fWidth += 1.5f)
            {
                for (bool bFromEnd : {false, true})
                {
                    unsigned int uiSearched = 99;
                    unsigned int uiFound = 77;
                    // The qualified name calls the base class's version and passes by the
                    // override, so the two can be compared on the same font state. The counts
                    // start at different values, so two outputs left unwritten could not agree by
                    // chance.
                    m_pkFnt->CFntWrap::FittingNumChars(pkText, fWidth, uiSearched, bFromEnd);
                    m_pkFnt->FittingNumChars(pkText, fWidth, uiFound, bFromEnd);
                    ASSERT_EQ(uiSearched, uiFound)
                        << "width " << fWidth << " spacing " << fSpacing << " from end " << bFromEnd;
                }
            }
        }
    }
    unsigned int uiCount = 5;
    m_pkFnt->FittingNumChars(nullptr, 100.0f, uiCount, false);
    EXPECT_EQ(0u, uiCount);
}

TEST_F(FntWrapFreeTypeTest, FontsOfOneFileAndStyleShareTheFirstLoadedFace)
{
    Register(1, Sans(), 16);
    Register(2, Sans(), 24);
    Register(3, Sans(), 16, CFntWrap::FONT_BOLD);
    Register(4, SansBold(), 16);
    Register(5, SansOblique(), 12);
    Register(6, SansOblique(), 14);
    // Font 6 is loaded before font 5 on purpose: which font holds the shared face depends on the
    // order of loading, not on the lower ID.
    for (int iID : {1, 2, 3, 4, 6, 5})
    {
        m_pkFnt->LoadFont(FontResource_t(iID));
    }
    // Font 6 came first and found font 5 without a face; font 5 then took 6's face.
    const int aiExpected[] = {1, 1, 3, 4, 6, 6};
    for (int iID = 1; iID <= 6; ++iID)
    {
        EXPECT_EQ(aiExpected[iID - 1], m_pkFnt->GetReferencedFontID(FontResource_t(iID))) << iID;
    }

    m_pkFnt->SetFont(FontResource_t(1));
    const FT_Face pkFace1 = CFntWrapFreeType::ms_kCurFTFont->face;
    const int iAscender16 = m_pkFnt->GetAscender();
    m_pkFnt->SetFont(FontResource_t(2));
    EXPECT_EQ(pkFace1, CFntWrapFreeType::ms_kCurFTFont->face);
    // The two fonts use one FT_Face but different sizes, so the size belongs to the lookup of the
    // current font and not to the shared face.
    EXPECT_GT(m_pkFnt->GetAscender(), iAscender16);
    m_pkFnt->SetFont(FontResource_t(3));
    EXPECT_NE(pkFace1, CFntWrapFreeType::ms_kCurFTFont->face);
    EXPECT_EQ(iAscender16, m_pkFnt->GetAscender());

    // A face of the excluded font is not shared.
    Register(7, Sans(), 10);
    FontResource_t eFont = FontResource_t(7);
    // The first argument goes in as the font asked about and comes out as the font whose face it
    // uses. Font 1 holds the matching face but is excluded here, so the answer is false and font 7
    // is left with its own ID.
    EXPECT_FALSE(m_pkFnt->FindFontIDWithSameFont(eFont, FontResource_t(1)));
    EXPECT_EQ(7, eFont);
    // Once assigned, the face ID is simply given back.
    EXPECT_TRUE(m_pkFnt->FindFontIDWithSameFont(eFont, FontResource_t(0)));
    EXPECT_EQ(7, eFont);
    EXPECT_TRUE(Log().empty());
}

TEST_F(FntWrapFreeTypeTest, FontFilesAreReadFromDiskAndFromContainers)
{
    ContainerWriter kWriter;
    ASSERT_TRUE(kWriter.AddFromDisk("fonts/sans.ttf", Sans()));
    const ContainerWriter::Bytes_t kContainer = kWriter.Build();
    const std::string kContainerPath =
        TempFile("fonts.res", std::string(kContainer.begin(), kContainer.end()));
    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.SetResourceFile(Zt_String(kContainerPath.c_str()), false));
    // If the relative path existed on disk, font 2 might be read from there, and the test would
    // say nothing about the container.
    ASSERT_FALSE(std::filesystem::exists("fonts/sans.ttf"));

    Register(1, Sans(), 16);
    Register(2, "fonts/sans.ttf", 16);
    const ReferenceFace kRef(Sans(), 16);
    const RefGlyph_t kGlyph = kRef.Glyph('g');
    for (int iID : {1, 2})
    {
        m_pkFnt->SetFont(FontResource_t(iID));
        EXPECT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded) << iID;
        // The expected width has no kerning term although kerning is on, so it relies on the font
        // having none between W and g.
        EXPECT_FLOAT_EQ(static_cast<float>(kRef.Glyph('W').m_iAdvance + kGlyph.m_iAdvance),
                        Measure("Wg").first)
            << iID;
        // The recorder keeps adding to its list, so it is emptied before a draw whose glyphs are
        // counted.
        m_pkGfx->m_kGlyphs.clear();
        Draw("g", 0, 0);
        ASSERT_EQ(1u, m_pkGfx->m_kGlyphs.size()) << iID;
        EXPECT_EQ(kGlyph.m_kPixels, m_pkGfx->m_kGlyphs[0].m_kPixels) << iID;
    }
    // Unloading closes the face and with it the stream over the container.
    m_pkFnt->UnloadFont(FontResource_t(2));
    m_pkFnt->UnloadFont(FontResource_t(1));
    EXPECT_TRUE(rkFiles.RemoveResourceFile(Zt_String(kContainerPath.c_str())));
    EXPECT_TRUE(Log().empty());
}

// The name becomes part of the GoogleTest test name, so it must be unique and made of letters,
// digits or underscores.
struct RotationCase_t
{
    unsigned int m_uiRotation;
    const char* m_pcName;
};

class FntWrapFreeTypeRotationTest : public FntWrapFreeTypeTest,
                                    public ::testing::WithParamInterface<RotationCase_t>
{
};

TEST_P(FntWrapFreeTypeRotationTest, GlyphsArePlacedAndTurnedAsTheRotationAsks)
{
    const unsigned int uiRotation = GetParam().m_uiRotation;
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    m_pkFnt->SetFontSpacing(1.5f);
    // Notes where working memory starts while nobody holds a block. Getting the same address again
    // at the end shows that the blocks taken for turned glyphs were given back.
    unsigned char* pucScratch = m_pkGfx->GetWorkingMemory(1);
    m_pkGfx->ReleaseWorkingMemory();
    m_pkFnt->m_eRotation = uiRotation;
    const float fX = 100.0f;
    const float fY = 80.0f;
    Draw("Tg y", fX, fY);
    m_pkFnt->m_eRotation = 0;

    const ReferenceFace kRef(Sans(), 16);
    const int iAscender = kRef.Ascender();
    std::vector<RefGlyph_t> kExpected;
    std::vector<float> kPens;
    float fPen = 0.0f;
    unsigned long ulPrevious = 0;
    for (unsigned long ulCode : {'T', 'g', ' ', 'y'})
    {
        // Rebuilds the pen positions: kerning is added before a glyph is placed, advance and
        // spacing after it. The space has no bitmap, so it moves the pen without adding an
        // expected glyph, and the four characters give three.
        if (ulPrevious != 0)
        {
            fPen += static_cast<float>(kRef.Kerning(ulPrevious, ulCode));
        }
        const RefGlyph_t kGlyph = kRef.Glyph(ulCode);
        if (kGlyph.m_uiWidth != 0)
        {
            kExpected.push_back(kGlyph);
            kPens.push_back(fPen);
        }
        fPen += static_cast<float>(kGlyph.m_iAdvance) + 1.5f;
        ulPrevious = ulCode;
    }
    ASSERT_EQ(kExpected.size(), m_pkGfx->m_kGlyphs.size());
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        const RefGlyph_t& kGlyph = kExpected[i];
        const RecordingGfxWrap::Glyph_t& kDrawn = m_pkGfx->m_kGlyphs[i];
        const float fW = static_cast<float>(kGlyph.m_uiWidth);
        const float fH = static_cast<float>(kGlyph.m_uiHeight);
        // The distance from the top of the line down to the top of the glyph. With an ascender of
        // 15 and a glyph top of 12 it is 3 pixels.
        const float fD = static_cast<float>(iAscender - kGlyph.m_iTop);
        const float fLeft = static_cast<float>(kGlyph.m_iLeft);
        float fGX = fX + kPens[i] + fLeft;
        float fGY = fY + fD;
        if (uiRotation == 1)
        {
            // The pen now runs down the page and the depth of the line extends to the left. The
            // left edge therefore lies fD + fH left of the start: with 3 and 12 it is 100 - 3 - 12
            // = 85. The left bearing has no part in either quarter turn.
            fGX = fX - fD - fH;
            fGY = fY + kPens[i];
        }
        else if (uiRotation == 2)
        {
            // Upside down, the pen runs to the left, and the glyph's left edge lies its bearing
            // and width beyond the pen. With a pen of 10, a bearing of 1 and a width of 8 it is
            // 100 - 10 - 9 = 81.
            fGX = fX - kPens[i] - (fLeft + fW);
            fGY = fY - fH - fD;
        }
        else if (uiRotation == 3)
        {
            // The pen runs up the page, so the image's top edge lies its own length, the glyph's
            // unturned width, above the pen position.
            fGX = fX + fD;
            fGY = fY - kPens[i] - fW;
        }
        EXPECT_FLOAT_EQ(fGX, kDrawn.m_fX) << i;
        EXPECT_FLOAT_EQ(fGY, kDrawn.m_fY) << i;
        const bool bTurned = uiRotation == 1 || uiRotation == 3;
        EXPECT_EQ(bTurned ? kGlyph.m_uiHeight : kGlyph.m_uiWidth, kDrawn.m_uiWidth) << i;
        EXPECT_EQ(bTurned ? kGlyph.m_uiWidth : kGlyph.m_uiHeight, kDrawn.m_uiHeight) << i;
        EXPECT_EQ(CGUICommonEnums::IMAGETYPE_A8, kDrawn.m_uiImageType);
        // The pixels belong to the glyph cache or to working memory, so the image data must be
        // marked as not owning them.
        EXPECT_EQ(CGUIImageData::cuiMemoryBorrowed, kDrawn.m_uiMemoryType);
        EXPECT_EQ(Turned(kGlyph, uiRotation), kDrawn.m_kPixels) << i;
    }
    // The turned copies live in working memory only while a glyph is drawn.
    EXPECT_EQ(pucScratch, m_pkGfx->GetWorkingMemory(1));
    m_pkGfx->ReleaseWorkingMemory();
}

INSTANTIATE_TEST_SUITE_P(Rotations, FntWrapFreeTypeRotationTest,
                         ::testing::Values(RotationCase_t{0, "Upright"}, RotationCase_t{1, "Down"},
                                           RotationCase_t{2, "Left"}, RotationCase_t{3, "Up"}),
                         [](const ::testing::TestParamInfo<RotationCase_t>& rkInfo)
                         { return std::string(rkInfo.param.m_pcName); });

TEST_F(FntWrapFreeTypeTest, FakeBoldDrawsTwiceAndFakeItalicShearsOnlyWhenSwitchedOn)
{
    const ReferenceFace kUpright(Sans(), 20);
    const ReferenceFace kSheared(Sans(), 20, true);
    const RefGlyph_t kPlain = kUpright.Glyph('l');
    const RefGlyph_t kItalic = kSheared.Glyph('l');
    // If the shear left this letter unchanged, the italic cases could not be told from the upright
    // ones.
    ASSERT_NE(kPlain.m_kPixels, kItalic.m_kPixels);

    struct Case_t
    {
        bool m_bFake;
        CFntWrap::GUIFont_t m_eStyle;
        bool m_bTwice;
        const RefGlyph_t* m_pkGlyph;
    };
    // With the switch off, the style bits change nothing. With it on, bold adds a second copy and
    // italic swaps in the sheared glyph; the last case shows that the two combine.
    const Case_t akCases[] = {
        {false, CFntWrap::FONT_BOLD, false, &kPlain},
        {false, CFntWrap::FONT_ITALIC, false, &kPlain},
        {true, CFntWrap::FONT_BOLD, true, &kPlain},
        {true, CFntWrap::FONT_ITALIC, false, &kItalic},
        {true, CFntWrap::GUIFont_t(CFntWrap::FONT_BOLD | CFntWrap::FONT_ITALIC), true, &kItalic}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_bFake) + " " + std::to_string(rkCase.m_eStyle));
        CFreeTypeEnv::SetFakeBoldAndItalic(rkCase.m_bFake);
        // A new registration unloads the font, so the face is opened under the switch.
        Register(1, Sans(), 20, rkCase.m_eStyle);
        m_pkFnt->SetFont(FontResource_t(1));
        m_pkGfx->m_kGlyphs.clear();
        Draw("l", 10, 10);
        const float fX = 10.0f + static_cast<float>(rkCase.m_pkGlyph->m_iLeft);
        const float fY = 10.0f + static_cast<float>(m_pkFnt->GetAscender() - rkCase.m_pkGlyph->m_iTop);
        ASSERT_EQ(rkCase.m_bTwice ? 2u : 1u, m_pkGfx->m_kGlyphs.size());
        if (rkCase.m_bTwice)
        {
            // The copy shifted right by one pixel is drawn first and the one in the true place
            // last. That is why back() gives the unshifted glyph whether one or two were drawn.
            EXPECT_FLOAT_EQ(fX + 1.0f, m_pkGfx->m_kGlyphs[0].m_fX);
            EXPECT_FLOAT_EQ(fY, m_pkGfx->m_kGlyphs[0].m_fY);
        }
        EXPECT_FLOAT_EQ(fX, m_pkGfx->m_kGlyphs.back().m_fX);
        EXPECT_FLOAT_EQ(fY, m_pkGfx->m_kGlyphs.back().m_fY);
        for (const RecordingGfxWrap::Glyph_t& rkDrawn : m_pkGfx->m_kGlyphs)
        {
            EXPECT_EQ(rkCase.m_pkGlyph->m_kPixels, rkDrawn.m_kPixels);
        }
    }
}

TEST_F(FntWrapFreeTypeTest, GlyphMetricsWidenTheCharacterWithItsSign)
{
    Register(1, Sans(), 16);
    CFntWrap::GlyphMetrics_t kMetrics;
    kMetrics.m_fWidth = 7.0f;
    kMetrics.m_fHeight = 9.0f;
    // No font yet: nothing changes.
    m_pkFnt->GetGlyphMetrics('A', kMetrics);
    EXPECT_EQ(7.0f, kMetrics.m_fWidth);
    EXPECT_EQ(9.0f, kMetrics.m_fHeight);

    m_pkFnt->SetFont(FontResource_t(1));
    const ReferenceFace kRef(Sans(), 16);
    const RefGlyph_t kA = kRef.Glyph('A');
    m_pkFnt->GetGlyphMetrics('A', kMetrics);
    EXPECT_EQ(static_cast<float>(kA.m_uiWidth), kMetrics.m_fWidth);
    EXPECT_EQ(static_cast<float>(kA.m_uiHeight), kMetrics.m_fHeight);

    // 0xE9 is looked up as the unit 0xFFE9, not as e acute.
    const RefGlyph_t kWidened = kRef.Glyph(0xFFE9);
    const RefGlyph_t kAcute = kRef.Glyph(0xE9);
    // The height is what tells the two lookups apart, so it must differ between the two glyphs.
    ASSERT_NE(kWidened.m_uiHeight, kAcute.m_uiHeight);
    m_pkFnt->GetGlyphMetrics(static_cast<char>(0xE9), kMetrics);
    EXPECT_EQ(static_cast<float>(kWidened.m_uiWidth), kMetrics.m_fWidth);
    EXPECT_EQ(static_cast<float>(kWidened.m_uiHeight), kMetrics.m_fHeight);
}

TEST_F(FntWrapFreeTypeTest, UnloadingTheCurrentFontLeavesNone)
{
    Register(1, Sans(), 16);
    Register(2, Sans(), 20);
    m_pkFnt->SetFont(FontResource_t(1));
    Draw("A", 0, 0);
    ASSERT_EQ(1u, m_pkGfx->m_kGlyphs.size());

    m_pkFnt->UnloadFont(FontResource_t(1));
    // Unloading the current font falls back to font 0 and also clears the static pointer to the
    // face, which would otherwise refer to a face that has been closed. Drawing and measuring then
    // do nothing until another SetFont.
    EXPECT_EQ(0, m_pkFnt->GetFont());
    EXPECT_EQ(0, m_pkFnt->GetAscender());
    EXPECT_EQ(0, m_pkFnt->GetDescender());
    EXPECT_EQ(0, m_pkFnt->GetInternalLeading());
    EXPECT_FALSE(CFntWrapFreeType::ms_bCurFontLoaded);
    EXPECT_EQ(nullptr, CFntWrapFreeType::ms_kCurFTFont);
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(1)));
    m_pkGfx->m_kGlyphs.clear();
    Draw("A", 0, 0);
    EXPECT_TRUE(m_pkGfx->m_kGlyphs.empty());
    EXPECT_EQ(std::make_pair(0.0f, 0.0f), Measure("A"));

    // Font 2 shares font 1's face; unloading font 1 takes the face from font 2 as well.
    m_pkFnt->SetFont(FontResource_t(1));
    m_pkFnt->SetFont(FontResource_t(2));
    ASSERT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(2)));
    m_pkFnt->UnloadFont(FontResource_t(1));
    // Font 2 was current, not font 1, yet it falls back to 0 as well, because the face it was
    // using is gone.
    EXPECT_EQ(0, m_pkFnt->GetFont());
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(2)));
    // Setting it again assigns a face anew.
    m_pkFnt->SetFont(FontResource_t(2));
    EXPECT_EQ(2, m_pkFnt->GetReferencedFontID(FontResource_t(2)));
    Draw("A", 0, 0);
    EXPECT_EQ(1u, m_pkGfx->m_kGlyphs.size());

    // Font 0 is never unloaded; IDs outside the table touch nothing.
    m_pkFnt->UnloadFont(FontResource_t(0));
    m_pkFnt->UnloadFont(FontResource_t(-3));
    m_pkFnt->UnloadFont(FontResource_t(1000));
    m_pkFnt->LoadFont(FontResource_t(1000));
    // None of the four calls above changed the current font, and none of them wrote to the log.
    EXPECT_EQ(2, m_pkFnt->GetFont());
    EXPECT_TRUE(Log().empty());
}

TEST_F(FntWrapFreeTypeTest, ChangingAFontOpensTheNewFileUnderTheSameID)
{
    Register(1, Sans(), 16);
    Register(2, Sans(), 20);
    // The order decides who holds the face: font 1 opens it and font 2 refers to it.
    m_pkFnt->SetFont(FontResource_t(1));
    m_pkFnt->SetFont(FontResource_t(2));
    ASSERT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(2)));

    m_pkFnt->ChangeFont(FontResource_t(1), Zt_String(SansBold().c_str()), 24, CFntWrap::FONT_NORMAL);
    // Font 2 lost the face it shared and font 1 got one of its own, for the new file.
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(1)));
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(2)));
    // The size is read from the resource manager: ChangeFont updates the registration and not just
    // the wrapper's own table.
    EXPECT_EQ(24u, Resources().GetFontSize(FontResource_t(1)));
    m_pkFnt->SetFont(FontResource_t(1));
    const ReferenceFace kBold(SansBold(), 24);
    const RefGlyph_t kGlyph = kBold.Glyph('R');
    m_pkGfx->m_kGlyphs.clear();
    Draw("R", 0, 0);
    ASSERT_EQ(1u, m_pkGfx->m_kGlyphs.size());
    EXPECT_EQ(kGlyph.m_kPixels, m_pkGfx->m_kGlyphs[0].m_kPixels);
    EXPECT_EQ(kBold.Ascender(), m_pkFnt->GetAscender());
    EXPECT_TRUE(Log().empty());
}

TEST_F(FntWrapFreeTypeTest, TheFontTableOnlyGrowsAndIsCheckedBeforeUse)
{
    const unsigned int uiCount = m_pkFnt->GetNOFFonts();
    // The IDs begin at -2, so a table of n fonts ends at ID n - 3, and n - 2 is the first ID
    // beyond it. A table of 3 holds -2, -1 and 0.
    const int iBeyond = static_cast<int>(uiCount) - 2;
    Register(1, Sans(), 16);
    m_pkFnt->LoadFont(FontResource_t(1));
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(1)));
    // Neither a smaller count nor the present one is accepted, and the refusal leaves both the
    // table and its entries alone.
    EXPECT_FALSE(m_pkFnt->SetNOFFonts(3));
    EXPECT_FALSE(m_pkFnt->SetNOFFonts(uiCount));
    EXPECT_EQ(uiCount, m_pkFnt->GetNOFFonts());
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(1)));
    EXPECT_TRUE(Log().empty());

    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(iBeyond)));
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(-3)));
    const std::string kBeyond = std::to_string(iBeyond);
    EXPECT_EQ(std::vector<std::string>({"ERROR: CFntWrapFreeType::GetReferencedFontID: The font id " +
                                            kBeyond + " is invalid. Returning DUMMY_FONT. \n",
                                        "ERROR: CFntWrapFreeType::GetReferencedFontID: The font id -3 is "
                                        "invalid. Returning DUMMY_FONT. \n"}),
              Log());
    m_kTrace.m_kLines.clear();

    m_pkFnt->SetFont(FontResource_t(1));
    // SetFont treats a bad ID more strictly than GetReferencedFontID: it logs and throws, where
    // the other logs and returns 0. The check comes before any change, so font 1 stays current and
    // loaded.
    EXPECT_THROW(m_pkFnt->SetFont(FontResource_t(iBeyond)), CGUIException);
    EXPECT_THROW(m_pkFnt->SetFont(FontResource_t(-3)), CGUIException);
    EXPECT_EQ(std::vector<std::string>({"ERROR: CFntWrap::SetFont: Invalid font ID " + kBeyond + ".\n",
                                        "ERROR: CFntWrap::SetFont: Invalid font ID -3.\n"}),
              Log());
    EXPECT_EQ(1, m_pkFnt->GetFont());
    EXPECT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded);
    m_kTrace.m_kLines.clear();

    // Growing keeps the entries and adds empty ones.
    ASSERT_TRUE(m_pkFnt->SetNOFFonts(uiCount + 2));
    EXPECT_EQ(uiCount + 2, m_pkFnt->GetNOFFonts());
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(FontResource_t(1)));
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(iBeyond + 1)));
    EXPECT_TRUE(Log().empty());
}

// A font file that cannot be read is named in one line, however many fonts, sizes and texts use
// it; the wrapper then knows it as failed.
TEST_F(FntWrapFreeTypeTest, FontsThatCannotBeOpenedMeasureNothingAndTheirFileIsNamedOnce)
{
    struct Case_t
    {
        std::string m_kPath;
        // A part of the log line to search for, not the whole line. For the empty file it starts
        // in the middle and leaves out the words before it.
        std::string m_kLine;
    };
    std::string kNotes;
    for (int i = 0; i < 200; ++i)
    {
        kNotes += "These are notes, not a font.\n";
    }
    const std::string kNoFont = TempFile("notes.ttf", kNotes);
    const std::string kEmpty = TempFile("empty.ttf", "");
    // FreeType opens it, but has no face of the sizes asked for.
    const std::string kBitmaps = TempFile("bitmaps.ttf", fonttest::BdfFont(13));
    const Case_t akCases[] = {
        {kBitmaps, "ERROR: CFreeTypeEnv::LoadRequestedFont: The file '" + kBitmaps +
                       "' of font 1 has no scalable outlines, and size 16 is not available: it holds "
                       "bitmaps of 13 pixels only.\n"},
        {kNoFont,
         "ERROR: CFreeTypeEnv::LoadRequestedFont: FreeType returned error code 2 (unknown file format). "
         "Could not load font with id 1 from file '" +
             kNoFont + "'\n"},
        {kEmpty, ". Could not load font with id 1 from file '" + kEmpty + "'. It is empty.\n"},
        {m_kDir + "/missing.ttf", "ERROR: CFreeTypeEnv::LoadRequestedFont: Could not open the file '" +
                                      m_kDir + "/missing.ttf' of font 1. The file is not there.\n"},
    };
    // A readable font set by turns with the failing ones. It must not be taken for failed because
    // its neighbours are.
    Register(4, Sans(), 16);
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_kPath);
        m_kTrace.m_kLines.clear();
        // Two fonts of the file, of two sizes, each asked for again and again.
        Register(1, rkCase.m_kPath, 16);
        Register(3, rkCase.m_kPath, 20);
        m_pkFnt->LoadFont(FontResource_t(1));
        for (int i = 0; i < 3; ++i)
        {
            for (int iFont : {1, 3, 4})
            {
                m_pkFnt->SetFont(FontResource_t(iFont));
            }
            m_pkFnt->SetFont(FontResource_t(1));
            // A font can be current without a face: GetFont returns its ID, and ms_bCurFontLoaded
            // tells that nothing can be measured or drawn with it.
            EXPECT_EQ(1, m_pkFnt->GetFont());
            EXPECT_FALSE(CFntWrapFreeType::ms_bCurFontLoaded);
            EXPECT_EQ(std::make_pair(0.0f, 0.0f), Measure("AB"));
            Draw("AB", 0, 0);
            EXPECT_TRUE(m_pkGfx->m_kGlyphs.empty());
        }
        const std::vector<std::string> kLog = Log();
        // One LoadFont and nine SetFont calls on fonts 1 and 3, with measuring and drawing in
        // between, leave a single line. It names font 1, the first that asked for the file.
        ASSERT_EQ(1u, kLog.size()) << ::testing::PrintToString(kLog);
        EXPECT_NE(std::string::npos, kLog[0].find(rkCase.m_kLine)) << kLog[0];
        EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(1)));
        EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(3)));
        EXPECT_FALSE(m_pkFnt->HasFailedFile(FontResource_t(4)));
        m_pkFnt->UnloadFont(FontResource_t(1));
        m_pkFnt->UnloadFont(FontResource_t(3));
    }
    // A font that was never drawn has its file tried when asked.
    m_kTrace.m_kLines.clear();
    Register(5, m_kDir + "/absent.ttf", 16);
    EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(5)));
    EXPECT_EQ(1u, Log().size());
    EXPECT_FALSE(m_pkFnt->HasFailedFile(FontResource_t(0)));
    EXPECT_FALSE(m_pkFnt->HasFailedFile(FontResource_t(1000)));

    // A slot without a registered file gets no face.
    m_kTrace.m_kLines.clear();
    Register(2, Sans(), 16);
    // Registering the ID again with an empty name takes away the file it had.
    Resources().RegisterFontResource(Zt_String(), FontResource_t(2), 16, CFntWrap::FONT_NORMAL, false);
    const std::vector<std::string> kUnregistered = {
        "ERROR: CFntWrapFreeType::FindFontIDWithSameFont: The font for ID 2 was not registered. \n"};
    // Asked for at every frame, it is said once; once more after it had a file for a while.
    for (int i = 0; i < 3; ++i)
    {
        // Setting font 0 in between makes the next SetFont(2) a real change of font and not a
        // repeat.
        m_pkFnt->SetFont(FontResource_t(2));
        m_pkFnt->SetFont(FontResource_t(0));
    }
    EXPECT_EQ(kUnregistered, Log());
    Register(2, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(2));
    m_pkFnt->UnloadFont(FontResource_t(2));
    Resources().RegisterFontResource(Zt_String(), FontResource_t(2), 16, CFntWrap::FONT_NORMAL, false);
    m_kTrace.m_kLines.clear();
    m_pkFnt->SetFont(FontResource_t(2));
    m_pkFnt->SetFont(FontResource_t(2));
    EXPECT_EQ(kUnregistered, Log());
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(FontResource_t(2)));
    EXPECT_EQ(std::make_pair(0.0f, 0.0f), Measure("AB"));
}

// A font of bitmaps only draws the sizes it holds. Its file is named, as one that failed, when one
// of its fonts asks for another size: when the face is opened, whichever font comes first, and
// when a later font shares the face.
TEST_F(FntWrapFreeTypeTest, ABitmapFontDrawsTheSizesItHoldsAndItsFileFailsForOneItLacks)
{
    const std::string kBitmaps = TempFile("bitmaps.ttf", fonttest::BdfFont(13));
    Register(1, kBitmaps, 13);
    m_pkFnt->SetFont(FontResource_t(1));
    EXPECT_TRUE(CFntWrapFreeType::ms_bCurFontLoaded);
    EXPECT_FALSE(m_pkFnt->HasFailedFile(FontResource_t(1)));
    const auto kSize = Measure("AB");
    // Two boxes 6 wide, each advancing by 7.
    EXPECT_EQ(14.0f, kSize.first);
    EXPECT_GE(kSize.second, 13.0f);
    // One bit a pixel, drawn as full coverage.
    std::vector<unsigned char> kBox(6 * 13, 0);
    for (unsigned int uiRow = 0; uiRow < 13; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < 6; ++uiColumn)
        {
            const bool bEdge = uiRow == 0 || uiRow == 12 || uiColumn == 0 || uiColumn == 5;
            kBox[uiRow * 6 + uiColumn] = bEdge ? 0xFF : 0;
        }
    }
    Draw("AB", 0, 0);
    ASSERT_EQ(2u, m_pkGfx->m_kGlyphs.size());
    EXPECT_EQ(kBox, m_pkGfx->m_kGlyphs[0].m_kPixels);
    // The frame looks the same upside down, so a half turn has to give the same pixels. This takes
    // one-bit rows through unpacking and turning together.
    m_pkFnt->m_eRotation = 2;
    Draw("A", 0, 0);
    m_pkFnt->m_eRotation = 0;
    ASSERT_EQ(3u, m_pkGfx->m_kGlyphs.size());
    EXPECT_EQ(kBox, m_pkGfx->m_kGlyphs[2].m_kPixels);
    EXPECT_TRUE(Log().empty()) << ::testing::PrintToString(Log());

    // A font of another size shares the open face.
    Register(2, kBitmaps, 16);
    for (int i = 0; i < 3; ++i)
    {
        for (int iFont : {2, 1})
        {
            m_pkFnt->SetFont(FontResource_t(iFont));
            // Failure belongs to the file, not to the font. Font 1 drew well before, but once font
            // 2 has asked for a size the file lacks, font 1 no longer loads either.
            EXPECT_FALSE(CFntWrapFreeType::ms_bCurFontLoaded) << iFont;
            EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(iFont))) << iFont;
        }
    }
    // One line for six calls. It comes from LookupFont because the face was already open when the
    // missing size was asked for.
    EXPECT_EQ(std::vector<std::string>({"ERROR: CFntWrapFreeType::LookupFont: The file '" + kBitmaps +
                                        "' of font 2 has no scalable outlines, and size 16 is not "
                                        "available: it holds bitmaps of 13 pixels only.\n"}),
              Log());

    // The font of the size it holds asked first: the file fails all the same.
    m_kTrace.m_kLines.clear();
    const std::string kOther = TempFile("other.bdf", fonttest::BdfFont(13));
    Register(5, kOther, 13);
    Register(6, kOther, 20);
    // Font 5 alone would find its size of 13. The question about it also takes in font 6,
    // registered for the same file with size 20, so both have failed before either is set, and the
    // single line names font 6.
    EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(5)));
    EXPECT_TRUE(m_pkFnt->HasFailedFile(FontResource_t(6)));
    m_pkFnt->SetFont(FontResource_t(5));
    EXPECT_EQ(std::make_pair(0.0f, 0.0f), Measure("AB"));
    ASSERT_EQ(1u, Log().size()) << ::testing::PrintToString(Log());
    EXPECT_NE(std::string::npos,
              Log()[0].find("of font 6 has no scalable outlines, and size 20 is not available"))
        << Log()[0];
}

// Texts in a font whose file cannot be read, or whose file cannot be drawn at its size, are laid
// out and drawn in the default font, without a line each: the file's line stands for them all.
// When the default font's file is that file, they draw nothing.
TEST_F(FntWrapFreeTypeTest, TextsInAFontWhoseFileFailedTakeTheDefaultFont)
{
    CGUIProperties& rkProperties = Registry().GetProperties();
    // The default font is a global property that outlives the fixture's objects, so the old value
    // is kept and put back at the end.
    const int iDefault = rkProperties.GetGlobalIntegerProperty(cePropDefaultFont);
    rkProperties.SetGlobalIntegerProperty(cePropDefaultFont, -1);
    const std::string kEmpty = TempFile("empty.ttf", "");
    const std::string kBitmaps = TempFile("bitmaps.ttf", fonttest::BdfFont(13));
    for (const auto& rkCase :
         {std::make_pair(kEmpty, std::string("from file '" + kEmpty + "'. It is empty.")),
          std::make_pair(kBitmaps,
                         std::string("The file '" + kBitmaps + "' of font 1 has no scalable outlines"))})
    {
        SCOPED_TRACE(rkCase.first);
        TextsInAFailedFontTakeTheDefaultFont(rkCase.first, rkCase.second);
    }
    // A fatal assertion in the helper returns only from the helper, so the property is restored
    // after a failure too.
    rkProperties.SetGlobalIntegerProperty(cePropDefaultFont, iDefault);
}

void FntWrapFreeTypeTest::TextsInAFailedFontTakeTheDefaultFont(const std::string& kFile,
                                                               const std::string& kLine)
{
    Register(-1, Sans(), 16);
    Register(1, kFile, 16);
    Register(2, kFile, 20);
    // The invalidated and clipping rectangles cover the whole owner, so that no glyph is left out
    // of the count for lying outside them.
    m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 300.0f, 40.0f);
    m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 300.0f, 40.0f));
    CGUIObject kOwner(nullptr, 0.0f, 0.0f, 300.0f, 40.0f, ObjectHandle_t(1));
    // Held to the end: a released font would give its ID up.
    std::vector<std::unique_ptr<CGUIText>> kTexts;
    // Width, height and glyphs drawn of a text in the font.
    const auto Text = [&](int iFont)
    {
        kTexts.emplace_back(new CGUIText(&kOwner, Zt_String("Wxyz"), 0.0f, 0.0f, true));
        CGUIText& rkText = *kTexts.back();
        rkText.SetFont(FontResource_t(iFont));
        float fWidth = -1.0f;
        float fHeight = -1.0f;
        rkText.GetRequiredTextSpace(fWidth, fHeight);
        m_pkGfx->m_kGlyphs.clear();
        rkText.PrintText();
        return std::make_tuple(fWidth, fHeight, m_pkGfx->m_kGlyphs.size());
    };
    const auto kDefault = Text(-1);
    EXPECT_GT(std::get<0>(kDefault), 0.0f);
    // One glyph for each letter of "Wxyz"; the other fonts are measured against this result.
    EXPECT_EQ(4u, std::get<2>(kDefault));
    m_kTrace.m_kLines.clear();
    for (int iFont : {1, 2, 1})
    {
        // Font 2 was registered with size 20 and still gives the size 16 result: a text that falls
        // back takes the default font's size together with its face.
        EXPECT_EQ(kDefault, Text(iFont)) << iFont;
    }
    ASSERT_EQ(1u, Log().size()) << ::testing::PrintToString(Log());
    EXPECT_NE(std::string::npos, Log()[0].find(kLine)) << Log()[0];

    m_kTrace.m_kLines.clear();
    // Now the default font has the failed file as well, so nothing is left to fall back to. The
    // file is already known as failed, so no further line is written.
    Register(-1, kFile, 16);
    EXPECT_EQ(std::make_tuple(0.0f, 0.0f, size_t(0)), Text(1));
    EXPECT_TRUE(Log().empty()) << ::testing::PrintToString(Log());
    kTexts.clear();
    m_kTrace.m_kLines.clear();
}

// The graphics wrapper without working memory.
class NoMemoryGfxWrap : public RecordingGfxWrap
{
public:
    // The base constructor has already run, so its working memory is deleted here. The pointer
    // must become null, or the base class would go on using the deleted object.
    NoMemoryGfxWrap()
    {
        delete m_pkWorkingMemory;
        m_pkWorkingMemory = nullptr;
    }
};

class FntWrapFreeTypeNoMemoryTest : public FntWrapFreeTypeTest
{
protected:
    RecordingGfxWrap* MakeGfx() override { return new NoMemoryGfxWrap(); }
};

TEST_F(FntWrapFreeTypeNoMemoryTest, GlyphsThatNeedWorkingMemoryAreSkipped)
{
    Register(1, Sans(), 16);
    m_pkFnt->SetFont(FontResource_t(1));
    const auto kUpright = Measure("AB");
    // A turned glyph needs a copy in working memory. Without it the glyph is left out, while
    // measuring, which needs no copy, gives the same result as before.
    for (unsigned int uiRotation = 1; uiRotation <= 3; ++uiRotation)
    {
        m_pkFnt->m_eRotation = uiRotation;
        Draw("AB", 50, 50);
        // Measuring goes on without drawing.
        EXPECT_EQ(kUpright, Measure("AB"));
    }
    m_pkFnt->m_eRotation = 0;
    EXPECT_TRUE(m_pkGfx->m_kGlyphs.empty());
    // Upright glyphs are drawn from the cache's own rows.
    Draw("AB", 50, 50);
    EXPECT_EQ(2u, m_pkGfx->m_kGlyphs.size());
}

// Hands a made-up cache record to the glyph drawing.
class GlyphProbe : public CFntWrapFreeType
{
public:
    GlyphProbe() : CFntWrapFreeType(0x100000, 10, 10) {}
    using CFntWrapFreeType::DrawGlyph;
};

TEST(FntWrapFreeTypeGlyphTest, RowsAreReadByThePitchOfTheCacheRecord)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    RecordingGfxWrap* pkGfx = new RecordingGfxWrap();
    GlyphProbe* pkProbe = new GlyphProbe();
    // The registry holds the probe from here on, and DeleteFntWrap at the end of the test disposes
    // of it.
    rkRegistry.SetFntWrap(pkProbe);

    // 3 x 2 coverage in rows of 5 bytes; the padding must not show.
    unsigned char aucRows[] = {1, 2, 3, 0xEE, 0xEE, 4, 5, 6, 0xEE, 0xEE};
    FTC_SBitRec kRecord;
    // Fields the test does not set are 0 and not left with random contents.
    std::memset(&kRecord, 0, sizeof(kRecord));
    kRecord.width = 3;
    kRecord.height = 2;
    kRecord.left = 1;
    kRecord.top = 2;
    kRecord.pitch = 5;
    kRecord.buffer = aucRows;
    kRecord.format = FT_PIXEL_MODE_GRAY;
    struct Case_t
    {
        unsigned int m_uiRotation;
        short m_sPitch;
        std::vector<unsigned char> m_kPixels;
    };
    const Case_t akCases[] = {{0, 5, {1, 2, 3, 4, 5, 6}},
                              {1, 5, {4, 1, 5, 2, 6, 3}},
                              {2, 5, {6, 5, 4, 3, 2, 1}},
                              {3, 5, {3, 6, 2, 5, 1, 4}},
                              // Rows running upwards keep the bottom row first in memory.
                              {0, -5, {4, 5, 6, 1, 2, 3}}};
    for (const Case_t& rkCase : akCases)
    {
        pkProbe->m_eRotation = rkCase.m_uiRotation;
        kRecord.pitch = rkCase.m_sPitch;
        // The buffer points at the start of the array for the negative pitch too. The top row is
        // then the last in memory, at offset 5 * (2 - 1) = 5, where 4 5 6 stand.
        kRecord.buffer = aucRows;
        CGUIImageData kImage;
        kImage.SetMemoryType(CGUIImageData::cuiMemoryBorrowed);
        pkProbe->DrawGlyph(kRecord, 0.0f, 0.0f, 0.0f, kImage, false);
        ASSERT_EQ(1u, pkGfx->m_kGlyphs.size());
        EXPECT_EQ(rkCase.m_kPixels, pkGfx->m_kGlyphs[0].m_kPixels) << rkCase.m_uiRotation;
        // The image only borrows the pixels during the call. It must not come back with a pointer
        // to cache rows or working memory that may be reused.
        EXPECT_EQ(nullptr, kImage.GetData());
        pkGfx->m_kGlyphs.clear();
    }
    pkProbe->m_eRotation = 0;

    // One-bit rows unpack to full or no coverage, most significant bit first.
    unsigned char aucMono[] = {0xA0, 0x00, 0x40, 0x00};
    FTC_SBitRec kMono;
    std::memset(&kMono, 0, sizeof(kMono));
    kMono.width = 3;
    kMono.height = 2;
    kMono.pitch = 2;
    kMono.buffer = aucMono;
    const unsigned char* pucUnpacked = pkProbe->UnpackMonoBitmap(&kMono);
    ASSERT_NE(nullptr, pucUnpacked);
    EXPECT_EQ(std::vector<unsigned char>({0xFF, 0, 0xFF, 0, 0xFF, 0}),
              std::vector<unsigned char>(pucUnpacked, pucUnpacked + 6));
    // The unpacked rows are in working memory, which stays taken until the caller releases it.
    // They have to be compared before this line.
    pkProbe->ReleaseWorkingMemory();
    // A bitmap without rows gives null. No release follows, unlike after a successful call.
    kMono.height = 0;
    EXPECT_EQ(nullptr, pkProbe->UnpackMonoBitmap(&kMono));

    // Drawn, one-bit rows are unpacked first; rows of two bits a pixel are not drawn.
    kMono.height = 2;
    kMono.format = FT_PIXEL_MODE_MONO;
    // The negative pitch makes the row of 0x40 the top one, so the expected pixels below are the
    // two rows from above in reverse order.
    kMono.pitch = -2;
    CGUIImageData kImage;
    pkProbe->DrawGlyph(kMono, 0.0f, 0.0f, 0.0f, kImage, false);
    ASSERT_EQ(1u, pkGfx->m_kGlyphs.size());
    EXPECT_EQ(std::vector<unsigned char>({0, 0xFF, 0, 0xFF, 0, 0xFF}), pkGfx->m_kGlyphs[0].m_kPixels);
    kMono.format = FT_PIXEL_MODE_GRAY2;
    pkProbe->DrawGlyph(kMono, 0.0f, 0.0f, 0.0f, kImage, false);
    // The list was not cleared, so the count of 1 is the glyph drawn before; the last call added
    // none.
    EXPECT_EQ(1u, pkGfx->m_kGlyphs.size());

    rkRegistry.DeleteFntWrap();
    CGfxWrap::DeleteInstance();
}

TEST(FntWrapFreeTypeEnvTest, OnlyOneFontWrapperIsCreated)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
    CFntWrap* pkFirst = &rkRegistry.GetFntWrap();
    // The second call reports failure and leaves the first instance in place; it does not replace
    // it.
    EXPECT_FALSE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
    EXPECT_EQ(pkFirst, &rkRegistry.GetFntWrap());
    CFntWrap::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasFntWrap());
}

TEST(FntWrapFreeTypeEnvTest, AllocationsAreHandedOutZeroed)
{
    // The cache manager counts on it; a reused block must not bring its old bytes along.
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        unsigned char* pucBlock = static_cast<unsigned char*>(CFreeTypeEnv::FreeType_AllocFunc(nullptr, 200));
        ASSERT_NE(nullptr, pucBlock);
        EXPECT_EQ(std::vector<unsigned char>(200, 0), std::vector<unsigned char>(pucBlock, pucBlock + 200));
        // Fills the block with bytes other than 0 before freeing it. If the next round gets the
        // same block, any byte the allocation function failed to clear shows up.
        std::memset(pucBlock, 0xA5, 200);
        CFreeTypeEnv::FreeType_FreeFunc(nullptr, pucBlock);
    }
}

TEST(FntWrapFreeTypeEnvTest, ReallocationKeepsTheSmallerSizeOrTheOldBlock)
{
    unsigned char* pucBlock = static_cast<unsigned char*>(CFreeTypeEnv::FreeType_AllocFunc(nullptr, 8));
    ASSERT_NE(nullptr, pucBlock);
    for (unsigned char i = 0; i < 8; ++i)
    {
        pucBlock[i] = static_cast<unsigned char>(i + 1);
    }
    // The sizes are the old one and then the new one. After growing, only the first 8 bytes are
    // compared; the test makes no claim about the added ones.
    unsigned char* pucGrown =
        static_cast<unsigned char*>(CFreeTypeEnv::FreeType_ReAllocFunc(nullptr, 8, 16, pucBlock));
    ASSERT_NE(nullptr, pucGrown);
    EXPECT_EQ(std::vector<unsigned char>({1, 2, 3, 4, 5, 6, 7, 8}),
              std::vector<unsigned char>(pucGrown, pucGrown + 8));
    unsigned char* pucShrunk =
        static_cast<unsigned char*>(CFreeTypeEnv::FreeType_ReAllocFunc(nullptr, 16, 3, pucGrown));
    ASSERT_NE(nullptr, pucShrunk);
    EXPECT_EQ(std::vector<unsigned char>({1, 2, 3}), std::vector<unsigned char>(pucShrunk, pucShrunk + 3));

    testing::internal::CaptureStdout();
    // As an unsigned size, -1 is the largest value there is, so the allocation must fail. The
    // result is null and the message goes to standard output, which is why that is captured.
    EXPECT_EQ(nullptr, CFreeTypeEnv::FreeType_ReAllocFunc(nullptr, 3, -1, pucShrunk));
    EXPECT_EQ("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n",
              testing::internal::GetCapturedStdout());
    // The old block is still the caller's.
    EXPECT_EQ(2, pucShrunk[1]);
    // The two successful calls took over the earlier blocks, so this is the only one left to free.
    CFreeTypeEnv::FreeType_FreeFunc(nullptr, pucShrunk);
}

TEST(FntWrapFreeTypeEnvTest, StreamsSeekReadAndCloseThroughTheFileHandler)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.DeleteResourceFileHandler();
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    unsigned char aucData[] = {'f', 'o', 'n', 't', 'b', 'y', 't', 'e', 's'};
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("mem.ttf"), sizeof(aucData), aucData));
    Zt_File* pkFile = rkFiles.Open(Zt_String("mem.ttf"), CGUIResourceFileHandler::BUFFER_NONE);
    ASSERT_NE(nullptr, pkFile);

    // The stream record and the path name are allocated separately and handed to
    // FreeType_CloseStreamFunc below; the test does not free them itself.
    FT_Stream pkStream = new FT_StreamRec;
    std::memset(pkStream, 0, sizeof(FT_StreamRec));
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = Zt_String("mem.ttf").ToUTF8_Alloc();
    unsigned char aucRead[4] = {0, 0, 0, 0};
    // Offset 4 of "fontbytes" is the b, so three bytes from there are "byt". The return value is
    // the number of bytes read.
    EXPECT_EQ(3u, CFreeTypeEnv::FreeType_Stream_IoFunc(pkStream, 4, aucRead, 3));
    EXPECT_EQ(0, std::memcmp("byt", aucRead, 3));
    // A pure seek reads nothing and reports success.
    EXPECT_EQ(0u, CFreeTypeEnv::FreeType_Stream_IoFunc(pkStream, 1, nullptr, 0));
    EXPECT_EQ(1u, pkFile->GetPosition());
    // A read near the end gives what is there.
    EXPECT_EQ(2u, CFreeTypeEnv::FreeType_Stream_IoFunc(pkStream, 7, aucRead, 4));
    EXPECT_EQ(0, std::memcmp("es", aucRead, 2));

    CFreeTypeEnv::FreeType_CloseStreamFunc(pkStream);
    // The handler no longer knows the file.
    EXPECT_FALSE(rkFiles.Close(pkFile));
    rkRegistry.DeleteResourceFileHandler();
}
} // namespace

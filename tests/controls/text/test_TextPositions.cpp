/*
 * Checks where a CGUIText places its text inside its owner and which screen area it marks for
 * redrawing. The tests set rotation and alignment, then compare the start position, which uses the
 * size of the whole text, with the print line position, which can use the size of one line. Others
 * take the alignment from bidirectional text or from a global property whose changes reach the
 * text by themselves. The expected numbers rest on the fixture's owner and font, so changing
 * either means working out the tables again.
 */
#include "TextTestSupport.h"

using namespace texttest;

namespace
{
// Owner at (100, 50) of 200 x 100; the text at (10, 5) has the box 190 x 95, so
// X0 = 110, Y0 = 55. "Hello" needs 50 x 10; the font's internal leading is 2.
class TextPositionTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Half of this leading shifts the start Y of centred text: 97.5 becomes 96.5 in rotation
        // 0, and 107.5 becomes 108.5 in rotation 2. The line form shows no such shift.
        m_pkFnt->m_iInternalLeading = 2;
    }
};

// The horizontal table fills only the X fields and the vertical one only the Y fields; the zeros
// in the other pair are not compared.
struct PositionCase
{
    unsigned int uiRotation;
    int iAligned;
    float fStartX;
    float fStartY;
    float fLineX;
    float fLineY;
};
} // namespace

// Rotations 1 and 2 add the text's extent instead of subtracting it, and rotations 1 and 3 take
// the height as the horizontal extent. Centred in rotation 1, the start form gives 110 + (190 +
// 10) / 2 = 210 and the line form 110 + (190 + 12) / 2 = 211.
TEST_F(TextPositionTest, HorizontalPositionsForEveryRotation)
{
    // Start form with rw 50, rh 10; line form with w 30, h 12.
    const PositionCase akCases[] = {
        {0, 0, 110, 0, 110, 0}, {0, 1, 180, 0, 190, 0}, {0, 2, 250, 0, 270, 0}, {1, 0, 120, 0, 122, 0},
        {1, 1, 210, 0, 211, 0}, {1, 2, 300, 0, 300, 0}, {2, 0, 160, 0, 140, 0}, {2, 1, 230, 0, 220, 0},
        {2, 2, 300, 0, 300, 0}, {3, 0, 110, 0, 110, 0}, {3, 1, 200, 0, 199, 0}, {3, 2, 290, 0, 288, 0},
    };
    for (const PositionCase& c : akCases)
    {
        CGUIText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
        kText.SetRotation(c.uiRotation);
        kText.SetAlignedHorizontal(CGUIText::HorAligned_t(c.iAligned));
        EXPECT_FLOAT_EQ(c.fStartX, kText.GetHorStartAbsXPos()) << c.uiRotation << "/" << c.iAligned;
        EXPECT_FLOAT_EQ(c.fLineX, kText.GetPrintLineAbsXPos(30.0f, 12.0f))
            << c.uiRotation << "/" << c.iAligned;
    }
}

// Here rotations 2 and 3 add the extent, and rotations 1 and 3 take the width for it. Bottom
// aligned in rotation 1, that is 150 - 50 = 100 for the text and 150 - 30 = 120 for the line.
TEST_F(TextPositionTest, VerticalPositionsForEveryRotation)
{
    // Centred cases round up: 96.5, 77.5, 108.5, 127.5 and 96.5, 87.5, 108.5, 117.5.
    const PositionCase akCases[] = {
        {0, 0, 0, 55, 0, 55},   {0, 1, 0, 97, 0, 97},   {0, 2, 0, 140, 0, 138}, {1, 0, 0, 55, 0, 55},
        {1, 1, 0, 78, 0, 88},   {1, 2, 0, 100, 0, 120}, {2, 0, 0, 65, 0, 67},   {2, 1, 0, 109, 0, 109},
        {2, 2, 0, 150, 0, 150}, {3, 0, 0, 105, 0, 85},  {3, 1, 0, 128, 0, 118}, {3, 2, 0, 150, 0, 150},
    };
    for (const PositionCase& c : akCases)
    {
        CGUIText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
        kText.SetRotation(c.uiRotation);
        kText.SetAlignedVertical(CGUIText::VerAligned_t(c.iAligned));
        EXPECT_FLOAT_EQ(c.fStartY, kText.GetVerStartAbsYPos()) << c.uiRotation << "/" << c.iAligned;
        EXPECT_FLOAT_EQ(c.fLineY, kText.GetPrintLineAbsYPos(30.0f, 12.0f))
            << c.uiRotation << "/" << c.iAligned;
    }
}

TEST_F(TextPositionTest, OutOfRangeValuesGiveZeroBeforeCorrections)
{
    CGUIText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
    kText.SetAlignedHorizontal(CGUIText::HorAligned_t(7));
    kText.SetAlignedVertical(CGUIText::VerAligned_t(5));
    EXPECT_FLOAT_EQ(0.0f, kText.GetHorStartAbsXPos());
    EXPECT_FLOAT_EQ(0.0f, kText.GetVerStartAbsYPos());
    // Valid alignments again, vertical first, so that the zeros below can come only from rotation
    // 4.
    kText.SetAligned(CGUIText::ALIGNED_TOP, CGUIText::ALIGNED_LEFT);
    kText.SetRotation(4);
    EXPECT_FLOAT_EQ(0.0f, kText.GetPrintLineAbsXPos(30.0f, 12.0f));
    EXPECT_FLOAT_EQ(0.0f, kText.GetPrintLineAbsYPos(30.0f, 12.0f));
}

TEST_F(TextPositionTest, CorrectionsRoundUpThenPrintOffsetsAdd)
{
    m_pkFnt->m_fRightAdjustment = 0.25f;
    m_pkFnt->m_fBottomAdjustment = 0.5f;
    // The graphics wrapper hands the font wrapper's corrections on.
    EXPECT_FLOAT_EQ(0.25f, m_pkGfx->GetTextXPosAdjustment(CGUIText::ALIGNED_RIGHT));
    EXPECT_FLOAT_EQ(0.5f, m_pkGfx->GetTextYPosAdjustment(CGUIText::ALIGNED_BOTTOM));
    COpenText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
    kText.SetAligned(CGUIText::ALIGNED_BOTTOM, CGUIText::ALIGNED_RIGHT);
    // The correction is added before rounding up: 250.25 gives 251, and 140.5 below gives 141.
    EXPECT_FLOAT_EQ(251.0f, kText.GetHorStartAbsXPos());
    EXPECT_FLOAT_EQ(141.0f, kText.GetVerStartAbsYPos());
    kText.SetPrintOffset(0.5f, -3.0f);
    // The offset is added after rounding, so its fraction survives.
    EXPECT_FLOAT_EQ(251.5f, kText.GetHorStartAbsXPos());
    EXPECT_FLOAT_EQ(138.0f, kText.GetVerStartAbsYPos());
    // Left and top take no correction here.
    kText.SetAligned(CGUIText::ALIGNED_TOP, CGUIText::ALIGNED_LEFT);
    EXPECT_FLOAT_EQ(110.5f, kText.GetHorStartAbsXPos());
    EXPECT_FLOAT_EQ(52.0f, kText.GetVerStartAbsYPos());
}

TEST_F(TextPositionTest, LineIndexFormsUseTheLineOrTheWholeText)
{
    CGUIText kText(m_pkOwner, Zt_String("ab\nabcd\nabc"), 10.0f, 5.0f, false);
    kText.SetAlignedHorizontal(CGUIText::ALIGNED_RIGHT);
    kText.SetAlignedVertical(CGUIText::ALIGNED_BOTTOM);
    // Characters are 10 px wide, so the right edge at 300 gives 300 - 20 = 280 for "ab" and 300 -
    // 40 = 260 for "abcd".
    EXPECT_FLOAT_EQ(280.0f, kText.GetPrintLineAbsXPos(0u));
    EXPECT_FLOAT_EQ(260.0f, kText.GetPrintLineAbsXPos(1u));
    EXPECT_FLOAT_EQ(140.0f, kText.GetPrintLineAbsYPos(2u));
    // Past the last line: the required size of the whole text (40 x 30).
    EXPECT_FLOAT_EQ(260.0f, kText.GetPrintLineAbsXPos(7u));
    EXPECT_FLOAT_EQ(120.0f, kText.GetPrintLineAbsYPos(7u));
    EXPECT_FLOAT_EQ(260.0f, kText.GetPrintLineAbsXPos());
    EXPECT_FLOAT_EQ(120.0f, kText.GetPrintLineAbsYPos());
    // Out of order, the index forms still find their lines.
    EXPECT_FLOAT_EQ(270.0f, kText.GetPrintLineAbsXPos(2u));
    EXPECT_FLOAT_EQ(280.0f, kText.GetPrintLineAbsXPos(0u));
}

TEST_F(TextPositionTest, BidiTextTurnsToTheRight)
{
    CGUIBiDiHelper::SetActive(true);
    const unsigned short ausWord[] = {0x0628, 0x0628, 0x0633};
    CGUIText kText(m_pkOwner, Zt_String(ausWord, 3), 10.0f, 5.0f, true);
    // Guards the table below: a text not taken as bidirectional would start at 110 when left
    // aligned.
    ASSERT_TRUE(kText.IsBidi());
    struct Case
    {
        CGUIText::HorAligned_t eAligned;
        float fX;
    };
    // The word needs 30 px: X0 + W - rw = 270; centred stays centred.
    for (const Case& c :
         {Case{CGUIText::ALIGNED_LEFT, 270.0f}, Case{CGUIText::ALIGNED_RIGHT, 270.0f},
          Case{CGUIText::ALIGNED_HCENTER, 190.0f}, Case{CGUIText::ALIGNED_BY_PROPERTY, 270.0f}})
    {
        kText.SetTextAlignmentProperty(Prop(0));
        // Must follow SetTextAlignmentProperty, which itself switches the text to
        // ALIGNED_BY_PROPERTY.
        kText.SetAlignedHorizontal(c.eAligned);
        EXPECT_FLOAT_EQ(c.fX, kText.GetHorStartAbsXPos()) << c.eAligned;
    }
}

TEST_F(TextPositionTest, AlignmentByProperty)
{
    CGUIText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
    struct Case
    {
        int iValue;
        float fX;
    };
    // No property is chosen, so the text follows property -17. Value 3 lands where left does, and
    // 9 gives 0 like an out-of-range alignment.
    kText.SetAlignedHorizontal(CGUIText::ALIGNED_BY_PROPERTY);
    for (const Case& c : {Case{0, 110.0f}, Case{1, 180.0f}, Case{2, 250.0f}, Case{3, 110.0f}, Case{9, 0.0f}})
    {
        Properties().SetGlobalIntegerProperty(Prop(-17), c.iValue);
        EXPECT_FLOAT_EQ(c.fX, kText.GetHorStartAbsXPos()) << c.iValue;
    }
}

TEST_F(TextPositionTest, AlignmentPropertyChangeDirtiesAndInvalidates)
{
    Properties().SetGlobalIntegerProperty(Prop(-17), 1);
    CGUIText kText(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
    kText.SetAlignedHorizontal(CGUIText::ALIGNED_BY_PROPERTY);
    // Clears the dirty layout; with the redraw and reset below, whatever is found afterwards comes
    // from the property change alone.
    kText.AdaptText();
    Redraw();
    m_pkGfx->ResetInvalidation();

    Properties().SetGlobalIntegerProperty(Prop(-17), 2);
    EXPECT_TRUE(kText.IsLayoutDirty());
    EXPECT_EQ(std::vector<std::string>{"(100, 50, 300, 150)"}, InvalidatedRects());

    // Any other alignment stops following the property.
    kText.SetAlignedHorizontal(CGUIText::ALIGNED_LEFT);
    kText.AdaptText();
    m_pkGfx->ResetInvalidation();
    // A real change, from 2 to 0, so the missing reaction is due to the alignment and not to an
    // unchanged value.
    Properties().SetGlobalIntegerProperty(Prop(-17), 0);
    EXPECT_FALSE(kText.IsLayoutDirty());
    EXPECT_TRUE(InvalidatedRects().empty());

    // Another property: the text registers there and aligns by it.
    Properties().SetGlobalIntegerProperty(Prop(-3), 2);
    kText.SetTextAlignmentProperty(Prop(-3));
    EXPECT_EQ(CGUIText::ALIGNED_BY_PROPERTY, kText.GetAlignedHorizontal());
    EXPECT_FLOAT_EQ(250.0f, kText.GetHorStartAbsXPos());
    Properties().SetGlobalIntegerProperty(Prop(-3), 1);
    EXPECT_TRUE(kText.IsLayoutDirty());
    EXPECT_FLOAT_EQ(180.0f, kText.GetHorStartAbsXPos());
}

TEST_F(TextPositionTest, InvalidateAreaGrowsByFourClippedToTheOwner)
{
    CGUIText kInside(m_pkOwner, Zt_String("Hello"), 10.0f, 5.0f, true);
    Redraw();
    m_pkGfx->ResetInvalidation();
    kInside.InvalidateArea();
    // The text covers 110 to 160 and 55 to 65 before it grows.
    EXPECT_EQ(std::vector<std::string>{"(106, 51, 164, 69)"}, InvalidatedRects());

    CGUIText kAtCorner(m_pkOwner, Zt_String("Hello"), 0.0f, 0.0f, true);
    m_pkGfx->ResetInvalidation();
    kAtCorner.InvalidateArea();
    // Unclipped, the area would start at (96, 46).
    EXPECT_EQ(std::vector<std::string>{"(100, 50, 154, 64)"}, InvalidatedRects());

    m_pkOwner->SetInvisible(true);
    m_pkGfx->ResetInvalidation();
    kAtCorner.InvalidateArea();
    EXPECT_TRUE(InvalidatedRects().empty());

    CGUIText kNoOwner(nullptr, Zt_String("Hello"), 0.0f, 0.0f, true);
    kNoOwner.InvalidateArea();
    EXPECT_TRUE(InvalidatedRects().empty());
}

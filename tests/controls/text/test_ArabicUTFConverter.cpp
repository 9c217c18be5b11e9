/*
 * Pins down how ArabicUTFConverter turns Arabic letters into their contextual presentation forms
 * and back. The first tests cover the lookup tables, the next ones shaping on raw buffers, and
 * then ConvertArabic, which shapes a string and reorders it for display. The last tests go the
 * other way, splitting ligatures and leading shown text back to logical text. Texts are written as
 * UTF-16 units and compared as hex, so a failure shows the differing unit. The switch in
 * CGUIBiDiHelper is shared by the process and affects the display order, so tests that depend on
 * it set it first.
 */
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "UnitsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using unitstest::Hex;
using unitstest::Text;
using unitstest::Units;

class ArabicUTFConverterTest : public ::testing::Test
{
protected:
    // A switch left on would change the order of the texts in later tests.
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};

// Copies the units while the string is alive, so the temporary returned by a conversion can be
// passed in directly.
Units UnitsOf(const Zt_String& kText)
{
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    return Units(pusUnits, pusUnits + kText.GetLength());
}

// Runs ShapeArabic on the first uiCount units, which may be fewer than kSource holds, and returns
// what was written without the terminator.
Units Shape(Units kSource, bool& bShaped, unsigned int uiCount)
{
    // Shaping never lengthens a text, since a ligature turns two units into one, so the count plus
    // a terminator is enough. The 0xBEEF filling makes a missing terminator visible, which zeros
    // would hide.
    Units kOut(uiCount + 1, 0xBEEF);
    const unsigned int uiWritten =
        ArabicUTFConverter::ShapeArabic(kSource.data(), uiCount, kOut.data(), bShaped);
    EXPECT_EQ(kOut[uiWritten], 0);
    kOut.resize(uiWritten);
    return kOut;
}

// The letters in their logical form. Expected presentation forms are written as numbers in the
// cases, so that they do not depend on the tables under test.
const unsigned short HAMZA = 0x0621, ALEF_MADDA = 0x0622, ALEF_HAMZA = 0x0623, ALEF_HAMZA_BELOW = 0x0625,
                     ALEF = 0x0627, BEH = 0x0628, TEH_MARBUTA = 0x0629, TEH = 0x062A, DAL = 0x062F,
                     REH = 0x0631, SEEN = 0x0633, TATWEEL = 0x0640, LAM = 0x0644, MEEM = 0x0645,
                     NOON = 0x0646, WAW = 0x0648, ALEF_MAKSURA = 0x0649, YEH = 0x064A, FATHA = 0x064E,
                     SHADDA = 0x0651, PEH = 0x067E;
} // namespace

// Walks the letters in code order and counts the expected form along in usNext, so one wrong row
// shows up at its own letter. For example hamza takes 0xFE80, 0x0622 takes 0xFE81 and 0xFE82, and
// beh, seven letters after hamza, takes 0xFE8F to 0xFE92.
TEST_F(ArabicUTFConverterTest, LetterTableCoversThePresentationForms)
{
    // Letters joining on both sides take four forms (isolated, final, initial, medial), those
    // joining only backwards two, hamza one, all consecutive from U+FE80.
    const Units kBoth = {0x0626, 0x0628, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x0633,
                         0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0641,
                         0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x064A};
    unsigned short usNext = 0xFE80;
    for (unsigned int c = 0x0621; c <= 0x064A; ++c)
    {
        const unsigned short usBase = static_cast<unsigned short>(c);
        const ArabicUTFConverter::CharRep_t kRow = ArabicUTFConverter::GetCharRep(usBase);
        // The gap 0x063B to 0x0640 holds no letters with forms in this block, so usNext stands
        // still. Tatweel is the one unit here with a row, which is looked at after the loop.
        if (c > 0x063A && c < 0x0641)
        {
            EXPECT_EQ(kRow.usCode, c == TATWEEL ? TATWEEL : 0) << std::hex << c;
            continue;
        }
        EXPECT_EQ(kRow.usCode, usBase);
        // The increments have to run in the order isolated, final, initial, medial, because that
        // is how the block is laid out.
        EXPECT_EQ(kRow.usIsolated, usNext++) << std::hex << c;
        const bool bBoth = std::find(kBoth.begin(), kBoth.end(), usBase) != kBoth.end();
        // Hamza joins on neither side, so it uses up a single code and has no final form.
        if (usBase == HAMZA)
        {
            EXPECT_EQ(kRow.usFinal, 0);
        }
        else
        {
            EXPECT_EQ(kRow.usFinal, usNext++) << std::hex << c;
        }
        if (bBoth)
        {
            EXPECT_EQ(kRow.usInitial, usNext++) << std::hex << c;
            EXPECT_EQ(kRow.usMedial, usNext++) << std::hex << c;
        }
        else
        {
            EXPECT_EQ(kRow.usInitial, 0) << std::hex << c;
            EXPECT_EQ(kRow.usMedial, 0) << std::hex << c;
        }
        // Every form leads back to its letter.
        for (unsigned short usForm : {kRow.usIsolated, kRow.usInitial, kRow.usMedial, kRow.usFinal})
        {
            // A 0 marks a form the letter does not have, and looking it up would not lead back to
            // the letter.
            if (usForm != 0)
            {
                EXPECT_EQ(ArabicUTFConverter::GetCode(usForm), usBase) << std::hex << usForm;
                EXPECT_TRUE(ArabicUTFConverter::IsArabicChar(usForm));
            }
        }
    }
    // 23 letters with four forms, 12 with two and hamza with one make 117, or 0x75, and 0xFE80 +
    // 0x75 is 0xFEF5. The lam-alef ligatures begin there.
    EXPECT_EQ(usNext, 0xFEF5);

    const ArabicUTFConverter::CharRep_t kTatweel = ArabicUTFConverter::GetCharRep(TATWEEL);
    EXPECT_EQ(kTatweel.usIsolated, TATWEEL);
    // The three values are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(kTatweel.usInitial + kTatweel.usMedial + kTatweel.usFinal, 0);

    // Units just outside the table or in its gap, a Latin letter, and 0xFEFB, a ligature that is
    // looked up in the separate ligature table. An unknown unit gives 0 or an empty row.
    for (unsigned short usOther : {PEH, (unsigned short)0x063B, (unsigned short)0x0620, (unsigned short)'a',
                                   (unsigned short)0xFEFB, (unsigned short)0})
    {
        EXPECT_EQ(ArabicUTFConverter::GetCode(usOther), 0) << std::hex << usOther;
        EXPECT_FALSE(ArabicUTFConverter::CharacterMapContains(usOther)) << std::hex << usOther;
        EXPECT_EQ(ArabicUTFConverter::GetCharRep(usOther).usIsolated, 0) << std::hex << usOther;
    }
}

TEST_F(ArabicUTFConverterTest, LigatureAndMarkLookups)
{
    // The order follows the ligature block: entry i has its isolated form at 0xFEF5 + 2 * i and
    // its final form one higher. For i = 2, hamza below, these are 0xFEF9 and 0xFEFA.
    const unsigned short kAlefs[] = {ALEF_MADDA, ALEF_HAMZA, ALEF_HAMZA_BELOW, ALEF};
    for (unsigned int i = 0; i < 4; ++i)
    {
        const unsigned short usIsolated = static_cast<unsigned short>(0xFEF5 + 2 * i);
        const unsigned short usFinal = static_cast<unsigned short>(usIsolated + 1);
        for (unsigned short usLigature : {usIsolated, usFinal})
        {
            EXPECT_TRUE(ArabicUTFConverter::CombiCharacterMapContains(usLigature));
            // Both forms of a ligature share one code, the isolated form.
            EXPECT_EQ(ArabicUTFConverter::GetCombCode(usLigature), usIsolated);
            // GetcombCharRep looks up by ligature and GetCombCharRep, used below, by the pair of
            // letters; the names differ only in the case of one letter.
            const ArabicUTFConverter::CombCharRep_t kRow = ArabicUTFConverter::GetcombCharRep(usLigature);
            EXPECT_EQ(kRow.usLam, LAM);
            EXPECT_EQ(kRow.usAlef, kAlefs[i]);
            EXPECT_EQ(kRow.usFinal, usFinal);
        }
        // Forms of lam and alef find the pair as well as the letters themselves.
        EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(LAM, kAlefs[i]).usIsolated, usIsolated);
        // 0xFEDF is the initial form of lam, here paired with the final form of the alef.
        EXPECT_EQ(
            ArabicUTFConverter::GetCombCharRep(0xFEDF, ArabicUTFConverter::GetCharRep(kAlefs[i]).usFinal)
                .usIsolated,
            usIsolated);
    }
    // Only lam followed by an alef makes a pair: another first letter, another second letter or
    // the reversed order gives an empty row.
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(BEH, ALEF).usIsolated, 0);
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(LAM, WAW).usIsolated, 0);
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(ALEF, LAM).usIsolated, 0);
    // The two units directly outside 0xFEF5 to 0xFEFC, then a plain letter and 0.
    for (unsigned short usOther : {(unsigned short)0xFEF4, (unsigned short)0xFEFD, LAM, (unsigned short)0})
    {
        EXPECT_FALSE(ArabicUTFConverter::CombiCharacterMapContains(usOther)) << std::hex << usOther;
        EXPECT_EQ(ArabicUTFConverter::GetCombCode(usOther), 0) << std::hex << usOther;
        EXPECT_EQ(ArabicUTFConverter::GetcombCharRep(usOther).usLam, 0) << std::hex << usOther;
    }

    int iMarks = 0;
    // The counter is wider than 16 bits, because an unsigned short would wrap after 0xFFFF and the
    // loop would not end.
    for (unsigned int c = 0; c <= 0xFFFF; ++c)
    {
        iMarks += ArabicUTFConverter::IsTransparent(static_cast<unsigned short>(c)) ? 1 : 0;
    }
    // The total catches a mark too many or too few anywhere in the range, which the samples at the
    // range edges below would miss.
    EXPECT_EQ(iMarks, 39);
    for (unsigned short usMark : {0x0610, 0x0612, 0x0615, 0x064B, 0x0658, 0x0670, 0x06D6, 0x06DC, 0x06DF,
                                  0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06ED})
    {
        EXPECT_TRUE(ArabicUTFConverter::IsTransparent(usMark)) << std::hex << usMark;
    }
    for (unsigned short usOther : {0x0611, 0x0616, 0x064A, 0x0659, 0x06DD, 0x06E5, 0x06E9, 0x06EE})
    {
        EXPECT_FALSE(ArabicUTFConverter::IsTransparent(usOther)) << std::hex << usOther;
    }
}

TEST_F(ArabicUTFConverterTest, ShapingChoosesTheContextualForm)
{
    // any tells whether ShapeArabic is expected to report that it shaped something.
    struct Case
    {
        Units text;
        Units shaped;
        bool any;
    };
    // Take beh, lam, hamza-below alef: lam and alef merge into one ligature, beh before them joins
    // forward and becomes initial, 0xFE91, and the ligature is therefore final, 0xFEFA. Three
    // units become two.
    const Case kCases[] = {
        {{BEH}, {0xFE8F}, true},
        {{BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}, true},
        {{LAM, ALEF}, {0xFEFB}, true},
        {{BEH, LAM, ALEF}, {0xFE91, 0xFEFC}, true},
        {{LAM, ALEF_MADDA, BEH}, {0xFEF5, 0xFE8F}, true},
        {{BEH, LAM, ALEF_HAMZA_BELOW}, {0xFE91, 0xFEFA}, true},
        // A mark between two letters keeps them joined and is copied.
        {{BEH, FATHA, BEH}, {0xFE91, FATHA, 0xFE90}, true},
        {{BEH, FATHA, SHADDA, BEH, FATHA}, {0xFE91, FATHA, SHADDA, 0xFE90, FATHA}, true},
        // Alef does not join forward: the next letter starts again.
        {{ALEF, BEH}, {0xFE8D, 0xFE8F}, true},
        {{ALEF, BEH, BEH}, {0xFE8D, 0xFE91, 0xFE90}, true},
        {{BEH, ALEF, BEH}, {0xFE91, 0xFE8E, 0xFE8F}, true},
        // Hamza joins on neither side.
        {{BEH, HAMZA, BEH}, {0xFE8F, 0xFE80, 0xFE8F}, true},
        // Alef maksura has no medial form: final between two letters, and it ends the joining.
        {{BEH, ALEF_MAKSURA, BEH}, {0xFE91, 0xFEF0, 0xFE8F}, true},
        {{TATWEEL, BEH, TATWEEL}, {TATWEEL, 0xFE92, TATWEEL}, true},
        {{BEH, TATWEEL, BEH}, {0xFE91, TATWEEL, 0xFE90}, true},
        // Lam and alef apart: two letters, every mark where it was.
        {{LAM, FATHA, ALEF}, {0xFEDF, FATHA, 0xFE8E}, true},
        {{BEH, LAM, SHADDA, FATHA, ALEF, BEH}, {0xFE91, 0xFEE0, SHADDA, FATHA, 0xFE8E, 0xFE8F}, true},
        // Ligatures and forms already in the text are shaped again by context.
        {{BEH, 0xFEFB}, {0xFE91, 0xFEFC}, true},
        {{0xFEFC, BEH}, {0xFEFB, 0xFE8F}, true},
        {{0xFE8F, 0xFE8F}, {0xFE91, 0xFE90}, true},
        // After a ligature the next letter starts again.
        {{LAM, ALEF, BEH, BEH}, {0xFEFB, 0xFE91, 0xFE90}, true},
        // Letters outside the table, Latin and Hebrew are copied.
        {{PEH, BEH}, {PEH, 0xFE8F}, true},
        {{PEH, 0x06A9}, {PEH, 0x06A9}, false},
        {{'a', ' ', 0x05D0}, {'a', ' ', 0x05D0}, false},
        {{}, {}, false},
    };
    for (const Case& c : kCases)
    {
        // Starts as the opposite of the expected value, so a flag that is not written fails the
        // case.
        bool bShaped = !c.any;
        const Units kShaped = Shape(c.text, bShaped, static_cast<unsigned int>(c.text.size()));
        EXPECT_EQ(Hex(kShaped), Hex(c.shaped)) << Hex(c.text);
        EXPECT_EQ(bShaped, c.any) << Hex(c.text);
    }

    // A 0 unit ends the text; the neighbour search stays within the count.
    bool bShaped = false;
    // The 0 gives the first beh no neighbour, so it is isolated.
    EXPECT_EQ(Hex(Shape({BEH, 0, BEH}, bShaped, 3)), Hex({0xFE8F}));
    // The second beh is final, 0xFE90. Had the third one been looked at beyond the count, it would
    // be medial, 0xFE92.
    EXPECT_EQ(Hex(Shape({BEH, BEH, BEH}, bShaped, 2)), Hex({0xFE91, 0xFE90}));
    // The alef lies beyond the count, so lam stays isolated and no ligature forms.
    EXPECT_EQ(Hex(Shape({LAM, ALEF}, bShaped, 1)), Hex({0xFEDD}));
}

TEST_F(ArabicUTFConverterTest, ConvertArabicShapesAndReorders)
{
    // With the switch on, lines run from right to left, so shaped text comes back with its first
    // letter last.
    CGUIBiDiHelper::SetActive(true);
    struct Case
    {
        Units text;
        Units shown;
        bool shaped;
    };
    // Joining needs logical neighbours, so the expected units are shaped first and then reversed:
    // beh, lam, alef gives 0xFE91, 0xFEFC and is shown as 0xFEFC, 0xFE91. Digits keep their order,
    // and brackets are mirrored: the closing one of the fourth case moves to the front and turns
    // into an opening one.
    const Case kCases[] = {
        {{BEH, BEH, BEH}, {0xFE90, 0xFE92, 0xFE91}, true},
        {{BEH, LAM, ALEF}, {0xFEFC, 0xFE91}, true},
        {{BEH, ' ', '1', '2'}, {'1', '2', ' ', 0xFE8F}, true},
        {{BEH, '(', BEH, ')'}, {'(', 0xFE8F, ')', 0xFE8F}, true},
        // Without letters of the table the text stays in logical order.
        {{'a', 'b', ' '}, {'a', 'b', ' '}, false},
        {{0x05D0, 0x05D1}, {0x05D0, 0x05D1}, false},
        {{'1', '2', PEH}, {'1', '2', PEH}, false},
        {{}, {}, false},
    };
    for (const Case& c : kCases)
    {
        bool bShaped = !c.shaped;
        const Zt_String kShown = ArabicUTFConverter::ConvertArabic(Text(c.text), bShaped);
        EXPECT_EQ(Hex(UnitsOf(kShown)), Hex(c.shown)) << Hex(c.text);
        EXPECT_EQ(bShaped, c.shaped) << Hex(c.text);
    }
}

TEST_F(ArabicUTFConverterTest, LongTextKeepsItsLength)
{
    CGUIBiDiHelper::SetActive(true);
    Units kText;
    // Four units at a time reach exactly 1500. No lam-alef occurs, so shaping keeps the length,
    // and 1024 is a multiple of four, so the limit falls between two groups.
    while (kText.size() < 1500)
    {
        kText.insert(kText.end(), {BEH, TEH, SEEN, ' '});
    }
    bool bShaped = false;
    const Units kShown = UnitsOf(ArabicUTFConverter::ConvertArabic(Text(kText), bShaped));
    EXPECT_TRUE(bShaped);
    // The loop and the lookups below index up to 1499, so a wrong size has to stop the test here.
    ASSERT_EQ(kShown.size(), 1500u);
    // Past the first 1024 units the shaped text stays in logical order.
    const Units kTail = {0xFE91, 0xFE98, 0xFEB2, ' '};
    for (size_t i = 1024; i < 1500; ++i)
    {
        // Beh is initial, teh medial and seen final in each group. As 1024 is divisible by four, i
        // % 4 picks the right one without an offset.
        ASSERT_EQ(kShown[i], kTail[i % 4]) << i;
    }
    // The first 1024 are reversed, the trailing space of that part leading.
    EXPECT_EQ(kShown[0], ' ');
    // Shown unit i is shaped unit 1023 - i: this is unit 1022, the final seen, and the next line
    // finds unit 0, the initial beh.
    EXPECT_EQ(kShown[1], 0xFEB2);
    EXPECT_EQ(kShown[1023], 0xFE91);
}

TEST_F(ArabicUTFConverterTest, UnshapingAndCounting)
{
    // base is the expected result with letters in their logical form, forms the one with
    // presentation forms kept. In both, a ligature is split into two units.
    struct Case
    {
        Units shown;
        Units base;
        Units forms;
    };
    // The input is in display order, where the letter read first stands on the right, so a
    // ligature splits into alef and then lam. The isolated 0xFEFB gives an initial lam, 0xFEDF;
    // the final 0xFEFC joins backwards and gives a medial one, 0xFEE0.
    const Case kCases[] = {
        {{0xFE91, 0xFE92, 0xFE90}, {BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}},
        {{0xFEFB}, {ALEF, LAM}, {0xFE8E, 0xFEDF}},
        {{0xFEFC}, {ALEF, LAM}, {0xFE8E, 0xFEE0}},
        {{0xFEF5, 0xFEF8, 0xFEF9},
         {ALEF_MADDA, LAM, ALEF_HAMZA, LAM, ALEF_HAMZA_BELOW, LAM},
         {0xFE82, 0xFEDF, 0xFE84, 0xFEE0, 0xFE88, 0xFEDF}},
        {{'a', FATHA, TATWEEL, PEH}, {'a', FATHA, TATWEEL, PEH}, {'a', FATHA, TATWEEL, PEH}},
    };
    for (const Case& c : kCases)
    {
        Units kSource = c.shown;
        for (bool bToBase : {true, false})
        {
            const Units& kExpected = bToBase ? c.base : c.forms;
            // The output can be longer than the input, three ligatures becoming six units, so the
            // buffer is sized by the expected result plus the terminator.
            Units kOut(kExpected.size() + 1, 0xBEEF);
            const unsigned int uiWritten = ArabicUTFConverter::GetTextContextualForm(
                kSource.data(), static_cast<unsigned int>(kSource.size()), kOut.data(), bToBase);
            // The returned count leaves out the terminator.
            ASSERT_EQ(uiWritten, kExpected.size()) << Hex(c.shown);
            EXPECT_EQ(kOut.back(), 0);
            kOut.pop_back();
            EXPECT_EQ(Hex(kOut), Hex(kExpected)) << Hex(c.shown) << (bToBase ? " to base" : " forms");
        }
        // An arbitrary start value, so that the count must really be written.
        unsigned int uiCount = 12345;
        ArabicUTFConverter::GetTextInUTF16(Text(c.shown), uiCount);
        EXPECT_EQ(uiCount, c.base.size()) << Hex(c.shown);
    }

    unsigned int uiCount = 7;
    ArabicUTFConverter::GetTextInUTF16(Text({0xFEFB, BEH, TEH}), uiCount);
    // The ligature counts as two letters: 2 + 1 + 1.
    EXPECT_EQ(uiCount, 4u);
    ArabicUTFConverter::GetTextInUTF16(Zt_String(), uiCount);
    // Empty text must reset the 4 left by the previous call.
    EXPECT_EQ(uiCount, 0u);

    // Stops at a 0 unit.
    Units kSource = {0xFEFB, 0, BEH};
    Units kOut(5, 0xBEEF);
    EXPECT_EQ(ArabicUTFConverter::GetTextContextualForm(kSource.data(), 3, kOut.data(), true), 2u);
    // Two units and the terminator are written, and the filling behind them must be untouched. The
    // beh after the 0 is not converted.
    EXPECT_EQ(Hex(kOut), Hex({ALEF, LAM, 0, 0xBEEF, 0xBEEF}));

    // Starts as true, so the false expected for empty text must come from the call.
    bool bShaped = true;
    EXPECT_TRUE(ArabicUTFConverter::GetInternTextData(Zt_String(), true).IsEmpty());
    EXPECT_TRUE(ArabicUTFConverter::ConvertArabic(Zt_String(), bShaped).IsEmpty());
    EXPECT_FALSE(bShaped);
}

// Shapes and reorders a word, takes the result back and expects the original, with the switch in
// both positions. Each word covers something the way back could lose, such as a ligature, a mark,
// a tatweel or the digits' order.
TEST_F(ArabicUTFConverterTest, ShownTextLeadsBackToTheLogicalText)
{
    const Units kWords[] = {
        {SEEN, MEEM, ALEF, HAMZA},                            // hamza at the end
        {BEH, HAMZA, REH},                                    // hamza inside
        {MEEM, DAL, REH, SEEN, TEH_MARBUTA},                  // ta marbuta
        {BEH, TATWEEL, TATWEEL, YEH, TEH},                    // tatweel
        {LAM, ALEF_MADDA},                                    // every lam-alef, alone and joined
        {SEEN, LAM, ALEF_MADDA, MEEM},                        //
        {LAM, ALEF_HAMZA, NOON},                              //
        {BEH, LAM, ALEF_HAMZA},                               //
        {ALEF, LAM, ALEF_HAMZA_BELOW, SEEN, LAM, ALEF, MEEM}, //
        {SEEN, LAM, ALEF, MEEM},                              //
        {LAM, ALEF},                                          //
        {BEH, FATHA, BEH, LAM, FATHA, ALEF},                  // marks, and lam-alef apart
        {ALEF_MAKSURA, WAW, BEH},                             //
        {SEEN, ' ', MEEM, ALEF, HAMZA},                       // two words
        {BEH, TEH, ' ', '1', '2'},                            // with digits
    };
    for (bool bActive : {true, false})
    {
        CGUIBiDiHelper::SetActive(bActive);
        for (const Units& kWord : kWords)
        {
            bool bShaped = false;
            const Zt_String kShown = ArabicUTFConverter::ConvertArabic(Text(kWord), bShaped);
            EXPECT_TRUE(bShaped);
            // Without this, a converter that returned its input unchanged would pass the round
            // trip.
            EXPECT_NE(Hex(UnitsOf(kShown)), Hex(kWord));
            const Zt_String kBack = ArabicUTFConverter::GetInternTextData(kShown, true);
            EXPECT_EQ(Hex(UnitsOf(kBack)), Hex(kWord)) << (bActive ? "switch on" : "switch off");
            unsigned int uiCount = 0;
            ArabicUTFConverter::GetTextInUTF16(kShown, uiCount);
            // The count is that of the logical letters even where the shown text is shorter: lam
            // and alef are one shown unit but count as two.
            EXPECT_EQ(uiCount, kWord.size()) << Hex(kWord);
        }
    }
}

// Compares two ways to the same letters: taking the shown text straight to base letters, and
// taking it back with its forms kept and then replacing each form through GetCode.
TEST_F(ArabicUTFConverterTest, BaseLettersAreTheShapedFormsTakenBackInPlace)
{
    // Base letters and their forms reorder alike, so the base form is the shaped one letter by letter.
    const Units kTexts[] = {
        {SEEN, LAM, ALEF_MADDA, MEEM, ' ', 'o', 'k', ' ', BEH, TATWEEL, YEH, TEH},
        {LAM, ALEF, ' ', '(', 'A', 'V', ')', ' ', LAM, ALEF_HAMZA_BELOW, NOON, ' ', '1', '2', '.'},
        {BEH, FATHA, BEH, LAM, SHADDA, ALEF, ' ', '[', MEEM, ']', ' ', 0x0661, 0x0662},
        {'a', 'b', ' ', DAL, REH, ' ', 'c', '!', ' ', ALEF_MAKSURA, WAW},
    };
    for (bool bActive : {true, false})
    {
        CGUIBiDiHelper::SetActive(bActive);
        for (const Units& kText : kTexts)
        {
            bool bShaped = false;
            const Zt_String kShown = ArabicUTFConverter::ConvertArabic(Text(kText), bShaped);
            Units kTakenBack = UnitsOf(ArabicUTFConverter::GetInternTextData(kShown, false));
            for (unsigned short& rusUnit : kTakenBack)
            {
                const unsigned short usBase = ArabicUTFConverter::GetCode(rusUnit);
                // GetCode gives 0 for units outside the letter table, such as Latin letters,
                // spaces and digits, and these must stay as they are.
                rusUnit = usBase != 0 ? usBase : rusUnit;
            }
            EXPECT_EQ(Hex(UnitsOf(ArabicUTFConverter::GetInternTextData(kShown, true))), Hex(kTakenBack))
                << Hex(kText) << (bActive ? " switch on" : " switch off");
        }
    }
}

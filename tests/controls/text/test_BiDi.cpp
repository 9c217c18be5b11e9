/*
 * Tests the bidirectional algorithm first stage by stage and then as a whole. Units are sorted
 * into direction classes; the paragraph, explicit, weak, neutral and implicit stages turn these
 * into levels; white space is then reset, runs are reversed and brackets mirrored. The stage tests
 * feed hand-written class and level arrays, while the later ones run BidiResolve, which rewrites a
 * buffer in place, and GetEmbeddingLevels, which only reports levels. The switch in CGUIBiDiHelper
 * is shared by the process and sets the base direction of BidiResolve, so tests that need a
 * certain state set it first.
 */
#include "controls/text/BiDi.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "UnitsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BiDi;

namespace
{
using unitstest::Hex;
using unitstest::Text;
using unitstest::Units;
// Holds classes as well as levels, since both are plain ints in the functions under test.
typedef std::vector<int> Ints;

// Each test leaves the process-wide switch as it found it: off.
class BiDiTest : public ::testing::Test
{
protected:
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};

// Resolves the first iCount units of a copy and returns the whole buffer, the terminator slot
// included. piResult, if given, receives the length of the paragraph that was treated.
Units Resolve(Units kText, int iCount, int* piResult = nullptr)
{
    kText.push_back(0xBEEF); // room for the terminator
    const int iResult = BidiResolve(kText.data(), iCount);
    if (piResult != nullptr)
    {
        *piResult = iResult;
    }
    return kText;
}

Units Resolve(const Units& kText)
{
    // The terminator is dropped again, so the result has the length of the input and can be
    // compared with it directly.
    Units kOut = Resolve(kText, static_cast<int>(kText.size()));
    kOut.pop_back();
    return kOut;
}

// Returns the full level array, whatever the length of the text.
Ints Levels(const Units& kText)
{
    // GetEmbeddingLevels fills ciMaxUnits entries even for a short text, so the array must have
    // that size. No level is negative, so a remaining -1 shows an entry that was not written.
    Ints kLevels(ciMaxUnits, -1);
    GetEmbeddingLevels(Text(kText), kLevels.data());
    return kLevels;
}

// The Hebrew letters are of class R and the Arabic ones of class AL. The difference matters for
// digits, which turn into Arabic numbers only after AL.
const unsigned short ALEF_HE = 0x05D0, BET_HE = 0x05D1, GIMEL_HE = 0x05D2, DALET_HE = 0x05D3;
const unsigned short BEH = 0x0628, TEH = 0x062A;
} // namespace

TEST_F(BiDiTest, ClassOfEveryAsciiUnitAndEveryRangeEdge)
{
    struct Range
    {
        unsigned short first;
        unsigned short last;
        int kind;
    };
    // The ASCII classes with white space kept, written as ranges.
    const Range kAscii[] = {
        {0x00, 0x08, ON}, {0x09, 0x09, S},  {0x0A, 0x0A, B},  {0x0B, 0x0B, S},  {0x0C, 0x0D, B},
        {0x0E, 0x1B, ON}, {0x1C, 0x1E, B},  {0x1F, 0x1F, S},  {0x20, 0x20, WS}, {0x21, 0x22, ON},
        {0x23, 0x25, ET}, {0x26, 0x2A, ON}, {0x2B, 0x2B, ET}, {0x2C, 0x2C, CS}, {0x2D, 0x2D, ET},
        {0x2E, 0x2E, CS}, {0x2F, 0x2F, ES}, {0x30, 0x39, EN}, {0x3A, 0x3A, CS}, {0x3B, 0x40, ON},
        {0x41, 0x5A, L},  {0x5B, 0x5E, ON}, {0x5F, 0x5F, S},  {0x60, 0x60, ON}, {0x61, 0x7A, L},
        {0x7B, 0x7B, ON}, {0x7C, 0x7C, L},  {0x7D, 0x7F, ON},
    };
    int iChecked = 0;
    for (const Range& r : kAscii)
    {
        // iChecked runs along with c, so that the total after the loop shows whether the ranges
        // cover the whole of ASCII.
        for (unsigned int c = r.first; c <= r.last; ++c, ++iChecked)
        {
            const unsigned short usUnit = static_cast<unsigned short>(c);
            EXPECT_EQ(ClassFromChWS(usUnit), r.kind) << std::hex << c;
            // ClassFromChN treats tabs and spaces as ordinary neutrals, while line and paragraph
            // ends keep class B.
            const int iFolded = (r.kind == S || r.kind == WS) ? ON : r.kind;
            EXPECT_EQ(ClassFromChN(usUnit), iFolded) << std::hex << c;
        }
    }
    EXPECT_EQ(iChecked, 128);

    // Outside ASCII both forms agree.
    const std::pair<unsigned short, int> kEdges[] = {
        {0x0080, ET},  {0x0081, L},   {0x00A0, L},  {0x058F, L},   {0x0590, NSM}, {0x05BD, NSM},
        {0x05BE, R},   {0x05BF, NSM}, {0x05C0, R},  {0x05C1, NSM}, {0x05C2, NSM}, {0x05C3, R},
        {0x05C4, NSM}, {0x05C5, NSM}, {0x05C6, R},  {0x05C7, NSM}, {0x05C8, R},   {0x05CF, R},
        {0x05D0, R},   {0x05FF, R},   {0x0600, AL}, {0x065F, AL},  {0x0660, AN},  {0x066A, AN},
        {0x066B, AL},  {0x06F0, AL},  {0x06FF, AL}, {0x0700, L},   {0xFB1C, L},   {0xFB1D, R},
        {0xFB4F, R},   {0xFB50, AL},  {0xFEFF, AL}, {0xFF00, L},   {0x202A, L},   {0x202B, L},
        {0x202C, L},   {0x202D, L},   {0x202E, L},  {0x200F, L},   {0xFFFF, L},
    };
    // The edges come in neighbouring pairs, such as 0x058F and 0x0590, to catch a range that is
    // off by one. The formatting codes 0x202A to 0x202E are classed as L, so the embedding classes
    // are exercised only by hand-written arrays.
    for (const auto& e : kEdges)
    {
        EXPECT_EQ(ClassFromChWS(e.first), e.second) << std::hex << e.first;
        EXPECT_EQ(ClassFromChN(e.first), e.second) << std::hex << e.first;
    }

    int aiClasses[3] = {-1, -1, -1};
    const unsigned short ausText[] = {' ', 0x09, 'a'};
    // The last argument chooses between the two class functions: true keeps white space, false
    // folds it into ON.
    EXPECT_EQ(classify(ausText, aiClasses, 3, true), 3);
    EXPECT_EQ(Ints(aiClasses, aiClasses + 3), (Ints{WS, S, L}));
    EXPECT_EQ(classify(ausText, aiClasses, 3, false), 3);
    EXPECT_EQ(Ints(aiClasses, aiClasses + 3), (Ints{ON, ON, L}));
    EXPECT_EQ(classify(ausText, aiClasses, 0, true), 0);
    // A negative count is handled like 0.
    EXPECT_EQ(classify(ausText, aiClasses, -4, true), 0);
}

TEST_F(BiDiTest, ParagraphAndBaseLevel)
{
    // The first paragraph ends with its separator, so the length is 2, the B at index 1 included.
    // That B becomes BN and the later one stays, because it lies outside the paragraph.
    Ints kClasses = {L, B, R, B};
    EXPECT_EQ(resolveParagraphs(kClasses.data(), 4), 2);
    EXPECT_EQ(kClasses, (Ints{L, BN, R, B}));
    Ints kNone = {L, R};
    // Without a separator the whole text is one paragraph and no class changes.
    EXPECT_EQ(resolveParagraphs(kNone.data(), 2), 2);
    EXPECT_EQ(kNone, (Ints{L, R}));

    // The first L, R or AL decides, and numbers and neutrals are skipped: ON, AN, R, L gives 1
    // because R comes before L. Without such a class the level is 0.
    const std::pair<Ints, int> kBases[] = {
        {{ON, EN, L, R}, 0}, {{ON, AN, R, L}, 1}, {{WS, AL}, 1}, {{ON, EN, AN}, 0}, {{}, 0},
    };
    for (const auto& c : kBases)
    {
        EXPECT_EQ(baseLevel(c.first.data(), static_cast<int>(c.first.size())), c.second);
    }
}

TEST_F(BiDiTest, ExplicitEmbeddingsOverridesAndOverflow)
{
    // level is the embedding level at the start, outClasses and outLevels what the stage leaves
    // behind.
    struct Case
    {
        int level;
        Ints classes;
        Ints outClasses;
        Ints outLevels;
    };
    // An RLE or RLO goes to the next odd level and an LRE or LRO to the next even one, so LRE
    // leads from 0 to 2. The code and its PDF take the inner level and become BN. An override also
    // replaces the classes inside: after RLO, both L and EN turn into R.
    const Case kCases[] = {
        {0, {L, RLE, L, PDF, L}, {L, BN, L, BN, L}, {0, 1, 1, 1, 0}},
        {0, {LRE, R, PDF, R}, {BN, R, BN, R}, {2, 2, 2, 0}},
        {1, {LRE, R}, {BN, R}, {2, 2}},
        {0, {RLO, L, EN, PDF, L}, {BN, R, R, BN, L}, {1, 1, 1, 1, 0}},
        {0, {LRO, R, AL}, {BN, L, L}, {2, 2, 2}},
        {0, {RLE, LRE, L, PDF, L, PDF, L}, {BN, BN, L, BN, L, BN, L}, {1, 2, 2, 2, 1, 1, 0}},
        // Past level 61 an embedding only counts; its PDF cancels it, the next one ends the outer.
        {60, {LRE, L, PDF, L}, {BN, L, BN, L}, {60, 60, 60, 60}},
        {60, {RLE, LRE, L, PDF, L, PDF, L}, {BN, BN, L, BN, L, BN, L}, {61, 61, 61, 61, 61, 61, 60}},
        // A PDF without an embedding is only ignored.
        {0, {PDF, L}, {BN, L}, {0, 0}},
    };
    for (const Case& c : kCases)
    {
        Ints kClasses = c.classes;
        Ints kLevels(kClasses.size(), -1);
        const int iCount = static_cast<int>(kClasses.size());
        // ON stands for no active override and the final 0 for no open embedding. The stage
        // returns the number of units it has worked through.
        EXPECT_EQ(resolveExplicit(c.level, ON, kClasses.data(), kLevels.data(), iCount, 0), iCount);
        EXPECT_EQ(kClasses, c.outClasses)
            << "case at level " << c.level << ", " << c.classes.size() << " units";
        EXPECT_EQ(kLevels, c.outLevels)
            << "case at level " << c.level << ", " << c.classes.size() << " units";
    }
}

TEST_F(BiDiTest, WeakTypes)
{
    // base is the level of all units of a case and sets the class assumed before the first one: L
    // for 0, R for 1.
    struct Case
    {
        int base;
        Ints in;
        Ints out;
    };
    // The stage passes each unit on with the context of the ones before it. In AL, ET, EN the
    // digit becomes AN because of the AL, so the ET finds no European number to join and ends as
    // ON; AL itself is turned into R at the end.
    const Case kCases[] = {
        {1, {AL, EN, EN}, {R, AN, AN}},                // W2, W3
        {0, {R, NSM, L, NSM}, {R, R, L, L}},           // W1
        {1, {NSM, EN}, {R, EN}},                       // W1 at the start takes the start class
        {1, {R, EN, CS, EN}, {R, EN, EN, EN}},         // W4
        {1, {R, EN, ES, EN}, {R, EN, EN, EN}},         // W4
        {1, {AL, AN, CS, AN}, {R, AN, AN, AN}},        // W4 for Arabic numbers
        {1, {R, AN, ES, AN}, {R, AN, ON, AN}},         // ES never joins Arabic numbers
        {1, {R, ET, ET, EN}, {R, EN, EN, EN}},         // W5 before
        {1, {R, EN, ET, ET}, {R, EN, EN, EN}},         // W5 after
        {1, {AL, ET, EN}, {R, ON, AN}},                // after AL the digit is Arabic: ET stays neutral
        {1, {R, ET, ON, CS}, {R, ON, ON, ON}},         // W6
        {1, {R, EN, CS, CS, EN}, {R, EN, ON, ON, EN}}, // two separators do not join
        {0, {L, ET, EN}, {L, L, L}},                   // W7
        {0, {EN, ET}, {L, L}},                         // W7 from the start of the paragraph
        {1, {EN, R, L, EN}, {EN, R, L, L}},            // W7 only after L
    };
    for (const Case& c : kCases)
    {
        Ints kClasses = c.in;
        // One level throughout, so that no run boundary interferes; a level change is covered
        // separately below.
        Ints kLevels(kClasses.size(), c.base);
        resolveWeak(c.base, kClasses.data(), kLevels.data(), static_cast<int>(kClasses.size()));
        EXPECT_EQ(kClasses, c.out) << "base " << c.base << ", " << c.in.size() << " units, first " << c.in[0];
    }

    // A boundary unit before a level change acts as the start of the higher run.
    Ints kClasses = {L, BN, ET, EN};
    // The BN is the last unit before the step from 0 to 1. It is raised to level 1 and becomes R,
    // the direction of that level, and the ET behind it then joins the following digit as EN.
    Ints kLevels = {0, 0, 1, 1};
    resolveWeak(0, kClasses.data(), kLevels.data(), 4);
    EXPECT_EQ(kLevels, (Ints{0, 1, 1, 1}));
    EXPECT_EQ(kClasses, (Ints{L, R, EN, EN}));
}

TEST_F(BiDiTest, NeutralAndImplicitLevels)
{
    struct Case
    {
        int base;
        Ints in;
        Ints out;
    };
    // Neutrals take the direction of their neighbours if both sides agree, and otherwise that of
    // the embedding level. In AN, ON, R, ON at level 0 the first ON lies between two right-to-left
    // sides and becomes R, while the last one lies between R and the end, which counts as L, and
    // becomes L.
    const Case kCases[] = {
        {1, {R, ON, R}, {R, R, R}},          // N1
        {0, {L, ON, ON, L}, {L, L, L, L}},   // N1
        {0, {L, ON, R}, {L, L, R}},          // N2: the embedding direction
        {1, {L, ON, R}, {L, R, R}},          // N2
        {0, {R, ON, AN}, {R, R, AN}},        // numbers count as R
        {0, {AN, ON, R, ON}, {AN, R, R, L}}, // the end takes the embedding direction
        {1, {ON, L, ON}, {R, L, R}},         // so does the start
        {0, {R, EN, ON, R}, {R, EN, R, R}},
    };
    for (const Case& c : kCases)
    {
        Ints kClasses = c.in;
        // Constant, because this stage changes only classes; the levels follow in resolveImplicit.
        const Ints kLevels(kClasses.size(), c.base);
        resolveNeutrals(c.base, kClasses.data(), kLevels.data(), static_cast<int>(kClasses.size()));
        EXPECT_EQ(kClasses, c.out) << "base " << c.base << ", " << c.in.size() << " units, first " << c.in[0];
    }

    // The same four classes at an even and at an odd level. From 0, R rises by one and numbers by
    // two; from 1, L and numbers rise by one. L at 0, R at 1 and BN keep their level.
    const Ints kClasses = {L, R, AN, EN, L, R, AN, EN, BN};
    Ints kLevels = {0, 0, 0, 0, 1, 1, 1, 1, 1};
    resolveImplicit(kClasses.data(), kLevels.data(), 9);
    EXPECT_EQ(kLevels, (Ints{0, 1, 2, 2, 2, 1, 2, 2, 1}));
}

TEST_F(BiDiTest, WhitespaceReorderAndMirror)
{
    Ints kLevels = {2, 2, 2, 2, 2};
    // The temporary class array lives until the end of the statement, so its data pointer is valid
    // during the call. The two trailing spaces drop to the base level 1, while the one between
    // letters keeps 2.
    resolveWhitespace(1, Ints{L, WS, L, WS, WS}.data(), kLevels.data(), 5);
    EXPECT_EQ(kLevels, (Ints{2, 2, 2, 1, 1}));
    kLevels = {2, 2, 2, 2, 2};
    // White space in front of a segment separator is reset together with the separator, across the
    // BN between them.
    resolveWhitespace(1, Ints{L, WS, BN, S, L}.data(), kLevels.data(), 5);
    EXPECT_EQ(kLevels, (Ints{2, 1, 1, 1, 2}));
    kLevels = {2, 2, 2};
    // Leading white space keeps its level; only the paragraph separator is reset.
    resolveWhitespace(0, Ints{WS, L, B}.data(), kLevels.data(), 3);
    EXPECT_EQ(kLevels, (Ints{2, 2, 0}));

    // text and shown must have at least as many characters as levels has entries, because the
    // level count is used as the length of both.
    struct Case
    {
        int base;
        const char* text;
        Ints levels;
        const char* shown;
    };
    // Runs are reversed from the highest level downwards. With "aBCd" the level 2 run gives aCBd,
    // and reversing the whole at level 1 gives dBCa, so the inner run reads forwards again. A text
    // entirely at level 2 is turned twice and comes out unchanged.
    const Case kCases[] = {
        {0, "abXYc", {0, 0, 1, 1, 0}, "abYXc"},
        {1, "aBCd", {1, 2, 2, 1}, "dBCa"},
        {0, "abcde", {0, 1, 2, 2, 1}, "aecdb"},
        {1, "abc", {1, 1, 1}, "cba"},
        {0, "ab", {2, 2}, "ab"},
    };
    for (const Case& c : kCases)
    {
        Units kText(c.text, c.text + c.levels.size());
        EXPECT_EQ(reorder(c.base, kText.data(), c.levels.data(), static_cast<int>(kText.size())),
                  static_cast<int>(kText.size()));
        EXPECT_EQ(kText, Units(c.shown, c.shown + c.levels.size())) << c.text;
    }

    // Round and angle brackets are swapped at odd levels. Square and curly ones stay even there,
    // and the last two units stay because their levels, 2 and 0, are even.
    Units kText = {'(', ')', '<', '>', '[', '{', '(', '>'};
    const Ints kOdd = {1, 3, 1, 1, 1, 1, 2, 0};
    mirror(kText.data(), kOdd.data(), 8);
    EXPECT_EQ(kText, (Units{')', '(', '>', '<', '[', '{', '(', '>'}));
}

TEST_F(BiDiTest, ResolvedDisplayOrder)
{
    // active is the state of the switch for the case. When it is on, the base level is 1 whatever
    // the text begins with.
    struct Case
    {
        bool active;
        Units text;
        Units shown;
    };
    // In the first bracket case all units get level 1. Reversing them gives a closing bracket,
    // bet, an opening bracket and alef, and mirroring then swaps the two brackets.
    const Case kCases[] = {
        // Hebrew comes back reversed.
        {false, {ALEF_HE, BET_HE, GIMEL_HE}, {GIMEL_HE, BET_HE, ALEF_HE}},
        // A bracket at an odd level is mirrored.
        {false, {ALEF_HE, '(', BET_HE, ')'}, {'(', BET_HE, ')', ALEF_HE}},
        {false, {ALEF_HE, '<', BET_HE}, {BET_HE, '>', ALEF_HE}},
        // Latin with the switch on: level 2 keeps the order, the trailing space goes left.
        {true, {'a', 'b', 'c', ' '}, {' ', 'a', 'b', 'c'}},
        {false, {'a', 'b', 'c', ' '}, {'a', 'b', 'c', ' '}},
        // European digits between Arabic letters are Arabic numbers and keep their order.
        {true, {BEH, '1', '2', TEH}, {TEH, '1', '2', BEH}},
        // Unit 0x15 ends a line: each line is reordered on its own.
        {false, {ALEF_HE, BET_HE, 0x15, GIMEL_HE, DALET_HE}, {0x15, BET_HE, ALEF_HE, DALET_HE, GIMEL_HE}},
        // Explicit formatting codes embed nothing.
        {false, {'a', 0x202E, 'b', 'c'}, {'a', 0x202E, 'b', 'c'}},
        // The vertical line is left-to-right.
        {false, {'|', ALEF_HE, BET_HE}, {'|', BET_HE, ALEF_HE}},
    };
    for (const Case& c : kCases)
    {
        CGUIBiDiHelper::SetActive(c.active);
        EXPECT_EQ(Hex(Resolve(c.text)), Hex(c.shown)) << Hex(c.text);
    }
}

TEST_F(BiDiTest, OnlyTheFirstParagraphIsReordered)
{
    CGUIBiDiHelper::SetActive(true);
    const Units kText = {ALEF_HE, BET_HE, 0x0A, GIMEL_HE, DALET_HE};
    int iParagraph = 0;
    const Units kShown = Resolve(kText, 5, &iParagraph);
    // Two letters and the line feed, which belongs to the paragraph it ends.
    EXPECT_EQ(iParagraph, 3);
    // The separator has the base level 1 and is reversed along with the letters, so it comes
    // first. The second paragraph keeps its logical order, and the terminator follows the whole
    // text.
    EXPECT_EQ(Hex(kShown), Hex({0x0A, BET_HE, ALEF_HE, GIMEL_HE, DALET_HE, 0}));

    const Ints kLevels = Levels(kText);
    // The units behind the first paragraph get level 0 although they are Hebrew, and so does the
    // entry behind the text.
    EXPECT_EQ(Ints(kLevels.begin(), kLevels.begin() + 6), (Ints{1, 1, 1, 0, 0, 0}));
}

TEST_F(BiDiTest, EmbeddingLevelsFollowTheText)
{
    // The switch forces nothing here.
    CGUIBiDiHelper::SetActive(true);
    // levels lists only the entries belonging to the text; the rest of the array is compared with
    // 0 in the loop below.
    struct Case
    {
        Units text;
        Ints levels;
    };
    // The base level comes from the first strong letter. In the beh case it is 1, the digits after
    // an Arabic letter become Arabic numbers at level 2, and the space before teh returns to 1. In
    // the Hebrew case the digit follows a Latin letter, counts as L and shares its level 2.
    const Case kCases[] = {
        {{'a', 'b'}, {0, 0}},
        {{'a', ' ', ALEF_HE, BET_HE, ' '}, {0, 0, 1, 1, 0}},
        {{BEH, '1', '2', ' ', TEH}, {1, 2, 2, 1, 1}},
        {{ALEF_HE, ' ', 'a', '1'}, {1, 1, 2, 2}},
        {{'a', 0x202B, 'b'}, {0, 0, 0}},
        {{'|', ALEF_HE}, {0, 1}},
        {{}, {}},
    };
    for (const Case& c : kCases)
    {
        const Ints kLevels = Levels(c.text);
        EXPECT_EQ(Ints(kLevels.begin(), kLevels.begin() + c.levels.size()), c.levels) << Hex(c.text);
        for (size_t i = c.levels.size(); i < kLevels.size(); ++i)
        {
            ASSERT_EQ(kLevels[i], 0) << "entry " << i << " of " << Hex(c.text);
        }
    }
}

TEST_F(BiDiTest, OnlyTheFirst1024UnitsAreAnalysed)
{
    // Longer than the 1024 units the working arrays hold.
    Units kText(1500);
    for (size_t i = 0; i < kText.size(); ++i)
    {
        // Twenty different Hebrew letters form one run at level 1. With a single repeated letter,
        // a reversal could not be told from unchanged text.
        kText[i] = static_cast<unsigned short>(ALEF_HE + i % 20);
    }
    int iParagraph = 0;
    const Units kShown = Resolve(kText, 1500, &iParagraph);
    // The returned length is cut at the limit as well, though the text has no separator.
    EXPECT_EQ(iParagraph, 1024);
    for (size_t i = 0; i < 1024; ++i)
    {
        // An assertion, so that a wrong order gives one message instead of up to a thousand.
        ASSERT_EQ(kShown[i], kText[1023 - i]) << i;
    }
    // Unit 1024 survives: the terminator goes at the caller's end.
    EXPECT_EQ(Units(kShown.begin() + 1024, kShown.begin() + 1500), Units(kText.begin() + 1024, kText.end()));
    EXPECT_EQ(kShown[1500], 0);

    const Ints kLevels = Levels(kText);
    // The array has exactly as many entries as there are analysed units, so nothing is reported
    // for units 1024 to 1499.
    EXPECT_EQ(kLevels, Ints(1024, 1));
}

// The working arrays are cleared only as far as each text reaches: what a longer text left behind must not
// leak into a shorter one.
TEST_F(BiDiTest, AShortTextAfterALongOneIsUnaffected)
{
    // Fills the working arrays to their end with changing classes: every third unit is classed as
    // L and the others are Arabic letters. Remains of this in a shorter text would change its
    // levels.
    Units kLong(1024);
    for (size_t i = 0; i < kLong.size(); ++i)
    {
        kLong[i] =
            i % 3 == 0 ? static_cast<unsigned short>(0x202B) : static_cast<unsigned short>(BEH + i % 7);
    }
    const Units kShort = {'a', ' ', ALEF_HE, BET_HE, ' ', '(', 'b', ')'};
    // With the switch off, the leading Latin letter gives the short text the base level 0.
    CGUIBiDiHelper::SetActive(false);
    const Units kShownFirst = Resolve(kShort);
    const Ints kLevelsFirst = Levels(kShort);
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        // The results are of no interest; the two calls only leave their traces in the working
        // arrays.
        Resolve(kLong);
        Levels(kLong);
        EXPECT_EQ(Hex(Resolve(kShort)), Hex(kShownFirst));
        EXPECT_EQ(Levels(kShort), kLevelsFirst);
    }
    // Comparing runs with each other would not notice a mistake common to all of them, so the
    // order itself is fixed here too: only the two Hebrew letters change places.
    EXPECT_EQ(Hex(kShownFirst), Hex({'a', ' ', BET_HE, ALEF_HE, ' ', '(', 'b', ')'}));
}

TEST_F(BiDiTest, NothingIsWrittenForAnEmptyCount)
{
    Units kText = {ALEF_HE, BET_HE, 0xBEEF};
    // Even the terminator must not be written: at count 0 it would overwrite the first unit, and
    // at a negative count it would land in front of the buffer.
    for (int iCount : {0, -1, -1024})
    {
        EXPECT_EQ(BidiResolve(kText.data(), iCount), 0);
        EXPECT_EQ(kText, (Units{ALEF_HE, BET_HE, 0xBEEF}));
    }
    // Levels of an empty text are all 0.
    EXPECT_EQ(Levels({}), Ints(1024, 0));
}

TEST_F(BiDiTest, SwitchAndIsBiDi)
{
    // Holds at program start and also after the other tests, because TearDown switches it off
    // again.
    EXPECT_FALSE(CGUIBiDiHelper::IsActive()); // off at start

    // First and last units of the ranges that count as bidirectional. The upper ends are
    // exclusive: 0x05FE is inside and 0x05FF outside. The ligature 0xFEFB lies outside as well.
    const unsigned short kInside[] = {0x0590, 0x05D0, 0x05FE, 0x0600, 0x0628, 0x06FE, 0xFE80, 0xFEF3};
    const unsigned short kOutside[] = {0x058F, 0x05FF, 0x06FF, 0x0700, 0xFE7F, 0xFEF4, 0xFEFB, 'a'};
    for (bool bActive : {false, true})
    {
        CGUIBiDiHelper::SetActive(bActive);
        EXPECT_EQ(CGUIBiDiHelper::IsActive(), bActive);
        for (unsigned short usUnit : kInside)
        {
            const unsigned short ausText[] = {'a', ' ', usUnit, 'b'};
            // The unit stands behind Latin text, so the search must go past the first one. With
            // the switch off, the answer is false even for Hebrew and Arabic.
            EXPECT_EQ(CGUIBiDiHelper::IsBiDi(Zt_String(ausText, 4)), bActive) << std::hex << usUnit;
        }
        for (unsigned short usUnit : kOutside)
        {
            const unsigned short ausText[] = {'a', usUnit};
            EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Zt_String(ausText, 2))) << std::hex << usUnit;
        }
        EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Zt_String()));
    }
}

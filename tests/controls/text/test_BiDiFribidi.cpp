// Our bidirectional algorithm against fribidi, on texts where the older algorithm we follow
// and the current one agree: letters, European digits and spaces, no brackets, no controls.
#include "controls/text/BiDi.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "UnitsTestSupport.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using unitstest::Hex;
using unitstest::Text;
using unitstest::Units;

// Levels and display order of one line by fribidi, for the given paragraph direction.
void Fribidi(const Units& kText, FriBidiParType eDirection, std::vector<int>& kLevels, Units& kShown)
{
    const FriBidiStrIndex iLength = static_cast<FriBidiStrIndex>(kText.size());
    std::vector<FriBidiChar> kChars(kText.begin(), kText.end());
    std::vector<FriBidiCharType> kTypes(kText.size());
    std::vector<FriBidiBracketType> kBrackets(kText.size());
    std::vector<FriBidiLevel> kFriLevels(kText.size());
    fribidi_get_bidi_types(kChars.data(), iLength, kTypes.data());
    fribidi_get_bracket_types(kChars.data(), iLength, kTypes.data(), kBrackets.data());
    FriBidiParType eBase = eDirection;
    ASSERT_NE(fribidi_get_par_embedding_levels_ex(kTypes.data(), kBrackets.data(), iLength, &eBase,
                                                  kFriLevels.data()),
              0);
    kLevels.assign(kFriLevels.begin(), kFriLevels.end());
    ASSERT_NE(
        fribidi_reorder_line(0, kTypes.data(), iLength, 0, eBase, kFriLevels.data(), kChars.data(), nullptr),
        0);
    kShown.assign(kChars.begin(), kChars.end());
}

class BiDiFribidiTest : public ::testing::Test
{
protected:
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};
} // namespace

TEST_F(BiDiFribidiTest, RandomTextsResolveAsFribidiResolvesThem)
{
    const unsigned short kAlphabet[] = {
        'a',    'b',    'Z',    0x00E9,         // Latin
        0x05D0, 0x05D1, 0x05E9, 0xFB2A,         // Hebrew
        0x0627, 0x0628, 0x0644, 0x064A, 0xFEFB, // Arabic letters and a presentation form
        '0',    '5',    '9',    ' ',    ' ',
    };
    std::mt19937 kRandom(20261214);
    std::uniform_int_distribution<int> kLength(1, 48);
    std::uniform_int_distribution<size_t> kPick(0, sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1);

    CGUIBiDiHelper::SetActive(true);
    for (int iRun = 0; iRun < 2000; ++iRun)
    {
        Units kText(static_cast<size_t>(kLength(kRandom)));
        for (unsigned short& usUnit : kText)
        {
            usUnit = kAlphabet[kPick(kRandom)];
        }

        // Display order of a right-to-left paragraph.
        std::vector<int> kFriLevels;
        Units kFriShown;
        Fribidi(kText, FRIBIDI_PAR_RTL, kFriLevels, kFriShown);
        Units kShown = kText;
        kShown.push_back(0xBEEF);
        ASSERT_EQ(BidiResolve(kShown.data(), static_cast<int>(kText.size())), static_cast<int>(kText.size()));
        kShown.pop_back();
        ASSERT_EQ(Hex(kShown), Hex(kFriShown)) << "text " << Hex(kText);

        // Levels with the direction taken from the text.
        Fribidi(kText, FRIBIDI_PAR_ON, kFriLevels, kFriShown);
        std::vector<int> kLevels(BiDi::ciMaxUnits, -1);
        GetEmbeddingLevels(Text(kText), kLevels.data());
        kLevels.resize(kText.size());
        ASSERT_EQ(kLevels, kFriLevels) << "text " << Hex(kText);
    }
}

// Right-to-left text beside fribidi on one 1024-unit mixed text (Arabic words with lam-alef,
// Hebrew, Latin, digits, spaces): embedding levels alone, and the whole way to shown text
// (shaping, levels, reordering). Each iteration runs both sides, in alternating order; "ratio" is
// fribidi's time over ours (above 1: ours is faster).

#include "BenchBeside.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/BiDi.h"
#include "controls/text/CGUIBiDiHelper.h"

#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// Built once, on the first call, which both benchmarks make before their timing starts.
const std::vector<unsigned short>& MixedText()
{
    static const std::vector<unsigned short> s_kText = []
    {
        const std::vector<std::vector<unsigned short>> kWords = {
            {0x0633, 0x0644, 0x0627, 0x0645},         // Arabic with lam-alef
            {0x0645, 0x062F, 0x0631, 0x0633, 0x0629}, // ta marbuta
            {'T', 'a', 'm', 's', 'e', 'l'},           {'1', '2', '3', '4'},
            {0x05E9, 0x05DC, 0x05D5, 0x05DD}, // Hebrew
            {0x0628, 0x064E, 0x064A, 0x0640, 0x062A}, {0x0627, 0x0644, 0x0622, 0x0646},
        };
        std::vector<unsigned short> kText;
        // The seven words and their spaces make 39 units a round: 26 rounds give 1014, two more
        // words 1025, and the resize below cuts the last space to leave exactly 1024.
        for (size_t i = 0; kText.size() < 1024; ++i)
        {
            const std::vector<unsigned short>& kWord = kWords[i % kWords.size()];
            kText.insert(kText.end(), kWord.begin(), kWord.end());
            kText.push_back(' ');
        }
        kText.resize(1024);
        return kText;
    }();
    return s_kText;
}

// The same units as MixedText() in the string type our side takes, so both sides work on equal
// input.
const Zt_String& MixedString()
{
    static const Zt_String s_kText(MixedText().data(), static_cast<unsigned int>(MixedText().size()));
    return s_kText;
}

// Both sides of a pair once per iteration, alternating which goes first; ratio: fribidi's time over ours
// (above 1: ours is faster). The reported time is both sides' together.
template <class Ours, class Reference> void Beside(benchmark::State& kState, Ours ours, Reference reference)
{
    const BesideSeconds kSeconds = TimeBeside(kState, ours, reference);
    CountTimes(kState, kSeconds, 1e6, "tamsel_us", "fribidi_us");
    kState.counters["ratio"] = kSeconds.reference / kSeconds.ours;
    // Items are text units of one side's steps, while the iteration time holds both sides. At 10
    // µs for ours and 30 µs for fribidi the rate shown is 1024 units per 40 µs, the speed of
    // neither side; compare the two by the counters above.
    kState.SetItemsProcessed(static_cast<int64_t>(kSeconds.steps) * static_cast<int64_t>(MixedText().size()));
}

// Levels alone, without shaping or reordering. All buffers are allocated before the timing, so
// neither side's figure includes them.
void BM_Levels(benchmark::State& kState)
{
    const Zt_String& kText = MixedString();
    std::vector<int> kOurLevels(BiDi::ciMaxUnits);
    // Widens each 16-bit unit to one fribidi character, which holds because the text has no
    // surrogate pairs.
    const std::vector<FriBidiChar> kChars(MixedText().begin(), MixedText().end());
    const FriBidiStrIndex iLength = static_cast<FriBidiStrIndex>(kChars.size());
    std::vector<FriBidiCharType> kTypes(kChars.size());
    std::vector<FriBidiBracketType> kBrackets(kChars.size());
    std::vector<FriBidiLevel> kLevels(kChars.size());
    Beside(
        kState,
        [&]
        {
            GetEmbeddingLevels(kText, kOurLevels.data());
            // Together these two calls make the compiler treat the levels as read, so it cannot
            // drop the work that wrote them.
            benchmark::DoNotOptimize(kOurLevels.data());
            benchmark::ClobberMemory();
        },
        [&]
        {
            // The order is fixed: bracket types need the character types, and the levels need
            // both.
            fribidi_get_bidi_types(kChars.data(), iLength, kTypes.data());
            fribidi_get_bracket_types(kChars.data(), iLength, kTypes.data(), kBrackets.data());
            // Lets fribidi find the base direction from the first strong character, here an Arabic
            // letter, so right to left. It is set anew in each step because the call writes the
            // direction it found back into it.
            FriBidiParType eBase = FRIBIDI_PAR_ON;
            benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(kTypes.data(), kBrackets.data(),
                                                                         iLength, &eBase, kLevels.data()));
            benchmark::ClobberMemory();
        });
}

void BM_Shown(benchmark::State& kState)
{
    const Zt_String& kText = MixedString();
    // Kept untouched as the source for every step, since shaping and reordering rewrite kChars in
    // place.
    const std::vector<FriBidiChar> kSource(MixedText().begin(), MixedText().end());
    const FriBidiStrIndex iLength = static_cast<FriBidiStrIndex>(kSource.size());
    std::vector<FriBidiChar> kChars(kSource.size());
    std::vector<FriBidiCharType> kTypes(kSource.size());
    std::vector<FriBidiBracketType> kBrackets(kSource.size());
    std::vector<FriBidiLevel> kLevels(kSource.size());
    std::vector<FriBidiArabicProp> kJoining(kSource.size());
    // Set on the class rather than on an object, so it is switched off again after the timing.
    CGUIBiDiHelper::SetActive(true);
    Beside(
        kState,
        [&]
        {
            // The shown string is made and destroyed inside the step, so our time includes both.
            bool bShaped = false;
            Zt_String kShown = ArabicUTFConverter::ConvertArabic(kText, bShaped);
            benchmark::DoNotOptimize(kShown.GetInternalUTF16());
            benchmark::DoNotOptimize(bShaped);
        },
        [&]
        {
            // Restores logical order and unshaped letters; without it the second step would work
            // on the first one's output. The copy counts in fribidi's time.
            kChars = kSource;
            fribidi_get_bidi_types(kChars.data(), iLength, kTypes.data());
            fribidi_get_bracket_types(kChars.data(), iLength, kTypes.data(), kBrackets.data());
            // The base direction is given here, not detected as in BM_Levels, and the reordering
            // below uses it too.
            FriBidiParType eBase = FRIBIDI_PAR_RTL;
            benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(kTypes.data(), kBrackets.data(),
                                                                         iLength, &eBase, kLevels.data()));
            // Joining types come from the characters alone, then are refined in place by their
            // neighbours and levels. Shaping reads them to pick the letter forms, and must run
            // before the reordering, while neighbours still stand in logical order.
            fribidi_get_joining_types(kChars.data(), iLength, kJoining.data());
            fribidi_join_arabic(kTypes.data(), iLength, kLevels.data(), kJoining.data());
            fribidi_shape(FRIBIDI_FLAGS_ARABIC | FRIBIDI_FLAG_SHAPE_MIRRORING, kLevels.data(), iLength,
                          kJoining.data(), kChars.data());
            // Treats the whole text as one line from offset 0; no map of the moved positions is
            // asked for.
            benchmark::DoNotOptimize(fribidi_reorder_line(0, kTypes.data(), iLength, 0, eBase, kLevels.data(),
                                                          kChars.data(), nullptr));
            benchmark::ClobberMemory();
        });
    CGUIBiDiHelper::SetActive(false);
}

// Manual time is needed because TimeBeside reports each iteration through SetIterationTime.
BENCHMARK(BM_Levels)->UseManualTime();
BENCHMARK(BM_Shown)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

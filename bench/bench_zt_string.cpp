// Zt_String beside std::u16string: appending characters one by one, and a UTF-8 round trip
// of a 64 KiB text. Each iteration runs both sides, in alternating order, and checks that they agree.

#include "BenchBeside.h"

#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// 64 KiB of UTF-8 with one-, two- and three-byte sequences.
std::string const& Text64K()
{
    static std::string const s_kText = []
    {
        std::string kText;
        char const* apcWords[] = {"plain ", "caf\xC3\xA9 ",
                                  ("\xE2\x82\xAC"
                                   "42 "),
                                  "\xCE\xB1\xCE\xB2\xCE\xB3 ", "\xE6\x97\xA5\xE6\x9C\xAC "};
        for (unsigned int i = 0; kText.size() < 65536 + 16; ++i)
            kText += apcWords[i % 5];
        kText.resize(kText.rfind(' ', 65535) + 1); // whole characters only
        return kText;
    }();
    return s_kText;
}

// A plain decoder and encoder for the std::u16string side (same rules for 1 to 3 bytes).
// They append to containers that keep their capacity from one run to the next, so the
// std::u16string figure is its best case, free of allocation.
void DecodeUTF8(std::string const& kBytes, std::u16string& kUnits)
{
    kUnits.clear();
    for (size_t i = 0; i < kBytes.size();)
    {
        unsigned char ucLead = static_cast<unsigned char>(kBytes[i]);
        if (ucLead < 0x80)
        {
            kUnits.push_back(ucLead);
            i += 1;
        }
        else if (ucLead < 0xE0)
        {
            kUnits.push_back(static_cast<char16_t>(((ucLead & 0x1F) << 6) | (kBytes[i + 1] & 0x3F)));
            i += 2;
        }
        else
        {
            kUnits.push_back(static_cast<char16_t>((ucLead << 12) | ((kBytes[i + 1] & 0x3F) << 6) |
                                                   (kBytes[i + 2] & 0x3F)));
            i += 3;
        }
    }
}

void EncodeUTF8(std::u16string const& kUnits, std::string& kBytes)
{
    kBytes.clear();
    for (char16_t cUnit : kUnits)
    {
        if (cUnit < 0x80)
        {
            kBytes.push_back(static_cast<char>(cUnit));
        }
        else if (cUnit < 0x800)
        {
            kBytes.push_back(static_cast<char>(0xC0 | (cUnit >> 6)));
            kBytes.push_back(static_cast<char>(0x80 | (cUnit & 0x3F)));
        }
        else
        {
            kBytes.push_back(static_cast<char>(0xE0 | (cUnit >> 12)));
            kBytes.push_back(static_cast<char>(0x80 | ((cUnit >> 6) & 0x3F)));
            kBytes.push_back(static_cast<char>(0x80 | (cUnit & 0x3F)));
        }
    }
}

// Both sides once per iteration, alternating which goes first; ratio: std::u16string's time over ours (above
// 1: Zt_String is faster). The reported time is both sides' together.
template <class Ours, class Reference>
BesideSeconds Beside(benchmark::State& kState, Ours ours, Reference reference)
{
    const BesideSeconds kSeconds = TimeBeside(kState, ours, reference);
    CountTimes(kState, kSeconds, 1e6, "zt_us", "u16string_us");
    kState.counters["ratio"] = kSeconds.reference / kSeconds.ours;
    return kSeconds;
}

// Strings of range(0) characters built one character at a time, 8192 characters per step on each side so
// that the clock's own cost stays out of the figure.
void BM_Append(benchmark::State& kState)
{
    unsigned int const uiCount = static_cast<unsigned int>(kState.range(0));
    unsigned int const uiStrings = 8192 / uiCount;
    Zt_String kLast;
    std::u16string kLastStd;
    const BesideSeconds kSeconds = Beside(
        kState,
        [&]
        {
            for (unsigned int s = 0; s < uiStrings; ++s)
            {
                Zt_String kString;
                for (unsigned int i = 0; i < uiCount; ++i)
                    kString += static_cast<unsigned short>('a' + i % 26);
                benchmark::DoNotOptimize(kString.GetInternalUTF16());
                kLast = kString;
            }
        },
        [&]
        {
            for (unsigned int s = 0; s < uiStrings; ++s)
            {
                std::u16string kString;
                for (unsigned int i = 0; i < uiCount; ++i)
                    kString += static_cast<char16_t>('a' + i % 26);
                benchmark::DoNotOptimize(kString.data());
                kLastStd = kString;
            }
        });
    if (kLast.GetLength() != kLastStd.size() ||
        !std::equal(kLastStd.begin(), kLastStd.end(), kLast.GetInternalUTF16()))
    {
        kState.SkipWithError("the two strings differ");
    }
    kState.SetItemsProcessed(static_cast<int64_t>(kSeconds.steps) * uiStrings * uiCount);
}

void BM_UTF8RoundTrip(benchmark::State& kState)
{
    std::string const& kText = Text64K();
    std::vector<unsigned char> kOut(kText.size() + 1);
    unsigned int uiBytes = 0;
    std::u16string kUnits;
    std::string kBytes;
    Beside(
        kState,
        [&]
        {
            Zt_String kString;
            kString.FromUTF8(reinterpret_cast<unsigned char const*>(kText.c_str()));
            uiBytes = kString.ToUTF8(kOut.data());
            benchmark::DoNotOptimize(uiBytes);
            benchmark::ClobberMemory();
        },
        [&]
        {
            DecodeUTF8(kText, kUnits);
            EncodeUTF8(kUnits, kBytes);
            benchmark::DoNotOptimize(kBytes.data());
            benchmark::ClobberMemory();
        });
    if (kBytes != kText || std::string(reinterpret_cast<char const*>(kOut.data()), kText.size()) != kText)
    {
        kState.SkipWithError("a round trip changed the text");
    }
    kState.SetBytesProcessed(kState.iterations() * static_cast<int64_t>(kText.size()));
}

BENCHMARK(BM_Append)->Arg(64)->Arg(1024)->Arg(8192)->UseManualTime();
BENCHMARK(BM_UTF8RoundTrip)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

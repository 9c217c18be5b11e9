// Zt_String beside std::u16string: appending characters one by one, and a UTF-8 round trip
// of a 64 KiB text. Each pair runs in the same program; the ratios are printed at the end.

#include "BenchRatioReporter.h"

#include "zt/Zt_String.h"

#include <benchmark/benchmark.h>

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
                                  "\xE2\x82\xAC"
                                  "42 ",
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

void BM_Append_ZtString(benchmark::State& kState)
{
    unsigned int const uiCount = static_cast<unsigned int>(kState.range(0));
    for (auto _ : kState)
    {
        Zt_String kString;
        for (unsigned int i = 0; i < uiCount; ++i)
            kString += static_cast<unsigned short>('a' + i % 26);
        benchmark::DoNotOptimize(kString.GetInternalUTF16());
    }
    kState.SetItemsProcessed(kState.iterations() * uiCount);
}

void BM_Append_U16String(benchmark::State& kState)
{
    unsigned int const uiCount = static_cast<unsigned int>(kState.range(0));
    for (auto _ : kState)
    {
        std::u16string kString;
        for (unsigned int i = 0; i < uiCount; ++i)
            kString += static_cast<char16_t>('a' + i % 26);
        benchmark::DoNotOptimize(kString.data());
    }
    kState.SetItemsProcessed(kState.iterations() * uiCount);
}

void BM_UTF8RoundTrip_ZtString(benchmark::State& kState)
{
    std::string const& kText = Text64K();
    std::vector<unsigned char> kOut(kText.size() + 1);
    for (auto _ : kState)
    {
        Zt_String kString;
        kString.FromUTF8(reinterpret_cast<unsigned char const*>(kText.c_str()));
        unsigned int uiBytes = kString.ToUTF8(kOut.data());
        benchmark::DoNotOptimize(uiBytes);
        benchmark::ClobberMemory();
    }
    kState.SetBytesProcessed(kState.iterations() * static_cast<int64_t>(kText.size()));
}

void BM_UTF8RoundTrip_U16String(benchmark::State& kState)
{
    std::string const& kText = Text64K();
    std::u16string kUnits;
    std::string kBytes;
    for (auto _ : kState)
    {
        DecodeUTF8(kText, kUnits);
        EncodeUTF8(kUnits, kBytes);
        benchmark::DoNotOptimize(kBytes.data());
        benchmark::ClobberMemory();
    }
    kState.SetBytesProcessed(kState.iterations() * static_cast<int64_t>(kText.size()));
}

BENCHMARK(BM_Append_ZtString)->Arg(64)->Arg(1024)->Arg(8192);
BENCHMARK(BM_Append_U16String)->Arg(64)->Arg(1024)->Arg(8192);
BENCHMARK(BM_UTF8RoundTrip_ZtString);
BENCHMARK(BM_UTF8RoundTrip_U16String);

} // namespace

int main(int argc, char** argv)
{
    return RunWithRatios(argc, argv, "_ZtString", "_U16String",
                         "Zt_String / std::u16string (time ratio, above 1 means Zt_String is slower)");
}

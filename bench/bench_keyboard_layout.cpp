// Reading a keyboard layout file whose first page holds one row of N keys (1,000 to 100,000),
// in XML and in the binary format, into the keyboard of push buttons (which builds and places one
// button per key) and into the self-drawn keyboard (which reads the layout and computes every
// key's rectangle). Reading is linear when the time per key ("us_per_key") stays flat as N grows.
// Beside them the shape an application has: a new keyboard of 400 x 200 without parent reads an XML
// layout of one page with one row of N different characters, once; only the reading is timed.

#include "../tests/controls/keyboards/KeyboardTestSupport.h"
#include "BenchNullWrappers.h"

#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace
{
void SetUpWrappers()
{
    CGUIComponentManager& registry = CGUIComponentManager::GetInstance();
    if (!registry.HasGfxWrap())
    {
        registry.SetGfxWrap(new NullGfxWrap(800, 600));
        registry.SetFntWrap(new NullFntWrap(7.0f, 12.0f));
    }
}

// The layout as an XML file; the test helpers' stream is too small for long rows.
std::string XmlOf(CGUIOnscreenKeyboardLayout& layout)
{
    streamtest::CMemoryStream stream(1u << 26);
    CGUIStreamWriterXML writer;
    writer.SetStreamingFile(stream.File());
    layout.WriteToStream(false);
    return stream.Written();
}

// One row of the given length on the first page; the other three pages hold one key each.
const std::string& LayoutFile(unsigned int keys, bool xml)
{
    static std::map<std::pair<unsigned int, bool>, std::string> files;
    std::string& file = files[std::make_pair(keys, xml)];
    if (file.empty())
    {
        kbtest::Line_t row(keys, kbtest::Key_t{1, "k", 0x6B, 1, {}});
        const kbtest::Line_t one{kbtest::Key_t{1, "x", 0x78, 1, {}}};
        CGUIOnscreenKeyboardLayout layout;
        kbtest::Build(layout, {{2, {row}}, {1, {one}}, {3, {one}}, {4, {one}}});
        if (xml)
        {
            file = XmlOf(layout);
        }
        else
        {
            file = kbtest::Serialise(false, [&layout]() { layout.WriteToStream(false); });
        }
    }
    return file;
}

// One page with one row of the given number of keys, the letters a to z over and over.
const std::string& CharacterRowFile(unsigned int keys)
{
    static std::map<unsigned int, std::string> files;
    std::string& file = files[keys];
    if (file.empty())
    {
        kbtest::Line_t row;
        for (unsigned int i = 0; i < keys; ++i)
        {
            const char character = static_cast<char>('a' + i % 26);
            row.push_back(
                kbtest::Key_t{1, std::string(1, character), static_cast<unsigned int>(character), 1, {}});
        }
        CGUIOnscreenKeyboardLayout layout;
        kbtest::Build(layout, {{2, {row}}});
        file = XmlOf(layout);
    }
    return file;
}

template <class Keyboard> void Read(benchmark::State& state, Keyboard& keyboard, bool xml)
{
    const unsigned int keys = static_cast<unsigned int>(state.range(0));
    const std::string& file = LayoutFile(keys, xml);
    for (auto _ : state)
    {
        streamtest::CMemoryStream stream(file);
        if (!keyboard.LoadLayout(stream.File(), Zt_String(xml ? "xml" : "bin")))
        {
            state.SkipWithError("layout not read");
            return;
        }
    }
    state.counters["us_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * keys * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(keys);
}

void BM_NewKeyboardReadsRowOfCharacters(benchmark::State& state)
{
    SetUpWrappers();
    const unsigned int keys = static_cast<unsigned int>(state.range(0));
    const std::string& file = CharacterRowFile(keys);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<CGUIKeyboard> keyboard(
            new CGUIKeyboard(nullptr, 0.0f, 0.0f, 400.0f, 200.0f, ObjectHandle_t(0), ObjectHandle_t(1)));
        streamtest::CMemoryStream stream(file);
        state.ResumeTiming();
        if (!keyboard->LoadLayout(stream.File(), Zt_String("xml")))
        {
            state.SkipWithError("layout not read");
            return;
        }
        state.PauseTiming();
        keyboard.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * keys * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(keys);
}

void BM_KeyboardReadsLongRow(benchmark::State& state)
{
    SetUpWrappers();
    CGUIKeyboard keyboard(nullptr, 0.0f, 0.0f, 800.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(1));
    Read(state, keyboard, true);
}

void BM_OnscreenKeyboardReadsLongRow(benchmark::State& state)
{
    SetUpWrappers();
    CGUIOnscreenKeyboard keyboard(nullptr, 0.0f, 0.0f, 800.0f, 300.0f, ObjectHandle_t(1));
    Read(state, keyboard, true);
}

void BM_KeyboardReadsLongBinaryRow(benchmark::State& state)
{
    SetUpWrappers();
    CGUIKeyboard keyboard(nullptr, 0.0f, 0.0f, 800.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(1));
    Read(state, keyboard, false);
}

void BM_OnscreenKeyboardReadsLongBinaryRow(benchmark::State& state)
{
    SetUpWrappers();
    CGUIOnscreenKeyboard keyboard(nullptr, 0.0f, 0.0f, 800.0f, 300.0f, ObjectHandle_t(1));
    Read(state, keyboard, false);
}
} // namespace

BENCHMARK(BM_NewKeyboardReadsRowOfCharacters)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_KeyboardReadsLongRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_OnscreenKeyboardReadsLongRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_KeyboardReadsLongBinaryRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_OnscreenKeyboardReadsLongBinaryRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();

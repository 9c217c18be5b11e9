// Writing and reading a 10,000-element XML stream through a memory file.
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const unsigned int kuiElements = 10000;

// A mix of the value kinds description files hold most.
void WriteElements(CGUIStreamWriter& rkWriter)
{
    // The text holds characters that XML reserves, and it is built once here so that the loop does
    // not time its construction.
    const Zt_String kText("Label <1> & 'more'");
    for (unsigned int i = 0; i < kuiElements; ++i)
    {
        switch (i % 5)
        {
        case 0:
            // Runs from -5000 at i = 0 to 4995 at i = 9995, so both signs are covered.
            rkWriter.WriteInt(static_cast<int>(i) - 5000, "ObjectID");
            break;
        case 1:
            // Quarters are exact in binary floating point: i = 6 gives 1.5.
            rkWriter.WriteFloat(static_cast<float>(i) * 0.25f, "XPos");
            break;
        case 2:
            rkWriter.WriteString(kText, "Text");
            break;
        case 3:
            // i stays below 10000, so it changes only the low bits and leaves the top byte at FF:
            // i = 3 gives 0xFF000003.
            rkWriter.WriteColor(ColorValue_t(0, 0xFF000000u | i), "Color");
            break;
        default:
            // Here i is 4, 9, 14 and so on, so the value alternates between false and true.
            rkWriter.WriteBool((i & 1) != 0, "Visible");
            break;
        }
    }
}

// Must take the same i % 5 branches with the same tag names as WriteElements, since the stream is
// read in the order it was written. A kind changed there has to change here too.
void ReadElements(CGUIStreamReader& rkReader)
{
    for (unsigned int i = 0; i < kuiElements; ++i)
    {
        switch (i % 5)
        {
        case 0:
            benchmark::DoNotOptimize(rkReader.ReadInt("ObjectID"));
            break;
        case 1:
            benchmark::DoNotOptimize(rkReader.ReadFloat("XPos"));
            break;
        case 2:
            benchmark::DoNotOptimize(rkReader.ReadString("Text"));
            break;
        case 3:
            benchmark::DoNotOptimize(rkReader.ReadColor("Color"));
            break;
        default:
            benchmark::DoNotOptimize(rkReader.ReadBool("Visible"));
            break;
        }
    }
}

std::vector<unsigned char> MakeStream()
{
    std::vector<unsigned char> kBuffer(1 << 20);
    Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    WriteElements(kWriter);
    // Cuts the buffer to the position reached by the writing, so that the reading benchmark gets
    // the stream without the unused rest of the 1 MiB.
    kBuffer.resize(kFile.GetPosition());
    return kBuffer;
}

void BM_XMLWrite10k(benchmark::State& state)
{
    std::vector<unsigned char> kBuffer(1 << 20);
    CGUIStreamWriterXML kWriter;
    for (auto _ : state)
    {
        // A new file over the same buffer lets each iteration write from the start again instead
        // of running on towards the buffer's end.
        Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
        kWriter.SetStreamingFile(&kFile);
        WriteElements(kWriter);
        if (kWriter.HasWriteFailed())
        {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kuiElements);
}
BENCHMARK(BM_XMLWrite10k)->Unit(benchmark::kMillisecond);

void BM_XMLRead10k(benchmark::State& state)
{
    std::vector<unsigned char> kStream = MakeStream();
    CGUIStreamReaderXML kReader;
    for (auto _ : state)
    {
        Zt_MemoryFile kFile(kStream.data(), static_cast<unsigned int>(kStream.size()), 1);
        kReader.SetStreamingFile(&kFile);
        ReadElements(kReader);
        // The reader outlives kFile, which ends with this iteration, so it is reset while the file
        // still exists.
        kReader.ResetStreamingFile();
    }
    state.SetItemsProcessed(state.iterations() * kuiElements);
}
BENCHMARK(BM_XMLRead10k)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

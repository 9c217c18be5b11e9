// Decoding one Motion-JPEG frame of a movie into the screen formats, beside libjpeg
// decoding the same chunk straight into an RGB buffer with the same IDCT.

#include "BenchBeside.h"
#include "controls/display/CGUIVideoData.h"
#include "controls/display/CGUIVideoDecoderMJPEG.h"
#include "resources/AviWriter.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <vector>

namespace
{
void LibjpegDecode(const unsigned char* pucFrame, unsigned int uiSize, unsigned char* pucOut)
{
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kError;
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, pucFrame, uiSize);
    jpeg_read_header(&kInfo, TRUE);
    kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&kInfo);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pucRow = pucOut + static_cast<size_t>(kInfo.output_scanline) * kInfo.output_width * 3;
        jpeg_read_scanlines(&kInfo, &pucRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
}

// range(0), range(1): frame size; range(2): 0 the 32-bit default format, 1 RGB565.
void BM_DecodeFrame(benchmark::State& state)
{
    const unsigned int uiWidth = static_cast<unsigned int>(state.range(0));
    const unsigned int uiHeight = static_cast<unsigned int>(state.range(1));
    const bool b565 = state.range(2) == 1;
    aviwriter::Bytes_t kFile =
        aviwriter::WriteAvi(uiWidth, uiHeight, aviwriter::PatternFrames(uiWidth, uiHeight, 4));
    Zt_MemoryFile kMemory(kFile.data(), static_cast<unsigned int>(kFile.size()), Zt_File::cuiModeRead);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    if (!kDecoder.Decode(kData, &kMemory))
    {
        state.SkipWithError("the movie did not decode");
        return;
    }
    kDecoder.SetBPP(b565 ? 2 : 4);
    kDecoder.SetDestinationFormat(b565 ? 0x2000000 : 0x4000003);
    std::vector<unsigned char> kOurs(static_cast<size_t>(uiWidth) * uiHeight * 4);
    std::vector<unsigned char> kTheirs(static_cast<size_t>(uiWidth) * uiHeight * 3);
    unsigned int uiFrame = 0;
    unsigned int uiOffset = 0;
    unsigned int uiSize = 0;
    const BesideSeconds kSeconds = TimeBeside(
        state,
        [&]
        {
            kData.SetCurrentFrame(uiFrame);
            kData.GetFrameData(uiOffset, uiSize);
            kDecoder.DecodeFrame(kData.GetData() + uiOffset, uiSize, kOurs.data());
        },
        [&]
        {
            LibjpegDecode(kData.GetData() + uiOffset, uiSize, kTheirs.data());
            uiFrame = (uiFrame + 1) % 4;
        });
    state.counters["time_ratio"] = kSeconds.ours / kSeconds.reference;
    state.counters["frames/s"] = static_cast<double>(state.iterations()) / kSeconds.ours;
}
} // namespace

BENCHMARK(BM_DecodeFrame)
    ->Args({320, 240, 0})
    ->Args({320, 240, 1})
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Decoding one Motion-JPEG frame of a movie into the screen formats, beside libjpeg decoding the same
// chunk straight into the same format with the same IDCT; both sides' frames are compared once first.

#include "BenchBeside.h"
#include "controls/display/CGUIVideoData.h"
#include "controls/display/CGUIVideoDecoderMJPEG.h"
#include "resources/AviWriter.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// libjpeg writing the same pixels as ours straight into the caller's buffer: the 32-bit format through
// its own byte order, RGB565 through its undithered 16-bit output (the same truncation as ours).
void LibjpegDecode(const unsigned char* pucFrame, unsigned int uiSize, bool b565, unsigned char* pucOut)
{
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kError;
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, pucFrame, uiSize);
    jpeg_read_header(&kInfo, TRUE);
    kInfo.dct_method = JDCT_FLOAT;
    kInfo.out_color_space = b565 ? JCS_RGB565 : JCS_EXT_BGRA;
    kInfo.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&kInfo);
    const size_t uiRow = static_cast<size_t>(kInfo.output_width) * (b565 ? 2 : 4);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pucRow = pucOut + kInfo.output_scanline * uiRow;
        jpeg_read_scanlines(&kInfo, &pucRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
}

// A frame buffer whose rows start on a 64-byte boundary on both sides: libjpeg-turbo picks its stores
// by the rows' alignment.
struct AlignedFrame
{
    explicit AlignedFrame(size_t uiBytes) : m_kBytes(uiBytes + 64) {}
    unsigned char* Data()
    {
        const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(m_kBytes.data());
        return m_kBytes.data() + ((64 - (uiAddress & 63)) & 63);
    }
    std::vector<unsigned char> m_kBytes;
};

// range(0), range(1): frame size; range(2): 0 the 32-bit default format, 1 RGB565.
void BM_DecodeFrame(benchmark::State& state)
{
    const unsigned int uiWidth = static_cast<unsigned int>(state.range(0));
    const unsigned int uiHeight = static_cast<unsigned int>(state.range(1));
    const bool b565 = state.range(2) == 1;
    const unsigned int uiFrames = 4;
    aviwriter::Bytes_t kFile =
        aviwriter::WriteAvi(uiWidth, uiHeight, aviwriter::PatternFrames(uiWidth, uiHeight, uiFrames));
    Zt_MemoryFile kMemory(kFile.data(), static_cast<unsigned int>(kFile.size()), Zt_File::cuiModeRead);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    if (!kDecoder.Decode(kData, &kMemory))
    {
        state.SkipWithError("the movie did not decode");
        return;
    }
    kDecoder.SetBPP(b565 ? 2 : 4);
    kDecoder.SetDestinationFormat(b565 ? CGUICommonEnums::IMAGETYPE_RGB565
                                       : CGUICommonEnums::IMAGETYPE_BGRA32);
    const size_t uiBytes = static_cast<size_t>(uiWidth) * uiHeight * (b565 ? 2 : 4);
    AlignedFrame kOurs(uiBytes);
    AlignedFrame kTheirs(uiBytes);
    const auto Frame = [&](unsigned int uiFrame)
    {
        unsigned int uiOffset = 0;
        unsigned int uiSize = 0;
        kData.SetCurrentFrame(uiFrame);
        kData.GetFrameData(uiOffset, uiSize);
        return std::make_pair(kData.GetData() + uiOffset, uiSize);
    };
    for (unsigned int ui = 0; ui < uiFrames; ++ui)
    {
        const auto kFrame = Frame(ui);
        kDecoder.DecodeFrame(kFrame.first, kFrame.second, kOurs.Data());
        LibjpegDecode(kFrame.first, kFrame.second, b565, kTheirs.Data());
        if (std::memcmp(kOurs.Data(), kTheirs.Data(), uiBytes) != 0)
        {
            state.SkipWithError("our frame differs from libjpeg's");
            return;
        }
    }
    // Both sides decode the same frames in the same order.
    unsigned int uiOurFrame = 0;
    unsigned int uiTheirFrame = 0;
    const BesideSeconds kSeconds = TimeBeside(
        state,
        [&]
        {
            const auto kFrame = Frame(uiOurFrame++ % uiFrames);
            kDecoder.DecodeFrame(kFrame.first, kFrame.second, kOurs.Data());
        },
        [&]
        {
            const auto kFrame = Frame(uiTheirFrame++ % uiFrames);
            LibjpegDecode(kFrame.first, kFrame.second, b565, kTheirs.Data());
        });
    state.counters["time_ratio"] = kSeconds.ours / kSeconds.reference;
    state.counters["frames/s"] = kSeconds.steps / kSeconds.ours;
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

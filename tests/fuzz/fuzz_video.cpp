// Movie files through the Motion-JPEG AVI decoder: the layout, then every indexed frame
// into the default 32-bit format and into RGB565, in buffers of the header's size.

#include <cstdint>
#include <string>
#include <vector>

#include "controls/display/CGUIVideoData.h"
#include "controls/display/CGUIVideoDecoderMJPEG.h"
#include "zt/Zt_MemoryFile.h"

namespace
{
// Larger claims are legal but would only measure the allocator.
constexpr unsigned long long cullMaxPixels = 1ULL << 22;
constexpr unsigned int cuiMaxFrames = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    if (!kDecoder.Decode(kData, &kFile))
    {
        return 0;
    }
    const unsigned long long ullPixels =
        static_cast<unsigned long long>(kData.GetWidth()) * kData.GetHeight();
    if (ullPixels == 0 || ullPixels > cullMaxPixels)
    {
        return 0;
    }
    std::vector<unsigned char> kBuffer(ullPixels * 4);
    const unsigned int uiFrames =
        kData.GetNumberOfFrames() < cuiMaxFrames ? kData.GetNumberOfFrames() : cuiMaxFrames;
    for (unsigned int uiPass = 0; uiPass < 2; ++uiPass)
    {
        kDecoder.SetBPP(uiPass == 0 ? 4 : 2);
        kDecoder.SetDestinationFormat(uiPass == 0 ? 0x4000003 : 0x2000000);
        for (unsigned int uiFrame = 0; uiFrame < uiFrames; ++uiFrame)
        {
            kData.SetCurrentFrame(uiFrame);
            unsigned int uiOffset = 0;
            unsigned int uiLength = 0;
            kData.GetFrameData(uiOffset, uiLength);
            kDecoder.DecodeFrame(kData.GetData() + uiOffset, uiLength, kBuffer.data());
        }
    }
    return 0;
}

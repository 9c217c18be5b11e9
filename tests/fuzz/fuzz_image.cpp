// Image files through the decoder registry, which probes every decoder: JPEG, PNG, BMP,
// TGA and the in-house RLE, RAW and BLU. Decoded into ARGB32 colour and A8 alpha at the image's own size.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    Vorb_Screen* pkScreen = fuzzsupport::ImageScreen();
    std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    kBytes.push_back('\0');
    Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
    unsigned uiWidth = 0;
    unsigned uiHeight = 0;
    unsigned uiBits = 0;
    bool bAlpha = false;
    Ruzo::GetImageInfo(&kFile, uiWidth, uiHeight, uiBits, bAlpha);
    Ruzo_Bitmap kBitmap;
    Ruzo::Load_Img(&kFile, pkScreen, &kBitmap, VORB_TYPE_ARGB32, 5u, 0u, 0u, 0u);
    return 0;
}

// Run-length image files through the in-house loader, then drawn from every destination format that reads
// them: unscaled, translucent, through the alpha entry point and magnified. Header bytes 24 to 35, which
// the images leave unused, steer the position, zoom and alpha.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_MemoryFile.h"

namespace
{
// Loads one image and draws it, with geometry taken from the same input, onto a small square
// bitmap of each type in this table. Input that does not load, or loads without a colour bitmap,
// ends the run before anything is drawn. Each destination takes two plain blits, one alpha blit
// and two stretches, and is released before the next is made.
const unsigned int kDestinations[] = {VORB_TYPE_RGB32, VORB_TYPE_ARGB32, VORB_TYPE_RGB565,
                                      VORB_TYPE_ARGB4444};
const unsigned int kSide = 23;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    Vorb_Screen* pkScreen = fuzzsupport::ImageScreen();
    std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    kBytes.push_back('\0');
    Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
    Ruzo_Bitmap kImage;
    if (!Ruzo::Load_ImgRLE(&kFile, pkScreen, &kImage, 0u, 0u, 0u) || kImage.m_pkColor == nullptr)
    {
        return 0;
    }
    // An index past the end of the input reads as 0, so short files still get defined values.
    auto Steer = [&](size_t uiAt) { return uiAt < uiSize ? static_cast<unsigned int>(pucData[uiAt]) : 0u; };
    // Byte 0 gives -128 and 255 gives 127, so the image can start far outside the 23-pixel square
    // on either side.
    const int iX = static_cast<int>(Steer(24)) - 128;
    const int iY = static_cast<int>(Steer(25)) - 128;
    const unsigned int uiZoomX = Steer(26) % 9;
    const unsigned int uiZoomY = Steer(27) % 9;
    const unsigned char ucAlpha = static_cast<unsigned char>(Steer(28));
    const unsigned int uiSrcX = Steer(29) % 16;
    const unsigned int uiSrcY = Steer(30) % 16;
    Vorb_Bitmap* pkSource = kImage.m_pkColor;
    const unsigned int uiWidth = pkSource->GetWidth();
    const unsigned int uiHeight = pkSource->GetHeight();
    for (unsigned int uiType : kDestinations)
    {
        Vorb_Bitmap* pkDst = pkScreen->CreateBitmap(uiType, kSide, kSide, false, nullptr);
        if (pkDst == nullptr)
        {
            continue;
        }
        pkDst->SetCliprect(1, 2, kSide - 2, kSide - 1);
        pkDst->Blit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iX, iY, 0u, 255, 0u);
        pkDst->Blit(pkSource, uiWidth, uiHeight, 0u, 0u, iX / 8, iY / 8, 0u, ucAlpha, 0u);
        pkDst->BlitAlpha(pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iX / 4, iY / 4, 0u, 255);
        // An offset beyond the image gives size 0 instead of wrapping round: width 10 with offset
        // 12 leaves 0 columns.
        const unsigned int uiSrcW = uiWidth > uiSrcX ? uiWidth - uiSrcX : 0u;
        const unsigned int uiSrcH = uiHeight > uiSrcY ? uiHeight - uiSrcY : 0u;
        pkDst->StretchBlit(pkSource, uiSrcW, uiSrcH, uiSrcX, uiSrcY, uiSrcW * uiZoomX, uiSrcH * uiZoomY, iX,
                           iY, 0u, ucAlpha, 0u);
        // Zooms and coordinates swap axes here, so the same bytes try a second shape and place.
        pkDst->StretchBlitAlpha(pkSource, nullptr, uiSrcW, uiSrcH, uiSrcX, uiSrcY, uiSrcW * uiZoomY,
                                uiSrcH * uiZoomX, iY, iX, 0u, 255);
        pkDst->Release();
    }
    return 0;
}

#pragma once

#include <png.h>

#include <vector>

// Image fixtures written as real PNG files in memory, for the paths that load them like any
// other image.
namespace pngfixture
{
// 8-bit samples, rows packed: RGB, or RGBA with bAlpha. Empty when libpng refuses.
inline std::vector<unsigned char> Encode(unsigned int uiWidth, unsigned int uiHeight,
                                         const std::vector<unsigned char>& kPacked, bool bAlpha)
{
    std::vector<unsigned char> kOut;
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = png_create_info_struct(pkPng);
    if (setjmp(png_jmpbuf(pkPng)) != 0)
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        return {};
    }
    png_set_write_fn(
        pkPng, &kOut,
        [](png_structp pkWriter, png_bytep pucData, png_size_t uiLength)
        {
            auto* pkTarget = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(pkWriter));
            pkTarget->insert(pkTarget->end(), pucData, pucData + uiLength);
        },
        [](png_structp) {});
    png_set_IHDR(pkPng, pkInfo, uiWidth, uiHeight, 8, bAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    const unsigned int uiRowBytes = uiWidth * (bAlpha ? 4u : 3u);
    for (unsigned int uiY = 0; uiY < uiHeight; ++uiY)
    {
        png_write_row(pkPng, const_cast<png_bytep>(kPacked.data()) + uiY * uiRowBytes);
    }
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return kOut;
}

// An opaque RGB file of the pixels fnPixel(x, y) gives as 0xAARRGGBB.
template <class PixelFn>
std::vector<unsigned char> EncodeOpaque(unsigned int uiWidth, unsigned int uiHeight, PixelFn fnPixel)
{
    std::vector<unsigned char> kPacked;
    for (unsigned int uiY = 0; uiY < uiHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < uiWidth; ++uiX)
        {
            const unsigned int uiPixel = fnPixel(uiX, uiY);
            kPacked.push_back(static_cast<unsigned char>(uiPixel >> 16));
            kPacked.push_back(static_cast<unsigned char>(uiPixel >> 8));
            kPacked.push_back(static_cast<unsigned char>(uiPixel));
        }
    }
    return Encode(uiWidth, uiHeight, kPacked, false);
}
} // namespace pngfixture

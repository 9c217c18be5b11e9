#pragma once

#include "decoders/Ruzo_Decoder.h"

#include <png.h>

// PNG through libpng: every image arrives as one little-endian ARGB32 word per pixel.
class Ruzo_Png : public Ruzo_Decoder
{
public:
    Ruzo_Png();
    ~Ruzo_Png() override;

    bool Init(Zt_File* file) override;
    void Release() override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    // Bit depth per channel after the transforms.
    unsigned GetColorBits() override;
    // Always true after the probe; after Load, whether some pixel is not opaque.
    bool HasAlpha() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;

    static double m_dScreenGamma;

    static void png_read_data(png_structp png, png_bytep data, size_t length);
    static png_voidp png_user_malloc(png_structp png, png_alloc_size_t size);
    static void png_user_free(png_structp png, png_voidp p);
    static void png_cexcept_error(png_structp png, png_const_charp message);

private:
    // The header of the file last accepted, shared by the class.
    struct Header
    {
        bool m_bAlpha;
        unsigned m_uiWidth;
        unsigned m_uiHeight;
        unsigned m_uiColorBits;
        png_structp m_pkPng;
        png_infop m_pkInfo;
    };
    static Header ms_kHeader;

    static bool ReadHeader(void* context);
    static bool ReadRows(void* context);
};

#pragma once

// Fixtures for the decoder tests: images written with libpng and libjpeg into memory, the libraries' own
// decodes of them as the yardstick, and a Vorb screen to make bitmaps with.

#include "decoders/Ruzo.h"
#include "decoders/Ruzo_Decoder.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_MemoryFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

typedef std::vector<unsigned char> Bytes;

struct ReleaseBitmap
{
    void operator()(Vorb_Bitmap* bitmap) const
    {
        if (bitmap != nullptr)
        {
            bitmap->Release();
        }
    }
};
typedef std::unique_ptr<Vorb_Bitmap, ReleaseBitmap> BitmapPtr;

// The library, one ARGB32 screen and the decoder registry for the length of a test.
class DecoderEnvironment
{
public:
    DecoderEnvironment() : library(Vorb::Init())
    {
        screen = library != nullptr ? library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u) : nullptr;
        Ruzo::Init();
    }
    ~DecoderEnvironment()
    {
        Ruzo::Exit();
        if (screen != nullptr)
        {
            screen->Release();
        }
        Vorb::Exit();
    }
    Vorb* library;
    Vorb_Screen* screen;
};

// A read-only file over a copy of the bytes.
class MemoryImage
{
public:
    explicit MemoryImage(const Bytes& bytes)
        : m_kBytes(bytes.empty() ? Bytes(1) : bytes),
          m_kFile(m_kBytes.data(), static_cast<unsigned>(bytes.size()), Zt_File::cuiModeRead)
    {
    }
    Zt_File* File() { return &m_kFile; }

private:
    Bytes m_kBytes;
    Zt_MemoryFile m_kFile;
};

struct PngImage
{
    unsigned width = 0;
    unsigned height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // Packed rows as libpng takes them (16-bit samples big-endian).
    Bytes rows;
    std::vector<png_color> palette;
    Bytes transparency; // palette alphas
    bool hasTransparentColour = false;
    png_color_16 transparentColour = {};
    double gamma = 0.0; // 0: no gAMA chunk
};

Bytes EncodePng(const PngImage& image);
// Pixels 0xAARRGGBB as libpng gives them with BGRA order, strip 16, expand, grey to RGB, a filler of 255
// and gamma 2.2 where the file has gAMA. Empty when libpng refuses the file.
std::vector<uint32_t> ReferencePng(const Bytes& file, unsigned& width, unsigned& height);

// Samples with components per pixel in the given colour space (JCS_GRAYSCALE, JCS_RGB, JCS_CMYK).
Bytes EncodeJpeg(unsigned width, unsigned height, int components, J_COLOR_SPACE space, const Bytes& samples,
                 int quality = 90, bool progressive = false);
// Pixels 0xAARRGGBB of libjpeg's default decode of a grey or colour file, alpha 255.
std::vector<uint32_t> ReferenceJpeg(const Bytes& file, unsigned& width, unsigned& height);

// The words of an ARGB32 bitmap, row by row.
std::vector<uint32_t> Pixels(Vorb_Bitmap* bitmap);
// The bytes of an A8 bitmap, row by row.
Bytes Levels(Vorb_Bitmap* bitmap);

Bytes ReadWholeFile(const std::string& path);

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
                 int quality = 90, bool progressive = false, bool arithmetic = false);
// Pixels 0xAARRGGBB of libjpeg's default decode of a grey or colour file, alpha 255.
std::vector<uint32_t> ReferenceJpeg(const Bytes& file, unsigned& width, unsigned& height);

// The words of an ARGB32 bitmap, row by row.
std::vector<uint32_t> Pixels(Vorb_Bitmap* bitmap);
// The bytes of an A8 bitmap, row by row.
Bytes Levels(Vorb_Bitmap* bitmap);

Bytes ReadWholeFile(const std::string& path);

// What Load_Img makes of a file through the bitmap record, into ARGB32 with an A8 alpha bitmap.
struct RecordLoad
{
    bool loaded = false;
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint32_t> color;
    Bytes firstPixelBytes; // the colour bitmap's first pixel as stored
    bool hasAlphaBitmap = false;
    Bytes alpha;
};
RecordLoad LoadThroughRecord(DecoderEnvironment& env, const Bytes& file);

// Image files of the formats without a library of their own, built byte by byte: the decoder
// tests' fixtures and the fuzz seeds.
inline void Put16(Bytes& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void Put32(Bytes& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct BmpFile
{
    unsigned width = 1;
    int height = 1;
    unsigned bits = 24;
    unsigned compression = 0;
    unsigned planes = 1;
    Bytes palette;    // 4 bytes per entry: blue, green, red, unused
    unsigned gap = 0; // junk bytes between the palette and the pixels
    Bytes pixels;     // the rows as stored, padding included
};

inline Bytes MakeBmp(const BmpFile& f)
{
    Bytes out{'B', 'M'};
    const unsigned dataOffset = 54 + static_cast<unsigned>(f.palette.size()) + f.gap;
    Put32(out, dataOffset + static_cast<unsigned>(f.pixels.size()));
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, f.width);
    Put32(out, static_cast<unsigned>(f.height));
    Put16(out, f.planes);
    Put16(out, f.bits);
    Put32(out, f.compression);
    for (int i = 0; i < 5; ++i)
    {
        Put32(out, 0);
    }
    out.insert(out.end(), f.palette.begin(), f.palette.end());
    out.insert(out.end(), f.gap, 0xEE);
    out.insert(out.end(), f.pixels.begin(), f.pixels.end());
    return out;
}

struct TgaFile
{
    Bytes id;
    unsigned mapType = 0;
    unsigned imageType = 2;
    unsigned mapLength = 0;
    unsigned entryBits = 0;
    unsigned width = 1;
    unsigned height = 1;
    unsigned bits = 24;
    unsigned descriptor = 0;
    Bytes map;
    Bytes pixels;
};

inline Bytes MakeTga(const TgaFile& f)
{
    Bytes out;
    out.push_back(static_cast<unsigned char>(f.id.size()));
    out.push_back(static_cast<unsigned char>(f.mapType));
    out.push_back(static_cast<unsigned char>(f.imageType));
    Put16(out, 0);
    Put16(out, f.mapLength);
    out.push_back(static_cast<unsigned char>(f.entryBits));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, f.width);
    Put16(out, f.height);
    out.push_back(static_cast<unsigned char>(f.bits));
    out.push_back(static_cast<unsigned char>(f.descriptor));
    out.insert(out.end(), f.id.begin(), f.id.end());
    out.insert(out.end(), f.map.begin(), f.map.end());
    out.insert(out.end(), f.pixels.begin(), f.pixels.end());
    return out;
}

inline Bytes MakeRaw(unsigned width, unsigned height, unsigned colorFormat, unsigned alphaFormat,
                     const Bytes& planes)
{
    Bytes out{'R', 'A', 'W', ' '};
    Put32(out, width);
    Put32(out, height);
    Put32(out, colorFormat);
    Put32(out, alphaFormat);
    out.insert(out.end(), planes.begin(), planes.end());
    return out;
}

inline Bytes MakeBlu(unsigned width, unsigned height, unsigned alphaOffset, unsigned alphaFlag,
                     const Bytes& planes, unsigned char fourth = 0)
{
    Bytes out{'B', 'L', 'U', fourth};
    Put32(out, width);
    Put32(out, height);
    Put32(out, alphaOffset);
    Put32(out, alphaFlag);
    out.insert(out.end(), planes.begin(), planes.end());
    return out;
}

inline Bytes MakeRle(unsigned indexBits, unsigned width, unsigned height, unsigned dataOffset, unsigned size)
{
    Bytes out{'V', 'o', 'r', 'b', '_', 'R', 'L', 'E'};
    out.insert(out.end(), {static_cast<unsigned char>(indexBits), 0, 1, 0, 8, 8, 8, 6});
    Put32(out, width);
    Put32(out, height);
    out.resize(36, 0);
    Put32(out, dataOffset);
    while (out.size() < size)
    {
        out.push_back(static_cast<unsigned char>(out.size()));
    }
    return out;
}

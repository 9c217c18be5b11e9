/*
 * Presents a raw plane file as a colour bitmap and an optional alpha bitmap instead of decoding
 * it. Init keeps the 20-byte header in a buffer shared by all instances, and the getters and the
 * attach parse it on each call, so a later Init changes what earlier instances report. The attach
 * checks the formats and the file size, then creates bitmaps from the source's bytes; a grey
 * colour plane is first converted into a block of its own.
 */
#include "decoders/Ruzo_RAW.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_InHouseSource.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"

#include <cstddef>
#include <cstring>

namespace
{
// The 20-byte header of the file last accepted.
unsigned char g_CurrentRAWImageInfo[20];

const unsigned kHeaderSize = 20;
// The plane formats a file may name: the framework's image-type codes, which this layer
// cannot include.
enum PlaneFormat_t : unsigned
{
    // The top byte of each code is also the plane's bytes per pixel, which the attach takes with a
    // shift by 24: 0x2000000 gives 2 and 0x4000003 gives 4. A new code has to keep to this.
    PLANE_A8 = 0x1000000u,
    PLANE_GREY8 = 0x1000002u,
    PLANE_RGB565 = 0x2000000u,
    PLANE_ARGB4444 = 0x2000003u,
    PLANE_BGRA32 = 0x4000003u,
    PLANE_RGBX32 = 0x4000004u
};

// The bitmap type of a plane format; VORB_TYPE_NONE for an unknown code.
unsigned BitmapTypeOf(unsigned format)
{
    switch (format)
    {
    case PLANE_A8:
        return VORB_TYPE_A8;
    case PLANE_GREY8:
    case PLANE_RGB565:
        return VORB_TYPE_RGB565;
    case PLANE_ARGB4444:
        return VORB_TYPE_ARGB4444;
    case PLANE_BGRA32:
        return VORB_TYPE_ARGB32;
    case PLANE_RGBX32:
        return VORB_TYPE_RGB32;
    default:
        return VORB_TYPE_NONE;
    }
}

// Grey bytes to RGB565 words, low byte first.
void ConvertGrey(const unsigned char* grey, unsigned char* out, unsigned long long pixels)
{
    for (unsigned long long i = 0; i < pixels; ++i)
    {
        const unsigned g = grey[i];
        // The three fields do not overlap, so they can be joined with OR. Grey 200 gives 25, 50
        // and 25, the word 0xCE59, stored as 59 CE.
        const unsigned word = (g >> 3) << 11 | (g >> 2) << 5 | (g >> 3);
        out[2 * i] = static_cast<unsigned char>(word);
        out[2 * i + 1] = static_cast<unsigned char>(word >> 8);
    }
}
} // namespace

bool Ruzo_RAW::Init(Zt_File* file)
{
    m_pkFile = file;
    return Ruzo_ReadHeader(file, g_CurrentRAWImageInfo, sizeof(g_CurrentRAWImageInfo), "RAW ", 4);
}

unsigned Ruzo_RAW::GetWidth()
{
    return Ruzo_Le32(g_CurrentRAWImageInfo + 4);
}

unsigned Ruzo_RAW::GetHeight()
{
    return Ruzo_Le32(g_CurrentRAWImageInfo + 8);
}

unsigned Ruzo_RAW::GetColorBits()
{
    // Byte 15 is the high byte of the little-endian colour format at offset 12, hence its bytes
    // per pixel: format 0x2000000 gives 16 bits.
    return static_cast<unsigned>(8 * static_cast<int>(static_cast<signed char>(g_CurrentRAWImageInfo[15])));
}

bool Ruzo_RAW::Load(Vorb_Bitmap*)
{
    return false;
}

Ruzo::DecoderType Ruzo_RAW::GetDecoderType()
{
    return Ruzo::DECODER_INHOUSE;
}

bool Ruzo_RAW::AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap)
{
    if (screen == nullptr || bitmap == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const unsigned width = GetWidth();
    const unsigned height = GetHeight();
    const unsigned colorFormat = Ruzo_Le32(g_CurrentRAWImageInfo + 12);
    const unsigned alphaFormat = Ruzo_Le32(g_CurrentRAWImageInfo + 16);
    const unsigned colorType = BitmapTypeOf(colorFormat);
    const unsigned alphaType = BitmapTypeOf(alphaFormat);
    // Only the colour format has to be known. An unknown alpha format counts as no alpha plane and
    // does not refuse the file.
    if (colorType == VORB_TYPE_NONE || width == 0 || height == 0)
    {
        return Ruzo_Refuse("its colour plane format is unknown or its picture has no pixels");
    }
    // Widened before multiplying, because 65536 x 65536 would wrap to 0 in 32 bits.
    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    const unsigned long long colorBytes = pixels * (colorFormat >> 24);
    const unsigned long long alphaBytes = alphaType != VORB_TYPE_NONE ? pixels * (alphaFormat >> 24) : 0;
    // The alpha plane follows the colour plane directly. A 100 x 50 RGB565 picture with an A8
    // plane needs 20 + 10000 + 5000 = 15020 bytes; a longer file is accepted.
    if (kHeaderSize + colorBytes + alphaBytes > m_pkFile->GetFilesize())
    {
        return Ruzo_Refuse(Ruzo_kRefusedFileSize);
    }
    Ruzo_InHouseSource source;
    if (!source.Open(m_pkFile, kHeaderSize))
    {
        return false;
    }

    Vorb_Bitmap* color = nullptr;
    Vorb_Bitmap* alpha = nullptr;
    if (colorFormat == PLANE_GREY8)
    {
        // Both planes get blocks of their own; the file's bytes are not needed afterwards.
        unsigned char* converted = static_cast<unsigned char*>(Zt_Malloc(static_cast<size_t>(pixels * 2)));
        unsigned char* alphaCopy =
            alphaBytes != 0 ? static_cast<unsigned char*>(Zt_Malloc(static_cast<size_t>(alphaBytes)))
                            : nullptr;
        // A null alphaCopy can also mean that there is no alpha plane, so alphaBytes has to tell
        // that case from a failed allocation.
        if (converted == nullptr || (alphaBytes != 0 && alphaCopy == nullptr))
        {
            Zt_Free(converted);
            Zt_Free(alphaCopy);
            return false;
        }
        ConvertGrey(source.GetData(), converted, pixels);
        if (alphaCopy != nullptr)
        {
            // The offset is the grey plane's size in the file, one byte per pixel, not the doubled
            // size of the converted block.
            std::memcpy(alphaCopy, source.GetData() + colorBytes, static_cast<size_t>(alphaBytes));
        }
        color = Ruzo_InHouseSource::CreateOwning(screen, colorType, width, height, converted);
        // The converted block counts as handed over once CreateOwning is called, so only the alpha
        // copy is freed here.
        if (color == nullptr)
        {
            Zt_Free(alphaCopy);
            return false;
        }
        if (alphaCopy != nullptr)
        {
            alpha = Ruzo_InHouseSource::CreateOwning(screen, alphaType, width, height, alphaCopy);
        }
    }
    else
    {
        color = source.CreateBitmap(screen, colorType, width, height, 0);
        // An alpha bitmap over a copy that no colour bitmap holds would outlive its memory.
        if (color == nullptr)
        {
            return false;
        }
        if (alphaBytes != 0)
        {
            alpha = source.CreateBitmap(screen, alphaType, width, height, colorBytes);
        }
    }
    // The caller's bitmap is first changed here, so every earlier failure leaves it as it was.
    // When no alpha bitmap could be made, the attach still succeeds and the alpha member keeps its
    // value.
    bitmap->m_pkColor = color;
    // ARGB32 and ARGB4444 planes find out on unlock whether they hold alpha.
    color->Lock();
    color->Unlock(0, 0, 0, 0);
    if (alpha != nullptr)
    {
        bitmap->m_pkAlpha = alpha;
    }
    return true;
}

#include "decoders/Ruzo_RLE.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_InHouseSource.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"
#include "zt/Zt_File.h"

#include <cstring>

namespace
{
// The first 44 bytes of the file last accepted: header and the colour table's first entry.
unsigned char g_CurrentPrecompiledImageInfo[44];

const unsigned char kMagic[8] = {'V', 'o', 'r', 'b', '_', 'R', 'L', 'E'};
const unsigned kIndexBitsOffset = 8;
const unsigned kChannelBitsOffset = 12;
const unsigned kWidthOffset = 16;
const unsigned kHeightOffset = 20;
const unsigned kDataOffsetOffset = 36;
} // namespace

bool Ruzo_RLE::Init(Zt_File* file)
{
    m_pkFile = file;
    return Ruzo_ReadHeader(file, g_CurrentPrecompiledImageInfo, sizeof(g_CurrentPrecompiledImageInfo), kMagic,
                           sizeof(kMagic));
}

unsigned Ruzo_RLE::GetWidth()
{
    return Ruzo_Le32(g_CurrentPrecompiledImageInfo + kWidthOffset);
}

unsigned Ruzo_RLE::GetHeight()
{
    return Ruzo_Le32(g_CurrentPrecompiledImageInfo + kHeightOffset);
}

unsigned Ruzo_RLE::GetColorBits()
{
    const unsigned char* bits = g_CurrentPrecompiledImageInfo + kChannelBitsOffset;
    return static_cast<unsigned>(bits[0]) + bits[1] + bits[2] + bits[3];
}

bool Ruzo_RLE::Load(Vorb_Bitmap*)
{
    return false;
}

Ruzo::DecoderType Ruzo_RLE::GetDecoderType()
{
    return Ruzo::DECODER_INHOUSE;
}

bool Ruzo_RLE::AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap)
{
    if (screen == nullptr || bitmap == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    unsigned type = VORB_TYPE_NONE;
    switch (g_CurrentPrecompiledImageInfo[kIndexBitsOffset])
    {
    case 8:
        type = VORB_TYPE_RGB32RLE8;
        break;
    case 16:
        type = VORB_TYPE_RGB32RLE16;
        break;
    default:
        return Ruzo_Refuse("its colour indices are not of 8 or 16 bits");
    }
    // The bitmap walks the run-length data from the stored offset, so it has to lie inside the file.
    const unsigned width = GetWidth();
    const unsigned height = GetHeight();
    if (width == 0 || height == 0 ||
        Ruzo_Le32(g_CurrentPrecompiledImageInfo + kDataOffsetOffset) >= m_pkFile->GetFilesize())
    {
        return Ruzo_Refuse("its picture has no pixels or its data lies beyond the end of the file");
    }
    // The run-length bitmap reads its header, colour table and data from the start of the memory.
    Ruzo_InHouseSource source;
    if (!source.Open(m_pkFile, 0))
    {
        return false;
    }
    Vorb_Bitmap* color = source.CreateBitmap(screen, type, width, height, 0);
    if (color == nullptr)
    {
        return false;
    }
    // The blits keep every read of the stream and the colour table inside the file's bytes.
    static_cast<Vorb_BitmapRGB32RLE*>(color)->SetImageSize(m_pkFile->GetFilesize());
    bitmap->m_pkColor = color;
    return true;
}

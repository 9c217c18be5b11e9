#include "decoders/Ruzo_BLU.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_InHouseSource.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_File.h"

#include <cstring>

namespace
{
// The 20-byte header of the file last accepted.
unsigned char g_CurrentBLUImageInfo[20];

const unsigned kHeaderSize = 20;
} // namespace

bool Ruzo_BLU::Init(Zt_File* file)
{
    m_pkFile = file;
    // The fourth magic byte varies between writers and is not checked.
    return Ruzo_ReadHeader(file, g_CurrentBLUImageInfo, sizeof(g_CurrentBLUImageInfo), "BLU", 3);
}

unsigned Ruzo_BLU::GetWidth()
{
    return Ruzo_Le32(g_CurrentBLUImageInfo + 4);
}

unsigned Ruzo_BLU::GetHeight()
{
    return Ruzo_Le32(g_CurrentBLUImageInfo + 8);
}

unsigned Ruzo_BLU::GetColorBits()
{
    return 16;
}

bool Ruzo_BLU::Load(Vorb_Bitmap*)
{
    return false;
}

Ruzo::DecoderType Ruzo_BLU::GetDecoderType()
{
    return Ruzo::DECODER_INHOUSE;
}

bool Ruzo_BLU::AttachColorsAndAlphaMaskToBitmap(Vorb_Screen* screen, Ruzo_Bitmap* bitmap)
{
    if (screen == nullptr || bitmap == nullptr || m_pkFile == nullptr)
    {
        return false;
    }
    const unsigned width = GetWidth();
    const unsigned height = GetHeight();
    const bool hasAlpha = Ruzo_Le32(g_CurrentBLUImageInfo + 16) != 0;
    if (width == 0 || height == 0)
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    const unsigned long long colorBytes = pixels * 2;
    const unsigned long long fileSize = m_pkFile->GetFilesize();
    const bool inPlace = m_pkFile->GetConstantData() != nullptr;
    // In place the alpha plane sits where the offset field says; a copy holds it right after the colours.
    const unsigned long long alphaOffset = inPlace ? Ruzo_Le32(g_CurrentBLUImageInfo + 12) : colorBytes;
    if (kHeaderSize + colorBytes > fileSize || (hasAlpha && kHeaderSize + alphaOffset + pixels > fileSize))
    {
        return Ruzo_Refuse(Ruzo_kRefusedFileSize);
    }
    Ruzo_InHouseSource source;
    if (!source.Open(m_pkFile, kHeaderSize))
    {
        return false;
    }
    Vorb_Bitmap* color = source.CreateBitmap(screen, VORB_TYPE_RGB565, width, height, 0);
    // An alpha bitmap over a copy that no colour bitmap holds would outlive its memory.
    if (color == nullptr)
    {
        return false;
    }
    bitmap->m_pkColor = color;
    color->Lock();
    color->Unlock(0, 0, 0, 0);
    if (hasAlpha)
    {
        Vorb_Bitmap* alpha = source.CreateBitmap(screen, VORB_TYPE_A8, width, height, alphaOffset);
        if (alpha != nullptr)
        {
            bitmap->m_pkAlpha = alpha;
        }
    }
    return true;
}

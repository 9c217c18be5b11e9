#include "wrappers/CGUIBitmapWriter.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_PlatformFile.h"

#include <new>

unsigned int CGUIBitmapWriter::siCount = 0;

namespace
{
const unsigned int cuiHeaderSize = 54;

void Put16(unsigned char* pucTarget, unsigned int uiValue)
{
    pucTarget[0] = static_cast<unsigned char>(uiValue);
    pucTarget[1] = static_cast<unsigned char>(uiValue >> 8);
}

void Put32(unsigned char* pucTarget, unsigned int uiValue)
{
    Put16(pucTarget, uiValue);
    Put16(pucTarget + 2, uiValue >> 16);
}

// Blue, green, red, alpha of one source pixel.
void ConvertPixel(const unsigned char* s, const CGUICommonEnums::ImageType_t& eType, unsigned char* d)
{
    switch (eType)
    {
    case CGUICommonEnums::IMAGETYPE_GREY8:
        d[0] = s[0];
        d[1] = s[0];
        d[2] = s[0];
        d[3] = 255;
        break;
    case CGUICommonEnums::IMAGETYPE_RGB565:
        d[0] = static_cast<unsigned char>((s[0] & 0x1F) << 3);
        d[1] = static_cast<unsigned char>((((s[1] & 7) << 3) + (s[0] >> 5)) << 2);
        d[2] = static_cast<unsigned char>(s[1] & 0xF8);
        d[3] = 255;
        break;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
        d[0] = s[3];
        d[1] = s[2];
        d[2] = s[1];
        d[3] = s[0];
        break;
    case CGUICommonEnums::IMAGETYPE_ABGR32:
        d[0] = s[1];
        d[1] = s[2];
        d[2] = s[3];
        d[3] = s[0];
        break;
    case CGUICommonEnums::IMAGETYPE_RGBA32:
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = s[3];
        break;
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = s[3];
        break;
    default:
        d[0] = 0;
        d[1] = 0;
        d[2] = 255;
        d[3] = 255;
        break;
    }
}

// Bytes a source pixel of the type takes at least; unknown types read nothing.
unsigned int BytesRead(const CGUICommonEnums::ImageType_t& eType)
{
    switch (eType)
    {
    case CGUICommonEnums::IMAGETYPE_GREY8:
        return 1;
    case CGUICommonEnums::IMAGETYPE_RGB565:
        return 2;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_ABGR32:
    case CGUICommonEnums::IMAGETYPE_RGBA32:
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        return 4;
    default:
        return 0;
    }
}
} // namespace

Zt_String CGUIBitmapWriter::GetFreeFilename(const Zt_String& kPrefix)
{
    CGUIFileSysWrap& rkFiles = CGUIComponentManager::GetInstance().GetFileSystem();
    Zt_String kName = kPrefix + "_" + Zt_String(siCount) + ".bmp";
    while (rkFiles.CheckIfFileExists(kName))
    {
        ++siCount;
        kName = kPrefix + "_" + Zt_String(siCount) + ".bmp";
    }
    return kName;
}

unsigned char* CGUIBitmapWriter::CreateBMPData(unsigned char* pucData, const unsigned int& uiWidth,
                                               const unsigned int& uiHeight,
                                               const unsigned int& uiBytesPerPixel,
                                               const CGUICommonEnums::ImageType_t& eType,
                                               const bool& bRowsBottomUp, unsigned int& ruiSize)
{
    ruiSize = 0;
    // In 64 bits, and no more than the 32-bit size fields of the file can describe.
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight * 4ull;
    if (pucData == nullptr || ullSize > 0xFFFFFFFFull - cuiHeaderSize)
    {
        return nullptr;
    }
    // A pixel step smaller than the type's pixel would read past the buffer's end.
    if (uiBytesPerPixel < BytesRead(eType))
    {
        return nullptr;
    }
    unsigned char* pucPixels = new (std::nothrow) unsigned char[ullSize == 0 ? 1 : ullSize];
    if (pucPixels == nullptr)
    {
        return nullptr;
    }
    ruiSize = static_cast<unsigned int>(ullSize);
    for (unsigned int r = 0; r < uiHeight; ++r)
    {
        const unsigned long long ullOutRow = bRowsBottomUp ? r : uiHeight - 1u - r;
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            const unsigned long long j = static_cast<unsigned long long>(r) * uiWidth + x;
            const unsigned long long ullOut = (ullOutRow * uiWidth + x) * 4ull;
            ConvertPixel(pucData + j * uiBytesPerPixel, eType, pucPixels + ullOut);
        }
    }
    return pucPixels;
}

void CGUIBitmapWriter::WriteBMP(const Zt_String& kPath, unsigned char* pucPixels, const unsigned int& uiWidth,
                                const unsigned int& uiHeight)
{
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight * 4ull;
    if (ullSize > 0xFFFFFFFFull - cuiHeaderSize || (pucPixels == nullptr && ullSize != 0))
    {
        return;
    }
    Zt_PlatformFile* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, Zt_File::cuiModeWrite);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        delete pkFile;
        return;
    }
    unsigned char aucHeader[cuiHeaderSize] = {};
    aucHeader[0] = 'B';
    aucHeader[1] = 'M';
    Put32(aucHeader + 2, static_cast<unsigned int>(cuiHeaderSize + ullSize));
    Put32(aucHeader + 10, cuiHeaderSize);
    Put32(aucHeader + 14, 40);
    Put32(aucHeader + 18, uiWidth);
    Put32(aucHeader + 22, uiHeight);
    Put16(aucHeader + 26, 1);
    Put16(aucHeader + 28, 32);
    Put32(aucHeader + 34, static_cast<unsigned int>(ullSize));
    pkFile->Write8(aucHeader, 2);
    pkFile->Write8(aucHeader + 2, 12);
    pkFile->Write8(aucHeader + 14, 40);
    if (ullSize != 0)
    {
        pkFile->Write8(pucPixels, static_cast<unsigned int>(ullSize));
    }
    pkFile->Reset();
    delete pkFile;
}

void CGUIBitmapWriter::WriteBufferToBMP(const Zt_String& kPrefix, unsigned char* pucBuffer,
                                        const unsigned int& uiWidth, const unsigned int& uiHeight,
                                        const unsigned int& uiBytesPerPixel,
                                        const CGUICommonEnums::ImageType_t& eType)
{
    if (pucBuffer == nullptr)
    {
        return;
    }
    const Zt_String kPath = GetFreeFilename(kPrefix);
    unsigned int uiSize = 0;
    unsigned char* pucPixels =
        CreateBMPData(pucBuffer, uiWidth, uiHeight, uiBytesPerPixel, eType, false, uiSize);
    if (pucPixels == nullptr)
    {
        return;
    }
    WriteBMP(kPath, pucPixels, uiWidth, uiHeight);
    delete[] pucPixels;
}

void CGUIBitmapWriter::WriteBitmapPlaneToBMP(const Zt_String& kPath, const unsigned int& uiPlaneID)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIBitmapPlane* pkPlane = rkGfx.GetBitmapPlane(uiPlaneID);
    const int iWidth = static_cast<int>(pkPlane->GetWidth());
    const int iHeight = static_cast<int>(pkPlane->GetHeight());
    const unsigned int uiWidth = iWidth > 0 ? static_cast<unsigned int>(iWidth) : 0u;
    const unsigned int uiHeight = iHeight > 0 ? static_cast<unsigned int>(iHeight) : 0u;
    Zt_TArray<unsigned char>* pkData = rkGfx.GetBitmapPlaneData(uiPlaneID);
    if (pkData == nullptr)
    {
        return;
    }
    const unsigned long long ullNeeded =
        static_cast<unsigned long long>(uiWidth) * uiHeight * pkPlane->GetBytesPerPixel();
    // The plane may have had no room for its pixels: then there is nothing to write.
    if (pkData->GetQuantity() != 0 && pkData->GetQuantity() >= ullNeeded)
    {
        unsigned int uiSize = 0;
        unsigned char* pucPixels =
            CreateBMPData(&(*pkData)[0], uiWidth, uiHeight, pkPlane->GetBytesPerPixel(),
                          pkPlane->GetImageType(), pkPlane->IsRowsBottomUp(), uiSize);
        if (pucPixels != nullptr)
        {
            WriteBMP(kPath, pucPixels, uiWidth, uiHeight);
            delete[] pucPixels;
        }
    }
    delete pkData;
}

void CGUIBitmapWriter::CreateScreenshot(const Zt_String& kPrefix)
{
    CGUI& rkRoot = CGUI::GetInstance();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiPlaneID =
        rkGfx.CreateBitmapPlane(rkRoot, rkRoot.GetCurrentWidth(), rkRoot.GetCurrentHeight());
    if (uiPlaneID == 0)
    {
        return;
    }
    rkRoot.RenderToBitmap(uiPlaneID, 0.0f, 0.0f);
    WriteBitmapPlaneToBMP(GetFreeFilename(kPrefix), uiPlaneID);
    rkGfx.DeleteBitmapPlane(uiPlaneID);
}

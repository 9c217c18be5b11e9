#include "resources/CGUIImageDecoder.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"

namespace
{
const CGUICommonEnums::ImageType_t caeKnownImageTypes[CGUIImageDecoder::cuiNOFImageTypes] = {
    0,         0x1000000, 0x1000001, 0x1000002, 0x1000003, 0x2000000, 0x2000001,
    0x2000002, 0x2000003, 0x2000004, 0x2000005, 0x2000006, 0x3000000, 0x3000001,
    0x4000000, 0x4000001, 0x4000002, 0x4000003, 0x4000004};

void Put(unsigned char* pucBuffer, unsigned int& ruiPosition, unsigned int uiValue)
{
    pucBuffer[ruiPosition++] = static_cast<unsigned char>(uiValue);
}

// A little-endian 16-bit word.
void Put16(unsigned char* pucBuffer, unsigned int& ruiPosition, unsigned int uiWord)
{
    Put(pucBuffer, ruiPosition, uiWord & 0xFF);
    Put(pucBuffer, ruiPosition, (uiWord >> 8) & 0xFF);
}
} // namespace

CGUIImageDecoder::CGUIImageDecoder()
{
    for (unsigned int i = 0; i < cuiNOFImageTypes; ++i)
    {
        m_aSupportedImageTypes[i].m_eImageType = caeKnownImageTypes[i];
        m_aSupportedImageTypes[i].m_bSupported = false;
    }
}

CGUIImageDecoder::~CGUIImageDecoder()
{
    m_kSupportedFileExtensions.RemoveAll();
}

void CGUIImageDecoder::WriteConvertedColor(const unsigned int& uiColor,
                                           const CGUICommonEnums::ImageType_t& eSource,
                                           const CGUICommonEnums::ImageType_t& eDestination,
                                           unsigned char* pucBuffer, unsigned int& ruiPosition,
                                           const unsigned char& ucPixelSize, const unsigned int& uiCount)
{
    if (eSource == eDestination)
    {
        ruiPosition += ucPixelSize;
        return;
    }

    unsigned int uiR = 0;
    unsigned int uiG = 0;
    unsigned int uiB = 0;
    unsigned int uiA = 0;
    switch (eSource)
    {
    case 0x4000000:
        uiA = (uiColor >> 24) & 0xFF;
        uiR = (uiColor >> 16) & 0xFF;
        uiG = (uiColor >> 8) & 0xFF;
        uiB = uiColor & 0xFF;
        break;
    case 0x1000002:
        uiR = uiG = uiB = uiColor & 0xFF;
        uiA = 255;
        break;
    case 0x2000000:
    {
        const unsigned int uiFirst = (uiColor >> 8) & 0xFF;
        const unsigned int uiSecond = uiColor & 0xFF;
        // The low bits of red stay set, so full red decodes to 255.
        uiR = (uiSecond & 0xF8) | 7;
        uiG = ((uiSecond & 7) * 32) | ((uiFirst / 8) & 0x1C);
        uiB = (uiFirst * 8) & 0xF8;
        uiA = 255;
        break;
    }
    default:
        break;
    }

    switch (eDestination)
    {
    case 0x1000002:
    {
        // One byte whatever the count.
        const float fGrey = 0.3f * static_cast<float>(uiR) + 0.59f * static_cast<float>(uiG) +
                            0.11f * static_cast<float>(uiB);
        Put(pucBuffer, ruiPosition, static_cast<unsigned int>(fGrey));
        return;
    }
    case 0x1000000:
    case 0x2000000:
    case 0x2000001:
    case 0x2000002:
    case 0x2000003:
    case 0x3000000:
    case 0x3000001:
    case 0x4000000:
    case 0x4000001:
    case 0x4000002:
    case 0x4000003:
    case 0x4000004:
        break;
    default:
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIImageLoader::WriteConvertedColor: not supported source format.\n"));
        ruiPosition += static_cast<unsigned int>(ucPixelSize) * uiCount;
        return;
    }

    for (unsigned int i = 0; i < uiCount; ++i)
    {
        switch (eDestination)
        {
        case 0x1000000:
            Put(pucBuffer, ruiPosition, uiA);
            break;
        case 0x2000000:
            Put(pucBuffer, ruiPosition, ((uiG * 8) & 0xE0) | (uiB / 8));
            Put(pucBuffer, ruiPosition, (uiR & 0xF8) | (uiG / 32));
            break;
        case 0x2000001:
            Put16(pucBuffer, ruiPosition, ((uiR >> 3) << 10) | ((uiG >> 3) << 5) | (uiB >> 3));
            break;
        case 0x2000002:
            Put16(pucBuffer, ruiPosition,
                  ((uiA >> 7) << 15) | ((uiR >> 3) << 10) | ((uiG >> 3) << 5) | (uiB >> 3));
            break;
        case 0x2000003:
            Put16(pucBuffer, ruiPosition,
                  ((uiA >> 4) << 12) | ((uiR >> 4) << 8) | ((uiG >> 4) << 4) | (uiB >> 4));
            break;
        case 0x3000000:
            Put(pucBuffer, ruiPosition, uiR);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiB);
            break;
        case 0x3000001:
            Put(pucBuffer, ruiPosition, uiB);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiR);
            break;
        case 0x4000000:
            Put(pucBuffer, ruiPosition, uiA);
            Put(pucBuffer, ruiPosition, uiR);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiB);
            break;
        case 0x4000001:
            Put(pucBuffer, ruiPosition, uiA);
            Put(pucBuffer, ruiPosition, uiB);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiR);
            break;
        case 0x4000003:
            Put(pucBuffer, ruiPosition, uiB);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiR);
            Put(pucBuffer, ruiPosition, uiA);
            break;
        default: // 0x4000002 and 0x4000004
            Put(pucBuffer, ruiPosition, uiR);
            Put(pucBuffer, ruiPosition, uiG);
            Put(pucBuffer, ruiPosition, uiB);
            Put(pucBuffer, ruiPosition, uiA);
            break;
        }
    }
}

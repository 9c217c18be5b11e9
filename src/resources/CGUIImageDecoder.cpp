/*
 * Converts single colours between pixel formats for the image decoders and sets up the list of
 * formats that a decoder can mark as supported. A conversion splits the source value into four
 * 8-bit channels, then looks for the destination: grey first, then the table with one byte per
 * channel, then the 16-bit table. The bytes go out through Put, which checks the buffer size and
 * moves the caller's position on. A new destination format needs a row in one of the tables, a new
 * source format a case in SplitColor.
 */
#include "resources/CGUIImageDecoder.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"

namespace
{
typedef CGUICommonEnums E;

// Has to hold exactly cuiNOFImageTypes codes: one too many does not compile, and one too few
// leaves a zero entry at the end.
const CGUICommonEnums::ImageType_t caeKnownImageTypes[CGUIImageDecoder::cuiNOFImageTypes] = {
    E::IMAGETYPE_NONE,     E::IMAGETYPE_A8,      E::IMAGETYPE_8BIT_1,  E::IMAGETYPE_GREY8,
    E::IMAGETYPE_8BIT_3,   E::IMAGETYPE_RGB565,  E::IMAGETYPE_RGB555,  E::IMAGETYPE_ARGB1555,
    E::IMAGETYPE_ARGB4444, E::IMAGETYPE_16BIT_4, E::IMAGETYPE_16BIT_5, E::IMAGETYPE_16BIT_6,
    E::IMAGETYPE_RGB24,    E::IMAGETYPE_BGR24,   E::IMAGETYPE_ARGB32,  E::IMAGETYPE_ABGR32,
    E::IMAGETYPE_RGBA32,   E::IMAGETYPE_BGRA32,  E::IMAGETYPE_RGBX32};

// The values index the channel array that SplitColor fills, and NOF_CHANNELS gives its size, so it
// has to stay last.
enum Channel_t
{
    CHANNEL_R,
    CHANNEL_G,
    CHANNEL_B,
    CHANNEL_A,
    NOF_CHANNELS
};

// Destinations of one byte per channel, in memory order.
struct ChannelOrder_t
{
    CGUICommonEnums::ImageType_t m_eType;
    // Has to match the number of channels listed in m_aeOrder. Slots left out there are zero,
    // which is CHANNEL_R, so a larger count would write extra red bytes.
    unsigned int m_uiBytes;
    Channel_t m_aeOrder[4];
};

// RGBX32 gets the alpha value in its fourth byte, just as RGBA32 does.
const ChannelOrder_t gakChannelOrders[] = {
    {E::IMAGETYPE_A8, 1, {CHANNEL_A}},
    {E::IMAGETYPE_RGB24, 3, {CHANNEL_R, CHANNEL_G, CHANNEL_B}},
    {E::IMAGETYPE_BGR24, 3, {CHANNEL_B, CHANNEL_G, CHANNEL_R}},
    {E::IMAGETYPE_ARGB32, 4, {CHANNEL_A, CHANNEL_R, CHANNEL_G, CHANNEL_B}},
    {E::IMAGETYPE_ABGR32, 4, {CHANNEL_A, CHANNEL_B, CHANNEL_G, CHANNEL_R}},
    {E::IMAGETYPE_RGBA32, 4, {CHANNEL_R, CHANNEL_G, CHANNEL_B, CHANNEL_A}},
    {E::IMAGETYPE_BGRA32, 4, {CHANNEL_B, CHANNEL_G, CHANNEL_R, CHANNEL_A}},
    {E::IMAGETYPE_RGBX32, 4, {CHANNEL_R, CHANNEL_G, CHANNEL_B, CHANNEL_A}},
};

// Destinations of one little-endian 16-bit word per pixel.
struct PackedFormat_t
{
    CGUICommonEnums::ImageType_t m_eType;
    // Takes channels of 0 to 255 and returns the pixel in the low 16 bits, the only ones written.
    unsigned int (*m_pfnPack)(unsigned int uiR, unsigned int uiG, unsigned int uiB, unsigned int uiA);
};

// For red 255, green 128, blue 64 the RGB565 row gives 0xF8 | 4 = 0xFC as the high byte and 0 | 8
// = 0x08 as the low one, so 0xFC08. ARGB1555 keeps only the top bit of alpha: 128 sets it, 127
// does not.
const PackedFormat_t gakPackedFormats[] = {
    {E::IMAGETYPE_RGB565, [](unsigned int uiR, unsigned int uiG, unsigned int uiB, unsigned int)
     { return (((uiG * 8) & 0xE0) | (uiB / 8)) | (((uiR & 0xF8) | (uiG / 32)) << 8); }},
    {E::IMAGETYPE_RGB555, [](unsigned int uiR, unsigned int uiG, unsigned int uiB, unsigned int)
     { return ((uiR >> 3) << 10) | ((uiG >> 3) << 5) | (uiB >> 3); }},
    {E::IMAGETYPE_ARGB1555, [](unsigned int uiR, unsigned int uiG, unsigned int uiB, unsigned int uiA)
     { return ((uiA >> 7) << 15) | ((uiR >> 3) << 10) | ((uiG >> 3) << 5) | (uiB >> 3); }},
    {E::IMAGETYPE_ARGB4444, [](unsigned int uiR, unsigned int uiG, unsigned int uiB, unsigned int uiA)
     { return ((uiA >> 4) << 12) | ((uiR >> 4) << 8) | ((uiG >> 4) << 4) | (uiB >> 4); }},
};

// Bytes at or past the buffer's size are counted but not written.
void Put(unsigned char* pucBuffer, unsigned int uiBufferSize, unsigned int& ruiPosition, unsigned int uiValue)
{
    if (ruiPosition < uiBufferSize)
    {
        pucBuffer[ruiPosition] = static_cast<unsigned char>(uiValue);
    }
    // Moving on even without a write leaves the position where an unlimited buffer would have it,
    // so a caller can tell from it that the output did not fit.
    ++ruiPosition;
}

// Splits a source colour into channels; sources without a known layout give zeros.
void SplitColor(unsigned int uiColor, CGUICommonEnums::ImageType_t eSource,
                unsigned int (&rauiChannels)[NOF_CHANNELS])
{
    unsigned int& ruiR = rauiChannels[CHANNEL_R];
    unsigned int& ruiG = rauiChannels[CHANNEL_G];
    unsigned int& ruiB = rauiChannels[CHANNEL_B];
    unsigned int& ruiA = rauiChannels[CHANNEL_A];
    ruiR = ruiG = ruiB = ruiA = 0;
    switch (eSource)
    {
    case E::IMAGETYPE_ARGB32:
        ruiA = (uiColor >> 24) & 0xFF;
        ruiR = (uiColor >> 16) & 0xFF;
        ruiG = (uiColor >> 8) & 0xFF;
        ruiB = uiColor & 0xFF;
        break;
    case E::IMAGETYPE_GREY8:
        ruiR = ruiG = ruiB = uiColor & 0xFF;
        ruiA = 255;
        break;
    case E::IMAGETYPE_RGB565:
    {
        // The source word is little-endian but was read big-endian, so the first byte holds the
        // low half: the word 0xFC08 arrives here as 0x08FC.
        const unsigned int uiFirst = (uiColor >> 8) & 0xFF;
        const unsigned int uiSecond = uiColor & 0xFF;
        // The low bits of red stay set, so full red decodes to 255.
        ruiR = (uiSecond & 0xF8) | 7;
        // Green is spread over both bytes: its upper three bits come from the second byte, its
        // lower three from the first. For 0x08FC that is 4 * 32 = 128, with nothing added from
        // 0x08. Full green decodes to 252.
        ruiG = ((uiSecond & 7) * 32) | ((uiFirst / 8) & 0x1C);
        ruiB = (uiFirst * 8) & 0xF8;
        ruiA = 255;
        break;
    }
    default:
        break;
    }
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
    // With this size Put holds back no write that a real buffer could take, so the caller must
    // have made room for all of the output.
    WriteConvertedColor(uiColor, eSource, eDestination, pucBuffer, 0xFFFFFFFFu, ruiPosition, ucPixelSize,
                        uiCount);
}

void CGUIImageDecoder::WriteConvertedColor(const unsigned int& uiColor,
                                           const CGUICommonEnums::ImageType_t& eSource,
                                           const CGUICommonEnums::ImageType_t& eDestination,
                                           unsigned char* pucBuffer, unsigned int uiBufferSize,
                                           unsigned int& ruiPosition, const unsigned char& ucPixelSize,
                                           const unsigned int& uiCount)
{
    // ucPixelSize counts only here and for an unsupported destination; elsewhere the bytes written
    // move the position.
    if (eSource == eDestination)
    {
        ruiPosition += ucPixelSize;
        return;
    }

    unsigned int auiChannels[NOF_CHANNELS];
    SplitColor(uiColor, eSource, auiChannels);

    // The weights add up to 1, which keeps the result within a byte, and the cast drops the
    // fraction: pure red gives 76.5 and is written as 76.
    if (eDestination == E::IMAGETYPE_GREY8)
    {
        // One byte whatever the count.
        const float fGrey = 0.3f * static_cast<float>(auiChannels[CHANNEL_R]) +
                            0.59f * static_cast<float>(auiChannels[CHANNEL_G]) +
                            0.11f * static_cast<float>(auiChannels[CHANNEL_B]);
        Put(pucBuffer, uiBufferSize, ruiPosition, static_cast<unsigned int>(fGrey));
        return;
    }
    for (const ChannelOrder_t& rkOrder : gakChannelOrders)
    {
        if (rkOrder.m_eType == eDestination)
        {
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                for (unsigned int uiByte = 0; uiByte < rkOrder.m_uiBytes; ++uiByte)
                {
                    Put(pucBuffer, uiBufferSize, ruiPosition, auiChannels[rkOrder.m_aeOrder[uiByte]]);
                }
            }
            return;
        }
    }
    for (const PackedFormat_t& rkFormat : gakPackedFormats)
    {
        if (rkFormat.m_eType == eDestination)
        {
            // Packed once before the loop, as all uiCount pixels have the same colour.
            const unsigned int uiWord = rkFormat.m_pfnPack(auiChannels[CHANNEL_R], auiChannels[CHANNEL_G],
                                                           auiChannels[CHANNEL_B], auiChannels[CHANNEL_A]);
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                // Low byte first, which makes the word little-endian on any platform: 0xFC08 is
                // written as 08 FC.
                Put(pucBuffer, uiBufferSize, ruiPosition, uiWord & 0xFF);
                Put(pucBuffer, uiBufferSize, ruiPosition, (uiWord >> 8) & 0xFF);
            }
            return;
        }
    }
    // Reached when the destination is in neither table. The position still moves past the whole
    // run, so later pixels keep their places: 5 pixels of 2 bytes skip 10.
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "),
        Zt_String("CGUIImageLoader::WriteConvertedColor: not supported source format.\n"));
    ruiPosition += static_cast<unsigned int>(ucPixelSize) * uiCount;
}

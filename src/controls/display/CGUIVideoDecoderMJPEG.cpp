#include "controls/display/CGUIVideoDecoderMJPEG.h"

#include "controls/display/CGUIVideoData.h"
#include "controls/display/VideoPixels.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "decoders/Ruzo_FileBytes.h"
#include "zt/Zt_File.h"
#include "zt/Zt_String.h"
#include <csetjmp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

const unsigned char huffman2_jpg[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07, 0x07,
    0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x14, 0x0D, 0x0C, 0x0B, 0x0B, 0x0C, 0x19, 0x12, 0x13, 0x0F, 0x14,
    0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20, 0x24, 0x2E, 0x27, 0x20, 0x22, 0x2C, 0x23, 0x1C,
    0x1C, 0x28, 0x37, 0x29, 0x2C, 0x30, 0x31, 0x34, 0x34, 0x34, 0x1F, 0x27, 0x39, 0x3D, 0x38, 0x32, 0x3C,
    0x2E, 0x33, 0x34, 0x32, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x09, 0x09, 0x09, 0x0C, 0x0B, 0x0C, 0x18, 0x0D,
    0x0D, 0x18, 0x32, 0x21, 0x1C, 0x21, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x01, 0x00, 0x01, 0x03, 0x01, 0x22,
    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xC4, 0x00, 0x1F, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
    0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF, 0xC4, 0x00, 0xB5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02,
    0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00, 0x00, 0x01, 0x7D, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05,
    0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08,
    0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17,
    0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43,
    0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85,
    0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4,
    0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1,
    0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA, 0xFF, 0xC4, 0x00, 0x1F, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    0x0B, 0xFF, 0xC4, 0x00, 0xB5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04,
    0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41,
    0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23,
    0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19,
    0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47,
    0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
    0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88,
    0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
    0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6,
    0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5,
    0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFF, 0xDA, 0x00,
    0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00, 0xF9, 0xFE, 0x8A, 0x28, 0xA0, 0x0F,
    0xFF, 0xD9,
};
const unsigned int huffman2_jpg_len = sizeof(huffman2_jpg);

namespace
{
// The smallest file that holds every fixed-offset field of the headers.
constexpr unsigned long long cullHeaderEnd = 116;

struct VideoJpegError
{
    jpeg_error_mgr m_kManager;
    std::jmp_buf m_kJump;
};

void ExitToFrameDecoder(j_common_ptr pkInfo)
{
    std::longjmp(reinterpret_cast<VideoJpegError*>(pkInfo->err)->m_kJump, 1);
}

// Damaged frames are expected input; the library's warnings would only fill stderr.
void DropMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr pkInfo)
{
    // The whole range was handed over: asking for more means the data ended early.
    ERREXIT(pkInfo, JERR_INPUT_EMPTY);
    return FALSE;
}

void SkipInputData(j_decompress_ptr pkInfo, long lCount)
{
    if (lCount <= 0)
    {
        return;
    }
    jpeg_source_mgr* pkSource = pkInfo->src;
    const size_t uCount = static_cast<size_t>(lCount);
    if (uCount > pkSource->bytes_in_buffer)
    {
        pkSource->next_input_byte += pkSource->bytes_in_buffer;
        pkSource->bytes_in_buffer = 0;
        return;
    }
    pkSource->next_input_byte += uCount;
    pkSource->bytes_in_buffer -= uCount;
}

void VideoMemorySource(j_decompress_ptr pkInfo, const unsigned char* pucData, unsigned int uiSize)
{
    if (pkInfo->src == nullptr)
    {
        pkInfo->src = static_cast<jpeg_source_mgr*>((*pkInfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(pkInfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    }
    jpeg_source_mgr* pkSource = pkInfo->src;
    pkSource->init_source = InitSource;
    pkSource->fill_input_buffer = FillInputBuffer;
    pkSource->skip_input_data = SkipInputData;
    pkSource->resync_to_restart = jpeg_resync_to_restart;
    pkSource->term_source = TermSource;
    pkSource->next_input_byte = pucData;
    pkSource->bytes_in_buffer = uiSize;
}

struct FrameJob
{
    const unsigned char* m_pucTables;
    unsigned int m_uiTablesLength;
    const unsigned char* m_pucFrame;
    unsigned int m_uiFrameSize;
    unsigned char* m_pucRow;
    unsigned int m_uiMaxWidth;
    unsigned int m_uiMaxHeight;
    unsigned char* m_pucDestination;
    bool m_b16Bit;
    CGUICommonEnums::ImageType_t m_eFormat;
};

// The library's own layout of a 32-bit format whose fourth byte is 255, or -1.
int DirectColorSpace(bool b16Bit, CGUICommonEnums::ImageType_t eFormat)
{
    if (b16Bit)
    {
        return -1;
    }
    switch (eFormat)
    {
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        return JCS_EXT_BGRA;
    case CGUICommonEnums::IMAGETYPE_RGBA32:
        return JCS_EXT_RGBA;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_RGBX32:
        return JCS_EXT_ARGB;
    case CGUICommonEnums::IMAGETYPE_ABGR32:
        return JCS_EXT_ABGR;
    default:
        return -1;
    }
}

// RGB565 words from rows of R, G, B, X bytes: the same values as from RGB rows, but the
// library fills four-byte rows with its vector code, and four bytes pack in vectors here too.
unsigned char* Pack565FromRGBX(const unsigned char* pucRGBX, unsigned int uiCount, unsigned char* pucOut)
{
    unsigned int ui = 0;
#if defined(__SSE2__)
    const __m128i kRed = _mm_set1_epi32(0xF8);
    const __m128i kGreen = _mm_set1_epi32(0xFC);
    const __m128i kBlue = _mm_set1_epi32(0xF8);
    const __m128i kBias32 = _mm_set1_epi32(0x8000);
    const __m128i kBias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    const auto Words = [&](const unsigned char* pucFour)
    {
        const __m128i kPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pucFour));
        const __m128i kR = _mm_slli_epi32(_mm_and_si128(kPixels, kRed), 8);
        const __m128i kG = _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(kPixels, 8), kGreen), 3);
        const __m128i kB = _mm_srli_epi32(_mm_and_si128(_mm_srli_epi32(kPixels, 16), kBlue), 3);
        // Biased so that the signed pack below keeps all 16 bits.
        return _mm_sub_epi32(_mm_or_si128(_mm_or_si128(kR, kG), kB), kBias32);
    };
    for (; ui + 8 <= uiCount; ui += 8)
    {
        const __m128i kWords =
            _mm_add_epi16(_mm_packs_epi32(Words(pucRGBX + ui * 4), Words(pucRGBX + ui * 4 + 16)), kBias16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pucOut + ui * 2), kWords);
    }
#endif
    for (; ui < uiCount; ++ui)
    {
        const unsigned char* puc = pucRGBX + ui * 4;
        const unsigned short usWord =
            static_cast<unsigned short>(((puc[0] & 0xF8) << 8) | ((puc[1] & 0xFC) << 3) | (puc[2] >> 3));
        std::memcpy(pucOut + ui * 2, &usWord, 2);
    }
    return pucOut + static_cast<size_t>(uiCount) * 2;
}

// Plain C on purpose: the error exit jumps back here, and a jump must not cross
// anything with a destructor.
void DecodeJpegFrame(const FrameJob& rkJob)
{
    jpeg_decompress_struct kInfo;
    VideoJpegError kError;
    std::memset(&kInfo, 0, sizeof(kInfo));
    kInfo.err = jpeg_std_error(&kError.m_kManager);
    kError.m_kManager.error_exit = ExitToFrameDecoder;
    kError.m_kManager.output_message = DropMessage;
    if (setjmp(kError.m_kJump) != 0)
    {
        jpeg_destroy_decompress(&kInfo);
        return;
    }
    jpeg_create_decompress(&kInfo);
    VideoMemorySource(&kInfo, rkJob.m_pucTables, rkJob.m_uiTablesLength);
    jpeg_read_header(&kInfo, FALSE);
    // Back to the start state, keeping the tables just read for the frame.
    kInfo.global_state = 200;
    VideoMemorySource(&kInfo, rkJob.m_pucFrame, rkJob.m_uiFrameSize);
    jpeg_read_header(&kInfo, TRUE);
    if (kInfo.image_width > rkJob.m_uiMaxWidth || kInfo.image_height > rkJob.m_uiMaxHeight ||
        kInfo.num_components != 3)
    {
        jpeg_destroy_decompress(&kInfo);
        return;
    }
    kInfo.dct_method = JDCT_FLOAT;
    // Where the library lays the pixels out itself, rows go straight into the destination.
    const int iDirect =
        kInfo.out_color_space == JCS_RGB ? DirectColorSpace(rkJob.m_b16Bit, rkJob.m_eFormat) : -1;
    const bool bPack565 = kInfo.out_color_space == JCS_RGB && rkJob.m_b16Bit &&
                          (rkJob.m_eFormat == CGUICommonEnums::IMAGETYPE_RGB565 ||
                           rkJob.m_eFormat == CGUICommonEnums::IMAGETYPE_ARGB1555);
    if (iDirect >= 0)
    {
        kInfo.out_color_space = static_cast<J_COLOR_SPACE>(iDirect);
    }
    else if (bPack565)
    {
        kInfo.out_color_space = JCS_EXT_RGBX;
    }
    jpeg_start_decompress(&kInfo);
    if (kInfo.output_components != (iDirect >= 0 || bPack565 ? 4 : 3))
    {
        jpeg_destroy_decompress(&kInfo);
        return;
    }
    unsigned char* pucOut = rkJob.m_pucDestination;
    if (iDirect >= 0)
    {
        // Rows that go straight into the destination are asked for several at a time, which saves the
        // library's per-call work without any buffer of ours.
        const size_t uiRowBytes = static_cast<size_t>(kInfo.output_width) * 4;
        const unsigned int cuiRows = 16;
        JSAMPROW apucRows[cuiRows];
        while (kInfo.output_scanline < kInfo.output_height)
        {
            const unsigned int uiLeft = kInfo.output_height - kInfo.output_scanline;
            const unsigned int uiAsked = uiLeft < cuiRows ? uiLeft : cuiRows;
            for (unsigned int ui = 0; ui < uiAsked; ++ui)
            {
                apucRows[ui] = pucOut + ui * uiRowBytes;
            }
            const unsigned int uiRead = jpeg_read_scanlines(&kInfo, apucRows, uiAsked);
            if (uiRead == 0)
            {
                break;
            }
            pucOut += uiRead * uiRowBytes;
        }
        jpeg_finish_decompress(&kInfo);
        jpeg_destroy_decompress(&kInfo);
        return;
    }
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pucRow = rkJob.m_pucRow;
        if (jpeg_read_scanlines(&kInfo, &pucRow, 1) != 1)
        {
            break;
        }
        if (bPack565)
        {
            pucOut = Pack565FromRGBX(rkJob.m_pucRow, kInfo.output_width, pucOut);
        }
        else
        {
            pucOut =
                WriteVideoPixels(rkJob.m_pucRow, kInfo.output_width, pucOut, rkJob.m_b16Bit, rkJob.m_eFormat);
        }
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
}
} // namespace

namespace
{
// One loop per format, so that the choice is made once per row, not per pixel.
template <class PixelF>
unsigned char* WriteRow(const unsigned char* pucRGB, unsigned int uiCount, unsigned char* pucOut,
                        unsigned int uiBytes, PixelF kPixel)
{
    for (unsigned int ui = 0; ui < uiCount; ++ui, pucRGB += 3, pucOut += uiBytes)
    {
        kPixel(pucRGB[0], pucRGB[1], pucRGB[2], pucOut);
    }
    return pucOut;
}

// Four bytes per pixel in the given byte order, stored as one word.
template <int R, int G, int B, int A>
unsigned char* WriteRow4(const unsigned char* pucRGB, unsigned int uiCount, unsigned char* pucOut)
{
    return WriteRow(pucRGB, uiCount, pucOut, 4,
                    [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                    {
                        const uint32_t uiWord = (static_cast<uint32_t>(ucR) << (8 * R)) |
                                                (static_cast<uint32_t>(ucG) << (8 * G)) |
                                                (static_cast<uint32_t>(ucB) << (8 * B)) | (255u << (8 * A));
                        unsigned char aucBytes[4];
                        for (int i = 0; i < 4; ++i)
                        {
                            aucBytes[i] = static_cast<unsigned char>(uiWord >> (8 * i));
                        }
                        std::memcpy(puc, aucBytes, 4);
                    });
}

} // namespace

unsigned char* WriteVideoPixels(const unsigned char* pucRGB, unsigned int uiCount, unsigned char* pucOut,
                                bool b16Bit, CGUICommonEnums::ImageType_t eFormat)
{
    if (b16Bit)
    {
        if (eFormat != CGUICommonEnums::IMAGETYPE_RGB565 && eFormat != CGUICommonEnums::IMAGETYPE_ARGB1555)
        {
            std::memset(pucOut, 0, static_cast<size_t>(uiCount) * 2);
            return pucOut + static_cast<size_t>(uiCount) * 2;
        }
        return WriteRow(pucRGB, uiCount, pucOut, 2,
                        [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                        {
                            const unsigned short usWord = static_cast<unsigned short>(
                                ((ucR & 0xF8) << 8) | ((ucG & 0xFC) << 3) | (ucB >> 3));
                            std::memcpy(puc, &usWord, 2);
                        });
    }
    switch (eFormat)
    {
    case CGUICommonEnums::IMAGETYPE_GREY8:
        return WriteRow(pucRGB, uiCount, pucOut, 1,
                        [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                        {
                            const float fSum = 0.299f * ucR + 0.587f * ucG;
                            *puc = static_cast<unsigned char>(fSum + 0.114f * ucB);
                        });
    case CGUICommonEnums::IMAGETYPE_RGB24:
        std::memcpy(pucOut, pucRGB, static_cast<size_t>(uiCount) * 3);
        return pucOut + static_cast<size_t>(uiCount) * 3;
    case CGUICommonEnums::IMAGETYPE_BGR24:
        return WriteRow(pucRGB, uiCount, pucOut, 3,
                        [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                        {
                            puc[0] = ucB;
                            puc[1] = ucG;
                            puc[2] = ucR;
                        });
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_RGBX32:
        return WriteRow4<1, 2, 3, 0>(pucRGB, uiCount, pucOut);
    case CGUICommonEnums::IMAGETYPE_ABGR32:
        return WriteRow4<3, 2, 1, 0>(pucRGB, uiCount, pucOut);
    case CGUICommonEnums::IMAGETYPE_RGBA32:
        return WriteRow4<0, 1, 2, 3>(pucRGB, uiCount, pucOut);
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        return WriteRow4<2, 1, 0, 3>(pucRGB, uiCount, pucOut);
    default:
        std::memset(pucOut, 0xFF, static_cast<size_t>(uiCount) * 4);
        return pucOut + static_cast<size_t>(uiCount) * 4;
    }
}

CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_b16BitOutput(false), m_pucRowBuffer(), m_uiParsePosition(0), m_uiFirstChunk(0),
      m_eDestinationFormat(CGUICommonEnums::IMAGETYPE_BGRA32), m_pucTables(), m_uiTablesLength(0),
      m_uiWidth(0), m_uiHeight(0)
{
    m_pucTables.reset(new (std::nothrow) unsigned char[huffman2_jpg_len]);
    if (m_pucTables != nullptr)
    {
        std::memcpy(m_pucTables.get(), huffman2_jpg, huffman2_jpg_len);
        m_uiTablesLength = huffman2_jpg_len;
    }
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG() {}

unsigned int CGUIVideoDecoderMJPEG::GetU32(unsigned char const* pucData)
{
    return static_cast<unsigned int>(pucData[0]) | (static_cast<unsigned int>(pucData[1]) << 8) |
           (static_cast<unsigned int>(pucData[2]) << 16) | (static_cast<unsigned int>(pucData[3]) << 24);
}

unsigned short CGUIVideoDecoderMJPEG::GetU16(unsigned char const* pucData)
{
    return static_cast<unsigned short>(pucData[0] | (pucData[1] << 8));
}

bool CGUIVideoDecoderMJPEG::CompareU32(unsigned char const* pucData, char const* pcText)
{
    return std::memcmp(pucData, pcText, 4) == 0;
}

bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkData, Zt_File* pkFile)
{
    m_pucRowBuffer.reset();
    m_uiWidth = 0;
    m_uiHeight = 0;
    m_kRefusal = Zt_String();
    auto Refuse = [this](const Zt_String& kReason)
    {
        m_kRefusal = kReason;
        return false;
    };
    if (pkFile == nullptr)
    {
        return Refuse(Zt_String("no file"));
    }
    const unsigned int uiLength = pkFile->GetFilesize();
    unsigned char* pucData = static_cast<unsigned char*>(const_cast<void*>(pkFile->GetConstantData()));
    if (pucData != nullptr)
    {
        rkData.SetData(pucData);
        rkData.SetDeleteDataOnDestruction(false);
    }
    else
    {
        pucData = new (std::nothrow) unsigned char[uiLength > 0 ? uiLength : 1];
        rkData.SetData(pucData);
        rkData.SetDeleteDataOnDestruction(true);
        if (pucData == nullptr || pkFile->Read8(pucData, uiLength) != uiLength)
        {
            return Refuse(Zt_String("could not be read whole"));
        }
    }
    const unsigned long long ullLength = uiLength;
    // Each fixed-offset field is read only when the file reaches past it.
    auto Is = [&](unsigned int uiOffset, const char* pcText)
    { return uiOffset + 4ULL <= ullLength && CompareU32(pucData + uiOffset, pcText); };
    if (ullLength < cullHeaderEnd || !Is(0, "RIFF"))
    {
        return Refuse(Zt_String("not a RIFF file of at least ") +
                      Zt_String(static_cast<unsigned int>(cullHeaderEnd)) + Zt_String(" bytes"));
    }
    if (GetU32(pucData + 4) != uiLength - 8)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "),
                                                           Zt_String("SetData: Incorrect filesize\n"));
        return Refuse(Zt_String("its RIFF size ") + Zt_String(GetU32(pucData + 4)) +
                      Zt_String(" is not its length ") + Zt_String(uiLength) + Zt_String(" minus 8"));
    }
    // The fixed-offset checks in file order, each with what a failure means.
    static const struct
    {
        unsigned int m_uiOffset;
        const char* m_pcText;
        const char* m_pcReason;
    } akLayout[] = {{8, "AVI ", "not an AVI file"},    {12, "LIST", "no header list"},
                    {20, "hdrl", "no header list"},    {24, "avih", "no main header"},
                    {88, "LIST", "no stream list"},    {96, "strl", "no stream list"},
                    {100, "strh", "no stream header"}, {108, "vids", "its first stream is not video"}};
    for (const auto& rkField : akLayout)
    {
        if (!Is(rkField.m_uiOffset, rkField.m_pcText))
        {
            return Refuse(Zt_String(rkField.m_pcReason));
        }
        if (rkField.m_uiOffset == 24 && GetU32(pucData + 56) == 0)
        {
            return Refuse(Zt_String("no streams"));
        }
    }
    if (!(Is(112, "MJPG") || Is(112, "mjpg")))
    {
        return Refuse(Zt_String("its video is not Motion-JPEG"));
    }
    const unsigned int uiWidth = GetU32(pucData + 64);
    const unsigned int uiHeight = GetU32(pucData + 68);
    // A frame is a JPEG inside the file: it cannot cover more than a JPEG file of that length.
    if (!Ruzo_SizeFitsFile(pkFile, uiWidth, uiHeight, cullMaxPixelsPerByte, cuiMaxSide))
    {
        return Refuse(Zt_String("its frame size ") + Zt_String(uiWidth) + Zt_String(" x ") +
                      Zt_String(uiHeight) + Zt_String(" is more than its ") + Zt_String(uiLength) +
                      Zt_String(" bytes can hold"));
    }
    // The movie list: step from chunk to chunk after the header list.
    unsigned long long ullPos = 20ULL + GetU32(pucData + 16);
    while (true)
    {
        if (ullPos + 12 > ullLength)
        {
            return Refuse(Zt_String("no movie list"));
        }
        if (CompareU32(pucData + ullPos + 8, "movi"))
        {
            break;
        }
        ullPos += GetU32(pucData + ullPos + 4) + 8ULL;
    }
    m_uiParsePosition = static_cast<unsigned int>(ullPos);
    m_uiFirstChunk = static_cast<unsigned int>(ullPos + 12);

    const unsigned int uiFrames = GetU32(pucData + 48);
    rkData.SetDataLength(uiLength);
    rkData.SetWidth(uiWidth);
    rkData.SetHeight(uiHeight);
    rkData.SetBytesPerPixel(4);
    rkData.SetCurrentFrame(0);
    rkData.SetNumberOfFrames(uiFrames);
    if (!rkData.HasFrameTable())
    {
        return Refuse(Zt_String("no room for the table of its ") + Zt_String(uiFrames) +
                      Zt_String(" frames"));
    }
    rkData.SetMicroSecondsPerFrame(GetU32(pucData + 32));
    FillFrameOffsets(rkData, uiFrames);

    if (uiWidth > 0)
    {
        m_pucRowBuffer.reset(new (std::nothrow) unsigned char[static_cast<size_t>(uiWidth) * 4]);
        if (m_pucRowBuffer == nullptr)
        {
            return Refuse(Zt_String("no room for a row of its frames"));
        }
    }
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    return true;
}

void CGUIVideoDecoderMJPEG::FillFrameOffsets(CGUIVideoData& rkData, unsigned int const& uiFrameCount)
{
    const unsigned char* pucData = rkData.GetData();
    if (pucData == nullptr || uiFrameCount == 0)
    {
        return;
    }
    const unsigned long long ullLength = rkData.GetDataLength();
    unsigned long long ullPos = m_uiFirstChunk;
    unsigned int uiIndex = 0;
    while (uiIndex < uiFrameCount)
    {
        if (ullPos + 8 <= ullLength && CompareU32(pucData + ullPos, "LIST"))
        {
            ullPos += 12;
        }
        if (ullPos + 8 > ullLength)
        {
            break;
        }
        const unsigned long long ullSize = GetU32(pucData + ullPos + 4);
        if (ullPos + ullSize + 8 >= ullLength)
        {
            break;
        }
        if (CompareU32(pucData + ullPos, "00dc"))
        {
            rkData.SetFrameOffset(uiIndex, static_cast<unsigned int>(ullPos + 8),
                                  static_cast<unsigned int>(ullSize));
            ++uiIndex;
        }
        ullPos = (ullPos + ullSize + 9) & ~1ULL;
    }
    m_uiParsePosition = static_cast<unsigned int>(ullPos < ullLength ? ullPos : ullLength);
}

void CGUIVideoDecoderMJPEG::DecodeFrame(unsigned char const* pucFrame, unsigned int const& uiSize,
                                        unsigned char* pucDestination)
{
    if (uiSize == 0 || pucFrame == nullptr || pucDestination == nullptr || m_pucRowBuffer == nullptr ||
        m_pucTables == nullptr)
    {
        return;
    }
    FrameJob kJob;
    kJob.m_pucTables = m_pucTables.get();
    kJob.m_uiTablesLength = m_uiTablesLength;
    kJob.m_pucFrame = pucFrame;
    kJob.m_uiFrameSize = uiSize;
    kJob.m_pucRow = m_pucRowBuffer.get();
    kJob.m_uiMaxWidth = m_uiWidth;
    kJob.m_uiMaxHeight = m_uiHeight;
    kJob.m_pucDestination = pucDestination;
    kJob.m_b16Bit = m_b16BitOutput;
    kJob.m_eFormat = m_eDestinationFormat;
    DecodeJpegFrame(kJob);
}

#include "decoders/Ruzo_JpegFrame.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_Jpeg.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_RGB16Rows.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jerror.h>

namespace
{
void ExitToFrameDecoder(j_common_ptr pkInfo)
{
    std::longjmp(reinterpret_cast<RuzoJpeg_ErrorManager*>(pkInfo->err)->m_kJump, 1);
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

void MemorySource(j_decompress_ptr pkInfo, const unsigned char* pucData, unsigned int uiSize)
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

// Creates the decompressor, with the error exit set before anything that can fail.
void Create(jpeg_decompress_struct& rkInfo, RuzoJpeg_ErrorManager& rkError)
{
    std::memset(&rkInfo, 0, sizeof(rkInfo));
    rkInfo.err = jpeg_std_error(&rkError.m_kManager);
    rkError.m_kManager.error_exit = ExitToFrameDecoder;
    rkError.m_kManager.output_message = DropMessage;
}

// Reads the tables, then the frame's header over them.
void ReadHeaders(jpeg_decompress_struct& rkInfo, const Ruzo_JpegFrameSource& rkSource)
{
    jpeg_create_decompress(&rkInfo);
    MemorySource(&rkInfo, rkSource.m_pucTables, rkSource.m_uiTablesLength);
    jpeg_read_header(&rkInfo, FALSE);
    // Back to the start state, keeping the tables just read for the frame.
    rkInfo.global_state = 200;
    MemorySource(&rkInfo, rkSource.m_pucFrame, rkSource.m_uiFrameLength);
    jpeg_read_header(&rkInfo, TRUE);
}

// The library's own layout of the destination where it writes the pixels itself, or JCS_UNKNOWN.
J_COLOR_SPACE DirectColorSpace(Ruzo_FrameLayout eLayout)
{
    switch (eLayout)
    {
    case RUZO_FRAME_BGRX32:
        return JCS_EXT_BGRA;
    case RUZO_FRAME_RGBX32:
        return JCS_EXT_RGBA;
    case RUZO_FRAME_XRGB32:
        return JCS_EXT_ARGB;
    case RUZO_FRAME_XBGR32:
        return JCS_EXT_ABGR;
    default:
        return JCS_UNKNOWN;
    }
}

unsigned int BytesPerPixel(Ruzo_FrameLayout eLayout)
{
    switch (eLayout)
    {
    case RUZO_FRAME_GREY8:
        return 1;
    case RUZO_FRAME_RGB565:
    case RUZO_FRAME_ZERO16:
        return 2;
    case RUZO_FRAME_RGB24:
    case RUZO_FRAME_BGR24:
        return 3;
    default:
        return 4;
    }
}

// The bytes from one row of the destination to the next: the movie's width, whatever the frame's.
size_t Pitch(const Ruzo_JpegFrameTarget& rkTarget)
{
    return static_cast<size_t>(rkTarget.m_uiMaxWidth) * BytesPerPixel(rkTarget.m_eLayout);
}

// The movie's picture around a smaller frame in black, so that nothing of an earlier frame stays beside it.
// The row buffer lends the black source pixels before the frame's rows take it over.
void BlackenAround(const Ruzo_JpegFrameTarget& rkTarget, unsigned int uiWidth, unsigned int uiHeight)
{
    if (uiWidth == rkTarget.m_uiMaxWidth && uiHeight == rkTarget.m_uiMaxHeight)
    {
        return;
    }
    std::memset(rkTarget.m_pucRow, 0, static_cast<size_t>(rkTarget.m_uiMaxWidth) * 3);
    const size_t uiPitch = Pitch(rkTarget);
    const size_t uiBytes = BytesPerPixel(rkTarget.m_eLayout);
    for (unsigned int uiRow = 0; uiRow < rkTarget.m_uiMaxHeight; ++uiRow)
    {
        const unsigned int uiFrom = uiRow < uiHeight ? uiWidth : 0;
        Ruzo_WriteFrameRow(rkTarget.m_eLayout, rkTarget.m_pucRow, rkTarget.m_uiMaxWidth - uiFrom,
                           rkTarget.m_pucDestination + uiRow * uiPitch + uiFrom * uiBytes);
    }
}

// The frame's rows in the library's layout straight into the destination, several asked for at a time,
// which saves the library's per-call work without any buffer of ours.
void ReadDirect(jpeg_decompress_struct& rkInfo, unsigned char* pucOut, size_t uiRowBytes)
{
    const unsigned int cuiRows = 16;
    JSAMPROW apucRows[cuiRows];
    while (rkInfo.output_scanline < rkInfo.output_height)
    {
        const unsigned int uiLeft = rkInfo.output_height - rkInfo.output_scanline;
        const unsigned int uiAsked = uiLeft < cuiRows ? uiLeft : cuiRows;
        for (unsigned int ui = 0; ui < uiAsked; ++ui)
        {
            apucRows[ui] = pucOut + ui * uiRowBytes;
        }
        const unsigned int uiRead = jpeg_read_scanlines(&rkInfo, apucRows, uiAsked);
        if (uiRead == 0)
        {
            break;
        }
        pucOut += uiRead * uiRowBytes;
    }
}

// Plain C on purpose: the error exit jumps back here, and a jump must not cross anything with a
// destructor.
void DecodeRows(jpeg_decompress_struct& rkInfo, const Ruzo_JpegFrameTarget& rkTarget)
{
    rkInfo.dct_method = JDCT_FLOAT;
    const bool bRGB = rkInfo.out_color_space == JCS_RGB;
    const J_COLOR_SPACE eDirect = bRGB ? DirectColorSpace(rkTarget.m_eLayout) : JCS_UNKNOWN;
    // RGB565 is narrowed from 32-bit pixels, which the library writes with its vector code.
    const bool bNarrow = bRGB && rkTarget.m_eLayout == RUZO_FRAME_RGB565;
    if (eDirect != JCS_UNKNOWN)
    {
        rkInfo.out_color_space = eDirect;
    }
    else if (bNarrow)
    {
        // The library's byte order of the host's ARGB32 words.
        rkInfo.out_color_space = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    }
    jpeg_start_decompress(&rkInfo);
    if (rkInfo.output_components != (eDirect != JCS_UNKNOWN || bNarrow ? 4 : 3))
    {
        return;
    }
    const size_t uiPitch = Pitch(rkTarget);
    if (eDirect != JCS_UNKNOWN)
    {
        ReadDirect(rkInfo, rkTarget.m_pucDestination, uiPitch);
        jpeg_finish_decompress(&rkInfo);
        return;
    }
    unsigned char* pucOut = rkTarget.m_pucDestination;
    while (rkInfo.output_scanline < rkInfo.output_height)
    {
        JSAMPROW pucRow = rkTarget.m_pucRow;
        if (jpeg_read_scanlines(&rkInfo, &pucRow, 1) != 1)
        {
            break;
        }
        const unsigned int uiWidth = rkInfo.output_width;
        if (!bNarrow)
        {
            Ruzo_WriteFrameRow(rkTarget.m_eLayout, rkTarget.m_pucRow, uiWidth, pucOut);
        }
        else if (!Vorb_RGB16Rows::NarrowRow(VORB_TYPE_RGB565, pucOut, rkTarget.m_pucRow, uiWidth))
        {
            for (unsigned int ui = 0; ui < uiWidth; ++ui)
            {
                Vorb_PixelRGB565_Access::Store(
                    pucOut + 2 * ui, Vorb_PixelRGB565_Access::Narrow(
                                         Vorb_PixelARGB32_Access::Load(rkTarget.m_pucRow + 4 * ui)));
            }
        }
        pucOut += uiPitch;
    }
    jpeg_finish_decompress(&rkInfo);
}

// One loop per layout, so that the choice is made once per row, not per pixel.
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
template <int R, int G, int B, int X>
unsigned char* WriteRow4(const unsigned char* pucRGB, unsigned int uiCount, unsigned char* pucOut)
{
    return WriteRow(pucRGB, uiCount, pucOut, 4,
                    [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                    {
                        unsigned char aucBytes[4];
                        aucBytes[R] = ucR;
                        aucBytes[G] = ucG;
                        aucBytes[B] = ucB;
                        aucBytes[X] = 255;
                        std::memcpy(puc, aucBytes, 4);
                    });
}

unsigned char* Fill(unsigned char* pucOut, unsigned char ucByte, size_t uiBytes)
{
    std::memset(pucOut, ucByte, uiBytes);
    return pucOut + uiBytes;
}
} // namespace

unsigned char* Ruzo_WriteFrameRow(Ruzo_FrameLayout layout, const unsigned char* rgb, unsigned count,
                                  unsigned char* out)
{
    switch (layout)
    {
    case RUZO_FRAME_GREY8:
        return WriteRow(rgb, count, out, 1,
                        [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                        {
                            const float fSum = 0.299f * ucR + 0.587f * ucG;
                            *puc = static_cast<unsigned char>(fSum + 0.114f * ucB);
                        });
    case RUZO_FRAME_RGB24:
        std::memcpy(out, rgb, static_cast<size_t>(count) * 3);
        return out + static_cast<size_t>(count) * 3;
    case RUZO_FRAME_BGR24:
        return WriteRow(rgb, count, out, 3,
                        [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
                        {
                            puc[0] = ucB;
                            puc[1] = ucG;
                            puc[2] = ucR;
                        });
    case RUZO_FRAME_XRGB32:
        return WriteRow4<1, 2, 3, 0>(rgb, count, out);
    case RUZO_FRAME_XBGR32:
        return WriteRow4<3, 2, 1, 0>(rgb, count, out);
    case RUZO_FRAME_RGBX32:
        return WriteRow4<0, 1, 2, 3>(rgb, count, out);
    case RUZO_FRAME_BGRX32:
        return WriteRow4<2, 1, 0, 3>(rgb, count, out);
    case RUZO_FRAME_RGB565:
        return WriteRow(
            rgb, count, out, 2,
            [](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char* puc)
            { Vorb_PixelRGB565_Access::Store(puc, Vorb_PixelRGB565_Access::FromRGB(ucR, ucG, ucB)); });
    case RUZO_FRAME_ZERO16:
        return Fill(out, 0, static_cast<size_t>(count) * 2);
    case RUZO_FRAME_FF32:
    default:
        return Fill(out, 0xFF, static_cast<size_t>(count) * 4);
    }
}

bool Ruzo_ReadJpegFrameHeader(const Ruzo_JpegFrameSource& source, Ruzo_JpegFrameHeader& header)
{
    header.m_uiWidth = 0;
    header.m_uiHeight = 0;
    header.m_ullFewestBytes = 0;
    header.m_acError[0] = '\0';
    jpeg_decompress_struct kInfo;
    RuzoJpeg_ErrorManager kError;
    Create(kInfo, kError);
    if (setjmp(kError.m_kJump) != 0)
    {
        char acMessage[JMSG_LENGTH_MAX];
        (*kInfo.err->format_message)(reinterpret_cast<j_common_ptr>(&kInfo), acMessage);
        std::strncpy(header.m_acError, acMessage, sizeof(header.m_acError) - 1);
        header.m_acError[sizeof(header.m_acError) - 1] = '\0';
        jpeg_destroy_decompress(&kInfo);
        return false;
    }
    ReadHeaders(kInfo, source);
    header.m_uiWidth = kInfo.image_width;
    header.m_uiHeight = kInfo.image_height;
    if (kInfo.arith_code)
    {
        const unsigned long long ullPixels =
            static_cast<unsigned long long>(kInfo.image_width) * kInfo.image_height;
        header.m_ullFewestBytes =
            (ullPixels + Ruzo_kMaxJpegPixelsPerFileByte - 1) / Ruzo_kMaxJpegPixelsPerFileByte;
    }
    else
    {
        // Every block of the frame is coded, each in at least one bit.
        unsigned long long ullFewest = 0;
        unsigned long long ullAll = 0;
        RuzoJpeg_CountBlocks(kInfo, ullFewest, ullAll);
        header.m_ullFewestBytes = (ullAll + 7) / 8;
    }
    jpeg_destroy_decompress(&kInfo);
    return true;
}

bool Ruzo_DecodeJpegFrame(const Ruzo_JpegFrameSource& source, const Ruzo_JpegFrameTarget& target,
                          unsigned& width, unsigned& height)
{
    width = 0;
    height = 0;
    jpeg_decompress_struct kInfo;
    RuzoJpeg_ErrorManager kError;
    Create(kInfo, kError);
    if (setjmp(kError.m_kJump) != 0)
    {
        char acMessage[JMSG_LENGTH_MAX];
        (*kInfo.err->format_message)(reinterpret_cast<j_common_ptr>(&kInfo), acMessage);
        // The library's words for it speak of its buffer, not of the frame.
        const bool bCut = kInfo.err->msg_code == JERR_INPUT_EMPTY;
        jpeg_destroy_decompress(&kInfo);
        return Ruzo_Refuse(bCut ? "its data ends early" : acMessage);
    }
    ReadHeaders(kInfo, source);
    char acReason[120] = "";
    if (kInfo.image_width > target.m_uiMaxWidth || kInfo.image_height > target.m_uiMaxHeight)
    {
        std::snprintf(acReason, sizeof(acReason), "it is %u x %u, larger than the movie's %u x %u",
                      static_cast<unsigned>(kInfo.image_width), static_cast<unsigned>(kInfo.image_height),
                      target.m_uiMaxWidth, target.m_uiMaxHeight);
    }
    else if (kInfo.num_components != 3)
    {
        std::snprintf(acReason, sizeof(acReason), "it has %d colour components, not 3", kInfo.num_components);
    }
    else
    {
        width = kInfo.image_width;
        height = kInfo.image_height;
        BlackenAround(target, width, height);
        DecodeRows(kInfo, target);
    }
    jpeg_destroy_decompress(&kInfo);
    return acReason[0] == '\0' || Ruzo_Refuse(acReason);
}

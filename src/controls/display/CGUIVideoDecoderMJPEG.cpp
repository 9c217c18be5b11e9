/*
 * Checks that a file is a Motion-JPEG AVI, indexes its frames and decodes them singly. Decode
 * tests the headers at fixed offsets, finds the movie list, has FillFrameOffsets record where each
 * frame lies, and lets FirstFrameFits compare the first JPEG with the header's claims. Only then
 * does it set up the row buffer and movie size that DecodeFrame works with, so a Decode that
 * succeeded must come first. Failures leave their reason in the refusal text, which Decode and
 * DecodeFrame clear when they start.
 */
#include "controls/display/CGUIVideoDecoderMJPEG.h"

#include "controls/display/CGUIVideoData.h"
#include "decoders/Ruzo_Decoder.h"
#include "zt/Zt_File.h"
#include <cstdio>
#include <cstring>
#include <new>

// The constructor copies these bytes into m_pucTables, and Source hands that copy to the JPEG
// reader together with each frame.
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

// Records a reason made of text and numbers; false, as Ruzo_Refuse.
template <class... Args> bool RefuseFormatted(const char* pcFormat, Args... kArgs)
{
    // snprintf cuts a longer text to fit and still ends it with a zero.
    char acReason[200];
    std::snprintf(acReason, sizeof(acReason), pcFormat, kArgs...);
    return Ruzo_Refuse(acReason);
}
} // namespace

// Picks the pixel layout in which frames are written. The 16-bit flag decides first, and the
// switch is reached only without it. A format with no case of its own still gets a fallback
// layout, so DecodeFrame has no failure to handle here.
Ruzo_FrameLayout VideoFrameLayout(bool b16Bit, CGUICommonEnums::ImageType_t eFormat)
{
    if (b16Bit)
    {
        return eFormat == CGUICommonEnums::IMAGETYPE_RGB565 || eFormat == CGUICommonEnums::IMAGETYPE_ARGB1555
                   ? RUZO_FRAME_RGB565
                   : RUZO_FRAME_ZERO16;
    }
    switch (eFormat)
    {
    case CGUICommonEnums::IMAGETYPE_GREY8:
        return RUZO_FRAME_GREY8;
    case CGUICommonEnums::IMAGETYPE_RGB24:
        return RUZO_FRAME_RGB24;
    case CGUICommonEnums::IMAGETYPE_BGR24:
        return RUZO_FRAME_BGR24;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_RGBX32:
        return RUZO_FRAME_XRGB32;
    case CGUICommonEnums::IMAGETYPE_ABGR32:
        return RUZO_FRAME_XBGR32;
    case CGUICommonEnums::IMAGETYPE_RGBA32:
        return RUZO_FRAME_RGBX32;
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        return RUZO_FRAME_BGRX32;
    default:
        return RUZO_FRAME_FF32;
    }
}

CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_b16BitOutput(false), m_pucRowBuffer(), m_uiParsePosition(0), m_uiFirstChunk(0),
      m_eDestinationFormat(CGUICommonEnums::IMAGETYPE_BGRA32), m_pucTables(), m_uiTablesLength(0),
      m_uiWidth(0), m_uiHeight(0), m_uiBiggestChunk(0), m_uiDecodedWidth(0), m_uiDecodedHeight(0)
{
    m_pucTables.reset(new (std::nothrow) unsigned char[huffman2_jpg_len]);
    // A constructor cannot return a failure, so the pointer stays null here; FirstFrameFits turns
    // that into a refusal when a movie is loaded.
    if (m_pucTables != nullptr)
    {
        std::memcpy(m_pucTables.get(), huffman2_jpg, huffman2_jpg_len);
        m_uiTablesLength = huffman2_jpg_len;
    }
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG() {}

// Compares exactly four bytes, with no regard to alignment. The caller must have made sure that
// four bytes can be read at pucData.
bool CGUIVideoDecoderMJPEG::CompareU32(unsigned char const* pucData, char const* pcText)
{
    return std::memcmp(pucData, pcText, 4) == 0;
}

// Used by both the header check and the decoding, so a frame is judged and decoded with the same
// tables.
Ruzo_JpegFrameSource CGUIVideoDecoderMJPEG::Source(unsigned char const* pucFrame, unsigned int uiSize) const
{
    return Ruzo_JpegFrameSource{m_pucTables.get(), m_uiTablesLength, pucFrame, uiSize};
}

// Returns true only when the first frame has been found to match the headers. After a refusal
// rkData may be partly filled, but the row buffer is null and DecodeFrame writes nothing.
bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkData, Zt_File* pkFile)
{
    // Forgets the movie decoded before, so that a refusal below cannot leave its size or row
    // buffer in use.
    m_pucRowBuffer.reset();
    m_uiWidth = 0;
    m_uiHeight = 0;
    m_uiBiggestChunk = 0;
    Ruzo_ClearRefusal();
    if (pkFile == nullptr)
    {
        return Ruzo_Refuse("no file");
    }
    const unsigned int uiLength = pkFile->GetFilesize();
    unsigned char* pucData = static_cast<unsigned char*>(const_cast<void*>(pkFile->GetConstantData()));
    // A file that is already in memory is used in place. The bytes are not the movie's, so the
    // flag keeps its destructor from freeing them, and they must only be read, despite the cast.
    if (pucData != nullptr)
    {
        rkData.SetData(pucData);
        rkData.SetDeleteDataOnDestruction(false);
    }
    else
    {
        pucData = new (std::nothrow) unsigned char[uiLength > 0 ? uiLength : 1];
        rkData.SetData(pucData);
        // Ownership is set before reading, so that the buffer is also freed with rkData when the
        // read falls short.
        rkData.SetDeleteDataOnDestruction(true);
        if (pucData == nullptr || pkFile->Read8(pucData, uiLength) != uiLength)
        {
            return Ruzo_Refuse("could not be read whole");
        }
    }
    const unsigned long long ullLength = uiLength;
    // Each fixed-offset field is read only when the file reaches past it.
    auto Is = [&](unsigned int uiOffset, const char* pcText)
    { return uiOffset + 4ULL <= ullLength && CompareU32(pucData + uiOffset, pcText); };
    if (ullLength < cullHeaderEnd || !Is(0, "RIFF"))
    {
        return RefuseFormatted("not a RIFF file of at least %u bytes",
                               static_cast<unsigned int>(cullHeaderEnd));
    }
    // The RIFF size leaves out the first 8 bytes: a file of 1000 bytes must say 992. The
    // subtraction cannot wrap, because the length was found to be at least 116.
    if (GetU32(pucData + 4) != uiLength - 8)
    {
        return Ruzo_Refuse(cpcIncorrectFilesize);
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
    // The first failing entry decides the reason, so the order of the table is also the order of
    // the messages.
    for (const auto& rkField : akLayout)
    {
        if (!Is(rkField.m_uiOffset, rkField.m_pcText))
        {
            return Ruzo_Refuse(rkField.m_pcReason);
        }
        // The stream count lies in the main header, so it is looked at once that header's tag at
        // 24 is confirmed and before the stream list is searched for.
        if (rkField.m_uiOffset == 24 && GetU32(pucData + 56) == 0)
        {
            return Ruzo_Refuse("no streams");
        }
    }
    // Only all capitals or all small letters are accepted; a mixed spelling is refused.
    if (!(Is(112, "MJPG") || Is(112, "mjpg")))
    {
        return Ruzo_Refuse("its video is not Motion-JPEG");
    }
    const unsigned int uiWidth = GetU32(pucData + 64);
    const unsigned int uiHeight = GetU32(pucData + 68);
    // A frame is a JPEG inside the file: it cannot cover more than a JPEG file of that length.
    if (!Ruzo_SizeFitsFile(pkFile, uiWidth, uiHeight, cullMaxPixelsPerByte, cuiMaxSide))
    {
        return RefuseFormatted("its frame size %u x %u is more than its %u bytes can hold", uiWidth, uiHeight,
                               uiLength);
    }
    // The movie list: step from chunk to chunk after the header list.
    unsigned long long ullPos = 20ULL + GetU32(pucData + 16);
    // The header list has its size at 16 and its contents from 20, so a size of 192 puts the first
    // candidate at 212. Each step moves on by at least 8 bytes in 64-bit arithmetic, so the loop
    // ends, and a huge chunk size merely leads past the end of the file.
    while (true)
    {
        if (ullPos + 12 > ullLength)
        {
            return Ruzo_Refuse("no movie list");
        }
        // Looks at the list type, which follows the tag and the size. The test above guarantees
        // all 12 bytes.
        if (CompareU32(pucData + ullPos + 8, "movi"))
        {
            break;
        }
        ullPos += GetU32(pucData + ullPos + 4) + 8ULL;
    }
    // Both positions fit in 32 bits, since ullPos + 12 is at most the file length. The 12 skips
    // the tag, size and type of the movie list.
    m_uiParsePosition = static_cast<unsigned int>(ullPos);
    m_uiFirstChunk = static_cast<unsigned int>(ullPos + 12);

    // This is the count the header claims; the list may hold fewer frames, and the entries left
    // over stay empty.
    const unsigned int uiFrames = GetU32(pucData + 48);
    // Has to be set before SetNumberOfFrames, which uses the length to limit the table.
    rkData.SetDataLength(uiLength);
    rkData.SetWidth(uiWidth);
    rkData.SetHeight(uiHeight);
    rkData.SetBytesPerPixel(4);
    rkData.SetCurrentFrame(0);
    rkData.SetNumberOfFrames(uiFrames);
    // A count of 0 passes this test, as it needs no table, and is refused in FirstFrameFits for
    // having no frame.
    if (!rkData.HasFrameTable())
    {
        return RefuseFormatted("no room for the table of its %u frames", uiFrames);
    }
    rkData.SetMicroSecondsPerFrame(GetU32(pucData + 32));
    // Comes before FirstFrameFits, which needs the entry of frame 0 and m_uiBiggestChunk.
    FillFrameOffsets(rkData, uiFrames);
    if (!FirstFrameFits(rkData))
    {
        return false;
    }

    // One row at 4 bytes per pixel, whatever the destination format. The cast makes the product a
    // size_t before it is multiplied.
    m_pucRowBuffer.reset(new (std::nothrow) unsigned char[static_cast<size_t>(uiWidth) * 4]);
    if (m_pucRowBuffer == nullptr)
    {
        return Ruzo_Refuse("no room for a row of its frames");
    }
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    return true;
}

// Reads the entry of the current frame, which Decode has set to 0. It runs before the row buffer
// and the control's frame buffer are allocated, so a movie with false claims does not get that
// memory.
bool CGUIVideoDecoderMJPEG::FirstFrameFits(CGUIVideoData& rkData)
{
    unsigned int uiOffset = 0;
    unsigned int uiSize = 0;
    rkData.GetFrameData(uiOffset, uiSize);
    if (uiSize == 0)
    {
        return Ruzo_Refuse("its movie list holds no frame");
    }
    if (m_pucTables == nullptr)
    {
        return Ruzo_Refuse("no room for the tables of its frames");
    }
    Ruzo_JpegFrameHeader kHeader;
    if (!Ruzo_ReadJpegFrameHeader(Source(rkData.GetData() + uiOffset, uiSize), kHeader))
    {
        // The 40 characters before the error, 150 of the error itself and the closing bracket make
        // 191, which fits in the 200 bytes of RefuseFormatted.
        return RefuseFormatted("its first frame is no JPEG it can read (%.150s)", kHeader.m_acError);
    }
    // The control sizes its frame buffer by the AVI header, so the JPEG has to agree with it.
    // Later frames are not compared here; for them DecodeFrame records the size it wrote.
    if (kHeader.m_uiWidth != rkData.GetWidth() || kHeader.m_uiHeight != rkData.GetHeight())
    {
        return RefuseFormatted("its frames are %u x %u, not the %u x %u its header claims", kHeader.m_uiWidth,
                               kHeader.m_uiHeight, rkData.GetWidth(), rkData.GetHeight());
    }
    // Measured against the biggest chunk and not the first, because a first frame alone may be cut
    // short while others are whole.
    if (kHeader.m_ullFewestBytes > m_uiBiggestChunk)
    {
        return RefuseFormatted("its %u x %u frames take at least %llu bytes, more than its biggest frame "
                               "chunk of %u bytes",
                               kHeader.m_uiWidth, kHeader.m_uiHeight, kHeader.m_ullFewestBytes,
                               m_uiBiggestChunk);
    }
    return true;
}

// Walks the chunks of the movie list and enters the frames in file order. It stops at the claimed
// count or at a chunk that does not fit in the file; the entries not reached keep size 0, which
// GotoFrame reports as a missing frame.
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
        // A list nested among the chunks is entered, not skipped: 12 bytes pass its tag, size and
        // type, and its first chunk is handled next.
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
        // Other chunks, such as sound, are stepped over without using up a frame number. A frame
        // chunk of size 0 does take its number, so the frames after it keep theirs.
        if (CompareU32(pucData + ullPos, "00dc"))
        {
            // The offset points behind the 8-byte chunk header. Past a capped table the call does
            // nothing, yet the chunk still counts for m_uiBiggestChunk.
            rkData.SetFrameOffset(uiIndex, static_cast<unsigned int>(ullPos + 8),
                                  static_cast<unsigned int>(ullSize));
            m_uiBiggestChunk =
                ullSize > m_uiBiggestChunk ? static_cast<unsigned int>(ullSize) : m_uiBiggestChunk;
            ++uiIndex;
        }
        // Chunks start at even positions, so an odd size is followed by a filler byte. From
        // position 100, size 5 gives 114 & ~1 = 114, and size 6 gives 115 & ~1 = 114 as well.
        ullPos = (ullPos + ullSize + 9) & ~1ULL;
    }
    // Limited to the file length, so the cast loses nothing when a last step went past the end.
    m_uiParsePosition = static_cast<unsigned int>(ullPos < ullLength ? ullPos : ullLength);
}

void CGUIVideoDecoderMJPEG::DecodeFrame(unsigned char const* pucFrame, unsigned int const& uiSize,
                                        unsigned char* pucDestination)
{
    // The caller reads why a frame is not shown from the refusal.
    Ruzo_ClearRefusal();
    // Zeroed before the early return, so that a frame not decoded does not keep the size of the
    // one before.
    m_uiDecodedWidth = 0;
    m_uiDecodedHeight = 0;
    if (uiSize == 0 || pucFrame == nullptr || pucDestination == nullptr || m_pucRowBuffer == nullptr ||
        m_pucTables == nullptr)
    {
        return;
    }
    // The target has the movie's size, not the frame's, so pucDestination must have room for a
    // whole movie frame in the chosen layout. The layout is worked out anew for each frame, so a
    // changed format applies from the next one.
    const Ruzo_JpegFrameTarget kTarget{m_uiWidth, m_uiHeight, m_pucRowBuffer.get(), pucDestination,
                                       VideoFrameLayout(m_b16BitOutput, m_eDestinationFormat)};
    Ruzo_DecodeJpegFrame(Source(pucFrame, uiSize), kTarget, m_uiDecodedWidth, m_uiDecodedHeight);
}

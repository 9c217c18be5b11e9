/*
 * Builds Motion-JPEG AVI files in memory as byte vectors and can save them to disk. Pictures come
 * from Pattern or Solid, EncodeJpeg compresses them, and WriteAvi wraps the finished JPEGs in RIFF
 * chunks without looking inside them, so frames altered by StripHuffmanTables go in the same way.
 * The size of a list is not known when its header is written: a zero holds the place and Patch32
 * fills it in once the content has been appended.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

// Writes Motion-JPEG AVI files with libjpeg: for the tests, the fuzz seeds, the
// benchmark and the demo's clip. The options reach the layouts a reader must cope with.
namespace aviwriter
{
typedef std::vector<unsigned char> Bytes_t;

// A baseline JPEG of interleaved RGB pixels (width x height x 3), or of grey ones (x 1).
inline Bytes_t EncodeJpeg(unsigned int uiWidth, unsigned int uiHeight, const Bytes_t& kRGB, int iQuality = 85,
                          int iComponents = 3)
{
    jpeg_compress_struct kInfo;
    jpeg_error_mgr kError;
    // The default handler of jpeg_std_error ends the process on a fatal error, so the calls below
    // have no failure to return.
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_compress(&kInfo);
    unsigned char* pucOut = nullptr;
    unsigned long ulSize = 0;
    // Given a null buffer and size 0, the library allocates the memory itself. The final pointer
    // and length are in place only after jpeg_finish_compress, so the copy waits for it, and the
    // buffer is then released with free.
    jpeg_mem_dest(&kInfo, &pucOut, &ulSize);
    kInfo.image_width = uiWidth;
    kInfo.image_height = uiHeight;
    kInfo.input_components = iComponents;
    kInfo.in_color_space = iComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space to be set already, because the defaults depend on it, and must come
    // before the quality, which it would reset.
    jpeg_set_defaults(&kInfo);
    jpeg_set_quality(&kInfo, iQuality, TRUE);
    jpeg_start_compress(&kInfo, TRUE);
    for (unsigned int uiRow = 0; uiRow < uiHeight; ++uiRow)
    {
        JSAMPROW pucRow =
            const_cast<unsigned char*>(kRGB.data()) + static_cast<size_t>(uiRow) * uiWidth * iComponents;
        jpeg_write_scanlines(&kInfo, &pucRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    Bytes_t kResult(pucOut, pucOut + ulSize);
    jpeg_destroy_compress(&kInfo);
    std::free(pucOut);
    return kResult;
}

// The same JPEG without its Huffman table segments, as Motion-JPEG cameras write it.
inline Bytes_t StripHuffmanTables(const Bytes_t& kJpeg)
{
    Bytes_t kOut(kJpeg.begin(), kJpeg.begin() + 2);
    size_t uiPos = 2;
    while (uiPos + 4 <= kJpeg.size() && kJpeg[uiPos] == 0xFF)
    {
        const unsigned char ucMarker = kJpeg[uiPos + 1];
        // 0xDA starts the scan, whose compressed data no segment length covers, so the walk ends
        // here and the rest is copied whole.
        if (ucMarker == 0xDA)
        {
            break;
        }
        // Big-endian, counting its own two bytes but not the marker: 00 1F gives 31, so that
        // segment takes 33 bytes in all.
        const size_t uiLength = (static_cast<size_t>(kJpeg[uiPos + 2]) << 8) | kJpeg[uiPos + 3];
        if (ucMarker != 0xC4)
        {
            kOut.insert(kOut.end(), kJpeg.begin() + uiPos, kJpeg.begin() + uiPos + 2 + uiLength);
        }
        uiPos += 2 + uiLength;
    }
    kOut.insert(kOut.end(), kJpeg.begin() + uiPos, kJpeg.end());
    return kOut;
}

// A picture that differs from frame to frame: gradients and a moving bar.
inline Bytes_t Pattern(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFrame)
{
    Bytes_t kRGB(static_cast<size_t>(uiWidth) * uiHeight * 3);
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            unsigned char* puc = &kRGB[(static_cast<size_t>(y) * uiWidth + x) * 3];
            // At width 60 the bar is 10 pixels wide: columns 0 to 9 in frame 0, then 53 to 59 and
            // 0 to 2 in frame 1, so it moves 7 to the left each frame and wraps.
            const bool bBar = ((x + uiFrame * 7) % uiWidth) < uiWidth / 6;
            puc[0] = static_cast<unsigned char>(bBar ? 250 : (x * 255) / (uiWidth > 1 ? uiWidth - 1 : 1));
            puc[1] = static_cast<unsigned char>(bBar ? 240 : (y * 255) / (uiHeight > 1 ? uiHeight - 1 : 1));
            puc[2] = static_cast<unsigned char>((uiFrame * 37 + x + y) & 0xFF);
        }
    }
    return kRGB;
}

// A picture of one colour.
inline Bytes_t Solid(unsigned int uiWidth, unsigned int uiHeight, unsigned char ucR, unsigned char ucG,
                     unsigned char ucB)
{
    Bytes_t kRGB(static_cast<size_t>(uiWidth) * uiHeight * 3);
    for (size_t ui = 0; ui < kRGB.size(); ui += 3)
    {
        kRGB[ui] = ucR;
        kRGB[ui + 1] = ucG;
        kRGB[ui + 2] = ucB;
    }
    return kRGB;
}

struct Options
{
    unsigned int m_uiMicroSecondsPerFrame = 40000;
    // 0: the number of frames given.
    unsigned int m_uiClaimedFrames = 0;
    // Only the number in the main header: WriteAvi writes one stream list whatever it says.
    unsigned int m_uiStreams = 1;
    // Must have at least four characters, as Put4CC reads exactly four. The format chunk keeps
    // MJPG whatever is set here.
    const char* m_pcHandler = "MJPG";
    const char* m_pcStreamType = "vids";
    // A JUNK chunk between the header list and the movie list.
    bool m_bJunkBeforeMovie = false;
    // Every frame inside a LIST "rec " group, after a small audio chunk.
    bool m_bRecordLists = false;
    bool m_bIndex = true;
};

inline void Put32(Bytes_t& rkOut, unsigned int uiValue)
{
    // Lowest byte first on any host: 40 becomes 28 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
    {
        rkOut.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
    }
}

inline void Put4CC(Bytes_t& rkOut, const char* pcCode)
{
    for (int i = 0; i < 4; ++i)
    {
        rkOut.push_back(static_cast<unsigned char>(pcCode[i]));
    }
}

inline void Patch32(Bytes_t& rkOut, size_t uiAt, unsigned int uiValue)
{
    for (int i = 0; i < 4; ++i)
    {
        rkOut[uiAt + i] = static_cast<unsigned char>(uiValue >> (8 * i));
    }
}

// A chunk with its data padded to an even length.
inline void PutChunk(Bytes_t& rkOut, const char* pcCode, const Bytes_t& kData)
{
    Put4CC(rkOut, pcCode);
    // The size leaves out the pad byte: five bytes of data are recorded as 5 but take up six.
    Put32(rkOut, static_cast<unsigned int>(kData.size()));
    rkOut.insert(rkOut.end(), kData.begin(), kData.end());
    if (kData.size() % 2 != 0)
    {
        rkOut.push_back(0);
    }
}

// An AVI of the given frames (JPEG files) in one Motion-JPEG video stream.
inline Bytes_t WriteAvi(unsigned int uiWidth, unsigned int uiHeight, const std::vector<Bytes_t>& kFrames,
                        const Options& kOptions = Options())
{
    Bytes_t kOut;
    Put4CC(kOut, "RIFF");
    Put32(kOut, 0);
    Put4CC(kOut, "AVI ");
    Put4CC(kOut, "LIST");
    const size_t uiHeaderListSize = kOut.size();
    Put32(kOut, 0);
    Put4CC(kOut, "hdrl");
    Put4CC(kOut, "avih");
    Put32(kOut, 56);
    Put32(kOut, kOptions.m_uiMicroSecondsPerFrame);
    Put32(kOut, 0);
    Put32(kOut, 0);
    Put32(kOut, 0x10);
    // The stream header below holds the real number of frames, so a claimed count makes the two
    // differ.
    Put32(kOut, kOptions.m_uiClaimedFrames != 0 ? kOptions.m_uiClaimedFrames
                                                : static_cast<unsigned int>(kFrames.size()));
    Put32(kOut, 0);
    Put32(kOut, kOptions.m_uiStreams);
    Put32(kOut, uiWidth * uiHeight * 3);
    Put32(kOut, uiWidth);
    Put32(kOut, uiHeight);
    for (int i = 0; i < 4; ++i)
    {
        Put32(kOut, 0);
    }
    Put4CC(kOut, "LIST");
    const size_t uiStreamListSize = kOut.size();
    Put32(kOut, 0);
    Put4CC(kOut, "strl");
    Put4CC(kOut, "strh");
    Put32(kOut, 56);
    Put4CC(kOut, kOptions.m_pcStreamType);
    Put4CC(kOut, kOptions.m_pcHandler);
    for (unsigned int uiWord :
         {0u, 0u, 0u, 1u, 25u, 0u, static_cast<unsigned int>(kFrames.size()), 0u, 0xFFFFFFFFu, 0u, 0u, 0u})
    {
        Put32(kOut, uiWord);
    }
    Bytes_t kFormat;
    // The format is 40 bytes, as its first word says: 12 from this loop, 4 for planes and bit
    // depth, 4 for the code and 20 zeros.
    for (unsigned int uiWord : {40u, uiWidth, uiHeight})
    {
        Put32(kFormat, uiWord);
    }
    kFormat.push_back(1);
    kFormat.push_back(0);
    kFormat.push_back(24);
    kFormat.push_back(0);
    Put4CC(kFormat, "MJPG");
    for (int i = 0; i < 5; ++i)
    {
        Put32(kFormat, 0);
    }
    PutChunk(kOut, "strf", kFormat);
    // The size counts from just after its own field, so the list's type code is included. The
    // stream list is the last thing in the header list, so both end at the same byte.
    Patch32(kOut, uiStreamListSize, static_cast<unsigned int>(kOut.size() - uiStreamListSize - 4));
    Patch32(kOut, uiHeaderListSize, static_cast<unsigned int>(kOut.size() - uiHeaderListSize - 4));
    if (kOptions.m_bJunkBeforeMovie)
    {
        PutChunk(kOut, "JUNK", Bytes_t(28, 0));
    }
    Put4CC(kOut, "LIST");
    const size_t uiMovieListSize = kOut.size();
    Put32(kOut, 0);
    Put4CC(kOut, "movi");
    for (const Bytes_t& rkFrame : kFrames)
    {
        if (kOptions.m_bRecordLists)
        {
            Put4CC(kOut, "LIST");
            const size_t uiRecordSize = kOut.size();
            Put32(kOut, 0);
            Put4CC(kOut, "rec ");
            PutChunk(kOut, "00dc", rkFrame);
            PutChunk(kOut, "01wb", Bytes_t(5, 0x80));
            Patch32(kOut, uiRecordSize, static_cast<unsigned int>(kOut.size() - uiRecordSize - 4));
        }
        else
        {
            PutChunk(kOut, "00dc", rkFrame);
        }
    }
    Patch32(kOut, uiMovieListSize, static_cast<unsigned int>(kOut.size() - uiMovieListSize - 4));
    if (kOptions.m_bIndex)
    {
        // One 16-byte entry for each frame, all zero: a reader finds the chunk but no usable
        // offsets in it.
        PutChunk(kOut, "idx1", Bytes_t(16 * kFrames.size(), 0));
    }
    Patch32(kOut, 4, static_cast<unsigned int>(kOut.size() - 8));
    return kOut;
}

// Frames of the test pattern, each encoded with libjpeg.
inline std::vector<Bytes_t> PatternFrames(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiCount)
{
    std::vector<Bytes_t> kFrames;
    for (unsigned int ui = 0; ui < uiCount; ++ui)
    {
        kFrames.push_back(EncodeJpeg(uiWidth, uiHeight, Pattern(uiWidth, uiHeight, ui)));
    }
    return kFrames;
}

inline bool WriteFile(const std::string& kPath, const Bytes_t& kData)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bOk = std::fwrite(kData.data(), 1, kData.size(), pkFile) == kData.size();
    // fclose stands first so that the file is closed even after a short write, and its own result
    // counts because buffered data may fail only then.
    return std::fclose(pkFile) == 0 && bOk;
}
} // namespace aviwriter

#pragma once

#include "controls/display/CGUIVideoDecoder.h"
#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_JpegFrame.h"
#include <memory>

// AVI files whose first stream is Motion-JPEG video. The file stays whole in memory;
// frames are decoded one at a time, line by line, into the caller's buffer. A refused file's
// reason is left for Ruzo::GetRefusal.
class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    // The largest side a movie may claim; larger ones are refused.
    static constexpr unsigned int cuiMaxSide = 16384;
    // The most pixels a frame may claim per byte of the file, the JPEG decoder's own bound.
    static constexpr unsigned long long cullMaxPixelsPerByte = Ruzo_kMaxJpegPixelsPerFileByte;
    // The reason given for a file whose RIFF size is not its length minus 8; the caller names
    // the file after it.
    static constexpr const char* cpcIncorrectFilesize = "SetData: Incorrect filesize";

    CGUIVideoDecoderMJPEG();
    ~CGUIVideoDecoderMJPEG() override;

    bool Decode(CGUIVideoData& rkData, Zt_File* pkFile) override;
    void DecodeFrame(unsigned char const* pucFrame, unsigned int const& uiSize,
                     unsigned char* pucDestination) override;
    void SetBPP(unsigned char const& ucBytesPerPixel) override { m_b16BitOutput = ucBytesPerPixel == 2; }
    void SetDestinationFormat(CGUICommonEnums::ImageType_t const& eFormat) override
    {
        m_eDestinationFormat = eFormat;
    }
    void GetDecodedSize(unsigned int& ruiWidth, unsigned int& ruiHeight) const override
    {
        ruiWidth = m_uiDecodedWidth;
        ruiHeight = m_uiDecodedHeight;
    }
    void FillFrameOffsets(CGUIVideoData& rkData, unsigned int const& uiFrameCount);

    static unsigned int GetU32(unsigned char const* pucData) { return Ruzo_Le32(pucData); }
    static unsigned short GetU16(unsigned char const* pucData)
    {
        return static_cast<unsigned short>(Ruzo_Le16(pucData));
    }
    static bool CompareU32(unsigned char const* pucData, char const* pcText);

private:
    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&) = delete;
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&) = delete;

    Ruzo_JpegFrameSource Source(unsigned char const* pucFrame, unsigned int uiSize) const;
    // Whether the first frame's own header gives the size the movie claims, in pixels its
    // biggest frame chunk can code.
    bool FirstFrameFits(CGUIVideoData& rkData);

    bool m_b16BitOutput;
    std::unique_ptr<unsigned char[]> m_pucRowBuffer;
    unsigned int m_uiParsePosition;
    unsigned int m_uiFirstChunk;
    CGUICommonEnums::ImageType_t m_eDestinationFormat;
    std::unique_ptr<unsigned char[]> m_pucTables;
    unsigned int m_uiTablesLength;
    // The movie's frame size: frames that claim more are not decoded.
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    // The largest frame chunk the movie list holds.
    unsigned int m_uiBiggestChunk;
    unsigned int m_uiDecodedWidth;
    unsigned int m_uiDecodedHeight;
};

// How the frames are written for the caller's bytes per pixel and format.
Ruzo_FrameLayout VideoFrameLayout(bool b16Bit, CGUICommonEnums::ImageType_t eFormat);

// The built-in table stream: a 1 x 1 baseline JPEG carrying the standard Huffman
// tables, read before every frame because Motion-JPEG frames usually lack them.
extern const unsigned char huffman2_jpg[];
extern const unsigned int huffman2_jpg_len;

#pragma once

#include "controls/display/CGUIVideoDecoder.h"
#include <memory>

// AVI files whose first stream is Motion-JPEG video. The file stays whole in memory;
// frames are decoded one at a time, line by line, into the caller's buffer.
class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    // The largest side a movie may claim; larger ones are refused.
    static constexpr unsigned int cuiMaxSide = 16384;
    // The most pixels a frame may claim per byte of the file, the JPEG decoder's own bound.
    static constexpr unsigned long long cullMaxPixelsPerByte = 16ull * 64ull;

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
    void FillFrameOffsets(CGUIVideoData& rkData, unsigned int const& uiFrameCount);

    static unsigned int GetU32(unsigned char const* pucData);
    static unsigned short GetU16(unsigned char const* pucData);
    static bool CompareU32(unsigned char const* pucData, char const* pcText);

private:
    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&) = delete;
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&) = delete;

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
};

// The built-in table stream: a 1 x 1 baseline JPEG carrying the standard Huffman
// tables, read before every frame because Motion-JPEG frames usually lack them.
extern const unsigned char huffman2_jpg[];
extern const unsigned int huffman2_jpg_len;

#pragma once

#include "decoders/Ruzo_Decoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// The library's error manager and the jump back into the decoder after an error.
struct RuzoJpeg_ErrorManager
{
    jpeg_error_mgr m_kManager;
    jmp_buf m_kJump;
};

// The blocks of the component that has the fewest, and of all components together, in a header the
// library has read: Huffman coding spends at least one bit on every block it codes.
void RuzoJpeg_CountBlocks(const jpeg_decompress_struct& info, unsigned long long& fewest,
                          unsigned long long& all);

// JPEG through libjpeg: grey and colour images as opaque ARGB32; rows of other colour spaces opaque
// black.
class Ruzo_Jpeg : public Ruzo_Decoder
{
public:
    Ruzo_Jpeg();
    ~Ruzo_Jpeg() override;

    bool Init(Zt_File* file) override;
    void Release() override;
    unsigned GetWidth() override;
    unsigned GetHeight() override;
    // The number of colour components.
    unsigned GetColorBits() override;
    bool Load(Vorb_Bitmap* bitmap) override;
    Ruzo::DecoderType GetDecoderType() override;

private:
    // The decompression record holding the header of the file last accepted, shared by the class.
    static jpeg_decompress_struct ms_kInfo;
    static RuzoJpeg_ErrorManager ms_kError;

    jpeg_source_mgr m_kSource;

    bool ReadHeader();
    static void DecodeRows(Vorb_Bitmap* bitmap, unsigned char* memory);
};

/*
 * Decodes a JPEG held in memory through libjpeg, as RGB that a second step can turn into four-byte
 * pixels with blue first, so that tests have reference pixels to compare with; a libjpeg error
 * jumps back into the decoder and gives an empty result.
 */
#pragma once

#include "resources/AviWriter.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace videotest
{
using aviwriter::Bytes_t;

struct ReferenceError
{
    // Has to stay the first member: ReferenceExit casts the error manager pointer it gets back to
    // ReferenceError, which holds only at offset 0.
    jpeg_error_mgr m_kManager;
    std::jmp_buf m_kJump;
};

inline void ReferenceExit(j_common_ptr pkInfo)
{
    std::longjmp(reinterpret_cast<ReferenceError*>(pkInfo->err)->m_kJump, 1);
}

// libjpeg's own decode of a JPEG with the float IDCT, as RGB; empty on an error.
inline Bytes_t ReferenceRGB(const Bytes_t& kJpeg)
{
    jpeg_decompress_struct kInfo;
    ReferenceError kError;
    std::memset(&kInfo, 0, sizeof(kInfo));
    kInfo.err = jpeg_std_error(&kError.m_kManager);
    kError.m_kManager.error_exit = ReferenceExit;
    // Being static, the vector stays defined after the jump, which leaves changed automatic locals
    // indeterminate. Calls therefore share it and must not overlap.
    static Bytes_t s_kResult;
    s_kResult.clear();
    if (setjmp(kError.m_kJump) != 0)
    {
        jpeg_destroy_decompress(&kInfo);
        return Bytes_t();
    }
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, kJpeg.data(), static_cast<unsigned long>(kJpeg.size()));
    jpeg_read_header(&kInfo, TRUE);
    kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&kInfo);
    s_kResult.resize(static_cast<size_t>(kInfo.output_width) * kInfo.output_height * 3);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pucRow =
            s_kResult.data() + static_cast<size_t>(kInfo.output_scanline) * kInfo.output_width * 3;
        jpeg_read_scanlines(&kInfo, &pucRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
    return s_kResult;
}

// RGB pixels as the little-endian words 0xFFRRGGBB in memory order.
inline Bytes_t ToBGRA(const Bytes_t& kRGB)
{
    Bytes_t kOut;
    for (size_t ui = 0; ui + 2 < kRGB.size(); ui += 3)
    {
        kOut.insert(kOut.end(), {kRGB[ui + 2], kRGB[ui + 1], kRGB[ui], 255});
    }
    return kOut;
}
} // namespace videotest

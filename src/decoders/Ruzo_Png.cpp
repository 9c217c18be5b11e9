/*
 * Decodes PNG images through libpng in two stages that share one static header. Init checks the
 * signature, creates the libpng structures and runs ReadHeader, which sets up transforms that
 * bring the image to four bytes per pixel. Load then points a table of rows into the locked bitmap
 * and runs ReadRows. Both bodies go through RunGuarded because the error callback leaves by
 * longjmp. The header belongs to the class, so an Init or Release on another instance between an
 * image's Init and its Load discards that image's decoding state.
 */
#include "decoders/Ruzo_Png.h"

#include "decoders/Ruzo_FileBytes.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"

#include <csetjmp>
#include <cstddef>

double Ruzo_Png::m_dScreenGamma = 2.2;
Ruzo_Png::Header Ruzo_Png::ms_kHeader = {true, 0, 0, 0, nullptr, nullptr};

namespace
{
// The most bytes one byte of a deflate stream can decode to.
const unsigned long long cullMaxDeflateRatio = 1032;

// libpng's errors come back here by longjmp, so this frame and the body's hold nothing to destroy.
bool RunGuarded(png_structp png, bool (*body)(void*), void* context)
{
    // setjmp gives 0 when armed, so the body runs; png_longjmp comes back here with 1 and turns
    // the error into false. The jump is valid only while this frame is live, so each stage arms it
    // anew.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return false;
    }
    return body(context);
}
} // namespace

Ruzo_Png::Ruzo_Png() {}

Ruzo_Png::~Ruzo_Png()
{
    Ruzo_Png::Release();
}

void Ruzo_Png::png_read_data(png_structp png, png_bytep data, size_t length)
{
    Zt_File* file = static_cast<Zt_File*>(png_get_io_ptr(png));
    // The length is checked before the cast to unsigned could cut it short. The callback returns
    // nothing, so a short read can only be reported by raising an error.
    if (file == nullptr || length > 0xFFFFFFFFu || file->Read8(data, static_cast<unsigned>(length)) != length)
    {
        png_error(png, "Read Error");
    }
}

png_voidp Ruzo_Png::png_user_malloc(png_structp, png_alloc_size_t size)
{
    return Zt_Malloc(size);
}

void Ruzo_Png::png_user_free(png_structp, png_voidp p)
{
    Zt_Free(p);
}

void Ruzo_Png::png_cexcept_error(png_structp png, png_const_charp message)
{
    Ruzo_Refuse(message);
    // libpng requires that its error handler does not return, so the message is recorded before
    // the jump.
    png_longjmp(png, 1);
}

bool Ruzo_Png::Init(Zt_File* file)
{
    Release();
    m_pkFile = file;
    ms_kHeader.m_bAlpha = true;
    if (file == nullptr)
    {
        return false;
    }
    png_byte signature[8];
    if (file->Read8(signature, sizeof(signature)) != sizeof(signature) ||
        png_sig_cmp(signature, 0, sizeof(signature)) != 0)
    {
        return false;
    }
    ms_kHeader.m_pkPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_cexcept_error, nullptr,
                                                  nullptr, png_user_malloc, png_user_free);
    if (ms_kHeader.m_pkPng == nullptr)
    {
        return false;
    }
    ms_kHeader.m_pkInfo = png_create_info_struct(ms_kHeader.m_pkPng);
    if (ms_kHeader.m_pkInfo == nullptr || !RunGuarded(ms_kHeader.m_pkPng, ReadHeader, file))
    {
        Release();
        return false;
    }
    return true;
}

bool Ruzo_Png::ReadHeader(void* context)
{
    png_structp png = ms_kHeader.m_pkPng;
    png_infop info = ms_kHeader.m_pkInfo;
    png_set_read_fn(png, context, png_read_data);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!Ruzo_SizeFitsMemory(width, height))
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    // Deflate expands at most 1032 times: a header claiming more pixels than the file can
    // hold would only have the bitmaps allocated before the data runs out.
    const unsigned long long ullPixelBytes =
        static_cast<unsigned long long>(width) * height * png_get_channels(png, info) * depth / 8;
    // The size is that of the file's own format, before the transforms. For example, 1000 x 1000
    // pixels of 8-bit RGBA are 4,000,000 bytes, so a file of 3875 bytes is refused and one of 3876
    // passes.
    if (ullPixelBytes > cullMaxDeflateRatio * static_cast<Zt_File*>(context)->GetFilesize())
    {
        return Ruzo_Refuse(Ruzo_kRefusedFileSize);
    }

    if (depth == 16)
    {
        png_set_strip_16(png);
    }
    // These tests use the depth and colour type as stored in the file, since neither variable
    // changes until the update below. The filler byte goes only to rows without alpha, so a
    // palette with transparency keeps its own. With BGR order, opaque red is stored as 00 00 FF
    // FF, the little-endian word 0xFFFF0000.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_expand(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    if (depth < 8)
    {
        png_set_expand(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
    {
        png_set_expand(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA)
    {
        png_set_bgr(png);
    }
    if (colorType == PNG_COLOR_TYPE_RGB)
    {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma) != 0)
    {
        png_set_gamma(png, m_dScreenGamma, fileGamma);
    }
    // Interlaced images are read whole by png_read_image; saying so up front spares a warning.
    png_set_interlace_handling(png);
    // Makes the info structure describe the transformed rows; without it the queries below would
    // still report the file's format.
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // The transforms above must leave four bytes per pixel, or the rows would overrun the bitmap.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
    {
        return false;
    }
    // Stored only on success, so a refused file leaves the size and depth of the one accepted
    // before it.
    ms_kHeader.m_uiWidth = width;
    ms_kHeader.m_uiHeight = height;
    ms_kHeader.m_uiColorBits = static_cast<unsigned>(depth);
    return true;
}

bool Ruzo_Png::ReadRows(void* context)
{
    png_read_image(ms_kHeader.m_pkPng, static_cast<png_bytepp>(context));
    // Reads on to the end chunk, so an error after the last row still makes the load fail,
    // although the pixels are written.
    png_read_end(ms_kHeader.m_pkPng, nullptr);
    return true;
}

void Ruzo_Png::Release()
{
    // Clearing the pointers makes a second Release harmless. Size, depth and alpha flag stay, so
    // the getters still answer after Load has released the decoder.
    if (ms_kHeader.m_pkPng != nullptr)
    {
        png_destroy_read_struct(&ms_kHeader.m_pkPng,
                                ms_kHeader.m_pkInfo != nullptr ? &ms_kHeader.m_pkInfo : nullptr, nullptr);
    }
    ms_kHeader.m_pkPng = nullptr;
    ms_kHeader.m_pkInfo = nullptr;
}

unsigned Ruzo_Png::GetWidth()
{
    return ms_kHeader.m_uiWidth;
}

unsigned Ruzo_Png::GetHeight()
{
    return ms_kHeader.m_uiHeight;
}

unsigned Ruzo_Png::GetColorBits()
{
    return ms_kHeader.m_uiColorBits;
}

bool Ruzo_Png::HasAlpha()
{
    return ms_kHeader.m_bAlpha;
}

Ruzo::DecoderType Ruzo_Png::GetDecoderType()
{
    return Ruzo::DECODER_PNG;
}

bool Ruzo_Png::Load(Vorb_Bitmap* bitmap)
{
    const unsigned width = ms_kHeader.m_uiWidth;
    const unsigned height = ms_kHeader.m_uiHeight;
    // Load releases the decoder on every path, so each successful Init allows one Load. A larger
    // bitmap is accepted, and its pixels outside the image are not touched.
    if (ms_kHeader.m_pkPng == nullptr || bitmap == nullptr || bitmap->GetType() != VORB_TYPE_ARGB32 ||
        bitmap->GetWidth() < width || bitmap->GetHeight() < height)
    {
        Release();
        return false;
    }
    png_bytepp rows = static_cast<png_bytepp>(Zt_Malloc(static_cast<size_t>(height) * sizeof(png_bytep)));
    if (rows == nullptr)
    {
        Release();
        return false;
    }
    unsigned char* memory = static_cast<unsigned char*>(bitmap->Lock());
    if (memory == nullptr)
    {
        bitmap->Unlock(0, 0, 0, 0);
        Zt_Free(rows);
        Release();
        return false;
    }
    for (unsigned i = 0; i < height; ++i)
    {
        rows[i] = memory + static_cast<size_t>(i) * bitmap->GetPitch();
    }
    // The row table is allocated and freed outside the guarded call, so a jump out of libpng
    // cannot leak it.
    const bool read = RunGuarded(ms_kHeader.m_pkPng, ReadRows, rows);
    Zt_Free(rows);
    Release();
    bitmap->Unlock(0, 0, 0, 0);
    if (!read)
    {
        return false;
    }
    // Asked after the unlock, which is when an ARGB32 bitmap finds out whether it holds alpha. A
    // failed load leaves the flag true, as Init set it.
    ms_kHeader.m_bAlpha = bitmap->HasAlpha();
    return true;
}

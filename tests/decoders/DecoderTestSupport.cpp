/*
 * Builds PNG and JPEG files in memory and decodes them with plain libpng and libjpeg, giving
 * yardstick pixels for judging another decoder. EncodePng and EncodeJpeg turn raw samples into
 * file bytes, which ReferencePng and ReferenceJpeg turn into tightly packed ARGB words.
 * LoadThroughRecord sends the same kind of bytes through Ruzo::Load_Img and flattens the resulting
 * bitmaps with Pixels and Levels, so both sides can be compared element by element. Decoding
 * errors leave the libraries by longjmp and reach the caller as an empty vector.
 */
#include "DecoderTestSupport.h"

#include "graphics/core/Vorb_PixelARGB32_Access.h"

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
void AppendPng(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output is a vector, so there is nothing to flush, but a null callback would make libpng fall
// back to its own flush, which treats the io pointer as a FILE.
void FlushPng(png_structp) {}

// Read cursor handed to libpng as its io pointer; it borrows the file bytes, which must outlive
// the decoding.
struct PngSource
{
    const Bytes* bytes;
    size_t position;
};

void ReadPng(png_structp png, png_bytep data, size_t length)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // With 10 bytes in the file and position 8, a request for 4 gives 12 > 10 and is refused
    // whole, with nothing copied.
    if (source->position + length > source->bytes->size())
    {
        // png_error does not return: it jumps to the setjmp in DecodePngRows, so the copy below is
        // not reached.
        png_error(png, "end of data");
    }
    std::memcpy(data, source->bytes->data() + source->position, length);
    source->position += length;
}

void QuietWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives in the caller: errors come back here by longjmp.
bool DecodePngRows(png_structp png, png_infop info, std::vector<png_bytep>& rows, std::vector<uint32_t>& out,
                   unsigned& width, unsigned& height)
{
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return false;
    }
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    // Expands palette entries to RGB, grey below 8 bits to 8 bits, and a tRNS chunk to a full
    // alpha channel.
    png_set_expand(png);
    // colorType is the type stored in the file, before any transformation. Palette images carry
    // the colour bit too, so only grey and grey with alpha get here.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
    {
        png_set_gray_to_rgb(png);
    }
    // Opaque alpha is added only when neither an alpha channel nor a tRNS chunk supplies one;
    // either way each pixel ends up with four channels, as the row pointers below require.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
    {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);
    double gamma = 0.0;
    if (png_get_gAMA(png, info, &gamma) != 0)
    {
        png_set_gamma(png, 2.2, gamma);
    }
    png_set_interlace_handling(png);
    // Must follow all the png_set calls, since it fixes the output layout that png_read_image will
    // write.
    png_read_update_info(png, info);
    // BGRA bytes are the little-endian ARGB word: the rows land in the result as they are.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the yardstick reads BGRA rows as words");
    out.resize(static_cast<size_t>(width) * height);
    rows.resize(height);
    for (unsigned y = 0; y < height; ++y)
    {
        // Each row points straight into the result: at width 3, row 1 starts at word 3, which is
        // byte 12.
        rows[y] = reinterpret_cast<png_bytep>(out.data() + static_cast<size_t>(y) * width);
    }
    png_read_image(png, rows.data());
    return true;
}

// The manager must stay the first member: libjpeg only knows a pointer to it, and JumpOnError
// casts that pointer back to reach the jump buffer.
struct JpegError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg requires error_exit not to return, so control goes back to the setjmp in DecodeJpegRows.
void JumpOnError(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

bool DecodeJpegRows(jpeg_decompress_struct& cinfo, const Bytes& file, Bytes& row, std::vector<uint32_t>& out,
                    unsigned& width, unsigned& height)
{
    JpegError* error = reinterpret_cast<JpegError*>(cinfo.err);
    if (setjmp(error->jump) != 0)
    {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    width = cinfo.output_width;
    height = cinfo.output_height;
    // Known only after jpeg_start_decompress, which settles the output size and components.
    const unsigned components = static_cast<unsigned>(cinfo.output_components);
    row.resize(static_cast<size_t>(width) * components);
    out.assign(static_cast<size_t>(width) * height, 0);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const unsigned y = cinfo.output_scanline;
        JSAMPROW rowPointer = row.data();
        jpeg_read_scanlines(&cinfo, &rowPointer, 1);
        for (unsigned x = 0; x < width; ++x)
        {
            const unsigned char* p = row.data() + static_cast<size_t>(x) * components;
            // A single grey sample is spread over three channels, so 0x80 becomes 0xFF808080;
            // samples 0x12, 0x34, 0x56 become 0xFF123456. Alpha is always opaque.
            out[static_cast<size_t>(y) * width + x] =
                components == 1 ? 0xFF000000u | p[0] * 0x010101u
                                : 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}
} // namespace

Bytes EncodePng(const PngImage& image)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in the libpng calls below lands here and yields an empty result.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty())
    {
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    }
    // The transparency list gives alpha values for palette entries, while the transparent colour
    // marks one grey or RGB value as clear; both travel in the same tRNS chunk.
    if (!image.transparency.empty() || image.hasTransparentColour)
    {
        png_color_16 colour = image.transparentColour;
        png_set_tRNS(png, info, image.transparency.empty() ? nullptr : image.transparency.data(),
                     static_cast<int>(image.transparency.size()),
                     image.hasTransparentColour ? &colour : nullptr);
    }
    if (image.gamma > 0.0)
    {
        png_set_gAMA(png, info, image.gamma);
    }
    png_write_info(png, info);
    // Rows are packed without padding beyond the last byte: 10 pixels of 1-bit grey take 2 bytes.
    // image.rows must hold height times this many bytes, in plain top-to-bottom order even when
    // interlaced.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(image.height);
    for (unsigned y = 0; y < image.height; ++y)
    {
        rows[y] = const_cast<png_bytep>(image.rows.data()) + y * rowBytes;
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint32_t> ReferencePng(const Bytes& file, unsigned& width, unsigned& height)
{
    std::vector<uint32_t> out;
    PngSource source = {&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &source, ReadPng);
    std::vector<png_bytep> rows;
    if (!DecodePngRows(png, info, rows, out, width, height))
    {
        // Drops partly decoded rows, so an empty vector means failure; width and height may
        // already hold the header's values.
        out.clear();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

Bytes EncodeJpeg(unsigned width, unsigned height, int components, J_COLOR_SPACE space, const Bytes& samples,
                 int quality, bool progressive, bool arithmetic)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate one, which the caller has to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space and overwrite earlier settings, so the colour space
    // comes before this call and quality, progression and arithmetic coding after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
    {
        jpeg_simple_progression(&cinfo);
    }
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * width * static_cast<unsigned>(components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress, and destroying the compressor
    // does not release the buffer, hence the copy here and the free below.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

std::vector<uint32_t> ReferenceJpeg(const Bytes& file, unsigned& width, unsigned& height)
{
    std::vector<uint32_t> out;
    // Zeroed so that jpeg_destroy_decompress can run even if creating the decompressor failed.
    jpeg_decompress_struct cinfo = {};
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnError;
    // Keeps libjpeg's messages off stderr. Warnings alone do not fail the decode; only error_exit
    // does.
    error.manager.output_message = [](j_common_ptr) {};
    Bytes row;
    if (!DecodeJpegRows(cinfo, file, row, out, width, height))
    {
        out.clear();
    }
    jpeg_destroy_decompress(&cinfo);
    return out;
}

std::vector<uint32_t> Pixels(Vorb_Bitmap* bitmap)
{
    std::vector<uint32_t> out(static_cast<size_t>(bitmap->GetWidth()) * bitmap->GetHeight());
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    for (unsigned y = 0; y < bitmap->GetHeight(); ++y)
    {
        for (unsigned x = 0; x < bitmap->GetWidth(); ++x)
        {
            // Pitch counts bytes and may exceed the row: at width 3 and pitch 16, pixel (1, 1) is
            // read from byte 20 and stored at index 4.
            out[static_cast<size_t>(y) * bitmap->GetWidth() + x] =
                Vorb_PixelARGB32_Access::Load(memory + static_cast<size_t>(y) * bitmap->GetPitch() + x * 4);
        }
    }
    return out;
}

// Copies one byte per pixel and leaves out the padding between width and pitch.
Bytes Levels(Vorb_Bitmap* bitmap)
{
    Bytes out;
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    for (unsigned y = 0; y < bitmap->GetHeight(); ++y)
    {
        const unsigned char* row = memory + static_cast<size_t>(y) * bitmap->GetPitch();
        out.insert(out.end(), row, row + bitmap->GetWidth());
    }
    return out;
}

Bytes ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RecordLoad LoadThroughRecord(DecoderEnvironment& env, const Bytes& file)
{
    RecordLoad out;
    MemoryImage image(file);
    Ruzo_Bitmap record;
    out.loaded = Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0);
    // The bitmap pointer decides, not the loaded flag, so the two can be checked independently.
    if (record.m_pkColor != nullptr)
    {
        out.width = record.m_pkColor->GetWidth();
        out.height = record.m_pkColor->GetHeight();
        out.color = Pixels(record.m_pkColor);
        const unsigned char* memory = static_cast<const unsigned char*>(record.m_pkColor->GetMemory());
        // Raw bytes of the first pixel, showing the order in memory without going through the Load
        // call that Pixels uses; the bitmap must have at least one pixel.
        out.firstPixelBytes.assign(memory, memory + 4);
    }
    out.hasAlphaBitmap = record.m_pkAlpha != nullptr;
    if (out.hasAlphaBitmap)
    {
        out.alpha = Levels(record.m_pkAlpha);
    }
    return out;
}

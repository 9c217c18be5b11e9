// Decoding a 1024×1024 image into an ARGB32 bitmap through Ruzo::Load_Img beside libpng and libjpeg
// decoding the same bytes straight into a new buffer of 32-bit pixels (allocated per decode, as Ruzo
// allocates its bitmap, and freed outside the timer, as Ruzo's bitmap is released outside it). Both
// sides' pixels are compared once before the timing. Each iteration times both, in alternating order;
// the reported time is both sides' together, with both times in milliseconds and their ratio (Ruzo /
// library: 1.2 means Ruzo takes 20% longer).
//
// Content: smooth gradients with noise, so that compression neither collapses nor explodes; the PNG with
// alpha has a varying alpha channel, the one without is RGB.

#include "BenchBeside.h"
#include "BenchRuzo.h"
#include "resources/AviWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace
{
const unsigned kSize = 1024;

Bytes Samples(unsigned components)
{
    std::mt19937 random(7);
    Bytes samples;
    samples.reserve(size_t(kSize) * kSize * components);
    for (unsigned y = 0; y < kSize; ++y)
    {
        for (unsigned x = 0; x < kSize; ++x)
        {
            for (unsigned c = 0; c < components; ++c)
            {
                const unsigned base = c == 3 ? (x + y) / 8 : (x * (c + 1) + y * (3 - c)) / 8;
                samples.push_back(static_cast<unsigned char>(base + random() % 8));
            }
        }
    }
    return samples;
}

void Append(png_structp png, png_bytep data, size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

Bytes EncodePng(bool alpha)
{
    const unsigned components = alpha ? 4 : 3;
    const Bytes samples = Samples(components);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, kSize, kSize, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < kSize; ++y)
    {
        png_write_row(png, samples.data() + size_t(y) * kSize * components);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes EncodeJpeg()
{
    return aviwriter::EncodeJpeg(kSize, kSize, Samples(3), 90);
}

struct PngReader
{
    const Bytes* bytes;
    size_t position;
};

void ReadPng(png_structp png, png_bytep data, size_t length)
{
    PngReader* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (reader->position + length > reader->bytes->size())
    {
        png_error(png, "end of data");
    }
    std::memcpy(data, reader->bytes->data() + reader->position, length);
    reader->position += length;
}

// libpng alone: the same transforms, rows straight into the pixels.
void LibpngDecode(const Bytes& file, unsigned char* pixels)
{
    std::vector<png_bytep> rows(kSize);
    for (unsigned y = 0; y < kSize; ++y)
    {
        rows[y] = pixels + size_t(y) * kSize * 4;
    }
    PngReader reader = {&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        std::abort();
    }
    png_set_read_fn(png, &reader, ReadPng);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB)
    {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);
    png_read_update_info(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

// libjpeg alone: its own conversion to 32-bit BGRA rows, straight into the pixels.
void LibjpegDecode(const Bytes& file, unsigned char* pixels)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = pixels + size_t(cinfo.output_scanline) * kSize * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

typedef void (*LibraryDecode)(const Bytes& file, unsigned char* pixels);

// Seconds of one library decode into a new buffer, as a decoder that hands out pixels must make one. The
// rows start at `lineOffset` within a 64-byte line, as those of the bitmap Ruzo decoded into last:
// libjpeg-turbo writes rows that start on a 32-byte boundary with non-temporal stores and others with
// ordinary ones, which moves its time by several percent either way.
double LibrarySeconds(const Bytes& file, LibraryDecode decode, uintptr_t lineOffset)
{
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point t0 = Clock::now();
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size_t(kSize) * kSize * 4 + 64));
    unsigned char* pixels = block + ((lineOffset - reinterpret_cast<uintptr_t>(block)) & 63);
    decode(file, pixels);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(pixels);
    std::free(block);
    return seconds;
}

void Compare(benchmark::State& state, const Bytes& file, LibraryDecode decode)
{
    std::vector<unsigned char> pixels(size_t(kSize) * kSize * 4);
    decode(file, pixels.data());
    if (!RuzoDecodesTo(file, pixels.data()))
    {
        state.SkipWithError("Ruzo's pixels differ from the library's");
        return;
    }
    uintptr_t lineOffset = 0;
    const BesideSeconds seconds = TimeBeside(
        state,
        [&]
        {
            double seconds = 0.0;
            Vorb_Bitmap* bitmap = RuzoDecoded(file, seconds);
            lineOffset = reinterpret_cast<uintptr_t>(bitmap->GetMemory()) & 63;
            bitmap->Release();
            return seconds;
        },
        [&] { return LibrarySeconds(file, decode, lineOffset); });
    CountDecodeTimes(state, seconds, "library_ms");
}

void BM_Png_Alpha(benchmark::State& state)
{
    static const Bytes file = EncodePng(true);
    Compare(state, file, LibpngDecode);
}

void BM_Png_Opaque(benchmark::State& state)
{
    static const Bytes file = EncodePng(false);
    Compare(state, file, LibpngDecode);
}

void BM_Jpeg(benchmark::State& state)
{
    static const Bytes file = EncodeJpeg();
    Compare(state, file, LibjpegDecode);
}
} // namespace

BENCHMARK(BM_Png_Alpha)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png_Opaque)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

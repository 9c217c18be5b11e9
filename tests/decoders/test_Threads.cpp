#include "DecoderTestSupport.h"

#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Everything a caller learns about one file through the public entry points.
struct Outcome
{
    bool known = false;
    unsigned width = 0;
    unsigned height = 0;
    unsigned colorBits = 0;
    bool hasAlpha = false;
    bool loaded = false;
    unsigned colorType = 0;
    Bytes color;
    Bytes alpha;

    bool operator==(const Outcome& o) const
    {
        return known == o.known && width == o.width && height == o.height && colorBits == o.colorBits &&
               hasAlpha == o.hasAlpha && loaded == o.loaded && colorType == o.colorType && color == o.color &&
               alpha == o.alpha;
    }
};

Bytes Rows(Vorb_Bitmap* bitmap)
{
    Bytes out;
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    const size_t rowBytes =
        static_cast<size_t>(bitmap->GetWidth()) * Vorb_WholeBytesPerPixel(bitmap->GetType());
    for (unsigned y = 0; y < bitmap->GetHeight(); ++y)
    {
        const unsigned char* row = memory + static_cast<size_t>(y) * bitmap->GetPitch();
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

Outcome Decode(Vorb_Screen* screen, const Bytes& bytes)
{
    Outcome out;
    MemoryImage image(bytes);
    out.known = Ruzo::GetImageInfo(image.File(), out.width, out.height, out.colorBits, out.hasAlpha);
    Ruzo_Bitmap record;
    out.loaded = Ruzo::Load_Img(image.File(), screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0);
    if (record.m_pkColor != nullptr)
    {
        out.colorType = record.m_pkColor->GetType();
        out.color = Rows(record.m_pkColor);
    }
    if (record.m_pkAlpha != nullptr)
    {
        out.alpha = Rows(record.m_pkAlpha);
    }
    return out;
}

Bytes Sequence(size_t count, unsigned seed)
{
    Bytes out(count);
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = static_cast<unsigned char>(seed + i * 37 + (i >> 3) * 11);
    }
    return out;
}

// One file per decoder, each of another size, so that a header read for one file and used for
// another shows in the result.
std::vector<Bytes> OneFilePerDecoder()
{
    std::vector<Bytes> files;
    PngImage png;
    png.width = 23;
    png.height = 9;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.rows = Sequence(23 * 9 * 4, 5);
    files.push_back(EncodePng(png));
    files.push_back(EncodeJpeg(32, 24, 3, JCS_RGB, Sequence(32 * 24 * 3, 9)));
    BmpFile bmp;
    bmp.width = 13;
    bmp.height = -7;
    bmp.pixels = Sequence(((13 * 3 + 3) & ~3u) * 7, 1);
    files.push_back(MakeBmp(bmp));
    TgaFile tga;
    tga.width = 6;
    tga.height = 17;
    tga.bits = 32;
    tga.pixels = Sequence(6 * 17 * 4, 3);
    files.push_back(MakeTga(tga));
    files.push_back(MakeRle(8, 5, 3, 60, 64));
    files.push_back(MakeRaw(3, 2, 0x4000003u, 0x1000000u, Sequence(3 * 2 * 5, 7)));
    files.push_back(MakeBlu(4, 3, 4 * 3 * 2, 1, Sequence(4 * 3 * 3, 2)));
    return files;
}
} // namespace

// The graphics wrapper serialises its loads, but the decoders must not rely on it: several threads
// decode at once straight through the registry and each gets what a lone decode gives.
TEST(Ruzo_Threads, ConcurrentDecodesMatchALoneDecode)
{
    DecoderEnvironment env;
    ASSERT_NE(env.screen, nullptr);
    const std::vector<Bytes> files = OneFilePerDecoder();
    std::vector<Outcome> expected;
    for (const Bytes& file : files)
    {
        expected.push_back(Decode(env.screen, file));
        ASSERT_TRUE(expected.back().known);
    }
    // Sanity: the fixtures reach every kind of decoder and differ from each other.
    EXPECT_FALSE(expected[0].alpha.empty());
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(expected[i].loaded) << i;
        for (size_t j = i + 1; j < expected.size(); ++j)
        {
            EXPECT_FALSE(expected[i].width == expected[j].width && expected[i].height == expected[j].height);
        }
    }
    EXPECT_TRUE(expected[5].loaded);
    EXPECT_TRUE(expected[6].loaded);

    const unsigned kThreads = 4;
    const unsigned kRounds = 40;
    std::atomic<unsigned> mismatches(0);
    std::atomic<unsigned> started(0);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                ++started;
                while (started.load() < kThreads)
                {
                    std::this_thread::yield();
                }
                for (unsigned round = 0; round < kRounds; ++round)
                {
                    // Each thread walks the files from another start, so different formats overlap.
                    const size_t i = (t * 3 + round) % files.size();
                    if (!(Decode(env.screen, files[i]) == expected[i]))
                    {
                        ++mismatches;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0u);
}

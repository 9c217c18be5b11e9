/*
 * Checks the PNG decoder on small pictures encoded in memory, against ARGB words written out by
 * hand and against libpng through ReferencePng. The helpers build a picture description, EncodePng
 * turns it into a file, and a test then probes the file for its decoder or loads it through
 * LoadThroughRecord. Other tests change the size in the header or cut the file short, and expect a
 * refusal that leaves no pixels behind.
 */
#include "DecoderTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
// Four colours but only three transparency entries: PNG treats the palette entries beyond the list
// as opaque, so index 3 gets alpha 0xFF. The second row reverses the first, which makes a flipped
// picture or rows in the wrong order visible.
PngImage Paletted(bool withTransparency)
{
    PngImage image;
    image.width = 4;
    image.height = 2;
    image.colorType = PNG_COLOR_TYPE_PALETTE;
    image.palette = {{0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0x10, 0x20, 0x30}};
    if (withTransparency)
    {
        image.transparency = {0x00, 0x80, 0xFF};
    }
    image.rows = {0, 1, 2, 3, 3, 2, 1, 0};
    return image;
}

// The rows must already be packed as PNG stores them for this depth: nine pixels of depth 1 take
// two bytes, and 16-bit samples come high byte first.
PngImage Image(unsigned width, unsigned height, int colorType, int depth, Bytes rows)
{
    PngImage image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = depth;
    image.rows = rows;
    return image;
}

// The file with its header's size changed to width x height, the header's check value mended to match.
Bytes Resized(Bytes file, uint32_t width, uint32_t height)
{
    // Width starts at byte 16, after the 8-byte signature and the chunk's length and type, and
    // height at byte 20. Both are stored high byte first: 40000 becomes 00 00 9C 40.
    for (unsigned i = 0; i < 4; ++i)
    {
        file[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    // The check value covers the chunk's 4-byte type and 13 data bytes, 17 bytes from offset 12,
    // and is itself stored at offset 29. If it were left stale, the file could be refused for a
    // damaged header and the size limit would never be reached.
    const uLong crc = crc32(0L, file.data() + 12, 17);
    for (unsigned i = 0; i < 4; ++i)
    {
        file[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    return file;
}
} // namespace

TEST(Ruzo_Png, DecodesEveryKindIntoOpaqueOrTransparentArgbWords)
{
    PngImage greyTransparent = Image(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0x00, 0x40, 0xFF});
    greyTransparent.hasTransparentColour = true;
    // Pixels equal to this level get alpha 0 but keep their colour, so 0x40 is expected as
    // 0x00404040, not as a cleared word.
    greyTransparent.transparentColour.gray = 0x40;
    PngImage rgbTransparent = Image(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    rgbTransparent.hasTransparentColour = true;
    rgbTransparent.transparentColour.red = 4;
    rgbTransparent.transparentColour.green = 5;
    rgbTransparent.transparentColour.blue = 6;

    struct Case
    {
        const char* name;
        PngImage image;
        std::vector<uint32_t> expected;
        // Whether the pixels call for an alpha bitmap, as opposed to what the probe reports before
        // they are decoded.
        bool alphaAfterLoad;
    };
    // 16-bit samples keep their high byte without rounding: 0x00FF becomes 0x00 and 0x0100 becomes
    // 0x01. Low depths are stretched to the full range: at depth 4, 0x1 becomes 0x11 and 0xF
    // becomes 0xFF; at depth 1, 0xB0 is 1011 0000, white, black, white, white and four blacks, and
    // the ninth pixel comes from the top bit of the next byte. Grey is copied into all three
    // colour channels.
    const Case cases[] = {
        {"paletted with tRNS",
         Paletted(true),
         {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu, 0xFF102030u, 0xFF102030u, 0xFF0000FFu, 0x8000FF00u,
          0x00FF0000u},
         true},
        {"paletted without tRNS",
         Paletted(false),
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF102030u, 0xFF102030u, 0xFF0000FFu, 0xFF00FF00u,
          0xFFFF0000u},
         false},
        {"16-bit RGB",
         Image(2, 1, PNG_COLOR_TYPE_RGB, 16,
               {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x01, 0x00}),
         {0xFF12ABFFu, 0xFF000001u},
         false},
        {"grey of depth 1",
         Image(9, 1, PNG_COLOR_TYPE_GRAY, 1, {0xB0, 0x80}),
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u,
          0xFF000000u, 0xFFFFFFFFu},
         false},
        {"grey of depth 4", Image(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x1F}), {0xFF111111u, 0xFFFFFFFFu}, false},
        {"grey with a transparent level", greyTransparent, {0xFF000000u, 0x00404040u, 0xFFFFFFFFu}, true},
        {"grey and alpha",
         Image(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x30, 0x00, 0x60, 0xFF}),
         {0x00303030u, 0xFF606060u},
         true},
        {"16-bit grey and alpha",
         Image(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x30, 0x01, 0x80, 0xFF}),
         {0x80303030u},
         true},
        {"RGB",
         Image(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252}),
         {0xFF010203u, 0xFFFAFBFCu},
         false},
        {"RGB with a transparent colour", rgbTransparent, {0xFF010203u, 0x00040506u}, true},
        {"RGBA",
         Image(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 5, 6, 7, 0xFF}),
         {0x04010203u, 0xFF050607u},
         true},
    };
    DecoderEnvironment env;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = EncodePng(c.image);
        ASSERT_FALSE(file.empty());

        MemoryImage probe(file);
        Ruzo_Decoder* decoder = Ruzo::FindDecoder(probe.File());
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder, Ruzo::apkDecoders[Ruzo::SLOT_PNG]);
        EXPECT_EQ(decoder->GetWidth(), c.image.width);
        EXPECT_EQ(decoder->GetHeight(), c.image.height);
        // Stays 8 in all the cases, including files of depth 1, 4 and 16.
        EXPECT_EQ(decoder->GetColorBits(), 8u);
        EXPECT_TRUE(decoder->HasAlpha()) << "a probe always reports alpha";
        decoder->Release();

        const RecordLoad decoded = LoadThroughRecord(env, file);
        EXPECT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.color, c.expected);
        // The four bytes are checked apart from the words because their order in memory matters
        // too: 0x04010203 must lie there as 03 02 01 04.
        ASSERT_EQ(decoded.firstPixelBytes.size(), 4u);
        const uint32_t first = c.expected[0];
        EXPECT_EQ(decoded.firstPixelBytes,
                  (Bytes{static_cast<unsigned char>(first), static_cast<unsigned char>(first >> 8),
                         static_cast<unsigned char>(first >> 16), static_cast<unsigned char>(first >> 24)}))
            << "blue, green, red, alpha in memory";
        EXPECT_EQ(decoded.hasAlphaBitmap, c.alphaAfterLoad);
        if (decoded.hasAlphaBitmap)
        {
            // The separate alpha bitmap must hold the top byte of each word, in the same pixel
            // order.
            Bytes levels;
            for (uint32_t pixel : c.expected)
            {
                levels.push_back(static_cast<unsigned char>(pixel >> 24));
            }
            EXPECT_EQ(decoded.alpha, levels);
        }

        unsigned width = 0, height = 0;
        // Testing ReferencePng against the hand-written words matters because the gamma test has
        // no other source for its expected pixels.
        EXPECT_EQ(ReferencePng(file, width, height), c.expected) << "the yardstick agrees";
    }
}

TEST(Ruzo_Png, AlphaAfterLoadFollowsThePixels)
{
    DecoderEnvironment env;
    for (bool transparency : {true, false})
    {
        SCOPED_TRACE(transparency);
        MemoryImage image(EncodePng(Paletted(transparency)));
        Ruzo_Decoder* decoder = Ruzo::CheckDecoder(image.File(), Ruzo::SLOT_PNG);
        ASSERT_NE(decoder, nullptr);
        EXPECT_TRUE(decoder->HasAlpha());
        BitmapPtr bitmap(env.screen->CreateBitmap(VORB_TYPE_ARGB32, 4, 2, false, nullptr));
        EXPECT_TRUE(decoder->Load(bitmap.get()));
        // Before Load the answer is true for both files; only after the pixels have been decoded
        // does it tell them apart.
        EXPECT_EQ(decoder->HasAlpha(), transparency);
        EXPECT_FALSE(bitmap->IsLocked());
        decoder->Release();
        // The pointer can still be called after Release, but the file it was probed with is gone,
        // so a second Load must fail and not repeat the first picture.
        EXPECT_FALSE(decoder->Load(bitmap.get())) << "nothing is held after Load";
    }
}

TEST(Ruzo_Png, GammaAndInterlacingMatchLibpng)
{
    // Four bytes a pixel for 13 x 11 = 143 pixels. Alpha is i * 11 in its low eight bits, starting
    // at 0, so the picture does contain transparent pixels. It is larger than 8 x 8, which gives
    // all seven interlacing passes something to carry.
    Bytes rows;
    for (unsigned i = 0; i < 13 * 11; ++i)
    {
        rows.insert(rows.end(), {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i * 3),
                                 static_cast<unsigned char>(255 - i), static_cast<unsigned char>(i * 11)});
    }
    PngImage image = Image(13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows);
    image.interlaced = true;
    image.gamma = 1.0 / 1.8;
    const Bytes file = EncodePng(image);
    unsigned width = 0, height = 0;
    const std::vector<uint32_t> expected = ReferencePng(file, width, height);
    ASSERT_EQ(expected.size(), 13u * 11u);

    DecoderEnvironment env;
    const RecordLoad decoded = LoadThroughRecord(env, file);
    EXPECT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.color, expected);
    EXPECT_TRUE(decoded.hasAlphaBitmap);
    EXPECT_NE(expected[1] & 0xFFFFFF, (rows[6] << 16 | rows[5] << 8 | rows[4]) & 0xFFFFFFu)
        << "gamma applied";
}

TEST(Ruzo_Png, RefusesWhatIsNotAnImageItCanHold)
{
    // A header that libpng takes but whose pixels would not fit the library's largest bitmap.
    const Bytes oversized = Resized(EncodePng(Image(1, 1, PNG_COLOR_TYPE_GRAY, 8, {0})), 40000, 20000);

    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
        {"signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"above the size cap", oversized},
    };
    DecoderEnvironment env;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.file);
        EXPECT_EQ(Ruzo::CheckDecoder(image.File(), Ruzo::SLOT_PNG), nullptr);
        EXPECT_EQ(Ruzo::CheckDecoder(image.File(), Ruzo::SLOT_JPEG), nullptr);
        const RecordLoad decoded = LoadThroughRecord(env, c.file);
        EXPECT_FALSE(decoded.loaded);
        EXPECT_TRUE(decoded.color.empty());
    }
}

// A small file whose header claims a big image is refused before any bitmap is made; a big
// image that deflate really squeezes into a small file still loads.
TEST(Ruzo_Png, PixelsBeyondWhatTheFileCanHoldAreRefused)
{
    // 20000 x 20000 grey pixels are 400 million bytes before compression. Deflate shrinks data by
    // about 1032 to 1 at best, so an honest file would need hundreds of kilobytes.
    const Bytes claimsTooMuch = Resized(EncodePng(Image(1, 1, PNG_COLOR_TYPE_GRAY, 8, {0})), 20000, 20000);
    const unsigned side = 2048;
    const Bytes black = EncodePng(Image(side, side, PNG_COLOR_TYPE_GRAY, 8, Bytes(side * side, 0)));
    // The picture has 4194304 bytes of samples, so the file must be under 8192 bytes. That is a
    // ratio above 512 to 1, close enough to deflate's limit to catch a size check that is too
    // strict.
    ASSERT_LT(black.size() * 512, side * side) << "not squeezed enough to show the bound";

    DecoderEnvironment env;
    MemoryImage refused(claimsTooMuch);
    EXPECT_EQ(Ruzo::CheckDecoder(refused.File(), Ruzo::SLOT_PNG), nullptr);
    EXPECT_FALSE(LoadThroughRecord(env, claimsTooMuch).loaded);

    MemoryImage accepted(black);
    Ruzo_Decoder* decoder = Ruzo::CheckDecoder(accepted.File(), Ruzo::SLOT_PNG);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetWidth(), side);
    EXPECT_EQ(decoder->GetHeight(), side);
    decoder->Release();
    const RecordLoad decoded = LoadThroughRecord(env, black);
    EXPECT_TRUE(decoded.loaded);
    ASSERT_EQ(decoded.color.size(), size_t(side) * side);
    // The last pixel shows that decoding went on to the very end of the picture and did not stop
    // part way.
    EXPECT_EQ(decoded.color.back(), 0xFF000000u);
}

// Unlike a JPEG cut within its scan, a PNG lacking even its last byte does not load, and no
// partial colour or alpha may remain. The loop therefore stops one short of the full length.
TEST(Ruzo_Png, EveryPrefixOfAFileFailsCleanly)
{
    const Bytes file = EncodePng(Paletted(true));
    DecoderEnvironment env;
    for (size_t length = 0; length < file.size(); ++length)
    {
        SCOPED_TRACE(length);
        const RecordLoad decoded = LoadThroughRecord(env, Bytes(file.begin(), file.begin() + length));
        EXPECT_FALSE(decoded.loaded);
        EXPECT_TRUE(decoded.color.empty());
        EXPECT_FALSE(decoded.hasAlphaBitmap);
    }
    // The whole file loads in the same environment, which shows that the cuts alone caused the
    // failures and that the failed loads left nothing behind to disturb a later one.
    EXPECT_TRUE(LoadThroughRecord(env, file).loaded);
}

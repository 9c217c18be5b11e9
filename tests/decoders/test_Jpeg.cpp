/*
 * Checks the JPEG decoder against libjpeg, pixel for pixel, with pictures made and encoded in
 * memory. A test encodes samples, sometimes cuts or patches the bytes, then either probes the file
 * for its decoder or loads it through LoadThroughRecord and compares the words with those of
 * ReferenceJpeg. A probe that succeeds yields the shared entry in apkDecoders, so these tests call
 * Release on it before the next file is tried. Refusal tests expect a null decoder and a failed
 * load from the same bytes.
 */
#include "ImageSourcesSupport.h"

#include <gtest/gtest.h>

namespace
{
// Samples run row by row with the components of a pixel side by side, width * height * components
// bytes in all. The different steps for x, y and c make swapped axes or channels show up: x = 2, y
// = 1, c = 1 gives 26 + 7 + 85 = 118. Sums above 255 wrap round.
Bytes Gradient(unsigned width, unsigned height, unsigned components)
{
    Bytes samples;
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            for (unsigned c = 0; c < components; ++c)
            {
                samples.push_back(static_cast<unsigned char>((x * 13 + y * 7 + c * 85) & 0xFF));
            }
        }
    }
    return samples;
}
} // namespace

TEST(Ruzo_Jpeg, DecodesExactlyAsLibjpegDoes)
{
    struct Case
    {
        const char* name;
        unsigned width, height;
        int components;
        J_COLOR_SPACE space;
        int quality;
        bool progressive;
    };
    // 37 x 21 and 40 x 17 are not whole numbers of 8 x 8 blocks, so the edge blocks have to be
    // cropped; 1 x 1 is the extreme, one pixel kept out of a block.
    const Case cases[] = {
        {"grey", 37, 21, 1, JCS_GRAYSCALE, 90, false},
        {"colour", 37, 21, 3, JCS_RGB, 75, false},
        {"colour, progressive", 40, 17, 3, JCS_RGB, 95, true},
        {"colour, one pixel", 1, 1, 3, JCS_RGB, 100, false},
    };
    DecoderEnvironment env;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file =
            EncodeJpeg(c.width, c.height, c.components, c.space,
                       Gradient(c.width, c.height, unsigned(c.components)), c.quality, c.progressive);
        unsigned width = 0, height = 0;
        const std::vector<uint32_t> expected = ReferenceJpeg(file, width, height);
        // An empty reference would mean that libjpeg itself refused the file, and the comparison
        // below would then prove nothing.
        ASSERT_EQ(expected.size(), size_t(c.width) * c.height);

        MemoryImage probe(file);
        Ruzo_Decoder* decoder = Ruzo::FindDecoder(probe.File());
        ASSERT_EQ(decoder, Ruzo::apkDecoders[Ruzo::SLOT_JPEG]);
        EXPECT_EQ(decoder->GetWidth(), c.width);
        EXPECT_EQ(decoder->GetHeight(), c.height);
        // For a JPEG this value is the number of components, 1 for grey and 3 for colour, not the
        // bits of a pixel.
        EXPECT_EQ(decoder->GetColorBits(), unsigned(c.components));
        EXPECT_FALSE(decoder->HasAlpha());
        decoder->Release();

        const RecordLoad loaded = LoadThroughRecord(env, file);
        EXPECT_TRUE(loaded.loaded);
        EXPECT_EQ(loaded.width, c.width);
        EXPECT_EQ(loaded.height, c.height);
        EXPECT_EQ(loaded.color, expected);
        EXPECT_FALSE(loaded.hasAlphaBitmap);
    }
}

TEST(Ruzo_Jpeg, ExactSamplesBecomeOpaqueWords)
{
    DecoderEnvironment env;
    // A flat image survives compression unchanged.
    const RecordLoad grey = LoadThroughRecord(env, EncodeJpeg(8, 8, 1, JCS_GRAYSCALE, Bytes(64, 0x80), 100));
    EXPECT_TRUE(grey.loaded);
    // One grey sample fills red, green and blue alike, and alpha is set to 0xFF: 0x80 becomes
    // 0xFF808080.
    EXPECT_EQ(grey.color, std::vector<uint32_t>(64, 0xFF808080u));

    unsigned width = 0, height = 0;
    const Bytes colourFile = EncodeJpeg(8, 8, 3, JCS_RGB, Gradient(8, 8, 3), 100);
    std::vector<uint32_t> reference = ReferenceJpeg(colourFile, width, height);
    const RecordLoad colour = LoadThroughRecord(env, colourFile);
    ASSERT_EQ(colour.color.size(), 64u);
    EXPECT_EQ(colour.color, reference);
    for (uint32_t pixel : colour.color)
    {
        EXPECT_EQ(pixel >> 24, 0xFFu);
    }
}

// A four-component file is still accepted, and its size is kept, but its samples never reach the
// bitmap: each of the 9 x 5 = 45 words is 0xFF000000. The expected words are written out here
// because the result is meant to differ from the picture's real colours.
TEST(Ruzo_Jpeg, RowsOfOtherColourSpacesAreOpaqueBlack)
{
    DecoderEnvironment env;
    const Bytes file = EncodeJpeg(9, 5, 4, JCS_CMYK, Gradient(9, 5, 4));
    MemoryImage probe(file);
    Ruzo_Decoder* decoder = Ruzo::FindDecoder(probe.File());
    ASSERT_EQ(decoder, Ruzo::apkDecoders[Ruzo::SLOT_JPEG]);
    EXPECT_EQ(decoder->GetColorBits(), 4u);
    decoder->Release();

    const RecordLoad loaded = LoadThroughRecord(env, file);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.color, std::vector<uint32_t>(45, 0xFF000000u));
}

TEST(Ruzo_Jpeg, AFileCutShortLoadsWithItsFullSize)
{
    const unsigned width = 64, height = 48;
    const Bytes file = EncodeJpeg(width, height, 3, JCS_RGB, Gradient(width, height, 3));
    // Cut a little after the start of the scan: the header is whole, most of the data is missing.
    size_t sos = 0;
    for (size_t i = 0; i + 1 < file.size(); ++i)
    {
        // The first match is the one wanted, hence the break. Offset 0 can stand for "not found"
        // because a JPEG begins with FF D8, never with FF DA.
        if (file[i] == 0xFF && file[i + 1] == 0xDA)
        {
            sos = i;
            break;
        }
    }
    ASSERT_GT(sos, 0u);
    const Bytes cut(file.begin(), file.begin() + sos + 40);

    DecoderEnvironment env;
    const RecordLoad loaded = LoadThroughRecord(env, cut);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.width, width);
    EXPECT_EQ(loaded.height, height);
    unsigned w = 0, h = 0;
    // The rows that the missing data would have filled must also match, so the decoder has to
    // carry on after the end of input just as libjpeg does.
    EXPECT_EQ(loaded.color, ReferenceJpeg(cut, w, h));
}

// Read from disk in blocks or taken in place from a file in memory, a JPEG decodes as libjpeg decodes it,
// whole and cut short within the scan.
TEST(Ruzo_Jpeg, DiskAndMemoryFilesDecodeAlike)
{
    const unsigned width = 160, height = 120;
    const Bytes whole = EncodeJpeg(width, height, 3, JCS_RGB, Gradient(width, height, 3), 95);
    // More than 12288 bytes forces a reader working in 4096-byte blocks to refill several times.
    // The cut file keeps two thirds, at least 8192 bytes, so it too spans more than one refill
    // before its data runs out.
    ASSERT_GT(whole.size(), 3u * 4096u) << "several blocks";
    const Bytes cut(whole.begin(), whole.begin() + whole.size() * 2 / 3);
    DecoderEnvironment env;
    for (const Bytes& file : {whole, cut})
    {
        SCOPED_TRACE(file.size());
        unsigned w = 0, h = 0;
        const std::vector<uint32_t> expected = ReferenceJpeg(file, w, h);
        ASSERT_EQ(expected.size(), size_t(width) * height);
        ImageSources sources(file);
        MemoryImage memory(file);
        for (Zt_File* source : {sources.Disk(), sources.Packed(), memory.File()})
        {
            // A fresh record for each source, so that a bitmap left by the previous source cannot
            // pass for this one's result.
            Ruzo_Bitmap record;
            ASSERT_TRUE(Ruzo::Load_Img(source, env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
            ASSERT_NE(record.m_pkColor, nullptr);
            EXPECT_EQ(Pixels(record.m_pkColor), expected);
        }
    }
}

TEST(Ruzo_Jpeg, RefusesEmptyTextAndOversizedFiles)
{
    // A frame header claiming 40000 x 20000 pixels: more than the library's largest bitmap.
    Bytes oversized = EncodeJpeg(8, 8, 1, JCS_GRAYSCALE, Bytes(64, 0x80));
    for (size_t i = 0; i + 8 < oversized.size(); ++i)
    {
        // FF C0 opens the baseline frame header. Two marker bytes, two length bytes and one
        // precision byte come before the size, so height starts at i + 5 and width at i + 7. The
        // loop bound i + 8 < size keeps all four patched bytes inside the file.
        if (oversized[i] == 0xFF && oversized[i + 1] == 0xC0)
        {
            const unsigned char size[4] = {0x4E, 0x20, 0x9C, 0x40}; // height, then width
            std::copy(size, size + 4, oversized.begin() + i + 5);
            break;
        }
    }
    DecoderEnvironment env;
    for (const Bytes& file :
         {Bytes(), Bytes{'J', 'F', 'I', 'F', ' ', 'n', 'o', 't', '\n'}, Bytes{0xFF, 0xD8}, oversized})
    {
        SCOPED_TRACE(file.size());
        MemoryImage image(file);
        EXPECT_EQ(Ruzo::CheckDecoder(image.File(), Ruzo::SLOT_JPEG), nullptr);
        // The PNG slot must turn these files down as well, otherwise the load could still succeed
        // through the other decoder.
        EXPECT_EQ(Ruzo::CheckDecoder(image.File(), Ruzo::SLOT_PNG), nullptr);
        EXPECT_FALSE(LoadThroughRecord(env, file).loaded);
    }
}

// A header claiming more blocks than the file has bits is refused before any bitmap is made; a
// big flat image, the cheapest a file can code, still loads.
TEST(Ruzo_Jpeg, BlocksBeyondWhatTheFileCanHoldAreRefused)
{
    Bytes claimsTooMuch = EncodeJpeg(8, 8, 1, JCS_GRAYSCALE, Bytes(64, 0x80));
    bool patched = false;
    for (size_t i = 0; i + 8 < claimsTooMuch.size() && !patched; ++i)
    {
        if (claimsTooMuch[i] == 0xFF && claimsTooMuch[i + 1] == 0xC0)
        {
            // At one component this claims 2500 x 2500 = 6250000 blocks. Even a single bit for
            // each would need 781250 bytes, far more than an encoded 8 x 8 picture has.
            const unsigned char size[4] = {0x4E, 0x20, 0x4E, 0x20}; // 20000 x 20000
            std::copy(size, size + 4, claimsTooMuch.begin() + i + 5);
            patched = true;
        }
    }
    // Without the patch the file would be a valid 8 x 8 picture and the refusals below would be
    // testing the wrong thing.
    ASSERT_TRUE(patched);
    const unsigned side = 1024;
    // The counterpart to the refused claim: 128 x 128 = 16384 blocks for a full-size component,
    // each costing next to nothing. A limit on blocks per byte that is set too tight would reject
    // this genuine file.
    const Bytes flat = EncodeJpeg(side, side, 3, JCS_RGB, Bytes(side * side * 3, 0x40));

    DecoderEnvironment env;
    MemoryImage refused(claimsTooMuch);
    EXPECT_EQ(Ruzo::CheckDecoder(refused.File(), Ruzo::SLOT_JPEG), nullptr);
    EXPECT_FALSE(LoadThroughRecord(env, claimsTooMuch).loaded);

    const RecordLoad loaded = LoadThroughRecord(env, flat);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.width, side);
    EXPECT_EQ(loaded.height, side);

    // Arithmetic coding has no bit per block to count on: its claims are bound by the file's
    // length more loosely. 24 bytes claiming 13824 x 9861 pixels are refused; a real
    // arithmetic-coded picture, even a flat one, loads.
    const Bytes arithmeticClaim = {0xFF, 0xD8, 0x49, 0xFF, 0xCA, 0x00, 0x0B, 0x08, 0x26, 0x85, 0x36, 0x00,
                                   0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x21};
    MemoryImage arithmeticRefused(arithmeticClaim);
    EXPECT_EQ(Ruzo::CheckDecoder(arithmeticRefused.File(), Ruzo::SLOT_JPEG), nullptr);
    Bytes noise(64 * 64 * 3);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        // Adding i / 7 shifts the pattern every seven samples, so it does not simply repeat, and
        // the cast keeps the low eight bits: i = 7 gives 679 + 1 = 680, stored as 168. Such a
        // picture compresses badly, the opposite of the flat one it is paired with below.
        noise[i] = static_cast<unsigned char>(i * 97 + i / 7);
    }
    for (const Bytes& arithmetic :
         {EncodeJpeg(64, 64, 3, JCS_RGB, noise, 90, false, true),
          EncodeJpeg(side, side, 3, JCS_RGB, Bytes(side * side * 3, 0x40), 90, true, true)})
    {
        const RecordLoad loadedArithmetic = LoadThroughRecord(env, arithmetic);
        EXPECT_TRUE(loadedArithmetic.loaded) << arithmetic.size() << " bytes";
    }
}

// Wherever a file ends, the decoder succeeds exactly when libjpeg does, with the same pixels.
TEST(Ruzo_Jpeg, EveryPrefixOfAFileLoadsAsLibjpegReadsIt)
{
    const Bytes file = EncodeJpeg(8, 8, 3, JCS_RGB, Gradient(8, 8, 3), 50);
    DecoderEnvironment env;
    unsigned loadedCount = 0;
    // Both ends are included: length 0 is the empty file and the last round is the whole one,
    // file.size() + 1 lengths in all.
    for (size_t length = 0; length <= file.size(); ++length)
    {
        SCOPED_TRACE(length);
        const Bytes prefix(file.begin(), file.begin() + length);
        unsigned width = 0, height = 0;
        const std::vector<uint32_t> expected = ReferenceJpeg(prefix, width, height);
        const RecordLoad loaded = LoadThroughRecord(env, prefix);
        // An empty reference stands for a refusal by libjpeg, and in that case the loaded words
        // must be empty too.
        EXPECT_EQ(loaded.loaded, !expected.empty());
        EXPECT_EQ(loaded.color, expected);
        loadedCount += loaded.loaded ? 1 : 0;
    }
    // The two limits keep the comparison from passing trivially. More than one success means that
    // some shortened file loads besides the whole one; fewer than file.size() successes means that
    // at least two lengths are refused.
    EXPECT_GT(loadedCount, 1u);
    EXPECT_LT(loadedCount, file.size());
}

// A decode knows its words are opaque and skips the alpha scan; pixels beyond the image keep what they held.
TEST(Ruzo_Jpeg, TheBitmapHasAlphaOnlyWhereTheImageLeavesPixelsThatHaveIt)
{
    struct Case
    {
        const char* name;
        unsigned width, height;
        uint32_t before;
        bool alphaAfter;
    };
    // The image is 12 x 9. At 13 x 9 a column of 9 pixels lies outside it, at 12 x 10 a row of 12,
    // and those keep the fill. Alpha 0x00 or 0x80 there makes the bitmap count as having alpha;
    // 0xFF does not. At the exact size no filled pixel remains, so the transparent fill must not
    // matter.
    const Case cases[] = {
        {"exact size over transparent pixels", 12, 9, 0x00000000u, false},
        {"a column wider, transparent beyond", 13, 9, 0x00000000u, true},
        {"a row taller, transparent beyond", 12, 10, 0x80FFFFFFu, true},
        {"a row taller, opaque beyond", 12, 10, 0xFF102030u, false},
    };
    DecoderEnvironment env;
    const Bytes file = EncodeJpeg(12, 9, 3, JCS_RGB, Gradient(12, 9, 3));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr bitmap(env.screen->CreateBitmap(VORB_TYPE_ARGB32, c.width, c.height, false, nullptr));
        ASSERT_NE(bitmap, nullptr);
        bitmap->Clear(c.before);
        bitmap->Lock();
        bitmap->Unlock(0, 0, 0, 0);
        // Makes sure the bitmap's alpha state really follows the fill before the decode, so that
        // the later check measures what Load changed.
        ASSERT_EQ(bitmap->HasAlpha(), (c.before >> 24) != 255);

        MemoryImage image(file);
        Ruzo_Decoder* decoder = Ruzo::FindDecoder(image.File());
        ASSERT_EQ(decoder, Ruzo::apkDecoders[Ruzo::SLOT_JPEG]);
        EXPECT_TRUE(decoder->Load(bitmap.get()));
        decoder->Release();
        EXPECT_FALSE(bitmap->IsLocked());
        EXPECT_EQ(bitmap->HasAlpha(), c.alphaAfter);
        // Pixel 0 lies inside the image in all the cases, so it must be opaque even where the fill
        // was not.
        EXPECT_EQ(Pixels(bitmap.get())[0] >> 24, 0xFFu);
    }
}

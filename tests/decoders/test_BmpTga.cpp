/*
 * Builds small BMP and TGA files in memory and checks what the Ruzo decoders make of them: row
 * order, colour expansion, refused headers, files cut short and size claims out of proportion to
 * the file. The decoding tests send a table of files through Decode, which probes, reads the image
 * information and loads, and compare the result with pixels worked out by hand. The refusal tests
 * call Init on the decoder's own slot and read GetRefusal right after the probe or load it belongs
 * to. A test needs its DecoderEnvironment before anything else, as that holds the registry and the
 * screen.
 */
#include "DecoderTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// A 256-entry palette whose entry i is (red i, green 255 - i, blue 7).
Bytes RampPalette()
{
    Bytes palette;
    for (unsigned i = 0; i < 256; ++i)
    {
        // Entries are stored blue, green, red, unused, so the constant 7 comes first.
        palette.insert(palette.end(),
                       {7, static_cast<unsigned char>(255 - i), static_cast<unsigned char>(i), 0});
    }
    return palette;
}

// The ARGB32 word that entry i of RampPalette must decode to. Ramp(5) is 0xFF05FA07: red 5, green
// 250, blue 7. Red and green both change with i, so a wrong index gives a wrong colour.
uint32_t Ramp(unsigned i)
{
    return 0xFF000000u | i << 16 | (255 - i) << 8 | 7;
}

// The starting values describe a refused file. They also make a field that GetImageInfo leaves
// unwritten stand out: hasAlpha starts as true, while ExpectOpaqueDecode wants false.
struct Decoded
{
    bool accepted = false;
    int decoderType = -1;
    unsigned width = 0;
    unsigned height = 0;
    unsigned colorBits = 0;
    bool hasAlpha = true;
    std::vector<uint32_t> pixels;
};

// Probes, reads the image information and loads through the bitmap form into ARGB32.
Decoded Decode(DecoderEnvironment& env, const Bytes& bytes)
{
    Decoded out;
    MemoryImage image(bytes);
    Ruzo_Decoder* decoder = Ruzo::FindDecoder(image.File());
    if (decoder == nullptr)
    {
        // A refused file comes back with accepted false and no pixels.
        return out;
    }
    out.accepted = true;
    out.decoderType = decoder->GetDecoderType();
    // The decoder was wanted for its type alone; the two calls below are given the file and not
    // the decoder.
    decoder->Release();
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(Ruzo::GetImageInfo(image.File(), out.width, out.height, out.colorBits, out.hasAlpha));
    BitmapPtr bitmap(Ruzo::Load_Img(image.File(), env.screen, VORB_TYPE_ARGB32, 0, 0, 0));
    // A failed load leaves the pixels empty, which no expected list in these tests matches.
    if (bitmap != nullptr)
    {
        out.pixels = Pixels(bitmap.get());
    }
    return out;
}

// The decoder of decoderType took the file, says it has no alpha and decodes it to the pixels.
void ExpectOpaqueDecode(const Decoded& decoded, int decoderType, unsigned colorBits,
                        const std::vector<uint32_t>& pixels)
{
    // A fatal failure ends this helper but not the test, so the caller still goes on to its own
    // checks of width and height.
    ASSERT_TRUE(decoded.accepted);
    EXPECT_EQ(decoded.decoderType, decoderType);
    EXPECT_EQ(decoded.colorBits, colorBits);
    EXPECT_FALSE(decoded.hasAlpha);
    EXPECT_EQ(decoded.pixels, pixels);
}

// Makes the bytes of the file good with one change made to it.
template <class File> auto Changing(const File& good, Bytes (*make)(const File&))
{
    // The lambda holds its own copy of good and changes a further copy at each call, so one case's
    // change does not reach the next. The change comes in as a plain function pointer, so the
    // lambdas given to it can't capture anything.
    return [good, make](void (*change)(File&))
    {
        File f = good;
        change(f);
        return make(f);
    };
}
} // namespace

TEST(Ruzo_Bmp, DecodesEveryAcceptedDepthInItsRowOrder)
{
    DecoderEnvironment env;
    BmpFile bottomUp24;
    bottomUp24.width = 1;
    // A positive height means that the bottom row is stored first. The bytes 4, 5, 6 are thus the
    // top row and are expected first, as 0xFF060504: blue is the lowest byte of the word.
    bottomUp24.height = 2;
    // Width 1: three bytes and one byte of padding per row.
    bottomUp24.pixels = {1, 2, 3, 0xAA, 4, 5, 6, 0xBB};

    BmpFile topDown24;
    topDown24.width = 4;
    // A negative height means that the top row is stored first. MakeBmp writes it as its 32-bit
    // two's complement, here 0xFFFFFFFF.
    topDown24.height = -1;
    // Width 4: twelve bytes, no padding.
    topDown24.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    BmpFile deep32;
    deep32.width = 2;
    deep32.height = -2;
    // Fourth bytes that look like alpha are ignored.
    deep32.pixels = {1, 2, 3, 0, 4, 5, 6, 0x80, 7, 8, 9, 0xFF, 10, 11, 12, 0x10};
    // Two pixels of four bytes fill eight bytes, so these rows need no padding either.
    deep32.bits = 32;

    BmpFile high16;
    high16.width = 3;
    high16.height = 1;
    high16.bits = 16;
    // 0x7FFF, 0x0421, 0x801F (bit 15 set, blue only), then two bytes of padding.
    high16.pixels = {0xFF, 0x7F, 0x21, 0x04, 0x1F, 0x80, 0xCC, 0xCC};

    BmpFile paletted;
    paletted.width = 1;
    paletted.height = -2;
    paletted.bits = 8;
    paletted.palette = RampPalette();
    // The pixels lie beyond a gap: the palette is found from the info header's size, not the data offset.
    paletted.gap = 12;
    // One index and three bytes of padding per row. A reader that took the padding for pixels
    // would give Ramp(0xDD) in place of Ramp(255).
    paletted.pixels = {0, 0xDD, 0xDD, 0xDD, 255, 0xDD, 0xDD, 0xDD};

    BmpFile wideBottomUp8;
    wideBottomUp8.width = 5;
    wideBottomUp8.height = 2;
    wideBottomUp8.bits = 8;
    wideBottomUp8.palette = RampPalette();
    // Five indices are padded to eight bytes, and the second stored row, 6 to 10, is the top one.
    wideBottomUp8.pixels = {1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0};

    // The expected height is the absolute value of the one in the header, so the files with height
    // -2 are listed with 2.
    const struct
    {
        const char* name;
        const BmpFile* file;
        unsigned width;
        unsigned height;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"24-bit bottom-up, width 1", &bottomUp24, 1, 2, {0xFF060504u, 0xFF030201u}},
        {"24-bit top-down, width 4", &topDown24, 4, 1, {0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au}},
        {"32-bit top-down", &deep32, 2, 2, {0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au}},
        {"16-bit", &high16, 3, 1, {0xFFFFFFFFu, 0xFF080808u, 0xFF0000FFu}},
        {"8-bit top-down", &paletted, 1, 2, {Ramp(0), Ramp(255)}},
        {"8-bit bottom-up, width 5",
         &wideBottomUp8,
         5,
         2,
         {Ramp(6), Ramp(7), Ramp(8), Ramp(9), Ramp(10), Ramp(1), Ramp(2), Ramp(3), Ramp(4), Ramp(5)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(env, MakeBmp(*c.file));
        ExpectOpaqueDecode(decoded, Ruzo::DECODER_BMP, c.file->bits, c.pixels);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
    }
}

// The record form is asked for an A8 alpha bitmap here, but the fourth bytes 0 and 0x40 count as
// unused. The record must therefore hold a colour bitmap alone, and one that reports no alpha.
TEST(Ruzo_Bmp, RecordLoadOfA32BitFileIsOpaqueWithoutAlphaBitmap)
{
    DecoderEnvironment env;
    BmpFile f;
    f.width = 2;
    f.bits = 32;
    f.pixels = {1, 2, 3, 0, 4, 5, 6, 0x40};
    MemoryImage image(MakeBmp(f));
    Ruzo_Bitmap record;
    ASSERT_TRUE(Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
    ASSERT_NE(record.m_pkColor, nullptr);
    EXPECT_EQ(record.m_pkAlpha, nullptr);
    EXPECT_FALSE(record.m_pkColor->HasAlpha());
    EXPECT_EQ(Pixels(record.m_pkColor), (std::vector<uint32_t>{0xFF030201u, 0xFF060504u}));
}

TEST(Ruzo_Bmp, ProbeRefusesWhatItCannotDecodeAndNoOtherDecoderClaimsIt)
{
    DecoderEnvironment env;
    BmpFile good;
    // One 24-bit pixel with its byte of padding. The file is valid as it stands, so each refusal
    // below comes from the one thing that was changed.
    good.pixels = {1, 2, 3, 0};
    const auto with = Changing(good, MakeBmp);
    Bytes badSignature = MakeBmp(good);
    badSignature[1] = 'N';
    Bytes fileHeaderOnly = MakeBmp(good);
    // This leaves the 14-byte file header with its BM signature and nothing of the info header.
    fileHeaderOnly.resize(14);

    const struct
    {
        const char* name;
        Bytes bytes;
        const char* reason; // a part of what the load says
    } cases[] = {
        {"1 bit", with([](BmpFile& f) { f.bits = 1; }), "in one plane"},
        {"4 bits", with([](BmpFile& f) { f.bits = 4; }), "in one plane"},
        {"run-length 8", with([](BmpFile& f) { f.compression = 1; }), "compressed BMP"},
        {"run-length 4", with([](BmpFile& f) { f.compression = 2; }), "compressed BMP"},
        {"bit fields", with([](BmpFile& f) { f.compression = 3; }), "compressed BMP"},
        {"two planes", with([](BmpFile& f) { f.planes = 2; }), "in one plane"},
        {"width 0", with([](BmpFile& f) { f.width = 0; }), "no pixels or is too large"},
        {"height 0", with([](BmpFile& f) { f.height = 0; }), "no pixels or is too large"},
        {"height INT_MIN", with([](BmpFile& f) { f.height = INT_MIN; }), "no pixels or is too large"},
        {"one byte above the cap",
         with(
             [](BmpFile& f)
             {
                 f.width = 0x4000;
                 f.height = -0x8000;
             }),
         "no pixels or is too large"},
        {"2^34 bytes, 0 in 32 bits",
         with(
             [](BmpFile& f)
             {
                 // 2^32 pixels of four bytes make 2^34 bytes. In 32-bit arithmetic that product
                 // wraps to 0 and would pass a size limit.
                 f.width = 0x10000;
                 f.height = 0x10000;
             }),
         "no pixels or is too large"},
        {"signature BN", badSignature, "no JPEG, PNG, BMP, TGA"},
        {"14 bytes: planes read as 0", fileHeaderOnly, "in one plane"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.bytes);
        // Init on the slot shows that the BMP decoder itself refuses. FindDecoder then shows that
        // no other decoder takes the file in its place.
        EXPECT_FALSE(Ruzo::apkDecoders[Ruzo::SLOT_BMP]->Init(image.File()));
        EXPECT_EQ(Ruzo::FindDecoder(image.File()), nullptr);
        Ruzo_Bitmap record;
        EXPECT_FALSE(
            Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
        EXPECT_EQ(record.m_pkColor, nullptr);
        // The reason is read straight after the load, so that it is this load's and not that of an
        // earlier case.
        const std::string said = Ruzo::GetRefusal();
        EXPECT_NE(std::string::npos, said.find(c.reason)) << said;
    }
}

TEST(Ruzo_Bmp, PixelsMissingFromAShortFileAreOpaqueBlack)
{
    DecoderEnvironment env;
    BmpFile cut24;
    cut24.width = 2;
    // A row would take eight bytes, but the file ends after four. The second pixel has only its
    // blue byte and must come out black, not as a colour made from one channel.
    cut24.height = -2;
    // One whole pixel and a part of the next.
    cut24.pixels = {1, 2, 3, 4};

    BmpFile cut8;
    cut8.width = 2;
    cut8.height = -2;
    cut8.bits = 8;
    cut8.palette = RampPalette();
    // Index 0 is not black: missing pixels must not read as index 0.
    cut8.pixels = {5, 6, 0, 0, 9};

    BmpFile noPalette;
    noPalette.width = 2;
    noPalette.height = 1;
    noPalette.bits = 8;

    const struct
    {
        const char* name;
        Bytes bytes;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"24-bit", MakeBmp(cut24), {0xFF030201u, 0xFF000000u, 0xFF000000u, 0xFF000000u}},
        {"8-bit", MakeBmp(cut8), {Ramp(5), Ramp(6), Ramp(9), 0xFF000000u}},
        {"8-bit without palette or pixels", MakeBmp(noPalette), {0xFF000000u, 0xFF000000u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(env, c.bytes).pixels, c.pixels);
    }

    // A data offset beyond the end of the file.
    Bytes farData = MakeBmp(cut24);
    // Bytes 10 to 13 hold the data offset, low byte first. These two writes turn 54 into 0xFFF0,
    // or 65520, in a file of 58 bytes, so all four pixels are missing.
    farData[10] = 0xF0;
    farData[11] = 0xFF;
    EXPECT_EQ(Decode(env, farData).pixels, std::vector<uint32_t>(4, 0xFF000000u));
}

// A header may claim at most 64 pixels per byte of its file and 16384 pixels a side: a
// few bytes must not make the loader allocate and fill gigabytes.
TEST(Ruzo_BmpTga, SizeClaimsAreBoundByTheFilesLength)
{
    DecoderEnvironment env;
    // A file of fileSize bytes, its header included, that claims width x height pixels.
    auto claiming = [](auto file, unsigned width, int height, size_t fileSize, size_t headerSize, auto make)
    {
        // The file comes in by value, so each claim starts from the default one. fileSize must not
        // be less than headerSize, since the subtraction below is unsigned and would wrap.
        file.width = width;
        file.height = height;
        file.pixels = Bytes(fileSize - headerSize, 0);
        return make(file);
    };
    // 54 is the length of a BMP's two headers, 14 and 40 bytes; the TGA header below has 18.
    auto bmp = [&](unsigned width, int height, size_t fileSize)
    { return claiming(BmpFile(), width, height, fileSize, 54, MakeBmp); };
    auto tga = [&](unsigned width, int height, size_t fileSize)
    { return claiming(TgaFile(), width, height, fileSize, 18, MakeTga); };
    // The cases stand on both sides of the two limits. 64 bytes allow 64 x 64 = 4096 pixels, so
    // 4097 is refused. 300 bytes allow 19200 pixels, so a side of 16385 is refused there for its
    // length alone.
    const struct
    {
        const char* name;
        Ruzo::Slot slot;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"BMP of 64 bytes, 4096 pixels", Ruzo::SLOT_BMP, bmp(4096, -1, 64), true},
        {"BMP of 64 bytes, 4097 pixels", Ruzo::SLOT_BMP, bmp(4097, -1, 64), false},
        {"BMP of 64 bytes, 64 x 64 bottom-up", Ruzo::SLOT_BMP, bmp(64, 64, 64), true},
        {"BMP 16384 wide", Ruzo::SLOT_BMP, bmp(16384, 1, 256), true},
        {"BMP 16385 wide", Ruzo::SLOT_BMP, bmp(16385, 1, 300), false},
        {"BMP 16385 high", Ruzo::SLOT_BMP, bmp(1, -16385, 300), false},
        {"BMP of 54 bytes claiming 2 GB", Ruzo::SLOT_BMP, bmp(23000, -23000, 54), false},
        {"TGA of 64 bytes, 64 x 64", Ruzo::SLOT_TGA, tga(64, 64, 64), true},
        {"TGA of 64 bytes, 64 x 65", Ruzo::SLOT_TGA, tga(64, 65, 64), false},
        {"TGA 16384 high", Ruzo::SLOT_TGA, tga(1, 16384, 256), true},
        {"TGA 16385 high", Ruzo::SLOT_TGA, tga(1, 16385, 300), false},
        {"TGA of 18 bytes claiming 21087 x 17740", Ruzo::SLOT_TGA, tga(21087, 17740, 18), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.bytes);
        EXPECT_EQ(Ruzo::apkDecoders[c.slot]->Init(image.File()), c.accepted);
        Ruzo_Bitmap record;
        // The load must agree with the probe. The accepted files hold far fewer bytes than they
        // claim pixels, and still get a bitmap because missing pixels are filled in.
        Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0);
        EXPECT_EQ(record.m_pkColor != nullptr, c.accepted);
    }
}

TEST(Ruzo_Tga, DecodesTrueColourRowsBottomUpWhateverTheDescriptorSays)
{
    DecoderEnvironment env;
    TgaFile withId;
    withId.id = {'h', 'e', 'l', 'l', 'o'};
    withId.width = 2;
    withId.height = 2;
    withId.descriptor = 0x20; // origin at the top: not honoured
    // TGA rows have no padding, so each takes six bytes. The first six are the bottom row and are
    // expected last, although bit 5 of the descriptor puts the origin at the top.
    withId.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    TgaFile deep32 = withId;
    deep32.id.clear();
    deep32.bits = 32;
    // The descriptor's low four bits announce eight bits of alpha per pixel, and the decoded
    // pixels must be opaque all the same.
    deep32.descriptor = 8;
    deep32.pixels = {1, 2, 3, 0, 4, 5, 6, 0x80, 7, 8, 9, 0xFF, 10, 11, 12, 0x10};

    // A colour map in a true-colour file is skipped by its length times its entry bytes.
    TgaFile mappedTrueColour = withId;
    // The ID is copied from withId as well, so the pixels start at 18 + 5 + 9 = 32. A map that was
    // not skipped would show as pixels of 0x777777.
    mappedTrueColour.mapType = 1;
    mappedTrueColour.mapLength = 3;
    mappedTrueColour.entryBits = 24;
    mappedTrueColour.map = Bytes(9, 0x77);

    const struct
    {
        const char* name;
        const TgaFile* file;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"24-bit with a 5-byte ID", &withId, {0xFF090807u, 0xFF0C0B0Au, 0xFF030201u, 0xFF060504u}},
        {"32-bit, alpha ignored", &deep32, {0xFF090807u, 0xFF0C0B0Au, 0xFF030201u, 0xFF060504u}},
        {"24-bit after a colour map",
         &mappedTrueColour,
         {0xFF090807u, 0xFF0C0B0Au, 0xFF030201u, 0xFF060504u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(env, MakeTga(*c.file));
        ExpectOpaqueDecode(decoded, Ruzo::DECODER_TGA, c.file->bits, c.pixels);
        EXPECT_EQ(decoded.width, 2u);
        EXPECT_EQ(decoded.height, 2u);
    }
}

TEST(Ruzo_Tga, EightBitImagesAreGreyOrGoThroughTheColourMap)
{
    DecoderEnvironment env;
    TgaFile grey;
    grey.imageType = 3;
    grey.bits = 8;
    grey.width = 3;
    // Each grey level goes into all three channels, so 0x80 becomes 0xFF808080.
    grey.pixels = {0, 0x80, 0xFF};

    // Three entries; index 3 and above lie beyond the map.
    TgaFile mapped24;
    mapped24.mapType = 1;
    mapped24.imageType = 1;
    mapped24.bits = 8;
    mapped24.width = 4;
    mapped24.mapLength = 3;
    mapped24.entryBits = 24;
    mapped24.map = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Index 2 is the entry 7, 8, 9, or 0xFF090807. Index 3 must give black: the bytes just behind
    // the map are these pixels, and a read past its end would make a colour of them.
    mapped24.pixels = {2, 0, 3, 1};

    TgaFile mapped32 = mapped24;
    mapped32.entryBits = 32;
    mapped32.map = {1, 2, 3, 0, 4, 5, 6, 0x80, 7, 8, 9, 0xFF};

    TgaFile mapped16 = mapped24;
    mapped16.entryBits = 16;
    // The same 5-5-5 words as in the 16-bit BMP: 0x7FFF is white, 0x0421 is 0x080808 and 0x801F is
    // blue. Index 2 comes first in the pixels, so blue does too.
    mapped16.map = {0xFF, 0x7F, 0x21, 0x04, 0x1F, 0x80};

    TgaFile mapped15 = mapped16;
    // A 15-bit entry takes two whole bytes, so map and pixels stay where they are for 16 bits.
    mapped15.entryBits = 15;

    // Two rows stored bottom-up, through the map.
    TgaFile tall = mapped24;
    tall.width = 1;
    tall.height = 2;
    // Index 0 is stored first and is thus the bottom pixel; entry 2 is expected at the top.
    tall.pixels = {0, 2};

    const struct
    {
        const char* name;
        const TgaFile* file;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"grey", &grey, {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}},
        {"24-bit entries", &mapped24, {0xFF090807u, 0xFF030201u, 0xFF000000u, 0xFF060504u}},
        {"32-bit entries", &mapped32, {0xFF090807u, 0xFF030201u, 0xFF000000u, 0xFF060504u}},
        {"16-bit entries", &mapped16, {0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF080808u}},
        {"15-bit entries", &mapped15, {0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF080808u}},
        {"bottom-up", &tall, {0xFF090807u, 0xFF030201u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectOpaqueDecode(Decode(env, MakeTga(*c.file)), Ruzo::DECODER_TGA, 8, c.pixels);
    }
}

TEST(Ruzo_Tga, ProbeRefusesCompressedSixteenBitAndMalformedHeaders)
{
    DecoderEnvironment env;
    TgaFile good;
    good.pixels = {1, 2, 3};
    const auto with = Changing(good, MakeTga);
    Bytes shortHeader = MakeTga(good);
    // One byte less than the 18 of a TGA header.
    shortHeader.resize(17);

    const struct
    {
        const char* name;
        Bytes bytes;
        // Said once the header reads as a TGA's; a file that may be of another kind gets none.
        const char* reason;
    } cases[] = {
        {"type 10, compressed true colour", with([](TgaFile& f) { f.imageType = 10; }),
         "run-length compressed TGA"},
        {"type 9, compressed colour-mapped", with([](TgaFile& f) { f.imageType = 9; }),
         "run-length compressed TGA"},
        {"type 11, compressed grey",
         with(
             [](TgaFile& f)
             {
                 f.imageType = 11;
                 f.bits = 8;
             }),
         "run-length compressed TGA"},
        {"type 0", with([](TgaFile& f) { f.imageType = 0; }), ""},
        {"type 4", with([](TgaFile& f) { f.imageType = 4; }), ""},
        {"16 bits", with([](TgaFile& f) { f.bits = 16; }), "not of 8, 24 or 32 bits"},
        {"0 bits", with([](TgaFile& f) { f.bits = 0; }), ""},
        {"colour-map length 257",
         with(
             [](TgaFile& f)
             {
                 // An 8-bit index can name 256 entries, so 257 is the first length that is
                 // refused; fullMap below shows that 256 passes.
                 f.mapType = 1;
                 f.mapLength = 257;
                 f.entryBits = 24;
             }),
         ""},
        {"width 0", with([](TgaFile& f) { f.width = 0; }), ""},
        {"height 0", with([](TgaFile& f) { f.height = 0; }), ""},
        {"above the byte cap",
         with(
             [](TgaFile& f)
             {
                 // The largest sides that the 16-bit fields can hold: nearly 2^32 pixels.
                 f.width = 0xFFFF;
                 f.height = 0xFFFF;
             }),
         "too large to hold in memory"},
        {"17-byte header", shortHeader, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.bytes);
        EXPECT_FALSE(Ruzo::apkDecoders[Ruzo::SLOT_TGA]->Init(image.File()));
        // No load runs in this loop, so the text checked below is left by the probes.
        EXPECT_EQ(Ruzo::FindDecoder(image.File()), nullptr);
        const std::string said = Ruzo::GetRefusal();
        // An empty reason needs a comparison of its own, because find with an empty string
        // succeeds on any text.
        if (*c.reason == '\0')
        {
            EXPECT_EQ("", said);
        }
        else
        {
            EXPECT_NE(std::string::npos, said.find(c.reason)) << said;
        }
    }
    MemoryImage fullMap(with(
        [](TgaFile& f)
        {
            f.mapType = 1;
            f.mapLength = 256;
            f.entryBits = 24;
            // 256 entries of three bytes. The image type is still 2, so this is a true-colour file
            // with a full map to skip.
            f.map = Bytes(768, 0);
        }));
    EXPECT_TRUE(Ruzo::apkDecoders[Ruzo::SLOT_TGA]->Init(fullMap.File()));
}

TEST(Ruzo_Tga, PixelsMissingFromAShortFileAreOpaqueBlack)
{
    DecoderEnvironment env;
    TgaFile cut;
    cut.width = 2;
    cut.height = 2;
    // The bottom row takes six bytes and is whole. Of the top row there is one byte, so both of
    // its pixels are black, and they come first in the expected list.
    cut.pixels = {1, 2, 3, 4, 5, 6, 7};
    TgaFile cutMap;
    cutMap.mapType = 1;
    cutMap.imageType = 1;
    cutMap.bits = 8;
    cutMap.width = 2;
    cutMap.mapLength = 2;
    cutMap.entryBits = 24;
    // Two entries should take six bytes, so the pixels would start at 24 in a file that ends at
    // 22.
    cutMap.map = {1, 2, 3, 4}; // the second entry is cut short, and no pixel follows
    const struct
    {
        const char* name;
        const TgaFile* file;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"true colour", &cut, {0xFF000000u, 0xFF000000u, 0xFF030201u, 0xFF060504u}},
        {"colour-mapped", &cutMap, {0xFF000000u, 0xFF000000u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(env, MakeTga(*c.file)).pixels, c.pixels);
    }
}

/*
 * Builds small run-length images in memory, draws them into bitmaps of four pixel formats and
 * compares each pixel with a value worked out from the index list and the colour table. RleFile
 * and EncodeRuns supply the bytes, Image wraps them without taking ownership, and Converted gives
 * the expected stored colour. The tests cover the bitmap class, skipping through packets,
 * clipping, whole-number zoom, alpha, damaged streams and the decoded index plane. File bytes must
 * stay alive as long as the bitmap over them, and Env must outlive both the bitmaps and the
 * drawing.
 */
#include "../FormatTestHelpers.h"
#include "../TestBitmap.h"
#include "RLEImageWriter.h"

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"
#include "graphics/rle/Vorb_RLEBlitTable.h"
#include "graphics/rle/Vorb_RLECompressedBlits.h"
#include "zt/Zt_Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace formattest;
using namespace rletest;

namespace
{
// One byte repeated four times reads the same from any byte position, so an untouched pixel is
// easy to recognise in 16-bit and 32-bit formats.
const uint32_t kFill = 0x5A5A5A5Au;

// The library and one screen to make the run-length bitmaps with.
struct Env
{
    Env() : library(Vorb::Init()) { screen = library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u); }
    // The screen has to go before Vorb::Exit shuts down the library that made it.
    ~Env()
    {
        screen->Release();
        Vorb::Exit();
    }
    Vorb* library;
    Vorb_Screen* screen;
};

// A bitmap over the bytes, which outlive it; the type follows the index width.
BitmapPtr Image(Env& env, const Bytes& file, unsigned bits)
{
    const unsigned type = bits == 16 ? VORB_TYPE_RGB32RLE16 : VORB_TYPE_RGB32RLE8;
    // The size passed here is only 1 x 1, because an image with data takes its width and height
    // from the header. The true argument marks the memory as borrowed, so the file stays owned by
    // the caller.
    Vorb_Bitmap* bitmap = env.screen->CreateBitmap(type, 1, 1, true, const_cast<unsigned char*>(file.data()));
    // The constructor gets just a pointer, so the byte count, which bounds reads of the stream,
    // has to be supplied separately.
    static_cast<Vorb_BitmapRGB32RLE*>(bitmap)->SetImageSize(file.size());
    return BitmapPtr(bitmap);
}

// The random test picks from this list with next(4), so a new entry also needs that number
// changed.
const unsigned kDestinations[] = {VORB_TYPE_RGB32, VORB_TYPE_ARGB32, VORB_TYPE_RGB565, VORB_TYPE_ARGB4444};

// An opaque table entry as each destination stores it.
uint32_t Converted(unsigned type, uint32_t e)
{
    // Channels are cut down by dropping low bits, not by rounding. For 0x336699, RGB565 gives
    // 0x3000 | 0x0320 | 0x0013 = 0x3333 and ARGB4444 gives 0xF369.
    switch (type)
    {
    case VORB_TYPE_RGB32:
        return e & 0x00FFFFFFu;
    case VORB_TYPE_ARGB32:
        return e | 0xFF000000u;
    case VORB_TYPE_RGB565:
        return ((e >> 8) & 0xF800u) | ((e >> 5) & 0x07E0u) | ((e >> 3) & 0x001Fu);
    default:
        return 0xF000u | ((e >> 12) & 0x0F00u) | ((e >> 8) & 0x00F0u) | ((e >> 4) & 0x000Fu);
    }
}

uint32_t Filled(unsigned type)
{
    // Two-byte formats keep the low half of the fill value, 0x5A5A.
    return Vorb_WholeBytesPerPixel(type) == 2 ? (kFill & 0xFFFFu) : kFill;
}

std::vector<uint32_t> Opaque(unsigned count)
{
    std::vector<uint32_t> palette(count);
    for (unsigned i = 0; i < count; ++i)
    {
        // Entry 0 is 0xFF102030 and entry 1 is 0xFF396AA3. From entry 6 on the sum spills into the
        // top byte; the OR still forces the alpha to 0xFF there.
        palette[i] = 0xFF000000u | (i * 0x00294A73u + 0x00102030u);
    }
    return palette;
}

// 7 x 5 pixels whose runs and literals cross row ends; with 16-bit indices some exceed 255.
std::vector<unsigned> Picture(unsigned bits)
{
    // The value 300 needs a table of 301 entries and 9 needs one of 10, which is how the caller
    // sizes its palette. The nine 5s cover pixels 8 to 16 and so run across the row end at 14.
    const unsigned big = bits == 16 ? 300 : 9;
    return {1,   1,   1,   1, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 8, big,
            big, big, big, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 3, 2};
}

void ExpectRegion(const Vorb_Bitmap& a, const Vorb_Bitmap& b, unsigned w, unsigned h)
{
    for (unsigned y = 0; y < h; ++y)
    {
        for (unsigned x = 0; x < w; ++x)
        {
            // A failed assertion leaves this helper at the first differing pixel, but the calling
            // test carries on.
            ASSERT_EQ(Pixel(a, x, y), Pixel(b, x, y)) << "at " << x << "," << y;
        }
    }
}
} // namespace

TEST(Vorb_BitmapRGB32RLE, SizeAlphaFlagColoursAndLock)
{
    Env env;
    for (unsigned char alphaFlag : {0, 1, 255})
    {
        for (unsigned bits : {8u, 16u})
        {
            // The stream is one run of 35 pixels, 7 * 5, of index 1, followed by the end marker 0,
            // 0.
            const Bytes file = RleFile(bits, 7, 5, Opaque(4), {35, 1, 0, 0}, alphaFlag);
            BitmapPtr image = Image(env, file, bits);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetType(), bits == 16 ? VORB_TYPE_RGB32RLE16 : VORB_TYPE_RGB32RLE8);
            EXPECT_EQ(image->GetWidth(), 7u);
            EXPECT_EQ(image->GetHeight(), 5u);
            // The pitch is that of an unpacked 32-bit row, 7 * 4 = 28, although the stored rows
            // are compressed and have no fixed length.
            EXPECT_EQ(image->GetPitch(), 28u);
            // The flag works in reverse: 0 means the table holds alpha, any other value tested
            // means it does not.
            EXPECT_EQ(image->HasAlpha(), alphaFlag == 0);
            // Lock hands out the start of the file, header included, not decoded pixels.
            EXPECT_EQ(image->Lock(), file.data());
            EXPECT_TRUE(image->IsLocked());
            image->Unlock(3, 4, 5, 6);
            EXPECT_FALSE(image->IsLocked());
            EXPECT_EQ(image->ColorFromRGB(0x12, 0x34, 0x56), 0x00123456u);
            unsigned char r = 0, g = 0, b = 0;
            // The top byte 0xAB is ignored; only the three colour bytes are split up.
            EXPECT_TRUE(image->ColorToRGB(0xAB123456u, r, g, b));
            EXPECT_EQ(r, 0x12);
            EXPECT_EQ(g, 0x34);
            EXPECT_EQ(b, 0x56);
        }
    }
    // Without an image the arguments stay and there is nothing to draw from.
    BitmapPtr empty(env.screen->CreateBitmap(VORB_TYPE_RGB32RLE8, 6, 3, true, nullptr));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetWidth(), 6u);
    EXPECT_EQ(empty->GetPitch(), 24u);
    EXPECT_EQ(empty->Lock(), nullptr);
    EXPECT_FALSE(empty->HasAlpha());
    BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 6, 3, kFill);
    // Both calls must return without touching the destination, since there is no stream to read.
    dst->Blit(empty.get(), 6, 3, 0, 0, 0, 0, 0, 255, 0);
    dst->StretchBlit(empty.get(), 6, 3, 0, 0, 12, 6, 0, 0, 0, 255, 0);
    EXPECT_EQ(Pixel(*dst, 0, 0), kFill);
}

TEST(Vorb_BitmapRGB32RLE, DrawingOntoItLeavesTheImageAsItIs)
{
    Env env;
    const Bytes file = RleFile(8, 4, 4, Opaque(4), {16, 2, 0, 0});
    // The bitmap works on this writable copy, while the original stays as the reference for the
    // comparison at the end.
    Bytes memory = file;
    BitmapPtr image(env.screen->CreateBitmap(VORB_TYPE_RGB32RLE8, 4, 4, true, memory.data()));
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0xFFFFFFFFu, 4, 4);
    // From here on each drawing call names the compressed image as its target. Such an image can't
    // be changed pixel by pixel, so each call has to leave the bytes alone.
    image->Blit(src.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
    image->BlitAlpha(src.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 255);
    image->StretchBlit(src.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
    image->RotBlit(src.get(), 4, 4, 0, 0, 1, 1, 0.5f, 0, 1, 1, 0, 0, 255, 0);
    image->FillRect(4, 4, 0, 0, 0xFFFFFFFFu, 0);
    image->Clear(0xFFFFFFFFu);
    image->DrawLine(Vorb_Vector2(0, 0), Vorb_Vector2(3, 3), 0xFFFFFFFFu, 0, 1, 1);
    const Vorb_Coord2D triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
    image->DrawPolygon(triangle, 3, 0xFFFFFFFFu, 0);
    image->DrawDot(2, 2, 2, 0xFFFFFFFFu, 0);
    image->DebugText("AB", 0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(memory, file);
}

TEST(Vorb_BitmapRGB32RLE, OwnedImagesAreFreedOnceBorrowedOnesNever)
{
    Env env;
    const Bytes file = RleFile(8, 2, 2, Opaque(2), {4, 1, 0, 0});
    // The sanitiser reports a double free or a leak of the owned copy.
    void* copy = Zt_Malloc(file.size());
    std::memcpy(copy, file.data(), file.size());
    // Passing false hands the copy over; the test must not free it after this Release.
    env.screen->CreateBitmap(VORB_TYPE_RGB32RLE8, 2, 2, false, copy)->Release();
    // A freed borrowed image would be a use after free here.
    Bytes borrowed = file;
    // The bitmap is released without being drawn, so it doesn't matter that the 8-bit stream is
    // wrapped as a 16-bit type.
    env.screen->CreateBitmap(VORB_TYPE_RGB32RLE16, 2, 2, true, borrowed.data())->Release();
    EXPECT_EQ(borrowed, file);
}

TEST(Vorb_RLECompressedBlits, SkipPixelsWalksWholePackets)
{
    // A run of 3 of index 7, a literal of 5 and 9, the end; in units from the stream start.
    const struct
    {
        // After the skip, state 0 stands between packets, 1 inside a literal, 2 inside a run and 3
        // at the end. Within a packet the pointer rests on the packet's first index: skipping 4
        // passes the run of 3 and one literal pixel, which gives position 1 of 2 at unit 4. At the
        // end it rests on the second unit of the marker, unit 7.
        unsigned skip;
        int state;
        unsigned pos;
        unsigned len;
        unsigned at;
    } cases[] = {
        {0, 0, 0, 0, 0}, {1, 2, 1, 3, 1}, {3, 0, 0, 0, 2},  {4, 1, 1, 2, 4},
        {5, 0, 0, 0, 6}, {6, 3, 0, 0, 7}, {50, 3, 0, 0, 7},
    };
    const unsigned char stream8[] = {3, 7, 0, 2, 5, 9, 0, 0};
    // These are the same eight units with the low byte first, so both index widths can share one
    // table of expected positions.
    const unsigned char bytes16[] = {3, 0, 7, 0, 0, 0, 2, 0, 5, 0, 9, 0, 0, 0, 0, 0};
    uint16_t stream16[8];
    // Copying into a uint16_t array gives the reader properly aligned units, which the byte array
    // doesn't promise.
    std::memcpy(stream16, bytes16, sizeof(stream16));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skip);
        // The null member means the stream has no known end, so here only the end marker stops the
        // skip, as with a skip of 50.
        RLE8CurDecompressInfo c8 = {stream8, 0, 0, 0, nullptr, 0};
        Vorb_RLECompressedBlits::SkipPixels(c.skip, c8);
        EXPECT_EQ(c8.state, c.state);
        EXPECT_EQ(c8.packetPos, c.pos);
        EXPECT_EQ(c8.packetLen, c.len);
        EXPECT_EQ(c8.dataPtr - stream8, static_cast<long>(c.at));
        RLE16CurDecompressInfo c16 = {stream16, 0, 0, 0, nullptr, 0};
        Vorb_RLECompressedBlits::SkipPixels(c.skip, c16);
        EXPECT_EQ(c16.state, c.state);
        EXPECT_EQ(c16.packetPos, c.pos);
        EXPECT_EQ(c16.packetLen, c.len);
        EXPECT_EQ(c16.dataPtr - stream16, static_cast<long>(c.at));
    }
    // Skipped in steps it stands where one skip puts it, and the literal's next index is 9.
    RLE8CurDecompressInfo steps = {stream8, 0, 0, 0, nullptr, 0};
    // Two skips of 2 first stop inside the run and then cross into the literal, so the second call
    // has to resume from the saved packet position.
    Vorb_RLECompressedBlits::SkipPixels(2, steps);
    Vorb_RLECompressedBlits::SkipPixels(2, steps);
    EXPECT_EQ(steps.state, 1);
    EXPECT_EQ(steps.dataPtr[steps.packetPos], 9);
    // Once at the end it stays there.
    Vorb_RLECompressedBlits::SkipPixels(9, steps);
    const unsigned char* end = steps.dataPtr;
    Vorb_RLECompressedBlits::SkipPixels(1, steps);
    EXPECT_EQ(steps.state, 3);
    EXPECT_EQ(steps.dataPtr, end);
    // A run that ends at the target leaves the next packet unread, even when it is not there.
    const unsigned char cut[] = {3, 7};
    // Here the fifth member marks the end of the data, two units in. Skipping exactly 3 uses up
    // the run and must not look for a next packet; skipping one more finds no units and switches
    // to state 3 without moving the pointer.
    RLE8CurDecompressInfo bounded = {cut, 0, 0, 0, cut + 2, 0};
    Vorb_RLECompressedBlits::SkipPixels(3, bounded);
    EXPECT_EQ(bounded.state, 0);
    EXPECT_EQ(bounded.dataPtr, cut + 2);
    Vorb_RLECompressedBlits::SkipPixels(1, bounded);
    EXPECT_EQ(bounded.state, 3);
    EXPECT_EQ(bounded.dataPtr, cut + 2);
}

TEST(Vorb_RLECompressedBlits, WholeImageRowsAndQuarterAgreeWithTheDecode)
{
    Env env;
    for (unsigned bits : {8u, 16u})
    {
        const std::vector<unsigned> pixels = Picture(bits);
        const std::vector<uint32_t> palette = Opaque(bits == 16 ? 301 : 10);
        // The picture is stored as 7 x 6, matching its 42 indices.
        const Bytes file = RleFile(bits, 7, 6, palette, EncodeRuns(pixels, bits));
        BitmapPtr image = Image(env, file, bits);
        for (unsigned type : kDestinations)
        {
            SCOPED_TRACE(testing::Message() << bits << "-bit into type " << type);
            BitmapPtr whole = MakeFormat(type, 9, 8, kFill);
            // Drawn at (1, 1) into 9 x 8, the image leaves a border one pixel wide on all sides,
            // where a write too far in any direction would show.
            whole->Blit(image.get(), 7, 6, 0, 0, 1, 1, 0, 255, 0);
            for (unsigned y = 0; y < 8; ++y)
            {
                for (unsigned x = 0; x < 9; ++x)
                {
                    const bool inside = x >= 1 && x <= 7 && y >= 1 && y <= 6;
                    // Subtracting 1 from x and y undoes the drawing offset; a row is 7 indices
                    // long.
                    const uint32_t want =
                        inside ? Converted(type, palette[pixels[(y - 1) * 7 + x - 1]]) : Filled(type);
                    ASSERT_EQ(Pixel(*whole, x, y), want) << x << "," << y;
                }
            }
            BitmapPtr rows = MakeFormat(type, 9, 8, kFill);
            for (unsigned y = 0; y < 6; ++y)
            {
                // Each call draws one row, so the decoder has to skip y * 7 pixels from the start
                // of the stream, often landing in the middle of a packet.
                rows->Blit(image.get(), 7, 1, 0, y, 1, 1 + static_cast<int>(y), 0, 255, 0);
            }
            ExpectRegion(*whole, *rows, 9, 8);
            BitmapPtr quarter = MakeFormat(type, 9, 8, kFill);
            // Source (3, 3) goes to (4, 4), the same shift by one as in the whole drawing, so
            // pixels can be compared at equal coordinates. The null argument means no separate
            // alpha bitmap.
            quarter->BlitAlpha(image.get(), nullptr, 4, 3, 3, 3, 4, 4, 0, 255);
            for (unsigned y = 0; y < 8; ++y)
            {
                for (unsigned x = 0; x < 9; ++x)
                {
                    const bool inside = x >= 4 && x <= 7 && y >= 4 && y <= 6;
                    ASSERT_EQ(Pixel(*quarter, x, y), inside ? Pixel(*whole, x, y) : Filled(type))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(Vorb_RLECompressedBlits, MagnifiedPixelsAreCutByTheClipRectangle)
{
    Env env;
    const std::vector<uint32_t> palette = Opaque(12);
    // 6 x 2, of which the first 4 columns are drawn: the row skip passes the other 2.
    const std::vector<unsigned> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    const Bytes file = RleFile(8, 6, 2, palette, EncodeRuns(pixels, 8));
    BitmapPtr image = Image(env, file, 8);
    const uint32_t A = 0xFF000000u;
    auto colour = [&](unsigned index) { return palette[index] | A; };
    {
        // Zoom 3 x 2, the clip cutting 1 column into the first block.
        BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 14, 6, kFill);
        dst->SetCliprect(1, 0, 13, 5);
        // 12 / 4 gives a horizontal zoom of 3, and 5 / 2 rounds down to 2. Only rows 0 to 3 are
        // therefore drawn, and row 4 stays filled although it lies inside the requested size.
        dst->StretchBlit(image.get(), 4, 2, 0, 0, 12, 5, 0, 0, 0, 255, 0);
        // Source column c covers x from firstX[c] up to firstX[c + 1]. The first block would span
        // 0 to 2, but the clip removes x 0, so it starts at 1.
        const unsigned firstX[] = {1, 3, 6, 9, 12};
        for (unsigned y = 0; y < 6; ++y)
        {
            EXPECT_EQ(Pixel(*dst, 0, y), kFill);
            for (unsigned c = 0; c < 4; ++c)
            {
                for (unsigned x = firstX[c]; x < firstX[c + 1]; ++x)
                {
                    EXPECT_EQ(Pixel(*dst, x, y), y < 4 ? colour(pixels[(y / 2) * 6 + c]) : kFill)
                        << x << "," << y;
                }
            }
            // Column 12 is inside the clip but past the 4 * 3 columns drawn.
            EXPECT_EQ(Pixel(*dst, 12, y), kFill);
        }
    }
    {
        // Zoom 3 x 1 with the clip from x 2 to 7: widths 1, 3, 2 and the last column hidden.
        BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 12, 2, kFill);
        dst->SetCliprect(2, 0, 7, 1);
        dst->StretchBlit(image.get(), 4, 2, 0, 0, 12, 2, 0, 0, 0, 255, 0);
        // Each entry is the source column seen at that x, and 9 means nothing is drawn there. The
        // fourth block would start at x 9, beyond the clip's last column 7.
        const unsigned column[] = {9, 9, 0, 1, 1, 1, 2, 2, 9, 9, 9, 9};
        for (unsigned y = 0; y < 2; ++y)
        {
            for (unsigned x = 0; x < 12; ++x)
            {
                EXPECT_EQ(Pixel(*dst, x, y), column[x] == 9 ? kFill : colour(pixels[y * 6 + column[x]]))
                    << x << "," << y;
            }
        }
    }
    {
        // Zoom 8 with a 3 x 3 clip inside the second block.
        BitmapPtr dst = MakeFormat(VORB_TYPE_RGB32, 16, 8, kFill);
        // At zoom 8 the second block spans x 8 to 15, so all four edges of the clip cut through
        // this one magnified pixel, whose index is 2.
        dst->SetCliprect(9, 2, 11, 4);
        dst->StretchBlit(image.get(), 2, 1, 0, 0, 16, 8, 0, 0, 0, 255, 0);
        for (unsigned y = 0; y < 8; ++y)
        {
            for (unsigned x = 0; x < 16; ++x)
            {
                const bool inside = x >= 9 && x <= 11 && y >= 2 && y <= 4;
                EXPECT_EQ(Pixel(*dst, x, y), inside ? (palette[2] & 0x00FFFFFFu) : kFill) << x << "," << y;
            }
        }
    }
}

TEST(Vorb_RLECompressedBlits, StretchDrawsTheLargestWholeMultiple)
{
    Env env;
    std::vector<unsigned> pixels(100);
    for (unsigned i = 0; i < 100; ++i)
    {
        // Runs of three don't divide the row length of 10, so packets cross the row ends.
        pixels[i] = (i / 3) % 5;
    }
    const std::vector<uint32_t> palette = Opaque(5);
    const Bytes file = RleFile(8, 10, 10, palette, EncodeRuns(pixels, 8));
    BitmapPtr image = Image(env, file, 8);
    for (unsigned type : kDestinations)
    {
        SCOPED_TRACE(type);
        BitmapPtr dst = MakeFormat(type, 30, 24, kFill);
        // 25 / 10 and 19 / 10 round down to a zoom of 2 x 1, so the picture fills 20 x 10 pixels
        // from (2, 3) and the rest of the requested area stays untouched.
        dst->StretchBlitAlpha(image.get(), nullptr, 10, 10, 0, 0, 25, 19, 2, 3, 0, 255);
        for (unsigned y = 0; y < 24; ++y)
        {
            for (unsigned x = 0; x < 30; ++x)
            {
                const bool inside = x >= 2 && x < 22 && y >= 3 && y < 13;
                ASSERT_EQ(Pixel(*dst, x, y),
                          inside ? Converted(type, palette[pixels[(y - 3) * 10 + (x - 2) / 2]])
                                 : Filled(type))
                    << x << "," << y;
            }
        }
        BitmapPtr narrow = MakeFormat(type, 30, 24, kFill);
        // A width of 9 for 10 source columns gives a zoom of 0, and the next call has no source
        // columns to divide by; neither may draw.
        narrow->StretchBlit(image.get(), 10, 10, 0, 0, 9, 20, 0, 0, 0, 255, 0);
        narrow->StretchBlit(image.get(), 0, 10, 0, 0, 9, 20, 0, 0, 0, 255, 0);
        // One column too wide for the image: not trimmed, nothing drawn.
        narrow->StretchBlit(image.get(), 11, 10, 0, 0, 22, 20, 0, 0, 0, 255, 0);
        for (unsigned y = 0; y < 24; ++y)
        {
            for (unsigned x = 0; x < 30; ++x)
            {
                ASSERT_EQ(Pixel(*narrow, x, y), Filled(type));
            }
        }
        // The unscaled blit trims it to the image first.
        narrow->Blit(image.get(), 11, 10, 0, 0, 0, 0, 0, 255, 0);
        // Index 99 is the last pixel of the image. Finding it at (9, 9), with x 10 untouched,
        // shows the width was cut from 11 to 10.
        EXPECT_EQ(Pixel(*narrow, 9, 9), Converted(type, palette[pixels[99]]));
        EXPECT_EQ(Pixel(*narrow, 10, 9), Filled(type));
    }
}

TEST(Vorb_RLECompressedBlits, AlphaRulesPerDestinationAndEntryPoint)
{
    Env env;
    enum Call
    {
        kBlit,
        kBlitAlpha,
        kStretch,
        kStretchAlpha
    };
    const struct
    {
        unsigned type;
        Call call;
        // One table entry, one global alpha and the pixel before and after. With entry alpha 0x80
        // over black, the plain calls reach 0xFD, while the Alpha calls give 0x7F, about half. An
        // entry alpha of 1 with a global alpha of 128 multiplies to less than one step and leaves
        // the pixel alone.
        uint32_t entry;
        unsigned char alpha;
        uint32_t before;
        uint32_t after;
    } cases[] = {
        // Half-transparent white over black.
        {VORB_TYPE_RGB32, kBlit, 0x80FFFFFFu, 255, 0, 0x00FDFDFDu},
        {VORB_TYPE_RGB32, kStretch, 0x80FFFFFFu, 255, 0xFF000000u, 0x00FDFDFDu},
        {VORB_TYPE_RGB32, kBlitAlpha, 0x80FFFFFFu, 255, 0, 0x007F7F7Fu},
        {VORB_TYPE_RGB565, kBlit, 0x80FFFFFFu, 255, 0, 0xFFFFu},
        {VORB_TYPE_RGB565, kBlitAlpha, 0x80FFFFFFu, 255, 0, 0x7BEFu},
        {VORB_TYPE_RGB565, kStretchAlpha, 0x80FFFFFFu, 255, 0, 0x7BEFu},
        {VORB_TYPE_ARGB32, kBlit, 0x80FF0000u, 255, 0xFF000000u, 0xFFFD0000u},
        {VORB_TYPE_ARGB32, kBlitAlpha, 0x80FF0000u, 255, 0xFF000000u, 0xFF7F0000u},
        {VORB_TYPE_ARGB32, kBlitAlpha, 0x80FF0000u, 255, 0, 0x807F0000u},
        // Opaque entries are copied at full strength and only mixed below it.
        {VORB_TYPE_ARGB32, kBlit, 0xFF336699u, 255, 0, 0xFF336699u},
        {VORB_TYPE_ARGB4444, kBlit, 0xFF336699u, 255, 0, 0xF369u},
        {VORB_TYPE_ARGB4444, kStretchAlpha, 0xFF336699u, 255, 0, 0xF369u},
        {VORB_TYPE_ARGB32, kBlit, 0xFFFFFFFFu, 128, 0xFF000000u, 0xFF7F7F7Fu},
        {VORB_TYPE_ARGB32, kBlitAlpha, 0xFFFFFFFFu, 128, 0xFF000000u, 0xFF7F7F7Fu},
        {VORB_TYPE_RGB565, kBlit, 0xFFFFFFFFu, 128, 0, 0x7BEFu},
        // Nothing: entry alpha 0, global alpha 0, and a product below 1.
        {VORB_TYPE_RGB32, kBlit, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
        {VORB_TYPE_RGB565, kBlitAlpha, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
        {VORB_TYPE_ARGB32, kStretch, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
        {VORB_TYPE_ARGB4444, kStretchAlpha, 0x00FFFFFFu, 255, 0x1234u, 0x1234u},
        {VORB_TYPE_ARGB32, kBlit, 0xFFFFFFFFu, 0, 0x1234u, 0x1234u},
        {VORB_TYPE_RGB32, kBlitAlpha, 0x01FFFFFFu, 128, 0x1234u, 0x1234u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " call " << c.call << " entry " << std::hex
                                        << c.entry << " alpha " << unsigned(c.alpha));
        // The entry as a run and as a literal.
        for (const std::vector<unsigned>& units :
             {std::vector<unsigned>{1, 0, 0, 0}, std::vector<unsigned>{0, 1, 0, 0, 0}})
        {
            const Bytes file = RleFile(8, 1, 1, {c.entry}, units);
            BitmapPtr image = Image(env, file, 8);
            BitmapPtr dst = MakeFormat(c.type, 2, 2, c.before);
            switch (c.call)
            {
            case kBlit:
                dst->Blit(image.get(), 1, 1, 0, 0, 0, 0, 0, c.alpha, 0);
                break;
            case kBlitAlpha:
                dst->BlitAlpha(image.get(), nullptr, 1, 1, 0, 0, 0, 0, 0, c.alpha);
                break;
            case kStretch:
                dst->StretchBlit(image.get(), 1, 1, 0, 0, 1, 1, 0, 0, 0, c.alpha, 0);
                break;
            case kStretchAlpha:
                dst->StretchBlitAlpha(image.get(), nullptr, 1, 1, 0, 0, 1, 1, 0, 0, 0, c.alpha);
                break;
            }
            EXPECT_EQ(Pixel(*dst, 0, 0), c.after);
            // The neighbour must keep its old value, since the image is one pixel wide.
            EXPECT_EQ(Pixel(*dst, 1, 0), c.before);
            // Every path, including those that draw nothing, has to leave the image unlocked.
            EXPECT_FALSE(image->IsLocked());
        }
    }
}

TEST(Vorb_RLECompressedBlits, BrokenStreamsDrawTheirSoundPart)
{
    Env env;
    const std::vector<uint32_t> palette = Opaque(4);
    const struct
    {
        const char* name;
        unsigned bits;
        std::vector<unsigned> units;
        unsigned offset;
        // The number of pixels drawn before the damage. A literal with too few indices is dropped
        // whole: in the third case a run of 2 is drawn, then a literal of 5 with two indices left
        // adds nothing.
        unsigned drawn;
    } cases[] = {
        {"index 200 in a 4-entry table", 8, {0, 4, 1, 2, 200, 3, 0, 0}, 0, 2},
        {"16-bit index past the table", 16, {2, 3, 2, 700, 0, 0}, 0, 2},
        {"literal past the end", 8, {2, 1, 0, 5, 2, 3}, 0, 2},
        {"run without its index", 16, {3, 1, 2}, 0, 3},
        {"missing end marker", 8, {3, 2}, 0, 3},
        {"ends after half the pixels", 8, {4, 3, 0, 0}, 0, 4},
        {"data offset at the file size", 8, {}, 56, 0},
        {"data offset beyond the file", 8, {}, 900, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes file = RleFile(c.bits, 8, 1, palette, c.units, 1, c.offset);
        if (c.offset != 0)
        {
            // RleFile pads the file up to a large offset, so it is cut back to 56 bytes, the
            // 40-byte header plus four table entries. An offset of 56 then points at the end of
            // the file, and 900 far past it.
            file.resize(56);
        }
        BitmapPtr image = Image(env, file, c.bits);
        BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 8, 2, kFill);
        // Stretching to two rows gives a zoom of 1 x 2, which takes the magnifying path; the plain
        // Blit below must stop at the same pixel.
        dst->StretchBlit(image.get(), 8, 1, 0, 0, 8, 2, 0, 0, 0, 255, 0);
        // Unmagnified, an opaque 8-bit table reads whole packets on a path of its own.
        BitmapPtr plain = MakeFormat(VORB_TYPE_ARGB32, 8, 1, kFill);
        plain->Blit(image.get(), 8, 1, 0, 0, 0, 0, 0, 255, 0);
        unsigned drawn = 0;
        // Counts the drawn pixels from the left; the loop further down makes sure nothing was
        // drawn after the first gap.
        while (drawn < 8 && Pixel(*dst, drawn, 0) != kFill)
        {
            ++drawn;
        }
        EXPECT_EQ(drawn, c.drawn);
        for (unsigned x = 0; x < 8; ++x)
        {
            EXPECT_EQ(Pixel(*plain, x, 0), Pixel(*dst, x, 0)) << x;
            if (x >= drawn)
            {
                EXPECT_EQ(Pixel(*dst, x, 0), kFill);
                EXPECT_EQ(Pixel(*dst, x, 1), kFill);
            }
        }
    }
}

TEST(Vorb_RLECompressedBlits, ZoomsBeyondTheBlockLimitDrawNothing)
{
    Env env;
    const Bytes file = RleFile(8, 1, 1, Opaque(1), {1, 0, 0, 0});
    BitmapPtr dst = MakeFormat(VORB_TYPE_RGB32, 4, 2, kFill);
    // The blitter reads the header in place, so the file bytes must live through all the draw
    // calls.
    const Vorb_PrecompiledImageInfo* header = reinterpret_cast<const Vorb_PrecompiledImageInfo*>(file.data());
    auto draw = [&](uint16_t zoomX, uint16_t zoomY)
    {
        // The template is called directly so that the zoom factors can be given as they are,
        // without a destination size to derive them from.
        Vorb_RLECompressedBlits::Blit_ARGB32RLE<false, false, RLE8CurDecompressInfo, uint8_t, uint32_t,
                                                uint32_t*, Vorb_PixelRGB32_Access>(
            header, dst.get(), 1, 1, 0, 0, 0, 0, 255, zoomX, zoomY, file.size());
    };
    // 32768 is the first factor refused; 32767 below is still accepted, and the result is clipped
    // to the four columns of the bitmap.
    draw(32768, 1);
    draw(1, 40000);
    EXPECT_EQ(Pixel(*dst, 0, 0), kFill);
    draw(32767, 1);
    EXPECT_EQ(Pixel(*dst, 3, 0), Opaque(1)[0] & 0x00FFFFFFu);
    EXPECT_EQ(Pixel(*dst, 0, 1), kFill);
}

TEST(Vorb_RLECompressedBlits, ShortPacketsOfEveryLengthAcrossRowEndsAndClipEdges)
{
    Env env;
    // A run and a literal of every length from 1 to 19, longer runs and a longer literal, then a run that
    // fills the last row: 21 pixels a row, so packets start at every column and many cross a row end.
    const unsigned w = 21;
    const unsigned h = 29;
    const std::vector<uint32_t> palette = Opaque(200);
    std::vector<unsigned> units;
    std::vector<unsigned> pixels;
    for (unsigned n = 1; n <= 19; ++n)
    {
        // A run is stored as its length and its index, so lengths from 1 up appear, including a
        // run of 1, which EncodeRuns itself wouldn't write.
        units.push_back(n);
        units.push_back(n * 10);
        pixels.insert(pixels.end(), n, n * 10);
        units.push_back(0);
        units.push_back(n);
        for (unsigned i = 0; i < n; ++i)
        {
            // The step of 13 makes neighbouring indices differ, so a literal read one place off
            // shows up as a wrong colour.
            units.push_back((n * 7 + i * 13) % 200);
            pixels.push_back(units.back());
        }
    }
    for (unsigned n : {16u, 17u, 31u, 32u, 33u, 47u})
    {
        units.insert(units.end(), {n, n + 100});
        pixels.insert(pixels.end(), n, n + 100);
    }
    units.insert(units.end(), {0, 33});
    for (unsigned i = 0; i < 33; ++i)
    {
        units.push_back(i * 5);
        pixels.push_back(i * 5);
    }
    // The packets so far hold 380 + 176 + 33 = 589 pixels, which leaves 20 of the 21 * 29 = 609.
    // The subtraction is unsigned, so adding packets also means making h larger.
    const unsigned rest = w * h - static_cast<unsigned>(pixels.size());
    units.insert(units.end(), {rest, 199, 0, 0});
    pixels.insert(pixels.end(), rest, 199);
    const struct
    {
        unsigned srcX, srcY, width, height;
        int dstX, dstY;
        // The clip corners belong to the clip. A value of 99 lies outside the 25 x 32 destination,
        // so in those cases the bitmap's own edge is the limit.
        int clipX1, clipY1, clipX2, clipY2;
    } cases[] = {
        {0, 0, w, h, 2, 1, 0, 0, 99, 99},    // whole
        {0, 0, w, h, 2, 1, 3, 2, 21, h - 1}, // clipped by 1 at every edge
        {0, 0, w, h, 2, 1, 9, 0, 14, 99},    // a middle band of columns
        {0, 0, w, h, -5, -3, 0, 0, 99, 99},  // cut by the destination's corner
        {3, 2, 15, 14, 1, 1, 0, 0, 99, 99},  // a source rectangle inside the image
        {1, 5, 20, 1, 0, 0, 0, 0, 99, 99},   // one row, the last column its end
        {4, 0, 1, h, 0, 0, 0, 0, 99, 99},    // one column
    };
    // Units after the end marker give the rows a stream that holds their packets whatever they are.
    for (unsigned after : {0u, 400u})
    {
        for (unsigned bits : {8u, 16u})
        {
            std::vector<unsigned> stream = units;
            // The extra units are all 1 and follow the end marker, so they must change nothing in
            // the picture.
            stream.resize(stream.size() + after, 1);
            const Bytes file = RleFile(bits, w, h, palette, stream);
            BitmapPtr image = Image(env, file, bits);
            for (unsigned type : kDestinations)
            {
                for (const auto& c : cases)
                {
                    SCOPED_TRACE(testing::Message()
                                 << after << " units after the end, " << bits << "-bit into type " << type
                                 << ", source " << c.srcX << "," << c.srcY << " " << c.width << "x"
                                 << c.height << " at " << c.dstX << "," << c.dstY << ", clip " << c.clipX1
                                 << "," << c.clipY1 << " to " << c.clipX2 << "," << c.clipY2);
                    BitmapPtr dst = MakeFormat(type, w + 4, h + 3, kFill);
                    dst->SetCliprect(c.clipX1, c.clipY1, c.clipX2, c.clipY2);
                    dst->Blit(image.get(), c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY, 0, 255, 0);
                    for (int y = 0; y < static_cast<int>(h) + 3; ++y)
                    {
                        for (int x = 0; x < static_cast<int>(w) + 4; ++x)
                        {
                            // Signed arithmetic is needed because the destination corner can be at
                            // -5, -3, which puts source column 5 at x 0.
                            const int sx = x - c.dstX;
                            const int sy = y - c.dstY;
                            const bool inside = sx >= 0 && sx < static_cast<int>(c.width) && sy >= 0 &&
                                                sy < static_cast<int>(c.height) && x >= c.clipX1 &&
                                                x <= c.clipX2 && y >= c.clipY1 && y <= c.clipY2;
                            const uint32_t want =
                                inside ? Converted(type, palette[pixels[(sy + c.srcY) * w + sx + c.srcX]])
                                       : Filled(type);
                            ASSERT_EQ(Pixel(*dst, static_cast<unsigned>(x), static_cast<unsigned>(y)), want)
                                << x << "," << y;
                        }
                    }
                }
            }
        }
    }
    // An index outside the table, the first past it, at every place in a literal stops the drawing right
    // before it.
    for (unsigned at = 0; at < 12; ++at)
    {
        SCOPED_TRACE(testing::Message() << "bad index at " << at << " of a literal of 12");
        std::vector<unsigned> broken = {3, 1, 0, 12};
        for (unsigned i = 0; i < 12; ++i)
        {
            // The table has 200 entries, so 200 is the first index outside it. The other places
            // hold i + 2, which lets each pixel show which literal index it came from.
            broken.push_back(i == at ? 200 : i + 2);
        }
        // After the literal comes a run of 20 with a valid index, which must stay undrawn because
        // the bad index ends the whole drawing and not just its packet.
        broken.insert(broken.end(), {20, 5, 0, 0});
        // Units after the end marker: a stream that holds the row's packets whatever they are, or not.
        broken.resize(broken.size() + (at % 2 == 0 ? 40 : 400), 1);
        const Bytes file = RleFile(8, 40, 2, palette, broken);
        BitmapPtr image = Image(env, file, 8);
        BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 40, 2, kFill);
        dst->Blit(image.get(), 40, 2, 0, 0, 0, 0, 0, 255, 0);
        for (unsigned y = 0; y < 2; ++y)
        {
            for (unsigned x = 0; x < 40; ++x)
            {
                // The run of 3 and the at indices before the bad one are drawn, all within row 0.
                const bool drawn = y == 0 && x < 3 + at;
                const uint32_t want = !drawn ? kFill : palette[x < 3 ? 1 : x - 3 + 2] | 0xFF000000u;
                ASSERT_EQ(Pixel(*dst, x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(Vorb_RLECompressedBlits, IndexPlaneOnlyForSizedOpaqueEightBitImagesOfShortPackets)
{
    Env env;
    std::vector<unsigned> shortPackets;
    std::vector<unsigned> longRuns;
    for (unsigned i = 0; i < 64 * 8; ++i)
    {
        // Two equal pixels followed by three mixed ones keep the packets short. The long variant
        // is eight runs of 64 pixels, 18 units in all, so its file takes 40 + 64 + 18 = 122 bytes
        // against 512 for the plane.
        shortPackets.push_back(i % 5 < 2 ? 1 : (i * 7) % 16);
        longRuns.push_back(i / 64);
    }
    std::vector<uint32_t> translucent = Opaque(16);
    // A single entry that isn't opaque is enough to rule out the plane.
    translucent[9] = 0x80112233u;
    const struct
    {
        const char* name;
        unsigned bits;
        const std::vector<unsigned>* pixels;
        std::vector<uint32_t> palette;
        bool sized;
        bool plane;
    } cases[] = {
        {"8-bit short packets", 8, &shortPackets, Opaque(16), true, true},
        {"indices past a table of 8", 8, &shortPackets, Opaque(8), true, true},
        {"long runs: the plane would outgrow the file", 8, &longRuns, Opaque(16), true, false},
        {"16-bit indices", 16, &shortPackets, Opaque(16), true, false},
        {"a translucent entry", 8, &shortPackets, translucent, true, false},
        {"size unknown", 8, &shortPackets, Opaque(16), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = RleFile(c.bits, 64, 8, c.palette, EncodeRuns(*c.pixels, c.bits));
        BitmapPtr image = Image(env, file, c.bits);
        Vorb_BitmapRGB32RLE* rle = static_cast<Vorb_BitmapRGB32RLE*>(image.get());
        if (!c.sized)
        {
            // A size of 0 means unknown. It has to be set before GetIndexPlane is first called,
            // because the plane is made once.
            rle->SetImageSize(0);
        }
        const Vorb_RLEIndexPlane* plane = rle->GetIndexPlane();
        ASSERT_EQ(plane != nullptr, c.plane);
        EXPECT_EQ(rle->GetIndexPlane(), plane) << "made once";
        if (plane != nullptr)
        {
            ASSERT_EQ(plane->count, c.pixels->size());
            size_t firstPast = 0;
            // Finds the first pixel whose index is outside the table. With 8 entries that is pixel
            // 2, whose index is 2 * 7 = 14; with a complete table the search ends at the pixel
            // count.
            while (firstPast < c.pixels->size() && (*c.pixels)[firstPast] < c.palette.size())
            {
                ++firstPast;
            }
            EXPECT_EQ(plane->firstPastTable, firstPast);
            for (size_t i = 0; i < c.pixels->size(); ++i)
            {
                ASSERT_EQ(plane->indices[i], (*c.pixels)[i]) << i;
            }
        }
    }
    // A stream cut inside a literal: the plane holds the pixels before it.
    const std::vector<unsigned> cut = {3, 1, 0, 2, 4, 5, 0, 9, 1, 2};
    const Bytes file = RleFile(8, 4, 4, Opaque(16), cut);
    BitmapPtr image = Image(env, file, 8);
    const Vorb_RLEIndexPlane* plane = static_cast<Vorb_BitmapRGB32RLE*>(image.get())->GetIndexPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->count, 5u);
}

TEST(Vorb_RLECompressedBlits, DrawingFromTheIndexPlaneMatchesTheWalk)
{
    Env env;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n)
    {
        // A linear congruential generator with a fixed seed repeats the same rounds on every run.
        // The low bits of such a generator have short periods, hence the shift. The result lies in
        // 0 to n - 1, and n must not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    unsigned withPlane = 0;
    for (unsigned round = 0; round < 400; ++round)
    {
        const unsigned w = 1 + next(40);
        const unsigned h = 1 + next(12);
        // Some tables are smaller than the indices used, so some streams hold indices past them.
        const std::vector<uint32_t> palette = Opaque(next(4) == 0 ? 1 + next(40) : 48);
        std::vector<unsigned> units;
        // The loop can't end before w * h pixels are covered, and next(8) sometimes asks for a few
        // more, so a packet may reach past the last row.
        for (unsigned pixels = 0; pixels < w * h + next(8);)
        {
            // Lengths are mostly 1 to 6, with one draw in six from 1 to 40, because the plane is
            // meant for short packets.
            const unsigned n = 1 + next(next(6) == 0 ? 40 : 6);
            if (next(2) == 0)
            {
                units.insert(units.end(), {n, next(48)});
            }
            else
            {
                units.insert(units.end(), {0, n});
                for (unsigned i = 0; i < n; ++i)
                {
                    units.push_back(next(48));
                }
            }
            pixels += n;
        }
        units.insert(units.end(), {0, 0});
        // An early end marker, a stream cut anywhere, or units after the end.
        switch (next(4))
        {
        case 0:
            units.resize(next(static_cast<uint32_t>(units.size())));
            break;
        case 1:
            // The marker goes in at an even position, which may lie inside a literal; there the
            // two zeros are read as indices and don't end the picture.
            units.insert(units.begin() + 2 * next(static_cast<uint32_t>(units.size() / 2)), {0, 0});
            break;
        case 2:
            units.resize(units.size() + next(40), 1);
            break;
        default:
            break;
        }
        const Bytes file = RleFile(8, w, h, palette, units);
        BitmapPtr image = Image(env, file, 8);
        // Asking for the plane also counts the images that have one; the check after the loop uses
        // this total.
        withPlane += static_cast<Vorb_BitmapRGB32RLE*>(image.get())->GetIndexPlane() != nullptr;
        const unsigned srcX = next(w);
        const unsigned srcY = next(h);
        // srcX is below w, so next gets at least 1, and srcX + width can't exceed w. The height is
        // chosen the same way, which keeps the source rectangle inside the image.
        const unsigned width = 1 + next(w - srcX);
        const unsigned height = 1 + next(h - srcY);
        // The corner lies between -4 and 7 across and between -3 and 4 down, so the picture is
        // sometimes cut by the top or left edge.
        const int dstX = static_cast<int>(next(12)) - 4;
        const int dstY = static_cast<int>(next(8)) - 3;
        const unsigned type = kDestinations[next(4)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << w << "x" << h << " into type " << type
                                        << ", source " << srcX << "," << srcY << " " << width << "x" << height
                                        << " at " << dstX << "," << dstY);
        BitmapPtr fromPlane = MakeFormat(type, 44, 16, kFill);
        BitmapPtr walked = MakeFormat(type, 44, 16, kFill);
        const unsigned x1 = next(10);
        const unsigned y1 = next(5);
        const unsigned x2 = x1 + next(44 - x1);
        const unsigned y2 = y1 + next(16 - y1);
        fromPlane->SetCliprect(x1, y1, x2, y2);
        walked->SetCliprect(x1, y1, x2, y2);
        fromPlane->Blit(image.get(), width, height, srcX, srcY, dstX, dstY, 0, 255, 0);
        const Vorb_RLEBlitTable::Fn walk = Vorb_RLEBlitTable::Find(type, VORB_TYPE_RGB32RLE8, 255, false);
        // The same blit function is called directly with null in place of the plane, which makes
        // it read the packets; the zoom is 1 x 1 as in the Blit above.
        walk(reinterpret_cast<const Vorb_PrecompiledImageInfo*>(file.data()), walked.get(), width, height,
             srcX, srcY, dstX, dstY, 255, 1, 1, file.size(), nullptr);
        ExpectRegion(*fromPlane, *walked, 44, 16);
    }
    // Without enough images that have a plane, the loop would mostly compare the packet walk with
    // itself.
    EXPECT_GT(withPlane, 200u);
    // The first index past the table at either end of a row: the drawing stops right before it.
    for (unsigned bad : {5u, 6u, 11u, 17u})
    {
        SCOPED_TRACE(testing::Message() << "index past the table at pixel " << bad);
        std::vector<unsigned> units = {0, 18};
        for (unsigned i = 0; i < 18; ++i)
        {
            units.push_back(i == bad ? 200 : i + 1);
        }
        units.insert(units.end(), {0, 0});
        const Bytes file = RleFile(8, 6, 3, Opaque(48), units);
        BitmapPtr image = Image(env, file, 8);
        ASSERT_NE(static_cast<Vorb_BitmapRGB32RLE*>(image.get())->GetIndexPlane(), nullptr);
        BitmapPtr dst = MakeFormat(VORB_TYPE_ARGB32, 6, 3, kFill);
        dst->Blit(image.get(), 6, 3, 0, 0, 0, 0, 0, 255, 0);
        for (unsigned i = 0; i < 18; ++i)
        {
            // Pixel i carries index i + 1, so both the place where drawing stops and the order of
            // the pixels before it are checked.
            ASSERT_EQ(Pixel(*dst, i % 6, i / 6), i < bad ? Opaque(48)[i + 1] : kFill) << i;
        }
    }
}

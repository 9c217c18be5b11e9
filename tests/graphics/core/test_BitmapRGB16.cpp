/*
 * Tests the two 16-bit formats without alpha, RGB565 and RGB555, mostly by running the same steps
 * for both types. Clearing, masks and glyphs are checked against fixed values. Row copies are
 * compared with the colour-keyed path, which has to look at each pixel. The last test covers
 * RGB565 alone and compares randomised wide-row drawings with the rgb16ref rules.
 */
#include "graphics/FormatTestHelpers.h"
#include "graphics/Rgb16Reference.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapRGB555.h"
#include "graphics/core/Vorb_BitmapRGB565.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace rgb16ref;

namespace
{
using namespace formattest;

const unsigned K = VORB_FLAG_COLORKEY;
const unsigned D = 0x1234; // destination pixel of both formats
} // namespace

TEST(Vorb_BitmapRGB16, LayoutAndScreens)
{
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        Vorb_Screen* screen = vorb.library->CreateScreen(0u, type, 5u, 3u, 1u, 0u);
        ASSERT_NE(screen, nullptr);
        Vorb_Bitmap* buffer = screen->GetActiveBitmap();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->GetType(), type);
        // Two bytes per pixel without padding: 5 pixels give 10.
        EXPECT_EQ(buffer->GetPitch(), 10u);
        EXPECT_FALSE(buffer->HasAlpha());
        EXPECT_EQ(buffer->Lock(), buffer->GetMemory());
        EXPECT_TRUE(buffer->IsLocked());
        // The bitmap is unlocked whatever rectangle is passed.
        buffer->Unlock(1, 2, 3, 4);
        EXPECT_FALSE(buffer->IsLocked());
        screen->Release();
    }
}

// Clear writes every pixel of the memory, two at a time, and not one byte beyond it.
TEST(Vorb_BitmapRGB16, ClearWritesExactlyThePixels)
{
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        for (unsigned width : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << type << " width " << width);
            // The pixels begin two bytes in, leaving guards on both sides: for width 3 there are
            // 11 bytes, with pixels in 2 to 7 and guards in 0, 1 and 8 to 10.
            std::vector<unsigned char> memory(2 * width + 5, 0xAA);
            // One byte off alignment, as caller memory may be.
            BitmapPtr bitmap(type == VORB_TYPE_RGB565 ? static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB565(
                                                            nullptr, width, 1, true, memory.data() + 2))
                                                      : static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB555(
                                                            nullptr, width, 1, true, memory.data() + 2)));
            // Clear must ignore the clip rectangle, here a single pixel.
            bitmap->SetCliprect(0, 0, 0, 0);
            bitmap->Clear(0xABCD8001u);
            for (size_t i = 0; i < memory.size(); ++i)
            {
                const bool pixel = i >= 2 && i < 2 + 2 * width;
                // Only the low half of the colour, 0x8001, is stored, low byte first. Pixels start
                // at an even index, so even bytes hold 0x01 and odd ones 0x80.
                EXPECT_EQ(memory[i], pixel ? ((i % 2) == 0 ? 0x01 : 0x80) : 0xAA) << i;
            }
        }
    }
}

// A mask is read at the source position and must hold the whole rectangle there.
TEST(Vorb_BitmapRGB16, BlitAlphaNeedsAMaskThatCoversTheSource)
{
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        PlainPtr src = MakeSource(VORB_TYPE_A8, 0xFF, 4, 2);
        PlainPtr shortMask = MakeSource(VORB_TYPE_A8, 0xFF, 3, 2);
        PlainPtr mask = MakeSource(VORB_TYPE_A8, 0, 4, 2);
        mask->Set<uint8_t>(3, 1, 255);
        BitmapPtr dst = MakeFormat(type, 4, 2, D);
        // The rectangle covers source columns 2 and 3, but this mask ends at column 2, so nothing
        // is drawn, not even the column it does hold.
        dst->BlitAlpha(src.get(), shortMask.get(), 2, 2, 2, 0, 0, 0, 0, 255);
        ExpectEveryPixel(*dst, D);
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 2, 0, 0, 0, 0, 255);
        // Full white in each layout: RGB555 has 15 colour bits, so its top bit stays clear.
        const unsigned white = type == VORB_TYPE_RGB565 ? 0xFFFFu : 0x7FFFu;
        for (unsigned i = 0; i < 8; ++i)
        {
            // Mask position (3, 1) lies at (1, 1) within the rectangle, which is index 1 × 4 + 1 =
            // 5 of the target.
            EXPECT_EQ(Pixel(*dst, i % 4, i / 4), i == 5 ? white : D) << i;
        }
    }
}

TEST(Vorb_BitmapRGB16, RowCopyEqualsThePixelPath)
{
    VorbFixture vorb;
    std::mt19937 random(3);
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        BitmapPtr src = MakeFormat(type, 13, 5, 0);
        for (unsigned i = 0; i < 13 * 5; ++i)
        {
            // Setting the lowest bit keeps the value from being 0, so the keyed blit below finds
            // no pixel to leave out and has to match the plain copy.
            const uint16_t p = static_cast<uint16_t>(random() | 1u); // never the key 0
            std::memcpy(static_cast<unsigned char*>(src->GetMemory()) + 2 * i, &p, 2);
        }
        BitmapPtr copied = MakeFormat(type, 13, 5, D);
        BitmapPtr walked = MakeFormat(type, 13, 5, D);
        copied->Blit(src.get(), 9, 4, 3, 1, 2, 0, 0, 255, 0);
        // The same rectangle with the colour key on, which rules out copying whole rows unseen.
        walked->Blit(src.get(), 9, 4, 3, 1, 2, 0, K, 255, 0);
        for (unsigned i = 0; i < 13 * 5; ++i)
        {
            ASSERT_EQ(Pixel(*copied, i % 13, i / 13), Pixel(*walked, i % 13, i / 13)) << i;
        }
        // Overlapping within a row: the row moves as a whole.
        const unsigned p0 = Pixel(*src, 0, 0);
        const unsigned p1 = Pixel(*src, 1, 0);
        // Pixels 0 and 1 move to 1 and 2 of the same row. A plain forward copy would overwrite
        // pixel 1 before reading it and leave p0 in both places.
        src->Blit(src.get(), 2, 1, 0, 0, 1, 0, 0, 255, 0);
        EXPECT_EQ(Pixel(*src, 1, 0), p0);
        EXPECT_EQ(Pixel(*src, 2, 0), p1);
    }
}

TEST(Vorb_BitmapRGB16, DebugFontCharStoresTheDeviceColour)
{
    VorbFixture vorb;
    const DebugGlyph glyph('A');
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        BitmapPtr bitmap = MakeFormat(type, 20, 12, D);
        // The colour is taken as a ready device value: its low 16 bits are stored without
        // conversion.
        ExpectGlyphDrawn(*bitmap, glyph, 2, 1, 0xFFFF8001u, 0x8001u, D);
        BitmapPtr clipped = MakeFormat(type, 20, 12, D);
        // The glyph does not fit between 0 and 5 from (2, 1), so none of it may appear.
        clipped->SetCliprect(0, 0, 5, 5);
        ExpectGlyphLeftOut(*clipped, glyph, 2, 1, 0xFFFFu, D);
    }
}

// The eight-pixel rows of the hot RGB565 paths against the channel-by-channel rules, for every width, offset
// and weight mix, tails included.
TEST(Vorb_BitmapRGB16, WideRowsEqualThePixelRules)
{
    VorbFixture vorb;
    std::mt19937 random(11);
    auto weight = [&random]() { return RandomWeight(random); };
    // 37 is four groups of eight and a tail of five.
    const unsigned width = 37;
    const unsigned height = 3;
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    PlainPtr argbMask(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    PlainPtr a8(new TestPlainBitmap(VORB_TYPE_A8, width, height));
    for (int round = 0; round < 60; ++round)
    {
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                // The mask's colour bits stay 0, so only its alpha byte can carry the weight.
                argbMask->Set<uint32_t>(x, y, weight() << 24);
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(weight()));
            }
        }
        std::vector<uint16_t> before(width * height);
        for (uint16_t& p : before)
        {
            // A quarter greys, so that the grey rule is taken in the middle of a group.
            const unsigned v = random() & 0xFF;
            // Narrowing v × 0x010101 gives a grey in RGB565. Mixed among random pixels, the greys
            // make neighbours in one group of eight follow different rules.
            p = (random() % 4) == 0 ? static_cast<uint16_t>(Narrow565(v * 0x010101u))
                                    : static_cast<uint16_t>(random());
        }
        auto fresh = [&]()
        {
            BitmapPtr dst = MakeFormat(VORB_TYPE_RGB565, width, height, 0);
            // One copy fills the whole bitmap, which relies on rows following each other without
            // padding, 74 bytes apart.
            std::memcpy(dst->GetMemory(), before.data(), before.size() * 2);
            return dst;
        };
        const unsigned w = 1 + random() % width;
        // The start leaves room for w pixels: with w = 37 it can only be 0, with w = 30 it is 0 to
        // 7.
        const unsigned srcX = random() % (width - w + 1);
        const uint32_t colour = static_cast<uint32_t>(random());
        // From 1 to 254: the fully transparent and opaque fills are left out, so the check below
        // can use the blend for each filled pixel.
        const unsigned fillAlpha = 1 + random() % 254;
        BitmapPtr own = fresh();
        BitmapPtr masked = fresh();
        BitmapPtr covered = fresh();
        BitmapPtr filled = fresh();
        own->BlitAlpha(src.get(), nullptr, w, height, srcX, 0, 0, 0, 0, 255);
        masked->BlitAlpha(src.get(), argbMask.get(), w, height, srcX, 0, 0, 0, 0, 255);
        covered->BlitColor(a8.get(), w, height, srcX, 0, 0, 0, colour, 0, 255);
        // The fill weight goes into the top byte, replacing the random one in colour.
        filled->FillRect(w, height, 0, 0, (fillAlpha << 24) | (colour & 0xFFFFFF), 0);
        // The expected pixel for one weight: 0 keeps the target, 255 stores the narrowed colour
        // exactly, and the rest blend. The two ends are kept apart so that a rounding error at
        // either of them shows.
        auto step = [](unsigned d, uint32_t s, unsigned m) {
            return m == 0 ? d : m == 255 ? Narrow565(s) : Blend565(d, s, m);
        };
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const unsigned d = before[y * width + x];
                if (x >= w)
                {
                    ASSERT_EQ(Pixel(*own, x, y), d);
                    ASSERT_EQ(Pixel(*covered, x, y), d);
                    ASSERT_EQ(Pixel(*filled, x, y), d);
                    // Beyond the drawn width srcX + x may run past the source row, so no source
                    // pixel is looked up there.
                    continue;
                }
                uint32_t s;
                std::memcpy(
                    &s, static_cast<const unsigned char*>(src->GetMemory()) + (y * width + srcX + x) * 4, 4);
                uint32_t m;
                std::memcpy(
                    &m, static_cast<const unsigned char*>(argbMask->GetMemory()) + (y * width + srcX + x) * 4,
                    4);
                const unsigned c = static_cast<const unsigned char*>(a8->GetMemory())[y * width + srcX + x];
                ASSERT_EQ(Pixel(*own, x, y), step(d, s, s >> 24)) << round << ":" << x << "," << y;
                // The mask's weight stands in for the source alpha, which is random here and would
                // give a different result if it were used.
                ASSERT_EQ(Pixel(*masked, x, y), step(d, s, m >> 24)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*covered, x, y), step(d, colour, c)) << round << ":" << x << "," << y;
                // The fill has one weight for the whole rectangle, so a difference at single
                // columns points to the grouping or the tail.
                ASSERT_EQ(Pixel(*filled, x, y), Blend565(d, colour, fillAlpha))
                    << round << ":" << x << "," << y;
            }
        }
    }
}

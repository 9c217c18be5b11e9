/*
 * Checks the 32-bit RGB bitmap against reference mixes written out channel by channel. Blend and
 * Opaque state the two arithmetic rules; the tests fill, blit or draw glyphs through the bitmap
 * and compare the resulting words with what those rules or fixed values give. A VorbFixture is set
 * up first in every test, ahead of the bitmaps, so it is destroyed after them.
 */
#include "graphics/Argb4444Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapRGB32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using namespace formattest;
using argbref::MixChannels;

const unsigned T = VORB_TYPE_RGB32;
const uint32_t D = 0x55204060u; // a destination whose top byte shows what each rule writes there

// The format's own mix: channels by w >> 1 over 128, top byte 0.
uint32_t Blend(uint32_t d, uint32_t c, unsigned w)
{
    // Halving the weight drops its lowest bit: 200 and 201 both mix at 100 of 128, and 255 reaches
    // only 127 of 128.
    return MixChannels(d, c, static_cast<int>(w >> 1), 7);
}

// Channels by w over 256 as over an opaque destination: top byte 255.
uint32_t Opaque(uint32_t d, uint32_t c, unsigned w)
{
    // At w = 255 the source counts 255 of 256, so a full replacement needs its own case, as in the
    // last test.
    return MixChannels(d, c, static_cast<int>(w), 8) | 0xFF000000u;
}
} // namespace

TEST(Vorb_BitmapRGB32, ColourConversionsAndNoAlpha)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 3, 2, 0x00FFFFFFu);
    EXPECT_EQ(bitmap->GetPitch(), 12u);
    EXPECT_EQ(bitmap->ColorFromRGB(0x12, 0x34, 0x56), 0x123456u);
    for (unsigned a : {0u, 0x80u, 0xFFu})
    {
        EXPECT_EQ(bitmap->ColorFromARGB(static_cast<unsigned char>(a), 0x12, 0x34, 0x56), 0x123456u);
    }
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    EXPECT_TRUE(bitmap->ColorToRGB(0xFF123456u, r, g, b));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);

    EXPECT_FALSE(bitmap->HasAlpha());
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    EXPECT_FALSE(bitmap->HasAlpha()) << "whatever the top bytes hold";
}

// The packed row mix must give the per-channel rule for every colour, pixel and alpha.
TEST(Vorb_BitmapRGB32, FillRectMixEqualsThePerChannelRule)
{
    VorbFixture vorb;
    std::mt19937 random(13);
    // An odd width leaves a remainder for a row loop that takes two or more pixels at a time in
    // even steps.
    const unsigned width = 37;
    BitmapPtr bitmap = MakeFormat(T, width, 2, 0);
    std::vector<uint32_t> before(width * 2);
    for (int round = 0; round < 200; ++round)
    {
        for (unsigned i = 0; i < width * 2; ++i)
        {
            before[i] = static_cast<uint32_t>(random());
            SetPixel(*bitmap, i % width, i / width, before[i]);
        }
        // The modulo keeps the top byte at 0xFE or below, so the weight of 255, where the colour
        // replaces the pixel, does not come up here.
        const uint32_t colour = static_cast<uint32_t>(random()) % 0xFF000000u;
        bitmap->FillRect(width, 1, 0, 1, colour, 0);
        for (unsigned i = 0; i < width * 2; ++i)
        {
            // The fill covers row 1 only; row 0 must keep its random words.
            const uint32_t expected = i < width ? before[i] : Opaque(before[i], colour, colour >> 24);
            ASSERT_EQ(Pixel(*bitmap, i % width, i / width), expected) << round << ":" << i;
        }
    }
}

TEST(Vorb_BitmapRGB32, MasksAreReadOnlyInTheirOwnLayout)
{
    VorbFixture vorb;
    // An A8 source asks for an A8 mask: a wider mask of another type covers the rectangle but draws nothing.
    PlainPtr a8 = MakeSource(VORB_TYPE_A8, 0x47, 4, 4);
    PlainPtr wide = MakeSource(VORB_TYPE_ARGB32, 0xFFFFFFFFu, 4, 4);
    PlainPtr small = MakeSource(VORB_TYPE_A8, 0xFF, 2, 2);
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    dst->BlitAlpha(a8.get(), wide.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    dst->BlitAlpha(a8.get(), small.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    // Starting at source offset 1, the rectangle ends at 3, past the 2 by 2 mask, so nothing is
    // drawn although the mask type fits.
    dst->BlitAlpha(a8.get(), small.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    ExpectEveryPixel(*dst, D);
    dst->BlitAlpha(a8.get(), small.get(), 2, 2, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*dst, 1, 1), 0xFF474747u);
}

TEST(Vorb_BitmapRGB32, DebugFontCharWritesTheColourWord)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    ExpectGlyphDrawn(*bitmap, DebugGlyph('B'), 3, 2, 0xAB123456u, 0xAB123456u, D);
    EXPECT_EQ(bitmap->DebugFontChar(' ', 0, 0, 0), 0u);
}

TEST(Vorb_BitmapRGB32, WideRowsEqualThePerPixelRulesAtEveryLevel)
{
    VorbFixture vorb;
    // Level 255 stores the colour word with its own top byte; lower levels mix and force the top
    // byte to 255.
    ExpectWideRowsEqualThePerPixelRules({T, 32, 0xFFFFFFFFu, Blend,
                                         [](uint32_t d, uint32_t colour, unsigned m)
                                         { return m == 255 ? colour : Opaque(d, colour, m); }});
}

/*
 * Checks how RGB565 and RGB555 pixels are converted, widened to eight bits a channel, mixed and
 * narrowed again. The bitmap classes answer for the colour conversions and the access classes for
 * the arithmetic, with the channel-by-channel definitions of rgb16ref as the yardstick. The two
 * formats differ in their rules: 565 has a second widening for greys, and its pixel mix can land
 * on the second pixel at weight 255 where the 555 mix stops a step short.
 */
#include "graphics/Rgb16Reference.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapRGB555.h"
#include "graphics/core/Vorb_BitmapRGB565.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"

#include <gtest/gtest.h>
#include <random>

using namespace rgb16ref;

namespace
{
typedef Vorb_PixelRGB565_Access P565;
typedef Vorb_PixelRGB555_Access P555;
} // namespace

TEST(Vorb_PixelRGB16, ColourConversions)
{
    // Declared ahead of the bitmaps, so it is destroyed after them.
    VorbFixture vorb;
    Vorb_BitmapRGB565 b565(nullptr, 1, 1, false, nullptr);
    Vorb_BitmapRGB555 b555(nullptr, 1, 1, false, nullptr);
    EXPECT_EQ(b565.ColorFromRGB(255, 255, 255), 0xFFFFu);
    EXPECT_EQ(b565.ColorFromARGB(0, 255, 255, 255), 0xFFFFu) << "alpha ignored";
    EXPECT_EQ(b565.ColorFromRGB(0x87, 0x87, 0x87), 0x8430u);
    EXPECT_EQ(b555.ColorFromRGB(255, 255, 255), 0x7FFFu);
    EXPECT_EQ(b555.ColorFromARGB(0, 255, 255, 255), 0x7FFFu);
    EXPECT_EQ(b555.ColorFromRGB(0, 128, 0), 0x0200u) << "green field 16";

    struct Case
    {
        Vorb_Bitmap* bitmap;
        unsigned colour;
        unsigned char r, g, b;
    };
    // Bits outside the format are ignored: 0xABCD0000 reads as black in 565, and 0x8000 as black
    // in 555. Fields widen by repeating their top bits, so blue 16 gives 16 << 3 | 16 >> 2 = 132.
    const Case cases[] = {
        {&b565, 0xFFFF, 255, 255, 255}, {&b565, 0x0841, 8, 8, 8},       {&b565, 0x0861, 8, 12, 8},
        {&b565, 0xABCD0000, 0, 0, 0},   {&b555, 0x7FFF, 255, 255, 255}, {&b555, 0x0010, 0, 0, 132},
        {&b555, 0x8000, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects a 1, so a channel that ColorToRGB left unwritten would show up.
        unsigned char r = 1, g = 1, b = 1;
        EXPECT_TRUE(c.bitmap->ColorToRGB(c.colour, r, g, b));
        EXPECT_EQ(r, c.r) << std::hex << c.colour;
        EXPECT_EQ(g, c.g) << std::hex << c.colour;
        EXPECT_EQ(b, c.b) << std::hex << c.colour;
    }
}

TEST(Vorb_PixelRGB16, Widenings)
{
    // Red and blue are 1 and green is 3, whose top five bits are also 1. That makes the pixel a
    // grey, and all three channels take green's level, 3 << 2 = 12.
    EXPECT_EQ(P565::WidenForBlend(0x0861), 0x0C0C0Cu) << "a grey keeps the sixth green bit";
    EXPECT_EQ(P565::Widen(0x0861), 0x080C08u);
    EXPECT_EQ(P565::WidenForBlend(0x0041), 0x000808u) << "not a grey: red 0, blue 1";
    // A field of 31 becomes 248 here, although ColorToRGB reports 255 for the same field.
    EXPECT_EQ(P555::Widen(0xFFFF), 0xF8F8F8u) << "no replication, top bit ignored";
    EXPECT_EQ(P565::Grey(0x87), 0x8430u);
    EXPECT_EQ(P555::Grey(0x87), 0x4210u);
    for (unsigned s = 0; s < 0x10000; ++s)
    {
        const Channels grey = WidenGrey565(s);
        ASSERT_EQ(P565::WidenForBlend(s), uint32_t(grey.r << 16 | grey.g << 8 | grey.b)) << s;
        // This holds for greys too: 0x0861 widens to 12 in each channel, and 12 >> 3 = 1 and 12 >>
        // 2 = 3 are the fields it started with.
        ASSERT_EQ(P565::Narrow(P565::WidenForBlend(s)), s) << "widening and narrowing round-trip";
        ASSERT_EQ(P555::Narrow(P555::Widen(s)), s & 0x7FFF);
    }
}

TEST(Vorb_PixelRGB16, MixEdgeCases)
{
    const unsigned half = (16 << 11) | (32 << 5) | 16;
    // At 16/256 the fields 16 and 32 move by 1 and 2. An unrounded 15/256 would be cut to 0 and 1.
    EXPECT_EQ(P565::MixLinear(0, half, 15), (1u << 11) | (2u << 5) | 1u) << "weight 15 used as 16";
    EXPECT_EQ(P565::MixLinear(0x1234, 0xFEDC, 255), 0xFEDCu);
    EXPECT_EQ(P565::MixLinear(0x1234, 0xFEDC, 0), 0x1234u);
    // 31 * 255 / 256 is cut to 30. The factor 0x421 has a 1 in each of the three five-bit fields.
    EXPECT_EQ(P555::MixLinear(0, 0x7FFF, 255), 30u * 0x421u) << "255 stops one step short";
    EXPECT_EQ(P555::MixLinear(0, 0x7FFF, 128), 15u * 0x421u);
    EXPECT_EQ(P555::MixLinear(0x1234, 0x7FFF, 0), 0x1234u);
    EXPECT_EQ(P555::MixLinear(0x8000, 0x8000, 200), 0u) << "mixes write the top bit as 0";
    // A weight of 255 does not always reach the colour: 0 towards 8 gives 7.
    EXPECT_EQ(P565::Blend(0, 0x080008, 255), 0u);
    // The colour itself narrows to red 1 and blue 1, so the 0 above comes from the mix stopping at
    // 7, just under the first five-bit step of 8.
    EXPECT_EQ(P565::Narrow(0x080008), 0x0801u);
    EXPECT_EQ(P565::Blend(0, 0xFFFFFF, 128), (15u << 11) | (31u << 5) | 15u);
    // From 4 the half-way mix reaches 4 + (251 * 128 >> 8) = 129, which narrows to 16 and 32. Read
    // plainly, red and blue would start at 0 and end at 15.
    EXPECT_EQ(P565::Blend(1u << 5, 0xFFFFFF, 128), (16u << 11) | (32u << 5) | 16u)
        << "the pixel reads as the grey (4, 4, 4)";
}

// The packed mixes against the channel-by-channel definitions over random pixels and every weight.
TEST(Vorb_PixelRGB16, MixesEqualTheirDefinitions)
{
    VorbFixture vorb;
    std::mt19937 random(7);
    Vorb_BitmapRGB565 grid(nullptr, 2, 2, false, nullptr);
    unsigned char* memory = static_cast<unsigned char*>(grid.GetMemory());
    for (unsigned w = 0; w < 256; ++w)
    {
        for (int i = 0; i < 64; ++i)
        {
            const unsigned d = random() & 0xFFFF;
            const unsigned s = random() & 0xFFFF;
            const unsigned p10 = random() & 0xFFFF;
            const unsigned p11 = random() & 0xFFFF;
            const unsigned fy = random() & 0xFF;
            const uint32_t colour = random();
            ASSERT_EQ(P565::MixLinear(d, s, w), MixLinear565(d, s, w)) << d << " " << s << " " << w;
            ASSERT_EQ(P555::MixLinear(d, s, w), MixLinear555(d, s, w)) << d << " " << s << " " << w;
            ASSERT_EQ(P565::Blend(d, colour, w), Blend565(d, colour, w)) << d << " " << colour << " " << w;
            ASSERT_EQ(P555::Blend(d, colour, w), Blend555(d, colour, w)) << d << " " << colour << " " << w;

            // w serves as the horizontal fraction and fy as the vertical one. The rows are mixed
            // at eight bits and narrowed once at the end, from the plain widening and not the grey
            // one.
            const Channels top565 = Mix(Widen565(d), Widen565(s), Even(w));
            const Channels bottom565 = Mix(Widen565(p10), Widen565(p11), Even(w));
            const unsigned bilinear565 = Narrow565(Mix(top565, bottom565, Even(fy)));
            ASSERT_EQ(P565::MixBilinear(d, s, p10, p11, w, fy), bilinear565);
            // Blend4 finds the other three pixels from the address of the first, so they are laid
            // out as its right neighbour and the two below. The second row is reached through the
            // pitch, which need not equal the four bytes of a row.
            P565::Store(memory, uint16_t(d));
            P565::Store(memory + 2, uint16_t(s));
            P565::Store(memory + grid.GetPitch(), uint16_t(p10));
            P565::Store(memory + grid.GetPitch() + 2, uint16_t(p11));
            ASSERT_EQ(P565::Blend4(&grid, memory, w, fy), bilinear565);

            // The 555 rule takes both fractions as they are, where the 565 one above passes them
            // through Even.
            const Channels top555 = Mix(Widen555(d), Widen555(s), int(w));
            const Channels bottom555 = Mix(Widen555(p10), Widen555(p11), int(w));
            ASSERT_EQ(P555::MixBilinear(d, s, p10, p11, w, fy), Narrow555(Mix(top555, bottom555, int(fy))));
        }
    }
}

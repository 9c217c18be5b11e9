#include "graphics/Argb32Reference.h"

#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
typedef Vorb_PixelARGB32_Access Px;

struct MixCase
{
    uint32_t d;
    uint32_t c;
    unsigned w;
    uint32_t expected;
};
} // namespace

TEST(Vorb_PixelARGB32, MixLinearWords)
{
    const MixCase cases[] = {
        // Weight 255 moves only 127/128 of the way: black under white reaches 253.
        {0xFF000000u, 0xFFFFFFFFu, 255, 0xFFFDFDFDu},
        {0xFFFFFFFFu, 0xFF000000u, 255, 0xFF010101u},
        // c's own alpha is ignored; the new alpha comes from the weight.
        {0x00000000u, 0xFFFFFFFFu, 128, 0x807F7F7Fu},
        {0x80102030u, 0x00F0E0D0u, 100, 0xB1676B6Eu},
        // Rounding towards minus infinity on a falling channel.
        {0xFF808080u, 0xFF7F7F7Fu, 2, 0xFF7F7F7Fu},
        // Weight 0 gives the destination back.
        {0x12345678u, 0x9ABCDEF0u, 0, 0x12345678u},
    };
    for (const MixCase& c : cases)
    {
        EXPECT_EQ(Px::MixLinear(c.d, c.c, c.w), c.expected) << std::hex << c.d << " " << c.c << " " << c.w;
    }
}

TEST(Vorb_PixelARGB32, MixLinearSrcAlphaWords)
{
    const MixCase cases[] = {
        // Over a transparent destination the colour moves by the global alpha alone.
        {0x00000000u, 0xFFFFFFFFu, 128, 0x807F7F7Fu},
        // Opaque result: the colour moves by the effective source alpha.
        {0xFF000000u, 0x80FFFFFFu, 255, 0xFF7F7F7Fu},
        {0x80102030u, 0xC0F0E0D0u, 200, 0xCABFB6ADu},
        {0x40FFFFFFu, 0xFF000000u, 255, 0xFF010101u},
        // A source of alpha 0 over an opaque destination changes nothing.
        {0xFF204060u, 0x00FFFFFFu, 128, 0xFF204060u},
    };
    for (const MixCase& c : cases)
    {
        EXPECT_EQ(Px::MixLinearSrcAlpha(c.d, c.c, c.w), c.expected)
            << std::hex << c.d << " " << c.c << " " << c.w;
    }
}

TEST(Vorb_PixelARGB32, BlitMixLinearWords)
{
    const MixCase cases[] = {
        {0xFF000000u, 0x00FFFFFFu, 254, 0xFFFDFDFDu}, {0x00000000u, 0xFFFFFFFFu, 128, 0x807F7F7Fu},
        {0x80102030u, 0x00F0E0D0u, 100, 0xB1676B6Eu}, {0xFFFFFFFFu, 0xFF000000u, 1, 0xFFFEFEFEu},
        {0x12345678u, 0x9ABCDEF0u, 0, 0x12345678u},
    };
    for (const MixCase& c : cases)
    {
        EXPECT_EQ(VorbBlit_MixLinear(c.d, c.c, c.w), c.expected)
            << std::hex << c.d << " " << c.c << " " << c.w;
    }
}

// Red and blue share one word in the library; every channel must still come out as if mixed alone.
TEST(Vorb_PixelARGB32, PackedMixesEqualChannelByChannelRules)
{
    std::mt19937 random(7);
    const uint32_t corners[] = {0x00000000u, 0xFFFFFFFFu, 0x00FF00FFu, 0xFF00FF00u, 0x80808080u, 0x7F7F7F7Fu};
    for (int i = 0; i < 200000; ++i)
    {
        const uint32_t d = i < 36 ? corners[i % 6] : random();
        const uint32_t c = i < 36 ? corners[i / 6] : random();
        const unsigned w = i < 36 ? 255 : random() & 0xFF;
        ASSERT_EQ(Px::MixLinear(d, c, w), argbref::MixLinear(d, c, w))
            << std::hex << d << " " << c << " " << w;
        ASSERT_EQ(Px::MixLinearSrcAlpha(d, c, w), argbref::MixLinearSrcAlpha(d, c, w))
            << std::hex << d << " " << c << " " << w;
        ASSERT_EQ(VorbBlit_MixLinear(d, c, w), argbref::BlitMix(d, c, w))
            << std::hex << d << " " << c << " " << w;
    }
}

TEST(Vorb_PixelARGB32, MixBilinearMixesAllFourChannelsRowsFirst)
{
    // Alpha takes part like the colours; fractions lose their lowest bit.
    EXPECT_EQ(Px::MixBilinear(0x00000000u, 0xFFFFFFFFu, 0x00000000u, 0xFFFFFFFFu, 128, 77), 0x7F7F7F7Fu);
    EXPECT_EQ(Px::MixBilinear(0x10203040u, 0x90A0B0C0u, 0x10203040u, 0x90A0B0C0u, 0, 255), 0x10203040u);
    EXPECT_EQ(Px::MixBilinear(0xFF000000u, 0xFF000000u, 0x00FFFFFFu, 0x00FFFFFFu, 9, 255), 0x01FDFDFDu);

    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i)
    {
        const uint32_t p[4] = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                               static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
        const unsigned fx = random() & 0xFF;
        const unsigned fy = random() & 0xFF;
        uint32_t expected = 0;
        for (int ch = 0; ch < 4; ++ch)
        {
            const int a = argbref::Channel(p[0], ch);
            const int b = argbref::Channel(p[1], ch);
            const int c = argbref::Channel(p[2], ch);
            const int e = argbref::Channel(p[3], ch);
            const int top = a + (((b - a) * int(fx >> 1)) >> 7);
            const int bottom = c + (((e - c) * int(fx >> 1)) >> 7);
            expected |= static_cast<uint32_t>(top + (((bottom - top) * int(fy >> 1)) >> 7)) << (8 * ch);
        }
        ASSERT_EQ(Px::MixBilinear(p[0], p[1], p[2], p[3], fx, fy), expected);
    }
}

TEST(Vorb_PixelARGB32, SourceReadingsOfOtherFormats)
{
    // RGB565: plain widening repeats the top bits; the grey-preserving form gives a grey green's level.
    struct Case565
    {
        unsigned s;
        uint32_t plain;
        uint32_t grey;
    };
    const Case565 cases565[] = {
        {0xF81Fu, 0xFF00FFu, 0xFF00FFu},
        {0x8410u, 0x848284u, 0x828282u},
        {0xFFFFu, 0xFFFFFFu, 0xFFFFFFu},
        {0x0000u, 0x000000u, 0x000000u},
        {0x0861u, 0x080C08u, 0x0C0C0Cu},
        // Red's five bits differ from green's top five: no grey.
        {0x0821u, 0x080408u, 0x080408u},
        // Red equal to blue but green in another band stays as it is.
        {0x8010u, 0x840084u, 0x840084u},
    };
    for (const Case565& c : cases565)
    {
        EXPECT_EQ(Vorb_ReadRGB565::Widen(c.s), c.plain) << std::hex << c.s;
        EXPECT_EQ(Vorb_ReadRGB565::WidenGrey(c.s), c.grey) << std::hex << c.s;
    }

    // A5_2 levels: inner edges widen their five bits, full pixels read 255, the others 0.
    struct CaseA5
    {
        unsigned u;
        unsigned level;
        unsigned shade;
    };
    const CaseA5 casesA5[] = {
        {0xFAu, 0xFFu, 0xFFu}, {0x82u, 0x86u, 0x86u}, {0x86u, 255u, 0x86u},
        {0x84u, 0u, 0x84u},    {0x80u, 0u, 0x84u},    {0x02u, 0x02u, 0x02u},
    };
    for (const CaseA5& c : casesA5)
    {
        EXPECT_EQ(Vorb_ReadA5_2::Level(c.u), c.level) << std::hex << c.u;
        EXPECT_EQ(Vorb_ReadA5_2::Shade(c.u), c.shade) << std::hex << c.u;
    }
}

TEST(Vorb_PixelARGB32, ColourConversions)
{
    Vorb_BitmapARGB32 bitmap(nullptr, 1, 1, false, nullptr);
    EXPECT_EQ(bitmap.ColorFromRGB(0x12, 0x34, 0x56), 0xFF123456u);
    EXPECT_EQ(bitmap.ColorFromARGB(0x00, 0x12, 0x34, 0x56), 0x00123456u);
    EXPECT_EQ(bitmap.ColorFromARGB(0x80, 0xFF, 0x00, 0x01), 0x80FF0001u);
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    EXPECT_TRUE(bitmap.ColorToRGB(0x80A1B2C3u, r, g, b));
    EXPECT_EQ(r, 0xA1);
    EXPECT_EQ(g, 0xB2);
    EXPECT_EQ(b, 0xC3);
    // The base premultiplies and hands the result to this format's ColorFromARGB.
    EXPECT_EQ(bitmap.PremulColorFromARGB(0x80, 0xFF, 0x80, 0x40), 0x80804020u);

    EXPECT_EQ(Vorb_BitmapARGB32::Premultiply(0x80FF8040u), 0x80804020u);
    EXPECT_EQ(Vorb_BitmapARGB32::Premultiply(0xFF123456u), 0xFF123456u);
    EXPECT_EQ(Vorb_BitmapARGB32::Premultiply(0x00FFFFFFu), 0x00000000u);
}

#include "graphics/A8Reference.h"
#include "graphics/TestPlainBitmap.h"

#include "graphics/core/Vorb_PixelA5_2_Access.h"
#include "graphics/core/Vorb_PixelA8_Access.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
typedef Vorb_PixelA8_Access Px;
} // namespace

TEST(Vorb_PixelA8, GreyOfColours)
{
    struct Case
    {
        uint32_t colour;
        unsigned grey;
    };
    const Case cases[] = {
        {0x00FF0000u, 63},  {0x0000FF00u, 127}, {0x000000FFu, 63},
        {0x00FFFFFFu, 255}, {0xFF000000u, 0},   {0x12A0B0C0u, 176}, // the alpha byte plays no part
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Px::Grey(c.colour), c.grey) << std::hex << c.colour;
    }

    // RGB565: channels widened by bit replication; a grey-meant pixel keeps green's finer level.
    EXPECT_EQ(Px::GreyRGB565(0x8410), 131u);
    EXPECT_EQ(Px::GreyRGB565Preserving(0x8410), 130u);
    EXPECT_EQ(Px::GreyRGB565(0xFFFF), 255u);
    EXPECT_EQ(Px::GreyRGB565Preserving(0xFFFF), 255u);
    // Red and blue equal but away from green: the plain widening stays.
    EXPECT_EQ(Px::GreyRGB565Preserving(0x8010), Px::GreyRGB565(0x8010));
}

TEST(Vorb_PixelA8, MixesRoundTowardsMinusInfinity)
{
    EXPECT_EQ(Px::Mix(0x50, 0xC0, 255), 0xBFu) << "a full weight ends one level short of a brighter source";
    EXPECT_EQ(Px::Mix(0x50, 0x20, 255), 0x20u) << "and exactly on a darker one";
    EXPECT_EQ(Px::Mix(0x50, 0xC0, 0), 0x50u);
    EXPECT_EQ(Px::Mix(1, 0, 1), 0u);

    // The grey mix mixes the channels first: here the plain mix of the two greys would give 3.
    EXPECT_EQ(Px::GreyMix(3, 0x00FF0000u, 1), 2u);
    EXPECT_EQ(Px::Mix(3, Px::Grey(0x00FF0000u), 1), 3u);
    EXPECT_EQ(Px::GreyMix(0, 0xFEFF0000u, 254), 63u);
    EXPECT_EQ(Px::GreyMix(0, 0x80FFFFFFu, 128), 127u);
    EXPECT_EQ(Px::GreyMix(0x77, 0xFFFFFFFFu, 0), 0x77u);

    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i)
    {
        const unsigned d = random() & 0xFF;
        const uint32_t c = static_cast<uint32_t>(random());
        const unsigned w = random() & 0xFF;
        ASSERT_EQ(Px::GreyMix(d, c, w), a8ref::GreyMix(d, c, w)) << d << " " << std::hex << c << " " << w;
        ASSERT_EQ(Px::Mix(d, c & 0xFF, w), a8ref::Mix(d, c & 0xFF, w));
    }
}

TEST(Vorb_PixelA8, RasteriserRules)
{
    unsigned char p = 0x10;
    Px::Write(&p, 0xFFFFFF80u);
    EXPECT_EQ(p, 0x80) << "the colour is a level in its low byte";
    EXPECT_EQ(Px::ReadColor(&p), 0x808080u);
    EXPECT_EQ(Px::MixLinear(0x10, 0xFFFFFF80u, 128), a8ref::Mix(0x10, 0x80, 128));

    // 8-bit fractions, top pair first, then between the rows.
    EXPECT_EQ(Px::MixBilinear(0, 255, 255, 255, 128, 0), 127u);
    EXPECT_EQ(Px::MixBilinear(0, 255, 255, 255, 128, 128), a8ref::Mix(127, 255, 128));
    EXPECT_EQ(Px::MixBilinear(200, 0, 0, 0, 0, 0), 200u);

    unsigned char span[5] = {0, 10, 100, 200, 255};
    Px::Span(span + 1, 3, 0x1234u, 255);
    EXPECT_EQ(span[0], 0);
    EXPECT_EQ(span[1], 0x34);
    EXPECT_EQ(span[3], 0x34);
    EXPECT_EQ(span[4], 255);
    unsigned char mixed[3] = {0, 0x80, 0xFF};
    Px::Span(mixed, 3, 0x40u, 128);
    EXPECT_EQ(mixed[0], a8ref::Mix(0, 0x40, 128));
    EXPECT_EQ(mixed[1], a8ref::Mix(0x80, 0x40, 128));
    EXPECT_EQ(mixed[2], a8ref::Mix(0xFF, 0x40, 128));
}

TEST(Vorb_PixelA5_2, LevelsByClass)
{
    struct Case
    {
        unsigned char u;
        unsigned level;
        unsigned shade;
    };
    const Case cases[] = {
        {0xFA, 0xFF, 0xFF},                  // value 31, class 1
        {0x82, 0x86, 0x86},                  // value 16, class 1
        {0x86, 255, 0x86},                   // class 3 whatever its value
        {0x06, 255, 0x06},  {0x84, 0, 0x84}, // class 2: an edge of coverage 0x84 in the two-colour reading
        {0x80, 0, 0x84},                     // class 0
        {0x83, 0x87, 0x87},                  // bit 0 belongs to the level
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vorb_PixelA5_2_Access::Level(&c.u), c.level) << std::hex << unsigned(c.u);
        EXPECT_EQ(Vorb_ReadA5_2::Shade(c.u), c.shade) << std::hex << unsigned(c.u);
    }
}

TEST(Vorb_PixelA5_2, Blend4)
{
    TestPlainBitmap bitmap(VORB_TYPE_A5_2, 3, 2);
    const unsigned char* p = static_cast<const unsigned char*>(bitmap.GetMemory());
    auto set = [&bitmap](unsigned char u00, unsigned char u01, unsigned char u10, unsigned char u11)
    {
        bitmap.Set<uint8_t>(1, 0, u00);
        bitmap.Set<uint8_t>(2, 0, u01);
        bitmap.Set<uint8_t>(1, 1, u10);
        bitmap.Set<uint8_t>(2, 1, u11);
    };

    set(0x86, 0x86, 0x86, 0x86);
    EXPECT_EQ(Vorb_PixelA5_2_Access::Blend4(&bitmap, p + 1, 77, 200), 255u);

    set(0x86, 0x86, 0x80, 0x80);
    EXPECT_EQ(Vorb_PixelA5_2_Access::Blend4(&bitmap, p + 1, 0, 128), 127u);

    // Edge pixels read as 0; the fractions are used as they are, not cut to 7 bits.
    set(0x82, 0x84, 0xFA, 0x06);
    const int l00 = 0x86, l01 = 0, l10 = 0xFF, l11 = 255;
    for (unsigned fx : {0u, 1u, 129u, 255u})
    {
        for (unsigned fy : {0u, 1u, 129u, 255u})
        {
            const int top = l00 + ((l01 - l00) * int(fx) >> 8);
            const int bottom = l10 + ((l11 - l10) * int(fx) >> 8);
            const unsigned expected = unsigned(top + ((bottom - top) * int(fy) >> 8)) & 0xFF;
            EXPECT_EQ(Vorb_PixelA5_2_Access::Blend4(&bitmap, p + 1, fx, fy), expected) << fx << "," << fy;
        }
    }
    EXPECT_EQ(Vorb_PixelA5_2_Access::Blend4(&bitmap, p + 1, 1, 0), 0x85u) << "fx 1 moves by 1/256";
}

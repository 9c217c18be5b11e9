/*
 * Checks the 16-bit ARGB4444 pixel arithmetic and, in the last test, that of RGB32. Hand-worked
 * values cover the ends of the weight range, then random pixels are compared with rules worked out
 * one field at a time, either from ref4444 or from BilinearReference below. Four-bit fields are
 * widened to eight bits, mixed, and cut back to four. The random generators have fixed seeds, so a
 * failing input comes up again on the next run.
 */
#include "graphics/Argb4444Reference.h"

#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
typedef Vorb_PixelARGB4444_Access Px;

// The bilinear rule field by field: red and blue of the two horizontal mixes cut to four bits.
unsigned BilinearReference(unsigned p00, unsigned p01, unsigned p10, unsigned p11, unsigned fx, unsigned fy)
{
    // Dropping the lowest bit leaves 0 to 127 against a shift of 7, so a fraction of 255 moves
    // 127/128 of the way, not all of it.
    const int fx7 = static_cast<int>(fx >> 1);
    const int fy7 = static_cast<int>(fy >> 1);
    unsigned out = 0;
    for (int field = 0; field < 4; ++field)
    {
        auto widened = [field](unsigned p) { return static_cast<int>((p >> (4 * field)) & 0xF) * 17; };
        int top = widened(p00) + ((widened(p01) - widened(p00)) * fx7 >> 7);
        int bottom = widened(p10) + ((widened(p11) - widened(p10)) * fx7 >> 7);
        const bool redOrBlue = field == 0 || field == 2;
        if (redOrBlue)
        {
            // With p11 = 0x0220, the other pixels 0 and both fractions 200, a field of 2 widens to
            // 34 and the bottom mix is 34 * 100 >> 7 = 26. Red is cut to 1 and widened to 17, and
            // the second pass gives 13, field 0. Green goes on uncut from 26 to 20, field 1.
            top = (top >> 4) * 17;
            bottom = (bottom >> 4) * 17;
        }
        const int v = top + ((bottom - top) * fy7 >> 7);
        out |= static_cast<unsigned>(v >> 4) << (4 * field);
    }
    return out;
}
} // namespace

TEST(Vorb_PixelARGB4444, WidenAndNarrow)
{
    EXPECT_EQ(Px::Widen(0x1234), 0x11223344u);
    EXPECT_EQ(Px::Widen(0xF0A5), 0xFF00AA55u);
    EXPECT_EQ(Px::Narrow(0x80FF8010u), 0x8F81u);
    EXPECT_EQ(Px::Narrow(0x7FEFDFCFu), 0x7EDCu) << "the low four bits of each channel are dropped";
    for (unsigned p = 0; p < 0x10000; ++p)
    {
        ASSERT_EQ(Px::Widen(p), ref4444::Widen(p)) << p;
        // The round trip is exact because 17 * f >> 4 is f again for each field from 0 to 15.
        ASSERT_EQ(Px::Narrow(Px::Widen(p)), p) << p;
    }
}

TEST(Vorb_PixelARGB4444, MixesAtTheirEnds)
{
    // Weight 255 moves a channel 127/128 of the way: 0 towards 255 gives 253, still field 15.
    EXPECT_EQ(Px::MixLinear(0xF000, 0xFFFF, 255), 0xFFFFu);
    EXPECT_EQ(Px::MixLinear(0x0000, 0x0FFF, 255), 0xFFFFu) << "the alpha follows the weight, not c";
    EXPECT_EQ(Px::MixLinear(0xFFFF, 0xF000, 255), 0xF000u);
    for (unsigned d : {0x0000u, 0x7ABCu, 0xF123u, 0x1FFFu})
    {
        EXPECT_EQ(Px::MixLinear(d, 0xF5A3u, 0), d) << std::hex << d;
        EXPECT_EQ(Px::MixLinearSrcAlpha(d, 0xF5A3u, 0), d) << std::hex << d;
    }
    // Half-transparent white at full strength: over opaque black the colour moves by the effective alpha
    // (0x88 >> 1), over transparent black by the global alpha alone.
    EXPECT_EQ(Px::MixLinearSrcAlpha(0xF000, 0x8FFF, 255), 0xF888u);
    EXPECT_EQ(Px::MixLinearSrcAlpha(0x0000, 0x8FFF, 255), 0x8FFFu);
    // The opaque mix makes the pixel opaque whatever its alpha; weight 0 keeps its colour.
    EXPECT_EQ(Px::OpaqueMix(0x3ABC, 0xFF000000u, 0), 0xFABCu);
    EXPECT_EQ(Px::OpaqueMix(0x0000, 0x00FFFFFFu, 128), 0xF777u) << "half-way from 0 is 127";
}

TEST(Vorb_PixelARGB4444, MixesEqualTheFieldByFieldRules)
{
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        const unsigned d = random() & 0xFFFF;
        const unsigned c = random() & 0xFFFF;
        // OpaqueMix takes its colour as a 32-bit word, while the two mixes above it take c as a
        // 4444 pixel, so it needs a random value of its own.
        const uint32_t c32 = static_cast<uint32_t>(random());
        const unsigned w = random() & 0xFF;
        ASSERT_EQ(Px::MixLinear(d, c, w), ref4444::MixLinear(d, c, w)) << d << " " << c << " " << w;
        ASSERT_EQ(Px::MixLinearSrcAlpha(d, c, w), ref4444::MixLinearSrcAlpha(d, c, w))
            << d << " " << c << " " << w;
        ASSERT_EQ(Px::OpaqueMix(d, c32, w), ref4444::OpaqueMix(d, c32, w)) << d << " " << c32 << " " << w;
    }
}

TEST(Vorb_PixelARGB4444, MixBilinear)
{
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i)
    {
        const unsigned p00 = random() & 0xFFFF;
        const unsigned p01 = random() & 0xFFFF;
        const unsigned p10 = random() & 0xFFFF;
        const unsigned p11 = random() & 0xFFFF;
        // Fractions of 0 must give p00 back bit for bit. The extra cut of red and blue does no
        // harm here, since widening the cut field restores the same 17 * f.
        ASSERT_EQ(Px::MixBilinear(p00, p01, p10, p11, 0, 0), p00);
        const unsigned fx = random() & 0xFF;
        const unsigned fy = random() & 0xFF;
        ASSERT_EQ(Px::MixBilinear(p00, p01, p10, p11, fx, fy), BilinearReference(p00, p01, p10, p11, fx, fy));
    }
    // Red is cut to four bits between the two passes and ends at 0; green, not cut, ends at 1.
    EXPECT_EQ(Px::MixBilinear(0x0000, 0x0000, 0x0000, 0x0220, 200, 200), 0x0010u);
}

TEST(Vorb_PixelRGB32, RulesLeaveTheTopByteZero)
{
    typedef Vorb_PixelRGB32_Access Rgb;
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i)
    {
        const uint32_t d = static_cast<uint32_t>(random());
        const uint32_t c = static_cast<uint32_t>(random());
        const unsigned w = random() & 0xFF;
        ASSERT_EQ(Rgb::Blend(d, c, w), argbref::MixChannels(d, c, static_cast<int>(w >> 1), 7));
        unsigned char pixel[4];
        // The form that works in memory must agree with the one that works on values, so the pixel
        // goes through Store, BlendPixel and Load.
        Rgb::Store(pixel, d);
        Rgb::BlendPixel(pixel, c, w);
        ASSERT_EQ(Rgb::Load(pixel), Rgb::Blend(d, c, w));
        const uint32_t p01 = static_cast<uint32_t>(random());
        // Both fractions are 0, so the first pixel comes back with its random top byte cleared.
        ASSERT_EQ(Rgb::MixBilinear(d, p01, c, d, 0, 0), d & 0x00FFFFFFu);
    }
    // Each colour channel gives 255 * 127 >> 7 = 253, or 0xFD, and the 0xFF top bytes of both
    // inputs do not reach the result.
    EXPECT_EQ(Rgb::Blend(0xFF000000u, 0xFFFFFFFFu, 255), 0x00FDFDFDu);
    EXPECT_EQ(Rgb::MixBilinear(0x00000000u, 0xFFFFFFFFu, 0, 0, 255, 0), 0x00FDFDFDu);
}

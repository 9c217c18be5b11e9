/*
 * Checks the 512-entry colour table that a pattern builds from a colour list, and the conversion
 * of a line offset into a phase. The expected entries are recomputed by an independent blend,
 * Ease, fed with the shared weight table g_fxWeights. With count colours, forward entry i sits at
 * u = i * count, where u >> 8 picks the colour, the low byte picks the weight, and the last colour
 * eases back into the first. Entries 256 to 511 repeat the forward half in reverse.
 */
#include "LineTestHelpers.h"

#include "graphics/lines/Vorb_Pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using linetest::Canvas;

namespace
{
uint32_t Ease(uint32_t a, uint32_t b, int32_t w)
{
    uint32_t out = 0;
    for (unsigned shift = 0; shift < 32; shift += 8)
    {
        const int32_t c0 = static_cast<int32_t>((a >> shift) & 0xFF);
        const int32_t c1 = static_cast<int32_t>((b >> shift) & 0xFF);
        // The weight is a 16-bit fraction, so w = 65375 takes a channel from 0 to 254 and from 255
        // to 0 after the shift drops the remainder. For weights from 0 to 65535 the sum stays
        // non-negative and fits in 32 bits.
        out |= static_cast<uint32_t>(((c0 * 65536 + (c1 - c0) * w) >> 16) & 0xFF) << shift;
    }
    return out;
}
} // namespace

TEST(Vorb_Pattern, OneColourFillsTheWholeTable)
{
    Canvas canvas(VORB_TYPE_RGB565, 2, 2, 0);
    const uint32_t colour = 0xFF10C0F8;
    Vorb_Pattern pattern(&colour, 1, canvas.Get());
    // A bitmap makes the table hold device colours; with a null bitmap, as in the later tests, the
    // entries stay ARGB.
    const uint32_t device = canvas->ColorFromARGB(0xFF, 0x10, 0xC0, 0xF8);
    EXPECT_LE(device, 0xFFFFu) << "RGB565 entries use the low 16 bits";
    for (unsigned i = 0; i < 512; ++i)
    {
        EXPECT_EQ(pattern.GetColours()[i], device) << i;
    }
}

// Two colours: A at 0, B at 128, each holding most of its half and then easing into the other; the second
// half mirrors the first.
TEST(Vorb_Pattern, TwoColoursEaseAndMirror)
{
    const uint32_t colours[] = {0xFF000000, 0x80FF40FF};
    Vorb_Pattern pattern(colours, 2, nullptr);
    const uint32_t* t = pattern.GetColours();
    EXPECT_EQ(t[0], colours[0]);
    EXPECT_EQ(t[128], colours[1]);
    // Entry 64 gives u = 128, hence weight index 128 >> 2 = 32.
    EXPECT_EQ(t[64], Ease(colours[0], colours[1], 4053));
    EXPECT_EQ(t[127], Ease(colours[0], colours[1], 65375));
    EXPECT_EQ(t[129], Ease(colours[1], colours[0], 0));
    EXPECT_EQ(t[255], Ease(colours[1], colours[0], 65375));
    EXPECT_EQ(t[511], t[0]);
    EXPECT_EQ(t[256], t[255]);
    for (unsigned i = 0; i < 256; ++i)
    {
        EXPECT_EQ(t[256 + i], t[255 - i]) << i;
        const unsigned u = i * 2;
        const uint32_t from = colours[(u >> 8) % 2];
        const uint32_t to = colours[((u >> 8) + 1) % 2];
        // Four neighbouring fractions share one of the 64 weights, so entries 128 and 129 (u = 256
        // and 258) both use weight 0.
        EXPECT_EQ(t[i], Ease(from, to, g_fxWeights[(u & 255) >> 2])) << i;
    }
    // The ease ends one step short: a falling full channel reaches 0, a rising one 254.
    EXPECT_EQ(t[127] & 0x00FF0000u, 0x00FE0000u);
    EXPECT_EQ(t[255] & 0x00FF0000u, 0u);
}

TEST(Vorb_Pattern, ThreeColoursShareThePeriod)
{
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    Vorb_Pattern pattern(colours, 3, nullptr);
    const uint32_t* t = pattern.GetColours();
    EXPECT_EQ(t[85], Ease(colours[0], colours[1], 65375));
    // 86 * 3 = 258 is the first product past 256, so the second colour starts here and not at 85.
    EXPECT_EQ(t[86], colours[1]);
    EXPECT_EQ(t[171], colours[2]);
    EXPECT_EQ(t[255], Ease(colours[2], colours[0], g_fxWeights[(765 & 255) >> 2]));
}

// More than 255 colours still fill the forward half by the same rule; an empty list leaves zeros.
TEST(Vorb_Pattern, CountsOutsideTheUsualRange)
{
    uint32_t colours[300];
    for (unsigned i = 0; i < 300; ++i)
    {
        colours[i] = 0xFF000000u | i;
    }
    Vorb_Pattern many(colours, 300, nullptr);
    for (unsigned i = 0; i < 256; ++i)
    {
        // Each entry advances by more than one colour, so some are skipped: entry 255 gives u =
        // 76500, which blends colours 298 and 299.
        const unsigned u = i * 300;
        EXPECT_EQ(many.GetColours()[i],
                  Ease(colours[u >> 8], colours[((u >> 8) + 1) % 300], g_fxWeights[(u & 255) >> 2]))
            << i;
        EXPECT_EQ(many.GetColours()[511 - i], many.GetColours()[i]);
    }
    Vorb_Pattern none(nullptr, 0, nullptr);
    for (unsigned i = 0; i < 512; ++i)
    {
        EXPECT_EQ(none.GetColours()[i], 0u);
    }
}

TEST(Vorb_Pattern, WeightsRiseAsymmetrically)
{
    EXPECT_EQ(g_fxWeights[0], 0);
    EXPECT_EQ(g_fxWeights[47], 31890);
    // The ramp passes one half (32768) only between entries 47 and 48, three quarters of the way
    // along.
    EXPECT_EQ(g_fxWeights[48], 34703);
    EXPECT_EQ(g_fxWeights[63], 65375);
    for (unsigned i = 1; i < 64; ++i)
    {
        EXPECT_GE(g_fxWeights[i], g_fxWeights[i - 1]) << i;
    }
}

// The phase is the offset's fraction of a period, negative offsets counted from below.
TEST(Vorb_Pattern, PhaseOfAnOffset)
{
    struct Case
    {
        float offset;
        int32_t phase;
    };
    // A phase counts 65536ths of a period, so -0.25 wraps to 0.75, or 0xC000. The offsets beyond
    // 32767 would overflow a signed 16.16 value if converted before their whole periods were
    // removed.
    const Case cases[] = {{0.0f, 0},       {0.25f, 0x4000},    {-0.25f, 0xC000},
                          {3.75f, 0xC000}, {-2.5f, 0x8000},    {-1.0f, 0},
                          {1e9f, 0},       {70000.5f, 0x8000}, {-70000.25f, 0xC000}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vorb_PatternPhase(c.offset), c.phase) << c.offset;
    }
    EXPECT_EQ(Vorb_PatternPhase(std::numeric_limits<float>::quiet_NaN()), 0);
}

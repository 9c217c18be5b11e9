#include "LineTestHelpers.h"

#include "graphics/lines/Vorb_SpanRender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <string>
#include <utility>

using linetest::Canvas;
typedef linetest::Tables Vorb_SpanRender;

namespace
{
template <class Access> struct Renderers
{
    typedef Vorb_LinePixel<Access> Px;
    typedef typename Px::Pixel_t P;
    typedef typename Px::Addr_t A;
    typedef Vorb_VSpanRender<P, A, uint32_t, Access> V;
    typedef Vorb_HSpanRender<P, A, uint32_t, Access> H;
    typedef Vorb_VSpanRender_AA<P, A, uint32_t, Access> VAA;
    typedef Vorb_HSpanRender_AA<P, A, uint32_t, Access> HAA;
    typedef Vorb_VSpanRender_HQAA<P, A, uint32_t, Access> VHQ;
    typedef Vorb_HSpanRender_HQAA<P, A, uint32_t, Access> HHQ;
};

// One anti-aliased vertical step at column 2, minor position 3 + f/256, over a column of `under`, with `next`
// below: returns pixels (2, 3) and (2, 4).
template <class Access>
std::pair<uint32_t, uint32_t> AAStep(unsigned type, uint32_t colour, uint32_t under, uint32_t next, int f)
{
    Canvas canvas(type, 6, 8, under);
    canvas.Set(2, 4, next);
    Renderers<Access>::VAA::RenderCrossSection(canvas.Get(), 2, (3 << 16) + (f << 8), colour);
    EXPECT_TRUE(canvas.UnchangedOutside(under, 2, 3, 2, 4)) << "only the cross-section is written";
    EXPECT_TRUE(canvas.GuardsIntact());
    return std::make_pair(canvas.At(2, 3), canvas.At(2, 4));
}

struct AACase
{
    const char* name;
    std::pair<uint32_t, uint32_t> (*step)(unsigned, uint32_t, uint32_t, uint32_t, int);
    unsigned type;
    uint32_t colour;
    uint32_t under;
    uint32_t next;
    uint32_t expectedFirst;
    uint32_t expectedSecond;
};
} // namespace

// At f = 0 the first pixel takes weight 255 and the second weight 0: only RGB565 reaches the colour; weight 0
// still writes, so RGB555 and RGB32 lose the bits outside their channels; A1 writes nothing at all.
TEST_F(Vorb_SpanRender, AntiAliasedStepAtWholePositionInEveryFormat)
{
    const AACase cases[] = {
        {"RGB565", &AAStep<Vorb_PixelRGB565_Access>, VORB_TYPE_RGB565, 0xFFFF, 0, 0x1234, 0xFFFF, 0x1234},
        {"A8", &AAStep<Vorb_PixelA8_Access>, VORB_TYPE_A8, 0xFF, 0, 0x40, 254, 0x40},
        {"RGB32", &AAStep<Vorb_PixelRGB32_Access>, VORB_TYPE_RGB32, 0x00FFFFFF, 0, 0xAB123456, 0x00FDFDFD,
         0x00123456},
        {"RGB555", &AAStep<Vorb_PixelRGB555_Access>, VORB_TYPE_RGB555, 0x7FFF, 0, 0x8123, 0x7BDE, 0x0123},
        {"ARGB32", &AAStep<Vorb_PixelARGB32_Access>, VORB_TYPE_ARGB32, 0xFFFFFFFF, 0xFF000000, 0x80123456,
         0xFFFDFDFD, 0x80123456},
        {"ARGB4444", &AAStep<Vorb_PixelARGB4444_Access>, VORB_TYPE_ARGB4444, 0xFFFF, 0xF000, 0x8123, 0xFFFF,
         0x8123},
        {"A1", &AAStep<Vorb_PixelA1_Access>, VORB_TYPE_A1, 1, 0, 0, 0, 0},
    };
    for (const AACase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::pair<uint32_t, uint32_t> got = c.step(c.type, c.colour, c.under, c.next, 0);
        EXPECT_EQ(got.first, c.expectedFirst);
        EXPECT_EQ(got.second, c.expectedSecond);
    }
}

namespace
{
// The mix of the RGB565 weighted write, from the channels up: widened by repeating the top bits, the weight
// made even, rounded down.
uint16_t Rgb565Reference(uint16_t o, uint16_t c, unsigned w)
{
    const unsigned even = (w + 1) & ~1u;
    auto channel = [even](unsigned ov, unsigned cv, unsigned bits)
    {
        const int o8 = static_cast<int>(bits == 5 ? (ov << 3) | (ov >> 2) : (ov << 2) | (ov >> 4));
        const int c8 = static_cast<int>(bits == 5 ? (cv << 3) | (cv >> 2) : (cv << 2) | (cv >> 4));
        const int r = o8 + static_cast<int>(std::floor((c8 - o8) * static_cast<int>(even) / 256.0));
        return static_cast<unsigned>(r) >> (8 - bits);
    };
    return static_cast<uint16_t>((channel(o >> 11, c >> 11, 5) << 11) |
                                 (channel((o >> 5) & 63, (c >> 5) & 63, 6) << 5) |
                                 channel(o & 31, c & 31, 5));
}
} // namespace

// Every fraction: the two pixels take the even weights of 255 - f and f, which add up to 256.
TEST_F(Vorb_SpanRender, Rgb565AntiAliasedStepUsesEvenWeightsThatAddUpToAWholePixel)
{
    const uint16_t under = 0x39E7;
    const uint16_t colour = 0xC8A1;
    for (int f = 0; f < 256; ++f)
    {
        SCOPED_TRACE(f);
        const std::pair<uint32_t, uint32_t> got =
            AAStep<Vorb_PixelRGB565_Access>(VORB_TYPE_RGB565, colour, under, under, f);
        EXPECT_EQ(got.first, Rgb565Reference(under, colour, 255u - static_cast<unsigned>(f)));
        EXPECT_EQ(got.second, Rgb565Reference(under, colour, static_cast<unsigned>(f)));
    }
    // At the half both pixels get exactly half the colour.
    const std::pair<uint32_t, uint32_t> half =
        AAStep<Vorb_PixelRGB565_Access>(VORB_TYPE_RGB565, 0xFFFF, 0, 0, 128);
    EXPECT_EQ(half.first, half.second);
}

// The colour's alpha scales the weight: alpha 0 leaves an opaque pixel alone; over a translucent pixel the
// channels still move by w >> 1 while the alpha stays the old one.
TEST_F(Vorb_SpanRender, Argb32WeightedWriteFollowsTheColourAlpha)
{
    for (int f : {0, 77, 200})
    {
        SCOPED_TRACE(f);
        const std::pair<uint32_t, uint32_t> got =
            AAStep<Vorb_PixelARGB32_Access>(VORB_TYPE_ARGB32, 0x00FF0000, 0xFF123456, 0xFF123456, f);
        EXPECT_EQ(got.first, 0xFF123456u);
        EXPECT_EQ(got.second, 0xFF123456u);
    }
    const std::pair<uint32_t, uint32_t> translucent =
        AAStep<Vorb_PixelARGB32_Access>(VORB_TYPE_ARGB32, 0x00FFFFFF, 0x80000000, 0x80000000, 0);
    EXPECT_EQ(translucent.first, 0x80FDFDFDu);
    EXPECT_EQ(translucent.second, 0x80000000u);
}

// The plain write stores the colour value whole, bits outside the channels included; A1 sets and clears.
TEST_F(Vorb_SpanRender, PlainStepStoresTheColourWhole)
{
    {
        Canvas canvas(VORB_TYPE_RGB555, 4, 4, 0);
        Renderers<Vorb_PixelRGB555_Access>::H::RenderCrossSection(canvas.Get(), 1, 2 << 16, 0xFFFF);
        EXPECT_EQ(canvas.At(2, 1), 0xFFFFu);
        EXPECT_TRUE(canvas.UnchangedOutside(0, 2, 1, 2, 1));
    }
    {
        Canvas canvas(VORB_TYPE_RGB32, 4, 4, 0);
        Renderers<Vorb_PixelRGB32_Access>::V::RenderCrossSection(canvas.Get(), 1, (2 << 16) + 0xFFFF,
                                                                 0xFF123456);
        EXPECT_EQ(canvas.At(1, 2), 0xFF123456u);
        EXPECT_TRUE(canvas.UnchangedOutside(0, 1, 2, 1, 2));
    }
    {
        Canvas canvas(VORB_TYPE_A1, 16, 2, 0);
        Renderers<Vorb_PixelA1_Access>::H::RenderCrossSection(canvas.Get(), 1, 9 << 16, 1);
        EXPECT_EQ(canvas.At(9, 1), 1u);
        EXPECT_TRUE(canvas.UnchangedOutside(0, 9, 1, 9, 1));
        Renderers<Vorb_PixelA1_Access>::H::RenderCrossSection(canvas.Get(), 1, 9 << 16, 0);
        EXPECT_EQ(canvas.CountChanged(0), 0u);
    }
}

// The four high-quality weights sample the profile around the footprint start plus one pixel; A8 shows them
// directly as 255 x w / 256.
TEST_F(Vorb_SpanRender, HighQualityStepWeightsFollowTheProfile)
{
    struct Case
    {
        int p;
        unsigned weights[4];
    };
    const Case cases[] = {{0, {93, 255, 93, 4}}, {16, {26, 198, 198, 26}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.p);
        Canvas v(VORB_TYPE_A8, 8, 10, 0);
        Canvas h(VORB_TYPE_A8, 10, 8, 0);
        Renderers<Vorb_PixelA8_Access>::VHQ::RenderCrossSection(v.Get(), 3, (2 << 16) + (c.p << 11), 0xFF);
        Renderers<Vorb_PixelA8_Access>::HHQ::RenderCrossSection(h.Get(), 3, (2 << 16) + (c.p << 11), 0xFF);
        for (unsigned i = 0; i < 4; ++i)
        {
            EXPECT_EQ(v.At(3, 2 + i), 255u * c.weights[i] / 256u) << i;
            EXPECT_EQ(h.At(2 + i, 3), 255u * c.weights[i] / 256u) << i;
        }
        EXPECT_TRUE(v.UnchangedOutside(0, 3, 2, 3, 5));
        EXPECT_TRUE(h.UnchangedOutside(0, 2, 3, 5, 3));
    }
}

// Clipped steps write only the pixels inside the bounds: a cross-section straddling a minor bound in part,
// one outside the major range or starting past the maximum minor not at all.
TEST_F(Vorb_SpanRender, ClippedStepsWriteOnlyInsideTheBounds)
{
    typedef Renderers<Vorb_PixelA8_Access> R;
    const int maxMajor = 6 << 16, maxMinor = (5 << 16) + 0xFFFF, minMajor = 2 << 16, minMinor = 3 << 16;
    struct Case
    {
        const char* name;
        int major;
        int minor;
        int quality; // 1 AA, 2 HQ
        int firstWritten;
        int lastWritten; // minor pixels written; first > last for none
    };
    const Case cases[] = {
        {"AA at the maximum minor", 4, 5 << 16, 1, 5, 5},
        {"AA one above the minimum minor", 4, 2 << 16, 1, 3, 3},
        {"AA inside", 4, 4 << 16, 1, 4, 5},
        {"AA left of the major range", 1, 4 << 16, 1, 1, 0},
        {"AA right of the major range", 7, 4 << 16, 1, 1, 0},
        {"AA past the maximum minor", 4, 6 << 16, 1, 1, 0},
        {"HQ straddling both minor bounds", 4, 2 << 16, 2, 3, 5},
        {"HQ from far above", 4, -(3 << 16), 2, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Canvas v(VORB_TYPE_A8, 10, 10, 0);
        Canvas h(VORB_TYPE_A8, 10, 10, 0);
        if (c.quality == 1)
        {
            R::VAA::RenderCrossSection(v.Get(), c.major, c.minor + (64 << 8), 0xFF, maxMajor, maxMinor,
                                       minMajor, minMinor);
            R::HAA::RenderCrossSection(h.Get(), c.major, c.minor + (64 << 8), 0xFF, maxMajor, maxMinor,
                                       minMajor, minMinor);
        }
        else
        {
            R::VHQ::RenderCrossSection(v.Get(), c.major, c.minor, 0xFF, maxMajor, maxMinor, minMajor,
                                       minMinor);
            R::HHQ::RenderCrossSection(h.Get(), c.major, c.minor, 0xFF, maxMajor, maxMinor, minMajor,
                                       minMinor);
        }
        for (int m = 0; m < 10; ++m)
        {
            const bool written = m >= c.firstWritten && m <= c.lastWritten;
            EXPECT_EQ(v.At(static_cast<unsigned>(c.major < 10 ? c.major : 0), static_cast<unsigned>(m)) != 0,
                      written && c.major < 10)
                << "V minor " << m;
            EXPECT_EQ(h.At(static_cast<unsigned>(m), static_cast<unsigned>(c.major < 10 ? c.major : 0)) != 0,
                      written && c.major < 10)
                << "H minor " << m;
        }
        const unsigned expected =
            c.firstWritten <= c.lastWritten ? unsigned(c.lastWritten - c.firstWritten + 1) : 0u;
        EXPECT_EQ(v.CountChanged(0), expected);
        EXPECT_EQ(h.CountChanged(0), expected);
    }
}

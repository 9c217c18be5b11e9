#include "ScaledReference.h"
#include "ScaledTestSupport.h"

#include "graphics/scaled/Vorb_StretchBlit.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace formattest;
using namespace scaledtest;

namespace
{
const unsigned F = VORB_FLAG_BILINEAR;
const unsigned K = VORB_FLAG_COLORKEY;

// One pixel of src at (0, 0), drawn 1 × 1 into a destination pixel d.
uint32_t DrawOne(unsigned srcType, uint32_t s, unsigned dstType, uint32_t d, unsigned flags = 0,
                 unsigned alpha = 255, uint32_t key = 0)
{
    PlainPtr src = MakeSource(srcType, s, 1, 1);
    Target dst(dstType, 1, 1, d);
    dst.bitmap->StretchBlit(src.get(), 1, 1, 0, 0, 1, 1, 0, 0, flags, static_cast<unsigned char>(alpha), key);
    return Pixel(*dst.bitmap, 0, 0);
}

// What the destination's StretchBlit does with a source type: 'O' same layout, 'C' converted, '-' nothing.
// Columns are the source type codes 1 to 10 (2 and 3 the run-length images, drawn elsewhere).
struct Cells
{
    unsigned dst;
    const char* bySource;
};
const Cells kCells[] = {
    {VORB_TYPE_RGB32, "O--CCC-C-C"},  {VORB_TYPE_ARGB32, "C--OCC-C--"}, {VORB_TYPE_A8, "C--COC----"},
    {VORB_TYPE_RGB565, "C--CCO-C-C"}, {VORB_TYPE_RGB555, "C--CC-OC--"}, {VORB_TYPE_ARGB4444, "C--CCC-C-O"},
};

// The type whose rules a destination applies to a source: an RGB32 destination borrows the ARGB32 rules
// for RGB565 and ARGB4444 sources.
unsigned Rules(unsigned dst, unsigned src)
{
    return dst == VORB_TYPE_RGB32 && (src == VORB_TYPE_RGB565 || src == VORB_TYPE_ARGB4444) ? VORB_TYPE_ARGB32
                                                                                            : dst;
}

} // namespace

TEST(Vorb_StretchBlit, SameLayoutExamples)
{
    // A8 filtered: a 3 × 2 source with rows [0, 100, 200] drawn 5 × 1.
    {
        PlainPtr src = Source(VORB_TYPE_A8, 3, 2, {0, 100, 200, 0, 100, 200});
        Target dst(VORB_TYPE_A8, 5, 1, 7);
        dst.bitmap->StretchBlit(src.get(), 3, 2, 0, 0, 5, 1, 0, 0, F, 255, 0);
        EXPECT_EQ(Pixels(*dst.bitmap), (std::vector<uint32_t>{0, 49, 99, 149, 199}));
    }
    // ARGB32 nearest: 3 columns from srcX 2 drawn 7 wide sample columns 2, 2, 2, 3, 3, 4, 4; a clip starting
    // at x 2 shows the same pixels.
    {
        PlainPtr src = Source(VORB_TYPE_ARGB32, 6, 1, {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5});
        Target dst(VORB_TYPE_ARGB32, 8, 1, 0x11);
        dst.bitmap->StretchBlit(src.get(), 3, 1, 2, 0, 7, 1, 0, 0, 0, 255, 0);
        EXPECT_EQ(Pixels(*dst.bitmap),
                  (std::vector<uint32_t>{0xF2, 0xF2, 0xF2, 0xF3, 0xF3, 0xF4, 0xF4, 0x11}));
        Target clipped(VORB_TYPE_ARGB32, 8, 1, 0x11);
        clipped.bitmap->SetCliprect(2, 0, 7, 0);
        clipped.bitmap->StretchBlit(src.get(), 3, 1, 2, 0, 7, 1, 0, 0, 0, 255, 0);
        EXPECT_EQ(Pixels(*clipped.bitmap),
                  (std::vector<uint32_t>{0x11, 0x11, 0xF2, 0xF3, 0xF3, 0xF4, 0xF4, 0x11}));
    }
    // RGB32: the nearest copy at full strength keeps the top byte, every other path writes 0 there; a key
    // with a non-zero top byte never matches.
    const unsigned R = VORB_TYPE_RGB32;
    EXPECT_EQ(DrawOne(R, 0xAB123456, R, 0), 0xAB123456u);
    EXPECT_EQ(DrawOne(R, 0xAB123456, R, 0, 0, 254) >> 24, 0u);
    {
        PlainPtr src = MakeSource(R, 0xAB123456, 2, 2);
        Target dst(R, 2, 2, 0xCC000000);
        dst.bitmap->StretchBlit(src.get(), 2, 2, 0, 0, 2, 2, 0, 0, F, 255, 0);
        EXPECT_EQ(Pixel(*dst.bitmap, 1, 1), 0x00123456u);
    }
    EXPECT_EQ(DrawOne(R, 0x00123456, R, 0x77, K, 255, 0x00123456), 0x77u);
    EXPECT_EQ(DrawOne(R, 0x00123456, R, 0x77, K, 255, 0x01123456), 0x00123456u);
    EXPECT_EQ(DrawOne(R, 0xFF123456, R, 0x77, K, 255, 0x00123456), 0x77u) << "the top byte is no colour";
    // RGB565 keyed: the low 16 bits of the key match, whatever bits lie above.
    EXPECT_EQ(DrawOne(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_RGB565, 0x1234, K, 255, 0x1F800), 0x1234u);
    // ARGB4444 and A8 keyed at full strength in nearest sampling compare the whole key.
    EXPECT_EQ(DrawOne(VORB_TYPE_ARGB4444, 0x8123, VORB_TYPE_ARGB4444, 0x1, K, 255, 0x10123), 0x8123u);
    EXPECT_EQ(DrawOne(VORB_TYPE_ARGB4444, 0x8123, VORB_TYPE_ARGB4444, 0x1, K, 255, 0x0123), 0x1u);
    EXPECT_EQ(DrawOne(VORB_TYPE_A8, 0x40, VORB_TYPE_A8, 0x1, K, 255, 0x140), 0x40u);
    EXPECT_EQ(DrawOne(VORB_TYPE_A8, 0x40, VORB_TYPE_A8, 0x1, K, 128, 0x140), 0x1u);
}

TEST(Vorb_StretchBlit, KeyedFilteringByDestinationFamily)
{
    // A 2 × 2 block with the key in the bottom-right pixel only, drawn 3 × 3 filtered; the centre samples
    // halfway (fractions 127). The ARGB32 destination mixes the key pixel in, by the mix's own alpha even at
    // full strength; the RGB32 one lets the top-right pixel stand for it and writes the mix.
    const uint32_t p[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0x00ABCDEF};
    PlainPtr src = Source(VORB_TYPE_ARGB32, 2, 2, {p[0], p[1], p[2], p[3]});
    Target argb(VORB_TYPE_ARGB32, 3, 3, 0xFF000000);
    argb.bitmap->StretchBlit(src.get(), 2, 2, 0, 0, 3, 3, 0, 0, F | K, 255, 0x00ABCDEF);
    const uint32_t mixed = scaledref::Mix(VORB_TYPE_ARGB32, p[0], p[1], p[2], p[3], 127, 127);
    EXPECT_EQ(Pixel(*argb.bitmap, 1, 1), argbref::MixLinearSrcAlpha(0xFF000000, mixed, 255));
    EXPECT_NE(mixed, scaledref::Mix(VORB_TYPE_ARGB32, p[0], p[1], p[2], p[1], 127, 127));
    PlainPtr rgb = Source(VORB_TYPE_RGB32, 2, 2, {p[0], p[1], p[2], p[3]});
    Target out(VORB_TYPE_RGB32, 3, 3, 0xFF000000);
    out.bitmap->StretchBlit(rgb.get(), 2, 2, 0, 0, 3, 3, 0, 0, F | K, 255, 0xABCDEF);
    EXPECT_EQ(Pixel(*out.bitmap, 1, 1), scaledref::Mix(VORB_TYPE_RGB32, p[0], p[1], p[2], p[1], 127, 127));
    // A key at the top-left, bottom-left or top-right pixel leaves the destination alone.
    for (unsigned at = 0; at < 3; ++at)
    {
        std::vector<uint32_t> pixels = {0x11, 0x22, 0x33, 0x44};
        pixels[at] = 0x99;
        PlainPtr keyed = Source(VORB_TYPE_A8, 2, 2, pixels);
        Target dst(VORB_TYPE_A8, 1, 1, 5);
        dst.bitmap->StretchBlit(keyed.get(), 2, 2, 0, 0, 1, 1, 0, 0, F | K, 255, 0x199);
        EXPECT_EQ(Pixel(*dst.bitmap, 0, 0), 5u) << at;
    }
}

TEST(Vorb_StretchBlit, ConvertedExamples)
{
    struct Case
    {
        unsigned src;
        uint32_t s;
        unsigned dst;
        uint32_t expected;
    } cases[] = {
        {VORB_TYPE_RGB565, 0x07E0, VORB_TYPE_A8, 127},
        {VORB_TYPE_RGB565, 0x07E0, VORB_TYPE_ARGB4444, 0xF0F0},
        {VORB_TYPE_RGB565, 0x07E0, VORB_TYPE_ARGB32, 0xFF00FF00},
        {VORB_TYPE_RGB565, 0xF800, VORB_TYPE_A8, 63},
        {VORB_TYPE_RGB565, 0x07E0, VORB_TYPE_RGB32, 0xFF00FF00}, // through the ARGB32 instance
        {VORB_TYPE_ARGB32, 0x80FF8040, VORB_TYPE_RGB565, (31u << 11) | (32u << 5) | 8u},
        {VORB_TYPE_A5_2, 0xAA, VORB_TYPE_RGB565, rgb16ref::Narrow565(0xAFAFAF)},
        {VORB_TYPE_A5_2, 0xAA, VORB_TYPE_RGB32, 0xAFAFAF},
        {VORB_TYPE_A5_2, 0xAA, VORB_TYPE_ARGB32, 0xFFAFAFAF},
        {VORB_TYPE_A5_2, 0x8A, VORB_TYPE_ARGB32, 0xFF8E8E8E},
        {VORB_TYPE_A5_2, 0x06, VORB_TYPE_ARGB32, 0xFFFFFFFF},
        {VORB_TYPE_A5_2, 0xFC, VORB_TYPE_ARGB32, 0xFF000000},
        {VORB_TYPE_RGB32, 0x00FF8040, VORB_TYPE_A8, 143},
        {VORB_TYPE_A8, 0x80, VORB_TYPE_ARGB4444, 0xF888},
        {VORB_TYPE_ARGB32, 0x80FFFFFF, VORB_TYPE_ARGB4444, 0xFFFF},
        {VORB_TYPE_ARGB4444, 0x1234, VORB_TYPE_RGB32, 0xFF223344},
        {VORB_TYPE_A8, 0x80, VORB_TYPE_RGB555, (16u << 10) | (16u << 5) | 16u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DrawOne(c.src, c.s, c.dst, 0x1234), c.expected) << c.src << " -> " << c.dst;
    }
    // Global alpha 128 over opaque black, nearest: MixLinear.
    EXPECT_EQ(DrawOne(VORB_TYPE_RGB32, 0x00FFFFFF, VORB_TYPE_ARGB32, 0xFF000000, 0, 128), 0xFF7F7F7Fu);
    EXPECT_EQ(DrawOne(VORB_TYPE_A8, 0xFF, VORB_TYPE_A8, 0, 0, 128), 127u);
}

TEST(Vorb_StretchBlit, FilteredConvertedAlpha)
{
    // Blocks of one colour, so the mix is the colour itself.
    auto filtered = [](unsigned srcType, uint32_t s, unsigned dstType, uint32_t d, unsigned alpha,
                       unsigned flags, uint32_t key)
    {
        PlainPtr src = MakeSource(srcType, s, 2, 2);
        Target dst(dstType, 1, 1, d);
        dst.bitmap->StretchBlit(src.get(), 2, 2, 0, 0, 1, 1, 0, 0, F | flags,
                                static_cast<unsigned char>(alpha), key);
        return Pixel(*dst.bitmap, 0, 0);
    };
    EXPECT_EQ(filtered(VORB_TYPE_A8, 0x80, VORB_TYPE_ARGB32, 0, 255, 0, 0), 0x80808080u);
    EXPECT_EQ(filtered(VORB_TYPE_A8, 0x80, VORB_TYPE_ARGB4444, 0, 255, 0, 0), 0x8888u);
    EXPECT_EQ(filtered(VORB_TYPE_ARGB32, 0x80FFFFFF, VORB_TYPE_ARGB4444, 0, 255, 0, 0), 0x8FFFu);
    // An RGB32 picture scaled with filtering stays opaque.
    EXPECT_EQ(filtered(VORB_TYPE_RGB32, 0x00FFFFFF, VORB_TYPE_ARGB32, 0, 255, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(filtered(VORB_TYPE_RGB32, 0x00FFFFFF, VORB_TYPE_ARGB32, 0xFF000000, 128, 0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(filtered(VORB_TYPE_RGB32, 0x00FFFFFF, VORB_TYPE_ARGB32, 0xFF000000, 128, K, 0x1000000),
              0xFF7F7F7Fu);
    // Global alpha 0 leaves the pixel as it was.
    EXPECT_EQ(filtered(VORB_TYPE_RGB565, 0x1234, VORB_TYPE_ARGB32, 0x80604020, 0, 0, 0), 0x80604020u);
    EXPECT_EQ(filtered(VORB_TYPE_A8, 0x90, VORB_TYPE_A8, 0x33, 0, 0, 0), 0x33u);
}

TEST(Vorb_StretchBlit, KeysCompareBeforeConversion)
{
    // The key is in the source's layout: the RGB565 pixel itself, not its widened colour.
    EXPECT_EQ(DrawOne(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_ARGB32, 0x5, K, 255, 0xF800), 0x5u);
    EXPECT_EQ(DrawOne(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_ARGB32, 0x5, K, 255, 0xFF0000), 0xFFFF0000u);
    EXPECT_EQ(DrawOne(VORB_TYPE_RGB565, 0xF800, VORB_TYPE_ARGB32, 0x5, K, 255, 0x1F800), 0xFFFF0000u);
    // A5_2 compares its level; A8 its byte, a key above 255 never matching in nearest sampling.
    EXPECT_EQ(DrawOne(VORB_TYPE_A5_2, 0xAA, VORB_TYPE_ARGB32, 0x5, K, 255, 0xAF), 0x5u);
    EXPECT_EQ(DrawOne(VORB_TYPE_A5_2, 0xAA, VORB_TYPE_ARGB32, 0x5, K, 255, 0xAA), 0xFFAFAFAFu);
    EXPECT_EQ(DrawOne(VORB_TYPE_A8, 0x40, VORB_TYPE_RGB32, 0x5, K, 255, 0x40), 0x5u);
    EXPECT_EQ(DrawOne(VORB_TYPE_A8, 0x40, VORB_TYPE_RGB32, 0x5, K, 255, 0x140), 0x404040u);
    // ARGB32 sources: the colour bits against the whole key.
    EXPECT_EQ(DrawOne(VORB_TYPE_ARGB32, 0x12345678, VORB_TYPE_RGB565, 0x5, K, 255, 0x345678), 0x5u);
    EXPECT_EQ(DrawOne(VORB_TYPE_ARGB32, 0x12345678, VORB_TYPE_RGB565, 0x5, K, 255, 0x12345678),
              rgb16ref::Narrow565(0x345678));
}

TEST(Vorb_StretchBlit, EntryTableDrawsListedPairs)
{
    // Every (destination, source) pair with and without key: a listed pair draws a 2 × 2 source onto the
    // middle of a 4 × 1 destination, an unlisted one leaves it untouched.
    for (const Cells& cell : kCells)
    {
        for (unsigned srcType = 1; srcType <= 10; ++srcType)
        {
            const char kind = cell.bySource[srcType - 1];
            for (unsigned flags : {0u, K, F, F | K})
            {
                const uint32_t s = srcType == VORB_TYPE_A5_2 ? 0x8A : 0x6B5A4C3D;
                PlainPtr src = MakeSource(srcType, Fit(srcType, s), 2, 2);
                const uint32_t fill = cell.dst == VORB_TYPE_A8 ? 0x11 : 0x1111;
                Target dst(cell.dst, 4, 1, fill);
                dst.bitmap->StretchBlit(src.get(), 2, 2, 0, 0, 2, 1, 1, 0, flags, 255, 0xFFFFFFFF);
                std::ostringstream name;
                name << "dst " << cell.dst << " src " << srcType << " flags " << flags;
                EXPECT_EQ(Pixel(*dst.bitmap, 0, 0), fill) << name.str();
                EXPECT_EQ(Pixel(*dst.bitmap, 3, 0), fill) << name.str();
                if (kind == '-')
                {
                    EXPECT_EQ(Pixel(*dst.bitmap, 1, 0), fill) << name.str();
                    continue;
                }
                const scaledref::Blit b = {2, 2, 0, 0, 2, 1, 1, 0, flags, 255, 0xFFFFFFFF};
                Target before(cell.dst, 4, 1, fill);
                const std::vector<uint32_t> expected =
                    scaledref::Expected(*src, *before.bitmap, Rules(cell.dst, srcType), kind == 'O', b);
                EXPECT_EQ(Pixels(*dst.bitmap), expected) << name.str();
                EXPECT_NE(expected[1], fill) << name.str();
            }
        }
    }
}

TEST(Vorb_StretchBlit, WalkMatchesPerPixelModel)
{
    // Random rectangles, offsets, clips, keys and alphas over every listed pair, against the model that
    // addresses each sample from its destination position.
    std::mt19937 rng(74);
    for (const Cells& cell : kCells)
    {
        for (unsigned srcType = 1; srcType <= 10; ++srcType)
        {
            const char kind = cell.bySource[srcType - 1];
            if (kind == '-')
            {
                continue;
            }
            for (int round = 0; round < 60; ++round)
            {
                const unsigned bw = 1 + rng() % 9;
                const unsigned bh = 1 + rng() % 7;
                std::vector<uint32_t> pixels(bw * bh);
                for (uint32_t& v : pixels)
                {
                    // Few distinct values, so that keys match now and then.
                    v = Fit(srcType, rng() % 3 == 0 ? 0x5A5A5A5A : rng());
                }
                PlainPtr src = Source(srcType, bw, bh, pixels);
                scaledref::Blit b = RandomBlit(rng, bw, bh, true);
                const uint32_t keys[] = {pixels[rng() % pixels.size()], Fit(srcType, 0x5A5A5A5A),
                                         Fit(srcType, 0x5A5A5A5A) | 0x100, 0x015A5A5A, uint32_t(rng())};
                b.key = keys[rng() % 5];
                std::unique_ptr<Target> dst = RandomTarget(rng, cell.dst);
                const std::vector<uint32_t> expected =
                    scaledref::Expected(*src, *dst->bitmap, Rules(cell.dst, srcType), kind == 'O', b);
                dst->bitmap->StretchBlit(src.get(), b.srcW, b.srcH, unsigned(b.srcX), unsigned(b.srcY),
                                         b.dstW, b.dstH, b.dstX, b.dstY, b.flags,
                                         static_cast<unsigned char>(b.alpha), b.key);
                const std::vector<uint32_t> actual = Pixels(*dst->bitmap);
                ASSERT_EQ(actual, expected)
                    << "dst " << cell.dst << " src " << srcType << " round " << round << " flags " << b.flags
                    << " alpha " << b.alpha << " key " << b.key;
            }
        }
    }
}

TEST(Vorb_StretchBlit, FilterNeverReadsPastTheRectangle)
{
    // 5701 -> 5699 puts the last filtered sample on the last column; the source is exactly its size, so a
    // neighbour read past it would show. The last pixel then takes the last column alone.
    std::vector<uint32_t> pixels(5701 * 2);
    for (unsigned i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = i % 5701 == 5700 ? 200 : 10;
    }
    PlainPtr src = Source(VORB_TYPE_A8, 5701, 2, pixels);
    Target dst(VORB_TYPE_A8, 5699, 1, 0);
    dst.bitmap->StretchBlit(src.get(), 5701, 2, 0, 0, 5699, 1, 0, 0, F, 255, 0);
    EXPECT_EQ(Pixel(*dst.bitmap, 5698, 0), 200u);
    EXPECT_EQ(Pixel(*dst.bitmap, 5697, 0), 10u);
    // A source rectangle inside a larger bitmap: its edge column is held, the bitmap's next column unread.
    PlainPtr wide = Source(VORB_TYPE_A8, 4, 2, {10, 20, 250, 250, 10, 20, 250, 250});
    Target out(VORB_TYPE_A8, 4, 1, 0);
    out.bitmap->StretchBlit(wide.get(), 2, 2, 0, 0, 4, 1, 0, 0, F, 255, 0);
    for (unsigned x = 0; x < 4; ++x)
    {
        EXPECT_LE(Pixel(*out.bitmap, x, 0), 20u) << x;
    }
}

TEST(Vorb_StretchBlit, PackedBilinearMatchesThePixelRule)
{
    // The sample mix of 32-bit sources runs both rows at once; it must give the pixel rule's bits.
    std::mt19937 rng(16);
    for (int i = 0; i < 200000; ++i)
    {
        const uint32_t p00 = rng(), p10 = rng(), p01 = rng(), p11 = rng();
        const unsigned fx = rng() & 0xFF, fy = rng() & 0xFF;
        ASSERT_EQ(Vorb_SampleSource<Vorb_PixelARGB32_Access>::Mix(p00, p10, p01, p11, fx, fy),
                  Vorb_PixelARGB32_Access::MixBilinear(p00, p10, p01, p11, fx, fy));
        ASSERT_EQ(Vorb_SampleSource<Vorb_PixelRGB32_Access>::Mix(p00, p10, p01, p11, fx, fy),
                  Vorb_PixelRGB32_Access::MixBilinear(p00, p10, p01, p11, fx, fy));
    }
}

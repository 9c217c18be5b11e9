/*
 * Checks drawing into 32-bit pixels that have no alpha, above all what each call leaves in the
 * spare top byte. The blit tables build a source from a type and a pixel value, draw it once over
 * pixels holding D through DrawMiddle, and compare the returned word with one worked out by Blend,
 * Opaque or the argbref helpers. Random tests hold whole rows against the same helpers, pixel by
 * pixel. The instruction level of Vorb_ARGB32Rows outlives a single draw, so the last test steps
 * through the levels and afterwards restores the one it found.
 */
#include "Argb4444Reference.h"
#include "FormatTestHelpers.h"
#include "TestBitmap.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapRGB32.h"
#include "graphics/core/Vorb_DebugFont.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using namespace formattest;
using argbref::BlitMix;
using argbref::MixChannels;
using argbref::Round255;

const unsigned T = VORB_TYPE_RGB32;
const unsigned K = VORB_FLAG_COLORKEY;
// The four bytes all differ, so swapped channels show up, and 0x55 is neither 0 nor 255, the two
// values that the mixes put on top.
const uint32_t D = 0x55204060u; // a destination whose top byte shows what each rule writes there
const uint32_t S565 = 0xA5D3u;
// S565 with each channel widened to eight bits by repeating its high bits: red 20 (10100) becomes
// 0xA5, green 46 (101110) becomes 0xBA and blue 19 (10011) becomes 0x9C.
const uint32_t S565Wide = 0xA5BA9Cu;

// The format's own mix: channels by w >> 1 over 128, top byte 0.
uint32_t Blend(uint32_t d, uint32_t c, unsigned w)
{
    // Dropping the low bit makes neighbouring weights equal: 0x86 and 0x87 both give 67 of 128.
    // Weight 255 gives 127 of 128 and so stops short of c, which is why cases that expect an exact
    // copy spell out the word instead of calling this.
    return MixChannels(d, c, static_cast<int>(w >> 1), 7);
}

// Channels by w over 256 as over an opaque destination: top byte 255.
uint32_t Opaque(uint32_t d, uint32_t c, unsigned w)
{
    // Weight 255 is 255 of 256 and does not quite reach c either, so the tests expect the colour
    // word itself at full coverage. Green going from 0x40 to 0x22 at weight 128 lands halfway, on
    // 0x31.
    return MixChannels(d, c, static_cast<int>(w), 8) | 0xFF000000u;
}
} // namespace

TEST(Vorb_BitmapRGB32, ColourConversionsAndNoAlpha)
{
    // Declared before the bitmaps here and in the other tests, because locals are destroyed in
    // reverse order and the fixture must outlive them.
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 3, 2, 0x00FFFFFFu);
    EXPECT_EQ(bitmap->GetPitch(), 12u);
    EXPECT_EQ(bitmap->ColorFromRGB(0x12, 0x34, 0x56), 0x123456u);
    // The colour word has no room for alpha, so transparent, half and opaque input must give the
    // same value with 0 on top.
    for (unsigned a : {0u, 0x80u, 0xFFu})
    {
        EXPECT_EQ(bitmap->ColorFromARGB(static_cast<unsigned char>(a), 0x12, 0x34, 0x56), 0x123456u);
    }
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    // The 0xFF on top must not leak into a channel. The outputs start at 0, so a call that
    // returned true without writing them would fail below.
    EXPECT_TRUE(bitmap->ColorToRGB(0xFF123456u, r, g, b));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);

    EXPECT_FALSE(bitmap->HasAlpha());
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    // Asked a second time after a lock and unlock, since the answer must not change once the
    // pixels have been open to writing.
    EXPECT_FALSE(bitmap->HasAlpha()) << "whatever the top bytes hold";
}

TEST(Vorb_BitmapRGB32, ClearAndFillRect)
{
    VorbFixture vorb;
    BitmapPtr cleared = MakeFormat(T, 4, 3, 0);
    // Both corners are inclusive, so this is columns 1 to 2 of row 1. A Clear that obeyed it would
    // leave ten of the twelve pixels at 0.
    cleared->SetCliprect(1, 1, 2, 1);
    cleared->Clear(0x12345678u);
    for (unsigned i = 0; i < 12; ++i)
    {
        EXPECT_EQ(Pixel(*cleared, i % 4, i / 4), 0x12345678u) << "the clip rectangle is ignored";
    }

    struct Case
    {
        const char* name;
        uint32_t colour;
        unsigned flags;
        uint32_t inside;
    };
    // The replace flag changes the outcome at alpha 0: without it the colours stay and the top
    // byte becomes 255, with it the word 0x00112233 is stored as it is. At alpha 128 the expected
    // mix is the same with and without the flag.
    const Case cases[] = {
        {"opaque writes the word", 0xFF112233u, 0, 0xFF112233u},
        {"alpha 128 mixes and leaves 255 on top", 0x80112233u, 0, Opaque(D, 0x112233u, 128)},
        {"alpha 0 keeps the colours, 255 on top", 0x00112233u, 0, D | 0xFF000000u},
        {"alpha 0 with replace writes the word", 0x00112233u, VORB_FLAG_REPLACE, 0x00112233u},
        {"alpha 128 with replace mixes", 0x80112233u, VORB_FLAG_REPLACE, Opaque(D, 0x112233u, 128)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr bitmap = MakeFormat(T, 5, 4, D);
        bitmap->SetCliprect(1, 1, 2, 2);
        // Width and height come before x and y. The 4 by 3 rectangle at 0,0 covers columns 0 to 3
        // and rows 0 to 2, and the clip rectangle cuts it to columns 1 to 2 of rows 1 to 2. Four
        // of the twenty pixels change; the other sixteen show that nothing spills over.
        bitmap->FillRect(4, 3, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                const bool filled = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                EXPECT_EQ(Pixel(*bitmap, x, y), filled ? c.inside : D) << x << "," << y;
            }
        }
    }
}

// The packed row mix must give the per-channel rule for every colour, pixel and alpha.
TEST(Vorb_BitmapRGB32, FillRectMixEqualsThePerChannelRule)
{
    VorbFixture vorb;
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(13);
    // 37 is not a multiple of 2, 4 or 8, so a loop that works in blocks is left with a remainder
    // at the end of the row.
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
        // The remainder is at most 0xFEFFFFFF, which keeps alpha at 254 or below. An alpha of 255
        // would store the word unmixed and Opaque would then be the wrong expectation.
        const uint32_t colour = static_cast<uint32_t>(random()) % 0xFF000000u;
        bitmap->FillRect(width, 1, 0, 1, colour, 0);
        for (unsigned i = 0; i < width * 2; ++i)
        {
            // The fill starts at y = 1 and is one row high, so the first 37 entries are the
            // untouched row 0 and must keep their random words, top byte included.
            const uint32_t expected = i < width ? before[i] : Opaque(before[i], colour, colour >> 24);
            ASSERT_EQ(Pixel(*bitmap, i % width, i / width), expected) << round << ":" << i;
        }
    }
}

// Blit has no per-pixel alpha of its own for most sources: at strength 255 the converted colour is
// stored, below that it is mixed with the strength as weight. The top byte tells the routes apart.
// 32-bit words keep theirs at full strength, A8 and A5_2 write 0, RGB565 and ARGB4444 write 255,
// and the mixes made by Blend write 0.
TEST(Vorb_BitmapRGB32, BlitBySourceType)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned flags;
        unsigned key;
        uint32_t expected;
    };
    // Keys are compared in the source's own terms. 32-bit pixels match on their low 24 bits, so
    // 0x12A0B0C0 matches 0xA0B0C0, while a key with 0x01 on top matches nothing. RGB565 compares
    // the raw 16 bits and ARGB4444 the low 12, so 0x8ABC matches 0xABC but not the key 0x8ABC. The
    // A5_2 byte 0x84, which draws black, matches key 0. A keyed pixel leaves D whole, including
    // its top byte.
    const Case cases[] = {
        {"RGB32 copied with its top byte", 1, 0x12A0B0C0u, 255, 0, 0, 0x12A0B0C0u},
        {"ARGB32 keeps its alpha byte", 4, 0x80A0B0C0u, 255, 0, 0, 0x80A0B0C0u},
        {"ARGB32 per pixel at full strength", 4, 0x80A0B0C0u, 255, VORB_FLAG_BILINEAR, 0, 0x80A0B0C0u},
        {"ARGB32 at 128 writes 0 on top", 4, 0x80A0B0C0u, 128, 0, 0, Blend(D, 0xA0B0C0u, 128)},
        {"RGB32 at 128", 1, 0x00A0B0C0u, 128, 0, 0, Blend(D, 0xA0B0C0u, 128)},
        {"ARGB32 keyed", 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D},
        {"RGB32 keyed below full", 1, 0x12A0B0C0u, 128, K, 0xA0B0C0u, D},
        {"key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, 0x00A0B0C0u},
        {"A8 grey", 5, 0x47, 255, 0, 0, 0x474747u},
        {"A8 blends its grey", 5, 0x47, 128, 0, 0, Blend(D, 0x474747u, 128)},
        {"A8 keyed", 5, 0x47, 255, K, 0x47, D},
        {"RGB565 widened, 255 on top", 6, S565, 255, 0, 0, 0xFF000000u | S565Wide},
        {"RGB565 blends by the source alpha rule", 6, S565, 128, 0, 0,
         argbref::MixLinearSrcAlpha(D, 0xFF000000u | S565Wide, 128)},
        {"RGB565 keyed", 6, S565, 255, K, S565, D},
        {"A5_2 inner grey", 8, 0x82, 255, 0, 0, 0x868686u},
        {"A5_2 full white", 8, 0x86, 255, 0, 0, 0xFFFFFFu},
        {"A5_2 edge black", 8, 0x84, 255, 0, 0, 0},
        {"A5_2 blends its class colour", 8, 0x86, 128, 0, 0, Blend(D, 0xFFFFFFu, 128)},
        {"A5_2 keyed by level", 8, 0x84, 255, K, 0, D},
        {"ARGB4444 widened, 255 on top", 10, 0x8ABC, 255, 0, 0, 0xFFAABBCCu},
        {"ARGB4444 blends by its alpha", 10, 0x8ABC, 128, 0, 0,
         argbref::MixLinearSrcAlpha(D, 0x88AABBCCu, 128)},
        {"ARGB4444 keyed by its low 12 bits", 10, 0x8ABC, 255, K, 0xABC, D},
        {"ARGB4444 key with an alpha never matches", 10, 0x8ABC, 255, K, 0x8ABC, 0xFFAABBCCu},
        {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D},
        {"A1 draws nothing", 9, 0, 255, 0, 0, D},
        {"no type draws nothing", 0, 0, 255, 0, 0, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        // One pixel goes from source 0,0 to destination x = 1, y = 0. The flags, strength and key
        // come last, in that order.
        const uint32_t result = DrawMiddle(
            T, D, [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// Here the weight of a pixel comes from the mask, or from the source's own alpha when there is no
// mask, and the strength scales it. Which mask types count depends on the source type; a pair that
// does not fit leaves D untouched instead of falling back to another rule.
TEST(Vorb_BitmapRGB32, BlitAlphaBySourceAndMask)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned maskType;
        uint32_t m;
        unsigned char alpha;
        uint32_t expected;
    };
    const uint32_t s32 = 0x40A0B0C0u;
    // Weight 0 is not the same everywhere. An ARGB32 source still runs the mix and clears the top
    // byte, while an A8 source skips the pixel and keeps 0x55, even when mask 1 at strength 128
    // only comes down to 0. A mask replaces the source's alpha: 0x0ABC is transparent alone but
    // opaque under the mask 0xF000. The grey 0x8410 widens to 0x848284, yet at full strength its
    // red and blue follow green and give 0x828282.
    const Case cases[] = {
        {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, Blend(D, s32, 0x40)},
        {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, Blend(D, s32, Round255(0x40, 128))},
        {"ARGB32 under empty A8 still writes 0 on top", 4, s32, 5, 0, 255, D & 0x00FFFFFFu},
        {"ARGB32 under A8", 4, s32, 5, 0x80, 255, Blend(D, s32, 0x80)},
        {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, Blend(D, s32, 0x86)},
        {"ARGB32 under ARGB32", 4, s32, 4, 0x7F000000u, 255, Blend(D, s32, 0x7F)},
        {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, D},
        {"ARGB32 under ARGB4444 draws nothing", 4, s32, 10, 0xFFFF, 255, D},
        {"RGB32 under A8", 1, 0x00A0B0C0u, 5, 0x80, 255, Blend(D, 0xA0B0C0u, 0x80)},
        {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, D},
        {"A8 under full A8", 5, 0x47, 5, 0xFF, 255, 0xFF474747u},
        {"A8 under empty A8", 5, 0x47, 5, 0, 255, D},
        {"A8 under A8 mixes to 255 on top", 5, 0x47, 5, 0x80, 255, Opaque(D, 0x474747u, 0x80)},
        {"A8 below full", 5, 0x47, 5, 0x80, 128, Blend(D, 0x474747u, 64)},
        {"A8 weight rounding to 0 skips", 5, 0x47, 5, 1, 128, D},
        {"A8 under ARGB32 draws nothing", 5, 0x47, 4, 0xFF000000u, 255, D},
        {"A8 under A5_2 draws nothing", 5, 0x47, 8, 0x86, 255, D},
        {"A8 without mask draws nothing", 5, 0x47, kNullMask, 0, 255, D},
        {"RGB565 under full A8", 6, S565, 5, 0xFF, 255, 0xFF000000u | S565Wide},
        {"RGB565 grey under full A8 keeps green's level", 6, 0x8410, 5, 0xFF, 255, 0xFF828282u},
        {"RGB565 grey under A8", 6, 0x8410, 5, 0x80, 255, Opaque(D, 0x828282u, 0x80)},
        {"RGB565 under A8 below full is widened plainly", 6, 0x8410, 5, 0x80, 128, Blend(D, 0x848284u, 64)},
        {"RGB565 under A5_2 draws nothing", 6, S565, 8, 0x86, 255, D},
        {"RGB565 under ARGB32 draws nothing", 6, S565, 4, 0xFF000000u, 255, D},
        {"RGB565 without mask draws nothing", 6, S565, kNullMask, 0, 255, D},
        {"A5_2 inner under full A8", 8, 0x82, 5, 0xFF, 255, 0xFF868686u},
        {"A5_2 edge under full A8 is black", 8, 0x84, 5, 0xFF, 255, 0xFF000000u},
        {"A5_2 full under A8", 8, 0x86, 5, 0x80, 255, Opaque(D, 0xFFFFFFu, 0x80)},
        {"A5_2 under A8 below full", 8, 0x86, 5, 0x80, 128, Blend(D, 0xFFFFFFu, 64)},
        {"A5_2 under A5_2 draws nothing", 8, 0x86, 8, 0x86, 255, D},
        {"ARGB4444 by its own alpha", 10, 0x8ABC, kNullMask, 0, 255, Opaque(D, 0xAABBCCu, 0x88)},
        {"ARGB4444 opaque by itself", 10, 0xFABC, kNullMask, 0, 255, 0xFFAABBCCu},
        {"ARGB4444 transparent by itself", 10, 0x0ABC, kNullMask, 0, 255, D},
        {"ARGB4444 by itself below full", 10, 0x8ABC, kNullMask, 0, 128, Blend(D, 0xAABBCCu, 68)},
        {"ARGB4444 under an ARGB4444 mask", 10, 0x0ABC, 10, 0xF000, 255, 0xFFAABBCCu},
        {"ARGB4444 under A8 draws nothing", 10, 0x8ABC, 5, 0xFF, 255, D},
        {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, D},
        {"A1 draws nothing", 9, 0, 5, 0xFF, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        // kNullMask stands for passing no mask at all, which is a different case from a mask whose
        // pixels are 0.
        PlainPtr mask = c.maskType == kNullMask ? nullptr : MakeSource(c.maskType, c.m);
        const uint32_t result = DrawMiddle(
            T, D,
            [&](Vorb_Bitmap& dst) { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// The source supplies coverage and C the colour. C's own top byte does not scale the weight; it
// shows up in the result where coverage is full and the whole word is stored. RGB32 and RGB565
// carry no coverage, so they draw nothing.
TEST(Vorb_BitmapRGB32, BlitColorByCoverage)
{
    VorbFixture vorb;
    const uint32_t C = 0x80FF2000u;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        uint32_t expected;
    };
    // A8 with coverage 0 still touches the pixel and sets 255 on top, whereas ARGB4444 with alpha
    // 0 leaves it alone. ARGB4444 also mixes by BlitMix, which keeps the 0x55, where the other
    // sources end with 255. A shared routine for both would break one of the two groups.
    const Case cases[] = {
        {"A8 full writes the colour word", 5, 0xFF, 255, C},
        {"A8 254", 5, 0xFE, 255, Opaque(D, C, 254)},
        {"A8 empty sets 255 on top", 5, 0, 255, D | 0xFF000000u},
        {"A8 below full strength", 5, 0x40, 128, Opaque(D, C, Round255(0x40, 128))},
        {"A5_2 level", 8, 0x82, 255, Opaque(D, C, 0x86)},
        {"A5_2 full", 8, 0x86, 255, C},
        {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, Opaque(D, C, 0x40)},
        {"ARGB4444 alpha keeps the pixel's own top byte", 10, 0x8FFF, 255, BlitMix(D, C, 0x88)},
        {"ARGB4444 full", 10, 0xF000, 255, C},
        {"ARGB4444 empty leaves the pixel", 10, 0x0FFF, 255, D},
        {"ARGB4444 below full strength", 10, 0xFFFF, 100, BlitMix(D, C, 100)},
        {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, D},
        {"RGB565 draws nothing", 6, 0xFFFF, 255, D},
        {"A1 draws nothing", 9, 0, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            T, D, [&](Vorb_Bitmap& dst) { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, C, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// Each source byte picks a zone as well as a level: c1 colours the outer edge, c2 the inside, and
// the inner edge runs from c1 to c2. In these cases 0x84 is outer edge, 0x82 inner edge and 0x86
// inside.
TEST(Vorb_BitmapRGB32, Blit2ColorByClass)
{
    VorbFixture vorb;
    const uint32_t c1 = 0xFF0000FFu;
    const uint32_t c2 = 0x80FF0000u;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        uint32_t expected;
    };
    // Levels are expected as 0x84 for byte 0x84, 0x86 for 0x82 and 255 for 0xFC. The strength is
    // applied with a shift by 8: 0x84 at 128 gives 132 * 128 >> 8 = 66, and the inside gives 255 *
    // 128 >> 8 = 127. The inner edge is mixed in two steps, first c1 with c2 by 0x86, then that
    // colour with D by 127. An ARGB4444 pixel 0x0086 counts as inside because its low byte comes
    // first in memory.
    const Case cases[] = {
        {"outside", 8, 0x00, 255, D},
        {"outer edge", 8, 0x84, 255, Opaque(D, c1, 0x84)},
        {"outer edge at level 255", 8, 0xFC, 255, c1},
        {"outer edge below full", 8, 0x84, 128, Opaque(D, c1, (0x84 * 128) >> 8)},
        {"inner edge keeps the colours' alpha rule", 8, 0x82, 255, BlitMix(c1, c2, 0x86)},
        {"inner edge below full", 8, 0x82, 128, Opaque(D, BlitMix(c1, c2, 0x86), 127)},
        {"inside", 8, 0x86, 255, c2},
        {"inside below full", 8, 0x86, 128, Opaque(D, c2, 127)},
        {"ARGB4444 read by its first byte", 10, 0x0086, 255, c2},
        {"A1 draws nothing", 9, 0, 255, D},
        {"RLE8 draws nothing", 2, 0, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            T, D, [&](Vorb_Bitmap& dst) { dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, c1, c2, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TEST(Vorb_BitmapRGB32, MasksAreReadOnlyInTheirOwnLayout)
{
    VorbFixture vorb;
    // An A8 source asks for an A8 mask: a wider mask of another type covers the rectangle but draws nothing.
    PlainPtr a8 = MakeSource(VORB_TYPE_A8, 0x47, 4, 4);
    // Both its size and its full alpha would let the pixels through, so the wrong type alone must
    // stop the draw.
    PlainPtr wide = MakeSource(VORB_TYPE_ARGB32, 0xFFFFFFFFu, 4, 4);
    PlainPtr small = MakeSource(VORB_TYPE_A8, 0xFF, 2, 2);
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    dst->BlitAlpha(a8.get(), wide.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    // The right type, but the mask is 2 by 2 and the rectangle 4 by 4. The draw is dropped as a
    // whole, not cut down to the part the mask covers.
    dst->BlitAlpha(a8.get(), small.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    // The size fits this time, but the rectangle starts at 1,1 in the source and would read the
    // mask up to 2,2, one past its last row and column.
    dst->BlitAlpha(a8.get(), small.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    for (unsigned i = 0; i < 16; ++i)
    {
        EXPECT_EQ(Pixel(*dst, i % 4, i / 4), D) << i;
    }
    // The same mask read from 0,0 covers the rectangle exactly. This shows that the unchanged
    // pixels above came from the rejected masks and not from an A8 source that never draws. Pixel
    // 1,1 is the far corner of what is drawn.
    dst->BlitAlpha(a8.get(), small.get(), 2, 2, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*dst, 1, 1), 0xFF474747u);
}

TEST(Vorb_BitmapRGB32, RunLengthSourcesAreLockedAndUnlocked)
{
    VorbFixture vorb;
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    PlainPtr rle = MakeSource(VORB_TYPE_RGB32RLE16, 0, 2, 2);
    dst->Blit(rle.get(), 2, 2, 0, 0, 1, 1, 0, 128, 0);
    dst->BlitAlpha(rle.get(), nullptr, 2, 2, 0, 0, 1, 1, 0, 255);
    // One lock for each of the two draws, each with its unlock. A missing unlock would leave the
    // source locked after the call.
    EXPECT_EQ(rle->locks, 2u);
    EXPECT_EQ(rle->unlocks, 2u);
}

TEST(Vorb_BitmapRGB32, DebugFontCharWritesTheColourWord)
{
    VorbFixture vorb;
    DebugFont_Init();
    void* bits = nullptr;
    long glyphWidth = 0;
    long glyphHeight = 0;
    ASSERT_TRUE(DebugFont_GetChar('B', &bits, glyphWidth, glyphHeight));
    // The glyph holds one byte per pixel, row after row with no padding, so a pixel is found at y
    // * glyphWidth + x.
    const unsigned char* glyph = static_cast<const unsigned char*>(bits);
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    EXPECT_EQ(bitmap->DebugFontChar('B', 3, 2, 0xAB123456u), unsigned(glyphWidth));
    for (long y = 0; y < glyphHeight; ++y)
    {
        for (long x = 0; x < glyphWidth; ++x)
        {
            // Set glyph bytes store the colour word as given, 0xAB on top included, with no
            // mixing; clear ones leave the background.
            EXPECT_EQ(Pixel(*bitmap, unsigned(3 + x), unsigned(2 + y)),
                      glyph[y * glyphWidth + x] ? 0xAB123456u : D);
        }
    }
    // A space has no glyph to draw and reports width 0, so a caller has to advance over it by
    // other means.
    EXPECT_EQ(bitmap->DebugFontChar(' ', 0, 0, 0), 0u);
}

// Rows long enough for the vector levels: every level, whole blocks of 0 and 255 weights included, must give
// the per-pixel rules.
TEST(Vorb_BitmapRGB32, WideRowsEqualThePerPixelRulesAtEveryLevel)
{
    VorbFixture vorb;
    // Read before the loop changes it, so that it can be put back at the end.
    const Vorb_ARGB32Rows::Level widest = Vorb_ARGB32Rows::GetLevel();
    std::mt19937 random(32);
    auto weight = [&random]() -> uint32_t
    {
        const uint32_t pick = random() % 4;
        // A quarter of the picks are 0 and a quarter 255, values that a plain random byte would
        // hit about once in 256 tries each.
        return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    };
    const unsigned width = 77;
    const unsigned height = 2;
    for (Vorb_ARGB32Rows::Level level :
         {Vorb_ARGB32Rows::LEVEL_PORTABLE, Vorb_ARGB32Rows::LEVEL_SSE2, Vorb_ARGB32Rows::LEVEL_AVX2})
    {
        // A level that SetLevel refuses is passed over, so the test still runs on a processor
        // without it.
        if (!Vorb_ARGB32Rows::SetLevel(level))
        {
            continue;
        }
        SCOPED_TRACE(level);
        for (int round = 0; round < 20; ++round)
        {
            PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
            PlainPtr a8(new TestPlainBitmap(VORB_TYPE_A8, width, height));
            PlainPtr argbMask(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
            std::vector<uint32_t> before(width * height);
            // Runs of eight share a weight so that whole vectors take the short cuts.
            uint32_t w8 = 0;
            uint32_t w32 = 0;
            for (unsigned i = 0; i < width * height; ++i)
            {
                // Eight 32-bit pixels fill one 256-bit vector or two 128-bit ones. The count runs
                // on across rows: row 1 begins at i = 77, inside a run, so new runs start there at
                // x = 3, 11, 19 and so on, out of step with the row start.
                if (i % 8 == 0)
                {
                    w8 = weight();
                    w32 = weight();
                }
                const unsigned x = i % width;
                const unsigned y = i / width;
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                // About one pixel in three draws its own weight, so the A8 mask holds mixed blocks
                // beside uniform ones, while the ARGB32 mask keeps its runs whole.
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(random() % 3 == 0 ? weight() : w8));
                argbMask->Set<uint32_t>(x, y, (w32 << 24) | (random() & 0xFFFFFF));
                before[i] = static_cast<uint32_t>(random());
            }
            // Anything from 1 to 77 pixels, so rows shorter than a vector and tails of varying
            // length both occur.
            const unsigned w = 1 + random() % width;
            const uint32_t colour = static_cast<uint32_t>(random());
            // Each of the four draws needs the same starting pixels, since a result that had
            // already been drawn on would spoil the comparison with before.
            auto fresh = [&]()
            {
                BitmapPtr dst = MakeFormat(T, width, height, 0);
                for (unsigned i = 0; i < width * height; ++i)
                {
                    SetPixel(*dst, i % width, i / width, before[i]);
                }
                return dst;
            };
            BitmapPtr own = fresh();
            BitmapPtr underA8 = fresh();
            BitmapPtr underArgb = fresh();
            BitmapPtr covered = fresh();
            own->BlitAlpha(src.get(), nullptr, w, height, 0, 0, 0, 0, 0, 255);
            underA8->BlitAlpha(src.get(), a8.get(), w, height, 0, 0, 0, 0, 0, 255);
            underArgb->BlitAlpha(src.get(), argbMask.get(), w, height, 0, 0, 0, 0, 0, 255);
            covered->BlitColor(a8.get(), w, height, 0, 0, 0, 0, colour, 0, 255);
            for (unsigned y = 0; y < height; ++y)
            {
                for (unsigned x = 0; x < width; ++x)
                {
                    const uint32_t d = before[y * width + x];
                    // Columns from w on lie outside the blit, so a vector store that runs past the
                    // end of the row shows up here.
                    if (x >= w)
                    {
                        ASSERT_EQ(Pixel(*own, x, y), d);
                        ASSERT_EQ(Pixel(*covered, x, y), d);
                        continue;
                    }
                    const uint32_t s = Pixel(*src, x, y);
                    const unsigned m8 = Pixel(*a8, x, y);
                    const unsigned m32 = Pixel(*argbMask, x, y) >> 24;
                    // Blend applies at the extremes too: weight 0 must still clear the top byte
                    // and weight 255 mixes 127 of 128, so a short cut may neither skip such a
                    // block nor copy the source word.
                    ASSERT_EQ(Pixel(*own, x, y), Blend(d, s, s >> 24)) << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underA8, x, y), Blend(d, s, m8)) << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underArgb, x, y), Blend(d, s, m32)) << round << ":" << x << "," << y;
                    // Colour fills differ from the blits above: full coverage stores the word with
                    // its own top byte, and coverage 0 keeps the channels but sets 255 on top.
                    ASSERT_EQ(Pixel(*covered, x, y), m8 == 255 ? colour : Opaque(d, colour, m8))
                        << round << ":" << x << "," << y;
                }
            }
        }
    }
    // The level is not tied to this test's objects, so without this line later tests would run at
    // the last level set in the loop.
    Vorb_ARGB32Rows::SetLevel(widest);
}

/*
 * Draws known pixels into a 16-bit ARGB4444 bitmap and compares the result with reference mixers,
 * so the blending rules are pinned down to exact values. Most tests walk a table of cases: a
 * helper makes a source, and sometimes a mask, a drawing call puts one pixel on a prepared
 * destination, and the pixel read back must equal the expected value. Other tests cover clearing,
 * clipping, locking, mask bounds, the alpha flag and debug text. The last one compares long rows
 * at each vector level the machine accepts, and puts back the shared level setting afterwards.
 */
#include "Argb4444Reference.h"
#include "FormatTestHelpers.h"
#include "TestBitmap.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB4444.h"
#include "graphics/core/Vorb_DebugFont.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using namespace formattest;
using argbref::BlitMix;
using argbref::Round255;
using ref4444::MixLinear;
using ref4444::MixLinearSrcAlpha;
using ref4444::OpaqueMix;

const unsigned T = VORB_TYPE_ARGB4444;
const unsigned K = VORB_FLAG_COLORKEY;
const unsigned R = VORB_FLAG_REPLACE;
const uint32_t D = 0xF246u;    // opaque destination
// Differs from D in the alpha nibble alone, 8 instead of 15. A result of 0xF246 from this start
// therefore means that the colour was kept and the pixel was made opaque, while 0x8246 means that
// nothing was written.
const uint32_t DT = 0x8246u;   // translucent destination
const uint32_t S565 = 0xA5D3u; // RGB565 red 20, green 46, blue 19
// Keeps the top four bits of each field: red 20 >> 1 = 10, green 46 >> 2 = 11, blue 19 >> 1 = 9,
// under alpha 15.
const uint32_t S565As4444 = 0xFAB9u;
// The same colour with its high bits repeated to fill eight: red (20 << 3) | (20 >> 2) = 0xA5,
// green (46 << 2) | (46 >> 4) = 0xBA, blue (19 << 3) | (19 >> 2) = 0x9C. It serves the cases that
// mix in 8-bit precision before narrowing.
const uint32_t S565Wide = 0xA5BA9Cu;
} // namespace

// Narrowing keeps the high nibble and does not round, so 0x0F becomes 0 and 0x1F becomes 1.
// Widening repeats the nibble, so 2 comes back as 0x22, and the alpha nibble is dropped.
TEST(Vorb_BitmapARGB4444, ColourConversions)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 1, 1, 0);
    EXPECT_EQ(bitmap->ColorFromARGB(0x80, 0xFF, 0x80, 0x10), 0x8F81u);
    EXPECT_EQ(bitmap->ColorFromARGB(0x0F, 0x1F, 0x2F, 0x3F), 0x0123u);
    EXPECT_EQ(bitmap->ColorFromRGB(0x12, 0x34, 0x56), 0xF135u);
    EXPECT_EQ(bitmap->ColorFromRGB(0, 0, 0), 0xF000u);
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    EXPECT_TRUE(bitmap->ColorToRGB(0x1234, r, g, b));
    EXPECT_EQ(r, 0x22);
    EXPECT_EQ(g, 0x33);
    EXPECT_EQ(b, 0x44);
    // Red 0xFF scaled by 0x80 / 255 gives 0x80 and green 0x40 gives 0x20, while the alpha itself
    // stays as it was.
    EXPECT_EQ(Vorb_BitmapARGB4444::Premultiply(0x80FF4000u), 0x80802000u);
}

// The alpha flag starts as true and is only brought in line with the pixels by Unlock, so code
// that writes pixels directly must unlock before it relies on HasAlpha.
TEST(Vorb_BitmapARGB4444, UnlockRecomputesHasAlpha)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 5, 3, 0xF123);
    EXPECT_EQ(bitmap->GetPitch(), 10u);
    EXPECT_TRUE(bitmap->HasAlpha()) << "true until the first Unlock";
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    EXPECT_TRUE(bitmap->IsLocked());
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    EXPECT_FALSE(bitmap->HasAlpha()) << "every alpha is 15";

    // Pixel (4, 2) is the last of the 5 by 3 bitmap and lies outside the rectangle given to Unlock
    // below. A scan limited to that rectangle, or one that stops a pixel early, would miss it.
    SetPixel(*bitmap, 4, 2, 0xE123);
    bitmap->Unlock(1, 1, 1, 1);
    EXPECT_TRUE(bitmap->HasAlpha()) << "the rectangle is ignored: the last pixel counts";
    // Going back to alpha 15 must clear the flag again, which shows that each Unlock works it out
    // afresh and does not merely add to an earlier result.
    SetPixel(*bitmap, 4, 2, 0xF000);
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());

    // Without pixel memory nothing is scanned and nothing is drawn.
    Vorb_BitmapARGB4444 empty(nullptr, 4, 4, true, nullptr);
    // The checks below mean something only while there is no pixel memory, so the test stops here
    // if the constructor has provided some.
    ASSERT_EQ(empty.GetMemory(), nullptr);
    empty.Unlock(0, 0, 0, 0);
    EXPECT_FALSE(empty.HasAlpha());
    empty.Clear(0xFFFF);
    empty.FillRect(4, 4, 0, 0, 0x80FFFFFFu, 0);
    PlainPtr src = MakeSource(T, 0xFFFF, 4, 4);
    empty.Blit(src.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    // The bitmap without memory now takes the part of the source, and after that of the mask. Both
    // calls have to return with the destination unchanged.
    dst->Blit(&empty, 4, 4, 0, 0, 0, 0, 0, 255, 0);
    dst->BlitAlpha(src.get(), &empty, 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*dst, 3, 3), D);
}

TEST(Vorb_BitmapARGB4444, ClearWritesEveryPixelAndNothingBeyond)
{
    VorbFixture vorb;
    // Width 3 gives 9 pixels, an odd count, and width 4 gives 12, an even one, so a fill that
    // writes pixels in pairs is checked with and without a remainder.
    for (unsigned width : {3u, 4u})
    {
        SCOPED_TRACE(width);
        // Caller's memory with guard bytes after the pixels; an odd count ends on a single pixel.
        const unsigned count = width * 3;
        // Two bytes per pixel and eight guard bytes: at width 3 the pixels take bytes 0 to 17, and
        // bytes 18 to 25 must still hold 0xA5 after the clear.
        std::vector<unsigned char> memory(count * 2 + 8, 0xA5);
        Vorb_BitmapARGB4444 bitmap(nullptr, width, 3, true, memory.data());
        // The clip holds just pixel (1, 1), yet all pixels are expected to change: Clear pays no
        // regard to the clip rectangle. Of the colour it takes the low 16 bits.
        bitmap.SetCliprect(1, 1, 1, 1);
        bitmap.Clear(0x12345678u);
        for (unsigned i = 0; i < count; ++i)
        {
            EXPECT_EQ(Pixel(bitmap, i % width, i / width), 0x5678u) << i;
        }
        for (size_t i = count * 2; i < memory.size(); ++i)
        {
            EXPECT_EQ(memory[i], 0xA5) << i;
        }
    }
}

TEST(Vorb_BitmapARGB4444, FillRect)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        uint32_t colour;
        unsigned flags;
        uint32_t inside;
        // True when the caller vouches for the clipping through VORB_FLAG_CLIPPED. The fill then
        // covers its full rectangle, even outside the clip set on the bitmap.
        bool beyondClip;
    };
    // Alpha 0 is a special value. Without the replace flag it leaves the colour and forces alpha
    // to 15, so 0x8246 becomes 0xF246; with the flag it writes the narrowed colour with alpha 0.
    // At alpha 128 the flag makes no difference and both cases mix to an opaque pixel.
    const Case cases[] = {
        {"opaque writes the colour narrowed", 0xFF112233u, 0, 0xF123u, false},
        {"alpha 0 turns the pixels opaque", 0x00112233u, 0, 0xF246u, false},
        {"alpha 0 with replace writes transparent", 0x00112233u, R, 0x0123u, false},
        {"alpha 128 mixes opaquely", 0x80112233u, 0, OpaqueMix(DT, 0x80112233u, 128), false},
        {"alpha 128 with replace mixes too", 0x80112233u, R, OpaqueMix(DT, 0x80112233u, 128), false},
        {"caller-clipped", 0xFF112233u, VORB_FLAG_CLIPPED, 0xF123u, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr bitmap = MakeFormat(T, 5, 4, DT);
        bitmap->SetCliprect(1, 1, 2, 2);
        bitmap->FillRect(4, 3, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                // Both ends of the clip rectangle are inclusive, so SetCliprect(1, 1, 2, 2) admits
                // two columns and two rows.
                const bool inClip = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                // The fill spans x 0 to 3 and y 0 to 2, which leaves column 4 and row 3 outside it
                // in all cases. These must keep DT even when the clip is ignored.
                const bool filled = x < 4 && y < 3 && (inClip || c.beyondClip);
                EXPECT_EQ(Pixel(*bitmap, x, y), filled ? c.inside : DT) << x << "," << y;
            }
        }
    }
}

// Blit picks its rule by source type, then by strength. At 255 the sources are converted and
// written, mostly as opaque pixels; below 255 they are mixed using the source's alpha as well as
// the strength.
TEST(Vorb_BitmapARGB4444, BlitBySourceType)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned flags;
        // Compared in the source's own terms: the low 24 bits for 32-bit pixels, the low 12 bits
        // for ARGB4444, the level for A5_2. The source is stripped of its alpha but the key is
        // not, so a key of 0x5234 misses the pixel 0x5234 whereas 0x234 hits it.
        unsigned key;
        uint32_t d;
        uint32_t expected;
    };
    // A source alpha matters below full strength only: 0x40A0B0C0 at 255 is written as 0xFABC, yet
    // at 128 an RGB32 pixel with top byte 0 leaves no trace, since that byte is read as alpha
    // there too. ARGB4444 is the exception at 255, where its alpha nibble is copied along. Source
    // types without a rule must leave the destination alone.
    const Case cases[] = {
        {"ARGB32 narrowed and opaque", 4, 0x40A0B0C0u, 255, 0, 0, DT, 0xFABCu},
        {"RGB32 narrowed and opaque", 1, 0x00A0B0C0u, 255, 0, 0, DT, 0xFABCu},
        {"ARGB32 blends by its alpha", 4, 0xC0A0B0C0u, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xCABC, 128)},
        {"RGB32 with top byte 0 blends to nothing", 1, 0x00A0B0C0u, 128, 0, 0, D, D},
        {"ARGB32 keyed", 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
        {"ARGB32 keyed below full", 4, 0x12A0B0C0u, 128, K, 0xA0B0C0u, D, D},
        {"key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 0xFABCu},
        {"A8 opaque grey", 5, 0x47, 255, 0, 0, DT, 0xF444u},
        {"A8 level is the alpha", 5, 0x47, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0x4444, 128)},
        {"A8 keyed", 5, 0x47, 255, K, 0x47, D, D},
        {"RGB565 top bits of each field", 6, S565, 255, 0, 0, DT, S565As4444},
        {"RGB565 blends as opaque", 6, S565, 128, 0, 0, DT, MixLinearSrcAlpha(DT, S565As4444, 128)},
        {"RGB565 keyed", 6, S565, 128, K, S565, D, D},
        {"A5_2 inner grey", 8, 0x82, 255, 0, 0, DT, 0xF888u},
        {"A5_2 full white", 8, 0x86, 255, 0, 0, DT, 0xFFFFu},
        {"A5_2 edge opaque black", 8, 0x84, 255, 0, 0, DT, 0xF000u},
        {"A5_2 outside opaque black", 8, 0x80, 255, 0, 0, DT, 0xF000u},
        {"A5_2 inner blends with its level as alpha", 8, 0x82, 128, 0, 0, DT,
         MixLinearSrcAlpha(DT, 0x8888, 128)},
        {"A5_2 edge blends as transparent black", 8, 0x84, 128, 0, 0, D, D},
        {"A5_2 keyed by level", 8, 0x82, 255, K, 0x86, D, D},
        {"ARGB4444 copied as it is", 10, 0x1234, 255, 0, 0, D, 0x1234u},
        {"ARGB4444 per pixel at full strength", 10, 0x1234, 255, VORB_FLAG_BILINEAR, 0, D, 0x1234u},
        {"ARGB4444 blends", 10, 0xC9AB, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xC9AB, 128)},
        {"ARGB4444 keyed by its low 12 bits", 10, 0x5234, 255, K, 0x234, D, D},
        {"ARGB4444 key taken in 16 bits", 10, 0x5234, 128, K, 0x10234u, D, D},
        {"ARGB4444 key with an alpha never matches", 10, 0x5234, 255, K, 0x5234, D, 0x5234u},
        {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D, D},
        {"A1 draws nothing", 9, 0, 255, 0, 0, D, D},
        {"no type draws nothing", 0, 0, 255, 0, 0, D, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            T, c.d,
            [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// BlitAlpha takes its weight from a mask or, for ARGB32, A8 and A5_2 sources, from the source
// itself when there is none. The strength then scales that weight, and pairs of source and mask
// without a rule draw nothing.
TEST(Vorb_BitmapARGB4444, BlitAlphaBySourceAndMask)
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
        unsigned flags;
        uint32_t d;
        uint32_t expected;
    };
    // Alpha 0x40 differs from the mask alphas used below, so a result shows which of the two was
    // taken as the weight. With a mask, the mask's value replaces the source's own alpha.
    const uint32_t s32 = 0x40A0B0C0u;
    // One source may go through two kinds of mix. RGB565 under an ARGB32 mask mixes in eight bits
    // and ends opaque at 255, but below 255 it is narrowed first and mixed linearly, with weight
    // 128 * 128 / 255, about 64. With replace the weight becomes the alpha: 0x80 gives 0x8AB9, and
    // half of it gives 0x4AB9. For the grey 0x8410, plain widening would give 0x84, 0x82, 0x84,
    // whereas 0x82 is expected in all three channels.
    const Case cases[] = {
        {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, DT, MixLinear(DT, 0x4ABC, 0x40)},
        {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, 0, DT,
         MixLinear(DT, 0x4ABC, Round255(0x40, 128))},
        {"white over black at 255 stays field 15", 4, 0xFFFFFFFFu, kNullMask, 0, 255, 0, 0xF000, 0xFFFFu},
        {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x4ABC, 0x80)},
        {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, 0, DT, DT},
        {"ARGB32 under ARGB4444 draws nothing", 4, s32, 10, 0xF000, 255, 0, D, D},
        {"RGB32 under ARGB32 below full", 1, 0x00A0B0C0u, 4, 0x80000000u, 128, 0, D,
         MixLinear(D, 0x0ABC, Round255(0x80, 128))},
        {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
        {"A8 by its own byte", 5, 0x47, kNullMask, 0, 255, 0, DT, OpaqueMix(DT, 0x474747u, 0x47)},
        {"A8 under full A8 writes the grey", 5, 0x47, 5, 0xFF, 255, 0, DT, 0xF444u},
        {"A8 under empty A8", 5, 0x47, 5, 0, 255, 0, DT, DT},
        {"A8 below full", 5, 0x47, 5, 0x80, 128, 0, DT, MixLinear(DT, 0xF444, 64)},
        {"A8 weight rounding to 0 skips", 5, 0x47, 5, 1, 128, 0, DT, DT},
        {"A8 under A5_2 edge skipped", 5, 0x47, 8, 0x84, 255, 0, DT, DT},
        {"A8 under full A5_2", 5, 0x47, 8, 0x86, 255, 0, DT, 0xF444u},
        {"A8 under ARGB32", 5, 0x47, 4, 0x80000000u, 255, 0, DT, OpaqueMix(DT, 0x474747u, 0x80)},
        {"A8 under RGB565 draws nothing", 5, 0x47, 6, 0xFFFF, 255, 0, D, D},
        {"RGB565 under A8", 6, S565, 5, 0x80, 255, 0, DT, MixLinear(DT, S565As4444, 0x80)},
        {"RGB565 under A8 below full", 6, S565, 5, 0x80, 128, 0, DT,
         MixLinear(DT, S565As4444, Round255(0x80, 128))},
        {"RGB565 under ARGB4444 alpha", 6, S565, 10, 0x8000, 255, 0, DT, MixLinear(DT, S565As4444, 0x88)},
        {"RGB565 under A8 replaces", 6, S565, 5, 0x80, 255, R, D, 0x8AB9u},
        {"RGB565 under A8 replaces below full", 6, S565, 5, 0x80, 128, R, D, 0x4AB9u},
        {"RGB565 under empty A8 with replace", 6, S565, 5, 0, 255, R, D, D},
        {"RGB565 under full ARGB32", 6, S565, 4, 0xFF000000u, 255, 0, DT, S565As4444},
        {"RGB565 under ARGB32 mixes opaquely", 6, S565, 4, 0x80000000u, 255, 0, DT,
         OpaqueMix(DT, S565Wide, 0x80)},
        {"RGB565 under empty ARGB32", 6, S565, 4, 0, 255, 0, DT, DT},
        {"RGB565 under ARGB32 below full", 6, S565, 4, 0x80000000u, 128, 0, DT,
         MixLinear(DT, S565As4444, 64)},
        {"RGB565 under full A5_2", 6, 0x8410, 8, 0x86, 255, 0, DT, 0xF888u},
        {"RGB565 under A5_2 edge", 6, 0x8410, 8, 0x84, 255, 0, DT, DT},
        {"RGB565 under A5_2 level keeps grey", 6, 0x8410, 8, 0x82, 255, 0, DT,
         OpaqueMix(DT, 0x828282u, 0x86)},
        {"RGB565 under A5_2 below full", 6, S565, 8, 0x82, 128, 0, DT, MixLinear(DT, S565As4444, 67)},
        {"RGB565 without mask draws nothing", 6, S565, kNullMask, 0, 255, 0, D, D},
        {"A5_2 under A8", 8, 0x82, 5, 0x80, 255, 0, DT, MixLinear(DT, 0xF888, 0x80)},
        {"A5_2 edge under full A8 is black", 8, 0x84, 5, 0xFF, 255, 0, 0xFFFF,
         MixLinear(0xFFFF, 0xF000, 255)},
        {"A5_2 under ARGB32 below full", 8, 0x86, 4, 0x80000000u, 128, 0, DT,
         MixLinear(DT, 0xFFFF, Round255(0x80, 128))},
        {"A5_2 by itself", 8, 0x82, kNullMask, 0, 255, 0, DT, OpaqueMix(DT, 0x868686u, 0x86)},
        {"A5_2 full by itself", 8, 0x86, kNullMask, 0, 255, 0, DT, 0xFFFFu},
        {"A5_2 edge by itself", 8, 0x84, kNullMask, 0, 255, 0, DT, DT},
        {"A5_2 by itself below full", 8, 0x82, kNullMask, 0, 128, 0, DT, MixLinear(DT, 0xF888, 67)},
        {"A5_2 edge under full A5_2 is black", 8, 0x84, 8, 0x86, 255, 0, DT, 0xF000u},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, 0, D, D},
        {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, 0, D, D},
        {"A1 draws nothing", 9, 0, 5, 0xFF, 255, 0, D, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        // A null mask is a case of its own and not a mask of weight 0: it sends the draw to the
        // rules that use the source's own coverage.
        PlainPtr mask = c.maskType == kNullMask ? nullptr : MakeSource(c.maskType, c.m);
        const uint32_t result =
            DrawMiddle(T, c.d,
                       [&](Vorb_Bitmap& dst)
                       { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// BlitColor uses the source purely as coverage for one colour. The colour's own alpha never
// becomes part of the weight.
TEST(Vorb_BitmapARGB4444, BlitColorByCoverage)
{
    VorbFixture vorb;
    // Alpha 0x80 shows up in the results only where coverage and strength are both full, as
    // 0x8F20. The partial mixes come out opaque.
    const uint32_t C = 0x80FF2000u;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        uint32_t d;
        uint32_t expected;
    };
    // Coverage 0 still writes: the colour stays but alpha becomes 15, turning 0x8246 into 0xF246.
    // This differs from BlitAlpha, where an empty mask leaves the pixel untouched. Below full
    // strength the weight is coverage times strength over 255, so 0x40 at 128 gives about 32.
    const Case cases[] = {
        {"A8 full writes the colour with its alpha", 5, 0xFF, 255, DT, 0x8F20u},
        {"A8 254", 5, 0xFE, 255, DT, OpaqueMix(DT, C, 254)},
        {"A8 empty turns the pixel opaque", 5, 0, 255, DT, 0xF246u},
        {"A8 full below full strength", 5, 0xFF, 128, DT, OpaqueMix(DT, C, 128)},
        {"A8 partial below full strength", 5, 0x40, 128, DT, OpaqueMix(DT, C, Round255(0x40, 128))},
        {"A8 empty below full strength", 5, 0, 128, DT, 0xF246u},
        {"A5_2 level", 8, 0x82, 255, DT, OpaqueMix(DT, C, 0x86)},
        {"A5_2 full", 8, 0x86, 255, DT, 0x8F20u},
        {"A5_2 edge", 8, 0x84, 255, DT, 0xF246u},
        {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, DT, OpaqueMix(DT, C, 0x40)},
        {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, DT, DT},
        {"RGB565 draws nothing", 6, 0xFFFF, 255, DT, DT},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 255, DT, DT},
        {"A1 draws nothing", 9, 0, 255, DT, DT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            T, c.d, [&](Vorb_Bitmap& dst) { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, C, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// Blit2Color reads the first byte of each source pixel as a class with a level. The outer edge
// fades the first colour into the destination, the inner edge fades from the first colour to the
// second, and the inside takes the second.
TEST(Vorb_BitmapARGB4444, Blit2ColorByClass)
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
    // Strength is applied as a product shifted right by 8, so full coverage at 128 weighs (255 *
    // 128) >> 8 = 127, and the outer edge weighs (0x84 * 128) >> 8 = 66. At strength 0 the edge
    // and inside classes still force alpha to 15, while the outside class writes nothing at all.
    const Case cases[] = {
        {"outside", 8, 0x00, 255, DT},
        {"outside below full", 8, 0x80, 128, DT},
        {"outer edge", 8, 0x84, 255, OpaqueMix(DT, c1, 0x84)},
        {"outer edge at level 255", 8, 0xFC, 255, 0xF00Fu},
        {"outer edge below full", 8, 0x84, 128, OpaqueMix(DT, c1, (0x84 * 128) >> 8)},
        {"outer edge at alpha 0 keeps the colour", 8, 0x84, 0, 0xF246u},
        {"inner edge mixes the colours", 8, 0x82, 255, ref4444::Narrow(BlitMix(c1, c2, 0x86))},
        {"inner edge at level 255", 8, 0xFA, 255, 0x8F00u},
        {"inner edge below full", 8, 0x82, 128, OpaqueMix(DT, BlitMix(c1, c2, 0x86), 127)},
        {"inside", 8, 0x86, 255, 0x8F00u},
        {"inside below full", 8, 0x86, 128, OpaqueMix(DT, c2, 127)},
        {"inside at alpha 0 keeps the colour", 8, 0x86, 0, 0xF246u},
        {"A8 read as class bytes", 5, 0x86, 255, 0x8F00u},
        {"ARGB4444 read by its first byte", 10, 0x0086, 255, 0x8F00u},
        {"A1 draws nothing", 9, 0, 255, DT},
        {"RLE16 draws nothing", 3, 0, 255, DT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            T, DT,
            [&](Vorb_Bitmap& dst) { dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, c1, c2, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

// A mask is addressed with the source's coordinates, so it must contain the whole source
// rectangle. If it does not, the entire draw is dropped and not just the part that lacks a mask.
TEST(Vorb_BitmapARGB4444, MaskMustCoverTheSource)
{
    VorbFixture vorb;
    PlainPtr src = MakeSource(VORB_TYPE_RGB565, S565, 4, 4);
    for (unsigned maskType : {5u, 8u, 10u, 4u})
    {
        SCOPED_TRACE(maskType);
        PlainPtr mask = MakeSource(maskType, maskType == 8 ? 0x86 : 0xFFFFFFFFu, 2, 2);
        BitmapPtr dst = MakeFormat(T, 4, 4, D);
        dst->BlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 255);
        // The size fits the 2 by 2 mask but the offset does not: starting at (1, 1) the rectangle
        // needs column and row 2, one past the mask's end. Checking the size alone would let this
        // through.
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 1, 1, 0, 0, 0, 255);
        for (unsigned i = 0; i < 16; ++i)
        {
            EXPECT_EQ(Pixel(*dst, i % 4, i / 4), D) << i;
        }
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 0, 0, 0, 0, 0, 255);
        EXPECT_NE(Pixel(*dst, 1, 1), D) << "a mask that holds the rectangle is read";
    }
}

// Run-length sources have to be locked before their pixels can be read, and each lock needs its
// unlock. The counters show one pair for each draw that reaches the destination.
TEST(Vorb_BitmapARGB4444, RunLengthSourcesAreLockedAndUnlocked)
{
    VorbFixture vorb;
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    PlainPtr rle = MakeSource(VORB_TYPE_RGB32RLE8, 0, 2, 2);
    dst->Blit(rle.get(), 2, 2, 0, 0, 1, 1, 0, 255, 0);
    dst->BlitAlpha(rle.get(), nullptr, 2, 2, 0, 0, 1, 1, 0, 128);
    EXPECT_EQ(rle->locks, 2u);
    EXPECT_EQ(rle->unlocks, 2u);
    // The target (10, 10) lies outside the 4 by 4 destination, so clipping has to come before the
    // lock for the count to stay at 2.
    dst->Blit(rle.get(), 2, 2, 0, 0, 10, 10, 0, 255, 0);
    EXPECT_EQ(rle->locks, 2u) << "clipped away: nothing to decode";
}

TEST(Vorb_BitmapARGB4444, DebugFontCharWritesTheLow16Bits)
{
    VorbFixture vorb;
    DebugFont_Init();
    void* bits = nullptr;
    long glyphWidth = 0;
    long glyphHeight = 0;
    // The glyph has one byte per pixel, row by row, and a byte other than 0 means a set pixel. The
    // test reads the same glyph to predict the drawn pixels, with unset ones keeping the
    // background.
    ASSERT_TRUE(DebugFont_GetChar('A', &bits, glyphWidth, glyphHeight));
    const unsigned char* glyph = static_cast<const unsigned char*>(bits);
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    EXPECT_EQ(bitmap->DebugFontChar('A', 2, 1, 0xABCD1234u), unsigned(glyphWidth));
    for (long y = 0; y < glyphHeight; ++y)
    {
        for (long x = 0; x < glyphWidth; ++x)
        {
            EXPECT_EQ(Pixel(*bitmap, unsigned(2 + x), unsigned(1 + y)),
                      glyph[y * glyphWidth + x] ? 0x1234u : D);
        }
    }
    BitmapPtr clipped = MakeFormat(T, 20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    // The glyph's last column lands on 9, the right edge of the clip. Nothing is drawn, yet the
    // width is still returned, so the result does not tell a caller whether the character
    // appeared.
    EXPECT_EQ(clipped->DebugFontChar('A', 10 - int(glyphWidth), 2, 0x1234u), unsigned(glyphWidth));
    for (unsigned i = 0; i < 240; ++i)
    {
        EXPECT_EQ(Pixel(*clipped, i % 20, i / 20), D);
    }
}

// Rows long enough for the vector levels: every level, whole blocks of 0 and 255 weights included, must give
// the per-pixel rules.
TEST(Vorb_BitmapARGB4444, WideRowsEqualThePerPixelRulesAtEveryLevel)
{
    VorbFixture vorb;
    // The level is shared by later drawing, so the one in force at the start is kept here and set
    // again at the end.
    const Vorb_ARGB32Rows::Level widest = Vorb_ARGB32Rows::GetLevel();
    std::mt19937 random(4444);
    // A quarter of the draws give 0, a quarter give 255 and the rest a random byte. Plain random
    // bytes would seldom hit the two extremes, where the rules change.
    auto weight = [&random]() -> uint32_t
    {
        const uint32_t pick = random() % 4;
        return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    };
    // 77 is not a multiple of 8, so full-width rows leave a tail after the vector blocks. The runs
    // of eight also count on across the row end: in the second row they begin at x = 3 and so fall
    // on other columns.
    const unsigned width = 77;
    const unsigned height = 2;
    for (Vorb_ARGB32Rows::Level level :
         {Vorb_ARGB32Rows::LEVEL_PORTABLE, Vorb_ARGB32Rows::LEVEL_SSE2, Vorb_ARGB32Rows::LEVEL_AVX2})
    {
        // A level that is refused is skipped, so the test still passes on a processor without it.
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
                if (i % 8 == 0)
                {
                    w8 = weight();
                    w32 = weight();
                }
                const unsigned x = i % width;
                const unsigned y = i / width;
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                // One pixel in three draws its own weight, which breaks up the runs. The A8 mask
                // thus gives mostly mixed blocks, while the ARGB32 mask below keeps a single alpha
                // for the whole run.
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(random() % 3 == 0 ? weight() : w8));
                argbMask->Set<uint32_t>(x, y, (w32 << 24) | (random() & 0xFFFFFF));
                before[i] = random() & 0xFFFF;
            }
            // Between 1 and 77, so rows shorter than one vector and tails of differing length both
            // occur.
            const unsigned w = 1 + random() % width;
            const uint32_t colour = static_cast<uint32_t>(random());
            // Gives each of the four draws its own copy of the same starting pixels, so that one
            // result cannot feed into the next.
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
                    // Columns from w onwards lie outside the drawn rectangle and must keep their
                    // old value, which catches a vector store that runs past the end of the row.
                    if (x >= w)
                    {
                        ASSERT_EQ(Pixel(*own, x, y), d);
                        ASSERT_EQ(Pixel(*covered, x, y), d);
                        continue;
                    }
                    const uint32_t s = Pixel(*src, x, y);
                    const unsigned s4444 = ref4444::Narrow(s);
                    const unsigned m8 = Pixel(*a8, x, y);
                    const unsigned m32 = Pixel(*argbMask, x, y) >> 24;
                    ASSERT_EQ(Pixel(*own, x, y), MixLinear(d, s4444, s >> 24))
                        << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underA8, x, y), MixLinear(d, s4444, m8))
                        << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underArgb, x, y), MixLinear(d, s4444, m32))
                        << round << ":" << x << "," << y;
                    // Coverage 255 is a plain write that keeps the colour's alpha, and it cannot
                    // be folded into the opaque mix. The three checks above need no such case,
                    // since the linear mix holds for all weights from 0 to 255.
                    ASSERT_EQ(Pixel(*covered, x, y),
                              m8 == 255 ? ref4444::Narrow(colour) : OpaqueMix(d, colour, m8))
                        << round << ":" << x << "," << y;
                }
            }
        }
    }
    Vorb_ARGB32Rows::SetLevel(widest);
}

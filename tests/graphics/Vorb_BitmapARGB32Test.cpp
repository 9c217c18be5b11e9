/*
 * Checks the 32-bit bitmap pixel by pixel against expected words, either written out or computed
 * by the argbref helpers. Table rows pass through MakeSource and DrawMiddle, which draws one pixel
 * between two that must not change; larger bitmaps cover clipping, offsets, masks, overlap and
 * glyphs. The RowLevels tests repeat random draws at different row levels, a shared setting that
 * their fixture changes and puts back. D and DT serve as opaque and translucent backgrounds, so
 * that the alpha of a result is checked as well as its colours.
 */
#include "Argb32Reference.h"
#include "TestBitmap.h"
#include "TestPlainBitmap.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace argbref;

struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_BitmapARGB32, Released> ArgbPtr;
// Keeps the concrete type, because the tests call Set on it and read its locks and unlocks
// counters.
typedef std::unique_ptr<TestPlainBitmap, Released> PlainPtr;

const unsigned kNullMask = 0xFFFFFFFFu;
const uint32_t D = 0xFF204060u;  // opaque destination
// With alpha 0x80, a draw that forces the destination opaque shows up in the top byte, which D
// with its 0xFF could hide.
const uint32_t DT = 0x80204060u; // translucent destination

// Clear stores the word as given, alpha included, without blending, so the starting pixels are
// exactly fill.
ArgbPtr MakeArgb(unsigned width, unsigned height, uint32_t fill)
{
    ArgbPtr bitmap(new Vorb_BitmapARGB32(nullptr, width, height, false, nullptr));
    bitmap->Clear(fill);
    return bitmap;
}

// memcpy reads the four bytes as one word in the machine's byte order and needs no alignment at
// that address. The pitch counts bytes, hence x times 4. x and y must lie inside the bitmap.
uint32_t Pixel(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    uint32_t p;
    std::memcpy(
        &p, static_cast<const unsigned char*>(bitmap.GetMemory()) + size_t(y) * bitmap.GetPitch() + x * 4, 4);
    return p;
}

void SetPixel(Vorb_Bitmap& bitmap, unsigned x, unsigned y, uint32_t p)
{
    std::memcpy(static_cast<unsigned char*>(bitmap.GetMemory()) + size_t(y) * bitmap.GetPitch() + x * 4, &p,
                4);
}

// Stores value at (x, y) in the layout of the bitmap's type.
void SetTyped(TestPlainBitmap& bitmap, unsigned x, unsigned y, uint32_t value)
{
    // The width of the store follows the format: a 16-bit type keeps the low 16 bits of value and
    // an 8-bit type the low 8. Types without a case are left as they were created.
    switch (Vorb_WholeBytesPerPixel(bitmap.GetType()))
    {
    case 4:
        bitmap.Set<uint32_t>(x, y, value);
        break;
    case 2:
        bitmap.Set<uint16_t>(x, y, static_cast<uint16_t>(value));
        break;
    case 1:
        bitmap.Set<uint8_t>(x, y, static_cast<uint8_t>(value));
        break;
    default:
        break;
    }
}

PlainPtr MakeSource(unsigned type, uint32_t value, unsigned width = 1, unsigned height = 1)
{
    PlainPtr bitmap(new TestPlainBitmap(type, width, height));
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            SetTyped(*bitmap, x, y, value);
        }
    }
    return bitmap;
}

// Draws onto the middle pixel of a row of three and checks that the neighbours stay as they were.
template <class Draw> uint32_t DrawMiddle(uint32_t d, Draw draw)
{
    ArgbPtr dst = MakeArgb(3, 1, d);
    draw(*dst);
    // A store wider than one pixel would spoil the right-hand neighbour, so these two checks also
    // catch a draw that writes a whole block for a single pixel.
    EXPECT_EQ(Pixel(*dst, 0, 0), d);
    EXPECT_EQ(Pixel(*dst, 2, 0), d);
    return Pixel(*dst, 1, 0);
}
} // namespace

TEST(Vorb_BitmapARGB32, UnlockRecomputesHasAlpha)
{
    VorbFixture vorb;
    ArgbPtr bitmap(new Vorb_BitmapARGB32(nullptr, 5, 4, false, nullptr));
    EXPECT_EQ(bitmap->GetType(), unsigned(VORB_TYPE_ARGB32));
    EXPECT_EQ(bitmap->GetPitch(), 20u);
    EXPECT_TRUE(bitmap->HasAlpha()) << "true until the first Unlock";

    bitmap->Clear(0xFF000000u);
    EXPECT_TRUE(bitmap->HasAlpha()) << "drawing does not rescan";
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    EXPECT_TRUE(bitmap->IsLocked());
    // Unlock is the step that scans the pixels. Clear made them opaque earlier, but HasAlpha goes
    // on answering true until this call, so code that draws and then asks gets the answer of the
    // last Unlock.
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    EXPECT_FALSE(bitmap->HasAlpha());

    // Alpha 254 is already enough for the bitmap to count as having alpha, even in one pixel of
    // twenty.
    SetPixel(*bitmap, 4, 3, 0xFE000000u);
    bitmap->Unlock(1, 1, 1, 1);
    EXPECT_TRUE(bitmap->HasAlpha()) << "the rectangle is ignored: the last pixel counts";

    // Once that pixel is opaque again the answer drops back to false, so each scan starts afresh
    // and does not build on the one before.
    SetPixel(*bitmap, 4, 3, 0xFFFFFFFFu);
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());
}

TEST(Vorb_BitmapARGB32, ClearIgnoresTheClipRectangle)
{
    VorbFixture vorb;
    ArgbPtr bitmap = MakeArgb(4, 3, 0);
    bitmap->SetCliprect(1, 1, 2, 1);
    // The word has alpha 0x12, so a Clear that blended would leave something else. The exact word
    // is expected in all twelve pixels, not just in the two inside the clip rectangle.
    bitmap->Clear(0x12345678u);
    for (unsigned y = 0; y < 3; ++y)
    {
        for (unsigned x = 0; x < 4; ++x)
        {
            EXPECT_EQ(Pixel(*bitmap, x, y), 0x12345678u);
        }
    }
}

TEST(Vorb_BitmapARGB32, FillRect)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        uint32_t colour;
        unsigned flags;
        uint32_t inside;
        bool beyondClip; // the caller-clipped flag fills past the clip rectangle
    };
    // Alpha 0 does nothing by default, but with VORB_FLAG_REPLACE the word is stored as it is,
    // which is how a transparent area can be made. At alpha 128 the flag changes nothing and the
    // mix with DT is expected either way.
    const Case cases[] = {
        {"opaque writes the word", 0xFF112233u, 0, 0xFF112233u, false},
        {"alpha 0 changes nothing", 0x00112233u, 0, DT, false},
        {"alpha 0 replaces with the flag", 0x00112233u, VORB_FLAG_REPLACE, 0x00112233u, false},
        {"alpha 128 mixes", 0x80112233u, 0, BlitMix(DT, 0x80112233u, 128), false},
        {"alpha 128 mixes with the flag too", 0x80112233u, VORB_FLAG_REPLACE, BlitMix(DT, 0x80112233u, 128),
         false},
        {"opaque 255 with the flag", 0xFF112233u, VORB_FLAG_REPLACE, 0xFF112233u, false},
        {"caller-clipped", 0xFF112233u, VORB_FLAG_CLIPPED, 0xFF112233u, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ArgbPtr bitmap = MakeArgb(5, 4, DT);
        bitmap->SetCliprect(1, 1, 2, 2);
        // Four pixels lie in both this rectangle and the inclusive clip rectangle; the
        // caller-clipped row fills all twelve. The last row and column stay DT in each case.
        bitmap->FillRect(4, 3, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                const bool inClip = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                const bool inRect = x < 4 && y < 3;
                const bool filled = inRect && (inClip || c.beyondClip);
                EXPECT_EQ(Pixel(*bitmap, x, y), filled ? c.inside : DT) << x << "," << y;
            }
        }
    }

    // Negative coordinates under the caller-clipped flag start at the first pixel of the memory.
    ArgbPtr bitmap = MakeArgb(4, 2, 0);
    // A negative x under this flag drops the whole offset, y = 1 included: the two pixels land at
    // (0, 0) and (1, 0), and row 1 stays 0.
    bitmap->FillRect(2, 1, -3, 1, 0xFFABCDEFu, VORB_FLAG_CLIPPED);
    EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFFABCDEFu);
    EXPECT_EQ(Pixel(*bitmap, 1, 0), 0xFFABCDEFu);
    EXPECT_EQ(Pixel(*bitmap, 2, 0), 0u);
    EXPECT_EQ(Pixel(*bitmap, 0, 1), 0u);
}

TEST(Vorb_BitmapARGB32, BlitBySourceType)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned flags;
        // Takes effect only with VORB_FLAG_COLORKEY in flags; one row sets it without the flag and
        // expects the pixel to be drawn.
        unsigned key;
        uint32_t d;
        uint32_t expected;
    };
    const unsigned K = VORB_FLAG_COLORKEY;
    // At strength 255 an RGB32 pixel is written with alpha 255 and an ARGB32 word is copied even
    // when transparent. Below that the source's top byte counts as its alpha, so RGB32 0x00A0B0C0
    // vanishes. The key is compared with the pixel's low 24 bits but is not cut itself, so even
    // pixel 0xFFA0B0C0 is drawn under key 0xFFA0B0C0. An A5_2 pixel is keyed by its level: 0x86
    // for byte 0x82, 0 for the edge byte 0x84.
    const Case cases[] = {
        {"RGB32 written opaque", 1, 0x00A0B0C0u, 255, 0, 0, DT, 0xFFA0B0C0u},
        {"RGB32 with top byte 0 blends to nothing", 1, 0x00A0B0C0u, 128, 0, 0, D, D},
        {"RGB32 top byte is its alpha", 1, 0x80A0B0C0u, 128, 0, 0, D, MixLinearSrcAlpha(D, 0x80A0B0C0u, 128)},
        {"RGB32 over translucent", 1, 0x80A0B0C0u, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0x80A0B0C0u, 128)},
        {"RGB32 keyed", 1, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
        {"RGB32 keyed below full", 1, 0x12A0B0C0u, 128, K, 0xA0B0C0u, DT, DT},
        {"RGB32 key with a top byte never matches", 1, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 0xFFA0B0C0u},
        {"RGB32 key without the flag", 1, 0x00A0B0C0u, 255, 0, 0xA0B0C0u, D, 0xFFA0B0C0u},
        {"ARGB32 copies transparent pixels", 4, 0x00A0B0C0u, 255, 0, 0, D, 0x00A0B0C0u},
        {"ARGB32 per pixel at full strength", 4, 0x00A0B0C0u, 255, VORB_FLAG_BILINEAR, 0, D, 0x00A0B0C0u},
        {"ARGB32 blends", 4, 0xC0A0B0C0u, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xC0A0B0C0u, 128)},
        {"ARGB32 keyed", 4, 0x00A0B0C0u, 255, K, 0xA0B0C0u, D, D},
        {"ARGB32 keyed miss", 4, 0x00A0B0C1u, 255, K, 0xA0B0C0u, D, 0x00A0B0C1u},
        {"ARGB32 key with a top byte", 4, 0xFFA0B0C0u, 128, K, 0xFFA0B0C0u, DT,
         MixLinearSrcAlpha(DT, 0xFFA0B0C0u, 128)},
        {"A8 opaque grey", 5, 0x40, 255, 0, 0, DT, 0xFF404040u},
        {"A8 byte is the alpha", 5, 0x40, 128, 0, 0, D, MixLinearSrcAlpha(D, 0x40404040u, 128)},
        {"A8 keyed", 5, 0x40, 255, K, 0x40, D, D},
        {"RGB565 plain widening", 6, 0x8410, 255, 0, 0, DT, 0xFF848284u},
        {"RGB565 blends as opaque", 6, 0x8410, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xFF848284u, 128)},
        {"RGB565 keyed", 6, 0x8410, 128, K, 0x8410, D, D},
        {"A5_2 inner grey", 8, 0x82, 255, 0, 0, DT, 0xFF868686u},
        {"A5_2 full white", 8, 0x86, 255, 0, 0, DT, 0xFFFFFFFFu},
        {"A5_2 edge black", 8, 0x84, 255, 0, 0, DT, 0xFF000000u},
        {"A5_2 outside black", 8, 0x80, 255, 0, 0, DT, 0xFF000000u},
        {"A5_2 inner blends with alpha L", 8, 0x82, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0x86868686u, 128)},
        {"A5_2 full blends", 8, 0x86, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xFFFFFFFFu, 128)},
        {"A5_2 edge blends as transparent", 8, 0x84, 128, 0, 0, D, D},
        {"A5_2 keyed by level", 8, 0x82, 255, K, 0x86, D, D},
        {"A5_2 edge keyed by level 0", 8, 0x84, 255, K, 0, D, D},
        {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D, D},
        {"A1 draws nothing", 9, 0, 255, 0, 0, D, D},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 255, 0, 0, D, D},
        {"RLE8 draws nothing here", 2, 0, 255, 0, 0, D, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // RGB565 0x8410 holds 16, 32 and 16. The five-bit 16 widens to 16 × 8 + 16 / 4 = 132
        // (0x84) and the six-bit 32 to 32 × 4 + 32 / 16 = 130 (0x82), which gives the expected
        // 0xFF848284.
        PlainPtr src = MakeSource(c.type, c.s);
        // An A5_2 edge byte becomes opaque black at strength 255, yet at 128 it counts as
        // transparent and leaves the destination alone.
        const uint32_t result = DrawMiddle(
            c.d, [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TEST(Vorb_BitmapARGB32, BlitAlphaBySourceAndMask)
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
    const uint32_t grey40 = 0xFF404040u;
    const uint32_t s32 = 0x40A0B0C0u;
    // With this flag, RGB565 under an A8 mask stores its colour with the weight as alpha and does
    // not blend: mask 0x80 gives 0x80848284, and at strength 128 the weight 64 gives 0x40848284.
    // Mask 0 still leaves the destination, and under an ARGB32 mask the flag is ignored.
    const unsigned R = VORB_FLAG_REPLACE;
    // ARGB32 and RGB32 sources scale the mask by the strength with Round255, while an A8 source
    // shifts: 0x80 × 128 >> 8 = 64, and 1 × 128 >> 8 = 0, which draws nothing. Full weight is not
    // an exact write for every source: opaque white over black stops at 253, whereas an A8 source
    // under a full mask stores its grey. Without a mask, RGB32 and RGB565 sources have no weight
    // to draw by and leave the destination.
    const Case cases[] = {
        {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, D, MixLinear(D, s32, 0x40)},
        {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, 0, DT,
         MixLinear(DT, s32, Round255(0x40, 128))},
        {"opaque white over black reaches 253", 4, 0xFFFFFFFFu, kNullMask, 0, 255, 0, 0xFF000000u,
         0xFFFDFDFDu},
        {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, DT, MixLinear(DT, s32, 0x80)},
        {"ARGB32 under A8 below full", 4, s32, 5, 0x80, 128, 0, DT, MixLinear(DT, s32, Round255(0x80, 128))},
        {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, 0, D, MixLinear(D, s32, 0x86)},
        {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, 0, D, D},
        {"ARGB32 under ARGB32", 4, s32, 4, 0x7F000000u, 255, 0, D, MixLinear(D, s32, 0x7F)},
        {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, 0, D, D},
        {"ARGB32 under RGB32 draws nothing", 4, s32, 1, 0xFF000000u, 255, 0, D, D},
        {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
        {"RGB32 under A8", 1, 0x00A0B0C0u, 5, 0x80, 255, 0, DT, MixLinear(DT, 0xA0B0C0u, 0x80)},
        {"RGB32 under ARGB32 below full", 1, 0x00A0B0C0u, 4, 0x80000000u, 128, 0, D,
         MixLinear(D, 0xA0B0C0u, Round255(0x80, 128))},
        {"A8 by its own byte", 5, 0x40, kNullMask, 0, 255, 0, D, BlitMix(D, grey40, 0x40)},
        {"A8 under full mask writes the grey", 5, 0x40, 5, 0xFF, 255, 0, DT, grey40},
        {"A8 under empty mask", 5, 0x40, 5, 0, 255, 0, DT, DT},
        {"A8 below full", 5, 0x40, 5, 0x80, 128, 0, DT, MixLinear(DT, grey40, 64)},
        {"A8 weight rounding to 0 skips", 5, 0x40, 5, 1, 128, 0, DT, DT},
        {"A8 under A5_2", 5, 0x40, 8, 0x82, 255, 0, D, BlitMix(D, grey40, 0x86)},
        {"A8 under ARGB32 below full", 5, 0x40, 4, 0x80000000u, 128, 0, D, MixLinear(D, grey40, 64)},
        {"RGB565 without mask draws nothing", 6, 0x8410, kNullMask, 0, 255, 0, D, D},
        {"RGB565 under A8", 6, 0x8410, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x848284u, 0x80)},
        {"RGB565 under A8 below full", 6, 0x8410, 5, 0x80, 128, 0, DT,
         MixLinear(DT, 0x848284u, Round255(0x80, 128))},
        {"RGB565 under ARGB32", 6, 0x8410, 4, 0x80000000u, 255, 0, DT, MixLinear(DT, 0x848284u, 0x80)},
        {"RGB565 under A8 replaces", 6, 0x8410, 5, 0x80, 255, R, D, 0x80848284u},
        {"RGB565 under A8 replaces below full", 6, 0x8410, 5, 0x80, 128, R, D, 0x40848284u},
        {"RGB565 under empty A8 with replace", 6, 0x8410, 5, 0, 255, R, D, D},
        {"RGB565 under ARGB32 ignores replace", 6, 0x8410, 4, 0x80000000u, 255, R, DT,
         MixLinear(DT, 0x848284u, 0x80)},
        {"RGB565 under full A5_2 keeps grey", 6, 0x8410, 8, 0xFA, 255, 0, DT, 0xFF828282u},
        {"RGB565 under A5_2 level", 6, 0x8410, 8, 0x82, 255, 0, DT, BlitMix(DT, 0xFF828282u, 0x86)},
        {"RGB565 under A5_2 edge", 6, 0x8410, 8, 0x84, 255, 0, DT, DT},
        {"RGB565 under A5_2 below full", 6, 0x8410, 8, 0x82, 128, 0, DT, MixLinear(DT, 0x848284u, 67)},
        {"A5_2 under A8", 8, 0x82, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x868686u, 0x80)},
        {"A5_2 under ARGB32 below full", 8, 0x86, 4, 0x80000000u, 128, 0, DT,
         MixLinear(DT, 0xFFFFFFu, Round255(0x80, 128))},
        {"A5_2 edge under A8 is black", 8, 0x84, 5, 0xFF, 255, 0, 0xFFFFFFFFu,
         MixLinear(0xFFFFFFFFu, 0, 255)},
        {"A5_2 by itself", 8, 0x82, kNullMask, 0, 255, 0, DT, BlitMix(DT, 0xFF868686u, 0x86)},
        {"A5_2 full by itself", 8, 0x86, kNullMask, 0, 255, 0, DT, 0xFFFFFFFFu},
        {"A5_2 inner of level 255 by itself", 8, 0xFA, kNullMask, 0, 255, 0, DT, 0xFFFFFFFFu},
        {"A5_2 edge by itself", 8, 0x84, kNullMask, 0, 255, 0, DT, DT},
        {"A5_2 by itself below full", 8, 0x82, kNullMask, 0, 128, 0, DT, MixLinear(DT, 0x868686u, 67)},
        {"A5_2 edge under full A5_2 is black", 8, 0x84, 8, 0x86, 255, 0, DT, 0xFF000000u},
        {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, 0, D, D},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, 0, D, D},
        {"A1 draws nothing", 9, 0, 5, 0xFF, 255, 0, D, D},
    };
    // A5_2 bytes play two parts. As a mask, or drawn by itself, an edge byte has weight 0; as a
    // source under another mask it is black. Byte 0x82 gives 0x86 both as weight and as grey, so
    // at strength 128 the weight is 134 × 128 >> 8 = 67.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // RGB565 0x8410 under an A5_2 mask at full strength turns into 0x82 in all three channels,
        // not the 0x84, 0x82, 0x84 that the same pair uses at strength 128.
        PlainPtr src = MakeSource(c.type, c.s);
        PlainPtr mask = c.maskType == kNullMask ? nullptr : MakeSource(c.maskType, c.m);
        const uint32_t result =
            DrawMiddle(c.d, [&](Vorb_Bitmap& dst)
                       { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TEST(Vorb_BitmapARGB32, BlitAlphaNeedsAMaskThatCoversTheSource)
{
    VorbFixture vorb;
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0xFFFFFFFFu, 4, 4);
    // The mask has full weight everywhere it reaches, so a pixel still at D shows that the draw
    // was refused and not merely weighted away.
    PlainPtr mask = MakeSource(VORB_TYPE_A8, 0xFF, 2, 2);

    ArgbPtr wide = MakeArgb(4, 4, D);
    wide->BlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    for (unsigned i = 0; i < 16; ++i)
    {
        EXPECT_EQ(Pixel(*wide, i % 4, i / 4), D);
    }
    // Source pixels (1, 1) to (2, 2) would need a mask of at least 3 × 3; a mask as large as the
    // rectangle is not enough once the source position is added.
    wide->BlitAlpha(src.get(), mask.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*wide, 0, 0), D) << "the mask is read at the source position";

    // Clipping to a smaller destination leaves a rectangle the mask does cover.
    ArgbPtr narrow = MakeArgb(2, 2, D);
    // The 4 × 4 request is cut to the 2 × 2 destination before the mask is measured against it, so
    // the mask that was too small above is now enough.
    narrow->BlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*narrow, 1, 1), MixLinear(D, 0xFFFFFFFFu, 255));
}

TEST(Vorb_BitmapARGB32, BlitColorByCoverage)
{
    VorbFixture vorb;
    // Its alpha 0x80 differs from that of D, so over D a stored colour word can be told from a mix
    // by its top byte.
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
    // Coverage 255 at full strength stores the colour word with its alpha, so the opaque D becomes
    // translucent. One step lower it is mixed and D keeps alpha 0xFF, with red going from 32 to 32
    // + (223 × 254 >> 8) = 253. Coverage is the A8 byte, the A5_2 level with edges at 0, or the
    // ARGB32 alpha. RGB32 draws nothing, even with a top byte of 0xFF.
    const Case cases[] = {
        {"A8 full writes the colour word", 5, 0xFF, 255, DT, C},
        {"A8 254", 5, 0xFE, 255, D, 0xFFFD2000u},
        {"A8 254 over translucent", 5, 0xFE, 255, DT, BlitMix(DT, C, 254)},
        {"A8 empty", 5, 0, 255, DT, DT},
        {"A8 full below full strength", 5, 0xFF, 128, DT, BlitMix(DT, C, 128)},
        {"A8 partial below full strength", 5, 0x40, 128, DT, BlitMix(DT, C, Round255(0x40, 128))},
        {"A5_2 level", 8, 0x82, 255, D, BlitMix(D, C, 0x86)},
        {"A5_2 full", 8, 0x86, 255, D, C},
        {"A5_2 edge", 8, 0x84, 255, D, D},
        {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, D, BlitMix(D, C, 0x40)},
        {"ARGB32 opaque", 4, 0xFF000000u, 255, D, C},
        {"ARGB32 below full", 4, 0xFF000000u, 100, DT, BlitMix(DT, C, 100)},
        {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, D, D},
        {"RGB565 draws nothing", 6, 0xFFFF, 255, D, D},
        {"RGB555 draws nothing", 7, 0xFFFF, 255, D, D},
        {"A1 draws nothing", 9, 0, 255, D, D},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 255, D, D},
        {"RLE8 draws nothing", 2, 0, 255, D, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(c.d, [&](Vorb_Bitmap& dst)
                                           { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, C, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TEST(Vorb_BitmapARGB32, Blit2ColorByClass)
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
    // An inner edge byte first blends c1 towards c2 by its level; the strength then blends that
    // result in at 255 × 128 >> 8 = 127. An outer edge byte blends c1 in at 132 × 128 >> 8 = 66.
    // Inside at full strength stores c2 together with its alpha 0x80. Wider formats are read by
    // their first byte in memory, so RGB565 0x8486 counts as 0x86 on a little-endian machine.
    const Case cases[] = {
        {"outside", 8, 0x00, 255, D},
        {"outside below full", 8, 0x80, 128, D},
        {"outer edge", 8, 0x84, 255, BlitMix(D, c1, 0x84)},
        {"outer edge at level 255", 8, 0xFC, 255, c1},
        {"outer edge below full", 8, 0x84, 128, BlitMix(D, c1, (0x84 * 128) >> 8)},
        {"inner edge mixes the colours", 8, 0x82, 255, BlitMix(c1, c2, 0x86)},
        {"inner edge at level 255", 8, 0xFA, 255, c2},
        {"inner edge below full", 8, 0x82, 128, BlitMix(D, BlitMix(c1, c2, 0x86), 127)},
        {"inner edge of a high byte below full", 8, 0xFA, 128, BlitMix(D, c2, 127)},
        {"inside", 8, 0x86, 255, c2},
        {"inside below full", 8, 0x86, 128, BlitMix(D, c2, 127)},
        {"A8 read as class bytes", 5, 0x86, 255, c2},
        {"ARGB32 read by its first byte", 4, 0x00000086u, 255, c2},
        {"RGB565 read by its first byte", 6, 0x8486, 255, c2},
        {"A1 draws nothing", 9, 0, 255, D},
        {"RLE16 draws nothing", 3, 0, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(
            D, [&](Vorb_Bitmap& dst) { dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, c1, c2, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }

    // A wider source is read one byte per pixel along its own rows.
    PlainPtr wide(new TestPlainBitmap(VORB_TYPE_ARGB32, 3, 2));
    // Just two bytes are set, and the test relies on the rest of a new TestPlainBitmap reading as
    // outside. The draw starts at source column 1, so they land on destination (0, 0) and (1, 1).
    wide->Set<uint8_t>(1, 0, 0x86);
    wide->Set<uint8_t>(2, 1, 0x86);
    ArgbPtr dst = MakeArgb(2, 2, D);
    dst->Blit2Color(wide.get(), 2, 2, 1, 0, 0, 0, c1, c2, 0, 255);
    EXPECT_EQ(Pixel(*dst, 0, 0), c2);
    EXPECT_EQ(Pixel(*dst, 1, 0), D);
    EXPECT_EQ(Pixel(*dst, 0, 1), D);
    EXPECT_EQ(Pixel(*dst, 1, 1), c2);
}

TEST(Vorb_BitmapARGB32, RunLengthSourcesAreLockedAndUnlocked)
{
    VorbFixture vorb;
    ArgbPtr dst = MakeArgb(4, 4, D);
    PlainPtr rle = MakeSource(VORB_TYPE_RGB32RLE8, 0, 2, 2);
    // Each of these two draws must lock the source once and unlock it once, which leaves both
    // counters at 2. An unlock left out on either path would also show in IsLocked.
    dst->Blit(rle.get(), 2, 2, 0, 0, 1, 1, 0, 255, 0);
    dst->BlitAlpha(rle.get(), nullptr, 2, 2, 0, 0, 1, 1, 0, 128);
    EXPECT_EQ(rle->locks, 2u);
    EXPECT_EQ(rle->unlocks, 2u);
    EXPECT_FALSE(rle->IsLocked());
    // Clipped away: nothing to decode.
    dst->Blit(rle.get(), 2, 2, 0, 0, 10, 10, 0, 255, 0);
    // Position (10, 10) is outside the 4 × 4 destination. Clipping has to come before the lock:
    // had the source been locked first, the count would be 3.
    EXPECT_EQ(rle->locks, 2u);
}

TEST(Vorb_BitmapARGB32, OpaqueCopyEqualsThePerPixelPath)
{
    VorbFixture vorb;
    std::mt19937 random(3);
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, 9, 7));
    for (unsigned y = 0; y < 7; ++y)
    {
        for (unsigned x = 0; x < 9; ++x)
        {
            // The random words carry random alpha as well, so a path that blended instead of
            // copying would not reproduce the source.
            src->Set<uint32_t>(x, y, static_cast<uint32_t>(random()));
        }
    }
    ArgbPtr copied = MakeArgb(8, 6, D);
    ArgbPtr perPixel = MakeArgb(8, 6, D);
    copied->SetCliprect(1, 0, 6, 4);
    perPixel->SetCliprect(1, 0, 6, 4);
    // VORB_FLAG_BILINEAR alone tells the two calls apart. Both ask for more than the source holds
    // past (1, 2) and start at x = -1, so clipping decides what is left: destination (6, 4) gets
    // source (8, 5), from the source's last column.
    copied->Blit(src.get(), 9, 7, 1, 2, -1, 1, 0, 255, 0);
    perPixel->Blit(src.get(), 9, 7, 1, 2, -1, 1, VORB_FLAG_BILINEAR, 255, 0);
    for (unsigned y = 0; y < 6; ++y)
    {
        for (unsigned x = 0; x < 8; ++x)
        {
            const bool inside = x >= 1 && x <= 6 && y >= 1 && y <= 4;
            const uint32_t expected = inside ? Pixel(*src, x + 2, y + 1) : D;
            EXPECT_EQ(Pixel(*copied, x, y), expected) << x << "," << y;
            EXPECT_EQ(Pixel(*perPixel, x, y), expected) << x << "," << y;
        }
    }
}

TEST(Vorb_BitmapARGB32, CopyOntoItselfMovesOverlappingRows)
{
    VorbFixture vorb;
    ArgbPtr bitmap = MakeArgb(8, 2, 0);
    for (unsigned x = 0; x < 8; ++x)
    {
        SetPixel(*bitmap, x, 0, x);
        // Row 1 counts from 100, so pixels taken from the wrong row would be noticed.
        SetPixel(*bitmap, x, 1, 100 + x);
    }
    // Six pixels of each row move two places to the right within the same memory. Copying them
    // forwards one at a time would repeat the first two values along the row, so the expected rows
    // hold only if the copy allows for overlap.
    bitmap->Blit(bitmap.get(), 6, 2, 0, 0, 2, 0, 0, 255, 0);
    const uint32_t row0[] = {0, 1, 0, 1, 2, 3, 4, 5};
    const uint32_t row1[] = {100, 101, 100, 101, 102, 103, 104, 105};
    for (unsigned x = 0; x < 8; ++x)
    {
        EXPECT_EQ(Pixel(*bitmap, x, 0), row0[x]);
        EXPECT_EQ(Pixel(*bitmap, x, 1), row1[x]);
    }
}

TEST(Vorb_BitmapARGB32, CallerClippedNegativeDestinationStartsAtTheMemory)
{
    VorbFixture vorb;
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0xFF0000FFu, 2, 1);
    ArgbPtr dst = MakeArgb(4, 2, D);
    // Because the flag says the caller has clipped, y = -1 does not cut the draw away. The whole
    // offset is dropped instead, x = 3 included: the two pixels start at (0, 0), and (3, 0) keeps
    // D.
    dst->Blit(src.get(), 2, 1, 0, 0, 3, -1, VORB_FLAG_CLIPPED, 255, 0);
    EXPECT_EQ(Pixel(*dst, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*dst, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*dst, 3, 0), D);
    EXPECT_EQ(Pixel(*dst, 0, 1), D);
}

namespace
{
// Runs the drawing at every row level this processor has, the portable per-pixel walk included.
class RowLevels : public ::testing::TestWithParam<Vorb_ARGB32Rows::Level>
{
protected:
    void SetUp() override
    {
        // Saved before anything changes it: the level is shared state outside this object, and
        // later tests would otherwise run at the level chosen here.
        m_eWidest = Vorb_ARGB32Rows::GetLevel();
        if (!Vorb_ARGB32Rows::SetLevel(GetParam()))
        {
            // SetLevel returns false for a level it cannot use, and the test is then skipped, not
            // failed. Googletest still calls TearDown after a skip in SetUp, so the saved level is
            // put back in that case too.
            GTEST_SKIP() << "level not available here";
        }
    }
    void TearDown() override { Vorb_ARGB32Rows::SetLevel(m_eWidest); }

    // Holds the level found at the start, whatever it was; the value given here is replaced in
    // SetUp before TearDown reads it.
    Vorb_ARGB32Rows::Level m_eWidest = Vorb_ARGB32Rows::LEVEL_PORTABLE;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(Vorb_BitmapARGB32, RowLevels,
                         ::testing::Values(Vorb_ARGB32Rows::LEVEL_PORTABLE, Vorb_ARGB32Rows::LEVEL_SSE2,
                                           Vorb_ARGB32Rows::LEVEL_AVX2));

// Each row level must give the per-pixel rules for every width, offset and weight mix.
TEST_P(RowLevels, FastRowsEqualThePerPixelRules)
{
    VorbFixture vorb;
    // Seeding from the level keeps each run repeatable, so a failure comes back with the same
    // round, width and offset.
    std::mt19937 random(19 + GetParam());
    // Weights favour 0 and 255 so that whole blocks of four take the short cuts too.
    auto weight = [&random]() -> uint32_t
    {
        // Two of the four picks force an extreme, so a block of four weights that are all 0 or all
        // 255 turns up far more often than with plain random bytes.
        const uint32_t pick = random() % 4;
        return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    };
    // 37 is no multiple of 4, 8 or 16, so a full-width row leaves pixels over after the last whole
    // block of any of these sizes.
    const unsigned width = 37;
    const unsigned height = 3;
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    PlainPtr a8(new TestPlainBitmap(VORB_TYPE_A8, width, height));
    PlainPtr argbMask(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    for (int round = 0; round < 40; ++round)
    {
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                // The weight goes into the top byte, where a source's own alpha and a 32-bit mask
                // are read. The low 24 bits stay random, so a transparent pixel still has a colour
                // that must not leak through.
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(weight()));
                argbMask->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
            }
        }
        // w runs from 1 to 37 and srcX from 0 to 37 - w, so srcX + w stays within the row: with w
        // = 30, srcX is at most 7. The destination starts at column 0, so source and mask rows are
        // met at many different alignments.
        const unsigned w = 1 + random() % width;
        const unsigned srcX = random() % (width - w + 1);
        std::vector<uint32_t> before(width * height);
        for (uint32_t& p : before)
        {
            p = static_cast<uint32_t>(random());
        }
        // Each draw gets its own copy of the same random background, because an expected pixel is
        // computed from what was there before that single draw.
        auto fresh = [&]()
        {
            ArgbPtr dst = MakeArgb(width, height, 0);
            for (unsigned i = 0; i < width * height; ++i)
            {
                SetPixel(*dst, i % width, i / width, before[i]);
            }
            return dst;
        };
        const uint32_t colour = static_cast<uint32_t>(random());
        ArgbPtr own = fresh();
        ArgbPtr underA8 = fresh();
        ArgbPtr underArgb = fresh();
        ArgbPtr covered = fresh();
        own->BlitAlpha(src.get(), nullptr, w, height, srcX, 0, 0, 0, 0, 255);
        underA8->BlitAlpha(src.get(), a8.get(), w, height, srcX, 0, 0, 0, 0, 255);
        underArgb->BlitAlpha(src.get(), argbMask.get(), w, height, srcX, 0, 0, 0, 0, 255);
        covered->BlitColor(a8.get(), w, height, srcX, 0, 0, 0, colour, 0, 255);
        ArgbPtr filled = fresh();
        // The fill starts at row 1, so row 0 shows whether anything above it is touched. Forcing
        // alpha to 0xFF makes it a plain store of the word.
        filled->FillRect(w, height - 1, 0, 1, colour | 0xFF000000u, 0);
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const uint32_t d = before[y * width + x];
                ASSERT_EQ(Pixel(*filled, x, y), x < w && y >= 1 ? colour | 0xFF000000u : d);
                // Pixels from column w on lie past the drawn width and must keep the background; a
                // kernel that stored a whole last block would change them.
                if (x >= w)
                {
                    ASSERT_EQ(Pixel(*own, x, y), d);
                    ASSERT_EQ(Pixel(*covered, x, y), d);
                    continue;
                }
                // The draws start at source column srcX and destination column 0, so destination x
                // pairs with srcX + x in the source and in both masks.
                const uint32_t s = Pixel(*src, srcX + x, y);
                // Indexing by width assumes that the rows of the A8 test bitmap lie 37 bytes
                // apart, without padding.
                const unsigned m8 = static_cast<const unsigned char*>(a8->GetMemory())[y * width + srcX + x];
                const unsigned m32 = Pixel(*argbMask, srcX + x, y) >> 24;
                ASSERT_EQ(Pixel(*own, x, y), MixLinear(d, s, s >> 24)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*underA8, x, y), MixLinear(d, s, m8)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*underArgb, x, y), MixLinear(d, s, m32)) << round << ":" << x << "," << y;
                // Coverage 255 stores the colour word with its own alpha, so it is kept apart from
                // the mix.
                ASSERT_EQ(Pixel(*covered, x, y), m8 == 255 ? colour : BlitMix(d, colour, m8))
                    << round << ":" << x << "," << y;
            }
        }
    }
}

TEST(Vorb_BitmapARGB32, DebugFontCharDrawsOnlyWhollyInsideTheClipRectangle)
{
    VorbFixture vorb;
    DebugFont_Init();
    void* bits = nullptr;
    long glyphWidth = 0;
    long glyphHeight = 0;
    ASSERT_TRUE(DebugFont_GetChar('A', &bits, glyphWidth, glyphHeight));
    const unsigned char* glyph = static_cast<const unsigned char*>(bits);

    ArgbPtr bitmap = MakeArgb(20, 12, D);
    EXPECT_EQ(bitmap->DebugFontChar('A', 2, 1, 0xFF00FF00u), unsigned(glyphWidth));
    for (long y = 0; y < glyphHeight; ++y)
    {
        for (long x = 0; x < glyphWidth; ++x)
        {
            // Zero glyph bytes must leave the background as it was, so the character is drawn
            // without a box behind it.
            EXPECT_EQ(Pixel(*bitmap, unsigned(2 + x), unsigned(1 + y)),
                      glyph[y * glyphWidth + x] ? 0xFF00FF00u : D);
        }
    }

    // Right edge at x + width = x2 still draws; one further and the glyph is left out, width returned all the
    // same.
    ArgbPtr edge = MakeArgb(20, 12, D);
    edge->SetCliprect(0, 0, 9, 10);
    EXPECT_EQ(edge->DebugFontChar('A', 9 - int(glyphWidth), 2, 0xFF00FF00u), unsigned(glyphWidth));
    // One changed pixel is enough to show that the glyph was drawn at all; its exact shape was
    // checked above.
    bool drawn = false;
    for (unsigned i = 0; i < 240; ++i)
    {
        drawn = drawn || Pixel(*edge, i % 20, i / 20) != D;
    }
    EXPECT_TRUE(drawn);

    ArgbPtr clipped = MakeArgb(20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    // With x + width = 10 the last glyph column is 9, still within the inclusive clip rectangle,
    // yet the glyph is left out, since the limit is x + width <= x2. The next two calls go over
    // the bottom and the left. All three share one bitmap because none may change it.
    EXPECT_EQ(clipped->DebugFontChar('A', 10 - int(glyphWidth), 2, 0xFF00FF00u), unsigned(glyphWidth));
    EXPECT_EQ(clipped->DebugFontChar('A', 1, 3, 0xFF00FF00u), unsigned(glyphWidth)) << "bottom at y2 + 1";
    EXPECT_EQ(clipped->DebugFontChar('A', -1, 0, 0xFF00FF00u), unsigned(glyphWidth));
    for (unsigned i = 0; i < 240; ++i)
    {
        EXPECT_EQ(Pixel(*clipped, i % 20, i / 20), D);
    }
    // A space returns 0 and not a glyph width, so a caller cannot take its advance from this
    // result.
    EXPECT_EQ(clipped->DebugFontChar(' ', 0, 0, 0xFF00FF00u), 0u);
}

TEST(Vorb_BitmapARGB32, ScreensOfTypeFourDrawIntoARGB32Buffers)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 6u, 4u, 2u, 0u);
    ASSERT_NE(screen, nullptr);
    // A plain pointer without a handle: it comes from the screen, is not released here and is not
    // used after screen->Release().
    Vorb_Bitmap* buffer = screen->GetActiveBitmap();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetType(), unsigned(VORB_TYPE_ARGB32));
    // The conversion fills in alpha 0xFF and puts red, green and blue below it in that order,
    // unlike the grey conversion of the A8 bitmap, which yields a single level.
    EXPECT_EQ(screen->ColorFromRGB(1, 2, 3), 0xFF010203u);
    screen->Clear(D);
    // Drawing goes through the screen but is read back from the active bitmap. The 2 × 2 fill at
    // (1, 1) ends at (2, 2), so (0, 0) and (3, 3) must keep the cleared colour.
    screen->FillRect(2, 2, 1, 1, 0xFFFFFFFFu, 0);
    EXPECT_EQ(Pixel(*buffer, 0, 0), D);
    EXPECT_EQ(Pixel(*buffer, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*buffer, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*buffer, 3, 3), D);
    screen->Release();
}

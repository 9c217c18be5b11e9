/*
 * Tests the 16-bit format with four bits per channel: colour conversion, the alpha flag, clearing,
 * masks, glyphs and wide rows. Expected values are written out by hand except for the wide rows,
 * which a shared helper compares with the ref4444 rules. Bitmaps over caller memory serve two
 * purposes here: guard bytes show writes beyond the pixels, and a null pointer gives a bitmap
 * without any pixels.
 */
#include "graphics/Argb4444Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapARGB4444.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace formattest;

const unsigned T = VORB_TYPE_ARGB4444;
const uint32_t D = 0xF246u;    // opaque destination
const uint32_t S565 = 0xA5D3u; // RGB565 red 20, green 46, blue 19
} // namespace

TEST(Vorb_BitmapARGB4444, ColourConversions)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(T, 1, 1, 0);
    // Each channel keeps its high four bits: 0x80, 0xFF, 0x80, 0x10 become 8, F, 8, 1. The low
    // bits are cut, not rounded, so 0x0F below turns into 0.
    EXPECT_EQ(bitmap->ColorFromARGB(0x80, 0xFF, 0x80, 0x10), 0x8F81u);
    EXPECT_EQ(bitmap->ColorFromARGB(0x0F, 0x1F, 0x2F, 0x3F), 0x0123u);
    EXPECT_EQ(bitmap->ColorFromRGB(0x12, 0x34, 0x56), 0xF135u);
    EXPECT_EQ(bitmap->ColorFromRGB(0, 0, 0), 0xF000u);
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    // The alpha digit 1 is ignored, and each colour digit is doubled to fill eight bits: 2 becomes
    // 0x22.
    EXPECT_TRUE(bitmap->ColorToRGB(0x1234, r, g, b));
    EXPECT_EQ(r, 0x22);
    EXPECT_EQ(g, 0x33);
    EXPECT_EQ(b, 0x44);
    // Red is 255 × 128 / 255 = 128 and green 64 × 128 / 255, just over 32, or 0x20. The alpha
    // itself stays 0x80.
    EXPECT_EQ(Vorb_BitmapARGB4444::Premultiply(0x80FF4000u), 0x80802000u);
}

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

    // Alpha 14 of 15 in the last pixel is enough to set the flag.
    SetPixel(*bitmap, 4, 2, 0xE123);
    bitmap->Unlock(1, 1, 1, 1);
    EXPECT_TRUE(bitmap->HasAlpha()) << "the rectangle is ignored: the last pixel counts";
    SetPixel(*bitmap, 4, 2, 0xF000);
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());

    // Every row and column is scanned, the first as much as the last.
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 5; ++x)
        {
            SetPixel(*bitmap, x, y, 0x7123);
            bitmap->Unlock(0, 0, 0, 0);
            EXPECT_TRUE(bitmap->HasAlpha()) << x << "," << y;
            SetPixel(*bitmap, x, y, 0xF123);
        }
    }
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());

    // Without pixel memory nothing is scanned and nothing is drawn.
    Vorb_BitmapARGB4444 empty(nullptr, 4, 4, true, nullptr);
    ASSERT_EQ(empty.GetMemory(), nullptr);
    empty.Unlock(0, 0, 0, 0);
    EXPECT_FALSE(empty.HasAlpha());
    empty.Clear(0xFFFF);
    empty.FillRect(4, 4, 0, 0, 0x80FFFFFFu, 0);
    PlainPtr src = MakeSource(T, 0xFFFF, 4, 4);
    empty.Blit(src.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
    BitmapPtr dst = MakeFormat(T, 4, 4, D);
    // The bitmap without memory is now the source and then the mask; either way the target must
    // keep its pixels.
    dst->Blit(&empty, 4, 4, 0, 0, 0, 0, 0, 255, 0);
    dst->BlitAlpha(src.get(), &empty, 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*dst, 3, 3), D);
}

TEST(Vorb_BitmapARGB4444, ClearWritesEveryPixelAndNothingBeyond)
{
    VorbFixture vorb;
    for (unsigned width : {3u, 4u})
    {
        SCOPED_TRACE(width);
        // Caller's memory with guard bytes after the pixels; an odd count ends on a single pixel.
        const unsigned count = width * 3;
        // Width 3 gives 9 pixels, so bytes 0 to 17 are pixels and 18 to 25 must still read 0xA5.
        std::vector<unsigned char> memory(count * 2 + 8, 0xA5);
        Vorb_BitmapARGB4444 bitmap(nullptr, width, 3, true, memory.data());
        // Clear ignores this one-pixel clip rectangle, and it stores only the low 16 bits of the
        // colour, 0x5678.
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
        // From (1, 1) the rectangle needs column and row 2 of a mask that ends at 1; from (0, 0),
        // further down, the same size fits.
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 1, 1, 0, 0, 0, 255);
        ExpectEveryPixel(*dst, D);
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 0, 0, 0, 0, 0, 255);
        EXPECT_NE(Pixel(*dst, 1, 1), D) << "a mask that holds the rectangle is read";
    }
}

TEST(Vorb_BitmapARGB4444, DebugFontCharWritesTheLow16Bits)
{
    VorbFixture vorb;
    const DebugGlyph glyph('A');
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    ExpectGlyphDrawn(*bitmap, glyph, 2, 1, 0xABCD1234u, 0x1234u, D);
    BitmapPtr clipped = MakeFormat(T, 20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    ExpectGlyphLeftOut(*clipped, glyph, 10 - int(glyph.width), 2, 0x1234u, D);
}

TEST(Vorb_BitmapARGB4444, WideRowsEqualThePerPixelRulesAtEveryLevel)
{
    VorbFixture vorb;
    // The two rules differ in when they narrow to 16 bits. A source pixel is narrowed first and
    // then mixed by its weight, whereas a flat colour goes into OpaqueMix at full width and is
    // narrowed directly only at coverage 255.
    ExpectWideRowsEqualThePerPixelRules({T, 4444, 0xFFFF,
                                         [](uint32_t d, uint32_t s, unsigned w) -> uint32_t
                                         { return ref4444::MixLinear(d, ref4444::Narrow(s), w); },
                                         [](uint32_t d, uint32_t colour, unsigned m) -> uint32_t {
                                             return m == 255 ? ref4444::Narrow(colour)
                                                             : ref4444::OpaqueMix(d, colour, m);
                                         }});
}

/*
 * Tests eight-bit bitmaps, one grey or coverage byte per pixel, as drawing targets and as inputs
 * for ARGB32 drawing. Most tests fill a target with D, draw into it and read pixels back,
 * comparing them with hand-worked values or the reference mixes in a8ref and argbref. Pixels
 * outside the drawn area are checked as well, so a stray write fails. Bitmaps made from a screen
 * are destroyed before that screen is released.
 */
#include "graphics/A8Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using namespace formattest;

const unsigned T = VORB_TYPE_A8;
const unsigned D = 0x50; // destination level
} // namespace

TEST(Vorb_BitmapA8, MemoryAndColourConversions)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    BitmapPtr made(screen->CreateBitmap(VORB_TYPE_A8, 7, 3, false, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), unsigned(VORB_TYPE_A8));
    // One byte per pixel without padding: 7 pixels give a pitch of 7.
    EXPECT_EQ(made->GetPitch(), 7u);
    EXPECT_NE(made->GetMemory(), nullptr);
    EXPECT_EQ(made->GetScreen(), screen);
    EXPECT_FALSE(made->HasAlpha());
    EXPECT_EQ(made->Lock(), made->GetMemory());
    EXPECT_TRUE(made->IsLocked());
    made->Unlock(1, 2, 3, 4);
    EXPECT_FALSE(made->IsLocked());

    // Caller memory is used as it is and left to the caller.
    std::vector<unsigned char> glyph(5 * 2, 0);
    {
        // The inner block destroys this bitmap while glyph is still alive. The vector frees its
        // own memory later, so a bitmap that freed it too would release it twice.
        BitmapPtr external(screen->CreateBitmap(VORB_TYPE_A8, 5, 2, true, glyph.data()));
        ASSERT_NE(external, nullptr);
        EXPECT_EQ(external->GetMemory(), glyph.data());
        EXPECT_EQ(external->GetPitch(), 5u);
    }

    // Red and blue weigh a quarter, green a half: 255 / 4 gives 63 and 255 / 2 gives 127. White
    // must still reach 255, so the fractions may be dropped only after the channels are added;
    // adding the rounded parts would give 63 + 127 + 63 = 253.
    EXPECT_EQ(made->ColorFromRGB(255, 0, 0), 63u);
    EXPECT_EQ(made->ColorFromRGB(0, 255, 0), 127u);
    EXPECT_EQ(made->ColorFromRGB(0, 0, 255), 63u);
    EXPECT_EQ(made->ColorFromRGB(255, 255, 255), 255u);
    EXPECT_EQ(made->ColorFromARGB(0, 255, 255, 255), 255u) << "the alpha is dropped";
    unsigned char r = 0, g = 0, b = 0;
    // Only the low byte, 0x78, counts, and it comes back in all three channels.
    EXPECT_TRUE(made->ColorToRGB(0x12345678u, r, g, b));
    EXPECT_EQ(r, 0x78);
    EXPECT_EQ(g, 0x78);
    EXPECT_EQ(b, 0x78);
    made.reset();
    screen->Release();
}

// A mask is read in its own layout and must hold the source rectangle; a smaller one draws nothing rather
// than being read past its end.
TEST(Vorb_BitmapA8, BlitAlphaReadsTheMaskInItsOwnLayout)
{
    VorbFixture vorb;
    // The source is white with alpha 0. It still shows at full strength below, because a separate
    // mask supplies the weight in place of the source's own alpha.
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0x00FFFFFFu, 4, 3);
    BitmapPtr small = MakeFormat(T, 2, 2, 0xFF);
    BitmapPtr dst = MakeFormat(T, 4, 3, D);
    dst->BlitAlpha(src.get(), small.get(), 4, 3, 0, 0, 0, 0, 0, 255);
    // The size fits the 2 × 2 mask but the position does not: from (1, 1) the rectangle reaches
    // column 2 and row 2, while the mask ends at 1.
    dst->BlitAlpha(src.get(), small.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    ExpectEveryPixel(*dst, D);

    // A full-size A8 mask under a 32-bit source: one byte per pixel at the source position.
    BitmapPtr mask = MakeFormat(T, 4, 3, 0);
    SetPixel(*mask, 2, 1, 0xFF);
    SetPixel(*mask, 3, 2, 0x80);
    // Source position (2, 1) lands on (0, 0), so the mask byte at (2, 1) weighs pixel (0, 0) and
    // the one at (3, 2) weighs pixel (1, 1).
    dst->BlitAlpha(src.get(), mask.get(), 2, 2, 2, 1, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*dst, 0, 0), 255u);
    EXPECT_EQ(Pixel(*dst, 1, 0), D);
    EXPECT_EQ(Pixel(*dst, 0, 1), D);
    EXPECT_EQ(Pixel(*dst, 1, 1), a8ref::GreyMix(D, 0xFFFFFFu, 0x80));
}

TEST(Vorb_BitmapA8, BlitColorReadsAGlyphAlongItsOwnRows)
{
    VorbFixture vorb;
    // A glyph over caller memory, read along its own rows.
    unsigned char glyph[] = {0, 0xFF, 0x80, 0xFF, 0, 0};
    Vorb_BitmapA8 coverage(nullptr, 3, 2, true, glyph);
    BitmapPtr dst = MakeFormat(T, 2, 2, D);
    // Starting at column 1, row 0 reads 0xFF, 0x80 and row 1 reads 0, 0. Stepping by the drawn
    // width of 2 instead of the pitch of 3 would start row 1 at glyph[3], which is 0xFF, and the
    // check of (0, 1) would catch it.
    dst->BlitColor(&coverage, 2, 2, 1, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
    EXPECT_EQ(Pixel(*dst, 0, 0), 255u);
    EXPECT_EQ(Pixel(*dst, 1, 0), a8ref::GreyMix(D, 0xFFFFFFu, 0x80));
    EXPECT_EQ(Pixel(*dst, 0, 1), D);
    EXPECT_EQ(Pixel(*dst, 1, 1), D);
}

TEST(Vorb_BitmapA8, BlitsClipToTheClipRectangleAndTheSource)
{
    VorbFixture vorb;
    BitmapPtr src = MakeFormat(T, 3, 3, 0xEE);
    BitmapPtr dst = MakeFormat(T, 5, 5, D);
    // The corners are inclusive: columns and rows 1 to 3 may be written.
    dst->SetCliprect(1, 1, 3, 3);
    // The requested 10 × 10 is far larger than the source, so the size has to be cut by the source
    // as well as by the clip rectangle.
    dst->Blit(src.get(), 10, 10, 1, 1, 0, 2, 0, 200, 0);
    dst->BlitColor(src.get(), 10, 10, 1, 1, 3, 0, 0xFFFFFFFFu, 0, 255);
    for (unsigned y = 0; y < 5; ++y)
    {
        for (unsigned x = 0; x < 5; ++x)
        {
            // The blit lands at (0, 2) with 2 × 2 source pixels left, cut to x >= 1; the coverage lands at
            // (3, 0) cut to y >= 1 and x <= 3.
            const bool blitted = x == 1 && y >= 2 && y <= 3;
            const bool covered = x == 3 && y == 1;
            const unsigned expected = blitted   ? a8ref::Mix(D, 0xEE, 200)
                                      : covered ? a8ref::GreyMix(D, 0xFFFFFFu, 0xEE)
                                                : D;
            EXPECT_EQ(Pixel(*dst, x, y), expected) << x << "," << y;
        }
    }
}

TEST(Vorb_BitmapA8, DebugFontCharWritesTheLowByte)
{
    VorbFixture vorb;
    const DebugGlyph glyph('A');
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    ExpectGlyphDrawn(*bitmap, glyph, 2, 1, 0xFFFFFF33u, 0x33u, D);

    BitmapPtr clipped = MakeFormat(T, 20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    // The glyph's right edge falls at 10, one past the clip edge of 9, so the whole glyph is left
    // out rather than cut.
    ExpectGlyphLeftOut(*clipped, glyph, 10 - int(glyph.width), 2, 0x33u, D);
    EXPECT_EQ(clipped->DebugFontChar(' ', 0, 0, 0x33u), 0u);
}

// Real A8 bitmaps as mask, coverage and source of the screen format: exactly the ARGB32 rules, whatever
// row kernels this processor runs, over rows whose width is no multiple of the kernels' block.
TEST(Vorb_BitmapA8, DrivesARGB32AsMaskCoverageAndSource)
{
    using namespace argbref;
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    std::mt19937 random(23);
    auto weight = [&random]() { return RandomWeight(random); };
    const unsigned width = 37;
    const unsigned height = 3;
    {
        BitmapPtr a8(screen->CreateBitmap(VORB_TYPE_A8, width, height, false, nullptr));
        BitmapPtr colour(screen->CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr));
        ASSERT_NE(a8, nullptr);
        ASSERT_NE(colour, nullptr);
        // Both pointers are kept and read again after Unlock, when the expected values are worked
        // out.
        unsigned char* m = static_cast<unsigned char*>(a8->Lock());
        unsigned char* c = static_cast<unsigned char*>(colour->Lock());
        std::vector<uint32_t> before(width * height);
        for (unsigned i = 0; i < width * height; ++i)
        {
            m[i] = static_cast<unsigned char>(weight());
            const uint32_t s = static_cast<uint32_t>(random());
            std::memcpy(c + i * 4, &s, 4);
            before[i] = static_cast<uint32_t>(random());
        }
        // Unlocking after the writes lets the ARGB32 bitmap find its alpha flag from the finished
        // pixels.
        a8->Unlock(0, 0, 0, 0);
        colour->Unlock(0, 0, 0, 0);

        const uint32_t paint = 0x9C30C060u;
        for (unsigned alpha : {255u, 100u})
        {
            SCOPED_TRACE(alpha);
            std::vector<BitmapPtr> dst;
            // Each of the four drawings gets its own target with the same starting pixels, so that
            // no result builds on another.
            for (int i = 0; i < 4; ++i)
            {
                dst.emplace_back(screen->CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr));
                std::memcpy(dst.back()->GetMemory(), before.data(), before.size() * 4);
            }
            const unsigned char a = static_cast<unsigned char>(alpha);
            dst[0]->BlitAlpha(colour.get(), a8.get(), width, height, 0, 0, 0, 0, 0, a);
            dst[1]->BlitColor(a8.get(), width, height, 0, 0, 0, 0, paint, 0, a);
            dst[2]->Blit(a8.get(), width, height, 0, 0, 0, 0, 0, a, 0);
            // Without a mask the A8 source is its own weight: its byte gives both the grey and the
            // alpha.
            dst[3]->BlitAlpha(a8.get(), nullptr, width, height, 0, 0, 0, 0, 0, a);
            for (unsigned i = 0; i < width * height; ++i)
            {
                const uint32_t d = before[i];
                uint32_t s;
                std::memcpy(&s, c + i * 4, 4);
                const unsigned v = m[i];
                // Multiplying by 0x010101 copies the byte into three channels: 0x80 becomes
                // 0xFF808080.
                const uint32_t grey = 0xFF000000u | (v * 0x010101u);
                const auto px = [&](int k)
                {
                    uint32_t p;
                    std::memcpy(&p, static_cast<unsigned char*>(dst[k]->GetMemory()) + i * 4, 4);
                    return p;
                };
                if (alpha == 255)
                {
                    ASSERT_EQ(px(0), MixLinear(d, s, v)) << i;
                    // Full coverage stores paint as it is, its alpha 0x9C included, instead of
                    // blending.
                    ASSERT_EQ(px(1), v == 255 ? paint : BlitMix(d, paint, v)) << i;
                    ASSERT_EQ(px(2), grey) << i;
                    ASSERT_EQ(px(3), v == 0 ? d : v == 255 ? grey : BlitMix(d, grey, v)) << i;
                }
                else
                {
                    ASSERT_EQ(px(0), MixLinear(d, s, Round255(v, alpha))) << i;
                    ASSERT_EQ(px(1), BlitMix(d, paint, Round255(v, alpha))) << i;
                    // Here the byte fills the alpha channel too, so 0x80 enters the mix as
                    // 0x80808080, unlike the opaque grey used at full alpha.
                    ASSERT_EQ(px(2), MixLinearSrcAlpha(d, v * 0x01010101u, alpha)) << i;
                    // The product is cut, not rounded: a byte of 2 at alpha 100 gives 200 >> 8 = 0
                    // and leaves the pixel alone, and 255 gives 99.
                    const unsigned w = (v * alpha) >> 8;
                    ASSERT_EQ(px(3), w == 0 ? d : MixLinear(d, grey, w)) << i;
                }
            }
        }
    }
    screen->Release();
}

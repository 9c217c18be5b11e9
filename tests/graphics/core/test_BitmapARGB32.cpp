/*
 * Tests the 32-bit format: when its alpha flag is recomputed, how masks and clipping bound a
 * drawing, and whether the vector row code agrees with the per-pixel rules. The plain tests draw
 * into a target filled with D and check single pixels. The RowLevels tests repeat randomised and
 * exhaustive drawings at each row level the processor offers, with argbref as the yardstick. The
 * row level is shared by all drawing, so the RowLevels fixture saves it before a test and puts it
 * back afterwards.
 */
#include "graphics/Argb32Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using namespace argbref;
using namespace formattest;

const unsigned T = VORB_TYPE_ARGB32;
const uint32_t D = 0xFF204060u; // opaque destination
} // namespace

TEST(Vorb_BitmapARGB32, UnlockRecomputesHasAlpha)
{
    VorbFixture vorb;
    BitmapPtr bitmap(new Vorb_BitmapARGB32(nullptr, 5, 4, false, nullptr));
    EXPECT_EQ(bitmap->GetType(), unsigned(VORB_TYPE_ARGB32));
    EXPECT_EQ(bitmap->GetPitch(), 20u);
    EXPECT_TRUE(bitmap->HasAlpha()) << "true until the first Unlock";

    bitmap->Clear(0xFF000000u);
    EXPECT_TRUE(bitmap->HasAlpha()) << "drawing does not rescan";
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    EXPECT_TRUE(bitmap->IsLocked());
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    EXPECT_FALSE(bitmap->HasAlpha());

    // Alpha 0xFE is the smallest step below opaque, and (4, 3) is the last pixel of the 5 × 4
    // bitmap.
    SetPixel(*bitmap, 4, 3, 0xFE000000u);
    bitmap->Unlock(1, 1, 1, 1);
    EXPECT_TRUE(bitmap->HasAlpha()) << "the rectangle is ignored: the last pixel counts";

    SetPixel(*bitmap, 4, 3, 0xFFFFFFFFu);
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());

    // Every row and column is scanned, the first as much as the last.
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 5; ++x)
        {
            // Exactly one pixel is translucent at each Unlock, so a scan that skips this position
            // reports no alpha and fails.
            SetPixel(*bitmap, x, y, 0x7F000000u);
            bitmap->Unlock(0, 0, 0, 0);
            EXPECT_TRUE(bitmap->HasAlpha()) << x << "," << y;
            SetPixel(*bitmap, x, y, 0xFF000000u);
        }
    }
    // Putting the last pixel back did not change the flag; it takes another Unlock to clear it.
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->HasAlpha());
}

// Unlocked without a scan, the bitmap finds its flag when asked, from the pixels it then holds.
TEST(Vorb_BitmapARGB32, AnUnscannedUnlockFindsTheFlagWhenAsked)
{
    VorbFixture vorb;
    BitmapPtr bitmap(new Vorb_BitmapARGB32(nullptr, 5, 4, false, nullptr));
    bitmap->Clear(0xFF000000u);
    bitmap->Unlock(0, 0, 0, 0);
    ASSERT_FALSE(bitmap->HasAlpha());
    // Partly transparent, opaque and fully transparent in turn, so the flag has to change both
    // ways between rounds.
    for (const uint32_t pixel : {0x7F000000u, 0xFF000000u, 0x00FFFFFFu})
    {
        bitmap->Lock();
        SetPixel(*bitmap, 2, 3, pixel);
        // This ends the lock but leaves the scan to the first HasAlpha call after it.
        Vorb_UnlockUnscanned(bitmap.get());
        EXPECT_FALSE(bitmap->IsLocked());
        EXPECT_EQ((pixel >> 24) != 255, bitmap->HasAlpha()) << std::hex << pixel;
        // Found once, it stands until the next unlock.
        SetPixel(*bitmap, 0, 0, 0x10000000u);
        // In the round with the opaque pixel, (0, 0) is translucent by now, yet the answer stays
        // false because the flag was already found.
        EXPECT_EQ((pixel >> 24) != 255, bitmap->HasAlpha());
        // Restored so that in the next round (2, 3) alone decides.
        SetPixel(*bitmap, 0, 0, 0xFF000000u);
    }
    // Asked while locked again, it scans and keeps the lock.
    bitmap->Lock();
    Vorb_UnlockUnscanned(bitmap.get());
    bitmap->Lock();
    // The loop's last value, 0x00FFFFFF, is still at (2, 3), so the late scan must find alpha.
    EXPECT_TRUE(bitmap->HasAlpha());
    EXPECT_TRUE(bitmap->IsLocked());
}

TEST(Vorb_BitmapARGB32, CallerClippedFillStartsAtTheMemory)
{
    VorbFixture vorb;
    // Negative coordinates under the caller-clipped flag start at the first pixel of the memory.
    BitmapPtr bitmap = MakeFormat(T, 4, 2, 0);
    // Two pixels wide, one high, at (-3, 1). The negative x drops the whole offset, the y of 1
    // with it, which is why row 0 is written and row 1 stays 0.
    bitmap->FillRect(2, 1, -3, 1, 0xFFABCDEFu, VORB_FLAG_CLIPPED);
    EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFFABCDEFu);
    EXPECT_EQ(Pixel(*bitmap, 1, 0), 0xFFABCDEFu);
    EXPECT_EQ(Pixel(*bitmap, 2, 0), 0u);
    EXPECT_EQ(Pixel(*bitmap, 0, 1), 0u);
}

TEST(Vorb_BitmapARGB32, BlitAlphaNeedsAMaskThatCoversTheSource)
{
    VorbFixture vorb;
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0xFFFFFFFFu, 4, 4);
    PlainPtr mask = MakeSource(VORB_TYPE_A8, 0xFF, 2, 2);

    BitmapPtr wide = MakeFormat(T, 4, 4, D);
    wide->BlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    ExpectEveryPixel(*wide, D);
    // The 2 × 2 rectangle would fit the mask by size, but from (1, 1) it needs mask column and row
    // 2, which do not exist.
    wide->BlitAlpha(src.get(), mask.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*wide, 0, 0), D) << "the mask is read at the source position";

    // Clipping to a smaller destination leaves a rectangle the mask does cover.
    BitmapPtr narrow = MakeFormat(T, 2, 2, D);
    // The same call as the first one on wide, but the 2 × 2 target cuts the rectangle before the
    // mask is measured against it, so it draws.
    narrow->BlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Pixel(*narrow, 1, 1), MixLinear(D, 0xFFFFFFFFu, 255));
}

TEST(Vorb_BitmapARGB32, Blit2ColorReadsAWideSourceOneBytePerPixel)
{
    VorbFixture vorb;
    const uint32_t c1 = 0xFF0000FFu;
    const uint32_t c2 = 0x80FF0000u;
    // A wider source is read one byte per pixel along its own rows.
    PlainPtr wide(new TestPlainBitmap(VORB_TYPE_ARGB32, 3, 2));
    wide->Set<uint8_t>(1, 0, 0x86);
    wide->Set<uint8_t>(2, 1, 0x86);
    BitmapPtr dst = MakeFormat(T, 2, 2, D);
    // From source column 1 the bytes read are 0x86, 0 in row 0 and 0, 0x86 in row 1. Byte 0 leaves
    // the target alone; 0x86 stores c2 unblended, its alpha of 0x80 included.
    dst->Blit2Color(wide.get(), 2, 2, 1, 0, 0, 0, c1, c2, 0, 255);
    EXPECT_EQ(Pixel(*dst, 0, 0), c2);
    EXPECT_EQ(Pixel(*dst, 1, 0), D);
    EXPECT_EQ(Pixel(*dst, 0, 1), D);
    EXPECT_EQ(Pixel(*dst, 1, 1), c2);
}

TEST(Vorb_BitmapARGB32, CallerClippedNegativeDestinationStartsAtTheMemory)
{
    VorbFixture vorb;
    PlainPtr src = MakeSource(VORB_TYPE_ARGB32, 0xFF0000FFu, 2, 1);
    BitmapPtr dst = MakeFormat(T, 4, 2, D);
    // The target is (3, -1). As with the fill, one negative coordinate sends the drawing to the
    // first pixel of the memory, so the x of 3 has no effect either.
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
        // Saved before SetLevel changes it. GoogleTest runs TearDown even when SetUp skips the
        // test, so the member must already hold the level to restore.
        m_eWidest = Vorb_ARGB32Rows::GetLevel();
        if (!Vorb_ARGB32Rows::SetLevel(GetParam()))
        {
            GTEST_SKIP() << "level not available here";
        }
    }
    void TearDown() override { Vorb_ARGB32Rows::SetLevel(m_eWidest); }

    Vorb_ARGB32Rows::Level m_eWidest = Vorb_ARGB32Rows::LEVEL_PORTABLE;
};
} // namespace

// Each TEST_P below runs once per level; a level this processor lacks shows up as skipped, not
// failed.
INSTANTIATE_TEST_SUITE_P(Vorb_BitmapARGB32, RowLevels,
                         ::testing::Values(Vorb_ARGB32Rows::LEVEL_PORTABLE, Vorb_ARGB32Rows::LEVEL_SSE2,
                                           Vorb_ARGB32Rows::LEVEL_AVX2));

// Each row level must give the per-pixel rules for every width, offset and weight mix.
TEST_P(RowLevels, FastRowsEqualThePerPixelRules)
{
    VorbFixture vorb;
    // Each level has a fixed seed of its own, so a failing round can be repeated.
    std::mt19937 random(19 + GetParam());
    auto weight = [&random]() { return RandomWeight(random); };
    // 37 pixels are four groups of eight and five left over, so full rows exercise both the vector
    // code and the tail.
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
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(weight()));
                argbMask->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
            }
        }
        // The width is 1 to 37, and the start is limited so that the rectangle stays within the
        // row: a width of 30 allows starts 0 to 7.
        const unsigned w = 1 + random() % width;
        const unsigned srcX = random() % (width - w + 1);
        std::vector<uint32_t> before(width * height);
        for (uint32_t& p : before)
        {
            p = static_cast<uint32_t>(random());
        }
        // Returns a new target holding the pixels of before, so the five drawings of a round start
        // alike.
        auto fresh = [&]()
        {
            BitmapPtr dst = MakeFormat(T, width, height, 0);
            for (unsigned i = 0; i < width * height; ++i)
            {
                SetPixel(*dst, i % width, i / width, before[i]);
            }
            return dst;
        };
        const uint32_t colour = static_cast<uint32_t>(random());
        BitmapPtr own = fresh();
        BitmapPtr underA8 = fresh();
        BitmapPtr underArgb = fresh();
        BitmapPtr covered = fresh();
        own->BlitAlpha(src.get(), nullptr, w, height, srcX, 0, 0, 0, 0, 255);
        underA8->BlitAlpha(src.get(), a8.get(), w, height, srcX, 0, 0, 0, 0, 255);
        underArgb->BlitAlpha(src.get(), argbMask.get(), w, height, srcX, 0, 0, 0, 0, 255);
        covered->BlitColor(a8.get(), w, height, srcX, 0, 0, 0, colour, 0, 255);
        BitmapPtr filled = fresh();
        // The fill starts at row 1, so row 0 must keep its old pixels. The alpha is forced to 255
        // to make it an opaque fill.
        filled->FillRect(w, height - 1, 0, 1, colour | 0xFF000000u, 0);
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const uint32_t d = before[y * width + x];
                ASSERT_EQ(Pixel(*filled, x, y), x < w && y >= 1 ? colour | 0xFF000000u : d);
                if (x >= w)
                {
                    ASSERT_EQ(Pixel(*own, x, y), d);
                    ASSERT_EQ(Pixel(*covered, x, y), d);
                    // Past the drawn width there is no source pixel to look up: with width 30 and
                    // start 7, column 36 would ask for source column 43.
                    continue;
                }
                const uint32_t s = Pixel(*src, srcX + x, y);
                const unsigned m8 = static_cast<const unsigned char*>(a8->GetMemory())[y * width + srcX + x];
                // Only the alpha byte of an ARGB32 mask is a weight; its random colour bits must
                // not matter.
                const unsigned m32 = Pixel(*argbMask, srcX + x, y) >> 24;
                ASSERT_EQ(Pixel(*own, x, y), MixLinear(d, s, s >> 24)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*underA8, x, y), MixLinear(d, s, m8)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*underArgb, x, y), MixLinear(d, s, m32)) << round << ":" << x << "," << y;
                // Coverage 255 stores the colour bit for bit, its random alpha included; smaller
                // weights go through the blend.
                ASSERT_EQ(Pixel(*covered, x, y), m8 == 255 ? colour : BlitMix(d, colour, m8))
                    << round << ":" << x << "," << y;
            }
        }
    }
}

// An opaque fill from every pixel of a vector's width on, as wide as a few vectors or as none: the first
// pixels of a row may be written one by one, the rest a vector at a time, and nothing beside the rectangle.
TEST_P(RowLevels, OpaqueFillsFromEveryStartWriteTheirRectangleAlone)
{
    VorbFixture vorb;
    const unsigned width = 48;
    const unsigned height = 3;
    const uint32_t colour = 0xFF3060C0u;
    for (unsigned x = 0; x < 16; ++x)
    {
        // Width 0 is included and must write nothing. With starts 0 to 15 and widths up to the
        // row's end this makes 664 rectangles.
        for (unsigned w = 0; x + w <= width; ++w)
        {
            // A new target for each rectangle, since pixels left by an earlier fill would hide a
            // missing write.
            BitmapPtr dst = MakeFormat(T, width, height, D);
            dst->FillRect(w, 1, static_cast<int>(x), 1, colour, 0);
            for (unsigned y = 0; y < height; ++y)
            {
                for (unsigned i = 0; i < width; ++i)
                {
                    const bool inside = y == 1 && i >= x && i < x + w;
                    ASSERT_EQ(Pixel(*dst, i, y), inside ? colour : D)
                        << "from " << x << ", width " << w << ": " << i << "," << y;
                }
            }
        }
    }
}

TEST(Vorb_BitmapARGB32, DebugFontCharDrawsOnlyWhollyInsideTheClipRectangle)
{
    VorbFixture vorb;
    const DebugGlyph glyph('A');
    const int width = int(glyph.width);
    BitmapPtr bitmap = MakeFormat(T, 20, 12, D);
    ExpectGlyphDrawn(*bitmap, glyph, 2, 1, 0xFF00FF00u, 0xFF00FF00u, D);

    // Right edge at x + width = x2 still draws; one further and the glyph is left out, width returned all the
    // same.
    BitmapPtr edge = MakeFormat(T, 20, 12, D);
    edge->SetCliprect(0, 0, 9, 10);
    ExpectGlyphDrawn(*edge, glyph, 9 - width, 2, 0xFF00FF00u, 0xFF00FF00u, D);

    // One target serves the three refused positions, because a glyph that is left out must leave
    // it unchanged.
    BitmapPtr clipped = MakeFormat(T, 20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    ExpectGlyphLeftOut(*clipped, glyph, 10 - width, 2, 0xFF00FF00u, D);
    {
        SCOPED_TRACE("bottom at y2 + 1");
        ExpectGlyphLeftOut(*clipped, glyph, 1, 3, 0xFF00FF00u, D);
    }
    // One column past the left edge is enough to drop the glyph; the columns still inside are not
    // drawn.
    ExpectGlyphLeftOut(*clipped, glyph, -1, 0, 0xFF00FF00u, D);
    // A space has no width to return.
    EXPECT_EQ(clipped->DebugFontChar(' ', 0, 0, 0xFF00FF00u), 0u);
}

TEST(Vorb_BitmapARGB32, ScreensOfTypeFourDrawIntoARGB32Buffers)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 6u, 4u, 2u, 0u);
    ASSERT_NE(screen, nullptr);
    // The screen's drawing calls below write into this bitmap, so the pointer is used only until
    // the screen is released.
    Vorb_Bitmap* buffer = screen->GetActiveBitmap();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetType(), unsigned(VORB_TYPE_ARGB32));
    EXPECT_EQ(screen->ColorFromRGB(1, 2, 3), 0xFF010203u);
    screen->Clear(D);
    // Two by two from (1, 1): the diagonal checks see both ends of the square and the pixels just
    // outside it.
    screen->FillRect(2, 2, 1, 1, 0xFFFFFFFFu, 0);
    EXPECT_EQ(Pixel(*buffer, 0, 0), D);
    EXPECT_EQ(Pixel(*buffer, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*buffer, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*buffer, 3, 3), D);
    screen->Release();
}

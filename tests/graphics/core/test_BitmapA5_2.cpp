/*
 * Checks the byte-per-pixel A5_2 bitmap from two sides. As a destination it can be cleared and it
 * converts colours as plain grey, but the drawing calls leave its bytes alone. As a source or mask
 * for ARGB32 bitmaps, its bytes are read as a level and a class, and the results are compared with
 * the reference mixing functions. Bitmaps created through a screen must be gone before that screen
 * is released.
 */
#include "graphics/Argb32Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapA5_2.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_DebugFont.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace argbref;
using namespace formattest;

// The destination colour under the ARGB32 draws. Its channels all differ, so a mix that swaps
// channels shows up.
const uint32_t D = 0xFF204060u;

// One A5_2 byte per case in a row, made through the screen as the program makes it.
struct A5_2Row
{
    // The width is the number of bytes, so pixel i is bytes[i]. With a single row the pitch does
    // not matter to the copy.
    explicit A5_2Row(Vorb_Screen* screen, const std::vector<unsigned char>& bytes)
        : bitmap(screen->CreateBitmap(VORB_TYPE_A5_2, unsigned(bytes.size()), 1, false, nullptr))
    {
        unsigned char* p = static_cast<unsigned char*>(bitmap->Lock());
        std::memcpy(p, bytes.data(), bytes.size());
        bitmap->Unlock(0, 0, 0, 0);
    }
    // Must be destroyed before the screen that created it is released, so a row belongs in an
    // inner scope.
    BitmapPtr bitmap;
};
} // namespace

TEST(Vorb_BitmapA5_2, MemoryClearAndConversions)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    BitmapPtr bitmap(screen->CreateBitmap(VORB_TYPE_A5_2, 5, 3, false, nullptr));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetType(), unsigned(VORB_TYPE_A5_2));
    EXPECT_EQ(bitmap->GetPitch(), 5u);
    EXPECT_FALSE(bitmap->HasAlpha());

    bitmap->SetCliprect(1, 1, 2, 1);
    // Only the low byte is stored, so 0x1FF fills with 0xFF. The clip set just before must not
    // limit it: all 5 * 3 bytes change.
    bitmap->Clear(0x1FF);
    const unsigned char* p = static_cast<const unsigned char*>(bitmap->GetMemory());
    for (unsigned i = 0; i < 15; ++i)
    {
        EXPECT_EQ(p[i], 0xFF) << i;
    }

    // The values fit (r + 2g + b) / 4 rounded down: 255 / 4 = 63 for red and 510 / 4 = 127 for
    // green.
    EXPECT_EQ(bitmap->ColorFromRGB(255, 0, 0), 63u) << "a grey byte, not a class-coded pixel";
    EXPECT_EQ(bitmap->ColorFromRGB(0, 255, 0), 127u);
    // White gives 1020 / 4 = 255, and the alpha of 7 has no effect.
    EXPECT_EQ(bitmap->ColorFromARGB(7, 255, 255, 255), 255u);
    unsigned char r = 0, g = 0, b = 0;
    // Only the low byte 0x12 is used, and it becomes all three channels.
    EXPECT_TRUE(bitmap->ColorToRGB(0xABCD12u, r, g, b));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x12);
    EXPECT_EQ(b, 0x12);

    // Six bytes for 3 by 2 pixels. The vector is declared outside the block because the bitmap
    // uses this memory directly and must go first.
    std::vector<unsigned char> memory(6, 0x33);
    {
        BitmapPtr external(screen->CreateBitmap(VORB_TYPE_A5_2, 3, 2, true, memory.data()));
        ASSERT_NE(external, nullptr);
        EXPECT_EQ(external->GetMemory(), memory.data());
        external->Clear(0x86);
    }
    // Read after the bitmap is gone: its writes went to the caller's memory and remain there.
    EXPECT_EQ(memory[5], 0x86);

    bitmap.reset();
    screen->Release();
}

TEST(Vorb_BitmapA5_2, DrawingIntoItDoesNothing)
{
    VorbFixture vorb;
    // Comes before the text calls below, so that they run with the debug font set up.
    DebugFont_Init();
    Vorb_BitmapA5_2 bitmap(nullptr, 6, 4, false, nullptr);
    // The marker value. Clear is the one call here that may write to the bitmap, so any other byte
    // at the end means a drawing call has changed it.
    bitmap.Clear(0x42);
    Vorb_BitmapA5_2 src(nullptr, 6, 4, false, nullptr);
    // 0x86 is the full class, which does draw on an ARGB32 bitmap, so the blits are not empty
    // merely because of their source.
    src.Clear(0x86);
    const Vorb_Vector2 from(0.0f, 0.0f);
    const Vorb_Vector2 to(5.0f, 3.0f);
    const Vorb_Coord2D triangle[] = {{0, 0}, {5, 0}, {0, 3}};

    // The calls use rectangles inside the bitmap and full alpha where they take one, so clipping
    // or fading cannot be why nothing is drawn.
    bitmap.FillRect(6, 4, 0, 0, 0xFFFFFFFFu, 0);
    bitmap.FillRect(6, 4, 0, 0, 0x00000000u, VORB_FLAG_REPLACE);
    bitmap.Blit(&src, 6, 4, 0, 0, 0, 0, 0, 255, 0);
    bitmap.BlitAlpha(&src, nullptr, 6, 4, 0, 0, 0, 0, 0, 255);
    bitmap.BlitColor(&src, 6, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
    bitmap.Blit2Color(&src, 6, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
    bitmap.StretchBlit(&src, 6, 4, 0, 0, 6, 4, 0, 0, 0, 255, 0);
    bitmap.StretchBlitAlpha(&src, nullptr, 6, 4, 0, 0, 6, 4, 0, 0, 0, 255);
    bitmap.StretchBlitColor(&src, 6, 4, 0, 0, 6, 4, 0, 0, 0xFF, 0, 255);
    bitmap.StretchBlit2Color(&src, 6, 4, 0, 0, 6, 4, 0, 0, 0xFF, 0xFF, 0, 255);
    bitmap.RotBlit(&src, 6, 4, 0, 0, 3.0f, 2.0f, 0.5f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
    bitmap.RotBlitAlpha(&src, nullptr, 6, 4, 0, 0, 3.0f, 2.0f, 0.5f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255);
    bitmap.RotBlitColor(&src, 6, 4, 0, 0, 3.0f, 2.0f, 0xFF, 0.5f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255);
    bitmap.RotBlit2Color(&src, 6, 4, 0, 0, 3.0f, 2.0f, 0xFF, 0xFF, 0.5f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255);
    bitmap.DrawLine(from, to, 0xFF, 0, 2.0f, 0.0f);
    bitmap.DrawDot(2.0f, 2.0f, 2.0f, 0xFF, 0);
    bitmap.DrawPolygon(triangle, 3, 0xFF, 0);
    EXPECT_EQ(bitmap.DebugFontChar('A', 0, 0, 0xFF), 0u);
    bitmap.DebugText("AB", 0, 0, 0xFFFFFFFFu);
    int width = 0, height = 0;
    bitmap.DebugTextMeasure("AB", 0, 0, width, height);

    const unsigned char* p = static_cast<const unsigned char*>(bitmap.GetMemory());
    // One check after all the calls covers all 6 * 4 bytes. A failure names the byte, not the call
    // that changed it.
    for (unsigned i = 0; i < 24; ++i)
    {
        EXPECT_EQ(p[i], 0x42) << i;
    }
}

// The levels and classes that the ARGB32 operations read from a real A5_2 bitmap.
TEST(Vorb_BitmapA5_2, ARGB32ReadsItsLevelsAndClasses)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    // inner 0x82 (level 0x86), full, edge, outside, inner of level 255
    {
        // Bits 1 and 2 give the class: 0x80 is 0, 0x82 is 1, 0x84 is 2 and 0x86 is 3. The levels
        // fit b | (b >> 5): 0x82 | 0x04 = 0x86, and 0xFA | 0x07 = 0xFF.
        const A5_2Row row(screen, {0x82, 0x86, 0x84, 0x80, 0xFA});
        // A plain blit writes every pixel opaque, so edge and outside become black instead of
        // keeping the destination.
        const uint32_t expectBlit[] = {0xFF868686u, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu};
        // The level each pixel has as a mask. The full class counts as 255 whatever its upper bits
        // say, and edge and outside count as 0.
        const unsigned levels[] = {0x86, 255, 0, 0, 0xFF};

        const uint32_t s32 = 0xFFA0B0C0u;
        BitmapPtr colour(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        colour->Clear(s32);
        const uint32_t C = 0x80FF2000u;
        const uint32_t c1 = 0xFF0000FFu;
        const uint32_t c2 = 0x80FF0000u;

        BitmapPtr blit(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        BitmapPtr blitHalf(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        BitmapPtr masked(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        BitmapPtr itself(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        BitmapPtr covered(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        BitmapPtr twoColour(screen->CreateBitmap(VORB_TYPE_ARGB32, 5, 1, false, nullptr));
        for (Vorb_Bitmap* b :
             {blit.get(), blitHalf.get(), masked.get(), itself.get(), covered.get(), twoColour.get()})
        {
            // All six targets start from the same colour, since the expected values below are
            // mixes with D.
            b->Clear(D);
        }
        blit->Blit(row.bitmap.get(), 5, 1, 0, 0, 0, 0, 0, 255, 0);
        blitHalf->Blit(row.bitmap.get(), 5, 1, 0, 0, 0, 0, 0, 128, 0);
        masked->BlitAlpha(colour.get(), row.bitmap.get(), 5, 1, 0, 0, 0, 0, 0, 255);
        // Without a mask the source serves as its own, unlike the call above, which takes colour
        // from one bitmap and levels from another.
        itself->BlitAlpha(row.bitmap.get(), nullptr, 5, 1, 0, 0, 0, 0, 0, 255);
        covered->BlitColor(row.bitmap.get(), 5, 1, 0, 0, 0, 0, C, 0, 255);
        twoColour->Blit2Color(row.bitmap.get(), 5, 1, 0, 0, 0, 0, c1, c2, 0, 255);

        // The colour used when blending, with the level in the alpha byte too. Edge and outside
        // are fully transparent here, although the plain blit writes them as opaque black.
        const uint32_t classColour[] = {0x86868686u, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu};
        for (unsigned i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            const unsigned m = levels[i];
            EXPECT_EQ(Pixel(*blit, i, 0), expectBlit[i]);
            EXPECT_EQ(Pixel(*blitHalf, i, 0), MixLinearSrcAlpha(D, classColour[i], 128));
            // Level 255 goes through the mix as well; only 0 is skipped.
            EXPECT_EQ(Pixel(*masked, i, 0), m == 0 ? D : MixLinear(D, s32, m));
            // Its own mask: classes 0 and 2 skip, a level of 255 writes the opaque class colour.
            const uint32_t own = m == 0     ? D
                                 : m == 255 ? (classColour[i] | 0xFF000000u)
                                            : BlitMix(D, classColour[i] | 0xFF000000u, m);
            EXPECT_EQ(Pixel(*itself, i, 0), own);
            // At level 255 the colour is stored as it is, keeping its alpha of 0x80, rather than
            // being mixed with D.
            EXPECT_EQ(Pixel(*covered, i, 0), m == 255 ? C : m == 0 ? D : BlitMix(D, C, m));
        }
        // Inner pixels mix from the first colour to the second by level, so D does not show
        // through.
        EXPECT_EQ(Pixel(*twoColour, 0, 0), BlitMix(c1, c2, 0x86));
        EXPECT_EQ(Pixel(*twoColour, 1, 0), c2);
        // The edge class, which counts as 0 in the other draws, here covers D with the first
        // colour by its own level 0x84.
        EXPECT_EQ(Pixel(*twoColour, 2, 0), BlitMix(D, c1, 0x84));
        EXPECT_EQ(Pixel(*twoColour, 3, 0), D);
        // An inner pixel at level 255 reaches the second colour in full, the same result as the
        // full class.
        EXPECT_EQ(Pixel(*twoColour, 4, 0), c2);

    } // the bitmaps go before their screen
    screen->Release();
}

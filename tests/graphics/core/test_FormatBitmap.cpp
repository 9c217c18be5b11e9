/*
 * Runs the same checks over lists of pixel types: creating bitmaps and screens, copying rows,
 * copying a bitmap onto itself, drawing from bitmaps without memory, and locking run-length
 * sources. Each test sets up a VorbFixture before it makes a bitmap, draws through the bitmap
 * interface and reads single pixels back in the format's own layout. Expected pixels are worked
 * out from coordinates or by a simple model of the copy, so that no test needs to know how a
 * format packs its channels.
 */
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

// Behaviour every pixel format shares, run over each registered format; a new format joins by its type code.

namespace
{
using namespace formattest;

// An entry is used both as the type of a created bitmap and as the type of a screen's own buffers,
// so a type that supports only one of the two does not belong here.
const unsigned kFormats[] = {VORB_TYPE_RGB32, VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444};
// Formats whose plain blit copies whole rows.
const unsigned kRowCopyFormats[] = {VORB_TYPE_RGB32, VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444, VORB_TYPE_A8};

// Random pixels in the format's own layout, every bit possible.
uint32_t RandomPixel(std::mt19937& random, unsigned type)
{
    const unsigned bytes = Vorb_WholeBytesPerPixel(type);
    // Four bytes take the random word as it is, because shifting 1u by 32 would be undefined. Two
    // bytes give the mask (1 << 16) - 1 = 0xFFFF and one byte gives 0xFF, so the value always fits
    // the pixel it is written to.
    return bytes == 4 ? static_cast<uint32_t>(random())
                      : static_cast<uint32_t>(random()) & ((1u << (8 * bytes)) - 1);
}
} // namespace

TEST(Vorb_FormatBitmap, ScreensCreateEachFormat)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 8u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    for (unsigned type : kFormats)
    {
        SCOPED_TRACE(type);
        // The holder lives for one pass of the loop, so each bitmap is gone before the screen that
        // made it is released below.
        BitmapPtr bitmap(screen->CreateBitmap(type, 5, 3, false, nullptr));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetType(), type);
        EXPECT_EQ(bitmap->GetPitch(), 5 * Vorb_WholeBytesPerPixel(type));
        ASSERT_NE(bitmap->GetMemory(), nullptr);
        bitmap->Clear(0xFFFFFFFFu);
        // The size comes before the position: this covers columns 1 and 2 of rows 1 and 2, and
        // leaves the corners in the clear colour.
        bitmap->FillRect(2, 2, 1, 1, 0xFF000000u, 0);
        // Pixels are compared with each other and not with constants, which keeps the check valid
        // for 16-bit and 32-bit layouts alike.
        EXPECT_EQ(Pixel(*bitmap, 0, 0), Pixel(*bitmap, 4, 2));
        EXPECT_NE(Pixel(*bitmap, 1, 1), Pixel(*bitmap, 0, 0));
    }
    screen->Release();

    // A screen whose buffers are of the format draws through it.
    for (unsigned type : kFormats)
    {
        SCOPED_TRACE(type);
        Vorb_Screen* own = vorb.library->CreateScreen(0u, type, 6u, 4u, 1u, 0u);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own->GetActiveBitmap(), nullptr);
        EXPECT_EQ(own->GetActiveBitmap()->GetType(), type);
        own->Release();
    }
}

TEST(Vorb_FormatBitmap, WholeRowCopyEqualsThePerPixelPath)
{
    VorbFixture vorb;
    std::mt19937 random(3);
    for (unsigned type : kRowCopyFormats)
    {
        SCOPED_TRACE(type);
        PlainPtr src(new TestPlainBitmap(type, 9, 7));
        for (unsigned i = 0; i < 63; ++i)
        {
            SetPixel(*src, i % 9, i / 9, RandomPixel(random, type));
        }
        const uint32_t d = RandomPixel(random, type);
        BitmapPtr copied = MakeFormat(type, 8, 6, d);
        BitmapPtr perPixel = MakeFormat(type, 8, 6, d);
        // The rectangle is left, top, right, bottom with the last column and row included: columns
        // 1 to 6 and rows 0 to 4.
        copied->SetCliprect(1, 0, 6, 4);
        perPixel->SetCliprect(1, 0, 6, 4);
        copied->Blit(src.get(), 9, 7, 1, 2, -1, 1, 0, 255, 0);
        // Nothing is scaled here, so the bilinear flag must not change a pixel; it is the only
        // difference between the two calls.
        perPixel->Blit(src.get(), 9, 7, 1, 2, -1, 1, VORB_FLAG_BILINEAR, 255, 0);
        for (unsigned y = 0; y < 6; ++y)
        {
            for (unsigned x = 0; x < 8; ++x)
            {
                // The left, right and bottom limits come from the clip rectangle, the top one from
                // the target row 1. The source start (1, 2) lands on (-1, 1), so target (x, y)
                // reads source (x + 2, y + 1): (1, 1) takes (3, 2) and (6, 4) takes (8, 5). The
                // requested 9 by 7 block also runs past the source's edge and has to be cut.
                const bool inside = x >= 1 && x <= 6 && y >= 1 && y <= 4;
                const uint32_t expected = inside ? Pixel(*src, x + 2, y + 1) : d;
                EXPECT_EQ(Pixel(*copied, x, y), expected) << x << "," << y;
                EXPECT_EQ(Pixel(*perPixel, x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(Vorb_FormatBitmap, CopyOntoItselfMovesOverlappingRows)
{
    VorbFixture vorb;
    for (unsigned type : kRowCopyFormats)
    {
        SCOPED_TRACE(type);
        BitmapPtr bitmap = MakeFormat(type, 8, 2, 0);
        for (unsigned x = 0; x < 8; ++x)
        {
            SetPixel(*bitmap, x, 0, x);
            SetPixel(*bitmap, x, 1, 100 + x);
        }
        // Columns 0 to 5 move to 2 to 7 within the same rows. A plain left-to-right pixel copy
        // would read what it had just written and give 0, 1, 0, 1, 0, 1, 0, 1 instead of the row
        // expected below.
        bitmap->Blit(bitmap.get(), 6, 2, 0, 0, 2, 0, 0, 255, 0);
        const uint32_t row0[] = {0, 1, 0, 1, 2, 3, 4, 5};
        for (unsigned x = 0; x < 8; ++x)
        {
            EXPECT_EQ(Pixel(*bitmap, x, 0), row0[x]);
            EXPECT_EQ(Pixel(*bitmap, x, 1), 100 + row0[x]);
        }
    }
}

// Rows without gaps in both bitmaps are copied as one block, others row by row; onto itself the rows are
// taken from the top down as the walk takes them, so a block moved down repeats the rows it overwrote.
TEST(Vorb_FormatBitmap, CopiesOfWholeRowsAndOfPartsGiveTheRowWalk)
{
    VorbFixture vorb;
    const unsigned kWidth = 8;
    const unsigned kHeight = 7;
    struct Case
    {
        const char* name;
        bool itself;
        // Width of the separate source bitmap; a case that copies onto itself must give kWidth,
        // since the model indexes with that.
        unsigned srcWidth;
        unsigned width;
        unsigned height;
        unsigned srcX;
        unsigned srcY;
        int dstX;
        int dstY;
    };
    // Each block must lie wholly inside both bitmaps with a target that is not negative, because
    // the model below does no clipping and casts the target to unsigned.
    const Case cases[] = {
        {"whole rows", false, kWidth, kWidth, 4, 0, 2, 0, 1},
        {"whole rows of a narrower source", false, 5, 5, 4, 0, 1, 2, 3},
        {"part of each row", false, kWidth, 5, 4, 1, 2, 3, 1},
        {"whole rows up onto itself", true, kWidth, kWidth, 5, 0, 2, 0, 0},
        {"whole rows one down onto itself", true, kWidth, kWidth, 5, 0, 0, 0, 1},
        {"whole rows three down onto itself", true, kWidth, kWidth, 4, 0, 0, 0, 3},
        {"whole rows apart onto itself", true, kWidth, kWidth, 3, 0, 0, 0, 4},
        {"part of each row down and right onto itself", true, kWidth, 6, 4, 0, 0, 2, 1},
    };
    std::mt19937 random(11);
    for (unsigned type : kRowCopyFormats)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << type << ", " << c.name);
            BitmapPtr dst = MakeFormat(type, kWidth, kHeight, 0);
            BitmapPtr other = MakeFormat(type, c.srcWidth, kHeight, 0);
            Vorb_Bitmap& src = c.itself ? *dst : *other;
            for (unsigned y = 0; y < kHeight; ++y)
            {
                for (unsigned x = 0; x < kWidth; ++x)
                {
                    SetPixel(*dst, x, y, RandomPixel(random, type));
                }
                for (unsigned x = 0; x < c.srcWidth; ++x)
                {
                    SetPixel(*other, x, y, RandomPixel(random, type));
                }
            }
            // The walk: each row read whole, then written, from the top row down.
            std::vector<uint32_t> expected(kWidth * kHeight);
            for (unsigned y = 0; y < kHeight; ++y)
            {
                for (unsigned x = 0; x < kWidth; ++x)
                {
                    expected[y * kWidth + x] = Pixel(*dst, x, y);
                }
            }
            for (unsigned row = 0; row < c.height; ++row)
            {
                std::vector<uint32_t> read(c.width);
                for (unsigned x = 0; x < c.width; ++x)
                {
                    // A copy onto itself reads from the model, which already holds the rows
                    // written so far. Moving five rows one down therefore copies row 0 into row 1,
                    // then that copy into row 2, until rows 1 to 5 all equal the old row 0.
                    read[x] = c.itself ? expected[(c.srcY + row) * kWidth + c.srcX + x]
                                       : Pixel(src, c.srcX + x, c.srcY + row);
                }
                for (unsigned x = 0; x < c.width; ++x)
                {
                    expected[(unsigned(c.dstY) + row) * kWidth + unsigned(c.dstX) + x] = read[x];
                }
            }
            dst->Blit(&src, c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY, 0, 255, 0);
            for (unsigned y = 0; y < kHeight; ++y)
            {
                for (unsigned x = 0; x < kWidth; ++x)
                {
                    EXPECT_EQ(Pixel(*dst, x, y), expected[y * kWidth + x]) << x << "," << y;
                }
            }
        }
    }
}

TEST(Vorb_FormatBitmap, SourcesWithoutMemoryDrawNothing)
{
    VorbFixture vorb;
    for (unsigned type : kFormats)
    {
        SCOPED_TRACE(type);
        const Vorb_BitmapCreator_t create = Vorb_GetBitmapCreator(type);
        ASSERT_NE(create, nullptr);
        // Passing true as the fourth argument yields a bitmap that has a size but no pixels, as
        // the next line confirms.
        BitmapPtr empty(create(nullptr, 4, 4, true, nullptr));
        ASSERT_EQ(empty->GetMemory(), nullptr);
        empty->Clear(0xFFFFFFFFu);
        empty->FillRect(4, 4, 0, 0, 0x80FFFFFFu, 0);
        BitmapPtr dst = MakeFormat(type, 4, 4, 0x1234);
        dst->Blit(empty.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
        // The source here is the valid target itself, so the mask is the only bitmap that lacks
        // memory.
        dst->BlitAlpha(dst.get(), empty.get(), 4, 4, 0, 0, 0, 0, 0, 255);
        dst->BlitColor(empty.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
        dst->Blit2Color(empty.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
        ExpectEveryPixel(*dst, 0x1234u);
    }
}

// A run-length source is locked to decode it and unlocked again, once per drawing call that reads it; the
// formats that cannot draw one, and a rectangle clipped away, leave it alone.
TEST(Vorb_FormatBitmap, RunLengthSourcesAreLockedAndUnlocked)
{
    VorbFixture vorb;
    struct Case
    {
        unsigned dstType;
        unsigned srcType;
        unsigned char blitAlpha;
        unsigned char maskAlpha;
        unsigned locks; // per drawing call
    };
    const Case cases[] = {
        {VORB_TYPE_ARGB32, VORB_TYPE_RGB32RLE8, 255, 128, 1},
        {VORB_TYPE_ARGB4444, VORB_TYPE_RGB32RLE8, 255, 128, 1},
        {VORB_TYPE_RGB32, VORB_TYPE_RGB32RLE16, 128, 255, 1},
        {VORB_TYPE_RGB565, VORB_TYPE_RGB32RLE8, 255, 255, 1},
        {VORB_TYPE_RGB565, VORB_TYPE_RGB32RLE16, 255, 255, 1},
        {VORB_TYPE_RGB555, VORB_TYPE_RGB32RLE8, 255, 255, 0},
        {VORB_TYPE_RGB555, VORB_TYPE_RGB32RLE16, 255, 255, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dstType << " from " << c.srcType);
        BitmapPtr dst = MakeFormat(c.dstType, 4, 4, 0x1234);
        PlainPtr rle = MakeSource(c.srcType, 0, 2, 2);
        dst->Blit(rle.get(), 2, 2, 0, 0, 1, 1, 0, c.blitAlpha, 0);
        dst->BlitAlpha(rle.get(), nullptr, 2, 2, 0, 0, 1, 1, 0, c.maskAlpha);
        // Two drawing calls have been made by now, Blit and BlitAlpha, hence twice the count per
        // call: 2 for a type that is decoded, 0 for one that is not.
        EXPECT_EQ(rle->locks, 2 * c.locks);
        EXPECT_EQ(rle->unlocks, 2 * c.locks);
        EXPECT_FALSE(rle->IsLocked());
        // The target (10, 10) lies outside the 4 by 4 bitmap, so the counters must stay where they
        // were.
        dst->Blit(rle.get(), 2, 2, 0, 0, 10, 10, 0, 255, 0);
        EXPECT_EQ(rle->locks, 2 * c.locks) << "clipped away: nothing to decode";
    }
}

/*
 * Checks the 8-bit grey bitmap pixel by pixel against expected levels, written out as numbers or
 * worked out by the a8ref and argbref helpers. Many cases are table rows: a row's value becomes a
 * one-pixel source or mask, DrawMiddle draws it onto the middle of three pixels and hands back the
 * level there for comparison. Other tests use larger bitmaps for clipping, source offsets,
 * overlapping copies and glyphs. The last test turns the roles round, with grey bitmaps feeding
 * draws into 32-bit ones. Every test builds a VorbFixture first, so bitmaps held in local handles
 * are released before the fixture goes.
 */
#include "A8Reference.h"
#include "TestBitmap.h"
#include "TestPlainBitmap.h"

#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace
{
// std::unique_ptr does not call its deleter on a null pointer, so an empty mask handle ends
// without a Release call.
struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_BitmapA8, Released> A8Ptr;
typedef std::unique_ptr<Vorb_Bitmap, Released> BitmapPtr;

// Stands in a table's mask type column for no mask at all: the test then passes a null pointer to
// BlitAlpha and does not call MakeSource with this value.
const unsigned kNullMask = 0xFFFFFFFFu;
// At 80 it lies between the darker source 0x20 and the brighter 0xC0 of the tables, so mixes go
// both down and up, and the two directions round differently.
const unsigned D = 0x50; // destination level

// Clear covers the whole bitmap, so no test reads a level that was not set. The last constructor
// argument is null, so the bitmap brings its own memory; the coverage test passes an array there
// instead.
A8Ptr MakeA8(unsigned width, unsigned height, unsigned level)
{
    A8Ptr bitmap(new Vorb_BitmapA8(nullptr, width, height, false, nullptr));
    bitmap->Clear(level);
    return bitmap;
}

// Rows are found through the pitch and not the width, with one byte per pixel. y is widened to
// size_t before the product so that it cannot wrap at 32 bits. Nothing checks the range, so x and
// y must lie inside the bitmap.
unsigned Level(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    return static_cast<const unsigned char*>(bitmap.GetMemory())[size_t(y) * bitmap.GetPitch() + x];
}

void SetLevel(Vorb_Bitmap& bitmap, unsigned x, unsigned y, unsigned v)
{
    static_cast<unsigned char*>(bitmap.GetMemory())[size_t(y) * bitmap.GetPitch() + x] =
        static_cast<unsigned char>(v);
}

// A source or mask of any type code, every pixel holding value in that type's layout.
BitmapPtr MakeSource(unsigned type, uint32_t value, unsigned width = 1, unsigned height = 1)
{
    TestPlainBitmap* bitmap = new TestPlainBitmap(type, width, height);
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            // The casts keep the low bytes, so the tables give each number in its format's own
            // width, such as 0x8410 for a 16-bit pixel. A format without a case here keeps
            // whatever TestPlainBitmap starts with.
            switch (Vorb_WholeBytesPerPixel(type))
            {
            case 4:
                bitmap->Set<uint32_t>(x, y, value);
                break;
            case 2:
                bitmap->Set<uint16_t>(x, y, static_cast<uint16_t>(value));
                break;
            case 1:
                bitmap->Set<uint8_t>(x, y, static_cast<uint8_t>(value));
                break;
            default:
                break;
            }
        }
    }
    return BitmapPtr(bitmap);
}

// Draws onto the middle pixel of a row of three and checks that the neighbours stay as they were.
template <class Draw> unsigned DrawMiddle(unsigned d, Draw draw)
{
    A8Ptr dst = MakeA8(3, 1, d);
    draw(*dst);
    // EXPECT is used because googletest's ASSERT macros return without a value, which a function
    // returning a level cannot do. A failure is recorded and the middle level still goes back to
    // the caller.
    EXPECT_EQ(Level(*dst, 0, 0), d);
    EXPECT_EQ(Level(*dst, 2, 0), d);
    return Level(*dst, 1, 0);
}
} // namespace

TEST(Vorb_BitmapA8, MemoryAndColourConversions)
{
    VorbFixture vorb;
    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    // The screen is 32-bit, yet the bitmap is grey: its type comes from the argument and not from
    // the screen that makes it.
    BitmapPtr made(screen->CreateBitmap(VORB_TYPE_A8, 7, 3, false, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), unsigned(VORB_TYPE_A8));
    // Seven pixels take seven bytes, so rows are not padded to a multiple of four.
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
        // The vector is declared outside this block, so its bytes are still there when the bitmap
        // over them is released.
        BitmapPtr external(screen->CreateBitmap(VORB_TYPE_A8, 5, 2, true, glyph.data()));
        ASSERT_NE(external, nullptr);
        EXPECT_EQ(external->GetMemory(), glyph.data());
        EXPECT_EQ(external->GetPitch(), 5u);
    }

    // The results fit (R + 2G + B) / 4 rounded down: 255 / 4 = 63, 510 / 4 = 127 and 1020 / 4 =
    // 255. Green counts double, and white reaches the full 255.
    EXPECT_EQ(made->ColorFromRGB(255, 0, 0), 63u);
    EXPECT_EQ(made->ColorFromRGB(0, 255, 0), 127u);
    EXPECT_EQ(made->ColorFromRGB(0, 0, 255), 63u);
    EXPECT_EQ(made->ColorFromRGB(255, 255, 255), 255u);
    EXPECT_EQ(made->ColorFromARGB(0, 255, 255, 255), 255u) << "the alpha is dropped";
    unsigned char r = 0, g = 0, b = 0;
    // Only the low byte of the word counts as the grey, so 0x12345678 gives 0x78 in all three
    // channels.
    EXPECT_TRUE(made->ColorToRGB(0x12345678u, r, g, b));
    EXPECT_EQ(r, 0x78);
    EXPECT_EQ(g, 0x78);
    EXPECT_EQ(b, 0x78);
    // The bitmap still refers to its screen, so it is released before the screen is.
    made.reset();
    screen->Release();
}

TEST(Vorb_BitmapA8, ClearIgnoresTheClipRectangle)
{
    VorbFixture vorb;
    A8Ptr bitmap = MakeA8(5, 3, 0);
    // Clip corners are inclusive, so this leaves two pixels of one row, yet Clear must reach all
    // fifteen. It takes the low byte 0x42 as the level and does not convert the colour, whose grey
    // would be 749 / 4 = 187.
    bitmap->SetCliprect(1, 1, 2, 1);
    bitmap->Clear(0xABCDEF42u);
    for (unsigned i = 0; i < 15; ++i)
    {
        EXPECT_EQ(Level(*bitmap, i % 5, i / 5), 0x42u);
    }
}

TEST(Vorb_BitmapA8, FillRect)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned d;
        uint32_t colour;
        unsigned flags;
        unsigned inside;
        // True where VORB_FLAG_CLIPPED says that the caller has done the clipping: the whole
        // rectangle is filled and the clip rectangle has no say.
        bool beyondClip;
    };
    const unsigned R = VORB_FLAG_REPLACE;
    // Alpha 255 writes the grey and alpha 0 leaves the pixel, unless VORB_FLAG_REPLACE asks for
    // the grey even then: 0x00FFFFFF writes 255 and 0x00000000 writes 0. At alpha 128 the flag
    // makes no difference. Over 0, white at alpha 128 gives 255 × 128 >> 8 = 127.
    const Case cases[] = {
        {"opaque writes the grey", D, 0xFF00FF00u, 0, 127, false},
        {"almost opaque red over 0", 0, 0xFEFF0000u, 0, 63, false},
        {"alpha 128 white over 0", 0, 0x80FFFFFFu, 0, 127, false},
        {"alpha 128 grey-mixes", D, 0x80A01030u, 0, a8ref::GreyMix(D, 0x80A01030u, 128), false},
        {"alpha 0 changes nothing", D, 0x00FFFFFFu, 0, D, false},
        {"alpha 0 fills with the flag", D, 0x00FFFFFFu, R, 255, false},
        {"transparent black clears a mask", D, 0x00000000u, R, 0, false},
        {"alpha 128 grey-mixes with the flag too", D, 0x80A01030u, R, a8ref::GreyMix(D, 0x80A01030u, 128),
         false},
        {"caller-clipped", D, 0xFFFFFFFFu, VORB_FLAG_CLIPPED, 255, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        A8Ptr bitmap = MakeA8(5, 4, c.d);
        bitmap->SetCliprect(1, 1, 2, 2);
        // The 4 × 3 rectangle shares four pixels with the clip rectangle, while the caller-clipped
        // case fills all twelve. Column 4 and row 3 lie outside the rectangle and must keep their
        // level in every case.
        bitmap->FillRect(4, 3, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                const bool inClip = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                const bool filled = x < 4 && y < 3 && (inClip || c.beyondClip);
                EXPECT_EQ(Level(*bitmap, x, y), filled ? c.inside : c.d) << x << "," << y;
            }
        }
    }
}

TEST(Vorb_BitmapA8, BlitBySourceType)
{
    VorbFixture vorb;
    const unsigned K = VORB_FLAG_COLORKEY;
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned flags;
        unsigned key;
        unsigned expected;
    };
    // A 32-bit source's alpha has no effect: 0x00A0B0C0 still writes (160 + 2 × 176 + 192) / 4 =
    // 176. Its pixel is cut to 24 bits for the key test but the key is not, so key 0x01A0B0C0
    // cannot match. An A8 source uses the key's low byte, so 0x140 matches 0x40; RGB565 uses the
    // whole key, so 0x18410 misses 0x8410. RGB565 0x8410 widens to 132, 130, 132, whose grey is
    // 524 / 4 = 131.
    const Case cases[] = {
        {"RGB32 grey", 1, 0x00A0B0C0u, 255, 0, 0, 176},
        {"ARGB32 grey ignores alpha", 4, 0x00A0B0C0u, 255, 0, 0, 176},
        {"ARGB32 mixes by the global alpha", 4, 0x00A0B0C0u, 128, 0, 0, a8ref::Mix(D, 176, 128)},
        {"RGB32 keyed by its low 24 bits", 1, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D},
        {"ARGB32 keyed below full", 4, 0xFFA0B0C0u, 128, K, 0xA0B0C0u, D},
        {"32-bit key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, 176},
        {"key without the flag", 1, 0x00A0B0C0u, 255, 0, 0xA0B0C0u, 176},
        {"A8 copies the byte", 5, 0x40, 255, 0, 0, 0x40},
        {"A8 per pixel at full strength", 5, 0x40, 255, VORB_FLAG_BILINEAR, 0, 0x40},
        {"A8 at alpha 0 leaves the destination", 5, 0x40, 0, 0, 0, D},
        {"A8 mixes", 5, 0xC0, 200, 0, 0, a8ref::Mix(D, 0xC0, 200)},
        {"A8 keyed", 5, 0x40, 255, K, 0x40, D},
        {"A8 keyed by the key's low byte", 5, 0x40, 128, K, 0x140, D},
        {"A8 keyed miss", 5, 0x41, 255, K, 0x40, 0x41},
        {"RGB565 grey of the plain widening", 6, 0x8410, 255, 0, 0, 131},
        {"RGB565 mixes", 6, 0x8410, 100, 0, 0, a8ref::Mix(D, 131, 100)},
        {"RGB565 keyed", 6, 0x8410, 255, K, 0x8410, D},
        {"RGB565 key above 0xFFFF skips nothing", 6, 0x8410, 255, K, 0x18410, 131},
        {"A5_2 draws nothing", 8, 0x86, 255, 0, 0, D},
        {"RGB555 draws nothing", 7, 0x7FFF, 255, 0, 0, D},
        {"A1 draws nothing", 9, 0xFF, 255, 0, 0, D},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 255, 0, 0, D},
        {"RLE8 draws nothing", 2, 0, 255, 0, 0, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr src = MakeSource(c.type, c.s);
        // Arguments run source, width, height, source position, destination position, so the 1
        // after the source position puts the pixel in the middle of the row.
        const unsigned result = DrawMiddle(
            D, [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        EXPECT_EQ(result, c.expected);
    }
}

TEST(Vorb_BitmapA8, RowCopyEqualsThePerPixelPath)
{
    VorbFixture vorb;
    // A fixed seed gives the same levels on every run, so a failure can be repeated.
    std::mt19937 random(11);
    A8Ptr src = MakeA8(9, 7, 0);
    for (unsigned i = 0; i < 63; ++i)
    {
        SetLevel(*src, i % 9, i / 9, random() & 0xFF);
    }
    A8Ptr copied = MakeA8(8, 6, D);
    A8Ptr perPixel = MakeA8(8, 6, D);
    copied->SetCliprect(1, 0, 6, 4);
    perPixel->SetCliprect(1, 0, 6, 4);
    // The two calls differ only in VORB_FLAG_BILINEAR, which the test uses to reach the per-pixel
    // path. The request is larger than what the source has from (1, 2) on and starts left of the
    // destination; clipping leaves columns 1 to 6 and rows 1 to 4. Destination (1, 1) must receive
    // source (3, 2).
    copied->Blit(src.get(), 9, 7, 1, 2, -1, 1, 0, 255, 0);
    perPixel->Blit(src.get(), 9, 7, 1, 2, -1, 1, VORB_FLAG_BILINEAR, 255, 0);
    for (unsigned y = 0; y < 6; ++y)
    {
        for (unsigned x = 0; x < 8; ++x)
        {
            const bool inside = x >= 1 && x <= 6 && y >= 1 && y <= 4;
            const unsigned expected = inside ? Level(*src, x + 2, y + 1) : D;
            EXPECT_EQ(Level(*copied, x, y), expected) << x << "," << y;
            EXPECT_EQ(Level(*perPixel, x, y), expected) << x << "," << y;
        }
    }

    // Onto itself, overlapping within a row.
    A8Ptr self = MakeA8(8, 1, 0);
    for (unsigned x = 0; x < 8; ++x)
    {
        SetLevel(*self, x, 0, x);
    }
    // Pixels 0 to 5 move to 2 to 7 in the same memory. A plain forward byte copy would read levels
    // it had already overwritten and give 0 1 0 1 0 1 0 1, so the copy must allow for overlap.
    self->Blit(self.get(), 6, 1, 0, 0, 2, 0, 0, 255, 0);
    const unsigned row[] = {0, 1, 0, 1, 2, 3, 4, 5};
    for (unsigned x = 0; x < 8; ++x)
    {
        EXPECT_EQ(Level(*self, x, 0), row[x]);
    }
}

TEST(Vorb_BitmapA8, BlitAlphaBySourceAndMask)
{
    VorbFixture vorb;
    const uint32_t s32 = 0x40A0B0C0u; // grey 176, alpha 0x40
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned maskType;
        uint32_t m;
        unsigned char alpha;
        unsigned expected;
    };
    // A 32-bit source at weight 255 writes its grey exactly, whereas an A8 source is still mixed:
    // 80 + ((192 - 80) × 255 >> 8) = 191, one short of 0xC0. The shift rounds down, so the darker
    // 0x20 is reached in full. Below full strength the weight is mask × alpha >> 8: 0x80 × 128
    // gives 64, and 1 × 128 gives 0, which skips the pixel.
    const Case cases[] = {
        {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, a8ref::GreyMix(D, s32, 0x40)},
        {"RGB32 by its own top byte", 1, s32, kNullMask, 0, 255, a8ref::GreyMix(D, s32, 0x40)},
        {"full mask writes the grey", 4, 0xFFA0B0C0u, kNullMask, 0, 255, 176},
        {"empty mask skips", 4, 0x00A0B0C0u, kNullMask, 0, 255, D},
        {"below full plain-mixes the grey", 4, 0x80A0B0C0u, kNullMask, 0, 128, a8ref::Mix(D, 176, 64)},
        {"weight rounding to 0 skips", 4, 0x01A0B0C0u, kNullMask, 0, 128, D},
        {"ARGB32 under A8", 4, s32, 5, 0x80, 255, a8ref::GreyMix(D, s32, 0x80)},
        {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, a8ref::GreyMix(D, s32, 0x86)},
        {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, D},
        {"ARGB32 under ARGB32 below full", 4, s32, 4, 0xC0000000u, 200,
         a8ref::Mix(D, 176, (0xC0 * 200) >> 8)},
        {"RGB32 under RGB32", 1, s32, 1, 0xFF000000u, 255, 176},
        {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, D},
        {"ARGB32 under A1 draws nothing", 4, s32, 9, 0xFF, 255, D},
        {"A8 by itself", 5, 0xC0, kNullMask, 0, 255, a8ref::Mix(D, 0xC0, 0xC0)},
        {"A8 under full mask ends one short of a brighter source", 5, 0xC0, 5, 0xFF, 255, 0xBF},
        {"A8 under full mask reaches a darker source", 5, 0x20, 5, 0xFF, 255, 0x20},
        {"A8 under empty mask", 5, 0xC0, 5, 0, 255, D},
        {"A8 below full", 5, 0xC0, 5, 0x80, 128, a8ref::Mix(D, 0xC0, 64)},
        {"A8 under A5_2", 5, 0xC0, 8, 0x86, 255, 0xBF},
        {"A8 under ARGB32", 5, 0xC0, 4, 0x80FFFFFFu, 255, a8ref::Mix(D, 0xC0, 0x80)},
        {"A8 under RGB565 draws nothing", 5, 0xC0, 6, 0xFFFF, 255, D},
        {"RGB565 ignores the mask", 6, 0x8410, 5, 0, 255, 130},
        {"RGB565 ignores a mask of any type", 6, 0x8410, 9, 0, 255, 130},
        {"RGB565 without mask", 6, 0x8410, kNullMask, 0, 255, 130},
        {"RGB565 at alpha 1 draws nothing", 6, 0x8410, 5, 0xFF, 1, D},
        {"RGB565 at alpha 2", 6, 0x8410, 5, 0xFF, 2, a8ref::Mix(D, 131, 1)},
        {"RGB565 below full uses the plain widening", 6, 0x8410, 5, 0xFF, 128, a8ref::Mix(D, 131, 127)},
        {"A5_2 draws nothing", 8, 0x86, 5, 0xFF, 255, D},
        {"RGB555 draws nothing", 7, 0x7FFF, 5, 0xFF, 255, D},
        {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, D},
    };
    // An RGB565 source draws by the global alpha alone, whatever mask comes with it: alpha 1 gives
    // weight 255 × 1 >> 8 = 0 and draws nothing, alpha 2 gives 1 and alpha 128 gives 127.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr src = MakeSource(c.type, c.s);
        // An empty handle makes mask.get() null, and BlitAlpha then weights a 32-bit source by its
        // top byte and an A8 source by its own level.
        BitmapPtr mask = c.maskType == kNullMask ? nullptr : MakeSource(c.maskType, c.m);
        const unsigned result = DrawMiddle(
            D, [&](Vorb_Bitmap& dst) { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, 0, c.alpha); });
        EXPECT_EQ(result, c.expected);
    }
}

// A mask is read in its own layout and must hold the source rectangle; a smaller one draws nothing rather
// than being read past its end.
TEST(Vorb_BitmapA8, BlitAlphaReadsTheMaskInItsOwnLayout)
{
    VorbFixture vorb;
    // The source alpha is 0, so a pixel that does get drawn proves that the weight came from the
    // mask.
    BitmapPtr src = MakeSource(VORB_TYPE_ARGB32, 0x00FFFFFFu, 4, 3);
    A8Ptr small = MakeA8(2, 2, 0xFF);
    A8Ptr dst = MakeA8(4, 3, D);
    dst->BlitAlpha(src.get(), small.get(), 4, 3, 0, 0, 0, 0, 0, 255);
    // This rectangle is as large as the mask but starts at (1, 1), so it would need mask column 2
    // and row 2, which a 2 × 2 mask does not have.
    dst->BlitAlpha(src.get(), small.get(), 2, 2, 1, 1, 0, 0, 0, 255);
    for (unsigned i = 0; i < 12; ++i)
    {
        EXPECT_EQ(Level(*dst, i % 4, i / 4), D);
    }

    // A full-size A8 mask under a 32-bit source: one byte per pixel at the source position.
    A8Ptr mask = MakeA8(4, 3, 0);
    // The draw below starts at source position (2, 1), so this mask pixel lands on destination (0,
    // 0) and the one at (3, 2) lands on (1, 1). Stepping through the mask in the source's four
    // bytes per pixel would pick up other bytes.
    SetLevel(*mask, 2, 1, 0xFF);
    SetLevel(*mask, 3, 2, 0x80);
    dst->BlitAlpha(src.get(), mask.get(), 2, 2, 2, 1, 0, 0, 0, 255);
    EXPECT_EQ(Level(*dst, 0, 0), 255u);
    EXPECT_EQ(Level(*dst, 1, 0), D);
    EXPECT_EQ(Level(*dst, 0, 1), D);
    EXPECT_EQ(Level(*dst, 1, 1), a8ref::GreyMix(D, 0xFFFFFFu, 0x80));
}

TEST(Vorb_BitmapA8, BlitColorByCoverage)
{
    VorbFixture vorb;
    const uint32_t C = 0x00FF4000u; // grey 95; its alpha plays no part
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned expected;
    };
    // For the formats that draw, coverage is the pixel's first byte in memory: 0x000000FF stored
    // little-endian begins with 0xFF and writes the grey (255 + 2 × 64) / 4 = 95, while 0xFF00
    // begins with 0 and draws nothing. An A5_2 byte is not split into level and class here, so
    // 0x84 is simply a weight of 132.
    const Case cases[] = {
        {"full coverage writes the grey", 5, 0xFF, 255, 95},
        {"partial coverage grey-mixes", 5, 0x80, 255, a8ref::GreyMix(D, C, 0x80)},
        {"no coverage", 5, 0, 255, D},
        {"below full", 5, 0xFF, 128, a8ref::GreyMix(D, C, 128)},
        {"below full, partial", 5, 0x40, 200, a8ref::GreyMix(D, C, argbref::Round255(0x40, 200))},
        {"alpha 0", 5, 0xFF, 0, D},
        {"A5_2 read as a coverage byte", 8, 0x84, 255, a8ref::GreyMix(D, C, 0x84)},
        {"ARGB32 read by its first byte", 4, 0x000000FFu, 255, 95},
        {"RGB565 read by its first byte", 6, 0xFF00, 255, D},
        {"A1 draws nothing", 9, 0xFF, 255, D},
        {"RLE8 draws nothing", 2, 0, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr src = MakeSource(c.type, c.s);
        const unsigned result = DrawMiddle(D, [&](Vorb_Bitmap& dst)
                                           { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, C, 0, c.alpha); });
        EXPECT_EQ(result, c.expected);
    }

    // A glyph over caller memory, read along its own rows.
    unsigned char glyph[] = {0, 0xFF, 0x80, 0xFF, 0, 0};
    // The draw takes two pixels per row from column 1: 0xFF, 0x80 and then 0, 0. The 0xFF that
    // begins the second row sits where a reader stepping by the drawn width of 2 would land, so a
    // wrong row step would show at (0, 1).
    Vorb_BitmapA8 coverage(nullptr, 3, 2, true, glyph);
    A8Ptr dst = MakeA8(2, 2, D);
    dst->BlitColor(&coverage, 2, 2, 1, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
    EXPECT_EQ(Level(*dst, 0, 0), 255u);
    EXPECT_EQ(Level(*dst, 1, 0), a8ref::GreyMix(D, 0xFFFFFFu, 0x80));
    EXPECT_EQ(Level(*dst, 0, 1), D);
    EXPECT_EQ(Level(*dst, 1, 1), D);
}

TEST(Vorb_BitmapA8, Blit2ColorByClass)
{
    VorbFixture vorb;
    const uint32_t c1 = 0xFF0000FFu; // grey 63
    const uint32_t c2 = 0x8000FF00u; // grey 127
    // Mixed in full colour first, because an inner edge blends c1 and c2 by the level 0x86 before
    // any grey is taken.
    const uint32_t inner = argbref::MixChannels(c1, c2, 0x86, 8);
    struct Case
    {
        const char* name;
        unsigned type;
        uint32_t s;
        unsigned char alpha;
        unsigned expected;
    };
    // Bytes 0x00 and 0xF8 are outside, 0x84 is an outer edge, 0x82 an inner edge and 0x86 inside.
    // An outer edge mixes c1 in by its level, so alpha 128 gives weight 132 × 128 >> 8 = 66. For
    // an inner edge the level has already gone into the colour mix, so alpha 128 gives 255 × 128
    // >> 8 = 127, the same as inside. The alpha 0x80 of c2 plays no part.
    const Case cases[] = {
        {"outside", 8, 0x00, 255, D},
        {"outside below full", 8, 0xF8, 128, D},
        {"outer edge", 8, 0x84, 255, a8ref::GreyMix(D, c1, 0x84)},
        {"outer edge at level 255", 8, 0xFC, 255, 63},
        {"outer edge below full", 8, 0x84, 128, a8ref::GreyMix(D, c1, (0x84 * 128) >> 8)},
        {"inner edge mixes the colours first", 8, 0x82, 255, a8ref::Grey(inner)},
        {"inner edge at level 255", 8, 0xFA, 255, 127},
        {"inner edge below full", 8, 0x82, 128, a8ref::GreyMix(D, inner, 127)},
        {"inner edge at level 255 below full", 8, 0xFA, 128, a8ref::GreyMix(D, c2, 127)},
        {"inside", 8, 0x86, 255, 127},
        {"inside below full", 8, 0x86, 128, a8ref::GreyMix(D, c2, 127)},
        {"inside at alpha 0", 8, 0x86, 0, D},
        {"inner edge at alpha 0", 8, 0x82, 0, D},
        {"outer edge at alpha 0", 8, 0x84, 0, D},
        {"A8 read as class bytes", 5, 0x86, 255, 127},
        {"ARGB32 read by its first byte", 4, 0x00000086u, 255, 127},
        {"A1 draws nothing", 9, 0xFF, 255, D},
        {"RLE16 draws nothing", 3, 0, 255, D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr src = MakeSource(c.type, c.s);
        const unsigned result = DrawMiddle(
            D, [&](Vorb_Bitmap& dst) { dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, c1, c2, 0, c.alpha); });
        EXPECT_EQ(result, c.expected);
    }
}

TEST(Vorb_BitmapA8, BlitsClipToTheClipRectangleAndTheSource)
{
    VorbFixture vorb;
    A8Ptr src = MakeA8(3, 3, 0xEE);
    A8Ptr dst = MakeA8(5, 5, D);
    dst->SetCliprect(1, 1, 3, 3);
    // Both draws can share one bitmap because their clipped areas do not meet: the blit fills (1,
    // 2) and (1, 3), the coverage draw fills (3, 1).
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
            EXPECT_EQ(Level(*dst, x, y), expected) << x << "," << y;
        }
    }
}

TEST(Vorb_BitmapA8, DebugFontCharWritesTheLowByte)
{
    VorbFixture vorb;
    DebugFont_Init();
    void* bits = nullptr;
    long glyphWidth = 0;
    long glyphHeight = 0;
    ASSERT_TRUE(DebugFont_GetChar('A', &bits, glyphWidth, glyphHeight));
    const unsigned char* glyph = static_cast<const unsigned char*>(bits);

    A8Ptr bitmap = MakeA8(20, 12, D);
    // The colour's low byte is written as the level, not its grey: 0xFFFFFF33 leaves 0x33, where
    // the grey would be 816 / 4 = 204.
    EXPECT_EQ(bitmap->DebugFontChar('A', 2, 1, 0xFFFFFF33u), unsigned(glyphWidth));
    for (long y = 0; y < glyphHeight; ++y)
    {
        for (long x = 0; x < glyphWidth; ++x)
        {
            EXPECT_EQ(Level(*bitmap, unsigned(2 + x), unsigned(1 + y)),
                      glyph[y * glyphWidth + x] ? 0x33u : D);
        }
    }

    A8Ptr clipped = MakeA8(20, 12, D);
    clipped->SetCliprect(0, 0, 9, 10);
    // Here x + width is 10, one past the clip edge 9, so the glyph is dropped as a whole and not
    // cut. Its width still comes back, so a caller can advance by it.
    EXPECT_EQ(clipped->DebugFontChar('A', 10 - int(glyphWidth), 2, 0x33u), unsigned(glyphWidth));
    for (unsigned i = 0; i < 240; ++i)
    {
        EXPECT_EQ(Level(*clipped, i % 20, i / 20), D);
    }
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
    // Weights favour 0 and 255 so that the kernels' short cuts run too.
    auto weight = [&random]() -> uint32_t
    {
        // Two of the four picks force a weight of 0 or 255; the other two take a random byte.
        const uint32_t pick = random() % 4;
        return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    };
    const unsigned width = 37;
    const unsigned height = 3;
    {
        // The enclosing block ends before screen->Release(), so the bitmaps made by the screen go
        // first.
        BitmapPtr a8(screen->CreateBitmap(VORB_TYPE_A8, width, height, false, nullptr));
        BitmapPtr colour(screen->CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr));
        ASSERT_NE(a8, nullptr);
        ASSERT_NE(colour, nullptr);
        unsigned char* m = static_cast<unsigned char*>(a8->Lock());
        unsigned char* c = static_cast<unsigned char*>(colour->Lock());
        std::vector<uint32_t> before(width * height);
        // A flat index works because rows have no padding: 37 bytes for the grey bitmap and 148
        // for the colour one. m and c are read again after Unlock, which relies on Lock having
        // returned the bitmap's own memory.
        for (unsigned i = 0; i < width * height; ++i)
        {
            m[i] = static_cast<unsigned char>(weight());
            const uint32_t s = static_cast<uint32_t>(random());
            std::memcpy(c + i * 4, &s, 4);
            before[i] = static_cast<uint32_t>(random());
        }
        a8->Unlock(0, 0, 0, 0);
        colour->Unlock(0, 0, 0, 0);

        const uint32_t paint = 0x9C30C060u;
        for (unsigned alpha : {255u, 100u})
        {
            SCOPED_TRACE(alpha);
            std::vector<BitmapPtr> dst;
            for (int i = 0; i < 4; ++i)
            {
                dst.emplace_back(screen->CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr));
                std::memcpy(dst.back()->GetMemory(), before.data(), before.size() * 4);
            }
            const unsigned char a = static_cast<unsigned char>(alpha);
            // Entry 0 uses the grey bitmap as a mask, entry 1 as coverage for a colour, entry 2 as
            // a plain source and entry 3 as a source weighted by its own bytes.
            dst[0]->BlitAlpha(colour.get(), a8.get(), width, height, 0, 0, 0, 0, 0, a);
            dst[1]->BlitColor(a8.get(), width, height, 0, 0, 0, 0, paint, 0, a);
            dst[2]->Blit(a8.get(), width, height, 0, 0, 0, 0, 0, a, 0);
            dst[3]->BlitAlpha(a8.get(), nullptr, width, height, 0, 0, 0, 0, 0, a);
            for (unsigned i = 0; i < width * height; ++i)
            {
                const uint32_t d = before[i];
                uint32_t s;
                std::memcpy(&s, c + i * 4, 4);
                const unsigned v = m[i];
                const uint32_t grey = 0xFF000000u | (v * 0x010101u);
                const auto px = [&](int k)
                {
                    uint32_t p;
                    std::memcpy(&p, static_cast<unsigned char*>(dst[k]->GetMemory()) + i * 4, 4);
                    return p;
                };
                if (alpha == 255)
                {
                    // Under a mask, weight 255 is still mixed; the other three entries have an
                    // exact write at 255.
                    ASSERT_EQ(px(0), MixLinear(d, s, v)) << i;
                    ASSERT_EQ(px(1), v == 255 ? paint : BlitMix(d, paint, v)) << i;
                    ASSERT_EQ(px(2), grey) << i;
                    ASSERT_EQ(px(3), v == 0 ? d : v == 255 ? grey : BlitMix(d, grey, v)) << i;
                }
                else
                {
                    // The two ways of scaling a weight differ: Round255(255, 100) gives 100, while
                    // the shift used for entry 3 gives 255 × 100 >> 8 = 99.
                    ASSERT_EQ(px(0), MixLinear(d, s, Round255(v, alpha))) << i;
                    ASSERT_EQ(px(1), BlitMix(d, paint, Round255(v, alpha))) << i;
                    // The grey byte fills the alpha position too, so it also acts as the source's
                    // alpha, unlike the opaque grey at full strength.
                    ASSERT_EQ(px(2), MixLinearSrcAlpha(d, v * 0x01010101u, alpha)) << i;
                    const unsigned w = (v * alpha) >> 8;
                    ASSERT_EQ(px(3), w == 0 ? d : MixLinear(d, grey, w)) << i;
                }
            }
        }
    }
    screen->Release();
}

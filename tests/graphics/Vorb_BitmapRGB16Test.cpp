/*
 * Checks how bitmaps with 16-bit pixels, in the RGB565 and RGB555 layouts, clear, fill, blit and
 * draw debug glyphs, by comparing the stored pixels with the rgb16ref reference functions or with
 * literal values. Most tests are tables whose rows give the destination type, a raw source pixel,
 * an alpha and the pixel that should result. For the blit tables MakeSource builds one-pixel
 * bitmaps, DrawMiddle draws them onto the centre of a three-pixel row, and the value read back is
 * compared with the row. A row that repeats its starting pixel as the expected value states that
 * nothing may be drawn. The random tests use fixed seeds, so a failure can be repeated.
 */
#include "Rgb16Reference.h"
#include "TestBitmap.h"
#include "TestPlainBitmap.h"

#include "graphics/core/Vorb_BitmapRGB555.h"
#include "graphics/core/Vorb_BitmapRGB565.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using namespace rgb16ref;

namespace
{
// Bitmaps are given back through Release, so the smart pointers must not use plain delete.
// unique_ptr skips its deleter when it holds null, which lets an empty PlainPtr stand for an
// absent mask.
struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_Bitmap, Released> BitmapPtr;
typedef std::unique_ptr<TestPlainBitmap, Released> PlainPtr;

const unsigned kNull = 0xFFFFFFFFu; // no mask
const unsigned K = VORB_FLAG_COLORKEY;
// In RGB565 this is red 2, green 17, blue 20, and in RGB555 red 4, green 17, blue 20. The channels
// differ from each other, so a swapped or shifted channel shows up in the result.
const unsigned D = 0x1234;    // destination pixel of both formats
const unsigned DTop = 0x9234; // the same with the free top bit set
// The top byte is 0 on purpose: an RGB32 source has to be drawn as opaque even though that byte
// would read as alpha 0.
const uint32_t S32 = 0x00A0B0C0u;

// The bitmap allocates its own pixels here; the clear test passes true and a pointer instead to
// use caller memory. The casts give both branches of the conditional one common type. The fill is
// a device pixel in the bitmap's own layout, not a 32-bit colour, so DTop arrives with its top bit
// intact.
BitmapPtr Make(unsigned type, unsigned width, unsigned height, unsigned fill)
{
    BitmapPtr bitmap(
        type == VORB_TYPE_RGB565
            ? static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB565(nullptr, width, height, false, nullptr))
            : static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB555(nullptr, width, height, false, nullptr)));
    bitmap->Clear(fill);
    return bitmap;
}

uint16_t Pixel(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    // Copying the two bytes out avoids any demand on the alignment or the declared type of the
    // pixel memory. Rows are found through the pitch, so padding would not upset the result.
    uint16_t p;
    std::memcpy(
        &p, static_cast<const unsigned char*>(bitmap.GetMemory()) + size_t(y) * bitmap.GetPitch() + x * 2, 2);
    return p;
}

// Stores the raw pixel cut to the width of the bitmap's type: 0x87 fills one byte of an A8 pixel,
// while a 32-bit type takes the full value. Types with another size, or with no whole byte per
// pixel, keep the content they were created with, so the value given for them has no effect.
void SetTyped(TestPlainBitmap& bitmap, unsigned x, unsigned y, uint32_t value)
{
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
template <class Draw> unsigned DrawMiddle(unsigned type, unsigned d, Draw draw)
{
    // The starting value must fit in 16 bits, because the neighbours are compared with it
    // unshortened. The callback has to draw at x 1, y 0; anything that spills left or right
    // changes pixel 0 or 2 and fails here. These are EXPECT checks, so the middle pixel is still
    // returned and reported.
    BitmapPtr dst = Make(type, 3, 1, d);
    draw(*dst);
    EXPECT_EQ(Pixel(*dst, 0, 0), d);
    EXPECT_EQ(Pixel(*dst, 2, 0), d);
    return Pixel(*dst, 1, 0);
}

unsigned Grey565(unsigned v)
{
    // The multiplication repeats the byte in all three colour channels: 0x86 becomes 0x868686
    // before it is narrowed.
    return Narrow565(v * 0x010101u);
}
} // namespace

TEST(Vorb_BitmapRGB16, LayoutAndScreens)
{
    // The fixture is declared before any bitmap in each test. Locals are destroyed in reverse
    // order, so the bitmaps are released while the library is still there.
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        Vorb_Screen* screen = vorb.library->CreateScreen(0u, type, 5u, 3u, 1u, 0u);
        ASSERT_NE(screen, nullptr);
        Vorb_Bitmap* buffer = screen->GetActiveBitmap();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->GetType(), type);
        // Five pixels of two bytes give 10, so rows follow each other without padding. Other tests
        // rely on this when they copy a whole picture in one block.
        EXPECT_EQ(buffer->GetPitch(), 10u);
        EXPECT_FALSE(buffer->HasAlpha());
        EXPECT_EQ(buffer->Lock(), buffer->GetMemory());
        EXPECT_TRUE(buffer->IsLocked());
        buffer->Unlock(1, 2, 3, 4);
        EXPECT_FALSE(buffer->IsLocked());
        screen->Release();
    }
}

// Clear writes every pixel of the memory, two at a time, and not one byte beyond it.
TEST(Vorb_BitmapRGB16, ClearWritesExactlyThePixels)
{
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        // Width 1 is a lone pixel, width 2 exactly one pair and width 3 a pair with one pixel left
        // over, which covers each way a two-at-a-time loop can end.
        for (unsigned width : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << type << " width " << width);
            // Two guard bytes lie before the pixels and three behind. For width 3 that makes 11
            // bytes, with pixels at 2 to 7 and 0xAA expected at 0, 1 and 8 to 10.
            std::vector<unsigned char> memory(2 * width + 5, 0xAA);
            // One byte off alignment, as caller memory may be.
            BitmapPtr bitmap(type == VORB_TYPE_RGB565 ? static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB565(
                                                            nullptr, width, 1, true, memory.data() + 2))
                                                      : static_cast<Vorb_Bitmap*>(new Vorb_BitmapRGB555(
                                                            nullptr, width, 1, true, memory.data() + 2)));
            // The corners of a clip rectangle are inclusive, so this one admits the single pixel
            // 0,0. Clear must ignore it and still write the whole row.
            bitmap->SetCliprect(0, 0, 0, 0);
            // Only the low 16 bits, 0x8001, may reach the memory. RGB555 must keep the top bit as
            // well, since the value is a device pixel. In memory the low byte 0x01 comes first, at
            // the even indices checked below.
            bitmap->Clear(0xABCD8001u);
            for (size_t i = 0; i < memory.size(); ++i)
            {
                const bool pixel = i >= 2 && i < 2 + 2 * width;
                EXPECT_EQ(memory[i], pixel ? ((i % 2) == 0 ? 0x01 : 0x80) : 0xAA) << i;
            }
        }
    }
}

TEST(Vorb_BitmapRGB16, FillRect)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        unsigned d;
        uint32_t colour;
        unsigned flags;
        unsigned expected;
    };
    // With this flag an alpha of 0 means an opaque fill instead of no fill. Other alpha values,
    // such as 0x64 below, blend as they do without it.
    const unsigned R = VORB_FLAG_REPLACE;
    const unsigned black = 0;
    const unsigned green1 = 1u << 5;
    // The first two rows differ only in a starting green of 1, yet each resulting channel is one
    // step higher: 16, 32, 16 instead of 15, 31, 15. An almost grey destination is therefore a
    // case of its own in the blend. For RGB555 the free top bit survives only where nothing is
    // written; both a blend and a fill drop it.
    const Case cases[] = {
        {"565 white at 128 over black", 6, black, 0x80FFFFFFu, 0, (15u << 11) | (31u << 5) | 15u},
        {"565 white at 128 over a dark grey", 6, green1, 0x80FFFFFFu, 0, (16u << 11) | (32u << 5) | 16u},
        {"565 opaque", 6, D, 0xFF3060C0u, 0, Narrow565(0x3060C0u)},
        {"565 alpha 0 changes nothing", 6, D, 0x003060C0u, 0, D},
        {"565 alpha 0 fills opaquely with the flag", 6, D, 0x003060C0u, R, Narrow565(0x3060C0u)},
        {"565 other alpha blends with the flag too", 6, D, 0x643060C0u, R, Blend565(D, 0x3060C0u, 0x64)},
        {"555 opaque green 128", 7, D, 0xFF008000u, 0, 16u << 5},
        {"555 white at 128 over black", 7, black, 0x80FFFFFFu, 0, 15u * 0x421u},
        {"555 blend clears the top bit", 7, DTop, 0x643060C0u, 0, Blend555(D, 0x3060C0u, 0x64)},
        {"555 alpha 0 keeps the top bit", 7, DTop, 0x003060C0u, 0, DTop},
        {"555 alpha 0 fills with the flag", 7, DTop, 0x003060C0u, R, Narrow555(0x3060C0u)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr bitmap = Make(c.type, 5, 4, c.d);
        bitmap->SetCliprect(1, 1, 3, 2);
        // The corners are passed in reverse and reach past the bitmap, which is 5 by 4. They must
        // be put in order and cut to the clip rectangle, leaving x 1 to 3 and y 1 to 2, both ends
        // included.
        bitmap->FillRect(4, 4, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
                EXPECT_EQ(Pixel(*bitmap, x, y), inside ? c.expected : c.d) << x << "," << y;
            }
        }
    }

    // The caller-clipped flag fills past the clip rectangle.
    BitmapPtr bitmap = Make(VORB_TYPE_RGB565, 4, 2, 0);
    bitmap->SetCliprect(0, 0, 0, 0);
    // Corners are again reversed, and the clip rectangle holds only pixel 0,0. The flag makes the
    // caller responsible for the bounds, so x 1 to 3 of row 1 are filled although they lie outside
    // the clip. The rectangle must fit the bitmap by itself.
    bitmap->FillRect(3, 1, 1, 1, 0xFFFFFFFFu, VORB_FLAG_CLIPPED);
    EXPECT_EQ(Pixel(*bitmap, 0, 1), 0u);
    EXPECT_EQ(Pixel(*bitmap, 1, 1), 0xFFFFu);
    EXPECT_EQ(Pixel(*bitmap, 3, 1), 0xFFFFu);
    EXPECT_EQ(Pixel(*bitmap, 3, 0), 0u);
}

namespace
{
// One single-pixel Blit. The source pixel s is raw, in the layout of srcType, and expected is a
// raw pixel of dstType. The key is passed on in every row but matters to the rows that set K.
struct BlitCase
{
    const char* name;
    unsigned dstType;
    unsigned srcType;
    uint32_t s;
    unsigned char alpha;
    unsigned flags;
    unsigned key;
    unsigned d;
    unsigned expected;
};
} // namespace

TEST(Vorb_BitmapRGB16, BlitBySourceType)
{
    VorbFixture vorb;
    const uint32_t a4444 = 0xF8C4; // channels 0x88, 0xCC, 0x44
    // Each four-bit channel is doubled into a byte, as 8 becomes 0x88 and C becomes 0xCC; the top
    // nibble, F, is left out because Blit does not read it.
    const uint32_t c4444 = 0x88CC44u;
    // Keys are compared without alpha: 0x12A0B0C0 matches 0xA0B0C0, and 0xF8C4 matches 0x8C4. A5_2
    // pixels carry a class in their low three bits: 0 outside, 4 edge, 2 inner, 6 full. With K
    // set, edge and outside pixels are skipped whatever the key, while inner and full ones are
    // drawn even if the key equals them. Below full alpha the source is narrowed first and then
    // mixed with the destination in 16-bit form, so the expected values nest the two functions in
    // that order.
    const BlitCase cases[] = {
        {"565 RGB32 narrowed", 6, 1, S32, 255, 0, 0, D, Narrow565(S32)},
        {"565 ARGB32 alpha ignored", 6, 4, 0x00A0B0C0u, 255, 0, 0, D, Narrow565(S32)},
        {"565 ARGB32 below full", 6, 4, 0xFFA0B0C0u, 128, 0, 0, D, MixLinear565(D, Narrow565(S32), 128)},
        {"565 ARGB32 keyed whatever its alpha", 6, 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
        {"565 RGB32 keyed miss", 6, 1, S32, 255, K, 0xA0B0C1u, D, Narrow565(S32)},
        {"565 A8 grey", 6, 5, 0x87, 255, 0, 0, D, 0x8430u},
        {"565 A8 keyed", 6, 5, 0x87, 255, K, 0x87, D, D},
        {"565 A8 below full", 6, 5, 0x87, 100, 0, 0, D, MixLinear565(D, 0x8430u, 100)},
        {"565 RGB565 copied", 6, 6, 0xBEEF, 255, 0, 0, D, 0xBEEFu},
        {"565 RGB565 keyed by the low 16 bits", 6, 6, 0xBEEF, 255, K, 0x1BEEF, D, D},
        {"565 RGB565 below full", 6, 6, 0xBEEF, 128, 0, 0, D, MixLinear565(D, 0xBEEF, 128)},
        {"565 A5_2 inner grey", 6, 8, 0x82, 255, 0, 0, D, Grey565(0x86)},
        {"565 A5_2 inner keyed still drawn", 6, 8, 0x82, 255, K, 0x82, D, Grey565(0x86)},
        {"565 A5_2 full white", 6, 8, 0x86, 255, 0, 0, D, 0xFFFFu},
        {"565 A5_2 full keyed still drawn", 6, 8, 0x86, 255, K, 0, D, 0xFFFFu},
        {"565 A5_2 edge black", 6, 8, 0x84, 255, 0, 0, D, 0u},
        {"565 A5_2 outside black", 6, 8, 0x80, 255, 0, 0, D, 0u},
        {"565 A5_2 edge keyed", 6, 8, 0x84, 255, K, 0x1234, D, D},
        {"565 A5_2 outside keyed", 6, 8, 0x80, 255, K, 0, D, D},
        {"565 A5_2 below full", 6, 8, 0x84, 128, 0, 0, D, MixLinear565(D, 0, 128)},
        {"565 ARGB4444 widened", 6, 10, a4444, 255, 0, 0, D, Narrow565(c4444)},
        {"565 ARGB4444 alpha nibble not read", 6, 10, 0x08C4, 255, 0, 0, D, Narrow565(c4444)},
        {"565 ARGB4444 keyed by its colour", 6, 10, a4444, 255, K, 0x8C4, D, D},
        {"565 RGB555 draws nothing", 6, 7, 0x7FFF, 255, 0, 0, D, D},
        {"565 A1 draws nothing", 6, 9, 0xFF, 255, 0, 0, D, D},
        {"555 RGB32 narrowed", 7, 1, S32, 255, 0, 0, D, Narrow555(S32)},
        {"555 RGB32 keyed", 7, 1, S32, 128, K, 0xA0B0C0u, D, D},
        {"555 RGB32 below full", 7, 1, S32, 128, 0, 0, D, MixLinear555(D, Narrow555(S32), 128)},
        {"555 A8 0x87", 7, 5, 0x87, 255, 0, 0, D, 0x4210u},
        {"555 RGB555 copy keeps the top bit", 7, 7, 0xBEEF, 255, 0, 0, D, 0xBEEFu},
        {"555 RGB555 blend clears it", 7, 7, 0xBEEF, 200, 0, 0, DTop, MixLinear555(D, 0x3EEF, 200)},
        {"555 RGB555 keyed copy keeps it", 7, 7, 0xBEEF, 255, K, 0x1111, D, 0xBEEFu},
        {"555 RGB555 keyed", 7, 7, 0xBEEF, 255, K, 0xBEEF, D, D},
        {"555 A5_2 inner grey", 7, 8, 0x82, 255, 0, 0, D, 16u * 0x421u},
        {"555 A5_2 full white", 7, 8, 0x86, 255, 0, 0, D, 0x7FFFu},
        {"555 A5_2 edge black", 7, 8, 0x84, 255, 0, 0, D, 0u},
        {"555 A5_2 edge keyed", 7, 8, 0x84, 255, K, 0, D, D},
        {"555 ARGB32 undrawn", 7, 4, 0xFFA0B0C0u, 255, 0, 0, D, D},
        {"555 RGB565 undrawn", 7, 6, 0xBEEF, 255, 0, 0, D, D},
        {"555 ARGB4444 undrawn", 7, 10, a4444, 255, 0, 0, D, D},
        {"555 RLE undrawn", 7, 2, 0, 255, 0, 0, D, D},
    };
    for (const BlitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.srcType, c.s);
        // The arguments are width, height, source x and y, then destination x and y; the
        // destination 1,0 is the pixel DrawMiddle reads back.
        const unsigned result = DrawMiddle(
            c.dstType, c.d,
            [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        EXPECT_EQ(result, c.expected) << std::hex << result << " " << c.expected;
    }
}

TEST(Vorb_BitmapRGB16, RunLengthSourcesAreLockedAndUnlocked)
{
    VorbFixture vorb;
    struct Case
    {
        unsigned dstType;
        unsigned srcType;
        // Locks expected from one drawing call. The loop makes two calls, Blit and BlitAlpha,
        // hence the factor 2 in the checks. RGB565 locks a run-length source once per call, while
        // RGB555 does not touch it.
        unsigned locks;
    };
    const Case cases[] = {{6, 2, 1}, {6, 3, 1}, {7, 2, 0}, {7, 3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dstType << " from " << c.srcType);
        BitmapPtr dst = Make(c.dstType, 4, 4, D);
        PlainPtr src(new TestPlainBitmap(c.srcType, 4, 4));
        dst->Blit(src.get(), 2, 2, 0, 0, 0, 0, 0, 255, 0);
        dst->BlitAlpha(src.get(), nullptr, 2, 2, 0, 0, 0, 0, 0, 255);
        // The two counts are compared separately, so a path that locks the source and returns
        // without unlocking it fails on the second one.
        EXPECT_EQ(src->locks, 2 * c.locks);
        EXPECT_EQ(src->unlocks, 2 * c.locks);
    }
}

namespace
{
// One single-pixel draw with a weight for the pixel. A maskType of kNull passes a null mask, and m
// is the raw mask pixel. The colour tests reuse the type with s as the coverage pixel.
struct MaskCase
{
    const char* name;
    unsigned dstType;
    unsigned srcType;
    uint32_t s;
    unsigned maskType;
    uint32_t m;
    unsigned char alpha;
    unsigned d;
    unsigned expected;
};
} // namespace

TEST(Vorb_BitmapRGB16, BlitAlphaBySourceAndMask)
{
    VorbFixture vorb;
    const uint32_t c4444 = 0x88CC44u;
    // The source type decides which mask fits. RGB32, A8, A5_2 and the plain 16-bit types need an
    // 8-bit mask and draw nothing without one. ARGB32 and ARGB4444 use their own alpha when the
    // mask is null, or a mask of their own type, whose alpha then replaces theirs: source alpha 0
    // under mask alpha 255 is stored whole. Below full alpha the weight is mask times alpha
    // shifted right by 8, so 200 at 128 gives 100 and 1 at 128 gives 0. The 16-bit sources use
    // Round255 instead.
    const MaskCase cases[] = {
        {"565 RGB32 mask 0 leaves", 6, 1, S32, 5, 0, 255, D, D},
        {"565 RGB32 mask 255 stores", 6, 1, S32, 5, 255, 255, D, Narrow565(S32)},
        {"565 RGB32 mask blends", 6, 1, S32, 5, 100, 255, D, Blend565(D, S32, 100)},
        {"565 RGB32 below full mixes", 6, 1, S32, 5, 200, 128, D, MixLinear565(D, Narrow565(S32), 100)},
        {"565 RGB32 weight rounds to 0", 6, 1, S32, 5, 1, 128, D, D},
        {"565 RGB32 without a mask", 6, 1, S32, kNull, 0, 255, D, D},
        {"565 RGB32 with a 32-bit mask", 6, 1, S32, 4, 0xFF000000u, 255, D, D},
        {"565 ARGB32 own alpha 0", 6, 4, 0x00A0B0C0u, kNull, 0, 255, D, D},
        {"565 ARGB32 own alpha 255", 6, 4, 0xFFA0B0C0u, kNull, 0, 255, D, Narrow565(S32)},
        {"565 ARGB32 own alpha blends", 6, 4, 0x64A0B0C0u, kNull, 0, 255, D, Blend565(D, S32, 0x64)},
        {"565 ARGB32 own alpha below full", 6, 4, 0xC8A0B0C0u, kNull, 0, 128, D,
         MixLinear565(D, Narrow565(S32), 100)},
        {"565 ARGB32 under an ARGB32 mask", 6, 4, 0x00A0B0C0u, 4, 0xFF000000u, 255, D, Narrow565(S32)},
        {"565 ARGB32 under an 8-bit mask", 6, 4, 0xFFA0B0C0u, 5, 255, 255, D, D},
        {"565 A8 grey", 6, 5, 0x87, 5, 100, 255, D, Blend565(D, 0x878787u, 100)},
        {"565 A8 without a mask", 6, 5, 0x87, kNull, 0, 255, D, D},
        {"565 RGB565 mixes", 6, 6, 0xBEEF, 5, 100, 255, D, MixLinear565(D, 0xBEEF, 100)},
        {"565 RGB565 at 255 reaches it", 6, 6, 0xBEEF, 5, 255, 255, D, 0xBEEFu},
        {"565 RGB565 rounded weight", 6, 6, 0xBEEF, 5, 200, 128, D,
         MixLinear565(D, 0xBEEF, Round255(200, 128))},
        {"565 RGB565 skips no pixel", 6, 6, 0xBEEF, 5, 1, 100, D, MixLinear565(D, 0xBEEF, Round255(1, 100))},
        {"565 RGB565 without a mask", 6, 6, 0xBEEF, kNull, 0, 255, D, D},
        {"565 A5_2 edge black", 6, 8, 0x84, 5, 255, 255, D, 0u},
        {"565 A5_2 full blends white", 6, 8, 0x86, 5, 100, 255, D, Blend565(D, 0xFFFFFFu, 100)},
        {"565 A5_2 inner below full", 6, 8, 0x82, 5, 255, 128, D, MixLinear565(D, Grey565(0x86), 127)},
        {"565 ARGB4444 own alpha", 6, 10, 0x68C4, kNull, 0, 255, D, Blend565(D, c4444, 0x66)},
        {"565 ARGB4444 own mask", 6, 10, 0x08C4, 10, 0xF000, 255, D, Narrow565(c4444)},
        {"565 ARGB4444 under an 8-bit mask", 6, 10, 0xF8C4, 5, 255, 255, D, D},
        {"565 RGB555 undrawn", 6, 7, 0x7FFF, 5, 255, 255, D, D},
        {"555 RGB32 blends", 7, 1, S32, 5, 100, 255, D, Blend555(D, S32, 100)},
        {"555 RGB32 stores", 7, 1, S32, 5, 255, 255, DTop, Narrow555(S32)},
        {"555 RGB32 below full", 7, 1, S32, 5, 200, 128, D, MixLinear555(D, Narrow555(S32), 100)},
        {"555 RGB32 without a mask", 7, 1, S32, kNull, 0, 255, D, D},
        {"555 A8 grey", 7, 5, 0x87, 5, 255, 255, D, 0x4210u},
        {"555 A5_2 inner", 7, 8, 0x82, 5, 100, 255, D, Blend555(D, 0x868686u, 100)},
        {"555 RGB555 at 255 falls short", 7, 7, 0x7FFF, 5, 255, 255, 0, 30u * 0x421u},
        {"555 RGB555 weight 0 clears the top bit", 7, 7, 0x7FFF, 5, 0, 255, DTop, D},
        {"555 RGB555 rounded weight", 7, 7, 0x7FFF, 5, 200, 128, D,
         MixLinear555(D, 0x7FFF, Round255(200, 128))},
        {"555 RGB555 under a 32-bit mask", 7, 7, 0x7FFF, 4, 0xFF000000u, 255, D, D},
        {"555 ARGB32 undrawn", 7, 4, 0xFFA0B0C0u, 5, 255, 255, D, D},
        {"555 ARGB32 own alpha undrawn", 7, 4, 0xFFA0B0C0u, kNull, 0, 255, D, D},
        {"555 RGB565 undrawn", 7, 6, 0xBEEF, 5, 255, 255, D, D},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.srcType, c.s);
        // The null is turned into an empty PlainPtr, so get() below passes a null mask without a
        // separate branch.
        PlainPtr mask = c.maskType == kNull ? nullptr : MakeSource(c.maskType, c.m);
        const unsigned result = DrawMiddle(
            c.dstType, c.d,
            [&](Vorb_Bitmap& dst) { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result << " " << c.expected;
    }
}

// A mask is read at the source position and must hold the whole rectangle there.
TEST(Vorb_BitmapRGB16, BlitAlphaNeedsAMaskThatCoversTheSource)
{
    VorbFixture vorb;
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        // The rectangle drawn below starts at source column 2 and is two wide, so it needs mask
        // columns 2 and 3. The short mask ends at column 2, and the whole draw must be dropped,
        // even the column it does cover.
        PlainPtr src = MakeSource(VORB_TYPE_A8, 0xFF, 4, 2);
        PlainPtr shortMask = MakeSource(VORB_TYPE_A8, 0xFF, 3, 2);
        PlainPtr mask = MakeSource(VORB_TYPE_A8, 0, 4, 2);
        // The only open mask pixel. The source offset is 2,0, so it lands on destination 1,1,
        // which is index 1 * 4 + 1 = 5 in the second check. Reading the mask from its own corner
        // would put the white pixel elsewhere or lose it.
        mask->Set<uint8_t>(3, 1, 255);
        BitmapPtr dst = Make(type, 4, 2, D);
        dst->BlitAlpha(src.get(), shortMask.get(), 2, 2, 2, 0, 0, 0, 0, 255);
        for (unsigned i = 0; i < 8; ++i)
        {
            EXPECT_EQ(Pixel(*dst, i % 4, i / 4), D);
        }
        dst->BlitAlpha(src.get(), mask.get(), 2, 2, 2, 0, 0, 0, 0, 255);
        const unsigned white = type == VORB_TYPE_RGB565 ? 0xFFFFu : 0x7FFFu;
        for (unsigned i = 0; i < 8; ++i)
        {
            EXPECT_EQ(Pixel(*dst, i % 4, i / 4), i == 5 ? white : D) << i;
        }
    }
}

TEST(Vorb_BitmapRGB16, BlitColorByCoverage)
{
    VorbFixture vorb;
    const uint32_t colour = 0x003060C0u; // the alpha byte is not used
    // Here the weight of an A8 pixel is rounded, not shifted: coverage 255 at alpha 128 gives 128,
    // where BlitAlpha gets 127 for an RGB32 source. A four-bit coverage is doubled, so 0x6000
    // weighs 0x66. In A5_2 only inner and full pixels count, and an edge pixel leaves the
    // destination alone despite its level.
    const MaskCase cases[] = {
        // maskType and m unused; s is the coverage source pixel
        {"565 A8 255 stores the colour", 6, 5, 255, 0, 0, 255, D, Narrow565(colour)},
        {"565 A8 0 leaves", 6, 5, 0, 0, 0, 255, D, D},
        {"565 A8 blends", 6, 5, 100, 0, 0, 255, D, Blend565(D, colour, 100)},
        {"565 A8 below full", 6, 5, 255, 0, 0, 128, D, Blend565(D, colour, 128)},
        {"565 A8 rounded weight", 6, 5, 200, 0, 0, 100, D, Blend565(D, colour, Round255(200, 100))},
        {"565 ARGB32 by its alpha", 6, 4, 0x64FFFFFFu, 0, 0, 255, D, Blend565(D, colour, 0x64)},
        {"565 A5_2 inner level", 6, 8, 0x82, 0, 0, 255, D, Blend565(D, colour, 0x86)},
        {"565 A5_2 full", 6, 8, 0x86, 0, 0, 255, D, Narrow565(colour)},
        {"565 A5_2 edge leaves", 6, 8, 0x84, 0, 0, 255, D, D},
        {"565 ARGB4444 top nibble", 6, 10, 0x6000, 0, 0, 255, D, Blend565(D, colour, 0x66)},
        {"565 RGB32 undrawn", 6, 1, 0xFFFFFFFFu, 0, 0, 255, D, D},
        {"565 RGB565 undrawn", 6, 6, 0xFFFF, 0, 0, 255, D, D},
        {"555 A8 255 stores the colour", 7, 5, 255, 0, 0, 255, DTop, Narrow555(colour)},
        {"555 A8 blends", 7, 5, 100, 0, 0, 255, D, Blend555(D, colour, 100)},
        {"555 A8 0 keeps the top bit", 7, 5, 0, 0, 0, 255, DTop, DTop},
        {"555 ARGB32 by its alpha", 7, 4, 0x64FFFFFFu, 0, 0, 255, D, Blend555(D, colour, 0x64)},
        {"555 A5_2 inner level", 7, 8, 0x82, 0, 0, 100, D, Blend555(D, colour, Round255(0x86, 100))},
        {"555 ARGB4444 undrawn", 7, 10, 0xF000, 0, 0, 255, D, D},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.srcType, c.s);
        const unsigned result = DrawMiddle(
            c.dstType, c.d,
            [&](Vorb_Bitmap& dst) { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, colour, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result << " " << c.expected;
    }
}

TEST(Vorb_BitmapRGB16, Blit2ColorByClass)
{
    VorbFixture vorb;
    // The alpha bytes are 0xFF and 0 so that the rows show they play no part: colour 2 is still
    // stored whole for an inside pixel.
    const uint32_t c1 = 0xFF204080u;
    const uint32_t c2 = 0x00E0C0A0u;
    // An inner pixel first mixes the two colours with eight bits per channel and narrows the
    // result once at the end. Narrowing both colours before mixing would lose low bits and give
    // other values.
    auto inner565 = [&](unsigned t) { return Narrow565(Mix(FromColour(c1), FromColour(c2), int(t))); };
    auto inner555 = [&](unsigned t) { return Narrow555(Mix(FromColour(c1), FromColour(c2), int(t))); };
    // Packs the same mix back into a 32-bit colour, because below full alpha it still has to be
    // blended with the destination.
    auto mixed = [&](unsigned t)
    {
        const Channels m = Mix(FromColour(c1), FromColour(c2), int(t));
        return uint32_t(m.r << 16 | m.g << 8 | m.b);
    };
    // An A5_2 level equals v | (v >> 5): 0x82 gives 0x86, 0x84 stays 0x84, and both 0xFC and 0xFA
    // reach 255. An edge pixel uses the level as the weight of colour 1 over the destination. An
    // inner pixel uses it to move from colour 1 to colour 2 and is opaque at full alpha. At alpha
    // 128 the inner and inside pixels weigh 255 * 128 >> 8 = 127, and the edge 0x84 * 128 >> 8 =
    // 66.
    const MaskCase cases[] = {
        {"565 outside leaves", 6, 8, 0x80, 0, 0, 255, D, D},
        {"565 edge blends colour 1", 6, 8, 0x84, 0, 0, 255, D, Blend565(D, c1, 0x84)},
        {"565 edge at 255 stores colour 1", 6, 8, 0xFC, 0, 0, 255, D, Narrow565(c1)},
        {"565 inner mixes the colours", 6, 8, 0x82, 0, 0, 255, D, inner565(0x86)},
        {"565 inner at 255 stores colour 2", 6, 8, 0xFA, 0, 0, 255, D, Narrow565(c2)},
        {"565 inside stores colour 2", 6, 8, 0x86, 0, 0, 255, D, Narrow565(c2)},
        {"565 edge below full", 6, 8, 0x84, 0, 0, 128, D, Blend565(D, c1, (0x84 * 128) >> 8)},
        {"565 inner below full", 6, 8, 0x82, 0, 0, 128, D, Blend565(D, mixed(0x86), 127)},
        {"565 inner 255 below full", 6, 8, 0xFA, 0, 0, 128, D, Blend565(D, c2, 127)},
        {"565 inside below full", 6, 8, 0x86, 0, 0, 128, D, Blend565(D, c2, 127)},
        {"565 an A8 source read as classes", 6, 5, 0x86, 0, 0, 255, D, Narrow565(c2)},
        {"565 a 32-bit source read byte by byte", 6, 4, 0x86, 0, 0, 255, D, Narrow565(c2)},
        {"565 A1 source undrawn", 6, 9, 0xFF, 0, 0, 255, D, D},
        {"565 RLE source undrawn", 6, 2, 0, 0, 0, 255, D, D},
        {"555 inner mixes the colours", 7, 8, 0x82, 0, 0, 255, D, inner555(0x86)},
        {"555 edge blends colour 1", 7, 8, 0x84, 0, 0, 255, DTop, Blend555(D, c1, 0x84)},
        {"555 inside below full", 7, 8, 0x86, 0, 0, 128, D, Blend555(D, c2, 127)},
        {"555 an A8 source undrawn", 7, 5, 0x86, 0, 0, 255, D, D},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.srcType, c.s);
        if (c.srcType == VORB_TYPE_A1)
        {
            // An A1 pixel is smaller than a byte, so its memory is set by hand. Read as a class,
            // 0x86 would be an inside pixel and store colour 2, so an unchanged destination shows
            // that the type itself is refused.
            static_cast<unsigned char*>(src->GetMemory())[0] = 0x86;
        }
        const unsigned result = DrawMiddle(
            c.dstType, c.d,
            [&](Vorb_Bitmap& dst) { dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, c1, c2, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result << " " << c.expected;
    }
}

// The whole-row copy and the pixel walk (forced by a key that never matches) give the same picture, also
// for a source rectangle that does not start at the left edge and a bitmap copied onto itself.
TEST(Vorb_BitmapRGB16, RowCopyEqualsThePixelPath)
{
    VorbFixture vorb;
    std::mt19937 random(3);
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        BitmapPtr src = Make(type, 13, 5, 0);
        for (unsigned i = 0; i < 13 * 5; ++i)
        {
            // Setting the lowest bit keeps every pixel nonzero, so the key 0 passed below matches
            // none of them and the keyed walk must draw them all.
            const uint16_t p = static_cast<uint16_t>(random() | 1u); // never the key 0
            // The index runs over the whole picture, which holds because 13 pixels take a pitch of
            // 26 bytes with no gap between rows.
            std::memcpy(static_cast<unsigned char*>(src->GetMemory()) + 2 * i, &p, 2);
        }
        BitmapPtr copied = Make(type, 13, 5, D);
        BitmapPtr walked = Make(type, 13, 5, D);
        // The two calls differ only in the key flag. Columns 3 to 11 of rows 1 to 4 go to columns
        // 2 to 10 of rows 0 to 3. The loop below covers the whole bitmap, so a write outside that
        // area by one path is caught too.
        copied->Blit(src.get(), 9, 4, 3, 1, 2, 0, 0, 255, 0);
        walked->Blit(src.get(), 9, 4, 3, 1, 2, 0, K, 255, 0);
        for (unsigned i = 0; i < 13 * 5; ++i)
        {
            ASSERT_EQ(Pixel(*copied, i % 13, i / 13), Pixel(*walked, i % 13, i / 13)) << i;
        }
        // Overlapping within a row: the row moves as a whole.
        const unsigned p0 = Pixel(*src, 0, 0);
        const unsigned p1 = Pixel(*src, 1, 0);
        // Pixels 0 and 1 move to 1 and 2. A copy from left to right, pixel by pixel, would
        // overwrite pixel 1 before reading it and leave the old pixel 0 in both places; the row
        // has to behave as if it were read completely first.
        src->Blit(src.get(), 2, 1, 0, 0, 1, 0, 0, 255, 0);
        EXPECT_EQ(Pixel(*src, 1, 0), p0);
        EXPECT_EQ(Pixel(*src, 2, 0), p1);
    }
}

TEST(Vorb_BitmapRGB16, DebugFontCharStoresTheDeviceColour)
{
    VorbFixture vorb;
    DebugFont_Init();
    void* bits = nullptr;
    long glyphWidth = 0;
    long glyphHeight = 0;
    ASSERT_TRUE(DebugFont_GetChar('A', &bits, glyphWidth, glyphHeight));
    const unsigned char* glyph = static_cast<const unsigned char*>(bits);
    for (unsigned type : {unsigned(VORB_TYPE_RGB565), unsigned(VORB_TYPE_RGB555)})
    {
        SCOPED_TRACE(type);
        BitmapPtr bitmap = Make(type, 20, 12, D);
        // The colour is a device pixel: its low 16 bits, 0x8001, are stored as they are, with no
        // narrowing from 32 bits. The return value is the width of the glyph.
        EXPECT_EQ(bitmap->DebugFontChar('A', 2, 1, 0xFFFF8001u), unsigned(glyphWidth));
        for (long y = 0; y < glyphHeight; ++y)
        {
            for (long x = 0; x < glyphWidth; ++x)
            {
                // The glyph holds one byte per pixel, row after row. Nonzero bytes are drawn and
                // zero bytes leave the background as it was.
                EXPECT_EQ(Pixel(*bitmap, unsigned(2 + x), unsigned(1 + y)),
                          glyph[y * glyphWidth + x] ? 0x8001u : D);
            }
        }
        BitmapPtr clipped = Make(type, 20, 12, D);
        // The clip ends at column and row 5, and the glyph at 2,1 does not fit. Nothing is drawn,
        // not even the part inside, but the width is still returned, so a caller can advance to
        // the next character.
        clipped->SetCliprect(0, 0, 5, 5);
        EXPECT_EQ(clipped->DebugFontChar('A', 2, 1, 0xFFFFu), unsigned(glyphWidth));
        for (unsigned i = 0; i < 240; ++i)
        {
            EXPECT_EQ(Pixel(*clipped, i % 20, i / 20), D) << "a glyph not wholly inside is left out";
        }
    }
}

// The eight-pixel rows of the hot RGB565 paths against the channel-by-channel rules, for every width, offset
// and weight mix, tails included.
TEST(Vorb_BitmapRGB16, WideRowsEqualThePixelRules)
{
    VorbFixture vorb;
    std::mt19937 random(11);
    // Weights favour 0 and 255 so that whole groups of eight take the short cuts too.
    auto weight = [&random]() -> uint32_t
    {
        // About a quarter of the weights are 0, a quarter 255 and the rest arbitrary, which
        // includes those two values again.
        const uint32_t pick = random() % 4;
        return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    };
    // At full width this is four groups of eight and a tail of five. Smaller widths drawn below
    // give other tails, or no full group at all.
    const unsigned width = 37;
    const unsigned height = 3;
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    PlainPtr argbMask(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
    PlainPtr a8(new TestPlainBitmap(VORB_TYPE_A8, width, height));
    for (int round = 0; round < 60; ++round)
    {
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                argbMask->Set<uint32_t>(x, y, weight() << 24);
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(weight()));
            }
        }
        // The starting pixels are kept apart because drawing overwrites them, and the reference
        // rules need the old value of each pixel as their input.
        std::vector<uint16_t> before(width * height);
        for (uint16_t& p : before)
        {
            // A quarter greys, so that the grey rule is taken in the middle of a group.
            const unsigned v = random() & 0xFF;
            p = (random() % 4) == 0 ? static_cast<uint16_t>(Narrow565(v * 0x010101u))
                                    : static_cast<uint16_t>(random());
        }
        // Every path starts from the same picture, so the four results can be checked in one loop.
        // The single memcpy needs rows without padding, 74 bytes each.
        auto fresh = [&]()
        {
            BitmapPtr dst = Make(VORB_TYPE_RGB565, width, height, 0);
            std::memcpy(dst->GetMemory(), before.data(), before.size() * 2);
            return dst;
        };
        const unsigned w = 1 + random() % width;
        // The offset is at most width - w, so the source rectangle stays inside the bitmap: for w
        // = 30 it lies between 0 and 7.
        const unsigned srcX = random() % (width - w + 1);
        const uint32_t colour = static_cast<uint32_t>(random());
        // From 1 to 254, so the fill has to blend: 0 would draw nothing and 255 would store the
        // colour. That is why the fill is compared with Blend565 directly and not through step.
        const unsigned fillAlpha = 1 + random() % 254;
        BitmapPtr own = fresh();
        BitmapPtr masked = fresh();
        BitmapPtr covered = fresh();
        BitmapPtr filled = fresh();
        own->BlitAlpha(src.get(), nullptr, w, height, srcX, 0, 0, 0, 0, 255);
        masked->BlitAlpha(src.get(), argbMask.get(), w, height, srcX, 0, 0, 0, 0, 255);
        covered->BlitColor(a8.get(), w, height, srcX, 0, 0, 0, colour, 0, 255);
        filled->FillRect(w, height, 0, 0, (fillAlpha << 24) | (colour & 0xFFFFFF), 0);
        // The rule for one pixel, shared by three paths: weight 0 keeps the old pixel, 255 stores
        // the narrowed colour and anything between blends. The two ends are kept apart so that
        // they are exact and do not depend on the blend formula.
        auto step = [](unsigned d, uint32_t s, unsigned m) {
            return m == 0 ? d : m == 255 ? Narrow565(s) : Blend565(d, s, m);
        };
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const unsigned d = before[y * width + x];
                // Columns from w on lie outside the drawn rectangle. A group of eight written past
                // the end of the row would show here.
                if (x >= w)
                {
                    ASSERT_EQ(Pixel(*own, x, y), d);
                    ASSERT_EQ(Pixel(*covered, x, y), d);
                    ASSERT_EQ(Pixel(*filled, x, y), d);
                    continue;
                }
                uint32_t s;
                // Source, mask and coverage are read at column srcX + x, but the result at column
                // x, since the drawing starts at the left edge of the destination. The values are
                // read back from the bitmaps instead of being remembered, so the order in which
                // the random numbers were drawn does not matter.
                std::memcpy(
                    &s, static_cast<const unsigned char*>(src->GetMemory()) + (y * width + srcX + x) * 4, 4);
                uint32_t m;
                std::memcpy(
                    &m, static_cast<const unsigned char*>(argbMask->GetMemory()) + (y * width + srcX + x) * 4,
                    4);
                const unsigned c = static_cast<const unsigned char*>(a8->GetMemory())[y * width + srcX + x];
                ASSERT_EQ(Pixel(*own, x, y), step(d, s, s >> 24)) << round << ":" << x << "," << y;
                // The weight comes from the mask alone; the alpha in the top byte of s must have
                // no influence on this path.
                ASSERT_EQ(Pixel(*masked, x, y), step(d, s, m >> 24)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*covered, x, y), step(d, colour, c)) << round << ":" << x << "," << y;
                ASSERT_EQ(Pixel(*filled, x, y), Blend565(d, colour, fillAlpha))
                    << round << ":" << x << "," << y;
            }
        }
    }
}

/*
 * Checks the one-bit-per-pixel bitmap Vorb_BitmapA1 through exact bytes and rows of pixels: its
 * layout, the turning of colours into bits, clearing, filling, blitting and debug glyphs. The
 * drawing tests build a destination with MakeA1, often a source with MakeRowSource, run a call and
 * compare what Row or Bit reads back. Fills and blits are also checked outside the drawn area, so
 * a write that spills past the rectangle fails. Each test declares its VorbFixture first, so it is
 * destroyed after the bitmaps.
 */
#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_BitmapA1.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace
{
using namespace formattest;

// Blit looks at its key argument only with this flag: the case "A1 copied" passes key 0 without
// it, and its 0 bits still overwrite set pixels.
const unsigned K = VORB_FLAG_COLORKEY;

bool Bit(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    return Pixel(bitmap, x, y) != 0;
}

void SetBit(Vorb_Bitmap& bitmap, unsigned x, unsigned y, bool on)
{
    SetPixel(bitmap, x, y, on ? 1 : 0);
}

BitmapPtr MakeA1(unsigned width, unsigned height, bool on)
{
    // There is no owning screen and no caller memory here, so the bitmap can be used in any test
    // without a screen to release.
    BitmapPtr bitmap(new Vorb_BitmapA1(nullptr, width, height, false, nullptr));
    // Clear gives every pixel a known start, which the tests rely on when they compare pixels that
    // must stay unchanged.
    bitmap->Clear(on ? 1 : 0);
    return bitmap;
}

// The pixels of row y as '0' and '1'.
std::string Row(const Vorb_Bitmap& bitmap, unsigned y)
{
    std::string row;
    for (unsigned x = 0; x < bitmap.GetWidth(); ++x)
    {
        row += Bit(bitmap, x, y) ? '1' : '0';
    }
    return row;
}

// A one-row source of the given type with pixel i set from pattern[i] ('1' white, '0' black).
PlainPtr MakeRowSource(unsigned type, const std::string& pattern)
{
    // The pattern length becomes the width, so a mask can be made too short on purpose. A type
    // without a branch below keeps its pixels as constructed.
    PlainPtr src(new TestPlainBitmap(type, unsigned(pattern.size()), 1));
    for (unsigned x = 0; x < pattern.size(); ++x)
    {
        const bool on = pattern[x] == '1';
        if (type == VORB_TYPE_A1)
        {
            SetBit(*src, x, 0, on);
        }
        else if (type == VORB_TYPE_RGB32 || type == VORB_TYPE_ARGB32)
        {
            // The top byte stays 0, so white is exactly 0x00FFFFFF and matches the colour key
            // 0xFFFFFF used in the blit cases.
            src->Set<uint32_t>(x, 0, on ? 0x00FFFFFFu : 0);
        }
        else if (type == VORB_TYPE_A8)
        {
            src->Set<uint8_t>(x, 0, on ? 0xFF : 0);
        }
    }
    return src;
}
} // namespace

TEST(Vorb_BitmapA1, LayoutAndScreens)
{
    VorbFixture vorb;
    // Ten pixels need ten bits, which round up to two bytes a row; three rows give 6 bytes.
    EXPECT_EQ(Vorb::GetPitch(VORB_TYPE_A1, 10), 2u);
    EXPECT_EQ(Vorb::GetBufferSize(VORB_TYPE_A1, 10, 3), 6u);
    BitmapPtr bitmap = MakeA1(10, 3, false);
    EXPECT_EQ(bitmap->GetType(), unsigned(VORB_TYPE_A1));
    EXPECT_EQ(bitmap->GetPitch(), 2u);
    // One pixel at x 9, y 0. The leftmost pixel is the highest bit of a byte, so x 9 is the second
    // bit of byte 1: 0x80 >> 1 = 0x40.
    bitmap->FillRect(1, 1, 9, 0, 0xFFFFFFFFu, 0);
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    const unsigned char expected[6] = {0, 0x40, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(memory[i], expected[i]) << "byte " << i;
    }
    // Lock hands out the bitmap's own memory rather than a copy, and the lock must be gone after
    // Unlock.
    EXPECT_EQ(bitmap->Lock(), bitmap->GetMemory());
    bitmap->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(bitmap->IsLocked());
    EXPECT_FALSE(bitmap->HasAlpha());

    Vorb_Screen* screen = vorb.library->CreateScreen(0u, VORB_TYPE_A1, 10u, 3u, 1u, 0u);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetActiveBitmap(), nullptr);
    EXPECT_EQ(screen->GetActiveBitmap()->GetType(), unsigned(VORB_TYPE_A1));
    EXPECT_EQ(screen->GetActiveBitmap()->GetPitch(), 2u);
    screen->Release();
}

TEST(Vorb_BitmapA1, ColourRules)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeA1(1, 1, false);
    struct Case
    {
        unsigned char r, g, b;
        unsigned expected;
    };
    // The cases fit r + 2g + b >= 512: 128,128,128 gives 512 and sets, 127,128,128 gives 511 and
    // clears. Magenta gives only 510, while 0,255,2 reaches 512 because green counts twice.
    const Case cases[] = {
        {128, 128, 128, 1}, {127, 128, 128, 0}, {255, 0, 255, 0}, {0, 255, 2, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(bitmap->ColorFromRGB(c.r, c.g, c.b), c.expected)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
        // Alpha 0 must not change the result, as the bit depends on r, g and b alone.
        EXPECT_EQ(bitmap->ColorFromARGB(0, c.r, c.g, c.b), c.expected);
    }
    unsigned char r = 1, g = 1, b = 1;
    EXPECT_TRUE(bitmap->ColorToRGB(0, r, g, b));
    EXPECT_EQ(r + g + b, 0);
    // Any nonzero value is white. The low byte of 0x100 is 0, so a conversion that kept only that
    // byte would give black.
    EXPECT_TRUE(bitmap->ColorToRGB(0x100, r, g, b));
    // The AND is 255 only if all three channels are 255.
    EXPECT_EQ(r & g & b, 255);
}

TEST(Vorb_BitmapA1, ClearSetsEveryByteIgnoringTheClip)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeA1(10, 3, false);
    bitmap->SetCliprect(2, 1, 3, 1);
    // The set bits of 0x100 lie above the low byte, so the whole value has to be tested against 0,
    // not cut to a byte first.
    bitmap->Clear(0x100);
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(memory[i], 0xFF) << "padding bits too, byte " << i;
    }
    bitmap->Clear(0);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(memory[i], 0) << i;
    }
}

TEST(Vorb_BitmapA1, FillRect)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        bool before;
        uint32_t colour;
        unsigned flags;
        bool inside;
    };
    // Only colour 0 together with the replace flag clears pixels. Every other pairing here sets
    // them, even black with full alpha, or colour 0 without the flag.
    const Case cases[] = {
        {"colour 0 with the replace flag clears", true, 0, VORB_FLAG_REPLACE, false},
        {"colour 0 alone blends, which sets", false, 0, 0, true},
        {"opaque black is not 0", false, 0xFF000000u, 0, true},
        {"any other alpha sets", false, 0x80000000u, VORB_FLAG_REPLACE, true},
        {"colour 1 with the replace flag", false, 0x00000001u, VORB_FLAG_REPLACE, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr bitmap = MakeA1(21, 3, c.before);
        // The corners are inclusive: x 3 to 19 on row 1 is 17 pixels. Both ends fall inside a
        // byte, so the neighbouring bits must be kept.
        bitmap->SetCliprect(3, 1, 19, 1);
        // The rectangle covers the whole bitmap, so the clip alone decides which pixels change.
        bitmap->FillRect(21, 3, 0, 0, c.colour, c.flags);
        const std::string untouched(21, c.before ? '1' : '0');
        std::string filled = untouched;
        filled.replace(3, 17, 17, c.inside ? '1' : '0');
        EXPECT_EQ(Row(*bitmap, 0), untouched);
        EXPECT_EQ(Row(*bitmap, 1), filled);
        EXPECT_EQ(Row(*bitmap, 2), untouched);
    }

    // Every start and length within two bytes and a half against the pixel rule.
    for (unsigned x = 0; x < 20; ++x)
    {
        // The 210 pairs of start and width cover runs inside one byte, runs ending on a byte edge
        // and runs with whole bytes between two partial ones.
        for (unsigned width = 1; x + width <= 20; ++width)
        {
            for (bool on : {false, true})
            {
                // Starting from the opposite value shows both a missed pixel and a stray one.
                BitmapPtr bitmap = MakeA1(20, 1, !on);
                bitmap->FillRect(width, 1, int(x), 0, on ? 0xFFFFFFFFu : 0u, VORB_FLAG_REPLACE);
                for (unsigned i = 0; i < 20; ++i)
                {
                    ASSERT_EQ(Bit(*bitmap, i, 0), (i >= x && i < x + width) ? on : !on) << x << "+" << width;
                }
            }
        }
    }

    // A band of rows, whole-width or not, whose whole-byte rows may lie back to back: only its rows change.
    struct Band
    {
        unsigned bitmapWidth, width;
    };
    // Widths 16 and 24 end on a byte edge, 17 and 23 leave a partial last byte, and 16 of 24
    // leaves a byte in each row that must not be touched.
    for (const Band& b : {Band{16, 16}, Band{24, 24}, Band{17, 17}, Band{24, 16}, Band{24, 23}})
    {
        for (bool on : {false, true})
        {
            BitmapPtr bitmap = MakeA1(b.bitmapWidth, 5, !on);
            // Two rows from y 2, so rows 0, 1 and 4 guard both sides of the band.
            bitmap->FillRect(b.width, 2, 0, 2, on ? 0xFFFFFFFFu : 0u, VORB_FLAG_REPLACE);
            const std::string untouched(b.bitmapWidth, on ? '0' : '1');
            std::string filled = untouched;
            filled.replace(0, b.width, b.width, on ? '1' : '0');
            for (unsigned y = 0; y < 5; ++y)
            {
                EXPECT_EQ(Row(*bitmap, y), y == 2 || y == 3 ? filled : untouched)
                    << b.width << " of " << b.bitmapWidth << ", row " << y << (on ? " set" : " cleared");
            }
        }
    }

    // Caller-clipped negative coordinates start at the first pixel.
    BitmapPtr bitmap = MakeA1(12, 2, false);
    // With the clipped flag the width is not shortened by the negative x, and y 1 is dropped too:
    // three pixels are set from the start of row 0.
    bitmap->FillRect(3, 1, -4, 1, 0xFFFFFFFFu, VORB_FLAG_CLIPPED);
    EXPECT_EQ(Row(*bitmap, 0), "111000000000");
    EXPECT_EQ(Row(*bitmap, 1), "000000000000");
}

TEST(Vorb_BitmapA1, BlitBySourceType)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        bool before;
        unsigned char alpha;
        unsigned flags;
        unsigned key;
        const char* expected; // source pattern "1100", destination four pixels
    };
    // A keyed pixel leaves the destination alone. With key 0 onto set pixels, "1100" writes its
    // two 1s and skips its two 0s, giving "1111". Without the key the 0s are written and the
    // result is "1100".
    const Case cases[] = {
        {"RGB32 by brightness", VORB_TYPE_RGB32, false, 255, 0, 0, "1100"},
        {"RGB32 below full changes nothing", VORB_TYPE_RGB32, false, 254, 0, 0, "0000"},
        {"RGB32 keyed black", VORB_TYPE_RGB32, true, 255, K, 0, "1111"},
        {"RGB32 keyed white", VORB_TYPE_RGB32, true, 255, K, 0xFFFFFF, "1100"},
        {"A1 copied", VORB_TYPE_A1, true, 255, 0, 0, "1100"},
        {"A1 keyed 0: clear pixels transparent", VORB_TYPE_A1, true, 255, K, 0, "1111"},
        {"A1 keyed 0 onto clear", VORB_TYPE_A1, false, 255, K, 0, "1100"},
        {"A1 keyed 1 copies exactly", VORB_TYPE_A1, true, 255, K, 1, "1100"},
        {"A1 below full changes nothing", VORB_TYPE_A1, false, 128, 0, 0, "0000"},
        {"A8 draws nothing", VORB_TYPE_A8, false, 255, 0, 0, "0000"},
        {"ARGB32 draws nothing", VORB_TYPE_ARGB32, false, 255, 0, 0, "0000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeRowSource(c.type, "1100");
        BitmapPtr dst = MakeA1(8, 1, c.before);
        // Four pixels go to x 2, leaving two on each side to show a write outside the rectangle.
        dst->Blit(src.get(), 4, 1, 0, 0, 2, 0, c.flags, c.alpha, c.key);
        const std::string edge(2, c.before ? '1' : '0');
        EXPECT_EQ(Row(*dst, 0), edge + c.expected + edge);
    }

    // RGB32 pixels just either side of the threshold.
    PlainPtr src(new TestPlainBitmap(VORB_TYPE_RGB32, 2, 1));
    // The sum r + 2g + b is 512 here, just enough to set the bit.
    src->Set<uint32_t>(0, 0, 0x00808080u);
    // 127 + 256 + 128 = 511 falls one short. The top byte of 0xFF must not count towards
    // brightness.
    src->Set<uint32_t>(1, 0, 0xFF7F8080u);
    BitmapPtr dst = MakeA1(2, 1, false);
    dst->Blit(src.get(), 2, 1, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ(Row(*dst, 0), "10");
}

// Bit copies across byte boundaries at every source and destination offset, against the pixels.
TEST(Vorb_BitmapA1, BitCopiesAtAnyOffset)
{
    VorbFixture vorb;
    // The fixed seed repeats the same bits on every run, so a failing pair of offsets can be
    // reproduced.
    std::mt19937 random(5);
    BitmapPtr src = MakeA1(29, 2, false);
    for (unsigned y = 0; y < 2; ++y)
    {
        for (unsigned x = 0; x < 29; ++x)
        {
            SetBit(*src, x, y, (random() & 1) != 0);
        }
    }
    // Offsets 0 to 7 give every bit alignment, and 8 repeats the first one a byte further on. The
    // largest offset plus 17 is 25, inside both widths, so nothing is clipped.
    for (unsigned srcX = 0; srcX < 9; ++srcX)
    {
        for (int dstX = 0; dstX < 9; ++dstX)
        {
            BitmapPtr dst = MakeA1(31, 3, false);
            for (unsigned i = 0; i < 31 * 3; ++i)
            {
                SetBit(*dst, i % 31, i / 31, (random() & 1) != 0);
            }
            BitmapPtr before = MakeA1(31, 3, false);
            // Taken after the random fill and before the blit. 31 pixels take 4 bytes a row, for 3
            // rows.
            std::memcpy(before->GetMemory(), dst->GetMemory(), 4 * 3);
            // The 17-pixel run touches three bytes at every offset, so partial and whole bytes
            // both occur.
            dst->Blit(src.get(), 17, 2, srcX, 0, dstX, 1, 0, 255, 0);
            for (unsigned y = 0; y < 3; ++y)
            {
                for (unsigned x = 0; x < 31; ++x)
                {
                    const bool inside = y >= 1 && int(x) >= dstX && int(x) < dstX + 17;
                    // Inside the rectangle x maps back to srcX + x - dstX, and y to the row above,
                    // since the copy lands at y 1. Elsewhere the old pixel must survive.
                    const bool expected =
                        inside ? Bit(*src, srcX + x - unsigned(dstX), y - 1) : Bit(*before, x, y);
                    ASSERT_EQ(Bit(*dst, x, y), expected) << srcX << "->" << dstX << " at " << x << "," << y;
                }
            }
        }
    }
}

// A bitmap copied onto itself moves its rows whole, in either direction.
TEST(Vorb_BitmapA1, CopyOntoItselfMovesOverlappingRows)
{
    VorbFixture vorb;
    struct Case
    {
        unsigned srcX;
        int dstX;
        const char* expected;
    };
    // The width of 17 is cut at the bitmap's edge. For 0 to 3, 14 pixels fit: "101" stays and the
    // first 14 of the start follow. For 1 to 9 the pixel ranges do not overlap, but both use byte
    // 1, so reading after writing could still spoil the copy.
    const Case cases[] = {
        {0, 3, "10110110001101001"},
        {3, 0, "10001101001111111"},
        {1, 9, "10110001101100011"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.srcX << "->" << c.dstX);
        const std::string start = "10110001101001111";
        BitmapPtr bitmap = MakeA1(17, 2, false);
        for (unsigned x = 0; x < 17; ++x)
        {
            SetBit(*bitmap, x, 1, start[x] == '1');
        }
        bitmap->Blit(bitmap.get(), 17, 1, c.srcX, 1, c.dstX, 1, 0, 255, 0);
        EXPECT_EQ(Row(*bitmap, 1), c.expected);
        // Row 0 was never drawn to and must stay clear.
        EXPECT_EQ(Row(*bitmap, 0), std::string(17, '0'));
    }
}

TEST(Vorb_BitmapA1, BlitAlphaSetsWhereTheMaskIsSet)
{
    VorbFixture vorb;
    // The source is all black, so a set pixel in the result can only come from the mask.
    PlainPtr src = MakeRowSource(VORB_TYPE_RGB32, "0000000000");
    PlainPtr mask = MakeRowSource(VORB_TYPE_A1, "0110000001");
    PlainPtr shortMask = MakeRowSource(VORB_TYPE_A1, "011000000");
    PlainPtr a8Mask = MakeRowSource(VORB_TYPE_A8, "1111111111");
    PlainPtr a1Src = MakeRowSource(VORB_TYPE_A1, "1111111111");
    struct Case
    {
        const char* name;
        Vorb_Bitmap* src;
        Vorb_Bitmap* mask;
        unsigned char alpha;
        const char* expected;
    };
    // The mask is read from source x 1: "0110000001" without its first bit is "110000001", and the
    // tenth destination pixel stays 0.
    const Case cases[] = {
        {"the mask at the source position", src.get(), mask.get(), 255, "1100000010"},
        {"below full nothing", src.get(), mask.get(), 254, "0000000000"},
        {"no mask, nothing", src.get(), nullptr, 255, "0000000000"},
        {"a mask short of the rectangle", src.get(), shortMask.get(), 255, "0000000000"},
        {"an 8-bit mask is not read as bits", src.get(), a8Mask.get(), 255, "0000000000"},
        {"only RGB32 sources", a1Src.get(), mask.get(), 255, "0000000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitmapPtr dst = MakeA1(10, 1, false);
        // Nine pixels from x 1 need a mask at least 10 wide. The short one has 9, and then nothing
        // is drawn at all, not even the part it covers.
        dst->BlitAlpha(c.src, c.mask, 9, 1, 1, 0, 0, 0, 0, c.alpha);
        EXPECT_EQ(Row(*dst, 0), c.expected);
    }
}

TEST(Vorb_BitmapA1, BlitColorReadsTheSourceAsBits)
{
    VorbFixture vorb;
    struct Case
    {
        const char* name;
        unsigned type;
        const char* pattern;
        unsigned colour;
        unsigned char alpha;
        const char* expected; // of a destination "0000000000" drawn at x 1, width 8
    };
    // With colour 0 at full alpha the source is inverted: "10100001" becomes "01011110", placed at
    // x 1.
    const Case cases[] = {
        {"colour 0 clears set bits, sets the rest", VORB_TYPE_A1, "10100001", 0, 255, "0010111100"},
        {"a colour sets everything", VORB_TYPE_A1, "10100001", 0xFF0000, 255, "0111111110"},
        {"below full everything is set", VORB_TYPE_A1, "10100001", 0, 128, "0111111110"},
        // An 8-bit source's first byte 0x00 gives the first eight bits, not its second byte 0xFF.
        {"an A8 source read as bits", VORB_TYPE_A8, "01000000", 0, 255, "0111111110"},
        {"a run-length source draws nothing", VORB_TYPE_RGB32RLE8, "", 0, 255, "0000000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // MakeRowSource has no pixels to set for the run-length type, so that bitmap is made
        // directly with the same size of 8 by 1.
        PlainPtr src = c.type == VORB_TYPE_RGB32RLE8 ? PlainPtr(new TestPlainBitmap(c.type, 8, 1))
                                                     : MakeRowSource(c.type, c.pattern);
        BitmapPtr dst = MakeA1(10, 1, false);
        dst->BlitColor(src.get(), 8, 1, 0, 0, 1, 0, c.colour, 0, c.alpha);
        EXPECT_EQ(Row(*dst, 0), c.expected);
        // Holds for the cases that do read the source as well, so its memory is reached without a
        // counted lock.
        EXPECT_EQ(src->locks, 0u);
    }
}

TEST(Vorb_BitmapA1, DebugFontCharSetsOrClears)
{
    VorbFixture vorb;
    const DebugGlyph glyph('A');
    for (bool on : {true, false})
    {
        // Starting from the opposite value makes the glyph visible whether it sets or clears.
        BitmapPtr bitmap = MakeA1(21, 13, !on);
        // The colour 0x100 has a zero low byte but must still draw 1s. The last argument is the
        // value the bitmap was cleared to.
        ExpectGlyphDrawn(*bitmap, glyph, 3, 1, on ? 0x100u : 0u, on ? 1 : 0, on ? 0 : 1);
    }
}

/*
 * Checks the scaled drawing of Vorb_A8Stretch into 8-bit bitmaps, from coverage, ARGB32 and A8
 * sources, nearest and bilinear, at full and reduced strength. Most cases hand Check a draw call
 * and a function giving the expected level; Check draws once, then steps through the same source
 * positions as the set-up and compares pixel by pixel. The colour key cases use tiny hand-filled
 * sources with tables of expected levels instead. The last test makes sure that a set-up reaching
 * outside either bitmap leaves the destination unchanged.
 */
#include "A8Reference.h"
#include "TestBitmap.h"
#include "TestPlainBitmap.h"

#include "graphics/core/Vorb_A8Stretch.h"
#include "graphics/core/Vorb_BitmapA8.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace
{
struct Released
{
    // Bitmaps are given up through Release rather than delete, also when a failed ASSERT leaves a
    // test early.
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_BitmapA8, Released> A8Ptr;

// Background of the key tests. It differs from each source level used there, so a skipped pixel
// cannot pass for a copied one.
const unsigned D = 0x50;

// Source positions and steps are 16.16 fixed point, destination positions whole pixels. The end
// fields name the last sample, not one past it: kUp gets srcEndX = 0x2800 + 11 * 0x5000 = 0x39800,
// which is column 3. With no columns the end falls before the start.
Vorb_StretchSetup MakeSetup(int srcX, int srcY, int stepX, int stepY, int dstX, int dstY, int columns,
                            int rows)
{
    Vorb_StretchSetup s = {};
    s.srcStartX = srcX;
    s.srcStartY = srcY;
    s.stepX = stepX;
    s.stepY = stepY;
    s.dstStartX = dstX;
    s.dstStartY = dstY;
    s.columns = columns;
    s.rows = rows;
    s.srcEndX = srcX + (columns - 1) * stepX;
    s.srcEndY = srcY + (rows - 1) * stepY;
    s.dstEndX = dstX + columns - 1;
    s.dstEndY = dstY + rows - 1;
    return s;
}

unsigned Level(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    return static_cast<const unsigned char*>(bitmap.GetMemory())[size_t(y) * bitmap.GetPitch() + x];
}

// A byte or 32-bit pixel of the source, the column and row held at the bitmap's last ones.
uint32_t At(const Vorb_Bitmap& src, unsigned bytes, unsigned x, unsigned y)
{
    // This is the edge hold the filters are expected to have: on a source four wide, the neighbour
    // of column 3 is column 3 again.
    x = std::min(x, src.GetWidth() - 1);
    y = std::min(y, src.GetHeight() - 1);
    const unsigned char* p =
        static_cast<const unsigned char*>(src.GetMemory()) + size_t(y) * src.GetPitch() + x * bytes;
    // Zeroed first because a one-byte read fills only part of it.
    uint32_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
}

unsigned RefBilinearByte(const Vorb_Bitmap& src, int x, int y)
{
    const unsigned sx = unsigned(x) >> 16, sy = unsigned(y) >> 16;
    // Keeps the top eight bits of the fraction: x = 0x18000 is column 1 with fx = 128, halfway to
    // column 2.
    const unsigned fx = (unsigned(x) >> 8) & 0xFF, fy = (unsigned(y) >> 8) & 0xFF;
    // Mixes along x in both rows and then along y. Each step rounds, so another order could give a
    // different level.
    const unsigned top = a8ref::Mix(At(src, 1, sx, sy), At(src, 1, sx + 1, sy), fx);
    const unsigned bottom = a8ref::Mix(At(src, 1, sx, sy + 1), At(src, 1, sx + 1, sy + 1), fx);
    return a8ref::Mix(top, bottom, fy) & 0xFF;
}

unsigned RefBilinearGrey(const Vorb_Bitmap& src, int x, int y)
{
    const unsigned sx = unsigned(x) >> 16, sy = unsigned(y) >> 16;
    // Seven bits of fraction here against eight in RefBilinearByte: x = 0x18000 gives fx = 64 out
    // of 128.
    const int fx = int(unsigned(x) >> 9) & 0x7F, fy = int(unsigned(y) >> 9) & 0x7F;
    const uint32_t top = argbref::MixChannels(At(src, 4, sx, sy), At(src, 4, sx + 1, sy), fx, 7);
    const uint32_t bottom = argbref::MixChannels(At(src, 4, sx, sy + 1), At(src, 4, sx + 1, sy + 1), fx, 7);
    // The channels are filtered first and turned to grey last; taking the grey of the four pixels
    // first could round differently.
    return a8ref::Grey(argbref::MixChannels(top, bottom, fy, 7));
}

// Runs draw on a fresh destination of random levels and compares every pixel with expected(d, x, y) inside
// the set-up's rectangle and with the old level outside it.
void Check(const Vorb_StretchSetup& s, const std::function<void(Vorb_Bitmap&)>& draw,
           const std::function<unsigned(unsigned, int, int)>& expected)
{
    // The fixed seed gives every call the same starting levels, so a failure can be repeated.
    std::mt19937 random(7);
    A8Ptr dst(new Vorb_BitmapA8(nullptr, 14, 12, false, nullptr));
    for (unsigned i = 0; i < 14 * 12; ++i)
    {
        // Fills the memory as one run, as the copy below reads it, which relies on the pitch being
        // equal to the width of 14.
        static_cast<unsigned char*>(dst->GetMemory())[i] = static_cast<unsigned char>(random());
    }
    std::vector<unsigned char> before(static_cast<unsigned char*>(dst->GetMemory()),
                                      static_cast<unsigned char*>(dst->GetMemory()) + 14 * 12);
    draw(*dst);
    for (unsigned y = 0; y < 12; ++y)
    {
        for (unsigned x = 0; x < 14; ++x)
        {
            const unsigned d = before[y * 14 + x];
            // Signed on purpose: left of or above the rectangle the result is negative, and the
            // test for inside turns it down.
            const int column = int(x) - s.dstStartX;
            const int row = int(y) - s.dstStartY;
            const bool inside = column >= 0 && column < s.columns && row >= 0 && row < s.rows;
            // For kUp, x = 3 is column 2, so the source position is 0x2800 + 2 * 0x5000 = 0xC800:
            // source column 0 with a fraction of 0xC8.
            const unsigned want =
                inside ? expected(d, s.srcStartX + column * s.stepX, s.srcStartY + row * s.stepY) : d;
            // A failed ASSERT returns from Check only; the calling test carries on with its next
            // draw.
            ASSERT_EQ(Level(*dst, x, y), want) << x << "," << y;
        }
    }
}

A8Ptr RandomA8(unsigned width, unsigned height, unsigned seed)
{
    // The same size and seed give the same levels again, which the last test uses to get an
    // untouched twin of its destination.
    std::mt19937 random(seed);
    A8Ptr src(new Vorb_BitmapA8(nullptr, width, height, false, nullptr));
    for (unsigned i = 0; i < width * height; ++i)
    {
        static_cast<unsigned char*>(src->GetMemory())[i] = static_cast<unsigned char>(random());
    }
    return src;
}

// Fractional start and steps, the last sample on the source's last column and row so that the filters
// would reach past the bitmap without the edge hold.
const Vorb_StretchSetup kUp = MakeSetup(0x2800, 0x1000, 0x5000, 0x8000, 1, 2, 12, 7);
} // namespace

TEST(Vorb_A8Stretch, ColorPaintsTheLevelByCoverage)
{
    // Declared first so that it is destroyed last, after the bitmaps have been released.
    VorbFixture vorb;
    A8Ptr src = RandomA8(4, 4, 1);
    // Guards the set-up itself: unless the last sample falls in column 3 and row 3 of the 4 by 4
    // source, the edge hold would go untested.
    ASSERT_EQ(unsigned(kUp.srcEndX) >> 16, 3u);
    ASSERT_EQ(unsigned(kUp.srcEndY) >> 16, 3u);
    const unsigned c = 0xC8;
    for (unsigned alpha : {255u, 128u, 0u})
    {
        SCOPED_TRACE(alpha);
        // At 255 the coverage is the weight as it stands; below that it is scaled by alpha with
        // rounding.
        auto weight = [alpha](unsigned m) { return alpha == 255 ? m : argbref::Round255(m, alpha); };
        // The nearest call passes a whole 32-bit colour and the bilinear one the bare level 0xC8.
        // Both expect 0xC8, so only the low byte of the colour may count.
        Check(
            kUp,
            [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::Color(&dst, src.get(), kUp, 0xFFFF00C8u, false, alpha); },
            [&](unsigned d, int x, int y)
            { return a8ref::Mix(d, c, weight(At(*src, 1, x >> 16, y >> 16))); });
        Check(
            kUp, [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::Color(&dst, src.get(), kUp, c, true, alpha); },
            [&](unsigned d, int x, int y) { return a8ref::Mix(d, c, weight(RefBilinearByte(*src, x, y))); });
    }

    // Any whole-byte source is read as one coverage byte per pixel.
    TestPlainBitmap wide(VORB_TYPE_ARGB32, 2, 1);
    // The two pixels lie in memory as FF 00 00 00 and FF 00 00 FF. Stepping one byte per column
    // gives coverage 0xFF and then 0; stepping a whole pixel would give 0xFF twice.
    wide.Set<uint32_t>(0, 0, 0x000000FFu);
    wide.Set<uint32_t>(1, 0, 0xFF0000FFu);
    const Vorb_StretchSetup s = MakeSetup(0, 0, 0x10000, 0, 0, 0, 2, 1);
    Check(
        s, [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::Color(&dst, &wide, s, 0x10, false, 255); },
        [&](unsigned d, int x, int) { return a8ref::Mix(d, 0x10, x == 0 ? 0xFF : 0); });
}

TEST(Vorb_A8Stretch, ARGB32SourcesDrawTheirGrey)
{
    VorbFixture vorb;
    std::mt19937 random(2);
    TestPlainBitmap src(VORB_TYPE_ARGB32, 4, 4);
    for (unsigned i = 0; i < 16; ++i)
    {
        src.Set<uint32_t>(i % 4, i / 4, static_cast<uint32_t>(random()));
    }
    for (unsigned alpha : {255u, 100u})
    {
        SCOPED_TRACE(alpha);
        // Full strength must store the grey exactly. It is not a mix by 255, which can fall short
        // of the source level.
        auto put = [alpha](unsigned d, unsigned v) { return alpha == 255 ? v : a8ref::Mix(d, v, alpha); };
        Check(
            kUp, [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::FromARGB32(&dst, &src, kUp, false, alpha); },
            [&](unsigned d, int x, int y) { return put(d, a8ref::Grey(At(src, 4, x >> 16, y >> 16))); });
        Check(
            kUp, [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::FromARGB32(&dst, &src, kUp, true, alpha); },
            [&](unsigned d, int x, int y) { return put(d, RefBilinearGrey(src, x, y)); });
    }
}

TEST(Vorb_A8Stretch, A8SourcesWithoutKey)
{
    VorbFixture vorb;
    A8Ptr src = RandomA8(4, 4, 3);
    for (unsigned alpha : {255u, 60u})
    {
        SCOPED_TRACE(alpha);
        auto put = [alpha](unsigned d, unsigned v) { return alpha == 255 ? v : a8ref::Mix(d, v, alpha); };
        // The false before the key argument turns the key off, so the 0 after it must not cause
        // source levels of 0 to be skipped.
        Check(
            kUp,
            [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::FromA8(&dst, src.get(), kUp, false, alpha, false, 0); },
            [&](unsigned d, int x, int y) { return put(d, At(*src, 1, x >> 16, y >> 16)); });
        Check(
            kUp,
            [&](Vorb_Bitmap& dst) { Vorb_A8Stretch::FromA8(&dst, src.get(), kUp, true, alpha, false, 0); },
            [&](unsigned d, int x, int y) { return put(d, RefBilinearByte(*src, x, y)); });
    }
}

TEST(Vorb_A8Stretch, A8SourcesWithKey)
{
    VorbFixture vorb;
    // Row 0: 0x40 0xC0; row 1: 0x90 0x40.
    A8Ptr src(new Vorb_BitmapA8(nullptr, 2, 2, false, nullptr));
    // Four bytes in a row are two rows of two only while the pitch is 2.
    unsigned char* p = static_cast<unsigned char*>(src->GetMemory());
    p[0] = 0x40;
    p[1] = 0xC0;
    p[2] = 0x90;
    p[3] = 0x40;
    const Vorb_StretchSetup nearest = MakeSetup(0, 0, 0x10000, 0x10000, 0, 0, 2, 2);
    struct Case
    {
        const char* name;
        unsigned char alpha;
        unsigned key;
        unsigned expected[4];
    };
    // Key 0x140 separates the two comparisons. At full strength it equals no byte, so both 0x40
    // pixels are copied; at 128 only its low byte 0x40 counts, so the same pixels keep D.
    const Case cases[] = {
        {"full strength skips the key", 255, 0x40, {D, 0xC0, 0x90, D}},
        {"full strength compares the whole key", 255, 0x140, {0x40, 0xC0, 0x90, 0x40}},
        {"below full compares the low byte",
         128,
         0x140,
         {D, a8ref::Mix(D, 0xC0, 128), a8ref::Mix(D, 0x90, 128), D}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        A8Ptr dst(new Vorb_BitmapA8(nullptr, 2, 2, false, nullptr));
        dst->Clear(D);
        Vorb_A8Stretch::FromA8(dst.get(), src.get(), nearest, false, c.alpha, true, c.key);
        for (unsigned i = 0; i < 4; ++i)
        {
            EXPECT_EQ(Level(*dst, i % 2, i / 2), c.expected[i]) << i;
        }
    }

    // Bilinear: skipped when the pixel, its right neighbour or the one below is the key, but not for the one
    // below right; a full write mixes by 255.
    const Vorb_StretchSetup one = MakeSetup(0x8000, 0x8000, 0, 0, 0, 0, 1, 1);
    // The sample at 0x8000, 0x8000 is the middle of the four pixels, so each mix has a weight of
    // 128.
    const unsigned v = a8ref::Mix(a8ref::Mix(0x40, 0xC0, 128), a8ref::Mix(0x90, 0x40, 128), 128);
    struct Filtered
    {
        const char* name;
        unsigned char alpha;
        unsigned key;
        unsigned expected;
    };
    // Filtering compares the low byte of the key even at full strength: 0x1C0 matches the right
    // neighbour 0xC0, whereas the nearest copy above would not match it.
    const Filtered filtered[] = {
        {"pixel is the key", 255, 0x40, D},
        {"right neighbour is the key", 255, 0x1C0, D},
        {"pixel below is the key", 255, 0x90, D},
        {"no key hit: one short at full strength", 255, 0x33, a8ref::Mix(D, v, 255)},
        {"no key hit below full", 77, 0x33, a8ref::Mix(D, v, 77)},
    };
    for (const Filtered& c : filtered)
    {
        SCOPED_TRACE(c.name);
        A8Ptr dst(new Vorb_BitmapA8(nullptr, 1, 1, false, nullptr));
        dst->Clear(D);
        Vorb_A8Stretch::FromA8(dst.get(), src.get(), one, true, c.alpha, true, c.key);
        EXPECT_EQ(Level(*dst, 0, 0), c.expected);
    }
    // If mixing by 255 happened to reach v, the full strength case could not tell a mix from a
    // plain store.
    ASSERT_NE(a8ref::Mix(D, v, 255), v) << "the case must show the short write";

    // The pixel below right alone being the key does not skip.
    p[0] = 0x10;
    A8Ptr dst(new Vorb_BitmapA8(nullptr, 1, 1, false, nullptr));
    dst->Clear(D);
    // With the first pixel changed to 0x10, the key 0x40 is found only below right, and the pixel
    // must still be drawn with that neighbour in the mix.
    Vorb_A8Stretch::FromA8(dst.get(), src.get(), one, true, 255, true, 0x40);
    const unsigned w = a8ref::Mix(a8ref::Mix(0x10, 0xC0, 128), a8ref::Mix(0x90, 0x40, 128), 128);
    EXPECT_EQ(Level(*dst, 0, 0), a8ref::Mix(D, w, 255));
}

TEST(Vorb_A8Stretch, SetupsThatLeaveABitmapDrawNothing)
{
    VorbFixture vorb;
    A8Ptr src = RandomA8(4, 4, 4);
    // Each reaching set-up crosses one edge. In the second, the rows sample 0x30000, 0x38000 and
    // 0x40000: the first two are source row 3, the third is row 4 of a source that ends at 3.
    const Vorb_StretchSetup setups[] = {
        MakeSetup(0, 0, 0x10000, 0x10000, 0, 0, 5, 1),      // fifth column past the source
        MakeSetup(0, 0x30000, 0x10000, 0x8000, 0, 0, 2, 3), // last row past the source
        MakeSetup(-1, 0, 0x10000, 0x10000, 0, 0, 1, 1),     // before the source
        MakeSetup(0, 0, 0, 0, 12, 0, 3, 1),                 // past the destination's right edge
        MakeSetup(0, 0, 0, 0, 0, -1, 1, 1),                 // above the destination
        MakeSetup(0, 0, 0, 0, 0, 0, 0, 3),                  // nothing to draw
    };
    for (const Vorb_StretchSetup& s : setups)
    {
        A8Ptr dst = RandomA8(14, 12, 5);
        const A8Ptr before = RandomA8(14, 12, 5);
        // The whole set-up has to be refused, not trimmed: the comparison covers the full
        // destination, so drawing just the part that fits would fail too.
        Vorb_A8Stretch::Color(dst.get(), src.get(), s, 0xFF, true, 255);
        Vorb_A8Stretch::FromA8(dst.get(), src.get(), s, true, 255, false, 0);
        EXPECT_EQ(std::memcmp(dst->GetMemory(), before->GetMemory(), 14 * 12), 0)
            << s.srcStartX << " " << s.srcStartY << " " << s.dstStartX << " " << s.dstStartY;
    }
}

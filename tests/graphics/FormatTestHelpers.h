#pragma once

// Helpers for the tests of the pixel formats: sources of any type over plain memory, pixels read and written
// in the layout of a bitmap's type, and destinations made by type code, so that one table of cases can
// drive any format; and the checks the formats' own tests share.

#include "RowLevelRestorer.h"
#include "TestPlainBitmap.h"

#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace formattest
{
struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_Bitmap, Released> BitmapPtr;
typedef std::unique_ptr<TestPlainBitmap, Released> PlainPtr;

const unsigned kNullMask = 0xFFFFFFFFu;

inline unsigned char* Address(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    return static_cast<unsigned char*>(bitmap.GetMemory()) + size_t(y) * bitmap.GetPitch() +
           size_t(x) * Vorb_WholeBytesPerPixel(bitmap.GetType());
}

// The bit of pixel x of an A1 row within its byte, the first pixel in the top bit.
inline unsigned A1Bit(unsigned x)
{
    return 0x80u >> (x & 7);
}

// The pixel at (x, y) in the layout of the bitmap's type, widened to 32 bits; 0 or 1 for A1.
inline uint32_t Pixel(const Vorb_Bitmap& bitmap, unsigned x, unsigned y)
{
    if (bitmap.GetType() == VORB_TYPE_A1)
    {
        return (Address(bitmap, 0, y)[x >> 3] & A1Bit(x)) != 0 ? 1 : 0;
    }
    const unsigned char* p = Address(bitmap, x, y);
    switch (Vorb_WholeBytesPerPixel(bitmap.GetType()))
    {
    case 4:
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case 2:
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    default:
        return *p;
    }
}

inline void SetPixel(Vorb_Bitmap& bitmap, unsigned x, unsigned y, uint32_t value)
{
    if (bitmap.GetType() == VORB_TYPE_A1)
    {
        unsigned char* byte = Address(bitmap, 0, y) + (x >> 3);
        *byte = static_cast<unsigned char>(value != 0 ? *byte | A1Bit(x) : *byte & ~A1Bit(x));
        return;
    }
    unsigned char* p = Address(bitmap, x, y);
    switch (Vorb_WholeBytesPerPixel(bitmap.GetType()))
    {
    case 4:
        std::memcpy(p, &value, 4);
        break;
    case 2:
    {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(p, &v, 2);
        break;
    }
    case 1:
        *p = static_cast<unsigned char>(value);
        break;
    default:
        break;
    }
}

// A source of any type code with every pixel set to value; an A1 source has every byte set to value's low
// byte, so that a format reading it as bytes would show, and a run-length one is left as it is.
inline PlainPtr MakeSource(unsigned type, uint32_t value, unsigned width = 1, unsigned height = 1)
{
    PlainPtr bitmap(new TestPlainBitmap(type, width, height));
    if (type == VORB_TYPE_A1)
    {
        std::memset(bitmap->GetMemory(), static_cast<int>(value & 0xFF), size_t(bitmap->GetPitch()) * height);
    }
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            SetPixel(*bitmap, x, y, value);
        }
    }
    return bitmap;
}

// A bitmap of the format registered for the type code, every pixel fill.
inline BitmapPtr MakeFormat(unsigned type, unsigned width, unsigned height, uint32_t fill)
{
    const Vorb_BitmapCreator_t create = Vorb_GetBitmapCreator(type);
    BitmapPtr bitmap(create != nullptr ? create(nullptr, width, height, false, nullptr) : nullptr);
    if (bitmap)
    {
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                SetPixel(*bitmap, x, y, fill);
            }
        }
    }
    return bitmap;
}

// Draws onto the middle pixel of a row of three of the given format and checks that the neighbours stay as
// they were; returns the middle pixel.
template <class Draw> uint32_t DrawMiddle(unsigned type, uint32_t d, Draw draw)
{
    BitmapPtr dst = MakeFormat(type, 3, 1, d);
    if (!dst)
    {
        ADD_FAILURE() << "no format for type " << type;
        return 0;
    }
    draw(*dst);
    EXPECT_EQ(Pixel(*dst, 0, 0), d);
    EXPECT_EQ(Pixel(*dst, 2, 0), d);
    return Pixel(*dst, 1, 0);
}

// Every pixel of the bitmap holds value.
inline void ExpectEveryPixel(const Vorb_Bitmap& bitmap, uint32_t value)
{
    for (unsigned y = 0; y < bitmap.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < bitmap.GetWidth(); ++x)
        {
            EXPECT_EQ(Pixel(bitmap, x, y), value) << x << "," << y;
        }
    }
}

// A character of the debug font with its glyph's dots, one byte each, row by row.
struct DebugGlyph
{
    explicit DebugGlyph(unsigned char c) : character(c)
    {
        DebugFont_Init();
        void* found = nullptr;
        EXPECT_TRUE(DebugFont_GetChar(character, &found, width, height)) << character;
        bits = static_cast<const unsigned char*>(found);
    }

    unsigned char character;
    const unsigned char* bits = nullptr;
    long width = 0;
    long height = 0;
};

// Draws the glyph at (x, y) in colour: the call answers the glyph's width, and the glyph's box holds ink on
// its dots and paper elsewhere.
inline void ExpectGlyphDrawn(Vorb_Bitmap& bitmap, const DebugGlyph& glyph, int x, int y, unsigned colour,
                             uint32_t ink, uint32_t paper)
{
    EXPECT_EQ(bitmap.DebugFontChar(glyph.character, x, y, colour), unsigned(glyph.width));
    for (long row = 0; row < glyph.height; ++row)
    {
        for (long column = 0; column < glyph.width; ++column)
        {
            EXPECT_EQ(Pixel(bitmap, unsigned(x + column), unsigned(y + row)),
                      glyph.bits[row * glyph.width + column] ? ink : paper)
                << column << "," << row;
        }
    }
}

// Draws the glyph at (x, y), not wholly inside the clip rectangle: the call answers the glyph's width all the
// same and leaves every pixel paper.
inline void ExpectGlyphLeftOut(Vorb_Bitmap& bitmap, const DebugGlyph& glyph, int x, int y, unsigned colour,
                               uint32_t paper)
{
    EXPECT_EQ(bitmap.DebugFontChar(glyph.character, x, y, colour), unsigned(glyph.width));
    ExpectEveryPixel(bitmap, paper);
}

// A random weight, a quarter of them 0 and a quarter 255, so that whole blocks of a row take the short cuts.
inline uint32_t RandomWeight(std::mt19937& random)
{
    const uint32_t pick = random() % 4;
    return pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
}

// What a format's rules make of its pixel d under an ARGB32 source drawn at weight w, and under a colour
// drawn at coverage m.
struct WideRowRules
{
    unsigned type;
    unsigned seed;
    uint32_t pixelBits; // of a random destination pixel
    uint32_t (*blend)(uint32_t d, uint32_t s, unsigned w);
    uint32_t (*cover)(uint32_t d, uint32_t colour, unsigned m);
};

// Rows long enough for the vector levels: every level, whole blocks of 0 and 255 weights included, must give
// the per-pixel rules to BlitAlpha by the source's own alpha, under A8 and under ARGB32, and to BlitColor.
inline void ExpectWideRowsEqualThePerPixelRules(const WideRowRules& rules)
{
    const RowLevelRestorer restore;
    std::mt19937 random(rules.seed);
    auto weight = [&random]() { return RandomWeight(random); };
    const unsigned width = 77;
    const unsigned height = 2;
    for (Vorb_ARGB32Rows::Level level :
         {Vorb_ARGB32Rows::LEVEL_PORTABLE, Vorb_ARGB32Rows::LEVEL_SSE2, Vorb_ARGB32Rows::LEVEL_AVX2})
    {
        if (!Vorb_ARGB32Rows::SetLevel(level))
        {
            continue;
        }
        SCOPED_TRACE(level);
        for (int round = 0; round < 20; ++round)
        {
            PlainPtr src(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
            PlainPtr a8(new TestPlainBitmap(VORB_TYPE_A8, width, height));
            PlainPtr argbMask(new TestPlainBitmap(VORB_TYPE_ARGB32, width, height));
            std::vector<uint32_t> before(width * height);
            // Runs of eight share a weight so that whole vectors take the short cuts.
            uint32_t w8 = 0;
            uint32_t w32 = 0;
            for (unsigned i = 0; i < width * height; ++i)
            {
                if (i % 8 == 0)
                {
                    w8 = weight();
                    w32 = weight();
                }
                const unsigned x = i % width;
                const unsigned y = i / width;
                src->Set<uint32_t>(x, y, (weight() << 24) | (random() & 0xFFFFFF));
                a8->Set<uint8_t>(x, y, static_cast<uint8_t>(random() % 3 == 0 ? weight() : w8));
                argbMask->Set<uint32_t>(x, y, (w32 << 24) | (random() & 0xFFFFFF));
                before[i] = static_cast<uint32_t>(random()) & rules.pixelBits;
            }
            const unsigned w = 1 + random() % width;
            const uint32_t colour = static_cast<uint32_t>(random());
            auto fresh = [&]()
            {
                BitmapPtr dst = MakeFormat(rules.type, width, height, 0);
                for (unsigned i = 0; i < width * height; ++i)
                {
                    SetPixel(*dst, i % width, i / width, before[i]);
                }
                return dst;
            };
            BitmapPtr own = fresh();
            BitmapPtr underA8 = fresh();
            BitmapPtr underArgb = fresh();
            BitmapPtr covered = fresh();
            own->BlitAlpha(src.get(), nullptr, w, height, 0, 0, 0, 0, 0, 255);
            underA8->BlitAlpha(src.get(), a8.get(), w, height, 0, 0, 0, 0, 0, 255);
            underArgb->BlitAlpha(src.get(), argbMask.get(), w, height, 0, 0, 0, 0, 0, 255);
            covered->BlitColor(a8.get(), w, height, 0, 0, 0, 0, colour, 0, 255);
            for (unsigned y = 0; y < height; ++y)
            {
                for (unsigned x = 0; x < width; ++x)
                {
                    const uint32_t d = before[y * width + x];
                    if (x >= w)
                    {
                        ASSERT_EQ(Pixel(*own, x, y), d);
                        ASSERT_EQ(Pixel(*covered, x, y), d);
                        continue;
                    }
                    const uint32_t s = Pixel(*src, x, y);
                    const unsigned m8 = Pixel(*a8, x, y);
                    const unsigned m32 = Pixel(*argbMask, x, y) >> 24;
                    ASSERT_EQ(Pixel(*own, x, y), rules.blend(d, s, s >> 24)) << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underA8, x, y), rules.blend(d, s, m8)) << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*underArgb, x, y), rules.blend(d, s, m32))
                        << round << ":" << x << "," << y;
                    ASSERT_EQ(Pixel(*covered, x, y), rules.cover(d, colour, m8))
                        << round << ":" << x << "," << y;
                }
            }
        }
    }
}
} // namespace formattest

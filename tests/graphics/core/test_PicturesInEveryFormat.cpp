#include "graphics/FormatTestHelpers.h"
#include "graphics/TestBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// A display layer may be drawn in any of the formats below, and a page's pictures reach it in the forms the
// graphics wrapper keeps them in: decoded colours with an 8-bit mask beside them, colours carrying their own
// alpha, opaque colours. Every such picture, upright, scaled or turned, lands in each format as it lands in
// ARGB32, to the format's precision.

namespace
{
using namespace formattest;

const unsigned kSize = 24;
const unsigned kDst = 48;
const unsigned char kGround[3] = {0x30, 0x50, 0xA0};

// A disc of colours fading out to its edge, transparent in the corners, as a dial or an icon's dot is.
uint32_t PicturePixel(unsigned x, unsigned y)
{
    const int dx = static_cast<int>(x) * 2 - static_cast<int>(kSize) + 1;
    const int dy = static_cast<int>(y) * 2 - static_cast<int>(kSize) + 1;
    const int d2 = dx * dx + dy * dy;
    const int r2 = static_cast<int>(kSize * kSize);
    const unsigned a = d2 >= r2 ? 0u : d2 >= r2 * 3 / 4 ? 128u : 255u;
    return (a << 24) | ((0xE0u - 4 * x) << 16) | ((0x40u + 6 * y) << 8) | (0x20u + 3 * (x ^ y));
}

struct Picture
{
    const char* name;
    unsigned colourType;
    unsigned maskType; // kNullMask: none
};

// The forms the wrapper blits: a decoded picture with alpha, a picture from memory, an opaque one.
const Picture kPictures[] = {
    {"colours and an 8-bit mask", VORB_TYPE_ARGB32, VORB_TYPE_A8},
    {"colours with their own alpha", VORB_TYPE_ARGB32, kNullMask},
    {"opaque colours under an 8-bit mask", VORB_TYPE_RGB32, VORB_TYPE_A8},
};

struct Draw
{
    const char* name;
    std::function<void(Vorb_Bitmap&, Vorb_Bitmap*, Vorb_Bitmap*, unsigned char)> draw;
};

const Draw kDraws[] = {
    {"upright", [](Vorb_Bitmap& dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned char alpha)
     { dst.BlitAlpha(src, mask, kSize, kSize, 0, 0, 5, 7, 0, alpha); }},
    {"scaled up", [](Vorb_Bitmap& dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned char alpha)
     { dst.StretchBlitAlpha(src, mask, kSize, kSize, 0, 0, 40, 36, 3, 4, VORB_FLAG_BILINEAR, alpha); }},
    {"scaled down", [](Vorb_Bitmap& dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned char alpha)
     { dst.StretchBlitAlpha(src, mask, kSize, kSize, 0, 0, 15, 13, 20, 22, 0, alpha); }},
    {"turned",
     [](Vorb_Bitmap& dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned char alpha)
     {
         dst.RotBlitAlpha(src, mask, kSize, kSize, 0, 0, 24.0f, 24.0f, 0.6f, VORB_FLAG_BILINEAR, 1.3f, 1.3f,
                          0.5f, 0.5f, alpha);
     }},
};

// A layer format, and how far its pixels may lie from ARGB32's after the same drawing.
struct Format
{
    const char* name;
    unsigned type;
    int tolerance;
};

const Format kFormats[] = {
    {"8-bit grey", VORB_TYPE_A8, 4},
    {"RGB565", VORB_TYPE_RGB565, 16},
    {"RGB32", VORB_TYPE_RGB32, 2},
};

BitmapPtr Ground(unsigned type)
{
    BitmapPtr dst = MakeFormat(type, kDst, kDst, 0);
    if (dst)
    {
        const unsigned ground = dst->ColorFromARGB(255, kGround[0], kGround[1], kGround[2]);
        for (unsigned y = 0; y < kDst; ++y)
        {
            for (unsigned x = 0; x < kDst; ++x)
            {
                SetPixel(*dst, x, y, ground);
            }
        }
    }
    return dst;
}

// The pixel of the bitmap as the bitmap's own conversion gives it.
void Rgb(Vorb_Bitmap& bitmap, uint32_t pixel, int (&rgb)[3])
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    bitmap.ColorToRGB(pixel, r, g, b);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}
} // namespace

TEST(PicturesInEveryFormat, EveryFormatDrawsEveryPictureAsARGB32Does)
{
    const VorbFixture library;
    PlainPtr colours[2] = {PlainPtr(new TestPlainBitmap(VORB_TYPE_ARGB32, kSize, kSize)),
                           PlainPtr(new TestPlainBitmap(VORB_TYPE_RGB32, kSize, kSize))};
    PlainPtr mask(new TestPlainBitmap(VORB_TYPE_A8, kSize, kSize));
    for (unsigned y = 0; y < kSize; ++y)
    {
        for (unsigned x = 0; x < kSize; ++x)
        {
            const uint32_t p = PicturePixel(x, y);
            colours[0]->Set<uint32_t>(x, y, p);
            colours[1]->Set<uint32_t>(x, y, p | 0xFF000000u);
            mask->Set<uint8_t>(x, y, static_cast<uint8_t>(p >> 24));
        }
    }
    for (const Picture& picture : kPictures)
    {
        Vorb_Bitmap* src = picture.colourType == VORB_TYPE_ARGB32 ? colours[0].get() : colours[1].get();
        Vorb_Bitmap* pictureMask = picture.maskType == kNullMask ? nullptr : mask.get();
        for (const Draw& draw : kDraws)
        {
            for (unsigned char alpha : {255, 160})
            {
                BitmapPtr reference = Ground(VORB_TYPE_ARGB32);
                draw.draw(*reference, src, pictureMask, alpha);
                for (const Format& format : kFormats)
                {
                    SCOPED_TRACE(std::string(picture.name) + ", " + draw.name + ", alpha " +
                                 std::to_string(alpha) + ", into " + format.name);
                    BitmapPtr dst = Ground(format.type);
                    ASSERT_TRUE(dst);
                    draw.draw(*dst, src, pictureMask, alpha);
                    int drawn = 0;
                    int off = 0;
                    std::string first;
                    for (unsigned y = 0; y < kDst; ++y)
                    {
                        for (unsigned x = 0; x < kDst; ++x)
                        {
                            uint32_t want = Pixel(*reference, x, y);
                            // The reference as the format holds a colour.
                            want = dst->ColorFromARGB(255, static_cast<unsigned char>(want >> 16),
                                                      static_cast<unsigned char>(want >> 8),
                                                      static_cast<unsigned char>(want));
                            int have[3];
                            int expected[3];
                            Rgb(*dst, Pixel(*dst, x, y), have);
                            Rgb(*dst, want, expected);
                            int ground[3];
                            Rgb(*dst, dst->ColorFromARGB(255, kGround[0], kGround[1], kGround[2]), ground);
                            bool near = true;
                            bool changed = false;
                            for (int c = 0; c < 3; ++c)
                            {
                                near = near && std::abs(have[c] - expected[c]) <= format.tolerance;
                                changed = changed || expected[c] != ground[c];
                            }
                            drawn += changed ? 1 : 0;
                            if (!near && off++ == 0)
                            {
                                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                            }
                        }
                    }
                    EXPECT_GT(drawn, 50);
                    EXPECT_EQ(0, off) << "pixels off ARGB32's" << first;
                }
            }
        }
    }
}

/*
 * Sweeps destination, source, mask and strength, asks a dispatch table for the function of each
 * combination, and draws the same pattern once through the bitmap method and once through that
 * function. Compare owns the two equally filled destinations and judges the result; a null
 * function means the combination is refused. CompareMasked adds the mask loop and works for the
 * scaled and the rotated table alike, because both offer the same lookup names. The run-length
 * test builds its images from encoded bytes and needs a screen, which it releases before shutting
 * the library down.
 */
#include "../FormatTestHelpers.h"
#include "../rle/RLEImageWriter.h"
#include "../scaled/ScaledTestSupport.h"

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"
#include "graphics/rle/Vorb_RLEBlitTable.h"
#include "graphics/rotated/Vorb_RotBlitEntry.h"
#include "graphics/scaled/Vorb_StretchBlitEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Every cell of the scaled, rotated and run-length dispatch tables: a call through a bitmap's entry point
// leaves exactly what a direct call of the cell's operation leaves, and a refused cell leaves the
// destination untouched. Which cells are served, and which mask stands in for a missing one, the per-family
// entry tests pin.
using namespace formattest;
using namespace scaledtest;

namespace
{
// Unequal sides make a mix-up of width and height visible.
const unsigned kW = 6;
const unsigned kH = 5;
// 255 is the strength at which Compare also demands a visible change; 200 takes the partial
// strength through the same calls.
const unsigned char kAlphas[] = {255, 200};
const unsigned kNoMask = 0;

// Collects the types from the library itself, so a new type with a creator is covered without an
// edit here. Run-length types are left out as destinations; they appear only as sources, in the
// last test.
std::vector<unsigned> Destinations()
{
    std::vector<unsigned> out;
    for (unsigned t = 1; t < VORB_TYPE_COUNT; ++t)
    {
        if (!Vorb_RLEBlitTable::IsRunLength(t) && Vorb_GetBitmapCreator(t) != nullptr)
        {
            out.push_back(t);
        }
    }
    return out;
}

// Unlike the destinations, this list is kept by hand: a new source type is covered only once it is
// added here, and to kMasks if it can be a mask.
const unsigned kPlainSources[] = {VORB_TYPE_RGB32,  VORB_TYPE_ARGB32, VORB_TYPE_A8, VORB_TYPE_RGB565,
                                  VORB_TYPE_RGB555, VORB_TYPE_A5_2,   VORB_TYPE_A1, VORB_TYPE_ARGB4444};

// Distinct, partly transparent pixels so that any drawing instance shows.
PlainPtr Pattern(unsigned type, uint32_t seed)
{
    std::vector<uint32_t> pixels;
    for (unsigned i = 0; i < kW * kH; ++i)
    {
        // The products wrap modulo 2^32, which is well defined for unsigned values, so equal type
        // and seed give equal pixels on every run. Callers pass different seeds to keep source and
        // mask patterns apart.
        const uint32_t v = Fit(type, (0x9E3779B9u * (i + seed)) ^ (i * 0x01010101u * 37u));
        // Two-colour bytes of the drawn classes only.
        pixels.push_back(type == VORB_TYPE_A5_2 ? (v | 6u) : v);
    }
    return Source(type, kW, kH, pixels);
}

// Red, green and blue differ (0x40, 0x60, 0x80), so swapped channels can show in the destination
// as well.
uint32_t Fill(unsigned type)
{
    return Fit(type, 0x80406080u);
}

// Builds the label printed on failure. The variant is a plain sum made by the caller, such as 201
// for alpha 200 with per-pixel alpha on, and serves only to tell cases apart.
std::string Cell(const char* family, unsigned dst, unsigned src, unsigned mask, unsigned variant)
{
    std::ostringstream s;
    s << family << " dst " << dst << " src " << src << " mask " << mask << " variant " << variant;
    return s.str();
}

// Draws once through the entry point and once by the operation (or not at all when op is false) on equal
// destinations and compares every pixel. A served cell drawn at full strength must change the destination
// (an A1 destination takes only those).
void Compare(const std::string& cell, unsigned dstType, bool served, unsigned char alpha,
             const std::function<void(Vorb_Bitmap&)>& viaEntry,
             const std::function<void(Vorb_Bitmap&)>& direct)
{
    // At 12 by 10 the destination leaves a margin around a 9 by 7 drawing placed at 1,1, which
    // ends at 10 by 8. Pixels written outside the rectangle therefore show up in the comparison.
    Target entry(dstType, 2 * kW, 2 * kH, Fill(dstType));
    Target expected(dstType, 2 * kW, 2 * kH, Fill(dstType));
    const std::vector<uint32_t> before = Pixels(*expected.bitmap);
    viaEntry(*entry.bitmap);
    // For a refused cell the function pointer is null and must not be called. The expected bitmap
    // then keeps its fill, so the equality check below demands that the entry point drew nothing.
    if (served)
    {
        direct(*expected.bitmap);
    }
    EXPECT_EQ(Pixels(*expected.bitmap), Pixels(*entry.bitmap)) << cell;
    // Equality alone would also hold if both routes did nothing, hence the check against the
    // pixels saved beforehand.
    if (served && alpha == 255)
    {
        EXPECT_NE(before, Pixels(*expected.bitmap)) << cell << ": the operation drew nothing";
    }
}

const unsigned kMasks[] = {kNoMask,        VORB_TYPE_RGB32,  VORB_TYPE_ARGB32,
                           VORB_TYPE_A8,   VORB_TYPE_RGB565, VORB_TYPE_RGB555,
                           VORB_TYPE_A5_2, VORB_TYPE_A1,     VORB_TYPE_ARGB4444};

// Every mask type and none through entry(bitmap, mask) against direct(operation, bitmap, mask) with the
// masked cell it selects; a missing mask stands for the source where the destination reads its alpha.
template <class Table, class Entry, class Direct>
void CompareMasked(unsigned d, Vorb_Bitmap* src, unsigned char alpha, Entry entry, Direct direct)
{
    const unsigned s = src->GetType();
    for (unsigned m : kMasks)
    {
        // The seed d + 7 never equals the source seeds in use, d and 3 * d, so a mask of the
        // source's own type is still built from another seed.
        PlainPtr given = m == kNoMask ? nullptr : Pattern(m, d + 7);
        Vorb_Bitmap* drawn = m == kNoMask ? Table::DefaultMask(d, src) : given.get();
        EXPECT_TRUE(m != kNoMask || drawn == nullptr || drawn == src);
        const typename Table::MaskedFn fn =
            drawn != nullptr ? Table::FindMasked(d, s, drawn->GetType()) : nullptr;
        Compare(
            Cell("masked", d, s, m, alpha), d, fn != nullptr, alpha,
            [&](Vorb_Bitmap& b) { entry(b, given.get()); }, [&](Vorb_Bitmap& b) { direct(fn, b, drawn); });
    }
}
} // namespace

TEST(BlitTables, ScaledCellsDrawTheirOperation)
{
    typedef Vorb_StretchBlitTable T;
    for (unsigned d : Destinations())
    {
        for (unsigned s : kPlainSources)
        {
            PlainPtr src = Pattern(s, d);
            // Taking the key from the pattern guarantees that at least one source pixel matches
            // it.
            const uint32_t key = Pixel(*src, 1, 1);
            for (unsigned char alpha : kAlphas)
            {
                // The flag takes part in the lookup itself: FindPlain may return another function,
                // or none, for the keyed case. The key is passed in both rounds.
                for (unsigned flags : {0u, unsigned(VORB_FLAG_COLORKEY)})
                {
                    const T::PlainFn fn = T::FindPlain(d, s, flags != 0);
                    // Stretching 6 by 5 to 9 by 7 gives the ratios 1.5 and 1.4, so the steps
                    // through the source are fractional and differ between the axes.
                    Compare(
                        Cell("plain", d, s, kNoMask, flags + alpha), d, fn != nullptr, alpha,
                        [&](Vorb_Bitmap& b)
                        { b.StretchBlit(src.get(), kW, kH, 0, 0, 9, 7, 1, 1, flags, alpha, key); },
                        [&](Vorb_Bitmap& b)
                        { fn(src.get(), &b, kW, kH, 0, 0, 9, 7, 1, 1, flags, alpha, key); });
                }
                const T::ColourFn colour = T::FindColour(d, s);
                Compare(
                    Cell("colour", d, s, kNoMask, alpha), d, colour != nullptr, alpha,
                    [&](Vorb_Bitmap& b)
                    { b.StretchBlitColor(src.get(), kW, kH, 0, 0, 9, 7, 1, 1, 0xFF20C040u, 0, alpha); },
                    [&](Vorb_Bitmap& b)
                    { colour(src.get(), &b, kW, kH, 0, 0, 9, 7, 1, 1, 0xFF20C040u, 0, alpha); });
                const T::TwoColourFn two = T::FindTwoColour(d, s);
                Compare(
                    Cell("two colours", d, s, kNoMask, alpha), d, two != nullptr, alpha,
                    [&](Vorb_Bitmap& b) {
                        b.StretchBlit2Color(src.get(), kW, kH, 0, 0, 9, 7, 1, 1, 0xFFE01020u, 0xFF1020E0u, 0,
                                            alpha);
                    },
                    [&](Vorb_Bitmap& b)
                    { two(src.get(), &b, kW, kH, 0, 0, 9, 7, 1, 1, 0xFFE01020u, 0xFF1020E0u, 0, alpha); });
                // Only the table type is spelled out; the lambda types are deduced. The function
                // arrives as a parameter because it depends on the mask type chosen inside the
                // loop.
                CompareMasked<T>(
                    d, src.get(), alpha,
                    [&](Vorb_Bitmap& b, Vorb_Bitmap* mask)
                    { b.StretchBlitAlpha(src.get(), mask, kW, kH, 0, 0, 9, 7, 1, 1, 0, alpha); },
                    [&](T::MaskedFn fn, Vorb_Bitmap& b, Vorb_Bitmap* mask)
                    { fn(src.get(), mask, &b, kW, kH, 0, 0, 9, 7, 1, 1, 0, alpha); });
            }
        }
    }
}

TEST(BlitTables, RotatedCellsDrawTheirOperation)
{
    typedef Vorb_RotBlitTable T;
    const float angle = 0.4f;
    // Unit scale and a zero pivot leave the angle as the only transformation besides the position.
    const float kX = 1.0f, kY = 1.0f, kScaleX = 1.0f, kScaleY = 1.0f, kPivotX = 0.0f, kPivotY = 0.0f;
    for (unsigned d : Destinations())
    {
        for (unsigned s : kPlainSources)
        {
            PlainPtr src = Pattern(s, 3 * d);
            const uint32_t key = Pixel(*src, 2, 1);
            for (unsigned char alpha : kAlphas)
            {
                // This table keeps keyed functions under a lookup of their own, with a signature
                // that takes the key, where the scaled table uses a flag on FindPlain.
                const T::PlainFn plain = T::FindPlain(d, s);
                const T::KeyedFn keyed = T::FindKeyed(d, s);
                // A keyed function without a plain one would escape the keyed comparison below,
                // which decides from plain whether the cell is served.
                EXPECT_TRUE(keyed == nullptr || plain != nullptr) << Cell("keyed", d, s, kNoMask, alpha);
                // The entry point gets the key even with flag 0 and must ignore it: the plain
                // function has no parameter for it.
                Compare(
                    Cell("plain", d, s, kNoMask, alpha), d, plain != nullptr, alpha,
                    [&](Vorb_Bitmap& b) {
                        b.RotBlit(src.get(), kW, kH, 0, 0, kX, kY, angle, 0, kScaleX, kScaleY, kPivotX,
                                  kPivotY, alpha, key);
                    },
                    [&](Vorb_Bitmap& b) {
                        plain(src.get(), &b, kW, kH, 0, 0, kX, kY, angle, 0, kScaleX, kScaleY, kPivotX,
                              kPivotY, alpha);
                    });
                // With the key flag a pair without a keyed instance draws unkeyed.
                Compare(
                    Cell("keyed", d, s, kNoMask, alpha), d, plain != nullptr, alpha,
                    [&](Vorb_Bitmap& b) {
                        b.RotBlit(src.get(), kW, kH, 0, 0, kX, kY, angle, 1, kScaleX, kScaleY, kPivotX,
                                  kPivotY, alpha, key);
                    },
                    [&](Vorb_Bitmap& b)
                    {
                        // The flag value 1 is passed on in both branches, so the fallback differs
                        // from the entry call only in lacking the key.
                        if (keyed != nullptr)
                        {
                            keyed(src.get(), &b, kW, kH, 0, 0, kX, kY, angle, 1, kScaleX, kScaleY, kPivotX,
                                  kPivotY, alpha, key);
                        }
                        else
                        {
                            plain(src.get(), &b, kW, kH, 0, 0, kX, kY, angle, 1, kScaleX, kScaleY, kPivotX,
                                  kPivotY, alpha);
                        }
                    });
                const T::ColourFn colour = T::FindColour(d, s);
                Compare(
                    Cell("colour", d, s, kNoMask, alpha), d, colour != nullptr, alpha,
                    [&](Vorb_Bitmap& b)
                    {
                        b.RotBlitColor(src.get(), kW, kH, 0, 0, kX, kY, 0xFF20C040u, angle, 0, kScaleX,
                                       kScaleY, kPivotX, kPivotY, alpha);
                    },
                    [&](Vorb_Bitmap& b)
                    {
                        colour(src.get(), &b, kW, kH, 0, 0, kX, kY, 0xFF20C040u, angle, 0, kScaleX, kScaleY,
                               kPivotX, kPivotY, alpha);
                    });
                const T::TwoColourFn two = T::FindTwoColour(d, s);
                Compare(
                    Cell("two colours", d, s, kNoMask, alpha), d, two != nullptr, alpha,
                    [&](Vorb_Bitmap& b)
                    {
                        b.RotBlit2Color(src.get(), kW, kH, 0, 0, kX, kY, 0xFFE01020u, 0xFF1020E0u, angle, 0,
                                        kScaleX, kScaleY, kPivotX, kPivotY, alpha);
                    },
                    [&](Vorb_Bitmap& b)
                    {
                        two(src.get(), &b, kW, kH, 0, 0, kX, kY, 0xFFE01020u, 0xFF1020E0u, angle, 0, kScaleX,
                            kScaleY, kPivotX, kPivotY, alpha);
                    });
                CompareMasked<T>(
                    d, src.get(), alpha,
                    [&](Vorb_Bitmap& b, Vorb_Bitmap* mask)
                    {
                        b.RotBlitAlpha(src.get(), mask, kW, kH, 0, 0, kX, kY, angle, 0, kScaleX, kScaleY,
                                       kPivotX, kPivotY, alpha);
                    },
                    [&](T::MaskedFn fn, Vorb_Bitmap& b, Vorb_Bitmap* mask) {
                        fn(src.get(), mask, &b, kW, kH, 0, 0, kX, kY, angle, 0, kScaleX, kScaleY, kPivotX,
                           kPivotY, alpha);
                    });
            }
        }
    }
}

TEST(BlitTables, RunLengthCellsDrawTheirOperation)
{
    // The screen is needed to create the run-length bitmaps, so library and screen stay alive
    // until the loops are done.
    Vorb* library = Vorb::Init();
    Vorb_Screen* screen = library->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
    std::vector<uint32_t> palette;
    std::vector<unsigned> indices;
    for (unsigned i = 0; i < 4; ++i)
    {
        // The four entries cover transparent, two partial and opaque alpha: 0x00294A73,
        // 0x405294E6, 0x807BDF59 and 0xFF30A050. The multiples of the base colour stay below the
        // top byte, so the OR does not disturb the alpha.
        palette.push_back(i == 3 ? 0xFF30A050u : (0x40000000u * i) | (0x00294A73u * (i + 1)));
    }
    for (unsigned i = 0; i < kW * kH; ++i)
    {
        // Gives short runs of uneven length: indices 0 to 7 become 0, 0, 1, 1, 2, 2, 3, 0. Pairs
        // are the rule, and the i / 7 term breaks some of them up into single pixels.
        indices.push_back((i / 2 + i / 7) % 4);
    }
    for (unsigned bits : {8u, 16u})
    {
        // Declared ahead of src, so the encoded bytes outlive the bitmap created from them in each
        // round.
        const rletest::Bytes file =
            rletest::RleFile(bits, kW, kH, palette, rletest::EncodeRuns(indices, bits));
        const unsigned s = bits == 16 ? VORB_TYPE_RGB32RLE16 : VORB_TYPE_RGB32RLE8;
        // The 1 by 1 passed here is not the picture's size; the encoded file was written for kW by
        // kH.
        BitmapPtr src(screen->CreateBitmap(s, 1, 1, true, const_cast<unsigned char*>(file.data())));
        // The creation call takes a bare pointer without a length, so the byte count is supplied
        // separately before anything is drawn.
        static_cast<Vorb_BitmapRGB32RLE*>(src.get())->SetImageSize(file.size());
        // Calls the table's function on the locked image bytes, read as the image header, with the
        // same zoom for both directions. The unlock has to follow the call, which works through
        // the locked pointer.
        const auto direct = [&](Vorb_RLEBlitTable::Fn fn, Vorb_Bitmap& b, unsigned char alpha, uint16_t zoom)
        {
            const void* header = src->Lock();
            fn(static_cast<const Vorb_PrecompiledImageInfo*>(header), &b, kW, kH, 0, 0, 1, 1, alpha, zoom,
               zoom, file.size(), nullptr);
            src->Unlock(0, 0, 0, 0);
        };
        for (unsigned d : Destinations())
        {
            for (unsigned char alpha : kAlphas)
            {
                for (bool perPixel : {false, true})
                {
                    // Here the strength and the per-pixel choice are part of the lookup, so it is
                    // repeated for each combination.
                    const Vorb_RLEBlitTable::Fn fn = Vorb_RLEBlitTable::Find(d, s, alpha, perPixel);
                    Compare(
                        Cell("run-length", d, s, kNoMask, alpha + perPixel), d, fn != nullptr, alpha,
                        [&](Vorb_Bitmap& b)
                        {
                            // Per-pixel alpha is requested by calling BlitAlpha without a mask;
                            // plain Blit asks for the other variant.
                            if (perPixel)
                            {
                                b.BlitAlpha(src.get(), nullptr, kW, kH, 0, 0, 1, 1, 0, alpha);
                            }
                            else
                            {
                                b.Blit(src.get(), kW, kH, 0, 0, 1, 1, 0, alpha, 0);
                            }
                        },
                        [&](Vorb_Bitmap& b) { direct(fn, b, alpha, 1); });
                    // Scaled, the largest whole multiple that fits: twice here.
                    Compare(
                        Cell("run-length scaled", d, s, kNoMask, alpha + perPixel), d, fn != nullptr, alpha,
                        [&](Vorb_Bitmap& b)
                        {
                            // The target is 13 by 11 for a 6 by 5 image: 13 / 6 and 11 / 5 both
                            // round down to 2, with one pixel left over each way. Doubled to 12 by
                            // 10 and placed at 1,1, the picture runs one pixel past the
                            // destination's right and bottom edges, so clipping is compared too.
                            if (perPixel)
                            {
                                b.StretchBlitAlpha(src.get(), nullptr, kW, kH, 0, 0, 2 * kW + 1, 2 * kH + 1,
                                                   1, 1, 0, alpha);
                            }
                            else
                            {
                                b.StretchBlit(src.get(), kW, kH, 0, 0, 2 * kW + 1, 2 * kH + 1, 1, 1, 0, alpha,
                                              0);
                            }
                        },
                        [&](Vorb_Bitmap& b) { direct(fn, b, alpha, 2); });
                }
            }
        }
    }
    // The run-length bitmaps are already gone, each at the end of its loop round, so the screen
    // goes after them and the library last.
    screen->Release();
    Vorb::Exit();
}

/*
 * Checks the scaled blits that weigh pixels by a separate mask, or draw one or two plain colours
 * by the source's own coverage. Worked examples fix single weights, mask positions and colours.
 * Entry-table tests then try the combinations of the listed types and expect the unlisted ones to
 * draw nothing, while the random walk compares listed ones with the per-pixel model in scaledref.
 * Both kinds of test read kMasked and kOneColour, so a newly supported combination needs its row
 * there. The model must get a destination that is still undrawn, because the result depends on the
 * pixels already there.
 */
#include "ScaledReference.h"
#include "ScaledTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace formattest;
using namespace scaledtest;

namespace
{
const unsigned F = VORB_FLAG_BILINEAR;
// Typed unsigned so that braced lists such as {A8, A5_2} in the range loops deduce a single
// element type, even beside 0u or a cast constant.
const unsigned A1 = VORB_TYPE_A1, A8 = VORB_TYPE_A8, A5_2 = VORB_TYPE_A5_2, RGB32 = VORB_TYPE_RGB32,
               ARGB32 = VORB_TYPE_ARGB32, RGB565 = VORB_TYPE_RGB565, RGB555 = VORB_TYPE_RGB555,
               ARGB4444 = VORB_TYPE_ARGB4444;
// A1 and A5_2 are left out as destinations because their scaled operations do nothing; the last
// test holds them to that.
const unsigned kDestinations[] = {RGB32, ARGB32, A8, RGB565, RGB555, ARGB4444};
// The run-length types are not among the sources of the table tests; TwoColourExamples is where
// they are tried.
const unsigned kSources[] = {RGB32, ARGB32, A8, RGB565, RGB555, A5_2, A1, ARGB4444};

// The masked pairs each destination draws: 'I' a source of its own layout (rounded weight), 'R' converted.
struct MaskedCell
{
    // mask is the type of the bitmap that really supplies the weights, so a blit with a null mask
    // is looked up under its source's type wherever the source takes the mask's place.
    unsigned dst, src, mask;
    char kind;
};
// A row counts only if all three types match. The kind cannot be worked out from dst == src:
// ARGB4444 destinations take ARGB32 sources with the rounded weight 'I', and have no row for a
// source of their own layout.
const MaskedCell kMasked[] = {
    {A8, RGB32, RGB32, 'R'},
    {A8, ARGB32, ARGB32, 'R'},
    {A8, RGB32, A8, 'R'},
    {A8, ARGB32, A8, 'R'},
    {A8, A8, A8, 'I'},
    {A8, RGB565, RGB565, 'R'},
    {ARGB32, RGB32, A8, 'R'},
    {ARGB32, RGB32, A5_2, 'R'},
    {ARGB32, RGB32, ARGB32, 'R'},
    {ARGB32, ARGB32, A8, 'I'},
    {ARGB32, ARGB32, A5_2, 'I'},
    {ARGB32, ARGB32, ARGB32, 'I'},
    {ARGB32, A8, A8, 'R'},
    {ARGB32, A8, A5_2, 'R'},
    {ARGB32, A8, ARGB32, 'R'},
    {ARGB32, A5_2, A8, 'R'},
    {ARGB32, A5_2, A5_2, 'R'},
    {RGB32, RGB32, A8, 'I'},
    {RGB32, RGB32, A5_2, 'I'},
    {RGB32, RGB32, ARGB32, 'I'},
    {RGB32, ARGB32, A8, 'R'},
    {RGB32, ARGB32, A5_2, 'R'},
    {RGB32, ARGB32, ARGB32, 'R'},
    {RGB32, A8, A8, 'R'},
    {RGB32, RGB565, A8, 'R'},
    {RGB32, A5_2, A8, 'R'},
    {RGB32, ARGB4444, ARGB4444, 'R'},
    {RGB32, ARGB4444, A8, 'R'},
    {RGB565, RGB32, A8, 'R'},
    {RGB565, ARGB32, ARGB32, 'R'},
    {RGB565, ARGB32, A8, 'R'},
    {RGB565, A8, A8, 'R'},
    {RGB565, RGB565, A8, 'I'},
    {RGB565, A5_2, A8, 'R'},
    {RGB565, ARGB4444, ARGB4444, 'R'},
    {RGB565, ARGB4444, A8, 'R'},
    {RGB555, RGB32, A8, 'R'},
    {RGB555, ARGB32, A8, 'R'},
    {RGB555, A8, A8, 'R'},
    {RGB555, A5_2, A8, 'R'},
    {RGB555, RGB555, A8, 'I'},
    {ARGB4444, RGB32, A8, 'R'},
    {ARGB4444, RGB32, A5_2, 'R'},
    {ARGB4444, RGB32, ARGB32, 'R'},
    {ARGB4444, ARGB32, A8, 'I'},
    {ARGB4444, ARGB32, A5_2, 'I'},
    {ARGB4444, ARGB32, ARGB32, 'I'},
    {ARGB4444, A8, A8, 'R'},
    {ARGB4444, A8, A5_2, 'R'},
    {ARGB4444, A8, ARGB32, 'R'},
    {ARGB4444, A5_2, A8, 'R'},
    {ARGB4444, A5_2, A5_2, 'R'},
};

// One-colour sources per destination; an RGB32 destination draws ARGB4444 coverage by the ARGB32 rules.
const std::set<std::pair<unsigned, unsigned>> kOneColour = {
    {A8, A8},         {ARGB32, A8},     {ARGB32, A5_2},     {ARGB32, ARGB32}, {RGB32, A8},
    {RGB32, A5_2},    {RGB32, ARGB32},  {RGB32, ARGB4444},  {RGB555, A8},     {RGB555, A5_2},
    {RGB555, ARGB32}, {RGB565, A8},     {RGB565, A5_2},     {RGB565, ARGB32}, {RGB565, ARGB4444},
    {ARGB4444, A8},   {ARGB4444, A5_2}, {ARGB4444, ARGB32},
};

// Chooses the rules for the model alone; the bitmap under test stays RGB32. The masked tests pass
// the destination type unchanged, even for ARGB4444 sources.
unsigned ColourRules(unsigned dst, unsigned src)
{
    return dst == RGB32 && src == ARGB4444 ? ARGB32 : dst;
}

// A drawing colour as a device colour of the destination.
uint32_t Device(unsigned dst, uint32_t colour)
{
    // Fit leaves 32-bit values whole, so the top byte of an RGB32 colour has to be cut here.
    // 0xFFFFFFFF becomes 0xFFFFFF for RGB32, 0xFFFF for RGB565, 0x7FFF for RGB555 and 0xFF for A8.
    return dst == RGB32 ? colour & 0xFFFFFF : Fit(dst, colour);
}

// A blit from the source's origin to the destination's origin. The trailing 0 is the key, which
// the mask and colour blits do not take.
scaledref::Blit Whole(unsigned w, unsigned h, unsigned dw, unsigned dh, unsigned flags, unsigned alpha)
{
    return {w, h, 0, 0, dw, dh, 0, 0, flags, alpha, 0};
}

// Source offsets are cast to unsigned and so must not be negative, while destination offsets stay
// signed because a random blit may start left of or above the bitmap. A null mask is passed on as
// it is, leaving any substitution to the destination.
void Draw(Vorb_Bitmap& dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, const scaledref::Blit& b)
{
    dst.StretchBlitAlpha(src, mask, b.srcW, b.srcH, unsigned(b.srcX), unsigned(b.srcY), b.dstW, b.dstH,
                         b.dstX, b.dstY, b.flags, static_cast<unsigned char>(b.alpha));
}
} // namespace

// 255 · 128 is 32640, or 127.5 · 256, so the two ways of dropping the fraction part at this very
// alpha: 128 when rounded, 127 when truncated.
TEST(Vorb_StretchBlitAlpha, WeightsRoundOrTruncate)
{
    // Over a transparent ARGB32 pixel the written alpha is the weight: the same-layout blit rounds 255 · 128,
    // the converting one truncates it.
    PlainPtr argb = MakeSource(ARGB32, 0xFF808080, 1, 1);
    // The top byte is 0 here and the destination starts at 0, so the alpha read back below is
    // copied from neither of them.
    PlainPtr rgb = MakeSource(RGB32, 0x808080, 1, 1);
    PlainPtr mask = MakeSource(A8, 255, 1, 1);
    Target own(ARGB32, 1, 1, 0);
    Draw(*own.bitmap, argb.get(), mask.get(), Whole(1, 1, 1, 1, 0, 128));
    EXPECT_EQ(Pixel(*own.bitmap, 0, 0) >> 24, 128u);
    Target converted(ARGB32, 1, 1, 0);
    Draw(*converted.bitmap, rgb.get(), mask.get(), Whole(1, 1, 1, 1, 0, 128));
    EXPECT_EQ(Pixel(*converted.bitmap, 0, 0) >> 24, 127u);
    // Full coverage at full strength: 253 of 255 for 32-bit writes, 254 for A8.
    Target white(RGB32, 1, 1, 0xAB000000);
    PlainPtr source = MakeSource(RGB32, 0xFFFFFF, 1, 1);
    Draw(*white.bitmap, source.get(), mask.get(), Whole(1, 1, 1, 1, 0, 255));
    // 0xFD is 253. The fill's top byte 0xAB must be gone too, since a masked blit writes 0 there.
    EXPECT_EQ(Pixel(*white.bitmap, 0, 0), 0xFDFDFDu);
}

// Source and mask share one pair of coordinates: destination pixel 1 samples source column 1 + 1 =
// 2 in row 1, so it takes its weight from mask pixel (2, 1).
TEST(Vorb_StretchBlitAlpha, MaskIsReadAtTheSourcePositionWithItsOwnPitch)
{
    // A 3 × 1 source rectangle at (1, 1) of a 4 × 2 source; the mask is 6 × 3 with its own pitch. Only the
    // mask pixels at the source's coordinates count.
    PlainPtr src = MakeSource(RGB32, 0xFFFFFF, 4, 2);
    PlainPtr mask = MakeSource(A8, 0, 6, 3);
    // The single covered pixel lies off the mask's first row, so a walk that started at the mask's
    // own origin would meet zeros only and draw nothing.
    SetPixel(*mask, 2, 1, 255);
    Target dst(ARGB32, 3, 1, 0xFF000000);
    Draw(*dst.bitmap, src.get(), mask.get(), {3, 1, 1, 1, 3, 1, 0, 0, 0, 255, 0});
    EXPECT_EQ(Pixels(*dst.bitmap), (std::vector<uint32_t>{0xFF000000, 0xFFFDFDFD, 0xFF000000}));
    // A mask one column short of the rectangle draws nothing.
    PlainPtr narrow = MakeSource(A8, 255, 3, 2);
    Target untouched(ARGB32, 3, 1, 0xFF000000);
    // srcX 1 plus 3 columns needs a mask 4 wide, and this one is 3; its two rows are enough, so
    // the width alone decides. The whole blit is dropped, not just the last column: destination
    // pixels 0 and 1 had mask pixels of 255 at columns 1 and 2.
    Draw(*untouched.bitmap, src.get(), narrow.get(), {3, 1, 1, 1, 3, 1, 0, 0, 0, 255, 0});
    EXPECT_EQ(Pixels(*untouched.bitmap), std::vector<uint32_t>(3, 0xFF000000));
}

TEST(Vorb_StretchBlitAlpha, SixteenBitAndGreyDestinations)
{
    PlainPtr black = MakeSource(A8, 0, 1, 1);
    PlainPtr full = MakeSource(A8, 255, 1, 1);
    // Mask 0 leaves RGB565 and RGB555 pixels as they are, at any alpha.
    for (unsigned alpha : {255u, 128u})
    {
        PlainPtr src = MakeSource(RGB32, 0x123456, 1, 1);
        Target a(RGB565, 1, 1, 0xABCD);
        Draw(*a.bitmap, src.get(), black.get(), Whole(1, 1, 1, 1, 0, alpha));
        EXPECT_EQ(Pixel(*a.bitmap, 0, 0), 0xABCDu);
        // 0x2BCD is 0xABCD without bit 15, which an RGB555 pixel does not hold.
        Target b(RGB555, 1, 1, 0x2BCD);
        Draw(*b.bitmap, src.get(), black.get(), Whole(1, 1, 1, 1, 0, alpha));
        EXPECT_EQ(Pixel(*b.bitmap, 0, 0), 0x2BCDu);
    }
    // RGB555 at mask 255, alpha 255: 31 over 0 moves to 30; RGB565 reaches the source exactly.
    PlainPtr white555 = MakeSource(RGB555, 0x7FFF, 1, 1);
    Target dst555(RGB555, 1, 1, 0);
    Draw(*dst555.bitmap, white555.get(), full.get(), Whole(1, 1, 1, 1, 0, 255));
    EXPECT_EQ(Pixel(*dst555.bitmap, 0, 0), (30u << 10) | (30u << 5) | 30u);
    PlainPtr white32 = MakeSource(RGB32, 0xFFFFFF, 1, 1);
    Target dst565(RGB565, 1, 1, 0);
    Draw(*dst565.bitmap, white32.get(), full.get(), Whole(1, 1, 1, 1, 0, 255));
    EXPECT_EQ(Pixel(*dst565.bitmap, 0, 0), 0xFFFFu);
    // An RGB565 source into A8 weighs 255 whatever its mask holds, the source itself or an explicit one.
    PlainPtr grey = MakeSource(RGB565, 0x07E0, 2, 2);
    PlainPtr zeros = MakeSource(RGB565, 0, 2, 2);
    // If the explicit mask of zeros counted, its round would leave the pixel at 0. Both rounds
    // have to give the same value.
    for (Vorb_Bitmap* mask : {static_cast<Vorb_Bitmap*>(nullptr), static_cast<Vorb_Bitmap*>(zeros.get())})
    {
        Target a8(A8, 2, 2, 0);
        Draw(*a8.bitmap, grey.get(), mask, Whole(2, 2, 2, 2, F, 255));
        // Full green 0x07E0 has the grey level 127, and a source of one colour keeps that level
        // under filtering, so what is checked is 127 mixed over 0 at weight 255.
        EXPECT_EQ(Pixel(*a8.bitmap, 1, 1), uint32_t(a8ref::Mix(0, 127, 255)));
    }
    // RGB32 destinations end with top byte 0 everywhere in the rectangle, weight 0 included.
    Target top(RGB32, 2, 1, 0xFF010203);
    PlainPtr src = MakeSource(RGB32, 0x445566, 2, 1);
    PlainPtr zero = MakeSource(A8, 0, 2, 1);
    Draw(*top.bitmap, src.get(), zero.get(), Whole(2, 1, 2, 1, 0, 255));
    EXPECT_EQ(Pixels(*top.bitmap), (std::vector<uint32_t>{0x010203, 0x010203}));
}

TEST(Vorb_StretchBlitColor, OneColourExamples)
{
    PlainPtr full = MakeSource(A8, 255, 1, 1);
    // Draws a single pixel at coverage 255, so whatever is missing from the full colour comes from
    // the destination's mixing rule or from alpha.
    auto one = [&](unsigned dst, uint32_t d, uint32_t colour, unsigned alpha = 255)
    {
        Target t(dst, 1, 1, d);
        t.bitmap->StretchBlitColor(full.get(), 1, 1, 0, 0, 1, 1, 0, 0, colour, 0,
                                   static_cast<unsigned char>(alpha));
        return Pixel(*t.bitmap, 0, 0);
    };
    // Of these destinations RGB565 alone reaches the colour exactly. RGB555 stops at 30 of 31, the
    // 32-bit types at 253 of 255 and A8 at 254.
    EXPECT_EQ(one(RGB565, 0, 0x1234), 0x1234u);
    EXPECT_EQ(one(RGB555, 0, 0x7FFF), (30u << 10) | (30u << 5) | 30u);
    EXPECT_EQ(one(RGB32, 0xAA000000, 0xFFFFFF), 0xFDFDFDu);
    EXPECT_EQ(one(ARGB32, 0, 0xFFFFFFFF), 0xFFFDFDFDu);
    EXPECT_EQ(one(A8, 0, 0xFF), 254u);
    // Bits above the destination's own layout are no part of the colour.
    EXPECT_EQ(one(RGB565, 0, 0xFFFF1234), 0x1234u);
    // 0x1FF cut to a byte is 0xFF, hence the same 254 as before.
    EXPECT_EQ(one(A8, 0, 0x1FF), 254u);
    // Coverage 0 rewrites an RGB32 pixel with top byte 0.
    PlainPtr none = MakeSource(A8, 0, 1, 1);
    Target t(RGB32, 1, 1, 0xAA123456);
    t.bitmap->StretchBlitColor(none.get(), 1, 1, 0, 0, 1, 1, 0, 0, 0xFFFFFF, 0, 255);
    EXPECT_EQ(Pixel(*t.bitmap, 0, 0), 0x123456u);
    // Into ARGB32 with a translucent colour, only the filtered path at full strength uses the colour's alpha:
    // over an opaque pixel the colour then moves 64/128 of the way.
    PlainPtr block = MakeSource(A8, 255, 2, 2);
    for (unsigned flags : {0u, F})
    {
        Target opaque(ARGB32, 1, 1, 0xFF000000);
        opaque.bitmap->StretchBlitColor(block.get(), 2, 2, 0, 0, 1, 1, 0, 0, 0x80FFFFFF, flags, 255);
        // Coverage is 255 in both rounds, so the flag makes the whole difference. Without it the
        // 0x80 is ignored and white reaches 0xFD as an opaque colour would; with it, half of 255
        // gives 0x7F.
        EXPECT_EQ(Pixel(*opaque.bitmap, 0, 0), flags == F ? 0xFF7F7F7Fu : 0xFFFDFDFDu) << flags;
    }
}

TEST(Vorb_StretchBlitColor, TwoColourExamples)
{
    // Colour 1 is 0x001F and colour 2 is 0xF800. They share no bits, so the pixel read back shows
    // which of them was drawn.
    auto two = [](unsigned srcType, uint32_t byte, unsigned dst, uint32_t d, unsigned alpha = 255)
    {
        PlainPtr src = MakeSource(srcType, byte, 1, 1);
        Target t(dst, 1, 1, d);
        t.bitmap->StretchBlit2Color(src.get(), 1, 1, 0, 0, 1, 1, 0, 0, 0x001F, 0xF800, 0,
                                    static_cast<unsigned char>(alpha));
        return Pixel(*t.bitmap, 0, 0);
    };
    // 0x80 and 0x84 differ in one bit, yet the first draws nothing and the second draws colour 1.
    // The class is therefore held apart from how large the byte is.
    EXPECT_EQ(two(A8, 0x80, RGB565, 0x1234), 0x1234u) << "class 0 draws nothing";
    EXPECT_EQ(two(A8, 0xFF, RGB565, 0x1234), 0xF800u) << "class 3: colour 2";
    // The weight is the whole byte, 0x84 = 132, class bits included.
    EXPECT_EQ(two(A8, 0x84, RGB565, 0x0000), uint32_t(rgb16ref::MixLinear565(0, 0x001F, 0x84)))
        << "class 2: colour 1 at its level";
    EXPECT_EQ(two(A8, 0x00, RGB565, 0x1234), 0x1234u);
    EXPECT_EQ(two(A8, 0x01, RGB565, 0x1234), 0x1234u);
    EXPECT_EQ(two(A5_2, 0xFF, RGB565, 0x1234), 0xF800u);
    // Class 3 at alpha 254: the weight 253.
    EXPECT_EQ(two(A8, 0xFF, RGB565, 0, 254), uint32_t(rgb16ref::MixLinear565(0, 0xF800, 253)));
    // Sources other than A8 and A5_2 never reach the two-colour walk.
    for (unsigned type :
         {A1, RGB32, ARGB32, RGB565, ARGB4444, unsigned(VORB_TYPE_RGB32RLE8), unsigned(VORB_TYPE_RGB32RLE16)})
    {
        // All bits are set, the value that drew colour 2 from A8 and A5_2 above, so an unchanged
        // pixel means the type was turned away and not that its coverage was empty.
        EXPECT_EQ(two(type, 0xFFFFFFFF, RGB565, 0x1234), 0x1234u) << type;
    }
    // Bytes 0 and 1 in a whole filtered block leave it untouched.
    PlainPtr empty = MakeSource(A8, 1, 2, 2);
    Target t(ARGB32, 1, 1, 0x11223344);
    t.bitmap->StretchBlit2Color(empty.get(), 2, 2, 0, 0, 1, 1, 0, 0, 0xFFFFFFFF, 0xFF000000, F, 255);
    // The two colours are opaque white and opaque black, so either of them would show against
    // 0x11223344.
    EXPECT_EQ(Pixel(*t.bitmap, 0, 0), 0x11223344u);
}

TEST(Vorb_StretchBlitAlpha, EntryTablesDrawListedCells)
{
    // Every (destination, source, mask) cell: listed ones match the model and change the middle pixels, the
    // others leave the destination alone. A null mask stands for the source where the destination says so.
    const unsigned kMasks[] = {0, RGB32, ARGB32, A8, RGB565, RGB555, A5_2, A1, ARGB4444};
    for (unsigned dst : kDestinations)
    {
        for (unsigned src : kSources)
        {
            for (unsigned maskType : kMasks)
            {
                // A8, ARGB32 and ARGB4444 destinations take any source as its own mask; RGB32 and
                // RGB565 do so for ARGB32 and ARGB4444 sources only, and RGB555 never does.
                const bool substituted =
                    maskType == 0 &&
                    (dst == A8 || dst == ARGB32 || dst == ARGB4444 ||
                     ((dst == RGB32 || dst == RGB565) && (src == ARGB32 || src == ARGB4444)));
                // 0 matches no row of kMasked, so a null mask without a substitute must draw
                // nothing. An A8 source into RGB32 is such a case: it is listed with an A8 mask,
                // but with a null one the pixels stay.
                const unsigned effective = maskType == 0 ? (substituted ? src : 0) : maskType;
                const MaskedCell* cell = nullptr;
                for (const MaskedCell& c : kMasked)
                {
                    if (c.dst == dst && c.src == src && c.mask == effective)
                    {
                        cell = &c;
                    }
                }
                PlainPtr source = MakeSource(src, Fit(src, src == A5_2 ? 0x8A : 0xC6A5D38A), 2, 2);
                PlainPtr mask =
                    maskType == 0 ? nullptr : MakeSource(maskType, Fit(maskType, 0xC6A5D38A), 2, 2);
                // The model has to be told which bitmap supplies the weights, whereas the blit
                // itself still gets the null mask and must find the source on its own.
                Vorb_Bitmap* maskBitmap = maskType == 0 ? (substituted ? source.get() : nullptr) : mask.get();
                const uint32_t fill = Fit(dst, 0x11111111);
                Target out(dst, 4, 1, fill);
                // Fills columns 1 and 2 of a 4 × 1 destination, so columns 0 and 3 show any write
                // outside the rectangle.
                const scaledref::Blit b = {2, 2, 0, 0, 2, 1, 1, 0, F, 255, 0};
                Draw(*out.bitmap, source.get(), maskType == 0 ? nullptr : mask.get(), b);
                std::ostringstream name;
                name << "dst " << dst << " src " << src << " mask " << maskType;
                if (cell == nullptr)
                {
                    EXPECT_EQ(Pixels(*out.bitmap), std::vector<uint32_t>(4, fill)) << name.str();
                    continue;
                }
                // out has been drawn on by now, so the model starts from a second target with the
                // same fill.
                Target before(dst, 4, 1, fill);
                const std::vector<uint32_t> expected = scaledref::ExpectedMasked(
                    *source, *maskBitmap, *before.bitmap, dst, cell->kind == 'I', b);
                EXPECT_EQ(Pixels(*out.bitmap), expected) << name.str();
                // Without this, a listed cell could pass while the blit and the model both left
                // the pixels alone.
                EXPECT_NE(expected[1], fill) << name.str();
            }
        }
    }
}

TEST(Vorb_StretchBlitColor, EntryTablesDrawListedCells)
{
    for (unsigned dst : kDestinations)
    {
        for (unsigned src : kSources)
        {
            for (bool twoColours : {false, true})
            {
                PlainPtr source = MakeSource(src, Fit(src, 0xC6A5D3FE), 2, 2);
                const uint32_t fill = Fit(dst, 0x11111111);
                Target out(dst, 4, 1, fill);
                Target before(dst, 4, 1, fill);
                const scaledref::Blit b = {2, 2, 0, 0, 2, 1, 1, 0, F, 255, 0};
                // Both colours are cut to the destination's layout first, so the blit and the
                // model receive the same value.
                const uint32_t c1 = Device(dst, 0x8040C020), c2 = Device(dst, 0xFFFFFFFF);
                // Starts as the untouched fill and is replaced for listed pairs, so the comparison
                // below also proves that unlisted pairs draw nothing.
                std::vector<uint32_t> expected(4, fill);
                if (twoColours)
                {
                    out.bitmap->StretchBlit2Color(source.get(), 2, 2, 0, 0, 2, 1, 1, 0, c1, c2, F, 255);
                    // Two-colour drawing depends on the source type alone: A8 and A5_2 work for
                    // every destination in the loop.
                    if (src == A8 || src == A5_2)
                    {
                        expected = scaledref::ExpectedTwoColour(*source, *before.bitmap, dst, c1, c2, b);
                    }
                }
                else
                {
                    out.bitmap->StretchBlitColor(source.get(), 2, 2, 0, 0, 2, 1, 1, 0, c2, F, 255);
                    if (kOneColour.count({dst, src}) != 0)
                    {
                        expected =
                            scaledref::ExpectedColour(*source, *before.bitmap, ColourRules(dst, src), c2, b);
                        EXPECT_NE(expected[1], fill) << dst << " " << src;
                    }
                }
                EXPECT_EQ(Pixels(*out.bitmap), expected)
                    << "dst " << dst << " src " << src << " two " << twoColours;
            }
        }
    }
}

TEST(Vorb_StretchBlitAlpha, WalkMatchesPerPixelModel)
{
    // The fixed seed repeats the same cases on each run. All draws share this one sequence, so a
    // new table row or one more rng() call changes every case after it.
    std::mt19937 rng(75);
    // Captures the generator by reference, so that each bitmap moves the shared sequence on and no
    // two are filled from the same stretch of it.
    auto randomSource = [&rng](unsigned type, unsigned w, unsigned h)
    {
        PlainPtr bitmap(new TestPlainBitmap(type, w, h));
        for (unsigned y = 0; y < h; ++y)
        {
            for (unsigned x = 0; x < w; ++x)
            {
                SetPixel(*bitmap, x, y, Fit(type, rng()));
            }
        }
        return bitmap;
    };
    for (int round = 0; round < 40; ++round)
    {
        for (const MaskedCell& cell : kMasked)
        {
            const unsigned bw = 1 + rng() % 9, bh = 1 + rng() % 7;
            PlainPtr src = randomSource(cell.src, bw, bh);
            // The mask is at least as large as the source, often larger, so its pitch differs.
            PlainPtr mask = randomSource(cell.mask, bw + rng() % 3, bh + rng() % 2);
            // The rectangle lies within bw × bh and the mask is at least that large, so no blit
            // here is refused for a mask that is too small. Keys are off because these blits take
            // none.
            const scaledref::Blit b = RandomBlit(rng, bw, bh, false);
            std::unique_ptr<Target> dst = RandomTarget(rng, cell.dst);
            // Worked out before Draw, because the model reads the same destination the blit is
            // about to change.
            const std::vector<uint32_t> expected =
                scaledref::ExpectedMasked(*src, *mask, *dst->bitmap, cell.dst, cell.kind == 'I', b);
            Draw(*dst->bitmap, src.get(), mask.get(), b);
            ASSERT_EQ(Pixels(*dst->bitmap), expected)
                << "dst " << cell.dst << " src " << cell.src << " mask " << cell.mask << " round " << round;
        }
        for (const auto& pair : kOneColour)
        {
            const unsigned bw = 1 + rng() % 9, bh = 1 + rng() % 7;
            PlainPtr src = randomSource(pair.second, bw, bh);
            const scaledref::Blit b = RandomBlit(rng, bw, bh, false);
            std::unique_ptr<Target> dst = RandomTarget(rng, pair.first);
            // A random colour has bits above most layouts; Device removes them, and
            // OneColourExamples covers colours that still carry them.
            const uint32_t colour = Device(pair.first, rng());
            const std::vector<uint32_t> expected = scaledref::ExpectedColour(
                *src, *dst->bitmap, ColourRules(pair.first, pair.second), colour, b);
            dst->bitmap->StretchBlitColor(src.get(), b.srcW, b.srcH, unsigned(b.srcX), unsigned(b.srcY),
                                          b.dstW, b.dstH, b.dstX, b.dstY, colour, b.flags,
                                          static_cast<unsigned char>(b.alpha));
            ASSERT_EQ(Pixels(*dst->bitmap), expected)
                << "colour dst " << pair.first << " src " << pair.second;
        }
        // No table is needed here, since each destination takes both source types.
        for (unsigned dstType : kDestinations)
        {
            for (unsigned srcType : {A8, A5_2})
            {
                const unsigned bw = 1 + rng() % 9, bh = 1 + rng() % 7;
                PlainPtr src = randomSource(srcType, bw, bh);
                const scaledref::Blit b = RandomBlit(rng, bw, bh, false);
                std::unique_ptr<Target> dst = RandomTarget(rng, dstType);
                const uint32_t c1 = Device(dstType, rng()), c2 = Device(dstType, rng());
                const std::vector<uint32_t> expected =
                    scaledref::ExpectedTwoColour(*src, *dst->bitmap, dstType, c1, c2, b);
                dst->bitmap->StretchBlit2Color(src.get(), b.srcW, b.srcH, unsigned(b.srcX), unsigned(b.srcY),
                                               b.dstW, b.dstH, b.dstX, b.dstY, c1, c2, b.flags,
                                               static_cast<unsigned char>(b.alpha));
                ASSERT_EQ(Pixels(*dst->bitmap), expected)
                    << "two colours dst " << dstType << " src " << srcType;
            }
        }
    }
}

TEST(Vorb_StretchBlitAlpha, ClassesWithoutScaledBlitsDrawNothing)
{
    // A1 and A5_2 bitmaps and the base class take every scaled operation as doing nothing.
    PlainPtr src = MakeSource(A8, 0xFF, 2, 2);
    PlainPtr argb = MakeSource(ARGB32, 0xFFFFFFFF, 2, 2);
    for (unsigned type : {A1, A5_2, 0u})
    {
        // Exactly one of real and plain is made: type 0 stands for the base class, which is tried
        // through a plain A8 test bitmap. dst refers to whichever exists.
        std::unique_ptr<Target> real(type != 0 ? new Target(type, 4, 2, 0x5A) : nullptr);
        PlainPtr plain(type == 0 ? new TestPlainBitmap(A8, 4, 2) : nullptr);
        Vorb_Bitmap& dst = type != 0 ? *real->bitmap : *plain;
        // Compared with a snapshot and not with a fixed value, as the plain bitmap is never filled
        // here.
        const std::vector<uint32_t> before = Pixels(dst);
        dst.StretchBlit(argb.get(), 2, 2, 0, 0, 4, 2, 0, 0, F, 255, 0);
        dst.StretchBlit(src.get(), 2, 2, 0, 0, 4, 2, 0, 0, 0, 255, 0);
        dst.StretchBlitAlpha(argb.get(), src.get(), 2, 2, 0, 0, 4, 2, 0, 0, F, 255);
        // Null mask over an A8 source, the form in which other destinations would use the source
        // as its own mask.
        dst.StretchBlitAlpha(src.get(), nullptr, 2, 2, 0, 0, 4, 2, 0, 0, 0, 255);
        dst.StretchBlitColor(src.get(), 2, 2, 0, 0, 4, 2, 0, 0, 0xFFFFFFFF, F, 255);
        dst.StretchBlit2Color(src.get(), 2, 2, 0, 0, 4, 2, 0, 0, 0xFFFFFFFF, 0x1, F, 255);
        EXPECT_EQ(Pixels(dst), before) << type;
    }
}

/*
 * Checks which pixel type combinations the rotated blits of Vorb_Bitmap accept, by trying them and
 * comparing the outcome with hand-written tables. A probe makes a small source, runs one blit on a
 * fresh zero-filled target and reads one pixel back as a yes or no. The table tests loop over full
 * cross products, so a combination absent from a table is asserted to leave the pixel alone. A
 * last test compares whole targets instead, to show that two source types give the same two-colour
 * result.
 */
#include "../scaled/ScaledTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

using namespace formattest;
using namespace scaledtest;

// Which destination and source (and mask) pairs each rotated entry point draws: white sources over black
// destinations, so that every drawing instance changes the middle pixel.
namespace
{
// Unsigned short names, so that the tables, the type arrays and the loop variables share one type
// without casts.
enum : unsigned
{
    RGB32 = VORB_TYPE_RGB32,
    ARGB32 = VORB_TYPE_ARGB32,
    A8 = VORB_TYPE_A8,
    RGB565 = VORB_TYPE_RGB565,
    RGB555 = VORB_TYPE_RGB555,
    A5_2 = VORB_TYPE_A5_2,
    A1 = VORB_TYPE_A1,
    ARGB4444 = VORB_TYPE_ARGB4444,
    NONE = 0
};

// A type left out here is never tried as a destination, so a table entry for it would go
// unchecked.
const unsigned kDestinations[] = {RGB32, ARGB32, A8, RGB565, RGB555, A5_2, A1, ARGB4444};
const unsigned kSources[] = {RGB32, ARGB32, A8, RGB565, RGB555, A5_2, A1, ARGB4444};

// The destination comes first, then the source; Triple adds the mask last. Lookups must build
// their keys in the same order.
typedef std::pair<unsigned, unsigned> Pair;
typedef std::tuple<unsigned, unsigned, unsigned> Triple;

// Runs draw at once on a new 4 by 4 target, so no earlier draw can leak into the answer and
// lambdas may capture the caller's locals by reference.
template <class Draw> bool Draws(unsigned dstType, Draw draw)
{
    Target dst(dstType, 4, 4, 0);
    draw(*dst.bitmap);
    // Only a non-zero value counts, so a blit that wrote zero would pass for one that drew
    // nothing.
    return Pixel(*dst.bitmap, 1, 1) != 0;
}

// Starts from all ones, which Fit adapts to the type.
PlainPtr White(unsigned type)
{
    return MakeSource(type, Fit(type, 0xFFFFFFFFu), 4, 4);
}
} // namespace

// Holds 24 of the 64 pairs to draw and the other 40 to leave zero, then repeats each pair with the
// key flag set.
TEST(RotBlitEntry, PlainAndKeyedTable)
{
    const std::set<Pair> drawn = {{RGB565, RGB32},    {RGB565, ARGB32},   {RGB565, A8},    {RGB565, RGB565},
                                  {RGB565, A5_2},     {RGB565, ARGB4444}, {RGB555, RGB32}, {RGB555, ARGB32},
                                  {RGB555, A8},       {RGB555, RGB555},   {RGB555, A5_2},  {RGB32, RGB32},
                                  {RGB32, ARGB32},    {RGB32, A8},        {RGB32, A5_2},   {RGB32, ARGB4444},
                                  {ARGB32, RGB32},    {ARGB32, ARGB32},   {ARGB32, A8},    {ARGB32, A5_2},
                                  {ARGB32, ARGB4444}, {A8, RGB32},        {A8, A8},        {A1, RGB32}};
    // With the key flag and the source's own colour as key, only the keyed instances leave the pixel.
    const std::set<Pair> keyed = {{RGB565, RGB565}, {RGB555, RGB555}, {RGB32, RGB32}, {ARGB32, RGB32}};
    for (unsigned d : kDestinations)
    {
        for (unsigned s : kSources)
        {
            PlainPtr src = White(s);
            // The 32-bit sources get a key without the top byte, as the key stands for colour
            // alone; the others use the very pixel value White stored.
            const uint32_t key = s == RGB32 || s == ARGB32 ? 0x00FFFFFFu : Fit(s, 0xFFFFFFFFu);
            // The key is passed here too, with the flag argument 0, so this also shows that a
            // matching key does nothing unless the flag is set.
            const bool plain = Draws(d, [&](Vorb_Bitmap& b)
                                     { b.RotBlit(src.get(), 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255, key); });
            // Differs from the call above only in the ninth argument, the flags, now 1.
            const bool withKey =
                Draws(d, [&](Vorb_Bitmap& b)
                      { b.RotBlit(src.get(), 4, 4, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 255, key); });
            const Pair cell(d, s);
            EXPECT_EQ(drawn.count(cell) == 1, plain) << d << " <- " << s;
            // A pair that draws but is not in keyed must draw despite the matching key: RGB565
            // from A8 still does, while ARGB32 from RGB32 stays zero.
            EXPECT_EQ(drawn.count(cell) == 1 && keyed.count(cell) == 0, withKey) << d << " <- " << s;
        }
    }
}

// Tries 8 destinations, 8 sources and 8 mask choices, 512 cases. Support without a mask does not
// follow from support with one: RGB32 from A8 draws with an A8 mask but not with NONE.
TEST(RotBlitEntry, MaskedTable)
{
    // (destination, source, mask); NONE stands for no mask.
    const std::set<Triple> drawn = {{RGB565, RGB32, A8},
                                    {RGB565, ARGB32, ARGB32},
                                    {RGB565, ARGB32, NONE},
                                    {RGB565, ARGB32, A8},
                                    {RGB565, A8, A8},
                                    {RGB565, RGB565, A8},
                                    {RGB565, A5_2, A8},
                                    {RGB565, ARGB4444, ARGB4444},
                                    {RGB565, ARGB4444, NONE},
                                    {RGB555, RGB32, A8},
                                    {RGB555, ARGB32, A8},
                                    {RGB555, A8, A8},
                                    {RGB555, RGB555, A8},
                                    {RGB555, A5_2, A8},
                                    {RGB32, RGB32, A8},
                                    {RGB32, RGB32, A5_2},
                                    {RGB32, RGB32, ARGB32},
                                    {RGB32, ARGB32, A8},
                                    {RGB32, ARGB32, A5_2},
                                    {RGB32, ARGB32, ARGB32},
                                    {RGB32, ARGB32, NONE},
                                    {RGB32, A8, A8},
                                    {RGB32, RGB565, A8},
                                    {RGB32, A5_2, A8},
                                    {RGB32, ARGB4444, ARGB4444},
                                    {RGB32, ARGB4444, NONE},
                                    {ARGB32, RGB32, A8},
                                    {ARGB32, RGB32, A5_2},
                                    {ARGB32, RGB32, ARGB32},
                                    {ARGB32, ARGB32, A8},
                                    {ARGB32, ARGB32, A5_2},
                                    {ARGB32, ARGB32, ARGB32},
                                    {ARGB32, ARGB32, NONE},
                                    {ARGB32, A8, A8},
                                    {ARGB32, A8, A5_2},
                                    {ARGB32, A8, ARGB32},
                                    {ARGB32, A8, NONE},
                                    {ARGB32, RGB565, A8},
                                    {ARGB32, RGB565, A5_2},
                                    {ARGB32, RGB565, ARGB32},
                                    {ARGB32, A5_2, A8},
                                    {ARGB32, A5_2, A5_2},
                                    {ARGB32, A5_2, ARGB32},
                                    {ARGB32, A5_2, NONE},
                                    {ARGB32, ARGB4444, ARGB4444},
                                    {ARGB32, ARGB4444, NONE},
                                    {A8, RGB32, RGB32},
                                    {A8, RGB32, NONE},
                                    {A8, ARGB32, ARGB32},
                                    {A8, RGB32, A8},
                                    {A8, ARGB32, A8},
                                    {A8, ARGB32, NONE},
                                    {A8, A8, A8},
                                    {A8, A8, NONE},
                                    {A8, RGB565, RGB565},
                                    {A8, RGB565, NONE}};
    // A1 is not tried as a mask, so this table says nothing about it.
    const unsigned masks[] = {NONE, RGB32, ARGB32, A8, RGB565, RGB555, A5_2, ARGB4444};
    for (unsigned d : kDestinations)
    {
        for (unsigned s : kSources)
        {
            for (unsigned m : masks)
            {
                PlainPtr src = White(s);
                // The mask is white as well, because a mask of zero weight would leave the target
                // black and look like an unsupported case.
                PlainPtr mask = m == NONE ? nullptr : White(m);
                const bool drew = Draws(
                    d, [&](Vorb_Bitmap& b)
                    { b.RotBlitAlpha(src.get(), mask.get(), 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255); });
                EXPECT_EQ(drawn.count(Triple(d, s, m)) == 1, drew) << d << " <- " << s << " / " << m;
            }
        }
    }
}

// One-colour support depends on the pair, so it needs a table of pairs. Two-colour support splits
// into a set of destinations and a fixed choice of sources, A8 or A5_2.
TEST(RotBlitEntry, ColourTables)
{
    const std::set<Pair> one = {{RGB565, A8},     {RGB565, A5_2}, {RGB555, A8},     {RGB555, A5_2},
                                {RGB555, ARGB32}, {RGB32, A8},    {RGB32, A5_2},    {RGB32, ARGB32},
                                {ARGB32, A8},     {ARGB32, A5_2}, {ARGB32, ARGB32}, {A8, A8}};
    const std::set<unsigned> two = {RGB565, RGB555, RGB32, ARGB32, A8};
    for (unsigned d : kDestinations)
    {
        for (unsigned s : kSources)
        {
            PlainPtr src = White(s);
            const bool coloured =
                Draws(d, [&](Vorb_Bitmap& b)
                      { b.RotBlitColor(src.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255); });
            // Both colours are white, so the pixel turns non-zero whichever of them the source
            // byte selects.
            const bool twoColoured = Draws(d,
                                           [&](Vorb_Bitmap& b) {
                                               b.RotBlit2Color(src.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu,
                                                               0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
                                           });
            EXPECT_EQ(one.count(Pair(d, s)) == 1, coloured) << d << " <- " << s;
            // A8 from A5_2 shows the difference: it is missing from one, yet expected to draw
            // here.
            EXPECT_EQ(two.count(d) == 1 && (s == A8 || s == A5_2), twoColoured) << d << " <- " << s;
        }
    }
}

TEST(RotBlitEntry, TwoColourA8SourceDrawsLikeA5_2)
{
    // Bits 1 and 2 select how a two-colour byte is read: 0x02, 0x0A and 0xFA give 1, 0x84 gives 2
    // and 0xFF gives 3. Selector 0 is left out, since it stands for zero coverage and would fail
    // the check that something was drawn.
    for (uint32_t byte : {0x02u, 0x0Au, 0x84u, 0xFAu, 0xFFu})
    {
        PlainPtr a8 = MakeSource(A8, byte, 4, 4);
        PlainPtr a52 = MakeSource(A5_2, byte, 4, 4);
        // Both targets start from the same non-black value, so differences in blending with the
        // old pixel show up too.
        Target one(ARGB32, 4, 4, 0x80102030u);
        Target other(ARGB32, 4, 4, 0x80102030u);
        // Distinct colours expose a swap of the two, and alpha 200 brings the overall alpha into
        // the comparison.
        one.bitmap->RotBlit2Color(a8.get(), 4, 4, 0, 0, 0, 0, 0xFF0000, 0x00FF00, 0, 0, 1, 1, 0, 0, 200);
        other.bitmap->RotBlit2Color(a52.get(), 4, 4, 0, 0, 0, 0, 0xFF0000, 0x00FF00, 0, 0, 1, 1, 0, 0, 200);
        EXPECT_EQ(Pixels(*one.bitmap), Pixels(*other.bitmap)) << byte;
        // Without this, two blits that both drew nothing would satisfy the equality above.
        EXPECT_NE(0x80102030u, Pixel(*one.bitmap, 1, 1)) << byte;
    }
}

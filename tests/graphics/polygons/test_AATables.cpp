/*
 * Checks the lookup tables behind soft polygon edges: a 30-sample mask and an area per edge
 * direction and offset, the clip masks, and the table from sample count to coverage. Mask and Area
 * address flat tables as 64 classes of 32 offsets, and SampleY derives a sample's height from its
 * bit number. Some tests compare with literal rows, others rebuild the expected masks from
 * geometry or symmetry. Just the count lookup is read with the library started; the other tables
 * are read without a VorbFixture.
 */
#include "graphics/TestBitmap.h"

#include "graphics/polygons/Vorb_AATables.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// Keep directionClass below 64 and offset below 32: an offset of 32 would silently read offset 0
// of the next class.
unsigned Mask(unsigned directionClass, unsigned offset)
{
    return g_auiEdgemasks[directionClass * 32 + offset];
}

unsigned Area(unsigned directionClass, unsigned offset)
{
    return g_aucEdgeArea[directionClass * 32 + offset];
}

// Sample s of a pixel lies at y = (6 (s mod 5) + s div 5 + 0.5) / 30.
double SampleY(unsigned s)
{
    // The remainder picks one of five bands and the integer quotient the step inside it: s = 23
    // gives (18 + 4 + 0.5) / 30 = 0.75.
    return (6.0 * (s % 5) + s / 5 + 0.5) / 30.0;
}
} // namespace

// The area is not a count of mask bits: at offset 4 the mask is still full while the area is 253,
// and at offset 27 one sample is left while the area is 0.
TEST(VorbAATables, Class7MatchesItsPublishedRow)
{
    const unsigned masks[32] = {
        0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFE, 0x3FFFFFDE, 0x3FFFFFDE,
        0x3FFFFBDC, 0x3FFFFBDC, 0x3FFF7B9C, 0x3FFF7B9C, 0x3FEF7398, 0x3DEE7318, 0x3DEE7318, 0x3DCE6310,
        0x3DCE6310, 0x39CC6210, 0x39CC6210, 0x398C4200, 0x39884000, 0x31884000, 0x31080000, 0x31080000,
        0x21000000, 0x21000000, 0x20000000, 0x20000000, 0,          0,          0,          0};
    const unsigned areas[32] = {255, 255, 255, 255, 253, 248, 242, 234, 223, 211, 198,
                                185, 171, 157, 143, 129, 116, 103, 89,  75,  61,  47,
                                35,  24,  15,  8,   3,   0,   0,   0,   0,   0};
    for (unsigned o = 0; o < 32; ++o)
    {
        EXPECT_EQ(Mask(7, o), masks[o]) << "offset " << o;
        EXPECT_EQ(Area(7, o), areas[o]) << "offset " << o;
    }
}

TEST(VorbAATables, VerticalEdgesEnterColumnByColumn)
{
    const unsigned areas[32] = {255, 255, 255, 255, 255, 255, 239, 239, 223, 207, 191,
                                175, 175, 159, 143, 127, 111, 111, 95,  79,  63,  47,
                                47,  31,  15,  0,   0,   0,   0,   0,   0,   0};
    for (unsigned o = 0; o < 32; ++o)
    {
        EXPECT_EQ(Area(16, o), areas[o]) << "offset " << o;
        EXPECT_EQ(Mask(16, o), Mask(48, o)) << "offset " << o;
    }
    // Samples 3 and 4 lie left of the pixel and leave first.
    EXPECT_EQ(Mask(16, 6), 0x3FFFFFE7u);
}

TEST(VorbAATables, EveryClassRunsFromFullToEmptyWithoutRegaining)
{
    for (unsigned c = 0; c < 64; ++c)
    {
        EXPECT_EQ(Mask(c, 0), 0x3FFFFFFFu) << "class " << c;
        EXPECT_EQ(Area(c, 0), 255u) << "class " << c;
        EXPECT_EQ(Mask(c, 31), 0u) << "class " << c;
        EXPECT_EQ(Area(c, 31), 0u) << "class " << c;
        // Around the middle offset about half the pixel is covered: class 16 gives 111 here and
        // class 7 gives 116.
        EXPECT_GE(Area(c, 16), 111u) << "class " << c;
        EXPECT_LE(Area(c, 16), 134u) << "class " << c;
        for (unsigned o = 0; o + 1 < 32; ++o)
        {
            // No bit may appear that the offset before lacked. The loop ends at o = 30, since
            // offset 32 would belong to the next class.
            EXPECT_EQ(Mask(c, o + 1) & ~Mask(c, o), 0u) << "class " << c << " offset " << o;
            EXPECT_LE(Area(c, o + 1), Area(c, o)) << "class " << c << " offset " << o;
        }
    }
}

TEST(VorbAATables, SamplesOnTheLineCountOnlyWhereListed)
{
    // Class 32 is class 0 upside down: sample s there is sample 29 - s here. Class 0 counts five samples
    // that lie exactly on its line, class 32 none.
    struct Tie
    {
        unsigned offset;
        unsigned sample;
    };
    const Tie ties[] = {{7, 5}, {13, 21}, {15, 7}, {19, 8}, {21, 23}};
    for (unsigned o = 0; o < 32; ++o)
    {
        unsigned mirrored = 0;
        for (unsigned s = 0; s < 30; ++s)
        {
            if ((Mask(32, o) & (1u << s)) != 0)
            {
                mirrored |= 1u << (29 - s);
            }
        }
        unsigned expected = mirrored;
        for (const Tie& t : ties)
        {
            if (t.offset == o)
            {
                // The tied sample must be missing from the mirrored mask, or the OR below would
                // hide that class 32 counts it too.
                EXPECT_EQ(mirrored & (1u << t.sample), 0u) << "offset " << o;
                expected |= 1u << t.sample;
            }
        }
        EXPECT_EQ(Mask(0, o), expected) << "offset " << o;
    }
    // Sample 4 lies on the vertical line of offset 5 and counts, which fills the mask.
    EXPECT_EQ(Mask(16, 5), 0x3FFFFFFFu);
}

// Bit s is set while the sample's y is greater than k / 16. For k = 0 that keeps all 30, the
// smallest y being 0.5 / 30.
TEST(VorbAATables, ClipMasksHoldTheSamplesBelowEachHeight)
{
    for (unsigned k = 0; k < 16; ++k)
    {
        unsigned expected = 0;
        for (unsigned s = 0; s < 30; ++s)
        {
            // Sample 23 lies exactly at 12 / 16 and still counts.
            if (SampleY(s) > k / 16.0 || (k == 12 && s == 23))
            {
                expected |= 1u << s;
            }
        }
        EXPECT_EQ(g_auiClipmasks[k], expected) << "k " << k;
    }
    // Beyond 15 / 16 = 0.9375 lie sample 24 at 28.5 / 30 and sample 29 at 29.5 / 30; sample 19 at
    // 27.5 / 30 is already out.
    EXPECT_EQ(g_auiClipmasks[15], (1u << 24) | (1u << 29));
}

TEST(VorbAATables, StartUpFillsTheCountLookup)
{
    VorbFixture library;
    // The entries follow floor(255 n / 30): 15 samples give 127.5, stored as 127, and 1 sample
    // gives 8.5, stored as 8.
    EXPECT_EQ(g_aucPoplookup[30], 255);
    EXPECT_EQ(g_aucPoplookup[15], 127);
    EXPECT_EQ(g_aucPoplookup[1], 8);
    EXPECT_EQ(g_aucPoplookup[0], 0);
    EXPECT_EQ(g_aucPoplookup[2], 17);
    // Called here with the library already up; entry 29 must then read floor(246.5) = 246.
    InitAAPolydraw();
    EXPECT_EQ(g_aucPoplookup[29], 246);
}

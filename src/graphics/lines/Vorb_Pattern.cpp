/*
 * Builds the colour table of a patterned line and turns a pattern offset into a phase. The
 * constructor does its work in one pass: it blends neighbouring list colours channel by channel
 * with the ease weights, converts each result to the bitmap's format and then mirrors the table.
 * The colour list and the bitmap are used only during construction; no pointer to them is kept.
 */
#include "graphics/lines/Vorb_Pattern.h"

#include "graphics/core/Vorb_Bitmap.h"

#include <cmath>

const int32_t g_fxWeights[64] = {0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,
                                 1,     3,     5,     10,    17,    29,    46,    71,    106,   156,   223,
                                 313,   431,   584,   779,   1023,  1325,  1695,  2144,  2679,  3312,  4053,
                                 4913,  5900,  7023,  8291,  9707,  11278, 13004, 14887, 16924, 19109, 21436,
                                 23893, 26463, 29137, 31890, 34703, 37548, 40399, 43232, 46019, 48726, 51324,
                                 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

namespace
{
// A weight below 65536 keeps the sum between the two channel values times 65536, so it is never
// negative and fits int32_t. From 0 to 255 at weight 65375 gives 254.
int32_t EaseChannel(uint32_t from, uint32_t to, unsigned shift, int32_t weight)
{
    const int32_t c0 = static_cast<int32_t>((from >> shift) & 0xFFu);
    const int32_t c1 = static_cast<int32_t>((to >> shift) & 0xFFu);
    return ((c0 * 65536 + (c1 - c0) * weight) >> 16) & 0xFF;
}
} // namespace

Vorb_Pattern::Vorb_Pattern(const uint32_t* colours, unsigned count, Vorb_Bitmap* bitmap)
{
    for (unsigned i = 0; i < 256; ++i)
    {
        uint32_t entry = 0;
        if (colours != nullptr && count != 0)
        {
            // Each colour gets an equal share of the period; the last share turns back towards the first.
            const uint64_t u = static_cast<uint64_t>(i) * count;
            // j stays below count because i is at most 255. With count 3, i = 100 gives u = 300, j
            // = 1 and weight index 44 >> 2 = 11.
            const uint64_t j = u >> 8;
            const uint32_t c0 = colours[j];
            const uint32_t c1 = colours[(j + 1) % count];
            const int32_t w = g_fxWeights[(u & 255u) >> 2];
            const unsigned a = static_cast<unsigned>(EaseChannel(c0, c1, 24, w));
            const unsigned r = static_cast<unsigned>(EaseChannel(c0, c1, 16, w));
            const unsigned g = static_cast<unsigned>(EaseChannel(c0, c1, 8, w));
            const unsigned b = static_cast<unsigned>(EaseChannel(c0, c1, 0, w));
            if (bitmap != nullptr)
            {
                entry = bitmap->ColorFromARGB(static_cast<unsigned char>(a), static_cast<unsigned char>(r),
                                              static_cast<unsigned char>(g), static_cast<unsigned char>(b));
            }
            else
            {
                entry = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        m_auiColours[i] = entry;
    }
    for (unsigned i = 0; i < 256; ++i)
    {
        // Entry 255 is repeated at 256 and entry 0 ends up at 511.
        m_auiColours[511 - i] = m_auiColours[i];
    }
}

Vorb_Pattern::~Vorb_Pattern() {}

int32_t Vorb_PatternPhase(float offset)
{
    const float fraction = (offset - std::trunc(offset)) * 65536.0f;
    // The fraction lies within one period, so it fits; a non-finite offset has no phase.
    if (!std::isfinite(fraction))
    {
        return 0;
    }
    // The mask wraps negatives: -0.25 gives -16384, which becomes 49152, or 0.75.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(fraction)) & 0xFFFFu);
}

/*
 * Checks clearing, filling and four kinds of blit for seven pixel formats by running tables of
 * single-pixel cases. Each format has a Rules struct that supplies its type, its colours and one
 * table per operation; the typed tests at the end are instantiated once per struct and read it
 * through TypeParam. A test sets up a VorbFixture, builds a one-valued source and perhaps a mask,
 * draws one pixel over a known destination and compares the raw stored result. Expected values are
 * either literals or calls to reference mixing functions, and the choice of function records which
 * rounding and which alpha rule a path follows. Every case gets fresh bitmaps, so the order of the
 * table entries does not matter.
 */
#include "graphics/A8Reference.h"
#include "graphics/Argb32Reference.h"
#include "graphics/Argb4444Reference.h"
#include "graphics/FormatTestHelpers.h"
#include "graphics/Rgb16Reference.h"
#include "graphics/TestBitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The blits and fills of each pixel format, one table of cases per format and operation; a format joins by
// its rules below and one entry in the list of formats.

namespace
{
using namespace formattest;

// One FillRect call over a bitmap whose pixels all start as d. The test derives from the clip
// rectangle which pixels change, so an entry only states the value that a filled pixel ends with.
struct FillCase
{
    const char* name;
    // Pixel value before the fill, in the raw layout of the format under test; pixels outside the
    // filled area must still hold it afterwards.
    uint32_t d;
    // Always given as a 32-bit colour with alpha on top, whatever the format stores.
    uint32_t colour;
    unsigned flags;
    uint32_t inside;
    bool beyondClip; // the caller-clipped flag fills past the clip rectangle
};

// One Blit of a single source pixel. Both s and d are raw pixels, each in the layout of its own
// bitmap, so an RGB565 source holds a 16-bit value even when the destination has 32 bits.
struct BlitCase
{
    const char* name;
    // The tables write the type codes as plain numbers. Going by the case names, 1 is RGB32, 2 and
    // 3 the run-length types RLE8 and RLE16, 4 ARGB32, 5 A8, 6 RGB565, 7 RGB555, 8 A5_2, 9 A1 and
    // 10 ARGB4444; 0 stands for no type.
    unsigned type;
    uint32_t s;
    // Strength of the whole call, with 255 as full. Many formats follow different rules at 255 and
    // below it, which is why most sources appear in the tables with both.
    unsigned char alpha;
    unsigned flags;
    // Takes effect only together with VORB_FLAG_COLORKEY; some entries set it without the flag to
    // show that it is then ignored.
    unsigned key;
    uint32_t d;
    uint32_t expected;
};

// One BlitAlpha of a single pixel, where a weight taken from the mask, or from the source itself,
// decides how much of the source arrives.
struct BlitAlphaCase
{
    const char* name;
    unsigned type;
    uint32_t s;
    // With kNullMask the call gets a null mask pointer and the value of m is not used.
    unsigned maskType;
    uint32_t m;
    unsigned char alpha;
    unsigned flags;
    uint32_t d;
    uint32_t expected;
};

// BlitColor and Blit2Color: a coverage or class source drawn in the rules' colours.
struct ColourCase
{
    const char* name;
    // The source gives no colour of its own here, only a coverage value or a class; the colours
    // come from kColour, or from kFirst and kSecond.
    unsigned type;
    uint32_t s;
    unsigned char alpha;
    uint32_t d;
    uint32_t expected;
};

// The colours the formats of 32-bit colours are cleared and drawn with.
struct ArgbColours
{
    static constexpr uint32_t kClearColour = 0x12345678u;
    // The alpha is 0x80 on purpose: where full coverage stores the colour as it is, that byte has
    // to appear in the result, and where the pixel is mixed the weight must come from the coverage
    // and not from here.
    static constexpr uint32_t kColour = 0x80FF2000u;
    // Pure blue, against pure red in the second colour. The two share no colour channel, so a
    // result shows how much of each went in.
    static constexpr uint32_t kFirst = 0xFF0000FFu;
    static constexpr uint32_t kSecond = 0x80FF0000u;
};

namespace argb32
{
using namespace argbref;

const uint32_t D = 0xFF204060u;  // opaque destination
const uint32_t DT = 0x80204060u; // translucent destination

// The typed tests look up kName, kType, kClearColour, kCleared, kColour, kFirst, kSecond and the
// five case functions by these exact names. A format that lacks one of them fails to compile; the
// clear and drawing colours are inherited here.
struct Rules : ArgbColours
{
    static constexpr const char* kName = "ARGB32";
    static constexpr unsigned kType = VORB_TYPE_ARGB32;
    // Equal to the clear colour because all 32 bits are stored, alpha included.
    static constexpr uint32_t kCleared = 0x12345678u;

    // The fill colour's own alpha is the weight: 255 stores the word, 0 does nothing and values
    // between go through BlitMix. VORB_FLAG_REPLACE matters only at alpha 0, where it stores the
    // transparent word; at 128 the result with the flag is the same mix as without it.
    static std::vector<FillCase> FillCases()
    {
        return {
            {"opaque writes the word", DT, 0xFF112233u, 0, 0xFF112233u, false},
            {"alpha 0 changes nothing", DT, 0x00112233u, 0, DT, false},
            {"alpha 0 replaces with the flag", DT, 0x00112233u, VORB_FLAG_REPLACE, 0x00112233u, false},
            {"alpha 128 mixes", DT, 0x80112233u, 0, BlitMix(DT, 0x80112233u, 128), false},
            {"alpha 128 mixes with the flag too", DT, 0x80112233u, VORB_FLAG_REPLACE,
             BlitMix(DT, 0x80112233u, 128), false},
            {"opaque 255 with the flag", DT, 0xFF112233u, VORB_FLAG_REPLACE, 0xFF112233u, false},
            {"caller-clipped", DT, 0xFF112233u, VORB_FLAG_CLIPPED, 0xFF112233u, true},
        };
    }
    // At strength 255 a source pixel is converted and stored, and below that it is first seen as
    // an ARGB pixel whose alpha takes part in the mix. RGB32 shows the difference: at 255 its top
    // byte is replaced by 0xFF, while at 128 the same byte counts as alpha, so 0x00A0B0C0 leaves
    // the destination as it was.
    static std::vector<BlitCase> BlitCases()
    {
        const unsigned K = VORB_FLAG_COLORKEY;
        // A 32-bit source is compared with the key by its low 24 bits only, but the key is taken
        // whole. Source 0x12A0B0C0 becomes 0xA0B0C0 and matches that key, whereas key 0x01A0B0C0
        // can never match. RGB565 widens by repeating its high bits: 0x8410 has fields 16, 32, 16,
        // which become 0x84, 0x82, 0x84. An A5_2 pixel is keyed by its level, so 0x82 is skipped
        // by key 0x86, and an edge pixel counts as level 0.
        return {
            {"RGB32 written opaque", 1, 0x00A0B0C0u, 255, 0, 0, DT, 0xFFA0B0C0u},
            {"RGB32 with top byte 0 blends to nothing", 1, 0x00A0B0C0u, 128, 0, 0, D, D},
            {"RGB32 top byte is its alpha", 1, 0x80A0B0C0u, 128, 0, 0, D,
             MixLinearSrcAlpha(D, 0x80A0B0C0u, 128)},
            {"RGB32 over translucent", 1, 0x80A0B0C0u, 128, 0, 0, DT,
             MixLinearSrcAlpha(DT, 0x80A0B0C0u, 128)},
            {"RGB32 keyed", 1, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"RGB32 keyed below full", 1, 0x12A0B0C0u, 128, K, 0xA0B0C0u, DT, DT},
            {"RGB32 key with a top byte never matches", 1, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 0xFFA0B0C0u},
            {"RGB32 key without the flag", 1, 0x00A0B0C0u, 255, 0, 0xA0B0C0u, D, 0xFFA0B0C0u},
            {"ARGB32 copies transparent pixels", 4, 0x00A0B0C0u, 255, 0, 0, D, 0x00A0B0C0u},
            {"ARGB32 per pixel at full strength", 4, 0x00A0B0C0u, 255, VORB_FLAG_BILINEAR, 0, D, 0x00A0B0C0u},
            {"ARGB32 blends", 4, 0xC0A0B0C0u, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xC0A0B0C0u, 128)},
            {"ARGB32 keyed", 4, 0x00A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"ARGB32 keyed miss", 4, 0x00A0B0C1u, 255, K, 0xA0B0C0u, D, 0x00A0B0C1u},
            {"ARGB32 key with a top byte", 4, 0xFFA0B0C0u, 128, K, 0xFFA0B0C0u, DT,
             MixLinearSrcAlpha(DT, 0xFFA0B0C0u, 128)},
            {"A8 opaque grey", 5, 0x40, 255, 0, 0, DT, 0xFF404040u},
            {"A8 byte is the alpha", 5, 0x40, 128, 0, 0, D, MixLinearSrcAlpha(D, 0x40404040u, 128)},
            {"A8 keyed", 5, 0x40, 255, K, 0x40, D, D},
            {"RGB565 plain widening", 6, 0x8410, 255, 0, 0, DT, 0xFF848284u},
            {"RGB565 blends as opaque", 6, 0x8410, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xFF848284u, 128)},
            {"RGB565 keyed", 6, 0x8410, 128, K, 0x8410, D, D},
            {"A5_2 inner grey", 8, 0x82, 255, 0, 0, DT, 0xFF868686u},
            {"A5_2 full white", 8, 0x86, 255, 0, 0, DT, 0xFFFFFFFFu},
            {"A5_2 edge black", 8, 0x84, 255, 0, 0, DT, 0xFF000000u},
            {"A5_2 outside black", 8, 0x80, 255, 0, 0, DT, 0xFF000000u},
            {"A5_2 inner blends with alpha L", 8, 0x82, 128, 0, 0, DT,
             MixLinearSrcAlpha(DT, 0x86868686u, 128)},
            {"A5_2 full blends", 8, 0x86, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xFFFFFFFFu, 128)},
            {"A5_2 edge blends as transparent", 8, 0x84, 128, 0, 0, D, D},
            {"A5_2 keyed by level", 8, 0x82, 255, K, 0x86, D, D},
            {"A5_2 edge keyed by level 0", 8, 0x84, 255, K, 0, D, D},
            {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D, D},
            {"A1 draws nothing", 9, 0, 255, 0, 0, D, D},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 255, 0, 0, D, D},
            {"RLE8 draws nothing here", 2, 0, 255, 0, 0, D, D},
        };
    }
    // A mask supplies the weight in place of the source's alpha; the two are not multiplied.
    // Without a mask, ARGB32, A8 and A5_2 sources use their own alpha, byte or level, while RGB32
    // and RGB565 have nothing to offer and draw nothing.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        // The A8 source byte 0x40 as the opaque grey it is drawn as.
        const uint32_t grey40 = 0xFF404040u;
        // Its alpha 0x40 differs from every mask value used with it, so a result tells which of
        // the two served as weight.
        const uint32_t s32 = 0x40A0B0C0u;
        const unsigned R = VORB_FLAG_REPLACE;
        // For A8 sources the weight below full strength is rounded down: mask 1 at strength 128
        // gives (1 * 128) >> 8 = 0 and the pixel is skipped. With VORB_FLAG_REPLACE an RGB565
        // source under an A8 mask stores the weight as alpha instead of mixing, 0x80 at full
        // strength and 0x40 at 128, yet an empty mask still leaves the destination. An A5_2 edge
        // pixel is black when a mask gives the weight, but draws nothing by itself.
        return {
            {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, D, MixLinear(D, s32, 0x40)},
            {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, 0, DT,
             MixLinear(DT, s32, Round255(0x40, 128))},
            {"opaque white over black reaches 253", 4, 0xFFFFFFFFu, kNullMask, 0, 255, 0, 0xFF000000u,
             0xFFFDFDFDu},
            {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, DT, MixLinear(DT, s32, 0x80)},
            {"ARGB32 under A8 below full", 4, s32, 5, 0x80, 128, 0, DT,
             MixLinear(DT, s32, Round255(0x80, 128))},
            {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, 0, D, MixLinear(D, s32, 0x86)},
            {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, 0, D, D},
            {"ARGB32 under ARGB32", 4, s32, 4, 0x7F000000u, 255, 0, D, MixLinear(D, s32, 0x7F)},
            {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, 0, D, D},
            {"ARGB32 under RGB32 draws nothing", 4, s32, 1, 0xFF000000u, 255, 0, D, D},
            {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"RGB32 under A8", 1, 0x00A0B0C0u, 5, 0x80, 255, 0, DT, MixLinear(DT, 0xA0B0C0u, 0x80)},
            {"RGB32 under ARGB32 below full", 1, 0x00A0B0C0u, 4, 0x80000000u, 128, 0, D,
             MixLinear(D, 0xA0B0C0u, Round255(0x80, 128))},
            {"A8 by its own byte", 5, 0x40, kNullMask, 0, 255, 0, D, BlitMix(D, grey40, 0x40)},
            {"A8 under full mask writes the grey", 5, 0x40, 5, 0xFF, 255, 0, DT, grey40},
            {"A8 under empty mask", 5, 0x40, 5, 0, 255, 0, DT, DT},
            {"A8 below full", 5, 0x40, 5, 0x80, 128, 0, DT, MixLinear(DT, grey40, 64)},
            {"A8 weight rounding to 0 skips", 5, 0x40, 5, 1, 128, 0, DT, DT},
            {"A8 under A5_2", 5, 0x40, 8, 0x82, 255, 0, D, BlitMix(D, grey40, 0x86)},
            {"A8 under ARGB32 below full", 5, 0x40, 4, 0x80000000u, 128, 0, D, MixLinear(D, grey40, 64)},
            {"RGB565 without mask draws nothing", 6, 0x8410, kNullMask, 0, 255, 0, D, D},
            {"RGB565 under A8", 6, 0x8410, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x848284u, 0x80)},
            {"RGB565 under A8 below full", 6, 0x8410, 5, 0x80, 128, 0, DT,
             MixLinear(DT, 0x848284u, Round255(0x80, 128))},
            {"RGB565 under ARGB32", 6, 0x8410, 4, 0x80000000u, 255, 0, DT, MixLinear(DT, 0x848284u, 0x80)},
            {"RGB565 under A8 replaces", 6, 0x8410, 5, 0x80, 255, R, D, 0x80848284u},
            {"RGB565 under A8 replaces below full", 6, 0x8410, 5, 0x80, 128, R, D, 0x40848284u},
            {"RGB565 under empty A8 with replace", 6, 0x8410, 5, 0, 255, R, D, D},
            {"RGB565 under ARGB32 ignores replace", 6, 0x8410, 4, 0x80000000u, 255, R, DT,
             MixLinear(DT, 0x848284u, 0x80)},
            {"RGB565 under full A5_2 keeps grey", 6, 0x8410, 8, 0xFA, 255, 0, DT, 0xFF828282u},
            {"RGB565 under A5_2 level", 6, 0x8410, 8, 0x82, 255, 0, DT, BlitMix(DT, 0xFF828282u, 0x86)},
            {"RGB565 under A5_2 edge", 6, 0x8410, 8, 0x84, 255, 0, DT, DT},
            {"RGB565 under A5_2 below full", 6, 0x8410, 8, 0x82, 128, 0, DT, MixLinear(DT, 0x848284u, 67)},
            {"A5_2 under A8", 8, 0x82, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x868686u, 0x80)},
            {"A5_2 under ARGB32 below full", 8, 0x86, 4, 0x80000000u, 128, 0, DT,
             MixLinear(DT, 0xFFFFFFu, Round255(0x80, 128))},
            {"A5_2 edge under A8 is black", 8, 0x84, 5, 0xFF, 255, 0, 0xFFFFFFFFu,
             MixLinear(0xFFFFFFFFu, 0, 255)},
            {"A5_2 by itself", 8, 0x82, kNullMask, 0, 255, 0, DT, BlitMix(DT, 0xFF868686u, 0x86)},
            {"A5_2 full by itself", 8, 0x86, kNullMask, 0, 255, 0, DT, 0xFFFFFFFFu},
            {"A5_2 inner of level 255 by itself", 8, 0xFA, kNullMask, 0, 255, 0, DT, 0xFFFFFFFFu},
            {"A5_2 edge by itself", 8, 0x84, kNullMask, 0, 255, 0, DT, DT},
            {"A5_2 by itself below full", 8, 0x82, kNullMask, 0, 128, 0, DT, MixLinear(DT, 0x868686u, 67)},
            {"A5_2 edge under full A5_2 is black", 8, 0x84, 8, 0x86, 255, 0, DT, 0xFF000000u},
            {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, 0, D, D},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, 0, D, D},
            {"A1 draws nothing", 9, 0, 5, 0xFF, 255, 0, D, D},
        };
    }
    // Coverage comes from the byte of A8, the level of A5_2 or the alpha of ARGB32, and below full
    // strength it is scaled by Round255. The other source types listed draw nothing.
    static std::vector<ColourCase> BlitColorCases()
    {
        const uint32_t C = kColour;
        // Coverage 254 traced over D: red goes from 32 towards 255 as 32 + (223 * 254 >> 8) = 253,
        // or 0xFD. Green gives 64 + (-32 * 254 >> 8) = 32 and blue 96 + (-96 * 254 >> 8) = 0,
        // because the shift rounds negative steps down, so a falling channel reaches its goal and
        // a rising one stops short.
        return {
            {"A8 full writes the colour word", 5, 0xFF, 255, DT, C},
            {"A8 254", 5, 0xFE, 255, D, 0xFFFD2000u},
            {"A8 254 over translucent", 5, 0xFE, 255, DT, BlitMix(DT, C, 254)},
            {"A8 empty", 5, 0, 255, DT, DT},
            {"A8 full below full strength", 5, 0xFF, 128, DT, BlitMix(DT, C, 128)},
            {"A8 partial below full strength", 5, 0x40, 128, DT, BlitMix(DT, C, Round255(0x40, 128))},
            {"A5_2 level", 8, 0x82, 255, D, BlitMix(D, C, 0x86)},
            {"A5_2 full", 8, 0x86, 255, D, C},
            {"A5_2 edge", 8, 0x84, 255, D, D},
            {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, D, BlitMix(D, C, 0x40)},
            {"ARGB32 opaque", 4, 0xFF000000u, 255, D, C},
            {"ARGB32 below full", 4, 0xFF000000u, 100, DT, BlitMix(DT, C, 100)},
            {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, D, D},
            {"RGB565 draws nothing", 6, 0xFFFF, 255, D, D},
            {"RGB555 draws nothing", 7, 0xFFFF, 255, D, D},
            {"A1 draws nothing", 9, 0, 255, D, D},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 255, D, D},
            {"RLE8 draws nothing", 2, 0, 255, D, D},
        };
    }
    // The classes sit in two low bits of the byte: 0x80 has neither and is outside, 0x84 is the
    // outer edge, 0x82 the inner edge and 0x86 the inside. The outer edge mixes the destination
    // towards the first colour, the inner edge mixes the first colour towards the second without
    // the destination, and the inside is the second colour.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        const uint32_t c1 = kFirst;
        const uint32_t c2 = kSecond;
        // Below full strength the outer edge is weighted by level times strength, (0x84 * 128) >>
        // 8 = 66. The inner edge and the inside first settle their colour and then use (255 * 128)
        // >> 8 = 127, so the level does not enter that weight again. Sources of other types are
        // read by their first byte in memory, which is the low one: RGB565 0x8486 counts as class
        // byte 0x86.
        return {
            {"outside", 8, 0x00, 255, D, D},
            {"outside below full", 8, 0x80, 128, D, D},
            {"outer edge", 8, 0x84, 255, D, BlitMix(D, c1, 0x84)},
            {"outer edge at level 255", 8, 0xFC, 255, D, c1},
            {"outer edge below full", 8, 0x84, 128, D, BlitMix(D, c1, (0x84 * 128) >> 8)},
            {"inner edge mixes the colours", 8, 0x82, 255, D, BlitMix(c1, c2, 0x86)},
            {"inner edge at level 255", 8, 0xFA, 255, D, c2},
            {"inner edge below full", 8, 0x82, 128, D, BlitMix(D, BlitMix(c1, c2, 0x86), 127)},
            {"inner edge of a high byte below full", 8, 0xFA, 128, D, BlitMix(D, c2, 127)},
            {"inside", 8, 0x86, 255, D, c2},
            {"inside below full", 8, 0x86, 128, D, BlitMix(D, c2, 127)},
            {"A8 read as class bytes", 5, 0x86, 255, D, c2},
            {"ARGB32 read by its first byte", 4, 0x00000086u, 255, D, c2},
            {"RGB565 read by its first byte", 6, 0x8486, 255, D, c2},
            {"A1 draws nothing", 9, 0, 255, D, D},
            {"RLE16 draws nothing", 3, 0, 255, D, D},
        };
    }
};
} // namespace argb32

namespace a8
{
const unsigned D = 0x50; // destination level

// All results are single grey levels. The expected numbers agree with (red + 2 * green + blue) / 4
// rounded down: 0xA0B0C0 gives (160 + 352 + 192) / 4 = 176.
struct Rules
{
    static constexpr const char* kName = "A8";
    static constexpr unsigned kType = VORB_TYPE_A8;
    // Only the low byte is stored.
    static constexpr uint32_t kClearColour = 0xABCDEF42u;
    static constexpr uint32_t kCleared = 0x42u;
    // Grey (255 + 2 * 64 + 0) / 4 = 95. The alpha byte is 0, yet the cases still expect the colour
    // to be drawn, since coverage alone is the weight.
    static constexpr uint32_t kColour = 0x00FF4000u;
    static constexpr uint32_t kFirst = 0xFF0000FFu;
    static constexpr uint32_t kSecond = 0x8000FF00u;

    // A partly transparent colour is mixed channel by channel and only then turned into grey. Red
    // at alpha 254 over 0 gives 255 * 254 >> 8 = 253 and 253 / 4 = 63; mixing the finished grey 63
    // by the same weight would give 62.
    static std::vector<FillCase> FillCases()
    {
        const unsigned R = VORB_FLAG_REPLACE;
        // Alpha 0 with the replace flag stores the grey as if the colour were opaque. Transparent
        // black thus sets the level to 0, and transparent white sets it to 255.
        return {
            {"opaque writes the grey", D, 0xFF00FF00u, 0, 127, false},
            {"almost opaque red over 0", 0, 0xFEFF0000u, 0, 63, false},
            {"alpha 128 white over 0", 0, 0x80FFFFFFu, 0, 127, false},
            {"alpha 128 grey-mixes", D, 0x80A01030u, 0, a8ref::GreyMix(D, 0x80A01030u, 128), false},
            {"alpha 0 changes nothing", D, 0x00FFFFFFu, 0, D, false},
            {"alpha 0 fills with the flag", D, 0x00FFFFFFu, R, 255, false},
            {"transparent black clears a mask", D, 0x00000000u, R, 0, false},
            {"alpha 128 grey-mixes with the flag too", D, 0x80A01030u, R, a8ref::GreyMix(D, 0x80A01030u, 128),
             false},
            {"caller-clipped", D, 0xFFFFFFFFu, VORB_FLAG_CLIPPED, 255, true},
        };
    }
    // Colour sources are reduced to grey and their alpha is not read, so ARGB32 0x00A0B0C0 gives
    // 176 at full strength. Below that, only the strength of the call is the weight, and at
    // strength 0 the destination stays.
    static std::vector<BlitCase> BlitCases()
    {
        const unsigned K = VORB_FLAG_COLORKEY;
        // How much of the key counts depends on the source type. An A8 source uses the key's low
        // byte, so 0x140 skips 0x40, while an RGB565 source is compared with the whole key, so
        // 0x18410 does not skip 0x8410. Alpha in a 32-bit source never prevents a match.
        return {
            {"RGB32 grey", 1, 0x00A0B0C0u, 255, 0, 0, D, 176},
            {"ARGB32 grey ignores alpha", 4, 0x00A0B0C0u, 255, 0, 0, D, 176},
            {"ARGB32 mixes by the global alpha", 4, 0x00A0B0C0u, 128, 0, 0, D, a8ref::Mix(D, 176, 128)},
            {"RGB32 keyed by its low 24 bits", 1, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"ARGB32 keyed below full", 4, 0xFFA0B0C0u, 128, K, 0xA0B0C0u, D, D},
            {"32-bit key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 176},
            {"key without the flag", 1, 0x00A0B0C0u, 255, 0, 0xA0B0C0u, D, 176},
            {"A8 copies the byte", 5, 0x40, 255, 0, 0, D, 0x40},
            {"A8 per pixel at full strength", 5, 0x40, 255, VORB_FLAG_BILINEAR, 0, D, 0x40},
            {"A8 at alpha 0 leaves the destination", 5, 0x40, 0, 0, 0, D, D},
            {"A8 mixes", 5, 0xC0, 200, 0, 0, D, a8ref::Mix(D, 0xC0, 200)},
            {"A8 keyed", 5, 0x40, 255, K, 0x40, D, D},
            {"A8 keyed by the key's low byte", 5, 0x40, 128, K, 0x140, D, D},
            {"A8 keyed miss", 5, 0x41, 255, K, 0x40, D, 0x41},
            {"RGB565 grey of the plain widening", 6, 0x8410, 255, 0, 0, D, 131},
            {"RGB565 mixes", 6, 0x8410, 100, 0, 0, D, a8ref::Mix(D, 131, 100)},
            {"RGB565 keyed", 6, 0x8410, 255, K, 0x8410, D, D},
            {"RGB565 key above 0xFFFF skips nothing", 6, 0x8410, 255, K, 0x18410, D, 131},
            {"A5_2 draws nothing", 8, 0x86, 255, 0, 0, D, D},
            {"RGB555 draws nothing", 7, 0x7FFF, 255, 0, 0, D, D},
            {"A1 draws nothing", 9, 0xFF, 255, 0, 0, D, D},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 255, 0, 0, D, D},
            {"RLE8 draws nothing", 2, 0, 255, 0, 0, D, D},
        };
    }
    // At full strength a 32-bit source mixes its colour through GreyMix, and below it the finished
    // grey is mixed plainly with a rounded-down weight. RGB32 may lack a mask here, unlike in the
    // 32-bit formats, because its top byte then serves as alpha.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        const uint32_t s32 = 0x40A0B0C0u; // grey 176, alpha 0x40
        // A8 over A8 at mask 255 does not quite reach a brighter source: 80 + (112 * 255 >> 8) =
        // 191, or 0xBF, where the source is 0xC0. A darker one is reached, 80 + (-48 * 255 >> 8) =
        // 32, as negative steps round down. RGB565 sources ignore the mask entirely and use only
        // the strength: 2 gives weight 255 * 2 >> 8 = 1, and 1 gives 0 and draws nothing.
        return {
            {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, D, a8ref::GreyMix(D, s32, 0x40)},
            {"RGB32 by its own top byte", 1, s32, kNullMask, 0, 255, 0, D, a8ref::GreyMix(D, s32, 0x40)},
            {"full mask writes the grey", 4, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, 176},
            {"empty mask skips", 4, 0x00A0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"below full plain-mixes the grey", 4, 0x80A0B0C0u, kNullMask, 0, 128, 0, D,
             a8ref::Mix(D, 176, 64)},
            {"weight rounding to 0 skips", 4, 0x01A0B0C0u, kNullMask, 0, 128, 0, D, D},
            {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, D, a8ref::GreyMix(D, s32, 0x80)},
            {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, 0, D, a8ref::GreyMix(D, s32, 0x86)},
            {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, 0, D, D},
            {"ARGB32 under ARGB32 below full", 4, s32, 4, 0xC0000000u, 200, 0, D,
             a8ref::Mix(D, 176, (0xC0 * 200) >> 8)},
            {"RGB32 under RGB32", 1, s32, 1, 0xFF000000u, 255, 0, D, 176},
            {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, 0, D, D},
            {"ARGB32 under A1 draws nothing", 4, s32, 9, 0xFF, 255, 0, D, D},
            {"A8 by itself", 5, 0xC0, kNullMask, 0, 255, 0, D, a8ref::Mix(D, 0xC0, 0xC0)},
            {"A8 under full mask ends one short of a brighter source", 5, 0xC0, 5, 0xFF, 255, 0, D, 0xBF},
            {"A8 under full mask reaches a darker source", 5, 0x20, 5, 0xFF, 255, 0, D, 0x20},
            {"A8 under empty mask", 5, 0xC0, 5, 0, 255, 0, D, D},
            {"A8 below full", 5, 0xC0, 5, 0x80, 128, 0, D, a8ref::Mix(D, 0xC0, 64)},
            {"A8 under A5_2", 5, 0xC0, 8, 0x86, 255, 0, D, 0xBF},
            {"A8 under ARGB32", 5, 0xC0, 4, 0x80FFFFFFu, 255, 0, D, a8ref::Mix(D, 0xC0, 0x80)},
            {"A8 under RGB565 draws nothing", 5, 0xC0, 6, 0xFFFF, 255, 0, D, D},
            {"RGB565 ignores the mask", 6, 0x8410, 5, 0, 255, 0, D, 130},
            {"RGB565 ignores a mask of any type", 6, 0x8410, 9, 0, 255, 0, D, 130},
            {"RGB565 without mask", 6, 0x8410, kNullMask, 0, 255, 0, D, 130},
            {"RGB565 at alpha 1 draws nothing", 6, 0x8410, 5, 0xFF, 1, 0, D, D},
            {"RGB565 at alpha 2", 6, 0x8410, 5, 0xFF, 2, 0, D, a8ref::Mix(D, 131, 1)},
            {"RGB565 below full uses the plain widening", 6, 0x8410, 5, 0xFF, 128, 0, D,
             a8ref::Mix(D, 131, 127)},
            {"A5_2 draws nothing", 8, 0x86, 5, 0xFF, 255, 0, D, D},
            {"RGB555 draws nothing", 7, 0x7FFF, 5, 0xFF, 255, 0, D, D},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, 0, D, D},
        };
    }
    // The source is read as coverage through its first byte, without regard to its type. RGB565
    // 0xFF00 therefore counts as 0, ARGB32 0x000000FF as full, and an A5_2 edge byte 0x84 as plain
    // coverage 0x84 and not as a class.
    static std::vector<ColourCase> BlitColorCases()
    {
        const uint32_t C = kColour; // grey 95; its alpha plays no part
        return {
            {"full coverage writes the grey", 5, 0xFF, 255, D, 95},
            {"partial coverage grey-mixes", 5, 0x80, 255, D, a8ref::GreyMix(D, C, 0x80)},
            {"no coverage", 5, 0, 255, D, D},
            {"below full", 5, 0xFF, 128, D, a8ref::GreyMix(D, C, 128)},
            {"below full, partial", 5, 0x40, 200, D, a8ref::GreyMix(D, C, argbref::Round255(0x40, 200))},
            {"alpha 0", 5, 0xFF, 0, D, D},
            {"A5_2 read as a coverage byte", 8, 0x84, 255, D, a8ref::GreyMix(D, C, 0x84)},
            {"ARGB32 read by its first byte", 4, 0x000000FFu, 255, D, 95},
            {"RGB565 read by its first byte", 6, 0xFF00, 255, D, D},
            {"A1 draws nothing", 9, 0xFF, 255, D, D},
            {"RLE8 draws nothing", 2, 0, 255, D, D},
        };
    }
    static std::vector<ColourCase> Blit2ColorCases()
    {
        const uint32_t c1 = kFirst;  // grey 63
        const uint32_t c2 = kSecond; // grey 127
        // The inner edge mixes the two colours as channels and is turned into grey afterwards. The
        // top byte of the mix does not matter, as grey uses the three colour channels only.
        const uint32_t inner = argbref::MixChannels(c1, c2, 0x86, 8);
        // The classes work as for the 32-bit formats, with strength 0 as an extra case: all its
        // weights become 0, so the destination keeps its level for every class listed. An inner
        // edge of level 255 is the second colour alone, grey 127.
        return {
            {"outside", 8, 0x00, 255, D, D},
            {"outside below full", 8, 0xF8, 128, D, D},
            {"outer edge", 8, 0x84, 255, D, a8ref::GreyMix(D, c1, 0x84)},
            {"outer edge at level 255", 8, 0xFC, 255, D, 63},
            {"outer edge below full", 8, 0x84, 128, D, a8ref::GreyMix(D, c1, (0x84 * 128) >> 8)},
            {"inner edge mixes the colours first", 8, 0x82, 255, D, a8ref::Grey(inner)},
            {"inner edge at level 255", 8, 0xFA, 255, D, 127},
            {"inner edge below full", 8, 0x82, 128, D, a8ref::GreyMix(D, inner, 127)},
            {"inner edge at level 255 below full", 8, 0xFA, 128, D, a8ref::GreyMix(D, c2, 127)},
            {"inside", 8, 0x86, 255, D, 127},
            {"inside below full", 8, 0x86, 128, D, a8ref::GreyMix(D, c2, 127)},
            {"inside at alpha 0", 8, 0x86, 0, D, D},
            {"inner edge at alpha 0", 8, 0x82, 0, D, D},
            {"outer edge at alpha 0", 8, 0x84, 0, D, D},
            {"A8 read as class bytes", 5, 0x86, 255, D, 127},
            {"ARGB32 read by its first byte", 4, 0x00000086u, 255, D, 127},
            {"A1 draws nothing", 9, 0xFF, 255, D, D},
            {"RLE16 draws nothing", 3, 0, 255, D, D},
        };
    }
};
} // namespace a8

namespace rgb32
{
using argbref::BlitMix;
using argbref::MixChannels;
using argbref::Round255;

const unsigned K = VORB_FLAG_COLORKEY;
const uint32_t D = 0x55204060u; // a destination whose top byte shows what each rule writes there
const uint32_t S565 = 0xA5D3u;
// S565 widened by repeating high bits: fields 20, 46 and 19 become 0xA5, 0xBA and 0x9C.
const uint32_t S565Wide = 0xA5BA9Cu;

// The format's own mix: channels by w >> 1 over 128, top byte 0.
uint32_t Blend(uint32_t d, uint32_t c, unsigned w)
{
    // Halving the weight drops its lowest bit, so 0x86 and 0x87 give the same pixel, and 255
    // becomes 127 of 128, just short of the full colour.
    return MixChannels(d, c, static_cast<int>(w >> 1), 7);
}

// Channels by w over 256 as over an opaque destination: top byte 255.
uint32_t Opaque(uint32_t d, uint32_t c, unsigned w)
{
    // The top byte is set after the mix, so whatever the destination or the colour held there has
    // no influence.
    return MixChannels(d, c, static_cast<int>(w), 8) | 0xFF000000u;
}

// The main difference from ARGB32 is the unused top byte. Depending on the path it ends as 0, as
// 255 or as the source's own byte, and since the tests compare whole words, each table also fixes
// which of these a path leaves behind.
struct Rules : ArgbColours
{
    static constexpr const char* kName = "RGB32";
    static constexpr unsigned kType = VORB_TYPE_RGB32;
    static constexpr uint32_t kCleared = 0x12345678u;

    // Any fill without the replace flag leaves 255 on top, even at alpha 0, where the colours stay
    // and D turns from 0x55204060 into 0xFF204060. With the flag, alpha 0 stores the given word
    // including its top byte 0.
    static std::vector<FillCase> FillCases()
    {
        return {
            {"opaque writes the word", D, 0xFF112233u, 0, 0xFF112233u, false},
            {"alpha 128 mixes and leaves 255 on top", D, 0x80112233u, 0, Opaque(D, 0x112233u, 128), false},
            {"alpha 0 keeps the colours, 255 on top", D, 0x00112233u, 0, D | 0xFF000000u, false},
            {"alpha 0 with replace writes the word", D, 0x00112233u, VORB_FLAG_REPLACE, 0x00112233u, false},
            {"alpha 128 with replace mixes", D, 0x80112233u, VORB_FLAG_REPLACE, Opaque(D, 0x112233u, 128),
             false},
        };
    }
    // Top bytes at full strength: 32-bit sources keep their own, A8 and A5_2 leave 0, RGB565 and
    // ARGB4444 leave 255. Below full strength the 32-bit, A8 and A5_2 sources go through Blend and
    // leave 0, while RGB565 and ARGB4444 follow the source alpha rule.
    static std::vector<BlitCase> BlitCases()
    {
        // ARGB4444 is keyed by its 12 colour bits: 0x8ABC is skipped by key 0xABC but not by
        // 0x8ABC, since the alpha nibble is masked off the pixel and not off the key. Widening
        // repeats each nibble, so 0x8ABC reads as 0x88AABBCC.
        return {
            {"RGB32 copied with its top byte", 1, 0x12A0B0C0u, 255, 0, 0, D, 0x12A0B0C0u},
            {"ARGB32 keeps its alpha byte", 4, 0x80A0B0C0u, 255, 0, 0, D, 0x80A0B0C0u},
            {"ARGB32 per pixel at full strength", 4, 0x80A0B0C0u, 255, VORB_FLAG_BILINEAR, 0, D, 0x80A0B0C0u},
            {"ARGB32 at 128 writes 0 on top", 4, 0x80A0B0C0u, 128, 0, 0, D, Blend(D, 0xA0B0C0u, 128)},
            {"RGB32 at 128", 1, 0x00A0B0C0u, 128, 0, 0, D, Blend(D, 0xA0B0C0u, 128)},
            {"ARGB32 keyed", 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"RGB32 keyed below full", 1, 0x12A0B0C0u, 128, K, 0xA0B0C0u, D, D},
            {"key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 0x00A0B0C0u},
            {"A8 grey", 5, 0x47, 255, 0, 0, D, 0x474747u},
            {"A8 blends its grey", 5, 0x47, 128, 0, 0, D, Blend(D, 0x474747u, 128)},
            {"A8 keyed", 5, 0x47, 255, K, 0x47, D, D},
            {"RGB565 widened, 255 on top", 6, S565, 255, 0, 0, D, 0xFF000000u | S565Wide},
            {"RGB565 blends by the source alpha rule", 6, S565, 128, 0, 0, D,
             argbref::MixLinearSrcAlpha(D, 0xFF000000u | S565Wide, 128)},
            {"RGB565 keyed", 6, S565, 255, K, S565, D, D},
            {"A5_2 inner grey", 8, 0x82, 255, 0, 0, D, 0x868686u},
            {"A5_2 full white", 8, 0x86, 255, 0, 0, D, 0xFFFFFFu},
            {"A5_2 edge black", 8, 0x84, 255, 0, 0, D, 0},
            {"A5_2 blends its class colour", 8, 0x86, 128, 0, 0, D, Blend(D, 0xFFFFFFu, 128)},
            {"A5_2 keyed by level", 8, 0x84, 255, K, 0, D, D},
            {"ARGB4444 widened, 255 on top", 10, 0x8ABC, 255, 0, 0, D, 0xFFAABBCCu},
            {"ARGB4444 blends by its alpha", 10, 0x8ABC, 128, 0, 0, D,
             argbref::MixLinearSrcAlpha(D, 0x88AABBCCu, 128)},
            {"ARGB4444 keyed by its low 12 bits", 10, 0x8ABC, 255, K, 0xABC, D, D},
            {"ARGB4444 key with an alpha never matches", 10, 0x8ABC, 255, K, 0x8ABC, D, 0xFFAABBCCu},
            {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D, D},
            {"A1 draws nothing", 9, 0, 255, 0, 0, D, D},
            {"no type draws nothing", 0, 0, 255, 0, 0, D, D},
        };
    }
    // Each source type accepts its own set of masks. ARGB32 works alone or under A8, A5_2 and
    // ARGB32; A8, RGB565 and A5_2 need an A8 mask; ARGB4444 works alone or under another ARGB4444.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        const uint32_t s32 = 0x40A0B0C0u;
        // ARGB32 does not skip empty weights: under an A8 mask of 0 the colours stay but the top
        // byte is still written as 0. A8 does skip them, and so does ARGB4444 with alpha 0. For
        // RGB565 0x8410 under a full mask the result is 0x828282, with red and blue raised only to
        // green's level so that grey stays grey; below full strength the plain widening 0x848284
        // is used.
        return {
            {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, D, Blend(D, s32, 0x40)},
            {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, 0, D,
             Blend(D, s32, Round255(0x40, 128))},
            {"ARGB32 under empty A8 still writes 0 on top", 4, s32, 5, 0, 255, 0, D, D & 0x00FFFFFFu},
            {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, D, Blend(D, s32, 0x80)},
            {"ARGB32 under A5_2 level", 4, s32, 8, 0x82, 255, 0, D, Blend(D, s32, 0x86)},
            {"ARGB32 under ARGB32", 4, s32, 4, 0x7F000000u, 255, 0, D, Blend(D, s32, 0x7F)},
            {"ARGB32 under RGB565 draws nothing", 4, s32, 6, 0xFFFF, 255, 0, D, D},
            {"ARGB32 under ARGB4444 draws nothing", 4, s32, 10, 0xFFFF, 255, 0, D, D},
            {"RGB32 under A8", 1, 0x00A0B0C0u, 5, 0x80, 255, 0, D, Blend(D, 0xA0B0C0u, 0x80)},
            {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"A8 under full A8", 5, 0x47, 5, 0xFF, 255, 0, D, 0xFF474747u},
            {"A8 under empty A8", 5, 0x47, 5, 0, 255, 0, D, D},
            {"A8 under A8 mixes to 255 on top", 5, 0x47, 5, 0x80, 255, 0, D, Opaque(D, 0x474747u, 0x80)},
            {"A8 below full", 5, 0x47, 5, 0x80, 128, 0, D, Blend(D, 0x474747u, 64)},
            {"A8 weight rounding to 0 skips", 5, 0x47, 5, 1, 128, 0, D, D},
            {"A8 under ARGB32 draws nothing", 5, 0x47, 4, 0xFF000000u, 255, 0, D, D},
            {"A8 under A5_2 draws nothing", 5, 0x47, 8, 0x86, 255, 0, D, D},
            {"A8 without mask draws nothing", 5, 0x47, kNullMask, 0, 255, 0, D, D},
            {"RGB565 under full A8", 6, S565, 5, 0xFF, 255, 0, D, 0xFF000000u | S565Wide},
            {"RGB565 grey under full A8 keeps green's level", 6, 0x8410, 5, 0xFF, 255, 0, D, 0xFF828282u},
            {"RGB565 grey under A8", 6, 0x8410, 5, 0x80, 255, 0, D, Opaque(D, 0x828282u, 0x80)},
            {"RGB565 under A8 below full is widened plainly", 6, 0x8410, 5, 0x80, 128, 0, D,
             Blend(D, 0x848284u, 64)},
            {"RGB565 under A5_2 draws nothing", 6, S565, 8, 0x86, 255, 0, D, D},
            {"RGB565 under ARGB32 draws nothing", 6, S565, 4, 0xFF000000u, 255, 0, D, D},
            {"RGB565 without mask draws nothing", 6, S565, kNullMask, 0, 255, 0, D, D},
            {"A5_2 inner under full A8", 8, 0x82, 5, 0xFF, 255, 0, D, 0xFF868686u},
            {"A5_2 edge under full A8 is black", 8, 0x84, 5, 0xFF, 255, 0, D, 0xFF000000u},
            {"A5_2 full under A8", 8, 0x86, 5, 0x80, 255, 0, D, Opaque(D, 0xFFFFFFu, 0x80)},
            {"A5_2 under A8 below full", 8, 0x86, 5, 0x80, 128, 0, D, Blend(D, 0xFFFFFFu, 64)},
            {"A5_2 under A5_2 draws nothing", 8, 0x86, 8, 0x86, 255, 0, D, D},
            {"ARGB4444 by its own alpha", 10, 0x8ABC, kNullMask, 0, 255, 0, D, Opaque(D, 0xAABBCCu, 0x88)},
            {"ARGB4444 opaque by itself", 10, 0xFABC, kNullMask, 0, 255, 0, D, 0xFFAABBCCu},
            {"ARGB4444 transparent by itself", 10, 0x0ABC, kNullMask, 0, 255, 0, D, D},
            {"ARGB4444 by itself below full", 10, 0x8ABC, kNullMask, 0, 128, 0, D, Blend(D, 0xAABBCCu, 68)},
            {"ARGB4444 under an ARGB4444 mask", 10, 0x0ABC, 10, 0xF000, 255, 0, D, 0xFFAABBCCu},
            {"ARGB4444 under A8 draws nothing", 10, 0x8ABC, 5, 0xFF, 255, 0, D, D},
            {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, 0, D, D},
            {"A1 draws nothing", 9, 0, 5, 0xFF, 255, 0, D, D},
        };
    }
    // Empty coverage from A8 still writes 255 to the top byte, whereas an empty ARGB4444 pixel is
    // skipped and leaves the word untouched. An ARGB4444 alpha nibble is widened before use, 8
    // becoming 0x88.
    static std::vector<ColourCase> BlitColorCases()
    {
        const uint32_t C = kColour;
        return {
            {"A8 full writes the colour word", 5, 0xFF, 255, D, C},
            {"A8 254", 5, 0xFE, 255, D, Opaque(D, C, 254)},
            {"A8 empty sets 255 on top", 5, 0, 255, D, D | 0xFF000000u},
            {"A8 below full strength", 5, 0x40, 128, D, Opaque(D, C, Round255(0x40, 128))},
            {"A5_2 level", 8, 0x82, 255, D, Opaque(D, C, 0x86)},
            {"A5_2 full", 8, 0x86, 255, D, C},
            {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, D, Opaque(D, C, 0x40)},
            {"ARGB4444 alpha keeps the pixel's own top byte", 10, 0x8FFF, 255, D, BlitMix(D, C, 0x88)},
            {"ARGB4444 full", 10, 0xF000, 255, D, C},
            {"ARGB4444 empty leaves the pixel", 10, 0x0FFF, 255, D, D},
            {"ARGB4444 below full strength", 10, 0xFFFF, 100, D, BlitMix(D, C, 100)},
            {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, D, D},
            {"RGB565 draws nothing", 6, 0xFFFF, 255, D, D},
            {"A1 draws nothing", 9, 0, 255, D, D},
        };
    }
    // Outside pixels are left entirely alone, top byte included. Where the destination takes part
    // the top byte becomes 255; where a colour is stored outright, its own alpha byte comes along.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        const uint32_t c1 = kFirst;
        const uint32_t c2 = kSecond;
        // For the inner edge below full strength the colours are mixed first, and that result goes
        // over the destination at weight 127 for strength 128. The ARGB4444 value 0x0086 counts as
        // the inside class because its low byte comes first in memory.
        return {
            {"outside", 8, 0x00, 255, D, D},
            {"outer edge", 8, 0x84, 255, D, Opaque(D, c1, 0x84)},
            {"outer edge at level 255", 8, 0xFC, 255, D, c1},
            {"outer edge below full", 8, 0x84, 128, D, Opaque(D, c1, (0x84 * 128) >> 8)},
            {"inner edge keeps the colours' alpha rule", 8, 0x82, 255, D, BlitMix(c1, c2, 0x86)},
            {"inner edge below full", 8, 0x82, 128, D, Opaque(D, BlitMix(c1, c2, 0x86), 127)},
            {"inside", 8, 0x86, 255, D, c2},
            {"inside below full", 8, 0x86, 128, D, Opaque(D, c2, 127)},
            {"ARGB4444 read by its first byte", 10, 0x0086, 255, D, c2},
            {"A1 draws nothing", 9, 0, 255, D, D},
            {"RLE8 draws nothing", 2, 0, 255, D, D},
        };
    }
};
} // namespace rgb32

namespace argb4444
{
using argbref::BlitMix;
using argbref::Round255;
using ref4444::MixLinear;
using ref4444::MixLinearSrcAlpha;
using ref4444::OpaqueMix;

const unsigned K = VORB_FLAG_COLORKEY;
const unsigned R = VORB_FLAG_REPLACE;
const uint32_t D = 0xF246u;    // opaque destination
const uint32_t DT = 0x8246u;   // translucent destination
const uint32_t S565 = 0xA5D3u; // RGB565 red 20, green 46, blue 19
// S565 cut to four bits per field: 20 >> 1 = 10, 46 >> 2 = 11 and 19 >> 1 = 9 give A, B and 9,
// under an opaque alpha nibble.
const uint32_t S565As4444 = 0xFAB9u;
const uint32_t S565Wide = 0xA5BA9Cu;

// Sources are brought to 16 bits before most mixes, so the expected values are often built from an
// already narrowed pixel such as 0x4ABC. OpaqueMix takes a 32-bit colour instead and stands for
// the paths that leave the pixel opaque.
struct Rules : ArgbColours
{
    static constexpr const char* kName = "ARGB4444";
    static constexpr unsigned kType = VORB_TYPE_ARGB4444;
    // Only the low 16 bits of the clear colour are stored.
    static constexpr uint32_t kCleared = 0x5678u;

    // Colours keep the top nibble of each byte, so 0xFF112233 becomes 0xF123. Unlike ARGB32, a
    // fill with alpha 0 is not without effect: the colour fields stay but the alpha nibble becomes
    // 15, turning 0x8246 into 0xF246.
    static std::vector<FillCase> FillCases()
    {
        return {
            {"opaque writes the colour narrowed", DT, 0xFF112233u, 0, 0xF123u, false},
            {"alpha 0 turns the pixels opaque", DT, 0x00112233u, 0, 0xF246u, false},
            {"alpha 0 with replace writes transparent", DT, 0x00112233u, R, 0x0123u, false},
            {"alpha 128 mixes opaquely", DT, 0x80112233u, 0, OpaqueMix(DT, 0x80112233u, 128), false},
            {"alpha 128 with replace mixes too", DT, 0x80112233u, R, OpaqueMix(DT, 0x80112233u, 128), false},
            {"caller-clipped", DT, 0xFF112233u, VORB_FLAG_CLIPPED, 0xF123u, true},
        };
    }
    // At full strength the converted sources arrive opaque, even ARGB32 with alpha 0x40, while
    // ARGB4444 is copied with its alpha nibble. Below full strength the source's alpha counts
    // again, so RGB32 with top byte 0 leaves the destination as it was.
    static std::vector<BlitCase> BlitCases()
    {
        // For an ARGB4444 source the key is first cut to 16 bits and then compared with the
        // pixel's 12 colour bits. Key 0x10234 becomes 0x0234 and skips 0x5234; key 0x5234 keeps
        // its top nibble and cannot match.
        return {
            {"ARGB32 narrowed and opaque", 4, 0x40A0B0C0u, 255, 0, 0, DT, 0xFABCu},
            {"RGB32 narrowed and opaque", 1, 0x00A0B0C0u, 255, 0, 0, DT, 0xFABCu},
            {"ARGB32 blends by its alpha", 4, 0xC0A0B0C0u, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xCABC, 128)},
            {"RGB32 with top byte 0 blends to nothing", 1, 0x00A0B0C0u, 128, 0, 0, D, D},
            {"ARGB32 keyed", 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"ARGB32 keyed below full", 4, 0x12A0B0C0u, 128, K, 0xA0B0C0u, D, D},
            {"key with a top byte never matches", 4, 0x00A0B0C0u, 255, K, 0x01A0B0C0u, D, 0xFABCu},
            {"A8 opaque grey", 5, 0x47, 255, 0, 0, DT, 0xF444u},
            {"A8 level is the alpha", 5, 0x47, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0x4444, 128)},
            {"A8 keyed", 5, 0x47, 255, K, 0x47, D, D},
            {"RGB565 top bits of each field", 6, S565, 255, 0, 0, DT, S565As4444},
            {"RGB565 blends as opaque", 6, S565, 128, 0, 0, DT, MixLinearSrcAlpha(DT, S565As4444, 128)},
            {"RGB565 keyed", 6, S565, 128, K, S565, D, D},
            {"A5_2 inner grey", 8, 0x82, 255, 0, 0, DT, 0xF888u},
            {"A5_2 full white", 8, 0x86, 255, 0, 0, DT, 0xFFFFu},
            {"A5_2 edge opaque black", 8, 0x84, 255, 0, 0, DT, 0xF000u},
            {"A5_2 outside opaque black", 8, 0x80, 255, 0, 0, DT, 0xF000u},
            {"A5_2 inner blends with its level as alpha", 8, 0x82, 128, 0, 0, DT,
             MixLinearSrcAlpha(DT, 0x8888, 128)},
            {"A5_2 edge blends as transparent black", 8, 0x84, 128, 0, 0, D, D},
            {"A5_2 keyed by level", 8, 0x82, 255, K, 0x86, D, D},
            {"ARGB4444 copied as it is", 10, 0x1234, 255, 0, 0, D, 0x1234u},
            {"ARGB4444 per pixel at full strength", 10, 0x1234, 255, VORB_FLAG_BILINEAR, 0, D, 0x1234u},
            {"ARGB4444 blends", 10, 0xC9AB, 128, 0, 0, DT, MixLinearSrcAlpha(DT, 0xC9AB, 128)},
            {"ARGB4444 keyed by its low 12 bits", 10, 0x5234, 255, K, 0x234, D, D},
            {"ARGB4444 key taken in 16 bits", 10, 0x5234, 128, K, 0x10234u, D, D},
            {"ARGB4444 key with an alpha never matches", 10, 0x5234, 255, K, 0x5234, D, 0x5234u},
            {"RGB555 draws nothing", 7, 0x1234, 255, 0, 0, D, D},
            {"A1 draws nothing", 9, 0, 255, 0, 0, D, D},
            {"no type draws nothing", 0, 0, 255, 0, 0, D, D},
        };
    }
    // An RGB565 source has the most paths, with the mask type choosing the rule. A8 and ARGB4444
    // masks mix the narrowed pixel, while ARGB32 and A5_2 masks at full strength store it at 255,
    // skip it at 0 and mix opaquely between. ARGB4444 is accepted as a mask for RGB565 but draws
    // nothing as a source.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        const uint32_t s32 = 0x40A0B0C0u;
        // Replacing under an A8 mask puts the weight's top nibble in the alpha field: 0x80 gives
        // 0x8AB9, and at strength 128 the weight 64, or 0x40, gives 0x4AB9. The A5_2 level 0x86 at
        // strength 128 yields 134 * 128 >> 8 = 67, the weight written in those entries.
        return {
            {"ARGB32 by its own alpha", 4, s32, kNullMask, 0, 255, 0, DT, MixLinear(DT, 0x4ABC, 0x40)},
            {"ARGB32 by its own alpha below full", 4, s32, kNullMask, 0, 128, 0, DT,
             MixLinear(DT, 0x4ABC, Round255(0x40, 128))},
            {"white over black at 255 stays field 15", 4, 0xFFFFFFFFu, kNullMask, 0, 255, 0, 0xF000, 0xFFFFu},
            {"ARGB32 under A8", 4, s32, 5, 0x80, 255, 0, DT, MixLinear(DT, 0x4ABC, 0x80)},
            {"ARGB32 under A5_2 edge", 4, s32, 8, 0x84, 255, 0, DT, DT},
            {"ARGB32 under ARGB4444 draws nothing", 4, s32, 10, 0xF000, 255, 0, D, D},
            {"RGB32 under ARGB32 below full", 1, 0x00A0B0C0u, 4, 0x80000000u, 128, 0, D,
             MixLinear(D, 0x0ABC, Round255(0x80, 128))},
            {"RGB32 without mask draws nothing", 1, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"A8 by its own byte", 5, 0x47, kNullMask, 0, 255, 0, DT, OpaqueMix(DT, 0x474747u, 0x47)},
            {"A8 under full A8 writes the grey", 5, 0x47, 5, 0xFF, 255, 0, DT, 0xF444u},
            {"A8 under empty A8", 5, 0x47, 5, 0, 255, 0, DT, DT},
            {"A8 below full", 5, 0x47, 5, 0x80, 128, 0, DT, MixLinear(DT, 0xF444, 64)},
            {"A8 weight rounding to 0 skips", 5, 0x47, 5, 1, 128, 0, DT, DT},
            {"A8 under A5_2 edge skipped", 5, 0x47, 8, 0x84, 255, 0, DT, DT},
            {"A8 under full A5_2", 5, 0x47, 8, 0x86, 255, 0, DT, 0xF444u},
            {"A8 under ARGB32", 5, 0x47, 4, 0x80000000u, 255, 0, DT, OpaqueMix(DT, 0x474747u, 0x80)},
            {"A8 under RGB565 draws nothing", 5, 0x47, 6, 0xFFFF, 255, 0, D, D},
            {"RGB565 under A8", 6, S565, 5, 0x80, 255, 0, DT, MixLinear(DT, S565As4444, 0x80)},
            {"RGB565 under A8 below full", 6, S565, 5, 0x80, 128, 0, DT,
             MixLinear(DT, S565As4444, Round255(0x80, 128))},
            {"RGB565 under ARGB4444 alpha", 6, S565, 10, 0x8000, 255, 0, DT, MixLinear(DT, S565As4444, 0x88)},
            {"RGB565 under A8 replaces", 6, S565, 5, 0x80, 255, R, D, 0x8AB9u},
            {"RGB565 under A8 replaces below full", 6, S565, 5, 0x80, 128, R, D, 0x4AB9u},
            {"RGB565 under empty A8 with replace", 6, S565, 5, 0, 255, R, D, D},
            {"RGB565 under full ARGB32", 6, S565, 4, 0xFF000000u, 255, 0, DT, S565As4444},
            {"RGB565 under ARGB32 mixes opaquely", 6, S565, 4, 0x80000000u, 255, 0, DT,
             OpaqueMix(DT, S565Wide, 0x80)},
            {"RGB565 under empty ARGB32", 6, S565, 4, 0, 255, 0, DT, DT},
            {"RGB565 under ARGB32 below full", 6, S565, 4, 0x80000000u, 128, 0, DT,
             MixLinear(DT, S565As4444, 64)},
            {"RGB565 under full A5_2", 6, 0x8410, 8, 0x86, 255, 0, DT, 0xF888u},
            {"RGB565 under A5_2 edge", 6, 0x8410, 8, 0x84, 255, 0, DT, DT},
            {"RGB565 under A5_2 level keeps grey", 6, 0x8410, 8, 0x82, 255, 0, DT,
             OpaqueMix(DT, 0x828282u, 0x86)},
            {"RGB565 under A5_2 below full", 6, S565, 8, 0x82, 128, 0, DT, MixLinear(DT, S565As4444, 67)},
            {"RGB565 without mask draws nothing", 6, S565, kNullMask, 0, 255, 0, D, D},
            {"A5_2 under A8", 8, 0x82, 5, 0x80, 255, 0, DT, MixLinear(DT, 0xF888, 0x80)},
            {"A5_2 edge under full A8 is black", 8, 0x84, 5, 0xFF, 255, 0, 0xFFFF,
             MixLinear(0xFFFF, 0xF000, 255)},
            {"A5_2 under ARGB32 below full", 8, 0x86, 4, 0x80000000u, 128, 0, DT,
             MixLinear(DT, 0xFFFF, Round255(0x80, 128))},
            {"A5_2 by itself", 8, 0x82, kNullMask, 0, 255, 0, DT, OpaqueMix(DT, 0x868686u, 0x86)},
            {"A5_2 full by itself", 8, 0x86, kNullMask, 0, 255, 0, DT, 0xFFFFu},
            {"A5_2 edge by itself", 8, 0x84, kNullMask, 0, 255, 0, DT, DT},
            {"A5_2 by itself below full", 8, 0x82, kNullMask, 0, 128, 0, DT, MixLinear(DT, 0xF888, 67)},
            {"A5_2 edge under full A5_2 is black", 8, 0x84, 8, 0x86, 255, 0, DT, 0xF000u},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 5, 0xFF, 255, 0, D, D},
            {"RGB555 draws nothing", 7, 0x1234, 5, 0xFF, 255, 0, D, D},
            {"A1 draws nothing", 9, 0, 5, 0xFF, 255, 0, D, D},
        };
    }
    // Full coverage at full strength stores the narrowed colour with its own alpha, 0x80FF2000
    // becoming 0x8F20. Every other coverage value listed, 0 included, goes through an opaque mix,
    // so an empty A8 pixel still turns 0x8246 into 0xF246.
    static std::vector<ColourCase> BlitColorCases()
    {
        const uint32_t C = kColour;
        return {
            {"A8 full writes the colour with its alpha", 5, 0xFF, 255, DT, 0x8F20u},
            {"A8 254", 5, 0xFE, 255, DT, OpaqueMix(DT, C, 254)},
            {"A8 empty turns the pixel opaque", 5, 0, 255, DT, 0xF246u},
            {"A8 full below full strength", 5, 0xFF, 128, DT, OpaqueMix(DT, C, 128)},
            {"A8 partial below full strength", 5, 0x40, 128, DT, OpaqueMix(DT, C, Round255(0x40, 128))},
            {"A8 empty below full strength", 5, 0, 128, DT, 0xF246u},
            {"A5_2 level", 8, 0x82, 255, DT, OpaqueMix(DT, C, 0x86)},
            {"A5_2 full", 8, 0x86, 255, DT, 0x8F20u},
            {"A5_2 edge", 8, 0x84, 255, DT, 0xF246u},
            {"ARGB32 alpha", 4, 0x40FFFFFFu, 255, DT, OpaqueMix(DT, C, 0x40)},
            {"RGB32 draws nothing", 1, 0xFFFFFFFFu, 255, DT, DT},
            {"RGB565 draws nothing", 6, 0xFFFF, 255, DT, DT},
            {"ARGB4444 draws nothing", 10, 0xFFFF, 255, DT, DT},
            {"A1 draws nothing", 9, 0, 255, DT, DT},
        };
    }
    // Pixels of the outside class are skipped and keep their translucent alpha. The other classes
    // write even at strength 0, where the colour fields stay and only the alpha nibble becomes 15.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        const uint32_t c1 = kFirst;
        const uint32_t c2 = kSecond;
        // Stored colours are narrowed with their alpha, so the first gives 0xF00F and the second
        // 0x8F00. The inner edge is mixed in 32 bits and narrowed last, which keeps the precision
        // of the mix.
        return {
            {"outside", 8, 0x00, 255, DT, DT},
            {"outside below full", 8, 0x80, 128, DT, DT},
            {"outer edge", 8, 0x84, 255, DT, OpaqueMix(DT, c1, 0x84)},
            {"outer edge at level 255", 8, 0xFC, 255, DT, 0xF00Fu},
            {"outer edge below full", 8, 0x84, 128, DT, OpaqueMix(DT, c1, (0x84 * 128) >> 8)},
            {"outer edge at alpha 0 keeps the colour", 8, 0x84, 0, DT, 0xF246u},
            {"inner edge mixes the colours", 8, 0x82, 255, DT, ref4444::Narrow(BlitMix(c1, c2, 0x86))},
            {"inner edge at level 255", 8, 0xFA, 255, DT, 0x8F00u},
            {"inner edge below full", 8, 0x82, 128, DT, OpaqueMix(DT, BlitMix(c1, c2, 0x86), 127)},
            {"inside", 8, 0x86, 255, DT, 0x8F00u},
            {"inside below full", 8, 0x86, 128, DT, OpaqueMix(DT, c2, 127)},
            {"inside at alpha 0 keeps the colour", 8, 0x86, 0, DT, 0xF246u},
            {"A8 read as class bytes", 5, 0x86, 255, DT, 0x8F00u},
            {"ARGB4444 read by its first byte", 10, 0x0086, 255, DT, 0x8F00u},
            {"A1 draws nothing", 9, 0, 255, DT, DT},
            {"RLE16 draws nothing", 3, 0, 255, DT, DT},
        };
    }
};
} // namespace argb4444

namespace rgb16
{
using namespace rgb16ref;

const unsigned K = VORB_FLAG_COLORKEY;
const unsigned R = VORB_FLAG_REPLACE;
const unsigned D = 0x1234;    // destination pixel of both formats
const unsigned DTop = 0x9234; // the same with the free top bit set
const uint32_t S32 = 0x00A0B0C0u;
// The alpha nibble 15 is not part of the colour; the other three widen to 0x88, 0xCC and 0x44, as
// c4444 holds them.
const uint32_t a4444 = 0xF8C4; // channels 0x88, 0xCC, 0x44
const uint32_t c4444 = 0x88CC44u;
const uint32_t kColour = 0x003060C0u; // the alpha byte is not used
const uint32_t c1 = 0xFF204080u;
// Alpha 0 here against 255 in the first colour: the 16-bit formats expect both to be drawn in
// full, which shows that neither top byte is used as a weight.
const uint32_t c2 = 0x00E0C0A0u;

inline unsigned Grey565(unsigned v)
{
    // Multiplying by 0x010101 copies one byte into all three channels, 0x86 giving 0x868686. This
    // holds only for v up to 255; anything larger would carry into the next channel.
    return Narrow565(v * 0x010101u);
}

// The two colours mixed by t, channel by channel.
inline uint32_t Mixed(unsigned t)
{
    const Channels m = Mix(FromColour(c1), FromColour(c2), int(t));
    // Packed back into one word so that the mix can serve as the colour of a second blend, as the
    // cases below full strength need.
    return uint32_t(m.r << 16 | m.g << 8 | m.b);
}

// Values shared by the RGB565 and RGB555 rules; both formats store the low 16 bits of the clear
// colour unchanged, including the bit that RGB555 has no field for.
struct Common
{
    static constexpr uint32_t kClearColour = 0x12345678u;
    static constexpr uint32_t kCleared = 0x5678u;
    // The qualifier is needed: inside the struct the bare name would already mean the member being
    // declared.
    static constexpr uint32_t kColour = rgb16::kColour;
    static constexpr uint32_t kFirst = c1;
    static constexpr uint32_t kSecond = c2;
};
} // namespace rgb16

namespace rgb565
{
using namespace rgb16;

// Two kinds of mixing appear in these tables. Blend565 takes a 24-bit colour as its source, while
// MixLinear565 takes a pixel that has already been narrowed, so the same weight can give different
// results.
struct Rules : Common
{
    static constexpr const char* kName = "RGB565";
    static constexpr unsigned kType = VORB_TYPE_RGB565;

    // Alpha 0 is without effect unless the replace flag is set, and then the colour is stored as
    // if opaque. At other alpha values the flag makes no difference.
    static std::vector<FillCase> FillCases()
    {
        const unsigned black = 0;
        // Green field 1 with red and blue 0 is the darkest grey above black, and it is treated as
        // grey: all channels start from 4. White at 128 gives 4 + (251 * 128 >> 8) = 129, hence
        // fields 16, 32 and 16. Had red and blue started from 0, they would end at 127 >> 3 = 15,
        // as they do over black.
        const unsigned green1 = 1u << 5;
        return {
            {"white at 128 over black", black, 0x80FFFFFFu, 0, (15u << 11) | (31u << 5) | 15u, false},
            {"white at 128 over a dark grey", green1, 0x80FFFFFFu, 0, (16u << 11) | (32u << 5) | 16u, false},
            {"opaque", D, 0xFF3060C0u, 0, Narrow565(0x3060C0u), false},
            {"alpha 0 changes nothing", D, 0x003060C0u, 0, D, false},
            {"alpha 0 fills opaquely with the flag", D, 0x003060C0u, R, Narrow565(0x3060C0u), false},
            {"other alpha blends with the flag too", D, 0x643060C0u, R, Blend565(D, 0x3060C0u, 0x64), false},
            {"caller-clipped", 0, 0xFFFFFFFFu, VORB_FLAG_CLIPPED, 0xFFFFu, true},
        };
    }
    // No source alpha is read here at any strength, so ARGB32 with alpha 0 and ARGB4444 with
    // nibble 0 are drawn like opaque ones. Below full strength the source is narrowed first and
    // mixed by the call's strength.
    static std::vector<BlitCase> BlitCases()
    {
        // A8 0x87 narrows to 0x87 >> 3 = 16 and 0x87 >> 2 = 33, which packs to 0x8430. RGB565 is
        // keyed by the key's low 16 bits, so 0x1BEEF skips 0xBEEF. With A5_2 the key's value plays
        // no part: the flag alone drops edge and outside pixels, and inner and full ones are drawn
        // whatever the key.
        return {
            {"RGB32 narrowed", 1, S32, 255, 0, 0, D, Narrow565(S32)},
            {"ARGB32 alpha ignored", 4, 0x00A0B0C0u, 255, 0, 0, D, Narrow565(S32)},
            {"ARGB32 below full", 4, 0xFFA0B0C0u, 128, 0, 0, D, MixLinear565(D, Narrow565(S32), 128)},
            {"ARGB32 keyed whatever its alpha", 4, 0x12A0B0C0u, 255, K, 0xA0B0C0u, D, D},
            {"RGB32 keyed miss", 1, S32, 255, K, 0xA0B0C1u, D, Narrow565(S32)},
            {"A8 grey", 5, 0x87, 255, 0, 0, D, 0x8430u},
            {"A8 keyed", 5, 0x87, 255, K, 0x87, D, D},
            {"A8 below full", 5, 0x87, 100, 0, 0, D, MixLinear565(D, 0x8430u, 100)},
            {"RGB565 copied", 6, 0xBEEF, 255, 0, 0, D, 0xBEEFu},
            {"RGB565 keyed by the low 16 bits", 6, 0xBEEF, 255, K, 0x1BEEF, D, D},
            {"RGB565 below full", 6, 0xBEEF, 128, 0, 0, D, MixLinear565(D, 0xBEEF, 128)},
            {"A5_2 inner grey", 8, 0x82, 255, 0, 0, D, Grey565(0x86)},
            {"A5_2 inner keyed still drawn", 8, 0x82, 255, K, 0x82, D, Grey565(0x86)},
            {"A5_2 full white", 8, 0x86, 255, 0, 0, D, 0xFFFFu},
            {"A5_2 full keyed still drawn", 8, 0x86, 255, K, 0, D, 0xFFFFu},
            {"A5_2 edge black", 8, 0x84, 255, 0, 0, D, 0u},
            {"A5_2 outside black", 8, 0x80, 255, 0, 0, D, 0u},
            {"A5_2 edge keyed", 8, 0x84, 255, K, 0x1234, D, D},
            {"A5_2 outside keyed", 8, 0x80, 255, K, 0, D, D},
            {"A5_2 below full", 8, 0x84, 128, 0, 0, D, MixLinear565(D, 0, 128)},
            {"ARGB4444 widened", 10, a4444, 255, 0, 0, D, Narrow565(c4444)},
            {"ARGB4444 alpha nibble not read", 10, 0x08C4, 255, 0, 0, D, Narrow565(c4444)},
            {"ARGB4444 keyed by its colour", 10, a4444, 255, K, 0x8C4, D, D},
            {"RGB555 draws nothing", 7, 0x7FFF, 255, 0, 0, D, D},
            {"A1 draws nothing", 9, 0xFF, 255, 0, 0, D, D},
        };
    }
    // For most sources a weight of 0 leaves the pixel, 255 stores it and others blend in full
    // colour; below full strength they mix the narrowed pixel with a rounded-down weight, mask 200
    // at 128 giving 200 * 128 >> 8 = 100. RGB565 differs: it takes its weight from Round255 and
    // mixes narrowed pixels at every strength.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        // Without a mask only ARGB32 and ARGB4444 can draw, from their own alpha. A separate
        // ARGB32 mask serves ARGB32 and an ARGB4444 mask serves ARGB4444, while the 8-bit mask is
        // refused by ARGB4444.
        return {
            {"RGB32 mask 0 leaves", 1, S32, 5, 0, 255, 0, D, D},
            {"RGB32 mask 255 stores", 1, S32, 5, 255, 255, 0, D, Narrow565(S32)},
            {"RGB32 mask blends", 1, S32, 5, 100, 255, 0, D, Blend565(D, S32, 100)},
            {"RGB32 below full mixes", 1, S32, 5, 200, 128, 0, D, MixLinear565(D, Narrow565(S32), 100)},
            {"RGB32 weight rounds to 0", 1, S32, 5, 1, 128, 0, D, D},
            {"RGB32 without a mask", 1, S32, kNullMask, 0, 255, 0, D, D},
            {"RGB32 with a 32-bit mask", 1, S32, 4, 0xFF000000u, 255, 0, D, D},
            {"ARGB32 own alpha 0", 4, 0x00A0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"ARGB32 own alpha 255", 4, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, Narrow565(S32)},
            {"ARGB32 own alpha blends", 4, 0x64A0B0C0u, kNullMask, 0, 255, 0, D, Blend565(D, S32, 0x64)},
            {"ARGB32 own alpha below full", 4, 0xC8A0B0C0u, kNullMask, 0, 128, 0, D,
             MixLinear565(D, Narrow565(S32), 100)},
            {"ARGB32 under an ARGB32 mask", 4, 0x00A0B0C0u, 4, 0xFF000000u, 255, 0, D, Narrow565(S32)},
            {"ARGB32 under an 8-bit mask", 4, 0xFFA0B0C0u, 5, 255, 255, 0, D, Narrow565(S32)},
            {"ARGB32 under an 8-bit mask mixes", 4, 0xFFA0B0C0u, 5, 100, 255, 0, D, Blend565(D, S32, 100)},
            {"A8 grey", 5, 0x87, 5, 100, 255, 0, D, Blend565(D, 0x878787u, 100)},
            {"A8 without a mask", 5, 0x87, kNullMask, 0, 255, 0, D, D},
            {"RGB565 mixes", 6, 0xBEEF, 5, 100, 255, 0, D, MixLinear565(D, 0xBEEF, 100)},
            {"RGB565 at 255 reaches it", 6, 0xBEEF, 5, 255, 255, 0, D, 0xBEEFu},
            {"RGB565 rounded weight", 6, 0xBEEF, 5, 200, 128, 0, D,
             MixLinear565(D, 0xBEEF, Round255(200, 128))},
            {"RGB565 skips no pixel", 6, 0xBEEF, 5, 1, 100, 0, D, MixLinear565(D, 0xBEEF, Round255(1, 100))},
            {"RGB565 without a mask", 6, 0xBEEF, kNullMask, 0, 255, 0, D, D},
            {"A5_2 edge black", 8, 0x84, 5, 255, 255, 0, D, 0u},
            {"A5_2 full blends white", 8, 0x86, 5, 100, 255, 0, D, Blend565(D, 0xFFFFFFu, 100)},
            {"A5_2 inner below full", 8, 0x82, 5, 255, 128, 0, D, MixLinear565(D, Grey565(0x86), 127)},
            {"ARGB4444 own alpha", 10, 0x68C4, kNullMask, 0, 255, 0, D, Blend565(D, c4444, 0x66)},
            {"ARGB4444 own mask", 10, 0x08C4, 10, 0xF000, 255, 0, D, Narrow565(c4444)},
            {"ARGB4444 under an 8-bit mask", 10, 0xF8C4, 5, 255, 255, 0, D, D},
            {"RGB555 undrawn", 7, 0x7FFF, 5, 255, 255, 0, D, D},
        };
    }
    // Strength scales the coverage through Round255, and the product is the weight of a
    // full-colour blend. ARGB4444 takes part with its alpha nibble widened, 6 becoming 0x66,
    // whereas the colour of a source is never looked at.
    static std::vector<ColourCase> BlitColorCases()
    {
        return {
            {"A8 255 stores the colour", 5, 255, 255, D, Narrow565(kColour)},
            {"A8 0 leaves", 5, 0, 255, D, D},
            {"A8 blends", 5, 100, 255, D, Blend565(D, kColour, 100)},
            {"A8 below full", 5, 255, 128, D, Blend565(D, kColour, 128)},
            {"A8 rounded weight", 5, 200, 100, D, Blend565(D, kColour, Round255(200, 100))},
            {"ARGB32 by its alpha", 4, 0x64FFFFFFu, 255, D, Blend565(D, kColour, 0x64)},
            {"A5_2 inner level", 8, 0x82, 255, D, Blend565(D, kColour, 0x86)},
            {"A5_2 full", 8, 0x86, 255, D, Narrow565(kColour)},
            {"A5_2 edge leaves", 8, 0x84, 255, D, D},
            {"ARGB4444 top nibble", 10, 0x6000, 255, D, Blend565(D, kColour, 0x66)},
            {"RGB32 undrawn", 1, 0xFFFFFFFFu, 255, D, D},
            {"RGB565 undrawn", 6, 0xFFFF, 255, D, D},
        };
    }
    // The inner edge is mixed from both colours and then narrowed. Below full strength it is
    // packed by Mixed and blended at weight 127, while the outer edge uses (0x84 * 128) >> 8 = 66.
    // An A8 or 32-bit source is read as class bytes, which RGB555 does not do for A8.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        return {
            {"outside leaves", 8, 0x80, 255, D, D},
            {"edge blends colour 1", 8, 0x84, 255, D, Blend565(D, c1, 0x84)},
            {"edge at 255 stores colour 1", 8, 0xFC, 255, D, Narrow565(c1)},
            {"inner mixes the colours", 8, 0x82, 255, D,
             Narrow565(Mix(FromColour(c1), FromColour(c2), 0x86))},
            {"inner at 255 stores colour 2", 8, 0xFA, 255, D, Narrow565(c2)},
            {"inside stores colour 2", 8, 0x86, 255, D, Narrow565(c2)},
            {"edge below full", 8, 0x84, 128, D, Blend565(D, c1, (0x84 * 128) >> 8)},
            {"inner below full", 8, 0x82, 128, D, Blend565(D, Mixed(0x86), 127)},
            {"inner 255 below full", 8, 0xFA, 128, D, Blend565(D, c2, 127)},
            {"inside below full", 8, 0x86, 128, D, Blend565(D, c2, 127)},
            {"an A8 source read as classes", 5, 0x86, 255, D, Narrow565(c2)},
            {"a 32-bit source read byte by byte", 4, 0x86, 255, D, Narrow565(c2)},
            {"A1 source undrawn", 9, 0xFF, 255, D, D},
            {"RLE source undrawn", 2, 0, 255, D, D},
        };
    }
};
} // namespace rgb565

namespace rgb555
{
using namespace rgb16;

// Bit 15 belongs to no colour field, so the tables also fix which paths keep it and which clear
// it; that is why some cases start from DTop instead of D.
struct Rules : Common
{
    static constexpr const char* kName = "RGB555";
    static constexpr unsigned kType = VORB_TYPE_RGB555;

    // Multiplying by 0x421 puts one value in all three five-bit fields, as it has bits 0, 5 and 10
    // set. White at 128 over black gives 127 >> 3 = 15 in each. A fill that does nothing keeps the
    // top bit, and one that blends or stores clears it.
    static std::vector<FillCase> FillCases()
    {
        const unsigned black = 0;
        return {
            {"opaque green 128", D, 0xFF008000u, 0, 16u << 5, false},
            {"white at 128 over black", black, 0x80FFFFFFu, 0, 15u * 0x421u, false},
            {"blend clears the top bit", DTop, 0x643060C0u, 0, Blend555(D, 0x3060C0u, 0x64), false},
            {"alpha 0 keeps the top bit", DTop, 0x003060C0u, 0, DTop, false},
            {"alpha 0 fills with the flag", DTop, 0x003060C0u, R, Narrow555(0x3060C0u), false},
            {"caller-clipped", 0, 0xFFFFFFFFu, VORB_FLAG_CLIPPED, 0x7FFFu, true},
        };
    }
    // A straight RGB555 copy, keyed or not, carries the source's top bit along, so 0xBEEF arrives
    // unchanged. Blending works on the fields only, which is why the expected mix is written with
    // 0x3EEF, the same pixel without that bit. ARGB32, RGB565 and ARGB4444 sources are not drawn.
    static std::vector<BlitCase> BlitCases()
    {
        return {
            {"RGB32 narrowed", 1, S32, 255, 0, 0, D, Narrow555(S32)},
            {"RGB32 keyed", 1, S32, 128, K, 0xA0B0C0u, D, D},
            {"RGB32 below full", 1, S32, 128, 0, 0, D, MixLinear555(D, Narrow555(S32), 128)},
            {"A8 0x87", 5, 0x87, 255, 0, 0, D, 0x4210u},
            {"RGB555 copy keeps the top bit", 7, 0xBEEF, 255, 0, 0, D, 0xBEEFu},
            {"RGB555 blend clears it", 7, 0xBEEF, 200, 0, 0, DTop, MixLinear555(D, 0x3EEF, 200)},
            {"RGB555 keyed copy keeps it", 7, 0xBEEF, 255, K, 0x1111, D, 0xBEEFu},
            {"RGB555 keyed", 7, 0xBEEF, 255, K, 0xBEEF, D, D},
            {"A5_2 inner grey", 8, 0x82, 255, 0, 0, D, 16u * 0x421u},
            {"A5_2 full white", 8, 0x86, 255, 0, 0, D, 0x7FFFu},
            {"A5_2 edge black", 8, 0x84, 255, 0, 0, D, 0u},
            {"A5_2 edge keyed", 8, 0x84, 255, K, 0, D, D},
            {"ARGB32 undrawn", 4, 0xFFA0B0C0u, 255, 0, 0, D, D},
            {"RGB565 undrawn", 6, 0xBEEF, 255, 0, 0, D, D},
            {"ARGB4444 undrawn", 10, a4444, 255, 0, 0, D, D},
            {"RLE undrawn", 2, 0, 255, 0, 0, D, D},
        };
    }
    // An 8-bit mask is required. An RGB555 source at mask 255 still falls short, 31 * 255 >> 8 =
    // 30 per field over black, while the converted sources store their pixel at 255. RGB555 also
    // writes at weight 0: the colour is kept, but the top bit is cleared.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        return {
            {"RGB32 blends", 1, S32, 5, 100, 255, 0, D, Blend555(D, S32, 100)},
            {"RGB32 stores", 1, S32, 5, 255, 255, 0, DTop, Narrow555(S32)},
            {"RGB32 below full", 1, S32, 5, 200, 128, 0, D, MixLinear555(D, Narrow555(S32), 100)},
            {"RGB32 without a mask", 1, S32, kNullMask, 0, 255, 0, D, D},
            {"A8 grey", 5, 0x87, 5, 255, 255, 0, D, 0x4210u},
            {"A5_2 inner", 8, 0x82, 5, 100, 255, 0, D, Blend555(D, 0x868686u, 100)},
            {"RGB555 at 255 falls short", 7, 0x7FFF, 5, 255, 255, 0, 0, 30u * 0x421u},
            {"RGB555 weight 0 clears the top bit", 7, 0x7FFF, 5, 0, 255, 0, DTop, D},
            {"RGB555 rounded weight", 7, 0x7FFF, 5, 200, 128, 0, D,
             MixLinear555(D, 0x7FFF, Round255(200, 128))},
            {"RGB555 under a 32-bit mask", 7, 0x7FFF, 4, 0xFF000000u, 255, 0, D, D},
            {"ARGB32 undrawn", 4, 0xFFA0B0C0u, 5, 255, 255, 0, D, D},
            {"ARGB32 own alpha undrawn", 4, 0xFFA0B0C0u, kNullMask, 0, 255, 0, D, D},
            {"RGB565 undrawn", 6, 0xBEEF, 5, 255, 255, 0, D, D},
        };
    }
    // A coverage of 0 skips the pixel, top bit included, in contrast to the RGB555 path of
    // BlitAlpha. ARGB4444 coverage is not accepted here although RGB565 takes it.
    static std::vector<ColourCase> BlitColorCases()
    {
        return {
            {"A8 255 stores the colour", 5, 255, 255, DTop, Narrow555(kColour)},
            {"A8 blends", 5, 100, 255, D, Blend555(D, kColour, 100)},
            {"A8 0 keeps the top bit", 5, 0, 255, DTop, DTop},
            {"ARGB32 by its alpha", 4, 0x64FFFFFFu, 255, D, Blend555(D, kColour, 0x64)},
            {"A5_2 inner level", 8, 0x82, 100, D, Blend555(D, kColour, Round255(0x86, 100))},
            {"ARGB4444 undrawn", 10, 0xF000, 255, D, D},
        };
    }
    // The edge case starts from DTop but expects a blend from D, because the mix drops the top
    // bit. Classes are read from an A5_2 source, and an A8 source with the same byte draws
    // nothing.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        return {
            {"inner mixes the colours", 8, 0x82, 255, D,
             Narrow555(Mix(FromColour(c1), FromColour(c2), 0x86))},
            {"edge blends colour 1", 8, 0x84, 255, DTop, Blend555(D, c1, 0x84)},
            {"inside below full", 8, 0x86, 128, D, Blend555(D, c2, 127)},
            {"an A8 source undrawn", 5, 0x86, 255, D, D},
        };
    }
};
} // namespace rgb555

namespace a1
{
const unsigned K = VORB_FLAG_COLORKEY;
const unsigned R = VORB_FLAG_REPLACE;

// Pixels are bits, 0 or 1; sources of A1 have every bit of a byte as the case's low byte.
struct Rules
{
    static constexpr const char* kName = "A1";
    static constexpr unsigned kType = VORB_TYPE_A1;
    static constexpr uint32_t kClearColour = 0x12345678u;
    // Bit 0 of the clear colour is 0, yet the pixels must be set, so the whole colour decides and
    // not its lowest bit.
    static constexpr uint32_t kCleared = 1;
    // Colour 0 is the one that reads the source: other colours set every pixel.
    static constexpr uint32_t kColour = 0;
    static constexpr uint32_t kFirst = 0xFF0000FFu;
    static constexpr uint32_t kSecond = 0x80FF0000u;

    // Clearing a pixel takes both the colour word 0 and the replace flag. Opaque black is a
    // different word and sets the pixel, as does colour 0 without the flag.
    static std::vector<FillCase> FillCases()
    {
        return {
            {"colour 0 with the replace flag clears", 1, 0, R, 0, false},
            {"colour 0 alone blends, which sets", 0, 0, 0, 1, false},
            {"opaque black is not 0", 0, 0xFF000000u, 0, 1, false},
            {"any other alpha sets", 0, 0x80000000u, R, 1, false},
            {"colour 1 with the replace flag", 0, 0x00000001u, R, 1, false},
            {"caller-clipped", 0, 0xFFFFFFFFu, VORB_FLAG_CLIPPED, 1, true},
        };
    }
    // An RGB32 source is reduced to one bit by brightness: 0x808080 sets the pixel, while one step
    // less in red, 0x7F8080, clears it, whatever the top byte. Any strength below 255 draws
    // nothing at all.
    static std::vector<BlitCase> BlitCases()
    {
        // For A1 sources a key of 0 makes clear bits transparent, so only set bits are drawn. Key
        // 1 hides nothing in the case listed: the clear bit is still copied.
        return {
            {"RGB32 white sets", 1, 0x00FFFFFFu, 255, 0, 0, 0, 1},
            {"RGB32 black clears", 1, 0, 255, 0, 0, 1, 0},
            {"RGB32 just bright enough", 1, 0x00808080u, 255, 0, 0, 0, 1},
            {"RGB32 just too dark", 1, 0xFF7F8080u, 255, 0, 0, 1, 0},
            {"RGB32 below full changes nothing", 1, 0x00FFFFFFu, 254, 0, 0, 0, 0},
            {"RGB32 keyed black", 1, 0, 255, K, 0, 1, 1},
            {"RGB32 keyed white", 1, 0x00FFFFFFu, 255, K, 0xFFFFFF, 0, 0},
            {"RGB32 keyed by the low 24 bits", 1, 0xFF000000u, 255, K, 0, 1, 1},
            {"RGB32 key miss", 1, 0x00FFFFFFu, 255, K, 0, 0, 1},
            {"A1 set copied", 9, 0xFF, 255, 0, 0, 0, 1},
            {"A1 clear copied", 9, 0, 255, 0, 0, 1, 0},
            {"A1 keyed 0: clear pixels transparent", 9, 0, 255, K, 0, 1, 1},
            {"A1 keyed 0: set pixels drawn", 9, 0xFF, 255, K, 0, 0, 1},
            {"A1 keyed 1 copies clear pixels", 9, 0, 255, K, 1, 1, 0},
            {"A1 below full changes nothing", 9, 0xFF, 128, 0, 0, 0, 0},
            {"A8 draws nothing", 5, 0xFF, 255, 0, 0, 0, 0},
            {"ARGB32 draws nothing", 4, 0xFFFFFFFFu, 255, 0, 0, 0, 0},
            {"RLE8 draws nothing", 2, 0, 255, 0, 0, 1, 1},
        };
    }
    // The mask is what gets drawn: a set mask bit sets the pixel even from a black source, and a
    // clear one leaves it. This needs an RGB32 source, an A1 mask and full strength, and the last
    // entries break one of these conditions each.
    static std::vector<BlitAlphaCase> BlitAlphaCases()
    {
        return {
            {"a set mask sets, whatever the colour", 1, 0, 9, 0xFF, 255, 0, 0, 1},
            {"a clear mask leaves a clear pixel", 1, 0x00FFFFFFu, 9, 0, 255, 0, 0, 0},
            {"a clear mask leaves a set pixel", 1, 0, 9, 0, 255, 0, 1, 1},
            {"below full nothing", 1, 0, 9, 0xFF, 254, 0, 0, 0},
            {"no mask, nothing", 1, 0x00FFFFFFu, kNullMask, 0, 255, 0, 0, 0},
            {"an 8-bit mask is not read as bits", 1, 0, 5, 0xFF, 255, 0, 0, 0},
            {"only RGB32 sources", 9, 0xFF, 9, 0xFF, 255, 0, 0, 0},
        };
    }
    // With colour 0 the result is the source bit turned over: set clears and clear sets. Below
    // full strength the source has no say and the pixel is set.
    static std::vector<ColourCase> BlitColorCases()
    {
        // An A8 source is read as packed bits with the first pixel in the highest bit, so 0x80
        // counts as set and 0x7F as clear.
        return {
            {"a set bit clears", 9, 0xFF, 255, 1, 0},
            {"a clear bit sets", 9, 0, 255, 0, 1},
            {"below full everything is set", 9, 0xFF, 128, 0, 1},
            {"an A8 source's first bit", 5, 0x80, 255, 1, 0},
            {"an A8 source's first bit clear", 5, 0x7F, 255, 0, 1},
            {"a run-length source draws nothing", 2, 0, 255, 0, 0},
        };
    }
    // Neither the inside nor the full outer edge changes a pixel, checked once from a clear and
    // once from a set destination.
    static std::vector<ColourCase> Blit2ColorCases()
    {
        return {
            {"inside draws nothing", 8, 0x86, 255, 0, 0},
            {"outer edge draws nothing", 8, 0xFC, 255, 1, 1},
        };
    }
};
} // namespace a1

// Holds no state; it only carries the Rules type to the tests, and each test makes its own
// VorbFixture.
template <class Rules> class Vorb_FormatBlit : public ::testing::Test
{
};

struct FormatName
{
    // The index is ignored, so test names carry the format's name and do not shift when an entry
    // is added to the list.
    template <class Rules> static std::string GetName(int) { return Rules::kName; }
};

typedef ::testing::Types<argb32::Rules, a8::Rules, rgb32::Rules, argb4444::Rules, rgb565::Rules,
                         rgb555::Rules, a1::Rules>
    Formats;
TYPED_TEST_SUITE(Vorb_FormatBlit, Formats, FormatName);
} // namespace

TYPED_TEST(Vorb_FormatBlit, ClearIgnoresTheClipRectangle)
{
    VorbFixture vorb;
    BitmapPtr bitmap = MakeFormat(TypeParam::kType, 5, 3, 0);
    ASSERT_NE(bitmap, nullptr);
    // Smaller than the bitmap on purpose, as Clear must reach the pixels outside it too.
    bitmap->SetCliprect(1, 1, 2, 1);
    bitmap->Clear(TypeParam::kClearColour);
    ExpectEveryPixel(*bitmap, TypeParam::kCleared);
}

TYPED_TEST(Vorb_FormatBlit, FillRect)
{
    VorbFixture vorb;
    for (const FillCase& c : TypeParam::FillCases())
    {
        SCOPED_TRACE(c.name);
        // A new bitmap for each case, since a fill would otherwise mix with the result of the one
        // before.
        BitmapPtr bitmap = MakeFormat(TypeParam::kType, 5, 4, c.d);
        ASSERT_NE(bitmap, nullptr);
        // Columns 1 and 2 of rows 1 and 2, with both ends included.
        bitmap->SetCliprect(1, 1, 2, 2);
        // The 4 by 3 area covers the clip rectangle and goes past it, but leaves out column 4 and
        // row 3, so both limits can be seen.
        bitmap->FillRect(4, 3, 0, 0, c.colour, c.flags);
        for (unsigned y = 0; y < 4; ++y)
        {
            for (unsigned x = 0; x < 5; ++x)
            {
                const bool inClip = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                // A normal case changes the 4 pixels of the clip rectangle, a caller-clipped one
                // all 12 of the requested area. With the flag the clip rectangle is not applied,
                // so the caller has to keep the area inside the bitmap.
                const bool filled = x < 4 && y < 3 && (inClip || c.beyondClip);
                EXPECT_EQ(Pixel(*bitmap, x, y), filled ? c.inside : c.d) << x << "," << y;
            }
        }
    }
}

TYPED_TEST(Vorb_FormatBlit, BlitBySourceType)
{
    VorbFixture vorb;
    for (const BlitCase& c : TypeParam::BlitCases())
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        // One pixel goes to column 1 of row 0, and the value handed back is the one the case
        // describes. The callback captures by reference, so the source must outlive the call.
        const uint32_t result = DrawMiddle(
            TypeParam::kType, c.d,
            [&](Vorb_Bitmap& dst) { dst.Blit(src.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha, c.key); });
        // The value is streamed in hexadecimal because the tables are written that way; this
        // affects the failure message only.
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TYPED_TEST(Vorb_FormatBlit, BlitAlphaBySourceAndMask)
{
    VorbFixture vorb;
    for (const BlitAlphaCase& c : TypeParam::BlitAlphaCases())
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        // An empty holder passes a null pointer to BlitAlpha, which is how a case asks for the
        // source's own alpha.
        PlainPtr mask = c.maskType == kNullMask ? nullptr : MakeSource(c.maskType, c.m);
        const uint32_t result =
            DrawMiddle(TypeParam::kType, c.d,
                       [&](Vorb_Bitmap& dst)
                       { dst.BlitAlpha(src.get(), mask.get(), 1, 1, 0, 0, 1, 0, c.flags, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TYPED_TEST(Vorb_FormatBlit, BlitColorByCoverage)
{
    VorbFixture vorb;
    for (const ColourCase& c : TypeParam::BlitColorCases())
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result =
            DrawMiddle(TypeParam::kType, c.d,
                       [&](Vorb_Bitmap& dst)
                       { dst.BlitColor(src.get(), 1, 1, 0, 0, 1, 0, TypeParam::kColour, 0, c.alpha); });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

TYPED_TEST(Vorb_FormatBlit, Blit2ColorByClass)
{
    VorbFixture vorb;
    for (const ColourCase& c : TypeParam::Blit2ColorCases())
    {
        SCOPED_TRACE(c.name);
        PlainPtr src = MakeSource(c.type, c.s);
        const uint32_t result = DrawMiddle(TypeParam::kType, c.d,
                                           [&](Vorb_Bitmap& dst) {
                                               // Both colours come from the rules and not from the
                                               // table, so a case in Blit2ColorCases has to be
                                               // worked out for kFirst and kSecond.
                                               dst.Blit2Color(src.get(), 1, 1, 0, 0, 1, 0, TypeParam::kFirst,
                                                              TypeParam::kSecond, 0, c.alpha);
                                           });
        EXPECT_EQ(result, c.expected) << std::hex << result;
    }
}

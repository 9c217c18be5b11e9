/*
 * Turns a font drawn as text into pixel masks that callers can copy from directly. At compile time
 * the art becomes two compact tables, a list of character codes with widths and a packed bit
 * stream, both in the same glyph order. DebugFont_Init expands them into two heap buffers, one
 * byte per pixel plus an index by character code, and DebugFont_GetChar then only looks up that
 * index. The two buffers are shared by all callers and exist from a successful DebugFont_Init
 * until DebugFont_Shutdown, so lookups belong between those calls.
 */
#include "graphics/core/Vorb_DebugFont.h"

#include "zt/Zt_Memory.h"

#include <array>

namespace
{
struct GlyphArt
{
    // Unsigned because the last entries use codes above 0x7F: 0xE4 has to index slot 228 of the
    // lookup table, not a negative one. Code 0 is reserved, since it ends the list that
    // DebugFont_Init walks.
    unsigned char m_ucCode;
    // Every row string of the glyph must have exactly this many cells. BuildGlyphBits counts cells
    // and never looks for the separators, so a row of another length would shift everything after
    // it in that glyph.
    unsigned char m_ucWidth;
    const char* m_pcRows; // eight rows of width cells, 'X' set, '.' clear, separated by '|'
};

const unsigned kGlyphCount = 100;
// The sum of all glyph widths, because a glyph of width w has w * 8 cells and packs into w bytes.
// Adding a glyph of width 6 means raising kGlyphCount to 101 and this to 589.
const unsigned kGlyphBytes = 583;
// Eight rows make every glyph fill whole bytes whatever its width, so each one starts on a byte
// boundary in the packed stream.
const unsigned kFontHeight = 8;

// clang-format off
constexpr GlyphArt kGlyphs[kGlyphCount] = {
    {'!', 2, "XX|XX|XX|XX|XX|..|XX|.."},
    {'"', 5, "XX.XX|XX.XX|.....|.....|.....|.....|.....|....."},
    {'#', 7, ".XX.XX.|XXXXXXX|.XX.XX.|.XX.XX.|XXXXXXX|.XX.XX.|.......|......."},
    {'$', 7, "...X...|.XXXXXX|XX.X...|.XXXXX.|...X.XX|XXXXXX.|...X...|......."},
    {'%', 8, "XX....XX|XX...XX.|....XX..|...XX...|..XX....|.XX...XX|XX....XX|........"},
    {'&', 7, ".XXX...|XX.XX..|.XXX...|XXX.XX.|XX.XXX.|XX..XX.|.XXX.XX|......."},
    {'\'', 2, "XX|XX|..|..|..|..|..|.."},
    {'(', 4, "..XX|.XX.|XX..|XX..|XX..|.XX.|..XX|...."},
    {')', 4, "XX..|.XX.|..XX|..XX|..XX|.XX.|XX..|...."},
    {'*', 8, "........|.XX..XX.|..XXXX..|XXXXXXXX|..XXXX..|.XX..XX.|........|........"},
    {'+', 6, "......|..XX..|..XX..|XXXXXX|..XX..|..XX..|......|......"},
    {',', 3, "...|...|...|...|...|.XX|.XX|XX."},
    {'-', 4, "....|....|....|XXXX|....|....|....|...."},
    {'.', 2, "..|..|..|..|..|XX|XX|.."},
    {'/', 8, "......XX|.....XX.|....XX..|...XX...|..XX....|.XX.....|XX......|........"},
    {'0', 7, ".XXXXX.|XX...XX|XX..XXX|XX.X.XX|XXX..XX|XX...XX|.XXXXX.|......."},
    {'1', 4, "..XX|.XXX|XXXX|..XX|..XX|..XX|..XX|...."},
    {'2', 7, ".XXXXX.|XX...XX|.....XX|...XXX.|.XXX...|XX.....|XXXXXXX|......."},
    {'3', 7, ".XXXXX.|XX...XX|.....XX|..XXXX.|.....XX|XX...XX|.XXXXX.|......."},
    {'4', 7, "....XX.|...XXX.|..XXXX.|.XX.XX.|XXXXXXX|....XX.|....XX.|......."},
    {'5', 7, "XXXXXXX|XX.....|XXXXXX.|.....XX|.....XX|XX...XX|.XXXXX.|......."},
    {'6', 7, "..XXXX.|.XX....|XX.....|XXXXXX.|XX...XX|XX...XX|.XXXXX.|......."},
    {'7', 6, "XXXXXX|....XX|...XX.|..XX..|.XX...|.XX...|.XX...|......"},
    {'8', 7, ".XXXXX.|XX...XX|XX...XX|.XXXXX.|XX...XX|XX...XX|.XXXXX.|......."},
    {'9', 7, ".XXXXX.|XX...XX|XX...XX|.XXXXXX|.....XX|....XX.|.XXXX..|......."},
    {':', 2, "..|XX|XX|..|XX|XX|..|.."},
    {';', 3, "...|.XX|.XX|...|.XX|.XX|XX.|..."},
    {'<', 4, "....|..XX|.XX.|XX..|.XX.|..XX|....|...."},
    {'=', 4, "....|....|XXXX|....|XXXX|....|....|...."},
    {'>', 4, "....|XX..|.XX.|..XX|.XX.|XX..|....|...."},
    {'?', 6, ".XXXX.|XX..XX|....XX|...XX.|..XX..|......|..XX..|......"},
    {'@', 7, ".XXXXX.|XX...XX|XX.XXXX|XX.X.XX|XX.XXXX|XX.....|.XXXXX.|......."},
    {'A', 7, "..XXX..|.XX.XX.|XX...XX|XX...XX|XXXXXXX|XX...XX|XX...XX|......."},
    {'B', 7, "XXXXXX.|XX...XX|XX...XX|XXXXXX.|XX...XX|XX...XX|XXXXXX.|......."},
    {'C', 6, ".XXXXX|XX....|XX....|XX....|XX....|XX....|.XXXXX|......"},
    {'D', 7, "XXXXX..|XX..XX.|XX...XX|XX...XX|XX...XX|XX..XX.|XXXXX..|......."},
    {'E', 7, "XXXXXXX|XX.....|XX.....|XXXXXX.|XX.....|XX.....|XXXXXXX|......."},
    {'F', 7, "XXXXXXX|XX.....|XX.....|XXXXXX.|XX.....|XX.....|XX.....|......."},
    {'G', 7, ".XXXXX.|XX...XX|XX.....|XX.XXXX|XX...XX|XX...XX|.XXXXXX|......."},
    {'H', 7, "XX...XX|XX...XX|XX...XX|XXXXXXX|XX...XX|XX...XX|XX...XX|......."},
    {'I', 2, "XX|XX|XX|XX|XX|XX|XX|.."},
    {'J', 4, "..XX|..XX|..XX|..XX|..XX|..XX|XXX.|...."},
    {'K', 7, "XX...XX|XX..XX.|XX.XX..|XXXX...|XX.XX..|XX..XX.|XX...XX|......."},
    {'L', 5, "XX...|XX...|XX...|XX...|XX...|XX...|XXXXX|....."},
    {'M', 9, "XX.....XX|XXX...XXX|XXXX.XXXX|XX.XXX.XX|XX..X..XX|XX.....XX|XX.....XX|........."},
    {'N', 7, "XX...XX|XXX..XX|XXXX.XX|XX.XXXX|XX..XXX|XX...XX|XX...XX|......."},
    {'O', 7, ".XXXXX.|XX...XX|XX...XX|XX...XX|XX...XX|XX...XX|.XXXXX.|......."},
    {'P', 7, "XXXXXX.|XX...XX|XX...XX|XXXXXX.|XX.....|XX.....|XX.....|......."},
    {'Q', 7, ".XXXXX.|XX...XX|XX...XX|XX...XX|XX.X.XX|XX..XX.|.XXX.XX|......."},
    {'R', 7, "XXXXXX.|XX...XX|XX...XX|XXXXXX.|XX.XX..|XX..XX.|XX...XX|......."},
    {'S', 7, ".XXXXX.|XX...XX|XX.....|.XXXXX.|.....XX|XX...XX|.XXXXX.|......."},
    {'T', 6, "XXXXXX|..XX..|..XX..|..XX..|..XX..|..XX..|..XX..|......"},
    {'U', 7, "XX...XX|XX...XX|XX...XX|XX...XX|XX...XX|XX...XX|.XXXXX.|......."},
    {'V', 7, "XX...XX|XX...XX|XX...XX|XX...XX|.XX.XX.|..XXX..|...X...|......."},
    {'W', 11, "XX.......XX|XX.......XX|XX...X...XX|.XX.XXX.XX.|.XX.XXX.XX.|..XXX.XXX..|..XX...XX..|..........."},
    {'X', 8, "XX....XX|.XX..XX.|..XXXX..|...XX...|..XXXX..|.XX..XX.|XX....XX|........"},
    {'Y', 7, "XX...XX|XX...XX|.XX.XX.|..XXX..|..XXX..|..XXX..|..XXX..|......."},
    {'Z', 7, "XXXXXXX|.....XX|....XX.|...XX..|..XX...|.XX....|XXXXXXX|......."},
    {'[', 4, "XXXX|XX..|XX..|XX..|XX..|XX..|XXXX|...."},
    {'\\', 8, "XX......|.XX.....|..XX....|...XX...|....XX..|.....XX.|......XX|........"},
    {']', 4, "XXXX|..XX|..XX|..XX|..XX|..XX|XXXX|...."},
    {'^', 6, "..XX..|.XXXX.|XX..XX|......|......|......|......|......"},
    {'_', 5, ".....|.....|.....|.....|.....|.....|.....|XXXXX"},
    {'`', 2, "XX|.X|..|..|..|..|..|.."},
    {'a', 6, "......|......|.XXXX.|....XX|.XXXXX|XX..XX|.XXXXX|......"},
    {'b', 6, "XX....|XX....|XXXXX.|XX..XX|XX..XX|XX..XX|XXXXX.|......"},
    {'c', 5, ".....|.....|.XXXX|XX...|XX...|XX...|.XXXX|....."},
    {'d', 6, "....XX|....XX|.XXXXX|XX..XX|XX..XX|XX..XX|.XXXXX|......"},
    {'e', 6, "......|......|.XXXX.|XX..XX|XXXXXX|XX....|.XXXX.|......"},
    {'f', 5, "..XXX|.XX..|XXXX.|.XX..|.XX..|.XX..|.XX..|....."},
    {'g', 6, "......|......|.XXXXX|XX..XX|XX..XX|.XXXXX|....XX|.XXXX."},
    {'h', 6, "XX....|XX....|XXXXX.|XX..XX|XX..XX|XX..XX|XX..XX|......"},
    {'i', 2, "XX|..|XX|XX|XX|XX|XX|.."},
    {'j', 3, ".XX|...|.XX|.XX|.XX|.XX|.XX|XX."},
    {'k', 6, "XX....|XX....|XX..XX|XX.XX.|XXXX..|XX.XX.|XX..XX|......"},
    {'l', 2, "XX|XX|XX|XX|XX|XX|XX|.."},
    {'m', 8, "........|........|XXXXXXX.|XX.XX.XX|XX.XX.XX|XX.XX.XX|XX.XX.XX|........"},
    {'n', 6, "......|......|XXXXX.|XX..XX|XX..XX|XX..XX|XX..XX|......"},
    {'o', 6, "......|......|.XXXX.|XX..XX|XX..XX|XX..XX|.XXXX.|......"},
    {'p', 6, "......|......|XXXXX.|XX..XX|XX..XX|XXXXX.|XX....|XX...."},
    {'q', 6, "......|......|.XXXXX|XX..XX|XX..XX|.XXXXX|....XX|....XX"},
    {'r', 5, ".....|.....|XX.XX|XXX..|XX...|XX...|XX...|....."},
    {'s', 6, "......|......|.XXXXX|XX....|.XXXX.|....XX|XXXXX.|......"},
    {'t', 5, ".XX..|.XX..|XXXXX|.XX..|.XX..|.XX..|..XXX|....."},
    {'u', 6, "......|......|XX..XX|XX..XX|XX..XX|XX..XX|.XXXXX|......"},
    {'v', 7, ".......|.......|XX...XX|XX...XX|.XX.XX.|..XXX..|...X...|......."},
    {'w', 10, "..........|..........|XX......XX|XX..XX..XX|XX..XX..XX|.XXX..XXX.|..X....X..|.........."},
    {'x', 7, ".......|.......|XX...XX|.XX.XX.|..XXX..|.XX.XX.|XX...XX|......."},
    {'y', 6, "......|......|XX..XX|XX..XX|XX..XX|.XXXXX|....XX|.XXXX."},
    {'z', 6, "......|......|XXXXXX|...XX.|..XX..|.XX...|XXXXXX|......"},
    {'{', 4, "..XX|.XX.|.XX.|XX..|.XX.|.XX.|..XX|...."},
    {'|', 2, "XX|XX|XX|XX|XX|XX|XX|XX"},
    {'}', 4, "XX..|.XX.|.XX.|..XX|.XX.|.XX.|XX..|...."},
    {'~', 6, "......|......|.XXX.X|X.XXX.|......|......|......|......"},
    {0xE4, 6, "XX..XX|......|.XXXX.|....XX|.XXXXX|XX..XX|.XXXXX|......"},
    {0xF6, 6, "XX..XX|......|.XXXX.|XX..XX|XX..XX|XX..XX|.XXXX.|......"},
    {0xFC, 6, "XX..XX|......|XX..XX|XX..XX|XX..XX|XX..XX|.XXXXX|......"},
    {0xC4, 7, "XX...XX|..XXX..|.XX.XX.|XX...XX|XXXXXXX|XX...XX|XX...XX|......."},
    {0xD6, 7, "XX...XX|.XXXXX.|XX...XX|XX...XX|XX...XX|XX...XX|.XXXXX.|......."},
    {0xDC, 7, "XX...XX|.......|XX...XX|XX...XX|XX...XX|XX...XX|.XXXXX.|......."},
};
// clang-format on

constexpr std::array<unsigned char, 2 * kGlyphCount + 1> BuildCharacterTable()
{
    // Pairs of code and width, then one terminator: '!' gives bytes 0 and 1 as '!' and 2, and byte
    // 200 is the closing 0.
    std::array<unsigned char, 2 * kGlyphCount + 1> table{};
    for (unsigned i = 0; i < kGlyphCount; ++i)
    {
        table[2 * i] = kGlyphs[i].m_ucCode;
        table[2 * i + 1] = kGlyphs[i].m_ucWidth;
    }
    table[2 * kGlyphCount] = 0;
    return table;
}

// One bit stream per glyph, most significant bit first, row by row: a glyph of width w takes w bytes.
constexpr std::array<unsigned char, kGlyphBytes> BuildGlyphBits()
{
    std::array<unsigned char, kGlyphBytes> bits{};
    // Runs on across glyphs without a reset, so the stream has no gaps and a glyph's position
    // follows from the widths before it.
    unsigned bit = 0;
    for (unsigned i = 0; i < kGlyphCount; ++i)
    {
        const char* cell = kGlyphs[i].m_pcRows;
        for (unsigned row = 0; row < kFontHeight; ++row)
        {
            for (unsigned column = 0; column < kGlyphs[i].m_ucWidth; ++column, ++cell, ++bit)
            {
                if (*cell == 'X')
                {
                    // Bit 13, the right cell of row 6 of '!', goes to byte 1 with mask 0x80 >> 5 =
                    // 0x04. The whole '!' packs to 0xFF 0xCC: four set rows, then set, clear, set,
                    // clear.
                    bits[bit / 8] = static_cast<unsigned char>(bits[bit / 8] | (0x80 >> (bit % 8)));
                }
            }
            // After the last row there is no separator; the step then passes the string's
            // terminator, and the pointer is not read again before the next glyph replaces it.
            ++cell; // row separator
        }
    }
    return bits;
}

// Evaluated only by the static_assert below, which stops the build when a glyph is added, removed
// or resized without adjusting kGlyphBytes.
constexpr unsigned SumOfWidths()
{
    unsigned sum = 0;
    for (unsigned i = 0; i < kGlyphCount; ++i)
    {
        sum += kGlyphs[i].m_ucWidth;
    }
    return sum;
}
static_assert(SumOfWidths() == kGlyphBytes, "glyph widths and bit stream disagree");

// Where a character's pixels lie in the expanded buffer. The offset counts bytes, which are pixels
// there, and a width of 0 marks a character without a glyph, whose offset means nothing.
struct CharEntry
{
    unsigned m_uiWidth;
    unsigned m_uiOffset;
};

constexpr std::array<unsigned char, 2 * kGlyphCount + 1> gs_acDebugFontData = BuildCharacterTable();
constexpr std::array<unsigned char, kGlyphBytes> gs_acDebugFontGfx = BuildGlyphBits();

// Owned here and set together at the end of DebugFont_Init, so either both are valid or both are
// null.
unsigned char* gs_pubDebugFontGfx = nullptr;
CharEntry* gs_pkDebugFontData = nullptr;
} // namespace

void DebugFont_Init()
{
    // Repeated calls keep the existing buffers, so glyph pointers already handed out stay valid.
    if (gs_pubDebugFontGfx != nullptr && gs_pkDebugFontData != nullptr)
    {
        return;
    }
    // Reached when at least one pointer is null. Clearing both first means the assignments at the
    // end cannot drop a buffer that is still owned.
    DebugFont_Shutdown();
    // 583 * 8 = 4664 pixel bytes, plus one closing zero that belongs to no glyph.
    unsigned char* expanded = static_cast<unsigned char*>(Zt_Malloc(kGlyphBytes * 8 + 1));
    CharEntry* entries = static_cast<CharEntry*>(Zt_Malloc(256 * sizeof(CharEntry)));
    if (expanded == nullptr || entries == nullptr)
    {
        // Neither buffer is published unless both exist. The globals stay null, DebugFont_GetChar
        // keeps returning false, and a later DebugFont_Init can try again.
        Zt_Free(expanded);
        Zt_Free(entries);
        return;
    }
    for (unsigned i = 0; i < kGlyphBytes; ++i)
    {
        for (unsigned b = 0; b < 8; ++b)
        {
            // Bit 7 is the leftmost pixel, matching the order in which BuildGlyphBits packs, so b
            // = 0 tests 0x80.
            expanded[i * 8 + b] = (gs_acDebugFontGfx[i] & (0x80 >> b)) != 0 ? 0xFF : 0x00;
        }
    }
    expanded[kGlyphBytes * 8] = 0;
    // The list covers only some of the 256 codes. The rest, such as the space, need an explicit
    // width of 0, as the allocation is not relied on to be zeroed.
    for (unsigned c = 0; c < 256; ++c)
    {
        entries[c].m_uiWidth = 0;
        entries[c].m_uiOffset = 0;
    }
    // Offsets are not stored in the tables but rebuilt by adding up glyph sizes, which works only
    // because both tables follow the order of kGlyphs. '!' takes 2 * 8 = 16 bytes from 0, '"'
    // starts at 16 and takes 40, and '#' starts at 56.
    unsigned offset = 0;
    for (unsigned i = 0; gs_acDebugFontData[i] != 0; i += 2)
    {
        const unsigned width = gs_acDebugFontData[i + 1];
        entries[gs_acDebugFontData[i]].m_uiWidth = width;
        entries[gs_acDebugFontData[i]].m_uiOffset = offset;
        offset += width * kFontHeight;
    }
    gs_pubDebugFontGfx = expanded;
    gs_pkDebugFontData = entries;
}

// Ends the life of every pointer DebugFont_GetChar has handed out. Resetting the globals makes
// later lookups fail cleanly and lets DebugFont_Init build the font afresh.
void DebugFont_Shutdown()
{
    Zt_Free(gs_pubDebugFontGfx);
    gs_pubDebugFontGfx = nullptr;
    Zt_Free(gs_pkDebugFontData);
    gs_pkDebugFontData = nullptr;
}

// A constant, so it can be asked before DebugFont_Init.
unsigned DebugFont_GetHeight()
{
    return kFontHeight;
}

// Hands out a pointer into the shared buffer, not a copy: the caller must neither free it nor
// write to it, or later lookups of that character would change too. Rows follow each other without
// padding, so a caller steps by width from one row to the next, as ForDebugGlyphRows does.
bool DebugFont_GetChar(unsigned char character, void** bits, long& width, long& height)
{
    // On this path bits, width and height are left untouched, so callers must test the result
    // before using them.
    if (gs_pubDebugFontGfx == nullptr || gs_pkDebugFontData == nullptr || bits == nullptr)
    {
        return false;
    }
    // Any unsigned char value is a valid index, as the table has 256 entries, so no range check is
    // needed.
    const CharEntry& entry = gs_pkDebugFontData[character];
    width = static_cast<long>(entry.m_uiWidth);
    height = kFontHeight;
    // A missing glyph still reports width 0 and the font height, unlike the early return above.
    if (entry.m_uiWidth == 0)
    {
        *bits = nullptr;
        return false;
    }
    *bits = gs_pubDebugFontGfx + entry.m_uiOffset;
    return true;
}

/*
 * Builds the whole font as text in memory: a header whose metrics derive from the pixel size, then
 * one glyph record per character, all with the same hollow box.
 */
#pragma once

#include <string>

namespace fonttest
{
// A font of bitmaps only, of one size, in the BDF text format that FreeType reads: every
// printable ASCII character is a box as high as the size.
inline std::string BdfFont(unsigned int uiPixels)
{
    // Half the size, held between 2 and 8 so that a bitmap row fits in one byte: 12 gives 6, 40
    // gives 8.
    const unsigned int uiWidth = uiPixels / 2 < 2 ? 2 : (uiPixels / 2 > 8 ? 8 : uiPixels / 2);
    const unsigned int uiDescent = uiPixels / 4;
    const std::string kPixels = std::to_string(uiPixels);
    const std::string kBox = std::to_string(uiWidth) + " " + kPixels + " 0 -" + std::to_string(uiDescent);
    std::string kFont = "STARTFONT 2.1\nFONT -tamsel-box-medium-r-normal--" + kPixels + "-" +
                        std::to_string(uiPixels * 10) + "-75-75-c-" + std::to_string(uiWidth * 10) +
                        "-iso10646-1\nSIZE " + kPixels + " 75 75\nFONTBOUNDINGBOX " + kBox +
                        "\nSTARTPROPERTIES 5\nPIXEL_SIZE " + kPixels + "\nFONT_ASCENT " +
                        std::to_string(uiPixels - uiDescent) + "\nFONT_DESCENT " + std::to_string(uiDescent) +
                        "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 95\n";
    const char* pcHex = "0123456789ABCDEF";
    // Pixels fill the byte from its high bit: width 6 gives 0xFC for the closed top and bottom
    // rows and 0x84 for the two sides between.
    const unsigned int uiFull = (0xFF00u >> uiWidth) & 0xFFu;
    const unsigned int uiSides = 0x80u | (0x80u >> (uiWidth - 1));
    // 0x20 to 0x7E makes 95 glyphs, the count that CHARS announces above; change both together.
    for (unsigned int uiChar = 0x20; uiChar < 0x7F; ++uiChar)
    {
        kFont += "STARTCHAR c" + std::to_string(uiChar) + "\nENCODING " + std::to_string(uiChar) +
                 "\nSWIDTH 500 0\nDWIDTH " + std::to_string(uiWidth + 1) + " 0\nBBX " + kBox + "\nBITMAP\n";
        for (unsigned int uiRow = 0; uiRow < uiPixels; ++uiRow)
        {
            const unsigned int uiBits = uiRow == 0 || uiRow + 1 == uiPixels ? uiFull : uiSides;
            kFont += std::string{pcHex[uiBits >> 4], pcHex[uiBits & 0xF], '\n'};
        }
        kFont += "ENDCHAR\n";
    }
    return kFont + "ENDFONT\n";
}
} // namespace fonttest

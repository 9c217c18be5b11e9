/*
 * Converts bytes to padded Base64 text and back, without allocating: both directions write into
 * the caller's buffer. Encode checks the whole size before it writes anything, while Decode tests
 * for room at each byte. The two tables are inverses of each other, so a change to the alphabet
 * must be made in both.
 */
#include "zt/CGUIBase64.h"

namespace
{
const char kacEncoding[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Lies outside the range 0 to 63 of real values, so it cannot collide with one.
const unsigned char kucInvalid = 0xFF;
const unsigned char kucFirstMapped = '+';
const unsigned char kucLastMapped = 'z';

// Values of the characters from "+" to "z"; kucInvalid for those outside the alphabet.
const unsigned char kaucDecoding[kucLastMapped - kucFirstMapped + 1] = {
    62,   0xFF, 0xFF, 0xFF, 63,                           // + , - . /
    52,   53,   54,   55,   56,   57,   58,   59, 60, 61, // 0-9
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,             // : ; < = > ? @
    0,    1,    2,    3,    4,    5,    6,    7,  8,  9,  10, 11, 12,
    13,   14,   15,   16,   17,   18,   19,   20, 21, 22, 23, 24, 25, // A-Z
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                               // [ \ ] ^ _ `
    26,   27,   28,   29,   30,   31,   32,   33, 34, 35, 36, 37, 38,
    39,   40,   41,   42,   43,   44,   45,   46, 47, 48, 49, 50, 51, // a-z
};
} // namespace

const char* CGUIBase64::Encode(char* pcDestination, unsigned int uiDestinationSize,
                               const unsigned char* pucData, unsigned int uiLength)
{
    if (pcDestination == nullptr || pucData == nullptr || uiLength > 0x3FFFFFFE)
    {
        return nullptr;
    }
    // Four characters for each started group of three bytes, plus the terminator: 5 bytes make 2
    // groups and need 9. An empty input needs 1 and yields an empty string.
    const unsigned long long ullNeeded = 4ULL * ((static_cast<unsigned long long>(uiLength) + 2) / 3) + 1;
    if (uiDestinationSize < ullNeeded)
    {
        return nullptr;
    }

    char* pcOut = pcDestination;
    unsigned int i = 0;
    for (; i + 3 <= uiLength; i += 3)
    {
        // The bytes of "Man" form 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const unsigned int uiBits = (static_cast<unsigned int>(pucData[i]) << 16) |
                                    (static_cast<unsigned int>(pucData[i + 1]) << 8) | pucData[i + 2];
        *pcOut++ = kacEncoding[(uiBits >> 18) & 0x3F];
        *pcOut++ = kacEncoding[(uiBits >> 12) & 0x3F];
        *pcOut++ = kacEncoding[(uiBits >> 6) & 0x3F];
        *pcOut++ = kacEncoding[uiBits & 0x3F];
    }

    // One byte left over gives two characters and two pads, two bytes give three and one: "M"
    // becomes "TQ==" and "Ma" becomes "TWE=". The missing bits count as zero.
    const unsigned int uiRest = uiLength - i;
    if (uiRest > 0)
    {
        unsigned int uiBits = static_cast<unsigned int>(pucData[i]) << 16;
        if (uiRest == 2)
        {
            uiBits |= static_cast<unsigned int>(pucData[i + 1]) << 8;
        }
        *pcOut++ = kacEncoding[(uiBits >> 18) & 0x3F];
        *pcOut++ = kacEncoding[(uiBits >> 12) & 0x3F];
        *pcOut++ = (uiRest == 2) ? kacEncoding[(uiBits >> 6) & 0x3F] : '=';
        *pcOut++ = '=';
    }
    *pcOut = '\0';
    return pcDestination;
}

// Returns the number of bytes stored, 0 for text that is null, empty or begins with a pad, and -1
// at the first character outside the alphabet, which includes spaces and line breaks. Bytes
// decoded before that character are already in the buffer.
int CGUIBase64::Decode(unsigned char* pucDestination, unsigned int uiDestinationSize, const char* pcText)
{
    if (pcText == nullptr || *pcText == '\0' || *pcText == '=')
    {
        return 0;
    }

    unsigned int uiWritten = 0;
    unsigned int uiAccumulator = 0;
    unsigned int uiInGroup = 0;
    for (const char* pc = pcText; *pc != '\0' && *pc != '='; ++pc)
    {
        const unsigned char uc = static_cast<unsigned char>(*pc);
        if (uc < kucFirstMapped || uc > kucLastMapped || kaucDecoding[uc - kucFirstMapped] == kucInvalid)
        {
            return -1;
        }
        uiAccumulator = (uiAccumulator << 6) | kaucDecoding[uc - kucFirstMapped];
        ++uiInGroup;

        // After the 2nd, 3rd and 4th character of a group one more byte is complete.
        if (uiInGroup >= 2)
        {
            // The shift drops the bits that belong to the next byte: 4, 2 and 0 after the 2nd, 3rd
            // and 4th character. For "TWFu" the accumulator is 0x4D6 after two characters and
            // gives 0x4D; after three it is 0x13585 and gives 0x61.
            const unsigned int uiShift = 2 * (4 - uiInGroup);
            const unsigned char ucByte = static_cast<unsigned char>((uiAccumulator >> uiShift) & 0xFF);
            if (uiWritten < uiDestinationSize && pucDestination != nullptr)
            {
                pucDestination[uiWritten++] = ucByte;
            }
        }
        if (uiInGroup == 4)
        {
            uiInGroup = 0;
            uiAccumulator = 0;
        }
    }
    return static_cast<int>(uiWritten);
}

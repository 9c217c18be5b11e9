#pragma once

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class CGUIBase64
{
public:
    // Writes the text of count bytes and a terminating NUL. Refuses (returns null and
    // writes nothing) for null pointers, a count above 0x3FFFFFFE, or a destination
    // smaller than 4 * ceil(count / 3) + 1.
    static const char* Encode(char* pcDestination, unsigned int uiDestinationSize,
                              const unsigned char* pucData, unsigned int uiLength);

    // Decodes up to the end of the text or the first "="; writes at most
    // destinationSize bytes and returns how many it wrote, or -1 at the first
    // character outside the alphabet (bytes already written stay written).
    static int Decode(unsigned char* pucDestination, unsigned int uiDestinationSize, const char* pcText);
};

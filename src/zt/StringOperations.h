#pragma once

#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

// In-place edits of a Zt_String; positions and lengths count UTF-16 units.
class StringOperations
{
public:
    // Replaces count characters from start; an empty text or a start at or past the
    // end leaves the text unchanged.
    static void ReplaceCharacters(Zt_String& kText, unsigned int uiStart, unsigned int uiCount,
                                  const Zt_String& kReplacement);

    // Replaces every occurrence, left to right; inserted text is never searched again.
    static void ReplaceAll(Zt_String& kText, const Zt_String& kSearch, const Zt_String& kReplacement);

    // The escaping of every text in an XML stream file. A line break kept in a text as
    // backslash and "n" becomes "&#10;"; a real line feed is left alone.
    static void EscapeXML(Zt_String& kText);
    static void UnescapeXML(Zt_String& kText);

    // A name or value from outside data as a message quotes it: whole up to
    // cuiQuotedLimit characters, else its first cuiQuotedStart characters followed by
    // "... (N characters)", so that a huge name cannot flood the log. A control character is
    // written as an escape ("\n", "\x1B"), so that a name cannot split its line, and so is a
    // surrogate ("\uD83D"), which has no UTF-8 form of its own.
    static constexpr unsigned int cuiQuotedLimit = 256;
    static constexpr unsigned int cuiQuotedStart = 200;
    static Zt_String Quoted(const Zt_String& kText);
    // The same of bytes as a file holds them, up to a zero byte, read as UTF-8: each byte that is
    // not part of a well-formed sequence of up to three bytes is written as an escape ("\xFF"), so
    // that the log stays UTF-8.
    static Zt_String Quoted(const char* pcBytes);

    // The number syntax of the description files, whose numbers are read whole: a number read from
    // the start of a text would take "1e3" for 1 and an empty text for 0. Blanks may stand around it.
    // An integer: one '-', then decimal digits or "0x" and hexadecimal digits; a size past 33 bits is
    // held as 2^33, which no range of a field takes. With bHexDigits the digits are hexadecimal,
    // "0x" or not.
    static bool ParseWholeInteger(const char* pcText, long long& rllValue, bool bHexDigits = false);
    // A decimal number: an optional '-', digits with at most one '.', and an optional exponent.
    static bool IsWholeDecimal(const char* pcText);

    // The parts between delimiters, empty ones kept: one more than the delimiters.
    static Zt_TListDoubleLinked<Zt_String> TokenizeString(const Zt_String& kText, char cDelimiter);

    // The length (1 to 4) of the well-formed UTF-8 sequence the uiLength bytes start with, or 0: a
    // byte that cannot start or continue one, a sequence cut short, overlong, a surrogate or past
    // U+10FFFF.
    static unsigned int UTF8SequenceAt(const unsigned char* pucBytes, unsigned int uiLength);
    // The text of the bytes, read as UTF-8, with each byte that is not UTF-8 text (a zero byte too)
    // left out rather than the whole text or its rest lost: ruiLeftOut counts them, ruiFirst is the
    // first one's offset. With bMark each stands in its place as the replacement character U+FFFD.
    static Zt_String TextOfUTF8(const unsigned char* pucBytes, unsigned int uiLength,
                                unsigned int& ruiLeftOut, unsigned int& ruiFirst, bool bMark = false);
};

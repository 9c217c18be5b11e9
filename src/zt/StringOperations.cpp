/*
 * Edits, escapes, splits, quotes and checks text, held either as UTF-16 units or as raw bytes.
 * ReplaceAll, EscapeXML and UnescapeXML differ only in the matcher they hand to Rewrite, which
 * measures the result, builds it apart and assigns it at the end. Text for messages goes through
 * the two Quoted forms: the byte form decodes with UTF8SequenceAt, then passes its text to the
 * other, which shortens it and escapes control characters. TextOfUTF8 relies on the same sequence
 * check to keep well-formed input. No state is kept between calls; the entity table is constant.
 */
#include "zt/StringOperations.h"

#include "zt/Zt_Output.h"
#include "zt/Zt_TArray.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

// Builds the new text as head, replacement and tail: "abcdef" with start 2, count 3 and "X" gives
// "ab" + "X" + "f". A count reaching past the end drops the whole tail.
void StringOperations::ReplaceCharacters(Zt_String& kText, unsigned int uiStart, unsigned int uiCount,
                                         const Zt_String& kReplacement)
{
    const unsigned int uiLength = kText.GetLength();
    if (kText.IsEmpty() || uiStart >= uiLength)
    {
        return;
    }

    Zt_String kResult;
    // Skipped at 0 because SubString with a count of 0 is used below to mean the rest of the text,
    // not an empty head.
    if (uiStart > 0)
    {
        kResult = kText.SubString(0, uiStart);
    }
    kResult += kReplacement;
    // 64-bit so that a huge count cannot wrap back into the text.
    const unsigned long long ullRest = static_cast<unsigned long long>(uiStart) + uiCount;
    if (ullRest < uiLength)
    {
        kResult += kText.SubString(static_cast<unsigned int>(ullRest), 0);
    }
    // Assigned last, so kReplacement may be the same object as kText.
    kText = kResult;
}

namespace
{
// What replaces the units matched at one position: ASCII text or UTF-16 units.
struct Replacement_t
{
    // Zero means that nothing matched here, which is also why a matcher can never report an empty
    // match.
    unsigned int uiMatched = 0;
    // At most one of the two pointers is set, and neither is owned: what it points to must outlive
    // the Rewrite call.
    const char* pcASCII = nullptr;
    const unsigned short* pusUnits = nullptr;
    unsigned int uiLength = 0;
};

bool MatchesASCII(const unsigned short* pusText, unsigned int uiPos, unsigned int uiLength,
                  const char* pcWord, unsigned int uiWordLength)
{
    // Needs uiPos <= uiLength, as the unsigned subtraction would wrap otherwise. Comparing with
    // the remainder also avoids an overflowing uiPos + uiWordLength.
    if (uiWordLength > uiLength - uiPos)
    {
        return false;
    }
    for (unsigned int i = 0; i < uiWordLength; ++i)
    {
        if (pusText[uiPos + i] != static_cast<unsigned char>(pcWord[i]))
        {
            return false;
        }
    }
    return true;
}

// One left-to-right pass, run once to measure and once to write, so that the text is built a
// single time however many matches it holds.
template <typename Matcher> void Rewrite(Zt_String& kText, const Matcher& kMatch)
{
    // The matcher must answer the same for a position in both passes, since the buffer is sized by
    // the first and filled by the second. For "a<b" under EscapeXML the first pass counts 1 + 4 +
    // 1 = 6 units.
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    // 64-bit because a longer replacement can push the sum past 32 bits even though the source
    // length fits.
    unsigned long long ullResult = 0;
    bool bChanged = false;
    for (unsigned int i = 0; i < uiLength;)
    {
        const Replacement_t kReplacement = kMatch(pusText, i, uiLength);
        if (kReplacement.uiMatched == 0)
        {
            ++ullResult;
            ++i;
            continue;
        }
        ullResult += kReplacement.uiLength;
        i += kReplacement.uiMatched;
        bChanged = true;
    }
    // Without a match the text is not rebuilt, so the common case allocates no buffer.
    if (!bChanged)
    {
        return;
    }

    // One unit more for the terminator. A result too long for a 32-bit size asks for 0 elements
    // and so ends in the error branch below, with the text unchanged.
    Zt_TArray<unsigned short> kResult(ullResult < 0xFFFFFFFFull ? static_cast<unsigned int>(ullResult) + 1
                                                                : 0);
    if (kResult.GetQuantity() == 0)
    {
        Zt_ReportError("StringOperations::ReplaceAll: Out of memory.\n");
        return;
    }
    unsigned short* pusOut = &kResult[0];
    for (unsigned int i = 0; i < uiLength;)
    {
        const Replacement_t kReplacement = kMatch(pusText, i, uiLength);
        if (kReplacement.uiMatched == 0)
        {
            *pusOut++ = pusText[i++];
            continue;
        }
        // An empty replacement has length 0: nothing is written and the matched units simply
        // disappear.
        for (unsigned int j = 0; j < kReplacement.uiLength; ++j)
        {
            *pusOut++ = kReplacement.pcASCII != nullptr ? static_cast<unsigned char>(kReplacement.pcASCII[j])
                                                        : kReplacement.pusUnits[j];
        }
        i += kReplacement.uiMatched;
    }
    *pusOut = 0;
    // pusText points into kText, so the assignment has to wait until the second pass has finished
    // reading.
    kText = Zt_String(&kResult[0], 0);
}

struct Entity_t
{
    const char* pcPlain;
    const char* pcEscaped;
};

// In the order the escaping has always applied them: the ampersand first.
const Entity_t gs_akEntities[] = {{"&", "&amp;"},  {"<", "&lt;"},    {">", "&gt;"},
                                  {"'", "&apos;"}, {"\"", "&quot;"}, {"\\n", "&#10;"}};

// The first entity whose pFrom form stands at uiPos, to be replaced by its pTo form.
Replacement_t MatchEntity(const unsigned short* pusText, unsigned int uiPos, unsigned int uiLength,
                          const char* Entity_t::*pFrom, const char* Entity_t::*pTo)
{
    // Returned as it is, with uiMatched 0, when no entity stands at this position.
    Replacement_t kReplacement;
    for (const Entity_t& kEntity : gs_akEntities)
    {
        const unsigned int uiFrom = static_cast<unsigned int>(std::strlen(kEntity.*pFrom));
        if (MatchesASCII(pusText, uiPos, uiLength, kEntity.*pFrom, uiFrom))
        {
            kReplacement.uiMatched = uiFrom;
            kReplacement.pcASCII = kEntity.*pTo;
            kReplacement.uiLength = static_cast<unsigned int>(std::strlen(kEntity.*pTo));
            break;
        }
    }
    return kReplacement;
}
} // namespace

void StringOperations::ReplaceAll(Zt_String& kText, const Zt_String& kSearch, const Zt_String& kReplacement)
{
    // Copies: either argument may be kText itself, which changes below.
    const Zt_String kNeedle(kSearch);
    const Zt_String kWith(kReplacement);
    const unsigned int uiNeedleLength = kNeedle.GetLength();
    // An empty needle would match everywhere without moving forward, so it changes nothing.
    if (uiNeedleLength == 0)
    {
        return;
    }
    const unsigned short* pusNeedle = kNeedle.GetInternalUTF16();
    // One result serves for every match. Matches do not overlap: replacing "aa" by "b" in "aaa"
    // gives "ba", as the scan goes on behind the first match with one unit left.
    Replacement_t kFound;
    kFound.uiMatched = uiNeedleLength;
    kFound.pusUnits = kWith.GetInternalUTF16();
    kFound.uiLength = kWith.GetLength();

    Rewrite(kText,
            [&](const unsigned short* pusText, unsigned int uiPos, unsigned int uiLength)
            {
                // The length test comes first so that memcmp does not read past the end of the
                // text.
                if (uiNeedleLength > uiLength - uiPos ||
                    std::memcmp(pusText + uiPos, pusNeedle, uiNeedleLength * sizeof(unsigned short)) != 0)
                {
                    return Replacement_t();
                }
                return kFound;
            });
}

// One pass gives what the six replacements one after another gave: no entity contains a
// character that another one replaces, and no two matches can overlap.
void StringOperations::EscapeXML(Zt_String& kText)
{
    // Not to be applied twice: the ampersands of the first run would be escaped again, "&lt;"
    // becoming "&amp;lt;".
    Rewrite(kText, [](const unsigned short* pusText, unsigned int uiPos, unsigned int uiLength)
            { return MatchEntity(pusText, uiPos, uiLength, &Entity_t::pcPlain, &Entity_t::pcEscaped); });
}

void StringOperations::UnescapeXML(Zt_String& kText)
{
    // The exact reverse of EscapeXML, so that every text survives the round trip; "&amp;#10;"
    // still reads as "&#10;" because a replaced entity is never looked at again.
    Rewrite(kText,
            [](const unsigned short* pusText, unsigned int uiPos, unsigned int uiLength)
            {
                // Each escaped form starts with an ampersand, so other units skip the search
                // through the table.
                if (pusText[uiPos] != '&')
                {
                    return Replacement_t();
                }
                return MatchEntity(pusText, uiPos, uiLength, &Entity_t::pcEscaped, &Entity_t::pcPlain);
            });
}

// "a,,b" split at a comma gives "a", "" and "b"; an empty text gives one empty token.
Zt_TListDoubleLinked<Zt_String> StringOperations::TokenizeString(const Zt_String& kText, char cDelimiter)
{
    Zt_TListDoubleLinked<Zt_String> kTokens;

    // Taken with its sign: a delimiter of 0x80 or above matches no unit.
    const int iDelimiter = static_cast<signed char>(cDelimiter);
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusUnits = kText.GetInternalUTF16();

    unsigned int uiTokenStart = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (static_cast<int>(pusUnits[i]) == iDelimiter)
        {
            // The empty token is made explicitly, because a SubString count of 0 would not give an
            // empty text.
            kTokens.AddAtEnd(i > uiTokenStart ? kText.SubString(uiTokenStart, i - uiTokenStart)
                                              : Zt_String(""));
            uiTokenStart = i + 1;
        }
    }
    // The part after the last delimiter; a text ending in a delimiter gets an empty token here.
    kTokens.AddAtEnd(uiLength > uiTokenStart ? kText.SubString(uiTokenStart, uiLength - uiTokenStart)
                                             : Zt_String(""));
    return kTokens;
}

namespace
{
// The text with each control character written as an escape, so that it stays on its line.
Zt_String WithoutControlCharacters(const Zt_String& kText)
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    // Surrogates count as control characters whether paired or not, so a whole pair comes out as
    // two escapes.
    auto IsControl = [](unsigned short usUnit)
    { return usUnit < 0x20 || usUnit == 0x7F || (usUnit >= 0xD800 && usUnit <= 0xDFFF); };
    if (pusText == nullptr || std::none_of(pusText, pusText + uiLength, IsControl))
    {
        return kText;
    }
    std::vector<unsigned short> kUnits;
    kUnits.reserve(uiLength + 8);
    static const char acHex[] = "0123456789ABCDEF";
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusText[i];
        // Zero stands for "no short form"; a zero unit gets it too and is written as "\x00" below.
        const char cShort = usUnit == '\n' ? 'n' : usUnit == '\r' ? 'r' : usUnit == '\t' ? 't' : 0;
        if (!IsControl(usUnit))
        {
            kUnits.push_back(usUnit);
        }
        else if (cShort != 0)
        {
            kUnits.insert(kUnits.end(), {'\\', static_cast<unsigned short>(cShort)});
        }
        else if (usUnit >= 0xD800)
        {
            // Four hexadecimal digits, highest first: 0xD83D gives D, 8, 3, D.
            kUnits.insert(kUnits.end(), {'\\', 'u', static_cast<unsigned short>(acHex[usUnit >> 12]),
                                         static_cast<unsigned short>(acHex[(usUnit >> 8) & 0xF]),
                                         static_cast<unsigned short>(acHex[(usUnit >> 4) & 0xF]),
                                         static_cast<unsigned short>(acHex[usUnit & 0xF])});
        }
        else
        {
            // Two digits are enough, as only units below 0x20 and 0x7F come here: 0x1B gives
            // "\x1B".
            kUnits.insert(kUnits.end(), {'\\', 'x', static_cast<unsigned short>(acHex[usUnit >> 4]),
                                         static_cast<unsigned short>(acHex[usUnit & 0xF])});
        }
    }
    kUnits.push_back(0);
    Zt_String kResult;
    kResult.FromUTF16(kUnits.data());
    return kResult;
}
} // namespace

Zt_String StringOperations::Quoted(const Zt_String& kText)
{
    // The limit applies before escaping, so the returned text can be longer than it. A text of 300
    // plain units gives its first 200 and "... (300 characters)".
    const unsigned int uiLength = kText.GetLength();
    if (uiLength <= cuiQuotedLimit)
    {
        return WithoutControlCharacters(kText);
    }
    unsigned int uiStart = cuiQuotedStart;
    // A surrogate pair stays whole or goes.
    const unsigned short usLast = kText.GetInternalUTF16()[uiStart - 1];
    if (usLast >= 0xD800 && usLast <= 0xDBFF)
    {
        --uiStart;
    }
    return WithoutControlCharacters(kText.SubString(0, uiStart)) + "... (" + Zt_String(uiLength) +
           " characters)";
}

Zt_String StringOperations::Quoted(const char* pcBytes)
{
    if (pcBytes == nullptr)
    {
        return Zt_String();
    }
    const unsigned char* pucBytes = reinterpret_cast<const unsigned char*>(pcBytes);
    const unsigned int uiLength = static_cast<unsigned int>(std::strlen(pcBytes));
    static const char acHex[] = "0123456789ABCDEF";
    std::vector<unsigned short> kUnits;
    kUnits.reserve(uiLength + 1);
    for (unsigned int i = 0; i < uiLength;)
    {
        const unsigned int uiSequence = UTF8SequenceAt(pucBytes + i, uiLength - i);
        const unsigned char ucLead = pucBytes[i];
        if (uiSequence == 1)
        {
            kUnits.push_back(ucLead);
        }
        else if (uiSequence == 2)
        {
            // Five bits of the lead and six of the next byte: C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9.
            kUnits.push_back(static_cast<unsigned short>(((ucLead & 0x1F) << 6) | (pucBytes[i + 1] & 0x3F)));
        }
        else if (uiSequence == 3)
        {
            // Four, six and six bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
            kUnits.push_back(static_cast<unsigned short>(
                ((ucLead & 0x0F) << 12) | ((pucBytes[i + 1] & 0x3F) << 6) | (pucBytes[i + 2] & 0x3F)));
        }
        else
        {
            // Past U+FFFF a text holds no character: its bytes are written as the others are.
            const unsigned int uiBytes = uiSequence == 0 ? 1 : uiSequence;
            // A malformed byte is passed alone, so decoding can resume at the very next one; a
            // four-byte sequence gives four escapes.
            for (unsigned int j = i; j < i + uiBytes; ++j)
            {
                kUnits.insert(kUnits.end(), {'\\', 'x', static_cast<unsigned short>(acHex[pucBytes[j] >> 4]),
                                             static_cast<unsigned short>(acHex[pucBytes[j] & 0xF])});
            }
            i += uiBytes;
            continue;
        }
        i += uiSequence;
    }
    kUnits.push_back(0);
    Zt_String kText;
    kText.FromUTF16(kUnits.data());
    // Backslashes written above pass through unchanged, but each byte escape counts as four
    // characters towards the limit and in the reported length.
    return Quoted(kText);
}

namespace
{
bool IsBlank(char cByte)
{
    return cByte == ' ' || cByte == '\t' || cByte == '\n' || cByte == '\r';
}

const char* SkipBlanks(const char* pcText)
{
    // Stops at the terminator, which is not a blank, so the text must end in a zero byte.
    while (IsBlank(*pcText))
    {
        ++pcText;
    }
    return pcText;
}

const char* SkipDigits(const char* pcText)
{
    // The cast is needed because isdigit is undefined for negative values other than EOF, which a
    // signed char can hold.
    while (std::isdigit(static_cast<unsigned char>(*pcText)) != 0)
    {
        ++pcText;
    }
    return pcText;
}

int DigitValue(char cByte, bool bHex)
{
    if (cByte >= '0' && cByte <= '9')
    {
        return cByte - '0';
    }
    // Setting bit 0x20 folds upper case to lower: 'B' (0x42) becomes 'b' (0x62), value 11. The -1
    // for other bytes, the terminator included, ends the caller's digit loop.
    const char cLower = static_cast<char>(cByte | 0x20);
    return bHex && cLower >= 'a' && cLower <= 'f' ? cLower - 'a' + 10 : -1;
}
} // namespace

// pcText must not be null. " -0x1F " gives -31; on failure rllValue keeps its old value.
bool StringOperations::ParseWholeInteger(const char* pcText, long long& rllValue, bool bHexDigits)
{
    const char* p = SkipBlanks(pcText);
    const bool bNegative = *p == '-';
    p += bNegative ? 1 : 0;
    const bool bPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    p += bPrefix ? 2 : 0;
    const bool bHex = bPrefix || bHexDigits;
    const char* pcDigits = p;
    const unsigned long long cullCap = 1ULL << 33;
    unsigned long long ullValue = 0;
    for (int iDigit = DigitValue(*p, bHex); iDigit >= 0; iDigit = DigitValue(*++p, bHex))
    {
        ullValue = ullValue * (bHex ? 16 : 10) + static_cast<unsigned int>(iDigit);
        // Capped after each digit, so the next step reaches at most 2^33 * 16 + 15 and cannot
        // overflow. Once capped, further digits leave the value at the cap.
        ullValue = ullValue > cullCap ? cullCap : ullValue;
    }
    // Refuses a text without digits, such as "-" or "0x", and one with anything but blanks behind
    // them, such as "12a".
    if (p == pcDigits || *SkipBlanks(p) != '\0')
    {
        return false;
    }
    rllValue = bNegative ? -static_cast<long long>(ullValue) : static_cast<long long>(ullValue);
    return true;
}

// Checks the form only and converts nothing. "5.", ".5" and "1e-3" pass; ".", "1e" and "+1" do
// not.
bool StringOperations::IsWholeDecimal(const char* pcText)
{
    const char* p = SkipBlanks(pcText);
    p += *p == '-' ? 1 : 0;
    const char* pcMantissa = p;
    p = SkipDigits(p);
    bool bDigits = p != pcMantissa;
    if (*p == '.')
    {
        const char* pcFraction = ++p;
        p = SkipDigits(p);
        bDigits = bDigits || p != pcFraction;
    }
    if (bDigits && (*p == 'e' || *p == 'E'))
    {
        ++p;
        p += *p == '-' ? 1 : 0;
        const char* pcExponent = p;
        p = SkipDigits(p);
        // Reused for the exponent: once an 'e' is read, digits must follow it, whatever the
        // mantissa had.
        bDigits = p != pcExponent;
    }
    return bDigits && *SkipBlanks(p) == '\0';
}

unsigned int StringOperations::UTF8SequenceAt(const unsigned char* pucBytes, unsigned int uiLength)
{
    if (uiLength == 0)
    {
        return 0;
    }
    const unsigned char ucLead = pucBytes[0];
    if (ucLead < 0x80)
    {
        return 1;
    }
    unsigned int uiFollowing = 0;
    // The range of the byte after the lead; later ones are 80 to BF.
    unsigned char ucLow = 0x80;
    unsigned char ucHigh = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms; bytes 80 to BF cannot
    // lead a sequence.
    if (ucLead >= 0xC2 && ucLead <= 0xDF)
    {
        uiFollowing = 1;
    }
    else if (ucLead >= 0xE0 && ucLead <= 0xEF)
    {
        uiFollowing = 2;
        // After E0 a lower second byte would be overlong; after ED a higher one would spell a
        // surrogate.
        ucLow = ucLead == 0xE0 ? 0xA0 : ucLow;
        ucHigh = ucLead == 0xED ? 0x9F : ucHigh;
    }
    else if (ucLead >= 0xF0 && ucLead <= 0xF4)
    {
        uiFollowing = 3;
        // After F0 a lower second byte would be overlong; after F4 a higher one would pass
        // U+10FFFF.
        ucLow = ucLead == 0xF0 ? 0x90 : ucLow;
        ucHigh = ucLead == 0xF4 ? 0x8F : ucHigh;
    }
    // The length is tested before the second byte is read. E2 82 alone has length 2 and needs 2
    // following bytes, so it yields 0.
    if (uiFollowing == 0 || uiLength <= uiFollowing || pucBytes[1] < ucLow || pucBytes[1] > ucHigh)
    {
        return 0;
    }
    for (unsigned int k = 2; k <= uiFollowing; ++k)
    {
        if ((pucBytes[k] & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    return uiFollowing + 1;
}

Zt_String StringOperations::TextOfUTF8(const unsigned char* pucBytes, unsigned int uiLength,
                                       unsigned int& ruiLeftOut, unsigned int& ruiFirst, bool bMark)
{
    static const unsigned char aucReplacement[] = {0xEF, 0xBF, 0xBD};
    ruiLeftOut = 0;
    ruiFirst = 0;
    std::vector<unsigned char> kKept;
    kKept.reserve(static_cast<size_t>(uiLength) + 1);
    unsigned int i = 0;
    while (i < uiLength)
    {
        // A zero byte is valid to UTF8SequenceAt but is refused here, since it would end the
        // terminated buffer early.
        const unsigned int uiSequence = pucBytes[i] != 0 ? UTF8SequenceAt(pucBytes + i, uiLength - i) : 0;
        if (uiSequence == 0)
        {
            // Only the first refused byte sets the offset. As both results start at 0, ruiFirst
            // means something only when ruiLeftOut is not 0.
            ruiFirst = ruiLeftOut++ == 0 ? i : ruiFirst;
            if (bMark)
            {
                kKept.insert(kKept.end(), aucReplacement, aucReplacement + sizeof(aucReplacement));
            }
            // Moves one byte, not a whole broken sequence: E2 82 followed by 'A' counts two bytes
            // and keeps the 'A'.
            ++i;
            continue;
        }
        kKept.insert(kKept.end(), pucBytes + i, pucBytes + i + uiSequence);
        i += uiSequence;
    }
    kKept.push_back(0);
    Zt_String kText;
    kText.FromUTF8(kKept.data());
    return kText;
}

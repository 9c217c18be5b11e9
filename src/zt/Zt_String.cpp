/*
 * Holds text as zero-terminated UTF-16 units in a byte array and converts it to and from ASCII,
 * UTF-8, numbers and pointers. Length is worked out from the array's quantity, normally 0 for no
 * text or twice the unit count plus 2 for the terminator, so code that changes the text must keep
 * quantity and terminator in step. Conversions from text measure first, then size the storage and
 * fill it; the converters only measure when given a null destination. Searching, cutting,
 * comparing and joining work on the stored units. The shared empty string exists only while a
 * Zt_StringStaticInit object is alive.
 */
#include "zt/Zt_String.h"

#include "zt/Zt_Output.h"
#include "zt/Zt_Printf.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
unsigned int const cuiNotFound = 0xFFFFFFFFu;

// Storage for ms_ckEmptyString: constant-initialised, so the reference to it is valid
// before any constructor runs; the string itself is built by the first Zt_StringStaticInit.
union EmptyStringHolder_t
{
    constexpr EmptyStringHolder_t() : m_cUnused(0) {}
    // A union does not destroy its members by itself, so the string lives until the last
    // Zt_StringStaticInit ends it explicitly.
    ~EmptyStringHolder_t() {}
    char m_cUnused;
    Zt_String m_kString;
};
EmptyStringHolder_t s_uEmptyString;
unsigned int s_uiStaticInitCount = 0;

// Sequence length announced by a UTF-8 lead byte; 0 for bytes that cannot start a sequence.
inline unsigned int UTF8SequenceLength(Zt_UTF8 ucLead)
{
    if (ucLead < 0x80)
        return 1;
    if ((ucLead & 0xE0) == 0xC0)
        return 2;
    if ((ucLead & 0xF0) == 0xE0)
        return 3;
    if ((ucLead & 0xF8) == 0xF0)
        return 4;
    if ((ucLead & 0xFC) == 0xF8)
        return 5;
    if ((ucLead & 0xFE) == 0xFC)
        return 6;
    // Continuation bytes 0x80 to 0xBF and the bytes 0xFE and 0xFF end up here. The masks above
    // test the leading one bits: 0xE2 & 0xF0 is 0xE0, which gives 3.
    return 0;
}

enum UTF8Step_t
{
    eStepEnd,       // terminator reached, or a sequence cut short by it
    eStepMalformed, // a byte that cannot start a sequence
    eStepSequence
};

// Looks at the sequence starting at pucText and stores its length. A sequence whose
// continuation runs into the terminator ends the text: nothing past it is read.
inline UTF8Step_t UTF8NextSequence(Zt_UTF8 const* pucText, unsigned int& uiLength)
{
    if (*pucText < 0x80)
    {
        uiLength = 1;
        return *pucText == 0 ? eStepEnd : eStepSequence;
    }
    uiLength = UTF8SequenceLength(*pucText);
    if (uiLength == 0)
        return eStepMalformed;
    // The bytes are tested in order, so the scan stops at the terminator before it could read
    // beyond it.
    for (unsigned int i = 1; i < uiLength; ++i)
    {
        if (pucText[i] == 0)
            return eStepEnd;
    }
    return eStepSequence;
}

// Measuring pass of a conversion from UTF-8: counts the sequences of at most uiMaxLength
// bytes. One malformed lead byte anywhere empties the whole text (count 0, bMalformed). The
// terminator is found once up front, so the walk knows where a sequence is cut short by it
// without looking at each continuation byte.
inline unsigned int UTF8CountSequences(Zt_UTF8 const* pucText, unsigned int uiMaxLength, bool& bMalformed)
{
    bMalformed = false;
    if (pucText == nullptr)
        return 0;
    std::size_t const uiEnd = std::strlen(reinterpret_cast<char const*>(pucText));
    std::size_t uiPos = 0;
    unsigned int uiCount = 0;
    while (uiPos < uiEnd)
    {
        Zt_UTF8 const ucLead = pucText[uiPos];
        if (ucLead < 0x80)
        {
            ++uiCount;
            ++uiPos;
            continue;
        }
        unsigned int const uiLength = UTF8SequenceLength(ucLead);
        if (uiLength == 0)
        {
            bMalformed = true;
            return 0;
        }
        // Written as a subtraction because uiPos is below uiEnd here and the difference cannot
        // wrap. For 'A', 0xE2, 0x82 and the terminator, uiEnd is 3; at position 1 the sequence
        // needs 3 bytes but 2 remain, so the count stays 1.
        if (uiLength > uiEnd - uiPos)
            break;
        // A longer sequence is stepped over without being counted, just as the decoder skips it
        // without writing a unit.
        uiCount += uiLength <= uiMaxLength ? 1 : 0;
        uiPos += uiLength;
    }
    return uiCount;
}

// Writes the uiUnits units of a text that UTF8CountSequences measured, and the terminator.
// A malformed text measures 0 and is not read again. Every sequence that gives one of the
// units lies whole before the terminator, and at least as many bytes as units remain, so
// neither needs a check here. Sequences of 4 bytes or more do not fit one unit and are skipped.
inline void DecodeUTF8(Zt_UTF8 const* pucSrc, Zt_UTF16* pusDest, unsigned int uiUnits)
{
    unsigned int uiOut = 0;
    while (uiOut < uiUnits)
    {
        Zt_UTF8 const ucLead = pucSrc[0];
        if (ucLead < 0x80)
        {
            pusDest[uiOut++] = ucLead;
            pucSrc += 1;
        }
        else if (ucLead < 0xE0)
        {
            // The lead byte carries the upper 5 bits and the second byte the lower 6: 0xC3 0xA9
            // gives (3 << 6) | 0x29, which is 0xE9.
            pusDest[uiOut++] = static_cast<Zt_UTF16>(((ucLead & 0x1F) << 6) | (pucSrc[1] & 0x3F));
            pucSrc += 2;
        }
        else if (ucLead < 0xF0)
        {
            // The lead byte needs no mask, because the cast to 16 bits drops its marker bits. For
            // 0xE2 0x82 0xAC, 0xE2000 is cut to 0x2000, and 0x80 and 0x2C are added to give
            // 0x20AC.
            pusDest[uiOut++] =
                static_cast<Zt_UTF16>((ucLead << 12) | ((pucSrc[1] & 0x3F) << 6) | (pucSrc[2] & 0x3F));
            pucSrc += 3;
        }
        else
        {
            pucSrc += UTF8SequenceLength(ucLead);
        }
    }
    // With uiUnits 0 the source has not been touched, so a null source still yields a valid empty
    // text.
    pusDest[uiUnits] = 0;
}

// Writes the UTF-8 form of at most uiLimit units, up to the first zero unit, and the
// terminator; returns the bytes written without it.
inline unsigned int EncodeUTF8(Zt_UTF16 const* pusSrc, unsigned int uiLimit, Zt_UTF8* pucDest)
{
    // The destination is not bounded here. It needs up to 3 bytes for each unit plus the
    // terminator, or the exact size that UTF16ToUTF8 returns for a null destination, plus 1.
    unsigned int uiOut = 0;
    unsigned int uiIn = 0;
    while (uiIn < uiLimit)
    {
        Zt_UTF16 const usUnit = pusSrc[uiIn++];
        if (usUnit < 0x80)
        {
            if (usUnit == 0)
                break;
            pucDest[uiOut++] = static_cast<Zt_UTF8>(usUnit);
        }
        else if (usUnit < 0x800)
        {
            // Two bytes hold 11 bits: unit 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, so 0xC3 0xA9.
            pucDest[uiOut++] = static_cast<Zt_UTF8>(0xC0 | (usUnit >> 6));
            pucDest[uiOut++] = static_cast<Zt_UTF8>(0x80 | (usUnit & 0x3F));
        }
        else if (usUnit >= 0xD800 && usUnit <= 0xDFFF)
        {
            // Nothing is written for either half of a pair. The measuring loop in UTF16ToUTF8
            // leaves out the same range, so that measured and written sizes agree.
            Zt_PlatformStringOut("Surrogate detected and skipped!\n");
        }
        else
        {
            pucDest[uiOut++] = static_cast<Zt_UTF8>(0xE0 | (usUnit >> 12));
            pucDest[uiOut++] = static_cast<Zt_UTF8>(0x80 | ((usUnit >> 6) & 0x3F));
            pucDest[uiOut++] = static_cast<Zt_UTF8>(0x80 | (usUnit & 0x3F));
        }
    }
    pucDest[uiOut] = 0;
    return uiOut;
}

inline unsigned int UTF16UnitCount(Zt_UTF16 const* pusText)
{
    // The text must not be null and must end in a zero unit, as nothing else stops the count.
    unsigned int uiCount = 0;
    while (pusText[uiCount] != 0)
        ++uiCount;
    return uiCount;
}

inline bool IsDigit(Zt_UTF16 usUnit)
{
    return usUnit >= '0' && usUnit <= '9';
}

inline Zt_UTF16 const* SkipBlanks(Zt_UTF16 const* pusText)
{
    while (*pusText == ' ' || *pusText == '\t')
        ++pusText;
    return pusText;
}

// Signed numbers start with blanks, then at most one '-' or '+'.
inline Zt_UTF16 const* SkipBlanksAndSign(Zt_UTF16 const* pusText, bool& bNegative)
{
    pusText = SkipBlanks(pusText);
    // bNegative is written only when a sign is present, so callers set it to false beforehand. A
    // second sign is left in place and then fails the callers' digit test.
    if (*pusText == '-' || *pusText == '+')
    {
        bNegative = *pusText == '-';
        ++pusText;
    }
    return pusText;
}
} // namespace

Zt_String const& Zt_String::ms_ckEmptyString = s_uEmptyString.m_kString;

Zt_StringStaticInit::Zt_StringStaticInit()
{
    // Only the step from 0 to 1 builds the string, in place inside the union. Further objects just
    // add to the count, so a static object that uses ms_ckEmptyString needs one of these
    // constructed before it.
    if (s_uiStaticInitCount++ == 0)
        new (&s_uEmptyString.m_kString) Zt_String("");
}

Zt_StringStaticInit::~Zt_StringStaticInit()
{
    // The object that brings the count back to 0 destroys the string; from then on
    // ms_ckEmptyString must not be read.
    if (--s_uiStaticInitCount == 0)
        s_uEmptyString.m_kString.~Zt_String();
}

// ---------------------------------------------------------------------------------------------
// Storage helpers

char* Zt_String::Bytes() const
{
    // Without storage there is no element 0 to take the address of, hence the null. The pointer
    // goes stale when the quantity changes, so the methods here fetch it again after resizing.
    return m_kData.GetQuantity() == 0 ? nullptr : const_cast<char*>(&m_kData[0]);
}

Zt_UTF16 const* Zt_String::Units() const
{
    return reinterpret_cast<Zt_UTF16 const*>(Bytes());
}

bool Zt_String::Owns(void const* pData) const
{
    // The addresses are compared as integers because ordering pointers into unrelated objects with
    // < has no dependable result in C++. The range takes in the terminator bytes, and a string
    // without storage owns nothing.
    std::uintptr_t uiData = reinterpret_cast<std::uintptr_t>(pData);
    std::uintptr_t uiBytes = reinterpret_cast<std::uintptr_t>(Bytes());
    return uiBytes != 0 && uiData >= uiBytes && uiData < uiBytes + m_kData.GetQuantity();
}

bool Zt_String::Resize(unsigned int uiQuantity)
{
    if (!m_kData.SetQuantity(uiQuantity, false))
    {
        // After a failure the string has no storage and reads as length 0, instead of keeping a
        // size that does not match its contents. Callers must test the result before they write.
        m_kData.SetQuantity(0, false);
        return false;
    }
    return true;
}

void Zt_String::SetUnits(Zt_UTF16 const* pusUnits, unsigned int uiCount)
{
    // Two bytes for each unit and two for the terminator: 3 units need 8 bytes. The storage
    // changes before the copy, so pusUnits must not point into this string; CutString works from a
    // copy for that reason.
    if (!Resize(uiCount * 2 + 2))
        return;
    char* pcBytes = Bytes();
    if (uiCount > 0)
        std::memcpy(pcBytes, pusUnits, uiCount * 2);
    pcBytes[uiCount * 2] = 0;
    pcBytes[uiCount * 2 + 1] = 0;
}

void Zt_String::Append(char const* pcBytes, unsigned int uiSize)
{
    // The size leaves out the terminator, so the new bytes start on top of the old one. Appending
    // "c" to "ab" has an old size of 4 and asks for 8 bytes; the unit goes to offset 4 and the
    // terminator to 6 and 7. The source must lie outside this string, which is why operator+=
    // copies itself first.
    unsigned int uiOldSize = GetSize();
    // Every byte that comes into range is written below.
    if (!m_kData.SetQuantityUnfilled(uiOldSize + uiSize + 2))
        return;
    char* pcDest = Bytes();
    if (uiSize > 0)
        std::memcpy(pcDest + uiOldSize, pcBytes, uiSize);
    pcDest[uiOldSize + uiSize] = 0;
    pcDest[uiOldSize + uiSize + 1] = 0;
}

// Replaces uiRemoved units at uiAt with uiCount new ones by moving the tail and copying the new
// units into the gap. For "abcdef" with uiAt 1, uiRemoved 2 and the unit "X", the tail is 3 units
// and moves from unit 3 to unit 2, giving "aXdef" in 12 bytes. When a request is too large or
// growing fails, the method returns before it moves any unit.
void Zt_String::ReplaceUnits(unsigned int uiAt, unsigned int uiRemoved, Zt_UTF16 const* pusUnits,
                             unsigned int uiCount)
{
    if (uiCount > 0 && Owns(pusUnits))
    {
        // The units would move under the copy.
        const Zt_String kUnits(pusUnits, uiCount);
        ReplaceUnits(uiAt, uiRemoved, kUnits.Units(), uiCount);
        return;
    }
    const unsigned int uiLength = GetLength();
    // A position past the end becomes an append, and a removal that reaches past the end is cut to
    // what is left. Comparing with uiLength - uiAt avoids the sum uiAt + uiRemoved, which could
    // wrap.
    uiAt = uiAt < uiLength ? uiAt : uiLength;
    uiRemoved = uiRemoved < uiLength - uiAt ? uiRemoved : uiLength - uiAt;
    const unsigned int uiTail = uiLength - uiAt - uiRemoved;
    // The byte size must fit in 32 bits. The longest text allowed is 0x7FFFFFFE units, which takes
    // 0xFFFFFFFE bytes with its terminator.
    if (uiCount > 0xFFFFFFFFu / 2 - 1 - (uiLength - uiRemoved))
    {
        return;
    }
    const unsigned int uiNewLength = uiLength - uiRemoved + uiCount;
    // Growing comes before the move so that the tail has room. Shrinking waits until after the
    // move, because cutting the storage first would lose the end of the tail.
    if (uiNewLength > uiLength && !m_kData.SetQuantity(uiNewLength * 2 + 2, true))
    {
        return;
    }
    char* pcBytes = Bytes();
    // Reached without storage when an empty string gets nothing inserted.
    if (pcBytes == nullptr)
    {
        return;
    }
    // Old and new place of the tail can overlap, so this has to be memmove. It must also run
    // before the new units are copied in, as they may cover the tail's old place.
    std::memmove(pcBytes + (uiAt + uiCount) * 2, pcBytes + (uiAt + uiRemoved) * 2, uiTail * 2);
    if (uiCount > 0)
    {
        std::memcpy(pcBytes + uiAt * 2, pusUnits, uiCount * 2);
    }
    if (uiNewLength < uiLength && !m_kData.SetQuantity(uiNewLength * 2 + 2, true))
    {
        return;
    }
    // Fetched again because changing the quantity may have moved the storage.
    pcBytes = Bytes();
    pcBytes[uiNewLength * 2] = 0;
    pcBytes[uiNewLength * 2 + 1] = 0;
}

// ---------------------------------------------------------------------------------------------
// Construction and assignment

void Zt_String::Construct(char const* pcText, unsigned int uiCount, eStringFormat_t eFormat)
{
    // uiCount counts characters, not bytes: 2 characters of 0xC3 0xA9 'A' 'B' are 3 bytes. A count
    // of 0 means the whole text. UTF-8 text that is empty or malformed within the count also
    // measures 0, and the full conversion below then makes it an empty string.
    unsigned int uiBytes = uiCount > 0 ? CharacterIndexToByteIndex(pcText, uiCount, eFormat) : 0;
    if (uiBytes == 0)
    {
        ConvertFrom(pcText, eFormat);
        return;
    }
    // The copy also stops at the source's own terminator: the conversion would stop there anyway.
    Zt_TArray<char> kTemp(uiBytes + 2);
    // The quantity shows whether the allocation worked; on failure the new string stays without
    // text.
    if (kTemp.GetQuantity() != uiBytes + 2)
        return;
    char* pcTemp = &kTemp[0];
    unsigned int uiCopied = 0;
    if (eFormat == eUTF16)
    {
        Zt_UTF16 const* pusText = reinterpret_cast<Zt_UTF16 const*>(pcText);
        for (; uiCopied < uiBytes / 2 && pusText[uiCopied] != 0; ++uiCopied)
            std::memcpy(pcTemp + uiCopied * 2, pusText + uiCopied, 2);
        // The loop counted units; from here on uiCopied is in bytes, as in the other branch.
        uiCopied *= 2;
    }
    else
    {
        for (; uiCopied < uiBytes && pcText[uiCopied] != 0; ++uiCopied)
            pcTemp[uiCopied] = pcText[uiCopied];
    }
    // Two zero bytes end the copy in whichever format it is: the 8-bit formats need the first,
    // UTF-16 needs both.
    pcTemp[uiCopied] = 0;
    pcTemp[uiCopied + 1] = 0;
    ConvertFrom(pcTemp, eFormat);
}

Zt_String::Zt_String(unsigned short const* pusUnits, unsigned int uiCount)
    : Zt_String(reinterpret_cast<char const*>(pusUnits), uiCount, eUTF16)
{
}

// The pointer is read as UTF-8 bytes and not as wide characters, and uiCount counts UTF-8
// characters. ToUnicode writes the same form, so the two fit together.
Zt_String::Zt_String(wchar_t const* pwcText, unsigned int uiCount)
    : Zt_String(reinterpret_cast<char const*>(pwcText), uiCount, eUTF8)
{
}

Zt_String::Zt_String(Zt_String const& kOther)
{
    *this = kOther;
}

Zt_String::Zt_String(int const& iValue)
{
    FromInt(iValue);
}

Zt_String::Zt_String(unsigned int const& uiValue)
{
    FromUInt(uiValue);
}

Zt_String::Zt_String(float const& fValue, unsigned char const& ucDecimals)
{
    FromFloat(fValue, ucDecimals);
}

Zt_String::Zt_String(void const* pValue)
{
    FromPointer(pValue);
}

Zt_String::Zt_String(char cCharacter, int iRepeat)
{
    // A zero or negative repeat gives an empty text that still has its terminator.
    unsigned int uiCount = iRepeat > 0 ? static_cast<unsigned int>(iRepeat) : 0;
    if (!Resize(uiCount * 2 + 2))
        return;
    // Going through unsigned char keeps bytes from 0x80 up in the range 0x80 to 0xFF; a signed
    // char would be widened to 0xFF80 and above.
    Zt_UTF16 usUnit = static_cast<unsigned char>(cCharacter);
    char* pcBytes = Bytes();
    for (unsigned int i = 0; i < uiCount; ++i)
        std::memcpy(pcBytes + i * 2, &usUnit, 2);
    pcBytes[uiCount * 2] = 0;
    pcBytes[uiCount * 2 + 1] = 0;
}

unsigned int Zt_String::ConvertFrom(char const* pcText, eStringFormat_t eFormat)
{
    switch (eFormat)
    {
    case eUTF8:
        return FromUTF8(reinterpret_cast<Zt_UTF8 const*>(pcText));
    case eUTF16:
        return FromUTF16(reinterpret_cast<Zt_UTF16 const*>(pcText));
    default:
        return FromASCII(pcText);
    }
}

// ---------------------------------------------------------------------------------------------
// Conversion in

template <typename CharT, unsigned int (Zt_String::*Convert)(CharT const*, Zt_UTF16*) const>
unsigned int Zt_String::ConvertIn(CharT const* pText)
{
    // Null leaves no storage at all, while an empty text keeps a 2-byte terminator. ToInt, ToUInt
    // and ToFloat tell the two apart: they fail on the first and read the second as 0.
    if (pText == nullptr)
    {
        Empty();
        return 0;
    }
    if (Owns(pText))
    {
        // Converting from our own buffer: work from a copy, as Resize may move it.
        Zt_String kOld(*this);
        // The same offset is used inside the copy. This recurses only once, since the copy's
        // buffer is not owned by this string.
        return ConvertIn<CharT, Convert>(
            reinterpret_cast<CharT const*>(kOld.Bytes() + (reinterpret_cast<char const*>(pText) - Bytes())));
    }
    // The first call measures and the second writes without a bound, so a converter must reach the
    // same size in both. For "abc" it returns 6, the storage becomes 8 bytes, and 6 is returned
    // without the terminator.
    unsigned int uiSize = (this->*Convert)(pText, nullptr);
    if (!Resize(uiSize + 2))
        return 0;
    return (this->*Convert)(pText, reinterpret_cast<Zt_UTF16*>(Bytes()));
}

unsigned int Zt_String::FromASCII(char const* pcText)
{
    return ConvertIn<Zt_Char, &Zt_String::ASCIIToUTF16>(pcText);
}

unsigned int Zt_String::FromUTF8(unsigned char const* pucText)
{
    if (pucText == nullptr || Owns(pucText))
        return ConvertIn<Zt_UTF8, &Zt_String::UTF8ToUTF16>(pucText);
    // Measured once: the count already tells whether the text is well formed.
    unsigned int uiSize = UTF8ToUTF16(pucText, nullptr);
    if (!Resize(uiSize + 2))
        return 0;
    DecodeUTF8(pucText, reinterpret_cast<Zt_UTF16*>(Bytes()), uiSize / 2);
    return uiSize;
}

unsigned int Zt_String::FromUTF16(unsigned short const* pusText)
{
    return ConvertIn<Zt_UTF16, &Zt_String::UTF16ToUTF16>(pusText);
}

unsigned int Zt_String::FromInt(int const& iValue)
{
    char acBuffer[50];
    Zt_snprintf(acBuffer, sizeof(acBuffer), "%d", iValue);
    return FromASCII(acBuffer);
}

unsigned int Zt_String::FromUInt(unsigned int const& uiValue)
{
    char acBuffer[50];
    Zt_snprintf(acBuffer, sizeof(acBuffer), "%u", uiValue);
    return FromASCII(acBuffer);
}

unsigned int Zt_String::FromFloat(float const& fValue, unsigned int const& uiDecimals)
{
    // Out-of-range values, infinities included, turn into this message instead of a number. NaN
    // fails both comparisons and goes on to the formatter.
    if (fValue > 3.402e38f || fValue < -3.402e38f)
        return FromASCII("Number not within boundary ]-3.402E38,3.402E38[");
    char acBuffer[50];
    // Capping the decimals at 6 also keeps the text inside the buffer: a sign, 39 digits, the
    // point, 6 decimals and the terminator come to 48 of the 50 characters.
    int iDecimals = uiDecimals < 6 ? static_cast<int>(uiDecimals) : 6;
    Zt_snprintf(acBuffer, sizeof(acBuffer), "%.*f", iDecimals, static_cast<double>(fValue));
    return FromASCII(acBuffer);
}

unsigned int Zt_String::FromPointer(void const* pValue)
{
    // 16 hexadecimal digits and the terminator take 17 of the 20 characters.
    char acBuffer[20];
    Zt_snprintf(acBuffer, sizeof(acBuffer), "%p", pValue);
    return FromASCII(acBuffer);
}

// ---------------------------------------------------------------------------------------------
// Conversion out

unsigned int Zt_String::ToASCII(char* pcDest) const
{
    return UTF16ToASCII(GetInternalUTF16(), pcDest);
}

unsigned int Zt_String::ToUTF8(unsigned char* pucDest) const
{
    // The own text's length is known: no pass to find its end.
    if (pucDest != nullptr)
        return EncodeUTF8(GetInternalUTF16(), GetLength(), pucDest);
    // Measuring needs a walk over the text, because a unit takes between 0 and 3 bytes and the
    // length alone does not give the size.
    return UTF16ToUTF8(GetInternalUTF16(), pucDest);
}

unsigned int Zt_String::ToUnicode(wchar_t* pwcDest) const
{
    // The buffer receives UTF-8 bytes, so the result is a size in bytes and not a number of wide
    // characters.
    return ToUTF8(reinterpret_cast<unsigned char*>(pwcDest));
}

unsigned int Zt_String::ToUTF16(unsigned short* pusDest) const
{
    return UTF16ToUTF16(GetInternalUTF16(), pusDest);
}

char* Zt_String::ToASCII_Alloc() const
{
    // A first call with null gives the size, and 1 is added for the terminator. The caller owns
    // the array and releases it with delete[]; null means that the allocation failed.
    char* pcResult = new (std::nothrow) char[ToASCII(nullptr) + 1];
    if (pcResult != nullptr)
        ToASCII(pcResult);
    return pcResult;
}

unsigned char* Zt_String::ToUTF8_Alloc() const
{
    unsigned char* pucResult = new (std::nothrow) unsigned char[ToUTF8(nullptr) + 1];
    if (pucResult != nullptr)
        ToUTF8(pucResult);
    return pucResult;
}

unsigned char* Zt_String::ToUnicode_Alloc() const
{
    return ToUTF8_Alloc();
}

unsigned short* Zt_String::ToUTF16_Alloc() const
{
    // Here the size is known from the storage: half the byte size is the unit count, plus one unit
    // for the terminator.
    unsigned short* pusResult = new (std::nothrow) unsigned short[GetSize() / 2 + 1];
    if (pusResult != nullptr)
        ToUTF16(pusResult);
    return pusResult;
}

// ---------------------------------------------------------------------------------------------
// Converters

unsigned int Zt_String::ASCIIToUTF16(Zt_Char const* pcSrc, Zt_UTF16* pusDest) const
{
    // Bytes map to units of the same value, so 0xE9 becomes unit 0x00E9. The result is in bytes
    // without the terminator, and a null source counts as an empty text.
    unsigned int uiCount = 0;
    if (pcSrc != nullptr)
    {
        for (; pcSrc[uiCount] != 0; ++uiCount)
        {
            if (pusDest != nullptr)
                pusDest[uiCount] = static_cast<unsigned char>(pcSrc[uiCount]);
        }
    }
    if (pusDest != nullptr)
        pusDest[uiCount] = 0;
    return uiCount * 2;
}

unsigned int Zt_String::ASCIIToUTF8(Zt_Char const* pcSrc, Zt_UTF8* pucDest) const
{
    unsigned int uiOut = 0;
    if (pcSrc != nullptr)
    {
        for (; *pcSrc != 0; ++pcSrc)
        {
            unsigned char ucByte = static_cast<unsigned char>(*pcSrc);
            if (ucByte < 0x80)
            {
                if (pucDest != nullptr)
                    pucDest[uiOut] = ucByte;
                ++uiOut;
            }
            else
            {
                if (pucDest != nullptr)
                {
                    // Bytes from 0x80 to 0xFF are taken as code points of that value, and these
                    // fit in two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
                    pucDest[uiOut] = static_cast<Zt_UTF8>(0xC0 | (ucByte >> 6));
                    pucDest[uiOut + 1] = static_cast<Zt_UTF8>(0x80 | (ucByte & 0x3F));
                }
                uiOut += 2;
            }
        }
    }
    if (pucDest != nullptr)
        pucDest[uiOut] = 0;
    return uiOut;
}

unsigned int Zt_String::UTF8ToUTF16(Zt_UTF8 const* pucSrc, Zt_UTF16* pusDest) const
{
    bool bMalformed = false;
    // The limit of 3 matches DecodeUTF8, which writes one unit for sequences of 1 to 3 bytes and
    // none for longer ones. With a different limit the decoder would look for units that the text
    // does not give.
    unsigned int uiUnits = UTF8CountSequences(pucSrc, 3, bMalformed);
    if (pusDest != nullptr)
        DecodeUTF8(pucSrc, pusDest, uiUnits);
    return uiUnits * 2;
}

unsigned int Zt_String::UTF8ToASCII(Zt_UTF8 const* pucSrc, Zt_Char* pcDest) const
{
    bool bMalformed = false;
    // With a limit of 6 each complete sequence is counted. The result is therefore an upper bound
    // for the characters written, since those above 0xFF are left out below.
    unsigned int uiCharacters = UTF8CountSequences(pucSrc, 6, bMalformed);
    if (pcDest == nullptr)
        return uiCharacters;
    unsigned int uiOut = 0;
    if (!bMalformed && pucSrc != nullptr)
    {
        Zt_UTF8 const* pucPos = pucSrc;
        unsigned int uiLength = 0;
        while (UTF8NextSequence(pucPos, uiLength) == eStepSequence)
        {
            // Two-byte sequences with a lead byte up to 0xC3 stand for code points up to 0xFF,
            // which fit one character. For 0xC3 0xA9 the shifted value is 0x30E9, and the cast
            // keeps 0xE9.
            if (uiLength == 1)
                pcDest[uiOut++] = static_cast<Zt_Char>(pucPos[0]);
            else if (uiLength == 2 && pucPos[0] <= 0xC3)
                pcDest[uiOut++] = static_cast<Zt_Char>((pucPos[0] << 6) | (pucPos[1] & 0x3F));
            pucPos += uiLength;
        }
    }
    pcDest[uiOut] = 0;
    return uiCharacters;
}

unsigned int Zt_String::UTF16ToUTF8(Zt_UTF16 const* pusSrc, Zt_UTF8* pucDest) const
{
    unsigned int uiOut = 0;
    if (pusSrc == nullptr)
    {
        if (pucDest != nullptr)
            pucDest[0] = 0;
        return 0;
    }
    if (pucDest == nullptr)
    {
        for (; *pusSrc != 0; ++pusSrc)
        {
            // These ranges must stay the same as in EncodeUTF8, because callers allocate by this
            // count and the encoder does not check the buffer.
            Zt_UTF16 usUnit = *pusSrc;
            if (usUnit < 0x80)
                uiOut += 1;
            else if (usUnit < 0x800)
                uiOut += 2;
            else if (usUnit < 0xD800 || usUnit > 0xDFFF)
                uiOut += 3;
        }
        return uiOut;
    }
    return EncodeUTF8(pusSrc, UTF16UnitCount(pusSrc), pucDest);
}

unsigned int Zt_String::UTF16ToASCII(Zt_UTF16 const* pusSrc, Zt_Char* pcDest) const
{
    unsigned int uiOut = 0;
    if (pusSrc != nullptr)
    {
        for (; *pusSrc != 0; ++pusSrc)
        {
            // Units from 0x100 up are dropped and not replaced by another character. The test
            // stands outside the destination check, so the measuring call counts exactly what the
            // writing call stores.
            if (*pusSrc < 0x100)
            {
                if (pcDest != nullptr)
                    pcDest[uiOut] = static_cast<Zt_Char>(*pusSrc);
                ++uiOut;
            }
        }
    }
    if (pcDest != nullptr)
        pcDest[uiOut] = 0;
    return uiOut;
}

unsigned int Zt_String::ASCIIToASCII(Zt_Char const* pcSrc, Zt_Char* pcDest) const
{
    unsigned int uiSize = pcSrc != nullptr ? static_cast<unsigned int>(std::strlen(pcSrc)) : 0;
    if (pcDest != nullptr)
    {
        // memmove lets source and destination overlap. The length is taken before the copy, as the
        // copy could overwrite the source's terminator.
        if (uiSize > 0)
            std::memmove(pcDest, pcSrc, uiSize);
        pcDest[uiSize] = 0;
    }
    return uiSize;
}

unsigned int Zt_String::UTF8ToUTF8(Zt_UTF8 const* pucSrc, Zt_UTF8* pucDest) const
{
    return ASCIIToASCII(reinterpret_cast<Zt_Char const*>(pucSrc), reinterpret_cast<Zt_Char*>(pucDest));
}

unsigned int Zt_String::UTF16ToUTF16(Zt_UTF16 const* pusSrc, Zt_UTF16* pusDest) const
{
    unsigned int uiUnits = pusSrc != nullptr ? UTF16UnitCount(pusSrc) : 0;
    if (pusDest != nullptr)
    {
        if (uiUnits > 0)
            std::memmove(pusDest, pusSrc, uiUnits * 2);
        pusDest[uiUnits] = 0;
    }
    return uiUnits * 2;
}

// ---------------------------------------------------------------------------------------------
// Measuring

unsigned int Zt_String::GetLengthASCII(Zt_Char const* pcText) const
{
    if (pcText == nullptr)
        pcText = Bytes();
    return pcText != nullptr ? static_cast<unsigned int>(std::strlen(pcText)) : 0;
}

unsigned int Zt_String::GetLengthUTF8(Zt_UTF8 const* pucText) const
{
    if (pucText == nullptr)
        pucText = reinterpret_cast<Zt_UTF8 const*>(Bytes());
    if (pucText == nullptr)
        return 0;
    unsigned int uiCharacters = 0;
    unsigned int uiLength = 0;
    // A malformed byte ends the count and the characters before it still stand, unlike in
    // UTF8CountSequences, where it brings the count to 0.
    while (UTF8NextSequence(pucText, uiLength) == eStepSequence)
    {
        ++uiCharacters;
        pucText += uiLength;
    }
    return uiCharacters;
}

unsigned int Zt_String::GetLengthUTF16(Zt_UTF16 const* pusText) const
{
    // Null stands for the string's own text, whose length comes from the stored quantity without a
    // scan.
    if (pusText == nullptr)
        return GetLength();
    return UTF16UnitCount(pusText);
}

unsigned int Zt_String::GetSizeASCII(Zt_Char const* pcText) const
{
    return GetLengthASCII(pcText);
}

unsigned int Zt_String::GetSizeUTF8(Zt_UTF8 const* pucText) const
{
    if (pucText == nullptr)
        pucText = reinterpret_cast<Zt_UTF8 const*>(Bytes());
    if (pucText == nullptr)
        return 0;
    return static_cast<unsigned int>(std::strlen(reinterpret_cast<char const*>(pucText)));
}

unsigned int Zt_String::GetSizeUTF16(Zt_UTF16 const* pusText) const
{
    if (pusText == nullptr)
        return GetSize();
    return UTF16UnitCount(pusText) * 2;
}

// ---------------------------------------------------------------------------------------------
// Characters

unsigned int Zt_String::GetCharacterSize(char const* pcChar, eStringFormat_t eFormat)
{
    if (pcChar == nullptr)
        return 0;
    if (eFormat == eUTF16)
        return 2;
    if (eFormat == eASCII)
        return 1;
    // The result is 0 for a byte that cannot start a sequence, so a caller stepping by this size
    // has to check for it or it would stay in place.
    return UTF8SequenceLength(static_cast<Zt_UTF8>(*pcChar));
}

unsigned int Zt_String::GetCharacterUTF32(char const* pcChar, eStringFormat_t eFormat)
{
    if (pcChar == nullptr)
        return 0;
    if (eFormat == eUTF16)
    {
        Zt_UTF16 usUnit;
        // The copy avoids reading a unit through a pointer that may not be aligned to 2 bytes.
        std::memcpy(&usUnit, pcChar, 2);
        return usUnit;
    }
    if (eFormat == eASCII)
        return static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*pcChar)));
    Zt_UTF8 const* pucChar = reinterpret_cast<Zt_UTF8 const*>(pcChar);
    unsigned int uiLength = 0;
    if (UTF8NextSequence(pucChar, uiLength) != eStepSequence)
        return 0;
    switch (uiLength)
    {
    case 1:
        return pucChar[0];
    case 2:
        return ((pucChar[0] & 0x1Fu) << 6) | (pucChar[1] & 0x3Fu);
    case 3:
        // The final mask removes the marker bits of the lead byte, which the shift by 12 puts
        // above bit 15.
        return (((pucChar[0] & 0xFFu) << 12) | ((pucChar[1] & 0x3Fu) << 6) | (pucChar[2] & 0x3Fu)) & 0xFFFFu;
    default:
        return 0;
    }
}

unsigned int Zt_String::CharacterIndexToByteIndex(char const* pcText, unsigned int uiIndex,
                                                  eStringFormat_t eFormat) const
{
    // Fixed-width formats are only multiplied out and the text is not read, so the result can lie
    // past its end. Construct guards against that by stopping at the terminator while copying.
    if (eFormat == eUTF16)
        return uiIndex * 2;
    if (eFormat == eASCII)
        return uiIndex;
    if (pcText == nullptr || uiIndex == 0)
        return 0;
    Zt_UTF8 const* pucText = reinterpret_cast<Zt_UTF8 const*>(pcText);
    unsigned int uiBytes = 0;
    unsigned int uiLength = 0;
    for (unsigned int i = 0; i < uiIndex; ++i)
    {
        // An index past the end gives the offset of the end. A malformed byte before the index
        // gives 0, which Construct takes as the sign to convert the whole text.
        UTF8Step_t eStep = UTF8NextSequence(pucText + uiBytes, uiLength);
        if (eStep == eStepMalformed)
            return 0;
        if (eStep == eStepEnd)
            break;
        uiBytes += uiLength;
    }
    return uiBytes;
}

unsigned int Zt_String::GetCharacterUTF32At(unsigned int uiIndex) const
{
    if (uiIndex >= GetLength())
        return 0;
    return Units()[uiIndex];
}

Zt_String Zt_String::GetCharacterAt(unsigned int uiIndex) const
{
    if (IsEmpty() || uiIndex >= GetLength())
        return ms_ckEmptyString;
    // The pair holds the unit and its terminator. AssignBuffer copies all 4 bytes, and a quantity
    // of 4 reads back as length 1.
    Zt_UTF16 ausUnits[2] = {Units()[uiIndex], 0};
    Zt_String kResult;
    kResult.AssignBuffer(reinterpret_cast<char*>(ausUnits), sizeof(ausUnits), true);
    return kResult;
}

// ---------------------------------------------------------------------------------------------
// Queries

unsigned int Zt_String::GetLength() const
{
    // The terminator's 2 bytes are taken off before halving: a quantity of 8 is length 3.
    // Quantities below 2 give 0, since the subtraction would wrap.
    unsigned int uiQuantity = m_kData.GetQuantity();
    return uiQuantity >= 2 ? (uiQuantity - 2) / 2 : 0;
}

unsigned int Zt_String::GetSize() const
{
    unsigned int uiQuantity = m_kData.GetQuantity();
    return uiQuantity >= 2 ? uiQuantity - 2 : 0;
}

void Zt_String::Empty()
{
    // The terminator goes as well, so Bytes returns null until text is stored again.
    m_kData.SetQuantity(0, false);
}

Zt_UTF8 const* Zt_String::GetInternalUTF8() const
{
    // The negated literal is false, so a build with assertions stops here. With NDEBUG the caller
    // gets the address of ms_cusZeroUnit and not the string's text.
    assert(!"Zt_String::GetInternalUTF8: the internal format is UTF-16");
    return reinterpret_cast<Zt_UTF8 const*>(&ms_cusZeroUnit);
}

Zt_Char const* Zt_String::GetInternalASCII() const
{
    assert(!"Zt_String::GetInternalASCII: the internal format is UTF-16");
    return reinterpret_cast<Zt_Char const*>(&ms_cusZeroUnit);
}

// ---------------------------------------------------------------------------------------------
// Parsing. Accumulation runs in unsigned 32-bit arithmetic so that the wrapped value is
// well defined; the exact 64-bit value decides when the target's range is left.

bool Zt_String::ToInt(int& iValue) const
{
    iValue = 0;
    if (m_kData.GetQuantity() == 0)
        return false;
    bool bNegative = false;
    Zt_UTF16 const* pusPos = SkipBlanksAndSign(Units(), bNegative);
    // A text that ends before a digit, such as one of blanks or a lone sign, succeeds with 0.
    // Another character here fails and also leaves 0.
    if (!IsDigit(*pusPos))
        return *pusPos == 0;
    std::int64_t llExact = 0;
    std::uint32_t uiWrapped = 0;
    for (; IsDigit(*pusPos); ++pusPos)
    {
        std::uint32_t uiDigit = *pusPos - '0';
        // Negative numbers are built downwards, so that -2147483648 is reached without passing
        // through its positive counterpart, which an int cannot hold.
        if (bNegative)
        {
            llExact = llExact * 10 - uiDigit;
            uiWrapped = uiWrapped * 10u - uiDigit;
        }
        else
        {
            llExact = llExact * 10 + uiDigit;
            uiWrapped = uiWrapped * 10u + uiDigit;
        }
        // Testing after each digit keeps the 64-bit value far from its own limits. For
        // "4294967297" the last digit leaves the range, so iValue becomes the wrapped value 1 and
        // the result is false.
        if (llExact > INT32_MAX || llExact < INT32_MIN)
        {
            iValue = static_cast<int>(uiWrapped);
            return false;
        }
    }
    iValue = static_cast<int>(uiWrapped);
    // Trailing characters make the result false but the number read so far is kept: "12ab" stores
    // 12.
    return *pusPos == 0;
}

bool Zt_String::ToUInt(unsigned int& uiValue) const
{
    uiValue = 0;
    if (m_kData.GetQuantity() == 0)
        return false;
    Zt_UTF16 const* pusPos = SkipBlanks(Units());
    // A minus sign is refused even before a zero, and uiValue stays 0.
    if (*pusPos == '-')
        return false;
    if (*pusPos == '+')
        ++pusPos;
    if (!IsDigit(*pusPos))
        return *pusPos == 0;
    std::uint64_t ullExact = 0;
    std::uint32_t uiWrapped = 0;
    for (; IsDigit(*pusPos); ++pusPos)
    {
        std::uint32_t uiDigit = *pusPos - '0';
        ullExact = ullExact * 10 + uiDigit;
        uiWrapped = uiWrapped * 10u + uiDigit;
        // The same wrapping rule as in ToInt, with the unsigned limit: "4294967296" stores 0 and
        // returns false.
        if (ullExact > UINT32_MAX)
        {
            uiValue = uiWrapped;
            return false;
        }
    }
    uiValue = uiWrapped;
    return *pusPos == 0;
}

bool Zt_String::ToFloat(float& fValue) const
{
    fValue = 0.0f;
    if (m_kData.GetQuantity() == 0)
        return false;
    bool bNegative = false;
    Zt_UTF16 const* pusPos = SkipBlanksAndSign(Units(), bNegative);
    // At least one digit must come before the decimal sign, so ".5" fails with 0.
    if (!IsDigit(*pusPos))
        return *pusPos == 0;
    float fResult = 0.0f;
    for (; IsDigit(*pusPos); ++pusPos)
        fResult = fResult * 10.0f + static_cast<float>(*pusPos - '0');
    // Both a point and a comma start the fraction, and no digits need follow. For "2.25" the sum
    // is 2 + 2 * 0.1 + 5 * 0.01, within float rounding.
    if (*pusPos == '.' || *pusPos == ',')
    {
        ++pusPos;
        float fFactor = 0.1f;
        for (; IsDigit(*pusPos); ++pusPos)
        {
            fResult += static_cast<float>(*pusPos - '0') * fFactor;
            fFactor *= 0.1f;
        }
    }
    fValue = fResult;
    if (*pusPos != 0)
        return false;
    if (bNegative)
        fValue = fResult * -1.0f;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Search

bool Zt_String::MatchesAt(Zt_String const& kNeedle, unsigned int uiPos) const
{
    unsigned int uiNeedle = kNeedle.GetLength();
    // The second test catches a sum that wrapped round and so looks small enough for the first.
    if (uiPos + uiNeedle > GetLength() || uiPos + uiNeedle < uiPos)
        return false;
    return uiNeedle == 0 || std::memcmp(Bytes() + uiPos * 2, kNeedle.Bytes(), uiNeedle * 2) == 0;
}

unsigned int Zt_String::Find(Zt_String const& kNeedle, unsigned int const& uiStart, bool bBackward) const
{
    unsigned int uiLength = GetLength();
    unsigned int uiNeedle = kNeedle.GetLength();
    // An empty needle is not found, and neither is anything from a start at or past the end, in
    // both directions.
    if (IsEmpty() || kNeedle.IsEmpty() || uiNeedle > uiLength || uiStart >= uiLength)
        return cuiNotFound;
    if (!bBackward)
    {
        for (unsigned int uiPos = uiStart; uiPos + uiNeedle <= uiLength; ++uiPos)
        {
            if (MatchesAt(kNeedle, uiPos))
                return uiPos;
        }
        return cuiNotFound;
    }
    // uiPos is unsigned, so 0 is tested before the decrement and not in a loop condition.
    // Searching "abcab" backwards for "ab" from 4 fails there, as only one unit is left, and
    // matches at 3.
    for (unsigned int uiPos = uiStart;; --uiPos)
    {
        if (MatchesAt(kNeedle, uiPos))
            return uiPos;
        if (uiPos == 0)
            return cuiNotFound;
    }
}

// Tries every candidate at uiPos in array order. Returns 1 on a match, -1 when a candidate
// longer than the whole string ends the search, 0 otherwise.
int Zt_String::MatchCandidatesAt(Zt_TArray<Zt_String*> const& kCandidates, unsigned int uiPos,
                                 unsigned int& uiIndex) const
{
    unsigned int uiLength = GetLength();
    for (unsigned int i = 0; i < kCandidates.GetQuantity(); ++i)
    {
        Zt_String const* pkCandidate = kCandidates[i];
        // Only a candidate reached before a match ends the search, so the array order matters.
        // With "a" and "abc" against the text "ab", position 0 matches "a" and returns 1, while
        // position 1 goes on to "abc" and returns -1.
        if (pkCandidate->GetLength() > uiLength)
            return -1;
        if (pkCandidate->IsEmpty() || MatchesAt(*pkCandidate, uiPos))
        {
            uiIndex = i;
            return 1;
        }
    }
    return 0;
}

unsigned int Zt_String::FindFirstOf(Zt_TArray<Zt_String*> const& kCandidates, unsigned int const& uiStart,
                                    unsigned int& uiIndex) const
{
    unsigned int uiLength = GetLength();
    unsigned int uiQuantity = kCandidates.GetQuantity();
    // This return and the one for an overlong candidate leave uiIndex as it was; a walk without a
    // match sets it to cuiNotFound. Callers should go by the returned position.
    if (uiQuantity == 0 || IsEmpty() || uiStart >= uiLength)
        return cuiNotFound;
    // With a text of 5 units and a last candidate of 3, positions 0 to 2 are tried.
    unsigned int uiLast = kCandidates[uiQuantity - 1]->GetLength();
    for (unsigned int uiPos = uiStart; uiPos < uiLength; ++uiPos)
    {
        unsigned int uiFound = 0;
        int iResult = MatchCandidatesAt(kCandidates, uiPos, uiFound);
        if (iResult < 0)
            return cuiNotFound;
        if (iResult > 0)
        {
            uiIndex = uiFound;
            return uiPos;
        }
        // The walk is bounded by the last candidate, even when shorter ones would still fit.
        if (uiPos + 1 + uiLast > uiLength)
            break;
    }
    uiIndex = cuiNotFound;
    return cuiNotFound;
}

unsigned int Zt_String::FindLastOf(Zt_TArray<Zt_String*> const& kCandidates, unsigned int const& uiStart,
                                   unsigned int& uiIndex) const
{
    unsigned int uiLength = GetLength();
    if (kCandidates.GetQuantity() == 0 || IsEmpty() || uiStart >= uiLength)
        return cuiNotFound;
    for (unsigned int uiPos = uiStart;; --uiPos)
    {
        unsigned int uiFound = 0;
        int iResult = MatchCandidatesAt(kCandidates, uiPos, uiFound);
        if (iResult < 0)
            return cuiNotFound;
        if (iResult > 0)
        {
            uiIndex = uiFound;
            return uiPos;
        }
        // Position 0 has been tried by now, and another decrement would wrap round to a huge
        // index.
        if (uiPos == 0)
            break;
    }
    uiIndex = cuiNotFound;
    return cuiNotFound;
}

// ---------------------------------------------------------------------------------------------
// Parts of a string

Zt_String Zt_String::SubString(unsigned int uiStart, unsigned int uiCount, unsigned long ulStop) const
{
    unsigned int uiLength = GetLength();
    if (IsEmpty() || uiStart >= uiLength)
        return ms_ckEmptyString;
    unsigned int uiAvailable = uiLength - uiStart;
    // A count of 0 means everything up to the end, as does a count larger than what is left.
    if (uiCount == 0 || uiCount > uiAvailable)
        uiCount = uiAvailable;
    Zt_UTF16 const* pusFrom = Units() + uiStart;
    unsigned int uiTaken = 0;
    // The stop unit itself is not taken, and a stop of 0 switches the test off. "key=value" from 0
    // with '=' gives "key".
    while (uiTaken < uiCount && (ulStop == 0 || pusFrom[uiTaken] != ulStop))
        ++uiTaken;
    if (uiTaken == 0)
        return ms_ckEmptyString;
    Zt_String kResult;
    kResult.SetUnits(pusFrom, uiTaken);
    return kResult;
}

unsigned int Zt_String::CutString(unsigned int uiPosition, Zt_String* pkLeft, Zt_String* pkRight,
                                  unsigned long ulStop) const
{
    if (m_kData.GetQuantity() == 0)
        return 0;
    unsigned int uiLength = GetLength();
    unsigned int uiCut = uiPosition < uiLength ? uiPosition : uiLength;
    if (ulStop != 0)
    {
        // The cut moves back to just behind the nearest stop unit before it. For "a/b/cd" with
        // position 5 and '/', it ends at 4: the left part is "a/b/", the right part is "cd" and
        // the result is 8, the offset in bytes. Without a stop unit the cut is 0 and the right
        // part gets the whole text.
        unsigned int uiStop = uiCut;
        while (uiStop > 0 && Units()[uiStop - 1] != ulStop)
            --uiStop;
        uiCut = uiStop;
    }
    // Either part may be this string: both are taken from the text as it was.
    Zt_String kSource(*this);
    Zt_UTF16 const* pusSource = kSource.Units();
    if (pkLeft != nullptr)
        pkLeft->SetUnits(pusSource, uiCut);
    if (pkRight != nullptr)
        pkRight->SetUnits(pusSource + uiCut, uiLength - uiCut);
    return uiCut * 2;
}

// Takes uiQuantity as the full byte count, terminator included, and adds none itself, so the
// caller's bytes must already end in a zero unit. Without bCopy the string takes over the block,
// which the caller must then no longer free.
void Zt_String::AssignBuffer(char* pcBuffer, unsigned int uiQuantity, bool bCopy)
{
    char* pcOwn = Bytes();
    // Given its own start address, the string only changes its size; copying or adopting the block
    // would make it release the bytes it is about to use.
    if (pcBuffer != nullptr && pcBuffer == pcOwn)
    {
        m_kData.SetQuantity(uiQuantity, true);
        return;
    }
    if (bCopy && pcBuffer != nullptr)
    {
        if (Owns(pcBuffer))
        {
            // A pointer into the middle of the own text is moved to the same offset in a copy,
            // because Resize may discard the bytes.
            Zt_String kOld(*this);
            AssignBuffer(kOld.Bytes() + (pcBuffer - pcOwn), uiQuantity, true);
            return;
        }
        if (Resize(uiQuantity) && uiQuantity > 0)
            std::memcpy(Bytes(), pcBuffer, uiQuantity);
        return;
    }
    if (pcBuffer == nullptr)
    {
        m_kData.SetQuantity(0, false);
        if (uiQuantity > 0)
            Resize(uiQuantity);
        return;
    }
    // Adopts the caller's block as the storage (a quantity of 0 frees it).
    m_kData = Zt_TArray<char>(uiQuantity, pcBuffer);
}

void Zt_String::ApplyCustomConversion(Zt_StringConverter& kConverter)
{
    // The converter gets the byte array by reference, terminator included, while the length leaves
    // the terminator out. Later length queries go by the quantity it leaves behind.
    StringConverter(m_kData, GetFormat(), GetLength(), &kConverter);
}

void StringConverter(Zt_TArray<char>& kData, Zt_String::eStringFormat_t eFormat, unsigned int uiLength,
                     Zt_StringConverter* pkConverter)
{
    if (pkConverter != nullptr)
        pkConverter->Convert(kData, eFormat, uiLength);
}

// ---------------------------------------------------------------------------------------------
// Comparison (on the little-endian storage bytes, so not in code-point order)

int Zt_String::Compare(Zt_String const& kA, Zt_String const& kB)
{
    if (kA.m_kData.GetQuantity() == 0 || kB.m_kData.GetQuantity() == 0)
    {
        // A string without storage and one with only a terminator compare as equal.
        bool bEmptyA = kA.IsEmpty();
        bool bEmptyB = kB.IsEmpty();
        if (bEmptyA == bEmptyB)
            return 0;
        return bEmptyA ? -1 : 1;
    }
    unsigned int uiSizeA = kA.GetSize();
    unsigned int uiSizeB = kB.GetSize();
    unsigned int uiCommon = uiSizeA < uiSizeB ? uiSizeA : uiSizeB;
    // The low byte of a unit comes first in memory, so U+0100, stored as 00 01, sorts before 'A',
    // stored as 41 00. The order is consistent, but it is not alphabetical.
    int iResult = uiCommon > 0 ? std::memcmp(kA.Bytes(), kB.Bytes(), uiCommon) : 0;
    if (iResult != 0)
        return iResult < 0 ? -1 : 1;
    if (uiSizeA == uiSizeB)
        return 0;
    // When one text is the beginning of the other, the shorter one comes first.
    return uiSizeA < uiSizeB ? -1 : 1;
}

bool Zt_String::operator==(Zt_String const& kOther) const
{
    unsigned int uiSize = GetSize();
    if (uiSize != kOther.GetSize())
        return false;
    // The sizes are equal here, so if either string has no storage both texts are empty; memcmp is
    // not given a null pointer.
    if (m_kData.GetQuantity() == 0 || kOther.m_kData.GetQuantity() == 0)
        return true;
    return uiSize == 0 || std::memcmp(Bytes(), kOther.Bytes(), uiSize) == 0;
}

bool Zt_String::operator<(Zt_String const& kOther) const
{
    return Compare(*this, kOther) < 0;
}

bool Zt_String::operator>(Zt_String const& kOther) const
{
    return Compare(*this, kOther) > 0;
}

// ---------------------------------------------------------------------------------------------
// Concatenation

Zt_String Zt_String::operator+(Zt_String const& kOther) const
{
    if (m_kData.GetQuantity() == 0)
        return kOther;
    unsigned int uiSizeA = GetSize();
    unsigned int uiSizeB = kOther.GetSize();
    Zt_String kResult;
    // When the storage cannot be had, the result is an empty string and not one of the operands.
    if (!kResult.Resize(uiSizeA + uiSizeB + 2))
        return kResult;
    char* pcDest = kResult.Bytes();
    std::memcpy(pcDest, Bytes(), uiSizeA);
    if (uiSizeB > 0)
        std::memcpy(pcDest + uiSizeA, kOther.Bytes(), uiSizeB);
    pcDest[uiSizeA + uiSizeB] = 0;
    pcDest[uiSizeA + uiSizeB + 1] = 0;
    return kResult;
}

Zt_String Zt_String::operator+(char const* pcText) const
{
    return *this + Zt_String(pcText);
}

Zt_String operator+(char const* pcText, Zt_String const& kString)
{
    return Zt_String(pcText) + kString;
}

Zt_String& Zt_String::operator+=(Zt_String const& kOther)
{
    if (m_kData.GetQuantity() == 0)
        return *this = kOther;
    // Growing the storage could move the bytes while Append reads them, so the string is appended
    // from a copy.
    if (&kOther == this)
    {
        Zt_String kCopy(kOther);
        Append(kCopy.Bytes(), kCopy.GetSize());
        return *this;
    }
    // If kOther has no storage, this passes null with size 0, and Append then skips the copy and
    // rewrites the terminator.
    Append(kOther.Bytes(), kOther.GetSize());
    return *this;
}

Zt_String& Zt_String::operator+=(char const* pcText)
{
    return *this += Zt_String(pcText);
}

Zt_String& Zt_String::operator+=(char cCharacter)
{
    // Widened through unsigned char, so that byte 0xE9 becomes unit 0x00E9 and not 0xFFE9 where
    // char is signed.
    return *this += static_cast<unsigned short>(static_cast<unsigned char>(cCharacter));
}

#pragma once

#include "zt/Zt_TArray.h"

#include <cstring>
#include <utility>

typedef char Zt_Char;
typedef unsigned char Zt_UTF8;
typedef unsigned short Zt_UTF16;

class Zt_StringConverter;

// Text as UTF-16 code units ending in a zero unit. The byte array's quantity is always the
// text's size plus the terminator; the room behind it is the array's own business.
class Zt_String
{
public:
    enum eStringFormat_t
    {
        eASCII = 0,
        eUTF8 = 1,
        eUTF16 = 2
    };

    // Copy of "" (two bytes of storage); usable from static initialisers of any file that
    // includes this header.
    static Zt_String const& ms_ckEmptyString;

    // Inline for the common start without text, which then never leaves the caller's registers.
    Zt_String(char const* pcText = nullptr, unsigned int uiCount = 0, eStringFormat_t eFormat = eASCII)
    {
        if (pcText != nullptr)
            Construct(pcText, uiCount, eFormat);
    }
    Zt_String(unsigned short const* pusUnits, unsigned int uiCount);
    Zt_String(wchar_t const* pwcText, unsigned int uiCount);
    Zt_String(Zt_String const& kOther);
    // Takes the other's storage; the other is left without storage.
    Zt_String(Zt_String&& kOther) noexcept : m_kData(std::move(kOther.m_kData)) {}
    explicit Zt_String(int const& iValue);
    explicit Zt_String(unsigned int const& uiValue);
    Zt_String(float const& fValue, unsigned char const& ucDecimals);
    explicit Zt_String(void const* pValue);
    Zt_String(char cCharacter, int iRepeat);
    // The destructor, the copy and the text pointer are inline: a text built in a loop then stays
    // the caller's own, and the compiler keeps its counts in registers.
    ~Zt_String() = default;

    Zt_String& operator=(Zt_String const& kOther)
    {
        if (&kOther != this)
        {
            // The array copies into the storage it has when the text fits.
            m_kData = kOther.m_kData;
            if (m_kData.GetQuantity() != kOther.m_kData.GetQuantity())
                m_kData.SetQuantity(0, false);
        }
        return *this;
    }
    Zt_String& operator=(Zt_String&& kOther) noexcept
    {
        m_kData = std::move(kOther.m_kData);
        return *this;
    }

    unsigned int FromASCII(char const* pcText);
    unsigned int FromUTF8(unsigned char const* pucText);
    unsigned int FromUTF16(unsigned short const* pusText);
    unsigned int FromInt(int const& iValue);
    unsigned int FromUInt(unsigned int const& uiValue);
    unsigned int FromFloat(float const& fValue, unsigned int const& uiDecimals);
    unsigned int FromPointer(void const* pValue);

    unsigned int ToASCII(char* pcDest) const;
    unsigned int ToUTF8(unsigned char* pucDest) const;
    unsigned int ToUnicode(wchar_t* pwcDest) const;
    unsigned int ToUTF16(unsigned short* pusDest) const;
    // A new zero-terminated copy in that encoding (Latin-1 drops characters above 255). The
    // caller owns it and frees it with delete[] (not free); null only when memory ran out.
    char* ToASCII_Alloc() const;
    unsigned char* ToUTF8_Alloc() const;
    unsigned char* ToUnicode_Alloc() const;
    unsigned short* ToUTF16_Alloc() const;

    // Converters: a null destination only measures; otherwise the text and its terminator are
    // written. Each returns the byte size of the converted text without terminator.
    unsigned int ASCIIToUTF16(Zt_Char const* pcSrc, Zt_UTF16* pusDest) const;
    unsigned int ASCIIToUTF8(Zt_Char const* pcSrc, Zt_UTF8* pucDest) const;
    unsigned int UTF8ToUTF16(Zt_UTF8 const* pucSrc, Zt_UTF16* pusDest) const;
    unsigned int UTF8ToASCII(Zt_UTF8 const* pucSrc, Zt_Char* pcDest) const;
    unsigned int UTF16ToUTF8(Zt_UTF16 const* pusSrc, Zt_UTF8* pucDest) const;
    unsigned int UTF16ToASCII(Zt_UTF16 const* pusSrc, Zt_Char* pcDest) const;
    unsigned int ASCIIToASCII(Zt_Char const* pcSrc, Zt_Char* pcDest) const;
    unsigned int UTF8ToUTF8(Zt_UTF8 const* pucSrc, Zt_UTF8* pucDest) const;
    unsigned int UTF16ToUTF16(Zt_UTF16 const* pusSrc, Zt_UTF16* pusDest) const;

    // A null pointer measures the string's own storage.
    unsigned int GetLengthASCII(Zt_Char const* pcText = nullptr) const;
    unsigned int GetLengthUTF8(Zt_UTF8 const* pucText = nullptr) const;
    unsigned int GetLengthUTF16(Zt_UTF16 const* pusText = nullptr) const;
    unsigned int GetSizeASCII(Zt_Char const* pcText = nullptr) const;
    unsigned int GetSizeUTF8(Zt_UTF8 const* pucText = nullptr) const;
    unsigned int GetSizeUTF16(Zt_UTF16 const* pusText = nullptr) const;

    static unsigned int GetCharacterSize(char const* pcChar, eStringFormat_t eFormat);
    static unsigned int GetCharacterUTF32(char const* pcChar, eStringFormat_t eFormat);
    unsigned int CharacterIndexToByteIndex(char const* pcText, unsigned int uiIndex,
                                           eStringFormat_t eFormat) const;
    unsigned int GetCharacterUTF32At(unsigned int uiIndex) const;
    Zt_String GetCharacterAt(unsigned int uiIndex) const;

    unsigned int GetLength() const;
    unsigned int GetSize() const;
    bool IsEmpty() const { return m_kData.GetQuantity() < 3; }
    void Empty();
    eStringFormat_t GetFormat() const { return eUTF16; }
    Zt_UTF16 const* GetInternalUTF16() const
    {
        return m_kData.GetQuantity() == 0 ? &ms_cusZeroUnit : reinterpret_cast<Zt_UTF16 const*>(&m_kData[0]);
    }
    Zt_UTF8 const* GetInternalUTF8() const;
    Zt_UTF8 const* GetInternalUnicode() const { return GetInternalUTF8(); }
    Zt_Char const* GetInternalASCII() const;

    bool ToInt(int& iValue) const;
    bool ToUInt(unsigned int& uiValue) const;
    bool ToFloat(float& fValue) const;

    unsigned int Find(Zt_String const& kNeedle, unsigned int const& uiStart, bool bBackward) const;
    unsigned int FindFirstOf(Zt_TArray<Zt_String*> const& kCandidates, unsigned int const& uiStart,
                             unsigned int& uiIndex) const;
    unsigned int FindLastOf(Zt_TArray<Zt_String*> const& kCandidates, unsigned int const& uiStart,
                            unsigned int& uiIndex) const;

    Zt_String SubString(unsigned int uiStart, unsigned int uiCount, unsigned long ulStop = 0) const;
    unsigned int CutString(unsigned int uiPosition, Zt_String* pkLeft, Zt_String* pkRight,
                           unsigned long ulStop = 0) const;
    void AssignBuffer(char* pcBuffer, unsigned int uiQuantity, bool bCopy);
    void ApplyCustomConversion(Zt_StringConverter& kConverter);

    bool operator==(Zt_String const& kOther) const;
    bool operator!=(Zt_String const& kOther) const { return !(*this == kOther); }
    bool operator<(Zt_String const& kOther) const;
    bool operator>(Zt_String const& kOther) const;

    Zt_String operator+(Zt_String const& kOther) const;
    Zt_String operator+(char const* pcText) const;
    Zt_String& operator+=(Zt_String const& kOther);
    Zt_String& operator+=(char const* pcText);
    Zt_String& operator+=(char cCharacter);
    // uiRemoved units from uiAt replaced by uiCount units, in place: an edit of a long text
    // moves only what follows it.
    void ReplaceUnits(unsigned int uiAt, unsigned int uiRemoved, Zt_UTF16 const* pusUnits,
                      unsigned int uiCount);
    // Inline: text is often built one unit at a time. The quantity goes from one append to the
    // next through an add alone, and one store writes the unit over the old terminator and the
    // new terminator behind it, so the array clears nothing.
    Zt_String& operator+=(unsigned short usUnit)
    {
        unsigned int uiQuantity = m_kData.GetQuantity();
        // One test for an even quantity of at least 2 (below 2 GiB, past which the other
        // path serves as well).
        if (__builtin_expect(((uiQuantity - 2) & 0x80000001u) == 0, 1))
        {
            if (m_kData.SetQuantityUnfilled(uiQuantity + 2))
                *reinterpret_cast<UnitPair*>(&m_kData[uiQuantity - 2]) = UnitPair{usUnit, 0};
        }
        else
        {
            // No storage yet, or an odd byte count from a foreign buffer: the unit may lie
            // unaligned.
            unsigned int uiAt = uiQuantity < 2 ? 0 : uiQuantity - 2;
            const UnitPair kPair = {usUnit, 0};
            if (m_kData.SetQuantityUnfilled(uiAt + 4))
                std::memcpy(&m_kData[uiAt], &kPair, 4);
        }
        return *this;
    }

private:
    static constexpr Zt_UTF16 ms_cusZeroUnit = 0;

    void Construct(char const* pcText, unsigned int uiCount, eStringFormat_t eFormat);
    // A unit and the terminator behind it. Stored as units, not through char: a char store may
    // alias any count, which the compiler would then read back from memory after every append.
    typedef Zt_UTF16 UnitPair __attribute__((vector_size(4), aligned(2)));
    char* Bytes() const;
    Zt_UTF16 const* Units() const;
    bool Owns(void const* pData) const;
    bool Resize(unsigned int uiQuantity);
    void SetUnits(Zt_UTF16 const* pusUnits, unsigned int uiCount);
    void Append(char const* pcBytes, unsigned int uiSize);
    unsigned int ConvertFrom(char const* pcText, eStringFormat_t eFormat);
    // The From* conversions: measure, size the buffer, convert.
    template <typename CharT, unsigned int (Zt_String::*Convert)(CharT const*, Zt_UTF16*) const>
    unsigned int ConvertIn(CharT const* pText);
    static int Compare(Zt_String const& kA, Zt_String const& kB);
    bool MatchesAt(Zt_String const& kNeedle, unsigned int uiPos) const;
    int MatchCandidatesAt(Zt_TArray<Zt_String*> const& kCandidates, unsigned int uiPos,
                          unsigned int& uiIndex) const;

    Zt_TArray<char> m_kData;
};

Zt_String operator+(char const* pcText, Zt_String const& kString);

// Hook for applications that rewrite a string's storage in place (for example a shaping pass).
class Zt_StringConverter
{
public:
    virtual void Convert(Zt_TArray<char>& kData, Zt_String::eStringFormat_t eFormat,
                         unsigned int uiLength) = 0;
    virtual ~Zt_StringConverter() {}
};

void StringConverter(Zt_TArray<char>& kData, Zt_String::eStringFormat_t eFormat, unsigned int uiLength,
                     Zt_StringConverter* pkConverter);

// Builds ms_ckEmptyString before the static objects of every file that includes this header
// and keeps it until the last of them is gone.
static struct Zt_StringStaticInit
{
    Zt_StringStaticInit();
    ~Zt_StringStaticInit();
} s_kZtStringStaticInit;

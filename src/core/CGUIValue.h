#pragma once

#include "core/CGUIStreamableObject.h"
#include "zt/Zt_String.h"

// The framework's variant value: application data, global properties and the value
// handed to observers. Holds a type code, a text for TYPE_STRING and 8 raw bytes
// shared by every other type (narrow types in the low bytes). A store of a 1- or
// 2-byte type writes only those bytes; the others keep what they held.
class CGUIStreamReader;

class CGUIValue : public CGUIStreamableObject
{
public:
    enum GUIValue_t : int
    {
        TYPE_INT = 0,
        TYPE_FLOAT = 1,
        TYPE_STRING = 2,
        TYPE_COLOR = 3,
        TYPE_BOOL = 4,
        TYPE_BYTE = 5,
        TYPE_UBYTE = 6,
        TYPE_CHAR = 7,
        TYPE_WCHAR = 8,
        TYPE_SHORT = 9,
        TYPE_USHORT = 10,
        TYPE_UINT = 11,
        TYPE_VALUE = 12,
        TYPE_FIX = 13,
        TYPE_POINTER = 14
    };

    // The type read under pcTag; a number no type has refuses the file.
    static GUIValue_t ReadType(CGUIStreamReader& rkReader, const char* pcTag);
    // "int", "float" ... as the table of value types names them; "?" for an unlisted code.
    static const char* TypeName(GUIValue_t eType);

    static const Zt_String ms_TrueString;
    static const Zt_String ms_FalseString;

    CGUIValue();
    CGUIValue(bool bValue);
    CGUIValue(signed char cValue);
    CGUIValue(unsigned char ucValue);
    CGUIValue(char cValue);
    // A 16-bit code unit: TYPE_WCHAR, not TYPE_USHORT.
    CGUIValue(unsigned short usValue);
    CGUIValue(short sValue);
    CGUIValue(int iValue);
    CGUIValue(unsigned int uiValue);
    CGUIValue(double dValue);
    CGUIValue(const char* pcText);
    // Keeps the text whatever the type; only TYPE_COLOR also parses it ("0x..." or
    // bare hexadecimal digits).
    CGUIValue(const Zt_String& kText, const GUIValue_t& eType);
    CGUIValue(void* pValue);
    CGUIValue(const CGUIValue& kOther);
    ~CGUIValue() override;

    // Takes the other's type; copies the text for TYPE_STRING (raw bytes untouched),
    // else empties the text and copies the raw bytes in the width of the type.
    CGUIValue& operator=(const CGUIValue& kOther);

    GUIValue_t GetType() const { return m_eType; }

    // Never fail: unparsable text gives 0, unlisted types give 0, false or "".
    bool ToBool() const;
    signed char ToByte() const;
    unsigned char ToUByte() const;
    char ToChar() const;
    unsigned short ToWChar() const;
    short ToShort() const;
    unsigned short ToUShort() const;
    int ToInt() const;
    unsigned int ToUInt() const;
    float ToFloat() const;
    float ToValue() const;
    int ToFix() const;
    Zt_String ToString() const;
    const void* ToPointer() const;

    // False for TYPE_POINTER and unlisted codes, which leave the value unchanged.
    bool ConvertTo(const GUIValue_t& eType);
    bool IsConvertibleTo(const GUIValue_t& eType) const;

    void ReadFromStream() override;
    // Never writes a class ID or closing tag, whatever the flag.
    void WriteToStream(bool bWriteClassID) override;

private:
    void ClearRaw();
    unsigned int Raw32() const;
    float RawFloat() const;
    void SetRaw(const void* pData, unsigned int uiBytes);
    template <typename T> void SetRawAs(T value) { SetRaw(&value, sizeof(T)); }

    GUIValue_t m_eType;
    Zt_String m_kText;
    unsigned char m_aucRaw[8];
};

// Both operands are converted to the left operand's type.
bool operator==(const CGUIValue& kA, const CGUIValue& kB);
bool operator!=(const CGUIValue& kA, const CGUIValue& kB);
bool operator<(const CGUIValue& kA, const CGUIValue& kB);
bool operator>(const CGUIValue& kA, const CGUIValue& kB);

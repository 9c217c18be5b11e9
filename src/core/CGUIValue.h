#pragma once

#include "core/CGUIStreamableObject.h"
#include "zt/Zt_String.h"

// The framework's variant value: application data, global properties and the value
// handed to observers. Holds a type code, a text for TYPE_STRING and 8 raw bytes
// shared by every other type (narrow types in the low bytes).
class CGUIValue : public CGUIStreamableObject
{
public:
    enum GUIValue_t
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
    CGUIValue(void* pValue);
    CGUIValue(const CGUIValue& kOther);
    ~CGUIValue() override;

    // Takes the other's type; copies the text for TYPE_STRING (raw bytes untouched),
    // else empties the text and copies the raw bytes in the width of the type.
    CGUIValue& operator=(const CGUIValue& kOther);

    GUIValue_t GetType() const { return m_eType; }

    // Never fail: unparsable text and unlisted types give 0.
    int ToInt() const;
    unsigned int ToUInt() const;

private:
    void ClearRaw();
    unsigned int Raw32() const;
    void SetRaw(const void* pData, unsigned int uiBytes);

    GUIValue_t m_eType;
    Zt_String m_kText;
    unsigned char m_aucRaw[8];
};

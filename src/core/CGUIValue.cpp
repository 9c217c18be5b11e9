/*
 * Holds one value whose type is chosen at run time, as text in m_kText or as raw bytes in
 * m_aucRaw, with m_eType saying how to read them. The conversion methods start from the current
 * type, many of them by way of ToInt or ToString, and ConvertTo stores such a result before it
 * changes m_eType. A stream holds the type code first and then the value in a form that depends on
 * it. The comparison operators convert both sides to the left operand's type. Text that does not
 * parse and types without a rule give zero, false or empty instead of an error.
 */
#include "core/CGUIValue.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "zt/Zt_Printf.h"

#include <cstdint>
#include <cstring>

// The texts ToString gives for a bool. ToBool compares a string with the first one only, so
// "false" and "1" are both false.
const Zt_String CGUIValue::ms_TrueString("true");
const Zt_String CGUIValue::ms_FalseString("false");

namespace
{
const unsigned int cuiCurrentVersion = 2;
const char* const XMLTAG_TYPE_OLD = "Type";
const char* const XMLTAG_PROPERTYTYPE = "PropertyType";
const char* const XMLTAG_PROPERTYVALUE = "PropertyValue";

// A text that does not parse as a whole counts as 0.
int ParseInt(const Zt_String& kText)
{
    int iValue = 0;
    return kText.ToInt(iValue) ? iValue : 0;
}

float ParseFloat(const Zt_String& kText)
{
    float fValue = 0.0f;
    return kText.ToFloat(fValue) ? fValue : 0.0f;
}

// Truncation toward zero. A NaN or a number outside the 32-bit range gives
// 0x80000000, what the processor's own conversion gives, instead of undefined behaviour.
int TruncateToInt(float fValue)
{
    // The upper bound is excluded because 2147483648 does not fit an int. A NaN fails both
    // comparisons and so takes the fallback; -2.7 gives -2.
    if (fValue >= -2147483648.0f && fValue < 2147483648.0f)
    {
        return static_cast<int>(fValue);
    }
    return INT32_MIN;
}

int FixFromFloat(float fValue)
{
    // 16.16 fixed point: 1.5 becomes 98304 (0x18000). 32768.0 reaches 2^31 and gives INT32_MIN.
    return TruncateToInt(fValue * 65536.0f);
}

float FloatFromFix(unsigned int uiFix)
{
    // The cast to int restores the sign before scaling: 0xFFFF8000 is -32768 and gives -0.5.
    return static_cast<float>(static_cast<int>(uiFix)) * (1.0f / 65536.0f);
}

// An integer moved into the high 16 bits, modulo 2^32.
int FixFromInt(int iValue)
{
    // Shifting unsigned avoids overflow of a signed number; 3 gives 0x30000, and 65536 loses its
    // bits and gives 0.
    return static_cast<int>(static_cast<unsigned int>(iValue) << 16);
}

bool IsListed(CGUIValue::GUIValue_t eType)
{
    // A negative code turns into a large unsigned number and fails the same test.
    return static_cast<unsigned int>(eType) <= CGUIValue::TYPE_POINTER;
}
} // namespace

CGUIValue::CGUIValue() : m_eType(TYPE_INT)
{
    ClearRaw();
}

CGUIValue::CGUIValue(bool bValue) : m_eType(TYPE_BOOL)
{
    ClearRaw();
    m_aucRaw[0] = bValue ? 1 : 0;
}

CGUIValue::CGUIValue(signed char cValue) : m_eType(TYPE_BYTE)
{
    ClearRaw();
    SetRawAs(cValue);
}

CGUIValue::CGUIValue(unsigned char ucValue) : m_eType(TYPE_UBYTE)
{
    ClearRaw();
    SetRawAs(ucValue);
}

CGUIValue::CGUIValue(char cValue) : m_eType(TYPE_CHAR)
{
    ClearRaw();
    SetRawAs(cValue);
}

// An unsigned short is taken as a character, not a number: 55 is '7', and ToInt then gives 7.
CGUIValue::CGUIValue(unsigned short usValue) : m_eType(TYPE_WCHAR)
{
    ClearRaw();
    SetRawAs(usValue);
}

CGUIValue::CGUIValue(short sValue) : m_eType(TYPE_SHORT)
{
    ClearRaw();
    SetRawAs(sValue);
}

CGUIValue::CGUIValue(int iValue) : m_eType(TYPE_INT)
{
    ClearRaw();
    SetRawAs(iValue);
}

CGUIValue::CGUIValue(unsigned int uiValue) : m_eType(TYPE_UINT)
{
    ClearRaw();
    SetRawAs(uiValue);
}

CGUIValue::CGUIValue(double dValue) : m_eType(TYPE_FLOAT)
{
    ClearRaw();
    SetRawAs<float>(static_cast<float>(dValue));
}

CGUIValue::CGUIValue(const char* pcText) : m_eType(TYPE_STRING), m_kText(pcText)
{
    ClearRaw();
}

CGUIValue::CGUIValue(const Zt_String& kText, const GUIValue_t& eType) : m_eType(eType), m_kText(kText)
{
    ClearRaw();
    if (eType != TYPE_COLOR)
    {
        return;
    }
    char* pcText = kText.ToASCII_Alloc();
    if (pcText == nullptr)
    {
        return;
    }
    // "%u" reads a "0x" prefix as hexadecimal; bare digits are hexadecimal too.
    const bool bPrefixed = pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X');
    unsigned int uiColor = 0;
    Zt_sscanf(pcText, bPrefixed ? "%u" : "%x", &uiColor);
    delete[] pcText;
    // The text stays in m_kText, but a colour is read from its raw bits: "ff" comes back from
    // ToString as "0xff".
    SetRawAs(uiColor);
}

CGUIValue::CGUIValue(void* pValue) : m_eType(TYPE_POINTER)
{
    ClearRaw();
    SetRawAs(pValue);
}

CGUIValue::CGUIValue(const CGUIValue& kOther)
    : CGUIStreamableObject(kOther), m_eType(kOther.m_eType), m_kText(kOther.m_kText)
{
    // All bytes and the text are copied, whatever the type, while the assignment operator copies
    // only what the type uses.
    std::memcpy(m_aucRaw, kOther.m_aucRaw, sizeof(m_aucRaw));
}

CGUIValue::~CGUIValue() {}

CGUIValue& CGUIValue::operator=(const CGUIValue& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    m_eType = kOther.m_eType;
    if (m_eType == TYPE_STRING)
    {
        m_kText = kOther.m_kText;
        return *this;
    }
    if (!m_kText.IsEmpty())
    {
        m_kText.Empty();
    }
    switch (m_eType)
    {
    case TYPE_BOOL:
    case TYPE_BYTE:
    case TYPE_UBYTE:
    case TYPE_CHAR:
        // Only the first byte is replaced; the others keep what the target held before, and
        // WriteToStream includes them for these types. On a little-endian machine an int
        // 0x12345678 overwritten by a true bool is written as 0x12345601.
        SetRaw(kOther.m_aucRaw, 1);
        break;
    case TYPE_WCHAR:
    case TYPE_SHORT:
    case TYPE_USHORT:
        SetRaw(kOther.m_aucRaw, 2);
        break;
    case TYPE_INT:
    case TYPE_FLOAT:
    case TYPE_COLOR:
    case TYPE_UINT:
    case TYPE_VALUE:
    case TYPE_FIX:
        SetRaw(kOther.m_aucRaw, 4);
        break;
    case TYPE_POINTER:
        SetRaw(kOther.m_aucRaw, 8);
        break;
    default:
        break;
    }
    return *this;
}

bool CGUIValue::ToBool() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_COLOR:
    case TYPE_UINT:
    case TYPE_FIX:
        return Raw32() != 0;
    case TYPE_FLOAT:
    case TYPE_VALUE:
        return RawFloat() != 0.0f;
    case TYPE_STRING:
        return m_kText == ms_TrueString;
    case TYPE_BOOL:
    case TYPE_BYTE:
    case TYPE_UBYTE:
    case TYPE_CHAR:
        return m_aucRaw[0] != 0;
    case TYPE_WCHAR:
    case TYPE_SHORT:
    case TYPE_USHORT:
        return m_aucRaw[0] != 0 || m_aucRaw[1] != 0;
    // Pointers end here as well: even one that is not null gives false.
    default:
        return false;
    }
}

signed char CGUIValue::ToByte() const
{
    // Keeps the low 8 bits: 300 gives 44.
    return static_cast<signed char>(ToInt());
}

unsigned char CGUIValue::ToUByte() const
{
    return static_cast<unsigned char>(ToInt());
}

char CGUIValue::ToChar() const
{
    if (m_eType == TYPE_CHAR)
    {
        return static_cast<char>(m_aucRaw[0]);
    }
    // Other types give the first character of their text: 42 gives '4' and a true bool 't'.
    char* pcText = ToString().ToASCII_Alloc();
    if (pcText == nullptr)
    {
        return 0;
    }
    const char cFirst = pcText[0];
    delete[] pcText;
    return cFirst;
}

unsigned short CGUIValue::ToWChar() const
{
    if (m_eType == TYPE_WCHAR)
    {
        unsigned short usUnit;
        std::memcpy(&usUnit, m_aucRaw, 2);
        return usUnit;
    }
    // The temporary string lives until the end of this statement, so its buffer is still valid
    // when the first unit is read.
    return ToString().GetInternalUTF16()[0];
}

short CGUIValue::ToShort() const
{
    return static_cast<short>(ToInt());
}

unsigned short CGUIValue::ToUShort() const
{
    return static_cast<unsigned short>(ToInt());
}

int CGUIValue::ToInt() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_COLOR:
    case TYPE_UINT:
        // Values above the int range turn negative, 4294967295 into -1; ToUInt casts them back
        // without loss.
        return static_cast<int>(Raw32());
    case TYPE_FLOAT:
    case TYPE_VALUE:
        return TruncateToInt(RawFloat());
    case TYPE_STRING:
        return ParseInt(m_kText);
    case TYPE_BOOL:
        return m_aucRaw[0] != 0 ? 1 : 0;
    case TYPE_BYTE:
        return static_cast<signed char>(m_aucRaw[0]);
    case TYPE_UBYTE:
        return m_aucRaw[0];
    case TYPE_SHORT:
    {
        short sValue;
        std::memcpy(&sValue, m_aucRaw, 2);
        return sValue;
    }
    case TYPE_USHORT:
    {
        unsigned short usValue;
        std::memcpy(&usValue, m_aucRaw, 2);
        return usValue;
    }
    case TYPE_CHAR:
    {
        // The character is read as a one-character number: '7' gives 7, 'x' gives 0.
        const Zt_String kText(static_cast<char>(m_aucRaw[0]), 1);
        return ParseInt(kText);
    }
    case TYPE_WCHAR:
    {
        unsigned short ausUnit[2] = {0, 0};
        std::memcpy(ausUnit, m_aucRaw, 2);
        const Zt_String kText(ausUnit, 1);
        return ParseInt(kText);
    }
    // 0xFFFF8000, which stands for -0.5, gives -1 here, while the same number held as TYPE_FLOAT
    // gives 0.
    case TYPE_FIX:
        // The integer part rounded down: an arithmetic shift of the 16.16 value.
        return static_cast<int>(Raw32()) >> 16;
    default:
        return 0;
    }
}

unsigned int CGUIValue::ToUInt() const
{
    // A float goes through the int range first: 3e9 gives 0x80000000, and -1.0 gives 4294967295.
    return static_cast<unsigned int>(ToInt());
}

float CGUIValue::ToFloat() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_BYTE:
    case TYPE_SHORT:
    case TYPE_CHAR:
    case TYPE_WCHAR:
        return static_cast<float>(ToInt());
    case TYPE_UBYTE:
    case TYPE_USHORT:
    case TYPE_COLOR:
    case TYPE_UINT:
        // Through ToUInt, so that 4294967295 gives about 4.29e9 and not -1.
        return static_cast<float>(ToUInt());
    case TYPE_FLOAT:
    case TYPE_VALUE:
        return RawFloat();
    case TYPE_STRING:
        return ParseFloat(m_kText);
    case TYPE_BOOL:
        return m_aucRaw[0] != 0 ? 1.0f : 0.0f;
    case TYPE_FIX:
        return FloatFromFix(Raw32());
    default:
        return 0.0f;
    }
}

float CGUIValue::ToValue() const
{
    return ToFloat();
}

int CGUIValue::ToFix() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_BYTE:
    case TYPE_SHORT:
    case TYPE_UBYTE:
    case TYPE_USHORT:
    case TYPE_COLOR:
    case TYPE_UINT:
    case TYPE_CHAR:
    case TYPE_WCHAR:
        // Integers wrap at 16 bits, 40000 giving -25536.0, whereas a float out of range gives
        // INT32_MIN, which is -32768.0.
        return FixFromInt(ToInt());
    case TYPE_FLOAT:
    case TYPE_VALUE:
        return FixFromFloat(RawFloat());
    case TYPE_STRING:
    {
        float fValue = 0.0f;
        return m_kText.ToFloat(fValue) ? FixFromFloat(fValue) : 0;
    }
    case TYPE_BOOL:
        return m_aucRaw[0] != 0 ? 0x10000 : 0;
    case TYPE_FIX:
        return static_cast<int>(Raw32());
    default:
        return 0;
    }
}

Zt_String CGUIValue::ToString() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_BYTE:
    case TYPE_SHORT:
    // A fixed-point number loses its fraction in text: 1.5 gives "1" and -0.5 gives "-1".
    case TYPE_FIX:
        return Zt_String(ToInt());
    case TYPE_UBYTE:
    case TYPE_USHORT:
    case TYPE_UINT:
        return Zt_String(ToUInt());
    case TYPE_FLOAT:
    case TYPE_VALUE:
        return Zt_String(RawFloat(), static_cast<unsigned char>(6));
    case TYPE_STRING:
        return m_kText;
    case TYPE_COLOR:
    case TYPE_POINTER:
    {
        const unsigned int uiBits = Raw32();
        // "%#x" writes a plain "0" without prefix for zero, hence the case of its own. Other
        // numbers are not padded: 255 gives "0xff".
        if (uiBits == 0)
        {
            return Zt_String("0x00000000");
        }
        char acBuffer[11];
        Zt_snprintf(acBuffer, sizeof(acBuffer), "%#x", uiBits);
        return Zt_String(acBuffer);
    }
    case TYPE_BOOL:
        return m_aucRaw[0] != 0 ? ms_TrueString : ms_FalseString;
    case TYPE_CHAR:
        return Zt_String(static_cast<char>(m_aucRaw[0]), 1);
    case TYPE_WCHAR:
    {
        unsigned short ausUnit[2] = {0, 0};
        std::memcpy(ausUnit, m_aucRaw, 2);
        return Zt_String(ausUnit, 1);
    }
    default:
        return Zt_String();
    }
}

const void* CGUIValue::ToPointer() const
{
    if (m_eType != TYPE_POINTER)
    {
        return nullptr;
    }
    void* pValue;
    std::memcpy(&pValue, m_aucRaw, sizeof(pValue));
    return pValue;
}

bool CGUIValue::ConvertTo(const GUIValue_t& eType)
{
    // The new value is computed from the old type, so m_eType may change only after the switch. An
    // unsupported target returns before anything has changed. Storage the new type does not use
    // keeps its content: a string "42" turned into TYPE_INT still has its text.
    switch (eType)
    {
    case TYPE_STRING:
        m_kText = ToString();
        break;
    case TYPE_INT:
        SetRawAs<int>(ToInt());
        break;
    case TYPE_FLOAT:
    case TYPE_VALUE:
        SetRawAs<float>(eType == TYPE_FLOAT ? ToFloat() : ToValue());
        break;
    case TYPE_COLOR:
    case TYPE_UINT:
        SetRawAs<unsigned int>(ToUInt());
        break;
    case TYPE_BOOL:
        SetRawAs<unsigned char>(ToBool() ? 1 : 0);
        break;
    case TYPE_BYTE:
        SetRawAs<signed char>(ToByte());
        break;
    case TYPE_UBYTE:
        SetRawAs<unsigned char>(ToUByte());
        break;
    case TYPE_CHAR:
        SetRawAs<char>(ToChar());
        break;
    case TYPE_WCHAR:
        SetRawAs<unsigned short>(ToWChar());
        break;
    case TYPE_SHORT:
        SetRawAs<short>(ToShort());
        break;
    case TYPE_USHORT:
        SetRawAs<unsigned short>(ToUShort());
        break;
    case TYPE_FIX:
        SetRawAs<int>(ToFix());
        break;
    default:
        return false;
    }
    m_eType = eType;
    return true;
}

bool CGUIValue::IsConvertibleTo(const GUIValue_t& /*eType*/) const
{
    // True for every type, so this test never ends a comparison; a value with no conversion rule
    // takes part as zero or empty.
    return true;
}

CGUIValue::GUIValue_t CGUIValue::ReadType(CGUIStreamReader& rkReader, const char* pcTag)
{
    return rkReader.ReadChoice(pcTag, TYPE_INT, TYPE_POINTER);
}

const char* CGUIValue::TypeName(GUIValue_t eType)
{
    // The order must follow GUIValue_t, since the code is the index; a code outside the table,
    // negative ones included, gives "?".
    static const char* const capcNames[] = {"int",    "float", "string", "color", "bool",
                                            "byte",   "ubyte", "char",   "wchar", "short",
                                            "ushort", "uint",  "value",  "fix",   "pointer"};
    const unsigned int uiType = static_cast<unsigned int>(eType);
    return uiType < sizeof(capcNames) / sizeof(capcNames[0]) ? capcNames[uiType] : "?";
}

void CGUIValue::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiCurrentVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Streams of version 0 or 1 carry the type under the old tag. It has to be read before the
    // value, because it selects the form in which the value is read.
    m_eType = ReadType(rkReader, uiVersion <= 1 ? XMLTAG_TYPE_OLD : XMLTAG_PROPERTYTYPE);
    switch (m_eType)
    {
    case TYPE_COLOR:
        SetRawAs<unsigned int>(rkReader.ReadHex(XMLTAG_PROPERTYVALUE));
        break;
    case TYPE_FLOAT:
        SetRawAs<float>(rkReader.ReadFloatValue(XMLTAG_PROPERTYVALUE));
        break;
    case TYPE_STRING:
        m_kText = rkReader.ReadString(XMLTAG_PROPERTYVALUE);
        break;
    case TYPE_FIX:
        SetRawAs<int>(FixFromFloat(rkReader.ReadFloat(XMLTAG_PROPERTYVALUE)));
        break;
    case TYPE_INT:
        SetRawAs<int>(rkReader.ReadInt(XMLTAG_PROPERTYVALUE));
        break;
    case TYPE_POINTER:
        // A file must never plant an address: the number is consumed and dropped.
        rkReader.ReadInt(XMLTAG_PROPERTYVALUE);
        ClearRaw();
        break;
    default:
        // The raw word as written, of any sign: narrow types keep their upper bytes when written.
        SetRawAs<unsigned int>(static_cast<unsigned int>(rkReader.ReadWrittenUInt(XMLTAG_PROPERTYVALUE)));
        break;
    }
}

void CGUIValue::WriteToStream(bool /*bWriteClassID*/)
{
    WriteStreamingHeader(false, "", 0, cuiCurrentVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(m_eType), XMLTAG_PROPERTYTYPE);
    switch (m_eType)
    {
    case TYPE_FLOAT:
        rkWriter.WriteFloat(RawFloat(), XMLTAG_PROPERTYVALUE);
        break;
    case TYPE_STRING:
        rkWriter.WriteString(m_kText, XMLTAG_PROPERTYVALUE);
        break;
    case TYPE_COLOR:
        rkWriter.WriteHex(Raw32(), XMLTAG_PROPERTYVALUE);
        break;
    case TYPE_FIX:
        rkWriter.WriteFloat(FloatFromFix(Raw32()), XMLTAG_PROPERTYVALUE);
        break;
    // A pointer comes this way too, and ReadFromStream drops its number.
    default:
        // The low 32 raw bits, also for narrow types, TYPE_VALUE and unlisted codes.
        rkWriter.WriteInt(static_cast<int>(Raw32()), XMLTAG_PROPERTYVALUE);
        break;
    }
}

void CGUIValue::ClearRaw()
{
    std::memset(m_aucRaw, 0, sizeof(m_aucRaw));
}

unsigned int CGUIValue::Raw32() const
{
    unsigned int uiValue;
    // memcpy reads the bytes without breaking the alignment and aliasing rules, as a pointer cast
    // could. Four bytes are taken, whatever the type.
    std::memcpy(&uiValue, m_aucRaw, 4);
    return uiValue;
}

float CGUIValue::RawFloat() const
{
    float fValue;
    std::memcpy(&fValue, m_aucRaw, 4);
    return fValue;
}

void CGUIValue::SetRaw(const void* pData, unsigned int uiBytes)
{
    // uiBytes must not exceed the size of m_aucRaw; the bytes after the copied ones keep their
    // content.
    std::memcpy(m_aucRaw, pData, uiBytes);
}

namespace
{
enum Comparison_t
{
    COMPARE_EQUAL,
    COMPARE_LESS,
    COMPARE_GREATER
};

template <typename T> bool Compare(T a, T b, Comparison_t eOperation)
{
    switch (eOperation)
    {
    case COMPARE_EQUAL:
        return a == b;
    case COMPARE_LESS:
        return a < b;
    default:
        return a > b;
    }
}

bool CompareValues(const CGUIValue& kA, const CGUIValue& kB, Comparison_t eOperation)
{
    const CGUIValue::GUIValue_t eType = kA.GetType();
    // The left operand's type decides: int 1 equals float 1.5, which is cut to 1, but float 1.5
    // does not equal int 1. An unlisted type on the left makes all three comparisons false.
    if (!IsListed(eType) || !kB.IsConvertibleTo(eType))
    {
        return false;
    }
    switch (eType)
    {
    case CGUIValue::TYPE_INT:
        return Compare(kA.ToInt(), kB.ToInt(), eOperation);
    case CGUIValue::TYPE_FLOAT:
        return Compare(kA.ToFloat(), kB.ToFloat(), eOperation);
    case CGUIValue::TYPE_VALUE:
        return Compare(kA.ToValue(), kB.ToValue(), eOperation);
    case CGUIValue::TYPE_STRING:
    {
        const Zt_String kTextA = kA.ToString();
        const Zt_String kTextB = kB.ToString();
        return eOperation == COMPARE_EQUAL ? kTextA == kTextB
                                           : (eOperation == COMPARE_LESS ? kTextA < kTextB : kTextA > kTextB);
    }
    case CGUIValue::TYPE_COLOR:
    case CGUIValue::TYPE_UINT:
        return Compare(kA.ToUInt(), kB.ToUInt(), eOperation);
    case CGUIValue::TYPE_BOOL:
        // Equality asks for truth; the order compares the low bytes.
        if (eOperation == COMPARE_EQUAL)
        {
            return kA.ToBool() == kB.ToBool();
        }
        // With a true bool on the left and the int 2 on the right both tests hold: the truths are
        // equal, and 1 is less than 2.
        return Compare(kA.ToByte(), kB.ToByte(), eOperation);
    case CGUIValue::TYPE_BYTE:
        // Both sides are narrowed first, so the byte 44 equals the int 300.
        return Compare(kA.ToByte(), kB.ToByte(), eOperation);
    case CGUIValue::TYPE_UBYTE:
        return Compare(kA.ToUByte(), kB.ToUByte(), eOperation);
    case CGUIValue::TYPE_CHAR:
        // The casts fix the order whether or not the platform's char is signed: characters from
        // 0x80 up sort before 'a'.
        return Compare(static_cast<signed char>(kA.ToChar()), static_cast<signed char>(kB.ToChar()),
                       eOperation);
    case CGUIValue::TYPE_WCHAR:
        return Compare(kA.ToWChar(), kB.ToWChar(), eOperation);
    case CGUIValue::TYPE_SHORT:
        return Compare(kA.ToShort(), kB.ToShort(), eOperation);
    case CGUIValue::TYPE_USHORT:
        return Compare(kA.ToUShort(), kB.ToUShort(), eOperation);
    case CGUIValue::TYPE_FIX:
        return Compare(kA.ToFix(), kB.ToFix(), eOperation);
    case CGUIValue::TYPE_POINTER:
        // Integers have a defined order where unrelated pointers have none. A right side that is
        // no pointer counts as null.
        return Compare(reinterpret_cast<std::uintptr_t>(kA.ToPointer()),
                       reinterpret_cast<std::uintptr_t>(kB.ToPointer()), eOperation);
    default:
        return false;
    }
}
} // namespace

bool operator==(const CGUIValue& kA, const CGUIValue& kB)
{
    return CompareValues(kA, kB, COMPARE_EQUAL);
}

bool operator!=(const CGUIValue& kA, const CGUIValue& kB)
{
    // As a plain negation this is true for a NaN or an unlisted type even against itself.
    return !(kA == kB);
}

bool operator<(const CGUIValue& kA, const CGUIValue& kB)
{
    return CompareValues(kA, kB, COMPARE_LESS);
}

bool operator>(const CGUIValue& kA, const CGUIValue& kB)
{
    // Not the same as kB < kA, because the left operand chooses the type of the comparison.
    return CompareValues(kA, kB, COMPARE_GREATER);
}

#include "core/CGUIValue.h"

#include <cstring>

namespace
{
// A text that does not parse as a whole counts as 0.
int ParseInt(const Zt_String& kText)
{
    int iValue = 0;
    return kText.ToInt(iValue) ? iValue : 0;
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
    SetRaw(&cValue, 1);
}

CGUIValue::CGUIValue(unsigned char ucValue) : m_eType(TYPE_UBYTE)
{
    ClearRaw();
    SetRaw(&ucValue, 1);
}

CGUIValue::CGUIValue(char cValue) : m_eType(TYPE_CHAR)
{
    ClearRaw();
    SetRaw(&cValue, 1);
}

CGUIValue::CGUIValue(unsigned short usValue) : m_eType(TYPE_WCHAR)
{
    ClearRaw();
    SetRaw(&usValue, 2);
}

CGUIValue::CGUIValue(short sValue) : m_eType(TYPE_SHORT)
{
    ClearRaw();
    SetRaw(&sValue, 2);
}

CGUIValue::CGUIValue(int iValue) : m_eType(TYPE_INT)
{
    ClearRaw();
    SetRaw(&iValue, 4);
}

CGUIValue::CGUIValue(unsigned int uiValue) : m_eType(TYPE_UINT)
{
    ClearRaw();
    SetRaw(&uiValue, 4);
}

CGUIValue::CGUIValue(double dValue) : m_eType(TYPE_FLOAT)
{
    ClearRaw();
    float fValue = static_cast<float>(dValue);
    SetRaw(&fValue, 4);
}

CGUIValue::CGUIValue(const char* pcText) : m_eType(TYPE_STRING), m_kText(pcText)
{
    ClearRaw();
}

CGUIValue::CGUIValue(void* pValue) : m_eType(TYPE_POINTER)
{
    ClearRaw();
    SetRaw(&pValue, sizeof(pValue));
}

CGUIValue::CGUIValue(const CGUIValue& kOther)
    : CGUIStreamableObject(kOther), m_eType(kOther.m_eType), m_kText(kOther.m_kText)
{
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

int CGUIValue::ToInt() const
{
    switch (m_eType)
    {
    case TYPE_INT:
    case TYPE_COLOR:
    case TYPE_UINT:
        return static_cast<int>(Raw32());
    case TYPE_FLOAT:
    case TYPE_VALUE:
    {
        float fValue;
        std::memcpy(&fValue, m_aucRaw, 4);
        return static_cast<int>(fValue);
    }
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
        Zt_String kText(static_cast<char>(m_aucRaw[0]), 1);
        return ParseInt(kText);
    }
    case TYPE_WCHAR:
    {
        unsigned short ausUnit[2] = {0, 0};
        std::memcpy(ausUnit, m_aucRaw, 2);
        Zt_String kText(ausUnit, 1);
        return ParseInt(kText);
    }
    case TYPE_FIX:
        // The integer part rounded down: an arithmetic shift of the 16.16 value.
        return static_cast<int>(Raw32()) >> 16;
    default:
        return 0;
    }
}

unsigned int CGUIValue::ToUInt() const
{
    return static_cast<unsigned int>(ToInt());
}

void CGUIValue::ClearRaw()
{
    std::memset(m_aucRaw, 0, sizeof(m_aucRaw));
}

unsigned int CGUIValue::Raw32() const
{
    unsigned int uiValue;
    std::memcpy(&uiValue, m_aucRaw, 4);
    return uiValue;
}

void CGUIValue::SetRaw(const void* pData, unsigned int uiBytes)
{
    std::memcpy(m_aucRaw, pData, uiBytes);
}

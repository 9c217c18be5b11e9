#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace streamtest
{
// Writes the binary stream form byte by byte, for tests only: the program itself has
// no binary writer. Padding before each scalar follows the alignment as the reader
// expects it.
class CBinaryEncoder
{
public:
    // bLittle: byte order of everything after the header; uiAlignment 0 to 3.
    CBinaryEncoder(bool bLittle = false, unsigned int uiAlignment = 0)
        : m_bLittle(bLittle), m_uiAlignment(uiAlignment)
    {
    }

    // The 4-byte header, always big-endian.
    CBinaryEncoder& Header(unsigned int uiVersion)
    {
        return Raw({static_cast<unsigned char>(m_bLittle ? 1 : 0), static_cast<unsigned char>(m_uiAlignment),
                    static_cast<unsigned char>(uiVersion >> 8), static_cast<unsigned char>(uiVersion)});
    }

    CBinaryEncoder& Raw(std::initializer_list<unsigned char> kBytes)
    {
        for (unsigned char ucByte : kBytes)
        {
            m_kBytes.push_back(ucByte);
        }
        return *this;
    }

    CBinaryEncoder& UByte(unsigned char ucValue)
    {
        Pad(1);
        m_kBytes.push_back(ucValue);
        return *this;
    }
    CBinaryEncoder& Byte(signed char cValue) { return UByte(static_cast<unsigned char>(cValue)); }
    CBinaryEncoder& UShort(unsigned short usValue)
    {
        Pad(2);
        Scalar(usValue, 2);
        return *this;
    }
    CBinaryEncoder& Short(short sValue) { return UShort(static_cast<unsigned short>(sValue)); }
    CBinaryEncoder& UInt(unsigned int uiValue)
    {
        Pad(4);
        Scalar(uiValue, 4);
        return *this;
    }
    CBinaryEncoder& Int(int iValue) { return UInt(static_cast<unsigned int>(iValue)); }
    CBinaryEncoder& Float(float fValue)
    {
        unsigned int uiBits;
        std::memcpy(&uiBits, &fValue, 4);
        return UInt(uiBits);
    }
    CBinaryEncoder& Bool(bool bValue) { return UInt(bValue ? 1U : 0U); }
    // Kind 0: literal ARGB colour, else the property ID.
    CBinaryEncoder& Color(int iKind, unsigned int uiValue) { return Int(iKind).UInt(uiValue); }
    CBinaryEncoder& String(const std::string& kUtf8)
    {
        m_kBytes.insert(m_kBytes.end(), kUtf8.begin(), kUtf8.end());
        m_kBytes.push_back(0);
        Pad(static_cast<unsigned int>(kUtf8.size() + 1));
        return *this;
    }
    CBinaryEncoder& Binary(const std::vector<unsigned char>& kData)
    {
        UInt(static_cast<unsigned int>(kData.size()));
        m_kBytes.insert(m_kBytes.end(), kData.begin(), kData.end());
        Pad(static_cast<unsigned int>(kData.size()));
        return *this;
    }

    // Padding in front of a scalar of uiSize bytes (after a string or binary block, the
    // same count follows it).
    unsigned int Padding(unsigned int uiSize) const
    {
        static const unsigned int s_auiUnit[4] = {1, 2, 4, 8};
        const unsigned int uiUnit = s_auiUnit[m_uiAlignment & 3];
        const unsigned int uiRest = uiSize % uiUnit;
        return uiRest == 0 ? 0 : uiUnit - uiRest;
    }

    const std::vector<unsigned char>& Bytes() const { return m_kBytes; }
    std::string Text() const { return std::string(m_kBytes.begin(), m_kBytes.end()); }

private:
    void Pad(unsigned int uiSize)
    {
        // A recognisable filler, so that a reader taking padding for data shows it.
        m_kBytes.insert(m_kBytes.end(), Padding(uiSize), 0xEE);
    }
    void Scalar(std::uint32_t uiValue, unsigned int uiSize)
    {
        for (unsigned int i = 0; i < uiSize; ++i)
        {
            const unsigned int uiShift = m_bLittle ? 8 * i : 8 * (uiSize - 1 - i);
            m_kBytes.push_back(static_cast<unsigned char>(uiValue >> uiShift));
        }
    }

    bool m_bLittle;
    unsigned int m_uiAlignment;
    std::vector<unsigned char> m_kBytes;
};
} // namespace streamtest

/*
 * Forwards each value to a CBinaryEncoder, dropping the tag name, and hands the collected bytes
 * out through Text. Byte order and alignment are fixed in the constructor, which gives the same
 * pair to the base class and to the encoder. Bytes gather in call order, so
 * WriteStreamingFileHeader has to come before the first value.
 */
#pragma once

#include "BinaryStreamEncoder.h"
#include "StreamTestSupport.h"

#include "core/CGUIStreamWriter.h"

#include <string>

namespace streamtest
{
// Test-only writer that turns what objects stream into the binary form, so that a
// dialog built in a test can be read back by the binary reader. Structural tags
// take no bytes; the header comes from WriteStreamingFileHeader.
class CBinaryTestWriter : public CGUIStreamWriter
{
public:
    CBinaryTestWriter(bool bLittle, unsigned int uiAlignment)
        : CGUIStreamWriter(FILETYPE_BINARY, bLittle ? FILEENDIANESS_LITTLE : FILEENDIANESS_BIG,
                           static_cast<FileAlignment_t>(uiAlignment)),
          m_kEncoder(bLittle, uiAlignment)
    {
    }

    void WriteUByte(unsigned char ucValue, const char*) override { m_kEncoder.UByte(ucValue); }
    void WriteByte(signed char cValue, const char*) override { m_kEncoder.Byte(cValue); }
    void WriteUInt(unsigned int uiValue, const char*) override { m_kEncoder.UInt(uiValue); }
    void WriteUShort(unsigned short usValue, const char*) override { m_kEncoder.UShort(usValue); }
    void WriteInt(int iValue, const char*) override { m_kEncoder.Int(iValue); }
    void WriteHex(unsigned int uiValue, const char*) override { m_kEncoder.UInt(uiValue); }
    void WriteColor(ColorValue_t kValue, const char*) override
    {
        // Two separately padded 4-byte values, kind first. With uiAlignment 3 the unit is 8, so
        // each gets 4 filler bytes in front and the colour takes 16 bytes in all.
        m_kEncoder.Color(kValue.m_iKind, kValue.m_uiValue);
    }
    void WriteFloat(float fValue, const char*) override { m_kEncoder.Float(fValue); }
    void WriteString(const Zt_String& kValue, const char*) override { m_kEncoder.String(ToStd(kValue)); }
    void WriteShort(short sValue, const char*) override { m_kEncoder.Short(sValue); }
    void WriteBool(bool bValue, const char*) override { m_kEncoder.Bool(bValue); }
    void WriteBinary(const Zt_TArray<unsigned char>& kData, const char*) override
    {
        std::vector<unsigned char> kBytes;
        for (unsigned int i = 0; i < kData.GetQuantity(); ++i)
        {
            kBytes.push_back(kData[i]);
        }
        m_kEncoder.Binary(kBytes);
    }
    void WriteCommentTag(const char*) override {}
    void WriteCommentTag(const Zt_String&) override {}
    void WriteStreamingFileHeader(int iVersion) override
    {
        m_kEncoder.Header(static_cast<unsigned int>(iVersion));
    }
    // Both setters refuse: the encoder took its byte order and alignment at construction and
    // cannot change them, so accepting a change would leave the base class and the bytes
    // disagreeing.
    bool SetFileEndianess(FileEndianess_t) override { return false; }
    bool SetFileAlignment(FileAlignment_t) override { return false; }

    std::string Text() const { return m_kEncoder.Text(); }

private:
    CBinaryEncoder m_kEncoder;
};
} // namespace streamtest

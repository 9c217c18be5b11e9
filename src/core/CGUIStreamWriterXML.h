#pragma once

#include "core/CGUIStreamWriter.h"

// Writes the XML form of a description stream: a structural tag per line, and each
// value as "<tag>text</tag>" on a line of its own.
class CGUIStreamWriterXML : public CGUIStreamWriter
{
public:
    CGUIStreamWriterXML();
    virtual ~CGUIStreamWriterXML();

    virtual const Zt_String& GetFileSuffix() const override;

    virtual void WriteUByte(unsigned char ucValue, const char* pcTag) override;
    virtual void WriteByte(signed char cValue, const char* pcTag) override;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) override;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) override;
    virtual void WriteInt(int iValue, const char* pcTag) override;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) override;
    virtual void WriteColor(ColorValue_t kValue, const char* pcTag) override;
    virtual void WriteFloat(float fValue, const char* pcTag) override;
    virtual void WriteString(const Zt_String& kValue, const char* pcTag) override;
    virtual void WriteShort(short sValue, const char* pcTag) override;
    virtual void WriteBool(bool bValue, const char* pcTag) override;
    virtual void WriteBinary(const Zt_TArray<unsigned char>& kData, const char* pcTag) override;

    virtual void WriteCommentTag(const char* pcTag) override;
    virtual void WriteCommentTag(const Zt_String& kTag) override;
    virtual void WriteStreamingFileHeader(int iVersion) override;
    // Only 255 (not applicable) is accepted; nothing is stored.
    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

private:
    void WriteBytes(const char* pcBytes, unsigned int uiLength);
    void WriteValue(const char* pcTag, const char* pcText, unsigned int uiLength);
    // Formats into the number buffer and writes the result as the value.
    void WriteFormatted(const char* pcTag, const char* pcFormat, ...) __attribute__((format(printf, 3, 4)));
    void ReportWriteFailure(const Zt_String& kMessage);

    char m_acBuffer[1024];
};

#pragma once

#include "core/CGUIStreamReader.h"

// Reads the binary form of a description stream: the same values in the same order as
// the XML form, without tags. Structural tags take no bytes, the tag arguments are
// ignored, and the line number stays 1. Byte order and alignment come from the file's
// 4-byte header.
class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    CGUIStreamReaderBinary();
    virtual ~CGUIStreamReaderBinary();

    virtual CGUIStreamReader* Clone() const override;
    virtual const Zt_String& GetFileSuffix() const override;

    virtual unsigned char ReadUByte(const char* pcTag) override;
    virtual signed char ReadByte(const char* pcTag) override;
    virtual unsigned int ReadUInt(const char* pcTag) override;
    virtual int ReadInt(const char* pcTag) override;
    int ReadIntIn(const char* pcTag, int iMin, int iMax) override;
    virtual unsigned int ReadHex(const char* pcTag) override;
    virtual ColorValue_t ReadColor(const char* pcTag) override;
    virtual float ReadFloat(const char* pcTag) override;
    virtual Zt_String ReadString(const char* pcTag) override;
    virtual unsigned short ReadUShort(const char* pcTag) override;
    virtual short ReadShort(const char* pcTag) override;
    virtual bool ReadBool(const char* pcTag) override;
    virtual void ReadBinary(Zt_TArray<unsigned char>& rkData, const char* pcTag) override;

    virtual void DeleteCommentTag(const char* pcTag) override;
    virtual void DeleteCommentTag(const Zt_String& kTag) override;
    // The file version, or 0xFFFFFFFF when the header names an unknown byte order or
    // alignment.
    virtual unsigned int ReadStreamingFileHeader() override;

    // 0 big-endian, 1 little-endian; any other value is refused.
    bool SetFileEndianess(FileEndianess_t eEndianess);
    // Any value but 255 is taken.
    bool SetFileAlignment(FileAlignment_t eAlignment);

    // Bytes of padding in front of a scalar of the given size; depends on nothing else.
    unsigned int GetPadding(unsigned int uiScalarSize) const;

private:
    // Logs "<operation>: No valid input file." and throws CGUIException without a file.
    void CheckFile(const char* pcOperation) const;
    void SkipPadding(unsigned int uiScalarSize, const char* pcOperation);
    // Reads exactly uiLength bytes or logs and throws: missing bytes never read as zero.
    void ReadBytes(void* pBuffer, unsigned int uiLength, const char* pcOperation);
    unsigned short Read16(const char* pcOperation);
    unsigned int Read32(const char* pcOperation);
};

#pragma once

#include "core/CGUIStreamReader.h"

class Zt_MemoryFile;

// Reads the XML form of a description stream: one element per value, in exactly the
// order the streaming code reads them. Tags are matched by position, not looked up;
// this is not a general XML parser.
class CGUIStreamReaderXML : public CGUIStreamReader
{
public:
    CGUIStreamReaderXML();
    virtual ~CGUIStreamReaderXML();

    virtual CGUIStreamReader* Clone() const override;
    virtual const Zt_String& GetFileSuffix() const override;

    virtual unsigned char ReadUByte(const char* pcTag) override;
    int ReadWrittenUByte(const char* pcTag) override;
    virtual signed char ReadByte(const char* pcTag) override;
    virtual unsigned int ReadUInt(const char* pcTag) override;
    long long ReadWrittenUInt(const char* pcTag) override;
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
    virtual unsigned int ReadStreamingFileHeader() override;
    unsigned int GetValuePlace() const override { return m_uiTagLine; }

protected:
    long long EntriesAhead(const char* pcEntryTag, const char* pcNextTag) const override;

private:
    // The next byte of the file; counts line feeds. Throws when the file reports an error.
    unsigned char ReadNextByte();
    // Stores a byte at the given index, growing the buffer; keeps room for a terminator.
    void StoreByte(unsigned int uiIndex, unsigned char ucByte);
    // Grows the buffer until the index and a terminator after it fit.
    void MakeRoom(unsigned int uiIndex);
    // Consumes bytes up to and including the stop byte; with bStore those before it are stored
    // from uiLength on. The stored length is returned.
    // A file in memory is scanned in place rather than a byte per call; its position, its error and
    // the line count end as a byte-wise read leaves them.
    unsigned int ReadUntil(unsigned char ucStop, bool bStore, unsigned int uiLength);
    // The streaming file when its bytes can be scanned in place, else null.
    Zt_MemoryFile* InPlaceFile() const;
    // Consumes one value element and returns its text, terminated, in the read buffer. A '<' that
    // opens no closing tag is part of the text, as written, and sets m_bStrayOpening.
    const char* ReadValueText(const char* pcTag);
    // kWhy, when given, follows the sentence that the text does not convert.
    [[noreturn]] void FailConversion(const char* pcOperation, const char* pcText,
                                     const Zt_String& kWhy = Zt_String()) const;
    // The integer the whole text writes, in llMin..llMax, the range of the field it goes to; any
    // other text fails as pcOperation, as cutting it to the field would change it in silence.
    long long ScanInteger(const char* pcText, const char* pcOperation, long long llMin,
                          long long llMax) const;

    // Consumes the next tag; a non-empty pcTag must match it. bStructural: it opens or closes an
    // element, where a value element's opening tag is closed within the value operation.
    void ReadTag(const char* pcTag, bool bStructural);
    // A file holds elements only: a declaration, a comment, a CDATA section, an empty-element tag or an
    // attribute read as the tag name pcName, which opened at uiLine, is refused in a line naming it for what
    // it is.
    void RefuseOtherMarkup(const char* pcName, unsigned int uiLength, unsigned int uiLine) const;

    // The line where the last tag opened.
    unsigned int m_uiTagLine = 1;
    // The value element being read, for a file that ends inside it; else null.
    const char* m_pcValueTag = nullptr;
    // The value last read holds a '<' that is not written &lt;.
    bool m_bStrayOpening = false;
};

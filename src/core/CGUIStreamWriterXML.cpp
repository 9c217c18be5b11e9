/*
 * Turns each value into text and writes it as one element per line. A conversion such as
 * WriteFormatted produces the text, WriteValue puts the tags round it, and WriteBytes alone passes
 * bytes to the file. Numbers and short strings share m_acBuffer, so its content must be written
 * out before the next conversion. The write methods return no error: ReportWriteFailure sets
 * m_bWriteFailed, which callers test through HasWriteFailed at the end.
 */
#include "core/CGUIStreamWriterXML.h"

#include "zt/CGUIBase64.h"
#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_Printf.h"

#include <cstdarg>
#include <cstring>

CGUIStreamWriterXML::CGUIStreamWriterXML()
    : CGUIStreamWriter(FILETYPE_XML, FILEENDIANESS_NOT_APPLICABLE, FILEALIGNMENT_NOT_APPLICABLE)
{
    std::memset(m_acBuffer, 0, sizeof(m_acBuffer));
}

CGUIStreamWriterXML::~CGUIStreamWriterXML() {}

const Zt_String& CGUIStreamWriterXML::GetFileSuffix() const
{
    static const Zt_String kSuffix(".xml");
    return kSuffix;
}

void CGUIStreamWriterXML::ReportWriteFailure(const Zt_String& kMessage)
{
    // One line per file is enough: after the first failure the file is lost anyway.
    if (!m_bWriteFailed)
    {
        m_bWriteFailed = true;
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kMessage, Zt_String(),
                                                           Zt_String());
    }
}

void CGUIStreamWriterXML::WriteBytes(const char* pcBytes, unsigned int uiLength)
{
    // The text of an empty element arrives with length 0; that is neither a write nor a failure.
    if (uiLength == 0)
    {
        return;
    }
    if (m_pkStreamingFile == nullptr)
    {
        ReportWriteFailure(Zt_String("CGUIStreamWriterXML::Write: No streaming file.\n"));
        return;
    }
    // The cast holds only as long as Write8 just reads the bytes, since string literals are passed
    // in here.
    const unsigned int uiWritten =
        m_pkStreamingFile->Write8(reinterpret_cast<unsigned char*>(const_cast<char*>(pcBytes)), uiLength);
    // A short write is not retried and later calls still try to write, so a file that failed once
    // may have gaps.
    if (uiWritten != uiLength)
    {
        ReportWriteFailure(
            Zt_String("CGUIStreamWriterXML::Write: Could not write to file. Zt_File error code: ") +
            Zt_String(m_pkStreamingFile->GetLastError()) + "\n");
    }
}

// The text is copied as it stands, so it must already be escaped. It needs no terminator because
// its length is given, whereas the tag is measured with strlen.
void CGUIStreamWriterXML::WriteValue(const char* pcTag, const char* pcText, unsigned int uiLength)
{
    const unsigned int uiTagLength = static_cast<unsigned int>(std::strlen(pcTag));
    WriteBytes("<", 1);
    WriteBytes(pcTag, uiTagLength);
    WriteBytes(">", 1);
    WriteBytes(pcText, uiLength);
    WriteBytes("</", 2);
    WriteBytes(pcTag, uiTagLength);
    WriteBytes(">\n", 2);
}

void CGUIStreamWriterXML::WriteFormatted(const char* pcTag, const char* pcFormat, ...)
{
    va_list args;
    va_start(args, pcFormat);
    const int iLength = Zt_vsnprintf(m_acBuffer, sizeof(m_acBuffer), pcFormat, args);
    va_end(args);

    // A negative result, a formatting error, becomes an empty value.
    unsigned int uiLength = iLength > 0 ? static_cast<unsigned int>(iLength) : 0;
    // A length of 1024 or more means the text was cut, leaving 1023 characters and the terminator.
    // The number formats used here stay far below that: the longest, a large negative float in
    // "%f", takes 47 characters.
    if (uiLength >= sizeof(m_acBuffer))
    {
        uiLength = sizeof(m_acBuffer) - 1;
    }
    WriteValue(pcTag, m_acBuffer, uiLength);
}

void CGUIStreamWriterXML::WriteUByte(unsigned char ucValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%d", static_cast<int>(ucValue));
}

void CGUIStreamWriterXML::WriteByte(signed char cValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%d", static_cast<int>(cValue));
}

void CGUIStreamWriterXML::WriteUInt(unsigned int uiValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%u", uiValue);
}

void CGUIStreamWriterXML::WriteUShort(unsigned short usValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%d", static_cast<int>(usValue));
}

void CGUIStreamWriterXML::WriteInt(int iValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%i", iValue);
}

void CGUIStreamWriterXML::WriteHex(unsigned int uiValue, const char* pcTag)
{
    WriteFormatted(pcTag, "0x%08X", uiValue);
}

void CGUIStreamWriterXML::WriteColor(ColorValue_t kValue, const char* pcTag)
{
    // A colour that is not a literal goes out as a plain decimal number. The 0x prefix used by the
    // other two branches is what tells a literal from it, so 5 and 0x00000005 mean different
    // things.
    if (kValue.m_iKind != ColorValue_t::COLOR_LITERAL)
    {
        WriteInt(static_cast<int>(kValue.m_uiValue), pcTag);
    }
    else if (kValue.m_uiValue == 0)
    {
        // "%#x" prints a bare "0", which would read back as global property 0.
        WriteValue(pcTag, "0x0", 3);
    }
    else
    {
        // All eight digits: a colour of few digits reads as one whose alpha the designer left out.
        WriteFormatted(pcTag, "0x%08x", kValue.m_uiValue);
    }
}

void CGUIStreamWriterXML::WriteFloat(float fValue, const char* pcTag)
{
    // Six decimals are kept: 0.1f is written as 0.100000, and magnitudes below 0.0000005 come out
    // as zero.
    WriteFormatted(pcTag, "%f", static_cast<double>(fValue));
}

void CGUIStreamWriterXML::WriteString(const Zt_String& kValue, const char* pcTag)
{
    Zt_String kEscaped(kValue);
    // Escaping works in place, hence the copy, and must come before measuring because it lengthens
    // the text: a single '<' grows to four characters.
    StringOperations::EscapeXML(kEscaped);

    const unsigned int uiSize = kEscaped.ToUTF8(nullptr);
    // The size leaves out the terminator, so 1023 bytes still fit the shared buffer and 1024 go to
    // the heap.
    if (uiSize < sizeof(m_acBuffer))
    {
        kEscaped.ToUTF8(reinterpret_cast<unsigned char*>(m_acBuffer));
        WriteValue(pcTag, m_acBuffer, uiSize);
        return;
    }

    Zt_TArray<unsigned char> kUTF8(uiSize + 1);
    // A quantity other than the one requested shows that the allocation failed.
    if (kUTF8.GetQuantity() != uiSize + 1)
    {
        ReportWriteFailure(Zt_String("CGUIStreamWriterXML::WriteString: Out of memory.\n"));
        // The empty element keeps the order of tags that the reader relies on; the failure flag
        // records that the text is lost.
        WriteValue(pcTag, "", 0);
        return;
    }
    kEscaped.ToUTF8(&kUTF8[0]);
    WriteValue(pcTag, reinterpret_cast<const char*>(&kUTF8[0]), uiSize);
}

void CGUIStreamWriterXML::WriteShort(short sValue, const char* pcTag)
{
    WriteFormatted(pcTag, "%d", static_cast<int>(sValue));
}

void CGUIStreamWriterXML::WriteBool(bool bValue, const char* pcTag)
{
    if (bValue)
    {
        WriteValue(pcTag, "true", 4);
    }
    else
    {
        WriteValue(pcTag, "false", 5);
    }
}

void CGUIStreamWriterXML::WriteBinary(const Zt_TArray<unsigned char>& kData, const char* pcTag)
{
    const unsigned int uiCount = kData.GetQuantity();
    // Handled first because the encoding below takes the address of element 0, which an empty
    // array does not have.
    if (uiCount == 0)
    {
        WriteValue(pcTag, "", 0);
        return;
    }

    // Base64 needs four characters for every three bytes begun, and the 12 covers rounding and the
    // terminator: 10 bytes need 16 + 1 characters and get 13 + 12 = 25. The product is 64-bit
    // because 4 * uiCount would wrap in 32 bits from 0x40000000 bytes on.
    const unsigned long long ullSize = (4ULL * uiCount) / 3 + 12;
    char* pcText =
        ullSize <= 0xFFFFFFFFULL ? static_cast<char*>(Zt_Malloc(static_cast<size_t>(ullSize))) : nullptr;
    // A size beyond 32 bits and a failed allocation both arrive as null, which must be tested
    // before Encode may use the buffer.
    if (pcText == nullptr ||
        CGUIBase64::Encode(pcText, static_cast<unsigned int>(ullSize), &kData[0], uiCount) == nullptr)
    {
        // The bytes cannot be written: the file must not pass as complete.
        ReportWriteFailure(Zt_String("CGUIStreamWriterXML::WriteBinary: Could not encode ") +
                           Zt_String(uiCount) + " bytes.\n");
        WriteValue(pcTag, "", 0);
    }
    else
    {
        WriteValue(pcTag, pcText, static_cast<unsigned int>(std::strlen(pcText)));
    }
    // Both branches meet here, so the buffer is also released when encoding failed.
    Zt_Free(pcText);
}

// Writes a structural tag, not an XML comment. The caller supplies the slash of a closing tag, as
// in "/GUILayouter", and has to pair the two, since nothing here tracks nesting.
void CGUIStreamWriterXML::WriteCommentTag(const char* pcTag)
{
    WriteBytes("<", 1);
    WriteBytes(pcTag, static_cast<unsigned int>(std::strlen(pcTag)));
    WriteBytes(">\n", 2);
}

void CGUIStreamWriterXML::WriteCommentTag(const Zt_String& kTag)
{
    const unsigned int uiSize = kTag.ToASCII(nullptr);
    if (uiSize < sizeof(m_acBuffer))
    {
        kTag.ToASCII(m_acBuffer);
        WriteCommentTag(m_acBuffer);
        return;
    }
    Zt_TArray<char> kTag8(uiSize + 1);
    if (kTag8.GetQuantity() != uiSize + 1)
    {
        // Unlike a value, a structural tag has no empty form to put in its place, so only the
        // failure flag marks the file as incomplete.
        ReportWriteFailure(Zt_String("CGUIStreamWriterXML::WriteCommentTag: Out of memory.\n"));
        return;
    }
    kTag.ToASCII(&kTag8[0]);
    WriteCommentTag(&kTag8[0]);
}

void CGUIStreamWriterXML::WriteStreamingFileHeader(int iVersion)
{
    // The header is an ordinary value element with no XML declaration before it, as the XML reader
    // accepts elements only. The caller has to write it first.
    WriteInt(iVersion, "FileVersion");
}

bool CGUIStreamWriterXML::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    return eFileEndianess == FILEENDIANESS_NOT_APPLICABLE;
}

bool CGUIStreamWriterXML::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    return eFileAlignment == FILEALIGNMENT_NOT_APPLICABLE;
}

/*
 * Reads values and structural tags from the XML form of a description stream, strictly forwards
 * and without building a tree. ReadTag consumes one tag and compares it with the expected name;
 * ReadValueText builds on it to take a whole element, closing tag included, and the typed readers
 * convert the text it returns. All of them share m_kReadBuffer, so a returned text holds only
 * until the next read. ReadUntil does the scanning and keeps the line number up to date for error
 * messages. EntriesAhead alone looks forward without consuming anything.
 */
#include "core/CGUIStreamReaderXML.h"

#include "zt/CGUIBase64.h"
#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_Printf.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <new>
#include <string>

CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILETYPE_XML, FILEENDIANESS_NOT_APPLICABLE, FILEALIGNMENT_NOT_APPLICABLE)
{
}

CGUIStreamReaderXML::~CGUIStreamReaderXML() {}

// The copy is a freshly constructed reader without this one's file, line number or last tag.
// Returns null when memory runs out.
CGUIStreamReader* CGUIStreamReaderXML::Clone() const
{
    return new (std::nothrow) CGUIStreamReaderXML();
}

const Zt_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    static const Zt_String kSuffix(".xml");
    return kSuffix;
}

unsigned char CGUIStreamReaderXML::ReadNextByte()
{
    // An error left by an earlier read counts before anything new is read. A file that reports its
    // end together with the last byte therefore still delivers that byte and fails on the next
    // call.
    unsigned int uiError = m_pkStreamingFile->GetLastError();
    unsigned char ucByte = 0;
    // A read that delivers nothing also fails here, so that no unread byte is used.
    if (uiError == 0 && m_pkStreamingFile->Read8(&ucByte, 1) != 1)
    {
        uiError = m_pkStreamingFile->GetLastError();
    }
    if (uiError != 0)
    {
        Zt_String kMessage = Zt_String("Error while reading file. Zt_File error code: ") + Zt_String(uiError);
        if (uiError == Zt_File::cuiErrorEndOfFile)
        {
            // m_pcValueTag is set only while ReadValueText is inside a value, so the message can
            // tell an unfinished value from an end between tags.
            kMessage += Zt_String(". ") + DescribeEndOfFile(m_pcValueTag);
        }
        Fail(kMessage + "\n");
    }
    // Lines are counted as their line feed is consumed, so the number is that of the next unread
    // byte.
    if (ucByte == '\n')
    {
        ++m_uiLineNumber;
    }
    return ucByte;
}

// May resize the buffer, so a pointer into it has to be taken after the call, not before.
void CGUIStreamReaderXML::StoreByte(unsigned int uiIndex, unsigned char ucByte)
{
    MakeRoom(uiIndex);
    m_kReadBuffer[uiIndex] = static_cast<char>(ucByte);
}

void CGUIStreamReaderXML::MakeRoom(unsigned int uiIndex)
{
    // Keeps one element beyond uiIndex free as well. The loop repeats because a single enlargement
    // need not reach an index that lies far ahead.
    while (uiIndex + 1 >= m_kReadBuffer.GetQuantity())
    {
        if (!ResizeReadBuffer(m_kReadBuffer.GetQuantity() == 0))
        {
            Fail(Zt_String("CGUIStreamReaderXML::DeleteCommentTag: Out of memory.\n"));
        }
    }
}

namespace
{
unsigned int CountLineFeeds(const unsigned char* pucBytes, unsigned int uiCount)
{
    unsigned int uiLines = 0;
    const unsigned char* pucEnd = pucBytes + uiCount;
    while (pucBytes < pucEnd)
    {
        const void* pFound = std::memchr(pucBytes, '\n', static_cast<size_t>(pucEnd - pucBytes));
        if (pFound == nullptr)
        {
            break;
        }
        ++uiLines;
        pucBytes = static_cast<const unsigned char*>(pFound) + 1;
    }
    return uiLines;
}
} // namespace

// Null means that the file's bytes cannot be looked at directly. ReadUntil then falls back to
// single bytes, and EntriesAhead gives no count.
Zt_MemoryFile* CGUIStreamReaderXML::InPlaceFile() const
{
    return Zt_MemoryFile::InPlace(m_pkStreamingFile);
}

// Consumes everything up to and including ucStop and returns the new length of the stored text.
// The stop byte itself is not stored, and neither is a terminator. Storing starts at index
// uiLength: with "cd<" ahead, a stop of '<' and a uiLength of 2, the bytes go to 2 and 3 and the
// result is 4.
unsigned int CGUIStreamReaderXML::ReadUntil(unsigned char ucStop, bool bStore, unsigned int uiLength)
{
    Zt_MemoryFile* pkMemory = InPlaceFile();
    for (;;)
    {
        unsigned int uiCount = 0;
        const unsigned char* pucUnread = nullptr;
        if (pkMemory != nullptr && pkMemory->GetLastError() == 0)
        {
            pucUnread = pkMemory->GetUnread(uiCount);
        }
        // Also taken when the memory file is at its end or in error: ReadNextByte then raises the
        // failure, so the loop cannot spin on an empty range.
        if (pucUnread == nullptr || uiCount == 0)
        {
            const unsigned char ucByte = ReadNextByte();
            if (ucByte == ucStop)
            {
                return uiLength;
            }
            if (bStore)
            {
                StoreByte(uiLength++, ucByte);
            }
            continue;
        }
        const unsigned char* pucStop =
            static_cast<const unsigned char*>(std::memchr(pucUnread, ucStop, uiCount));
        const unsigned int uiTaken =
            pucStop != nullptr ? static_cast<unsigned int>(pucStop - pucUnread) : uiCount;
        // The stop byte is left out of this count, which loses nothing as long as ucStop is not a
        // line feed; callers here pass '<' or '>'.
        m_uiLineNumber += CountLineFeeds(pucUnread, uiTaken);
        // With nothing taken, the index computed below would wrap around for an empty text.
        if (bStore && uiTaken > 0)
        {
            // Has to come before the copy, since enlarging the buffer may move it.
            MakeRoom(uiLength + uiTaken - 1);
            std::memcpy(&m_kReadBuffer[uiLength], pucUnread, uiTaken);
            uiLength += uiTaken;
        }
        // Only this moves the file on; GetUnread merely shows the bytes. One more is skipped when
        // the stop byte was found, so that the next scan starts behind it.
        pkMemory->Skip(pucStop != nullptr ? uiTaken + 1 : uiTaken);
        if (pucStop != nullptr)
        {
            return uiLength;
        }
    }
}

// Counts the entries of a list between the current position and its end, without consuming
// anything. The end is pcNextTag at the outer level or the closing tag of the enclosing element. A
// null pcEntryTag makes every outer element an entry. Returns -1 when the bytes cannot be seen or
// the structure gives no reliable count, so callers must keep that apart from 0, an empty list.
long long CGUIStreamReaderXML::EntriesAhead(const char* pcEntryTag, const char* pcNextTag) const
{
    Zt_MemoryFile* pkMemory = InPlaceFile();
    unsigned int uiCount = 0;
    const unsigned char* pucByte =
        pkMemory != nullptr && pkMemory->GetLastError() == 0 ? pkMemory->GetUnread(uiCount) : nullptr;
    if (pucByte == nullptr)
    {
        return -1;
    }
    const unsigned char* const pucEnd = pucByte + uiCount;
    const size_t uiEntryLength = pcEntryTag != nullptr ? std::strlen(pcEntryTag) : 0;
    const size_t uiNextLength = pcNextTag != nullptr ? std::strlen(pcNextTag) : 0;
    long long llDepth = 0;
    long long llEntries = 0;
    // The elements of the entry being counted and of every entry before it. Entries of unequal
    // sizes, or elements before the first, show a tag astray rather than a count: they do not count.
    long long llElements = 0;
    // Stays -1 until the second entry begins, because only then is the size of the first one
    // known.
    long long llEntrySize = -1;
    for (;;)
    {
        const void* pOpen = std::memchr(pucByte, '<', static_cast<size_t>(pucEnd - pucByte));
        const unsigned char* pucName =
            pOpen != nullptr ? static_cast<const unsigned char*>(pOpen) + 1 : pucEnd;
        // Without a further '<', pucName equals pucEnd and this search covers no bytes, so running
        // out of data also ends in -1.
        const void* pClose = std::memchr(pucName, '>', static_cast<size_t>(pucEnd - pucName));
        if (pClose == nullptr)
        {
            return -1;
        }
        pucByte = static_cast<const unsigned char*>(pClose);
        const size_t uiLength = static_cast<size_t>(pucByte - pucName);
        ++pucByte;
        const bool bNext = llDepth == 0 && pcNextTag != nullptr && uiLength == uiNextLength &&
                           std::memcmp(pucName, pcNextTag, uiLength) == 0;
        const bool bClosing = uiLength > 0 && pucName[0] == '/';
        // bNext is tested first so that the depth is not lowered when the following tag is itself
        // a closing one. A depth below 0 means that the enclosing element closes.
        if (bNext || (bClosing && --llDepth < 0))
        {
            // The last entry may appear larger than the others, since outer elements that follow
            // the list are added to it. A smaller one is incomplete and gives -1.
            return llEntrySize < 0 || llElements >= llEntrySize ? llEntries : -1;
        }
        // Declarations, comments and empty elements open nothing.
        if (!bClosing && uiLength > 0 && pucName[0] != '?' && pucName[0] != '!' &&
            pucName[uiLength - 1] != '/')
        {
            const bool bEntry = pcEntryTag == nullptr || (uiLength == uiEntryLength &&
                                                          std::memcmp(pucName, pcEntryTag, uiLength) == 0);
            if (llDepth == 0 && bEntry)
            {
                // For entry tag "a", the outer elements a b a b make two entries of size 2. In a b
                // a a b the second entry has size 1, so the third "a" returns -1.
                if (llEntries == 0 ? llElements != 0 : (llEntrySize >= 0 && llElements != llEntrySize))
                {
                    return -1;
                }
                llEntrySize = llEntries == 0 ? -1 : llElements;
                llElements = 0;
                ++llEntries;
            }
            // Only outer elements make up an entry's size; nested ones may differ in number from
            // entry to entry.
            llElements += llDepth == 0 ? 1 : 0;
            ++llDepth;
        }
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const char* pcTag)
{
    ReadTag(pcTag, true);
}

// Reads the next tag into the buffer and checks its name. A null or empty pcTag accepts any name,
// which stays available as the last tag read. bStructural is false for the opening tag of a value,
// which then does not count as an open element.
void CGUIStreamReaderXML::ReadTag(const char* pcTag, bool bStructural)
{
    CheckStop();
    if (!ResizeReadBuffer(true))
    {
        Fail(Zt_String("CGUIStreamReaderXML::DeleteCommentTag: Out of memory.\n"));
    }
    if (m_pkStreamingFile == nullptr)
    {
        Fail(Zt_String("CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n"));
    }

    // Whatever stands before the tag (line feeds, indentation, stray text) is skipped.
    ReadUntil('<', false, 0);
    // Taken between the two scans, so it is the line of the '<' even if the tag runs over several
    // lines. ReadColor and ReadString use m_uiTagLine to point at the start of a value.
    const unsigned int uiTagLine = m_uiLineNumber;
    m_uiTagLine = uiTagLine;
    const unsigned int uiLength = ReadUntil('>', true, 0);
    StoreByte(uiLength, '\0');

    const char* pcName = &m_kReadBuffer[0];
    RefuseOtherMarkup(pcName, uiLength, uiTagLine);
    // Recorded before the comparison, because the exception below reports this name as the one
    // found.
    SetLastTagRead(pcName);
    if (bStructural)
    {
        EnterOrLeaveElement(pcName);
    }

    if (pcTag != nullptr && pcTag[0] != '\0' && std::strcmp(pcTag, pcName) != 0)
    {
        throw CGUIStreamingException(Zt_String(), m_uiLineNumber, Zt_String(pcTag), GetLastTagRead());
    }
}

void CGUIStreamReaderXML::RefuseOtherMarkup(const char* pcName, unsigned int uiLength,
                                            unsigned int uiLine) const
{
    // Taken as a tag, such markup would fail at a later tag or be taken for an object's name.
    const char* pcWhat = nullptr;
    Zt_String kAdvice;
    if (uiLength > 0 && pcName[0] == '?')
    {
        // The character after "?xml" decides: "?xml version" is a declaration, while
        // "?xml-stylesheet" is a processing instruction.
        const bool bDeclaration = std::strncmp(pcName, "?xml", 4) == 0 &&
                                  (pcName[4] == '?' || std::isspace(static_cast<unsigned char>(pcName[4])));
        pcWhat = bDeclaration ? "an XML declaration" : "an XML processing instruction";
    }
    else if (std::strncmp(pcName, "![CDATA[", 8) == 0)
    {
        pcWhat = "a CDATA section";
    }
    else if (std::strncmp(pcName, "!--", 3) == 0)
    {
        pcWhat = "an XML comment";
    }
    else if (uiLength > 0 && pcName[0] == '!')
    {
        pcWhat = "an XML markup declaration";
    }
    else if (uiLength > 1 && pcName[0] != '/' && pcName[uiLength - 1] == '/')
    {
        pcWhat = "an empty-element tag";
        const std::string kName(pcName, uiLength - 1);
        // Blanks before the slash are dropped, so "Name /" yields the advice '<Name></Name>'. If
        // only blanks precede the slash, npos + 1 wraps to 0 and the name is empty.
        const Zt_String kElement =
            StringOperations::Quoted(kName.substr(0, kName.find_last_not_of(" \t\r\n") + 1).c_str());
        kAdvice = Zt_String(": an empty value is written '<") + kElement + "></" + kElement + ">'";
    }
    else if (std::strchr(pcName, '=') != nullptr && std::strpbrk(pcName, " \t\r\n") != nullptr)
    {
        pcWhat = "a tag with an attribute";
    }
    if (pcWhat == nullptr)
    {
        return;
    }
    Fail(Zt_String("CGUIStreamReaderXML::DeleteCommentTag: Line ") + Zt_String(uiLine) + " holds " + pcWhat +
             ", '<" + StringOperations::Quoted(pcName) + ">', which a description file does not take" +
             kAdvice + ".\n",
         uiLine);
}

void CGUIStreamReaderXML::DeleteCommentTag(const Zt_String& kTag)
{
    // The first call only asks for the length, and the array gets one element more. A quantity
    // other than the requested one shows that the allocation failed.
    const unsigned int uiSize = kTag.ToASCII(nullptr);
    Zt_TArray<char> kTag8(uiSize + 1);
    if (kTag8.GetQuantity() != uiSize + 1)
    {
        Fail(Zt_String("CGUIStreamReaderXML::DeleteCommentTag: Out of memory.\n"));
    }
    kTag.ToASCII(&kTag8[0]);
    DeleteCommentTag(&kTag8[0]);
}

// Consumes a whole element and returns its text, zero-terminated and still escaped. The closing
// tag is taken here, so callers must not read it again. The pointer leads into m_kReadBuffer and
// is valid only until the next read.
const char* CGUIStreamReaderXML::ReadValueText(const char* pcTag)
{
    ReadTag(pcTag, false);
    // Kept apart from the open elements: most elements are values, opened and closed at once.
    struct CValueScope
    {
        const char*& m_rpcValueTag;
        ~CValueScope() { m_rpcValueTag = nullptr; }
    } kValue{m_pcValueTag};
    m_pcValueTag = pcTag;
    m_bStrayOpening = false;
    unsigned int uiLength = ReadUntil('<', true, 0);
    // The closing tag's name is not checked, but markup in its place ends the value where the
    // designer did not mean it to, and the file would fail far from it. Any other '<' ("a<b",
    // "<b>") is the value's own: taken for its end, it would cut the text and a later tag be blamed.
    for (;;)
    {
        const unsigned int uiCloseLine = m_uiLineNumber;
        // Stores the markup one place beyond the text and leaves index uiLength free for a '<', in
        // case the markup turns out to be text. For "a<b</T>" the "a" is at 0, the gap at 1 and
        // "b</T" at 2 to 5.
        const unsigned int uiEnd = ReadUntil('>', true, uiLength + 1);
        StoreByte(uiEnd, '\0');
        // Taken only now, because both calls above may have moved the buffer.
        char* pcMarkup = &m_kReadBuffer[uiLength + 1];
        // After a tag of the text, only the value's own closing tag ends it ("<b>x</b>y").
        if (pcMarkup[0] == '/' && (!m_bStrayOpening || pcTag == nullptr || pcTag[0] == '\0' ||
                                   std::strcmp(pcMarkup + 1, pcTag) == 0))
        {
            break;
        }
        if (pcMarkup[0] != '/')
        {
            RefuseOtherMarkup(pcMarkup, uiEnd - uiLength - 1, uiCloseLine);
        }
        m_bStrayOpening = true;
        m_kReadBuffer[uiLength] = '<';
        // A '<' inside the text makes the scan for '>' run on into the real closing tag. In the
        // example above "</" is found at index 3, so the text ends there as "a<b".
        const char* pcClosing = std::strstr(pcMarkup, "</");
        if (pcClosing != nullptr)
        {
            uiLength = static_cast<unsigned int>(pcClosing - &m_kReadBuffer[0]);
            break;
        }
        // The markup was a complete tag of the text, so its '>' replaces the terminator and
        // reading goes on behind it. In "<b>x</b>y</T>" this happens for "<b>" and again for
        // "</b>", until "/T" matches the value's own tag.
        m_kReadBuffer[uiEnd] = '>';
        uiLength = ReadUntil('<', true, uiEnd + 1);
    }
    StoreByte(uiLength, '\0');
    return &m_kReadBuffer[0];
}

void CGUIStreamReaderXML::FailConversion(const char* pcOperation, const char* pcText,
                                         const Zt_String& kWhy) const
{
    CGUIStreamReader::FailConversion(Zt_String("CGUIStreamReaderXML::") + pcOperation,
                                     StringOperations::Quoted(pcText), kWhy);
}

// Converts in long long, which holds both INT_MIN and UINT_MAX, so one routine serves the signed
// and unsigned readers. As the limits are those of the target type, the callers' casts lose
// nothing.
long long CGUIStreamReaderXML::ScanInteger(const char* pcText, const char* pcOperation, long long llMin,
                                           long long llMax) const
{
    long long llValue = 0;
    Zt_String kRefusal = IntegerRefusal(pcText, llMin, llMax, llValue);
    if (!kRefusal.IsEmpty())
    {
        // A number out of range names the range already.
        if (!m_kChoices.IsEmpty() && !IntegerRefusal(pcText, INT_MIN, UINT_MAX, llValue).IsEmpty())
        {
            kRefusal += m_kChoices;
        }
        Fail(Zt_String("CGUIStreamReaderXML::") + pcOperation + ": " + kRefusal + "\n");
    }
    return llValue;
}

unsigned char CGUIStreamReaderXML::ReadUByte(const char* pcTag)
{
    return static_cast<unsigned char>(ScanInteger(ReadValueText(pcTag), "ReadUByte", 0, UCHAR_MAX));
}

// Hands back the number as written, even outside a byte's range: 300 or -1 reaches the caller, who
// has to check it.
int CGUIStreamReaderXML::ReadWrittenUByte(const char* pcTag)
{
    return static_cast<int>(ScanInteger(ReadValueText(pcTag), "ReadUByte", INT_MIN, INT_MAX));
}

signed char CGUIStreamReaderXML::ReadByte(const char* pcTag)
{
    return static_cast<signed char>(ScanInteger(ReadValueText(pcTag), "ReadByte", SCHAR_MIN, SCHAR_MAX));
}

unsigned int CGUIStreamReaderXML::ReadUInt(const char* pcTag)
{
    return static_cast<unsigned int>(ScanInteger(ReadValueText(pcTag), "ReadUInt", 0, UINT_MAX));
}

// The wider return type keeps -1 apart from 4294967295, which would be the same value as an
// unsigned int.
long long CGUIStreamReaderXML::ReadWrittenUInt(const char* pcTag)
{
    return ScanInteger(ReadValueText(pcTag), "ReadUInt", INT_MIN, UINT_MAX);
}

int CGUIStreamReaderXML::ReadInt(const char* pcTag)
{
    return ReadIntIn(pcTag, INT_MIN, INT_MAX);
}

int CGUIStreamReaderXML::ReadIntIn(const char* pcTag, int iMin, int iMax)
{
    return static_cast<int>(ScanInteger(ReadValueText(pcTag), "ReadInt", iMin, iMax));
}

unsigned int CGUIStreamReaderXML::ReadHex(const char* pcTag)
{
    return static_cast<unsigned int>(ScanInteger(ReadValueText(pcTag), "ReadHex", 0, UINT_MAX));
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const char* pcTag)
{
    const char* pcText = ReadValueText(pcTag);
    // Only the first two characters decide: "0x" or "0X" is a literal colour,
    // anything else the ID of a global colour property.
    const bool bLiteral = pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X');
    // A property ID is an int, as it is written.
    const unsigned int uiValue =
        static_cast<unsigned int>(bLiteral ? ScanInteger(pcText, "ReadHex", 0, UINT_MAX)
                                           : ScanInteger(pcText, "ReadHex", INT_MIN, INT_MAX));
    // Counts the digits as written, because the value alone cannot tell "0xFF8800" from
    // "0x00FF8800"; only the first is reported.
    const size_t uiDigits = bLiteral ? std::strspn(pcText + 2, "0123456789abcdefABCDEF") : 0;
    // Written as RRGGBB, the colour has no alpha byte and draws nothing; kept as written all the same.
    if (bLiteral && uiDigits <= 6 && uiValue != 0)
    {
        const std::string kWritten(pcText, 2 + uiDigits);
        GUIServices::LogError(
            AboutObjectAt(Zt_String("CGUIStreamReaderXML::ReadColor:"),
                          Zt_String(("gives " + std::string(pcTag) + " the colour " + kWritten + " of " +
                                     std::to_string(uiDigits) +
                                     " hex digits, whose alpha is 0: it draws nothing (a colour is " +
                                     "written 0xAARRGGBB, alpha first: 0xFF" +
                                     std::string(6 - uiDigits, '0') + kWritten.substr(2) + " is opaque).\n")
                                        .c_str()),
                          m_uiTagLine));
    }
    else if (bLiteral && uiDigits == 7 && uiValue != 0)
    {
        // Read with a leading 0, its alpha is one digit: the colour all but vanishes.
        char acRead[16];
        // "0xFF88000" becomes "0x0FF88000", and its first four characters, "0x0F", are the alpha
        // shown in the message.
        Zt_snprintf(acRead, sizeof(acRead), "0x%08X", uiValue);
        const std::string kWritten(pcText, 2 + uiDigits);
        GUIServices::LogError(AboutObjectAt(
            Zt_String("CGUIStreamReaderXML::ReadColor:"),
            Zt_String(("gives " + std::string(pcTag) + " the colour " + kWritten +
                       " of 7 hex digits, read as " + acRead + ", whose alpha is " + std::string(acRead, 4) +
                       ": it draws all but invisible (a colour is written " +
                       "0xAARRGGBB, alpha first, in 8 hex digits).\n")
                          .c_str()),
            m_uiTagLine));
    }
    return CheckedColor(
        ColorValue_t(bLiteral ? ColorValue_t::COLOR_LITERAL : ColorValue_t::COLOR_PROPERTY, uiValue), pcTag);
}

float CGUIStreamReaderXML::ReadFloat(const char* pcTag)
{
    const char* pcText = ReadValueText(pcTag);
    float fValue = 0.0f;
    // The whole text is checked first, because %f is content with a numeric beginning and would
    // read "1.5abc" as 1.5.
    if (!StringOperations::IsWholeDecimal(pcText) || Zt_sscanf(pcText, "%f", &fValue) != 1)
    {
        FailConversion("ReadFloat", pcText);
    }
    const Zt_String kWhy = WhyFloatIsRefused(fValue);
    if (!kWhy.IsEmpty())
    {
        FailConversion("ReadFloat", pcText, kWhy);
    }
    return fValue;
}

namespace
{
// The first reference of the text ("&#66;", "&nbsp;", "&#xZZ;") other than the five escapes and
// "&#10;", the form the program writes a line break's backslash and n in; empty when there is
// none. rbNumeric: it is a well-formed numeric character reference.
std::string OtherReference(const char* pcText, bool& rbNumeric)
{
    static const char* const apcTaken[] = {"&amp;", "&lt;", "&gt;", "&apos;", "&quot;", "&#10;"};
    for (const char* pcAt = std::strchr(pcText, '&'); pcAt != nullptr; pcAt = std::strchr(pcAt + 1, '&'))
    {
        const size_t uiName =
            std::strspn(pcAt + 1, "#0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // A '&' without a name or without a ';' right behind it is plain text, as in "a & b". For
        // the rest, the ';' also keeps the digit scan below inside the string.
        if (uiName == 0 || pcAt[1 + uiName] != ';')
        {
            continue;
        }
        const std::string kReference(pcAt, uiName + 2);
        bool bTaken = false;
        for (const char* pcTaken : apcTaken)
        {
            bTaken = bTaken || kReference == pcTaken;
        }
        if (bTaken)
        {
            continue;
        }
        const bool bHex = pcAt[1] == '#' && (pcAt[2] == 'x' || pcAt[2] == 'X');
        const char* pcDigits = pcAt + (bHex ? 3 : 2);
        const size_t uiDigits = std::strspn(pcDigits, bHex ? "0123456789abcdefABCDEF" : "0123456789");
        // "&#66;" and "&#x41;" count as numeric. "&#xZZ;" has no valid digit and "&nbsp;" no '#',
        // so they are returned with rbNumeric false. When no reference is found, rbNumeric is left
        // untouched, so the caller has to initialise it.
        rbNumeric = pcAt[1] == '#' && uiDigits > 0 && pcDigits[uiDigits] == ';';
        return kReference;
    }
    return std::string();
}
} // namespace

// Returns the text unescaped and logs what is questionable in it without failing. The checks run
// on the text as written, so the messages show what stands in the file. pcTag must not be null, as
// a std::string is built from it.
Zt_String CGUIStreamReaderXML::ReadString(const char* pcTag)
{
    const char* pcText = ReadValueText(pcTag);
    const auto NameAtTag = [this](const Zt_String& kLine) {
        GUIServices::LogError(
            AboutObjectAt(Zt_String("CGUIStreamReaderXML::ReadString:"), kLine, m_uiTagLine));
    };
    const auto Text = [](const std::string& kBytes)
    { return Zt_String(kBytes.c_str(), 0, Zt_String::eUTF8); };
    const std::string kGives = "gives " + std::string(pcTag) + " ";
    bool bNumeric = false;
    const std::string kReference = OtherReference(pcText, bNumeric);
    if (bNumeric)
    {
        NameAtTag(Text(kGives + "the character reference '" + kReference +
                       "', which a description file does not take: it is read as written, not as the "
                       "character it stands for (write the character itself, in UTF-8).\n"));
    }
    else if (!kReference.empty())
    {
        NameAtTag(Text(kGives + "the reference '" + kReference +
                       "', which a description file does not take: it is read as written (a description "
                       "file takes &amp; &lt; &gt; &apos; &quot;; write any other character itself, in "
                       "UTF-8).\n"));
    }
    // A byte that is not UTF-8 would cost the letters after it: each is marked in its place.
    const unsigned char* pucText = reinterpret_cast<const unsigned char*>(pcText);
    const unsigned int uiBytes = static_cast<unsigned int>(std::strlen(pcText));
    // Most values are ASCII: only from the first byte above it are sequences checked.
    unsigned int uiAt = 0;
    while (uiAt < uiBytes && pucText[uiAt] < 0x80)
    {
        ++uiAt;
    }
    // Starts at 1 only to enter the loop. A result of 0 marks a bad sequence and stops uiAt short
    // of uiBytes, which sends the text through the slower TextOfUTF8 below.
    for (unsigned int uiSequence = 1; uiAt < uiBytes && uiSequence != 0; uiAt += uiSequence)
    {
        uiSequence = StringOperations::UTF8SequenceAt(pucText + uiAt, uiBytes - uiAt);
    }
    unsigned int uiNotUTF8 = 0;
    unsigned int uiFirst = 0;
    Zt_String kText = uiAt >= uiBytes
                          ? Zt_String(pcText, 0, Zt_String::eUTF8)
                          : StringOperations::TextOfUTF8(pucText, uiBytes, uiNotUTF8, uiFirst, true);
    if (m_bStrayOpening)
    {
        NameAtTag(Text(kGives + "the text '") + StringOperations::Quoted(kText) +
                  "', whose '<' opens no closing tag: it is read as written (a '<' of a text is written "
                  "&lt;).\n");
    }
    if (uiNotUTF8 > 0)
    {
        NameAtTag(
            Text(kGives + "a text of " + std::to_string(uiNotUTF8) +
                 (uiNotUTF8 == 1 ? " byte that is not UTF-8, at byte "
                                 : " bytes that are not UTF-8, the first at byte ") +
                 std::to_string(uiFirst) +
                 ": each is drawn as the replacement character, and the letters around it as written (a "
                 "description file is written in UTF-8).\n"));
    }
    // Comes last, after the value's end has been found and the messages written: an escaped "&lt;"
    // turns into '<' only when it can no longer be taken for markup.
    StringOperations::UnescapeXML(kText);
    return kText;
}

unsigned short CGUIStreamReaderXML::ReadUShort(const char* pcTag)
{
    return static_cast<unsigned short>(ScanInteger(ReadValueText(pcTag), "ReadUShort", 0, USHRT_MAX));
}

short CGUIStreamReaderXML::ReadShort(const char* pcTag)
{
    return static_cast<short>(ScanInteger(ReadValueText(pcTag), "ReadShort", SHRT_MIN, SHRT_MAX));
}

bool CGUIStreamReaderXML::ReadBool(const char* pcTag)
{
    // Exactly "true"; any other text is false, never an error.
    return std::strcmp(ReadValueText(pcTag), "true") == 0;
}

void CGUIStreamReaderXML::ReadBinary(Zt_TArray<unsigned char>& rkData, const char* pcTag)
{
    const char* pcText = ReadValueText(pcTag);
    const unsigned int uiTextLength = static_cast<unsigned int>(std::strlen(pcText));
    // Four base64 characters carry three bytes, so this is an upper limit. The 64-bit factor keeps
    // the product from overflowing for very long texts.
    const unsigned int uiCapacity = static_cast<unsigned int>((3ULL * uiTextLength) / 4);

    if (!rkData.SetQuantity(uiCapacity, false))
    {
        Fail(Zt_String("CGUIStreamReaderXML::ReadBinary: Out of memory.\n"));
    }
    // An empty text gives a capacity of 0, where there is no element to point at.
    const int iDecoded = CGUIBase64::Decode(uiCapacity > 0 ? &rkData[0] : nullptr, uiCapacity, pcText);
    if (iDecoded < 0)
    {
        // Never hand out an array sized by the failure result.
        rkData.SetQuantity(0, false);
        FailConversion("ReadBinary", pcText);
    }
    // Cuts the array down to the bytes really decoded: "TQ==" reserves 3 and keeps 1.
    rkData.SetQuantity(static_cast<unsigned int>(iDecoded), true);
}

// The header is an ordinary integer element holding just the version, as text needs no byte order
// or alignment.
unsigned int CGUIStreamReaderXML::ReadStreamingFileHeader()
{
    return static_cast<unsigned int>(ReadInt("FileVersion"));
}

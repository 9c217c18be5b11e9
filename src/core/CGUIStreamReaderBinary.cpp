/*
 * Turns the bytes of the open streaming file into typed values, following the byte order and
 * alignment that the file declares. ReadStreamingFileHeader has to come first, because it sets
 * both for the reads after it. The public readers check that a file is present, then go through
 * SkipPadding and on to ReadBytes, Read16 or Read32, which fail when fewer bytes arrive than were
 * asked for. Strings and binary blocks vary in size, so their padding follows the data. The
 * position lives in the file object, so values must be read in the order they were written.
 */
#include "core/CGUIStreamReaderBinary.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

#include <cstring>
#include <string>
#include <new>

using GUIServices::LogError;

CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILETYPE_BINARY, FILEENDIANESS_BIG, FILEALIGNMENT_NONE)
{
}

CGUIStreamReaderBinary::~CGUIStreamReaderBinary() {}

// The copy starts in the constructor's state: neither the file nor a byte order or alignment taken
// from a header is carried over. Returns null when memory runs out, so the result must be tested.
CGUIStreamReader* CGUIStreamReaderBinary::Clone() const
{
    return new (std::nothrow) CGUIStreamReaderBinary();
}

const Zt_String& CGUIStreamReaderBinary::GetFileSuffix() const
{
    static const Zt_String kSuffix(".bin");
    return kSuffix;
}

bool CGUIStreamReaderBinary::SetFileEndianess(FileEndianess_t eEndianess)
{
    if (eEndianess != FILEENDIANESS_BIG && eEndianess != FILEENDIANESS_LITTLE)
    {
        return false;
    }
    // The file object does the byte swapping in its own Read16 and Read32, so it has to be told as
    // well as the member. Without a file only the member changes.
    if (m_pkStreamingFile != nullptr)
    {
        m_pkStreamingFile->SetEndian(eEndianess == FILEENDIANESS_BIG ? Zt_File::cuiModeBigEndian
                                                                     : Zt_File::cuiModeLittleEndian);
    }
    m_eFileEndianess = eEndianess;
    return true;
}

bool CGUIStreamReaderBinary::SetFileAlignment(FileAlignment_t eAlignment)
{
    if (eAlignment == FILEALIGNMENT_NOT_APPLICABLE)
    {
        return false;
    }
    m_eFileAlignment = eAlignment;
    return true;
}

unsigned int CGUIStreamReaderBinary::GetPadding(unsigned int uiScalarSize) const
{
    unsigned int uiUnit;
    switch (m_eFileAlignment)
    {
    case FILEALIGNMENT_2:
        uiUnit = 2;
        break;
    case FILEALIGNMENT_4:
        uiUnit = 4;
        break;
    case FILEALIGNMENT_8:
        uiUnit = 8;
        break;
    // Without one of the three units nothing is padded; this also keeps the modulo below from
    // running with an unset unit.
    default:
        return 0;
    }
    // With a unit of 4, a size of 1 gives 3, a size of 6 gives 2, and a size of 4 or 0 gives 0.
    const unsigned int uiRest = uiScalarSize % uiUnit;
    return uiRest == 0 ? 0 : uiUnit - uiRest;
}

void CGUIStreamReaderBinary::CheckFile(const char* pcOperation) const
{
    if (m_pkStreamingFile == nullptr)
    {
        LogError(Zt_String("CGUIStreamReaderBinary::") + pcOperation + ": No valid input file.");
        throw CGUIException();
    }
}

void CGUIStreamReaderBinary::ReadBytes(void* pBuffer, unsigned int uiLength, const char* pcOperation)
{
    // Stands before the test for zero length, so that a value without padding still passes the
    // stop check: Read16 and Read32 reach it only through SkipPadding.
    CheckStop();
    if (uiLength == 0)
    {
        return;
    }
    // The transfer count decides, not the error code: a memory file reports the end of
    // the file together with its last byte.
    if (m_pkStreamingFile->Read8(static_cast<unsigned char*>(pBuffer), uiLength) != uiLength)
    {
        Fail(Zt_String("CGUIStreamReaderBinary::") + pcOperation +
             ": Unexpected end of file. Zt_File error code: " + Zt_String(m_pkStreamingFile->GetLastError()) +
             "\n");
    }
}

void CGUIStreamReaderBinary::SkipPadding(unsigned int uiScalarSize, const char* pcOperation)
{
    // Eight bytes are enough, since the largest unit is 8 and the padding is at most 7.
    unsigned char aucPadding[8];
    ReadBytes(aucPadding, GetPadding(uiScalarSize), pcOperation);
}

// The caller must have run CheckFile, as the file pointer is used here unchecked. The file's
// Read16 takes a count of elements but returns a count of bytes, hence 1 going in and 2 expected
// back.
unsigned short CGUIStreamReaderBinary::Read16(const char* pcOperation)
{
    SkipPadding(2, pcOperation);
    unsigned short usValue = 0;
    if (m_pkStreamingFile->Read16(&usValue, 1) != 2)
    {
        Fail(Zt_String("CGUIStreamReaderBinary::") + pcOperation +
             ": Unexpected end of file. Zt_File error code: " + Zt_String(m_pkStreamingFile->GetLastError()) +
             "\n");
    }
    return usValue;
}

// Works like Read16 with four bytes. It also fetches the raw bits of floats, booleans and block
// lengths, so these share its padding and byte order.
unsigned int CGUIStreamReaderBinary::Read32(const char* pcOperation)
{
    SkipPadding(4, pcOperation);
    unsigned int uiValue = 0;
    if (m_pkStreamingFile->Read32(&uiValue, 1) != 4)
    {
        Fail(Zt_String("CGUIStreamReaderBinary::") + pcOperation +
             ": Unexpected end of file. Zt_File error code: " + Zt_String(m_pkStreamingFile->GetLastError()) +
             "\n");
    }
    return uiValue;
}

unsigned char CGUIStreamReaderBinary::ReadUByte(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadUByte");
    // Single bytes are padded too: with an alignment of 4, three bytes are skipped and the fourth
    // is the value.
    SkipPadding(1, "ReadUByte");
    unsigned char ucValue = 0;
    ReadBytes(&ucValue, 1, "ReadUByte");
    return ucValue;
}

signed char CGUIStreamReaderBinary::ReadByte(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadByte");
    SkipPadding(1, "ReadByte");
    unsigned char ucValue = 0;
    ReadBytes(&ucValue, 1, "ReadByte");
    return static_cast<signed char>(ucValue);
}

unsigned short CGUIStreamReaderBinary::ReadUShort(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadUShort");
    return Read16("ReadUShort");
}

short CGUIStreamReaderBinary::ReadShort(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadShort");
    return static_cast<short>(Read16("ReadShort"));
}

unsigned int CGUIStreamReaderBinary::ReadUInt(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadUInt");
    return Read32("ReadUInt");
}

int CGUIStreamReaderBinary::ReadInt(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadInt");
    return static_cast<int>(Read32("ReadInt"));
}

// The value has been consumed by the time it is tested, and both limits are themselves allowed.
// The error names ReadInt as the operation.
int CGUIStreamReaderBinary::ReadIntIn(const char* pcTag, int iMin, int iMax)
{
    const int iValue = ReadInt(pcTag);
    if (iValue < iMin || iValue > iMax)
    {
        FailConversion("CGUIStreamReaderBinary::ReadInt", Zt_String(iValue), OutsideRange(iMin, iMax));
    }
    return iValue;
}

unsigned int CGUIStreamReaderBinary::ReadHex(const char* pcTag)
{
    return ReadUInt(pcTag);
}

ColorValue_t CGUIStreamReaderBinary::ReadColor(const char* pcTag)
{
    // The kind is kept as read; anything but 0 is followed by a property ID.
    const int iKind = ReadInt(pcTag);
    if (iKind == ColorValue_t::COLOR_LITERAL)
    {
        return ColorValue_t(iKind, ReadHex(pcTag));
    }
    // A property ID is stored as a signed int and carried as unsigned, so -1 travels as 0xFFFFFFFF
    // with its bits unchanged.
    return CheckedColor(ColorValue_t(iKind, static_cast<unsigned int>(ReadInt(pcTag))), pcTag);
}

float CGUIStreamReaderBinary::ReadFloat(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadFloat");
    const unsigned int uiBits = Read32("ReadFloat");
    float fValue;
    // Copying the bits reinterprets them without breaking the aliasing rules and without
    // converting the number: 0x3F800000 becomes 1.0.
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    const Zt_String kWhy = WhyFloatIsRefused(fValue);
    if (!kWhy.IsEmpty())
    {
        FailConversion("CGUIStreamReaderBinary::ReadFloat", Zt_String(std::to_string(fValue).c_str()), kWhy);
    }
    return fValue;
}

bool CGUIStreamReaderBinary::ReadBool(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadBool");
    // A boolean takes four bytes and only its lowest bit counts, so 2 reads as false and 3 as
    // true.
    return (Read32("ReadBool") & 1U) != 0;
}

Zt_String CGUIStreamReaderBinary::ReadString(const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadString");
    if (!ResizeReadBuffer(true))
    {
        Fail(Zt_String("CGUIStreamReaderBinary::ReadString: Out of memory.\n"));
    }

    unsigned int uiLength = 0;
    for (;;)
    {
        unsigned char ucByte = 0;
        ReadBytes(&ucByte, 1, "ReadString");
        // The buffer grows before the byte is stored, and the terminator takes the same path, so
        // the finished text always ends in a zero inside the buffer.
        if (uiLength >= m_kReadBuffer.GetQuantity() && !ResizeReadBuffer(false))
        {
            Fail(Zt_String("CGUIStreamReaderBinary::ReadString: Out of memory.\n"));
        }
        m_kReadBuffer[uiLength++] = static_cast<char>(ucByte);
        if (ucByte == 0)
        {
            break;
        }
    }
    // The terminator counts towards the scalar's size.
    SkipPadding(uiLength, "ReadString");
    return Zt_String(&m_kReadBuffer[0], 0, Zt_String::eUTF8);
}

void CGUIStreamReaderBinary::ReadBinary(Zt_TArray<unsigned char>& rkData, const char* pcTag)
{
    (void)pcTag;
    CheckFile("ReadBinary");
    const unsigned int uiLength = Read32("ReadBinary");
    // A length from the file is checked against what the file holds before anything
    // is allocated for it.
    const unsigned int uiRemaining = m_pkStreamingFile->GetRemainingBytes();
    if (uiLength > uiRemaining)
    {
        Fail(Zt_String("CGUIStreamReaderBinary::ReadBinary: Block length ") + Zt_String(uiLength) +
             " exceeds the " + Zt_String(uiRemaining) + " bytes left in the file.\n");
    }
    if (!rkData.SetQuantity(uiLength, false))
    {
        Fail(Zt_String("CGUIStreamReaderBinary::ReadBinary: Out of memory.\n"));
    }
    // An empty block has no element 0 whose address could be taken.
    if (uiLength > 0)
    {
        ReadBytes(&rkData[0], uiLength, "ReadBinary");
    }
    SkipPadding(uiLength, "ReadBinary");
}

void CGUIStreamReaderBinary::DeleteCommentTag(const char* pcTag)
{
    (void)pcTag;
}

void CGUIStreamReaderBinary::DeleteCommentTag(const Zt_String& kTag)
{
    (void)kTag;
}

unsigned int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    // The header itself is always big-endian and unpadded. Both settings are reset first, so that
    // those of a previously read file cannot distort it.
    SetFileEndianess(FILEENDIANESS_BIG);
    SetFileAlignment(FILEALIGNMENT_NONE);
    const unsigned int uiWord = static_cast<unsigned int>(ReadInt("FileVersion"));
    // The top byte is the byte order, and only 0 and 1 pass. The word is compared as unsigned, so
    // a header with its highest bit set is refused too.
    if (uiWord > 0x1FFFFFFU)
    {
        LogError(Located(Zt_String("Streaming header could not be loaded, unknown file endianess\n")));
        return 0xFFFFFFFFU;
    }
    // The second byte is the alignment; the mask lets through only the values 0 to 3.
    if ((uiWord & 0x00FC0000U) != 0)
    {
        LogError(Located(Zt_String("Streaming header could not be loaded, unknown file alignment\n")));
        return 0xFFFFFFFFU;
    }
    // A header of 0x01020007 gives little-endian, alignment value 2 and version 7. Both settings
    // change only after the two checks, so a refused header leaves the reader big-endian and
    // unpadded.
    SetFileEndianess(static_cast<FileEndianess_t>(uiWord >> 24));
    SetFileAlignment(static_cast<FileAlignment_t>((uiWord >> 16) & 0xFFU));
    return uiWord & 0xFFFFU;
}

#include "zt/Zt_File.h"

#include <cstring>

namespace
{
bool IsLineEnd(unsigned char ucByte)
{
    return ucByte == '\n' || ucByte == '\r';
}

void SwapValues(unsigned char* pucValues, unsigned int uiCount, unsigned int uiValueSize)
{
    for (unsigned int i = 0; i < uiCount; ++i, pucValues += uiValueSize)
    {
        for (unsigned int j = 0; j < uiValueSize / 2; ++j)
        {
            unsigned char ucByte = pucValues[j];
            pucValues[j] = pucValues[uiValueSize - 1 - j];
            pucValues[uiValueSize - 1 - j] = ucByte;
        }
    }
}

// uiCount values of uiValueSize bytes as a byte count; false (and the largest count) when
// that does not fit 32 bits and would wrap to a shorter transfer than asked.
bool ValueBytes(unsigned int uiCount, unsigned int uiValueSize, unsigned int& uiBytes)
{
    unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * uiValueSize;
    uiBytes = ullBytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullBytes);
    return ullBytes <= 0xFFFFFFFFull;
}
} // namespace

Zt_File::Zt_File() : m_uiMode(0), m_bSwap(false), m_uiLastError(cuiErrorNone) {}

Zt_File::~Zt_File() {}

unsigned int Zt_File::Read16(unsigned short* pusBuffer, unsigned int uiCount)
{
    return ReadValues(pusBuffer, uiCount, 2);
}

unsigned int Zt_File::Read32(unsigned int* puiBuffer, unsigned int uiCount)
{
    return ReadValues(puiBuffer, uiCount, 4);
}

unsigned int Zt_File::Write16(unsigned short* pusData, unsigned int uiCount)
{
    return WriteValues(pusData, uiCount, 2);
}

unsigned int Zt_File::Write32(unsigned int* puiData, unsigned int uiCount)
{
    return WriteValues(puiData, uiCount, 4);
}

bool Zt_File::Reset()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return false;
    }
    return Seek(0, 0);
}

unsigned int Zt_File::GetRemainingBytes()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    unsigned int uiSize = GetFilesize();
    unsigned int uiPosition = GetPosition();
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

void const* Zt_File::GetConstantData()
{
    return nullptr;
}

void Zt_File::SetEndian(unsigned int uiBits)
{
    unsigned int uiOrder = cuiModeLittleEndian;
    if (uiBits & cuiModeBigEndian)
    {
        m_bSwap = true;
        uiOrder = cuiModeBigEndian;
    }
    else if (uiBits & cuiModeLittleEndian)
    {
        m_bSwap = false;
    }
    // A file that is not open stays so: the mode bits are what tells callers it failed.
    if (m_uiMode != 0)
        m_uiMode = (m_uiMode & ~(cuiModeBigEndian | cuiModeLittleEndian)) | uiOrder;
}

void Zt_File::SkipLineEnd()
{
    // CR LF, LF CR, LF LF and CR CR each end one line. Steps back only over a byte that
    // was actually read, so a file ending in one line end reaches its end.
    unsigned char ucByte = 0;
    if (Read8(&ucByte, 1) != 1 || IsLineEnd(ucByte))
        return;
    Seek(GetPosition() - 1, 0);
}

unsigned int Zt_File::ReadString(char* pcBuffer, unsigned int uiSize)
{
    if (uiSize == 0)
        return 0;
    unsigned char ucByte = 0;
    if (Read8(&ucByte, 1) != 1)
        ucByte = 0;
    if (ucByte == 0 || IsLineEnd(ucByte) || uiSize == 1)
    {
        pcBuffer[0] = 0;
        if (IsLineEnd(ucByte))
            SkipLineEnd();
        return 1;
    }
    // Ends on the transfer count rather than the error code: a memory file reports end of
    // file together with its last byte, which still belongs to the string.
    unsigned int uiStored = 0;
    for (;;)
    {
        pcBuffer[uiStored++] = static_cast<char>(ucByte);
        if (Read8(&ucByte, 1) != 1 || ucByte == 0)
            break;
        if (IsLineEnd(ucByte))
        {
            SkipLineEnd();
            break;
        }
        if (uiStored == uiSize - 1)
            break; // the byte just read is dropped
    }
    pcBuffer[uiStored] = 0;
    return uiStored + 1;
}

void Zt_File::WriteString(char const* pcText, bool const& bWithNul)
{
    if (pcText != nullptr)
    {
        for (; *pcText != 0; ++pcText)
        {
            unsigned char ucByte = static_cast<unsigned char>(*pcText);
            Write8(&ucByte, 1);
        }
    }
    if (bWithNul)
    {
        unsigned char ucNul = 0;
        Write8(&ucNul, 1);
    }
}

bool Zt_File::CheckAccess(unsigned int uiNeeded)
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return false;
    }
    if (m_uiMode & cuiModeNoFile)
    {
        m_uiLastError = cuiErrorNoFile;
        return false;
    }
    if ((uiNeeded & cuiModeRead) && !(m_uiMode & cuiModeRead))
    {
        m_uiLastError = cuiErrorNotReadable;
        return false;
    }
    if ((uiNeeded & cuiModeWrite) && !(m_uiMode & cuiModeWrite))
    {
        m_uiLastError = cuiErrorNotWritable;
        return false;
    }
    return true;
}

bool Zt_File::HasRoomFor(unsigned int)
{
    return true;
}

unsigned int Zt_File::ReadValues(void* pBuffer, unsigned int uiCount, unsigned int uiValueSize)
{
    if (!CheckAccess(cuiModeRead))
        return 0;
    unsigned int uiBytes = 0;
    if (!ValueBytes(uiCount, uiValueSize, uiBytes))
    {
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    unsigned int uiRead = Read8(static_cast<unsigned char*>(pBuffer), uiBytes);
    if (uiRead > 0 && m_bSwap)
        SwapValues(static_cast<unsigned char*>(pBuffer), uiCount, uiValueSize);
    return uiRead;
}

unsigned int Zt_File::WriteValues(void const* pData, unsigned int uiCount, unsigned int uiValueSize)
{
    if (!CheckAccess(cuiModeWrite))
        return 0;
    unsigned int uiBytes = 0;
    bool bFits = ValueBytes(uiCount, uiValueSize, uiBytes);
    if (!HasRoomFor(uiBytes))
        return 0;
    if (!bFits)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return 0;
    }
    unsigned char const* pucData = static_cast<unsigned char const*>(pData);
    if (!m_bSwap)
        return Write8(const_cast<unsigned char*>(pucData), uiBytes);
    // Swapped in a local copy, a block of values at a time.
    unsigned int uiWritten = 0;
    unsigned char aucBlock[256];
    unsigned int const uiPerBlock = sizeof(aucBlock) / uiValueSize;
    for (unsigned int uiDone = 0; uiDone < uiCount;)
    {
        unsigned int uiValues = uiCount - uiDone < uiPerBlock ? uiCount - uiDone : uiPerBlock;
        std::memcpy(aucBlock, pucData + uiDone * uiValueSize, uiValues * uiValueSize);
        SwapValues(aucBlock, uiValues, uiValueSize);
        uiWritten += Write8(aucBlock, uiValues * uiValueSize);
        uiDone += uiValues;
    }
    return uiWritten;
}

#include "zt/Zt_MemoryFile.h"

#include <cstring>

namespace
{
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
} // namespace

Zt_MemoryFile::Zt_MemoryFile(void* pBuffer, unsigned int uiSize, unsigned int uiMode)
    : m_uiSize(0), m_pucBuffer(nullptr), m_uiPosition(0)
{
    if (!(uiMode & (cuiModeRead | cuiModeWrite)) || uiSize == 0 || pBuffer == nullptr)
    {
        m_uiLastError = cuiErrorNotOpen;
        return;
    }
    m_uiMode = uiMode;
    if (!(uiMode & (cuiModeBigEndian | cuiModeLittleEndian)))
        m_uiMode |= cuiModeLittleEndian;
    m_bSwap = (uiMode & cuiModeBigEndian) != 0;
    m_uiSize = uiSize;
    m_pucBuffer = static_cast<unsigned char*>(pBuffer);
}

Zt_MemoryFile::~Zt_MemoryFile()
{
    m_uiMode = 0;
}

unsigned int Zt_MemoryFile::Read8(unsigned char* pucBuffer, unsigned int uiLength)
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    if (!(m_uiMode & cuiModeRead))
    {
        m_uiLastError = cuiErrorNotReadable;
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    unsigned int uiAvailable = m_uiSize - m_uiPosition;
    if (uiLength > uiAvailable)
        uiLength = uiAvailable;
    if (uiLength > 0)
        std::memcpy(pucBuffer, m_pucBuffer + m_uiPosition, uiLength);
    m_uiPosition += uiLength;
    // Reaching the end is reported although everything asked for was delivered.
    if (m_uiPosition == m_uiSize)
        m_uiLastError = cuiErrorEndOfFile;
    return uiLength;
}

unsigned int Zt_MemoryFile::Write8(unsigned char* pucData, unsigned int uiLength)
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    if (!(m_uiMode & cuiModeWrite))
    {
        m_uiLastError = cuiErrorNotWritable;
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    // Compared against the room left, so that a large length cannot wrap past the check.
    if (uiLength > m_uiSize - m_uiPosition)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return 0;
    }
    if (uiLength > 0)
        std::memcpy(m_pucBuffer + m_uiPosition, pucData, uiLength);
    m_uiPosition += uiLength;
    if (m_uiPosition == m_uiSize)
        m_uiLastError = cuiErrorEndOfFile;
    return uiLength;
}

unsigned int Zt_MemoryFile::ReadValues(void* pBuffer, unsigned int uiCount, unsigned int uiValueSize)
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    if (!(m_uiMode & cuiModeRead))
    {
        m_uiLastError = cuiErrorNotReadable;
        return 0;
    }
    if (m_uiPosition >= m_uiSize)
    {
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * uiValueSize;
    if (ullBytes > 0xFFFFFFFFull)
    {
        // The byte count would wrap to a shorter transfer than asked.
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    unsigned int uiRead = Read8(static_cast<unsigned char*>(pBuffer), static_cast<unsigned int>(ullBytes));
    if (uiRead > 0 && m_bSwap)
        SwapValues(static_cast<unsigned char*>(pBuffer), uiCount, uiValueSize);
    return uiRead;
}

unsigned int Zt_MemoryFile::WriteValues(void const* pData, unsigned int uiCount, unsigned int uiValueSize)
{
    unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * uiValueSize;
    if (ullBytes > 0xFFFFFFFFull)
    {
        // Refused as Write8 refuses a length that does not fit behind the position.
        if (m_uiMode == 0)
            m_uiLastError = cuiErrorNotOpen;
        else if (!(m_uiMode & cuiModeWrite))
            m_uiLastError = cuiErrorNotWritable;
        else if (m_uiPosition >= m_uiSize)
            m_uiLastError = cuiErrorEndOfFile;
        else
            m_uiLastError = cuiErrorWriteOrSeek;
        return 0;
    }
    unsigned int uiStart = m_uiPosition;
    unsigned int uiWritten =
        Write8(static_cast<unsigned char*>(const_cast<void*>(pData)), static_cast<unsigned int>(ullBytes));
    // Swapped where they landed, so that the caller's values stay untouched.
    if (uiWritten > 0 && m_bSwap)
        SwapValues(m_pucBuffer + uiStart, uiCount, uiValueSize);
    return uiWritten;
}

unsigned int Zt_MemoryFile::Read16(unsigned short* pusBuffer, unsigned int uiCount)
{
    return ReadValues(pusBuffer, uiCount, 2);
}

unsigned int Zt_MemoryFile::Read32(unsigned int* puiBuffer, unsigned int uiCount)
{
    return ReadValues(puiBuffer, uiCount, 4);
}

unsigned int Zt_MemoryFile::Write16(unsigned short* pusData, unsigned int uiCount)
{
    return WriteValues(pusData, uiCount, 2);
}

unsigned int Zt_MemoryFile::Write32(unsigned int* puiData, unsigned int uiCount)
{
    return WriteValues(puiData, uiCount, 4);
}

bool Zt_MemoryFile::Seek(unsigned int uiOffset, unsigned int uiOrigin)
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return false;
    }
    unsigned int uiTarget;
    switch (uiOrigin)
    {
    case 0:
        uiTarget = uiOffset;
        break;
    case 1:
        uiTarget = m_uiPosition + uiOffset; // wraps: large offsets step back
        break;
    case 2:
        if (uiOffset != 0)
        {
            m_uiLastError = cuiErrorWriteOrSeek;
            return false;
        }
        uiTarget = m_uiSize;
        break;
    default:
        m_uiLastError = cuiErrorSeekOrigin;
        return false;
    }
    if (uiTarget > m_uiSize)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return false;
    }
    m_uiPosition = uiTarget;
    m_uiLastError = cuiErrorNone;
    return true;
}

unsigned int Zt_MemoryFile::GetFilesize()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    return m_uiSize;
}

unsigned int Zt_MemoryFile::GetPosition()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    return m_uiPosition;
}

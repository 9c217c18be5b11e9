/*
 * Serves reads, writes and seeks from a fixed block of memory through one shared position. Reads
 * are cut to what is left, while writes that do not fit are refused whole. Every move keeps the
 * position between 0 and the size, which the subtractions of the two rely on. Reaching the end
 * sets the end-of-file code even on success, and a successful Seek sets the code back to none.
 */
#include "zt/Zt_MemoryFile.h"

#include "zt/Zt_ROMFile.h"

#include <cstring>
#include <typeinfo>

Zt_MemoryFile::Zt_MemoryFile(void* pBuffer, unsigned int uiSize, unsigned int uiMode)
    : m_uiSize(0), m_pucBuffer(nullptr), m_uiPosition(0)
{
    // A refused block leaves size 0 and a null buffer, which GetUnread answers with null.
    if (!(uiMode & (cuiModeRead | cuiModeWrite)) || uiSize == 0 || pBuffer == nullptr)
    {
        m_uiLastError = cuiErrorNotOpen;
        return;
    }
    m_uiMode = uiMode;
    // Without an order bit the file counts as little-endian. Only the big-endian bit turns
    // swapping on.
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
    if (!CheckAccess(cuiModeRead))
        return 0;
    // At the end even a read of 0 bytes reports end of file.
    if (m_uiPosition >= m_uiSize)
    {
        m_uiLastError = cuiErrorEndOfFile;
        return 0;
    }
    unsigned int uiAvailable = m_uiSize - m_uiPosition;
    if (uiLength > uiAvailable)
        uiLength = uiAvailable;
    // memcpy must not be given a null pointer even for 0 bytes, so an empty read skips it.
    if (uiLength > 0)
        std::memcpy(pucBuffer, m_pucBuffer + m_uiPosition, uiLength);
    m_uiPosition += uiLength;
    // Reaching the end is reported although everything asked for was delivered.
    if (m_uiPosition == m_uiSize)
        m_uiLastError = cuiErrorEndOfFile;
    return uiLength;
}

const unsigned char* Zt_MemoryFile::GetUnread(unsigned int& ruiCount) const
{
    ruiCount = 0;
    if (!(m_uiMode & cuiModeRead) || (m_uiMode & cuiModeNoFile) || m_pucBuffer == nullptr)
        return nullptr;
    // At the end the count is 0 but the pointer is not null, so callers can tell an exhausted file
    // from an unreadable one.
    ruiCount = m_uiPosition < m_uiSize ? m_uiSize - m_uiPosition : 0;
    return m_pucBuffer + m_uiPosition;
}

void Zt_MemoryFile::Skip(unsigned int uiCount)
{
    if (uiCount == 0 || m_uiPosition >= m_uiSize)
        return;
    // Clamped by comparing with the rest: size 10, position 7 and count 5 move by 3.
    m_uiPosition += uiCount < m_uiSize - m_uiPosition ? uiCount : m_uiSize - m_uiPosition;
    if (m_uiPosition == m_uiSize)
        m_uiLastError = cuiErrorEndOfFile;
}

Zt_MemoryFile* Zt_MemoryFile::InPlace(Zt_File* pkFile)
{
    // typeid matches the exact class, where dynamic_cast would also let derived ones through. The
    // null test must come first, since typeid of a dereferenced null pointer throws.
    const bool bPlain = pkFile != nullptr &&
                        (typeid(*pkFile) == typeid(Zt_MemoryFile) || typeid(*pkFile) == typeid(Zt_ROMFile));
    return bPlain ? static_cast<Zt_MemoryFile*>(pkFile) : nullptr;
}

bool Zt_MemoryFile::HasRoomFor(unsigned int uiBytes)
{
    if (m_uiPosition >= m_uiSize)
    {
        m_uiLastError = cuiErrorEndOfFile;
        return false;
    }
    // Compared against the room left, so that a large length cannot wrap past the check.
    if (uiBytes > m_uiSize - m_uiPosition)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return false;
    }
    return true;
}

unsigned int Zt_MemoryFile::Write8(unsigned char* pucData, unsigned int uiLength)
{
    // With 2 bytes left, a write of 3 stores nothing and keeps the position.
    if (!CheckAccess(cuiModeWrite) || !HasRoomFor(uiLength))
        return 0;
    if (uiLength > 0)
        std::memcpy(m_pucBuffer + m_uiPosition, pucData, uiLength);
    m_uiPosition += uiLength;
    if (m_uiPosition == m_uiSize)
        m_uiLastError = cuiErrorEndOfFile;
    return uiLength;
}

bool Zt_MemoryFile::Seek(unsigned int uiOffset, unsigned int uiOrigin)
{
    if (!CheckAccess(0))
        return false;
    unsigned int uiTarget;
    switch (uiOrigin)
    {
    case 0:
        uiTarget = uiOffset;
        break;
    case 1:
        // From position 10, 0xFFFFFFFC lands on 6.
        uiTarget = m_uiPosition + uiOffset; // wraps: large offsets step back
        break;
    case 2:
        // From the end only offset 0 is accepted.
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
    // The size itself is a valid target, the end position.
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
    // An open file is never empty, so 0 means refusal here.
    return CheckAccess(0) ? m_uiSize : 0;
}

unsigned int Zt_MemoryFile::GetPosition()
{
    return CheckAccess(0) ? m_uiPosition : 0;
}

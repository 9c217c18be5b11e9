/*
 * Wraps the C library's streams behind opaque handles and builds on them a file object with mode
 * bits and a last-error code. The constructor turns the mode bits into an fopen mode and keeps the
 * handle, which the destructor closes. The operations in between first pass CheckAccess the mode
 * bits they need and return 0 or false when it refuses. Seek relies on GetFilesize and GetPosition
 * to keep read-only files within their data, and GetFilesize itself moves the stream to its end
 * and back.
 */
#include "zt/Zt_PlatformFile.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

// ---------------------------------------------------------------------------------------------
// Zt_PlatformFileIO

void* Zt_PlatformFileIO::Zt_PlatformFOpen(char const* pcPath, char const* pcMode)
{
    if (pcPath == nullptr || pcMode == nullptr)
        return nullptr;
    FILE* pFile = std::fopen(pcPath, pcMode);
    // Reading opens regular files only: a directory opens for reading on Linux, and its size
    // would be taken as a huge length.
    if (pFile != nullptr && std::strcmp(pcMode, "rb") == 0)
    {
        // The check runs on the open descriptor and not on the path, so it concerns the very file
        // that will be read.
        struct stat kStat;
        if (fstat(fileno(pFile), &kStat) != 0 || !S_ISREG(kStat.st_mode))
        {
            // The caller gets null and has no handle to close, so the stream is closed here.
            std::fclose(pFile);
            return nullptr;
        }
    }
    return pFile;
}

void* Zt_PlatformFileIO::Zt_PlatformFOpen(unsigned short const*, unsigned short const*)
{
    return nullptr;
}

int Zt_PlatformFileIO::Zt_PlatformFClose(void* pHandle)
{
    return std::fclose(static_cast<FILE*>(pHandle));
}

bool Zt_PlatformFileIO::Zt_PlatformFSeek(void* pHandle, int iOffset, unsigned int uiOrigin)
{
    int iWhence;
    switch (uiOrigin)
    {
    case 0:
        iWhence = SEEK_SET;
        break;
    case 1:
        iWhence = SEEK_CUR;
        break;
    case 2:
        iWhence = SEEK_END;
        break;
    default:
        return false;
    }
    return std::fseek(static_cast<FILE*>(pHandle), iOffset, iWhence) == 0;
}

unsigned int Zt_PlatformFileIO::Zt_PlatformFTell(void* pHandle)
{
    // A failure or a position beyond 32 bits reads as cuiInvalidPosition, never as a length.
    const long lPosition = std::ftell(static_cast<FILE*>(pHandle));
    // The equal case is refused as well, because 4294967295 would look like the marker; the
    // largest position reported is 4294967294.
    if (lPosition < 0 || static_cast<unsigned long long>(lPosition) >= cuiInvalidPosition)
        return cuiInvalidPosition;
    return static_cast<unsigned int>(lPosition);
}

unsigned int Zt_PlatformFileIO::Zt_PlatformFWrite(void* pHandle, void* pData, unsigned int uiLength)
{
    // An element size of 1 makes the result a byte count, which lets Write8 notice a short write.
    return static_cast<unsigned int>(std::fwrite(pData, 1, uiLength, static_cast<FILE*>(pHandle)));
}

unsigned int Zt_PlatformFileIO::Zt_PlatformFRead(void* pHandle, void* pBuffer, unsigned int uiLength)
{
    return static_cast<unsigned int>(std::fread(pBuffer, 1, uiLength, static_cast<FILE*>(pHandle)));
}

void* Zt_PlatformFileIO::Zt_PlatformFindFirstFile(unsigned short const*, _FILE_FIND_DATA&)
{
    return nullptr;
}

bool Zt_PlatformFileIO::Zt_PlatformFindNextFile(void*, _FILE_FIND_DATA&)
{
    return false;
}

int Zt_PlatformFileIO::Zt_PlatformFindClose(void*)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Zt_PlatformFile

Zt_PlatformFile::Zt_PlatformFile(char const* pcPath, unsigned int uiMode) : m_pHandle(nullptr)
{
    char const* pcOpenMode = nullptr;
    // Both bits must be tested first: mode 3 would otherwise match the write branch, and "wb"
    // empties the file. "r+b" keeps the contents but needs an existing file.
    if ((uiMode & cuiModeRead) && (uiMode & cuiModeWrite))
        pcOpenMode = "r+b";
    else if (uiMode & cuiModeWrite)
        pcOpenMode = "wb";
    else if (uiMode & cuiModeRead)
        pcOpenMode = "rb";
    if (pcOpenMode == nullptr)
    {
        m_uiLastError = cuiErrorNotOpen;
        return;
    }
    m_uiMode = uiMode & (cuiModeRead | cuiModeWrite);
    SetEndian(uiMode);
    m_pHandle = Zt_PlatformFileIO::Zt_PlatformFOpen(pcPath, pcOpenMode);
    if (m_pHandle == nullptr)
    {
        m_uiMode = 0;
        m_uiLastError = cuiErrorNotOpen;
    }
}

Zt_PlatformFile::Zt_PlatformFile() : m_pHandle(nullptr)
{
    m_uiMode = cuiModeNoFile;
}

Zt_PlatformFile::~Zt_PlatformFile()
{
    if (m_uiMode != 0 && !(m_uiMode & cuiModeNoFile) && m_pHandle != nullptr)
        Zt_PlatformFileIO::Zt_PlatformFClose(m_pHandle);
    m_pHandle = nullptr;
    m_uiMode = 0;
}

bool Zt_PlatformFile::Flush()
{
    if (!CheckAccess(cuiModeWrite))
        return false;
    return std::fflush(static_cast<FILE*>(m_pHandle)) == 0;
}

unsigned int Zt_PlatformFile::Read8(unsigned char* pucBuffer, unsigned int uiLength)
{
    if (!CheckAccess(cuiModeRead))
        return 0;
    unsigned int uiRead = Zt_PlatformFileIO::Zt_PlatformFRead(m_pHandle, pucBuffer, uiLength);
    if (uiRead < uiLength)
        m_uiLastError = cuiErrorEndOfFile;
    return uiRead;
}

// On a file opened for both, the C library requires a Seek or Flush between a write and the next
// read, and callers have to make that call.
unsigned int Zt_PlatformFile::Write8(unsigned char* pucData, unsigned int uiLength)
{
    if (!CheckAccess(cuiModeWrite))
        return 0;
    unsigned int uiWritten = Zt_PlatformFileIO::Zt_PlatformFWrite(m_pHandle, pucData, uiLength);
    if (uiWritten < uiLength)
        m_uiLastError = cuiErrorWriteOrSeek;
    return uiWritten;
}

bool Zt_PlatformFile::Seek(unsigned int uiOffset, unsigned int uiOrigin)
{
    if (!CheckAccess(0))
        return false;
    // A file opened for reading only is kept inside its data; writers may seek anywhere.
    if ((m_uiMode & (cuiModeRead | cuiModeWrite)) == cuiModeRead)
    {
        unsigned int uiSize = GetFilesize();
        bool bInside = false;
        switch (uiOrigin)
        {
        case 0:
            bInside = uiOffset <= uiSize;
            break;
        case 1:
            // The sum wraps at 32 bits, so a step back works: from position 100, 0xFFFFFFF6 (-10)
            // gives 90. From position 5 it gives 4294967291, which is beyond the size and refused.
            bInside = GetPosition() + uiOffset <= uiSize;
            break;
        case 2:
            bInside = uiOffset == 0;
            break;
        default:
            m_uiLastError = cuiErrorSeekOrigin;
            return false;
        }
        if (!bInside)
        {
            m_uiLastError = cuiErrorWriteOrSeek;
            return false;
        }
    }
    if (!Zt_PlatformFileIO::Zt_PlatformFSeek(m_pHandle, static_cast<int>(uiOffset), uiOrigin))
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return false;
    }
    // Success also clears a code left by an earlier call, such as a read that hit the end.
    m_uiLastError = cuiErrorNone;
    return true;
}

unsigned int Zt_PlatformFile::GetPosition()
{
    if (!CheckAccess(0))
        return 0;
    return Zt_PlatformFileIO::Zt_PlatformFTell(m_pHandle);
}

unsigned int Zt_PlatformFile::GetFilesize()
{
    if (!CheckAccess(0))
        return 0;
    unsigned int uiPosition = Zt_PlatformFileIO::Zt_PlatformFTell(m_pHandle);
    if (uiPosition == Zt_PlatformFileIO::cuiInvalidPosition)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return 0;
    }
    // Seeking writes out buffered data first, so the size includes bytes written but not yet
    // flushed.
    Zt_PlatformFileIO::Zt_PlatformFSeek(m_pHandle, 0, 2);
    unsigned int uiSize = Zt_PlatformFileIO::Zt_PlatformFTell(m_pHandle);
    // Restored before the size is checked, so the failure path puts the stream back too.
    Zt_PlatformFileIO::Zt_PlatformFSeek(m_pHandle, static_cast<int>(uiPosition), 0);
    if (uiSize == Zt_PlatformFileIO::cuiInvalidPosition)
    {
        m_uiLastError = cuiErrorWriteOrSeek;
        return 0;
    }
    return uiSize;
}

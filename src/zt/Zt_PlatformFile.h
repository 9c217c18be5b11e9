#pragma once

#include "zt/Zt_File.h"

// Thin layer over the C library's buffered files.
class Zt_PlatformFileIO
{
public:
    // Directory search is not provided on this platform.
    struct _FILE_FIND_DATA
    {
    };

    // What Zt_PlatformFTell answers for a failure or a position beyond 32 bits.
    static constexpr unsigned int cuiInvalidPosition = 0xFFFFFFFF;

    static void* Zt_PlatformFOpen(char const* pcPath, char const* pcMode);
    // Wide-character paths are not supported: always null.
    static void* Zt_PlatformFOpen(unsigned short const* pusPath, unsigned short const* pusMode);
    static int Zt_PlatformFClose(void* pHandle);
    static bool Zt_PlatformFSeek(void* pHandle, int iOffset, unsigned int uiOrigin);
    static unsigned int Zt_PlatformFTell(void* pHandle);
    static unsigned int Zt_PlatformFWrite(void* pHandle, void* pData, unsigned int uiLength);
    static unsigned int Zt_PlatformFRead(void* pHandle, void* pBuffer, unsigned int uiLength);
    static void* Zt_PlatformFindFirstFile(unsigned short const* pusPattern, _FILE_FIND_DATA& kData);
    static bool Zt_PlatformFindNextFile(void* pHandle, _FILE_FIND_DATA& kData);
    static int Zt_PlatformFindClose(void* pHandle);
};

// A file on disk. Mode bits: 1 read, 2 write (both: read and update; write alone creates or
// truncates), 4 big-endian or 8 little-endian values.
class Zt_PlatformFile : public Zt_File
{
public:
    Zt_PlatformFile(char const* pcPath, unsigned int uiMode);
    // No file behind it: every operation answers with code 6.
    Zt_PlatformFile();
    ~Zt_PlatformFile() override;

    unsigned int Read8(unsigned char* pucBuffer, unsigned int uiLength) override;
    unsigned int Write8(unsigned char* pucData, unsigned int uiLength) override;
    bool Seek(unsigned int uiOffset, unsigned int uiOrigin) override;
    unsigned int GetFilesize() override;
    unsigned int GetPosition() override;
    // Hands the buffered bytes to the system; false when that fails (a full disk),
    // which a write into the buffer cannot tell.
    bool Flush();

private:
    void* m_pHandle;
};

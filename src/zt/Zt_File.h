#pragma once

// A file on disk or in memory. Nothing throws: a refused or short transfer returns what it
// moved (0 on refusal) and leaves one of the codes below in the last error.
class Zt_File
{
public:
    // Mode bits; 0 means not open.
    static constexpr unsigned int cuiModeRead = 1;
    static constexpr unsigned int cuiModeWrite = 2;
    static constexpr unsigned int cuiModeBigEndian = 4;
    static constexpr unsigned int cuiModeLittleEndian = 8;
    static constexpr unsigned int cuiModeNoFile = 16;

    // Last-error codes.
    static constexpr unsigned int cuiErrorNone = 0;
    static constexpr unsigned int cuiErrorNotOpen = 1;
    static constexpr unsigned int cuiErrorNotWritable = 2;
    static constexpr unsigned int cuiErrorNotReadable = 3;
    static constexpr unsigned int cuiErrorEndOfFile = 4;
    static constexpr unsigned int cuiErrorWriteOrSeek = 5;
    static constexpr unsigned int cuiErrorNoFile = 6;
    static constexpr unsigned int cuiErrorSeekOrigin = 7;

    Zt_File();
    virtual ~Zt_File();

    // Counts of Read16/Read32/Write16/Write32 are numbers of values; every transfer returns bytes.
    // The wider transfers go through Read8 and Write8 in the file's byte order.
    virtual unsigned int Read8(unsigned char* pucBuffer, unsigned int uiLength) = 0;
    virtual unsigned int Read16(unsigned short* pusBuffer, unsigned int uiCount);
    virtual unsigned int Read32(unsigned int* puiBuffer, unsigned int uiCount);
    virtual unsigned int Write8(unsigned char* pucData, unsigned int uiLength) = 0;
    virtual unsigned int Write16(unsigned short* pusData, unsigned int uiCount);
    virtual unsigned int Write32(unsigned int* puiData, unsigned int uiCount);
    // Origin 0 from the start, 1 from the position, 2 from the end.
    virtual bool Seek(unsigned int uiOffset, unsigned int uiOrigin) = 0;
    virtual bool Reset();
    virtual unsigned int GetFilesize() = 0;
    virtual unsigned int GetRemainingBytes();
    virtual unsigned int GetPosition() = 0;
    // The file's bytes when they lie in constant memory, else null.
    virtual void const* GetConstantData();

    // Reads one line or one NUL-terminated string; returns the bytes stored plus 1.
    unsigned int ReadString(char* pcBuffer, unsigned int uiSize);
    void WriteString(char const* pcText, bool const& bWithNul);
    void SetEndian(unsigned int uiBits);

    unsigned int GetMode() const { return m_uiMode; }
    unsigned int GetLastError() const { return m_uiLastError; }

protected:
    // Sets code 1 when not open, 6 when no file is behind it, then 3 or 2 when uiNeeded names
    // the read or write bit and the mode lacks it. uiNeeded 0 checks only that the file is open.
    bool CheckAccess(unsigned int uiNeeded);
    // Room for a write of uiBytes at the position; a refusal sets its code. Files that grow
    // always have room.
    virtual bool HasRoomFor(unsigned int uiBytes);
    // The 16- and 32-bit transfers: count values of uiValueSize bytes through Read8 and
    // Write8, in the file's byte order. The caller's data is never swapped in place on write.
    unsigned int ReadValues(void* pBuffer, unsigned int uiCount, unsigned int uiValueSize);
    unsigned int WriteValues(void const* pData, unsigned int uiCount, unsigned int uiValueSize);

    unsigned int m_uiMode;
    bool m_bSwap;
    unsigned int m_uiLastError;

private:
    void SkipLineEnd();
};

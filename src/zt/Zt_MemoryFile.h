#pragma once

#include "zt/Zt_File.h"

// A file over a caller's memory block, which it never owns. Mode bits as for platform files.
class Zt_MemoryFile : public Zt_File
{
public:
    Zt_MemoryFile(void* pBuffer, unsigned int uiSize, unsigned int uiMode);
    ~Zt_MemoryFile() override;

    unsigned int Read8(unsigned char* pucBuffer, unsigned int uiLength) override;
    unsigned int Write8(unsigned char* pucData, unsigned int uiLength) override;
    bool Seek(unsigned int uiOffset, unsigned int uiOrigin) override;
    unsigned int GetFilesize() override;
    unsigned int GetPosition() override;

    // The bytes not read yet, in place, for readers that scan them without a copy; null when the
    // file cannot be read (nothing is reported then). Skip moves past those taken and reports the
    // end of the file as Read8 would.
    const unsigned char* GetUnread(unsigned int& ruiCount) const;
    void Skip(unsigned int uiCount);
    // The file as a plain memory file whose bytes readers may take in place; null for any other,
    // a derived one that may deliver its bytes otherwise included.
    static Zt_MemoryFile* InPlace(Zt_File* pkFile);

protected:
    // A write never goes past the end of the block: it is refused whole.
    bool HasRoomFor(unsigned int uiBytes) override;

    unsigned int m_uiSize;
    unsigned char* m_pucBuffer;
    unsigned int m_uiPosition;
};

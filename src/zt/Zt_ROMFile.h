#pragma once

#include "zt/Zt_MemoryFile.h"

// A read-only file over constant bytes that it does not own, such as a file inside a
// resource container held in memory. Readers may take its bytes in place.
class Zt_ROMFile : public Zt_MemoryFile
{
public:
    Zt_ROMFile(void const* pData, unsigned int uiSize);
    ~Zt_ROMFile() override;

    // The first byte, or null when the file did not open.
    void const* GetConstantData() override;
};

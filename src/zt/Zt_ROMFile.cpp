#include "zt/Zt_ROMFile.h"

// Opened for reading only, so no write can reach the constant bytes.
Zt_ROMFile::Zt_ROMFile(void const* pData, unsigned int uiSize)
    : Zt_MemoryFile(const_cast<void*>(pData), uiSize, cuiModeRead)
{
}

Zt_ROMFile::~Zt_ROMFile() {}

void const* Zt_ROMFile::GetConstantData()
{
    return m_pucBuffer;
}

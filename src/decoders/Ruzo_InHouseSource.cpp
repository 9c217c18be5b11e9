#include "decoders/Ruzo_InHouseSource.h"

#include "decoders/Ruzo_FileBytes.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"

#include <cstddef>

Ruzo_InHouseSource::Ruzo_InHouseSource() : m_pubData(nullptr), m_pubCopy(nullptr), m_bCopyOwned(false) {}

Ruzo_InHouseSource::~Ruzo_InHouseSource()
{
    if (!m_bCopyOwned)
    {
        Zt_Free(m_pubCopy);
    }
}

bool Ruzo_InHouseSource::Open(Zt_File* file, unsigned from)
{
    const unsigned char* constant = static_cast<const unsigned char*>(file->GetConstantData());
    if (constant != nullptr)
    {
        m_pubData = constant + from;
        return true;
    }
    const unsigned size = file->GetFilesize() - from;
    m_pubCopy = static_cast<unsigned char*>(Zt_Malloc(size));
    if (m_pubCopy == nullptr)
    {
        return false;
    }
    // Read the bytes before `from` again so that the copy starts where the caller wants it.
    unsigned char skipped[64];
    file->Reset();
    for (unsigned left = from; left > 0;)
    {
        const unsigned step = left < sizeof(skipped) ? left : static_cast<unsigned>(sizeof(skipped));
        Ruzo_ReadZeroFilled(file, skipped, step);
        left -= step;
    }
    Ruzo_ReadZeroFilled(file, m_pubCopy, size);
    m_pubData = m_pubCopy;
    return true;
}

Vorb_Bitmap* Ruzo_InHouseSource::CreateBitmap(Vorb_Screen* screen, unsigned type, unsigned width,
                                              unsigned height, unsigned long long offset)
{
    // Bitmaps made over memory only read it unless someone draws into them; the container's view is
    // handed over as such.
    void* memory = const_cast<unsigned char*>(m_pubData + static_cast<size_t>(offset));
    // A bitmap frees the memory it was given, so only one starting at the copy can own it.
    if (m_pubCopy != nullptr && !m_bCopyOwned && offset == 0)
    {
        Vorb_Bitmap* bitmap = screen->CreateBitmap(type, width, height, false, memory);
        m_bCopyOwned = bitmap != nullptr;
        return bitmap;
    }
    return screen->CreateBitmap(type, width, height, true, memory);
}

Vorb_Bitmap* Ruzo_InHouseSource::CreateOwning(Vorb_Screen* screen, unsigned type, unsigned width,
                                              unsigned height, void* block)
{
    // The screen takes the block only when it hands back a bitmap.
    Vorb_Bitmap* bitmap = screen->CreateBitmap(type, width, height, false, block);
    if (bitmap == nullptr)
    {
        Zt_Free(block);
    }
    return bitmap;
}

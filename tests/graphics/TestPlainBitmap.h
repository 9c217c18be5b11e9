#pragma once

// A bitmap of any type code over plain memory, exactly the size of its type's layout, so that a read past
// the pixels shows under AddressSanitizer. The run-length types get a small stand-in header.

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_Memory.h"

#include <cstdint>
#include <cstring>

class TestPlainBitmap : public Vorb_Bitmap
{
public:
    TestPlainBitmap(unsigned type, unsigned width, unsigned height) : Vorb_Bitmap(width, height, false)
    {
        m_uiType = type;
        m_uiPitch = static_cast<unsigned>(Vorb::GetPitch(type, width));
        m_uiBytes = static_cast<size_t>(Vorb::GetBufferSize(type, width, height));
        if (type == VORB_TYPE_RGB32RLE8 || type == VORB_TYPE_RGB32RLE16)
        {
            m_uiBytes = 32;
        }
        if (m_uiBytes != 0)
        {
            m_pvMemory = Zt_Malloc(m_uiBytes);
            std::memset(m_pvMemory, 0, m_uiBytes);
        }
    }

    ~TestPlainBitmap() override { Zt_Free(m_pvMemory); }

    void* Lock() override
    {
        m_bLocked = true;
        ++locks;
        return m_pvMemory;
    }
    void Unlock(unsigned, unsigned, unsigned, unsigned) override
    {
        m_bLocked = false;
        ++unlocks;
    }
    void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void Clear(unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}

    // Stores a pixel of sizeof(T) bytes at (x, y) of a whole-byte layout.
    template <class T> void Set(unsigned x, unsigned y, T value)
    {
        std::memcpy(static_cast<unsigned char*>(m_pvMemory) + size_t(y) * m_uiPitch + size_t(x) * sizeof(T),
                    &value, sizeof(T));
    }

    unsigned locks = 0;
    unsigned unlocks = 0;

private:
    size_t m_uiBytes = 0;
};

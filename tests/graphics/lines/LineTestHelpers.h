#pragma once

// Bitmaps of every drawable format over memory with guard bytes on both sides, for the line and dot tests.

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapA1.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace linetest
{
// The line filter and gamma ramp are built at library start.
class Tables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vorb_InitLineFilter();
        Vorb_InitGammaRamp(2.2f);
    }
};

const unsigned char kGuard = 0xA7;
const size_t kGuardBytes = 64;

struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};

// A bitmap of the type code over caller memory, every pixel fill, with guard bytes before and after.
class Canvas
{
public:
    Canvas(unsigned type, unsigned width, unsigned height, uint32_t fill = 0, Vorb_Screen* screen = nullptr)
        : m_type(type), m_pitch(static_cast<unsigned>(Vorb::GetPitch(type, width))),
          m_memory(kGuardBytes * 2 + size_t(m_pitch) * height, kGuard)
    {
        m_bitmap.reset(
            Vorb_GetBitmapCreator(type)(screen, width, height, true, m_memory.data() + kGuardBytes));
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                Set(x, y, fill);
            }
        }
    }

    Vorb_Bitmap* operator->() const { return m_bitmap.get(); }
    Vorb_Bitmap* Get() const { return m_bitmap.get(); }

    unsigned Bytes() const { return Vorb_WholeBytesPerPixel(m_type); }

    unsigned char* Address(unsigned x, unsigned y)
    {
        return m_memory.data() + kGuardBytes + size_t(y) * m_pitch + size_t(x) * Bytes();
    }

    uint32_t At(unsigned x, unsigned y)
    {
        if (m_type == VORB_TYPE_A1)
        {
            const unsigned char byte = m_memory[kGuardBytes + size_t(y) * m_pitch + x / 8];
            return (byte >> (7 - x % 8)) & 1u;
        }
        uint32_t v = 0;
        std::memcpy(&v, Address(x, y), Bytes());
        return v;
    }

    void Set(unsigned x, unsigned y, uint32_t v)
    {
        if (m_type == VORB_TYPE_A1)
        {
            unsigned char& byte = m_memory[kGuardBytes + size_t(y) * m_pitch + x / 8];
            const unsigned char mask = static_cast<unsigned char>(0x80u >> (x % 8));
            byte = static_cast<unsigned char>((v & 1u) != 0 ? byte | mask : byte & ~mask);
            return;
        }
        std::memcpy(Address(x, y), &v, Bytes());
    }

    // Pixels that differ from fill.
    unsigned CountChanged(uint32_t fill)
    {
        unsigned n = 0;
        for (unsigned y = 0; y < m_bitmap->GetHeight(); ++y)
        {
            for (unsigned x = 0; x < m_bitmap->GetWidth(); ++x)
            {
                n += At(x, y) != fill ? 1u : 0u;
            }
        }
        return n;
    }

    // Whether every pixel outside the rectangle x1..x2, y1..y2 (inclusive) still holds fill.
    bool UnchangedOutside(uint32_t fill, unsigned x1, unsigned y1, unsigned x2, unsigned y2)
    {
        for (unsigned y = 0; y < m_bitmap->GetHeight(); ++y)
        {
            for (unsigned x = 0; x < m_bitmap->GetWidth(); ++x)
            {
                const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                if (!inside && At(x, y) != fill)
                {
                    return false;
                }
            }
        }
        return true;
    }

    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kGuardBytes; ++i)
        {
            if (m_memory[i] != kGuard || m_memory[m_memory.size() - 1 - i] != kGuard)
            {
                return false;
            }
        }
        return true;
    }

private:
    unsigned m_type;
    unsigned m_pitch;
    std::vector<unsigned char> m_memory;
    std::unique_ptr<Vorb_Bitmap, Released> m_bitmap;
};

// Whether the inclusive rectangle of a holds the same pixels as b, moved by (dx, dy) in b; the first that
// differs is reported.
inline bool SameIn(Canvas& a, Canvas& b, unsigned x1, unsigned y1, unsigned x2, unsigned y2, unsigned dx = 0,
                   unsigned dy = 0)
{
    for (unsigned y = y1; y <= y2; ++y)
    {
        for (unsigned x = x1; x <= x2; ++x)
        {
            if (a.At(x, y) != b.At(x + dx, y + dy))
            {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << a.At(x, y) << " vs "
                              << b.At(x + dx, y + dy);
                return false;
            }
        }
    }
    return true;
}
} // namespace linetest
